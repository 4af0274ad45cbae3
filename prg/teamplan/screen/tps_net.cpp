// The team-plan exchange of a network game: the 64-byte change record of a
// side's line-up and slot-0 formation, its sending and receiving, the
// peer's side mirrored from it, the final squad plan and the network
// variant of the done screen.
#include <cstring>

#include "prg/data/db_logic.h"
#include "prg/data/fixture.h"
#include "prg/teamplan/screen/tps_local.h"
#include "prg/teamplan/screen/tps_net.h"

// The record travels as raw bytes, so its layout is the protocol and both ends must agree on it.
// After the first byte come 11 roles (1 to 11), ten x (12 to 21), ten y (22 to 31) and the line-up
// from 32.
static_assert(sizeof(TeamPlanChange) == TP_CHANGE_BYTES);
static_assert(__builtin_offsetof(TeamPlanChange, roles) == 1);
static_assert(__builtin_offsetof(TeamPlanChange, x) == 12);
static_assert(__builtin_offsetof(TeamPlanChange, y) == 22);
static_assert(__builtin_offsetof(TeamPlanChange, lineup) == 32);

namespace {

int32_t noStatus(const uint8_t *, uint8_t, int32_t) { return -1; }
int32_t noData(const uint8_t *) { return -1; }
int32_t noCallback(int32_t (*)()) { return -1; }
int32_t noCancel(int32_t) { return 0; }
const TpNetLink kNoLink = {noStatus, noData, noCallback, noCancel};

}  // namespace

TpNetLink tpNetLink = kNoLink;

void tpNetLinkSet(const TpNetLink *link)
{
    // Back to the stubs first, so nothing of an earlier link survives. A null link disconnects,
    // and a partly filled one keeps stubs for its missing entries.
    tpNetLink = kNoLink;
    if (!link)
        return;
    if (link->sendPlanStatus)
        tpNetLink.sendPlanStatus = link->sendPlanStatus;
    if (link->sendPlanData)
        tpNetLink.sendPlanData = link->sendPlanData;
    if (link->frameCallbackAdd)
        tpNetLink.frameCallbackAdd = link->frameCallbackAdd;
    if (link->frameCallbackCancel)
        tpNetLink.frameCallbackCancel = link->frameCallbackCancel;
}

namespace {

enum : int32_t {
    SCREEN_TOP = 1,
    SCREEN_PORTS = 34,
    PEER_DONE = 1,
    PEER_EDITING = 2,
    MSG_DONE_TITLE = 0x3F0011,
    MSG_PEER_EDITING = 0x3F0012,
    // What a formation may hold (the stored plans' own limits).
    GRID_X_MAX = 48,
    GRID_Y_MAX = 104,
    ROLE_MIN = 1,
    ROLE_MAX = 33,
};

// A record from the wire that a work record may take: the keeper's role 0,
// field roles and places on the grid, the line-up order a permutation.
bool changeSound(const TeamPlanChange &c)
{
    if (c.roles[0] != 0)
        return false;
    // The keeper has a role but no place in the record, hence the shift: x[0] and y[0] belong to
    // roles[1]. The limits are inclusive, so x 48 passes and 49 refuses the record.
    for (int32_t i = 0; i < TP_ELEVEN - 1; i++)
        if (c.roles[i + 1] < ROLE_MIN || c.roles[i + 1] > ROLE_MAX || c.x[i] > GRID_X_MAX || c.y[i] > GRID_Y_MAX)
            return false;
    return dbLineupIsPermutation(c.lineup) != 0;
}

void opponentViewsUpdate()
{
    for (TeamPlan &p : g_teamPlans)
        tpOpponentViewUpdate(&p);
}

// The local side's record sent with the given flag bits.
void sendOwn(const TeamPlan *p, uint8_t bits)
{
    TeamPlanChange c;
    tpChangeBuild(&c, &p->work);
    c.flags = bits;
    tpNetChangeSend(&c);
}

}  // namespace

// Only strategy slot 0 and the line-up are taken. The record is zeroed first, so the flags are 0
// until the caller sets them, which must be after this call.
void tpChangeBuild(TeamPlanChange *c, const TeamPlanWork *w)
{
    std::memset(c, 0, sizeof *c);
    const TeamStrategySlot &s = w->match.body.slots[0];
    std::memcpy(c->roles, s.posCode, sizeof c->roles);
    std::memcpy(c->x, s.posX, sizeof c->x);
    // The record's y is the slot's posZ; tpChangeApply reverses the same pairing.
    std::memcpy(c->y, s.posZ, sizeof c->y);
    std::memcpy(c->lineup, w->match.body.lineup, sizeof c->lineup);
}

// Copies without checking and ignores the flags. Wire records have been through changeSound in
// tpNetChangeReceived before they get here.
void tpChangeApply(TeamPlanWork *w, const TeamPlanChange *c)
{
    TeamStrategySlot &s = w->match.body.slots[0];
    std::memcpy(s.posCode, c->roles, sizeof c->roles);
    std::memcpy(s.posX, c->x, sizeof c->x);
    std::memcpy(s.posZ, c->y, sizeof c->y);
    std::memcpy(w->match.body.lineup, c->lineup, sizeof c->lineup);
}

int32_t tpPlanStatusDone(uint8_t status) { return status == TP_PLAN_STATUS_DONE ? 1 : 0; }

