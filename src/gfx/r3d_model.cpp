// Model draw state: mirrors what the device has been told and brings it up
// to date per frame, model, transform, material, texture and vertex format.
// Every device state is written only when it changes.
#include "gfx/r3d_local.h"

#include "gd/vs_pstext.h"
#include "gfx/tex.h"

#include <cmath>
#include <cstring>

namespace {

// Cached values that no real state has: the first write always happens.
constexpr uint32_t UNKNOWN = 0xFFFFFFFFu;

// Holds what the device was last told together with the values the next draw needs. gfxModelBegin
// resets the mirrors, gfxModelSetTransform sends matrices and lights, materials and textures are
// then noted or sent, and gfxModelApplyFormat settles stages and shaders just before a draw;
// gfxModelEnd puts the shared states back. The mirrors hold only as long as other code leaves
// those states alone between gfxModelBegin and gfxModelEnd. The same setters raise flags in gfxVs,
// from which the shader choice is made.
struct ModelState {
    int32_t  pass;
    // A is the specular spot texture, B the reflection texture, C the detail texture; 0 means
    // none.
    uint32_t slotA, slotB, slotC;          // texture numbers of the holders
    // Indexed by the slot worked out in gfxPixelShader. A zero handle means drawing without a
    // pixel shader.
    uint32_t ps[12];                       // pixel-shader table
    // Owned here and freed by gfxSpecularLookupsRelease; a null tex marks an unused entry, whose
    // power means nothing.
    struct { GdTexture *tex; float power; } lookup[4];
    // Device mirrors.
    uint32_t ps0, blend, specEnable, tfactor;
    // stageState is 0 when the stages must be set up again, 1 for the plain set-up and 2 for bump.
    // detailMode is -1 while no detail texture is chosen.
    int32_t  stageState, reflLevel, stage0Mode, detailMode;
    // Strength behind the values now in c73 and c74; -1 forces them to be sent again.
    float    specKey;
    uint8_t  reflUp;
    // Values of the draw.
    float    emissiveMul[4], specLight[4], bumpColour[4];
    float    specPower, specStrength;
    uint8_t  reflection, baseBlend, streamBlend;
    float    fadeAlpha, shadowAlpha, heightFade[4], envRot[3][4];
    GdMatrix specProj;
    int32_t  psSlot;
    const ModelMaterial *material;
};

// Filled by position, so a new member needs its value at the same place in this list.
ModelState ms = {
    0, 0, 0, 0, {}, {}, UNKNOWN, UNKNOWN, UNKNOWN, UNKNOWN, 0, 255, -1, -1, -1.0f, 0,
    {}, {}, {}, 0, 0, 0, 0, 0, 1.0f, 1.0f, {}, {}, {}, -1, nullptr,
};

// The texture registry by default; tests install their own.
const GfxModelTexOps registryOps = {gfxTexWithPalette, gfxTexHasPartialAlpha};
const GfxModelTexOps *texOps = &registryOps;

void rs(GdRenderState s, uint32_t v)
{
    if (GdDevice *d = r3dDevice())
        d->setRenderState(s, v);
}

void tss(uint32_t stage, GdStageState s, uint32_t v)
{
    if (GdDevice *d = r3dDevice())
        d->setTextureStageState(stage, s, v);
}

void setTex(uint32_t stage, GdTexture *t)
{
    if (GdDevice *d = r3dDevice())
        d->setTexture(stage, t);
}

GdTexture *deviceTexture(uint32_t number)
{
    // Number 0 stands for no texture and yields null, which unbinds the stage when passed to
    // setTex.
    return number && texOps && texOps->withPalette ? texOps->withPalette(number, number) : nullptr;
}

void setBlend(uint32_t on)
{
    if (ms.blend != on) {
        rs(GD_RS_ALPHABLENDENABLE, on);
        ms.blend = on;
    }
}

void setTFactor(uint32_t v)
{
    if (ms.tfactor != v) {
        rs(GD_RS_TEXTUREFACTOR, v);
        ms.tfactor = v;
    }
}

void stageOp(uint32_t stage, uint32_t cop, uint32_t c1, uint32_t c2, uint32_t aop, uint32_t a1, uint32_t a2)
{
    tss(stage, GD_TSS_COLOROP, cop);
    tss(stage, GD_TSS_COLORARG1, c1);
    tss(stage, GD_TSS_COLORARG2, c2);
    tss(stage, GD_TSS_ALPHAOP, aop);
    tss(stage, GD_TSS_ALPHAARG1, a1);
    tss(stage, GD_TSS_ALPHAARG2, a2);
}

void bilinearClamped(uint32_t stage)
{
    tss(stage, GD_TSS_MAGFILTER, GD_TEXF_LINEAR);
    tss(stage, GD_TSS_MINFILTER, GD_TEXF_LINEAR);
    tss(stage, GD_TSS_ADDRESSU, GD_TADDRESS_CLAMP);
    tss(stage, GD_TSS_ADDRESSV, GD_TADDRESS_CLAMP);
}

}  // namespace

