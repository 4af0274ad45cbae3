// What the team-plan screens' files share: the button word, the panel
// result codes and cues, the two TeamPlan records with their panels, the
// session globals, and the kit, text, input and widget operations every
// panel is built from.  Positions are pixels of the 512 x 448 2D screen,
// origin at its centre; a rectangle is {x, y, width, height}.
#pragma once

#include <cstdint>

#include "prg/teamplan/screen/tp_session.h"
#include "prg/teamplan/screen/tps_formation.h"
#include "prg/teamplan/screen/tps_guide.h"
#include "prg/teamplan/screen/tps_net.h"
#include "prg/teamplan/screen/tps_plansource.h"
#include "prg/teamplan/screen/tps_playerdata.h"
#include "prg/teamplan/screen/tps_popup.h"
#include "prg/teamplan/screen/tps_squad.h"
#include "prg/teamplan/screen/tps_strategy.h"
#include "prg/teamplan/teamplan.h"

struct UiBakedText;
struct UiEmblemSet;
struct UiGroup;
struct UiQuad;
struct UiSprite;
struct UiWidget;

// ---------------------------------------------------------------- buttons, results, cues

enum : uint32_t {
    TP_BTN_UP = 1,
    TP_BTN_RIGHT = 2,
    TP_BTN_DOWN = 4,
    TP_BTN_LEFT = 8,
    TP_BTN_SWITCH = 0x10000,    // hand control to the other side
    TP_BTN_DECIDE = 0x20000,
    TP_BTN_BACK = 0x40000,
    TP_BTN_THIRD = 0x80000,
};

// What a panel's input call answers.
enum : int32_t {
    TP_RES_NONE = 0,
    TP_RES_BACK = 1,
    TP_RES_DECIDE = 2,
    TP_RES_MOVED = 3,
    TP_RES_REFUSED = 4,
    TP_RES_THIRD = 5,
    TP_RES_POPUP_A = 6,
    TP_RES_POPUP_B = 7,
};

enum : uint32_t {
    TP_CUE_DECIDE = 0x8C008000,
    TP_CUE_CANCEL = 0x8C008001,
    TP_CUE_MOVE = 0x8C008002,     // cursor moves and the hand-over
    TP_CUE_CHANGE = 0x8C008003,
    TP_CUE_REFUSE = 0x8C008005,
};

enum : int32_t {
    TP_PORT_SCRIPT_A = 253,
    TP_PORT_SCRIPT_B = 254,
    TP_FONT_SMALL = 23,
    TP_FONT_WIDE = 27,
    TP_TEX_SHEET = 20113,         // "form_map"
    TP_TEX_POSITION = 20001,      // "position"
    TP_PIC_BACKDROP = 20114,
    TP_MENU_ITEMS = 10,
    TP_MENU_LEVELS = 5,
};
constexpr float TP_DEPTH = 2000.0f;

// Decide counts only without back in the same frame, back only without
// decide; a direction only when it is the one direction bit set.
inline bool tpDecided(uint32_t w) { return (w & (TP_BTN_DECIDE | TP_BTN_BACK)) == TP_BTN_DECIDE; }
inline bool tpBacked(uint32_t w) { return (w & (TP_BTN_DECIDE | TP_BTN_BACK)) == TP_BTN_BACK; }

// Every cue of the screens goes through here (tests may watch it).
void tpCue(uint32_t code);
extern void (*tpCueWatch)(uint32_t code);
// Decide or back in a pressed word, each with its cue: TP_RES_DECIDE or
// TP_RES_BACK, TP_RES_NONE for anything else.
int32_t tpInputAnswer(uint32_t pressed);

// ---------------------------------------------------------------- panels

struct CommandMenu {
    int16_t x, y, targetX, targetY;
    uint8_t side;
    uint8_t cursor;                      // 255 hides the bar
    uint8_t count;
    uint8_t enabled[TP_MENU_ITEMS];
    UiWidget *root, *box, *frame, *barPanel, *title, *items[TP_MENU_ITEMS], *message;
    UiQuad *bar;
    PopupList popup;
};

