// The points shop's list: the items and their prices, the cursor over the
// leave row, the two switches and the item rows (seven seen at once), and
// the purchase of a one-time item with its receipt.  A purchase needs
// points >= price, so the balance never goes below 0.
#include "prg/frontend/fe_shop_local.h"

#include "prg/data/option_data.h"
#include "prg/data/save_ctrl.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/fe_unlock.h"

// Holds the shop's state and runs its main list: cursor, scrolling, switches and purchases.
// feShopInput is the entry for each step; an open purchase takes all input through
// feShopPurchaseStep, otherwise a list move or a button is handled. The handlers change the shared
// state and set redraw bits, which the drawing code consumes later. Points and unlock flags change
// at the moment of purchase, whereas the switches here are working copies.
ShopScreen g_shop;

namespace {

enum : int32_t {
    ROW_LEAVE = 0,
    ROW_SWITCH_A = 1,
    ROW_SWITCH_B = 2,
    ROW_LAST = FE_SHOP_ROWS - 1,
    VISIBLE_LAST = FE_SHOP_SHOWN - 1,
    FLAG_CARDS = 13,
};

// Prices by row; rows 0-2 cost nothing.
constexpr int32_t kPrice[FE_SHOP_ROWS] = {0,   0,   0,    500,  500,  500,  2000, 3000, 500,  1500, 2000,
                                          1500, 500, 100, 100, 1000, 150, 3000, 3000, 2000, 10000};
// Indexed by item, unlike the prices, which go by row: item 0 has its label at 0 and its price at
// 3.
constexpr uint32_t kLabel[FE_SHOP_ITEMS] = {0x2d0014, 0x2d0009, 0x2d0008, 0x2d003d, 0x2d000a, 0x12c0031,
                                            0x2d003e, 0x2d000e, 0x2d0040, 0x2d003f, 0x2d000c, 0x7000a,
                                            0x2d0010, 0x2d0011, 0x2d0006, 0x2d0041, 0x2d0042, 0x2d0043};

FeShopState &st() { return shopState(); }

int32_t controller() { return shopController(); }

bool itemRow(int32_t row) { return row >= FE_SHOP_ITEM_ROW && row <= ROW_LAST; }

bool collectionRow(int32_t row) { return row == FE_SHOP_ROW_TEAMS || row == FE_SHOP_ROW_CARDS; }

bool allFlags()
{
    for (int32_t n = 0; n < FE_UNLOCK_FLAGS; n++)
        if (!feIsUnlocked(n))
            return false;
    return true;
}

// On the item rows, row = 3 + topItem + visibleRow holds. Each move changes row and one of the
// other two together; breaking this would put the bar on a different item from the one bought.
void moveUp()
{
    FeShopState &s = st();
    if (itemRow(s.row)) {
        if (s.visibleRow > 0)
            s.visibleRow--;
        else if (s.topItem > 0)   // item 0 is on top: the list stays
            s.topItem--;
    }
    if (s.row != ROW_LEAVE) {
        s.row--;
        shopSound(SD_SELECT_01);
    }
}

// The window scrolls once the bar is on its last place: from row 9 (topItem 0, visibleRow 6) a
// move gives row 10 with topItem 1. At row 20 topItem is 11, its limit.
void moveDown()
{
    FeShopState &s = st();
    if (s.row >= ROW_LAST)
        return;
    if (itemRow(s.row)) {
        if (s.visibleRow < VISIBLE_LAST)
            s.visibleRow++;
        else if (s.topItem < FE_SHOP_TOP_MAX)
            s.topItem++;
    }
    s.row++;
    shopSound(SD_SELECT_01);
}

// The window returns to the top as well, because moveDown enters the items at row 3 without
// resetting it.
void toLeaveRow()
{
    FeShopState &s = st();
    s.row = ROW_LEAVE;
    s.visibleRow = 0;
    s.topItem = 0;
}

// A one-time item's receipt: decide buys, cancel closes.
void receiptStep()
{
    FeShopState &s = st();
    s.receiptShown = 1;
    // Set before the buttons are read, so the redraw covers both showing the receipt and hiding it
    // after a decision.
    shopRedraw(FE_SHOP_REDRAW_OWNED);
    int32_t action = g_feInput.action[controller()];
    if (action == FE_ACT_DECIDE) {
        s.purchaseOpen = 0;
        s.receiptShown = 0;
        feShopBuyItem();
    } else if (action == FE_ACT_CANCEL) {
        s.purchaseOpen = 0;
        s.receiptShown = 0;
        shopSound(SD_CANCEL);
    }
}

}  // namespace

void shopSound(CueCode cue)
{
    st().lastCue = cue;
    sndPlay(cue);
}

// The remainder keeps the number a valid index into the per-controller input arrays.
int32_t shopController() { return g_feInput.controller % FE_CONTROLLERS; }

bool shopAllCards()
{
    for (int32_t c = 0; c < FE_CARDS; c++)
        if (!feGalleryIsSet(c))
            return false;
    return true;
}

