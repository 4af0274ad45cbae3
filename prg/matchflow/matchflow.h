// The match flow: the match main state machine (top-level mode 8) that
// carries every match from its records' set-up through loading, play and
// teardown to the next mode, the starters of the shoot-out-only and
// saved-replay modes (10 and 11), and the loading and teardown step
// machines it runs.
//
// Step machines are called once per frame: they return 0 while they wait
// and 1 on the frame they finish.  The outer sequences keep their step in
// the phase byte of the match's ScenePhaseStep, their sub-sequences in the
// step byte; a step out of range restarts the machine at 0.
//
// Field names: the match engine's GameSettings names hold; the match flow's
// own names for them are gameMode (matchType), pauseState (paused) and
// matchEndRequest (matchEnded).
#pragma once

#include <cstdint>

#include "prg/matchflow/mf_ball_files.h"

struct MatchSetupOptions;

// ---------------------------------------------------------------- the machine

enum : int32_t {
    MFL_STATE_START = 0,
    MFL_STATE_INIT = 1,
    MFL_STATE_LOAD_FULL = 2,
    MFL_STATE_LOAD_SHORT = 3,
    MFL_STATE_SCENE_START = 4,
    MFL_STATE_FADE_IN = 5,
    MFL_STATE_PLAY = 6,
    MFL_STATE_UNLOAD = 7,
    MFL_STATE_OPTIONS_ASK = 8,
    MFL_STATE_OPTIONS_COVER = 9,
    MFL_STATE_OPTIONS_SAVE = 10,
    MFL_STATE_RELEASE = 11,
    MFL_STATE_LOADING_END = 12,
    MFL_STATE_LEAVE = 13,
    MFL_STATE_COUNT = 14,
};

// Match options (GameSettings.matchOption) as the starters set them.
enum : uint32_t {
    MFL_OPTION_MATCH = 0,
    MFL_OPTION_SHOOTOUT = 2,
    MFL_OPTION_REPLAY = 3,
    MFL_OPTION_DEMO = 4,
    MFL_OPTION_TRAINING = 6,
};

// Game modes (GameSettings.matchType) the machine treats apart.
enum : uint32_t {
    MFL_GAME_SHOOTOUT = 7,
    MFL_GAME_REPLAY = 10,
};

// The handler of mode 8: one call per frame.  Returns the result of the
// state's last step (the mode dispatcher ignores it).
uint8_t mflMatchMain();
// State 0 again: the next call starts a new match (a restart abandons the
// running one).
void    mflMatchMainReset();
int32_t mflMatchMainState();
void    mflMatchMainStateSet(int32_t state);

// The loading a match of gameMode takes: MFL_STATE_LOAD_FULL, or
// MFL_STATE_LOAD_SHORT when the quick start is on (never for the
// shoot-out-only and replay modes).
int32_t mflLoadStateFor(uint32_t gameMode, int32_t quickStart);
// The top-level mode a match of gameMode leaves to: 7 (competitions and the
// career) for 1, 2, 4 and 13, else 4 (the front end).
int32_t mflLeaveModeFor(uint32_t gameMode);

// State 1: the records' per-match start.  Returns 1.
int32_t mflMatchStartInit();
// State 4: the match scene's start.  Returns 1.
int32_t mflMatchSceneStart();
// The end of every play frame: carries out a replay save that was asked for
// (replay-save state 2), then sets the state to 3.
void    mflReplaySaveOfferStep();
// The same offer for the training flow: returns the replay-save state.
uint8_t mflReplaySaveStep();
// The saved replay's save kind (6): registered once at start-up.  The
// fixture a replay is saved with is the one the match was set up from;
// a sound loaded record becomes the ring of a saved-replay playback
// (mflReplayLoaded: 1 after such a load).
void    mflReplaySaveKindRegister();
void    mflReplayFixtureKeep(const MatchSetupOptions &opt);
int32_t mflReplayLoaded();
// States 8-10: saves the option file when options changed; 1 when done.
int32_t mflSaveChangedOptionsStep();
// The handlers of modes 10 (shoot-out only) and 11 (saved replay).
void    mflStartMatchPlayMode2();
void    mflStartMatchPlayMode3();

// ------------------------------------------------------ loading and teardown