struct TeamPlanDialog {
    uint8_t choice;                      // 0 the upper answer (yes), 1 the lower
    uint8_t countdown;
    UiWidget *root;
    UiQuad *bar;
};

struct TeamBar {
    int16_t x, y, targetX, targetY;
    UiEmblemSet *emblems;
    UiWidget *root;
};

struct OpponentList {
    int16_t x, y;
    uint8_t sideFlag;
    uint8_t entries[TP_ELEVEN];          // the opponents' line-up positions
    uint8_t entryCount, selected, topRow;
    int16_t scrollOffset, scrollDir;
    uint8_t markedEntry;                 // 255 none
    const TeamPlanWork *opponents;
    float depth;
    UiWidget *root, *rows;
    UiSprite *arrows[2];
};

// ---------------------------------------------------------------- the side's record

struct TeamPlan {
    uint8_t side, modeFlags, screen, step, prevScreen, returnScreen, guideActive, port;
    uint8_t menuCursor[TP_MENU_LEVELS];
    uint8_t menuLevel, active, switchRequest, opponentChanged, presetChoice, lineupShort, selectLimit, hasPorts;
    uint8_t browsingPlans, showPlanSource, planSourceOpen, planSourceRefresh, planCopyStep, waitingShown;
    uint8_t pickedPlayer, pickedPort;
    uint16_t frames;                     // a notice screen's frame count
    TeamPlanRecord *storedPlans;
    TeamPlanRecord ownPlan;
    TeamPlanWork work;
    // The panels in their order; the other panels of the editing screens
    // join them with their screens.
    SquadList list;
    PlayerDataPanel playerData;
    FormationList formList;
    PositionEditor posEdit;
    CommandMenu menu;
    FieldBoard board;
    StrategyKeyPanel keys;
    GradePanel grades;
    TeamBar teamBar;
    OpponentList oppList;
    PlanSourcePanel planSource;
    StrategySettingsPanel strategy;
    TeamPlanDialog dialog;
    CommandMenu msgMenu;                 // the waiting and notice messages
    TeamPlanGuide guide;
    // What the other side sees of this one while the guide runs: the
    // real work record the guide keeps.
    TeamPlanWork *guideWork;
    TeamPlan *other;
};

extern TeamPlan g_teamPlans[2];

struct TpSessionGlobals {
    uint8_t state;
    int32_t coverPicture;                // -1 a plain fade and the backdrop
    int32_t frameCallbackHandle;
    uint32_t sessionFrame, switchFrame;
    uint8_t closeRequested;
    int32_t aborted;
    uint8_t savedLineup[2][TP_ELEVEN];
    uint8_t savedFormation[2][3];        // the line counts of each sheet's eleven
    uint8_t peerChangePending, peerWantsState, peerStatus, localDone;
    TeamPlanChange peerChange;           // the last record the peer sent
    uint8_t resourcesLoaded, fontStarted[3], flagBankStarted;
    UiGroup *backdrop;
};
extern TpSessionGlobals g_tpSession;

// Screen-state frames run a newly chosen screen at once.
enum : uint8_t { TP_STATE_SCREENS = 3, TP_STATE_DONE = 7 };
inline bool tpNetworkSession(const TeamPlan *p) { return (p->modeFlags & TP_FLAG_NETWORK) != 0; }
inline bool tpBeyondPlainMatch(const TeamPlan *p) { return tpKind(p->modeFlags) > 1; }

// ---------------------------------------------------------------- widget helpers

// A root at (x, y) with one box at depth, both shown; the box is returned
// and the root stored.
UiWidget *tpRootBox(UiWidget **root, float x, float y, float w, float h, float depth);
// A visible box at (x, y, w, h) and depth under parent; a visible panel of
// group kind `kind` at depth; a quad of the panel at (x, y, w, h) in rgba
// (null when the panel has no quad left).
UiWidget *tpBoxAt(UiWidget *parent, float x, float y, float w, float h, float depth);
UiWidget *tpPanelIn(UiWidget *parent, int32_t kind, float depth);
UiQuad *tpQuad(UiWidget *panel, float x, float y, float w, float h, const uint8_t rgba[4]);
void tpRootMove(UiWidget *root, float x, float y);
void tpRootDestroy(UiWidget **root);
// A shown label at the rectangle (relative to its parent).
UiWidget *tpLabelAt(UiWidget *parent, int32_t font, const float rect[4], const char *text, int32_t alignH,
                    int32_t alignV, const uint8_t rgba[4]);

