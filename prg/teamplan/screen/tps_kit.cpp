// The drawing kit every team-plan panel is built from: boxes, windows,
// hints, shaded boxes, lines, markers, emblems and baked texts added to the
// toolkit's quad panels, and the widget helpers the panels share.
#include <cmath>
#include <cstring>

#include "prg/teamplan/screen/tps_local.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/team/emb_set.h"
#include "prg/ui/text/bake_text.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/widget/wgt_widget.h"

namespace {

// Assembles quads and toolkit widgets into the finished pieces that the panels place. Some
// functions create a panel or label under a parent, while others append quads to a panel the
// caller already has; within a panel, later quads lie over earlier ones, so the order of the calls
// forms the layers. Composite pieces made of several quads or labels return the first one made, or
// the new panel, and null tells the caller that nothing was drawn. No drawing state is kept
// between calls.
enum : int32_t {
    BOX_TITLE_HEIGHT = 16,
    TITLED_BAR_HEIGHT = 20,
    WINDOW_CELL = 8,
    HINT_HEIGHT = 18,
    GROUP_PLAIN = 0,
    GROUP_COLOURED = 2,
    GROUP_TEXTURED_COLOURED = 3,
};

const uint8_t kBlack[4] = {0, 0, 0, 255};
// Each pair of colours is indexed by style or side, 0 or 1; callers mask with 1 before indexing.
// The border pair also serves as the title colour.
const uint8_t kBoxBorder[2][4] = {{10, 57, 111, 255}, {140, 24, 27, 255}};
const uint8_t kBoxDark[2][4] = {{0, 22, 58, 255}, {89, 0, 0, 255}};
const uint8_t kBoxLight[2][4] = {{94, 125, 161, 255}, {188, 100, 102, 255}};
const uint8_t kBoxBody[4] = {115, 115, 115, 255};
const uint8_t kTitledBody[4] = {64, 64, 64, 255};
const uint8_t kWindowBottom[4] = {74, 74, 74, 255};

// A failed add gives null and sets nothing.
UiQuad *addQuad(UiWidget *panel, float x, float y, float w, float h, const uint8_t rgba[4])
{
    UiQuad *q = uiPanelAddQuad(panel);
    if (q) {
        uiQuadSetRect(q, x, y, w, h);
        uiQuadSetColor(q, rgba);
    }
    return q;
}

// A quad coloured left to right (vertices 0 and 2 left, 1 and 3 right) or
// top to bottom.
void gradient(UiQuad *q, const uint8_t first[4], const uint8_t second[4], bool horizontal)
{
    uiQuadSetVertexColor(q, 0, first);
    // Vertices run top left, top right, bottom left, bottom right, so top to bottom gives 0 and 1
    // the first colour and 2 and 3 the second.
    uiQuadSetVertexColor(q, 1, horizontal ? second : first);
    uiQuadSetVertexColor(q, 2, horizontal ? first : second);
    uiQuadSetVertexColor(q, 3, second);
}

UiQuad *sheetQuad(UiWidget *panel, UiTexRef *tex, float x, float y, float w, float h, int16_t u, int16_t v,
                  int16_t tw, int16_t th)
{
    UiQuad *q = uiPanelAddQuad(panel);
    if (!q)
        return nullptr;
    uiQuadSetRect(q, x, y, w, h);
    uiQuadSetTexture(q, tex);
    uiQuadSetUvRect(q, u, v, tw, th);
    return q;
}

}  // namespace

// Static storage makes this null until some code sets it, so a call through it has to test it
// first.
void (*tpCueWatch)(uint32_t code);

// ---------------------------------------------------------------- widget helpers

UiWidget *tpRootBox(UiWidget **root, float x, float y, float w, float h, float depth)
{
    *root = uiWidgetRootCreate();
    if (!*root)
        return nullptr;
    // The root carries the screen position and the box inside it starts at 0, 0. Contents are
    // therefore placed in local coordinates and follow when tpRootMove shifts the root alone.
    const float r[4] = {x, y, w, h};
    uiWidgetSetRect(*root, r, nullptr);
    uiWidgetSetDepth(*root, depth);
    uiWidgetSetVisible(*root, 1);
    UiWidget *box = uiBoxCreate(*root);
    const float inner[4] = {0, 0, w, h};
    uiWidgetSetRect(box, inner, nullptr);
    uiWidgetSetDepth(box, depth);
    uiWidgetSetVisible(box, 1);
    return box;
}

