// The set-up messages: the host's match set-up, the team-state bytes of
// match flow, the pre-match menu's state in its five forms, the camera kind
// and the client's controller configuration.
#include "prg/data/fixture.h"
#include "prg/net/net_session_local.h"

namespace {

constexpr int32_t kSetupBytes = 36;
constexpr int32_t kSetupFixtureFirst = 4;    // MatchSetup bytes 4-28 ...
constexpr int32_t kSetupFixtureCount = 25;
constexpr int32_t kSetupFixtureAt = 6;       // ... at offset 6 of the message
constexpr uint16_t kSharedSeedRange = 0xEFFF;
// The highest kit choice (two variant bits), kit-contrast variant and match
// period (the halves and the extra-time halves) a set-up may carry.
constexpr uint8_t kKitChoiceMax = 3, kKitContrastMax = 7, kMatchPeriodMax = 3;
constexpr int32_t kTeamStateBytes = 18;
constexpr uint8_t kTeamStateKind = 2;
constexpr int32_t kMenuStateBytes = 44;
constexpr int32_t kCameraKindBytes = 6;
constexpr int32_t kPadConfigMsgBytes = 84;
constexpr int32_t kPadConfigFirstId = 2, kPadConfigLastId = 8;
constexpr uint32_t kMsPerSecond = 1000;
constexpr int32_t kFramesPerMinuteBase = 60;

// The highest value of each fixture byte 4-28 the set-up message may carry;
// 255 where the record gives no range.
const uint8_t s_setupMax[kSetupFixtureCount] = {
    28,  1, 1, 1, 1,  // stadium, side flag, venue conditions 1-3
    1,   1, 5, 1, 1,  // display option 0, injuries, level, extra time, shoot-out
    2,   5, 255, 3, 4,  // extra-time rule, match length, rule value, knockout code, game option 5
    3,   3, 255, 255, 255,  // venue settings A and B, venue, venue models
    255, 6, 1, 1, 1,  // venue model, ball, display options 2 and 3, two-leg flag
};

MatchSetup *setupOf() { return netSession()->setup; }
uint8_t *setupBytes() { return reinterpret_cast<uint8_t *>(setupOf()); }

bool teamValid(int32_t team)
{
    return !g_netSessionServices.teamIsValid || g_netSessionServices.teamIsValid(team);
}

// MatchSetup +15, +12, +14, +13 at offsets 33-36.
void putMatchOptions(uint8_t *msg)
{
    const MatchSetup *ms = setupOf();
    msg[33] = ms->matchLength;
    msg[34] = ms->extraTimeOn;
    msg[35] = ms->goalRuleExtraTime;
    msg[36] = ms->shootoutOn;
}

bool inRange(int32_t fixtureByte, uint8_t value) { return value <= s_setupMax[fixtureByte - kSetupFixtureFirst]; }

// The host's four options, when each lies in its range (as the set-up
// message's fixture bytes must).
void takeMatchOptions(const uint8_t *msg)
{
    if (!inRange(offsetof(MatchSetup, matchLength), msg[33]) || !inRange(offsetof(MatchSetup, extraTimeOn), msg[34]) ||
        !inRange(offsetof(MatchSetup, goalRuleExtraTime), msg[35]) || !inRange(offsetof(MatchSetup, shootoutOn), msg[36]))
        return;
    MatchSetup *ms = setupOf();
    ms->matchLength = msg[33];
    ms->extraTimeOn = msg[34];
    ms->goalRuleExtraTime = msg[35];
    ms->shootoutOn = msg[36];
}

void putGrid(uint8_t *msg, const NetSideMenu &side)
{
    netWr32(msg, 4, side.gridCursor);
    netWr32(msg, 8, side.decided);
    netWr16(msg, 12, side.category);
    netWr16(msg, 14, side.ready);
}

// The sender's side values into the peer's side record (and the fixture's
// team and kit of that side).
void takeSide(const uint8_t *msg, int32_t sideIndex)
{
    NetSession *s = netSession();
    NetSideMenu &side = s->side[sideIndex];
    side.gridCursor = netRd32(msg, 4);
    side.decided = netRd32(msg, 8);
    side.category = netRd16(msg, 12);
    side.ready = netRd16(msg, 14);
    side.kitReady = netRd32(msg, 16);
    side.teamChosen = netRd32(msg, 20);
    side.teamId = msg[24];
    side.kit = msg[37];
    s->kitChoice[sideIndex] = msg[37];
    if (teamValid(msg[24]))
        setupOf()->teamId[sideIndex] = msg[24];
    if (g_netSessionServices.sideWrite)
        g_netSessionServices.sideWrite(sideIndex, &side);
}

// The station's own side as the front end has it now.
void refreshOwnSide()
{
    NetSession *s = netSession();
    int32_t own = netOwnSide();
    if (!g_netSessionServices.sideRead)
        return;
    g_netSessionServices.sideRead(own, &s->side[own]);
    s->kitChoice[own] = s->side[own].kit;
}

// The countdown's part of the menu state, for every form.
void takeTimers(const uint8_t *msg)
{
    NetSession *s = netSession();
    NetMenuRecord &m = s->menu;
    m.peerPage = msg[32];
    if (!netIsHost() && g_netSessionServices.hostPageWrite)
        g_netSessionServices.hostPageWrite(m.peerPage);
    uint32_t now = netNow();
    if (m.peerPage == m.page) {
        m.peerRemaining = netRd32(msg, 28);
        m.ownRemaining = netMenuRemaining(now);
        // A client counts its frames from the host's time.
        if (!netIsHost())
            s->frameCounter = uint16_t(m.peerRemaining * s->frameRate / kFramesPerMinuteBase);
    }
    if (m.peerPage == 2 && msg[25] == 1)
        s->flags |= NET_SF_SETUP_CHOSEN;
    if (m.page == 4 && m.peerPage == 4 && m.ownRemaining + NET_COUNTDOWN_SLACK_MS < m.peerRemaining) {
        uint32_t behind = m.peerRemaining - m.ownRemaining;
        m.deadline += behind;
        m.ownRemaining += behind;
    }
}

}  // namespace

