// Phase 0, the kick-off: at the start of every period and after every goal.
// The phase prepares the restart, carries out pending substitutions, places
// both teams (when they were not placed by the loading scene or the goal),
// fades the picture in, waits for the kick-off camera and then lets play
// run until the taker (action state 43) taps the ball and play resumes in
// phase 1.
#pragma once

#include <cstdint>

struct PlayerObject;

void mtPhaseKickoff();
void mtKickoffSubsStep();     // step 2
void mtKickoffCueWait();      // step 5
void mtKickoffPlayStart();    // step 6
// Places the 22 players for the kick-off; the side of ballHolderId kicks
// off.  Also run by the loading scene, the goal and training.
void mtKickoffPlaceAll();
// After a goal the conceding side kicks off: the side that did not attack
// the goal the ball went into (the scorer's opponents, or the scorer's own
// side after an own goal) holds the ball.
void mtKickoffSideAfterGoal();
void mtKickoffPlacePlayer(PlayerObject *player, int32_t *placedCount, int32_t defending, int32_t slot);
// Sorts eleven ids into descending formation position; positions of 32 and
// above never move forward.
void mtKickoffOrder(uint8_t ids[11]);

// Restart services every restart phase shares: restart.h.
#include "prg/match/restart/restart.h"

// The on-ball AI's restart formation (through its service table): fills
// each team's restartShape, then every restart reads a player's place
// through the one accessor: the point of an outfield actor (2-11, 13-22) in
// his team's own frame (x negative toward his own goal); 0, 0 for others.
void    cpuRestartFormation();
void    cpuRestartShapePoint(int32_t id, float *x, float *z);

// Operations of later parts of the match that the kick-off calls; until
// each is built, play_pending.cpp stands in (nothing pending, nothing done).
int32_t mtSubsPendingAny();                 // substitutions wait to be made
int32_t mtSubsRequested();                  // a side asked for its substitutions
int32_t mtSubstitutionSceneStart();         // 1 when the substitution phase began
void    mtSubsApplyLooks();                 // the substitutes' looks
void    mtPresentationBytesClear();         // the presentation-sequence bytes
void    mtStadiumObjectsLod0();             // the four stadium objects at full detail
void    aiRestartByteClear();               // the team AI's restart byte
void    mtTrainingWaitSet();                // training kind 2 waits for its drill
void    mtNetRestartHandshake();            // network restart hand-shake
float   mtBenchLineX(const PlayerObject *player);
float   mtBenchLineZ(const PlayerObject *player);
