// The points shop's two collections, bought one at a time: the bonus
// teams 57-63 chosen by their emblems, and the 96 player cards on ten
// pages of two columns of five (page 9 holds cards 90-95 and four empty
// cells the cursor skips).  Each sub-screen runs in four steps: build,
// choose, confirm on the receipt, take down.
#include "prg/frontend/fe_shop_local.h"

#include "prg/frontend/fe_services.h"
#include "prg/frontend/fe_unlock.h"

namespace {

enum : int32_t {
    STEP_BUILD = 0,
    STEP_CHOOSE = 1,
    STEP_CONFIRM = 2,
    STEP_CLOSE = 3,
    FLAG_TEAMS = 12,
    FLAG_CARDS = 13,
    ACT_PAGE_BACK = 256,
    ACT_PAGE_ON = 512,
};

FeShopState &st() { return shopState(); }

int32_t action() { return g_feInput.action[shopController()]; }
int32_t move() { return g_feInput.listMove[shopController()]; }

// Cursor 0 stands for team 57 and cursor 6 for team 63.
int32_t chosenTeam() { return FE_BONUS_TEAM_FIRST + st().teamCursor; }

// Stops at the first bonus team still closed. teamsConfirm asks after its unlock, so the team just
// bought already counts.
bool allTeams()
{
    for (int32_t t = FE_BONUS_TEAM_FIRST; t <= FE_BONUS_TEAM_LAST; t++)
        if (!feIsBonusTeamOpen(t))
            return false;
    return true;
}

// The shared end of both take-downs: the main cursor hidden by the build step comes back, and
// purchaseOpen drops to 0.
void closePurchase()
{
    FeShopState &s = st();
    shopShowMainCursor(1);
    s.purchaseOpen = 0;
    shopRedraw(FE_SHOP_REDRAW_OWNED);
}

void teamsChoose()
{
    FeShopState &s = st();
    int32_t m = move();
    if (m == FE_MOVE_LEFT || m == FE_MOVE_RIGHT) {
        // Left adds the count less one instead of subtracting, so the remainder never sees a
        // negative number. With seven teams, left from 0 gives (0 + 6) % 7 = 6, and right from 6
        // gives 7 % 7 = 0.
        s.teamCursor = int8_t((s.teamCursor + (m == FE_MOVE_RIGHT ? 1 : FE_SHOP_TEAMS - 1)) % FE_SHOP_TEAMS);
        shopSound(SD_SELECT_01);
    }
    if (action() == FE_ACT_DECIDE) {
        // The move above has already been applied, so the team tested is the one now under the
        // cursor. Price and ownership are tested here and not again in teamsConfirm, which pays
        // straight away.
        if (shopPoints() >= feShopPrice(FE_SHOP_ROW_TEAMS) && !feIsBonusTeamOpen(chosenTeam())) {
            s.receiptShown = 1;
            shopSound(SD_DECIDE);
            s.teamStep = STEP_CONFIRM;
        } else {
            shopSound(SD_ERROR);
        }
    } else if (action() == FE_ACT_CANCEL) {
        s.receiptShown = 0;
        s.teamStep = STEP_CLOSE;
        shopSound(SD_CANCEL);
    }
    shopTeamsCursor();
}

// The cursor does not move in this step, so chosenTeam() is still the team that teamsChoose
// tested. Until an answer comes, each call just asks for the owned count again.
void teamsConfirm()
{
    FeShopState &s = st();
    shopRedraw(FE_SHOP_REDRAW_OWNED);
    if (action() == FE_ACT_DECIDE) {
        feBonusTeamUnlock(chosenTeam());
        shopPay(FE_SHOP_ROW_TEAMS);
        // Must follow the unlock: with the seventh team bought there is nothing left to choose, so
        // the flag is set and the screen closes. Otherwise the player returns to the emblems and
        // can buy another.
        if (allTeams()) {
            feSetUnlocked(FLAG_TEAMS, 1);
            s.teamStep = STEP_CLOSE;
        } else {
            s.teamStep = STEP_CHOOSE;
        }
        shopTeamsTint();
        s.receiptShown = 0;
        shopSound(SD_DECIDE);
    } else if (action() == FE_ACT_CANCEL) {
        s.teamStep = STEP_CHOOSE;
        s.receiptShown = 0;
        shopSound(SD_CANCEL);
    }
}

// Cells run down the columns: column 1, row 0 is cell 5. On page 9 that cell holds 95, while rows
// 1-4 of the column hold 96-99, past the last card, and count as empty.
bool cellEmpty(int32_t column, int32_t row)
{
    return st().pageCards[FE_SHOP_CARD_ROWS * column + row] >= FE_CARDS;
}

// Numbers are not cut off at the last card; cellEmpty relies on finding the overrun on the last
// page.
void fillPage()
{
    FeShopState &s = st();
    for (int32_t cell = 0; cell < FE_SHOP_CARD_CELLS; cell++)
        s.pageCards[cell] = FE_SHOP_CARD_CELLS * s.cardPage + cell;
}

// Up or down over the column's rows with wrap, past empty cells; true when
// the cursor moved.
bool cardsRowStep(int32_t delta)
{
    FeShopState &s = st();
    int32_t r = s.cardRow;
    // Tries the four other rows, nearest first in the direction of travel. If all are empty, r
    // keeps the current row and the function returns false, as in column 1 of page 9.
    for (int32_t k = 1; k < FE_SHOP_CARD_ROWS; k++) {
        // The added 25 outweighs the largest backward step of 4, so the remainder stays in 0-4: up
        // from row 0 gives (0 - 1 + 25) % 5 = 4.
        int32_t next = (s.cardRow + delta * k + FE_SHOP_CARD_ROWS * FE_SHOP_CARD_ROWS) % FE_SHOP_CARD_ROWS;
        if (!cellEmpty(s.cardColumn, next)) {
            r = next;
            break;
        }
    }
    if (r == s.cardRow)
        return false;
    s.cardRow = int8_t(r);
    return true;
}

void cardsPage(int32_t delta)
{
    FeShopState &s = st();
    s.cardPage = int8_t((s.cardPage + delta + FE_SHOP_CARD_PAGES) % FE_SHOP_CARD_PAGES);
    fillPage();
    // The cursor keeps its place across pages unless that cell is empty there. Turning to page 9
    // from column 1, row 3 would land on 98, so it goes to the top left, card 90. The test needs
    // the page refilled first.
    if (cellEmpty(s.cardColumn, s.cardRow)) {
        s.cardColumn = 0;
        s.cardRow = 0;
    }
    shopCardsDraw();
    shopSound(SD_SELECT_02);
}

void cardsMove()
{
    FeShopState &s = st();
    int32_t m = move();
    if (m == FE_MOVE_UP || m == FE_MOVE_DOWN) {
        if (cardsRowStep(m == FE_MOVE_DOWN ? 1 : -1)) {
            shopSound(SD_SELECT_01);
            shopCardsDraw();
        }
    } else if (m == FE_MOVE_LEFT || m == FE_MOVE_RIGHT) {
        // With two columns, left and right both mean the other one. On page 9 only row 0 has a
        // card on the right, so from rows 1-4 the move is ignored without a sound.
        int32_t other = 1 - s.cardColumn;
        if (!cellEmpty(other, s.cardRow)) {
            s.cardColumn = int8_t(other);
            shopSound(SD_SELECT_01);
        }
    }
}

void cardsChoose()
{
    FeShopState &s = st();
    cardsMove();
    // Read after cardsMove, so a decide in the same frame applies to the cell just reached.
    int32_t card = s.pageCards[FE_SHOP_CARD_ROWS * s.cardColumn + s.cardRow];
    switch (action()) {
    case ACT_PAGE_BACK: cardsPage(-1); break;
    case ACT_PAGE_ON: cardsPage(1); break;
    case FE_ACT_DECIDE:
        if (shopPoints() < feShopPrice(FE_SHOP_ROW_CARDS) || feGalleryIsSet(card)) {
            shopSound(SD_ERROR);
            break;
        }
        s.receiptShown = 1;
        shopSound(SD_DECIDE);
        s.cardStep = STEP_CONFIRM;
        break;
    case FE_ACT_CANCEL:
        s.receiptShown = 0;
        s.cardStep = STEP_CLOSE;
        shopSound(SD_CANCEL);
        break;
    default: break;
    }
    shopCardsCursor();
}

void cardsConfirm()
{
    FeShopState &s = st();
    shopRedraw(FE_SHOP_REDRAW_OWNED);
    if (action() == FE_ACT_DECIDE) {
        // The card is marked owned before the redraw and before shopAllCards, so both work from
        // the new state. The cell is the one cardsChoose tested, as nothing moves the cursor
        // during the confirm step.
        feGallerySet(s.pageCards[FE_SHOP_CARD_ROWS * s.cardColumn + s.cardRow]);
        shopPay(FE_SHOP_ROW_CARDS);
        shopCardsDraw();
        if (shopAllCards()) {
            feSetUnlocked(FLAG_CARDS, 1);
            s.cardStep = STEP_CLOSE;
        } else {
            s.cardStep = STEP_CHOOSE;
        }
        s.receiptShown = 0;
        shopSound(SD_DECIDE);
    } else if (action() == FE_ACT_CANCEL) {
        s.cardStep = STEP_CHOOSE;
        s.receiptShown = 0;
        shopSound(SD_CANCEL);
    }
}

}  // namespace

