// The menu screens of a team-plan side: the top menu (strategy slot 0), the
// menus of strategy slots 1 and 2, and the line-up, formation, strategy and
// set-piece menus.  Each sets its list into the command menu with the
// cursor the menu level remembers, then polls it: decide remembers the
// item and goes one level down, cancel returns one level up.
#include "prg/teamplan/screen/tps_local.h"

namespace {

enum : uint8_t { END = 34 };

// Command codes, the title first; 34 ends a list.
const uint8_t kTopMenu[] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, END};
const uint8_t kTopMenuNet[] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, END};
const uint8_t kTopMenuShared1[] = {0, 2, 13, 4, 5, 6, 7, 8, 9, 10, END};
const uint8_t kSlotOneMenu[] = {25, 4, 5, 7, 9, END};
const uint8_t kSlotTwoMenu[] = {26, 4, 5, 7, 9, END};
const uint8_t kLineupMenu[] = {3, 12, 13, END};
const uint8_t kFormationMenu0[] = {4, 14, 16, 17, 18, END};
const uint8_t kFormationMenu12[] = {4, 15, 16, 17, END};
const uint8_t kStrategyMenu[] = {5, 19, 20, 21, 22, END};
const uint8_t kSetPieceMenu[] = {8, 29, 30, END};

// Step 0: the list with the level's remembered cursor; step 1: the menu's
// answer this frame (0 at step 0).
int32_t menuStep(TeamPlan *p, const uint8_t *list)
{
    if (p->step == 0) {
        tpMenuSetCommands(&p->menu, list, TP_MENU_ITEMS + 1);
        tpMenuSetCursor(&p->menu, p->menuCursor[p->menuLevel]);
        p->step = 1;
        return TP_RES_NONE;
    }
    int32_t r = tpMenuInput(&p->menu, p->port);
    // An empty menu (no texts) decides nothing.
    return r == TP_RES_DECIDE && p->menu.cursor >= p->menu.count ? TP_RES_NONE : r;
}

// The side is done: the top menu's item 0.
int32_t topMenuDone(TeamPlan *p)
{
    if (p->lineupShort && !tpSquadCheck(&p->work, p->modeFlags)) {
        tpScreenSet(p, 33);
        return 0;
    }
    p->menuCursor[p->menuLevel] = 0;
    tpScreenSet(p, 0);
    return tpNetworkSession(p) ? 0 : 1;
}

// The formation menu and the player settings, from the top menu or from a
// strategy slot's menu: the board and the squad list are set up for them.
void enterFormation(TeamPlan *p, int32_t item)
{
    p->pickedPlayer = 1;
    tpPanelsEditMode(p, TP_PANELS_PLAIN_EDIT);
    tpMenuLevelEnter(p, item, 5);
}

void enterPlayerSettings(TeamPlan *p, int32_t item)
{
    tpPanelsEditMode(p, TP_PANELS_ELEVEN);
    tpMenuLevelEnter(p, item, 18);
}

// A sub-menu's pattern: items to screens, cancel back to `parent`.
void subMenu(TeamPlan *p, const uint8_t *list, const uint8_t *targets, int32_t parent)
{
    int32_t r = menuStep(p, list);
    if (r == TP_RES_BACK)
        tpMenuLevelReturn(p, parent, 1);
    else if (r == TP_RES_DECIDE)
        tpMenuLevelEnter(p, p->menu.cursor, targets[p->menu.cursor]);
}

}  // namespace

void tpMenuLevelReturn(TeamPlan *p, int32_t screen, int32_t clearCursor)
{
    if (clearCursor)
        p->menuCursor[p->menuLevel] = 0;
    if (p->menuLevel > 0)
        p->menuLevel--;
    tpScreenSet(p, screen);
}

void tpMenuLevelEnter(TeamPlan *p, int32_t item, int32_t screen)
{
    p->menuCursor[p->menuLevel] = uint8_t(item);
    if (p->menuLevel + 1 < TP_MENU_LEVELS)
        p->menuLevel++;
    tpScreenSet(p, screen);
}