void tpRootMove(UiWidget *root, float x, float y)
{
    // A null root is accepted, so a panel can be moved before it is built. Width and height are
    // read back from the widget, which leaves only the position to change.
    if (!root)
        return;
    const float r[4] = {x, y, root->w, root->h};
    uiWidgetSetRect(root, r, nullptr);
    root->dirty = UI_WIDGET_DIRTY_ALL;
}

void tpRootDestroy(UiWidget **root)
{
    // The pointer ends up null, so destroying twice is harmless, but it must be null or valid on
    // the first call as well.
    if (*root)
        uiWidgetRootDestroy(*root);
    *root = nullptr;
}

UiWidget *tpLabelAt(UiWidget *parent, int32_t font, const float rect[4], const char *text, int32_t alignH,
                    int32_t alignV, const uint8_t rgba[4])
{
    // Null text becomes an empty label and a null colour becomes black.
    UiWidget *l = uiLabelCreate(parent, font, nullptr, text ? text : "");
    if (!l)
        return nullptr;
    uiWidgetSetRect(l, rect, nullptr);
    uiLabelSetAlignH(l, alignH);
    uiLabelSetAlignV(l, alignV);
    uiLabelSetColor(l, rgba ? rgba : kBlack);
    uiWidgetSetVisible(l, 1);
    return l;
}

// ---------------------------------------------------------------- colours

void tpTitleColor(int32_t side, uint8_t out[4]) { std::memcpy(out, kBoxBorder[side & 1], 4); }

void tpStripeColor(int32_t n, uint8_t out[4])
{
    // Odd rows get the darker grey: row 3 gives 180, row 4 gives 193.
    const uint8_t v = (n & 1) ? 180 : 193;
    out[0] = out[1] = out[2] = v;
    out[3] = 255;
}

// ---------------------------------------------------------------- boxes and windows

UiWidget *tpDrawBox(UiWidget *parent, const float rect[4], int32_t style, int32_t extra)
{
    if (!parent || !rect)
        return nullptr;
    UiWidget *panel = uiPanelCreate(parent);
    if (!panel)
        return nullptr;
    uiWidgetSetRect(panel, rect, nullptr);
    uiPanelSetGroupKind(panel, GROUP_COLOURED);
    uiWidgetSetVisible(panel, 1);
    int32_t s = style & 1;
    // Extra height is taken from the black inset and the body, not from the border quad, so it
    // shows as a strip in the border colour at the bottom. With h 100 and extra 20, the inset ends
    // at 78 and the body at 77, leaving a 22-high strip below.
    float w = rect[2], h = rect[3], ex = float(extra);
    addQuad(panel, 0, 0, w, h, kBoxBorder[s]);
    addQuad(panel, 2, 2, w - 4, h - 4 - ex, kBlack);
    float half = (w - 6) / 2;
    // The black passed in is replaced at once, as gradient sets all four vertices. The two halves
    // mirror each other, dark to light and back to dark; half is a float, so they also meet
    // exactly when the width is odd.
    gradient(addQuad(panel, 3, 3, half, BOX_TITLE_HEIGHT, kBlack), kBoxDark[s], kBoxLight[s], true);
    gradient(addQuad(panel, 3 + half, 3, half, BOX_TITLE_HEIGHT, kBlack), kBoxLight[s], kBoxDark[s], true);
    addQuad(panel, 3, 3 + BOX_TITLE_HEIGHT, w - 6, h - 6 - float(BOX_TITLE_HEIGHT) - ex, kBoxBody);
    return panel;
}

UiWidget *tpDrawTitledBox(UiWidget *parent, const float rect[4], int32_t side)
{
    if (!parent || !rect)
        return nullptr;
    UiWidget *panel = uiPanelCreate(parent);
    if (!panel)
        return nullptr;
    uiPanelSetGroupKind(panel, GROUP_PLAIN);
    uiWidgetSetVisible(panel, 1);
    // Unlike tpDrawBox, the panel gets no rectangle here, so the quads carry the x and y of the
    // rectangle themselves.
    float x = rect[0], y = rect[1], w = rect[2], h = rect[3];
    addQuad(panel, x, y, w, h, kBlack);
    uint8_t title[4];
    tpTitleColor(side, title);
    addQuad(panel, x + 1, y + 1, w - 2, TITLED_BAR_HEIGHT, title);
    // The bar ends at y + 21 and the body starts at y + 22, which leaves a one-unit black line
    // between them and a black edge all round.
    addQuad(panel, x + 1, y + 22, w - 2, h - 23, kTitledBody);
    return panel;
}

