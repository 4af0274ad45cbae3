// Stand-ins of the commentary: the phase families still to be built run
// the idle handler, and the services of the subsystems above the
// commentary that are not in the tree answer as if they were absent.
#include "prg/commentary/cmt_local.h"

namespace {

int32_t cmtNetIsActivePending(void) { return 0; }
int32_t cmtNetIsHostPending(void) { return 0; }
void cmtNetSendPending(int32_t, int32_t, const void *, int32_t) {}
void cmtTeamRatingsPending(int8_t out[5], int32_t)
{
    for (int32_t i = 0; i < 5; i++)
        out[i] = 50;
}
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
int32_t cmtShowCompetitionKindPending(void) { return 0; }

}  // namespace

const CmtServices cmtServicesPending = {
    .netIsActive = cmtNetIsActivePending,
    .netIsHost = cmtNetIsHostPending,
    .netSend = cmtNetSendPending,
    .teamRatings = cmtTeamRatingsPending,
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
    .showCompetitionKind = cmtShowCompetitionKindPending,
};

int32_t cmtPhaseKickOff(void) { return cmtPhaseIdle(); }
int32_t cmtPhaseInPlay(void) { return cmtPhaseIdle(); }
int32_t cmtPhaseTouchline(void) { return cmtPhaseIdle(); }
int32_t cmtPhaseEndline(void) { return cmtPhaseIdle(); }
int32_t cmtPhaseCorner(void) { return cmtPhaseIdle(); }
int32_t cmtPhaseGoal(void) { return cmtPhaseIdle(); }
int32_t cmtPhaseOwnGoal(void) { return cmtPhaseIdle(); }
int32_t cmtPhaseOffside(void) { return cmtPhaseIdle(); }
int32_t cmtPhaseOffsideGoal(void) { return cmtPhaseIdle(); }
int32_t cmtPhaseFoul(void) { return cmtPhaseIdle(); }
int32_t cmtPhaseComeback(void) { return cmtPhaseIdle(); }
int32_t cmtPhaseMemberChange(void) { return cmtPhaseIdle(); }
int32_t cmtPhaseFreeKick(void) { return cmtPhaseIdle(); }
int32_t cmtPhasePenalty(void) { return cmtPhaseIdle(); }
int32_t cmtPhaseHalfTime(void) { return cmtPhaseIdle(); }
int32_t cmtPhaseMatchEnd(void) { return cmtPhaseIdle(); }

// Competition facts: compType stays 0 until they come.
int32_t cmtLeagueFacts(void) { return 0; }
int32_t cmtInPlayPhaseWatchStart(void) { return 0; }
int32_t cmtInPlayChooserOf(void) { return 0; }
int32_t cmtHighlightRemark(void) { return 0; }
int32_t cmtSceneStep(void) { return 0; }
int32_t cmtTimedReset(void) { return 0; }
int32_t cmtTimedPick(void) { return 0; }
