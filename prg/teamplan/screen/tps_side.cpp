// One side of a team-plan session: opening it on the match (or on a team
// outside the match) with its first screen, its frame with the hand-over
// between two sides on one controller, and the opponents' view of it.
#include <cstring>

#include "prg/data/option_data.h"
#include "prg/match/core/records.h"
#include "prg/match/people/pads.h"
#include "prg/match/services/svc_net.h"
#include "prg/teamplan/screen/tps_local.h"
#include "prg/teamplan/tp_local.h"
#include "prg/teamplan/tp_pending.h"

namespace {

enum : int32_t {
    STORED_PLANS = 10,
    CONTROL_SCHEME_BYTE = 11,
    SCREEN_DONE = 0,
    SCREEN_TOP = 1,
    SCREEN_PLAN_LOADED = 32,
    SCREEN_SHORT = 33,
    SCREEN_PORTS = 34,
    SCREEN_PORTS_INTRO = 35,
    MSG_WAITING = 0x3F0014,
};

// The sides' stored plans: neutral until the stored-plan screens fill them.
TeamPlanRecord s_storedPlans[2][STORED_PLANS];
// Guards the one-time fill below, so that plans stored later are not marked neutral again.
bool s_storedPlansReady;

// Called from both the stored-plan accessor and the opening of a side, whichever comes first;
// later calls return at the flag.
void storedPlansNeutral()
{
    if (s_storedPlansReady)
        return;
    for (auto &side : s_storedPlans)
        for (TeamPlanRecord &r : side)
            r.teamId = TP_NEUTRAL_TEAM;
    s_storedPlansReady = true;
}

// Tries to load the side's own stored plan and answers whether one was found. The try is used up
// by the first call, even when the session kind rules a load out: a side first opened with kind 0
// sets its flag, and a later kind 2 opening then returns false while the flag stays set.
bool autoLoadStoredPlan(TeamPlan *p)
{
    if (tpPlanApplied[p->side])
        return false;
    tpPlanApplied[p->side] = 1;
    int32_t kind = tpKind(p->modeFlags);
    if (kind != 2 && kind != 5 && kind != 6 && kind != 7)
        return false;
    // The lowest matching slot wins when several plans carry the same team.
    for (int32_t i = 0; i < STORED_PLANS; i++)
        if (p->storedPlans[i].teamId == p->work.teamId) {
            tpPlanCopyRecord(i, p, TP_PLAN_ITEM_WORK);
            return true;
        }
    return false;
}

// The tests run from general to specific: a non-zero session kind, then the pending user port in a
// pad slot of this side, then the side's configured controller, and last the network role.
bool sideStartsInMenu(int32_t side, uint32_t modeFlags)
{
    if (tpKind(modeFlags) != 0)
        return true;
    int32_t user = tpUserPortPending();
    for (const PadSlot &s : mtPadSlots)
        if (s.port < MT_PAD_PORTS && s.team == side && s.port == user)
            return true;
    if (gameSettings.sideController[side] == user)
        return true;
    if (modeFlags & TP_FLAG_NETWORK) {
        // A host takes side 0 and a guest side 1. Without an isHost hook the local side counts as
        // 0.
        int32_t local = mtNet.isHost && !mtNet.isHost() ? 1 : 0;
        return side == local;
    }
    return false;
}

// The first screen of a side that opened; the side is active unless it
// has no port.
void firstScreen(TeamPlan *p)
{
    int32_t screen;
    if (p->port == TP_NONE) {
        screen = SCREEN_DONE;
    } else {
        // The preset test comes first, so a preset session neither loads a stored plan nor uses up
        // the side's single automatic load.
        if (p->modeFlags & TP_FLAG_PRESET) {
            p->work.presetSession = 1;
            screen = (p->modeFlags & 0x20) ? SCREEN_PORTS_INTRO : SCREEN_PORTS;
        } else if (autoLoadStoredPlan(p)) {
            screen = SCREEN_PLAN_LOADED;
        } else if (p->lineupShort && !tpSquadCheck(&p->work, p->modeFlags)) {
            screen = SCREEN_SHORT;
        } else {
            screen = sideStartsInMenu(p->side, p->modeFlags) ? SCREEN_TOP : SCREEN_DONE;
        }
        // A side with a port becomes active even when its screen is SCREEN_DONE; only a missing
        // port leaves it inactive.
        p->active = 1;
    }
    tpScreenSet(p, screen);
}

// The clear must come first, because it zeroes the whole record, including the link to the other
// side. Code that reads p->other therefore has to accept null until the two sides are linked
// again.
void sideHeader(TeamPlan *p, int32_t side, uint32_t modeFlags)
{
    tpPlanClear(p);
    p->modeFlags = uint8_t(modeFlags);
    p->side = uint8_t(side);
    p->presetChoice = TP_NONE;
    storedPlansNeutral();
    p->storedPlans = s_storedPlans[side];
}

}  // namespace