int32_t netSetupBytesValid(const uint8_t *setup25)
{
    for (int32_t i = 0; i < kSetupFixtureCount; i++)
        if (setup25[i] > s_setupMax[i])
            return 0;
    return 1;
}

int32_t netSendSetup()
{
    NetSession *s = netSession();
    if (!netIsHost() || !s->setup)
        return -1;
    refreshOwnSide();
    if (g_netSessionServices.matchValuesRead)
        g_netSessionServices.matchValuesRead(&s->kitContrast, &s->matchPeriod);
    uint8_t msg[kSetupBytes] = {};
    netWr16(msg, 0, NET_MSG_SETUP);
    msg[2] = uint8_t(s->setup->teamId[0]);
    msg[3] = uint8_t(s->setup->teamId[1]);
    msg[4] = s->kitChoice[0];
    msg[5] = s->kitChoice[1];
    std::memcpy(msg + kSetupFixtureAt, setupBytes() + kSetupFixtureFirst, kSetupFixtureCount);
    msg[31] = s->kitContrast;
    msg[32] = s->frameRate;
    msg[33] = s->matchPeriod;
    uint16_t seed = netDrawBelow(kSharedSeedRange);
    netWr16(msg, 34, seed);
    if (netSend(NET_ALL_PEERS, NET_PKT_RELIABLE, msg, sizeof msg) < 0)
        return -1;
    s->flags |= NET_SF_SETUP;
    s->sharedSeed = seed;
    return 0;
}

