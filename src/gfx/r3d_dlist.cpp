// Model display lists: the interpreter of the byte-coded stream of state
// changes and indexed draws stored in each model image, the bone palette
// and the whole-model visibility test (the image's header and its check:
// r3d_image.cpp).
#include "gfx/r3d_local.h"

#include <cstring>
#include <vector>

// Draws a model by walking its display list and turning the records into device state and indexed
// draws. gfxDrawModelList and gfxDrawModelListCopies both go through gfxDrawList, which takes
// streams, materials and indices from one ModelWork and the pose from another, which may be the
// same one. The file-wide palette holds the combined bone matrices of the last pose owner, so
// copies drawn from one pose can share it. gfxModelCullTest is a separate step that gfxDrawList
// does not run. The counters here add up until gfxModelStatsReset.
ModelStats gfxModelStats;

namespace {

// Owner whose pose fills the palette. It is compared by address, so reuse of the palette also
// depends on poseChanged being clear and on gfxModelForgetPose not having run.
const ModelWork *cachedOwner;
// Palette record last sent to the shader, known by its address inside the image; meeting the same
// record again skips the upload.
const uint8_t *lastPalette;
std::vector<GdMatrix> palette;

}  // namespace

void gfxModelStatsReset() { gfxModelStats = ModelStats{}; }
void gfxModelForgetPose()
{
    cachedOwner = nullptr;
    lastPalette = nullptr;
}

// ---------------------------------------------------------------------------
// Poses and visibility

GdMatrix *gfxModelPoseMatrices(ModelWork *w)
{
    // Callers write through the returned pointer, so the flag is raised up front and the next draw
    // with this owner rebuilds the palette.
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
        // The box is taken through world, view and projection without the pose; the sphere and the
        // hull below go through pose matrix 0 first.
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
    // The count is a byte and may reach 255, while the array below holds MODEL_PALETTE_MAX
    // matrices.
    uint32_t n = r[2] > (uint32_t)MODEL_PALETTE_MAX ? (uint32_t)MODEL_PALETTE_MAX : r[2];
    float c[MODEL_PALETTE_MAX * 3][4];
    for (uint32_t j = 0; j < n; j++) {
        uint32_t k = r[3 + j];
        const GdMatrix &m = k < bones ? palette[k] : palette[0];
        // Registers take the first three columns of the row-vector matrix, translation in the
        // fourth component. Palette slot 2 therefore fills c6 to c8.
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
    // Grows and does not shrink. One entry is kept even without bones, because gfxUploadPalette
    // falls back to entry 0.
    if (palette.size() < (bones ? bones : 1)) {
        GdMatrix id;
        gfxMatrixIdentity(&id);
        palette.resize(bones ? bones : 1, id);
    }
    // Clearing lastPalette along with the rebuild matters: the record address may be unchanged
    // while the matrices behind it are new.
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
    // The two cursors follow two index layouts, strips for hardware vertex shaders and plain lists
    // otherwise. A draw reads one of them, yet both advance.
    uint16_t stripPos = 0, listPos = 0;
    // Material and texture wait here until a draw is really made, so records before a skipped part
    // still reach the next visible one.
    int32_t pendingMat = -1, pendingTex = -1;
    bool culled = false, hidden = false;
    for (;; r += r3dRecordSize(r)) {
        uint8_t op = r[0];
        if (op > DL_NOP18)
            return;
        // Passes other than 0 ignore the appearance records; geometry, palettes, streams and cull
        // mode still count. The continue still steps to the next record.
        if (pass != 0 && (op == DL_MATERIAL || op == DL_TEXTURE || op == DL_TEXSLOT || op == DL_TEXSLOTOFF ||
                          op == DL_SAMPLER || op == DL_LODBIAS || op == DL_DETAILMODE))
            continue;
        uint16_t arg = r3dRd16(r + 2);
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
            // Holds for all draws up to the next part test, unlike culled, which is used up by the
            // first draw it skips.
            hidden = I->partVisible && arg <= I->partCount && I->partVisible[arg] == 0;
            break;
        case DL_TEXSLOT: gfxSetDetailTexture(I, arg); break;
        case DL_TEXSLOTOFF: gfxClearDetailTexture(); break;
        case DL_SAMPLER: gfxSetSamplerMode(0, r[2]); break;
        case DL_LODBIAS: dev->setTextureStageState(0, GD_TSS_MIPMAPLODBIAS, r3dRd32(r + 4)); break;
        case DL_DETAILMODE: gfxSetDetailSamplerMode(r[2]); break;
        case DL_CULL: gfxSetCullMode((int8_t)r[2]); break;
        case DL_STRIP: case DL_LIST: case DL_FAN: {
            uint16_t minV = r3dRd16(r + 4), numV = r3dRd16(r + 6);
            GdPrimType pt;
            uint32_t start, count, stripStep, listStep;
            if (op == DL_STRIP) {
                uint16_t listTris = r3dRd16(r + 8);
                pt = hw ? GD_PT_TRIANGLESTRIP : GD_PT_TRIANGLELIST;
                start = hw ? stripPos : listPos;
                // With arg 10 and listTris 6, hardware draws 8 strip triangles and software 6 list
                // triangles; the cursors move by 10 and 18.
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
                // Must follow the material and texture, whose shader flags decide the stages and
                // shaders chosen here.
                gfxModelApplyFormat(r[1]);
                // Index ranges come from the file: draws past the index data are skipped.
                if (count && start + gdVertexCount(pt, count) <= I->indexCount) {
                    dev->drawIndexedPrimitive(pt, minV, numV, start, count);
                    gfxModelStats.drawCalls++;
                    gfxModelStats.triangles += count;
                }
            }
            // Skipped draws advance too, since later records carry no start position of their own.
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
    // A single draw drops the cache first, so its palette is rebuilt whatever poseChanged says.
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
