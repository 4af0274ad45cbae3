// The covering run (state 22): a defender who is not the first man to the
// ball runs to a cover point between the ball and his goal, waits there at
// a distance that depends on his marking, and closes in, steps up to press
// or challenges when his decisions say so.  Beside it those decisions.
#include <cstdlib>

#include "prg/match/move/act_loco.h"
#include "prg/match/act/act_body.h"
#include "prg/match/services/ai_needs.h"
#include "prg/match/present/look.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/core/frame_rate.h"
#include "prg/match/rules/inplay.h"
#include "prg/match/state_duel/st_challenge.h"
#include "prg/match/state_duel/st_press.h"
#include "prg/match/state/st_setpiece.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_ai_support.h"
#include "prg/motion/locomotion.h"
#include "prg/match/core/act_states.h"

using namespace stb;
using namespace prs;

namespace {

// The result is compared with 40, 50 and 70 further down and subtracted from 99 in the chase
// point. A higher value makes him choose closer marking and shortens the follow frames.
int32_t B0of(const PlayerObject *p) { return actAbility(p, 1, 11, 20); }
int32_t root(uint32_t v) { return tI(mtSqrt(static_cast<float>(v))); }
int32_t opposingKeeperId(const PlayerObject *p) { return p->side & 1 ? 1 : 12; }
// The player's stronger foot (bit 21 of his seventh ability word).
int32_t footFlag(const PlayerObject *p) { return static_cast<int32_t>((actAbilityWord(p, 7) >> 21) & 1); }
int32_t stepUp(PlayerObject *p)
{
    // Entering the press and returning 1 go together: 1 tells the callers that the decision is
    // settled, 0 lets the cover carry on.
    enter(p, ACT_ST_PRESS, 0);
    return 1;
}
// The challenge, or nothing while he is in one of the four motions 610-613.
int32_t challengeOrHold(PlayerObject *p)
{
    uint16_t m = mid(p);
    if (m >= 610 && m <= 613)
        return 0;
    return actTryChallenge(p);
}
// The step-up wait in seconds by level; level 6 waits as level 5.
const int32_t kStepUpWait[7] = {15, 12, 5, 4, 3, 3, 3};
// The wait countdown of sub-state 2 by level.
const int32_t kWaitFrames[7] = {10, 10, 8, 6, 4, 4, 4};

}  // namespace

// ---------------------------------------------------------------------------
// The decisions.

int32_t actCoverBeatsChaser(PlayerObject *player)
{
    PlayerObject *p = player;
    // Distances are compared squared, so no root is needed. On a tie he passes this test.
    if (p->ballDistSq > opponentNearest(p)->ballDistSq)
        return 0;
    if (hasOwner())
        return 1;
    if (d8(p->facing, ballObject.direction) >= 60)
        return 1;
    if (p->ballDistSq >= 1024u * 1024u)
        return 0;
    // Reached with a loose ball, within 1024 units, moving less than 60 away from his facing. It
    // fails when the ball moves less than 96 away from his own bearing to it.
    return d8(p->ballAngle, ballObject.direction) < 96 ? 0 : 1;
}

// Mode 2 of the decision: the team's cover depth gives a step-up radius.
static int32_t coverMode2(PlayerObject *P, int32_t A0, int32_t X0, int32_t Z)
{
    const BallObject &bo = ballObject;
    int32_t R = aiTendencyShift(static_cast<uint8_t>(12 * tactic(P, MT_TACTIC_COVER_DEPTH)),
                                tactic(P, MT_TACTIC_STRATEGY));
    // The integer division comes first, so the radius grows in steps of 160. An R of 27 gives 27 /
    // 14 = 1 and a radius of 4384; an R of 28 gives 4544.
    int32_t radius = 160 * (R / 14) + 4224;
    if (X0 < -10265 && Z < 4648)
        return stepUp(P);
    // On a breakaway the radius is not tested at all. Outside depth band 5 he drops through to the
    // ball tests below.
    if (breakaway(P)) {
        if (depthBand(P) == 5)
            return stepUp(P);
    } else if (distSqPts(bo.posX, bo.posZ, ownGoalX(P), 0.0f) < static_cast<uint32_t>(radius * radius)) {
        return stepUp(P);
    }
    if ((Z <= 5160 && X0 <= -8217) || d8(bo.direction, A0) > 48) {
        // Within 384 units, or with the opposing keeper on the ball, he presses. From farther off
        // he attempts the challenge, which may come back as 0 and leave him covering.
        if (P->ballDistSq < 384u * 384u || matchState.ballOwnerId == opposingKeeperId(P))
            return stepUp(P);
        return challengeOrHold(P);
    }
    return 0;
}

