// Camera clip players.
#include "prg/motion/camclip.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "prg/motion/motion.h"
#include "prg/motion/pose.h"

namespace {

// Camera values far past any scene (the limit the clip's length has too):
// a key beyond it is damage, and its angles and positions would leave the
// ranges the sine and the view arithmetic convert to integers.
const float kCamValueMax = 1e6f;
// A field of view is an angle between nothing and a half turn: the lens is
// 320 / tan(fov / 2).
const float kFovMax = 3.1415927f;

// The key's time is not tested here; clipOk bounds it by the clip's length.
bool keyValuesOk(const MotCamKey &k)
{
    const float v[] = {k.eye[0], k.eye[1], k.eye[2], k.at[0], k.at[1], k.at[2], k.roll, k.fov, k.nearZ, k.farZ,
                       k.viewScale[0], k.viewScale[1], k.viewScale[2], k.viewScale[3]};
    // The test is written as "not inside the range" because every comparison with a NaN is false,
    // so a NaN is rejected too.
    for (float x : v)
        if (!(x > -kCamValueMax && x < kCamValueMax))
            return false;
    return true;
}

// Accepts a clip only if evaluate can read it without further checks: at least one key, all keys
// inside the buffer, times in order and no later than the length.
bool clipOk(const uint8_t *clip, size_t size)
{
    if (!clip || size < sizeof(MotCamFileHeader))
        return false;
    MotCamFileHeader h;
    std::memcpy(&h, clip, sizeof h);
    if (h.magic != MOT_CAM_MAGIC || h.version != 1 || h.keyCount < 1 || h.keyCount > 4096)
        return false;
    // The cap of 4096 keys above keeps this product small, so it cannot overflow. Bytes after the
    // last key are allowed.
    if (size < sizeof h + size_t(h.keyCount) * sizeof(MotCamKey))
        return false;
    if (!(h.length >= 0.0f && h.length < kCamValueMax))
        return false;
    float last = -1.0f;
    for (uint32_t i = 0; i < h.keyCount; i++) {
        MotCamKey k;
        std::memcpy(&k, clip + sizeof h + i * sizeof k, sizeof k);
        // Equal times on neighbouring keys pass, which makes a hard cut: evaluate moves on to the
        // last key of that time.
        if (!(k.time >= last) || !(k.time <= h.length) || !keyValuesOk(k) || !(k.fov > 0.0f && k.fov < kFovMax))
            return false;
        last = k.time;
    }
    return true;
}

// Does no range check: the caller keeps i below keyCount. Copying the key out means the clip's
// address needs no alignment.
MotCamKey keyAt(const uint8_t *clip, uint32_t i)
{
    MotCamKey k;
    std::memcpy(&k, clip + sizeof(MotCamFileHeader) + i * sizeof k, sizeof k);
    return k;
}

// A vector of almost no length is left as it is, which avoids a division by zero.
void normalise(float v[3])
{
    float n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (n > 1e-6f)
        v[0] /= n, v[1] /= n, v[2] /= n;
}

// Render space mirrors x and takes a fifth of a pitch unit.
constexpr float kRenderScale = 0.2f;

// The left-handed view from the eye along the direction with up (0, 1, 0),
// turned by the roll about the view axis (as the view set-up builds its own
// view), then turned half about the vertical: rows 0 and 2 change sign.
void buildView(MotCamPlayer *p, const float eye[3], const float at[3], float roll)
{
    // x is negated to match the mirrored render space; the scale can be left out because only the
    // direction is kept.
    float r2[3] = {-(at[0] - eye[0]), at[1] - eye[1], at[2] - eye[2]};
    normalise(r2);
    const float up[3] = {0.0f, 1.0f, 0.0f};
    float r0[3], r1[3];
    objVecCross(up, r2, r0);
    normalise(r0);
    objVecCross(r2, r0, r1);
    float c = float(motCosD(roll)), s = float(motSinD(roll));
    MotMatrix place;
    motMatrixIdentity(&place);
    // An eye at (100, -50, 10) is placed at (-20, -10, 2).
    const float pos[3] = {-eye[0] * kRenderScale, eye[1] * kRenderScale, eye[2] * kRenderScale};
    for (int j = 0; j < 3; j++) {
        // The roll mixes only the side and up rows; the viewing direction in row 2 stays put.
        place.m[0][j] = c * r0[j] - s * r1[j];
        place.m[1][j] = s * r0[j] + c * r1[j];
        place.m[2][j] = r2[j];
        place.m[3][j] = pos[j];
    }
    // place takes camera space to render space, so the view is its inverse. The rows must stay at
    // unit length for a rigid inverse, which is why the scale goes into the position alone.
    mdlMatrixRigidInverse(&place, &p->view);
    for (int j = 0; j < 4; j++) {
        p->view.m[0][j] = -p->view.m[0][j];
        p->view.m[2][j] = -p->view.m[2][j];
    }
}

// Rebuilds the whole camera from clip and time alone, so time may jump either way between calls.
// Needs a clip that passed clipOk.
void evaluate(MotCamPlayer *p)
{
    MotCamFileHeader h;
    std::memcpy(&h, p->clip, sizeof h);
    uint32_t i = 0;
    // With keys at 0, 10 and 30 and time 12, this stops at key 1, and the weight below is (12 -
    // 10) / (30 - 10) = 0.1.
    while (i + 1 < h.keyCount && keyAt(p->clip, i + 1).time <= p->time)
        i++;
    // From the last key on, b equals a, so the camera holds that key.
    MotCamKey a = keyAt(p->clip, i), b = i + 1 < h.keyCount ? keyAt(p->clip, i + 1) : a;
    float w = b.time > a.time ? (p->time - a.time) / (b.time - a.time) : 0.0f;
    // A time before the first key gives a negative weight; the clamp holds the first key until its
    // time comes.
    w = w < 0.0f ? 0.0f : (w > 1.0f ? 1.0f : w);
    auto mix = [w](float x, float y) { return x + (y - x) * w; };
    float eye[3], at[3];
    for (int j = 0; j < 3; j++)
        eye[j] = mix(a.eye[j], b.eye[j]), at[j] = mix(a.at[j], b.at[j]);
    for (int j = 0; j < 4; j++)
        p->viewScale[j] = mix(a.viewScale[j], b.viewScale[j]);
    p->fov = mix(a.fov, b.fov);
    p->nearZ = mix(a.nearZ, b.nearZ);
    p->farZ = mix(a.farZ, b.farZ);
    // The roll is blended as a plain number, with no wrap to the shorter way round.
    float roll = mix(a.roll, b.roll);

    float fwd[3] = {at[0] - eye[0], at[1] - eye[1], at[2] - eye[2]};
    normalise(fwd);
    float upWorld[3] = {float(-motSinD(roll)), float(-motCosD(roll)), 0.0f};   // y is down on the pitch
    float right[3], up[3];
    objVecCross(upWorld, fwd, right);
    normalise(right);
    // The up vector is derived again from the other two axes, so the three stay perpendicular even
    // when the view tilts up or down.
    objVecCross(fwd, right, up);
    // The identity supplies the fourth column, which the loop does not write. Unlike the view, the
    // pose keeps the clip's own units and axes.
    motMatrixIdentity(&p->pose);
    for (int j = 0; j < 3; j++) {
        p->pose.m[0][j] = right[j];
        p->pose.m[1][j] = up[j];
        p->pose.m[2][j] = fwd[j];
        p->pose.m[3][j] = eye[j];
    }
    buildView(p, eye, at, roll);
}

// Returns false in every case, so a check can report and fail in one statement. The format must
// take exactly two 32-bit values; a null or zero-sized buffer skips the text.
bool setFail(char *err, size_t errSize, const char *what, uint32_t a, uint32_t b)
{
    if (err && errSize)
        std::snprintf(err, errSize, what, a, b);
    return false;
}

bool setOk(const uint8_t *data, size_t size, char *err, size_t errSize)
{
    if (!data || size < sizeof(MotCamSetHeader))
        return setFail(err, errSize, "camera motion file too short (%u bytes, header %u)", uint32_t(size),
                       uint32_t(sizeof(MotCamSetHeader)));
    MotCamSetHeader h;
    std::memcpy(&h, data, sizeof h);
    if (h.magic != MOT_CAM_SET_MAGIC || h.version != 1)
        return setFail(err, errSize, "not a camera motion file (magic %08x, version %u)", h.magic, h.version);
    if (h.clipCount > MOT_CAM_SET_CLIPS)
        return setFail(err, errSize, "camera motion file holds %u clips (at most %u)", h.clipCount,
                       MOT_CAM_SET_CLIPS);
    size_t tableEnd = sizeof h + size_t(h.clipCount) * sizeof(MotCamSetEntry);
    if (tableEnd > size)
        return setFail(err, errSize, "camera motion file's clip table runs past its end (%u of %u bytes)",
                       uint32_t(tableEnd), uint32_t(size));
    for (uint32_t i = 0; i < h.clipCount; i++) {
        MotCamSetEntry e;
        std::memcpy(&e, data + sizeof h + i * sizeof e, sizeof e);
        // An entry of zeros is an empty slot, so the clips after it keep their numbers.
        if (e.offset == 0 && e.size == 0)
            continue;
        // The offset is compared with size first, so size - e.offset cannot wrap below zero. In a
        // file of 1000 bytes, offset 900 with size 200 fails because only 100 remain.
        if (e.offset % 4 || e.offset < tableEnd || e.offset > size || e.size > size - e.offset)
            return setFail(err, errSize, "camera clip %u lies outside the file (offset %u)", i, e.offset);
        if (!clipOk(data + e.offset, e.size))
            return setFail(err, errSize, "camera clip %u is damaged (%u bytes)", i, e.size);
    }
    return true;
}

}  // namespace

