// The guide on a team-plan side: the top menu's guide item opens it with
// the side's callbacks (where its pages stand, the command menu's cursor,
// the board and list after a demonstration change, the stored plans after
// they were loaded, the side's reset at a lesson's end), the side's frame
// runs it, and its end gives the side its work record and port back.
#include "prg/teamplan/screen/tps_guide.h"
#include "prg/teamplan/screen/tps_local.h"

namespace {

enum : int32_t {
    MENU_W = 164,
    MENU_H = 204,
    BOARD_W = 158,
    BOARD_H = 146,
    LIST_W = 153,
    LIST_H = 220,
    LIST_DROP = 22,
};

const int16_t kGuidePlace[2][2] = {{-246, -204}, {93, -204}};

TeamPlan *planOf(void *context) { return static_cast<TeamPlan *>(context); }

void rectAt(float r[4], float x, float y, float w, float h)
{
    r[0] = x;
    r[1] = y;
    r[2] = w;
    r[3] = h;
}

void placeMenu(void *context, float r[4])
{
    const CommandMenu &m = planOf(context)->menu;
    rectAt(r, m.x, m.y, MENU_W, MENU_H);
}

void placeBoard(void *context, float r[4])
{
    const FieldBoard &b = planOf(context)->board;
    rectAt(r, b.x, b.y, BOARD_W, BOARD_H);
}

void placeList(void *context, float r[4])
{
    const SquadList &l = planOf(context)->list;
    rectAt(r, l.x, float(l.y + LIST_DROP), LIST_W, LIST_H);
}

void afterEdit(void *context)
{
    TeamPlan *p = planOf(context);
    tpFieldLoadTeam(&p->board, &p->work);
    tpListLoad(&p->list, &p->work);
    tpFieldRefresh(&p->board);
    tpSharedSquadPropagate(p);
}

void menuCursor(void *context, int32_t item) { tpMenuSetCursor(&planOf(context)->menu, item); }

void relistPlans(void *context) { tpPlanSourceRelist(planOf(context)); }

void lessonEnd(void *context) { tpPlanReset(planOf(context)); }

}  // namespace

void tpGuideOpen(TeamPlan *p)
{
    TeamPlanGuide *g = &p->guide;
    *g = TeamPlanGuide{};
    tpPanelsEditMode(p, TP_PANELS_NORMAL);
    tpFieldSetMode(&p->board, 0);
    g->plan = p;
    g->end = lessonEnd;
    g->endContext = p;
    g->menuCursor = menuCursor;
    g->menuCursorContext = p;
    g->plansLoaded = relistPlans;
    g->plansLoadedContext = p;
    g->list = &p->list;
    tpGuideSetPlacer(g, 0, placeMenu, p);
    tpGuideSetPlacer(g, 1, placeBoard, p);
    tpGuideSetPlacer(g, 2, placeList, p);
    tpGuideBegin(g, tpKind(p->modeFlags), kGuidePlace[p->side & 1], p->side, &p->work, &p->port, afterEdit, p,
                 TP_DEPTH);
    if (!p->other || p->other->work.teamId == TP_NEUTRAL_TEAM)
        g->topicEnabled[TP_GUIDE_TOPIC_OTHER_TEAM] = 0;
    p->guideWork = &g->savedWork;
    p->guideActive = 1;
    tpOpponentViewUpdate(p);
}

void tpGuideClose(TeamPlan *p)
{
    if (p->guideActive) {
        // A demonstration cut off here would otherwise go on pressing its
        // buttons in the side's next guide.
        tpInputScriptStop(p->guide.scriptPort);
        p->port = uint8_t(tpGuideRestoreWork(p->side, &p->guide, &p->work));
        p->guideActive = 0;
        p->guideWork = nullptr;
    }
    tpGuideEnd(&p->guide);
}

int32_t tpGuideFrame(TeamPlan *p)
{
    if (!p->guideActive)
        return 0;
    if (!tpGuideRun(&p->guide))
        return 1;
    p->port = uint8_t(tpGuideRestoreWork(p->side, &p->guide, &p->work));
    p->guideActive = 0;
    p->guideWork = nullptr;
    tpPanelsReload(p);
    tpOpponentViewUpdate(p);
    return 0;
}
