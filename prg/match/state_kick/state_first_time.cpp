// Action states 10 and 65: the first-time kick.  The player runs for the
// arriving ball; a keeper catch, a header, a trap or a pass choice may take
// it first; otherwise a kicking motion that meets the ball is chosen, aimed
// by the direction choice (toward the attacked goal, wide out of danger, or
// in an emergency behind the own goal line), and the kick is launched at the
// motion's contact frame.
#include <cstdlib>

#include "prg/match/act/act.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/present/look.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/state_duel/st_receive.h"
#include "prg/match/state_kick/st_shot.h"
#include "prg/motion/actor.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"

namespace {

int32_t tI(float v) { return static_cast<int32_t>(v); }
int32_t d8(int32_t a, int32_t b) { return mtAngleDiff8(a, b); }
int32_t sgn(int32_t z) { return z >= 0 ? 1 : -1; }
void enter(PlayerObject *p, int32_t s, int32_t sub)
{
    p->actState = static_cast<uint8_t>(s);
    p->actSub = static_cast<uint16_t>(sub);
}
int32_t angleFrom(const PlayerObject *p, float x, float z) { return mtAngleTo(p->posX, p->posZ, x, z); }
float keyTime(const PlayerObject *p) { return motRecTime(p->motion->record.keyFrame); }

// contact: at the named frame the touch mark, then the launch when the ball
// is at the contact point.
void contact(PlayerObject *p, bool atFrame, int32_t mode)
{
    if (!atFrame)
        return;
    p->ballTouchState = 3;
    if (actBallAtContactPoint(p, mode) == 1)
        actClearanceKick(p);
}
// course: re-aim; a non-owner who should leave the ball goes for it loose.
bool course(PlayerObject *p, int32_t n, bool lastToucherTest)
{
    actCorrectContactCourse(p, n);
    bool notMine = lastToucherTest ? matchState.lastTouchers[0] != p->id : matchState.ballOwnerId != p->id;
    if (notMine && actShouldLeaveBall(p)) {
        actGoForLooseBall(p);
        return true;
    }
    return false;
}
void settle(PlayerObject *p)
{
    actSettleAfterMotion(p);
    if (actBallLostAfterMotion(p))
        actGoForLooseBall(p);
}

// Sub-state 1.  false when the high-ball play took the ball: the frame ends
// there, without the tail of the handler.
bool waitForBall(PlayerObject *p)
{
    motStepForward(p->motion.get());
    p->ballTouchState = 4;
    if (matchState.ballOwnerId == 0 && d8(p->facing, ballObject.direction) < 96)
        p->act.stateCount = static_cast<uint8_t>(p->act.stateCount + 1);
    if (actApproachBall(p, 1) != 0 || p->actState == ACT_ST_FREE_RUN)
        return true;
    if ((p->inputHeld & ACT_IN_DASH) && (p->inputHeld & ACT_IN_MOD_B)) {
        enter(p, ACT_ST_FREE_RUN, 0);
        return true;
    }
    if (!p->outfield && mtKeeper.mayUseHands(p, 1)) {
        enter(p, ACT_ST_GK_RUSH, 0);
        return true;
    }
    if (std::abs(tI(ballObject.predX[0])) > 13721 || std::abs(tI(ballObject.predZ[0])) > 8985) {
        enter(p, ACT_ST_SETTLE, 0);
        return true;
    }
    int32_t s = p->side ? -1 : 1;
    int32_t sx = tI(p->posX) * s;
    if (sx < -7705 && std::abs(tI(p->posZ)) < 5160 &&
        (actDistSqToOpponentChaser(p) < 1024u * 1024u || d8(p->ballAngle, ballObject.direction) <= 80 ||
         actBallNearOwnGoalLine(p)) &&
        actBallFreeToPlay(p) && actTryState33(p)) {
        enter(p, ACT_ST_ONE_TOUCH, 0);
        return true;
    }
    if (ballObject.predY[6] < -208.0f && (matchState.ballOwnerId == 0 || matchState.ballOwnerId == p->id)) {
        p->act.passReceiver = 0;
        int32_t a = actHeaderAimAngle(p);
        int32_t d = actHeaderDir(p, mtAngleTurnToward(a, p->facing, 0x3800));
        p->act.ftKickDir = d;
        if (actHighBallPlay(p, motTimeStep))
            return false;
        if (actHeaderTry(p, d, 0))
            return true;
    }
    // Only the reach point's ground position is kept aside and put back.
    float rx = actReachX(), rz = actReachZ();
    if (sx < -13721) {
        enter(p, ACT_ST_SETTLE, 0);
        return true;
    }
    if ((p->act.stateCount >= 32 || matchState.ballOwnerId != 0) &&
        (actShouldLeaveBall(p) || p->act.stateCount > 2 * gameSettings.frameRate)) {
        enter(p, ACT_ST_FREE_RUN, 0);
        return true;
    }
    if (p->act.kickKind == 1 && ballObject.predY[16] < static_cast<float>(-480 * actHeightCm(p) / 183)) {
        enter(p, ACT_ST_HIGH_BALL_CLEAR, 0);
        return true;
    }
    actReachPointSet(rx, actReachY(), rz);
    if (actAirTrapTry(p))
        return true;
    if (actBallPlayChoice(p, angleFrom(p, ballObject.predX[0], ballObject.predZ[0])))
        return true;
    if (actFirstTimeChooseMotion(p)) {
        uint8_t first = p->side ? 13 : 2;   // the ten outfield players of his side
        for (uint8_t k = 0; k < 10; k++) {
            PlayerObject *q = actPlayerById(first + k);
            if (q == p || !q->motion->live || actIsBusy(q) || std::abs(tI(q->posZ)) >= 8729 ||
                std::abs(tI(q->posX)) >= 13465)
                continue;
            int32_t toBall = angleFrom(q, ballObject.predX[0], ballObject.predZ[0]);
            if (d8(toBall, p->act.ftKickDir) >= 96 &&
                mtDistSq(tI(q->posX), tI(q->posZ), tI(p->posX), tI(p->posZ)) <= 1536 * 1536)
                enter(q, ACT_ST_LOOSE_BALL, 64);
        }
        return true;
    }
    if (actStartOverheadStrike(p))
        return true;
    if (matchState.ballOwnerId == 0 && matchState.padFocusId[p->side ? 1 : 0][0] == p->id) {
        actReachPointSet(rx, actReachY(), rz);
        actChaseCoordinate(p);
    }
    return true;
}

// The driven kicks (2-5): the course to the ball, a feint, the contact and
// the stumble a tired player may take after the turning and back kicks.
void playDrivenKick(PlayerObject *p, MotionInstance *m, float t)
{
    switch (p->actSub) {
    case 2:
        if (t < keyTime(p) && course(p, 16, false))
            return;
        if (actKickFeint(p, 16))
            return;
        contact(p, motIsAtKeyFrame(m) != 0, 1);
        settle(p);
        if (t > keyTime(p) && !actChallengeByNearest(p))
            actKickLegContact(p);
        break;
    case 3:
        if (actKickFeint(p, 16))
            return;
        if (t < keyTime(p) && course(p, 16, false))
            return;
        contact(p, motIsAtKeyFrame(m) != 0, 1);
        if (motIsAtFrame(m, 20.0f) && actFatigueStumble(p)) {
            motStart(m, MOT_ID_STUMBLE_AFTER_TURN_KICK, 0.0f);
            p->motionSpeed = p->speed * 256 / 203;
            p->act.power = 0;
            enter(p, ACT_ST_CROSS, 10);
            return;
        }
        settle(p);
        if (t > keyTime(p) && !actChallengeByNearest(p))
            actKickLegContact(p);
        break;
    case 4:
        if (t < 18.0f && course(p, 18, true))
            return;
        contact(p, motIsAtFrame(m, 17.0f) || motIsAtKeyFrame(m), 1);
        if (motIsAtFrame(m, 20.0f) && m->motionId != 242 && actFatigueStumble(p)) {
            motStart(m, MOT_ID_STUMBLE_AFTER_BACK_KICK, 0.0f);
            p->act.power = 0;
            enter(p, ACT_ST_CROSS, 10);
            return;
        }
        settle(p);
        if (t > 18.0f)
            actKickLegContact(p);
        break;
    case 5:
        contact(p, motIsAtFrame(m, 20.0f), 0);
        settle(p);
        if (t > 20.0f)
            actKickLegContact(p);
        break;
    default:
        break;
    }
}

// The side-foot kick (6), the volley clearance (7) and the short kicks (17,
// 18): the contact and the run on once the clip has ended.
void playSideFootOrVolley(PlayerObject *p, MotionInstance *m, float t)
{
    switch (p->actSub) {
    case 6: {
        const uint8_t state = p->actState;   // 10 or 65
        if (t < keyTime(p) && course(p, tI(keyTime(p)), false))
            return;
        contact(p, motIsAtKeyFrame(m) != 0, 1);
        if (t > keyTime(p))
            actKickLegContact(p);
        // The side-foot kick has no exit of its own after the strike: once
        // its clip has ended the player runs on, as the controlled player (1)
        // or under the team AI (7), instead of standing in its last frame.
        if (p->actState == state && p->actSub == 6 && motIsFinished(m))
            enter(p, p->cpuCapable == 0 ? ACT_ST_FREE_RUN : ACT_ST_RUN_TO_TARGET, 0);
        break;
    }
    case 7: {
        const uint8_t state = p->actState;   // 10 or 65
        if (motIsAtKeyFrame(m)) {
            p->ballTouchState = 3;
            if (actBallAtContactPoint(p, 1) == 1) {
                if (d8(p->heading, p->aimDir) <= 56)
                    p->act.ftKickDir = p->heading;
                else
                    p->act.ftKickDir = actAvoidOwnGoalDir(p, p->act.ftKickDir);
                actClearanceKick(p);
            }
        }
        if (actKickLegContact(p))
            return;
        if (t > motRecTime(m->record.recoverAt) && !actChallengeByNearest(p) && actBallPlayChoice(p, p->ballAngle))
            return;
        // A volley that missed the ball, with no play for it and no
        // challenge to make, ends as the other kicks do once its clip has
        // finished: the volleys do not loop, and the player would stand in
        // the last frame of the clip for good.
        if (p->actState == state && p->actSub == 7 && motIsFinished(m))
            settle(p);
        break;
    }
    case 17:
        contact(p, motIsAtFrame(m, 16.0f), 1);
        settle(p);
        if (t > 16.0f)
            actKickLegContact(p);
        break;
    case 18:
        contact(p, motIsAtFrame(m, 10.0f), 1);
        settle(p);
        if (t > 16.0f)
            actKickLegContact(p);
        break;
    default:
        break;
    }
}

void kickMotion(PlayerObject *p)
{
    MotionInstance *m = p->motion.get();
    motStepForward(m);   // the kick motion plays on
    motDriveActor(p);
    // The turning kick's contact point was planned along the heading its
    // start chose, and the contact is tested along the facing: the body
    // turns into that heading by the per-frame turn set with it, up to the
    // contact.
    if (p->actSub == 3)
        actTurnIntoContact(p, keyTime(p), 1);
    float t = m->time;
    switch (p->actSub) {
    case 2: case 3: case 4: case 5:
        playDrivenKick(p, m, t);
        break;
    case 6: case 7: case 17: case 18:
        playSideFootOrVolley(p, m, t);
        break;
    default:
        break;
    }
}

} // namespace

