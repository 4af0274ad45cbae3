// UI start-up, the screen record, update hooks, draw queues and the thin
// fade calls.
#include "prg/ui/core/ui_system.h"

#include <cmath>
#include <cstring>

#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/sprite/uitex.h"
#include "gfx/gfx.h"
#include "core/heap.h"

// Holds the screen record with the default state words, and runs the two per-frame mechanisms of
// the UI: update hooks and draw queues. uiSystemInit sets everything up, calling optional
// functions from s_hooks on the way. In a frame, uiUpdateRunAll calls the hooks, which may queue
// draw entries; a flush then copies a queue's list into an array, sorts it by key, applies the
// screen defaults and draws. Queue membership lasts for one flush, so objects queue themselves
// anew each time. The fade calls at the end choose between the loading hooks and the renderer's
// fade.
UiScreen g_uiScreen;

static UiSystemHooks s_hooks;
static uint32_t s_runFlags;
static int32_t s_storedMode;
static UiDrawQueue s_queues[UI_QUEUE_COUNT];
static UiUpdateHook *s_hookFirst, *s_hookLast;
// The hook whose callback is running: removing it is deferred until the
// callback returns, and the walk goes on from the hook that followed it.
static UiUpdateHook *s_hookRunning, *s_hookAfterRunning;
static bool s_hookRunningRemoved;

// The renderer's default depth range; the settings keep no getter for it.
enum : int32_t { UI_DEPTH_ZMIN = 1, UI_DEPTH_ZMAX = 65535 };

void uiSystemSetHooks(const UiSystemHooks *hooks)
{
    // Copied by value, so the caller's structure may go away. Null clears all hooks, and
    // uiCallHook skips the empty ones. Set them before uiSystemInit, which calls several.
    s_hooks = hooks ? *hooks : UiSystemHooks{};
}

static void uiCallHook(void (*fn)())
{
    if (fn)
        fn();
}

static void *uiAllocCurrent(uint32_t size)
{
    // Callers rely on the zero fill: a new draw entry starts unlinked, and uiUpdateHookAdd never
    // writes the new hook's next pointer.
    return memCallocIn(memGetCurrentArea(), 1, size);
}

// ---------------------------------------------------------------------------
// Start-up and screen

void uiSystemReset()
{
    // Zero until this runs, so uiUpdateRunAll does nothing before the first reset.
    s_runFlags = 3;
    uiScreenInit();
    uiUpdateHooksClear();
    uiResNameInit();
}

void uiSystemInit()
{
    uiSystemReset();
    uiResNameAddTable(uiResNameStaticTable());
    uiResNameSetCapacity(UI_RES_DYNAMIC_SLOTS);
    // The table ends at the entry whose id is zero.
    for (const UiResNameEntry *e = uiResNameBuiltinTable(); e->id; e++) {
        uiResNameAdd(e->id, e->name);
        uiResNameMarkBuiltin(e->id);
    }
    uiCallHook(s_hooks.languageInit);
    uiCallHook(s_hooks.fontsInit);
    uiCallHook(s_hooks.bakedTextInit);
    uiCallHook(s_hooks.flagBanksInit);
    uiCallHook(s_hooks.frameKitInit);
    uiLayoutListClear();
    uiSpriteListClear();
    uiCallHook(s_hooks.escapesInit);
}

void uiScreenInit()
{
    UiScreen &s = g_uiScreen;
    s = UiScreen{};
    s.width = (int16_t)gfxVirtualWidth();
    s.height = (int16_t)gfxVirtualHeight();
    // If either size is unusable, both are replaced, so the pair always belongs together.
    if (s.width <= 0 || s.height <= 0) {
        s.width = 512;
        s.height = 448;
    }
    s.centreX = (float)(s.width >> 1);
    s.centreY = (float)(s.height >> 1);
    s.blendWord = 0x44;
    s.clampWord = 5;
    s.testWord = 0x5000D;
    s.depthWriteWord = 0;
    s.filterWord = 0x61;
    // Same layout as uiScissorWord with inclusive corners: 512 x 448 gives 0, 0 to 511, 447.
    s.scissorWord = (uint64_t)(uint16_t)(s.width - 1) << 16 | (uint64_t)(uint16_t)(s.height - 1) << 48;
    uiDepthRangeUpdate();
}

