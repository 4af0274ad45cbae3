// The ball against the boards, and the wet pitch.
#include "prg/match/ball/boards.h"

#include <cmath>
#include <cstdlib>

#include "prg/match/ball/ball.h"
#include "prg/match/services/ball_svc.h"
#include "prg/match/present/fade.h"
#include "prg/match/core/geometry.h"
#include "prg/match/services/svc_sound.h"

uint32_t ballPitchFlags;

enum : int32_t {
    BOARDS_TEST_X  = 13465,   // over the goal line by the ball's size
    BOARDS_TEST_Z  = 8729,
    BOARDS_SLOW_SPEED = 1792,
    BOARDS_HARD_HIT   = 4864,
    SLOT_BOARD_HARD   = 7,
    SLOT_BOARD_SOFT   = 8,
};

static constexpr float BOARDS_SLOW_MOVE = 1.8666667f;

void ballPitchWetLatch()
{
    ballPitchFlags = 0;
    if (mtBallSvc.venueEffectOn() == 1)
        ballPitchFlags |= 1;
}

int32_t ballPitchWet() { return static_cast<int32_t>(ballPitchFlags & 1); }

static float length3(float x, float y, float z) { return std::sqrt(x * x + y * y + z * z); }

void ballBoardsCollide()
{
    BallObject &b = ballObject;
    if (std::abs(static_cast<int32_t>(b.posX)) < BOARDS_TEST_X &&
        std::abs(static_cast<int32_t>(b.posZ)) < BOARDS_TEST_Z)
        return;
    const float p0[3] = {b.prevPosX, b.prevPosY, b.prevPosZ};
    const float d[3] = {b.posX - b.prevPosX, b.posY - b.prevPosY, b.posZ - b.prevPosZ};
    float c[3], n[3];
    int32_t set = mtBallSvc.boardsHitTest(p0, d, c, n);
    if (set == 0)
        return;

    // The ball leaves along the board's normal, without spin.  The top of a
    // board has an upright normal with no heading in it: a ball landing there
    // keeps its heading instead of turning to angle 0.
    if (n[0] != 0.0f || n[2] != 0.0f)
        b.direction = static_cast<uint16_t>(mtAngleTo(0.0f, 0.0f, n[0] * 100.0f, n[2] * 100.0f));
    b.spin = 0;
    float e = length3(d[0], d[1], d[2]);
    float h = length3(c[0] - p0[0], c[1] - p0[1], c[2] - p0[2]);
    if (e <= BOARDS_SLOW_MOVE) {
        // A gentle ball: the rest of its move comes back off the board.
        float r = e - h;
        b.posX = c[0] + n[0] * r;
        b.posY = c[1] + n[1] * r;
        b.posZ = c[2] + n[2] * r;
        if (b.posY > -28.0f)
            b.posY = -28.0f;   // never below the ground
        b.vertSpeed = n[1] * r;
        b.speed /= 2;
        if (b.speed < BOARDS_SLOW_SPEED)
            b.speed = BOARDS_SLOW_SPEED;
        return;
    }
    b.posX = c[0];
    b.posY = c[1];
    b.posZ = c[2];
    b.speed /= 3;
    b.vertSpeed = static_cast<float>(b.speed) * n[1];
    if (set == 1 && mtFadeScreenClear())
        mtSnd.matchSlotPlay(b.speed >= BOARDS_HARD_HIT ? SLOT_BOARD_HARD : SLOT_BOARD_SOFT);
}
