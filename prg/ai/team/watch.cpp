// The watch update: a computer-run player running to his AI target must not
// run through the player on the ball, nor stand too near the ball at a free
// kick.  It watches one player (the ball owner, else his side's chaser; at a
// free kick the ball itself) at the point where he will be 22 frames ahead,
// and once the runner comes within a radius of it, replaces his target for
// a few turns by a point on a circle around that point, swung from his side
// toward the side where his own target lies.  While the run stage is set the
// pace and target setters and the behaviour choice leave him alone.
#include <cmath>

#include "prg/ai/ai_local.h"
#include "prg/ai/ai_pending.h"
#include "prg/ai/team/team.h"
#include "prg/ai/zones.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"

static int32_t trunc32(float v) { return static_cast<int32_t>(v); }
static uint32_t distSqT(float x1, float z1, float x2, float z2)
{
    return aiU32(mtDistSq(trunc32(x1), trunc32(z1), trunc32(x2), trunc32(z2)));
}
static int32_t rootOf(uint32_t v) { return static_cast<int32_t>(mtSqrt(static_cast<float>(v))); }
static int32_t turn(int32_t goal, int32_t from, int32_t step) { return mtAngleTurnToward(goal, from, step) & 0xffff; }
static bool dashing(const PlayerObject *p) { return (p->inputHeld & 0x2000) != 0; }

// Step 1: whether the phase lets the watch run; clears the stage where not.
static bool phaseGate(PlayerObject *p, uint8_t phase)
{
    if (phase == MT_PHASE_FREE_KICK || phase == MT_PHASE_FOUL || phase == MT_PHASE_GOAL ||
        phase == MT_PHASE_AFTER_FOUL)
        return true;
    if (phase != MT_PHASE_IN_PLAY) {
        p->ai.arcRunStage = 0;
        return false;
    }
    int32_t side = aiSide(p);
    if (aiOutOfPossession(p) == 0 || (p->aiBehaviour != 39 && aiSecondToBall(side) != p->id))
        return true;
    p->ai.arcRunStage = 0;
    const PlayerObject *c = aiPlayerOr1(aiNearestToBall(side));
    return mtAngleDiff8(p->ballAngle, p->playerAngle[c->id]) > 96 && p->ballDistSq < c->ballDistSq &&
           p->playerDistSq[c->id] < 1280u * 1280u;
}

struct WatchGeo {
    float tx, tz;       // the watched point T
    uint32_t l;         // the radius squared
    uint32_t F, G;      // him and his target to T, squared
    int32_t aTP;        // T to him
};

static void watchedPoint(const PlayerObject *p, const PlayerObject *w, uint8_t phase, WatchGeo &g)
{
    if (phase == MT_PHASE_FREE_KICK) {
        g.tx = ballObject.posX;
        g.tz = ballObject.posZ;
        g.l = 2984u * 2984u;
        return;
    }
    g.tx = w->posX + 22.0f * w->velX;
    g.tz = w->posZ + 22.0f * w->velZ;
    if (phase == MT_PHASE_FOUL || phase == MT_PHASE_AFTER_FOUL)
        g.l = 1024u * 1024u;
    else if (phase == MT_PHASE_GOAL || aiOutOfPossession(p) == 1)
        g.l = 1536u * 1536u;
    else if (p->ai.arcRunStage == 0 && mtAngleDiff8(p->ballAngle, ballObject.direction) < 96)
        g.l = 1536u * 1536u;
    else
        g.l = 2304u * 2304u;
}

static bool near(const WatchGeo &g) { return g.F < g.l || (g.F < 5 * g.l / 4 && g.G < g.l); }

// Step 7: the remembered point follows his target, and holds the target
// nine tenths of the way back to it.
static void followWatchPoint(PlayerObject *p)
{
    PlayerAiBlock &a = p->ai;
    if (p->speed == 0 || a.arcRunStage == 3 || a.arcRunStage == 5 || a.arcRunStage == 19) {
        if (a.watchRunId != p->nearList[aiSide(p)][0])
            a.watchRunId = 255;
        a.watchPointX = p->targetX;
        a.watchPointZ = p->targetZ;
    } else {
        float s = aiSign(p);
        bool further =
            aiOutOfPossession(p) == 0 ? s * p->targetX > s * a.watchPointX : s * p->targetX < s * a.watchPointX;
        if (further) {
            a.watchPointX = p->targetX;
            a.watchPointZ = p->targetZ;
        }
    }
    p->targetX = aiLerpTenth(a.watchPointX, p->targetX, 1.0f);
    p->targetZ = aiLerpTenth(a.watchPointZ, p->targetZ, 1.0f);
}

