// The guide's windows: the page window (a page of a lesson, shown in parts
// when it is long, with its quit-or-stay box), the question whether to
// leave the guide, the topic list with its bar and scroll bar, and the
// blinking title.
#include <cstring>

#include "prg/teamplan/screen/tps_guide.h"
#include "prg/teamplan/screen/tps_local.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/text/bake_text.h"
#include "prg/ui/widget/wgt_widget.h"

namespace {

constexpr int32_t LINE = 16, LINE_BYTES = 64, CHOICE_W = 120, CHOICE_H = 100;
// The 22 visible rows of 18 start 8 below the top edge and end at 8 + 396 = 404, within the height
// of 410. A change to one of these numbers has to keep that sum inside the frame.
constexpr int32_t LIST_W = 153, LIST_H = 410, LIST_ROWS = 22, ROW = 18;
constexpr int32_t GROUP_COLOURED = 2, GROUP_TEXTURED_COLOURED = 3;
constexpr uint32_t MSG_QUIT = 0x10c0008, MSG_NEXT = 0x3f001d, MSG_TITLE = 0x3f0019, MSG_MARKER = 0x67000b;
// SCROLL_STEP is the bar's movement for each topic scrolled off the top. With topic 26 on the last
// row the first visible topic is 5, which gives 5 * 0.2 = 1.0.
constexpr float THUMB = 330.81482f, SCROLL_STEP = 0.2f;

const uint8_t kWhite[4] = {255, 255, 255, 255};
const uint8_t kGrey[4] = {128, 128, 128, 255};
const uint8_t kTitleOutline[8] = {249, 165, 0, 255, 0, 0, 0, 255};

// The page window's rectangle from the step's placement callback.
void pageRect(const TeamPlanGuide *g, float r[4])
{
    // The modulo keeps the placement inside the callback table, and a missing step counts as
    // placement 0.
    int32_t n = g->step ? g->step->placement % TP_GUIDE_PLACERS : 0;
    if (g->place[n]) {
        g->place[n](g->placeContext[n], r);
        return;
    }
    // Used when no callback is registered for the placement. The four values are x, y, width and
    // height, as in the rectangles the callbacks write.
    const float fallback[4] = {-200, -150, 200, 150};
    std::memcpy(r, fallback, sizeof fallback);
}

// The window frame at the rectangle under a full-screen root; its box.
UiWidget *windowOpen(TeamPlanGuide *g, const float r[4], UiWidget **panel)
{
    // The old page goes first, since pageRoot is about to be overwritten. This also clears
    // choiceBox and choiceBar, so a window that creates neither leaves no stale pointers behind.
    tpGuidePageClose(g);
    UiWidget *box = tpRootBox(&g->pageRoot, 0, 0, 512, 448, g->depth);
    *panel = tpPanelIn(box, GROUP_TEXTURED_COLOURED, g->depth);
    tpDrawWindow(*panel, r);
    return box;
}

// The hidden quit-or-stay box centred in the window.
void choiceBox(TeamPlanGuide *g, UiWidget *box, const float r[4])
{
    // Half of the spare width and height goes on each side. In a window 164 by 204 the box of 120
    // by 100 is moved in by 22 and down by 52.
    const float c[4] = {r[0] + (r[2] - CHOICE_W) / 2, r[1] + (r[3] - CHOICE_H) / 2, CHOICE_W, CHOICE_H};
    g->choiceBox = tpBoxAt(box, 0, 0, 512, 448, g->depth);
    UiWidget *panel = tpPanelIn(g->choiceBox, GROUP_TEXTURED_COLOURED, g->depth);
    tpDrawWindow(panel, c);
    g->choiceBar = tpDrawWindowCursor(panel, c);
    float inner[4];
    tpWindowInner(c, inner);
    const float text[4] = {inner[0], inner[1], inner[2], inner[3] - 36};
    tpLabelAt(g->choiceBox, TP_FONT_SMALL, text, tpMsgText(MSG_QUIT), 1, 1, kWhite);
    tpDrawChoiceHints(g->choiceBox, c);
    // It is built with every page but stays hidden until the back button makes the lesson runner
    // call tpGuideChoiceShow.
    uiWidgetSetVisible(g->choiceBox, 0);
}

const char *buttonName(int32_t scheme)
{
    // Schemes other than 9, 10 and 11 get the marker text itself, so tpGuideLineMark then replaces
    // the marker with the same characters and the line reads as before.
    uint32_t id = scheme == 9 ? 0x67000c : scheme == 10 ? 0x670009 : scheme == 11 ? 0x67000a : MSG_MARKER;
    return tpMsgText(id);
}

}  // namespace

