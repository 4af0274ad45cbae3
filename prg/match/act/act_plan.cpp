// Reach planning: the speed and extra reach a player's situation gives the
// ball-reach search, the stored plan and when it is searched again, and the
// reach frame other code asks for.
#include "prg/match/act/act.h"
#include "prg/match/act/act_loco.h"
#include "prg/match/act/act_reach.h"
#include "prg/match/ball.h"
#include "prg/match/geometry.h"
#include "prg/match/records.h"
#include "prg/motion/actor.h"

static int32_t d8(int32_t a, int32_t b) { return mtAngleDiff8(a, b); }

int32_t actPlanBallReach(PlayerObject *player, int32_t minHeight, int32_t store)
{
    int32_t t = player->tiredness;
    int32_t speed, extra;
    if (matchState.ballOwnerId == player->id) {
        speed = player->topSpeed;
        extra = 256;
    } else {
        extra = matchState.ballOwnerId != 0 ? 32
                                            : actChaseTurnAllowance(player, d8(player->heading, ballObject.direction));
        if (matchState.padFocusId[player->side ? 1 : 0][0] == player->id)
            actReachPlanOf(player)->claim = 2;
        uint8_t s = player->actState;
        if (player->motion->motionId == 833) {
            speed = 8 * (256 - d8(player->facing, player->ballAngle));
            extra = 0;
        } else if (s == ACT_ST_RUN_TO_TARGET) {
            speed = 6912 - 4 * d8(player->heading, ballObject.direction) - 12 * t;
        } else if (s == 16 || s == 17 || s == 20) {
            speed = 4352 - 8 * d8(player->facing, player->ballAngle) - 12 * t;
            extra = 16;
        } else {
            speed = player->topSpeed * 97 / 100 - 4 * d8(player->heading, ballObject.direction);
        }
    }
    actBallReachFrame(player, player, speed, 0, extra, minHeight);
    if (store != 0 || player->actState == ACT_ST_RUN_TO_TARGET)
        return actStoreReachPlan(player);
    return store;
}

// The stored plan stands while it is recent and the player is still more
// than 288 units from the ball.
static bool planStands(PlayerObject *player)
{
    return actLoadReachPlan(player, player) && player->ballDistSq > 82944;
}

int32_t actChaseAtHeadHeight(PlayerObject *player)
{
    if (planStands(player))
        return 1;
    return actPlanBallReach(player, actScaleByHeight(player, -420), 1);
}

void actPlanReachIfStale(PlayerObject *player)
{
    if (!actLoadReachPlan(player, player))
        actPlanBallReach(player, actScaleByHeight(player, -420), 1);
}

void actReachFrameRefresh(PlayerObject *player)
{
    if (planStands(player))
        return;
    int32_t k = actDistSqToOwnGoal(player) <= 16777216u ? -544 : -420;
    actPlanBallReach(player, actScaleByHeight(player, k), 0);
}

int32_t actPlanReachAtHeight(PlayerObject *player, int32_t minHeight)
{
    if (planStands(player))
        return static_cast<int32_t>(player->ballDistSq);
    return actPlanBallReach(player, minHeight, 1);
}

int32_t actBallReachFrameCached(PlayerObject *player)
{
    PlayerObject *keeper = &motPlayers[player->side ? 1 : 12];
    if (!actLoadReachPlan(player, keeper))
        actReachFrameRefresh(player);
    return ballObject.reachFrame;
}

int32_t actBounceFrame() { return ballObject.kindCountdown > 223 ? 223 : ballObject.kindCountdown; }
