// Panel 5, the career settings, and the career start menu that confirming
// them opens in the front end: a three-way choice the competition mode
// reads later (2 makes a new club first).
#include "prg/career/career_work.h"
#include "prg/frontend/fe_comp_local.h"
#include "prg/frontend/fe_hooks.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/fe_unlock.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/widget/menu_window.h"
#include "snd/snd.h"

using namespace fecomp;

namespace {

enum : int32_t {
    ROW_OK = 0,
    ROW_AWARD = 1,
    ROW_LENGTH = 2,
    ROW_LEVEL = 3,
    ROW_LETTERS = 4,
    ROW_SWITCH8 = 5,
    ROW_KITS = 6,
    ROW_BALL = 7,
    ROW_SWITCH13 = 8,
    // One past the five amounts in kAwards. feCareerClassOfAward answers it for an amount it does
    // not find, and feCareerAwardOfClass turns it back into 0.
    AWARD_CLASS_NONE = 5,
    ARGUMENT_CAREER_SCREENS = 1,
    HELP_PRESET_DONE = 20,
    // The sequencer.
    SEQ_CREATE = 0,
    SEQ_OPENING = 1,
    SEQ_RUN = 2,
    SEQ_START_MENU = 3,
    SEQ_CLOSING = 4,
    // The start menu.
    START_OPEN = 0,
    START_CHOOSE = 1,
    START_CONFIRMED = 2,
    START_TEXT = 0xca0081,
    START_TICKER = 0xca007e,   // + cursor
    // Entry 0 of the window content holds the heading text. The entries between it and this index
    // stay zeroed, and the choices follow from here in kStartChoices order.
    START_ROW_FIRST = 1 + UI_MENU_COLUMNS,
    START_STYLE_OPEN = 2,
};
constexpr float kStartDepth = 1000.0f;
constexpr UiRect kStartRect = {-150.0f, -60.0f, 300.0f, 150.0f};
const uint32_t kStartChoices[FE_START_CHOICES] = {0x12c0047, 0x12c0048, 0x12c0049};

// Indexed by ROW_*. ensureTable copies these into g_feCareerRowTable, which a commit then changes,
// so this table keeps the values that feCareerSettingsResetAll goes back to.
const FeRowDefault kDefaults[FE_CAREER_ROWS] = {
    {0, 0, 0, 0, 0, 1}, {0, 0, 4, 0, 1, 1}, {1, 0, 5, 0, 1, 1}, {2, 0, 4, 0, 0, 1}, {0, 0, 1, 0, 1, 1},
    {0, 0, 1, 0, 1, 1}, {1, 0, 1, 0, 1, 1}, {0, 0, 7, 0, 1, 1}, {0, 0, 1, 0, 1, 1},
};
const uint32_t kLabels[FE_LIST_ROWS] = {
    0x6c0019, 0x200d5, 0x2000a, 0x200d6, 0x20039, 0x2008e, 0x20085, 0x12c0030, 0x12c0031,
};
const uint32_t kLetters[] = {0x200ba, 0x200bb};
// Row 1 shows the award amount (the list's career text).
const FeListValueTable kValues[FE_LIST_ROWS] = {
    nullptr, nullptr, kLength, kLevel, kLetters, kOffOn, kOffOn, kBall, kOffOn,
};
const uint32_t kHelp[FE_CAREER_ROWS] = {
    HELP_HEADING, 0xca0084, 0xca0021, 0xca0086, 0xca0076, 0xca0044, 0xca0040, 0xca0075, 0xca003f,
};
// The index is the award class held in ROW_AWARD, so 12000 is class 2.
const int32_t kAwards[FE_CAREER_AWARD_CLASSES] = {5000, 8000, 12000, 30000, 50000};

// The window pointer is null while the menu is closed and also if creation failed, so its users
// test it first. The cursor outlives the window: closing leaves it in place for
// feCareerStartCursor until the next open or a full reset.
struct StartMenu {
    UiMenuWindow *win;
    int32_t step;
    int32_t cursor;
};
StartMenu s_start;
int32_t s_step;
// Taken from the caller only in SEQ_CREATE, so a different argument passed on later frames has no
// effect until the panel is created again.
int32_t s_argument;
bool s_tableSet;

SettingList &list() { return g_feCareerList; }
SettingRow &row(int32_t n) { return g_feCareerList.rows[n]; }

// Copies the defaults once. Later calls do nothing, so the values a commit wrote back are still
// there for the next reset of the list.
void ensureTable()
{
    if (s_tableSet)
        return;
    for (int32_t i = 0; i < FE_CAREER_ROWS; i++)
        g_feCareerRowTable[i] = kDefaults[i];
    s_tableSet = true;
}

bool fromCareerScreens() { return s_argument == ARGUMENT_CAREER_SCREENS; }

void loadFromCompetition()
{
    row(ROW_AWARD).working = int16_t(feCareerClassOfAward(carGetPointsAward()));
    row(ROW_AWARD).locked = 1;
    row(ROW_LENGTH).working = int16_t(carGetOptionBits0to2());
    row(ROW_LEVEL).working = int16_t(carGetOptionBits3to5());
    row(ROW_LETTERS).working = int16_t(carGetLetteredGroups());
    row(ROW_SWITCH8).working = int16_t(carGetOptionBit8());
    row(ROW_KITS).working = int16_t(carGetOptionBit12());
    row(ROW_BALL).working = displayByte(DISPLAY_BYTE1);
    row(ROW_SWITCH13).working = displayByte(DISPLAY_BYTE2);
    // Commit reads value, so it is brought level with working here; otherwise it would still hold
    // what was loaded before the competition's settings.
    for (SettingRow &r : list().rows)
        r.value = r.working;
    if (fromCareerScreens()) {
        row(ROW_LETTERS).locked = 1;
        glyphFlagsClear();
    }
}

int32_t create(int32_t)
{
    feCareerSettingsReset();
    build(list(), kLabels);
    g_feRedrawBits = feAddBits(g_feRedrawBits, REDRAW_LABELS);
    return 0;
}

void ticker() { feCareerSettingsTicker(); }

int32_t panelUpdate(int32_t)
{
    update(list(), kValues, ROW_LEVEL, ticker);
    return 0;
}

int32_t panelRun(int32_t) { return run(list(), nullptr); }

// Answers 1 once the screen is covered and 0 while closing must ask again next frame. In the front
// end the picture depends on the panel result: 2 goes through the loading screen, anything else
// gets the back picture.
int32_t closingCover()
{
    if (!inFrontEnd()) {
        if (!g_feSetupHooks.careerCoverScreen())
            return 0;
        // Undoes the glyphFlagsClear in loadFromCompetition, under the same condition, once the
        // cover is up.
        if (fromCareerScreens())
            glyphFlagsSet();
        return 1;
    }
    if (g_fePanelResult != 2)
        return uiCoverScreen(PICTURE_BACK) ? 1 : 0;
    if (!uiLoadingEndWithPicture(0, feBackgroundPicture()))
        return 0;
    feSetHelpBarKind(HELP_PRESET_DONE);
    return 1;
}

int32_t closing(int32_t)
{
    feTicker(0);
    if (!closingCover())
        return 0;
    // Commit runs after this and still reads the rows' values, so feListDestroy has to leave those
    // fields intact.
    feListDestroy(&list());
    if (g_fePanelResult == 2)
        feCareerSettingsCommit();
    feIconSlotsFree();
    return 1;
}

void startMenuOpen()
{
    s_start.cursor = 0;
    s_start.win = uiMenuWinCreate();
    if (s_start.win) {
        UiMenuContent c = {};
        c.entries[0] = {2, nullptr, START_TEXT};
        for (int32_t i = 0; i < FE_START_CHOICES; i++)
            c.entries[START_ROW_FIRST + i] = {2, nullptr, kStartChoices[i]};
        c.titleSpacing = 8.0f;
        uiMenuWinSetRect(s_start.win, &kStartRect);
        uiMenuWinSetStyle(s_start.win, START_STYLE_OPEN);
        uiMenuWinSetContent(s_start.win, &c);
        uiMenuWinShowCursor(s_start.win, 1);
        uiMenuWinSetDepth(s_start.win, kStartDepth);
        uiMenuWinOpen(s_start.win);
    }
    feTicker(START_TICKER);
}

void startMenuClose()
{
    if (s_start.win)
        uiMenuWinDestroy(s_start.win);
    s_start.win = nullptr;
}

// 1 cancelled, 2 confirmed, 0 still choosing.
int32_t startMenuChoose()
{
    int32_t move = g_feInput.listMove[0], act = g_feInput.action[0];
    // A cursor move is handled first and returns, so a decide or cancel in the same frame is not
    // acted on.
    if (move == FE_MOVE_UP || move == FE_MOVE_DOWN) {
        // Up adds one less than the count, which keeps the sum from going negative before the
        // remainder: with three choices, up from 0 gives (0 + 2) % 3 = 2.
        int32_t step = move == FE_MOVE_UP ? FE_START_CHOICES - 1 : 1;
        s_start.cursor = (s_start.cursor + step) % FE_START_CHOICES;
        sndPlay(SD_SELECT_01);
        feTicker(START_TICKER + s_start.cursor);
        return 0;
    }
    if (act == FE_ACT_DECIDE) {
        sndPlay(SD_DECIDE);
        // Confirming still answers 0 here. It only moves the step on, and feCareerStartMenu
        // answers 2 once the loading picture call succeeds.
        s_start.step = START_CONFIRMED;
        return 0;
    }
    if (act == FE_ACT_CANCEL) {
        sndPlay(SD_CANCEL);
        // Cancelling leads back to the settings list, so the help text of its current row replaces
        // the menu's.
        feCareerSettingsTicker();
        startMenuClose();
        s_start.step = START_OPEN;
        return 1;
    }
    return 0;
}

}  // namespace

