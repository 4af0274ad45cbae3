// The match main state machine: where a match leaves to, which loading it
// takes, what the attract demo skips, the replay-save offer, and a whole
// computer match run through every state of mode 8.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <vector>

#include "core/framejob.h"
#include "core/heap.h"
#include "core/modslot.h"
#include "core/random.h"
#include "fs/loader.h"
#include "gfx/gfx.h"
#include "prg/camera/cam_director.h"
#include "prg/commentary/commentary.h"
#include "prg/data/save_ctrl.h"
#include "prg/data/save_file.h"
#include "prg/match/core/match.h"
#include "prg/match/core/preplay.h"
#include "prg/match/core/records.h"
#include "prg/match/present/flags.h"
#include "prg/match/present/look.h"
#include "prg/match/present/match_small.h"
#include "prg/match/record/match_random.h"
#include "prg/match/record/replay_kind.h"
#include "prg/match/record/stats.h"
#include "prg/match/present/trail.h"
#include "prg/matchflow/matchflow.h"
#include "prg/matchflow/mf_files.h"
#include "prg/matchflow/mf_pending.h"
#include "prg/scenes/phases.h"
#include "prg/scenes/scene_records.h"
#include "prg/sound/sound.h"
#include "prg/ui/screen/scr_loading.h"
#include "shell/shell_frame.h"
#include "shell/shell_modes.h"
#include "tests/support/testkit.h"
#include "tools/match_runner/runner_setup.h"
#include "tools/match_standin/standin.h"

