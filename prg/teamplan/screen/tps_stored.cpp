// The sides' ten stored plans: copying between the stored slots, the work
// record and the team's own plan, clearing, swapping or taking over the
// other side's, their listing in the plan-source panel with the board's
// preview, the read-only panel of a side that waits while the other
// browses, and the save kind that writes a side's ten plans to the save
// folder and reads them back.
#include <cstring>

#include "prg/data/gamedb.h"
#include "prg/data/save_ctrl.h"
#include "prg/data/team_sheet.h"
#include "prg/teamplan/screen/tps_local.h"

namespace {

enum : int32_t {
    USER_MADE_TEAM = 209,      // a plan of a user-made team carries its own code
    NAME_KIND_CODE = 2,
    SAVE_VERSION = 1,
    SECTION_WORK = 0,
    SECTION_SLOTS = 1,
    SECTION_OWN = 2,
    SECTION_ACTIONS = 3,
};

// The board's preview of a record: the work record with that plan loaded.
TeamPlanWork s_preview[2];

// Where the panel slides in from and where it rests, by side.
const int16_t kPanelFrom[2][2] = {{-395, -40}, {238, -40}};
const int16_t kPanelAt[2][2] = {{-246, -40}, {93, -40}};

// The side's ten records, one after another, as the save folder keeps them.
int saveSpans(int32_t, int32_t side, SavSpan *out)
{
    out[0] = {tpStoredPlanArea(side), uint32_t(sizeof(TeamPlanRecord) * TP_PLAN_SLOTS)};
    return 1;
}

const SavKindDesc kStoredPlansKind = {SAVE_VERSION, saveSpans, nullptr};

void previewWork(TeamPlan *p, const TeamPlanWork *w)
{
    tpFieldLoadTeam(&p->board, w);
    tpFieldShow(&p->board, w->teamId != TP_NEUTRAL_TEAM);
}

void previewRecord(TeamPlan *p, const TeamPlanRecord *rec)
{
    TeamPlanWork &w = s_preview[p->side & 1];
    std::memcpy(static_cast<void *>(&w), &p->work, sizeof w);
    tpWorkLoadRecord(&w, rec, p->modeFlags);
    previewWork(p, &w);
}

void slotList(TeamPlan *p, int32_t slot)
{
    const TeamPlanRecord &r = p->storedPlans[slot];
    int32_t team = r.teamId == TP_NEUTRAL_TEAM ? -1 : r.teamId;
    tpPlanSelectSetSlotTeam(&p->planSource, slot, team, tpRecordShownName(&r));
}

void panelList(TeamPlan *p)
{
    if (!p->planSource.root || !p->storedPlans)
        return;
    for (int32_t slot = 0; slot < TP_PLAN_SLOTS; slot++)
        slotList(p, slot);
}

}  // namespace

const char *tpRecordShownName(const TeamPlanRecord *rec)
{
    static char code[sizeof rec->code + 1];
    if (!rec)
        return "";
    if (rec->teamId == USER_MADE_TEAM) {
        std::memcpy(code, rec->code, sizeof rec->code);
        code[sizeof rec->code] = 0;
        return code;
    }
    const char *name = dbTeamName(rec->teamId, NAME_KIND_CODE);
    return name ? name : "";
}

void tpStoredPlansKindRegister() { savKindRegister(SAV_KIND_SIDE_PLANS, &kStoredPlansKind); }

int32_t tpPlanCopyRecord(int32_t source, TeamPlan *p, int32_t destination)
{
    if (!p || !p->storedPlans || destination == TP_PLAN_ITEM_OWN || destination > TP_PLAN_ITEM_OWN || source < 0 ||
        source > TP_PLAN_ITEM_OWN || destination < 0)
        return 0;
    // An item copied onto itself is already what it would become.
    if (source == destination)
        return 1;
    TeamPlanRecord rec;
    if (source == TP_PLAN_ITEM_WORK)
        tpWorkToRecord(&p->work, &rec);
    else
        rec = source == TP_PLAN_ITEM_OWN ? p->ownPlan : p->storedPlans[source];
    if (destination < TP_PLAN_SLOTS) {
        p->storedPlans[destination] = rec;
        return 1;
    }
    // Into the work record.
    int32_t mode = tpKind(p->modeFlags) > 1 ? 2 : 0;
    bool shared = tpSharedSquad(p->modeFlags);
    if (shared && p->side == 1) {
        for (TeamStrategySlot &s : rec.body.slots)
            if (s.attack == 0)
                s.attack = 2;
        mode = 0;
    }
    tpWorkFromRecord(&p->work, &rec, mode, 0);
    if (shared && p->side == 0 && p->other) {
        tpSharedSquadFix(&p->work, &p->other->work);
        tpSharedSquadPropagate(p);
    }
    tpOpponentViewUpdate(p);
    return 1;
}

