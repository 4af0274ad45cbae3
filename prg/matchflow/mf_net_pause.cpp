// The network pause (see mf_net.h): the root task that notices a pause
// request of either side, the pause button of a networked match, and the
// pause UI task: the countdown shared with the peer, the prompt panel, the
// prompt's state machine and the handshake that ends the pause on both PCs.
//
// The prompt's states are this system's own: the pausing side is asked
// whether to go on or to open the command list; the other side waits.
#include <cstring>

#include "core/heap.h"
#include "gfx/gfx.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/netplay/net_sync.h"
#include "prg/match/present/flags.h"
#include "prg/matchflow/mf_net.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/matchflow/mf_pending.h"
#include "prg/ui/core/bind_input.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/screen/ovl_status.h"
#include "snd/snd.h"

namespace {

enum : uint32_t {
    SND_LIST_OPENED = 0x82000000,
    SND_LIST_CLOSED = 0x82000001,
    SND_PEER_RESUMED = 0x82000002,
};
enum : int32_t {
    WAIT_PAUSE = 5,
    WAIT_SET_PIECE_FREE_KICK = 6,
    WAIT_SET_PIECE = 7,
    INPUT_MODE = 5,
    INPUT_MODE_AGAIN = 6,
    BUTTONS = 6,
    MARK_LOCAL = 1,
    MARK_PEER = 3,
};

// The UI task's input states.
enum : int32_t { INPUT_IDLE = 0, INPUT_WAITING = 1, INPUT_BUSY = 2, INPUT_DONE = 3 };
// The prompt's states.
enum : int32_t { P_OPEN = 0, P_QUESTION = 1, P_LIST = 2, P_WAIT = 3, P_CLOSE = 4, P_CLOSED = 5 };

struct PauseWork {
    int32_t state;          // the input state
    int32_t step;
    int32_t prompt;         // the prompt's state
    int32_t handles[BUTTONS];
    int32_t frames;
    int32_t callback;
    uint8_t firstResult, secondResult;
    uint8_t suspended;
};

// The pad buttons bound and the codes they hand the prompt: decide 0, back
// 1, up 2, down 3, left 5, right 4.
const int32_t kButtons[BUTTONS] = {5, 6, 0, 1, 2, 3};
const int32_t kCodes[BUTTONS] = {0, 1, 2, 3, 5, 4};

UiTask *s_task;
PauseWork *s_work;
int32_t s_step;

int32_t fps() { return gameSettings.frameRate ? gameSettings.frameRate : 60; }

// The side that asked for the pause is the local one.
bool localPause()
{
    const MflNetSession *s = mflNetSession();
    int32_t pausing = (s->flags() & MFL_NET_PAUSE_SIDE1) ? 1 : 0;
    int32_t local = (s->isHost() ? 0 : 1) ^ (gameSettings.endsSwapped & 1);
    return pausing == local;
}

void promptTo(int32_t state, uint32_t cue)
{
    s_work->prompt = state;
    if (cue)
        sndPlay(cue);
}

// A button of the prompt, in the input state only.
int32_t onButton(int32_t, int32_t button, int32_t, int32_t)
{
    if (!s_work || s_work->state != INPUT_WAITING)
        return 1;
    int32_t code = 0;
    for (int32_t i = 0; i < BUTTONS; i++)
        if (kButtons[i] == button)
            code = kCodes[i];
    s_work->state = INPUT_BUSY;
    int32_t r = mflNetPanelInput(0, code);
    if (r == 0) {
        s_work->state = INPUT_WAITING;
        return 1;
    }
    s_work->state = INPUT_DONE;
    if (r == 1)
        s_work->firstResult = 1;
    else
        s_work->secondResult = 1;
    return 1;
}

int32_t onPeer()
{
    if (!s_work)
        return 1;
    mflNetPause.peerPaused = 1;
    uiStatusShowCount(0);
    uiStatusShowLine0(0);
    uiStatusShowLine1(0);
    uiStatusSetLine0Alert(0);
    uiStatusSetLine1Alert(0);
    return 1;
}

void openList()
{
    uiBindingsSuspend();
    s_work->suspended = 1;
    s_work->firstResult = 0;
    mflPauseStateSet(1);
    gameSettings.pauseOpener = 0;
    mflNetPause.listOpen = 1;
    mflNetSession()->eventSend(MFL_NET_EVENT_PAUSE);
}

// One frame of the prompt.
int32_t promptStep()
{
    PauseWork &w = *s_work;
    const MflNetSession *s = mflNetSession();
    switch (w.prompt) {
    case P_OPEN:
        mflNetPanelOpen(0, localPause() ? MFL_PROMPT_QUESTION : MFL_PROMPT_WAIT);
        w.state = INPUT_WAITING;
        promptTo(localPause() ? P_QUESTION : P_WAIT, 0);
        return 0;
    case P_QUESTION:
        mflNetPanelUpdate(0, 0);
        if (mflNetPause.countdown == 0) {
            s->eventSend(MFL_NET_EVENT_RESUME);
            promptTo(P_CLOSE, SD_ERROR);
        } else if (w.state == INPUT_DONE && w.firstResult) {
            s->eventSend(MFL_NET_EVENT_RESUME);
            promptTo(P_CLOSE, SD_DECIDE);
        } else if (w.state == INPUT_DONE) {
            mflNetPanelClose();
            openList();
            promptTo(P_LIST, SD_DECIDE);
        }
        return 0;
    case P_LIST:
        if (mflNetPause.listOpen)
            return 0;
        if (w.suspended) {
            uiBindingsResume();
            w.suspended = 0;
        }
        promptTo(P_OPEN, 0);
        return 0;
    case P_WAIT:
        mflNetPanelUpdate(0, 0);
        if (mflNetPause.peerPaused || !(s->flags() & (MFL_NET_PAUSE_SIDE0 | MFL_NET_PAUSE_SIDE1)))
            promptTo(P_CLOSE, SD_CANCEL);
        return 0;
    case P_CLOSE:
        mflNetPanelClose();
        promptTo(P_CLOSED, 0);
        return 0;
    default: return 1;
    }
}

}  // namespace