namespace {

enum : int32_t { FRONT_END = SYS_MODE_SELECT, COMPETITION = SYS_MODE_CAREER };
enum : int32_t { OP_REPLAY_SAVE = 21, OP_OPTIONS_SAVE = 41, MATCH_MODULE = 17, APPEARANCE_AREA = 12 };
// Steps of a state's sequence (the phase byte): the first, and one of an
// earlier state's.
enum : uint8_t { FIRST_STEP = 0, EARLIER_STEP = 7 };

// The runner's two teams set up for mode 8's first state, in a plain match.
void runnerMatch()
{
    tkHeapFresh();
    RunnerSetup setup;
    setup.seed = 7;
    setup.motions = 1;
    ASSERT_TRUE(runnerSetup(setup));
    runnerActorsShow();
    gameSettings.matchType = 0;
    gameSettings.matchOption = MFL_OPTION_MATCH;
    gameSettings.leaveToFrontEnd = 0;
    // No file loader runs here: the venue counts as kept in the scene.
    mflVenueKept = 1;
    sysModeSet(0, SYS_MODE_MATCH);
}

// Scene, phase and step bytes of an earlier match.
void phaseBytesDirty() { mtPhaseState = ScenePhaseStep{{MT_SCENE_MATCH, EARLIER_STEP, 3}}; }

// The save system's folder choice answers s_choice (0 still choosing, -1
// cancelled: nothing is written); the result display is dismissed at once.
int32_t s_choice;
int32_t folderChoice(int32_t, int32_t, int32_t *) { return s_choice; }
int32_t resultShown(int32_t, int32_t) { return 1; }
void    screensLeft(int32_t) {}
const SavScreenOps kAnswering = {folderChoice, resultShown, screensLeft};

// Ends the running save operation as cancelled.
void saveCancel()
{
    savScreenOpsSet(&kAnswering);
    s_choice = -1;
    for (int i = 0; i < 100 && savOpState() != 0; i++)
        savOpRun();
    EXPECT_EQ(savOpState(), 0);
}

// A fresh save folder at root holding an option file marked changed.
void optionFileChanged(const std::filesystem::path &root)
{
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    ASSERT_EQ(savRootSet(root.c_str()), 1);
    const uint8_t byte = 0;
    ASSERT_EQ(savFileWrite(1, "option.sav", &byte, 1), SAV_OK);
    savMarkOptionsChanged(1);
    ASSERT_EQ(savOptionsChanged(), 1);
}

// State 13 of a match of gameMode: the mode it leaves to.
int32_t leaveFrom(uint32_t gameMode, uint8_t toFrontEnd)
{
    gameSettings.matchType = gameMode;
    gameSettings.matchOption = MFL_OPTION_MATCH;
    gameSettings.leaveToFrontEnd = toFrontEnd;
    sysModeSet(0, SYS_MODE_MATCH);
    mflMatchMainStateSet(MFL_STATE_LEAVE);
    mflMatchMain();
    EXPECT_EQ(mflMatchMainState(), MFL_STATE_INIT) << gameMode;
    return sysModeGet(0);
}

TEST(MatchMain, LeavesToTheCompetitionOrTheFrontEndByGameMode)
{
    struct Case {
        uint32_t gameMode;
        int32_t  mode;
    };
    const Case cases[] = {
        {0, FRONT_END},  {1, COMPETITION}, {2, COMPETITION}, {3, FRONT_END},  {4, COMPETITION},
        {5, FRONT_END},  {6, FRONT_END},   {7, FRONT_END},   {8, FRONT_END},  {9, FRONT_END},
        {10, FRONT_END}, {11, FRONT_END},  {12, FRONT_END},  {13, COMPETITION}, {14, FRONT_END},
        {0x80000001u, FRONT_END},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(mflLeaveModeFor(c.gameMode), c.mode) << c.gameMode;
        EXPECT_EQ(leaveFrom(c.gameMode, 0), c.mode) << c.gameMode;
    }
    // The quit to the front end wins over a competition and is used up.
    for (uint32_t gameMode : {1u, 4u, 13u}) {
        EXPECT_EQ(leaveFrom(gameMode, 1), FRONT_END) << gameMode;
        EXPECT_EQ(gameSettings.leaveToFrontEnd, 0) << gameMode;
    }
}

TEST(MatchMain, ShootoutAndReplayAlwaysTakeTheFullLoading)
{
    for (uint32_t gameMode = 0; gameMode < 14; gameMode++) {
        bool alwaysFull = gameMode == MFL_GAME_SHOOTOUT || gameMode == MFL_GAME_REPLAY;
        EXPECT_EQ(mflLoadStateFor(gameMode, 0), MFL_STATE_LOAD_FULL) << gameMode;
        EXPECT_EQ(mflLoadStateFor(gameMode, 1), alwaysFull ? MFL_STATE_LOAD_FULL : MFL_STATE_LOAD_SHORT) << gameMode;
    }
}

// The attract demo's match: after its teardown no option save, no wait for
// the loading screen, and no change of mode; only its finished byte.
TEST(MatchMain, AttractDemoNeitherSavesOptionsNorChangesMode)
{
    tkHeapFresh();
    gameSettings.matchType = 0;
    gameSettings.matchOption = MFL_OPTION_DEMO;
    gameSettings.leaveToFrontEnd = 0;
    savMarkOptionsChanged(1);
    mflDemoFinished = 0;
    sysModeSet(0, SYS_MODE_MATCH);
    // From the teardown's step after the closing fade (the UI's fade does
    // not run here).
    const uint8_t afterFade = 1;
    mflMatchMainStateSet(MFL_STATE_UNLOAD);
    mtPhaseSet(MT_LEVEL_PHASE, afterFade);
    std::set<int32_t> seen;
    for (int frame = 0; frame < 100 && mflMatchMainState() != MFL_STATE_INIT; frame++) {
        mflMatchMain();
        seen.insert(mflMatchMainState());
    }
    EXPECT_EQ(mflMatchMainState(), MFL_STATE_INIT);
    for (int32_t state : {MFL_STATE_OPTIONS_ASK, MFL_STATE_OPTIONS_COVER, MFL_STATE_OPTIONS_SAVE})
        EXPECT_EQ(seen.count(state), 0u) << state;
    EXPECT_EQ(sysModeGet(0), SYS_MODE_MATCH);
    EXPECT_EQ(mflDemoFinished, 1);
    EXPECT_EQ(savOpState(), 0);
    gameSettings.matchOption = MFL_OPTION_MATCH;
}

// The option save's end (state 10) falls into the release (state 11) in
// the same call: the match modules go and the machine waits for the
// loading screen or leaves.
TEST(MatchMain, TheOptionSaveFallsIntoTheRelease)
{
    gameSettings.matchType = 0;
    gameSettings.matchOption = MFL_OPTION_MATCH;
    sysModeSet(0, SYS_MODE_MATCH);
    mflMatchMainStateSet(MFL_STATE_OPTIONS_SAVE);
    const uint8_t saveDone = 3;
    mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
    mtPhaseSet(MT_LEVEL_PHASE, saveDone);
    EXPECT_EQ(mflMatchMain(), 0);
    EXPECT_TRUE(mflMatchMainState() == MFL_STATE_LOADING_END || mflMatchMainState() == MFL_STATE_LEAVE)
        << mflMatchMainState();
    EXPECT_EQ(mtPhaseStateGet()[MT_LEVEL_SCENE], MT_SCENE_INTRO);
    mflMatchMainReset();
}

// The offer acts on a save that was asked for (state 2) alone, and always
// ends it as done (3).
TEST(MatchMain, ReplaySaveOfferActsOnlyOnAnAskedSave)
{
    for (uint8_t state : {0, 1, 3, 4, 255}) {
        rplSaveStateSet(state);
        for (int i = 0; i < 5; i++)
            mflReplaySaveOfferStep();
        EXPECT_EQ(rplSaveStateGet(), state);
        EXPECT_EQ(savOpState(), 0) << int(state);
    }
    rplSaveStateSet(2);
    mflReplaySaveOfferStep();
    EXPECT_EQ(savOpState(), OP_REPLAY_SAVE);
    // The offer waits while the save runs (its folder is being chosen).
    savScreenOpsSet(&kAnswering);
    s_choice = 0;
    for (int i = 0; i < 3; i++)
        mflReplaySaveOfferStep();
    EXPECT_EQ(savOpState(), OP_REPLAY_SAVE);
    EXPECT_EQ(rplSaveStateGet(), 2);
    s_choice = -1;
    int calls = 4;
    while (rplSaveStateGet() == 2 && calls < 1000) {
        mflReplaySaveOfferStep();
        calls++;
    }
    EXPECT_EQ(rplSaveStateGet(), 3);
    EXPECT_GE(calls, 6);   // request, run, done: one step a frame
    savScreenOpsSet(nullptr);
    rplSaveStateSet(0);
}

// The training's own offer: while a save is asked for, its first call asks
// for the replay save and keeps the state, its second marks it done; then
// nothing more is asked.
TEST(MatchMain, TrainingReplaySaveAsksThenMarksDone)
{
    rplSaveStateSet(2);
    EXPECT_EQ(mflReplaySaveStep(), 2);
    EXPECT_EQ(savOpState(), OP_REPLAY_SAVE);
    saveCancel();
    EXPECT_EQ(mflReplaySaveStep(), 3);
    EXPECT_EQ(mflReplaySaveStep(), 3);
    EXPECT_EQ(savOpState(), 0);
    savScreenOpsSet(nullptr);
    rplSaveStateSet(0);
}

// State 0, and any state outside 0-13, starts a match: the scene, phase and
// step bytes cleared, then the records' start in the same call (frames per
// second of the shell's rate, no leave request, not a training scene, the
// match channel seeded from the general one, the four officials dressed in
// their order with the look byte), and the full loading next.
TEST(MatchMain, AStateOutsideTheMachineStartsTheMatch)
{
    runnerMatch();
    struct Case {
        int32_t  state;
        uint32_t rateMode;
        uint8_t  fps;
    };
    const Case cases[] = {{MFL_STATE_START, 0, 60}, {-1, 1, 50}, {MFL_STATE_COUNT, 0, 60}, {99, 1, 50}};
    const uint8_t officials[4] = {3, 17, 42, 80};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.state);
        phaseBytesDirty();
        gameSettings.frameRate = 0;
        gameSettings.leaveToFrontEnd = 1;
        gameSettings.officialLookByte = 5;
        matchState.trainingScene = 1;
        std::memcpy(matchSetup.officials, officials, sizeof officials);
        sysRandomSeed(RANDOM_CHANNEL_GENERAL, 1000u + uint32_t(c.state));
        sysSetFrameRateMode(c.rateMode);
        mflMatchMainStateSet(c.state);
        EXPECT_EQ(mflMatchMain(), 1);
        EXPECT_EQ(mflMatchMainState(), MFL_STATE_LOAD_FULL);
        for (uint8_t level : mtPhaseState.level)
            EXPECT_EQ(level, 0);
        EXPECT_EQ(gameSettings.frameRate, c.fps);
        EXPECT_EQ(gameSettings.leaveToFrontEnd, 0);
        EXPECT_EQ(matchState.trainingScene, 0);
        EXPECT_EQ(mtRandomSeedGet(), sysRandomGetState(RANDOM_CHANNEL_GENERAL));
        for (int32_t i = 0; i < 4; i++) {
            uint16_t index = 0;
            std::memcpy(&index, mtLookRecordHead(i), sizeof index);
            EXPECT_EQ(index, officials[i]) << i;
            EXPECT_EQ(*mtLookRecordFileIndex(i), 5u) << i;
        }
    }
    sysSetFrameRateMode(0);
    mflMatchMainReset();
}

