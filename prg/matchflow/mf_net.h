// The network pause of a networked match, negotiated with the peer: the
// network root task that notices a pause request, the pause button's
// handler, the pause UI task with its prompt state machine, the network
// prompt panel that shows both players what is happening (the peers' names
// on the overlay status panel's two lines, a countdown, a question, a
// message or nothing), and the restart wait indicator of network restarts.
//
// The session is reached through a table (the network game fills it; the
// stand-in of mf_pending.cpp is an offline session).
#pragma once

#include <cstdint>

// What the network pause asks of the session.
struct MflNetSession {
    int32_t (*isActive)();
    int32_t (*isHost)();
    uint8_t (*localNode)();                   // the local node's number
    const char *(*peerName)(int32_t host);    // 1 the host's, 0 the client's
    uint8_t (*localSide)();                   // 1 when the local peer plays side 0 as the client
    uint32_t (*flags)();                      // bit 5 ready, 7 pause allowed, 8 and 9 a side's pause request
    void (*flagsClear)(uint32_t bits);
    int32_t (*localPauseBits)();              // the local node's pause bits in the session state
    void (*readyReset)();
    void (*eventSend)(int32_t event);         // a pause event (6, 7, 10) to the peer
    int32_t (*eventTest)(int32_t node, int32_t event);
    int32_t (*frameCallbackAdd)(int32_t (*callback)());   // run every frame until it answers non-zero
    void (*frameCallbackCancel)(int32_t handle);
};
void mflNetSessionSet(const MflNetSession *session);   // null: the stand-in
const MflNetSession *mflNetSession();

// Session flag bits and pause events.
enum : uint32_t {
    MFL_NET_READY = 1u << 5,
    MFL_NET_PAUSE_ALLOWED = 1u << 7,
    MFL_NET_PAUSE_SIDE0 = 1u << 8,
    MFL_NET_PAUSE_SIDE1 = 1u << 9,
};
enum : int32_t { MFL_NET_EVENT_PAUSE = 6, MFL_NET_EVENT_RESUME = 7, MFL_NET_EVENT_GO = 10 };

// The network pause's shared bytes: the peer paused, a pause handshake
// under way (the session's message handlers set and clear it too), the
// pause requested by the second side, the command list opened from the
// pause, the countdown shared with the peer (frames), and the pause flow's
// bytes the prompt panel reads (its quit flag, the set-piece prompt mode,
// its pending byte and readiness byte, the first option's message).
struct MflNetPause {
    uint8_t peerPaused;
    uint8_t busy;
    uint8_t flag;
    uint8_t listOpen;
    uint16_t countdown;
    uint8_t quit;
    uint8_t setPieceMode;
    uint8_t pending;
    uint8_t ready;
    uint32_t message;
};
extern MflNetPause mflNetPause;

// ------------------------------------------------------------ network prompt panel
enum : int32_t {
    MFL_PROMPT_QUESTION = 1,   // two options: the pausing side
    MFL_PROMPT_WAIT = 2,       // a message: the other side
    MFL_PROMPT_SET_PIECE = 3,  // nothing shown: a set-piece decision
    MFL_PROMPT_TROUBLE = 4,    // a message and one way out
    MFL_PROMPT_OVER = 3,       // what Open, Update and Close answer when done
};
int32_t mflNetPanelCreate();
int32_t mflNetPanelOpen(int32_t first, int32_t kind);
int32_t mflNetPanelUpdate(int32_t event, int32_t message);
// Button index: 0 decide, 1 back, 2 up, 3 down, 4 and 5 unused.
int32_t mflNetPanelInput(int32_t event, int32_t button);
int32_t mflNetPanelClose();
int32_t mflNetPanelDestroy();
int32_t mflNetPanelExists();
int32_t mflNetPanelKind();
int32_t mflNetPanelOption();
int32_t mflNetPanelActive();

// ------------------------------------------------------------ restart wait indicator
int32_t mflNetWaitStart();
int32_t mflNetWaitStep();
int32_t mflNetWaitFinish();
void mflNetWaitOn();
void mflNetWaitOff();
void mflNetWaitEnd();
int32_t mflNetWaitValue();
int32_t mflNetWaitExists();

// ------------------------------------------------------------ the network pause
// The network root task, once a frame in the match scene.
void mflNetPauseTask();
// The pause button of a networked match (a binding handler).
int32_t mflNetPauseButton(int32_t controller, int32_t button, int32_t mode, int32_t id);
// The pause UI task's start, run and end.
int32_t mflNetPauseStart(void *work, void *owner, struct UiTask *task);
int32_t mflNetPauseRun(void *work);
int32_t mflNetPauseEnd(void *work);
// The pause UI task while one runs (null otherwise), its step and its
// prompt state.
struct UiTask *mflNetPauseTaskHandle();
int32_t mflNetPauseStep();
int32_t mflNetPauseState();