SettingList g_feCareerList;
FeRowDefault g_feCareerRowTable[FE_CAREER_ROWS];
const FePanelOps g_feCareerPanelOps = {create, panelUpdate, fePanelOpenWhenUncovered, closing, panelRun};

int32_t feCareerAwardOfClass(int32_t cls) { return cls >= 0 && cls < FE_CAREER_AWARD_CLASSES ? kAwards[cls] : 0; }

// Only exact amounts match: 12000 gives class 2, while 10000 gives AWARD_CLASS_NONE.
int32_t feCareerClassOfAward(uint32_t amount)
{
    for (int32_t c = 0; c < FE_CAREER_AWARD_CLASSES; c++)
        if (uint32_t(kAwards[c]) == amount)
            return c;
    return AWARD_CLASS_NONE;
}

void feCareerSettingsReset()
{
    // The table starts out as zeros, so it must be filled before the list is reset from it.
    ensureTable();
    resetFromTable(list(), g_feCareerRowTable, FE_CAREER_ROWS);
    if (!inFrontEnd())
        row(ROW_OK).value = 1;
    feCareerSettingsLoad();
}

// Later steps override earlier ones: saved settings replace the table's values, unlock tests then
// add locks but clear none, and outside the front end the competition's own settings come last.
void feCareerSettingsLoad()
{
    loadSaved(list(), FE_CAREER_ROWS);
    if (!feIsUnlocked(UNLOCK_BALL))
        row(ROW_BALL).locked = 1;
    if (!feIsUnlocked(UNLOCK_ROW13))
        row(ROW_SWITCH13).locked = 1;
    if (!feIsUnlocked(UNLOCK_AWARD))
        row(ROW_AWARD).locked = 1;
    levelRow(list(), ROW_LEVEL);
    if (!inFrontEnd())
        loadFromCompetition();
}

