// Screen header over layout 65559: sprite i shows animation i.
#include "prg/ui/screen/scr_header.h"

#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/text/txt_object.h"

#include <initializer_list>

namespace {

// Shows a screen header made of one sprite per layout animation, with a title text, an icon and a
// choice of variant sprites. The first uiScreenHeaderSet builds the sprites and a task; later
// calls only change what differs or is visible. The task's step keeps the sprites aligned with the
// animated sprite 0 and holds the title back until that sprite stops. All state is in g, whose
// record can be saved and later restored, even after the header was destroyed.
const uint32_t kLayout = 65559;

struct Header {
    UiSprite *sprites[UI_HEADER_SPRITES];
    int32_t count;
    UiSpriteAttach *text;
    UiTask *task;
    UiHeaderRecord rec = {UI_HEADER_NO_ICON, 6, 0, 0, 0, {}};
    int32_t created;
    int32_t animate;
};
Header g;

// Returns null past the built count, so a layout with fewer animations leaves the higher numbers
// without a sprite.
UiSprite *sprite(int32_t n) { return n >= 0 && n < g.count ? g.sprites[n] : nullptr; }

// Shows at most one of sprites 1-6: variant 2 shows sprite 3, and a variant outside 0-5 shows none
// of them. Sprite 11 goes with every variant but 3.
void applyVariant()
{
    for (int32_t i = 1; i <= 6; i++)
        uiSpriteSetVisible(sprite(i), i == g.rec.variant + 1 ? g.rec.variantVisible : 0);
    uiSpriteSetVisible(sprite(11), g.rec.variantVisible && g.rec.variant != 3 ? 1 : 0);
}

void placeAt(UiSprite *s, float x, float y)
{
    float pos[4];
    if (!s)
        return;
    uiSpriteGetPos(s, pos);
    pos[0] = x;
    pos[1] = y;
    uiSpriteSetPos(s, pos);
}

bool build()
{
    UiLayout *l = uiLayoutFind(kLayout);
    if (!l)
        return false;
    // The layout may have come in before its texture pack; its sprites draw
    // with the textures registered now.
    uiLayoutBindTextures(l);
    const UiLayTable<UiLayAnim> *anims = l->data ? l->data->anims.get() : nullptr;
    int32_t n = anims ? int32_t(anims->count) : 0;
    if (n > UI_HEADER_SPRITES)
        n = UI_HEADER_SPRITES;
    for (int32_t i = 0; i < n; i++) {
        UiSprite *s = uiSpriteCreate(l);
        g.sprites[i] = s;
        uiSpriteSetAnim(s, i);
        uiSpriteSetVisible(s, 1);
    }
    g.count = n;
    for (int32_t k : {0, 8, 10})
        uiSpriteSetPlayState(sprite(k), 2);
    g.task = uiTaskCreate(nullptr, uiScreenHeaderStep, nullptr, 0, nullptr);
    uiTaskAdd(g.task);
    g.animate = 1;
    g.created = 1;
    return true;
}

}  // namespace

UiSprite *uiScreenHeaderSprite(int32_t n) { return g.created ? sprite(n) : nullptr; }

void uiScreenHeaderSet(int32_t icon, int32_t variant, int32_t titleMsgId, int32_t decorationVisible,
                       int32_t variantVisible)
{
    bool built = false;
    if (!g.created) {
        if (!build())
            return;
        built = true;
    }
    if (icon != g.rec.icon) {
        g.rec.icon = icon;
        // Icons 0-6 are frame numbers; any other value shows frame 0.
        uiSpriteGoToFrame(sprite(7), int16_t(icon > 6 || icon < 0 ? 0 : icon));
    }
    g.rec.variant = variant;
    g.rec.variantVisible = uint8_t(variantVisible ? 1 : 0);
    uiScreenHeaderSetText(titleMsgId);
    g.rec.decorationVisible = uint8_t(decorationVisible ? 1 : 0);
    uiSpriteSetVisible(sprite(8), g.rec.decorationVisible);
    applyVariant();
    // Runs one step at once so that a header just built is placed before its task first runs.
    if (built)
        uiScreenHeaderStep(nullptr);
}

