// Mode 15, the network game: the session's states from the loads to the
// leave, the teardown when the link is lost or the player leaves, and the
// end requests of the session's events.
#include "prg/net/net_session_local.h"

// Advances the network session by one step for each call of netSessionMain, which picks a function
// by state[0]. That function keeps its own place in state[1], so a step that must wait simply
// returns and is tried again on the next call. Work outside the session goes through the optional
// hooks of g_netSessionSteps. An end request only sets flags and signals the match exit, except in
// the pre-match menu, where it also changes the state. The setup, match and end states read those
// flags themselves.
NetSessionSteps g_netSessionSteps;
void netSessionStepsReset() { g_netSessionSteps = NetSessionSteps{}; }

namespace {

NetSessionSteps &St() { return g_netSessionSteps; }

// The resident modules the session asks the loader for.
enum : int32_t {
    MOD_SESSION = 1,
    MOD_MATCH_BASE = 3,
    MOD_MENU = 5,
    MOD_PLAYERS = 8,
    MOD_MATCH_RUN = 17,
    MOD_FRONT_BASE = 20,
    MOD_NETWORK = 32,
};
enum : uint8_t { KIND_NONE, KIND_REPLAY, KIND_REPLAY_SAVED, KIND_NEW_MENU, KIND_END, KIND_LEFT };
enum : uint8_t { MODE_FLAGS_ENTRY = 0x05, MODE_FLAGS_LEFT = 6, MODE_FLAGS_RESTART = 7 };
constexpr uint8_t kEndWindowLevel = 100;
constexpr int32_t kSyncResetReplay = 4;
constexpr int32_t kFrameRateDefault = 60;

// Without a loader hook, both the idle test and a module request answer yes, so the states still
// advance instead of waiting for ever.
bool idle() { return !St().loadsIdle || St().loadsIdle(); }
bool request(int32_t module) { return !St().moduleRequest || St().moduleRequest(module); }
void clearModule(int32_t module)
{
    if (St().moduleClear)
        St().moduleClear(module);
}
bool endRequested() { return netSession()->flags & (NET_SF_END_LOST | NET_SF_END_LEAVE); }
void phaseSet(int32_t phase)
{
    if (St().phaseSet)
        St().phaseSet(phase);
}
void level1(uint8_t value) { netSession()->state[1] = value; }

// The first call since the session was left: a clean record that keeps the
// station's fixture and its callback list.
void enter()
{
    NetSession *s = netSession();
    NetSession fresh{};
    fresh.setup = s->setup;
    fresh.callbacksNewest = s->callbacksNewest;
    // The handle counter stays with the callback list, since restarting it could give out a number
    // a listed callback still holds.
    fresh.nextHandle = s->nextHandle;
    // The network screens set the loads-ready flag before the session's
    // first call; the wait state reads it after the entry.
    fresh.loadsReady = s->loadsReady;
    *s = fresh;
    s->modeFlags = MODE_FLAGS_ENTRY;
    // Keeps later calls from wiping the record again; stateLeave clears it.
    s->entered = 1;
}

void stateLoads()
{
    NetSession *s = netSession();
    switch (s->state[1]) {
    case 0:
        clearModule(MOD_SESSION);
        level1(1);
        break;
    case 1:
        if (request(MOD_SESSION))
            level1(2);
        break;
    case 2:
        // Once the request is accepted, the idle test runs in the same call: with no load pending,
        // step 2 goes straight to 4. A refused request leaves the step at 2 for the next call.
        if (!request(MOD_NETWORK))
            break;
        level1(3);
        [[fallthrough]];
    case 3:
        if (idle())
            level1(4);
        break;
    case 4:
        netCall(St().statusOpen);
        netCall(St().textModeReset);
        netCall(St().messagesLoad);
        netSessionSetState(0, NET_STATE_WAIT);
        break;
    default:
        netSessionSetState(0, NET_STATE_LOADS);
        break;
    }
}

// No step runs until the loader is idle, so a module asked for in one step is in before the next
// asks for more. A replay takes steps 0, 3, 4, 5; the others take 0 to 5 in turn.
void statePrepare()
{
    NetSession *s = netSession();
    if (!idle())
        return;
    switch (s->state[1]) {
    case 0: {
        s->modeFlags |= netIsHost() ? 1 : 2;
        bool replay = s->matchKind == KIND_REPLAY || s->matchKind == KIND_REPLAY_SAVED;
        // Kinds 1 to 3 pass 4, the rest 0. A refused module request below repeats the whole step,
        // this call included.
        if (St().syncReset)
            St().syncReset(s->matchKind >= KIND_REPLAY && s->matchKind <= KIND_NEW_MENU ? kSyncResetReplay : 0);
        if (request(replay ? MOD_MENU : MOD_FRONT_BASE))
            level1(replay ? 3 : 1);
        break;
    }
    case 1:
        if (request(MOD_MATCH_BASE))
            level1(2);
        break;
    case 2:   // no step of its own
        level1(3);
        break;
    case 3:
        if (request(MOD_PLAYERS))
            level1(4);
        break;
    case 4:
        netCall(St().planResourcesLoad);
        level1(5);
        break;
    case 5:
        s->frameRate = uint8_t(St().frameRateApply ? St().frameRateApply() : kFrameRateDefault);
        netSessionSetState(0, NET_STATE_MENU);
        break;
    default:
        netSessionSetState(0, NET_STATE_PREPARE);
        break;
    }
}

// The menu keeps its page in state[1], so nothing here may write that level while netPreMatchStep
// still answers 0.
void stateMenu()
{
    if (!netPreMatchStep())
        return;
    netCall(St().menuMusicStop);
    netCall(St().planSessionClose);
    clearModule(MOD_MENU);
    netCall(St().restartClear);
    netSessionSetState(0, NET_STATE_SETUP);
}

// The pre-match menu record freed; before the team plans' page their
// session is closed first.
void menuRecordFree()
{
    NetSession *s = netSession();
    if (!s->menuTaken)
        return;
    if (s->menu.page < 4)
        netCall(St().planSessionClose);
    s->menu = NetMenuRecord{};
    s->menuTaken = 0;
}

void stateTeardown()
{
    NetSession *s = netSession();
    if (s->state[1] == 0) {
        // Runs the frame callbacks on each call and holds step 0 until the list reports empty;
        // only then is the link stopped and the menu record freed.
        if (netFrameCallbacksRun() != NET_CALLBACKS_EMPTY)
            return;
        netStop();
        netCall(St().textWindowDestroy);
        menuRecordFree();
        level1(1);
    }
    if (!netDone(St().endWindow))
        return;
    netCall(St().loadingEnd);
    s->matchKind = KIND_NONE;
    // Without a leave request the session goes on to its leave state. With one it starts over from
    // the loads, also when the lost flag is set.
    if (!(s->flags & NET_SF_END_LEAVE)) {
        netCall(St().menuMusicStop);
        if (s->flags & NET_SF_END_LOST)
            netSessionClearRun();
        netSessionSetState(0, NET_STATE_LEAVE);
        return;
    }
    netSessionClearRun();
    s->modeFlags = MODE_FLAGS_RESTART;
    netSessionSetState(0, NET_STATE_LOADS);
}

bool matchStep(int32_t step) { return !St().matchSetupStep || St().matchSetupStep(step); }

// An ordinary match takes steps 0, 1, 3, 4, 5, 6, 7, 8; KIND_REPLAY takes 0, 1, 4, 5, 7, 8.
void stateSetup()
{
    NetSession *s = netSession();
    if (!idle())
        return;
    switch (s->state[1]) {
    case 0:
        if (request(MOD_MATCH_BASE))
            level1(1);
        break;
    case 1:
        netSessionApplySetup();
        level1(s->matchKind == KIND_REPLAY ? 4 : 3);
        break;
    case 3:
        if (matchStep(3))
            level1(4);
        break;
    case 4:
        clearModule(MOD_PLAYERS);
        clearModule(MOD_MATCH_BASE);
        // A plain replay came from endRecord without passing the end state's step 4, which clears
        // this module, so it isn't asked for again. The answer is ignored; the idle test on top
        // waits for the load.
        if (s->matchKind != KIND_REPLAY)
            request(MOD_MATCH_RUN);
        level1(5);
        break;
    case 5:
        if (matchStep(5))
            level1(s->matchKind == KIND_REPLAY ? 7 : 6);
        break;
    case 6:
        if (matchStep(6))
            level1(7);
        break;
    case 7:
        phaseSet(0);
        // Signals an end requested during the setup once more, so that stateMatch finds the exit
        // set and goes on to the end state.
        if (endRequested() && St().matchExitSet)
            St().matchExitSet(1);
        level1(8);
        break;
    case 8:
        s->matchKind = KIND_NONE;
        netSessionSetState(0, NET_STATE_MATCH);
        break;
    default:   // 2 has no step of its own
        level1(s->state[1] == 2 ? 3 : 0);
        break;
    }
}

void stateMatch()
{
    NetSession *s = netSession();
    if (!St().matchExit || !St().matchExit()) {
        netCall(St().matchFrame);
        return;
    }
    netCall(St().textModeReset);
    if (!endRequested())
        return;
    // A leave wins over a lost link when both flags are set.
    s->matchKind = (s->flags & NET_SF_END_LEAVE) ? KIND_LEFT : KIND_END;
    netSessionSetState(0, NET_STATE_END);
    phaseSet(0);
}

void resultRecord(int32_t replay)
{
    netSessionClearRun();
    if (St().resultRecord)
        St().resultRecord(replay);
}

// Decides whether the link outlives the match: the two replay branches and the new menu keep it,
// the last branch stops it. A replay whose outcome is neither 2 nor 4 returns to the preparation
// at once and skips the unloading.
void endRecord()
{
    NetSession *s = netSession();
    if (s->matchKind == KIND_REPLAY) {
        resultRecord(1);
        netCall(St().setupSave);
        netCall(St().matchCleanup);
        int32_t outcome = St().matchOutcome ? St().matchOutcome() : 0;
        if (outcome != 2 && outcome != 4) {
            netSessionSetState(0, NET_STATE_PREPARE);
            return;
        }
        // From here the replay is unloaded like a full match. The preparation and the menu still
        // treat this kind as a replay, but stateSetup tests for KIND_REPLAY alone and so asks for
        // the match module that the unloading cleared.
        s->matchKind = KIND_REPLAY_SAVED;
    } else if (s->matchKind == KIND_NEW_MENU) {
        resultRecord(0);
        netCall(St().setupSave);
    } else {
        netStop();
        netCall(St().restartClear);
        resultRecord(0);
    }
    level1(2);
}

// Steps run 0 to 5. With an end requested, step 0 first drains the frame callbacks, stops the link
// and goes by way of 100, which waits for the end window, back to step 1.
void stateEnd()
{
    NetSession *s = netSession();
    switch (s->state[1]) {
    case 0:
        if (g_netSessionHooks.inputModeClear)
            g_netSessionHooks.inputModeClear();
        if (!endRequested()) {
            level1(1);
        } else if (netFrameCallbacksRun() == NET_CALLBACKS_EMPTY) {
            level1(kEndWindowLevel);
            netStop();
        }
        break;
    case 1:
        endRecord();
        break;
    case 2:
        netCall(St().sideEntriesSet);
        phaseSet(0);
        level1(3);
        break;
    case 3:
        if (netDone(St().unloadStep))
            level1(4);
        break;
    case 4:
        // Cleared only after the unload step has reported done, not while it is still working.
        clearModule(MOD_MATCH_RUN);
        netCall(St().commentaryRelease);
        level1(5);
        break;
    case 5:
        if (!netDone(St().loadingEnded))
            break;
        if (s->matchKind == KIND_REPLAY_SAVED || s->matchKind == KIND_NEW_MENU) {
            netSessionSetState(0, NET_STATE_PREPARE);
            break;
        }
        // Must be set before the leave state, whose returnToFrontEnd hook runs ahead of the line
        // that zeroes modeFlags.
        if (s->matchKind == KIND_LEFT)
            s->modeFlags = MODE_FLAGS_LEFT;
        netSessionSetState(0, NET_STATE_LEAVE);
        break;
    case kEndWindowLevel:
        if (netDone(St().endWindow))
            level1(1);
        break;
    default:
        netSessionSetState(0, NET_STATE_END);
        break;
    }
}

void stateLeave()
{
    NetSession *s = netSession();
    // The next netSessionMain call will therefore run enter() and begin with a fresh record.
    s->entered = 0;
    clearModule(MOD_NETWORK);
    clearModule(MOD_SESSION);
    netCall(St().returnToFrontEnd);
    netCall(St().messagesUnload);
    netCall(St().loadingEnd);
    s->modeFlags = 0;
    netCall(St().statusClose);
}

}  // namespace

