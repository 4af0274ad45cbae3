// The points shop's screen objects: the list with its switches, item rows
// under a clip, the scroll bar and the receipt; the bonus-team sub-screen
// with its seven emblems; the card sub-screen with ten names, position
// badges and club emblems a page; and the redraws by the redraw bits.
#include "prg/frontend/fe_shop_local.h"

#include <cstdio>
#include <initializer_list>

#include "core/heap.h"
#include "prg/data/db_player.h"
#include "prg/data/gamedb.h"
#include "prg/data/option_data.h"
#include "prg/frontend/fe_grid.h"
#include "prg/frontend/fe_resource.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/fe_unlock.h"
#include "prg/ui/core/col_colour.h"
#include "prg/ui/screen/conv_uiw.h"
#include "prg/ui/screen/scr_clip.h"
#include "prg/ui/screen/scr_util.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/sprite/uitex.h"

namespace {

// Creates, updates and frees the sprites, texts, emblems and icons of the shop list and its two
// sub-screens. feShopBuild makes the list and requests a full redraw; feShopRedraw then turns the
// redraw bits into changes and clears them. The team and card screens have their own create,
// cursor and free calls, and they share the emblem cell numbers, so only one may be open at a
// time. All objects hang on g_shop, where a sprite's slot number is also its animation number, and
// feShopFree releases them.
enum : int32_t {
    PLAY_STOPPED = 0,
    COLOUR_MODE_PULSE = 1,
    COLOUR_ROW = 2,
    COLOUR_CURSOR = 3,
    COLOUR_OWNED = 4,
    EMBLEM_KIND = 1,
    EMBLEM_DEPTH = 2000,
    BADGE_DEPTH = 2000,
    TEAM_EMBLEM_BOX = 41,          // + team 0-6
    CARD_EMBLEM_BOX = 20,          // + cell
    CARD_BADGE_BOX = 30,           // + cell
    CARD_CURSOR_MARK_BOX = 20,     // + cell: the second cursor's place
    CARD_ARROW_BACK_BOX = 18,
    CARD_ARROW_ON_BOX = 19,
    CARD_PAGE_TEXT = 10,
    TEAM_NAME_SLOT = 0,
    ITEM_BOX_FIRST = 8,            // boxes 8 and 9: the first two item rows
    ITEM_BOX_SECOND = 9,
    CLIP_BOX = 0,
    CLIP_END_BOX = 1,
    SCROLL_BOX = 2,
    ARROW_BOX_A = 10,              // + 0 left, + 1 right
    ARROW_BOX_B = 12,
    ICON_A_LEFT = 0,
    ICON_A_RIGHT = 1,
    ICON_PAGE_BACK = 2,
    ICON_PAGE_ON = 3,
    ICON_B_LEFT = 4,
    ICON_B_RIGHT = 5,
    ICON_KIND_LEFT = 0,
    ICON_KIND_RIGHT = 1,
    ROW_SWITCH_A = 1,
    ROW_SWITCH_B = 2,
    FIXED_TEXTS = 7,
    TEAMS_LAST_LISTED = 56,
    TEAMS_OTHER_FIRST = 221,
    TEAMS_OTHER_LAST = 280,
    TEAM_EXTRA = 211,
    TITLE = 0x2d0000,
};
constexpr float kThumbShare = 0.4117647f;   // seven of seventeen rows
constexpr float kScrollStep = 0.09090909f;  // one of eleven scroll places
constexpr uint32_t kSwitchText[2] = {0x6c000f, 0x6c000e};
// A zero entry still gets its text object in createTexts, but it starts empty.
constexpr uint32_t kFixedText[FIXED_TEXTS] = {0x6c0019, 0x2d0046, 0x2d0047, 0, 0, 0, 0x2d0016};
constexpr uint32_t kReceiptQuestion = 0x2d0048;
constexpr uint32_t kReceiptCaption[3] = {0x2d0016, 0x2d0049, 0x2d004a};   // balance, price, after
constexpr uint32_t kTicker[FE_SHOP_ROWS] = {
    0xc8002c, 0xce0019, 0xce001d, 0xce0009, 0xce000a, 0xce000b, 0xce0021, 0xce000c, 0xce000d, 0xce0022, 0xce000f,
    0xce002a, 0xce0029, 0xce001b, 0xce0028, 0xce0011, 0xce0012, 0xce0007, 0xce0025, 0xce0026, 0xce0027};

ShopScreen &sh() { return g_shop; }
FeShopState &st() { return g_shop.s; }

// Returns a reference to the slot, so assigning to the result stores the sprite in g_shop.
UiSprite *&sprite(int32_t anim) { return g_shop.sprites[anim]; }

// Gives null when the layout was not found, so the sprite slots can be null and several callers
// test them.
UiSprite *newSprite(UiLayout *layout, int32_t anim, uint8_t play, uint8_t visible)
{
    return layout ? uiwSpriteNew(layout, anim, 0, play, 0, visible) : nullptr;
}

void textNumber(UiSpriteAttach *t, int32_t n)
{
    // 16 bytes are enough for any int32_t: the longest, -2147483648, takes 11 characters and the
    // terminator.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", n);
    uiwTextSet(t, buf);
}

void colour(UiSpriteAttach *t, int32_t c) { uiwTextColor(t, uiwColorValue(c)); }

void boxPlace(UiSprite *s, int32_t box, float *x, float *y)
{
    // The zeros are the position used if the box call writes nothing.
    float r[4] = {0, 0, 0, 0};
    uiwBoxRect(s, r, uint16_t(box));
    *x = r[0];
    *y = r[1];
}

// Loads every emblem the cells may show: teams 0-56, the bonus teams, 221-280 and 211. The set
// must have been created first.
void loadEmblems()
{
    for (int32_t t = 0; t <= TEAMS_LAST_LISTED; t++)
        feEmblemLoad(EMBLEM_KIND, t);
    for (int32_t t = FE_BONUS_TEAM_FIRST; t <= FE_BONUS_TEAM_LAST; t++)
        feEmblemLoad(EMBLEM_KIND, t);
    for (int32_t t = TEAMS_OTHER_FIRST; t <= TEAMS_OTHER_LAST; t++)
        feEmblemLoad(EMBLEM_KIND, t);
    feEmblemLoad(EMBLEM_KIND, TEAM_EXTRA);
    // Tells feShopFree that there is an emblem set to free.
    sh().emblemsLoaded = 1;
}

// A text's index in texts is also its slot on the sprite it is attached to, so the three sprites
// must exist before this runs.
void createTexts()
{
    UiSprite *body = sprite(SHOP_ANIM_BODY), *items = sprite(SHOP_ANIM_ITEMS), *receipt = sprite(SHOP_ANIM_RECEIPT);
    for (int32_t t = 0; t < FIXED_TEXTS; t++) {
        sh().texts[t] = uiSpriteAttachText(body, t, "");
        if (kFixedText[t])
            uiwTextSetMsgFit(sh().texts[t], kFixedText[t]);
    }
    // The receipt's texts start hidden like their sprite; redrawOwned shows both together and
    // fills in the three numbers.
    for (int32_t t = SHOP_TEXT_RECEIPT; t < SHOP_TEXT_LABEL; t++) {
        sh().texts[t] = uiSpriteAttachText(receipt, t, "");
        uiwTextShow(sh().texts[t], 0);
    }
    uiwTextSetMsgFit(sh().texts[SHOP_TEXT_RECEIPT + 3], kReceiptQuestion);
    for (int32_t k = 0; k < 3; k++) {
        sh().texts[SHOP_TEXT_CAPTION + k] = uiSpriteAttachText(receipt, SHOP_TEXT_CAPTION + k, "");
        uiwTextSetMsgFit(sh().texts[SHOP_TEXT_CAPTION + k], kReceiptCaption[k]);
    }
    // Labels and prices are attached to the items sprite, so moving that one sprite scrolls all 18
    // rows.
    for (int32_t i = 0; i < FE_SHOP_ITEMS; i++) {
        UiSpriteAttach *&label = sh().texts[SHOP_TEXT_LABEL + i];
        UiSpriteAttach *&price = sh().texts[SHOP_TEXT_PRICE + i];
        label = uiSpriteAttachText(items, SHOP_TEXT_LABEL + i, "");
        price = uiSpriteAttachText(items, SHOP_TEXT_PRICE + i, "");
        uiwTextSetMsgFit(label, feShopLabel(i));
        textNumber(price, feShopPrice(FE_SHOP_ITEM_ROW + i));
    }
}

void createList(UiLayout *layout)
{
    sprite(SHOP_ANIM_BODY) = newSprite(layout, SHOP_ANIM_BODY, PLAY_STOPPED, 1);
    sprite(SHOP_ANIM_SWITCHES) = newSprite(layout, SHOP_ANIM_SWITCHES, PLAY_STOPPED, 1);
    sprite(SHOP_ANIM_ITEMS) = newSprite(layout, SHOP_ANIM_ITEMS, PLAY_STOPPED, 1);
    sprite(SHOP_ANIM_RECEIPT) = newSprite(layout, SHOP_ANIM_RECEIPT, PLAY_STOPPED, 0);
    sprite(SHOP_ANIM_BAR) = newSprite(layout, SHOP_ANIM_BAR, PLAY_STOPPED, 1);
    sprite(SHOP_ANIM_PULSE) = newSprite(layout, SHOP_ANIM_PULSE, PLAY_STOPPED, 1);
    sprite(SHOP_ANIM_CLIP) = newSprite(layout, SHOP_ANIM_CLIP, UI_SPRITE_PLAYING, 1);
    sprite(SHOP_ANIM_FRAME) = newSprite(layout, SHOP_ANIM_FRAME, UI_SPRITE_PLAYING, 1);
    uiwSpriteColorMode(sprite(SHOP_ANIM_PULSE), COLOUR_MODE_PULSE);
    // Keeps the unscrolled position. redrawCursor works out each scroll from it and not from the
    // current place, so repeated redraws cannot add up an error.
    uiwSpriteGetPos(sprite(SHOP_ANIM_ITEMS), sh().itemsPos);
    float a[4] = {0, 0, 0, 0}, b[4] = {0, 0, 0, 0};
    uiwBoxRect(sprite(SHOP_ANIM_BODY), a, ITEM_BOX_FIRST);
    uiwBoxRect(sprite(SHOP_ANIM_BODY), b, ITEM_BOX_SECOND);
    // The height of a row is the distance between the tops of the first two item boxes: tops at
    // 120 and 144 give 24.
    sh().rowHeight = b[1] - a[1];
}

void createClipAndScrollBar()
{
    UiSprite *clip = sprite(SHOP_ANIM_CLIP);
    // Without the clip sprite there is neither a clip nor a scroll bar, and feShopFree finds both
    // marks unset.
    if (!clip)
        return;
    sh().clip = uiClipFromSpriteBox(clip, SHOP_ANIM_CLIP, CLIP_BOX, CLIP_END_BOX);
    float box[4] = {0, 0, 0, 0};
    uiwBoxRect(clip, box, SCROLL_BOX);
    // The thumb is a share of the box height: a height of 340 gives 340 x 7 / 17 = 140.
    feScrollBarCreate(box[0], box[1], uiSpriteGetBoxDepth(clip, SCROLL_BOX), 0, box[3], box[3] * kThumbShare);
    sh().scrollBar = 1;
}

void placeArrows()
{
    UiSprite *body = sprite(SHOP_ANIM_BODY);
    // The slots are created even without a body sprite, because redrawCursor shows and hides them
    // in any case. Icons 2 and 3 are left for the card screen's page arrows.
    feIconSlotCreate(ICON_A_LEFT, ICON_KIND_LEFT);
    feIconSlotCreate(ICON_A_RIGHT, ICON_KIND_RIGHT);
    feIconSlotCreate(ICON_B_LEFT, ICON_KIND_LEFT);
    feIconSlotCreate(ICON_B_RIGHT, ICON_KIND_RIGHT);
    if (!body)
        return;
    feIconSlotPlaceAtBox(ICON_A_LEFT, body, ARROW_BOX_A);
    feIconSlotPlaceAtBox(ICON_A_RIGHT, body, ARROW_BOX_A + 1);
    feIconSlotPlaceAtBox(ICON_B_LEFT, body, ARROW_BOX_B);
    feIconSlotPlaceAtBox(ICON_B_RIGHT, body, ARROW_BOX_B + 1);
}

// Labels and prices of the items whose flag is set, in the owned colour.
void ownedItems()
{
    // Item i and unlock flag i share a number, so the list order and the flag order have to stay
    // in step.
    for (int32_t i = 0; i < FE_SHOP_ITEMS; i++)
        if (feIsUnlocked(i)) {
            colour(sh().texts[SHOP_TEXT_LABEL + i], COLOUR_OWNED);
            colour(sh().texts[SHOP_TEXT_PRICE + i], COLOUR_OWNED);
        }
}

void redrawCursor()
{
    const FeShopState &s = st();
    bool onItems = s.row >= FE_SHOP_ITEM_ROW;
    // The bar has a frame for each place on screen, not for each row. Row 12 with topItem 3 and
    // visibleRow 6 uses frame 3 + 6 = 9, while rows 0-2 use their own number.
    int32_t place = onItems ? FE_SHOP_ITEM_ROW + s.visibleRow : s.row;
    uiwSetFrame(sprite(SHOP_ANIM_BAR), place);
    uiwSetFrame(sprite(SHOP_ANIM_PULSE), place);
    const float *p = sh().itemsPos;
    // Scrolling moves the whole items sprite up: topItem 3 at a row height of 24 subtracts 72 from
    // y.
    uiwSpriteSetPos(sprite(SHOP_ANIM_ITEMS), UiwPos{p[0], p[1] - sh().rowHeight * float(s.topItem), p[2], p[3]});
    // Maps topItem 0-11 onto 0 to 1, so the last window puts the bar at its end.
    feScrollBarSetPos(float(s.topItem) * kScrollStep);
    feIconSlotShow(ICON_A_LEFT, s.row == ROW_SWITCH_A);
    feIconSlotShow(ICON_A_RIGHT, s.row == ROW_SWITCH_A);
    feIconSlotShow(ICON_B_LEFT, s.row == ROW_SWITCH_B);
    feIconSlotShow(ICON_B_RIGHT, s.row == ROW_SWITCH_B);
    // row indexes the table directly and must lie within 0-20, which the cursor moves ensure.
    feTicker(int32_t(kTicker[s.row]));
    colour(sh().texts[0], s.row == 0 ? COLOUR_CURSOR : COLOUR_ROW);
    for (int32_t r = ROW_SWITCH_A; r <= ROW_SWITCH_B; r++) {
        int32_t c = s.row == r ? COLOUR_CURSOR : COLOUR_ROW;
        colour(sh().texts[r], c);
        colour(sh().texts[r == ROW_SWITCH_A ? SHOP_TEXT_SWITCH_A : SHOP_TEXT_SWITCH_B], c);
    }
    for (int32_t i = 0; i < FE_SHOP_ITEMS; i++) {
        int32_t c = s.row == FE_SHOP_ITEM_ROW + i ? COLOUR_CURSOR : COLOUR_ROW;
        colour(sh().texts[SHOP_TEXT_LABEL + i], c);
        colour(sh().texts[SHOP_TEXT_PRICE + i], c);
    }
    // Has to come last: the loop above recolours every item, and this puts the owned colour back,
    // even on the row under the cursor.
    ownedItems();
}

void redrawSwitches()
{
    // The mask keeps the index inside the two-entry table.
    uiwTextSetMsgFit(sh().texts[SHOP_TEXT_SWITCH_A], kSwitchText[st().switchA & 1]);
    uiwTextSetMsgFit(sh().texts[SHOP_TEXT_SWITCH_B], kSwitchText[st().switchB & 1]);
}

void redrawOwned()
{
    const FeShopState &s = st();
    ownedItems();
    int32_t balance = shopPoints(), price = feShopPrice(s.row);
    textNumber(sh().texts[SHOP_TEXT_BALANCE], balance);
    uiwShow(sprite(SHOP_ANIM_RECEIPT), uint8_t(s.receiptShown ? 1 : 0));
    for (int32_t t = SHOP_TEXT_RECEIPT; t < SHOP_TEXT_LABEL; t++)
        uiwTextShow(sh().texts[t], uint8_t(s.receiptShown ? 1 : 0));
    // The numbers are filled in only while the receipt is visible; the balance on the list has
    // already been refreshed above.
    if (!s.receiptShown)
        return;
    textNumber(sh().texts[SHOP_TEXT_RECEIPT], balance);
    textNumber(sh().texts[SHOP_TEXT_RECEIPT + 1], price);
    // The points left after buying: 2500 with a price of 2000 shows 500. The purchase opened only
    // with enough points, so this is not negative.
    textNumber(sh().texts[SHOP_TEXT_RECEIPT + 2], balance - price);
}

// The card of a cell: team 283, 284 or 285 and its squad slot.
void cardPlayer(int32_t card, int32_t *team, int32_t *slot)
{
    *team = FE_SHOP_CARD_TEAM + card / 32;
    *slot = card % 32;
}

void drawCell(int32_t cell, int32_t cursorCell)
{
    int32_t card = st().pageCards[cell];
    UiSpriteAttach *name = sh().cardTexts[cell];
    UiQuad *badge = sh().badgeQuads[cell];
    // A card number of FE_CARDS or more marks an empty cell. 96 cards on ten pages of ten leave
    // four cells over, and their name, badge and emblem are hidden. Cells are reused from page to
    // page, so visibility is set both ways.
    bool shown = card < FE_CARDS;
    uiwTextShow(name, uint8_t(shown ? 1 : 0));
    if (badge)
        uiQuadSetVisible(badge, uint8_t(shown ? 1 : 0));
    feEmblemCellShow(cell, shown ? 1 : 0);
    if (!shown)
        return;
    int32_t team = 0, slot = 0;
    // Each of the three teams holds 32 cards: card 70 is team 283 + 2 = 285, slot 6.
    cardPlayer(card, &team, &slot);
    const char *text = dbSquadPlayerName(team, slot, 1);
    uiwTextSet(name, text ? text : "");
    bool owned = feGalleryIsSet(card) != 0;
    colour(name, owned ? COLOUR_OWNED : COLOUR_ROW);
    // The cursor's name takes the highlight after every card not owned, so
    // an owned card under the cursor keeps its colour only when no card
    // after it on the page is still to buy.
    if (!owned)
        colour(sh().cardTexts[cursorCell], COLOUR_CURSOR);
    const PlayerAttrBlock *attr = dbSquadPlayerAttrBlock(team, slot, 1);
    // Without the badge picture (it comes with the match's packs) the quad
    // would be a blank box: it stays hidden.
    int32_t n = uiPositionBadgeOfClass(int32_t(dbFieldGet(attr, DB_F_POSITION)));
    if (badge && (!uiTexFind(UI_BADGE_TEXTURE) || !uiPositionBadgeQuad(badge, n)))
        uiQuadSetVisible(badge, 0);
    // The nationality number serves as the emblem's team number, which is why loadEmblems covers
    // so many teams.
    feEmblemCellSetTeam(cell, EMBLEM_KIND, int32_t(dbFieldGet(attr, DB_F_NATIONALITY)));
}

}  // namespace

