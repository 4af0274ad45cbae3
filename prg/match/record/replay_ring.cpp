// The replay ring's storage, clearing, the two position forms and the check
// of a ring image read from outside.
#include "prg/match/record/replay_ring.h"

#include <cmath>
#include <cstring>

#include "core/heap.h"
#include "prg/match/core/records.h"
#include "prg/motion/motion.h"

static_assert(MEM_REPLAY_HEAD_BYTES == offsetof(ReplayRing, frame));
static_assert(MEM_REPLAY_FRAME_BYTES == sizeof(ReplayFrame) * RPL_FRAMES);

ReplayCursor rplCursor;
ReplayCarry  rplCarry;

namespace {

constexpr uint32_t kReplayGameMode = 10;   // a loaded ring is shown: never cleared nor converted

// Before the heap block is mapped (tools and tests that never map it).
ReplayRing s_ownRing;

bool loadedRingShown() { return gameSettings.matchType == kReplayGameMode; }

// One coordinate chain of the ring: the x, y, z words of actor `a` (0-22)
// or of the ball (a = MOT_ACTOR_COUNT).
int16_t *words(ReplayFrame &f, int32_t a) { return a < MOT_ACTOR_COUNT ? f.actor[a].pos : f.ball; }

// A frame without a recording, or an actor absent in it: never converted.
bool tagged(const ReplayFrame &f, int32_t a)
{
    return !rplFrameRecorded(f) || (a < MOT_ACTOR_COUNT && f.actor[a].pos[0] == RPL_EMPTY_TAG);
}

// Frames from the oldest (L + 1) to the newest but one (L - 1).
uint16_t stepsOf() { return uint16_t(RPL_FRAMES - 1); }

void toPlayback(ReplayRing *r, uint16_t last, int32_t a)
{
    // Newest first: each frame's absolute position is the chain's absolute
    // start plus the sum of the differences from it up to that start.  A
    // frame whose next frame is absent was never made a difference: the
    // chain starts again from it.
    const int16_t *newest = words(r->frame[last], a);
    bool chain = !tagged(r->frame[last], a);
    int16_t base[3] = {newest[0], newest[1], newest[2]};
    float sum[3] = {0.0f, 0.0f, 0.0f};
    uint16_t j = last;
    for (uint16_t n = 0; n < stepsOf(); n++) {
        j = rplPrev(j);
        int16_t *w = words(r->frame[j], a);
        if (tagged(r->frame[j], a)) {
            chain = false;
            continue;
        }
        if (!chain) {
            for (int k = 0; k < 3; k++) {
                base[k] = w[k];
                sum[k] = 0.0f;
            }
            chain = true;
            continue;
        }
        // A chain whose differences sum beyond the 16-bit word (a wrapped
        // difference, or a ring image read from a file) is truncated to a
        // whole number first and then kept to its low 16 bits, as the
        // recording form keeps them: a float outside the word's range has
        // no defined conversion to it.
        for (int k = 0; k < 3; k++) {
            sum[k] += float(w[k]);
            w[k] = int16_t(int32_t(std::trunc(float(base[k]) + sum[k] * 0.0625f)));
        }
    }
}

void recordingForm(ReplayRing *r, uint16_t last, int32_t a)
{
    // Oldest first, so the next frame still holds its absolute position.
    uint16_t j = rplNext(last);
    for (uint16_t n = 0; n < stepsOf(); n++, j = rplNext(j)) {
        int16_t *w = words(r->frame[j], a);
        const int16_t *next = words(r->frame[rplNext(j)], a);
        if (tagged(r->frame[j], a) || tagged(r->frame[rplNext(j)], a))
            continue;
        for (int k = 0; k < 3; k++)
            w[k] = int16_t((w[k] - next[k]) * 16);
    }
}

bool motionKnown(uint16_t id) { return id == RPL_EMPTY_MOTION || motFrameCount(id) > 0 || (id >= RPL_FIRST_GENERIC && id < MOT_ID_COUNT); }

void markAbsent(ReplayActorRecord &a)
{
    a.pos[0] = RPL_EMPTY_TAG;
    a.pos[2] = RPL_ABSENT_Z;
    a.motionWord = (a.motionWord & ~RPL_M_ID) | RPL_EMPTY_MOTION;
}

float finiteOr0(float v) { return std::isfinite(v) ? v : 0.0f; }

void emptyFrames(ReplayRing *r)
{
    for (ReplayFrame &f : r->frame) {
        f.ball[0] = RPL_EMPTY_TAG;
        f.specialPack = 0;
        f.styleSet = 0;
        for (ReplayActorRecord &a : f.actor) {
            uint32_t w = a.motionWord & ~(RPL_M_ID | RPL_M_SOURCE_ID);
            a.motionWord = w | RPL_EMPTY_MOTION | (uint32_t(RPL_EMPTY_MOTION) << RPL_M_SOURCE_SHIFT);
            a.time = 0.0f;
            a.sourceTime = 0.0f;
        }
    }
}

}  // namespace

