// The team-plan exchange of a network game (see tps_net.cpp): each machine
// edits its own side and mirrors the peer's from the change records the
// peer sends while both edit; the final squad plans cross at the end.
#pragma once

#include <cstdint>

struct TeamPlan;
struct TeamPlanWork;

enum : int32_t { TP_CHANGE_BYTES = 64 };
enum : uint8_t {
    TP_CHANGE_ANNOUNCE = 1,   // the receiver answers with its own record
    TP_CHANGE_DONE = 2,       // the sender is done
};

// A side's line-up and slot-0 formation as it travels (wire format).
struct TeamPlanChange {
    uint8_t flags;
    uint8_t roles[11];        // role codes of line-up players 1-11
    uint8_t x[10], y[10];     // grid places of line-up players 2-11
    uint8_t lineup[32];       // line-up order: position -> squad index
};

// What the exchange asks of the network session (the session sits above
// the team plan in the layers; the game's wiring fills these).  Without a
// session nothing is sent and no callback is kept.
struct TpNetLink {
    int32_t (*sendPlanStatus)(const uint8_t *change64, uint8_t status, int32_t reliable);
    int32_t (*sendPlanData)(const uint8_t *plan642);     // 0 when accepted
    int32_t (*frameCallbackAdd)(int32_t (*fn)());        // a handle, -1 none
    int32_t (*frameCallbackCancel)(int32_t handle);      // 1 when cancelled
};
extern TpNetLink tpNetLink;
void tpNetLinkSet(const TpNetLink *link);

// The plan status a station sends with its change records, and whether a
// status says its side is done (the countdown's alert line reads it).
enum : uint8_t { TP_PLAN_STATUS_EDITING = 1, TP_PLAN_STATUS_DONE = 4 };
int32_t tpPlanStatusDone(uint8_t status);

void tpChangeBuild(TeamPlanChange *c, const TeamPlanWork *w);
void tpChangeApply(TeamPlanWork *w, const TeamPlanChange *c);
// Kind 4 while the local side is done, else 1; reliable for an announcement.
void tpNetChangeSend(const TeamPlanChange *c);
// The session's receive handler of a plan-status record (64 bytes).
void tpNetChangeReceived(const uint8_t *bytes);
// The peer's record onto a remote network side; local sides are left.
void tpRemoteChangeApply(TeamPlan *p, const TeamPlanChange *c);
// The pending peer record onto a remote side, once.
void tpRemoteApplyReceived(TeamPlan *p);
// 1 when the network accepted the side's final plan.
int32_t tpSquadPlanSend(const TeamPlan *p);
// The match side's line-up after a change in play (a substitution, a
// chosen kicker) as its squad plan to the peer: 1 when accepted.
int32_t tpMatchLineupSend(int32_t side);
// A peer's final plan (642 bytes) applied to the match side.
void tpSquadPlanReceived(int32_t side, const uint8_t *bytes);
// A remote side whose team the match set-up names by now is opened again.
void tpPlanRefreshRemote(TeamPlan *p);
int32_t tpScreenDoneNet(TeamPlan *p);