// The scene start falls into the first frame of play in the same call (a
// saved replay's playback first waits for its fade): the frame-interval
// request kept for the teardown, the kit byte 74 of the scenes, the scene
// hook's end and start codes 0 and 1, the end request cleared, the scene
// from its intro, the team plan's step as the restart hook, the phase
// handlers, the ball trail in mode 1, the statistics, and the appearance
// buffers' heap area made anew and closed.
TEST(MatchMain, TheSceneStartFallsIntoPlay)
{
    for (uint32_t gameMode : {0u, uint32_t(MFL_GAME_REPLAY)}) {
        SCOPED_TRACE(gameMode);
        runnerMatch();
        gameSettings.matchType = gameMode;
        phaseBytesDirty();
        gameSettings.matchEnded = 1;
        gameSettings.frameIntervalSaved = 0;
        gameSettings.savedFrameInterval = -1;
        matchHandlers.restartHook = nullptr;
        for (MtPhaseFn &slot : matchHandlers.phaseSlots)
            slot = nullptr;
        phsSceneModelParamSet(0);
        phsSceneHookSet(nullptr, 9, 9);
        trailEnd();
        mtStatsStop();
        memAreaCreate(APPEARANCE_AREA);
        ASSERT_NE(memAllocIn(APPEARANCE_AREA, 64), nullptr);
        // The screen black, as the loading screen leaves it.
        gfxFade(1, 255);
        gfxFadeStep();
        uint32_t frame = gameSettings.matchFrame;
        mflMatchMainStateSet(MFL_STATE_SCENE_START);
        mflMatchMain();
        // The playback waits for the loading screen's end (its overlay
        // clears), then for its own fade, before the first tick.
        std::vector<int32_t> waited;
        for (int32_t i = 0; i < 50 && mflMatchMainState() != MFL_STATE_PLAY; i++) {
            EXPECT_EQ(gameSettings.matchFrame, frame);
            if (waited.empty() || waited.back() != mflMatchMainState())
                waited.push_back(mflMatchMainState());
            gfxFadeStep();
            mflMatchMain();
        }
        if (gameMode == MFL_GAME_REPLAY)
            EXPECT_EQ(waited, (std::vector<int32_t>{MFL_STATE_SCENE_START, MFL_STATE_FADE_IN}));
        else
            EXPECT_TRUE(waited.empty());
        EXPECT_EQ(mflMatchMainState(), MFL_STATE_PLAY);
        EXPECT_NE(gameSettings.matchFrame, frame);
        EXPECT_EQ(gameSettings.matchEnded, 0u);
        EXPECT_EQ(gameSettings.frameIntervalSaved, 1);
        EXPECT_EQ(gameSettings.savedFrameInterval, int32_t(gfxGetFrameIntervalRequest()));
        EXPECT_EQ(matchHandlers.restartHook, &mflTeamPlanStep);
        EXPECT_EQ(phsSceneModelParam(), 74);
        EXPECT_EQ(phsRecords.scene.hookEndCode, 0);
        EXPECT_EQ(phsRecords.scene.hookStartCode, 1);
        EXPECT_LE(mtPhaseState.level[MT_LEVEL_SCENE], MT_SCENE_SETUP);
        EXPECT_NE(matchHandlers.phaseSlots[mtPhaseSlotIndex(6)], nullptr);
        EXPECT_EQ(trailControl.trailMode, 1u);
        EXPECT_EQ(mtStatsRoot()->running, 1);
        // The appearance buffers' area made anew and closed.
        EXPECT_EQ(memAreaLiveCount(APPEARANCE_AREA), 0u);
        EXPECT_EQ(memAreaGetLimit(APPEARANCE_AREA), 0u);
        // What the scene start began ends, as the teardown ends it.
        mflSceneEnd();
    }
    gfxFadeCancel();
    gameSettings.matchType = 0;
    mflMatchMainReset();
}

