// The break task and the break menu (see mf_break.h).
#include "prg/matchflow/mf_break.h"

#include <cstring>

#include "core/heap.h"
#include "core/modslot.h"
#include "core/random.h"
#include "fs/loader.h"
#include "prg/match/core/match.h"
#include "prg/match/core/preplay.h"
#include "prg/match/core/records.h"
#include "prg/match/people/people.h"
#include "prg/data/fixture.h"
#include "prg/data/team_sheet.h"
#include "prg/match/present/camera.h"
#include "prg/match/rules/period_end.h"
#include "prg/match/rules/rules.h"
#include "prg/match/services/svc_net.h"
#include "prg/matchflow/matchflow.h"
#include "prg/matchflow/mf_net_end.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/matchflow/mf_pause_frame.h"
#include "prg/matchflow/mf_pause_pending.h"
#include "prg/matchflow/mf_report.h"
#include "prg/matchflow/mf_restart.h"
#include "prg/matchflow/mf_team_change.h"
#include "prg/model/model.h"
#include "prg/motion/motion.h"
#include "prg/scene/scene.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/core/ui_system.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/team/flag_bank.h"
#include "prg/ui/text/font_table.h"
#include "prg/ui/text/msg_bank.h"
#include "shell/shell_modes.h"
#include "snd/snd.h"

// Runs the stop at the end of a match period as two nested step machines, both called once per
// frame. The outer one, mflPauseTask, waits for a break request, lets file loading settle, then
// runs mflPauseMenu until it hands back continue or restart. The inner one loads the menu's
// resources, changes the music, runs one screen at a time and takes it all down again. Both keep
// their place in mflBreak, and they talk to the match through gameSettings. mflPauseTaskCreate has
// to run first, and mflBreakWithoutMenu moves the match on without either machine.
MflBreakState mflBreak;
const CueCode kMflBreakTunes[MFL_BREAK_TUNES] = {0x9a040c15, 0x9a040c16, 0x9a040c17,
                                                 0x9a040c18, 0x9a040c19, 0x9a040c1a};

