// The front-end mode's dispatcher, its match start and its common screen
// set, on the first screens' fixture with the mode's outside calls
// recorded.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "front_fixture.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_resource.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/fe_setup.h"
#include "prg/frontend/front.h"
#include "prg/match/core/records.h"
#include "prg/motion/motion.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/team/flag_bank.h"
#include "prg/ui/text/msg_bank.h"
#include "core/heap.h"
#include "core/modslot.h"
#include "fs/loader.h"
#include "gfx/gfx.h"
#include "shell/lang_select.h"
#include "shell/shell_modes.h"
#include "tests/support/testkit.h"
#include "tools/mkdata/art/gen_logo_art.h"

namespace {

std::vector<std::string> g_calls;

class FeMode : public FrontTest {
protected:
    void SetUp() override
    {
        FrontTest::SetUp();
        feModeReset();
        feModeHooksReset();
        g_calls.clear();
        g_feModeHooks.prepareMatch = [] { g_calls.push_back("prepare"); };
        g_feModeHooks.venueApplySettings = [] { g_calls.push_back("venue"); };
        g_feModeHooks.teamPlanApply = [](int32_t side, uint16_t team) {
            g_calls.push_back("plan " + std::to_string(side) + " " + std::to_string(team));
        };
        gameSettings.matchType = 0;
        feSetupTeamSet(0, 64);
        feSetupTeamSet(1, 65);
    }
    void TearDown() override
    {
        feModeReset();
        feModeHooksReset();
        gameSettings.matchType = 0;
        feSetupTeamSet(0, 0);
        feSetupTeamSet(1, 0);
        FrontTest::TearDown();
    }
    // Runs state 7 until the front end hands over; the mode it set.
    int32_t startMatch()
    {
        feSetModeState(FE_STATE_MATCH_START);
        for (int32_t i = 0; i < 8; i++)
            if (feModeStep())
                return sysModeGet(0);
        return -1;
    }
};

// A state past the last one runs nothing and keeps its value, but the
// frame's menu input is still cleared, so a press cannot outlive its frame.
TEST_F(FeMode, StateAboveEightRunsNothing)
{
    for (int32_t c = 0; c < FE_CONTROLLERS; c++) {
        g_feInput.listMove[c] = FE_MOVE_UP;
        g_feInput.dirPress[c] = FE_PRESS_LEFT;
        g_feInput.action[c] = FE_ACT_DECIDE;
    }
    feSetModeState(9);
    EXPECT_EQ(feModeStep(), 0);
    EXPECT_EQ(feModeState(), 9);
    EXPECT_EQ(sysModeGet(0), SYS_MODE_SELECT);
    EXPECT_TRUE(g_calls.empty());
    for (int32_t c = 0; c < FE_CONTROLLERS; c++) {
        EXPECT_EQ(g_feInput.listMove[c], 0) << c;
        EXPECT_EQ(g_feInput.dirPress[c], 0) << c;
        EXPECT_EQ(g_feInput.action[c], 0) << c;
    }
}

// The match mode and the preparation by match type: a replay's playback
// (10) prepares nothing; the others prepare, then apply both teams' plans.
TEST_F(FeMode, MatchStartByMatchType)
{
    struct Case {
        uint32_t type;
        int32_t mode;
        std::vector<std::string> calls;
    } cases[] = {
        {0, FE_MATCH_ENTRY_MODE, {"venue", "prepare", "plan 0 64", "plan 1 65"}},
        {FE_MATCH_TYPE_TRAINING, SYS_MODE_TRAINING, {"venue", "prepare", "plan 0 64", "plan 1 65"}},
        {FE_MATCH_TYPE_SHOOTOUT, SYS_MODE_MATCH_PLAY2, {"venue", "prepare", "plan 0 64", "plan 1 65"}},
        {FE_MATCH_TYPE_REPLAY, SYS_MODE_MATCH_PLAY3, {}},
    };
    for (const Case &c : cases) {
        g_calls.clear();
        sysModeSet(0, SYS_MODE_SELECT);
        gameSettings.matchType = c.type;
        EXPECT_EQ(startMatch(), c.mode) << "match type " << c.type;
        EXPECT_EQ(g_calls, c.calls) << "match type " << c.type;
        EXPECT_EQ(feModeState(), FE_STATE_INIT);
    }
}

// Teams 202 and 203 have no stored plan; the other side still gets its own.
TEST_F(FeMode, TeamsWithoutStoredPlan)
{
    struct Case {
        uint16_t home, away;
        std::vector<std::string> plans;
    } cases[] = {
        {202, 65, {"plan 1 65"}},
        {64, 203, {"plan 0 64"}},
        {203, 202, {}},
        {201, 204, {"plan 0 201", "plan 1 204"}},
    };
    for (const Case &c : cases) {
        g_calls.clear();
        feSetupTeamSet(0, c.home);
        feSetupTeamSet(1, c.away);
        ASSERT_EQ(startMatch(), FE_MATCH_ENTRY_MODE);
        std::vector<std::string> plans;
        for (const std::string &s : g_calls)
            if (s.compare(0, 5, "plan ") == 0)
                plans.push_back(s);
        EXPECT_EQ(plans, c.plans) << c.home << " v " << c.away;
    }
}

// The match start clears the two-leg byte and, without the competition
// record, leaves its flow alone.
TEST_F(FeMode, MatchStartClearsTheTwoLegByte)
{
    feSetupByteSet(FE_SETUP_AWAY_FORM, 1);
    static uint8_t flow[128];
    flow[10] = 7;
    g_feModeHooks.careerFlow = [] { return flow; };
    ASSERT_EQ(startMatch(), FE_MATCH_ENTRY_MODE);
    EXPECT_EQ(feSetupByte(FE_SETUP_AWAY_FORM), 0);
    EXPECT_EQ(flow[10], 7) << "no record, no flow byte";
}

// The common set: a load while loaded and a release while not loaded
// answer 1 at once and change nothing.
TEST_F(FeMode, CommonSetCallsOutOfTurnDoNothing)
{
    EXPECT_EQ(feCommonRelease(), 1);
    EXPECT_EQ(feCommonLoaded(), 0);
    EXPECT_EQ(feMenuResourcesLoaded(), 0);
    int32_t calls = 0;
    while (!feCommonLoad() && ++calls < 100) {
    }
    ASSERT_EQ(feCommonLoaded(), 1);
    EXPECT_GE(calls, 2) << "the set loads over frames";
    EXPECT_EQ(feCommonLoad(), 1);
    // The menu set made its area 11; a second load of the set must not make
    // it again.
    ASSERT_TRUE(memAreaExists(11));
    memAreaDestroy(11);
    feMenuResourcesLoad();
    EXPECT_FALSE(memAreaExists(11)) << "a second load ran again";
    EXPECT_EQ(feCommonRelease(), 1);
    EXPECT_EQ(feCommonLoaded(), 0);
    EXPECT_EQ(feMenuResourcesLoaded(), 0);
}

// The loader's requests for one file id, seen where it picks their source.
uint32_t g_watchedFile;
int32_t g_watchedAsks;
bool countWatchedFile(FileId id)
{
    if (id == g_watchedFile)
        g_watchedAsks++;
    return false;
}

// Two front-end visits, each left with item 0 and match type 0; prints
// whether each visit asked the loader for the menu pack and whether the one
// unload then leaves no record. Runs in a child: it gives the loader free
// requests, which the other tests of this program must not have.
[[noreturn]] void menuPackTwoVisits()
{
    const uint32_t pack = frontLangResourceId(FE_RES_MENU_PACK);
    g_watchedFile = pack;
    fsSystemInit(0);   // requests to ask with; none is serviced here
    fsSetRedirectHook(countWatchedFile);
    std::string out = "asks";
    for (int32_t visit = 0; visit < 2; visit++) {
        g_watchedAsks = 0;
        int32_t calls = 0;
        while (!feCommonLoad() && ++calls < 100)
            fsLoadCancelQueued();   // nothing to read: each load ends at once
        feMenuResourceStep(0);      // the intro's entry into the main menu
        fsLoadCancelQueued();
        out += g_watchedAsks > 0 ? " 1" : " 0";
        if (visit == 0) {
            // No data set here: the first visit's load arrives as a pack
            // made by the test.
            std::vector<uint8_t> bytes;
            logoArtPack({logoArtTitle()}, false, &bytes);
            uiTexPackRegister(pack, bytes.data(), uint32_t(bytes.size()), memGetCurrentArea(), nullptr);
        }
        feCommonRelease();
    }
    uiTexPackUnload(pack);
    out += uiTexPackFind(pack) ? " left" : " freed";
    std::fprintf(stderr, "%s\n", out.c_str());
    std::_Exit(0);
}

// Leaving with item 0 and match type 0 keeps the menu pack registered; the
// next visit must not ask for it again, or its arrival adds a second record
// (and texture references) that the one unload never frees: a leak on every
// round trip.
TEST_F(FeMode, MenuPackAskedOnceOverTwoVisits)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");   // the device's threads: re-run the program, no bare fork
    EXPECT_EXIT(menuPackTwoVisits(), testing::ExitedWithCode(0), "asks 1 0 freed");
}

