// The yes/no questions that decide the flow of play around a loose or
// contested ball: cut the ball out now (actShouldIntercept, cached for the
// player whose step runs), press the ball holder (actDecideChallenge), run
// at the free ball as the second man (actTrySecondChallenge), keep or take
// the AI target toward the ball (actWantsBall), send a rival chaser back
// (actRivalChaseRelease), shoot (actShotChance, actTrailingLate), play an
// arriving ball (actReadyForBall) and close in on it (actShouldCloseBall).
#include <cmath>

#include "prg/match/act/act.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/move/act_reach.h"
#include "prg/data/db_records.h"
#include "prg/match/core/actors_ball.h"
#include "prg/match/services/ai_needs.h"
#include "prg/match/ball/ball.h"
#include "prg/match/rules/clock.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/people/pads.h"
#include "prg/match/core/records.h"
#include "prg/match/rules/rules.h"
#include "prg/match/people/squad.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_ai_support.h"
#include "prg/motion/actor.h"

namespace {

// The two bits record that an answer exists and what it was, but not who asked, so an answer
// stands until dispatchScratch is cleared.
enum : uint32_t { CACHE_DONE = 4, CACHE_YES = 8 };

int32_t d8(int32_t a, int32_t b) { return mtAngleDiff8(a & 0xffff, b & 0xffff); }
// Distances are taken on whole units; a single coordinate meets its limit as
// it is, fraction and all (the truncated forms left below, such as |x| below
// 9241 or a side-signed x at most -9241, give the same answers).
int32_t tI(float v) { return static_cast<int32_t>(v); }
uint32_t dsq(float x1, float z1, float x2, float z2)
{
    // Limits compared with these results are squares too: 0x40000 is 512 units, 102400 is 320,
    // 0x100000 is 1024 and 0x400000 is 2048.
    return static_cast<uint32_t>(mtDistSq(tI(x1), tI(z1), tI(x2), tI(z2)));
}
uint32_t dsqP(const PlayerObject *a, const PlayerObject *b) { return dsq(a->posX, a->posZ, b->posX, b->posZ); }
// n counts the same steps that velocities are multiplied by below, so dsqPred(p, 10) sets his
// present place against the ball ten steps on.
uint32_t dsqPred(const PlayerObject *p, int32_t n)
{
    int32_t k = ballPredIndex(n);
    return dsq(p->posX, p->posZ, ballObject.predX[k], ballObject.predZ[k]);
}
int32_t sideIx(const PlayerObject *p) { return p->side ? 1 : 0; }
// Multiplying an x by this sign mirrors side 1 onto side 0: positive is then toward the goal he
// shoots at, negative toward the one he guards.
int32_t sideSign(const PlayerObject *p) { return p->side ? -1 : 1; }
// Both 0 and ids above 22 count as nobody, so test this before using ballOwnerId to look up a
// player.
bool hasOwner() { return matchState.ballOwnerId != 0 && matchState.ballOwnerId <= 22; }
bool isOwner(const PlayerObject *p) { return matchState.ballOwnerId == p->id; }
bool isLast(const PlayerObject *p) { return matchState.lastTouchers[0] == p->id; }
PlayerObject *nearestOf(int32_t side, int32_t k) { return actPlayerById(matchState.padFocusId[side][k]); }
int32_t reaction(const PlayerObject *p) { return actAbility(p, 2, 14, 50); }
int32_t finishing(const PlayerObject *p) { return actAbility(p, 6, 0, 40); }
int32_t level() { return matchSetup.cpuLevel; }
bool inPlay() { return mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY; }
int32_t absI(int32_t v) { return v < 0 ? -v : v; }
int32_t vertSpeedAbs() { return absI(tI(ballObject.vertSpeed)); }

// Only a yes has to be written: CACHE_DONE alone already reads back as a no.
int32_t yes()
{
    matchState.dispatchScratch |= CACHE_YES;
    return 1;
}

// Enters the press state 67 (sub-state 0) or, already in it, counts on.
int32_t enterPress(PlayerObject *p)
{
    if (p->actState == ACT_ST_PRESS_HOLDER) {
        // The count is a byte, so after 255 it goes on from 0.
        p->act.stateCount = static_cast<uint8_t>(p->act.stateCount + 1);
    } else {
        p->actState = ACT_ST_PRESS_HOLDER;
        p->actSub = 0;
    }
    return 1;
}

// Step 6 of the interception: a steal from behind the owner.
bool stealFromBehind(PlayerObject *p, PlayerObject *O, uint32_t L, uint32_t L2)
{
    if (!(isOwner(O) && L + 0x4000 < L2 && d8(p->facing, ballObject.direction) <= 32 && L < 102400 &&
          d8(p->ballAngle, p->facing) <= 16 && d8(p->playerAngle[O->id], p->facing) > 111))
        return false;
    // A high count lets the freed ball pass waits on the last touch, such as the tc >= 80 test in
    // actWantsBall.
    matchState.touchCount = 96;
    if (O->actState == ACT_ST_FREE_RUN || O->actState == ACT_ST_DRIBBLE || O->actState == ACT_ST_DASH) {
        // t is the percentage for the owner to run on; a failed draw puts him in the settle state.
        // For the key player 95 becomes 105 and is cut to 99.
        int32_t t = actAbility(O, 6, 7, 60);
        if (actIndexInSide(O) == mtActiveStrategy(O->team & 1).keyPlayer)
            t += 10;
        if (t > 99)
            t = 99;
        if (mtRandomPercent(static_cast<int16_t>(t)) == 0) {
            O->actState = ACT_ST_SETTLE;
            O->actSub = 0;
        }
    }
    // The ball is freed whether or not the owner kept his stride, and also when he was in none of
    // the three running states.
    matchState.ballOwnerId = 0;
    return true;
}

}  // namespace

