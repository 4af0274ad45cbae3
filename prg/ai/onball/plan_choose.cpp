// Plan 0, the resting plan of a computer-run ball holder: it looks at the
// side's attack mode, the pressure on him, the score, queued orders and the
// kick-off, and hands him one of the working plans 1-15.  Later steps may
// switch again in the same frame (the last switch stands) unless a step
// ends the frame.  Also here: answering a team-mate's call for the ball,
// the call gates, the runner ahead and the attack score.
//
// Random draws named in a rule's condition are made whenever the rule is
// reached, so that the number of draws does not depend on the outcome.
#include "prg/ai/onball/onball_local.h"
#include "prg/match/act/act.h"
#include "prg/ai/team/team.h"
#include "prg/ai/zones.h"
#include "prg/match/core/geometry.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/match/rules/rules.h"

// The helpers at the top turn ability and flag reads into scores; cpuPlanChoose then runs its
// steps in a fixed order for the ball holder. It first refreshes the side's shared fields in
// aiScratch, which later steps read, then picks one of three routes, two of which can finish the
// frame by returning END. Otherwise the attack-mode table sets a plan, and the situational tests
// after it may replace that plan. The order queue comes last, so a queued order outranks them.
// cpuPlanAnswerCall stands apart from this chain and keeps its waiting counters in the player's
// own ai block.
static int32_t skillFlag0(const PlayerObject *p) { return aiF(p, 3, 31); }
static int32_t skillFlag1(const PlayerObject *p) { return aiF(p, 8, 18); }
static int32_t skillFlag2(const PlayerObject *p) { return aiF(p, 4, 28); }
static int32_t skillFlag78(const PlayerObject *p) { return aiF(p, 5, 27) | aiF(p, 5, 28); }
static int32_t dribbling(const PlayerObject *p) { return aiS(p, 1, 21, 40); }   // A(1, 21)
static int32_t running(const PlayerObject *p) { return aiS(p, 5, 0, 40); }      // A(5, 0)
static int32_t teamLead(const PlayerObject *p) { return gkTieScore(aiTeam(p)) - gkTieScore(aiTeam(p) ^ 1); }

// The score serves as a percentage that callers compare with a draw of 100. For kind 1, dribbling
// 80 and running 70 give 26 + 23 = 49, and skillFlag1 lifts that to 69. Each division truncates on
// its own, so merging the two terms would shift results.
int32_t cpuAttackScore(int32_t kind, PlayerObject *p)
{
    int32_t a;
    if (kind == 1) {
        a = dribbling(p) / 3 + running(p) / 3 + (skillFlag1(p) ? 20 : 0);
        if ((actAbilityWord(p, 9) & 3) == 3)
            a += 20;
    } else {
        a = aiS(p, 2, 0, 40) / 3 + running(p) / 3 + (skillFlag0(p) ? 20 : 0);
    }
    if (mtRandom(100) < cpuKeyPlayerWeight(p, 2))
        a += 20;
    // Draws run from 0 to 99, so the cap leaves a draw of 99 failing even for the best player.
    return a > 99 ? 99 : a;
}

// Returns the id of a team-mate at least level with the holder, 3072 or more away and close to the
// goal direction, or 0 when a gate fails or nobody fits. With several candidates the highest id
// wins, because the loop overwrites its find.
uint8_t cpuFindRunnerAhead(PlayerObject *p)
{
    int32_t side = aiSide(p);
    int32_t goal = p->attackGoalAngle;
    if (cpuCountPlayersInCone(p, goal, 32, cpuSq(1536), 2) != 0)
        return 0;
    if (aiAbsTrunc(p->posX - matchState.shapeFrontX[side]) < 3072)
        return 0;
    // A holder facing away needs a longer clear lane, 3072 instead of 2048, and the opponent-free
    // radius grows with it from 1024 to 1536. The flag must therefore be up to date before this
    // runs.
    int32_t r = aiScratch.holderFacingAway[side] ? 3072 : 2048;
    if (!cpuLane(p, goal, 32, cpuSq(r)) || cpuOpponentWithin(p, r / 2))
        return 0;
    float s = aiSign(p);
    uint8_t found = 0;
    int32_t first = cpuFirstOfSide(p);
    for (int32_t id = first; id < first + 11; id++) {
        const PlayerObject *q = &motPlayers[id];
        if (!aiMotionLive(q) || q->outfield == 0)
            continue;
        if (s * q->posX >= s * p->posX && p->playerDistSq[id] >= cpuSq(3072) &&
            mtAngleDiff8(p->playerAngle[id], goal) <= 32)
            found = static_cast<uint8_t>(id);
    }
    return found;
}