// Run at the start of each non-empty flush, so blend, clamp, test, depth write and scissor changes
// made by a render state do not reach the next one.
void uiScreenApplyDefaults()
{
    const UiScreen &s = g_uiScreen;
    gfxSetBlendMode((int32_t)(s.blendWord & 0xff));
    gfxApplyClampWord(s.clampWord);
    gfxApplyTestWord(s.testWord);
    gfxDisableDepthWrite();
    gfxSetScissorWord(s.scissorWord);
}

void uiDepthRangeUpdate()
{
    UiScreen &s = g_uiScreen;
    s.depthA = UI_DEPTH_ZMIN;
    s.depthB = UI_DEPTH_ZMAX;
    s.nearI = (int32_t)gfxGetNearClip();
    s.farI = (int32_t)gfxGetFarClip();
    // A near clip below 1 would clamp depths to 0 and divide by it.
    if (s.nearI < 1)
        s.nearI = 1;
    // Keeps far at least 1 above near, so the divisions by F - N below never divide by zero.
    if (s.farI <= s.nearI)
        s.farI = s.nearI + 1;
    float A = (float)s.depthA, B = (float)s.depthB, N = (float)s.nearI, F = (float)s.farI;
    // The coefficients fit depth = coef0 + coef1 / z, which yields depthB at the near clip and
    // depthA at the far clip. With near 1 and far 101 they are about -654.34 and 66189.34: z = 1
    // gives 65535 and z = 101 gives 1.
    s.depthCoef0 = -(N * B - F * A) / (F - N);
    s.depthCoef1 = N * F * (B - A) / (F - N);
}

float uiScreenHeight() { return 448.0f; }
float uiScreenScale() { return 1.0f; }

void uiStoreMode(int32_t value)
{
    if (s_storedMode != value)
        s_storedMode = value;
}

uint32_t uiRunFlags() { return s_runFlags; }

// ---------------------------------------------------------------------------
// Draw queues

UiDrawEntry *uiDrawEntryNew()
{
    return static_cast<UiDrawEntry *>(uiAllocCurrent(sizeof(UiDrawEntry)));
}

int32_t uiDrawEntrySet(UiDrawEntry *entry, void *object, UiDrawFn draw)
{
    // uiDrawQueueRun calls draw without checking it, so an entry has to pass through here before
    // it is queued.
    if (!entry || !object || !draw)
        return 0;
    entry->object = object;
    entry->draw = draw;
    return 1;
}

void uiDrawEntryInsert(UiDrawEntry *entry, uint8_t queue)
{
    // Queued twice before a flush: the entry moves to the end of the new
    // queue instead of corrupting the list it is in.
    if (entry->linked)
        uiDrawEntryUnqueue(entry);
    // Numbers past the end go to the last queue, whereas the functions that mask with 3 would wrap
    // 4 round to 0.
    if (queue > UI_QUEUE_COUNT - 1)
        queue = UI_QUEUE_COUNT - 1;
    UiDrawQueue &q = s_queues[queue];
    entry->prev = q.last;
    entry->next = nullptr;
    if (q.last)
        q.last->next = entry;
    else
        q.first = entry;
    q.last = entry;
    q.count++;
    entry->queue = queue;
    entry->linked = 1;
}

int32_t uiDrawEntryQueue(UiDrawEntry *entry, uint8_t queue, float key)
{
    if (!entry)
        return 0;
    // The key is read only when the queue is flushed; queuing itself keeps call order.
    entry->key = key;
    uiDrawEntryInsert(entry, queue);
    return 1;
}

void uiDrawEntryUnqueue(UiDrawEntry *entry)
{
    if (!entry || !entry->linked)
        return;
    UiDrawQueue &q = s_queues[entry->queue & 3];
    // The linked mark alone is not proof of membership: an entry queued during a flush of its own
    // queue is dropped with the mark still set. The walk then finds nothing and leaves the stale
    // neighbour links alone.
    UiDrawEntry *e = q.first;
    while (e && e != entry)
        e = e->next;
    if (!e)
        return;
    if (e->prev)
        e->prev->next = e->next;
    else
        q.first = e->next;
    if (e->next)
        e->next->prev = e->prev;
    else
        q.last = e->prev;
    e->prev = e->next = nullptr;
    e->linked = 0;
    q.count--;
}

