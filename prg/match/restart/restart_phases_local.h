// Helpers the corner, goal-kick and penalty phases share (corner.cpp).
#pragma once

#include <cstdint>

#include "prg/match/core/records.h"

struct PlayerObject;

PlayerObject *rpActor(uint8_t id);          // the actor, actor 1 for an id out of range
PlayerObject *rpTaker();                    // rpActor(kickerId)
void    rpSideDefendingSet(const PlayerObject *taker);
void    rpSideDefendingRestore();
int32_t rpFade(int32_t direction);          // fade by 16 a frame; 1 when done
bool    rpNearMissSpot();
bool    rpReplayAllowed();
bool    rpDelayDone();
bool    rpInjuryStep();
void    rpStepDispatch(const MtPhaseFn *steps, int32_t count);
void    rpDelayTail(uint8_t next);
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
void    rpBallUpdate();                     // ballUpdate (offside.cpp)

// From the line-up change code not built yet (restart_phases_pending.cpp).
void    mtModelSwapQueueReset();
