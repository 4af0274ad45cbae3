// Mode select until the front end exists: a start press on the title
// lowers the loading cover the title raised, says in an information window
// that the game modes are still to come, and goes back to the attract
// cycle once the player closes it.
#include "prg/game/wiring.h"

#include "prg/ui/screen/info_window.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/screen/scr_loading.h"
#include "shell/shell_modes.h"

namespace {

// Texts of message file 1, which stays loaded after the boot.
enum : uint16_t { SELECT_MSG_GROUP = 0x0069, SELECT_MSG_TITLE = 1, SELECT_MSG_BODY = 2 };

void selectWindowOpen()
{
    static const UiMenuContentEntry title = {2, nullptr, uiMsgId(SELECT_MSG_GROUP, SELECT_MSG_TITLE)};
    static const UiMenuContentEntry body = {2, nullptr, uiMsgId(SELECT_MSG_GROUP, SELECT_MSG_BODY)};
    static const UiMenuContentEntry *const lines[] = {&title, &body};
    static const UiInfoText text = {lines, 2};
    uiInfoWinOpen(&text);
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
        if (!uiInfoWinIsOpen())
            sysModeSet(0, SYS_MODE_ATTRACT);
        return;
    }
}