void shopRedraw(uint32_t bits) { g_feRedrawBits = feAddBits(g_feRedrawBits, bits); }

int32_t shopPoints()
{
    const OptShopRecord *shop = optShopRecord();
    return shop ? shop->points : 0;
}

// Takes the price without checking the balance; feShopCanSelect must have passed for this row.
void shopPay(int32_t row)
{
    if (OptShopRecord *shop = optShopRecord())
        shop->points -= feShopPrice(row);
    savMarkOptionsChanged(SAV_CHANGED_OPTIONS);
}

int32_t feShopPrice(int32_t row) { return row >= 0 && row < FE_SHOP_ROWS ? kPrice[row] : 0; }

uint32_t feShopLabel(int32_t item) { return item >= 0 && item < FE_SHOP_ITEMS ? kLabel[item] : 0; }

void feShopInit()
{
    FeShopState &s = st();
    s = FeShopState{};
    s.row = ROW_SWITCH_A;
    if (const OptShopRecord *shop = optShopRecord()) {
        s.switchA = int8_t(shop->switchA);
        s.switchB = int8_t(shop->switchB);
    }
    // Flag 13 is the card row's own flag (16 - 3). It follows from the gallery, so it is set here
    // once all cards are owned.
    if (shopAllCards())
        feSetUnlocked(FLAG_CARDS, 1);
}

void feShopMoveCursor(int32_t code)
{
    FeShopState &s = st();
    switch (code) {
    case FE_MOVE_UP:
        moveUp();
        shopRedraw(FE_SHOP_REDRAW_CURSOR);
        return;
    case FE_MOVE_DOWN:
        moveDown();
        shopRedraw(FE_SHOP_REDRAW_CURSOR);
        return;
    case FE_MOVE_LEFT:
    case FE_MOVE_RIGHT:
        // On any other row left and right do nothing, without sound or redraw.
        if (s.row == ROW_SWITCH_A)
            s.switchA = int8_t(s.switchA ? 0 : 1);
        else if (s.row == ROW_SWITCH_B)
            s.switchB = int8_t(s.switchB ? 0 : 1);
        else
            return;
        shopSound(SD_SELECT_02);
        shopRedraw(FE_SHOP_REDRAW_SWITCHES);
        return;
    default: return;
    }
}

// The price is tested first: row 6 costs 2000, so 1999 points refuse it. The team and card rows
// stay selectable with their flag set, since they sell several things one by one.
int32_t feShopCanSelect()
{
    int32_t row = st().row;
    if (!itemRow(row))
        return 1;
    if (shopPoints() < feShopPrice(row))
        return 0;
    return collectionRow(row) || !feIsUnlocked(row - FE_SHOP_ITEM_ROW) ? 1 : 0;
}

void feShopBuyItem()
{
    int32_t row = st().row;
    shopPay(row);
    feSetUnlocked(row - FE_SHOP_ITEM_ROW, 1);
    shopSound(SD_DECIDE);
}

void feShopPurchaseStep()
{
    FeShopState &s = st();
    if (s.row == FE_SHOP_ROW_TEAMS)
        feShopBonusTeams();
    else if (s.row == FE_SHOP_ROW_CARDS)
        feShopCards();
    else
        receiptStep();
    // With every unlock flag set, both switches are forced to 0 in the working copies.
    if (allFlags()) {
        s.switchA = 0;
        s.switchB = 0;
        shopRedraw(FE_SHOP_REDRAW_SWITCHES);
    }
}

int32_t feShopInput()
{
    FeShopState &s = st();
    if (s.purchaseOpen) {
        feShopPurchaseStep();
        return 0;
    }
    int32_t c = controller();
    if (g_feInput.listMove[c]) {
        feShopMoveCursor(g_feInput.listMove[c]);
        return 0;
    }
    switch (g_feInput.action[c]) {
    case FE_ACT_DECIDE:
        if (!feShopCanSelect()) {
            shopSound(SD_ERROR);
            return 0;
        }
        shopSound(SD_DECIDE);
        if (s.row == ROW_LEAVE)
            return 2;
        // Deciding on a switch only jumps to the leave row; a second decide there returns 2, which
        // stores the switches.
        if (s.row == ROW_SWITCH_A || s.row == ROW_SWITCH_B) {
            s.row = ROW_LEAVE;
            shopRedraw(FE_SHOP_REDRAW_CURSOR);
            return 0;
        }
        // Only opens the purchase. Its first step runs on the next call, so this press is not also
        // taken as the receipt's confirmation.
        s.purchaseOpen = 1;
        return 0;
    case FE_ACT_CANCEL:
        shopSound(SD_CANCEL);
        if (s.row == ROW_LEAVE)
            return 1;
        toLeaveRow();
        shopRedraw(FE_SHOP_REDRAW_CURSOR);
        return 0;
    default: return 0;
    }
}

const FeShopState &feShopState() { return g_shop.s; }
