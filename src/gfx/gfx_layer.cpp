// Render layers: four records of callbacks that the frame-target manager
// calls at fixed moments.  Layer 0 the afterimage, 1 the screen overlay,
// 2 the depth blur, 3 the final scaled blit onto the back buffer.
#include "gfx/gfx_local.h"

#include <cmath>
#include <cstring>

// Draws full-screen passes with pre-transformed quads through a shared callback table and three
// small state records. gfxLayersReset fills the table, and the init callbacks then size and enable
// what needs the device. Callers record depth levels during a frame; gfxDepthBlurFlush shrinks and
// blurs the frame picture into smaller targets, lays these back over the frame by depth and
// empties the recorded range. The last pass unbinds the frame target and draws its texture onto
// the back buffer with the stored offset and scale. The quad helpers set colour, filter and blend
// states but leave depth and stencil to their callers, so those states must be right before a
// helper is called.
static void gfxAfterimageFrameBegin(uint32_t);
static void gfxAfterimageCompose(uint32_t);
static void gfxDepthBlurInit(uint32_t);
static void gfxDepthBlurShutdown(uint32_t);
static void gfxDepthBlurAfterReset(uint32_t);
static void gfxBlitInit(uint32_t);
static void gfxBlitSecondPass(uint32_t);

static GfxLayer gfxLayers[4];
GfxLayer *gfxLayerTable[4] = {&gfxLayers[0], &gfxLayers[1], &gfxLayers[2], &gfxLayers[3]};

// Indices into levelDepth are level + 4, so index 4 is the sharp middle, lower ones lie behind it
// and higher ones in front. Low 13 with high 0 is the empty range: the flush asks for low < high
// and then draws nothing.
static struct {
    RenderTarget *targets[4];
    uint8_t  targetsReady;
    float    levelDepth[13];
    int32_t  levelLow = 13, levelHigh = 0;
    uint32_t farTestFunc;
    uint32_t param;
} gfxBlur;

static struct {
    float offsetX, offsetY;
    float scaleX = 1.0f, scaleY = 1.0f;
} gfxBlit;

static struct {
    int32_t  duration, countdown;
    uint32_t colour;
} gfxAfterimage;

static uint8_t gfxFeatureBits[32];

// Puts the callbacks, the afterimage and the blit placement back to their start values. gfxBlur is
// left out on purpose of ownership: it holds live render targets, and clearing the pointers here
// would lose them. Layer 3 also loses its wanted flag, which gfxBlitInit sets again.
void gfxLayersReset()
{
    gfxLayers[0] = GfxLayer{
        nullptr, nullptr, gfxAfterimageFrameBegin, gfxAfterimageCompose, nullptr, nullptr, nullptr, nullptr, 0, 0};
    gfxLayers[1] = GfxLayer{nullptr, nullptr, nullptr, gfxScreenOverlayDraw, nullptr, nullptr, nullptr, nullptr, 0, 0};
    gfxLayers[2] = GfxLayer{gfxDepthBlurInit, gfxDepthBlurShutdown, nullptr, nullptr, nullptr, nullptr,
                            gfxDepthBlurShutdown, gfxDepthBlurAfterReset, 0, 0};
    gfxLayers[3] = GfxLayer{gfxBlitInit, nullptr, nullptr, nullptr, nullptr, gfxBlitSecondPass, nullptr, nullptr, 0, 0};
    gfxAfterimage = {};
    gfxBlit.offsetX = gfxBlit.offsetY = 0;
    gfxBlit.scaleX = gfxBlit.scaleY = 1.0f;
}

// The records start filled (static initialisation runs this once).
static const bool gfxLayersFilled = (gfxLayersReset(), true);

// Bits are packed eight to a byte, so n = 10 sets bit 2 of byte 1. Numbers from 256 up fall
// outside the array and are ignored.
void gfxSetFeatureBit(uint32_t n)
{
    if (n < 8 * sizeof gfxFeatureBits)
        gfxFeatureBits[n >> 3] |= (uint8_t)(1u << (n & 7));
}

// ---------------------------------------------------------------------------
// Shared quads

