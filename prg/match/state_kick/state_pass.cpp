// Action state 8: the pass with the power gauge.  While the pass button is
// held the gauge rises and the player keeps running for the ball; once the
// ball is within his reach and the button is released (or the gauge is full,
// or a manual aim is given) a receiver and a pass motion are chosen, and at
// the motion's contact frame actPassKick launches the ball.  The kick
// button turns the pass into a trick; a pass that cannot be made leaves for
// the cross (state 9) or the first-time kick (state 10).
#include <cmath>
#include <cstdlib>

#include "prg/match/act/act.h"
#include "prg/match/act/act_orders.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/core/actors.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/kick.h"
#include "prg/match/present/look.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/people/pads.h"
#include "prg/match/ball/predict.h"
#include "prg/match/core/records.h"
#include "prg/match/present/sound.h"
#include "prg/match/state_kick/st_kick.h"
#include "prg/match/state_kick/st_shot.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/core/training_flags.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/motion/locomotion.h"

namespace {

// Truncates toward zero, so -1.9 becomes -1. The value must be finite and fit an int32_t, which is
// why stored targets are checked before use in aimPassIntoSpace.
int32_t tI(float v) { return static_cast<int32_t>(v); }
int32_t d8(int32_t a, int32_t b) { return mtAngleDiff8(a, b); }
int32_t sideSign(const PlayerObject *p) { return p->side ? -1 : 1; }
// An x measured toward the goal the player attacks.
float sidedX(const PlayerObject *p, float x) { return p->side ? -x : x; }
// Gives the angle reached from current when turning toward target by at most step. The callers use
// it to keep an aim within a fixed arc of the facing.
uint16_t turnToward(int32_t target, int32_t current, int32_t step)
{
    return static_cast<uint16_t>(mtAngleTurnToward(target, current, step));
}
// Changes state and sub-state and nothing else. Any field of act that the next state reads has to
// be set by the caller.
void enter(PlayerObject *p, int32_t s, int32_t sub)
{
    p->actState = static_cast<uint8_t>(s);
    p->actSub = static_cast<uint16_t>(sub);
}
uint8_t opt(const PlayerObject *p, int k) { return actPadOptions(p)->option[k]; }
int32_t passSkill(const PlayerObject *p) { return actAbility(p, 3, 21, 40); }
int32_t powerSkill(const PlayerObject *p) { return actAbility(p, 4, 0, 50); }
// True when the mirror flag of the motion agrees with bit 21 of ability word 7. The same bit picks
// the side elsewhere when the turn is too small to decide it.
bool strongFoot(const PlayerObject *p)
{
    return (p->motion->mirror ? 1u : 0u) == ((actAbilityWord(p, 7) >> 21) & 1u);
}
// The low bound is tested first, so lo must not exceed hi.
int32_t clampI(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

void leaveForCross(PlayerObject *p)
{
    p->act.kickKind = 0;
    // The field carries a speed across this change of state, not a direction, so it must not be
    // read as an angle afterwards.
    p->act.passDefaultDir = actMinInt(p->speed, p->topSpeed);
    p->act.stateCount = 0;
    enter(p, ACT_ST_CROSS, 2);
}

// Step 10 of sub-states 1 and 2: the ball within reach over the next 16
// frames, the receiver and the motion are chosen.
void choose(PlayerObject *p, int32_t firstTimeSub)
{
    // Set before the reach test on purpose: if the ball is not yet near, the next frame runs
    // released() and the gauge stays where it is. A motion that starts overwrites the 2, and one
    // that fails leaves it for another try.
    p->actSub = 2;
    if (!actBallInDribbleReach(p, 16))
        return;
    if (p->actState != ACT_ST_PASS)
        return;   // the reach test ended the state
    actPassChooseMotion(p);
    // 254 and 255 are exit codes written by actPassChooseMotion, not player ids. They must be
    // handled before anything looks the receiver up.
    if (p->act.passReceiver == 254)
        enter(p, ACT_ST_FIRST_TIME, firstTimeSub);
    else if (p->act.passReceiver == 255)
        leaveForCross(p);
}

// Steps 1-3 shared by sub-states 1 and 2.  1 when the frame is over.
bool pursue(PlayerObject *p)
{
    motStepForward(p->motion.get());
    p->ballTouchState = 4;
    // Latches the direction while one is held, so that a pass released with the stick already
    // centred still has the last wanted direction to go by. Players run by the CPU skip this.
    if (p->cpuCapable == 0 && matchState.curDirBits != 0)
        p->act.passDefaultDir = mtPlayerFacingOctant(p);
    // The approach may itself end the frame. Both callers must return at once on true, since the
    // state may have changed.
    if (actApproachBall(p, 1) != 0)
        return true;
    if (actShouldLeaveBall(p)) {
        enter(p, ACT_ST_SETTLE, 0);
        return true;
    }
    return false;
}

// Resets the plans left by the previous action and gives the aim a default of straight ahead, then
// moves to sub-state 1. actStatePass runs charge() straight after it in the same frame.
void entry(PlayerObject *p)
{
    p->act.passDefaultDir = p->facing;
    p->act.kickKind = 0;
    p->ballTouchState = 4;
    matchState.aimStickBest = 0;   // the stick-deflection latch
    actClearReachPlan(p);
    actClearCountdowns(p);
    p->act.passAim = p->facing;
    // Kind 4 marks a manual aim. The second stick gives its own angle; the pad option takes the
    // main stick, or the facing if that stick is centred.
    if ((p->inputHeld & ACT_IN_MOD_A) && actSecondStickRequest(p, 1)) {
        p->act.passAim = p->stick2Angle;
        p->act.kickKind = 4;
    } else if (actPadOptionRequest(p)) {
        p->act.passAim = p->stickLevel != 0 ? p->stickAngle : p->facing;
        p->act.kickKind = 4;
    }
    p->actSub = 1;
}

void charge(PlayerObject *p)
{
    if (pursue(p))
        return;
    // The exits are tested in order of priority: this one, the trick, the touch ahead, the wide
    // ball, and then the gauge. Each returns, so one frame takes a single path.
    if ((p->inputHeld & ACT_IN_DASH) && (p->inputHeld & ACT_IN_MOD_B)) {
        enter(p, ACT_ST_FREE_RUN, 0);
        return;
    }
    if (p->inputHeld & ACT_IN_KICK) {
        p->act.kickKind = 1;
        p->act.trickFrames = 0;
        int32_t O = mtPlayerFacingOctant(p);
        // A turn of 14 or more of 256 units decides the side. Facing 0x3000 with the octant at
        // 0x1000 differs by 0x2000 and gives 1; the reverse wraps to 0xE000 and gives 0. Smaller
        // turns use the ability bit.
        if (d8(p->facing, O) >= 14)
            p->act.trickSide = static_cast<uint16_t>(p->facing - O) <= 0x8000 ? 1 : 0;
        else
            p->act.trickSide = static_cast<uint8_t>((actAbilityWord(p, 7) >> 21) & 1u);
        enter(p, ACT_ST_TRICK, 0);
        return;
    }
    // A runner who holds the ball knocks it on at 1024 above his own speed, and the gauge waits
    // for that frame. The id test stops a holder id of 0 from matching a player with id 0.
    if (matchState.ballHolderId == p->id && p->id != 0 && p->speed >= 2048) {
        // Vertical speed is turned back into lift units with the sign reversed: -376 becomes a
        // lift of 2.
        ballKickSpin(p, p->facing, p->speed + 1024, tI(ballObject.vertSpeed * (-1.0f / 188.0f)));
        matchState.ballOwnerId = p->id;
        // The knock changed the ball's path, so the predictions are made again before later frames
        // plan from them.
        ballPredictPath(24);
        ballObject.touchLock = 8;
        return;
    }
    bool aimed = false;
    if (((p->inputHeld & ACT_IN_MOD_A) && actSecondStickRequest(p, 1)) || actPadOptionRequest(p)) {
        p->act.kickKind = 4;
        aimed = true;
    }
    // Kind 4 sticks once it is set, so the ordinary stick stops rewriting passAim. Otherwise the
    // aim follows the stick but stays within 0x5000 of the facing.
    if (p->act.kickKind != 4) {
        int32_t D = p->stickLevel != 0 ? p->stickAngle : mtPlayerFacingOctant(p);
        p->act.passAim = turnToward(D, p->facing, 0x5000);
    }
    // The wide-ball and wing tests compare unrounded coordinates.
    int32_t d = d8(p->facing, p->aimDir) & 0x7f;
    // The mask folds a half turn, 128, to 0, so 32 to 96 means within 45 degrees of square to the
    // attacking direction on either side.
    if (std::abs(ballObject.predZ[32]) > 8729.0f && d >= 32 && d <= 96) {
        if (sidedX(p, p->posX) > 4096.0f)
            leaveForCross(p);
        else
            enter(p, ACT_ST_FIRST_TIME, 19);
        return;
    }
    // The gauge gains one per frame and blocks the choice while it rises. Starting from 2, the
    // entry frame makes it 3, the fourteenth makes it 16, and the next goes on to choose even with
    // the button held.
    if (((p->inputHeld & ACT_IN_PASS) || aimed) && p->act.power < 16) {
        p->act.power = static_cast<uint8_t>(p->act.power + 1);
        return;
    }
    choose(p, 19);
}

void released(PlayerObject *p)
{
    if (pursue(p))
        return;
    // Tested on the press, not the hold, so a button already down from before does not cancel the
    // pass.
    if (p->inputPressed & ACT_IN_MOD_B) {
        enter(p, ACT_ST_FREE_RUN, 0);
        return;
    }
    choose(p, 16);
}

void launchAt(PlayerObject *p, bool atContact)
{
    // Both conditions are needed: the clip at its contact frame and the ball really at the foot.
    // If the ball is missing no pass is struck and the motion plays on.
    if (atContact && actBallAtContactPoint(p, 1) == 1)
        actPassKick(p);
}

float timeOf(const PlayerObject *p) { return p->motion->time; }
float keyTime(const PlayerObject *p) { return motRecTime(p->motion->record.keyFrame); }

// The motion time of each pass motion's contact.
float contactOf(const PlayerObject *p)
{
    // These times must agree with the launch tests in passMotion, or the turn would finish before
    // or after the ball is struck.
    switch (p->actSub) {
    case 5: return keyTime(p);
    case 7: return 18.0f;
    case 10: return 10.0f;
    default: return 16.0f;   // 3, 4 and 9
    }
}

// Plays one pass motion per sub-state with the same skeleton: correct the run until contact, allow
// a feint, strike at the contact frame, then settle when the clip ends.
void passMotion(PlayerObject *p)
{
    MotionInstance *m = p->motion.get();
    motStepForward(m);   // the kick motion plays on
    motDriveActor(p);
    // The short pass (6) is a straight run kick started without a per-frame
    // turn of its own: it keeps the facing rather than turn by one an
    // earlier motion left.
    if (p->actSub != 6)
        actTurnIntoContact(p, contactOf(p), 1);
    switch (p->actSub) {
    case 3:
        // Once the contact time has passed there is nothing left to steer for, so the correction
        // stops.
        if (timeOf(p) < 16.0f)
            actCorrectContactCourse(p, 16);
        launchAt(p, motIsAtFrame(m, 16.0f));
        // Here the strike is tested before the feint, unlike the sub-states below, and a feint
        // skips the settling step.
        if (!actKickFeint(p, 16))
            actSettleAfterMotion(p);
        break;
    case 4: case 9:
        if (timeOf(p) < 16.0f)
            actCorrectContactCourse(p, 16);
        // A feint taken here returns at once, so neither the strike nor the settling runs on that
        // frame.
        if (actKickFeint(p, 16))
            return;
        launchAt(p, motIsAtFrame(m, 16.0f));
        actSettleAfterMotion(p);
        break;
    case 5:
        if (timeOf(p) < keyTime(p))
            actCorrectContactCourse(p, 16);
        if (actKickFeint(p, 16))
            return;
        launchAt(p, motIsAtKeyFrame(m) != 0);
        // The order of the test matters: the loose ball is asked for after the motion is known to
        // have ended without the ball. When he does go for it, settling is skipped so that it
        // cannot override the new action.
        if (actBallLostAfterMotion(p) && actGoForLooseBall(p))
            break;
        // Nothing else ends the turning kick: once its clip has finished
        // he settles, as after the other passes (he ran on in the clip's
        // last frame, off the pitch, when the loose ball was not his).
        actSettleAfterMotion(p);
        break;
    case 6:
        if (timeOf(p) < 16.0f)
            actCorrectContactCourse(p, 16);
        if (actKickFeint(p, 16))
            return;
        launchAt(p, motIsAtFrame(m, 16.0f));
        // The short pass has no settle step of its own: its motion ends
        // it, as the motion's end ends the other passes, once the clip has
        // finished (a pass that missed the ball would stand in the clip's
        // last frame for good).
        actSettleAfterMotion(p);
        break;
    case 7:
        if (timeOf(p) < 18.0f)
            actCorrectContactCourse(p, 18);
        // Written out instead of using launchAt because the new targetFacing is the ball's
        // direction, which is known only after the kick.
        if (motIsAtFrame(m, 18.0f) && actBallAtContactPoint(p, 1) == 1) {
            actPassKick(p);
            p->targetFacing = ballObject.direction;
        }
        actSettleAfterMotion(p);
        break;
    case 10:
        // The contact frame itself is included, so a feint can still stop the strike at time 10.
        // After that no feint is tested.
        if (timeOf(p) <= 10.0f) {
            actCorrectContactCourse(p, 10);
            if (actKickFeint(p, 10))
                return;
        }
        launchAt(p, motIsAtFrame(m, 10.0f));
        // Truncation makes this start at time 15, well after the contact.
        if (tI(timeOf(p)) > 14)
            actHurdleChallenge(p, 0);
        break;
    default:
        break;
    }
}

} // namespace

// Runs one sub-state, then the common closing steps. Those steps run even on a frame where the
// sub-state has already handed the player to another state.
void actStatePass(PlayerObject *p)
{
    mtPlayerMotionFlagSet(p->id, 1);
    actStaminaAdd(p, -400);
    switch (p->actSub) {
    // Sub-state 0 starts the gauge at 2. Sub-state 8 joins below it and so keeps whatever power
    // was set before.
    case 0:
        p->act.power = 2;
        [[fallthrough]];
    case 8:
        entry(p);
        charge(p);
        break;
    case 1: charge(p); break;
    case 2: released(p); break;
    case 3: case 4: case 5: case 6: case 7: case 9: case 10: passMotion(p); break;
    case 11:
        motStepForward(p->motion.get());
        p->ballTouchState = 4;
        actApproachBall(p, 1);
        break;
    default: break;
    }
    actLeaveEndedKickClip(p);
    actPlanReachIfStale(p);
    actPadRumble(p, p->act.power);
    actGoalFrameCollide(p);
    actCallOffTeammates(p, 0);
    mtPlayerMoveStep(p);
}

// ---------------------------------------------------------------------------
// The receiver choice.

uint8_t actPassChooseReceiver(PlayerObject *p, int32_t direction)
{
    // Kind 3 stands for nobody found yet. If no candidate replaces it, the function returns 0 and
    // the caller falls back to the aim. Any kind set earlier is lost here.
    p->act.kickKind = 3;
    int64_t best = 0x7fffffff;
    int32_t R, d;
    bool cpu = p->cpuCapable != 0;
    PlayerObject *chosen = nullptr;
    int32_t lastT = 0;
    if (cpu) {
        // For the CPU the receiver is already named, so its direction and distance become the
        // wish. The loop then checks just that mate and works out the kind of pass.
        PlayerObject *r = actPlayerById(p->act.passReceiver);
        d = mtAngleTo(p->posX, p->posZ, r->posX, r->posZ);
        R = tI(mtSqrt(mtDistSqF(ballObject.posX, ballObject.posZ, r->posX, r->posZ)));
    } else {
        uint8_t o1 = opt(p, 1);
        if (o1 == 1 || o1 == 4)
            return 0;
        d = direction & 0xffff;
        // The wanted length grows by 896 per gauge step: 3840 at 2 and 16384 at 16.
        R = p->act.power >= 2 ? 2048 + 896 * (p->act.power < 16 ? p->act.power : 16) : 3584;
    }
    // One side occupies entries 1 to 11 and the other 12 to 22, so eleven steps from here cover
    // the team.
    uint8_t first = p->side ? 12 : 1;
    for (uint8_t k = 0; k < 11; k++) {
        PlayerObject *c = &motPlayers[first + k];
        if (c == p || (actIsBusy(c) && c->actState != ACT_ST_RUN_IN) || (cpu && c->id != p->act.passReceiver))
            continue;
        // Directions are judged to where the mate will be after 32 steps at his present velocity,
        // while the distance below uses where he stands now.
        float fx = c->posX + 32.0f * c->velX, fz = c->posZ + 32.0f * c->velZ;
        int32_t w = mtAngleTo(p->posX, p->posZ, fx, fz);
        int32_t A = d8(d, w);
        // With a human passer the mate must lie within 16 of 256 units, 22.5 degrees, of the aim
        // and not too far round from the facing.
        if (!cpu && !(A <= 16 && d8(p->facing, w) < 72))
            continue;
        int32_t D = tI(mtSqrt(mtDistSqF(ballObject.posX, ballObject.posZ, c->posX, c->posZ)));
        int32_t H = tI(c->posX) * sideSign(p);
        int32_t t = d8(w, p->aimDir);
        lastT = t;
        // Sends a mate who is too close to be a useful receiver to collect the ball. It changes
        // his state during the search, even though somebody else may be chosen in the end.
        auto sendForBall = [&]() {
            c->targetFacing = static_cast<uint16_t>(d);
            enter(c, ACT_ST_LOOSE_BALL, 64);
        };
        if (t >= 48 && D <= 2560 && !actIsBusy(c) && mtTeamAi.behaviourBusy(c) == 0) {
            sendForBall();
            continue;
        }
        // The gap between the wanted length and the mate's distance. Mates more than 1792 out are
        // dropped before any kind is considered.
        int32_t G = std::abs(R - D);
        if (G > 1792)
            continue;
        int32_t kind;
        // The ball into space suits mates ahead, and the permitted distance shrinks as they stand
        // squarer: 12288 at t of 0, but 4096 at 64.
        if (H > -6144 && H < 9753 && t <= 80 && D < (96 - t) * 128) {
            kind = 2;
        } else {
            if (D < 1536) {
                sendForBall();
                continue;
            }
            if (D < 3584)
                continue;
            if (!cpu && (d8(p->facing, w) >= 56 || A >= 32 || G > 6144))
                continue;
            // Kind 1 is for square or near mates who are not deep in their own half; other mates
            // get kind 0.
            kind = ((t >= 40 && t <= 79) || D < 4096) && H > -2048 ? 1 : 0;
        }
        // Lowest score wins, and an equal one keeps the earlier mate. Adding 1 lets the distance
        // count even for a perfect angle: A of 0 with G of 1792 scores 1792 and beats A of 3 with
        // G of 500, which scores 2000.
        int64_t score = static_cast<int64_t>(A + 1) * G;
        if (cpu || score < best) {
            best = score;
            chosen = c;
            p->act.kickKind = static_cast<uint8_t>(kind);
        }
    }
    if (p->act.kickKind == 3 || !chosen)
        return 0;
    PlayerObject *r = chosen;
    int32_t s = sideSign(p);
    if (p->act.kickKind == 0) {
        p->act.passTargetX = static_cast<float>(tI(r->posX + 32.0f * r->velX));
    } else if (p->act.kickKind == 1) {
        uint32_t pr = static_cast<uint32_t>(mtDistSq(tI(p->posX), tI(p->posZ), tI(r->posX), tI(r->posZ)));
        int32_t lead = 0;
        // The receiver's x is compared unrounded; only the clamped lead
        // is taken at whole units.
        float ax = std::abs(r->posX);
        // The lead stays 0 for a pass shorter than 5120, a receiver already beyond 7705, an
        // opponent within 2048 of him, or a direction well away from the attack.
        if (!(pr < 26214400u || static_cast<float>(s) * r->posX > 7705.0f || actNearestOpponentDistSq(r) <= 4194304u ||
              lastT > 80)) {
            // From 5120 upward the halved value is at least 2048, so the limit of 1536 sets L. The
            // next test cuts it again near the goal line: ax of 8500 leaves 997.
            int32_t L = (tI(mtSqrt(static_cast<float>(pr))) - 1024) / 2;
            if (L > 1536) L = 1536;
            if (ax + static_cast<float>(L) > 9497.0f)
                L = ax >= 9241.0f ? 0 : tI(9497.0f - ax);
            int32_t toR = mtAngleTo(p->posX, p->posZ, r->posX, r->posZ);
            // Grows the lead by 512 until the pass line would swing more than 16 units from the
            // line to the receiver, or L is reached. With L at 1536 and no break it ends at 1536.
            for (lead = 0; lead < L; lead += 512)
                if (d8(mtAngleTo(p->posX, p->posZ, r->posX + static_cast<float>(s * lead), r->posZ), toR) > 16)
                    break;
        }
        // A receiver who faces the attack gets the whole lead and one turned fully away gets half:
        // 1024 becomes 512.
        p->act.passTargetX = static_cast<float>(
            tI(static_cast<float>(s * (256 - d8(r->facing, p->aimDir)) * lead / 256) + 32.0f * r->velX + r->posX));
    } else {
        // Less skilled passers add a larger random overshoot. At 5000 units the planned part is
        // 1400 + 512 = 1912 for a receiver facing the attack, before the cap.
        int32_t B = mtRandom((99 - passSkill(p)) * 10);
        int32_t Dp = tI(mtSqrt(mtDistSqF(p->posX, p->posZ, r->posX, r->posZ)));
        int32_t g = (256 - d8(r->facing, p->aimDir)) * (B + Dp * 28 / 100 + 512) / 256;
        int32_t cap = mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY ? 2560 : 2048;
        if (g > cap) g = cap;
        p->act.passTargetX = static_cast<float>(tI(static_cast<float>(s * g) + 8.0f * r->velX + r->posX));
        // The free z is looked up for the x just stored, so the x has to be set first.
        p->act.passTargetZ = static_cast<float>(tI(actFreestZ(p, p->act.passTargetX, r->posZ)));
    }
    return r->id;
}

// ---------------------------------------------------------------------------
// The motion choice.

namespace {

// The motion cases of step 5; 1 when a motion started.
int32_t startPassMotion(PlayerObject *p, int32_t D, int32_t S)
{
    // Picks by turn first and by squared distance second. The limits 26214400 and 84934656 are
    // 5120 and 9216 squared. A return of 0 leaves the sub-state at 2, so choose() tries again next
    // frame.
    float M = actContactRate(p);
    int32_t F = actContactRunSpeed(p);
    int32_t f16 = actMotionFrames(16.0f, M);
    // Caps the index into the predicted path at 223, however slow the motion rate makes the
    // contact.
    if (f16 > 223) f16 = 223;
    int32_t w = mtAngleTo(p->posX, p->posZ, ballObject.predX[f16], ballObject.predZ[f16]);
    // He runs to meet the ball unless that means a turn of 48 units, 67.5 degrees, or more; then
    // he keeps his facing.
    if (d8(p->facing, w) >= 48)
        w = p->facing;
    int32_t E = mtAngleDiff(D, w);
    // The side of the pass: 1 when D lies in the half turn below w after the 16-bit wrap. It
    // becomes the mirror of the motion.
    int32_t b = static_cast<uint16_t>(D - w) >= 0x8000 ? 1 : 0;
    uint32_t uS = static_cast<uint32_t>(S);
    // From 0x5000, 112.5 degrees, the pass goes backward.
    if (E >= 0x5000) {
        // The back pass names no foot: flag 0 (the low-ball fallback is 266).
        if (actTryHighContactA(p, D, w, b, F, S, 0)) {
            p->actSub = 7;
            return 1;
        }
        return 0;
    }
    if (E > 0x1800 && uS < 26214400u) {
        int32_t r = actStartRunContactAngled(p, w, D, E, b, F, S);
        if (r != 0) {
            // The two results of the starter lead to different contact times: sub-state 9 strikes
            // at 16 and sub-state 10 at 10.
            p->actSub = static_cast<uint16_t>(r == 1 ? 9 : 10);
            return 1;
        }
        return 0;
    }
    if (E > 0x1800 && uS < 84934656u && E <= 0x3000) {
        if (actStartRunContactTurn(p, w, D, b, F)) {
            p->actSub = 5;
            return 1;
        }
        return 0;
    }
    // What remains here is a wide turn beyond 5120, or a moderate one beyond 9216. Unlike the
    // branches above, a motion that does not fit falls through to the straight passes below.
    if (E >= 0x2000) {
        uint16_t m = static_cast<uint16_t>(actPickCrossMotionByDistance(p, D, w, b, S));
        // Read after the picker has run, because planHeading is shared plan data.
        uint16_t H = matchState.planHeading;
        int32_t f = 0;
        int32_t k = actFirstFittingStart(p, m, b, 6, H, F, M, &f);
        // A negative start means that none of the tried frames fits. Otherwise f holds the frames
        // until contact, which set the rate and the turn per frame.
        if (k >= 0) {
            MotionInstance *mi = p->motion.get();
            motStart(mi, m, static_cast<float>(k));
            motBlendSelf(mi, 4);
            mi->rate = actFramesToContactPer(p, f);
            mi->mirror = static_cast<uint8_t>(b);
            p->turnStep = static_cast<uint16_t>(actHeadingDiffDiv(p, H, f));
            actAimContactAtBall(p, H, 0, f, 0);
            p->targetFacing = H;
            p->actSub = 4;
            return 1;
        }
    }
    // For the straighter passes the side follows the turn only above 24 units, 33.75 degrees.
    // Below that it comes from the ability bit.
    int32_t dd = d8(p->facing, D);
    int32_t b2 = dd > 24 ? (static_cast<uint16_t>(p->facing - D) <= 0x8000 ? 1 : 0)
                         : static_cast<int32_t>((actAbilityWord(p, 7) >> 21) & 1u);
    if (uS < 26214400u) {
        if (actStartRunContact(p, turnToward(D, w, 0x800), b2, F)) {
            p->actSub = 6;
            return 1;
        }
        return 0;
    }
    if (uS < 84934656u) {
        if (actStartRunContactTurn(p, w, D, b2, F)) {
            p->actSub = 5;
            return 1;
        }
        return 0;
    }
    int32_t r = actTryContact246(p, w, b2, F);
    if (r == 1) {
        p->actSub = 3;
        return 1;
    }
    // 255 refuses the pass for this frame, with no second motion tried. Other results go on to the
    // picker below.
    if (r == 255)
        return 0;
    // The long-pass chooser picks the foot: mirror and heading from its plan.
    uint16_t m = static_cast<uint16_t>(actPickCrossFootMotion(p, D, w, b2));
    uint16_t H = matchState.planHeading;
    int32_t mb = matchState.planMirror;
    int32_t f = 0;
    int32_t k = actFirstFittingStart(p, m, mb, 6, H, F, M, &f);
    if (k < 0)
        return 0;
    MotionInstance *mi = p->motion.get();
    motStart(mi, m, static_cast<float>(k));
    mi->rate = actFramesToContactPer(p, f);
    mi->mirror = static_cast<uint8_t>(mb);
    p->targetFacing = H;
    // The divisor is kept at 1 or more, so a contact on the starting frame cannot divide by zero.
    p->turnStep = static_cast<uint16_t>(mtAngleDiff(H, p->facing) / (f > 0 ? f : 1));
    actAimContactAtBall(p, H, 0, f, 0);
    p->actSub = 3;
    return 1;
}

} // namespace

// Settles the receiver, the direction D and the squared length S, then starts the motion. It may
// instead leave 254 or 255 in passReceiver and start nothing, and choose() acts on that code.
void actPassChooseMotion(PlayerObject *p)
{
    int32_t D;
    int32_t S = 0;
    bool manual = false;
    if (p->cpuCapable != 0) {
        // A CPU player with nobody to pass to goes for the cross exit, since he has no stick to
        // aim along.
        if (p->act.passReceiver == 0 || p->act.passReceiver == 255) {
            p->act.passReceiver = 255;
            return;
        }
        p->act.passReceiver = static_cast<uint8_t>(actSideIdOrChaser(p, p->act.passReceiver));
        // The chooser may still reject the named mate and return 0. For the CPU that ends in 255
        // further down.
        p->act.passReceiver = actPassChooseReceiver(p, p->facing);
        D = p->facing;
    } else {
        int32_t e;
        if (p->act.kickKind == 4) {
            e = p->act.passAim;
            // Kept in a local because actPassChooseReceiver overwrites kickKind.
            manual = true;
        } else if (matchState.curDirBits != 0) {
            // The wanted direction: the analog stick turned by the view
            // while it is deflected, else the direction bits.
            e = mtPlayerAimAngle(p);
        } else {
            e = p->act.passDefaultDir & 0xffff;
            // Stored as well as used: the fallback without a receiver aims from passAim, and so
            // does the kick.
            p->act.passAim = static_cast<uint16_t>(e);
        }
        D = turnToward(e, p->facing, 0x5000);
        uint8_t o1 = opt(p, 1);
        // A full gauge from the attacking end with the facing 135 degrees or more away from the
        // attack means a cross, if the pad option allows it.
        if (!manual && p->act.power == 16 && sidedX(p, p->posX) > 4096.0f && d8(p->facing, p->aimDir) >= 96 &&
            o1 <= 1) {
            p->act.passReceiver = 255;
            return;
        }
        p->act.passReceiver = actPassChooseReceiver(p, D);
    }
    if (p->act.passReceiver != 0 && !manual) {
        PlayerObject *r = actPlayerById(p->act.passReceiver);
        // The line starts at the ball's predicted place 16 frames on, where it will be struck, not
        // at its present place.
        D = mtAngleTo(ballObject.predX[16], ballObject.predZ[16], p->act.passTargetX, r->posZ);
        S = static_cast<int32_t>(mtDistSq(tI(p->posX), tI(p->posZ), tI(p->act.passTargetX), tI(r->posZ)));
    } else {
        if (p->cpuCapable != 0) {
            p->act.passReceiver = 255;
            return;
        }
        // With no mate found, the rest decides whether a pass along the aim makes sense or would
        // be better as a cross or a first-time kick.
        if (!manual) {
            // Coordinates are compared unrounded.
            int32_t s = sideSign(p);
            float v = sidedX(p, ballObject.predX[0]), x = sidedX(p, p->posX);
            // The length the gauge asks for, used below to see where the ball would end.
            int32_t R = 2048 + 896 * p->act.power;
            uint8_t o = opt(p, 1);
            float z0 = ballObject.predZ[0];
            int32_t toGoal = d8(static_cast<int32_t>(actAngleToAttackedGoal(p)), D);
            if (toGoal <= 48) {
                int32_t cls = 0;
                // Class 1 is a player well forward, or past halfway and facing the attack. Class 2
                // is reached when he is neither but the ball is far up and wide.
                if (x > 4096.0f || (x > 0.0f && d8(p->facing, p->aimDir) <= 48))
                    cls = 1;
                else if (v > 5120.0f && std::abs(z0) > 5160.0f)
                    cls = 2;
                // Option 0 turns either class into a cross, option 1 just class 2, and other
                // options neither.
                if ((cls != 0 && o == 0) || (cls == 2 && o == 1)) {
                    p->act.passReceiver = 255;
                    return;
                }
                float X = v + static_cast<float>(mtCosMul(D, R));
                if (X > 13209.0f || tI(p->act.passTargetX) * s > 12441 ||
                    (v > 2048.0f && std::abs(static_cast<float>(mtSinMul(p->facing, R)) + z0) > 10777.0f)) {
                    if (o == 0 || o == 2) {
                        p->act.passReceiver = 255;
                        return;
                    }
                }
            }
            int32_t dd = d8(D, p->aimDir) & 0x7f;
            // An almost square pass that would end beyond 10777 in z is not played from the ends:
            // deep in his own half he kicks first time, and far forward he crosses. Between the
            // two he passes anyway.
            if (dd >= 32 && dd <= 96 && std::abs(static_cast<float>(mtSinMul(D, R)) + z0) > 10777.0f) {
                if (x <= -4096.0f) {
                    p->act.passReceiver = 254;
                    return;
                }
                if (x > 4096.0f) {
                    p->act.passReceiver = 255;
                    return;
                }
            }
        }
        p->act.kickKind = 4;
        // The arc is 0x6000 here, wider than the 0x5000 used for finding a mate, so an aimed pass
        // can go further back.
        D = turnToward(p->act.passAim, p->facing, 0x6000);
        int32_t R = 2048 + 896 * p->act.power;
        // At a gauge of 16 this is 16384 squared, 268435456, which still fits an int32_t.
        S = R * R;
    }
    startPassMotion(p, D, S);
}

// ---------------------------------------------------------------------------
// The pass kick.

namespace {

// The pass being struck: the passer's skills and the aim, speed, lift and
// spin the kind of pass works out.  The speed search flies the ball with the
// spin in the prediction scratch, so each kind puts its spin there first.
struct PassKick {
    // Filled by actPassKick, completed by one aim function and read by launchPass and
    // sendPassReceivers. The aim functions write D, V, L and o through references.
    PlayerObject *p;
    int32_t s;
    bool inPlay, strong;
    int32_t ps, pw, u;
    // rid is the id as stored at the choice, while r is the player it resolves to at the strike.
    uint8_t kind, rid;
    PlayerObject *r, *target;
    int32_t D, V, L, o;
    int32_t power;
    float bx, bz;
};

// The pass to a mate's feet (1) or, in play, ahead of his run (0): a driven
// ball when the lane is clear and the passer has the skill.
void aimPassToMate(PassKick &pk)
{
    PlayerObject *p = pk.p, *target = pk.target;
    bool inPlay = pk.inPlay;
    int32_t s = pk.s, ps = pk.ps, u = pk.u;
    int32_t &D = pk.D, &V = pk.V, &L = pk.L, &o = pk.o;
    float bx = pk.bx, bz = pk.bz;
    // Kind 0 takes the receiver's run afresh at the strike, because he has moved since the choice.
    // Kind 1 keeps the x that was planned with its lead.
    if (pk.kind == 0) {
        if (inPlay) {
            p->act.passTargetX = static_cast<float>(tI(target->posX + 32.0f * target->velX));
        } else {
            int32_t x = tI(target->posX);
            // Away from open play the target is held at 10265 toward the attacked goal.
            p->act.passTargetX = static_cast<float>(x * s > 10265 ? s * 10265 : x);
        }
    }
    D = mtAngleTo(bx, bz, p->act.passTargetX, target->posZ + 32.0f * target->velZ);
    int32_t T = tI(mtSqrt(mtDistSqF(bx, bz, p->act.passTargetX, target->posZ)));
    T = clampI(T, 3584, inPlay ? 14336 : 16384);
    int32_t T2 = T * 12 / 10;
    int32_t mode, W;
    // The driven ball needs all of these: more than 8192 to go, u not zeroed by the held button, a
    // lucky draw on skill, and an empty lane.
    if (T > 8192 && u != 0 && mtRandomPercent(ps - 20) &&
        actOpponentInLane(p, D, 40, static_cast<uint32_t>(T) * static_cast<uint32_t>(T)) == 0) {
        mode = 4;
        W = mtRandom(5) + T2 / (u / 2 + 576) + 8;
    } else {
        mode = 0;
        // A larger u gives a smaller W. With T of 10000 and u of 160, this is 12000 / 544 + 18 =
        // 40 before the draw; the driven case gives 26 and is lifted to 32.
        W = mtRandom(5) + T2 / (u + 384) + 18;
    }
    W = clampI(W, 32, 96);
    o = mtRandomPercent(ps / 2) ? -4096 - mtRandom(1536) : -3072 - mtRandom(1024);
    ballObject.scratch.spin = o;
    V = actCrossSpeedSolve(p, D, T, W, -352, mode);
    // The solver leaves the lift in matchState, so it is read right after the call.
    L = matchState.kickLift;
}

// The ball into space at the stored target; the mate nearest the landing
// point goes for it.
void aimPassIntoSpace(PassKick &pk)
{
    PlayerObject *p = pk.p, *target = pk.target;
    bool strong = pk.strong;
    int32_t s = pk.s, ps = pk.ps, pw = pk.pw;
    int32_t &D = pk.D, &V = pk.V, &L = pk.L, &o = pk.o;
    PlayerObject *&r = pk.r;
    float bx = pk.bx, bz = pk.bz;
    // The target words are shared with other states' scratch: a value
    // that is no pitch coordinate is not read as one.
    float X = p->act.passTargetX;
    float Z = p->act.passTargetZ;
    // An x that is not finite, is absurdly large or lies past 10777 becomes 10777 on the attacking
    // side; a bad z becomes the middle, 0.
    if (!std::isfinite(X) || std::fabs(X) > 20000.0f || static_cast<float>(s) * X > 10777.0f)
        X = static_cast<float>(s * 10777);
    if (!std::isfinite(Z) || std::fabs(Z) > 20000.0f)
        Z = 0.0f;
    D = mtAngleTo(bx, bz, X, Z);
    int32_t n = (99 - ps) / 10 + 1;
    // The strong foot errs long or short, while the other foot's error is taken off the length. At
    // B of -5 a distance of 6000 becomes 5700.
    int32_t B = strong ? mtRandomSigned(n) : -mtRandom(weakFoot(p, n));
    int32_t E = tI(mtSqrt(mtDistSqF(ballObject.posX, ballObject.posZ, X, Z))) * (B + 100) / 100;
    if (E < 3072) E = 3072;
    int32_t pp = strong ? pw : pw * 256 / weakFoot(p, 256);
    int32_t Q = (250 - pp) * E / 250;
    Q = clampI(Q / (pw + 384) + mtRandom(5) + 16, 32, 96);
    o = -4096 - mtRandom(1536);
    ballObject.scratch.spin = o;
    // The length given to the solver shrinks by 16 for each unit Q is below 96: at 32 it is 1024
    // less.
    V = actCrossSpeedSolve(p, D, E + 16 * (Q - 96), Q, -128, 0);
    L = matchState.kickLift;
    int32_t k = mtRandom((99 - ps) / 10);
    // A poor strike trades pace for height, roughly 188 of speed for each unit of lift. Skill
    // above 89 makes the bound of the draw 0.
    V -= k * (mtRandomSigned(64) + 188);
    L += k;
    // Mates are ranked around a point 1536 short of the target on the passer's side of it, so the
    // runner meets the ball from behind.
    mtTeamAi.nearestTwoToPoint(p->side, X - static_cast<float>(s * 1536), Z, 0);
    PlayerObject *c = actPlayerById(actOtherChaserId(p));
    if (c == target) {
        ballObject.kindCountdown = static_cast<uint16_t>(ballPredictUntil(-352, 1));
        enter(target, ACT_ST_LOOSE_BALL, 0);
        target->act.passReceiver = 32;
    } else {
        enter(c, ACT_ST_LOOSE_BALL, 0);
        c->act.passReceiver = 2;
        r = c;
    }
}

// The pass along the aim (3, 4) sized by the power; the mate nearest its end
// receives it.
void aimPassAlongAim(PassKick &pk)
{
    PlayerObject *p = pk.p;
    bool inPlay = pk.inPlay;
    int32_t u = pk.u, power = pk.power;
    int32_t &D = pk.D, &V = pk.V, &L = pk.L, &o = pk.o;
    PlayerObject *&r = pk.r;
    D = inPlay ? p->act.passAim : ballObject.direction;
    // The gauge is turned into a length between 3584 and 14336, so the top steps of it all give
    // the same pass.
    int32_t P = clampI(2048 + 896 * power, 3584, 14336);
    int32_t P2 = P * 12 / 10;
    int32_t G;
    // An opponent in the lane raises G. At a gauge of 4 and u of 160, P2 is 6758 and G is 28
    // before the draw with the lane clear, 34 with it blocked.
    if (actOpponentInLane(p, D, 40, static_cast<uint32_t>(P) * static_cast<uint32_t>(P)) == 0)
        G = mtRandom(4) + P2 / (u / 2 + 448) + 16;
    else
        G = mtRandom(5) + P2 / (u / 2 + 384) + 20;
    G = clampI(G, 24, 96);
    o = -4096 - mtRandom(1536);
    ballObject.scratch.spin = o;
    V = actCrossSpeedSolve(p, D, P, G, -352, 1);
    L = matchState.kickLift;
    float px = ballObject.posX + static_cast<float>(mtCosMul(D, P));
    float pz = ballObject.posZ + static_cast<float>(mtSinMul(D, P));
    mtTeamAi.nearestTwoToPoint(p->side, px, pz, 0);
    r = actPlayerById(actOtherChaserId(p));
}

// The chip to the stored direction.
void aimChip(PassKick &pk)
{
    PlayerObject *p = pk.p;
    int32_t power = pk.power;
    int32_t &D = pk.D, &V = pk.V, &L = pk.L, &o = pk.o;
    // For this kind passTargetZ carries a 16-bit direction, not a coordinate.
    D = tI(p->act.passTargetZ) & 0xffff;
    int32_t P = clampI(2048 + 896 * power, 3584, 14336);
    V = actChipSpeed(p, P, 0x4000 + mtRandom(2048), 0);
    // Lift follows the length up to 20: 3584 gives 14, and from 5120 on it stays at 20.
    L = P / 256 < 20 ? P / 256 : 20;
    o = V / 4;
}

// The flick off the run: spread by skill, quicker off a sprint.
void aimFlick(PassKick &pk)
{
    PlayerObject *p = pk.p;
    int32_t ps = pk.ps;
    int32_t &D = pk.D, &V = pk.V, &L = pk.L, &o = pk.o;
    int32_t m = p->motion->mirror ? -1 : 1;
    int32_t r = mtRandomSigned(99 - ps);
    r += mtRandomSigned(99 - actAbility(p, 3, 7, 30));
    // Two random errors, each from its own ability, are added and scaled by 24. A sum of 10 turns
    // the ball by 240 units, a little over one degree, and the mirror flips the side.
    D = p->facing - 24 * m * r;
    int32_t run = 6400 - 12 * p->tiredness;
    V = 7040 + mtRandom(768);
    // Tiredness lowers the sprint mark. At 7000 with no tiredness the excess is 600, so the bonus
    // is drawn from 120.
    if (p->speed >= run)
        V += mtRandom(std::abs(p->speed - run) / 5);
    // A slow or standing player lifts the ball more: flickLevel 4 gives 29 before the draw,
    // against 9 on the run, which the floor raises to 15.
    L = p->speed < 2048 ? mtRandom(3) + 3 * p->act.flickLevel + 17 : mtRandom(3) + 5 * p->act.flickLevel - 11;
    if (L < 15) L = 15;
    o = -64 - mtRandom(-64);
    actKickFlightTuning(p, p->heading, 0);
}

// The lofted pass along the stored direction (5, 6), with the curve it gets
// from a ball still bending.
void aimLoftedPass(PassKick &pk)
{
    PlayerObject *p = pk.p;
    uint8_t kind = pk.kind;
    int32_t pw = pk.pw, power = pk.power;
    int32_t &D = pk.D, &V = pk.V, &L = pk.L, &o = pk.o;
    D = tI(p->act.passTargetZ) & 0xffff;
    int32_t P = clampI(2048 + 896 * power, 3584, 16384);
    int32_t P2 = P * 14 / 10;
    int32_t h;
    // Kind 6 depends on power skill alone. Kind 5 also looks at the ball's direction against the
    // attack, and holding the button zeroes that term, which lengthens h: with P2 of 12902 it is
    // 12902 / 384 + 20 = 53.
    if (kind == 6) {
        h = mtRandom(5) + P2 / (pw * 3 / 2 + 768) + 16;
    } else {
        int32_t k2 =
            (p->inputHeld & ACT_IN_MOD_B) ? 0 : (pw + 99) * (d8(ballObject.direction, p->aimDir) + 64) / 64;
        h = mtRandom(2) + P2 / (k2 / 2 + 384) + 20;
    }
    h = clampI(h, 32, 96);
    o = -4096 - mtRandom(1536);
    // The lower the curve count left on the ball, the more the negative spin is reduced: a count
    // of 46 and a draw of 10 add 38 * 50 + 512 = 2412.
    if (ballObject.curveCount < 96)
        o += (mtRandom(16) + 28) * (96 - ballObject.curveCount) + 512;
    ballObject.scratch.spin = o;
    V = actCrossSpeedSolve(p, D, P, h, -512, 0);
    L = matchState.kickLift;
    int32_t k = mtRandom((99 - actAbility(p, 6, 20, 50)) / 10);
    V -= k * (mtRandomSigned(64) + 188);
    L += k;
    matchState.kickOrigin = 21;
}

// The kick itself: the error of the foot, the curve and the ball's launch.
void launchPass(PassKick &pk)
{
    PlayerObject *p = pk.p;
    bool inPlay = pk.inPlay, strong = pk.strong;
    int32_t ps = pk.ps, pw = pk.pw;
    uint8_t kind = pk.kind;
    int32_t D = pk.D, V = pk.V, L = pk.L, o = pk.o;
    int32_t e;
    // In play the spread narrows with skill, 892 at ps of 80, and goes through weakFoot for the
    // other foot. Otherwise a separate ability sets it.
    if (inPlay)
        e = strong ? mtRandomSigned(2492 - 20 * ps) : mtRandomSigned(weakFoot(p, 2492 - 20 * ps));
    else
        e = mtRandomSigned((99 - actAbility(p, 6, 20, 50)) * 20);
    // The speed limit rises with power and falls with lift: pw of 80 and L of 20 give 1600 - 1253
    // + 32768 = 33115.
    int32_t Vmax = actMinInt(V, 20 * pw - L * 188 / 3 + 0x8000);
    D = actClampKickDirection(p, static_cast<uint16_t>(D + e));
    // Kinds 0 to 4 get a new curve here. The others keep what the ball already carries.
    if (kind < 5) {
        ballObject.curveSide = static_cast<uint8_t>((p->motion->record.recordFlags & 0x2)
                                                        ? p->motion->mirror
                                                        : (static_cast<uint16_t>(D - p->facing) <= 0x8000 ? 1 : 0));
        int32_t t = 192 - d8(D, p->facing) / 4 - mtRandom(96);
        ballObject.curveCount = static_cast<uint16_t>(t < 0 ? 0 : t);
    }
    ballObject.spin = o;
    // The ball is put at its predicted height before the launch, except for the flick.
    if (kind != 8)
        ballObject.posY = ballObject.predY[0];
    // Aims off to the side opposite the curve so that the bend brings the ball back. L of 20, a
    // draw of 4 and a count of 100 shift D by 360. The count test also guards the division.
    if (inPlay && ballObject.curveCount != 0) {
        int32_t c = 2 * L * (mtRandom(64) + 896) / ballObject.curveCount;
        D = ballObject.curveSide ? D - c : D + c;
    }
    ballKick(p, static_cast<uint16_t>(D), clampI(Vmax, 10240, 40960), L, 0);
    if (kind != 7)
        ballLandingPointPublish();
    ballObject.state = kind == 8 ? 1 : 4;
    matchState.touchCount = static_cast<int16_t>(-1 - mtRandom(4));
    mtEffectCue(2);
    ballObject.touchLock = 2;
    p->ballTouchState = 3;
    ballObject.kindCountdown = 1;
    matchState.kickOrigin = 21;
    ballContactKindSet(2);
}

// Who goes for the ball: the receiver or the nearest mate, the chasers and
// the offside mark.
void sendPassReceivers(PassKick &pk)
{
    PlayerObject *p = pk.p;
    int32_t s = pk.s;
    uint8_t kind = pk.kind, rid = pk.rid;
    if (kind <= 4) {
        PlayerObject *q = nullptr;
        if (rid != 0 && rid != 255) {
            q = actPlayerById(rid);
            enter(q, ACT_ST_LOOSE_BALL, 0);
            // The 255 is written to the receiver's own act, not the passer's.
            q->act.passReceiver = 255;
        } else {
            // With no receiver the prediction runs first, because the nearest mate is sought
            // around the reach point it leaves.
            ballPredictUntil(-256, 2);
            if (kind != 2) {
                mtTeamAi.nearestTwoToPoint(p->side, actReachX(), actReachZ(), 1);
                int32_t c = actOtherChaserId(p);
                PlayerObject *cp = actPlayerById(c);
                // The passer himself and the ids 0 and 255 are refused, so q may stay null and the
                // pad switch is skipped.
                if (cp != p && c != 255 && c != 0) {
                    q = cp;
                    enter(q, ACT_ST_LOOSE_BALL, 0);
                    q->act.passReceiver = 255;
                }
            }
        }
        if (q)
            mtPadSwitchPlayer(q, 4);
        actOffsideMarkTarget(p, 0, actReachX(), actReachZ());
        actSendChasers(p, 2, 1, actReachX(), actReachZ());
    } else if (kind <= 7) {
        // The landing tested is the one this prediction finds (left in the
        // reach point), not the point published at the kick.
        ballPredictUntil(-608, 2);
        float lx = actReachX(), lz = actReachZ();
        // A landing beyond 8217 toward the attacked goal and within 5160 of the middle replaces
        // the contact kind 2 set at the launch by 3.
        if (tI(lx) * s > 8217 && std::abs(tI(lz)) < 5160)
            ballContactKindSet(3);
        actSetPieceFollowUp(p, lx, lz);
        actOffsideMarkOnPass(p);
    } else {
        actOffsideMarkOnPass(p);
    }
}

}  // namespace

// Called at the contact frame. It gathers skills and receiver into a PassKick, lets the kind set
// direction, speed, lift and spin, launches the ball, and then sends players after it.
void actPassKick(PlayerObject *p)
{
    // Bounds the gauge before the lengths are taken from it.
    if (p->act.power > 16)
        p->act.power = 16;
    int32_t s = sideSign(p);
    bool inPlay = mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY;
    bool strong = strongFoot(p);
    int32_t ps = passSkill(p), pw = powerSkill(p);
    // The pace factor is twice the power skill on the strong foot and is scaled by weakFoot on the
    // other. Holding the button makes it 0, which gives the slowest flight and rules out the
    // driven ball.
    int32_t u = (p->inputHeld & ACT_IN_MOD_B) ? 0 : (strong ? 2 * pw : pw * 512 / weakFoot(p, 256));
    uint8_t kind = p->act.kickKind;
    uint8_t rid = p->act.passReceiver;
    PlayerObject *r = nullptr;
    if (rid != 0 && rid != 255) {
        // In this training case the taker keeps the exact mate that was named; otherwise the id is
        // resolved again at the strike.
        bool keep = mtTrainingKindIs0() && p->actState == ACT_ST_SET_PIECE_TAKER && p->cpuCapable == 1;
        r = actPlayerById(keep ? rid : actSideIdOrChaser(p, rid));
    }
    int32_t D = 0, V = 0, L = 0, o = 0;
    int32_t power = p->act.power;
    float bx = ballObject.predX[0], bz = ballObject.predZ[0];
    // Player 1 stands in when there is no receiver, so the aim functions that read target have a
    // player to work with.
    PlayerObject *target = r ? r : actPlayerById(1);
    PassKick pk{p, s, inPlay, strong, ps, pw, u, kind, rid, r, target, D, V, L, o, power, bx, bz};
    switch (kind) {
    case 0: case 1:
        aimPassToMate(pk);
        break;
    case 2:
        aimPassIntoSpace(pk);
        break;
    case 3: case 4:
        aimPassAlongAim(pk);
        break;
    case 7:
        aimChip(pk);
        break;
    case 8:
        aimFlick(pk);
        break;
    default:
        aimLoftedPass(pk);
        break;
    }
    launchPass(pk);
    if (mtTrainingKind0Variant1())
        return;
    sendPassReceivers(pk);
}
