// What the pause and break flows and their menus call of subsystems and
// routines that are not in the tree yet, each answered by a stand-in in
// mf_pause_pending.cpp (listed with what replaces it in
// prg/game/match_standins.cpp).  Each refuses, answers "none" or does
// nothing, so the menus open, run and close without them.
#pragma once

#include <cstdint>

// The network game's pause-end event to the peer.
void    mflNetPauseEndSend();
// The network session's status panel lines: shown or hidden, moved aside
// for a full-screen menu.
void    mflStatusLinesShow(int32_t on);
void    mflStatusLinesMove(int32_t aside);
// Career engine: the competition's class, the team ids of the current
// entry of its structure (0xFFFF for none), its league format, one of its
// option bits.
int32_t carCompetitionClass();
void    carCurrentEntryTeams(uint16_t teams[4]);
int32_t carIsLeagueFormat();
int32_t carCompetitionOptionBit(int32_t bit);
// Match-flow HUD overlays: the state of the HUD's slot 1 overlay kept
// while a full-screen menu is up.
uint8_t hudSlot1Keep();
void    hudSlot1PutBack(uint8_t kept);
// Training mode: its pause and resume hooks around a full-screen menu.
void    trnMenuPauseHook(uint8_t menuKind);
void    trnMenuResumeHook(uint8_t menuKind);
// The pending network prompt.
int32_t mflNetSetPiecePromptPending();
// The training mode's own screen runner (1 done), its sub-mode stack and
// the readiness of its player pages' module.
int32_t trnScreenStep();
void    trnSubModePush(int32_t mode);
int32_t mflPlayerPagesModuleReady();
// Match engine: the queued substitutions taken over when the menus close.
void    mtSubsTakeOver();
// Training mode: the current training value the command list holds at 0
// while it is open, and the drill's state value.
uint32_t trnCurrentValue();
void     trnCurrentValueSet(uint32_t v);
int32_t  trnStateValue();
// Training mode: the training record's second value, a toggle of the
// display menu in the record courses.
int32_t  trnRecordSecondValue();
void     trnRecordSecondValueSet(int32_t v);
// Network play: a client's screen fade-out once the list's changes apply.
void     mflNetClientFadeOut();
// Training mode: the drill told how a menu ended it (its end values), its
// sounds stopped, and its speed option.
void     trnDrillTell(int32_t value);
void     trnDrillSoundsStop();
uint8_t  trnSpeedOption();
void     trnSpeedOptionSet(uint8_t v);
// Career engine: the user team's competition record takes the side's team
// plan (the league plan command).
void     carLeaguePlanStore(int32_t side);
// Network session: its result counter after a network match's last
// break, its status object, its ready flag (1 offline).
void    netSessionResultCount();
void    netSessionStatusOpen();
void    netSessionStatusClose();
int32_t netSessionReady();
// Network session: the local node's two session status words.
void    netSessionStatusWords(uint32_t *a, uint32_t *b);
// Match sound: stop a sound group; the rain sound on or off.
void    sndGroupStop(int32_t group);
void    sndRainSet(int32_t on);
// The break screen still to come: the team-plan screen (its root item is
// refused).
int32_t mflBreakTeamPlanAvailable();
int32_t mflBreakTeamPlanScreen(int32_t *step);
// Career engine: the other fixtures of the match day (null: none kept).
struct MflRoundResults;
const MflRoundResults *carRoundResults();
// Career engine: the competition's kind, and the export block of a league
// or cup match handed to it.
int32_t carCompetitionKind();
void    carMatchExport(const uint8_t *block);
// Training mode: the flag of its record's entry list and whether the list
// has an entry with a non-zero word; the byte kept for the training replay
// and its clearing; the training match flag; the restart of the training
// situation in another variant (1 once done) and the restart flag.
void    trnEntryListFlagSet();
int32_t trnEntryListHasWord();
int32_t trnPauseReplayKept();
void    trnPauseReplayKeptClear();
void    trnMatchFlagSet();
int32_t trnRestartVariant(int32_t variant);
void    trnRestartFlagSet();
// Training mode: the drill restarted in its variant after the command
// list's restart command faded out (its players, restart spot and phase).
void    trnDrillRestart(int32_t variant);
// Training mode: the training match's settings (the level is byte 1 of the
// game options; a match time of 0 is stored as 60).  Until the training
// comes they keep the values in the option data's training record and the
// GameSettings copies, as the training's own accessors will.
uint8_t  trnGetGameOption1();
void     trnSetGameOption1(uint8_t v);
int32_t  trnGetSetting0();
int32_t  trnGetSetting1();
int32_t  trnGetSetting2();
int32_t  trnGetSetting4();
uint16_t trnGetTime();
void     trnSetSetting0(int32_t v);
void     trnSetSetting1(int32_t v);
void     trnSetSetting2(int32_t v);
void     trnSetSetting4(int32_t v);
void     trnSetTime(uint16_t v);
