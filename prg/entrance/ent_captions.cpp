// The competition's caption set (the resources the information panels draw
// with: message file, two texture packs, one layout and a font) and the
// common frame every information panel follows.
#include "prg/entrance/ent_panels.h"

#include <cstring>

#include "core/heap.h"
#include "prg/entrance/ent_panel_local.h"
#include "prg/entrance/ent_work.h"
#include "prg/hud/hud_flow.h"
#include "prg/hud/hud_labels.h"
#include "prg/ui/core/col_colour.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/screen/scr_start.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/text/msg_bank.h"

namespace {

enum : int32_t {
    CAPTION_SETS = 7,
    SET_ENTRIES = 5,
    CAPTION_INDEXES = 18,
    // Sits outside the step numbers 0 to 3, so the zeroed memory of a new set reads as "not
    // started" and cannot be taken for built.
    BUILT = -1,
    MSG_FILE = 4,
    FONT = 24,
    AREA = 4,
    COLOUR_CAPTION = 1,
};

// Entry 1 is the competition's caption pack, whose value comes at build time.
struct CaptionDef {
    // An entry's value is fixed here unless valueFn is set; valueFn then wins and value is
    // ignored. The flag ends up as the resource entry's area.
    int32_t kind;
    int32_t value;
    int32_t (*valueFn)();
    int8_t flag;
};

// The order of entries matters: buildList takes entry 1 as the caption pack when it works out
// packId, so a new entry must not move it.
#define CAPTION_SET(pack, layout)                                                                  \
    {{UI_RES_MSGFILE, MSG_FILE, nullptr, AREA}, {UI_RES_TEXPACK, 0, scnCaptionPackId, AREA},     \
     {UI_RES_TEXPACK, pack, nullptr, AREA},     {UI_RES_LAYOUT, layout, nullptr, AREA},          \
     {UI_RES_FONT, FONT, nullptr, AREA}}
const CaptionDef kSets[CAPTION_SETS][SET_ENTRIES] = {
    CAPTION_SET(6, 0x10092), CAPTION_SET(2, 0x10082), CAPTION_SET(3, 0x10083), CAPTION_SET(4, 0x10090),
    CAPTION_SET(5, 0x10091), CAPTION_SET(7, 0x10093), CAPTION_SET(8, 0x10094),
};
#undef CAPTION_SET

// Indexed by caption index. A 0, as at indexes 13 and 14, means there is no pack of its own, and
// scnCaptionPackFor then chooses by competition kind.
const int32_t kCaptionPacks[CAPTION_INDEXES] = {19, 23, 22, 17, 33, 24, 21, 20, 32,
                                                18, 14, 15, 16, 0,  0,  26, 27, 25};

struct CaptionSet {
    int32_t buildStep;
    int32_t set;
    UiResourceEntry *list;
    int32_t count;
    uint32_t *layouts;
    int32_t layoutCount;
    uint8_t colour[4];
    uint32_t packId;
};
// The one caption set, owned here; null while none exists. Every accessor has to cope with null.
CaptionSet *s_set;

void freeSet()
{
    if (!s_set)
        return;
    // The unload reads the entry list, so it has to run before the list is freed.
    if (s_set->list)
        uiResSetUnloadNow(s_set->list, s_set->count);
    memFree(s_set->list);
    memFree(s_set->layouts);
    memFree(s_set);
    s_set = nullptr;
}

// If the list cannot be allocated, count and packId keep their zeros, so later loops over the
// entries do nothing.
void buildList(CaptionSet &c)
{
    const CaptionDef *def = kSets[c.set];
    c.list = static_cast<UiResourceEntry *>(memCalloc(SET_ENTRIES, sizeof(UiResourceEntry)));
    if (!c.list)
        return;
    c.count = SET_ENTRIES;
    for (int32_t i = 0; i < SET_ENTRIES; i++) {
        c.list[i].kind = def[i].kind;
        c.list[i].id = def[i].valueFn ? def[i].valueFn() : def[i].value;
        c.list[i].area = def[i].flag;
    }
    // The list keeps the plain id for loading, while the language's own id is kept apart for
    // scnCaptionTexture to find the pack by.
    c.packId = uiLangResourceId(uint32_t(c.list[1].id));
}

// Counts the layouts first to size the array, then fills it in list order. If that allocation
// fails, layoutCount stays 0 and scnCaptionLayout answers 0 for every index.
void collect(CaptionSet &c)
{
    int32_t n = 0;
    for (int32_t i = 0; i < c.count; i++)
        n += c.list[i].kind == UI_RES_LAYOUT;
    c.layouts = n ? static_cast<uint32_t *>(memCalloc(uint32_t(n), sizeof(uint32_t))) : nullptr;
    for (int32_t i = 0; c.layouts && i < c.count; i++)
        if (c.list[i].kind == UI_RES_LAYOUT)
            c.layouts[c.layoutCount++] = uint32_t(c.list[i].id);
    uiGetColor(COLOUR_CAPTION, c.colour);
    hudLabelSetBuildDigits();
}

}  // namespace

