// The setting list of the set-up panels: up to 20 labelled rows, each with
// a value stepped with left and right between its bounds, 14 rows shown at
// a time with smooth scrolling and a scroll bar, arrows beside the current
// value, and greyed rows that cannot be changed.  The panel that owns a
// list fills its rows, builds its screen objects and applies the values
// when it closes.  Main thread only.
#pragma once

#include <cstdint>

struct UiGroup;
struct UiQuad;
struct UiSprite;
struct UiSpriteAttach;
struct UiClip;

enum : int32_t {
    FE_LIST_ROWS = 20,
    FE_LIST_SHOWN = 14,          // rows on screen at once
    FE_LIST_SPRITES = 18,
    FE_LIST_TEXTS = 43,
    FE_LIST_LABEL_TEXT = 0,      // texts 0-20: the labels
    FE_LIST_VALUE_TEXT = 21,     // texts 21-41: the values
    FE_LIST_LONG_TEXT = 42,
    // feListInput's answers.
    FE_LIST_NONE = 0,
    FE_LIST_BACK = 1,
    FE_LIST_DONE = 2,
    FE_LIST_UP = 3,
    FE_LIST_DOWN = 4,
    FE_LIST_LOWER = 5,
    FE_LIST_RAISE = 6,
    FE_LIST_DECIDE_ROW = 9,
    FE_LIST_CANCEL_ROW = 10,
    // feListPreview's commands.
    FE_PREVIEW_CREATE = 0,
    FE_PREVIEW_SHOW = 1,
    FE_PREVIEW_HIDE = 2,
    FE_PREVIEW_DESTROY = 3,
};

// Each bound exists twice: the committed copy and the working copy that the
// input changes.
struct SettingRow {
    int16_t value;
    int16_t working;
    int16_t minimum;
    int16_t workingMinimum;
    int16_t maximum;
    int16_t workingMaximum;
    uint8_t locked;      // drawn greyed, cannot be changed
    uint8_t wrap;        // stepping past a bound wraps to the other
    uint8_t visible;
};

struct FeListPreview {
    UiGroup *group;
    UiQuad *quad;
    UiSprite *sprite;
};

struct SettingList {
    int8_t cursor;               // row 0 is the heading row: decide or cancel there ends the panel
    float firstVisible;          // the top row on screen
    float rowCount;              // rows whose visible flag is 1
    SettingRow rows[FE_LIST_ROWS];
    FeListPreview preview;
    UiSprite **sprites;          // FE_LIST_SPRITES
    UiSpriteAttach **texts;      // FE_LIST_TEXTS
    UiClip *clip;
    uint8_t scrollBar;           // 1 while the list owns the shared scroll bar
    uint8_t scrollFrame;         // the smooth scroll's counter, 0-3
};

// A row's value texts: message ids by working value (null: the value is
// shown another way, see feListValueTexts).
typedef const uint32_t *FeListValueTable;

// Input of the current controller (FE_LIST_*); plays the menu cues.
int32_t feListInput(SettingList *list);
// One step of a row's working value up or down between its working bounds,
// wrapping when the row wraps; 1 when the value changed.
int32_t feSettingRowStep(SettingRow *row, bool raise);
// Whether the cursor may rest on a row: row 0, a visible unlocked row, and
// row 3 of the career's list in the competition mode.
int32_t feListRowIsStop(const SettingList *list, int32_t row);
// One frame of the body's move toward its row: the new y from the current
// y, the target y and the row height; the counter runs 0-3 and stays put
// when nothing moves.
float feListScrollStep(float current, float target, float rowHeight, uint8_t *counter);
void feListScroll(SettingList *list);

// Screen objects (fe_list_screen.cpp).
void feListBuild(const uint32_t *labels, SettingList *list);
void feListDestroy(SettingList *list);
void feListLabels(const uint32_t *labels, SettingList *list);
void feListColours(SettingList *list);
void feListRefreshMarks(SettingList *list);
void feListArrows(SettingList *list);
// Every frame: a hidden arrow takes the other's animation frame.
void feListArrowsBlink();
// The end of a list screen's frame: the two pulsing bars take the pulse
// colour, the body moves toward its row and the arrows blink.
void feListFrameEnd(SettingList *list);
void feListValueTexts(const FeListValueTable *tables, SettingList *list);
void feListFitValues(SettingList *list);
void feListLongName(SettingList *list);
// Command 0-3 (FE_PREVIEW_*): the picture of stadium-table entry `entry`
// at `frame`; match types 0, 5 and 7 only.
void feListPreview(UiSprite **sprites, SettingList *list, int32_t entry, int32_t command, int32_t frame);
// The layout of the list's screen: the per-language pack member in the
// front end, the plain layout elsewhere.
uint32_t feListLayout();
