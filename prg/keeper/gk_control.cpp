// The keeper's frame: the control step that keeps his view of the ball
// current, the decision, the state dispatcher and the small routines every
// keeper state shares (ready stance, settling, finishing an action, breaking
// off a motion, the pad step and calling players off the ball).
#include <cmath>
#include <initializer_list>

#include "prg/keeper/gk_local.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/state_duel/st_challenge.h"
#include "prg/match/ball/kick.h"
#include "prg/match/people/pads.h"
#include "prg/match/ball/predict.h"
#include "prg/match/standin/stand_states.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"
#include "prg/match/core/act_states.h"

using namespace gk;

// ---------------------------------------------------------------------------
// Dispatch.

void gkStateDispatch(PlayerObject *player)
{
    // The handler runs before the countdown is lowered, so a handler that sets stateCountdown to 5
    // leaves 4 for the next frame. The count also runs for a state without a handler, and it stops
    // at zero.
    GkStateFn fn = gkStateHandler(player->actState);
    if (fn)
        fn(player);
    if (player->keeper.stateCountdown > 0)
        player->keeper.stateCountdown -= 1;
}

// ---------------------------------------------------------------------------
// Control step.

static bool inList(int32_t v, std::initializer_list<int32_t> list)
{
    for (int32_t x : list)
        if (v == x)
            return true;
    return false;
}

// Entry 10 lies behind his goal line in the goal mouth: its side-signed x
// in whole units, its width as it is.
static bool entry10InGoal(const PlayerObject *k)
{
    // Both posts count as inside (939 itself passes), but the ball must be a whole unit past the
    // line: -13465 fails, -13466 passes. Multiplying by the side sign puts his own goal at
    // negative x for either team.
    return std::fabs(pz(10)) <= 939.0f && trunc(static_cast<float>(sideSign(k)) * px(10)) < -13465;
}

static void readyHere(PlayerObject *k)
{
    k->keeper.standX = static_cast<float>(trunc(k->posX));
    k->keeper.standZ = static_cast<float>(trunc(k->posZ));
    k->keeper.stanceMode = 0;
    enter(k, ACT_ST_GK_READY);
}

static bool padDrives(const PlayerObject *k) { return mtPadSlotDriving(k->id) != MT_PAD_NO_SLOT; }

// The view of the ball, the caches and the decision of the states that decide.
static void refreshAndDecide(PlayerObject *k)
{
    PlayerKeeperBlock &kb = k->keeper;
    // cpuPlan yields a reference, so this counts the stored value down by one a frame and stops at
    // zero.
    if (cpuPlan(k) > 0)
        cpuPlan(k) -= 1;
    // Whole-unit distance from keeper to ball path entry 0. gkDecide, gkPadStep and the
    // calling-off tests all compare against this cached value, so it has to be refreshed before
    // they run.
    kb.stateWork = static_cast<int32_t>(mtSqrt(mtDistSqF(k->posX, k->posZ, px(0), pz(0))));
    // Heights are negative upwards, so this is a ball closer than 192 and more than 384 up, where
    // he keeps looking along his own facing. Otherwise he takes the ball's angle, except for a
    // loose ball with tc() below 8, when last frame's angle stands.
    if (kb.stateWork < 192 && py(0) < -384.0f)
        kb.faceAngle = k->facing;
    else if (owner() != 0 || tc() >= 8)
        kb.faceAngle = k->ballAngle;
    kb.mayUseHands = static_cast<uint8_t>(gkMayUseHands(k, 1));
    kb.stateCount = static_cast<uint16_t>(gkShotOnGoal(k));
    int32_t ph = phase();
    // Outside these phases the cached values above are still renewed, but nothing is decided.
    if (!(ph == MT_PHASE_IN_PLAY || ph == MT_PHASE_OFFSIDE || gkMatch.shootoutKeeperLive))
        return;
    // With the ball his own, the held bit 2048 is set for him. In open play that makes gkDecide
    // start a rush from the ready stance when none of its tries succeeds.
    if (owner() == k->id) {
        k->inputHeld = 2048;
        actChaseAtHeadHeight(k);
        kb.approachMode = 0;
    } else {
        // His own goal lies at negative side-signed x, so a positive value is the far half. He
        // neither positions himself nor decides there, except in a live shootout.
        if (static_cast<float>(sideSign(k)) * ballObject.posX > 0.0f && !gkMatch.shootoutKeeperLive)
            return;
        // His claim on a loose ball lasts only the frame his positioning
        // step writes it: each frame he plays without the ball starts clear.
        ballObject.keeperClaim = 0;
        gkPadStep(k);
        // gkPadStep may just have set 2048 from a pad. That is an order to go for the ball, so the
        // positioning step must not run over it.
        if (k->inputHeld != 2048) {
            if (owner() != 0)
                gkPositionWithOwner(k);
            else
                gkPositionFreeBall(k);
        }
    }
    // Without the use of his hands he cannot stay in the ready stance with the ball. gkDecide
    // still runs after the change to ACT_ST_STAND, but its closing rush test then fails because he
    // is no longer in ACT_ST_GK_READY.
    if (k->actState == ACT_ST_GK_READY) {
        if (kb.mayUseHands == 0 && (holder() == k->id || owner() == k->id))
            enter(k, ACT_ST_STAND);
        gkDecide(k);
    } else if (k->actState == ACT_ST_GK_RUSH || k->actState == ACT_ST_GK_GET_UP_TURN) {
        gkDecide(k);
    }
}

