// Turf and splash emitter.
#include "prg/match/present/turf.h"

#include <cmath>

#include "core/random.h"
#include "prg/match/ball/ball.h"
#include "prg/match/ball/boards.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/ball/points.h"
#include "prg/match/core/records.h"
#include "prg/match/core/steps.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_camera.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/scene/scene.h"

// Compares the ball and the actors with their positions of the frame before and starts turf or
// splash effects from the difference. turfEmitFrame drives it: ballPoints picks live or replay
// positions, ballLanding runs on a wet pitch only, and actorEmit tests the actors one by one. The
// current positions are stored last, since the tests need the old ones. turfPrevPositionsReset
// stores them without emitting, so that a jump in position is not taken for movement.
enum { REPLAY_RING = 300, BALL_ON_GROUND = -28 };

static float vecLength(const float v[3]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// A zero vector gives zeros instead of a division by zero.
static void normalised(const float v[3], float out[3])
{
    float len = vecLength(v);
    for (int32_t i = 0; i < 3; i++)
        out[i] = len > 0.0f ? v[i] / len : 0.0f;
}

static uint32_t s_emits;
uint8_t         turfOff;
uint32_t turfEmitCount() { return s_emits; }

static void emit(int32_t wet, const float pos[3], const float v[3])
{
    s_emits++;
    if (!wet) {
        objEmitTurf(pos, v);
        return;
    }
    // The wet strength is the whole-number length over 22, the truncated root of 512, clamped to
    // 0.2-1.5: length 16 gives about 0.73, length 40 gives 1.5. Turf takes the raw vector instead.
    float s = float(int32_t(vecLength(v))) / float(int32_t(std::sqrt(512.0f)));
    s = s < 0.2f ? 0.2f : (s > 1.5f ? 1.5f : s);
    float n[3];
    normalised(v, n);
    objEmitMarks(pos, n, s);
}

// The ball this frame and last frame; in a replay both from the ring.
static void ballPoints(uint8_t phase, float b[3], float bp[3])
{
    if (phase == MT_PHASE_REPLAY || phase == MT_PHASE_HIGHLIGHTS) {
        int16_t cur[3], prev[3];
        uint16_t f = matchState.replayFrame;
        mtCam.replayBall(f, cur);
        uint16_t first = 0, last = 0;
        mtCam.replayClip(&first, &last);
        // The clip's first frame has no earlier one, so both points are equal and no landing is
        // found. Elsewhere the frame before 0 is 299, the ring's last.
        if (f == first)
            for (int32_t i = 0; i < 3; i++)
                prev[i] = cur[i];
        else
            mtCam.replayBall(uint16_t(f == 0 ? REPLAY_RING - 1 : f - 1), prev);
        for (int32_t i = 0; i < 3; i++) {
            b[i] = cur[i];
            bp[i] = prev[i];
        }
        return;
    }
    b[0] = ballObject.posX;
    b[1] = ballObject.posY;
    b[2] = ballObject.posZ;
    for (int32_t i = 0; i < 3; i++)
        bp[i] = matchState.turfPrevBall[i];
}

float turfLandingStrength(const float b[3], const float bp[3], float v[3])
{
    // Heights are negative upwards, so a landing is a ball now exactly at -28 that was at a
    // smaller y. A drop with no horizontal movement does not count, and v stays unwritten on this
    // return.
    if (b[1] != float(BALL_ON_GROUND) || b[1] - bp[1] <= 0.0f ||
        mtDistSq(int32_t(b[0]), int32_t(b[2]), int32_t(bp[0]), int32_t(bp[2])) == 0)
        return 0.0f;
    v[0] = b[0] - bp[0];
    v[1] = 2.0f * (b[1] - bp[1]);
    v[2] = b[2] - bp[2];
    float s = float(int32_t(vecLength(v))) / float(int32_t(std::sqrt(2700.0f)));
    if (s >= 1.8f || v[1] >= 36.0f)
        s = 1.8f;
    // A shallow landing is weakened. A move of (30, 5, 0) gives v = (30, 10, 0), length 31 and s =
    // 31 / 51, about 0.61; then 0.9 * s - 2 * 0.0667 leaves about 0.41, still enough for a splash.
    if (v[1] < 12.0f)
        s = 0.9f * s - (12.0f - v[1]) * 0.06666667f;
    return s;
}

static void ballLanding(const float b[3], const float bp[3])
{
    float v[3];
    float s = turfLandingStrength(b, bp, v);
    if (s < 0.3f)
        return;
    const float pos[3] = {ballObject.posX, 0.0f, ballObject.posZ};
    float n[3];
    normalised(v, n);
    // Counted here because this path does not go through emit.
    s_emits++;
    objEmitMarks(pos, n, s);
}

// A foot on the ground: the start, middle or end of the contact window.
static bool footDown(const MotionInstance *mi)
{
    int p = motGetPhase(mi);
    return p < 201 || p > 9799 || (p >= 4800 && p <= 5200);
}

static void actorEmit(int32_t k, int32_t wet, uint8_t phase)
{
    PlayerObject *pl = &motPlayers[k];
    // Works on a copy, so the replay branch can swap in the clip's record without changing the
    // actor's own motion.
    MotionInstance mi = *pl->motion;
    if (!mi.live || mtFlow.actorCulled(pl) || pl->posY < 0.0f)
        return;
    if (phase == MT_PHASE_REPLAY) {
        const MotionRecord *rec = motGetClip(mi.motionId);
        if (rec)
            mi.record = *rec;
    }
    // Even actors are tested on even frames, odd ones on odd frames. Positions are still stored
    // every frame, so the distance below covers one frame.
    if ((k & 1) != int32_t(gameSettings.matchFrame & 1))
        return;
    const float *q = matchState.turfPrevActors[k];
    const float p[3] = {pl->posX, pl->posY, pl->posZ};
    int64_t m = mtDistSq(int32_t(p[0]), int32_t(p[2]), int32_t(q[0]), int32_t(q[2]));
    // On a wet pitch any movement will do; on a dry one the squared distance must exceed 576, that
    // is 24 units.
    if (wet ? m == 0 : m <= 576)
        return;
    const MotionRecord &r = mi.record;
    uint8_t kind = motRecKind(r);
    // Points back to where the actor was, so the effect flies out behind him.
    const float away[3] = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
    bool stride = (motRecLoops(r) || kind <= 2) && motRecTime(r.syncStart) <= mi.time &&
                  mi.time <= motRecTime(r.syncEnd) && mtAngleDiff8(pl->facing, pl->heading) < 9;
    if (stride) {
        // Even with a foot down, about a third of the chances are skipped at random.
        if (!footDown(&mi) || sysRandomBelow(100) >= 66)
            return;
        // Adding 0x8000 turns the facing by half a turn, which puts the effect 32 units behind the
        // actor.
        const float pos[3] = {p[0] + float(mtCosMul(pl->facing + 0x8000, 32)), 0.0f,
                              p[2] + float(mtSinMul(pl->facing + 0x8000, 32))};
        emit(wet, pos, away);
        return;
    }
    // Outside a stride there are only splashes, started at the one frame that ends the sync
    // window; an end of 0 means no such frame.
    if (!wet || r.syncEnd == 0 || !motIsAtFrame(&mi, motRecTime(r.syncEnd)))
        return;
    if (kind == 3 || kind == 4) {
        // The bone query writes the contact point: keep the match's.
        const float keep[3] = {matchState.contactPointX, matchState.contactPointY, matchState.contactPointZ};
        mtPlayerBonePosition(pl, mi.mirror ? 7 : 6);
        const float pos[3] = {matchState.contactPointX, 0.0f, matchState.contactPointZ};
        matchState.contactPointX = keep[0];
        matchState.contactPointY = keep[1];
        matchState.contactPointZ = keep[2];
        // Straight along y with length 16, so emit gives the fixed strength of about 0.73.
        const float up[3] = {0.0f, 16.0f, 0.0f};
        emit(wet, pos, up);
    } else if (kind == 5 || kind == 10) {
        const float pos[3] = {p[0], 0.0f, p[2]};
        emit(wet, pos, away);
    }
}

void turfEmitFrame()
{
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE);
    if (turfOff || phase == MT_PHASE_TRAINING)
        return;
    float b[3], bp[3];
    ballPoints(phase, b, bp);
    int32_t wet = ballPitchWet();
    if (wet)
        ballLanding(b, bp);
    for (int32_t k = 0; k < MOT_ACTOR_COUNT; k++)
        actorEmit(k, wet, phase);
    // The live ball is stored even during a replay, where ballPoints reads the ring and does not
    // use this value.
    matchState.turfPrevBall[0] = ballObject.posX;
    matchState.turfPrevBall[1] = ballObject.posY;
    matchState.turfPrevBall[2] = ballObject.posZ;
    turfPrevActorsStore();
}

void turfPrevActorsStore()
{
    for (int32_t k = 0; k < MOT_ACTOR_COUNT; k++) {
        matchState.turfPrevActors[k][0] = motPlayers[k].posX;
        matchState.turfPrevActors[k][1] = motPlayers[k].posY;
        matchState.turfPrevActors[k][2] = motPlayers[k].posZ;
    }
}

void turfPrevPositionsReset()
{
    matchState.turfPrevBall[0] = ballObject.posX;
    matchState.turfPrevBall[1] = ballObject.posY;
    matchState.turfPrevBall[2] = ballObject.posZ;
    turfPrevActorsStore();
}

void mtAdvantageTrackClear() { matchState.advantageTrack.active = 0; }