// ---------------------------------------------------------------- the root task

void mflNetPauseTask()
{
    const MflNetSession *s = mflNetSession();
    if (!s->isActive() || mtPhaseGet(MT_LEVEL_SCENE) != MT_SCENE_MATCH)
        return;
    if (s->localPauseBits())
        mflNetPause.peerPaused = 1;
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE);
    bool pausePhase = phase <= MT_PHASE_CORNER || phase == MT_PHASE_SHOOTOUT || phase == MT_PHASE_GOAL_KICK ||
                      phase == MT_PHASE_PENALTY || phase == MT_PHASE_CORNER_SCENE;
    if (pausePhase && !s_task && gameSettings.breakRequest == 0) {
        uint32_t f = s->flags();
        if (f & (MFL_NET_PAUSE_SIDE0 | MFL_NET_PAUSE_SIDE1)) {
            mtReqPeerMark(localPause() ? MARK_LOCAL : MARK_PEER);
            mflNetPause.flag = (f & MFL_NET_PAUSE_SIDE1) ? 1 : 0;
            if (((f & MFL_NET_PAUSE_ALLOWED) || !(f & MFL_NET_PAUSE_SIDE1)) && gfxGetDevice()) {
                s_task = uiTaskCreate(mflNetPauseStart, mflNetPauseRun, mflNetPauseEnd, sizeof(PauseWork), nullptr);
                uiTaskAdd(s_task);
                gameSettings.pauseOpener = 0;
                s_step = 0;
                mflPauseStateSet(1);
            }
        } else {
            mtReqMarkerRefresh();
        }
    }
    // The status panel's counter: the pause time left in whole seconds.
    if (!uiStatusCountVisible())
        return;
    if (phase == MT_PHASE_SHOOTOUT)
        uiStatusSetCountLayer(3);
    bool counted = phase == MT_PHASE_KICKOFF || (phase >= MT_PHASE_FREE_KICK && phase <= MT_PHASE_CORNER) ||
                   phase == MT_PHASE_GOAL_KICK || phase == MT_PHASE_PENALTY;
    if (phase == MT_PHASE_SHOOTOUT || (counted && s->eventTest(s->localNode(), MFL_NET_EVENT_GO)))
        uiStatusSetCount(mflNetPause.countdown / fps());
}

