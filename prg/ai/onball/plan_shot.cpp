// Plan 13: the holder's shot.  Frame by frame it decides when to release
// the shot, how to run at goal until then, and how to deal with the
// opposing keeper: wait until he commits, go past him, drag the ball away
// from him, beat him with a trick, or shoot past him when he is off his
// line.  A few exits hand the ball to a team-mate, switch to wing play or
// give up to plan 0.  The plan parameter:
//   0 entry, 1 approach (also above 11), 2 angled approach in the box,
//   3 shoot at once, 4 power run, 5 long-range chance, 6 dribble on before
//   the long shot, 7 wait for the kick moment, 8 wait for the keeper,
//   9 go past the keeper, 10 drag the ball away from him, 11 turn to goal.
//
// Random draws named in a rule's condition are made whenever the rule is
// reached, so that the number of draws does not depend on the outcome.
#include <cmath>

#include "prg/ai/onball/onball_local.h"
#include "prg/match/act/act.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/ball/ball.h"
#include "prg/match/record/match_random.h"
#include "prg/match/rules/rules.h"

// Picks one action a frame for a holder who is bearing down on goal: a shot, a trick, a pass, a
// steer or a change of plan. A feint is tried first, then one set of measurements is taken and the
// plan parameter selects the step to run. The approach is the main path and asks the shared
// routines in a fixed order, stopping at the first that reports it acted. Those routines return 0
// for "nothing done", so a caller must not steer after a non-zero result. State that outlives the
// frame sits in the plan parameter, its countdown and the per-side scratch data.
static const int32_t kNone = static_cast<int32_t>(AI_NO_DIR);

