// Update and draw callbacks of the widget types: root, box, frame, window,
// scroll bar, quad panel and clip.  Frames, windows and scroll bars are
// drawn in pieces from the shared frame texture: each piece is a quad whose
// corners come from a grid of transformed vertices and whose texture
// coordinates come from the atlas cells of ui_atlas_cells.h.
#include <cfloat>
#include <cmath>
#include <cstring>

#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/core/rs_state.h"
#include "prg/ui/widget/ui_atlas_cells.h"
#include "prg/ui/core/ui_system.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/sprite/uitex_gfx.h"
#include "prg/ui/widget/wgt_widget.h"
#include "gfx/gfx.h"
#include "gfx/tex.h"

// Piece tables: grid indices in strip order TL, TR, BL, BR.
static const uint8_t kFramePieces[9][4] = {
    {0, 1, 4, 5},   {2, 3, 6, 7},     {8, 9, 12, 13}, {10, 11, 14, 15},   // corners
    {1, 2, 5, 6},   {9, 10, 13, 14},                                     // top, bottom
    {4, 5, 8, 9},   {6, 7, 10, 11},                                      // left, right
    {5, 6, 9, 10},                                                       // centre
};
// Indices into both kFramePieces and the frame's pieces flags. Entries 0-3, the corners, need no
// names because uiFrameBuild never switches them off.
enum { FRAME_TOP = 4, FRAME_BOTTOM = 5, FRAME_LEFT = 6, FRAME_RIGHT = 7, FRAME_CENTRE = 8 };

// Grid points are numbered row * 5 + column. The order of the pieces carries meaning: bit 0 of a
// piece's index is set right of the vertical split line and bit 1 below the horizontal one.
// uiWindowPieceColour and kWindowOff depend on this, so a reordering has to change all three
// tables and that function together.
static const uint8_t kWindowPieces[16][4] = {
    {0, 1, 5, 6},     {3, 4, 8, 9},     {15, 16, 20, 21}, {18, 19, 23, 24},
    {1, 2, 6, 7},     {2, 3, 7, 8},     {16, 17, 21, 22}, {17, 18, 22, 23},
    {5, 6, 10, 11},   {8, 9, 13, 14},   {10, 11, 15, 16}, {13, 14, 18, 19},
    {6, 7, 11, 12},   {7, 8, 12, 13},   {11, 12, 16, 17}, {12, 13, 17, 18},
};
// Each window piece's corners in the style's 4 x 4 texture grid.
static const uint8_t kWindowPieceUv[16][4] = {
    {0, 1, 4, 5},   {2, 3, 6, 7},   {8, 9, 12, 13}, {10, 11, 14, 15},
    {1, 2, 5, 6},   {1, 2, 5, 6},   {9, 10, 13, 14}, {9, 10, 13, 14},
    {4, 5, 8, 9},   {6, 7, 10, 11}, {4, 5, 8, 9},   {6, 7, 10, 11},
    {5, 6, 9, 10},  {5, 6, 9, 10},  {5, 6, 9, 10},  {5, 6, 9, 10},
};
// Pieces of zero size by fill mode.
static const uint8_t kWindowOff[3][7] = {
    {5, 7, 10, 11, 13, 14, 15},
    {10, 11, 14, 15, 255, 255, 255},
    {5, 7, 13, 15, 255, 255, 255},
};

// Vertical bars number their vertices in pairs across the bar, horizontal ones along one long edge
// and then the other. uiScrollPartBuild and the uiAtlasScrollU/V helpers use the same numbering,
// so one index serves both position and texture.
static const uint8_t kScrollPiecesV[3][4] = {{0, 1, 2, 3}, {2, 3, 4, 5}, {4, 5, 6, 7}};
static const uint8_t kScrollPiecesH[3][4] = {{0, 1, 4, 5}, {1, 2, 5, 6}, {2, 3, 6, 7}};

// Memory layout of GD_FVF_XYZRHW | GD_FVF_TEX1: four position floats, then one texture coordinate
// pair. Field order and vertex format must change together.
struct UiPieceVertex {
    float x, y, z, rhw;
    float u, v;
};
// The size is also the stride given to drawPrimitiveUP, so padding would shift the vertices after
// the first.
static_assert(sizeof(UiPieceVertex) == 24);

