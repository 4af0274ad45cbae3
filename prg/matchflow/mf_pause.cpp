// The pause flow (see mf_pause.h): bindings, the watch tasks, the in-play
// pause step and the menu kind.
#include "prg/matchflow/mf_pause.h"

#include <cstring>

#include "core/heap.h"
#include "core/modslot.h"
#include "fs/loader.h"
#include "gfx/gfx.h"
#include "input/pad.h"
#include "prg/camera/cam_director.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/people/pads.h"
#include "prg/match/present/camera.h"
#include "prg/match/present/flags.h"
#include "prg/match/services/svc_net.h"
#include "prg/matchflow/mf_cmdlist.h"
#include "prg/matchflow/mf_pause_pending.h"
#include "prg/matchflow/mf_net.h"
#include "prg/model/model.h"
#include "prg/scene/scene.h"
#include "prg/ui/core/bind_input.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/sprite/lay_layout.h"
#include "snd/snd.h"

// The menu resources start unloaded and no binding is held.
MflPauseFlow mflPause;

// Maps a controller number to its bit in the port masks: controller 1 has bit 4, and controllers 2
// to 4 have bits 1 to 3.
const uint8_t kMflPortOrder[8] = {0, 4, 1, 2, 3, 5, 6, 7};
// Goes from mask bit back to controller, so entry 4 is 1. The two tables have to be changed
// together.
const uint8_t kMflPortOrderInverse[8] = {0, 2, 3, 4, 1, 5, 6, 7};

namespace {

enum : int32_t { CONTROLLERS = 8, MENU_HEAP_AREA = 11, TRAINING_GAME = 5, SHOOTOUT_GAME = 7 };
enum : uint8_t { NO_CONTROLLER = 255, LAST_PORT = 7 };
constexpr CueCode CMD_LIST_OPENED = 0x82000000;

bool networkMatch() { return mtNet.isActive() != 0; }

int32_t pauseButtonHandler(int32_t controller, int32_t, int32_t, int32_t)
{
    mflPausePressed(controller);
    return UI_BIND_CONSUME;
}

int32_t netPauseButtonHandler(int32_t controller, int32_t button, int32_t mode, int32_t id)
{
    mflNetPauseButton(controller, button, mode, id);
    return UI_BIND_CONSUME;
}

void unbindPauseButtons()
{
    for (int32_t &h : mflPause.pauseBindings) {
        // -1 means no binding is held, so calling this twice releases nothing twice.
        if (h != -1)
            uiUnbind(h);
        h = -1;
    }
}

UiTask *taskListed(UiTaskFn run)
{
    // The result may be null; the stored pointer then simply gives taskDestroy() nothing to do.
    UiTask *t = uiTaskCreate(nullptr, run, nullptr, 0, nullptr);
    if (t)
        uiTaskAdd(t);
    return t;
}

void taskDestroy(UiTask **t)
{
    if (*t)
        uiTaskDestroy(*t);
    *t = nullptr;
}

// The model animation runs while the list is open only when asked.
void modelUpdateKeep() { mdlEnableUpdate(mflPause.modelUpdateFlag); }

// The camera menu's choice goes to the camera: at once while the scene
// runs under the list, else when the list closes.
void cameraApply()
{
    // The flag is cleared at the end, so one change in the menu is applied once, either under the
    // open list or on closing.
    if (!mflPause.cameraChanged)
        return;
    camState.kind = mflPause.cameraKindCopy;
    camState.swingSetting = mflPause.cameraSwingCopy;
    camState.followed = mflPause.cameraFollowCopy;
    mtFogApply(2);
    mflPause.cameraChanged = 0;
}

// A camera menu change goes to the camera before the in-play camera runs.
void cameraWhileOpen()
{
    // Needs both a scene that is still updating and a menu started in mode 1; otherwise the choice
    // waits for afterClose().
    if (!mdlUpdateEnabled() || mflPause.menuStartedMode != 1)
        return;
    cameraApply();
    camUpdateInPlay();
}

// The list has closed: once the loader and the list's heap are quiet the
// changes apply and play resumes.
void afterClose()
{
    // Runs again each frame while the pause is closing, until both are quiet.
    if (!fsLoadAllIdle() || mflCmdListHeapBusy())
        return;
    // applyPending suppresses the applying for one closing, and a networked match does not apply
    // the list's changes here.
    if (!networkMatch() && !mflPause.applyPending)
        mflCmdListApplyChanges();
    mflPause.applyPending = 0;
    cameraApply();
    mdlEnableUpdate(1);
    // Clearing netListOpen stops mflMenuRootTask() from running the menu in a networked match.
    // When the pause is not the peer's, its end is also sent. Offline, play resumes by the paused
    // state itself.
    if (mflPause.peerPaused) {
        mflPause.netListOpen = 0;
    } else if (networkMatch()) {
        mflPause.netListOpen = 0;
        mflNetPauseEndSend();
    } else {
        gameSettings.paused = MFL_PAUSE_RUNNING;
    }
}

}  // namespace