// A play frame: the end asked for after the last period leads to the
// teardown without a tick; otherwise the match ticks, the camera runs, the
// match overlay's drawing job is listed while the overlay flag is on, the
// offside line's while the line is shown, and a replay save that was asked
// for is started.
TEST(MatchMain, PlayEndsOnRequestElseTicksTheCameraOverlayAndSave)
{
    runnerMatch();
    mflMatchMainReset();
    for (int32_t frame = 0; frame < 100 && mflMatchMainState() != MFL_STATE_PLAY; frame++)
        mflMatchMain();
    ASSERT_EQ(mflMatchMainState(), MFL_STATE_PLAY);

    mtSetPeriod(1);
    matchSetup.extraTimeOn = matchSetup.shootoutOn = 0;
    gameSettings.matchEnded = 1;
    mtPhaseSet(MT_LEVEL_PHASE, EARLIER_STEP);
    uint32_t frame = gameSettings.matchFrame;
    EXPECT_EQ(mflMatchMain(), 0);
    EXPECT_EQ(mflMatchMainState(), MFL_STATE_UNLOAD);
    EXPECT_EQ(gameSettings.matchFrame, frame);
    EXPECT_EQ(mtPhaseState.level[MT_LEVEL_PHASE], 0);

    mtSetPeriod(0);
    gameSettings.matchEnded = gameSettings.matchEndRequest = 0;
    mflMatchMainStateSet(MFL_STATE_PLAY);
    rplSaveStateSet(2);
    matchFlags.overlayTask = 1;
    replayLineShow(1);
    camSwingWord = -1;
    EXPECT_EQ(mflMatchMain(), 1);
    EXPECT_NE(gameSettings.matchFrame, frame);
    EXPECT_NE(camSwingWord, -1);
    EXPECT_EQ(savOpState(), OP_REPLAY_SAVE);
    EXPECT_NE(sysFrameJobRemove(mtOverlayDraw), sysFrameJobSentinel());
    matchFlags.overlayTask = 0;
    mflMatchOverlayTaskSync();
    EXPECT_NE(sysFrameJobRemove(replayLineDraw), sysFrameJobSentinel());
    replayLineShow(0);
    mflReplayLineTaskSync();
    saveCancel();
    for (int i = 0; i < 10 && rplSaveStateGet() == 2; i++)
        mflReplaySaveOfferStep();
    savScreenOpsSet(nullptr);
    rplSaveStateSet(0);
    mflSceneEnd();
    mflMatchMainReset();
}

