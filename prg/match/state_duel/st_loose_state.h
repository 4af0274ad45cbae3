// Going for a loose ball (action state 27): the handler, the routines its
// sub-states share, and the views of the action block's scratch the state
// keeps its run in.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "prg/match/state/st_ball.h"
#include "prg/match/state_duel/st_loose.h"

// The state-27 handler, once per frame from the action-state dispatcher.
void    actStateGoForBall(PlayerObject *player);

// Every 16 frames: the chase variant near a penalty area or after a kick.
void    actChaseModeUpdate(PlayerObject *player);
// The aim offset a controlled player adds to the reach point in the scratch.
void    actChaseAimOffset(PlayerObject *player);
// 1 when the run to the point keeps its automatic sprint.
int32_t actChaseKeepAutoRun(PlayerObject *player);
// A ball that passes against him late: give the point up and chase it.
void    actChaseLateSwitch(PlayerObject *player, int32_t faceDir, int32_t dist);
// The end of a run frame near the point: 1 when it changed the sub-state.
int32_t actChaseArrivalStep(PlayerObject *player, int32_t runDir, int32_t faceDir, int32_t speed, int32_t dist,
                            uint32_t nearSq);
// Re-plans the reach point (kind and turn for the search); 0 when the stored
// plan was reused.
int32_t actChaseRefreshPlan(PlayerObject *player, int32_t speed, int32_t kind, int32_t turn);
// 1 when a chaser should stop and wait for a ball dropping onto him.
int32_t actShouldWaitForBall(PlayerObject *player, int32_t faceDir);

// The lunge at a ball that runs along him: 1 when started.
int32_t actChaseTryLunge(PlayerObject *player, int32_t faceDir);
// Stepping out of the ball's line.
void    actChaseSideStep(PlayerObject *player, int32_t faceDir);
// The first prediction frame at which the ball comes low along its line
// toward him (at most 223); its point in the scratch.
int32_t actBallAheadFrame(PlayerObject *player);
// 1 when the close-in run was given up (back to the run or a wait).
int32_t actCloseInExit(PlayerObject *player, int32_t faceDir, int32_t runDir, int32_t speed, int32_t dist,
                       int32_t ballDist);
// The locomotion mode of the close-in run.
void    actCloseInMoveMode(PlayerObject *player, int32_t dist, int32_t speed, int32_t faceDir, int32_t runDir,
                           int32_t lineTurn, int32_t autoRun);