// Mode 3 of the decision: the closest marking.
static int32_t coverMode3(PlayerObject *P, int32_t A0, int32_t X0, int32_t Z)
{
    const BallObject &bo = ballObject;
    PlayerObject *O = opponentNearest(P);
    // The owner test stands first in the chain. The opponent must be within 512 units and also
    // face him, less than 64 off the bearing from that opponent to him.
    if (hasOwner() && P->playerDistSq[O->id] < 512u * 512u && d8(O->facing, O->playerAngle[P->id]) < 64)
        return stepUp(P);
    if (matchState.ballOwnerId == opposingKeeperId(P))
        return stepUp(P);
    if (hasOwner() && X0 < -7193) {
        // The lookup relies on the owner test just above, because D is dereferenced below without
        // a check of its own.
        PlayerObject *D = actPlayerById(matchState.ballOwnerId);
        int32_t C = goalConeMates(P, Z);
        bool along = d8(bo.direction, P->facing) <= 64;
        // With the threat timer running, he holds if at most one mate is in the goal cone and the
        // ball moves along his facing. Without it he holds in wide positions (Z above 3112),
        // unless two or more mates cover the cone and the ball is travelling from its owner
        // towards him.
        if (tactic(P, MT_TACTIC_THREAT_TIMER) != 0) {
            if (C <= 1 && along)
                return 0;
        } else if (Z > 3112 && along &&
                   !(C >= 2 && d8(bo.direction, angleFromTo(D->posX, D->posZ, P->posX, P->posZ)) <= 64)) {
            return 0;
        }
        if (P->ballDistSq > 512u * 512u)
            return 0;
        return stepUp(P);
    }
    if (d8(A0, bo.goalAngle) <= 80)
        return 0;
    if (Z <= 5160 && X0 <= -7193)
        return challengeOrHold(P);
    return d8(bo.direction, A0) > 48 ? challengeOrHold(P) : 0;
}

// The first choices of the cover: the chase when no one owns the ball, the
// pad's own action, a play of the ball or a slide.  1/0 a result, -1 go on.
int32_t coverFirstChoices(PlayerObject *P, int32_t A0, int32_t B0)
{
    // He is already covering and has given the loose ball up (kind 1). With B0 above 50 he simply
    // stays. With 50 or less he still gets the ball play and slide tests, and the last test on
    // stayFrames then returns 0.
    if (P->actState == ACT_ST_COVER && actionKind(P) == 1 && P->stayFrames != 0) {
        if (!hasOwner()) {
            // The stored reach plan is loaded before the chase test. If the chase fails he leaves
            // for the free run, and the 1 ends the decision.
            actLoadReachPlan(P, P);
            if (!actChaseCoordinate(P)) {
                enter(P, ACT_ST_FREE_RUN, 0);
                return 1;
            }
        }
        if (B0 > 50)
            return 0;
    }
    if (steered(P) && mtPlayerHasPad(P)) {
        if (actChooseNextAction(P, 20))
            return 1;
        if (P->inputHeld & 0x200)
            return stepUp(P);
    }
    if (actBallPlayChoice(P, A0))
        return 1;
    if (!hasOwner()) {
        actLoadReachPlan(P, P);
        if (!actChaseCoordinate(P)) {
            enter(P, ACT_ST_FREE_RUN, 0);
            return 1;
        }
    }
    if (actTryCpuSlide(P))
        return 1;
    // Last gate before the deeper decision: facing 80 or more away from the ball, or with stay
    // frames left, he answers 0 and goes on covering.
    if (d8(P->facing, A0) >= 80 || P->stayFrames != 0)
        return 0;
    return -1;
}