// The index table comes first, and the kind decides only for an index that is out of range or has
// a 0 entry. Index 0 gives 19 whatever the kind; index 13 with kind 20 gives 28; index -1 with
// kind 24 gives 30.
int32_t scnCaptionPackFor(int32_t captionIndex, int32_t kind)
{
    int32_t pack = captionIndex >= 0 && captionIndex < CAPTION_INDEXES ? kCaptionPacks[captionIndex] : 0;
    if (pack)
        return pack;
    switch (kind) {
    case 20: return 28;
    case 23: case 25: case 26: return 31;
    case 24: return 30;
    default: return 29;
    }
}

int32_t scnCaptionPackId() { return scnCaptionPackFor(mflLogoIndex(), scnEntranceCompetition().kind); }

// Replaces a set that is already there and takes the first build step at once, so the load is
// requested within this call. The caller must go on calling scnCaptionSetStep until it returns 1.
void scnCaptionSetStart()
{
    int32_t index = mflLogoIndexFromMode();
    int32_t set = mflLogoGroupOf(index);
    if (s_set)
        scnCaptionSetFree();
    if (s_set)
        return;
    s_set = static_cast<CaptionSet *>(memCalloc(1, sizeof(CaptionSet)));
    if (!s_set)
        return;
    // A group outside the table falls back to set 0, which keeps the kSets lookup in range.
    s_set->set = set >= 0 && set < CAPTION_SETS ? set : 0;
    scnCaptionSetStep();
}

// Returns 1 when the set is built and also when there is none, so a failed allocation does not
// leave a caller waiting. With resources ready at the first check, the call made by
// scnCaptionSetStart loads, the next two return 0, and the fourth collects the layouts and returns
// 1.
int32_t scnCaptionSetStep()
{
    if (!s_set)
        return 1;
    CaptionSet &c = *s_set;
    switch (c.buildStep) {
    case BUILT: return 1;
    case 0:
        buildList(c);
        uiResSetLoadNow(c.list, c.count);
        c.buildStep = 1;
        return 0;
    case 1:
        if (uiResSetReady(c.list, c.count) == 1)
            c.buildStep = 2;
        return 0;
    case 2: c.buildStep = 3; return 0;
    default:
        collect(c);
        c.buildStep = BUILT;
        return 1;
    }
}

int32_t scnCaptionSetPresent() { return s_set != nullptr; }

uint32_t scnCaptionLayout(int32_t i)
{
    // Layout ids exist only after collect has run, so a set still loading answers 0 like a bad
    // index.
    if (!s_set || s_set->buildStep != BUILT || i < 0 || i >= s_set->layoutCount)
        return 0;
    return s_set->layouts[i];
}

UiTexRef *scnCaptionTexture()
{
    if (!s_set)
        return nullptr;
    UiTexPack *pack = uiTexPackFind(s_set->packId);
    return pack && pack->count && pack->ids ? uiTexFind(uint32_t(pack->ids[0])) : nullptr;
}

void scnCaptionSetFree() { freeSet(); }

