// The controller set-up's logic: side codes into pad slots, managers and
// the human-sides byte; the rows' side, level, switch and profile input;
// the ports' connection; the menus' controllers; the team-plan checks.
#include <cstring>

#include "fe_setup_fixture.h"

#include "prg/data/option_data.h"
#include "prg/frontend/fe_controllers.h"
#include "prg/frontend/fe_hooks.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_services.h"
#include "prg/match/core/records.h"
#include "prg/match/people/pads.h"

namespace {

enum : uint8_t { FREE = 255, NO_PORT = 8 };

class FeControllers : public SetupLogic {
protected:
    void SetUp() override
    {
        SetupLogic::SetUp();
        g_feControllers.connectedMask = 0xff;
        for (int32_t k = 0; k < FE_CONTROLLER_ROWS; k++) {
            g_feControllers.rows[k].level = 1;
            g_feControllers.wasConnected[k] = 1;
            optUserProfile(k)[FE_PROFILE_POSITION_COPY] = 255;
        }
    }
    static void sides(std::initializer_list<int8_t> codes)
    {
        int32_t k = 0;
        for (int8_t c : codes)
            g_feControllers.rows[k++].side = c;
        for (; k < FE_CONTROLLER_ROWS; k++)
            g_feControllers.rows[k].side = 0;
    }
    static int8_t side(int32_t k) { return g_feControllers.rows[k].side; }
    static void move(int32_t controller, int32_t code)
    {
        input(controller, code, 0, 0);
        feSideCodeInput(controller, controller);
    }
};

// Sets of side codes and what the assignment makes of them: home slots in
// port order, then away slots; a port's player or a slot without a port;
// the first manager of a side takes the side and no slot (a second one
// takes a slot without a port); the ring of each side's switching slots;
// the human-sides byte from players and managers.
TEST_F(FeControllers, SideCodesBecomeSlotsManagersAndHumanSides)
{
    struct Slot {
        uint8_t port, team, next, control;
    };
    struct Case {
        const char *what;
        int8_t codes[8];
        Slot slots[4];            // the first four slots
        uint8_t slotPort[4];
        uint8_t managers[2], first[2], human;
    } cases[] = {
        {"one home player", {-1, 0, 0, 0, 0, 0, 0, 0},
         {{0, 0, 0, 1}, {FREE, FREE, FREE, 9}, {FREE, FREE, FREE, 9}, {FREE, FREE, FREE, 9}},
         {0, 0, 0, 0}, {FREE, FREE}, {0, FREE}, 1},
        {"both sides with portless slots", {-1, 1, -2, 2, 0, 10, 0, 0},
         {{0, 0, 1, 1}, {NO_PORT, 0, 0, 9}, {1, 1, 3, 1}, {NO_PORT, 1, 2, 9}},
         {0, 2, 1, 3}, {FREE, FREE}, {0, 2}, 3},
        {"managers", {-3, -3, 3, -1, 0, 0, 0, 0},
         {{NO_PORT, 0, 1, 9}, {3, 0, 0, 1}, {FREE, FREE, FREE, 9}, {FREE, FREE, FREE, 9}},
         {1, 3, 0, 0}, {0, 2}, {0, FREE}, 3},
        {"unplugged kept on the sides", {10, -11, 11, 0, 0, 0, 0, 1},
         {{NO_PORT, 0, 0, 9}, {NO_PORT, 1, 2, 9}, {7, 1, 1, 1}, {FREE, FREE, FREE, 9}},
         {1, 2, 7, 0}, {FREE, FREE}, {0, 1}, 2},
        {"nobody", {0, 0, 0, 0, 0, 0, 0, 0},
         {{FREE, FREE, FREE, 9}, {FREE, FREE, FREE, 9}, {FREE, FREE, FREE, 9}, {FREE, FREE, FREE, 9}},
         {0, 0, 0, 0}, {FREE, FREE}, {FREE, FREE}, 0},
    };
    for (const Case &c : cases) {
        feAssignControllers(c.codes);
        for (int32_t i = 0; i < 4; i++) {
            const PadSlot &s = mtPadSlots[i];
            EXPECT_EQ(s.port, c.slots[i].port) << c.what << " slot " << i;
            EXPECT_EQ(s.team, c.slots[i].team) << c.what << " slot " << i;
            EXPECT_EQ(s.nextShared, c.slots[i].next) << c.what << " slot " << i;
            EXPECT_EQ(s.switchStyle, c.slots[i].control) << c.what << " slot " << i;
            EXPECT_EQ(feGetPadSlotPort(i), c.slotPort[i]) << c.what << " slot " << i;
        }
        for (int32_t t = 0; t < 2; t++) {
            EXPECT_EQ(gameSettings.sideController[t], c.managers[t]) << c.what << " side " << t;
            EXPECT_EQ(mtPadShared.firstSharedSlot[t], c.first[t]) << c.what << " side " << t;
        }
        EXPECT_EQ(matchState.humanSides, c.human) << c.what;
        EXPECT_EQ(std::memcmp(g_feControllers.appliedSides, c.codes, 8), 0) << c.what;
        EXPECT_EQ(side(0), c.codes[0]) << c.what << ": the rows keep the codes as given";
    }
}

// A player of level 0 keeps his line-up position: his slot does not switch
// and follows the profile's position; two such players of one side on one
// position: the later port takes the highest free one.
TEST_F(FeControllers, FixedPlayersKeepDistinctPositions)
{
    for (int32_t k = 0; k < 3; k++) {
        g_feControllers.rows[k].level = 0;
        optUserProfile(k)[FE_PROFILE_POSITION] = 10;
    }
    optUserProfile(1)[FE_PROFILE_POSITION] = 9;
    optUserProfile(2)[FE_PROFILE_POSITION] = 10;
    const int8_t codes[8] = {-1, -1, -1, 1, 0, 0, 0, 0};
    feAssignControllers(codes);
    EXPECT_EQ(optUserProfile(0)[FE_PROFILE_POSITION], 10);
    EXPECT_EQ(optUserProfile(1)[FE_PROFILE_POSITION], 9);
    EXPECT_EQ(optUserProfile(2)[FE_PROFILE_POSITION], 8);
    for (int32_t slot = 0; slot < 3; slot++) {
        EXPECT_EQ(mtPadSlots[slot].switchStyle, 0) << slot;
        EXPECT_EQ(mtPadSlots[slot].nextShared, FREE) << slot;
        EXPECT_EQ(mtPadSlots[slot].lineupSlot, optUserProfile(slot)[FE_PROFILE_POSITION]) << slot;
    }
    EXPECT_EQ(mtPadShared.firstSharedSlot[0], FREE);
    EXPECT_EQ(mtPadShared.firstSharedSlot[1], 3);
}

// A slot's kept position comes from the port that filled it, not from the
// profile of the slot's own number; a side's ring of switching slots runs
// on past the last slot.
TEST_F(FeControllers, SlotsFollowTheirPortsProfileAndTheRingWraps)
{
    g_feControllers.rows[2].level = 0;
    optUserProfile(2)[FE_PROFILE_POSITION] = 7;
    optUserProfile(0)[FE_PROFILE_POSITION] = 3;
    const int8_t fixed[8] = {0, 0, -1, 0, 0, 0, 0, 0};
    feAssignControllers(fixed);
    EXPECT_EQ(mtPadSlots[0].port, 2);
    EXPECT_EQ(mtPadSlots[0].lineupSlot, 7);

    const int8_t ring[8] = {-2, -2, -2, -2, -2, -2, 1, 1};
    feAssignControllers(ring);
    EXPECT_EQ(mtPadSlots[6].nextShared, 7);
    EXPECT_EQ(mtPadSlots[7].nextShared, 6);
}

// Left and right on the rows: a lone player stepping to a portless slot
// becomes the manager, a second manager of a side becomes its player, a
// side left without a human loses its portless slots; the side lock holds
// every code.
TEST_F(FeControllers, SideCodeStepsFollowTheOtherRows)
{
    struct Case {
        const char *what;
        int8_t before[3];
        int32_t controller, code;
        int8_t after[3];
    } cases[] = {
        {"lone home player to manager", {-1, 0, 0}, 0, FE_MOVE_LEFT, {-3, 0, 0}},
        {"lone away player to manager", {0, 1, 0}, 1, FE_MOVE_RIGHT, {0, 3, 0}},
        {"a second home player to a portless slot", {-1, -1, 0}, 1, FE_MOVE_LEFT, {-1, -2, 0}},
        {"a second manager plays", {-3, -2, 0}, 1, FE_MOVE_LEFT, {-3, -1, 0}},
        {"the manager wraps to a player", {-3, 0, 0}, 0, FE_MOVE_LEFT, {-1, 0, 0}},
        {"no human left: portless slot goes", {-1, -2, 0}, 0, FE_MOVE_RIGHT, {0, 0, 0}},
        {"onto a side", {0, 0, 0}, 2, FE_MOVE_LEFT, {0, 0, -1}},
        {"unplugged kept and back", {10, -11, 0}, 1, FE_MOVE_RIGHT, {10, 10, 0}},
        {"unplugged kept only by a side with a human", {10, 0, 0}, 0, FE_MOVE_RIGHT, {10, 0, 0}},
        {"unplugged kept beside a player", {10, 1, 0}, 0, FE_MOVE_RIGHT, {11, 1, 0}},
    };
    for (const Case &c : cases) {
        sides({c.before[0], c.before[1], c.before[2]});
        move(c.controller, c.code);
        for (int32_t k = 0; k < 3; k++)
            EXPECT_EQ(side(k), c.after[k]) << c.what << " row " << k;
    }
    sides({-1, 1});
    feSideLockSet(1);
    move(0, FE_MOVE_LEFT);
    move(1, FE_MOVE_RIGHT);
    EXPECT_EQ(side(0), -1);
    EXPECT_EQ(side(1), 1);
}

// A controller unplugged on the screen shows 10 (a kept code stays) and
// takes its assigned code back when plugged in again.
TEST_F(FeControllers, UnpluggedRowsShowItAndComeBack)
{
    const int8_t codes[8] = {-1, 1, 0, -11, 0, 0, 0, 0};
    feAssignControllers(codes);
    g_feControllers.connectedMask = 1;   // port 0 alone
    for (int32_t k = 0; k < 4; k++)
        feRowConnectState(k);
    EXPECT_EQ(side(0), -1);
    EXPECT_EQ(side(1), 10);
    EXPECT_EQ(side(3), -11);
    g_feControllers.connectedMask = 0xff;
    for (int32_t k = 0; k < 4; k++)
        feRowConnectState(k);
    EXPECT_EQ(side(1), 1);
    EXPECT_EQ(side(2), 0);
    EXPECT_EQ(side(3), 0) << "a kept code comes back as no side";
}

// The menus' two controllers: the first of each side, a side's manager on
// a lower port winning; with nobody away the second controller is 1.
TEST_F(FeControllers, FirstControllersOfTheSidesForTheMenus)
{
    sides({0, 0, -1, 0, 0, 0});
    feApplyControllerChoices();
    EXPECT_EQ(feFirstControllerOfSide(0), 2);
    EXPECT_EQ(feFirstControllerOfSide(1), 255);
    EXPECT_EQ(feFirstControllerOfSide(2), 2);
    EXPECT_EQ(g_feInput.controller, 2);
    EXPECT_EQ(g_feInput.otherController, 1);

    sides({3, 0, 0, 0, 1, -1});
    feApplyControllerChoices();
    EXPECT_EQ(feFirstControllerOfSide(1), 0) << "the manager's lower port";
    EXPECT_EQ(feFirstControllerOfSide(0), 5);
    EXPECT_EQ(g_feInput.controller, 5);
    EXPECT_EQ(g_feInput.otherController, 0);
    gameSettings.matchType = 5;
    EXPECT_EQ(feFirstControllerOfSide(1), 0);
}

// Level and switch on a player's row: level 0-9 (1-9 under the floor),
// the switch toggled; a row on no side takes none of it.
TEST_F(FeControllers, LevelAndSwitchOnPlayersRowsOnly)
{
    struct Case {
        int8_t side;
        uint8_t level;
        int32_t floor, action;
        uint8_t level2, sw;
    } cases[] = {
        {-1, 0, 0, 256, 0, 0},  {-1, 0, 0, 512, 1, 0}, {1, 9, 0, 2048, 9, 0}, {1, 4, 0, 1024, 3, 0},
        {-1, 1, 1, 256, 1, 0},  {-1, 0, 1, 0, 1, 0},   {1, 3, 0, 4096, 3, 1}, {1, 3, 0, 0x8000, 3, 1},
        {0, 3, 0, 512, 3, 0},   {-2, 3, 0, 4096, 3, 0},
    };
    for (const Case &c : cases) {
        ControllerRow &r = g_feControllers.rows[0];
        r.side = c.side;
        r.level = c.level;
        r.switchOn = 0;
        g_feControllers.levelFloor = c.floor;
        input(0, 0, 0, c.action);
        feRowOptionInput(0, 0);
        EXPECT_EQ(r.level, c.level2) << int(c.side) << " " << c.action;
        EXPECT_EQ(r.switchOn, c.sw) << int(c.side) << " " << c.action;
    }
}

// The profile choice opens with button 8, steps 0-2 only, closes on decide
// and gives the old choice back on cancel; the screen does not end in a
// frame in which a choice was open.
TEST_F(FeControllers, ProfileChoiceStepsAndCancelRestores)
{
    sides({-1});
    ControllerRow &r = g_feControllers.rows[0];
    r.profileChoice = 1;
    input(0, 0, 0, 8);
    EXPECT_EQ(feControllerScreenInput(), 0);
    EXPECT_EQ(r.edit, 1);
    for (int32_t want : {2, 0, 1, 2}) {
        input(0, FE_MOVE_RIGHT, 0, 0);
        feControllerScreenInput();
        EXPECT_EQ(r.profileChoice, want);
        EXPECT_EQ(side(0), -1) << "left and right step the choice";
    }
    input(0, 0, 0, FE_ACT_CANCEL);
    EXPECT_EQ(feControllerScreenInput(), 0);
    EXPECT_EQ(r.profileChoice, 1);
    EXPECT_EQ(r.edit, 0);
    input(0, 0, 0, 8);
    feControllerScreenInput();
    input(0, FE_MOVE_LEFT, 0, 0);
    feControllerScreenInput();
    input(0, 0, 0, FE_ACT_DECIDE);
    EXPECT_EQ(feControllerScreenInput(), 0) << "the decide closed the choice";
    EXPECT_EQ(r.profileChoice, 0);
    input(0, 0, 0, FE_ACT_DECIDE);
    EXPECT_EQ(feControllerScreenInput(), 2);
}

// In a competition with one human team, humans stay on the side that has
// them; the free training match keeps them on the home side; the
// one-player trainings put controller 0 alone on it.
TEST_F(FeControllers, CompetitionsAndTrainingKeepHumansToTheirSide)
{
    gameSettings.matchType = 1;
    matchState.humanSides = 1;
    sides({-1, 0});
    move(1, FE_MOVE_RIGHT);
    EXPECT_EQ(side(1), 0);
    move(0, FE_MOVE_RIGHT);
    EXPECT_EQ(side(0), -1) << "row 0 keeps its side";
    g_feSetupHooks.careerHumanTeams = [] { return int32_t(2); };
    move(1, FE_MOVE_RIGHT);
    EXPECT_EQ(side(1), 1) << "two human teams: both sides";

    gameSettings.matchType = FE_MATCH_TYPE_TRAINING;
    sides({-1, 0, 0});
    move(2, FE_MOVE_RIGHT);
    EXPECT_EQ(side(2), 0);
    move(1, FE_MOVE_LEFT);
    EXPECT_EQ(side(1), -1);
    g_feMainMenu.subItem = 1;
    move(0, FE_MOVE_LEFT);
    EXPECT_EQ(side(0), -1);
    EXPECT_EQ(side(1), 0);
}

// The team plan is offered only when a player of level 0 on a side changed
// his level or side since the snapshot; other rows never count.
TEST_F(FeControllers, TeamPlanOnlyForChangedFixedPlayers)
{
    sides({-1, 1, -1});
    g_feControllers.rows[0].level = 0;
    feControllerSnapshot();
    feControllerCheckChange();
    EXPECT_EQ(feNeedsTeamPlan(), 0) << "nothing changed";

    g_feControllers.rows[1].side = -1;
    g_feControllers.rows[2].level = 3;
    feControllerCheckChange();
    EXPECT_EQ(feNeedsTeamPlan(), 0) << "rows of other levels";

    feControllerSnapshot();
    g_feControllers.rows[0].side = 1;
    feControllerCheckChange();
    EXPECT_EQ(feNeedsTeamPlan(), 1);
    EXPECT_EQ(feNeedsTeamPlan(), 0) << "the flag is cleared";

    feControllerSnapshot();
    g_feControllers.rows[1].level = 0;
    feControllerCheckChange();
    EXPECT_EQ(feNeedsTeamPlan(), 1) << "a player who became fixed";

    feControllerSnapshot();
    g_feControllers.rows[1].side = 1;
    feControllerCheckChange();
    g_feControllers.rows[1].level = 4;
    g_feControllers.rows[0].level = 2;
    EXPECT_EQ(feNeedsTeamPlan(), 0) << "no fixed player left";
    feUpdateHumanOnSide();
    EXPECT_EQ(feHumanOnSide(), 0);
}

}  // namespace
