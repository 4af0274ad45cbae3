// Effect cues, the delayed sound hooks and the end-of-period sound sequence.
//
// The match never plays sounds itself: it asks for match sound slots by
// number, and runs the four hooks the sound system registers, some after a
// delay counted in frames.  The record is plain data (the pending step of the
// end sequence is a step code); the hook pointers are kept apart.
#pragma once

#include <cstdint>

typedef void (*MtSoundHookFn)();

enum : uint8_t {
    MT_SEQ_IDLE   = 0,
    MT_SEQ_STEP_A = 1,     // waits for stream channel 1
    MT_SEQ_STEP_B = 2,     // waits for the sound system
    MT_DELAY_NONE = 4,
};

struct MatchSoundHooks {
    uint32_t delayFrames;      // frames until the pending hook runs; 0 = none
    uint32_t delayIndex;       // hook 1-3 to run when the delay ends; 4 = none
    uint32_t sequenceValue;    // 10-12
    uint8_t  sequenceDone;
    uint8_t  sequenceActive;
    uint8_t  sequencePoll;     // MT_SEQ_*
    uint8_t  spare;
};

extern MatchSoundHooks matchSoundHooks;

void mtEffectCue(int32_t slot);
void mtEffectCueRandom45();
// Clears the record and takes the four hooks (slot 0 for the commentary,
// slots 1-3 run after a delay).
void mtSoundHooksSet(const MtSoundHookFn hooks[4]);
void mtSoundHook0Run();
void mtDelayedHook1();
void mtDelayedHook2();
void mtDelayedHook3();
void mtDelayedHooksRun();
void mtEndSequenceStart();
void mtEndSequencePoll();
void mtEndSequenceStop();
