// The radar (HUD slot 23): a small map of the pitch with a dot for each
// player in his team's colour, the ball, and a dot in the controller's
// colour on each controlled player.  It sits under or over the middle of
// the screen, or, turned by 90 degrees, at the right or left edge for the
// camera kinds whose pitch runs up the screen.  Its dots are recomputed
// only when the match asks (or when it is shown); between those it stands
// still.  Training adds dots of its own.
#include <cstdlib>
#include <cstring>

#include "core/heap.h"
#include "prg/hud/hud.h"
#include "prg/hud/hud_kit.h"
#include "prg/hud/hud_overlays.h"
#include "prg/match/core/records.h"
#include "prg/match/services/svc_camera.h"
#include "prg/motion/actor.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/team/kit_kit.h"

namespace {

// Three separate bit sets whose values overlap: REFRESH bits belong in Radar::refresh, STATE bits
// in Radar::state and EXTRA bits in Radar::extraState.
enum : uint32_t {
    REFRESH_VISIBILITY = 1u << 0,
    REFRESH_OPACITY = 1u << 1,
    REFRESH_LAYOUT = 1u << 2,
    REFRESH_COLOURS = 1u << 3,
    REFRESH_DOTS = 1u << 4,
    STATE_SHOWN = 1u << 0,
    STATE_SETTLING = 1u << 2,
    EXTRA_SHOWN = 1u << 0,
    EXTRA_HIDDEN_APPLIED = 1u << 1,
};

// Quads 0 and 1 are the frame halves, 2 to 9 the controller dots, 10 to 31 the players and 32 the
// ball. Actor 11 is quad 20 and actor 12 is quad 21, where the second side's colour starts.
enum : int32_t {
    QUAD_UPPER = 0,
    QUAD_LOWER = 1,
    QUAD_PORT_FIRST = 2,
    QUAD_PLAYER_OFFSET = 9,   // quad = actor id + 9
    QUAD_SIDE1_FIRST = 21,
    QUAD_BALL = 32,
    PORTS = 8,
    ACTORS_LAST = 22,
    DOTS = 24,                // actors 1-22 by id, 23 the ball
    DOT_BALL = 23,
    TEX_DOTS = 0,
    TEX_FRAME = 1,
    ALPHA_FAINT = 64,
    BLINK_BIT = 2,
    CAMERA_KIND_SIDE_FIRST = 9,
    CAMERA_KIND_SIDE_LAST = 11,
    OPT_RADAR_TOP = 6,
    OPT_RADAR_LEFT = 7,
};
// Measured in radar units on each axis; player dots are 10 wide, so a marked pair covers more than
// half of each other's width.
constexpr float kOverlap = 4.5f;

// halfX and halfY run along the radar's own axes, not the pitch's, which is why they trade places
// in the two turned modes. The fill factors keep the dots a little inside the frame.
struct ModeRow {
    float x, y, w, h;
    int16_t uv[4];
    float halfX, halfY, fillX, fillY;
};
// The upper half of the radar on the 512 x 448 screen, (0, 0) its centre;
// the lower half is its mirror image.  Half extents in PitchUnits (goal
// line 13440 and touchline 8704, each plus 25).
const ModeRow kModes[4] = {
    {-62, 107, 123, 46, {132, 1, 123, 46}, 13465, 8729, 0.95f, 0.9f},
    {-62, -204, 123, 46, {132, 1, 123, 46}, 13465, 8729, 0.95f, 0.9f},
    {144, -94, 95, 67, {160, 49, 95, 67}, 8729, 13465, 0.95f, 0.95f},
    {-239, -94, 95, 67, {160, 49, 95, 67}, 8729, 13465, 0.95f, 0.95f},
};
const int16_t kPortCell[4] = {18, 110, 8, 8};
const int16_t kPlayerCell[4] = {18, 101, 8, 8};
const int16_t kBallCell[4] = {1, 101, 16, 16};
const int16_t kExtraCell[4] = {84, 110, 8, 8};

// The setters mostly record values and raise refresh bits here; hudRadarUpdate later carries the
// bits out and clears them.
struct Radar {
    uint32_t refresh;
    int32_t radarAlpha;
    int32_t opacity;
    uint32_t state;
    // 0 to 3: bit 1 selects the turned layout and bit 0 which of its two screen edges is used.
    int32_t mode;
    int32_t colourLeft, colourRight;
    int32_t third;
    // How many of the extraMade dots are in use; it never exceeds extraMade, the size of both
    // arrays.
    int32_t extraCount;
    int32_t extraMade;           // the dots first created
    HudRadarDot *extraData;
    UiQuad **extraQuads;
    uint32_t extraState;
    uint32_t rebuilds;
    // Keeps hudRadarSetShown from rebuilding before hudRadarBuild has made the quads.
    int32_t built;
};
Radar s_radar;

// x and y are the dot's top-left corner relative to the radar's centre, because placeDot puts the
// quad's position at that centre and the offset in its rectangle.
struct Dot {
    float x, y, w, h;
    int32_t visible, quad, team, mark;
};

// Both factors run from 0 to 255, so dividing by 255 brings the product back to that range: 64 and
// 128 give 8192 / 255 = 32.
int32_t alpha() { return s_radar.radarAlpha * s_radar.opacity / 255; }
bool shown() { return (s_radar.state & STATE_SHOWN) && !(s_radar.state & STATE_SETTLING); }
const ModeRow &row() { return kModes[s_radar.mode & 3]; }

// Position (0, 0) marks a parked dot. A placed dot holds the radar's centre as its position, and
// no mode has its centre there: mode 0, for example, has (-0.5, 153). A missing quad leaves p at
// zero and counts as parked too.
bool atCentre(int32_t n)
{
    float p[4] = {0, 0, 0, 0};
    hudQuadGetPosition(n, p);
    return p[0] == 0.0f && p[1] == 0.0f;
}

void extraVisibility()
{
    if (shown()) {
        for (int32_t i = 0; i < s_radar.extraCount; i++)
            if (s_radar.extraData && s_radar.extraData[i].rgba[3] != 0)
                uiQuadSetVisible(s_radar.extraQuads[i], 1);
        // Hiding is done once and then remembered in this bit; clearing it on show lets the next
        // hide take effect.
        s_radar.extraState &= ~EXTRA_HIDDEN_APPLIED;
    } else if (!(s_radar.extraState & EXTRA_HIDDEN_APPLIED)) {
        for (int32_t i = 0; s_radar.extraQuads && i < s_radar.extraCount; i++)
            uiQuadSetVisible(s_radar.extraQuads[i], 0);
        s_radar.extraState |= EXTRA_HIDDEN_APPLIED;
    }
}

void visibility()
{
    int32_t b = shown();
    hudQuadSetVisible(QUAD_UPPER, b);
    hudQuadSetVisible(QUAD_LOWER, b);
    // Parked dots stay hidden when the radar returns, so an absent player or idle controller does
    // not flash up.
    for (int32_t n = QUAD_PORT_FIRST; n <= QUAD_BALL; n++)
        hudQuadSetVisible(n, b && !atCentre(n));
    extraVisibility();
}

void opacity()
{
    for (int32_t n = 0; n < HUD_RADAR_QUADS; n++)
        hudQuadSetAlpha(n, uint8_t(alpha()));
}

void colours()
{
    const uint32_t *left = uiKitPaletteColor(s_radar.colourLeft);
    const uint32_t *right = uiKitPaletteColor(s_radar.colourRight);
    // Quads 10 to 20 take the left colour and 21 to 31 the right; the ball is left out.
    for (int32_t n = QUAD_PLAYER_OFFSET + 1; n <= QUAD_BALL - 1; n++) {
        uint32_t c = *(n < QUAD_SIDE1_FIRST ? left : right);
        // The palette word carries red in its lowest byte: 0xFF3080C0 unpacks to C0, 80, 30, FF.
        const uint8_t rgba[4] = {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), uint8_t(c >> 24)};
        hudQuadSetColor(n, rgba);
    }
    hudQuadSetUvRect(QUAD_BALL, kBallCell[0], kBallCell[1], kBallCell[2], kBallCell[3]);
}

