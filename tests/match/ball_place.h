// Test helper: the ball at rest at (x, z), at height y (the ground: -28),
// with every predicted point there.
#pragma once

#include "prg/match/ball.h"

inline void ballTestPlace(float x, float z, float y = -28.0f)
{
    ballObject.posX = ballObject.prevPosX = x;
    ballObject.posY = ballObject.prevPosY = y;
    ballObject.posZ = ballObject.prevPosZ = z;
    ballObject.state = BALL_REST;
    ballObject.speed = 0;
    ballObject.vertSpeed = 0.0f;
    for (int32_t i = 0; i < BALL_PRED_FRAMES; i++) {
        ballObject.predX[i] = x;
        ballObject.predY[i] = y;
        ballObject.predZ[i] = z;
        ballObject.predSpeed[i] = 0;
    }
}