// The order matters: texts, clip and arrows attach to sprites from createList, and emblems load
// into the set created just before. The closing request for all three redraws supplies the
// colours, switch values and balance that the build leaves open.
void feShopBuild()
{
    UiLayout *layout = uiwLayoutFind(feLanguageId(SHOP_LAYOUT));
    createList(layout);
    createTexts();
    createClipAndScrollBar();
    feEmblemSetCreate();
    loadEmblems();
    placeArrows();
    feSetHeaderForMode(TITLE);
    feSetHelpBarKind(FE_HELP_MENU);
    shopRedraw(FE_SHOP_REDRAW_CURSOR | FE_SHOP_REDRAW_SWITCHES | FE_SHOP_REDRAW_OWNED);
}

void feShopRedraw()
{
    uint32_t bits = g_feRedrawBits;
    if (bits & FE_SHOP_REDRAW_CURSOR)
        redrawCursor();
    if (bits & FE_SHOP_REDRAW_SWITCHES)
        redrawSwitches();
    if (bits & FE_SHOP_REDRAW_OWNED)
        redrawOwned();
    // The pulse colour is renewed on every call, whatever the bits, or the cursor would stop
    // pulsing between moves. The card bar joins in only while a card step is active.
    uint8_t pulse[4];
    uiGetPulseColor(pulse);
    uiwSpriteColor(sprite(SHOP_ANIM_PULSE), pulse);
    if (st().cardStep != 0)
        uiwSpriteColor(sprite(SHOP_ANIM_CARD_BAR), pulse);
    // Clears all bits, including any outside the three handled here.
    g_feRedrawBits = 0;
}

