// Input bindings.
#include "prg/ui/core/bind_input.h"

#include "prg/ui/core/task_task.h"
#include "core/heap.h"
#include "input/pad.h"

// Keeps a fixed pool of binding records, each of which sits either on the free list or on the list
// of one slot. Binding moves a record from the free list to the front of its slot's list, and
// unbinding moves it back. Each run of the task first marks the slots that fired on all
// controllers, then walks their lists and calls the handlers. Suspending and resuming only change
// counters in the records. uiBindingRecordsReset must have filled the free list, and
// uiBindingsInit created the set, before a binding can succeed.
static UiBinding bindingRecords[UI_BIND_RECORDS];
static UiList freeBindings;
static UiBindingSet *s_set;
static UiTask *s_task;
static uint32_t s_serial;

// ---------------------------------------------------------------------------
// Records

void uiBindingRecordsReset()
{
    // The set is optional here, so the pool can be filled before or after uiBindingsInit. The slot
    // lists are emptied as well, since they would otherwise still point at records that now belong
    // to the free list.
    freeBindings = UiList{};
    if (s_set)
        for (UiList *l : s_set->lists)
            if (l)
                *l = UiList{};
    for (int32_t i = 0; i < UI_BIND_RECORDS; i++) {
        UiBinding &b = bindingRecords[i];
        b = UiBinding{};
        b.id = (int16_t)(i + 1);
        uiListNodeInit(&b.node, &b);
        uiListPushBack(&freeBindings, &b.node);
    }
}

const UiBinding *uiBindingRecord(int32_t id)
{
    return id >= 1 && id <= UI_BIND_RECORDS ? &bindingRecords[id - 1] : nullptr;
}

// A zero-filled record has no list and so counts as not in use, just like one on the free list.
static bool uiBindingInUse(const UiBinding &b) { return b.node.list && b.node.list != &freeBindings; }

UiBindingSet *uiBindingsGetSet() { return s_set; }

// ---------------------------------------------------------------------------
// Binding and unbinding

static int32_t uiBindingAdapter(int32_t slot, uintptr_t user, int32_t id)
{
    // Takes the slot number apart again: 267 gives controller 267 / 80 = 3, button 267 % 20 = 7
    // and mode 13 % 4 = 1.
    UiBindHandler handler = reinterpret_cast<UiBindHandler>(user);
    return handler(slot / 80, slot % 20, (slot / 20) % 4, id);
}

int32_t uiBindButtonRaw(int32_t controller, int32_t button, int32_t mode, UiBindCallback callback, uintptr_t user)
{
    // Each part is checked on its own: a button of 20 or more, or a
    // negative part, would otherwise name another slot.
    if (!callback || !s_set || controller < 0 || controller >= UI_BIND_CONTROLLERS || button < 0 ||
        button >= UI_BIND_BUTTONS || mode < 0 || mode >= UI_BIND_MODES)
        return -1;
    int32_t slot = controller * 80 + mode * 20 + button;
    UiListNode *n = freeBindings.first;
    if (!n)
        return -1;
    UiBinding *b = static_cast<UiBinding *>(uiListNodeOwner(n));
    uiListRemove(n);
    b->slot = slot;
    b->user = user;
    b->callback = callback;
    b->suspend = b->resume = 0;
    b->serial = ++s_serial;
    // At the front, so the newest handler runs first. A handler bound to the slot being walked
    // lands behind the walk and waits for the next one.
    uiListPushFront(s_set->lists[slot], n);
    return b->id;
}

int32_t uiBindButton(int32_t controller, int32_t button, int32_t mode, UiBindHandler handler)
{
    if (!handler)
        return -1;
    return uiBindButtonRaw(controller, button, mode, uiBindingAdapter, reinterpret_cast<uintptr_t>(handler));
}

// The freed record goes to the front and is therefore the next one handed out. An id or pointer
// may soon name a new binding, which is why the dispatch compares serials.
static void uiBindingFree(UiBinding *b)
{
    uiListRemove(&b->node);
    uiListPushFront(&freeBindings, &b->node);
}

