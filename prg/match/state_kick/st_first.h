// First-time play: the first-time kick, the contact planners that bring a
// contact motion onto an arriving ball (first-time, side-on, kick-contact and
// dropping-ball), the states that play them (34, 36-40) and the header (42).
#pragma once

#include <cmath>
#include <cstdint>

#include "prg/match/state_duel/st_loose.h"
#include "prg/match/state_duel/st_receive.h"

// ---------------------------------------------------------------------------
// The handlers.

void    actState34(PlayerObject *player);
void    actStateHighBall(PlayerObject *player);       // 36, 37
void    actStateRunOnContact(PlayerObject *player);   // 38, 39, 40
void    actState42(PlayerObject *player);

// ---------------------------------------------------------------------------
// The first-time kick and its direction and speed rules.

void    actFirstTimeKick(PlayerObject *player);
// Its first step: the direction, speed and lift the kind of strike gives
// (pass, clearance, strike in the attacking penalty zone, any other kick),
// before the facing correction and the contact motion's bounds.
struct ActFirstKick {
    int32_t dir, speed, lift;
};
ActFirstKick actFirstTimeKickByKind(PlayerObject *player);
// A clearance's power (the distance asked of the speed solver), 0-12288.
int32_t actClearancePower(PlayerObject *player, int32_t dir);
int32_t actKickDirError(PlayerObject *player, int32_t dir);
int32_t actKickDirTowardBall(PlayerObject *player, int32_t dir);
int32_t actKickDirByMotion(PlayerObject *player, int32_t dir);
int32_t actKickSpeedByBall(PlayerObject *player, int32_t speed, int32_t lift, int32_t base, int32_t margin);

// ---------------------------------------------------------------------------
// The contact planners; each returns 1 when it started a contact motion (or
// a body challenge) and entered the state that plays it.

int32_t actTryFirstTimeContact(PlayerObject *player, int32_t aim, int32_t fromReception);
int32_t actTrySideFootContact(PlayerObject *player, int32_t aim, int32_t fromReception);
int32_t actTryKickContact(PlayerObject *player, float rate);
int32_t actPlanState34(PlayerObject *player);
int32_t actTryHeader(PlayerObject *player);

// The kick-contact chooser's parts that other planners share.
int32_t actBaseContactMotion(PlayerObject *player, float ballX, int32_t need, int32_t aimOff, int32_t faceOff,
                             int32_t bearingNow, int32_t aim, int32_t mirror);
int32_t actAvoidMateContactMotion(int32_t motion, PlayerObject *player);
int32_t actOpponentContestsBall(PlayerObject *player);
int32_t actAimWideNearOwnGoal(PlayerObject *player, int32_t aim);
void    actPlanRunAndJump(PlayerObject *player, int32_t dir, int32_t speed, int32_t vertical);
int32_t actContactLiftLimit(PlayerObject *player, int32_t motion, int32_t vertical, int32_t dir);
int32_t actPickFirstTimeReceiver(PlayerObject *player);
int32_t actOpenPassDirection(PlayerObject *player);

// The first-time planner's parts.
int32_t actContactBodyDir(PlayerObject *player, int32_t a0, int32_t ai, int32_t aim);
int32_t actContactMotionRefine(PlayerObject *player, int32_t motion, int32_t need, int32_t bearing, int32_t body,
                               int32_t aim, int32_t mirror);
int32_t actContactTurnMotion(int32_t aim, PlayerObject *player, int32_t bearing, int32_t motion, int32_t dir,
                             int32_t mirror);
int32_t actContactRunLimit(PlayerObject *player, int32_t motion, int32_t speed);
int32_t actContactChallengeInstead(PlayerObject *player, int32_t speed, int32_t dir, int32_t a0);
int32_t actBallPointFree(PlayerObject *player, int32_t i);

// The dropping-ball planner's parts.
int32_t actNearGoalStrikeOk(PlayerObject *player, uint32_t distSq);
int32_t actPickState34Motion(PlayerObject *player, int32_t aim, int32_t bi, int32_t back, int32_t i);
int32_t actFrontStrikeFits(PlayerObject *player, int32_t bi, int32_t aim, int32_t runTurn, int32_t back);
int32_t actRefineState34Motion(PlayerObject *player, int32_t motion, int32_t speed, int32_t need, int32_t cap,
                               int32_t runDir, int32_t body, int32_t bi, int32_t aim, int32_t mirror,
                               int32_t halfFrame, int32_t i);

// After a strike: the lift of a dropping-ball volley, the balance test, the
// late run for a loose ball, and the shared marks of a first-time kick.
int32_t actState34Lift(PlayerObject *player, int32_t dir);
int32_t actStrikeBalanceCheck(PlayerObject *player);
int32_t actLateLooseBallRun(PlayerObject *player);
int32_t actVolleyFoulCheck(PlayerObject *player);
int32_t actVolleyStumble(PlayerObject *player);
void    actFirstTimeKickMarks(PlayerObject *player);

// A clearance from deep in the own half turned away from the own goal mouth.
int32_t actOwnGoalGuard(PlayerObject *player, int32_t dir);

// ---------------------------------------------------------------------------
// The plan scratch the planners fill for the timing they test and read back
// at once (nothing keeps it between frames): the motion position of the
// contact and the run direction to it.  The run speed, heading and mirror
// are MatchState planSpeed, planHeading and planMirror; the vertical speed
// of a run-and-jump plan is MatchState kickLift.
struct ActFirstPlan {
    int32_t  contactIndex;
    uint16_t runDir;
};
extern ActFirstPlan actFirstPlan;

// ---------------------------------------------------------------------------
// Helpers of the first-time files.