// Works in place on a terminated line in a buffer of LINE_BYTES. Only the first marker in the line
// is replaced, and a line without one is left alone.
void tpGuideLineMark(char line[LINE_BYTES], int32_t controlScheme)
{
    const char *marker = tpMsgText(MSG_MARKER), *name = buttonName(controlScheme);
    if (!line || !marker || !*marker || !name)
        return;
    char *at = std::strstr(line, marker);
    if (!at)
        return;
    // Character for character from the marker's start; a longer name runs
    // over what follows, never past the buffer's end.
    size_t room = size_t(line + LINE_BYTES - 1 - at), n = std::strlen(name);
    if (n > room)
        n = room;
    // This has to be worked out before the copy, which may overwrite the old terminator. With the
    // marker at offset 6 in a line of 8 characters, a name of 2 ends at 8 and the old terminator
    // still serves; a name of 3 ends at 9 and needs a new one there.
    bool pastEnd = at + n > line + std::strlen(line);
    std::memcpy(at, name, n);
    if (pastEnd)
        at[n] = 0;
}

void tpGuidePage(TeamPlanGuide *g)
{
    if (!g || !g->step)
        return;
    float r[4], inner[4];
    pageRect(g, r);
    tpWindowInner(r, inner);
    UiWidget *panel = nullptr;
    UiWidget *box = windowOpen(g, r, &panel);
    int32_t font = tpTextFont(), width = int32_t(inner[2]);
    const char *text = tpMsgText(g->step->message);
    // Counts the lines still to be shown from firstLine on, not those of the whole message.
    int32_t total = tpTextLineCount(font, text, width) - g->firstLine;
    // One line at the bottom is set aside for the prompt. An inner height of 200 leaves 184, which
    // is 11 full lines of 16.
    int32_t fit = int32_t(inner[3] - LINE) / LINE;
    g->allShown = total <= fit ? 1 : 0;
    int32_t shown = g->allShown ? total : fit;
    // The lesson runner adds pageLines to firstLine to reach the next part, so it must be at least
    // 1 or the same part would come up again. A message of 30 lines in a window that fits 12
    // starts its parts at 0, 12 and 24, and allShown is set on the last.
    g->pageLines = uint8_t(shown < 1 ? 1 : shown);
    int32_t scheme = g->work ? g->work->controlScheme : 0;
    for (int32_t i = 0; i < shown; i++) {
        char line[LINE_BYTES];
        tpTextGetLine(font, line, text, g->firstLine + i, LINE_BYTES, width);
        tpGuideLineMark(line, scheme);
        const float lr[4] = {inner[0], inner[1] + float(LINE * i), inner[2], LINE};
        tpLabelAt(box, font, lr, line, 0, 1, kWhite);
    }
    // The prompt sits on the line that was left out of the fit above, so text never runs into it.
    const float last[4] = {inner[0], inner[1] + inner[3] - LINE, inner[2], LINE};
    tpLabelAt(box, TP_FONT_SMALL, last, tpMsgText(MSG_NEXT), 2, 1, kWhite);
    choiceBox(g, box, r);
}

void tpGuideMessage(TeamPlanGuide *g)
{
    if (!g || !g->step)
        return;
    float r[4], inner[4];
    pageRect(g, r);
    tpWindowInner(r, inner);
    UiWidget *panel = nullptr;
    UiWidget *box = windowOpen(g, r, &panel);
    // Here the window itself is the question, so the cursor bar belongs to the page's panel and
    // choiceBox stays null. The bar must exist before tpGuideChoiceRow places it below.
    g->choiceBar = tpDrawWindowCursor(panel, r);
    const float text[4] = {inner[0], inner[1], inner[2], inner[3] - 36};
    tpLabelAt(box, TP_FONT_SMALL, text, tpMsgText(g->step->message), 1, 1, kWhite);
    tpDrawChoiceHints(box, r);
    // The cursor starts on row 1, the answer that stays; deciding on row 0 is what leaves the
    // guide.
    tpGuideChoiceRow(g, 1);
}

void tpGuideChoiceShow(TeamPlanGuide *g, int32_t shown)
{
    if (g && g->choiceBox)
        uiWidgetSetVisible(g->choiceBox, shown ? 1 : 0);
}

