// The defensive wall at a free kick: entering the stance, its order, and
// the members' reactions to the kick chosen by a controller or by the
// computer.
#pragma once

#include <cstdint>
#include <type_traits>

#include "prg/motion/actor.h"

struct PlayerObject;

enum : uint8_t { MT_WALL_PLACES = 5 };

struct WallState {
    uint8_t wallOrder[MT_WALL_PLACES];   // member ids sorted by z (descending), 255 empty
    uint8_t wallCount;                   // 0-5
    uint8_t wallJumped;                  // 1 once a controller decided the reaction
    uint8_t wallReady;                   // the human reaction, 255 none
    uint8_t wallActive;                  // the human style, 1 or 2
    uint8_t pad[3];
};
static_assert(std::is_trivially_copyable_v<WallState>);
static_assert(sizeof(WallState) == 12);

extern WallState mtWall;

void    mtWallEnter(PlayerObject *player);
void    mtWallIdleMotion(PlayerObject *player, int32_t force);
void    mtWallIdleStep(PlayerObject *player);
int32_t mtWallMembers(const PlayerObject *player, uint8_t out[MOT_ACTOR_COUNT - 1]);
int32_t mtWallCountSub(uint16_t subState);
void    mtWallSort();
void    mtWallCpuChoice(PlayerObject *player);
void    mtWallReactions(const PlayerObject *taker);
int32_t mtWallTakesPart(const PlayerObject *player);
int32_t mtWallBreakTest();
uint8_t mtWallHumanReaction(int32_t *chargers);
