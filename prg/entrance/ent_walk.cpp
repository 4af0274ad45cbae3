// The style sets' side of the ceremony's walk: each installed set gives
// its clips a walking speed, a speed factor and turn windows, and its
// looping idles and walks jump back at set frames.  The clip's root-motion
// bytes ({direction, speed} per two frames) carry the walker.
#include "prg/entrance/ent_local.h"
#include "prg/entrance/ent_work.h"

#include "core/random.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/scenes/phases.h"

namespace {

enum : uint32_t {
    STYLE_ROW = 65653, STYLE_PHOTO_A = 65654, STYLE_PHOTO_PLACED = 65656, STYLE_HUDDLE = 65657,
    STYLE_WALK_OUT = 65658, STYLE_ROW_CLUB = 65661, STYLE_LINE_UP_NEAR = 65662, STYLE_LINE_UP = 65663,
    STYLE_STADIUM = 65665,
};
// The general banks' clips with loop rules of their own.
enum : uint16_t { CLIP_WALK = 808, CLIP_RUN = 1033, CLIP_IDLE = 1090, CLIP_IDLE_SHIFT = 1162 };
enum : uint16_t { CLIP_STYLE_FIRST = 1434, CLIP_STYLE_LAST = 1481 };
enum : int32_t { TURN_STEP = 32 };

// A clip range's walking speed in a style set.
struct StyleSpeed {
    uint32_t style;
    uint16_t first, last;
    int32_t  base;
};
// The team row's shuffles and the photo's walk-in as given; the walk-out
// set's walks (about 1.4 m/s at 60 Hz with their speed bytes of 255) and
// the referee's walk 1450 (the walk-out's 1504) are ours.
const StyleSpeed kSpeeds[] = {
    {STYLE_ROW, 1446, 1449, 512},
    {STYLE_PHOTO_PLACED, 1435, 1435, 4608}, {STYLE_PHOTO_PLACED, 1436, 1436, 7168},
    {STYLE_PHOTO_PLACED, 1437, 1437, 5120}, {STYLE_PHOTO_PLACED, 1438, 1438, 3072},
    {STYLE_PHOTO_PLACED, 1439, 1439, 1280}, {STYLE_PHOTO_PLACED, 1440, 1440, 768},
    {STYLE_WALK_OUT, 1434, 1438, 3072}, {STYLE_WALK_OUT, 1459, 1459, 3072},
    {STYLE_WALK_OUT, 1450, 1450, 3020},
};

// Sets with an entry in the speed table, and their speed factor.
bool styleFactor(uint32_t style, float *factor)
{
    switch (style) {
    case STYLE_ROW: case STYLE_WALK_OUT: *factor = 0.5f; return true;
    case STYLE_PHOTO_PLACED: *factor = 0.35f; return true;
    default: *factor = 1.0f; return false;
    }
}

int32_t styleBase(uint32_t style, uint16_t clip)
{
    for (const StyleSpeed &s : kSpeeds)
        if (s.style == style && clip >= s.first && clip <= s.last)
            return s.base;
    return 0;
}

// A turn of `perFrame` (times the clip rate and 0.5) over the clip frames
// [from, to].
struct TurnWindow {
    uint32_t style;
    uint16_t clip;
    float    from, to, perFrame;
};
const TurnWindow kTurns[] = {
    {STYLE_PHOTO_PLACED, 1434, 140.0f, 149.0f, -910.0f},
    {STYLE_PHOTO_PLACED, 1439, 138.0f, 149.0f, 8218.756f / 12.0f},
};

float turnOffset(uint32_t style, const MotionInstance *mi, int32_t k)
{
    for (const TurnWindow &t : kTurns)
        if (t.style == style && t.clip == mi->motionId && mi->time >= t.from && mi->time <= t.to)
            return t.perFrame * mi->rate * 0.5f * float(k) * (mi->mirror ? -1.0f : 1.0f);
    return 0.0f;
}

// Loop points: PAST, past t the clip goes to f; AT, on the step that
// reaches t (a clip started beyond t plays on); REACH, at t or more it goes
// to f; END, when finished it starts again at f.
enum LoopKind : uint8_t { PAST, AT, REACH, END };
struct LoopPoint {
    uint32_t style;
    uint16_t first, last;
    LoopKind kind;
    float    t, f;
};
const LoopPoint kLoops[] = {
    {STYLE_ROW, 1446, 1449, PAST, 269.0f, 30.0f},
    {STYLE_ROW, CLIP_STYLE_FIRST, 1445, END, 0.0f, 0.0f},
    {STYLE_ROW, 1450, CLIP_STYLE_LAST, END, 0.0f, 0.0f},
    {STYLE_WALK_OUT, 1434, 1435, REACH, 64.0f, 0.0f},
    {STYLE_WALK_OUT, 1436, 1436, AT, 58.0f, 0.0f},
    {STYLE_WALK_OUT, 1438, 1438, AT, 58.0f, 0.0f},
    {STYLE_WALK_OUT, 1459, 1459, AT, 58.0f, 0.0f},
    {STYLE_WALK_OUT, 1437, 1437, AT, 194.0f, 148.0f},
    {STYLE_WALK_OUT, 1437, 1437, AT, 58.0f, 0.0f},
    {STYLE_WALK_OUT, 1442, 1442, PAST, 93.0f, 30.0f},
    {STYLE_WALK_OUT, 1446, 1446, PAST, 43.0f, 0.0f},
    {STYLE_WALK_OUT, 1448, 1448, PAST, 85.0f, 42.0f},
    {STYLE_WALK_OUT, 1450, 1450, PAST, 63.0f, 0.0f},
    {STYLE_ROW_CLUB, 1436, 1436, AT, 130.0f, 30.0f},
    {STYLE_ROW_CLUB, 1438, 1438, AT, 270.0f, 30.0f},
    {STYLE_ROW_CLUB, 1439, 1439, AT, 184.0f, 30.0f},
    {STYLE_ROW_CLUB, 1443, 1443, END, 0.0f, 0.0f},
    {STYLE_ROW_CLUB, 1456, 1456, AT, 196.0f, 30.0f},
    {STYLE_ROW_CLUB, 1457, 1457, AT, 310.0f, 20.0f},
    {STYLE_ROW_CLUB, 1458, 1458, AT, 172.0f, 30.0f},
    {STYLE_ROW_CLUB, 1459, 1459, AT, 228.0f, 28.0f},
    {STYLE_LINE_UP, 1448, 1448, PAST, 269.0f, 30.0f},
    {STYLE_STADIUM, 1442, 1442, PAST, 129.0f, 30.0f},
    {STYLE_STADIUM, 1443, 1443, PAST, 167.0f, 18.0f},
    {STYLE_STADIUM, 1444, 1444, PAST, 257.0f, 30.0f},
    {STYLE_STADIUM, 1445, 1445, PAST, 133.0f, 16.0f},
    {STYLE_STADIUM, 1446, 1446, REACH, 68.0f, 0.0f},
    {STYLE_STADIUM, 1447, 1447, REACH, 262.0f, 0.0f},
};

// Restarts the clip at frame f, keeping the rate the ceremony gave it.
void restartAt(MotionInstance *mi, float f)
{
    float rate = mi->rate;
    uint8_t mirror = mi->mirror;
    motStart(mi, mi->motionId, f);
    mi->rate = rate;
    mi->mirror = mirror;
}

bool loopHits(const LoopPoint &l, const MotionInstance *mi)
{
    switch (l.kind) {
    case PAST: return mi->time > l.t;
    case AT: return motIsAtFrame(mi, l.t) != 0;
    case REACH: return mi->time >= l.t;
    default: return motIsFinished(mi) != 0;
    }
}

}  // namespace