// The pack that release keeps goes when the pre-match scene starts the
// match; while the front end holds the pack (its flag), it stays.
TEST_F(FeMode, MenuPackKeptForThePreMatchScreenGoesAtItsStart)
{
    const uint32_t pack = frontLangResourceId(FE_RES_MENU_PACK);
    std::vector<uint8_t> bytes;
    logoArtPack({logoArtTitle()}, false, &bytes);
    ASSERT_NE(uiTexPackRegister(pack, bytes.data(), uint32_t(bytes.size()), memGetCurrentArea(), nullptr), nullptr);
    ASSERT_EQ(feMenuResourceFlag(0), 0);
    feMenuPackRelease();
    EXPECT_EQ(uiTexPackFind(pack), nullptr);
}

// A league preload asked for over three frames of a save screen, then
// released and asked for again; prints how often the loader was asked for
// the pack each time and whether area 9 was there. Runs in a child for the
// loader's requests, as above.
[[noreturn]] void compPreloadOverFrames()
{
    g_watchedFile = frontLangResourceId(39);   // the league's pack
    fsSystemInit(0);
    fsSetRedirectHook(countWatchedFile);
    gameSettings.matchType = 1;
    g_feSaveOp = 3;
    g_feMainMenu.subItem = 1;
    g_feModeHooks.saveReady = [] { return int32_t(1); };
    std::string out = "asks";
    for (int32_t round = 0; round < 2; round++) {
        g_watchedAsks = 0;
        for (int32_t frame = 0; frame < 3; frame++)
            feMenuResourceStep(6);
        out += " " + std::to_string(g_watchedAsks) + (memAreaExists(9) ? " area" : " none");
        for (int32_t frame = 0; frame < 10 && !feMenuResourceStep(7); frame++)
            fsLoadCancelQueued();
        out += memAreaExists(9) || feMenuResourceFlag(3) ? " kept" : " released";
    }
    std::fprintf(stderr, "%s\n", out.c_str());
    std::_Exit(0);
}

