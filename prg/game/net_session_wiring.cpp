// The network game session in the game: the dispatcher as the transport's
// receive callback, mode 15, chat both ways, the commentary's requests from
// the host, and the loader, module and front-end calls of the session's
// states.  What the session asks of subsystems still to come stays on the
// list of stand-ins (prg/game/standins.cpp).
#include <cstring>

#include "core/modslot.h"
#include "core/random.h"
#include "fs/loader.h"
#include "input/chat.h"
#include "input/pad.h"
#include "prg/commentary/commentary.h"
#include "prg/data/fixture.h"
#include "prg/data/gamedb.h"
#include "prg/data/option_data.h"
#include "prg/frontend/fe_grid.h"
#include "prg/frontend/fe_hooks.h"
#include "prg/frontend/fe_net_settings.h"
#include "prg/frontend/fe_net_unavailable.h"
#include "prg/match/core/frame_rate.h"
#include "prg/match/core/match_queries.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/match/rules/rules.h"
#include "prg/matchflow/matchflow.h"
#include "prg/matchflow/mf_subs.h"
#include "prg/matchflow/mf_tactics.h"
#include "prg/teamplan/screen/tp_session.h"
#include "prg/teamplan/screen/tps_net.h"
#include "prg/teamplan/teamplan.h"
#include "prg/ui/screen/ovl_status.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/text/msg_bank.h"
#include "snd/snd.h"
#include "prg/game/wiring.h"
#include "prg/net/net_match_layer.h"
#include "prg/net/net_match_wire.h"
#include "prg/net/net_session.h"
#include "shell/shell_modes.h"


// The team plan's records travel in the session's plan messages as they are.
static_assert(TP_CHANGE_BYTES == NET_PLAN_STATUS_BYTES);
static_assert(sizeof(TeamSquadPlan) == NET_PLAN_DATA_BYTES);

