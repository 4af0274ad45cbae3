// Meeting a high ball first time (states 36 and 37): the player waits for or
// runs under a ball coming down from the air and plays it first time, in 36
// anywhere, in 37 as a clearance near his own goal under pressure.  Each
// frame he decides whether he can still meet it, hands it to a better placed
// team-mate, runs on (38 or 40) when it comes down too far away, starts a
// contact motion through the planners, strikes at the contact frame and
// lands.
#include "prg/match/move/act_loco.h"
#include "prg/match/core/match.h"
#include "prg/match/act/act_body.h"
#include "prg/match/present/look.h"
#include "prg/match/people/squad.h"
#include "prg/match/state_kick/st_first.h"
#include "prg/match/state_kick/st_kick.h"
#include "prg/match/state/st_setpiece.h"
#include "prg/match/core/training_flags.h"
#include "prg/motion/locomotion.h"

using namespace ftp;

namespace {

int32_t rnd(int32_t n) { return mtRandom(n); }
int32_t rs(int32_t n) { return mtRandomSigned(n); }

void enter(PlayerObject *p, int32_t st, int32_t sub) { stb::enter(p, st, sub); }

float distF(float ax, float az, float bx, float bz) { return mtSqrt(mtDistSqF(ax, az, bx, bz)); }

// The ball drops behind his own goal line while he stands at it: he settles
// (24), with a slowing motion when he runs on.
bool dropsBehindGoal(PlayerObject *p, float X, float y1)
{
    // X is mirrored by side, so his own goal lies at the negative end for both teams. Up is
    // negative: a ball at -800 passes the height test, one at -700 does not.
    if (!(X <= -13465.0f && y1 <= -768.0f && mx(p) < -12953.0f))
        return false;
    // This exit and the one in runOnFirst step the motion themselves, because highBallWait, which
    // does it otherwise, is not reached in that frame.
    motStepForward(p->motion.get());
    actBallWatchMove(p);
    enter(p, ACT_ST_SETTLE, 0);
    if (p->speed >= 4352 - Tt(p) && d8(p->facing, p->heading) <= 16) {
        motStart(p->motion.get(), MOT_ID_RUN_OUT_CRUISE, 0.0f);
        p->actSub = 3;
    }
    return true;
}

// The run-on test of the first frame: 1 when he switched to 38 or 40.
bool runOnFirst(PlayerObject *p, float p1x, float p1z, int32_t F, int32_t need)
{
    // The second meeting point lies lower on the ball's path than the first. The prediction is
    // handed back in ballObject.scratch, so the caller must have copied the first point already.
    // F2 is a divisor below and is kept at 1 or more.
    int32_t F2 = imax(ballPredictUntil(-hd(p, 419) - 96, 0), 1);
    float p2x = ballObject.scratch.posX, p2z = ballObject.scratch.posZ;
    int32_t other = (p->side & 1) ^ 1;
    const PlayerObject *o = actPlayerById(nearestOf(other, p2x, p2z, 0));
    // J is the opponent's distance scaled by div() and becomes frames only when divided by his top
    // speed. K is the speed the player himself needs to be at the second point in F2 frames.
    int32_t J = tI(static_cast<float>(tI(distF(o->posX, o->posZ, p2x, p2z))) * div());
    int32_t K = tI(static_cast<float>(tI(distF(p->posX, p->posZ, p2x, p2z))) * div() / static_cast<float>(F2));
    if (!(K < need || K < 5376 - Tt(p)))
        return false;
    bool sw;
    // When even his top speed cannot reach the first point he always runs on. Otherwise the
    // opponent must need over 16 frames more than the ball: J 160000 at top speed 5000 is 32
    // frames, enough for F = 10 (32 > 26) but not for F = 16.
    if (need > p->topSpeed) {
        sw = true;
    } else {
        int32_t top = imax(o->topSpeed, 1);
        bool nearer = mtDistSqF(p->posX, p->posZ, p2x, p2z) < mtDistSqF(p->posX, p->posZ, p1x, p1z);
        sw = J / top > F + 16 && (K < p->topSpeed - 512 || nearer) &&
             (ballObject.contactKind == 11 || mtDistSqF(o->posX, o->posZ, p1x, p1z) > 1536.0f * 1536.0f);
    }
    if (!sw)
        return false;
    // highBallEntry may already have turned the state into the clearance, so the run-on state is
    // picked from the state as it stands now.
    enter(p, p->actState == ACT_ST_HIGH_BALL ? ACT_ST_RUN_ON : ACT_ST_RUN_ON_CLEAR, 0);
    motStepForward(p->motion.get());
    actTargetAheadClamped(p);
    actBallWatchMove(p);
    return true;
}

// The first frame; 1 when it ended the frame.
bool highBallEntry(PlayerObject *p)
{
    mtPlayerMotionFlagSet(p->id, 1);
    p->ballTouchState = 1;
    p->waitFrames = 0;
    p->runGaitFrames = 0;
    distW(p) = rs(50);
    afterKick(p) = 0;
    // Up is negative, so the second choice looks for the ball 48 lower than the first.
    int32_t H = isMate(p) ? -hd(p, 544) : 48 - hd(p, 544);
    int32_t F = ballPredictUntil(H, 0);
    float p1x = ballObject.scratch.posX, p1y = ballObject.scratch.posY, p1z = ballObject.scratch.posZ;
    float X = static_cast<float>(sgnSide(p)) * p1x;
    if (dropsBehindGoal(p, X, p1y))
        return true;
    uint32_t c2 = actDistSqToOpponentChaser(p);
    // Mixes the ball's mirrored x with his own z. Whichever zone applies, the chasing opponent
    // must also be within 1024 (1024 * 1024 = 1048576) for the clearance.
    if (((X < -9241.0f && std::fabs(p->posZ) < 5160.0f) || (p->cpuCapable != 0 && X < -7705.0f && c2 < 4194304u)) &&
        c2 < 1048576u)
        p->actState = ACT_ST_HIGH_BALL_CLEAR;
    // With 8 frames or fewer left he counts as already there; this also keeps a zero F out of the
    // division. Were div() 60, a distance of 1000 in 30 frames would need speed 2000.
    int32_t need = F <= 8 ? 0 : tI(distF(p->posX, p->posZ, p1x, p1z) * div() / static_cast<float>(F));
    towardW(p) = dsqBall(p, 12) < 4194304u && d8(angTo(p, ballObject.posX, ballObject.posZ), Db()) >= 96 ? 1 : 0;
    if (X >= -13593.0f && (std::fabs(p1z) > 5160.0f || X > -9241.0f || need > p->topSpeed + 1024) &&
        runOnFirst(p, p1x, p1z, F, need))
        return true;
    // The planned meeting height is fixed here once; the waiting frames that follow read it for
    // their height tests and for the shared contact height.
    heightW(p) = -hd(p, 544);
    actClearReachPlan(p);
    p->actSub = 1;
    return false;
}

// A clearance has no receiver. When the pick comes back 0, a player with cpuCapable set keeps his
// earlier receiver, while for the others the 0 is stored.
void chooseReceiver(PlayerObject *p)
{
    if (p->actState == ACT_ST_HIGH_BALL_CLEAR) {
        receiver(p) = 0;
        return;
    }
    int32_t r = actPickFirstTimeReceiver(p);
    if (r != 0 || p->cpuCapable == 0)
        receiver(p) = static_cast<uint8_t>(r);
}

void handOver(PlayerObject *p, PlayerObject *mate)
{
    enter(p, ACT_ST_RUN_TO_TARGET, 0);
    actCallOffTeammates(mate, 0);
}

// The ball comes down to a team-mate who is better placed.
bool mateBetterPlaced(PlayerObject *p, int32_t j)
{
    PlayerObject *mate = mateOf(p), *opp = oppOf(p);
    // The hand-over is weighed only once the ball, at entry j, is down to the planned height and
    // still 512 or more away from him. mateOf can return the player himself, which must not count
    // as a team-mate.
    if (!(vy() > 0.0f && pY(j) >= static_cast<float>(heightW(p)) && p->outfield != 0 && mate != p &&
          dsqBall(p, j) >= 262144u))
        return false;
    ballPredictUntil(heightW(p), 0);
    float px = ballObject.scratch.posX, pz = ballObject.scratch.posZ;
    // The distances are squared: an opponent within 320 of him rules the hand-over out, and so
    // does one within 576 of the meeting point while the team-mate is 768 or more away.
    if (dsqP(p, opp) < 102400u)
        return false;
    if (dsqP(p, mate) >= 589824u && dsqPt(opp, px, pz) < 331776u)
        return false;
    uint32_t dm = dsqP(p, mate);
    // A team-mate within 256 gets the ball at once. Up to 1024 he must be nearer the meeting point
    // than the player, and the opponent must be nearer to him than to the player.
    if (dm < 65536u || (dm < 1048576u && dsqP(opp, mate) < dsqP(opp, p) && dsqPt(mate, px, pz) < dsqPt(p, px, pz))) {
        handOver(p, mate);
        return true;
    }
    return false;
}

// The contact attempt; 1 when the frame ended (-1: without the move step).
int32_t contactAttempt(PlayerObject *p, int32_t d)
{
    chooseReceiver(p);
    int32_t aim = actClearanceAim(p, actFirstTimeAim(p)) & 0xffff;
    aimW(p) = aim;
    // The planners run only when the ball is at most 96 above the planned height. The first-time
    // contact is tried only if the side-foot one did not start, so at most one of the two begins a
    // motion.
    if (pY(d) > static_cast<float>(heightW(p) - 96) &&
        (actTrySideFootContact(p, aim, 0) != 0 || actTryFirstTimeContact(p, aim, 0) != 0))
        return 1;
    // The -1 makes actStateHighBall return before the move step and the goal frame collision.
    if (actTryKickContact(p, motTimeStep) != 0)
        return -1;
    matchState.contactPointY = static_cast<float>(heightW(p));
    actRunToReachPoint(p, 0.0f, 0.0f, 7);
    float y13 = pY(actFramesForSpeed(13));
    // Decides whether the ball is still high enough 13 frames on; the clearance accepts a lower
    // one. If hd(p, 544) gave 544, a ball at -450 would keep the clearing player here (-450 <
    // -416), while in state 36 it fails the -496 limit and he runs on unless vy() is negative.
    if (p->actState == ACT_ST_HIGH_BALL_CLEAR && y13 < static_cast<float>(-(hd(p, 544) - 128)))
        return 1;
    if (vy() < 0.0f || y13 < static_cast<float>(-(hd(p, 544) - 48)))
        return 1;
    if (p->actState == ACT_ST_HIGH_BALL)
        enter(p, ACT_ST_RUN_ON, 16);
    else
        enter(p, ACT_ST_RUN_ON_CLEAR, 0);
    return 1;
}

// Waiting under the ball; -1 when the frame ends without the move step.
int32_t highBallWait(PlayerObject *p)
{
    mtPlayerMotionFlagSet(p->id, 1);
    motStepForward(p->motion.get());
    p->ballTouchState = 1;
    // Someone has taken or touched the ball, or it has reached the pitch's limits in x or z, so
    // there is nothing left to wait for. Returning 1 still lets him move this frame.
    if (matchState.touchCount == 1 || matchState.ballOwnerId != 0 || std::fabs(pX(0)) >= 13465.0f ||
        std::fabs(pZ(0)) >= 8729.0f) {
        p->kickFollowFrames = 8;
        enter(p, ACT_ST_FREE_RUN, 0);
        return 1;
    }
    if (p->actState == ACT_ST_HIGH_BALL_CLEAR && actBallPlayChoice(p, angleP(p, 0)) != 0)
        return 1;
    int32_t j = actFramesForSpeed(10);
    if (dsqBall(p, j) < 147456u && actTryFirstTimeStrike(p) != 0)
        return 1;
    bool beyond = std::fabs(pX(j)) > 13337.0f;
    if (dsqBall(p, j) < 262144u || beyond) {
        if (beyond)
            p->waitFrames = 10;
        chooseReceiver(p);
        aimW(p) = actFirstTimeAim(p) & 0xffff;
        if (actTrySideFootContact(p, aimW(p), 0) != 0)
            return 1;
    }
    matchState.contactPointY = static_cast<float>(heightW(p));
    if (mateBetterPlaced(p, j))
        return 1;
    int32_t j16 = actMotionFrames(16.0f, motTimeStep);
    float z = static_cast<float>(heightW(p));
    // The ball is still too high in 16 frames: over 256 above the planned height, or over 32 above
    // it and at least 768 away. He keeps running under it, with the contact height set from 576
    // instead, and attempts no contact. With z = -544, a ball at -850 qualifies at any distance.
    if (pY(j16) < z - 256.0f || (pY(j16) < z - 32.0f && dsqBall(p, j16) >= 589824u)) {
        matchState.contactPointY = static_cast<float>(-hd(p, 576));
        actRunToReachPoint(p, 0.0f, 0.0f, 7);
        return 1;
    }
    PlayerObject *mate = mateOf(p), *opp = oppOf(p);
    // A second hand-over test: a team-mate within 320 takes the ball when the opponent is more
    // than 512 away and the ball at least 512 away.
    if (mate != p && dsqP(p, opp) > 262144u && dsqBall(p, j16) >= 262144u && dsqP(p, mate) < 102400u) {
        handOver(p, mate);
        return 1;
    }
    return contactAttempt(p, j16);
}

void highBallContact(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    mtPlayerMotionFlagSet(p->id, 0);
    motStepForward(mi);
    actPlanReachAtHeight(p, -640);
    actTurnFacing(p, static_cast<int16_t>(p->turnStep));
    // Here velY is divided by div() for one frame's share. After actLandingVelocity,
    // highBallFollow subtracts it undivided, so the two phases must not share this line.
    p->posY += p->velY / div();
    if (static_cast<float>(contactIdx(p)) > mi->time && p->speed < 2048)
        actCorrectContactCourse(p, contactIdx(p));
    mtMotionContactPoint(p, mi->motionId, tI(mi->time + 0.49f), p->facing, mi->mirror);
    int32_t n = actContactDistNow(p), x = actContactDistNext(p);
    // The strike falls due at the planned frame, at the ball's closest moment, or early under
    // pressure (opponent within 288, ball within 64). With n = 80 and x = 90 the ball is about to
    // move away and he strikes; with x = 70 he waits.
    bool due = mi->frameNo == framesW(p) || (n < 96 && n < x) || (actDistSqToOpponentChaser(p) < 82944u && n < 64);
    if (due && actBallHighAtGoalMouth() == 0 && actBallContactTest(p, 1, 1) != 0)
        actFirstTimeKick(p);
    // He leaves at the planned frame whether or not he hit the ball; highBallFollow offers one
    // more contact at frame 17.
    if (mi->frameNo == framesW(p)) {
        actLandingVelocity(p);
        p->actSub = 4;
        p->waitFrames = 8;
    }
    if (isMate(p))
        actCallOffTeammates(p, 0);
}

// 1 when the frame ended.
bool highBallFollow(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    if (p->waitFrames == 0)
        mtPlayerMotionFlagSet(p->id, 1);
    motStepForward(mi);
    if (afterKick(p) != 0)
        actFirstTimeKickMarks(p);
    if (motIsAtFrame(mi, 17.0f) && actBallContactTest(p, 1, 1) != 0)
        actFirstTimeKick(p);
    // Tested one frame after the last contact chance, and skipped once afterKick is set.
    if (motIsAtFrame(mi, 18.0f) && afterKick(p) == 0 && actVolleyStumble(p) != 0)
        return true;
    int32_t m = mid(p);
    int32_t s = msign(p);
    // The motion decides who turns the body: the clip itself, a fixed step against the mirror sign
    // (546 is about 3 degrees, as 65536 is a full turn), nothing for 145 and 146, or a turn toward
    // targetFacing.
    if (m == 124 || m == 137 || m == 138) {
        motDriveActor(p);
    } else if (m == 143) {
        p->facing = static_cast<uint16_t>(p->facing - s * 227);
    } else if (m == 134) {
        p->turnStep = 546;
        p->facing = static_cast<uint16_t>(p->facing - s * 546);
    } else if (m != 145 && m != 146) {
        p->facing = toward(p->facing, p->targetFacing, 512);
    }
    p->posY -= p->velY;
    p->speed = p->speed * 98 / 100;
    // Touchdown: clearing posY removes what the summed steps left over, and a tenth of the speed
    // is lost. A speed of 3000 becomes 2940 above and 2646 here.
    if (mi->time > motRecTime(mi->record.syncEnd)) {
        p->actSub = 5;
        p->posY = 0.0f;
        p->speed = p->motionSpeed = p->speed * 9 / 10;
    }
    // Overwrites the shared scratch point with his own position for the chase; a prediction stored
    // there earlier is gone afterwards.
    ballObject.scratch.posX = p->posX;
    ballObject.scratch.posZ = p->posZ;
    actChaseCoordinate(p);
    return false;
}

// The landing's steps by the motion that is playing.
void landingByMotion(PlayerObject *p)
{
    int32_t m = mid(p);
    int32_t s = msign(p);
    switch (m) {
    case 124: case 137: case 138:
        motDriveActor(p);
        actLateLooseBallRun(p);
        break;
    case 139:
        actLateLooseBallRun(p);
        motApplyMotionSpeed(p);
        break;
    case 143:
        p->facing = static_cast<uint16_t>(p->facing - s * 227);
        motReduceSpeed(p, 512);
        break;
    case 127: case 128: case 129: case 141: case 144: case 145: case 151:
        motApplyMotionSpeed(p);
        break;
    case 146: case 147: case 149: case 592:
        motApplyMotionSpeed(p);
        actLateLooseBallRun(p);
        break;
    case 148:
        // Speed along the facing is dropped before the heading is reversed by half a turn;
        // otherwise his forward run would carry on backwards at full pace.
        if (d8(p->facing, p->heading) <= 64)
            p->speed = 0;
        p->heading = static_cast<uint16_t>(p->facing + 0x8000);
        motApproachSpeed(p, 2048, 16);
        actLateLooseBallRun(p);
        break;
    case 150:
        p->heading = static_cast<uint16_t>(p->facing - s * 0x3800);
        motApproachSpeed(p, 2048, 16);
        actLateLooseBallRun(p);
        break;
    default:
        motReduceSpeed(p, 512);
        break;
    }
}

// 1 when he went into the foul scene (the frame ends at once).
bool highBallLanding(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    mtPlayerMotionFlagSet(p->id, 1);
    // Draws from the match random stream on each landing frame, so moving or skipping this call
    // shifts the draws that come after it.
    motSetSpeedPercent(mi, rs(30));
    motStepForward(mi);
    // The order matters: the foul check records a foul as a side effect, so it may run only after
    // the balance check has succeeded.
    if (actStrikeBalanceCheck(p) != 0 && actVolleyFoulCheck(p) != 0 && mid(p) == 831 &&
        matchState.judgingContact != 1) {
        enter(p, ACT_ST_INJURED, 0);
        return true;
    }
    // Knocked down by the balance check: his new motion is left alone, but
    // he still settles, re-plans his reach and coordinates the chase.
    if (p->actState != ACT_ST_KNOCKED)
        landingByMotion(p);
    actSettleAfterMotion(p);
    actPlanReachAtHeight(p, -640);
    actChaseCoordinate(p);
    return false;
}

}  // namespace

