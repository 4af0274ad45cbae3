// One frame of one actor: who steers him (the control code), his input words,
// the handler of his action state, and his countdowns.
#include "prg/match/act/act.h"
#include "prg/match/core/actors.h"
#include "prg/match/core/core_states.h"
#include "prg/match/core/match.h"
#include "prg/match/restart/restart.h"
#include "prg/match/people/pads.h"
#include "prg/match/standin/stand_states.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/core/training_flags.h"
#include "prg/motion/actor.h"

// ---------------------------------------------------------------------------
// Direction bits.

static const uint8_t s_octantBits[8] = {2, 3, 1, 9, 8, 12, 4, 6};

// The four direction bits are 2 for +x, 1 for -z, 8 for -x and 4 for +z; a diagonal is the sum of
// its neighbours, so 3 is 0x2000. No direction, or opposed bits such as 1 with 4, gives 0xFFFF,
// which is not a multiple of 0x2000 and so cannot be mistaken for a real direction.
uint16_t mtPadDirAngle(uint32_t bits)
{
    switch (bits & MT_PAD_DIR_MASK) {
    case 2: return 0x0000;
    case 3: return 0x2000;
    case 1: return 0x4000;
    case 9: return 0x6000;
    case 8: return 0x8000;
    case 12: return 0xA000;
    case 4: return 0xC000;
    case 6: return 0xE000;
    default: return 0xFFFF;
    }
}

// Adding half an octant centres each sector on its direction: 0xF800 wraps to 0x0800, index 0, and
// gives bits 2.
uint32_t mtAngleToDirBits(int32_t angle) { return s_octantBits[((angle + 0x1000) & 0xFFFF) >> 13]; }

// Cuts down to the octant's start instead of rounding: 0x1FFF gives 2 here but 3 from
// mtAngleToDirBits.
uint32_t mtAngleToPadDirection(int32_t angle)
{
    // 0xFFFF is the no-direction value of mtPadDirAngle, so it must be caught before the table
    // turns it into bits 6.
    if ((angle & 0xFFFF) == 0xFFFF)
        return 0;
    return s_octantBits[(angle & 0xFFFF) >> 13];
}

// ---------------------------------------------------------------------------
// The action-state table.

static MtActionStateFn s_states[256];
// The keeper subsystem's dispatcher, and the stand-in's for a match
// without it; resetting the table to its defaults keeps the keeper's.
static MtActionStateFn s_keeperDispatch;
static MtActionStateFn s_keeperStandIn;
static bool            s_ready;

// The slot is looked up on each call, so a handler put into matchHandlers after the table was
// built still takes effect.
static void topStateSlot(PlayerObject *player)
{
    int slot = mtTopStateSlotIndex(player->actState);
    MtTopStateFn fn = slot >= 0 ? matchHandlers.topStateSlots[slot] : nullptr;
    if (fn)
        fn(player);
    else
        mtStandTopState(player);
}

void mtActionStatesInstallDefaults()
{
    // Set before the installers run: they register through mtActionStateSet, whose ensureTable
    // would otherwise call this function again without end.
    s_ready = true;
    for (MtActionStateFn &fn : s_states)
        fn = nullptr;
    // Order matters from here on: where two installers name the same code, the later one wins.
    mtCoreStatesInstall();
    mtRestartStatesInstall();
    mtStandActionsInstall();
    mtStandPlayInstall();
    mtStandKeeperInstall();
    actInstall();
    static const uint8_t slotCodes[] = {ACT_ST_PERIOD_END,       ACT_ST_FOUL_OFFENDER,       ACT_ST_CELEBRATION,
                                        ACT_ST_INJURED,          ACT_ST_WATCH,               ACT_ST_FOUL_OTHERS,
                                        ACT_ST_SHOOTOUT_WALK_UP, ACT_ST_SHOOTOUT_AFTER_KICK, ACT_ST_AFTER_OFFSIDE,
                                        ACT_ST_FOUL_REFEREE};
    // Written last, so these codes reach topStateSlot whatever was installed for them above.
    for (uint8_t code : slotCodes)
        s_states[code] = topStateSlot;
}

static void ensureTable()
{
    if (!s_ready)
        mtActionStatesInstallDefaults();
}

void mtActionStateSet(int32_t code, MtActionStateFn fn)
{
    // Building the defaults first keeps a handler registered early from being overwritten by them
    // later. A null fn hands the code back to the keeper fallback.
    ensureTable();
    if (code >= 0 && code < 256)
        s_states[code] = fn;
}