struct GfxTlVertex {
    // The order of the fields is the one the vertex format flags demand: position with rhw,
    // diffuse colour, then texture sets. The part before uv takes 20 bytes, which gfxDrawLayerQuad
    // counts on for its stride.
    float x, y, z, rhw;
    uint32_t colour;
    float uv[4][2];
};

// A pre-transformed quad over the render size with n texture sets, each
// moved by offsets[i] (texels of the source).
static void gfxDrawLayerQuad(float z, uint32_t colour, int32_t sets, const float (*offsets)[2])
{
    GdDevice *dev = gfxDevice();
    float w = (float)gfxRenderWidth(), h = (float)gfxRenderHeight();
    // Direct3D 8 and 9 style pixel centres lie on whole coordinates, so the quad is shifted by
    // half a pixel to put texel centres on pixel centres. A width of 640 runs from -0.5 to 639.5;
    // without the shift a same-size copy would be smeared by the linear filter.
    float xy[4][2] = {{-0.5f, -0.5f}, {w - 0.5f, -0.5f}, {-0.5f, h - 0.5f}, {w - 0.5f, h - 0.5f}};
    float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    uint8_t bytes[4][sizeof(GfxTlVertex)];
    // Just the texture sets in use are sent: 28 bytes a vertex for one set, 36 for two, 52 for
    // four. The full vertices are therefore packed to this stride before the draw, and sets must
    // stay within 1 to 4.
    uint32_t stride = 20 + 8 * (uint32_t)sets;
    for (int i = 0; i < 4; i++) {
        GfxTlVertex v{xy[i][0], xy[i][1], z, 1.0f, colour, {}};
        for (int s = 0; s < sets; s++) {
            v.uv[s][0] = uv[i][0] + (offsets ? offsets[s][0] : 0);
            v.uv[s][1] = uv[i][1] + (offsets ? offsets[s][1] : 0);
        }
        memcpy(bytes[i], &v, sizeof v);
    }
    uint8_t packed[4 * sizeof(GfxTlVertex)];
    for (int i = 0; i < 4; i++)
        memcpy(packed + i * stride, bytes[i], stride);
    dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_DIFFUSE | ((uint32_t)sets << GD_FVF_TEXCOUNT_SHIFT));
    dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, packed, stride);
}

// Sets up an opaque, clamped, bilinear copy of texture 0. The preset comes first so that the
// settings below have the last word. Depth test, depth write and stencil are not touched, because
// the same quad serves for shrinking with depth off and for the blur levels with depth on.
static void gfxLayerQuadStates()
{
    GdDevice *dev = gfxDevice();
    gfxRenderPreset(1);
    dev->setRenderState(GD_RS_CULLMODE, GD_CULL_NONE);
    dev->setRenderState(GD_RS_FOGENABLE, 0);
    dev->setRenderState(GD_RS_ALPHATESTENABLE, 0);
    dev->setRenderState(GD_RS_ALPHABLENDENABLE, 0);
    dev->setTextureStageState(0, GD_TSS_MAGFILTER, GD_TEXF_LINEAR);
    dev->setTextureStageState(0, GD_TSS_MINFILTER, GD_TEXF_LINEAR);
    dev->setTextureStageState(0, GD_TSS_ADDRESSU, GD_TADDRESS_CLAMP);
    dev->setTextureStageState(0, GD_TSS_ADDRESSV, GD_TADDRESS_CLAMP);
    dev->setTextureStageState(0, GD_TSS_COLOROP, GD_TOP_SELECTARG1);
    dev->setTextureStageState(0, GD_TSS_COLORARG1, GD_TA_TEXTURE);
    dev->setTextureStageState(0, GD_TSS_ALPHAOP, GD_TOP_SELECTARG1);
    dev->setTextureStageState(0, GD_TSS_ALPHAARG1, GD_TA_TEXTURE);
    dev->setTextureStageState(1, GD_TSS_COLOROP, GD_TOP_DISABLE);
    dev->setTextureStageState(1, GD_TSS_ALPHAOP, GD_TOP_DISABLE);
}

// Plain full-screen copy of texture at depth z (bilinear).
static void gfxLayerCopyQuad(GdTexture *texture, float z)
{
    gfxLayerQuadStates();
    gfxDevice()->setTexture(0, texture);
    gfxDrawLayerQuad(z, 0xFFFFFFFF, 1, nullptr);
    gfxRenderPreset(2);
}