// The cover by the defending level L: hold, step up or challenge.
int32_t coverByLevel(PlayerObject *P, int32_t L, int32_t B0, int32_t A0, int32_t X0, int32_t Z)
{
    const BallObject &bo = ballObject;
    int32_t mode;
    switch (L) {
    case 0: mode = 0; break;
    // Ability lifts the mode within a level. At level 1 a B0 of 70 gives mode 2 and 69 gives mode
    // 1; at levels 2 and 6 the same limit separates 3 from 2.
    case 1: mode = B0 >= 70 ? 2 : 1; break;
    case 2: case 6: mode = B0 >= 70 ? 3 : 2; break;
    // The || binds tighter than the ?:, so either a B0 above 40 or play in that band selects mode
    // 3.
    default: mode = B0 > 40 || mtCpuAi.playInDefenceBand3(P) ? 3 : 2; break;
    }
    // This raises modes 0 and 1 to 2, so such a player does not stop at the hold of mode 0, even
    // at level 0.
    if (P->cpuCapable == 2 && mode < 2)
        mode = 2;
    if (mode == 0)
        return 0;
    if (mode == 1) {
        if (X0 < -10265 && Z < 4648)
            return stepUp(P);
        if (static_cast<float>(X0) > -6732.5f && d8(P->facing, bo.goalAngle) <= 56)
            return 0;
        return challengeOrHold(P);
    }
    return mode == 2 ? coverMode2(P, A0, X0, Z) : coverMode3(P, A0, X0, Z);
}

// Returns 1 when the matter is settled, either by a state change or by a plain decision to go no
// further, and 0 to carry on. The caller tries the poke and the first-time strike after a 0, so a
// wrong 1 suppresses them.
int32_t actCoverDecision(PlayerObject *player, int32_t a)
{
    PlayerObject *P = player;
    const BallObject &bo = ballObject;
    int32_t A0 = a;
    int32_t L = level();
    int32_t B0 = B0of(P);
    int32_t r = coverFirstChoices(P, A0, B0);
    if (r >= 0)
        return r;
    int32_t B5 = actAbility(P, 6, 0, 40);
    int32_t press = tactic(P, MT_TACTIC_PRESS);
    // Setting 0 adds 50, setting 2 halves, and others leave the ability as it is. A B5 of 30
    // becomes 80, 15 or 30; a B5 of 60 with setting 0 would be 110 and is capped at 99.
    int32_t V = press == 0 ? B5 + 50 : (press == 2 ? B5 / 2 : B5);
    if (V > 99)
        V = 99;
    // The wait blocks what follows but not the first choices above, so he can still chase, play
    // the ball or slide while it runs.
    if (P->waitFrames != 0)
        return 0;
    if (actCoverBeatsChaser(P))
        return 1;
    int32_t s = sgn(P);
    int32_t X0 = tI(static_cast<float>(s) * bo.predX[0]);
    int32_t Z = std::abs(tI(bo.posZ));
    int32_t threat = tactic(P, MT_TACTIC_THREAT_TIMER);
    // && binds before ||, so a back line setting of 0 makes F true by itself, whatever the depth,
    // the opponents and the mates are.
    bool F = (depthBand(P) <= 4 && mtAiSup.playInOwnHalf(P) && mtCpuAi.opponentWithin(P, 2048) &&
              goalConeMates(P, Z) <= 1) ||
             tactic(P, MT_TACTIC_BACK_LINE) == 0;
    // The result is returned even when it is 0, so a failed attempt here also skips the step-up
    // and level tests below.
    if (mtKeeper.playSafeTest(P) == 0 && F)
        return actTryChallenge(P);
    int32_t u = angleToOwnGoal(P);
    // The step-up reach grows with the time spent covering and with V. With scratchE at 80 and V
    // at 50 it is 10 + 200 + 512 = 722 units. The comparison squares it in 64 bits so that a long
    // cover can't overflow it.
    int32_t reach = scratchE(P) / 8 + 4 * V + 512;
    // The flag is read here before the code below may set it, so a flag raised in this call counts
    // from the next call on.
    if (matchState.touchCount >= 16 && stepUpFlag(P) &&
        static_cast<int64_t>(P->ballDistSq) < static_cast<int64_t>(reach) * reach) {
        if (hasOwner()) {
            PlayerObject *D = actPlayerById(matchState.ballOwnerId);
            if ((D->speed == 0 && threat == 0) || bo.speed == 0 || (D->speed == 0 && P->speed == 0) ||
                d8(D->facing, A0) >= 96)
                return stepUp(P);
        } else if (d8(bo.direction, A0) >= 96) {
            return stepUp(P);
        }
    }
    int32_t K = L;
    // K carries the raised level for the step-up wait alone. The tests below keep using L, and
    // coverByLevel applies its own minimum.
    if (P->cpuCapable == 2 && K < 2)
        K = 2;
    // Table seconds times frame rate go into the conversion: level 2 at 60 frames a second passes
    // 5 * 60 = 300. scratchE rises by one a frame in the run but by two while closing down, so the
    // wait ends sooner there.
    if (scratchE(P) > actFramesForSpeed(kStepUpWait[K] * gameSettings.frameRate)) {
        stepUpFlag(P) = 1;
    } else if (steered(P) || K >= 2) {
        PlayerObject *C = sideChaser(P->side);
        if (tactic(P, MT_TACTIC_DEFENDING_FRAMES) >= 128 && float(s) * P->posX > float(s) * C->posX)
            stepUpFlag(P) = 1;
    }
    if (L <= 2 && bo.speed != 0 && P->ballDistSq > 512u * 512u && d8(u, A0) <= 112)
        return 0;
    if (s * tI(P->posX) > -4096 && actTrailingLate(P))
        return stepUp(P);
    return coverByLevel(P, L, B0, A0, X0, Z);
}