void gfxModelSetTexOps(const GfxModelTexOps *ops) { texOps = ops ? ops : &registryOps; }
const GfxModelTexOps *gfxModelTexOps() { return texOps; }

void gfxVsConstants(uint32_t reg, const void *data, uint32_t count)
{
    if (GdDevice *d = r3dDevice())
        d->setVertexShaderConstant(reg, data, count);
}

static void gfxPsConstants(uint32_t reg, const void *data, uint32_t count)
{
    if (GdDevice *d = r3dDevice())
        d->setPixelShaderConstant(reg, data, count);
}

void gfxModelSetFade(int32_t on, float alpha)
{
    gfxVs.fade = on != 0;
    // The alpha scale runs to 128, so 64 becomes 0.5.
    ms.fadeAlpha = alpha / 128.0f;
}

int32_t gfxModelPass() { return ms.pass; }
uint32_t gfxModelPixelShader() { return (uint32_t)ms.psSlot; }

void gfxRigidInverse(const GdMatrix *m, GdMatrix *out) { gfxMatrixRigidInverse(out, m); }

// ---------------------------------------------------------------------------
// Start-up and frame

void gfxModelRendererInit()
{
    // Only the texture numbers are dropped; the lookup textures stay.
    ms.slotA = ms.slotB = ms.slotC = 0;
    gfxVs.fogOut = 1;
    gfxVs.litAttenuation = 1;
    memset(ms.ps, 0, sizeof ms.ps);
    GdDevice *dev = r3dDevice();
    if (dev && gfxRenderCaps.pixelShaders) {
        // The slots match the sum in gfxPixelShader: 4 for bump, plus 1 with specular, plus 6 with
        // fade.
        const struct { int slot; const char *text; } shaders[] = {
            {4, gdPsBumpTexts[0]}, {5, gdPsBumpTexts[1]}, {10, gdPsBumpTexts[2]}, {11, gdPsBumpTexts[3]}};
        // A shader that fails to build leaves 0 in its slot, and draws that pick it use the fixed
        // texture stages.
        for (const auto &s : shaders)
            if (gdFailed(dev->createPixelShader(s.text, &ms.ps[s.slot])))
                ms.ps[s.slot] = 0;
    }
}

void gfxModelRendererShutdown() {}

void gfxModelFrameSetup()
{
    GdDevice *dev = r3dDevice();
    if (!dev)
        return;
    gfxFogSwitchOn();
    const float c57[4] = {0.0f, 0.25f, 765.03f, 0.5f};
    gfxVsConstants(57, c57, 1);
    GdMatrix inv;
    // The view matrix must be set before this call: the last row of its inverse is the eye
    // position in world space.
    gfxRigidInverse(gfxGetViewMatrix(), &inv);
    float eye[4] = {inv.m[3][0], inv.m[3][1], inv.m[3][2], 1.0f};
    gfxVsConstants(62, eye, 1);
    float fc[3];
    gfxGetFogColor(fc);
    // The components are on a 0 to 255 scale and cut to whole numbers: (128, 64, 32) gives
    // 0xFF804020.
    uint32_t fog = 0xFF000000u | ((uint32_t)(int32_t)fc[0] & 255) << 16 | ((uint32_t)(int32_t)fc[1] & 255) << 8 |
                   ((uint32_t)(int32_t)fc[2] & 255);
    dev->setRenderState(GD_RS_FOGCOLOR, fog);
    dev->setRenderState(GD_RS_ALPHATESTENABLE, 1);
    // Together with the reference of 0, this drops pixels whose alpha is zero.
    dev->setRenderState(GD_RS_ALPHAFUNC, GD_CMP_NOTEQUAL);
    dev->setRenderState(GD_RS_ALPHAREF, 0);
    dev->setRenderState(GD_RS_ZENABLE, 1);
    for (uint32_t i = 0; i < 4; i++) {
        dev->setTextureStageState(i, GD_TSS_TEXCOORDINDEX, i);
        dev->setTextureStageState(i, GD_TSS_TEXTURETRANSFORMFLAGS, 0);
    }
    dev->setTexture(0, nullptr);
    dev->setTextureStageState(1, GD_TSS_ALPHAOP, GD_TOP_DISABLE);
    dev->setTextureStageState(1, GD_TSS_ADDRESSU, GD_TADDRESS_CLAMP);
    dev->setTextureStageState(1, GD_TSS_ADDRESSV, GD_TADDRESS_CLAMP);
    // The render-begin job's other duties for the models.
    gfxLightsMarkDirty();
    gfxFrustumUpdate();
}