// The multiply-add operation gives arg0 + arg1 * arg2, here the result so far plus this stage's
// texture times the texture factor. A chain of such stages sums weighted samples in one pass.
static void gfxStageMultiplyAdd(uint32_t stage)
{
    GdDevice *dev = gfxDevice();
    dev->setTextureStageState(stage, GD_TSS_COLOROP, GD_TOP_MULTIPLYADD);
    dev->setTextureStageState(stage, GD_TSS_COLORARG0, GD_TA_CURRENT);
    dev->setTextureStageState(stage, GD_TSS_COLORARG1, GD_TA_TEXTURE);
    dev->setTextureStageState(stage, GD_TSS_COLORARG2, GD_TA_TFACTOR);
    dev->setTextureStageState(stage, GD_TSS_ALPHAOP, GD_TOP_MULTIPLYADD);
    dev->setTextureStageState(stage, GD_TSS_ALPHAARG0, GD_TA_CURRENT);
    dev->setTextureStageState(stage, GD_TSS_ALPHAARG1, GD_TA_TEXTURE);
    dev->setTextureStageState(stage, GD_TSS_ALPHAARG2, GD_TA_TFACTOR);
}

static void gfxStageSampler(uint32_t stage)
{
    GdDevice *dev = gfxDevice();
    dev->setTextureStageState(stage, GD_TSS_ADDRESSU, GD_TADDRESS_CLAMP);
    dev->setTextureStageState(stage, GD_TSS_ADDRESSV, GD_TADDRESS_CLAMP);
    dev->setTextureStageState(stage, GD_TSS_MAGFILTER, GD_TEXF_LINEAR);
    dev->setTextureStageState(stage, GD_TSS_MINFILTER, GD_TEXF_LINEAR);
}

// Each output pixel = the mean of four samples at (+-1, +-1) source texels.
static void gfxLayerBlurQuad(GdTexture *src)
{
    GdDevice *dev = gfxDevice();
    const float su = 1.0f / (float)src->width, sv = 1.0f / (float)src->height;
    const float taps[4][2] = {{-su, -sv}, {su, -sv}, {-su, sv}, {su, sv}};
    // The weight is 64/255 in each channel, about a quarter. Four samples of 200 give about 50.2
    // each and 200.8 together, so the sum keeps the brightness, and a full white is held at white
    // by the clamp.
    const uint32_t weight = 0x40404040;
    uint32_t units = gfxGetCaps()->maxSimultaneousTextures;
    gfxLayerQuadStates();
    for (uint32_t s = 0; s < 4 && s < (units ? units : 1); s++)
        gfxStageSampler(s);
    // With four texture units all samples are summed in one draw: stage 0 multiplies by the
    // weight, and stages 1 to 3 each add one more weighted sample.
    if (units >= 4) {
        dev->setRenderState(GD_RS_TEXTUREFACTOR, weight);
        gfxStage0(GD_TOP_MODULATE, GD_TA_TEXTURE, GD_TA_TFACTOR);
        for (uint32_t s = 0; s < 4; s++) {
            if (s)
                gfxStageMultiplyAdd(s);
            dev->setTextureStageState(s, GD_TSS_TEXCOORDINDEX, s);   // one tap per coordinate set
            dev->setTexture(s, src);
        }
        gfxDrawLayerQuad(0, 0xFFFFFFFF, 4, taps);
    } else if (units >= 2) {
        // With two or three units the work is split in two draws. The first is opaque and replaces
        // what the target held; the second uses taps 2 and 3 and is added on top with one/one
        // blending.
        dev->setRenderState(GD_RS_TEXTUREFACTOR, weight);
        gfxStage0(GD_TOP_MODULATE, GD_TA_TEXTURE, GD_TA_TFACTOR);
        gfxStageMultiplyAdd(1);
        dev->setTextureStageState(1, GD_TSS_TEXCOORDINDEX, 1);
        dev->setTexture(0, src);
        dev->setTexture(1, src);
        gfxDrawLayerQuad(0, 0xFFFFFFFF, 2, taps);
        dev->setRenderState(GD_RS_ALPHABLENDENABLE, 1);
        dev->setRenderState(GD_RS_SRCBLEND, GD_BLEND_ONE);
        dev->setRenderState(GD_RS_DESTBLEND, GD_BLEND_ONE);
        gfxDrawLayerQuad(0, 0xFFFFFFFF, 2, taps + 2);
    } else {
        // With a single unit the weight travels in the vertex colour, and each tap is a draw of
        // its own. Blending starts at the second one, so that the first still overwrites the old
        // contents of the target.
        gfxStage0(GD_TOP_MODULATE, GD_TA_TEXTURE, GD_TA_DIFFUSE);
        dev->setTexture(0, src);
        for (int i = 0; i < 4; i++) {
            if (i == 1) {
                dev->setRenderState(GD_RS_ALPHABLENDENABLE, 1);
                dev->setRenderState(GD_RS_SRCBLEND, GD_BLEND_ONE);
                dev->setRenderState(GD_RS_DESTBLEND, GD_BLEND_ONE);
            }
            gfxDrawLayerQuad(0, weight, 1, taps + i);
        }
    }
    // Later draws expect no blending and a single texture stage. Unbinding stages 1 to 3 also
    // drops the source there, which may be the frame texture that is about to be drawn into again.
    dev->setRenderState(GD_RS_ALPHABLENDENABLE, 0);
    for (uint32_t s = 1; s < 4; s++) {
        dev->setTextureStageState(s, GD_TSS_TEXCOORDINDEX, 0);
        dev->setTextureStageState(s, GD_TSS_COLOROP, GD_TOP_DISABLE);
        dev->setTextureStageState(s, GD_TSS_ALPHAOP, GD_TOP_DISABLE);
        dev->setTexture(s, nullptr);
    }
    gfxRenderPreset(2);
}