// Turns a texel position, given in sixteenths, into a texture coordinate rounded to five decimals
// before the final division by 16. Texel 20 of 256 comes in as 320: 320 * 100000 / 256 = 125000,
// then 1.25 / 16 = 0.078125.
float uiAtlasNormalise(int32_t sixteenths, int32_t size)
{
    if (size <= 0)
        return 0.0f;
    return (float)std::lround((double)sixteenths * 100000.0 / size) / 100000.0f / 16.0f;
}

// Reorders RGBA bytes into the device's ARGB word: {255, 128, 0, 64} becomes 0x40FF8000.
static uint32_t uiFactor(const uint8_t c[4])
{
    return (uint32_t)c[3] << 24 | (uint32_t)c[0] << 16 | (uint32_t)c[1] << 8 | c[2];
}

static float uiNonNegative(float v)
{
    // Written as a negated comparison so that NaN, which fails every ordered comparison, also
    // gives 0.
    if (!(v >= 0.0f))
        return 0.0f;
    return v > FLT_MAX ? FLT_MAX : v;
}

// The frame texture bound for piece drawing; its size in texels (1 x 1
// when there is none, so coordinates stay finite).
static void uiPiecesBegin(int32_t *texW, int32_t *texH, bool presetZero)
{
    // The device is used unchecked here; the draw callbacks test gfxGetDevice before they call.
    GdDevice *dev = gfxGetDevice();
    uiFrameTexRefresh();
    dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_TEX1);
    // Frames and windows ask for preset 0 first, scroll bars do not; preset 4 follows in both
    // cases.
    if (presetZero)
        gfxRenderPreset(0);
    gfxRenderPreset(4);
    uint64_t number = uiFrameTexGet();
    *texW = *texH = 1;
    if (number) {
        uiGfxTexBind((uint32_t)number);
        UiTexRef *tex = uiTexFind((uint32_t)number);
        // A bound number with no texture record keeps the 1 x 1 size, so later divisions still
        // have a valid divisor.
        if (tex) {
            *texW = uiTexGetWidth(tex);
            *texH = uiTexGetHeight(tex);
        }
    } else {
        // Unbinds stage 0, so that a texture left from earlier drawing does not show in the
        // pieces.
        dev->setTexture(0, nullptr);
    }
}

// Draws one quad as a two-triangle strip. Corners and uv run in parallel in the order TL, TR, BL,
// BR; another order would fold the strip over itself.
static void uiDrawPiece(const UiScreenVertex *const corners[4], const float (*uv)[2])
{
    UiPieceVertex v[4];
    for (int32_t i = 0; i < 4; i++)
        v[i] = {gfxScreenX((float)corners[i]->x), gfxScreenY((float)corners[i]->y),
                gfxScreenDepth((float)corners[i]->depth), 1.0f, uv[i][0], uv[i][1]};
    GdDevice *dev = gfxGetDevice();
    dev->setRenderState(GD_RS_ZWRITEENABLE, 1);
    dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, v, sizeof v[0]);
}

// ---------------------------------------------------------------------------
// Root and box

void uiRootUpdate(void *p)
{
    UiWidget *root = static_cast<UiWidget *>(p);
    // A hidden root returns with its dirty flags intact, so pending changes are still marked when
    // it is shown again.
    if (!root || !root->visible)
        return;
    const float origin[4] = {root->x, root->y, 0.0f, 0.0f};
    uiWidgetUpdateChildren(root, origin);
    root->dirty = 0;
}

// Stores the child origin in the box itself, because uiBoxUpdate passes on the stored copy when
// the geometry flag is clear. With the box at (10, 5) under origin (100, 50), children start from
// (110, 55).
void uiBoxPlace(UiWidget *w, const float origin[4])
{
    UiBox *b = reinterpret_cast<UiBox *>(w);
    b->origin[0] = w->x + origin[0];
    b->origin[1] = w->y + origin[1];
    // The box's own depth replaces the parent's instead of being added to it. Frames and windows
    // do the same, while scroll bars, panels and clips take origin[2].
    b->origin[2] = w->depth;
    b->origin[3] = 0.0f;
}

void uiBoxUpdate(UiWidget *w, const float origin[4])
{
    if (!w || !w->visible)
        return;
    // A changed parent origin reaches the children only if the box also carries the geometry flag.
    if (w->dirty & UI_WIDGET_DIRTY_GEOMETRY)
        uiBoxPlace(w, origin);
    uiWidgetUpdateChildren(w, reinterpret_cast<UiBox *>(w)->origin);
    w->dirty = 0;
    uiWidgetQueue(w);
}