namespace {

// The frame's set-up, shared by the plan's steps.
struct Shot {
    PlayerObject *p;
    int32_t side;
    // An angle, not a length: the cpuDiff between the directions to the two posts. It shrinks with
    // distance and with a tight angle, and it serves as the width of the lane tests toward goal.
    int32_t w;       // width of the goal mouth seen from him
    int32_t m, dg;   // run angle and its difference to the goal
    // Grades from 0 to 3. runQ rates how straight and fast he runs at goal, laneQ how open the way
    // to goal is; setUp gives the thresholds.
    int32_t runQ, laneQ;
    uint32_t kd2;    // squared distance to the keeper (integer positions)
    int32_t ka;      // direction to the keeper
};

// The digits in these names are the first two arguments of the lookup, so A50 reads (5, 0) and
// A121 reads (1, 21). A50 is the one that loosens most of the shooting limits below.
int32_t A50(const PlayerObject *p) { return aiS(p, 5, 0, 40); }
int32_t A121(const PlayerObject *p) { return aiS(p, 1, 21, 40); }
int32_t A314(const PlayerObject *p) { return aiS(p, 3, 14, 30); }
int32_t A414(const PlayerObject *p) { return aiS(p, 4, 14, 40); }
int32_t A37(const PlayerObject *p) { return aiS(p, 3, 7, 30); }
bool owned() { return matchState.ballOwnerId != 0; }
// The first id of the opposing team is taken to be its keeper, so everything about the keeper here
// depends on that ordering of motPlayers.
PlayerObject *keeperOf(const PlayerObject *p) { return &motPlayers[mtOtherTeamFirstId(p->id)]; }
// Takes a plain distance and squares it for cpuLane. Passing an already squared value here would
// square it twice.
bool lane(const PlayerObject *p, int32_t dir, int32_t w, int32_t r) { return cpuLane(p, dir, w, cpuSq(r)); }
bool near(const PlayerObject *p, int32_t r) { return cpuNear(p, r); }
// Counts opponents within a radius of him; it has nothing to do with the penalty area.
int32_t box(const PlayerObject *p, int32_t r) { return cpuCountOpponentsNear(p, r); }
// Depth measured along his own attacking direction, so one threshold serves both teams. absX
// ignores direction and cannot tell the two halves apart.
float ahead(const PlayerObject *p) { return cpuAheadX(p, p->posX); }
float absX(const PlayerObject *p) { return std::fabs(p->posX); }
float absZ(const PlayerObject *p) { return std::fabs(p->posZ); }
int32_t toPoint(const PlayerObject *p, float x, float z) { return mtAngleTo(p->posX, p->posZ, x, z); }
float goalX(const PlayerObject *p) { return aiSign(p) * 13465.0f; }
void steer(PlayerObject *p, int32_t d) { cpuSteer(p, d, 0); }
void dash(PlayerObject *p, int32_t d) { cpuSteer(p, d, 1); }
// Returns 1 so that a routine can start the shot and report "acted" in a single return statement.
int32_t shoot(PlayerObject *p, int32_t kind)
{
    cpuShotStart(p, kind);
    return 1;
}
void toParam(PlayerObject *p, int32_t param, int32_t countdown) { cpuPlanStep(p, param, countdown); }
// The forward diagonal toward the middle (by his side and half of width).
int32_t diagonalOrder(const PlayerObject *p, bool plus)
{
    // The two sides attack opposite ways, so the same lateral turn needs a different order for
    // each of them.
    if (plus)
        return p->side ? AI_ORDER_3 : AI_ORDER_1;
    return p->side ? AI_ORDER_5 : AI_ORDER_7;
}

Shot setUp(PlayerObject *p)
{
    Shot s{};
    s.p = p;
    s.side = aiSide(p);
    // The posts are taken at z = 963 and z = -963 on the goal line he attacks.
    s.w = cpuDiff(toPoint(p, goalX(p), 963.0f), toPoint(p, goalX(p), -963.0f));
    s.m = cpuPlayerMoveAngle(p);
    s.dg = cpuDiff(s.m, p->attackGoalAngle);
    // The speed needed for grade 3 falls with tiredness: 6272 when tiredness is 0, but 5072 when
    // it is 100, so a tired player at his reduced pace still counts as running fully.
    if (s.dg < 32)
        s.runQ = p->speed >= 6272 - 12 * p->tiredness ? 3 : 2;
    else
        s.runQ = s.dg < 80 ? 1 : 0;
    int32_t goal = p->attackGoalAngle;
    // The grades build on each other. A blocked short lane gives 0; an open one gives 1 while the
    // 512 proximity test holds and 2 once it does not. Grade 3 also needs a slightly wider lane
    // open out to 2048 and nothing within 1024.
    if (!lane(p, goal, s.w + 1, 1280)) {
        s.laneQ = 0;
    } else {
        s.laneQ = 1;
        if (!near(p, 512)) {
            s.laneQ = 2;
            if (lane(p, goal, s.w + 9, 1536) && !near(p, 1024) && lane(p, goal, s.w + 9, 2048))
                s.laneQ = 3;
        }
    }
    const PlayerObject *k = keeperOf(p);
    s.kd2 = cpuDistSqPlayers(p, k);
    s.ka = toPoint(p, k->posX, k->posZ);
    return s;
}

// ---------------------------------------------------------------------------
// The keeper duel.

int32_t duelNoBreakaway(PlayerObject *p, int32_t m, int32_t dg, uint32_t kd)
{
    // Ends a duel that drags on: after five seconds' worth of frames he shoots if he runs roughly
    // at goal, and otherwise drops to plan 0. Both count as acted.
    if (aiScratch.holderPlanFrames[aiSide(p)] > 5 * cpuFps()) {
        if (dg < 48)
            return shoot(p, 0);
        cpuPlanSet(p, 0);
        return 1;
    }
    // A higher rating raises the chance per frame and the range. With A50 at 80 the draw is
    // mtRandom(7), and the distance limit is 1792 squared plus 8 * 36864 = 3506176, or about 1872
    // units.
    int32_t draw = mtRandom(15 - A50(p) / 10);
    if (dg < 64 && draw == 0 && kd < cpuSq(1792) + 36864u * static_cast<uint32_t>(A50(p) / 10))
        return shoot(p, 0);
    // The duel reports 2 for a trick and 1 for a shot or a change of plan; callers test for
    // non-zero.
    return cpuKeeperBeatTrick(p, m) ? 2 : 0;
}

// Step 4 of the breakaway duel: the close-in finish.
bool closeInFinish(PlayerObject *p, int32_t m)
{
    int32_t a = A50(p);
    int32_t bg = cpuBallGoalAngle(p);
    float ax = absX(p);
    // The window in front of goal opens earlier for a higher plan level and rating. At level 4 the
    // depth limit is 10265 - 1024 = 9241, and with A50 at 80 the lower bound on |x| is 9753 - 320
    // = 9433.
    if (!(absZ(p) < 3880.0f && ahead(p) > static_cast<float>(10265 - 256 * aiScratch.planLevel) &&
          cpuDiff(bg, m) < 32 && static_cast<float>(9753 - 4 * a) < ax && ax < 12057.0f))
        return false;
    // With A50 at 80 the lane width is 32 - 10 = 22 and the draw is mtRandom(1), so from that
    // rating up the draw no longer holds the shot back.
    int32_t w = 32 - a / 8;
    int32_t draw = mtRandom(5 - a / 20);
    if ((draw == 0 || (aiScratch.planLevel >= 4 && near(p, 1024))) && lane(p, bg, w, 1024))
        return true;
    // The lane fails at width w yet passes one unit narrower, so the gap is only just wide enough
    // and he shoots before it closes.
    return !lane(p, bg, w, 1024) && lane(p, bg, w - 1, 1024);
}

int32_t duelBreakaway(PlayerObject *p, int32_t m, int32_t dg, uint32_t kd)
{
    int32_t side = aiSide(p);
    int32_t bg = cpuBallGoalAngle(p);
    int32_t a = A50(p);
    int32_t hpf = aiScratch.holderPlanFrames[side];
    // A loose ball close to goal is struck at once, ahead of the checks below that would let him
    // run on.
    if (!owned() && p->attackGoalDistSq < cpuSq(4608) && dg < 48)
        return shoot(p, 0);
    // With the keeper far off and a clear way he is in no hurry. These early zeros skip the
    // shooting rules below and leave the frame to the caller's later steps.
    if (kd > cpuSq(2048) && lane(p, bg, 48, 1536)) {
        if (kd > cpuSq(3584) && actIsBusy(aiPlayerOr1(aiNearestToBall(side ^ 1))))
            return 0;
        if (!near(p, 768) && (p->actState == ACT_ST_MEET_PASS || hpf < cpuFps() + 2 * A314(p)))
            return 0;
    }
    if (cpuDiff(m, p->aimDir) <= 64 && p->actState != ACT_ST_DRIBBLE && absZ(p) < 1832.0f && ahead(p) > 8473.0f &&
        !lane(p, cpuTurn(m, p->aimDir, 2048), 32, 1280))
        return shoot(p, 0);
    if (closeInFinish(p, m))
        return shoot(p, 0);
    if ((aiScratch.planLevel < 3 && near(p, 256)) || kd < cpuSq(2560)) {
        // With A50 at 80 this is mtRandom(8). The second half of the test lets a loose ball be
        // shot without luck when he faces goal.
        int32_t draw = mtRandom((12 - a / 10) * 2);
        if (draw == 0 || (!owned() && cpuDiff(p->facing, p->attackGoalAngle) < 80))
            return shoot(p, 0);
    }
    if ((near(p, 1024) || kd < cpuSq(1280)) && owned() && cpuPlayDepthBand(p->id) == 5 && absZ(p) < 2344.0f &&
        dg <= 40 && (near(p, 640 + 384 * aiScratch.teamUrgency[aiTeam(p)]) || p->attackGoalDistSq < cpuSq(4096)) &&
        p->outfield <= 26 && lane(p, bg, 32 - a / 10, 1024))
        return shoot(p, 0);
    int32_t pct = mtRandomPercent(static_cast<int16_t>(a / 3));
    if ((pct || lane(p, bg, 24, 1024)) && p->attackGoalDistSq < cpuSq(4096) && cpuDiff(p->aimDir, m) < 32 && dg < 48)
        return shoot(p, 0);
    if (cpuDiff(p->facing, p->attackGoalAngle) < 24) {
        // The limit is on squared distance, so two thirds of it reaches about 82% of the way to
        // the keeper. A narrow cone that passes while the wider one fails marks a gap that is
        // still open but tight.
        uint32_t l = 2 * kd / 3;
        if (cpuOpponentPressure(p, bg, 16, l) == 1 && cpuOpponentPressure(p, bg, 28, l) == 0)
            return shoot(p, 0);
    }
    const PlayerObject *k = keeperOf(p);
    // The keeper is less far forward than the holder, so he has been passed and the shot is taken.
    if (absZ(p) < 4392.0f && ahead(p) > 9241.0f && cpuAheadX(p, k->posX) < ahead(p))
        return shoot(p, 0);
    // The run-direction test: his run within 30 of his play direction.
    if (cpuDiff(p->attackGoalAngle, p->aimDir) < 32 && absX(p) < 10521.0f && cpuDiff(m, p->aimDir) <= 30 &&
        kd > cpuSq(3072) && lane(p, p->aimDir, 32, 3072) && a >= 70 && p->actState == ACT_ST_DASH)
        dash(p, m);
    // The dash above is not reported as an action, so the approach still goes through its
    // remaining steps this frame and may steer him again.
    return 0;
}

// Going past the keeper (parameter 9).
int32_t duelPast(PlayerObject *p, int32_t m, int32_t dg, uint32_t kd, int32_t kb)
{
    int32_t bg = cpuBallGoalAngle(p);
    int32_t a = A50(p);
    // Either the keeper no longer stands in the line from ball to goal while the run is still at
    // goal, or an opponent is almost on him; both call for the shot now.
    if ((cpuDiff(bg, kb) > 32 && dg < 48) || box(p, 256) != 0)
        return shoot(p, 0);
    // Calm means a plan level of 3 or more with no opponent within 768. It skips the hurried shots
    // in the next block and goes straight to the distance rule.
    bool calm = aiScratch.planLevel >= 3 && box(p, 768) == 0;
    if (!(absZ(p) < 4392.0f && ahead(p) > 8217.0f && dg < 48))
        return 0;
    if (!calm) {
        if (kd > cpuSq(1792)) {
            int32_t draw = mtRandom((12 - a / 10) * 8);
            if (kd < cpuSq(2816) && draw == 0)
                cpuShotStart(p, 0);
            if (!lane(p, bg, a / 10 + 64, 1024))
                cpuShotStart(p, 0);
            steer(p, bg);
            return 0;
        }
        if (mtRandom((12 - a / 10) * 4) == 0 || kd < cpuSq(1024))
            return shoot(p, 0);
        const PlayerObject *k = keeperOf(p);
        int32_t draw = mtRandom(12 - a / 10);
        if (draw == 0 && std::fabs(k->posX) > 12441.0f && std::fabs(k->posZ) < 939.0f)
            return shoot(p, 0);
    }
    // A trick past the keeper fits only strictly between 1536 and 2048 units and needs plan level
    // 2. Nearer, farther or at a lower level he shoots instead.
    if (kd >= cpuSq(2048) || kd <= cpuSq(1536) || aiScratch.planLevel < 2)
        return shoot(p, 0);
    int32_t draw = mtRandom(2);
    // Trick 5 needs pace, a run almost along the play direction and a draw of 1; in all other
    // cases trick 3 is used.
    cpuTrickRun(p, p->speed > 4096 && cpuDiff(m, p->aimDir) < 16 && draw != 0 ? 5 : 3);
    return 2;
}

// ---------------------------------------------------------------------------
// The parameters with steps of their own.

void longRange(const Shot &s)
{
    PlayerObject *p = s.p;
    int32_t goal = p->attackGoalAngle;
    if (p->actState != ACT_ST_DRIBBLE) {
        // With a grade 3 lane, plenty of distance and no one near, he pushes the ball on before
        // shooting. Parameter 6 then waits for his speed to drop, and parameter 7 waits for the
        // moment to strike.
        if (!cpuHolderUnpressed(p) && matchState.ballOwnerId == p->id && p->ballDistSq < cpuSq(512) && s.laneQ == 3 &&
            p->attackGoalDistSq > cpuSq(6144) && !near(p, 1536) && s.dg < 32) {
            if (p->speed != 0)
                cpuTrickRun(p, 7);
            cpuPlanApply(p);
            cpuPlanParamW(p) = 6;
            return;
        }
        if (s.laneQ >= 2) {
            if (!near(p, 2048)) {
                steer(p, goal);
                return;
            }
            if ((p->speed < 5120 || s.dg > 24) && near(p, 768)) {
                steer(p, cpuTurn(goal, s.m, 8192));
                return;
            }
        }
    }
    bool f = (owned() && s.runQ == 3 && s.laneQ >= 2) || cpuDiff(goal, ballObject.direction) > 96;
    bool toStep4 = false;
    if ((near(p, 1536) || !lane(p, goal, 32, 4096)) && f) {
        if (s.dg < 32) {
            shoot(p, 0);
            return;
        }
        // Pressed but not yet facing goal, he may carry on to the steering rules below only if the
        // goal mouth is open at short range. Otherwise this block ends the frame with a shot or a
        // turn.
        toStep4 = lane(p, goal, s.w + 1, 1024);
        if (!toStep4) {
            if (s.dg < 64)
                shoot(p, 0);
            else
                steer(p, cpuTurn(goal, s.m, 0x4000));
            return;
        }
    }
    if (lane(p, goal, s.w + 9, 1536)) {
        steer(p, cpuTurn(p->aimDir, goal, 4096));
        return;
    }
    // A compromise between goal and his present run, so that he bends toward goal rather than
    // turning on the spot.
    int32_t d = cpuTurn(goal, s.m, 10240);
    if (s.dg >= 48) {
        steer(p, d);
        return;
    }
    if (!owned() || !lane(p, d, 24, 1280)) {
        shoot(p, 0);
        return;
    }
    if (lane(p, d, 48, 1024))
        steer(p, d);
    else
        shoot(p, 0);
}

void goPast(const Shot &s)
{
    PlayerObject *p = s.p;
    // The duel comes first because it can shoot or start a trick; the steering below is only for
    // frames in which it did neither.
    if (cpuKeeperDuel(p, s.m, s.dg, 9) != 0)
        return;
    // The countdown bounds the attempt to get round the keeper: when it runs out he shoots from
    // wherever he is.
    if (cpuPlanCountdownW(p) == 0) {
        shoot(p, 0);
        return;
    }
    int32_t bg = cpuBallGoalAngle(p);
    int32_t b = p->attackGoalAngle;
    const PlayerObject *k = keeperOf(p);
    // The keeper-position test: the keeper stands within 16 of the goal's
    // direction, so the way round him is needed.
    if (s.kd2 < cpuSq(1280) && !actIsBusy(k) && !lane(p, bg, 32, 1536) && cpuDiff(s.ka, p->attackGoalAngle) < 16) {
        // The ways round are a quarter turn to either side of the keeper's direction, wrapped to
        // 16 bits. If both are open the right one wins, since it is tested last; if neither is, he
        // keeps running at goal.
        int32_t left = (s.ka + 0x4000) & 0xffff, right = (s.ka - 0x4000) & 0xffff;
        if (lane(p, left, 32, 1536))
            b = left;
        if (lane(p, right, 32, 1536))
            b = right;
    }
    steer(p, b);
}

// The approach, after parameters 0, 1 and 8.
void approach(const Shot &s)
{
    PlayerObject *p = s.p;
    int32_t side = s.side;
    int32_t goal = p->attackGoalAngle;
    int32_t bg = cpuBallGoalAngle(p);
    int32_t fa = aiScratch.holderFacingAway[side];
    uint32_t gd = p->attackGoalDistSq;
    // An immediate shot from the middle near goal, allowed only in the first second or so of a
    // newly changed plan and only under pressure. The pressure radius grows with urgency: 512 at
    // 0, 768 at 2.
    if (p->actState != ACT_ST_DRIBBLE && absZ(p) < 4392.0f && ahead(p) > 8217.0f && !lane(p, goal, 64, 1024) &&
        aiScratch.holderPlanFrames[side] < cpuFps() && aiScratch.planChanged[side] &&
        near(p, (aiScratch.teamUrgency[aiTeam(p)] + 4) * 128) &&
        (s.dg <= 32 || (aiF(p, 4, 31) && s.runQ != 0 && s.laneQ != 0))) {
        shoot(p, 0);
        return;
    }
    if (fa && cpuTryPassOptions(p, 0))
        return;
    // The straighter his run, the farther out this applies: 4096 units with dg at 0, 2048 at 64,
    // and nothing at 128.
    if (gd < cpuSq((128 - s.dg) * 32)) {
        int32_t band = cpuPlayDepthBand(p->id);
        // Narrows the cone that has to pass, from 24 down to 22, 20 or 16 for depth bands 2, 3 and
        // 5. One passing cone out of three is enough: goal centre, or a point offset by his curve
        // amount to either side.
        int32_t k = band == 2 ? 2 : band == 3 ? 4 : band == 5 ? 8 : 0;
        float c = static_cast<float>(actCurveAmount(p));
        if (p->posZ < 0.0f)
            c = -c;
        int32_t gc = toPoint(p, goalX(p), 0.0f);
        if (cpuOpponentPressure(p, gc, 24 - k, gd) == 1 ||
            cpuOpponentPressure(p, toPoint(p, goalX(p), c), 24 - k, gd) == 1 ||
            cpuOpponentPressure(p, toPoint(p, goalX(p), -c), 24 - k, gd) == 1) {
            shoot(p, 0);
            return;
        }
    }
    if (cpuShotAlternative(p, s.dg))
        return;
    uint16_t land = ballObject.kindCountdown;
    // A first-time shot at an arriving pass, limited to countdown values 17 to 31 and to a ball
    // that is still farther forward than he is.
    if (p->actState == ACT_ST_MEET_PASS && land > 16 && land < 32 && gd < cpuSq(6144) &&
        cpuDiff(goal, p->aimDir) < 24 && cpuAheadX(p, ballObject.posX) > ahead(p) && s.laneQ != 0 && !near(p, 512)) {
        shoot(p, 0);
        return;
    }
    if (!owned()) {
        // A loose ball must lie between 768 and 2048 units away for this shot; nearer or farther,
        // the steps below decide.
        bool ok = s.runQ >= 2 && s.laneQ >= 1 && p->ballDistSq > cpuSq(768) && p->ballDistSq < cpuSq(2048);
        if (cpuHolderUnpressed(p) && !near(p, 512))
            ok = ok && gd < cpuSq(6144) && cpuDiff(p->aimDir, goal) < 24;
        bool goOn = (absZ(p) < 4392.0f && ahead(p) > 9241.0f && near(p, 2048)) || cpuDiff(goal, p->ballAngle) <= 64 ||
                    near(p, 1024);
        // Both limits widen with rating. With A37 at 70 the range is 7544 units, and with A50 at
        // 80 the angle limit is 34.
        if (goOn && ok && gd < cpuSq(20 * A37(p) + 6144) && cpuDiff(p->aimDir, goal) < A50(p) / 8 + 24) {
            shoot(p, 0);
            return;
        }
    }
    // Evaluation order matters: each call may start a shot or a trick, and the short circuit keeps
    // a later one from acting on top of an earlier one.
    if (cpuKeeperDuel(p, s.m, s.dg, cpuPlanParamW(p)) != 0 || cpuShotOnSight(p, s.m) || cpuKeeperOffLine(p, s.m) != 0)
        return;
    cpuDirectionDanger(p, 2);
    int32_t dir = kNone;
    // Out wide he first looks for a diagonal toward the middle, with the strict tolerance and then
    // the looser one; the forward order below is only the fallback.
    if (cpuPlayDepthBand(p->id) >= 4 && aiAbsTrunc(p->posZ) > 2344)
        for (int32_t tol = 1; tol <= 2 && cpuNone(dir); tol++)
            dir = cpuPick(diagonalOrder(p, p->posZ > 0.0f), 3, tol);
    if (cpuNone(dir))
        dir = cpuPick(cpuForwardOrder(p), 8, 1);
    // Under pressure a sharp change of direction is softened toward his present run, provided that
    // three lanes, each wider and shorter than the last, are open there.
    if (!cpuNone(dir) && !cpuHolderUnpressed(p) && near(p, 1024) && cpuDiff(s.m, dir) > 48) {
        int32_t t = cpuTurn(dir, s.m, 8192);
        if (lane(p, t, 32, 1024) && lane(p, t, 48, 768) && lane(p, t, 64, 512))
            dir = t;
    }
    // With no way forward he shoots, unless he is facing away; then he goes on to the take-on step
    // at the end.
    if (cpuNone(dir)) {
        if (!fa) {
            shoot(p, 0);
            return;
        }
    } else if (A50(p) > 60 && !cpuHolderUnpressed(p) && !fa && absX(p) < 9241.0f && s.dg <= 32) {
        // Better finishers keep this central run from farther out: with A50 at 80 the limit on |z|
        // is 8 * 512 + 2344 = 6440.
        if (aiAbsTrunc(p->posZ) < (A50(p) / 10) * 512 + 2344 && dir != p->aimDir) {
            int32_t t = cpuTurn(p->aimDir, s.m, 8192);
            if (cpuDiff(s.m, p->aimDir) < 48 && aiScratch.planLevel >= 2 && lane(p, p->aimDir, 16, 2048))
                dash(p, t);
            else
                steer(p, t);
        } else {
            steer(p, p->aimDir);
        }
        return;
    }
    // The angle is handed over through the side's scratch entry: it is seeded with the goal
    // direction, and the value to use is read back after the call. Keep these three steps
    // together.
    aiScratch.holderInputAngle[side] = static_cast<uint16_t>(bg);
    cpuTakeOnDirection(p);
    int32_t d = aiScratch.holderInputAngle[side];
    if (!cpuShotOrTurn(p, d, s.m, s.dg))
        steer(p, d);
}

}   // namespace