// ---------------------------------------------------------------------------
// Layer 0: afterimage

static void gfxAfterimageFrameBegin(uint32_t)
{
    gfxLayers[0].wanted = 0;
    if (gfxAfterimage.duration) {
        // The fade is held in the alpha byte over white: a countdown of 15 out of 30 gives 15 *
        // 255 / 30 = 127. The value is taken before the countdown is lowered, and the test on
        // duration keeps the division from meeting 0.
        gfxAfterimage.colour = (uint32_t)(gfxAfterimage.countdown * 255 / gfxAfterimage.duration) << 24 | 0xFFFFFF;
        if (--gfxAfterimage.countdown < 0) {
            gfxAfterimage.duration = 0;
            gfxLayers[0].wanted = 1;
        }
    }
}

static void gfxAfterimageCompose(uint32_t)
{
    GdDevice *dev = gfxDevice();
    dev->setTextureStageState(0, GD_TSS_MAGFILTER, GD_TEXF_POINT);
    dev->setTextureStageState(0, GD_TSS_MINFILTER, GD_TEXF_POINT);
    gfxDrawScreenQuad(gfxAfterimageTexture(), 1.0f, 1.0f, gfxAfterimage.colour, 1);
}

// ---------------------------------------------------------------------------
// Layer 2: depth blur

static void gfxBlurTargetsRelease()
{
    // The ready flag falls before the targets go, and the pointers are nulled, so that the flush
    // and gfxDepthBlurTarget find nothing stale until the targets are made again.
    gfxBlur.targetsReady = 0;
    for (RenderTarget *&t : gfxBlur.targets) {
        gfxTargetFree(t);
        t = nullptr;
    }
}

static void gfxBlurTargetsMake()
{
    // The size is halved at targets 0 and 2, so a 640 x 448 render size gives two targets of 320 x
    // 224 and two of 160 x 112. Within a pair the first receives a plain copy and the second a
    // blurred one.
    uint32_t w = gfxRenderWidth(), h = gfxRenderHeight();
    for (int i = 0; i < 4; i++) {
        if (i == 0 || i == 2) {
            w /= 2;
            h /= 2;
        }
        if (w && h)
            gfxTargetCreate(w, h, 1, 0, GD_FMT_A8R8G8B8, &gfxBlur.targets[i], 0);
    }
    // The flag says that creation was gone through, not that each target exists: a size halved
    // down to 0 leaves its entry null. Users of the targets check the pointers themselves.
    gfxBlur.targetsReady = 1;
}

