// Plan 12: a computer holder in danger near his own goal, or told by
// another plan to get the ball away.  In order of preference: a back pass
// to his keeper, a safe pass to a free team-mate, shielding the ball while
// turned toward his own goal, and the clearance kick.  Also the two tests
// that drive it, the clearance kick itself and the far-flank team-mate
// search of the wide dribble.
//
// The plan step is the plan parameter: 1 decide, 2 back pass, 3 clear,
// 4 shield; any other value carries the ball only.
//
// Random draws named in a rule's condition are made whenever the rule is
// reached, so that the number of draws does not depend on the outcome.
#include "prg/ai/onball/onball_local.h"
#include "prg/ai/zones.h"
#include "prg/match/act/act.h"
#include "prg/match/ball/ball.h"
#include "prg/match/record/match_random.h"
#include "prg/match/rules/rules.h"

// Plan 12 is a small state machine: cpuPlan12 reads the step from the plan parameter and runs one
// handler, and goStep stores a new step for a later call. The deciding and shielding steps begin
// with the same pair of tests, cpuKeeperBackPassTest and cpuClearanceNeeded, and fall back on
// carryPath when nothing better turns up. cpuClearKick is the common exit: it presses the kick,
// returns the holder to plan 0 and restarts the side's frame counter, on which several time limits
// here depend.
static bool isKeeper(const PlayerObject *p) { return motIsKeeperId(p->id); }
static bool freeLane(const PlayerObject *p, int32_t dir, int32_t w, uint32_t limitSq)
{
    return cpuLane(p, dir, w, limitSq);
}
static PlayerObject *ownKeeper(const PlayerObject *p) { return &motPlayers[mtOwnTeamFirstId(p->id)]; }
// The parameter is written after cpuPlanApply. The handler for the new step does not run in this
// call, because cpuPlan12 has already made its selection.
static void goStep(PlayerObject *p, int32_t step)
{
    cpuPlanApply(p);
    cpuPlanParamW(p) = step;
}
// The mask keeps 16 bits, so a direction that runs past a full turn wraps round. A nonzero result
// means the pass was taken and the caller should stop.
static int32_t D(PlayerObject *p, int32_t dir, int32_t kind, int32_t tol)
{
    return cpuTryDirectedPass(p, dir & 0xffff, kind, tol);
}

void cpuClearKick(PlayerObject *p)
{
    int32_t side = aiSide(p);
    cpuSteer(p, cpuTurn(p->aimDir, p->facing, 0x4000), 0);
    // Near his own goal, or more than 40 off aimDir, he presses 0x40. Otherwise he presses 0x10,
    // with both pass targets cleared first so that no earlier receiver remains selected.
    if (cpuPlayInDefenceBand1(p) || cpuDiff(p->facing, p->aimDir) > 40) {
        p->inputPressed = 0x40;
    } else {
        aiPassTargetId(p) = 0;
        aiPassTargetId2(p) = 0;
        p->inputPressed = 0x10;
    }
    cpuPlanSet(p, 0);
    aiScratch.passChainCount[side] = 0;
    aiScratch.holderPlanFrames[side] = 0;
}

// Reads grades stored earlier and computes none, so the answer is as fresh as the last grading.
// The team's first id, the keeper, is not considered.
static bool anyMateGradedFour(const PlayerObject *p)
{
    int32_t first = mtOwnTeamFirstId(p->id);
    for (int32_t id = first + 1; id <= first + 10; id++) {
        const PlayerObject *q = &motPlayers[id];
        if (q != p && aiMotionLive(q) && q->ai.passGrade >= 4)
            return true;
    }
    return false;
}