void tpNetChangeSend(const TeamPlanChange *c)
{
    // The status kind comes from localDone, not from the record's flags, so localDone has to be
    // updated before sending. The announce flag only decides the link's last argument.
    int32_t kind = g_tpSession.localDone ? TP_PLAN_STATUS_DONE : TP_PLAN_STATUS_EDITING;
    tpNetLink.sendPlanStatus(reinterpret_cast<const uint8_t *>(c), uint8_t(kind), (c->flags & TP_CHANGE_ANNOUNCE) != 0);
}

void tpNetChangeReceived(const uint8_t *bytes)
{
    if (!bytes)
        return;
    TeamPlanChange c;
    // bytes must hold a full 64-byte record. Copying it out also spares the buffer any alignment
    // demand.
    std::memcpy(&c, bytes, sizeof c);
    // A record no work record could hold is refused whole: nothing of the
    // peer's state moves on it.
    if (!changeSound(c))
        return;
    TpSessionGlobals &s = g_tpSession;
    // One record is kept, and a newer one replaces it before it is applied; nothing is lost, as
    // each carries the whole line-up and formation. The panels change only when
    // tpRemoteApplyReceived runs.
    s.peerChange = c;
    s.peerChangePending = 1;
    if (c.flags & TP_CHANGE_ANNOUNCE)
        s.peerWantsState = 1;
    s.peerStatus = (c.flags & TP_CHANGE_DONE) ? PEER_DONE : PEER_EDITING;
}

void tpRemoteChangeApply(TeamPlan *p, const TeamPlanChange *c)
{
    // An active plan is never overwritten by the peer's record; only the inactive one mirrors it.
    if (p->active || !tpNetworkSession(p))
        return;
    tpChangeApply(&p->work, c);
    tpPanelsReload(p);
    opponentViewsUpdate();
}

void tpRemoteApplyReceived(TeamPlan *p)
{
    TpSessionGlobals &s = g_tpSession;
    // The same conditions as in tpRemoteChangeApply, tested before the pending mark is cleared:
    // otherwise a call for the active plan would use up the record without applying it.
    if (!s.peerChangePending || p->active || !tpNetworkSession(p))
        return;
    s.peerChangePending = 0;
    tpRemoteChangeApply(p, &s.peerChange);
}

int32_t tpSquadPlanSend(const TeamPlan *p)
{
    TeamSquadPlan plan;
    tpWorkToSquadPlan(&p->work, &plan);
    // The link reports success as 0; callers of this function get 1 for sent and 0 for failed.
    return tpNetLink.sendPlanData(reinterpret_cast<const uint8_t *>(&plan)) == 0 ? 1 : 0;
}

int32_t tpMatchLineupSend(int32_t side)
{
    if (side != 0 && side != 1)
        return 0;
    TeamSquadPlan plan;
    tpSquadPlanFromMatch(side, &plan);
    return tpNetLink.sendPlanData(reinterpret_cast<const uint8_t *>(&plan)) == 0 ? 1 : 0;
}

void tpSquadPlanReceived(int32_t side, const uint8_t *bytes)
{
    if (!bytes)
        return;
    TeamSquadPlan plan;
    std::memcpy(&plan, bytes, sizeof plan);
    tpSquadPlanApply(side, &plan);
}

void tpPlanRefreshRemote(TeamPlan *p)
{
    // Acts only while the plan still has the neutral team and the match setup already names a real
    // one for that side.
    if (!tpNetworkSession(p) || p->work.teamId != TP_NEUTRAL_TEAM ||
        matchSetup.teamId[p->side] == TP_NEUTRAL_TEAM)
        return;
    // The link to the other side's plan is saved over the reopening and put back before the panels
    // are set up.
    TeamPlan *other = p->other;
    tpPlanOpen(p->side, p, p->modeFlags);
    p->other = other;
    tpPanelsSetUp(p);
    opponentViewsUpdate();
}

int32_t tpScreenDoneNet(TeamPlan *p)
{
    TpSessionGlobals &s = g_tpSession;
    // Tested ahead of the steps on every call, so the screen ends as soon as both sides are done,
    // whatever step it is in.
    if (s.peerStatus == PEER_DONE && s.localDone)
        return 1;
    switch (p->step) {
    case 0:
        if (tpKind(p->modeFlags) != 2 || !p->active)
            return 1;
        tpMenuSetMessage(&p->menu, nullptr, nullptr, 1);
        s.localDone = 1;
        // Zero is neither done nor editing: the wait lasts until a record received from now on
        // says done.
        s.peerStatus = 0;
        sendOwn(p, TP_CHANGE_ANNOUNCE | TP_CHANGE_DONE);   // kind 4, reliable
        p->step = 1;
        return 0;
    case 1:
        // Looked at once, on the call after the announcement; the peer's status must have arrived
        // by then for this message to appear.
        if (s.peerStatus == PEER_EDITING)
            tpMenuSetMessage(&p->menu, tpMsgText(MSG_DONE_TITLE), tpMsgText(MSG_PEER_EDITING), 1);
        p->step = 2;
        return 0;
    default:
        tpMenuBlink(&p->menu);
        if (tpInputPressed(p->port) & TP_BTN_BACK) {
            tpScreenSet(p, (p->modeFlags & TP_FLAG_PRESET) ? SCREEN_PORTS : SCREEN_TOP);
            // Cleared before sendOwn so that the record goes out with the editing status. Its zero
            // flags make the peer's tpNetChangeReceived mark this side as editing again.
            s.localDone = 0;
            sendOwn(p, 0);   // kind 1, unreliable
            tpCue(TP_CUE_CANCEL);
        }
        return 0;
    }
}
