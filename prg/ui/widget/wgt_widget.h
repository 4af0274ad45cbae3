// Widgets: a retained tree of rectangles per screen.  A root, and under it
// boxes (containers that offset their children), frames and windows
// (borders drawn in pieces from the shared frame texture), quad panels (a
// manual quad group), scroll bars, clips (a render-state change inside the
// tree), grids and their cells, and labels (a text filling the parent's
// rectangle minus margins).
//
// Positions are relative to the parent.  Each update pass the root walks
// its tree, handing every child its parent's origin and dirty bits; a
// top-level widget (a direct child of a root) queues itself and draws its
// subtree in child order, so within a subtree the order of creation decides
// what is drawn over what.  Widgets are created invisible and destroyed with
// their subtree.  Null widgets are ignored everywhere.  Main thread only.
#pragma once

#include <cstdint>

#include "prg/ui/core/ui_xform.h"

struct UiDrawEntry;
struct UiUpdateHook;
struct UiGroup;
struct UiQuad;
struct UiRenderState;
struct UiTexRef;
struct UiText;
struct UiWidget;

enum : uint8_t {
    UI_WIDGET_ROOT = 0,
    UI_WIDGET_BOX = 1,
    UI_WIDGET_FRAME = 2,
    UI_WIDGET_WINDOW = 3,
    UI_WIDGET_GRID = 4,
    UI_WIDGET_CELL = 5,
    UI_WIDGET_LABEL = 8,
    UI_WIDGET_PANEL = 9,
    UI_WIDGET_SCROLLBAR = 11,
    UI_WIDGET_CLIP = 13,

    UI_WIDGET_DIRTY_GEOMETRY = 1,
    UI_WIDGET_DIRTY_ALIGN = 2,
    UI_WIDGET_DIRTY_ALL = 255,

    UI_CLIP_RECT = 1,            // clip flags bit 0: rectangle to apply
    UI_CLIP_TEST = 2,            // bit 1: the test word changed
};

// The origin a parent hands its children: x, y, depth, w.
typedef void (*UiWidgetUpdateFn)(UiWidget *w, const float origin[4]);
typedef void (*UiWidgetFn)(UiWidget *w);

struct UiWidget {
    uint8_t type;
    uint8_t dirty;               // bit 0 geometry, bit 1 alignment; 255 at creation
    uint8_t visible;
    uint8_t treeDepth;
    uint8_t layer;
    uint8_t nested;              // drawn by its parent, never queued itself
    float x, y, w, h;
    float depth;
    UiDrawEntry *drawEntry;      // none for a root
    UiWidget *parent, *firstChild, *lastChild, *prevSibling, *nextSibling;
    UiWidgetUpdateFn update;
    UiWidgetFn draw;
    UiWidgetFn destroy;
};

struct UiWidgetRoot {
    UiWidget base;
    UiUpdateHook *hook;
};

struct UiBox {
    UiWidget base;
    float origin[4];             // what the box hands its children
};

struct UiFrame {
    UiWidget base;
    uint8_t style;
    uint8_t colour[4];
    uint8_t pieces[9];
    UiScreenVertex grid[16];
};

struct UiWindow {
    UiWidget base;
    uint8_t style;               // 0-7; 7 draws nothing
    uint8_t fillMode;            // 0 none, 1 horizontal, 2 vertical
    float fillRatio;             // 0-1
    uint8_t colours[2][4];
    uint8_t pieces[16];
    UiScreenVertex grid[25];
};

struct UiGridCell {
    UiWidget base;
    UiGridCell *nextCell;        // next cell of the same row
    UiGridCell *nextRow;         // on a row's first cell: the next row's first cell
    UiWidget *content;
};

struct UiPanel {
    UiWidget base;
    UiGroup *group;
    int32_t groupKind;
};

struct UiScrollPart {
    float w, h;
    uint8_t colour[4];
    uint8_t pieces[3];
    UiScreenVertex verts[8];
};