// Returns 1 when a pass to the keeper is on. A nonzero force removes the need for a lucky draw or
// a lead, but distance, angle and lanes must still be right. For a keeper holding the ball the
// distance to himself is 0, which fails the lower limit on both routes.
int32_t cpuKeeperBackPassTest(PlayerObject *p, int32_t force)
{
    int32_t side = aiSide(p);
    const PlayerObject *k = ownKeeper(p);
    int32_t c = cpuKeyPlayerWeight(k, 8);
    bool loose = matchState.ballOwnerId == 0;
    // A loose ball that lies and travels toward aimDir rules the back pass out before the draw is
    // made.
    if (loose && cpuDiff(ballObject.direction, p->aimDir) < 64 && cpuDiff(p->ballAngle, p->aimDir) < 64)
        return 0;
    bool ok = p->ownGoalDistSq >= 0x1000000u;
    if (loose && ballObject.contactKind != 1 &&
        (ballObject.predY[0] <= -256.0f || aiAbsTrunc(ballObject.vertSpeed) >= 3008))
        ok = false;
    if (!cpuNear(p, 2048) || !cpuPlayInDefenceBand2(p))
        ok = false;
    uint32_t d = cpuDistSqPlayers(p, k);
    int32_t a = p->playerAngle[k->id];
    int32_t draw = mtRandom(100);
    if (force || draw < c || gkTieScore(aiTeam(p)) > gkTieScore(aiTeam(p) ^ 1)) {
        // Distances are squared: 0x240000 is 1536 and 0x4000000 is 8192. Scaling d by 5/4 checks
        // the lane a little beyond the keeper, about 4472 for one standing 4000 away.
        if (ok && d > 0x240000u && d < 0x4000000u && cpuDiff(p->facing, a) < 56 && freeLane(p, a, 32, 5 * d / 4) &&
            freeLane(p, a, 48, 0x400000u))
            return 1;
    }
    // The second route is a last resort for a pressed holder facing away, so a single well-graded
    // team-mate closes it. It accepts a wider angle and a longer distance than the first, and
    // checks one lane instead of two.
    if (anyMateGradedFour(p))
        return 0;
    bool g = cpuNear(p, 2048) && aiScratch.holderFacingAway[side];
    if (cpuInDefenceZone(p))
        g = false;
    if (!g || !cpuPlayInDefenceBand2(p))
        return 0;
    return d > 0x240000u && d < 0x5780000u && cpuDiff(p->facing, a) < 64 && freeLane(p, a, 32, 5 * d / 4) ? 1 : 0;
}

// Rules 1 and 2 of the clearance test; -1 when they leave it open.
static int32_t clearanceFirstRules(const PlayerObject *p)
{
    int32_t play = p->aimDir;
    if (isKeeper(p)) {
        // A keeper clears as soon as the way he faces is blocked within 4096 or somebody is within
        // 2048, before the rules for open space are looked at.
        if (!freeLane(p, p->facing, 48, 0x1000000u) || cpuNear(p, 2048))
            return 1;
        if (cpuDiff(p->facing, play) <= 32 &&
            (matchState.lastTouchers[1] == p->id || matchState.lastTouchers[2] == p->id))
            return 1;
    }
    // Open space ahead, free to 2560 with nobody within 1280, means an outfield player keeps the
    // ball. A keeper in the same space kicks if he faces roughly up the pitch and is not too close
    // to the goal line.
    if (freeLane(p, play, 30, 0x640000u) && !cpuNear(p, 1280)) {
        if (!isKeeper(p))
            return 0;
        return cpuDiff(play, p->facing) < 64 && aiAbsTrunc(p->posX) < 9241 ? 1 : 0;
    }
    return -1;
}

