// The options item's screens headless: the sound options' live volumes,
// restore on cancel, hidden output row and byte mapping; the game options'
// direct operations and the row after an operation; the profiles' cancelled
// entry; and the option file written only after a change and read back
// after a restart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "fe_setup_fixture.h"
#include "gfx/gfx.h"
#include "prg/data/option_data.h"
#include "prg/data/save_ctrl.h"
#include "prg/data/save_file.h"
#include "prg/frontend/fe_controllers.h"
#include "prg/frontend/fe_hooks.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_opt_controls.h"
#include "prg/frontend/fe_options.h"
#include "prg/match/core/records.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/motion/motion.h"
#include "prg/motion/motion_internal.h"
#include "prg/motion/motion_writer.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/text/txt_decode.h"
#include "input/pad.h"
#include "shell/shell_modes.h"
#include "snd/snd_local.h"

namespace {

class Options : public SetupLogic {
protected:
    void SetUp() override
    {
        SetupLogic::SetUp();
        char tmpl[] = "/tmp/tl_opt_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_root = tmpl;
        ASSERT_TRUE(savRootSet(m_root.c_str()));
        savReset();
        feSoundOptionsReset();
        feOptionHostsReset();
        feOptionsReset();
        feProfilesReset();
        feOptionSaveStepReset();
        feSaveStepReset();
        g_feTextInput = s_entry;
        uint8_t *s = optSoundOptions();
        s[FE_SOUND_VOICE] = 10;
        s[FE_SOUND_STREAM_A] = 8;
        s[FE_SOUND_STREAM_B] = 5;
    }
    void TearDown() override
    {
        uiCoverFree();
        feSoundOptionsReset();
        feOptionsReset();
        feProfilesReset();
        savReset();
        savRootSet(nullptr);
        std::filesystem::remove_all(m_root);
        SetupLogic::TearDown();
    }

    // Frames of `screen` with no input until `until` holds (at most 200).
    template <typename Screen, typename Until>
    static int32_t frames(Screen screen, Until until)
    {
        for (int32_t n = 0; n < 200; n++) {
            if (until())
                return n;
            feClearPadEvents();
            screen();
            gfxFadeStep();   // covers and uncovers run on the fade
        }
        return -1;
    }
    template <typename Screen>
    static void press(Screen screen, int32_t move, int32_t action)
    {
        input(0, move, 0, action);
        screen();
    }
    static void soundFrame() { feSoundOptionsScreen(); }
    static bool soundRunning() { return feSoundState().step == 2; }

    bool optionFile() const { return std::filesystem::exists(m_root + "/save/folder1/option.sav"); }

