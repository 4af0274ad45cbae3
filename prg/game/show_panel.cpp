// The ceremony show's title panel (see show_panel.h).
#include "prg/game/show_panel.h"

#include <cstring>

#include "core/heap.h"
#include "prg/camera/show.h"
#include "prg/hud/hud_flow.h"
#include "prg/hud/hud_kit.h"
#include "prg/match/core/records.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/screen/scr_panel_text.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/sprite/uitex.h"

namespace {

enum : int32_t {
    HUD_PACK = 34,
    HUD_PACK_AREA = 4,
    PANEL_AREA = 1,
    MSG_FILE = 4,
    ELEMENTS = 4,
    QUADS = 2,
    QUAD_EMBLEM = 0,
    QUAD_BADGE = 1,
    BOX_PLATE = 0,
    BOX_EMBLEM = 1,
    BOX_BADGE = 2,
    BADGE_SIZE = 64,
    LAYER = 3,
    PLAY_RUNNING = 2,
    ALPHA_FULL = 255,
};
// The HUD's status icons: when registered, pack 34 is already in memory.
constexpr uint32_t kHudIcons = 20115;

// The block comes zeroed from memCalloc, so ready and layoutCount start at 0. The same list serves
// the load and the later unload, so it must stay as it was requested until dataFree.
struct PanelData {
    UiResourceEntry list[RPL_SHOW_PANEL_MAX_RESOURCES];
    int32_t count;
    int32_t ready;
    uint32_t layouts[RPL_SHOW_PANEL_MAX_RESOURCES];
    int32_t layoutCount;
    uint32_t packId;                 // the panel's own pack, for its badge
};

// An all-zero record is the closed state. Opening fills the four scalars before build(), which
// reads them directly and through the text callbacks.
struct Panel {
    uint32_t team;
    int32_t gameMode, resolvedKind, teamSource;
    HudSpriteGroup *sprites;
    HudGroup *elements;
    HudTween alpha;
    int32_t built;
};

PanelData *s_data;
Panel s_panel;
// The texts' filters read the panel record being built.
const char *competitionText(const char *)
{
    return uiCompetitionNameText(s_panel.gameMode, s_panel.resolvedKind, rplShowOption());
}
const char *teamText(const char *) { return hudTeamName(int32_t(s_panel.team)); }

// The unload reads the list inside the block, so it has to come before memFree. Nulling the
// pointer makes a second call do nothing.
void dataFree()
{
    if (!s_data)
        return;
    uiResSetUnloadNow(s_data->list, s_data->count);
    memFree(s_data);
    s_data = nullptr;
}

// Gives null while there is no panel data, the pack is not found, or the pack has no ids;
// otherwise it looks up the pack's first id.
UiTexRef *badgeTexture()
{
    UiTexPack *pack = s_data ? uiTexPackFind(s_data->packId) : nullptr;
    return pack && pack->count && pack->ids ? uiTexFind(uint32_t(pack->ids[0])) : nullptr;
}

// Needs rplShowPanelDataReady() to have returned 1, because layouts[0] is filled only there.
void build()
{
    static const int32_t kAnim[1] = {0};
    s_panel.sprites = hudSpriteGroupCreate(s_data->layouts[0], kAnim, 1);
    UiSprite *sp = hudSpriteGroupSprite(s_panel.sprites, 0);
    uiSpriteSetLayer(sp, LAYER);
    uiSpriteSetPlayState(sp, PLAY_RUNNING);
    s_panel.elements = hudGroupCreate(ELEMENTS);
    UiSpriteAttach *quads = hudAttachQuadGroup(sp, BOX_PLATE, QUADS);
    hudGroupSetElement(s_panel.elements, 0, quads);
    hudQuadSetTeamTexture(hudAttachedQuad(quads, QUAD_EMBLEM), s_panel.teamSource, 0, sp, BOX_EMBLEM, BOX_PLATE);
    const int16_t uv[4] = {0, 0, BADGE_SIZE, BADGE_SIZE};
    hudQuadSetTexture(hudAttachedQuad(quads, QUAD_BADGE), badgeTexture(), uv, nullptr, sp, BOX_BADGE, BOX_PLATE);
    const HudTextFill texts[3] = {{1, nullptr, 0}, {2, competitionText, 1}, {3, teamText, 2}};
    hudFillTexts(s_panel.elements, sp, texts, 3);
    s_panel.built = 1;
}

}  // namespace