static void ownerAtFeet(PlayerObject *k)
{
    // Raises touchRepeat to at least 4 while he owns the ball; a higher count is left as it is.
    if (owner() == k->id && matchState.touchRepeat <= 3)
        matchState.touchRepeat = 4;
}

void gkControlStep(PlayerObject *keeper)
{
    // Ids 1 and 12 are the two keepers; for anybody else the step does nothing.
    if (keeper->id != 1 && keeper->id != 12)
        return;
    PlayerObject *k = keeper;
    int32_t st = k->actState;
    if (st == ACT_ST_STAND || st == ACT_ST_FREE_RUN || st == ACT_ST_DASH) {
        // As soon as he may use his hands he goes back to the ready stance and decides within the
        // same frame. Below this test he is treated as an outfield player.
        if (gkMayUseHands(k, 1) == 1) {
            k->keeper.stanceMode = 0;
            enter(k, ACT_ST_GK_READY);
            refreshAndDecide(k);
            return;
        }
        ownerAtFeet(k);
        if (owner() == k->id && actBallPlayChoice(k, k->facing))
            return;
        if (phase() == MT_PHASE_IN_PLAY && owner() == k->id && entry10InGoal(k)) {
            enter(k, ACT_ST_FIRST_TIME);
            return;
        }
        // Only the local copy changes. k->actState keeps his real state, which the tests in the
        // next block read, so a standing keeper does not pass there for a dribbling one.
        st = ACT_ST_DRIBBLE;   // on with the outfield states
    }
    if (inList(st, {ACT_ST_DRIBBLE, ACT_ST_SHOOT, ACT_ST_KICK, ACT_ST_LOFT, ACT_ST_PASS, ACT_ST_CROSS,
                    ACT_ST_FIRST_TIME, ACT_ST_MEET_PASS, ACT_ST_LOOSE_BALL, ACT_ST_TRICK})) {
        // The first-time kick is left in actPending here instead of being entered at once as
        // above, so the running state is not cut off in this step.
        if (owner() == k->id && (k->actState == ACT_ST_MEET_PASS || k->actState == ACT_ST_DRIBBLE) && entry10InGoal(k))
            k->actPending = ACT_ST_FIRST_TIME;
        if (padDrives(k)) {
            // Pad focus moves to him unless he is in a kick or loft past sub-state 1, was the last
            // to touch the ball and its contactKind is 1. In that case the focus stays where it
            // is.
            bool keep = (k->actState == ACT_ST_KICK || k->actState == ACT_ST_LOFT) && lastToucher() == k->id &&
                        ballObject.contactKind == 1 && k->actSub > 1;
            if (!keep)
                matchState.padFocusId[k->side][0] = k->id;
            gkPadStep(k);
        }
        return;
    }
    if (st == ACT_ST_RUN_TO_TARGET) {
        if (phase() != MT_PHASE_IN_PLAY)
            return;
        // With aiBehaviour 1 he keeps running until the last touch is no longer his own side's.
        if (k->aiBehaviour == 1 && actLastTouchNotOwnSide(k) != 1)
            return;
        // The ready state has to be entered first, because refreshAndDecide calls gkDecide in only
        // three states and ACT_ST_RUN_TO_TARGET is not one of them.
        readyHere(k);
        refreshAndDecide(k);
        return;
    }
    if (st == ACT_ST_STRIKE) {
        if (owner() == k->id)
            mtPadSwitchPlayer(k, 4);
        matchState.touchRepeat = 4;
        gkPadStep(k);
        return;
    }
    if ((st >= ACT_ST_SIDE_VOLLEY && st <= ACT_ST_DROP_VOLLEY) || (st >= ACT_ST_HIGH_BALL && st <= ACT_ST_HEADER) ||
        inList(st, {ACT_ST_GOAL_KICK, ACT_ST_CORNER_TAKER, ACT_ST_SET_PIECE_TAKER, ACT_ST_PENALTY_WAIT,
                    ACT_ST_HIGH_STRIKE_LEAP, ACT_ST_SLIDE_REACH})) {
        gkPadStep(k);
        return;
    }
    if (st == ACT_ST_KEEPER_FIRST_TIME) {
        // Past sub-state 1 the kick can no longer be dropped for the ready stance.
        if (k->actSub > 1)
            return;
        // The first case is a loose ball, played moments ago by somebody else, whose direction
        // matches the bearing from him to it, so it is moving away. The second is a ball another
        // player owns, moving roughly along his aim.
        bool away = ad(ballDir(), mtAngleTo(k->posX, k->posZ, px(0), pz(0))) <= 64 && lastToucher() != k->id &&
                    owner() == 0 && tc() <= 4;
        bool carried = owner() != 0 && owner() != k->id && ad(ballDir(), k->aimDir) < 64;
        if (away || carried) {
            readyHere(k);
            refreshAndDecide(k);
        }
        return;
    }
    if (inList(st, {ACT_ST_GK_READY, ACT_ST_GK_RECOVER, ACT_ST_GK_LAND, ACT_ST_GK_REACTION_SAVE,
                    ACT_ST_GK_DIVE_TO_LINE, ACT_ST_GK_DIVE_AT_FEET, ACT_ST_GK_DIVE, ACT_ST_GK_DIVE_CAPPED,
                    ACT_ST_GK_RUN_OUT, ACT_ST_GK_SIDE_STEP, ACT_ST_GK_RECOVER_ON_SPOT, ACT_ST_GK_RUSH,
                    ACT_ST_GK_GET_UP_TURN})) {
        // All these states keep the view of the ball current, though refreshAndDecide lets only
        // the ready stance, the rush and the turn after getting up go on to a decision.
        refreshAndDecide(k);
        return;
    }
    if (inList(st, {ACT_ST_GK_HOLD, ACT_ST_GK_THROW, ACT_ST_GK_KICK_OUT, ACT_ST_GK_CARRY, ACT_ST_GK_PAUSE})) {
        // Stamina is charged on every frame of these states, even when the ball is no longer his.
        actStaminaAdd(k, -200);
        if (owner() == k->id) {
            mtPadSwitchPlayer(k, 4);
            matchState.touchRepeat = 4;
            gkPadStep(k);
        }
    }
}

