// Renderer settings: the projection of the console-style screen plane and
// of the device, the virtual-screen conversions, and the translation of the
// console's packed state words into device render states.
#include "gfx/gfx_local.h"

#include <cmath>
#include <cstring>

// Keeps the renderer's settings in one static record and turns them into matrices and device
// states. Projection setters store a value and raise the dirty flag; the matrix getters go through
// gfxFresh, which rebuilds the whole set when the flag is up. The scissor is worked into the
// projection through the custom matrix, while presets and state words go straight to the device.
// gfxSettingsInit clears the record, including what gfxRendererDeviceInit learns about the device,
// so it has to run first.
struct RendererSettings {
    float    fogColour[3];
    // fogEnd is kept with the intensity already worked in, so it can differ from the end that was
    // passed.
    float    fogStart, fogEnd, fogIntensity;
    float    ambient[4];
    // The first three are used as divisors in gfxUpdateProjection and must not be zero.
    float    worldScale[4];
    float    distance;
    int32_t  screenW, screenH, viewW, viewH;
    float    nearClip, farClip;
    // zmin is the depth at the far plane and zmax the depth at the near one: larger means closer.
    int32_t  zmin, zmax;
    float    vpX, vpY, vpW, vpH;
    GdMatrix view;
    int32_t  custom;
    GdMatrix customS, customP;
    // All derived by gfxUpdateProjection; valid only while dirty is 0.
    GdMatrix S, P, viewS, viewP, C, viewC, camera;
    int32_t  dirty;
    int32_t  tfUsable;
    // Left, top, right, bottom in render target pixels, with right and bottom inside the
    // rectangle.
    int32_t  scissor[4];
};
static RendererSettings gfxSet;

static GdMatrix gfxIdentity()
{
    GdMatrix m;
    gfxMatrixIdentity(&m);
    return m;
}

static GdMatrix gfxDiag(float a, float b, float c, float d)
{
    GdMatrix m{};
    m.m[0][0] = a;
    m.m[1][1] = b;
    m.m[2][2] = c;
    m.m[3][3] = d;
    return m;
}

static GdMatrix gfxMul(const GdMatrix &a, const GdMatrix &b)
{
    GdMatrix out;
    gfxMatrixMultiply(&out, &a, &b);
    return out;
}

void gfxSettingsInit()
{
    memset(&gfxSet, 0, sizeof gfxSet);
    gfxSettingsReset();
}

void gfxSettingsReset()
{
    // Custom projection, scissor and tfUsable are left as they are; only gfxSettingsInit clears
    // those.
    gfxSet.dirty = 1;
    // Must come before gfxSetFogRange, which reads the intensity; at 255 the end stays at 200000.
    gfxSet.fogIntensity = 255.0f;
    gfxSetFogColor(0, 0, 0);
    gfxSetFogRange(100000.0f, 200000.0f);
    gfxSet.distance = 512.0f;
    gfxSet.screenW = 640;
    gfxSet.screenH = 480;
    gfxSet.vpX = gfxSet.vpY = 0;
    gfxSet.vpW = 640.0f;
    gfxSet.vpH = 480.0f;
    gfxSet.viewW = 640;
    gfxSet.viewH = 480;
    gfxSet.nearClip = 128.0f;
    gfxSet.farClip = 200000.0f;
    gfxSetAmbientColor(0.3f, 0.3f, 0.3f);
    const float one[4] = {1, 1, 1, 0};
    gfxSetWorldScale(one);
    gfxSet.view = gfxIdentity();
    gfxSet.zmin = 1;
    gfxSet.zmax = 65535;
}

void gfxSetFogColor(float r, float g, float b)
{
    gfxSet.fogColour[0] = r;
    gfxSet.fogColour[1] = g;
    gfxSet.fogColour[2] = b;
}

