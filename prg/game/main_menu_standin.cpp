// The main menu until its screens exist: a list over the front end's
// screen.  "Computer match" draws two database teams with both sides
// played by the computer and their clash-free kits; "Match" plays with the
// controllers where the controller set-up put them: each human side picks
// its team on the team-select grid, then both kits on the kit selection;
// both run the match settings last and answer 2 (the front end prepares
// and starts the match of the chosen teams).
// "Controllers" runs the controller set-up; "Team plan" opens a team-plan
// session over the same two teams (side 0 on pad port 0, side 1 on port 1
// when a second pad is there) and returns to the title when it closes;
// "Saved replay" loads a saved replay through the save screens and, when
// one was taken, answers 2 in game mode 10 (the front end starts its
// playback, mode 11); "Back" returns to the attract cycle.  It reads the front end's menu
// input tables: up and down move the cursor, decide chooses, cancel goes
// back.
#include "prg/game/wiring.h"

#include "prg/data/save_ctrl.h"
#include "prg/data/team_sheet.h"
#include "prg/frontend/fe_controllers.h"
#include "prg/frontend/fe_grid.h"
#include "prg/frontend/fe_kits.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_resource.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/fe_settings.h"
#include "prg/frontend/fe_setup.h"
#include "prg/frontend/fe_unlock.h"
#include "prg/frontend/front.h"
#include "prg/match/core/records.h"
#include "prg/match/people/match_setup.h"
#include "prg/match/people/pads.h"
#include "prg/match/people/squad.h"
#include "prg/matchflow/matchflow.h"
#include "prg/model/model.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/match/act/act.h"
#include "prg/match/core/actors.h"
#include "prg/teamplan/screen/tp_session.h"
#include "prg/teamplan/teamplan.h"
#include "input/pad.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/screen/scr_header.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/widget/menu_list.h"
#include "core/random.h"
#include "fs/loader.h"
#include "snd/snd.h"

