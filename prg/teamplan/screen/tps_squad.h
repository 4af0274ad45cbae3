// The squad list of the team-plan screens: one 22-pixel row per line-up
// position (up to 32), eleven visible at a time, each with the player's
// name picture, row colours that tell who plays and who may be chosen, a
// value column whose kind the shoulder buttons cycle, a second column the
// editing modes slide in over it, a cursor bar, a scroll bar and a popup
// list at the cursor row.  The list copies what it shows from its side's
// work record and never changes it: the screens read the cursor row and
// the result codes.  Positions are pixels from the list's top-left corner.
#pragma once

#include <cstdint>

#include "prg/teamplan/screen/tps_popup.h"
#include "prg/teamplan/teamplan.h"

struct UiBakedText;
struct UiQuad;
struct UiSprite;
struct UiWidget;

enum : int32_t {
    TP_LIST_VIEW = 11,               // visible rows
    TP_LIST_SLOTS = 13,              // row slots drawn: one above and one below
    TP_LIST_ROW = 22,
    TP_LIST_W = 153,
    TP_LIST_H = 244,
    TP_LIST_COLUMN_W = 54,
    TP_LIST_COLUMNS = 10,
    TP_LIST_KINDS = 12,
};

// Column kinds.
enum : uint8_t {
    TP_COL_POSITIONS = 0,
    TP_COL_STATUS = 1,
    TP_COL_CARDS = 2,
    TP_COL_TAKERS = 3,
    TP_COL_MARKING = 4,
    TP_COL_EMPTY = 5,
    TP_COL_PORTS = 8,
    TP_COL_KICKERS = 9,
    TP_COL_KICKER1 = 10,
    TP_COL_KICKER2 = 11,
};

// What the list shows, copied from the work record at each load.
struct ListSnapshot {
    uint8_t mirrored, selectableCount, squadSize;
    uint8_t takers[5], captain, kicker1, kicker2;
    uint8_t subs[TP_SUBS][2], subCount;
    uint8_t portPlayer[TP_PORTS];
    uint8_t outsideMatch, presetSession, competitionFlag;
    // By line-up position 0-10.
    uint8_t roles[TP_ELEVEN], markKind[TP_ELEVEN], markTarget[TP_ELEVEN], setting[TP_ELEVEN];
    uint8_t instr[TP_ELEVEN][9];
    uint8_t matchEleven[TP_ELEVEN], switchByte[TP_ELEVEN];
    // By line-up position 0-31, then by squad index.
    uint8_t lineup[TP_SQUAD];
    uint8_t memberValueA[TP_SQUAD], available[TP_SQUAD], eligible[TP_SQUAD], shirtNumber[TP_SQUAD];
    uint8_t staminaPercent[TP_SQUAD], memberValueB[TP_SQUAD], statusIcon[TP_SQUAD], yellowCards[TP_SQUAD];
    uint8_t sentOff[TP_SQUAD], cardIcon[TP_SQUAD], memberValueC[TP_SQUAD], restricted[TP_SQUAD];
    uint8_t excluded[TP_SQUAD], memberValueE[TP_SQUAD], hasName[TP_SQUAD];
    const UiBakedText *names[TP_SQUAD];
    const uint32_t *abilities[TP_SQUAD];
};

// The 3 x 3 direction editor that opens beside a player row: cell 0 the
// centre, cells 1-8 the run directions 0-7 (clockwise from back).
struct ListDirectionEditor {
    uint8_t cell;                    // the cursor cell
    uint8_t enabled[9];
    uint8_t chosen[2];               // cell numbers, 0 free
    uint8_t locked;                  // only the centre, back and forward stay
    uint8_t mirrored;                // the snapshot side it is drawn for
    UiWidget *box;
    UiQuad *cells[9], *chosenIcons[2], *cursors[9][2];
};

typedef void (*TpListRowFn)(void *data, int32_t row);
typedef void (*TpListClosedFn)(void *data);

