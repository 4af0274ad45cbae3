// Action states 4 and 251: the shot.  A run-up sub-state approaches or waits
// for the ball while the power gauge charges, then the shot motion chosen by
// actShotChooseMotion plays in one of the sub-states 16-39, whose contact
// frame strikes the ball through actShotStrike.  State 251 runs the same
// handler; the routines it calls treat it as a shot at full power with no
// aim error.
#include <initializer_list>

#include "prg/match/core/actors.h"
#include "prg/match/present/look.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/state_kick/st_kick.h"
#include "prg/match/state_kick/st_shot.h"
#include "prg/motion/locomotion.h"
#include "prg/match/core/act_states.h"
#include "prg/motion/motion_record.h"

using namespace stb;

namespace {

bool noOwner() { return matchState.ballOwnerId == 0 || matchState.ballOwnerId == MT_NO_ACTOR; }
bool keeperHolding(const PlayerObject *p) { return matchState.keeperHoldsBall && matchState.ballHolderId == p->id; }
bool charging(const PlayerObject *p)
{
    return !noOwner() && !keeperHolding(p) && (p->inputHeld & ACT_IN_SHOOT) && p->act.power < 8;
}
MotionInstance *mi(PlayerObject *p) { return p->motion.get(); }
float ft(const PlayerObject *p) { return p->motion->time; }

void entry(PlayerObject *p)
{
    if (p->cpuCapable == 0 || p->act.shotStyle > 3)
        p->act.shotStyle = 0;
    p->act.scratchByteF = matchState.lastTouchers[0] != p->id ? 1 : 0;
    p->act.shotStartSpeed = actMinInt(p->speed, p->topSpeed);
    p->act.word4 = 0;
    actKeeperOffShotLine(p);
    actClearReachPlan(p);
    actClearCountdowns(p);
    p->act.word5 = 0;
    p->act.kickFlags = 0;
    p->actSub = 2;
}

void runUp(PlayerObject *p)
{
    mtPlayerMotionFlagSet(p->id, 7);
    p->ballTouchState = 4;
    motStepForward(mi(p));
    if (p->inputHeld & ACT_IN_SHOOT)
        p->act.power = static_cast<uint8_t>(p->act.power + 1);
    if (p->inputHeld & ACT_IN_KICK)
        p->act.shotStyle = 3;
    actChooseShotStyle1(p, 0);
    actChooseShotStyle2(p, 0);
    p->act.kickFlags = static_cast<uint8_t>(p->act.kickFlags + 1);
    if (actShouldLeaveBall(p)) {
        enter(p, ACT_ST_SETTLE, 0);
        return;
    }
    int32_t goalAngle = static_cast<int32_t>(actAngleToAttackedGoal(p));
    int32_t ballDiff = d8(p->facing, ballObject.direction);
    if (noOwner() && p->actState == ACT_ST_SHOOT && actChooseReception(p, 0) != 255)
        return;
    bool tried = false;
    if (!charging(p)) {
        tried = true;
        if (actShotChooseMotion(p))
            return;
    }
    if (actApproachBall(p, 1) != 0)
        return;
    if (p->cpuCapable != 0 && noOwner() && !(ballObject.contactKind == 1 && ballObject.kindCountdown >= 2) &&
        actChaseCoordinate(p) == 0) {
        enter(p, ACT_ST_SETTLE, 0);
        return;
    }
    if (noOwner() && d8(p->facing, goalAngle) >= 96 && ballDiff <= 32)
        p->act.kickFlags = static_cast<uint8_t>(p->act.kickFlags + 2);
    if (p->inputPressed & ACT_IN_MOD_B) {
        enter(p, ACT_ST_FREE_RUN, 0);
        return;
    }
    if (p->act.kickFlags > gameSettings.frameRate && matchState.ballOwnerId != p->id &&
        distSqToPred(p, 0) >= 0x40000u) {
        enter(p, ACT_ST_FREE_RUN, 0);
        return;
    }
    if (tried || charging(p))
        return;
    actShotChooseMotion(p);
}

// The values of one shot sub-state's row.
struct Row {
    int16_t sub;
    int8_t  course;    // course correction until this frame; -1 none, -2 the key frame
    int8_t  cancels;   // 0 none, 1 apply, 2 test
    int8_t  feint;     // feint contact frame; -1 none, -2 the key frame
    int8_t  window;    // last frame of the charge window; -1 the key frame less 2
    int8_t  contact;   // contact frame; -2 the key frame, -3 the placed shot's planned contact frame
    bool    kindReset;
    int16_t spread;
    int8_t  lift;
    bool    tackle;
};
const Row kRows[] = {
    {16, -1, 1, 24, -1, 24, true, 0x800, 12, true},   {17, 16, 1, 16, -1, 16, true, 0x400, 8, true},
    {18, -1, 1, 10, -1, 10, false, 0, 4, true},       {25, -1, 1, 10, -1, 10, false, 0, 4, true},
    {19, -1, 1, 10, -1, -2, false, 0x300, 3, true},   {20, -1, 2, 16, -1, 16, false, 0x600, 5, true},
    {21, -1, 2, 16, -1, 16, false, 0x600, 6, true},   {22, -1, 2, 10, -1, 10, false, 0x400, 4, false},
    {24, -2, 2, -1, -1, -2, false, 0xa00, 10, false}, {27, -1, 0, -1, 20, 20, true, 0x1000, 12, false},
    {28, -1, 1, 16, -1, 16, false, 0x600, 8, false},  {29, -1, 0, 16, 16, 16, false, 0x800, 2, false},
    {30, -1, 0, 16, 16, 16, false, 0x800, 2, false},  {33, 16, 0, -1, 16, -3, true, 0x500, 8, true},
    {34, -2, 1, -2, -1, 16, true, 0x400, 2, true},    {35, -1, 1, 16, -1, 16, true, 0x600, 8, true},
    {36, -1, 2, -1, -1, -4, false, 0xa00, 8, false},  {37, -1, 1, -1, -1, 16, true, 0x400, 8, true},
    {39, -1, 2, 10, -1, 10, false, 0x800, 4, false},
};
const Row *rowOf(int32_t sub)
{
    for (const Row &r : kRows)
        if (r.sub == sub)
            return &r;
    return nullptr;
}

int32_t resolve(const PlayerObject *p, int32_t v) { return v == -2 ? keyT(p) : v; }

// D of the table: sqrt(actDistSqToKeeperOrGoal) / 192.
int32_t goalFactor(const PlayerObject *p)
{
    return tI(mtSqrt(static_cast<float>(actDistSqToKeeperOrGoal(p)))) / 192;
}

// S1 for actShotDirection (no draw).
int32_t strengthS1(PlayerObject *p)
{
    switch (p->actSub) {
    case 18: case 25: return 232;
    case 19: return actMinInt(232, goalFactor(p) + 216);
    case 20: return 216;
    case 21: return 212;
    case 22: case 39: return 208;
    case 24: return 216;
    case 27: return 192;
    case 28: return 228;
    case 29: case 30: return 168;
    case 36: return 176;
    default: return p->act.shotPace;
    }
}

// S2 for the strike, drawn after the direction.
int32_t strengthS2(PlayerObject *p, int32_t S1, int32_t dir)
{
    switch (p->actSub) {
    case 18: case 25: { int32_t b = actMinInt(224, goalFactor(p) + 208); return b + mtRandom(8); }
    case 19: return S1 + mtRandom(8);
    case 20: return p->act.shotPace;
    case 21: return 212 + mtRandom(16);
    case 22: return 212 + mtRandom(8);
    case 24: {
        int32_t v = 220 + mtRandom(8);
        if (mid(p) == 970 || d8(dir, ballObject.direction) <= 32)
            v = v * 92 / 100;
        return v;
    }
    case 27: return 192 + mtRandom(16);
    case 28: return 228 + mtRandom(8);
    case 29: case 30: return 168 + mtRandom(16);
    case 36: return 208 + mtRandom(16);
    case 39: return 192 + mtRandom(4);
    default: return p->act.shotPace;
    }
}

bool atContact(PlayerObject *p, const Row &r)
{
    MotionInstance *m = mi(p);
    if (r.contact == -2)
        return motIsAtKeyFrame(m) != 0;
    // The placed shot (sub-state 33) is the only one that plans its contact
    // as a frame count: its starter leaves that count in contactFrameEnd.
    // The touch-frame word holds the shot's turn (an angle) in this state,
    // so compared with the clip's frame it almost never matched.
    if (r.contact == -3)
        return m->frameNo == p->act.contactFrameEnd || m->frameNo == p->act.contactFrameEnd + 1;
    if (r.contact == -4)
        return motIsAtFrame(m, static_cast<float>(keyT(p))) != 0;
    return motIsAtFrame(m, static_cast<float>(r.contact)) != 0;
}

// The body turns into the shot by the per-frame turn the motion's start set
// (toward the aim, spread over the frames to the contact), as in the kick
// states: the course correction places the contact point by that aim and
// the strike tests the point by the facing, so a shooter who kept his run's
// facing met the ball with his foot elsewhere and a turning shot never
// struck.  The turn ends at the contact; the placed shot counts its contact
// in game frames.
void turnIntoShot(PlayerObject *p, const Row &r)
{
    if (r.contact == -3) {
        if (mi(p)->frameNo <= p->act.contactFrameEnd + 1)
            actTurnFacing(p, static_cast<int32_t>(p->turnStep));
        return;
    }
    actTurnIntoContact(p, static_cast<float>(r.contact == -2 || r.contact == -4 ? keyT(p) : r.contact), 1);
}

// Steps 2-4 of a shot sub-state; false when the frame is over.
bool chargeAndStrike(PlayerObject *p, const Row &r)
{
    if (r.sub != 39)
        turnIntoShot(p, r);   // in sub-state 39 the state-41 handler moves him
    int32_t C = resolve(p, r.course);
    if (C >= 0 && ft(p) < static_cast<float>(C))
        actCorrectContactCourse(p, C);
    int32_t W = r.window >= 0 ? r.window : keyT(p) - 2;
    if (ft(p) <= static_cast<float>(W)) {
        if (p->inputHeld & ACT_IN_SHOOT)
            p->act.power = static_cast<uint8_t>(p->act.power + 1);
        if (r.cancels == 1) {
            if (actChooseShotStyle1(p, 1) || actChooseShotStyle2(p, 1))
                return false;
        } else if (r.cancels == 2) {
            actChooseShotStyle1(p, 0);
            actChooseShotStyle2(p, 0);
        }
        int32_t F = resolve(p, r.feint);
        if (F >= 0 && actKickFeintCheck(p, F))
            return false;
    }
    if (r.sub == 39) {
        if (p->act.power > 16)
            p->act.power = 16;
        mtActionStateGet(ACT_ST_HIGH_STRIKE)(p);   // the state-41 handler moves him
    }
    if (atContact(p, r)) {
        if (r.sub == 17)
            p->ballTouchState = 3;
        if (actBallAtContactPoint(p, r.sub == 27 ? 0 : 1) == 1) {
            if (r.kindReset)
                p->act.shotStyle = 0;
            int32_t S1 = strengthS1(p);
            uint16_t dir = actShotDirection(p, r.spread, S1);
            actShotStrike(p, strengthS2(p, S1, dir), dir, r.lift);
            if (r.sub == 28)
                ballObject.curveSide = static_cast<uint16_t>(ballObject.direction - p->facing) <= 0x8000 ? 1 : 0;
            if (r.tackle && actShooterFall(p))
                return false;
        } else if (r.sub == 39) {
            p->ballTouchState = 3;
        }
        if (r.sub == 24)
            p->ballTouchState = 3;
    }
    return true;
}

// The follow-up steps, run in the order listed; only the body contact ends
// the frame.
enum Step : uint8_t { DODGE, BREAK, BREAK_LATE, SETTLE, CONTACT, SCENE_END };
// false when the frame is over.
bool step(PlayerObject *p, Step s, int32_t dodgeAfter = 0)
{
    switch (s) {
    case DODGE:
        if (tm(p) > dodgeAfter)
            actHurdleChallenge(p, 0);
        return true;
    case BREAK:
        if (actMayBreakToBall(p))
            actGoForLooseBall(p);
        return true;
    case BREAK_LATE:
        if (actMayBreakToBall(p))
            actGoForLooseBallLate(p);
        return true;
    case SETTLE:
        actSettleAfterMotion(p);
        return true;
    case CONTACT:
        return actKickBodyContact(p) == 0;
    case SCENE_END:
        if (mtKickContactReached(p)) {
            motStartAtPhase(mi(p), MOT_ID_RUN_CYCLE, 0);
            enter(p, ACT_ST_SETTLE, 0);
        }
        return true;
    }
    return true;
}

struct Follow {
    Step s;
    int32_t after;   // dodge: the frame it must pass (-1 the key frame + 4, -2 the key frame + 2)
};
void followUp(PlayerObject *p, std::initializer_list<Follow> list)
{
    for (const Follow &f : list) {
        int32_t after = f.after == -1 ? keyT(p) + 4 : f.after == -2 ? keyT(p) + 2 : f.after;
        if (!step(p, f.s, after))
            return;
    }
}

void shotMotion(PlayerObject *p)
{
    const Row *r = rowOf(p->actSub);
    if (!r && p->actSub != 32)
        return;   // the sub-states without a row do nothing
    // The shot motion plays on; in sub-state 39 the state-41 handler steps
    // and moves him.
    if (p->actSub != 39) {
        motStepForward(mi(p));
        motDriveActor(p);
    }
    if (!r)
        return;   // 32: the run-on only plays
    if (r->sub == 24 && ft(p) < static_cast<float>(keyT(p)) && matchState.ballOwnerId != p->id &&
        actShouldLeaveBall(p)) {
        actGoForLooseBall(p);
        return;
    }
    if (!chargeAndStrike(p, *r))
        return;
    if (r->sub == 24 && motIsAtKeyFrame(mi(p)))
        mi(p)->rate = motGetClipRate(mid(p)) * 0.9f;
    switch (r->sub) {
    case 16: followUp(p, {{DODGE, 26}, {BREAK, 0}, {SETTLE, 0}}); break;
    case 17: followUp(p, {{SCENE_END, 0}, {BREAK, 0}, {SETTLE, 0}, {CONTACT, 0}, {DODGE, 18}}); break;
    case 18: case 25: followUp(p, {{BREAK_LATE, 0}, {SETTLE, 0}, {DODGE, 12}}); break;
    case 19:
        if (finished(p)) {
            if (mid(p) == 226) {
                start(p, 603, 8.0f, 8);
                enter(p, ACT_ST_FREE_RUN, 24);
            } else {
                actSettleAfterMotion(p);
            }
        }
        followUp(p, {{BREAK_LATE, 0}, {CONTACT, 0}, {DODGE, 14}});
        break;
    case 20: followUp(p, {{SETTLE, 0}, {DODGE, 20}, {CONTACT, 0}}); break;
    case 21: followUp(p, {{DODGE, 20}}); break;
    case 22: followUp(p, {{DODGE, 14}, {BREAK, 0}}); break;
    case 24: followUp(p, {{SETTLE, 0}, {DODGE, -1}, {BREAK, 0}, {CONTACT, 0}}); break;
    case 27: followUp(p, {{SETTLE, 0}}); break;
    case 28:
        if (motIsAtFrame(mi(p), 18.0f) && (p->bumped != 0 || p->act.shotStartSpeed >= tired(p, 7424))) {
            motStart(mi(p), MOT_ID_STUMBLE_AFTER_TURN_KICK, 0.0f);
            p->motionSpeed = p->speed * 256 / 203;
            p->actSub = 32;
            return;
        }
        followUp(p, {{SETTLE, 0}, {DODGE, 18}});
        break;
    case 29:
        followUp(p, {{DODGE, 20}});
        if (finished(p)) {
            motChainNext(mi(p));
            enter(p, ACT_ST_FREE_RUN, 0);
        }
        break;
    case 30: followUp(p, {{DODGE, 20}}); break;
    case 33:
        p->ballTouchState = 3;
        followUp(p, {{SETTLE, 0}, {BREAK_LATE, 0}, {CONTACT, 0}, {DODGE, 18}});
        break;
    case 34: followUp(p, {{SCENE_END, 0}, {BREAK, 0}, {SETTLE, 0}, {DODGE, 18}}); break;
    case 35: case 37: followUp(p, {{SETTLE, 0}, {DODGE, 18}, {BREAK, 0}}); break;
    case 36:
        if (mid(p) == 674)
            followUp(p, {{DODGE, -2}});
        break;
    default: break;
    }
}

}  // namespace

void actStateShoot(PlayerObject *p)
{
    mtPlayerMotionFlagSet(p->id, 1);
    mi(p)->actionMark = 1;
    actStaminaAdd(p, -400);
    bool fromVolley = p->actSub == 39;
    switch (p->actSub) {
    case 0:
        p->act.power = 1;
        [[fallthrough]];
    case 1:
        entry(p);
        runUp(p);
        break;
    case 2: runUp(p); break;
    default:
        if (p->actSub >= 16 && p->actSub <= 39)
            shotMotion(p);
        break;
    }
    actLeaveEndedKickClip(p);
    if (fromVolley)
        return;   // the reception's strike skips the common end
    if (p->act.power > 16)
        p->act.power = 16;
    actPlanReachIfStale(p);
    actCallOffTeammates(p, 0);
    actPadRumble(p, p->act.power);
    mtPlayerMoveStep(p);
    actGoalFrameCollide(p);
}
