// The element kit: element and sprite groups, tweens and delays, and the
// placement helpers (see hud_kit.h).
#include "prg/hud/hud_kit.h"

#include "core/heap.h"
#include "prg/hud/hud.h"
#include "prg/hud/hud_pending.h"
#include "prg/ui/core/rs_state.h"
#include "prg/ui/screen/scr_util.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/text/txt_object.h"

namespace {

// Play state and colour mode values handed to the sprite toolkit when hudSpriteGroupCreate sets up
// a sprite.
enum : uint8_t { PLAY_STOPPED = 1, ALPHA_MODE = 2 };

// Each attachment kind has its own release call, so the kind must be read while the attachment is
// still alive. A kind outside the three listed is left alone.
void freeElement(UiSpriteAttach *a)
{
    if (!a)
        return;
    switch (uiSpriteAttachGetKind(a)) {
    case UI_ATTACH_TEXT: uiSpriteTextAttachFree(a); break;
    case UI_ATTACH_GROUP: uiSpriteGroupAttachFree(a); break;
    case UI_ATTACH_SPRITE: uiSpriteSpriteAttachFree(a); break;
    default: break;
    }
}

}  // namespace

// ---------------------------------------------------------------- element groups

HudGroup *hudGroupCreate(int32_t n)
{
    if (n <= 0)
        return nullptr;
    // Zeroed memory matters here: a null entry is what marks an element as empty for the -1 search
    // in hudGroupSetElement and for the destroy calls.
    auto *g = static_cast<HudGroup *>(memCalloc(1, sizeof(HudGroup)));
    if (!g)
        return nullptr;
    g->elements = static_cast<UiSpriteAttach **>(memCalloc(uint32_t(n), sizeof(UiSpriteAttach *)));
    if (!g->elements) {
        memFree(g);
        return nullptr;
    }
    g->count = n;
    return g;
}

// Null stands for an empty element as well as for a null group or a bad index, so callers can't
// tell these apart.
UiSpriteAttach *hudGroupElement(const HudGroup *g, int32_t i)
{
    return g && i >= 0 && i < g->count ? g->elements[i] : nullptr;
}

int32_t hudGroupSetElement(HudGroup *g, int32_t i, UiSpriteAttach *element)
{
    if (!g)
        return i;
    if (i == -1) {
        // Starting from 0 gives a full group its fallback: with elements 0 to 2 all taken, -1
        // resolves to 0 and the new pointer replaces the one held there. With only element 1
        // empty, it resolves to 1.
        i = 0;
        for (int32_t k = 0; k < g->count; k++)
            if (!g->elements[k]) {
                i = k;
                break;
            }
    }
    if (i >= 0 && i < g->count)
        g->elements[i] = element;
    return i;
}

// Frees the attachment by its kind, then empties the element so that a second destroy finds null
// and a later -1 store can use it again.
void hudGroupDestroyElement(HudGroup *g, int32_t i)
{
    if (!g || i < 0 || i >= g->count)
        return;
    freeElement(g->elements[i]);
    g->elements[i] = nullptr;
}

void hudGroupDestroy(HudGroup *g)
{
    if (!g)
        return;
    // The elements go first, because hudGroupDestroyElement still reads the array and the count
    // that are released below.
    for (int32_t i = 0; i < g->count; i++)
        hudGroupDestroyElement(g, i);
    memFree(g->elements);
    memFree(g);
}

// For each record, takes the slot's message, lets the filter replace it, attaches the result and
// stores the attachment in the group. Without a group the texts are still attached and shown, but
// no element keeps their pointers.
void hudFillTexts(HudGroup *g, UiSprite *sprite, const HudTextFill *records, int32_t n)
{
    if (!sprite || !records)
        return;
    for (int32_t k = 0; k < n; k++) {
        const HudTextFill &r = records[k];
        int32_t msg = uiSpriteGetSlotTextId(sprite, r.slot);
        const char *text = msg >= 0 ? uiMsgGetText(MsgId(msg)) : nullptr;
        // The filter gets null when the slot has no message id, so it has to cope with that. If it
        // returns null the message text stands, and if that is null too a single space is
        // attached.
        if (r.filter) {
            const char *f = r.filter(text);
            text = f ? f : text;
        }
        UiSpriteAttach *a = uiSpriteAttachText(sprite, r.slot, text ? text : " ");
        UiText *t = uiSpriteAttachGetText(a);
        if (t) {
            uiTextAlignOrFit(t, uiSpriteGetSlotAlign(sprite, r.slot));
            uiTextSetLayer(t, HUD_QUEUE);
            uiTextSetVisible(t, 1);
        }
        if (g)
            hudGroupSetElement(g, r.element, a);
    }
}

// Yields null for quad groups and child sprites, which is why the three text setters below can be
// called on any kind of element and change only texts.
static UiText *elementText(UiSpriteAttach *a)
{
    return a && uiSpriteAttachGetKind(a) == UI_ATTACH_TEXT ? uiSpriteAttachGetText(a) : nullptr;
}

