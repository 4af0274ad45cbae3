// The controller set-up's input: side codes, level and switch, the profile
// choice, the ports' connection, and the screen's owner.
#include <cstdlib>

#include "prg/frontend/fe_controllers.h"
#include "prg/frontend/fe_hooks.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_services.h"
#include "prg/match/core/records.h"
#include "prg/ui/screen/info_window.h"
#include "shell/shell_modes.h"
#include "snd/snd.h"

namespace {

// The action values are compared whole, not tested as bits, so an action word combining two of
// them matches none.
enum : int32_t {
    ROWS = FE_CONTROLLER_ROWS,
    ACT_PROFILE = 8,
    ACT_INFO = 0x10000,
    ACT_LEVEL_DOWN = 256,
    ACT_LEVEL_UP = 512,
    ACT_LEVEL_DOWN_HELD = 1024,
    ACT_LEVEL_UP_HELD = 2048,
    ACT_SWITCH_A = 4096,
    ACT_SWITCH_B = 8192,
    ACT_SWITCH_A_HELD = 0x4000,
    ACT_SWITCH_B_HELD = 0x8000,
    CHOICES = 3,              // the screen steps 0-2
    HOME_ONLY = 1,
    AWAY_ONLY = 2,
    NO_PORT = 255,
    CUE_NONE = 0,
};

const UiMenuContentEntry kHelpPages[4] = {
    {2, nullptr, 0xc90009}, {2, nullptr, 0xc9000d}, {2, nullptr, 0xc9000b}, {2, nullptr, 0xc9000c}};
const UiMenuContentEntry *const kHelpList[4] = {&kHelpPages[0], &kHelpPages[1], &kHelpPages[2], &kHelpPages[3]};
// Lives at file scope, so the pointer given to the info window stays valid for the whole run.
const UiInfoText kHelp = {kHelpList, 4};

ControllerRow *rows() { return g_feControllers.rows; }

void redraw(uint32_t bits) { g_feControllers.redraw |= bits; }

bool connected(int32_t k) { return (g_feControllers.connectedMask & fePortBit(k)) != 0; }

// The code of a side's controller that is on no side.
int8_t offSide(int32_t k) { return connected(k) ? FE_SIDE_NONE : FE_SIDE_UNPLUGGED; }

bool anyRowHolds(int8_t a, int8_t b)
{
    for (const ControllerRow &r : g_feControllers.rows)
        if (r.side == a || r.side == b)
            return true;
    return false;
}

// The same over the rows other than `row` (whose code is being stepped).
bool otherRowHolds(int32_t row, int8_t a, int8_t b)
{
    for (int32_t k = 0; k < ROWS; k++)
        if (k != row && (g_feControllers.rows[k].side == a || g_feControllers.rows[k].side == b))
            return true;
    return false;
}

bool competition(uint32_t type) { return type == 1 || type == 2 || type == FE_MATCH_TYPE_CAREER; }

// Moves one column left: away goes to the centre, and the centre to home player. A row already at
// home cycles through the three home codes, -1, -2, -3 and back to -1. An unplugged row moves
// between its kept codes and the plain one, and stays put at the home end.
int8_t stepLeft(int32_t row, int8_t c)
{
    if (c == 0)
        return -FE_SIDE_PLAYER;
    if (c >= 1 && c <= 3)
        return 0;
    if (c == FE_SIDE_UNPLUGGED)
        return -FE_SIDE_UNPLUGGED_KEPT;
    if (c == FE_SIDE_UNPLUGGED_KEPT)
        return FE_SIDE_UNPLUGGED;
    if (c >= -3 && c <= -1) {
        int8_t n = c == -3 ? int8_t(-1) : int8_t(c - 1);
        // A slot without a port needs a human on its side, and the stepping row cannot be that
        // human, so only the others are asked. With no such row the step goes straight on to the
        // manager.
        if (n == -FE_SIDE_NO_PORT && !otherRowHolds(row, -FE_SIDE_PLAYER, -FE_SIDE_MANAGER))
            n = -FE_SIDE_MANAGER;
        return n;
    }
    return c;
}

// The mirror of stepLeft(): home goes to the centre, the centre to away player, and away rows
// cycle 1, 2, 3 and back to 1 under the same rule for slots without a port.
int8_t stepRight(int32_t row, int8_t c)
{
    if (c == 0)
        return FE_SIDE_PLAYER;
    if (c >= 1 && c <= 3) {
        int8_t n = c == 3 ? int8_t(1) : int8_t(c + 1);
        if (n == FE_SIDE_NO_PORT && !otherRowHolds(row, FE_SIDE_PLAYER, FE_SIDE_MANAGER))
            n = FE_SIDE_MANAGER;
        return n;
    }
    if (c == FE_SIDE_UNPLUGGED)
        return FE_SIDE_UNPLUGGED_KEPT;
    if (c == -FE_SIDE_UNPLUGGED_KEPT)
        return FE_SIDE_UNPLUGGED;
    if (c >= -3 && c <= -1)
        return 0;
    return c;
}

// A side without a player or a manager keeps no controller-less slots; a
// second manager of a side becomes its player.
void sidesTidy(int32_t row)
{
    for (int32_t sign = -1; sign <= 1; sign += 2) {
        // Tested before any row of the side changes. When the last human leaves, the rows that
        // depended on him fall back: kept unplugged ones to plain unplugged, those without a port
        // to no side.
        bool human = anyRowHolds(int8_t(sign * FE_SIDE_PLAYER), int8_t(sign * FE_SIDE_MANAGER));
        int32_t managers = 0;
        for (int32_t k = 0; k < ROWS; k++) {
            ControllerRow &r = rows()[k];
            if (!human && r.side == sign * FE_SIDE_UNPLUGGED_KEPT)
                r.side = FE_SIDE_UNPLUGGED;
            if (!human && r.side == sign * FE_SIDE_NO_PORT)
                r.side = FE_SIDE_NONE;
            managers += r.side == sign * FE_SIDE_MANAGER;
        }
        // Only the row just stepped gives way, so the manager already there keeps his post. For a
        // row cycling past an existing manager, the manager step therefore lands on player.
        if (managers > 1 && rows()[row].side == sign * FE_SIDE_MANAGER)
            rows()[row].side = int8_t(sign * FE_SIDE_PLAYER);
    }
}

// Row 0 when only side `sign` may hold humans: the other side's codes go
// back, row 0 takes the manager for a controller-less slot and keeps a side.
void keepOneSide(int32_t sign, int8_t previous0)
{
    for (int32_t k = 0; k < ROWS; k++)
        if (rows()[k].side * sign < 0)
            rows()[k].side = offSide(k);
    ControllerRow &first = rows()[0];
    if (first.side == sign * FE_SIDE_NO_PORT)
        first.side = int8_t(sign * FE_SIDE_MANAGER);
    // Row 0 may not end up without a side: a step to the centre, or one across that was just sent
    // back, is undone by restoring its earlier code.
    if (first.side == FE_SIDE_NONE || first.side == FE_SIDE_UNPLUGGED)
        first.side = previous0;
}

}  // namespace

