// The HUD's numbered quads, its three texts and its groups and textures:
// each call checks its index and forwards to the 2D toolkit.
#include <cstring>

#include "prg/hud/hud.h"
#include "prg/hud/hud_local.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/text/font_table.h"
#include "prg/ui/text/txt_object.h"

namespace {

enum : int32_t { GROUP_MAIN = 0, GROUP_DOTS = 1, GROUP_COLOUR = 2, GROUP_SPARE = 4 };
constexpr float kTextDepth = 2501.0f;

// Null stands for both a bad index and an empty slot, which turns the setters below into no-ops
// for quads that were never made or are already gone.
UiQuad *quadAt(int32_t n) { return n >= 0 && n < HUD_QUAD_COUNT ? hudState.quads[n] : nullptr; }
UiText *textAt(int32_t n) { return n >= 0 && n < HUD_TEXT_COUNT ? hudState.texts[n] : nullptr; }

void removeQuad(int32_t n)
{
    UiQuad *q = quadAt(n);
    if (!q)
        return;
    // The quad remembers its own group, so one removal routine serves quads of every group. It
    // must leave the group before the slot forgets the pointer.
    if (q->group)
        uiGroupRemoveQuad(q->group, q);
    hudState.quads[n] = nullptr;
}

}  // namespace

UiQuad *hudQuadCreate(int32_t n, float x, float y, float w, float h, UiGroup *group, UiTexRef *texture)
{
    // On a bad index, a null group or a failed add the slot keeps its former content. A quad
    // already in slot n is not removed here, so destroy it before creating another under the same
    // number.
    if (n < 0 || n >= HUD_QUAD_COUNT || !group)
        return nullptr;
    UiQuad *q = uiGroupAddQuad(group);
    if (!q)
        return nullptr;
    const float origin[4] = {x, y, 0.0f, 0.0f};
    uiQuadSetVisible(q, 1);
    // The location goes into the position and the rectangle starts at (0, 0), so a later position
    // change moves the quad without touching its size.
    uiQuadSetPos(q, origin);
    uiQuadSetRect(q, 0.0f, 0.0f, w, h);
    uiQuadSetTexture(q, texture);
    hudState.quads[n] = q;
    return q;
}

UiQuad *hudQuadCreateUv(int32_t n, float x, float y, float w, float h, UiGroup *group, UiTexRef *texture,
                        const int16_t uv[4])
{
    UiQuad *q = hudQuadCreate(n, x, y, w, h, group, texture);
    // A null uv leaves the texture coordinates as uiGroupAddQuad set them up.
    if (q && uv)
        uiQuadSetUvRect(q, uv[0], uv[1], uv[2], uv[3]);
    return q;
}

UiQuad *hudColorQuadCreate(int32_t n, float x, float y, float w, float h, const uint8_t rgba[4])
{
    // No texture is attached, so the quad shows plain colour; a null rgba keeps the colour it was
    // created with.
    UiQuad *q = hudQuadCreate(n, x, y, w, h, hudState.groups[GROUP_COLOUR], nullptr);
    if (q && rgba)
        uiQuadSetColor(q, rgba);
    return q;
}

void hudQuadDestroy(int32_t n) { removeQuad(n); }
void hudColorQuadDestroy(int32_t n) { removeQuad(n); }
UiQuad *hudQuad(int32_t n) { return quadAt(n); }

void hudQuadSetVisible(int32_t n, int32_t b)
{
    if (UiQuad *q = quadAt(n))
        uiQuadSetVisible(q, uint8_t(b != 0));
}

void hudQuadSetPosition(int32_t n, const float pos[4])
{
    if (UiQuad *q = quadAt(n))
        uiQuadSetPos(q, pos);
}

void hudQuadGetPosition(int32_t n, float out[4])
{
    // Nothing is written to out when the quad is missing, so callers fill it beforehand, as
    // atCentre in the radar does.
    if (UiQuad *q = quadAt(n))
        uiQuadGetPos(q, out);
}

