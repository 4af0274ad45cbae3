// The badge of an edited club: a scene of seven layers (the emblem, two
// small images and four texts) composed into a slot's 128 x 128 badge, each
// layer with its own range of the badge palette, recoloured with the layer's
// colour for the kit entry, and a half-size copy in the 64 x 64 badge.
//
// The scene normally lives only while a badge is built; the edit screens
// keep it (uiKitRebuildTextures) so colour changes redraw only palettes.
#include <cstring>

#include "prg/data/db_records.h"
#include "prg/ui/text/bake_text.h"
#include "prg/ui/team/emb_set.h"
#include "prg/ui/team/kit_kit.h"
#include "prg/ui/sprite/uitex.h"
#include "core/heap.h"
#include "gfx/tex.h"
#include "core/textconv.h"

namespace {

struct KitSceneLayer {
    uint32_t texId;
    uint8_t present;
    int32_t x, y;
    uint32_t colours[4];        // per kit entry index (kit x 2 + kind)
    UiTexRef *tex;              // layers 0-2
    UiBakedText *baked;         // layers 3-6
};

struct KitScene {
    int32_t team;
    KitSceneLayer layers[KIT_SCENE_LAYERS];
};

// Palette entries of each layer; the ranges are taken from the top of the
// palette down: 48-255, 32-47, 16-31, then 12-15 ... 0-3 for the texts.
const int32_t kLayerEntries[KIT_SCENE_LAYERS] = {208, 16, 16, 4, 4, 4, 4};

KitScene *s_scene;
UiKitSceneSource s_src;
UiKitSourceRecord s_source;
TeamKitMarks s_scratch;

const uint32_t kWhite = 0xFFFFFFFFu;

Texture *layerImage(const KitSceneLayer &l)
{
    if (l.tex)
        return l.tex->texture;
    return l.baked ? l.baked->image : nullptr;
}

// A registered texture of our own under `id`: the image lives in the
// allocated buffer and goes with the reference.
UiTexRef *newTexture(uint32_t id, int32_t type, int32_t w, int32_t h)
{
    if (uiTexFind(id))
        return nullptr;   // a stale owner keeps it; the layer is left out
    void *buf = gfxTexImageAlloc(type, w, h, 0);
    Texture *t = buf ? gfxTexImageCreate(buf, id, type, w, h) : nullptr;
    if (!t) {
        memFree(buf);
        return nullptr;
    }
    UiTexRef *r = uiTexAdd(t);
    if (!r)
        memFree(t);
    return r;
}

bool isEditEmblem(int32_t e)
{
    return (e >= EMB_EDIT_FIRST && e < EMB_USER_FIRST) || e == 485 || e == 487;
}

// The edit emblem's 64 x 48 pixels over rows of index 255, and its first
// 208 palette entries; the entries above are cleared so index 255 (and
// anything past the emblem's range) shows nothing.
UiTexRef *emblemLayerFromImage(const EditEmblemImage *img)
{
    UiTexRef *r = newTexture(KIT_SCENE_TEX_EMBLEM, TEX_TYPE_8, 64, 64);
    if (!r)
        return nullptr;
    Texture *t = r->texture;
    uint8_t *px = gfxTexImageData(t);
    memset(px, 255, 64 * 64);
    memcpy(px, img->pixels, sizeof img->pixels);
    gfxTexSetPalette(t, img->palette);
    gfxTexPaletteFill(t, 0, 208, 48);
    return r;
}

UiTexRef *smallImageLayer(uint32_t id, const SmallImage *img)
{
    UiTexRef *r = newTexture(id, TEX_TYPE_4, 32, 32);
    if (!r)
        return nullptr;
    gfxTexSetPixels(r->texture, img->pixels);
    gfxTexSetPalette(r->texture, img->palette);
    return r;
}

int32_t textFont(uint8_t kind)
{
    switch (kind) {
    case 10: case 11: case 12: case 15: case 16: case 21: case 22: return kind;
    default: return 10;
    }
}

UiBakedText *bakeLettering(const TeamKitLettering &l)
{
    char16_t text[13];
    for (int i = 0; i < 12; i++)
        text[i] = char16_t(l.text[i]);
    text[12] = 0;
    char utf8[64];
    if (!sysUtf16ToUtf8(text, utf8, sizeof utf8) || !utf8[0])
        strcpy(utf8, " ");
    return uiTextBakeTexture(textFont(l.font), 128, 128, utf8);
}

// Copies the club's edit data into the source record: its marks, the two
// small images they name and its emblem.
bool fillSource(int32_t team)
{
    memset(&s_source, 0, sizeof s_source);
    const TeamKitMarks *m = s_src.kitMarks ? s_src.kitMarks(team) : nullptr;
    if (!m)
        return false;
    s_source.marks = *m;
    for (int k = 0; k < 2; k++) {
        const SmallImage *img = s_src.smallImage ? s_src.smallImage(m->image[k].image) : nullptr;
        if (img) {
            s_source.images[k] = *img;
            s_source.hasImage[k] = 1;
        }
    }
    const UiTeamGfxSource *gfx = uiTeamGfxSource();
    s_source.emblemId = gfx->teamEmblemIdAlt ? gfx->teamEmblemIdAlt(team) : EMB_NONE;
    const EditEmblemImage *e =
        isEditEmblem(s_source.emblemId) && gfx->emblemImage ? gfx->emblemImage(s_source.emblemId) : nullptr;
    if (e) {
        s_source.emblem = *e;
        s_source.hasEmblem = 1;
    }
    return true;
}

void setColours(KitSceneLayer &l, const uint32_t *colours)
{
    for (int i = 0; i < 4; i++)
        l.colours[i] = colours ? colours[i] : kWhite;
}

// Builds the scene from the source record: the present layers, or every
// layer that has a source when `all` is set.
KitScene *buildScene(int32_t team, bool all)
{
    uiKitSceneFree();
    if (!fillSource(team))
        return nullptr;
    KitScene *sc = static_cast<KitScene *>(memCalloc(1, sizeof(KitScene)));
    if (!sc)
        return nullptr;
    s_scene = sc;
    sc->team = team;
    const TeamKitMarks &m = s_source.marks;

    KitSceneLayer &em = sc->layers[0];
    em.texId = KIT_SCENE_TEX_EMBLEM;
    em.present = m.emblemShown;
    em.x = m.emblemX;
    em.y = m.emblemY;
    setColours(em, nullptr);
    if (all || em.present) {
        if (s_source.hasEmblem)
            em.tex = emblemLayerFromImage(&s_source.emblem);
        else if (!isEditEmblem(s_source.emblemId))
            em.tex = uiKitEmblemCopy(s_source.emblemId);
    }

    for (int k = 0; k < 2; k++) {
        KitSceneLayer &l = sc->layers[1 + k];
        const TeamImageMark &mark = m.image[k];
        l.texId = uint32_t(KIT_SCENE_TEX_IMAGE1 + k);
        l.present = mark.shown;
        l.x = mark.x;
        l.y = mark.y;
        setColours(l, mark.colour);
        if ((all || l.present) && s_source.hasImage[k])
            l.tex = smallImageLayer(l.texId, &s_source.images[k]);
    }

    for (int k = 0; k < 4; k++) {
        KitSceneLayer &l = sc->layers[3 + k];
        const TeamKitLettering &t = m.lettering[k];
        l.present = t.shown;
        l.x = int8_t(t.x);
        l.y = int8_t(t.y);
        setColours(l, t.colour);
        if (all || l.present)
            l.baked = bakeLettering(t);
        l.texId = l.baked ? uiBakedTextGetTexId(l.baked) : 0;
    }
    return sc;
}

int32_t entryIndex(int32_t kit, int32_t kind)
{
    int32_t n = kit * 2 + kind;
    return n >= 0 && n < 4 ? n : 0;
}

// Each present layer's entries copied into its range of the badge palette
// and multiplied by the layer's colour; the small badge takes the same
// palette.
void scenePalettes(const KitScene *sc, Texture *large, Texture *small, int32_t n)
{
    int32_t total = 0;
    for (int i = 0; i < KIT_SCENE_LAYERS; i++) {
        total += kLayerEntries[i];
        const KitSceneLayer &l = sc->layers[i];
        const Texture *t = layerImage(l);
        if (!l.present || !t)
            continue;
        int32_t start = 256 - total;
        gfxTexCopyPaletteEntries(large, start, t, 0, kLayerEntries[i]);
        gfxTexPaletteModulate(large, large, l.colours[n], start, kLayerEntries[i]);
    }
    if (small)
        gfxTexSetPalette(small, gfxTexImagePalette(large));
    gfxTexMarkPaletteDirty(gfxTexNumber(large));
    if (small)
        gfxTexMarkPaletteDirty(gfxTexNumber(small));
}

// The present layers pasted over a cleared badge, each with its range start
// as index offset, and the half-size copy.
void scenePixels(const KitScene *sc, Texture *large, Texture *small)
{
    memset(gfxTexImageData(large), 0, size_t(gfxTexWidth(large)) * size_t(gfxTexHeight(large)));
    int32_t total = 0;
    for (int i = 0; i < KIT_SCENE_LAYERS; i++) {
        total += kLayerEntries[i];
        const KitSceneLayer &l = sc->layers[i];
        const Texture *t = layerImage(l);
        if (l.present && t)
            gfxTexBlitIndexed(large, t, l.x, l.y, 256 - total);
    }
    gfxTexMarkReload(gfxTexNumber(large));
    if (small && gfxTexShrinkCopy(small, large) == 0)
        gfxTexMarkReload(gfxTexNumber(small));
}

bool slotImages(int32_t slot, Texture **large, Texture **small)
{
    if (slot < 0 || slot >= KIT_BADGE_SLOTS)
        return false;
    UiTexRef *l = uiTexFind(uint32_t(KIT_BADGE_TEX + 2 * slot));
    UiTexRef *s = uiTexFind(uint32_t(KIT_BADGE_TEX + 2 * slot + 1));
    *large = l ? l->texture : nullptr;
    *small = s ? s->texture : nullptr;
    return *large && gfxTexFormat(*large) == TEX_FMT_8;
}

}  // namespace

