// The main menu until its screens exist: a list of two entries over the
// front end's screen.  "Computer match" sets up a fixture of two database
// teams for a computer-against-computer match and answers 2 (the front end
// starts the match); "Back" returns to the attract cycle.  The cursor moves
// with up and down, decide chooses, cancel goes back.
#include "prg/game/wiring.h"

#include "prg/data/team_sheet.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_setup.h"
#include "prg/match/core/records.h"
#include "prg/ui/core/bind_input.h"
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
    BUTTON_UP = 0,
    BUTTON_DOWN = 1,
    BUTTON_DECIDE = 5,
    BUTTON_CANCEL = 6,
    BIND_PRESS = 0,
    BIND_REPEAT = 1,
    MATCH_TYPE_PLAIN = 0,
    // Two club teams of the database for the computer match.
    HOME_TEAM = 64,
    AWAY_TEAM = 65,
};

struct MenuStandin {
    UiListMenu *menu;
    int32_t step, cursor, move, choice;
    int32_t ids[4];
};
MenuStandin s_menu;

int32_t onButton(int32_t, int32_t button, int32_t, int32_t)
{
    if (button == BUTTON_UP || button == BUTTON_DOWN)
        s_menu.move = button == BUTTON_UP ? -1 : 1;
    else
        s_menu.choice = button == BUTTON_DECIDE ? s_menu.cursor : ENTRY_BACK;
    return UI_BIND_CONSUME;
}

void menuOpen()
{
    static const uint32_t ids[ENTRIES] = {uiMsgId(MENU_MSG_GROUP, MENU_MSG_MATCH),
                                          uiMsgId(MENU_MSG_GROUP, MENU_MSG_BACK)};
    s_menu.menu = uiListMenuCreate(nullptr, ids, nullptr, ENTRIES, 0);
    s_menu.cursor = 0;
    s_menu.move = 0;
    s_menu.choice = -1;
    const int32_t binds[4][2] = {{BUTTON_UP, BIND_REPEAT}, {BUTTON_DOWN, BIND_REPEAT},
                                 {BUTTON_DECIDE, BIND_PRESS}, {BUTTON_CANCEL, BIND_PRESS}};
    for (int32_t i = 0; i < 4; i++)
        s_menu.ids[i] = uiBindButton(0, binds[i][0], binds[i][1], onButton);
}

void menuClose()
{
    for (int32_t &id : s_menu.ids)
        if (id > 0) {
            uiUnbind(id);
            id = 0;
        }
    if (s_menu.menu)
        uiListMenuDestroy(s_menu.menu);
    s_menu = MenuStandin{};
}

void cursorMove()
{
    if (!s_menu.move)
        return;
    s_menu.cursor = (s_menu.cursor + s_menu.move + ENTRIES) % ENTRIES;
    s_menu.move = 0;
    if (s_menu.menu)
        uiListMenuSetCursor(s_menu.menu, s_menu.cursor);
    sndPlay(SD_SELECT_01);
}

}  // namespace

// The fixture of the computer match: two database teams, the match type of
// a plain match.
void gameMatchPrepareStandin()
{
    feSetupTeamSet(0, HOME_TEAM);
    feSetupTeamSet(1, AWAY_TEAM);
}

int32_t gameMainMenuStandin()
{
    if (s_menu.step == 0) {
        menuOpen();
        s_menu.step = 1;
        return 0;
    }
    cursorMove();
    int32_t choice = s_menu.choice;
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