// ------------------------------------------------------------ texts

void scnFormatText(char *out, uint32_t size, const char *format, const char *text)
{
    // With a size of 0 there is no room even for the terminator, so nothing is written.
    if (!out || size == 0)
        return;
    uint32_t o = 0;
    bool used = false;
    // One byte is held back for the terminator. With size 6, "A %s" and "Bcdef" give "A Bcd".
    for (const char *p = format ? format : ""; *p && o + 1 < size; p++) {
        // Only the first %s is replaced; a later one, or any other percent sign, is copied as it
        // stands.
        if (!used && p[0] == '%' && p[1] == 's') {
            used = true;
            for (const char *t = text ? text : ""; *t && o + 1 < size; t++)
                out[o++] = *t;
            p++;
            continue;
        }
        out[o++] = *p;
    }
    out[o] = 0;
}

const char *scnMsgText(uint32_t id)
{
    const char *s = uiMsgGetText(MsgId(id));
    return s ? s : "";
}

// ------------------------------------------------------------ the common frame

int32_t panelGroup(const InfoPanelState *p) { return mflLogoGroupOf(p->logoIndex); }
bool panelPlain(const InfoPanelState *p) { return mflLogoIsPlain(p->logoIndex) != 0; }

void panelBegin(InfoPanelState *p, InfoPanelState **marker, int32_t argument)
{
    // Wipes the sprite and element pointers without freeing them, so a panel that is built must go
    // through panelClose first.
    std::memset(p, 0, sizeof *p);
    *marker = p;
    p->logoIndex = mflLogoIndex();
    p->delay.frames = argument;
}

UiSprite *panelSprite(const InfoPanelState *p, int32_t i) { return hudSpriteGroupSprite(p->sprites, i); }
// Element 0 is reserved for the quad group, which panelBuild stores there.
UiSpriteAttach *panelQuads(const InfoPanelState *p) { return hudGroupElement(p->elements, 0); }
UiQuad *panelQuad(const InfoPanelState *p, int32_t i) { return hudAttachedQuad(panelQuads(p), i); }
UiSpriteAttach *panelText(const InfoPanelState *p, int32_t element) { return hudGroupElement(p->elements, element); }

UiGroup *panelQuadGroup(const InfoPanelState *p)
{
    // The kind is checked before the cast because the attachment's object is untyped.
    UiSpriteAttach *a = panelQuads(p);
    return a && uiSpriteAttachGetKind(a) == UI_ATTACH_GROUP ? static_cast<UiGroup *>(a->object) : nullptr;
}

void panelQuadsShow(const InfoPanelState *p, int32_t b) { uiGroupSetVisible(panelQuadGroup(p), uint8_t(b != 0)); }
void panelQuadsAlpha(const InfoPanelState *p, uint8_t a) { uiGroupSetAlpha(panelQuadGroup(p), a); }

void panelTextShow(const InfoPanelState *p, int32_t element, int32_t b, uint8_t alpha)
{
    hudElementTextSetVisible(panelText(p, element), b);
    hudElementTextSetAlpha(panelText(p, element), alpha);
}

// Does nothing on a panel already built. Sprites and texts start hidden, so the caller has to show
// them.
void panelBuild(InfoPanelState *p, const PanelLook &look, int32_t quadArg)
{
    if (p->flags & PANEL_BUILT)
        return;
    p->sprites = hudSpriteGroupCreate(scnCaptionLayout(0), look.anims, look.spriteCount);
    for (int32_t i = 0; i < look.spriteCount; i++)
        if (UiSprite *s = panelSprite(p, i)) {
            uiSpriteSetLayer(s, PANEL_LAYER);
            uiSpriteSetVisible(s, 0);
            uiSpriteSetAlpha(s, 255);
            uiSpriteSetPlayState(s, PANEL_PLAY_STOPPED);
        }
    p->elements = hudGroupCreate(look.elementCount);
    UiSprite *s0 = panelSprite(p, 0);
    hudFillTexts(p->elements, s0, look.texts, look.textCount);
    for (int32_t k = 0; k < look.textCount; k++)
        hudElementTextSetVisible(panelText(p, look.texts[k].element), 0);
    if (look.quadCount > 0 && look.quads) {
        // The first quad's user value gives the box for the whole group and is remembered as the
        // panel's origin.
        int32_t box = look.quads[0].user;
        p->origin = box;
        UiSpriteAttach *g = look.alt ? hudAttachQuadGroupAlt(s0, box, look.quadCount)
                                     : hudAttachQuadGroup(s0, box, look.quadCount);
        if (g) {
            hudGroupSetElement(p->elements, 0, g);
            p->flags |= PANEL_QUADS;
        }
        hudRunQuadCallbacks(look.quads, look.quadRecords, g, quadArg);
    }
    p->flags |= PANEL_BUILT;
}

