// The pre-match menu on the 2D toolkit: where its cursor starts and how
// cancel moves it, the store-plan row of the competitions, the store-plan
// and leave questions, and the runner's answers.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "front_fixture.h"
#include "tests/support/testkit_ui.h"

#include "gfx/gfx.h"
#include "input/pad.h"
#include "plat/input_fake.h"
#include "prg/data/db_records.h"
#include "prg/data/gamedb.h"
#include "prg/data/option_data.h"
#include "prg/data/save_ctrl.h"
#include "prg/data/save_file.h"
#include "prg/frontend/fe_controllers.h"
#include "prg/frontend/fe_hooks.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_options.h"
#include "prg/frontend/fe_prematch.h"
#include "prg/frontend/fe_question.h"
#include "prg/frontend/fe_resource.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/front.h"
#include "prg/match/core/records.h"
#include "prg/ui/core/col_colour.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/screen/help_bar.h"
#include "prg/ui/screen/scr_header.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/screen/conv_uiw.h"
#include "prg/ui/screen/scr_start.h"
#include "prg/ui/screen/tick_ticker.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/text/txt_object.h"
#include "core/heap.h"
#include "tools/mkdata/ui/gen_layout_compile.h"
#include "tools/mkdata/ui/vs_layout.h"
#include "shell/shell_modes.h"

namespace {

std::vector<int32_t> g_stored;

class FePreMatch : public FrontTest {
protected:
    OptionData *before = nullptr;

    void SetUp() override
    {
        FrontTest::SetUp();
        before = optData();
        std::memset(static_cast<void *>(options()), 0, sizeof(OptionData));
        optDataBind(options());
        sysModeSet(0, SYS_MODE_PRE_MATCH);
        gameSettings.matchType = 0;
        matchState.humanSides = 1;
        feSetupHooksReset();
        feVsMenuReset();
        g_stored.clear();
        g_feSetupHooks.vsStorePlan = [](int32_t side) { g_stored.push_back(side); };
        uiCoverFree();
        feClearPadEvents();
        feHelpBarForget();
    }
    void TearDown() override
    {
        feVsMenuReset();
        feSetHelpBarKind(FE_HELP_DESTROY);
        feHelpBarForget();
        uiScreenHeaderDestroy();
        uiCoverFree();
        feBackgroundRelease();
        feUnbindMenuButtons();
        feSetupHooksReset();
        optDataBind(before);
        gameSettings.matchType = 0;
        matchState.humanSides = 0;
        if (fonts)
            tkUiFontsStart(0);
        FrontTest::TearDown();
    }
    static OptionData *options()
    {
        static OptionData *data = new OptionData;
        return data;
    }
    // This frame's codes of the menu's controller.
    static void input(int32_t move, int32_t action)
    {
        feClearPadEvents();
        g_feInput.listMove[g_feInput.controller] = move;
        g_feInput.action[g_feInput.controller] = action;
    }
    static int32_t run(int32_t move = 0, int32_t action = 0)
    {
        input(move, action);
        int32_t r = feVsMenuRun();
        feVsMenuUpdate();
        uiTaskRunFrame();
        gfxFadeStep();
        return r;
    }
    static int32_t cursor() { return g_feVsMenu.list[0]; }

