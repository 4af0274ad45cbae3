// mkdata step for the match camera's camera motion file: clip 0 for the
// period-end shots and clip 1 for the cut director's camera paths (slow
// hand-held sways the camera plays relative to the shot it computed, looped),
// and clips 2-4 for highlight shots 17-19 (eye paths toward the goal at
// x = -13465, which the shot mirrors for the other goal).
#include "tools/mkdata/mkdata.h"

#include <cmath>
#include <utility>
#include <vector>

#include "fs/loader.h"
#include "prg/motion/camclip_writer.h"
#include "prg/motion/motion_files.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kFov = 0.9f, kNear = 50.0f, kFar = 16000.0f;
constexpr float kAhead = 1000.0f;   // a relative clip looks this far along the shot's view

MotCamKey key(float time, const float eye[3], const float at[3], float roll)
{
    MotCamKey k{};
    k.time = time;
    for (int i = 0; i < 3; i++)
        k.eye[i] = eye[i], k.at[i] = at[i];
    k.roll = roll;
    k.fov = kFov;
    k.nearZ = kNear;
    k.farZ = kFar;
    k.viewScale[0] = k.viewScale[1] = k.viewScale[2] = 1.0f;
    return k;
}

// A sway in the shot camera's own frame: the eye drifts on a figure of
// eight of the given size (x, y), eases forward and back by `push`, and the
// look and the roll lag a little behind.  One period; the last key equals
// the first, so the clip loops without a jump.
std::vector<uint8_t> sway(float length, float ax, float ay, float push, float roll)
{
    const int steps = 24;
    std::vector<MotCamKey> keys;
    for (int i = 0; i <= steps; i++) {
        double a = kTwoPi * (i % steps) / steps;
        float eye[3] = {float(ax * std::sin(a)), float(ay * std::sin(2 * a)), float(push * (1 - std::cos(a)) / 2)};
        float at[3] = {float(0.4 * ax * std::sin(a - 0.6)), float(0.4 * ay * std::sin(2 * a - 0.6)), kAhead};
        keys.push_back(key(length * float(i) / steps, eye, at, float(roll * std::sin(a + 0.3))));
    }
    return motCamClipWrite(keys, length);
}

// An eye path from `from` to `to` bowed through `via`, eased in and out,
// looking at the goal mouth.
std::vector<uint8_t> approach(float length, const float from[3], const float via[3], const float to[3])
{
    const int steps = 16;
    const float goal[3] = {-13465.0f, -250.0f, 0.0f};
    std::vector<MotCamKey> keys;
    for (int i = 0; i <= steps; i++) {
        double t = double(i) / steps;
        double u = t * t * (3 - 2 * t);
        float eye[3];
        for (int j = 0; j < 3; j++)
            eye[j] = float((1 - u) * (1 - u) * from[j] + 2 * u * (1 - u) * via[j] + u * u * to[j]);
        keys.push_back(key(length * float(t), eye, goal, 0.0f));
    }
    return motCamClipWrite(keys, length);
}

bool genCameraMotion(MkOut &out)
{
    std::vector<std::vector<uint8_t>> clips;
    clips.push_back(sway(300.0f, 45.0f, 20.0f, 60.0f, 0.006f));   // period end
    clips.push_back(sway(200.0f, 30.0f, 18.0f, 25.0f, 0.010f));   // cut director's paths
    const float a0[3] = {-16500, -1600, 3500}, a1[3] = {-16200, -900, 1600}, a2[3] = {-15200, -420, 900};
    clips.push_back(approach(200.0f, a0, a1, a2));                 // shot 17: behind the goal, coming down
    const float b0[3] = {-9500, -1800, 9800}, b1[3] = {-11800, -1300, 9400}, b2[3] = {-12500, -650, 7200};
    clips.push_back(approach(200.0f, b0, b1, b2));                 // shot 18: from the near touchline
    const float c0[3] = {-10500, -2200, -10500}, c1[3] = {-13000, -1500, -9800}, c2[3] = {-14200, -800, -5200};
    clips.push_back(approach(200.0f, c0, c1, c2));                 // shot 19: from the far corner
    for (const std::vector<uint8_t> &c : clips)
        if (!motCamClipCheck(c.data(), c.size())) {
            mkError("a camera clip failed its own check");
            return false;
        }
    MkBlock block;
    block.bytes = motCamSetWrite(clips);
    char err[160];
    if (!motCamSetCheck(block.bytes.data(), block.bytes.size(), err, sizeof err)) {
        mkError("camera motion file: %s", err);
        return false;
    }
    block.pack = MK_PACK_ZLIB;
    mkAddEntry(out, "0_TEXT.AFS", fsFileIndex(MOT_FILE_CAMERA), std::move(block));
    return true;
}

}  // namespace

MKDATA_STEP("camera motion", genCameraMotion);