// A fresh answer can change the match: it may free the ball, raise touchCount, refill sideChasers
// and leave a reach point in ballObject.scratch. The cache therefore also stops these effects from
// happening twice in one step.
int32_t actShouldIntercept(PlayerObject *p)
{
    uint32_t &cache = matchState.dispatchScratch;
    if (cache & CACHE_DONE)
        return (cache & CACHE_YES) ? 1 : 0;
    // Set before the tests, so that each early return of 0 below is remembered as a no.
    cache |= CACHE_DONE;
    if (actBallBlocked(p, 0))
        return 0;
    if (isOwner(p))
        return yes();
    if (!p->cpuCapable && actLeaveToOthers(p))
        return 0;
    int32_t other = 1 - sideIx(p);
    uint32_t L = dsqPred(p, 0);
    bool notOwn = actLastTouchNotOwnSide(p) != 0;
    PlayerObject *O;
    if (hasOwner() && notOwn) {
        O = actPlayerById(matchState.ballOwnerId);
    } else {
        // This call must come before sideChasers is read. The rival measured here is the one
        // chasing the predicted ball, used when nobody owns it or p's own side touched it last.
        mtTeamAi.nearestTwoToPoint(other, ballObject.predX[0], ballObject.predZ[0], 1);
        O = actPlayerById(matchState.sideChasers[other][0]);
    }
    uint32_t L2 = dsqPred(O, 0);
    if (notOwn && stealFromBehind(p, O, L, L2))
        return yes();
    // With a rival owner L2 is that owner's distance, but when p's own side has the ball it is the
    // rival chaser's. Equal distances pass.
    if (hasOwner() && L2 < L)
        return 0;
    if (ballObject.contactKind == 15 && isLast(p) && matchState.touchCount < 33)
        return 0;
    int32_t r = reaction(p);
    // Reaction delay in touch counts, with whole division: r = 59 gives 40 / 20 + 12 = 14, so the
    // count must reach 15. For a fast ball from the other side the base is 18, or 32 after contact
    // kind 1, which makes the same man wait past 34.
    int32_t e = (99 - r) / 20 + 12;
    if (notOwn && ballObject.speed > 8191) {
        int32_t k = ballObject.contactKind;
        e = (99 - r) / 20 + (k == 1 ? 32 : k == 11 ? 12 : 18);
    }
    if (e >= matchState.touchCount)
        return 0;
    // The reach limit is 1024 units when p is ahead of the rival on a ball from the other side,
    // and it is put the other way round here: that tighter limit applies when L2 < L, otherwise it
    // is 1536.
    uint32_t G = notOwn && L2 < L ? 0x100000 : 0x240000;
    PlayerObject *H = nearestOf(other, 0);
    if (!actLoadReachPlan(p, H)) {
        actChaseAtHeadHeight(p);
        return 0;
    }
    // The plan's results live in shared ballObject fields, and loading H's plan below writes the
    // same ones, so p's frame and point are copied out first.
    int32_t F = ballObject.reachFrame;
    if ((p->inputPressed & 0x100) && actBallRunsOutWide(p))
        return 0;
    float Px = ballObject.scratch.posX, Py = ballObject.scratch.posY, Pz = ballObject.scratch.posZ;
    // A meeting point past the goal line (x 13465) or past z 8729 is off the pitch and is given
    // up.
    if (std::fabs(Px) > 13465.0f || std::fabs(Pz) > 8729.0f)
        return 0;
    if (!actLoadReachPlan(H, p))
        actReachFrameRefresh(H);
    int32_t F2 = ballObject.reachFrame;
    // Against an owner p must arrive strictly earlier; a tie leaves the ball where it is. Winning
    // frees the ball at once, even if a later test still answers no.
    if (isOwner(H)) {
        if (F >= F2)
            return 0;
        matchState.ballOwnerId = 0;
        matchState.touchCount = 96;
    }
    // The saved point is put back across only: the height stays the one the
    // opponent's plan left.
    if (L < G && Py > static_cast<float>(actScaleByHeight(p, -384)) && F < F2) {
        ballObject.scratch.posX = Px;
        ballObject.scratch.posZ = Pz;
        return yes();
    }
    // The scratch point is read here before p's own point is put back, so moving the restore above
    // this block would change the test.
    if ((p->inputPressed & 0x100) && F >= F2) {
        if (absI(tI(ballObject.scratch.posX)) < 9241 || absI(tI(ballObject.scratch.posZ)) < 4392)
            return 0;
        if (L2 - L < 102400u)
            return 0;
    }
    ballObject.scratch.posX = Px;
    ballObject.scratch.posZ = Pz;
    // Refused only when both the predicted ball and the planned meeting point lie outside the
    // limit.
    if (L > G && dsq(p->posX, p->posZ, Px, Pz) >= G)
        return 0;
    if (p->actState == ACT_ST_MEET_PASS)
        return yes();
    bool wide = (p->inputPressed & 0x40) != 0;
    if (L < L2 || wide) {
        int32_t last = wide ? 20 : 12;
        int32_t lift = actScaleByHeight(p, wide ? -448 : -288);
        // Runs p straight on at his present velocity and looks for a step where the ball comes
        // within 512 units, roughly ahead of him and low enough. Steps 4, 6, 8 and 10 are tried,
        // or 4 to 18 when input bit 0x40 is set, which also allows a higher ball.
        for (int32_t i = 4; i < last; i += 2) {
            float x = p->posX + static_cast<float>(i) * p->velX, z = p->posZ + static_cast<float>(i) * p->velZ;
            int32_t k = ballPredIndex(i);
            if (dsq(x, z, ballObject.predX[k], ballObject.predZ[k]) < 0x40000 &&
                d8(mtAngleTo(p->posX, p->posZ, ballObject.predX[k], ballObject.predZ[k]), p->facing) <= 32 &&
                ballObject.predY[k] > static_cast<float>(lift))
                return yes();
        }
    }
    if (ballObject.predY[0] > -384.0f && vertSpeedAbs() < 6016 && L < G && L < L2)
        return yes();
    return 0;
}