    static constexpr uint32_t kVsLayout = 0x10101e6, kRowFile = 0x3000b;
    static void registerLayout(uint32_t id, const std::string &text)
    {
        std::vector<uint8_t> bytes;
        std::string err;
        ASSERT_TRUE(layCompile(text, &bytes, &err)) << err;
        void *layout = memAlloc(uint32_t(bytes.size()));
        ASSERT_NE(layout, nullptr);
        std::memcpy(layout, bytes.data(), bytes.size());
        ASSERT_NE(uiLayoutRegister(id, layout, uint32_t(bytes.size()), memGetCurrentArea(), nullptr), nullptr);
    }
    // The screen's texts need the data set's fonts, which live in the
    // test's heap: the table forgets them at the end of the test.
    bool fonts = false;
    void registerVsLayout()
    {
        fonts = true;
        ASSERT_TRUE(loadDataSetFonts());
        registerLayout(kVsLayout, vsLayoutText());
    }
    static void registerIcons()
    {
        std::string t = "texture wind\ncell\n  part tex=0 rect=-8,-8,16,16\n";
        for (int a = 0; a < 4; a++)
            t += "anim tex=0\n  frame cell=0 dur=4\n";
        registerLayout(UI_LAYOUT_ICONS, t);
        ASSERT_NE(uiIconLayoutFind(), nullptr);
    }
    static void loadTexts(uint32_t file, uint16_t group, const std::vector<FrontMsgEntry> &entries)
    {
        std::vector<uint8_t> msg = frontTestMsgFile(group, entries);
        void *copy = memAlloc(uint32_t(msg.size()));
        ASSERT_NE(copy, nullptr);
        std::memcpy(copy, msg.data(), msg.size());
        ASSERT_NE(uiMsgParseFile(file, copy, uint32_t(msg.size()), memGetCurrentArea()), nullptr);
        memFree(copy);
    }
    static void loadRowTexts()
    {
        loadTexts(kRowFile, 0x0c,
                  {{0x02, "Kick Off"}, {0x04, "Team Plan"}, {0x06, "Store Team Plan"}, {0x0b, "Short Loading"},
                   {0x18, "Quit Match"}, {0x19, "Player Select"}, {0x1a, "Controller Settings"},
                   {0x1b, "Sound Settings"}});
    }
    static const char *rowText(int32_t place)
    {
        UiSpriteAttach *a = feVsScreenText(4 + place);
        const UiText *t = a ? uiSpriteAttachGetText(a) : nullptr;
        const char *s = t ? uiTextGetString(t) : nullptr;
        return s ? s : "(none)";
    }
    static uint32_t textColour(int32_t i)
    {
        UiSpriteAttach *a = feVsScreenText(i);
        const UiText *t = a ? uiSpriteAttachGetText(a) : nullptr;
        uint8_t c[4] = {};
        if (t)
            uiTextGetColor(t, c);
        uint32_t v = 0;
        std::memcpy(&v, c, 4);
        return v;
    }
};

// The cursor starts on the team plan, or on kick off when no side has a
// human player.
TEST_F(FePreMatch, CursorStartsOnKickOffWithoutAHumanSide)
{
    for (uint8_t humans : {uint8_t(1), uint8_t(0)}) {
        matchState.humanSides = humans;
        feVsMenuReset();
        feVsMenuCreate();
        EXPECT_EQ(cursor(), humans ? FE_VS_TEAM_PLAN : FE_VS_KICK_OFF) << int(humans);
        EXPECT_EQ(g_feVsMenu.noHuman, humans ? 0 : 1);
    }
}

// Only a career offers the store-plan row; elsewhere (a cup, a match) the
// cursor passes over it.
TEST_F(FePreMatch, StorePlanRowOnlyInACareer)
{
    struct Case {
        uint32_t type;
        int32_t below;
    };
    for (Case c : {Case{2, FE_VS_SHORT_LOADING}, Case{0, FE_VS_SHORT_LOADING}, Case{4, FE_VS_STORE_PLAN}}) {
        gameSettings.matchType = c.type;
        feVsMenuReset();
        feVsMenuCreate();
        run(FE_MOVE_DOWN);
        EXPECT_EQ(cursor(), c.below) << "type " << c.type;
    }
}

// Cancel on kick off goes to leave, again back to kick off; from any other
// row to kick off.
TEST_F(FePreMatch, CancelMovesBetweenKickOffAndLeave)
{
    feVsMenuCreate();
    ASSERT_EQ(cursor(), FE_VS_TEAM_PLAN);
    run(0, FE_ACT_CANCEL);
    EXPECT_EQ(cursor(), FE_VS_KICK_OFF);
    run(0, FE_ACT_CANCEL);
    EXPECT_EQ(cursor(), FE_VS_LEAVE);
    run(0, FE_ACT_CANCEL);
    EXPECT_EQ(cursor(), FE_VS_KICK_OFF);
    EXPECT_EQ(run(0, FE_ACT_DECIDE), 2) << "decide on kick off";
}

// The short-loading row: left or right toggles game option byte 15 and marks
// the options changed (leaving then saves them), decide puts the cursor on
// kick off.
TEST_F(FePreMatch, ShortLoadingRowTogglesTheOption)
{
    feVsMenuCreate();
    run(FE_MOVE_DOWN);
    ASSERT_EQ(cursor(), FE_VS_SHORT_LOADING);
    savReset();
    run(FE_MOVE_RIGHT);
    EXPECT_EQ(optGameOptions()[15], 1);
    EXPECT_EQ(savOptionsChangedWord(), uint32_t(SAV_CHANGED_OPTIONS));
    savReset();
    run(FE_MOVE_LEFT);
    EXPECT_EQ(optGameOptions()[15], 0);
    EXPECT_EQ(run(0, FE_ACT_DECIDE), 0);
    EXPECT_EQ(cursor(), FE_VS_KICK_OFF);
}

// The closing saves the options first only when the player leaves the
// match after changing them (the short-loading row); a kick-off does not.
// The options count as changed only while their file is in the chosen
// folder, so the test writes one in a save root of its own.
TEST_F(FePreMatch, LeavingAfterAChangeSavesTheOptionsFirst)
{
    struct Case {
        int32_t answer, changed, step;
    };
    FrontSaveRoot root;
    const uint8_t file[1] = {0};
    for (Case c : {Case{1, 1, 1}, Case{1, 0, 6}, Case{2, 1, 6}}) {
        SCOPED_TRACE(testing::Message() << "answer " << c.answer << " changed " << c.changed);
        feVsMenuReset();
        feVsMenuCreate();
        savReset();
        ASSERT_EQ(savFileWrite(savFolderSelected(), "option.sav", file, sizeof file), SAV_OK);
        if (c.changed) {
            run(FE_MOVE_DOWN);
            ASSERT_EQ(cursor(), FE_VS_SHORT_LOADING);
            run(FE_MOVE_RIGHT);
        }
        g_feVsMenu.answer = c.answer;
        EXPECT_EQ(feVsMenuClose(), 0);
        EXPECT_EQ(g_feVsMenu.closeStep, c.step);
        g_feVsMenu.closeStep = 0;
        optGameOptions()[15] = 0;
    }
    savReset();
}

// The closing's last step drops a stored away team (team 290) when the
// player leaves, and keeps it for the kick-off.
TEST_F(FePreMatch, LeavingReleasesTheStoredAwayTeam)
{
    static UserTeamRecord stored;
    for (int32_t answer : {2, 1}) {
        SCOPED_TRACE(answer);
        feVsMenuReset();
        feVsMenuCreate();
        dbUserTeamOverride(&stored, nullptr);
        matchSetup.teamId[1] = DB_USER_TEAM_B;
        g_feVsMenu.answer = answer;
        g_feVsMenu.closeStep = 6;
        EXPECT_EQ(feVsMenuClose(), 1);
        EXPECT_EQ(dbUserTeam(DB_USER_TEAM_B) == &stored, answer == 2);
    }
    dbReleaseSecondUserTeam();
    matchSetup.teamId[1] = 0;
}

// The closing's last step gives back the menu layout pack (the screen's
// layout is its member 1), whether the player kicks off or leaves.
TEST_F(FePreMatch, ClosingUnloadsTheMenuLayoutPack)
{
    std::vector<uint8_t> member, pack;
    std::string err;
    ASSERT_TRUE(layCompile("texture wind\ncell\n  part tex=0 rect=-8,-8,16,16\nanim tex=0\n  frame cell=0 dur=4\n",
                           &member, &err))
        << err;
    ASSERT_TRUE(layPackBuild({member, member}, true, &pack));
    for (int32_t answer : {2, 1}) {
        SCOPED_TRACE(answer);
        void *data = memAlloc(uint32_t(pack.size()));
        ASSERT_NE(data, nullptr);
        std::memcpy(data, pack.data(), pack.size());
        ASSERT_NE(uiLayoutPackRegister(FE_LAYOUT_MENU_PACK, data, uint32_t(pack.size()), memGetCurrentArea()), nullptr);
        memFree(data);
        feVsMenuReset();
        feVsMenuCreate();
        g_feVsMenu.answer = answer;
        g_feVsMenu.closeStep = 6;
        EXPECT_EQ(feVsMenuClose(), 1);
        EXPECT_EQ(uiLayoutPackFind(FE_LAYOUT_MENU_PACK), nullptr);
        EXPECT_EQ(uiLayoutFind(kVsLayout), nullptr);
    }
}

int32_t g_competitionKind;
int32_t scriptedKind() { return g_competitionKind; }

// The competition texture pack by match type and kind: the single match
// and the shoot-out take the menus' pack 'M' (never registered twice), a
// career kind its own letter, and a kind the table leaves out (255, no
// career) loads and releases nothing.
TEST_F(FePreMatch, CompetitionTexturePackFollowsTheTable)
{
    std::vector<uint8_t> image, pack;
    ASSERT_TRUE(texImage32(20200, 8, 8, std::vector<uint8_t>(8 * 8 * 4, 200), &image));
    ASSERT_TRUE(texPackBuild({{"emb_ex_8080", image}}, true, &pack));
    g_feSetupHooks.careerCompetitionKind = scriptedKind;
    struct Case {
        uint32_t type;
        int32_t kind;
        char letter;   // 0: nothing
    };
    for (Case c : {Case{0, 0, 'M'}, Case{7, 0, 'M'}, Case{2, 9, 'Q'}, Case{2, 8, 'S'}, Case{1, 12, 'P'},
                   Case{4, 25, 'M'}, Case{4, 28, 'T'}, Case{2, 6, 0}, Case{4, 255, 0}, Case{5, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " kind " << c.kind);
        gameSettings.matchType = c.type;
        g_competitionKind = c.kind;
        uint32_t id = frontLangResourceId(c.letter ? c.letter : 'M');
        ASSERT_NE(uiTexPackRegister(id, pack.data(), uint32_t(pack.size()), memGetCurrentArea(), nullptr), nullptr);
        UiTexPack *registered = uiTexPackFind(id);
        feCompetitionTexturePack(0);
        EXPECT_EQ(uiTexPackFind(id), registered) << "registered once";
        feCompetitionTexturePack(1);
        EXPECT_EQ(uiTexPackFind(id) == nullptr, c.letter != 0);
        uiTexPackUnload(id);
        EXPECT_EQ(uiTexPackFind(id), nullptr);
    }
    // Without a career its stand-in's kind is the no-career 255: a cup's
    // 'Q' (kinds 0 and 9) is not touched.
    feSetupHooksReset();
    gameSettings.matchType = 2;
    uint32_t cup = frontLangResourceId('Q');
    ASSERT_NE(uiTexPackRegister(cup, pack.data(), uint32_t(pack.size()), memGetCurrentArea(), nullptr), nullptr);
    feCompetitionTexturePack(1);
    EXPECT_NE(uiTexPackFind(cup), nullptr);
    uiTexPackUnload(cup);
    gameSettings.matchType = 0;
}

// The leave question starts on no: decide at once or cancel goes back to
// the menu; yes leaves (answer 1).
TEST_F(FePreMatch, LeaveQuestionStartsOnNo)
{
    feVsMenuCreate();
    for (int32_t closing : {FE_ACT_DECIDE, FE_ACT_CANCEL}) {
        run(0, FE_ACT_CANCEL);
        if (cursor() != FE_VS_LEAVE)
            run(0, FE_ACT_CANCEL);
        ASSERT_EQ(cursor(), FE_VS_LEAVE);
        run(0, FE_ACT_DECIDE);
        EXPECT_EQ(g_feVsMenu.subStep, FE_VS_SUB_LEAVE);
        run();
        EXPECT_EQ(feQuestionCursor(), 1);
        EXPECT_EQ(run(0, closing), 0);
        EXPECT_EQ(g_feVsMenu.subStep, FE_VS_SUB_MENU) << closing;
    }
    run(0, FE_ACT_DECIDE);
    run();
    run(FE_MOVE_UP);
    EXPECT_EQ(run(0, FE_ACT_DECIDE), 1);
}

// The store-plan question: no stores nothing; yes stores the plan and its
// message stays 120 frames unless decide or cancel comes first.
TEST_F(FePreMatch, StorePlanQuestion)
{
    gameSettings.matchType = 4;
    feVsMenuCreate();
    auto openStore = [] {
        run(FE_MOVE_DOWN);
        ASSERT_EQ(cursor(), FE_VS_STORE_PLAN);
        run(0, FE_ACT_DECIDE);
        ASSERT_EQ(g_feVsMenu.subStep, FE_VS_SUB_ACTION);
        run();   // the window opens on yes
        ASSERT_EQ(feQuestionCursor(), 0);
    };
    openStore();
    run(FE_MOVE_DOWN);
    run(0, FE_ACT_DECIDE);
    EXPECT_EQ(g_feVsMenu.subStep, FE_VS_SUB_MENU);
    EXPECT_TRUE(g_stored.empty()) << "no stores nothing";

    run(FE_MOVE_UP);
    openStore();
    run(0, FE_ACT_DECIDE);
    EXPECT_EQ(g_stored, std::vector<int32_t>{1});
    EXPECT_EQ(feVsStoredFramesLeft(), FE_VS_STORED_FRAMES);
    int32_t frames = 0;
    while (g_feVsMenu.subStep == FE_VS_SUB_ACTION && frames < 200) {
        run();
        frames++;
    }
    EXPECT_EQ(frames, FE_VS_STORED_FRAMES);

    run(FE_MOVE_UP);
    openStore();
    run(0, FE_ACT_DECIDE);
    run();
    run(0, FE_ACT_CANCEL);
    EXPECT_EQ(g_feVsMenu.subStep, FE_VS_SUB_MENU) << "cancel closes the message at once";
}

// The press that answers a question is spent: decide on "no" does not
// open the leave question again, nor decide on a store-plan answer the
// store question (the tables keep a press until they are cleared).
TEST_F(FePreMatch, PressThatClosesAQuestionIsNotTakenAgain)
{
    gameSettings.matchType = 4;
    for (int32_t row : {int32_t(FE_VS_LEAVE), int32_t(FE_VS_STORE_PLAN)}) {
        SCOPED_TRACE(row);
        feVsMenuReset();
        feVsMenuCreate();
        g_feVsMenu.list[0] = uint8_t(row);
        run(0, FE_ACT_DECIDE);
        run();
        ASSERT_NE(g_feVsMenu.subStep, FE_VS_SUB_MENU);
        if (row == FE_VS_STORE_PLAN)
            run(FE_MOVE_DOWN);   // the store question starts on yes
        input(0, FE_ACT_DECIDE);
        feVsMenuRun();
        EXPECT_EQ(g_feVsMenu.subStep, FE_VS_SUB_MENU) << "answered no";
        feVsMenuRun();   // no new press
        EXPECT_EQ(g_feVsMenu.subStep, FE_VS_SUB_MENU) << "the question came back";
        EXPECT_TRUE(g_stored.empty());
    }
}

// The line-up scene may bring the in-match menus' texts after the menu is
// up: the rows, written empty, are written again once the texts are in.
TEST_F(FePreMatch, RowsAreWrittenOnceTheirTextsLoad)
{
    ASSERT_EQ(uiMsgGetText(0xc0002), nullptr) << "the fixture has no in-match menu texts";
    registerVsLayout();
    feVsMenuCreate();
    feVsMenuUpdate();
    EXPECT_STREQ(rowText(0), "");

    loadRowTexts();
    feVsMenuUpdate();
    EXPECT_STREQ(rowText(0), "Kick Off");
    EXPECT_STREQ(rowText(1), "Team Plan");
    EXPECT_EQ(cursor(), FE_VS_TEAM_PLAN) << "the cursor stays where it was";
    feVsMenuReset();
    uiMsgUnload(kRowFile);
    uiLayoutUnload(kVsLayout);
}

// The screen follows the cursor: the current row's text highlighted, the
// team-plan row greyed without a human side, the option's value and
// arrows lit only on the short-loading row, the cursor bars 22 a place
// down from the list's origin; without the store-plan row the rows below
// it stand one place higher, with their own texts.
TEST_F(FePreMatch, ScreenFollowsTheCursor)
{
    registerVsLayout();
    registerIcons();
    loadRowTexts();
    struct Case {
        uint32_t type;        // 4 offers the store-plan row
        uint8_t humans;
        int32_t row;
        int32_t place;
        const char *text;     // of the row's place
    };
    const Case cases[] = {
        {4, 1, FE_VS_TEAM_PLAN, 1, "Team Plan"},
        {4, 0, FE_VS_STORE_PLAN, 2, "Store Team Plan"},
        {4, 1, FE_VS_SHORT_LOADING, 3, "Short Loading"},
        {0, 1, FE_VS_SHORT_LOADING, 2, "Short Loading"},
        {0, 0, FE_VS_LEAVE, 6, "Quit Match"},
        {0, 0, FE_VS_KICK_OFF, 0, "Kick Off"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " humans " << int(c.humans) << " row " << c.row);
        gameSettings.matchType = c.type;
        matchState.humanSides = c.humans;
        feVsMenuReset();
        feVsMenuCreate();
        g_feVsMenu.list[0] = uint8_t(c.row);
        g_feVsMenu.redraw |= 1;
        feVsMenuUpdate();
        ASSERT_EQ(feVsRowPlace(c.row), c.place);
        EXPECT_STREQ(rowText(c.place), c.text);
        int32_t rows = c.type == 4 ? FE_VS_ROWS : FE_VS_ROWS - 1;
        for (int32_t p = 0; p < rows; p++) {
            int32_t want = p == c.place ? 3 : (p == 1 && !c.humans) ? 4 : 2;
            EXPECT_EQ(textColour(4 + p), uiwColorValue(want)) << "place " << p;
        }
        bool option = c.row == FE_VS_SHORT_LOADING;
        EXPECT_EQ(textColour(0), uiwColorValue(option ? 3 : 2));
        EXPECT_EQ(feIconSlotVisible(0), option ? 1 : 0);
        EXPECT_EQ(feIconSlotVisible(1), option ? 1 : 0);
        float origin[4], bar[4];
        ASSERT_NE(uiwBoxRect(feVsScreenSprite(4), origin, 5), nullptr);
        for (int32_t s : {0, 1}) {
            uiSpriteGetPos(feVsScreenSprite(s), bar);
            EXPECT_FLOAT_EQ(bar[0], origin[0]);
            EXPECT_FLOAT_EQ(bar[1], origin[1] + 22.0f * float(c.place)) << "bar " << s;
        }
    }
    feVsMenuReset();
    EXPECT_EQ(feIconSlotVisible(0), 0) << "the arrows go with the screen";
    uiMsgUnload(kRowFile);
    uiLayoutUnload(kVsLayout);
    uiIconLayoutRelease();
    uiLayoutUnload(UI_LAYOUT_ICONS);
}

// Destroying the screen releases the background, but for a row's action
// other than the team plan (its option screen covers it and builds the
// screen again over it); the two cursor bars take the pulse colour.
TEST_F(FePreMatch, DestroyKeepsTheBackgroundOnlyUnderARowsScreen)
{
    registerVsLayout();
    registerIcons();
    loadRowTexts();
    struct Case {
        uint8_t subStep;
        int32_t row;
        int32_t kept;
    };
    const Case cases[] = {
        {FE_VS_SUB_MENU, FE_VS_SHORT_LOADING, 0},   {FE_VS_SUB_ACTION, FE_VS_TEAM_PLAN, 0},
        {FE_VS_SUB_ACTION, FE_VS_SHORT_LOADING, 1}, {FE_VS_SUB_ACTION, FE_VS_LEAVE, 1},
        {FE_VS_SUB_LEAVE, FE_VS_LEAVE, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "sub-step " << int(c.subStep) << " row " << c.row);
        feVsMenuReset();
        feVsMenuCreate();
        ASSERT_NE(feVsScreenSprite(0), nullptr);
        uint8_t pulse[4];
        uiGetPulseColor(pulse);
        feVsCursorPulse();
        for (int32_t bar : {0, 1})
            for (int32_t k = 0; k < 4; k++)
                EXPECT_EQ(feVsScreenSprite(bar)->colour[k], uiColourToDevice(pulse[k])) << "bar " << bar;
        g_feBackground.kind = 5;
        g_feVsMenu.subStep = c.subStep;
        g_feVsMenu.list[0] = uint8_t(c.row);
        feVsScreenDestroy();
        EXPECT_EQ(g_feBackground.kind, c.kept ? 5 : 0);
        EXPECT_EQ(g_feVsMenu.built, 0);
        EXPECT_EQ(feVsScreenSprite(0), nullptr);
    }
    g_feBackground.kind = 0;
    feVsMenuReset();
    uiMsgUnload(kRowFile);
    uiLayoutUnload(kVsLayout);
    uiIconLayoutRelease();
    uiLayoutUnload(UI_LAYOUT_ICONS);
}

// The ticker shows the cursor row's help; the option's value follows the
// short-loading option.
TEST_F(FePreMatch, TickerAndOptionValueFollowTheMenu)
{
    constexpr uint32_t kHelpFile = 0x3000c, kSwitchFile = 0x3000d;
    registerVsLayout();
    registerIcons();
    loadRowTexts();
    loadTexts(kHelpFile, 0xcf,
              {{0x10, "h0"}, {0x02, "h1"}, {0x03, "h2"}, {0x07, "h3"}, {0x0a, "h4"}, {0x0d, "h5"}, {0x09, "h6"},
               {0x0f, "h7"}});
    loadTexts(kSwitchFile, 0x6c, {{0x0e, "On"}, {0x0f, "Off"}});
    gameSettings.matchType = 4;
    feVsMenuCreate();
    const char *help[FE_VS_ROWS] = {"h0", "h1", "h2", "h3", "h4", "h5", "h6", "h7"};
    for (int32_t row = 0; row < FE_VS_ROWS; row++) {
        g_feVsMenu.list[0] = uint8_t(row);
        g_feVsMenu.redraw |= 1;
        feVsMenuUpdate();
        const char *shown = uiTickerState()->callerText;
        EXPECT_STREQ(shown ? shown : "(none)", help[row]) << "row " << row;
    }
    for (uint8_t on : {1, 0}) {
        optGameOptions()[15] = on;
        g_feVsMenu.redraw |= 2;
        feVsMenuUpdate();
        const UiText *t = uiSpriteAttachGetText(feVsScreenText(0));
        const char *s = t ? uiTextGetString(t) : nullptr;
        EXPECT_STREQ(s ? s : "(none)", on ? "On" : "Off");
    }
    feVsMenuReset();
    uiMsgUnload(kSwitchFile);
    uiMsgUnload(kHelpFile);
    uiMsgUnload(kRowFile);
    uiLayoutUnload(kVsLayout);
    uiIconLayoutRelease();
    uiLayoutUnload(UI_LAYOUT_ICONS);
}

// The runner answers 2 while it runs, then 0 after kick off or 1 after
// leaving, its screen and background gone.
TEST_F(FePreMatch, RunnerAnswersKickOffOrLeave)
{
    for (int32_t leave : {0, 1}) {
        SCOPED_TRACE(leave);
        feVsMenuReset();
        int32_t answer = 2, frames = 0;
        for (; answer == 2 && frames < 600; frames++) {
            int32_t action = 0, move = 0;
            if (g_feVsMenu.built && frames % 2 == 0) {
                if (!leave)
                    action = cursor() == FE_VS_KICK_OFF ? FE_ACT_DECIDE : FE_ACT_CANCEL;
                else if (g_feVsMenu.subStep == FE_VS_SUB_LEAVE && feQuestionCursor() == 1)
                    move = FE_MOVE_UP;
                else
                    action = cursor() == FE_VS_LEAVE ? FE_ACT_DECIDE : FE_ACT_CANCEL;
            }
            input(move, action);
            answer = fePreMatchMenu();
            uiTaskRunFrame();
            gfxFadeStep();
        }
        EXPECT_EQ(answer, leave ? 1 : 0);
        EXPECT_EQ(g_feVsMenu.built, 0);
        // The match background the menu set goes with its screen: the
        // line-up scene frees its memory, and the front end must make its
        // own again when the player comes back.
        EXPECT_EQ(g_feBackground.kind, 0);
        EXPECT_EQ(g_feBackground.sprites[0], nullptr);
        uiCoverFree();
    }
}

// The menu's controller hands the menu on once the device of its port (the
// port of its connected-mask bit: port 1 for controller 2) is gone, but
// not in a network game.
TEST_F(FePreMatch, ControllerWhosePortLostItsDeviceHandsTheMenuOn)
{
    uint8_t guid[16];
    for (int i = 0; i < 16; i++)
        guid[i] = uint8_t(0x50 + i);
    ASSERT_NE(platInputFakeAddPad(guid, PlatPadCaps{4, 12, 1, 0}, "Test Pad"), nullptr);
    for (int i = 0; i < 60; i++)
        padServiceAll();
    feVsMenuCreate();
    feVsPickControllers();
    const int32_t picked = g_feInput.controller;
    ASSERT_NE(picked, 2);
    const PadNetHooks hooks = g_padNetHooks;
    struct Case {
        bool device, network;
        int32_t want;
    } cases[] = {{true, false, 2}, {false, false, picked}, {false, true, 2}};
    for (const Case &c : cases) {
        padAssignDevice(1, c.device ? guid : nullptr);
        g_padNetHooks.isActive = c.network ? [] { return int32_t(1); } : hooks.isActive;
        g_feInput.controller = 2;
        run();
        EXPECT_EQ(g_feInput.controller, c.want) << c.device << c.network;
    }
    g_padNetHooks = hooks;
    padAssignDevice(1, nullptr);
}

// Row 4 runs the controller set-up over the menu: the home player moved
// off his side leaves no human side, and the menu comes back knowing it.
TEST_F(FePreMatch, ControllerSetUpRowTakesTheHumanSideAway)
{
    g_feSetupHooks.vsControllerSetupHost = feControllerSetupHost;
    feOptionHostsReset();
    feControllerScreenReset();
    g_feControllers = FeControllerSetup{};
    g_feControllers.rows[0].side = -1;
    feVsMenuCreate();
    ASSERT_EQ(g_feVsMenu.noHuman, 0);
    run(FE_MOVE_DOWN);
    run(FE_MOVE_DOWN);
    ASSERT_EQ(cursor(), FE_VS_CONTROLLERS);
    run(0, FE_ACT_DECIDE);
    ASSERT_EQ(g_feVsMenu.subStep, FE_VS_SUB_ACTION);
    for (int32_t k = 0; k < 80; k++)
        run();   // covered, loaded, the screen built and uncovered
    ASSERT_EQ(g_feVsMenu.subStep, FE_VS_SUB_ACTION);
    run(FE_MOVE_RIGHT);
    run(0, FE_ACT_DECIDE);
    for (int32_t n = 0; n < 200 && g_feVsMenu.subStep != FE_VS_SUB_MENU; n++)
        run();
    ASSERT_EQ(g_feVsMenu.subStep, FE_VS_SUB_MENU);
    EXPECT_NE(g_feControllers.rows[0].side, -1);
    EXPECT_EQ(matchState.humanSides, 0);
    EXPECT_EQ(g_feVsMenu.noHuman, 1);
    feControllerScreenReset();
    feOptionHostsReset();
}

}  // namespace
