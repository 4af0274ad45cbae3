// The formation panels of the team-plan screens: the formation board (a
// small pitch with a side's eleven, its bench and the opponents, drawn in
// one of ten display modes), the formation list (a drum of the formation
// presets) and the position editor (a larger pitch on which one player is
// moved within the zones his line-up allows).  Each is a plain record
// inside its side's TeamPlan; every operation does nothing for a null
// record.  Board positions are pixels from the board's top-left corner.
#pragma once

#include <cstdint>

#include "prg/teamplan/screen/tps_popup.h"
#include "prg/teamplan/teamplan.h"

struct UiQuad;
struct UiSprite;
struct UiWidget;

enum : int32_t { TP_BENCH = 12 };   // bench markers: line-up positions 11-22
enum : int32_t {
    TP_REGIONS = 19,
    TP_BOARD_MODES = 10,
    TP_FORM_ENTRIES = 23,          // presets 0-20, the own formation, no change
    TP_FORM_OWN = 21,
    TP_FORM_UNCHANGED = 22,
};

// ---------------------------------------------------------------- formation board

struct FieldPoint {
    float x, y;
};

// What the board draws, copied from its side's work record at each load.
struct FieldTeam {
    uint16_t teamId;
    uint8_t lineup[TP_SQUAD];           // squad index at each line-up position
    uint8_t selectableCount, squadSize, activeSlot;
    uint8_t roles[TP_ELEVEN];
    uint8_t formX[TP_ELEVEN], formY[TP_ELEVEN];
    uint8_t shown[TP_SQUAD];            // by squad index
    uint8_t markKind[TP_ELEVEN], markTarget[TP_ELEVEN];
    uint8_t matchEleven[TP_ELEVEN];     // squad indices on the pitch in the running match
    uint8_t instr[TP_ELEVEN][9];        // flag 0 the centre cell, 1-8 the directions
    uint8_t highlightDir;               // 255 none
    uint8_t setting[TP_ELEVEN];
    uint8_t switchByte[TP_ELEVEN];
    uint8_t numbers[TP_SQUAD];          // by squad index
    uint8_t subsLeft, subsPlanned;
    uint8_t pairs[TP_SQUAD][TP_SQUAD];  // row: one member, column: the other
    uint8_t allStarters;
    const uint32_t *members[TP_SQUAD];  // ability blocks
};

struct FieldBoard {
    uint8_t side, mirrored;
    int16_t x, y, targetX, targetY;
    FieldPoint own[TP_ELEVEN];
    FieldPoint bench[TP_BENCH];
    FieldPoint target[TP_ELEVEN];
    FieldPoint opp[TP_ELEVEN];
    FieldPoint preview[TP_ELEVEN];
    uint8_t picked, secondPick, oppPick;  // 255 none
    uint8_t viewType, mode;
    uint8_t savedMode, cycle[2], cycleIndex;
    uint8_t twoButton;
    const FieldTeam *team;              // null: no team loaded
    FieldTeam snapshot;
    const TeamPlanWork *opponent;
    const uint32_t *playerData;         // an ability block, or null
    float depth;
    UiWidget *root, *lineBox, *linePanel, *labelBox, *markerPanel, *regionBox;
    UiQuad *lines[TP_ELEVEN];
    UiQuad *markers[TP_ELEVEN];
    UiQuad *arrows[TP_ELEVEN][8];
    UiQuad *benchMarkers[TP_BENCH];
    UiWidget *labels[TP_ELEVEN];
    UiQuad *oppMarkers[TP_ELEVEN];
    UiWidget *title, *modeName, *formation, *subsLabel;
    UiQuad *subsIcon;
    UiWidget *regions[TP_REGIONS];
    UiSprite *buttons[2];
};

// Formation units (x up the pitch 0-48, y across it 0-104) to board pixels.
FieldPoint tpFieldPoint(int32_t x, int32_t y, int32_t mirrored);
// A rectangle of formation units to pixels, corner by corner (a mirrored
// one keeps a positive width and height).
void tpFieldRect(const float in[4], int32_t mirrored, float out[4]);
// The "%d-%d-%d" (or four-number) caption of an eleven's role codes 1-10;
// 1 when it has four numbers.
int32_t tpFieldFormationString(const uint8_t roles[TP_ELEVEN], char *out, int32_t capacity);