// Modes 0 and 1 lay the pitch across the screen, 2 and 3 up it.
void mapped(float x, float z, float *p, float *q)
{
    // The turned modes rotate by a quarter: x = 13440, z = 0 becomes p = 0, q = -13440, which lies
    // at the top because screen y grows downward.
    if (s_radar.mode < 2) {
        *p = x;
        *q = z;
    } else {
        *p = z;
        *q = -x;
    }
}

void extraDots(float cx, float cy, float sx, float sy)
{
    bool on = (s_radar.state & STATE_SHOWN) && (s_radar.extraState & EXTRA_SHOWN);
    for (int32_t i = 0; s_radar.extraQuads && i < s_radar.extraCount; i++) {
        UiQuad *q = s_radar.extraQuads[i];
        const HudRadarDot &d = s_radar.extraData[i];
        // A colour alpha of 0 marks a record whose dot is not to be drawn.
        if (!on || d.rgba[3] == 0) {
            uiQuadSetVisible(q, 0);
            continue;
        }
        const float p[4] = {s_radar.mode < 2 ? cx + sx * d.x : cx + sy * d.y,
                            s_radar.mode < 2 ? cy + sy * d.y : cy - sx * d.x, 0.0f, 0.0f};
        // Here the position is the dot's own place, since hudRadarCreateDots gave the quad a fixed
        // rectangle of 8 by 8 centred on it. The numbered dots work the other way round, through
        // placeDot.
        uiQuadSetPos(q, p);
        uiQuadSetColor(q, d.rgba);
        uiQuadSetVisible(q, 1);
    }
}