// `controller` supplies the move and `row` receives it; they differ when controller 0 steers
// another row with the cursor. The step is made first, then corrected by the rules of the match
// type and of the sides.
void feSideCodeInput(int32_t controller, int32_t row)
{
    int32_t move = g_feInput.listMove[controller];
    if ((move != FE_MOVE_LEFT && move != FE_MOVE_RIGHT) || row < 0 || row >= ROWS)
        return;
    if (g_feControllers.sideLock) {
        sndPlay(CUE_NONE);
        return;
    }
    ControllerRow &r = rows()[row];
    int8_t previous = r.side;
    r.side = move == FE_MOVE_LEFT ? stepLeft(row, previous) : stepRight(row, previous);
    uint32_t type = gameSettings.matchType;
    // With at most one human team in the competition, the humans must stay on the side the last
    // assignment recorded.
    if (competition(type) && g_feSetupHooks.careerHumanTeams() <= 1)
        feNormaliseSides(row, previous);
    if (type == FE_MATCH_TYPE_TRAINING)
        feNormaliseTrainingSides(row, previous);
    // Runs after the match-type rules, because these can take the last human off a side and leave
    // dependent rows behind.
    sidesTidy(row);
    // Compares the final code, so a step that the rules undid makes no sound.
    if (r.side != previous) {
        sndPlay(SD_SELECT_01);
        redraw(FE_CTRL_REDRAW_ICONS | FE_CTRL_REDRAW_TEXTS);
    }
}

void feNormaliseSides(int32_t row, int8_t previous)
{
    // When row 0 is the one being stepped, its field already holds the new code, so the earlier
    // one comes from the caller. For other rows, or -1 when nothing is stepped, row 0's current
    // code is the one to keep.
    int8_t previous0 = row == 0 ? previous : rows()[0].side;
    // The byte dates from the last assignment, not from the codes on screen. Values 0 and 3
    // restrict nothing.
    if (matchState.humanSides == HOME_ONLY)
        keepOneSide(-1, previous0);
    else if (matchState.humanSides == AWAY_ONLY)
        keepOneSide(1, previous0);
}

