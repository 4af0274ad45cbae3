// Model display lists: the byte-coded stream of state changes and indexed
// draws stored in each model image, the accessors of the image header, the
// bone palette and the whole-model visibility test.
#include "gfx/r3d_local.h"


#include <cstring>
#include <vector>

ModelStats gfxModelStats;

namespace {

const ModelWork *cachedOwner;
const uint8_t *lastPalette;
std::vector<GdMatrix> palette;

uint32_t rd32(const uint8_t *p)
{
    uint32_t v;
    memcpy(&v, p, 4);
    return v;
}

uint16_t rd16(const uint8_t *p)
{
    uint16_t v;
    memcpy(&v, p, 2);
    return v;
}

const uint8_t *img(const void *p) { return (const uint8_t *)p; }
uint32_t word(const void *image, int i) { return rd32(img(image) + 4 * i); }
uint16_t countAt(const void *image, int i) { return rd16(img(image) + word(image, i)); }

// Record sizes by opcode; 0 = variable (the palette).
const uint8_t opSize[19] = {4, 4, 4, 0, 4, 28, 20, 12, 8, 8, 4, 4, 4, 4, 8, 4, 4, 4, 4};

uint32_t recordSize(const uint8_t *r)
{
    if (r[0] != DL_PALETTE)
        return r[0] <= DL_NOP18 ? opSize[r[0]] : 4;
    return (4 + uint32_t(r[2]) + 3) & ~3u;   // 4 + n rounded up to whole words
}

}  // namespace

void gfxModelStatsReset() { gfxModelStats = ModelStats{}; }
void gfxModelForgetPose()
{
    cachedOwner = nullptr;
    lastPalette = nullptr;
}

// ---------------------------------------------------------------------------
// Header accessors

int32_t gfxModelIsImage(const void *p) { return p && rd32(img(p)) == MODEL_MAGIC; }

uint32_t gfxModelBoneCount(const void *image) { return countAt(image, 1); }
uint32_t gfxModelMaterialCount(const void *image) { return countAt(image, 2); }
uint32_t gfxModelIdCount(const void *image) { return countAt(image, 3); }
uint32_t gfxModelMorphCount(const void *image) { return countAt(image, 7); }
uint32_t gfxModelPartCount(const void *image) { return countAt(image, 9); }
const uint8_t *gfxModelDisplayList(const void *image) { return img(image) + word(image, 6); }
const uint8_t *gfxModelBoundingVolume(const void *image) { return img(image) + word(image, 8); }

uint32_t gfxModelWorkSize(const void *image)
{
    if (!gfxModelIsImage(image))
        return 92;
    uint32_t bones = gfxModelBoneCount(image), ids = gfxModelIdCount(image);
    return 158 + 64 * bones + (bones ? 0 : 64) + 64 * ids + (ids + 7) / 8 + 4u * countAt(image, 4) +
           2u * gfxModelPartCount(image) + 5 * gfxModelMorphCount(image);
}

uint32_t gfxModelSharedSize(const void *image)
{
    uint32_t bones = gfxModelBoneCount(image);
    return 156 + 64 * bones + (bones ? 0 : 64) + 96 * gfxModelMaterialCount(image) + 4u * countAt(image, 4);
}