int32_t actTrailingLate(PlayerObject *p)
{
    // The score is kept by team: after the ends swap a player's side index
    // names the other team.
    int32_t team = p->team & 1;
    int32_t a = gkTieScore(team ^ 1), b = gkTieScore(team);
    int32_t minute = mtMatchMinute();
    // Exactly two goals behind counts after minute 20 and exactly one after minute 30; a is the
    // rival's score. Any other score falls to the last line, which from level 5 ignores the score.
    if (level() >= 2 && gameSettings.currentPeriod != 0 &&
        ((a == b + 2 && minute > 20) || (a == b + 1 && minute > 30)))
        return 1;
    return level() >= 5 && minute > 30 ? 1 : 0;
}

namespace {

// The chance W of a computer player's press at a ball holder (step 9).
bool pressWanted(PlayerObject *p, PlayerObject *N)
{
    PlayerObject *O = actPlayerById(matchState.ballOwnerId);
    if (!hasOwner() || O->aiBehaviour == 39)
        return false;
    if (O->bumped)
        return true;
    int32_t toN = O->playerAngle[N->id], toMe = O->playerAngle[p->id];
    int32_t goal = ballObject.goalAngle;
    // Picks out p as the man in the way: the owner is running hard toward him, p stands within 16
    // of the goal line of sight and the side's first man is more than 32 off it. A tired p accepts
    // a slower owner: tiredness 50 lowers the limit from 6400 to 5800.
    if (mtAiSup.playInOwnHalf(p) && mtCpuAi.playDepthBand(p->id) == 5 && O->speed > 6400 - 12 * p->tiredness &&
        d8(toN, goal) > 32 && d8(toMe, goal) < 16 && d8(toMe, O->facing) < 32)
        return true;
    if (level() >= 4) {
        // Inside 2048 units only the owner's facing matters; the wide-area test in the else branch
        // is for an owner farther off.
        if (O->playerDistSq[p->id] < 0x400000) {
            if (d8(O->facing, toMe) < 32)
                return true;
        } else if (mtCpuAi.playDepthBand(p->id) == 4 && std::fabs(O->posZ) > 5160.0f &&
                   O->playerDistSq[p->id] < O->playerDistSq[N->id] && d8(toMe, O->attackGoalAngle) < 28) {
            return true;
        }
        if (matchState.widePress && std::fabs(ballObject.posZ) > 5160.0f)
            return true;
    }
    return false;
}

}  // namespace

