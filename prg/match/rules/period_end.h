// The end of a period (phase 10): what follows the period, the result's
// classification for the end-of-period presentation, the players walking off
// and the hand-over to the highlights (phase 14), and the shoot-out record
// the period end reads.
#pragma once

#include <cstdint>
#include <type_traits>

#include "prg/motion/actor.h"

struct PeriodEndRecord {
    uint8_t  afterPeriodCode;      // phsAfterPeriod: 0-3 over, 4 shoot-out, 5 next period, 6 extra time
    uint8_t  periodEndSubStep;     // sub-step of steps 1 and 2
    uint8_t  periodEndKind;        // 0 goes on, 1 over, 2 forced, 3 first win target, 4 target 5, 5 target 6
    uint8_t  periodEndSide;        // side the kind refers to, 2 none
    uint8_t  periodEndWinner;      // phsMatchWinner
    uint8_t  periodEndHumanSides;  // bit s: side s has a controller
    uint8_t  periodEndFlags;       // bit 3 motion bank 5 loaded, bit 4 golden or silver goal
    uint8_t  presentationByte;     // handed to the start routine; 255 after the classification
    uint16_t periodEndWaitLimit;   // longest wait of step 1 (frames), set by the presentation
    uint8_t  presentation[96];     // the presentation's values
    uint16_t counters[2];
    uint8_t  walkOffDelay[MOT_ACTOR_COUNT];    // per actor: frames before he walks off
};
static_assert(std::is_trivially_copyable_v<PeriodEndRecord>);

extern PeriodEndRecord mtPeriodEnd;

// The start routine gets the stored presentation byte and periodEndSide.
typedef void (*MtPeriodEndStartFn)(uint8_t presentation, uint8_t side);
typedef int32_t (*MtPeriodEndPollFn)();
// The substitution scene's routine, called as the scene starts and as it
// ends (MT_SUBS_SCENE_BEGIN, MT_SUBS_SCENE_END).
typedef void (*MtSubsSceneFn)(int32_t when);
enum : int32_t { MT_SUBS_SCENE_BEGIN = 0, MT_SUBS_SCENE_END = 1 };

void    mtPhasePeriodEnd();
// The match flow's routines: the two of the period end and the substitution
// scene's (each may be null).
void    mtPeriodEndCallbacksSet(MtPeriodEndStartFn start, MtPeriodEndPollFn poll, MtSubsSceneFn subsScene);
// Calls the registered substitution scene routine, when there is one.
void    mtSubsSceneRoutineCall(int32_t when);
// The period-end scene's set-up, run once the period's end is classified,
// and its preparations, run after it unless a shoot-out has just ended (the
// scenes install both at every match set-up; null: nothing to run).
void    mtPeriodEndSceneHookSet(void (*setUp)(), void (*prepare)());
void    mtPeriodEndClassify();
uint8_t mtSidePadPort(int32_t side);
int32_t mtPeriodEndHumanSide();
// The record at match set-up; the wait limit (the presentation's value) is
// 9 seconds until the presentation sets its own.
void    mtPeriodEndReset();