void tpGuideChoiceRow(TeamPlanGuide *g, int32_t row)
{
    if (!g)
        return;
    // The choice is stored even without a bar, because the lesson runner reads it when the user
    // decides.
    g->choice = uint8_t(row ? 1 : 0);
    if (g->choiceBar) {
        tpWindowCursorRow(g->choiceBar, g->choice);
        tpCursorPulse(g->choiceBar);
    }
}

void tpGuidePageClose(TeamPlanGuide *g)
{
    if (!g)
        return;
    tpRootDestroy(&g->pageRoot);
    // Both pointers lead into the tree just destroyed. tpGuideChoiceShow and tpGuideChoiceRow test
    // them, so clearing them turns later calls into no-ops on the widgets.
    g->choiceBox = nullptr;
    g->choiceBar = nullptr;
}

// ---------------------------------------------------------------- topic list

void tpGuideTopicList(TeamPlanGuide *g, int32_t first)
{
    if (!g)
        return;
    tpGuideTopicListClose(g);
    // Only a starting point: tpGuideTopicScroll at the end moves it if the chosen topic would fall
    // outside the visible rows.
    g->topicFirst = uint8_t(first);
    UiWidget *box = tpRootBox(&g->listRoot, g->x, g->y, LIST_W, LIST_H, g->depth);
    const float whole[4] = {0, 0, LIST_W, LIST_H};
    UiWidget *frame = tpPanelIn(box, GROUP_TEXTURED_COLOURED, g->depth);
    tpDrawWindow(frame, whole);
    UiWidget *barPanel = tpPanelIn(box, GROUP_COLOURED, g->depth);
    g->topicBar = tpQuad(barPanel, 6, 8, LIST_W - 12, ROW, kWhite);
    UiWidget *names = tpPanelIn(box, GROUP_TEXTURED_COLOURED, g->depth);
    // Every topic gets its quad now, including those that do not fit. Scrolling then only moves
    // and hides quads and creates nothing.
    for (int32_t i = 0; i < TP_GUIDE_TOPICS; i++) {
        const float r[4] = {8, 8, LIST_W - 16, ROW};
        g->topicQuads[i] = tpDrawBakedText(names, g->topicTexts[i], r, 0, 1, nullptr);
        if (g->topicQuads[i])
            uiQuadSetColor(g->topicQuads[i], g->topicEnabled[i] ? kWhite : kGrey);
    }
    g->scrollBar = uiScrollBarCreate(box);
    // The bar hangs outside the frame, to its left on side 1 and to its right on side 0.
    const float sr[4] = {float(g->side ? -10 : LIST_W), 0, 10, LIST_H};
    uiWidgetSetRect(g->scrollBar, sr, nullptr);
    uiWidgetSetDepth(g->scrollBar, g->depth);
    uiScrollBarSetOrientation(g->scrollBar, 0);
    uiScrollBarSetColors(g->scrollBar, kWhite);
    float track[2] = {10, LIST_H}, thumb[2] = {10, THUMB};
    uiScrollBarSetPartSize(g->scrollBar, 0, track);
    uiScrollBarSetPartSize(g->scrollBar, 1, thumb);
    uiWidgetSetVisible(g->scrollBar, 1);
    tpGuideTopicScroll(g);
}

void tpGuideTopicScroll(TeamPlanGuide *g)
{
    if (!g)
        return;
    // Moves the list by the least that brings the topic into view. From first topic 0, topic 25
    // gives 25 - 21 = 4, so rows 4 to 25 show and the choice is on the last one.
    if (g->topic >= g->topicFirst + LIST_ROWS)
        g->topicFirst = uint8_t(g->topic - (LIST_ROWS - 1));
    else if (g->topic < g->topicFirst)
        g->topicFirst = g->topic;
    // The first topic is already updated at this point, so a closed list remembers where it should
    // open.
    if (!g->listRoot)
        return;
    for (int32_t i = 0; i < TP_GUIDE_TOPICS; i++) {
        UiQuad *q = g->topicQuads[i];
        int32_t row = i - g->topicFirst;
        bool shown = row >= 0 && row < LIST_ROWS;
        if (!q)
            continue;
        const UiBakedText *t = g->topicTexts[i];
        float h = float(t->pixelHeight) > ROW ? float(ROW) : float(t->pixelHeight);
        float w = float(t->pixelWidth) > LIST_W - 16 ? float(LIST_W - 16) : float(t->pixelWidth);
        // Texts are cut to the row's size and centred in its height: one 12 high in row 2 lands at
        // 8 + 36 + 3 = 47. Hidden topics are parked in row 0.
        uiQuadSetRect(q, 8, float(8 + ROW * (shown ? row : 0)) + (ROW - h) / 2, w, h);
        uiQuadSetVisible(q, shown ? 1 : 0);
    }
    uiQuadSetRect(g->topicBar, 6, float(8 + ROW * (g->topic - g->topicFirst)), LIST_W - 12, ROW);
    uiScrollBarSetPos(g->scrollBar, float(g->topicFirst) * SCROLL_STEP);
}

