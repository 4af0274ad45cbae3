// Render capability flags, measured once after the device is made, and the
// visibility tests that let a model or a display-list block be skipped.
#include "gfx/r3d_local.h"

#include <cmath>
#include <cstring>
#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#endif

// Records what the device and processor can do, and answers whether a sphere, box or hull can be
// skipped because it is out of view. Spheres are tested in view space against planes that
// gfxFrustumUpdate must have set; boxes and hulls go through the matrix last given to
// gfxSetClipMatrix. The tests err towards drawing: 1 means surely outside, while 0 does not prove
// that anything is visible.
RenderCaps gfxRenderCaps;

static GdMatrix gfxClip;
static float gfxPlanes[4][4];

// Points are row vectors, so the product applies a first and then b. The local result lets out be
// the same matrix as a or b.
void r3dMul(GdMatrix *out, const GdMatrix &a, const GdMatrix &b)
{
    GdMatrix r;
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    *out = r;
}

void r3dTranspose(GdMatrix *out, const GdMatrix &m)
{
    GdMatrix r;
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            r.m[i][j] = m.m[j][i];
    *out = r;
}

// Leaves w in out[3] without dividing by it.
void r3dPoint(float out[4], const float v[4], const GdMatrix &m)
{
    float r[4];
    for (int j = 0; j < 4; j++)
        r[j] = v[0] * m.m[0][j] + v[1] * m.m[1][j] + v[2] * m.m[2][j] + v[3] * m.m[3][j];
    memcpy(out, r, sizeof r);
}

int32_t gfxIsGenuineIntel()
{
#if defined(__i386__) || defined(__x86_64__)
    unsigned a, b, c, d;
    if (!__get_cpuid(0, &a, &b, &c, &d))
        return 0;
    char v[13];
    // The processor returns its name in the order ebx, edx, ecx: "Genu", "ineI", "ntel".
    memcpy(v, &b, 4);
    memcpy(v + 4, &d, 4);
    memcpy(v + 8, &c, 4);
    v[12] = 0;
    return strcmp(v, "GenuineIntel") == 0;
#else
    return 0;
#endif
}

static int32_t gfxHasSse()
{
#if defined(__i386__) || defined(__x86_64__)
    unsigned a, b, c, d;
    // Bit 25 of edx in leaf 1 is the SSE flag.
    return __get_cpuid(1, &a, &b, &c, &d) && (d >> 25 & 1);
#else
    return 0;
#endif
}

void gfxRenderCapsInit()
{
    RenderCaps &rc = gfxRenderCaps;
    // Cleared first, so without device caps every flag and limit reads 0.
    rc = RenderCaps{};
    const GdCaps *caps = gfxGetCaps();
    GdDevice *dev = r3dDevice();
    if (!caps)
        return;
    bool hal = gfxGetDeviceType() == GD_DEVTYPE_HAL;
    bool swvp = (gfxGetBehaviorFlags() & GD_CREATE_SOFTWARE_VERTEXPROCESSING) != 0;
    // The low 16 bits hold the shader version, major byte first: 0x0101 is 1.1.
    rc.hwVertexShaders = hal && !swvp && (caps->vertexShaderVersion & 0xFFFF) >= 0x0101;
    rc.streamCount = hal && !swvp ? (caps->maxStreams ? caps->maxStreams : 1) : 16;
    // One stream leaves no room for morph targets: the limit stops at 0.
    rc.morphStreamLimit = rc.streamCount > 2 ? (rc.streamCount - 2 > 8 ? 8 : rc.streamCount - 2) : 0;
    rc.pixelShaders = hal && (caps->pixelShaderVersion & 0xFFFF) >= 0x0101;
    rc.fastCpu = gfxIsGenuineIntel() && gfxHasSse();
    rc.twoTextures = caps->maxSimultaneousTextures >= 2;
    rc.threeTextures = caps->maxSimultaneousTextures >= 3;
    rc.bump = rc.pixelShaders && rc.twoTextures;
    rc.multiplyAdd = (caps->textureOpCaps & GD_TEXOPCAPS_MULTIPLYADD) != 0;
    rc.blendFactorAlpha = (caps->textureOpCaps & GD_TEXOPCAPS_BLENDFACTORALPHA) != 0;
    rc.devicePalettes = 0;
    if (dev) {
        dev->setTextureStageState(0, GD_TSS_COLOROP, GD_TOP_SELECTARG1);
        dev->setTextureStageState(0, GD_TSS_COLORARG1, GD_TA_TFACTOR);
        dev->setTextureStageState(0, GD_TSS_ALPHAOP, GD_TOP_MODULATE);
        dev->setTextureStageState(0, GD_TSS_ALPHAARG1, GD_TA_TFACTOR);
        dev->setTextureStageState(0, GD_TSS_ALPHAARG2, GD_TA_CURRENT);
        dev->setTextureStageState(1, GD_TSS_COLOROP, GD_TOP_DISABLE);
        dev->setTextureStageState(1, GD_TSS_ALPHAOP, GD_TOP_DISABLE);
        dev->setVertexShader(GD_FVF_XYZ | GD_FVF_NORMAL);
    }
}

