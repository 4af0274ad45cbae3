// The entrance cuts: one handler per cut type, each a step machine on the
// cut step of the work record (the director clears it when a new cut
// starts).  All but the opening cut share one course: prepare, set up,
// fade in, play until the cut timer fires, fade out, end.
#include "prg/entrance/entrance.h"
#include "prg/entrance/ent_local.h"
#include "prg/entrance/ent_panels.h"
#include "prg/entrance/ent_pending.h"
#include "prg/entrance/ent_work.h"

#include "core/random.h"
#include "fs/loader.h"
#include "gfx/gfx.h"
#include "prg/camera/cam_match.h"
#include "prg/camera/cam_view.h"
#include "prg/match/ball/goal_net.h"
#include "prg/match/core/records.h"
#include "prg/match/people/looks.h"
#include "prg/match/people/squad.h"
#include "prg/match/restart/kickoff.h"
#include "prg/match/present/camera.h"
#include "prg/match/services/svc_gfx.h"
#include "prg/matchflow/matchflow.h"
#include "prg/model/mdl_draw.h"
#include "prg/model/mdl_tex.h"
#include "prg/scene/scene.h"
#include "prg/ui/core/ui_system.h"
#include "prg/ui/screen/scr_cover.h"
#include "prg/venue/venue.h"
#include "shell/shell_frame.h"
#include "shell/shell_modes.h"