// ---------------------------------------------------------------- the drawing kit

void tpTitleColor(int32_t side, uint8_t out[4]);
void tpStripeColor(int32_t n, uint8_t out[4]);
UiWidget *tpDrawBox(UiWidget *parent, const float rect[4], int32_t style, int32_t extra);
UiWidget *tpDrawTitledBox(UiWidget *parent, const float rect[4], int32_t side);
UiQuad *tpDrawWindow(UiWidget *panel, const float rect[4]);
UiQuad *tpDrawWindowCursor(UiWidget *panel, const float rect[4]);
UiWidget *tpDrawHints(UiWidget *parent, const float rect[4]);
// The decide and back hints on the two rows of a window's choice bar.
void tpDrawChoiceHints(UiWidget *parent, const float rect[4]);
UiQuad *tpDrawShadedBox(UiWidget *panel, const float *pos, const float rect[4], int32_t flags, float cornerW,
                        float cornerH, const uint8_t *colours);
void tpDrawLine(UiQuad *quad, const float a[2], const float b[2], float width);
UiQuad *tpDrawLineQuad(UiWidget *panel, const float a[2], const float b[2], float width);
UiQuad *tpDrawMarker(UiWidget *panel, const float pos[2], int32_t size);
UiQuad *tpDrawTeamEmblem(UiWidget *panel, const float pos[2], UiEmblemSet *set, int32_t team);
UiQuad *tpDrawBakedText(UiWidget *panel, const UiBakedText *text, const float *rect, int32_t alignH, int32_t alignV,
                        const float *scale);
void tpCursorPulse(UiQuad *quad);

void tpRectBody(const UiWidget *w, float out[4], int32_t extra);
void tpRectHeader(const UiWidget *w, float out[4]);
void tpRectFooter(const UiWidget *w, float out[4], int32_t extra);
void tpWindowInner(const float rect[4], float out[4]);
void tpRectTitleBar(const float rect[4], float out[4]);
void tpRectRow(const float rect[4], int32_t n, float out[4]);
void tpRectRowValue(const float rect[4], int32_t n, float out[4]);
void tpRectRowLabel(const float rect[4], int32_t n, int32_t left, float out[4]);
void tpRectRowText(const float rect[4], int32_t n, int32_t full, float out[4]);
void tpRowIconPlace(UiSprite *sprite, const float rect[4], int32_t n, int32_t side, int32_t cell, int32_t left);
UiSprite *tpRowIconCreate(const float rect[4], int32_t n, int32_t side, int32_t cell, int32_t left);
void tpWindowCursorRow(UiQuad *quad, int32_t n);

void tpMarkIconUv(int16_t out[4], int32_t n);
void tpPositionIconUv(int16_t out[4], int32_t code);
void tpArrowIconUv(int16_t out[4], int32_t a, int32_t n);
void tpButtonIconUv(int16_t out[4], int32_t scheme, int32_t small, int32_t button, int32_t alternative);
void tpButtonIconUvOfMask(int16_t out[4], uint32_t mask);

int32_t tpPulse(int32_t a, int32_t b, float speed);
float tpApproach(float current, float target, float step);
void tpColorScale(const uint8_t in[4], uint8_t out[4], int32_t factor);

// ---------------------------------------------------------------- text