// Changed options (an option file is there to save over): with no loading
// screen up, state 8 goes to the save itself (10) at once.  The save asks
// for operation 41 and waits while it runs; a refused request, or options
// that did not change, end it with nothing asked.
TEST(MatchMain, ChangedOptionsAreSavedThroughTheirOwnOperation)
{
    std::filesystem::path root = std::filesystem::temp_directory_path() / "tl_mf_options_save";
    ASSERT_NO_FATAL_FAILURE(optionFileChanged(root));
    savScreenOpsSet(&kAnswering);
    gameSettings.matchOption = MFL_OPTION_MATCH;
    mflMatchMainStateSet(MFL_STATE_OPTIONS_ASK);
    EXPECT_EQ(mflMatchMain(), 0);
    EXPECT_EQ(mflMatchMainState(), MFL_STATE_OPTIONS_SAVE);
    EXPECT_EQ(savOpState(), 0);

    s_choice = 0;
    EXPECT_EQ(mflSaveChangedOptionsStep(), 0);
    EXPECT_EQ(mflSaveChangedOptionsStep(), 0);
    EXPECT_EQ(savOpState(), OP_OPTIONS_SAVE);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(mflSaveChangedOptionsStep(), 0);
    EXPECT_EQ(savOpState(), OP_OPTIONS_SAVE);
    s_choice = -1;
    int32_t done = 0;
    for (int i = 0; i < 20 && !done; i++)
        done = mflSaveChangedOptionsStep();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(savOpState(), 0);

    // Another operation holds the save system: the request is refused.
    mtPhaseSet(MT_LEVEL_PHASE, FIRST_STEP);
    ASSERT_EQ(savOpStart(OP_REPLAY_SAVE, 0), 1);
    EXPECT_EQ(mflSaveChangedOptionsStep(), 0);
    EXPECT_EQ(mflSaveChangedOptionsStep(), 0);
    EXPECT_EQ(mflSaveChangedOptionsStep(), 1);
    EXPECT_EQ(savOpState(), OP_REPLAY_SAVE);
    saveCancel();

    // No option file: nothing changed to save.
    std::filesystem::remove_all(root / "save");
    mtPhaseSet(MT_LEVEL_PHASE, FIRST_STEP);
    EXPECT_EQ(mflSaveChangedOptionsStep(), 0);
    EXPECT_EQ(mflSaveChangedOptionsStep(), 1);
    EXPECT_EQ(savOpState(), 0);

    savScreenOpsSet(nullptr);
    savRootSet(nullptr);
    std::filesystem::remove_all(root);
    mflMatchMainReset();
}

