// The in-match menu kit: what every in-match menu, sub-menu and page is
// built with.  A table of element descriptors becomes sprites of the
// in-match menu layout, text slots, icons and quad boxes; one-line helpers
// write strings, numbers, messages and colours into the slots and move
// sprites and quads; a fixed palette of 42 colours gives every colour by
// index; a button map binds a menu's handlers for the controller that
// opened it; a step task runs a menu's step until it reports done.
//
// The kit keeps no state beyond the palette: each menu owns its records.
// Every helper accepts null slots, sprites and quads and then does nothing.
#pragma once

#include <cstdint>

#include "prg/hud/hud_flow.h"

struct UiLayout;
struct UiQuad;
struct UiGroup;
struct UiSprite;
struct UiSpriteAttach;
struct UiTask;
typedef uint32_t MsgId;

// ------------------------------------------------------------ the palette

enum : int32_t {
    MFL_PALETTE_SIZE = 42,
    MFL_PAL_WHITE = 0,
    MFL_PAL_REFUSED = 1,
    MFL_PAL_DARK = 6,
    MFL_PAL_HOME = 23,
    MFL_PAL_AWAY = 24,
    MFL_PAL_OUTLINE_CURRENT = 36,
    MFL_PAL_OUTLINE_OTHER = 38,
    MFL_PAL_OUTLINE_DISABLED = 40,
    MFL_PAL_SLOT_TEXT = 15,     // the colour index a built text slot keeps
};

extern uint8_t mflMenuPalette[MFL_PALETTE_SIZE][4];
// Back to the initial colours.
void mflMenuPaletteReset();
// Entries 1, 17, 18, 19 and 20 from the toolkit's theme colours 4, 6, 7, 8
// and 9 (when the match's menu resources load).
void mflMenuPalettePatchTheme();
// The palette entry of a rating's grade: below 80, 90, 95, else.
int32_t mflRatingColour(int32_t rating);

// ------------------------------------------------------------ elements

enum : uint8_t {
    MFL_EL_TEXT = 0,
    MFL_EL_BOX = 1,
    MFL_EL_ICON0 = 2,    // 2-5: icon kinds 0-3
    MFL_EL_ICON3 = 5,
    MFL_EL_SPRITE = 6,
    MFL_EL_TEXT_WHITE = 7,
    MFL_EL_TEXT_LOOSE = 8,
    MFL_EL_QUAD = 9,
    MFL_EL_QUAD_TEXTURED = 10,
    MFL_EL_NO_ANIM = 255,
    MFL_EL_OWN_FIRST = 128,   // kind-6 sprites are recorded from 128 up
};
enum : int16_t { MFL_EL_EMPTY = -1, MFL_EL_NONE = -2 };

struct MenuElementDesc {
    uint8_t anim;
    uint8_t kind;
    int16_t id;
};

// The sprites of one or more builds, in creation order.  capacity bounds
// every build into the list.
struct MenuSpriteList {
    int32_t count;
    int32_t capacity;
    UiSprite **sprites;
};

struct MenuTextSlot {
    UiSpriteAttach *attach;   // a text (kinds 0 and 7), a quad group (9 and 10), null
    UiQuad *quad;             // the box quad of kinds 9 and 10
    int8_t row;               // slot y x 0.05, from the first text slot
    uint8_t colour;           // current palette index
};

enum : int32_t { MFL_BUILD_SCRATCH = 64, MFL_QUAD_TEXTURE = 20117 };

// Builds the descriptors into the list and writes the slots in order
// (slots must hold one entry per descriptor).  Returns the slots written.
int32_t mflMenuBuildElements(MenuSpriteList *list, MenuTextSlot *slots, uint8_t *scratch, UiLayout *layout,
                             const MenuElementDesc *desc, int32_t count);
void mflMenuSpritesDestroy(MenuSpriteList *list);
// The list's n-th sprite, null out of range.
UiSprite *mflMenuSprite(const MenuSpriteList *list, int32_t n);

// ------------------------------------------------------------ text slots