// ---------------------------------------------------------------------------
// Per model

void gfxModelBegin(int32_t pass)
{
    GdDevice *dev = r3dDevice();
    if (!dev)
        return;
    ms.pass = pass;
    dev->setStreamSource(0, nullptr, 0);
    r3dVsForget();
    // Code outside the models may have changed these states since the last model, so the first
    // write of each must go through.
    ms.ps0 = ms.blend = ms.specEnable = ms.tfactor = UNKNOWN;
    ms.stageState = 0;
    ms.reflLevel = 255;
    ms.reflUp = 0;
    ms.stage0Mode = -1;
    ms.detailMode = -1;
    ms.specKey = -1.0f;
    ms.streamBlend = ms.baseBlend = 0;
    ms.material = nullptr;
    rs(GD_RS_FOGTABLEMODE, GD_FOG_NONE);
    rs(GD_RS_RANGEFOGENABLE, 0);
    rs(GD_RS_SRCBLEND, GD_BLEND_SRCALPHA);
    rs(GD_RS_DESTBLEND, GD_BLEND_INVSRCALPHA);
    // The scene code's test words and cull mode reach the device here, in
    // every pass (shadow passes set their own words before drawing).
    gfxFlushTestWords();
    const float white[4] = {1, 1, 1, 1};
    if (pass == 0) {
        setBlend(0);
        stageOp(0, GD_TOP_MODULATE, GD_TA_TEXTURE, GD_TA_DIFFUSE, GD_TOP_MODULATE, GD_TA_TEXTURE, GD_TA_DIFFUSE);
        // An image without textures binds none: stage 0 would sample the
        // texture the model drawn before it left bound.
        dev->setTexture(0, nullptr);
        gfxGetAmbientColor(ms.emissiveMul);   // the renderer's ambient colour
        memcpy(ms.specLight, gfxSpecularColor(), 16);
        ms.specLight[3] = 1.0f;
        gfxVsConstants(77, ms.envRot, 3);
        if (gfxVs.fade) {
            const float c71[4] = {0, 0, 0, ms.fadeAlpha};
            gfxVsConstants(71, c71, 1);
        }
        // c72 is white in the colour pass and black with the shadow alpha in the others.
        gfxVsConstants(72, white, 1);
    } else {
        setBlend(1);
        // The other passes draw the diffuse colour alone, so texture data plays no part.
        stageOp(0, GD_TOP_SELECTARG1, GD_TA_DIFFUSE, GD_TA_DIFFUSE, GD_TOP_SELECTARG1, GD_TA_DIFFUSE, GD_TA_DIFFUSE);
        dev->setTexture(0, nullptr);
        tss(1, GD_TSS_COLOROP, GD_TOP_DISABLE);
        tss(1, GD_TSS_ALPHAOP, GD_TOP_DISABLE);
        rs(GD_RS_SPECULARENABLE, 0);
        // Written straight to the device above, so the mirror is brought in line by hand.
        ms.specEnable = 0;
        memset(ms.emissiveMul, 0, sizeof ms.emissiveMul);
        memset(ms.specLight, 0, sizeof ms.specLight);
        // Pass 1 gives kind 0, pass 2 kind 3, and the rest kind 4, which sends
        // gfxModelSetTransform to the shadow light instead of the scene lights.
        gfxVs.kind = pass == 1 ? 0 : pass == 2 ? 3 : 4;
        gfxVs.specular = 0;
        // c75 is shared: height fade in pass 2, shadow light for kind 4, texture transform in pass
        // 0. Just one of them applies to a given draw.
        if (pass == 2)
            gfxVsConstants(75, ms.heightFade, 1);
        gfxVs.envMap = 0;
        gfxVs.specTexture = 0;
        gfxVs.texTransform = 0;
        const float shadow[4] = {0, 0, 0, ms.shadowAlpha};
        gfxVsConstants(72, shadow, 1);
    }
}

