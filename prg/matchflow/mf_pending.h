// What the match flow calls of subsystems that are not in the tree yet, each
// answered by a stand-in in mf_pending.cpp (listed with what replaces it in
// prg/game/match_standins.cpp).
#pragma once

#include <cstdint>

struct PlayerAttrBlock;

// Training mode: its sub-mode.
void    trnSubModeSet(int32_t subMode);
// Training mode: the five training settings of the option data into the
// training record, for the debug menu's training game.
void    trnDebugSettingsCopy();
// 2D toolkit: the loading cover of the replay playback.
void    uiLoadingCoverShow(int32_t on);
// Career engine: the bookkeeping after a match; whether the career mode
// runs (0: no career yet); a player's 72-byte career record (the
// database's block); a squad member's condition from the competition (2,
// normal); the career's pair value of two players (the database's).
void    carAfterMatch();
int32_t carIsCareerMode();
const PlayerAttrBlock *carGetPlayerRecord(int32_t playerId);
int32_t carPlayerCondition(int32_t team, int32_t slot);
int32_t carPlayerPairValue(int32_t a, int32_t b);
// Training mode: the sub-mode on top of its stack in game mode 5 (6: none).
int32_t trnGetSubMode();
// In-match team plan: the restart hook's step at a stoppage (1 = done).
int32_t mflTeamPlanStep();
// Match presentation: the match's 2D overlay drawing job.
void    mtOverlayDraw();
// Match engine: the six appearance work buffers, the effect buffers, the
// model-data file, the period-end work bytes; the goal scenes' two hooks.
void    mtAppearanceBuffersAlloc();
void    mtAppearanceBuffersFree();
void    mtEffectBuffersFree();
void    mtModelDataFileSet(uint32_t fileId);
void    phsPeriodEndWorkReset();
void    phsGoalHooksSet();
// The shared HUD loaders' stand-ins, answering "done" at once (the table
// the match's loading uses until the game installs the real loaders of
// mf_hud_load.h).
struct MflHudLoaders;
const MflHudLoaders *mflHudLoadersPending();
// The flag banks' and the emblem page's stand-ins (the table the match's
// loading uses until the game installs the real loaders of
// mf_emblem_page.h).
struct MflEmblemLoaders;
const MflEmblemLoaders *mflEmblemLoadersPending();
// The network pause's neighbours: the offline session (the table the pause
// uses until the network game installs its own) and the in-match command
// list's wait for its changes to be applied (1 when they are).
struct MflNetSession;
const MflNetSession *mflNetSessionPending();
int32_t mflCommandListApplied();

