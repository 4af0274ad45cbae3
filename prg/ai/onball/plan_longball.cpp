// Plan 14: the long ball to a team-mate running ahead.  It finds the runner
// (parameter 0, or 16 for a wide runner), carries the ball until the moment
// is right (3 playing the ball to him, 4 a dash run, 5 waiting for the kick
// moment, 17 to the wide runner) and presses the long-ball kick, or crosses
// into the space in front of goal.  The runner is the plan's receiver word.
//
// Plan 15: the way out of the own defensive third: a pass to a free
// team-mate (plan 10), a long ball (plan 14), carrying the ball out along a
// safe direction, or a clearance (plan 12).  Parameter 0 entry, 1 running.
// The side counts the passes plan 15 started since the last restart in
// plan15Latch; the more of them, the readier it is to play the long ball.
//
// Random draws named in a rule's condition are made whenever the rule is
// reached, so that the number of draws does not depend on the outcome.
#include <cmath>

#include "prg/ai/onball/onball_local.h"
#include "prg/ai/zones.h"
#include "prg/match/ball/ball.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/act_states.h"

// Handles two plans as step machines driven by the plan parameter: one call does one frame's work,
// then steers the holder, starts a kick or pass, or switches plan. The long ball stores its runner
// in the receiver word during the search and looks him up again on later frames, so a step that
// uses runner() needs that word written first. Playing out tries a pass, then a carry, and its
// shared tail may hand over to the long ball. That plan's pass count, the quick-pass hold and the
// holder's plan frames live per side or globally in aiScratch, outliving a single call.
static const int32_t kNone = static_cast<int32_t>(AI_NO_DIR);

