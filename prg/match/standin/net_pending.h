// The player-action services the network client's player calls; they
// answer with stand-ins until the human player's action choice is built,
// and the session's hand-over of a received request to a taker's buttons.
#pragma once

#include <cstdint>

struct PlayerObject;

uint16_t actHumanActionWord(PlayerObject *player);   // the on-ball action word from his input
void     actHumanActionClear(PlayerObject *player);  // clears the word and its match companions
int32_t  actSetPieceButtonHeld(const PlayerObject *player);
void     netInputHandOverPending(PlayerObject *player);