UiQuad *tpDrawWindow(UiWidget *panel, const float rect[4])
{
    UiTexRef *tex = uiTexFind(TP_TEX_SHEET);
    if (!panel || !rect || !tex)
        return nullptr;
    const float x = rect[0], y = rect[1], w = rect[2], h = rect[3], c = WINDOW_CELL;
    const int16_t u[3] = {487, 495, 503}, v[3] = {199, 207, 215};
    // Corners keep their 8 by 8 size and only the middle pieces stretch: a width of 148 splits
    // into 8, 132 and 8. A width or height below 16 would make the middle size negative.
    const float px[3] = {x, x + c, x + w - c}, py[3] = {y, y + c, y + h - c};
    const float pw[3] = {c, w - 2 * c, c}, ph[3] = {c, h - 2 * c, c};
    UiQuad *first = nullptr;
    for (int32_t row = 0; row < 3; row++)
        for (int32_t col = 0; col < 3; col++) {
            if (row == 1 && col == 1)
                continue;   // the body covers the centre
            UiQuad *q = sheetQuad(panel, tex, px[col], py[row], pw[col], ph[row], u[col], v[row], WINDOW_CELL,
                                  WINDOW_CELL);
            if (!first)
                first = q;
        }
    // The body reaches two units under each side edge's cell, x + 6 instead of x + 8, but stops
    // exactly at the top and bottom cells. It is added last and so lies over the side edges there.
    UiQuad *body = sheetQuad(panel, tex, x + 6, y + 8, w - 12, h - 16, 495, 207, 8, 7);
    gradient(body, kBlack, kWindowBottom, false);
    return first;
}

UiQuad *tpDrawWindowCursor(UiWidget *panel, const float rect[4])
{
    if (!panel || !rect)
        return nullptr;
    // The bar sits 8 units in from each side and runs from 44 to 26 units above the bottom edge;
    // with a height of 110 that is 66 to 84.
    return addQuad(panel, rect[0] + 8, rect[1] + rect[3] - 44, rect[2] - 16, HINT_HEIGHT, kBlack);
}

UiWidget *tpDrawHints(UiWidget *parent, const float rect[4])
{
    if (!parent || !rect)
        return nullptr;
    static const uint8_t white[4] = {255, 255, 255, 255};
    UiWidget *first = nullptr;
    for (int32_t i = 0; i < 2; i++) {
        // The two lines start 36 and 18 units above the bottom, so the second one ends exactly on
        // the rectangle's edge.
        const float r[4] = {rect[0], rect[1] + rect[3] - 36 + HINT_HEIGHT * i, rect[2], HINT_HEIGHT};
        UiWidget *l = tpLabelAt(parent, TP_FONT_SMALL, r, tpMsgHintText(i), 1, 1, white);
        if (!first)
            first = l;
    }
    return first;
}

// ---------------------------------------------------------------- shaded boxes, lines, markers