int32_t cpuClearanceNeeded(PlayerObject *p)
{
    int32_t side = aiSide(p);
    int32_t play = p->aimDir;
    int32_t r = clearanceFirstRules(p);
    if (r >= 0)
        return r;
    // Somebody within 512 ahead rules the kick out, and this comes before the danger rules below,
    // so it overrides them.
    if (cpuCountPlayersInCone(p, play, 0x3800, 0x40000u, 2) != 0)
        return 0;
    if (isKeeper(p) && cpuDiff(play, p->facing) < 64)
        return 1;
    int32_t ax = aiAbsTrunc(p->posX), az = aiAbsTrunc(p->posZ);
    if (ax > 8217 && az < 2856 && cpuNear(p, 1024))
        return 1;
    if (ax > 9241 && az < 6681 && cpuDiff(p->facing, play) < 66 && cpuNear(p, 2560))
        return 1;
    if (p->actState == ACT_ST_STRIKE && ax > 7193 && az < 5160 &&
        cpuDiff(p->facing, aiScratch.holderInputAngle[side]) > 40 && !freeLane(p, play, 30, 0x400000u))
        return 1;
    int32_t hpf = aiScratch.holderPlanFrames[side];
    // Facing up the pitch with somebody close or the lane shut, he gets limited time: an ability
    // of 60 allows cpuFps() + 20 plan frames before he must clear. The two rules inside can end it
    // sooner.
    if (cpuDiff(p->facing, play) < 48 && (cpuNear(p, 512) || !freeLane(p, play, 30, 0x510000u))) {
        if (hpf > aiS(p, 5, 0, 40) / 3 + cpuFps())
            return 1;
        if (cpuPlayInDefenceBand2(p) && cpuNear(p, 1280))
            return 1;
        if (cpuNear(p, 1536) && p->actState == ACT_ST_STRIKE &&
            aiAbsTrunc(p->posX - matchState.defenceLineX[side]) < 256)
            return 1;
    }
    if (cpuDiff(p->facing, play) > 64)
        return 0;
    if (cpuNear(p, 1024) && cpuAheadX(p, p->posX) < -6169.0f)
        return 1;
    // Beyond 256 plan frames the ball goes anyway, unless he is facing away or in the dribble
    // state.
    if (hpf <= 256 || aiScratch.holderFacingAway[side] || p->actState == ACT_ST_DRIBBLE)
        return 0;
    return 1;
}

// Despite the name, this returns a player id: the best-placed team-mate on the other side of the
// pitch's long axis, or 0 for none.
int32_t cpuWideRunAllowed(PlayerObject *p)
{
    float s = aiSign(p);
    float px = s * p->posX;
    int32_t first = mtOwnTeamFirstId(p->id);
    int32_t best = 0, bestId = 0;
    for (int32_t id = first + 1; id <= first + 10; id++) {
        const PlayerObject *q = &motPlayers[id];
        if (q == p || (p->posZ < 0.0f) == (q->posZ < 0.0f))
            continue;
        float qx = s * q->posX;
        // The team-mate may be up to 2048 behind the holder but must be at least 6144 away. If the
        // holder is moving back, the next test asks for someone at least 1024 ahead.
        if (!(qx + 2048.0f > px) || p->playerDistSq[id] < 0x2400000u)
            continue;
        if (s * p->velX < 0.0f && !(px + 1024.0f <= qx))
            continue;
        if (qx < -6732.5f || actIsBusy(q))
            continue;
        int32_t score = aiAbsTrunc(p->posZ - q->posZ) / 2048;
        // An entry outside the actor range counts as no opponent and earns the full 4 points.
        // Otherwise the steps lie at 1536, 2560, 3584 and 4608: an opponent 3000 away earns 2, and
        // 8500 of width adds 8500 / 2048 = 4, making 6.
        uint8_t o = q->nearList[aiSide(q) ^ 1][0];
        uint32_t e = o < MOT_ACTOR_COUNT ? q->playerDistSq[o] : 0xffffffffu;
        score += e > 0x1440000u ? 4 : e > 0xC40000u ? 3 : e > 0x640000u ? 2 : e > 0x240000u ? 1 : 0;
        if (cpuOpponentPressure(q, q->attackGoalAngle, 32, 0x1000000u) == 1)
            score += 2;
        // The strict comparison keeps the lower id on a tie and passes over a score of 0.
        if (score > best) {
            best = score;
            bestId = id;
        }
    }
    return bestId;
}

