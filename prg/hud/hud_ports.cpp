// The controller-port readers the markers and the radar's controller dots
// read a port's player through, the HUD colour table they share, and the
// user profiles' marker styles and names.
#include <cstring>

#include "core/heap.h"
#include "prg/data/option_data.h"
#include "prg/hud/hud_labels.h"
#include "prg/hud/hud_kit.h"
#include "prg/hud/hud_overlays.h"
#include "prg/hud/hud_pending.h"
#include "prg/match/people/pads.h"
#include "prg/match/people/squad.h"
#include "prg/model/model.h"
#include "prg/motion/actor.h"

namespace {

enum : int32_t {
    PORTS = 8,
    ACTOR_LAST = 22,
    // Lies one past controller numbers 0 to 7, so a range test against PORTS keeps it apart and
    // hudPortSide can treat it as its own case.
    PORT_CPU = 8,
    SQUAD_SLOTS = 32,
    PROFILES = 8,
    PROFILE_NAME_BYTE = 2,
    PROFILE_MARKER_BYTE = 48,
};

// Result of the last hudPortSelect. The hudPort readers below all share this one selection, so a
// caller selects a port, checks for 1, and reads what it needs before anything else selects
// another port.
struct PortSelection {
    int32_t port, controller;
    HudActor actor;
};
PortSelection s_port = {-1, -1, {-1, nullptr, nullptr, nullptr}};

// Indices 0-7 the controllers, 8 and 9 grey, 10 yellow, 11 white.
const uint8_t kColours[HUD_COLOURS][3] = {{79, 143, 255}, {218, 68, 48},   {255, 142, 246}, {255, 228, 102},
                                          {219, 32, 132}, {241, 148, 24},  {3, 219, 140},   {154, 226, 41},
                                          {160, 160, 160}, {160, 160, 160}, {255, 255, 0},  {255, 255, 255}};

// When this fails the integer readers return 0, which is also a valid controller, team or slot
// number. The result of hudPortSelect, not a reader's 0, tells whether there is a player.
bool selected() { return s_port.port >= 0 && s_port.actor.id >= 0; }

// The copy of the profile names the player pages compare with.
char (*s_names)[HUD_PROFILE_NAME + 1];

void profileName(int32_t n, char out[HUD_PROFILE_NAME + 1])
{
    const uint8_t *p = optUserProfile(n);
    // The buffer is one byte longer than the stored name and cleared first, so a name that fills
    // its whole field still ends in a zero, and a missing profile yields an empty string.
    std::memset(out, 0, HUD_PROFILE_NAME + 1);
    if (p)
        std::memcpy(out, p + PROFILE_NAME_BYTE, HUD_PROFILE_NAME);
}

}  // namespace

void hudColour(int32_t n, uint8_t rgba[4])
{
    // An index outside the table takes the last row instead of reading past it.
    const uint8_t *c = kColours[n >= 0 && n < HUD_COLOURS ? n : HUD_COLOURS - 1];
    rgba[0] = c[0];
    rgba[1] = c[1];
    rgba[2] = c[2];
    rgba[3] = 255;
}

// A free slot names actor 255, which the actor record would read as actor
// 1: a port without a controlled player has no player here.
int32_t hudPortSelect(int32_t n)
{
    // The range test has to come first because n indexes mtPadSlots. hudActorRecord writes
    // straight into the shared selection, so the reset below also clears what a failed try or an
    // earlier port left there.
    if (n >= 0 && n < PORTS && mtPadSlots[n].actor <= ACTOR_LAST &&
        hudActorRecord(mtPadSlots[n].actor, &s_port.actor)) {
        s_port.port = n;
        // The slot index and the controller number stored in the slot may differ; the radar
        // colours its dots by the latter.
        s_port.controller = mtPadSlots[n].port;
        return 1;
    }
    s_port.port = s_port.controller = -1;
    s_port.actor = {-1, nullptr, nullptr, nullptr};
    return 0;
}

int32_t hudPortActorActive() { return selected() && s_port.actor.motion && s_port.actor.motion->live == 1; }

