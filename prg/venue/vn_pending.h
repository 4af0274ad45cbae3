// What the venue reads of subsystems that are not in the tree yet, each
// answered by a stand-in in vn_pending.cpp (listed with what replaces it in
// prg/game/match_standins.cpp).
#pragma once

#include <cstdint>

// Network play: a session runs (0: none; the network branch of the
// pre-match scene waits for the session layer).
int32_t scnNetIsActivePending();
// Career engine: the current competition's kind (0: no competition).
int32_t scnCompetitionKindPending();
// Training mode: the variant of its sub-mode (0).
int32_t scnTrainingVariantPending();
// Cameras of play: the broadcast camera's flag (0: clear).
int32_t scnBroadcastFlagPending();
// Replays: the x of the replay's event player in the present replay frame
// (0: none recorded).
float    scnReplayEventXPending();
