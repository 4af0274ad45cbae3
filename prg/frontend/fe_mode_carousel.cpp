// The mode-select carousel: nine item sprites on 90-frame tracks round the
// screen, each resting on frame 10k + 5 of its track where k is its place
// counted from the back (the chosen item in front on frame 45); a turn
// steps every track a frame a frame until the chosen item is in front.
// The highlights glow on the items near the front; the title and the two
// neighbour labels name the chosen item and its neighbours.
#include "prg/frontend/fe_mode_local.h"

#include <initializer_list>

#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_services.h"
#include "prg/ui/screen/conv_uiw.h"
#include "prg/ui/sprite/spr_sprite.h"

ModePanel g_modePanel;

namespace {

enum : uint8_t { PLAY_STOPPED = 0 };
enum : int32_t { PLACES = FE_ITEMS, HELP_CAROUSEL = 0 };

constexpr float kLabelX = 176.0f, kNamesY = 8.0f;
constexpr uint32_t kTitles[FE_ITEMS] = {0xc8000c, 0xc80011, 0xc8002e, 0xc80027, 0xc80006,
                                        0xc80028, 0xc80012, 0x389002d, 0x3870011};
// The dimmed look while a list or question is over the carousel.
constexpr uint8_t kDimColour[4] = {255, 255, 255, 70};
constexpr uint8_t kDimItemAlpha = 50;
constexpr uint8_t kNormalColour[4] = {255, 255, 255, 255};

ModePanel &panel() { return g_modePanel; }
UiSprite *&slot(int32_t n) { return g_modePanel.sprites[n]; }

UiSprite *newSprite(int32_t anim, int32_t frame)
{
    return panel().layout ? uiwSpriteNew(panel().layout, anim, frame, PLAY_STOPPED, 0, 1) : nullptr;
}

void place(UiSprite *s, float x, float y)
{
    if (s)
        uiwSpriteSetPos(s, UiwPos{x, y, 0.0f, 1.0f});
}

void freeSlot(int32_t n) { slot(n) = uiwSpriteFree(slot(n)); }

int32_t wrap(int32_t item) { return (item % FE_ITEMS + FE_ITEMS) % FE_ITEMS; }

void itemsCreate()
{
    int32_t chosen = g_feMainMenu.item;
    for (int32_t i = 0; i < FE_ITEMS; i++) {
        int32_t rest = modeRestFrame(chosen, i);
        slot(MODE_SPR_ITEM + i) = newSprite(MODE_ANIM_ITEM + i, rest);
        slot(MODE_SPR_GLOW + i) = newSprite(MODE_ANIM_GLOW + i, 0);
        if (rest == MODE_FRONT_FRAME)
            uiwGoToLastFrame(slot(MODE_SPR_GLOW + i));
    }
    panel().settled = 1;
    panel().speed = 0;
}

// The highlights while at rest: the front one glows, the others are out.
void glowsAtRest()
{
    for (int32_t i = 0; i < FE_ITEMS; i++) {
        UiSprite *g = slot(MODE_SPR_GLOW + i);
        if (!g)
            continue;
        if (modeRestFrame(g_feMainMenu.item, i) == MODE_FRONT_FRAME)
            uiwGoToLastFrame(g);
        else
            uiwSetFrame(g, 0);
    }
}

void itemsAtRest()
{
    for (int32_t i = 0; i < FE_ITEMS; i++)
        uiwSetFrame(slot(MODE_SPR_ITEM + i), modeRestFrame(g_feMainMenu.item, i));
    glowsAtRest();
}

// While turning, the highlights near the front follow their items.
void glowsFollow()
{
    for (int32_t i = 0; i < FE_ITEMS; i++) {
        int32_t f = uiwGetFrame(slot(MODE_SPR_ITEM + i));
        uiwSetFrame(slot(MODE_SPR_GLOW + i), f >= MODE_GLOW_FIRST && f <= MODE_GLOW_LAST ? f : 0);
    }
}

}  // namespace

int32_t modeRestFrame(int32_t chosen, int32_t item) { return 10 * wrap(chosen - item + 4) + 5; }

