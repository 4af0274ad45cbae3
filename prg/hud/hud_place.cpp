// The element kit's second half (see hud_kit.h): text refreshes, single
// sprites, placement of labels, textures and numbers over a sprite's boxes,
// quad callbacks, the emblem shine, team names, the HUD emblem set and the
// actor records the overlays read the match through.
#include <cstdio>
#include <cstring>

#include "gfx/gfx.h"
#include "prg/data/gamedb.h"
#include "prg/data/team_sheet.h"
#include "prg/hud/hud.h"
#include "prg/hud/hud_kit.h"
#include "prg/hud/hud_labels.h"
#include "prg/hud/hud_pending.h"
#include "prg/hud/label_set.h"
#include "prg/match/ball/ball.h"
#include "prg/model/model.h"
#include "prg/motion/actor.h"
#include "prg/ui/core/col_colour.h"
#include "prg/ui/screen/scr_util.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/team/emb_set.h"
#include "prg/ui/text/bake_text.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/text/txt_object.h"

namespace {

// ACTOR_LAST is the highest index hudActorRecord accepts, and ACTOR_NONE_READS_AS is the one id
// beyond it that still resolves to an actor.
enum : int32_t {
    TEAM_NAME_KIND = 1,
    EMBLEM_FORM = 1,
    ACTOR_LAST = 22,
    ACTOR_NONE_READS_AS = 255,
    COLOUR_LIGHT = 0,
    COLOUR_DARK = 1,
    PLACE_START = 0,
    PLACE_RIGHT = 4,
    PLACE_CENTRE = 5,
};

// The label alignment table: index -> (horizontal, vertical) placement.
const int8_t kLabelAlign[3][2] = {{PLACE_START, PLACE_CENTRE}, {PLACE_CENTRE, PLACE_CENTRE},
                                  {PLACE_RIGHT, PLACE_CENTRE}};

// Looks up the message named by the sprite's slot, where a negative id means no text. The filter
// sees that null too and may supply a string of its own; a null from the filter keeps the
// looked-up text. The result is null when neither gives one.
const char *recordText(UiSprite *sprite, const HudTextFill &r)
{
    int32_t msg = uiSpriteGetSlotTextId(sprite, r.slot);
    const char *text = msg >= 0 ? uiMsgGetText(MsgId(msg)) : nullptr;
    if (r.filter) {
        const char *f = r.filter(text);
        text = f ? f : text;
    }
    return text;
}

void textStyle(UiText *t, UiSprite *sprite, int32_t slot)
{
    if (!t)
        return;
    uiTextAlignOrFit(t, uiSpriteGetSlotAlign(sprite, slot));
    uiTextSetLayer(t, HUD_QUEUE);
    uiTextSetVisible(t, 1);
}

// The id of -1 marks that no actor is selected, and the slot, team and role readers then answer 0
// without touching the null player.
HudActor s_selected = {-1, nullptr, nullptr, nullptr};
// The blank player that hudActorRecord hands out for an id outside the range.
PlayerObject s_defaultPlayer;
UiEmblemSet *s_emblems;

}  // namespace

// ---------------------------------------------------------------- texts and sprites

void hudRefreshTexts(HudGroup *g, UiSprite *sprite, const HudTextFill *records, int32_t n)
{
    if (!g || !sprite || !records)
        return;
    for (int32_t k = 0; k < n; k++) {
        UiSpriteAttach *a = hudGroupElement(g, records[k].element);
        // An element may hold something other than a text, so its kind is checked before it is
        // read as one.
        UiText *t = a && uiSpriteAttachGetKind(a) == UI_ATTACH_TEXT ? uiSpriteAttachGetText(a) : nullptr;
        if (!t)
            continue;
        // A null string leaves the old text standing, while an empty one is replaced by a space.
        // The style is applied again in both cases.
        if (const char *s = recordText(sprite, records[k]))
            uiTextSetString(t, *s ? s : " ");
        textStyle(t, sprite, records[k].slot);
    }
}

