// The ball in the keeper's hands: holding it (129), carrying it (149), the
// short pause (151), the throw or roll to a team-mate (146), the recovery on
// the spot (150), the choice of the team-mate to throw to, and the entries
// into the foot and smother actions and the shoulder charge.
//
// A human keeper is driven by the stick and three buttons (inputHeld 0x2000
// puts the ball down, bit 15 keeps holding; inputPressed 0x50 kicks, 0x20
// throws); a computer keeper runs the same states on timing and chance.  The
// direction bits of the pad (matchState.curDirBits) steer the carry; a
// computer keeper writes his own so that the same code moves him.
#include <initializer_list>

#include "prg/data/team_sheet.h"
#include "prg/match/act/act_body.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/core/actors.h"
#include "prg/keeper/gk_hold_pending.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/state_kick/st_kick.h"
#include "prg/keeper/gk_local.h"
#include "prg/match/ball/kick.h"
#include "prg/match/ball/goal_net.h"
#include "prg/match/ball/points.h"
#include "prg/match/people/pads.h"
#include "prg/match/present/look.h"
#include "prg/match/rules/rules.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"
#include "prg/match/core/act_states.h"

using namespace gk;

// Frames per second as set for the match. The time limits below are multiples of it, so 4 * fps()
// is 240 frames at 60 and means four seconds at other rates too.
static int32_t fps() { return gameSettings.frameRate; }
static bool human(const PlayerObject *k) { return k->cpuCapable == 0; }
// Distance from the pitch's middle along x, the same at both ends, so one set of limits serves
// both teams.
static int32_t absX(const PlayerObject *k) { return iabs(trunc(k->posX)); }
// Signed by the team's side: a keeper in his own half gets a negative value, and it falls further
// towards his goal line.
static int32_t sideX(const PlayerObject *k) { return trunc(static_cast<float>(sideSign(k)) * k->posX); }
static uint16_t a16(int32_t a) { return static_cast<uint16_t>(a & 0xffff); }
static void turnFacing(PlayerObject *k, int32_t target, int32_t step)
{
    // Callers pass sums such as targetFacing + 0x8000, which can run past 16 bits; the mask wraps
    // the target back into the circle first.
    k->facing = a16(mtAngleTurnToward(target & 0xffff, k->facing, step));
}
// The pad bits are one shared field of matchState, so this also answers for bits a computer keeper
// wrote through steerAttack.
static bool steering() { return matchState.curDirBits != 0; }
static void steerAttack(PlayerObject *k) { matchState.curDirBits = mtAngleToPadDirection(k->aimDir); }
static int32_t positioningAbility(const PlayerObject *k) { return actAbility(k, 6, 0, 40); }
// The mirror side: 1 when (a - b) taken as 16 bits is at most 0x8000.
static uint8_t sideOf(int32_t a, int32_t b) { return static_cast<uint8_t>((static_cast<uint16_t>(a - b)) <= 0x8000); }

// The quick-release draw: one draw below 100 against the team's chance.
static bool quickRelease(const PlayerObject *k)
{
    // The draw is made anew on each call, so two calls in the same frame can disagree. Test it
    // once per decision.
    return mtRandom(100) < static_cast<int32_t>(g_teamTactics[k->team & 1].keeperQuickRelease);
}

// Chooses and keeps the team-mate to throw to; false when there is none.
static bool pickThrowTarget(PlayerObject *k)
{
    // The choice also writes the lead into keeper.faceAngle, so target and lead belong together.
    // When nobody qualifies, both keep their old values.
    int32_t t = gkChooseThrowTarget(k);
    if (t == 0)
        return false;
    k->keeper.throwTarget = static_cast<uint8_t>(t);
    return true;
}

// The throw state with the chosen team-mate, or false when there is none.
static bool throwTo(PlayerObject *k)
{
    // The target is stored before the state changes, because state 146 falls back to holding the
    // ball when throwTarget is 0.
    if (!pickThrowTarget(k))
        return false;
    enter(k, ACT_ST_GK_THROW);
    return true;
}

// ---------------------------------------------------------------------------
// The throw target.

struct ThrowPick {
    int32_t id = 0, score = 0;
    int32_t d = 0, m = 0, dir = 0;
};

// Score of a team-mate as a throw target, or -1 when he is skipped.
static int32_t throwScore(PlayerObject *k, PlayerObject *p, int32_t d, int32_t m, int32_t dir)
{
    // Team-mates nearer than 2560 or farther than 8704 are left out of the choice.
    if (d < 2560 || d > 8704)
        return -1;
    float d13 = 1.3f * static_cast<float>(d);
    // An opponent this close to the team-mate rules him out; a human keeper may throw to a more
    // tightly marked man than a computer keeper.
    int32_t near = human(k) ? 1152 : 2048;
    if (m < near && static_cast<float>(m) < d13)
        return -1;
    // Refused when an opponent stands in the lane, when the team-mate is not open for a pass, or
    // when he lies too far to the side of the attacking direction.
    if (actOpponentInLane(k, dir, 8, static_cast<uint32_t>(d) * static_cast<uint32_t>(d)) ||
        p->keeper.openForPass == 0 || ad(dir, k->aimDir) >= 64)
        return -1;
    // With the stick pushed, the direction it points in decides, not how free the man is.
    if (human(k) && steering()) {
        int32_t diff = ad(dir, mtPlayerFacingOctant(k));
        if (diff >= 32)
            return -1;
        // The difference is rounded down to a multiple of 16, so 0 to 15 counts as 128 and 16 to
        // 31 as 112, each times speedDivisor. Inside one band the d / 16 part makes the farther
        // man win; over the allowed range it varies from 160 to 544.
        return (128 - (diff & ~15)) * gameSettings.speedDivisor + d / 16;
    }
    // Otherwise the score is the distance to the nearest opponent, so the freest man wins.
    return m;
}

