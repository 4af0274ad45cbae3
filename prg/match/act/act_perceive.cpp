// Perception: each player's cache of the ball, both goal centres and the
// other players, which the action states and the AI read instead of
// measuring again.  The match update calls the scheduled refresh (mode 0)
// for one player in eight each frame; the full refresh of the player lists
// happens on his own frame of 32, so one scheduled call in four rebuilds
// them.
#include "prg/match/act/act.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/restart/restart.h"
#include "prg/motion/actor.h"

enum : int32_t { GOAL_X = 13465, NEAR_CAP = 11 };
static_assert(sizeof(PlayerObject::nearList[0]) == NEAR_CAP, "one side's list holds NEAR_CAP ids");

static uint32_t wholeDistSq(float x0, float z0, float x1, float z1)
{
    return static_cast<uint32_t>(mtDistSq(static_cast<int32_t>(x0), static_cast<int32_t>(z0),
                                          static_cast<int32_t>(x1), static_cast<int32_t>(z1)));
}

static uint16_t angleTo(const PlayerObject *p, float x, float z)
{
    return static_cast<uint16_t>(mtAngleTo(p->posX, p->posZ, x, z));
}

static void goalFields(PlayerObject *p)
{
    float own = static_cast<float>(p->side ? GOAL_X : -GOAL_X);
    p->ownGoalAngle = angleTo(p, own, 0.0f);
    p->ownGoalDistSq = wholeDistSq(p->posX, p->posZ, own, 0.0f);
    p->attackGoalAngle = angleTo(p, -own, 0.0f);
    p->attackGoalDistSq = wholeDistSq(p->posX, p->posZ, -own, 0.0f);
}

// Nearest first; equal distances keep the order of the visit.
static void sortList(const PlayerObject *p, uint8_t *list)
{
    for (int i = 0; i < NEAR_CAP && list[i] != MT_NO_ACTOR; i++)
        for (int j = i + 1; j < NEAR_CAP && list[j] != MT_NO_ACTOR; j++)
            if (p->playerDistSq[list[j]] < p->playerDistSq[list[i]]) {
                uint8_t t = list[i];
                list[i] = list[j];
                list[j] = t;
            }
}

// A side can count a twelfth player (the shoot-out keeper who defends the
// one goal for side 0); the list holds eleven, so once it is full a nearer
// player takes the place of the farthest and a farther one is left out.
static void listAdd(const PlayerObject *p, uint8_t *list, int *count, uint8_t id)
{
    if (*count < NEAR_CAP) {
        list[(*count)++] = id;
        return;
    }
    int far = 0;
    for (int i = 1; i < NEAR_CAP; i++)
        if (p->playerDistSq[list[i]] >= p->playerDistSq[list[far]])
            far = i;
    if (p->playerDistSq[id] < p->playerDistSq[list[far]])
        list[far] = id;
}

void actPerceptionRefresh(PlayerObject *player, int32_t mode)
{
    float tx, tz;
    if (mode == 2) {
        tx = player->posX;
        tz = player->posZ;
        mtRestartSpot(&tx, &tz, matchState.kickerId);
    } else {
        tx = ballObject.posX;
        tz = ballObject.posZ;
    }
    player->ballAngle = angleTo(player, tx, tz);
    player->ballDistSq = wholeDistSq(player->posX, player->posZ, tx, tz);
    player->ballDist = static_cast<int32_t>(mtSqrt(static_cast<float>(player->ballDistSq)));

    uint32_t frame = gameSettings.matchFrame;
    if (mode == 0 && (frame & 31) != (player->id & 31u)) {
        if (matchState.padFocusId[player->side ? 1 : 0][0] == player->id)
            goalFields(player);
        return;
    }
    goalFields(player);

    uint8_t *lists = &player->nearList[0][0];
    for (int i = 0; i < 2 * MOT_SIDE_PLAYERS; i++)
        lists[i] = MT_NO_ACTOR;
    int count[2] = {0, 0};
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *q = &motPlayers[id];
        if (q == player || !q->motion->live)
            continue;
        int s = q->side ? 1 : 0;
        player->playerAngle[id] = angleTo(player, q->posX, q->posZ);
        player->playerDistSq[id] = wholeDistSq(player->posX, player->posZ, q->posX, q->posZ);
        listAdd(player, player->nearList[s], &count[s], static_cast<uint8_t>(id));
    }
    sortList(player, player->nearList[0]);
    sortList(player, player->nearList[1]);
}

void actBallAngleRefreshAll()
{
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        p->ballAngle = angleTo(p, ballObject.posX, ballObject.posZ);
    }
}