void actStateFirstTime(PlayerObject *p)
{
    mtPlayerMotionFlagSet(p->id, 1);
    actStaminaAdd(p, -400);
    switch (p->actSub) {
    case 0:
        p->act.kickKind = 0;
        [[fallthrough]];
    case 16:
        actClearReachPlan(p);
        actClearCountdowns(p);
        p->act.power = 0;
        [[fallthrough]];
    case 19:
        p->act.stateCount = 0;
        p->act.ftStartSpeed = actMinInt(p->speed, p->topSpeed);
        p->act.ftKickTuning = 256;
        p->act.ftClearBehind = 0;
        p->actSub = 1;
        [[fallthrough]];
    case 1:
        if (!waitForBall(p))
            return;
        break;
    case 2: case 3: case 4: case 5: case 6: case 7: case 17: case 18:
        kickMotion(p);
        break;
    default:
        break;   // sub-states 8 to 15 do nothing
    }
    if (matchState.touchCount <= 2 && matchState.lastTouchers[0] != p->id)
        p->ballTouchState = 3;
    actPlanReachIfStale(p);
    actPadRumble(p, p->act.power);
    actGoalFrameCollide(p);
    actCallOffTeammates(p, 0);
    mtPlayerMoveStep(p);
    if (matchState.lastTouchers[0] != p->id && matchState.padFocusId[p->side ? 1 : 0][0] == p->id)
        actChaseCoordinate(p);
}

