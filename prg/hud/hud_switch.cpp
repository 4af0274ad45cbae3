// The small pieces that tie the in-match menus to the HUD: the eight
// display switches of the display-options menu (each stores one HUD option
// bit and, while the HUD runs, applies it at once), the information-page
// overlay (HUD slot 21) that the opening banner opens and closes, the
// notice faders, and a few one-line routines.
#include <cstring>

#include "core/heap.h"
#include "prg/hud/hud.h"
#include "prg/hud/hud_flow.h"
#include "prg/hud/hud_kit.h"
#include "prg/hud/hud_overlays.h"
#include "prg/hud/hud_pending.h"
#include "prg/match/core/records.h"
#include "prg/scene/scene.h"
#include "prg/ui/screen/ovl_status.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/text/txt_object.h"

namespace {

// Stores display options as bits in the game settings and passes them on to a running HUD, runs
// the information-page overlay through its fades, and times the notice faders. A switch changed
// while no HUD is built still stores its bit. The overlay is driven by its HUD slot: opening
// registers the slot, each update advances one state, and the last state unregisters it and
// destroys the object. Faders are stepped by their caller and report whether they are still
// active.
enum : int32_t {
    OPT_RADAR_OPAQUE = 0,
    OPT_RADAR_SWITCH = 1,
    OPT_TEAM_NAMES = 2,
    OPT_CLOCK_B = 3,
    OPT_CLOCK_A = 4,
    OPT_STATUS_ICONS = 5,
    OPT_RADAR_A = 6,
    OPT_RADAR_B = 7,
    OPT_TEAM_BARS = 8,
    MATCH_TYPE_TRAINING = 5,
};

// The options spread over two bytes: option 3 is bit 3 of byte 0, and option 8 is bit 0 of byte 1.
// The other bits of the byte are kept.
void optionBit(int32_t n, int32_t v)
{
    uint8_t &byte = gameSettings.hudOptionBits[n < 8 ? 0 : 1];
    uint8_t bit = uint8_t(1u << (n < 8 ? n : n - 8));
    byte = v ? uint8_t(byte | bit) : uint8_t(byte & ~bit);
}

bool hudRuns() { return hudIsBuilt() != 0; }
bool training() { return gameSettings.matchType == MATCH_TYPE_TRAINING; }

// ---------------------------------------------------------------- information-page overlay

enum : uint16_t { INFO_OBJECT = 0x8000 };
enum : uint32_t { FADING = 1u << 0, CLOSE = 1u << 1 };
enum : int32_t { INFO_MODE = 2, INFO_ALPHA = 96, FADE_IN_STEPS = 16, FADE_OUT_STEPS = 8, FINISHED = 6 };
const int16_t kInfoRects[2][4] = {{-2500, -1000, 2000, 2000}, {500, -1000, 2000, 2000}};
const uint32_t kInfoTextures[2] = {28990, 28991};

// state runs from 0 to FINISHED. Whether the overlay exists at all is kept apart in s_infoOpen,
// because state 0 is also the first working state.
struct InfoOverlay {
    int16_t state;
    HudTween alpha;
    HudDelay delay;
    uint32_t flags;
};
InfoOverlay s_info;
int32_t s_infoOpen;

void infoClose()
{
    std::memset(&s_info, 0, sizeof s_info);
    s_infoOpen = 0;
}

// Drops the result so that the update fits the slot's step callback.
void infoUpdate() { mflInfoOverlayUpdate(); }

// ---------------------------------------------------------------- notice faders

enum : int32_t { FADE_IN = 8, HOLD = 128 };
HudNoticeFader *s_faders[HUD_NOTICE_FADERS];
int32_t s_currentFader;

}  // namespace

// ---------------------------------------------------------------- display switches

void mflHudOptRadarOpaque(int32_t v)
{
    optionBit(OPT_RADAR_OPAQUE, v != 0);
    if (hudRuns())
        hudRadarSetShown(1);
}

// The switch bit records which of the two radar modes was set last. Each mode keeps its value in a
// bit of its own, so changing one leaves the other's choice stored.
void mflHudOptRadarModeA(int32_t v)
{
    optionBit(OPT_RADAR_SWITCH, 0);
    optionBit(OPT_RADAR_A, v != 0);
    if (hudRuns())
        hudRadarSetMode(0, v != 0);
}

void mflHudOptRadarModeB(int32_t v)
{
    optionBit(OPT_RADAR_SWITCH, 1);
    optionBit(OPT_RADAR_B, v != 0);
    if (hudRuns())
        hudRadarSetMode(1, v != 0);
}

void mflHudOptTeamNames(int32_t v)
{
    optionBit(OPT_TEAM_NAMES, v != 0);
    if (hudRuns())
        hudTeamPanelsSetNameOption(v != 0);
}