// Must run before the first attach, which leaves rate untouched. The null clip makes
// motCamClipAdvance do nothing.
void motCamPlayerReset(MotCamPlayer *p)
{
    std::memset(p, 0, sizeof *p);
    p->rate = 1.0f;
    motMatrixIdentity(&p->pose);
}

// Keeps a pointer into the caller's data, which must outlive its use by the player. A bad clip
// detaches the current one but leaves the last pose and view in place.
int motCamClipAttach(MotCamPlayer *p, const uint8_t *clip, size_t size, int32_t value)
{
    if (!clipOk(clip, size)) {
        p->clip = nullptr;
        return 0;
    }
    p->clip = clip;
    p->length = motCamClipLength(clip, size);
    p->word = value;
    p->time = 0.0f;
    p->ended = 0;
    // Evaluated at once, so the camera is valid before the first advance.
    evaluate(p);
    return 1;
}

float motCamClipLength(const uint8_t *clip, size_t size)
{
    if (!clipOk(clip, size))
        return 0.0f;
    MotCamFileHeader h;
    std::memcpy(&h, clip, sizeof h);
    return h.length;
}

void motCamClipAdvance(MotCamPlayer *p, int loop)
{
    if (!p->clip)
        return;
    p->time += motTimeStep * p->rate;
    if (p->time >= p->length) {
        if (loop && p->length > 0.0f) {
            // The overshoot is carried into the next round: length 100 and time 103 continue at 3.
            // A clip of zero length takes the other branch, since fmod by zero gives a NaN.
            p->time = std::fmod(p->time, p->length);
        } else {
            p->time = p->length;
            p->ended = 1;
        }
    }
    evaluate(p);
}

