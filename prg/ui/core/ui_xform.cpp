// The 2D vertex transform.
#include "prg/ui/core/ui_xform.h"

#include "prg/ui/core/ui_system.h"
#include "gfx/gfx.h"

// Turns centre-relative 2D vertices into the renderer's fixed-point screen form. The batch
// functions bring a vertex to floats, apply a scale and rotation matrix if one is needed, then add
// the offset and convert through uiVertexToScreen. That last step also widens the shared depth
// range, which a batch resets at its start, so uiDepthRangeGet has to be read before another batch
// begins.
static float s_minDepth, s_maxDepth;
static const float kUiYFactor = 1.0f;

// Seeds the range inverted, minimum at far and maximum at near, so that the first clamped depth
// sets both. A batch with count 0 leaves it inverted.
static void uiBatchStart()
{
    s_minDepth = (float)g_uiScreen.farI;
    s_maxDepth = (float)g_uiScreen.nearI;
}

void uiDepthRangeGet(float out[2])
{
    out[0] = s_minDepth;
    out[1] = s_maxDepth;
}

void uiVertexToScreen(const float v[4], UiScreenVertex *out)
{
    const UiScreen &s = g_uiScreen;
    // With 2048 added, coordinates down to -2048 stay non-negative, so the truncation below rounds
    // them all downward. x = -216 gives 1832 x 16 = 29312.
    float x = v[0] + 2048.0f, y = v[1] + 2048.0f, z = v[2];
    float nearZ = (float)s.nearI, farZ = (float)s.farI;
    if (z > farZ)
        z = farZ;
    // Near is tested last and is at least 1, so the division for the device depth cannot meet
    // zero.
    if (z < nearZ)
        z = nearZ;
    if (z < s_minDepth)
        s_minDepth = z;
    if (z > s_maxDepth)
        s_maxDepth = z;
    float depth = s.depthCoef1 / z + s.depthCoef0;
    out->x = (int32_t)(x * 16.0f);
    out->y = (int32_t)(y * 16.0f);
    out->depth = (int32_t)depth;
    out->viewDepth = (int32_t)z;
}

// Changes v in place, so callers pass a scratch copy and not their const input.
static void uiOffsetAndConvert(float v[4], const float offset[4], UiScreenVertex *out)
{
    if (offset) {
        v[0] += offset[0];
        v[1] += offset[1];
        v[2] += offset[2];
        v[3] += offset[3];
    }
    v[1] *= kUiYFactor;
    uiVertexToScreen(v, out);
}

void uiTransformVerts(UiScreenVertex *out, const float (*verts)[4], const float offset[4], int32_t count)
{
    uiBatchStart();
    for (int32_t i = 0; i < count; i++) {
        float v[4] = {verts[i][0], verts[i][1], verts[i][2], verts[i][3]};
        uiOffsetAndConvert(v, offset, &out[i]);
    }
}

// Null counts as no change. The comparison is exact, so a full turn of 2 pi still takes the matrix
// path.
static bool uiIsIdentity(const float scale[2], const float rotation[3])
{
    bool noRot = !rotation || (rotation[0] == 0 && rotation[1] == 0 && rotation[2] == 0);
    bool noScale = !scale || (scale[0] == 1.0f && scale[1] == 1.0f);
    return noRot && noScale;
}

// Scale rows of the rotation about x, then y, then z: v' = v S Rx Ry Rz.
static void uiBuildMatrix(GdMatrix *m, const float scale[2], const float rotation[3])
{
    gfxMatrixIdentity(m);
    if (rotation) {
        // The product alternates between m and t so that no multiply writes over its own input.
        GdMatrix r, t;
        gfxMatrixRotationX(&r, rotation[0]);
        gfxMatrixMultiply(&t, m, &r);
        gfxMatrixRotationY(&r, rotation[1]);
        gfxMatrixMultiply(m, &t, &r);
        gfxMatrixRotationZ(&r, rotation[2]);
        gfxMatrixMultiply(&t, m, &r);
        *m = t;
    }
    if (scale) {
        // Scaling rows 0 and 1 of the finished rotation equals multiplying by the scale on the
        // left, so vertices are scaled along their own axes before they turn. z is not scaled.
        for (int c = 0; c < 4; c++) {
            m->m[0][c] *= scale[0];
            m->m[1][c] *= scale[1];
        }
    }
}

void uiTransformVertsRotScale(UiScreenVertex *out, const float (*verts)[4], const float offset[4],
                              const float scale[2], const float rotation[3], int32_t count)
{
    if (uiIsIdentity(scale, rotation)) {
        uiTransformVerts(out, verts, offset, count);
        return;
    }
    GdMatrix m;
    uiBuildMatrix(&m, scale, rotation);
    uiBatchStart();
    for (int32_t i = 0; i < count; i++) {
        float v[4];
        gfxVec4Transform(v, verts[i], &m);
        uiOffsetAndConvert(v, offset, &out[i]);
    }
}

static void uiShortToFloat(const int16_t s[3], float v[4])
{
    v[0] = (float)s[0] / 16.0f;
    v[1] = (float)s[1] / 16.0f;
    v[2] = (float)s[2];
    v[3] = 1.0f;
}

void uiTransformShortVerts(UiScreenVertex *out, const int16_t (*verts)[3], const float offset[4], int32_t count)
{
    uiBatchStart();
    for (int32_t i = 0; i < count; i++) {
        float v[4];
        uiShortToFloat(verts[i], v);
        uiOffsetAndConvert(v, offset, &out[i]);
    }
}

void uiTransformShortVertsRotScale(UiScreenVertex *out, const int16_t (*verts)[3], const float offset[4],
                                   const float scale[2], const float rotation[3], int32_t count)
{
    if (uiIsIdentity(scale, rotation)) {
        uiTransformShortVerts(out, verts, offset, count);
        return;
    }
    GdMatrix m;
    uiBuildMatrix(&m, scale, rotation);
    uiBatchStart();
    for (int32_t i = 0; i < count; i++) {
        float s[4], v[4];
        uiShortToFloat(verts[i], s);
        gfxVec4Transform(v, s, &m);
        uiOffsetAndConvert(v, offset, &out[i]);
    }
}

static float uiClamp01(float x)
{
    return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x);
}

void uiUvFromShorts(float (*out)[2], const uint16_t (*uv)[2], const float offset[2], int32_t count)
{
    float ou = offset ? offset[0] : 0.0f, ov = offset ? offset[1] : 0.0f;
    for (int32_t i = 0; i < count; i++) {
        // 4096 is 1.0: a value of 3072 with offset 0.5 gives 1.25 and is clamped to 1, so an
        // offset cannot wrap the texture round.
        out[i][0] = uiClamp01(ou + (float)uv[i][0] / 4096.0f);
        out[i][1] = uiClamp01((float)uv[i][1] / 4096.0f + ov);
    }
}
