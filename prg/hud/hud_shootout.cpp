// The shoot-out score panel: a small framed panel with both teams' emblems
// and a row of kick marks for each; every new kick adds its mark (scored
// or missed), which blinks for three seconds and then stays.  It is no
// overlay slot: the HUD core builds it, hands it the HUD alpha and runs its
// request step in every overlay pass.  The match drives it through its own
// request word.
#include <cstring>

#include "prg/data/team_sheet.h"
#include "prg/hud/hud.h"
#include "prg/hud/hud_kit.h"
#include "prg/hud/hud_overlays.h"
#include "prg/match/core/records.h"
#include "prg/match/present/flags.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/widget/wgt_widget.h"

namespace {

// Serves the shoot-out request word: each step reads its bits, shows or hides the panel, clears
// the marks or adds one, and clears the reset, add and stop bits it has handled. The pending bit
// gates the whole step and is kept raised while a mark blinks. Marks alternate between the two
// rows, and s_panel holds how many there are and which one is blinking. The build makes every
// widget under one root, hidden until the request word asks for it.
enum : int32_t {
    MARKS = 10,
    COLUMNS = 5,
    NONE = -1,
    FRAME_STYLE = 4,
    EMBLEM_KIND = 1,
    EMBLEM_TAG = 1,
    BLINK_STEP = 20,
    BLINK_LIT = 40,
    SEPARATOR_ALPHA = 204,
    TEX_MARKS = 1,
};
enum : int { BIT_PENDING = 0, BIT_SHOWN = 1, BIT_RESET = 2, BIT_ADD = 3, BIT_KIND = 4, BIT_STOP = 5 };

const float kRoot[4] = {93, 129, 144, 68};
// The row is the value of the kind bit, 0 or 1. The last two numbers match the 15 by 18 size of
// the mark quads.
const int16_t kMarkCells[2][4] = {{52, 94, 15, 18}, {52, 76, 15, 18}};

// current is the index of the blinking mark, or NONE, and timer has meaning only while a mark
// blinks. count stays within 0 to 10.
struct ShootoutPanel {
    UiWidget *root, *frame, *marksPanel, *linePanel;
    UiQuad *emblems[2];
    UiQuad *marks[MARKS];
    UiQuad *separator;
    int32_t shown;
    int32_t count;
    int32_t current;
    int32_t timer;
};
ShootoutPanel s_panel = {nullptr, nullptr, nullptr, nullptr, {}, {}, nullptr, 0, 0, NONE, 0};

void clearBit(int bit) { matchFlags.word[MF_SHOOTOUT_PANEL] &= ~(1u << bit); }
void setBit(int bit) { matchFlags.word[MF_SHOOTOUT_PANEL] |= 1u << bit; }

// The range check lets settle pass NONE without a test of its own.
void markVisible(int32_t i, int32_t b)
{
    if (i >= 0 && i < MARKS && s_panel.marks[i])
        uiQuadSetVisible(s_panel.marks[i], uint8_t(b != 0));
}

// The blinking mark stays lit; none blinks any more.
void settle()
{
    markVisible(s_panel.current, 1);
    s_panel.current = NONE;
}

// Counts the timer down and changes visibility only at multiples of 20: lit at multiples of 40,
// dark at the others. From 180 the mark goes dark at 180, lit at 160, dark at 140, and so on; at 0
// it is lit for good and the request ends.
void blinkStep()
{
    int32_t t = s_panel.timer;
    if (t == 0) {
        settle();
        clearBit(BIT_PENDING);
        return;
    }
    if (t % BLINK_STEP == 0)
        markVisible(s_panel.current, t % BLINK_LIT == 0);
    s_panel.timer = t - 1;
}

// settle comes first because it lights the current mark; the loop then hides that one with the
// rest.
void reset()
{
    settle();
    clearBit(BIT_PENDING);
    s_panel.count = 0;
    for (int32_t i = 0; i < MARKS; i++)
        markVisible(i, 0);
}

// Only the root is destroyed by name; the record is then put back to its empty state, with current
// at NONE rather than 0, which would be a real mark.
void destroyWidgets()
{
    uiWidgetRootDestroy(s_panel.root);
    s_panel = ShootoutPanel{nullptr, nullptr, nullptr, nullptr, {}, {}, nullptr, 0, 0, NONE, 0};
}

void emblem(UiQuad *q, int32_t team, float y)
{
    float size[2] = {0, 0};
    const float *uv = nullptr;
    UiTexRef *tex = hudEmblemTexture(EMBLEM_KIND, team, &uv, size);
    uiQuadSetTexture(q, tex);
    if (tex && uv)
        uiQuadSetUvNormalized(q, uv);
    // A team without an emblem texture gets an empty, hidden quad rather than a blank rectangle.
    uiQuadSetRect(q, 5.0f, y, tex ? size[0] : 0.0f, tex ? size[1] : 0.0f);
    uiQuadSetVisible(q, uint8_t(tex != nullptr));
}

}  // namespace

