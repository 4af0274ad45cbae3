// Convenience layer: direct combinations of the sprite, layout, text and
// attachment operations.
#include "prg/ui/screen/conv_uiw.h"

#include <cstring>

#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/core/col_colour.h"
#include "prg/ui/text/font_table.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/screen/scr_util.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/text/txt_object.h"
#include "core/heap.h"

namespace {

// Bundles common sprite, layout, text and attachment operations into short calls that keep almost
// no state of their own. The attachment calls look at the kind tag to decide how the untyped
// object pointer may be cast; textOf does this for texts and yields null for a missing attachment
// or another kind. The uiw calls mostly forward to one or a few toolkit functions, while the
// uiAttach family reports 0 for an attachment without an object. Several functions return a fixed
// value, so a result is not always a sign of success.
UiText *textOf(const UiSpriteAttach *a)
{
    return a && a->kind == UI_ATTACH_TEXT ? static_cast<UiText *>(a->object) : nullptr;
}

uint32_t g_colourWord = 0;

}  // namespace

void uiwFontLoad(int32_t n) { uiFontLoadCur(n); }
// Load and unload both map n through uiLangMsgFile at the time of the call, so the pair matches
// only while that mapping gives the same file.
void uiwMsgLoadLang(uint32_t n) { uiMsgLoadCur(uiLangMsgFile(n)); }
void uiwMsgUnloadLang(uint32_t n) { uiMsgUnload(uiLangMsgFile(n)); }
int32_t uiwLayoutLoad(uint32_t id) { return uiLayoutLoadCur(id, nullptr); }
void uiwLayoutUnload(uint32_t id) { uiLayoutUnload(id); }
UiLayout *uiwLayoutFind(uint32_t id) { return uiLayoutFind(id); }

// The result is stored through out even when the allocation failed, so *out never keeps an old
// pointer. out may be null.
void *uiwCalloc(void **out, uint32_t count, uint32_t size)
{
    void *p = memCalloc(count, size);
    if (out)
        *out = p;
    return p;
}

// The animation is set before the frame, so the frame index is applied with the requested
// animation already in place. Returns null when no sprite could be created.
UiSprite *uiwSpriteNew(UiLayout *layout, int32_t anim, int32_t frame, uint8_t playState, uint8_t direction,
                       uint8_t visible)
{
    UiSprite *s = uiSpriteCreate(layout);
    if (!s)
        return nullptr;
    uiSpriteSetAnim(s, anim);
    uiSpriteGoToFrame(s, int16_t(frame));
    uiSpriteSetPlayState(s, playState);
    uiSpriteSetVisible(s, visible);
    uiSpriteSetDirection(s, direction);
    return s;
}

// Differs from uiwSpriteNew in refusing a null layout itself, choosing no frame, and touching
// visibility only when it differs from what the new sprite already has.
UiSprite *uiwSpriteNewShown(UiLayout *layout, int32_t anim, uint8_t playState, uint8_t direction, uint8_t visible)
{
    if (!layout)
        return nullptr;
    UiSprite *s = uiSpriteCreate(layout);
    if (!s)
        return nullptr;
    uiSpriteSetAnim(s, anim);
    uiSpriteSetPlayState(s, playState);
    uiSpriteSetDirection(s, direction);
    uiSpriteShowIfChanged(s, visible);
    return s;
}

// Returns null in every case, so a caller can write s = uiwSpriteFree(s) and keep no dangling
// pointer.
UiSprite *uiwSpriteFree(UiSprite *s)
{
    if (s)
        uiSpriteDestroy(s);
    return nullptr;
}

void uiwSpriteColorMode(UiSprite *s, uint8_t mode) { uiSpriteSetColorMode(s, mode); }
void uiwSpriteColor(UiSprite *s, const uint8_t rgba[4]) { uiSpriteSetColor(s, rgba); }

void uiwSpriteSetPos(UiSprite *s, UiwPos p)
{
    const float pos[4] = {p.x, p.y, p.z, p.w};
    uiSpriteSetPos(s, pos);
}

void uiwSpriteGetPos(const UiSprite *s, float out[4]) { uiSpriteGetPos(s, out); }
float *uiwBoxRect(const UiSprite *s, float out[4], uint16_t box) { return uiSpriteGetBoxRect(s, out, box); }