// ---------------------------------------------------------------------------
// The motion choice.  The side-foot, turn-and-kick, back and long kicks go
// through the contact layer's starters; the turning and long kicks take
// their motion from the cross's choosers.

namespace {

// Starts motion m from frame k so that its contact meets the ball in f
// frames with the heading H, then turns the facing by turnStep a frame.
void startKick(PlayerObject *p, uint16_t m, int32_t k, int32_t f, int32_t b, int32_t H, int32_t blend)
{
    MotionInstance *mi = p->motion.get();
    motStart(mi, m, static_cast<float>(k));
    mi->rate = actFramesToContactPer(p, f);
    mi->mirror = static_cast<uint8_t>(b);
    motBlendSelf(mi, blend);
    p->turnStep = static_cast<uint16_t>(mtAngleDiff(p->facing, H) / (f > 0 ? f : 1));
}

// The turning kick: start frames 4, 2, 0 (contact 12, 14, 16), then for the
// long kicks 9 and 10 one quick try from frame 12.
int32_t turningKick(PlayerObject *p, int32_t A, int32_t g, int32_t b, int32_t F, float M)
{
    uint16_t m = static_cast<uint16_t>(actPickCrossMotionByDistance(p, A, g, b, 104857600));
    if (m == 0)
        return 0;
    uint16_t H = matchState.planHeading;
    int32_t f = 0;
    int32_t k = actFirstFittingStart(p, m, b, 4, H, F, M, &f);
    if (k >= 0) {
        startKick(p, m, k, f, b, H, 4);
        p->targetFacing = H;
        actAimContactAtBall(p, H, 0, f, 0);
        p->actSub = 3;
        return 1;
    }
    if (m != 9 && m != 10)
        return 0;
    f = actMotionFrames(4.0f, M);
    if (!actPlanContactMotion(p, m, b, 12, f, H, F, M))
        return 0;
    startKick(p, m, 12, f, b, H, 4);
    p->targetFacing = H;
    actAimContactAtBall(p, H, 0, f, 0);
    p->act.ftKickTuning = 232 + mtRandom(9);
    p->actSub = 3;
    return 1;
}

// The long kick of a player facing his kick.
int32_t longKick(PlayerObject *p, int32_t A, int32_t g, int32_t b, int32_t F, float M)
{
    int32_t r = actTryContact246(p, g, b, F);
    if (r == 1) {
        p->targetFacing = static_cast<uint16_t>(A);
        p->actSub = 17;
        return 1;
    }
    if (r == 255)
        return 0;
    // The chooser picks the foot: the mirror and the heading the contact is
    // fitted along come from its plan; he still faces and turns toward g.
    uint16_t m = static_cast<uint16_t>(actPickCrossFootMotion(p, A, g, b));
    int32_t mb = matchState.planMirror;
    int32_t f = 0;
    int32_t k = actFirstFittingStart(p, m, mb, 4, matchState.planHeading, F, M, &f);
    if (k < 0)
        return 0;
    startKick(p, m, k, f, mb, g, 6);
    p->targetFacing = static_cast<uint16_t>(g);
    actAimContactAtBall(p, matchState.planHeading, 0, f, 0);
    p->actSub = 2;
    return 1;
}

// The running kick of the emergency clearance.
int32_t runningKick(PlayerObject *p, int32_t d, int32_t g, int32_t C, int32_t b, int32_t foot, int32_t F, float M)
{
    int32_t E = actMotionFrames(10.0f, M);
    int32_t G = g;
    int32_t sideD = static_cast<uint16_t>(g - d) <= 0x8000 ? 1 : 0;
    int32_t slow = 5376 - 12 * p->tiredness;
    uint16_t m;
    if (C <= 4608 || b != sideD) {
        if (actRunningContactFits(p, 215, 0, static_cast<uint16_t>(g), b, E, M)) {
            int32_t sideFacing = static_cast<uint16_t>(p->facing - d) <= 0x8000 ? 1 : 0;
            if (b != foot) {
                m = 223;
                b = foot;
                G = mtAngleTurnToward(d, p->facing, 3072);
            } else if (C > 2048 && b != sideFacing) {
                m = 223;
                G = mtAngleTurnToward(d, p->facing, 3072);
            } else {
                m = 215;
            }
        } else {
            m = 238;
            if (b != foot) {
                m = 237;
                b = foot;
            }
            F = actMinInt(F, slow);
        }
    } else {
        bool weakTurn = b != foot && C < 6144;
        if (actRunningContactFits(p, 216, 0, static_cast<uint16_t>(g), b, E, M)) {
            m = 216;
            if (weakTurn) {
                m = 223;
                b = foot;
                G = mtAngleTurnToward(d, g, 6912);
            }
        } else {
            m = 235;
            if (weakTurn) {
                m = 237;
                b = foot;
            }
            F = actMinInt(F, slow);
        }
    }
    G = static_cast<uint16_t>(G);
    if (!actPlanContactMotion(p, m, b, 0, E, static_cast<uint16_t>(G), F, M))
        return 0;
    p->actSub = 18;
    p->turnStep = static_cast<uint16_t>(mtAngleDiff(p->facing, G) / (E > 0 ? E : 1));
    actFixMotion281Facing(p);
    MotionInstance *mi = p->motion.get();
    motStart(mi, m, 0.0f);
    mi->rate = actFramesToContactPer(p, E);
    mi->mirror = static_cast<uint8_t>(b);
    actAimContactAtBall(p, static_cast<uint16_t>(G), 0, E, 0);
    motBlendSelf(mi, 4);
    p->targetFacing = static_cast<uint16_t>(G);
    return 1;
}

} // namespace