void tpTextSetup(int32_t language);
int32_t tpTextWrapNoSpace();
int32_t tpTextFont();
const char *tpCaptionJoined1();
const char *tpCaptionJoined2();
void tpTextFontScale(int32_t font, float out[2]);
int32_t tpTextWidth(int32_t font, const char *text, int32_t *width);
UiBakedText *tpTextBake(int32_t font, int32_t maxWidth, int32_t maxHeight, const char *text, int32_t tightest);
UiBakedText *tpTextBakeWrapped(int32_t font, int32_t width, int32_t maxHeight, const char *text);
const char *tpTextNextLine(int32_t font, const char *text, int32_t width);
int32_t tpTextLineCount(int32_t font, const char *text, int32_t width);
int32_t tpTextGetLine(int32_t font, char *buffer, const char *text, int32_t line, int32_t capacity, int32_t width);
int32_t tpTextWrap(int32_t font, char *buffer, const char *text, int32_t capacity, int32_t width);

const char *tpMsgText(uint32_t id);
const char *tpMsgStrategyName(int32_t n);
const char *tpMsgGradeCaption(int32_t n);
const char *tpMsgSettingText(int32_t n);
const char *tpMsgPairText(int32_t n);
const char *tpMsgTitleText(int32_t n);
const char *tpMsgPlanSelectText(int32_t n);
const char *tpMsgHintText(int32_t n);
const char *tpMsgBoardText(int32_t n);
const char *tpMsgCommandText(int32_t n);
const char *tpMsgGuideTopic(int32_t n);
const char *tpMsgTripleText(int32_t n);
const char *tpMsgBitText(int32_t n);
const char *tpTextStar();

// ---------------------------------------------------------------- input

// A recorded button script: {wait frames, word} pairs, a word of 0 ends it.
struct InputScript {
    uint32_t wait;
    uint32_t word;
};
uint32_t tpInputPressed(int32_t port);
uint32_t tpInputRepeat(int32_t port);
uint32_t tpInputRepeatMirrored(int32_t port);
int32_t tpInputHeld(int32_t port, uint32_t mask);
int32_t tpInputScriptStart(int32_t port, const InputScript *script);
int32_t tpInputScriptState(int32_t port);
uint32_t tpInputScriptStep(int32_t port);
// The port idle again, a running script dropped.
void tpInputScriptStop(int32_t port);
// Both scripted ports idle (a new session).
void tpInputScriptsReset();

// ---------------------------------------------------------------- popup list and command menu

void tpPopupInit(PopupList *p, UiWidget *parent, float depth);
int32_t tpPopupOpen(PopupList *p, int32_t owner);
void tpPopupClose(PopupList *p);
void tpPopupSetCursor(PopupList *p, int32_t index);
int32_t tpPopupDecide(PopupList *p);
int32_t tpPopupInput(PopupList *p, int32_t port);

void tpMenuCreate(CommandMenu *m, const int16_t pos[2], int32_t side, float depth);
int32_t tpMenuSetItems(CommandMenu *m, const char *const *strings, int32_t count);
int32_t tpMenuSetCommands(CommandMenu *m, const uint8_t *codes, int32_t count);
void tpMenuSetCursor(CommandMenu *m, int32_t index);
void tpMenuSetEnabled(CommandMenu *m, int32_t index, int32_t enabled);
int32_t tpMenuInput(CommandMenu *m, int32_t port);
void tpMenuSetMessage(CommandMenu *m, const char *title, const char *message, int32_t alignH);
void tpMenuBlink(CommandMenu *m);
void tpMenuShow(CommandMenu *m, int32_t visible);
void tpMenuClearTexts(CommandMenu *m);
void tpMenuDestroy(CommandMenu *m);
void tpMenuHelpPlace(void *context, int32_t owner, float rect[4]);
// The text of command code c on the menu's side.
const char *tpCommandText(int32_t side, int32_t code);

// ---------------------------------------------------------------- dialogs and small panels

void tpConfirmOpen(TeamPlanDialog *d, const float rect[4], float depth, const char *text, int32_t font);
void tpConfirmOpenClear(TeamPlanDialog *d, const float pos[2], float depth);
int32_t tpConfirmInput(TeamPlanDialog *d, int32_t port);
void tpNoticeOpen(TeamPlanDialog *d, const float rect[4], const char *text, int32_t alignH, int32_t alignV,
                  float depth);
