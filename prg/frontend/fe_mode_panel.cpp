// Panel 0, the mode-select panel: its five operations, the sub-list and
// child lists, the input of each level, the quit question and the network
// refusals.  The carousel itself is fe_mode_carousel.cpp.
#include "prg/frontend/fe_mode_local.h"

#include "prg/data/save_ctrl.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_net_unavailable.h"
#include "prg/frontend/fe_question.h"
#include "prg/frontend/fe_resource.h"
#include "prg/frontend/fe_unlock.h"
#include "prg/net/net_lan.h"
#include "prg/net/net_session.h"
#include "prg/ui/screen/conv_uiw.h"
#include "prg/ui/screen/scr_header.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/widget/menu_list.h"
#include "gfx/gfx.h"
#include "snd/snd.h"

namespace {

enum : int32_t {
    PANEL = FE_PANEL_MODE_SELECT,
    LEVEL_WORD = 4,
    LAYOUT_MODE_SELECT = 0x40101e0,   // member 4 of the language pack
    HELP_CAROUSEL = 0,
    HELP_LIST = 2,
    MAX_SUB = 8,
    // Sizes the three columns of a Row, and the eight-row list fills it, so a ninth entry needs
    // this raised first.
    MAX_CHILD = 3,
    TRAINING_EXTRA = 3,               // the sub-item unlock flag 0 adds
    UNLOCK_TRAINING = 0,
    PICTURE_COVER = 20169,
    FADE_FRAMES = 63,
    OPEN_ANSWER = 2,
    // Load kinds of the competitions' load entries.
    LOAD_CAREER = 5,
    LOAD_LEAGUE = 3,
    LOAD_CUP = 2,
    LOAD_CUP_SETTINGS = 1,
};
constexpr uint32_t kHeaderTitle = 0x12c0019;
constexpr uint32_t kQuitText = 0x3850017, kYes = 0x6c0006, kNo = 0x6c0007;
constexpr float kQuestionDepth = 1000.0f;
constexpr float kListOffset[2] = {-96.0f, 96.0f};
// A list is centred on its point, which leaves room under the item's name for
// six rows above the ticker; a longer list (the options item's eight) is lifted
// half a row (rows are 20 units apart) for each row past the sixth, so that its
// last row stays clear of the ticker.
constexpr int32_t kListRowsBelowName = 6;
constexpr float kListHalfRow = 10.0f;
constexpr float kChildOffset[2] = {120.0f, 0.0f};

struct Row {
    int32_t count;
    uint32_t entries[MAX_SUB];
    uint32_t tickers[MAX_SUB];
    int32_t pictures[MAX_SUB];   // one per entry; none for a list that never opens
};

// Indexed directly by the item number, so the order of the rows must follow the item order. The
// columns run in parallel: entry n, its ticker and its picture share one index, and a change to
// one column has to be made in all three.
const Row kRows[FE_ITEMS] = {
    {4,
     {0x12c0011, 0x12c0041, 0x12c0042, 0x12c0013},
     {0xc8000d, 0xc80024, 0xc80025, 0xc8000f},
     {20174, 20175, 20176, 20177}},
    {2, {0x12c0014, 0x12c0015}, {0xc8000a, 0xc8000b}, {20178, 20165}},
    {2, {0x12c0014, 0x12c0015}, {0xc8000a, 0xc8000b}, {20178, 20165}},
    {3, {0x12c0014, 0x12c0015, 0x12c0018}, {0xc8000a, 0xc8000b, 0xc80003}, {20178, 20165, 20179}},
    {1, {}, {}, {}},
    {8,
     {0x30012, 0x50000, 0x310000, 0x60001, 0x7001f, 0x2d0001, 0x90006, 0x90000},
     {0xc80018, 0xc80019, 0xc8001a, 0xc8001b, 0xc8001c, 0xc8001d, 0x387000c, 0xcd0011},
     {20180, 20166, 20181, 20167, 20182, 20183, 20184, 20185}},
    {6,
     {0x12c0029, 0x12c0045, 0x12c002d, 0x12c002f, 0x12c002a, 0x12c002c},
     {0xc80013, 0xc80015, 0xc80029, 0xc8002a, 0xc8002f, 0xc80016},
     {20186, 20189, 20187, 20188, 20190, 20168}},
    {2, {0x3890002, 0x3890003}, {0x3890004, 0x3890005}, {21505, 21506}},
    // The quit item's entries exist but its list never opens.
    {2, {0x12c0014, 0x12c0015}, {0xc8000a, 0xc8000b}, {}},
};
// Training without unlock flag 0: the extra entry (sub-item 3) goes.
const Row kTrainingLocked = {5,
                             {0x12c0029, 0x12c0045, 0x12c002d, 0x12c002a, 0x12c002c},
                             {0xc80013, 0xc80015, 0xc80029, 0xc8002f, 0xc80016},
                             {20186, 20189, 20187, 20190, 20168}};

// Keyed by item and sub-item. childOf returns the first match, so a pair should appear once in the
// table.
struct Child {
    int32_t item, subItem, count;
    uint32_t entries[MAX_CHILD];
    uint32_t tickers[MAX_CHILD];
};
// The sub-item numbers are positions in the rows of kRows. Moving an entry there means renumbering
// it here, or the child list opens under the wrong entry.
const Child kChildren[] = {
    {FE_ITEM_OPTIONS, 0, 3, {0x30000, 0x40000, 0x40001}, {0xc80018, 0xcb0007, 0xcb0008}},
    {FE_ITEM_OPTIONS, 7, 2, {0x9000b, 0x60008}, {0xcd000b, 0xcd000d}},
    {FE_ITEM_TRAINING, 2, 2, {0x12c0014, 0x12c0015}, {0xc8000a, 0xc8000b}},
    {FE_ITEM_TRAINING, 3, 2, {0x12c0046, 0x12c0015}, {0xc80030, 0xc8000b}},
};

ModePanel &panel() { return g_modePanel; }
FeMainMenu &menu() { return g_feMainMenu; }

bool trainingExtra() { return feIsUnlocked(UNLOCK_TRAINING) != 0; }

// The item is not range-checked here, so callers pass 0 to FE_ITEMS - 1. The unlock flag is asked
// again at each call, so the row follows it at once.
const Row &rowOf(int32_t item)
{
    if (item == FE_ITEM_TRAINING && !trainingExtra())
        return kTrainingLocked;
    return kRows[item];
}

// The child list a confirmed sub-entry opens, or null.
const Child *childOf(int32_t item, int32_t subItem)
{
    // With the extra entry gone, position 3 holds the entry that sits at 4 in the full row, and
    // that one has no child list. Without this test the table would still match 3 and open the
    // extra entry's children under it.
    if (item == FE_ITEM_TRAINING && subItem == TRAINING_EXTRA && !trainingExtra())
        return nullptr;
    for (const Child &c : kChildren)
        if (c.item == item && c.subItem == subItem)
            return &c;
    return nullptr;
}

// Input handlers change the menu variables and leave a bit here. modeUpdate then does the matching
// work on the lists and sprites and clears all the bits together.
void redraw(uint32_t bit) { panel().redraw |= bit; }

void subTicker() { feTicker(int32_t(rowOf(menu().item).tickers[menu().subItem])); }

void childTicker()
{
    const Child *c = childOf(menu().item, menu().subItem);
    if (c && menu().child >= 0 && menu().child < c->count)
        feTicker(int32_t(c->tickers[menu().child]));
}

void subListOpen()
{
    ModePanel &p = panel();
    const Row &row = rowOf(menu().item);
    // The sub-item can come from an earlier visit, when the row was longer. Sub-item 5 of the
    // six-entry training row becomes 4 when the five-entry row is in use, which keeps the ticker
    // lookup below inside the row.
    if (menu().subItem > row.count - 1)
        menu().subItem = row.count - 1;
    subTicker();
    feSetHelpBarKind(HELP_LIST);
    // A local copy, because the lift below changes the vertical offset. Eight rows are two past
    // the sixth, so 96 becomes 96 - 10 * 2 = 76.
    float offset[2] = {kListOffset[0], kListOffset[1]};
    if (row.count > kListRowsBelowName)
        offset[1] -= kListHalfRow * float(row.count - kListRowsBelowName);
    // A zero first picture marks a row without pictures, and the list is then created with none.
    const int32_t *pictures = row.pictures[0] ? row.pictures : nullptr;
    p.subList = uiListMenuCreateEx(nullptr, row.entries, pictures, row.count, 0, offset);
    if (p.subList)
        uiListMenuSetCursor(p.subList, menu().subItem);
    p.subListOpen = 1;
    feModeSpriteDim(1);
}

void childListClose()
{
    ModePanel &p = panel();
    if (p.childList)
        uiListMenuDestroy(p.childList);
    p.childList = nullptr;
}

void subListClose()
{
    ModePanel &p = panel();
    // The child list was opened from the sub-list, so it goes before its parent does.
    childListClose();
    if (p.subList)
        uiListMenuDestroy(p.subList);
    p.subList = nullptr;
    p.subListOpen = 0;
    feModeSpriteDim(0);
    feSetHelpBarKind(HELP_CAROUSEL);
    // Rebuilds the title and the neighbour labels, and with them puts back the item's own ticker
    // text, which the sub-list had replaced.
    feModeNames();
}

void childListOpen()
{
    ModePanel &p = panel();
    const Child *c = childOf(menu().item, menu().subItem);
    // The child needs its parent list, so nothing opens when the entry has no children or the
    // sub-list could not be created.
    if (!c || !p.subList)
        return;
    feSetHelpBarKind(HELP_LIST);
    // level2Input wraps the cursor on this count, so it has to be set whenever a child list opens.
    menu().childCount = c->count;
    UiListMenu *child = uiListMenuOpenChild(p.subList, 0, kChildOffset);
    p.childList = child ? uiListMenuCreateEx(child, c->entries, nullptr, c->count, 0, kChildOffset) : nullptr;
    if (p.childList)
        uiListMenuSetCursor(p.childList, menu().child);
    childTicker();
}

// Moves with wrap-around. The remainder of a negative number is negative in C++, hence the added
// count: from 0 by -1 of 9 gives (-1 + 9) % 9 = 8. The count must not be zero.
int32_t step(int32_t value, int32_t delta, int32_t count) { return ((value + delta) % count + count) % count; }

// Reads the first controller entry as -1, 0 or 1, on the vertical axis when upDown is set and the
// horizontal one otherwise. If both directions of an axis are set, up or left wins.
int32_t moveOf(int32_t upDown)
{
    int32_t m = g_feInput.listMove[0];
    if (upDown)
        return (m & FE_MOVE_UP) ? -1 : (m & FE_MOVE_DOWN) ? 1 : 0;
    return (m & FE_MOVE_LEFT) ? -1 : (m & FE_MOVE_RIGHT) ? 1 : 0;
}

int32_t action() { return g_feInput.action[0]; }

void networkConfirm()
{
    // -2 leads to the modem refusal, any other negative state to the offline one, and zero or more
    // opens the sub-list. The refusals are only levels here; refusalStep shows the window from the
    // next run on.
    int32_t state = netConnectionState();
    if (state == -2) {
        modeLevel() = FE_LEVEL_MODEM;
    } else if (state < 0) {
        modeLevel() = FE_LEVEL_OFFLINE;
    } else {
        menu().subItem = 0;
        redraw(MODE_REDRAW_SUB_OPEN);
        modeLevel() = FE_LEVEL_SUB_LIST;
    }
}

int32_t level0Input()
{
    int32_t turn = moveOf(0);
    // A turn is accepted only once the carousel is at rest. The chosen item changes here at once,
    // while the sprites catch up over the following updates.
    if (turn && panel().settled) {
        sndPlay(SD_SELECT_01);
        menu().item = step(menu().item, turn, FE_ITEMS);
        redraw(turn < 0 ? MODE_REDRAW_LEFT : MODE_REDRAW_RIGHT);
        return 0;
    }
    if (action() != FE_ACT_DECIDE)
        return 0;
    sndPlay(SD_DECIDE);
    switch (menu().item) {
    case FE_ITEM_CAREER:
    case FE_ITEM_LEAGUE:
    case FE_ITEM_CUP:
        // The cursor starts on the second entry, the one closingFirst turns into a load request.
        menu().subItem = 1;
        break;
    case FE_ITEM_EDIT: return 2;
    case FE_ITEM_NETWORK: networkConfirm(); return 0;
    case FE_ITEM_QUIT: modeLevel() = FE_LEVEL_QUIT; return 0;
    default: menu().subItem = 0; break;
    }
    redraw(MODE_REDRAW_SUB_OPEN);
    modeLevel() = FE_LEVEL_SUB_LIST;
    return 0;
}

int32_t level1Input()
{
    // The last index comes from the row in use, so the cursor wraps over five or six training
    // entries according to the unlock flag. A move takes precedence over a button in the same
    // frame.
    int32_t last = feModeLastSubIndex(menu().item);
    if (int32_t move = moveOf(1)) {
        menu().subItem = step(menu().subItem, move, last + 1);
        sndPlay(SD_SELECT_01);
        redraw(MODE_REDRAW_SUB_CURSOR);
        return 0;
    }
    if (action() == FE_ACT_CANCEL) {
        sndPlay(SD_CANCEL);
        redraw(MODE_REDRAW_SUB_CLOSE);
        modeLevel() = FE_LEVEL_CAROUSEL;
        return 0;
    }
    if (action() != FE_ACT_DECIDE)
        return 0;
    sndPlay(SD_DECIDE);
    // An entry without children is a final choice and answers 2. Otherwise the cursor goes to the
    // first child and the panel moves one level deeper.
    if (!childOf(menu().item, menu().subItem))
        return 2;
    menu().child = 0;
    redraw(MODE_REDRAW_CHILD_OPEN);
    modeLevel() = FE_LEVEL_CHILD_LIST;
    return 0;
}

int32_t level2Input()
{
    if (int32_t move = moveOf(1)) {
        // Keeps the divisor in step above zero if no child list has set its count.
        int32_t count = menu().childCount > 0 ? menu().childCount : 1;
        menu().child = step(menu().child, move, count);
        sndPlay(SD_SELECT_01);
        redraw(MODE_REDRAW_CHILD_CURSOR);
        return 0;
    }
    if (action() == FE_ACT_CANCEL) {
        sndPlay(SD_CANCEL);
        redraw(MODE_REDRAW_CHILD_CLOSE);
        modeLevel() = FE_LEVEL_SUB_LIST;
        return 0;
    }
    if (action() != FE_ACT_DECIDE)
        return 0;
    sndPlay(SD_DECIDE);
    return 2;
}

// The quit question over the dimmed carousel: its first answer quits.
int32_t quitStep()
{
    ModePanel &p = panel();
    // The first call at this level opens the question, and later calls only step it. The flag is
    // cleared on either answer, so that the next visit opens it anew.
    if (!p.questionShown) {
        feModeSpriteDim(1);
        feQuestionOpen(kQuitText, kYes, kNo, 1, kQuestionDepth);
        p.questionShown = 1;
        p.quitChoice = 1;
    }
    int32_t answer = feQuestionStep(0, FE_QUESTION_LEFT_RIGHT);
    p.quitChoice = uint8_t(feQuestionCursor());
    if (answer == FE_QUESTION_OPEN)
        return 0;
    p.questionShown = 0;
    if (answer == FE_QUESTION_FIRST)
        return 1;
    // Reached on a refusal to quit: the sprites get their normal look back and input returns to
    // the carousel. The quitting answer returns before this and leaves the level on the question.
    feModeSpriteDim(0);
    modeLevel() = FE_LEVEL_CAROUSEL;
    return 0;
}

// The network refusal (no connection, or only a modem) until the player
// dismisses it.
int32_t refusalStep(bool modem)
{
    if (netUnavailableWindow(modem ? 1 : 0))
        modeLevel() = FE_LEVEL_CAROUSEL;
    return 0;
}

// ---------------------------------------------------------------------------
// The operations

int32_t modeCreate(int32_t)
{
    ModePanel &p = panel();
    // Every sprite of the panel is made from this layout, and newSprite gives null without it, so
    // it is looked up before the opening builds the carousel.
    p.layout = uiwLayoutFind(feLanguageId(LAYOUT_MODE_SELECT));
    uiScreenHeaderSet(0, 0, int32_t(kHeaderTitle), 1, 0);
    g_feInput.controller = 0;
    g_feInput.otherController = 1;
    // Back from a network game: its loads-ready flag goes, and the player's
    // own option data comes back from under the network game's defaults.
    netSessionClearReady();
    dbApplyPendingOptionData();
    if (menu().itemAtExit == FE_ITEM_NETWORK || menu().itemAtExit == FE_ITEM_QUIT)
        menu().item = menu().itemAtExit;
    fePanelUpdate(PANEL);
    return 0;
}

int32_t modeUpdate(int32_t)
{
    ModePanel &p = panel();
    // The turn and list work comes before the carousel step, so a turn requested by input moves
    // its first frame in this same update. Going left, the new item starts at frame 55 and reaches
    // the front frame 45 after ten steps.
    uint32_t bits = p.redraw;
    if (bits & MODE_REDRAW_LEFT)
        feModeTurn(1);
    if (bits & MODE_REDRAW_RIGHT)
        feModeTurn(2);
    if (bits & MODE_REDRAW_SUB_OPEN)
        subListOpen();
    if ((bits & MODE_REDRAW_SUB_CURSOR) && p.subList) {
        uiListMenuSetCursor(p.subList, menu().subItem);
        subTicker();
    }
    if (bits & MODE_REDRAW_SUB_CLOSE)
        subListClose();
    if (bits & MODE_REDRAW_CHILD_OPEN)
        childListOpen();
    if ((bits & MODE_REDRAW_CHILD_CURSOR) && p.childList) {
        uiListMenuSetCursor(p.childList, menu().child);
        childTicker();
    }
    // The sub-list stays open under the child, so only its help bar and ticker text have to be
    // restored.
    if (bits & MODE_REDRAW_CHILD_CLOSE) {
        childListClose();
        feSetHelpBarKind(HELP_LIST);
        subTicker();
    }
    p.redraw = 0;
    feModeCarouselStep();
    return 0;
}

int32_t modeOpening(int32_t)
{
    ModePanel &p = panel();
    // The plain entry plays the carousel's entry animation, counter 0 to 37, and so finishes on
    // the 38th call. The special entry skips it and rebuilds the panel as it was left. Both answer
    // 0 while busy and OPEN_ANSWER when done.
    if (!menu().specialEntry) {
        if (!feModeCarouselIntro())
            return 0;
        modeLevel() = FE_LEVEL_CAROUSEL;
        return OPEN_ANSWER;
    }
    // The build runs once, since this branch would otherwise create a second set of sprites on
    // each frame of the uncovering.
    if (p.openingStep == 0) {
        feModeCarouselBuild();
        feSetHelpBarKind(HELP_CAROUSEL);
        if (menu().item != FE_ITEM_EDIT && menu().item != FE_ITEM_QUIT)
            subListOpen();
        // The level kept from the last visit tells whether a child list was open. This must follow
        // subListOpen, because childListOpen needs the sub-list as its parent.
        if (modeLevel() == FE_LEVEL_CHILD_LIST)
            childListOpen();
        p.openingStep = 1;
    }
    if (!uiUncoverScreen())
        return 0;
    if (modeLevel() != FE_LEVEL_CHILD_LIST)
        modeLevel() = p.subListOpen ? FE_LEVEL_SUB_LIST : FE_LEVEL_CAROUSEL;
    p.openingStep = 0;
    return OPEN_ANSWER;
}

void closingFirst()
{
    FeMainMenu &m = menu();
    m.loadRequested = 0;
    int32_t kind = 0;
    if (m.subItem == 1 && m.item == FE_ITEM_CAREER)
        kind = LOAD_CAREER;
    else if (m.subItem == 1 && m.item == FE_ITEM_LEAGUE)
        kind = LOAD_LEAGUE;
    else if (m.subItem == 1 && m.item == FE_ITEM_CUP)
        kind = LOAD_CUP;
    else if (m.subItem == 2 && m.item == FE_ITEM_CUP)
        kind = LOAD_CUP_SETTINGS;
    // The kind is written only for a load entry and otherwise keeps its old value, so
    // loadRequested is the one to test first.
    if (kind) {
        m.loadKind = kind;
        m.loadRequested = 1;
    }
    feTicker(0);
}

// The training entries that go straight to a match end the loading
// without a cover.
bool trainingMatchEntry()
{
    // The two match entries are the last two of the row: 4 and 5 with the extra entry present, 3
    // and 4 without it.
    int32_t first = trainingExtra() ? 4 : 3;
    return menu().item == FE_ITEM_TRAINING && (menu().subItem == first || menu().subItem == first + 1);
}

// Called each frame until it answers non-zero. Leaving from the carousel level means no list was
// open: the idle limit gives a fade, anything else ends with the background picture. Choices made
// in a list get the cover, apart from the training match entries.
int32_t covered()
{
    if (modeLevel() == FE_LEVEL_CAROUSEL) {
        if (menu().idleFrames >= feMainMenuIdleLimit())
            return gfxFade(1, FADE_FRAMES);
        return uiLoadingEndWithPicture(0, feBackgroundPicture());
    }
    if (trainingMatchEntry())
        return uiLoadingEndWithPicture(0, feBackgroundPicture());
    return uiCoverScreen(PICTURE_COVER);
}

int32_t modeClosing(int32_t)
{
    ModePanel &p = panel();
    if (p.closingStep == 0) {
        closingFirst();
        p.closingStep = 1;
        return 0;
    }
    // The lists and sprites stay up until the screen is covered; freeing them earlier would make
    // them vanish in view.
    if (!covered())
        return 0;
    childListClose();
    // subListClose runs feModeNames even when no list is open, which creates title and label
    // sprites and sets a ticker. Freeing the sprites and clearing the ticker therefore have to
    // come after it.
    subListClose();
    feQuestionClose();
    feModeSpritesFree();
    feTicker(0);
    p.closingStep = 0;
    p.openingStep = 0;
    p.intro = 0;
    p.redraw = 0;
    p.questionShown = 0;
    return 1;
}

int32_t modeRun(int32_t)
{
    // No input is taken while a redraw is pending. A handler may already have changed the level
    // although modeUpdate has yet to build the list for it.
    if (panel().redraw)
        return 0;
    switch (modeLevel()) {
    case FE_LEVEL_CAROUSEL: return level0Input();
    case FE_LEVEL_SUB_LIST: return level1Input();
    case FE_LEVEL_CHILD_LIST: return level2Input();
    case FE_LEVEL_QUIT: return quitStep();
    case FE_LEVEL_OFFLINE: return refusalStep(false);
    case FE_LEVEL_MODEM: return refusalStep(true);
    default: return 0;
    }
}

}  // namespace

// The order is fixed by the fields of FePanelOps: create, update, opening, closing, run.
const FePanelOps g_feModePanelOps = {modeCreate, modeUpdate, modeOpening, modeClosing, modeRun};

// The level is kept in the panel's state words and not in ModePanel, so it outlasts the closing
// and feModePanelReset, and the special entry can read it back. The reference lets callers assign
// to it.
int16_t &modeLevel() { return g_fePanels[PANEL].state[LEVEL_WORD]; }
int32_t feModePanelLevel() { return modeLevel(); }
// An item outside the table gives 0, which guards the unchecked lookup in rowOf.
int32_t feModeLastSubIndex(int32_t item) { return item >= 0 && item < FE_ITEMS ? rowOf(item).count - 1 : 0; }
int32_t feModeSubListShown() { return panel().subListOpen; }

void feModePanelReset()
{
    feModeSpritesFree();
    childListClose();
    // Destroyed directly, since subListClose would build new title sprites just after they were
    // freed. Everything owned goes before the structure is zeroed, as that drops the pointers.
    if (panel().subList)
        uiListMenuDestroy(panel().subList);
    feQuestionClose();
    feNetUnavailableReset();
    g_modePanel = ModePanel{};
}
