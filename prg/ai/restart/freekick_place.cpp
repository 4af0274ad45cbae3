// Free-kick and throw-in placement: both sides' targets at a free kick, the
// wall (its size, its players, its line and the keeper behind it), the
// thrower's choice and everybody's throw-in target.
#include <cmath>

#include "prg/ai/ai_local.h"
#include "prg/ai/counts.h"
#include "prg/ai/onball/onball.h"
#include "prg/ai/team/nearest.h"
#include "prg/ai/restart/restart.h"
#include "prg/ai/team/team.h"
#include "prg/ai/zones.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/core/aliases.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/services/ai_needs.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/people/squad.h"
#include "prg/motion/actor.h"

static float &tx() { return aiScratch.scratchTargetX; }
static float &tz() { return aiScratch.scratchTargetZ; }
static PlayerObject *pl(int32_t id) { return &motPlayers[id]; }

static const float kSlotZ[10] = {-256, 469, -469, 256, -939, 939, 2344, -2344, 768, 0};

// The free-kick depth zone 0-4 of the player.
static int32_t depthZone(const PlayerObject *p, float sx)
{
    float a = std::fabs(sx);
    if (cpuPlayInOpponentHalf(p))
        return a > 7694.2856f ? 4 : a > 3847.1428f ? 3 : 2;
    return a < 4488.3335f ? 1 : 0;
}

static void freeKickDefender(PlayerObject *p, float &X, float &Z, float d, int32_t u)
{
    uint8_t c = p->outfield;
    float fu = static_cast<float>(u);
    if (c >= 1 && c <= 9) {
        X -= static_cast<float>((12 - u) * 320) * d;
        Z = Z * static_cast<float>(2 * u + 7) * 0.05f;
        X = aiLerpTenth(X, matchState.defenceLineX[aiSide(p)], 5.0f);
        return;
    }
    if (c == 20 || c == 21)
        Z *= 0.6f;
    if ((c >= 10 && c <= 14) || c == 20 || c == 21) {
        X -= static_cast<float>((18 - u) * 256) * d;
        if (u < 4)
            Z = Z * static_cast<float>(2 * u + 10) * 0.05f;
        return;
    }
    X -= (4864.0f - 320.0f * fu) * d;
}

static void freeKickAttacker(PlayerObject *p, float &X, float &Z, float d, int32_t u, float sx, float sz)
{
    uint8_t c = p->outfield;
    int32_t side = aiSide(p);
    if (c >= 1 && c <= 7) {
        X += static_cast<float>(768 * u + 2560) * d;
        if (d * X > 0.0f)
            X = 0.0f;
    } else if (c >= 8 && c <= 14) {
        X += static_cast<float>((u + 4) * 1024) * d;
        Z *= 0.75f;
        if (c <= 9 && cpuPlayInOpponentHalf(p) && rsSgn(p->posZ) == rsSgn(sz))
            X += 3584.0f * d;
    } else {
        static const float kAhead[5] = {4096, 7168, 5120, 4864, 4608};
        if (c == 20 || c == 21 || c == 32 || c == 33)
            Z *= 0.75f;
        X += d * kAhead[u];
        if (u > 1)
            Z = Z * static_cast<float>(8 - u) * 3.0f * 0.05f;
        if (c > 26)
            Z *= 0.9f;
        if (std::fabs(sz) > 4364.5f)
            Z = aiLerpTenth(Z, sz, 1.0f);
    }
    if (p->aiWork[4] == 16) {
        X = (3.0f * matchState.defenceLineX[side] + X) / 4.0f;
        float sixth = std::fabs(sx / 6.0f);
        if (cpuPlayInOwnHalf(p) && d * X <= d * sx + sixth)
            X = sx + d * sixth;
        if (d * X > 0.0f)
            X = 0.0f;
        Z *= 0.5f;
    } else if (p->aiWork[4] == 32) {
        X = (matchState.defenceLineX[side] + matchState.shapeFrontX[side]) / 2.0f;
    }
    if (d * X > 12057.0f)
        X = 12057.0f * d;
}

