// Trick moves: the trick-input recognition of a human ball holder and the
// trick state 64 with its helpers.
#pragma once

#include <cstdint>

struct PlayerObject;

// Updates the gesture trackers and the player's trickRequest bits.
void    actTrickInput(PlayerObject *player);
// Turns the first request into a trick (state 64) or a hurdle; 1 when it acted.
int32_t actTrickFromRequest(PlayerObject *player);
// Clears the requests and trackers at the start of a new ball action.
int32_t actTrickInputReset(PlayerObject *player);

// Handler of state 64.
void    actStateTrick(PlayerObject *player);
// Starts the flick motion 608 of the flick kick; 1 when started.
int32_t actTrickFlickStart(PlayerObject *player);
// 1 when the nearest opponent within 384 is in a sliding tackle.
uint8_t actSlideTackleNear(PlayerObject *player);
// Ends a carry and hurdles (state 18).
void    actTrickHurdle(PlayerObject *player);
// End of a trick motion: chain, resume the pending state, else stand, dash
// on (motion 55) or run (state 1 sub-state 19).
void    actTrickEnd(PlayerObject *player);