void uiUnbind(int32_t id)
{
    if (id < 1 || id > UI_BIND_RECORDS || !uiBindingInUse(bindingRecords[id - 1]))
        return;
    uiBindingFree(&bindingRecords[id - 1]);
}

void uiBindingRemove(int32_t id) { uiUnbind(id); }

void uiUnbindActive()
{
    // Pending resumes count as if already applied: levels 0/0 and 1/1 (suspend/resume) are freed,
    // 1/0 is kept. A screen must therefore unbind before it resumes, or the bindings of the screen
    // below would go too.
    for (UiBinding &b : bindingRecords)
        if (uiBindingInUse(b) && b.resume >= b.suspend)
            uiBindingFree(&b);
}

// Levels stop at 255: wrapping to 0 would wake a suspended handler.
void uiBindingsSuspend()
{
    for (UiBinding &b : bindingRecords)
        if (uiBindingInUse(b) && b.suspend < 255)
            b.suspend++;
}

// Only notes the resume; uiBindingApplyResumes carries it out before a later walk. Older handlers
// of the slot being walked thus stay asleep, and the press that closes a screen does not also
// reach them there.
void uiBindingsResume()
{
    for (UiBinding &b : bindingRecords)
        if (uiBindingInUse(b) && b.resume < 255)
            b.resume++;
}

// ---------------------------------------------------------------------------
// Dispatch

static void uiBindingApplyResumes(UiList *list)
{
    for (UiListNode *n = list ? list->first : nullptr; n; n = n->next) {
        UiBinding *b = static_cast<UiBinding *>(n->owner);
        if (b->resume) {
            // Never drops below 0: suspend 3 with resume 1 leaves 2, and suspend 1 with resume 2
            // leaves 0.
            b->suspend = b->resume >= b->suspend ? 0 : (uint8_t)(b->suspend - b->resume);
            b->resume = 0;
        }
    }
}

// Walks one slot's list from newest to oldest until a handler stops it. Callers must make sure
// that the set exists and the slot is in range.
static void uiBindingRunSlot(int32_t slot)
{
    UiList *list = s_set->lists[slot];
    UiListNode *n = list->first;
    while (n) {
        UiBinding *b = static_cast<UiBinding *>(n->owner);
        // The neighbour and both serials are read before the call, because the handler may unbind
        // either record and so change its links.
        UiListNode *next = n->next;
        UiBinding *nb = next ? static_cast<UiBinding *>(next->owner) : nullptr;
        uint32_t serial = b->serial, nextSerial = nb ? nb->serial : 0;
        int32_t result = UI_BIND_PASS;
        if (!b->suspend)
            result = b->callback(slot, b->user, b->id);
        // The handler may have unbound itself (and its record been bound
        // again): a result then no longer speaks for this record.
        bool same = b->serial == serial && b->node.list == list;
        // The stop part of the result holds even when the record is no longer this binding; only
        // the unbinding is skipped then, so that a newer binding in the same record survives.
        if (result == UI_BIND_UNBIND_PASS || result == UI_BIND_UNBIND_STOP) {
            if (same)
                uiBindingFree(b);
            if (result == UI_BIND_UNBIND_STOP)
                return;
        } else if (result != UI_BIND_PASS) {
            return;
        }
        // A handler that removed the next one of this slot ends the walk
        // rather than stepping onto another list.
        if (nb && (nb->serial != nextSerial || nb->node.list != list))
            return;
        n = next;
    }
}

// Does not apply pending resumes, so a handler that was resumed but not yet woken stays silent
// here; uiBindingDispatchFresh wakes those of its slot first.
void uiBindingDispatch(int32_t controller, int32_t button, int32_t mode)
{
    if (!s_set || controller < 0 || controller >= UI_BIND_CONTROLLERS || button < 0 || button >= UI_BIND_BUTTONS ||
        mode < 0 || mode >= UI_BIND_MODES)
        return;
    uiBindingRunSlot(controller * 80 + mode * 20 + button);
}