namespace {

// Texts of message file 1, which stays loaded after the boot.
enum : uint16_t {
    MENU_MSG_GROUP = 0x0069,
    MENU_MSG_COMPUTER = 3,
    MENU_MSG_BACK = 4,
    MENU_MSG_TEAM_PLAN = 5,
    MENU_MSG_MATCH = 6,
    MENU_MSG_CONTROLLERS = 7,
    MENU_MSG_REPLAY = 8,
};
enum : int32_t {
    ENTRY_COMPUTER = 0,
    ENTRY_MATCH = 1,
    ENTRY_CONTROLLERS = 2,
    ENTRY_TEAM_PLAN = 3,
    ENTRY_REPLAY = 4,
    ENTRY_BACK = 5,
    ENTRIES = 6,
    // The save operation that loads save kind 6, the saved replay.
    OP_LOAD_REPLAY = 6,
    MATCH_TYPE_REPLAY = 10,
    // A team-plan session over both sides of the match before it: no cover
    // picture (the team plan's backdrop and a plain fade).
    TEAM_PLAN_KIND = 2,
    TEAM_PLAN_NO_COVER = -1,
    SECOND_PAD_PORT = 1,
    CURSOR_MOVED_UP = 3,
    CURSOR_MOVED_DOWN = 4,
    MATCH_TYPE_PLAIN = 0,
    // Two club teams of the database.
    HOME_TEAM = 64,
    AWAY_TEAM = 65,
    // A side's controller byte when no player controls it.
    CONTROLLER_COMPUTER = 255,
    // The controller set-up's own message file.
    MSG_FILE_CONTROLLERS = 18,
    // The teams a computer match draws from: the grid's teams but the
    // bonus nations still locked and the stored team.
    DRAW_TEAMS = 202,
    BONUS_FIRST = 57,
    BONUS_LAST = 63,
};
// HUD option bits 0, 2, 3, 4 and 5 in the first byte, bit 8 as bit 0 of the second.
enum : uint8_t { HUD_FEATURES_LOW = 0x3d, HUD_FEATURES_HIGH = 0x01, RADAR_HOME_COLOUR = 36, RADAR_AWAY_COLOUR = 16 };

enum Step : int32_t {
    STEP_OPEN,
    STEP_CHOOSE,
    STEP_CONTROLLERS_LOAD,
    STEP_CONTROLLERS,
    STEP_SETTINGS,
    STEP_UNCOVER,
    STEP_TEAM_PLAN,
    STEP_TEAM_SELECT,
    STEP_STORED_TEAM,
    STEP_KITS,
    STEP_LOAD,
};

struct MenuStandin {
    UiListMenu *menu;
    int32_t step;
    uint8_t list[2 + ENTRIES];   // cursor, count, a disabled flag per entry
};
MenuStandin s_menu;

void menuOpen()
{
    static const uint32_t ids[ENTRIES] = {
        uiMsgId(MENU_MSG_GROUP, MENU_MSG_COMPUTER), uiMsgId(MENU_MSG_GROUP, MENU_MSG_MATCH),
        uiMsgId(MENU_MSG_GROUP, MENU_MSG_CONTROLLERS), uiMsgId(MENU_MSG_GROUP, MENU_MSG_TEAM_PLAN),
        uiMsgId(MENU_MSG_GROUP, MENU_MSG_REPLAY), uiMsgId(MENU_MSG_GROUP, MENU_MSG_BACK)};
    uint8_t cursor = s_menu.list[0] < ENTRIES ? s_menu.list[0] : 0;
    s_menu.menu = uiListMenuCreate(nullptr, ids, nullptr, ENTRIES, cursor);
    s_menu.list[0] = cursor;
    s_menu.list[1] = ENTRIES;
    feSetHelpBarKind(FE_HELP_MENU);
}

// The bar goes with the menu: neither the screens it opens, the match nor
// the attract cycle shows it.
void menuClose()
{
    feSetHelpBarKind(FE_HELP_DESTROY);
    if (s_menu.menu)
        uiListMenuDestroy(s_menu.menu);
    s_menu.menu = nullptr;
}

// The entry chosen this frame from the front end's input tables (the
// controller the screens read): -1 while none.
int32_t menuChoice()
{
    int32_t moved = feMenuCursorStep(s_menu.list);
    if ((moved == CURSOR_MOVED_UP || moved == CURSOR_MOVED_DOWN) && s_menu.menu)
        uiListMenuSetCursor(s_menu.menu, s_menu.list[0]);
    int32_t action = g_feInput.action[g_feInput.controller % FE_CONTROLLERS];
    if (action == FE_ACT_DECIDE)
        return s_menu.list[0];
    return action == FE_ACT_CANCEL ? ENTRY_BACK : -1;
}

// Both sides to the computer; the rows keep the places the player gave
// them for the next match with controllers.
void computerSides()
{
    int8_t kept[FE_CONTROLLER_ROWS], none[FE_CONTROLLER_ROWS] = {};
    for (int32_t k = 0; k < FE_CONTROLLER_ROWS; k++)
        kept[k] = g_feControllers.rows[k].side;
    feAssignControllers(none);
    for (int32_t k = 0; k < FE_CONTROLLER_ROWS; k++)
        g_feControllers.rows[k].side = kept[k];
}

// A team of the grid's categories, drawn on the general channel.
int32_t drawnTeam()
{
    for (;;) {
        int32_t team = sysRandomBelow(DRAW_TEAMS);
        if (team < BONUS_FIRST || team > BONUS_LAST || feIsBonusTeamOpen(team))
            return team;
    }
}

// Two different teams in their clash-free kits.
void computerTeams()
{
    int32_t home = drawnTeam();
    int32_t away = drawnTeam();
    while (away == home)
        away = drawnTeam();
    feSetupTeamSet(0, uint16_t(home));
    feSetupTeamSet(1, uint16_t(away));
    feChooseKits();
}

// The fixture's teams to the team select (two database clubs when they are
// not two different teams of the grid); it opens anew.
void teamSelectOpen()
{
    if (matchSetup.teamId[0] > 201 || matchSetup.teamId[1] > 201 || matchSetup.teamId[0] == matchSetup.teamId[1]) {
        feSetupTeamSet(0, HOME_TEAM);
        feSetupTeamSet(1, AWAY_TEAM);
    }
    g_fePanelResult = 2;
    s_menu.step = STEP_TEAM_SELECT;
}

// The two database teams set up as the match's sides under `options`, each
// starting from its team's stored plan; false when the common motion bank
// cannot be had.
bool fixtureSetUp(MatchSetupOptions options)
{
    // The common motion bank, which no boot step loads yet.
    if (!motIsBankLoaded(0) && !motLoadBank(0))
        return false;
    options.team[0] = HOME_TEAM;
    options.team[1] = AWAY_TEAM;
    // Squads, tactics, each team's stored plan, form, ball and officials.
    return mflPrepareFixture(options) != 0;
}

// The front end's background and header stand in front of the team plan's
// panels (their depth is the nearest): the background is hidden and the
// header taken down while the session runs, and both come back after it.
UiHeaderRecord s_header;
void frontScreenShow(int32_t on)
{
    for (UiSprite *sprite : g_feBackground.sprites)
        uiSpriteSetVisible(sprite, uint8_t(on));
    if (on) {
        uiScreenHeaderRestore(&s_header);
        return;
    }
    uiScreenHeaderSave(&s_header);
    uiScreenHeaderDestroy();
}

// The team plan over the fixture: side 0 on pad port 0, side 1 on port 1
// when a second pad is there, else on no port (done at once).
void teamPlanOpen()
{
    feSetupTeamSet(0, HOME_TEAM);
    feSetupTeamSet(1, AWAY_TEAM);
    gameSettings.matchType = MATCH_TYPE_PLAIN;
    mtPadSlotsReset();
    fixtureSetUp(mtMatchSetupDefaults());
    // After the set-up, which leaves both sides to the computer.
    gameSettings.sideController[0] = 0;
    gameSettings.sideController[1] =
        (padConnectedMask() & (1u << SECOND_PAD_PORT)) ? uint8_t(SECOND_PAD_PORT) : uint8_t(CONTROLLER_COMPUTER);
    frontScreenShow(0);
    tpLoadUiResources();
    tpSessionBegin(TEAM_PLAN_KIND, TEAM_PLAN_NO_COVER);
}

// Once the session answers 1 the plans go to the match records, the
// resources are released and the title comes back.
void teamPlanStep()
{
    if (!tpSessionRun())
        return;
    tpApplyAndClose();
    tpReleaseUiResources();
    frontScreenShow(1);
    s_menu.step = STEP_OPEN;
    feSetModeState(FE_STATE_ATTRACT);
}

int32_t choose()
{
    int32_t choice = menuChoice();
    if (choice < 0)
        return 0;
    menuClose();
    sndPlay(choice == ENTRY_BACK ? SD_CANCEL : SD_DECIDE);
    gameSettings.matchType = MATCH_TYPE_PLAIN;
    switch (choice) {
    case ENTRY_BACK:
        s_menu = MenuStandin{};
        feSetModeState(FE_STATE_ATTRACT);
        return 0;
    case ENTRY_CONTROLLERS:
        uiMsgLoadCur(frontLangMsgFile(MSG_FILE_CONTROLLERS));
        s_menu.step = STEP_CONTROLLERS_LOAD;
        return 0;
    case ENTRY_TEAM_PLAN:
        teamPlanOpen();
        s_menu.step = STEP_TEAM_PLAN;
        return 0;
    case ENTRY_REPLAY:
        if (savOpStart(OP_LOAD_REPLAY, 0))
            s_menu.step = STEP_LOAD;
        return 0;
    case ENTRY_COMPUTER:
        computerSides();
        computerTeams();
        break;
    default:
        feApplyControllerChoices();
        teamSelectOpen();
        return 0;
    }
    s_menu.step = STEP_SETTINGS;
    return 0;
}

// The team select's answer: back to the menu, a stored team's load (the
// save system then brings the grid back when nothing was loaded), or the
// kit selection.
void teamSelectStep()
{
    int32_t r = feRunTeamSelect();
    if (r == 0)
        return;
    if (r == 1) {
        s_menu.step = STEP_UNCOVER;
        return;
    }
    s_menu.step = g_feSaveOp ? STEP_STORED_TEAM : STEP_KITS;
}

void storedTeamStep()
{
    if (!feSaveStep())
        return;
    int32_t loaded = feSaveResult() == SAV_RESULT_LOADED;
    g_feSaveOp = 0;
    if (loaded) {
        s_menu.step = STEP_KITS;
        return;
    }
    // Nothing was loaded: the player picks again.
    teamSelectOpen();
}

void kitsStep()
{
    int32_t r = feRunKitPanel();
    if (r == 1)
        s_menu.step = STEP_TEAM_SELECT;   // the grid comes back
    else if (r == 2)
        s_menu.step = STEP_SETTINGS;
}

}  // namespace