struct UiScrollBar {
    UiWidget base;
    uint8_t orientation;         // 0 vertical, 1 horizontal
    float pos;                   // 0-1
    float trackLength, thumbLength;
    UiScrollPart parts[2];       // 0 track, 1 thumb
};

struct UiClipWidget {
    UiWidget base;
    UiRenderState *renderState;
    int16_t clip[4];             // x0, y0, x1, y1 relative to the parent origin
    uint8_t fullScreen;
    uint8_t clipFlags;
};

struct UiLabel {
    UiWidget base;
    int32_t alignH, alignV;
    uint8_t colour[4];
    uint8_t spare;
    UiText *text;
};

// --- tree ------------------------------------------------------------------------
UiWidget *uiWidgetNewNode(uint8_t type, uint32_t size);
UiWidget *uiWidgetCreate(UiWidget *parent, uint8_t type, uint32_t size);
void uiWidgetAddChild(UiWidget *parent, UiWidget *child);
void uiWidgetUnlink(UiWidget *w);
void uiWidgetFree(UiWidget *w);
int32_t uiWidgetDestroyChildren(UiWidget *w);
int32_t uiWidgetSetRect(UiWidget *w, const float rect[4], const float minimum[2]);
float *uiWidgetGetRect(const UiWidget *w, float out[4]);
int32_t uiWidgetSetVisible(UiWidget *w, uint8_t visible);
void uiWidgetSetDepth(UiWidget *w, float depth);
void uiWidgetSetLayer(UiWidget *w, uint8_t layer);
void uiWidgetSetDrawFn(UiWidget *w, UiWidgetFn draw);
void uiWidgetQueue(UiWidget *w);
void uiWidgetSetSize(UiWidget *w, float width, float height);
// Children's update and draw, as every container runs them.
void uiWidgetUpdateChildren(UiWidget *w, const float origin[4]);
void uiWidgetDrawChildren(UiWidget *w);

// --- types ----------------------------------------------------------------------------
UiWidget *uiWidgetRootCreate();
void uiWidgetRootDestroy(UiWidget *root);
UiWidget *uiBoxCreate(UiWidget *parent);
void uiBoxDestroy(UiWidget *box);
UiWidget *uiFrameCreate(UiWidget *parent);
void uiFrameSetStyle(UiWidget *frame, uint8_t style);
void uiFrameSetColor(UiWidget *frame, const uint8_t rgba[4]);
void uiFrameSetAlpha(UiWidget *frame, uint8_t alpha);
void uiFrameDestroy(UiWidget *frame);
UiWidget *uiWindowCreate(UiWidget *parent);
void uiWindowSetStyle(UiWidget *window, uint8_t style);
void uiWindowSetColor(UiWidget *window, const uint8_t rgba[4]);
void uiWindowDestroy(UiWidget *window);
UiWidget *uiPanelCreate(UiWidget *parent);
void uiPanelSetGroupKind(UiWidget *panel, int32_t kind);
UiQuad *uiPanelAddQuad(UiWidget *panel);
UiQuad *uiPanelRemoveQuad(UiWidget *panel, UiQuad *quad);
void uiPanelDestroy(UiWidget *panel);
UiWidget *uiScrollBarCreate(UiWidget *parent);
void uiScrollBarSetOrientation(UiWidget *bar, uint8_t orientation);
void uiScrollBarSetPos(UiWidget *bar, float pos);
void uiScrollBarSetPartSize(UiWidget *bar, int32_t part, float size[2]);
void uiScrollBarSetPartColor(UiWidget *bar, int32_t part, const uint8_t rgba[4]);
void uiScrollBarSetColors(UiWidget *bar, const uint8_t rgba[4]);
void uiScrollBarDestroy(UiWidget *bar);
UiWidget *uiClipWidgetCreate(UiWidget *parent);
void uiClipWidgetSetRect(UiWidget *clip, const int16_t rect[4]);
void uiClipWidgetSetFull(UiWidget *clip);
void uiClipWidgetSetTest(UiWidget *clip, uint64_t word);
void uiClipWidgetDefaultTest(UiWidget *clip);
void uiClipWidgetDestroy(UiWidget *clip);
int32_t uiWidgetTableFree(UiWidget *grid);
void uiWidgetCellFree(UiWidget *cell);
void uiWidgetCellFreeContent(UiWidget *cell);