// Returns the team-mate's id, or 0 for none. Besides the result it leaves the lead for the throw
// in keeper.faceAngle, which throwAim, throwStart and throwRelease read later.
int32_t gkChooseThrowTarget(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    // Too far out from his goal, no throw is offered at all.
    if (absX(k) < 9497)
        return 0;
    ThrowPick best;
    bool found = false;
    // The ten ids after the keeper's own are his team-mates; the loop relies on that numbering.
    for (int32_t i = 1; i <= 10; i++) {
        PlayerObject *p = actPlayerById(k->id + i);
        if (!p || actIsBusy(p))
            continue;
        int32_t d = trunc(mtSqrt(mtDistSqF(k->posX, k->posZ, p->posX, p->posZ)));
        PlayerObject *o = actNearestOpponentTo(p, p->posX, p->posZ);
        // With no opponent found, the distance becomes 0x7fff, which scores as completely free.
        int32_t m = o ? trunc(mtSqrt(mtDistSqF(o->posX, o->posZ, p->posX, p->posZ))) : 0x7fff;
        int32_t dir = mtAngleTo(k->posX, k->posZ, p->posX, p->posZ);
        int32_t score = throwScore(k, p, d, m, dir);
        // Only a lower score is passed over, so on a tie the later id replaces the earlier one.
        if (score < 0 || (found && score < best.score))
            continue;
        found = true;
        best = ThrowPick{p->id, score, d, m, dir};
    }
    if (!found)
        return 0;
    // The lead puts the throw ahead of a man who is off the straight attacking line, at most 4608
    // away and more than 2048 from an opponent. It is half the distance beyond 2048, capped at
    // 1024: 3048 gives 500, and 4096 or more gives 1024.
    int32_t lead = 0;
    if (!(ad(best.dir, k->aimDir) < 16 || best.d > 4608) && best.m > 2048)
        lead = actMinInt((best.m - 2048) / 2, 1024);
    k->keeper.faceAngle = static_cast<uint16_t>(lead);
    return best.id;
}

// ---------------------------------------------------------------------------
// State 129, holding the ball.

static void holdEntry(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    k->posY = 0.0f;
    // The sub-state stays 0, so this entry is tried again each frame until the throw-in phase is
    // over.
    if (phase() == MT_PHASE_THROW_IN)
        return;
    // Without the ball there is nothing to hold; the later sub-states rely on this check having
    // passed.
    if (holder() != k->id) {
        enter(k, ACT_ST_GK_READY);
        return;
    }
    // A foul ends the hold: the ball is let go in front of him and he settles on the standing
    // motion.
    if (phase() == MT_PHASE_FOUL) {
        k->bumped = 0;
        ballKickSpin(k, k->facing, 1024, 0);
        motStart(mi, MOT_ID_STAND, 0.0f);
        enter(k, ACT_ST_SETTLE);
        return;
    }
    // Only a fresh hold can be released at once, since holdFrames must still be 0. The draw comes
    // before the position tests, so it uses a random number even where he stands too far out or
    // too deep. If no team-mate qualifies, the normal hold goes on.
    if (!human(k) && k->keeper.holdFrames == 0 && quickRelease(k) && absX(k) >= 10265 && absX(k) <= 13337 &&
        throwTo(k))
        return;
    // Skipped when he already plays this clip, as after the pause, so the motion does not jump.
    if (mi->motionId != MOT_ID_GK_HOLD_BALL)
        motBlendTo(mi, MOT_ID_GK_HOLD_BALL, motGetCycleStart(MOT_ID_GK_HOLD_BALL), 4);
    motReduceSpeed(k, 1024);
    k->bumped = 0;
    k->keeper.holdStill = 0;
    // Already facing up the pitch, he waits a few frames in holdTurning first; otherwise
    // reactFrames keeps the value it came with.
    if (ad(k->facing, k->aimDir) < 24)
        k->keeper.reactFrames = 4;
    k->targetFacing = k->aimDir;
    k->actSub = 1;
    mtPlayerMoveStep(k);
}

// Starts the turn with the ball: a step forward (411) or back (324).
static void holdStartTurn(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    int32_t a = ad(k->aimDir, mtPlayerFacingOctant(k));
    // Deep in his area he steps forward. Between -12185 and -10009 a stick pointing well away from
    // the attack makes it a step back, and nearer the front of the area than -10009 it is a step
    // back whatever the stick says.
    bool forward = sideX(k) < -10009 && !(steering() && a > 64 && sideX(k) >= -12185);
    uint16_t m = forward ? 411 : 324;
    motBlendTo(mi, m, 0.0f, 6);
    if (!forward)
        mi->rate *= 1.2f;
    // The 16-bit difference tells on which side the target lies: above 0x8000 the mirrored clip
    // turns him the other way.
    mi->mirror = static_cast<uint8_t>(static_cast<uint16_t>(k->facing - k->targetFacing) > 0x8000);
    // One step turns him by at most 0x6000, three eighths of a full circle; a larger turn is
    // finished later.
    k->keeper.targetHeading = a16(mtAngleTurnToward(k->targetFacing, k->facing, 0x6000));
    // The turn is spread over the clip less two frames, so that it is complete before the clip
    // ends; the test below keeps a very short clip from dividing by zero or less.
    int32_t frames = static_cast<int32_t>(motFrameCount(m)) - 2;
    k->turnStep = a16(mtAngleDiff(k->facing, k->keeper.targetHeading) / (frames > 0 ? frames : 1));
    // Heading is the way he moves, facing the way he looks: stepping back, he moves opposite to
    // the wanted facing.
    k->heading = forward ? k->targetFacing : a16(k->targetFacing + 0x8000);
    k->actSub = forward ? 16 : 17;
}

