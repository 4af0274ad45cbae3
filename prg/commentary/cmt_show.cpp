// The highlight show's chain of three remarks, each waiting for its own
// event of the show; the first step also hands the crowd ambience its
// countdown.  The chain runs from the after-play chooser slot.
#include "prg/commentary/cmt_clock.h"
#include "prg/commentary/cmt_local.h"

namespace {

enum : int32_t {
    FLAG_FIRST = 2,
    FLAG_SECOND = 4,
    FLAG_THIRD = 8,
    SHOW_AMBIENCE_WAIT = 3,
    KIND_SHOWN_WHOLE_A = 11,     // the competitions whose show speaks all three
    KIND_SHOWN_WHOLE_B = 12,
};

CommentaryContext &ctx() { return *cmtGetContext(); }
// Without the show's services (the match alone) no show runs.
bool flag(int32_t bit) { return cmtServices().showFlagTest && cmtServices().showFlagTest(bit) != 0; }

}  // namespace

int32_t cmtEndShowChooser(void)
{
    CommentaryContext &c = ctx();
    if (!cmtServices().showRunning || !cmtServices().showRunning())
        return 0;
    c.handOff.handOff = sndAmbienceHandOffStep;
    if (gameSettings.matchType == CMT_MODE_SHOW) {
        bool whole = c.compKind == KIND_SHOWN_WHOLE_A || c.compKind == KIND_SHOWN_WHOLE_B;
        c.afterPlayChooser = whole ? cmtShowRemark1 : cmtShowRemark3;
        c.handOff.ambienceWait = SHOW_AMBIENCE_WAIT;
    } else {
        c.afterPlayChooser = cmtShowRemark1;
        c.handOff.ambienceWait = gameSettings.frameRate;
    }
    return 0;
}

int32_t cmtShowRemark1(void)
{
    if (!flag(FLAG_FIRST))
        return 0;
    cmtSayClock(1133);
    ctx().afterPlayChooser = cmtShowRemark2;
    return 0;
}

int32_t cmtShowRemark2(void)
{
    if (!flag(FLAG_SECOND))
        return 0;
    cmtSayClock(1134);
    ctx().afterPlayChooser = cmtShowRemark3;
    return 0;
}

// The chain's end: 1 once its event came, so that the match end it
// follows goes on even when the requests were refused.
int32_t cmtShowRemark3(void)
{
    if (!flag(FLAG_THIRD))
        return 0;
    cmtSayClock(1135);
    cmtSayClock(1136);
    ctx().afterPlayChooser = nullptr;
    return 1;
}