// The mask keeps the index within the two sides, so 2 gives side 0. Filling on demand lets a
// caller use the area before a side has been opened.
TeamPlanRecord *tpStoredPlanArea(int32_t side)
{
    storedPlansNeutral();
    return s_storedPlans[side & 1];
}

// The menus, panels, bar and list are released before the memset, which would otherwise wipe the
// pointers needed to free them. The record must therefore hold either zeros or a properly opened
// side on entry.
void tpPlanClear(TeamPlan *p)
{
    tpGuideClose(p);
    tpPanelsClose(p);
    tpPanelsRelease(p);
    tpMenuDestroy(&p->menu);
    tpMenuDestroy(&p->msgMenu);
    tpTeamBarDestroy(&p->teamBar);
    tpOppListDestroy(&p->oppList);
    std::memset(static_cast<void *>(p), 0, sizeof *p);
}

// The order matters: the port is chosen first because the work record is built differently for a
// side without one, and the own plan is looked up by the team id that the build fills in.
void tpPlanOpen(int32_t side, TeamPlan *p, uint32_t modeFlags)
{
    sideHeader(p, side, modeFlags);
    p->port = uint8_t(tpPortSelect(side, modeFlags));
    p->selectLimit = uint8_t(tpSelectLimit(side));
    tpWorkBuild(side, &p->work, p->port == TP_NONE, modeFlags);
    if (p->port < TP_PORTS)
        p->work.controlScheme = optPadConfig(p->port)[CONTROL_SCHEME_BYTE];
    tpOwnPlanLoad(p->work.teamId, &p->ownPlan);
    if (tpIsUserTeam(p->work.teamId)) {
        p->ownPlan.teamId = TP_USER_PLAN_TEAM;
        tpRecordCodeSet(&p->ownPlan, p->work.nameSource);
    }
    p->lineupShort = !tpSquadCheck(&p->work, modeFlags);
    p->hasPorts = uint8_t(tpPadSidesFind(side, &p->work));
    // A preset session needs pads for the side. Dropping the port here, after the work record is
    // built, makes firstScreen leave the side inactive on SCREEN_DONE.
    if ((modeFlags & TP_FLAG_PRESET) && !p->hasPorts)
        p->port = TP_NONE;
    firstScreen(p);
}

// Opens a side from a given squad view. It bypasses firstScreen, so there is no automatic plan
// load and no preset or short-squad screen: a side with a port starts on SCREEN_TOP. An invalid
// side or null source returns before the session state is touched.
void tpSessionBeginFromRecord(uint32_t modeFlags, int32_t side, const TpSquadView *teamSource,
                              const TeamPlanRecord *record, int32_t coverPicture)
{
    if (!tpValidSide(side) || !teamSource)
        return;
    g_tpSession.state = 0;
    g_tpSession.coverPicture = coverPicture;
    TeamPlan *p = &g_teamPlans[side];
    sideHeader(p, side, modeFlags);
    p->port = teamSource->port < TP_PORTS ? teamSource->port : uint8_t(TP_NONE);
    tpWorkFromSquadView(&p->work, modeFlags, side, teamSource, record, &p->ownPlan);
    if (p->port < TP_PORTS)
        p->work.controlScheme = optPadConfig(p->port)[CONTROL_SCHEME_BYTE];
    // A short squad is told of when the side tries to finish.
    p->lineupShort = !tpSquadCheck(&p->work, modeFlags);
    p->active = p->port != TP_NONE;
    tpScreenSet(p, p->active ? SCREEN_TOP : SCREEN_DONE);
}

