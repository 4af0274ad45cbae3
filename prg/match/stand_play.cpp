// Stand-ins for the player action states (the states that play the ball and
// move off the ball) and for their routines that the player actions call.
// The real subsystem installs its handlers over these and deletes a
// routine's stand-in when it builds the routine.
#include "prg/match/act/act.h"
#include "prg/match/act/act_reach.h"
#include "prg/match/records.h"
#include "prg/match/stand_states.h"
#include "prg/motion/actor.h"

MT_PUPPET(MT_FAMILY_PLAY, actState0)
MT_PUPPET(MT_FAMILY_PLAY, actState1)
MT_PUPPET(MT_FAMILY_PLAY, actStateDribble)
MT_PUPPET(MT_FAMILY_PLAY, actState3)
MT_PUPPET(MT_FAMILY_PLAY, actState4)
MT_PUPPET(MT_FAMILY_PLAY, actState5)
MT_PUPPET(MT_FAMILY_PLAY, actState9)
MT_PUPPET(MT_FAMILY_PLAY, actState11)
MT_PUPPET(MT_FAMILY_PLAY, actState12)
MT_PUPPET(MT_FAMILY_PLAY, actState15)
MT_PUPPET(MT_FAMILY_PLAY, actState17)
MT_PUPPET(MT_FAMILY_PLAY, actState21)
MT_PUPPET(MT_FAMILY_PLAY, actState22)
MT_PUPPET(MT_FAMILY_PLAY, actState23)
MT_PUPPET(MT_FAMILY_PLAY, actState26)
// The loose-ball pursuit is a puppet that runs to the ball's reach point
// under the side's chase coordination: a chaser who hands the chase over
// leaves for the run to a target.
static void actStateGoForBall(PlayerObject *player)
{
    mtStandNote(MT_FAMILY_PLAY, "actStateGoForBall", player);
    actChaseAtHeadHeight(player);
    player->targetX = actReachX();
    player->targetZ = actReachZ();
    if (!actChaseCoordinate(player)) {
        player->actState = ACT_ST_RUN_TO_TARGET;
        player->actSub = 0;
        return;
    }
    mtPuppetStep(player);
}
MT_PUPPET(MT_FAMILY_PLAY, actState29)
MT_PUPPET(MT_FAMILY_PLAY, actState30)
MT_PUPPET(MT_FAMILY_PLAY, actState31)
MT_PUPPET(MT_FAMILY_PLAY, actState32)
MT_PUPPET(MT_FAMILY_PLAY, actState33)
MT_PUPPET(MT_FAMILY_PLAY, actState34)
MT_PUPPET(MT_FAMILY_PLAY, actState36)
MT_PUPPET(MT_FAMILY_PLAY, actState38)
MT_PUPPET(MT_FAMILY_PLAY, actState41)
MT_PUPPET(MT_FAMILY_PLAY, actState42)
MT_PUPPET(MT_FAMILY_PLAY, actState54)
MT_PUPPET(MT_FAMILY_PLAY, actState66)
MT_PUPPET(MT_FAMILY_PLAY, actState253)

void mtStandPlayInstall()
{
    static const struct {
        uint8_t         code;
        MtActionStateFn fn;
    } table[] = {
        {0, actState0},   {1, actState1},   {2, actStateDribble}, {3, actState3},   {4, actState4},
        {251, actState4}, {5, actState5},   {6, actState5},       {9, actState9},   {11, actState11},
        {12, actState12}, {15, actState15}, {67, actState15},     {17, actState17}, {21, actState21},
        {22, actState22}, {23, actState23}, {26, actState26},     {27, actStateGoForBall},
        {29, actState29}, {30, actState30}, {31, actState31},     {32, actState32}, {33, actState33},
        {34, actState34}, {36, actState36}, {37, actState36},     {38, actState38}, {39, actState38},
        {40, actState38}, {41, actState41}, {42, actState42},     {54, actState54}, {66, actState66},
        {253, actState253},
    };
    for (const auto &e : table)
        mtActionStateSet(e.code, e.fn);
}

// ---------------------------------------------------------------------------
// Routines the player actions call, with the answer "nothing happened".

// Reception chooser: no reception.
int32_t actChooseReception(PlayerObject *, int32_t) { return 255; }
// Lane search: nobody in the lane.
int32_t actLaneBlockers(int32_t side, float, float, int32_t, int32_t, uint32_t)
{
    uint8_t *pair = matchState.sideChasers[side ? 1 : 0];
    pair[0] = pair[1] = MT_NO_ACTOR;
    return MT_NO_ACTOR;
}
// Run verdict of the run to target: full run with the dash bit; within 768
// units of the target "watch the ball" (the settling moves take him in);
// else run.
int32_t actRunGaitChoice(PlayerObject *player, int32_t, int32_t, int32_t, uint32_t distSq, uint32_t, int32_t)
{
    if (player->inputHeld & ACT_IN_DASH)
        return 4;
    return distSq < 0x90000 ? 2 : 3;
}
