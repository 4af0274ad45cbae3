// The goal build-ups page's record and the routines its two files share:
// mf_info_goals.cpp the rows, the cursor and the page's life,
// mf_info_goals_draw.cpp the diagram of a goal and the reveal of its
// touches (the page's interface: mf_info.h).
#pragma once

#include <cstdint>

#include "prg/matchflow/mf_info.h"

struct ReportGoal;
struct UiGroup;
struct UiTask;

enum : int32_t {
    ROWS = MFL_GOALS_ROWS,
    ENTRIES = MFL_GOALS_ENTRIES,
    TOUCHES = MFL_GOALS_TOUCHES,
    QUARTERS = 8,
    GOALS_MAX = 64,              // per side: more than any match scores
    SPRITES = 3,
    SPRITE_CURSOR = 1,
    SPRITE_CORNER = 2,
    ELEMENTS = 19,
    // The page's text slots and quads, in descriptor order after the sprites.
    SLOT_ROW_MINUTE = 0,         // 0-3
    SLOT_MINUTE = 4,
    SLOT_DISTANCE = 5,
    SLOT_SCORE = 6,              // 6 side 0, 7 side 1
    SLOT_EXTRA = 8,
    SLOT_FLAG = 9,
    SLOT_SCORER_NAME = 10,
    SLOT_SCORER_BADGE = 11,
    SLOT_ASSIST_NAME = 12,
    SLOT_ASSIST_BADGE = 13,
    TEXT_DISTANCE = 5,           // the distance slot's layout id
    BOX_DIAGRAM = 0,
    BOX_SCORER_NUMBER = 6,
    BOX_ASSIST_NUMBER = 7,
    BOX_ROW_FIRST = 10,          // side s, visible row i at 10 + 4s + i
    TOP_PANEL_FRAME = 1,
    HEADING_FRAME = 1,
    SCROLL_FRAME = 3,
    MINUTES_PER_QUARTER = 15,
    ADDED_TIME = 0x80,
    ADDED_TIME_BACK = 14,
    NO_ASSIST = 32,
    NO_NUMBER = 98,
    PAL_TEXT_DARK = 6,
    PAL_TEXT_LIGHT = 0,
    LINE_STYLES = 6,
    KINDS = 22,
    GROUP_COLOURED = 2,
    LINE_DEPTH_BEFORE = 2,       // the lines in front of the diagram
    REVEAL_SECONDS = 2,
    MARKERS = 2 + TOUCHES,       // scorer, assist, touches
    MARKER_SCORER = 0,
    MARKER_ASSIST = 1,
    MARKER_TOUCH = 2,
};
// The diagram spans the pitch: x -13465..13465 and z -8729..8729.
constexpr float GOALS_PITCH_W = 26930.0f, GOALS_PITCH_H = 17458.0f;

struct GoalsMarker {
    MenuSpriteList sprites;
    UiSprite *store[1];
    MenuTextSlot slots[3];
};

struct Row {
    int16_t first, count;
    GoalsMarker entry[ENTRIES];
};

struct GoalsPage {
    MflInfoBase base;
    UiSprite *store[SPRITES];
    MenuTextSlot slots[ELEMENTS];
    // The goals of each side by quarter hour, as goal indices.
    int16_t goals[2][QUARTERS][GOALS_MAX];
    int16_t counts[2][QUARTERS];
    int32_t first, row, column, entry, slices, shown;
    float nameWidth;
    float badgeAt[2][2];         // scorer's and assist's badge places
    Row rows[2][ROWS];           // by quarter hour, in a ring of four
    float origin[2], scale[2];
    UiGroup *lines;
    UiQuad *line[TOUCHES], *head[TOUCHES];
    uint8_t arrow[TOUCHES];
    GoalsMarker marker[MARKERS];
    int32_t reveal, steps;
    int32_t handles[MFL_INFO_CONTROLLERS][2], steps2[MFL_INFO_CONTROLLERS][2];
    UiTask *task;
};

GoalsPage *mflGoalsPage();
UiSprite  *mflGoalsBase(GoalsPage *p);
// A marker of kind 0-4 at (x, y), its kind text empty.
UiSprite  *mflGoalsMarkerAt(GoalsMarker &m, int32_t kind, float x, float y);
void       mflGoalsMarkerDestroy(GoalsMarker &m);
// A player's shirt number, in the colour of its marker kind.
void       mflGoalsNumber(MenuTextSlot *slot, int32_t team, int32_t squadSlot, int32_t kind);
// The team a goal's scorer plays for: an own goal's is the other side.
int32_t    mflGoalsScorerTeam(const ReportGoal *g);
// The diagram of goal g (flag: scored by the scorer's own side); -1 clears it.
void       mflGoalsDiagram(GoalsPage *p, int32_t goal, int32_t flag);
// The group of the touches' lines and arrow heads.
void       mflGoalsLinesBuild(GoalsPage *p);