void gfxSetFogRange(float start, float end)
{
    gfxSet.fogStart = start;
    // Weaker fog ends farther away: 255 adds nothing, 127.5 adds 12000 and 0 adds 24000.
    gfxSet.fogEnd = end + (1.0f - gfxSet.fogIntensity / 255.0f) * 24000.0f;
}

// Takes effect with the next gfxSetFogRange call, so set the intensity first.
void gfxSetFogIntensity(float i) { gfxSet.fogIntensity = i; }

void gfxSetAmbientColor(float r, float g, float b)
{
    gfxSet.ambient[0] = r;
    gfxSet.ambient[1] = g;
    gfxSet.ambient[2] = b;
    gfxSet.ambient[3] = 1.0f;
}

void gfxGetAmbientColor(float out[4]) { memcpy(out, gfxSet.ambient, sizeof gfxSet.ambient); }

void gfxSetWorldScale(const float scale[4]) { memcpy(gfxSet.worldScale, scale, sizeof gfxSet.worldScale); }
void gfxSetProjectionDistance(float d) { gfxSet.distance = d; gfxSet.dirty = 1; }
void gfxSetScreenSize(int32_t w, int32_t h) { gfxSet.screenW = w; gfxSet.screenH = h; gfxSet.dirty = 1; }
float gfxGetProjectionDistance() { return gfxSet.distance; }
void gfxGetScreenSize(int32_t *w, int32_t *h)
{
    *w = gfxSet.screenW;
    *h = gfxSet.screenH;
}
void gfxSetViewportSize(int32_t w, int32_t h) { gfxSet.viewW = w; gfxSet.viewH = h; gfxSet.dirty = 1; }
void gfxSetDepthRange(int32_t zmin, int32_t zmax) { gfxSet.zmin = zmin; gfxSet.zmax = zmax; gfxSet.dirty = 1; }
void gfxGetDepthRange(int32_t *atFar, int32_t *atNear)
{
    *atFar = gfxSet.zmin;
    *atNear = gfxSet.zmax;
}

void gfxSetViewportRect(float x, float y, float w, float h)
{
    gfxSet.vpX = x;
    gfxSet.vpY = y;
    gfxSet.vpW = w;
    gfxSet.vpH = h;
    gfxSet.dirty = 1;
}

void gfxSetViewMatrix(const GdMatrix *m) { gfxSet.view = *m; gfxSet.dirty = 1; }
void gfxSetNearClip(float n) { gfxSet.nearClip = n; gfxSet.dirty = 1; }
void gfxSetFarClip(float f) { gfxSet.farClip = f; gfxSet.dirty = 1; }
float gfxGetNearClip() { return gfxSet.nearClip; }
float gfxGetFarClip() { return gfxSet.farClip; }
void gfxGetFogColor(float out[3]) { memcpy(out, gfxSet.fogColour, sizeof gfxSet.fogColour); }

void gfxGetFogRange(float *start, float *end)
{
    *start = gfxSet.fogStart;
    *end = gfxSet.fogEnd;
}

// The matrix is copied, and serves both the screen and the device projection. Null returns to the
// projection made from the settings. The scissor code uses this same slot, so whichever call comes
// last wins.
void gfxSetCustomProjection(const GdMatrix *m)
{
    gfxSet.dirty = 1;
    gfxSet.custom = m != nullptr;
    if (m)
        gfxSet.customS = gfxSet.customP = *m;
}

int32_t gfxCustomProjectionOn() { return gfxSet.custom; }
float gfxGetViewportX() { return gfxSet.vpX; }
float gfxGetViewportY() { return gfxSet.vpY; }
float gfxGetViewportW() { return gfxSet.vpW; }
float gfxGetViewportH() { return gfxSet.vpH; }

