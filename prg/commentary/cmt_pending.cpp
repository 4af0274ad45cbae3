// Stand-ins of the commentary: the services of the subsystems above the
// commentary that are not in the tree answer as if they were absent, and
// what it reads of subsystems not built.
#include "prg/commentary/cmt_local.h"
#include "prg/commentary/cmt_play.h"

#include "prg/match/core/match.h"
#include "prg/match/present/camera.h"
#include "prg/sound/sound.h"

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
int32_t cmtRestartPulsePending(void) { return 0; }
int32_t cmtKeeperRemarkFlagPending(int32_t) { return 0; }
// No competition: a friendly to the commentary (class 255, kind 31, no
// rounds), outside the career.
int32_t cmtCompetitionKindPending(void) { return 31; }
int32_t cmtCompetitionClassPending(void) { return 255; }
int32_t cmtCareerModePending(void) { return 0; }
int32_t cmtCurrentEntryIndexPending(void) { return 0; }
int32_t cmtGroupsLetteredPending(void) { return 0; }
const uint8_t *cmtCurrentRoundRecordPending(void) { return nullptr; }
int32_t cmtRoundSpecialMatchPending(void) { return 0; }
int32_t cmtTeamRoundResultPending(int32_t, int32_t) { return 0; }
int32_t cmtSceneShotKindPending(void);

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
    .pauseRequested = cmtPauseRequested,
    .restartPulse = cmtRestartPulsePending,
    .keeperRemarkFlag = cmtKeeperRemarkFlagPending,
    .showCompetitionKind = nullptr,
    .competitionKind = cmtCompetitionKindPending,
    .competitionClass = cmtCompetitionClassPending,
    .careerMode = cmtCareerModePending,
    .currentEntryIndex = cmtCurrentEntryIndexPending,
    .groupsLettered = cmtGroupsLetteredPending,
    .currentRoundRecord = cmtCurrentRoundRecordPending,
    .roundSpecialMatch = cmtRoundSpecialMatchPending,
    .teamRoundResult = cmtTeamRoundResultPending,
    .sceneShotKind = cmtSceneShotKindPending,
    .showRunning = nullptr,
    .showFlagTest = nullptr,
    .loadingScreenPoll = nullptr,
};

// The line-up scene of the match runner, whose matches load no ceremony
// content (the game's scene is the entrance ceremony, whose cut code the
// game hands the commentary): three of its shots, the stadium, a side's
// line-up and the teams ready for the kick-off (the kinds the scene speech
// waits for), each held a second and then until the voice is silent (at
// most ten seconds), the commentary's scene operation run on every frame of
// them and its end operation after them.
namespace {

enum : int32_t { SHOT_FRAMES = 60, SHOT_FRAMES_MAX = 600 };
const uint8_t s_lineupShots[] = {7, 16, 20};

struct LineupStandin {
    int32_t shot, frames;
    bool    running;
};
LineupStandin s_lineup;

int32_t cmtSceneShotKindPending(void)
{
    return s_lineup.running ? s_lineupShots[s_lineup.shot] : 0;
}

}  // namespace

int32_t cmtLineupSceneStandin(void)
{
    if (!s_lineup.running) {
        if (!cmtGetContext()->running)
            return 1;
        s_lineup = LineupStandin{0, 0, true};
    }
    sndCommentarySessionOp1();
    bool silent = !cmtVoiceBusy() && cmtVoiceQueued() == 0;
    if (++s_lineup.frames < SHOT_FRAMES || (!silent && s_lineup.frames < SHOT_FRAMES_MAX))
        return 0;
    s_lineup.frames = 0;
    if (++s_lineup.shot < int32_t(sizeof s_lineupShots))
        return 0;
    s_lineup = LineupStandin{};
    sndCommentarySessionOp2();
    return 1;
}

// What the commentary reads of subsystems not built: no injury overlay, no
// event countdown.
int32_t cmtEventCountdown(void) { return 0; }

