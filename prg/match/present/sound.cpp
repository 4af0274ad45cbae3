// Effect cues, delayed sound hooks and the end-of-period sound sequence.
#include "prg/match/present/sound.h"

#include "prg/match/services/svc_model.h"
#include "prg/match/services/svc_sound.h"
#include "core/random.h"

// Passes the match's sound requests on as slot plays and hook calls, with at most one delayed hook
// pending. The mtDelayedHook functions only file a request; mtDelayedHooksRun counts it down by
// one a call and then runs the hook. The end sequence is a small state machine in the same record:
// mtEndSequenceStart tries step A at once, mtEndSequencePoll carries on from the stored step, and
// a new start is refused until mtEndSequenceStop or mtSoundHooksSet clears the active flag.
MatchSoundHooks matchSoundHooks;
static MtSoundHookFn s_hooks[4];

void mtEffectCue(int32_t slot) { mtSnd.matchSlotPlay(slot); }

// Sound variety uses the general channel: the match sequence stays untouched.
void mtEffectCueRandom45() { mtEffectCue(sysRandomBelow(2) == 0 ? 5 : 4); }

void mtSoundHooksSet(const MtSoundHookFn hooks[4])
{
    // This leaves delayIndex at 0, not MT_DELAY_NONE; the zero delayFrames is what keeps
    // mtDelayedHooksRun idle.
    matchSoundHooks = MatchSoundHooks{};
    for (int i = 0; i < 4; i++)
        s_hooks[i] = hooks ? hooks[i] : nullptr;
}

void mtSoundHook0Run()
{
    if (s_hooks[0])
        s_hooks[0]();
}

static void delayRequest(uint32_t index, uint32_t frames)
{
    matchSoundHooks.delayFrames = frames;
    matchSoundHooks.delayIndex = index;
}

void mtDelayedHook1()
{
    // A request made while another is pending or channel 1 is busy is dropped, not queued. Hook 3
    // skips the channel test.
    if (matchSoundHooks.delayFrames == 0 && mtSnd.channelBusy(1) == 0)
        delayRequest(1, 40);
}

void mtDelayedHook2()
{
    if (matchSoundHooks.delayFrames == 0 && mtSnd.channelBusy(1) == 0)
        delayRequest(2, 40);
}

void mtDelayedHook3()
{
    if (matchSoundHooks.delayFrames == 0)
        delayRequest(3, 10);
}

void mtDelayedHooksRun()
{
    MatchSoundHooks &h = matchSoundHooks;
    if (h.delayIndex == MT_DELAY_NONE || h.delayFrames == 0)
        return;
    h.delayFrames -= 1;
    // A delay of 40 runs the hook on the 40th call; an unregistered hook just lets the request
    // lapse.
    if (h.delayFrames == 0) {
        if (h.delayIndex < 4 && s_hooks[h.delayIndex])
            s_hooks[h.delayIndex]();
        h.delayIndex = MT_DELAY_NONE;
    }
}

static void sequenceStepA()
{
    MatchSoundHooks &h = matchSoundHooks;
    // Leaving sequencePoll at step A makes the next poll try again.
    if (mtSnd.channelBusy(1))
        return;
    mtEffectCue(16);
    mtSnd.endValue(h.sequenceValue);
    mtMdl.effectSound(0);
    h.sequencePoll = MT_SEQ_STEP_B;
}

static void sequenceStepB()
{
    MatchSoundHooks &h = matchSoundHooks;
    if (h.sequenceDone)
        return;
    if (mtSnd.endPendingKind6() == 0 && mtSnd.endReady()) {
        mtEffectCue(17);
        h.sequenceDone = 1;
        h.sequencePoll = MT_SEQ_IDLE;
    }
}

void mtEndSequenceStart()
{
    MatchSoundHooks &h = matchSoundHooks;
    if (h.sequenceActive)
        return;
    h.sequenceDone = 0;
    h.sequenceValue = 10 + sysRandomBelow(3);
    h.sequenceActive = 1;
    // Set before the direct call, because a busy channel makes step A return without storing a
    // step.
    h.sequencePoll = MT_SEQ_STEP_A;
    sequenceStepA();
}

void mtEndSequencePoll()
{
    switch (matchSoundHooks.sequencePoll) {
    case MT_SEQ_STEP_A: sequenceStepA(); break;
    case MT_SEQ_STEP_B: sequenceStepB(); break;
    default: break;
    }
}

void mtEndSequenceStop()
{
    MatchSoundHooks &h = matchSoundHooks;
    mtSnd.endStop();
    h.sequenceActive = 0;
    h.sequenceDone = 0;
    h.sequencePoll = MT_SEQ_IDLE;
    mtMdl.effectSound(1);
}