// Does one step per call and keeps its place in teamStep. The take-down puts the step back to
// build for the next visit, but leaves teamCursor as it was.
void feShopBonusTeams()
{
    FeShopState &s = st();
    switch (s.teamStep) {
    case STEP_BUILD:
        shopTeamsCreate();
        shopShowMainCursor(0);
        s.teamStep = STEP_CHOOSE;
        return;
    case STEP_CHOOSE: teamsChoose(); return;
    case STEP_CONFIRM: teamsConfirm(); return;
    default:
        shopTeamsFree();
        s.teamStep = STEP_BUILD;
        closePurchase();
        return;
    }
}

void feShopCards()
{
    FeShopState &s = st();
    switch (s.cardStep) {
    case STEP_BUILD:
        s.cardPage = 0;
        fillPage();
        shopCardsCreate();
        shopShowMainCursor(0);
        shopCardsDraw();
        s.cardStep = STEP_CHOOSE;
        return;
    case STEP_CHOOSE: cardsChoose(); return;
    case STEP_CONFIRM: cardsConfirm(); return;
    default:
        shopCardsFree();
        s.cardStep = STEP_BUILD;
        // Unlike the team cursor, the card cursor goes back to the top left of page 0, so the next
        // visit begins on card 0.
        s.cardPage = 0;
        s.cardColumn = 0;
        s.cardRow = 0;
        closePurchase();
        return;
    }
}