void aiFreeKickTarget(PlayerObject *p, int32_t m)
{
    float &X = tx(), &Z = tz();
    float d = aiSign(p);
    if (p->outfield == 0) {
        X = -d * 13209.0f;
        Z = 0.0f;
        return;
    }
    float sx, sz;
    rsSpot(&sx, &sz);
    int32_t u = depthZone(p, sx);
    aiFormationPlace(p);
    int32_t other = 1 - aiSide(p);
    if (aiSide(p) != m) {
        freeKickDefender(p, X, Z, d, u);
    } else {
        if (p->aiWork[4] == 253) {
            if (rsTraining() && (!mtTrainingShapeDrill() || rsLiveCount(other) < 2)) {
                X += 7168.0f * d;
                X = aiLerpTenth(X, matchState.shapeFrontX[aiSide(p)], 9.0f);
            } else {
                int32_t slot = p->aiWork[5] >= 0 && p->aiWork[5] < 10 ? p->aiWork[5] : 0;
                int32_t k = slot % (p->outfield < 27 ? 5 : 3);
                X = matchState.defenceLineX[other] - static_cast<float>(384 * k + 256) * d;
                Z = kSlotZ[slot];
            }
        } else {
            freeKickAttacker(p, X, Z, d, u, sx, sz);
        }
        if (d * sx < d * X)
            Z = rsLimit(Z, 4136.0f);
        if (d * X > d * matchState.defenceLineX[other])
            X = matchState.defenceLineX[other] - 128.0f * d;
    }
    if (mtDistSqF(X, Z, sx, sz) < 6110784.0f) {
        int32_t a = mtAngleTo(sx, sz, X, Z);
        X = sx + static_cast<float>(mtCosMul(a, 2456));
        Z = sz + static_cast<float>(mtSinMul(a, 2456));
    }
    X = rsLimit(X, 10393.0f);
    Z = rsLimit(Z, 8681.0f);
}

void aiFreeKickPlaceAll()
{
    aiSetPieceRolesAssign(0, 0);
    const PlayerObject *k = aiPlayerOr1(matchState.kickerId);
    int32_t m = aiSide(k);
    for (int32_t pass = 0; pass < 2; pass++) {
        int32_t side = pass == 0 ? 1 - m : m;
        aiRestartShapeUpdate();
        int32_t first = aiFirstIdOfSide(side);
        for (int32_t id = first; id < first + 11; id++) {
            PlayerObject *p = pl(id);
            if (p->actState == ACT_ST_OFF_PITCH && !mtPlayerTakesPart(p))
                continue;
            if (!rsOnPitch(p))
                continue;
            aiSetBehaviour(p, 2);
            p->ai.aiWaitCount2 = 0;
            p->ai.arcRunStage = 0;
            if (rsActive(p)) {
                p->targetX = p->posX;
                p->targetZ = p->posZ;
            }
            if (!mtPlayerTakesPart(p))
                continue;
            if (p->outfield == 0) {
                p->targetX = side == 0 ? -12953.0f : 12953.0f;
                p->targetZ = 0.0f;
                continue;
            }
            aiFreeKickTarget(p, m);
            aiSetRestartTarget(p, tx(), tz());
            p->actState = ACT_ST_STAND;
            p->actSub = 0;
        }
    }
    aiRestartMarkingSetup();
    aiRestartDistanceRule();
    // The side's set-piece taker is taken again now that everyone is
    // placed. The phase chose him before the placement and the choice
    // remembers him, so he only changes when he can no longer take it;
    // the man named takes charge of the ball, as every restart taker does.
    // Training's set-piece drills (kind 1) and sub-mode 1 keep the taker
    // the drill handed the ball to.
    if (!rsTraining() || !(mtTrainingKindIs1() || mtTrainingSubModeIs1())) {
        int32_t id = mtFlow.restartTakerChoose(k);
        if (id >= 1 && id <= 22)
            matchState.kickerId = matchState.lastHandler = static_cast<uint8_t>(id);
    }
    aiFreeKickWall();
}