void placeDot(int32_t quad, const Dot &d, float cx, float cy, int32_t a)
{
    const float p[4] = {cx, cy, 0.0f, 0.0f};
    hudQuadSetPosition(quad, p);
    hudQuadSetRect(quad, d.x, d.y, d.w, d.h);
    // A rebuild while the radar is hidden still stores the place but keeps the dot invisible;
    // visibility() later shows it because its position is no longer (0, 0).
    hudQuadSetVisible(quad, shown());
    hudQuadSetAlpha(quad, uint8_t(a));
}

void hideDot(int32_t quad)
{
    hudQuadSetVisible(quad, 0);
    // Zeroing the position is what makes atCentre report the dot as parked.
    hudQuadSetXY(quad, 0.0f, 0.0f);
}

// Finds players of opposite teams whose dots nearly coincide. The one with the higher actor id
// gets mark 2, which rebuild() draws faded so the other shows through; a dot that is already
// marked is not taken as the second of another pair.
void overlaps(Dot *dots)
{
    for (int32_t i = 1; i <= ACTORS_LAST; i++)
        for (int32_t j = i + 1; j <= ACTORS_LAST; j++) {
            Dot &a = dots[i], &b = dots[j];
            if (!a.visible || !b.visible || a.team == b.team || b.mark != 0)
                continue;
            // Comparing corners equals comparing centres because player dots all have the same
            // size. Corners at x 20 and 23 with equal y are 3 apart and count as overlapping.
            if (std::abs(a.x - b.x) < kOverlap && std::abs(a.y - b.y) < kOverlap) {
                a.mark = 1;
                b.mark = 2;
            }
        }
}

