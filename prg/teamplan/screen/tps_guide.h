// The team-plan guide: a list of 27 topics, each a lesson of text pages,
// some followed by a demonstration in which the side's screens are driven
// by a recorded button script on the side's scripted port.  The guide
// keeps the side's work record, stored plans and squad-list columns while
// it runs and gives them back at its end.
#pragma once

#include <cstdint>

#include "prg/data/db_records.h"
#include "prg/teamplan/teamplan.h"

struct InputScript;
struct SquadList;
struct TeamPlan;
struct UiBakedText;
struct UiQuad;
struct UiWidget;

enum : int32_t {
    TP_GUIDE_TOPICS = 27,
    TP_GUIDE_PLACERS = 3,
    TP_GUIDE_COLUMNS = 10,
    TP_GUIDE_TOPIC_OTHER_TEAM = 21,   // needs the other side's team
};
// The message of a lesson step that asks whether to leave the guide.
constexpr uint32_t TP_GUIDE_CONFIRM = 0x10c0011;

// One step of a lesson: the page (or the confirmation) and the script that
// demonstrates it.  A step with a null script ends the lesson.
struct GuideLessonStep {
    uint8_t placement;                 // the placement callback, modulo 3
    uint32_t message;
    const InputScript *script;
};

typedef void (*TpGuidePlaceFn)(void *context, float rect[4]);
typedef void (*TpGuideFn)(void *context);
typedef void (*TpGuideItemFn)(void *context, int32_t item);

struct TeamPlanGuide {
    int16_t x, y;                      // the topic list
    uint8_t side, kind, state, lessonState;
    uint8_t firstLine, allShown, choice;
    uint8_t pageLines;                 // lines the page shows from firstLine
    uint8_t topicEnabled[TP_GUIDE_TOPICS];
    uint8_t topic, topicFirst;
    uint8_t scriptPort, realPort;
    TeamPlanWork *work;
    TeamPlan *plan;
    SquadList *list;
    TpGuidePlaceFn place[TP_GUIDE_PLACERS];
    void *placeContext[TP_GUIDE_PLACERS];
    TpGuideFn notify, end, plansLoaded;
    void *notifyContext, *endContext, *plansLoadedContext;
    TpGuideItemFn menuCursor;
    void *menuCursorContext;
    const GuideLessonStep *step;
    // What the guide gives back.
    TeamPlanWork savedWork;
    TeamPlanRecord savedPlans[10];
    uint8_t savedColumnCount, savedColumns[TP_GUIDE_COLUMNS];
    float depth;
    UiWidget *pageRoot, *choiceBox, *listRoot, *titleRoot, *titleText, *scrollBar;
    UiQuad *topicQuads[TP_GUIDE_TOPICS];
    UiQuad *choiceBar, *topicBar;
    UiBakedText *topicTexts[TP_GUIDE_TOPICS];
};

void tpGuideBegin(TeamPlanGuide *g, int32_t kind, const int16_t pos[2], int32_t side, TeamPlanWork *work,
                  uint8_t *portByte, TpGuideFn notify, void *context, float depth);
void tpGuideSetPlacer(TeamPlanGuide *g, int32_t index, TpGuidePlaceFn fn, void *context);
// 1 when the guide has ended.
int32_t tpGuideRun(TeamPlanGuide *g);
// The saved work record (when `work` is given), stored plans and columns
// back; answers the real input port.
int32_t tpGuideRestoreWork(int32_t side, TeamPlanGuide *g, TeamPlanWork *work);
void tpGuideEnd(TeamPlanGuide *g);
// The ten stored plans the side really has: the guide's copy while it runs.
const TeamPlanRecord *tpGuideRealPlans(const TeamPlan *p);

// The demonstration plans: the saved work record `source` into `target`.
void tpGuideDemoPlan(const TeamPlanWork *source, TeamPlanWork *target);
void tpGuideDemoPlanA(const TeamPlanWork *source, TeamPlanWork *target);
void tpGuideDemoPlanB(const TeamPlanWork *source, TeamPlanWork *target);
void tpGuideDemoStored(TeamPlanRecord plans[10]);

// The lessons (tps_guide_lessons.cpp): topic n's, with the variants of the
// session kind; the two scripts the lesson runner knows by identity.
const GuideLessonStep *tpGuideLesson(int32_t topic, int32_t kind);
extern const InputScript GuideScriptApplyPlan[];
extern const InputScript GuideScriptLoadPlans[];

// The lesson runner (tps_guide_lesson.cpp): 1 back to the topics, 2 the
// guide ends, 0 it goes on.
int32_t tpGuideRunLesson(TeamPlanGuide *g);
void tpGuideLessonPrepare(TeamPlanGuide *g, int32_t topic);

// The windows (tps_guide_draw.cpp).
void tpGuidePage(TeamPlanGuide *g);
void tpGuideMessage(TeamPlanGuide *g);
void tpGuideChoiceShow(TeamPlanGuide *g, int32_t shown);
void tpGuideChoiceRow(TeamPlanGuide *g, int32_t row);
void tpGuidePageClose(TeamPlanGuide *g);
void tpGuideTopicList(TeamPlanGuide *g, int32_t first);
void tpGuideTopicListClose(TeamPlanGuide *g);
void tpGuideTopicScroll(TeamPlanGuide *g);
void tpGuideTopicPulse(TeamPlanGuide *g);
void tpGuideTitle(TeamPlanGuide *g);
void tpGuideTitleShow(TeamPlanGuide *g, int32_t shown);
void tpGuideTitleClose(TeamPlanGuide *g);
void tpGuideBlink(TeamPlanGuide *g);
void tpGuideTopicTextsFree(TeamPlanGuide *g);
// The line with the marker text overwritten by the shoulder button's name
// (within the 64-byte line buffer).
void tpGuideLineMark(char line[64], int32_t controlScheme);