void gfxModelSetTransform(const GdMatrix *W)
{
    if (!r3dDevice())
        return;
    if (gfxVs.kind == 4) {
        gfxShadowLightUpload(W);
        gfxVs.shadowDirectional = (uint8_t)gfxShadowLightIsDirectional();
        gfxVs.dirLights = gfxVs.pointLights = gfxVs.hemiLights = gfxVs.spotLights = gfxVs.bumpLights = 0;
    } else {
        gfxLightsUpload(W);
        gfxVs.bumpLights = gfxRenderCaps.bump ? (uint8_t)gfxBumpLightUpload(W, ms.bumpColour) : 0;
        // Reads the counts left by the upload above, so the two must stay in this order.
        gfxLightsUploaded(&gfxVs.dirLights, &gfxVs.pointLights, &gfxVs.hemiLights);
        gfxVs.spotLights = 0;
    }
    // The projection below depends on the world matrix, so c73 and c74 must be sent again even at
    // equal strength.
    ms.specKey = -1.0f;
    // Comes after the light upload, which may just have rebuilt the frame. The spot texture has to
    // be set before this call for the projection to be made.
    if (ms.slotA)
        r3dMul(&ms.specProj, *W, *gfxSpecularFrame());
    GdMatrix wv, wvp, t;
    r3dMul(&wv, *W, *gfxGetViewMatrix());
    r3dMul(&wvp, wv, *gfxGetProjectionMatrix());
    // Transposed so that each register holds one column of the row-vector matrix, and a dot
    // product with the position gives one component.
    r3dTranspose(&t, wvp);
    gfxVsConstants(58, t.m, 4);
    float s, e;
    gfxGetFogRange(&s, &e);
    // Equal fog start and end would divide by zero.
    float d = e - s != 0 ? e - s : 1.0f;
    // A dot product with the position gives (end - depth) / range. Start 100, end 300 and depth
    // 150 give 0.75; the start gives 1 and the end 0.
    const float fogPlane[4] = {-wv.m[0][2] / d, -wv.m[1][2] / d, -wv.m[2][2] / d, (e - wv.m[3][2]) / d};
    gfxVsConstants(67, fogPlane, 1);
    r3dTranspose(&t, *W);
    gfxVsConstants(64, t.m, 3);
    const float *L = gfxSpecularDirection();
    float dir[4] = {L[0], L[1], L[2], 0}, c63[4];
    // Multiplying by the transposed world matrix turns the direction back into model space as long
    // as the world matrix has no scale. The w that comes out is mixed with the translation and is
    // replaced below.
    r3dPoint(c63, dir, t);
    c63[3] = 1.0f;
    gfxVsConstants(63, c63, 1);
}

