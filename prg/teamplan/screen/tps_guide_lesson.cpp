// The guide's lesson runner: a lesson is a list of steps, each a page (or
// a question whether to leave the guide) and the button script that
// demonstrates it on the side's screens.  All of the guide's own input is
// read from the side's real port; the scripted port only drives the
// screens.
#include <cstring>

#include "prg/data/team_sheet.h"
#include "prg/teamplan/screen/tps_guide.h"
#include "prg/teamplan/screen/tps_local.h"

namespace {

enum : uint8_t {
    LS_START = 0,
    LS_START_NEXT = 1,
    LS_PAGE = 2,
    LS_SCRIPT_START = 3,
    LS_SCRIPT_WAIT = 4,
    LS_CHOICE = 5,
    LS_CONFIRM = 6,
    LS_END = 7,
};
enum : int32_t {
    TOPIC_STATUSES = 1,
    TOPIC_TAKER = 23,
    TOPIC_STORED = 26,
    LOADED_PLANS = 5,
    POS_KICKER_ONE = 8,
    POS_KICKER_TWO = 6,
    MENU_ITEM_GUIDE = 9,
    SCRIPT_RUNNING = 1,
};

bool isConfirm(const GuideLessonStep *s) { return s->message == TP_GUIDE_CONFIRM; }
// A script that presses something (the empty one only moves the lesson on).
bool pressesButtons(const InputScript *s) { return s && s[0].word != 0; }

// Stored plans 0-4 from the first teams of the database (never the side's
// own), the others neutral.
void loadPlans(TeamPlanGuide *g)
{
    TeamPlanRecord *plans = tpStoredPlanArea(g->side);
    int32_t id = 0;
    for (int32_t i = 0; i < LOADED_PLANS; i++, id++) {
        if (id == g->savedWork.teamId)
            id++;
        tpPlanRecordFromDb(&plans[i], id);
    }
    for (int32_t i = LOADED_PLANS; i < TP_PLAN_SLOTS; i++)
        tpPlanRecordFromDb(&plans[i], TP_NEUTRAL_TEAM);
    if (g->plansLoaded)
        g->plansLoaded(g->plansLoadedContext);
}

void applyPlan(TeamPlanGuide *g)
{
    tpGuideDemoPlan(&g->savedWork, g->work);
    TeamPlanMatchChoices &m = g->work->match;
    m.kicker1 = m.body.lineup[POS_KICKER_ONE];
    m.kicker2 = m.body.lineup[POS_KICKER_TWO];
    m.kickerMode = 2;
    if (g->notify)
        g->notify(g->notifyContext);
}

// On to the next step: the state it starts in.
uint8_t nextStep(TeamPlanGuide *g)
{
    g->step++;
    g->firstLine = 0;
    g->allShown = 1;
    if (!g->step->script)
        return LS_END;
    if (isConfirm(g->step)) {
        tpGuideMessage(g);
        return LS_CONFIRM;
    }
    return LS_START_NEXT;
}

void stepStart(TeamPlanGuide *g)
{
    if (isConfirm(g->step)) {
        tpGuideMessage(g);
        g->lessonState = LS_CONFIRM;
        return;
    }
    tpGuidePage(g);
    g->lessonState = LS_PAGE;
    if (g->step->script == GuideScriptLoadPlans)
        loadPlans(g);
}

void pageFrame(TeamPlanGuide *g)
{
    uint32_t w = tpInputPressed(g->realPort);
    if (tpDecided(w)) {
        tpCue(TP_CUE_DECIDE);
        tpGuidePageClose(g);
        if (!g->allShown) {
            g->firstLine = uint8_t(g->firstLine + g->pageLines);
            tpGuidePage(g);
            return;
        }
        const InputScript *s = g->step->script;
        if (!s || pressesButtons(s)) {
            g->lessonState = LS_SCRIPT_START;
            return;
        }
        if (s == GuideScriptApplyPlan)
            applyPlan(g);
        g->lessonState = nextStep(g);
    } else if (tpBacked(w)) {
        tpCue(TP_CUE_CANCEL);
        tpGuideChoiceShow(g, 1);
        tpGuideChoiceRow(g, 1);
        g->lessonState = LS_CHOICE;
    }
}

// Up and down between the two answers: 0 nothing, 1 decide, 2 back.
int32_t choiceInput(TeamPlanGuide *g)
{
    uint32_t w = tpInputPressed(g->realPort), r = tpInputRepeat(g->realPort);
    if (tpDecided(w)) {
        tpCue(TP_CUE_DECIDE);
        return 1;
    }
    if (tpBacked(w)) {
        tpCue(TP_CUE_CANCEL);
        return 2;
    }
    uint8_t row = r == TP_BTN_UP ? 0 : r == TP_BTN_DOWN ? 1 : g->choice;
    if (row != g->choice) {
        tpGuideChoiceRow(g, row);
        tpCue(TP_CUE_MOVE);
    }
    return 0;
}

void choiceFrame(TeamPlanGuide *g)
{
    int32_t a = choiceInput(g);
    if (a == 1 && g->choice == 0) {
        g->lessonState = LS_END;
    } else if (a != 0) {
        tpGuideChoiceShow(g, 0);
        g->lessonState = LS_PAGE;
    }
}

// 2 when the user leaves the guide.
int32_t confirmFrame(TeamPlanGuide *g)
{
    int32_t a = choiceInput(g);
    if (a == 0)
        return 0;
    tpGuidePageClose(g);
    if (a == 1 && g->choice == 0)
        return 2;
    const InputScript *s = g->step->script;
    if (pressesButtons(s))
        g->lessonState = LS_SCRIPT_START;
    else
        g->lessonState = s ? nextStep(g) : uint8_t(LS_END);
    return 0;
}

int32_t lessonEnd(TeamPlanGuide *g)
{
    if (g->end) {
        tpGuidePageClose(g);
        g->end(g->endContext);
    }
    if (g->menuCursor)
        g->menuCursor(g->menuCursorContext, MENU_ITEM_GUIDE);
    g->allShown = 1;
    g->firstLine = 0;
    return 1;
}

}  // namespace

void tpGuideLessonPrepare(TeamPlanGuide *g, int32_t topic)
{
    if (topic == TOPIC_STATUSES)
        tpGuideDemoPlanA(&g->savedWork, g->work);
    else if (topic == TOPIC_TAKER)
        tpGuideDemoPlanB(&g->savedWork, g->work);
    else
        tpGuideDemoPlan(&g->savedWork, g->work);
    if (topic == TOPIC_STORED)
        tpGuideDemoStored(tpStoredPlanArea(g->side));
}

int32_t tpGuideRunLesson(TeamPlanGuide *g)
{
    if (!g || !g->step)
        return 1;
    switch (g->lessonState) {
    case LS_START:
    case LS_START_NEXT: stepStart(g); return 0;
    case LS_PAGE: pageFrame(g); return 0;
    case LS_SCRIPT_START:
        tpInputScriptStart(g->scriptPort, g->step->script);
        g->lessonState = LS_SCRIPT_WAIT;
        return 0;
    case LS_SCRIPT_WAIT:
        if (tpInputScriptState(g->scriptPort) == SCRIPT_RUNNING)
            return 0;
        g->step++;
        g->firstLine = 0;
        g->allShown = 1;
        g->lessonState = g->step->script ? LS_START_NEXT : LS_END;
        return 0;
    case LS_CHOICE: choiceFrame(g); return 0;
    case LS_CONFIRM: return confirmFrame(g);
    default: return lessonEnd(g);
    }
}