namespace {

enum : uint8_t {
    RATE_NONE = 0, RATE_HALF, RATE_ALTERNATE, RATE_INTERVAL1, RATE_NORMAL_START, RATE_NORMAL_BOTH,
};
enum : int32_t {
    FADE_STEP = 32, FADE_STEP_KICK_OFF = 8, SET_UP_WAIT = 6,
    VENUE_SHOT_EXTRA = 16, DEPTH_LAYOUT_CUT = 6,
    CODE_OPENING = 3, CODE_TEAMS = 4, CODE_STADIUM_LONG = 2,
    PROPS_WIDE = 2, SHOT_SECOND_HALF = 3,   // the long stadium shot of the wide set: two halves
    KINDS_OPENING_SHOW = 0x9e, KINDS_NO_STADIUM = 0x189e, KINDS_OPENING_END = 0x188e,
    KIND_FORMATION_BOARD = 0x10, KINDS_TUNNEL_END = 0x1808, KIND_CROWD_LIGHTS = 0x80,
    KINDS_OPENING_BASE = 0x8, KINDS_CUP_ROUND = 0x408, KIND_CUP_DRESSING = 0x400, KINDS_DRY = 0x1800,
    SHOT_MASK_CUP = 2,
};
// The crowd display's prop sets: none, the wet-weather set, the default.
enum : uint8_t { PROPS_NONE = 28, PROPS_WET = 6, PROPS_DISPLAY_DEFAULT = 4 };
constexpr int32_t SHOT_KIND_NONE = 66;

struct CutSpec {
    uint8_t rate;        // how the cut sets the frame rate
    uint8_t keeps;       // 1: the players stay as the last cut left them
    uint8_t waits;       // frames between set-up and fade-in
    uint8_t fadeOut;     // fade step of the fade-out
};

// By cut type 0-14 (0, 3 and 4 have no handler).
const CutSpec kSpecs[15] = {
    {}, {RATE_HALF, 0, 0, FADE_STEP}, {}, {}, {},
    {RATE_ALTERNATE, 0, 0, FADE_STEP},  {RATE_ALTERNATE, 0, 0, FADE_STEP}, {RATE_INTERVAL1, 0, 0, FADE_STEP},
    {RATE_NORMAL_BOTH, 0, 0, FADE_STEP}, {RATE_ALTERNATE, 0, 0, FADE_STEP}, {RATE_HALF, 0, SET_UP_WAIT, FADE_STEP},
    {RATE_HALF, 0, 0, FADE_STEP},       {RATE_HALF, 1, 0, FADE_STEP},
    {RATE_NORMAL_START, 1, SET_UP_WAIT, FADE_STEP_KICK_OFF}, {RATE_NORMAL_START, 0, SET_UP_WAIT, FADE_STEP},
};

enum CutStep : uint16_t {
    CS_PREPARE = 0, CS_WAIT_NEW, CS_SET_UP, CS_WAIT, CS_FADE_IN, CS_PLAY, CS_FADE_OUT, CS_END,
};

EntranceWork &W() { return entWork; }
uint8_t side() { return W().params[0]; }
uint8_t sideIndex() { return side() == 2 ? 1 : 0; }

void rateStart(const CutSpec &s)
{
    switch (s.rate) {
    case RATE_HALF: scnFrameRateHalf(); return;
    case RATE_ALTERNATE:
        gfxSetFrameIntervalRequest(1);
        sysFrameRateControlSet(1);
        return;
    case RATE_INTERVAL1: gfxSetFrameIntervalRequest(1); return;
    case RATE_NORMAL_START: case RATE_NORMAL_BOTH: scnFrameRateNormal(); return;
    default: return;
    }
}

void rateEnd(const CutSpec &s)
{
    switch (s.rate) {
    case RATE_HALF: case RATE_INTERVAL1: case RATE_NORMAL_BOTH: scnFrameRateNormal(); return;
    case RATE_ALTERNATE: sysFrameRateControlSet(0); return;
    default: return;
    }
}

// The shot kind of a cut type from its parameters and the lighting variant.
int16_t shotKind(uint16_t type)
{
    bool variant = W().flags & ENT_F_LIGHTING;
    int16_t away = sideIndex();
    uint8_t p2 = W().params[2];
    switch (type) {
    case 1: return int16_t(W().place.propSet + (scnCurrentCode() == 2 ? 4 : 0));
    case 5: {
        bool home = p2 & 1, awayBit = p2 & 2;
        bool displaySet = W().place.propSet >= 8 && W().place.propSet <= 27;
        if (variant)
            return home && !awayBit ? (displaySet ? 16 : 10) : awayBit && !home ? 11 : (displaySet ? 17 : 12);
        return home && !awayBit ? 13 : awayBit && !home ? 14 : 15;
    }
    case 6: return variant ? 18 : 19;
    case 7: return variant ? 20 : 21;
    case 8: {
        uint32_t team = matchSetup.teamId[away];
        uint16_t word = scnTeamWord(team);
        int32_t style = team < ENT_NATIONAL_TEAMS ? (word >> 12) & 7 : 7;
        int32_t flag = team < ENT_NATIONAL_TEAMS ? word & 3 : 0;
        return int16_t((flag == 1 ? 38 : 22 + 2 * style) + away);
    }
    case 9: {
        static const int16_t byParam[6] = {40, 44, 46, 48, 50, 52};
        int16_t k = p2 < 6 ? byParam[p2] : 40;
        if (!variant && (p2 == 0 || p2 == 5))
            k = int16_t(k + 2);
        return int16_t(k + away);
    }
    case 10: {
        uint32_t s = W().activeStyle;
        int16_t k = s == 65654 ? 56 : s == 65655 ? 58 : s == 65656 ? 60 : 56;
        return int16_t(k + away);
    }
    case 11: return int16_t(62 + away);
    case 14: return 65;
    default: return SHOT_KIND_NONE;
    }
}

// The stadium cuts' crowd-figure set (0-3) is the venue's.
uint8_t stadiumPropSet()
{
    enum : int32_t { VENUE_PROP_BYTE = 9, STADIUM_SETS = 4 };
    const VenueEnv *env = objVenueEnv();
    uint8_t set = env ? env->bytes[VENUE_PROP_BYTE] : 0;
    return set < STADIUM_SETS ? set : 0;
}

// Types 10 and 11 need the side's eleven; type 14 a featured player.
bool cutHasCast(uint16_t type)
{
    if (type == 10 || type == 11)
        return W().place.placed[sideIndex()] == 11;
    if (type == 14)
        return W().place.featured != 0;
    return true;
}

bool longStadiumInHalves(uint16_t type)
{
    return type == 1 && scnCurrentCode() == CODE_STADIUM_LONG && W().place.propSet == PROPS_WIDE;
}

bool venueEffectOn()
{
    const VenueEnv *env = objVenueEnv();
    return env && env->bytes[SCN_ENV_EFFECT];
}

// The crowd display's props: none with the lighting variant off or no
// stadium, the wet set under the venue's weather effect, and in a last
// round or final the competition's own set.
uint8_t crowdDisplayPropSet()
{
    const uint32_t f = W().flags;
    if (!(f & ENT_F_LIGHTING) || (f & ENT_F_NO_STADIUM))
        return PROPS_NONE;
    if (venueEffectOn())
        return PROPS_WET;
    if (!(f & ENT_F_LAST_ROUND))
        return PROPS_DISPLAY_DEFAULT;
    struct ByKind {
        uint8_t kind, set;
    };
    static const ByKind byKind[] = {{1, 14},  {2, 8},   {3, 10},  {4, 12},  {5, 18},
                                    {9, 16},  {20, 22}, {24, 20}, {29, 26}, {30, 24}};
    uint8_t kind = scnEntranceCompetition().kind;
    for (const ByKind &k : byKind)
        if (k.kind == kind)
            return k.set;
    return PROPS_DISPLAY_DEFAULT;
}

// The crowd's lights (scene-object kind 7) of the crowd display and the
// tunnel.  Without a stadium the display switches nothing, and the tunnel
// sets the lights' entries and modes but does not show them.
void crowdLights(uint16_t type)
{
    bool noStadium = (W().flags & ENT_F_NO_STADIUM) != 0;
    if (type == 5 && noStadium)
        return;
    if (type == 5) {
        if (W().place.propSet == PROPS_NONE) {
            objSetKind7Entries(4);
            objSetKind7Mode(2, 4);
        } else {
            objSetKind7Entries(2);
            objSetKind7Mode(1, 10);
        }
    } else {
        if (W().flags & ENT_F_LIGHTING) {
            objSetKind7Entries(6);
            objSetKind7Mode(1, 10);
        } else {
            objSetKind7Entries(4);
            objSetKind7Mode(2, 4);
        }
        objSetKind7Mode(2, 5);
    }
    if (!noStadium)
        objShow(KIND_CROWD_LIGHTS);
}

void shotStart(uint16_t type)
{
    EntranceShot &s = W().shot;
    if (type == 12) {
        mtCameraModeSet(MT_CAM_MODE_INTRO_VENUE);
        camMatchSetIntroShotTime(W().cutSeconds + VENUE_SHOT_EXTRA);
        s.mode = 0;
        return;
    }
    if (type == 13) {
        s.mode = 2, s.preset = 3, s.presetFocus = 0, s.step = 1;
        return;
    }
    s.kind = shotKind(type);
    s.shot = scnShotChoose(s.kind);
    s.frames = int16_t(W().cutSeconds * 60 + 5);
    if (longStadiumInHalves(type))
        s.frames = int16_t(W().cutSeconds / 2 * 60 + 5);
    s.step = 1, s.mode = 1, s.controlFlags = 0;
    if (type == 1) {
        mtCameraModeSet(MT_CAM_MODE_PRE_MATCH);
        camSetDepthMode(DEPTH_LAYOUT_CUT);
    }
}

// The long stadium overview of the wide crowd set: when the camera reports
// that the first shot's move has ended, the second shot, three scripts on,
// starts and the cut's frames are moved to its half.  The second half then
// plays as long as the first.
void stadiumSecondShot()
{
    EntranceWork &w = W();
    EntranceShot &s = w.shot;
    bool firstPlaying = s.shot >= 0 && s.shot == scnShotKindFirst(s.kind) + s.variant;
    if (!s.cameraResult || s.step != 2 || !firstPlaying)
        return;
    w.cutFrames = int16_t(scnCutFrameLimit() / 2);
    s.shot = int16_t(s.shot + SHOT_SECOND_HALF);
    s.step = 1;
}

// The warm-up's sky once it has faded in: its crowd set's light set, the
// fog of its light entry 0 and the clear colour of its light data 0 (white
// for the bright set 3).
void stadiumLights(uint8_t set)
{
    enum : uint8_t { SET_WHITE = 3, CLEAR_ALPHA = 128 };
    mdlApplyLightSetGroup3(set);
    const ScnLight *l = mdlSceneLight();
    if (!l)
        return;
    mtGfx.fogSetColor(l->fogColour[0], l->fogColour[1], l->fogColour[2]);
    mtGfx.fogSetMode(l->fogValue);
    mtGfx.fogSetRange(l->fogStart, l->fogEnd);
    mtGfx.fogOn();
    if (set == SET_WHITE)
        mtGfx.clearColorSet(255, 255, 255, CLEAR_ALPHA);
    else
        mtGfx.clearColorSet(l->clear[0], l->clear[1], l->clear[2], CLEAR_ALPHA);
}

// The warm-up gives the venue back the fixture's lighting and fog.
void stadiumEnd()
{
    mdlApplyLightPreset(matchSetup.stadium, matchSetup.weather, matchSetup.timeOfDay, matchSetup.lookCondition);
    mtFogApply(1);
    mdlSetBallShadowHidden(0);
}

// The stadium cuts' props load behind the cut (flag 0x4 while they do);
// once loaded the set takes its placement lists, which the crowd display
// gives to the scene-object layer's draw hook.  A cut that ends before its
// props have loaded leaves them to be freed when the load completes.
struct CutProps {
    uint8_t set;
    bool    loading, freeWhenLoaded;
};
CutProps s_cutProps = {PROPS_NONE, false, false};

void propsStart(uint8_t set)
{
    s_cutProps.set = set;
    s_cutProps.loading = set != PROPS_NONE;
    s_cutProps.freeWhenLoaded = false;
    if (s_cutProps.loading)
        W().flags |= ENT_F_BUILDING;
}

void propsFrame(uint16_t type)
{
    if (!s_cutProps.loading || !scnPropsLoadStep(s_cutProps.set))
        return;
    s_cutProps.loading = false;
    W().flags &= ~ENT_F_BUILDING;
    if (s_cutProps.freeWhenLoaded) {
        scnPropsFree(s_cutProps.set);
        return;
    }
    scnPropsPlace(s_cutProps.set);
    if (type == 5)
        objSetDrawHook(scnPropsPlacement(0));
}

void propsEnd()
{
    if (s_cutProps.loading) {
        s_cutProps.freeWhenLoaded = true;
        return;
    }
    if (s_cutProps.set != PROPS_NONE)
        scnPropsFree(s_cutProps.set);
    objSetDrawHook(nullptr);
    s_cutProps.set = PROPS_NONE;
}

void cutEnd(uint16_t type, const CutSpec &spec)
{
    scnActorsMotionReset(3);
    rateEnd(spec);
    if (type == 1 || type == 5)
        propsEnd();
    if (type == 1)
        stadiumEnd();
    if (type == 12)
        mtCameraModeSet(MT_CAM_MODE_PRE_MATCH);
    if (type == 7)
        objHide(KINDS_TUNNEL_END);
    scnCutFinish();
}

// The shared course of every cut but the opening one.
bool cutCommon(uint16_t type)
{
    EntranceWork &w = W();
    const CutSpec &spec = kSpecs[type];
    switch (w.cutStep) {
    case CS_PREPARE:
        if (!spec.keeps) {
            scnHidePlayers();
            scnPlaceClear();
        }
        rateStart(spec);
        w.cutStep = CS_WAIT_NEW;
        [[fallthrough]];
    case CS_WAIT_NEW:
        if (w.flags & ENT_F_NEW_CUT)
            return false;
        w.cutStep = CS_SET_UP;
        [[fallthrough]];
    case CS_SET_UP:
        if (type == 1) {
            // The warm-up draws the ball the referee carries (hidden again
            // with him), without its shadow: the ball is in his hand.
            scnBallDrawable(1);
            mdlSetBallShadowHidden(1);
            // The scene-object layer stays on: it draws our venue and the
            // ball, and our crowd sets are figures, not a stadium.
            w.place.propSet = stadiumPropSet();
            propsStart(w.place.propSet);
        }
        if (type == 5) {
            w.place.propSet = crowdDisplayPropSet();
            if (!(w.flags & ENT_F_NO_STADIUM))
                propsStart(w.place.propSet);
        }
        scnPlaceActors(type, w.params[0], w.params[2]);
        scnOfficialsCut(type, w.params[1]);
        if (!cutHasCast(type)) {
            if (type == 11)
                w.flags &= ~ENT_F_AWAY_HUDDLE;
            cutEnd(type, spec);
            return true;
        }
        shotStart(type);
        if (type == 12)
            objShow(KIND_FORMATION_BOARD);
        if (type == 5 || type == 7)
            crowdLights(type);
        w.cutFrames = 0;
        scnCutPanels(1);
        w.cutStep = spec.waits ? CS_WAIT : CS_FADE_IN;
        return false;
    case CS_WAIT:
        propsFrame(type);
        if (w.cutFrames >= spec.waits)
            w.cutStep = CS_FADE_IN;
        return false;
    case CS_FADE_IN:
        propsFrame(type);
        scnPlaceUpdate(type, w.params[0], w.params[2]);
        scnOfficialsUpdate(type, w.params[1]);
        if (uiFadeRun(0, FADE_STEP)) {
            w.cutStep = CS_PLAY;
            if (type == 1)
                stadiumLights(w.place.propSet);
            if (type == 12)
                scnCutFormationPanels(0);
        }
        return false;
    case CS_PLAY:
        propsFrame(type);
        scnPlaceUpdate(type, w.params[0], w.params[2]);
        scnOfficialsUpdate(type, w.params[1]);
        scnCutPanelMidway();
        if (type == 12 && w.cutFrames == scnCutFrameLimit() / 2)
            scnCutFormationPanels(1);
        if (longStadiumInHalves(type))
            stadiumSecondShot();
        if (type == 12 && w.cutFrames < scnCutFrameLimit() / 2 && scnCutTimer() &&
            !(w.flags & ENT_F_SKIP_REST)) {
            // A skip in the first half of the formations jumps to the half.
            w.flags &= ~ENT_F_SKIP_CUT;
            w.cutFrames = int16_t(scnCutFrameLimit() / 2);
            scnCutFormationPanels(1);
            return false;
        }
        if (scnCutTimer())
            w.cutStep = CS_FADE_OUT;
        return false;
    case CS_FADE_OUT:
        if (!uiFadeRun(1, spec.fadeOut))
            return false;
        scnCutPanels(0);
        w.shot.mode = 0;
        if (type == 12) {
            scnCutFormationPanels(2);
            objHide(KIND_FORMATION_BOARD);
        }
        w.cutStep = CS_END;
        [[fallthrough]];
    default:
        cutEnd(type, spec);
        return true;
    }
}

bool competitionClass0() { return scnEntranceCompetition().cls == 0; }

// The scene-object kinds the opening cut creates: the base kind, a cup
// round's dressing (with the venue shot mask for it) and, in dry weather,
// kinds 11 and 12.
uint16_t openingKinds()
{
    uint16_t mask = KINDS_OPENING_BASE;
    uint32_t mode = gameSettings.matchType;
    if (mode >= 1 && mode <= 4 && (W().flags & (ENT_F_OPENING_ROUND | ENT_F_LAST_ROUND))) {
        camMatchSetShotMask(SHOT_MASK_CUP);
        mask |= KINDS_CUP_ROUND;
    }
    uint8_t kind = scnEntranceCompetition().kind;
    if (mode == 2 && ((kind >= 2 && kind <= 5) || (kind >= 8 && kind <= 10))) {
        camMatchSetShotMask(SHOT_MASK_CUP);
        mask |= KIND_CUP_DRESSING;
    }
    if (!venueEffectOn())
        mask |= KINDS_DRY;
    return mask;
}

// The ball and the kits made ready for the match the ceremony hands over
// to, with the restart formation's targets.
void prepareForMatch()
{
    ballTextureResource();
    mdlAcquireAllKitTextures();
    cpuRestartFormation();
}

// The opening cut: code 3 builds the players' models behind the first
// venue shot, code 4 shows the venue with both teams placed.
bool cutOpening()
{
    EntranceWork &w = W();
    bool first = scnCurrentCode() == CODE_OPENING;
    switch (w.cutStep) {
    case 0:
        if (first) {
            if (!mflVenueKept)
                scnVenueStart();
            objEnable(1);
            w.flags |= ENT_F_BUILDING;
        } else {
            scnHidePlayers();
            scnPlaceClear();
        }
        w.cutStep = 1;
        return false;
    case 1:
        if (!fsLoadAllIdle())
            return false;
        if (first) {
            uint16_t mask = openingKinds();
            objCreate(mask);
            objCreateKinds12();
            objSetKind7Entries(4);
            w.createdKinds = mask;
        }
        w.cutStep = 2;
        return false;
    case 2:
        if (w.flags & ENT_F_NO_STADIUM)
            objHide(KINDS_NO_STADIUM);
        else
            objShow(uint16_t(KINDS_OPENING_SHOW | (w.createdKinds & 0x800 ? 0x800 : 0) | (w.createdKinds & 0x1400)));
        if (!first)
            scnPlaceActors(2, w.params[0], w.params[2]);
        mtCameraModeSet(MT_CAM_MODE_INTRO_VENUE);
        camMatchSetIntroShotTime(w.cutSeconds + VENUE_SHOT_EXTRA);
        ballNetClothSetup();
        w.cutFrames = 0;
        scnCutPanels(1);
        w.cutStep = 3;
        return false;
    case 3:
        if (!first)
            scnPlaceUpdate(2, w.params[0], w.params[2]);
        if (!uiFadeRun(0, FADE_STEP))
            return false;
        w.cutStep = 4;
        return false;
    case 4: {
        // The teams placed by code 4 walk to their places as in the
        // formations.
        if (!first)
            scnPlaceUpdate(2, w.params[0], w.params[2]);
        bool building = first && (w.flags & ENT_F_BUILDING);
        if (building) {
            uiCoverOpen();
            uiCoverSetBusy();
            if (scnModelBuildStep()) {
                w.flags &= ~ENT_F_BUILDING;
                uiCoverClose();
            }
        }
        scnCutPanelMidway();
        if (!scnCutTimer())
            return false;
        if (competitionClass0() && w.cutFrames < scnCutFrameLimit() / 2 && !(w.flags & ENT_F_SKIP_REST)) {
            w.cutFrames = int16_t(scnCutFrameLimit() / 2);
            return false;
        }
        if (first && (w.flags & ENT_F_BUILDING)) {
            // The cut plays on until the players' models are built.
            w.flags &= ~(ENT_F_SKIP_REST | ENT_F_SKIP_CUT);
            return false;
        }
        w.cutStep = 5;
        return false;
    }
    case 5:
        if (!uiFadeRun(1, FADE_STEP))
            return false;
        prepareForMatch();
        scnCutPanels(0);
        camMatchSetShotMask(0);
        objHide(KINDS_CUP_ROUND);
        w.cutStep = 6;
        [[fallthrough]];
    default:
        mtCameraModeSet(MT_CAM_MODE_PRE_MATCH);
        if (!first)
            scnActorsMotionReset(3);
        camSetDepthMode(DEPTH_LAYOUT_CUT);
        if (first)
            objHide(KINDS_OPENING_END);
        objHide(KIND_FORMATION_BOARD);
        scnCutFinish();
        return true;
    }
}

bool cutNone() { return false; }

}  // namespace

void scnCutDispatch()
{
    uint16_t type = W().cutType;
    if (s_cutProps.freeWhenLoaded)
        propsFrame(0);
    if (!W().cutStarted || type > 14)
        return;
    switch (type) {
    case 0: case 3: case 4: cutNone(); return;
    case 2: cutOpening(); return;
    default: cutCommon(type); return;
    }
}