// ---------------------------------------------------------------------------
// The run mode: 1 for the run step, 0 for the general locomotion step.

int32_t actCoverRunMode(PlayerObject *player, int32_t a, int32_t angT, int32_t d)
{
    PlayerObject *p = player;
    const BallObject &bo = ballObject;
    // Gaits 4 and 5 mean he is already in a run step. The flag loosens the limits below for him,
    // so he doesn't flip between the two steps at a border.
    bool f = p->runGait == 4 || p->runGait == 5;
    uint16_t m = mid(p);
    if (m == 586 || m == 591)
        return 1;
    if (d8(a, angT) <= 32 || (!f && d > 384))
        return 0;
    if (!hasOwner() && bo.predY[0] > -160.0f && std::abs(tI(bo.vertSpeed)) < 3760 && d > 288 && actionKind(p) == 2)
        return 0;
    if (d < 256) {
        if ((!hasOwner() || bo.speed < 0x1400) && d8(angT, bo.direction) >= 48)
            return 1;
        if (d8(p->heading, angT) >= 32)
            return 1;
    }
    // Without a run step under way, anything beyond 384 has already returned, so this limit
    // matters just for a player who is in one.
    if (d > 1024)
        return 0;
    // The limit shrinks with level: at level 4 it is 1024 - 192 = 832. At level 0 it equals the
    // test above and adds nothing.
    if (d > 1024 - 48 * level() && goalConeMates(p, tI(bo.posZ)) <= 1)
        return 0;
    if (d < 384 && d8(angT, p->facing) >= 64)
        return 1;
    int32_t G = angleFromTo(bo.posX, bo.posZ, ownGoalX(p), 0.0f);
    int32_t H = turn(G, (p->aimDir + 0x8000) & 0xffff, std::abs(tI(p->posZ)));
    int32_t h = d8(a, H);
    if (stepUpFlag(p))
        h = tI(aiStepToward(0.0f, static_cast<float>(h), 24.0f));
    // With h at 90 a run step under way continues, since 80 is enough, but a new one does not
    // start: that takes 120, or 112 and 96 in the two position cases.
    if (h >= 120 || (f && h >= 80) || (h >= 112 && static_cast<float>(sgn(p)) * bo.predX[0] > -8729.0f) ||
        (actBallZone(p) >= 3 && h >= 96))
        return 1;
    return 0;
}

// ---------------------------------------------------------------------------
// The state.

