// The action-state model: the pending state, the install step that puts the
// built handlers over the stand-ins, the player's abilities and the ratings
// cached from them, and the controller options by padSlot.
#include "prg/match/state/st_ball.h"
#include "prg/motion/locomotion.h"
#include "prg/match/state_kick/st_shot.h"
#include "prg/match/state_kick/st_kick.h"
#include "prg/match/state/st_setpiece.h"
#include "prg/match/state_duel/meet_views.h"
#include "prg/match/state_duel/st_receive.h"
#include "prg/match/state_duel/st_loose_state.h"
#include "prg/match/state_duel/st_challenge.h"
#include "prg/match/state_kick/st_first.h"
#include "prg/match/state_duel/st_press.h"
#include <cstring>

#include "prg/match/strike/act_trick.h"
#include "prg/match/act/act_body.h"
#include "prg/match/act/act_services.h"
#include "prg/match/people/squad.h"
#include "prg/match/act/act.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/core/actors.h"
#include "prg/match/core/match_queries.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/actor.h"

// ---------------------------------------------------------------------------
// Pending state.

static uint16_t entrySubState(uint8_t code)
{
    switch (code) {
    case ACT_ST_SHOOT: return 1;
    case ACT_ST_KICK: return 2;
    case ACT_ST_PASS: return 8;
    case ACT_ST_SCENE_WALK: return 24;
    default: return 0;
    }
}

void actResumePendingState(PlayerObject *player)
{
    uint8_t code = static_cast<uint8_t>(player->actPending & 0xff);
    player->actState = code;
    player->actSub = entrySubState(code);
    player->actPending = ACT_NO_STATE;
}

// ---------------------------------------------------------------------------
// Install.

// The handlers this subsystem has built, by state code.  Each state family
// adds its codes here when its file in state/ lands; until then the table's
// stand-in (actions_pending.cpp, stand_play.cpp) runs the code.
struct ActStateEntry {
    uint8_t         code;
    MtActionStateFn fn;
};
static const ActStateEntry s_built[] = {
    {ACT_ST_STAND, actStateStand},
    {ACT_ST_RUN_TO_TARGET, actStateRunToTarget},
    {ACT_ST_STRIKE, actStateStrikeBall},
    {ACT_ST_PASS, actStatePass},
    {ACT_ST_MEET_PASS, actStateMeetPass},
    {ACT_ST_FIRST_TIME, actStateFirstTime},
    {ACT_ST_KEEPER_FIRST_TIME, actStateFirstTime},
    {ACT_ST_FREE_RUN, actStateFreeRun},
    {ACT_ST_CHALLENGE, actStateChallenge},
    {ACT_ST_DRIBBLE, actStateDribble},
    {ACT_ST_DASH, actStateDash},
    {ACT_ST_SHOOT, actStateShoot},
    {ACT_ST_SHOOT_LOOSE, actStateShoot},
    {ACT_ST_CROSS, actStateCross},
    {ACT_ST_TRICK, actStateTrick},
    {ACT_ST_KICK, actStateKick},
    {ACT_ST_LOFT, actStateKick},
    {ACT_ST_PENALTY_KICK, actStatePenaltyKick},
    {ACT_ST_RUN_IN, actStateRunIn},
    {ACT_ST_GUARD_POST, actStateGuardPost},
    {ACT_ST_RUN_TO_CORNER_FLAG, actStateRunToCornerFlag},
    {ACT_ST_LOOSE_BALL, actStateGoForBall},
    {ACT_ST_SCENE_WALK, actStateSceneWalkHandler},
    {ACT_ST_KNOCKED, actStateKnocked},
    {ACT_ST_TACKLED, actStateTackled},
    {ACT_ST_DOWN, actStateDown},
    {ACT_ST_SIDE_VOLLEY, actStateSideVolley},
    {ACT_ST_JUMPING_VOLLEY, actStateJumpingVolley},
    {ACT_ST_OVERHEAD_KICK, actStateOverheadKick},
    {ACT_ST_ONE_TOUCH, actState33},
    {ACT_ST_DROP_VOLLEY, actState34},
    {ACT_ST_HIGH_BALL, actStateHighBall},
    {ACT_ST_HIGH_BALL_CLEAR, actStateHighBall},
    {ACT_ST_RUN_ON, actStateRunOnContact},
    {ACT_ST_RUN_ON_SHOT, actStateRunOnContact},
    {ACT_ST_RUN_ON_CLEAR, actStateRunOnContact},
    {ACT_ST_HIGH_STRIKE, actState41},
    {ACT_ST_HEADER, actState42},
    {ACT_ST_HIGH_STRIKE_LEAP, actState66},
    {ACT_ST_SLIDE, actStateSlide},
    {ACT_ST_SLIDE_AT_CHASER, actStateSlide},
    {ACT_ST_SLIDE_REACH, actStateSlide},
    {ACT_ST_PRESS, actStatePress},
    {ACT_ST_PRESS_HOLDER, actStatePress},
    {ACT_ST_COVER, actStateCover},
    {ACT_ST_HOLD_BACK, actStateHoldBack},
};
static const int s_builtCount = static_cast<int>(sizeof s_built / sizeof s_built[0]);