// The front end's match preparation in the game: the match engine's own
// set-up under the rules the match settings wrote (the side managers the
// controller set-up wrote kept), then the front end's preparation of the
// chosen teams (squads, form, tactics, kits), each team's stored plan, the
// kit records every player wears and the players' cached ratings; the match
// mode starts from its first state.
void gameMatchPrepare()
{
    mtMatchOptionSet(MFL_OPTION_MATCH);
    // The HUD's display features on (radar, team names, clock, score,
    // status icons, level bars); the positions of the radar as they were.
    gameSettings.hudOptionBits[0] = uint8_t(gameSettings.hudOptionBits[0] | HUD_FEATURES_LOW);
    gameSettings.hudOptionBits[1] = uint8_t(gameSettings.hudOptionBits[1] | HUD_FEATURES_HIGH);
    // The radar's team colours (kit palette red and blue) until the
    // display options' screen sets them.
    gameSettings.hudSetupBytes[0] = RADAR_HOME_COLOUR;
    gameSettings.hudSetupBytes[1] = RADAR_AWAY_COLOUR;
    // The common motion bank, which no boot step loads yet.
    if (!motIsBankLoaded(0) && !motLoadBank(0))
        return;
    MatchSetupOptions options = mtMatchSetupDefaults();
    options.team[0] = matchSetup.teamId[0];
    options.team[1] = matchSetup.teamId[1];
    options.matchType = gameSettings.matchType;
    options.matchLength = matchSetup.matchLength;
    options.extraTimeOn = matchSetup.extraTimeOn;
    options.shootoutOn = matchSetup.shootoutOn;
    options.goalRuleExtraTime = matchSetup.goalRuleExtraTime;
    options.cpuLevel = matchSetup.cpuLevel;
    options.injuriesOn = matchSetup.injuriesOn;
    // The set-up gives both sides to their pad slots; the managers stay.
    uint8_t managers[2] = {gameSettings.sideController[0], gameSettings.sideController[1]};
    // The live team-level copy and the team AI's work cells of the last
    // match must not carry over into the tactics the preparation fills.
    g_teamTactics[0] = TeamTactics{};
    g_teamTactics[1] = TeamTactics{};
    bool ready = mtMatchSetup(options) != 0;
    gameSettings.sideController[0] = managers[0];
    gameSettings.sideController[1] = managers[1];
    if (!ready)
        return;
    fePrepareMatch();
    tpMatchSetupPlans();
    feKitApplyToModels();
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++)
        actRatingsCache(&motPlayers[id]);
    mflMatchMainReset();
}