void uiScreenHeaderSetText(int32_t id)
{
    if (!g.created)
        return;
    const char *s = uiMsgGetText(MsgId(id));
    // With no message the old title and its recorded id both stay, so the record still matches
    // what is shown.
    if (!s)
        return;
    // After a rebuild there is no attachment, so the text is attached even when the id equals the
    // recorded one.
    if (!g.text)
        g.text = uiSpriteAttachText(sprite(9), 0, s);
    else if (id != g.rec.titleMsgId)
        uiTextSetString(uiSpriteAttachGetText(g.text), s);
    g.rec.titleMsgId = id;
}

void uiScreenHeaderShowDecor(int32_t visible)
{
    if (!g.created)
        return;
    g.rec.decorationVisible = uint8_t(visible ? 1 : 0);
    uiSpriteSetVisible(sprite(8), g.rec.decorationVisible);
}

void uiScreenHeaderShowVariant(int32_t visible)
{
    if (!g.created)
        return;
    g.rec.variantVisible = uint8_t(visible ? 1 : 0);
    applyVariant();
}

// Stopping sprite 0 also makes the next step show the title, which depends on its play state.
void uiScreenHeaderAnimate(int32_t on)
{
    for (int32_t k : {0, 8, 10})
        uiSpriteSetPlayState(sprite(k), on ? 2 : 0);
}

UiHeaderRecord *uiScreenHeaderSave(UiHeaderRecord *out)
{
    if (out)
        *out = g.rec;
    return out;
}

void uiScreenHeaderRestore(const UiHeaderRecord *r)
{
    if (r)
        uiScreenHeaderSet(r->icon, r->variant, r->titleMsgId, r->decorationVisible, r->variantVisible);
}

int32_t uiScreenHeaderDestroy()
{
    for (int32_t i = 0; i < g.count; i++)
        uiSpriteDestroy(g.sprites[i]);
    if (g.task)
        uiTaskDestroy(g.task);
    // The saved record keeps its values except the icon, which goes back to
    // "none" so that the next set applies its icon to the rebuilt sprite.
    UiHeaderRecord rec = g.rec;
    rec.icon = UI_HEADER_NO_ICON;
    g = Header();
    g.rec = rec;
    return 1;
}

int32_t uiScreenHeaderStep(void *)
{
    if (!g.created || !g.animate)
        return 0;
    UiSprite *decor = sprite(8);
    // Frames before 10 play once as a lead-in; after that the sprite loops over frames 10-183.
    if (decor && uiSpriteGetFrame(decor) > 183)
        uiSpriteGoToFrame(decor, 10);
    float box[4] = {0, 0, 0, 0};
    // These sprites follow box 0 of sprite 0 as it animates; the zeros place them at the origin if
    // no box is written.
    uiSpriteGetBoxRect(sprite(0), box, 0);
    for (int32_t k : {1, 2, 3, 4, 5, 6, 7, 10})
        placeAt(sprite(k), box[0], box[1]);
    for (int32_t k : {8, 9, 11})
        placeAt(sprite(k), 0, 0);
    if (UiSprite *hand = sprite(11)) {
        int32_t n = uiSpriteGetFrameCount(hand);
        // Advances by hand one frame per step and wraps: with 12 frames, 11 is followed by 0. The
        // test on n avoids a modulo by zero.
        uiSpriteGoToFrame(hand, int16_t(n > 0 ? (uiSpriteGetFrame(hand) + 1) % n : 0));
    }
    uiSpriteSetVisible(sprite(9), uiSpriteGetPlayState(sprite(0)) == 0 ? 1 : 0);
    return 0;
}
