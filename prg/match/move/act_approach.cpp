// The approach to meet the ball: each frame of a player who is to play the
// ball at the end of his run, it picks the reach search that suits the
// situation, plans or reuses the meeting point, adjusts the point so that he
// meets the ball along the right line, decides whether he stops and waits,
// and otherwise runs by one of six locomotion modes kept in runGait for a
// few frames at a time (128 and above: held).
#include <cstdlib>

#include "prg/match/act/act.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_loco_inl.h"
#include "prg/match/act/act_motion.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/state_duel/meet_views.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/state_duel/st_loose.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"

using namespace loco;

// Steers one player to the ball by passing a single Approach through fixed steps. reachKind and
// chaseSpeedAndKind settle what to search for, plan finds or reuses the reach frame, and
// meetingPoint turns it into a point and directions; ownMotion and strikeStopWait may then end the
// frame before speedAndMode moves him. The order matters, because later steps read what earlier
// ones wrote, both in the Approach and in globals such as ballObject.reachFrame and
// matchState.contactPointY. Decisions that outlive the frame sit on the player, in runGait,
// runGaitFrames and act.reachMark.
static int32_t tI(float v) { return static_cast<int32_t>(v); }
// Coordinates are cut to whole units before squaring. The limits compared with the result are
// squares too: 65536 means 256 units and 262144 means 512.
static int64_t dsqPt(const PlayerObject *p, float x, float z)
{
    return mtDistSq(tI(p->posX), tI(p->posZ), tI(x), tI(z));
}
// The ball's height at entry k (k + 1 frames ahead).
static float predYAt(int32_t k) { return ballObject.predY[ballPredIndex(k)]; }

// a0 is the angle from him to the ball and b its d8 difference from the ball's direction. dsq0 and
// d4 are squared distances to prediction entries 0 and 4, while dist and r are plain distances to
// the meeting point.
struct Approach {
    PlayerObject *p;
    int32_t a0, b, kind, v, n, dist, r;
    int64_t dsq0, d4;
    uint16_t dir, face;
    bool recent, lowReach, highBall, alongHeading;
    float px, pz;   // the meeting point
};

// Height runs toward negative values, hence the minus sign: a predicted y smaller than h(p, k)
// means the ball is above k scaled to this player.
static int32_t h(const PlayerObject *p, int32_t k) { return actScaleByHeight(p, -k); }
static bool isNearest(const PlayerObject *p) { return matchState.padFocusId[p->side ? 1 : 0][0] == p->id; }
static bool owner(const PlayerObject *p) { return matchState.ballOwnerId == p->id; }