namespace {

// The AFTER codes say what follows the period just ended; mflMatchFinished takes any other code as
// the end of the match. SHOOTOUT_PERIOD shares the value 4 but is a period number for mtSetPeriod,
// not an after-period code.
enum : uint8_t { AFTER_SHOOTOUT = 4, AFTER_NEXT_HALF = 5, AFTER_EXTRA_TIME = 6, SHOOTOUT_PERIOD = 4 };
enum : int32_t {
    MENU_HEAP_AREA = 11,
    BREAK_FONT = 24,
    BREAK_MSG_FILE = 12,
    BREAK_TEXPACK = 35,
    BREAK_FLAG_BANK = 1,
    LAYOUT_OFFLINE = 0x1015F,
    LAYOUT_NETWORK = 0x1015D,
    MUSIC_CHANNEL = 3,
    MUSIC_FADE_FRAMES = 10,
    TUNE_FADE_FRAMES = 60,
    UI_FADE_STEP = 256 / 32,
    USER_TEAM_A = 289,
    USER_TEAM_B = 290,
    RAINY = 1,
    SHOOTOUT_BANK = 5,
};
// Bits of mflBreak.loaded, one for each resource the menu brought in itself.
enum : uint8_t {
    LOADED_FONT = 1,
    LOADED_BANK = 2,
    LOADED_PACK = 4,
    LOADED_LAYOUT = 8,
    LOADED_FLAGS = 16,
    LOADED_TEAM_CHANGE = 32,
};
constexpr CueCode MATCH_MUSIC = 0x96140CCB;
const int32_t kSoundGroupsStopped[3] = {29, 26, 3};

// The engine's end of a period is the break request; both go together.
void breakRequestClear()
{
    // taskWait turns a set matchEnded into a new breakRequest, so clearing only one of the two
    // would open the break again on the next wait.
    gameSettings.breakRequest = 0;
    gameSettings.matchEnded = 0;
}

uint8_t afterPeriodCode() { return mtPeriodEnd.afterPeriodCode; }

bool rainy() { return matchSetup.weather == RAINY; }

void moduleSlotClear() { sysSlotDeactivate(sysModuleSlot(MFL_BREAK_MODULE)); }

// ------------------------------------------------------------ resources

void resourcesLoad()
{
    uint8_t &loaded = mflBreak.loaded;
    loaded = 0;
    const int32_t areas[2] = {MENU_HEAP_AREA, MENU_HEAP_AREA};
    // A resource that is already present gets no bit, so resourcesRelease leaves it for whoever
    // loaded it. The bank, pack, layout and flags below follow the same pattern.
    if (!uiFontIsLoaded(BREAK_FONT) && uiFontLoadCur(BREAK_FONT))
        loaded |= LOADED_FONT;
    uint32_t bank = uiLangMsgFile(BREAK_MSG_FILE);
    if (!uiMsgFindBank(bank) && uiMsgLoadCur(bank))
        loaded |= LOADED_BANK;
    uint32_t pack = uiLangResourceId(BREAK_TEXPACK);
    if (!uiTexPackFind(pack) && uiTexPackLoadCur(pack))
        loaded |= LOADED_PACK;
    // The layout id is kept because the wait in step 2, mflBreakLayout and the release all look
    // the layout up by it.
    mflBreak.layout = mflBreak.netMatch ? LAYOUT_NETWORK : LAYOUT_OFFLINE;
    if (!uiLayoutFind(mflBreak.layout) && uiLayoutLoad(mflBreak.layout, areas, nullptr))
        loaded |= LOADED_LAYOUT;
    if (!uiFlagBankIsLoaded(BREAK_FLAG_BANK) && uiFlagBankLoadCur(BREAK_FLAG_BANK))
        loaded |= LOADED_FLAGS;
    if (mflTeamChangeAvailable()) {
        mflTeamChangeLoadRes();
        loaded |= LOADED_TEAM_CHANGE;
    }
}

// Only what the break menu loaded itself goes.
void resourcesRelease()
{
    uint8_t loaded = mflBreak.loaded;
    if (loaded & LOADED_FONT)
        uiFontUnload(BREAK_FONT);
    // The id is worked out again here rather than stored, so it has to come out the same as it did
    // at load time.
    if (loaded & LOADED_BANK)
        uiMsgUnload(uiLangMsgFile(BREAK_MSG_FILE));
    if (loaded & LOADED_PACK)
        uiTexPackUnload(uiLangResourceId(BREAK_TEXPACK));
    if (loaded & LOADED_LAYOUT)
        uiLayoutUnload(mflBreak.layout);
    if (loaded & LOADED_FLAGS)
        uiFlagBankUnload(BREAK_FLAG_BANK);
    if (loaded & LOADED_TEAM_CHANGE)
        mflTeamChangeReleaseRes(0);
    mflBreak.loaded = 0;
}

// ------------------------------------------------------------ screens

MflScreenFn screenFor(int32_t next)
{
    switch (next) {
    case MFL_SCREEN_ROOT: return mflPauseRootStep;
    case MFL_SCREEN_TEAM_PLAN: return mflBreakTeamPlanScreen;
    case MFL_SCREEN_INFO:
    case MFL_SCREEN_INFO_LAST: return mflInfoPagesStep;
    case MFL_SCREEN_PLAYERS: return mflPlayerPageStep;
    case MFL_SCREEN_TEAM_CHANGE: return mflTeamChangeStep;
    default: return nullptr;
    }
}

void screenEnter(int32_t next)
{
    // Both info codes lead to the same screen function; this flag alone tells it to open at the
    // last page.
    mflPauseFrameInfoAtLast(next == MFL_SCREEN_INFO_LAST);
    mflBreak.screen = screenFor(next);
    // The screen advances this step through a pointer, so a new screen must find it at 0.
    mflBreak.screenStep = 0;
}

void menuEnd(int32_t result)
{
    sndPlayWithFade(mflBreak.tune, TUNE_FADE_FRAMES);
    mflBreak.result = result;
    // Step 4 waits for the music channel to fall quiet and takes the menu down; step 5 then
    // returns the stored result.
    mflBreak.menuStep = 4;
}

void menuScreens()
{
    if (mflBreak.netMatch && mflBreakNetSync())
        mflPauseFrameRefresh();
    mflPauseFrameTick();
    // With no screen set, the root screen is entered.
    int32_t next = mflBreak.screen ? mflBreak.screen(&mflBreak.screenStep) : MFL_SCREEN_ROOT;
    switch (next) {
    case MFL_SCREEN_STAY: return;
    case MFL_SCREEN_CONTINUE:
        // This only starts the fade; step 4 keeps calling uiFadeRun until it reports completion,
        // which also covers a restart.
        uiFadeRun(1, UI_FADE_STEP);
        menuEnd(MFL_BREAK_CONTINUE);
        return;
    case MFL_SCREEN_RESTART: menuEnd(MFL_BREAK_RESTART); return;
    default:
        if (next >= MFL_SCREEN_ROOT && next <= MFL_SCREEN_INFO_LAST)
            screenEnter(next);
        else
            menuEnd(mflBreak.result);
        return;
    }
}

// ------------------------------------------------------------ the task

void prepare()
{
    mflBreak.menuStep = 0;
    mflBreak.screen = nullptr;
    mflBreak.screenStep = 0;
    mflBreak.result = 0;
    mflTeamChangeFlagClear();
    std::memset(&mflBreak.net, 0, sizeof mflBreak.net);
    // Read before objEnable(0) below, since taskMenu uses it to bring the scene objects back only
    // if they were on.
    mflBreak.objectsOn = uint8_t(objEnabled());
    mdlEnable(0);
    objEnable(0);
    mflReportPrepare();
    for (int32_t side = 0; side < 2; side++) {
        uint16_t team = matchSetup.teamId[side];
        mflBreak.teams[side] = team;
        mflBreak.userTeam[side] = team == USER_TEAM_A || team == USER_TEAM_B ? 1 : 0;
    }
    mflBreak.shortSide = mtSquadStatus() != 0 ? 1 : 0;
}

void taskWait()
{
    // An ended period and a direct break request meet here and take the same path from now on.
    if (gameSettings.matchEnded)
        gameSettings.breakRequest = 1;
    // matchEndRequest is set by mflBreakContinue once the match is over, and from then on no
    // further break opens.
    if (!gameSettings.breakRequest || gameSettings.matchEndRequest)
        return;
    // Held for the whole break, so the layout, the waits and the teardown all follow the same
    // choice even if the session's state changes meanwhile.
    mflBreak.netMatch = mtNet.isActive() ? 1 : 0;
    // Cleared before the callback is registered, so a peer ending early is not wiped out again.
    mflBreak.peerEnded = 0;
    mflBreak.netCallback = mflBreak.netMatch ? mflNetBreakCallbackAdd(mflBreakNetCallback) : 0;
    gameSettings.paused = MFL_PAUSE_OPEN;
    sysModuleActivate(MFL_BREAK_MODULE);
    mflBreak.taskStep = 2;
}

void taskPrepare()
{
    if (!fsLoadAllIdle())
        return;
    // Recovery is for a match that goes on; mflBreakWithoutMenu applies the same rule.
    if (!mflMatchFinished())
        mtBreakRecovery();
    mtCameraModeSet(MT_CAM_MODE_NONE);
    prepare();
    mflBreak.taskStep = 3;
}

void taskMenu()
{
    int32_t r = mflPauseMenu();
    if (r == MFL_BREAK_CONTINUE) {
        mflNetBreakCallbackCancel(mflBreak.netCallback);
        breakRequestClear();
        gameSettings.paused = MFL_PAUSE_RUNNING;
        moduleSlotClear();
        // Taken before mflBreakContinue changes the period and phase, so the branches below judge
        // the break that was just shown.
        bool finished = mflMatchFinished() != 0;
        mflBreakContinue();
        // The scene objects come back as the break found them; a network
        // match's result counts once, when it has ended, and the session
        // leaves its match frames with the end-of-match menu's choice, or
        // on the lost connection when the peer went during the menu.
        if (!finished) {
            if (mflBreak.objectsOn)
                objEnable(1);
        } else if (mflBreak.netMatch && mflNetLossHeld()) {
            mflNetLossEnd();
        } else if (mflBreak.netMatch) {
            // When the peer ended during the break, the result screen and the count are skipped,
            // but the match is still closed below.
            if (!mflBreak.peerEnded) {
                mflResultScreenTask();
                netSessionResultCount();
            }
            mflNetMatchOver();
        }
        // Back to waiting: the same task serves the next break.
        mflBreak.taskStep = 1;
    } else if (r == MFL_BREAK_RESTART) {
        mflRestartStepsReset();
        mflBreak.taskStep = 4;
    }
}

int32_t taskRestart()
{
    // Called every frame until the restart's own steps are done; nothing below runs before that.
    if (!mflMatchRestartStep())
        return 0;
    moduleSlotClear();
    sysModeSet(0, gameSettings.matchType == MFL_GAME_SHOOTOUT ? SYS_MODE_MATCH_PLAY2 : SYS_MODE_PRE_MATCH);
    mflMatchMainReset();
    mflMenuTasksStop();
    mflBreak.task = nullptr;
    // Step 0 lets mflPauseTaskCreate make a new task for the restarted match.
    mflBreak.taskStep = 0;
    mflNetBreakCallbackCancel(mflBreak.netCallback);
    breakRequestClear();
    // The only path on which mflPauseTask returns something other than 0.
    return 1;
}

}  // namespace