void mflMenuTextSet(MenuTextSlot *slot, const char *s);
void mflMenuTextSetMsg(MenuTextSlot *slot, MsgId id);
void mflMenuTextSetNumber(MenuTextSlot *slot, int32_t v);
void mflMenuTextFormatInto(MenuTextSlot *slot, int32_t v);
void mflMenuTextFormatMsg(MenuTextSlot *slot, MsgId id);
void mflMenuTextSetSlotMsgNumber(MenuTextSlot *slot, const UiSprite *sprite, int32_t textSlot, int32_t v);
void mflMenuTextSetColor(MenuTextSlot *slot, int32_t index);
void mflMenuTextSetOutline(MenuTextSlot *slot, int32_t index);
void mflMenuTextShow(MenuTextSlot *slot, int32_t on);
// The slot's text as shown ("" for none).
const char *mflMenuTextGet(const MenuTextSlot *slot);

// A format applied with one value: the first conversion of the kind given
// (an integer's %d, %i, %u, %x or %X, a string's %s, each with flags, width
// and precision digits) takes the value, %% prints %, and any other % prints
// as it stands.  The result is cut to size - 1 bytes (size at most 64).
enum : int32_t { MFL_FORMAT_MAX = 64 };
void mflFormatInt(char *out, int32_t size, const char *format, int32_t v);
void mflFormatStr(char *out, int32_t size, const char *format, const char *s);

// ------------------------------------------------------------ sprites and quads

void mflMenuSpriteMoveTo(UiSprite *sprite, float x, float y);
UiGroup *mflMenuGroupCreate(int32_t kind, float depth);
UiQuad *mflMenuGroupAddQuad(UiGroup *group, const float rect[4], const uint8_t colours[16]);
void mflMenuQuadMoveTo(UiQuad *quad, float x, float y);
void mflMenuQuadSetSize(UiQuad *quad, float w, float h);
void mflMenuQuadSetImage(UiQuad *quad, const int16_t cell[4], uint32_t image);
void mflMenuQuadClampWidth(UiQuad *quad);
void mflMenuBadgeQuadAt(UiQuad *quad, float x, float y, int32_t badge);

// The status icons: 13 cells of 15 x 15 in image 20115.
enum : int32_t { MFL_STATUS_ICONS = 13, MFL_STATUS_IMAGE = 20115, MFL_ICON_UNAVAILABLE = 10 };
int32_t mflPlayerStatusIcon(int32_t team, int32_t squadSlot);
void mflMenuStatusIconQuad(UiQuad *quad, int32_t icon);
void mflMenuNameQuad(UiQuad *quad, int32_t team, int32_t squadSlot);
void mflMenuNameQuadDark(UiQuad *quad, int32_t team, int32_t squadSlot);

// ------------------------------------------------------------ buttons and steps

typedef int32_t (*MflMenuHandler)(int32_t controller, int32_t button, int32_t mode, int32_t id);

enum : int32_t {
    MFL_BTN_DECIDE = 0,
    MFL_BTN_BACK = 1,
    MFL_BTN_UP = 2,
    MFL_BTN_DOWN = 3,
    MFL_BTN_LEFT = 4,
    MFL_BTN_RIGHT = 5,
    MFL_BTN_SHOULDER_L = 6,
    MFL_BTN_SHOULDER_R = 7,
    MFL_BTN_EXTRA = 8,
    MFL_BUTTON_MAP = 9,
    MFL_MENU_OPEN_BUTTON = 14,
};

struct MenuButtonMapEntry {
    uint8_t button;
    uint8_t mode;
};
extern const MenuButtonMapEntry kMenuButtonMap[MFL_BUTTON_MAP];

// Binds handler i for the controller with map position i (i < count);
// a null handler or a controller outside 0-7 stores -1.
void mflMenuBindTable(int32_t controller, int32_t *handles, const MflMenuHandler *handlers, int32_t count);
// Unbinds every stored handle but -1 and keep.
void mflMenuUnbindTable(int32_t *handles, int32_t count, int32_t keep);

typedef int32_t (*MflStepFn)(void *user);
typedef void (*MflFinishFn)(void *user);
UiTask *mflMenuStepTaskCreate(MflStepFn step, MflFinishFn finish, void *user);
void mflMenuStepTaskCancel(UiTask *task);

// The side a controller plays: in a network game the local side; else the
// side of the human slot it drives, or 0/1 by the side controller bytes;
// -1 for none.
int32_t mflControllerSide(int32_t controller);