// 1. The kind of reach search, the reach height and the chase speed.
static void reachKind(Approach &a)
{
    PlayerObject *p = a.p;
    const BallObject &b = ballObject;
    uint8_t s = p->actState;
    bool step3 = true;
    if (matchState.sideDefending[p->team & 1] == 0 && b.contactKind == 1 && s == ACT_ST_SHOOT) {
        step3 = false;
        int32_t toPossession = mtAngleTo(p->posX, p->posZ, static_cast<float>(matchState.restartAimX),
                                         static_cast<float>(matchState.restartAimZ));
        // He is turned well away from the restart aim point while his target facing equals the
        // ball's direction exactly.
        if (d8(p->heading, toPossession) > 48 && p->targetFacing == b.direction) {
            int32_t fetch = actMeetGoNow(p);
            if (!fetch && p->runGait < 128) {
                a.kind = 1;
                step3 = true;
            } else {
                a.kind = 0;
                // 128 is mode 0 with the hold bit set. It keeps this branch chosen on later frames
                // and stops speedAndMode from picking a new mode, until a forced mode 4 or 5 there
                // overwrites it.
                p->runGait = 128;
                if (fetch)
                    p->act.reachMark = 0;
            }
        } else {
            a.kind = 6;
        }
    } else if (std::abs(p->posX) > 9241.0f && std::abs(p->posZ) < 5160.0f) {
        // Near either end of the pitch and close to its middle line, the angle alone decides: a
        // ball moving within 32 of the line from him to it takes kind 0, otherwise kind 4.
        a.kind = a.b <= 32 ? 0 : 4;
        step3 = false;
    } else {
        a.kind = 1;
    }
    if (step3 && a.b >= 96 && b.speed > 12288) {
        bool far = dsqPt(p, b.predX[0], b.predZ[0]) >= 262144 && dsqPt(p, b.predX[8], b.predZ[8]) >= 262144 &&
                   dsqPt(p, b.predX[16], b.predZ[16]) >= 262144;
        if (!far)
            a.kind = 1;
    }
    uint32_t opp = actDistSqToOpponentChaser(p);
    ReachPlan *plan = actReachPlanOf(p);
    if (opp < 65536)
        plan->claim = 2;
    // The mark 128 lets plan take this frame's point without the acceptance test. The claim also
    // counts when it was left by an earlier frame, for instance by ownMotionStanding.
    if (a.kind != 0 && a.kind != 6 && (actMeetGoNow(p) || (isNearest(p) && plan->claim == 2))) {
        p->act.reachMark = 128;
        a.kind = 0;
    }
    // The height is passed through matchState to plan, which gives it to the search. The low value
    // 232 needs a shooter with the opposing chaser more than 384 units away, the goal more than
    // 4096 units away and the ball coming at him; lowReach then lets meetingPoint shift the point
    // sideways.
    if (s == ACT_ST_FIRST_TIME || s == ACT_ST_KEEPER_FIRST_TIME)
        matchState.contactPointY = static_cast<float>(h(p, 544));
    else if (s == ACT_ST_SHOOT && opp > 147456 && actDistSqToAttackedGoal(p) > 16777216u &&
             b.speed + p->speed > 5120 && d8(b.direction, a.a0) >= 96) {
        matchState.contactPointY = static_cast<float>(h(p, 232));
        a.lowReach = true;
    } else {
        matchState.contactPointY = static_cast<float>(h(p, 432));
    }
}

static void chaseSpeedAndKind(Approach &a)
{
    PlayerObject *p = a.p;
    const BallObject &b = ballObject;
    a.v = actChaseRunSpeed(p, a.b <= 39 ? a.b : d8(p->heading, b.direction));
    uint8_t mark = p->act.reachMark;
    if (mark == 128 || mark == 129)
        a.kind = 0;
    int32_t k14 = actFramesForSpeed(14);   // the ball k14 frames ahead is entry k14 - 1
    // With the chaser more than 320 units off and the ball running against his heading to within
    // 256 units of him, kind 1 wins even over mark 129. Only a fresh 128 prevents it.
    if (mark != 128 && actDistSqToOpponentChaser(p) > 102400u && d8(p->heading, b.direction) >= 112 &&
        dsqPt(p, b.predX[ballPredIndex(k14 - 1)], b.predZ[ballPredIndex(k14 - 1)]) < 65536)
        a.kind = 1;
    uint8_t s = p->actState;
    bool asFirstTime = s == ACT_ST_FIRST_TIME || s == ACT_ST_KEEPER_FIRST_TIME;
    if (s == ACT_ST_SHOOT) {
        // A shooter is handled like a first-time player unless the ball comes almost straight at
        // him and his aim lies well to the side.
        if (a.b >= 120 && d8(a.a0, p->aimDir) >= 32) {
            a.v = p->topSpeed;
            a.kind = 0;
        } else {
            asFirstTime = true;
        }
    }
    if (asFirstTime) {
        if (a.kind == 0 || a.kind == 6)
            a.kind = 7;
        // Tiredness lowers the speed limits throughout these steps: at 20 the bar here is 3840 -
        // 240 = 3600.
        if (p->ballDistSq < 262144u && p->speed > 3840 - 12 * p->tiredness && d8(p->facing, b.direction) <= 32)
            a.kind = 11;
    }
    // Tested last so that 33 replaces whatever kind was chosen before.
    if (s == ACT_ST_SHOOT_LOOSE)
        a.kind = 33;
}