void tpWaitMessageCreate(TeamPlan *p)
{
    int16_t at[2];
    tpCentrePlace(p, at);
    tpMenuCreate(&p->msgMenu, at, p->side, TP_DEPTH);
    tpMenuSetMessage(&p->msgMenu, nullptr, tpMsgText(MSG_WAITING), 1);
    p->waitingShown = 1;
}

// The flag is cleared along with the menu so that tpPlanFrame can create the message again.
void tpMessageMenuClear(TeamPlan *p)
{
    tpMenuDestroy(&p->msgMenu);
    p->waitingShown = 0;
}

// Returns 1 when the side has nothing left to do this frame, which includes a side that is waiting
// or has no port, and 0 while it is busy. An active side otherwise passes on its screen's answer.
int32_t tpPlanFrame(TeamPlan *p)
{
    TeamPlan *o = p->other;
    if (!p->active)
        tpPlanSourceShowFrame(p);
    if (!p->active) {
        if (p->port == TP_NONE)
            return 1;
        // The message gives way while the other side browses plans and returns on the first frame
        // after that.
        if (o && o->browsingPlans) {
            tpMessageMenuClear(p);
            return 1;
        }
        if (!p->waitingShown)
            tpWaitMessageCreate(p);
        return 1;
    }
    TpSessionGlobals &s = g_tpSession;
    // Comparing the frames allows one hand-over per session frame. Without it, if side 0 hands
    // over and side 1 runs later in the same frame, side 1 could see the same press and hand
    // straight back.
    if (o && o->port != TP_NONE && !o->active && s.switchFrame != s.sessionFrame && !p->browsingPlans &&
        (tpInputPressed(p->port) & TP_BTN_SWITCH))
        p->switchRequest = 1;
    // The request stays latched until the panels leave editing and no dialog is open, so a press
    // made in the middle of an edit takes effect afterwards.
    if (p->switchRequest && o && !tpPanelsInEdit(p) && !p->dialog.root) {
        p->switchRequest = 0;
        p->active = 0;
        tpWaitMessageCreate(p);
        o->active = 1;
        tpMessageMenuClear(o);
        s.switchFrame = s.sessionFrame;
        tpCue(TP_CUE_MOVE);
        return 0;
    }
    if (p->guideActive) {
        // The guide reads the real port; the side's screens follow the
        // scripted one meanwhile and cannot finish the side.
        if (tpGuideFrame(p)) {
            tpPanelsInput(p);
            tpScreenDispatch(p);
        }
        return 0;
    }
    tpPanelsInput(p);
    return tpScreenDispatch(p);
}

// Here p is the side whose team changed and o the side looking at it: o's marking orders are
// checked against p's line-up, then o's board and lists are given p's team.
void tpOpponentViewUpdate(TeamPlan *p)
{
    TeamPlan *o = p->other;
    if (!o)
        return;
    TeamStrategySlot &slot = o->work.match.body.slots[o->work.match.activeSlot % 3];
    bool reset = false;
    for (int32_t q = 0; q < TP_ELEVEN; q++) {
        if (slot.markKind[q] < 2)
            continue;
        uint8_t target = slot.markTarget[q];
        // A marking target is a line-up position, not a squad index. With target 7 and lineup[7] =
        // 18, the order falls back to kind 1 without a target if available[18] is 0.
        uint8_t si = target < TP_ELEVEN ? p->work.match.body.lineup[target] : uint8_t(TP_NONE);
        if (target >= TP_ELEVEN || si >= TP_SQUAD || !p->work.available[si]) {
            slot.markKind[q] = 1;
            slot.markTarget[q] = TP_NONE;
            reset = true;
        }
    }
    if (reset)
        tpPanelsReload(o);
    // While the guide runs on its own work record, the opponent is shown that record, unless the
    // two sides share a squad.
    const TeamPlanWork *shown = p->guideActive && p->guideWork && !tpSharedSquad(p->modeFlags) ? p->guideWork
                                                                                                : &p->work;
    tpFieldSetOpponent(&o->board, shown);
    tpListSetOther(&o->list, shown);
    tpOppListLoad(&o->oppList, shown);
    o->opponentChanged = 1;
}