void uiwBoxPoint(const UiSprite *s, uint16_t box, float out[3])
{
    // Zeroed first, so x and y come out as 0 if the rectangle call writes nothing.
    float r[4] = {0, 0, 0, 0};
    uiSpriteGetBoxRect(s, r, box);
    out[0] = r[0];
    out[1] = r[1];
    out[2] = uiSpriteGetBoxDepth(s, box);
}

void uiwPlaceAtBox(const UiSprite *a, uint16_t box, UiSprite *b)
{
    float p[3], pos[4];
    uiwBoxPoint(a, box, p);
    // b's position is read first only to preserve its fourth component; x, y and z are all
    // replaced by the box's.
    uiSpriteGetPos(b, pos);
    pos[0] = p[0];
    pos[1] = p[1];
    pos[2] = p[2];
    uiSpriteSetPos(b, pos);
}

// z and w come from a's own position, not from the box's depth and not from b's earlier position.
// Use uiwPlaceAtBox when b should take the depth of the box.
void uiwPlaceAtBoxKeepZ(const UiSprite *a, uint16_t box, UiSprite *b)
{
    float r[4] = {0, 0, 0, 0}, pa[4];
    uiSpriteGetBoxRect(a, r, box);
    uiSpriteGetPos(a, pa);
    const float pos[4] = {r[0], r[1], pa[2], pa[3]};
    uiSpriteSetPos(b, pos);
}

// A sprite with 10 frames gives 9. Both a null sprite and a frame count of 0 give -1.
int32_t uiwLastFrameIndex(const UiSprite *s) { return s ? uiSpriteGetFrameCount(s) - 1 : -1; }
int32_t uiwGetFrame(const UiSprite *s) { return uiSpriteGetFrame(s); }
// The index is narrowed to 16 bits, so frames above 32767 cannot be reached.
void uiwSetFrame(UiSprite *s, int32_t frame) { uiSpriteGoToFrame(s, int16_t(frame)); }

void uiwGoToLastFrame(UiSprite *s)
{
    if (s)
        uiSpriteGoToFrame(s, int16_t(uiSpriteGetFrameCount(s) - 1));
}

uint8_t uiwGetPlayState(const UiSprite *s) { return uiSpriteGetPlayState(s); }
void uiwSetPlayState(UiSprite *s, uint8_t state) { uiSpriteSetPlayState(s, state); }
void uiwSetDirection(UiSprite *s, uint8_t d) { uiSpriteSetDirection(s, d); }
void uiwShow(UiSprite *s, uint8_t v) { uiSpriteSetVisible(s, v); }

// Goes from the slot to its text id, then to the bank that holds the id's group. Returns null when
// the slot has no text (-1) or no bank is found, so the bank must be loaded before this call.
UiSpriteAttach *uiwAttachMsgText(UiSprite *s, int32_t slotId)
{
    int32_t id = uiSpriteGetSlotTextId(s, slotId);
    const MsgBank *bank = id == -1 ? nullptr : uiMsgFindBankOfGroup(MsgId(id));
    return bank ? uiSpriteAttachMsgText(s, bank, slotId) : nullptr;
}

// Returns null whether or not the string was set, so the result must not be stored over the
// attachment pointer.
UiSpriteAttach *uiwTextSet(UiSpriteAttach *a, const char *s)
{
    if (textOf(a) && s)
        uiTextSetString(textOf(a), s);
    return nullptr;
}

// Message id 0 means no message and leaves the text unchanged. The result is 0 in every case.
int32_t uiwTextSetMsgFit(UiSpriteAttach *a, uint32_t id)
{
    // The same loop-safe fitting as the kit's text utility.
    if (textOf(a) && id != 0)
        uiTextSetMsgFit(textOf(a), id);
    return 0;
}

// The word is split in memory order, the same order in which uiwColorValue packs it, so that
// function's result can be passed straight in. On a little-endian machine the lowest byte is the
// first colour component.
void uiwTextColor(UiSpriteAttach *a, uint32_t rgba)
{
    uint8_t c[4];
    std::memcpy(c, &rgba, 4);
    uiTextSetColor(textOf(a), c);
}

uint32_t uiwColorValue(int32_t n)
{
    // Starts as zero so that the result is 0, not stack contents, if uiGetColor writes nothing for
    // n.
    uint8_t c[4] = {0, 0, 0, 0};
    uiGetColor(n, c);
    std::memcpy(&g_colourWord, c, 4);
    return g_colourWord;
}

