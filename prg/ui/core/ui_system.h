// The spine of the 2D UI toolkit: the screen record with the default state
// words of 2D drawing, the per-frame update pass over every live UI object,
// the four draw queues that objects put themselves into each frame, and the
// thin screen-transition calls.
//
// Every drawable object owns one UiDrawEntry and usually one UiUpdateHook.
// Its update callback runs in the update pass; when visible it queues its
// entry in the queue of its layer, keyed by its depth.  The four flush jobs
// sort each queue (larger key first, equal keys in queue order), draw it and
// empty it.  Main thread only.
#pragma once

#include <cstdint>

enum : int32_t {
    UI_QUEUE_COUNT = 4,
    UI_RUN_UPDATE = 2,          // bit of the run flags that lets the update pass run
};

struct UiScreen {
    int16_t width, height;      // virtual screen: 512 x 448
    float centreX, centreY;     // 256.0, 224.0
    uint64_t blendWord;         // 0x44: 'D', source alpha over inverse source alpha
    uint64_t clampWord;         // 5: clamp U and V
    uint64_t testWord;          // 0x5000D: alpha test > 0, depth test on
    uint64_t depthWriteWord;    // 0: applying it turns depth writes off
    uint64_t filterWord;        // 0x61: linear magnification (not applied by the defaults)
    uint64_t scissorWord;       // the full screen
    int32_t depthA, depthB;     // renderer depth range, 1 and 65535
    int32_t nearI, farI;        // near and far clip distances as integers (near at least 1)
    float depthCoef0, depthCoef1;
};
extern UiScreen g_uiScreen;

typedef void (*UiDrawFn)(void *object);
typedef void (*UiUpdateFn)(void *object);

struct UiDrawEntry {
    float key;
    void *object;
    UiDrawFn draw;
    UiDrawEntry *prev, *next;
    uint8_t queue;
    uint8_t linked;             // in a queue's list until the flush
};

struct UiDrawQueue {
    int32_t count;
    UiDrawEntry *first, *last;
    int32_t preparedCount;
    int32_t capacity;
    UiDrawEntry **sortArray;
    UiDrawEntry **scratch;
};

struct UiUpdateHook {
    void *object;
    UiUpdateFn callback;
    UiUpdateHook *prev, *next;
};

// --- start-up and screen ----------------------------------------------------
// The start-up steps that belong to other parts of the toolkit (language,
// fonts, kerning, baked texts, flag banks, the widget frame kit, the text
// escapes) and the per-frame release of unused flag textures are reached
// through these hooks; an unset entry does nothing.
struct UiSystemHooks {
    void (*languageInit)();         // uiLanguageSet(text language)
    void (*fontsInit)();            // font table and both kerning tables
    void (*bakedTextInit)();
    void (*flagBanksInit)();
    void (*frameKitInit)();
    void (*escapesInit)();
    void (*flagTexturesRelease)();  // end of every update pass
    // Screen transitions of the loading screen: its step call and its task state.
    int32_t (*loadingEndNoCover)(uint8_t step);
    int32_t (*loadingTaskState)();  // 0 when there is no task
};
void uiSystemSetHooks(const UiSystemHooks *hooks);   // null clears them

void uiSystemInit();
void uiSystemReset();
void uiScreenInit();
void uiScreenApplyDefaults();
void uiDepthRangeUpdate();
float uiScreenHeight();
float uiScreenScale();
void uiStoreMode(int32_t value);
uint32_t uiRunFlags();

// --- draw queues --------------------------------------------------------------
UiDrawEntry *uiDrawEntryNew();
int32_t uiDrawEntrySet(UiDrawEntry *entry, void *object, UiDrawFn draw);
int32_t uiDrawEntryQueue(UiDrawEntry *entry, uint8_t queue, float key);
int32_t uiDrawEntryQueue0(UiDrawEntry *entry, float key);
void uiDrawEntryInsert(UiDrawEntry *entry, uint8_t queue);
// Takes an entry out of its queue before the flush (its owner is destroyed).
void uiDrawEntryUnqueue(UiDrawEntry *entry);
int32_t uiDrawQueueFlush(uint8_t queue);
void uiDrawQueueFlush0();
void uiDrawQueueFlush1();
void uiDrawQueueFlush2();
void uiDrawQueueFlush3();
void uiDrawQueuePrepare(uint8_t queue);
void uiDrawQueueSort(uint8_t queue, int32_t a, int32_t b);
int32_t uiDrawQueueRun(uint8_t queue);
const UiDrawQueue *uiDrawQueueGet(uint8_t queue);   // for tests and diagnostics
// Sort-array slots for n queued entries: 26, then 50, 74, 98, ...
int32_t uiDrawQueueCapacityFor(int32_t count);

// --- update hooks -------------------------------------------------------------
UiUpdateHook *uiUpdateHookAdd(void *object, UiUpdateFn callback);
void uiUpdateHookRemove(UiUpdateHook *hook);
void uiUpdateHooksClear();
void uiUpdateRunAll();

// --- screen transitions ---------------------------------------------------------
int32_t uiFadeRun(int32_t direction, int32_t step);
int32_t uiFadeIsIdle();
int32_t uiFadeIsInDone();
void uiFadeSetClear();
