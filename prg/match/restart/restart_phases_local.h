// Helpers the free-kick, corner, goal-kick and penalty phases share (corner.cpp).
#pragma once

#include <cstdint>

#include "prg/match/core/records.h"
#include "prg/match/restart/restart_steps.h"

// Declares free functions with no object to hold between calls: the caller passes in its step
// table and length, step numbers or a readiness test, and the taker is looked up from the shared
// kicker id.
struct PlayerObject;

// An id outside 1-22 gives actor 1, so the result alone can't show that no taker is set; test the
// id with spValidId first.
PlayerObject *rpTaker();                    // rpActor(kickerId)
void    rpSideDefendingSet(const PlayerObject *taker);
void    rpSideDefendingRestore();
bool    rpNearMissSpot();
bool    rpReplayAllowed();
bool    rpDelayDone();
bool    rpInjuryStep();
void    rpInjuryNotice();
void    rpStepDispatch(const MtPhaseFn *steps, int32_t count);
void    rpDelayTail(uint8_t next, bool expressionsReset);
void    rpSubsStep(uint8_t none, uint8_t done);
bool    rpTakerPrepWaits();
bool    rpAfterCut();
void    rpAfterCutPlace();
void    rpTakerMotionsNeed(const PlayerObject *taker);
int32_t rpApproach(uint8_t takerState, bool (*ready)(), uint8_t thisStep);
bool    rpOnPitch(PlayerObject *player);
void    rpBenchIfOut(PlayerObject *player, uint8_t takerId);
void    rpBallAngleRefreshAll();
void    rpTakerChoose();
void    mtCornerSceneSetUp();

// From the line-up change code not built yet (restart_phases_pending.cpp).
void    mtModelSwapQueueReset();