void uiBoxDraw(UiWidget *w)
{
    if (w && w->visible)
        uiWidgetDrawChildren(w);
}

// The origin a frame or window hands its children.
static void uiOwnOrigin(const UiWidget *w, const float origin[4], float out[4])
{
    // Computed afresh on each visible update, unlike the stored origin of a box, so children
    // follow the parent even when the widget's own grid is not rebuilt.
    out[0] = w->x + origin[0];
    out[1] = w->y + origin[1];
    out[2] = w->depth;
    out[3] = 0.0f;
}

// ---------------------------------------------------------------------------
// Frame

void uiFrameBuild(UiWidget *w, const float origin[4])
{
    UiFrame *f = reinterpret_cast<UiFrame *>(w);
    // The mask keeps the index within the eight frame regions; uiFrameDraw masks the same way, so
    // geometry and texture use the same border.
    const UiAtlasRegion &r = kUiFrameRegions[f->style & 7];
    float bw = (float)r.border, bh = (float)r.border;
    // Decides which stretched pieces exist. A frame 30 wide with border 20 leaves 30 - 40 = -10,
    // taken as 0, so top, bottom and centre are dropped while the corners stay.
    float innerW = uiNonNegative(w->w - 2 * bw), innerH = uiNonNegative(w->h - 2 * bh);
    memset(f->pieces, 1, sizeof f->pieces);
    if (innerW == 0.0f)
        f->pieces[FRAME_TOP] = f->pieces[FRAME_BOTTOM] = f->pieces[FRAME_CENTRE] = 0;
    if (innerH == 0.0f)
        f->pieces[FRAME_LEFT] = f->pieces[FRAME_RIGHT] = f->pieces[FRAME_CENTRE] = 0;
    // Four points on the diagonal are enough for the 16 grid points: each grid point takes x from
    // its column's point and y from its row's. Grid point 6, row 1 and column 2, combines the x of
    // pts[2] with the y of pts[1]. This relies on the transform treating x and y independently.
    const float pts[4][4] = {{0, 0, 0, 0}, {bw, bh, 0, 0}, {w->w - bw, w->h - bh, 0, 0}, {w->w, w->h, 0, 0}};
    const float offset[4] = {w->x + origin[0], w->y + origin[1], w->depth, 0.0f};
    UiScreenVertex t[4];
    uiTransformVerts(t, pts, offset, 4);
    for (int32_t row = 0; row < 4; row++)
        for (int32_t col = 0; col < 4; col++) {
            UiScreenVertex &g = f->grid[row * 4 + col];
            g = t[col];
            g.y = t[row].y;
        }
}

void uiFrameUpdate(UiWidget *w, const float origin[4])
{
    if (!w || !w->visible)
        return;
    // The grid is kept in the widget between updates, so a change of position, size, depth or
    // style shows only once this flag is set.
    if (w->dirty & UI_WIDGET_DIRTY_GEOMETRY)
        uiFrameBuild(w, origin);
    float own[4];
    uiOwnOrigin(w, origin, own);
    uiWidgetUpdateChildren(w, own);
    w->dirty = 0;
    uiWidgetQueue(w);
}

void uiFrameDraw(UiWidget *w)
{
    if (!w || !w->visible || !gfxGetDevice())
        return;
    UiFrame *f = reinterpret_cast<UiFrame *>(w);
    int32_t texW, texH;
    uiPiecesBegin(&texW, &texH, true);
    gfxGetDevice()->setRenderState(GD_RS_TEXTUREFACTOR, uiFactor(f->colour));
    const UiAtlasRegion &r = kUiFrameRegions[f->style & 7];
    for (int32_t p = 0; p < 9; p++) {
        if (!f->pieces[p])
            continue;
        const UiScreenVertex *corners[4];
        float uv[4][2];
        for (int32_t i = 0; i < 4; i++) {
            int32_t k = kFramePieces[p][i];
            corners[i] = &f->grid[k];
            // The factor 16 supplies the sixteenths uiAtlasNormalise expects. For style 1, grid
            // point 6 is texel (60 + 2 * 20, 20) = (100, 20), which gives (0.390625, 0.078125) in
            // a 256 texture.
            uv[i][0] = uiAtlasNormalise(uiAtlasGridU(r, k) * 16, texW);
            uv[i][1] = uiAtlasNormalise(uiAtlasGridV(r, k) * 16, texH);
        }
        uiDrawPiece(corners, uv);
    }
    uiWidgetDrawChildren(w);
}