// 2. The plan: searched anew unless the stored one is recent.
static void plan(Approach &a)
{
    PlayerObject *p = a.p;
    // Kept from before the search, so that a refused new point can be undone below.
    float sx = actReachX(), sy = actReachY(), sz = actReachZ();
    if (!a.recent)
        actBallReachFrame(p, p, a.v, a.kind, 192, static_cast<int32_t>(matchState.contactPointY));
    a.n = ballObject.reachFrame;
    uint8_t s = p->actState;
    if ((s == ACT_ST_FIRST_TIME || s == ACT_ST_KEEPER_FIRST_TIME) && actTryIntercept(p, 0))
        a.n = ballObject.reachFrame;
    // The saved point is refreshed along with n, so a refusal below restores this retargeted point
    // and not the one from before the search.
    if (actRetargetToPossessionPoint(p)) {
        a.n = actBounceFrame();
        sx = actReachX();
        sy = actReachY();
        sz = actReachZ();
    }
    if (p->act.reachMark == 128) {
        if (!a.recent) {
            ballObject.reachFrame = static_cast<uint8_t>(a.n);
            actStoreReachPlan(p);
        }
        // Moves 128 on to 129, so the next frame goes through the acceptance test unless reachKind
        // sets 128 again.
        p->act.reachMark++;
        return;
    }
    uint32_t d = static_cast<uint32_t>(dsqPt(p, actReachX(), actReachZ()));
    // A refused point is replaced by the saved one and the plan is only stamped, while an accepted
    // point is stored. A recent plan was not searched anew, so it is not written back in either
    // case. reachFrame is set before both calls because n may have come from the bounce frame.
    if (!actAcceptNewReachPoint(p, a.a0, d, sx, sz, actReachX(), actReachZ())) {
        actReachPointSet(sx, sy, sz);
        if (!a.recent) {
            ballObject.reachFrame = static_cast<uint8_t>(a.n);
            actStampReachPlan(p);
        }
    } else if (!a.recent) {
        ballObject.reachFrame = static_cast<uint8_t>(a.n);
        actStoreReachPlan(p);
    }
}

// 3. The meeting point, the directions and the stop radius.
static void meetingPoint(Approach &a)
{
    PlayerObject *p = a.p;
    const BallObject &b = ballObject;
    a.px = actReachX();
    a.pz = actReachZ();
    if (a.lowReach && p->actState == ACT_ST_SHOOT && d8(p->ballAngle, p->aimDir) <= 32) {
        // The shift is 152 units along z. With side set and the bit clear it is +152; setting the
        // bit or changing side reverses it.
        bool left = (actAbilityWord(p, 7) >> 21) & 1;
        float toward = p->side ? 152.0f : -152.0f;
        a.pz += left ? -toward : toward;
    }
    actSetTargetClamped(p, a.px, a.pz);
    uint16_t toPoint = static_cast<uint16_t>(mtAngleTo(p->posX, p->posZ, a.px, a.pz));
    a.dir = toPoint;
    // A point that suddenly lies almost opposite his steering does not swing him round while he is
    // already running the ball's way.
    if (d8(p->act.steerDir, a.dir) >= 96 && d8(p->facing, p->heading) <= 32 && d8(p->heading, b.direction) <= 16)
        a.dir = p->heading;
    int32_t d1 = d8(a.dir, b.direction);
    // This is his distance from the ball's line of travel: 512 units away and a twelfth of a turn
    // off the line gives 256. The half turn only flips the sign, which abs removes.
    int32_t s = std::abs(mtSinMul(a.a0 - (b.direction + 0x8000), tI(mtSqrt(static_cast<float>(a.dsq0)))));
    int32_t dist = tI(mtSqrt(static_cast<float>(dsqPt(p, a.px, a.pz))));
    a.face = static_cast<uint16_t>(a.a0);
    if (d1 >= 8 && d1 <= 56 && s <= 96 && d8(p->facing, p->heading) <= 32 &&
        actMirrorBy(toPoint, p->heading) != actMirrorBy(b.direction, p->heading)) {
        // The point slides onto his own heading at the same distance, so he runs on without
        // turning. From 32 upward, alongHeading later holds him to the ball's speed once he is
        // within 256 units.
        a.px = p->posX + static_cast<float>(mtCosMul(p->heading, dist));
        a.pz = p->posZ + static_cast<float>(mtSinMul(p->heading, dist));
        a.dir = a.face = p->heading;
        a.alongHeading = d1 >= 32;
    } else if (s <= 48 && d8(p->facing, p->heading) <= 32 && d8(a.a0, p->facing) <= 32 &&
               (d1 <= 16 || d8(a.a0, b.direction) <= 32)) {
        // He is practically on the ball's line here, so he runs parallel to the ball instead of
        // cutting toward the point.
        a.px = p->posX + static_cast<float>(mtCosMul(b.direction, dist));
        a.pz = p->posZ + static_cast<float>(mtSinMul(b.direction, dist));
        a.dir = a.face = b.direction;
    }
    a.highBall = predYAt(actFramesForSpeed(10)) < static_cast<float>(h(p, 420));
    if (p->actState == ACT_ST_SHOOT && a.dsq0 >= 262144 && b.predY[0] < -128.0f &&
        actDistSqToAttackedGoal(p) < 4608u * 4608u && d8(p->heading, p->aimDir) <= 32 &&
        d8(b.direction, p->aimDir) <= 96 && d8(b.direction, p->heading) >= 32 && d8(b.direction, p->heading) <= 96) {
        // For a high ball crossing his run near goal, the point is pulled back 128 units. The
        // direction is measured again because a point nearer than that now lies behind him.
        a.px -= static_cast<float>(mtCosMul(a.dir, 128));
        a.pz -= static_cast<float>(mtSinMul(a.dir, 128));
        a.dir = static_cast<uint16_t>(mtAngleTo(p->posX, p->posZ, a.px, a.pz));
    }
    // Measured only now, since the branches above may have moved the point.
    a.dist = tI(mtSqrt(static_cast<float>(dsqPt(p, a.px, a.pz))));
    // The tight radius of 16 applies within 64 units of the ball, when he faces along its path, or
    // when it is slow.
    a.r = a.dsq0 < 4096 || d8(p->facing, b.direction) <= 32 || b.speed < 4096 ? 16 : 64;
}