void actStateHighBall(PlayerObject *p)
{
    // Sub-state 0 runs on into the wait within the same frame unless the entry ended it. The two
    // early returns skip the move step and the goal frame collision.
    switch (p->actSub) {
    case 0:
        if (highBallEntry(p))
            break;
        [[fallthrough]];
    case 1:
        if (highBallWait(p) < 0)
            return;
        break;
    case 3:
        highBallContact(p);
        break;
    case 4:
        if (highBallFollow(p))
            break;
        break;
    case 5:
        if (highBallLanding(p))
            return;
        break;
    default:
        break;
    }
    mtPlayerMoveStep(p);
    actGoalFrameCollide(p);
}

// Before a volley's foul on a fouler without a caution is recorded (outside
// training modes 5 and 8) the check draws once more; the value goes unused,
// but the draw advances the match random stream all the same.
static void volleyFoulDraw(const PlayerObject *o)
{
    // The record may be null; that counts as no caution, so the draw is still made.
    const MatchPlayerRecord *r = mtPlayerRecordOf(o);
    if (actModeTrainingOr8() != 0 || (r && r->cautions != 0))
        return;
    mtRandom(16);
}

int32_t actVolleyFoulCheck(PlayerObject *p)
{
    if (mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY || mtTrainingSceneSpecial() != 0)
        return 0;
    int32_t other = (p->side & 1) ^ 1;
    // The nearest opponent is the possible fouler, and his current motion must be one of the
    // listed ones. A bump waives the distance limit of 224 (224 * 224 = 50176), but he must still
    // be in front of the player.
    PlayerObject *o = actPlayerById(nearestOf(other, p->posX, p->posZ, 1));
    int32_t m = o->motion->motionId;
    bool kicking = m == 122 || (m >= 125 && m <= 129) || (m >= 133 && m <= 135) || (m >= 137 && m <= 143) ||
                   m == 145 || m == 147 || (m >= 149 && m <= 153);
    if (!kicking)
        return 0;
    if (p->bumped == 0 && dsqP(p, o) >= 50176u)
        return 0;
    if (d8(angTo(p, o->posX, o->posZ), p->facing) > 47)
        return 0;
    if (mtCpuAi.inPenaltyAreaOf(p, p->side) != 0)
        return 0;
    // Comes after the position tests, so the random stream advances only when the rest of the foul
    // already holds.
    if (mtRandomPercent(10) == 0)
        return 0;
    volleyFoulDraw(o);
    actRecordFoul(o, p, 0, 1);
    return 1;
}

int32_t actVolleyStumble(PlayerObject *p)
{
    if (d8(p->facing, p->heading) > 32)
        return 0;
    // Two in three when he is fast or was bumped, else one in ten. The draw is made before the
    // motion is checked, so it advances the random stream even for motions that cannot stumble.
    bool chance = p->speed >= 3072 || p->bumped != 0 ? rnd(3) != 0 : rnd(10) == 0;
    int32_t m = mid(p);
    if (!chance || !(m == 122 || m == 133 || m == 140))
        return 0;
    motStart(p->motion.get(), MOT_ID_STUMBLE_AFTER_FIRST_TIME, 0.0f);
    motBlendSelf(p->motion.get(), 8);
    enter(p, ACT_ST_KNOCKED, 16);
    actLandingVelocity(p);
    return 1;
}