// Needs the multiply-add operation and a greater-type depth test. On a device without them no
// target is made, so the ready flag stays 0 and the flush merely empties the range. farTestFunc
// doubles as the record that the test was passed, which gfxDepthBlurAfterReset reads.
static void gfxDepthBlurInit(uint32_t)
{
    const GdCaps *caps = gfxGetCaps();
    if (!(caps->textureOpCaps & GD_TEXOPCAPS_MULTIPLYADD))
        return;
    if (caps->zCmpCaps & GD_PCMPCAPS_GREATEREQUAL)
        gfxBlur.farTestFunc = GD_CMP_GREATEREQUAL;
    else if (caps->zCmpCaps & GD_PCMPCAPS_GREATER)
        gfxBlur.farTestFunc = GD_CMP_GREATER;
    else
        return;
    gfxBlurTargetsMake();
}

static void gfxDepthBlurShutdown(uint32_t)
{
    gfxBlurTargetsRelease();
}

// Only a device that passed init's test gets its targets back.
static void gfxDepthBlurAfterReset(uint32_t)
{
    if (gfxBlur.farTestFunc)
        gfxBlurTargetsMake();
}

// Empties the range but keeps the recorded depths, so an index not set again still holds its
// earlier value.
void gfxDepthBlurReset()
{
    gfxBlur.levelLow = 13;
    gfxBlur.levelHigh = 0;
}

// Accepts levels -4 to 2 and stores them at indices 0 to 6, returning the index. Any other level
// is handed back as it came and nothing is recorded.
int32_t gfxDepthBlurSetLevel(int32_t level, float distance)
{
    if (level < -4 || level > 2)
        return level;
    int32_t i = level + 4;
    // Projects the view-space point (0, 0, distance, 1) to the depth the depth buffer would hold.
    // With m22 = 1.01, m32 = -1.01, m23 = 1 and m33 = 0, a distance of 2 gives 1.01 / 2 = 0.505.
    // The projection in force at this call counts, so it must be the one the scene is drawn with.
    const GdMatrix *p = gfxGetProjectionMatrix();
    float z = distance * p->m[2][2] + p->m[3][2];
    float w = distance * p->m[2][3] + p->m[3][3];
    gfxBlur.levelDepth[i] = w != 0 ? z / w : 0;
    if (i < gfxBlur.levelLow)
        gfxBlur.levelLow = i;
    if (i > gfxBlur.levelHigh)
        gfxBlur.levelHigh = i;
    return i;
}

void gfxDepthBlurSetParam(uint32_t value) { gfxBlur.param = value; }
int32_t gfxDepthBlurReady() { return gfxBlur.targetsReady; }
int32_t gfxDepthBlurLow() { return gfxBlur.levelLow; }
int32_t gfxDepthBlurHigh() { return gfxBlur.levelHigh; }
RenderTarget *gfxDepthBlurTarget(int32_t i) { return i >= 0 && i < 4 ? gfxBlur.targets[i] : nullptr; }

static void gfxBlurDepthDraw(int32_t j, int32_t target)
{
    RenderTarget *t = target >= 0 && target < 4 ? gfxBlur.targets[target] : nullptr;
    if (t && t->texture)
        gfxLayerCopyQuad(t->texture, gfxBlur.levelDepth[j]);
}