void mflPauseTaskCreate()
{
    // A second call while a task exists does nothing. If creation fails below, the step stays 0
    // and a later call can try again.
    if (mflBreak.taskStep != 0)
        return;
    mflBreak.task = uiTaskCreate(nullptr, mflPauseTask, nullptr, 0, nullptr);
    if (!mflBreak.task)
        return;
    uiTaskAdd(mflBreak.task);
    mflBreak.taskStep = 1;
    // Drops a request left from before, which would otherwise open a break on the task's first
    // frame.
    gameSettings.breakRequest = 0;
}

void mflPauseTaskDestroy()
{
    // The report records of the last break go with the match.
    mflReportFree();
    if (mflBreak.task)
        uiTaskDestroy(mflBreak.task);
    mflBreak.task = nullptr;
    mflBreak.taskStep = 0;
}

int32_t mflPauseTask(void *)
{
    switch (mflBreak.taskStep) {
    case 1: taskWait(); return 0;
    case 2: taskPrepare(); return 0;
    case 3: taskMenu(); return 0;
    case 4: return taskRestart();
    default: return 0;
    }
}

int32_t mflBreakNetCallback()
{
    // Recorded even when a break is already requested, because taskMenu reads it at the end; only
    // without a request is the status closed and 1 returned.
    mflBreak.peerEnded = 1;
    if (gameSettings.breakRequest)
        return 0;
    netSessionStatusClose();
    return 1;
}

