// What the points shop's files share: the screen's state with its objects.
#pragma once

#include "prg/frontend/fe_shop.h"

struct UiSprite;
struct UiSpriteAttach;
struct UiClip;
struct UiGroup;
struct UiQuad;

enum : int32_t {
    SHOP_SPRITES = 13,
    SHOP_TEXTS = 63,
    SHOP_CARD_TEXTS = 11,         // ten names and the page
    SHOP_TEXT_RECEIPT = 7,        // 7-10
    SHOP_TEXT_LABEL = 11,         // + item
    SHOP_TEXT_PRICE = 30,         // + item
    SHOP_TEXT_CAPTION = 48,       // 48-50 the receipt's captions
    SHOP_TEXT_BALANCE = 5,
    SHOP_TEXT_SWITCH_A = 3,
    SHOP_TEXT_SWITCH_B = 4,
    // Animations of the shop layout, each sprite's own index.
    SHOP_ANIM_BODY = 0,
    SHOP_ANIM_SWITCHES = 1,
    SHOP_ANIM_ITEMS = 2,
    SHOP_ANIM_RECEIPT = 3,
    SHOP_ANIM_BAR = 4,
    SHOP_ANIM_PULSE = 5,
    SHOP_ANIM_CLIP = 6,
    SHOP_ANIM_FRAME = 7,
    SHOP_ANIM_TEAMS = 8,
    SHOP_ANIM_TEAM_CURSOR = 9,
    SHOP_ANIM_CARDS = 10,
    SHOP_ANIM_CARD_BAR = 11,
    SHOP_ANIM_CARD_MARK = 12,
    SHOP_LAYOUT = 0x160101e0,     // member 22 of the language pack
};

struct ShopScreen {
    FeShopState s;
    UiSprite *sprites[SHOP_SPRITES];
    UiSpriteAttach *texts[SHOP_TEXTS];
    UiSpriteAttach *cardTexts[SHOP_CARD_TEXTS];
    UiSpriteAttach *teamName;
    UiClip *clip;
    UiGroup *badges;
    UiQuad *badgeQuads[FE_SHOP_CARD_CELLS];
    float itemsPos[4];       // the item list's place with the list at its top
    float rowHeight;
    int32_t scrollBar;
    int32_t emblemsLoaded;
    int32_t seqStep, closeStep, answer;
};
extern ShopScreen g_shop;

inline FeShopState &shopState() { return g_shop.s; }

// The controller whose codes the screen reads.
int32_t shopController();
// All 96 player cards owned.
bool shopAllCards();
// The cue, remembered as the screen's last.
void shopSound(CueCode cue);
void shopRedraw(uint32_t bits);
// The balance of the shop record (0 without option data).
int32_t shopPoints();
// The purchase's price off the balance; the option file is then due.
void shopPay(int32_t row);

// Drawing (fe_shop_draw.cpp).
void shopShowMainCursor(int32_t on);
void shopTeamsCreate();
void shopTeamsTint();
void shopTeamsCursor();
void shopTeamsFree();
void shopCardsCreate();
void shopCardsDraw();
void shopCardsCursor();
void shopCardsFree();