int32_t rplShowPanelResources(int32_t logoIndex, int32_t resolvedKind, bool hudPackLoaded,
                              UiResourceEntry out[RPL_SHOW_PANEL_MAX_RESOURCES])
{
    int32_t n = 0;
    // There is no bounds check here: the four calls below just fill RPL_SHOW_PANEL_MAX_RESOURCES,
    // so a fifth resource needs that constant raised. With the HUD pack already loaded the count
    // is 3, otherwise 4.
    auto add = [&](int32_t kind, int32_t id, int32_t area) {
        out[n] = UiResourceEntry{};
        out[n].kind = kind;
        out[n].id = id;
        out[n].area = int8_t(area);
        n++;
    };
    if (!hudPackLoaded)
        add(UI_RES_TEXPACK, HUD_PACK, HUD_PACK_AREA);
    add(UI_RES_TEXPACK, rplShowPanelPack(logoIndex, resolvedKind), PANEL_AREA);
    add(UI_RES_MSGFILE, MSG_FILE, PANEL_AREA);
    add(UI_RES_LAYOUT, int32_t(rplShowPanelLayout(logoIndex)), PANEL_AREA);
    return n;
}

void rplShowPanelDataStart()
{
    dataFree();
    s_data = static_cast<PanelData *>(memCalloc(1, sizeof(PanelData)));
    if (!s_data)
        return;
    int32_t kind = rplShowSettings.resolvedKind;
    int32_t logo = mflLogoIndexOf(int32_t(gameSettings.matchType), kind);
    // When the HUD icon texture is found, pack 34 stays out of the list, so dataFree does not ask
    // for its unload either.
    s_data->count = rplShowPanelResources(logo, kind, uiTexFind(kHudIcons) != nullptr, s_data->list);
    // The list carries the plain pack id, while badgeTexture searches by the id that
    // uiLangResourceId gives for it.
    s_data->packId = uiLangResourceId(uint32_t(rplShowPanelPack(logo, kind)));
    uiResSetLoadNow(s_data->list, s_data->count);
}

// Meant to be polled: 0 means no data block or a load still under way. The ready flag lets the
// layouts be gathered once; without it each call would append the layout again, and the fifth
// would write past the four-entry array.
int32_t rplShowPanelDataReady()
{
    if (!s_data)
        return 0;
    if (s_data->ready)
        return 1;
    if (uiResSetReady(s_data->list, s_data->count) != 1)
        return 0;
    for (int32_t i = 0; i < s_data->count; i++)
        if (s_data->list[i].kind == UI_RES_LAYOUT)
            s_data->layouts[s_data->layoutCount++] = uint32_t(s_data->list[i].id);
    s_data->ready = 1;
    return 1;
}

// The team counts only on the call that builds. Later calls show the same panel again at full
// alpha and ignore a different team until rplShowPanelClose.
int32_t rplShowPanelOpen(uint32_t team)
{
    if (!rplShowPanelDataReady())
        return 0;
    if (!s_panel.built) {
        std::memset(&s_panel, 0, sizeof s_panel);
        s_panel.team = team;
        s_panel.gameMode = int32_t(gameSettings.matchType);
        s_panel.resolvedKind = rplShowSettings.resolvedKind;
        s_panel.teamSource = rplShowTeamSource();
        build();
    }
    hudOverlaySetVisible(s_panel.sprites, s_panel.elements, 1);
    hudOverlaySetAlpha(s_panel.sprites, s_panel.elements, ALPHA_FULL);
    hudTweenSetValue(&s_panel.alpha, ALPHA_FULL);
    hudTweenSetTarget(&s_panel.alpha, ALPHA_FULL);
    return 1;
}

// Works from any state: a panel never built skips the destruction, and data started but never
// opened is still released. The elements, which are attached to the group's sprite, go before the
// sprites, and the data they were built from goes last.
void rplShowPanelClose()
{
    if (s_panel.built) {
        hudOverlaySetVisible(s_panel.sprites, s_panel.elements, 0);
        hudGroupDestroy(s_panel.elements);
        hudSpriteGroupDestroy(s_panel.sprites);
    }
    // Clears built along with the destroyed groups' pointers, so the next open builds afresh.
    std::memset(&s_panel, 0, sizeof s_panel);
    dataFree();
}

int32_t rplShowPanelBuilt() { return s_panel.built; }
UiSprite *rplShowPanelSprite() { return s_panel.built ? hudSpriteGroupSprite(s_panel.sprites, 0) : nullptr; }