// ---------------------------------------------------------------------------
// Window

void uiWindowBuild(UiWidget *w, const float origin[4])
{
    UiWindow *win = reinterpret_cast<UiWindow *>(w);
    const float b = (float)UI_WINDOW_BORDER;
    // Without a fill the split lines lie on the far inner edges, so the pieces beyond them have no
    // size; kWindowOff lists these.
    float fx = w->w - b, fy = w->h - b;
    // The ratio divides the inside between the borders, not the full size. A width of 116 at ratio
    // 0.25 puts the split at (116 - 16) * 0.25 + 8 = 33. The ratio is not clamped here, so it must
    // lie in 0 to 1 to stay between the borders.
    if (win->fillMode == 1)
        fx = (w->w - 2 * b) * win->fillRatio + b;
    else if (win->fillMode == 2)
        fy = (w->h - 2 * b) * win->fillRatio + b;
    const float pts[5][4] = {
        {0, 0, 0, 0}, {b, b, 0, 0}, {fx, fy, 0, 0}, {w->w - b, w->h - b, 0, 0}, {w->w, w->h, 0, 0}};
    const float offset[4] = {w->x + origin[0], w->y + origin[1], w->depth, 0.0f};
    UiScreenVertex t[5];
    uiTransformVerts(t, pts, offset, 5);
    for (int32_t row = 0; row < 5; row++)
        for (int32_t col = 0; col < 5; col++) {
            UiScreenVertex &g = win->grid[row * 5 + col];
            g = t[col];
            g.y = t[row].y;
        }
    memset(win->pieces, 1, sizeof win->pieces);
    // An unknown fill mode falls back to row 0, matching the unsplit lines above. The entries of
    // 255 are padding, which the test below skips.
    for (uint8_t off : kWindowOff[win->fillMode <= 2 ? win->fillMode : 0])
        if (off < 16)
            win->pieces[off] = 0;
}

void uiWindowUpdate(UiWidget *w, const float origin[4])
{
    if (!w || !w->visible)
        return;
    if (w->dirty & UI_WIDGET_DIRTY_GEOMETRY)
        uiWindowBuild(w, origin);
    float own[4];
    uiOwnOrigin(w, origin, own);
    uiWidgetUpdateChildren(w, own);
    w->dirty = 0;
    uiWidgetQueue(w);
}

// Colour index of window piece p under a fill mode.
static int32_t uiWindowPieceColour(int32_t mode, int32_t p)
{
    // Left pieces have even indices and take colour 0, right ones take colour 1. Mode 2 reads bit
    // 1 instead, for above and below the split.
    if (mode == 1)
        return p & 1;
    if (mode == 2)
        return (p >> 1) & 1;
    return 0;
}

void uiWindowDraw(UiWidget *w)
{
    if (!w || !w->visible || !gfxGetDevice())
        return;
    UiWindow *win = reinterpret_cast<UiWindow *>(w);
    // Style 7 and anything higher draws no pieces, but the children are still drawn.
    if (win->style < UI_WINDOW_STYLES - 1) {
        int32_t texW, texH;
        uiPiecesBegin(&texW, &texH, true);
        const UiAtlasRegion &r = kUiWindowRegions[win->style];
        // No colour index is -1, so the first visible piece sets the factor. After that it is set
        // only on a change: once in the unsplit mode, at almost every piece in mode 1.
        int32_t current = -1;
        for (int32_t p = 0; p < 16; p++) {
            if (!win->pieces[p])
                continue;
            int32_t colour = uiWindowPieceColour(win->fillMode, p);
            if (colour != current) {
                gfxGetDevice()->setRenderState(GD_RS_TEXTUREFACTOR, uiFactor(win->colours[colour]));
                current = colour;
            }
            const UiScreenVertex *corners[4];
            float uv[4][2];
            for (int32_t i = 0; i < 4; i++) {
                corners[i] = &win->grid[kWindowPieces[p][i]];
                int32_t k = kWindowPieceUv[p][i];
                // Divides by the fixed atlas size, not the bound texture's. Style 1, grid point 5
                // gives (152 / 256, 200 / 256) = (0.59375, 0.78125).
                uv[i][0] = (float)uiAtlasGridU(r, k) / (float)UI_ATLAS_WIND_SIZE;
                uv[i][1] = (float)uiAtlasGridV(r, k) / (float)UI_ATLAS_WIND_SIZE;
            }
            uiDrawPiece(corners, uv);
        }
    }
    uiWidgetDrawChildren(w);
}