void hudElementTextSetVisible(UiSpriteAttach *element, int32_t b)
{
    if (UiText *t = elementText(element))
        uiTextSetVisible(t, uint8_t(b != 0));
}

void hudElementTextSet(UiSpriteAttach *element, const char *s)
{
    if (UiText *t = elementText(element))
        uiTextSetString(t, s);
}

void hudElementTextSetAlpha(UiSpriteAttach *element, uint8_t a)
{
    if (UiText *t = elementText(element))
        uiTextSetAlpha(t, a);
}

// ---------------------------------------------------------------- sprite groups

HudSpriteGroup *hudSpriteGroupCreate(uint32_t layoutId, const int32_t *ids, int32_t n)
{
    auto *g = static_cast<HudSpriteGroup *>(memCalloc(1, sizeof(HudSpriteGroup)));
    UiLayout *layout = uiLayoutFind(layoutId);
    if (!g || !layout || !ids || n <= 0)
        return g;
    g->sprites = static_cast<UiSprite **>(memCalloc(uint32_t(n), sizeof(UiSprite *)));
    if (!g->sprites)
        return g;
    // The count is set only once the array exists, so a group with no array never has a count
    // above 0.
    g->count = n;
    for (int32_t i = 0; i < n; i++) {
        UiSprite *s = uiSpriteCreate(layout);
        // A sprite that can't be created leaves a null entry instead of shifting the rest, so
        // sprite i still belongs to ids[i].
        if (!s)
            continue;
        uiSpriteSetAnim(s, ids[i]);
        uiSpriteGoToFrame(s, 0);
        uiSpriteSetVisible(s, 0);
        uiSpriteSetPlayState(s, PLAY_STOPPED);
        // The toolkit applies a sprite's alpha in this colour mode only:
        // the overlays' fades go through it.
        uiSpriteSetColorMode(s, ALPHA_MODE);
        g->sprites[i] = s;
    }
    return g;
}

void hudSpriteGroupDestroy(HudSpriteGroup *g)
{
    if (!g)
        return;
    for (int32_t i = 0; i < g->count; i++)
        uiSpriteDestroy(g->sprites[i]);
    memFree(g->sprites);
    memFree(g);
}

void hudSpriteGroupSetVisible(HudSpriteGroup *g, int32_t b)
{
    for (int32_t i = 0; g && i < g->count; i++)
        uiSpriteSetVisible(g->sprites[i], uint8_t(b != 0));
}

void hudSpriteGroupSetAlpha(HudSpriteGroup *g, uint8_t a)
{
    for (int32_t i = 0; g && i < g->count; i++)
        uiSpriteSetAlpha(g->sprites[i], a);
}

// One walk for two jobs: an alpha of 0 or more sets the alpha and ignores visible, while a
// negative alpha sets the visibility. Child sprites fall through to the text setters, which skip
// them.
static void elementsApply(HudGroup *elements, int32_t alpha, int32_t visible)
{
    for (int32_t i = 0; elements && i < elements->count; i++) {
        UiSpriteAttach *a = elements->elements[i];
        if (!a)
            continue;
        if (uiSpriteAttachGetKind(a) == UI_ATTACH_GROUP) {
            // The object pointer may be read as a UiGroup only after the kind check above.
            auto *g = static_cast<UiGroup *>(a->object);
            if (alpha >= 0)
                uiGroupSetAlpha(g, uint8_t(alpha));
            else
                uiGroupSetVisible(g, uint8_t(visible != 0));
        } else if (alpha >= 0) {
            hudElementTextSetAlpha(a, uint8_t(alpha));
        } else {
            hudElementTextSetVisible(a, visible);
        }
    }
}

void hudOverlaySetAlpha(HudSpriteGroup *sprites, HudGroup *elements, uint8_t a)
{
    hudSpriteGroupSetAlpha(sprites, a);
    // The uint8_t alpha widens to 0-255 and so can't be mistaken for the negative value that
    // selects visibility; even alpha 0 is applied as an alpha.
    elementsApply(elements, a, 0);
}

void hudOverlaySetVisible(HudSpriteGroup *sprites, HudGroup *elements, int32_t b)
{
    hudSpriteGroupSetVisible(sprites, b);
    elementsApply(elements, -1, b);
}

UiSprite *hudSpriteGroupSprite(const HudSpriteGroup *g, int32_t i)
{
    return g && i >= 0 && i < g->count ? g->sprites[i] : nullptr;
}

// ---------------------------------------------------------------- tweens and delays

void hudTweenSetValue(HudTween *t, int32_t v)
{
    if (t) {
        t->value = v;
        t->target = 0;
    }
}

void hudDelaySet(HudDelay *d, int32_t frames)
{
    if (d) {
        d->frames = frames;
        d->elapsed = 0;
    }
}

// Restarting the step count gives the move to the new target its full number of steps from the
// current value.
void hudTweenSetTarget(HudTween *t, int32_t target)
{
    if (t) {
        t->target = target;
        t->step = 0;
    }
}