int32_t actDecideChallenge(PlayerObject *p)
{
    if (!inPlay() || matchState.keeperHoldsBall || p->motion->motionId == MOT_ID_RUN_OUT_CRUISE ||
        p->actState == ACT_ST_PRESS || p->actState == ACT_ST_LOOSE_BALL)
        return 0;
    // A ball without an owner can be pressed only after contact kind 1.
    if (!hasOwner() && ballObject.contactKind != 1)
        return 0;
    if (!actLastTouchNotOwnSide(p) || (actIsBusy(p) && p->actState != ACT_ST_PRESS_HOLDER))
        return 0;
    int32_t side = sideIx(p);
    if (matchState.padFocusId[side][1] != p->id) {
        // The second man near the ball joins the press without counting on.
        if (!hasOwner() || !actIsSecondNearBall(p))
            return 0;
        if (p->actState != ACT_ST_PRESS_HOLDER) {
            p->actState = ACT_ST_PRESS_HOLDER;
            p->actSub = 0;
        }
        return 1;
    }
    // A player who is not computer-run presses only while a pad of his team holds bit 0x400. The
    // request is also noted per player for a number of frames, and the remainder by 11 keeps the
    // index inside the table.
    if (p->cpuCapable == 0) {
        for (int32_t j = 0; j < MT_PAD_SLOTS; j++) {
            const PadSlot &s = mtPadSlots[j];
            if (s.port <= 7 && s.team == p->team && (matchPadInput[s.port].held & 0x400)) {
                enterPress(p);
                matchState.pressRequestFrames[p->team & 1][actIndexInSide(p) % 11] =
                    static_cast<uint8_t>(actFramesForSpeed(16));
                return 1;
            }
        }
        return 0;
    }
    if (matchState.pressGate < 8 || p->stayFrames != 0)
        return 0;
    PlayerObject *N = nearestOf(side, 0);
    // The first man is already between p and the ball, so p stays back. The 8 written here makes
    // the stayFrames test above refuse him until it has run down to 0.
    if (d8(p->ballAngle, N->ballAngle) <= 32 && p->ballDistSq > N->ballDistSq &&
        (p->ballDistSq > 0x40000 || d8(p->ballAngle, ballObject.direction) <= 32)) {
        p->stayFrames = 8;
        return 0;
    }
    if (actTrailingLate(p))
        return enterPress(p);
    int32_t f = finishing(p);
    uint8_t style = mtActiveStrategy(p->team & 1).attack;
    // Percentage for a new press. With f = 20 and the middle style it is 30, and level 4 makes it
    // 80; for outfield 9 or less that falls to 4. At level 1 the 30 becomes 1, and the second
    // division would leave 0.
    uint8_t c = static_cast<uint8_t>(style == 0 ? f + 50 : style == 2 ? 5 : f + 10);
    if (level() >= 4)
        c = static_cast<uint8_t>(c + 50);
    if (level() < 2)
        c = static_cast<uint8_t>(c / 20);
    if (p->outfield <= 9)
        c = static_cast<uint8_t>(c / 20);
    bool W = false;
    // The draw stands first in the test, so it is made even for a man already pressing.
    if (mtRandomPercent(static_cast<int16_t>(c)) == 1 || p->actState == ACT_ST_PRESS_HOLDER)
        W = pressWanted(p, N);
    // A man already pressing this same owner goes on without W being true.
    bool keep = p->actState == ACT_ST_PRESS_HOLDER && hasOwner() && p->act.pressTarget == matchState.ballOwnerId;
    if (!keep && !W)
        return 0;
    // The owner id is valid here, since both keep and a true W require an owner. The press is
    // dropped from 2816 units on.
    if (dsqP(p, actPlayerById(matchState.ballOwnerId)) >= 0x790000)
        return 0;
    return enterPress(p);
}

