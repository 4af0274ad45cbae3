// The points shop, sub-screen 5 of the main menu's options item: the
// player spends the points matches award on 18 items (one-time unlocks,
// the bonus teams 57-63 one by one and 96 player cards one by one) and
// sets the two switches of the shop record.  Everything it changes lives
// in the option data's shop record and is saved with the option file when
// the screen is left.  Main thread only.
#pragma once

#include <cstdint>

#include "snd/snd.h"

enum : int32_t {
    FE_SHOP_ROWS = 21,            // 0 leave, 1-2 the switches, 3-20 the items
    FE_SHOP_ITEMS = 18,
    FE_SHOP_ITEM_ROW = 3,         // row of item 0
    FE_SHOP_SHOWN = 7,            // item rows seen at once
    FE_SHOP_TOP_MAX = 11,         // first item shown at most
    FE_SHOP_ROW_TEAMS = 15,       // the bonus teams, one per purchase
    FE_SHOP_ROW_CARDS = 16,       // the player cards, one per purchase
    FE_SHOP_TEAMS = 7,
    FE_SHOP_CARD_CELLS = 10,      // two columns of five
    FE_SHOP_CARD_ROWS = 5,
    FE_SHOP_CARD_PAGES = 10,
    FE_SHOP_CARD_TEAM = 283,      // cards 0-31; 284 and 285 hold 32-95
    FE_SHOP_REDRAW_CURSOR = 1,    // redraw bits
    FE_SHOP_REDRAW_SWITCHES = 2,
    FE_SHOP_REDRAW_OWNED = 4,
};

struct FeShopState {
    int8_t row;
    int8_t visibleRow;       // 0-6 within the item rows
    int8_t topItem;          // 0-11
    int8_t purchaseOpen;
    int8_t receiptShown;
    int8_t switchA, switchB; // working copies
    int8_t teamCursor;       // bonus team 57 + n
    int8_t teamStep;
    int8_t cardPage;
    int8_t cardColumn, cardRow;
    int8_t cardStep;
    int32_t pageCards[FE_SHOP_CARD_CELLS];   // cell 5 x column + row
    CueCode lastCue;         // the last cue the screen played
};

// The price of a row (0 for rows 0-2 and outside the list) and the label
// message of item 0-17.
int32_t feShopPrice(int32_t row);
uint32_t feShopLabel(int32_t item);

void feShopInit();
void feShopBuild();
// One list-move code on the main list.
void feShopMoveCursor(int32_t code);
int32_t feShopCanSelect();
void feShopPurchaseStep();
void feShopBonusTeams();
void feShopCards();
void feShopBuyItem();
void feShopFree();

// The host: the sub-screen's frame step (0 while open, 1 once back at the
// main menu), the redraw by bits, the run step (0 open, 1 leave without
// storing the switches, 2 leave storing them) and the closing (1 done).
int32_t feShopScreen();
void feShopRedraw();
int32_t feShopInput();
int32_t feShopClosing();

const FeShopState &feShopState();
// Everything back to its start, objects freed (tests, a restarting front end).
void feShopReset();