int32_t aiWallSize(int32_t m)
{
    float sx, sz;
    rsSpot(&sx, &sz);
    if ((m == 0 && sx < 0.0f) || (m == 1 && sx > 0.0f))
        return 0;
    float gx = m == 0 ? 13465.0f : -13465.0f;
    int32_t D = static_cast<int32_t>(std::sqrt(mtDistSqF(sx, sz, gx, 0.0f))) / 256;
    float az = std::fabs(sz);
    if (std::fabs(sx) > 9241.0f)
        return 2;
    if (D <= 20 && az < 4136.0f)
        return 5;
    if (D <= 30 && az < 5160.0f)
        return 4;
    if (D <= 44 && az < 7208.0f)
        return 3;
    return D <= 46 ? 2 : 1;
}

// The defending keeper's z behind a wall of n.
static float wallKeeperZ(int32_t n, float sz, int32_t B, int32_t D)
{
    float far = sz > 0.0f ? -1.0f : 1.0f;
    float e;
    if (n == 3) {
        e = 160.5f * far;
    } else if (n == 4 || n == 5) {
        e = 321.0f * far;
        int32_t E = D <= 5888 ? B : B + (D - 5888) / 96;
        if (E > 8)
            e = aiLerpPercent(e, rsSgn(e), static_cast<float>(5 * E - 40));
        int32_t F = (B < 8 ? 8 - B : 0) + (D < 5376 ? (5376 - D) / 64 : 0);
        if (F > 8)
            e = aiLerpPercent(e, 642.0f * rsSgn(e), static_cast<float>(4 * F - 32));
    } else {
        e = far;
    }
    float C = e < 0.0f ? 256.0f : -256.0f;
    if (B > 32)
        e = aiLerpPercent(e, C, 68.0f);
    else if (B > 15)
        e = aiLerpPercent(e, C, static_cast<float>(4 * B - 60));
    return e;
}

void aiFreeKickWall()
{
    const PlayerObject *k = aiPlayerOr1(matchState.kickerId);
    int32_t m = aiSide(k);
    int32_t n = aiWallSize(m);
    int32_t first = aiFirstIdOfSide(m), out = 0;
    for (int32_t id = first + 1; id < first + 11; id++)
        out += rsActive(pl(id)) ? 0 : 1;
    if (n >= 4 && out == 1)
        n = 4;
    else if (n >= 4 && out >= 2)
        n -= 1;
    aiScratch.wallSize = static_cast<uint8_t>(n);
    aiWallPlayersChoose(aiScratch.wallList, 1 - m);
    float sx, sz;
    rsSpot(&sx, &sz);
    float gx = m == 0 ? 13465.0f : -13465.0f;
    PlayerObject *keeper = pl(aiFirstIdOfSide(1 - m));
    if (n > 0 && mtPlayerTakesPart(keeper)) {
        int32_t B = mtAngleDiff8(mtAngleTo(sx, sz, gx, 0.0f), (keeper->aimDir + 0x8000) & 0xffff);
        int32_t D = static_cast<int32_t>(std::sqrt(mtDistSqF(sx, sz, gx, 0.0f)));
        aiSetRestartTarget(keeper, m == 0 ? 13209.0f : -13209.0f, wallKeeperZ(n, sz, B, D));
    }
    if (n <= 0)
        return;
    float a = n == 1 ? 0.0f : n <= 3 ? 1475.0f : n == 4 ? 1427.0f : n == 5 ? 1363.0f : 481.5f;
    if (sz <= 0.0f)
        a = -a;
    int32_t o = mtAngleTo(sx, sz, gx, a);
    uint8_t firstId = aiScratch.wallList[0];
    if (firstId < 1 || firstId > 22)
        return;
    PlayerObject *w0 = pl(firstId);
    aiSetRestartTarget(w0, sx + static_cast<float>(mtCosMul(o, 2344)), sz + static_cast<float>(mtSinMul(o, 2344)));
    w0->actState = ACT_ST_WALL;
    w0->actSub = 0;
    int32_t E = ((m == 0 && sz > 0.0f) || (m == 1 && sz <= 0.0f)) ? o + 0x4000 : o + 0xc000;
    E &= 0xffff;
    for (int32_t j = 1; j < n && j < 10; j++) {
        uint8_t id = aiScratch.wallList[j];
        if (id == 255)
            break;
        PlayerObject *w = pl(id);
        aiSetRestartTarget(w, w0->targetX + static_cast<float>(mtCosMul(E, 168 * j)),
                           w0->targetZ + static_cast<float>(mtSinMul(E, 168 * j)));
        w->actState = ACT_ST_WALL;
        w->actSub = 0;
    }
}