// Minimum sizes.
extern const float kUiFrameMinSize[8][2];

// --- the shared frame texture ------------------------------------------------------------
UiTexRef *uiFrameTexSet(uint32_t resourceId);
uint64_t uiFrameTexGet();
void uiFrameTexRefresh();
void uiFrameTexClear();
void uiFrameKitInit();

// --- update and draw callbacks (wgt_draw.cpp) ---------------------------------------------------
void uiRootUpdate(void *root);
void uiBoxUpdate(UiWidget *w, const float origin[4]);
void uiBoxPlace(UiWidget *w, const float origin[4]);
void uiBoxDraw(UiWidget *w);
void uiFrameUpdate(UiWidget *w, const float origin[4]);
void uiFrameBuild(UiWidget *w, const float origin[4]);
void uiFrameDraw(UiWidget *w);
void uiWindowUpdate(UiWidget *w, const float origin[4]);
void uiWindowBuild(UiWidget *w, const float origin[4]);
void uiWindowDraw(UiWidget *w);
void uiScrollBarUpdate(UiWidget *w, const float origin[4]);
void uiScrollBarBuildV(UiWidget *w, const float origin[4]);
void uiScrollBarBuildH(UiWidget *w, const float origin[4]);
void uiScrollBarDraw(UiWidget *w);
void uiScrollBarDrawParts(UiWidget *w);
void uiPanelUpdate(UiWidget *w, const float origin[4]);
void uiPanelDraw(UiWidget *w);
void uiClipUpdate(UiWidget *w, const float origin[4]);
void uiClipApplyRect(UiWidget *w, const float origin[4]);
void uiClipDraw(UiWidget *w);
uint64_t uiTexNumberWide(const UiTexRef *ref);
// Texture coordinate of a texel position in 1/16 texels over a texture side.
float uiAtlasNormalise(int32_t sixteenths, int32_t size);

// --- labels (wgt_label.cpp) ------------------------------------------------------------------------
// margins {x, y}; colours: the outline colours of the text, or null.
UiWidget *uiLabelCreateEx(const float margins[2], UiWidget *parent, int32_t font, const char *s, int32_t outlineStyle,
                          const uint8_t *colours);
UiWidget *uiLabelCreate(UiWidget *parent, int32_t font, const float margins[2], const char *s);
void uiLabelDestroy(UiWidget *label);
void uiLabelSetText(UiWidget *label, const char *s);
void uiLabelSetOutline(UiWidget *label, int32_t style, const uint8_t *colours);
void uiLabelSetColor(UiWidget *label, const uint8_t rgba[4]);
void uiLabelSetField75(UiWidget *label, uint8_t value);
void uiLabelSetAlignH(UiWidget *label, int32_t align);
void uiLabelSetAlignV(UiWidget *label, int32_t align);
void uiLabelSetSpacing(UiWidget *label, const float spacing[2]);
void uiLabelGetSpacing(UiWidget *label, float out[2]);
float uiLabelGetTextWidth(UiWidget *label);
void uiLabelUpdate(UiWidget *label, const float origin[4]);
void uiLabelDraw(UiWidget *label);

// --- flag groups (wgt_flag.cpp) -------------------------------------------------------------------
// Installed in the flag groups by uiFrameKitInit.
struct UiFlagGroup;
struct UiFlagItem;
void uiFlagGroupUpdate(void *group);
void uiFlagGroupTransform(UiFlagGroup *g);
void uiFlagItemTransform(UiFlagGroup *g, UiFlagItem *item);
void uiFlagGroupDraw(void *group);