float *uiwTextRect(UiSpriteAttach *a, float out[4])
{
    uiTextGetRect(textOf(a), out);
    return out;
}

void uiwTextSetBox(UiSpriteAttach *a, float w, float h) { uiTextSetBox(textOf(a), w, h); }
void uiwTextShow(UiSpriteAttach *a, uint8_t v) { uiTextSetVisible(textOf(a), v); }

// Frees the attachment and returns null for the caller to store over its pointer, as uiwSpriteFree
// does.
UiSpriteAttach *uiwTextDetach(UiSpriteAttach *a)
{
    if (a)
        uiSpriteTextAttachFree(a);
    return nullptr;
}

void uiwTextAlignH(UiSpriteAttach *a, uint8_t align) { uiTextSetAlignH(textOf(a), align); }

// Besides the alignment this puts the spacing back to 1.0 and 0.0, which uiwTextAlignH leaves
// alone.
void uiwTextAlignReset(UiSpriteAttach *a, uint8_t align)
{
    uiTextSetAlignH(textOf(a), align);
    const float spacing[2] = {1.0f, 0.0f};
    uiTextSetSpacing(textOf(a), spacing);
}

// A result of 1 means only that there was an object and a colour; it is also returned when the
// colour was already set or the kind has no branch here.
int32_t uiAttachSetColor(UiSpriteAttach *a, const uint8_t rgba[4])
{
    if (!a || !a->object || !rgba)
        return 0;
    if (a->kind == UI_ATTACH_TEXT) {
        uint8_t now[4];
        uiTextGetColor(textOf(a), now);
        // An unchanged colour is not set again, so callers can repeat this each frame without a
        // needless text update.
        if (std::memcmp(now, rgba, 4) != 0)
            uiTextSetColor(textOf(a), rgba);
    } else if (a->kind == UI_ATTACH_GROUP) {
        uiGroupSetColor(static_cast<UiGroup *>(a->object), rgba);
    } else if (a->kind == UI_ATTACH_SPRITE) {
        uiSpriteSetColor(static_cast<UiSprite *>(a->object), rgba);
    }
    return 1;
}

// Only texts have an outline here. Groups and sprites are left as they are but still return 1, and
// the same holds for the string and layer calls below.
int32_t uiAttachSetOutline(UiSpriteAttach *a, int32_t style, const uint8_t *colours)
{
    if (!a || !a->object)
        return 0;
    if (a->kind == UI_ATTACH_TEXT)
        uiTextSetOutline(textOf(a), style, colours);
    return 1;
}

int32_t uiAttachSetString(UiSpriteAttach *a, const char *s)
{
    if (!a || !a->object)
        return 0;
    if (a->kind == UI_ATTACH_TEXT)
        uiTextSetString(textOf(a), s);
    return 1;
}

int32_t uiAttachSetLayer(UiSpriteAttach *a, uint8_t layer)
{
    if (!a || !a->object)
        return 0;
    if (a->kind == UI_ATTACH_TEXT)
        uiTextSetLayer(textOf(a), layer);
    return 1;
}

int32_t uiAttachShow(UiSpriteAttach *a, uint8_t v)
{
    if (!a || !a->object)
        return 0;
    if (a->kind == UI_ATTACH_TEXT) {
        if (uiTextGetVisible(textOf(a)) != v)
            uiTextSetVisible(textOf(a), v);
        return 1;
    }
    if (a->kind == UI_ATTACH_GROUP)
        return uiGroupShowIfChanged(static_cast<UiGroup *>(a->object), v);
    // Whatever is neither text nor group is taken to be a sprite, so a new attachment kind needs
    // its own branch above this line.
    return uiSpriteShowIfChanged(static_cast<UiSprite *>(a->object), v);
}

// Visibility is compared as a raw byte, so 1 and 2 count as different. A null sprite is ignored
// and still gives 1.
int32_t uiSpriteShowIfChanged(UiSprite *s, uint8_t v)
{
    if (s && uiSpriteGetVisible(s) != v)
        uiSpriteSetVisible(s, v);
    return 1;
}

int32_t uiGroupShowIfChanged(UiGroup *g, uint8_t v)
{
    if (g && g->visible != v)
        uiGroupSetVisible(g, v);
    return 1;
}
