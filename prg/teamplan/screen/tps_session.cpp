// The team-plan session: its UI resources, the per-frame state machine from
// set-up through the fades to the clean-up, the writing back of the edited
// plans, the outside close request and the network abort.
#include <cstring>

#include "fs/loader.h"
#include "prg/data/team_sheet.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/match_db/db_bridge.h"
#include "prg/teamplan/screen/tps_local.h"
#include "prg/teamplan/screen/tps_net.h"
#include "prg/ui/core/ui_system.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/team/flag_bank.h"
#include "prg/ui/text/font_table.h"
#include "prg/ui/text/msg_bank.h"
#include "shell/lang_select.h"
#include "snd/snd.h"

// Indexed by side. ST_SETUP links the two through their other pointers, and the storage is static,
// so pointers to a plan held by panels and callbacks stay valid between sessions.
TeamPlan g_teamPlans[2];
TpSessionGlobals g_tpSession;

namespace {

enum : uint32_t {
    RES_TEXTURE_PACK = 13,
    RES_MESSAGES = 9,
    FLAG_BANK = 1,
    FADE_STEP = 64,
    NET_MENU_STREAM = 0x9A040407,
    INTRO_STREAM = 0x9A04052C,
    PRESET_ONLY = 0x30,
};
const int32_t kFonts[3] = {29, 23, 25};

struct Resources {
    uint32_t pack, messages;   // the ids loaded, for the release
};
Resources s_res;

// The numbering leaves room for the states that other files test by their TP_STATE_ names, so
// these values must not collide with those.
enum : uint8_t {
    ST_SETUP = 0, ST_PREPARE = 1, ST_ENTRY = 2, ST_FINAL = 4, ST_CLOSING = 5, ST_CLEANUP = 6,
};

bool netSide(const TeamPlan *p) { return tpNetworkSession(p); }

// The three line counts of a side's eleven, as the sheet's formation
// bytes are recomputed from it.
void lineCounts(int32_t side, uint8_t out[3])
{
    // The counts are worked out in a local copy of the sheet, so the sheet itself is not altered.
    // They reflect the sheet at the moment of the call, which lets the session compare before and
    // after.
    DbSheetWork w{};
    dbTeamSheetLoad(&w, side);
    dbFormationSummary(&w);
    std::memcpy(out, w.formation, 3);
}

// The change record of an active network side goes to the peer when it
// differs from the one taken before its frame (or the peer asked).
void sendChange(TeamPlan *p, const TeamPlanChange &before)
{
    TeamPlanChange now;
    tpChangeBuild(&now, &p->work);
    // An unchanged record costs no traffic unless the peer asked for the state. The done flag is
    // added after this comparison and so has no part in the decision to send.
    if (!g_tpSession.peerWantsState && std::memcmp(&before, &now, sizeof now) == 0)
        return;
    if (g_tpSession.localDone)
        now.flags = uint8_t(now.flags | TP_CHANGE_DONE);
    tpNetChangeSend(&now);
    g_tpSession.peerWantsState = 0;
}

// Covering (direction 1) or uncovering the screen; 1 when done.
bool screenTransition(int32_t direction)
{
    int32_t cover = g_tpSession.coverPicture;
    // A negative coverPicture means a plain fade both ways. Mode flags of exactly PRESET_ONLY also
    // close with the plain fade, although opening still uses the picture; one further flag bit
    // ends that exception.
    bool usePicture = cover >= 0 && !(direction == 1 && g_teamPlans[0].modeFlags == PRESET_ONLY);
    if (usePicture)
        return (direction ? uiCoverScreen(cover) : uiUncoverScreen()) != 0;
    return uiFadeRun(direction, FADE_STEP) != 0;
}

void statePrepare()
{
    if (g_tpSession.coverPicture < 0)
        tpBackdropCreate();
    for (TeamPlan &p : g_teamPlans)
        if (!netSide(&p) || p.work.teamId != TP_NEUTRAL_TEAM)
            tpPanelsSetUp(&p);
    // A second loop, so that both sides have been set up before either one looks at its opponent.
    for (TeamPlan &p : g_teamPlans)
        tpOpponentViewUpdate(&p);
    TeamPlan &a = g_teamPlans[0], &b = g_teamPlans[1];
    // When one port serves both sides, side 0 goes first and side 1 is made inactive with a
    // waiting message. Two sides without a port also compare equal, hence the test for TP_NONE.
    if (a.port == b.port && a.port != TP_NONE && b.active) {
        b.active = 0;
        tpWaitMessageCreate(&b);
    }
    // Both plans run one frame before the screen is uncovered. The state is still ST_PREPARE here,
    // so a tpScreenSet during these calls records the screen without dispatching it.
    tpPlanFrame(&a);
    tpPlanFrame(&b);
    g_tpSession.state = ST_ENTRY;
    for (TeamPlan &p : g_teamPlans)
        if (netSide(&p) && p.active) {
            TeamPlanChange change;
            tpChangeBuild(&change, &p.work);
            // The flags are assigned, not combined, so this first record carries the announcement
            // alone.
            change.flags = TP_CHANGE_ANNOUNCE;
            tpNetChangeSend(&change);
        }
}

void stateScreens()
{
    // Remote sides are re-opened before either side's frame, so that a
    // local side already sees the opponent its frame edits against.
    for (TeamPlan &p : g_teamPlans)
        if (netSide(&p) && !p.active)
            tpPlanRefreshRemote(&p);
    int32_t done = 0;
    for (TeamPlan &p : g_teamPlans) {
        // Decided before the frame, so a side that turns inactive during its frame still sends its
        // last change.
        bool sends = netSide(&p) && p.active;
        TeamPlanChange before{};
        if (sends)
            tpChangeBuild(&before, &p.work);
        // The work record is edited inside this call, which is why the copy for comparison is
        // built just above and compared just below.
        done += tpPlanFrame(&p);
        if (sends)
            sendChange(&p, before);
        else if (netSide(&p))
            tpRemoteApplyReceived(&p);
    }
    // Both sides must report done in the same frame, unless a close was requested from outside. A
    // network session passes through ST_FINAL first, to send its squad plan before the screen
    // closes.
    if (done >= 2 || g_tpSession.closeRequested)
        g_tpSession.state = netSide(&g_teamPlans[0]) ? ST_FINAL : ST_CLOSING;
}

}  // namespace