void tpPlanSourcePreview(TeamPlan *p, int32_t item)
{
    if (!p)
        return;
    if (item < TP_PLAN_SLOTS)
        previewRecord(p, &p->storedPlans[item]);
    else if (item == TP_PLAN_ITEM_WORK)
        previewWork(p, &p->work);
    else if (item == TP_PLAN_ITEM_OWN)
        previewRecord(p, &p->ownPlan);
    else
        tpFieldShow(&p->board, 0);
}

void tpStoredPlanClear(TeamPlan *p, int32_t index)
{
    if (!p || !p->storedPlans || index < 0 || index >= TP_PLAN_SLOTS)
        return;
    tpPlanRecordFromDb(&p->storedPlans[index], TP_NEUTRAL_TEAM);
    tpPlanSourcePreview(p, index);
    if (p->planSource.root)
        slotList(p, index);
}

void tpStoredPlansSwap(TeamPlan *p)
{
    TeamPlan *o = p ? p->other : nullptr;
    if (!o || !p->storedPlans || !o->storedPlans)
        return;
    for (int32_t i = 0; i < TP_PLAN_SLOTS; i++) {
        TeamPlanRecord keep = p->storedPlans[i];
        p->storedPlans[i] = o->storedPlans[i];
        o->storedPlans[i] = keep;
    }
    panelList(p);
    panelList(o);
}

void tpStoredPlansCopyFromOther(TeamPlan *p)
{
    TeamPlan *o = p ? p->other : nullptr;
    if (!o || !p->storedPlans || !o->storedPlans)
        return;
    // While the other side's guide runs its area holds demonstration plans;
    // the guide keeps the real ones.
    const TeamPlanRecord *from = tpGuideRealPlans(o);
    for (int32_t i = 0; i < TP_PLAN_SLOTS; i++) {
        p->storedPlans[i] = from[i];
        if (p->planSource.root)
            slotList(p, i);
    }
}

void tpPlanSourceRelist(TeamPlan *p)
{
    if (!p)
        return;
    p->planSourceRefresh = 0;
    panelList(p);
    if (p->planSource.root)
        tpPlanSourcePreview(p, tpPlanSelectCurrentItem(&p->planSource));
}

void tpPlanSourceHeaders(TeamPlan *p)
{
    if (!p || !p->planSource.root)
        return;
    bool otherBrowsing = p->other && p->other->browsingPlans;
    bool upper = !tpNetworkSession(p) && !otherBrowsing;
    tpPlanSelectSetSectionLit(&p->planSource, SECTION_WORK, upper);
    tpPlanSelectSetSectionLit(&p->planSource, SECTION_SLOTS, upper);
    tpPlanSelectSetSectionLit(&p->planSource, SECTION_OWN, !otherBrowsing);
    tpPlanSelectSetSectionLit(&p->planSource, SECTION_ACTIONS, !otherBrowsing);
}

void tpPlanSourceOpen(TeamPlan *p)
{
    tpPlanSelectCreate(&p->planSource, kPanelFrom[p->side & 1], p->side, TP_DEPTH, &p->work);
    tpPlanSelectSetTarget(&p->planSource, kPanelAt[p->side & 1]);
    panelList(p);
}

void tpPlanSourceRestPlace(const TeamPlan *p, int16_t out[2])
{
    out[0] = kPanelAt[p->side & 1][0];
    out[1] = kPanelAt[p->side & 1][1];
}

void tpPlanSourceShowFrame(TeamPlan *p)
{
    PlanSourcePanel *panel = &p->planSource;
    if (!p->showPlanSource) {
        if (p->planSourceOpen)
            tpPlanSelectDestroy(panel);
        p->planSourceOpen = 0;
        return;
    }
    if (!p->planSourceOpen) {
        tpPlanSourceOpen(p);
        p->planSourceOpen = 1;
    }
    tpPlanSelectSlide(panel);
    if (p->planSourceRefresh) {
        p->planSourceRefresh = 0;
        panelList(p);
    }
}