static void holdTurning(PlayerObject *k)
{
    // While the wait runs he only brakes; no turn or step starts.
    if (k->keeper.reactFrames > 0) {
        motReduceSpeed(k, 1024);
        return;
    }
    turnFacing(k, k->aimDir, 1024);
    // Standing still and lined up, he goes on to the release tests in holdStanding. Leftover
    // speed, a larger angle or a phase other than play starts a turning step instead.
    if (phase() == MT_PHASE_IN_PLAY && k->speed == 0 && ad(k->facing, k->targetFacing) < 24) {
        k->actSub = 2;
        return;
    }
    holdStartTurn(k);
}

// Sub-states 16 and 17: the turning step, then the carry.
static void holdTurnStep(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    turnFacing(k, k->keeper.targetHeading, k->turnStep);
    bool back = k->actSub == 17;
    if (motIsFinished(mi)) {
        // The carry is entered directly at its step-back sub-state, with the clip at 28, the point
        // where carryBack's loop begins. carryEntry is therefore not run on this path.
        if (back) {
            motBlendTo(mi, MOT_ID_GK_STEP_BACK_WITH_BALL, 28.0f, 6);
            enter(k, ACT_ST_GK_CARRY, 32);
            return;
        }
        motChainNextBlend(mi);
        // carryWalk makes no stopping test while reactFrames runs, so the walk lasts at least
        // these frames. Clearing actPending keeps an old request from firing as soon as they are
        // over.
        k->keeper.reactFrames = 8;
        k->actPending = ACT_NO_STATE;
        enter(k, ACT_ST_GK_CARRY, 16);
        return;
    }
    // Stepping forward, the clip sets the speed. Stepping back, he brakes until motion time 10 and
    // only then builds up speed, more gradually the more tired he is.
    if (!back)
        motApplyMotionSpeed(k);
    else if (mi->time > 10.0f)
        motApproachSpeedDivided(k, 2048, k->tiredness + 32);
    else
        motReduceSpeed(k, 1024);
}

// The release test of a keeper standing with the ball.
static void holdRelease(PlayerObject *k)
{
    // Counted in the pause and the carry as well, so walking about does not win a keeper more
    // time.
    k->keeper.holdFrames += 1;
    // He must face nearly up the pitch before he may release the ball; until then even the time
    // limit waits.
    if (ad(k->facing, k->aimDir) >= 31)
        return;
    if (!human(k)) {
        int32_t limit;
        // Level or behind after the first period, a computer keeper hurries: half a second.
        // Otherwise he takes four seconds, or six when his positioning is below 70. At 60 frames
        // per second that is 30, 240 or 360 frames.
        if (gameSettings.currentPeriod != 0 && mtTeamScore(k->team, 0) <= mtTeamScore(k->team ^ 1, 0))
            limit = fps() / 2;
        else
            limit = positioningAbility(k) >= 70 ? 4 * fps() : 6 * fps();
        // Past the limit he throws if the draw succeeds and a team-mate qualifies, and kicks out
        // in every other case. throwTo has already changed the state when it returns true.
        if (k->keeper.holdFrames > limit && !(quickRelease(k) && throwTo(k)))
            enter(k, ACT_ST_GK_KICK_OUT);
        return;
    }
    // Putting the ball down: a soft kick forward, after which he still counts as its owner. The
    // spin is cleared after the kick so that the kick's own value does not stay.
    if (k->inputHeld & 0x2000) {
        motBlendTo(k->motion.get(), MOT_ID_KEEPER_STAND, 0.0f, 4);
        ballKickSpin(k, k->facing, 3072, -16);
        matchState.ballOwnerId = k->id;
        ballObject.spin = 0;
        ballObject.contactKindHistory[0] = 16;   // the hand rule refuses him the ball again
        k->keeper.reactFrames = 8;
        k->actSub = 128;
        return;
    }
    // Tested before the keep-holding button, so that button cannot stretch the hold beyond four
    // seconds.
    if (k->keeper.holdFrames > 4 * fps()) {
        enter(k, ACT_ST_GK_KICK_OUT);
        return;
    }
    if (k->inputHeld & 0x8000)
        return;
    // The kick wins when both buttons are pressed. A throw with nobody to receive it changes
    // nothing, and he goes on holding.
    if (k->inputPressed & 0x50)
        enter(k, ACT_ST_GK_KICK_OUT);
    else if (k->inputPressed & 0x20)
        throwTo(k);
}

static void holdStanding(PlayerObject *k)
{
    turnFacing(k, k->aimDir, 2048);
    // The counter has 8 bits and wraps after 255, so two seconds of frames must stay below that;
    // at 60 the limit of 120 is passed on the 121st frame.
    k->keeper.holdStill = static_cast<uint8_t>(k->keeper.holdStill + 1);
    motReduceSpeed(k, 1024);
    bool stillLong = k->keeper.holdStill > 2 * fps();
    int32_t x = absX(k);
    if (!human(k)) {
        // After two seconds in all, a computer keeper stops walking. Before that he carries the
        // ball until he stands between 10201 and 10521 from the middle.
        if (k->keeper.holdFrames >= 2 * fps()) {
            if (stillLong) {
                enter(k, ACT_ST_GK_PAUSE);
                return;
            }
        } else if (x > 10521 || x < 10201) {
            enter(k, ACT_ST_GK_CARRY);
            return;
        } else if (stillLong) {
            enter(k, ACT_ST_GK_PAUSE);
            return;
        }
    } else if (steering() || x < 10201) {
        // The carry is refused in two cases: pushing forward while already nearer than 10265, and
        // pushing back while farther than 10137. Both fall through to holdRelease, so the buttons
        // keep working at the edge.
        int32_t a = ad(mtPlayerFacingOctant(k), k->aimDir);
        if ((x >= 10265 || a > 32) && (x <= 10137 || a < 96)) {
            enter(k, ACT_ST_GK_CARRY);
            return;
        }
    } else if (stillLong) {
        enter(k, ACT_ST_GK_PAUSE);
        return;
    }
    // Reached only when no carry or pause was entered above, so the release tests act on a keeper
    // who is still in this state.
    holdRelease(k);
}