// ---------------------------------------------------------------------------
// Plan 0.

namespace {

// END makes cpuPlanChoose return at once, skipping the mode table, the flank preference and the
// order queue; GO_ON falls through to them.
enum Flow { GO_ON, END };

void applyFlagsIfIdle(PlayerObject *p)
{
    if (p->inputHeld == 0) {
        cpuPlanApplyInput(p);
        aiScratch.planChanged[aiSide(p)] = 1;
    }
}

// Step 2: the squared distance to the nearest opposing outfield player three
// frames ahead (actor 1 when no opposing outfield player is active).
uint32_t nearestPressure(PlayerObject *p)
{
    // The side's first id is left out of the scan, so a side with just that player active counts
    // as having no outfield opponent.
    int32_t other = cpuFirstOfOther(p);
    bool any = false;
    for (int32_t id = other + 1; id <= other + 10; id++)
        any = any || aiMotionLive(&motPlayers[id]);
    const PlayerObject *o = &motPlayers[any ? cpuNearestOutfield(p, 1, 0) : 1];
    // The result stays squared and unsigned, so callers compare it with cpuSq limits. Adding three
    // frames of velocity makes an opponent running in count as closer than he stands now.
    return aiU32(mtDistSq(static_cast<int32_t>(p->posX), static_cast<int32_t>(p->posZ),
                          static_cast<int32_t>(o->posX + 3.0f * o->velX),
                          static_cast<int32_t>(o->posZ + 3.0f * o->velZ)));
}

// Gives the route: 0 goes straight to the common steps, 1 tries pressedBranch first and 2 tries
// longBallBranch first. Later tests overwrite earlier ones, so their order is their priority.
int32_t branchChoice(PlayerObject *p)
{
    if (cpuPlayInDefenceBand2(p))
        return 0;
    int32_t b = 1;
    if (!cpuPlayInDefenceBand1(p) && cpuLane(p, p->aimDir, 10, cpuSq(8192)))
        b = 0;
    if (p->actState == ACT_ST_MEET_PASS && p->actSub == 4)
        b = 0;
    if (aiScratch.lineReceiverFlag)
        b = 2;
    int32_t r = mtRandom(100);
    // With a team value of 50 the limit is 20, so about one draw in five searches for a runner; at
    // 30 or below none does. The search runs after the draw has passed.
    if (r < cpuTeamValues(p)[4] - 30 && cpuFindRunnerAhead(p) != 0)
        b = 2;
    // Being unpressed comes last and cancels even a long-ball choice made just above.
    if (cpuHolderUnpressed(p))
        b = 0;
    return b;
}

Flow longBallBranch(PlayerObject *p, uint32_t d2)
{
    const uint8_t *tv = cpuTeamValues(p);
    // A larger m makes plan 14 rarer: a value of 60 gives m = 10, one chance in ten, and the
    // halving below turns that into one in five.
    int32_t m = tv[5] / 10 + 4;
    if (mtRandom(100) < tv[4])
        m /= 2;
    uint8_t mode = aiScratch.attackMode[aiSide(p)];
    if (mode == 1 || mode == 15)
        m = 0;
    // The draw stands before the distance test so that it is made even when an opponent is too
    // close. Modes 1 and 15 arrive with m = 0, so changing how mtRandom treats 0 changes this rule
    // for them.
    if (mtRandom(m) == 0 && d2 > cpuSq(2048)) {
        cpuPlanSet(p, 14);
        return END;
    }
    return GO_ON;
}

// With room around him the plan parameter acts as a small state: 0 or 1 waits for a comfortable
// lead, 2 lines him up with aimDir, and 3 marks the sequence as done so that later frames pass
// through. Under close pressure the function tries a third-man pass instead.
Flow pressedBranch(PlayerObject *p, uint32_t d2)
{
    int32_t side = aiSide(p);
    if (d2 > cpuSq(2304) && aiScratch.holderPlanFrames[side] < 256) {
        int32_t param = cpuPlanParamW(p);
        if (param < 0 || param >= 3)
            return GO_ON;
        if (param <= 1) {
            int32_t lead = teamLead(p);
            // A lead of three is enough alone; a lead of two also needs skillFlag78. Returning END
            // without choosing a plan leaves plan 0 in place, so the next frame can continue from
            // parameter 2.
            if (gameSettings.currentPeriod >= 1 && lead >= 1 && cpuCountOpponentsNear(p, 2304) == 0 &&
                (lead >= 3 || (lead == 2 && skillFlag78(p)))) {
                applyFlagsIfIdle(p);
                cpuPlanParamW(p) = 2;
                return END;
            }
            return GO_ON;
        }
        // State 2 holds until he is in a listed touch motion and slower than 4096. Until then the
        // frame ends here, with a steering input just when he is more than 32 off aimDir.
        if (!actInListedTouchMotion(p) || p->speed >= 4096) {
            if (mtAngleDiff8(p->facing, p->aimDir) > 32)
                aiInputSetDirection(p, p->aimDir, 0);
            return END;
        }
        applyFlagsIfIdle(p);
        cpuPlanParamW(p) = 3;
        return GO_ON;
    }
    // The lane tested narrows with dribbling: 48 - 80 / 5 = 32 for a dribbling value of 80, but 40
    // for a value of 40, so a weaker dribbler finds himself blocked sooner. The pass attempt must
    // stay last, since it acts as well as tests.
    if (d2 <= cpuSq(768) && aiSign(p) * p->posX >= -9241.0f && !cpuDribbleTurning(p) && !skillFlag0(p) &&
        !aiF(p, 5, 27) && !cpuLane(p, p->aimDir, 48 - dribbling(p) / 5, cpuSq(1536)) && cpuTryThirdManPass(p))
        return END;
    return GO_ON;
}

// The key draw of modes 10 and 12: the first of kinds 0..last whose weight
// beats a draw of 130.
bool keyDraw(PlayerObject *p, int32_t last)
{
    // Players at 50 or below leave before a draw is made, so this gate also affects the random
    // sequence.
    if (aiS(p, 2, 7, 30) <= 50)
        return false;
    // A weight of 65 succeeds on half the draws. The loop stops at the first success, so between
    // one and last + 1 draws are used.
    for (int32_t k = 0; k <= last; k++)
        if (mtRandom(130) < cpuKeyPlayerWeight(p, k))
            return true;
    return false;
}

// The facing-away draw after either branch of mode 12.
void mode12FacingAway(PlayerObject *p)
{
    // Up to three chances are taken in turn: the key weight, one in ten for holders with
    // skillFlag2, then one in twenty for anybody. The alert count is checked after them, so an
    // alert blocks plan 6 without saving draws.
    if (!aiScratch.holderFacingAway[aiSide(p)])
        return;
    bool ok = mtRandom(130) < cpuKeyPlayerWeight(p, 4);
    if (!ok && skillFlag2(p))
        ok = mtRandom(10) == 0;
    if (!ok)
        ok = mtRandom(20) == 0;
    if (ok && aiScratch.alertCount == 0)
        cpuPlanSet(p, 6);
}

void mode12(PlayerObject *p)
{
    int32_t side = aiSide(p);
    // Either the key draw or the dribbling draw is enough. Both are taken before the position
    // test, which then decides whether the success counts.
    bool drawn = keyDraw(p, 3);
    int32_t draw = mtRandom(100);
    if (dribbling(p) > 50 && draw < dribbling(p))
        drawn = true;
    if (aiAbsTrunc(p->posX - matchState.shapeFrontX[side]) >= 2048 && drawn) {
        cpuPlanSet(p, 5);
    } else {
        cpuPlanSet(p, 2);
        if (aiScratch.holderFacingAway[side]) {
            bool ok = mtRandom(130) < cpuKeyPlayerWeight(p, 4);
            if (!ok && skillFlag2(p))
                ok = mtRandom(10) == 0;
            if (ok && aiScratch.alertCount == 0)
                cpuPlanSet(p, 6);
        }
        // Better runners need a narrower lane: running 80 gives (12 - 8) * 4 = 16, running 40
        // gives 32. Passing this test replaces plan 2, or the plan 6 set just above.
        if (cpuPlayInAttackBand2(p) && dribbling(p) >= 50 && mtAngleDiff8(p->aimDir, p->facing) < 32 &&
            cpuLane(p, p->aimDir, (12 - running(p) / 10) * 4, cpuSq(1792)))
            cpuPlanSet(p, 1);
    }
    // This runs after both branches and can still turn a freshly set plan 1, 2 or 5 into plan 6.
    mode12FacingAway(p);
}

void attackModeTable(PlayerObject *p)
{
    // A mode without a case leaves the current plan as it is. What is set here is provisional,
    // because cpuPlanChoose applies more tests afterwards.
    switch (aiScratch.attackMode[aiSide(p)]) {
    case 1:
    case 2: cpuPlanSet(p, 1); break;
    case 3: {
        int32_t v = cpuAttackScore(1, p);
        int32_t draw = mtRandom(100);
        cpuPlanSet(p, cpuPlayInAttackBand1(p) && draw < v ? 4 : 1);
        break;
    }
    case 4:
    case 5:
    case 6:
        cpuPlanSet(p, cpuPlayInDefenceBand3(p) ? 2 : 9);
        // The score and its draw are made inside this test, unlike in mode 3, so elsewhere on the
        // pitch no random number is used.
        if (cpuPlayInOpponentHalf(p) && cpuPlayDepthBand(p->id) == 3) {
            int32_t v = cpuAttackScore(1, p);
            if (mtRandom(100) < v)
                cpuPlanSet(p, 7);
        }
        break;
    case 7: cpuPlanSet(p, 11); break;
    case 8: cpuStartWideDribble(p); break;
    case 9:
    case 11:
    case 14:
    case 15: cpuPlanSet(p, 9); break;
    case 10: {
        bool drawn = keyDraw(p, 4);
        int32_t draw = mtRandom(100);
        if (dribbling(p) > 50 && cpuPlayInOpponentHalf(p) && cpuLane(p, p->aimDir, 64, cpuSq(1536)) &&
            draw < dribbling(p))
            cpuPlanSet(p, 5);
        else
            cpuPlanSet(p, drawn ? 5 : 9);
        break;
    }
    case 12: mode12(p); break;
    case 13: {
        int32_t v = cpuAttackScore(0, p);
        int32_t draw = mtRandom(100);
        cpuPlanSet(p, cpuPlayInOpponentHalf(p) && draw < v ? 4 : 1);
        // The second draw is independent and overrides the first. With v = 60, in the opponent's
        // half at depth band 3, plan 7 comes up 60% of the time, plan 4 24% and plan 1 16%.
        draw = mtRandom(100);
        if (cpuPlayInOpponentHalf(p) && cpuPlayDepthBand(p->id) == 3 && draw < v)
            cpuPlanSet(p, 7);
        break;
    }
    default: break;
    }
}

void flankPreference(PlayerObject *p)
{
    cpuDirOrderSet(aiSide(p) == 0 ? 2 : 3);
    // During an alert, or far out toward a touchline or goal line, the lanes are ignored and the
    // sign of his Z position decides.
    if (aiScratch.alertCount != 0 || aiAbsTrunc(p->posZ) >= 3368 || aiAbsTrunc(p->posX) >= 7193) {
        cpuDirOrderSet(p->posZ < 0.0f ? 1 : 0);
        return;
    }
    // If both lanes are free, order 1 stands because it is written last.
    bool left = cpuLane(p, 0x4000, 20, cpuSq(4096)), right = cpuLane(p, 0xC000, 20, cpuSq(4096));
    if (left)
        cpuDirOrderSet(0);
    if (right)
        cpuDirOrderSet(1);
    if (left || right)
        return;
    // With both lanes blocked, opponents whose absolute X exceeds his are counted by Z. Three at
    // greater Z against two others gives order 1; one against three gives order 0; a tie gives 1.
    int32_t wider = 0, rest = 0, ax = aiAbsTrunc(p->posX);
    int32_t other = cpuFirstOfOther(p);
    for (int32_t id = other + 1; id <= other + 10; id++) {
        const PlayerObject *o = &motPlayers[id];
        if (aiAbsTrunc(o->posX) <= ax)
            continue;
        if (o->posZ > p->posZ)
            wider++;
        else
            rest++;
    }
    cpuDirOrderSet(wider >= rest ? 1 : 0);
}

// Step 11: the holder's queued order, then the queue moves up one place.
bool queuedOrder(PlayerObject *p)
{
    int32_t side = aiSide(p);
    uint8_t(*queue)[3] = aiScratch.orderQueue[side];
    // An entry is three bytes: the player it is for, the order kind and the receiver. When the
    // head is for someone else the queue is left alone here, and noOrder then blanks it.
    if (queue[0][0] != p->id)
        return false;
    uint8_t kind = queue[0][1], receiver = queue[0][2];
    switch (kind) {
    case 1:
    case 2:
    case 6:
        // Failing these tests does not keep the order waiting. It is still removed below and true
        // is returned, so noOrder is skipped as well.
        if (cpuPlayDepthBand(p->id) != 5 && !cpuHolderUnpressed(p) && !aiScratch.alertLatch) {
            const PlayerObject *r = aiPlayerOr1(receiver);
            if (p->playerDistSq[r->id] < cpuSq(8192)) {
                cpuPlanSetWithParam(p, 10, kind == 1 ? 2 : kind == 2 ? 64 : 80);
                cpuPlanReceiver(p) = r->id;
            }
        }
        break;
    case 3:
        cpuPlanSetWithParam(p, 14, 3);
        cpuPlanReceiver(p) = receiver;
        break;
    case 4:
        cpuPlanSetWithParam(p, 13,
                            p->ballDistSq > cpuSq(1024) && mtAngleDiff8(p->ballAngle, p->attackGoalAngle) < 32 ? 3 : 5);
        break;
    case 5: cpuPlanSet(p, 3); break;
    default: break;
    }
    for (int i = 0; i < AI_ORDER_QUEUE - 1; i++)
        for (int k = 0; k < 3; k++)
            queue[i][k] = queue[i + 1][k];
    return true;
}

bool goalInReach(const PlayerObject *p)
{
    int32_t toGoal = mtAngleDiff8(p->aimDir, p->attackGoalAngle);
    if (p->attackGoalDistSq < cpuSq(6144) && toGoal < 24)
        return true;
    // The second way in lets ability stretch the limits: an ability of 80 extends the reach to
    // 6144 + 1600 = 7744, and running 80 widens the angle from 24 to 34. In exchange he must
    // already face the goal.
    return mtAngleDiff8(p->attackGoalAngle, p->facing) < 32 &&
           p->attackGoalDistSq < cpuSq(20 * aiS(p, 3, 7, 30) + 6144) && toGoal < running(p) / 8 + 24;
}

// Step 12, with no order for him.
void noOrder(PlayerObject *p)
{
    int32_t side = aiSide(p);
    // The player byte 255 marks an entry as belonging to nobody, so orders still queued for
    // team-mates are dropped too.
    for (auto &entry : aiScratch.orderQueue[side])
        entry[0] = 255;
    uint8_t mode = aiScratch.attackMode[side];
    // The bring-it-out choice, plan 15, returns at once, so neither the plan 13 test nor the
    // kick-off pass can replace it.
    if ((mode == 4 || mode == 5 || mode == 6 || mode == 9) && cpuPlayInOwnHalf(p) &&
        aiScratch.passChainCount[side] != 0 && aiAbsTrunc(p->posZ) < 5160 &&
        (p->outfield <= 7 || aiAbsTrunc(p->posX - matchState.defenceLineX[side]) < 2048) && cpuPlayInDefenceBand1(p)) {
        cpuPlanSet(p, 15);
        return;
    }
    int32_t goal = p->attackGoalAngle;
    // The ball must be between 1024 and 2048 from him. The three lanes form a funnel, narrow at
    // long range and wide close in, so an opponent near at hand blocks from a broader angle.
    if (p->ballDistSq > cpuSq(1024) && p->ballDistSq < cpuSq(2048) && goalInReach(p) &&
        cpuLane(p, goal, 8, cpuSq(1536)) && cpuLane(p, goal, 32, cpuSq(1280)) && cpuLane(p, goal, 64, cpuSq(1024)))
        cpuPlanSet(p, 13);
    // The kick-off back pass; tacticsTicks counts ticks of 20 frames, so the
    // limits 1 and 15 stand for 40 and 320 frames after the kick-off.
    const uint8_t *tv = cpuTeamValues(p);
    // A team value of 42 draws above 20 half the time, while 21 or less can't. A leading side gets
    // a second draw for the longer limit.
    int32_t t = 1;
    if (mtRandom(tv[5]) > 20)
        t = 15;
    if (teamLead(p) >= 1 && mtRandom(tv[5]) > 20)
        t = 15;
    if (aiScratch.tacticsTicks <= t) {
        // Clears the hold that cpuPlanChoose may have set to 16 in this same frame, before the
        // pass is tried. The result of the try is not used, so after a failure the plan already
        // chosen stands.
        aiScratch.quickPassHold[side] = 0;
        cpuGradePassOptions(p);
        cpuTryDirectedPass(p, p->aimDir + 0x8000, 2, 0x2000);
    }
}

}  // namespace