// ---------------------------------------------------------------------------
// Decision.

static int32_t triesWithOwner(PlayerObject *k)
{
    // Each try enters its state itself when it succeeds, so the order is a priority and the first
    // success must end the search.
    if (gkTryComeOut(k, 0) || gkPredictCrossing(k))
        return 1;
    // When his own side did not touch the ball last, he dives only if path entry 16 is already
    // behind his goal line. After a touch by his own side this limit does not apply.
    if (actLastTouchNotOwnSide(k) == 1 && !(static_cast<float>(sideSign(k)) * px(16) < -13465.0f))
        return 0;
    return gkTryDiveOrJump(k) ? 1 : 0;
}

static int32_t triesLoose(PlayerObject *k)
{
    return gkTryComeOut(k, 0) || gkTryMeetPassingBall(k) || gkPredictCrossing(k) || gkTryDiveOrJump(k) ? 1 : 0;
}

int32_t gkDecide(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    // Beyond 3072 no save is tried; only the rush at the end remains possible.
    if (k->keeper.stateWork < 3072) {
        if (k->keeper.mayUseHands == 0) {
            if (gkTryComeOut(k, 0))
                return 1;
        } else {
            if (holder() == k->id) {
                // Dividing by a negative number turns the sign round: a vertical speed of -1880
                // gives a lift of 10. Fractions are cut towards zero.
                int32_t lift = static_cast<int32_t>(ballObject.vertSpeed) / -188;
                ballKickSpin(k, k->facing, k->speed + 512, lift);
                matchState.ballOwnerId = k->id;
                // The kick has changed the ball's course, so the path is computed again before the
                // tries below read its entries.
                ballPredictPath(24);
                ballObject.contactSkip = 12;
            }
            // A ball he owns himself is handled by the loose-ball tries, the same as one without
            // an owner.
            bool other = owner() != 0 && owner() != k->id;
            if (other ? triesWithOwner(k) : triesLoose(k))
                return 1;
        }
    }
    if (k->actState == ACT_ST_GK_READY && phase() == MT_PHASE_IN_PLAY && k->inputHeld == 2048) {
        enter(k, ACT_ST_GK_RUSH);
        return 1;
    }
    return 0;
}

