// The command list's option screens and player pages (see mf_screens.h).
#include "prg/matchflow/mf_screens.h"

#include "core/heap.h"
#include "core/modslot.h"
#include "fs/loader.h"
#include "prg/camera/cam_director.h"
#include "prg/hud/hud_overlays.h"
#include "prg/match/core/records.h"
#include "prg/match/people/pads.h"
#include "prg/match/present/flags.h"
#include "prg/matchflow/mf_cmdlist.h"
#include "prg/matchflow/mf_menu_kit.h"
#include "prg/matchflow/mf_menus.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/matchflow/mf_pause_pending.h"
#include "prg/motion/motion.h"
#include "prg/ui/core/bind_input.h"
#include "prg/ui/text/font_table.h"
#include "snd/snd.h"


namespace {

// Opens two sorts of sub-menu from the command list, the option screens and the player pages. Each
// has a zero-filled heap record, a step task that waits for the screens to report done, and a
// finish function that frees the record. Both claim mflSubMenu, so one cannot open over the other.
// Bindings are suspended on opening and resumed by the finish, which also tells the command list
// that its sub-menu has ended. The screens are reached through function pointers, or through the
// training functions in the training kinds.
enum : int32_t {
    SCREEN_FONT = 27,
    TRAINING_SLOT = 4,
    SUB_MODE_PAGES = 4,
    SUB_MODE_SCREEN1 = 5,
    SUB_MODE_SCREEN2 = 6,
    FE_FLAG_8 = 8,
    FE_FLAG_9 = 9,
    CAMERA_KIND_PLAYER = 12,
    CAMERA_KIND_FALLBACK = 2,
    PAGES_COUNTDOWN = 2,
    MATCH_MOTION_BANK = 3,
    MOTION_REQUESTED = 1,
    MOTION_WAITING = 2,
};

FrontEndScreenCommand *s_screen;
PlayerPages *s_pages;

// A range test, so it depends on the order of the menu kinds: a kind inserted between the two ends
// counts as training.
bool trainingKind(uint8_t kind) { return kind >= MFL_MENU_FREE_TRAINING && kind <= MFL_MENU_TRAINING_3; }

void playerScreenFlagSet(int32_t flag, int32_t value)
{
    if (mflPlayerScreenFlagOf)
        mflPlayerScreenFlagOf(flag, value);
}

// Without a hook the screens count as closed, so the pages do not wait for anything.
int32_t playerScreensDone() { return mflPlayerScreensOf ? mflPlayerScreensOf() : 1; }

// ------------------------------------------------------------ option screens

int32_t screenStep(void *)
{
    FrontEndScreenCommand &c = *s_screen;
    switch (c.step) {
    case 0:
        if (!fsLoadAllIdle())
            return 0;
        // The screens' font; the match may hold it already (then it stays).
        if (!uiFontIsLoaded(SCREEN_FONT))
            c.fontLoaded = uiFontLoadCur(SCREEN_FONT) ? 1 : 0;
        c.step = 1;
        return 0;
    case 1:
    case 2: {
        // The training side's screen goes first, then the hook; with neither, the result is 1 and
        // the command ends on its first run.
        int32_t done = c.training ? trnScreenStep() : mflOptionScreenOf ? mflOptionScreenOf(c.screen) : 1;
        c.step = 2;
        if (!done)
            return 0;
        if (c.fontLoaded)
            uiFontUnload(SCREEN_FONT);
        c.fontLoaded = 0;
        // Screen 1 can leave the opener without a controller slot. The new opener is chosen before
        // the command list is bound again, so that the list binds with the new value.
        if (c.screen == 1 && mflControllerSlotOf(gameSettings.pauseOpener) < 0) {
            mflPauseOpenerRenew();
            mflCmdListRebind();
        }
        return 1;
    }
    default:
        return 1;
    }
}

void screenFinish(void *)
{
    uiBindingsResume();
    // Cleared before the record is freed so that it does not keep a dead address, and only if it
    // still points at this record.
    if (s_screen && mflSubMenu == s_screen)
        mflSubMenu = nullptr;
    memFree(s_screen);
    s_screen = nullptr;
    mflCmdListSubMenuEnded();
}

int32_t screenOpen(int32_t screen)
{
    if (s_screen || mflSubMenu) {
        sndPlay(SD_ERROR);
        return UI_BIND_CONSUME;
    }
    auto *c = static_cast<FrontEndScreenCommand *>(memCalloc(1, sizeof(FrontEndScreenCommand)));
    if (!c) {
        sndPlay(SD_ERROR);
        return UI_BIND_CONSUME;
    }
    c->screen = uint8_t(screen);
    // screenStep uses s_screen without a check, so that pointer must be set before the task first
    // runs. It is set only after the task exists, which leaves just the record to free on failure.
    c->task = mflMenuStepTaskCreate(screenStep, screenFinish, nullptr);
    if (!c->task) {
        memFree(c);
        sndPlay(SD_ERROR);
        return UI_BIND_CONSUME;
    }
    s_screen = c;
    mflSubMenu = c;
    uiBindingsSuspend();
    sndPlay(SD_DECIDE);
    // The training flag makes screenStep run the training side's screen, whose sub-mode is pushed
    // here: 5 for screen 1, 6 for screen 2.
    if (trainingKind(mflMenuKind())) {
        c->training = 1;
        sysSlotDeactivate(TRAINING_SLOT);
        trnSubModePush(screen == 1 ? SUB_MODE_SCREEN1 : SUB_MODE_SCREEN2);
    }
    return UI_BIND_CONSUME;
}

// ------------------------------------------------------------ player pages

bool openerDrivesASide()
{
    int32_t c = gameSettings.pauseOpener;
    // Values above 7 are no controller and count as driving no side, without being looked up.
    return c <= 7 && mflControllerSideOf(c) >= 0;
}

}  // namespace

