// The snapshot ring of the training mode: automatic and requested
// snapshots, browsing back and forth through them, and the frame hooks the
// match tick calls.
#include <cstdlib>
#include <cstring>

#include "core/heap.h"
#include "prg/match/present/flags.h"
#include "prg/match/core/match.h"
#include "prg/match/people/pads.h"
#include "prg/match/core/records.h"
#include "prg/match/record/snapshot.h"
#include "prg/match/present/sound.h"
#include "prg/match/restart/restart.h"
#include "prg/match/core/steps.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/core/training_flags.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

enum : int32_t {
    HEAP_AREA_RING = 10,        // kinds 0 and 1
    TRAINING_MATCH = 5,
    RETRY_INTERVAL = 300,
};

static SnapshotRing *s_ring;

// ---------------------------------------------------------------------------
// Memory: kinds 0 and 1 from heap area 10, kind 2 from the general heap,
// zero-filled; the C heap when the numbered heap is not set up (tools).

static void *ringAlloc(int32_t kind, uint32_t count, uint32_t size)
{
    void *p = kind == MT_SNAP_KIND_FREE ? memCalloc(count, size) : memCallocIn(HEAP_AREA_RING, count, size);
    return p ? p : std::calloc(count, size);
}

static void ringFree(void *p)
{
    if (memAreaOfPointer(p) != MEM_AREA_NONE)
        memFree(p);
    else
        std::free(p);
}

static uint32_t inputFrameCount(const SnapshotRing *r) { return r->capacity * r->interval; }

// Entries and the input buffer for the ring's kind.
static void mtSnapshotRingAlloc(SnapshotRing *r)
{
    r->entries = static_cast<uint8_t *>(ringAlloc(r->kind, r->capacity, mtSnapshotSize()));
    r->inputFrames = nullptr;
    if (r->kind != MT_SNAP_KIND_AUTO && inputFrameCount(r))
        r->inputFrames = static_cast<MatchPadInput *>(
            ringAlloc(r->kind, inputFrameCount(r), sizeof(MatchPadInput) * MT_PAD_PORTS));
}

void mtSnapshotRingOpenSized(int32_t kind, uint32_t capacity, uint32_t interval)
{
    if (gameSettings.snapshotRing || kind < 0 || kind > 2)
        return;
    if (!s_ring)
        s_ring = static_cast<SnapshotRing *>(ringAlloc(MT_SNAP_KIND_FREE, 1, sizeof(SnapshotRing)));
    SnapshotRing *r = s_ring;
    r->kind = kind;
    switch (kind) {
    case MT_SNAP_KIND_AUTO:
        r->capacity = 10;
        r->interval = gameSettings.trainingTime;
        break;
    case MT_SNAP_KIND_RETRY:
        r->capacity = 1;
        r->interval = RETRY_INTERVAL;
        break;
    default:
        r->capacity = capacity ? capacity : 1;
        r->interval = interval ? interval : 1;
        break;
    }
    r->cursor = -1;
    mtSnapshotRingAlloc(r);
    r->keepControllers = kind == MT_SNAP_KIND_FREE ? 1 : 0;
    gameSettings.snapshotRing = 1;
}

void mtSnapshotRingOpen(int32_t kind) { mtSnapshotRingOpenSized(kind, 1, 1); }

void mtSnapshotRingClose()
{
    if (s_ring) {
        ringFree(s_ring->entries);
        ringFree(s_ring->inputFrames);
        ringFree(s_ring);
    }
    s_ring = nullptr;
    gameSettings.snapshotRing = 0;
}

SnapshotRing *mtSnapshotRingGet() { return s_ring; }

MatchSnapshot *mtSnapshotRingEntry(const SnapshotRing *ring, uint32_t index)
{
    return reinterpret_cast<MatchSnapshot *>(ring->entries + size_t(index % ring->capacity) * mtSnapshotSize());
}

void mtSnapshotRingClearAll(SnapshotRing *ring)
{
    for (uint32_t i = 0; i < ring->capacity; i++)
        mtSnapshotRingEntry(ring, i)->inUse = 0;
}

void mtSnapshotRingSetInterval(uint32_t n)
{
    if (s_ring)
        s_ring->interval = n;
}

void mtSnapshotTakeRequest(SnapshotRing *ring) { ring->takeNow = 1; }

void mtSnapshotClearRequest(SnapshotRing *ring)
{
    if (!ring->browsing)
        mtSnapshotRingClearAll(ring);
}

int32_t mtSnapshotRingAny(const SnapshotRing *ring)
{
    for (uint32_t i = 0; i < ring->capacity; i++)
        if (mtSnapshotRingEntry(ring, i)->inUse)
            return 1;
    return 0;
}