static int32_t svcIsSecondNearBall(const PlayerObject *player) { return actIsSecondNearBall(player); }

// The chase point: the reach point of his head-height chase plan.
static void svcChasePoint(PlayerObject *player, float out[2])
{
    actChaseAtHeadHeight(player);
    out[0] = actReachX();
    out[1] = actReachZ();
}

// The services the actor update asks of the player actions.  The ball
// reaction of an action that plays out (the stumble asks it with context 22)
// is the next-action chooser.
static const MtActionsService s_service = {actPerceptionRefresh,   svcIsSecondNearBall,    actFramesForSpeed,
                                           actBallReachFrameCached, svcChasePoint,         actClaimsBall,
                                           actCanStretch,          actBallFall,            actShotKick,
                                           actCrossReceiverChoose, actCrossKick,           actPassReceiverChoose,
                                           actKickErrorDraw,       actChooseNextAction,    actKickBlockReaction};

void actServicesInstall()
{
    mtActionsServiceSet(&s_service);
    motSetSpeedDriven(actUsesContactPlan);
    motSetStartSpeedKept(actKeepsStartSpeed);
}

void actInstall()
{
    for (int i = 0; i < s_builtCount; i++)
        mtActionStateSet(s_built[i].code, s_built[i].fn);
    actServicesInstall();
    actRunStepInstall();
}

// ---------------------------------------------------------------------------
// Abilities and cached ratings.

// The record keeps twelve words: the eleven ability words and, last, the
// word whose low field is the keeper's catching ability.
uint32_t actAbilityWord(const PlayerObject *player, int32_t w)
{
    if (w < 1 || w > MT_ABILITY_WORDS)
        return 0;
    return mtFlow.abilityWord(player, w);
}

int32_t actAbility(const PlayerObject *player, int32_t w, int32_t shift, int32_t floor)
{
    int32_t v = static_cast<int32_t>((actAbilityWord(player, w) >> shift) & 0x7f);
    return mtAbilityScale(v, floor);
}

int32_t actHeightCm(const PlayerObject *player) { return 148 + static_cast<int32_t>(actAbilityWord(player, 11) >> 26); }

static int32_t clamp100(int32_t v) { return v < 0 ? 0 : v > 100 ? 100 : v; }

// The set-up values of the match actors, with the record's condition taken
// as the middle grade (2) until the player records carry it.
void actRatingsCache(PlayerObject *player)
{
    int32_t t = player->tiredness;
    player->runSpeed = 3 * (actAbility(player, 3, 0, 40) - 4 * t) + 6160;
    // The keeper's punch cap adds a speed term of the player to 5 x his jump
    // ability - 3584: his running speed (left at 0, every punch ran at a
    // negative speed and the one-handed punch was never kept).
    player->keeper.speedTerm = player->runSpeed;
    player->topSpeed = 12 * actAbility(player, 2, 0, 40) - 16 * t + 7542;
    player->keeper.reachSpeed = player->topSpeed;
    player->kickBoost = static_cast<uint16_t>(24576 + 80 * actAbility(player, 4, 7, 30));
    player->bodyStrength = static_cast<uint8_t>(clamp100(actAbility(player, 1, 18, 50)));
    player->getUpSkill = static_cast<uint8_t>(clamp100(actAbility(player, 1, 4, 20)));
    player->tackleRating = static_cast<uint8_t>(clamp100(actAbility(player, 1, 11, 20)));
}

// ---------------------------------------------------------------------------
// Controller options.

PadMatchOptions actPadMatchOptions[8];

const PadMatchOptions *actPadOptions(const PlayerObject *player)
{
    static const PadMatchOptions none = {};
    return player->padSlot < 8 ? &actPadMatchOptions[player->padSlot] : &none;
}