// ---------------------------------------------------------------------------
// Throw-in.

static bool unavailable(const PlayerObject *p)
{
    const MatchPlayerRecord *rec = mtPlayerRecordOf(p);
    return !rec || rec->outOfAction != 0;
}

void aiThrowerChoose()
{
    const PlayerObject *t = aiPlayerOr1(matchState.kickerId);
    int32_t side = aiSide(t);
    if (t->outfield > 26 && !rsTraining())
        matchState.kickerId = aiSecondToBall(side);
    float sx, sz;
    rsSpot(&sx, &sz);
    int32_t first = aiFirstIdOfSide(side);
    for (int32_t id = first + 1; id < first + 11; id++) {
        const PlayerObject *q = pl(id);
        int32_t att = aiTeamAttitude(q->team);
        if (!rsActive(q) || unavailable(q) || q->outfield <= 7 || att <= 1 || (att <= 3 && q->outfield <= 14))
            continue;
        if ((actAbilityWord(q, 6) >> 31) != 0 && cpuPlayInAttackBand2(q) && rsSgn(q->posZ) == rsSgn(sz))
            matchState.kickerId = q->id;
    }
}

// The throw-in place of a player without a part in the throw, from his
// formation place (X, Z), by possession and position code.
static void throwInShape(PlayerObject *p, float &X, float &Z, float d, float sx, float sz)
{
    float a = std::fabs(sx);
    int32_t band = a <= 6732.5f ? 0 : a <= 8473.0f ? 1 : 2;   // near, middle, far
    uint8_t c = p->outfield;
    int32_t side = aiSide(p);
    if (aiOutOfPossession(p) == 1) {
        bool ownHalf = cpuPlayInOwnHalf(p) != 0;
        if (c >= 1 && c <= 9) {
            Z = aiLerpTenth(Z, sz, 1.0f);
            if (ownHalf) {
                static const float kBack[3] = {1024, 1792, 1792}, kZ[3] = {0.8f, 0.6f, 0.4f};
                X -= kBack[band] * d;
                Z *= kZ[band];
                if (d * sx < d * X)
                    X = sx;
                if (a > 9241.0f)
                    X = aiLerpTenth(X, sx, 5.0f);
            }
            float edge = matchState.shapeFrontX[1 - side];
            if (d * edge - 1280.0f < d * X)
                X = edge - 1280.0f * d;
            if (cpuInDefenceZone(p) && d * X < d * edge - 1792.0f)
                X = edge - 1792.0f * d;
            if (d * X < -11289.0f)
                X = -11289.0f * d;
        } else {
            if (c >= 10 && c <= 21) {
                static const float kBack[3] = {768, 1664, 1792};
                if (ownHalf)
                    X -= kBack[band] * d;
            } else if (ownHalf) {
                static const float kMore[3] = {768, 1536, 1792};
                X -= 768.0f * d;
                X -= kMore[band] * d;
            }
            float line = matchState.defenceLineX[side];
            if (c >= 10 && c <= 21)
                X = aiLerpPercent(X, line, a / 768.0f);
            switch (actPositionClassOrTactic(p, 1)) {
            case 0: X = aiLerpTenth(X, line, 5.0f); break;
            case 1: X = aiLerpTenth(X, line, 2.0f); break;
            default: break;
            }
        }
        X = aiLerpTenth(X, sx, 1.0f);
        return;
    }
    bool oppHalf = cpuPlayInOpponentHalf(p) != 0;
    int32_t t = aiTeamAttitude(aiTeam(p));
    if (c == 8 || c == 9) {
        if (oppHalf) {
            X += 1024.0f * d;
            if (a > 6732.5f && rsSgn(p->posZ) == rsSgn(sz))
                X += 2560.0f * d;
        }
    }
    if (c >= 1 && c <= 9) {
        if (oppHalf && band == 1)
            X += 640.0f * d;
        else if (oppHalf && band == 2)
            X += 1280.0f * d;
    } else if ((c >= 10 && c <= 14) || c == 20 || c == 21) {
        if (c >= 20)
            X += static_cast<float>(t) * 640.0f * d;
        if (oppHalf) {
            X += 768.0f * d;
            if (band > 0)
                X += (band == 1 ? 768.0f : 1536.0f) * d;
        }
    } else {
        if (oppHalf) {
            X += 1024.0f * d;
            if (band > 0)
                X += (band == 1 ? 512.0f : 1280.0f) * d;
        }
        X += static_cast<float>(t) * 512.0f * d;
    }
    if (c < 27) {
        X = aiLerpTenth(X, sx, 1.0f);
        Z = aiLerpTenth(Z, sz, 1.0f);
    } else {
        Z = aiLerpTenth(Z, -sz, 1.0f);
    }
}