// ---------------------------------------------------------------- resources

void tpLoadUiResources(const int32_t *areas)
{
    if (g_tpSession.resourcesLoaded)
        return;
    // Without an area list both parts of each area pair are 1.
    int32_t a = areas ? areas[0] : 1, b = areas ? areas[1] : 1;
    s_res.pack = uiLangResourceId(RES_TEXTURE_PACK);
    s_res.messages = uiLangMsgFile(RES_MESSAGES);
    const UiAreaPair pair = {a, b};
    const MsgLoadAreas msgAreas = {a, b};
    const FontLoadAreas fontAreas = {a, b};
    uiTexPackLoad(s_res.pack, &pair);
    uiMsgLoad(s_res.messages, &msgAreas);
    for (int32_t i = 0; i < 3; i++) {
        // The flag records that this session loaded the font, so the release leaves alone fonts
        // that were already loaded before it. The flag bank below is handled the same way.
        g_tpSession.fontStarted[i] = !uiFontIsLoaded(kFonts[i]);
        if (g_tpSession.fontStarted[i])
            uiFontLoad(kFonts[i], &fontAreas);
    }
    g_tpSession.flagBankStarted = !uiFlagBankIsLoaded(FLAG_BANK);
    if (g_tpSession.flagBankStarted)
        uiFlagBankLoad(FLAG_BANK, &pair);
    g_tpSession.resourcesLoaded = 1;
}

void tpReleaseUiResources()
{
    if (!g_tpSession.resourcesLoaded)
        return;
    // The ids kept at loading are used here instead of being looked up again, so what is unloaded
    // is exactly what was loaded.
    uiTexPackUnload(s_res.pack);
    uiMsgUnload(s_res.messages);
    for (int32_t i = 0; i < 3; i++)
        if (g_tpSession.fontStarted[i])
            uiFontUnload(kFonts[i]);
    if (g_tpSession.flagBankStarted)
        uiFlagBankUnload(FLAG_BANK);
    std::memset(g_tpSession.fontStarted, 0, sizeof g_tpSession.fontStarted);
    g_tpSession.flagBankStarted = 0;
    g_tpSession.resourcesLoaded = 0;
}

int32_t tpUiResourcesLoaded() { return g_tpSession.resourcesLoaded; }

// ---------------------------------------------------------------- opening and running

