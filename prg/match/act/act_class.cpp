// Classes of a player's action state and motion: may a ball hit knock him,
// is he busy, has he settled for the phase, may his motion be cut, is he
// sprinting, and a few small state utilities that go with them.
#include <cmath>

#include "prg/match/act/act.h"
#include "prg/match/act/act_motion.h"
#include "prg/match/act/act_plan_list.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/core/match_queries.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/match/core/training_flags.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

// These accessors dereference the player's motion without a null check, live() included, so every
// function built on them needs a player whose motion is set.
static uint16_t motionOf(const PlayerObject *p) { return p->motion->motionId; }
static float    timeOf(const PlayerObject *p) { return p->motion->time; }
// The fraction is dropped, so a motion at 14.9 still counts as 14 in the whole-frame comparisons.
static int32_t  timeWhole(const PlayerObject *p) { return static_cast<int32_t>(p->motion->time); }
static bool     live(const PlayerObject *p) { return p->motion->live != 0; }
// The motion kind: bits 1-7 of the record's kind byte.
static int32_t  kindOf(const PlayerObject *p) { return p->motion->record.kindFlags >> 1; }

static bool inList(uint32_t v, const uint16_t *list, int n)
{
    for (int i = 0; i < n; i++)
        if (list[i] == v)
            return true;
    return false;
}
// The list becomes a static array local to the lambda, and its length comes from sizeof, so
// entries can be added without touching a count. The value is widened to 32 bits before comparing,
// so a negative one matches nothing.
#define IN_LIST(v, ...)                                                   \
    ([&] {                                                                \
        static const uint16_t l_[] = {__VA_ARGS__};                       \
        return inList(static_cast<uint32_t>(v), l_, sizeof l_ / sizeof l_[0]); \
    }())

static bool isTraining() { return gameSettings.matchType == 5; }

// ---------------------------------------------------------------------------

int32_t actIgnoresBallHit(const PlayerObject *player)
{
    // A player whose motion is not live is answered before motion or state are looked at;
    // actIsBusy opens with the same rule.
    if (!live(player))
        return 1;
    uint16_t m = motionOf(player);
    if (IN_LIST(m, MOT_ID_STUMBLE_AFTER_TURN_KICK, MOT_ID_STUMBLE_AFTER_BACK_KICK, 566, 577, MOT_ID_SLIDE_STRAIGHT, 675,
                676, 677, 678, 763, 764, 874, MOT_ID_HIGH_STRIKE, 969, 970, 1099, 1109))
        return 1;
    // Motion 250 ignores hits only between its key frame and its recovery frame, both ends
    // included. With recoverAt at 0 there is no end to the stretch, so the whole motion counts.
    // Outside the stretch the state still decides.
    if (m == 250) {
        const MotionRecord &r = player->motion->record;
        float t = timeOf(player);
        if (r.recoverAt == 0 || (t >= motRecTime(r.keyFrame) && t <= motRecTime(r.recoverAt)))
            return 1;
    }
    uint8_t s = player->actState;
    if (IN_LIST(s, ACT_ST_CHALLENGE, ACT_ST_SLIDE, ACT_ST_KNOCKED, ACT_ST_DOWN, ACT_ST_STUMBLE, ACT_ST_TACKLED,
                ACT_ST_JUMPING_VOLLEY, ACT_ST_OVERHEAD_KICK, ACT_ST_ONE_TOUCH, ACT_ST_DROP_VOLLEY, ACT_ST_HIGH_STRIKE,
                ACT_ST_THROW_IN, ACT_ST_SET_PIECE_TAKER, ACT_ST_FOUL_OFFENDER, ACT_ST_CELEBRATION, ACT_ST_WALL,
                ACT_ST_SLIDE_AT_CHASER, ACT_ST_HIGH_STRIKE_LEAP, ACT_ST_SLIDE_REACH, ACT_ST_INJURED, ACT_ST_WATCH,
                ACT_ST_GK_RECOVER, ACT_ST_GK_RISE_WITH_BALL, ACT_ST_GK_RISE, ACT_ST_GK_CATCH, ACT_ST_GK_REACTION_SAVE,
                ACT_ST_GK_DIVE_TO_LINE, ACT_ST_GK_JUMP, ACT_ST_GK_DIVE_AT_FEET, ACT_ST_GK_DIVE, ACT_ST_GK_DIVE_CAPPED,
                ACT_ST_GK_PUNCH, ACT_ST_GK_RUN_OUT, ACT_ST_GK_SIDE_LEAP, ACT_ST_GK_PUNCH_HIGH, 160, 161,
                ACT_ST_OFF_PITCH))
        return 1;
    // In the two high ball states the hit is ignored only from sub-state 2 on; 0 and 1 can still
    // be knocked.
    if (s == ACT_ST_HIGH_BALL || s == ACT_ST_HIGH_BALL_CLEAR)
        return player->actSub >= 2;
    // Must stay ahead of the numeric fallback, so that the answer for these states does not depend
    // on their number.
    if (IN_LIST(s, ACT_ST_RUN_ON, ACT_ST_RUN_ON_SHOT, ACT_ST_RUN_ON_CLEAR, ACT_ST_GK_READY, ACT_ST_GK_RUSH,
                ACT_ST_SCENE_WALK))
        return 0;
    // Whatever is not listed above is split by number: 127 can be hit, 128 cannot.
    return s >= 128;
}