int32_t uiDrawEntryQueue0(UiDrawEntry *entry, float key)
{
    return uiDrawEntryQueue(entry, 0, key);
}

int32_t uiDrawQueueCapacityFor(int32_t count)
{
    // Room for count pointers plus the larger half as merge scratch, at least 26 and then in steps
    // of 24. A count of 17 needs 26 and gets 26; 18 needs 28 and gets 50.
    int32_t n = count + count / 2 + 1;
    if (n <= 26)
        return 26;
    int32_t k = (n - 2 + 23) / 24;
    return 2 + 24 * k;
}

void uiDrawQueuePrepare(uint8_t queue)
{
    UiDrawQueue &q = s_queues[queue & 3];
    // An unchanged count means the array size and the scratch position still fit.
    if (q.count == q.preparedCount)
        return;
    q.preparedCount = q.count;
    int32_t capacity = uiDrawQueueCapacityFor(q.count);
    if (capacity != q.capacity || !q.sortArray) {
        // The old contents need no copying, because the flush fills the array from the list after
        // this call.
        memFree(q.sortArray);
        q.sortArray = static_cast<UiDrawEntry **>(
            memCallocIn(memGetCurrentArea(), (uint32_t)capacity, sizeof(UiDrawEntry *)));
        q.capacity = q.sortArray ? capacity : 0;
    }
    // Scratch starts right behind the entries, so it moves with the count even when the array is
    // kept.
    q.scratch = q.sortArray ? q.sortArray + q.count : nullptr;
}

// Stable merge sort, larger key first: a left element is taken while its
// key is at least the right one's.
void uiDrawQueueSort(uint8_t queue, int32_t a, int32_t b)
{
    UiDrawQueue &q = s_queues[queue & 3];
    if (a >= b)
        return;
    int32_t m = (a + b) / 2;
    uiDrawQueueSort(queue, a, m);
    uiDrawQueueSort(queue, m + 1, b);
    UiDrawEntry **arr = q.sortArray, **tmp = q.scratch;
    int32_t nl = m - a + 1;
    // Only the left half is copied out; the write position never passes the unread part of the
    // right half. Keys 3, 1 and 3, 2 merge to 3, 3, 2, 1 with the left 3 first.
    memcpy(tmp, arr + a, (size_t)nl * sizeof *tmp);
    int32_t i = 0, j = m + 1, k = a;
    while (i < nl && j <= b)
        arr[k++] = tmp[i]->key >= arr[j]->key ? tmp[i++] : arr[j++];
    // Only left elements can need moving here; what remains of the right half is already in place.
    while (i < nl)
        arr[k++] = tmp[i++];
}

int32_t uiDrawQueueRun(uint8_t queue)
{
    UiDrawQueue &q = s_queues[queue & 3];
    // The count prepared for is the count drawn: entries a callback queues
    // during the flush have no slot and are dropped with the queue's reset.
    int32_t n = q.count;
    // Applied once before the first entry, so a render state drawn midway affects the entries
    // after it.
    uiScreenApplyDefaults();
    for (int32_t i = 0; i < n; i++) {
        UiDrawEntry *e = q.sortArray[i];
        e->draw(e->object);
    }
    q.count = 0;
    q.first = q.last = nullptr;
    return n;
}

int32_t uiDrawQueueFlush(uint8_t queue)
{
    UiDrawQueue &q = s_queues[queue & 3];
    if (q.count == 0) {
        // The array is kept between flushes that draw something and released at the first empty
        // one.
        if (q.preparedCount) {
            memFree(q.sortArray);
            q = UiDrawQueue{};
        }
        return 0;
    }
    uiDrawQueuePrepare(queue);
    if (!q.sortArray) {
        // No memory for the sort: nothing is drawn this frame.
        q.count = 0;
        q.first = q.last = nullptr;
        // Makes the next non-empty flush differ from the prepared count, so the allocation is
        // tried again.
        q.preparedCount = 0;
        return 0;
    }
    int32_t i = 0;
    // Copied in queuing order, which the stable sort keeps among equal keys. Clearing linked lets
    // each entry be queued again for the next flush.
    for (UiDrawEntry *e = q.first; e && i < q.count; e = e->next) {
        e->linked = 0;
        q.sortArray[i++] = e;
    }
    q.count = i;   // never more than the list holds
    uiDrawQueueSort(queue, 0, q.count - 1);
    return uiDrawQueueRun(queue);
}

