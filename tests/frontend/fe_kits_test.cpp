// The kit choice, the match preparation's kit bytes, colour groups and
// contrast variant, the pairing level, and the team-select and kit panels'
// answers.
#include <algorithm>
#include <vector>

#include "fe_setup_fixture.h"
#include "fe_teams_fixture.h"

#include "core/random.h"
#include "input/pad.h"
#include "prg/camera/cam_view.h"
#include "prg/frontend/fe_hooks.h"
#include "prg/data/fixture.h"
#include "prg/frontend/fe_grid.h"
#include "prg/frontend/fe_kits.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_services.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/match/rules/rules.h"
#include "prg/model/mdl_mesh.h"
#include "prg/model/mdl_tex.h"
#include "prg/model/model.h"
#include "gfx/gfx.h"
#include "gfx/tex.h"
#include "prg/ui/core/rs_state.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/core/ui_system.h"
#include "prg/ui/screen/scr_clip.h"
#include "prg/ui/team/kit_kit.h"
#include "tests/support/testkit.h"

namespace {

// Palette colours: white, black, reds, blues, yellow.
enum : uint8_t { WHITE = 0, BLACK = 4, RED = 36, DARK_RED = 37, BLUE = 16, YELLOW = 51, NAVY = 18, DARK_GREEN = 64 };

FeKitColours kit(uint8_t p, uint8_t s, uint8_t t) { return FeKitColours{p, s, t}; }

}  // namespace

TEST(FeKitColour, DistancesAndClashScoresOfPalettePairs)
{
    EXPECT_FLOAT_EQ(feKitColourDistance(WHITE, BLACK), 100.0f);   // 0.6 of the colour cube and 0.4 of hue
    EXPECT_FLOAT_EQ(feKitColourDistance(RED, RED), 0.0f);
    EXPECT_EQ(int(feKitColourDistance(RED, BLUE)), 67);
    EXPECT_EQ(int(feKitColourDistance(RED, DARK_RED)), 0);
    EXPECT_EQ(int(feKitColourDistance(6, 31)), 52);   // a cosine of 0.56: hue term 0.3
    struct Case {
        FeKitColours home, away;
        int score;
    };
    const Case cases[] = {
        {kit(WHITE, WHITE, WHITE), kit(BLACK, BLACK, BLACK), 100},     // both bonuses, clamped
        {kit(WHITE, WHITE, WHITE), kit(WHITE, WHITE, WHITE), 0},       // every penalty
        {kit(RED, WHITE, RED), kit(BLUE, WHITE, BLUE), 80},
        {kit(RED, WHITE, WHITE), kit(DARK_RED, WHITE, WHITE), 0},
        {kit(YELLOW, BLACK, YELLOW), kit(BLUE, WHITE, BLACK), 86},
        {kit(WHITE, 6, 6), kit(WHITE, 37, 37), 6},        // the same primaries: 40 off
        {kit(RED, RED, WHITE), kit(15, 15, 15), 32},         // the away primary near the home third
        // Neutral colours count as black only against a kit without any:
        // two all-neutral kits compare as they are ...
        {kit(NAVY, NAVY, NAVY), kit(DARK_GREEN, DARK_GREEN, DARK_GREEN), 58},
        // ... while a neutral colour against plain ones is black.
        {kit(9, RED, RED), kit(BLUE, BLUE, BLUE), 92},
        {kit(BLACK, RED, RED), kit(BLUE, BLUE, BLUE), 92},
    };
    for (const Case &c : cases)
        EXPECT_EQ(feKitClashScore(c.home, c.away), c.score)
            << int(c.home.primary) << "," << int(c.home.secondary) << "," << int(c.home.third) << " v "
            << int(c.away.primary) << "," << int(c.away.secondary) << "," << int(c.away.third);
}