void cpuPlanChoose(PlayerObject *p)
{
    int32_t side = aiSide(p);
    // Written first because cpuFindRunnerAhead and the mode 12 rules read it later in this frame.
    aiScratch.holderFacingAway[side] = mtAngleDiff8(p->aimDir, p->facing) > 72 ? 1 : 0;
    if (matchState.ballOwnerId == 0 && mtAngleDiff8(p->ballAngle, p->facing) > 32)
        aiScratch.quickPassHold[side] = 16;
    aiScratch.holdCounter[side] = 0;
    cpuPlanWorkW(p) = 0;
    aiScratch.planChanged[side] = 1;
    cpuFlankChoose(p, 1);

    uint32_t d2 = nearestPressure(p);
    int32_t b = branchChoice(p);
    if (b == 2 && longBallBranch(p, d2) == END)
        return;
    if (b == 1 && pressedBranch(p, d2) == END)
        return;
    // Multiplying by the side's sign makes negative X the own end for both teams. This deep and
    // central, plan 12 is final for the frame and a queued order stays in the queue.
    if (aiSign(p) * p->posX < -8089.0f && aiAbsTrunc(p->posZ) < 2600) {
        cpuPlanSet(p, 12);
        return;
    }
    attackModeTable(p);
    if (cpuPlayInOpponentHalf(p)) {
        if (!cpuOpponentWithin(p, 1024) && cpuLane(p, p->aimDir, 32, cpuSq(3072)) &&
            cpuLane(p, p->aimDir, 48, cpuSq(2048)))
            cpuPlanSet(p, 1);
        if (cpuPlayInAttackBand2(p) && mtAngleDiff8(p->facing, p->aimDir) <= 96 && aiScratch.alertCount != 0 &&
            cpuCountPlayersInCone(p, p->attackGoalAngle, 40, p->attackGoalDistSq, 1) <= 2)
            cpuPlanSet(p, 1);
    }
    // This loose-ball case comes after the opponent's-half tests, so its plan 11 replaces a plan 1
    // they have just set.
    if (!cpuHolderUnpressed(p) && aiScratch.alertCount == 0 && matchState.ballOwnerId == 0 &&
        p->ballDistSq > cpuSq(1024) && cpuOpponentWithin(p, 512))
        cpuPlanSet(p, 11);
    flankPreference(p);
    if (!queuedOrder(p))
        noOrder(p);
}