void rebuild()
{
    const ModeRow &m = row();
    // The centre is the seam between the two frame halves, hence m.y plus the full height of the
    // upper one.
    float cx = m.x + m.w / 2, cy = m.y + m.h;
    // Scale from pitch units to radar units. In mode 0 a player on the goal line at 13440 lands
    // about 13440 / 13465 * 0.95 * 61.5 = 58.3 from the centre, inside the half width of 61.5.
    float sx = m.fillX / m.halfX * m.w / 2, sy = m.fillY / m.halfY * m.h;
    Dot dots[DOTS] = {};
    for (int32_t k = 1; k <= ACTORS_LAST; k++) {
        // Set before the actor is looked up, so one that cannot be selected still hides its own
        // quad. Left at 0, the hide below would hit the upper frame half.
        dots[k].quad = k + QUAD_PLAYER_OFFSET;
        if (!hudSelectActor(k))
            continue;
        float x, z, p, q;
        hudSelectedPosition(&x, nullptr, &z);
        mapped(x, z, &p, &q);
        dots[k] = {sx * p - 5, sy * q - 5, 10, 10, hudSelectedActive(), k + QUAD_PLAYER_OFFSET, hudSelectedTeam(), 0};
    }
    float bx, bz, bp, bq;
    hudBallPosition(&bx, nullptr, &bz);
    mapped(bx, bz, &bp, &bq);
    // The ball sits at index 23, beyond the range overlaps() scans, so it never fades for a
    // player.
    dots[DOT_BALL] = {sx * bp - 8, sy * bq - 8, 16, 16, 1, QUAD_BALL, -1, 0};
    extraDots(cx, cy, sx, sy);

    Dot ports[PORTS] = {};
    for (int32_t n = 0; n < PORTS; n++) {
        // This changes the selection shared with the other hudPort readers and leaves it at the
        // last port tried, so a caller must not rely on its own selection after a rebuild.
        if (!hudPortSelect(n))
            continue;
        int32_t c = hudPortController();
        const PlayerObject &pl = motPlayers[hudPortActor()];
        float p, q;
        mapped(pl.posX, pl.posZ, &p, &q);
        // Filed by controller number rather than port slot, so the dot matches the colour given at
        // build; if two slots name one controller, the later one wins.
        if (c >= 0 && c < PORTS)
            ports[c] = {sx * p - 6, sy * q - 6, 12, 12, hudPortActorActive(), QUAD_PORT_FIRST + c, 0, 0};
    }
    overlaps(dots);

    int32_t a = alpha();
    // All eight are parked first, so a controller that has lost its player leaves no stale dot
    // behind.
    for (int32_t c = 0; c < PORTS; c++)
        hideDot(QUAD_PORT_FIRST + c);
    for (int32_t c = 0; c < PORTS; c++)
        if (ports[c].visible)
            placeDot(ports[c].quad, ports[c], cx, cy, a);

    s_radar.rebuilds++;
    // Bit 2 of the counter flips every four rebuilds, so the blink follows the number of rebuilds,
    // not elapsed time.
    int32_t blink = (s_radar.rebuilds >> BLINK_BIT) & 1;
    for (int32_t k = 1; k < DOTS; k++) {
        const Dot &d = dots[k];
        if (!d.visible) {
            hideDot(d.quad);
            continue;
        }
        int32_t v = s_radar.radarAlpha * s_radar.opacity;
        // With both factors at 255, v is 65025: a dot marked 2 alternates between 127 + 63 = 190
        // and 127, while the others stay at 255.
        int32_t da = d.mark != 2 ? a : blink == 0 ? v / 510 + v / 1020 : v / 510;
        placeDot(d.quad, d, cx, cy, da);
    }
}

void layout()
{
    const ModeRow &m = row();
    const float origin[4] = {0, 0, 0, 0};
    hudQuadSetPosition(QUAD_UPPER, origin);
    hudQuadSetPosition(QUAD_LOWER, origin);
    hudQuadSetRect(QUAD_UPPER, m.x, m.y, m.w, m.h);
    // The negative height flips the same image upside down. In mode 0 it starts at 107 + 92 = 199
    // and runs 46 up to 153, exactly where the upper half ends.
    hudQuadSetRect(QUAD_LOWER, m.x, m.y + 2 * m.h, m.w, -m.h);
    hudQuadSetUvRect(QUAD_UPPER, m.uv[0], m.uv[1], m.uv[2], m.uv[3]);
    hudQuadSetUvRect(QUAD_LOWER, m.uv[0], m.uv[1], m.uv[2], m.uv[3]);
    // Centre and scale both come from the mode, so the dots have to be placed anew with it.
    rebuild();
}

void onShown(int32_t b) { hudRadarSetShown(b); }
void onOpacity(int32_t a) { hudRadarSetOpacity(a); }

// Quads start invisible at (0, 0), the parked state, until a rebuild places them.
void createQuad(int32_t n, float w, float h, UiGroup *group, UiTexRef *tex, const int16_t uv[4])
{
    hudQuadCreateUv(n, 0.0f, 0.0f, w, h, group, tex, uv);
    hudQuadSetVisible(n, 0);
}

}  // namespace

