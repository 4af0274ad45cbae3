// Two of the match flow's HUD slots: slot 1, a distance read-out in metres
// (HUD text 2), and slot 9, two side gauge bars (HUD quads 42 and 43)
// under the team panels.
#include <cstdio>
#include <cstring>

#include "prg/hud/hud.h"
#include "prg/hud/hud_flow.h"
#include "prg/hud/hud_local.h"
#include "prg/hud/hud_overlays.h"
#include "prg/hud/hud_pending.h"
#include "prg/match/core/records.h"
#include "prg/ui/core/ui_system.h"
#include "prg/ui/sprite/grp_group.h"
#include "shell/shell_modes.h"

namespace {

// ---------------------------------------------------------------- distance read-out

enum : uint32_t { DIST_REQUESTED = 1u << 0, DIST_CHANGED = 1u << 1, DIST_VISIBLE = 1u << 2 };
enum : int32_t { DIST_TEXT = 2, DIST_NONE = -1, DIST_MAX = 999 };
constexpr float kScreenW = 512.0f;

// `shown` is the value the present text was built for, so a difference from `value` is what makes
// distStep rebuild. Both start at DIST_NONE, which means the first step sees no change.
struct Distance {
    int32_t value;
    int32_t shown;
    uint32_t flags;
    float x, y;
};
Distance s_dist = {DIST_NONE, DIST_NONE, 0, 0, 0};
char s_distText[16];

void distStep()
{
    Distance &d = s_dist;
    // A new value drops the old text and its visible flag, and the block below builds the new one.
    // While the game is paused nothing is built, so a value changed then leaves no text until play
    // goes on.
    if (d.value != d.shown) {
        hudTextDestroy(DIST_TEXT);
        d.flags = (d.flags & ~DIST_VISIBLE) | DIST_CHANGED;
        d.shown = d.value;
    }
    if ((d.flags & DIST_REQUESTED) && !(d.flags & DIST_VISIBLE) && !hudState.texts[DIST_TEXT] &&
        gameSettings.paused == 0) {
        // Only the printed number is limited, to three digits. -1 prints as "  0M", 42 as " 42M"
        // and 1200 as "999M", while mflDistanceValue still returns what was set.
        int32_t v = d.value < 0 ? 0 : d.value > DIST_MAX ? DIST_MAX : d.value;
        std::snprintf(s_distText, sizeof s_distText, "%3dM", int(v));
        // The width is known only once the text exists, so it is made at x 0, hidden, and then
        // centred. A width of 60 gives (512 - 60) / 2 - 256 = -30.
        if (hudTextCreateAt(DIST_TEXT, 0.0f, d.y, s_distText)) {
            hudTextSetVisible(DIST_TEXT, 0);
            hudTextSetPos(DIST_TEXT, (kScreenW - hudTextWidth(DIST_TEXT)) / 2 - 256.0f, d.y);
        }
    }
    bool settling = hudFlagsBits34() != 0;
    // Read after the creation block, so a text made in this pass can also be shown in this pass.
    bool exists = hudState.texts[DIST_TEXT] != nullptr;
    if ((d.flags & DIST_REQUESTED) && !(d.flags & DIST_VISIBLE) && !settling && exists) {
        hudTextSetVisible(DIST_TEXT, 1);
        d.flags |= DIST_VISIBLE;
    } else if ((d.flags & DIST_VISIBLE) && (!(d.flags & DIST_REQUESTED) || settling)) {
        // The text is hidden but kept, so a later request with the same value shows it again
        // without a rebuild.
        hudTextSetVisible(DIST_TEXT, 0);
        d.flags &= ~DIST_VISIBLE;
    }
}

void distFinish()
{
    hudTextDestroy(DIST_TEXT);
    mflDistanceReset();
}

void distShown(int32_t b)
{
    // Only hiding is acted on. A non-zero argument changes nothing, so the read-out comes back
    // only through mflDistanceSet or mflDistanceShow.
    if (b == 0)
        s_dist.flags = (s_dist.flags & ~DIST_REQUESTED) | DIST_CHANGED;
}

// ---------------------------------------------------------------- side gauges

enum : uint32_t {
    // The G_ bits go in `flags`, which gaugeStep clears at its end, and the S_ bits in `state`,
    // which lasts. Both sets count from bit 0, so a bit put in the wrong word would act as another
    // one: G_HUD_SHOWN and S_MAY_SHOW are both 4.
    G_UPDATE = 1u << 0,
    G_VALUE = 1u << 1,
    G_HUD_SHOWN = 1u << 2,
    G_POSITION = 1u << 3,
    S_REQUESTED = 1u << 0,
    S_HUD_SHOWN = 1u << 1,
    S_MAY_SHOW = 1u << 2,
    S_ENABLED = 1u << 3,
};
enum : int32_t {
    SIDES = 2,
    QUAD_FIRST = 42,
    BAR_H = 5,
    MODE_MATCH = 8,
    MODE_TRAINING = 14,
    TEX_CELLS = 0,
};
constexpr float kBarWidth = 151.0f;
const int16_t kBarCell[4] = {1, 122, 85, 5};
// With the full width of 151 the left bar runs from -224 to -73 and the right one from 73 to 224,
// mirrored about the screen centre.
const float kBarPos[SIDES][2] = {{-224.0f, 155.0f}, {73.0f, 155.0f}};

struct GaugeSide {
    uint32_t flags, state;
    float value, x, y;
    int32_t spare;
};
struct Gauges {
    float width;
    GaugeSide side[SIDES];
};
Gauges s_gauges;
int32_t s_gaugesMade;

// The record is built on first use, so a setter may run before mflGaugeInit. Init starts it
// afresh, however, and values set earlier are lost.
Gauges &gauges()
{
    if (!s_gaugesMade) {
        std::memset(&s_gauges, 0, sizeof s_gauges);
        s_gauges.width = kBarWidth;
        for (int32_t s = 0; s < SIDES; s++) {
            s_gauges.side[s].x = kBarPos[s][0];
            s_gauges.side[s].y = kBarPos[s][1];
        }
        s_gaugesMade = 1;
    }
    return s_gauges;
}

void gaugeStep()
{
    Gauges &g = gauges();
    for (int32_t s = 0; s < SIDES; s++) {
        GaugeSide &d = g.side[s];
        int32_t quad = QUAD_FIRST + s;
        // A side that may not show its gauge loses its value for good, and the caller has to set
        // it again. The test for a value above 0 keeps the quad from being resized every frame.
        if ((hudFlagsBits34() || !hudTeamPanelShown(s) || !(d.state & S_REQUESTED)) && d.value > 0.0f) {
            d.value = 0.0f;
            d.flags |= G_VALUE;
        }
        // The bar's length is the value times the width, so 0.5 gives 75.5. S_ENABLED is derived
        // from the value here and overrides what mflGaugeSetEnabled left. G_UPDATE is raised so
        // that visibility follows in the same pass.
        if (d.flags & G_VALUE) {
            hudQuadSetRect(quad, 0.0f, 0.0f, d.value * g.width, BAR_H);
            d.state = d.value > 0.0f ? d.state | S_ENABLED : d.state & ~S_ENABLED;
            d.flags |= G_UPDATE;
        }
        if (d.flags & G_POSITION)
            hudQuadSetXY(quad, d.x, d.y);
        // The bar needs all three conditions, but the team panel's variant does not look at
        // S_MAY_SHOW. Clearing that bit hides the bar and leaves the panel as it was.
        if (d.flags & G_UPDATE) {
            hudQuadSetVisible(quad, (d.state & S_HUD_SHOWN) && (d.state & S_MAY_SHOW) && d.value > 0.0f);
            hudTeamPanelSetVariant(s, (d.state & S_HUD_SHOWN) && (d.state & S_ENABLED));
        }
        d.flags = 0;
    }
}

void gaugeShown(int32_t a)
{
    Gauges &g = gauges();
    for (GaugeSide &d : g.side) {
        // Any non-zero argument allows showing, but only an odd one counts as shown: 1 sets both
        // bits, 2 sets S_MAY_SHOW alone, 0 clears both.
        d.state = a ? d.state | S_MAY_SHOW : d.state & ~S_MAY_SHOW;
        d.state = a & 1 ? d.state | S_HUD_SHOWN : d.state & ~S_HUD_SHOWN;
        d.flags |= G_UPDATE;
    }
}

void gaugeOpacity(int32_t a)
{
    Gauges &g = gauges();
    for (int32_t s = 0; s < SIDES; s++) {
        g.side[s].spare = a;
        g.side[s].flags = a & 1 ? g.side[s].flags | G_HUD_SHOWN : g.side[s].flags & ~G_HUD_SHOWN;
        hudQuadSetAlpha(QUAD_FIRST + s, uint8_t(a));
    }
}

void gaugeDestroy()
{
    for (int32_t s = 0; s < SIDES; s++)
        hudQuadDestroy(QUAD_FIRST + s);
    // The next call of gauges() then rebuilds the record with default positions, width and no
    // requests.
    s_gaugesMade = 0;
}

void stateBit(int32_t side, uint32_t bit, int32_t on)
{
    GaugeSide &d = gauges().side[side & 1];
    d.state = on ? d.state | bit : d.state & ~bit;
    // The change reaches the quad only at the next gaugeStep, which this flag makes look at the
    // side.
    d.flags |= G_UPDATE;
}

// A set piece of the match or of training, at the mode-stack levels where
// the restart's taker may be asked.
bool setPieceLevels()
{
    int32_t mode = sysModeGet(0);
    if (mode != MODE_MATCH && mode != MODE_TRAINING)
        return false;
    int32_t a = sysModeGet(1), b = sysModeGet(2);
    return (a == 4 && b == 9) || (a == 2 && b == 3) || (a == 2 && b == 1);
}

}  // namespace