MtActionStateFn mtActionStateGet(int32_t code)
{
    ensureTable();
    if (code < 0 || code >= 256)
        return nullptr;
    if (s_states[code])
        return s_states[code];
    // A code without its own handler belongs to the keeper dispatcher. The result is null when
    // neither pointer is set, and mtActionStateRun then does nothing.
    return s_keeperDispatch ? s_keeperDispatch : s_keeperStandIn;
}

void mtKeeperDispatcherSet(MtActionStateFn fn) { s_keeperDispatch = fn; }

void mtKeeperStandInSet(MtActionStateFn fn) { s_keeperStandIn = fn; }

void mtActionStateRun(PlayerObject *player)
{
    MtActionStateFn fn = mtActionStateGet(player->actState);
    if (fn)
        fn(player);
}

// ---------------------------------------------------------------------------
// Control code.

int32_t mtControlCodeGet(PlayerObject *player)
{
    uint8_t id = player->id;
    // A keeper gets the AI code even when a pad drives him; the pad shows only in padSlot and in
    // cpuCapable 0, which keeps aiRun from planning his play on the ball.
    if (motIsKeeperId(id)) {
        if (matchState.ballOwnerId == id && player->cpuCapable != 1)
            player->cpuCapable = 2;
        player->padSlot = MOT_NO_PAD;
        uint8_t s = mtPadSlotDriving(id);
        if (s != MT_PAD_NO_SLOT) {
            player->padSlot = mtPadSlots[s].port;
            player->cpuCapable = mtPadSlots[s].port < MT_PAD_PORTS ? 0 : 2;
        }
        return MT_CTRL_AI;
    }

    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE);
    // In these restarts only a player whose cpuCapable is already 0 can be matched to a pad; in
    // open play any outfield player can.
    bool restart = phase == MT_PHASE_FREE_KICK || phase == MT_PHASE_THROW_IN || phase == MT_PHASE_CORNER ||
                   phase == MT_PHASE_GOAL_KICK;
    int found = 0;
    if ((phase == MT_PHASE_IN_PLAY || (restart && player->cpuCapable == 0)) && !matchState.keeperHoldsBall) {
        for (const PadSlot &slot : mtPadSlots) {
            if (slot.port == MT_PAD_FREE || slot.team != player->team)
                continue;
            // found keeps the highest kind among the team's slots, so one slot with switchStyle
            // set makes it 2 and rules out MT_CTRL_CPU below.
            int kind = slot.switchStyle ? 2 : 1;
            if (kind > found)
                found = kind;
            if (slot.actor == id) {
                player->padSlot = slot.port;
                return slot.port + 1;
            }
        }
    }

    player->padSlot = MOT_NO_PAD;
    const uint8_t *focus = matchState.padFocusId[player->side ? 1 : 0];
    bool isFocus = focus[0] == id || focus[1] == id;
    // Outside the focus players and the second man near the ball, a player decides only once in 22
    // frames: id 5 on frames 5, 27, 49. In between he repeats inputKept.
    if (!isFocus && id % 22 != gameSettings.matchFrame % 22 && !mtActions.isSecondNearBall(player))
        return MT_CTRL_REPLAY;
    if (phase == MT_PHASE_GOAL || player->actState == ACT_ST_PERIOD_END)
        return MT_CTRL_REPLAY;
    if (found == 1 && player->cpuCapable != 1 && !matchState.keeperHoldsBall)
        return MT_CTRL_CPU;
    return MT_CTRL_CPU_KEEP;
}

// ---------------------------------------------------------------------------
// Dispatch.

static void inputDirectionOnly(PlayerObject *player)
{
    matchState.stoppageFrames = 0;
    // Strips the action buttons and leaves only movement; the callers do this while lineupChanged
    // is set.
    player->inputHeld &= MT_PAD_DIR_MASK;
    player->inputPressed &= MT_PAD_DIR_MASK;
}

static void aiRun(PlayerObject *player)
{
    // Cleared first, so buttons from the last frame cannot survive into the words the AI fills in.
    player->inputHeld = 0;
    player->inputPressed = 0;
    if (gameSettings.lineupChanged)
        matchState.stoppageFrames = 0;
    matchState.curDirBits = 0;
    // The on-ball plan needs a keeper not holding the ball and not driven by a pad. Its input is
    // copied to inputKept and curDirBits only after the plan step has run.
    if (!matchState.keeperHoldsBall && player->cpuCapable != 0 && mtCpuAi.hasBall(player)) {
        mtTeamAi.behaviourChange(player, 12);
        mtTeamAi.onBallPlanStep(player);
        player->inputKept = player->inputHeld;
        matchState.curDirBits = player->inputHeld & MT_PAD_DIR_MASK;
        mtKeeper.controlFollowUp(player);
        return;
    }
    const uint8_t *focus = matchState.padFocusId[player->side ? 1 : 0];
    // Behaviour runs in two cases: a run to target under behaviour 1 while his side's
    // sideDefending entry is 0, or a loose ball when he is the side's first focus and not on a
    // pad. Otherwise he is put on behaviour 37.
    bool runBehaviour = (player->actState == ACT_ST_RUN_TO_TARGET && player->aiBehaviour == 1 &&
                         matchState.sideDefending[player->team & 1] == 0) ||
                        (player->actState == ACT_ST_LOOSE_BALL && focus[0] == player->id && player->cpuCapable != 0);
    if (runBehaviour)
        mtTeamAi.behaviourDispatch(player, 1);
    else
        mtTeamAi.behaviourChange(player, 37);
    mtKeeper.controlFollowUp(player);
}

