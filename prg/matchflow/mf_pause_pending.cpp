// Stand-ins of the pause and break flows (see mf_pause_pending.h and the
// list in prg/game/match_standins.cpp).
#include "prg/matchflow/mf_pause_pending.h"

// The one-line bodies from here to trnDrillRestart ignore their arguments and keep no state, so a
// setter does not reach its getter: after trnCurrentValueSet(5), trnCurrentValue() still answers
// 0.
void    mflNetPauseEndSend() {}
void    mflStatusLinesShow(int32_t) {}
void    mflStatusLinesMove(int32_t) {}
int32_t carCompetitionClass() { return 0; }
// Fills all four entries with the "none" id, so the caller's array needs room for four and is
// never left partly unset.
void    carCurrentEntryTeams(uint16_t teams[4])
{
    for (int32_t i = 0; i < 4; i++)
        teams[i] = 0xFFFF;
}
int32_t carIsLeagueFormat() { return 0; }
int32_t carCompetitionOptionBit(int32_t) { return 0; }
uint8_t hudSlot1Keep() { return 0; }
void    hudSlot1PutBack(uint8_t) {}
void    trnMenuPauseHook(uint8_t) {}
void    trnMenuResumeHook(uint8_t) {}

int32_t mflNetSetPiecePromptPending() { return 0; }
void    mtSubsTakeOver() {}
// Done at the first call, so a caller that polls for 1 does not wait.
int32_t trnScreenStep() { return 1; }
void    trnSubModePush(int32_t) {}
int32_t mflPlayerPagesModuleReady() { return 1; }
uint32_t trnCurrentValue() { return 0; }
void     trnCurrentValueSet(uint32_t) {}
int32_t  trnStateValue() { return 0; }
int32_t  trnRecordSecondValue() { return 0; }
void     trnRecordSecondValueSet(int32_t) {}
void     mflNetClientFadeOut() {}
void     trnDrillTell(int32_t) {}
void     trnDrillSoundsStop() {}
uint8_t  trnSpeedOption() { return 0; }
void     trnSpeedOptionSet(uint8_t) {}
void     carLeaguePlanStore(int32_t) {}
void    netSessionResultCount() {}
void    netSessionStatusOpen() {}
void    netSessionStatusClose() {}
int32_t netSessionReady() { return 1; }
// Writes through both pointers unconditionally; the caller passes two valid words.
void    netSessionStatusWords(uint32_t *a, uint32_t *b)
{
    *a = 0;
    *b = 0;
}
void    sndGroupStop(int32_t) {}
void    sndRainSet(int32_t) {}
int32_t mflBreakTeamPlanAvailable() { return 0; }
const MflRoundResults *carRoundResults() { return nullptr; }
int32_t mflBreakTeamPlanScreen(int32_t *) { return 1; }
int32_t carCompetitionKind() { return 0; }
void    carMatchExport(const uint8_t *) {}
void    trnEntryListFlagSet() {}
int32_t trnEntryListHasWord() { return 0; }
int32_t trnPauseReplayKept() { return 0; }
void    trnPauseReplayKeptClear() {}
void    trnMatchFlagSet() {}
int32_t trnRestartVariant(int32_t) { return 1; }
void    trnRestartFlagSet() {}
void    trnDrillRestart(int32_t) {}

// The training match's settings until the training's accessors come: the
// option data's training record with the GameSettings copies, and byte 1
// of the game options (the level).
#include "prg/data/option_data.h"
#include "prg/match/core/records.h"

enum : uint16_t { TIME_ZERO_AS = 60 };
enum : int32_t { GAME_OPTION_LEVEL = 1 };
// Takes the place of the training record while optTrainingRecord() gives none. It starts zeroed,
// so the getters then read 0 until a setter runs, and what is written here is not carried over to
// a record that appears later.
static OptTrainingRecord s_noRecord;
static OptTrainingRecord &record()
{
    OptTrainingRecord *r = optTrainingRecord();
    return r ? *r : s_noRecord;
}

uint8_t trnGetGameOption1()
{
    const uint8_t *g = optGameOptions();
    return g ? g[GAME_OPTION_LEVEL] : 0;
}
// Without option data the level is dropped, unlike the settings below, which fall back on
// s_noRecord.
void trnSetGameOption1(uint8_t v)
{
    if (uint8_t *g = optGameOptions())
        g[GAME_OPTION_LEVEL] = v;
}
int32_t  trnGetSetting0() { return record().setting[0]; }
int32_t  trnGetSetting1() { return record().setting[1]; }
int32_t  trnGetSetting2() { return record().setting[2]; }
int32_t  trnGetSetting4() { return record().setting4; }
uint16_t trnGetTime() { return record().matchSeconds; }
// The inner assignment runs first, so GameSettings receives the value as the record's field holds
// it, converted to unsigned. Both copies must change together; the getters read just the record.
void trnSetSetting0(int32_t v) { gameSettings.trainingSetting0 = uint32_t(record().setting[0] = v); }
void trnSetSetting1(int32_t v) { gameSettings.trainingSetting1 = uint32_t(record().setting[1] = v); }
void trnSetSetting2(int32_t v) { gameSettings.trainingSetting2 = uint32_t(record().setting[2] = v); }
void trnSetSetting4(int32_t v) { gameSettings.trainingSetting4 = uint32_t(record().setting4 = v); }
// The zero is replaced before either copy is written, so both agree: 0 stores 60 in each, 90
// stores 90.
void trnSetTime(uint16_t v) { gameSettings.trainingTime = record().matchSeconds = v ? v : uint16_t(TIME_ZERO_AS); }