// Works on row vectors. M moves view z into w, so the divide gives x * d * kx / z + ox, and depth
// b at z = n and a at z = f. With d = 512, kx = 1 and ox = 2048, a point at x = 100, z = 1024
// lands on 50 + 2048 = 2098.
void gfxBuildProjection(GdMatrix *out, float d, float kx, float ky, float ox, float oy, float a, float b, float n,
                        float f)
{
    GdMatrix M{}, N{};
    M.m[0][0] = d;
    M.m[1][1] = d;
    M.m[2][3] = 1;
    M.m[3][2] = 1;
    N.m[0][0] = kx;
    N.m[1][1] = ky;
    N.m[2][2] = n * (b - a) * f / (f - n);
    N.m[3][0] = ox;
    N.m[3][1] = oy;
    N.m[3][2] = (a * f - n * b) / (f - n);
    N.m[3][3] = 1;
    gfxMatrixMultiply(out, &M, &N);
}

// Keeps the divisor f - n from vanishing: near 128 with far 100 comes out as 128 and 129, and a
// near of 0 becomes 1.
static void gfxClipRange(float *n, float *f)
{
    *n = gfxSet.nearClip == 0 ? 1.0f : gfxSet.nearClip;
    *f = gfxSet.farClip < *n + 1 ? *n + 1 : gfxSet.farClip;
}

// The device projection as the settings give it, ignoring any custom one.
static GdMatrix gfxBaseDeviceProjection()
{
    float n, f;
    gfxClipRange(&n, &f);
    GdMatrix P;
    gfxBuildProjection(&P, gfxSet.distance, 1, 1, 0, 0, 1.0f, 0.0f, n, f);
    // Brings pixels from the centre into the -1 to 1 range, with y turned over: 320 pixels right
    // of centre in a 640 wide viewport becomes 1. Depth runs from 0 at the near plane to 1 at the
    // far one.
    return gfxMul(P, gfxDiag(2.0f / gfxSet.vpW, -2.0f / gfxSet.vpH, 1, 1));
}

void gfxUpdateProjection()
{
    gfxSet.dirty = 0;
    float n, f;
    gfxClipRange(&n, &f);
    if (gfxSet.custom) {
        gfxSet.S = gfxSet.customS;
        gfxSet.P = gfxSet.customP;
    } else {
        // The screen projection is centred on 2048, 2048, which gfxScreenX and gfxScreenY take off
        // again.
        gfxBuildProjection(&gfxSet.S, gfxSet.distance, (float)gfxSet.screenW / gfxSet.vpW,
                           (float)gfxSet.screenH / gfxSet.vpH, 2048.0f, 2048.0f, (float)gfxSet.zmin, (float)gfxSet.zmax,
                           n, f);
        gfxSet.P = gfxBaseDeviceProjection();
    }
    const float *s = gfxSet.worldScale;
    GdMatrix inv = gfxDiag(1.0f / s[0], 1.0f / s[1], 1.0f / s[2], 1);
    // Only S gets the inverse scale; P stays without it. After both multiplications a world scale
    // of 2 in x leaves a factor of 1/4 on the first row of S.
    gfxSet.S = gfxMul(inv, gfxSet.S);
    // Without a device the matrices are still worked out, so the getters can be used before there
    // is one.
    if (GdDevice *dev = gfxDevice()) {
        GdMatrix id = gfxIdentity();
        dev->setTransform(GD_TS_PROJECTION, &gfxSet.P);
        dev->setTransform(GD_TS_VIEW, &gfxSet.view);
        dev->setTransform(GD_TS_WORLD, &id);
    }
    // The screen projection carries the inverse scale twice, as the model code expects.
    gfxSet.S = gfxMul(inv, gfxSet.S);
    gfxSet.viewS = gfxMul(gfxSet.view, gfxSet.S);
    gfxSet.viewP = gfxMul(gfxSet.view, gfxSet.P);
    GdMatrix C{};
    float D = gfxSet.distance;
    // A clip matrix with depth -1 at the near plane and 1 at the far one, and y not turned over.
    // The y factor corrects for the shape of the screen: at 640 x 480 it is plainly 2 * D / viewH,
    // while a 512 x 448 screen makes it 7/6 of that.
    C.m[0][0] = 2 * D / (float)gfxSet.viewW;
    C.m[1][1] = 2 * D * 640.0f * (float)gfxSet.screenH / (480.0f * (float)gfxSet.screenW * (float)gfxSet.viewH);
    C.m[2][2] = (n + f) / (f - n);
    C.m[2][3] = 1;
    C.m[3][2] = -2 * n * f / (f - n);
    gfxSet.C = C;
    gfxSet.viewC = gfxMul(gfxSet.view, C);
    gfxMatrixRigidInverse(&gfxSet.camera, &gfxSet.view);
}

