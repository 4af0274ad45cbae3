// The guide's life: it starts by saving the side's work record, stored
// plans and squad-list columns and putting the scripted port in the side's
// place, runs the topic list and the chosen lesson each frame on the
// side's real port, and at its end gives everything back.
#include <cstring>

#include "prg/teamplan/screen/tps_guide.h"
#include "prg/teamplan/screen/tps_local.h"
#include "prg/ui/text/bake_text.h"
#include "prg/ui/widget/wgt_widget.h"

namespace {

// The opening state lasts one call of tpGuideRun; after that the guide moves between the topic
// list and a lesson until it ends.
enum : uint8_t { STATE_OPEN = 0, STATE_TOPICS = 1, STATE_LESSON = 2 };
enum : int32_t { LAST_TOPIC = TP_GUIDE_TOPICS - 1, MENU_ITEM_TOPIC = 0 };

const uint8_t kDemoColumns[4] = {0, 1, 2, 3};

void notify(TeamPlanGuide *g)
{
    if (g->notify)
        g->notify(g->notifyContext);
}

// Saves what the demonstration changes, with the real port.
void saveWork(TeamPlanGuide *g, uint8_t realPort)
{
    g->realPort = realPort;
    // Must run before the demonstration plan is written, because that overwrites the live record
    // in place.
    std::memcpy(static_cast<void *>(&g->savedWork), g->work, sizeof g->savedWork);
    std::memcpy(g->savedPlans, tpStoredPlanArea(g->side), sizeof g->savedPlans);
    g->savedColumnCount = 0;
    if (g->list) {
        // At most ten columns fit the saved array, so the count is capped before it sizes the
        // copy.
        g->savedColumnCount = g->list->cycleCount > TP_GUIDE_COLUMNS ? uint8_t(TP_GUIDE_COLUMNS) : g->list->cycleCount;
        std::memcpy(g->savedColumns, g->list->cycle, g->savedColumnCount);
    }
}

// Enables every topic, so a caller that wants one refused must clear its flag after tpGuideBegin.
// The baked names stay allocated until tpGuideTopicTextsFree.
void topicsBake(TeamPlanGuide *g)
{
    for (int32_t i = 0; i < TP_GUIDE_TOPICS; i++) {
        g->topicEnabled[i] = 1;
        // Every name one pixel tighter a character than the font sets it.
        g->topicTexts[i] = tpTextBake(TP_FONT_SMALL, 0, 0, tpMsgGuideTopic(i), -1);
    }
}

void topicChosen(TeamPlanGuide *g)
{
    tpCue(TP_CUE_DECIDE);
    // The list is hidden, not closed, so returning from the lesson only has to show it again.
    if (g->listRoot)
        uiWidgetSetVisible(g->listRoot, 0);
    if (g->menuCursor)
        g->menuCursor(g->menuCursorContext, MENU_ITEM_TOPIC);
    // The lesson's first step and a zero lesson state must be in place before the lesson is
    // prepared and run. It runs at once, so its first page does not wait for the next frame.
    g->step = tpGuideLesson(g->topic, g->kind);
    g->lessonState = 0;
    tpGuideLessonPrepare(g, g->topic);
    notify(g);
    tpGuideRunLesson(g);
    g->state = STATE_LESSON;
}

// The topic list's frame: 1 when the user left the guide.
int32_t topicsFrame(TeamPlanGuide *g)
{
    tpGuideTopicPulse(g);
    // The side's own port byte now names the scripted port, so the user's buttons are read from
    // the saved real one.
    uint32_t w = tpInputPressed(g->realPort), r = tpInputRepeat(g->realPort);
    if (tpDecided(w)) {
        if (g->topicEnabled[g->topic])
            topicChosen(g);
        else
            tpCue(TP_CUE_REFUSE);
        return 0;
    }
    // Leaving closes the windows and frees the names but restores no data; that takes a separate
    // call to tpGuideRestoreWork.
    if (tpBacked(w)) {
        tpCue(TP_CUE_CANCEL);
        tpGuideTopicListClose(g);
        tpGuideTitleClose(g);
        tpGuideTopicTextsFree(g);
        g->topic = 0;
        return 1;
    }
    // Up and down stop at the ends instead of wrapping, and left and right jump to topic 0 and
    // topic 26. At an end the topic stays the same, so there is neither a cue nor a scroll.
    int32_t to = g->topic;
    if (r == TP_BTN_UP)
        to = to > 0 ? to - 1 : 0;
    else if (r == TP_BTN_DOWN)
        to = to < LAST_TOPIC ? to + 1 : LAST_TOPIC;
    else if (r == TP_BTN_LEFT)
        to = 0;
    else if (r == TP_BTN_RIGHT)
        to = LAST_TOPIC;
    else
        return 0;
    if (to != g->topic) {
        g->topic = uint8_t(to);
        tpCue(TP_CUE_MOVE);
        tpGuideTopicScroll(g);
    }
    return 0;
}

}  // namespace

