// Stand-ins for the subsystems whose action states and services the actor
// update calls but which are not built yet.  One file per subsystem holds its
// stand-ins, so the register of what is still standing in is the list of
// stand_*.cpp files and actions_pending.cpp (on the game's stand-in list):
//   actions_pending.cpp    player actions: states and services
//   stand_play.cpp         player action states
//   stand_keeper.cpp       the keeper dispatcher and its follow-up
//   stand_phases.cpp       the top states of the match phases, phases 7 and 10
//   stand_restart.cpp      the restart services (timers, camera, resumption)
//   stand_teamai.cpp       team AI services
//   stand_cpuai.cpp        on-ball AI services, the 4-4-2 restart formation
//   stand_flow.cpp         match flow records, model culling, camera view
// A stand-in state handler is a "puppet": it notes the call, turns the player
// toward the ball and walks him toward his AI target.
#pragma once

#include <cstdint>

#include "prg/match/core/actors.h"
#include "prg/match/core/records.h"

enum MtStandFamily : uint8_t {
    MT_FAMILY_NONE,
    MT_FAMILY_CORE,      // the match engine's own states
    MT_FAMILY_ACTIONS,   // player actions
    MT_FAMILY_PLAY,      // player action states
    MT_FAMILY_KEEPER,    // the keeper dispatcher
    MT_FAMILY_PHASES,    // top states of the match phases
    MT_FAMILY_COUNT,
};

// Calls of the stand-in handlers, for tests and the runner.
struct MtStandCalls {
    uint32_t    calls[MT_FAMILY_COUNT];
    uint8_t     lastFamily;
    uint8_t     lastCode;
    uint8_t     lastActor;
    const char *lastName;
};
extern MtStandCalls mtStandCalls;

void mtStandCallsClear();
void mtStandNote(MtStandFamily family, const char *name, const PlayerObject *player);
// Top states 73 and 74: the shoot-out scenes' stand-in.
// Faces the ball and steps toward the AI target at a jog.
void mtPuppetStep(PlayerObject *player);

// Each stand-in file installs its handlers into the action-state table.
void mtStandActionsInstall();
void mtStandPlayInstall();
void mtStandKeeperInstall();
// The team AI stand-in's schedule of moving targets: every `period` frames
// (0: off) each outfield player gets a new target drawn from `seed`.
void mtStandTargetsSet(uint32_t seed, uint32_t period);
// The team stand-in's fixed tactic: a scenario changes an item (MT_TACTIC_*
// of svc_actors.h), the reset restores every item and clears the counts of
// calls per item.
void mtStandTacticSet(int32_t item, int32_t value);
void mtStandTacticReset();
uint32_t mtStandTacticCalls(int32_t item);
// 1 with the value in *value when a scenario changed the item.
int32_t mtStandTacticChanged(int32_t item, int32_t *value);
// Acting puppets (stand_play.cpp): with acting on, players join open play
// as acting puppets (their own state code 200), and the puppets of the
// states of open play (200 and the reactions 14, 16, 20) send them after
// the ball, to their formation points and at the goal, passing, shooting
// and sometimes fouling.  Off by default; without it a puppet is a plain one.
// The acting puppets play every role in a state code of their own, which
// no action state uses: free running, the dribble, the dash and the chase
// of a loose ball are the real states, which do not act out the rough game.
enum : uint8_t { MT_PUPPET_STATE = 200 };
void    mtStandPuppetsActing(int32_t on);
int32_t mtStandPuppetsActingOn();
void    mtPuppetAct(PlayerObject *player);
void    mtPuppetsTakeBack();
// The phases' stand-in for an empty top-state slot.
void mtStandTopState(PlayerObject *player);
// Without the phases subsystem (engine-only tests): stand-ins for the goal
// (7, kick-off after 3 s) and the end of a period (10) in the phase slots.
void mtStandPhaseSlotsInstall();
// The stand-in for a slot phase whose handler is not built yet: the end of a
// period (10) has its own, every other one runs the runner's phase stand-in.
MtPhaseFn mtStandPhaseFor(int phase);
// The replay phase (11) until the replay is built: counts the goal and
// places the teams for the kick-off.
void mtStandReplayPhase();

// The restart placement without the team AI (stand_restart_ai.cpp).
void standRestartPlaceAll();
void standGoalKickPlaceAll();
void standPenaltyPlaceAll();
void standFreeKickPlaceAll();

#define MT_ACTING(family, name)                 \
    static void name(PlayerObject *player)      \
    {                                           \
        mtStandNote(family, #name, player);     \
        mtPuppetAct(player);                    \
    }

#define MT_PUPPET(family, name)                 \
    static void name(PlayerObject *player)      \
    {                                           \
        mtStandNote(family, #name, player);     \
        mtPuppetStep(player);                   \
    }

// The HUD's request poller until the HUD exists (stand_hud.cpp): answers a
// HUD fade step as done, then takes every request bit the HUD's consumers
// take (data bits stay as posted), calling taken (when not null) for each.
// Returns the number of bits taken.
typedef void (*MtStandHudTakenFn)(int32_t word, int32_t bit);
int32_t mtStandHudPoll(MtStandHudTakenFn taken);