// The carry path: the run direction, or the clearance when none is safe.
static void carryPath(PlayerObject *p)
{
    int32_t side = aiSide(p);
    // Results 1 and AI_NO_DIR lead to the kick. Other nonzero results end the step here, and 0
    // goes on to steer along the stored input angle.
    int32_t rc = cpuDribbleDecide(p, 0);
    if (rc == 1 || rc == static_cast<int32_t>(AI_NO_DIR)) {
        cpuClearKick(p);
        return;
    }
    if (rc != 0)
        return;
    // This is a reference, so the corrections below change the side's shared input angle and not a
    // local copy.
    uint16_t &input = aiScratch.holderInputAngle[side];
    if (aiScratch.holderFacingAway[side]) {
        int32_t b = cpuDirPickSituational(p, 1, 5, 1);
        if (!cpuNone(b))
            input = static_cast<uint16_t>(b);
        input = static_cast<uint16_t>(cpuTouchlineTurn(p, input));
    }
    int32_t d = input;
    if (cpuDiff(p->facing, d) >= 24) {
        int32_t sk = aiS(p, 1, 21, 40);
        // The check applies to turns of 24 or more, where the ball is exposed. Better dribblers
        // need less room: a skill of 80 tests 2642 - 480 = 2162, a skill of 40 tests 2402.
        if (cpuOpponentPressure(p, d, 32, cpuSq(2642 - 6 * sk)) == 0) {
            cpuClearKick(p);
            return;
        }
    }
    cpuSteer(p, d, aiScratch.holderDashFlag[side]);
    // A late check after steering: with the way he faces blocked within 1536 while he still has to
    // turn, near the defence line and centrally, the kick replaces the steering just given.
    if (cpuDiff(p->facing, d) > 24 && !freeLane(p, p->facing, 32, 0x240000u) &&
        aiAbsTrunc(p->posX - matchState.defenceLineX[side]) < 2048 && aiAbsTrunc(p->posZ) < 5160)
        cpuClearKick(p);
}

// A safe pass to a team-mate with nobody within 1536 of him.
static uint8_t safeReceiver(PlayerObject *p, int32_t tol)
{
    uint8_t r = cpuFindReceiver(p, p->facing, 2, tol);
    // The test for 255, which stands for no receiver, must come first so that the player lookup is
    // made for a real find.
    return r != 255 && !cpuNear(aiPlayerOr1(r), 1536) ? r : 255;
}

static void backPassOrClear(PlayerObject *p)
{
    // Forcing the test here means luck can't deny a back pass that is otherwise possible once the
    // ball has to go.
    if (cpuKeeperBackPassTest(p, 1))
        goStep(p, 2);
    else
        cpuClearKick(p);
}

// The first rules of the decide and shield steps: the back pass when it is
// on, else the back pass or the clearance when the ball must go; true when
// one of them acted.
static bool backPassOrClearanceFirst(PlayerObject *p)
{
    if (cpuKeeperBackPassTest(p, 0)) {
        goStep(p, 2);
        return true;
    }
    if (cpuClearanceNeeded(p)) {
        backPassOrClear(p);
        return true;
    }
    return false;
}

static void stepDecide(PlayerObject *p)
{
    int32_t side = aiSide(p);
    if (backPassOrClearanceFirst(p))
        return;
    if (cpuPlanCountdownW(p) == 0 && aiScratch.holderFacingAway[side] &&
        (aiAbsTrunc(p->posZ) < 5160 || cpuNear(p, 512))) {
        goStep(p, 4);
        // The countdown limits the shielding: stepShield leaves its waiting game when it reads 0.
        cpuPlanCountdownW(p) = 64;
        return;
    }
    if (cpuNear(p, 2048)) {
        // The search tolerance widens in stages, so a team-mate near his facing direction is
        // preferred. The widest search is kept for somebody within 1536.
        uint8_t r = safeReceiver(p, 0x2000);
        if (r == 255)
            r = safeReceiver(p, 0x3000);
        if (r == 255 && cpuNear(p, 1536))
            r = safeReceiver(p, 0x8000);
        if (r != 255) {
            cpuPassStart(p, r, 1, 2);
            return;
        }
        int32_t toPlay = cpuDiff(p->facing, p->aimDir);
        // With the countdown run out he may kick from up to 64 off aimDir; before that he must be
        // within 48. Otherwise he carries the ball and turns.
        if ((cpuPlanCountdownW(p) == 0 && toPlay <= 64) || toPlay < 48) {
            goStep(p, 3);
            return;
        }
    }
    carryPath(p);
}