int32_t actTrySecondChallenge(PlayerObject *p)
{
    if (p->cpuCapable == 1 && level() <= 1)
        return 0;
    int32_t side = sideIx(p);
    if (hasOwner() || actIsBusy(p) || matchState.padFocusId[side][1] != p->id || !inPlay())
        return 0;
    PlayerObject *N = nearestOf(side, 0);
    uint32_t E = actDistSqToOpponentChaser(p);
    // A first holds when a rival chaser is within 256 units and p is 1024 or more from the first
    // man; failing that, it holds unless the first man is already going for the high ball.
    bool A = E < 0x10000 && N != p && dsqP(p, N) > 0xfffff;
    if (!A)
        A = N->actState != ACT_ST_HIGH_BALL_CLEAR;
    int32_t B = 1;
    if (!A && p->playerDistSq[N->id] <= 0x3ffff) {
        if (!mtCpuAi.opponentWithin(N, 1536))
            return 0;
        // B is 0 when p is within 512 units of a first man who is already going and has a rival
        // near him. Then p may join only at touch count 16 exactly, as tested further down.
        B = 0;
    }
    if (hasOwner() || ballObject.contactKind == 1)
        return 0;
    // A low ball with little vertical speed is no high ball to clear.
    if (ballObject.predY[0] > -256.0f && vertSpeedAbs() < 3008)
        return 0;
    // The minus sign picks the goal p defends. Either he or the published landing point must be
    // within 4096 units of it; 0x7fff means there is no landing point.
    float gx = static_cast<float>(13465 * -sideSign(p));
    if (dsq(p->posX, p->posZ, gx, 0.0f) >= 0x1000000) {
        if (matchState.landingPubX == 0x7fff ||
            dsq(static_cast<float>(matchState.landingPubX), static_cast<float>(matchState.landingPubZ), gx, 0.0f) >=
                0x1000000)
            return 0;
    }
    if (E >= 0x400000 || ballObject.contactKind == 11)
        return 0;
    if (B == 0 && matchState.touchCount != 16)
        return 0;
    p->actState = ACT_ST_HIGH_BALL_CLEAR;
    p->actSub = 0;
    return 1;
}

