// The break's root list (see mf_pause_frame.h): its items by game, their
// availability, the cursor and the choice.
#include <cstring>

#include "core/heap.h"
#include "prg/match/core/records.h"
#include "prg/match/people/match_setup.h"
#include "prg/match/services/svc_net.h"
#include "prg/matchflow/mf_break.h"
#include "prg/matchflow/mf_menu_kit.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/matchflow/mf_pause_frame.h"
#include "prg/matchflow/mf_info.h"
#include "prg/matchflow/mf_pause_pending.h"
#include "prg/matchflow/mf_team_change.h"
#include "prg/matchflow/mf_report.h"
#include "prg/matchflow/mf_results_ticker.h"
#include "prg/ui/core/bind_input.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "snd/snd.h"

namespace {

// Runs the break's root list as a small screen that mflPauseRootStep drives through the caller's
// step variable. Step 0 builds the list, step 1 redraws it when the cursor has moved, and the
// button callbacks end it by writing step 4 or 6. release() then frees everything and returns the
// chosen item's kind. The callbacks reach the running list through s_root and the step through
// stepOf, while mflRootItems and mflRootItemAllowed decide which rows appear and which are
// refused.
enum : int32_t {
    ANIM_PANEL = 3,
    ANIM_CURSOR = 4,
    ELEMENTS = 13,
    SPRITES = 2,
    CONTROLLERS = 8,
    BINDINGS = 5,
    BUTTON_DECIDE = 5,
    BUTTON_UP = 0,
    BUTTON_DOWN = 1,
    BUTTON_LAST_PAGE = 12,
    MODE_PRESSED = 0,
    MODE_REPEAT = 1,
};
constexpr MsgId HELP_DECIDE = 0x6c0024, HELP_LAST_PAGE = 0xa0053;

// The texts come first because draw() uses slot i for item i. The boxes follow, and the cursor
// element comes last.
const MenuElementDesc kDesc[ELEMENTS] = {
    {ANIM_PANEL, MFL_EL_TEXT, 0}, {ANIM_PANEL, MFL_EL_TEXT, 1}, {ANIM_PANEL, MFL_EL_TEXT, 2},
    {ANIM_PANEL, MFL_EL_TEXT, 3}, {ANIM_PANEL, MFL_EL_TEXT, 4}, {ANIM_PANEL, MFL_EL_TEXT, 5},
    {ANIM_PANEL, MFL_EL_BOX, 0},  {ANIM_PANEL, MFL_EL_BOX, 1},  {ANIM_PANEL, MFL_EL_BOX, 2},
    {ANIM_PANEL, MFL_EL_BOX, 3},  {ANIM_PANEL, MFL_EL_BOX, 4},  {ANIM_PANEL, MFL_EL_BOX, 5},
    {ANIM_CURSOR, MFL_EL_SPRITE, MFL_EL_NONE},
};

struct RootList {
    MflRootItem items[MFL_ROOT_ITEMS_MAX];
    uint8_t states[MFL_ROOT_ITEMS_MAX];
    int32_t length;
    int32_t chosen;
    uint8_t redraw;
    uint8_t lastPage;
    MenuSpriteList sprites;
    UiSprite *store[SPRITES];
    MenuTextSlot slots[ELEMENTS];
    int32_t handles[CONTROLLERS][BINDINGS];
    MflResultsTicker ticker;
};
RootList *s_root;
// The ticker's line: across the frame, under the list.
const float kTickerRect[4] = {-256.0f, 150.0f, 512.0f, 20.0f};
// Kept outside the list's record, so the cursor is where it was when the list opens again; build()
// puts it back to 0 if the new list is too short for it.
int32_t s_cursor;

// The callbacks get no step argument, so mflPauseRootStep stores the pointer on each call. It has
// to stay valid between calls while the list is bound.
int32_t *stepOf;   // the screen step of the running root list

UiSprite *panel() { return mflMenuSprite(&s_root->sprites, 0); }
UiSprite *cursor() { return mflMenuSprite(&s_root->sprites, 1); }

void draw()
{
    RootList &r = *s_root;
    // Runs over all possible rows, not just the used ones, so that spare text slots are hidden.
    for (int32_t i = 0; i < MFL_ROOT_ITEMS_MAX; i++) {
        MenuTextSlot *s = &r.slots[i];
        if (i >= r.length) {
            mflMenuTextShow(s, 0);
            continue;
        }
        // A caption of 0, which mflRootGoOnCaption gives for periods above 3, is drawn as a blank.
        if (r.items[i].caption)
            mflMenuTextSetMsg(s, r.items[i].caption);
        else
            mflMenuTextSet(s, " ");
        mflMenuTextSetColor(s, (r.states[i] & MFL_ITEM_REFUSED) ? MFL_PAL_REFUSED : MFL_PAL_WHITE);
    }
    float box[4];
    if (uiSpriteGetBoxRect(panel(), box, uint16_t(s_cursor)))
        mflMenuSpriteMoveTo(cursor(), box[0], box[1]);
    r.redraw = 0;
}

void unbindAll(int32_t keep)
{
    for (int32_t c = 0; c < CONTROLLERS; c++)
        mflMenuUnbindTable(s_root->handles[c], BINDINGS, keep);
}

int32_t move(int32_t step)
{
    if (!s_root || s_root->length <= 0)
        return UI_BIND_CONSUME;
    sndPlay(SD_SELECT_01);
    // The length is added before the remainder so that moving up from the first row wraps: with 5
    // rows, (0 - 1 + 5) % 5 is 4.
    s_cursor = (s_cursor + step + s_root->length) % s_root->length;
    s_root->redraw = 1;
    return UI_BIND_CONSUME;
}

int32_t onUp(int32_t, int32_t, int32_t, int32_t) { return move(-1); }
int32_t onDown(int32_t, int32_t, int32_t, int32_t) { return move(1); }

int32_t onDecide(int32_t, int32_t, int32_t, int32_t)
{
    // After a choice the step is no longer 1, so a second press before the release cannot replace
    // it.
    if (!s_root || *stepOf != 1)
        return UI_BIND_CONSUME;
    const MflRootItem &item = s_root->items[s_cursor];
    // The state was taken when the list was built, so the availability is asked again at the
    // press. MFL_ITEM_NOT_READY is not tested and does not refuse the item.
    if ((s_root->states[s_cursor] & MFL_ITEM_REFUSED) || !mflRootItemAllowed(item.kind)) {
        sndPlay(SD_ERROR);
        return UI_BIND_CONSUME;
    }
    sndPlay(SD_DECIDE);
    s_root->chosen = item.kind;
    // A restart, or going on from a finished match, passes through step 4, which waits for a
    // running loading screen to end; other choices go straight to the release.
    bool leaves = item.kind == MFL_ITEM_RESTART || (item.kind == MFL_ITEM_GO_ON && mflPauseMatchOver());
    *stepOf = leaves ? 4 : 6;
    return UI_BIND_CONSUME;
}

int32_t onLastPage(int32_t, int32_t, int32_t, int32_t)
{
    // The last page has no row of its own; the shortcut works wherever the cursor stands.
    if (!s_root || *stepOf != 1 || !s_root->lastPage)
        return UI_BIND_CONSUME;
    sndPlay(SD_DECIDE);
    s_root->chosen = MFL_ITEM_INFO_LAST;
    *stepOf = 6;
    return UI_BIND_CONSUME;
}

void bindController(int32_t c)
{
    int32_t *h = s_root->handles[c];
    h[0] = uiBindButton(c, BUTTON_DECIDE, MODE_PRESSED, onDecide);
    h[1] = uiBindButton(c, BUTTON_UP, MODE_REPEAT, onUp);
    h[2] = uiBindButton(c, BUTTON_DOWN, MODE_REPEAT, onDown);
    // Without a last page the button is left unbound and its handle is -1.
    h[3] = s_root->lastPage ? uiBindButton(c, BUTTON_LAST_PAGE, MODE_PRESSED, onLastPage) : -1;
    h[4] = -1;
}

void build()
{
    s_root = static_cast<RootList *>(memCalloc(1, sizeof(RootList)));
    if (!s_root)
        return;
    RootList &r = *s_root;
    // The zeroed record would hold 0 as a handle, and unbindAll later walks the rows of all
    // controllers, bound or not, so unused entries must read -1.
    for (auto &row : r.handles)
        for (int32_t &h : row)
            h = -1;
    r.length = mflRootItems(r.items, MFL_ROOT_ITEMS_MAX);
    for (int32_t i = 0; i < r.length; i++) {
        r.states[i] = mflRootItemAllowed(r.items[i].kind) ? 0 : MFL_ITEM_REFUSED;
        // In a network game the information row is marked until the report is ready.
        if (mtNet.isActive() && r.items[i].kind == MFL_ITEM_INFO && !mflReportReady())
            r.states[i] |= MFL_ITEM_NOT_READY;
    }
    if (s_cursor >= r.length || s_cursor < 0)
        s_cursor = 0;
    r.lastPage = mflInfoPageAvailable(MFL_INFO_PAGES - 1) && !matchState.resultForced ? 1 : 0;
    // The sprite list points into this same record, so the record must not be moved or copied
    // while the list is open.
    r.sprites = MenuSpriteList{0, SPRITES, r.store};
    mflMenuBuildElements(&r.sprites, r.slots, nullptr, mflBreakLayout(), kDesc, ELEMENTS);
    uiSpriteSetPlayState(cursor(), UI_SPRITE_PLAYING);
    // The bindings already present are suspended before the list adds its own; release() removes
    // the list's first and then resumes them.
    uiBindingsSuspend();
    bool any = false;
    for (int32_t c = 0; c < CONTROLLERS; c++)
        if (mflControllerSlotOf(c) >= 0 && mflHumanControllerCount() > 0) {
            bindController(c);
            any = true;
        }
    // With no human controller to work the list, controller 0 gets it.
    if (!any)
        bindController(0);
    MflHelpPair help[2] = {{BUTTON_DECIDE, HELP_DECIDE}, {BUTTON_LAST_PAGE, HELP_LAST_PAGE}};
    // The last-page help is second in the array, so a count of 1 leaves it out.
    mflPauseHelpBar(help, r.lastPage ? 2 : 1);
    mflPauseHeading(-1, 0);
    mflResultsTickerCreate(&r.ticker, kTickerRect);
    draw();
}

int32_t release()
{
    // The choice is read before the record is freed. Without a record the result is to go on.
    int32_t chosen = s_root ? s_root->chosen : MFL_ITEM_GO_ON;
    if (s_root) {
        mflResultsTickerDestroy(&s_root->ticker);
        unbindAll(-1);
        mflMenuSpritesDestroy(&s_root->sprites);
        memFree(s_root);
        s_root = nullptr;
        uiBindingsResume();
    }
    if (chosen == MFL_ITEM_RESTART)
        mflPause.menuPending = 1;
    return chosen;
}

}  // namespace