namespace {

int32_t passSkill(const PlayerObject *p) { return aiS(p, 2, 7, 30); }   // A(2, 7)
// Takes r as a plain distance and squares it, because cpuLane compares squared ranges.
bool lane(const PlayerObject *p, int32_t d, int32_t w, int32_t r) { return cpuLane(p, d, w, cpuSq(r)); }
PlayerObject *runner(PlayerObject *p) { return aiPlayerOr1(static_cast<uint8_t>(cpuPlanReceiver(p))); }
void kickLong(PlayerObject *p) { cpuKickStart(p, cpuPlanReceiver(p), 255, 0x10); }
// With no direction there is nothing to steer by, so plan 0 is set instead.
void steerOrRestart(PlayerObject *p, int32_t dir)
{
    if (cpuNone(dir))
        cpuPlanSet(p, 0);
    else
        cpuSteer(p, cpuTouchlineTurn(p, dir), 0);
}

// Step 9 of the runner search: the team-mates far enough ahead, in two
// passes; 0 when nobody.
int32_t searchMates(PlayerObject *p, int32_t k)
{
    static const uint32_t kOwnHalf[2] = {45326556u, 11331639u};   // 6732.5² and 3366.25², rounded down
    static const uint32_t kElsewhere[2] = {3072u * 3072u, 2048u * 2048u};
    // These are squared minimum distances. In the own half the first pass wants a mate at least
    // 6732.5 away and the second 3366.25; elsewhere 3072, then 2048. The second pass runs only if
    // the first chose nobody.
    const uint32_t *limits = cpuPlayInOwnHalf(p) ? kOwnHalf : kElsewhere;
    // Multiplying x by the side's sign makes a larger value mean further upfield for both sides.
    float s = aiSign(p);
    int32_t first = cpuFirstOfSide(p);
    int32_t best = 0;
    for (int pass = 0; pass < 2 && best == 0; pass++) {
        for (int32_t id = first + 10; id >= first + 1; id--) {
            PlayerObject *q = &motPlayers[id];
            if (!aiMotionLive(q) || q == p || s * q->posX < s * p->posX + static_cast<float>(256 * k) ||
                cpuDistSqPlayers(p, q) < limits[pass])
                continue;
            // A draw below the mate's weight halves his angle off the play direction, so a key
            // player at 40 counts as 20 and falls into the best class.
            int32_t g = cpuDiff(p->aimDir, p->playerAngle[id]);
            if (mtRandom(60) < cpuKeyPlayerWeight(q, 6))
                g /= 2;
            // Below 24 a mate is taken only when nobody is chosen yet, so the highest id wins.
            // From 24 to 55 he may also replace an earlier choice, one time in 3 below 40 and one
            // in 5 from there.
            if (g < 24) {
                if (best == 0)
                    best = id;
            } else if (g < 56) {
                if (best == 0 || mtRandom(g < 40 ? 3 : 5) == 0)
                    best = id;
            }
            // A mate with no opponent within 1792 ends the search at once and overrides the
            // earlier choice, whatever his angle.
            if (!cpuNear(q, 1792))
                return id;
        }
    }
    return best;
}

// Tries in turn a wide dribble, the runner cpuFindRunnerAhead names and the mate search. Paths
// that only steer leave the parameter at 0, so the search starts again next frame.
void runnerSearch(PlayerObject *p, int32_t m)
{
    int32_t pd = p->aimDir;
    // Skill sets the odds of the wide dribble: 99 gives one in 10, 49 gives one in 20, and the
    // team value can halve that number.
    int32_t q = (99 - passSkill(p)) / 5 + 10;
    if (mtRandom(150) < cpuTeamValues(p)[6])
        q /= 2;
    bool turned = cpuDiff(m, pd) > 8;
    int32_t draw = mtRandom(q);
    if (turned && draw == 0 && static_cast<float>(aiAbsTrunc(p->posZ)) > 5819.3335f) {
        cpuStartWideDribble(p);
        return;
    }
    int32_t band = cpuPlayDepthBand(p->id);
    // k is the lead a mate needs, in steps of 256: 8 asks for 2048 units in the rearmost bands, 0
    // only that he is not behind the holder.
    int32_t k = band <= 1 ? 8 : band == 2 ? 6 : band == 3 ? 4 : 0;
    int32_t dir = kNone;
    // Starts with the strictest tolerance and loosens it only while no direction is found.
    for (int32_t tol = 0; tol <= 2 && cpuNone(dir); tol++)
        dir = cpuPick(cpuForwardOrder(p), 3, tol);
    if (matchState.ballOwnerId == 0) {
        steerOrRestart(p, dir);
        return;
    }
    uint8_t r = cpuFindRunnerAhead(p);
    if (r != 0) {
        cpuPlanStep(p, 3, 100);
        cpuPlanReceiver(p) = r;
        return;
    }
    int32_t g = p->attackGoalAngle;
    // w is how far he may be moving off the play direction and still look for a mate. Open lanes
    // to goal give 40, so at 50 he turns first; a blocked narrow lane gives 64, so at 50 he
    // searches at once.
    int32_t w = 40;
    bool deep = cpuPlayInDefenceBand1(p) != 0;
    if (!lane(p, g, 32, deep ? 2304 : 1792))
        w = 64;
    else if (!lane(p, g, 48, deep ? 1536 : 1024))
        w = 48;
    if (cpuDiff(m, pd) >= w) {
        steerOrRestart(p, dir);
        return;
    }
    int32_t best = searchMates(p, k);
    if (best == 0) {
        cpuPlanSet(p, 0);
        return;
    }
    cpuPlanStep(p, 3, 100);
    cpuPlanReceiver(p) = best;
    cpuSteer(p, cpuTouchlineTurn(p, p->playerAngle[best]), 0);
}

// Checks the dash first, then the kick, then the cross, and otherwise keeps turning toward the
// runner. The relay pass is the last resort before the plan is dropped.
void toRunner(PlayerObject *p, int32_t m)
{
    int32_t side = aiSide(p);
    PlayerObject *r = runner(p);
    int32_t g = p->attackGoalAngle;
    int32_t a = mtAngleTo(p->posX, p->posZ, r->posX, r->posZ);
    int32_t e = cpuDiff(m, a);
    if (matchState.ballOwnerId == p->id && cpuDiff(a, g) < 32 && lane(p, g, 48, 3584) && !cpuNear(p, 2048) &&
        cpuDiff(m, g) < 32) {
        cpuPlanCountdownW(p) = 20;
        cpuTrickRun(p, 7);
        cpuPlanApply(p);
        cpuPlanParamW(p) = 4;
        return;
    }
    // Moving within 48 of the runner's direction is enough to kick; when the lane to him is
    // blocked, anything below 64 will do.
    if (e < 48 || (!lane(p, a, 32, 2560) && e < 64)) {
        kickLong(p);
        return;
    }
    if (cpuMateFarAheadTest(p, r)) {
        cpuKickStart(p, 255, 254, 0x10);
        return;
    }
    // The lead grows with distance: 2000 along x and 560 along z give 2560 / 256 + 2 = 12, so both
    // players are projected by 12 times their velocity before the angle is taken.
    int32_t n = ((aiAbsTrunc(p->posX - r->posX) + aiAbsTrunc(p->posZ - r->posZ)) / 256 + 2) & 0xff;
    float fn = static_cast<float>(n);
    int32_t t = mtAngleTo(p->posX + fn * p->velX, p->posZ + fn * p->velZ, r->posX + fn * r->velX,
                          r->posZ + fn * r->velZ);
    t = cpuTouchlineTurn(p, t);
    float s = aiSign(p);
    int32_t b = s * p->posX >= s * matchState.shapeLineX[side] ? 1 : 0;
    cpuSteer(p, cpuDirPickByAngle(t, 8, b), 0);
    // Until the countdown from the search has run out he only keeps turning, and an answered call
    // of level 2 or more holds off the relay even after that.
    if (p->ai.callAnsweredLevel >= 2 || cpuPlanCountdownW(p) != 0)
        return;
    // Excludes the runner before the search, as a relay has to be a third player who can pass on
    // to him.
    aiScratch.receiverExclude[side] = r->id;
    uint8_t r2 = cpuFindReceiverEx(p, m, 1, 0x4000, 0, 2);
    if (r2 != 255 && cpuLane(&motPlayers[r2], motPlayers[r2].playerAngle[r->id], 32, cpuSq(2560))) {
        cpuPassStart(p, r2, 1, 0);
        uint8_t *entry = aiScratch.orderQueue[side][0];
        // The first queue entry holds the relay's id, the order and the runner as its target.
        entry[0] = r2;
        entry[1] = 3;
        entry[2] = r->id;
        return;
    }
    cpuPlanSet(p, 0);
}

// Kicks once the pass is ready, he is not dribbling and he moves within 40 of the runner; until
// then he carries the ball straight at him or around the opponents.
void wideRunner(PlayerObject *p, int32_t m)
{
    int32_t side = aiSide(p);
    int32_t r = runner(p)->id;
    int32_t aR = p->playerAngle[r];
    uint32_t dR2 = p->playerDistSq[r];
    if (!cpuPassNotYet(p, aR, dR2) && p->actState != ACT_ST_DRIBBLE && cpuDiff(m, aR) < 40) {
        kickLong(p);
        aiScratch.quickPassHold[side] = 16;
        return;
    }
    if (lane(p, aR, 56, 1536)) {
        cpuSteer(p, aR, 0);
        return;
    }
    int32_t failed = 0;
    cpuSteer(p, cpuEvadeDirection(p, aR, &failed), 0);
}

}  // namespace

