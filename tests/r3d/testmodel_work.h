// The test model made ready to draw: device buffers from its image and a
// working record as the model system would fill it.  Shared by the tests
// and the benchmarks.
#pragma once

#include "gfx/gfx.h"
#include "gfx/r3d.h"
#include "tools/mkdata/model/gen_testmodel.h"

#include <cstring>
#include <vector>

// Turns the generated image into a ModelWork that can be drawn. make copies matrices and materials
// out of the image, fills the device buffers and points work at this object's own members; during
// a draw, bindStream finds the object again through stream.user. Keep the object where it was
// built: a copy would still point into the first one and release the same buffers. The device must
// exist from make until the destructor has run.
struct TestModel {
    std::vector<uint8_t> image = testmodel::image();
    GdBuffer *vb = nullptr, *ib = nullptr;
    std::vector<GdMatrix> bind, pose;
    std::vector<ModelMaterial> materials;
    ModelVertexStream stream{};
    ModelVertexStream *streams[1] = {&stream};
    uint32_t textures[2][1] = {{0}, {0}};
    const uint32_t *tables[2] = {textures[0], textures[1]};
    uint8_t parts[1] = {255};
    ModelWork work{};

    uint32_t word(int i) const
    {
        uint32_t v;
        memcpy(&v, image.data() + 4 * i, 4);
        return v;
    }

    static void bindStream(ModelVertexStream *s, ModelWork *)
    {
        TestModel *m = (TestModel *)s->user;
        gfxSetBonesPerVertex(2);
        gfxSetMorphWeights(0, nullptr);
        gfxGetDevice()->setStreamSource(0, m->vb, testmodel::STRIDE);
    }

    // Builds the device data; texture number 0 draws untextured.
    bool make(uint32_t texture = 0)
    {
        GdDevice *dev = gfxGetDevice();
        const uint8_t *img = image.data();
        uint32_t bones = gfxModelBoneCount(img);
        bind.resize(bones);
        pose.resize(bones);
        // The header word gives the table's offset; the 4 bytes skipped there hold the count, and
        // each matrix takes 64 bytes.
        memcpy(bind.data(), img + word(1) + 4, bones * 64);
        // The rest pose is the inverse of the bind matrix, which is also what bend gives for angle
        // 0, so an unbent bone leaves its vertices in place.
        for (uint32_t b = 0; b < bones; b++)
            gfxMatrixRigidInverse(&pose[b], &bind[b]);
        uint32_t nm = gfxModelMaterialCount(img);
        materials.resize(nm);
        memcpy(materials.data(), img + word(2) + 4, nm * 96);
        const uint8_t *blk = img + word(4) + 4;
        uint32_t vOff, vCount, iCount;
        memcpy(&vOff, blk, 4);
        memcpy(&vCount, blk + 4, 4);
        memcpy(&iCount, img + word(5), 4);
        void *p;
        // On failure work.ready is still 0, and a vertex buffer already created is left to the
        // destructor.
        if (gdFailed(
                dev->createVertexBuffer(vCount * testmodel::STRIDE, GD_USAGE_WRITEONLY, 0, GD_POOL_MANAGED, &vb)) ||
            gdFailed(dev->createIndexBuffer(iCount * 2, GD_USAGE_WRITEONLY, GD_FMT_INDEX16, GD_POOL_MANAGED, &ib)))
            return false;
        dev->lockBuffer(vb, 0, vCount * testmodel::STRIDE, &p, 0);
        memcpy(p, img + vOff, vCount * testmodel::STRIDE);
        dev->unlockBuffer(vb);
        dev->lockBuffer(ib, 0, iCount * 2, &p, 0);
        memcpy(p, img + word(5) + 4, iCount * 2);
        dev->unlockBuffer(ib);
        stream.bind = bindStream;
        stream.user = this;
        textures[0][0] = texture;
        textures[1][0] = texture;
        work.ready = 1;
        // These pointers go into the vectors' storage, so bind, pose and materials must not be
        // resized after this.
        work.matrixA = bind.data();
        work.matrixB = pose.data();
        work.materials = materials.data();
        work.materialCount = nm;
        work.indices = ib;
        work.indexCount = iCount;
        work.streams = streams;
        work.streamCount = 1;
        work.textureTables = tables;
        work.textureTableCount = 2;
        work.textureCount = 1;
        work.partVisible = parts;
        return true;
    }

    // Turns bone b about z by angle (radians) around its joint.
    void bend(uint32_t b, float angle)
    {
        // Needs make first, since bind is empty until then. The result is built from the bind
        // matrix and not from the present pose: a second call replaces the first angle instead of
        // adding to it, and other bones do not follow.
        GdMatrix r, back;
        gfxMatrixRotationZ(&r, angle);
        gfxMatrixRigidInverse(&back, &bind[b]);
        GdMatrix *pm = gfxModelPoseMatrices(&work);
        gfxMatrixMultiply(&pm[b], &r, &back);
    }

    ~TestModel()
    {
        gdRelease(vb);
        gdRelease(ib);
    }
};