struct SquadList {
    int16_t x, y, targetX, targetY;
    float depth;
    uint8_t side;
    uint8_t firstSelectable, rowCount, firstVisible, cursor, marked, takerKind, takerRow;
    int16_t scrollOffset, scrollDir, hintOffset;
    int16_t rightX[3];               // hidden, shown, current
    uint8_t leftKind, savedLeftKind, rightKind, rightOpen, cycling, savedCycling;
    uint8_t cycleCount, cycleIndex, cycle[TP_LIST_COLUMNS];
    uint8_t lastFrame, framed;       // low byte of the session frame the per-frame work last ran in
    uint8_t cursorShown, cursorLocked, decorationShown, hintShown;
    int16_t namesX, leftX;
    uint8_t decideMode;              // 0 decide answers at once; 2 without a cue
    uint8_t orderShown;
    uint8_t selectable[TP_SQUAD];
    uint8_t popupKind, detailsToggle;
    PopupList popup;
    ListDirectionEditor dir;
    UiWidget *popupBox;              // the pop-up beside the cursor row
    // The port and kicker modes' cursor in the right column, its end
    // arrows and the port label; the port number shown (0 none).
    uint8_t modeActive, portShown, kickerWhich;
    UiWidget *modeBox, *portLabel;
    UiQuad *modeCursor, *modeArrows[2];
    UiWidget *takerBox;              // the taker editor's row marker and kind selector
    UiQuad *takerMark, *selector[4];
    UiBakedText *hintText;
    TpListRowFn cursorMoved;
    void *cursorMovedData;
    TpListClosedFn closed;
    void *closedData;
    ListSnapshot snapshot;
    const ListSnapshot *snap;        // null when no team is loaded
    const TeamPlanWork *other;       // the other side, for the marking column
    UiWidget *root, *inner, *rows, *leftBox, *cursorPanel, *pictures, *rightClip, *rightBox, *rightHeader;
    UiWidget *hintBox, *scrollBar, *title, *decoration, *fullClip, *tabBox;
    UiQuad *bar, *barEnds[2];
    UiQuad *frames[TP_LIST_SLOTS], *stripes[TP_LIST_SLOTS], *nameQuads[TP_LIST_SLOTS];
    UiSprite *titleIcons[2], *decorationIcons[2], *popupIcon;
};

// The colour a row's name picture takes, and its frame, its stripe (by the
// marked row) and whether a column kind draws the row.
void tpListRowColor(const SquadList *l, int32_t row, uint8_t out[4]);
int32_t tpListRowFramed(const SquadList *l, int32_t row);
void tpListStripeColor(const SquadList *l, int32_t row, uint8_t out[4]);
int32_t tpListColumnDrawsRow(const SquadList *l, int32_t kind, int32_t row);
// A stamina bar's width: the value scaled to 28 pixels in steps of 4.
int32_t tpListStaminaWidth(int32_t value);

void tpListCreate(SquadList *l, const int16_t pos[2], int32_t side, float depth);
int32_t tpListDestroy(SquadList *l);
void tpListMoveTo(SquadList *l, const int16_t pos[2]);
void tpListSetSlideTarget(SquadList *l, const int16_t pos[2]);
int32_t tpListSlide(SquadList *l);
void tpListShow(SquadList *l, int32_t shown);
void tpListLoad(SquadList *l, const TeamPlanWork *work);
void tpListSetOther(SquadList *l, const TeamPlanWork *other);
void tpListSetCursor(SquadList *l, int32_t row, int32_t smooth, int32_t force);
void tpListSetCursorPage(SquadList *l, int32_t row);
void tpListCursorRefresh(SquadList *l);
void tpListCursorHide(SquadList *l);
void tpListMarkRow(SquadList *l, int32_t row);
void tpListSetSelection(SquadList *l, int32_t firstSelectable, int32_t rowCount);
void tpListSetColumnList(SquadList *l, const uint8_t *kinds, int32_t count);
void tpListSetLeftColumn(SquadList *l, int32_t kind);
void tpListSetLeftColumnIndex(SquadList *l, int32_t index);
void tpListSetColumnCycle(SquadList *l, int32_t on);
int32_t tpListColumnCycleInput(SquadList *l, int32_t port);
void tpListSetRightColumn(int32_t kind, SquadList *l);
void tpListRightColumnClose(SquadList *l);
void tpListModeEnd(SquadList *l);
int32_t tpListInput(SquadList *l, int32_t port);
int32_t tpListDecideMove(SquadList *l, int32_t port);
void tpListFrame(SquadList *l);
void tpListTitleBuild(SquadList *l);
void tpListShowCursorDecoration(SquadList *l, int32_t on);
void tpListRedraw(SquadList *l);
void tpListPopupPlace(void *context, int32_t row, float rect[4]);

