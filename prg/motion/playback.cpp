// Clip playback on a MotionInstance and the queries on it.
//
// Every time here is in clip frames; record bytes go through motRecTime.
#include "prg/motion/motion.h"
#include "prg/motion/motion_internal.h"

#include <cmath>

namespace {

// The cyclic (synchronised) motions: a synced change between two of them
// carries the position in the sync window.  25 and 26 count only as the
// clip being left.
bool cyclicId(uint16_t id, bool asOld)
{
    if (id == 25 || id == 26)
        return asOld;
    static const uint16_t ranges[][2] = {
        {19, 19}, {21, 21}, {24, 29}, {38, 40}, {43, 44}, {47, 47}, {49, 51}, {57, 58},
        {183, 183}, {193, 194}, {199, 205}, {475, 475}, {585, 585}, {590, 590}, {597, 600},
        {808, 808}, {813, 813}, {819, 820}, {847, 847}, {856, 857}, {1032, 1036}, {1158, 1160},
    };
    for (const auto &r : ranges)
        if (id >= r[0] && id <= r[1])
            return true;
    return false;
}

float frames(const MotionInstance *mi) { return float(motFrameCount(mi->motionId)); }

float windowStart(const MotionRecord &r) { return motRecTime(r.syncStart); }
float windowEnd(const MotionRecord &r) { return motRecTime(r.syncEnd); }

// Position of time in the window as 0..1 (before: 0, after: 1).
float windowFraction(const MotionRecord &r, float t)
{
    float s = windowStart(r), e = windowEnd(r);
    if (e <= s)
        return 0.0f;
    if (t <= s)
        return 0.0f;
    if (t >= e)
        return 1.0f;
    return (t - s) / (e - s);
}

// Holds the playing clip as the cross-fade source and starts a fade of n frames.
void beginFade(MotionInstance *mi, int n, uint16_t srcId, float srcTime, uint8_t srcMirror)
{
    if (n < 1)
        n = 1;
    mi->fadeMotionId = srcId;
    mi->fadeTime = srcTime;
    mi->fadeMirror = srcMirror;
    mi->fadeWeight = 0.0f;
    mi->fadeStep = 1.0f / float(n);
    mi->fading = 1;
    mi->fadeRunsClip = 1;
}

void setTime(MotionInstance *mi, float t)
{
    mi->time = t;
    mi->prevTime = t - mi->rate;
}

// Half a cycle of the clip: half its sync window, or half the clip.
float halfCycle(const MotionInstance *mi)
{
    float s = windowStart(mi->record), e = windowEnd(mi->record);
    return e > s ? (e - s) * 0.5f : frames(mi) * 0.5f;
}

}  // namespace

int motIsCyclic(uint16_t id) { return cyclicId(id, false); }

int motClampInt(int value, int max, int min)
{
    if (value > max)
        return max;
    if (value < min)
        return min;
    return value;
}

// ---------------------------------------------------------------------------
// Starting.

void motStart(MotionInstance *mi, uint16_t id, float start)
{
    if (mi->motionId != id)
        mi->changeMark = 1;
    mi->motionId = id;
    mi->record = *motGetClip(id);
    float base = motGetClipRate(id);
    mi->rate = base > 0.0f ? base : motTimeStep;
    float n = frames(mi);
    // A generic or special id whose clip is not loaded keeps the frame asked for.
    bool unloaded = n == 0.0f && id >= MOT_ID_GENERIC_FIRST;
    if (!unloaded && (!(start >= 0.0f) || start > n))
        start = 0.0f;
    setTime(mi, start);
    mi->frameNo = 0;
    mi->fading = 0;
    mi->fadeWeight = 1.0f;
    mi->wrapped = 0;
    mi->justStarted = 1;
}

void motStartAtTime(MotionInstance *mi, uint16_t id, float time)
{
    motStart(mi, id, 0.0f);
    setTime(mi, time);
}

void motStartAtFraction(MotionInstance *mi, uint16_t id, int fraction)
{
    motStart(mi, id, 0.0f);
    fraction = motClampInt(fraction, 10000, 0);
    setTime(mi, frames(mi) * float(fraction) / 10000.0f);
}

float motStartAtPhase(MotionInstance *mi, uint16_t id, int phase)
{
    bool whole = (mi->record.flags & MOT_FLAG_PHASE_WHOLE) != 0;
    motStart(mi, id, 0.0f);
    if (phase < 0)
        phase = 0;
    if (phase > 10000)
        phase %= 10000;
    float f = phase / 10000.0f;
    float s = windowStart(mi->record), e = windowEnd(mi->record);
    float t = (whole || e <= s) ? f * frames(mi) : s + f * (e - s);
    setTime(mi, t);
    return t;
}