// The front end dresses the players only: the referee and the ceremony's
// presenters keep the model layer's colours (a presenter's suit from its
// look) while a player of the same side takes the side's kit record.
TEST(FeKitColour, OnlyPlayersTakeTheirSidesKitRecord)
{
    KitRecord *r = uiKitRecord(0, 1);
    ASSERT_NE(r, nullptr);
    const KitRecord saved = *r;
    r->source = 2;   // a plain bib of these colours
    const uint8_t bib[3] = {11, 22, 33}, suit[3] = {90, 20, 30};
    std::copy(bib, bib + 3, r->partStyles);
    struct Row {
        uint8_t kind;
        bool dressed;
    };
    for (const Row &row : {Row{MDL_KIND_OUTFIELD, true}, Row{MDL_KIND_PRESENTER, false}, Row{MDL_KIND_ACTOR0, false}}) {
        ModelObject m{};
        m.kind = row.kind;
        std::copy(suit, suit + 3, m.look.colour);
        MdlKitColours own{}, got{};
        mdlKitColoursDefault(&m, &own);
        feKitModelColours(&m, &got);
        const uint8_t *want = row.dressed ? bib : own.shirt;
        EXPECT_TRUE(std::equal(want, want + 3, got.shirt)) << int(row.kind);
        if (row.kind == MDL_KIND_PRESENTER) {
            EXPECT_TRUE(std::equal(suit, suit + 3, got.shirt));
        }
    }
    *r = saved;
}

TEST(FeKitColour, GroupsAndContrastGroups)
{
    EXPECT_EQ(feColourGroup(0), 0);
    EXPECT_EQ(feColourGroup(3), 2);
    EXPECT_EQ(feColourGroup(5), 6);
    EXPECT_EQ(feColourGroup(69), 66);
    EXPECT_EQ(feColourGroup(70), 0);
    EXPECT_EQ(feContrastGroup(36, 51, 0), 51);    // no clash: the away group
    EXPECT_EQ(feContrastGroup(36, 36, 6), 6);     // the away third's group
    EXPECT_EQ(feContrastGroup(36, 31, 46), 66);   // both clash: 36's contrast
    EXPECT_EQ(feContrastGroup(1, 1, 1), 1);       // a home group the table lacks clashes with nothing
    // Every home group clashes with itself and falls back on its contrast.
    const int contrast[][2] = {{0, 36},  {2, 36},  {6, 36},  {11, 41}, {16, 46}, {21, 51}, {26, 56}, {31, 61},
                               {36, 66}, {41, 6},  {46, 11}, {51, 16}, {56, 21}, {61, 26}, {66, 31}};
    for (const auto &c : contrast)
        EXPECT_EQ(feContrastGroup(c[0], c[0], c[0]), c[1]) << c[0];
}

TEST_F(TeamsTest, PairsOfTheTableSetTheirLevelInEitherOrder)
{
    feSetTeamPair(76, 75);
    EXPECT_EQ(mtRuleGradeGet(), 1);
    feSetTeamPair(130, 131);
    EXPECT_EQ(mtRuleGradeGet(), 2);
    feSetTeamPair(64, 65);
    EXPECT_EQ(mtRuleGradeGet(), 0);
}

TEST_F(TeamsTest, TheKitChoiceAvoidsAClash)
{
    // Both first kits red: the away side takes its blue second kit.
    kitColours(100, 0, 1, RED, WHITE, RED);
    kitColours(100, 1, 1, WHITE, RED, WHITE);
    kitColours(101, 0, 1, DARK_RED, WHITE, DARK_RED);
    kitColours(101, 1, 1, BLUE, WHITE, BLUE);
    ASSERT_TRUE(bind());
    matchSetup.teamId[0] = 100;
    matchSetup.teamId[1] = 101;
    feChooseKits();
    EXPECT_EQ(gameSettings.kitChoice[0], 0);
    EXPECT_EQ(gameSettings.kitChoice[1], 1);
    // Red against blue first kits: both first kits.
    kitColours(101, 0, 1, BLUE, WHITE, BLUE);
    ASSERT_TRUE(bind());
    feChooseKits();
    EXPECT_EQ(gameSettings.kitChoice[0], 0);
    EXPECT_EQ(gameSettings.kitChoice[1], 0);
}