void hudShootoutPanelBuild()
{
    // Removes any panel from an earlier build and drops its requests, so building twice does not
    // leave two roots.
    destroyWidgets();
    mtReqShootoutPanel(0);
    s_panel.root = uiWidgetRootCreate();
    uiWidgetSetRect(s_panel.root, kRoot, nullptr);
    uiWidgetSetVisible(s_panel.root, 0);
    // The child rectangles start at 0, 0 and reuse only the root's width and height.
    const float whole[4] = {0, 0, kRoot[2], kRoot[3]};
    s_panel.frame = uiFrameCreate(s_panel.root);
    uiFrameSetStyle(s_panel.frame, FRAME_STYLE);
    uiWidgetSetRect(s_panel.frame, whole, nullptr);
    uiWidgetSetLayer(s_panel.frame, HUD_QUEUE);
    uiWidgetSetVisible(s_panel.frame, 1);
    s_panel.marksPanel = uiPanelCreate(s_panel.root);
    uiPanelSetGroupKind(s_panel.marksPanel, 1);
    uiWidgetSetRect(s_panel.marksPanel, whole, nullptr);
    uiWidgetSetLayer(s_panel.marksPanel, HUD_QUEUE);
    uiWidgetSetVisible(s_panel.marksPanel, 1);
    hudEmblemSetTag(EMBLEM_TAG);
    for (int32_t t = 0; t < 2; t++) {
        s_panel.emblems[t] = uiPanelAddQuad(s_panel.marksPanel);
        emblem(s_panel.emblems[t], matchSetup.teamId[t], t ? 41.0f : 12.0f);
    }
    for (int32_t i = 0; i < MARKS; i++) {
        UiQuad *q = uiPanelAddQuad(s_panel.marksPanel);
        s_panel.marks[i] = q;
        if (!q)
            continue;
        // Marks 0 to 4 form the upper row and 5 to 9 the lower. Mark 7 is row 1, column 2, so it
        // sits at x 81, y 39.
        int32_t row = i / COLUMNS, column = i % COLUMNS;
        uiQuadSetTexture(q, hudTexture(TEX_MARKS));
        uiQuadSetRect(q, float(39 + 21 * column), row ? 39.0f : 10.0f, 15.0f, 18.0f);
        uiQuadSetVisible(q, 0);
    }
    s_panel.linePanel = uiPanelCreate(s_panel.root);
    uiPanelSetGroupKind(s_panel.linePanel, 0);
    uiWidgetSetRect(s_panel.linePanel, whole, nullptr);
    uiWidgetSetLayer(s_panel.linePanel, HUD_QUEUE);
    uiWidgetSetVisible(s_panel.linePanel, 1);
    s_panel.separator = uiPanelAddQuad(s_panel.linePanel);
    if (UiQuad *q = s_panel.separator) {
        const uint8_t rgba[4] = {255, 255, 255, SEPARATOR_ALPHA};
        uiQuadSetRect(q, 33, 1, 1, 66);
        uiQuadSetColor(q, rgba);
        uiQuadSetVisible(q, 1);
    }
    // The root stays hidden until the match posts the shown state (the
    // HUD's alpha alone would bring the panel up in every match).
}

