// Pressing the ball holder (states 15 and 67): the player goes at the ball
// while an opponent owns it or is about to win it, sprints when the
// computer's decision or the button says so, shades his run toward his own
// goal when he is losing the race, and offers the ball-play choice and the
// challenge.  Beside it the computer's pressing decisions: the sprint, the
// extension of the press and the contest for a loose pass.
#include <cstdlib>

#include "prg/match/act/act_body.h"
#include "prg/match/services/ai_needs.h"
#include "prg/match/present/look.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_ai_support.h"
#include "prg/match/state_duel/st_challenge.h"
#include "prg/match/state_duel/st_press.h"
#include "prg/match/core/act_states.h"

using namespace stb;
using namespace prs;

namespace {

// The ability stored in word 1 from bit 11, with a floor of 20. actLooseBallContest keeps it in a
// local named A0; in the press steps further down, A0 is instead the angle from the player to the
// ball's prediction 0.
int32_t A0of(const PlayerObject *p) { return actAbility(p, 1, 11, 20); }
// Ids 1 and 12 are the two keepers, and an odd side owns 12, so its opposing keeper is 1.
int32_t opposingKeeperId(const PlayerObject *p) { return p->side & 1 ? 1 : 12; }
uint32_t distSqBall(const PlayerObject *p) { return distSqTo(p, ballObject.posX, ballObject.posZ); }
uint32_t distSqBetween(const PlayerObject *a, const PlayerObject *b) { return distSqTo(a, b->posX, b->posZ); }
int32_t root(uint32_t v) { return tI(mtSqrt(static_cast<float>(v))); }
bool inListed(uint16_t m, const uint16_t *list, int n)
{
    for (int i = 0; i < n; i++)
        if (m == list[i])
            return true;
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// The computer's pressing decisions.

// The take-over by pace: a presser who has overtaken the owner and stands
// between him and the ball ends his possession.  1 when it happened.
static int32_t pressTakeOver(PlayerObject *P, PlayerObject *D, int32_t a)
{
    // The four tests must hold in the same frame: nearer to the ball than the owner, within 320
    // units of it, facing it within 16, and facing along its run within 32.
    if (!(distSqBall(P) < distSqBall(D) && P->ballDistSq < 320u * 320u && d8(P->facing, a) <= 16 &&
          d8(P->facing, ballObject.direction) <= 32))
        return 0;
    // The owner has to lie at least 96 away from the presser's facing, which puts him behind. A
    // rival still level or in front keeps the ball.
    if (d8(P->facing, angleTo(P, D->posX, D->posZ)) < 96)
        return 0;
    // A count of 96 clears the waits that the press puts on a loose ball (24 for the steered
    // player's closing sprint, 48 for the sprint button), so the presser can go for it at once.
    matchState.touchCount = 96;
    if (D->actState == ACT_ST_FREE_RUN || D->actState == ACT_ST_DRIBBLE || D->actState == ACT_ST_DASH) {
        // The draw is the old owner's chance to run on undisturbed. An ability of 60 in the
        // favoured slot becomes 70, so he is sent to settle about 30 times in 100.
        int32_t pc = actAbility(D, 6, 7, 60);
        if (D->squadSlot == tactic(D, MT_TACTIC_FAVOURED_SLOT))
            pc = actMinInt(pc + 10, 99);
        if (!mtRandomPercent(static_cast<int16_t>(pc)))
            enter(D, ACT_ST_SETTLE, 0);
    }
    // Owner id 0 means nobody has the ball, so the rest of this frame's press treats it as loose.
    matchState.ballOwnerId = 0;
    return 1;
}

// The angle test of the sprint with the tolerance f.
static int32_t pressAngleTest(PlayerObject *P, int32_t a, int32_t b, int32_t f)
{
    const BallObject &bo = ballObject;
    // A player already sprinting gets 16 more tolerance, up to 96, so he does not flicker between
    // run and sprint at the edge: 64 to start becomes 80 to keep going.
    if (actIsSprinting(P))
        f = actMinInt(f + 16, 96);
    if (d8(bo.goalAngle, a) >= 112 && b < 512)
        return 0;
    int32_t zone = actBallZone(P);
    // The cut to six tenths comes after the widening above, so in zone 3 a tolerance of 80 ends as
    // 48.
    if (zone == 3)
        f = f * 6 / 10;
    if (d8(bo.goalAngle, a) <= f)
        return 1;
    // A second way in for balls farther than 768: the line to the ball may agree with the ball's
    // run instead of with its goalAngle.
    if (b > 768 && zone <= 3 && d8(bo.direction, a) <= f)
        return 1;
    // The last way in asks for 16 to spare: with f at 48 the line to the ball may differ from the
    // ball's run by 32 at most.
    if (d8(bo.direction, P->aimDir) >= 64 && d8(bo.direction, a) + 16 <= f)
        return 1;
    return 0;
}

// Decides the sprint from a, the angle to the ball, and b, the distance to it. The first test that
// answers wins, so the order of the tests is part of the rule. It is more than a question: through
// pressTakeOver it can end the owner's possession, and for a covering player it can set runGait.
int32_t actCpuPressSprint(PlayerObject *player, int32_t a, int32_t b)
{
    PlayerObject *P = player;
    const BallObject &bo = ballObject;
    int32_t L = level();
    int32_t s = sgn(P);
    int32_t u = angleToOwnGoal(P);
    // Levels 0 and 1 get no sprint from here. Level 1 still sprints at a loose ball, because
    // pressSprintChoice grants that whatever this function answers.
    if (bo.contactKind == 12 || L <= 1)
        return 0;
    // Close to the ball the line must agree with the ball's run: within 32 to begin a sprint,
    // within 64 to keep one.
    if (b < 512 && d8(a, bo.direction) >= (actIsSprinting(P) ? 64 : 32))
        return 0;
    PlayerObject *O = opponentNearest(P);
    if (!hasOwner()) {
        if (P->waitFrames != 0)
            return 0;
        if (bo.contactKind == 15 || bo.contactKind == 11)
            return 1;
        // On a loose ball he waits a while after the last touch. Tiredness lengthens the wait and
        // reaction ability shortens it.
        if (matchState.touchCount <= waitTable(L) + P->tiredness - actReactionAbility(P))
            return 0;
        if (P->actState == ACT_ST_COVER && actionKind(P) == 1 && d8(u, a) >= 96 && b < 1024) {
            P->runGait = 4;
            return 0;
        }
        // With more than 768 units between him and the nearest opponent, he sprints if he is not
        // on the own-goal side of the ball, that is, if the line from the ball to him points more
        // than 48 away from his way home.
        if (distSqBetween(P, O) > 768u * 768u &&
            d8(u, angleFromTo(bo.posX, bo.posZ, P->posX, P->posZ)) > 48)
            return 1;
        if (b > 2048)
            return 1;
    } else if (matchState.ballOwnerId != P->id && opponentsTouchedLast(P)) {
        // From here O is the owner instead of the nearest opponent, and the facing-back tactic
        // test further down reads it.
        PlayerObject *D = actPlayerById(matchState.ballOwnerId);
        O = D;
        if (pressTakeOver(P, D, a))
            return 1;
        // He is already closing fast enough. A presser 4500 faster than the owner may still sprint
        // at 600 units but is held back at 500, where a lead of 4096 is enough to refuse.
        if (b < 768 && P->speed > D->speed + 6144)
            return 0;
        if (b < 512 && P->speed > D->speed + 4096)
            return 0;
    }
    // Common tests.
    if (P->actState == ACT_ST_PRESS && matchState.ballOwnerId == opposingKeeperId(P))
        return 1;
    if (b > 320 && tactic(P, MT_TACTIC_GOAL_SIDE_GAP) != 0 && d8(a, bo.goalAngle) <= 112)
        return 1;
    if (s * tI(P->posX) > -4096 && actTrailingLate(P))
        return 1;
    // X is 0 when the ball is at 13465 along his side's direction and 26930 when it is at the
    // opposite end, so the tolerance f built from it grows toward that far end.
    int32_t X = std::abs(tI(static_cast<float>(s) * bo.posX - 13465.0f));
    int32_t Z = std::abs(tI(bo.posZ));
    bool forward = static_cast<float>(s) * bo.predX[16] > -4096.0f;
    int32_t f;
    if (L == 2) {
        // Level 2 does not sprint the last stretch: inside 384 he needs pace already, and inside
        // 128 even pace does not help.
        if (b < 384 && (P->speed < tired(P, 7424) || b < 128))
            return 0;
        if (P->actState == ACT_ST_PRESS && Z < 5160 && static_cast<float>(s) * bo.posX < -8729.0f)
            return 1;
        if (mtAiSup.playInOwnHalf(P) && static_cast<float>(s) * bo.predX[16] > 0.0f)
            return 0;
        // A ball on the halfway line at Z = 8729 gives 48 + 24 = 72, which the forward test then
        // cuts to 64. At higher levels the same ball gives 32 + 48 = 80, and there 64 is a lower
        // bound instead of a cap.
        f = tI(48.0f * static_cast<float>(Z) / 8729.0f +
               static_cast<float>(tI(48.0f * static_cast<float>(X) / 26930.0f)));
        if (forward)
            f = actMinInt(f, 64);
        return pressAngleTest(P, a, b, f);
    }
    if (P->actState == ACT_ST_PRESS) {
        if (L >= 4) {
            if (tactic(P, MT_TACTIC_THREAT_TIMER) != 0 && hasOwner() && P->speed > tired(P, 5376) &&
                d8(P->ballAngle, bo.goalAngle) > 104)
                return 0;
            if (depthBand(P) == 5)
                return 1;
            if (tactic(O, MT_TACTIC_FACING_BACK) != 0 && P->playerDistSq[O->id] < 1024u * 1024u)
                return 1;
        }
        if (Z < 5160 && static_cast<float>(s) * bo.posX < -8729.0f)
            return 1;
        if (P->attackGoalDistSq < 6144u * 6144u && P->ballDistSq < 4096u * 4096u)
            return 1;
    }
    if (L >= 5 && b > 512 && P->ballDistSq > 1536u * 1536u)
        return 1;
    f = tI(32.0f * static_cast<float>(Z) / 8729.0f +
           static_cast<float>(tI(32.0f * static_cast<float>(X) / 26930.0f + 32.0f)));
    if (forward)
        f = actMaxInt(f, 64);
    // A far owned ball gets the widest tolerance, 96, when the way to goal is open: a breakaway,
    // or nobody counted in three cones before the nearest opponent. The cones narrow as they
    // lengthen: 32 wide to 1024 units, 16 to 1536 and 8 to 2048.
    if (L >= 4 && hasOwner() && b > 1024) {
        PlayerObject *N = opponentNearest(P);
        int32_t g = N->attackGoalAngle;
        if (breakaway(P) ||
            (inCone(N, g, 32, 1024u * 1024u, 1) == 0 && inCone(N, g, 16, 1536u * 1536u, 1) == 0 &&
             inCone(N, g, 8, 2048u * 2048u, 1) == 0) ||
            (depthBand(P) == 4 && N->speed >= tired(P, 6400)))
            f = 96;
    }
    return pressAngleTest(P, a, b, f);
}

// Says whether a computer presser's timer should be held up. actStatePress takes one off the timer
// each frame and adds one back on a 1 from here, so the press lasts as long as the answer stays 1.
// Only the player sideNearest returns for his side can get it.
int32_t actPressExtend(PlayerObject *player, int32_t a)
{
    PlayerObject *P = player;
    const BallObject &bo = ballObject;
    int32_t L = level();
    if (sideNearest(P->side) != P)
        return 0;
    int32_t A5 = actAbility(P, 6, 0, 40);
    if (!hasOwner()) {
        int32_t s = sgn(P);
        if (L < 4 || static_cast<float>(s) * bo.posX < static_cast<float>(s) * P->posX)
            return 0;
        if (mtAiSup.playInOpponentHalf(P)) {
            // The limit is the square of 4 * (A5 + 384): an ability of 40 reaches 1696 units and
            // one of 99 reaches 1932.
            if (P->ballDistSq > static_cast<uint32_t>(16 * (A5 + 384) * (A5 + 384)))
                return 0;
        } else if (P->ballDistSq > 1024u * 1024u + static_cast<uint32_t>(2 * A5)) {
            return 0;
        }
    }
    PlayerObject *O = opponentNearest(P);
    if (mid(O) == 114)
        return 0;
    int32_t band = depthBand(P);
    // The opponent is taken 8 steps ahead along his velocity. If he faces roughly the way the
    // presser looks at that point, he is turned away from him and the press is not prolonged.
    if (band == 5 && d8(O->facing, angleTo(P, O->posX + 8.0f * O->velX, O->posZ + 8.0f * O->velZ)) < 72)
        return 0;
    if (P->ballDistSq < 448u * 448u)
        return 1;
    if (d8(O->facing, P->facing) <= 32 && distSqBetween(P, O) < 352u * 352u)
        return 1;
    if (band == 4 && L >= 4 && goalConeMates(P, tI(bo.posZ)) >= 2 && actionFlag(P) != 0 &&
        P->speed > tired(P, 6400) && d8(a, bo.goalAngle) >= 80 && P->ballDistSq < 1024u * 1024u)
        return 1;
    return d8(a, bo.goalAngle) < 48 && d8(P->facing, bo.direction) < 48 ? 1 : 0;
}

// Answers 1 when the opponent is better placed for the loose ball, so that pressReaction leaves
// the opponent's reach point as the target, and 0 when the player should run for his own point x,
// z. The opponent's reach point must already be in the ball's scratch point when this is called.
int32_t actLooseBallContest(PlayerObject *player, PlayerObject *opponent, int32_t a, int32_t x, int32_t z)
{
    PlayerObject *P = player;
    PlayerObject *O = opponent;
    const BallObject &bo = ballObject;
    if (steered(P))
        return P->actState == ACT_ST_COVER ? 1 : 0;
    if (O->actState == ACT_ST_KNOCKED || O->actState == ACT_ST_DOWN || O->actState == ACT_ST_TACKLED ||
        O->actState == ACT_ST_SETTLE)
        return 0;
    bool contesting = actionKind(P) == 1;
    int32_t A0 = A0of(P);
    if (d8(a, P->aimDir) > (contesting ? 32 : 24)) {
        int32_t F7 = static_cast<int32_t>((actAbilityWord(P, 8) >> 3) & 1u);
        // The distance the ball must keep from the own goal before he may leave his line. With A0
        // at 80 and the bit set it is 5248 - 320 * 11 = 1728; with A0 at 20 and the bit clear it
        // is 4608.
        int32_t g = 5248 - 320 * (A0 / 10 + 3 * F7);
        if (static_cast<int64_t>(distSqPts(bo.posX, bo.posZ, ownGoalX(P), 0.0f)) < static_cast<int64_t>(g) * g)
            return 0;
    }
    if (distSqBetween(P, O) <= 240u * 240u)
        return 0;
    // Bo is added to his own squared distance and pushes the answer to 1, Bp to the opponent's and
    // pushes it to 0. Both are in squared units, so 0x10000 stands for 256 units on its own.
    int64_t Bo = contesting ? 0x10000 : 1024, Bp = 0;
    if (bo.contactKind == 1)
        Bo += 0x10000;
    else
        Bp = matchState.lastTouchers[0] == P->id ? 0x4000 : 0;
    // The reach point of the opponent is in the scratch point: the chaser
    // search must leave it as it found it.
    const float ox = bo.scratch.posX, oz = bo.scratch.posZ;
    mtTeamAi.findChasers(P->side & 1, P->posX, P->posZ, static_cast<int32_t>(actBallAngleToOwnGoal(P)), 32,
                         13465u * 13465u - 1u);
    // The search just above refilled this list with mates between him and the own goal. If it
    // found nobody, or the own keeper comes first, the large weight makes him mind the opponent.
    uint8_t first = matchState.sideChasers[P->side & 1][0];
    if (first == MT_NO_ACTOR || first == (P->side & 1 ? 12 : 1))
        Bo += 1024 * 1024;
    // A slow opponent replaces the weight set above rather than adding to it; the A0 weight below
    // is then added on top.
    if (O->speed < 2048)
        Bp = 0x10000;
    if (A0 < 50)
        Bp += 0x4000;
    // With his point 300 from the ball and the opponent's 400, 90000 stands against 160000. If he
    // is contesting a contact of kind 1, Bo is 131072 and the sum 221072 is larger, so the answer
    // is 1, provided the opponent lies near his line to the ball.
    int64_t mine = static_cast<int64_t>(distSqPts(bo.posX, bo.posZ, static_cast<float>(x), static_cast<float>(z)));
    int64_t theirs = static_cast<int64_t>(distSqPts(bo.posX, bo.posZ, ox, oz));
    return mine + Bo > theirs + Bp && d8(a, angleTo(P, O->posX, O->posZ)) <= (contesting ? 56 : 48) ? 1 : 0;
}

// ---------------------------------------------------------------------------
// The press.

int32_t actPressKickTest(PlayerObject *player, int32_t x, int32_t z)
{
    PlayerObject *p = player;
    // A steered player with a control level above 0 kicks by his own button, so the computed kick
    // is not offered to him.
    if (steered(p) && mtPlayerControlLevel(p) != 0)
        return 0;
    if (mtCpuAi.inPenaltyAreaOf(p, otherSide(p)) && ballObject.speed > 0x4000)
        return 1;
    if (!mtCpuAi.inDefenceZone(p) || ballObject.speed >= 0x2800 || hasOwner())
        return 0;
    float fx = static_cast<float>(x), fz = static_cast<float>(z);
    // He needs the reach point within 576 units and an opposing chaser within 2048; without a
    // rival that near there is no hurried kick.
    if (distSqTo(p, fx, fz) >= 576u * 576u || actDistSqToOpponentChaser(p) > 2048u * 2048u)
        return 0;
    // The race is judged along his line to the reach point.
    return actWinsBallRace(p, angleTo(p, fx, fz)) && !actOpponentBeforeBall(p) ? 1 : 0;
}

// Step 2: the sprint of the frame.
static int32_t pressSprintChoice(PlayerObject *p, int32_t A0, uint32_t Db2)
{
    const BallObject &bo = ballObject;
    // Setting actionFlag to 16 carries the sprint over the next frames, since pressMove sprints
    // while it is nonzero and actStatePress counts it down. The cost comes on top of the 200 the
    // press takes each frame.
    auto sprint = [p](int32_t cost) {
        actionFlag(p) = 16;
        actStaminaAdd(p, cost);
        return 1;
    };
    if (!steered(p)) {
        if (level() == 0)
            return 0;
        bool want = actCpuPressSprint(p, A0, root(Db2)) != 0;
        if (want || !hasOwner() ||
            (breakaway(p) && static_cast<float>(sgn(p)) * p->posX > static_cast<float>(sgn(p)) * bo.posX))
            return sprint(-200);
        return 0;
    }
    if ((p->inputHeld & 0x2000) && (hasOwner() || matchState.touchCount >= 48))
        return sprint(-200);
    if (mtPlayerControlLevel(p) == 0) {
        int32_t dd = d8(A0, bo.direction);
        // A steered player at control level 0 sprints without the button unless he is close to an
        // owned ball that crosses his path. At 500 units with the ball running 50 off his line, he
        // holds back only if it is slower than 4096.
        bool close = hasOwner() && Db2 <= 768u * 768u && dd > 32 && d8(bo.goalAngle, A0) > 48 &&
                     (Db2 <= 320u * 320u || dd > 64 || bo.speed < 4096);
        if (!close)
            return sprint(-300);
    }
    return 0;
}

// Step 11: the reach point, shaded toward the own goal when he is losing
// the race to an opposing owner.
static void pressReachPlan(PlayerObject *p, int32_t S, int32_t A0)
{
    const BallObject &bo = ballObject;
    // A plan still in store is reused as it is, so the shading below is worked out only when a new
    // plan is made.
    if (actLoadReachPlan(p, p))
        return;
    int32_t T = hasOwner() ? 192 : actChaseTurnAllowance(p, d8(A0, bo.direction));
    int32_t V = S ? p->topSpeed : tired(p, 6400);
    // The reach is planned at 95 percent of the pace, 7600 for a top speed of 8000, which leaves
    // him something in hand.
    actBallReachFrame(p, p, V * 95 / 100, actReactionDelay(p), T, -384);
    float rx = bo.scratch.posX, ry = bo.scratch.posY, rz = bo.scratch.posZ;
    uint8_t frame = bo.reachFrame;
    PlayerObject *O = opponentNearest(p);
    // The 65536 is added to a square: an opponent 300 from the ball counts as ahead once the
    // player is farther than about 394.
    if (hasOwner() && opponentsTouchedLast(p) && p->ballDistSq > O->ballDistSq + 65536u) {
        int32_t a1 = angleTo(p, rx, rz);
        int32_t G = angleFromTo(ownGoalX(p), 0.0f, rx, rz);
        int32_t e = d8(a1, G);
        // The needed angle grows with his distance from the middle: 16 at posZ 0 and 46 at 4320.
        // Because e is above 16 here, the shift worked out below cannot turn negative.
        if (distSqBetween(p, O) >= 272u * 272u && e > std::abs(tI(p->posZ)) / 144 + 16 && d8(p->heading, G) > 32) {
            int32_t r = root(distSqTo(p, rx, rz));
            // With 800 units to go and e at 36 the shift is 20 * 800 / 80 = 200, and 140 after the
            // seven tenths. At 56 both formulas give 400, so there is no jump.
            r = e >= 56 ? r / 2 : (e - 16) * r / 80;
            r = r * 7 / 10;
            rx += static_cast<float>(mtCosMul((G + 0x8000) & 0xffff, r));
            rz += static_cast<float>(mtSinMul((G + 0x8000) & 0xffff, r));
            p->waitFrames = 8;
        }
    }
    actReachPointSet(rx, ry, rz);
    // An interception or a come-down point found here replaces the reach
    // point in the scratch, and the plan keeps it; the shared copy keeps R.
    if (actTryIntercept(p, 1))
        scratchF(p) = 16;
    actStoreReachPlan(p);
    actSetSharedReachPoint(p, rx, ry, rz, frame);
}

// Step 12: the reaction to the ball; returns X (1: he reacts this frame).
static int32_t pressReaction(PlayerObject *p, int32_t *S, int32_t A0)
{
    const BallObject &bo = ballObject;
    // scratchC and scratchD remember the target of his last reaction. In a frame without one he
    // keeps running to that point, which is how a slow reaction shows.
    if (actWantsBall(p) && actReactionReady(p)) {
        if (actGoForBallDecision(p)) {
            subTimer(p) = 32;
            actionFlag(p) = 16;
            *S = 1;
        } else if (!hasOwner() && bo.speed >= 4096) {
            // His own reach point must be copied before the opponent's plan is loaded, because
            // that plan goes into the same scratch point.
            float rx = bo.scratch.posX, rz = bo.scratch.posZ;
            PlayerObject *O = opponentNearest(p);
            if (!actLoadReachPlan(O, p))
                actBallReachFrame(O, p, O->topSpeed, 0, 192, -384);
            if (bo.contactKind == 1 && bo.kindCountdown > 1 && actLooseBallContest(p, O, A0, tI(rx), tI(rz))) {
                *S = 0;
            } else {
                // Winning the comparison puts his own point back and commits him to a sprint; in
                // the other branch the opponent's point stays as the target.
                scratchSet(rx, rz);
                actionFlag(p) = 16;
                *S = 1;
            }
        }
        scratchC(p) = tI(ballObject.scratch.posX);
        scratchD(p) = tI(ballObject.scratch.posZ);
        return 1;
    }
    scratchSet(static_cast<float>(scratchC(p)), static_cast<float>(scratchD(p)));
    // Near an owned ball, at speed and facing 40 or more away from it, he cannot turn in time, so
    // he runs on 16 steps along his velocity.
    if (hasOwner() && p->ballDistSq <= 512u * 512u && p->speed > tired(p, 5888) && d8(p->facing, p->ballAngle) >= 40)
        scratchSet(p->posX + 16.0f * p->velX, p->posZ + 16.0f * p->velZ);
    // From 8 at ability 99 up to 15 at the floor of 20.
    p->kickFollowFrames = static_cast<uint8_t>(8 + (99 - A0of(p)) / 10);
    return 0;
}

// Step 15: the locomotion of the frame.
static void pressMove(PlayerObject *p, int32_t S, int32_t A0, int32_t angT, int32_t d, int32_t arrived)
{
    const BallObject &bo = ballObject;
    // With an owner he stops only within 64 units of the target; for a loose ball 512 is enough
    // once he counts as arrived.
    if (d < 512 && arrived && (d < 64 || !hasOwner())) {
        if (actIsStanding(p))
            actTurnInPlace(p, A0, 1);
        return;
    }
    // Gait 4 is forced for a sharp turn near the owner. The faster he runs, the smaller the turn
    // that calls for it: at speed 5120 the limit is 38.
    if (d8(angT, p->aimDir) <= 32 && d < 320 && hasOwner() && d8(angT, p->act.steerDir) >= 48 - p->speed / 512) {
        p->runGait = 4;
        p->runGaitFrames = 32;
    }
    // While runGaitFrames is nonzero the chosen gait is kept, so he does not swap gaits from one
    // frame to the next.
    if (p->runGaitFrames == 0) {
        p->runGaitFrames = 8;
        p->runGait = d < 320 && (d8(angT, bo.direction) >= 64 || d8(angT, A0) >= 32) ? 4 : 0;
    }
    if (hasOwner() && (S == 0 || (steered(p) && !mtPlayerHasPad(p)))) {
        if ((d8(A0, bo.goalAngle) >= 96 && d < 512) || (d8(p->act.steerDir, angT) >= 48 && d8(A0, angT) <= 48))
            p->runGait = 4;
    }
    int32_t V = tired(p, 6400);
    // Gaits 4 and 5 run at V and take no notice of S; a sprint shows only in the run to the ball
    // point below.
    if (p->runGait == 4) {
        if (!actRunTurnIfNeeded(p, angT, V))
            actRunStep(p, angT, A0, V, d);
    } else if (p->runGait == 5) {
        actTurningRunStep(p, angT, A0, V, d);
    } else {
        if (actionFlag(p) != 0)
            S = 1;
        actRunToBallPoint(p, p->topSpeed, S, 0);
    }
}

// Step 16: the ball play, the strikes and the challenge.
static void pressBallPlay(PlayerObject *p, int32_t X, int32_t A0, int32_t angT, uint8_t entry)
{
    const BallObject &bo = ballObject;
    if (actBallPlayChoice(p, A0))
        return;
    // Both input words are replaced as a whole, so the steps below see the kick button and no
    // other.
    if (actPressKickTest(p, tI(bo.scratch.posX), tI(bo.scratch.posZ)))
        p->inputHeld = p->inputPressed = 0x40;
    p->targetFacing = p->facing;
    if (actChooseNextAction(p, 11) || actTryFirstTimeStrike(p) || actTryCpuSlide(p))
        return;
    if (!hasOwner() && bo.predY[0] < -256.0f && matchState.sideChasers[p->side & 1][0] == p->id &&
        entry == ACT_ST_PRESS &&
        d8(p->facing, p->heading) <= 32 && d8(angT, p->facing) <= 32 && d8(p->facing, bo.direction) <= 32) {
        enter(p, ACT_ST_LOOSE_BALL, 0);
        p->act.chaseEntry = 255;
        return;
    }
    // He challenges if he reacted this frame, or if the ball runs within 48 of his line to it.
    if (X || d8(A0, bo.direction) <= 48)
        actTryChallenge(p);
}

// One frame of the press. The ball's scratch point carries the target through it: pressReachPlan
// fills it, pressReaction may replace it, and the distance and angle for pressMove are read from
// it afterwards, so these steps cannot be swapped.
void actStatePress(PlayerObject *player)
{
    PlayerObject *p = player;
    const BallObject &bo = ballObject;
    actStaminaAdd(p, -200);
    mtPlayerMotionFlagSet(p->id, 1);
    int32_t A0 = angleToPred(p, 0);
    uint32_t Db2 = distSqBall(p);
    // Kept because the ball play may change actState before the end of the frame; the loose-ball
    // handover and the release of the pad lock both ask what the state was.
    uint8_t entry = p->actState;
    int32_t S = pressSprintChoice(p, A0, Db2);
    // Having won the ball he leaves at once, so the motion step and the move step of the normal
    // path have to be done here.
    if (owns(p)) {
        motStepForward(p->motion.get());
        enter(p, ACT_ST_FREE_RUN, 18);
        mtPlayerMoveStep(p);
        return;
    }
    static const uint16_t kBusy[] = {89, 102, 115, 360, 581};
    PlayerObject *O = opponentNearest(p);
    bool oppBusy = inListed(mid(O), kBusy, 5);
    if (scratchF(p) != 0)
        scratchF(p) -= 1;
    mtTeamAi.nearestTwoToPoint(p->side & 1, bo.predX[0], bo.predZ[0], 0);
    if (steered(p) && actIsNearBallGroup(p) && Db2 < 1536u * 1536u &&
        static_cast<int64_t>(Db2) < static_cast<int64_t>(distSqBall(O)) + 36864 && d8(p->facing, A0) <= 32 &&
        (hasOwner() || matchState.touchCount >= 24)) {
        subTimer(p) = 32;
        S = 1;
        actionFlag(p) = 16;
    }
    // Runs once on entry, as long as the state is entered with a sub-state other than 1. It clears
    // the actionFlag a sprint may have set just above, but S still holds for this frame. The
    // remembered target starts 16 steps along his run, so there is one before his first reaction.
    if (p->actSub != 1) {
        scratchF(p) = 0;
        p->posY = 0.0f;
        p->waitFrames = 0;
        actionFlag(p) = 0;
        p->actPending = ACT_NO_STATE;
        subTimer(p) = 32;
        pressedOwner(p) = matchState.ballOwnerId;
        scratchC(p) = tI(p->posX + 16.0f * p->velX);
        scratchD(p) = tI(p->posZ + 16.0f * p->velZ);
        p->actSub = 1;
    }
    motStepForward(p->motion.get());
    p->ballTouchState = bo.speed < 0x6000 && bo.predY[0] > -160.0f && std::abs(tI(bo.vertSpeed)) < 3760 &&
                                d8(A0, bo.direction) <= 96
                            ? 2
                            : 1;
    pressReachPlan(p, S, A0);
    int32_t X = pressReaction(p, &S, A0);
    if (owns(p))
        scratchSet(bo.predX[8], bo.predZ[8]);
    float tx = bo.scratch.posX, tz = bo.scratch.posZ;
    int32_t d = root(distSqTo(p, tx, tz));
    int32_t angT = angleTo(p, tx, tz);
    actSetTargetClamped(p, tx, tz);
    // If he touched the ball last and it rolls along his line, he must come within 2 instead of
    // 32, or he would stop short of his own ball.
    int32_t M = matchState.lastTouchers[0] == p->id && d8(angT, bo.direction) <= 32 ? 2 : 32;
    int32_t arrived = oppBusy && d8(A0, bo.direction) >= 112 && d < 512 ? 1 : actArrivedAtTarget(p, d, M);
    pressMove(p, S, A0, angT, d, arrived);
    pressBallPlay(p, X, A0, angT, entry);
    if (actionFlag(p) != 0)
        actionFlag(p) -= 1;
    actShoulderPush(p);
    mtPlayerMoveStep(p);
    // The timer is touched only while he is still pressing, since the next state may use the same
    // field. Leaving the state of pressing the holder releases the pad switch lock instead.
    if (p->actState == ACT_ST_PRESS || p->actState == ACT_ST_PRESS_HOLDER) {
        uint8_t &life = subTimer(p);
        if (life != 0)
            life -= 1;
        if (owns(p))
            life = 32;
        if (steered(p)) {
            // Holding 0x200 makes up for the one just taken off. On release the timer drops to 4
            // at most and runs out within a few frames.
            if (p->inputHeld & 0x200)
                life = static_cast<uint8_t>(actMinInt(life + 1, 32));
            else if (life > 4)
                life = 4;
        } else if (actPressExtend(p, A0)) {
            life = static_cast<uint8_t>(actMinInt(life + 1, 32));
        }
    } else if (entry == ACT_ST_PRESS_HOLDER) {
        *actPadSwitchLock(p) = 0;
    }
}
