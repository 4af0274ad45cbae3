// Small queries of the match engine that the action code and the AI share:
// side ids, the penalty areas, ability scaling, the frame-rate mode and the
// bone facing of a posed player.
#pragma once

#include <cstdint>

struct PlayerObject;

// First id of the player's own side (1 for ids below 12, else 12) and of
// the other side (the opposing goalkeeper).
uint8_t mtOwnTeamFirstId(uint32_t id);
uint8_t mtOtherTeamFirstId(uint32_t id);
// +1 or -1 (the end) when the point lies in a penalty area (|z| < 5160 and
// |x| > 9241), else 0.  Defined with the offside call (inplay.cpp).
int32_t mtInPenaltyArea(float x, float z);
// A 7-bit ability above a floor rescaled to 0..100 (up to 145 for 127 above
// floor 40): (v - floor) x 100 / (100 - floor); 0 when v is at most floor.
int32_t mtAbilityScale(int32_t v, int32_t floor);
// The frame-rate mode: 1 at 50 frames per second, 0 at 60.  (The fast-game
// option is mtGameSpeedGet, in squad.h.)
int32_t mtFrameRateMode();
// How far a controller has the player: 1 when he owns the ball or is his
// side's nearest player while his control kind is 1; 0 while the computer
// steers him (kind 2) or no controller slot holds him; else 2 when the
// slot's switch style is 0, 1 otherwise.
int32_t mtPlayerControlLevel(const PlayerObject *player);
// The Angle16 in which a bone's axis points on the pitch.  Until the posed
// skeleton answers it, the player's facing.
int32_t mtBoneFacing(const PlayerObject *player, int32_t bone);