static const GdMatrix *gfxFresh(const GdMatrix *m)
{
    // One rebuild refreshes every derived matrix and also sends the device its transforms. The
    // pointer handed back leads into gfxSet, so what it shows changes with a later rebuild; copy
    // the matrix to keep it.
    if (gfxSet.dirty)
        gfxUpdateProjection();
    return m;
}

const GdMatrix *gfxGetProjectionMatrix() { return gfxFresh(&gfxSet.P); }
const GdMatrix *gfxGetViewMatrix() { return gfxFresh(&gfxSet.view); }
// This is view times the screen projection; the one for the device is gfxGetDeviceViewProjMatrix.
const GdMatrix *gfxGetViewProjMatrix() { return gfxFresh(&gfxSet.viewS); }
const GdMatrix *gfxGetDeviceViewProjMatrix() { return gfxFresh(&gfxSet.viewP); }
const GdMatrix *gfxGetScreenProjMatrix() { return gfxFresh(&gfxSet.S); }
// Returns the clip matrix, not a mapping to viewport pixels.
const GdMatrix *gfxGetViewportMatrix() { return gfxFresh(&gfxSet.C); }
const GdMatrix *gfxGetViewClipMatrix() { return gfxFresh(&gfxSet.viewC); }
const GdMatrix *gfxGetCameraMatrix() { return gfxFresh(&gfxSet.camera); }

// ---------------------------------------------------------------------------
// Virtual-screen conversions

static float gfxSnap(float v)
{
    // Only the lower half of a pixel is snapped: 10.3 becomes 10, but 10.7 stays 10.7.
    float fl = std::floor(v);
    return v - fl < 0.5f ? fl : v;
}

float gfxScreenX(float x)
{
    // Input is in sixteenths of a pixel around a centre of 2048: 32768 is 2048, which becomes 256
    // of 512, the middle of the render target.
    return gfxSnap((float)gfxRenderWidth() * (x / 16.0f - 2048.0f + 256.0f) / 512.0f);
}

float gfxScreenY(float y)
{
    return gfxSnap((float)gfxRenderHeight() * (y / 16.0f - 2048.0f + 224.0f) / 448.0f);
}

float gfxScreenDepth(float z)
{
    if (z < 1)
        z = 1;
    if (z > 65535)
        z = 65535;
    // Turns the depth round, so that larger z comes out closer to 0. z = 1 gives 1 and z = 65535
    // gives 2^-30, still just above 0; doubles are used because a step this small would be lost in
    // float arithmetic.
    const double c = 1.0 / 65536.0 + 1.0 / 2147483648.0;
    return (float)(1.0 - (z - 1) * c);
}

// ---------------------------------------------------------------------------
// Presets and state words

static void gfxRs(GdRenderState s, uint32_t v) { gfxDevice()->setRenderState(s, v); }
// Neither this nor gfxRs tests for a device, so callers have to do that first.
static void gfxTss(uint32_t stage, GdStageState s, uint32_t v) { gfxDevice()->setTextureStageState(stage, s, v); }

static void gfxStage1Off()
{
    gfxTss(1, GD_TSS_COLOROP, GD_TOP_DISABLE);
    gfxTss(1, GD_TSS_ALPHAOP, GD_TOP_DISABLE);
}