int32_t netOnSetup(const uint8_t *payload, const PlatSockAddr *)
{
    NetSession *s = netSession();
    if (!netTypeIs(payload, NET_MSG_SETUP) || !s->setup)
        return -1;
    // Teams the database does not know and fixture bytes out of their
    // ranges would reach the match set-up: the whole message is refused.
    if (!teamValid(payload[2]) || !teamValid(payload[3]) || !netSetupBytesValid(payload + kSetupFixtureAt))
        return -1;
    // So are kit, contrast and period values beyond theirs: the match
    // indexes its tables with them.
    if (payload[4] > kKitChoiceMax || payload[5] > kKitChoiceMax || payload[31] > kKitContrastMax ||
        payload[33] > kMatchPeriodMax)
        return -1;
    if (netIsHost()) {
        s->setup->teamId[1] = payload[3];
        return 0;
    }
    s->setup->teamId[0] = payload[2];
    s->setup->teamId[1] = payload[3];
    for (int32_t side = 0; side < 2; side++) {
        s->kitChoice[side] = payload[4 + side];
        s->side[side].kit = payload[4 + side];
        s->side[side].teamId = payload[2 + side];
        if (g_netSessionServices.sideWrite)
            g_netSessionServices.sideWrite(side, &s->side[side]);
    }
    std::memcpy(setupBytes() + kSetupFixtureFirst, payload + kSetupFixtureAt, kSetupFixtureCount);
    s->kitContrast = payload[31];
    s->hostFrameRate = payload[32];
    s->matchPeriod = payload[33];
    if (g_netSessionServices.matchValuesWrite)
        g_netSessionServices.matchValuesWrite(s->kitContrast, s->matchPeriod);
    s->flags |= NET_SF_SETUP;
    s->sharedSeed = netRd16(payload, 34);
    return 0;
}

int32_t netSendTeamState(const uint8_t *bytes13, int32_t reliable)
{
    uint8_t msg[kTeamStateBytes] = {};
    netWr16(msg, 0, NET_MSG_TEAM_STATE);
    netWr16(msg, 2, uint16_t(netLocalNode()->selfId));
    msg[4] = kTeamStateKind;
    if (bytes13)
        std::memcpy(msg + 5, bytes13, NET_TEAM_STATE_BYTES);
    return netSendToPeer(reliable ? NET_PKT_RELIABLE : 0, msg, sizeof msg) < 0 ? -1 : 0;
}

int32_t netOnTeamState(const uint8_t *payload, const PlatSockAddr *)
{
    if (!netTypeIs(payload, NET_MSG_TEAM_STATE))
        return -1;
    if (payload[4] != kTeamStateKind)
        return 0;
    if (g_netSessionServices.teamStateApply)
        g_netSessionServices.teamStateApply(netPeerSide(), payload + 5);
    return 0;
}

int32_t netSendMenuState(NetMenuForm form, int32_t reliable, uint8_t confirmed)
{
    NetSession *s = netSession();
    if (!s->setup)
        return -1;
    refreshOwnSide();
    const int32_t own = netOwnSide();
    const NetSideMenu &side = s->side[own];
    const bool host = netIsHost() != 0;
    uint32_t remaining = netMenuRemaining(netNow());
    uint8_t msg[kMenuStateBytes] = {};
    netWr16(msg, 0, NET_MSG_MENU_STATE);
    netWr32(msg, 28, remaining);
    switch (form) {
    case NET_FORM_CONNECT:
        netWr32(msg, 28, remaining / kMsPerSecond);
        msg[32] = 1;
        if (host) {
            putMatchOptions(msg);
            netWr32(msg, 40, uint32_t(s->hostSquadForm));
            if (reliable) {
                // The client takes only a seed that is not 0, and waits for it.
                do
                    s->sharedSeed = netDrawBelow(kSharedSeedRange);
                while (s->sharedSeed == 0);
                netWr16(msg, 38, s->sharedSeed);
            }
        }
        break;
    case NET_FORM_TEAMS:
    case NET_FORM_KITS:
        putGrid(msg, side);
        netWr32(msg, 20, side.teamChosen);
        msg[24] = uint8_t(s->setup->teamId[own]);
        msg[32] = uint8_t(form);
        putMatchOptions(msg);
        if (form == NET_FORM_TEAMS) {
            msg[25] = confirmed;
        } else {
            netWr32(msg, 16, side.kitReady);
            msg[37] = s->kitChoice[own];
        }
        // The host repeats its seed: the first form's reliable send may be
        // given up, and the client draws the squad forms from it.
        if (host) {
            netWr32(msg, 40, uint32_t(s->hostSquadForm));
            netWr16(msg, 38, s->sharedSeed);
        }
        break;
    case NET_FORM_PLANS_DONE:
        netWr16(msg, 2, NET_MENU_FORM_TIMER);
        msg[24] = uint8_t(s->setup->teamId[own]);
        msg[37] = s->kitChoice[own];
        putMatchOptions(msg);
        msg[32] = 5;
        break;
    case NET_FORM_TIMER:
        netWr16(msg, 2, NET_MENU_FORM_TIMER);
        msg[32] = 4;
        break;
    }
    return netSendToPeer(reliable ? NET_PKT_RELIABLE : 0, msg, sizeof msg) < 0 ? -1 : 0;
}

