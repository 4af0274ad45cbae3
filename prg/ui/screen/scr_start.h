// Screen kit second start-up stage, resource sets and icon sprites.  The
// first stage (task list, bindings, text colour slots, help bar state) runs
// in the program's start-up chain; uiScreensStart runs once the kit's own
// texts and layouts are in memory.  A resource set loads fonts, texture
// packs, flag banks, message files and layouts as one unit.
#pragma once

#include <cstdint>

struct UiLayout;
struct UiSprite;

enum : int32_t {
    UI_RES_FONT = 0,
    UI_RES_TEXPACK = 1,          // id: shared resource index (language table)
    UI_RES_FLAGBANK = 2,
    UI_RES_MSGFILE = 3,          // id: message file index (language table)
    UI_RES_LAYOUT = 4,
    UI_LAYOUT_CORNERS = 65556,
    UI_LAYOUT_ICONS = 65557,
    UI_LAYOUT_TICKER = 65558,
    UI_LAYOUT_HEADER = 65559,
    UI_LAYOUT_LIST_MENU = 65565,
};

struct UiResourceEntry {
    int32_t kind;
    int32_t id;
    int8_t area;
    uint8_t pad[3];
};
static_assert(sizeof(UiResourceEntry) == 12);

struct UiResSetTracker {
    const UiResourceEntry *set;
    int32_t count;
    int32_t state;               // 0 not started, 1 loading, 2 loaded
};

int32_t uiResSetLoadNow(const UiResourceEntry *set, int32_t count);
int32_t uiResSetReady(const UiResourceEntry *set, int32_t count);
void uiResSetUnloadNow(const UiResourceEntry *set, int32_t count);
UiResSetTracker *uiResSetTrack(const UiResourceEntry *set, int32_t count);
int32_t uiResSetPoll(UiResSetTracker *tracker);
void uiResSetTrackFree(UiResSetTracker *tracker);

void uiScreensFontAliases();
int32_t uiScreensLoadMsg1();
int32_t uiScreensLoadSet();
// The kit's own sets (first: message file 1; main: message file 2 and the kit layouts).
const UiResourceEntry *uiScreensFirstSet(int32_t *count);
const UiResourceEntry *uiScreensMainSet(int32_t *count);
void uiScreensStart();
void uiScreensStop();

UiSprite *uiIconCreate(int32_t kind);
UiSprite *uiIconCreateAt(int32_t kind, const float point[2]);
UiSprite *uiIconCreateAtBox(int32_t kind, const UiSprite *sprite, uint16_t n);
UiLayout *uiIconLayoutFind();
void uiIconLayoutRelease();
UiLayout *uiCornerLayout();
