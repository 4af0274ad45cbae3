// The plan-source panel of the stored-plan screen: the plan being edited
// at the top, the ten stored plans as emblems numbered 1-10, the team's
// own plan at the bottom and five action pictures.  The user moves a
// cursor over the 17 items, marks one and decides on a second to copy, or
// decides on an action; the screen does the copying and the saving.
#pragma once

#include <cstdint>

struct TeamPlanWork;
struct UiBakedText;
struct UiEmblemSet;
struct UiQuad;
struct UiWidget;

enum : int32_t {
    TP_PLAN_SLOTS = 10,
    TP_PLAN_ACTIONS = 5,
    TP_PLAN_ITEMS = 17,              // slots 0-9, work 10, own plan 11, actions 12-16
    TP_PLAN_ITEM_WORK = 10,
    TP_PLAN_ITEM_OWN = 11,
    TP_PLAN_ITEM_ACTION = 12,
    TP_PLAN_NAME_BYTES = 16,
};

struct PlanSourcePanel {
    int16_t x, y, targetX, targetY;
    uint8_t side;
    uint8_t marked;                          // item of the first choice
    uint8_t actions[TP_PLAN_ACTIONS];        // 1 available
    int16_t slotTeam[TP_PLAN_SLOTS];         // -1 empty
    char slotName[TP_PLAN_SLOTS][TP_PLAN_NAME_BYTES];
    int16_t teamId, nameSource;
    UiEmblemSet *emblems;
    uint8_t section, index;                  // the cursor
    float depth;
    UiWidget *root, *emblemPanel, *dimPanel;
    UiWidget *captionPanel;                  // the caption's box, re-made with each caption
    UiQuad *sectionFrames[4];
    UiQuad *itemFrames[TP_PLAN_ITEMS];
    UiQuad *slotQuads[TP_PLAN_SLOTS], *actionQuads[TP_PLAN_ACTIONS];
    UiQuad *captionQuad, *dimQuad, *cursorFrame, *markQuad, *titleQuads[4];
    UiBakedText *titles[4], *caption;
};

void tpPlanSelectCreate(PlanSourcePanel *p, const int16_t pos[2], int32_t side, float depth, const TeamPlanWork *w);
void tpPlanSelectSetSlotTeam(PlanSourcePanel *p, int32_t slot, int32_t team, const char *name);
void tpPlanSelectSetLit(PlanSourcePanel *p, int32_t action, int32_t available);
int32_t tpPlanSelectCurrentItem(const PlanSourcePanel *p);
void tpPlanSelectClearMark(PlanSourcePanel *p);
void tpPlanSelectSlide(PlanSourcePanel *p);
int32_t tpPlanSelectInput(PlanSourcePanel *p, int32_t port);
void tpPlanSelectDestroy(PlanSourcePanel *p);
// The cursor moved by d (-5 up, +5 down, -1 left, +1 right): 3 when it
// moved, 0 for left or right on the one-item sections.  The actions
// cannot be reached while an item is marked.
int32_t tpPlanSelectMove(PlanSourcePanel *p, int32_t d);
// The section frames in their colours (the cursor's lit) and the dimming
// shown while the screen has a dialog open.
void tpPlanSelectSetDimmed(PlanSourcePanel *p, int32_t on);
void tpPlanSelectSetTarget(PlanSourcePanel *p, const int16_t pos[2]);
// A section title in black (lit) or grey.
void tpPlanSelectSetSectionLit(PlanSourcePanel *p, int32_t section, int32_t lit);