TEST_F(TeamsTest, TheKitChoiceThresholdsAndTheKeepersNearTheOtherKit)
{
    // Outfield kits {home first, home second, away first, away second}
    // (primary = third, white second colour) and the kits chosen.
    struct Case {
        uint8_t kits[4];
        int home, away;
    };
    const Case cases[] = {
        {{WHITE, 6, WHITE, 30}, 1, 1},   // first kits score 0 and 0, the second kits 16: both second kits
        {{7, WHITE, 50, 26}, 0, 0},      // first kits score 40: both first kits though the away second scores 41
    };
    for (const Case &c : cases) {
        for (int k = 0; k < 4; k++)
            kitColours(100 + k / 2, k % 2, 1, c.kits[k], WHITE, c.kits[k]);
        ASSERT_TRUE(bind());
        matchSetup.teamId[0] = 100;
        matchSetup.teamId[1] = 101;
        feChooseKits();
        EXPECT_EQ(gameSettings.kitChoice[0], c.home) << int(c.kits[0]) << " " << int(c.kits[2]);
        EXPECT_EQ(gameSettings.kitChoice[1], c.away) << int(c.kits[0]) << " " << int(c.kits[2]);
    }
    // The home keeper changes when the away kit lies below 20 from his
    // first kit and nearer than to his second.
    struct Keeper {
        uint8_t away, first, second;
        int flag;
    };
    const Keeper keepers[] = {
        {WHITE, 31, BLACK, 0},   // 20.5 apart
        {27, BLUE, BLACK, 1},    // 19.7 apart
        {27, BLUE, 27, 0},       // nearer still to the second kit
    };
    for (const Keeper &k : keepers) {
        kitColours(110, 0, 1, BLACK, BLACK, BLACK);
        kitColours(111, 0, 1, k.away, WHITE, k.away);
        kitColours(110, 0, 0, k.first, k.first, k.first);
        kitColours(110, 1, 0, k.second, k.second, k.second);
        ASSERT_TRUE(bind());
        matchSetup.teamId[0] = 110;
        matchSetup.teamId[1] = 111;
        gameSettings.kitChoice[0] = gameSettings.kitChoice[1] = 0;
        int32_t flags[2] = {-1, -1};
        feKeeperKitChoice(flags);
        EXPECT_EQ(flags[0], k.flag) << int(k.away) << " " << int(k.first);
    }
}

TEST_F(TeamsTest, TheThirdColourGroupAndTheClubsVariant)
{
    // Worn primaries home and away -> the third group: 17 with neither in
    // 7-27, 52 with a red and no green, else 37.
    const int groups[][3] = {{WHITE, YELLOW, 17}, {RED, BLUE, 52}, {BLUE, YELLOW, 37}};
    for (const auto &g : groups) {
        kitColours(120, 0, 1, uint8_t(g[0]), WHITE, uint8_t(g[0]));
        kitColours(121, 0, 1, uint8_t(g[1]), WHITE, uint8_t(g[1]));
        ASSERT_TRUE(bind());
        matchSetup.teamId[0] = 120;
        matchSetup.teamId[1] = 121;
        feKitColourGroups();
        EXPECT_EQ(gameSettings.kitColourGroups[2], g[2]) << g[0] << " " << g[1];
    }
    // White against yellow allows variant 2; 4 more only when both source
    // teams are clubs (64 onwards).
    kitColours(63, 0, 1, WHITE, BLACK, WHITE);
    kitColours(64, 0, 1, YELLOW, BLACK, YELLOW);
    kitColours(65, 0, 1, WHITE, BLACK, WHITE);
    ASSERT_TRUE(bind());
    const int pairs[][3] = {{63, 64, 2}, {64, 65, 6}};
    for (const auto &p : pairs) {
        matchSetup.teamId[0] = uint16_t(p[0]);
        matchSetup.teamId[1] = uint16_t(p[1]);
        EXPECT_EQ(feContrastVariant(), p[2]) << p[0] << " " << p[1];
    }
}

TEST_F(TeamsTest, TheSameTeamOnBothSidesWearsBothKitsAndTheAwayKeepersSecond)
{
    matchSetup.teamId[0] = matchSetup.teamId[1] = 80;
    feChooseKits();
    feStoreKitChoices();
    EXPECT_EQ(gameSettings.kitChoice[0], 0);
    EXPECT_EQ(gameSettings.kitChoice[1], 1 | 2);
}