void mflHudOptTeamBars(int32_t v)
{
    optionBit(OPT_TEAM_BARS, v != 0);
    if (hudRuns())
        hudTeamPanelsSetBarOption(v != 0);
}

void mflHudOptClockB(int32_t v)
{
    optionBit(OPT_CLOCK_B, v != 0);
    // In training the clock is kept off, yet the stored bit above still holds the player's choice.
    // The score option below works the same way.
    if (hudRuns())
        hudScoreClockOptionB(v != 0 && !training());
}

void mflHudOptClockA(int32_t v)
{
    optionBit(OPT_CLOCK_A, v != 0);
    if (hudRuns())
        hudScoreClockOptionA(v != 0 && !training());
}

void mflHudOptStatusIcons(int32_t v)
{
    optionBit(OPT_STATUS_ICONS, v != 0);
    if (hudRuns())
        hudStatusIconsSetShown(v != 0);
}

// Leaves the stored bits alone: off hides names and bars, and on brings back whatever the options
// say. It does not check that the HUD is running.
void mflHudOptionFlagsSet(int32_t on)
{
    hudTeamPanelsSetNameOption(on && hudOptionBit(OPT_TEAM_NAMES));
    hudTeamPanelsSetBarOption(on && hudOptionBit(OPT_TEAM_BARS));
}

// ---------------------------------------------------------------- information-page overlay

void mflInfoOverlayOpen()
{
    // A second open while the overlay is up is ignored, so its fade does not restart.
    if (s_infoOpen)
        return;
    std::memset(&s_info, 0, sizeof s_info);
    s_infoOpen = 1;
    objCreate(INFO_OBJECT);
    hudRegisterSlot(HUD_SLOT_INFO_PAGE, infoUpdate, mflInfoOverlayDestroy);
    hudSetSlotHandlers(HUD_SLOT_INFO_PAGE, mflInfoOverlayHide, nullptr);
}

// Moves at most one state per call, except that state 0 runs straight on into 1. States 2 and 3
// are the fade in and the hold, 4 and 5 the fade out. The result is nonzero once the fade out has
// ended.
int32_t mflInfoOverlayStep()
{
    InfoOverlay &o = s_info;
    switch (o.state) {
    case 0:
        hudTweenSetTarget(&o.alpha, 0);
        hudTweenSetSteps(&o.alpha, 0);
        hudDelayClear(&o.delay);
        o.state = 1;
        [[fallthrough]];
    case 1:
        objKind15SetMode(INFO_MODE);
        for (int32_t e = 0; e < 2; e++)
            objKind15SetEntry(e, kInfoTextures[e], kInfoRects[e]);
        objKind15SetFade(0);
        objShow(INFO_OBJECT);
        hudTweenSetTarget(&o.alpha, INFO_ALPHA);
        hudTweenSetSteps(&o.alpha, FADE_IN_STEPS);
        o.flags |= FADING;
        o.state = 2;
        break;
    case 2:
        // A close request cuts the fade in short. The flag stays set, so the hold in state 3 is
        // skipped on the next call as well.
        if ((o.flags & CLOSE) || !hudTweenActive(&o.alpha))
            o.state = 3;
        break;
    case 3:
        if ((o.flags & CLOSE) || hudDelayStep(&o.delay))
            o.state = 4;
        break;
    case 4:
        hudTweenSetTarget(&o.alpha, 0);
        hudTweenSetSteps(&o.alpha, FADE_OUT_STEPS);
        o.state = 5;
        break;
    case 5:
        if (!hudTweenActive(&o.alpha)) {
            // Dropping the flag stops the alpha updates at the end of this function.
            o.flags &= ~FADING;
            o.state = FINISHED;
        }
        break;
    default: break;
    }
    if (o.flags & FADING)
        objKind15SetFade(hudTweenStep(&o.alpha));
    return o.state == FINISHED;
}

// Only asks for the close; the overlay still fades out over the following updates.
void mflInfoOverlayClose()
{
    if (s_infoOpen)
        s_info.flags |= CLOSE;
}

// Returns 1 when the overlay was open on entry, so the pass that finishes it still counts.
int32_t mflInfoOverlayUpdate()
{
    if (!s_infoOpen)
        return 0;
    if (mflInfoOverlayStep()) {
        hudUnregisterSlot(HUD_SLOT_INFO_PAGE);
        objDestroy(INFO_OBJECT);
        infoClose();
    }
    return 1;
}

// Acts on 0 alone; a nonzero value does not bring the object back.
void mflInfoOverlayHide(int32_t shown)
{
    if (s_infoOpen && shown == 0)
        objHide(INFO_OBJECT);
}

