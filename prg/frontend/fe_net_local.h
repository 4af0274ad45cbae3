// Inside the network connection screens: their shared helpers.
#pragma once

#include <cstdint>

#include "prg/frontend/fe_net_screens.h"
#include "prg/net/net_session.h"

struct UiMenuWindow;

constexpr uint32_t kNetYesMsg = 0x6C0006, kNetNoMsg = 0x6C0007;
constexpr uint32_t kNetWaitMsg = 0x3890026;
constexpr uint32_t kNetErrorFailed = 0x38A0001, kNetErrorRefused = 0x38A0002, kNetErrorStart = 0x38A0006,
                   kNetErrorFull = 0x38A0007;
constexpr int32_t kNetCoverPicture = 20169;
constexpr int32_t kNetHelpPlain = 0, kNetHelpMenu = 2, kNetHelpList = 17, kNetHelpWait = 18;
constexpr int32_t kNetActAddress = 4, kNetActSearch = 8;

// A window's text: a message id, or a string when one is given.
struct NetWindowText {
    uint32_t msgId;
    const char *string;
};

struct FeNetInput {
    int32_t move;     // list-move codes
    int32_t press;    // fresh presses
    int32_t action;
};

// Create; opening until it reports open; run until it answers 1 or 2;
// closing until closed; update every frame from the opening to the closing.
// 0 while running, then the panel's result byte.
int32_t netScreenSequence(int32_t panel, int32_t &step);
// A text window with, for `answers`, a yes and a no row (the yes row lit).
UiMenuWindow *netWindowOpen(const NetWindowText &text, int32_t answers, float depth);
void netWindowClose(UiMenuWindow *&w);
void netWindowShow(UiMenuWindow *w, int32_t on);
// The current controller's three input words of this frame.
const FeNetInput netInput();
// The network match-sync record back to its start (before a transport starts).
void netSyncResetStep();
// The lost callback of the screens' transports: nothing to do.
void netNoLostPeer(int32_t peer);

// The client screen's host list (rows, clip, cursor bar, scroll bar),
// redrawn from the client record every frame.
void netClientListCreate();
void netClientListDestroy();
void netClientListDraw(const NetClientScreen &c);
// How far the rows stand from their places with framesLeft of the slide
// to go: a full row at its start, 0 at its end.
float netClientListSlideOffset(int32_t direction, int32_t framesLeft);

void netHostScreenReset();
void netClientScreenReset();
void netFlowsReset();