// The pause button of a networked match asks the peer for the pause; the
// session raises both PCs' pause request, which the root task takes.
int32_t mflNetPauseButton(int32_t, int32_t, int32_t, int32_t)
{
    if (!s_task && !mflNetPause.busy && mflNetSession()->isActive())
        mflNetSession()->eventSend(MFL_NET_EVENT_PAUSE);
    return 1;
}

// ---------------------------------------------------------------- the UI task

int32_t mflNetPauseStart(void *work, void *, UiTask *)
{
    s_work = static_cast<PauseWork *>(work);
    if (!s_work)
        return 1;
    for (int32_t i = 0; i < BUTTONS; i++)
        s_work->handles[i] = uiBindButton(gameSettings.pauseOpener, kButtons[i], 0, onButton);
    s_work->frames = 0;
    s_work->callback = mflNetSession()->frameCallbackAdd(onPeer);
    return 1;
}

int32_t mflNetPauseRun(void *)
{
    if (!s_work)
        return 1;
    const MflNetSession *s = mflNetSession();
    s_work->frames++;
    switch (s_step) {
    case 0: {
        int32_t secs = uiStatusWaitSeconds(mflNetPause.setPieceMode
                                               ? (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_FREE_KICK
                                                      ? WAIT_SET_PIECE_FREE_KICK
                                                      : WAIT_SET_PIECE)
                                               : WAIT_PAUSE);
        mflNetPause.countdown = uint16_t(secs > 0 ? secs * fps() : 0);
        if (mflNetPause.countdown == 0 && secs > 0)
            return 0;
        mflNetPanelCreate();
        // The match's own network input mode: 5 for the pause, 6 when it
        // already was 5 (a mode outside 1-5 keeps the send slots).
        mtNetInputModeRequest(netMatch.sync.inputMode == INPUT_MODE ? INPUT_MODE_AGAIN : INPUT_MODE);
        sndPlay(SND_LIST_OPENED);
        s_step = 1;
        return 0;
    }
    case 1:
        if (mflNetPause.countdown)
            mflNetPause.countdown--;
        if (promptStep())
            s_step = 2;
        return 0;
    case 2:
        if (mflNetPause.peerPaused) {
            s->flagsClear(MFL_NET_PAUSE_SIDE0 | MFL_NET_PAUSE_SIDE1);
            sndPlay(SND_PEER_RESUMED);
            return 1;
        }
        if ((s->flags() & MFL_NET_READY) && !mflNetPause.busy) {
            s->flagsClear(MFL_NET_PAUSE_SIDE0 | MFL_NET_PAUSE_SIDE1);
            mflNetPause.busy = 1;
            s->readyReset();
            s->eventSend(MFL_NET_EVENT_GO);
            sndPlay(SND_LIST_CLOSED);
            return 1;
        }
        return 0;
    default: return 1;
    }
}

int32_t mflNetPauseEnd(void *)
{
    if (!s_work)
        return 1;
    mflNetSession()->frameCallbackCancel(s_work->callback);
    if (!mflCommandListApplied())
        return 0;
    if (!mflNetPanelDestroy())
        return 0;
    for (int32_t h : s_work->handles)
        uiUnbind(h);
    if (s_work->suspended)
        uiBindingsResume();
    s_work = nullptr;
    s_task = nullptr;
    mflPauseStateSet(0);
    mflNetPause.busy = 1;
    return 1;
}

UiTask *mflNetPauseTaskHandle() { return s_task; }
int32_t mflNetPauseStep() { return s_step; }
int32_t mflNetPauseState() { return s_work ? s_work->prompt : -1; }