// ---------------------------------------------------------------------------
// Calls for the ball.

int32_t cpuCallGateLow(const PlayerObject *p)
{
    switch (p->aiWork[0]) {
    case 0:
    case 1:
    case 2:
    case 5:
    case 10:
    case 11:
    case 14: return 1;
    default: return 0;
    }
}

int32_t cpuCallGateMid(const PlayerObject *p)
{
    // Accepts the low gate's plans plus 4 and 6 to 9, leaving out 3, 12, 13 and 15, which yield to
    // a level 3 call alone.
    int32_t plan = p->aiWork[0];
    return (plan >= 0 && plan <= 2) || (plan >= 4 && plan <= 11) || plan == 14;
}

int32_t cpuCallGateHigh(const PlayerObject *p) { return p->aiWork[0] >= 0 && p->aiWork[0] <= 15; }

// Level 0, meaning nobody is calling, falls to the default and is refused.
static int32_t callGate(const PlayerObject *p, int32_t level)
{
    switch (level) {
    case 1: return cpuCallGateLow(p);
    case 2: return cpuCallGateMid(p);
    case 3: return cpuCallGateHigh(p);
    default: return 0;
    }
}

void cpuPlanAnswerCall(PlayerObject *p)
{
    if (cpuPlanCode(p) == 10 || cpuPlanCode(p) == 14)
        return;
    PlayerAiBlock &a = p->ai;
    // An answer sets the counter to 1. The next nine calls that get this far count it up to 10 and
    // leave; the tenth passes 10, resets it to 0 and carries on.
    if (a.callCooldown != 0) {
        a.callCooldown += 1;
        if (a.callCooldown > 10)
            a.callCooldown = 0;
        if (a.callCooldown != 0)
            return;
    }
    int32_t first = cpuFirstOfSide(p);
    int32_t level = 0;
    for (int32_t id = first; id < first + 11; id++)
        if (aiMotionLive(&motPlayers[id]) && motPlayers[id].ballRequestLevel > level)
            level = motPlayers[id].ballRequestLevel;
    // Callers tied at the highest level are collected and one is drawn. Whoever set the level is
    // among them, so a real call leaves at least one entry. The holder is scanned too, and drawing
    // him ends the attempt.
    uint8_t ids[11];
    int32_t n = 0;
    for (int32_t id = first; id < first + 11; id++) {
        int32_t l = aiMotionLive(&motPlayers[id]) ? motPlayers[id].ballRequestLevel : 0;
        if (l == level)
            ids[n++] = static_cast<uint8_t>(id);
    }
    uint8_t pick = ids[mtRandom(n)];
    if (pick == p->id)
        return;
    // After a refusal one attempt is skipped and the second goes through. A call louder than the
    // refused one clears the wait immediately.
    if (a.callRetry != 0) {
        a.callRetry += 1;
        if (a.callRefusedLevel < level || a.callRetry > 2)
            a.callRetry = 0;
        if (a.callRetry != 0)
            return;
    }
    if (!callGate(p, level)) {
        a.callRefusedLevel = static_cast<uint8_t>(level);
        a.callRefusedId = pick;
        a.callRetry = 1;
        return;
    }
    a.callAnsweredLevel = static_cast<uint8_t>(level);
    a.callAnsweredId = pick;
    a.callCooldown = 1;
    cpuPlanReceiver(p) = pick;
    if (cpuDistSqPlayers(p, &motPlayers[pick]) < cpuSq(8192))
        cpuPlanSetWithParam(p, 10, 1);
    else
        cpuPlanSetWithParam(p, 14, 3);
    // The receiver is written both before and after the switch, so he is in place during it and
    // remains the final value.
    cpuPlanReceiver(p) = pick;
}