void gfxModelApplyMaterial(ModelMaterial *M)
{
    // Forces gfxStages to run again, since specular and reflection may differ between materials.
    ms.stageState = 0;
    ms.material = M;
    int kind = M->kind;
    ms.specPower = M->lookupPower;
    ms.specStrength = M->specTextureStrength;
    ms.reflection = M->reflection;
    for (int i = 0; i < 4; i++) {
        // Results are written into the material itself, from the untouched source colours, so
        // applying it again does not multiply twice.
        M->emissive[i] = ms.emissiveMul[i] * M->emissiveSource[i];
        M->specular[i] = ms.specLight[i] * M->specularSource[i];
    }
    // Overwrites the product from the loop: the diffuse alpha is what goes up in the emissive
    // register.
    M->emissive[3] = M->diffuse[3];
    // Sends the first 48 bytes of the material to c68 to c70, so the start of ModelMaterial must
    // keep its layout.
    gfxVsConstants(68, M, 3);
    bool light = gfxSpecularLightExists() != 0;
    // Without a specular light, kind 2 is drawn as kind 1.
    if (kind == 2 && !light)
        kind = 1;
    gfxVs.kind = (uint8_t)kind;
    gfxVs.specular = kind == 2;
    gfxVs.specTexture = 0;
    // The highlight texture needs a stage of its own. With reflection as well that makes three
    // textures, so another capability decides.
    if (gfxVs.specular && ms.slotA)
        gfxVs.specTexture = M->reflection > 0 && ms.slotB ? gfxRenderCaps.threeTextures : gfxRenderCaps.twoTextures;
    // The device's own specular is used only when no highlight texture does the job.
    uint32_t spec = gfxVs.specular && !gfxVs.specTexture;
    if (ms.specEnable != spec) {
        rs(GD_RS_SPECULARENABLE, spec);
        ms.specEnable = spec;
    }
    if (gfxVs.specTexture) {
        auto byte = [](float f) { return (uint32_t)lroundf((f < 0 ? 0 : f > 1 ? 1 : f) * 255.0f); };
        // Alpha carries the reflection level, the rest the specular colour. Level 64 with (1, 0.5,
        // 0) gives 0x40FF8000.
        setTFactor((uint32_t)(ms.reflLevel & 255) << 24 | byte(M->specular[0]) << 16 | byte(M->specular[1]) << 8 |
                   byte(M->specular[2]));
    }
}

void gfxModelApplyTexture(const ModelWork *w, uint32_t n)
{
    // One bit per texture: number 10 is bit 2 of byte 1.
    if (w->texTransformBits && w->texTransforms && n < w->textureCount && (w->texTransformBits[n / 8] >> (n % 8) & 1)) {
        const GdMatrix &m = w->texTransforms[n];
        // c75 takes the first two columns of matrix rows 0 and 3, c76 those of row 1.
        const float c75[8] = {m.m[0][0], m.m[0][1], m.m[3][0], m.m[3][1], m.m[1][0], m.m[1][1], 0, 0};
        gfxVsConstants(75, c75, 2);
        gfxVs.texTransform = 1;
    } else {
        gfxVs.texTransform = 0;
    }
    uint32_t a = 0, b = 0;
    // Tables are used in pairs, the second supplying the number passed as the palette, so table +
    // 1 must exist too.
    if (n < w->textureCount && w->textureTables && w->table + 1 < w->textureTableCount) {
        a = w->textureTables[w->table][n];
        b = w->textureTables[w->table + 1][n];
    }
    GdTexture *t = a && texOps && texOps->withPalette ? texOps->withPalette(a, b) : nullptr;
    setTex(0, t);
    ms.baseBlend = b && texOps && texOps->partialAlpha ? texOps->partialAlpha(b) != 0 : 0;
    // Blending is on if either the texture or the vertex stream asks for it;
    // gfxModelSetStreamBlend joins the same two flags.
    setBlend(ms.baseBlend | ms.streamBlend);
}

void gfxModelSetStreamBlend(uint32_t on)
{
    ms.streamBlend = on != 0;
    setBlend(ms.baseBlend | ms.streamBlend);
}

// ---------------------------------------------------------------------------
// Texture stages

static void gfxSamplerOn(uint32_t stage, uint32_t mode)
{
    // Bit 0 selects linear filtering, bit 1 wrapping in u, bit 2 wrapping in v. Mode 5 is linear,
    // clamped in u and wrapped in v.
    uint32_t f = mode & 1 ? GD_TEXF_LINEAR : GD_TEXF_POINT;
    tss(stage, GD_TSS_MAGFILTER, f);
    tss(stage, GD_TSS_MINFILTER, f);
    tss(stage, GD_TSS_ADDRESSU, mode & 2 ? GD_TADDRESS_WRAP : GD_TADDRESS_CLAMP);
    tss(stage, GD_TSS_ADDRESSV, mode & 4 ? GD_TADDRESS_WRAP : GD_TADDRESS_CLAMP);
}

void gfxSetSamplerMode(uint32_t stage, uint32_t mode)
{
    // Only stage 0 is mirrored; other stages are written on every call.
    if (stage == 0) {
        if (ms.stage0Mode == (int32_t)(mode & 7))
            return;
        ms.stage0Mode = (int32_t)(mode & 7);
    }
    gfxSamplerOn(stage, mode & 7);
}