void hudRadarBuild()
{
    // This wipes the pointers to the extra dots as well, so an earlier radar must have gone
    // through hudRadarDestroy first.
    std::memset(&s_radar, 0, sizeof s_radar);
    s_radar.radarAlpha = s_radar.opacity = 255;
    const ModeRow &m = kModes[0];
    for (int32_t n = QUAD_UPPER; n <= QUAD_LOWER; n++)
        createQuad(n, m.w, m.h, hudDotGroup(), hudTexture(TEX_FRAME), m.uv);
    for (int32_t c = 0; c < PORTS; c++) {
        createQuad(QUAD_PORT_FIRST + c, 12, 12, hudQuadList(), hudTexture(TEX_DOTS), kPortCell);
        uint8_t rgba[4];
        hudColour(c, rgba);
        hudQuadSetColor(QUAD_PORT_FIRST + c, rgba);
    }
    for (int32_t k = 1; k <= ACTORS_LAST; k++)
        createQuad(k + QUAD_PLAYER_OFFSET, 10, 10, hudQuadList(), hudTexture(TEX_DOTS), kPlayerCell);
    createQuad(QUAD_BALL, 16, 16, hudQuadList(), hudTexture(TEX_DOTS), kBallCell);
    s_radar.built = 1;
    hudRegisterSlot(HUD_SLOT_RADAR, hudRadarUpdate, hudRadarDestroy);
    hudSetSlotHandlers(HUD_SLOT_RADAR, onShown, onOpacity);
}

void hudRadarSetShown(int32_t b)
{
    // Switching the option off does not remove the radar; it only dims it to 64.
    s_radar.radarAlpha = hudOptionBit(HUD_OPT_RADAR) ? 255 : ALPHA_FAINT;
    s_radar.refresh |= REFRESH_VISIBILITY | REFRESH_OPACITY;
    s_radar.state = b & 1 ? s_radar.state | STATE_SHOWN : s_radar.state & ~STATE_SHOWN;
    s_radar.extraState = b & 1 ? s_radar.extraState | EXTRA_SHOWN : s_radar.extraState & ~EXTRA_SHOWN;
    // The state bit is already set at this point, so the rebuild can make the dots visible at once
    // and at current positions, not those from before the radar was hidden.
    if (b == 1 && s_radar.built)
        rebuild();
}

void hudRadarSetOpacity(int32_t a)
{
    s_radar.opacity = a;
    s_radar.refresh |= REFRESH_OPACITY;
}

void hudRadarMarkDirty() { s_radar.refresh |= REFRESH_DOTS; }

void hudRadarSetMode(int32_t a, int32_t b)
{
    // For example a = 1, b = 1 gives mode 3, the turned radar at the left edge.
    s_radar.mode = 2 * a + b;
    s_radar.refresh |= REFRESH_LAYOUT;
}

void hudRadarSetModeHigh(int32_t a)
{
    // The low bit is kept, so only the orientation changes and not the choice of edge.
    s_radar.mode = 2 * a + (s_radar.mode & 1);
    s_radar.refresh |= REFRESH_LAYOUT;
}

void hudRadarSetColors(int32_t left, int32_t right, int32_t third)
{
    // Swapped ends exchange the two colours here, once; a later change of ends needs another call
    // before the dots follow it.
    s_radar.colourLeft = gameSettings.endsSwapped ? right : left;
    s_radar.colourRight = gameSettings.endsSwapped ? left : right;
    s_radar.third = third;
    s_radar.refresh |= REFRESH_COLOURS;
}

void hudRadarApplyOptions()
{
    // Without a camera hook the kind counts as 0, which gives the radar that lies across the
    // screen.
    uint8_t kind = mtCam.kindGet ? mtCam.kindGet() : 0;
    int32_t a = kind >= CAMERA_KIND_SIDE_FIRST && kind <= CAMERA_KIND_SIDE_LAST ? 1 : 0;
    // Each orientation has its own option bit: left or right for the turned radar, top or bottom
    // otherwise.
    hudRadarSetMode(a, hudOptionBit(a ? OPT_RADAR_LEFT : OPT_RADAR_TOP));
    const uint8_t *c = gameSettings.hudSetupBytes;
    hudRadarSetColors(c[0], c[1], c[2]);
}