void cpuPlanLongBall(PlayerObject *p)
{
    cpuDirectionDanger(p, 1);
    int32_t m = cpuPlayerMoveAngle(p);
    switch (cpuPlanParamW(p)) {
    case 0: runnerSearch(p, m); return;
    case 3: toRunner(p, m); return;
    case 4:
        // While he is moving the run is renewed each time the countdown reaches 0. Once he stands
        // still he goes to parameter 5, which is tested in the same frame.
        if (p->speed != 0) {
            if (cpuPlanCountdownW(p) == 0) {
                cpuTrickRun(p, 7);
                cpuPlanCountdownW(p) = 20;
            }
            return;
        }
        cpuTrickRun(p, 12);
        cpuPlanStep(p, 5, 80);
        [[fallthrough]];
    case 5:
        if (cpuHurryTest(p))
            kickLong(p);
        return;
    case 16: {
        // The wide runner is looked up once: his id is stored and parameter 17 then works from it,
        // starting this frame. Without one, two directed passes are tried before plan 1.
        int32_t w = cpuWideRunAllowed(p);
        if (w == 0) {
            if (!cpuTryDirectedPass(p, m, 2, 8192) && !cpuTryDirectedPass(p, cpuBallGoalAngle(p), 1, 0x4000))
                cpuPlanSet(p, 1);
            return;
        }
        cpuPlanReceiver(p) = w;
        cpuPlanApply(p);
        cpuPlanParamW(p) = 17;
    }
        [[fallthrough]];
    case 17: wideRunner(p, m); return;
    default: return;
    }
}

// ---------------------------------------------------------------------------
// Plan 15.