void feNormaliseTrainingSides(int32_t row, int8_t previous)
{
    int32_t mode = sysModeGet(0);
    // On the select screen the menu item decides how many may play; in other modes the training
    // hook does.
    bool oneHuman = mode == SYS_MODE_SELECT ? g_feMainMenu.subItem != 0 : g_feSetupHooks.trainingSubMode() != 0;
    // Several humans may train together, but only on the home side.
    if (!oneHuman) {
        keepOneSide(-1, row == 0 ? previous : rows()[0].side);
        return;
    }
    for (int32_t k = 1; k < ROWS; k++)
        rows()[k].side = offSide(k);
    rows()[0].side = -FE_SIDE_PLAYER;
}

void feRowOptionInput(int32_t controller, int32_t row)
{
    if (row < 0 || row >= ROWS)
        return;
    // Level and switch belong to players with a port; managers, empty rows and rows without a port
    // ignore these actions.
    ControllerRow &r = rows()[row];
    if (std::abs(r.side) != FE_SIDE_PLAYER)
        return;
    int32_t act = g_feInput.action[controller];
    // With the level floor set the lowest level is 1, so no player can be made a fixed one.
    int32_t floor = g_feControllers.levelFloor ? 1 : 0;
    uint8_t level = r.level, sw = r.switchOn;
    if ((act == ACT_LEVEL_DOWN || act == ACT_LEVEL_DOWN_HELD) && r.level > floor)
        r.level--;
    if ((act == ACT_LEVEL_UP || act == ACT_LEVEL_UP_HELD) && r.level < FE_LEVEL_MAX)
        r.level++;
    if (act == ACT_SWITCH_A || act == ACT_SWITCH_B || act == ACT_SWITCH_A_HELD || act == ACT_SWITCH_B_HELD)
        r.switchOn = r.switchOn ? 0 : 1;
    // Lifts a row that already stood at 0 when the floor applies, even if no level action came in;
    // the change is then sounded and redrawn like any other.
    if (floor && r.level == 0)
        r.level = 1;
    if (r.level != level || r.switchOn != sw) {
        sndPlay(SD_SELECT_02);
        redraw(FE_CTRL_REDRAW_TEXTS);
    }
}

// Returns 1 when the input was used up here, which tells feControllerScreenInput() not to pass the
// same press on to the side and level handlers. While a row is being edited, all its input counts
// as used.
int32_t feProfileChoiceInput(int32_t controller, int32_t row)
{
    if (row < 0 || row >= ROWS)
        return 0;
    ControllerRow &r = rows()[row];
    int32_t act = g_feInput.action[controller], move = g_feInput.listMove[controller];
    if (r.edit) {
        if (move == FE_MOVE_LEFT || move == FE_MOVE_RIGHT) {
            // The remainder brings a stored choice beyond the screen's range back into 0-2 before
            // stepping: 3 becomes 0.
            r.profileChoice = uint8_t(feStepValue(move, r.profileChoice % CHOICES, 0, CHOICES - 1, 0));
            sndPlay(SD_SELECT_02);
            redraw(FE_CTRL_REDRAW_NAMES);
        } else if (act == FE_ACT_DECIDE || act == ACT_PROFILE || act == FE_ACT_CANCEL) {
            if (act == FE_ACT_CANCEL)
                r.profileChoice = g_feControllers.savedChoice[row];
            r.edit = 0;
            rows()[controller].edit = 0;
            sndPlay(act == FE_ACT_CANCEL ? SD_CANCEL : SD_DECIDE);
            redraw(FE_CTRL_REDRAW_NAMES);
        }
        return 1;
    }
    if (act == ACT_PROFILE) {
        sndPlay(SD_DECIDE);
        r.edit = 1;
        // Controller 0 can edit a row other than its own, so its own row is marked along with the
        // edited one.
        rows()[controller].edit = 1;
        // Kept so that cancelling can put the choice back.
        g_feControllers.savedChoice[row] = r.profileChoice;
        redraw(FE_CTRL_REDRAW_NAMES);
        return 1;
    }
    if (act == ACT_INFO) {
        uiInfoWinOpen(&kHelp);
        return 1;
    }
    return 0;
}