void uiKitSetSceneSource(const UiKitSceneSource *source)
{
    s_src = source ? *source : UiKitSceneSource{};
}

UiKitSourceRecord *uiKitSourceRecord() { return &s_source; }
TeamKitMarks *uiKitScratchRecord() { return &s_scratch; }

int32_t uiKitSceneCompose(int32_t team, int32_t kit, int32_t kind, int32_t slot, int32_t keep)
{
    Texture *large, *small;
    if (!slotImages(slot, &large, &small))
        return 0;
    KitScene *sc = buildScene(team, keep != 0);
    if (!sc)
        return 0;
    scenePalettes(sc, large, small, entryIndex(kit, kind));
    scenePixels(sc, large, small);
    if (!keep)
        uiKitSceneFree();
    return 1;
}

int32_t uiKitRedraw(int32_t team, int32_t kit, int32_t kind, int32_t slot)
{
    Texture *large, *small;
    if (!slotImages(slot, &large, &small))
        return 0;
    if (!uiKitIsEditedClub(team))
        return uiKitRedrawEmblemPalette(team, slot);
    bool built = !s_scene || s_scene->team != team;
    if (built && !buildScene(team, false))
        return 0;
    scenePalettes(s_scene, large, small, entryIndex(kit, kind));
    if (built)
        uiKitSceneFree();
    return 1;
}