static void standStill(PlayerObject *p)
{
    if (motionOf(p) != 0)
        actMotStart(p, MOT_ID_REST, 0.0f);
}

// The waiting rule of an owner about to play the ball: 1 waits.
static bool ownerWaits(const Approach &a, bool *noStop)
{
    PlayerObject *p = a.p;
    if (!owner(p) || ballObject.speed >= 512 || a.dist > 320)
        return false;
    uint8_t s = p->actState;
    uint32_t held = p->inputHeld;
    // Each wait ends when its own input bit is released. A shot also stops waiting at power 8 and
    // a pass at 15, and both need him standing, while KICK and LOFT allow speeds up to 2048.
    switch (s) {
    case ACT_ST_SHOOT: return (held & 0x40) && p->act.power < 8 && p->speed == 0;
    case ACT_ST_KICK: return (held & 0x20) && p->speed <= 2048;
    case ACT_ST_LOFT: return (held & 0x80) && p->speed <= 2048;
    case ACT_ST_PASS: return (held & 0x10) && p->act.power < 15 && p->speed == 0;
    case ACT_ST_CROSS:
        // A cross that does not wait sets noStop, which keeps strikeStopWait from braking him on
        // arrival.
        if (p->act.kickFlags < 8 && p->speed == 0)
            return true;
        *noStop = true;
        return false;
    default: return false;
    }
}

// What an own-motion family returns for a motion it has no rule for.
static const int32_t OWN_NOT_MINE = -1;