// Step 3: the leave tests; 1 when he left (the frame is done).
static int32_t coverLeaves(PlayerObject *p)
{
    // While the hold runs, none of the exits below is tried, not even the one for a player steered
    // by pad.
    if (coverHold(p) != 0)
        return 0;
    const BallObject &bo = ballObject;
    if (steered(p) && mtPlayerHasPad(p)) {
        enter(p, ACT_ST_FREE_RUN, 0);
        // The state function returns at once after a leave, so each exit makes the frame's move
        // step itself. Without it he would stand still for that frame.
        mtPlayerMoveStep(p);
        if (!hasOwner() && distSqToPred(p, 8) < 1024u * 1024u) {
            p->targetFacing = p->facing;
            actTryFirstTimeStrike(p);
        }
        return 1;
    }
    if ((p->inputHeld & 0x200) && (!hasOwner() || opponentsTouchedLast(p)))
        return 0;
    if (breakaway(p) || tactic(p, MT_TACTIC_THREAT_TIMER) != 0) {
        PlayerObject *O = opponentNearest(p);
        // The farther the nearest opponent is from the ball, the wider the angle that still keeps
        // him covering: 80 below 1024 units, 88 below 1536, otherwise 96.
        int32_t lim = O->ballDistSq < 1024u * 1024u ? 80 : (O->ballDistSq < 1536u * 1536u ? 88 : 96);
        if (actCountSideInState(p->side & 1, ACT_ST_COVER) < 3 && d8(bo.goalAngle, O->ballAngle) <= lim)
            return 0;
    }
    if (sideNearest(p->side) == p || p->actSub == 0)
        return 0;
    if (p->aiPartnerId != 39) {
        // The target is put 32 frames of his present velocity ahead: from x 1000 at 10 a frame he
        // heads for 1320, so he runs on smoothly.
        p->targetX = p->posX + 32.0f * p->velX;
        p->targetZ = p->posZ + 32.0f * p->velZ;
    }
    motStepForward(p->motion.get());
    enter(p, ACT_ST_RUN_TO_TARGET, 0);
    mtPlayerMoveStep(p);
    return 1;
}

// Step 5: the chase point R (into rx, rz); X is set when he may not react
// yet.  Returns 1 when a strike took the frame.
static int32_t coverChasePoint(PlayerObject *p, int32_t A0, int32_t *X, float *rx, float *rz)
{
    const BallObject &bo = ballObject;
    if (hasOwner()) {
        PlayerObject *D = actPlayerById(matchState.ballOwnerId);
        uint32_t dC2 = distSqTo(p, static_cast<float>(scratchC(p)), static_cast<float>(scratchD(p)));
        // He takes a new point when he is fast and near the old one, or when his reaction is ready
        // and he is near it or has waited long enough. Otherwise the old point in scratchC and
        // scratchD stands and X blocks the decision.
        bool closeIn = (d8(p->facing, bo.direction) <= 32 && p->speed > tired(p, 4352) && dC2 < 256u * 256u) ||
                       (actReactionReady(p) &&
                        (dC2 <= 256u * 256u ||
                         (p->waitFrames == 0 && matchState.touchCount >= actCoverWaitFrames(p))));
        if (!closeIn) {
            *rx = static_cast<float>(scratchC(p));
            *rz = static_cast<float>(scratchD(p));
            // A weaker B0 follows for longer: 99 gives 8 frames, 20 gives 8 + 79 / 10 = 15.
            p->kickFollowFrames = static_cast<uint8_t>(8 + (99 - B0of(p)) / 10);
            *X = 1;
            return 0;
        }
        // If the owner gets to the ball more than four frames before him, he takes a cover point.
        // Otherwise he tries to strike, and a success has to finish the frame here.
        if (actBallReachFrameCached(D) + 4 < actBallReachFrameCached(p)) {
            scratchZ(p) = actCoverGap(p);
            actCoverPoint(p, scratchZ(p), A0);
        } else if (actTryFirstTimeStrike(p)) {
            mtPlayerMoveStep(p);
            return 1;
        }
        *rx = static_cast<float>(tI(bo.scratch.posX));
        *rz = static_cast<float>(tI(bo.scratch.posZ));
        scratchC(p) = tI(*rx);
        scratchD(p) = tI(*rz);
        return 0;
    }
    int32_t K = actReactionDelay(p);
    if (!actLoadReachPlan(p, p)) {
        actBallReachFrame(p, p, p->topSpeed * 95 / 100, K, 64, actScaleByHeight(p, -384));
        actStoreReachPlan(p);
    }
    // ballObject.scratch is shared by the reach and cover helpers. His own point is copied out now
    // because the opponent's plan below overwrites it.
    float mx = bo.scratch.posX, mz = bo.scratch.posZ;
    PlayerObject *O = opponentNearest(p);
    float px, pz;
    if (passInFlight(p, &px, &pz))
        scratchSet(px, pz);
    else if (!actLoadReachPlan(O, p))
        actBallReachFrame(O, p, O->speed, 0, 64, actScaleByHeight(O, -544));
    if (!actWantsBall(p)) {
        *X = 1;
        p->waitFrames = 2;
        mx = static_cast<float>(tI(p->posX + 15.0f * p->velX));
        // Once he has given the ball up, the contest is judged again on one match frame in eight.
        // In the other seven the || stops before the call. In kind 2 it is judged each time.
        mz = static_cast<float>(tI(p->posZ + 15.0f * p->velZ));
    } else if ((actionKind(p) == 1 && gameSettings.matchFrame % 8 != 0) ||
               actLooseBallContest(p, O, A0, tI(mx), tI(mz))) {
        actionKind(p) = 1;
        scratchZ(p) = actCoverGap(p);
        actCoverPoint(p, scratchZ(p), A0);
        mx = bo.scratch.posX;
        mz = bo.scratch.posZ;
    } else {
        actionKind(p) = 2;
        p->waitFrames = 0;
    }
    *rx = static_cast<float>(tI(mx));
    *rz = static_cast<float>(tI(mz));
    scratchC(p) = tI(*rx);
    scratchD(p) = tI(*rz);
    p->targetX = *rx;
    p->targetZ = *rz;
    return 0;
}

