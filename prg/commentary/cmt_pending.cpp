// Stand-ins of the commentary: the phase families and remarks still to be
// built, and the services of the subsystems above the
// commentary that are not in the tree answer as if they were absent.
#include "prg/commentary/cmt_local.h"
#include "prg/commentary/cmt_play.h"

#include "prg/match/core/match.h"
#include "prg/match/present/camera.h"

namespace {

int32_t cmtNetIsActivePending(void) { return 0; }
int32_t cmtNetIsHostPending(void) { return 0; }
void cmtNetSendPending(int32_t, int32_t, const void *, int32_t) {}
int32_t cmtTrainingSubModeFourPending(void) { return 0; }
int32_t cmtKindCareerClassPending(int32_t) { return 0; }
int32_t cmtPlayerSeasonGoalsPending(int32_t, int32_t) { return 0; }
int32_t cmtCardLimitPending(void) { return 0; }
int32_t cmtCarriedBookingsPending(int32_t) { return 0; }
int32_t cmtCurrentEntryRoundPending(void) { return 0; }
int32_t cmtRoundStatePending(void) { return 0; }
uint8_t *cmtScorerTablePending(void) { return nullptr; }
int32_t cmtFixtureLevelOnePending(void) { return 0; }
int32_t cmtPauseRequestedPending(void) { return 0; }
int32_t cmtRestartPulsePending(void) { return 0; }
int32_t cmtKeeperRemarkFlagPending(int32_t) { return 0; }
int32_t cmtShowCompetitionKindPending(void) { return 0; }

}  // namespace

const CmtServices cmtServicesPending = {
    .netIsActive = cmtNetIsActivePending,
    .netIsHost = cmtNetIsHostPending,
    .netSend = cmtNetSendPending,
    .teamRatings = nullptr,
    .trainingSubModeFour = cmtTrainingSubModeFourPending,
    .kindCareerClass = cmtKindCareerClassPending,
    .playerSeasonGoals = cmtPlayerSeasonGoalsPending,
    .cardLimit = cmtCardLimitPending,
    .carriedBookings = cmtCarriedBookingsPending,
    .currentEntryRound = cmtCurrentEntryRoundPending,
    .roundState = cmtRoundStatePending,
    .scorerTable = cmtScorerTablePending,
    .fixtureLevelOne = cmtFixtureLevelOnePending,
    .pauseRequested = cmtPauseRequestedPending,
    .restartPulse = cmtRestartPulsePending,
    .keeperRemarkFlag = cmtKeeperRemarkFlagPending,
    .showCompetitionKind = cmtShowCompetitionKindPending,
};

// The phase families still to come.  Those the in-play watcher enters hand
// back to play the set-piece way once the match plays again; the offside
// also hands over to the disallowed goal; the half-time waits for the next
// period, the match end goes to the hand-off at once.
static int32_t backToPlayOnceInPlay(void)
{
    if (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY)
        cmtReturnToPlay();
    return 0;
}

int32_t cmtPhaseTouchline(void) { return backToPlayOnceInPlay(); }
int32_t cmtPhaseEndline(void) { return backToPlayOnceInPlay(); }
int32_t cmtPhaseCorner(void) { return backToPlayOnceInPlay(); }
int32_t cmtPhaseFoul(void) { return backToPlayOnceInPlay(); }
int32_t cmtPhaseFreeKick(void) { return backToPlayOnceInPlay(); }
int32_t cmtPhasePenalty(void) { return backToPlayOnceInPlay(); }
int32_t cmtPhaseOffside(void)
{
    if (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_AFTER_OFFSIDE) {
        cmtStateSet(0, CMT_PH_OFFSIDE_GOAL);
        return 0;
    }
    return backToPlayOnceInPlay();
}
int32_t cmtPhaseComeback(void) { return cmtPhaseIdle(); }
int32_t cmtPhaseMemberChange(void) { return cmtPhaseIdle(); }
int32_t cmtPhaseHalfTime(void)
{
    if (cmtPeriod() != cmtGetContext()->minuteMark + 1)
        return 0;
    if (cmtVoiceBusy() || cmtVoiceQueued() != 0)
        cmtVoiceFlush();
    cmtStateSet(0, CMT_PH_HALFINIT);
    return 0;
}
int32_t cmtPhaseMatchEnd(void)
{
    cmtStateSet(0, CMT_PH_HAND_OFF);
    return 0;
}

// The starts the in-play watcher calls: the half-time keeps the period
// that ended, which its phase waits past.
void cmtTouchlineStart(void) {}
void cmtFoulSubjectSet(void) {}
void cmtHalfTimeStart(void) { cmtGetContext()->minuteMark = uint8_t(cmtPeriod()); }
void cmtMatchEndStart(void) {}

// Rotating check 2: no remark.
int32_t cmtIpSubstitutionCheck(void) { return 0; }

// What the commentary reads of subsystems not built: no injury overlay, no
// replay running, no event countdown; the camera of the disallowed goal's
// replay is reported while play has not resumed (the commentary asks only
// after the match's phase 23).
int32_t cmtReplayRunning(void) { return 0; }
int32_t cmtCameraMode(void)
{
    return mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY ? 21 : mtCameraModeGet();
}
int32_t cmtEventCountdown(void) { return 0; }

// Competition facts: compType stays 0 until they come.
int32_t cmtLeagueFacts(void) { return 0; }
int32_t cmtHighlightRemark(void) { return 0; }
int32_t cmtSceneStep(void) { return 0; }
int32_t cmtTimedReset(void) { return 0; }
int32_t cmtTimedPick(void) { return 0; }