int32_t actFirstTimeChooseMotion(PlayerObject *p)
{
    float M = actContactRate(p);
    int32_t F = actContactRunSpeed(p);
    int32_t d = actFirstTimeKickDir(p);
    int32_t f16 = actMotionFrames(16.0f, M);
    if (f16 > 223) f16 = 223;
    float Px = ballObject.predX[f16], Pz = ballObject.predZ[f16];
    int32_t strikeSpeed = actAbility(p, 3, 0, 40);
    int32_t own = actAimIntoOwnGoal(p, p->facing, Px, Pz, 1024);
    if (own || p->act.ftStartSpeed >= p->topSpeed + 3 * strikeSpeed - 425)
        d = mtAngleTurnToward(d, p->facing, 0x4000 + mtRandom(4096));
    p->act.ftStartFacing = p->facing;
    p->act.ftKickDir = d;
    int32_t g = angleFrom(p, Px, Pz);
    if (d8(g, p->facing) >= 25)
        g = p->facing;
    int32_t C = mtAngleDiff(d, g);
    int32_t b = static_cast<uint16_t>(angleFrom(p, ballObject.predX[0], ballObject.predZ[0]) - d) <= 0x8000 ? 1 : 0;
    int32_t foot = static_cast<int32_t>((actAbilityWord(p, 7) >> 21) & 1u);

    if (actTryBlockContact(p, b, g, d, F)) {
        uint16_t m = p->motion->motionId;
        if (m == 674 || m == 675)
            p->act.ftKickDir = mtAngleTurnToward(p->targetFacing, p->act.ftKickDir, 6144);
        p->actSub = 6;
        return 1;
    }
    if (actTryVolley(p, foot, g, d, 0)) {
        p->actSub = 7;
        return 1;
    }
    // The turn-and-kick takes the ball line g as its side reference and the
    // kick direction d as its aim, as the shot choice passes them; it works
    // out its own mirror, so b is not passed.  The other way round (d as the
    // reference, g as the aim) would turn him to face away from the ball.
    if (C >= 0x7000 && actTryContact268(p, g, d, F)) {
        p->actSub = 5;
        return 1;
    }
    int32_t A = mtAngleTurnToward(d, p->facing, 0x5000);
    if (C >= 0x4800) {
        // The back kick names no foot: flag 0 (the low-ball fallback is 266).
        if (actTryHighContactA(p, A, g, b, F, 181306224, 0)) {
            p->actSub = 4;
            return 1;
        }
        if (matchState.ballOwnerId == p->id || d8(p->facing, ballObject.direction) < 17)
            return 0;
    }
    if (C >= 0x2000)
        return turningKick(p, A, g, b, F, M);
    if (C <= 2048)
        b = foot;
    if (p->act.ftClearBehind != 1)
        return longKick(p, A, g, b, F, M);
    return runningKick(p, d, g, C, b, foot, F, M);
}