int32_t actWantsBall(PlayerObject *p)
{
    int32_t tc = matchState.touchCount;
    int32_t kind = ballObject.contactKind;
    bool last = isLast(p);
    if (last && (kind == 15 || kind == 5))
        return 1;
    // The target is not the ball but where his own run takes him in 32 steps, held 16 units inside
    // the lines: x 13000 at velocity 20 gives 13640, cut to 13449.
    float qx = p->posX + 32.0f * p->velX, qz = p->posZ + 32.0f * p->velZ;
    qx = qx < -13449.0f ? -13449.0f : qx > 13449.0f ? 13449.0f : qx;
    qz = qz < -8713.0f ? -8713.0f : qz > 8713.0f ? 8713.0f : qz;
    // An empty history (255, or 0 before any touch) counts as no toucher of
    // his side.
    uint8_t t = matchState.lastTouchers[0];
    bool lastOther = t == MT_NO_ACTOR || t == 0 || actPlayerById(t)->side != p->side;
    if ((hasOwner() && lastOther && kind == 5 && tc < 4) || (!isOwner(p) && tc <= 2)) {
        p->holdCount = 0;
        return 0;
    }
    // While a hold is running the earlier target stays untouched.
    if (p->holdCount != 0)
        return 1;
    // He has all but reached his target, within 64 units, and the ball is loose, so he holds it
    // for a while.
    if (!hasOwner() && tc >= 20 && dsq(p->posX, p->posZ, p->targetX, p->targetZ) < 0x1000) {
        p->holdCount = 64;
        return 1;
    }
    if (matchState.keeperHoldsBall || hasOwner() || tc >= 80) {
        p->holdCount = 0;
        p->targetX = qx;
        p->targetZ = qz;
        return 1;
    }
    if ((!last || kind == 11) && (ballObject.predY[0] <= -96.0f || p->ballDistSq > 25600)) {
        int32_t u = d8(p->facing, p->ballAngle);
        if (!hasOwner()) {
            if ((u <= 40 && tc > 15 && actDistSqToOpponentChaser(p) < 0x40000) ||
                (u <= 64 && tc > 32 && p->ballDistSq < 0x100000)) {
                p->holdCount = 64;
                return 1;
            }
        }
        // Without one of these reasons to react he keeps running on his present line and is not
        // asked again until the hold of 10 is used up.
        bool react = tc < 8 || d8(p->ballAngle, ballObject.direction) < 80 || ballObject.speed > 0x3fff ||
                     p->speed > 6656 - 12 * p->tiredness || (ballObject.speed > 4095 && tc < 9) ||
                     (u > 56 && p->holdCount == 0);
        if (!react) {
            p->holdCount = 10;
            p->targetX = qx;
            p->targetZ = qz;
            return 1;
        }
        int32_t r = reaction(p);
        // Delay before he turns to the ball: tiredness 40 and r = 50 give 20 - 5 + 8 = 23, or 19
        // when he is already facing it and slow. The level then adds 16 at level 0 down to 8 from
        // level 3.
        int32_t D = p->tiredness / 2 - r / 10 + 8;
        if (!hasOwner() && d8(p->facing, p->ballAngle) <= 32 && d8(p->heading, p->ballAngle) <= 32 &&
            (p->speed < 2048 || (p->ballDistSq < 0x900000 && p->speed < 4352 - 12 * p->tiredness)) && tc > 7)
            D = p->tiredness / 2 - r / 10 + 4;
        // The last toucher (of a kind-11 ball) may still go on to the
        // reaction delay below.
        if (last && (tc > 10 || d8(p->facing, p->ballAngle) <= 32))
            return 1;
        if (tc <= 7)
            return 0;
        if (actLastTouchNotOwnSide(p) && kind == 6 && ballObject.vertSpeed > 0.0f)
            D = actMaxInt(D, 24);
        // The table has seven entries, so higher levels are read as 6.
        static const int32_t kLevelDelay[7] = {16, 12, 10, 8, 8, 8, 8};
        D += p->cpuCapable == 1 ? kLevelDelay[level() > 6 ? 6 : level()] : 8;
        if (actFramesForSpeed(D) >= tc)
            return 0;
        p->targetX = qx;
        p->targetZ = qz;
        p->holdCount = 0;
        return 1;
    }
    if (last && kind != 11 && tc <= 6 && kind != 15)
        return 0;
    p->targetX = qx;
    p->targetZ = qz;
    return 1;
}

void actRivalChaseRelease(PlayerObject *C, PlayerObject *P, uint32_t a, uint32_t b)
{
    uint8_t cs = C->actState, ps = P->actState;
    if (cs == ACT_ST_KNOCKED || cs == ACT_ST_TACKLED || cs == ACT_ST_SETTLE)
        return;
    if ((ps == ACT_ST_KICK || ps == ACT_ST_LOFT) && P->actSub >= 128 && P->actSub <= 130)
        return;
    if (ps == ACT_ST_RUN_TO_TARGET) {
        // A first man running to his target is left alone and the side's second man takes his
        // place: from here on P, and each state written, is the second man's.
        PlayerObject *second = nearestOf(sideIx(P), 1);
        if (second == C)
            return;
        // The second man's own state meets only the later tests.
        P = second;
        ps = P->actState;
    } else if (ps == ACT_ST_HIGH_BALL_CLEAR || ps == ACT_ST_RUN_ON_CLEAR || ps == ACT_ST_HEADER ||
               ps == ACT_ST_WATCH) {
        return;
    }
    if (actFreeToReact(P) && ps != ACT_ST_RUN_TO_TARGET && ps != ACT_ST_SUPPORT_RUN && a < b && dsqP(P, C) <= 82944) {
        P->actState = ACT_ST_RUN_TO_TARGET;
        P->actSub = 0;
        return;
    }
    // P stays when he is deep and central at his own end and a is not below b, except for a loose
    // ball with no landing point. For side 1, x 10000 becomes -10000 and passes the -9241 limit.
    if (sideSign(P) * tI(P->posX) <= -9241 && std::fabs(P->posZ) <= 5160.0f && a >= b &&
        !(!hasOwner() && matchState.landingX == 0x7fff))
        return;
    if (!actFreeToReact(P) || C->speed < 1024 || P->cpuCapable == 0)
        return;
    // In this switch a return leaves P as he is, while a break sends him to the settle state with
    // the timers below.
    switch (ps) {
    case ACT_ST_STAND:
    case ACT_ST_RUN_TO_TARGET:
    case ACT_ST_HOLD_BACK:
    case ACT_ST_SETTLE:
    case ACT_ST_PRESS_HOLDER:
    case ACT_ST_SUPPORT_RUN:
    case ACT_ST_SCENE_WALK:
    case 254:
    case ACT_ST_OFF_PITCH: return;
    case ACT_ST_FIRST_TIME:
        if (P->actSub >= 2)
            return;
        break;
    case ACT_ST_LOOSE_BALL:
        if (P->act.contactBy == 48 && (a < 0x100000 || dsqP(P, C) < 0x40000))
            return;
        break;
    case ACT_ST_HIGH_BALL: case ACT_ST_HIGH_BALL_CLEAR: case ACT_ST_RUN_ON: case ACT_ST_RUN_ON_CLEAR:
        // These high-ball states return on their own, so a man stopped here settles without the
        // stay and wait timers.
        if (d8(P->ballAngle, ballObject.direction) <= 32) {
            if (a < 0x100000 || dsqP(P, C) < 0x90000) {
                P->actState = ACT_ST_SETTLE;
                P->actSub = 0;
            }
        } else if (ballObject.predY[0] > -160.0f && vertSpeedAbs() < 3760 &&
                   (absI(tI(ballObject.predX[0])) < 9241 || std::fabs(ballObject.predZ[0]) > 5160.0f)) {
            P->actState = ACT_ST_SETTLE;
            P->actSub = 16;
        }
        return;
    default:
        if (ps >= 128 || actIsSecondNearBall(P))
            return;
        break;
    }
    // Half of frameRate, so the pause lasts about half a second; while it is nonzero
    // actDecideChallenge also refuses him a press.
    P->stayFrames = static_cast<uint8_t>(gameSettings.frameRate / 2);
    P->waitFrames = 16;
    P->actState = ACT_ST_SETTLE;
    P->actSub = 16;
}