// The bar and its pulse are separate sprites on the same place, so they are switched together.
void shopShowMainCursor(int32_t on)
{
    uiwShow(sprite(SHOP_ANIM_BAR), uint8_t(on ? 1 : 0));
    uiwShow(sprite(SHOP_ANIM_PULSE), uint8_t(on ? 1 : 0));
}

// The tint needs the emblem cells, and the cursor call comes last because it uses both sprites and
// the name text.
void shopTeamsCreate()
{
    UiLayout *layout = uiwLayoutFind(feLanguageId(SHOP_LAYOUT));
    UiSprite *&panel = sprite(SHOP_ANIM_TEAMS);
    panel = newSprite(layout, SHOP_ANIM_TEAMS, PLAY_STOPPED, 1);
    sprite(SHOP_ANIM_TEAM_CURSOR) = newSprite(layout, SHOP_ANIM_TEAM_CURSOR, UI_SPRITE_PLAYING, 1);
    for (int32_t n = 0; n < FE_SHOP_TEAMS; n++) {
        float x = 0, y = 0;
        boxPlace(panel, TEAM_EMBLEM_BOX + n, &x, &y);
        feEmblemCellCreate(n, EMBLEM_KIND, FE_BONUS_TEAM_FIRST + n, x, y, EMBLEM_DEPTH);
    }
    shopTeamsTint();
    sh().teamName = panel ? uiSpriteAttachText(panel, TEAM_NAME_SLOT, "") : nullptr;
    shopTeamsCursor();
}