void uiBindingDispatchFresh(int32_t controller, int32_t button, int32_t mode)
{
    if (!s_set || controller < 0 || controller >= UI_BIND_CONTROLLERS || button < 0 || button >= UI_BIND_BUTTONS ||
        mode < 0 || mode >= UI_BIND_MODES)
        return;
    uiBindingApplyResumes(s_set->lists[controller * 80 + mode * 20 + button]);
    uiBindingRunSlot(controller * 80 + mode * 20 + button);
}

// Input bits 0 to 3 are up, right, down and left; output bits 0 to 3 are up, down, right and left.
// A direction counts as straight only with neither neighbour held, and pairs of neighbours become
// the diagonals 16 to 19. Up with right (0x3) gives just 0x10000.
uint32_t uiBindingMapWord(uint32_t w)
{
    auto bit = [w](int32_t k) { return (w >> k) & 1u; };
    uint32_t m = 0;
    if (bit(0) && !bit(1) && !bit(3))
        m |= 1u << 0;
    if (bit(2) && !bit(1) && !bit(3))
        m |= 1u << 1;
    if (bit(1) && !bit(0) && !bit(2))
        m |= 1u << 2;
    if (bit(3) && !bit(0) && !bit(2))
        m |= 1u << 3;
    static const uint8_t kButtons[][2] = {{5, 17}, {6, 18}, {7, 23}, {8, 21}, {9, 24},
                                          {10, 22}, {11, 19}, {12, 20}, {13, 25}};
    for (const auto &b : kButtons)
        if (bit(b[1]))
            m |= 1u << b[0];
    // One input bit sets two binding buttons, 14 and 15, so handlers on either one run.
    if (bit(16))
        m |= 3u << 14;
    if (bit(0) && bit(1))
        m |= 1u << 16;
    if (bit(0) && bit(3))
        m |= 1u << 17;
    if (bit(1) && bit(2))
        m |= 1u << 18;
    if (bit(2) && bit(3))
        m |= 1u << 19;
    return m;
}

// The order of the tables is the priority: the first direction and the first button found win.
// Bits 0, 1, 5 and 6 (0x63) come out as 0 and 6 (0x41).
uint32_t uiBindingSingleFilter(uint32_t m)
{
    static const uint8_t kDirs[] = {0, 1, 2, 3, 16, 17, 18, 19, 4};
    static const uint8_t kButtons[] = {6, 5, 7, 8, 9, 10, 11, 12, 13};
    uint32_t out = 0;
    for (uint8_t k : kDirs)
        if (m & (1u << k)) {
            out |= 1u << k;
            break;
        }
    bool found = false;
    for (uint8_t k : kButtons)
        if (m & (1u << k)) {
            out |= 1u << k;
            found = true;
            break;
        }
    // The pair 14 and 15 passes together, but only when no button of the table was found.
    if (!found && (m & (3u << 14)))
        out |= m & (3u << 14);
    return out;
}

// Direction bits 0-3 from four button bytes of one edge.
static uint32_t uiStickDirs(uint32_t bytes, int32_t up, int32_t right, int32_t down, int32_t left)
{
    // With the first set's order 10, 9, 11, 8, a word of 0x600 gives 3, up and right, in the same
    // bit order as the pad's own directions.
    return ((bytes >> up) & 1u) | ((bytes >> right) & 1u) << 1 | ((bytes >> down) & 1u) << 2 |
           ((bytes >> left) & 1u) << 3;
}

