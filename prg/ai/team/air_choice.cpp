// The aerial decisions of the ball-chase engine.  A chaser first goes into
// the loose-ball action state 27; there his reach of the ball is weighed
// against the other side's chaser, the heights, the angles and the
// opponents around him, and the answer tells the aerial mode to steer on
// (0), hand over to the loose-ball run (1), play it at once (2), jump (3),
// run to meet it (4), clear toward the goal (5) or strike first time (6, 7).
#include <cmath>

#include "prg/ai/ai_local.h"
#include "prg/ai/counts.h"
#include "prg/ai/onball/onball.h"
#include "prg/ai/team/chase.h"
#include "prg/ai/team/nearest.h"
#include "prg/ai/zones.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/act/act.h"
#include "prg/match/state_duel/st_press.h"
#include "prg/match/core/actors.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/ball/predict.h"

namespace {

constexpr uint32_t sq(uint32_t v) { return v * v; }

// What both choices read after the reach plan is loaded.
struct AirView {
    PlayerObject *p;
    float s;                // his SideSign
    int32_t side;
    bool out;               // his team is out of possession
    int32_t J;              // frames to his reach point
    float px, pz;           // the plan's ball point
    float dSq;              // his squared distance to it
};

bool highAbove(float h) { return ballObject.posY < -h; }
int32_t diff(int32_t a, int32_t b) { return mtAngleDiff8(a, b); }
int32_t goalDir(const PlayerObject *p) { return p->attackGoalAngle; }
// The reference direction of play: toward the goal his side attacks.
int32_t playDir(const PlayerObject *p) { return p->aimDir; }
int32_t travelDir() { return ballObject.direction; }
bool coneFree(PlayerObject *p, int32_t dir, int32_t window, uint32_t limitSq)
{
    return cpuOpponentPressure(p, dir, window, limitSq) != 0;
}
float backLineGap(const AirView &v) { return std::fabs(v.p->posX - matchState.defenceLineX[v.side]); }

void enterLooseBall(PlayerObject *p)
{
    p->actState = ACT_ST_LOOSE_BALL;
    p->actSub = 0;
    aiPassTargetId(p) = 2;
}

// The windows after a touch in which no aerial decision is taken.
bool tooSoon(PlayerObject *p)
{
    int32_t d = matchState.touchCount;
    uint16_t k = ballObject.contactKind;
    if (p->actSub != 0 && actDistSqToOwnGoal(p) > sq(4096) && p->act.scratchByteF)
        return true;
    if (d <= 16 || (k == 11 && d <= 32))
        return true;
    if (aiOutOfPossession(p) == 0) {
        if (k == 4 && d <= 96)
            return true;
        if (k == 6) {
            if (aiSign(p) * p->posX < 0.0f)
                return true;
            if (std::fabs(p->posZ) > 5160.0f &&
                (ballObject.predY[0] <= -160.0f || std::fabs(ballObject.vertSpeed) >= 3760.0f))
                return true;
        }
        return false;
    }
    return d <= 24;
}

// Out of possession: no jump for a ball whose point at his jump height lies
// behind his own goal line and high.  The point is searched at his reach
// (48 lower for a player who is not the chaser).
bool behindOwnLine(PlayerObject *p)
{
    if (!aiOutOfPossession(p))
        return false;
    int32_t r = aiHeightCm(p) * 544 / 183;
    matchState.contactPointY = static_cast<float>(aiNearestToBall(aiSide(p)) == p->id ? -r : 48 - r);
    ballPredictUntil(static_cast<int32_t>(matchState.contactPointY), 0);
    return aiSign(p) * ballObject.scratch.posX <= -13465.0f && ballObject.scratch.posY <= -768.0f;
}

// The entry cases; true when he is in the loose-ball state and the shared
// steps let the decision go on, with the view filled.
bool airStart(PlayerObject *p, bool anyPlayer, AirView *v)
{
    switch (p->actState) {
    case ACT_ST_COVER:
        p->inputHeld = 0x200;
        if (aiRaceForBall(p) != 0)
            return false;
        [[fallthrough]];
    case ACT_ST_STAND:
    case ACT_ST_FREE_RUN:
    case ACT_ST_DASH:
    case ACT_ST_RUN_TO_TARGET:
    case ACT_ST_PRESS:
    case ACT_ST_RUN_IN:
    case ACT_ST_HOLD_BACK:
        if (!actHasBallClose(p) && (anyPlayer || aiNearestToBall(aiSide(p)) == p->id))
            enterLooseBall(p);
        return false;
    case ACT_ST_LOOSE_BALL: break;
    default: return false;
    }
    if (tooSoon(p) || behindOwnLine(p) || !actLoadReachPlan(p, p))
        return false;
    *v = AirView{p, aiSign(p), aiSide(p), aiOutOfPossession(p) != 0, ballObject.reachFrame,
                 ballObject.scratch.posX, ballObject.scratch.posZ, 0.0f};
    v->dSq = mtDistSqF(p->posX, p->posZ, v->px, v->pz);
    if (ballObject.contactKind != 3 && actTryIntercept(p, 0)) {
        p->inputHeld = 0x200;
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Defending.

// The frames the other side's chaser needs to the plan point; may push his
// own count J back when the chaser is close in his own half.
int32_t opponentFrames(AirView &v)
{
    PlayerObject *o = aiPlayerOr1(aiNearestToBall(1 - v.side));
    if (actLoadReachPlan(o, v.p))
        return ballObject.reachFrame;
    float dO = std::trunc(std::sqrt(mtDistSqF(o->posX, o->posZ, v.px, v.pz)));
    // X compares as it is; only its divisions below are integer ones.
    float Xf = std::fabs(v.p->posX);
    int32_t X = aiAbsTrunc(v.p->posX);
    float div = gameSettings.speedDivisor, sp = static_cast<float>(o->speed);
    uint16_t kind = ballObject.contactKind;
    if (cpuPlayInOwnHalf(v.p) || (cpuPlayInAttackBand1(v.p) && (kind == 2 || kind == 3))) {
        if (Xf > 9241.0f) {
            v.J = actDistSqToOpponentChaser(v.p) < sq(1024) ? 255 : v.J + 12;
            return static_cast<int32_t>(256.0f * dO / 8832.0f);
        }
        if (Xf > 6732.5f)
            return static_cast<int32_t>(dO * div / ((sp + 25344.0f) / 4.0f));
        return static_cast<int32_t>(dO * div / ((sp + 8448.0f) / 2.0f));
    }
    uint8_t st = o->actState;
    if (st == ACT_ST_ONE_TOUCH || st == ACT_ST_DROP_VOLLEY || (st >= ACT_ST_HIGH_BALL && st <= ACT_ST_RUN_ON_CLEAR))
        return static_cast<int32_t>(dO * div / ((sp + 8448.0f) / 2.0f) + static_cast<float>(X / 2560));
    return static_cast<int32_t>(dO * div / (3.0f * (sp + 2816.0f) / 4.0f) + static_cast<float>(X / 1280));
}

// The last test: a header toward the goal near his line, unless team-mates
// already cover his goal.  flag is 0 when he is clearly later than the
// other side's chaser.
int32_t defenceClear(const AirView &v, int32_t e, int32_t M, bool flag)
{
    PlayerObject *p = v.p;
    bool onLine = backLineGap(v) < 1536.0f;
    bool band = cpuPlayInDefenceBand1(p) != 0;
    if (highAbove(256.0f) && e < M + 10 && (M < 32 || ballObject.speed < 4096) && onLine && band &&
        cpuOpponentWithin(p, 512) == 1 && diff(p->facing, playDir(p)) > 96)
        return 5;
    if (!(flag && onLine) && cpuCountPlayersInCone(p, p->ownGoalAngle, 40, p->ownGoalDistSq, 2) > 1)
        return 0;
    if (M > 32 && M < 48 && e < 80 && e < M + 2 * matchSetup.cpuLevel + 8)
        return 5;
    return 0;
}

int32_t defenceDecide(AirView &v)
{
    PlayerObject *p = v.p;
    int32_t reach = 2560 - 9 * aiS(p, 0, 11, 20);
    if (v.dSq > static_cast<float>(reach) * static_cast<float>(reach))
        return 0;
    if (diff(p->facing, playDir(p)) > 64 && std::fabs(ballObject.posZ) < 1003.0f && v.s * p->posX > 12441.0f)
        return 5;
    if (cpuInDefenceZone(p) && std::fabs(p->posZ) < 2344.0f &&
        cpuOpponentWithin(p, (24 - aiScratch.planLevel) * 128) == 1)
        return 5;
    if (actPressKickTest(p, static_cast<int32_t>(ballObject.posX), static_cast<int32_t>(ballObject.posZ)))
        return 5;
    int32_t e = opponentFrames(v);
    int32_t M = v.J + 8;
    if (ballObject.contactKind == 8)
        e += 3;
    if (cpuPlayInAttackBand1(p))
        return e < M && M > 24 && M < 40 ? 3 : 0;
    if (e < M - 32 || (e < M - 24 && e < 16) || (e < M - 16 && e < 8))
        return defenceClear(v, e, M, false);
    if (!highAbove(256.0f))
        return defenceClear(v, e, M, true);
    if ((e >= M || e >= 32) && !(cpuOpponentWithin(p, 1536) == 1 && diff(p->facing, playDir(p)) < 32))
        return defenceClear(v, e, M, true);
    if (M >= 48 && ballObject.speed >= 4096 && diff(p->facing, travelDir()) <= 64)
        return defenceClear(v, e, M, true);
    if (cpuPlayInDefenceBand1(p) && diff(p->facing, playDir(p)) > 64 && v.s * p->posX < -9241.0f)
        return 5;
    return cpuOpponentWithin(p, 3072) == 1 ? 3 : 0;
}

// ---------------------------------------------------------------------------
// Attacking.

int32_t orRun(PlayerObject *p, int32_t v) { return aiHighBallFree(p) ? 4 : v; }

int32_t reachRadius(const AirView &v)
{
    PlayerObject *p = v.p;
    bool onLine = backLineGap(v) < 2048.0f;
    if (!v.out)
        return 2560 - 9 * aiS(p, 0, 4, 20);
    int32_t a = aiS(p, 0, 11, 20);
    if (!cpuPlayInOwnHalf(p))
        return onLine ? 2560 - 18 * a : 2560;
    if (v.s * p->posX > -9241.0f && onLine)
        return diff(playDir(p), p->facing) > 64 ? (p->speed / 256) * v.J + 384 : 1536 - 9 * a;
    return 2560 - 9 * a;
}

bool goalConesFree(PlayerObject *p, const uint32_t lim[3])
{
    return coneFree(p, goalDir(p), 8, lim[0]) && coneFree(p, goalDir(p), 32, lim[1]) &&
           coneFree(p, goalDir(p), 48, lim[2]);
}

// A first-time strike at the goal: a ball crossing his path (A) or one
// coming from the goal side (B).  The draws stop at the first 0 and are
// made whenever the test is reached, before its other terms.
bool strikeA(const AirView &v, int32_t d)
{
    PlayerObject *p = v.p;
    static const uint32_t lim[3] = {sq(2048), sq(1536), sq(1024)};
    int32_t a37 = aiS(p, 3, 7, 30);
    bool draw = (aiScratch.teamUrgency[aiTeam(p)] != 0 && mtRandom(33 - a37 / 3) == 0) ||
                mtRandom(50 - aiS(p, 5, 0, 40) / 3) == 0 || mtRandom(40 - a37 / 3) == 0;
    if (!(diff(travelDir(), goalDir(p)) > 80 && d < 1024 && v.J > 48 && diff(p->facing, goalDir(p)) < 48 &&
          p->ballDistSq > sq(2048) && p->attackGoalDistSq > sq(4096) && p->attackGoalDistSq < sq(10240) &&
          diff(goalDir(p), playDir(p)) < 24))
        return false;
    return draw && goalConesFree(p, lim);
}

bool strikeB(const AirView &v, int32_t d)
{
    PlayerObject *p = v.p;
    static const uint32_t lim[3] = {sq(1536), sq(1280), sq(768)};
    int32_t a314 = aiS(p, 3, 14, 30), a50 = aiS(p, 5, 0, 40);
    bool draw = (aiScratch.teamUrgency[aiTeam(p)] != 0 && mtRandom(33 - a50 / 3) == 0) ||
                mtRandom(35 - a50 / 3) == 0 || mtRandom(35 - a314 / 3) == 0;
    if (diff(goalDir(p), p->ballAngle) >= 28)
        return false;
    if (d >= 384 && (p->speed == 0 ||
                     !(static_cast<float>(v.J) > static_cast<float>(d / p->speed) / gameSettings.speedDivisor)))
        return false;
    if (!(v.J > 32 - a314 / 5 && p->ballDistSq > sq(768) && p->attackGoalDistSq < sq(6144) &&
          diff(goalDir(p), playDir(p)) < 24))
        return false;
    return draw && goalConesFree(p, lim);
}

struct GoalView {
    float G2;               // plan point to the attacked goal's centre, squared
    int32_t Ag, ak;         // angle from the plan point to it, and its gap to his goal angle
    uint32_t ap;            // squared distance to the other side's chaser
};

// Hand over to the loose-ball run when his side has the ball free and
// the way to the goal is open.
bool freeRun(const AirView &v, uint32_t cone)
{
    PlayerObject *p = v.p;
    return !v.out && cpuSides.holderUnpressed[v.side] && cpuOpponentWithin(p, 1280) == 0 &&
           coneFree(p, goalDir(p), 48, cone) && actDistSqToOpposingKeeper(p) > sq(3072);
}

// The end: no jump when the ball stays below his head far from his goal.
int32_t headOrStay(const AirView &v)
{
    PlayerObject *p = v.p;
    if (actDistSqToOwnGoal(p) >= sq(4096)) {
        int32_t f = actFramesForSpeed(6);
        f = f < 0 ? 0 : f >= BALL_PRED_FRAMES ? BALL_PRED_FRAMES - 1 : f;
        if (ballObject.predY[f] > static_cast<float>(-(aiHeightCm(p) * 384 / 183)))
            return 0;
    }
    PlayerObject *o = aiPlayerOr1(aiNearestToBall(1 - v.side));
    return v.J > 8 && v.J < 40 && actBallReachFrameCached(o) < 32 ? 3 : 0;
}

int32_t attackInPossession(const AirView &v, const GoalView &g)
{
    PlayerObject *p = v.p;
    int32_t a414 = aiS(p, 4, 14, 40), a50 = aiS(p, 5, 0, 40), a450 = aiS(p, 4, 0, 50);
    int32_t A = (39 - (99 - a414) / 10) * 128 + 128 * a50 / 10;
    if (static_cast<float>(p->ballDistSq) < static_cast<float>(A) * static_cast<float>(A) &&
        g.G2 < static_cast<float>(sq(3840)) && diff(playDir(p), travelDir()) >= 48 && g.ak <= 33 - (99 - a414) / 10)
        return orRun(p, 6);
    // The jump's draw is made whenever its rule is reached.
    bool jumpDraw = mtRandom(a50 / 10 + 2) == 0;
    if (ballObject.contactKind != 6 && std::fabs(p->posZ) > 939.0f && v.J < 12 &&
        !coneFree(p, goalDir(p), 40 - a50 / 5, sq(1536)) && !cpuSides.holderUnpressed[v.side] &&
        g.G2 > static_cast<float>(sq(3328)) && jumpDraw)
        return 3;
    if (p->ballDistSq > sq(3328) && g.G2 > 9.0f * static_cast<float>(sq(static_cast<uint32_t>(a450 + 512))))
        return 0;
    if (g.G2 >= static_cast<float>(sq(3840)))
        return headOrStay(v);
    int32_t h6 = aiHeightCm(p) - 148;
    if (!coneFree(p, goalDir(p), 32 - a50 / 10, sq(1024)) || cpuOpponentWithin(p, h6 + 2 * a450 + 532) == 1)
        return 2;
    return headOrStay(v);
}

int32_t attackOutOfPossession(const AirView &v, const GoalView &g)
{
    PlayerObject *p = v.p;
    int32_t k50 = aiS(p, 5, 0, 40) / 10;
    int64_t ap = g.ap;
    if (ap > int64_t(sq(2560)) - 589824 * k50)
        return 1;
    if (cpuOpponentWithin(p, (99 - aiS(p, 4, 14, 40)) * 32 / 10 + 640) == 0 && coneFree(p, playDir(p), 48, sq(2048)))
        return 1;
    if (aiBallComingToward(p)) {
        if (ap > int64_t(sq(3584)) - 1048576 * k50)
            return orRun(p, 6);
        if (std::fabs(p->posX) > 9241.0f)
            return 2;
    }
    return ap >= sq(512) && coneFree(p, p->facing, 48, sq(1024)) ? 0 : 3;
}

// Near the goal and roughly facing it.
int32_t attackOnGoal(const AirView &v, const GoalView &g)
{
    if (freeRun(v, sq(2048)))
        return 1;
    uint32_t q = aiCountMatesInAttackBox(v.p, 0) >= 4 ? 1536 : 2560;
    if (matchState.noChaserFound[1 - v.side] || g.G2 < static_cast<float>(sq(q)))
        return 2;
    return v.out ? attackOutOfPossession(v, g) : attackInPossession(v, g);
}

// Near the goal but wide of it.
int32_t attackWide(const AirView &v, const GoalView &g)
{
    PlayerObject *p = v.p;
    // The draw is made whenever the rule is reached, whatever the angle.
    bool header = mtRandomPercent(static_cast<int16_t>(p->ai.stateBalance - g.ak)) != 0;
    if (g.ak <= 52 && header && highAbove(512.0f))
        return 2;
    if (v.s * p->posX > static_cast<float>(11033 - 1024 * aiLaneToGoalOpen(p)) && std::fabs(p->posZ) < 1707.0f)
        return 2;
    int32_t band = cpuPlayDepthBand(p->id), a50 = aiS(p, 5, 0, 40);
    if (a50 > 50 && band == 5 && cpuOpponentWithin(p, (99 - aiS(p, 4, 14, 40)) * 32 / 10 + 1024) == 0)
        return 1;
    if (!(band == 5 && cpuSides.holderUnpressed[v.side]))
        return 3;
    return !highAbove(512.0f) || (a50 > 50 && std::fabs(p->posZ) < 2344.0f) ? 0 : 3;
}

// Inside the goal's reach: in the box with the plan point deep.
int32_t attackInBox(const AirView &v, const GoalView &g, int32_t keeperGap)
{
    PlayerObject *p = v.p;
    float gx = v.s * 13465.0f;
    float ax = p->posX + 10.0f * p->velX, az = p->posZ + 10.0f * p->velZ;
    if (ballObject.speed >= 16384 && mtDistSqF(ax, az, ballObject.predX[10], ballObject.predZ[10]) >= 1024.0f * 1024.0f)
        return -1;
    if (ballObject.predY[0] > -160.0f && std::fabs(ballObject.vertSpeed) < 3760.0f &&
        mtDistSqF(p->posX, p->posZ, gx, 0.0f) > 2304.0f * 2304.0f && cpuOpponentWithin(p, 768) == 0 &&
        coneFree(p, goalDir(p), 48, sq(1536)))
        return 1;
    if (p->attackGoalDistSq > sq(3072) && diff(goalDir(p), playDir(p)) > 32 && diff(goalDir(p), p->facing) > 64)
        return 1;
    // The draw is made whenever this rule is reached, whatever the gap.
    bool drawn = mtRandom(3) != 0;
    if (keeperGap >= 2560 || (g.ak < 20 && drawn && g.ap < sq(1280)))
        return orRun(p, 2);
    return -1;
}

int32_t attackDecide(AirView &v)
{
    PlayerObject *p = v.p;
    int32_t d = static_cast<int32_t>(std::sqrt(v.dSq));
    if (d > reachRadius(v))
        return 0;
    if (strikeA(v, d) || strikeB(v, d))
        return v.J > 64 ? 7 : 6;
    float gx = v.s * 13465.0f;
    GoalView g{mtDistSqF(v.px, v.pz, gx, 0.0f), mtAngleTo(v.px, v.pz, gx, 0.0f), 0, 0};
    g.ak = diff(goalDir(p), g.Ag);
    int32_t a37 = aiS(p, 3, 7, 30);
    float n = v.out ? 64.0f * static_cast<float>(sq(static_cast<uint32_t>(a37 + 768 + 128 * aiF(p, 7, 2))))
                    : 16.0f * static_cast<float>(sq(static_cast<uint32_t>(a37 + 1024)));
    aiNearestTwoToPoint(v.side, p->posX, p->posZ, 0);
    uint8_t k = matchState.sideChasers[v.side][1];
    if (g.G2 >= n) {
        if (!cpuSides.holderUnpressed[v.side] && aiCountMatesInAttackBox(p, 0) != 0 &&
            diff(playDir(p), goalDir(p)) > 32 && cpuOpponentWithin(p, 2560) == 1)
            return 3;
        if (freeRun(v, sq(2560)))
            return 1;
        return headOrStay(v);
    }
    g.ap = actDistSqToOpponentChaser(p);
    if (std::fabs(p->posZ) < 4392.0f && v.s * p->posX > 8217.0f && std::fabs(v.px) > 9241.0f) {
        int32_t gap = k < MOT_ACTOR_COUNT ? static_cast<int32_t>(std::sqrt(static_cast<float>(p->playerDistSq[k])))
                                          : 32767;
        int32_t r = attackInBox(v, g, gap);
        if (r >= 0)
            return r;
    }
    if (g.ak > 40 || (g.G2 >= static_cast<float>(sq(3072)) && diff(travelDir(), g.Ag) < 32))
        return attackWide(v, g);
    return attackOnGoal(v, g);
}

} // namespace

int32_t aiHighBallFree(PlayerObject *p)
{
    int32_t a40 = aiS(p, 5, 0, 40);
    return ballObject.posY < -512.0f && static_cast<int16_t>(matchState.landingPubX) != 0x7fff &&
           cpuPlayDepthBand(p->id) == 5 && cpuOpponentWithin(p, 1024) == 0 &&
           cpuOpponentPressure(p, p->ballAngle, 30 - a40 / 10, 1536u * 1536u);
}

int32_t aiBallComingToward(PlayerObject *p)
{
    if (mtAngleDiff8(p->attackGoalAngle, p->ballAngle) <= 80)
        return 1;
    float now = mtDistSqF(p->posX, p->posZ, ballObject.posX, ballObject.posZ);
    float later = mtDistSqF(p->posX, p->posZ, ballObject.predX[5], ballObject.predZ[5]);
    return now < later ? 0 : 1;
}

int32_t aiAirDefenceChoice(PlayerObject *p)
{
    AirView v;
    return airStart(p, false, &v) ? defenceDecide(v) : 0;
}

int32_t aiAirAttackChoice(PlayerObject *p)
{
    AirView v;
    return airStart(p, true, &v) ? attackDecide(v) : 0;
}