// A stop or a short stop under way: 1 when the frame is done, 0 when the
// approach goes on.
static int32_t ownStopUnderWay(Approach &a, uint16_t id, int32_t *res)
{
    PlayerObject *p = a.p;
    MotionInstance *m = mi(p);
    switch (id) {
    case MOT_ID_STOP:
    case MOT_ID_STOP_STRAIGHT:
        // The approach goes on once the stop has been left.
        if (owner(p) && m->time > 6.0f) {
            actMotStart(p, MOT_ID_RUN_CYCLE, 0.0f);
            return 0;
        }
        if (!motIsFinished(m)) {
            motDriveActor(p);
            *res = actTryRunStrike(p, a.a0);
            return 1;
        }
        actMotStart(p, MOT_ID_REST, 0.0f);
        return 0;
    case MOT_ID_STEP_BACK:
        if (motIsFinished(m))
            actMotStart(p, MOT_ID_REST, 0.0f);
        return 0;
    case MOT_ID_SHORT_STOP:
        motApplyMotionSpeed(p);
        // The clip keeps the frame until he is within 192 units of the point, or until, from time
        // 14 on, the point lies 16 or more off his facing. A fast ball running ahead along the
        // same line keeps it going even after arrival.
        if (d8(a.dir, p->facing) < 16 || m->time < 14.0f) {
            if (motIsFinished(m))
                motChainNext(m);
            if ((ballObject.speed > 5120 && d8(a.dir, ballObject.direction) <= 16) ||
                !actArrivedAtTarget(p, a.dist, 192))
                return 1;
        }
        return 0;
    case 53:
        if (motIsFinished(m)) {
            actMotStart(p, MOT_ID_REST, 0.0f);
            return 1;
        }
        if (m->time > 10.0f || matchState.lastTouchers[0] == p->id)
            motReduceSpeed(p, 1024);
        p->ballTouchState = 4;
        // Before time 10 he can still turn and the touch state is put back to 0; from then on his
        // facing is fixed and the state stays 4.
        if (m->time < 10.0f) {
            actTurnFacing(p, p->turnStep);
            p->ballTouchState = 0;
        }
        if (owner(p))
            ballObject.touchLock = 1;
        return 1;
    default:
        return OWN_NOT_MINE;
    }
}

// A trap, a touch or a run with the ball under way: 1 when the frame is
// done, 0 when the approach goes on.
static int32_t ownTouchUnderWay(Approach &a, uint16_t id)
{
    PlayerObject *p = a.p;
    MotionInstance *m = mi(p);
    switch (id) {
    case 689:
    case MOT_ID_TRAP:
    case 744:
    case 754:
    case 876:
    case 877:
        motDriveActor(p);
        p->ballTouchState = 3;
        if (!motIsFinished(m))
            return 1;
        actMotStart(p, MOT_ID_REST, 0.0f);
        p->speed = 0;
        blend(p, 4);
        return 0;
    case 771:
        p->ballTouchState = 3;
        actTurnFacing(p, p->turnStep);
        motApplyMotionSpeed(p);
        if (!motIsFinished(m))
            return 1;
        motChainNext(m);
        blend(p, 4);
        // The clip turned his facing only, so the running direction has to catch up before the
        // approach goes on.
        p->heading = p->facing;
        return 0;
    case MOT_ID_BRAKE_NO_JOG_OUT: actMotStart(p, MOT_ID_REST, 0.0f); return 0;
    case MOT_ID_RUN_WITH_BALL:
        if (m->time < syncStartNow(p)) {
            // Facing, steering and heading turn together, so he does not drift sideways while the
            // clip waits for its sync point.
            p->facing = p->act.steerDir = p->heading = turn(p->facing, a.dir, 512);
            motApplyClipSpeed(p);
            return 1;
        }
        return 0;
    default:
        return OWN_NOT_MINE;
    }
}

// Standing: an owner about to play waits, a loose ball in line is struck,
// and near the point he shadows the chaser, slows or turns in place.
static bool ownMotionStanding(Approach &a, uint16_t id, int32_t *res, bool *noStop)
{
    PlayerObject *p = a.p;
    if (id != 0 && id != MOT_ID_SPECIAL_MOVER && id != MOT_ID_STAND)
        return false;
    if (id == MOT_ID_SPECIAL_MOVER)
        a.face = p->heading;
    if (ownerWaits(a, noStop))
        return true;
    if (matchState.ballOwnerId == 0 && d8(a.face, p->facing) <= 16 && actTryRunStrike(p, a.a0)) {
        *res = 1;
        return true;
    }
    if (owner(p) && p->speed == 0 && predYAt(7) < static_cast<float>(h(p, 420)))
        return true;
    // Inside the stop radius, a chaser within 288 units makes him shadow and leaves claim 2 for
    // reachKind to read on the next frame.
    if (a.dist < a.r) {
        if (actDistSqToOpponentChaser(p) < 82944u) {
            actReachPlanOf(p)->claim = 2;
            actShadowRunStep(p, a.dir, a.face, a.v, a.dist);
        } else if (a.kind == 6 || a.dsq0 <= 262144) {
            motReduceSpeed(p, 1024);
        } else {
            actTurnInPlace(p, a.face, 1);
        }
        return true;
    }
    return false;
}