TEST_F(TeamsTest, AReplayKeepsTheKitBytesButTheGroupsAndVariantAreComputed)
{
    kitColours(70, 1, 1, WHITE, BLACK, WHITE);
    kitColours(71, 1, 1, YELLOW, BLACK, YELLOW);
    ASSERT_TRUE(bind());
    matchSetup.teamId[0] = 70;
    matchSetup.teamId[1] = 71;
    gameSettings.matchType = FE_MATCH_TYPE_REPLAY;
    gameSettings.kitChoice[0] = 2;   // non-zero bytes: both wear their second kits
    gameSettings.kitChoice[1] = 1;
    seed(3);
    uint32_t before = sysRandomGetState(RANDOM_CHANNEL_GENERAL);
    feStoreKitChoices();
    EXPECT_EQ(gameSettings.kitChoice[0], 2);
    EXPECT_EQ(gameSettings.kitChoice[1], 1);
    // White (group 0) against yellow (51): no clash; the third group is 17
    // with neither group in 7-27.
    EXPECT_EQ(gameSettings.kitColourGroups[0], 0);
    EXPECT_EQ(gameSettings.kitColourGroups[1], 51);
    EXPECT_EQ(gameSettings.kitColourGroups[2], 17);
    // Variant 2 is allowed and wins without a draw; two clubs add 4.
    EXPECT_EQ(gameSettings.kitContrastVariant, 6);
    EXPECT_EQ(sysRandomGetState(RANDOM_CHANNEL_GENERAL), before);
    // Keeper bits the keepers' choice would not give stay too.
    gameSettings.kitChoice[0] = 3;
    gameSettings.kitChoice[1] = 3;
    feStoreKitChoices();
    EXPECT_EQ(gameSettings.kitChoice[0], 3);
    EXPECT_EQ(gameSettings.kitChoice[1], 3);
}

