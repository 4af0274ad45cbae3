// The team and off-ball AI: the dispatcher that gives every computer-run
// player his AI frame, the behaviour frame shared by the behaviours, the
// movement-target setters and the team step with its timetable.
#pragma once

#include <cstdint>

struct PlayerObject;

enum : uint8_t { AI_BEHAVIOURS = 56 };

// --- Dispatcher.
// One AI frame of a computer-run player (every caller sets the pre-step
// flag).
void     aiBehaviourDispatch(PlayerObject *player, int32_t preStep);
// Packs an Angle16 (0xFFFF none) and the dash flag into his input word as a
// pad would; returns the word written.
uint32_t aiInputSetDirection(PlayerObject *player, int32_t angle, int32_t dash);
// 1 on the player's AI turn: id mod 22k = matchFrame mod 22k, k stretched by
// the restart phases.
int32_t  mtPlayerTurnThisFrame(const PlayerObject *player);
// His place in the team shape into homeX/homeZ.
void     aiHomeRefresh(PlayerObject *player);

// --- Behaviour frame.
typedef void (*AiBehaviourFn)(PlayerObject *player);
// Handler of each behaviour code; null for codes without a handler.
extern AiBehaviourFn aiBehaviourTable[AI_BEHAVIOURS];
// Ends his behaviour (frees its role slot, clears the work words) and sets
// the follow-up by phase, possession and urges.  The handler of behaviour 0.
void    aiBehaviourEnd(PlayerObject *player);
// The id of his nearest team-mate when within the limit (widened on the
// wings), else 0.
uint8_t aiNearestMateWithin(const PlayerObject *player, int32_t limit);

// --- Movement targets.
void    aiMoveTarget(PlayerObject *player, float x, float z);
int32_t aiMoveTargetRestart(PlayerObject *player, float x, float z);
void    aiMoveTargetWatch(PlayerObject *player, float x, float z);
void    aiSetTargetClamped(PlayerObject *player, float x, float z);
// State 69's targets: a support place near a team-mate, and a step away
// from the point another player runs to.
void    aiSupportSpot(PlayerObject *player, uint8_t mateId);
void    aiMakeWayFor(PlayerObject *player, uint8_t otherId);
int32_t aiShouldDash(const PlayerObject *player, uint32_t d);
int32_t aiWatchDash(const PlayerObject *player, uint32_t d);
int32_t aiRestartDash(const PlayerObject *player, uint32_t d);
void    aiRestartPace(PlayerObject *player, uint32_t d);
void    aiWatchPace(PlayerObject *player, uint32_t d);

// --- Team shape (odd frames) and the cover line; the restart variant
// measures the AI targets.
void    aiTeamShapeUpdate();
void    aiRestartShapeUpdate();
void    aiShapeTracker();

// --- Target selectors: his place in the shape into the scratch target,
// made his movement target when apply is 1.
void    aiAttackingPlace(PlayerObject *player, int32_t apply);
void    aiDefendingPlace(PlayerObject *player, int32_t apply);
void    aiApplyStrategyCodes(PlayerObject *player);
// The defending place bent by the rule of his position class (the scratch
// target, while his team is out of possession).
void    aiDefendClassRule(PlayerObject *player);

// --- Team roles (every 20 frames) and the tests on them.
void    aiTeamRolesUpdate();
void    aiRoleBallPoint(float *bx, float *bz);   // the ball, or the taker's restart spot
// Every kick-off starts the AI ticks again, so the evaluations stay quiet
// for their first ticks.
void    aiKickoffReset();
uint8_t aiCountRolesAtLeast(int32_t r);
int32_t aiPlayerEngaged(const PlayerObject *player);
int32_t aiIntPow(int32_t n, int32_t a);   // a to the power n

// --- Task end tests and the open-play gate.
int32_t aiOpenPlayGate();
// 0 keep the task, 1 give it up, 2 (behaviours 43, 44) the sister task.
int32_t aiBehaviourEndTest(PlayerObject *player, int32_t behaviour);
int32_t aiLineStepUp(PlayerObject *player);
int32_t aiCanStepIn(const PlayerObject *player);

// --- Behaviour choice: role slots into behaviour codes and the run chain
// of a supporting player; 1 when it decided.
int32_t aiBehaviourChoose(PlayerObject *player);
int32_t aiBehaviourApply(PlayerObject *player);
// The target 44 frames ahead along his velocity: mode 0 when the target
// lies behind him, 1 when ahead, other modes always.
void    aiTargetAhead(PlayerObject *player, int32_t mode);
int32_t aiRunTest24(const PlayerObject *player);
int32_t aiRunTest25(const PlayerObject *player);

// --- Team step.
void    aiTeamStep();
void    aiDefenderJoinUpdate();
void    aiDefendingSideWatch();
void    aiAlertUpdate();
void    aiOccupancyGridUpdate();
void    aiEvalRequestTick();
// The side's 4-bit count of a grid cell; 0 outside the grid.
int32_t aiGridCount(int32_t column, int32_t row, int32_t side);

// --- Attacking off the ball.
// The rule of his position class on the attacking place (the scratch
// target, while his team has the ball).
void    aiAttackClassRule(PlayerObject *player);
// On his turn, the pace mode toward his target (d its squared distance).
void    aiPaceUpdate(PlayerObject *player, uint32_t d);
// 0 walking or turning, 1 running, 2 sprinting out of a turn (state 7).
int32_t aiRunClass(const PlayerObject *player);
// The arc run around the watched player (255 the ball player, else an id).
void    aiWatchUpdate(PlayerObject *player, int32_t who);
// The cover for a back who went forward (the ball owner from the attack
// counters, each player from the behaviour choice).
void    aiCoverForBackUpdate(PlayerObject *player);
