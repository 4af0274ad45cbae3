// The speech over the line-up scene before the kick-off: the phrase groups
// reset and the competition facts worked out, the opening, the venue and a
// remark each on the line-up and on the teams ready to start.  During the
// scene the phase byte is the scene's step.
#include "prg/commentary/cmt_clock.h"
#include "prg/commentary/cmt_local.h"

#include "shell/shell_modes.h"

namespace {

enum : int32_t {
    SHOT_VENUE_FIRST = 7,
    SHOT_VENUE_LAST = 10,
    SHOT_LINEUP_A = 16,
    SHOT_LINEUP_B = 17,
    SHOT_READY = 20,
    KIND_WORLD_FINAL = 15,
};

CommentaryContext &ctx() { return *cmtGetContext(); }
int32_t shotKind(void) { return cmtServices().sceneShotKind(); }
bool silent(void) { return !cmtVoiceBusy(); }

int32_t stepNext(void)
{
    cmtStateNext(0);
    return 0;
}

int32_t stepPrepare(void)
{
    cmtQueueClear();
    cmtPhrasesResetAll();
    cmtLeagueFacts();
    cmtStateSet(0, 0);
    return stepNext();
}

int32_t stepOpening(void)
{
    cmtOpening();
    return stepNext();
}

int32_t stepVenue(void)
{
    int32_t k = shotKind();
    if (k >= SHOT_VENUE_FIRST && k <= SHOT_VENUE_LAST)
        cmtVenueRemark();
    return stepNext();
}

int32_t stepLineup(void)
{
    int32_t k = shotKind();
    if (k == SHOT_LINEUP_A || k == SHOT_LINEUP_B) {
        if (silent())
            cmtSayClock(102);
        return stepNext();
    }
    return k == SHOT_READY ? stepNext() : 0;
}

int32_t stepReady(void)
{
    if (shotKind() != SHOT_READY)
        return 0;
    if (silent() && sysModeGet(0) != SYS_MODE_ATTRACT_DEMOS)
        cmtSayClock(ctx().compKind == KIND_WORLD_FINAL ? 103 : 104);
    return stepNext();
}

int32_t stepHold(void) { return 0; }
int32_t stepEnd(void) { return 1; }

}  // namespace

int32_t cmtSayClock(int32_t group) { return cmtSay(group, CMT_WORD_CLOCK, 1); }

int32_t cmtSceneStep(void)
{
    static const CmtFn s_steps[] = {stepPrepare, stepOpening, stepNext,      stepVenue, stepNext,
                                    stepLineup,  stepReady,   stepNext,     stepHold,  stepEnd};
    uint8_t step = ctx().phase;
    return step < sizeof s_steps / sizeof s_steps[0] ? s_steps[step]() : stepHold();
}