void gfxSetDetailSamplerMode(uint32_t mode)
{
    // Takes effect only after a detail texture was chosen, and gfxSetDetailTexture sets the mode
    // back to 0, so the texture record has to come first.
    if (ms.detailMode != -1)
        ms.detailMode = (int32_t)(mode & 7);
    ms.stageState = 0;
}

static void gfxStages()
{
    bool bump = gfxVs.hasTangent && gfxVs.bumpLights;
    if (bump) {
        // Nothing to do without a detail texture, or when the bump set-up is already in place.
        if (ms.detailMode == -1 || ms.stageState == 2)
            return;
        ms.stageState = 2;
        gfxSamplerOn(1, (uint32_t)ms.detailMode);
        setTex(1, deviceTexture(ms.slotC));
        setTex(2, nullptr);
        if (gfxVs.specular) {
            bilinearClamped(3);
            setTex(3, gfxSpecularLookup(ms.specPower));
        }
        return;
    }
    if (ms.stageState == 1)
        return;
    ms.stageState = 1;
    // Without a reflection texture the level counts as 0, whatever the material says.
    int32_t level = ms.slotB ? ms.reflection : 0;
    if (level != ms.reflLevel) {
        ms.reflLevel = level;
        if (level) {
            uint32_t op = gfxRenderCaps.blendFactorAlpha ? GD_TOP_BLENDFACTORALPHA : GD_TOP_MODULATE;
            tss(1, GD_TSS_COLOROP, op);
            tss(1, GD_TSS_COLORARG1, GD_TA_TEXTURE);
            tss(1, GD_TSS_COLORARG2, GD_TA_CURRENT);
            // Alpha passes through this stage unchanged, so reflection does not alter
            // transparency.
            tss(1, GD_TSS_ALPHAOP, GD_TOP_SELECTARG1);
            tss(1, GD_TSS_ALPHAARG1, GD_TA_CURRENT);
            // Replaces the top byte and keeps the specular colour that gfxModelApplyMaterial may
            // have put below it. An unknown mirror counts as black.
            setTFactor((uint32_t)level << 24 | (ms.tfactor == UNKNOWN ? 0 : ms.tfactor & 0xFFFFFF));
            if (!ms.reflUp && ms.slotB) {
                gfxVs.envMap = 1;
                bilinearClamped(1);
                setTex(1, deviceTexture(ms.slotB));
                ms.reflUp = 1;
            }
        } else {
            gfxVs.envMap = 0;
            ms.reflUp = 0;
        }
    }
    // The highlight moves up to stage 2 when reflection occupies stage 1.
    uint32_t next = ms.reflLevel ? 2 : 1;
    if (gfxVs.specTexture) {
        float c[8];
        if (fabsf(ms.specStrength - ms.specKey) >= 0.001f) {
            const GdMatrix &p = ms.specProj;
            // Two columns of the projection become c73 and c74. Strength scales the first three
            // components; the fourth goes up as it is.
            for (int col = 0; col < 2; col++) {
                for (int r = 0; r < 3; r++)
                    c[col * 4 + r] = ms.specStrength * p.m[r][col];
                c[col * 4 + 3] = p.m[3][col];
            }
            gfxVsConstants(73, c, 2);
            ms.specKey = ms.specStrength;
        }
        if (gfxRenderCaps.multiplyAdd) {
            // Computes current + texture * factor, so the highlight takes the specular colour. The
            // plain addition in the other branch leaves the factor out.
            tss(next, GD_TSS_COLOROP, GD_TOP_MULTIPLYADD);
            tss(next, GD_TSS_COLORARG0, GD_TA_CURRENT);
            tss(next, GD_TSS_COLORARG1, GD_TA_TEXTURE);
            tss(next, GD_TSS_COLORARG2, GD_TA_TFACTOR);
        } else {
            tss(next, GD_TSS_COLOROP, GD_TOP_ADD);
            tss(next, GD_TSS_COLORARG1, GD_TA_TEXTURE);
            tss(next, GD_TSS_COLORARG2, GD_TA_CURRENT);
        }
        tss(next, GD_TSS_ALPHAOP, GD_TOP_SELECTARG1);
        tss(next, GD_TSS_ALPHAARG1, GD_TA_CURRENT);
        bilinearClamped(next);
        setTex(next, deviceTexture(ms.slotA));
        next++;
    }
    if (next < 4) {
        // Ends the chain here; otherwise a stage enabled for an earlier draw would go on adding
        // its texture.
        tss(next, GD_TSS_COLOROP, GD_TOP_DISABLE);
        tss(next, GD_TSS_ALPHAOP, GD_TOP_DISABLE);
        setTex(next, nullptr);
    }
}