int32_t mflRootCursor() { return s_cursor; }

int32_t mflPauseMatchOver() { return mflMatchFinished(); }

MsgId mflRootGoOnCaption()
{
    // Period 1 has its own caption only when extra time is on; otherwise it shares the one of
    // period 3.
    switch (gameSettings.currentPeriod) {
    case 0:
    case 2: return 0xa0041;
    case 1: return matchSetup.extraTimeOn ? 0xb000e : 0xb0010;
    case 3: return 0xb0010;
    default: return 0;
    }
}

int32_t mflRootItems(MflRootItem *out, int32_t max)
{
    static const MflRootItem kMatch[] = {{8, 0xc0013}, {7, 0xc0018}, {5, 0xa005e}, {3, 0xa0045}, {4, 0xa0040}};
    static const MflRootItem kMatchNet[] = {{7, 0xc0013}, {7, 0x1f90003}, {7, 0xa005e}, {3, 0xa0045}};
    static const MflRootItem kLeague[] = {{7, 0xa00b2}, {3, 0xa0045}, {4, 0xa0040}};
    static const MflRootItem kCup[] = {{7, 0xa00b3}, {3, 0xa0045}, {4, 0xa0040}};
    static const MflRootItem kCareer[] = {{7, 0xa00b4}, {3, 0xa0045}, {4, 0xa0040}};
    static const MflRootItem kShootout[] = {{8, 0xc0013}, {7, 0xc0018}, {5, 0xa005e}};
    const MflRootItem *rows = kMatch;
    int32_t n = 5;
    bool net = mtNet.isActive() != 0;
    // Not static like the other tables, because its first caption depends on the current period.
    // It is local, which is why the rows are copied out before returning.
    MflRootItem goOn[4] = {{7, mflRootGoOnCaption()}, {2, 0xc0004}, {3, 0xa0045}, {4, 0xa0040}};
    // An unfinished match gets these rows whatever its type, without the last one in a network
    // game. Only a finished match is sorted by type, and only the types without a table of their
    // own look at the network.
    if (!mflPauseMatchOver()) {
        rows = goOn;
        n = net ? 3 : 4;
    } else {
        switch (gameSettings.matchType) {
        case 1: rows = kLeague, n = 3; break;
        case 2: rows = kCup, n = 3; break;
        case 4: rows = kCareer, n = 3; break;
        case 7: rows = kShootout, n = 3; break;
        default:
            if (net)
                rows = kMatchNet, n = 4;
            break;
        }
    }
    // With too little room the rows at the end are dropped, and the return value is the number
    // copied.
    if (n > max)
        n = max;
    std::memcpy(out, rows, sizeof(MflRootItem) * size_t(n));
    return n;
}