UiSpriteAttach *hudAttachSlotText(UiSprite *sprite, int32_t slot, const char *s)
{
    if (!sprite)
        return nullptr;
    // Only null falls back to the slot's own message; an empty string from the caller is kept as a
    // blank and becomes a space below.
    if (!s) {
        // recordText never reads the element, so -1 merely fills the field.
        const HudTextFill r = {-1, nullptr, slot};
        s = recordText(sprite, r);
    }
    UiSpriteAttach *a = uiSpriteAttachText(sprite, slot, s && *s ? s : " ");
    textStyle(uiSpriteAttachGetText(a), sprite, slot);
    return a;
}

void hudSetTextColors(HudGroup *g, const HudTextColor *pairs, int32_t n)
{
    for (int32_t k = 0; g && pairs && k < n; k++) {
        UiSpriteAttach *a = hudGroupElement(g, pairs[k].element);
        if (a && uiSpriteAttachGetKind(a) == UI_ATTACH_TEXT)
            uiTextSetColor(uiSpriteAttachGetText(a), pairs[k].rgba);
    }
}

// Destroys the sprites and nulls their entries, but the array itself stays with the caller.
void hudSpriteGroupFree(UiSprite **sprites, int32_t n)
{
    for (int32_t i = 0; sprites && i < n; i++) {
        uiSpriteDestroy(sprites[i]);
        sprites[i] = nullptr;
    }
}

UiSprite *hudSpriteFromLayout(uint32_t layoutId, int32_t anim)
{
    UiLayout *layout = uiLayoutFind(layoutId);
    // An unknown layout and a negative animation both give null, before any sprite is created.
    if (!layout || anim < 0)
        return nullptr;
    UiSprite *s = uiSpriteCreate(layout);
    if (!s)
        return nullptr;
    uiSpriteSetAnim(s, anim);
    uiSpriteSetLayer(s, HUD_QUEUE);
    uiSpriteSetVisible(s, 1);
    return s;
}

void hudSpriteGoToFrame(UiSprite *sprite, int32_t n)
{
    // Null is ignored, which noticeStep and singleStep rely on when their sprite could not be
    // made. The frame is narrowed to 16 bits.
    if (sprite)
        uiSpriteGoToFrame(sprite, int16_t(n));
}

// ---------------------------------------------------------------- placement

void hudBoxOrigin(float out[2], const UiSprite *sprite, int32_t box)
{
    // Zeroed first, so that without a sprite the origin comes out as 0, 0.
    float r[4] = {0, 0, 0, 0};
    if (sprite)
        uiSpriteGetBoxRect(sprite, r, uint16_t(box));
    out[0] = r[0];
    out[1] = r[1];
}

void hudQuadFitBox(UiQuad *q, const UiSprite *sprite, int32_t box, int32_t originBox, const float *size)
{
    if (!q)
        return;
    float r[4];
    hudBoxRect(r, sprite, box, originBox, size);
    uiQuadSetRect(q, r[0], r[1], r[2], r[3]);
}

void hudQuadFitLabelSized(UiQuad *q, const UiBakedText *label, const UiSprite *sprite, int32_t box,
                          int32_t originBox, int32_t align, const float *size)
{
    if (!q || !label)
        return;
    float r[4];
    hudBoxRect(r, sprite, box, originBox, size);
    // An alignment outside 0 to 2 uses row 0. For example, 2 gives PLACE_RIGHT across and
    // PLACE_CENTRE down, while 7 gives PLACE_START and PLACE_CENTRE.
    const int8_t *a = kLabelAlign[align >= 0 && align <= 2 ? align : 0];
    UiBakedTextView view;
    view.width = float(label->pixelWidth);
    view.height = float(label->pixelHeight);
    view.texture = uiBakedTextGetTexture(label);
    // The view takes two corners rather than four: the label's corner 0 and its corner 3.
    view.uv[0] = label->uv[0][0];
    view.uv[1] = label->uv[0][1];
    view.uv[2] = label->uv[3][0];
    view.uv[3] = label->uv[3][1];
    uiQuadFromBakedText(q, r, &view, a[0], a[1]);
}