static void inputByCode(PlayerObject *player, int32_t code)
{
    if (code == MT_CTRL_AI) {
        aiRun(player);
    } else if (code >= MT_CTRL_PAD_FIRST && code <= MT_CTRL_PAD_LAST) {
        mtPlayerReadPadInput(player);
        // This 0 is what lets mtControlCodeGet match him to his pad again once play stops for a
        // restart.
        player->cpuCapable = 0;
        player->aiPartnerId = 0;
        if (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY)
            player->aiBehaviour = 37;
    } else if (code == MT_CTRL_CPU) {
        player->cpuCapable = 2;
        mtTeamAi.behaviourDispatch(player, 1);
        matchState.curDirBits = player->inputHeld & MT_PAD_DIR_MASK;
        player->aiPartnerId = 0;
    } else if (code == MT_CTRL_CPU_KEEP) {
        mtTeamAi.behaviourDispatch(player, 1);
        if (gameSettings.lineupChanged)
            inputDirectionOnly(player);
        // Stored after the buttons may have been stripped, so the replay frames until his next
        // turn repeat the same reduced word.
        player->inputKept = player->inputHeld;
        matchState.curDirBits = player->inputHeld & MT_PAD_DIR_MASK;
    } else if (code == MT_CTRL_REPLAY) {
        player->inputHeld = player->inputKept;
        if (gameSettings.lineupChanged)
            inputDirectionOnly(player);
        // The direction copy follows the replayed word, so the handler never
        // sees the previous player's direction.
        matchState.curDirBits = player->inputHeld & MT_PAD_DIR_MASK;
    } else if (code == MT_CTRL_TRAINING) {
        // Without a training handler the input word stays as it was and is still kept and copied
        // below.
        if (matchHandlers.trainingInputFn)
            matchHandlers.trainingInputFn(matchState.trainingInputData, player);
        player->inputKept = player->inputHeld;
        matchState.curDirBits = player->inputHeld & MT_PAD_DIR_MASK;
    } else {
        // Nobody writes his input; no other player's direction carries over.
        matchState.curDirBits = 0;
    }
}

void mtActionStateDispatch(PlayerObject *player)
{
    // Runs before the control code is chosen, because mtControlCodeGet reads the pad slots.
    mtPadAutoSwitch(player);

    int32_t code = MT_CTRL_REFEREE;
    if (player->id != 0) {
        code = MT_CTRL_NONE_13;
        if (mtTrainingKindIs1() && matchHandlers.trainingControlFn)
            code = matchHandlers.trainingControlFn(matchState.trainingControlData, player);
        // MT_CTRL_NONE_13 doubles as "not decided": a training function returning it leaves the
        // choice to the normal rules. Id 0 skips both and keeps the referee code.
        if (code == MT_CTRL_NONE_13)
            code = mtControlCodeGet(player);
    }
    matchState.dispatchScratch = 0;
    // Input must be complete before the state handler runs, since the handler works from this
    // frame's words and curDirBits.
    inputByCode(player, code);

    mtActionStateRun(player);

    // A waiting idle played at half rate holds its wait twice as long
    // without a count above the byte: the count falls every second frame.
    uint8_t held = player->waitFrames;
    // Counts fall after the handler, so a countdown it sets to 5 already stands at 4 on the next
    // frame.
    for (uint8_t &c : player->countdowns)
        if (c > 0)
            c -= 1;
    // The reaction wait: the keeper's reaction delay and the wait of a player
    // the keeper called off, whatever state runs him.
    if (player->keeper.reactFrames > 0)
        player->keeper.reactFrames -= 1;
    if (player->match.waitHalfRate) {
        if (gameSettings.matchFrame & 1)
            player->waitFrames = held;
        // The flag ends with its wait, so the next wait counts at full rate unless it is set
        // again.
        if (player->waitFrames == 0)
            player->match.waitHalfRate = 0;
    }
}