void tpNoticeOpenLeft(TeamPlanDialog *d, const float rect[4], const char *text, float depth);
void tpNoticeOpenCentred(TeamPlanDialog *d, const float rect[4], const char *text, float depth);
void tpNoticeOpenCopied(TeamPlanDialog *d, const float pos[2], float depth);
int32_t tpNoticeTimedInput(TeamPlanDialog *d, int32_t port);
int32_t tpNoticeWaitInput(TeamPlanDialog *d, int32_t port);
void tpDialogClose(TeamPlanDialog *d);

void tpTeamBarCreate(TeamBar *bar, const int16_t pos[2], int32_t side, float depth, const TeamPlanWork *work,
                     int32_t withLine);
void tpTeamBarSetTarget(TeamBar *bar, const int16_t pos[2], int32_t side);
void tpTeamBarPlace(TeamBar *bar, const int16_t pos[2], int32_t side);
int32_t tpTeamBarSlide(TeamBar *bar);
void tpTeamBarDestroy(TeamBar *bar);

void tpOppListCreate(OpponentList *l, const int16_t pos[2], int32_t sideFlag, float depth, int32_t lower);
void tpOppListLoad(OpponentList *l, const TeamPlanWork *opponents);
void tpOppListSelect(OpponentList *l, int32_t position);
int32_t tpOppListInput(OpponentList *l, int32_t port);
void tpOppListShow(OpponentList *l, int32_t show);
void tpOppListDestroy(OpponentList *l);

// ---------------------------------------------------------------- session and screens

// Opens one side on the match's records (the first screen runs at once in
// the screen state).
void tpPlanOpen(int32_t side, TeamPlan *p, uint32_t modeFlags);
// The side's panels are destroyed and the record cleared.
void tpPlanClear(TeamPlan *p);
int32_t tpPlanFrame(TeamPlan *p);
void tpOpponentViewUpdate(TeamPlan *p);
void tpWaitMessageCreate(TeamPlan *p);
void tpMessageMenuClear(TeamPlan *p);
void tpSessionTeardown();
void tpBackdropCreate();
void tpBackdropRemove();

int32_t tpScreenDispatch(TeamPlan *p);
void tpScreenSet(TeamPlan *p, int32_t screen);
void tpPanelsSetUp(TeamPlan *p);
void tpPanelsClose(TeamPlan *p);
// The board (and the panels still to come) from the work record again.
void tpPanelsReload(TeamPlan *p);
// One frame of the port's input to the board and the panels.
void tpPanelsInput(TeamPlan *p);
// A panel in the middle of an edit holds the hand-over back.
int32_t tpPanelsInEdit(const TeamPlan *p);
// The board and the session-long panels freed.
void tpPanelsRelease(TeamPlan *p);
void tpPlanReset(TeamPlan *p);
// The side's centre-column place (command menu, message menu).
void tpCentrePlace(const TeamPlan *p, int16_t out[2]);
// The resting places of the side's board, squad list and team bar.
void tpPanelsRestPlaces(const TeamPlan *p, int16_t board[2], int16_t list[2], int16_t bar[2]);
// What the squad list and the board are set to by the menus: the normal
// state, the plain editing of the formation menu, the first eleven, and
// the port mode of the port binding.
enum : int32_t { TP_PANELS_NORMAL = 0, TP_PANELS_PLAIN_EDIT = 1, TP_PANELS_ELEVEN = 2, TP_PANELS_PORTS = 3 };
void tpPanelsEditMode(TeamPlan *p, int32_t mode);
// The player-data panel at the side's place (the command menu hidden
// meanwhile), the squad list's cursor player in it and on the board.
void tpPlayerDataOpen(TeamPlan *p, int32_t forOther, int32_t compare);
void tpPlayerDataClose(TeamPlan *p);
void tpPlayerDataShowCursor(TeamPlan *p);
void tpPlayerDataShowOtherCursor(TeamPlan *p);
void tpBoardShowCursor(TeamPlan *p, int32_t player);
// In the shared-squad kinds the other side follows this side's line-up.
void tpSharedSquadPropagate(TeamPlan *p);
// 1 the role fits where the moved player stands, 2 another role must be
// chosen, 0 he may not stand there.
int32_t tpRoleFit(TeamPlan *p, int32_t player);