// The side planes follow the renderer's projection distance and screen size.
void gfxFrustumUpdate()
{
    int32_t w, h;
    gfxGetScreenSize(&w, &h);
    float d = gfxGetProjectionDistance();
    // Half the screen width and the projection distance give the slope of a side plane. A width of
    // 640 at distance 320 makes both ax and az 0.707 after scaling to unit length.
    float ax = (float)w / 2, az = d, la = sqrtf(ax * ax + az * az);
    float by = (float)h / 2, bz = d, lb = sqrtf(by * by + bz * bz);
    if (la > 0) {
        ax /= la;
        az /= la;
    }
    if (lb > 0) {
        by /= lb;
        bz /= lb;
    }
    // The normals point into the view and need no offset, since all four planes pass through the
    // eye. With the numbers above, the view point (400, 0, 320) lies at -56.6 from the first
    // plane.
    const float p[4][4] = {{-az, 0, ax, 0}, {az, 0, ax, 0}, {0, bz, by, 0}, {0, -bz, by, 0}};
    memcpy(gfxPlanes, p, sizeof p);
}

const float *gfxFrustumPlane(int32_t i) { return gfxPlanes[i & 3]; }

// Touching a limit from outside already counts as outside. At a distance of -56.6 a radius of 50
// is skipped and a radius of 60 is kept.
int32_t gfxSphereOutside(const float centre[3], float radius)
{
    float c[4] = {centre[0], centre[1], centre[2], 1}, v[4];
    r3dPoint(v, c, *gfxGetViewMatrix());
    if (v[2] + radius <= gfxGetNearClip() || v[2] - radius >= gfxGetFarClip())
        return 1;
    for (const float *p : gfxPlanes)
        if (p[0] * v[0] + p[1] * v[1] + p[2] * v[2] <= -radius)
            return 1;
    return 0;
}

void gfxSetClipMatrix(const GdMatrix *m) { gfxClip = *m; }
const GdMatrix *gfxClipMatrix() { return &gfxClip; }

// Outside when every point lies beyond one and the same side of the clip
// cube.  Points behind the eye (w < 0) are mirrored after the division.
struct GfxSides {
    uint32_t n, below[3], above[3];
    void add(const float p[4])
    {
        float c[4];
        r3dPoint(c, p, gfxClip);
        float w = c[3];
        for (int k = 0; k < 3; k++) {
            float x = w != 0 ? c[k] / w : c[k];
            // Undoes the sign change of dividing by a negative w: 2 over -1 gives -2, turned back
            // to 2 and counted as above.
            if (w < 0)
                x = -x;
            below[k] += x <= -1.0f;
            above[k] += x >= 1.0f;
        }
        n++;
    }
    int32_t outside() const
    {
        // Without the test of n, an empty set would match 0 == 0 and be reported outside. Points
        // split between different sides never add up to n on one side, so the shape is kept.
        for (int k = 0; n && k < 3; k++)
            if (below[k] == n || above[k] == n)
                return 1;
        return 0;
    }
};

// Reads three floats of minimum at byte 4 and three of maximum at byte 16, copied out so the box
// needs no alignment.
int32_t gfxBoxOutside(const void *box)
{
    float mn[3], mx[3];
    memcpy(mn, (const uint8_t *)box + 4, 12);
    memcpy(mx, (const uint8_t *)box + 16, 12);
    GfxSides s{};
    for (int i = 0; i < 8; i++) {
        // The bits of i pick the corner: 5 takes the maximum x, minimum y and maximum z.
        float p[4] = {i & 1 ? mx[0] : mn[0], i & 2 ? mx[1] : mn[1], i & 4 ? mx[2] : mn[2], 1};
        s.add(p);
    }
    return s.outside();
}

// A 16-bit point count sits at byte 4 and points of four floats start at byte 8, so 8 points need
// 136 bytes. The stored w is used as it is, and a hull without points is never outside.
int32_t gfxHullOutside(const void *hull)
{
    uint16_t n;
    memcpy(&n, (const uint8_t *)hull + 4, 2);
    GfxSides s{};
    for (uint32_t i = 0; i < n; i++) {
        float p[4];
        memcpy(p, (const uint8_t *)hull + 8 + (size_t)i * 16, 16);
        s.add(p);
    }
    return s.outside();
}
