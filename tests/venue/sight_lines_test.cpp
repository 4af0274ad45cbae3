// The venue's content against its culling: for each stadium design, the
// standard camera's kinds (0-5 and 8 over the main stand, 9-11 behind an
// end), with the target anywhere in their aim limits, see the pitch and its
// boards with no shown part of the stands (stands, upper tiers, roofs,
// their columns, back walls, crowd, decorations) in front of them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/heap.h"
#include "fs/datablock.h"
#include "prg/camera/cam_director.h"
#include "prg/camera/cam_standard_local.h"
#include "prg/camera/cam_view.h"
#include "prg/scene/scene.h"
#include "prg/scene/venue_sets.h"
#include "prg/venue/venue.h"
#include "tests/support/testkit.h"

namespace {

struct Tri {
    float p[3][3];
    uint16_t test;   // the part test: venue part test / 8, element test % 8
};

template <typename T> T at(const uint8_t *image, uint32_t offset)
{
    T v;
    std::memcpy(&v, image + offset, sizeof v);
    return v;
}

// The triangles of a venue model image with the part test each is drawn
// under (the display list's triangle lists take the indices in turn).
bool imageTriangles(const uint8_t *image, uint32_t bytes, std::vector<Tri> *out)
{
    if (bytes < 40 || at<uint32_t>(image, 0) != 0x20040520u)
        return false;
    uint32_t blocks = at<uint32_t>(image, 16), indices = at<uint32_t>(image, 20), list = at<uint32_t>(image, 24);
    uint32_t data = at<uint32_t>(image, blocks + 4), stride = at<uint16_t>(image, blocks + 12);
    uint32_t indexCount = at<uint32_t>(image, indices), next = 0;
    uint16_t test = 0;
    for (uint32_t pc = list; pc + 4 <= bytes;) {
        uint8_t op = image[pc];
        if (op == 0)
            return next == indexCount;
        if (op == 10)
            test = at<uint16_t>(image, pc + 2);
        if (op == 8) {
            uint32_t tris = at<uint16_t>(image, pc + 2);
            for (uint32_t t = 0; t < tris && next + 3 <= indexCount; t++, next += 3) {
                Tri tri{};
                for (int k = 0; k < 3; k++) {
                    uint16_t i = at<uint16_t>(image, indices + 4 + 2 * (next + k));
                    float m[3];
                    std::memcpy(m, image + data + i * stride, 12);
                    // Model space is a fifth of pitch units, x mirrored.
                    tri.p[k][0] = -5 * m[0], tri.p[k][1] = 5 * m[1], tri.p[k][2] = 5 * m[2];
                }
                tri.test = test;
                out->push_back(tri);
            }
            pc += 8;
        } else if (op == 1 || op == 2 || op == 4 || op == 10) {
            pc += 4;
        } else {
            return false;
        }
    }
    return false;
}

// The meshes of venue file `fileId`, read from the data set.
bool setTriangles(uint32_t fileId, std::vector<Tri> *out)
{
    uint32_t size = 0;
    void *block = tkDataSetEntry("0_TEXT.AFS", fileId & 0xffff, &size);
    bool ok = block && fsBlockRelocate(block, size) && vsetCheck(block, size) == OBJ_SET_OK;
    const VsetHeader *set = static_cast<const VsetHeader *>(block);
    for (uint32_t i = 0; ok && i < set->entryCount; i++) {
        const VsetEntry &e = vsetEntry(set, i);
        if (e.type == VSET_MESH)
            ok = imageTriangles(vsetData(set, e), e.size, out);
    }
    if (block)
        memFree(block);
    return ok;
}

bool shown(uint16_t test)
{
    const ObjVenuePart *p = objVenuePart(test / VSET_PART_ELEMENTS);
    return p && p->shown && ((p->elements >> (test % VSET_PART_ELEMENTS)) & 1);
}

void sub(const float a[3], const float b[3], float o[3])
{
    o[0] = a[0] - b[0], o[1] = a[1] - b[1], o[2] = a[2] - b[2];
}
void cross(const float a[3], const float b[3], float o[3])
{
    o[0] = a[1] * b[2] - a[2] * b[1], o[1] = a[2] * b[0] - a[0] * b[2], o[2] = a[0] * b[1] - a[1] * b[0];
}
float dot(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
void normalise(float v[3])
{
    float l = std::sqrt(dot(v, v));
    v[0] /= l, v[1] /= l, v[2] /= l;
}

// The segment from `from` along `d` (0 < s < 1) meets the triangle.
bool segmentHits(const float from[3], const float d[3], const Tri &t)
{
    float e1[3], e2[3], p[3], q[3], s[3];
    sub(t.p[1], t.p[0], e1), sub(t.p[2], t.p[0], e2);
    cross(d, e2, p);
    float det = dot(e1, p);
    if (std::fabs(det) < 1e-6f)
        return false;
    sub(from, t.p[0], s);
    float u = dot(s, p) / det;
    if (u < 0 || u > 1)
        return false;
    cross(s, e1, q);
    float v = dot(d, q) / det;
    if (v < 0 || u + v > 1)
        return false;
    float k = dot(e2, q) / det;
    return k > 0 && k < 0.999f;
}

// The eye and target of a kind for a target (x, z): the standard camera's
// follow without its swing and smoothing.
void kindView(uint8_t kind, float x, float z, float eye[3], float target[3])
{
    const CamKindRow &r = *camKindRow(kind);
    bool end = camEndFamily(kind);
    eye[0] = end ? x + r.eyeXOffset : x * 128 / r.xDivisor;
    eye[1] = r.eyeY;
    eye[2] = end ? z : r.eyeDepth + z;
    target[0] = x, target[1] = r.targetY, target[2] = z;
}

TEST(VenueSightLines, NoStandBetweenTheStandardCameraAndThePitch)
{
    tkHeapFresh();
    objReset();
    ASSERT_EQ(objVenueInstallDefault(), SCN_OK);
    // The side cameras' view: 640 x 480 at projection distance 1430.
    const float kHalfW = 320, kHalfH = 240, kProjection = 1430;
    const uint8_t kKinds[] = {0, 1, 2, 3, 4, 5, 8, 9, 10, 11};
    for (uint32_t design = 0; design < 3; design++) {
        // Stadium `design`, by day and dry: its stadium set and both
        // followings' fullest crowds.
        uint32_t base = VSET_TABLE_BASE_LOW + 11 * 4 * design;
        std::vector<Tri> tris;
        for (uint32_t file : {base + 8, base + 3, base + 7})
            ASSERT_TRUE(setTriangles(file, &tris)) << "venue file " << file;
        ASSERT_GT(tris.size(), 100u);
        scnVenueEnvSelect(int32_t(design), 0, 0, 0);
        std::set<std::string> blocked;
        for (uint8_t kind : kKinds) {
            const CamKindRow &r = *camKindRow(kind);
            for (float tx : {-float(r.aimXLimit), 0.0f, float(r.aimXLimit)})
                for (float tz : {float(r.aimZMin), 0.0f, 3000.0f, 4500.0f, 6000.0f, float(r.aimZMax)}) {
                    if (tz > r.aimZMax)
                        continue;
                    camState = CameraState{};
                    camState.mode = 3;
                    camState.kind = kind;
                    float eye[3], target[3];
                    kindView(kind, tx, tz, eye, target);
                    camSetEyeVec(eye), camSetTargetVec(target);
                    scnVenueCullForCamera();
                    float f[3], right[3], up[3], down[3] = {0, 1, 0};
                    sub(target, eye, f);
                    normalise(f);
                    cross(f, down, right);
                    normalise(right);
                    cross(right, f, up);
                    for (float sx = -kHalfW; sx <= kHalfW; sx += kHalfW / 4)
                        for (float sy = -kHalfH; sy <= kHalfH; sy += kHalfH / 4) {
                            float d[3];
                            for (int k = 0; k < 3; k++)
                                d[k] = f[k] * kProjection + right[k] * sx + up[k] * sy;
                            if (d[1] <= 0)
                                continue;   // above the horizon
                            // To the ground (y 0) inside the boards.
                            float s = -eye[1] / d[1];
                            for (int k = 0; k < 3; k++)
                                d[k] *= s;
                            if (std::fabs(eye[0] + d[0]) > SCN_BOARD_END_X ||
                                std::fabs(eye[2] + d[2]) > SCN_BOARD_SIDE_Z)
                                continue;
                            for (const Tri &t : tris)
                                if (shown(t.test) && segmentHits(eye, d, t))
                                    blocked.insert("kind " + std::to_string(kind) + " target z " +
                                                   std::to_string(int(tz)) + ": part " +
                                                   std::to_string(t.test / VSET_PART_ELEMENTS) + " element " +
                                                   std::to_string(t.test % VSET_PART_ELEMENTS));
                        }
                }
        }
        for (const std::string &b : blocked)
            ADD_FAILURE() << "design " << design << ", " << b;
    }
    objVenueDataRelease();
    objReset();
}

}  // namespace