// Tests run from motion to state to sub-state, and the first match wins. The motion list is a
// subset of the one in actIgnoresBallHit, so a motion can ignore hits without making the player
// busy. actFreeForChase and actFreeToReact build on this answer and override it for some states.
int32_t actIsBusy(const PlayerObject *player)
{
    if (!live(player))
        return 1;
    if (IN_LIST(motionOf(player), 577, MOT_ID_SLIDE_STRAIGHT, 675, 676, 763, 764, 874, 1099, 1109))
        return 1;
    uint8_t s = player->actState;
    if (IN_LIST(s, ACT_ST_DRIBBLE, ACT_ST_SHOOT, ACT_ST_LOFT, ACT_ST_PASS, ACT_ST_CROSS, ACT_ST_FIRST_TIME,
                ACT_ST_MEET_PASS, ACT_ST_CHALLENGE, ACT_ST_SLIDE, ACT_ST_STRIKE, ACT_ST_PRESS, ACT_ST_KNOCKED,
                ACT_ST_DOWN, ACT_ST_STUMBLE, ACT_ST_TACKLED, 25, ACT_ST_GUARD_POST, 28, ACT_ST_SIDE_VOLLEY,
                ACT_ST_JUMPING_VOLLEY, ACT_ST_OVERHEAD_KICK, ACT_ST_ONE_TOUCH, ACT_ST_DROP_VOLLEY, ACT_ST_HIGH_BALL,
                ACT_ST_HIGH_BALL_CLEAR, ACT_ST_RUN_ON, ACT_ST_RUN_ON_SHOT, ACT_ST_RUN_ON_CLEAR, ACT_ST_HIGH_STRIKE,
                ACT_ST_HEADER, ACT_ST_THROW_IN, ACT_ST_PERIOD_END, ACT_ST_CELEBRATION, ACT_ST_WALL, ACT_ST_PENALTY_KICK,
                ACT_ST_SLIDE_AT_CHASER, ACT_ST_TRICK, ACT_ST_KEEPER_FIRST_TIME, ACT_ST_HIGH_STRIKE_LEAP,
                ACT_ST_PRESS_HOLDER, ACT_ST_SLIDE_REACH, ACT_ST_INJURED, ACT_ST_GK_RECOVER, ACT_ST_GK_RISE_WITH_BALL,
                ACT_ST_GK_RISE, ACT_ST_GK_CATCH, ACT_ST_GK_REACTION_SAVE, ACT_ST_GK_DIVE_TO_LINE, ACT_ST_GK_JUMP,
                ACT_ST_GK_DIVE_AT_FEET, ACT_ST_GK_DIVE, ACT_ST_GK_DIVE_CAPPED, ACT_ST_GK_PUNCH, ACT_ST_GK_RUN_OUT,
                ACT_ST_GK_SIDE_STEP, ACT_ST_GK_SIDE_LEAP, ACT_ST_GK_PUNCH_HIGH, 160, 161, ACT_ST_SHOOT_LOOSE,
                ACT_ST_OFF_PITCH))
        return 1;
    if (IN_LIST(s, ACT_ST_LOOSE_BALL, ACT_ST_GK_READY, ACT_ST_GK_RUSH, ACT_ST_SCENE_WALK))
        return 0;
    // A kick keeps the player busy except in the listed sub-states, or when the newest contact
    // kind is 1 and entry 1 of the last touchers is this player. Both history conditions must hold
    // together.
    if (s == ACT_ST_KICK) {
        if (IN_LIST(player->actSub, 1, 128, 129, 130, 144))
            return 0;
        bool kickedOnFirst = ballObject.contactKindHistory[0] == 1 && matchState.lastTouchers[1] == player->id;
        return kickedOnFirst ? 0 : 1;
    }
    // Settling is free by default. Only when actLastTouchNotOwnSide holds does it count as busy,
    // and even then the three listed motions leave him free.
    if (s == ACT_ST_SETTLE) {
        if (!actLastTouchNotOwnSide(player))
            return 0;
        return IN_LIST(motionOf(player), MOT_ID_RUN_OUT_CRUISE, MOT_ID_STOP, MOT_ID_SETTLE_JOG_BACK) ? 0 : 1;
    }
    if (s == ACT_ST_SET_PIECE_TAKER)
        return mtTrainingKind0Variant1() ? 0 : 1;
    // The fallback starts at the first keeper state here, not at 128 as in actIgnoresBallHit, so a
    // new state number may need an entry in both functions.
    return s >= ACT_ST_GK_RECOVER;
}