// Applies the match's own refusals first; a kind that passes them still needs
// mflRootScreenAvailable to agree.
int32_t mflRootItemAllowed(uint8_t kind)
{
    switch (kind) {
    case MFL_ITEM_INFO:
    case MFL_ITEM_PLAYERS:
        if (matchState.resultForced)
            return 0;
        break;
    case MFL_ITEM_TEAM_PLAN: {
        // Refused in period 3, in period 1 when no extra time follows, and when no human plays.
        uint8_t p = gameSettings.currentPeriod;
        if (p == 3 || (p == 1 && !matchSetup.extraTimeOn) || mflHumanControllerCount() == 0)
            return 0;
        break;
    }
    case MFL_ITEM_TEAM_CHANGE:
        // One side that is still open is enough to allow the change.
        if (mflBonusTeamClosed(0) && mflBonusTeamClosed(1))
            return 0;
        break;
    default:
        break;
    }
    return mflRootScreenAvailable(kind);
}

int32_t mflPauseRootStep(int32_t *step)
{
    stepOf = step;
    switch (*step) {
    case 0:
        build();
        *step = 1;
        return MFL_SCREEN_STAY;
    case 1:
        if (s_root && s_root->redraw)
            draw();
        return MFL_SCREEN_STAY;
    case 4:
    case 5:
        // Holds the step until the loading screen has ended. If none is running, the release
        // happens in this same call.
        if (uiLoadingIsRunning() && !uiLoadingEnd(0))
            return MFL_SCREEN_STAY;
        *step = 6;
        [[fallthrough]];
    case 6:
        return release();
    default:
        // The network steps (2, 3) wait for the peer; offline they go on.
        *step = 6;
        return MFL_SCREEN_STAY;
    }
}
