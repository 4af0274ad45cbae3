// The team select of a network game: the host picks the home team and the
// client the away team at the same time, each seeing the other's half
// move; the loaders the network session runs around the team select and
// the kit selection, and the callbacks that release them when the session
// ends.
#include "prg/frontend/fe_grid.h"

#include "prg/frontend/fe_hooks.h"
#include "prg/frontend/fe_kits.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_ratings.h"
#include "prg/frontend/fe_services.h"
#include "prg/match/core/records.h"
#include "prg/model/mdl_tex.h"
#include "prg/model/model.h"
#include "prg/ui/screen/ovl_status.h"
#include "prg/ui/screen/scr_header.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/team/flag_bank.h"
#include "fs/loader.h"
#include "input/pad.h"
#include "snd/snd.h"

namespace {

// Keeps the team and kit selection of two linked machines in step, through functions that are
// called again and again and answer 0 until their stage is over. Each machine moves its own half
// of the grid, side 0 for the host and 1 for the client, and notices the peer's moves by comparing
// g_feGridSide with the last values kept in g_feTeamSelectNet. The host concludes that both teams
// are decided and the client follows its flag. feNetTeamSelectLoad runs before
// feNetKitSelectScreen, which unloads what the first one loaded; the release callbacks do that
// clean-up when the session ends.
enum : int32_t {
    HOST = 0,
    CLIENT = 1,
    UNKNOWN = -1,
    TEX_PACK = 0x30056,
    LAYOUT_GRID = 0x101d7,
    LAYOUT_BARS = 0x101d6,
    LAYOUT_KITS = 0x101d8,
    LAYOUT_HEADER = 0x10017,
    LAYOUT_BACKGROUND = 0x101e5,
    BANK_CLUBS = 2,
    HUMANS_BOTH = 3,
    HELP_DESTROY = 20,
};
constexpr CueCode kIntroStream = 0x9a04052c;
constexpr CueCode kNetworkMusic = 0x9a040407;
const uint32_t kLayouts[] = {LAYOUT_GRID, LAYOUT_BARS, LAYOUT_HEADER, LAYOUT_BACKGROUND};

// Step counters of the two loaders. Step 0 starts the loads, and each loader puts its own counter
// back to 0 when it finishes.
struct NetLoaders {
    int32_t loadStep;
    int32_t kitStep;
};
NetLoaders s_net;

// Without an isHost hook this machine counts as the client.
int32_t ownSide() { return g_padNetHooks.isHost && g_padNetHooks.isHost() ? HOST : CLIENT; }

void redraw(uint32_t mask) { g_feRedrawBits = feAddBits(g_feRedrawBits, mask); }

// What changed on the peer's half, each a refresh bit of the peer's side.
void peerCategory(int32_t peer, uint32_t *changed)
{
    FeTeamSelectNet &n = g_feTeamSelectNet;
    int32_t category = g_feGridSide[peer].category;
    if (category == n.lastCategory)
        return;
    feGridFill(peer, category);
    // UNKNOWN means no value of the peer has been noted yet, so the first one fills the grid
    // silently.
    if (n.lastCategory != UNKNOWN)
        sndPlay(SD_SELECT_02);
    if (category)
        n.lastCategory = category;
    *changed |= peer ? 2u : 1u;
}

// The refresh bit is 4 for side 0 and 8 for side 1: on the host, whose peer is side 1, a moved
// cursor adds 8.
void peerCursor(int32_t peer, uint32_t *changed)
{
    FeTeamSelectNet &n = g_feTeamSelectNet;
    int32_t cursor = g_feGridSide[peer].cursor;
    if (cursor == n.lastCursor)
        return;
    if (n.lastCursor != UNKNOWN)
        sndPlay(SD_SELECT_01);
    n.lastCursor = cursor;
    *changed |= peer ? 8u : 4u;
}

void peerDecided(int32_t peer, uint32_t *changed)
{
    FeTeamSelectNet &n = g_feTeamSelectNet;
    const FeGridSide &p = g_feGridSide[peer];
    if (p.decided != n.lastDecided) {
        g_feGrid[peer][p.cursor].mark = p.decided ? 1 : 0;
        if (n.lastDecided != UNKNOWN)
            sndPlay(p.decided ? SD_DECIDE : SD_CANCEL);
        n.lastDecided = p.decided;
        *changed |= peer ? 32u : 16u;
    }
    // Set again on every call while the decision stands, so a cursor that arrives after the
    // decision was noted still gets its mark.
    if (p.decided)
        g_feGrid[peer][p.cursor].mark = 1;
}

void resourcesUnload()
{
    uiTexPackUnload(TEX_PACK);
    for (uint32_t id : kLayouts)
        uiLayoutUnload(id);
    // Not in kLayouts, because feNetTeamSelectLoad walks that array and this layout is loaded by
    // the kit selection.
    uiLayoutUnload(LAYOUT_KITS);
    uiFlagBankUnload(BANK_CLUBS);
}

void gridStateReset()
{
    for (int32_t side = 0; side < 2; side++) {
        g_feGridSide[side].cursor = 0;
        // feNetTeamSelectLoad waits for the peer's ready to become 1; a 1 left over from the last
        // session would end that wait at once.
        g_feGridSide[side].ready = -1;
        for (FeGridCell &c : g_feGrid[side])
            c.mark = 0;
    }
}

}  // namespace

