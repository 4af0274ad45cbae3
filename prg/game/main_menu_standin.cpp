// The main menu until its screens exist: a list of two entries over the
// front end's screen.  "Computer match" sets up a fixture of two database
// teams for a computer-against-computer match and answers 2 (the front end
// starts the match); "Back" returns to the attract cycle.  It reads the
// front end's menu input tables: up and down move the cursor, decide
// chooses, cancel goes back.
#include "prg/game/wiring.h"

#include <cstdlib>

#include "prg/data/team_sheet.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/fe_setup.h"
#include "prg/match/core/records.h"
#include "prg/match/people/match_setup.h"
#include "prg/match/people/pads.h"
#include "prg/match/people/squad.h"
#include "prg/matchflow/matchflow.h"
#include "prg/matchflow/mf_pending.h"
#include "prg/motion/motion.h"
#include "prg/teamplan/teamplan.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/widget/menu_list.h"
#include "snd/snd.h"

namespace {

// Texts of message file 1, which stays loaded after the boot.
enum : uint16_t { MENU_MSG_GROUP = 0x0069, MENU_MSG_MATCH = 3, MENU_MSG_BACK = 4 };
enum : int32_t {
    ENTRY_MATCH = 0,
    ENTRY_BACK = 1,
    ENTRIES = 2,
    CURSOR_MOVED_UP = 3,
    CURSOR_MOVED_DOWN = 4,
    MATCH_TYPE_PLAIN = 0,
    // Two club teams of the database for the computer match.
    HOME_TEAM = 64,
    AWAY_TEAM = 65,
    // A side's controller byte when no player controls it.
    CONTROLLER_COMPUTER = 255,
};
// HUD option bits 0, 2, 3, 4 and 5 in the first byte, bit 8 as bit 0 of the second.
enum : uint8_t { HUD_FEATURES_LOW = 0x3d, HUD_FEATURES_HIGH = 0x01, RADAR_HOME_COLOUR = 36, RADAR_AWAY_COLOUR = 16 };

struct MenuStandin {
    UiListMenu *menu;
    int32_t step;
    uint8_t list[2 + ENTRIES];   // cursor, count, a disabled flag per entry
};
MenuStandin s_menu;

void menuOpen()
{
    static const uint32_t ids[ENTRIES] = {uiMsgId(MENU_MSG_GROUP, MENU_MSG_MATCH),
                                          uiMsgId(MENU_MSG_GROUP, MENU_MSG_BACK)};
    s_menu.menu = uiListMenuCreate(nullptr, ids, nullptr, ENTRIES, 0);
    s_menu.list[0] = 0;
    s_menu.list[1] = ENTRIES;
    feSetHelpBarKind(FE_HELP_MENU);
}

// The bar goes with the menu: neither the match nor the attract cycle shows it.
void menuClose()
{
    feSetHelpBarKind(FE_HELP_DESTROY);
    if (s_menu.menu)
        uiListMenuDestroy(s_menu.menu);
    s_menu = MenuStandin{};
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

// Pictures of the HUD need players that controllers steer (their markers,
// the radar's controller dot): with TOUCHLINE_HUMAN_PORTS set, controller
// port 0 (the keyboard) takes a player of the home side and a computer
// slot one of the away side, both switching automatically, until the front
// end's controller set-up exists.
void humanPortsForPictures()
{
    if (!std::getenv("TOUCHLINE_HUMAN_PORTS"))
        return;
    const uint8_t ports[2] = {0, MT_PAD_CPU_PORT};
    for (uint8_t side = 0; side < 2; side++) {
        PadSlot &s = mtPadSlots[side];
        s.port = ports[side];
        s.team = side;
        s.switchStyle = 1;
        s.autoSwitchOn = 1;
        s.idBase = mtTeamFirstId(side);
        s.actor = uint8_t(s.idBase + 9);
    }
    matchState.controlSides = 1;
}

}  // namespace

// The fixture of the computer match: two database teams in the game's
// default conditions, both sides played by the computer, in a plain match;
// the match mode starts from its first state.
void gameMatchPrepareStandin()
{
    feSetupTeamSet(0, HOME_TEAM);
    feSetupTeamSet(1, AWAY_TEAM);
    mtMatchOptionSet(MFL_OPTION_MATCH);
    gameSettings.sideController[0] = gameSettings.sideController[1] = CONTROLLER_COMPUTER;
    // The HUD's display features on (radar, team names, clock, score,
    // status icons, level bars); the positions of the radar as they were.
    gameSettings.hudOptionBits[0] = uint8_t(gameSettings.hudOptionBits[0] | HUD_FEATURES_LOW);
    gameSettings.hudOptionBits[1] = uint8_t(gameSettings.hudOptionBits[1] | HUD_FEATURES_HIGH);
    // The radar's team colours (kit palette red and blue) until the
    // display options' screen sets them.
    gameSettings.hudSetupBytes[0] = RADAR_HOME_COLOUR;
    gameSettings.hudSetupBytes[1] = RADAR_AWAY_COLOUR;
    mtPadSlotsReset();
    // The common motion bank, which no boot step loads yet.
    if (!motIsBankLoaded(0) && !motLoadBank(0))
        return;
    MatchSetupOptions options = mtMatchSetupDefaults();
    options.team[0] = HOME_TEAM;
    options.team[1] = AWAY_TEAM;
    mflFixtureSetup(options);
    // Each side starts from its team's stored plan.
    tpMatchSetupPlans();
    humanPortsForPictures();
    mflMatchMainReset();
}

int32_t gameMainMenuStandin()
{
    if (s_menu.step == 0) {
        menuOpen();
        s_menu.step = 1;
        return 0;
    }
    int32_t choice = menuChoice();
    if (choice < 0)
        return 0;
    menuClose();
    sndPlay(choice == ENTRY_MATCH ? SD_DECIDE : SD_CANCEL);
    if (choice == ENTRY_BACK) {
        feSetModeState(FE_STATE_ATTRACT);
        return 0;
    }
    gameSettings.matchType = MATCH_TYPE_PLAIN;
    return 2;
}
