// Kicks, the touch record and the per-frame player-contact pass.
//
// Every strike of the ball goes through ballKick.  Around it: the last ten
// touchers (MatchState.lastTouchers, newest first, 255 = none) with their
// durations, the ball's contact kind with its history, the landing point of
// a lofted kick, and the pass that offers the ball to the players whose
// current action may take it.
#pragma once

#include <cstdint>

struct PlayerObject;

// Strikes the ball.  direction Angle16; speed as BallObject.speed; lift in
// steps of 188 (vertSpeed = lift x -188).  recordKind non-zero makes the
// contact kind 0 first.  Actor 0 records no touch.
void ballKick(PlayerObject *player, int32_t direction, int32_t speed, int32_t lift, int32_t recordKind);
// spin = signedSpeed / 4, no swerve, then ballKick with |signedSpeed|.
void ballKickSpin(PlayerObject *player, int32_t direction, int32_t signedSpeed, int32_t lift);
// The landing point for the AI and the camera.
void ballLandingPointPublish();
void ballContactKindSet(int32_t kind);
void ballContactHistoryClear();
void ballTouchRecord(uint8_t id);
void ballTouchHistoryClear();
void ballTouchRepeatSave();
int32_t ballMotionIsAerial(const PlayerObject *player);
int32_t ballMotionIsTrap(const PlayerObject *player);
// The body level k of a player (k measured for 183 cm: 64 knee, 160 waist,
// 384 shoulder, 464 head, 528 top of a jump) as a y value.
int32_t ballPlayerLevel(const PlayerObject *player, int32_t k);
// The per-frame contact pass (run while BallObject.contactSkip is 0).
void ballPlayerContacts();

// Reception and body contact: the two routines the contact pass hands the
// ball to.  Each returns 1 when the player took or played the ball
// (receive.cpp).
int32_t ballReceive(PlayerObject *player, int32_t reachSq);
int32_t ballBodyBlock(PlayerObject *player);
// The contact pass calls them through this table; null entries restore the
// two routines above (tests install recorders).
typedef int32_t (*BallReceiveFn)(PlayerObject *player, int32_t reachSq);
typedef int32_t (*BallBodyBlockFn)(PlayerObject *player);
void ballContactRoutinesSet(BallReceiveFn receive, BallBodyBlockFn bodyBlock);
// Whether the player may take the ball at his contact point: always with
// the game's own reception installed.  A state that takes the ball there
// calls ballReceive itself, so it asks first, and so do an outfield
// player's body hit, the start of a challenge and a challenge's ball win: a
// stand-in that hands the ball to nobody must hold for those touches too,
// except for a dead ball's taker, who must be able to restart play.
int32_t ballContactTakesAllowed(const PlayerObject *player);
// Marks the statistics header changed (the event recogniser re-reads the
// ball's contact kinds).
void mtStatsChangeFlagSet();
