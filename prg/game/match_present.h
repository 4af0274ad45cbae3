// What the game's renderer and model layer do for the match's presentation
// services: the primitive strips (ball trail, offside line), the head
// look-at's geometry and turn, the ball's model point and texture resource.
#pragma once

#include <cstdint>

struct MtPrimRecord;

// primBegin, primResetState, the blend when the record asks for it,
// primSetTransform(2), primApplyState, primDraw of the record.
void gameMatchPrimDraw(const MtPrimRecord *rec);
// The animated head (without the look-at's turn) in the model space of the
// scene: its position and rows forward, up, side; 0 when the actor's model
// is not posed.
int32_t gameMatchHeadGet(int32_t actor, float pos[3], float rot[9]);
// The look's rotation (quaternion in the head frame of gameMatchHeadGet),
// blended from the animated head by e, and the neck's turn about the side
// axis, written into the actor's model for this frame.
// The head node's override of actor 0-22's model: on when the model is set
// up, off otherwise (MtModelService.overrideBind).
void gameMatchOverrideBind(int32_t actor);
void gameMatchHeadOverrideSet(int32_t actor, const float quat[4], float neckTurn, float e);
// The animated bone's rotation relative to the body, in the heading frame
// mtBoneHeading reads (see MtModelService.boneMatrix).
int32_t gameMatchBoneMatrix(int32_t actor, int32_t bone, float rot[9]);
// The ball instance's position in model space; 0 without a ball model.
int32_t gameMatchBallPoint(float out[3]);
// Texture 140 (the ball texture block) as registered, or null.
const void *gameMatchBallTexture();
// The motion banks' files and the motion sets' table of our content, read
// from the common data archive (motion_reader.cpp).
void gameMotionFilesUse();