// 4. Motions with their own handling: 1 when the frame is done, with the
// result in *res.
static bool ownMotion(Approach &a, int32_t *res, bool *noStop)
{
    uint16_t id = mi(a.p)->motionId;
    *res = 0;
    int32_t r = ownStopUnderWay(a, id, res);
    if (r == OWN_NOT_MINE)
        r = ownTouchUnderWay(a, id);
    // A family that answers 0 also skips the standing rules for this frame, even if it has just
    // started the rest motion.
    if (r != OWN_NOT_MINE)
        return r != 0;
    return ownMotionStanding(a, id, res, noStop);
}

// 5. Strike on the run, settle, stop at the point and the turn-back stop.
// 1 when the frame is done (*res the result); *skip when the speed and mode step
// is skipped.
static bool strikeStopWait(Approach &a, bool noStop, bool *catchUp, bool *skip, int32_t *res)
{
    PlayerObject *p = a.p;
    const BallObject &b = ballObject;
    *res = 0;
    // Entry 9 is ten frames ahead: a fast ball coming against his facing is struck only if it will
    // then be above 352 scaled to him.
    if (d8(p->facing, b.direction) >= 80 && b.speed > 4096 &&
        predYAt(9) < static_cast<float>(actScaleByHeight(p, -352)) && actTryRunStrike(p, a.a0)) {
        *res = 1;
        return true;
    }
    if (((motionOf(p) == 0 && matchState.ballHolderId == p->id) || (a.highBall && p->speed == 0)) && a.d4 < a.r) {
        standStill(p);
        p->facing = turn(p->facing, a.face, 4096);
        motReduceSpeed(p, 1024);
        if (owner(p))
            ballObject.touchLock = 1;
        return true;
    }
    // The arrival distance: 48 when his facing differs clearly from the ball's path, 32 for a slow
    // ball. Zero means a quick ball going his way never stops him here.
    int32_t m = d8(a.face, b.direction) >= 49 ? 48 : b.speed < 1024 ? 32 : 0;
    uint8_t s = p->actState;
    if (s == ACT_ST_TRICK && b.predY[0] > -160.0f && std::abs(b.vertSpeed) < 3760.0f)
        m = 0;
    // The catch-up run is allowed by the state's own rule, and failing that
    // (and in every other state) by a high ball.
    bool own = owner(p);
    bool P = false;
    switch (s) {
    case ACT_ST_SHOOT:
        P = own && (b.predY[0] <= -72.0f || std::abs(b.vertSpeed) >= 3008.0f) && d8(p->facing, p->aimDir) <= 48;
        break;
    case ACT_ST_KICK:
    case ACT_ST_LOFT: {
        uint32_t bit = s == ACT_ST_KICK ? 0x20 : 0x80;
        P = (own && (p->inputHeld & bit)) || (p->act.kickKind == 8 && p->act.power < 16 && actSecondStickRequest(p, 1));
        break;
    }
    case ACT_ST_PASS: P = own; break;
    case ACT_ST_CROSS: P = own && p->act.kickFlags < 8; break;
    default: break;
    }
    *catchUp = P || a.highBall;
    uint16_t mid = motionOf(p);
    bool stopAllowed = !(s == ACT_ST_CROSS && (mid == 0 || mid == MOT_ID_SPECIAL_MOVER)) && !noStop;
    if (stopAllowed && m > 0 && actArrivedAtTarget(p, a.dist, m)) {
        if (actBrakeStep(p, 0))
            actTurnInPlace(p, a.face, 1);
        return true;
    }
    int32_t bb = a.b;
    // The nearer the ball comes to head-on, the less else is required: above 119 he must also be
    // heading away from the point and the ball must not be high, above 121 he must be standing,
    // and above 126 nothing more is asked.
    if (a.dist <= a.r && ((bb > 119 && !a.highBall && d8(a.dir, p->heading) > 111) || (bb > 121 && p->speed == 0) ||
                          bb > 126)) {
        if (mid != 0 && (d8(a.face, a.dir) > 16 || actBrakeStep(p, 0)))
            standStill(p);
        p->facing = turn(p->facing, a.face, 4096);
        motReduceSpeed(p, 1024);
        if (p->speed < 3584)
            p->heading = p->facing;
        *skip = true;
    }
    return false;
}