int32_t hudRadarMode() { return s_radar.mode; }

void hudRadarCreateDots(int32_t n)
{
    // The arrays are made only on the first call with a positive count. Until hudRadarDestroyDots,
    // later calls only choose how many of those dots are in use.
    if (n > 0 && !s_radar.extraQuads) {
        s_radar.extraData = static_cast<HudRadarDot *>(memCalloc(uint32_t(n), sizeof(HudRadarDot)));
        s_radar.extraQuads = static_cast<UiQuad **>(memCalloc(uint32_t(n), sizeof(UiQuad *)));
        for (int32_t i = 0; s_radar.extraQuads && i < n; i++) {
            UiQuad *q = uiGroupAddQuad(hudDotGroup());
            if (!q)
                continue;
            uiQuadSetTexture(q, hudTexture(TEX_DOTS));
            uiQuadSetUvRect(q, kExtraCell[0], kExtraCell[1], kExtraCell[2], kExtraCell[3]);
            uiQuadSetRect(q, -4.0f, -4.0f, 8.0f, 8.0f);
            uiQuadSetVisible(q, 0);
            s_radar.extraQuads[i] = q;
        }
        // Counts as made only if both allocations succeeded; otherwise the count is 0 and the
        // loops over the dots do nothing.
        s_radar.extraMade = s_radar.extraQuads && s_radar.extraData ? n : 0;
    }
    // A count above the dots first made would run past them.
    s_radar.extraCount = n < s_radar.extraMade ? (n > 0 ? n : 0) : s_radar.extraMade;
    // The new quads were created invisible, so the hide is recorded as already done.
    s_radar.extraState |= EXTRA_HIDDEN_APPLIED;
}

void hudRadarDestroyDots()
{
    // Runs to extraMade, not extraCount, so dots outside the current count are removed from the
    // group too.
    for (int32_t i = 0; s_radar.extraQuads && i < s_radar.extraMade; i++)
        if (s_radar.extraQuads[i])
            uiGroupRemoveQuad(hudDotGroup(), s_radar.extraQuads[i]);
    memFree(s_radar.extraQuads);
    memFree(s_radar.extraData);
    s_radar.extraQuads = nullptr;
    s_radar.extraData = nullptr;
    s_radar.extraCount = s_radar.extraMade = 0;
}

void hudRadarSetDotData(int32_t n, const HudRadarDot *records)
{
    if (!s_radar.extraData || !records)
        return;
    // Records beyond the dots in use are dropped, and a negative n copies nothing. The new data
    // reaches the screen when extraDots runs in the next rebuild.
    if (n > s_radar.extraCount)
        n = s_radar.extraCount;
    std::memcpy(s_radar.extraData, records, sizeof(HudRadarDot) * uint32_t(n > 0 ? n : 0));
}

void hudRadarSetShownBit(int32_t b)
{
    s_radar.extraState = b & 1 ? s_radar.extraState | EXTRA_SHOWN : s_radar.extraState & ~EXTRA_SHOWN;
}

void hudRadarUpdate()
{
    uint32_t settling = hudFlagsBits34() ? uint32_t(STATE_SETTLING) : 0u;
    // Visibility is requested only when the settling state flips, not on every update.
    if ((s_radar.state & STATE_SETTLING) != settling) {
        s_radar.state = (s_radar.state & ~STATE_SETTLING) | settling;
        s_radar.refresh |= REFRESH_VISIBILITY;
    }
    // The steps raise no refresh bits themselves, so one copy is enough and clearing the field at
    // the end completes what the setters requested since the last update.
    uint32_t r = s_radar.refresh;
    if (r & REFRESH_VISIBILITY)
        visibility();
    if (r & REFRESH_OPACITY)
        opacity();
    if (r & REFRESH_LAYOUT)
        layout();
    if (r & REFRESH_COLOURS)
        colours();
    if (r & REFRESH_DOTS)
        rebuild();
    s_radar.refresh = 0;
}

void hudRadarDestroy()
{
    // Must come before the wipe, which would lose the only pointers to the extra quads and their
    // arrays.
    hudRadarDestroyDots();
    std::memset(&s_radar, 0, sizeof s_radar);
}