void feCareerSettingsTicker()
{
    int32_t r = list().cursor;
    if (r < 0 || r >= FE_CAREER_ROWS)
        return;
    uint32_t help = kHelp[r];
    if (r == ROW_BALL)
        help = ballHelp(row(r).working, help);
    feTicker(int32_t(help));
}

void feCareerSettingsCommit()
{
    SettingList &l = list();
    saveAll(l, FE_CAREER_ROWS);
    auto v = [&](int32_t n) { return int32_t(l.rows[n].value); };
    // The hook receives the class index, not the amount from kAwards.
    g_feSetupHooks.careerSetPendingAward(v(ROW_AWARD));
    carSetOptionBits0to2(uint32_t(v(ROW_LENGTH)));
    carSetOptionBits3to5(uint32_t(v(ROW_LEVEL)));
    carSetLetteredGroups(uint32_t(v(ROW_LETTERS)));
    carSetOptionBit8(uint32_t(v(ROW_SWITCH8)));
    carSetOptionBit12(uint32_t(v(ROW_KITS)));
    // The ball and the row 13 switch go to both the career options and the display bytes.
    // loadFromCompetition reads them from the display bytes, so the two stores must be written
    // together.
    carSetBallKind(uint32_t(v(ROW_BALL)));
    displayByteSet(DISPLAY_BYTE1, v(ROW_BALL));
    carSetOptionBit13(uint32_t(v(ROW_SWITCH13)));
    displayByteSet(DISPLAY_BYTE2, v(ROW_SWITCH13));
    // Makes the committed values the starting point of the next feCareerSettingsReset.
    writeBack(l, g_feCareerRowTable, FE_CAREER_ROWS);
}