// ---------------------------------------------------------------------------
// The routines the plan shares.

int32_t cpuKeeperDuel(PlayerObject *p, int32_t m, int32_t dg, int32_t param)
{
    const PlayerObject *k = keeperOf(p);
    uint32_t kd = p->playerDistSq[k->id];
    int32_t kb = toPoint(p, k->posX, k->posZ);
    // Parameters 8 to 10 have fixed rules of their own. While he waits for the keeper (8) no duel
    // is fought; for the others the side's unpressed flag picks the variant, and a value other
    // than 0 or 1 means no duel.
    switch (param) {
    case 8: return 0;
    case 10: return cpuDiff(cpuBallGoalAngle(p), kb) > 32 && dg < 48 ? shoot(p, 0) : 0;
    case 9: return duelPast(p, m, dg, kd, kb);
    default: break;
    }
    switch (cpuSides.holderUnpressed[aiSide(p)]) {
    case 0: return duelNoBreakaway(p, m, dg, kd);
    case 1: return duelBreakaway(p, m, dg, kd);
    default: return 0;
    }
}

int32_t cpuKeeperBeatTrick(PlayerObject *p, int32_t m)
{
    uint32_t kd = p->playerDistSq[keeperOf(p)->id];
    // Tricks are for a blocked way to goal with no one right beside him, from plan level 2. The
    // depth limit falls with rating: 7705 - 512 = 7193 with A50 at 80.
    if (near(p, 1024) || lane(p, p->attackGoalAngle, 16, 1280) || aiScratch.planLevel < 2 ||
        cpuDiff(m, p->aimDir) >= 48 || absZ(p) >= 2856.0f ||
        ahead(p) <= static_cast<float>(7705 - (64 * A50(p)) / 10))
        return 0;
    int32_t a = A414(p);
    if (a < 39)
        return 0;
    // Without the skill flag a rating of 80 gives 3 * 1 + 5 = 8, so one draw in eight succeeds,
    // while the minimum of 39 gives 23.
    int32_t n = 3 * ((99 - a) / 10) + 5 - (aiF(p, 3, 31) ? 7 : 0);
    if (mtRandom(n) != 0)
        return 0;
    int32_t t = mtRandom(3);
    int32_t kind;
    if (t == 1)
        kind = 2;
    else if (p->speed <= 4096)
        kind = 3;
    else if (kd < cpuSq(1280))
        kind = 5;
    else {
        int32_t draw = mtRandom(2);
        kind = cpuDiff(m, p->aimDir) < 16 && draw != 0 ? 5 : 3;
    }
    cpuTrickRun(p, kind);
    return 1;
}