// ---------------------------------------------------------------------------
// The direction choice.

uint16_t actFirstTimeKickDir(PlayerObject *p)
{
    int32_t s = p->side ? -1 : 1;
    int32_t f16 = actFramesForSpeed(16);
    if (f16 > 223) f16 = 223;
    int32_t Zb = std::abs(tI(ballObject.predZ[f16]));
    int32_t B = d8(p->facing, p->aimDir);
    int32_t x = tI(p->posX), z = tI(p->posZ);
    int32_t tired = 12 * p->tiredness;
    int32_t cls;
    if ((!p->outfield && std::abs(z) > 4136) || (Zb >= 1152 && s * tI(ballObject.posX) <= -8217 && B >= 88))
        cls = 1;
    else
        cls = actOpponentCutsLane(p) ? 255 : 0;   // clear wide past a chaser in the lane
    int32_t g;
    bool skipToSearch = false;
    if (matchState.ballOwnerId == 0 && d8(p->ballAngle, p->aimDir) >= 88) {
        if (actDistSqToOwnGoal(p) > 4096u * 4096u)
            g = static_cast<int32_t>(actAngleToAttackedGoal(p));
        else if (std::abs(z) < 939)
            g = mtAngleTurnToward(p->facing, p->aimDir, 0x2000);
        else
            g = angleFrom(p, 0.8f * static_cast<float>(x), static_cast<float>(sgn(z) * 9241));
        skipToSearch = true;
    } else if (cls == 255 || cls == 1) {
        float tx, tz;
        if (cls == 255) {
            bool nearLine = s * x < -13465 + 256;   // within 256 of his own goal line
            if (B <= 64 && nearLine) {
                tx = 0.9f * static_cast<float>(x);
            } else {
                tx = static_cast<float>(x + mtRandomSigned(2048));
            }
            tz = static_cast<float>(sgn(z) * (8217 - mtRandom(1024)));
        } else if (B < 88) {
            tx = 0.0f;
            tz = static_cast<float>(sgn(z) * (8217 - mtRandom(1024)));
        } else {
            tx = static_cast<float>(x - sgn(x) * 256 * (6 + mtRandom(4)));
            tz = static_cast<float>(sgn(z) * 8729);
        }
        g = angleFrom(p, tx, tz);
        if (d8(p->facing, g) > 80)
            g = p->aimDir;
    } else {
        if (std::abs(z) <= 7168 && (mtRandom(3) == 0 || std::abs(z) >= 6184)) {
            g = p->aimDir;
        } else {
            int32_t G = static_cast<int32_t>(actAngleToAttackedGoal(p));
            g = mtAngleTurnToward(G, p->aimDir, mtRandom(mtAngleDiff(p->aimDir, G)));
            if (actUnderPressure(p) && B <= 80) {
                int32_t half = mtAngleDiff(p->facing, g) / 2;
                g = mtAngleTurnToward(g, p->facing, half < 0x2800 ? half : 0x2800);
            }
        }
    }
    if (!skipToSearch) {
        if (p->act.ftStartSpeed >= 5888 - tired && matchState.ballOwnerId == 0 && matchState.touchCount <= 48 &&
            s * x < -11417 && actDistSqToOpponentChaser(p) < 512u * 512u && Zb > 963 && B >= 104) {
            int32_t zc = z <= 0 ? (z > -1536 ? -1536 : z) : (z < 1536 ? 1536 : z);
            g = angleFrom(p, static_cast<float>(s * -15513), static_cast<float>(zc));
            p->act.ftClearBehind = 1;
        } else if (cls == 0 && std::abs(z) <= 1536) {
            if (B >= 112)
                g = angleFrom(p, static_cast<float>(s * 13465), static_cast<float>(sgn(z) * 5160));
            else
                g = angleFrom(p, static_cast<float>(s * 13465), static_cast<float>(mtRandomSigned(6184)));
        }
    }
    g = static_cast<uint16_t>(g);
    int32_t g2 = actFreeKickDirection(p, g);
    if ((p->actState == ACT_ST_FIRST_TIME || p->actState == ACT_ST_KEEPER_FIRST_TIME) && p->act.ftStartSpeed <= 2048 &&
        z > 5160 && g == p->aimDir)
        g2 = mtAngleTurnToward(g2, g, 0x400);
    int32_t g3 = actSafeClearDir(p, g2);
    int32_t spot = angleFrom(p, static_cast<float>(s * -10649), 0.0f);
    if (std::abs(z) > 2344 && d8(g3, spot) <= 32)
        return static_cast<uint16_t>(angleFrom(p, 0.0f, static_cast<float>(sgn(z) * 9753)));
    return static_cast<uint16_t>(g3);
}