static void gfxPixelShader()
{
    int32_t base = gfxVs.fade ? 6 : 0, slot;
    if (gfxVs.hasTangent && gfxVs.bumpLights && ms.detailMode != -1)
        slot = 4 + gfxVs.specular + (gfxVs.fade ? 6 : 0);
    else
        slot = base + (gfxVs.envMap | gfxVs.specTexture << 1);
    ms.psSlot = slot;
    uint32_t h = ms.ps[slot];
    if (h != ms.ps0) {
        if (GdDevice *d = r3dDevice())
            d->setPixelShader(h);
        ms.ps0 = h;
    }
    if (h) {
        // c0 is the specular colour and c1 the bump colour. c2 holds the fade alpha in w and is
        // sent only when fading.
        float c[12] = {};
        if (ms.material)
            memcpy(c, ms.material->specular, 16);
        memcpy(c + 4, ms.bumpColour, 16);
        c[11] = ms.fadeAlpha;
        gfxPsConstants(0, c, gfxVs.fade ? 3 : 2);
    }
}

void gfxModelApplyFormat(uint8_t f)
{
    // Byte 0x25 means a normal, no colour, one texture set, no tangent and a bone count of 1.
    gfxVs.hasNormal = f & 1;
    gfxVs.hasColor = f >> 1 & 1;
    gfxVs.texCount = f >> 2 & 3;
    gfxVs.hasTangent = f >> 4 & 1;
    gfxVs.boneCount = f >> 5 & 7;
    // Has to come before gfxPixelShader, which reads the envMap flag set by the stages.
    if (ms.pass == 0)
        gfxStages();
    gfxVsSelect();
    if (ms.pass == 0)
        gfxPixelShader();
}

void gfxModelEnd()
{
    rs(GD_RS_SPECULARENABLE, 0);
    ms.specEnable = 0;
    setBlend(0);
    if (GdDevice *d = r3dDevice())
        d->setPixelShader(0);
    ms.ps0 = 0;
    ms.stageState = 0;
    // The detail texture ends with the model, so the next one starts without it; the spot and
    // reflection textures stay.
    ms.detailMode = -1;
    ms.slotC = 0;
}

// ---------------------------------------------------------------------------
// Texture holders

void gfxSetDetailTexture(const ModelWork *w, uint32_t n)
{
    uint32_t number = 0;
    if (n < w->textureCount && w->textureTables && w->table < w->textureTableCount)
        number = w->textureTables[w->table][n];
    ms.slotC = number;
    // Mode 0 also switches the detail set-up on, since gfxStages treats -1 as off.
    ms.detailMode = 0;
    ms.stageState = 0;
}

void gfxClearDetailTexture()
{
    ms.slotC = 0;
    ms.detailMode = -1;
    ms.stageState = 0;
}

void gfxSetSpecularSpotTexture(uint32_t number) { ms.slotA = number; }
void gfxSetReflectionTexture(uint32_t number) { ms.slotB = number; }

void gfxModelTexturesReset()
{
    ms.slotA = ms.slotB = ms.slotC = 0;
}

void gfxSetBonesPerVertex(uint32_t n) { gfxVs.hasWeights = n > 1; }

void gfxSetMorphWeights(uint32_t count, const float *weights)
{
    if (count > 8)
        count = 8;
    gfxVs.morphCount = (uint8_t)count;
    if (count) {
        float w[8] = {};
        // Unused weights of the last register go up as zero. Five weights take two registers, c81
        // and c82; with a count of 0 the pointer is not read.
        memcpy(w, weights, count * sizeof(float));
        gfxVsConstants(81, w, (count + 3) / 4);
    }
}