namespace stl {

using namespace stb;

constexpr int32_t kNoHeight = 0x7fff;

// The views of the action block the state keeps its run in.
inline int32_t &reachHeight(PlayerObject *p) { return actReachHeight(p); }
inline int32_t &watching(PlayerObject *p) { return p->act.chaseFlag; }   // 0 once a high ball is given up
inline int32_t &keptX(PlayerObject *p) { return p->act.word3; }          // the run point of the last frame
inline int32_t &keptZ(PlayerObject *p) { return p->act.word4; }
inline int32_t &keptH(PlayerObject *p) { return p->act.word5; }          // its height, kNoHeight none
inline uint8_t &subTimer(PlayerObject *p) { return p->act.scratchByteD; }
inline int32_t &chaseKind(PlayerObject *p) { return p->act.kickKind; }
inline uint16_t &reachKind(PlayerObject *p) { return p->act.scratchAngleA; }
inline uint16_t &closePhase(PlayerObject *p) { return p->act.scratchAngleB; }

// Speed that covers dist in frames frames.  The frame count can be 0 when
// the point lies within one frame's run: it counts as one frame.
inline int32_t paceOver(int32_t dist, int32_t frames)
{
    return tI(static_cast<float>(dist) * gameSettings.speedDivisor / static_cast<float>(frames < 1 ? 1 : frames));
}

inline int32_t sgn(const PlayerObject *p) { return p->side & 1 ? -1 : 1; }
// x measured toward the goal his side attacks.
inline int32_t fwd(const PlayerObject *p, float x) { return sgn(p) * tI(x); }
// Height k scaled by his height, positive (above the ground).
inline int32_t hk(const PlayerObject *p, int32_t k) { return k * actHeightCm(p) / 183; }
// The ball's predicted point k is below height v (above the ground).
inline bool lowAt(int32_t k, int32_t v) { return ballObject.predY[k] > static_cast<float>(-v); }
inline int32_t dist(const PlayerObject *p, float x, float z)
{
    return tI(mtSqrt(static_cast<float>(distSqTo(p, x, z))));
}
inline bool inOwnArea(const PlayerObject *p) { return fwd(p, p->posX) < -9241 && std::abs(tI(p->posZ)) < 5160; }
inline bool inAttackArea(const PlayerObject *p) { return fwd(p, p->posX) > 9241 && std::abs(tI(p->posZ)) < 5160; }
inline bool attackHalf(const PlayerObject *p) { return fwd(p, p->posX) > 0; }
inline bool loose() { return matchState.ballOwnerId == 0; }
inline bool landingSet() { return matchState.landingX != 0x7fff; }
inline uint32_t oppDistSq(const PlayerObject *p) { return actDistSqToOpponentChaser(p); }
inline void pointSet(float x, float z) { actReachPointSet(x, actReachY(), z); }
// The run point kept from the last frame back into the scratch.
inline void keptToScratch(PlayerObject *p) { pointSet(static_cast<float>(keptX(p)), static_cast<float>(keptZ(p))); }
inline void keep(PlayerObject *p, float x, float z)
{
    keptX(p) = tI(x);
    keptZ(p) = tI(z);
}
// Back to the run: the plan is made afresh at a lower reach.
inline void backToRun(PlayerObject *p)
{
    reachHeight(p) = hk(p, 240);
    p->stayFrames = static_cast<uint8_t>(2 * gameSettings.frameRate);
    chaseKind(p) = 0;
    p->actSub = 2;
}
// Wait for the ball where he is.
inline void waitForBall(PlayerObject *p)
{
    closePhase(p) = 0;
    p->targetFacing = p->heading;
    p->actSub = 40;
}
// One step of locomotion mode mode (0 run to the ball point, 1 turn-limited,
// 2 free, 3 fast run step, 4 run step, 5 side-on run, 6 cycle step, 255 none).
void modeStep(PlayerObject *p, int32_t mode, int32_t dir, int32_t face, int32_t speed, int32_t d, int32_t autoRun,
              int32_t kind);

// The sub-states of the wait, the close-in, the meet and the give-way.
void sub3(PlayerObject *p, int32_t A, int32_t autoRun);
void sub32(PlayerObject *p, int32_t A, int32_t autoRun);
void sub40(PlayerObject *p, int32_t A, int32_t autoRun);
void sub48(PlayerObject *p, int32_t A, int32_t autoRun);
void sub49(PlayerObject *p, int32_t A, int32_t autoRun);
void sub64(PlayerObject *p, int32_t A, int32_t autoRun);
void sub96(PlayerObject *p, int32_t A, int32_t autoRun);
void sub98(PlayerObject *p, int32_t A, int32_t autoRun);
void sub160(PlayerObject *p, int32_t A, int32_t autoRun);

// The meet on the line (sub-state 40): the bonus to the line offset s of a
// player set to meet the ball and the bend of his run T along the ball's
// direction bd (m: his motion).
void aimAlongBallLine(PlayerObject *p, int32_t A, uint16_t bd, bool onLine, int32_t t, uint16_t m, int32_t &s,
                      int32_t &T);

// The end of the meet (sub-state 40): the next action, a strike or the play
// choice, else the give-way to a slow ball or the hand-back of a
// controller-driven player standing on the ball's line (face: the facing
// target).
void afterMeetingBallLine(PlayerObject *p, int32_t A, uint16_t bd, int32_t t, uint16_t m, int32_t face);

}  // namespace stl