void shopTeamsTint()
{
    // An emblem's tint depends on whether its team is open, so this must run again after a team is
    // bought.
    for (int32_t n = 0; n < FE_SHOP_TEAMS; n++)
        feEmblemCellTint(n, feIsBonusTeamOpen(FE_BONUS_TEAM_FIRST + n) ? 1 : 0);
}

void shopTeamsCursor()
{
    // Cursor 2 means the third bonus team, 57 + 2 = 59, with its emblem in box 41 + 2 = 43.
    int32_t team = FE_BONUS_TEAM_FIRST + st().teamCursor;
    if (sprite(SHOP_ANIM_TEAMS) && sprite(SHOP_ANIM_TEAM_CURSOR))
        uiwPlaceAtBoxKeepZ(sprite(SHOP_ANIM_TEAMS), uint16_t(TEAM_EMBLEM_BOX + st().teamCursor),
                           sprite(SHOP_ANIM_TEAM_CURSOR));
    const char *name = dbTeamName(team, 0, 0);
    uiwTextSet(sh().teamName, name ? name : "");
}

void shopTeamsFree()
{
    for (int32_t n = 0; n < FE_SHOP_TEAMS; n++)
        feEmblemCellRemove(n);
    sprite(SHOP_ANIM_TEAMS) = uiwSpriteFree(sprite(SHOP_ANIM_TEAMS));   // with the name
    sprite(SHOP_ANIM_TEAM_CURSOR) = uiwSpriteFree(sprite(SHOP_ANIM_TEAM_CURSOR));
    // The text went with its panel sprite, so the pointer is dropped here and not freed again.
    sh().teamName = nullptr;
}