UiLayout *mflBreakLayout() { return uiLayoutFind(mflBreak.layout); }

int32_t mflBreakRunning() { return mflBreak.taskStep >= 2 ? 1 : 0; }

int32_t mflMatchFinished()
{
    // A nonzero squad status ends the match whatever the code: code 5 with status 0 plays on, code
    // 5 with status 1 is finished.
    uint8_t code = afterPeriodCode();
    return mtSquadStatus() != 0 || (code != AFTER_SHOOTOUT && code != AFTER_NEXT_HALF && code != AFTER_EXTRA_TIME)
               ? 1
               : 0;
}

void mflBreakContinue()
{
    bool finished = mflMatchFinished() != 0;
    uint8_t code = afterPeriodCode();
    gameSettings.matchEnded = 0;
    if (!finished && code == AFTER_SHOOTOUT) {
        matchState.sceneStep = 0;
        mtSetPeriod(SHOOTOUT_PERIOD);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_SHOOTOUT);
    } else if (!finished) {
        // The next half and extra time both just move on one period, for example from 1 to 2.
        mtSetPeriod(uint8_t(gameSettings.currentPeriod + 1));
        mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_PERIOD);
    } else {
        gameSettings.matchEndRequest = 1;
    }
}

int32_t mflBreakWithoutMenu()
{
    bool finished = mflMatchFinished() != 0;
    if (!finished)
        mtBreakRecovery();
    mflBreakContinue();
    // mflBreakContinue has already cleared matchEnded, so only this flag is left. The return value
    // is the reverse of mflMatchFinished: 1 means play goes on.
    gameSettings.breakRequest = 0;
    return finished ? 0 : 1;
}