// Sub-state 1, the run; 1 when he starts waiting (the decision follows
// without the reaction test), 2 when the frame goes to its end (he does
// not react yet and is still far), else 0.
static int32_t coverRun(PlayerObject *p, int32_t A0, int32_t X, float rx, float rz, int32_t angT, int32_t d)
{
    int32_t L = level();
    motStepForward(p->motion.get());
    int32_t Lc = actCoverDistance(p);
    // Still far off and not yet allowed to react, he just watches the ball. If he is already
    // inside the cover distance he goes on, and can start the wait despite X.
    if (d >= Lc && X) {
        actBallWatchMove(p);
        return 2;
    }
    if (p->runGaitFrames == 0) {
        p->runGaitFrames = 4;
        p->runGait = actCoverRunMode(p, A0, angT, d) ? 4 : 2;
    }
    if (actSideStepTest(p, angT, A0, d)) {
        p->runGait = 5;
        p->runGaitFrames = 8;
    }
    if (p->speed > tired(p, 5888) && actCpuPressSprint(p, A0, d) && d8(p->heading, angT) <= 32) {
        // Sub-state 3 takes over from the next frame. The 8 in actionFlag is counted down once a
        // frame by the state function and keeps the sprint from being dropped at once.
        p->runGait = 0;
        actionFlag(p) = 8;
        p->actSub = 3;
    }
    int32_t V = tI(static_cast<float>(d) * gameSettings.speedDivisor);
    if (!steered(p) && L < 2)
        V = actMinInt(V, tired(p, 5376));
    uint16_t m = mid(p);
    if (!((m == MOT_ID_LAST_STRIDES || m == MOT_ID_SPRINT_WATCHING_BALL) && p->actSub != 1)) {
        // Gait 5 skips the turn test altogether. In other gaits a turn that starts takes the place
        // of this frame's movement.
        if (p->runGait == 5 || !actRunTurnIfNeeded(p, angT, V)) {
            switch (p->runGait) {
            case 0:
                scratchSet(rx, rz);
                actRunToBallPoint(p, p->topSpeed, 1, 0);
                break;
            case 4: actRunStep(p, angT, A0, V, d); break;
            case 5: actTurningRunStep(p, angT, A0, V, d); break;
            default: motMovePlayer(p, static_cast<uint16_t>(angT), static_cast<uint16_t>(A0), V, d); break;
            }
        }
    }
    // From level 3 up, in depth band 5 and with no breakaway, he keeps running instead of waiting.
    // The wait also overrides a sprint chosen above, because actSub is written last.
    if (!(L >= 3 && !breakaway(p) && depthBand(p) == 5) && d < Lc) {
        p->runGaitFrames = 0;
        subTimer(p) = static_cast<uint8_t>(kWaitFrames[L]);
        scratchF(p) = Lc;
        p->actSub = 2;
        return 1;
    }
    return 0;
}