void uiDrawQueueFlush0() { uiDrawQueueFlush(0); }
void uiDrawQueueFlush1() { uiDrawQueueFlush(1); }
void uiDrawQueueFlush2() { uiDrawQueueFlush(2); }
void uiDrawQueueFlush3() { uiDrawQueueFlush(3); }

const UiDrawQueue *uiDrawQueueGet(uint8_t queue)
{
    return &s_queues[queue & 3];
}

// ---------------------------------------------------------------------------
// Update hooks

UiUpdateHook *uiUpdateHookAdd(void *object, UiUpdateFn callback)
{
    if (!object || !callback)
        return nullptr;
    UiUpdateHook *h = static_cast<UiUpdateHook *>(uiAllocCurrent(sizeof(UiUpdateHook)));
    if (!h)
        return nullptr;
    h->object = object;
    h->callback = callback;
    // Appended at the tail, so hooks run in the order they were added.
    h->prev = s_hookLast;
    if (s_hookLast)
        s_hookLast->next = h;
    else
        s_hookFirst = h;
    s_hookLast = h;
    return h;
}

void uiUpdateHookRemove(UiUpdateHook *hook)
{
    if (!hook)
        return;
    // Matters when the running hook has already removed itself and its callback then removes the
    // follower: with A, B, C and A running, the saved continuation moves from B to C.
    if (hook == s_hookAfterRunning)
        s_hookAfterRunning = hook->next;
    // The comparison with s_hookFirst protects the list after uiUpdateHooksClear: a hook from
    // before the clear may have no predecessor and yet not be the current head.
    if (hook->prev)
        hook->prev->next = hook->next;
    else if (s_hookFirst == hook)
        s_hookFirst = hook->next;
    if (hook->next)
        hook->next->prev = hook->prev;
    else if (s_hookLast == hook)
        s_hookLast = hook->prev;
    if (hook == s_hookRunning) {
        // uiUpdateRunAll still reads this hook after its callback returns, so it is unlinked now
        // and freed there.
        s_hookAfterRunning = hook->next;
        s_hookRunningRemoved = true;
        return;
    }
    memFree(hook);
}

void uiUpdateHooksClear()
{
    s_hookFirst = s_hookLast = nullptr;
}

void uiUpdateRunAll()
{
    if (!(s_runFlags & UI_RUN_UPDATE))
        return;
    if (s_hookFirst) {
        // Refreshed before the callbacks, so they see depth coefficients for the current clip
        // distances.
        uiDepthRangeUpdate();
        for (UiUpdateHook *h = s_hookFirst; h;) {
            s_hookRunning = h;
            s_hookRunningRemoved = false;
            h->callback(h->object);
            // Read after the callback, so a hook that it appended behind this one runs in the same
            // pass.
            UiUpdateHook *next = h->next;
            if (s_hookRunningRemoved) {
                // The removed hook's own next pointer may be out of date by now; the saved one was
                // kept current by uiUpdateHookRemove.
                next = s_hookAfterRunning;
                memFree(h);
            }
            // With no hook marked as running, a removal outside the walk frees its hook at once.
            s_hookRunning = s_hookAfterRunning = nullptr;
            h = next;
        }
    }
    // Runs even when no hook is registered, as long as the update flag is set.
    uiCallHook(s_hooks.flagTexturesRelease);
}

// ---------------------------------------------------------------------------
// Screen transitions

int32_t uiFadeRun(int32_t direction, int32_t step)
{
    // Direction 0 never reaches the renderer's fade: the hook gets step cut to 8 bits, and without
    // a hook the result is 1.
    if (direction == 0)
        return s_hooks.loadingEndNoCover ? s_hooks.loadingEndNoCover((uint8_t)step) : 1;
    int32_t state = s_hooks.loadingTaskState ? s_hooks.loadingTaskState() : 0;
    // States 0 and 1, or no state hook, fall through to gfxFade. Above that no fade is run and
    // only state 4 returns 1; state 2, for example, returns 0.
    if (state > 1)
        return state == 4;
    return gfxFade(direction, step);
}

int32_t uiFadeIsIdle() { return gfxFadeIsDone(); }
int32_t uiFadeIsInDone() { return gfxFadeInDone(); }
void uiFadeSetClear() { gfxFadeCancel(); }