void tpSessionBegin(uint32_t modeFlags, int32_t coverPicture)
{
    g_tpSession.state = ST_SETUP;
    g_tpSession.coverPicture = coverPicture;
    if (tpSharedSquad(modeFlags))
        tpSharedSquadSyncStamina();
    // Keeps each side's eleven and line counts as they stand before editing. tpApplyAndClose
    // compares against them, so this must happen before anything is written back to the sheets.
    for (int32_t side = 0; side < 2; side++) {
        std::memcpy(g_tpSession.savedLineup[side], g_teamSheet[side].lineup, TP_ELEVEN);
        lineCounts(side, g_tpSession.savedFormation[side]);
    }
    tpPlanOpen(0, &g_teamPlans[0], modeFlags);
    tpPlanOpen(1, &g_teamPlans[1], modeFlags);
    if ((modeFlags & TP_FLAG_NETWORK) && tpKind(modeFlags) == 2 && sndStreamIdle(INTRO_STREAM))
        sndPlay(NET_MENU_STREAM);
}

// Called once per frame; returns 1 when the session is over and 0 while it runs. Some states fall
// through to the next within one call, and once done, further calls keep returning 1.
int32_t tpSessionRun()
{
    TpSessionGlobals &s = g_tpSession;
    s.sessionFrame++;
    switch (s.state) {
    case ST_SETUP:
        // The requests are cleared on the first run, not in tpSessionBegin, so a close requested
        // between the two is dropped.
        s.closeRequested = s.peerChangePending = s.peerWantsState = s.localDone = s.peerStatus = 0;
        s.aborted = 0;
        s.frameCallbackHandle = tpNetLink.frameCallbackAdd(tpSessionAbort);
        g_teamPlans[0].other = &g_teamPlans[1];
        g_teamPlans[1].other = &g_teamPlans[0];
        tpCompetitionFlagRead(&g_teamPlans[0].work);
        tpCompetitionFlagRead(&g_teamPlans[1].work);
        tpTextSetup(sysLanguageGet(1));
        s.state = ST_PREPARE;
        [[fallthrough]];
    case ST_PREPARE:
        // The state stays ST_PREPARE until the loader is idle, since the panels and the backdrop
        // are built from the loaded resources.
        if (fsLoadAllIdle())
            statePrepare();
        return 0;
    case ST_ENTRY:
        // Changes from the peer are applied during the uncovering too, so a remote side is up to
        // date when the screens start.
        for (TeamPlan &p : g_teamPlans)
            if (netSide(&p) && !p.active)
                tpRemoteApplyReceived(&p);
        if (screenTransition(0))
            s.state = TP_STATE_SCREENS;
        return 0;
    case TP_STATE_SCREENS: stateScreens(); return 0;
    case ST_FINAL:
        // The send is tried again each frame until it reports success, and only then does the
        // session go on to close.
        for (TeamPlan &p : g_teamPlans)
            if (netSide(&p) && p.active && tpSquadPlanSend(&p))
                s.state = ST_CLOSING;
        return 0;
    case ST_CLOSING:
        // The panels are kept until the screen is fully covered; tearing them down earlier would
        // show them vanishing.
        if (!screenTransition(1))
            return 0;
        s.state = ST_CLEANUP;
        [[fallthrough]];
    case ST_CLEANUP:
        tpSessionTeardown();
        tpSessionAbortCancel();
        return 1;
    case TP_STATE_DONE: return 1;
    default: return 0;
    }
}

void tpSessionRequestClose() { g_tpSession.closeRequested = 1; }

// Ends the session at once, without the covering transition; tpSessionRequestClose is the way that
// still runs it.
void tpSessionClose()
{
    tpSessionTeardown();
    tpSessionAbortCancel();
}

void tpSessionAbortCancel()
{
    // The handle is forgotten only when the cancel succeeds, so a failed cancel can be tried
    // again. A negative handle means that nothing is registered.
    if (g_tpSession.frameCallbackHandle >= 0 && tpNetLink.frameCallbackCancel(g_tpSession.frameCallbackHandle))
        g_tpSession.frameCallbackHandle = -1;
}

// Registered as the network frame callback in ST_SETUP. After it the state is TP_STATE_DONE, so
// the next tpSessionRun returns 1, and the aborted mark makes tpApplyAndClose and
// tpStorePlanRecord leave everything untouched.
int32_t tpSessionAbort()
{
    tpSessionTeardown();
    g_tpSession.aborted = 1;
    return 1;
}