// ---------------------------------------------------------------- distance read-out

void mflDistanceInit()
{
    // The text's height on screen is 0 here. mflDistanceReset gives it its place 28 units below
    // the top edge.
    s_dist = Distance{DIST_NONE, DIST_NONE, 0, 0, 0};
    hudTextDestroy(DIST_TEXT);
    hudRegisterSlot(HUD_SLOT_DISTANCE, distStep, distFinish);
    hudSetSlotHandlers(HUD_SLOT_DISTANCE, distShown, nullptr);
}

void mflDistanceReset()
{
    // `shown` is left alone, so after a real distance the next step finds a difference and removes
    // the old text.
    s_dist.value = DIST_NONE;
    s_dist.flags = 0;
    s_dist.x = 254.0f - kScreenW / 2;
    s_dist.y = 28.0f - uiScreenHeight() / 2;
}

void mflDistanceSet(int32_t value)
{
    s_dist.value = value;
    s_dist.flags |= DIST_REQUESTED | DIST_CHANGED;
}

void mflDistanceShow(int32_t on)
{
    if (hudBootMode())
        return;
    uint32_t before = s_dist.flags & DIST_REQUESTED;
    s_dist.flags = on ? s_dist.flags | DIST_REQUESTED : s_dist.flags & ~DIST_REQUESTED;
    if ((s_dist.flags & DIST_REQUESTED) != before)
        s_dist.flags |= DIST_CHANGED;
}