// ---------------------------------------------------------------------------
// Readiness for the phase.

static void settle(PlayerObject *player)
{
    // Only state and sub-state change; speed, motion and waitFrames stay as they were. A player
    // settled here is judged by readyState24 on the next readiness call.
    player->actState = ACT_ST_SETTLE;
    player->actSub = 0;
}

// Foul and offside are stoppages too but are not in this group; the callers handle them
// separately.
static bool restartPhase(uint8_t phase)
{
    return phase == MT_PHASE_THROW_IN || phase == MT_PHASE_CORNER || phase == MT_PHASE_GOAL_KICK;
}

// Asking has a side effect: outside the three restarts the player is put into the settle state,
// whatever is returned. In a foul he is ready at once; in other phases the answer is 0 now, and
// later calls go through readyState24.
static int32_t readyState3(PlayerObject *player, uint8_t phase)
{
    if (restartPhase(phase))
        return 1;
    settle(player);
    return phase == MT_PHASE_FOUL;
}

// At a corner or goal kick only the catching keeper can be ready, and only in one of the two fall
// motions. In a foul, success also swaps the motion for a standing one.
static int32_t readyState17(PlayerObject *player, uint8_t phase)
{
    uint16_t m = motionOf(player);
    if (phase == MT_PHASE_CORNER || phase == MT_PHASE_GOAL_KICK)
        return (m == MOT_ID_GET_UP_FROM_FALL || m == MOT_ID_FOULED_FALL) && player->id == matchState.catchingKeeper;
    if (phase != MT_PHASE_FOUL)
        return 0;
    // The follow-up id belongs to the current motion, so it has to be read before the blend below.
    // A motion that leads into anything but standing is left to play on.
    uint16_t follow = player->motion->record.followId;
    if (!actMotReachedEndLess(player, 2) || (follow != 0 && follow != MOT_ID_STAND))
        return 0;
    // Heading is brought onto facing before the blend, so the player stands the way his body
    // already points.
    player->heading = player->facing;
    actMotBlendToFlip(player, MOT_ID_STAND_STOPPAGE, 0.0f, 8);
    player->motion->mirror ^= 1;   // the blend keeps the flag; the flip is ours
    return 1;
}