int32_t cpuKeeperOffLine(PlayerObject *p, int32_t m)
{
    const PlayerObject *k = keeperOf(p);
    // A keeper this deep and this central counts as on his line, so there is nothing to exploit.
    if (std::fabs(k->posX) > 11289.0f && std::fabs(k->posZ) < 2344.0f)
        return 0;
    if (cpuDiff(cpuBallGoalAngle(p), toPoint(p, k->posX, k->posZ)) >= 32 || aiScratch.planLevel < 2 ||
        cpuDiff(p->attackGoalAngle, m) > 44)
        return 0;
    int32_t flag11 = aiF(p, 5, 30);
    if ((A414(p) >= 69 && A314(p) >= 69) || flag11) {
        // The flag triples the chance per frame, from one in thirty to one in ten. The draw is
        // made before the distance is looked at.
        int32_t draw = mtRandom(flag11 ? 10 : 30);
        if (p->playerDistSq[k->id] > cpuSq(1536) && draw == 0) {
            cpuShotStart(p, 1);
            return 1;
        }
    }
    return cpuKeeperBeatTrick(p, m) ? 2 : 0;
}

int32_t cpuShotOrTurn(PlayerObject *p, int32_t d, int32_t m, int32_t dg)
{
    int32_t bg = cpuBallGoalAngle(p);
    int32_t bd = cpuDiff(bg, d);
    const PlayerObject *k = keeperOf(p);
    uint32_t kd2 = p->playerDistSq[k->id];
    int32_t ka = p->playerAngle[k->id];
    int32_t a = A50(p);
    int32_t fa = aiScratch.holderFacingAway[aiSide(p)];
    // Outside pressure range, or with a loose ball out of dribbling reach, there is no decision to
    // make and the caller steers along d. The range grows with rating: 2336 units with A50 at 80.
    if (!near(p, 10 * a + 1536) || !(owned() || actBallInDribbleReach(p, 20)))
        return 0;
    if (dg <= a / 10 + 40) {
        if (absZ(p) < 4392.0f && ahead(p) > 8217.0f && bd >= 64)
            return shoot(p, 0);
        // The farther he is from the middle, the more the wanted direction must stray from goal
        // before he shoots instead: at |z| = 1920 the limit is 5 + 40 = 45.
        if (absZ(p) < 2856.0f && ahead(p) > static_cast<float>(7705 - (64 * a) / 10) &&
            bd > aiAbsTrunc(p->posZ) / 384 + 40)
            return shoot(p, 0);
        if (p->attackGoalDistSq < cpuSq(3840) && cpuDiff(m, d) >= 24)
            return shoot(p, 0);
        if (absX(p) > 8985.0f && !lane(p, p->aimDir, 16, 1024) && !fa)
            return shoot(p, 0);
    }
    // With A50 at 80 and plan level 2 the range is 8 * (80 + 32 + 480) = 4736 units.
    if (cpuDiff(bg, p->aimDir) <= 36 && p->attackGoalDistSq < cpuSq(8 * (a + 16 * aiScratch.planLevel + 480)) &&
        bd < 32 && dg < 48 && !fa && !lane(p, d, 40, 1280))
        return shoot(p, 0);
    // The wanted direction leads into a close keeper while his run does not, so he shoots rather
    // than turn into him.
    if (kd2 < cpuSq(1536) && cpuDiff(d, ka) < 32 && cpuDiff(m, ka) > 48)
        return shoot(p, 0);
    // When his way leads well off goal, a team-mate nearer the middle is preferred. The wide
    // search runs if the narrow one finds nobody or someone no more central, and its result must
    // pass the same width test.
    if (bd > 64 && cpuDiff(p->attackGoalAngle, p->aimDir) > 32) {
        uint8_t r = cpuFindReceiver(p, bg, 2, 0x3800);
        if (r == 255 || absZ(aiPlayerOr1(r)) >= absZ(p))
            r = cpuFindReceiver(p, bg, 2, 0x8000);
        if (r != 255 && absZ(aiPlayerOr1(r)) < absZ(p)) {
            cpuPassStart(p, r, 1, 1);
            return 1;
        }
    }
    return 0;
}