int32_t netOnMenuState(const uint8_t *payload, const PlatSockAddr *)
{
    NetSession *s = netSession();
    if (!netTypeIs(payload, NET_MSG_MENU_STATE) || !s->setup)
        return -1;
    // Without a menu record there is no menu to update: a late datagram of
    // a menu that has ended would take back the agreed teams and kits.
    if (!s->menuTaken)
        return 0;
    // The host draws one seed a menu: a late first form still brings it,
    // but never over the set-up message's, which comes last.
    uint16_t seed = netRd16(payload, 38);
    bool timerForm = netRd16(payload, 2) == NET_MENU_FORM_TIMER;
    if (!netIsHost() && !timerForm && seed != 0 && !(s->flags & NET_SF_SETUP))
        s->sharedSeed = seed;
    // Within one menu the pages only advance: a late datagram of a page the
    // peer has left (a resend, a reordered one) would take back its newer
    // values, so the rest of it is dropped.
    if (payload[32] < s->menu.peerPage)
        return 0;
    takeTimers(payload);
    if (timerForm)
        return 0;
    takeSide(payload, netPeerSide());
    if (!netIsHost()) {
        takeMatchOptions(payload);
        s->hostSquadForm = int32_t(netRd32(payload, 40));
    }
    return 0;
}

int32_t netSendCameraKind()
{
    NetSession *s = netSession();
    uint8_t kind = 0, zoom = 0;
    if (g_netSessionServices.cameraOwn)
        g_netSessionServices.cameraOwn(&kind, &zoom);
    s->ownCameraKind = kind;
    uint8_t msg[kCameraKindBytes] = {};
    netWr16(msg, 0, NET_MSG_CAMERA_KIND);
    netWr16(msg, 2, uint16_t(netLocalNode()->selfId));
    msg[4] = kind;
    msg[5] = zoom;
    return netSendToPeer(NET_PKT_RELIABLE, msg, sizeof msg) < 0 ? -1 : 0;
}

int32_t netOnCameraKind(const uint8_t *payload, const PlatSockAddr *)
{
    NetSession *s = netSession();
    if (!netTypeIs(payload, NET_MSG_CAMERA_KIND))
        return -1;
    uint8_t kind = 0, zoom = 0;
    if (g_netSessionServices.cameraOwn)
        g_netSessionServices.cameraOwn(&kind, &zoom);
    s->ownCameraKind = kind;
    if (!netIsHost() && payload[4] < NET_CAMERA_KINDS) {
        s->peerCameraKind = payload[4];
        if (g_netSessionServices.orientationRecompute)
            g_netSessionServices.orientationRecompute(payload[4]);
    }
    s->flags |= NET_SF_CAMERA_KIND;
    return 0;
}

int32_t netSendPadConfig()
{
    uint8_t msg[kPadConfigMsgBytes] = {};
    netWr16(msg, 0, NET_MSG_PAD_CONFIG);
    netWr16(msg, 2, uint16_t(netLocalNode()->selfId));
    if (g_netSessionServices.padConfigGet)
        g_netSessionServices.padConfigGet(msg + 4);
    if (netSend(NET_HOST_ID, NET_PKT_RELIABLE, msg, sizeof msg) < 0)
        return -1;
    netSession()->flags |= NET_SF_PAD_CONFIG;
    return 0;
}

int32_t netOnPadConfig(const uint8_t *payload, const PlatSockAddr *)
{
    if (!netTypeIs(payload, NET_MSG_PAD_CONFIG) || !netIsHost())
        return -1;
    int32_t id = netRd16(payload, 2);
    if (id < kPadConfigFirstId || id > kPadConfigLastId)
        return -1;
    if (g_netSessionServices.padConfigSet)
        g_netSessionServices.padConfigSet(id - 1, payload + 4);
    netSession()->flags |= NET_SF_PAD_CONFIG;
    return 0;
}