// Creates the fixed frame of ten cells. Names, badge pictures and emblems are filled in by
// shopCardsDraw, which needs pageCards to be set.
void shopCardsCreate()
{
    UiLayout *layout = uiwLayoutFind(feLanguageId(SHOP_LAYOUT));
    UiSprite *&panel = sprite(SHOP_ANIM_CARDS);
    panel = newSprite(layout, SHOP_ANIM_CARDS, PLAY_STOPPED, 1);
    sprite(SHOP_ANIM_CARD_BAR) = newSprite(layout, SHOP_ANIM_CARD_BAR, UI_SPRITE_PLAYING, 1);
    sprite(SHOP_ANIM_CARD_MARK) = newSprite(layout, SHOP_ANIM_CARD_MARK, UI_SPRITE_PLAYING, 1);
    uiwSpriteColorMode(sprite(SHOP_ANIM_CARD_BAR), COLOUR_MODE_PULSE);
    // Slots 0-9 are the cells' names and slot 10 is the page number.
    for (int32_t t = 0; t < SHOP_CARD_TEXTS; t++)
        sh().cardTexts[t] = panel ? uiSpriteAttachText(panel, t, "") : nullptr;
    sh().badges = uiGroupCreate();
    if (sh().badges) {
        uiGroupSetDepth(sh().badges, BADGE_DEPTH);
        uiGroupSetVisible(sh().badges, 1);
    }
    for (int32_t cell = 0; cell < FE_SHOP_CARD_CELLS; cell++) {
        float x = 0, y = 0;
        boxPlace(panel, CARD_BADGE_BOX + cell, &x, &y);
        // A cell without a quad keeps a null badge, and drawCell tests for that.
        UiQuad *q = sh().badges ? uiGroupAddQuad(sh().badges) : nullptr;
        if (q) {
            const float pos[4] = {x, y, 0.0f, 1.0f};
            uiQuadSetPos(q, pos);
            uiQuadSetRect(q, 0.0f, 0.0f, float(UI_BADGE_W), float(UI_BADGE_H));
        }
        sh().badgeQuads[cell] = q;
        boxPlace(panel, CARD_EMBLEM_BOX + cell, &x, &y);
        // Team 0 is only a start value; drawCell sets the real emblem when it fills the cell.
        feEmblemCellCreate(cell, EMBLEM_KIND, 0, x, y, EMBLEM_DEPTH);
    }
    feIconSlotCreate(ICON_PAGE_BACK, ICON_KIND_LEFT);
    feIconSlotCreate(ICON_PAGE_ON, ICON_KIND_RIGHT);
    if (panel) {
        feIconSlotPlaceAtBox(ICON_PAGE_BACK, panel, CARD_ARROW_BACK_BOX);
        feIconSlotPlaceAtBox(ICON_PAGE_ON, panel, CARD_ARROW_ON_BOX);
    }
    feIconSlotShow(ICON_PAGE_BACK, 1);
    feIconSlotShow(ICON_PAGE_ON, 1);
}