namespace {

bool ballLowForPass()
{
    return ballObject.contactKind == 1 ||
           (ballObject.predY[0] > -256.0f && aiAbsTrunc(ballObject.vertSpeed) < 3008);
}

// Parameter 1, step 1: a pass to a free team-mate, never back to the last
// two players to touch the ball while the quick-pass hold is set.
bool playOutPass(PlayerObject *p)
{
    int32_t side = aiSide(p);
    bool away = aiScratch.holderFacingAway[side] != 0;
    // With the ball owned, passes are free until three have been counted; after that he must be
    // facing away or have an opponent within 1536. A loose ball needs both that pressure and a low
    // ball.
    bool runs = matchState.ballOwnerId != 0 ? aiScratch.plan15Latch < 3 || away || cpuNear(p, 1536)
                                            : cpuNear(p, 1536) && ballLowForPass();
    if (!runs)
        return false;
    int32_t m = cpuPlayerMoveAngle(p);
    uint8_t r;
    // Facing upfield, the search widens around his movement and then tries the play direction.
    // Facing away, it leaves the play direction out.
    if (!away) {
        r = cpuFindReceiver(p, m, 2, 8192);
        if (r == 255)
            r = cpuFindReceiver(p, m, 2, 0x3000);
        if (r == 255)
            r = cpuFindReceiver(p, p->aimDir, 2, 0x3000);
    } else {
        r = cpuFindReceiver(p, m, 2, 0x3000);
        if (r == 255)
            r = cpuFindReceiver(p, m, 2, 0x4000);
    }
    if (r == 255)
        return false;
    if (aiScratch.quickPassHold[side] && (r == matchState.lastTouchers[0] || r == matchState.lastTouchers[1]))
        return false;
    // Parameter 1 skips plan 10's own choice of receiver, which parameter 0 would make, so the one
    // found here is used.
    cpuPlanSetWithParam(p, 10, 1);
    cpuPlanReceiver(p) = r;
    aiScratch.plan15Latch += 1;
    return true;
}

// The tail of both parameters: the long ball, a pass, or carry out along d.
void playOutTail(PlayerObject *p, int32_t d)
{
    // v is the number of counted passes that must be exceeded before the long ball is preferred. A
    // team value of 12 gives 6, so the seventh pass tips it; modes 1 and 15 set 0, so one is
    // enough.
    int32_t side = aiSide(p);
    const uint8_t *tv = cpuTeamValues(p);
    int32_t v = tv[5] / 2;
    if (mtRandom(60) < cpuKeyPlayerWeight(p, 1))
        v = 2;
    if (mtRandom(100) < tv[4])
        v = 2;
    uint8_t mode = aiScratch.attackMode[side];
    if (mode == 1 || mode == 15)
        v = 0;
    int32_t pd = p->aimDir;
    if (aiScratch.plan15Latch > v) {
        if ((v == 0 && cpuFindRunnerAhead(p) != 0)) {
            cpuPlanSet(p, 14);
            return;
        }
        if (cpuTryDirectedPass(p, pd, 2, 0x3000))
            return;
        if (cpuFindRunnerAhead(p) != 0) {
            cpuPlanSet(p, 14);
            return;
        }
    }
    if (cpuCountOpponentsNear(p, 2048) >= 2 &&
        (cpuTryDirectedPass(p, p->facing, 2, 0x3000) || cpuTryDirectedPass(p, cpuTurn(pd, p->facing, 8192), 1, 0x3000)))
        return;
    bool found = cpuFindRunnerAhead(p) != 0;
    int32_t draw = mtRandom(150);
    // A weight of 20 and a skill of 50 give 40 + 5, so a found runner is used in 45 of 150 draws.
    if (found && draw < 2 * cpuKeyPlayerWeight(p, 1) + aiS(p, 2, 21, 40) / 10) {
        cpuPlanSet(p, 14);
        return;
    }
    if (cpuNone(d))
        return;
    // Clears the ball rather than turning when he faces away and an opponent blocks either lane
    // along d.
    if (aiScratch.holderFacingAway[side] && cpuDiff(p->facing, d) > 64 &&
        (!lane(p, d, 32, 1024) || !lane(p, d, 64, 512))) {
        cpuPlanSet(p, 12);
        return;
    }
    cpuSteer(p, d, 0);
}

// The heading must be within a quarter turn of the holder's facing, so this is an opponent running
// roughly the same way as the holder, not meeting him head-on.
bool charges(const PlayerObject *p, const PlayerObject *o)
{
    int32_t st = o->actState;
    return (st == ACT_ST_PRESS || st == ACT_ST_COVER || st == ACT_ST_HOLD_BACK || st == ACT_ST_PRESS_HOLDER) &&
           o->speed > 4096 && mtAngleDiff(p->facing, o->heading) < 0x4000;
}

// Parameter 1, steps 2-7: the carrying direction, or a clearance.
void playOutRun(PlayerObject *p)
{
    int32_t side = aiSide(p);
    cpuDirectionDanger(p, 1);
    int32_t d = cpuDirPickSituational(p, 1, 8, 1);
    // Falls back step by step: the situational pick, an evading direction toward goal, then the
    // pick with a looser tolerance. d can still be none afterwards.
    if (cpuNone(d)) {
        int32_t failed = 0;
        d = cpuEvadeDirection(p, p->attackGoalAngle, &failed);
        if (failed)
            d = cpuDirPickSituational(p, 1, 8, 2);
    }
    int32_t u = cpuTeamValues(p)[5];
    if (u < 10)
        u = 0;
    int32_t level = aiScratch.planLevel;
    bool threat = level < 3 ? cpuNear(p, 768) : cpuTackleThreat(p) == 2;
    const PlayerObject *o = aiPlayerOr1(aiNearestToBall(side ^ 1));
    bool charging = charges(p, o);
    if (!threat) {
        // The time allowed on the ball grows with the team value: u of 0 gives twice cpuFps()
        // frames, u of 10 adds 160. Values below 10 count as 0.
        if (cpuNone(d) || aiAbsTrunc(p->posX) > 12441 || aiScratch.holderPlanFrames[side] > 2 * (cpuFps() + 8 * u)) {
            cpuPlanSet(p, 12);
            return;
        }
    } else {
        if (!(level >= 3 && charging)) {
            cpuPlanSet(p, 12);
            return;
        }
        if (!cpuNone(d))
            d = (d + 0x8000) & 0xffff;
    }
    float sx = aiSign(p) * p->posX;
    if (cpuDiff(p->facing, p->aimDir) < 64 && cpuNear(p, 768)) {
        if (level < 3) {
            if (sx < -6169.0f)
                cpuPlanSet(p, 12);
        } else if (sx < -9241.0f && aiAbsTrunc(p->posZ) < 5160) {
            cpuPlanSet(p, 12);
        } else if (sx < -6169.0f) {
            if (!charging) {
                cpuPlanSet(p, 12);
                return;
            }
            if (!cpuNone(d))
                d = (d + 0x8000) & 0xffff;
        }
    }
    playOutTail(p, d);
}

void playOutEntry(PlayerObject *p)
{
    int32_t side = aiSide(p);
    int32_t pd = p->aimDir;
    if ((aiScratch.planLevel < 3 && cpuPlayInDefenceBand3(p)) || (aiScratch.planLevel >= 3 && cpuClearTest(p))) {
        cpuPlanSet(p, 12);
        return;
    }
    if (cpuNear(p, 1536)) {
        bool along = cpuDiff(p->facing, pd) < 48;
        if (along && cpuTryDirectedPass(p, p->facing, 2, 0x3000))
            return;
        if (aiAbsTrunc(p->posX - matchState.defenceLineX[side]) < 1536 && along) {
            cpuPlanSet(p, 12);
            return;
        }
    }
    // Falls back to his facing, so the tail is given a real direction on the entry frame.
    int32_t failed = 0;
    int32_t d = cpuEvadeDirection(p, p->attackGoalAngle, &failed);
    if (cpuNone(d) || failed)
        d = p->facing;
    cpuPlanApply(p);
    cpuPlanParamW(p) = 1;
    // Starts the hold that keeps playOutPass from returning the ball to the last two players who
    // touched it.
    aiScratch.quickPassHold[side] = 16;
    if (!cpuNear(p, 1024) && lane(p, p->facing, 56, 1536))
        d = p->facing;
    playOutTail(p, d);
}

}  // namespace

void cpuPlanPlayOut(PlayerObject *p)
{
    if (cpuPlanParamW(p) == 0) {
        playOutEntry(p);
        return;
    }
    // The carry runs only when no pass was started, since a started pass has already switched the
    // plan.
    if (cpuPlanParamW(p) == 1 && !playOutPass(p))
        playOutRun(p);
}
