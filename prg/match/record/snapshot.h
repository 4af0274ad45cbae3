// Match snapshots: a copy of every per-match record taken at the end of a
// frame, and the ring of snapshots the training mode browses.
//
// The records a snapshot holds are one table (snapshot.cpp): a row names a
// record, where it lives and how many bytes it has, which bytes stay live
// when it is restored, and whether the state hash reads it.  The state hash
// and its per-record breakdown walk the same table, so a record added to
// the match is added to both by one row.  Records of other libraries join
// through mtStateBlockAdd (state_blocks.h) and sit where the AI's records
// sit in the table.
#pragma once

#include <cstdint>

// A stored snapshot.  The record bytes follow the header in one block of
// mtSnapshotSize() bytes.
struct MatchSnapshot {
    uint32_t inUse;            // 1 once the entry holds a snapshot
    uint32_t seed;             // matchRandomSeed
    uint32_t inputStamp;       // the ring's input-frame index when it was taken
    uint32_t bytes;            // record bytes that follow
};

// Ring kinds.
enum : int32_t {
    MT_SNAP_KIND_AUTO   = 0,   // ten automatic snapshots of the training
    MT_SNAP_KIND_RETRY  = 1,   // one snapshot with 300 input frames
    MT_SNAP_KIND_FREE   = 2,   // free training: caller's size, controllers restored too
};

struct MatchPadInput;

struct SnapshotRing {
    int32_t        kind;
    uint8_t       *entries;        // capacity snapshots of mtSnapshotSize() bytes
    uint32_t       capacity;
    uint32_t       interval;       // frames between automatic snapshots (0 = every hook call)
    uint32_t       frameCount;     // frames since the last automatic snapshot
    uint32_t       next;           // entry the next snapshot goes into
    uint32_t       oldest;         // oldest entry still valid
    int32_t        cursor;         // browse position relative to oldest; -1 after opening
    int32_t        browsing;
    int32_t        takeNow;
    MatchPadInput *inputFrames;    // capacity x interval frames of the eight ports; none in kind 0
    uint32_t       inputIndex;     // next input frame to replay
    uint32_t       replayEnd;      // input frame at which replaying stops
    int32_t        replaying;
    uint32_t       browseFrames;   // frames since the last restore
    int32_t        motionHold;     // a restored actor was in a held special motion
    int32_t        keepControllers;
};

// ---------------------------------------------------------------------------
// The record table.

// Bytes of one record that a restore leaves as they are.
struct MtLiveSpan {
    uint16_t offset;
    uint16_t size;
    uint8_t  kinds;            // bit k: kept in a kind-k restore
    uint8_t  whenKeep;         // 1: only when keepControllers is 0
};

enum : uint8_t {
    MT_REC_KIND2_ONLY = 1,     // copied only by a kind-2 ring
    MT_REC_NO_HASH    = 2,     // copied, not hashed (holds addresses)
    MT_REC_NO_SNAP    = 4,     // hashed, not copied
    MT_REC_SVC_HASH   = 8,     // a service's record that the hash reads too (through its save)
};

struct MtRecordRow {
    const char       *name;
    void             *data;    // null: a record kept by a service (save/restore below)
    uint32_t          size;
    uint8_t           flags;
    const MtLiveSpan *live;
    uint8_t           liveCount;
    void (*save)(void *dst);
    void (*restore)(const void *src, int32_t kind, int32_t keepControllers);
};

// The rows in snapshot order, with the registered blocks in their place.
const MtRecordRow *mtRecordRows(int32_t *count);

// Per-record hashes of the hashed rows, in table order (hashed a word at a
// time: equal records give equal values, but they do not add up to
// mtStateHash).
enum : int32_t { MT_HASH_PARTS_MAX = 80 };
struct MtHashParts {
    int32_t     count;
    const char *name[MT_HASH_PARTS_MAX];
    uint64_t    hash[MT_HASH_PARTS_MAX];
};
void mtStateHashParts(MtHashParts *out);
// Names of the records whose hashes differ, separated by ", " into buf
// (cut at size); the number of differing records.
int32_t mtHashPartsDiff(const MtHashParts *a, const MtHashParts *b, char *buf, uint32_t size);

// ---------------------------------------------------------------------------
// One snapshot.

uint32_t mtSnapshotSize();     // header and record bytes of one entry
// One zero-filled entry from the general heap (for tools and tests); free
// it with mtSnapshotFree.
MatchSnapshot *mtSnapshotCreate();
void mtSnapshotFree(MatchSnapshot *snap);
void mtSnapshotSave(MatchSnapshot *entry, int32_t kind);
// 1 when restored; 0 and no change when the entry is free.
int32_t mtSnapshotRestore(MatchSnapshot *entry, int32_t kind, int32_t keepControllers);

// ---------------------------------------------------------------------------
// The ring.

void          mtSnapshotRingOpen(int32_t kind);
// Kind 2 with the caller's capacity and interval (both at least 1).
void          mtSnapshotRingOpenSized(int32_t kind, uint32_t capacity, uint32_t interval);
void          mtSnapshotRingClose();
SnapshotRing *mtSnapshotRingGet();
void          mtSnapshotRingClearAll(SnapshotRing *ring);
void          mtSnapshotTakeRequest(SnapshotRing *ring);
// The pause menu's second entry: clears every entry unless browsing.
void          mtSnapshotClearRequest(SnapshotRing *ring);
int32_t       mtSnapshotRingAny(const SnapshotRing *ring);
MatchSnapshot *mtSnapshotRingEntry(const SnapshotRing *ring, uint32_t index);
void          mtSnapshotPush(SnapshotRing *ring, int32_t kind);
int32_t       mtSnapshotRestoreAtCursor(SnapshotRing *ring, int32_t kind, int32_t keepControllers);
uint32_t      mtSnapshotNearestUsed(const SnapshotRing *ring, uint32_t index);
void          mtSnapshotCursorNormalise(SnapshotRing *ring);
int32_t       mtSnapshotRingActive();
void          mtSnapshotRingBrowse(SnapshotRing *ring);
int32_t       mtSnapshotMotionHoldStep();
void          mtSnapshotMotionsRestart();