void motResetInstance(MotionInstance *mi) { motStart(mi, MOT_ID_REST, 0.0f); }

void motSetSpeedPercent(MotionInstance *mi, int percent)
{
    float base = motGetClipRate(mi->motionId);
    if (base <= 0.0f)
        base = mi->motionId >= MOT_ID_HALF_FIRST && mi->motionId <= MOT_ID_HALF_LAST ? motTimeStep * 0.5f
                                                                                     : motTimeStep;
    mi->rate = base * float(100 + percent) / 100.0f;
}

void motSetNearbyFlag(const PlayerObject *p, int on)
{
    for (int i = 1; i < MOT_ACTOR_COUNT; i++)
        if (i != p->id)
            motInstances[i].nearby = uint8_t(on ? 1 : 0);
}

// ---------------------------------------------------------------------------
// Stepping.

void motStepForward(MotionInstance *mi)
{
    mi->justStarted = 0;
    mi->wrapped = 0;
    if (mi->frameNo != MOT_FRAME_ENDED && mi->frameNo < MOT_FRAME_ENDED - 1)
        mi->frameNo++;
    if (mi->fading) {
        mi->fadeWeight += mi->fadeStep;
        if (mi->fadeWeight >= 1.0f - 1e-6f) {
            mi->fadeWeight = 1.0f;
            mi->fading = 0;
        } else if (!mi->fadeRunsClip) {
            mi->prevTime = mi->time;
            return;
        }
    }
    float n = frames(mi);
    if (!(mi->time >= 0.0f) || mi->time > n)
        setTime(mi, 0.0f);
    mi->prevTime = mi->time;
    mi->time += mi->rate;
    if (mi->time >= n - 0.001f) {
        if (motRecLoops(mi->record) && n > 0.0f) {
            mi->time -= n;
            if (mi->time < 0.0f)
                mi->time = 0.0f;
            mi->prevTime -= n;
            mi->wrapped = 1;
        } else {
            mi->time = n;
            mi->frameNo = MOT_FRAME_ENDED;
        }
    }
}

void motStepBackward(MotionInstance *mi)
{
    mi->justStarted = 0;
    mi->wrapped = 0;
    float n = frames(mi);
    if (!(mi->time >= 0.0f) || mi->time > n)
        setTime(mi, 0.0f);
    mi->prevTime = mi->time;
    mi->time -= mi->rate;
    if (mi->time < 0.0f) {
        if (motRecLoops(mi->record) && n > 0.0f) {
            mi->time += n;
            mi->prevTime += n;
            mi->wrapped = 1;
        } else {
            mi->time = 0.0f;
            mi->frameNo = MOT_FRAME_ENDED;
        }
    }
}

void motLoopCycle(MotionInstance *mi)
{
    float s = windowStart(mi->record), e = windowEnd(mi->record);
    if (motIsFinished(mi)) {
        if (motRecLoops(mi->record)) {
            if (mi->frameNo == MOT_FRAME_ENDED)
                mi->frameNo = 0;
            if (!mi->wrapped)
                setTime(mi, 0.0f);
        } else if (s > 0.0f) {
            mi->frameNo = 0;
            mi->wrapped = 0;
            setTime(mi, s);
        }
        return;
    }
    if (s < e && mi->time >= e)
        setTime(mi, s);
}

// ---------------------------------------------------------------------------
// Cross-fades and changes.

void motBlendSelf(MotionInstance *mi, int frames)
{
    if (!mi->fading)
        beginFade(mi, frames, mi->motionId, mi->time, mi->mirror);
    else
        beginFade(mi, frames, mi->fadeMotionId, mi->fadeTime, mi->fadeMirror);
}

void motBlendTo(MotionInstance *mi, uint16_t id, float start, int frames)
{
    uint16_t oldId = mi->motionId;
    float oldTime = mi->time;
    uint8_t oldMirror = mi->mirror;
    motStart(mi, id, start);
    beginFade(mi, frames, oldId, oldTime, oldMirror);
}

// The pose buffer flip is the model layer's; the fade source here is the
// held clip in either case, and callers set the mirror flag themselves.
void motBlendToFlip(MotionInstance *mi, uint16_t id, float start, int frames)
{
    motBlendTo(mi, id, start, frames);
}

void motEndBlend(MotionInstance *mi)
{
    mi->fading = 0;
    mi->fadeWeight = 1.0f;
}

void motChainNext(MotionInstance *mi)
{
    MotionRecord r = mi->record;
    motStartAtPhase(mi, r.followId, r.followPhase);
}