void netSessionMain()
{
    NetSession *s = netSession();
    if (!s->entered)
        enter();
    // Both counters rise before the state runs. The menu times its resends by idleCounter and its
    // countdown refresh by frameCounter.
    s->frameCounter++;
    s->idleCounter++;
    switch (s->state[0]) {
    case NET_STATE_LOADS: stateLoads(); break;
    case NET_STATE_WAIT:
        s->matchKind = KIND_NONE;
        if (s->loadsReady)
            netSessionSetState(0, NET_STATE_PREPARE);
        break;
    case NET_STATE_PREPARE: statePrepare(); break;
    case NET_STATE_MENU: stateMenu(); break;
    case NET_STATE_TEARDOWN: stateTeardown(); break;
    case NET_STATE_SETUP: stateSetup(); break;
    case NET_STATE_MATCH: stateMatch(); break;
    case NET_STATE_END: stateEnd(); break;
    case NET_STATE_LEAVE: stateLeave(); break;
    default: netSessionSetState(0, NET_STATE_LOADS); break;
    }
}

void netSessionApplySetup()
{
    netCall(St().setupApply);
    netSession()->flags |= NET_SF_SETUP_APPLIED;
}

// Event 16 marks a lost link, 17 a leave; other events return without ending anything.
void netSessionOnEvent(int32_t event)
{
    NetSession *s = netSession();
    if (event == 16) {
        s->flags |= NET_SF_END_LOST;
    } else if (event == 17) {
        // The match kind of a leave is given by the match frames: a
        // replayed match keeps its own until then and ends through them.
        s->flags |= NET_SF_END_LEAVE;
    } else {
        return;
    }
    netSessionEnd();
}

void netSessionEnd()
{
    NetSession *s = netSession();
    netCall(St().restartClear);
    if (St().matchExitSet)
        St().matchExitSet(1);
    netCall(St().statusCounterClear);
    s->idleCounter = 0;
    // The menu pages don't look at the end flags, so the state is changed from here. A replay goes
    // to the match state, where the exit set above leads it to the end state; other kinds go to
    // the teardown.
    if (s->state[0] == NET_STATE_MENU)
        netSessionSetState(0, s->matchKind == KIND_REPLAY ? NET_STATE_MATCH : NET_STATE_TEARDOWN);
}