void shopCardsDraw()
{
    const FeShopState &s = st();
    // Cells run down the columns: column 1, row 3 is cell 5 x 1 + 3 = 8.
    int32_t cursorCell = FE_SHOP_CARD_ROWS * s.cardColumn + s.cardRow;
    for (int32_t cell = 0; cell < FE_SHOP_CARD_CELLS; cell++)
        drawCell(cell, cursorCell);
    char page[16];
    // Pages count from 0 in the state and from 1 on screen, so page 0 reads 1/10.
    std::snprintf(page, sizeof page, "%d/%d\n", s.cardPage + 1, int32_t(FE_SHOP_CARD_PAGES));
    uiwTextSet(sh().cardTexts[CARD_PAGE_TEXT], page);
    shopCardsCursor();
}

// Moves just the bar and the mark: cell 8 uses boxes 8 and 28. Name colours are set in drawCell,
// so a change of highlight needs shopCardsDraw.
void shopCardsCursor()
{
    const FeShopState &s = st();
    UiSprite *panel = sprite(SHOP_ANIM_CARDS);
    if (!panel)
        return;
    int32_t cell = FE_SHOP_CARD_ROWS * s.cardColumn + s.cardRow;
    if (sprite(SHOP_ANIM_CARD_BAR))
        uiwPlaceAtBoxKeepZ(panel, uint16_t(cell), sprite(SHOP_ANIM_CARD_BAR));
    if (sprite(SHOP_ANIM_CARD_MARK))
        uiwPlaceAtBoxKeepZ(panel, uint16_t(CARD_CURSOR_MARK_BOX + cell), sprite(SHOP_ANIM_CARD_MARK));
}