int32_t cpuShotAlternative(PlayerObject *p, int32_t dg)
{
    int32_t bg = cpuBallGoalAngle(p);
    int32_t band = cpuPlayDepthBand(p->id);
    // Only bands 4 and 5 offer alternatives; elsewhere the approach goes on. Band 4 can change
    // plan but does not pass.
    if (band == 4) {
        if (cpuWingPlayTest(p)) {
            cpuPlanSet(p, 3);
            return 1;
        }
        if (dg > 64 && !lane(p, bg, 48, 1024)) {
            cpuPlanSet(p, 0);
            return 1;
        }
        return 0;
    }
    if (band != 5)
        return 0;
    // The widths here compare |z| truncated to whole units.
    int32_t az = aiAbsTrunc(p->posZ);
    if (az > 3368 && !lane(p, bg, 32, 1536) && cpuWingPlayTest(p)) {
        cpuPlanSet(p, 3);
        return 1;
    }
    if (cpuDiff(bg, p->aimDir) > 40) {
        uint8_t r = cpuFindReceiver(p, bg, 2, 0x3800);
        if (r != 255 && aiAbsTrunc(aiPlayerOr1(r)->posZ) < az) {
            cpuPassStart(p, r, 1, 2);
            return 1;
        }
    }
    int32_t goal = p->attackGoalAngle;
    if (!cpuHolderUnpressed(p) && cpuDiff(goal, p->aimDir) > 32 && az > 3624) {
        uint8_t r = cpuFindReceiver(p, goal, 0, 0x3000);
        if (r == 255)
            r = cpuFindReceiver(p, goal, 255, 0x2800);
        if (r != 255) {
            const PlayerObject *t = aiPlayerOr1(r);
            uint32_t d2 = p->playerDistSq[t->id];
            // This pass needs room to play it, an open lane, a receiver between 1536 and 8192
            // units away and one who is both more central than the holder and inside 2344.
            if (!near(p, 512) && lane(p, goal, 48, 1536) && d2 > cpuSq(1536) && d2 < cpuSq(8192) &&
                aiAbsTrunc(t->posZ) < az && aiAbsTrunc(t->posZ) < 2344) {
                cpuPassStart(p, r, 1, 0);
                return 1;
            }
        }
    }
    return 0;
}