static int32_t readyState13(PlayerObject *player, uint8_t phase)
{
    if (phase != MT_PHASE_FOUL)
        return 0;
    if (actFoulTurnReady(player)) {
        // The sign turns the penalty area result to the player's side: side 0 gives 1, so a result
        // of -1 passes; side 1 gives -1, so a result of 1 passes. A result of 0 passes for neither
        // and goes on to the draw.
        int32_t s = player->side ? -1 : 1;
        if (mtInPenaltyArea(matchState.stoppageX, matchState.stoppageZ) * s < 0)
            return 1;
        // Each call that gets here draws again, so a refusal is not final, and the number of calls
        // affects the random sequence.
        return mtRandom(100) < 6;
    }
    // These sub-states only need the motion to be near its end. The others must also have no
    // follow-up motion, or they would be cut before it plays.
    if (IN_LIST(player->actSub, 2, 4, 7, 9, 10, 17, 128, 129))
        return actMotReachedEndLess(player, 2);
    return player->motion->record.followId == 0 && actMotReachedEndLess(player, 2);
}

// A player standing still is ready in every phase; the cases only add ways for a moving one to be
// ready. In a foul, for example, a moving player in motion 1006 is ready, while one in 586 or 1007
// is not.
static int32_t readyState24(const PlayerObject *player, uint8_t phase)
{
    bool still = player->speed == 0;
    uint16_t m = motionOf(player);
    switch (phase) {
    case MT_PHASE_THROW_IN: case MT_PHASE_CORNER: case MT_PHASE_GOAL_KICK: case MT_PHASE_OFFSIDE:
        return 1;
    case MT_PHASE_GOAL:
        return player->id == matchState.kickerId || player->facing == player->heading || still;
    case MT_PHASE_PERIOD_END:
        return IN_LIST(m, MOT_ID_LAST_STRIDES, MOT_ID_JOG, MOT_ID_WALK, MOT_ID_STAND_WATCH) || still;
    case MT_PHASE_FOUL:
        return (m < 1007 && m != 586) || still;
    default:
        return still;
    }
}