int32_t hudPortActorShown() { return hudPortActorActive() && s_port.actor.model && s_port.actor.model->shown == 1; }

int32_t hudPortController() { return selected() ? s_port.controller : 0; }

int32_t hudPortSide()
{
    if (!selected())
        return 0;
    // Numbers 0 to 7 come back unchanged. Only PORT_CPU is resolved through hudControllerSide,
    // which is given the slot index; any other number gives 0.
    if (s_port.controller >= 0 && s_port.controller < PORTS)
        return s_port.controller;
    return s_port.controller == PORT_CPU ? hudControllerSide(s_port.port) : 0;
}

// The model layer's positions are view pixels from the top-left; the HUD's
// are from the centre.
void hudPortScreenPos(float *x, float *y)
{
    float px = 0.0f, py = 0.0f;
    const ModelObject *m = selected() ? s_port.actor.model : nullptr;
    float w = 0.0f, h = 0.0f;
    mdlViewSize(&w, &h);
    if (m) {
        // With a 512 by 448 view, a model at (300, 100) becomes (300 - 256, 100 - 224) = (44,
        // -124).
        px = m->screenX - w / 2;
        py = m->screenY - h / 2;
        // A negative depth mirrors the point through the centre, so (44, -124) becomes (-44, 124).
        if (m->depth < 0.0f) {
            px = -px;
            py = -py;
        }
    }
    if (x)
        *x = px;
    if (y)
        *y = py;
}

int32_t hudPortActorSlot() { return selected() ? s_port.actor.player->squadSlot : 0; }
int32_t hudPortActorTeam() { return selected() ? s_port.actor.player->team : 0; }

int32_t hudPortActorCautions()
{
    int32_t team = hudPortActorTeam(), slot = hudPortActorSlot();
    // Team and slot both read as 0 without a selection, so without the first test this would
    // return the cautions of team 0, slot 0.
    if (!selected() || team > 1 || slot >= SQUAD_SLOTS)
        return 0;
    return mtPlayerRecords[team][slot].cautions;
}

int32_t hudPortActor() { return selected() ? s_port.actor.id : 0; }

float hudDisplayHeight()
{
    float h = 0.0f;
    mdlViewSize(nullptr, &h);
    return h;
}

// ---------------------------------------------------------------- profiles

int32_t hudProfileMarkerStyle(int32_t n)
{
    const uint8_t *p = n >= 0 && n < PROFILES ? optUserProfile(n) : nullptr;
    return p ? p[PROFILE_MARKER_BYTE] : 0;
}

const char *hudProfileName(int32_t n)
{
    // One buffer per profile, so names of different profiles can be held together; asking for the
    // same profile again rewrites its buffer in place.
    static char names[PROFILES][HUD_PROFILE_NAME + 1];
    if (n < 0 || n >= PROFILES || !optUserProfile(n))
        return nullptr;
    profileName(n, names[n]);
    return names[n];
}

void hudSnapshotProfileNames()
{
    // The block is allocated once and refilled by later snapshots. If allocation fails s_names
    // stays null, and hudRefreshIfProfilesChanged then does nothing.
    if (!s_names)
        s_names = static_cast<char(*)[HUD_PROFILE_NAME + 1]>(memCalloc(PROFILES, HUD_PROFILE_NAME + 1));
    for (int32_t n = 0; s_names && n < PROFILES; n++)
        profileName(n, s_names[n]);
}

void hudRefreshIfProfilesChanged()
{
    if (!s_names)
        return;
    bool changed = false;
    for (int32_t n = 0; n < PROFILES; n++) {
        char now[HUD_PROFILE_NAME + 1];
        profileName(n, now);
        // The whole buffer is compared, which works because profileName zeroes it before copying.
        changed |= std::memcmp(now, s_names[n], sizeof now) != 0;
    }
    if (changed) {
        hudMarkersLabelsReset();
        hudLabelSetRebuildProfiles();
    }
    // The snapshot is used up whether or not a name changed, so each comparison needs a new
    // hudSnapshotProfileNames before it.
    memFree(s_names);
    s_names = nullptr;
}