int32_t cpuShotOnSight(PlayerObject *p, int32_t m)
{
    if (cpuHolderUnpressed(p))
        return 0;
    // A loose ball, or one just struck, with open space ahead is worth running on to, so no shot
    // is considered yet.
    if ((p->actState == ACT_ST_STRIKE || !owned()) && !near(p, 512) && lane(p, p->aimDir, 40, 1024))
        return 0;
    if (cpuPlayDepthBand(p->id) == 5 && aiScratch.alertCount == 5) {
        // This is the chance of holding the shot back: with A50 at 80 it is 80 percent with the
        // skill flag and 10 without.
        int32_t pct = aiF(p, 3, 31) ? A50(p) : A50(p) / 8;
        if (mtRandomPercent(static_cast<int16_t>(pct)))
            return 0;
    }
    int32_t bg = cpuBallGoalAngle(p);
    // A blocked way ahead adds 8 to both angle limits below, so he shoots from a less exact run:
    // 32 instead of 24.
    int32_t e = lane(p, p->aimDir, 32, 1280) ? 0 : 8;
    if (cpuDiff(bg, m) < e + 24)
        return shoot(p, 0);
    if ((aiScratch.teamUrgency[aiTeam(p)] != 0 || cpuDiff(bg, m) < e + 64) && absX(p) > 10265.0f && absZ(p) < 2344.0f)
        return shoot(p, 0);
    // One passing cone is enough, toward the goal centre or a point about halfway to either post.
    // The cones reach as far as the goal itself.
    uint32_t gd = p->attackGoalDistSq;
    if (cpuOpponentPressure(p, p->attackGoalAngle, 12, gd) == 1 ||
        cpuOpponentPressure(p, toPoint(p, goalX(p), 469.5f), 12, gd) == 1 ||
        cpuOpponentPressure(p, toPoint(p, goalX(p), -469.5f), 12, gd) == 1)
        return shoot(p, 0);
    return 0;
}