// Evens out stamina between the two sides' records slot by slot. For a slot in both elevens side 0
// wins: 80 and 60 become 80 in the first pass, and the second copies 80 back. A slot only in side
// 1's eleven goes the other way, and a slot in neither is left alone.
void tpSharedSquadSyncStamina()
{
    for (int32_t p = 0; p < TP_ELEVEN; p++) {
        uint8_t s = g_teamSheet[0].lineup[p];
        if (s < MT_SQUAD_SLOTS)
            mtPlayerRecords[1][s].stamina = mtPlayerRecords[0][s].stamina;
    }
    for (int32_t p = 0; p < TP_ELEVEN; p++) {
        uint8_t s = g_teamSheet[1].lineup[p];
        if (s < MT_SQUAD_SLOTS)
            mtPlayerRecords[0][s].stamina = mtPlayerRecords[1][s].stamina;
    }
}

// ---------------------------------------------------------------- writing back

void tpApplyAndClose()
{
    if (g_tpSession.aborted)
        return;
    uint32_t flags = g_teamPlans[0].modeFlags;
    for (int32_t side = 0; side < 2; side++) {
        const TeamPlan &p = g_teamPlans[side];
        if (p.port == TP_NONE)
            continue;
        // A preset session stores only the pad sides; the rest of the work record is not written
        // to the match.
        if (p.modeFlags & TP_FLAG_PRESET)
            tpPadSidesStore(side, &p.work);
        else
            tpWorkApplyToMatch(side, &p.work, p.modeFlags);
    }
    // Runs after both sides are written, since lineCounts reads the sheets as they are now. The
    // mark is only ever set here, so a change noted earlier survives. A new order of the same
    // eleven players counts as a change too.
    for (int32_t side = 0; side < 2; side++) {
        uint8_t counts[3];
        lineCounts(side, counts);
        if (std::memcmp(g_teamSheet[side].lineup, g_tpSession.savedLineup[side], TP_ELEVEN) != 0 ||
            std::memcmp(counts, g_tpSession.savedFormation[side], 3) != 0)
            matchState.lineupChanged = 1;
    }
    if (tpKind(flags) != 2 && tpKind(flags) != 4)
        dbApplyTeamPlanToActors();
}

void tpStorePlanRecord(int32_t side, TeamPlanRecord *record)
{
    if (g_tpSession.aborted || !record || (side != 0 && side != 1))
        return;
    tpWorkToRecord(&g_teamPlans[side].work, record);
    // The player ids are wiped after the conversion, so the stored record holds the plan without
    // naming the players it was made with.
    std::memset(record->body.playerIds, 0, sizeof record->body.playerIds);
}

// ---------------------------------------------------------------- clean-up and backdrop

void tpSessionTeardown()
{
    // Reached from the normal clean-up, from tpSessionClose and from the abort, which can come
    // while some panels were never opened. Panels and name textures go before the shared
    // resources, so nothing displayed still refers to an unloaded texture or font.
    for (TeamPlan &p : g_teamPlans) {
        tpGuideClose(&p);
        tpPanelsClose(&p);
        tpPanelsRelease(&p);
        tpMenuDestroy(&p.menu);
        tpMenuDestroy(&p.msgMenu);
        tpTeamBarDestroy(&p.teamBar);
        tpOppListDestroy(&p.oppList);
        tpNameTexturesRelease(&p.work);
    }
    tpBackdropRemove();
    tpReleaseUiResources();
    g_tpSession.state = TP_STATE_DONE;
}

void tpBackdropCreate()
{
    // An existing backdrop is removed first, so there is at most one; if the group cannot be
    // created, the pointer is left null.
    tpBackdropRemove();
    UiGroup *g = uiGroupCreate();
    if (!g)
        return;
    g_tpSession.backdrop = g;
    g->kind = UI_GROUP_TEXTURED;
    uiGroupSetDepth(g, TP_DEPTH);
    uiGroupSetVisible(g, 1);
    UiQuad *q = uiGroupAddQuad(g);
    // The quad is centred on the origin and at least 512 in each direction. A screen of 640 by 480
    // gives 640 by 512, starting at (-320, -256).
    float w = float(g_uiScreen.width) > 512.0f ? float(g_uiScreen.width) : 512.0f;
    float h = uiScreenHeight() > 512.0f ? uiScreenHeight() : 512.0f;
    uiQuadSetRect(q, -w / 2, -h / 2, w, h);
    uiQuadSetTexture(q, uiTexFind(TP_PIC_BACKDROP));
}

void tpBackdropRemove()
{
    if (g_tpSession.backdrop)
        uiGroupDestroy(g_tpSession.backdrop);
    // Clearing the pointer lets tpBackdropCreate and the teardown call this again without
    // destroying the group twice.
    g_tpSession.backdrop = nullptr;
}