// The direction editor (tps_list_directions.cpp) and the pop-up box
// rectangle beside the cursor row.
void tpListDirectionEditorBuild(SquadList *l);
void tpListDirectionEditorOpen(SquadList *l);
void tpListDirectionEditorClose(SquadList *l);
int32_t tpListDirectionInput(SquadList *l, int32_t port);
void tpListDirectionSelect(SquadList *l, int32_t cell);
void tpListDirectionSetEnabled(SquadList *l, int32_t cell, int32_t on);
void tpListDirectionChoose(SquadList *l, int32_t cell, int32_t on);
int32_t tpListDirectionCursor(const SquadList *l);
void tpListDirectionReset(SquadList *l);
void tpListDirectionLock(SquadList *l, int32_t on);
void tpListPopupRect(float rect[4], const SquadList *l);
// The editing modes (tps_list_modes.cpp): the controller-port binding
// and the restart-kicker and captain choice move a cursor of their own in
// the right column over rows 0-10 (kickers) or the selectable rows
// (ports); the result codes are tpListInput's.
enum : uint8_t {
    TP_LIST_MODE_NONE = 0,
    TP_LIST_MODE_PORTS = 1,
    TP_LIST_MODE_KICKER = 2,
    TP_LIST_MODE_BOTH = 3,
    TP_LIST_MODE_TAKER_KIND = 4,
    TP_LIST_MODE_TAKER_ROW = 5,
};
// The set-piece taker editor: a 3 x 2 selector of taker kinds (0 and 1 in
// the middle sub-column, 2 and 3 at the left, 4 and 5 at the right, both
// set-piece kind 4), then a row choice for the kind's taker.
inline int32_t tpTakerSetPieceKind(int32_t takerKind) { return takerKind < 4 ? takerKind : 4; }
void tpListTakerModeBegin(SquadList *l);
int32_t tpListTakerKindInput(SquadList *l, int32_t port);
void tpListTakerRowBegin(SquadList *l);
int32_t tpListTakerRowInput(SquadList *l, int32_t port);
void tpListTakerRowEnd(SquadList *l);
void tpListTakerMarks(SquadList *l);
void tpListTakerPlace(SquadList *l);
void tpListTakerMarkPulse(SquadList *l);
// What every mode's input shares: it reads the buttons only while the
// right column stands at its shown place; a row counts as seen within view
// rows -1 to 11; decide and cancel pressed alone answer 2 (or, checking
// the row, 4 for one that may not be chosen) and 1, else the mode reads
// its directions (TP_LIST_READ_MOVES); up and down step through the
// eleven, wrapping (-1 for any other word).  Ending a mode removes its
// cursors, marker and selector.
enum : int32_t { TP_LIST_READ_MOVES = -1 };
bool tpListRightInPlace(const SquadList *l);
bool tpListRowSeen(const SquadList *l, int32_t row);
int32_t tpListModeButtons(const SquadList *l, int32_t port, int32_t checkRow);
int32_t tpListElevenStep(int32_t row, uint32_t repeat);
void tpListModeBoxesClose(SquadList *l);
UiQuad *tpListArrowQuad(int32_t index, UiWidget *panel);
void tpListPortCursorBuild(SquadList *l);
void tpListPortModeBegin(SquadList *l);
int32_t tpListPortInput(SquadList *l, int32_t port);
void tpListPortModeEnd(SquadList *l);
void tpListPortLabel(SquadList *l, int32_t row, int32_t n);
void tpListPortLabelClear(SquadList *l);
void tpListKickerModeBegin(SquadList *l, int32_t which);
void tpListKickerBothBegin(SquadList *l, int32_t which);
int32_t tpListKickerInput(SquadList *l, int32_t port);
int32_t tpListKickerSwapInput(SquadList *l, int32_t port);
void tpListKickerCursor(int32_t row, SquadList *l);
void tpListCursorPulse(SquadList *l);

// The hint strip above the list and the pop-ups (tps_list_popups.cpp):
// kind 0 none, 1 a substitution partner or a status, 2 the instruction
// details (shown while the details toggle is set).
void tpListHintShow(SquadList *l, const char *text);
void tpListHintHide(SquadList *l);
void tpListSetPopupKind(SquadList *l, int32_t kind);
int32_t tpListPopupUpdate(SquadList *l);
void tpListPopupClose(SquadList *l);
void tpListPopupPartner(SquadList *l, int32_t member);
void tpListPopupStatus(SquadList *l);
void tpListPopupDetails(SquadList *l);
// The status picture (u, v) of a status 0-15 on a side.
void tpListStatusUv(int32_t status, int32_t side1, int16_t out[2]);

// The columns (tps_list_columns.cpp).
void tpListColumnGrid(const float pos[2], UiWidget *box, const SquadList *l);
void tpListDrawColumn(int32_t kind, UiWidget *box, const SquadList *l);
void tpListHeaderTab(const SquadList *l, UiWidget *parent, int32_t beside, int32_t kind);