// Runs when at least two different levels were recorded and the frame target is the one bound. In
// every case the range is emptied at the end, so levels have to be set again before the next
// flush.
void gfxDepthBlurFlush()
{
    GdDevice *dev = gfxDevice();
    RenderTarget *frame = gfxCurrentFrameTarget();
    if (dev && gfxBlur.targetsReady && gfxBlur.levelLow < gfxBlur.levelHigh && frame &&
        gfxCurrentRenderTarget() == frame) {
        bool stencil = gfxHasStencil();
        dev->setRenderState(GD_RS_ZENABLE, 0);
        // Depth writes stay off, and the stencil write mask stays 0, until the last level is
        // drawn. The level quads cover the whole screen; if they wrote depth, the next quad would
        // be tested against its predecessor instead of the scene.
        dev->setRenderState(GD_RS_ZWRITEENABLE, 0);
        if (stencil) {
            dev->setRenderState(GD_RS_STENCILENABLE, 0);
            dev->setRenderState(GD_RS_STENCILWRITEMASK, 0);
        }
        for (int i = 0; i < 4; i++) {
            RenderTarget *t = gfxBlur.targets[i];
            // The first pair reads the full frame and the second pair reads target 0, so target 0
            // must be filled before targets 2 and 3. The chain stops at the first target that is
            // missing.
            GdTexture *src = i < 2 ? frame->texture : (gfxBlur.targets[0] ? gfxBlur.targets[0]->texture : nullptr);
            if (!t || !src)
                break;
            gfxBindRenderTarget(0, t, 0);
            if (i % 2 == 0)
                gfxLayerCopyQuad(src, 0);
            else
                gfxLayerBlurQuad(src);
        }
        gfxBindRenderTarget(0, frame, 0);
        dev->setRenderState(GD_RS_ZENABLE, 1);
        if (stencil)
            dev->setRenderState(GD_RS_STENCILENABLE, 1);
        const float eps = 0.00001f;
        // Levels behind the middle: with the less-or-equal test a quad covers the pixels at or
        // beyond its depth. Index 3 uses target 0 and index 0 uses target 3, so going down the
        // indices lays stronger blur over ever farther pixels. A level not clearly farther than
        // its neighbour is left out.
        for (int32_t j = 3; j >= gfxBlur.levelLow; j--)
            if (gfxBlur.levelDepth[j] > gfxBlur.levelDepth[j + 1] + eps)
                gfxBlurDepthDraw(j, 3 - j);
        // The reversed test makes a quad cover the pixels at or nearer than its depth, for the
        // levels in front of the middle. Index 5 uses target 0 and index 6 target 1.
        dev->setRenderState(GD_RS_ZFUNC, gfxBlur.farTestFunc);
        for (int32_t j = 5; j <= gfxBlur.levelHigh; j++)
            if (j == gfxBlur.levelHigh || gfxBlur.levelDepth[j] > gfxBlur.levelDepth[j + 1] + eps)
                gfxBlurDepthDraw(j, j - 5);
        dev->setRenderState(GD_RS_ZFUNC, GD_CMP_LESSEQUAL);
        dev->setRenderState(GD_RS_ZWRITEENABLE, 1);
        if (stencil)
            dev->setRenderState(GD_RS_STENCILWRITEMASK, 0xFFFFFFFF);
    }
    gfxDepthBlurReset();
}

// ---------------------------------------------------------------------------
// Layer 3: final blit

void gfxSetScreenOffset(int32_t x, int32_t y)
{
    gfxBlit.offsetX = (float)x;
    gfxBlit.offsetY = (float)y;
}

void gfxSetScreenScale(float x, float y)
{
    gfxBlit.scaleX = x;
    gfxBlit.scaleY = y;
}

static void gfxBlitInit(uint32_t)
{
    gfxLayers[3].wanted = 1;
    gfxBlit.offsetX = gfxBlit.offsetY = 0;
    gfxBlit.scaleX = gfxBlit.scaleY = 1.0f;
    gfxColorCorrectionInit();
}