// The speed that brings him to the point by prediction frame n (at least
// 1); 8 frames early when the ball comes toward him.
int32_t actApproachSpeed(const PlayerObject *player, int32_t dist, int32_t n)
{
    // Guards the division below against a frame number of zero or less.
    if (n < 1)
        n = 1;
    float num = static_cast<float>(dist) * gameSettings.speedDivisor;
    if (d8(player->ballAngle, ballObject.direction) < 96)
        return tI(num / static_cast<float>(n));
    // For dist 600 and n 20 this plans 50 units a frame over 12 frames, against 30 over 20 above.
    // At n 8 or less the whole distance is asked for in one frame.
    return n > 8 ? tI(num / static_cast<float>(n - 8)) : tI(num);
}

// 6. The needed speed and the locomotion mode.
static void speedAndMode(Approach &a, bool catchUp, int32_t sprint)
{
    PlayerObject *p = a.p;
    const BallObject &b = ballObject;
    int32_t t = p->tiredness;
    if (b.reachFrame < 1)
        ballObject.reachFrame = 1;
    int32_t S = actApproachSpeed(p, a.dist, a.n);
    int32_t c = d8(p->ballAngle, b.direction);
    // The root is compared as it is: cut to whole units it would let a
    // runner up to one unit beyond the margin take the ball's pace.
    if (c < 65 && catchUp && a.d4 <= 82944 &&
        mtSqrt(static_cast<float>(a.d4)) <= static_cast<float>((p->speed - b.speed) / 128 + 256)) {
        // At speed 5120 against a ball at 3840 the margin above is 1280 / 128 + 256 = 266 units,
        // and his speed is then held to 4224, a tenth above the ball's.
        int32_t cap = b.speed * 11 / 10;
        S = S < cap ? S : cap;
        if (actIsSprinting(p) && S < 6400 - 12 * t)
            motChangeSynced(mi(p), MOT_ID_CATCH_UP_RUN, mi(p)->time);
    }
    uint16_t mode = static_cast<uint16_t>(p->runGait & 127);
    // A new mode is picked only when the frame count has reached zero, which keeps him from
    // flickering between gaits. 255 may be replaced although its hold bit is set.
    if (p->runGaitFrames == 0 && (p->runGait == 255 || p->runGait < 128)) {
        p->runGaitFrames = 4;
        bool near = (matchState.touchCount < 16 && !owner(p)) ||
                    (S < 3840 - 12 * t && a.dist <= 1024 && p->speed <= 6400 - 12 * t);
        uint16_t was = static_cast<uint16_t>(p->runGait);
        if (near) {
            if (b.speed < 6144 && b.predY[0] > -72.0f && std::abs(b.vertSpeed) < 3008.0f) {
                mode = 2;
                p->runGaitFrames = 8;
            } else if (c >= 64 && a.dist < 192) {
                mode = p->actState == ACT_ST_SHOOT && was != 4 && d8(a.dir, p->aimDir) <= 48 ? 3 : 4;
            } else if (c < 32 || b.speed <= 10240) {
                mode = 3;
            } else if ((a.dist >= 768 || S > 4352 - 12 * t) && a.dist >= 4 * d8(p->facing, a.dir) + 256) {
                // The room needed grows with the turn: a point 64 off his facing must be at least
                // 512 units away.
                mode = 3;
            } else {
                mode = 4;
            }
        } else {
            // Unlike the d8 values, this difference uses full angle units, where 16384 is a
            // quarter turn.
            int32_t D = mtAngleDiff(a.face, a.dir);
            if ((D >= 16384 && a.dist < 192) || (D >= 28672 && a.dist < 448)) {
                mode = 4;
            } else if (c > 112 && b.predY[0] > static_cast<float>(h(p, 432)) && a.d4 < 147456) {
                // A player already in mode 0 keeps it at any angle beyond 384 units; otherwise the
                // turn must be below 24576.
                mode = 3;
            } else if (S > 6656 - 12 * t && ((was == 0 && a.dist > 384) || D < 24576)) {
                mode = 0;
                if (owner(p) && b.predY[0] > -160.0f && std::abs(b.vertSpeed) < 3760.0f)
                    p->runGaitFrames = 128;
            } else if (S > 4864 - 12 * t) {
                mode = 2;
            } else if (a.dist < 768 && d8(a.face, a.dir) >= 96) {
                mode = 4;
            } else if (a.dist >= 384 || c < 40) {
                mode = 2;
            } else {
                mode = 4;
            }
        }
        p->runGait = mode;
    }
    // This and the side-step test below override the chosen mode even while its frame count is
    // still running.
    if (d8(a.face, b.direction) >= 96 && d8(a.dir, p->act.steerDir) >= 56) {
        mode = 4;
        p->runGait = 4;
    }
    p->act.prevAimDir = a.dir;
    if (d8(a.dir, b.direction) >= 96 && a.dist < 512 && S > 5376 - 12 * t)
        S = 5376 - 12 * t;
    if (a.alongHeading && a.dsq0 < 65536 && S > b.speed)
        S = b.speed;
    if (b.predY[0] < static_cast<float>(h(p, 96)) && d8(p->facing, b.direction) <= 8) {
        // The owner's catching speed replaces the drop cap when he is within 512 units of the ball
        // and the chaser is more than 384 away.
        S = actCapSpeedToBallDrop(p, S);
        if (owner(p) && a.dsq0 < 262144 && actDistSqToOpponentChaser(p) > 147456u)
            S = tI(actSpeedToCatchBall(p));
    }
    if (actSideStepTest(p, a.dir, a.face, a.dist)) {
        mode = 5;
        p->runGait = 5;
        p->runGaitFrames = 8;
    }
    // The floor of 2048 keeps him moving in every mode but 0, which gets S as it is. Mode 4 adds a
    // fifth first: 1500 becomes 1800 and is raised to 2048, while 3000 becomes 3600.
    int32_t S2 = S > 2048 ? S : 2048;
    switch (mode) {
    case 0: actRunToBallPoint(p, S, sprint, 0); break;
    case 2: motMovePlayer(p, a.dir, a.face, S2, a.dist); break;
    case 3: actRunStepFast(p, a.dir, a.face, S2, a.dist); break;
    case 4: {
        int32_t s12 = S * 12 / 10;
        actRunStep(p, a.dir, a.face, s12 > 2048 ? s12 : 2048, a.dist);
        break;
    }
    case 5: actShadowRunStep(p, a.dir, a.face, S2, a.dist); break;
    default: motMovePlayerLimited(p, a.dir, a.face, S2, a.dist); break;
    }
}