// The save step runs the competition preload every frame while its
// operation runs: once started it must not start again (each start destroys
// area 9 under the load in flight and queues the pack once more); after its
// release it may start anew.
TEST_F(FeMode, CompetitionPreloadStartsOncePerRelease)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(compPreloadOverFrames(), testing::ExitedWithCode(0), "asks 1 area released 1 area released");
}

// The common set moves a loaded flag bank out of the menu's area 11 into
// the heap's area 1, where it outlives the front end.
TEST_F(FeMode, CommonSetMovesTheFlagBanksToTheHeap)
{
    uint32_t size = 0;
    void *file = tkDataSetEntry("0_TEXT.AFS", FLAG_FILE_SMALL & 0xffff, &size);
    if (!file)
        GTEST_SKIP() << "no data set (build the data target)";
    uiFlagBanksStartup(nullptr, 0);
    EXPECT_EQ(feCommonLoad(), 0);   // step 0 makes the menu's areas
    void *block = memAlignedAllocIn(11, 16, size);
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(memAreaOfPointer(block), 11);
    std::memcpy(block, file, size);
    memFree(file);
    ASSERT_EQ(uiFlagBankAttach(1, block, size), 1);
    for (int32_t i = 0; i < 100 && !feCommonLoad(); i++) {
    }
    ASSERT_EQ(feCommonLoaded(), 1);
    EXPECT_EQ(uiFlagBankIsLoaded(1), 1);
    EXPECT_EQ(memAreaOfPointer(uiFlagBankGetData(1)), 1);
    EXPECT_EQ(uiFlagBankGetSize(1), size);
    feCommonRelease();
    uiFlagBanksShutdown();
}