// The ring moves into the shell's storage once the heap block is mapped,
// taking what it holds with it.
ReplayRing *rplRing()
{
    static ReplayRing *s_used = &s_ownRing;
    void *image = memReplayRingImage();
    ReplayRing *r = image ? static_cast<ReplayRing *>(image) : &s_ownRing;
    if (r != s_used) {
        std::memcpy(static_cast<void *>(r), s_used, sizeof *r);
        s_used = r;
    }
    return r;
}

void rplNeighboursAround(uint16_t index)
{
    uint16_t p1 = rplPrev(index), n1 = rplNext(index);
    uint16_t *k = rplCursor.near;
    k[0] = rplPrev(p1);
    k[1] = p1;
    k[2] = index;
    k[3] = n1;
    k[4] = rplNext(n1);
}

void rplRingReset(ReplayRing *ring)
{
    std::memset(ring, 0, sizeof *ring);
    emptyFrames(ring);
}

void rplClearBuffer()
{
    if (loadedRingShown())
        return;
    emptyFrames(rplRing());
    matchState.replayFrame = 0;
    matchState.stoppageHold = 0;
    rplNeighboursAround(0);
}

void rplRingToPlayback(ReplayRing *ring, uint16_t last)
{
    for (int32_t a = 0; a <= MOT_ACTOR_COUNT; a++)
        toPlayback(ring, last % RPL_FRAMES, a);
}

void rplDeltaEncode(uint8_t toRecording)
{
    if (loadedRingShown())
        return;
    ReplayRing *r = rplRing();
    uint16_t last = rplCursor.lastRecorded % RPL_FRAMES;
    // Every actor's chain is converted, the inactive ones too: one left in
    // the playback form would be read as differences by the next
    // conversion.
    for (int32_t a = 0; a <= MOT_ACTOR_COUNT; a++) {
        if (toRecording)
            recordingForm(r, last, a);
        else
            toPlayback(r, last, a);
    }
}

int32_t rplHasPreviousFrame()
{
    if (matchState.stoppageHold != 1)
        return 0;
    return rplFrameRecorded(rplRing()->frame[rplPrev(matchState.replayFrame % RPL_FRAMES)]) ? 1 : 0;
}

int32_t rplImageCheck(ReplayRing *ring)
{
    int32_t recorded = 0, fixed = 0;
    for (ReplayFrame &f : ring->frame) {
        if (!rplFrameRecorded(f))
            continue;
        recorded++;
        if (f.specialPack != 0xffff && f.specialPack >= MOT_SET_COUNT)
            f.specialPack = 0xffff;
        if (f.styleSet != 0xffff && f.styleSet >= MOT_SET_COUNT)
            f.styleSet = 0xffff;
        for (ReplayActorRecord &a : f.actor) {
            a.time = finiteOr0(a.time);
            a.sourceTime = finiteOr0(a.sourceTime);
            if ((a.lookState >> 3) >= MOT_ACTOR_COUNT)
                a.lookState &= 7;
            if (a.pos[0] == RPL_EMPTY_TAG)
                continue;
            uint16_t id = uint16_t(a.motionWord & RPL_M_ID);
            uint16_t source = uint16_t((a.motionWord & RPL_M_SOURCE_ID) >> RPL_M_SOURCE_SHIFT);
            bool fading = a.flags & RPL_F_FADING;
            if (!motionKnown(id) || (fading && !motionKnown(source))) {
                markAbsent(a);
                fixed++;
            }
        }
    }
    return recorded ? fixed : -1;
}
