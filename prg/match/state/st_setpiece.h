// The states of set pieces and stoppages: the run into the box at a set-piece
// kick (21), the guard on the goal line at a post (26), the run to the
// corner flag (29), the walk to the places while the ball is out of play
// (253) and the penalty kick (54); the training lessons' input filters and
// the replay's slow-motion pair choice.
#pragma once

#include <cstdint>

struct PlayerObject;

void    actStateRunIn(PlayerObject *player);
void    actStateGuardPost(PlayerObject *player);
void    actStateRunToCornerFlag(PlayerObject *player);
void    actStateSceneWalkHandler(PlayerObject *player);
int32_t actStateSceneWalk(PlayerObject *player);
void    actStatePenaltyKick(PlayerObject *player);

// The penalty: 1 when the kick goes to the ambitious spot of its zone
// (MatchState penaltyAimZone holds the zone); the keeper's reaction to the
// start of the run-up.
int32_t actPenaltyPlacedWell(PlayerObject *player);
void    actPenaltyKeeperReact(PlayerObject *taker);

// Stoppages: the AI target for the current restart (only on force or on the
// player's team-AI turn), the taker's pick-up of the ball, and the test that
// ends the walk (1 when he left for state 7).
void    actSetPieceTarget(PlayerObject *player, int32_t force);
void    actPickUpBall(PlayerObject *player);
int32_t actLeaveSceneCheck(PlayerObject *player);
int32_t actGoalMouthDetour(int32_t angle, const PlayerObject *player);

// The replay's slow-motion pair choice.  A node of the ring of recorded
// frames links its neighbours and points at the actor's frame data.
struct ReplayPoseData {
    uint16_t motionWord;   // low 11 bits: the motion id
    float    time;
    uint8_t  flags;        // bits 0-1: never blend across this frame
};
struct ReplayPoseNode {
    const ReplayPoseNode *prev;
    const ReplayPoseNode *next;
    const ReplayPoseData *data;
};
// 0 the ordinary pair, 2 the current pair at the half step, 3 and 5 the
// previous pair, 4 the next pair.
int32_t rplInterpPairKind(const ReplayPoseNode *node);

// The shoot-out scene and network play the penalty calls (the scene's
// entries in shootout.cpp; the stand-ins left live in
// setpiece_state_pending.cpp until those subsystems land).  The keeper's
// reaction after a kick runs once a frame from the shoot-out phase.
int32_t phsShootoutTakerExit(PlayerObject *taker, int32_t decided);
int32_t mtShootoutDecided();
void    mtShootoutKickReset();
// 1 when a reaction to his kick took the kicker over (top state 74).
int32_t phsShootoutKickerReact(PlayerObject *taker);
void    phsShootoutWalkTarget(PlayerObject *taker);
// 0 outside network play; in network play the taker's set-piece buttons
// are set from both peers' inputs and the result is 1 with all peers
// ready, 2 without.
int32_t netSetPieceButtons(PlayerObject *taker);

// Routines of the player actions' locomotion layer that the stoppage walk
// calls and that are not built (setpiece_state_pending.cpp): the turn
// while slowing down and the stop of a rolling ball.
void    actTurnWhileSlowing(PlayerObject *player, int32_t angle);
void    actStopRollingBall(PlayerObject *player, int32_t facing);