int32_t mflControllerSlotOf(int32_t controller)
{
    // Over the network controller 0 alone counts as in play.
    if (networkMatch())
        return controller == 0 ? 0 : -1;
    for (int32_t s = 0; s < MT_PAD_SLOTS; s++)
        if (mtPadSlots[s].port == controller)
            return s;
    // A controller known just from the settings returns its own number, not a pad slot. Use the
    // sign of the result to tell whether it is in play.
    if (controller == gameSettings.sideController[0] || controller == gameSettings.sideController[1])
        return controller;
    return -1;
}

uint16_t mflPortsInUseUpdate()
{
    // The bits are in port order, to be compared with padConnectedMask(): controllers 0 and 1 give
    // 0x11, not 0x03.
    uint16_t mask = 0;
    for (int32_t n = 0; n < CONTROLLERS; n++)
        if (mflControllerSlotOf(n) >= 0)
            mask = uint16_t(mask | (1u << kMflPortOrder[n]));
    mflPause.portsInUse = mask;
    return mask;
}

int32_t mflControllersInUseCount()
{
    int32_t n = 0;
    for (int32_t c = 0; c < CONTROLLERS; c++)
        n += mflControllerSlotOf(c) >= 0 ? 1 : 0;
    return n;
}

int32_t mflHumanControllerCount()
{
    int32_t n = 0;
    // Counts pad slots and not controllers, so the side controllers of the settings do not add to
    // it.
    for (const PadSlot &slot : mtPadSlots)
        n += slot.port < MT_PAD_CPU_PORT ? 1 : 0;
    return n;
}

int32_t mflSideController(int32_t side)
{
    for (const PadSlot &slot : mtPadSlots)
        if (slot.team == side && slot.port < MT_PAD_CPU_PORT)
            return slot.port;
    // The settings are asked only when no human pad slot plays for the side. A value above 7, such
    // as 255, means no controller and gives -1.
    uint8_t c = side == 0 || side == 1 ? gameSettings.sideController[side] : uint8_t(NO_CONTROLLER);
    return c <= LAST_PORT ? int32_t(c) : -1;
}

int32_t mflControllerSideOf(int32_t controller)
{
    // Slots whose team is neither 0 nor 1 are passed over, and the settings then decide.
    for (const PadSlot &slot : mtPadSlots)
        if (slot.port == controller && slot.team <= 1)
            return slot.team;
    if (controller == gameSettings.sideController[0])
        return 0;
    return controller == gameSettings.sideController[1] ? 1 : -1;
}

int32_t mflPauseButtonsBind()
{
    mflPortsInUseUpdate();
    UiBindHandler handler = networkMatch() ? netPauseButtonHandler : pauseButtonHandler;
    int32_t bound = 0;
    for (int32_t c = 0; c < CONTROLLERS; c++) {
        int32_t &h = mflPause.pauseBindings[c];
        // An old binding is released first, so the function may be called again when controllers
        // change.
        if (h != -1)
            uiUnbind(h);
        h = -1;
        if (mflControllerSlotOf(c) < 0)
            continue;
        h = uiBindButton(c, MFL_PAUSE_BUTTON, 0, handler);
        bound += h != -1 ? 1 : 0;
    }
    // With no controller in play the first one still pauses.
    if (bound == 0)
        mflPause.pauseBindings[0] = uiBindButton(0, MFL_PAUSE_BUTTON, 0, handler);
    // The fallback binding is not counted: 0 is returned although controller 0 can pause.
    return bound;
}

void mflPauseStateSet(int32_t value) { gameSettings.paused = uint8_t(value); }

void mflPausePressed(int32_t port)
{
    // While a pad loss is latched no pause is opened; mflPadLossTask() clears the latch before it
    // calls here.
    if (mflPause.padLossLatch)
        return;
    // Recorded even when the tests below refuse the pause.
    mflPause.savedPortMask = padPortMask();
    if (gameSettings.playRunning != 1 || gameSettings.paused != MFL_PAUSE_RUNNING || !gfxDeviceUsable())
        return;
    uiBindingsSuspend();
    gameSettings.pauseOpener = uint8_t(port);
    // Sends mflPauseMenuRun() back to its opening step; setting paused below is what lets the root
    // task call it.
    mflPause.pauseStep = 0;
    gameSettings.paused = MFL_PAUSE_OPEN;
}