void mtSnapshotPush(SnapshotRing *ring, int32_t kind)
{
    MatchSnapshot *e = mtSnapshotRingEntry(ring, ring->next);
    mtSnapshotSave(e, kind);
    e->inputStamp = ring->inputIndex;
    ring->next = (ring->next + 1) % ring->capacity;
    if (ring->oldest == ring->next)
        ring->oldest = (ring->oldest + 1) % ring->capacity;
}

// Brings oldest + cursor into 0 .. capacity - 1; the cursor itself may stay
// negative (an entry before oldest in storage order).
void mtSnapshotCursorNormalise(SnapshotRing *ring)
{
    int64_t cap = ring->capacity;
    while (int64_t(ring->oldest) + ring->cursor >= cap)
        ring->cursor -= int32_t(cap);
    while (int64_t(ring->oldest) + ring->cursor < 0)
        ring->cursor += int32_t(cap);
}

uint32_t mtSnapshotNearestUsed(const SnapshotRing *ring, uint32_t index)
{
    uint32_t i = index % ring->capacity;
    for (uint32_t step = 0; step < ring->capacity; step++) {
        if (mtSnapshotRingEntry(ring, i)->inUse)
            return i;
        i = i == 0 ? ring->capacity - 1 : i - 1;
    }
    return i;
}

// The entry at a cursor position (relative to oldest, wrapping).
static uint32_t slotAt(const SnapshotRing *ring, int64_t cursor)
{
    int64_t cap = ring->capacity;
    return uint32_t(((int64_t(ring->oldest) + cursor) % cap + cap) % cap);
}

int32_t mtSnapshotRestoreAtCursor(SnapshotRing *ring, int32_t kind, int32_t keepControllers)
{
    mtSnapshotCursorNormalise(ring);
    uint32_t at = slotAt(ring, ring->cursor);
    MatchSnapshot *e = mtSnapshotRingEntry(ring, at);
    if (!mtSnapshotRestore(e, kind, keepControllers))
        return 0;
    ring->inputIndex = e->inputStamp;
    ring->next = (at + 1) % ring->capacity;
    ring->browseFrames = 0;
    return 1;
}

// ---------------------------------------------------------------------------
// Frame hooks.

int32_t mtSnapshotRingActive()
{
    if (!s_ring)
        return 0;
    return gameSettings.matchType != TRAINING_MATCH || mtTrainingKind0Variant0() || mtTrainingKindIs2();
}

// The training request to go back to the marked point.
static bool backRequest() { return matchState.trainingWord != 0; }

int32_t mtSnapshotRingHolds() { return s_ring && (s_ring->browsing || backRequest()) ? 1 : 0; }

void mtSnapshotRingHook()
{
    SnapshotRing *r = s_ring;
    if (!r || r->kind == MT_SNAP_KIND_RETRY)
        return;
    bool due = r->interval == 0 || r->frameCount % r->interval == 0 || r->takeNow;
    if (due && !r->browsing && mtTrainingKind0Variant0()) {
        mtSnapshotPush(r, r->kind);
        r->frameCount = 0;
        r->takeNow = 0;
    }
}

void mtSnapshotRingStoreFrame()
{
    SnapshotRing *r = s_ring;
    if (!mtSnapshotRingActive())
        return;
    if (r->replaying && r->inputFrames && inputFrameCount(r)) {
        mtPadInputLoad(&r->inputFrames[size_t(r->inputIndex % inputFrameCount(r)) * MT_PAD_PORTS]);
        r->inputIndex = (r->inputIndex + 1) % inputFrameCount(r);
    }
    r->frameCount += 1;
}

void mtSnapshotRingFrameStart()
{
    SnapshotRing *r = s_ring;
    if (!mtSnapshotRingActive())
        return;
    if (r->inputIndex == 0)
        r->inputIndex = inputFrameCount(r) ? inputFrameCount(r) - 1 : 0;
    else
        r->inputIndex -= 1;
}

void mtSnapshotRingFrameEnd()
{
    SnapshotRing *r = s_ring;
    if (!mtSnapshotRingActive())
        return;
    if (r->replaying && r->inputIndex == r->replayEnd)
        r->replaying = 0;
    r->browseFrames += 1;
}

static bool heldMotion(uint16_t id) { return id >= 1482 && id <= 1505; }

void mtSnapshotMotionsRestart()
{
    for (int32_t a = 0; a < MOT_ACTOR_COUNT; a++)
        if (heldMotion(motInstances[a].motionId))
            motStart(&motInstances[a], motInstances[a].motionId, 0.0f);
}

