// The debug menu's direct game: the settings' pad input (the cursor and the
// values wrap at both ends, the hot button's teams, start), the launcher's
// first states, and the match records its set-up fills.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/random.h"
#include "input/pad.h"
#include "mf_db_fixture.h"
#include "prg/data/fixture.h"
#include "prg/match/core/records.h"
#include "prg/matchflow/matchflow.h"
#include "prg/matchflow/mf_debug_game.h"

namespace {

// Single bits of the pad's pressed word: the first makes the settings input return 1, the second
// overwrites both team choices at once.
constexpr uint32_t kStart = 1u << 17, kHotTeams = 1u << 21;

// Assigns the whole word instead of adding bits, so a new press drops the previous one. Nothing
// here clears it between calls: the same press counts again on each input call until replaced.
void press(uint32_t bits) { const_cast<PadState *>(padState(0))->pressed = bits; }

class DebugGame : public EditedDbTest {
protected:
    void SetUp() override
    {
        EditedDbTest::SetUp();
        // The launcher's state and the hooks are global. Without both resets, a hook installed by
        // one test would still run in the next test's set-up.
        mflDebugGameReset();
        g_mflDebugGameHooks = MflDebugGameHooks{};
    }
    void TearDown() override
    {
        press(0);
        EditedDbTest::TearDown();
    }
    DebugGameSetting &setting(int32_t i) { return g_mflDebugGame.settings[i]; }
    // The set-up's four sub-steps, the last moving the launcher on.
    void setup()
    {
        // Enters the launcher at its set-up state directly, skipping delay and settings. The
        // sub-step is back at 0 afterwards, so a test can call this repeatedly. A failed ASSERT
        // here leaves only this helper, not the calling test.
        g_mflDebugGame.launchState = 3;
        for (int32_t i = 0; i < 4; i++)
            mflGameDirectSetup();
        ASSERT_EQ(g_mflDebugGame.launchState, 4);
        ASSERT_EQ(g_mflDebugGame.setupStep, 0);
    }
};

TEST_F(DebugGame, CursorAndValuesWrapAtBothEnds)
{
    struct Case {
        int32_t cursor;
        uint16_t value;
        uint32_t bits;
        int32_t cursorAfter;
        uint16_t valueAfter;   // of the setting the cursor started on
    };
    // The stadium count comes from the setting itself, so the wrap rows follow the table's size:
    // left from 0 gives count - 1, and right from there gives 0.
    const uint16_t stadiums = setting(MFL_DEBUG_STADIUM).count;
    const Case cases[] = {
        {24, 0, PAD_DOWN, 0, 0},
        {0, 1, PAD_UP, 24, 1},
        {5, 3, PAD_DOWN, 6, 3},
        {MFL_DEBUG_STADIUM, 0, PAD_LEFT, MFL_DEBUG_STADIUM, uint16_t(stadiums - 1)},
        {MFL_DEBUG_STADIUM, uint16_t(stadiums - 1), PAD_RIGHT, MFL_DEBUG_STADIUM, 0},
        {MFL_DEBUG_STADIUM, 4, PAD_LEFT, MFL_DEBUG_STADIUM, 3},
        {MFL_DEBUG_KIT, 3, PAD_RIGHT, MFL_DEBUG_KIT, 0},
    };
    for (const Case &c : cases) {
        // Each row starts from fresh settings, so a value changed by one row can't reach the next.
        mflDebugGameReset();
        g_mflDebugGame.cursor = c.cursor;
        setting(c.cursor).value = c.value;
        press(c.bits);
        EXPECT_EQ(mflDebugGameInput(), 0);
        EXPECT_EQ(g_mflDebugGame.cursor, c.cursorAfter) << c.cursor;
        // Reads the setting the row started on, even when the cursor moved: row one goes from 24
        // to 0, and setting 24 must still hold 0.
        EXPECT_EQ(setting(c.cursor).value, c.valueAfter) << c.cursor;
    }
}

TEST_F(DebugGame, TeamSettingsAndTheHotButtonChooseTheTeams)
{
    g_mflDebugGame.cursor = MFL_DEBUG_AWAY_TEAM;
    press(PAD_RIGHT);
    mflDebugGameInput();
    EXPECT_EQ(g_mflDebugGame.teams[1], 2);
    press(kHotTeams);
    mflDebugGameInput();
    EXPECT_EQ(g_mflDebugGame.teams[0], MFL_DEBUG_HOT_HOME);
    EXPECT_EQ(g_mflDebugGame.teams[1], MFL_DEBUG_HOT_AWAY);
    press(kStart);
    EXPECT_EQ(mflDebugGameInput(), 1);
}

// Two frames of delay, then the settings until start.
TEST_F(DebugGame, LauncherWaitsTwoFramesThenForStart)
{
    g_mflDebugGame.launchState = 1;
    std::vector<int32_t> states;
    // From state 1, the first frame stays at 1 and the second reaches 2; the third has no start
    // and waits, the fourth has start and gives 3.
    for (uint32_t bits : {0u, 0u, 0u, kStart, 0u}) {
        press(bits);
        EXPECT_EQ(mflDebugGameLaunch(), 0);
        states.push_back(g_mflDebugGame.launchState);
    }
    EXPECT_EQ(states, (std::vector<int32_t>{1, 2, 2, 3, 3}));
    g_mflDebugGame.launchState = MFL_DEBUG_LAUNCH_READY;
    EXPECT_EQ(mflDebugGameLaunch(), 1);
}

TEST_F(DebugGame, KitAndGameKindSettings)
{
    // The kit value works as two bits, the high one for side 0 and the low one for side 1: 2 gives
    // {1, 0}.
    const std::pair<int, int> kits[4] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (int kit = 0; kit < 4; kit++) {
        setting(MFL_DEBUG_KIT).value = uint16_t(kit);
        setup();
        EXPECT_EQ(gameSettings.kitChoice[0], kits[kit].first) << kit;
        EXPECT_EQ(gameSettings.kitChoice[1], kits[kit].second) << kit;
    }
    // Each pair is the match option, then the match type: kind 1 must give 2 and 7.
    const std::pair<uint32_t, uint32_t> kinds[3] = {{0, 0}, {2, 7}, {6, 5}};
    for (int kind = 0; kind < 3; kind++) {
        setting(MFL_DEBUG_GAME_KIND).value = uint16_t(kind);
        setup();
        EXPECT_EQ(gameSettings.matchOption, kinds[kind].first) << kind;
        EXPECT_EQ(gameSettings.matchType, kinds[kind].second) << kind;
    }
}

// A referee setting inside the table is kept; the one above 80 draws any
// official; stadium 0 empties the stands.
TEST_F(DebugGame, RefereeKeptOrDrawnAndRulesCopied)
{
    g_mflDebugGame.teams[0] = 6;
    g_mflDebugGame.teams[1] = 33;
    setting(MFL_DEBUG_REFEREE).value = 12;
    setting(MFL_DEBUG_MATCH_LENGTH).value = 4;
    setting(MFL_DEBUG_STADIUM).value = 0;
    setting(MFL_DEBUG_SUPPORTERS).value = 3;
    // Set beforehand so that the 0 expected below proves the set-up clears it.
    matchSetup.trailSwitch = 1;
    setup();
    EXPECT_EQ(matchSetup.teamId[0], 6);
    EXPECT_EQ(matchSetup.teamId[1], 33);
    EXPECT_EQ(matchSetup.officials[0], 12);
    EXPECT_EQ(matchSetup.matchLength, 4);
    EXPECT_EQ(matchSetup.supporterLevel[0], 0);
    EXPECT_EQ(matchSetup.supporterLevel[1], 0);
    EXPECT_EQ(matchSetup.trailSwitch, 0);

    setting(MFL_DEBUG_REFEREE).value = 81;
    // Seeding, drawing, then seeding again replays the same number inside the set-up. This holds
    // only while the referee is the set-up's first draw from this channel. A bound of 81 gives 0
    // to 80.
    sysRandomSeed(RANDOM_CHANNEL_GENERAL, 99);
    int32_t drawn = sysRandomBelow(81);
    sysRandomSeed(RANDOM_CHANNEL_GENERAL, 99);
    setup();
    EXPECT_EQ(matchSetup.officials[0], drawn);
    EXPECT_LE(matchSetup.officials[0], 80);
}

// The front end's steps run in the set-up, the members setting handed on;
// the chosen game kind outlives the preparation's ordinary match.
TEST_F(DebugGame, FrontEndStepsRunWithTheMembersSetting)
{
    // Static, so the lambdas can use it without a capture; it keeps its contents between runs,
    // hence the clear.
    static std::vector<int32_t> calls;
    calls.clear();
    g_mflDebugGameHooks.membersApply = [](int32_t a) { calls.push_back(a); };
    g_mflDebugGameHooks.prepareMatch = [] {
        // The -1 marks this hook in the call list, which must read 3, -1: members first, then
        // preparation. Writing the ordinary option here means the shoot-out survives only if the
        // set-up stores the chosen kind afterwards.
        calls.push_back(-1);
        gameSettings.matchOption = MFL_OPTION_MATCH;
    };
    setting(MFL_DEBUG_MEMBERS).value = 3;
    setting(MFL_DEBUG_GAME_KIND).value = 1;
    setup();
    EXPECT_EQ(calls, (std::vector<int32_t>{3, -1}));
    EXPECT_EQ(gameSettings.matchOption, MFL_OPTION_SHOOTOUT);
}

}  // namespace