// A device serves four ports: when it is gone (its group's bits are not
// all in the port mask recorded at the loss), every used port of its group
// counts as lost.
uint32_t mflPadLossPorts(uint32_t inUse, uint32_t lost, uint32_t saved)
{
    // Judged only when a port other than the group's first is in use. With inUse 0x13, lost 0x02
    // and saved 0x11, the low group is incomplete and lost becomes 0x03; port 4 is not touched.
    if ((inUse & 0x0Eu) && (saved & 0x0Fu) != 0x0Fu)
        lost |= inUse & 0x0Fu;
    if ((inUse & 0xE0u) && (saved & 0xF0u) != 0xF0u)
        lost |= inUse & 0xF0u;
    return lost;
}

int32_t mflPadLossTask(void *)
{
    // Watches offline play alone, and not during a pause or when a break is requested.
    if (networkMatch() || gameSettings.playRunning == 0 || gameSettings.paused || gameSettings.breakRequest)
        return 0;
    uint32_t inUse = mflPause.portsInUse;
    uint32_t lost = inUse & ~padConnectedMask();
    if (lost == 0) {
        // The pad came back before the second look, so no pause follows.
        mflPause.padLossLatch = 0;
        return 0;
    }
    // A loss takes two runs: the first records the port mask and latches, and the second acts if a
    // port is still missing.
    if (!mflPause.padLossLatch) {
        mflPause.savedPortMask = padPortMask();
        mflPause.padLossLatch = 1;
        return 0;
    }
    // Must be cleared before the call below, because mflPausePressed() returns at once while it is
    // set.
    mflPause.padLossLatch = 0;
    lost = mflPadLossPorts(inUse, lost, mflPause.savedPortMask);
    // The lowest lost port opens the pause, and one pause serves for all. Bit 4 is turned back
    // into controller 1.
    for (int32_t b = 0; b < CONTROLLERS; b++)
        if (lost & (1u << b)) {
            mflPausePressed(kMflPortOrderInverse[b]);
            break;
        }
    return 0;
}

void mflMenuTasksStart(int32_t mode)
{
    // These resets take place even when the function returns early below.
    gameSettings.playRunning = 0;
    gameSettings.paused = MFL_PAUSE_RUNNING;
    gameSettings.breakRequest = 0;
    mflPause.netPauseFlag = mflPause.peerPaused = mflPause.netPauseBusy = mflPause.netListOpen = 0;
    UiLayout *layout = uiLayoutFind(MFL_MENU_LAYOUT);
    // A menu already started in mode 1 keeps its tasks, so they are not created twice; without the
    // layout none are made.
    if (!layout || mflPause.menuStartedMode == 1)
        return;
    if (mode == 1) {
        // Forgets the old handles, so the binding call below has nothing to release.
        for (int32_t &h : mflPause.pauseBindings)
            h = -1;
        mflPauseButtonsBind();
        mflPause.competitionClass1 = carCompetitionClass() == 1 ? 1 : 0;
    }
    mflPause.menuLayout = layout;
    mflPause.menuStartedMode = uint8_t(mode);
    mflPortsInUseUpdate();
    mflPause.rootTask = taskListed(mflMenuRootTask);
    // A networked match's pause is the network root task's, run from the
    // play frame (mf_net_pause.cpp); offline a lost controller pauses.
    if (!networkMatch())
        mflPause.padLossTask = taskListed(mflPadLossTask);
}

void mflMenuTasksStop()
{
    // The pointers become null, so a second stop does nothing to the tasks.
    taskDestroy(&mflPause.rootTask);
    taskDestroy(&mflPause.netTask);
    taskDestroy(&mflPause.padLossTask);
    unbindPauseButtons();
    gameSettings.playRunning = 0;
    gameSettings.paused = MFL_PAUSE_RUNNING;
    // Lets mflMenuTasksStart() start the menu again; it refuses while this is 1.
    mflPause.menuStartedMode = 0;
}

int32_t mflMenuRootTask(void *)
{
    if (gameSettings.paused == MFL_PAUSE_RUNNING || gameSettings.breakRequest)
        return 0;
    // Offline the menu runs as soon as the game is paused, but in a networked match only while the
    // list is open.
    if ((!networkMatch() && !mflPause.peerPaused) || mflPause.netListOpen)
        mflPauseMenuRun();
    return 0;
}