// Gives colour and alpha the same operation and arguments. arg2 is sent only to operations that
// read it, so callers pass 0 for the others. Needs a device.
void gfxStage0(uint32_t op, uint32_t arg1, uint32_t arg2)
{
    gfxTss(0, GD_TSS_COLOROP, op);
    gfxTss(0, GD_TSS_COLORARG1, arg1);
    if (op != GD_TOP_SELECTARG1 && op != GD_TOP_DISABLE)
        gfxTss(0, GD_TSS_COLORARG2, arg2);
    gfxTss(0, GD_TSS_ALPHAOP, op);
    gfxTss(0, GD_TSS_ALPHAARG1, arg1);
    if (op != GD_TOP_SELECTARG1 && op != GD_TOP_DISABLE)
        gfxTss(0, GD_TSS_ALPHAARG2, arg2);
}

void gfxFrameRenderStates(int32_t dither)
{
    if (!gfxDevice())
        return;
    gfxRs(GD_RS_DITHERENABLE, dither ? 1 : 0);
    gfxRs(GD_RS_ALPHATESTENABLE, 0);
    gfxRs(GD_RS_ALPHABLENDENABLE, 0);
    gfxRs(GD_RS_ZENABLE, 1);
    gfxRs(GD_RS_LIGHTING, 0);
    gfxRs(GD_RS_SPECULARENABLE, 0);
    gfxRs(GD_RS_CULLMODE, GD_CULL_NONE);
    gfxRs(GD_RS_AMBIENT, 0);
    gfxTss(0, GD_TSS_COLOROP, GD_TOP_DISABLE);
    gfxTss(0, GD_TSS_ALPHAOP, GD_TOP_DISABLE);
    const float bias = -3.0f;   // the device takes the float's bits
    uint32_t bits;
    // Copies the bit pattern, 0xC0400000 for -3; a numeric cast would send something else.
    memcpy(&bits, &bias, sizeof bits);
    gfxTss(0, GD_TSS_MIPMAPLODBIAS, bits);
}

// Each preset sets only the states listed for it and leaves the rest as earlier calls had them, so
// the result depends on what came before. Numbers outside 0 to 6 do nothing.
void gfxRenderPreset(int32_t n)
{
    GdDevice *dev = gfxDevice();
    if (!dev || n < 0 || n > 6)
        return;
    switch (n) {
    case 0:
        gfxRs(GD_RS_LIGHTING, 0);
        gfxRs(GD_RS_SPECULARENABLE, 0);
        // Drops pixels whose alpha is exactly 0, so they write neither colour nor depth.
        gfxRs(GD_RS_ALPHATESTENABLE, 1);
        gfxRs(GD_RS_ALPHAFUNC, GD_CMP_NOTEQUAL);
        gfxRs(GD_RS_ALPHAREF, 0);
        gfxRs(GD_RS_FOGENABLE, 0);
        gfxRs(GD_RS_CULLMODE, GD_CULL_NONE);
        gfxTss(0, GD_TSS_TEXCOORDINDEX, 0);
        gfxTss(0, GD_TSS_TEXTURETRANSFORMFLAGS, 0);
        gfxTss(0, GD_TSS_ADDRESSU, GD_TADDRESS_CLAMP);
        gfxTss(0, GD_TSS_ADDRESSV, GD_TADDRESS_CLAMP);
        gfxTss(0, GD_TSS_MAGFILTER, GD_TEXF_LINEAR);
        gfxTss(0, GD_TSS_MINFILTER, GD_TEXF_LINEAR);
        gfxStage1Off();
        dev->setTexture(1, nullptr);
        break;
    case 1:
        gfxRs(GD_RS_ALPHATESTENABLE, 1);
        gfxRs(GD_RS_ALPHAFUNC, GD_CMP_NOTEQUAL);
        gfxRs(GD_RS_ALPHAREF, 0);
        gfxRs(GD_RS_ALPHABLENDENABLE, 0);
        gfxStage1Off();
        dev->setTexture(1, nullptr);
        break;
    case 2:
        gfxRs(GD_RS_ALPHATESTENABLE, 0);
        break;
    case 3:
        // Presets 3 and 4 use the texture factor only if gfxRendererDeviceInit found that the
        // device accepts it; otherwise they fall back to a set-up without it.
        if (gfxSet.tfUsable)
            gfxStage0(GD_TOP_SELECTARG1, GD_TA_TFACTOR, 0);
        else
            gfxStage0(GD_TOP_DISABLE, GD_TA_DIFFUSE, 0);
        gfxStage1Off();
        dev->setTexture(0, nullptr);
        break;
    case 4:
        if (gfxSet.tfUsable)
            gfxStage0(GD_TOP_MODULATE, GD_TA_TEXTURE, GD_TA_TFACTOR);
        else
            gfxStage0(GD_TOP_SELECTARG1, GD_TA_TEXTURE, 0);
        gfxStage1Off();
        break;
    case 5:
        gfxStage0(GD_TOP_SELECTARG1, GD_TA_CURRENT, 0);
        gfxStage1Off();
        dev->setTexture(0, nullptr);
        break;
    case 6:
        gfxStage0(GD_TOP_MODULATE, GD_TA_TEXTURE, GD_TA_DIFFUSE);
        gfxStage1Off();
        break;
    }
}

