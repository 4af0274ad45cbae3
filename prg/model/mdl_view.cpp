// Screen projection and culling of the model objects against the camera's
// view.  Plain float arithmetic on the camera's matrix: the headless match
// and the drawn one get the same culled flags.
#include <cmath>

#include "prg/model/mdl_local.h"

namespace {

constexpr float BODY_CENTRE_Y = -240.0f;   // pitch units above the feet: the chest
constexpr float BODY_RADIUS   = 300.0f;    // reaches head, feet and outstretched hands

void clip(const float pitch[3], float out[4])
{
    const float v[4] = {pitch[0], pitch[1], pitch[2], 1.0f};
    gfxVec4Transform(out, v, &mdlSys.viewProj);
}

// Signed distance of a point to a frustum plane taken from the matrix
// columns (row-vector convention, clip z in 0..w).
float planeDistance(int plane, const float p[3])
{
    const GdMatrix &m = mdlSys.viewProj;
    float a[4];
    for (int r = 0; r < 4; r++) {
        float c3 = m.m[r][3];
        switch (plane) {
        case 0: a[r] = c3 + m.m[r][0]; break;   // left
        case 1: a[r] = c3 - m.m[r][0]; break;   // right
        case 2: a[r] = c3 + m.m[r][1]; break;   // bottom
        case 3: a[r] = c3 - m.m[r][1]; break;   // top
        case 4: a[r] = m.m[r][2]; break;        // near
        default: a[r] = c3 - m.m[r][2]; break;  // far
        }
    }
    float len = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    if (len == 0.0f)
        return 0.0f;
    return (a[0] * p[0] + a[1] * p[1] + a[2] * p[2] + a[3]) / len;
}

bool sphereOutside(const float centre[3], float radius)
{
    for (int plane = 0; plane < 6; plane++)
        if (planeDistance(plane, centre) < -radius)
            return true;
    return false;
}

}  // namespace

void mdlSetView(const GdMatrix *pitchViewProj, float width, float height, float modelNearLimit)
{
    if (!pitchViewProj) {
        mdlSys.viewSet = 0;
        return;
    }
    mdlSys.viewProj = *pitchViewProj;
    mdlSys.viewWidth = width;
    mdlSys.viewHeight = height;
    mdlSys.nearLimit = modelNearLimit;
    mdlSys.viewSet = 1;
}

void mdlViewSize(float *width, float *height)
{
    if (width)
        *width = mdlSys.viewSet ? mdlSys.viewWidth : 0.0f;
    if (height)
        *height = mdlSys.viewSet ? mdlSys.viewHeight : 0.0f;
}

// Every shown object: its screen x and y (pixels of the viewport), its
// depth (the clip w, distance along the view) and whether it lies outside
// the view.  Without a view nothing is culled.
void mdlProjectJob()
{
    if (!mdlSys.updateOn)
        return;
    for (ModelObject &m : mdlSys.objects) {
        if (!m.live || !m.shown || m.state != MDL_STATE_READY)
            continue;
        float feet[3];
        mdlModelToPitch(m.pos, feet);
        float centre[3] = {feet[0], feet[1] + BODY_CENTRE_Y * m.bodyScale, feet[2]};
        m.radius = BODY_RADIUS * m.bodyScale * 0.2f;
        if (!mdlSys.viewSet) {
            m.culled = 0;
            continue;
        }
        float c[4];
        clip(centre, c);
        if (c[3] > 0.0f) {
            m.screenX = (c[0] / c[3] + 1.0f) * 0.5f * mdlSys.viewWidth;
            m.screenY = (1.0f - c[1] / c[3]) * 0.5f * mdlSys.viewHeight;
        }
        m.depth = c[3];
        m.culled = m.fixedPlacement ? 0 : sphereOutside(centre, BODY_RADIUS * m.bodyScale);
        if (!m.culled)
            m.newlyShown = 0;
    }
}

// Objects other than the actors: their world matrix from position and angle.
void mdlListUpdateJob()
{
    if (!mdlSys.updateOn)
        return;
    for (uint32_t i = 23; i < MDL_OBJECT_COUNT; i++) {
        ModelObject &m = mdlSys.objects[i];
        if (!m.live || !m.shown || m.fixedPlacement)
            continue;
        float a = static_cast<float>(m.angle) * (6.28318530718f / 65536.0f);
        float s = std::sin(a), c = std::cos(a);
        float pitch[3];
        mdlModelToPitch(m.pos, pitch);
        GdMatrix place = {{{s, 0, c, 0}, {0, 1, 0, 0}, {-c, 0, s, 0}, {pitch[0], pitch[1], pitch[2], 1}}};
        GdMatrix toModel = {{{-0.2f, 0, 0, 0}, {0, 0.2f, 0, 0}, {0, 0, 0.2f, 0}, {0, 0, 0, 1}}};
        gfxMatrixMultiply(&m.world, &place, &toModel);
    }
}