void mflPauseMenuRun()
{
    mflPause.frameCount++;
    switch (mflPause.pauseStep) {
    case 0:
        sndPlay(SD_PAUSE);
        if (!networkMatch())
            sndPlay(CMD_LIST_OPENED);
        mflPause.pauseStep = 1;
        return;
    case 1:
        modelUpdateKeep();
        // Opening may take several frames; the step stays at 1 until the list reports that it is
        // open.
        if (mflCmdListOpen()) {
            mflCmdListSaveSelection();
            mflPause.pauseStep = 2;
        }
        return;
    case 2:
        modelUpdateKeep();
        cameraWhileOpen();
        // This step goes on through the closing, and afterClose() ends the pause. The step number
        // stays 2 until the next pause resets it.
        if (gameSettings.paused == MFL_PAUSE_CLOSING)
            afterClose();
        else if (networkMatch() && (mflPause.portsInUse & ~padConnectedMask()))
            mflPause.savedPortMask = padPortMask();
        return;
    default:
        mflPause.pauseStep = 0;
        return;
    }
}

int32_t mflPhaseIfMatchModule(int32_t level)
{
    // The phase is asked only when the match module is in its slot and active; -1 otherwise.
    if (sysSlotModule(MFL_MATCH_MODULE_SLOT) != MFL_MATCH_MODULE || !sysSlotIsActive(MFL_MATCH_MODULE_SLOT))
        return -1;
    return mtPhaseGet(level);
}

uint8_t mflMenuKind()
{
    uint32_t mode = gameSettings.matchType;
    if (mode == TRAINING_GAME) {
        switch (gameSettings.trainingKind) {
        case 0: return gameSettings.trainingVariant == 1 ? MFL_MENU_FREE_TRAINING_1 : MFL_MENU_FREE_TRAINING;
        case 1:
        case 2: return MFL_MENU_TRAINING_12;
        case 3: return MFL_MENU_TRAINING_3;
        case 4: return MFL_MENU_TRAINING_4;
        case 5: return MFL_MENU_TRAINING_5;
        default: return MFL_MENU_ORDINARY;
        }
    }
    if (mode == SHOOTOUT_GAME)
        return MFL_MENU_SHOOTOUT;
    bool shootout = mflPhaseIfMatchModule(MT_LEVEL_PHASE) == MT_PHASE_SHOOTOUT;
    // In these modes a shootout comes before the league or cup menu.
    if (mode == 1 || mode == 4)
        return shootout ? MFL_MENU_SHOOTOUT : carIsLeagueFormat() ? MFL_MENU_LEAGUE : MFL_MENU_CUP;
    if (mode == 2)
        return shootout ? MFL_MENU_SHOOTOUT : MFL_MENU_CUP;
    // Tested after modes 1, 2 and 4, which therefore keep their own menus over the network. For
    // the remaining modes the network menu comes before the shootout's.
    if (networkMatch())
        return MFL_MENU_NETWORK;
    return shootout ? MFL_MENU_SHOOTOUT : MFL_MENU_ORDINARY;
}

void mflMenuSceneHide(int32_t open, uint8_t *save)
{
    // Read at both opening and closing, so the kind must not change in between, or the training
    // hooks would not match.
    uint8_t kind = mflPause.menuKind[0];
    bool trainingHooks = kind == MFL_MENU_TRAINING_12 || kind == MFL_MENU_TRAINING_4 || kind == MFL_MENU_TRAINING_5;
    bool inBreak = mflBreakRunning() != 0;
    if (open) {
        mdlEnable(0);
        objEnable(0);
        if (inBreak) {
            mflStatusLinesShow(0);
        } else {
            // The value kept here goes back on closing, so the caller must pass the same storage
            // both times.
            if (save)
                *save = hudSlot1Keep();
            if (trainingHooks)
                trnMenuPauseHook(kind);
            mtReqHudVisible(0);
        }
        if (networkMatch())
            mflStatusLinesMove(1);
        return;
    }
    // In a break closing brings back the objects but leaves the models and status lines as the
    // opening set them.
    if (!inBreak) {
        mdlEnable(1);
        // The models are drawn again but stay still; afterClose() turns their update on when play
        // resumes.
        mdlEnableUpdate(0);
        mtReqHudVisible(1);
        if (trainingHooks)
            trnMenuResumeHook(kind);
        // Without storage 0 is put back.
        hudSlot1PutBack(save ? *save : 0);
    }
    objEnable(1);
    if (networkMatch())
        mflStatusLinesMove(0);
}