// Steps 8 to 11: the point Q on the circle around T.
static void circlePoint(PlayerObject *p, const WatchGeo &g, float *qx, float *qz)
{
    PlayerAiBlock &a = p->ai;
    int32_t dT = rootOf(distSqT(p->targetX, p->targetZ, g.tx, g.tz));
    int32_t aT2 = mtAngleTo(g.tx, g.tz, p->targetX, p->targetZ);
    int32_t lr = rootOf(g.l), fr = rootOf(g.F);
    int32_t m = cpuPlayDepthBand(p->id) == 5 ? 3 * fr : 6 * fr;
    if (dashing(p))
        m *= 2;
    m = m < 4096 ? 4096 : m > 16384 ? 16384 : m;
    if (g.F < 1024u * 1024u)
        m = 4096;
    if (p->speed >= 6400 - 12 * p->tiredness)
        m = 16384;
    int32_t dd = mtAngleDiff8(aT2, g.aTP);
    if (a.arcRunStage == 1 || a.arcRunStage == 17) {
        a.watchRunMode = dd < 16 ? 48 : 80;
        if (dT < 4 * lr / 5)
            a.watchRunMode = dd < 32 ? 49 : 48;
    }
    int32_t e, r = lr, plus = dashing(p) ? 512 : 0;
    switch (a.watchRunMode) {
    case 80:
        e = turn(aT2, g.aTP, m);
        r = lr + plus;
        if (dd < 16 && dT > r)
            r = dT;
        break;
    case 48:
    case 49:
        e = a.watchRunMode == 48 ? turn(aT2, g.aTP, m / 2) : g.aTP;
        r = lr - 128;
        if (dd < 48 && dT > r)
            r = dT;
        if (a.watchRunMode == 49 && dd >= 48 && p->speed <= 512 && dT > r)
            a.watchRunMode = 48;
        r += plus;
        break;
    case 32: e = turn(aT2, g.aTP, 4096); break;
    case 3: e = turn(ballObject.direction + 32768, turn(aT2, g.aTP, m), m); break;
    case 0: case 16: e = (g.aTP - m) & 0xffff; break;
    case 1: case 17: e = (g.aTP + m) & 0xffff; break;
    default: e = turn(aT2, g.aTP, m); break;
    }
    if (r < fr)
        r = fr;
    *qx = g.tx + static_cast<float>(mtCosMul(e, r));
    *qz = g.tz + static_cast<float>(mtSinMul(e, r));
    if (p->speed == 0)
        a.aiWaitCount2 = 1;
}

// Step 12, stages 1-8 at a free kick: keep clear of a wall player and of
// the taker.
static void freeKickClearance(PlayerObject *p, float *qx, float *qz)
{
    int32_t side = aiSide(p);
    uint8_t k = p->nearList[aiOutOfPossession(p) == 1 ? side : 1 - side][0];
    if (k >= 1 && k <= 22 && motPlayers[k].actState == ACT_ST_WALL) {
        if (p->playerDistSq[k] < 192u * 192u) {
            int32_t a = turn(p->aimDir, ballObject.goalAngle, 16384);
            *qx = p->posX + static_cast<float>(mtCosMul(a, 2600));
            *qz = p->posZ + static_cast<float>(mtSinMul(a, 2600));
        } else if (p->playerDistSq[k] < 384u * 384u) {
            int32_t a = mtAngleTo(ballObject.posX, ballObject.posZ, p->posX, p->posZ);
            *qx = p->posX + static_cast<float>(mtCosMul(a, 2856));
            *qz = p->posZ + static_cast<float>(mtSinMul(a, 2856));
        }
    }
    const PlayerObject *k2 = aiPlayerOr1(matchState.kickerId);
    if (p->playerDistSq[k2->id] < 1024u * 1024u) {
        int32_t a = k2->playerAngle[p->id];
        if (mtAngleDiff8(p->ballAngle, k2->ballAngle) < 32)
            a = turn(k2->ballAngle + 32768, a, 8192);
        *qx = k2->posX + static_cast<float>(mtCosMul(a, 1024));
        *qz = k2->posZ + static_cast<float>(mtSinMul(a, 1024));
    }
}

