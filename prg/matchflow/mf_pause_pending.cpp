// Stand-ins of the pause and break flows (see mf_pause_pending.h and the
// list in prg/game/match_standins.cpp).
#include "prg/matchflow/mf_pause_pending.h"

void    mflNetPauseEndSend() {}
void    mflStatusLinesShow(int32_t) {}
void    mflStatusLinesMove(int32_t) {}
int32_t carCompetitionClass() { return 0; }
int32_t carIsLeagueFormat() { return 0; }
int32_t carCompetitionOptionBit(int32_t) { return 0; }
uint8_t hudSlot1Keep() { return 0; }
void    hudSlot1PutBack(uint8_t) {}
void    trnMenuPauseHook(uint8_t) {}
void    trnMenuResumeHook(uint8_t) {}

#include "snd/snd.h"

// The refused cue; the list stays.
static int32_t refused()
{
    sndPlay(SD_ERROR);
    return 1;
}

int32_t mflDisplayMenuOpen(int32_t, int32_t, int32_t, int32_t) { return refused(); }
int32_t mflTeamPlanOpen(int32_t, int32_t, int32_t, int32_t) { return refused(); }
int32_t mflTrainingPagesOpen(int32_t, int32_t, int32_t, int32_t) { return refused(); }
int32_t mflTrainingRestartOpen(int32_t, int32_t, int32_t, int32_t) { return refused(); }
int32_t mflTrainingChoice1(int32_t, int32_t, int32_t, int32_t) { return refused(); }
int32_t mflTrainingChoice2Open(int32_t, int32_t, int32_t, int32_t) { return refused(); }
int32_t mflTrainingEndOpen(int32_t, int32_t, int32_t, int32_t) { return refused(); }
int32_t mflTrainingRowAvailable(uint32_t) { return 0; }
int32_t feUnlockOwned(int32_t) { return 0; }
int32_t mflNetSetPiecePromptPending() { return 0; }
void    mtSubsTakeOver() {}
int32_t feOptionScreenStep(int32_t) { return 1; }
int32_t fePlayerScreensDone() { return 1; }
void    fePlayerScreenFlagSet(int32_t, int32_t) {}
int32_t trnScreenStep() { return 1; }
void    trnSubModePush(int32_t) {}
int32_t mflPlayerPagesModuleReady() { return 1; }
uint32_t trnCurrentValue() { return 0; }
void     trnCurrentValueSet(uint32_t) {}
int32_t  trnStateValue() { return 0; }
void     mflNetClientFadeOut() {}
void     trnDrillTell(int32_t) {}
void     trnDrillSoundsStop() {}
uint8_t  trnSpeedOption() { return 0; }
void     trnSpeedOptionSet(uint8_t) {}
void     carLeaguePlanStore(int32_t) {}
int32_t netFrameCallbackAdd() { return 0; }
void    netFrameCallbackRemove(int32_t) {}
void    netSessionResultCount() {}
void    netSessionStatusOpen() {}
void    netSessionStatusClose() {}
int32_t netSessionReady() { return 1; }
int32_t mflNetSend(const void *, uint32_t) { return 0; }
void    mflNetLineupSend(int32_t) {}
void    netSessionStatusWords(uint32_t *a, uint32_t *b)
{
    *a = 0;
    *b = 0;
}
void    sndGroupStop(int32_t) {}
void    sndRainSet(int32_t) {}
void    mtKitTexturesRelease() {}
void    feMatchSetupReapply() {}
void    feConditionsDraw() {}
void    feRestartResourcesLoad(int32_t) {}
void    feShootoutKitsLoad() {}
uint32_t mflEmblemTexKey(int32_t) { return 0; }
int32_t mflBreakTeamPlanAvailable() { return 0; }
int32_t mflPlayerDetailAvailable() { return 0; }
int32_t mflInfoBuildUpsAvailable() { return 0; }
const MflRoundResults *carRoundResults() { return nullptr; }
int32_t mflBreakTeamPlanScreen(int32_t *) { return 1; }
int32_t carCompetitionKind() { return 0; }
void    carMatchExport(const uint8_t *) {}