// '*' turns blending off, 'H' adds and any other value mixes. A source of 200 at half alpha over
// 100 gives 200 with 'H' and 150 without.
void gfxSetBlendMode(int32_t c)
{
    if (!gfxDevice())
        return;
    if (c == '*') {
        gfxRs(GD_RS_ALPHABLENDENABLE, 0);
        return;
    }
    gfxRs(GD_RS_ALPHABLENDENABLE, 1);
    gfxRs(GD_RS_SRCBLEND, GD_BLEND_SRCALPHA);
    gfxRs(GD_RS_DESTBLEND, c == 'H' ? GD_BLEND_ONE : GD_BLEND_INVSRCALPHA);
}

void gfxApplyAlphaTestWord(uint64_t w)
{
    if (!gfxDevice())
        return;
    bool stencil = gfxHasStencil();
    // Bit 0 turns the test on, bits 1 to 3 choose the comparison, bits 4 to 11 hold the reference
    // and bits 12 and 13 say what a failing pixel still writes.
    uint32_t method = (uint32_t)(w >> 1) & 7, fail = (uint32_t)(w >> 12) & 3;
    if (!(w & 1)) {
        gfxRs(GD_RS_ALPHATESTENABLE, 0);
        // Depth writes are turned back on here and in the last branch because the middle one turns
        // them off. This also undoes an earlier gfxDisableDepthWrite.
        gfxRs(GD_RS_ZWRITEENABLE, 1);
        if (stencil)
            gfxRs(GD_RS_STENCILWRITEMASK, 0xFFFFFFFF);
    } else if (method == 0 && (fail == 1 || fail == 3)) {
        // "Never pass, keep colour": colour is drawn without depth.
        gfxRs(GD_RS_ALPHATESTENABLE, 0);
        gfxRs(GD_RS_ZWRITEENABLE, 0);
        if (stencil)
            gfxRs(GD_RS_STENCILWRITEMASK, 0);
    } else {
        static const uint32_t funcs[8] = {GD_CMP_NEVER, GD_CMP_ALWAYS, GD_CMP_LESS, GD_CMP_LESSEQUAL,
                                          GD_CMP_EQUAL, GD_CMP_GREATEREQUAL, GD_CMP_GREATER, GD_CMP_NOTEQUAL};
        gfxRs(GD_RS_ZWRITEENABLE, 1);
        if (stencil)
            gfxRs(GD_RS_STENCILWRITEMASK, 0xFFFFFFFF);
        gfxRs(GD_RS_ALPHATESTENABLE, 1);
        gfxRs(GD_RS_ALPHAFUNC, funcs[method]);
        // The console's alpha is full at 128, the device's at 255, so the reference is doubled,
        // and 128 or more (bit 11 set) becomes 255. The word 0x40B, for example, means greater or
        // equal with reference 64, sent as 128.
        gfxRs(GD_RS_ALPHAREF, (w & 0x800) ? 255 : ((uint32_t)(w >> 4) & 0xFF) * 2);
    }
}