    static int32_t (*s_entry)(int32_t, int32_t, char *, const char *);
    std::string m_root;
};
int32_t (*Options::s_entry)(int32_t, int32_t, char *, const char *) = g_feTextInput;

TEST(OptionsTables, LevelTextsAndNamesMapping)
{
    EXPECT_EQ(feSoundLevelMsg(0), 0x60023u);
    EXPECT_EQ(feSoundLevelMsg(1), 0x60014u);
    EXPECT_EQ(feSoundLevelMsg(15), 0x60022u);
    const int32_t bytes[3] = {0, 2, 1};   // row values 0, 1, 2
    for (int32_t v = 0; v < 3; v++) {
        EXPECT_EQ(feSoundNamesRowValue(bytes[v]), v);
        EXPECT_EQ(feSoundNamesRowValue(v), bytes[v]);
    }
}

TEST(OptionsTables, DefaultNameCutOnAWholeCharacter)
{
    struct Case {
        const char *text;
        int32_t limit, kept;
    };
    const Case cases[] = {
        {"Player 1", 44, 8},         // short: whole
        {"abcd", 4, 4},              // exactly the limit
        {"abc\xc3\xa9", 4, 3},       // the limit inside a two-byte character
        {"ab\xe2\x82\xac", 4, 2},   // inside a three-byte character
        {"abc\xc3\xa9z", 5, 5},      // the limit right after a character
    };
    for (const Case &c : cases)
        EXPECT_EQ(feUtf8CutLength(c.text, c.limit), c.kept) << c.text;
}

TEST_F(Options, VolumeIsHeardAtOnceAndCancelPutsTheStoredLevelsBack)
{
    sysModeSet(0, SYS_MODE_SELECT);
    ASSERT_GE(frames(soundFrame, soundRunning), 0);
    for (int32_t k = 0; k < 4; k++)
        press(soundFrame, FE_MOVE_DOWN, 0);
    ASSERT_EQ(feSoundState().cursor, 4);
    press(soundFrame, FE_MOVE_RIGHT, 0);
    EXPECT_EQ(g_snd.voiceLevel, 11);
    press(soundFrame, FE_MOVE_DOWN, 0);
    press(soundFrame, FE_MOVE_LEFT, 0);
    EXPECT_EQ(g_snd.streamLevelA, 7);
    press(soundFrame, 0, FE_ACT_CANCEL);   // to row 0
    EXPECT_EQ(feSoundState().cursor, 0);
    press(soundFrame, 0, FE_ACT_CANCEL);
    ASSERT_GE(frames(soundFrame, [] { return g_feMainMenu.screen == 0 && feSoundState().step == 0; }), 0);
    EXPECT_EQ(g_snd.voiceLevel, 10);
    EXPECT_EQ(g_snd.streamLevelA, 8);
    EXPECT_EQ(optSoundOptions()[FE_SOUND_VOICE], 10);
    EXPECT_EQ(savOptionsChangedWord(), 0u);
}

TEST_F(Options, OutputModeSentAtOnceAndCancelSendsTheStoredOne)
{
    sysModeSet(0, SYS_MODE_SELECT);
    optSoundOptions()[FE_SOUND_OUTPUT] = 0;
    ASSERT_GE(frames(soundFrame, soundRunning), 0);
    press(soundFrame, FE_MOVE_DOWN, 0);
    press(soundFrame, FE_MOVE_RIGHT, 0);
    EXPECT_EQ(g_snd.lastCommand, 0x82000003u);
    press(soundFrame, FE_MOVE_RIGHT, 0);   // wraps back to 0
    EXPECT_EQ(g_snd.lastCommand, 0x82000004u);
    press(soundFrame, FE_MOVE_LEFT, 0);
    EXPECT_EQ(g_snd.outputMode, 1);
    press(soundFrame, 0, FE_ACT_CANCEL);
    press(soundFrame, 0, FE_ACT_CANCEL);
    ASSERT_GE(frames(soundFrame, [] { return feSoundState().step == 0; }), 0);
    EXPECT_EQ(g_snd.outputMode, 0);
    EXPECT_EQ(optSoundOptions()[FE_SOUND_OUTPUT], 0);
}

// In the network game the screen reads the network player's controller and
// gives the one it had back when it closes; offline, or with no network
// player's port (255), it keeps its own.
int32_t s_netPort;
TEST_F(Options, NetworkGameSoundScreenReadsTheNetworkPlayersController)
{
    sysModeSet(0, SYS_MODE_SELECT);
    const PadNetHooks pads = g_padNetHooks;
    const FeSetupHooks setup = g_feSetupHooks;
    g_padNetHooks.isActive = [] { return int32_t(1); };
    g_feSetupHooks.networkPlayerPort = [] { return s_netPort; };
    struct Case {
        bool network;
        int32_t port, reads;
    };
    for (const Case c : {Case{true, 2, 2}, Case{true, 255, 1}, Case{false, 2, 1}}) {
        s_netPort = c.port;
        if (!c.network)
            g_padNetHooks.isActive = nullptr;
        g_feInput.controller = 1;
        ASSERT_GE(frames(soundFrame, soundRunning), 0);
        EXPECT_EQ(g_feInput.controller, c.reads) << c.network << " port " << c.port;
        input(c.reads, FE_MOVE_DOWN, 0, 0);
        soundFrame();
        EXPECT_EQ(feSoundState().cursor, 1) << c.network;
        input(c.reads, 0, 0, FE_ACT_CANCEL);
        soundFrame();
        input(c.reads, 0, 0, FE_ACT_CANCEL);
        soundFrame();
        ASSERT_GE(frames(soundFrame, [] { return feSoundState().step == 0; }), 0);
        EXPECT_EQ(g_feInput.controller, 1) << c.network;
        feSoundOptionsReset();
    }
    g_padNetHooks = pads;
    g_feSetupHooks = setup;
}

TEST_F(Options, OutputRowOnlyInTheFrontEndAndBeforeTheMatch)
{
    struct Case {
        int32_t mode;
        int32_t hidden;
    };
    for (Case c : {Case{SYS_MODE_SELECT, 0}, Case{SYS_MODE_PRE_MATCH, 0}, Case{SYS_MODE_MATCH, 1}}) {
        feSoundOptionsReset();
        sysModeSet(0, c.mode);
        ASSERT_GE(frames(soundFrame, soundRunning), 0) << c.mode;
        EXPECT_EQ(feSoundState().hideOutput, c.hidden) << c.mode;
        press(soundFrame, FE_MOVE_DOWN, 0);
        EXPECT_EQ(feSoundState().cursor, c.hidden ? 2 : 1) << c.mode;
        press(soundFrame, FE_MOVE_UP, 0);
        EXPECT_EQ(feSoundState().cursor, 0) << c.mode;
    }
}

// Over the paused match the command list's screen 2 is the sound options'
// host: it runs the screen without the output row and hands the match back.
TEST_F(Options, PausedMatchRunsTheSoundScreenThroughItsHost)
{
    // With an option file there, a save would be possible: it is left to
    // the match's end.
    ASSERT_EQ(savOpStart(FE_OP_OPTIONS_SAVE, 0), 1);
    for (int32_t n = 0; n < 200 && savOpRun() != 1; n++) {
    }
    ASSERT_TRUE(optionFile());
    sysModeSet(0, SYS_MODE_MATCH);
    auto frame = [] { feOptionScreenStep(2); };
    ASSERT_GE(frames(frame, soundRunning), 0);
    EXPECT_EQ(feSoundState().hideOutput, 1);
    press(frame, FE_MOVE_DOWN, 0);
    press(frame, FE_MOVE_DOWN, 0);
    press(frame, FE_MOVE_DOWN, 0);   // row 4 after rows 2 and 3
    press(frame, FE_MOVE_RIGHT, 0);
    EXPECT_EQ(g_snd.voiceLevel, 11);
    press(frame, 0, FE_ACT_DECIDE);
    press(frame, 0, FE_ACT_DECIDE);
    int32_t done = 0;
    for (int32_t n = 0; n < 200 && !done; n++) {
        feClearPadEvents();
        done = feOptionScreenStep(2);
        gfxFadeStep();
    }
    EXPECT_EQ(done, 1);
    EXPECT_EQ(optSoundOptions()[FE_SOUND_VOICE], 11);
    EXPECT_EQ(savOptionsChangedWord(), uint32_t(SAV_CHANGED_OPTIONS));   // saved at the match's end
}

// Over the paused match the controller set-up's host gives the controllers
// their players again; over the shoot-out it then waits for motion bank 3,
// and finishes once the bank is in.
TEST_F(Options, ControllerSetUpOverTheShootoutWaitsForItsMotionBank)
{
    motTableResetForTests();
    motSetBankReader([](uint32_t, const uint8_t **, size_t *, void *) { return false; }, nullptr);
    sysModeSet(0, SYS_MODE_MATCH);
    auto leave = [] {
        input(0, 0, 0, FE_ACT_CANCEL);   // backs out of the screen at once
        int32_t done = feControllerSetupHost();
        gfxFadeStep();
        return done;
    };
    for (uint32_t type : {0u, 7u}) {   // a match, the shoot-out game
        gameSettings.matchType = type;
        int32_t n = 0;
        while (n < 200 && !leave())
            n++;
        EXPECT_EQ(n < 200, type == 0) << "type " << type;
    }
    std::vector<uint8_t> bank = motFileWrite({motClipRest(1208, 4)}, {});
    char err[160] = "";
    ASSERT_EQ(motBankInstall(3, bank.data(), bank.size(), err, sizeof err), 0) << err;
    int32_t n = 0;
    while (n < 200 && !leave())
        n++;
    EXPECT_LT(n, 200) << "the bank is in";
    gameSettings.matchType = 0;
    motSetBankReader(nullptr, nullptr);
    motTableResetForTests();
}

// Over the match the controller set-up is the command list's player
// screens: it hides and shows the match through the player pages (which
// then hold the camera two frames), and the list's flags reach the set-up.
TEST_F(Options, ControllerSetUpOverTheMatchIsThePlayerScreens)
{
    struct Flag {
        int32_t flag;
        int32_t sideLock, levelFloor, loaded3;
    } flags[] = {{FE_FLAG_SIDE_LOCK, 1, 0, 0}, {FE_FLAG_LEVEL_FLOOR, 0, 1, 0}, {3, 0, 0, 1}};
    for (const Flag &f : flags) {
        g_feControllers = FeControllerSetup{};
        fePlayerScreenFlagSet(f.flag, 1);
        EXPECT_EQ(feSideLockGet(), f.sideLock) << f.flag;
        EXPECT_EQ(feLevelFloorGet(), f.levelFloor) << f.flag;
        EXPECT_EQ(feProfileLoaded(3), f.loaded3) << f.flag;
    }
    g_feControllers = FeControllerSetup{};
    sysModeSet(0, SYS_MODE_MATCH);
    mflPause.cameraHold = 0;
    int32_t n = 0;
    for (int32_t done = 0; n < 200 && !done; n++) {
        input(0, 0, 0, FE_ACT_CANCEL);
        done = feControllerSetupHost();
        gfxFadeStep();
    }
    EXPECT_LT(n, 200);
    EXPECT_EQ(mflPause.cameraHold, 1);
    mflPause.cameraHold = 0;
}

// A confirmed change reaches the option file; an unchanged confirm writes
// nothing; the saved bytes come back after a restart.
TEST_F(Options, SoundChangeSavedOnlyWhenChangedAndReadBackAfterRestart)
{
    // The option file must exist first: the game options' child 1 saves it.
    g_feMainMenu.child = 1;
    ASSERT_GE(frames([] { feOptionsScreen(); }, [this] { return optionFile(); }), 0);
    ASSERT_GE(frames([] { feOptionsScreen(); }, [] { return feOptionsState().seqStep == 0; }), 0);
    EXPECT_NE(feOptionsState().step, 0);   // never showed the rows
    auto stamp = std::filesystem::last_write_time(m_root + "/save/folder1/option.sav");

    // Unchanged confirm: no write.
    ASSERT_GE(frames(soundFrame, soundRunning), 0);
    press(soundFrame, 0, FE_ACT_DECIDE);
    ASSERT_GE(frames(soundFrame, [] { return feSoundState().step == 0; }), 0);
    EXPECT_EQ(savOptionsChangedWord(), 0u);
    EXPECT_EQ(std::filesystem::last_write_time(m_root + "/save/folder1/option.sav"), stamp);

    // Stream B up one, player names to "none" (row value 2, byte 1).
    ASSERT_GE(frames(soundFrame, soundRunning), 0);
    for (int32_t k = 0; k < 3; k++)
        press(soundFrame, FE_MOVE_DOWN, 0);
    press(soundFrame, FE_MOVE_LEFT, 0);   // wraps 0 -> 2
    for (int32_t k = 0; k < 3; k++)
        press(soundFrame, FE_MOVE_DOWN, 0);
    press(soundFrame, FE_MOVE_RIGHT, 0);
    EXPECT_EQ(g_snd.streamLevelB, 6);
    press(soundFrame, 0, FE_ACT_DECIDE);   // to row 0
    press(soundFrame, 0, FE_ACT_DECIDE);
    ASSERT_GE(frames(soundFrame, [] { return feSoundState().step == 0; }), 0);
    EXPECT_EQ(optSoundOptions()[FE_SOUND_NAMES], 1);
    EXPECT_EQ(optSoundOptions()[FE_SOUND_STREAM_B], 6);
    EXPECT_EQ(savOptionsChangedWord(), 0u);   // saved

    savReset();
    std::memset(static_cast<void *>(optData()), 0, sizeof(OptionData));
    for (int32_t n = 0; n < 20 && !optFileStartupCheck(); n++) {
    }
    EXPECT_EQ(optSoundOptions()[FE_SOUND_STREAM_B], 6);
    EXPECT_EQ(optSoundOptions()[FE_SOUND_NAMES], 1);
}

// A page's save request runs the controller settings' save (the option
// file is written) and brings the page back with its help bar; a page that
// asks nothing stays on the rows.
TEST_F(Options, ButtonPagesSaveRequestWritesTheOptionFileAndComesBack)
{
    int32_t (*saveHook)() = g_feModeHooks.optionSaveStep;
    g_feModeHooks.optionSaveStep = [] { return feOptionSaveStep(0); };
    auto frame = [] { feRunButtonConfigScreen(0); };
    ASSERT_EQ(frames(frame, [] { return false; }), -1);   // built and uncovered
    EXPECT_FALSE(optionFile());
    g_feButtons.result = 11;
    ASSERT_GE(frames(frame, [this] { return optionFile(); }), 0);
    ASSERT_GE(frames(frame, [] { return g_feButtons.result == 0; }), 0);
    EXPECT_EQ(feHelpBarKind(), 6 + g_feButtons.mode);
    input(0, 0, 0, FE_ACT_CANCEL);   // the top entries take the press: the page runs
    int32_t left = 0;
    for (int32_t n = 0; n < 200 && !left; n++) {
        left = feRunButtonConfigScreen(0);
        feClearPadEvents();
        gfxFadeStep();
    }
    EXPECT_EQ(left, 1);
    g_feModeHooks.optionSaveStep = saveHook;
}

// Leaving the button pages puts the message texts' button icons back on
// configuration 0, whichever port was being set.
TEST_F(Options, ButtonPagesLeaveIconsOnConfigurationZero)
{
    int32_t (*saveHook)() = g_feModeHooks.optionSaveStep;
    g_feModeHooks.optionSaveStep = [] { return 1; };
    uiEscSetPadConfig(5);
    auto frame = [] { feRunButtonConfigScreen(3); };
    ASSERT_EQ(frames(frame, [] { return false; }), -1);   // built and uncovered
    g_feButtons.result = 1;   // the pages ask to leave
    int32_t left = 0;
    for (int32_t n = 0; n < 200 && !left; n++) {
        left = feRunButtonConfigScreen(3);
        gfxFadeStep();
    }
    EXPECT_EQ(left, 1);
    EXPECT_EQ(uiEscGetPadConfig(), 0);
    g_feModeHooks.optionSaveStep = saveHook;
}

TEST_F(Options, RowShowsTheStoredValueAfterAnOperation)
{
    for (int32_t row : {2, 3}) {
        feOptionsReset();
        g_feMainMenu.child = 0;
        optDisplayOptions()[FE_DISPLAY_OPTION_BYTE] = 0;
        auto frame = [] { feOptionsScreen(); };
        ASSERT_GE(frames(frame, [] { return feOptionsState().seqStep == 2; }), 0);
        for (int32_t k = 0; k < row; k++)
            press(frame, FE_MOVE_DOWN, 0);
        press(frame, 0, FE_ACT_DECIDE);
        ASSERT_EQ(feOptionsState().step, 3) << row;
        frame();
        // What the operation leaves in the option data is what the row shows.
        optDisplayOptions()[FE_DISPLAY_OPTION_BYTE] = 1;
        ASSERT_GE(frames(frame, [] { return feOptionsState().step == 0; }), 0) << row;
        EXPECT_EQ(feOptionsState().rows[1].working, 1) << row;
        EXPECT_EQ(feOptionsState().rows[1].committed, 1) << row;
    }
}

// Row 1 reaches the display option only through a confirm on row 0 or
// on row 2 (stored before its operation); a cancel puts the row back.
TEST_F(Options, OptionRowStoredOnlyWhenConfirmed)
{
    struct Case {
        int32_t last[2][2];   // {move, action} after row 1 was turned
        uint8_t stored;
        bool closes;
    };
    const Case cases[] = {
        {{{0, FE_ACT_CANCEL}, {0, FE_ACT_CANCEL}}, 0, true},
        {{{0, FE_ACT_DECIDE}, {0, FE_ACT_DECIDE}}, 1, true},
        {{{FE_MOVE_DOWN, 0}, {0, FE_ACT_DECIDE}}, 1, false},   // row 2's operation
    };
    auto frame = [] { feOptionsScreen(); };
    for (const Case &c : cases) {
        feOptionsReset();
        g_feMainMenu.child = 0;
        optDisplayOptions()[FE_DISPLAY_OPTION_BYTE] = 0;
        ASSERT_GE(frames(frame, [] { return feOptionsState().seqStep == 2; }), 0);
        press(frame, FE_MOVE_DOWN, 0);
        press(frame, FE_MOVE_RIGHT, 0);
        ASSERT_EQ(feOptionsState().rows[1].working, 1);
        for (const auto &k : c.last)
            press(frame, k[0], k[1]);
        if (c.closes) {
            ASSERT_GE(frames(frame, [] { return feOptionsState().seqStep == 0; }), 0);
        } else {
            ASSERT_EQ(feOptionsState().step, 3);
            frame();
            ASSERT_GE(frames(frame, [] { return feOptionsState().step == 0; }), 0);
            EXPECT_EQ(feOptionsState().rows[1].working, 1);
        }
        EXPECT_EQ(optDisplayOptions()[FE_DISPLAY_OPTION_BYTE], c.stored) << c.last[0][1];
    }
}

// Child 1 saves the option file, child 2 loads it, neither shows the rows.
TEST_F(Options, DirectChildrenSaveAndLoadTheOptionFile)
{
    auto frame = [] { feOptionsScreen(); };
    auto closed = [] { return feOptionsState().seqStep == 0; };
    optDisplayOptions()[FE_DISPLAY_OPTION_BYTE] = 1;
    g_feMainMenu.child = 1;
    ASSERT_GE(frames(frame, [this] { return optionFile(); }), 0);
    ASSERT_GE(frames(frame, closed), 0);
    optDisplayOptions()[FE_DISPLAY_OPTION_BYTE] = 0;
    g_feMainMenu.child = 2;
    frame();
    EXPECT_EQ(feOptionsState().seqStep, 2);   // no wait for the uncover
    ASSERT_GE(frames(frame, closed), 0);
    EXPECT_NE(feOptionsState().step, 0);      // never showed the rows
    EXPECT_EQ(optDisplayOptions()[FE_DISPLAY_OPTION_BYTE], 1);
}

TEST_F(Options, ProfileCursorWrapsOverTheEightNames)
{
    auto frame = [] { feProfilesScreen(); };
    ASSERT_GE(frames(frame, [] { return feProfilesState().seqStep == 2; }), 0);
    press(frame, FE_MOVE_UP, 0);
    EXPECT_EQ(feProfilesState().cursor, 7);
    press(frame, FE_MOVE_DOWN, 0);
    EXPECT_EQ(feProfilesState().cursor, 0);
}

TEST_F(Options, ProfileNameChangesOnlyWhenTheEntryConfirmsAChange)
{
    struct Case {
        int32_t answer;
        const char *typed;
        const char *kept;
        uint32_t changed;
    };
    static Case c;
    for (Case t : {Case{2, "Zed", "Ann", 0u}, Case{1, "Zed", "Zed", SAV_CHANGED_OPTIONS}, Case{1, "Ann", "Ann", 0u}}) {
        c = t;
        feProfilesReset();
        savReset();
        std::strcpy(reinterpret_cast<char *>(optUserProfile(3) + FE_PROFILE_NAME_AT), "Ann");
        g_feTextInput = [](int32_t, int32_t, char *text, const char *) -> int32_t {
            if (c.answer == 1)   // a cancelled entry leaves the text as it was
                std::strcpy(text, c.typed);
            return c.answer;
        };
        auto frame = [] { feProfilesScreen(); };
        ASSERT_GE(frames(frame, [] { return feProfilesState().seqStep == 2; }), 0);
        for (int32_t k = 0; k < 3; k++)
            press(frame, FE_MOVE_DOWN, 0);
        press(frame, 0, FE_ACT_DECIDE);
        ASSERT_GE(frames(frame, [] { return feProfilesState().inputStep == 0; }), 0);
        const char *name = reinterpret_cast<const char *>(optUserProfile(3) + FE_PROFILE_NAME_AT);
        EXPECT_STREQ(name, t.kept);
        EXPECT_EQ(savOptionsChangedWord(), t.changed) << t.typed << t.answer;
    }
}

}  // namespace
