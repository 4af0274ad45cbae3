// Points on a player's body that the ball code needs: the contact point of a
// motion (foot, head or hand that touches the ball), a hand point between
// frames, a contact height, and bone positions of the posed body.  Every
// result lands in MatchState.contactPointX/Y/Z, which callers read right
// after the call.
//
// Clip time is counted in clip frames (the "half-frame" of the callers);
// contact tracks hold one sample per two clip frames.
#pragma once

#include <cstdint>

struct PlayerObject;

void mtMotionContactPoint(const PlayerObject *player, uint16_t motionId, int32_t halfFrame, uint16_t facing,
                          int32_t mirror);
void mtMotionHandPoint(const PlayerObject *player, uint16_t motionId, float time, uint16_t facing, int32_t mirror);
// Only the height (contactPointY).
void mtMotionContactHeight(const PlayerObject *player, uint16_t motionId, int32_t halfFrame);
// World position of bone 0-18 of the player's posed body (the pose of the
// last motUpdatePose).  Returns 1; 0 for a bone the skeleton does not have,
// which leaves contactPoint as it was.  Every model kind has a pose here.
int32_t mtPlayerBonePosition(const PlayerObject *player, int32_t bone);
// A point fixed in a bone's frame, in units of 160 PitchUnits (the head
// centre is bone 16 at (0, -0.3, 0), a palm bone 18 at (0.3, 0, 0)).
int32_t mtBonePointPosition(const PlayerObject *player, int32_t bone, const float point[3]);