int32_t actShotChance(PlayerObject *p)
{
    if (hasOwner() || matchState.landingPubX != 0x7fff || sideSign(p) * tI(p->posX) < 9497)
        return 0;
    PlayerObject *N = nearestOf(sideIx(p), 0);
    // A team-mate who will be nearer the ball in eight steps has the first claim.
    if (N != p && dsqPred(N, 8) < dsqPred(p, 8))
        return 0;
    float gx = static_cast<float>(13465 * sideSign(p));
    int32_t C = mtAngleTo(ballObject.posX, ballObject.posZ, gx, 0.0f);
    // The ball must lie broadly between him and the goal, within 96 of its line to the goal
    // centre.
    int32_t d = d8(p->ballAngle, C);
    if (d >= 96)
        return 0;
    int32_t f = finishing(p);
    int32_t toGoal = mtAngleTo(p->posX, p->posZ, gx, 0.0f);
    float bz = std::fabs(ballObject.posZ);
    // From a wide ball he must already face the goal: f = 20 gives 939 + 512 = 1451 as the limit
    // on |z|.
    if (bz > static_cast<float>(939 + f * 256 / 10) && d8(p->facing, toGoal) > 48)
        return 0;
    uint32_t now = dsq(p->posX, p->posZ, ballObject.posX, ballObject.posZ);
    // From beyond 1024 units the shot is considered only if ten steps of running do not take him
    // farther from the ball.
    if (now > 0x100000) {
        int32_t k = ballPredIndex(10);
        if (dsq(p->posX + 10.0f * p->velX, p->posZ + 10.0f * p->velZ, ballObject.predX[k], ballObject.predZ[k]) > now)
            return 0;
    }
    int32_t g1 = actAbility(p, 4, 14, 30), g2 = actAbility(p, 4, 7, 30);
    if (ballObject.predY[0] > -160.0f && vertSpeedAbs() < 3760) {
        int32_t k = ((actAbilityWord(p, 8) >> 2) & 1) ? 160 : 144;
        // The factor 256 is 16 squared, so the radius is 16 * (g1 + k) units: g1 = 20 and k = 144
        // give 2624.
        uint32_t R = static_cast<uint32_t>((g1 + k) * (g1 + k) * 256);
        if (dsq(p->posX, p->posZ, gx, 0.0f) > R &&
            mtCpuAi.opponentPressure(p, mtBallGoalAngleFor(p->side), 40, 0x400000) &&
            mtCpuAi.opponentPressure(p, mtBallGoalAngleFor(p->side), 56, 0x190000) && !mtCpuAi.opponentWithin(p, 512))
            return 0;
    }
    // With the opposing keeper nearer than 768 units the angle and width tests are skipped and he
    // shoots. Otherwise g2 = 20 allows the quick yes up to |z| 1905, and f = 20 refuses anything
    // wider than 2664.
    if (actDistSqToOpposingKeeper(p) > 0x8ffff) {
        float A = bz;
        if (d8(p->aimDir, C) <= 48 && d <= 32 && static_cast<float>(3880 - (2475 - 25 * g2)) >= A) {
            p->act.shotStyle = 0;
            return 1;
        }
        if (static_cast<float>(16 * f + 2344) < A)
            return 0;
        if (d8(p->facing, mtBallGoalAngleFor(p->side)) > 31 && std::fabs(p->posX) <= 10265.0f)
            return 0;
        if (p->speed == 0)
            return 0;
    }
    p->act.shotStyle = 0;
    return 1;
}