// Acts on the change, not the state: a row is restored only on the first pass after its port
// connects, so later choices by the player are not overwritten.
void feRowConnectState(int32_t row)
{
    if (row < 0 || row >= ROWS)
        return;
    ControllerRow &r = rows()[row];
    int8_t before = r.side;
    if (!connected(row)) {
        // The kept codes remember a side for an absent controller and must survive; other codes
        // become plain unplugged.
        if (std::abs(r.side) != FE_SIDE_UNPLUGGED_KEPT)
            r.side = FE_SIDE_UNPLUGGED;
        g_feControllers.wasConnected[row] = 0;
    } else if (!g_feControllers.wasConnected[row]) {
        // The side comes from the last applied assignment, not from the unapplied choice shown
        // when the controller was pulled. A saved unplugged code would be wrong for a connected
        // port, so it becomes no side.
        int8_t back = g_feControllers.appliedSides[row];
        r.side = back == FE_SIDE_UNPLUGGED || std::abs(back) == FE_SIDE_UNPLUGGED_KEPT ? int8_t(FE_SIDE_NONE) : back;
        g_feControllers.wasConnected[row] = 1;
    }
    if (r.side != before)
        redraw(FE_CTRL_REDRAW_ICONS | FE_CTRL_REDRAW_TEXTS);
}

// Brings the record up to date without restoring a side, so that feRowConnectState() sees no
// change on its first pass after the screen is created.
void feRowConnectRefresh(int32_t row)
{
    if (row < 0 || row >= ROWS)
        return;
    bool on = connected(row);
    g_feControllers.wasConnected[row] = on ? 1 : 0;
    if (!on && std::abs(rows()[row].side) != FE_SIDE_UNPLUGGED_KEPT)
        rows()[row].side = FE_SIDE_UNPLUGGED;
}

// Picks the controller whose decide and cancel count for the whole screen. A network port that
// plays or manages comes first, then controller 0 in competitions and training; otherwise the
// first human row, searching all home rows before away ones, with 0 as the fallback.
int32_t feControllerOwner()
{
    int32_t net = g_feSetupHooks.networkPlayerPort();
    if (net >= 0 && net < ROWS) {
        int32_t c = std::abs(rows()[net].side);
        if (c == FE_SIDE_PLAYER || c == FE_SIDE_MANAGER)
            return net;
    }
    uint32_t type = gameSettings.matchType;
    if (competition(type) || type == FE_MATCH_TYPE_TRAINING)
        return 0;
    for (int32_t sign = -1; sign <= 1; sign += 2)
        for (int32_t k = 0; k < ROWS; k++)
            if (rows()[k].side == sign * FE_SIDE_PLAYER || rows()[k].side == sign * FE_SIDE_MANAGER)
                return k;
    return 0;
}

// Returns 2 for decide, 1 for cancel and 0 to stay. Controller 0 works on the row under the
// cursor, the others each on their own row.
int32_t feControllerScreenInput()
{
    FeControllerSetup &c = g_feControllers;
    bool info = uiInfoWinIsOpen() != 0;
    bool openBefore = false;
    // Noted before input is handled: the decide or cancel that closes a profile edit clears the
    // flag in the loop, and without this note the same press would also leave the screen.
    for (const ControllerRow &r : c.rows)
        openBefore = openBefore || r.edit;
    // Chosen before the loop, so a side change in this pass does not alter who may confirm it.
    int32_t owner = feControllerOwner();
    for (int32_t k = 0; k < ROWS && !info; k++) {
        int32_t row = k == 0 ? c.selected : k;
        int32_t move = g_feInput.listMove[k];
        if (k == 0 && !c.rows[row].edit && (move == FE_MOVE_UP || move == FE_MOVE_DOWN)) {
            c.selected = uint8_t(feStepValue(move, c.selected, 0, ROWS - 1, 0));
            sndPlay(SD_SELECT_01);
            redraw(FE_CTRL_REDRAW_CURSOR);
            continue;
        }
        if (feProfileChoiceInput(k, row))
            continue;
        feSideCodeInput(k, row);
        feRowOptionInput(k, row);
    }
    // Asks about the window again because the loop may just have opened it.
    if (openBefore || info || uiInfoWinIsOpen())
        return 0;
    for (const ControllerRow &r : c.rows)
        if (r.edit)
            return 0;
    int32_t act = g_feInput.action[owner];
    if (act == FE_ACT_DECIDE) {
        sndPlay(SD_DECIDE);
        return 2;
    }
    if (act == FE_ACT_CANCEL) {
        sndPlay(SD_CANCEL);
        return 1;
    }
    return 0;
}
