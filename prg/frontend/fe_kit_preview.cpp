// The kit preview: match actors 2 (home) and 13 (away) as preview models
// dressed in their side's kit records, the camera that frames them, and
// the kit colours the model layer draws every player with.
#include "prg/frontend/fe_kits.h"

#include "prg/frontend/fe_mode.h"

#include "prg/camera/cam_view.h"
#include "prg/data/fixture.h"
#include "prg/match/core/records.h"
#include "prg/model/mdl_mesh.h"
#include "prg/model/mdl_tex.h"
#include "prg/model/model.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/ui/team/kit_kit.h"

namespace {

enum : int32_t {
    MOTION_PREVIEW = 76,
    KIND_KEEPER = 0,
    KIND_OUTFIELD = 1,
    SOURCE_DESIGNED = 1,
    SOURCE_BIB = 2,
    // The preview body when the look has none.
    DEFAULT_HEIGHT = 184,
    DEFAULT_WEIGHT = 81,
    DEFAULT_SHADE = 7,
    // Colour bytes of a designed kit: shirt, its trim, shorts, socks.
    COLOUR_SHIRT = 0,
    COLOUR_TRIM = 1,
    COLOUR_SHORTS = 3,
    COLOUR_SOCKS = 6,
    // Bit 1 of a side's kit byte is its keeper's kit, bit 0 the outfield's.
    KEEPER_KIT_SHIFT = 1,
};
constexpr int32_t kPreviewActor[2] = {FE_PREVIEW_ACTOR_HOME, FE_PREVIEW_ACTOR_AWAY};

uint8_t s_previewFlag[2];

void paletteRgb(int32_t index, uint8_t out[3])
{
    uint32_t c = *uiKitPaletteColor(index);
    out[0] = uint8_t(c & 0xff);
    out[1] = uint8_t((c >> 8) & 0xff);
    out[2] = uint8_t((c >> 16) & 0xff);
}

// A team with a standard kit wears the colours the kit choice weighs: its
// built-in row's primary on the shirt and socks, the secondary as trim,
// the third on the shorts; its keeper the kit's keeper primary.
void standardColours(const ModelObject *m, MdlKitColours *out)
{
    int32_t side = int32_t(m->look.team & 1);
    bool keeper = m->kind == MDL_KIND_KEEPER;
    int32_t kit = (gameSettings.kitChoice[side] >> (keeper ? KEEPER_KIT_SHIFT : 0)) & 1;
    FeTeamKits kits{};
    feTeamKitColours(matchSetup.teamId[side], &kits);
    if (keeper) {
        paletteRgb(kits.keeper[kit], out->shirt);
        paletteRgb(kits.keeper[kit], out->trim);
        return;
    }
    const FeKitColours &c = kits.outfield[kit];
    paletteRgb(c.primary, out->shirt);
    paletteRgb(c.secondary, out->trim);
    paletteRgb(c.third, out->shorts);
    paletteRgb(c.primary, out->socks);
}

// The side's preview model marked for its set-up with the side's kit.
ModelObject *previewSetUp(int32_t side)
{
    ModelObject *m = feKitPreviewModel(side);
    if (!m)
        return nullptr;
    if (m->state == MDL_STATE_NONE)
        m->state = MDL_STATE_WANTED;
    m->look.team = uint32_t(side);
    m->look.kitIndex = uint8_t(side);
    if (!m->look.height) {
        m->look.height = DEFAULT_HEIGHT;
        m->look.weight = DEFAULT_WEIGHT;
        m->look.shades[0] = m->look.shades[1] = DEFAULT_SHADE;
    }
    mdlSetKind(m, MDL_KIND_PREVIEW);
    // Shown by the kit selection once it has placed the model.
    mdlSetVisible(m, 0);
    motStart(motPlayers[kPreviewActor[side]].motion.get(), MOTION_PREVIEW, 0.0f);
    mdlApplyBodyShape(m);
    return m;
}

}  // namespace

ModelObject *feKitPreviewModel(int32_t side) { return mdlObject(uint32_t(kPreviewActor[side & 1])); }

int32_t feKitPreviewTeam(int32_t side, int32_t team, int32_t enable)
{
    side &= 1;
    if (gameSettings.matchType == FE_MATCH_TYPE_TRAINING || team == FE_TEAM_STORED || enable != 1 ||
        s_previewFlag[side])
        return 0;
    matchSetup.teamId[side] = uint16_t(team);
    uiKitSetupTeam(side);
    ModelObject *m = previewSetUp(side);
    if (!m)
        return 0;
    mdlAcquireTeamTexture(m);
    mdlAcquireKitTexture(m);
    s_previewFlag[side] = 1;
    return 1;
}

void feKitPreviewHomeBody()
{
    if (ModelObject *m = previewSetUp(0))
        mdlAcquireTeamTexture(m);
}

void feKitPreviewAllKits()
{
    uint8_t kept[2] = {gameSettings.kitChoice[0], gameSettings.kitChoice[1]};
    for (int32_t side = 0; side < 2; side++) {
        ModelObject *m = previewSetUp(side);
        for (uint8_t kit = 0; kit < 2 && m; kit++) {
            gameSettings.kitChoice[side] = kit;
            uiKitSetupTeam(side);
            mdlAcquireKitTexture(m);
        }
    }
    gameSettings.kitChoice[0] = kept[0];
    gameSettings.kitChoice[1] = kept[1];
}

void feKitPreviewFlagClear(int32_t side) { s_previewFlag[side & 1] = 0; }
int32_t feKitPreviewFlag(int32_t side) { return s_previewFlag[side & 1]; }

void feKitPreviewCamera()
{
    camResetView();
    camSetEye(80.0f, -540.0f, 2860.0f);
    camSetTarget(22.0f, -588.0f, -30.0f);
    camSetProjectionDistance(1430.0f);
}

void feKitModelColours(const ModelObject *m, MdlKitColours *out)
{
    mdlKitColoursDefault(m, out);
    // The referee and the ceremony's presenters wear no team's kit.
    if (!m || m->kind == MDL_KIND_ACTOR0 || m->kind == MDL_KIND_PRESENTER)
        return;
    const KitRecord *r = uiKitRecord(int32_t(m->look.team & 1), m->kind == MDL_KIND_KEEPER ? KIND_KEEPER : KIND_OUTFIELD);
    if (!r)
        return;
    if (r->source == SOURCE_DESIGNED) {
        paletteRgb(r->colourIndex[COLOUR_SHIRT], out->shirt);
        paletteRgb(r->colourIndex[COLOUR_TRIM], out->trim);
        paletteRgb(r->colourIndex[COLOUR_SHORTS], out->shorts);
        paletteRgb(r->colourIndex[COLOUR_SOCKS], out->socks);
    } else if (r->source == SOURCE_BIB) {
        for (int32_t k = 0; k < 3; k++)
            out->shirt[k] = out->trim[k] = r->partStyles[k];
    } else {
        standardColours(m, out);
    }
}

void feKitApplyToModels()
{
    uiKitSetupTeam(0);
    uiKitSetupTeam(1);
    mdlAcquireAllKitTextures();
}