void hudQuadFitLabel(UiQuad *q, const UiBakedText *label, const UiSprite *sprite, int32_t box, int32_t originBox,
                     int32_t align)
{
    hudQuadFitLabelSized(q, label, sprite, box, originBox, align, nullptr);
}

void hudQuadSetTexture(UiQuad *q, UiTexRef *texture, const int16_t uv[4], const float *size, const UiSprite *sprite,
                       int32_t box, int32_t originBox)
{
    if (!q)
        return;
    uiQuadSetTexture(q, texture);
    // Null coordinates keep the quad's present ones, just as a null sprite below keeps its present
    // rectangle, so a caller can swap the texture alone.
    if (uv)
        uiQuadSetUvRect(q, uv[0], uv[1], uv[2], uv[3]);
    if (sprite)
        hudQuadFitBox(q, sprite, box, originBox, size);
    uiQuadSetVisible(q, 1);
}

int32_t hudQuadsShowNumber(UiQuad *const *quads, int32_t number, int32_t n, int32_t style, const UiSprite *sprite,
                           int32_t box, int32_t originBox)
{
    // Styles other than 0 and 1 draw nothing and return 0, as do a missing quad array and a count
    // of 0 or less.
    if (!quads || n <= 0 || (style != 0 && style != 1))
        return 0;
    float r[4];
    hudBoxRect(r, sprite, box, originBox, nullptr);
    // The number is placed from the box's right edge, x plus width: a box at x 100 and 40 wide
    // passes 140.
    return mflLabelNumber(quads, n, number, style, r[0] + r[2], r[1], 0.0f);
}

UiSpriteAttach *hudAttachQuadGroupAlt(UiSprite *sprite, int32_t box, int32_t n)
{
    UiSpriteAttach *a = hudAttachQuadGroup(sprite, box, n);
    if (a && a->object)
        static_cast<UiGroup *>(a->object)->kind = 3;
    return a;
}

// Calls the records in order and skips those without a function. Each call gets the quad looked up
// in the group, its index, the record's own user value and the arg shared by all.
void hudRunQuadCallbacks(const HudQuadCall *records, int32_t n, UiSpriteAttach *group, int32_t arg)
{
    for (int32_t k = 0; records && k < n; k++)
        if (records[k].fn)
            records[k].fn(hudAttachedQuad(group, records[k].quad), records[k].quad, records[k].user, arg);
}

void hudQuadContrastColor(UiQuad *q, int32_t key, const int32_t *keys, int32_t n)
{
    if (!q)
        return;
    int32_t dark = 0;
    // One match among the keys is enough for the dark colour; with no keys the quad gets the light
    // one.
    for (int32_t k = 0; keys && k < n; k++)
        dark |= keys[k] == key;
    uint8_t c[4];
    uiGetColor(dark ? COLOUR_DARK : COLOUR_LIGHT, c);
    uiQuadSetColor(q, c);
}

float hudSpriteDepth()
{
    float n = gfxGetNearClip(), f = gfxGetFarClip();
    float mid = (n + f) / 2;
    // The larger of the middle of the clip range and near + 2500, so the depth stays at least 2500
    // beyond the near plane. Near 1 and far 10001 give the middle, 5001; near 1 and far 3001 have
    // their middle at 1501, so the result is 2501.
    return n > mid - 2500.0f ? n + 2500.0f : mid;
}

// ---------------------------------------------------------------- emblem shine

