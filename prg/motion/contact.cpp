// Contact tracks, clip travel and the stuck-actor watchdog.
#include "prg/motion/motion.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion_internal.h"
#include "prg/motion/pose.h"

#include <cstdio>
#include <cstring>

int32_t motPeakStep;

namespace {

const int16_t kDefaultSample[3] = {0, -32, -152};

void trackSample(const MotFileClip *c, int step, int16_t out[3])
{
    if (!c || c->trackCount == 0) {
        std::memcpy(out, kDefaultSample, sizeof kDefaultSample);
        return;
    }
    if (step < 0)
        step = 0;
    if (uint32_t(step) >= c->trackCount)
        step = int(c->trackCount) - 1;
    std::memcpy(out, motBankBytes(c) + c->trackOffset + 6u * uint32_t(step), 6);
}

}  // namespace

void motContactPoint(uint16_t id, int step, uint8_t *kind, int16_t out[3])
{
    const MotFileClip *c = motClipOf(id);
    if (kind)
        *kind = c ? motRecTrackKind(c->record) : 0;
    trackSample(c, step, out);
}

void motSampleContact(float out[3], const MotContactSample &s)
{
    const MotFileClip *c = motClipOf(s.motionId);
    float t = s.time > 0.0f ? s.time : 0.0f;
    int step = int(t / 2.0f);
    float w = (t - 2.0f * float(step)) / 2.0f;
    int16_t a[3], b[3];
    trackSample(c, step, a);
    trackSample(c, step + 1, b);
    float off[3];
    for (int i = 0; i < 3; i++)
        off[i] = float(a[i]) + (float(b[i]) - float(a[i])) * w;
    float scale = s.scale > 0.0f ? s.scale : 1.0f;
    motPlaceOffset(s.rootX, s.rootY, s.rootZ, s.facing, s.mirror, off, scale, out);
}

namespace {

// A clip that drives the player at its own speed covers its travel step by
// step: the sum of the displacement bytes + 1 of the two-frame steps from
// `start` to `target`.
int32_t travelBySteps(const uint8_t *d, uint32_t count, float start, float target)
{
    int first = int(start / 2.0f), last = int(target / 2.0f);
    if (last <= first) {
        motPeakStep = 0;
        return 0;
    }
    if (!d) {
        motPeakStep = 256;
        return (last - first) * 256;
    }
    int32_t sum = 0, peak = 0;
    for (int s = first; s < last; s++) {
        int idx = s < int(count) ? s : int(count) - 1;
        int32_t v = int32_t(d[2 * idx + 1]) + 1;
        sum += v;
        if (v > peak)
            peak = v;
    }
    motPeakStep = peak;
    return sum;
}

// A speed-driven clip runs the player at the planned speed x (byte + 1) /
// 256 of the step each game frame plays (motApplyMotionSpeed), so its travel
// is counted frame by frame as the clip plays at `rate`: distance x speed
// divisor x 256 / travel is then the speed at a full step that covers the
// distance by the target frame, in the unit of the player's own speed, and
// a slower rate (more frames) asks for less.
int32_t travelByFrames(const uint8_t *d, uint32_t count, uint16_t id, float start, float target, float rate)
{
    if (!(rate > 0.0f))
        rate = motGetClipRate(id);
    if (!(rate > 0.0f))
        rate = 1.0f;
    // A clip is at most a few hundred frames long; a crawling rate is
    // counted up to this many game frames.
    const int32_t kMaxFrames = 1024;
    int32_t sum = 0, peak = 0, frames = 0;
    for (float t = start; t < target && frames < kMaxFrames; t += rate, frames++) {
        int32_t v = 256;
        if (d && count) {
            uint32_t s = uint32_t(t / 2.0f);
            if (s >= count)
                s = count - 1;
            v = int32_t(d[2 * s + 1]) + 1;
        }
        sum += v;
        if (v > peak)
            peak = v;
    }
    motPeakStep = d && count ? peak : (frames > 0 ? 256 : 0);
    return sum;
}

}  // namespace

int32_t motDistanceToFrame(const PlayerObject *, uint16_t id, float start, float target, float rate)
{
    const MotionRecord *r = motGetClip(id);
    if (target < 0.0f)
        target = motRecTime(r->keyFrame);
    if (start < 0.0f)
        start = 0.0f;
    uint32_t count = 0;
    const uint8_t *d = motGetClipData(id, &count);
    if (!motSpeedDriven(id))
        return travelBySteps(d, count, start, target);
    return travelByFrames(d, count, id, start, target, rate);
}

int motHasMotionSpeed(uint16_t id)
{
    uint8_t k = motRecKind(*motGetClip(id));
    return (k <= 4 || k == MOT_KIND_STEP) && motFrameCount(id) > 0;
}

// ---------------------------------------------------------------------------
// Watchdog: an actor whose state and sub-state have not changed while his
// clip sat finished for the whole limit is reported once.

namespace {
struct Watch {
    uint8_t  state;
    uint16_t sub;
    uint16_t motionId;
    int      frames;
    bool     reported;
};
Watch g_watch[MOT_ACTOR_COUNT];
}  // namespace

int motWatchdogStep(int limitFrames)
{
    int reported = 0;
    for (int i = 0; i < MOT_ACTOR_COUNT; i++) {
        const PlayerObject *p = &motPlayers[i];
        const MotionInstance *mi = p->motion.get();
        Watch &w = g_watch[i];
        bool same = w.state == p->actState && w.sub == p->actSub && w.motionId == mi->motionId;
        if (!same || !mi->live || !motIsFinished(mi) || motRecLoops(mi->record)) {
            w = {p->actState, p->actSub, mi->motionId, 0, false};
            continue;
        }
        if (++w.frames > limitFrames && !w.reported) {
            std::fprintf(stderr, "motion watchdog: actor %d stuck in state %u/%u, clip %u finished for %d frames\n",
                         i, p->actState, p->actSub, mi->motionId, w.frames);
            w.reported = true;
            reported++;
        }
    }
    return reported;
}