int32_t mtSnapshotMotionHoldStep()
{
    SnapshotRing *r = s_ring;
    if (!mtSnapshotRingActive() || r->motionHold != 1)
        return 0;
    // The held motions are the set-piece pack's: wait for bank 4 to hold
    // the restored match's set (its load is started here when needed).
    if (!mtTakerMotionsRestore())
        return 1;
    r->motionHold = 0;
    mtSnapshotMotionsRestart();
    return 0;
}

int32_t mtSnapshotPlaybackStep()
{
    bool held = s_ring && s_ring->motionHold == 1;
    if (mtSnapshotMotionHoldStep())
        return 1;
    return held ? 2 : 0;
}

// ---------------------------------------------------------------------------
// Browsing.

enum : uint32_t {
    PAD_BACK = 1u << 28,
    PAD_FORWARD_PRESSED = 1u << 21,
    PAD_BACKWARD_PRESSED = 1u << 23,
    PAD_FORWARD_REPEAT = 1u << 1,
    PAD_BACKWARD_REPEAT = 1u << 3,
    PAD_LEAVE = (1u << 28) | 0xf0u,
};

static void browseStart(SnapshotRing *r, uint32_t pressed)
{
    bool asked = (pressed & PAD_BACK) && gameSettings.trainingTime == 1 && mtCam.replayHasPrevious() &&
                 gameSettings.restartPrompt && !gameSettings.paused;
    if (!asked && !backRequest())
        return;
    bool requestAbsent = !backRequest();
    matchState.trainingWord = 0;
    gameSettings.restartPrompt = 0;
    r->replayEnd = r->inputIndex;
    mtReqMarkerRefresh();
    r->cursor = int32_t(mtSnapshotNearestUsed(r, slotAt(r, r->cursor))) - int32_t(r->oldest);
    mtSnapshotCursorNormalise(r);
    r->browsing = 1;
    mtSnapshotRestoreAtCursor(r, r->kind, r->keepControllers);
    if (requestAbsent)
        mtEffectCue(0);
}

// One step forward (+1) or back (-1); refused onto a free entry and past
// either end of the valid range.  In a full ring the entry just before
// oldest in storage order (the next one to be overwritten) still holds the
// earliest snapshot: its cursor is -1 (capacity - 1 when oldest is 0) and
// the newest sits one below it.  So a forward step may not land on that
// entry and a backward step may not land on the newest: the ring never
// wraps from the newest snapshot to the earliest or back.
static void browseStep(SnapshotRing *r, int32_t dir)
{
    int32_t old = r->cursor;
    int32_t cap = int32_t(r->capacity);
    r->cursor += dir;
    mtSnapshotCursorNormalise(r);
    int32_t c = r->cursor;
    bool pastEnd = dir > 0 ? (c == -1 || c == cap - 1) : (c == -2 || c == cap - 2);
    if (!pastEnd && mtSnapshotRingEntry(r, slotAt(r, c))->inUse &&
        mtSnapshotRestoreAtCursor(r, r->kind, r->keepControllers)) {
        mtEffectCue(6);
        return;
    }
    r->cursor = old;
}

static void browseLeave(SnapshotRing *r)
{
    r->browsing = 0;
    uint8_t hold = matchState.stoppageHold;
    mtCam.replayClear();
    matchState.stoppageHold = hold;
    uint32_t last = (r->next + r->capacity - 1) % r->capacity;
    mtSnapshotRingClearAll(r);
    mtSnapshotRingEntry(r, last)->inUse = 1;
    r->oldest = last;
    r->cursor = 0;
    r->frameCount = 0;
    if (mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_GOAL)
        gameSettings.restartPrompt = 1;
    // the players the controllers drive get their slots again
    mtPadSlotsRefreshAll();
    mtPadAssignAll();
    r->browseFrames = 0;
    mtEffectCue(0);
}

void mtSnapshotRingBrowse(SnapshotRing *r)
{
    uint32_t pressed = matchPadInput[0].pressed;
    uint32_t repeat = matchPadInput[0].repeat;
    if (!r->browsing) {
        if (mtSnapshotRingAny(r))
            browseStart(r, pressed);
        return;
    }
    if ((repeat & PAD_FORWARD_REPEAT) || (pressed & PAD_FORWARD_PRESSED))
        browseStep(r, 1);
    else if ((repeat & PAD_BACKWARD_REPEAT) || (pressed & PAD_BACKWARD_PRESSED))
        browseStep(r, -1);
    if (repeat & PAD_LEAVE)
        browseLeave(r);
}

void mtSnapshotRingBrowseStep()
{
    if (s_ring)
        mtSnapshotRingBrowse(s_ring);
}