namespace {

// The saved replay's load: the save screens run until the operation ends;
// a sound replay starts its playback, anything else comes back to the menu.
int32_t replayLoadStep()
{
    if (!savOpRun())
        return 0;
    s_menu.step = STEP_OPEN;
    if (savGetResult() != SAV_RESULT_LOADED || !mflReplayLoaded())
        return 0;
    tpMatchSetupPlans();
    gameSettings.matchType = MATCH_TYPE_REPLAY;
    return 2;
}

}  // namespace

int32_t gameMainMenuStandin()
{
    switch (s_menu.step) {
    case STEP_LOAD:
        return replayLoadStep();
    case STEP_OPEN:
        menuOpen();
        s_menu.step = STEP_CHOOSE;
        return 0;
    case STEP_CHOOSE:
        return choose();
    case STEP_CONTROLLERS_LOAD:
        if (fsLoadAllIdle())
            s_menu.step = STEP_CONTROLLERS;
        return 0;
    case STEP_CONTROLLERS:
        if (feRunControllerScreen() == 0)
            return 0;
        uiMsgUnload(frontLangMsgFile(MSG_FILE_CONTROLLERS));
        s_menu.step = STEP_UNCOVER;
        return 0;
    case STEP_TEAM_PLAN:
        teamPlanStep();
        return 0;
    case STEP_TEAM_SELECT:
        teamSelectStep();
        return 0;
    case STEP_STORED_TEAM:
        storedTeamStep();
        return 0;
    case STEP_KITS:
        kitsStep();
        return 0;
    case STEP_SETTINGS: {
        int32_t result = feRunSettingsPanel();
        if (result == 0)
            return 0;
        if (result == 2) {
            s_menu = MenuStandin{};
            return 2;
        }
        s_menu.step = STEP_UNCOVER;
        return 0;
    }
    default:
        // Back from a screen: the menu's title, then the menu once the
        // screen's cover has lifted.
        if (!uiUncoverScreen())
            return 0;
        uiScreenHeaderSet(0, 0, int32_t(FE_TITLE_MSG), 1, 1);
        s_menu.step = STEP_OPEN;
        return 0;
    }
}