void aiThrowInTarget(PlayerObject *p)
{
    float &X = tx(), &Z = tz();
    float d = aiSign(p);
    float sx, sz;
    rsSpot(&sx, &sz);
    if (p->outfield == 0) {
        X = -d * 13209.0f;
        Z = 0.0f;
    } else if (p->id == matchState.kickerId) {
        X = sx;
        Z = sz;
    } else if (p->aiBehaviour == 3 && p->aiStep >= 3 && p->aiStep <= 8 && p->aiStep != 5 && p->aiStep != 6) {
        int32_t a = mtAngleTo(sx, sz, d * 10649.0f, 0.0f);
        int32_t r = p->aiStep <= 4 ? 2048 : 3328;
        X = sx + static_cast<float>(mtCosMul(a, r));
        Z = sz + static_cast<float>(mtSinMul(a, r));
    } else if (p->aiBehaviour == 39 && p->aiWork[2] >= 1 && p->aiWork[2] <= 22) {
        const PlayerObject *m = pl(p->aiWork[2]);
        X = m->posX - 256.0f * d;
        Z = m->posZ;
    } else {
        aiFormationPlace(p);
        throwInShape(p, X, Z, d, sx, sz);
    }
    if (std::fabs(Z) > 5160.0f)
        Z = (15480.0f * rsSgn(Z) + Z) / 4.0f;
    X = rsLimit(X, 13417.0f);
    Z = rsLimit(Z, 8681.0f);
}

void aiThrowInPlaceAll()
{
    AiScratch &a = aiScratch;
    const PlayerObject *t = aiPlayerOr1(matchState.kickerId);
    int32_t side = aiSide(t), first = aiFirstIdOfSide(side);
    if (a.throwTakerMark != 0)
        matchState.kickerId = static_cast<uint8_t>(first + a.throwTakerMark - 1);
    t = aiPlayerOr1(matchState.kickerId);
    if (!rsActive(t) || unavailable(t) || t->outfield == 0) {
        matchState.kickerId = matchState.sideChasers[side][0];
        aiThrowerChoose();
    }
    t = aiPlayerOr1(matchState.kickerId);
    a.throwTakerMark = static_cast<uint8_t>(t->id - aiFirstIdOfSide(aiSide(t)) + 1);
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = pl(id);
        if (!mtPlayerTakesPart(p))
            continue;
        aiSetBehaviour(p, 3);
        if (rsActive(p)) {
            p->targetX = p->posX;
            p->targetZ = p->posZ;
        }
        aiThrowInTarget(p);
        float &X = tx(), &Z = tz();
        if (p->outfield > 26 || (p->outfield > 21 && cpuPlayInAttackBand2(p)))
            Z *= 0.5f;
        if (std::fabs(X) > 13465.0f)
            X = rsSgn(X) * 13209.0f;
        if (std::fabs(Z) > 8729.0f)
            Z = rsSgn(Z) * 8473.0f;
        int32_t jitter = (355 - mtAbilityScale(aiA(p, 0, 11), 20)) * 4;
        X += static_cast<float>(mtRandomSigned(jitter));
        Z += static_cast<float>(mtRandomSigned(jitter));
        aiSetRestartTarget(p, X, Z);
    }
    aiRestartMarkingSetup();
    aiRestartDistanceRule();
    float sx, sz;
    rsSpot(&sx, &sz);
    aiNearestTwoFiltered(0, sx, sz, 0, 3);
    aiNearestTwoFiltered(1, sx, sz, 0, 3);
}