FrontEndScreenCommand *mflFrontEndScreen() { return s_screen; }

int32_t (*mflOptionScreenOf)(int32_t screen);
int32_t (*mflPlayerScreensOf)();
void (*mflPlayerScreenFlagOf)(int32_t flag, int32_t value);
int32_t (*mflUnlockOwnedOf)(int32_t unlock);

int32_t mflUnlockOwned(int32_t unlock) { return mflUnlockOwnedOf ? mflUnlockOwnedOf(unlock) : 0; }
PlayerPages *mflPlayerPages() { return s_pages; }

int32_t mflOptionScreen1Open(int32_t, int32_t, int32_t, int32_t) { return screenOpen(1); }
int32_t mflOptionScreen2Open(int32_t, int32_t, int32_t, int32_t) { return screenOpen(2); }

void mflOptionScreenShowMatch(int32_t shown)
{
    mflCmdListShow(shown);
    // The scene call takes a hide flag, so the sense is reversed.
    mflMenuSceneHide(shown ? 0 : 1, nullptr);
}

void mflPauseOpenerRenew()
{
    int32_t c = mflSideController(0);
    if (c < 0)
        c = mflSideController(1);
    gameSettings.pauseOpener = uint8_t(c < 0 ? 0 : c);
}

int32_t mflPlayerPagesOpen(int32_t controller, int32_t, int32_t, int32_t)
{
    if (s_pages || mflSubMenu) {
        sndPlay(SD_ERROR);
        return UI_BIND_CONSUME;
    }
    auto *p = static_cast<PlayerPages *>(memCalloc(1, sizeof(PlayerPages)));
    if (!p) {
        sndPlay(SD_ERROR);
        return UI_BIND_CONSUME;
    }
    uiBindingsSuspend();
    s_pages = p;
    mflSubMenu = p;
    sndPlay(SD_DECIDE);
    int32_t slot = mflControllerSlotOf(controller);
    // A controller without a slot is kept as 255.
    p->padSlot = slot < 0 ? 255 : slot;
    if (trainingKind(mflMenuKind())) {
        p->training = 1;
        sysSlotDeactivate(TRAINING_SLOT);
        trnSubModePush(SUB_MODE_PAGES);
    }
    p->task = mflMenuStepTaskCreate([](void *) { return mflPlayerPagesStep(); }, [](void *) { mflPlayerPagesFinish(); },
                                    nullptr);
    mflPortsInUseUpdate();
    hudSnapshotProfileNames();
    mflPause.menuKind[1] = mflMenuKind();
    // Without a task nothing would call the finish, so it is called here to resume the bindings
    // and free the record; p must not be used after it.
    if (!p->task)
        mflPlayerPagesFinish();
    return UI_BIND_CONSUME;
}

