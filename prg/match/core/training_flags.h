// Training situation flags.  The challenge training runs on the match with
// GameSettings.matchType 5 and describes the drill in GameSettings words; the
// match reads them only through these accessors, which all answer "not
// training" outside match type 5.
#pragma once

#include <cstdint>

void     mtTrainingKindSet(uint32_t k);
uint32_t mtTrainingKindGet();          // 5 outside training
int32_t  mtTrainingKindIs0();
int32_t  mtTrainingKindIs1();
int32_t  mtTrainingKindIs2();
int32_t  mtTrainingKindIs4();
void     mtTrainingVariantSet(uint32_t v);
uint32_t mtTrainingVariantGet();       // 5 outside kind 0
int32_t  mtTrainingKind0Variant0();
int32_t  mtTrainingKind0Variant1();
int32_t  mtTrainingKind0Variant2();
int32_t  mtTrainingKind0Variant3();
int32_t  mtTrainingKind0Variant4();
void     mtTrainingSituationSet(uint32_t s);
uint32_t mtTrainingSituationGet();     // 0 outside kind 1
void     mtTrainingSituationByteSet(uint32_t b);
void     mtTrainingDrillSet(uint32_t d);
uint32_t mtTrainingDrillGet();         // 39 (no drill) outside kind 2
void     mtTrainingSetting0Set(uint32_t v);
void     mtTrainingSetting1Set(uint32_t v);
void     mtTrainingSetting2Set(uint32_t v);
void     mtTrainingTimeSet(uint16_t seconds);
uint16_t mtTrainingTimeGet();
uint32_t mtTrainingSetting4Get();
int32_t  mtTrainingFixedTaker();
// The three special-situation tests: read by the ball and keeper code, by the
// AI and set pieces, and by the goal frame and goal line.
int32_t  mtTrainingSceneSpecial();
int32_t  mtTrainingAiSpecial();
int32_t  mtTrainingGoalLineSpecial();