// Not a pure query: depending on the state it can settle the player, start a blend or draw a
// random number. Call it only when the player is really meant to be brought to readiness, and not
// twice for one decision.
int32_t actIsReadyForPhase(PlayerObject *player)
{
    // This gate comes before the switch, so a player in the middle of a turn or stop is neither
    // ready nor has his state changed.
    if (IN_LIST(motionOf(player), 48, 107, MOT_ID_BRAKING_TURN, MOT_ID_STOP_STRAIGHT, MOT_ID_STOP_READY, 829) ||
        player->turningFrames != 0)
        return 0;
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE);
    switch (player->actState) {
    case ACT_ST_STAND:
        return player->speed == 0;
    case ACT_ST_FREE_RUN:
        if (restartPhase(phase))
            return 1;
        // Sub-state 48 is accepted here as it is; going on to readyState3 would settle the player
        // and lose the sub-state.
        if (phase != MT_PHASE_SHOOTOUT && phase != MT_PHASE_PERIOD_END && player->actSub == 48)
            return 1;
        return readyState3(player, phase);
    case ACT_ST_DASH: case ACT_ST_RUN_IN:
        return readyState3(player, phase);
    case ACT_ST_LOOSE_BALL:
        return restartPhase(phase) || phase == MT_PHASE_FOUL;
    // In a restart the dribble is judged by motion alone, so readyState17 sees a dribbler only in
    // the other phases; its corner and goal kick branch serves the down state.
    case ACT_ST_DRIBBLE:
        if (restartPhase(phase))
            return motionOf(player) == 36 || motionOf(player) == 37;
        return readyState17(player, phase);
    case ACT_ST_DOWN:
        return readyState17(player, phase);
    case ACT_ST_RUN_TO_TARGET:
        if (player->speed == 0)
            return 1;
        if (player->actSub == 4 || player->actSub == 5)
            return 1;
        // A runner still moving is turned into a settling player and reported not ready, so the
        // next call is answered by the settle case. Sub-state 11 is exempt and keeps running.
        if (player->actSub != 11)
            settle(player);
        return 0;
    case ACT_ST_MEET_PASS:
        return phase == MT_PHASE_OFFSIDE;
    case ACT_ST_SLIDE:
        return readyState13(player, phase);
    case ACT_ST_SETTLE:
        return readyState24(player, phase);
    case ACT_ST_GUARD_POST:
        return player->actSub != 2;
    // Everyone in a taker's state is ready except the actual kicker.
    case ACT_ST_THROW_IN: case ACT_ST_GOAL_KICK: case ACT_ST_CORNER_TAKER: case ACT_ST_SET_PIECE_TAKER:
        return player->id != matchState.kickerId;
    case ACT_ST_WATCH:
        return phase != MT_PHASE_OFFSIDE;
    case ACT_ST_GK_HOLD:
        return isTraining() && phase != MT_PHASE_IN_PLAY && player->speed == 0;
    // Except in the offside phase, the keeper is moved to settle and the answer is 0 this time;
    // readiness can come from the settle case on the next call.
    case ACT_ST_GK_READY: case ACT_ST_GK_RUSH:
        if (phase != MT_PHASE_OFFSIDE)
            settle(player);
        return 0;
    case ACT_ST_SCENE_WALK:
        return phase == MT_PHASE_GOAL || phase == MT_PHASE_PERIOD_END || phase == 21 || phase == 22 ||
               phase == MT_PHASE_AFTER_OFFSIDE;
    default:
        return 0;
    }
}

// The slide or fall of a player who faces away from the referee (actor 0),
// mirrored toward the side the referee stands on, and not facing out over
// the near touchline: 1 while the motion is in the stretch from which a
// gesture toward the referee can take over.
static int32_t foulTurnWindow(const PlayerObject *player)
{
    const PlayerObject *ref = &motPlayers[0];
    int32_t a = mtAngleTo(player->posX, player->posZ, ref->posX, ref->posZ);
    int32_t d = mtAngleDiff(player->facing, a);
    if (!(mtAngleDiff(d, player->facing) > 0x2000))
        return 0;
    // The 16-bit cast wraps the difference, so the side comes out right across zero. Facing 0x1000
    // with the referee at 0xF000 gives 0x2000, hence 1; the reverse gives 0xE000, hence 0. The
    // mirror flag must equal this value.
    uint8_t positive = static_cast<uint16_t>(player->facing - a) <= 0x8000 ? 1 : 0;
    if (player->motion->mirror != positive)
        return 0;
    if ((player->posZ > 4364.5f && d >= 0x8000) || (player->posZ < -4364.5f && d <= 0x8000))
        return 0;
    // Each motion has its own stretch, in motion time with both ends included; 616 qualifies
    // throughout, and an unlisted motion never does.
    float t = timeOf(player);
    switch (motionOf(player)) {
    case MOT_ID_GET_UP: return t <= 70.0f;
    case 616: return 1;
    case MOT_ID_SLIDE_LONG: case MOT_ID_SLIDE_LONG_TURNED: return t >= 40.0f;
    case MOT_ID_SLIDE_STRAIGHT: case MOT_ID_SLIDE_STRAIGHT_TURNED: return t >= 30.0f && t <= 40.0f;
    case MOT_ID_SLIDE_HIGH_BALL: return t >= 50.0f && t <= 60.0f;
    case MOT_ID_SLIDE_ALONGSIDE: return t >= 30.0f && t <= 50.0f;
    default: return 0;
    }
}