int32_t mflDistanceValue() { return s_dist.value; }
int32_t mflDistanceVisible() { return (s_dist.flags & DIST_REQUESTED) != 0; }
const char *mflDistanceText() { return hudState.texts[DIST_TEXT] ? s_distText : ""; }

// ---------------------------------------------------------------- side gauges

void mflGaugeInit()
{
    // Cleared first, so that gauges() returns a fresh record and the quads are created at the
    // default places.
    s_gaugesMade = 0;
    Gauges &g = gauges();
    for (int32_t s = 0; s < SIDES; s++) {
        hudQuadCreateUv(QUAD_FIRST + s, g.side[s].x, g.side[s].y, kBarWidth, BAR_H, hudQuadList(),
                        hudTexture(TEX_CELLS), kBarCell);
        hudQuadSetVisible(QUAD_FIRST + s, 0);
    }
    hudRegisterSlot(HUD_SLOT_GAUGES, gaugeStep, gaugeDestroy);
    hudSetSlotHandlers(HUD_SLOT_GAUGES, gaugeShown, gaugeOpacity);
}

void mflGaugeSetValue(int32_t side, float value)
{
    GaugeSide &d = gauges().side[side & 1];
    d.value = value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value;
    d.flags |= G_VALUE;
}

void mflGaugeSetValueBySide(int32_t side, float value)
{
    mflGaugeSetValue(gameSettings.endsSwapped ? side ^ 1 : side, value);
}

void mflGaugeSetEnabled(int32_t side, int32_t on) { stateBit(side, S_ENABLED, on); }

void mflGaugeSetEnabledAll(int32_t on)
{
    stateBit(0, S_MAY_SHOW, on);
    stateBit(1, S_MAY_SHOW, on);
}

void mflGaugeRequest(int32_t side, int32_t on) { stateBit(side, S_REQUESTED, on); }

void mflGaugeSetPos(int32_t side, float x, float y)
{
    GaugeSide &d = gauges().side[side & 1];
    d.x = x;
    d.y = y;
    d.flags |= G_POSITION;
}

// No flag is raised, so the new width is used the next time a side's value is applied.
void mflGaugeSetWidth(float width) { gauges().width = width; }

// The match flow's set-piece test (1 when side, counted by ends, takes the
// present restart and may change its taker), installed by the game: the
// match flow is above the HUD.
static int32_t (*s_setPieceCanChange)(int32_t side);
void hudSetPieceTestSet(int32_t (*canChange)(int32_t side)) { s_setPieceCanChange = canChange; }

static int32_t hudSetPieceCanChange(int32_t *side, int32_t *flag)
{
    // Side 0 is asked first and the first yes ends the search. Without an installed test the loop
    // does not run and the outputs stay untouched.
    for (int32_t s = 0; s < 2 && s_setPieceCanChange; s++)
        if (s_setPieceCanChange(s)) {
            *side = s;
            *flag = 1;
            return 1;
        }
    return 0;
}

void mflGaugeRefresh()
{
    Gauges &g = gauges();
    for (GaugeSide &d : g.side) {
        d.value = 0.0f;
        d.flags |= G_VALUE;
    }
    int32_t side = 0, flag = 0;
    // The test answers by ends, the gauges count by panel, and the period number turns one into
    // the other: side 1 in period 1 gives (1 + 1) % 2 = 0.
    if (setPieceLevels() && hudSetPieceCanChange(&side, &flag))
        mflGaugeRequest((side + gameSettings.currentPeriod) % 2, flag);
}

float mflGaugeValue(int32_t side) { return gauges().side[side & 1].value; }
int32_t mflGaugeShown(int32_t side)
{
    // Read from the quad itself, so the answer is the state of the last step and not a change
    // still waiting.
    UiQuad *q = hudQuad(QUAD_FIRST + (side & 1));
    return q && q->visible;
}