TEST_F(TeamsTest, TheContrastVariantDrawsAmongTheAllowedOnesAndRepeatsWithTheSeed)
{
    // Red against blue, two nations: variants 0 and 1 are allowed (blue
    // rules 2 out, red 3), drawn on the general channel.
    kitColours(10, 0, 1, RED, WHITE, RED);
    kitColours(11, 0, 1, BLUE, WHITE, BLUE);
    ASSERT_TRUE(bind());
    matchSetup.teamId[0] = 10;
    matchSetup.teamId[1] = 11;
    int seen[4] = {};
    for (uint32_t n = 1; n <= 40; n++) {
        uint32_t s = n * 0x9e3779b9u;
        seed(s);
        int v = feContrastVariant();
        uint32_t after = sysRandomGetState(RANDOM_CHANNEL_GENERAL);
        ASSERT_TRUE(v == 0 || v == 1) << v;
        seen[v]++;
        seed(s);
        EXPECT_EQ(feContrastVariant(), v);
        EXPECT_EQ(sysRandomGetState(RANDOM_CHANNEL_GENERAL), after);
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
}

TEST_F(TeamsTest, PreparationStoresKeeperKitsOnTheOutfieldKitsTaken)
{
    // Home keeper in the away side's red: he changes to his second kit.
    kitColours(90, 0, 1, BLUE, WHITE, BLUE);
    kitColours(90, 0, 0, RED, RED, RED);
    kitColours(90, 1, 0, YELLOW, YELLOW, YELLOW);
    kitColours(91, 0, 1, RED, WHITE, RED);
    kitColours(91, 0, 0, YELLOW, YELLOW, YELLOW);
    kitColours(91, 1, 0, BLACK, BLACK, BLACK);
    ASSERT_TRUE(bind());
    matchSetup.teamId[0] = 90;
    matchSetup.teamId[1] = 91;
    gameSettings.kitChoice[0] = 0;
    gameSettings.kitChoice[1] = 0;
    feStoreKitChoices();
    EXPECT_EQ(gameSettings.kitChoice[0], 2);
    EXPECT_EQ(gameSettings.kitChoice[1], 0);
    // A restarted match keeps the outfield kits and chooses the keepers again.
    fePrepareMatchAgain();
    EXPECT_EQ(gameSettings.kitChoice[0], 2);
    EXPECT_EQ(gameSettings.kitChoice[1], 0);
    // A league keeping its own kits takes the bytes whole: the restart
    // drops the old keeper bits first, and neither keeper is near the
    // other side's kit now.
    g_feSetupHooks.careerOptionBit12 = [] { return int32_t(1); };
    gameSettings.matchType = 1;
    gameSettings.kitChoice[0] = 2;
    gameSettings.kitChoice[1] = 3;
    fePrepareMatchAgain();
    EXPECT_EQ(gameSettings.kitChoice[0], 0);
    EXPECT_EQ(gameSettings.kitChoice[1], 1);
}

// ---------------------------------------------------------------------------
// The panels

class FePanels : public TeamsTest {
protected:
    static int16_t &sub() { return g_fePanels[FE_PANEL_TEAM_SELECT].state[FE_PANEL_STATE_WORDS - 1]; }
    // Both halves on a category with the cursor on a team's cell.
    static void cursors(int home, int away)
    {
        int teams[2] = {home, away};
        for (int side = 0; side < 2; side++) {
            FeGridSide &s = g_feGridSide[side];
            s.category = int16_t(feGridCategoryOf(teams[side]));
            feGridFill(side, s.category);
            s.cursor = feGridCellOf(side, teams[side]);
        }
    }
};

TEST_F(FePanels, ClosingWritesTheTeamsAndAStoredTeamsPendingLoad)
{
    struct Case {
        uint32_t type;
        int home, away;
        int op, homeId, awayId;
    };
    const Case cases[] = {
        {0, 70, 120, 0, 70, 120},
        {0, 209, 209, 33, 289, 290},
        {0, 209, 5, 34, 289, 5},
        {0, 209, 70, 35, 289, 70},
        {0, 5, 209, 37, 5, 290},
        {0, 70, 209, 36, 70, 290},
        {FE_MATCH_TYPE_TRAINING, 209, 70, 38, 289, 290},
        {FE_MATCH_TYPE_TRAINING, 12, 70, 0, 12, 12},   // one team: the away team is the home team
    };
    for (const Case &c : cases) {
        gameSettings.matchType = c.type;
        cursors(c.home, c.away);
        g_fePanelResult = 2;
        EXPECT_EQ(fePanelClosing(FE_PANEL_TEAM_SELECT), 0);
        EXPECT_EQ(g_feSaveOp, c.op) << c.home << " " << c.away;
        EXPECT_EQ(matchSetup.teamId[0], c.homeId);
        EXPECT_EQ(matchSetup.teamId[1], c.awayId);
        feTeamSelectReset();
    }
}

TEST_F(FePanels, BackClearsThePendingLoadAndTheKitPreview)
{
    cursors(209, 209);
    feKitPreviewTeam(0, 70, 1);
    g_fePanelResult = 1;
    fePanelClosing(FE_PANEL_TEAM_SELECT);
    EXPECT_EQ(g_feSaveOp, 0);
    EXPECT_EQ(feKitPreviewFlag(0), 0);
    EXPECT_EQ(feKitPreviewFlag(1), 0);
}

TEST_F(FePanels, TheRunnerStartsBySideOrBothAndAnswersOnceClosed)
{
    matchState.humanSides = 3;
    matchSetup.teamId[0] = 70;
    matchSetup.teamId[1] = 71;
    g_fePanelResult = 2;
    EXPECT_EQ(feRunTeamSelect(), 0);
    EXPECT_EQ(sub(), FE_TEAM_SELECT_BOTH);
    EXPECT_EQ(feGridCursorTeam(0), 70);   // the cursors start on the fixture's teams
    EXPECT_EQ(feGridCursorTeam(1), 71);
    g_feInput.otherController = 1;
    int r = 0;
    for (int n = 0; n < 20 && r == 0; n++) {
        input(0, FE_ACT_DECIDE, n % 2);
        r = feRunTeamSelect();
    }
    EXPECT_EQ(r, 2);
    EXPECT_EQ(matchSetup.teamId[0], 70);
    EXPECT_EQ(matchSetup.teamId[1], 71);
    // One human: side 0 chooses first.
    feTeamSelectReset();
    matchState.humanSides = 1;
    g_fePanelResult = 2;
    feRunTeamSelect();
    EXPECT_EQ(sub(), 0);
    // Training: side 1 counts as decided, so side 0's choice ends it.
    feTeamSelectReset();
    gameSettings.matchType = FE_MATCH_TYPE_TRAINING;
    r = 0;
    for (int n = 0; n < 20 && r == 0 && sub() == 0; n++) {
        input(0, FE_ACT_DECIDE);
        r = feRunTeamSelect();
    }
    EXPECT_EQ(sub(), FE_TEAM_SELECT_DONE);
}

// A stored team's pick leaves the team select under a cover (its grid is
// freed: the load runs next). Back from the kit selection, the runner makes
// the panel again: both halves refilled from MatchSetup's teams and redrawn.
TEST_F(FePanels, AGridLeftForALoadIsMadeAgainOnTheWayBack)
{
    matchState.humanSides = 3;
    matchSetup.teamId[0] = 209;
    matchSetup.teamId[1] = 71;
    g_fePanelResult = 2;
    g_feInput.otherController = 1;
    int r = 0;
    for (int n = 0; n < 400 && r == 0; n++) {
        input(0, n < 20 ? FE_ACT_DECIDE : 0, n % 2);
        r = feRunTeamSelect();
        uiTaskRunFrame();
        gfxFadeStep();
    }
    ASSERT_EQ(r, 2);
    EXPECT_NE(g_feSaveOp, 0);
    EXPECT_EQ(feGridCursorTeam(1), 71);
    matchSetup.teamId[1] = 72;   // the load's teams
    g_feRedrawBits = 0;
    g_fePanelResult = 1;   // the kit selection went back
    feRunTeamSelect();     // the way back ...
    feRunTeamSelect();     // ... makes the panel
    EXPECT_EQ(feGridCursorTeam(1), 72);
    EXPECT_NE(g_feRedrawBits & 64u, 0u) << "both halves to be redrawn";
    uiCoverFree();
}

TEST_F(FePanels, TheKitSelectionStepsTheCombinationAndTrainingKeepsMixedKits)
{
    matchSetup.teamId[0] = 70;
    matchSetup.teamId[1] = 71;
    fePanelCreate(FE_PANEL_KITS);
    int first = feKitCombination();
    input(FE_MOVE_RIGHT, 0);
    EXPECT_EQ(fePanelRun(FE_PANEL_KITS), 0);
    EXPECT_EQ(feKitCombination(), (first + 1) % 4);
    EXPECT_EQ(gameSettings.kitChoice[0] & 1, feKitCombination() >> 1);
    EXPECT_EQ(gameSettings.kitChoice[1] & 1, feKitCombination() & 1);
    gameSettings.matchType = FE_MATCH_TYPE_TRAINING;
    for (int n = 0; n < 6; n++) {
        input(n % 2 ? FE_MOVE_LEFT : FE_MOVE_RIGHT, 0);
        fePanelRun(FE_PANEL_KITS);
        EXPECT_TRUE(feKitCombination() == 1 || feKitCombination() == 2) << feKitCombination();
    }
    input(0, FE_ACT_DECIDE);
    EXPECT_EQ(fePanelRun(FE_PANEL_KITS), 2);
    input(0, FE_ACT_CANCEL);
    EXPECT_EQ(fePanelRun(FE_PANEL_KITS), 1);
    // The models are framed by the preview camera.
    EXPECT_EQ(camGetEyeX(), 80.0f);
    EXPECT_EQ(camGetEyeY(), -540.0f);
    EXPECT_EQ(camGetEyeZ(), 2860.0f);
    EXPECT_EQ(camGetTargetX(), 22.0f);
    EXPECT_EQ(camGetTargetY(), -588.0f);
    EXPECT_EQ(camGetTargetZ(), -30.0f);
    EXPECT_EQ(camGetProjectionDistance(), 1430.0f);
}

// In a network game the team select's screen takes the session's release
// callback over from the loader's: the loader's is cancelled, one of its
// own registered, and a second create replaces rather than adds it.
TEST_F(FePanels, TheNetworkTeamSelectTakesOverTheLoadersReleaseCallback)
{
    static std::vector<int32_t> cancelled;
    static int32_t added;
    cancelled.clear();
    added = 0;
    g_feSetupHooks.netFrameCallbackAdd = [](int32_t (*fn)()) {
        EXPECT_EQ(fn, &feNetTeamSelectRelease);
        return 100 + ++added;
    };
    g_feSetupHooks.netFrameCallbackCancel = [](int32_t handle) { cancelled.push_back(handle); };
    g_padNetHooks.isActive = [] { return int32_t(1); };
    g_padNetHooks.isHost = [] { return int32_t(1); };
    g_feTeamSelectNet.loaderCallback = 7;
    fePanelCreate(FE_PANEL_TEAM_SELECT);
    fePanelCreate(FE_PANEL_TEAM_SELECT);
    g_padNetHooks.isActive = nullptr;
    g_padNetHooks.isHost = nullptr;
    EXPECT_EQ(added, 2);
    ASSERT_GE(cancelled.size(), 3u);
    EXPECT_EQ(cancelled[0], 7);             // the loader's
    EXPECT_EQ(cancelled.back(), 101);       // the first create's own
    EXPECT_EQ(std::count(cancelled.begin(), cancelled.end(), 7), 1);
    EXPECT_EQ(g_feTeamSelectNet.loaderCallback, 0);
}

// The preview is bracketed by a blend pair at 761 and 759 while the panel
// is open; closing (here after a cancel, which needs no cover) frees it.
TEST_F(FePanels, TheKitPanelBracketsItsPreviewUntilClosed)
{
    matchSetup.teamId[0] = 70;
    matchSetup.teamId[1] = 71;
    // A fresh heap and 2D toolkit for the bracket's blocks.
    setupHeapFresh();
    gfxTexRegistryInit();
    uiSystemInit();
    fePanelCreate(FE_PANEL_KITS);
    const UiStatePair *pair = feKitPanelStatePair();
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->first->key, 761.0f);
    EXPECT_EQ(pair->second->key, 759.0f);
    EXPECT_EQ(pair->active, 1);
    g_fePanelResult = 1;
    int closed = 0;
    for (int n = 0; n < 200 && !closed; n++)
        closed = fePanelClosing(FE_PANEL_KITS);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(feKitPanelStatePair(), nullptr);
}