void hudQuadSetXY(int32_t n, float x, float y)
{
    UiQuad *q = quadAt(n);
    if (!q)
        return;
    float p[4];
    // The position is read back first so that its third and fourth components survive the change
    // of x and y.
    uiQuadGetPos(q, p);
    p[0] = x;
    p[1] = y;
    uiQuadSetPos(q, p);
}

void hudQuadSetRect(int32_t n, float x, float y, float w, float h)
{
    if (UiQuad *q = quadAt(n))
        uiQuadSetRect(q, x, y, w, h);
}

void hudQuadSetUvRect(int32_t n, int16_t u, int16_t v, int16_t w, int16_t h)
{
    if (UiQuad *q = quadAt(n))
        uiQuadSetUvRect(q, u, v, w, h);
}

void hudQuadSetColor(int32_t n, const uint8_t rgba[4])
{
    if (UiQuad *q = quadAt(n))
        uiQuadSetColor(q, rgba);
}

void hudQuadSetAlpha(int32_t n, uint8_t a)
{
    if (UiQuad *q = quadAt(n))
        uiQuadSetAlpha(q, a);
}

uint8_t hudQuadGetAlpha(int32_t n)
{
    UiQuad *q = quadAt(n);
    return q ? uiQuadGetAlpha(q) : 0;
}

void hudQuadSetTextureAt(int32_t n, UiTexRef *texture)
{
    if (UiQuad *q = quadAt(n))
        uiQuadSetTexture(q, texture);
}

// ---------------------------------------------------------------- texts

UiText *hudTextCreate(int32_t n, int32_t font, float x, float y, const char *s)
{
    // A bad index or a font that is not loaded leaves the slot alone, while a failed uiTextCreate
    // further down stores null in it.
    if (n < 0 || n >= HUD_TEXT_COUNT || !uiFontIsLoaded(font))
        return nullptr;
    const UiTextPos pos = {x, y, kTextDepth};
    UiText *t = uiTextCreate(font, &pos, s);
    if (t)
        uiTextSetLayer(t, HUD_QUEUE);
    hudState.texts[n] = t;
    return t;
}

UiText *hudTextCreateAt(int32_t n, float x, float y, const char *s) { return hudTextCreate(n, HUD_FONT, x, y, s); }

void hudTextSet(int32_t n, const char *s)
{
    if (UiText *t = textAt(n))
        uiTextSetString(t, s);
}

void hudTextDestroy(int32_t n)
{
    if (UiText *t = textAt(n)) {
        uiTextDestroy(t);
        // Clearing the slot makes a second destroy harmless and lets hudTextsDestroy run over
        // slots that were never filled.
        hudState.texts[n] = nullptr;
    }
}

void hudTextsDestroy()
{
    for (int32_t n = 0; n < HUD_TEXT_COUNT; n++)
        hudTextDestroy(n);
}

void hudTextSetVisible(int32_t n, int32_t b)
{
    if (UiText *t = textAt(n))
        uiTextSetVisible(t, uint8_t(b != 0));
}

void hudTextSetPos(int32_t n, float x, float y)
{
    if (UiText *t = textAt(n))
        uiTextSetPos(t, x, y);
}

float hudTextWidth(int32_t n)
{
    UiText *t = textAt(n);
    return t ? uiTextGetWidth(t) : 0.0f;
}

// Unlike textAt, a bad index falls back to text 0 rather than null; the result can still be null
// if that slot is empty.
UiText *hudText(int32_t n) { return n >= 0 && n < HUD_TEXT_COUNT ? hudState.texts[n] : hudState.texts[0]; }

// ---------------------------------------------------------------- groups and textures

UiGroup *hudQuadList() { return hudState.groups[GROUP_MAIN]; }
UiGroup *hudDotGroup() { return hudState.groups[GROUP_DOTS]; }
UiGroup *hudSpareGroup() { return hudState.groups[GROUP_SPARE]; }
UiTexRef *hudTexture(int32_t n) { return n >= 0 && n < HUD_TEXTURE_COUNT ? hudState.textures[n] : nullptr; }
