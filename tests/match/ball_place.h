// Test helper: the ball at rest at (x, z) with every predicted point there.
#pragma once

#include "prg/match/ball.h"

inline void ballTestPlace(float x, float z)
{
    ballObject.posX = ballObject.prevPosX = x;
    ballObject.posY = ballObject.prevPosY = -28.0f;
    ballObject.posZ = ballObject.prevPosZ = z;
    ballObject.state = BALL_REST;
    ballObject.speed = 0;
    ballObject.vertSpeed = 0.0f;
    for (int32_t i = 0; i < BALL_PRED_FRAMES; i++) {
        ballObject.predX[i] = x;
        ballObject.predY[i] = -28.0f;
        ballObject.predZ[i] = z;
        ballObject.predSpeed[i] = 0;
    }
}