int32_t actFoulTurnReady(const PlayerObject *player)
{
    // In the foul scene the stoppage's second actor is the fouled player
    // (the first is the offender).
    if (player->id != matchState.secondActorId)
        return 0;
    return foulTurnWindow(player);
}

// The same window as actFoulTurnReady, but without requiring the player to be the stoppage's
// second actor.
int32_t actMotionTurnsToReferee(const PlayerObject *player) { return foulTurnWindow(player); }

// ---------------------------------------------------------------------------

int32_t actMotionInterruptible(const PlayerObject *player)
{
    if (mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY || matchState.keeperHoldsBall)
        return 0;
    uint16_t m = motionOf(player);
    if (IN_LIST(m, 0, MOT_ID_STAND, MOT_ID_BRAKE_NO_JOG_OUT, 795, MOT_ID_TURN_ON_SPOT))
        return 1;
    if (m == MOT_ID_TURN_IN_PLACE)
        return timeWhole(player) >= 15;
    // recoverAt counts in steps of two time units: a value of 12 opens the motion at time 24, and
    // 23.9 is still too early because the time is truncated. Zero means the motion has no recovery
    // point and cannot be cut.
    uint8_t recover = player->motion->record.recoverAt;
    return recover != 0 && timeWhole(player) >= 2 * recover;
}

int32_t actIsSprinting(const PlayerObject *player)
{
    if (kindOf(player) == 2)
        return 0;
    if (IN_LIST(motionOf(player), MOT_ID_LAST_STRIDES, 21, MOT_ID_SPRINT, 25, 26, 27, 28, 29,
                MOT_ID_SPRINT_WATCHING_BALL))
        return 1;
    // The limit drops with tiredness, so a tired player counts as sprinting at a lower speed: 6656
    // at tiredness 0, 5456 at 100. The speed must exceed it.
    return player->speed > 6656 - 12 * player->tiredness;
}

// Only the four listed motions hold the player, until 12 before their end; with any other motion
// the answer is 1 at once.
int32_t actPastHoldMotion(const PlayerObject *player)
{
    if (IN_LIST(motionOf(player), 60, 64, 88, 843))
        return actMotReachedEndLess(player, 12);
    return 1;
}

int32_t actInNoTurnMotion(const PlayerObject *player)
{
    return IN_LIST(motionOf(player), MOT_ID_GOAL_STAND_RUN, 290, 291, 292, 294, MOT_ID_SIDE_RUN, 298, 299, 300,
                   MOT_ID_WATCH_JOG, MOT_ID_WATCH_JOG_TURNED, 312, 313, 314, 315, 316, 317, 408, 432, 433, 434, 435,
                   MOT_ID_STAND_BRAKED);
}

// The listed motions allow the turn whatever the angle; otherwise facing and heading must lie
// within 32 of each other.
int32_t actRunTurnAllowed(const PlayerObject *player)
{
    if (IN_LIST(motionOf(player), MOT_ID_RUN_IN_TURN, MOT_ID_LAST_STRIDES, MOT_ID_SHORT_STOP, MOT_ID_SPRINT, 25, 26, 27,
                28, 29, 32, 39, 40, MOT_ID_STRIKE_END, MOT_ID_TURN_STEP, MOT_ID_ACCELERATE_ONTO_BALL, 107,
                MOT_ID_TURN_TO_RECEIVE, 110, MOT_ID_RUN_PIVOT, MOT_ID_RUN_PIVOT_FAST, MOT_ID_PIVOT_SLOW,
                MOT_ID_SPRINT_WATCHING_BALL, MOT_ID_RUN_PIVOT_SYNCED, 199, 200, 201, MOT_ID_STRAFE_TURN, 203, 205,
                MOT_ID_BRAKING_TURN, MOT_ID_RUN_CYCLE, 586, 588, 589, 593, 594, MOT_ID_JOG, MOT_ID_RUN_WITH_BALL))
        return 1;
    return mtAngleDiff8(player->facing, player->heading) <= 32;
}