int motCamClipCheck(const uint8_t *clip, size_t size) { return clipOk(clip, size) ? 1 : 0; }

int motCamSetCheck(const uint8_t *data, size_t size, char *err, size_t errSize)
{
    return setOk(data, size, err, errSize) ? 1 : 0;
}

// Checks the whole set again on each call. The result points into data, and both outputs are
// cleared first, so a failure leaves a null clip of size 0.
int motCamSetClip(const uint8_t *data, size_t size, uint32_t n, const uint8_t **clip, uint32_t *clipSize)
{
    *clip = nullptr;
    *clipSize = 0;
    if (!setOk(data, size, nullptr, 0))
        return 0;
    MotCamSetHeader h;
    std::memcpy(&h, data, sizeof h);
    if (n >= h.clipCount)
        return 0;
    MotCamSetEntry e;
    std::memcpy(&e, data + sizeof h + n * sizeof e, sizeof e);
    // Only an empty slot can have size 0 here, since setOk rejects a zero size with a non-zero
    // offset.
    if (e.size == 0)
        return 0;
    *clip = data + e.offset;
    *clipSize = e.size;
    return 1;
}

// The time is not limited to the length: past the end the last key shows, and the next advance
// wraps or ends the clip.
void motCamClipSetTime(MotCamPlayer *p, float time)
{
    p->time = time < 0.0f ? 0.0f : time;
    p->ended = 0;
    if (p->clip)
        evaluate(p);
}