namespace {

constexpr uint32_t kMenuMusic = 0x9a040407;
constexpr uint32_t kPlanSessionFlags = 66;
constexpr uint8_t kBothSidesHuman = 3;
constexpr uint32_t kNetMessageFile = 16;

int32_t teamIsValid(int32_t team) { return dbTeamName(team, 0) != nullptr; }
void moduleClear(int32_t module) { sysSlotClear(sysModuleSlot(module)); }
void returnToFrontEnd() { sysModeSet(0, SYS_MODE_SELECT); }
// The transport's loss of every peer is the match layer's connection-lost
// event, which the session's event step hands on (in the pre-match menu
// and the match frames).  Before the pre-match menu no event step runs and
// the preparation resets the event words: there the session ends at once.
void connectionLost()
{
    netSignalDisconnect();
    if (netSession()->state[0] < NET_STATE_MENU)
        netSessionOnEvent(16);
}
void frameCallbackCancel(int32_t handle) { netFrameCallbackCancel(handle); }
// The network message bank of the text language, for the session's windows.
void messagesLoad() { uiMsgLoadCur(uiLangMsgFile(kNetMessageFile)); }
void messagesUnload() { uiMsgUnload(uiLangMsgFile(kNetMessageFile)); }

// A side's pre-match menu values are the front end's: its team-select grid
// half, its kit-ready and chosen flags and its kit choice.
void sideRead(int32_t side, NetSideMenu *out)
{
    const FeGridSide &g = g_feGridSide[side];
    out->gridCursor = uint32_t(g.cursor);
    out->decided = uint32_t(g.decided);
    out->category = uint16_t(g.category);
    out->ready = uint16_t(g.ready);
    out->kitReady = uint32_t(g_feTeamSelectNet.kitReady[side]);
    out->teamChosen = uint32_t(g_feTeamSelectNet.chosen[side]);
    out->kit = gameSettings.kitChoice[side];
}
void sideWrite(int32_t side, const NetSideMenu *in)
{
    FeGridSide &g = g_feGridSide[side];
    // The team select marks the cell under the peer's cursor: a cursor off
    // the grid from the wire keeps the last one.
    if (in->gridCursor < uint32_t(FE_GRID_CELLS))
        g.cursor = int32_t(in->gridCursor);
    g.decided = int32_t(in->decided);
    g.category = int16_t(in->category);
    g.ready = int16_t(in->ready);
    g_feTeamSelectNet.kitReady[side] = int32_t(in->kitReady);
    g_feTeamSelectNet.chosen[side] = int32_t(in->teamChosen);
    gameSettings.kitChoice[side] = in->kit;
}

void hostPageWrite(int32_t page) { g_feTeamSelectNet.hostStage = page; }

void matchValuesRead(uint8_t *kitContrast, uint8_t *period)
{
    *kitContrast = gameSettings.kitContrastVariant;
    *period = gameSettings.currentPeriod;
}
void matchValuesWrite(uint8_t kitContrast, uint8_t period)
{
    gameSettings.kitContrastVariant = kitContrast;
    gameSettings.currentPeriod = period;
}

void defaultsPrepare()
{
    mtMatchOptionSet(0);
    matchState.humanSides = kBothSidesHuman;
}
int32_t frameRateApply()
{
    gameSettings.frameRate = mtFrameRateSets[mtFrameRateMode()].framesPerSecond;
    return gameSettings.frameRate;
}
void menuMusicStop() { sndStop(CueCode(kMenuMusic)); }
void planSessionBegin() { tpSessionBegin(kPlanSessionFlags, -1); }
void planResourcesLoad() { tpLoadUiResources(); }
void squadsBuild()
{
    mtMatchRulesReset();
    mflBuildMatchSquads();
}
void tacticsFromDb()
{
    tpPlanAppliedClear();
    mflTeamTacticsFromDb(0, matchSetup.teamId[0]);
    mflTeamTacticsFromDb(1, matchSetup.teamId[1]);
}
void statusOpen() { uiStatusStart(); }
void statusClose() { uiStatusStop(); }
void loadingEnd() { uiLoadingEndNoCover(0); }

// The team plans' countdown on the status panel: the seconds left, and a
// line per station (the host's first, as on the team and kit screens) that
// blinks once that station's plan is done.
constexpr uint32_t kMsPerSecond = 1000;
void countdownRefresh(uint32_t seconds, uint8_t ownStatus, uint8_t peerStatus)
{
    uiStatusSetCount(int32_t(seconds));
    bool host = netIsHost() != 0;
    int32_t own = tpPlanStatusDone(ownStatus), peer = tpPlanStatusDone(peerStatus);
    uiStatusSetLine0Alert(host ? own : peer);
    uiStatusSetLine1Alert(host ? peer : own);
}
void countdownShow()
{
    countdownRefresh(netMenuRemaining(netNow()) / kMsPerSecond, 0, 0);
    uiStatusShowCount(1);
    uiStatusShowLine0(1);
    uiStatusShowLine1(1);
}
void countdownClear()
{
    uiStatusShowCount(0);
    uiStatusShowLine0(0);
    uiStatusShowLine1(0);
}
void statusCounterClear()
{
    if (uiStatusCountVisible())
        uiStatusShowCount(0);
}
int32_t loadingEnded() { return uiLoadingEnd(0) == 1; }

// The option file's share of the exchange: the own camera kind from the
// match display options (byte 5; no text places the zoom byte the message
// also carries, so it goes as 0), the pre-match menu's camera kind (one a
// network match cannot serve, 4 or 12 and beyond, becomes 1; the camera
// height byte is placed by no text either and stays), and a client's
// controller configuration of user slot 0 with four bytes of its user
// profile (0, 1, 50, 49), taken by the host into the peer's user slot.
constexpr int32_t kDisplayCameraKind = 5;
constexpr uint8_t kNetCameraKind = 1, kCameraKindUnserved = 4, kCameraKindsServed = 12;
constexpr int32_t kPadConfigBytes = 76, kPadMapBytes = 12;
constexpr uint8_t kPadMapMax = 15, kProfileMarkerMax = 31, kProfileMarkerNone = 255;
constexpr int32_t kProfileBytesSent[] = {0, 1, 50, 49};
constexpr int32_t kProfileMarkerAt = 50;

void cameraOwn(uint8_t *kind, uint8_t *zoom)
{
    const uint8_t *d = optDisplayOptions();
    *kind = d ? d[kDisplayCameraKind] : 0;
    *zoom = 0;
}

void displayDefaults(int32_t)
{
    uint8_t *d = optDisplayOptions();
    if (d && (d[kDisplayCameraKind] == kCameraKindUnserved || d[kDisplayCameraKind] >= kCameraKindsServed))
        d[kDisplayCameraKind] = kNetCameraKind;
}

void padConfigGet(uint8_t *dst80)
{
    if (const uint8_t *cfg = optPadConfig(0))
        std::memcpy(dst80, cfg, kPadConfigBytes);
    if (const uint8_t *profile = optUserProfile(0))
        for (int32_t i = 0; i < 4; i++)
            dst80[kPadConfigBytes + i] = profile[kProfileBytesSent[i]];
}

// The peer's bytes are checked as the option file's own are on loading:
// a pad map past the device's 16 functions or a marker past 31 (255 none)
// keeps the slot as it was.
void padConfigSet(int32_t user, const uint8_t *src80)
{
    uint8_t *cfg = user > 0 ? optPadConfig(user) : nullptr, *profile = optUserProfile(user);
    if (!cfg || !profile)
        return;
    for (int32_t i = 0; i < kPadMapBytes; i++)
        if (src80[i] > kPadMapMax)
            return;
    uint8_t marker = src80[kPadConfigBytes + 2];
    if (marker > kProfileMarkerMax && marker != kProfileMarkerNone)
        return;
    std::memcpy(cfg, src80, kPadConfigBytes);
    for (int32_t i = 0; i < 4; i++)
        profile[kProfileBytesSent[i]] = src80[kPadConfigBytes + i];
}

}  // namespace