TEST_F(FePanels, TheNetworkKitSelectionWaitsForTheReadyStates)
{
    matchSetup.teamId[0] = 70;
    matchSetup.teamId[1] = 71;
    g_padNetHooks.isActive = [] { return int32_t(1); };
    struct Case {
        int host;
        int ownReady, otherReady, hostStage;
        int leaves;
    };
    const Case cases[] = {
        {1, 1, 1, 0, 2}, {1, 1, 0, 9, 0},   // the host: both ready
        {0, 1, 1, 3, 0}, {0, 0, 0, 4, 2},   // the client: the host's stage past 3
    };
    for (const Case &c : cases) {
        g_padNetHooks.isHost = c.host ? +[] { return int32_t(1); } : +[] { return int32_t(0); };
        fePanelCreate(FE_PANEL_KITS);
        int own = c.host ? 0 : 1;
        g_feTeamSelectNet.kitReady[own] = c.ownReady;
        g_feTeamSelectNet.kitReady[1 - own] = c.otherReady;
        g_feTeamSelectNet.hostStage = c.hostStage;
        input(0, 0);
        EXPECT_EQ(fePanelRun(FE_PANEL_KITS), c.leaves) << c.host << " " << c.hostStage;
        feKitPanelReset();
    }
    // The own side's kit changes only while it is not ready.
    g_padNetHooks.isHost = [] { return int32_t(1); };
    fePanelCreate(FE_PANEL_KITS);
    g_feTeamSelectNet.kitReady[1] = 0;
    int kit = gameSettings.kitChoice[0] & 1;
    input(0, FE_ACT_DECIDE);
    fePanelRun(FE_PANEL_KITS);
    EXPECT_EQ(g_feTeamSelectNet.kitReady[0], 1);
    input(FE_MOVE_RIGHT, FE_ACT_DECIDE);   // refused: still ready, same kit
    fePanelRun(FE_PANEL_KITS);
    EXPECT_EQ(g_feTeamSelectNet.kitReady[0], 1);
    EXPECT_EQ(gameSettings.kitChoice[0] & 1, kit);
    input(0, FE_ACT_CANCEL);
    fePanelRun(FE_PANEL_KITS);
    EXPECT_EQ(g_feTeamSelectNet.kitReady[0], 0);
    input(FE_MOVE_RIGHT, 0);
    fePanelRun(FE_PANEL_KITS);
    EXPECT_EQ(gameSettings.kitChoice[0] & 1, kit ^ 1);
    g_padNetHooks.isActive = nullptr;
    g_padNetHooks.isHost = nullptr;
}
