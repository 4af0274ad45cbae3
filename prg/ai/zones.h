// Where the play is: the zone and band tests and the counts of players in
// boxes, cones and lanes that both the team AI and the on-ball AI ask.  Pure
// functions of the match records; they read the players' perception caches
// and the ball's stored prediction and write nothing.
//
// s is the player's side sign (+1 for side 0); "side-signed x" is s x posX,
// positive toward the goal the player attacks.  Windows are in 256ths of a
// turn (mtAngleDiff8) unless a comment says otherwise; squared limits are
// compared unsigned.
#pragma once

#include <cstdint>

struct PlayerObject;

int32_t cpuInAttackZone(const PlayerObject *p);       // s x > 8985, |z| < 4904
int32_t cpuInDefenceZone(const PlayerObject *p);      // s x < -8985, |z| < 4392
int32_t cpuOwnBoxDanger(const PlayerObject *p);
// End flag 0: the +x end, 1: the -x end (not side-signed).
int32_t cpuInPenaltyAreaOf(const PlayerObject *p, int32_t end);

// The point the play is heading for, as whole numbers.
void    cpuPlayRefPoint(const PlayerObject *p, float *x, float *z);
int32_t cpuPlayInOwnHalf(const PlayerObject *p);
int32_t cpuPlayInOpponentHalf(const PlayerObject *p);
int32_t cpuPlayInAttackBand1(const PlayerObject *p);
int32_t cpuPlayInAttackBand2(const PlayerObject *p);
int32_t cpuPlayInAttackBand3(const PlayerObject *p);
int32_t cpuPlayInDefenceBand1(const PlayerObject *p);
int32_t cpuPlayInDefenceBand2(const PlayerObject *p);
int32_t cpuPlayInDefenceBand3(const PlayerObject *p);

// The first outfield player of a side named by possession: which 0 the side
// in possession, 1 the other (by the ball's half while possession is level).
PlayerObject *aiSideFirstPlayer(int32_t which);
// Depth band 0-5 of the play for the side the id stands for.
int32_t cpuPlayDepthBand(int32_t id);

int32_t cpuOpponentWithin(const PlayerObject *p, int32_t d);
int32_t cpuCountOpponentsNear(const PlayerObject *p, int32_t d);
int32_t cpuCountPlayersNear(int32_t side, float x, float z, int32_t d);
int32_t cpuCountTargetsNear(int32_t side, float x, float z, int32_t d);
// Mode 2 counts the player's own side, any other mode the other side.
// What the cone counts add to their window for a player at squared
// distance d2: 5 within 1024, 3 within 2048, else 0.
int32_t cpuConeWiden(uint32_t d2);
int32_t cpuCountPlayersInCone(const PlayerObject *p, int32_t dir, int32_t window, uint32_t limitSq, int32_t mode);
int32_t cpuCountPlayersInConeAhead(const PlayerObject *p, int32_t dir, int32_t window, uint32_t limitSq,
                                   int32_t mode, int32_t frames);
// Full-turn window (mtAngleDiff); window 0 lists every direction.
int32_t cpuListPlayersInCone(const PlayerObject *p, int32_t side, int32_t dir, int32_t window, int32_t dist,
                             uint8_t *out);
uint8_t cpuNearestOutfield(const PlayerObject *p, int32_t otherSide, int32_t mode);
// Side selector 2 walks his own side, any other value the other side.
int32_t cpuCountBehind(const PlayerObject *p, int32_t filter, int32_t sideSel);
int32_t cpuCountOpponentsInLane(const PlayerObject *p, int32_t dir);

int32_t cpuPlayerMoveAngle(const PlayerObject *p);
int32_t cpuIsDribbling(const PlayerObject *p);
int32_t cpuKickBallHigh(const PlayerObject *p);