void scnMotionLoopPoints(int32_t actor)
{
    PlayerObject &p = motPlayers[actor];
    MotionInstance *mi = p.motion.get();
    uint32_t style = entWork.activeStyle;
    if (mi->motionId < CLIP_STYLE_FIRST) {
        // The general walks and runs keep inside their sync window; the
        // idle starts over.
        uint16_t c = mi->motionId;
        if (c == CLIP_WALK || c == CLIP_RUN || c == CLIP_IDLE_SHIFT)
            motLoopCycle(mi);
        else if (c == CLIP_IDLE && motIsFinished(mi))
            restartAt(mi, 0.0f);
        return;
    }
    if (style >= STYLE_PHOTO_A && style <= STYLE_HUDDLE)
        p.posY = 0.0f;
    for (const LoopPoint &l : kLoops)
        if (l.style == style && mi->motionId >= l.first && mi->motionId <= l.last && loopHits(l, mi)) {
            restartAt(mi, l.f);
            return;
        }
}

void scnMotionRate(int32_t actor)
{
    MotionInstance *mi = motPlayers[actor].motion.get();
    uint16_t c = mi->motionId;
    uint32_t style = entWork.activeStyle;
    float scale = 1.0f;
    if (style == STYLE_PHOTO_PLACED && c >= 1434 && c <= 1444)
        scale = 0.35f;
    else if (style == STYLE_HUDDLE && c >= 1434 && c <= 1455)
        scale = 0.5f;
    else if (style == STYLE_LINE_UP_NEAR && c == 1440)
        scale = 0.8f;
    else if (style == STYLE_STADIUM && c >= 1438 && c <= 1447 && c != 1440 && c != 1441 && c != 1444)
        scale = 0.3f + 0.1f * float(sysRandomBelow(3));
    if (entWork.flags & ENT_F_HALF_RATE)
        scale *= 2.0f;
    mi->rate *= scale;
}

void scnWalkTurn(int32_t actor)
{
    PlayerObject &p = motPlayers[actor];
    uint16_t clip = p.motion->motionId;
    if (clip == 1447 || clip == 1449 || clip == 1451)
        return;
    int32_t at = p.facing, to = p.targetFacing;
    if (at < to)
        at = at + TURN_STEP > to ? to : at + TURN_STEP;
    else if (at > to)
        at = at - TURN_STEP < to ? to : at - TURN_STEP;
    p.facing = p.heading = uint16_t(at);
}

bool scnWalkStyle(int32_t actor, int32_t k)
{
    PlayerObject &p = motPlayers[actor];
    const MotionInstance *mi = p.motion.get();
    if (mi->motionId < CLIP_STYLE_FIRST)
        return false;
    uint32_t style = entWork.activeStyle;
    float factor;
    if (!styleFactor(style, &factor)) {
        p.speed = 0;
        return true;
    }
    float turn = turnOffset(style, mi, k);
    p.facing = uint16_t(int32_t(p.facing) + int32_t(turn));
    int32_t dir = 0, byte = 0;
    phsClipBytes(mi->motionId, int32_t(mi->time), &dir, &byte);
    float top = float(k * styleBase(style, mi->motionId)) * factor;
    p.speed = int32_t(top * float(byte) / 256.0f);
    int32_t offset = dir * 256;
    p.heading = uint16_t(int32_t(p.facing) + (mi->mirror ? -offset : offset));
    return true;
}