void panelClose(InfoPanelState *p, InfoPanelState **marker)
{
    // Elements go before the sprites they are attached to, the reverse of panelBuild. The marker
    // is cleared even if nothing was built.
    if (*marker && (p->flags & PANEL_BUILT)) {
        hudGroupDestroy(p->elements);
        p->elements = nullptr;
        p->flags &= ~PANEL_QUADS;
        hudSpriteGroupDestroy(p->sprites);
        p->sprites = nullptr;
        p->flags &= ~PANEL_BUILT;
    }
    *marker = nullptr;
}

void panelShowAll(InfoPanelState *p, int32_t b)
{
    if (p->flags & PANEL_BUILT)
        hudOverlaySetVisible(p->sprites, p->elements, b);
}

void panelAlphaAll(InfoPanelState *p, uint8_t a)
{
    if (p->flags & PANEL_BUILT)
        hudOverlaySetAlpha(p->sprites, p->elements, a);
}

void panelFadeIn(InfoPanelState *p) { panelFadeTo(p, 255); }

// Only sets the tween's target and length; no alpha reaches the sprites here.
void panelFadeTo(InfoPanelState *p, int32_t target)
{
    hudTweenSetTarget(&p->fade, target);
    hudTweenSetSteps(&p->fade, PANEL_FADE_STEPS);
}

bool panelAnimDone(const InfoPanelState *p)
{
    const UiSprite *s = panelSprite(p, 0);
    // A missing sprite counts as finished, so a panel waiting on it moves on. Frames count from 0:
    // a 30-frame animation is done at frame 29.
    return !s || uiSpriteGetFrame(s) >= uiSpriteGetFrameCount(s) - 1;
}

void panelUiColour(int32_t n, uint8_t out[4])
{
    out[0] = out[1] = out[2] = out[3] = 255;
    uiGetColor(n, out);
}

void panelQuadColour(UiQuad *q, const uint8_t rgba[4])
{
    if (q)
        uiQuadSetColor(q, rgba);
}

void scnCaptionQuadAlphas(UiQuad *q, int32_t quad, int32_t group, int32_t alpha)
{
    static const uint8_t kGroup3[4] = {76, 12, 76, 128};
    static const int32_t kMirror[4] = {1, 0, 3, 2};
    if (!q)
        return;
    if (group == 0 || group == 6) {
        for (int32_t v = 0; v < 4; v++) {
            int32_t pattern = quad == 0 ? (v % 2 == 0) : (v % 2 == 1);
            // Lights vertices 0 and 2 of quad 0, and 1 and 3 of any other quad, with the rest at
            // 0. An alpha of 128 gives 76, and 255 gives 152.
            int32_t a = alpha * 153 / 256 * pattern;
            uiQuadSetVertexAlpha(q, v, uint8_t(a < 255 ? a : 255));
        }
    } else if (group == 3) {
        // Group 3 ignores the alpha argument. Quads other than 0 swap the values in pairs: 12, 76,
        // 128, 76. Groups other than 0, 3 and 6 keep their vertex alphas.
        for (int32_t v = 0; v < 4; v++)
            uiQuadSetVertexAlpha(q, v, kGroup3[quad == 0 ? v : kMirror[v]]);
    }
}