int32_t tpScreenTopMenu(TeamPlan *p)
{
    bool sharedSide1 = tpSharedSquad(p->modeFlags) && p->side == 1;
    const uint8_t *list = sharedSide1 ? kTopMenuShared1 : tpNetworkSession(p) ? kTopMenuNet : kTopMenu;
    int32_t r = menuStep(p, list);
    if (r == TP_RES_BACK) {
        if (p->menu.cursor != 0) {
            tpMenuSetCursor(&p->menu, 0);
            return 0;
        }
        return topMenuDone(p);
    }
    if (r != TP_RES_DECIDE)
        return 0;
    int32_t item = p->menu.cursor;
    p->menuCursor[p->menuLevel] = uint8_t(item);
    switch (item) {
    case 0: return topMenuDone(p);
    case 1:
        p->returnScreen = 1;
        tpMenuLevelEnter(p, item, tpSharedSquad(p->modeFlags) ? (p->side ? 4 : 3) : 2);
        return 0;
    case 2: enterFormation(p, item); return 0;
    case 5: enterPlayerSettings(p, item); return 0;
    case 9: tpGuideOpen(p); return 0;
    default: {
        static const uint8_t kTargets[9] = {0, 0, 0, 11, 16, 0, 25, 30, 31};
        if (item < 9)
            tpMenuLevelEnter(p, item, kTargets[item]);
        return 0;
    }
    }
}

int32_t tpScreenSlotMenu(TeamPlan *p)
{
    // The top menu's formation, team strategy, player settings and
    // templates, for this slot.
    int32_t r = menuStep(p, p->work.match.activeSlot == 1 ? kSlotOneMenu : kSlotTwoMenu);
    if (r == TP_RES_BACK) {
        tpMenuLevelReturn(p, 16, 1);
    } else if (r == TP_RES_DECIDE) {
        int32_t item = p->menu.cursor;
        if (item == 0)
            enterFormation(p, item);
        else if (item == 2)
            enterPlayerSettings(p, item);
        else
            tpMenuLevelEnter(p, item, item == 1 ? 11 : 30);
    }
    return 0;
}

int32_t tpScreenLineupMenu(TeamPlan *p)
{
    static const uint8_t kTargets[2] = {2, 4};
    subMenu(p, kLineupMenu, kTargets, 1);
    return 0;
}

int32_t tpScreenFormationMenu(TeamPlan *p)
{
    static const uint8_t kTargets[4] = {6, 7, 8, 9};
    // The preset chosen for slot 1 or 2 stays remembered while the user is
    // within this menu (moving a player shows it); leaving forgets it.
    int32_t r = menuStep(p, p->work.match.activeSlot == 0 ? kFormationMenu0 : kFormationMenu12);
    if (r == TP_RES_BACK) {
        p->presetChoice = TP_NONE;
        tpPanelsEditMode(p, TP_PANELS_NORMAL);
        tpMenuLevelReturn(p, 1, 1);
    } else if (r == TP_RES_DECIDE) {
        tpMenuLevelEnter(p, p->menu.cursor, kTargets[p->menu.cursor]);
    }
    return 0;
}

int32_t tpScreenStrategyMenu(TeamPlan *p)
{
    static const uint8_t kTargets[4] = {12, 13, 14, 15};
    subMenu(p, kStrategyMenu, kTargets, 1);
    return 0;
}

int32_t tpScreenSetPieceMenu(TeamPlan *p)
{
    bool first = p->step == 0;
    int32_t r = menuStep(p, kSetPieceMenu);
    if (first && tpSharedSquad(p->modeFlags) && p->side == 1)
        tpMenuSetEnabled(&p->menu, 1, 0);
    if (r == TP_RES_BACK) {
        tpMenuLevelReturn(p, 1, 1);
    } else if (r == TP_RES_DECIDE) {
        int32_t kicker = p->work.match.kickerMode;
        tpMenuLevelEnter(p, p->menu.cursor, p->menu.cursor == 0 ? 26 + (kicker > 2 ? 0 : kicker) : 29);
    }
    return 0;
}