void gfxSetEnvRotation(float x, float y, float z)
{
    GdMatrix rx, ry, rz, m, t;
    gfxMatrixRotationX(&rx, x);
    gfxMatrixRotationY(&ry, y);
    gfxMatrixRotationZ(&rz, z);
    // Turned about z first, then y, then x.
    r3dMul(&m, rz, ry);
    r3dMul(&m, m, rx);
    r3dTranspose(&t, m);
    // Keeps the first three rows. They reach c77 to c79 at the next gfxModelBegin for pass 0, not
    // at once.
    memcpy(ms.envRot, t.m, sizeof ms.envRot);
}

void gfxSetShadowAlpha(float a)
{
    // The alpha is cut to a whole number first: 64 gives 128 / 255, about 0.5, and 128 or more
    // gives 1.
    ms.shadowAlpha = a < 128.0f ? 2.0f * (float)(int32_t)a / 255.0f : 1.0f;
}

void gfxSetHeightFade(float y0, float span, float alpha0, float alpha1)
{
    float e = span != 0 ? (alpha1 - alpha0) / span : 0.0f;
    ms.heightFade[0] = 0;
    ms.heightFade[1] = e;
    ms.heightFade[2] = 0;
    // The plane yields alpha0 at height y0 and alpha1 at y0 + span. With y0 2, span 4 and alpha
    // from 1 to 0, the slope is -0.25 and the constant 1.5. A zero span gives alpha1 at every
    // height.
    ms.heightFade[3] = alpha1 - e * (span + y0);
}

void gfxSetIndexSource(GdBuffer *ib)
{
    if (GdDevice *d = r3dDevice())
        d->setIndices(ib, 0);
}

// ---------------------------------------------------------------------------
// Specular lookup textures: 2 x 256, N.L in colour across, (N.H)^p in alpha down.

static GdTexture *gfxLookupBuild(GdTexture *t, float p)
{
    GdDevice *dev = r3dDevice();
    if (!dev)
        return nullptr;
    // An existing texture is refilled in place; one is created only for an empty entry.
    if (!t && gdFailed(dev->createTexture(2, 256, 1, 0, GD_FMT_A8R8G8B8, GD_POOL_MANAGED, &t)))
        return nullptr;
    GdLockedRect lr;
    if (gdFailed(dev->lockRect(t, 0, &lr, 0)))
        return t;
    for (uint32_t r = 0; r < 256; r++) {
        // Row 128 with power 2 gives 64. The left texel is black and the right one white, both
        // with this alpha.
        float a = powf((float)r / 255.0f, p) * 255.0f;
        uint32_t ab = a <= 0 ? 0 : a >= 255 ? 255 : (uint32_t)a;
        // Rows are stepped by the pitch the lock returned, which may be wider than two texels.
        uint32_t *row = (uint32_t *)((uint8_t *)lr.bits + (size_t)r * (uint32_t)lr.pitch);
        row[0] = ab << 24;
        row[1] = ab << 24 | 0xFFFFFF;
    }
    dev->unlockRect(t, 0);
    return t;
}

GdTexture *gfxSpecularLookup(float power)
{
    int empty = -1, far = 0;
    float farDiff = -1;
    for (int i = 0; i < 4; i++) {
        if (!ms.lookup[i].tex) {
            if (empty < 0)
                empty = i;
            continue;
        }
        float d = fabsf(ms.lookup[i].power - power);
        // Powers less than 1 apart share a texture, so a new one is not built for every small
        // difference.
        if (d < 1.0f)
            return ms.lookup[i].tex;
        if (d > farDiff) {
            farDiff = d;
            far = i;
        }
    }
    // When all four are in use, the entry furthest from the wanted power is rebuilt. With 5, 10,
    // 20 and 50 held, asking for 12.5 replaces 50, and pointers handed out for that entry then
    // show the new power.
    int slot = empty >= 0 ? empty : far;
    ms.lookup[slot].tex = gfxLookupBuild(ms.lookup[slot].tex, power);
    ms.lookup[slot].power = power;
    return ms.lookup[slot].tex;
}

float gfxSpecularLookupPower(int32_t slot)
{
    return slot >= 0 && slot < 4 && ms.lookup[slot].tex ? ms.lookup[slot].power : -1.0f;
}

void gfxSpecularLookupsRelease()
{
    for (auto &l : ms.lookup) {
        gdRelease(l.tex);
        // Marks the entry unused, so the next request builds a new texture instead of returning a
        // released one.
        l.tex = nullptr;
    }
}
