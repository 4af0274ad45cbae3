// The ball against the players' bodies: the 23 body points of a posed
// player, the hit test along the ball's path through the frame, and the
// rebounds and deflections off a body.
//
// Body points come from the posed skeleton (mtPlayerBonePosition); a point
// whose bone the skeleton cannot give is left out of the test.  Their world
// positions of the last test stay in MatchState.bodyPoints.
#pragma once

#include <cstdint>

struct PlayerObject;

enum : int32_t {
    BODY_POINTS = 23,
    // Point sets of ballBodyHit.
    BODY_SET_LEG   = 18,   // the kicking leg (the other leg when the motion is mirrored)
    BODY_SET_HANDS = 19,
    BODY_SET_LEG2  = 20,
    BODY_SET_FOOT  = 21,
    BODY_SET_HAND  = 22,
    BODY_SET_HEAD  = 23,
    BODY_SET_ALL   = 24,
    // Modes of ballBodyHit.
    BODY_DEFLECT      = 0,
    BODY_DEFLECT_DROP = 1,     // deflects, keeping the drop as lift
    BODY_PLACE        = 254,   // puts the ball against the body, no deflection
    BODY_PROBE        = 255,   // only reports the point and the angle
};

// 1 when the ball touches a point of the set during this frame's path.
// direction, speed and lift are the caller's proposal for the deflected ball.
int32_t ballBodyHit(PlayerObject *player, int32_t set, int32_t direction, int32_t speed, int32_t lift, int32_t mode);
// Plays the ball off the body: direction a, lift b (steps of 188), speed c
// added to the ball's own share.  Never faster than 18432.
void    ballRebound(PlayerObject *player, int32_t a, int32_t b, int32_t c);
// Lift of a deflection in direction a, -64..64.
int32_t ballDeflectLift(const PlayerObject *player, int32_t a);
// Direction of a rebound off the player.
int32_t ballDeflectDirection(const PlayerObject *player);
// 1 when the goal frame or the side netting lies between (x, y, z) and the
// real ball.
int32_t ballPointShieldedByFrame(float x, float y, float z);