// ---------------------------------------------------------------------------
// Scroll bar

// The 8 vertices of a part along the bar: pairs across it at the stops
// 0, cap, length - cap, length (vertical order), starting at `start`.
static void uiScrollPartBuild(UiScrollPart &part, int32_t orientation, float thickness, float length, float start,
                              const float offset[4])
{
    // A part 50 long has its stops at 0, 2, 48 and 50. The caps keep their two units and the
    // middle takes up the rest.
    const float cap = (float)UI_SCROLL_CAP;
    const float stops[4] = {0.0f, cap, length - cap, length};
    float pts[8][4];
    for (int32_t k = 0; k < 8; k++) {
        float along, across;
        if (orientation == 0) {
            along = stops[k >> 1];
            across = (float)(k & 1) * thickness;
        } else {
            along = stops[k & 3];
            across = (float)(k >> 2) * thickness;
        }
        pts[k][0] = orientation == 0 ? across : start + along;
        pts[k][1] = orientation == 0 ? start + along : across;
        pts[k][2] = pts[k][3] = 0.0f;
    }
    uiTransformVerts(part.verts, pts, offset, 8);
    part.pieces[0] = part.pieces[2] = 1;
    // A part of 4 units or less has no room between its caps, so the middle is left out.
    part.pieces[1] = length - 2.0f * cap > 0.0f ? 1 : 0;
}

static void uiScrollBarBuild(UiWidget *w, const float origin[4], int32_t orientation)
{
    UiScrollBar *b = reinterpret_cast<UiScrollBar *>(w);
    const float offset[4] = {w->x + origin[0], w->y + origin[1], origin[2], 0.0f};
    UiScrollPart &track = b->parts[0], &thumb = b->parts[1];
    float trackLen = orientation == 0 ? track.h : track.w;
    float thumbLen = orientation == 0 ? thumb.h : thumb.w;
    const float cap = (float)UI_SCROLL_CAP;
    // The thumb travels between the track's end caps, so its length is limited to that space. The
    // limited value goes into thumbLength, and the part's own size is left as set.
    float room = uiNonNegative(trackLen - 2.0f * cap);
    if (thumbLen > room)
        thumbLen = room;
    b->trackLength = trackLen;
    b->thumbLength = thumbLen;
    // The bar is drawn UI_SCROLL_THICKNESS thick; a part's own width or
    // height across the bar only counts for the widget's size.
    const float thick = (float)UI_SCROLL_THICKNESS;
    uiScrollPartBuild(track, orientation, thick, trackLen, 0.0f, offset);
    // For a track of 104 and a thumb of 40, room is 100. Position 0 starts at 2, 0.5 at 60 * 0.5 +
    // 2 = 32, and 1 at 62, where the thumb ends at 102, just before the end cap.
    float start = (room - thumbLen) * b->pos + cap;
    uiScrollPartBuild(thumb, orientation, thick, thumbLen, start, offset);
}

void uiScrollBarBuildV(UiWidget *w, const float origin[4]) { uiScrollBarBuild(w, origin, 0); }
void uiScrollBarBuildH(UiWidget *w, const float origin[4]) { uiScrollBarBuild(w, origin, 1); }

void uiScrollBarUpdate(UiWidget *w, const float origin[4])
{
    // Visibility is not tested, so a hidden bar still rebuilds, updates its children and clears
    // its flags.
    if (!w)
        return;
    UiScrollBar *b = reinterpret_cast<UiScrollBar *>(w);
    if (w->dirty & UI_WIDGET_DIRTY_GEOMETRY) {
        if (b->orientation == 0)
            uiScrollBarBuildV(w, origin);
        else
            uiScrollBarBuildH(w, origin);
    }
    float own[4] = {w->x + origin[0], w->y + origin[1], origin[2], 0.0f};
    uiWidgetUpdateChildren(w, own);
    w->dirty = 0;
}