int32_t actUsesContactPlan(uint16_t id)
{
    if (actPlanMotionListed(id))
        return 1;
    // An id missing from the motion list can still qualify through its special action type; 0xffff
    // marks an id without one and must not be looked up.
    uint16_t type = motSpecialActionOf(id);
    return type != 0xffff && actPlanSpecialTypeListed(type) ? 1 : 0;
}

int32_t actKeepsStartSpeed(uint16_t id) { return actStartSpeedMotionListed(id) ? 1 : 0; }

int32_t actNotInMotion106(const PlayerObject *player) { return motionOf(player) != MOT_ID_ACCELERATE_ONTO_BALL; }

int32_t actInScriptedState(const PlayerObject *player)
{
    return IN_LIST(player->actState, ACT_ST_PERIOD_END, ACT_ST_FOUL_OFFENDER, ACT_ST_CELEBRATION, ACT_ST_INJURED,
                   ACT_ST_WATCH, ACT_ST_FOUL_OTHERS, ACT_ST_SHOOTOUT_WALK_UP, ACT_ST_SHOOTOUT_AFTER_KICK,
                   ACT_ST_AFTER_OFFSIDE, ACT_ST_FOUL_REFEREE);
}

// The early tests deliberately differ from actIsBusy: a kick is refused even in the sub-states
// that function calls free, a loose ball counts only in sub-state 64, and pressing is free
// although it is busy there. Motions 549 and 550 lift the busy answer for the remaining states.
int32_t actFreeForChase(const PlayerObject *player)
{
    uint8_t s = player->actState;
    if (s == ACT_ST_KICK || s == ACT_ST_LOFT)
        return 0;
    if (s == ACT_ST_LOOSE_BALL)
        return player->actSub == 64;
    if (IN_LIST(s, ACT_ST_PRESS, ACT_ST_SUPPORT_RUN, ACT_ST_GK_READY, ACT_ST_GK_RUSH))
        return 1;
    return actIsBusy(player) && !IN_LIST(motionOf(player), 549, 550) ? 0 : 1;
}

int32_t actFreeToReact(const PlayerObject *player)
{
    uint8_t s = player->actState;
    if (s == ACT_ST_SHOOT)
        return player->actSub < 4;
    // ACT_ST_RUN_ON_SHOT is not in this list, so it falls through to actIsBusy and is not free in
    // any sub-state.
    if (IN_LIST(s, ACT_ST_FIRST_TIME, ACT_ST_HIGH_BALL, ACT_ST_HIGH_BALL_CLEAR, ACT_ST_RUN_ON, ACT_ST_RUN_ON_CLEAR))
        return player->actSub < 2;
    if (s == ACT_ST_PRESS || s == ACT_ST_PRESS_HOLDER)
        return 1;
    return !actIsBusy(player);
}

int32_t actTryResumePending(PlayerObject *player)
{
    if (player->actPending == ACT_NO_STATE)
        return 0;
    // The return value says that a state was pending, not how the resumption went.
    actResumePendingState(player);
    return 1;
}

// Returns the matching bits themselves, not 0 or 1. While the block bit is held, every button
// reads as released.
uint32_t actHeldButtons(const PlayerObject *player, uint32_t mask)
{
    if (player->inputHeld & ACT_IN_BLOCK)
        return 0;
    return player->inputHeld & mask;
}

int32_t actKickButtonHeld(const PlayerObject *player)
{
    return actHeldButtons(player, ACT_IN_SHOOT) != 0;
}