// Changed options while a loading screen is still up (its poll not 1):
// the machine first lowers it (state 9) before the save; with none up it
// goes straight to the save.
TEST(MatchMain, ChangedOptionsWaitForARunningLoadingScreen)
{
    std::filesystem::path root = std::filesystem::temp_directory_path() / "tl_mf_options_wait";
    ASSERT_NO_FATAL_FAILURE(optionFileChanged(root));
    gameSettings.matchOption = MFL_OPTION_MATCH;
    const float level = gfxOverlayLevel();
    ASSERT_NE(uiLoadingTaskStart(), nullptr);
    gfxOverlaySetLevel(1.0f);   // the loading screen's overlay on its way
    ASSERT_NE(uiLoadingPoll(), 1);
    mflMatchMainStateSet(MFL_STATE_OPTIONS_ASK);
    EXPECT_EQ(mflMatchMain(), 0);
    EXPECT_EQ(mflMatchMainState(), MFL_STATE_OPTIONS_COVER);
    uiLoadingTaskStop();
    gfxOverlaySetLevel(level);
    ASSERT_EQ(uiLoadingPoll(), 1);
    mflMatchMainStateSet(MFL_STATE_OPTIONS_ASK);
    EXPECT_EQ(mflMatchMain(), 0);
    EXPECT_EQ(mflMatchMainState(), MFL_STATE_OPTIONS_SAVE);
    savRootSet(nullptr);
    std::filesystem::remove_all(root);
    mflMatchMainReset();
}

