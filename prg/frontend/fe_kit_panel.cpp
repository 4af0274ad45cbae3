// Panel 3, the kit selection: two player models, one per side, wear the
// chosen kits in a 3D preview between the teams' emblems; offline one
// controller steps through the four combinations of both sides' kits, in
// a network game each station picks its own side's kit and confirms a
// ready state.  On OK the choices become the match's kit choices.
#include "prg/frontend/fe_grid.h"

#include "prg/data/fixture.h"
#include "prg/data/gamedb.h"
#include "prg/frontend/fe_hooks.h"
#include "prg/frontend/fe_kits.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_ratings.h"
#include "prg/frontend/fe_resource.h"
#include "prg/frontend/fe_services.h"
#include "prg/match/core/records.h"
#include "prg/match/core/act_states.h"
#include "prg/matchflow/matchflow.h"
#include "prg/model/mdl_tex.h"
#include "prg/model/model.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/ui/screen/conv_uiw.h"
#include "prg/ui/screen/ovl_status.h"
#include "prg/ui/screen/scr_clip.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/team/kit_kit.h"
#include "fs/loader.h"
#include "input/pad.h"
#include "shell/shell_modes.h"
#include "snd/snd.h"

namespace {

// Entries marked "+ side" are bases to which 0 (home) or 1 (away) is added, so the value after
// each one belongs to the away side. The text slots are also walked as ranges, T_HOME_KIT to
// T_AWAY_KIT and T_HOME_KIT up to TEXTS, so they must stay contiguous and in this order.
enum : int32_t {
    SPRITES = 11,
    TEXTS = 7,
    S_BODY = 0,                   // the panel, its intro animation and boxes
    S_SIDE = 1,                   // + side: the side's plate
    S_NAMES = 3,                  // the kit-name sprite
    ANIM_BODY = 0,
    ANIM_SIDE = 1,
    ANIM_NAMES = 2,
    BOX_EMBLEM = 0,               // + side
    BOX_PLATE = 2,                // + side: the side plate's place
    BOX_ARROW_HOME = 4,           // the arrow places of the kit-name sprite, + 2 side
    T_TEAM = 0,                   // + side (the competition's team names)
    T_HOME_KIT = 2,
    T_VS = 3,
    T_AWAY_KIT = 4,
    T_NET_KIT = 5,                // + side
    ICON_LEFT = 0,
    ICON_RIGHT = 1,
    ARROWS_OFFLINE = 4,           // icon slots of the arrows; 6 on the client
    ARROWS_CLIENT = 6,
    EMBLEM_KIND = 1,
    EMBLEM_CELL = 131,            // + side: the pair group
    EMBLEM_DEPTH = 1000,
    LAYOUT_OTHER = 0x101d8,
    LAYOUT_LANGUAGE = 0x30101e0,  // member 3 of the language pack
    MSG_TITLE = 0x20085,
    MSG_KIT = 0x6b0005,           // + kit 0 or 1
    MSG_VS = 0x12c003c,
    HELP_NET = 0,
    HELP_NET_READY = 1,
    HELP_OFFLINE = 2,
    HELP_CAREER_COVER = 19,
    HELP_DESTROY = 20,
    PICTURE_BACK = 20169,
    PICTURE_ON = 20199,
    MOTION_PREVIEW = 540,
    COLOUR_TEXT = 0,              // white on the backdrop
    TYPE_LEAGUE = 1,
    TYPE_CUP = 2,
    NET_STATUS_SECONDS = 30,
    STAGE_PAST_KITS = 3,
    UNKNOWN = -1,
    CLOSED_CANCEL = 1,
    CLOSED_OK = 2,
};
const uint8_t kSideColours[2][4] = {{119, 154, 255, 255}, {235, 137, 182, 255}};

struct Placement {
    float x, y, z;
    uint16_t heading;
};
constexpr Placement kPlaces[2] = {{-340.0f, -350.0f, 0.0f, 0xc17f}, {375.0f, -350.0f, 0.0f, 0xb733}};
constexpr int32_t kActors[2] = {FE_PREVIEW_ACTOR_HOME, FE_PREVIEW_ACTOR_AWAY};
// The blend bracket around the 3D preview, between the backdrop and the
// panel's front sprites.
constexpr float kPairDepthFront = 761.0f;
constexpr float kPairDepthBack = 759.0f;

// State kept between frames in the single instance s_kp. All zero means no panel: steps at their
// start, null pointers, nothing shown. The panel frees the sprites and the state pair itself; the
// text pointers are merely set to null.
struct KitPanel {
    UiLayout *layout;
    UiSprite *sprites[SPRITES];
    UiSpriteAttach *texts[TEXTS];
    // 0 to 3: bit 1 is the home side's outfield kit, bit 0 the away side's. Stepped offline only;
    // in a network game the kit bytes are changed directly.
    int32_t combination;
    int32_t lastOtherReady;
    int32_t lastOwnKit;
    int32_t modelsShown;
    // Set wherever a kit changes and consumed by kpUpdate, which dresses the models again once
    // however many changes a frame brought.
    int32_t refresh;
    int32_t callback;
    int32_t openStep, closeStep;
    int32_t loadedTeams[2];       // emblems loaded at create (-1 none)
    UiStatePair *pair;
};
KitPanel s_kp;

// An unset hook counts as offline.
bool networkActive() { return g_padNetHooks.isActive && g_padNetHooks.isActive(); }
// The host plays side 0 and any other station side 1. An unset hook also gives 1, so the answer
// means something only in a network game.
int32_t ownSide() { return g_padNetHooks.isHost && g_padNetHooks.isHost() ? 0 : 1; }
bool frontEnd() { return sysModeGet(0) == SYS_MODE_SELECT; }
bool competitionMode() { return sysModeGet(0) == SYS_MODE_CAREER; }
bool training() { return gameSettings.matchType == FE_MATCH_TYPE_TRAINING; }
int32_t controller() { return g_feInput.controller % FE_CONTROLLERS; }

// Just bit 0 of each byte counts, as bit 1 is the keeper's kit. Bytes 3 (home) and 0 (away) give 2
// * 1 + 0 = 2.
int32_t combinationOfBytes() { return 2 * (gameSettings.kitChoice[0] & 1) + (gameSettings.kitChoice[1] & 1); }

// A missing body sprite counts as stopped, so the opening does not wait for an animation that was
// never created.
bool introStopped() { return !s_kp.sprites[S_BODY] || uiwGetPlayState(s_kp.sprites[S_BODY]) == 0; }

// op 0 places both models and builds them, 1 shows them, 2 hides them. A side without a model is
// skipped, yet the shown flag is still updated.
void previewModels(int32_t op)
{
    for (int32_t side = 0; side < 2; side++) {
        ModelObject *m = feKitPreviewModel(side);
        PlayerObject &p = motPlayers[kActors[side]];
        if (!m)
            continue;
        if (op == 0) {
            const Placement &at = kPlaces[side];
            p.posX = at.x, p.posY = at.y, p.posZ = at.z;
            p.facing = p.heading = p.targetFacing = at.heading;
            p.team = uint8_t(side);
            p.speed = p.motionSpeed = 0;
            p.velX = p.velY = p.velZ = 0.0f;
            p.actState = ACT_ST_STAND;
            p.actSub = 0;
            // Replaces the motion the preview set-up started. The new one is stepped once before
            // the instance is built, so the build follows its first step.
            motStart(p.motion.get(), MOTION_PREVIEW, 0.0f);
            motStepForward(p.motion.get());
            if (m->state == MDL_STATE_NONE)
                m->state = MDL_STATE_WANTED;
            mdlBuildInstance(m);
        } else {
            mdlSetVisible(m, op == 1 ? 1 : 0);
        }
    }
    if (op == 1) {
        mdlEnable(1);
        s_kp.modelsShown = 1;
        // The next kpUpdate then dresses the models in the kits chosen by now, which may have
        // changed since they were built.
        s_kp.refresh = 1;
    } else if (op == 2) {
        s_kp.modelsShown = 0;
    }
}

// Each side's kit is set up from its current kit byte before the model acquires the texture, the
// same order the opening uses when it goes through the kits.
void redress()
{
    for (int32_t side = 0; side < 2; side++) {
        uiKitSetupTeam(side);
        if (ModelObject *m = feKitPreviewModel(side)) {
            mdlAcquireKitTexture(m);
            mdlRefreshKind(m);
            mdlBuildInstance(m);
        }
    }
}

void kitTexts()
{
    // Offline the combination's three texts, in a network game each
    // side's own.
    bool net = networkActive();
    for (int32_t t = T_HOME_KIT; t <= T_AWAY_KIT; t++)
        uiwTextShow(s_kp.texts[t], uint8_t(net ? 0 : 1));
    for (int32_t side = 0; side < 2; side++)
        uiwTextShow(s_kp.texts[T_NET_KIT + side], uint8_t(net ? 1 : 0));
    if (net) {
        for (int32_t side = 0; side < 2; side++)
            uiwTextSetMsgFit(s_kp.texts[T_NET_KIT + side], MSG_KIT + (gameSettings.kitChoice[side] & 1));
        return;
    }
    // Combination 2 gives 2 >> 1 = 1 for the home text and 2 & 1 = 0 for the away text.
    uiwTextSetMsgFit(s_kp.texts[T_HOME_KIT], MSG_KIT + (s_kp.combination >> 1));
    uiwTextSetMsgFit(s_kp.texts[T_VS], MSG_VS);
    uiwTextSetMsgFit(s_kp.texts[T_AWAY_KIT], MSG_KIT + (s_kp.combination & 1));
}

UiSprite *sprite(int32_t anim)
{
    return uiwSpriteNew(s_kp.layout, anim, 0, UI_SPRITE_PLAYING, 0, 1);
}

// The body sprite has to exist before the plates, which are placed at its boxes. Without a layout
// nothing is created, and the network status lines are not set up either.
void layoutAndSprites()
{
    s_kp.layout = uiLayoutFind(frontEnd() ? feLanguageId(LAYOUT_LANGUAGE) : uint32_t(LAYOUT_OTHER));
    if (!s_kp.layout)
        return;
    uiLayoutBindTextures(s_kp.layout);
    s_kp.sprites[S_BODY] = sprite(ANIM_BODY);
    for (int32_t side = 0; side < 2; side++) {
        UiSprite *s = sprite(ANIM_SIDE);
        uiwSpriteColorMode(s, 1);
        uiwSpriteColor(s, kSideColours[side]);
        uiwPlaceAtBoxKeepZ(s_kp.sprites[S_BODY], uint16_t(BOX_PLATE + side), s);
        s_kp.sprites[S_SIDE + side] = s;
        // Team names are attached only in competition mode; otherwise these two text slots stay
        // unset.
        if (competitionMode()) {
            s_kp.texts[T_TEAM + side] = uiwAttachMsgText(s, T_TEAM + side);
            uiwTextColor(s_kp.texts[T_TEAM + side], uiwColorValue(COLOUR_TEXT));
            feSetTeamNameText(matchSetup.teamId[side], s_kp.texts[T_TEAM + side]);
        }
    }
    if (networkActive()) {
        uiStatusSetCount(NET_STATUS_SECONDS);
        uiStatusShowCount(0);
        uiStatusShowLine0(1);
        uiStatusShowLine1(1);
        uiStatusSetLine0Alert(0);
        uiStatusSetLine1Alert(0);
    }
}

void emblems()
{
    for (int32_t side = 0; side < 2; side++) {
        int32_t team = matchSetup.teamId[side];
        bool user = team == (side ? FE_USER_TEAM_AWAY : FE_USER_TEAM_HOME);
        // Written before the test because a cleared panel holds 0 here, which release would take
        // for a loaded team.
        s_kp.loadedTeams[side] = UNKNOWN;
        // Emblems loaded here are recorded so that release gives back exactly these. The cell
        // below is created for every team whose box is found, loaded here or not.
        if (competitionMode() || (frontEnd() && user)) {
            feEmblemLoad(EMBLEM_KIND, team);
            s_kp.loadedTeams[side] = team;
        }
        float r[4];
        if (s_kp.sprites[S_BODY] && uiwBoxRect(s_kp.sprites[S_BODY], r, uint16_t(BOX_EMBLEM + side)))
            feEmblemPairCellCreate(EMBLEM_CELL + side, EMBLEM_KIND, team, r[0], r[1], EMBLEM_DEPTH);
    }
}

int32_t kpCreate(int32_t)
{
    layoutAndSprites();
    feKitPreviewCamera();
    gameSettings.kitDisplayFlag = 0;
    feSetHeaderForMode(MSG_TITLE);
    mflBuildMatchSquads();
    emblems();
    // This writes both kit bytes, so the combination can be read from them only afterwards.
    feChooseKits();
    s_kp.combination = combinationOfBytes();
    for (int32_t side = 0; side < 2; side++)
        for (int32_t kit = 0; kit < 2; kit++)
            uiKitLoadTextures(matchSetup.teamId[side], kit, 1, side);
    uiStatePairFree(s_kp.pair);
    s_kp.pair = uiStatePairCreate(kPairDepthFront, kPairDepthBack);
    if (networkActive()) {
        // The handle of an earlier run is cancelled first, so one registration at most is held in
        // s_kp.
        g_feSetupHooks.netFrameCallbackCancel(s_kp.callback);
        s_kp.callback = g_feSetupHooks.netFrameCallbackAdd(feKitPanelAbort);
        feSetHelpBarKind(HELP_NET);
        // Unknown on both sides marks that no station has answered yet. The last-seen values start
        // unknown too, which keeps the first change of each silent.
        g_feTeamSelectNet.kitReady[0] = g_feTeamSelectNet.kitReady[1] = UNKNOWN;
        s_kp.lastOtherReady = s_kp.lastOwnKit = UNKNOWN;
    } else {
        feSetHelpBarKind(HELP_OFFLINE);
    }
    kitTexts();
    return 0;
}

// Moves on by at most one step per call and returns 0 until done: acquire kits, wait for loads,
// wait for the intro, uncover the screen. The call after the uncovering returns 2 and rewinds the
// step for the next opening.
int32_t kpOpening(int32_t)
{
    switch (s_kp.openStep) {
    case 0:
        previewModels(2);
        for (int32_t side = 0; side < 2; side++) {
            // The loop borrows the kit byte to acquire the textures of both kits. A kept value of
            // 2 passes through 0 and 1 and is then put back; without that each side would end on
            // kit 1.
            uint8_t kept = gameSettings.kitChoice[side];
            for (uint8_t kit = 0; kit < 2; kit++) {
                gameSettings.kitChoice[side] = kit;
                uiKitSetupTeam(side);
                mdlAcquireKitTexture(feKitPreviewModel(side));
            }
            gameSettings.kitChoice[side] = kept;
        }
        feSetKitChoice(s_kp.combination);
        s_kp.openStep = 1;
        return 0;
    case 1:
        // The models are built only when the loads queued by the step before have finished.
        if (fsLoadAllIdle()) {
            previewModels(0);
            s_kp.openStep = 2;
        }
        return 0;
    case 2:
        if (introStopped()) {
            previewModels(1);
            s_kp.openStep = 3;
        }
        return 0;
    case 3:
        if (uiUncoverScreen())
            s_kp.openStep = 4;
        return 0;
    default:
        s_kp.openStep = 0;
        return 2;
    }
}

// Returns 2 on decide, 1 on cancel and 0 to go on, matching the CLOSED_ values. A move made in the
// same frame is applied before the button is looked at.
int32_t runOffline()
{
    int32_t c = controller();
    int32_t move = g_feInput.listMove[c];
    if (move == FE_MOVE_LEFT || move == FE_MOVE_RIGHT) {
        sndPlay(SD_SELECT_01);
        int32_t d = move == FE_MOVE_LEFT ? -1 : 1;
        // Training only alternates between 1 and 2, the combinations in which the sides' kit
        // numbers differ; from 0 or 3 it goes to 1. Otherwise the + 4 keeps the remainder from
        // going negative: left from 0 gives (0 - 1 + 4) % 4 = 3, right from 3 gives 8 % 4 = 0.
        if (training())
            s_kp.combination = s_kp.combination == 1 ? 2 : 1;
        else
            s_kp.combination = (s_kp.combination + d + 4) % 4;
        feSetKitChoice(s_kp.combination);
        s_kp.refresh = 1;
    }
    switch (g_feInput.action[c]) {
    case FE_ACT_DECIDE:
        sndPlay(SD_DECIDE);
        return 2;
    case FE_ACT_CANCEL:
        sndPlay(SD_CANCEL);
        return 1;
    default:
        return 0;
    }
}

// Never returns 1: cancel here withdraws the station's own ready state and does not leave the
// panel.
int32_t runNetwork()
{
    int32_t c = controller(), own = ownSide(), other = 1 - own;
    int32_t *ready = g_feTeamSelectNet.kitReady;
    int32_t move = g_feInput.listMove[c];
    // A station that is ready has its kit locked until it cancels.
    if (ready[own] != 1 && (move == FE_MOVE_LEFT || move == FE_MOVE_RIGHT)) {
        // Flips bit 0 and keeps the rest, so the keeper's bit survives: 3 becomes 2, and 2 becomes
        // 3.
        gameSettings.kitChoice[own] = uint8_t((gameSettings.kitChoice[own] & ~1u) | ((gameSettings.kitChoice[own] & 1) ^ 1));
        sndPlay(SD_SELECT_02);
        s_kp.refresh = 1;
    }
    if (g_feInput.action[c] == FE_ACT_DECIDE) {
        if (ready[own] != 1) {
            ready[own] = 1;
            sndPlay(SD_DECIDE);
        } else {
            sndPlay(SD_ERROR);
        }
    } else if (g_feInput.action[c] == FE_ACT_CANCEL) {
        if (ready[own] == 1) {
            ready[own] = 0;
            sndPlay(SD_CANCEL);
        } else {
            sndPlay(SD_ERROR);
        }
    }
    // Compared with the value last seen, so the other station's change sounds once and not every
    // frame. Changes from or to unknown are silent.
    if (ready[other] != s_kp.lastOtherReady) {
        if (ready[other] != UNKNOWN && s_kp.lastOtherReady != UNKNOWN)
            sndPlay(ready[other] == 1 ? SD_DECIDE : SD_CANCEL);
        s_kp.lastOtherReady = ready[other];
    }
    // The host decides that the panel ends, once both sides are ready. The client waits for the
    // host's stage to pass this panel, even if it already sees both as ready.
    if (own == 0)
        return ready[0] == 1 && ready[1] == 1 ? 2 : 0;
    return g_feTeamSelectNet.hostStage > STAGE_PAST_KITS ? 2 : 0;
}

int32_t kpRun(int32_t) { return networkActive() ? runNetwork() : runOffline(); }

void arrowsCreate()
{
    UiSprite *names = s_kp.sprites[S_NAMES];
    int32_t first = networkActive() && ownSide() == 1 ? ARROWS_CLIENT : ARROWS_OFFLINE;
    // The box follows the slot: offline and on the host slots 4 and 5 use boxes 4 and 5; on the
    // client 6 - 4 = 2 is added, so slots 6 and 7 use boxes 6 and 7.
    feIconSlotCreateAtBox(first, ICON_LEFT, names, BOX_ARROW_HOME + (first - ARROWS_OFFLINE));
    feIconSlotCreateAtBox(first + 1, ICON_RIGHT, names, BOX_ARROW_HOME + (first - ARROWS_OFFLINE) + 1);
    feIconSlotShow(first, 1);
    feIconSlotShow(first + 1, 1);
}

// Called every frame but creates the sprite once, as soon as the intro animation has stopped.
void namesCreate()
{
    if (s_kp.sprites[S_NAMES] || !s_kp.layout || !introStopped())
        return;
    UiSprite *names = sprite(ANIM_NAMES);
    s_kp.sprites[S_NAMES] = names;
    for (int32_t t = T_HOME_KIT; t < TEXTS; t++) {
        s_kp.texts[t] = uiwAttachMsgText(names, t);
        uiwTextColor(s_kp.texts[t], uiwColorValue(COLOUR_TEXT));
    }
    arrowsCreate();
}

// Runs before kpUpdate tests the refresh flag, so a kit change found here is dressed in the same
// frame.
void networkUpdate()
{
    int32_t own = ownSide();
    int32_t kit = gameSettings.kitChoice[own] & 1;
    // While the models are hidden the last kit is left as it is, so a change made meanwhile is
    // still noticed once they appear.
    if (kit != s_kp.lastOwnKit && s_kp.modelsShown) {
        s_kp.refresh = 1;
        if (s_kp.lastOwnKit != UNKNOWN)
            sndPlay(SD_SELECT_02);
        s_kp.lastOwnKit = kit;
    }
    // Must pick the same slots as arrowsCreate. The arrows disappear while the station is ready,
    // since its kit cannot be changed then.
    int32_t first = own == 1 ? ARROWS_CLIENT : ARROWS_OFFLINE;
    bool ready = g_feTeamSelectNet.kitReady[own] == 1;
    feIconSlotShow(first, ready ? 0 : 1);
    feIconSlotShow(first + 1, ready ? 0 : 1);
    uiStatusSetLine0Alert(g_feTeamSelectNet.kitReady[0] == 1);
    uiStatusSetLine1Alert(g_feTeamSelectNet.kitReady[1] == 1);
}

// The order matters: the name texts are created before they are filled, and the network state is
// read before the refresh flag is tested.
int32_t kpUpdate(int32_t)
{
    namesCreate();
    kitTexts();
    if (networkActive())
        networkUpdate();
    if (s_kp.refresh) {
        redress();
        s_kp.refresh = 0;
    }
    // The models keep playing their motion while they are shown.
    if (s_kp.modelsShown)
        for (int32_t a : kActors)
            motStepForward(motPlayers[a].motion.get());
    if (frontEnd())
        for (int32_t side = 0; side < 2; side++)
            feRatingBarsUpdate(side, matchSetup.teamId[side]);
    if (networkActive())
        feSetHelpBarKind(g_feTeamSelectNet.kitReady[ownSide()] == 1 ? HELP_NET_READY : HELP_NET);
    return 0;
}

// Called each frame until it returns nonzero, which lets the closing go on. Network games, and
// competition matches on OK, wait for the loading screen to end; the other cases cover the screen
// with a picture.
int32_t coverStep(bool ok)
{
    if (networkActive()) {
        if (!uiLoadingEnd(0))
            return 0;
        feSetHelpBarKind(HELP_DESTROY);
        return 1;
    }
    if (competitionMode()) {
        if (!ok) {
            feSetHelpBarKind(HELP_CAREER_COVER);
            return uiCoverScreen(PICTURE_BACK);
        }
        if (!uiLoadingEnd(0))
            return 0;
        feSetHelpBarKind(HELP_DESTROY);
        // While a side's flag is set, feKitPreviewTeam refuses to set that side up, so both are
        // cleared for the next preview.
        feKitPreviewFlagClear(0);
        feKitPreviewFlagClear(1);
        return 1;
    }
    uint32_t type = gameSettings.matchType;
    if (type == TYPE_LEAGUE || type == TYPE_CUP)
        return uiCoverScreen(ok ? PICTURE_ON : PICTURE_BACK);
    // Cancelling in the remaining match types needs no cover and finishes at once.
    return ok ? uiCoverScreen(PICTURE_BACK) : 1;
}

// Runs once per closing, after the cover is done and the loads are idle. Cancel drops the match
// assets and the kit cache; OK keeps them for the match and commits the kits.
void release(bool ok)
{
    for (UiSprite *&s : s_kp.sprites)
        s = s ? uiwSpriteFree(s) : nullptr;
    for (UiSpriteAttach *&t : s_kp.texts)
        t = nullptr;
    feEmblemPairFree();
    for (int32_t side = 0; side < 2; side++)
        if (s_kp.loadedTeams[side] != UNKNOWN)
            feEmblemRelease(EMBLEM_KIND, s_kp.loadedTeams[side]);
    feIconSlotShow(ARROWS_OFFLINE, 0);
    feIconSlotShow(ARROWS_OFFLINE + 1, 0);
    if (!ok) {
        feReleaseMatchAssets();
        if (matchSetup.teamId[1] == FE_USER_TEAM_AWAY)
            dbReleaseSecondUserTeam();
        mdlResetKitCache();
    } else if (frontEnd() || networkActive()) {
        feGridFree();
    }
    if (ok) {
        feStoreKitChoices();
        feKitApplyToModels();
        // Masked only after the kits are applied, because until then bit 1 can carry the keeper's
        // kit. A byte of 3 becomes 1.
        gameSettings.kitChoice[0] &= 1;
        gameSettings.kitChoice[1] &= 1;
    }
    previewModels(2);
    uiStatePairFree(s_kp.pair);
    s_kp.pair = nullptr;
    if (networkActive()) {
        uiStatusShowLine0(0);
        uiStatusShowLine1(0);
        g_feSetupHooks.netFrameCallbackCancel(s_kp.callback);
        s_kp.callback = 0;
    }
}

// Returns 0 while covering or waiting and 1 when finished. Waiting for idle loads keeps release
// from freeing things a load may still be filling.
int32_t kpClosing(int32_t)
{
    bool ok = g_fePanelResult == CLOSED_OK;
    if (s_kp.closeStep == 0) {
        if (coverStep(ok))
            s_kp.closeStep = 1;
        return 0;
    }
    if (!fsLoadAllIdle())
        return 0;
    release(ok);
    s_kp.closeStep = 0;
    return 1;
}

}  // namespace