void tpFieldCreate(FieldBoard *b, const int16_t pos[2], int32_t side, int32_t mirrored, float depth, int32_t arrows);
int32_t tpFieldDestroy(FieldBoard *b);
void tpFieldSetSlideTarget(FieldBoard *b, const int16_t pos[2]);
void tpFieldMoveTo(FieldBoard *b, const int16_t pos[2]);
int32_t tpFieldSlide(FieldBoard *b);
void tpFieldLoadTeam(FieldBoard *b, const TeamPlanWork *work);
void tpFieldSetOpponent(FieldBoard *b, const TeamPlanWork *opponent);
void tpFieldSetPreview(FieldBoard *b, const TeamStrategySlot *formation);
void tpFieldSetPlayerData(FieldBoard *b, const uint32_t *block);
void tpFieldSetMode(FieldBoard *b, int32_t mode);
void tpFieldSelect(FieldBoard *b, int32_t position);
void tpFieldSetSecondPick(FieldBoard *b, int32_t position);
void tpFieldSetOpponentPick(FieldBoard *b, int32_t position);
void tpFieldSetViewType(FieldBoard *b, int32_t type);
void tpFieldRefresh(FieldBoard *b);
int32_t tpFieldInput(FieldBoard *b, int32_t port);
void tpFieldGlide(FieldBoard *b);
void tpFieldSnap(FieldBoard *b);
void tpFieldShow(FieldBoard *b, int32_t shown);
void tpFieldMarkersBuild(FieldBoard *b, float depth);
void tpFieldMarkersShow(FieldBoard *b, int32_t on);
void tpFieldMarkersRelease(FieldBoard *b);

// Drawing (tps_board_draw.cpp): what each display mode shows, the bench,
// the pick highlights and the position regions.
bool tpFieldHasTeam(const FieldBoard *b);
void tpFieldDrawMode(FieldBoard *b);
void tpFieldPickHighlights(FieldBoard *b);
void tpFieldBenchShow(FieldBoard *b);
void tpFieldBenchColors(FieldBoard *b);
void tpFieldBuildRegions(FieldBoard *b);
void tpFieldLineColors(FieldBoard *b);
void tpFieldFollow(FieldBoard *b, int32_t i);
// The line colour of a role code or position line, bright or dark.
void tpFieldLineColor(int32_t line, int32_t bright, uint8_t out[4]);
// Pair-value level 0 (no line) to 5.
int32_t tpFieldPairLevel(int32_t value);

// ---------------------------------------------------------------- formation list

struct FormationList {
    UiWidget *root, *box, *bands, *labels;
    uint8_t current;                    // entry 0-22
    int8_t scrollDir;                   // +1, -1, 0 idle
    int16_t scrollOffset;               // pixels
    float body[4];                      // the box body the drum turns in
    float depth;
};

const char *tpFormationName(int32_t entry);
const char *tpPositionName(int32_t cls);
// The family 0-4 of an entry (its band colours).
int32_t tpFormListFamily(int32_t entry);
// The entry shown in row 0-12 around the current one (row 6).
int32_t tpFormListRowEntry(int32_t current, int32_t row);
void tpFormListCreate(FormationList *l, int16_t x, int16_t y, int32_t side, float depth);
void tpFormListSet(FormationList *l, int32_t entry);
int32_t tpFormListInput(FormationList *l, int32_t port);
void tpFormListDestroy(FormationList *l);

// ---------------------------------------------------------------- position editor

enum : int32_t { TP_ZONE_BACK = 0, TP_ZONE_MIDDLE = 1, TP_ZONE_FRONT = 2 };

struct PositionEditor {
    int16_t x, y, targetX, targetY;     // screen position and slide target
    int16_t cursorX, cursorY;           // grid
    uint8_t mirrored, side;
    uint8_t selected;                   // formation position 1-10; 0 none
    uint8_t zoneAllowed[3];
    int16_t bounds[4];                  // grid x, y, width, height
    uint8_t loaded;
    uint8_t lineup[TP_SQUAD];
    uint8_t roles[TP_ELEVEN];
    uint8_t posX[TP_ELEVEN], posY[TP_ELEVEN];
    uint8_t available[TP_SQUAD];
    char positionName[32];
    float depth;
    UiWidget *root, *picture, *markerPanel, *zonePanel, *selection, *label, *others, *popupParent;
    UiQuad *markers[TP_ELEVEN];
    UiQuad *zones[3];
    UiQuad *cursor;
    PopupList popup;                    // the list offered at the cursor
};

// Grid to pixels from the picture's corner, mirrored for the second side.
FieldPoint tpPitchToScreen(int32_t x, int32_t y, int32_t mirrored);
int32_t tpCountBackLine(const uint8_t roles[TP_ELEVEN]);
int32_t tpCountMidLine(const uint8_t roles[TP_ELEVEN]);
int32_t tpCountFrontLine(const uint8_t roles[TP_ELEVEN]);
void tpPosEditCreate(PositionEditor *e, const int16_t pos[2], int32_t side, float depth, int32_t mirrored);
void tpPosEditLoad(PositionEditor *e, const TeamPlanWork *work);
void tpPosEditShowOther(PositionEditor *e, const TeamStrategySlot *formation);
void tpPosEditSelect(PositionEditor *e, int32_t position);
int32_t tpPosEditZoneOf(const PositionEditor *e);
int32_t tpPosEditZoneAllowed(const PositionEditor *e);
void tpPosEditStore(const PositionEditor *e, TeamPlanWork *work);
void tpPosEditSetTarget(PositionEditor *e, const int16_t pos[2]);
// 1 while it is still on its way.
int32_t tpPosEditSlide(PositionEditor *e);
int32_t tpPosEditInput(PositionEditor *e, int32_t port);
void tpPosEditHelpPlace(void *context, int32_t owner, float rect[4]);
void tpPosEditDestroy(PositionEditor *e);
