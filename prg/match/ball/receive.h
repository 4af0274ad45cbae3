// Reception, challenges and body blocks: what happens when the contact pass
// offers the ball to a player (ballReceive, ballBodyBlock in kick.h) and the
// branches they end in.
#pragma once

#include <cstdint>

struct PlayerObject;

// The squared reach of a reception for the contact pass's reach: by the
// player's motion and the ball's height; 0 when the ball is too high to be
// received at all.
int32_t ballReceiveReach(const PlayerObject *player, int32_t reach);
// The controlled first touch of a ball the player keeps: wanted direction
// a, side direction b, speed c.  Never faster than 10496.
void    ballControlTouch(PlayerObject *player, int32_t a, int32_t b, int32_t c);
// A challenge for a ball an opponent owns; 1 when the ball was knocked away.
int32_t ballChallenge(PlayerObject *player, int32_t flag);
// A loose ball too fast to control bounces off the player; 1 then.
int32_t ballKnockOn(PlayerObject *player, int32_t direction, int32_t flag, int32_t kind);
// The ball off the body in direction a.
void    ballBodyRebound(PlayerObject *player, int32_t a);
int32_t ballTrapAllowed(const PlayerObject *player);
int32_t ballControlAllowed(const PlayerObject *player);
// The reception's too-fast test with the caller's weight w.
int32_t ballTooFastToControl(PlayerObject *player, int32_t w);
// The body set a block tests, by the player's action state and motion.
int32_t ballBlockSet(const PlayerObject *player);
// The touch caps of the reception.
enum : int32_t {
    RECV_TOUCH_MAX = 10496,   // a controlled touch never goes faster
};