void gfxApplyDepthTestWord(uint64_t w)
{
    if (!gfxDevice())
        return;
    // The comparisons are turned round because gfxScreenDepth makes nearer points smaller: the
    // console's "greater or equal" becomes LESSEQUAL. 0x50000 has bit 16 set and method 2, which
    // picks that entry.
    static const uint32_t funcs[4] = {GD_CMP_NEVER, GD_CMP_ALWAYS, GD_CMP_LESSEQUAL, GD_CMP_LESS};
    if (w & (1u << 16)) {
        gfxRs(GD_RS_ZENABLE, 1);
        gfxRs(GD_RS_ZFUNC, funcs[(w >> 17) & 3]);
    } else {
        gfxRs(GD_RS_ZENABLE, 0);
    }
}

void gfxApplyTestWord(uint64_t w)
{
    gfxApplyAlphaTestWord(w);
    gfxApplyDepthTestWord(w);
}

void gfxApplyClampWord(uint64_t w)
{
    if (!gfxDevice())
        return;
    // Two bits for each axis; any mode but 0 is treated as clamping. A word of 4 wraps U and
    // clamps V.
    gfxTss(0, GD_TSS_ADDRESSU, (w & 3) ? GD_TADDRESS_CLAMP : GD_TADDRESS_WRAP);
    gfxTss(0, GD_TSS_ADDRESSV, ((w >> 2) & 3) ? GD_TADDRESS_CLAMP : GD_TADDRESS_WRAP);
}

void gfxDisableDepthWrite()
{
    if (!gfxDevice())
        return;
    gfxRs(GD_RS_ZWRITEENABLE, 0);
    if (gfxHasStencil())
        gfxRs(GD_RS_STENCILWRITEMASK, 0);
}

// ---------------------------------------------------------------------------
// Scissor

void gfxSetScissorWord(uint64_t w)
{
    // The word holds x0, x1, y0, y1 from the low end up, so the middle two fields change places
    // here.
    gfxSetScissor((int32_t)(w & 0xFFFF), (int32_t)((w >> 32) & 0xFFFF), (int32_t)((w >> 16) & 0xFFFF),
                  (int32_t)((w >> 48) & 0xFFFF));
}

static int32_t gfxClampInt(int32_t v, int32_t hi)
{
    return v < 0 ? 0 : (v > hi ? hi : v);
}

static void gfxApplyScissor()
{
    GdDevice *dev = gfxDevice();
    const int32_t *r = gfxSet.scissor;
    float W = (float)gfxRenderWidth(), H = (float)gfxRenderHeight();
    // Both corners belong to the rectangle, hence the + 1.
    GdViewport vp = {(uint32_t)r[0], (uint32_t)r[1], (uint32_t)(r[2] - r[0] + 1), (uint32_t)(r[3] - r[1] + 1), 0, 1};
    // A rectangle covering the whole target needs no correction, so the custom slot is emptied,
    // whoever filled it.
    if (r[0] < 1 && r[1] < 1 && (float)r[2] >= W - 1.5f && (float)r[3] >= H - 1.5f) {
        gfxSetCustomProjection(nullptr);
    } else {
        // Keep primitives where the full viewport puts them, cut at the rectangle.
        GdMatrix P = gfxBaseDeviceProjection();
        float sx = W / (float)gfxSet.viewW, sy = H / (float)gfxSet.viewH;
        // R takes clip space to target pixels through the full viewport, Q does the same through
        // the rectangle. P * R * Qi thus cancels the device's own mapping. With a 640 wide view
        // and target and a rectangle from 160 to 479, clip x 0.5 is pixel 480, which becomes 1,
        // the rectangle's right edge.
        GdMatrix R = gfxDiag(gfxSet.vpW * 0.5f * sx, -gfxSet.vpH * 0.5f * sy, 1, 1);
        R.m[3][0] = (gfxSet.vpX + gfxSet.vpW * 0.5f) * sx;
        R.m[3][1] = (gfxSet.vpY + gfxSet.vpH * 0.5f) * sy;
        GdMatrix Q = gfxDiag((float)vp.width * 0.5f, -(float)vp.height * 0.5f, 1, 1);
        Q.m[3][0] = (float)r[0] + (float)vp.width * 0.5f;
        Q.m[3][1] = (float)r[1] + (float)vp.height * 0.5f;
        GdMatrix Qi;
        gfxMatrixInverse(&Qi, &Q);
        GdMatrix custom = gfxMul(gfxMul(P, R), Qi);
        // The matrix is fixed with the distance, clip range and viewport of this moment.
        gfxSetCustomProjection(&custom);
    }
    if (dev)
        dev->setViewport(&vp);
    gfxFrameSetupHookRun();
}

