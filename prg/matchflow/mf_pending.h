// What the match flow calls of subsystems that are not in the tree yet, each
// answered by a stand-in in mf_pending.cpp (listed with what replaces it in
// prg/game/match_standins.cpp), and the calls into the fixture's set-up
// that forward to the match engine's set-up of today.
#pragma once

#include <cstdint>

struct MatchSetupOptions;

// Pre-match scene: the quick start (game option 15 and no network
// session).  Answers 0: a direct entry to mode 8 takes the full loading.
int32_t scnQuickStartEnabled();
// Venue environment: the venue's loading step (its loader in the venue
// memory layout, its start in the scene, the scene-object layer on) answers
// at once as though the last match's venue were kept; its end.
int32_t mflVenueLoadStep();
void    scnVenueEnd();
// Replay playback: the controller port of the human watching the replay.
int32_t rplViewerPort();
// Training mode: its sub-mode.
void    trnSubModeSet(int32_t subMode);
// 2D toolkit: the loading cover of the replay playback.
void    uiLoadingCoverShow(int32_t on);
// Commentary: whether its session runs (its module and its start are the
// commentary's own, prg/commentary/commentary.h).
int32_t cmtIsRunning();
// Front end: the five ratings of each side's starters (0-100).
void    feTeamRatingsMatch(int8_t out[2][5]);
// Career engine: the bookkeeping after a match.
void    carAfterMatch();
// In-match team plan: the restart hook's step at a stoppage (1 = done).
int32_t mflTeamPlanStep();
// Model layer: the players' kit records, textures and models for the match,
// their build once loaded, their removal; the ball's texture resource.
void    mtPlayerModelsPrepare();
void    mtPlayerModelsBuild();
void    mtPlayerModelsRemove();
// Match presentation: the match's 2D overlay drawing job.
void    mtOverlayDraw();
// Match engine: the six appearance work buffers, the effect buffers, the
// model-data file, the line-up marks, the player highlight, the actors'
// model-node overrides, the period-end work bytes, the reset of the players'
// models for a short loading; the goal scenes' two hooks.
void    mtAppearanceBuffersAlloc();
void    mtAppearanceBuffersFree();
void    mtEffectBuffersFree();
void    mtModelDataFileSet(uint32_t fileId);
void    mtLineupMarksReset();
void    mtHighlightSet(int32_t on);
void    mtAllModelNodeOverrideBind();
void    phsPeriodEndWorkReset();
void    mtPlayerModelsReset();
void    phsGoalHooksSet();
// The shared HUD loaders' stand-ins, answering "done" at once (the table
// the match's loading uses until the game installs the real loaders of
// mf_hud_load.h).
struct MflHudLoaders;
const MflHudLoaders *mflHudLoadersPending();
// The flag banks, the emblem page and the menu resources, the menu tasks
// and the break task.
void    mflFlagBanksLoadStart();
int32_t mflFlagBanksLoadWait();
void    mflEmblemPageReset();
int32_t mflEmblemPageLoadStep();
void    mflFlagBanksRelease();
void    mflMenuResourcesLoad();
void    mflMenuTasksStart(int32_t on);
void    mflPauseTaskCreate();
void    mflEmblemPageReleaseReset();
int32_t mflEmblemPageReleaseStep();
void    mflPauseTaskDestroy();
void    mflMenuTasksStop();
void    mflMenuResourcesRelease();
// The network pause's neighbours: the offline session (the table the pause
// uses until the network game installs its own), the pause flow's state
// byte, the network input mode of the match engine (5 the pause's, 6 the
// same again), and the in-match command list's wait for its changes to be
// applied (1 when they are).
struct MflNetSession;
const MflNetSession *mflNetSessionPending();
void    mflPauseStateSet(int32_t value);
void    mflNetInputModeSet(int32_t mode);
int32_t mflNetInputModeGet();
int32_t mflCommandListApplied();
// The break between periods until the break menu exists: at the end of a
// period (matchEnded set) the players recover and the next period, extra
// time or the shoot-out follows as the rules say, clearing the request;
// after the last period the request stays and the match ends.  Returns 1
// when play goes on.
int32_t mflBreakStandin();

// The fixture's set-up as the match engine does it today (the teams of the
// options from the bound database, the rules, the officials' switch); 0
// when the venue data does not install.  The caller applies the teams'
// stored plans after it (tpMatchSetupPlans; see mtMatchSetup).
int32_t mflFixtureSetup(const MatchSetupOptions &opt);
// The venue's light preset for the fixture, as today's set-up leaves it
// (stadium 0 by day, dry).
void    mflFixtureLightsApply();