void shopCardsFree()
{
    for (int32_t a : {SHOP_ANIM_CARDS, SHOP_ANIM_CARD_BAR, SHOP_ANIM_CARD_MARK})
        sprite(a) = uiwSpriteFree(sprite(a));   // the names and the page with them
    for (UiSpriteAttach *&t : sh().cardTexts)
        t = nullptr;
    for (int32_t cell = 0; cell < FE_SHOP_CARD_CELLS; cell++)
        feEmblemCellRemove(cell);
    if (sh().badges)
        uiGroupDestroy(sh().badges);
    // The quads belong to the group and go with it, so the group and the quad pointers are all
    // cleared to keep later calls off freed objects.
    sh().badges = nullptr;
    for (UiQuad *&q : sh().badgeQuads)
        q = nullptr;
    feIconSlotFree(ICON_PAGE_BACK);
    feIconSlotFree(ICON_PAGE_ON);
}

void feShopFree()
{
    // The sub-screens go first, as their emblem cells must be removed before the emblem set is
    // freed. Both calls are made even if neither screen is open.
    shopTeamsFree();
    shopCardsFree();
    for (UiSprite *&s : sh().sprites)
        s = uiwSpriteFree(s);   // with their texts
    for (UiSpriteAttach *&t : sh().texts)
        t = nullptr;
    if (sh().emblemsLoaded)
        feEmblemSetFree();
    // Clearing this mark, like the scroll bar's and the clip's below, keeps a second call from
    // freeing the same object twice.
    sh().emblemsLoaded = 0;
    if (sh().scrollBar)
        feScrollBarDestroy();
    sh().scrollBar = 0;
    if (sh().clip)
        uiClipFree(sh().clip);
    sh().clip = nullptr;
    feIconSlotsFree();
}
