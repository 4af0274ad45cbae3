// Names other subsystems use for operations of the match engine.  Each is
// the same operation as the engine's own name; new code should call the
// engine's name.
#pragma once

#include <cstdint>

#include "prg/match/present/camera.h"
#include "prg/match/present/flags.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/training_flags.h"

// Forwards calls under a second set of names to the engine's clock, camera, random, training and
// flag operations, and keeps no state of its own. Arguments go through unchanged, so the ranges
// and order of calls of the engine function apply here too. Two status readers differ: one peeks a
// fixed flag, the other reads the shared matchFlags record directly.
inline void mtSceneFrameTick() { mtMatchTick(); }
inline void mtNetMatchFrame() { mtNetMatchTick(); }
inline void mtPhaseReset() { mtPhaseClear(); }
// margin is the dead zone: the angle stays put within it and otherwise moves a full step. Target
// 0x1000, angle 0, step 0x400 and margin 0x800 give 0x400. The result may need masking to 16 bits.
inline int32_t mtAngleStepIfFar(int32_t target, int32_t angle, int32_t step, int32_t margin)
{
    return mtAngleStepToward(target, angle, step, margin);
}
inline void mtSaveRandomState() { mtRandomSeedTake(); }
inline void mtCameraSetupReset() { mtCameraViewDefaults(); }

inline int32_t mtTrainingPlainDrill() { return mtTrainingKind0Variant0(); }
inline uint32_t mtTrainingLesson() { return mtTrainingSituationGet(); }
// Writes through the situation setter, the counterpart of the getter behind mtTrainingLesson.
inline void mtTrainingDrillKindSet(uint32_t kind) { mtTrainingSituationSet(kind); }
inline void mtTrainingDrillLevelSet(uint32_t level) { mtTrainingSituationByteSet(level); }
inline void mtTrainingWordSet0(uint32_t v) { mtTrainingSetting0Set(v); }
inline void mtTrainingWordSet1(uint32_t v) { mtTrainingSetting1Set(v); }
inline void mtTrainingWordSet2(uint32_t v) { mtTrainingSetting2Set(v); }
// The team AI's "second side keeps its shape" test is the AI special situation.
inline int32_t mtTrainingShapeDrill() { return mtTrainingAiSpecial(); }

inline uint8_t mtSideNearestPlayer(int32_t side) { return mtPadFocusGet(side); }
inline void mtReqScorePanelShow() { mtReqResultShow(); }
inline void mtReqScorePanelClose() { mtReqResultScores(); }
inline void mtReqScorePanelFlashTeam(int16_t team) { mtReqResultText(team); }
inline void mtReqScorePanelFlashOff() { mtReqResultTextHide(); }
inline void mtReqInfoText(int32_t shown) { mtReqReplayCaption(shown); }
inline void mtReqPlayerPanel(int32_t shown) { mtReqPlayerCaption(shown); }
inline void mtReqPlayerPanelActor(uint32_t id) { mtReqPlayerCaptionFor(id); }
inline int32_t mtFlagsBusy() { return mtShootoutSetupBusy(); }
inline void mtReqHudValue(uint32_t kind) { mtReqOutOfPlay(kind); }
inline int32_t mtReqStatusFlag3() { return mtFlagPeek(MF_STATUS, 3); }
inline uint32_t mtReqStatusValue() { return matchFlags.statusValue; }
