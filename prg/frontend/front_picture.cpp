// Pictures of the first screens as textured quad groups, and the text
// language's file ids.
#include "prg/frontend/front.h"

#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/sprite/uitex.h"
#include "shell/lang_select.h"

void frontScreenOrigin(UiGroup *g)
{
    static const float topLeft[4] = {-256.0f, -224.0f, 0.0f, 0.0f};
    uiGroupSetOffset(g, topLeft);
}

UiGroup *frontPictureBuild(const FrontPicturePart *parts, int32_t count, float depth)
{
    UiGroup *g = uiGroupCreate();
    if (!g)
        return nullptr;
    g->kind = UI_GROUP_TEXTURED;
    frontScreenOrigin(g);
    static const uint8_t white[4] = {255, 255, 255, 255};
    for (int32_t i = 0; i < count; i++) {
        const FrontPicturePart &p = parts[i];
        UiTexRef *tex = uiTexFind(p.texture);
        if (!tex)
            continue;
        UiQuad *q = uiGroupAddQuad(g);
        if (!q)
            break;
        uiQuadSetTexture(q, tex);
        uiQuadSetRect(q, p.x, p.y, p.w, p.h);
        uiQuadSetUvRect(q, int16_t(p.u), int16_t(p.v), int16_t(p.tw), int16_t(p.th));
        uiQuadSetColor(q, white);
        uiQuadSetVisible(q, 1);
    }
    uiGroupSetDepth(g, depth);
    uiGroupSetVisible(g, 1);
    return g;
}

// The UI kit's tables of the text languages' files, for the shell's text
// language.
uint32_t frontLangResourceId(int32_t n) { return uiLangResourceIdFor(uint32_t(n), sysLanguageTextIndex()); }

uint32_t frontLangMsgFile(int32_t n)
{
    return n < 0 ? uint32_t(n) : uiLangMsgFileFor(uint32_t(n), sysLanguageTextIndex());
}