// Positional: create, update, opening, closing, run. All five share one signature, so a swapped
// pair would still compile.
const FePanelOps g_feKitPanelOps = {kpCreate, kpUpdate, kpOpening, kpClosing, kpRun};

int32_t feRunKitPanel() { return feRunPanel(FE_PANEL_KITS); }

int32_t feKitCombination() { return s_kp.combination; }

// Borrowed from the panel, which frees it on closing, abort or reset; fetch it anew rather than
// keeping it.
const UiStatePair *feKitPanelStatePair() { return s_kp.pair; }

// The network frame callback's way out: it tears the panel down at once, without cover steps or
// waiting. Queued loads are cancelled before the things they serve are released.
int32_t feKitPanelAbort()
{
    fsLoadCancelQueued();
    for (UiSprite *&s : s_kp.sprites)
        s = s ? uiwSpriteFree(s) : nullptr;
    feEmblemPairFree();
    previewModels(2);
    uiStatePairFree(s_kp.pair);
    uiStatusShowLine0(0);
    uiStatusShowLine1(0);
    uiKitReleaseTextures(0);
    uiKitReleaseTextures(1);
    uiLayoutUnload(LAYOUT_OTHER);
    // Also rewinds the opening and closing steps, so a panel aborted halfway starts again from
    // step 0.
    s_kp = KitPanel{};
    g_feTeamSelectNet.kitReady[0] = g_feTeamSelectNet.kitReady[1] = UNKNOWN;
    return 1;
}

void feKitPanelReset()
{
    // Freed first, since the assignment below overwrites the panel's pointer to it.
    uiStatePairFree(s_kp.pair);
    s_kp = KitPanel{};
}
