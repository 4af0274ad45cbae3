// The shoot-out kicker panel: before a penalty shoot-out each side orders
// its kickers on a side panel over the match (name, position, condition,
// shirt number and kicking number), confirms, and waits for the other;
// when both are ready the match engine may begin.  A side without a human
// controller is ready at once.  The order it edits is the team sheet's
// shoot-out order.  It is no overlay slot: the HUD builds its tables and
// runs its request step in every overlay pass, as for the shoot-out score
// panel; the match asks for it through its shoot-out set-up request word.
#pragma once

#include <cstdint>

struct UiGroup;
struct UiQuad;
struct UiText;

enum : int32_t {
    MFL_KICKER_ROWS = 11,
    MFL_KICKER_ORDER = 32,
    MFL_KICKER_NO_PORT = 8,
    MFL_KICKER_MSG_BYTES = 18,
    MFL_KICKER_MSG_KIND = 19,
};

enum : uint8_t {
    MFL_KICKER_CHOOSING = 0,
    MFL_KICKER_SWAPPING = 1,
    MFL_KICKER_CONFIRMING = 2,
    MFL_KICKER_READY = 3,
};

// The pad bits the panel reads: the "a" and "b" buttons (pressed), up and
// down (repeat).
enum : uint32_t {
    MFL_KICKER_BTN_A = 0x20000,
    MFL_KICKER_BTN_B = 0x40000,
    MFL_KICKER_BTN_UP = 0x1,
    MFL_KICKER_BTN_DOWN = 0x4,
};

// What one side panel draws with.
struct KickerSideView {
    UiGroup *plain;               // background, number band, highlight, marker, arrows
    UiGroup *textured;            // names, badges, condition icons
    UiQuad *back, *band, *highlight, *marker, *arrows[2];
    UiQuad *names[MFL_KICKER_ROWS], *badges[MFL_KICKER_ROWS], *icons[MFL_KICKER_ROWS];
    UiText *title, *caption;
    UiText *shirts[MFL_KICKER_ROWS], *numbers[MFL_KICKER_ROWS];
};

struct KickerSide {
    uint8_t scrollTop;            // the order index in the first row
    uint8_t cursor;
    uint8_t selection;            // the first pick of a swap, 255 none
    uint8_t state;
    uint8_t entered;              // the state's set-up has run
    uint8_t port;                 // the side's controller, 8 none
    uint8_t rowCount;             // rows the cursor scrolls through
    uint8_t captionState;         // the state whose captions show
    KickerSideView view;
};

struct KickerCaptions {
    const char *title, *exit, *reconfigure, *begin;
};

struct KickerPanel {
    KickerSide side[2];
    uint8_t kickerCount;          // kickers taking part
    uint8_t orderOnly;            // the whole squad may be used (shoot-out-only game)
    uint8_t shown;
    uint8_t running;              // the match waits for the selection
    // The local node's status word of the network exchange: 0x8000 while
    // the panel is shown in a network match, bit 0 once the local side's
    // confirmed choice has been sent, bit 1 once a choice of the peer has
    // been taken; 0x8003 ends the selection on this station.
    uint32_t netStatus;
    const KickerCaptions *captions;
};
extern KickerPanel mflKickerPanel;

// The caption table of a language number (0-6; others read as 0).
const KickerCaptions *mflShootOutCaptionTable(int32_t language);

// The HUD's build: the default order (10, 9, ..., 0, 11, ..., 31) for both
// sides, any old panel gone, the side records cleared, the captions of the
// current language.
void mflShootOutPanelInit();
// The HUD's overlay pass: the show and hide requests, and while running
// the selection until it is over.
void mflShootOutPanelStep();
void mflShootOutPanelCreate();
void mflShootOutPanelDestroy();
// The smaller of the two sides' counts of present players among their
// first eleven (11 in a shoot-out-only game).
int32_t mflShootOutKickerCount();
void mflShootOutSideInit(int32_t side);
// One frame of a side; 1 when it is ready.
int32_t mflShootOutSideStep(int32_t side);
// A side's buttons: pressed a/b bits and repeat up/down bits.
void mflShootOutSideInput(int32_t side, uint32_t pressed, uint32_t repeat);
// 1 once the selection is over.
int32_t mflShootOutRun();
// Swaps the entries under the cursor and the selection; 1 when made.
int32_t mflShootOutSwap(int32_t side);
int32_t mflShootOutSideController(int32_t side);
// The network session as the panel uses it, filled by the game: the send
// of the panel's state message (1 sent) and the session's frame count.
// Empty (offline, or in the runner) nothing is sent and the count is 0.
struct HudKickerNet {
    int32_t (*send)(const uint8_t *msg, uint32_t bytes);
    uint32_t (*frame)();
};
extern HudKickerNet g_hudKickerNet;
// The network message of the local side's choice; 0 sent, -1 not.  A
// send while the local side is ready marks its confirmed choice sent.
int32_t mflShootOutSend();
// A received message: taken only when its cursor is a row of that side,
// its selection a row or 255, and every order byte a position 0-31.
// 1 taken (marks the peer's choice in the status word), 0 refused.
int32_t mflShootOutReceive(const uint8_t *msg, uint32_t bytes);

// The view (hud_kickers_view.cpp).
void mflShootOutViewCreate(int32_t side);
void mflShootOutViewDestroy(int32_t side);
void mflShootOutRowsDraw(int32_t side);
void mflShootOutNumbersDraw(int32_t side);
void mflShootOutCaptions(int32_t state, int32_t side);
void mflShootOutCursorUpdate(int32_t side);
// The per-frame blink of the selection marker and of the captions.
void mflShootOutViewPulse(int32_t side);