int32_t uiBindingTaskRun(void *work)
{
    const UiBindTaskWork *wk = static_cast<const UiBindTaskWork *>(work);
    if (!s_set || !wk)
        return 0;
    bool any = false;
    for (int32_t c = 0; c < UI_BIND_CONTROLLERS; c++) {
        const PadState *p = padState(c);
        if (!p)
            continue;
        const uint32_t words[4] = {p->pressed, p->repeat, p->held, p->released};
        const uint32_t bytes[4] = {p->bytePressed, p->byteRepeat, p->byteHeld, p->byteReleased};
        for (int32_t mode = 0; mode < UI_BIND_MODES; mode++) {
            uint32_t w = words[mode];
            if (mode == 1 && (p->pressed & ~0xFu))
                w &= ~0xFu;   // a held direction does not repeat over a button press
            if (wk->firstDirs)
                w |= uiStickDirs(bytes[mode], 10, 9, 11, 8);
            if (wk->secondDirs)
                w |= uiStickDirs(bytes[mode], 14, 13, 15, 12);
            uint32_t m = uiBindingMapWord(w);
            if (wk->singleFilter)
                m = uiBindingSingleFilter(m);
            // Firing is only recorded here. No handler runs until all ports are read, so a handler
            // cannot change the switches in the middle of the reading.
            for (int32_t k = 0; k < UI_BIND_BUTTONS; k++)
                if (m & (1u << k)) {
                    s_set->fired[c * 80 + mode * 20 + k] = 1;
                    any = true;
                }
        }
    }
    // Without a fired slot the run ends here, and pending resumes wait for a later run.
    if (!any)
        return 0;
    for (int32_t slot = 0; slot < UI_BIND_SLOTS; slot++) {
        // Done for every slot, fired or not, just before its turn. A resume made by a handler
        // therefore already wakes bindings in higher slots during the same run.
        uiBindingApplyResumes(s_set->lists[slot]);
        if (s_set->fired[slot]) {
            uiBindingRunSlot(slot);
            s_set->fired[slot] = 0;
        }
    }
    return 0;
}

static UiBindTaskWork *uiBindTaskWork() { return static_cast<UiBindTaskWork *>(uiTaskGetWork(s_task)); }

void uiBindingsSecondDirsOn()
{
    // Without task work the switch does nothing, and uiBindingsSecondDirsGet then reads 0.
    if (UiBindTaskWork *w = uiBindTaskWork())
        w->secondDirs = 1;
}

void uiBindingsSecondDirsOff()
{
    if (UiBindTaskWork *w = uiBindTaskWork())
        w->secondDirs = 0;
}

int32_t uiBindingsSecondDirsGet()
{
    UiBindTaskWork *w = uiBindTaskWork();
    return w ? w->secondDirs : 0;
}

void uiBindingsInit()
{
    // Set and task are checked separately, so a further call creates only what is still lacking.
    if (!s_set) {
        UiBindingSet *set = static_cast<UiBindingSet *>(memCalloc(1, sizeof(UiBindingSet)));
        if (!set)
            return;
        set->count = UI_BIND_SLOTS;
        for (UiList *&l : set->lists) {
            l = uiListCreate();
            if (!l) {   // out of memory: no set, and binding refuses with -1
                for (UiList *m : set->lists)
                    uiListFree(m);
                memFree(set);
                return;
            }
        }
        // Stored only once all lists exist, so a set that is present has a list for each slot and
        // the binding and dispatch code need not test them.
        s_set = set;
    }
    if (!s_task) {
        s_task = uiTaskCreate(nullptr, uiBindingTaskRun, nullptr, sizeof(UiBindTaskWork), nullptr);
        // The defaults are written before the task is added, so its first run already sees them.
        if (UiBindTaskWork *w = uiBindTaskWork()) {
            w->firstDirs = 1;
            w->singleFilter = 1;
            w->secondDirs = 0;
        }
        uiTaskAdd(s_task);
    }
}

void uiBindingsForget()
{
    s_set = nullptr;
    s_task = nullptr;
    // With the free list empty too, binding returns -1 after a new uiBindingsInit until
    // uiBindingRecordsReset has run. The serial counter goes on from its old value.
    freeBindings = UiList{};
    for (UiBinding &b : bindingRecords)
        b = UiBinding{};
}