void hudShootoutPanelAlpha(int32_t a)
{
    uiFrameSetAlpha(s_panel.frame, uint8_t(a));
    for (UiQuad *q : s_panel.emblems)
        if (q)
            uiQuadSetAlpha(q, uint8_t(a));
    for (UiQuad *q : s_panel.marks)
        if (q)
            uiQuadSetAlpha(q, uint8_t(a));
    // The separator keeps its own translucency under the HUD alpha: 255 gives 204 and 128 gives
    // 102. Multiplying before the integer division keeps the values in between.
    if (s_panel.separator)
        uiQuadSetAlpha(s_panel.separator, uint8_t(a * SEPARATOR_ALPHA / 255));
}

void hudShootoutPanelFree()
{
    destroyWidgets();
    mtReqShootoutPanel(0);
}

// The order of the tests lets one request word carry several requests: a stop ends the old blink,
// and a reset empties the rows before an add fills the first place.
void hudShootoutPanelStep()
{
    if (!mtFlagPeek(MF_SHOOTOUT_PANEL, BIT_PENDING))
        return;
    // With no blink running, the pending bit is dropped now, so one request costs one pass. During
    // a blink it stays up to bring the next pass in.
    if (s_panel.current != NONE)
        blinkStep();
    else
        clearBit(BIT_PENDING);
    if (mtFlagPeek(MF_SHOOTOUT_PANEL, BIT_STOP)) {
        settle();
        clearBit(BIT_PENDING);
        clearBit(BIT_STOP);
    }
    int32_t shown = mtFlagPeek(MF_SHOOTOUT_PANEL, BIT_SHOWN);
    if (shown != s_panel.shown) {
        uiWidgetSetVisible(s_panel.root, uint8_t(shown));
        s_panel.shown = shown;
    }
    if (mtFlagPeek(MF_SHOOTOUT_PANEL, BIT_RESET)) {
        reset();
        clearBit(BIT_RESET);
    }
    if (mtFlagPeek(MF_SHOOTOUT_PANEL, BIT_ADD)) {
        // An eleventh kick finds both rows full, so they are cleared and it becomes the first mark
        // again.
        if (s_panel.count == MARKS)
            reset();
        settle();
        // Even counts go to the upper row and odd ones to the lower. With 7 marks already there,
        // row is 1 and column 3, so the new mark is number 8.
        int32_t row = s_panel.count & 1, column = s_panel.count / 2;
        int32_t i = row * COLUMNS + column;
        const int16_t *c = kMarkCells[mtFlagPeek(MF_SHOOTOUT_PANEL, BIT_KIND)];
        if (s_panel.marks[i])
            uiQuadSetUvRect(s_panel.marks[i], c[0], c[1], c[2], c[3]);
        // Three seconds expressed in steps: 180 at a frame rate of 60.
        s_panel.timer = 3 * gameSettings.frameRate;
        s_panel.current = i;
        s_panel.count++;
        clearBit(BIT_ADD);
        // Raised again because it may have been cleared earlier in this pass; without it the next
        // pass would return before blinking the new mark.
        setBit(BIT_PENDING);
    }
}

int32_t hudShootoutPanelCount() { return s_panel.count; }
int32_t hudShootoutPanelCurrent() { return s_panel.current; }
UiQuad *hudShootoutPanelMark(int32_t i) { return i >= 0 && i < MARKS ? s_panel.marks[i] : nullptr; }
int32_t hudShootoutPanelShownApplied() { return s_panel.shown; }
