// List menus: the pop-up choice list of the front end, career screens and
// in-match menus.  A column of up to 10 items (14 in wide mode) on a
// nine-cell background, a cursor bar that glows over the current item,
// optional icons, greyed items, an optional title line, and child menus
// that open beside the parent's cursor.  Everything is placed from layout
// 65565.  The kit keeps one current menu and one shared secondary menu;
// input is handled by the callers, the menu only shows what they set.
#pragma once

#include <cstdint>

struct UiGroup;
struct UiLayout;
struct UiQuad;
struct UiSprite;
struct UiSpriteAttach;
struct UiTask;
struct UiText;

enum : int32_t {
    UI_LIST_SPRITES = 16,
    UI_LIST_MAX_ITEMS = 14,
    UI_LIST_MAX_NORMAL = 10,
    UI_LIST_WIDE_BOX = 12,       // first item box of the wide column
    UI_LIST_TOP_BOX = 11,        // box of sprite 9: the menu's top edge
    UI_LIST_ICON_BOX = 10,       // box of an item sprite that holds its picture
};

struct UiListItem {
    UiSpriteAttach *attach;      // the item sprite on its column box
    UiSprite *sprite;
    UiText *text;
    UiQuad *icon;                // on the item sprite's icon box
    UiSprite *decor[3];          // animations 16, 17 and 4
    int32_t narrow;
};

struct UiListMenu {
    UiListMenu *parent;
    int32_t count;
    char **strings;
    int32_t *icons;
    int32_t *disabled;
    int32_t cursor;
    UiLayout *layout;
    UiSprite *sprites[UI_LIST_SPRITES];
    UiListItem items[UI_LIST_MAX_ITEMS];
    UiSprite *countSprite;       // the frame-count decoration of box 0 / 12
    int32_t started;
    UiTask *task;
    UiGroup *background;
    float width, height;
    int32_t wide;
    float xOffset, yOffset;      // FLT_MAX: not given
    float depthOffset;
    int32_t hasTitle;
    UiText *title;
    UiSprite *titleMarker;
    UiSprite *shade;
    float pulse;                 // negative: the cursor bar pulse is stopped
};

UiListMenu *uiListMenuCreate(UiListMenu *menu, const uint32_t *ids, const int32_t *icons, int32_t count, int32_t wide);
UiListMenu *uiListMenuCreateEx(UiListMenu *menu, const uint32_t *ids, const int32_t *icons, int32_t count,
                               int32_t wide, const float offset[2]);
UiListMenu *uiListMenuCreateStrings(UiListMenu *menu, const char *const *strings, const int32_t *icons,
                                    int32_t count, int32_t wide, const float offset[2]);
UiListMenu *uiListMenuOpenChild(UiListMenu *parent, int32_t hasTitle, const float offset[2]);
int32_t uiListMenuSetCursor(UiListMenu *menu, int32_t n);
void uiListMenuSetDisabled(UiListMenu *menu, const int32_t *flags);
void uiListMenuPlayOpen(UiListMenu *menu, int32_t forward);
void uiListMenuSetOpened(UiListMenu *menu);
void uiListMenuSetWidth(UiListMenu *menu, float width);
void uiListMenuNoMinWidthOn();
void uiListMenuNoMinWidthOff();
UiListMenu *uiListMenuOpenShared(UiListMenu *menu);
void uiListMenuCloseShared();
UiListMenu *uiListMenuDestroy(UiListMenu *menu);
UiListMenu *uiListMenuCurrent();
int32_t uiListMenuStep(void *work);