uint32_t gfxModelIdIndex(const void *image, uint32_t id)
{
    const uint8_t *t = img(image) + word(image, 3);
    uint32_t n = rd16(t);
    auto at = [&](uint32_t i) { return rd16(t + 2 + 2 * i); };
    if (n < 6) {
        for (uint32_t i = 0; i < n; i++)
            if (at(i) == id)
                return i;
        return n;
    }
    uint32_t lo = 0, hi = n;
    while (lo < hi) {
        uint32_t mid = (lo + hi) / 2;
        if (at(mid) < id)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo < n && at(lo) == id ? lo : n;
}

// ---------------------------------------------------------------------------
// Checking an image from outside

enum : int32_t {
    MODEL_CHECK_OK = 0, MODEL_CHECK_SHORT, MODEL_CHECK_MAGIC, MODEL_CHECK_OFFSET, MODEL_CHECK_TABLE,
    MODEL_CHECK_VOLUME, MODEL_CHECK_LIST_END, MODEL_CHECK_RECORD, MODEL_CHECK_PALETTE, MODEL_CHECK_INDEX,
};

const char *gfxModelCheckText(int32_t code)
{
    static const char *const t[] = {
        "good", "shorter than the header", "not a model image", "a header offset points outside the image",
        "a table runs past the image", "bad bounding volume", "display list without an end",
        "display-list record runs past the image", "palette block too large or bone out of range",
        "display-list index out of range"};
    return code >= 0 && code <= MODEL_CHECK_INDEX ? t[code] : "unknown";
}

int32_t gfxModelImageCheck(const void *image, uint32_t bytes)
{
    if (!image || bytes < 40)
        return MODEL_CHECK_SHORT;
    if (!gfxModelIsImage(image))
        return MODEL_CHECK_MAGIC;
    const int used[] = {1, 2, 3, 4, 6, 7, 8, 9};
    for (int i : used) {
        uint32_t off = word(image, i);
        if (off < 40 || off > bytes - 2 || (off & 1))
            return MODEL_CHECK_OFFSET;
    }
    if (word(image, 3) + 2 + 2ull * gfxModelIdCount(image) > bytes)
        return MODEL_CHECK_TABLE;
    const uint8_t *bv = gfxModelBoundingVolume(image);
    uint64_t bvOff = word(image, 8), need = 4;
    switch (bv[0]) {
    case 0: need = 28; break;
    case 1: need = 20; break;
    case 3: need = bvOff + 8 <= bytes ? 8 + 16ull * rd16(bv + 4) : 8; break;
    }
    if (bvOff + need > bytes)
        return MODEL_CHECK_VOLUME;
    uint64_t off = word(image, 6);
    if (off & 3)
        return MODEL_CHECK_OFFSET;
    uint32_t bones = gfxModelBoneCount(image), mats = gfxModelMaterialCount(image), ids = gfxModelIdCount(image);
    uint32_t blocks = countAt(image, 4), parts = gfxModelPartCount(image);
    while (true) {
        if (off + 4 > bytes)
            return MODEL_CHECK_LIST_END;
        const uint8_t *r = img(image) + off;
        uint32_t size = recordSize(r);
        if (off + size > bytes)
            return MODEL_CHECK_RECORD;
        uint32_t arg = rd16(r + 2);
        switch (r[0]) {
        case DL_END: return MODEL_CHECK_OK;
        case DL_MATERIAL: if (arg >= mats) return MODEL_CHECK_INDEX; break;
        case DL_TEXTURE: case DL_TEXSLOT: if (arg >= ids) return MODEL_CHECK_INDEX; break;
        case DL_STREAM: if (arg >= blocks) return MODEL_CHECK_INDEX; break;
        case DL_PARTTEST: if (arg > parts) return MODEL_CHECK_INDEX; break;
        case DL_PALETTE:
            if (r[2] > MODEL_PALETTE_MAX)
                return MODEL_CHECK_PALETTE;
            for (uint32_t j = 0; j < r[2]; j++)
                if (r[3 + j] >= bones)
                    return MODEL_CHECK_PALETTE;
            break;
        default:
            if (r[0] > DL_NOP18)
                return MODEL_CHECK_RECORD;
        }
        off += size;
    }
}

// ---------------------------------------------------------------------------
// Poses and visibility

GdMatrix *gfxModelPoseMatrices(ModelWork *w)
{
    w->poseChanged = 1;
    return w->matrixB;
}

int32_t gfxModelCullTest(const void *image, ModelWork *w, const GdMatrix *W)
{
    const GdMatrix &P = gfxModelPoseMatrices(w)[0];
    const uint8_t *bv = gfxModelBoundingVolume(image);
    GdMatrix m;
    switch (bv[0]) {
    case 0:
        r3dMul(&m, *W, *gfxGetViewMatrix());
        r3dMul(&m, m, *gfxGetProjectionMatrix());
        gfxSetClipMatrix(&m);
        return gfxBoxOutside(bv);
    case 1: {
        float c[4], r;
        memcpy(c, bv + 4, 12);
        memcpy(&r, bv + 16, 4);
        c[3] = 1;
        r3dPoint(c, c, P);
        r3dPoint(c, c, *W);
        return gfxSphereOutside(c, r);
    }
    case 3:
        r3dMul(&m, P, *W);
        r3dMul(&m, m, *gfxGetViewMatrix());
        r3dMul(&m, m, *gfxGetProjectionMatrix());
        gfxSetClipMatrix(&m);
        return gfxHullOutside(bv);
    }
    return 0;
}

// ---------------------------------------------------------------------------
// The interpreter

static void gfxUploadPalette(const uint8_t *r, uint32_t bones)
{
    uint32_t n = r[2] > (uint32_t)MODEL_PALETTE_MAX ? (uint32_t)MODEL_PALETTE_MAX : r[2];
    float c[MODEL_PALETTE_MAX * 3][4];
    for (uint32_t j = 0; j < n; j++) {
        uint32_t k = r[3 + j];
        const GdMatrix &m = k < bones ? palette[k] : palette[0];
        for (int row = 0; row < 3; row++)
            for (int i = 0; i < 4; i++)
                c[3 * j + row][i] = m.m[i][row];
    }
    if (n) {
        gfxVsConstants(0, c, 3 * n);
        gfxModelStats.paletteUploads++;
    }
}

static void gfxDrawList(const void *image, ModelWork *I, const GdMatrix *W, ModelWork *P)
{
    GdDevice *dev = r3dDevice();
    if (!dev || gfxModelDrawOff() || !(I->ready & 1))
        return;
    gfxModelStats.models++;
    bool hw = gfxRenderCaps.hwVertexShaders;
    if (!hw)
        dev->setRenderState(GD_RS_SOFTWAREVERTEXPROCESSING, 1);
    int32_t pass = gfxListPassMode();
    gfxModelBegin(pass);
    uint32_t bones = gfxModelBoneCount(image);
    if (palette.size() < (bones ? bones : 1)) {
        GdMatrix id;
        gfxMatrixIdentity(&id);
        palette.resize(bones ? bones : 1, id);
    }
    if (P->poseChanged || P != cachedOwner) {
        P->poseChanged = 0;
        cachedOwner = P;
        lastPalette = nullptr;
        for (uint32_t b = 0; b < bones; b++)
            r3dMul(&palette[b], P->matrixA[b], P->matrixB[b]);
    }
    gfxModelSetTransform(W);
    gfxSetIndexSource(I->indices);

    const uint8_t *r = gfxModelDisplayList(image);
    uint16_t stripPos = 0, listPos = 0;
    int32_t pendingMat = -1, pendingTex = -1;
    bool culled = false, hidden = false;
    for (;; r += recordSize(r)) {
        uint8_t op = r[0];
        if (op > DL_NOP18)
            return;
        if (pass != 0 && (op == DL_MATERIAL || op == DL_TEXTURE || op == DL_TEXSLOT || op == DL_TEXSLOTOFF ||
                          op == DL_SAMPLER || op == DL_LODBIAS || op == DL_DETAILMODE))
            continue;
        uint16_t arg = rd16(r + 2);
        switch (op) {
        case DL_END:
            if (!hw)
                dev->setRenderState(GD_RS_SOFTWAREVERTEXPROCESSING, 0);
            gfxModelEnd();
            return;
        case DL_MATERIAL:
            if (arg < I->materialCount)
                pendingMat = arg;
            break;
        case DL_TEXTURE: pendingTex = arg; break;
        case DL_PALETTE:
            if (r != lastPalette) {
                gfxUploadPalette(r, bones);
                lastPalette = r;
            }
            break;
        case DL_STREAM:
            if (arg < I->streamCount && I->streams && I->streams[arg] && I->streams[arg]->bind)
                I->streams[arg]->bind(I->streams[arg], I);
            gfxModelSetStreamBlend(r[1] >> 5 & 1);
            break;
        case DL_CULLBOX:
            if (gfxBoxOutside(r))
                culled = true;
            break;
        case DL_PARTTEST:
            hidden = I->partVisible && arg <= I->partCount && I->partVisible[arg] == 0;
            break;
        case DL_TEXSLOT: gfxSetDetailTexture(I, arg); break;
        case DL_TEXSLOTOFF: gfxClearDetailTexture(); break;
        case DL_SAMPLER: gfxSetSamplerMode(0, r[2]); break;
        case DL_LODBIAS: dev->setTextureStageState(0, GD_TSS_MIPMAPLODBIAS, rd32(r + 4)); break;
        case DL_DETAILMODE: gfxSetDetailSamplerMode(r[2]); break;
        case DL_CULL: gfxSetCullMode((int8_t)r[2]); break;
        case DL_STRIP: case DL_LIST: case DL_FAN: {
            uint16_t minV = rd16(r + 4), numV = rd16(r + 6);
            GdPrimType pt;
            uint32_t start, count, stripStep, listStep;
            if (op == DL_STRIP) {
                uint16_t listTris = rd16(r + 8);
                pt = hw ? GD_PT_TRIANGLESTRIP : GD_PT_TRIANGLELIST;
                start = hw ? stripPos : listPos;
                count = hw ? (arg >= 2 ? arg - 2u : 0u) : listTris;
                stripStep = arg;
                listStep = 3u * listTris;
            } else if (op == DL_LIST) {
                pt = GD_PT_TRIANGLELIST;
                start = hw ? stripPos : listPos;
                count = arg;
                stripStep = listStep = 3u * arg;
            } else {
                pt = GD_PT_TRIANGLEFAN;
                start = hw ? stripPos : listPos;
                count = arg;
                stripStep = listStep = arg + 2u;
            }
            if (culled || hidden) {
                culled = false;
                gfxModelStats.skipped++;
            } else {
                if (pendingMat >= 0 && pass == 0)
                    gfxModelApplyMaterial(&I->materials[pendingMat]);
                if (pendingTex >= 0 && pass == 0)
                    gfxModelApplyTexture(I, (uint32_t)pendingTex);
                pendingMat = pendingTex = -1;
                gfxModelApplyFormat(r[1]);
                // Index ranges come from the file: draws past the index data are skipped.
                if (count && start + gdVertexCount(pt, count) <= I->indexCount) {
                    dev->drawIndexedPrimitive(pt, minV, numV, start, count);
                    gfxModelStats.drawCalls++;
                    gfxModelStats.triangles += count;
                }
            }
            stripPos = (uint16_t)(stripPos + stripStep);
            listPos = (uint16_t)(listPos + listStep);
            break;
        }
        default: break;
        }
    }
}

void gfxDrawModelList(const void *image, ModelWork *w, const GdMatrix *world)
{
    gfxModelForgetPose();
    gfxDrawList(image, w, world, w);
}

void gfxDrawModelListCopies(const void *image, ModelWork *w, const GdMatrix *base, ModelWork *owner, uint32_t n,
                            const GdMatrix *matrices)
{
    bool boneless = gfxModelBoneCount(image) == 0;
    for (uint32_t i = 0; i < n; i++) {
        GdMatrix world;
        r3dMul(&world, *base, matrices[i]);
        if (boneless)
            gfxModelForgetPose();
        gfxDrawList(image, w, &world, owner);
    }
}