static void holdPutDown(PlayerObject *k)
{
    mtPlayerMotionFlagSet(k->id, 1);
    // The wait set when the ball was put down lets the blend to standing play before he may run
    // freely.
    if (k->keeper.reactFrames == 0) {
        enter(k, ACT_ST_FREE_RUN);
        return;
    }
    motReduceSpeed(k, 512);
}

void gkState129(PlayerObject *keeper)
{
    // The entry sub-state chooses its own clip, so the motion is advanced only from the next
    // sub-state on.
    if (keeper->actSub != 0)
        motStepForward(keeper->motion.get());
    switch (keeper->actSub) {
    case 0: holdEntry(keeper); break;
    case 1: holdTurning(keeper); break;
    case 2: holdStanding(keeper); break;
    case 16:
    case 17: holdTurnStep(keeper); break;
    case 128: holdPutDown(keeper); break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// State 151, the short pause.

void gkState151(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    MotionInstance *mi = k->motion.get();
    // The pause plays its clip from the start on entry.  Holding the ball
    // plays the same clip, so a keeper who held it a while arrives with the
    // clip past the frame that ends the pause; kept playing, it would never
    // reach that frame and he would hold the ball for good.
    if (k->actSub == 0 || mi->motionId != MOT_ID_GK_HOLD_BALL) {
        motStart(mi, MOT_ID_GK_HOLD_BALL, 0.0f);
        mi->mirror = 0;
        k->actSub = 1;
        // Set on entry only: a human's kick or throw chosen during the
        // pause must survive until the pause ends.
        k->actPending = ACT_ST_GK_HOLD;
    }
    k->bumped = 0;
    motStepForward(mi);
    // Holding bit 15 blocks new requests. The last valid press wins, and a throw press without a
    // team-mate leaves the earlier choice in place.
    if (human(k) && !(k->inputHeld & 0x8000)) {
        if ((k->inputPressed & 0x50) && absX(k) > 9881) {
            k->actPending = ACT_ST_GK_KICK_OUT;
        } else if ((k->inputPressed & 0x20) && pickThrowTarget(k)) {
            k->actPending = ACT_ST_GK_THROW;
        }
    }
    // The request is carried out only here, when the clip reaches frame 45; by default that
    // returns him to state 129.
    if (motIsAtFrame(mi, 45.0f))
        actResumePendingState(k);
    gkKeepBallInArea(k);
    matchState.touchRepeat = 0;
    // The pause counts towards the limits in holdRelease, because holdEntry resets holdStill but
    // not holdFrames.
    k->keeper.holdFrames += 1;
    actCallOffTeammates(k, 0);
}

// ---------------------------------------------------------------------------
// State 149, carrying the ball.

// The point 16 frames ahead at the walking speed toward w.
static void carryAhead(const PlayerObject *k, int32_t w, int32_t *x, int32_t *z)
{
    // Speed falls with tiredness and is divided down to one frame's step. Both results are
    // absolute, so callers compare them with one limit for either end and either wing.
    int32_t v = tired(k, 6400) / gameSettings.speedDivisor;
    *x = iabs(trunc(k->posX + static_cast<float>(mtCosMul(w, 16 * v))));
    *z = iabs(trunc(k->posZ + static_cast<float>(mtSinMul(w, 16 * v))));
}

// Enters a pending throw or kick; at the end of a step the kick also turns
// him to face his attacking direction.
static bool carryPending(PlayerObject *k, bool faceAttack = false)
{
    int32_t p = k->actPending;
    if (p != ACT_ST_GK_THROW && p != ACT_ST_GK_KICK_OUT)
        return false;
    // The steering bits are dropped so that the kick or throw does not start with the stick's last
    // direction.
    matchState.curDirBits = 0;
    if (p == ACT_ST_GK_KICK_OUT) {
        // The kick starts from the holding pose; a throw keeps the walking clip, which throwStart
        // looks for.
        motStart(k->motion.get(), MOT_ID_GK_HOLD_BALL, 0.0f);
        if (faceAttack)
            k->facing = k->aimDir;
    }
    enter(k, static_cast<uint8_t>(p));
    k->actPending = ACT_NO_STATE;
    return true;
}

static void carryEntry(PlayerObject *k)
{
    k->bumped = 0;
    ballObject.handFrames = 16;
    k->keeper.holdStill = 0;
    // A computer keeper gets a walking allowance of three to six seconds, 180 plus up to 180
    // frames at 60. A human starts from 0, and gkState149 refills it while he steers.
    k->keeper.stateCount = human(k) ? 0 : static_cast<uint16_t>(3 * fps() + mtRandom(3 * fps()));
    // Nearly at rest, he has no useful direction of movement yet, so he takes the wanted facing.
    if (k->speed < 1024)
        k->heading = k->targetFacing;
    k->actSub = 8;
}

static void carryChoose(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    if (mi->motionId != MOT_ID_GK_HOLD_BALL)
        motStart(mi, MOT_ID_GK_HOLD_BALL, motGetCycleStart(MOT_ID_GK_HOLD_BALL));
    k->speed = 0;
    // Too deep, the direction is overwritten towards the attack, and beyond 12697 this applies to
    // a human keeper too.
    if ((!human(k) && absX(k) > 10265) || absX(k) > 12697)
        steerAttack(k);
    // The allowance has run out, or a computer keeper has had the ball for two seconds. Setting
    // holdFrames to 6 * fps() makes his next release test pass at once: at 60, 360 becomes 361,
    // which exceeds even the longest limit.
    if (k->keeper.stateCount == 0 || (!human(k) && k->keeper.holdFrames >= 2 * fps())) {
        if (!human(k))
            k->keeper.holdFrames = 6 * fps();
        enter(k, ACT_ST_GK_HOLD);
        return;
    }
    // Without steering he stays in this sub-state until stateCount runs down and sends him back to
    // holding.
    if (carryPending(k) || !steering())
        return;
    int32_t w = mtPlayerFacingOctant(k);
    int32_t x, z;
    // The step is judged by where it would take him, so he is stopped before the edge and not
    // after crossing it.
    carryAhead(k, w, &x, &z);
    int32_t a = ad(w, k->aimDir);
    // The stick's angle to the attack picks the clip: below 32 a walk forward, from 96 a step
    // back, between them a sidestep for human keepers only. When the limit fails, he stays here
    // and chooses again next frame.
    if (a < 32) {
        if (x < 10009 || z > 4904)
            return;
        motStart(mi, MOT_ID_CARRY_BALL_TO_SPOT, 0.0f);
        k->motionSpeed = 5376;
        k->actSub = 16;
    } else if (a >= 96) {
        // A new step back may not begin if it leads beyond 11161, although one already running may
        // go on to 12697.
        if (x > 11161)
            return;
        motStart(mi, MOT_ID_GK_STEP_BACK_WITH_BALL, 0.0f);
        k->actSub = 32;
    } else {
        if (!human(k) || z > 4904)
            return;
        motStart(mi, MOT_ID_GK_SIDESTEP_WITH_BALL, 0.0f);
        // Kept so that carrySide can tell when the stick has moved away from the direction the
        // step began with.
        k->keeper.targetHeading = a16(w);
        mi->mirror = sideOf(k->aimDir, w);
        k->actSub = 48;
    }
    k->heading = a16(w);
    // The walk, back and side sub-states finish these frames before they test whether the stick
    // was released.
    k->keeper.reactFrames = 4;
}

// steersOn: the pad still steers close enough to w (the walk and the step
// back draw that edge differently, so the caller tests it).
static bool carryMayGoOn(PlayerObject *k, bool steersOn, int32_t xMax)
{
    // The walk needs both the pad and time left in stateCount; carryBack and carryWalk end their
    // loop when either is gone.
    if (!steering() || k->keeper.stateCount == 0)
        return false;
    if (!steersOn)
        return false;
    int32_t x, z;
    carryAhead(k, k->heading, &x, &z);
    // An xMax of 0 means walking forward, where x must stay at 10009 or more; any other value is
    // the deepest x allowed when walking back. For 12697, a point at 12500 passes and one at 12800
    // stops him.
    return xMax ? x <= xMax && z <= 4904 : x >= 10009 && z <= 4904;
}

static void carryWalk(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    turnFacing(k, k->targetFacing, 1024);
    // Walking forward he moves where he looks, so heading follows the limited turn of 1024 a
    // frame.
    k->heading = k->facing;
    motLoopCycle(mi);
    motApplyMotionSpeed(k);
    if (!human(k) && absX(k) > 10009)
        steerAttack(k);
    if (k->keeper.reactFrames > 0)
        return;
    // A request breaks off the walk at once, without playing the end of the step.
    if (carryPending(k))
        return;
    if (carryMayGoOn(k, ad(mtPlayerFacingOctant(k), k->facing) < 36, 0))
        return;
    // Jumps to the closing part of the clip, which carryStepEnd plays out before anything new is
    // chosen.
    actStartAtSyncEnd(k, MOT_ID_CARRY_BALL_TO_SPOT);
    k->actSub = 17;
}

static void carryStepEnd(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    motApplyMotionSpeed(k);
    // He turns on the spot towards the stick only once the step has brought him to a stop.
    if (k->speed == 0 && steering())
        turnFacing(k, mtPlayerFacingOctant(k), 1024);
    if (!motIsFinished(mi))
        return;
    // After a goal the step ends in a kick out, replacing whatever was requested.
    if (phase() == MT_PHASE_GOAL)
        k->actPending = ACT_ST_GK_KICK_OUT;
    if (carryPending(k, true))
        return;
    k->actSub = 8;
    // A computer keeper keeps at most a third of a second after a step, 20 frames at 60, so he
    // soon goes back to holding instead of starting many more steps.
    if (!human(k) && k->keeper.stateCount > fps() / 3)
        k->keeper.stateCount = static_cast<uint16_t>(fps() / 3);
}

static void carryBack(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    turnFacing(k, k->targetFacing + 0x8000, 1024);
    // The middle of the clip, from 28 to 58, repeats for as long as he keeps stepping back.
    if (mi->time > 58.0f)
        mi->time = 28.0f;
    if (!human(k) && absX(k) <= 10009)
        matchState.curDirBits = mtAngleToPadDirection(k->aimDir + 0x8000);
    if (k->keeper.reactFrames > 0)
        return;
    // Unlike the walk, a request here only ends the loop; it is carried out in carryStepEnd when
    // the clip is finished.
    bool pending = k->actPending == ACT_ST_GK_THROW || k->actPending == ACT_ST_GK_KICK_OUT;
    if (!pending && carryMayGoOn(k, ad(mtPlayerFacingOctant(k), k->heading) <= 92, 12697))
        return;
    // Skipping to 58 leaves the loop, so the rest of the clip shows him coming to a stop.
    actSetMotionTime(k, mi->motionId, 58.0f);
    k->actSub = 33;
}

static void carrySide(PlayerObject *k)
{
    int32_t x, z;
    carryAhead(k, k->heading, &x, &z);
    // The side edge is tested even during the first frames, when the other reasons to stop still
    // have to wait.
    bool out =
        iabs(trunc(k->posZ +
                   static_cast<float>(mtSinMul(k->heading, 16 * (tired(k, 6400) / gameSettings.speedDivisor))))) > 4872;
    bool stop = out;
    if (!stop && k->keeper.reactFrames == 0) {
        bool moved = ad(mtPlayerFacingOctant(k), k->keeper.targetHeading) >= 40;
        bool pending = k->actPending == ACT_ST_GK_THROW || k->actPending == ACT_ST_GK_KICK_OUT;
        stop = moved || pending || !steering() || k->keeper.stateCount == 0 || z > 4904;
    }
    if (stop) {
        actStartAtSyncEnd(k, k->motion->motionId);
        k->actSub = 49;
    }
}

// Human input of a carrying keeper: the kick and the throw.
static void carryInput(PlayerObject *k)
{
    if (!human(k))
        return;
    // After four seconds the kick is forced, whatever button is held down.
    bool longHeld = k->keeper.holdFrames > 4 * fps();
    if ((k->inputHeld & 0x8000) && !longHeld)
        return;
    if ((k->inputPressed & 0x50) || longHeld) {
        k->actPending = ACT_ST_GK_KICK_OUT;
    } else if ((k->inputPressed & 0x20) && pickThrowTarget(k)) {
        k->actPending = ACT_ST_GK_THROW;
    }
}

void gkState149(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    // The motion is advanced before the sub-states, so their tests see this frame's clip time.
    motStepForward(k->motion.get());
    mtPadSwitchPlayer(k, 4);
    if (!human(k)) {
        k->targetFacing = k->aimDir;
    } else {
        k->targetFacing = a16(mtPlayerFacingOctant(k));
        // Refreshed each frame the stick is pushed and counted down below, so releasing it briefly
        // does not end the carry: about ten frames without steering do.
        if (steering())
            k->keeper.stateCount = 10;
    }
    // Read before the sub-state runs, so a press can be acted on in the same frame.
    carryInput(k);
    switch (k->actSub) {
    case 0: carryEntry(k); break;
    case 8: carryChoose(k); break;
    case 16: carryWalk(k); break;
    case 17:
    case 33:
    case 49: carryStepEnd(k); break;
    case 32: carryBack(k); break;
    case 48: carrySide(k); break;
    default: break;
    }
    k->keeper.holdFrames += 1;
    if (k->keeper.stateCount > 0)
        k->keeper.stateCount -= 1;
    mtPlayerMoveStep(k);
    matchState.touchRepeat = 0;
    gkKeepBallInArea(k);
    actCallOffTeammates(k, 0);
}

// ---------------------------------------------------------------------------
// State 146, the throw or roll.

struct ThrowAim {
    float x, z;
    int32_t w, D;
};

static ThrowAim throwAim(const PlayerObject *k, const PlayerObject *t)
{
    ThrowAim a;
    // Aims at the point the team-mate reaches after eight frames of his present velocity, plus the
    // lead towards the attack. A man at x 5000 moving 20 a frame, with a lead of 500 on the
    // positive side, gives 5660.
    a.x = t->posX + 8.0f * t->velX + static_cast<float>(sideSign(k) * k->keeper.faceAngle);
    a.z = t->posZ + 8.0f * t->velZ;
    a.w = mtAngleTo(k->posX, k->posZ, a.x, a.z);
    a.D = trunc(mtSqrt(mtDistSqF(k->posX, k->posZ, a.x, a.z)));
    return a;
}

static void throwStart(PlayerObject *k, const PlayerObject *t, const ThrowAim &a)
{
    MotionInstance *mi = k->motion.get();
    bool near = absX(k) < 10009;
    // The long throws 903 and 904 need both a lead and more than 7168 to the aim point; otherwise
    // 935 or 936 is used. The second of each pair is for a keeper nearer than 10009 to the middle.
    uint16_t m = a.D > 7168 && k->keeper.faceAngle != 0 ? (near ? 904 : 903) : (near ? 936 : 935);
    if (near)
        k->waitFrames = 16;
    bool fromWalk = mi->motionId == MOT_ID_CARRY_BALL_TO_SPOT;
    motBlendTo(mi, m, 0.0f, 8);
    // Coming from the walk, the first ten units of the clip are skipped, since he is already in
    // motion.
    if (fromWalk && (m == 903 || m == 935)) {
        mi->time = 10.0f;
        ballObject.handFrames = 0;
    }
    mi->mirror = static_cast<uint8_t>(k->motionNote == 185 || k->motionNote == MOT_ID_WALK_SHARP_PIVOT);
    // The body turns to the led x but the man's present z; the ball's own direction is worked out
    // again at release.
    k->targetFacing = a16(mtAngleTo(k->posX, k->posZ, a.x, t->posZ));
    // Spreads the turn over 20 frames; gkState146 applies it each frame.
    k->turnStep = a16(mtAngleDiff(k->facing, k->targetFacing) / 20);
    k->heading = k->targetFacing;
    k->actSub = 1;
}

// Team-mates in the line of the throw and nearer than it get out of its way.
static void throwClearLane(PlayerObject *k, const PlayerObject *t, int32_t dir, int32_t D)
{
    for (int32_t i = 1; i <= 10; i++) {
        PlayerObject *p = actPlayerById(k->id + i);
        // Skips the receiver himself and men who are not live or who ignore the ball, so their own
        // action is not broken off.
        if (!p || p == t || !p->motion->live || actIgnoresBallHit(p))
            continue;
        int32_t a = mtAngleTo(k->posX, k->posZ, p->posX, p->posZ);
        if (ad(a, dir) < 16 && distSqTo(k, p->posX, p->posZ) < static_cast<int64_t>(D) * D)
            enter(p, ACT_ST_LOOSE_BALL, 64);
    }
}

static void throwRelease(PlayerObject *k, PlayerObject *t, const ThrowAim &a)
{
    uint16_t m = k->motion->motionId;
    bool high = m == 903 || m == 904;
    // The two kinds get opposite spin, of 2048 plus up to 1024, and different arcs.
    int32_t spin = high ? -2048 - mtRandom(1024) : 2048 + mtRandom(1024);
    int32_t arc = high ? 0x4000 : 0x5800;
    ballNetClothReset();
    int32_t lift = gkPassLift(k, a.D, 192) - (m == 903 ? 16 : 0);
    // The computed pass direction may differ from the straight line to the aim point by no more
    // than 0xe00, so a poor aim still goes roughly to the man.
    int32_t dir = mtAngleLimitAround(gkPassAim(k, t, a.D + 128), a.w, 0xe00);
    // The speed limit grows with distance and stops at 14336: 3000 gives 10096, and from 5120 on
    // it stays at the top value.
    int32_t cap = actMinInt(2 * a.D + 4096, 0x3800);
    int32_t speed = actKickLoftedSpeed(k, t, dir, spin, arc, cap, tired(k, 6400), a.D + 8192, a.D, 12, lift);
    ballObject.spin = spin;
    ballKick(k, dir, speed, lift, 0);
    ballObject.curveCount = static_cast<uint16_t>(128 - mtRandom(16));
    matchState.offsideMask = 0;
    matchState.offsideSide = 255;
    matchState.offsideWindow = 0x7fff;
    ballObject.touchLock = 32;
    matchState.keeperHoldsBall = 0;
    ballContactKindSet(1);
    // Control passes to the receiver before he is sent to meet the ball, so a human plays on with
    // him.
    mtPadSwitchPlayer(t, 1);
    enter(t, ACT_ST_MEET_PASS);
    // Tells the receiver whether the ball was led: 1 with a lead, 0 without. It is written after
    // the state change, so that entry cannot overwrite it.
    t->keeper.meetZ = k->keeper.faceAngle != 0 ? 1.0f : 0.0f;
    matchState.touchCount = -2;
    throwClearLane(k, t, dir, a.D);
}

void gkState146(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    MotionInstance *mi = k->motion.get();
    PlayerObject *t = k->keeper.throwTarget ? actPlayerById(k->keeper.throwTarget) : nullptr;
    // No valid receiver: he goes back to holding, which makes its choice afresh.
    if (!t) {
        motStepForward(mi);
        enter(k, ACT_ST_GK_HOLD);
        return;
    }
    k->bumped = 0;
    // Worked out each frame, so the release uses the team-mate's position then, not the one at the
    // start of the motion.
    ThrowAim a = throwAim(k, t);
    if (k->actSub == 0) {
        throwStart(k, t, a);
    } else if (k->actSub == 1) {
        motStepForward(mi);
        motApplyMotionSpeed(k);
        // The ball leaves at the key frame and only if he still holds it. If he lost it, the
        // motion plays out without a throw.
        if (motIsAtKeyFrame(mi) && holder() == k->id)
            throwRelease(k, t, a);
        if (motIsFinished(mi)) {
            gkEnterReady(k);
            return;
        }
    }
    actTurnFacing(k, k->turnStep);
    mtPlayerMoveStep(k);
    gkKeepBallInArea(k);
}

// ---------------------------------------------------------------------------
// State 150, the recovery on the spot.

static bool specialKeeperMotion(uint16_t m)
{
    uint16_t a = motSpecialActionOf(m);
    return a >= 47 && a <= 50;
}

static void recoverWatch(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    // A better reaction shortens the limit: ability 80 takes 4 from 71 and gives 67, before F is
    // applied.
    int32_t limit = F(71 - reactionAbility(k) / 20);
    if (tc() < limit && ballSpeed() > 6143 && k->keeper.stateWork >= 320) {
        // In this state faceAngle is a direction to look in, whereas the throw uses the same field
        // as a lead distance. A small difference needs no turn, and he keeps watching.
        if (ad(k->facing, k->keeper.faceAngle) > 23) {
            motBlendTo(mi, MOT_ID_GK_TURN_TO_FAST_BALL, 0.0f, 6);
            mi->mirror = sideOf(k->keeper.faceAngle, k->facing);
            k->actSub = 2;
        }
    } else {
        enter(k, ACT_ST_GK_READY);
    }
    motReduceSpeed(k, 1024);
}

void gkState150(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    MotionInstance *mi = k->motion.get();
    motStepForward(mi);
    actStaminaAdd(k, -400);
    mtPlayerMotionFlagSet(k->id, 1);
    switch (k->actSub) {
    case 0:
        // The clips in the range tested above are left running; anything else is replaced by the
        // standing motion.
        if (mi->motionId != MOT_ID_KEEPER_STAND && !specialKeeperMotion(mi->motionId))
            motStart(mi, MOT_ID_KEEPER_STAND, 0.0f);
        k->actSub = 1;
        motReduceSpeed(k, 1024);
        break;
    case 1: recoverWatch(k); break;
    case 2:
        // The turn is made at the start of the clip only; the rest plays without changing his
        // facing.
        if (mi->time <= 4.0f)
            k->facing = a16(k->facing + (mi->mirror ? 384 : -384));
        if (motIsFinished(mi)) {
            // The blend comes after the state change, so that it smooths the motion chosen there.
            gkEnterReady(k);
            motBlendSelf(mi, 6);
        }
        break;
    case 192:
        motDriveActor(k);
        // Motion 357 has a follow-up clip and goes on to the turn while getting up; other motions
        // settle directly.
        if (motIsFinished(mi)) {
            if (mi->motionId != 357) {
                actSettleAfterMotion(k);
            } else {
                motChainNext(mi);
                enter(k, ACT_ST_GK_GET_UP_TURN, 32);
            }
        }
        break;
    default: break;
    }
    mtPlayerMoveStep(k);
    gkKeepBallInArea(k);
}

// ---------------------------------------------------------------------------
// Foot and smother actions, the shoulder charge.

int32_t gkTrapWithFeet(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    // Returns 1 when it has taken over the state, and onGround then ends the frame at once; 0
    // leaves the keeper as he was.
    if (phase() != MT_PHASE_IN_PLAY)
        return 0;
    int32_t t = F(12);
    // The predicted ball must lie ahead of him and no more than 96 above the ground; heights are
    // negative upwards.
    if (ad(mtAngleTo(k->posX, k->posZ, px(t), pz(t)), k->facing) >= 80 || py(t) < -96.0f)
        return 0;
    int64_t d2 = distSqTo(k, px(t), pz(t));
    // 82944 is 288 squared, the farthest the predicted ball may be.
    if (d2 >= 82944)
        return 0;
    MotionInstance *mi = k->motion.get();
    contactPoint(k, MOT_ID_GK_TRAP_WITH_FEET, 0, k->facing, mi->mirror);
    float dist = contactDist(px(t), pz(t));
    // The speed that brings the foot to the ball in time. The added 1 counts the current frame and
    // keeps the divisor above zero.
    int32_t need =
        static_cast<int32_t>(dist / static_cast<float>(t + 1) * static_cast<float>(gameSettings.speedDivisor));
    int32_t turned = k->facing + (mi->mirror ? 8192 : -8192);
    // A small correction is accepted in any direction; a larger one must point roughly along his
    // facing turned by an eighth of a circle.
    bool reach = need <= 1024 ||
                 ad(mtAngleTo(matchState.contactPointX, matchState.contactPointZ, px(t), pz(t)), turned) < 63;
    if (!reach || need > tired(k, 4864))
        return 0;
    // Refused while one of these bones is 240 or more above the ground. The lookup stores its
    // result in the shared contact point, so it must come after the reach test, which needs the
    // foot's position there.
    for (int32_t bone : {16, 18, 17})
        if (mtPlayerBonePosition(k, bone) && matchState.contactPointY <= -240.0f)
            return 0;
    if (mi->motionId == 346)
        k->facing = a16(k->facing + (mi->mirror ? 0x4000 : -0x4000));
    matchState.ballOwnerId = k->id;
    motBlendTo(mi, MOT_ID_GK_TRAP_WITH_FEET, 0.0f, 4);
    // Called after the blend because the key frame must be the new motion's.
    actAimContactAtBall(k, k->facing, 0, 2 * mi->record.keyFrame, 32);
    enter(k, ACT_ST_GK_RECOVER, 96);
    return 1;
}

void gkShoulderAttacker(PlayerObject *keeper)
{
    PlayerObject *o = actNearestOpponentTo(keeper, keeper->posX, keeper->posZ);
    // 0x10000 is 256 squared, so only an opponent closer than 256 is charged.
    if (o && distSqTo(keeper, o->posX, o->posZ) < 0x10000)
        actKnockByBody(keeper, o, 0);
}

static bool holdsLowBall(const PlayerObject *k) { return holder() == k->id && ballObject.posY >= -56.0f; }

// The quarter turn toward the mirror side of the lying motions.
static void quarterTurn(PlayerObject *k) { k->facing = a16(k->facing - 8192); }

int32_t gkDropOnBall(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    if (!holdsLowBall(k))
        return 0;
    // Looks 32 frames ahead at the present velocity, to act before he slides out of his area with
    // the ball.
    float x = k->posX + 32.0f * k->velX, z = k->posZ + 32.0f * k->velZ;
    int32_t sx = trunc(static_cast<float>(sideSign(k)) * x);
    // The drop is made only if that point lies outside these bounds. On the positive side, x -9500
    // with velocity 10 leads to -9180, past -9209, so he drops; with velocity 5 it leads to -9340
    // and nothing happens.
    if (!(sx < -13433 || sx > -9209 || iabs(trunc(z)) > 5160))
        return 0;
    uint16_t m = motionOf(k);
    // These lying clips face another way than the next one, so he is turned before the blend; the
    // motion id must be read before it is replaced.
    if (m == 399 || m == 405 || m == MOT_ID_GK_DROP_ON_BALL)
        quarterTurn(k);
    // A held ball above 80 would have its lift cut to 7 - (height - 80) / 8;
    // the drop acts only with the ball at most 56 high, so that cut never
    // applies and is left out.
    motBlendTo(k->motion.get(), MOT_ID_GK_DROP_OUTSIDE_AREA, 0.0f, 8);
    k->posY = 0.0f;
    enter(k, ACT_ST_GK_RECOVER, 112);
    return 1;
}

int32_t gkSmotherHeldBall(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    if (!holdsLowBall(k))
        return 0;
    PlayerObject *o = actNearestOpponentTo(k, k->posX, k->posZ);
    if (!o)
        return 0;
    // An opponent in motion 463 triggers the smother wherever he is; any other must be in front
    // and closer than 448, whose square is 0x31000.
    if (motionOf(o) != 463 &&
        (ad(mtAngleTo(k->posX, k->posZ, o->posX, o->posZ), k->facing) >= 32 || distSqTo(k, o->posX, o->posZ) >= 0x31000))
        return 0;
    if (motionOf(k) == MOT_ID_GK_DROP_ON_BALL)
        quarterTurn(k);
    MotionInstance *mi = k->motion.get();
    motBlendTo(mi, MOT_ID_GK_SMOTHER_BALL, 0.0f, 8);
    k->posY = 0.0f;
    float base = motGetClipRate(MOT_ID_GK_SMOTHER_BALL);
    // Fits the turn to the clip's speed: at twice the normal rate the ratio is 0.5 and the step
    // per frame doubles, so the half turn still ends with the motion. A rate of zero or less
    // counts as normal speed.
    float ratio = mi->rate > 0.0f ? base / mi->rate : 1.0f;
    k->turnStep =
        a16(static_cast<int32_t>(static_cast<float>(actTurnPerFrame(k, 180)) / (ratio > 0.0f ? ratio : 1.0f)));
    enter(k, ACT_ST_GK_RECOVER, 113);
    return 1;
}