// Screen handlers (tps_menus.cpp, tps_notices.cpp, tps_preset_screen.cpp,
// tps_lineup_screens.cpp, tps_move_screens.cpp).
typedef int32_t (*TpScreenFn)(TeamPlan *p);
int32_t tpScreenLineupSwap(TeamPlan *p);
int32_t tpScreenDrillSelect(TeamPlan *p);
int32_t tpScreenPickToMove(TeamPlan *p);
int32_t tpScreenPickForRole(TeamPlan *p);
int32_t tpScreenAutoLineupAsk(TeamPlan *p);
int32_t tpScreenAutoLineupScope(TeamPlan *p);
int32_t tpScreenMovePlayer(TeamPlan *p);
int32_t tpScreenRoleChoice(TeamPlan *p);
int32_t tpScreenTopMenu(TeamPlan *p);
int32_t tpScreenSlotMenu(TeamPlan *p);
int32_t tpScreenLineupMenu(TeamPlan *p);
int32_t tpScreenFormationMenu(TeamPlan *p);
int32_t tpScreenStrategyMenu(TeamPlan *p);
int32_t tpScreenSlotManage(TeamPlan *p);
int32_t tpScreenSetPieceMenu(TeamPlan *p);
// The guide on a side (tps_guide_screen.cpp): the top menu's guide item
// starts it; while it runs the side's frame runs it first, and when it
// ends the side gets its work record and port back.
void tpGuideOpen(TeamPlan *p);
// 1 while the guide runs on (the side's screens then follow the scripted
// port), 0 when it is not running or has just ended.
int32_t tpGuideFrame(TeamPlan *p);
// A session that closes while the guide runs keeps the side's real work
// record, stored plans and port, never the demonstration's.
void tpGuideClose(TeamPlan *p);
// The stored plans (items of the plan-source panel: 0-9 the stored slots,
// 10 the work record, 11 the team's own plan).  tpPlanCopyRecord answers 1
// when copied, 0 for destination 11 (never one); the preview shows an
// item's plan on the board (hidden for a plan of no team or an action).
TeamPlanRecord *tpStoredPlanArea(int32_t side);
const char *tpRecordShownName(const TeamPlanRecord *rec);
int32_t tpPlanCopyRecord(int32_t source, TeamPlan *p, int32_t destination);
void tpStoredPlanClear(TeamPlan *p, int32_t index);
void tpStoredPlansSwap(TeamPlan *p);
void tpStoredPlansCopyFromOther(TeamPlan *p);
void tpPlanSourceRelist(TeamPlan *p);
void tpPlanSourceHeaders(TeamPlan *p);
void tpPlanSourcePreview(TeamPlan *p, int32_t item);
void tpPlanSourceOpen(TeamPlan *p);
void tpPlanSourceRestPlace(const TeamPlan *p, int16_t out[2]);
// The read-only panel of a waiting side while the other browses its plans.
void tpPlanSourceShowFrame(TeamPlan *p);
// The save folder's kind 13: a side's ten records (savSetSide chooses it).
void tpStoredPlansKindRegister();
int32_t tpScreenStoredPlans(TeamPlan *p);
// The set-piece takers, the restart's one or two kickers and the captain.
int32_t tpScreenTakers(TeamPlan *p);
int32_t tpScreenKickerOne(TeamPlan *p);
int32_t tpScreenKickerTwo(TeamPlan *p);
int32_t tpScreenCaptain(TeamPlan *p);
int32_t tpScreenPreset(TeamPlan *p);
int32_t tpScreenDone(TeamPlan *p);
int32_t tpScreenPlanLoaded(TeamPlan *p);
int32_t tpScreenShortSquad(TeamPlan *p);
int32_t tpScreenPortBindingIntro(TeamPlan *p);
int32_t tpScreenPortBinding(TeamPlan *p);
// The top menu's item 0 and a menu's return: shared by the menu screens.
void tpMenuLevelReturn(TeamPlan *p, int32_t screen, int32_t clearCursor);
void tpMenuLevelEnter(TeamPlan *p, int32_t item, int32_t screen);