void hudEmblemShineCreate(UiGroup *group, UiWaveStrip *shine, int32_t teamTexture, const UiSprite *sprite,
                          int32_t box, int32_t originBox)
{
    // A strip that already has a group is left as it is, so calling this again does not build a
    // second one.
    if (!shine || shine->group || !group)
        return;
    // A quad given the team texture lends the strip its texture and corners.
    UiQuad *probe = uiGroupAddQuad(group);
    if (!probe)
        return;
    hudMatchTeamTextureApply(probe, teamTexture);
    UiTexRef *tex = probe->texture;
    int32_t tw = uiTexGetWidth(tex), th = uiTexGetHeight(tex);
    float corners[4][3];
    for (int32_t i = 0; i < 4; i++) {
        // The quad stores its coordinates as words, and the strip's corners take them normalised
        // by the texture's width and height.
        corners[i][0] = uiUvNormalise(uiUvWordU(probe->uvs[i]), tw);
        corners[i][1] = uiUvNormalise(uiUvWordV(probe->uvs[i]), th);
        corners[i][2] = 0.0f;
    }
    // The probe has served once its texture and corners are copied, and it leaves the group before
    // the strip is made there.
    uiGroupRemoveQuad(group, probe);
    float r[4];
    hudBoxRect(r, sprite, box, originBox, nullptr);
    uiWaveStripCreate(shine, group, tex, corners, r);
}

// The toolkit's strip moves its phase down by 0.01 a frame and wraps it
// below 0 back up by 1.
void hudEmblemShineStep(UiWaveStrip *shine)
{
    if (shine)
        uiWaveStripStep(shine);
}

void hudEmblemShineFree(UiWaveStrip *shine)
{
    if (shine)
        uiWaveStripFree(shine);
}

// ---------------------------------------------------------------- names and emblems

const char *hudTeamName(int32_t team)
{
    const char *s = dbTeamName(team, TEAM_NAME_KIND);
    // Never null: a team without a name reads as an empty string.
    return s ? s : "";
}

// Only the lowest bit of the side counts, which keeps the index at 0 or 1.
const char *hudSideTeamName(int32_t side) { return hudTeamName(matchSetup.teamId[side & 1]); }

void hudEmblemSetCreate(int32_t n)
{
    // An existing set is kept whatever n is, so a different size needs hudEmblemSetFree first.
    if (s_emblems)
        return;
    s_emblems = uiEmblemSetCreate(2 * n);
    uiEmblemSetSetTag(s_emblems, 0);
    uiEmblemSetSetForm(s_emblems, EMBLEM_FORM);
}

UiEmblemSet *hudEmblemSet() { return s_emblems; }

void hudEmblemSetFree()
{
    uiEmblemSetFree(s_emblems);
    // Nulled so that hudEmblemSetCreate can make a new set and hudEmblemTexture answers null until
    // then.
    s_emblems = nullptr;
}

void hudEmblemSetTag(int32_t tag) { uiEmblemSetSetTag(s_emblems, tag); }

UiTexRef *hudEmblemTexture(int32_t kind, int32_t team, const float **uv, float size[2])
{
    return s_emblems ? uiEmblemGetTeamTexture(s_emblems, kind, team, uv, size) : nullptr;
}

namespace {
// The function that supplies team textures. While it is null, hudMatchTeamTextureApply leaves
// quads unchanged.
HudTeamTextureFn s_teamTextures;
}

void hudTeamTextureSourceSet(HudTeamTextureFn fn) { s_teamTextures = fn; }
HudTeamTextureFn hudTeamTextureSource() { return s_teamTextures; }

void hudMatchTeamTextureApply(UiQuad *q, int32_t n)
{
    const float *uv = nullptr;
    float size[2] = {0, 0};
    // The source also fills in a size, which is not used here; the quad keeps its rectangle and
    // takes just the texture and, when given, the coordinates.
    UiTexRef *tex = q && s_teamTextures ? s_teamTextures(n, &uv, size) : nullptr;
    if (!tex)
        return;
    uiQuadSetTexture(q, tex);
    if (uv)
        uiQuadSetUvNormalized(q, uv);
}

// ---------------------------------------------------------------- actors