// The title of the chosen item and the names of its two neighbours.
void feModeNames()
{
    int32_t chosen = g_feMainMenu.item;
    freeSlot(MODE_SPR_TITLE);
    freeSlot(MODE_SPR_PREV_LABEL);
    freeSlot(MODE_SPR_NEXT_LABEL);
    slot(MODE_SPR_TITLE) = newSprite(MODE_ANIM_TITLE + chosen, 0);
    slot(MODE_SPR_PREV_LABEL) = newSprite(MODE_ANIM_LABEL + wrap(chosen - 1), 0);
    slot(MODE_SPR_NEXT_LABEL) = newSprite(MODE_ANIM_LABEL + wrap(chosen + 1), 0);
    place(slot(MODE_SPR_TITLE), 0.0f, kNamesY);
    place(slot(MODE_SPR_PREV_LABEL), -kLabelX, kNamesY);
    place(slot(MODE_SPR_NEXT_LABEL), kLabelX, kNamesY);
    for (int32_t n : {MODE_SPR_TITLE, MODE_SPR_PREV_LABEL, MODE_SPR_NEXT_LABEL})
        if (slot(n))
            uiwAttachMsgText(slot(n), 0);
    feTicker(int32_t(kTitles[chosen]));
}

int32_t feModeCarouselIntro()
{
    ModePanel &p = panel();
    if (p.intro == 0) {
        slot(MODE_SPR_FRAME) = newSprite(MODE_ANIM_FRAME, 0);
        itemsCreate();
        feSetHelpBarKind(HELP_CAROUSEL);
        feTicker(int32_t(kTitles[g_feMainMenu.item]));
    } else if (slot(MODE_SPR_FRAME)) {
        uiwSetFrame(slot(MODE_SPR_FRAME), p.intro < MODE_INTRO_DONE ? p.intro : MODE_INTRO_DONE - 1);
    }
    if (p.intro == MODE_INTRO_TITLE)
        feModeNames();
    if (p.intro == MODE_INTRO_DONE) {
        freeSlot(MODE_SPR_FRAME);
        p.intro = 0;
        return 1;
    }
    p.intro++;
    return 0;
}

void feModeCarouselBuild()
{
    itemsCreate();
    feModeNames();
}

void feModeTurn(int32_t direction)
{
    ModePanel &p = panel();
    p.direction = direction;
    p.speed = direction == 1 ? -1 : 1;
    p.settled = 0;
    feModeNames();
}

void feModeCarouselStep()
{
    ModePanel &p = panel();
    if (!slot(MODE_SPR_ITEM))
        return;
    if (p.speed == 0) {
        itemsAtRest();
        p.settled = 1;
        return;
    }
    for (int32_t i = 0; i < FE_ITEMS; i++) {
        UiSprite *s = slot(MODE_SPR_ITEM + i);
        int32_t f = uiwGetFrame(s) + p.speed, last = uiwLastFrameIndex(s);
        uiwSetFrame(s, f < 0 ? 0 : f > last ? last : f);
    }
    p.settled = 0;
    glowsFollow();
    if (uiwGetFrame(slot(MODE_SPR_ITEM + g_feMainMenu.item)) == MODE_FRONT_FRAME) {
        p.speed = 0;
        itemsAtRest();
    }
}

void feModeSpriteDim(int32_t on)
{
    for (int32_t n = 0; n < MODE_SPRITES; n++) {
        UiSprite *s = slot(n);
        if (!s)
            continue;
        uiwSpriteColorMode(s, on ? 2 : 0);
        uiwSpriteColor(s, on ? kDimColour : kNormalColour);
        if (on && n >= MODE_SPR_ITEM && n < int32_t(MODE_SPR_ITEM) + int32_t(FE_ITEMS))
            uiSpriteSetAlpha(s, kDimItemAlpha);
    }
}

void feModeSpritesFree()
{
    for (int32_t n = 0; n < MODE_SPRITES; n++)
        freeSlot(n);
}

int32_t feModeItemFrame(int32_t item)
{
    UiSprite *s = item >= 0 && item < FE_ITEMS ? slot(MODE_SPR_ITEM + item) : nullptr;
    return s ? uiwGetFrame(s) : -1;
}

int32_t feModeSettled() { return panel().settled; }
int32_t feModeIntroCounter() { return panel().intro; }
int32_t feModeTitleShown() { return slot(MODE_SPR_TITLE) ? 1 : 0; }