void cpuShotAngledApproach(PlayerObject *p)
{
    int32_t side = aiSide(p);
    int32_t bg = cpuBallGoalAngle(p);
    const PlayerObject *k = keeperOf(p);
    uint32_t kd2 = p->playerDistSq[k->id];
    int32_t ka = p->playerAngle[k->id];
    uint32_t gd = p->attackGoalDistSq;
    if (cpuDiff(bg, p->aimDir) < 48 && !near(p, 1536) && cpuOpponentPressure(p, bg, 16, gd) == 1) {
        // A keeper who is busy and out of the line leaves the goal open, so he simply runs on.
        if (cpuDiff(bg, ka) > 24 && actIsBusy(k)) {
            steer(p, bg);
            return;
        }
        if (cpuDiff(bg, ka) > 32 && kd2 > cpuSq(768)) {
            if (absX(p) > 12057.0f && cpuDiff(p->facing, bg) < 32) {
                // Close to the line the draw paces the shot: one frame in a hundred when his
                // team's gkTieScore is the higher, one in ten when it is level or lower. Until it
                // comes up he keeps running at goal.
                if (gkTieScore(aiTeam(p)) > gkTieScore(aiTeam(p) ^ 1)) {
                    if (owned() && p->speed != 0 && kd2 > cpuSq(896)) {
                        cpuTrickRun(p, 7);
                        return;
                    }
                    if (mtRandom(100) == 0) {
                        shoot(p, 0);
                        return;
                    }
                } else if (mtRandom(10) == 0) {
                    shoot(p, 0);
                    return;
                }
            }
            steer(p, bg);
            return;
        }
    }
    cpuDirectionDanger(p, 0);
    bool plus = p->posZ > 0.0f && cpuDiff(p->facing, 0xC000) >= 32;
    int32_t dir = cpuPick(diagonalOrder(p, plus), 3, 1);
    if (kd2 <= cpuSq(640) || near(p, 1024) || cpuOpponentPressure(p, bg, 32, gd) == 1) {
        // He prefers to keep cutting inside; the shot is forced when no diagonal is free, when he
        // is almost on the goal line or after 160 frames.
        if (cpuNone(dir) || absX(p) > 12057.0f || aiScratch.holderPlanFrames[side] > 160)
            shoot(p, 0);
        else
            steer(p, dir);
        return;
    }
    // The target has his own x and z = 0, so he runs straight across the pitch toward the middle.
    // The 256 limit below ends this before the target is practically under his feet.
    int32_t e = toPoint(p, p->posX, 0.0f);
    if (cpuDiff(p->facing, e) >= 32 && aiAbsTrunc(p->posZ) >= 256) {
        steer(p, e);
        if (kd2 < cpuSq(1536) && cpuDiff(p->facing, p->aimDir) < 16) {
            int32_t r = mtRandom(6);
            if (r == 1 && p->speed > 4096)
                cpuTrickRun(p, 5);
            if ((r == 1 || r == 2) && kd2 > cpuSq(1280))
                cpuTrickRun(p, 3);
        }
        return;
    }
    int32_t g = toPoint(p, goalX(p), 0.0f);
    if (absX(p) >= 12057.0f || near(p, 1536) || cpuDiff(g, p->facing) <= 40)
        shoot(p, 0);
    else
        steer(p, g);
}