// Step 10: the end of the frame.
static void coverFrameEnd(PlayerObject *p)
{
    mtPlayerMoveStep(p);
    // The presses are written into his input before actChooseNextAction runs below, so that the
    // same call can act on them as if a button had been pushed.
    if (mtTeamAi.ballRaceVerdict(p) == 2) {
        if (mtTeamAi.breakawayShotTest(p, ballObject.posX, ballObject.posZ)) {
            p->inputHeld = p->inputPressed = 0x40;
        } else if (ballObject.posY > -256.0f) {
            uint8_t mate = mtTeamAi.quickPassTarget(p);
            if (mate != 0) {
                p->inputPressed = 0x20;
                actionKind(p) = 0;
                p->act.passReceiver = mate;
            }
        }
    }
    if (actChooseNextAction(p, 23))
        return;
    actGoalFrameCollide(p);
}

// Step 9: the decision, the poke at a loose ball and the strike.  0 when
// the frame is done.
static int32_t coverDecide(PlayerObject *p, int32_t A0)
{
    if (actCoverDecision(p, A0))
        return 1;
    if (hasOwner() || distSqToPred(p, 10) >= 1024u * 1024u)
        return 1;
    p->targetFacing = p->facing;
    if (actDistSqToOwnGoal(p) < 5184u * 5184u && d8(p->facing, p->aimDir) <= 64 &&
        actTryPokeContact(p, footFlag(p), p->facing, p->facing, 0)) {
        actEnterPokeStretch(p);
        // The poke has its own state now, so the move step is made here and the 0 makes the caller
        // skip the normal frame end.
        mtPlayerMoveStep(p);
        return 0;
    }
    actTryFirstTimeStrike(p);
    return 1;
}

// The cover ends when he wins the ball, play stops or he leaves his man.
bool coverStops(PlayerObject *p)
{
    if (owns(p)) {
        motStepForward(p->motion.get());
        enter(p, ACT_ST_FREE_RUN, 18);
        mtPlayerMoveStep(p);
        return true;
    }
    if (mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY || matchState.keeperHoldsBall) {
        enter(p, ACT_ST_FREE_RUN, 48);
        mtPlayerMoveStep(p);
        return true;
    }
    if (coverLeaves(p))
        return true;
    return false;
}

// A fresh cover run: the point he started from, the timers and the hold.
void restartCoverRun(PlayerObject *p)
{
    // This runs after the chase point was worked out, so the point stored there is replaced by one
    // 32 frames ahead of him. That is the point he holds to until he may react.
    stepUpFlag(p) = 0;
    scratchC(p) = tI(p->posX + 32.0f * p->velX);
    scratchD(p) = tI(p->posZ + 32.0f * p->velZ);
    scratchE(p) = 0;
    subTimer(p) = 0;
    p->act.scratchAngleB = 256;
    if (!steered(p))
        coverHold(p) = p->stayFrames;
    scratchZ(p) = 0;
    p->runGaitFrames = 0;
    p->actPending = ACT_NO_STATE;
}