// The list pointer is not set here and must be in place beforehand if its columns are to be saved
// and replaced.
void tpGuideBegin(TeamPlanGuide *g, int32_t kind, const int16_t pos[2], int32_t side, TeamPlanWork *work,
                  uint8_t *portByte, TpGuideFn notifyFn, void *context, float depth)
{
    if (!g || !pos || !work || !portByte)
        return;
    g->kind = uint8_t(kind & 0xF);
    g->x = pos[0];
    g->y = pos[1];
    g->side = uint8_t(side & 1);
    g->work = work;
    g->notify = notifyFn;
    g->notifyContext = context;
    g->depth = depth;
    g->state = STATE_OPEN;
    g->lessonState = 0;
    g->firstLine = 0;
    g->allShown = 1;
    g->topic = g->topicFirst = 0;
    g->step = nullptr;
    g->scriptPort = uint8_t(g->side ? TP_PORT_SCRIPT_B : TP_PORT_SCRIPT_A);
    // The real port is read before the scripted one replaces it, otherwise it could not be given
    // back.
    uint8_t real = *portByte;
    *portByte = g->scriptPort;
    saveWork(g, real);
    // The saved copy is the source and the live record the target, so the plan is built from data
    // it does not overwrite.
    tpGuideDemoPlan(&g->savedWork, g->work);
    if (g->list)
        tpListSetColumnList(g->list, kDemoColumns, 4);
    topicsBake(g);
}

void tpGuideSetPlacer(TeamPlanGuide *g, int32_t index, TpGuidePlaceFn fn, void *context)
{
    if (!g || index < 0 || index >= TP_GUIDE_PLACERS)
        return;
    g->place[index] = fn;
    g->placeContext[index] = context;
}

int32_t tpGuideRun(TeamPlanGuide *g)
{
    if (!g)
        return 1;
    switch (g->state) {
    // The first call only opens the title and the list; buttons are read from the next call on.
    case STATE_OPEN:
        tpGuideTitle(g);
        tpGuideTopicList(g, 0);
        notify(g);
        g->state = STATE_TOPICS;
        return 0;
    case STATE_TOPICS: return topicsFrame(g);
    default: break;
    }
    tpGuideBlink(g);
    int32_t r = tpGuideRunLesson(g);
    // Result 1 returns to the list with the topic still selected, 2 closes everything and reports
    // the end, and 0 lets the lesson go on.
    if (r == 1) {
        if (g->listRoot)
            uiWidgetSetVisible(g->listRoot, 1);
        tpGuideTitleShow(g, 0);
        g->state = STATE_TOPICS;
    } else if (r == 2) {
        tpGuideEnd(g);
        g->topic = 0;
        return 1;
    }
    return 0;
}

// The caller must write the returned port back into the side's port byte, as nothing here does.
// Without a guide the answer is TP_NONE and nothing is restored.
int32_t tpGuideRestoreWork(int32_t side, TeamPlanGuide *g, TeamPlanWork *work)
{
    if (!g)
        return TP_NONE;
    if (work)
        std::memcpy(static_cast<void *>(work), &g->savedWork, sizeof *work);
    std::memcpy(tpStoredPlanArea(side), g->savedPlans, sizeof g->savedPlans);
    if (g->list)
        tpListSetColumnList(g->list, g->savedColumns, g->savedColumnCount);
    return g->realPort;
}

// Closes windows and frees the topic names only; the saved data stays in the structure for
// tpGuideRestoreWork.
void tpGuideEnd(TeamPlanGuide *g)
{
    if (!g)
        return;
    tpGuidePageClose(g);
    tpGuideTopicListClose(g);
    tpGuideTitleClose(g);
    tpGuideTopicTextsFree(g);
}

const TeamPlanRecord *tpGuideRealPlans(const TeamPlan *p)
{
    if (!p)
        return nullptr;
    // The answer points into the team plan itself and changes with guideActive, so fetch it again
    // after the guide starts or ends.
    return p->guideActive ? p->guide.savedPlans : p->storedPlans;
}