static void gfxBlitSecondPass(uint32_t)
{
    GdDevice *dev = gfxDevice();
    // The target is unbound before its texture is sampled, since Direct3D does not allow one
    // texture to be both at once. This comes ahead of the early returns, so the unbind also
    // happens for frames that are not blitted.
    GdTexture *tex = gfxCurrentFrameTexture();
    gfxFrameTargetUnbind();
    if (!tex)
        return;
    // A dropped frame is never shown.  A blit over the whole back buffer is
    // drawn again by the next frame before that is shown, so it would only
    // cost the time the drop is there to win back.  A moved or scaled one
    // is drawn as before (its frame target holds nothing of this frame's
    // picture, but the back buffer is never shown before the next frame
    // draws over it); the case is kept apart only because such a blit
    // does not cover the whole buffer.  An unchanged frame is not shown
    // either: the window keeps the picture the last blit gave it.
    bool whole = gfxBlit.offsetX == 0 && gfxBlit.offsetY == 0 && gfxBlit.scaleX == 1.0f && gfxBlit.scaleY == 1.0f;
    if (whole && (gfxPresentSkipped() || gfxFrameUnchanged()))
        return;
    float W = (float)gfxRenderWidth(), H = (float)gfxRenderHeight();
    // The scale works about the middle of the screen. With W = 640, offset 16 and scale 0.5, the
    // offset gives 20 and the centring 160, so the quad starts at 180 and is 320 wide.
    float x0 = gfxBlit.offsetX / 512.0f * W + (1.0f - gfxBlit.scaleX) * W * 0.5f;
    float y0 = gfxBlit.offsetY / 448.0f * H + (1.0f - gfxBlit.scaleY) * H * 0.5f;
    float width = W * gfxBlit.scaleX, height = H * gfxBlit.scaleY;
    // At scale 1 a 640-wide texture on a 640-wide back buffer maps texel to pixel, and point
    // sampling keeps it sharp; a 1280-wide one is filtered. The small tolerance absorbs float
    // rounding of the scale.
    bool exact = std::fabs((float)gfxBackBufferWidth() - gfxBlit.scaleX * (float)tex->width) < 0.0001f &&
                 std::fabs((float)gfxBackBufferHeight() - gfxBlit.scaleY * (float)tex->height) < 0.0001f;
    uint32_t filter = exact ? GD_TEXF_POINT : GD_TEXF_LINEAR;
    dev->setTextureStageState(0, GD_TSS_MAGFILTER, filter);
    dev->setTextureStageState(0, GD_TSS_MINFILTER, filter);
    gfxRenderPreset(1);
    dev->setRenderState(GD_RS_CULLMODE, GD_CULL_NONE);
    dev->setRenderState(GD_RS_FOGENABLE, 0);
    dev->setRenderState(GD_RS_ZENABLE, 0);
    if (gfxHasStencil())
        dev->setRenderState(GD_RS_STENCILENABLE, 0);
    dev->setRenderState(GD_RS_ALPHATESTENABLE, 0);
    dev->setRenderState(GD_RS_ALPHABLENDENABLE, 0);
    dev->setTextureStageState(0, GD_TSS_ADDRESSU, GD_TADDRESS_CLAMP);
    dev->setTextureStageState(0, GD_TSS_ADDRESSV, GD_TADDRESS_CLAMP);
    dev->setTextureStageState(0, GD_TSS_COLOROP, GD_TOP_MODULATE);
    dev->setTextureStageState(0, GD_TSS_COLORARG1, GD_TA_TEXTURE);
    dev->setTextureStageState(0, GD_TSS_COLORARG2, GD_TA_DIFFUSE);
    // Alpha comes from the white vertices and not from the picture, so whatever the frame left in
    // its alpha channel does not reach the back buffer.
    dev->setTextureStageState(0, GD_TSS_ALPHAOP, GD_TOP_SELECTARG1);
    dev->setTextureStageState(0, GD_TSS_ALPHAARG1, GD_TA_DIFFUSE);
    dev->setTextureStageState(1, GD_TSS_COLOROP, GD_TOP_DISABLE);
    dev->setTextureStageState(1, GD_TSS_ALPHAOP, GD_TOP_DISABLE);
    dev->setTexture(0, tex);
    gfxColorCorrectionBegin();
    struct { float x, y, z, rhw; uint32_t c; float u, v; } q[4] = {
        {x0 - 0.5f, y0 - 0.5f, 0, 1.0f, 0xFFFFFFFF, 0, 0},
        {x0 - 0.5f + width, y0 - 0.5f, 0, 1.0f, 0xFFFFFFFF, 1, 0},
        {x0 - 0.5f, y0 - 0.5f + height, 0, 1.0f, 0xFFFFFFFF, 0, 1},
        {x0 - 0.5f + width, y0 - 0.5f + height, 0, 1.0f, 0xFFFFFFFF, 1, 1},
    };
    dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_DIFFUSE | GD_FVF_TEX1);
    dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, q, sizeof q[0]);
    gfxColorCorrectionEnd();
    dev->setRenderState(GD_RS_ZENABLE, 1);
    if (gfxHasStencil())
        dev->setRenderState(GD_RS_STENCILENABLE, 1);
    gfxRenderPreset(2);
}