// Four hand-overs to the attract cycle with module slots 4-6 filled before
// each; prints slots 4, 5 and 6 after each and whether mode 3 was entered.
// Runs in a child: the slot table it installs lives in this test's heap.
[[noreturn]] void attractVisits()
{
    sysSlotsInit();
    sysModuleTableSet(g_moduleTable, MODULE_TABLE_ROWS);
    std::string out = "slots";
    for (int32_t visit = 0; visit < 4; visit++) {
        for (int32_t slot : {4, 5, 6})
            sysSlotSet(slot, 30, 1);
        sysModeSet(0, SYS_MODE_SELECT);
        feSetModeState(FE_STATE_ATTRACT);
        for (int32_t frame = 0; frame < 20 && !feModeStep(); frame++) {
        }
        out += visit ? "," : "";
        for (int32_t slot : {4, 5, 6})
            out += " " + std::to_string(sysSlotModule(slot));
        out += sysModeGet(0) == SYS_MODE_ATTRACT ? " attract" : " stayed";
    }
    std::fprintf(stderr, "%s\n", out.c_str());
    std::_Exit(0);
}

// The attract hand-over takes one step per visit: the first empties slot 4,
// the next makes the attract module (9) resident in slot 5 and goes on once
// the shell has recorded it, the third empties slots 6 and 5; then it
// starts over.
TEST_F(FeMode, AttractHandOverStepsOnePerVisit)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(attractVisits(), testing::ExitedWithCode(0),
                "slots -1 30 30 attract, 30 9 30 attract, 30 -1 -1 attract, -1 30 30 attract");
}

// The intro ends in the main menu with the menu pack and the menus' motions
// asked for, the motions once: they stay through the main menu's
// sub-screens, and the save screen releases and reloads them around its work.
TEST_F(FeMode, IntroEntersTheMainMenuWithTheMenuPackAndMotions)
{
    static std::vector<uint32_t> asked;
    asked.clear();
    motSetBankFile(1, FE_MOTION_MENU_FILE);
    motSetBankReader([](uint32_t file, const uint8_t **, size_t *, void *) { return asked.push_back(file), false; },
                     nullptr);
    feSetModeState(FE_STATE_INTRO);
    for (int32_t frame = 0; frame < 100 && feModeState() == FE_STATE_INTRO; frame++) {
        feModeStep();
        gfxFadeStep();   // the intro waits for the screen to fade in
    }
    EXPECT_EQ(feModeState(), FE_STATE_MAIN_MENU);
    EXPECT_EQ(feMenuResourceFlag(0), 1) << "menu pack";
    EXPECT_EQ(feMenuResourceFlag(1), 1) << "menu motions";
    EXPECT_EQ(asked, std::vector<uint32_t>{FE_MOTION_MENU_FILE});
    motSetBankReader(nullptr, nullptr);
    motSetBankFile(1, 0);
    feCommonRelease();
}

// The main menu hands over to the match start only on its answer 2.
TEST_F(FeMode, MainMenuStartsTheMatchOnlyOnAnswerTwo)
{
    static int32_t answer;
    g_feModeHooks.mainMenu = [] { return answer; };
    for (int32_t a : {0, 1, 3, 2}) {
        answer = a;
        feSetModeState(FE_STATE_MAIN_MENU);
        EXPECT_EQ(feModeStep(), 0);
        EXPECT_EQ(feModeState(), a == 2 ? FE_STATE_MATCH_START : FE_STATE_MAIN_MENU) << "answer " << a;
    }
}

// Leaving the front end unloads the common set's texts (message file 17)
// unless the options screens (match type 6) come next.
TEST_F(FeMode, CommonTextsStayOnlyForTheOptions)
{
    const uint32_t file = frontLangMsgFile(FE_MSG_MENU);
    for (uint32_t type : {0u, 6u, 1u}) {
        feMenuResourcesLoad();
        if (!uiMsgFindBank(file)) {
            std::vector<uint8_t> msg = frontTestMsgFile(0x12c, {{0x19, "Main Menu"}});
            void *copy = memAlloc(uint32_t(msg.size()));
            ASSERT_NE(copy, nullptr);
            std::memcpy(copy, msg.data(), msg.size());
            ASSERT_NE(uiMsgParseFile(file, copy, uint32_t(msg.size()), memGetCurrentArea()), nullptr);
            memFree(copy);
        }
        gameSettings.matchType = type;
        feMenuResourcesRelease();
        EXPECT_EQ(uiMsgFindBank(file) != nullptr, type == 6) << "match type " << type;
        uiMsgUnload(file);
    }
}

// What the menu set keeps by the match type it is left with.
TEST_F(FeMode, ResourceSetKeepsByMatchType)
{
    const uint32_t flags = FE_KEEP_FLAG_BANKS, fonts = FE_KEEP_FONTS, header = FE_KEEP_HEADER_LAYOUT,
                   texts = FE_KEEP_MENU_TEXTS;
    struct Case {
        uint32_t type, keep;
    } cases[] = {
        {0, flags}, {1, fonts}, {4, fonts}, {5, 0}, {6, texts}, {7, 0}, {10, fonts}, {12, flags | fonts | header},
    };
    for (const Case &c : cases)
        EXPECT_EQ(feMenuResourcesKept(c.type), c.keep) << "match type " << c.type;
}

}  // namespace

