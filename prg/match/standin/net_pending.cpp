// Stand-ins for the human player's action choice and button tests, replaced
// when the player-action subsystem builds them: no word, no button held.
#include "prg/match/standin/net_pending.h"

#include "prg/motion/actor.h"

uint16_t actHumanActionWord(PlayerObject *) { return 0; }
void     actHumanActionClear(PlayerObject *player) { player->act.kickKind = 0; }
int32_t  actSetPieceButtonHeld(const PlayerObject *) { return 0; }
// The session has no rule yet for turning the received request into the
// taker's pressed buttons: his own buttons stand, nothing is pressed.
void     netInputHandOverPending(PlayerObject *) {}