// Sub-state 2, closing down: a turning run step near the opposing chaser or a
// brake turn, then back to the run when the ball gets away.
void coverCloseDown(PlayerObject *p, int32_t A0, int32_t X, int32_t angT, int32_t d, bool &decide)
{
    motStepForward(p->motion.get());
    // The state function has already added one this frame, so closing down counts double towards
    // the step-up wait and reach.
    scratchE(p) += 1;
    if (subTimer(p) != 0)
        subTimer(p) -= 1;
    int32_t V = tI(static_cast<float>(d) * gameSettings.speedDivisor);
    if (p->speed < 0x600 && actDistSqToOpponentChaser(p) < 256u * 256u) {
        PlayerObject *O = opponentNearest(p);
        // For a high, slow ball he copies the opponent's facing; otherwise he faces the ball.
        // Height is negative y here.
        int32_t F = ballObject.predY[0] < -384.0f && ballObject.speed < 0x1800 ? O->facing : A0;
        actTurningRunStep(p, angT, F, V, d);
    } else if (!actBrakeTurnSettle(p, A0, 318) && p->speed >= 1024) {
        // Still braking: he leaves before the X test and the return to the run, and decide keeps
        // the value the caller gave it.
        return;
    }
    if (X) {
        decide = false;
        return;
    }
    // A better tackle rating sends him back to the run earlier. With scratchF at 600 and a rating
    // of 80, an owned ball does it beyond 600 - 80 + 64 = 584 units; a loose one beyond 160.
    if (subTimer(p) == 0 && ((!hasOwner() && d > 160) || (hasOwner() && d > scratchF(p) - p->tackleRating + 64)))
        p->actSub = 1;
    decide = true;
}

void actStateCover(PlayerObject *player)
{
    PlayerObject *p = player;
    actCoverKind(p);
    mtPlayerMotionFlagSet(p->id, 1);
    p->ballTouchState = 1;
    if (coverStops(p))
        return;
    // Counted down after the leave tests, so a hold of 1 still keeps him in the cover for this
    // frame.
    if (coverHold(p) != 0)
        coverHold(p) -= 1;
    p->posY = 0.0f;
    actStaminaAdd(p, -100);
    scratchE(p) += 1;
    int32_t A0 = angleToPred(p, 0);
    // The chase point below may fall back on scratchC and scratchD, so a fresh run needs them
    // filled before restartCoverRun is reached.
    if (p->actSub == 0) {
        scratchC(p) = tI(p->posX + 32.0f * p->velX);
        scratchD(p) = tI(p->posZ + 32.0f * p->velZ);
    }
    int32_t X = 0;
    float rx, rz;
    if (coverChasePoint(p, A0, &X, &rx, &rz))
        return;
    actSetTargetClamped(p, rx, rz);
    int32_t d = root(distSqTo(p, rx, rz));
    int32_t angT = angleTo(p, rx, rz);
    if (actionFlag(p) != 0)
        actionFlag(p) -= 1;
    // Sub-states above 4 restart like 0. X is set as well, so the first frame makes no decision
    // unless the run goes straight into its wait.
    if (p->actSub == 0 || p->actSub > 4) {
        restartCoverRun(p);
        X = 1;
        p->actSub = 1;
    }
    bool decide = !X;   // the decision of step 9, unless he may not react yet
    switch (p->actSub) {
    case 1: {
        int32_t r = coverRun(p, A0, X, rx, rz, angT, d);
        if (r == 1)
            decide = true;
        else if (r == 2)
            decide = false;
        break;
    }
    case 2:
        coverCloseDown(p, A0, X, angT, d, decide);
        break;
    case 3: {
        motStepForward(p->motion.get());
        actStaminaAdd(p, -200);
        scratchSet(rx, rz);
        actRunToBallPoint(p, p->topSpeed, 1, 0);
        int32_t d2 = root(distSqTo(p, ballObject.scratch.posX, ballObject.scratch.posZ));
        // The sprint ends when the flag has run out or he has given the ball up, and the sprint
        // test also fails for the distance after this step.
        if ((actionFlag(p) == 0 || actionKind(p) == 1) && !actCpuPressSprint(p, A0, d2)) {
            subTimer(p) = 0;
            p->actSub = 1;
        }
        break;
    }
    // Sub-state 4 lands here, as 0 and anything above 4 were turned into 1 earlier. It runs at the
    // ball until subTimer reaches 4, then rejoins the run.
    default:
        scratchSet(rx, rz);
        motStepForward(p->motion.get());
        actRunToBallPoint(p, p->topSpeed, 0, 0);
        subTimer(p) += 1;
        if (subTimer(p) >= 4)
            p->actSub = 1;
        break;
    }
    // A 0 means the poke has already moved him. After a 1 the frame end still runs, even if the
    // decision has just put him into another state.
    if (decide && !coverDecide(p, A0))
        return;
    coverFrameEnd(p);
}