// One frame of the selection. Answers 2 when both teams are final, 1 when the own side's step
// returned 1, else 0; a 2 replaces a 1 from the same frame.
int32_t feNetTeamSelectSync()
{
    int32_t own = ownSide(), peer = 1 - own;
    int32_t r = feGridSideStep(FE_PANEL_TEAM_SELECT, own);
    uint32_t changed = 0;
    peerCategory(peer, &changed);
    peerCursor(peer, &changed);
    int32_t result = r == 1 ? 1 : 0;
    if (own == HOST) {
        peerDecided(peer, &changed);
        // The host's decision is final only while both sides are decided in the same call. Until
        // then either side may still take its choice back.
        if (g_feGridSide[peer].decided && g_feGridSide[HOST].decided) {
            g_feTeamSelectNet.chosen[HOST] = 1;
            result = 2;
        }
    } else if (g_feTeamSelectNet.chosen[HOST]) {
        // This branch does not go through peerDecided, so both marks are set here.
        g_feGrid[own][g_feGridSide[own].cursor].mark = 1;
        g_feGrid[peer][g_feGridSide[peer].cursor].mark = 1;
        g_feTeamSelectNet.chosen[CLIENT] = 1;
        result = 2;
    } else {
        peerDecided(peer, &changed);
    }
    redraw(changed);
    uiStatusSetLine0Alert(g_feGridSide[0].decided);
    uiStatusSetLine1Alert(g_feGridSide[1].decided);
    return result;
}

int32_t feNetTeamSelectLoad()
{
    switch (s_net.loadStep) {
    case 0:
        // Registered before the first load, so a session that ends during loading still unbinds
        // the buttons and unloads the resources.
        g_feTeamSelectNet.loaderCallback = g_feSetupHooks.netFrameCallbackAdd(feNetLoaderRelease);
        uiTexPackLoadCur(TEX_PACK);
        for (uint32_t id : kLayouts)
            uiLayoutLoadCur(id, nullptr);
        uiFlagBankLoadCur(BANK_CLUBS);
        feKitPreviewFlagClear(0);
        feKitPreviewFlagClear(1);
        feBindMenuButtons();
        s_net.loadStep = 1;
        return 0;
    case 1:
        if (!fsLoadAllIdle())
            return 0;
        matchState.humanSides = HUMANS_BOTH;
        g_fePanelResult = 2;
        g_feInput.controller = g_feInput.otherController = 0;
        if (sndStreamIdle(kIntroStream))
            sndPlay(kNetworkMusic);
        s_net.loadStep = 2;
        return 0;
    case 2: {
        int32_t own = ownSide();
        matchSetup.teamId[own] = 0;
        g_feGridSide[own].category = int16_t(feGridCategoryOf(0));
        g_feGridSide[own].ready = 1;
        g_feGridSide[own].cursor = 0;
        // A chosen flag left from an earlier selection would make the client finish on its first
        // frame.
        g_feTeamSelectNet.chosen[HOST] = g_feTeamSelectNet.chosen[CLIENT] = 0;
        s_net.loadStep = 3;
        return 0;
    }
    case 3:
        // Holds this machine until the peer has passed step 2 as well.
        if (g_feGridSide[1 - ownSide()].ready == 1)
            s_net.loadStep = 4;
        return 0;
    default: {
        int32_t r = feRunTeamSelect();
        feClearPadEvents();
        if (r != 2)
            return 0;
        // The textures and layouts stay loaded, since the kit selection unloads them at its end.
        feUnbindMenuButtons();
        s_net.loadStep = 0;
        return 1;
    }
    }
}

int32_t feNetKitSelectScreen()
{
    switch (s_net.kitStep) {
    case 0:
        uiLayoutLoadCur(LAYOUT_KITS, nullptr);
        s_net.kitStep = 1;
        return 0;
    case 1: {
        if (!fsLoadAllIdle())
            return 0;
        feBindMenuButtons();
        int32_t own = ownSide();
        g_feTeamSelectNet.kitSelect[own] = 0;
        g_feTeamSelectNet.kitSelect[1 - own] = -1;
        // The team select ended with chosen set; the kit selection has to start without it.
        g_feTeamSelectNet.chosen[HOST] = g_feTeamSelectNet.chosen[CLIENT] = 0;
        s_net.kitStep = 2;
        return 0;
    }
    default:
        if (feRunPanel(FE_PANEL_KITS) != 2)
            return 0;
        gridStateReset();
        uiStatusShowCount(0);
        uiStatusShowLine0(0);
        uiStatusShowLine1(0);
        uiScreenHeaderDestroy();
        feUnbindMenuButtons();
        resourcesUnload();
        s_net.kitStep = 0;
        return 1;
    }
}

int32_t feNetLoaderRelease()
{
    feUnbindMenuButtons();
    resourcesUnload();
    return 1;
}

// Takes the loader's place once the team select exists: its release also
// covers the loader's buttons and resources.
int32_t feNetTeamSelectRelease()
{
    feNetLoaderRelease();
    fsLoadCancelQueued();
    g_feSaveOp = 0;
    feReleaseMatchAssets();
    feGridFree();
    feBackgroundRelease();
    uiStatusShowLine0(0);
    uiStatusShowLine1(0);
    uiScreenHeaderDestroy();
    feSetHelpBarKind(HELP_DESTROY);
    mdlDestroyAll();
    mdlReleaseKitAndFaceTextures();
    gridStateReset();
    feTeamSelectReset();
    // A session may end at any step of either loader, so both start from step 0 next time.
    s_net = NetLoaders{};
    return 1;
}