int32_t actReadyForBall(PlayerObject *p)
{
    int32_t kind = ballObject.contactKind;
    int32_t T = matchState.touchCount;
    if (kind == 12 || kind == 6)
        return 1;
    // A slow ball within 256 units of either keeper is left to him; ids 1 and 12 count only while
    // outfield is 0.
    if (ballObject.speed < 4096) {
        for (int32_t s = 0; s < 2; s++) {
            const PlayerObject *k = actPlayerById(s ? 12 : 1);
            if (k != p && k->outfield == 0 && dsqPred(k, 0) <= 0x10000)
                return 0;
        }
    }
    // The faster the ball, the longer the wait: speed 8192 gives 2 + 8, so the count must be at
    // least 11.
    if (!(T > ballObject.speed / 4096 + 8))
        return 0;
    bool facingBall = p->speed < 4352 - 12 * p->tiredness && d8(p->facing, p->ballAngle) <= 32;
    if (actLastTouchNotOwnSide(p)) {
        const PlayerObject *O = nearestOf(1 - sideIx(p), 0);
        int32_t toBall = mtAngleTo(p->posX, p->posZ, ballObject.predX[0], ballObject.predZ[0]);
        if (d8(O->facing, toBall) >= 64)
            return 1;
        if (ballObject.predY[0] > -384.0f && dsqPred(O, 0) <= 0x10000)
            return 0;
        // Against the other side's ball the waits grow: speed 12288 needs a count above 16 when he
        // is slow and facing the ball, above 17 otherwise.
        if (!(T > ballObject.speed / 3072 + 12))
            return 0;
        if (facingBall)
            return 1;
        return T > ballObject.speed / 4096 + 14 ? 1 : 0;
    }
    if (kind == 1 || ((kind == 10 || kind == 15) && T >= 16))
        return 1;
    if (facingBall)
        return 1;
    if (!(T > ballObject.speed / 4096 + 14))
        return 0;
    // A floor for slow balls: at speed 0 the line above passes from 15, but 17 is needed here.
    return T > 16 ? 1 : 0;
}

int32_t actShouldCloseBall(PlayerObject *p)
{
    if (actLeaveToOthers(p))
        return 0;
    PlayerObject *N = nearestOf(sideIx(p), 0);
    int32_t c;
    if (hasOwner()) {
        PlayerObject *W = actPlayerById(matchState.ballOwnerId);
        if (W != p && !actLastTouchNotOwnSide(p))
            return 0;
        // He goes when he will be nearer than both the side's first man and the owner, unless a
        // keeper holds the ball.
        if (!matchState.keeperHoldsBall && N != p && dsqPred(p, 0) < dsqPred(N, 0) && dsqPred(p, 0) < dsqPred(W, 0))
            return 1;
        if (dsqPred(p, 10) < 0x24000)
            return 1;
        int32_t u = d8(p->ballAngle, ballObject.goalAngle);
        if (u <= 32 || (p->actState == ACT_ST_HOLD_BACK && u <= 80))
            return 0;
        c = -9241;
    } else {
        if (matchState.touchCount <= 16)
            return 0;
        if (N != p && dsq(N->posX, N->posZ, ballObject.posX, ballObject.posZ) <= 0x40000)
            return 0;
        if (dsqP(p, N) <= 0x40000)
            return 0;
        c = -9497;
    }
    if (dsqPred(p, 10) < 0x40000)
        return 1;
    int32_t k = ballPredIndex(16);
    // Last reason to close in: in 16 steps the ball will be deep in front of his own goal, less
    // than 3624 from the middle line. The depth limit is 9241 with an owner and 9497 for a loose
    // ball.
    return static_cast<float>(sideSign(p)) * ballObject.predX[k] < static_cast<float>(c) &&
                   absI(tI(ballObject.predZ[k])) < 3624
               ? 1
               : 0;
}
