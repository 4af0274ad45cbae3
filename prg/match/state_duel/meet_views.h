// The fields state 11 (meeting a pass) keeps in the player's state scratch,
// and the small readings of the ball and the meet point it shares with its
// decisions.  The kick states write the run kind (word3) before they send a
// receiver here.
#pragma once

#include "prg/match/state_kick/st_kick.h"
#include "prg/match/state_duel/st_receive.h"

namespace meet {

using rcv::d8;
using rcv::d16;
using rcv::tI;
using rcv::imin;
using rcv::imax;
using rcv::iabs;

inline int32_t &needSpeed(PlayerObject *p) { return p->act.word2; }        // the run speed needed
inline int32_t &runKind(PlayerObject *p) { return p->act.scratchB; }       // 0 plain, 1 behind the line,
                                                                           // 2-4 kick variants, 5 along the line
inline uint8_t &lineLatched(PlayerObject *p) { return p->act.scratchByteC; }
inline uint16_t &moveMode(PlayerObject *p) { return p->runGait; }
inline uint8_t &actionTimer(PlayerObject *p) { return p->waitFrames; }
// The two dispatcher countdowns as the other states keep them: the retarget
// block is the one the chase coordination and the loose-ball pursuit read,
// the chase count the one the run steps read after a switch to a chase.
inline uint8_t &retargetTimer(PlayerObject *p) { return p->stayFrames; }
inline uint8_t &chaseTimer(PlayerObject *p) { return p->kickFollowFrames; }
inline uint8_t &replanMark(PlayerObject *p) { return p->act.reachMark; }
inline uint8_t &runEnd(PlayerObject *p) { return p->act.receiveEnd; }
inline uint8_t &lookMode(PlayerObject *p) { return p->ballTouchState; }
inline uint16_t &runDir(PlayerObject *p) { return p->act.scratchAngleB; }
inline uint8_t &hasPad(PlayerObject *p) { return p->act.scratchByteE; }

inline int32_t tired(const PlayerObject *p, int32_t v) { return v - 12 * p->tiredness; }
// Frames until the ball reaches the meet point: the ball's count-down, set
// to the frames of the last flight solved toward the point and lowered by
// the ball step on every frame the ball is a pass or a flight (contact kinds
// 1 and 2), and 1 once it is anything else: a ball that has struck the
// receiver, or been touched or held since, has arrived.
inline int32_t arrival()
{
    uint16_t k = ballObject.contactKind;
    return k == 1 || k == 2 ? ballObject.kindCountdown : 1;
}
inline void arrivalSet(int32_t frames) { ballObject.kindCountdown = static_cast<uint16_t>(frames); }
inline float meetX() { return static_cast<float>(matchState.passTargetX); }
inline float meetZ() { return static_cast<float>(matchState.passTargetZ); }
inline void meetSet(float x, float z)
{
    matchState.passTargetX = tI(x);
    matchState.passTargetZ = tI(z);
}
inline int32_t angleToMeet(const PlayerObject *p) { return mtAngleTo(p->posX, p->posZ, meetX(), meetZ()) & 0xffff; }
inline int32_t distTo(const PlayerObject *p, float x, float z)
{
    return tI(mtSqrt(mtDistSqF(p->posX, p->posZ, x, z)));
}
inline int32_t distToMeet(const PlayerObject *p) { return distTo(p, meetX(), meetZ()); }
inline int32_t predIx(int32_t k) { return ballPredIndex(k); }
// The direction square across the ball's course (its predicted direction at
// half the arrival) from the player toward that course's line: the way a
// receiver steps onto the ball's line.
inline int32_t towardLine(const PlayerObject *p)
{
    int32_t pd = ballObject.predDirection[predIx(arrival() / 2)];
    float dx = ballObject.posX - p->posX, dz = ballObject.posZ - p->posZ;
    float s = static_cast<float>(mtSinMul(pd, 4096)) / 4096.0f, c = static_cast<float>(mtCosMul(pd, 4096)) / 4096.0f;
    return (dx * s - dz * c >= 0.0f ? pd + 0x4000 : pd - 0x4000) & 0xffff;
}
// The ball one frame ahead.
inline int32_t ballDistNext(const PlayerObject *p) { return distTo(p, ballObject.predX[0], ballObject.predZ[0]); }
inline bool human(const PlayerObject *p) { return p->cpuCapable == 0; }
// The speed that covers dist in frames, keeping reserve frames in hand.
inline int32_t speedOver(int32_t dist, int32_t frames, int32_t reserve)
{
    return actDivIfGap(tI(static_cast<float>(dist) * gameSettings.speedDivisor), frames, reserve);
}
// The player's position k frames ahead at his present velocity.
inline float aheadX(const PlayerObject *p, int32_t k) { return p->posX + p->velX * static_cast<float>(k); }
inline float aheadZ(const PlayerObject *p, int32_t k) { return p->posZ + p->velZ * static_cast<float>(k); }
// Runs the ball's flight from its present course with the reference
// direction ref from (x, z); the meet point is where the flight stopped and
// the frames it took are the new frames until the ball arrives.
inline void meetFromFlight(const PlayerObject *p, int32_t dir, int32_t ref, float x, float z, int32_t mode)
{
    actKickSimulateFlight(dir & 0xffff, ref & 0xffff, ballObject.speed, tI(x), tI(z), ballObject.vertSpeed, p->id,
                          mode);
    meetSet(ballObject.scratch.posX, ballObject.scratch.posZ);
}
// Moves the meet point back by dist along dir.
inline void meetBack(int32_t dir, int32_t dist)
{
    meetSet(meetX() - static_cast<float>(mtCosMul(dir, dist)), meetZ() - static_cast<float>(mtSinMul(dir, dist)));
}

}  // namespace meet

// The meet-the-pass decisions (state 11).
int32_t actMeetModeForRun(PlayerObject *player, int32_t diffBallMeet, int32_t diffFacingMeet, int32_t speed,
                          int32_t dist);
int32_t actMeetModeForApproach(PlayerObject *player, int32_t dist, int32_t speed, int32_t ballAngle,
                               int32_t meetAngle);
int32_t actMeetGoNow(PlayerObject *player);
int32_t actMeetEvadeStep(PlayerObject *player, int32_t ballAngle, int32_t meetAngle, int32_t dist);
int32_t actMeetSpeedForSlowBall(PlayerObject *player);
void    actMeetTrimArrival(PlayerObject *player);
void    actMeetPointRefresh(PlayerObject *player);
int32_t actMeetFirstTouchTry(PlayerObject *player, int32_t ballAngle);
void    actStateMeetPass(PlayerObject *player);
