// Installation of the phase and top-state handlers at every match set-up, the
// scene actor table and the scene hook.
#include "prg/scenes/phases.h"

#include "prg/scenes/foul_local.h"
#include "prg/scenes/period_scene.h"
#include "prg/scenes/shootout_local.h"
#include "prg/scenes/stop_local.h"

#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/rules/period_end.h"
#include "prg/match/restart/restart_phases.h"
#include "prg/match/rules/shootout.h"
#include "prg/match/standin/stand_states.h"
#include "prg/match/record/state_blocks.h"
#include "prg/motion/actor.h"

PhsRecords phsRecords;

static SceneActor     s_actors[MOT_ACTOR_COUNT];
static PhsSceneHookFn s_hook;

// The phase slots in their declared order, with the phase each serves; a
// null handler stays empty (no code enters phases 18-22 and 25).
struct PhaseSlotFill {
    uint8_t   phase;
    MtPhaseFn handler;
};

void phsActorTableBuild()
{
    for (int32_t i = 0; i < MOT_ACTOR_COUNT; i++) {
        s_actors[i].player = &motPlayers[i];
        s_actors[i].work = &phsRecords.work[i];
    }
}

SceneActor *phsActorGet(int32_t i) { return &s_actors[i]; }

SceneActorWork *phsActorWorkArea() { return phsRecords.work; }

void phsHandlersInstall()
{
    phsActorTableBuild();
    // The scene records belong to the match state (hash and snapshot);
    // adding the block again changes nothing.
    mtStateBlockAdd("PhsRecords", &phsRecords, sizeof phsRecords);

    // Handlers not built yet keep the engine's stand-ins.
    const PhaseSlotFill phases[MT_PHASE_SLOTS] = {
        {18, nullptr},
        {MT_PHASE_FOUL, mtStandPhaseFor(MT_PHASE_FOUL)},
        {19, nullptr},
        {MT_PHASE_AFTER_FOUL, phsPhase16},
        {20, nullptr},
        {MT_PHASE_PERIOD_END, mtStandPhaseFor(MT_PHASE_PERIOD_END)},
        {21, nullptr},
        {MT_PHASE_GOAL, phsPhaseGoal},
        {MT_PHASE_SUBSTITUTION, mtStandPhaseFor(MT_PHASE_SUBSTITUTION)},
        {22, nullptr},
        {MT_PHASE_AFTER_OFFSIDE, phsPhase23},
        {MT_PHASE_INJURY, phsPhaseInjury},
        {25, nullptr},
        {MT_PHASE_CORNER_SCENE, phsPhaseCornerScene},
    };
    for (const PhaseSlotFill &f : phases)
        matchHandlers.phaseSlots[mtPhaseSlotIndex(f.phase)] = f.handler;

    struct TopSlotFill {
        uint8_t      code;
        MtTopStateFn handler;
    };
    const TopSlotFill topStates[MT_TOP_SLOTS] = {
        {73, phsTopState73}, {74, phsTopState74}, {46, phsTopState46}, {50, phsTopState50},
        {72, phsTopState72},   {51, phsCelebrationState}, {70, phsTopState70}, {71, phsTopState71},
        {81, phsTopState81},   {225, phsTopState225},
    };
    for (const TopSlotFill &t : topStates)
        mtTopStateSlotSet(t.code, t.handler);
    phsFoulSceneHooksInstall();
    matchHandlers.kickContactReached = phsKickContactReached;
    mtOffsideAppealHookSet(phsOffsideAppealStart);
    mtPeriodEndSceneHookSet(phsPeriodEndMoodSet, phsPeriodEndScenePrepare);
    mtShootoutSceneHooksSet({phsShootoutAfterKick, phsShootoutKickerReactPick, phsShootoutWalkTargetPick});
    // The foul scenes' bytes start afresh with every match.
    phsRecords.foul = PhsFoulWork{};
    phsRecords.foul.foulMark = 32767;
    // No injured player yet: the injury stoppage and the downed player's
    // scene share the engine's word, and 0 would be the referee's id.
    mtPeople.foul.injuredActor = MT_NO_ACTOR;
}

void phsSceneModelParamSet(uint8_t b) { phsRecords.scene.modelParam = b; }
uint8_t phsSceneModelParam() { return phsRecords.scene.modelParam; }

void phsSceneHookSet(PhsSceneHookFn fn, int32_t endCode, int32_t startCode)
{
    s_hook = fn;
    phsRecords.scene.hookEndCode = static_cast<uint8_t>(endCode);
    phsRecords.scene.hookStartCode = static_cast<uint8_t>(startCode);
}

void phsSceneHookStart()
{
    if (s_hook)
        s_hook(phsRecords.scene.hookStartCode);
}

void phsSceneHookEnd()
{
    if (s_hook)
        s_hook(phsRecords.scene.hookEndCode);
}
