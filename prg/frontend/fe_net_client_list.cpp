// The client screen's host list: twelve text rows in a clip region of their
// own, of which rows 1-10 show hosts topRow to topRow + 9.  Rows 0 and 11
// wait outside the clip, so a one-row scroll slides the next host in while
// the one leaving slides out; a pulsing cursor bar lights the chosen row.
#include "prg/frontend/fe_net_local.h"

#include <cstring>

#include "prg/frontend/fe_services.h"
#include "prg/ui/core/col_colour.h"
#include "prg/ui/screen/scr_clip.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/text/txt_object.h"
#include "prg/ui/widget/wgt_widget.h"

namespace {

constexpr int32_t kShown = NET_CLIENT_VISIBLE_ROWS;
constexpr int32_t kRows = NET_CLIENT_LIST_ROWS;
constexpr uint32_t kEmptyRowMsg = 0x3890015;
constexpr int32_t kColourEmpty = 4, kColourFilled = 2;
constexpr uint8_t kDimmedAlpha = 50;
constexpr int32_t kFont = 23;
constexpr uint32_t kFrameTexture = 20000;
const uint8_t kFrameColour[4] = {255, 255, 255, 255};
// The panel behind the rows, the rows' box inside it and the row pitch.
constexpr float kRowStep = 20.0f;
constexpr float kTextDrop = 2.0f;   // centres the text's line in its row
constexpr float kMargin = 16.0f;
constexpr float kRowsX = -150.0f, kRowsY = -100.0f, kRowsW = 300.0f;
constexpr float kRowsH = kRowStep * float(kShown);
// The scroll bar stands upright in the panel's margin right of the rows.
constexpr float kBarGap = 2.0f;
constexpr int32_t kVertical = 0;
// From back to front: the panel, the scroll bar (outside the clip, which
// would cut it), the clip's start, the cursor bar, the rows, the clip's
// end.  The windows over the list lie nearer still.
constexpr float kPanelDepth = 2000.0f, kScrollDepth = 1998.0f, kClipBegin = 1995.0f, kBarDepth = 1985.0f,
                kRowDepth = 1975.0f, kClipEnd = 1960.0f;

struct ClientList {
    UiWidget *root, *frame;
    UiClip *clip;
    UiGroup *bar;
    UiQuad *barQuad;
    UiText *rows[kRows];
    int32_t shownTop, shownCount, shownDim;
    bool scrollBar;
};
ClientList s_list;

// Where text row r stands, `slide` off its place.
float rowY(int32_t r, float slide) { return kRowsY + float(r - 1) * kRowStep + kTextDrop + slide; }

// The scroll bar is there only while the hosts do not fit the ten rows.
void scrollBarShow(bool on)
{
    if (on && !s_list.scrollBar)
        feScrollBarCreate(kRowsX + kRowsW + kBarGap, kRowsY, kScrollDepth, kVertical, kRowsH, kRowsH);
    else if (!on && s_list.scrollBar)
        feScrollBarDestroy();
    s_list.scrollBar = on;
}

// Row r shows entry topRow - 1 + r: a host's name, or the empty-row text.
void rowsFill(const NetClientScreen &c)
{
    for (int32_t r = 0; r < kRows; r++) {
        int32_t i = c.topRow - 1 + r;
        bool filled = i >= 0 && i < c.hostCount;
        const char *s = filled ? c.hosts[i].name : uiMsgGetText(kEmptyRowMsg);
        uiTextSetString(s_list.rows[r], s && *s ? s : " ");
        uint8_t colour[4];
        uiGetColor(filled ? kColourFilled : kColourEmpty, colour);
        if (c.listDimmed)
            colour[3] = kDimmedAlpha;
        uiTextSetColor(s_list.rows[r], colour);
    }
}

}  // namespace

float netClientListSlideOffset(int32_t direction, int32_t framesLeft)
{
    return -float(direction) * kRowStep * float(framesLeft) / float(NET_CLIENT_SLIDE_FRAMES);
}

void netClientListCreate()
{
    ClientList &l = s_list;
    l = ClientList{};
    l.shownTop = l.shownCount = l.shownDim = -1;
    uiFrameTexSet(kFrameTexture);
    l.root = uiWidgetRootCreate();
    uiWidgetSetDepth(l.root, kPanelDepth);
    uiWidgetSetVisible(l.root, 1);
    l.frame = uiFrameCreate(l.root);
    uiWidgetSetDepth(l.frame, kPanelDepth);
    uiFrameSetStyle(l.frame, 0);
    uiFrameSetColor(l.frame, kFrameColour);
    const float panel[4] = {kRowsX - kMargin, kRowsY - kMargin, kRowsW + 2 * kMargin, kRowsH + 2 * kMargin};
    const float border[2] = {kMargin, kMargin};
    uiWidgetSetRect(l.frame, panel, border);
    uiWidgetSetVisible(l.frame, 1);
    const float rows[4] = {kRowsX, kRowsY, kRowsW, kRowsH};
    l.clip = uiClipCreate(rows, kClipBegin, kClipEnd);
    l.bar = uiGroupCreate();
    uiGroupSetDepth(l.bar, kBarDepth);
    l.barQuad = uiGroupAddQuad(l.bar);
    uiQuadSetPivot(l.barQuad, 1);
    for (int32_t r = 0; r < kRows; r++) {
        UiTextPos pos = {kRowsX, rowY(r, 0.0f), kRowDepth};
        l.rows[r] = uiTextCreate(kFont, &pos, " ");
        uiTextSetBox(l.rows[r], kRowsW, kRowStep);
        uiTextSetVisible(l.rows[r], 1);
    }
}

void netClientListDestroy()
{
    ClientList &l = s_list;
    for (UiText *&t : l.rows) {
        uiTextDestroy(t);
        t = nullptr;
    }
    uiGroupDestroy(l.bar);
    uiClipFree(l.clip);
    uiWidgetRootDestroy(l.root);
    scrollBarShow(false);
    l = ClientList{};
}

void netClientListDraw(const NetClientScreen &c)
{
    ClientList &l = s_list;
    if (!l.root)
        return;
    if (c.topRow != l.shownTop || c.hostCount != l.shownCount || c.listDimmed != l.shownDim) {
        l.shownTop = c.topRow;
        l.shownCount = c.hostCount;
        l.shownDim = c.listDimmed;
        rowsFill(c);
        scrollBarShow(c.hostCount > kShown);
        feScrollBarSetThumb(kRowsH * float(kShown) / float(c.hostCount > kShown ? c.hostCount : kShown));
    }
    if (l.scrollBar)
        feScrollBarSetPos(float(c.topRow) / float(c.hostCount - kShown));
    float slide = netClientListSlideOffset(c.scrollDirection, c.scrollFrames);
    for (int32_t r = 0; r < kRows; r++)
        uiTextSetPos(l.rows[r], kRowsX, rowY(r, slide));
    uint8_t pulse[4];
    uiGetPulseColor(pulse);
    const float at[4] = {kRowsX, kRowsY + float(c.cursor - c.topRow) * kRowStep, 0.0f, 0.0f};
    uiQuadSetPos(l.barQuad, at);
    uiQuadSetRect(l.barQuad, 0.0f, 0.0f, kRowsW, kRowStep);
    uiQuadSetColor(l.barQuad, pulse);
}

UiText *netClientListRow(int32_t r) { return r >= 0 && r < kRows ? s_list.rows[r] : nullptr; }

int32_t netClientListScrollBarShown() { return s_list.scrollBar ? 1 : 0; }