int32_t mflPlayerPagesStep()
{
    PlayerPages *p = s_pages;
    if (!p)
        return 1;
    switch (p->state) {
    case 0: {
        uint8_t kind = mflMenuKind();
        // The two tests overlap: kinds 12, 4 and 5 set both flags. The comparison also takes in
        // any kind numbered above MFL_MENU_TRAINING_5.
        if (kind == MFL_MENU_TRAINING_12 || kind == MFL_MENU_TRAINING_4 || kind >= MFL_MENU_TRAINING_5)
            playerScreenFlagSet(FE_FLAG_8, 1);
        if (kind == MFL_MENU_TRAINING_12 || kind == MFL_MENU_TRAINING_4 || kind == MFL_MENU_TRAINING_5 ||
            kind == MFL_MENU_TRAINING_3)
            playerScreenFlagSet(FE_FLAG_9, 1);
        p->state = 1;
        return 0;
    }
    case 1:
        // mflPlayerPagesShowMatch sets this to 2 when the match is shown again. The first step
        // makes it 1, the second makes it 0 and lets the camera go, and only the third asks
        // whether the screens are done.
        if (p->countdown > 0) {
            if (--p->countdown == 0)
                mflPause.cameraHold = 0;
            return 0;
        }
        if (!(p->training ? mflPlayerPagesModuleReady() : playerScreensDone()))
            return 0;
        // The opener may have lost its side in these screens, so it is renewed before the command
        // list is bound again.
        if (!openerDrivesASide())
            mflPauseOpenerRenew();
        mflCmdListRebind();
        hudRefreshIfProfilesChanged();
        p->state = 2;
        return 1;
    default:
        return 1;
    }
}

void mflPlayerPagesFinish()
{
    PlayerPages *p = s_pages;
    // A second call finds no record and does nothing.
    if (!p)
        return;
    uiBindingsResume();
    mflCmdListRefresh();
    if (mflSubMenu == p)
        mflSubMenu = nullptr;
    memFree(p);
    s_pages = nullptr;
    mflCmdListSubMenuEnded();
}

int32_t mflPlayerPagesMotionWait()
{
    // Without a pages record (another screen asks) the request is kept here.
    static uint8_t s_request;
    uint8_t &request = s_pages ? s_pages->motionRequest : s_request;
    // Outside the shoot-out's menu there is nothing to wait for. Clearing the static request lets
    // a later wait ask for the bank again; the one in the pages record goes with that record.
    if (mflMenuKind() != MFL_MENU_SHOOTOUT || motIsBankLoaded(MATCH_MOTION_BANK)) {
        s_request = 0;
        return 1;
    }
    // Nothing else brings the bank back: the first wait asks for it.
    if (request == 0)
        motLoadBank(MATCH_MOTION_BANK);
    // The first waiting call finds 0, asks for the bank and leaves 1; later calls leave 2 and do
    // not ask again.
    request = request == 0 ? uint8_t(MOTION_REQUESTED) : uint8_t(MOTION_WAITING);
    return 0;
}

void mflPlayerPagesShowMatch(int32_t show)
{
    PlayerPages *p = s_pages;
    if (!show) {
        mflCmdListShow(0);
        mflMenuSceneHide(1, p ? &p->savedScene[0] : nullptr);
        return;
    }
    mflCmdListShow(1);
    mflMenuSceneHide(0, p ? &p->savedScene[0] : nullptr);
    // With exactly one human the camera options are left alone. With none, the follow setting is
    // dropped and the current kind is stored; with several, camera kind 12 is replaced by kind 2
    // and other kinds stay.
    if (mflHumanControllerCount() != 1) {
        if (mflHumanControllerCount() == 0) {
            mflPause.cameraFollowCopy = CAM_FOLLOW_NONE;
            hudCamMenuStoreOptions(camState.kind);
        } else if (camState.kind == CAMERA_KIND_PLAYER) {
            hudCamMenuStoreOptions(CAMERA_KIND_FALLBACK);
        }
    }
    if (p)
        p->countdown = PAGES_COUNTDOWN;
    // Holds the camera until the countdown in mflPlayerPagesStep runs out.
    mflPause.cameraHold = 1;
}
