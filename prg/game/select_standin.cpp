// Mode select until the front end exists: a start press on the title
// lowers the loading cover the title raised, says in an information window
// that the game modes are still to come, and goes back to the attract
// cycle once the player closes it.  One mode is there already: the A key
// (pad button 19 of port 0) while the window is up plays a computer match,
// two database teams against each other in the default conditions, in the
// match mode; the match leaves to this mode again.
#include "prg/game/wiring.h"

#include "input/pad.h"
#include "prg/match/core/records.h"
#include "prg/match/people/match_setup.h"
#include "prg/match/people/pads.h"
#include "prg/match/people/squad.h"
#include "prg/matchflow/matchflow.h"
#include "prg/matchflow/mf_pending.h"
#include "prg/motion/motion.h"
#include "prg/ui/core/bind_input.h"
#include "prg/ui/screen/info_window.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/screen/scr_loading.h"
#include "shell/shell_modes.h"

namespace {

// Texts of message file 1, which stays loaded after the boot.
enum : uint16_t { SELECT_MSG_GROUP = 0x0069, SELECT_MSG_TITLE = 1, SELECT_MSG_BODY = 2 };
enum : uint32_t { COMPUTER_MATCH_BUTTON = 1u << 19 };
// The information window's close button (of the pressed mode 0).
enum : int32_t { INFO_CLOSE_BUTTON = 6 };

uint8_t s_matchChosen;

void selectWindowOpen()
{
    static const UiMenuContentEntry title = {2, nullptr, uiMsgId(SELECT_MSG_GROUP, SELECT_MSG_TITLE)};
    static const UiMenuContentEntry body = {2, nullptr, uiMsgId(SELECT_MSG_GROUP, SELECT_MSG_BODY)};
    static const UiMenuContentEntry *const lines[] = {&title, &body};
    static const UiInfoText text = {lines, 2};
    uiInfoWinOpen(&text);
}

// The front end's match preparation for a computer match: a single match
// (game mode 0, an ordinary match) between the database's first two teams
// with the game's default options, both sides played by the computer.
int32_t fePrepareMatch()
{
    gameSettings.matchType = 0;
    mtMatchOptionSet(MFL_OPTION_MATCH);
    gameSettings.sideController[0] = gameSettings.sideController[1] = 255;
    mtPadSlotsReset();
    // The common motion bank, which no boot step loads yet.
    if (!motIsBankLoaded(0) && !motLoadBank(0))
        return 0;
    return mflFixtureSetup(mtMatchSetupDefaults());
}

}  // namespace

void gameModeSelectStandin()
{
    switch (sysModeGet(1)) {
    case 0:
        if (uiLoadingEndNoCover(0))
            sysModeNext(1);
        return;
    case 1:
        selectWindowOpen();
        sysModeNext(1);
        return;
    default:
        // The choice closes the window the way its own close button does.
        if (!s_matchChosen && uiInfoWinIsOpen() && (padGetPressed(0) & COMPUTER_MATCH_BUTTON)) {
            s_matchChosen = 1;
            uiBindingDispatch(0, INFO_CLOSE_BUTTON, 0);
        }
        if (uiInfoWinIsOpen())
            return;
        if (s_matchChosen && fePrepareMatch()) {
            s_matchChosen = 0;
            mflMatchMainReset();
            sysModeSet(0, SYS_MODE_MATCH);
            return;
        }
        s_matchChosen = 0;
        sysModeSet(0, SYS_MODE_ATTRACT);
        return;
    }
}