int32_t uiKitRedrawEdited(int32_t team, int32_t kit, int32_t kind, int32_t slot)
{
    if (!uiKitIsEditedClub(team))
        return 0;
    // The edit screens change colours in the scratch record; the kept scene
    // takes them over before its palettes are drawn again.
    if (s_scene && s_scene->team == team) {
        for (int k = 0; k < 2; k++)
            setColours(s_scene->layers[1 + k], s_scratch.image[k].colour);
        for (int k = 0; k < 4; k++)
            setColours(s_scene->layers[3 + k], s_scratch.lettering[k].colour);
    }
    return uiKitRedraw(team, kit, kind, slot);
}

uint32_t uiKitLayerTexture(int32_t layer)
{
    if (layer < 0 || layer >= KIT_SCENE_LAYERS || !s_scene)
        return 0;
    return s_scene->layers[layer].texId;
}

void uiKitSceneFree()
{
    KitScene *sc = s_scene;
    s_scene = nullptr;
    if (sc) {
        for (KitSceneLayer &l : sc->layers) {
            uiTexRelease(l.tex);
            uiBakedTextFree(l.baked);
        }
        memFree(sc);
    }
    uiKitEmblemSetIdle();
}

UiTexRef *uiKitEmblemCopy(int32_t emblemId)
{
    if (emblemId < 0 || emblemId >= EMB_NONE || uiTexFind(KIT_SCENE_TEX_EMBLEM))
        return nullptr;
    UiEmblemSet *set = uiKitEmblemSet();
    if (!set)
        return nullptr;
    uint32_t key = uiEmblemGetIdTexKey(set, 2, emblemId, nullptr);
    bool loaded = false;
    if (!key) {
        uiEmblemLoadId(set, 2, emblemId);
        key = uiEmblemGetIdTexKey(set, 2, emblemId, nullptr);
        loaded = key != 0;
    }
    UiTexRef *r = key ? uiTexDuplicate(key, KIT_SCENE_TEX_EMBLEM) : nullptr;
    if (loaded)
        uiEmblemReleaseId(set, 2, emblemId);
    uiKitEmblemSetIdle();
    return r;
}