// Ends the overlay at once, without a fade. The open check keeps the object from being destroyed
// twice when the overlay has already finished by itself.
void mflInfoOverlayDestroy()
{
    if (!s_infoOpen)
        return;
    objDestroy(INFO_OBJECT);
    infoClose();
}

int32_t mflInfoOverlayIsOpen() { return s_infoOpen; }
int32_t mflInfoOverlayState() { return s_info.state; }
int32_t mflInfoOverlayAlpha() { return s_info.alpha.value; }

// ---------------------------------------------------------------- notice faders

HudNoticeFader *hudNoticeFaderCreate()
{
    // Zeroed memory is a valid start: state 0, counter 0 and no text.
    return static_cast<HudNoticeFader *>(memCalloc(1, sizeof(HudNoticeFader)));
}

// Returns 1 while the notice is active. From a reset that is 146 calls: one to start, 8 fading in,
// one to clear the counter, 128 holding and 8 fading out. After that it returns 0 until it is
// reset.
int32_t hudNoticeFaderStep(HudNoticeFader *f)
{
    switch (f->state) {
    case 0: f->state = 1; return 1;
    case 1:
        if (++f->counter >= FADE_IN)
            f->state = 2;
        return 1;
    case 2:
        f->counter = 0;
        f->state = 3;
        return 1;
    case 3:
        if (++f->counter >= HOLD) {
            // The fade out counts down from the value the fade in ended on, so the counter is 8 at
            // both ends of the hold.
            f->counter = FADE_IN;
            f->state = 4;
        }
        return 1;
    case 4:
        if (--f->counter < 1) {
            f->counter = 0;
            f->state = 5;
        }
        return 1;
    default: return 0;
    }
}

// In training the fader does not advance at all, so its state and counter stay where they were.
int32_t hudNoticeFaderRun(HudNoticeFader *f)
{
    if (!f || training())
        return 0;
    return hudNoticeFaderStep(f);
}

// Rewinds the timing only; the text stays attached.
void hudNoticeFaderReset(HudNoticeFader *f)
{
    if (f)
        f->state = f->counter = 0;
}

void hudNoticeFaderFree(HudNoticeFader *f)
{
    if (!f)
        return;
    // The fader owns its text, so the text has to go before the memory that holds the pointer.
    if (f->text)
        uiTextDestroy(f->text);
    memFree(f);
}

void hudNoticeFadersCreate()
{
    // Freeing first means a repeated create does not leak the earlier faders.
    hudNoticeFadersFree();
    for (HudNoticeFader *&f : s_faders)
        f = hudNoticeFaderCreate();
}

void hudNoticeFadersFree()
{
    for (HudNoticeFader *&f : s_faders) {
        hudNoticeFaderFree(f);
        f = nullptr;
    }
    s_currentFader = 0;
}

void hudNoticeFaderSelect(uint32_t n)
{
    // The parameter is unsigned, so a negative number becomes a large one and is rejected too.
    if (n >= HUD_NOTICE_FADERS)
        return;
    // Selecting a fader also rewinds it, so choosing the current one again starts its notice from
    // the beginning.
    hudNoticeFaderReset(s_faders[n]);
    s_currentFader = int32_t(n);
}

HudNoticeFader *hudNoticeFader(int32_t n) { return n >= 0 && n < HUD_NOTICE_FADERS ? s_faders[n] : nullptr; }
int32_t hudNoticeFaderCurrent() { return s_currentFader; }

// ---------------------------------------------------------------- small routines

float hudInfoTextDepth() { return 2485.0f; }
float hudTwoNumberDepth() { return 2509.0f; }
void hudTwoNumberWidgetDepth(float d) { hudTwoNumbersSetDepth(d); }
void hudTwoNumberWidgetDepthPlus8(float d) { hudTwoNumbersSetDepth(d + 8.0f); }

void mflSpriteToBox(UiSprite *sprite, const UiSprite *other, int32_t box)
{
    if (!sprite || !other)
        return;
    float r[4], pos[4];
    uiSpriteGetBoxRect(other, r, uint16_t(box));
    // The full position is read first so that only x and y are replaced and the other two
    // components keep their values.
    uiSpriteGetPos(sprite, pos);
    pos[0] = r[0];
    pos[1] = r[1];
    uiSpriteSetPos(sprite, pos);
}

void mflStatusCountToBox(const UiSprite *sprite, int32_t box)
{
    if (!sprite)
        return;
    float r[4];
    uiSpriteGetBoxRect(sprite, r, uint16_t(box));
    // Only the first two values of the box, its x and y, are passed on.
    const float pos[2] = {r[0], r[1]};
    uiStatusSetCountPos(pos);
}