// Call once a frame until it answers 1 (cancelled) or 2 (confirmed). Both answers put the step
// back to START_OPEN, so the next call opens a new menu.
int32_t feCareerStartMenu()
{
    int32_t answer = 0;
    switch (s_start.step) {
    case START_OPEN:
        startMenuOpen();
        s_start.step = START_CHOOSE;
        break;
    case START_CHOOSE:
        answer = startMenuChoose();
        break;
    default:
        // Asked again each frame until it succeeds; meanwhile the break lets the window below go
        // on updating.
        if (!uiLoadingEndWithPicture(0, feBackgroundPicture()))
            break;
        startMenuClose();
        carSetStartChoice(uint8_t(s_start.cursor));
        s_start.step = START_OPEN;
        return 2;
    }
    if (s_start.win) {
        uiMenuWinSelectRow(s_start.win, s_start.cursor);
        uiMenuWinUpdate(s_start.win);
    }
    return answer;
}

int32_t feCareerStartCursor() { return s_start.cursor; }

// Answers 0 on every frame until closing is done, then the panel result once, with the step back
// at SEQ_CREATE.
int32_t feCareerSettingsPanel(int32_t argument)
{
    const int32_t n = FE_PANEL_CAREER;
    switch (s_step) {
    case SEQ_CREATE:
        s_argument = argument;
        fePanelCreate(n);
        s_step = SEQ_OPENING;
        return 0;
    case SEQ_OPENING:
        if (fePanelOpening(n) != 0)
            s_step = SEQ_RUN;
        return 0;
    case SEQ_RUN: {
        int32_t r = fePanelRun(n);
        fePanelUpdate(n);
        // The update above has already run for this frame. A confirmed panel passes through the
        // start menu only in the front end; elsewhere it closes directly.
        if (r == 1)
            s_step = SEQ_CLOSING;
        else if (r == 2)
            s_step = inFrontEnd() ? SEQ_START_MENU : SEQ_CLOSING;
        return 0;
    }
    case SEQ_START_MENU: {
        int32_t r = feCareerStartMenu();
        // The settings list has not been closed yet, so cancelling the start menu can simply
        // resume it.
        if (r == 1)
            s_step = SEQ_RUN;
        else if (r == 2)
            s_step = SEQ_CLOSING;
        return 0;
    }
    default:
        if (fePanelClosing(n) == 0)
            return 0;
        s_step = SEQ_CREATE;
        return g_fePanelResult;
    }
}

void feCareerSettingsResetAll()
{
    // Must come before s_start is cleared, or the pointer needed to destroy the window would be
    // lost.
    startMenuClose();
    s_start = StartMenu{};
    // Clearing the flag makes ensureTable copy the defaults again, dropping whatever commits had
    // written back.
    s_tableSet = false;
    ensureTable();
    s_step = 0;
    s_argument = 0;
    g_feCareerList = SettingList{};
}
