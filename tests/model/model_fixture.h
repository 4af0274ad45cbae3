// A formation on the pitch and a broadcast camera for the model tests.
#pragma once

#include <cmath>

#include "prg/model/model.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "gfx/gfx.h"

// Camera looking from eye to target (pitch units, y down), vertical field
// of view fov, into a viewport of w x h: the pitch-space view-projection.
inline GdMatrix testViewProj(const float eye[3], const float target[3], float fov, float w, float h)
{
    float z[3] = {target[0] - eye[0], target[1] - eye[1], target[2] - eye[2]};
    float zl = std::sqrt(z[0] * z[0] + z[1] * z[1] + z[2] * z[2]);
    for (float &v : z)
        v /= zl;
    const float up[3] = {0, -1, 0};
    float x[3] = {up[1] * z[2] - up[2] * z[1], up[2] * z[0] - up[0] * z[2], up[0] * z[1] - up[1] * z[0]};
    float xl = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
    for (float &v : x)
        v /= xl;
    float y[3] = {z[1] * x[2] - z[2] * x[1], z[2] * x[0] - z[0] * x[2], z[0] * x[1] - z[1] * x[0]};
    auto dot = [](const float *a, const float *b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
    GdMatrix view = {{{x[0], y[0], z[0], 0}, {x[1], y[1], z[1], 0}, {x[2], y[2], z[2], 0},
                      {-dot(x, eye), -dot(y, eye), -dot(z, eye), 1}}};
    float n = 50.0f, f = 60000.0f;
    float ys = 1.0f / std::tan(fov * 0.5f), xs = ys * h / w;
    GdMatrix proj = {{{xs, 0, 0, 0}, {0, ys, 0, 0}, {0, 0, f / (f - n), 1}, {0, 0, -n * f / (f - n), 0}}};
    GdMatrix out;
    gfxMatrixMultiply(&out, &view, &proj);
    return out;
}

// 4-4-2 against 4-4-2, the referee near the centre circle.
inline void testFormation()
{
    static const float side0[11][2] = {{-12800, 0},    {-9000, -5500}, {-9500, -1800}, {-9500, 1800},
                                       {-9000, 5500},  {-5000, -6000}, {-5200, -1500}, {-5200, 1500},
                                       {-5000, 6000},  {-1500, -1200}, {-1500, 1400}};
    motActorsCreate();
    motPoseInit();
    PlayerObject *ref = &motPlayers[0];
    ref->posX = 600, ref->posZ = 3000, ref->facing = 0x4000;
    for (int i = 0; i < 11; i++) {
        PlayerObject *a = &motPlayers[1 + i], *b = &motPlayers[12 + i];
        a->posX = side0[i][0], a->posZ = side0[i][1], a->facing = 0;
        b->posX = -side0[i][0], b->posZ = -side0[i][1] + 300, b->facing = 0x8000;
    }
    for (int i = 0; i < MOT_ACTOR_COUNT; i++) {
        motPlayers[i].posY = 0;
        motStart(motPlayers[i].motion.get(), MOT_ID_STAND, 0.0f);
    }
}