int32_t mflPauseMenu()
{
    switch (mflBreak.menuStep) {
    case 0:
        if (motIsBankLoaded(SHOOTOUT_BANK))
            motFreeBank(SHOOTOUT_BANK);
        if (!memAreaExists(MENU_HEAP_AREA))
            memAreaCreateClosed(MENU_HEAP_AREA);
        // If the area could not be made, the step stays 0 and the next frame tries again.
        if (!memAreaExists(MENU_HEAP_AREA))
            return 0;
        resourcesLoad();
        sndPlayWithFade(MATCH_MUSIC, MUSIC_FADE_FRAMES);
        mflBreak.menuStep = 1;
        return 0;
    case 1:
        // The break's tune starts only once the channel is free of the match music.
        if (sndChannelBusy(MUSIC_CHANNEL))
            return 0;
        for (int32_t group : kSoundGroupsStopped)
            sndGroupStop(group);
        mflBreak.tune = kMflBreakTunes[sysRandomBelow(MFL_BREAK_TUNES)];
        if (rainy())
            sndRainSet(0);
        sndPlay(mflBreak.tune);
        mflBreak.menuStep = 2;
        return 0;
    case 2:
        // The layout may arrive some frames after it was asked for, and the frame is not built
        // until it can be found.
        if (!uiLayoutFind(mflBreak.layout))
            return 0;
        if (mflBreak.netMatch)
            netSessionStatusOpen();
        if (mflMatchFinished() && gameSettings.matchType != 0 && gameSettings.matchType != MFL_GAME_SHOOTOUT) {
            motFreeBank(2);
            motFreeBank(3);
        }
        mflPauseFrameBuild();
        screenEnter(MFL_SCREEN_ROOT);
        mflBreak.menuStep = 3;
        return 0;
    case 3:
        menuScreens();
        return 0;
    case 4:
        // The tests run in order, so the fade is not advanced from here until the loader is idle.
        if (!fsLoadAllIdle() || !uiFadeRun(1, UI_FADE_STEP) || sndChannelBusy(MUSIC_CHANNEL))
            return 0;
        if (mflBreak.netMatch && !netSessionReady())
            return 0;
        mflPauseFrameDestroy();
        // The picture of the match comes back: the break's fade-out was
        // the toolkit's own, which nothing of the match fades in again.
        uiFadeSetClear();
        if (rainy())
            sndRainSet(1);
        // The layout was loaded into the menu's heap area, so the resources go before the area is
        // destroyed.
        resourcesRelease();
        memAreaDestroy(MENU_HEAP_AREA);
        mflBreak.menuStep = 5;
        return 0;
    case 5:
        if (mflBreak.netMatch)
            netSessionStatusClose();
        // Reset before returning, so the next break starts again from the loading step.
        mflBreak.menuStep = 0;
        return mflBreak.result;
    default:
        mflBreak.menuStep = 0;
        return 0;
    }
}