void uiScrollBarDrawParts(UiWidget *w)
{
    // Binds no texture and sets no preset; the caller must have run uiPiecesBegin, as
    // uiScrollBarDraw does. The texture size is looked up again here, with 1 x 1 as the fallback.
    UiScrollBar *b = reinterpret_cast<UiScrollBar *>(w);
    int32_t texW = 1, texH = 1;
    if (UiTexRef *tex = uiTexFind((uint32_t)uiFrameTexGet())) {
        texW = uiTexGetWidth(tex);
        texH = uiTexGetHeight(tex);
    }
    int32_t o = b->orientation & 1;
    const uint8_t (*pieces)[4] = o == 0 ? kScrollPiecesV : kScrollPiecesH;
    // Track first, then thumb, each with its own colour.
    for (int32_t part = 0; part < 2; part++) {
        const UiScrollPart &sp = b->parts[part];
        const UiAtlasRect &cell = kUiScrollCells[o][part];
        gfxGetDevice()->setRenderState(GD_RS_TEXTUREFACTOR, uiFactor(sp.colour));
        for (int32_t p = 0; p < 3; p++) {
            if (!sp.pieces[p])
                continue;
            const UiScreenVertex *corners[4];
            float uv[4][2];
            for (int32_t i = 0; i < 4; i++) {
                int32_t k = pieces[p][i];
                corners[i] = &sp.verts[k];
                // Vertical thumb, vertex 5: right side and third stop, so texel (58 + 10, 144 + 12
                // - 2) = (68, 154).
                uv[i][0] = uiAtlasNormalise(uiAtlasScrollU(o, cell, k) * 16, texW);
                uv[i][1] = uiAtlasNormalise(uiAtlasScrollV(o, cell, k) * 16, texH);
            }
            uiDrawPiece(corners, uv);
        }
    }
}

void uiScrollBarDraw(UiWidget *w)
{
    if (!w || !w->visible || !gfxGetDevice())
        return;
    int32_t texW, texH;
    uiPiecesBegin(&texW, &texH, false);
    uiScrollBarDrawParts(w);
    uiWidgetDrawChildren(w);
}

// ---------------------------------------------------------------------------
// Quad panel

void uiPanelUpdate(UiWidget *w, const float origin[4])
{
    if (!w)
        return;
    UiPanel *p = reinterpret_cast<UiPanel *>(w);
    // Visibility is handed to the group instead of ending the update, so the group also learns
    // that the panel was hidden.
    uiGroupSetVisible(p->group, w->visible);
    p->group->kind = p->groupKind;
    // Depth is passed on at each update, but the offset below only with the geometry flag.
    uiGroupSetDepth(p->group, origin[2]);
    if (w->dirty & UI_WIDGET_DIRTY_GEOMETRY) {
        const float offset[4] = {w->x + origin[0], w->y + origin[1], origin[2], 0.0f};
        uiGroupSetOffset(p->group, offset);
    }
    uiGroupUpdateManual(p->group);
    w->dirty = 0;
}

void uiPanelDraw(UiWidget *w)
{
    if (w && w->visible)
        uiGroupDraw(reinterpret_cast<UiPanel *>(w)->group);
}

// ---------------------------------------------------------------------------
// Clip

void uiClipApplyRect(UiWidget *w, const float origin[4])
{
    UiClipWidget *c = reinterpret_cast<UiClipWidget *>(w);
    // Full screen takes precedence: the clip values and the origin are then ignored.
    if (c->fullScreen) {
        uiRenderStateFullScissor(c->renderState);
        return;
    }
    // The clip holds two corners relative to the origin, not a position and a size. Origin (100,
    // 50) with {-20, -10, 20, 10} gives {80, 40, 120, 60}. Fractions are cut towards zero, and the
    // results must fit 16 bits.
    const int16_t r[4] = {(int16_t)(int32_t)(origin[0] + c->clip[0]), (int16_t)(int32_t)(origin[1] + c->clip[1]),
                          (int16_t)(int32_t)(origin[0] + c->clip[2]), (int16_t)(int32_t)(origin[1] + c->clip[3])};
    uiRenderStateSetScissorI(c->renderState, r);
}

void uiClipUpdate(UiWidget *w, const float origin[4])
{
    if (!w)
        return;
    UiClipWidget *c = reinterpret_cast<UiClipWidget *>(w);
    // Without UI_CLIP_RECT the scissor in the render state is left untouched, though the dirty
    // flags are still cleared.
    if ((c->clipFlags & UI_CLIP_RECT) && (w->dirty & UI_WIDGET_DIRTY_GEOMETRY))
        uiClipApplyRect(w, origin);
    w->dirty = 0;
    w->depth = origin[2];
}

void uiClipDraw(UiWidget *w)
{
    // Applies the state whether or not the widget is visible, and draws nothing itself.
    if (w)
        uiRenderStateApply(reinterpret_cast<UiClipWidget *>(w)->renderState);
}