void tpGuideTopicPulse(TeamPlanGuide *g)
{
    if (g && g->topicBar)
        tpCursorPulse(g->topicBar);
}

void tpGuideTopicListClose(TeamPlanGuide *g)
{
    if (!g)
        return;
    tpRootDestroy(&g->listRoot);
    std::memset(g->topicQuads, 0, sizeof g->topicQuads);
    g->topicBar = nullptr;
    g->scrollBar = nullptr;
}

// Close the topic list first: tpGuideTopicScroll reads the size of a topic's text wherever its
// quad still exists.
void tpGuideTopicTextsFree(TeamPlanGuide *g)
{
    if (!g)
        return;
    // Taken by reference so that the assignment below clears the array entry itself, which makes a
    // second call harmless.
    for (UiBakedText *&t : g->topicTexts) {
        if (t)
            uiBakedTextFree(t);
        t = nullptr;
    }
}

// ---------------------------------------------------------------- title

void tpGuideTitle(TeamPlanGuide *g)
{
    if (!g)
        return;
    tpGuideTitleClose(g);
    UiWidget *box = tpRootBox(&g->titleRoot, -256, -224, 512, 448, g->depth);
    const char *title = tpMsgText(MSG_TITLE);
    int32_t width = 0;
    tpTextWidth(TP_FONT_SMALL, title, &width);
    float w = width > 92 ? float(width) : 92.0f;
    // Side 1 fixes the right edge at 474 and side 0 the left edge at 34, so a wide title grows
    // towards the middle. A width of 120 starts at 354 on side 1.
    float x = g->side ? 382.0f + 92.0f - w : 34.0f;
    g->titleText = uiLabelCreateEx(nullptr, box, TP_FONT_SMALL, title, 2, kTitleOutline);
    const float r[4] = {x, 20, w, 16};
    uiWidgetSetRect(g->titleText, r, nullptr);
    uiLabelSetAlignH(g->titleText, 2);
    uiLabelSetColor(g->titleText, kWhite);
    uiWidgetSetVisible(g->titleText, 1);
    UiWidget *panel = tpPanelIn(box, GROUP_TEXTURED_COLOURED, g->depth);
    UiQuad *q = uiPanelAddQuad(panel);
    if (q) {
        uiQuadSetRect(q, g->side ? 342 : 130, 8, 40, 36);
        uiQuadSetTexture(q, uiTexFind(TP_TEX_SHEET));
        uiQuadSetUvRect(q, 454, 145, 40, 36);
        uiQuadSetColor(q, kWhite);
    }
    // Starts hidden; tpGuideBlink or tpGuideTitleShow brings it up.
    uiWidgetSetVisible(g->titleRoot, 0);
}

void tpGuideTitleShow(TeamPlanGuide *g, int32_t shown)
{
    if (g && g->titleRoot)
        uiWidgetSetVisible(g->titleRoot, shown ? 1 : 0);
}

void tpGuideTitleClose(TeamPlanGuide *g)
{
    if (!g)
        return;
    tpRootDestroy(&g->titleRoot);
    g->titleText = nullptr;
}

// Like the command menu's message: on and off, checked every 16 frames.
void tpGuideBlink(TeamPlanGuide *g)
{
    uint32_t counter = g_tpSession.sessionFrame;
    // The two periods give an uneven blink that repeats every 80 frames. At counter 0, 16, 32, 48
    // and 64 the tenths are 0, 1, 3, 4 and 6, so the title shows from 16 to 48 and is hidden for
    // the other 48 frames.
    if (g && g->titleRoot && counter % 16 == 0)
        tpGuideTitleShow(g, ((counter / 10) & 1) ? 1 : 0);
}