void motChainNextBlend(MotionInstance *mi)
{
    uint16_t oldId = mi->motionId;
    float oldTime = mi->time;
    uint8_t oldMirror = mi->mirror;
    motChainNext(mi);
    beginFade(mi, 6, oldId, oldTime, oldMirror);
}

// Between two cyclic clips the position in the old sync window carries over
// in proportion; otherwise the new clip starts at its window start, or at
// `time` when it has no window.
void motChangeSynced(MotionInstance *mi, uint16_t id, float time)
{
    if (mi->motionId == id)
        return;
    uint16_t oldId = mi->motionId;
    float oldTime = mi->time;
    uint8_t oldMirror = mi->mirror;
    MotionRecord oldRec = mi->record;
    bool carry = cyclicId(oldId, true) && cyclicId(id, false);
    motStart(mi, id, 0.0f);
    float s = windowStart(mi->record), e = windowEnd(mi->record);
    float t;
    if (carry && e > s)
        t = s + windowFraction(oldRec, oldTime) * (e - s);
    else if (e > s || s > 0.0f)
        t = s;
    else
        t = (time >= 0.0f && time <= frames(mi)) ? time : 0.0f;
    setTime(mi, t);
    beginFade(mi, 4, oldId, oldTime, oldMirror);
}

int motChangeBlend(MotionInstance *mi, uint16_t id, float time)
{
    if (mi->motionId == id)
        return 0;
    motBlendTo(mi, id, time, 4);
    return 1;
}

void motChangeMirrored(MotionInstance *mi, uint16_t id, int mirror)
{
    uint8_t m = mirror ? 1 : 0;
    if (mi->motionId == id && mi->mirror == m)
        return;
    uint16_t oldId = mi->motionId;
    float oldTime = mi->time;
    uint8_t oldMirror = mi->mirror;
    if (mi->motionId != id)
        motChangeSynced(mi, id, 0.0f);
    if (m != oldMirror) {
        // The other foot leads: half a cycle further on.
        float n = frames(mi);
        float t = mi->time + halfCycle(mi);
        if (n > 0.0f && t >= n)
            t = motRecLoops(mi->record) ? t - n : n;
        setTime(mi, t);
    }
    mi->mirror = m;
    beginFade(mi, 4, oldId, oldTime, oldMirror);
}

// ---------------------------------------------------------------------------
// Queries.

int motGetPhase(const MotionInstance *mi)
{
    float s = windowStart(mi->record), e = windowEnd(mi->record);
    if (e <= s)
        return mi->time >= e ? 10000 : 0;
    return int(windowFraction(mi->record, mi->time) * 10000.0f);
}

float motPhaseToFrame(const MotionInstance *mi, int phase)
{
    if (phase < 0)
        phase = 0;
    if (phase > 10000)
        phase %= 10000;
    float n = frames(mi);
    float s = windowStart(mi->record), e = windowEnd(mi->record);
    float f = e > s ? s + (e - s) * float(phase) / 10000.0f : n * float(phase) / 10000.0f;
    if (f != std::floor(f))
        f = std::ceil(f);
    return f > n ? n : f;
}

// True on the one step whose span (prevTime, time], centred on the frame
// times, covers f: f - rate/2 < time <= f + rate/2, with the lower bound taken
// from the previous step so consecutive spans meet exactly.
int motIsAtFrame(const MotionInstance *mi, float f)
{
    if (mi->fading && !mi->fadeRunsClip)
        return 0;
    float half = mi->rate * 0.5f;
    if (mi->time >= mi->prevTime)
        return (mi->prevTime + half < f && f <= mi->time + half) ? 1 : 0;
    // Played backward: the span runs the other way.
    return (mi->time - half <= f && f < mi->prevTime - half) ? 1 : 0;
}

int motIsAtKeyFrame(const MotionInstance *mi) { return motIsAtFrame(mi, motRecTime(mi->record.keyFrame)); }

int motIsAtPhase(const MotionInstance *mi, int phase) { return motIsAtFrame(mi, motPhaseToFrame(mi, phase)); }

// Ended, or (outside a cross-fade and not on its first frame) just wrapped.
int motIsFinished(const MotionInstance *mi)
{
    if (mi->frameNo == MOT_FRAME_ENDED)
        return 1;
    return (!mi->fading && !mi->justStarted && mi->wrapped) ? 1 : 0;
}

int motRecordKind6to8(const PlayerObject *p)
{
    uint8_t k = motRecKind(p->motion->record);
    return k >= 6 && k <= 8;
}