int32_t actApproachBall(PlayerObject *player, int32_t sprint)
{
    PlayerObject *p = player;
    const BallObject &b = ballObject;
    // The zeroing matters: lowReach and alongHeading are only ever set to true, so they rely on
    // starting false.
    Approach a{};
    a.p = p;
    a.dsq0 = dsqPt(p, b.predX[0], b.predZ[0]);
    // Within 320 units the angle is measured afresh to the first predicted position; farther out
    // the stored ball angle is used.
    a.a0 = a.dsq0 < 102400 ? mtAngleTo(p->posX, p->posZ, b.predX[0], b.predZ[0]) : p->ballAngle;
    a.b = d8(a.a0, b.direction);
    a.d4 = dsqPt(p, b.predX[4], b.predZ[4]);
    reachKind(a);
    a.recent = actLoadReachPlan(p, p) != 0;
    chaseSpeedAndKind(a);
    plan(a);
    meetingPoint(a);
    int32_t res = 0;
    bool noStop = false, catchUp = false, skip = false;
    if (ownMotion(a, &res, &noStop))
        return res;
    if (strikeStopWait(a, noStop, &catchUp, &skip, &res))
        return res;
    if (!skip)
        speedAndMode(a, catchUp, sprint);
    // The state is read again here because the calls above may have changed it.
    return p->actState == ACT_ST_KNOCKED || p->actState == ACT_ST_TACKLED ? 1 : 0;
}