int32_t mflMatchLoadStep();
int32_t mflMatchLoadShortStep();
int32_t mflMatchUnloadStep();
int32_t mflPlayerModelsLoadStep();
int32_t mflVenueLoadStep();
int32_t mflBallLoadStep();
int32_t mflHudPanelsLoadStep();
// Loads the motion banks of the mask's bits 0-3.
int32_t mflMotionBanksLoadStep(uint32_t mask);
int32_t mflSceneEnd();
int32_t mflModelsOff();
int32_t mflCommentaryEndStep();
// Keeps the match overlay's drawing job listed exactly while the match's
// overlay flag is on; returns the status (0 listed, 1 not).
int32_t mflMatchOverlayTaskSync();
// Keeps the replay's offside line drawing job listed (priority 10) exactly
// while the line is shown; returns the line's callback-off word (0 listed,
// 1 not).
int32_t mflReplayLineTaskSync();

// ------------------------------------------------------------- the fixture

struct MatchSetupOptions;

// The boot reset of the match records: MatchState, GameSettings and the
// computer teams' scratch cleared, the motion-set table installed, both
// team sheets without takers, the controller slots free, the training drill
// masks and the frame-rate set of the shell's mode.  Run once before the
// title.
void mflGameDataReset();

// Both squads of the fixture's teamId: the squad ids, then the 64 player
// records.
void mflBuildMatchSquads();
// MatchSquadIds from the database (data kind 2 during the attract demos).
void mflSquadIdsBuild();
// One entry; side taken modulo 2, slot modulo 32.
void mflSquadIdSet(int32_t side, int32_t slot, uint16_t playerId);
void mflSquadRecordsBuild();
// The twelve match ability words from a 72-byte attribute block: words 0-8
// copied, words 9-11 re-packed (foot and acrobatics; body charge, age and
// height; catching), each re-packed field replacing only its own bits of
// the destination.
void mflPackedFieldsCopy(uint32_t dst[12], const uint32_t src[18]);
// Every player's form for the day (0-4, 2 normal) from the general random
// channel unless a side's conditions are preset, applied to his abilities;
// the substitution entries and counters cleared.
void    mflRollPlayerConditions();
// A side's forms given from elsewhere (the network set-up draws them on
// both stations alike; one above 4 counts as 2): the first count players
// take theirs, every player of the side has his form applied to his
// abilities, and the side's substitution entries and counters are cleared.
void    mflSquadFormApply(int32_t side, const uint8_t *forms, int32_t count);
// 1 when the side's conditions were set without a roll (game options 3
// and 4, the competition, training).
int32_t mflPresetConditions(int32_t side);
// The match ball (above 6: ball 0) and its two texture files.
void    mflSetBallKind(uint8_t kind);
// The five ratings of each side's first eleven into MatchState, by the
// front end's ratings (it sits above the match flow: the game's wiring
// points mflTeamRatingsOf at them; null leaves the ratings as they are).
void    mflTeamRatingsToState();
extern void (*mflTeamRatingsOf)(int8_t out[5], int32_t side);
// The front end's match preparation of the fixture's teams, which a
// restart after a team change runs again (the wiring points it at the
// front end's; null leaves the fixture as it is).
extern void (*mflPrepareMatchOf)();
// What a restart without a team change asks of the front end: its set-up
// of a restarted match (squads, conditions and kits again) and a new roll
// of the conditions set to random.  The wiring points them at the front
// end's; null leaves the fixture as it is.
extern void (*mflPrepareMatchAgainOf)();
extern void (*mflConditionsRollOf)();
// The front end's loads for the scene a restart goes back to (the
// shoot-out's fonts and flag banks, or the menus' set), started once the
// reduced teardown is idle, and the shoot-out's kits once those are in.
// The wiring points them at the front end's; null loads nothing.
extern void (*mflRestartResourcesLoadOf)(int32_t shootout);
extern void (*mflShootoutKitsLoadOf)();

// The team plan's step of the fixture (it sits above the match flow): each
// side's stored plan onto the sheet the tactics left.  The game's wiring
// and the runner's set-up point it at the team plan's; null skips it.
extern void (*mflFixturePlans)();

// A fixture of the options' two teams: the squads, the tactics, the match
// engine's set-up, the stored plans, the conditions, the ball and the
// officials.  0 when the venue data does not install.
int32_t mflPrepareFixture(const MatchSetupOptions &opt);

// Set to 1 when an attract demo's match has left its last state (the demo
// flow changes the mode itself).
extern uint8_t mflDemoFinished;
// 1 while the venue of the last match is kept for the next.
extern uint8_t mflVenueKept;