namespace {

// The text reload: nothing happens while the screen cover moves; then the
// screen stops, two frames pass, the new language's texts come and the
// screen starts again.
TEST_F(FeMode, TextReloadSwitchesTheLanguage)
{
    // The language setting's answer for Spanish in this install.
    sysLanguageSet(LANG_KIND_TEXT, 4);
    int32_t spanish = sysLanguageGet(LANG_KIND_TEXT);
    sysLanguageReset();
    int32_t before = sysLanguageGet(LANG_KIND_TEXT);
    ASSERT_NE(before, spanish);
    uiCoverScreen(UI_COVER_FADE);
    feTextReloadStart();
    for (int32_t i = 0; i < 3; i++)
        EXPECT_EQ(feTextReloadStep(4), 0);
    EXPECT_EQ(sysLanguageGet(LANG_KIND_TEXT), before) << "went on while the cover was rising";
    uiCoverFree();
    int32_t calls = 0;
    while (calls < 20 && !feTextReloadStep(4)) {
        calls++;
        if (calls == 1) {
            EXPECT_EQ(sysLanguageGet(LANG_KIND_TEXT), before) << "the language changed before the screen stopped";
        }
    }
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(sysLanguageGet(LANG_KIND_TEXT), spanish);
    sysLanguageReset();
}

// The reload hands the screen back only with the cover down: a cover
// raised while the texts came in holds the last step until it is gone.
TEST_F(FeMode, TextReloadEndsWithTheCoverDown)
{
    feTextReloadStart();
    for (int32_t i = 0; i < 4; i++)
        ASSERT_EQ(feTextReloadStep(LANG_ENGLISH), 0) << "step " << i;
    int32_t frames = 0;
    while (!uiCoverScreen(UI_COVER_FADE) && ++frames < 100)
        gfxFadeStep();
    ASSERT_EQ(uiCoverGetState(), UI_COVER_COVERED);
    EXPECT_EQ(feTextReloadStep(LANG_ENGLISH), 0) << "ended under a cover that is up";
    frames = 0;
    while (!uiUncoverScreen() && ++frames < 100) {
        EXPECT_EQ(feTextReloadStep(LANG_ENGLISH), 0) << "ended while the cover came down";
        gfxFadeStep();
    }
    EXPECT_EQ(feTextReloadStep(LANG_ENGLISH), 1);
    sysLanguageReset();
}

}  // namespace

namespace {

// The language sub-screen runs the shell's language screen for the text
// language from the main menu's child 0, for the commentary's from child 1.
TEST_F(FeMode, LanguageSubScreenPurposeByChild)
{
    const int32_t purposes[2] = {2, 3};
    for (int32_t child = 0; child < 2; child++) {
        feLanguageSetUpReset();
        sysLanguageScreenSetPurpose(0);
        g_feMainMenu.child = child;
        EXPECT_EQ(feLanguageSetUp(), 0);
        EXPECT_EQ(feLanguageSetUp(), 0);
        EXPECT_EQ(sysLanguageScreenPurpose(), purposes[child]) << "child " << child;
    }
    feLanguageSetUpReset();
}

// The sub-screen hides the help bar while the shell's screen is up and, on
// the way back, restores the menus' help bar and the main menu's own
// background before returning to the main menu's first screen.
TEST_F(FeMode, LanguageSubScreenRestoresTheMenusBackgroundAndHelpBar)
{
    feHelpBarForget();
    feBackgroundRelease();
    g_feMainMenu.child = 0;
    g_feMainMenu.screen = 7;
    EXPECT_EQ(feLanguageSetUp(), 0);
    EXPECT_EQ(feHelpBarKind(), FE_HELP_HIDE);
    int32_t frames = 0;
    while (!feLanguageSetUp() && ++frames < 50) {
    }
    ASSERT_LT(frames, 50) << "never came back";
    EXPECT_EQ(g_feBackground.kind, 1);
    EXPECT_EQ(feBackgroundPicture(), 20169);
    EXPECT_EQ(feHelpBarKind(), FE_HELP_MENU);
    EXPECT_EQ(g_feMainMenu.screen, 0);
    feBackgroundRelease();
}

}  // namespace