int32_t actChainMotionEnd(PlayerObject *player)
{
    MotionInstance *mi = player->motion.get();
    // An unfinished motion normally gives 0. Motion 877 reports its end early, from its recovery
    // time on, but nothing is chained or blended in that case, so the caller gets 1 with the old
    // motion still running.
    if (!motIsFinished(mi))
        return mi->motionId == 877 && mi->time >= motRecTime(mi->record.recoverAt);
    switch (mi->motionId) {
    case 727: case 733:
        motChainNext(mi);
        player->act.turnHeading = player->facing;
        break;
    case 776:
        // The mirror flag is flipped after the start, so the flip applies to the new motion.
        actMotStart(player, MOT_ID_RUN_WITH_BALL, 10.0f);
        mi->mirror ^= 1;
        break;
    case MOT_ID_RECEPTION_TOUCH: case 789: case 792:
        // The player is stopped along with the change to the rest motion, so he does not slide
        // while resting.
        player->speed = 0;
        actMotStart(player, MOT_ID_REST, 0.0f);
        break;
    default:
        motChainNext(mi);
        break;
    }
    motBlendSelf(mi, 4);
    return 1;
}

int32_t actStopBeforeKeeper(PlayerObject *player)
{
    // Slow players are left alone; the limit falls by 12 per point of tiredness, so at 20 it is
    // 3600 instead of 3840.
    if (player->speed < 3840 - 12 * player->tiredness)
        return 0;
    const PlayerObject *k = &motPlayers[mtOtherTeamFirstId(player->id)];
    int32_t dir = mtAngleTo(player->posX, player->posZ, k->posX, k->posZ);
    int64_t d = mtDistSq(static_cast<int32_t>(player->posX), static_cast<int32_t>(player->posZ),
                         static_cast<int32_t>(k->posX), static_cast<int32_t>(k->posZ));
    // The limit on d is 288 squared, since mtDistSq gives a squared distance. The keeper must also
    // be slow and near the player's line of movement. On success the player has already been
    // switched to settle, sub-state 7, with a 16-frame wait.
    if (mtAngleDiff8(dir, player->heading) <= 24 && d < 82944 && k->speed < 2048) {
        player->actState = ACT_ST_SETTLE;
        player->actSub = 7;
        player->waitFrames = 16;
        return 1;
    }
    return 0;
}

// The kind is the record's kind byte shifted right by one, so a byte of 22 or 23 gives kind 11.
// Kinds 0 to 2 and 11 may claim, and the same test decides which rivals count.
static bool mayClaim(const PlayerObject *p)
{
    int32_t kind = kindOf(p);
    return kind <= 2 || kind == 11;
}

int32_t actClaimLooseBall(PlayerObject *player)
{
    int64_t d = mtDistSq(static_cast<int32_t>(player->posX), static_cast<int32_t>(player->posZ),
                         static_cast<int32_t>(ballObject.posX), static_cast<int32_t>(ballObject.posZ));
    // The limits are squared distances: 0x240000 is 1536 squared and 0x90000, below, is 768
    // squared. A player under the speed limit may claim only within the shorter one; at tiredness
    // 50 that speed limit is 4264.
    if (d >= 0x240000)
        return 0;
    int32_t toBall = mtAngleTo(player->posX, player->posZ, ballObject.posX, ballObject.posZ);
    if (mtAngleDiff(player->facing, toBall) > 0x1000)
        return 0;
    if (player->speed < 4864 - 12 * player->tiredness && d > 0x90000)
        return 0;
    if (!mayClaim(player))
        return 0;
    // Starts at 1 to pass over the referee and covers both teams. One other player already in the
    // claiming state is enough to refuse, which keeps this function from granting a second claim.
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        const PlayerObject *o = &motPlayers[id];
        if (o == player)
            continue;
        if (o->actState == ACT_ST_SHOOT_LOOSE)
            return 0;
        // This compares the stored ballDistSq of both players, not the d computed above, so the
        // field must be current for all of them. A tie does not block the claim.
        if (mayClaim(o) && o->ballDistSq < player->ballDistSq)
            return 0;
    }
    // A player who already holds the claim gets 1 again without his sub-state being reset, so
    // repeated calls do not restart the action.
    if (player->actState != ACT_ST_SHOOT_LOOSE) {
        player->actState = ACT_ST_SHOOT_LOOSE;
        player->actSub = 0;
    }
    return 1;
}