namespace ftp {

using namespace rcv;

// The views of the action block that these states use.
inline int32_t &aimW(PlayerObject *p) { return p->act.word2; }         // the aim
inline int32_t &framesW(PlayerObject *p) { return p->act.scratchB; }   // frames to the contact
inline int32_t &runW(PlayerObject *p) { return p->act.word4; }         // the run speed
inline int32_t &towardW(PlayerObject *p) { return p->act.word5; }      // the ball came toward him
inline int32_t &waitW(PlayerObject *p) { return p->act.word6; }        // frames spent waiting
inline int32_t &distW(PlayerObject *p) { return p->act.word7; }        // the last contact distance
inline int32_t &heightW(PlayerObject *p) { return p->act.word1; }      // a contact height (y)
inline uint16_t &contactIdx(PlayerObject *p) { return p->act.scratchAngleB; }
inline uint8_t &receiver(PlayerObject *p) { return p->act.passReceiver; }
inline int32_t &kindB(PlayerObject *p) { return p->act.kickKind; }
inline uint8_t &afterKick(PlayerObject *p) { return p->act.scratchByteF; }
inline uint8_t &waitFoot(PlayerObject *p) { return p->act.scratchByteE; }

// The abilities as these rules number the words (0-10).
inline int32_t ab(const PlayerObject *p, int32_t w, int32_t b, int32_t f) { return actAbility(p, w + 1, b, f); }
inline int32_t sgnSide(const PlayerObject *p) { return p->side ? -1 : 1; }
inline float mx(const PlayerObject *p) { return p->side ? -p->posX : p->posX; }
inline int32_t hgt(const PlayerObject *p) { return actHeightCm(p); }
// k x height / 183, truncated.
inline int32_t hd(const PlayerObject *p, int32_t k) { return k * hgt(p) / 183; }
inline int32_t Tt(const PlayerObject *p) { return 12 * p->tiredness; }
inline int32_t msign(const PlayerObject *p) { return p->motion->mirror ? -1 : 1; }
inline uint16_t mid(const PlayerObject *p) { return p->motion->motionId; }
inline int32_t L(int32_t a, int32_t b) { return static_cast<uint16_t>(a - b) <= 0x8000 ? 1 : 0; }
inline int32_t dfull(int32_t a, int32_t b) { return mtAngleDiff(a, b); }
// a turned toward b by at most n.
inline uint16_t toward(int32_t a, int32_t b, int32_t n) { return static_cast<uint16_t>(mtAngleTurnToward(b, a, n)); }
inline int32_t Vb() { return ballObject.speed; }
inline int32_t Db() { return ballObject.direction; }
inline float vy() { return ballObject.vertSpeed; }
inline bool ownsBall(const PlayerObject *p) { return matchState.ballOwnerId == p->id; }
// His side's player nearest to the ball, and the other side's, as the team
// AI keeps them (not the pair of the last nearest-player search, which any
// search overwrites).
inline PlayerObject *mateOf(const PlayerObject *p) { return actPlayerById(matchState.padFocusId[p->side & 1][0]); }
inline PlayerObject *oppOf(const PlayerObject *p) { return actPlayerById(matchState.padFocusId[(p->side & 1) ^ 1][0]); }
inline bool isMate(const PlayerObject *p) { return mateOf(p) == p; }
inline uint32_t dsqP(const PlayerObject *a, const PlayerObject *b)
{
    return static_cast<uint32_t>(mtDistSq(tI(a->posX), tI(a->posZ), tI(b->posX), tI(b->posZ)));
}
inline uint32_t dsqBall(const PlayerObject *p, int32_t i)
{
    return static_cast<uint32_t>(mtDistSq(tI(p->posX), tI(p->posZ), tI(pX(i)), tI(pZ(i))));
}
inline uint32_t dsqPt(const PlayerObject *p, float x, float z)
{
    return static_cast<uint32_t>(mtDistSq(tI(p->posX), tI(p->posZ), tI(x), tI(z)));
}
// need(C, i): the run speed from the contact point to the ball at i in i + 1
// frames.
inline int32_t needC(int32_t i) { return tI(static_cast<float>(distC(i)) * div() / static_cast<float>(i + 1)); }
inline uint16_t angTo(const PlayerObject *p, float x, float z)
{
    return static_cast<uint16_t>(mtAngleTo(p->posX, p->posZ, x, z));
}
// Moves the contact point along a run of n frames at speed in dir.
inline void carry(int32_t n, int32_t dir, int32_t speed)
{
    matchState.contactPointX += static_cast<float>(n * mtCosMul(dir, speed)) / div();
    matchState.contactPointZ += static_cast<float>(n * mtSinMul(dir, speed)) / div();
}
// The first of a side's two players nearest to the point (the team AI's
// search, which leaves the pair in MatchState sideChasers).
inline uint8_t nearestOf(int32_t side, float x, float z, int32_t mode)
{
    mtTeamAi.nearestTwoToPoint(side, x, z, mode);
    return matchState.sideChasers[side & 1][0];
}
inline bool inOwnArea(const PlayerObject *p)
{
    return mx(p) <= -9241.0f && std::fabs(p->posZ) <= 5160.0f;
}
// The other side's nearest player stands on the contact's line w (within
// 48/256 of it as seen from p) strictly within 256 units of p: a ball too
// low for the first choice then keeps that choice.
inline bool opponentOnContactLine(const PlayerObject *p, int32_t w)
{
    const PlayerObject *o = oppOf(p);
    return d8(angTo(p, o->posX, o->posZ), w) <= 48 && dsqP(p, o) < 65536u;
}

}  // namespace ftp