// The starters of modes 10 and 11: the match and commentary modules, the
// loader's wait and a further step, then mode 8 with the scene from its intro and
// match option 2 or 3; mode 10 also starts the commentary session and the
// crowd, mode 11 sets replay kind 0.  Each starts over at its next entry.
// Mode 8's release lets both modules go.
TEST(MatchStarters, ModesTenAndElevenLeadIntoTheMatch)
{
    runnerMatch();
    sysSlotsInit();
    sysModuleTableSet(g_moduleTable, MODULE_TABLE_ROWS);
    struct Case {
        void (*starter)();
        int32_t  mode;
        uint32_t option;
    };
    const Case cases[] = {{mflStartMatchPlayMode2, SYS_MODE_MATCH_PLAY2, MFL_OPTION_SHOOTOUT},
                          {mflStartMatchPlayMode3, SYS_MODE_MATCH_PLAY3, MFL_OPTION_REPLAY}};
    for (const Case &c : cases) {
        bool shootout = c.mode == SYS_MODE_MATCH_PLAY2;
        for (int32_t entry = 0; entry < 2; entry++) {
            SCOPED_TRACE(c.mode * 10 + entry);
            sysModeSet(0, c.mode);
            phaseBytesDirty();
            gameSettings.matchOption = MFL_OPTION_MATCH;
            rplKindSet(5);
            sndAmbienceEnd();
            sndAmbienceReset();
            sndCommentarySessionEnd();
            // Modules, the loader's wait, step 2, then mode 8.
            for (int32_t frame = 0; frame < 3; frame++)
                c.starter();
            EXPECT_EQ(sysModeGet(0), c.mode);
            EXPECT_EQ(sysSlotIsActive(sysModuleSlot(MATCH_MODULE)), 1);
            EXPECT_EQ(sysSlotIsActive(sysModuleSlot(cmtModuleOfLanguage())), 1);
            c.starter();
            EXPECT_EQ(sysModeGet(0), SYS_MODE_MATCH);
            EXPECT_EQ(gameSettings.matchOption, c.option);
            EXPECT_EQ(mtPhaseState.level[MT_LEVEL_SCENE], MT_SCENE_INTRO);
            EXPECT_EQ(rplKindGet(), shootout ? 5 : 0);
            EXPECT_EQ(sndAmbienceRecord()->started, shootout ? 1 : 0);
            EXPECT_EQ(sndSessionRecord()->active, shootout ? 1 : 0);
        }
    }
    gameSettings.matchOption = MFL_OPTION_MATCH;
    mflMatchMainStateSet(MFL_STATE_RELEASE);
    mflMatchMain();
    EXPECT_EQ(sysSlotIsActive(sysModuleSlot(MATCH_MODULE)), 0);
    EXPECT_EQ(sysSlotModule(sysModuleSlot(cmtModuleOfLanguage())), MODULE_NONE);
    sndCommentarySessionEnd();
    sndAmbienceEnd();
    sndAmbienceReset();
    sysModuleTableSet(nullptr, 0);
    mflMatchMainReset();
}

// A whole computer match from mode 8's first state: it plays to its final
// whistle, tears down, and leaves to the front end in state 1, with every
// heap area holding as many blocks as before the match.
TEST(MatchMain, ComputerMatchRunsThroughEveryStateToTheFrontEnd)
{
    tkHeapFresh();
    RunnerSetup setup;
    setup.seed = 7;
    setup.motions = 1;
    ASSERT_TRUE(runnerSetup(setup));
    runnerActorsShow();
    gameSettings.matchType = 0;
    gameSettings.matchOption = MFL_OPTION_MATCH;
    gameSettings.leaveToFrontEnd = 0;
    std::vector<uint32_t> liveBefore;
    for (int32_t area = 1; area <= 13; area++)
        liveBefore.push_back(memAreaLiveCount(area));

    sysModeSet(0, SYS_MODE_MATCH);
    mflMatchMainReset();
    std::vector<int32_t> states;
    uint8_t periodAtEnd = 255;
    for (uint32_t frame = 0; frame < 400000 && sysModeGet(0) == SYS_MODE_MATCH; frame++) {
        int32_t before = mflMatchMainState();
        mflMatchMain();
        standinHudPoll();   // the HUD's task, once a frame
        int32_t now = mflMatchMainState();
        if (before == MFL_STATE_PLAY && now == MFL_STATE_UNLOAD)
            periodAtEnd = gameSettings.currentPeriod;
        if (states.empty() || states.back() != now)
            states.push_back(now);
    }
    EXPECT_EQ(sysModeGet(0), FRONT_END);
    EXPECT_EQ(mflMatchMainState(), MFL_STATE_INIT);
    EXPECT_EQ(states, (std::vector<int32_t>{MFL_STATE_LOAD_FULL, MFL_STATE_SCENE_START, MFL_STATE_PLAY,
                                            MFL_STATE_UNLOAD, MFL_STATE_OPTIONS_ASK, MFL_STATE_RELEASE,
                                            MFL_STATE_LOADING_END, MFL_STATE_INIT}));
    EXPECT_EQ(periodAtEnd, 1);   // the second half's whistle
    for (int32_t area = 1; area <= 13; area++)
        EXPECT_EQ(memAreaLiveCount(area), liveBefore[size_t(area - 1)]) << "area " << area;
}

}  // namespace