UiQuad *tpDrawShadedBox(UiWidget *panel, const float *pos, const float rect[4], int32_t flags, float cornerW,
                        float cornerH, const uint8_t *colours)
{
    if (!panel || !rect || !colours)
        return nullptr;
    // Factors / 128 of each border's vertices 0-3, and which corner colour
    // each vertex takes with four colours.
    static const int32_t kFactor[4][4] = {
        {236, 208, 188, 160}, {104, 80, 80, 48}, {196, 144, 160, 136}, {112, 80, 80, 48}};
    static const int32_t kCorner[5][4] = {{0, 1, 0, 1}, {2, 3, 2, 3}, {0, 0, 2, 2}, {1, 1, 3, 3}, {0, 1, 2, 3}};
    const float x = rect[0], y = rect[1], w = rect[2], h = rect[3];
    // Limiting the corners to half the box keeps the inner lines from crossing: with w 20 and
    // cornerW 15, cw becomes 10 and the centre shrinks to zero width instead of turning inside
    // out.
    const float cw = cornerW > w / 2 ? w / 2 : cornerW, ch = cornerH > h / 2 ? h / 2 : cornerH;
    const float X0 = x, X1 = x + cw, X2 = x + w - cw, X3 = x + w, Y0 = y, Y1 = y + ch, Y2 = y + h - ch, Y3 = y + h;
    // TL, TR, BL, BR of top, bottom, left, right and centre.
    const float verts[5][4][2] = {
        {{X0, Y0}, {X3, Y0}, {X1, Y1}, {X2, Y1}},
        {{X1, Y2}, {X2, Y2}, {X0, Y3}, {X3, Y3}},
        {{X0, Y0}, {X1, Y1}, {X0, Y3}, {X1, Y2}},
        {{X2, Y1}, {X3, Y0}, {X2, Y2}, {X3, Y3}},
        {{X1, Y1}, {X2, Y1}, {X1, Y2}, {X2, Y2}},
    };
    // Flag bit 0 makes colours hold four RGBA values, 16 bytes in the order top left, top right,
    // bottom left, bottom right; without it only 4 bytes are read. Bit 1 leaves out the centre and
    // draws just the borders.
    const bool four = flags & 1;
    const int32_t quads = (flags & 2) ? 4 : 5;
    UiQuad *first = nullptr;
    for (int32_t k = 0; k < quads; k++) {
        UiQuad *q = uiPanelAddQuad(panel);
        // Running out of quads ends the drawing early, and the borders already added stay in the
        // panel.
        if (!q)
            return first;
        if (!first)
            first = q;
        float v[16] = {};
        for (int32_t j = 0; j < 4; j++) {
            v[4 * j] = verts[k][j][0];
            v[4 * j + 1] = verts[k][j][1];
            // For the left border, k 2, the corners are 0, 0, 2, 2: its upper vertices read bytes
            // 0 to 3 and its lower ones bytes 8 to 11.
            const uint8_t *c = colours + (four ? 4 * kCorner[k][j] : 0);
            uint8_t out[4];
            // Only the four borders have factors. Those above 128 brighten the top and left, those
            // below darken the bottom and right, which makes the box look raised; the centre keeps
            // the plain colour.
            if (k < 4)
                tpColorScale(c, out, kFactor[k][j]);
            else
                std::memcpy(out, c, 4);
            uiQuadSetVertexColor(q, j, out);
        }
        uiQuadSetVertices(q, v);
        // The offset goes into the quad's position, not its vertices, so the same shape can be
        // shifted later.
        if (pos) {
            const float origin[4] = {pos[0], pos[1], 0.0f, 0.0f};
            uiQuadSetPos(q, origin);
        }
    }
    return first;
}

void tpDrawLine(UiQuad *quad, const float a[2], const float b[2], float width)
{
    if (!quad || !a || !b)
        return;
    float dx = b[0] - a[0], dy = b[1] - a[1];
    float len = std::sqrt(dx * dx + dy * dy);
    // The normal is half the width long. From (0, 0) to (10, 0) with width 2 it is (0, 1), so the
    // quad spans y -1 to 1. Equal end points keep a zero normal, which avoids a division by zero
    // and collapses the quad to a point.
    float nx = 0.0f, ny = 0.0f;
    if (len > 0.0f) {
        nx = -dy / len * (width / 2);
        ny = dx / len * (width / 2);
    }
    const float v[16] = {a[0] + nx, a[1] + ny, 0, 0, b[0] + nx, b[1] + ny, 0, 0,
                         a[0] - nx, a[1] - ny, 0, 0, b[0] - nx, b[1] - ny, 0, 0};
    uiQuadSetVertices(quad, v);
}

UiQuad *tpDrawLineQuad(UiWidget *panel, const float a[2], const float b[2], float width)
{
    if (!panel)
        return nullptr;
    UiQuad *q = uiPanelAddQuad(panel);
    // A failed add needs no test here, as tpDrawLine ignores a null quad.
    tpDrawLine(q, a, b, width);
    return q;
}

UiQuad *tpDrawMarker(UiWidget *panel, const float pos[2], int32_t size)
{
    UiTexRef *tex = uiTexFind(TP_TEX_SHEET);
    if (!panel || !pos || !tex)
        return nullptr;
    static const float kSizes[3] = {7, 9, 11};
    float s = kSizes[size < 0 ? 0 : size > 2 ? 2 : size];
    // The rectangle is centred on the quad's own origin and the position moves that origin, so pos
    // is the marker's middle. Sizes are clamped: 5 counts as 2 and gives an 11-wide marker from
    // -5.5 to 5.5.
    UiQuad *q = sheetQuad(panel, tex, -s / 2, -s / 2, s, s, 503, 240, 7, 7);
    const float origin[4] = {pos[0], pos[1], 0.0f, 0.0f};
    uiQuadSetPos(q, origin);
    return q;
}