void cpuShotPowerRun(PlayerObject *p)
{
    const PlayerObject *k = keeperOf(p);
    uint32_t kd2 = p->playerDistSq[k->id];
    int32_t bg = cpuBallGoalAngle(p);
    // All shots in this routine are of kind 1. A close keeper, a standing start or pressure at 512
    // releases the shot at once.
    if (kd2 < cpuSq(1536) || p->speed == 0 || near(p, 512)) {
        shoot(p, 1);
        return;
    }
    if (p->speed <= 6528 - 12 * p->tiredness && near(p, 1024)) {
        shoot(p, 1);
        return;
    }
    // The upper limit depends on rating: with A314 at 70 it is 4 * 1094 = 4376 units. A negative
    // product means that the keeper is moving back toward his own goal.
    if (owned() && kd2 > cpuSq(2560) && kd2 < cpuSq(4 * (A314(p) + 1024)) &&
        ((std::fabs(k->posX) > 11033.0f && k->velX * aiSign(k) < 0.0f) ||
         (cpuDiff(p->facing, bg) < 32 && !near(p, 1280)))) {
        cpuTrickRun(p, 7);
        return;
    }
    if (aiScratch.holderPlanFrames[aiSide(p)] > 128) {
        shoot(p, 1);
        return;
    }
    // The lanes widen as they shorten, so he needs a long clear strip in front and free space all
    // round him close by.
    if (lane(p, bg, 32, 1536) && lane(p, bg, 56, 1024) && lane(p, bg, 128, 512)) {
        steer(p, cpuTurn(bg, p->facing, 8192));
        return;
    }
    // With no owner and no clear way nothing is ordered this frame; the tests are simply repeated
    // on the next one.
    if (owned())
        shoot(p, 1);
}

void cpuPlanShot(PlayerObject *p)
{
    // A feint is tried only when the way to goal is blocked, and a successful one ends the frame
    // before anything is measured.
    if (!lane(p, cpuBallGoalAngle(p), 32, 1024) && cpuFeintTry(p))
        return;
    Shot s = setUp(p);
    int32_t param = cpuPlanParamW(p);
    if (param > 11)
        param = 1;   // values above 11 run as the approach
    switch (param) {
    case 0:
        // The entry clears the countdown and runs on into the approach in the same frame, so that
        // no frame passes without a decision.
        cpuPlanCountdownW(p) = 0;
        toParam(p, 1, 0);
        cpuFlankChoose(p, 2);
        [[fallthrough]];
    case 1:
        // Far from keeper and opponents he switches to waiting for 32 counts. Because a zero
        // countdown is required, the 32 set on leaving parameter 8 keeps him from going straight
        // back to it.
        if (cpuPlanCountdownW(p) == 0 && !near(p, 1536) && s.kd2 > cpuSq(2560)) {
            toParam(p, 8, 32);
        } else if (cpuHolderUnpressed(p) && s.kd2 < cpuSq(2048)) {
            int32_t draw = mtRandom(3 * aiScratch.planLevel);
            // With A50 at 80 and A121 at 60 the space needed is 4 * 304 - 120 = 1096 units, so
            // better players take the keeper on in tighter spots.
            if (A121(p) >= 60 && draw == 0 && !near(p, 4 * (384 - A50(p)) - 2 * A121(p)))
                toParam(p, 9, 128);
            else if (!near(p, 768) && s.kd2 > cpuSq(1280) && s.kd2 < cpuSq(1536) &&
                     cpuDiff(p->attackGoalAngle, p->playerAngle[keeperOf(p)->id]) < 16)
                toParam(p, 10, 128);
        }
        // The approach still runs after a switch above, and it reads the parameter afresh for the
        // duel, so a new 8, 9 or 10 already counts this frame. The measurements in s stay as
        // taken.
        approach(s);
        return;
    case 2: cpuShotAngledApproach(p); return;
    case 3: shoot(p, 0); return;
    case 4: cpuShotPowerRun(p); return;
    case 5: longRange(s); return;
    case 6:
        // He holds on while at top speed or above; once slower he starts the trick and moves on to
        // wait for the kick moment.
        if (p->speed >= cpuTopSpeed(p))
            return;
        cpuTrickRun(p, 12);
        toParam(p, 7, 80);
        return;
    case 7:
        if (cpuHurryTest(p))
            shoot(p, 0);
        return;
    case 8:
        if (cpuPlanCountdownW(p) == 0 && owned() && (near(p, 1536) || s.kd2 < cpuSq(2560))) {
            // The wait is over because the keeper or an opponent has come close: he shoots if he
            // runs even roughly at goal, and otherwise goes back to the approach.
            if (s.runQ != 0) {
                shoot(p, 0);
                return;
            }
            toParam(p, 1, 32);
        }
        approach(s);
        return;
    case 9: goPast(s); return;
    case 10:
        if (cpuKeeperDuel(p, s.m, s.dg, 10) != 0)
            return;
        // The heading starts from the direction of his own goal and is turned by 8192 toward the
        // other, so he draws the ball back and away from the keeper.
        dash(p, cpuTurn(p->ownGoalAngle, p->attackGoalAngle, 8192));
        return;
    case 11:
        // Turning to goal ends with the shot as soon as he faces it, and early if an opponent
        // comes within 512 or the way closes.
        if (cpuDiff(p->facing, p->attackGoalAngle) < 20 || box(p, 512) != 0 || !lane(p, p->attackGoalAngle, 32, 1536))
            shoot(p, 0);
        else
            steer(p, p->attackGoalAngle);
        return;
    default: return;
    }
}