int32_t gkTryInterrupt(PlayerObject *keeper, int32_t frameA, int32_t frameB)
{
    int32_t ph = phase();
    if (ph == MT_PHASE_GOAL || ph == MT_PHASE_SHOOTOUT)
        return 0;
    float t = keeper->motion->time;
    // gkDecide runs before the state is compared, so a decision that led to ACT_ST_GK_RECOVER has
    // already taken effect when control falls through to the catch test. For other states the new
    // handler is dispatched here, so that it acts in this frame.
    if (t > static_cast<float>(frameB) && gkDecide(keeper) && keeper->actState != ACT_ST_GK_RECOVER) {
        gkStateDispatch(keeper);
        return 1;
    }
    if (keeper->keeper.mayUseHands && t > static_cast<float>(frameA) && gkCatchNow(keeper)) {
        gkStateDispatch(keeper);
        return 1;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Shared endings.

void gkEnterReady(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    MotionInstance *mi = k->motion.get();
    if (phase() == MT_PHASE_IN_PLAY) {
        motBlendToFlip(mi, MOT_ID_REST, 0.0f, 4);
        motReduceSpeed(k, 1024);
        // Once he has stopped, his old heading means nothing, so it is aligned with where he
        // faces.
        if (k->speed == 0)
            k->heading = k->facing;
        // The stance point lies eight times his velocity ahead, leaving room to run out: from x
        // 100 with velX 3.5 it is 128.
        k->keeper.standX = static_cast<float>(trunc(k->posX + 8.0f * k->velX));
        k->keeper.standZ = static_cast<float>(trunc(k->posZ + 8.0f * k->velZ));
        k->keeper.stanceMode = 0;
        enter(k, ACT_ST_GK_READY);
        return;
    }
    motStart(mi, MOT_ID_STAND, 0.0f);
    motBlendSelf(mi, 8);
    enter(k, ACT_ST_SCENE_WALK);
}

// The end of a keeper's dead-ball wait: in play he takes his ready stance.
// Outside play the wait runs its course as for everybody (the ready stance
// there would be the dead-ball stance, state 253, which the restart scenes
// do not expect), and so it does while the stop of his rush counts down
// from 128 (he let the ball run out behind his goal): the ready stance
// would send him after it again.
int32_t gkSettleIdle(PlayerObject *keeper)
{
    // With a count falling from 128, 65 still refuses the ready stance and 64 allows it.
    if (phase() != MT_PHASE_IN_PLAY || keeper->kickFollowFrames > 64)
        return 0;
    gkEnterReady(keeper);
    return 1;
}

void gkSettle(PlayerObject *keeper)
{
    motBlendToFlip(keeper->motion.get(), MOT_ID_REST, 0.0f, 4);
    motReduceSpeed(keeper, 1024);
}

void gkFinishAction(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    MotionInstance *mi = k->motion.get();
    uint16_t m = mi->motionId;
    // These three motions must play to their end before the keeper's stand replaces them, so
    // nothing below may run meanwhile. Getting up from a fall does not take its speed from the
    // motion.
    if (m == MOT_ID_GK_PENALTY_REACTION || m == MOT_ID_SETTLE_TO_STAND_B || m == MOT_ID_GET_UP_FROM_FALL) {
        motStepForward(mi);
        if (m != MOT_ID_GET_UP_FROM_FALL)
            motApplyMotionSpeed(k);
        if (motIsFinished(mi))
            motStart(mi, MOT_ID_KEEPER_STAND, 0.0f);
        return;
    }
    if (ballObject.contactKind == 9) {
        // 16384 is 128 squared: within 128 units of the meet point he stops running. Farther off
        // he runs towards it while keeping his facing.
        if (mtDistSqF(k->posX, k->posZ, k->keeper.meetX, k->keeper.meetZ) < 16384.0f)
            return;
        motStepForward(mi);
        int32_t a = mtAngleTo(k->posX, k->posZ, k->keeper.meetX, k->keeper.meetZ);
        actRunStep(k, a, k->facing, tired(k, 6400), 512);
        mtPlayerMoveStep(k);
        return;
    }
    if (k->actState == ACT_ST_GK_REACTION_SAVE)
        k->keeper.faceAngle = k->targetFacing;
    gkState130(k);
    k->bumped = 3;
}

void gkSetPieceReact(PlayerObject *) {}

// ---------------------------------------------------------------------------
// Pad step and calling off.

static bool portHolds2048(const PlayerObject *k)
{
    // The port is compared with MT_PAD_PORTS before it indexes matchPadInput. The loop goes
    // through all slots, as more than one may name him.
    for (const PadSlot &slot : mtPadSlots)
        if (slot.actor == k->id && slot.port < MT_PAD_PORTS && (matchPadInput[slot.port].held & 2048))
            return true;
    return false;
}

void gkPadStep(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    if (mtPlayerHasPad(k))
        k->cpuCapable = 0;
    // If neither he nor his mate is tied to a pad, there is no input to read for them.
    if (k->cpuCapable != 0 && mate(k)->cpuCapable != 0)
        return;
    int32_t st = k->actState;
    if ((st >= ACT_ST_STAND && st <= ACT_ST_LOFT) || (st >= ACT_ST_PASS && st <= ACT_ST_MEET_PASS) ||
        (st >= ACT_ST_SIDE_VOLLEY && st <= ACT_ST_DROP_VOLLEY) || (st >= ACT_ST_HIGH_BALL && st <= ACT_ST_HEADER) ||
        inList(st, {ACT_ST_STRIKE, ACT_ST_LOOSE_BALL, ACT_ST_GOAL_KICK, ACT_ST_CORNER_TAKER, ACT_ST_SET_PIECE_TAKER,
                    ACT_ST_PENALTY_WAIT, ACT_ST_HIGH_STRIKE_LEAP, ACT_ST_SLIDE_REACH, ACT_ST_GK_HOLD,
                    ACT_ST_GK_KICK_OUT, ACT_ST_GK_CARRY, ACT_ST_GK_PAUSE})) {
        if (padDrives(k))
            mtPlayerReadPad(k);
        return;
    }
    // For states not listed above, only this one bit is taken from the pad, and only with a loose
    // ball or one last touched by the other side. The bit is set here but not cleared.
    if ((owner() == 0 || actLastTouchNotOwnSide(k) == 1) && portHolds2048(k))
        k->inputHeld = 2048;
    if (k->inputHeld != 2048)
        return;
    k->keeper.approachMode = 0;
    // A reach plan is worked out only when none can be loaded, and is then stored for later calls.
    if (!actLoadReachPlan(k, k)) {
        // Reach grows with body height: 183 cm gives -648 and 174 cm gives -616, negative meaning
        // up.
        int32_t reach = -648 * gkHeightCm(k) / 183;
        matchState.contactPointY = static_cast<float>(reach);
        // Against an opponent on the ball, his speed drops by 24 for each unit of angle between
        // his view and the ball's direction, so 50 units cost 1200. Otherwise he plans with 95
        // percent of it.
        if (owner() != 0 && actLastTouchNotOwnSide(k) == 1)
            actBallReachFrame(k, k, k->keeper.reachSpeed - 24 * ad(k->keeper.faceAngle, ballDir()), 16, 0, reach);
        else
            actBallReachFrame(k, k, k->keeper.reachSpeed * 95 / 100, 128, 0, reach);
        actTryIntercept(k, 0);
        actStoreReachPlan(k);
    }
    // Clears the stop that makes gkSettleIdle refuse, since he is now going for the ball.
    k->kickFollowFrames = 0;
    PlayerObject *m = mate(k);
    if (tc() >= 32 && k->keeper.stateWork < 512 &&
        mtDistSqF(m->posX, m->posZ, px(0), pz(0)) >
            static_cast<float>(k->keeper.stateWork) * static_cast<float>(k->keeper.stateWork))
        gkCallOff(k, m, 1);
}

static bool keeperBusy(const PlayerObject *k)
{
    return inList(k->actState, {ACT_ST_SET_PIECE_TAKER, ACT_ST_GK_RECOVER, ACT_ST_GK_LAND, ACT_ST_GK_GET_UP_TURN});
}

static void callOffPlayer(PlayerObject *p)
{
    // As many frames as one second holds.
    p->keeper.reactFrames = gameSettings.frameRate;
    enter(p, ACT_ST_SETTLE, 7);
}

static bool mateLeftAlone(PlayerObject *k, PlayerObject *c, int32_t force)
{
    if (c == k || keeperBusy(k) || c->id == holder())
        return true;
    if (!force) {
        // These two tests, and the one below, can be overridden by force; the earlier ones and the
        // distance limit at the end cannot.
        if (k->keeper.stateWork >= 768 || owner() == c->id)
            return true;
        if (k->keeper.stateWork >= 256 &&
            (ad(k->keeper.faceAngle, ballDir()) < 96 ||
             distSqTo(c, ballObject.posX, ballObject.posZ) <= distSqTo(k, ballObject.posX, ballObject.posZ)))
            return true;
    }
    // 0x190000 is 1280 squared: a mate farther away than that is not called off.
    return distSqTo(k, c->posX, c->posZ) > 0x190000;
}

static void callOffMate(PlayerObject *k, PlayerObject *candidate, int32_t force)
{
    PlayerObject *c = candidate;
    PlayerObject *second = nearest(k->side, 1);
    // The second player is taken if he is nearer and not yet settling, or if the candidate is
    // already settling. In the latter case he may be settling too, which is why the state is
    // tested again below.
    if ((second->actState != ACT_ST_SETTLE &&
         distSqTo(k, second->posX, second->posZ) < distSqTo(k, c->posX, c->posZ)) ||
        c->actState == ACT_ST_SETTLE)
        c = second;
    if (mateLeftAlone(k, c, force) || c->actState == ACT_ST_SETTLE)
        return;
    uint8_t cls = motRecKind(c->motion->record);
    if (!(cls <= 2 || cls == 11))
        return;
    // 0x24000 is 384 squared. A mate is spared only when he moves with the ball and will be within
    // 384 of path entry 8 while the keeper will not.
    if (ad(c->heading, ballDir()) >= 96 || distSqTo(k, px(8), pz(8)) < 0x24000 ||
        distSqTo(c, px(8), pz(8)) > 0x24000)
        callOffPlayer(c);
}

static void callOffAttacker(PlayerObject *k)
{
    int32_t f = 1;
    // Within 256 units the angles do not matter. Farther out, an attacker facing much the same way
    // as the keeper, or a ball moving along the keeper's view, cancels the call.
    if (k->keeper.stateWork > 256) {
        PlayerObject *a = opp(k);
        if (ad(a->facing, k->facing) < 80 || ad(k->keeper.faceAngle, ballDir()) < 64)
            f = 0;
    }
    PlayerObject *a = opp(k);
    PlayerObject *other = actPlayerById(k->side ? 1 : 12);
    static const std::initializer_list<int32_t> motions = {
        0, MOT_ID_LAST_STRIDES, MOT_ID_SHORT_STOP, MOT_ID_SPRINT, 27, 28, 29, MOT_ID_BARGE_RUN, 45, 47,
        MOT_ID_TURN_STEP, MOT_ID_ACCELERATE_ONTO_BALL, MOT_ID_RUN_PIVOT, MOT_ID_SPRINT_WATCHING_BALL, 203,
        MOT_ID_GOAL_STAND_RUN, 290, 291, 292, 294, MOT_ID_SIDE_RUN, MOT_ID_RUN_CYCLE, MOT_ID_JOG, MOT_ID_RUN_WITH_BALL};
    // The attacker must be within 768 units (0x90000 is 768 squared), and the keeper must be
    // nearer the ball both now and at path entry 8.
    if (k->keeper.stateWork < 384 && distSqTo(k, a->posX, a->posZ) < 0x90000 && f == 1 && !keeperBusy(other) &&
        distSqTo(k, ballObject.posX, ballObject.posZ) < distSqTo(a, ballObject.posX, ballObject.posZ) &&
        distSqTo(k, px(8), pz(8)) < distSqTo(a, px(8), pz(8)) && a->actState != ACT_ST_SETTLE &&
        inList(motionOf(a), motions))
        callOffPlayer(a);
}

void gkCallOff(PlayerObject *keeper, PlayerObject *candidate, int32_t force)
{
    PlayerObject *k = keeper;
    if (k->outfield != 0 || !(k->actState == ACT_ST_GK_READY || k->actState == ACT_ST_GK_RUSH))
        return;
    // A loose ball touched less than 32 counts ago withdraws the force, whatever the caller
    // passed.
    if (owner() == 0 && tc() < 32)
        force = 0;
    callOffMate(k, candidate, force);
    callOffAttacker(k);
}