UiQuad *tpDrawTeamEmblem(UiWidget *panel, const float pos[2], UiEmblemSet *set, int32_t team)
{
    if (!panel || !pos || !set || team == TP_NEUTRAL_TEAM || team < 0)
        return nullptr;
    // The tag, the load and the texture request all use 1 and must name the same entry. The load
    // comes first, and the request then fills in the emblem's size and texture coordinates.
    uiEmblemSetSetTag(set, 1);
    uiEmblemLoadTeam(set, 1, team);
    const float *uv = nullptr;
    float size[2] = {0, 0};
    UiTexRef *tex = uiEmblemGetTeamTexture(set, 1, team, &uv, size);
    if (!tex)
        return nullptr;
    UiQuad *q = uiPanelAddQuad(panel);
    if (!q)
        return nullptr;
    uiQuadSetRect(q, pos[0], pos[1], size[0], size[1]);
    uiQuadSetTexture(q, tex);
    if (uv)
        uiQuadSetUvNormalized(q, uv);
    return q;
}

UiQuad *tpDrawBakedText(UiWidget *panel, const UiBakedText *text, const float *rect, int32_t alignH, int32_t alignV,
                        const float *scale)
{
    if (!panel || !text || !uiBakedTextGetTexture(text))
        return nullptr;
    float w = float(text->pixelWidth) * (scale ? scale[0] : 1.0f);
    float h = float(text->pixelHeight) * (scale ? scale[1] : 1.0f);
    float x = 0, y = 0;
    if (rect) {
        // Text that is too wide or too high is squeezed, not cut, because the full texture range
        // is still used: 150 units in a 125-wide rectangle are drawn 125 wide. A zero width or
        // height means no limit.
        if (rect[2] != 0 && w > rect[2])
            w = rect[2];
        if (rect[3] != 0 && h > rect[3])
            h = rect[3];
        // With a zero-width rectangle the alignment works around the point rect[0]: a 60-wide text
        // starts 30 before it when centred and ends on it when right-aligned.
        x = rect[0] + (alignH == 1 ? (rect[2] - w) / 2 : alignH == 2 ? rect[2] - w : 0);
        y = rect[1] + (alignV == 1 ? (rect[3] - h) / 2 : 0);
    }
    UiQuad *q = uiPanelAddQuad(panel);
    if (!q)
        return nullptr;
    uiQuadSetRect(q, x, y, w, h);
    // The quad uses the baked text's own texture, so the text must not be freed while the quad is
    // still in use.
    uiQuadSetTexture(q, uiBakedTextGetTexture(text));
    uiQuadSetUvNormalized(q, &text->uv[0][0]);
    return q;
}

void tpCursorPulse(UiQuad *quad)
{
    // This sets the alpha for the moment of the call only; a moving pulse needs a call every
    // frame.
    const uint8_t c[4] = {128, 128, 128, uint8_t(tpPulse(255, 128, 3))};
    uiQuadSetColor(quad, c);
}

UiWidget *tpBoxAt(UiWidget *parent, float x, float y, float w, float h, float depth)
{
    UiWidget *b = uiBoxCreate(parent);
    const float r[4] = {x, y, w, h};
    uiWidgetSetRect(b, r, nullptr);
    uiWidgetSetDepth(b, depth);
    uiWidgetSetVisible(b, 1);
    return b;
}

UiWidget *tpPanelIn(UiWidget *parent, int32_t kind, float depth)
{
    // The group kind has to suit the quads added later: coloured shapes use 2, and panels with
    // tinted pictures or text use 3.
    UiWidget *p = uiPanelCreate(parent);
    uiPanelSetGroupKind(p, kind);
    uiWidgetSetDepth(p, depth);
    uiWidgetSetVisible(p, 1);
    return p;
}

UiQuad *tpQuad(UiWidget *panel, float x, float y, float w, float h, const uint8_t rgba[4])
{
    UiQuad *q = uiPanelAddQuad(panel);
    if (q) {
        uiQuadSetRect(q, x, y, w, h);
        uiQuadSetColor(q, rgba);
    }
    return q;
}