void gfxSetScissor(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    int32_t W = (int32_t)gfxRenderWidth(), H = (int32_t)gfxRenderHeight();
    int32_t left = gfxClampInt(x0 * W / 512, W - 1);
    int32_t top = gfxClampInt(y0 * H / 448, H - 1);
    // The edge after the last column is scaled, then one is taken off, so neighbours meet without
    // a gap: at W = 640, x1 = 255 gives 319 and x0 = 256 gives 320. Scaling 255 directly would
    // give 318.
    int32_t right = gfxClampInt(W * (x1 + 1) / 512 - 1, W - 1);
    int32_t bottom = gfxClampInt(H * (y1 + 1) / 448 - 1, H - 1);
    // An empty rectangle is ignored and the previous scissor stays in force.
    if (right < left || bottom < top)
        return;
    int32_t *s = gfxSet.scissor;
    // The same pixels again cost nothing: no new projection, viewport or hook call.
    if (s[0] == left && s[1] == top && s[2] == right && s[3] == bottom)
        return;
    s[0] = left;
    s[1] = top;
    s[2] = right;
    s[3] = bottom;
    gfxApplyScissor();
}

void gfxGetScissor(int32_t out[4]) { memcpy(out, gfxSet.scissor, sizeof gfxSet.scissor); }

// ---------------------------------------------------------------------------
// Device set-up

void gfxRendererDeviceInit()
{
    GdDevice *dev = gfxDevice();
    if (!dev)
        return;
    // Sets up a stage that reads the texture factor, so that validateDevice below judges exactly
    // this use; its answer steers presets 3 and 4.
    gfxTss(0, GD_TSS_COLOROP, GD_TOP_SELECTARG1);
    gfxTss(0, GD_TSS_COLORARG1, GD_TA_TFACTOR);
    gfxTss(0, GD_TSS_ALPHAOP, GD_TOP_SELECTARG1);
    gfxTss(0, GD_TSS_ALPHAARG1, GD_TA_CURRENT);
    gfxStage1Off();
    dev->setVertexShader(GD_FVF_XYZ | GD_FVF_NORMAL);
    uint32_t passes = 0;
    gfxSet.tfUsable = dev->validateDevice(&passes) == GD_OK;
    gfxDynBuffersCreate();
    gfxAddBeforeResetCallback(gfxDynBuffersOnLost, 0);
    gfxAddAfterResetCallback(gfxDynBuffersOnReset, 0);
}

void gfxRendererDeviceRelease()
{
    // The callbacks come off with the same function and argument they were added with, and then
    // the lost handler is called once by hand for the buffers that are left.
    gfxRemoveBeforeResetCallback(gfxDynBuffersOnLost, 0);
    gfxRemoveAfterResetCallback(gfxDynBuffersOnReset, 0);
    gfxDynBuffersOnLost(0);
}

int32_t gfxTextureFactorUsable() { return gfxSet.tfUsable; }