void gameWireNetSession()
{
    netSetReceiveCallback(qvMultiplayExecMain);
    netMatchWireInstall();
    sysModeHandlerSet(SYS_MODE_NETWORK, netSessionMain);
    sysChatSetSendHook(netSendTextLine);
    g_netSessionHooks.sendPeerList = netSendPeerList;
    g_padNetHooks.sessionTrailer = netSessionPadTrailer;
    g_netSessionHooks.signalDisconnect = connectionLost;
    g_feSetupHooks.netFrameCallbackAdd = netFrameCallbackAdd;
    g_feSetupHooks.netFrameCallbackCancel = frameCallbackCancel;

    NetSessionServices &sv = g_netSessionServices;
    sv.textPrint = sysChatReceive;
    sv.commentaryReceive = cmtNetReceive;
    sv.teamIsValid = teamIsValid;
    sv.randomBelow = sysRandomBelow;
    sv.sideRead = sideRead;
    sv.sideWrite = sideWrite;
    sv.hostPageWrite = hostPageWrite;
    sv.matchValuesRead = matchValuesRead;
    sv.matchValuesWrite = matchValuesWrite;
    sv.defaultsPrepare = defaultsPrepare;
    sv.settingsApplyToMatch = netSettingsApplyToMatch;
    sv.squadFormSetting = netSettingsSquadForm;
    sv.planStatusApply = tpNetChangeReceived;
    const TpNetLink link = {netSendPlanStatus, netSendPlanData, netFrameCallbackAdd, netFrameCallbackCancel};
    tpNetLinkSet(&link);
    sv.planDataApply = tpSquadPlanReceived;
    sv.cameraOwn = cameraOwn;
    sv.padConfigGet = padConfigGet;
    sv.padConfigSet = padConfigSet;
    mflNetLineupSender = tpMatchLineupSend;

    NetSessionSteps &st = g_netSessionSteps;
    st.loadsIdle = fsLoadAllIdle;
    st.moduleRequest = sysModuleActivate;
    st.moduleClear = moduleClear;
    st.slotClear = sysSlotClear;
    st.messagesLoad = messagesLoad;
    st.messagesUnload = messagesUnload;
    st.textWindowCreate = sysChatOverlayOn;
    st.textWindowDestroy = sysChatOverlayOff;
    st.returnToFrontEnd = returnToFrontEnd;
    st.teamSelectStep = feNetTeamSelectLoad;
    st.kitSelectStep = feNetKitSelectScreen;
    st.menuMusicStop = menuMusicStop;
    st.frameRateApply = frameRateApply;
    st.planResourcesLoad = planResourcesLoad;
    st.planSessionBegin = planSessionBegin;
    st.planSessionDone = tpSessionRun;
    st.planSessionClose = tpSessionClose;
    st.planCallbacksCancel = tpSessionAbortCancel;
    // The session's own list carries the team plan's teardown job.
    st.planAbort = tpSessionAbort;
    st.planApplyAndClose = tpApplyAndClose;
    st.tacticsFromDb = tacticsFromDb;
    st.squadsBuild = squadsBuild;
    st.unloadStep = mflMatchUnloadStep;
    st.commentaryRelease = cmtModuleRelease;
    st.loadingEnd = loadingEnd;
    st.statusOpen = statusOpen;
    st.statusClose = statusClose;
    st.textModeReset = sysChatOverlayReset;
    st.loadingEnded = loadingEnded;
    st.endWindow = netEndWindow;
    st.countdownShow = countdownShow;
    st.countdownRefresh = countdownRefresh;
    st.countdownClear = countdownClear;
    st.statusCounterClear = statusCounterClear;
    st.displayDefaults = displayDefaults;
    gameWireNetMatch();
    gameWireNetMatchFlow();
}