int32_t hudActorRecord(int32_t n, HudActor *out)
{
    if (!out)
        return 0;
    // The id 255 reads as actor 1, so it succeeds although it lies far above ACTOR_LAST.
    if (n == ACTOR_NONE_READS_AS)
        n = 1;
    if (n < 0 || n > ACTOR_LAST) {
        // For a bad id the caller still gets a player it can read, with every field zero. The id
        // of -1 and the result 0 tell it from a real actor, so test those and not the pointer.
        std::memset(&s_defaultPlayer, 0, sizeof s_defaultPlayer);
        *out = {-1, &s_defaultPlayer, nullptr, nullptr};
        return 0;
    }
    PlayerObject *p = &motPlayers[n];
    // An actor may have no motion instance; the motion and model pointers are then both null
    // although the call returns 1.
    MotionInstance *m = p->motion.get();
    *out = {n, p, m, m ? mdlObject(m->modelSlot) : nullptr};
    return 1;
}

// A failed selection replaces the previous one as well, so afterwards the readers below answer for
// no actor.
int32_t hudSelectActor(int32_t n) { return hudActorRecord(n, &s_selected); }

int32_t hudSelectedActorId() { return s_selected.id; }

int32_t hudSelectedActive() { return s_selected.motion && s_selected.motion->live == 1; }

void hudSelectedPosition(float *x, float *y, float *z)
{
    // Null only before the first selection. After a failed one this is the blank player, so the
    // position reads as 0 either way.
    const PlayerObject *p = s_selected.player;
    if (x)
        *x = p ? p->posX : 0.0f;
    if (y)
        *y = p ? p->posY : 0.0f;
    if (z)
        *z = p ? p->posZ : 0.0f;
}

int32_t hudSelectedSlot() { return s_selected.id >= 0 ? s_selected.player->squadSlot : 0; }
int32_t hudSelectedTeam() { return s_selected.id >= 0 ? s_selected.player->team : 0; }
int32_t hudSelectedRole() { return s_selected.id >= 0 ? s_selected.player->outfield : 0; }

void hudBallPosition(float *x, float *y, float *z)
{
    if (x)
        *x = ballObject.posX;
    if (y)
        *y = ballObject.posY;
    if (z)
        *z = ballObject.posZ;
}

int32_t hudBallState() { return ballObject.state; }

// ---------------------------------------------------------------- formats

void hudFormatNumber(char *out, uint32_t size, const char *format, int32_t n)
{
    if (!out || size == 0)
        return;
    uint32_t o = 0;
    bool used = false;
    // One byte is held back for the terminator, so long output is cut: "%d pts" with 12 in a
    // buffer of 4 gives "12 ".
    for (const char *p = format ? format : ""; *p && o + 1 < size; p++) {
        // Only the first number field is replaced and everything else is copied as it stands, so a
        // stray conversion never reaches snprintf: "%02d:%d" with 7 gives "07:%d".
        if (*p == '%' && !used) {
            const char *q = p + 1;
            bool zero = *q == '0';
            q += zero;
            int32_t width = 0;
            // Reading stops once the width reaches 100, which keeps it from overflowing on a long
            // run of digits.
            while (*q >= '0' && *q <= '9' && width < 100)
                width = width * 10 + (*q++ - '0');
            if (*q == 'd') {
                char num[112];
                // The width is capped at 32, so the padded number fits num with room to spare.
                std::snprintf(num, sizeof num, zero ? "%0*d" : "%*d", int(width > 32 ? 32 : width), int(n));
                for (const char *c = num; *c && o + 1 < size; c++)
                    out[o++] = *c;
                used = true;
                // Leaves p on the 'd', which the loop's own increment then steps over.
                p = q;
                continue;
            }
        }
        // Ordinary characters land here, and so does a '%' that starts no number field, so "%s"
        // comes out unchanged.
        out[o++] = *p;
    }
    out[o] = '\0';
}