static void onTurn(PlayerObject *p, const WatchGeo &g, uint8_t phase, float qx, float qz)
{
    PlayerAiBlock &a = p->ai;
    float s = aiSign(p);
    // Beyond a goal line: |x| of the whole-unit x, so from 13466 on.
    bool behindLine = aiAbsTrunc(p->posX) > 13465;
    if (a.arcRunStage >= 17) {
        float line = matchState.defenceLineX[1 - aiSide(p)];
        if (behindLine) {
            qx = p->posX - 1024.0f * s;
            qz = p->posZ;
        } else if (s * qx > s * line) {
            qx = line;
            qz += qz - p->posZ < 0.0f ? -1024.0f : 1024.0f;
        }
    } else {
        if (phase == MT_PHASE_FREE_KICK)
            freeKickClearance(p, &qx, &qz);
        if (behindLine) {
            qx = p->posX - 1024.0f * s;
            qz = p->posZ;
        }
    }
    aiMoveTargetWatch(p, qx, qz);
    uint8_t next = static_cast<uint8_t>(a.arcRunStage + 1);
    bool even = next == 2 || next == 4 || next == 6 || next == 18 || next == 20 || next == 22;
    a.arcRunStage = g.F < 2 * g.l / 3 && !even ? static_cast<uint8_t>(next - 1) : next;
}

void aiWatchUpdate(PlayerObject *player, int32_t who)
{
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE);
    if (!phaseGate(player, phase))
        return;
    PlayerAiBlock &a = player->ai;
    int32_t d = who;
    const PlayerObject *w;
    if (who < 240) {
        if (a.arcRunStage >= 17)
            return;
        w = aiPlayerOr1(static_cast<uint8_t>(who));
    } else if (a.watchRunId <= 240 && a.arcRunStage >= 17 && a.arcRunStage <= 20) {
        w = aiPlayerOr1(a.watchRunId);
        d = a.watchRunId;
    } else {
        uint8_t o = matchState.ballOwnerId;
        w = aiPlayerOr1(o != 0 ? o : aiNearestToBall(aiSide(player)));
    }
    WatchGeo g;
    watchedPoint(player, w, phase, g);
    g.aTP = mtAngleTo(g.tx, g.tz, player->posX, player->posZ);
    g.F = distSqT(player->posX, player->posZ, g.tx, g.tz);
    g.G = distSqT(player->targetX, player->targetZ, g.tx, g.tz);
    if (d <= 240 && a.arcRunStage < 17) {
        if (!near(g))
            return;
        a.arcRunStage = 0;
    }
    if ((a.arcRunStage >= 9 && a.arcRunStage <= 16) || a.arcRunStage > 20)
        a.arcRunStage = 0;
    if (a.arcRunStage == 0) {
        if (d >= 240) {
            a.watchPointX = player->targetX;
            a.watchPointZ = player->targetZ;
            a.watchRunId = 255;
        }
        if (!near(g)) {
            if (aiAbsTrunc(player->posX) > 13465 && aiAbsTrunc(player->posZ) < 1195) {
                a.arcRunStage = 1;
                a.watchRunId = 255;
            }
            return;
        }
        a.arcRunStage = d >= 240 ? 1 : 17;
        a.watchRunId = d >= 240 ? 255 : static_cast<uint8_t>(d);
    }
    followWatchPoint(player);
    float qx, qz;
    circlePoint(player, g, &qx, &qz);
    if (aiSkipThisFrame(player) == 0) {
        onTurn(player, g, phase, qx, qz);
    } else if (a.arcRunStage == 17) {
        a.arcRunStage = 18;
        aiMoveTargetWatch(player, qx, qz);
    }
}