void hudTweenSetSteps(HudTween *t, int32_t steps)
{
    if (t) {
        t->steps = steps;
        t->step = 0;
    }
}

// Each step closes the remaining distance over the steps left; the last
// step lands on the target.
int32_t hudTweenStep(HudTween *t)
{
    if (!t)
        return 0;
    // The test keeps the divisor at 1 or more. With value 0, target 100 and steps 4, the calls
    // give 33, 66 and 100: 100/3, then 67/2, then 34/1. Steps of 1 or less jump straight to the
    // target.
    if (t->step + 1 < t->steps) {
        t->value += (t->target - t->value) / (t->steps - t->step - 1);
        t->step += 1;
    } else {
        t->value = t->target;
    }
    return t->value;
}

// Judged by the value alone, not by the step count, so a tween whose target equals its value is
// idle at once.
int32_t hudTweenActive(const HudTween *t) { return t && t->value != t->target; }

// Returns 1 once the display time is over, and keeps doing so until the delay is set again. With
// frames 3, the first three calls return 0 and the fourth returns 1. A delay of 0 or fewer frames
// is off and never reports an end.
int32_t hudDelayStep(HudDelay *d)
{
    if (!d || d->frames <= 0)
        return 0;
    if (d->elapsed >= d->frames)
        return 1;
    d->elapsed += 1;
    return 0;
}

// Switches the delay off: with 0 frames hudDelayStep keeps returning 0, unlike hudDelayExpire,
// after which it returns 1.
void hudDelayClear(HudDelay *d) { hudDelaySet(d, 0); }

// Equal nonzero counts make the next hudDelayStep return 1 straight away, whatever time was left.
void hudDelayExpire(HudDelay *d)
{
    if (d)
        d->frames = d->elapsed = 1;
}

// ---------------------------------------------------------------- placement

void hudBoxRect(float out[4], const UiSprite *sprite, int32_t box, int32_t originBox, const float *size)
{
    // The zeros serve a null sprite, which gives position 0, 0 and either the given size or an
    // empty one.
    float r[4] = {0, 0, 0, 0}, o[4] = {0, 0, 0, 0};
    if (sprite) {
        uiSpriteGetBoxRect(sprite, r, uint16_t(box));
        uiSpriteGetBoxRect(sprite, o, uint16_t(originBox));
    }
    // Only the position is relative: a box at (120, 40) with its origin box at (100, 30) gives
    // (20, 10), while width and height stay the box's own.
    out[0] = r[0] - o[0];
    out[1] = r[1] - o[1];
    out[2] = size ? size[0] : r[2];
    out[3] = size ? size[1] : r[3];
}

UiSpriteAttach *hudAttachQuadGroup(UiSprite *sprite, int32_t box, int32_t n)
{
    UiSpriteAttach *a = sprite ? uiSpriteAttachGroup(sprite, box) : nullptr;
    if (!a)
        return nullptr;
    uiSpriteAttachSetFlags(a, UI_ATTACH_KEEP_QUAD_SIZES);
    if (auto *g = static_cast<UiGroup *>(a->object)) {
        g->kind = 1;
        uiGroupSetLayer(g, HUD_QUEUE);
    }
    // The quads start hidden so that nothing shows until a caller fills one, as
    // hudQuadSetTeamTexture does. A quad that can't be added is skipped and the group is still
    // returned.
    for (int32_t i = 0; i < n; i++)
        if (UiQuad *q = uiSpriteGroupAddQuad(a))
            uiQuadSetVisible(q, 0);
    return a;
}

// The kind is checked first because the object is a UiGroup only for group attachments.
UiQuad *hudAttachedQuad(UiSpriteAttach *element, int32_t i)
{
    if (!element || uiSpriteAttachGetKind(element) != UI_ATTACH_GROUP)
        return nullptr;
    return uiGroupGetQuad(static_cast<UiGroup *>(element->object), i);
}

int32_t hudTeamTextureNumber(int32_t side, int32_t kind)
{
    // Side picks the row and kind the column, so side 1 with kind 0 is texture 1 and side 0 with
    // kind 1 is texture 2. The masks below use only the lowest bit, so no argument can index
    // outside the table.
    static const int32_t kTable[2][2] = {{0, 2}, {1, 3}};
    return kTable[side & 1][kind & 1];
}

void hudQuadSetTeamTexture(UiQuad *q, int32_t side, int32_t kind, const UiSprite *sprite, int32_t box,
                           int32_t originBox)
{
    if (!q)
        return;
    hudMatchTeamTextureApply(q, hudTeamTextureNumber(side, kind));
    uiQuadSetVisible(q, 1);
    // Without a sprite the quad keeps its present rectangle and only the texture and visibility
    // change.
    if (sprite) {
        float r[4];
        hudBoxRect(r, sprite, box, originBox, nullptr);
        uiQuadSetRect(q, r[0], r[1], r[2], r[3]);
    }
}