static void stepBackPass(PlayerObject *p)
{
    const PlayerObject *k = ownKeeper(p);
    // The angle is taken from current positions, so he follows a moving keeper. Until he is within
    // 64 of it he just turns, and the step stays at 2.
    int32_t a = mtAngleTo(p->posX, p->posZ, k->posX, k->posZ);
    if (cpuDiff(a, p->facing) < 64)
        cpuPassStart(p, k->id, 1, 1);
    else
        cpuSteer(p, cpuTurn(a, p->facing, 0x4000), 0);
}

static void stepShield(PlayerObject *p)
{
    int32_t side = aiSide(p);
    if (backPassOrClearanceFirst(p))
        return;
    if (cpuPlanCountdownW(p) == 0) {
        // Deciding goes back to shielding only at countdown 0, so the 32 loaded here keeps the two
        // steps from swapping straight back.
        cpuPlanCountdownW(p) = 32;
        if (!cpuNear(p, 2048))
            goStep(p, 1);
        else
            backPassOrClear(p);
        return;
    }
    int32_t a = p->ownGoalAngle;
    int32_t hpf = aiScratch.holderPlanFrames[side];
    // Turning toward his own goal needs a narrow lane free to 4096, a wide one free to 2048,
    // nobody within 1024 and some distance from the goal line.
    if (freeLane(p, a, 32, 0x1000000u) && freeLane(p, a, 64, 0x400000u) && !cpuNear(p, 1024) &&
        aiAbsTrunc(p->posX) < 8217) {
        // Patience falls with time: after 128 plan frames he tries passes turned toward the
        // attacking goal, first by 0x2000 and then by 0x4000; after 256 also one straight ahead
        // with double the tolerance. Failing these he keeps turning to his own goal.
        if (hpf > 128 && (D(p, cpuTurn(p->attackGoalAngle, p->facing, 0x2000), 2, 0x2000) ||
                          D(p, cpuTurn(p->attackGoalAngle, p->facing, 0x4000), 2, 0x2000)))
            return;
        if (hpf > 256 && D(p, p->facing, 2, 0x4000))
            return;
        cpuSteer(p, cpuTurn(a, p->facing, 0x4000), 0);
        return;
    }
    if (cpuClearanceNeeded(p) && cpuPlayInDefenceBand1(p) && !aiScratch.holderFacingAway[side]) {
        cpuClearKick(p);
        return;
    }
    // The larger turn toward aimDir is tried first and the smaller one, with more tolerance,
    // second; the first success ends the step.
    if (D(p, cpuTurn(p->aimDir, p->facing, 0x4000), 2, 0x2000) ||
        D(p, cpuTurn(p->aimDir, p->facing, 0x2000), 2, 0x3000))
        return;
    carryPath(p);
}

void cpuPlan12(PlayerObject *p)
{
    // Parameter 0 means the plan has just begun. It is moved to step 1 before the switch reads it
    // again, so deciding starts in this same call.
    if (cpuPlanParamW(p) == 0)
        cpuPlanStep(p, 1, 48);
    cpuDirectionDanger(p, 1);
    switch (cpuPlanParamW(p)) {
    case 1: stepDecide(p); break;
    case 2: stepBackPass(p); break;
    case 3: cpuClearKick(p); break;
    case 4: stepShield(p); break;
    default: carryPath(p); break;
    }
}
