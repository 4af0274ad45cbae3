// The match's calls into the network match layer, which sits above the
// match: each goes through the network service (mtNet), whose offline
// entries keep the match as it is without a network game.
#include "prg/match/ball/goalline.h"
#include "prg/match/restart/kickoff.h"
#include "prg/match/rules/foul.h"
#include "prg/match/rules/inplay.h"
#include "prg/match/services/svc_net.h"
#include "prg/match/state/st_setpiece.h"

void mtNetPhaseHandOver(uint8_t phase) { mtNet.phaseHandOver(phase); }
void mtNetReadyReset() { mtNet.readyReset(); }
void mtNetEventRaise(int32_t flag) { mtNet.eventRaise(flag); }
void mtNetRestartHandshake() { mtNet.restartHandshake(); }
int32_t netSetPieceButtons(PlayerObject *taker) { return mtNet.setPieceButtons(taker); }
