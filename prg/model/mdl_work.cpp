// Model registry and working records (layout of our images in mdl_image.h).
#include "prg/model/mdl_work.h"

#include <cstring>
#include <memory>

#include "prg/model/mdl_image.h"
#include "gfx/gfx.h"

// Turns a model image in memory into something the renderer can draw. An image is checked once per
// instantiation, then looked up by address in s_shared. The first user builds the shared copy and
// its device buffers, and later users only raise the count. Each MdlWork then gets its own pose,
// texture tables and part switches, with raw pointers into both itself and the shared entry. Every
// successful share must be paired with mdlReleaseImage, and the last release frees the buffers and
// the entry.
struct MdlStream : ModelVertexStream {
    GdBuffer *vb;
    uint32_t  stride;
    uint32_t  bones;
};

// The buffers are built from the image's own bytes, possibly long after the first share, so the
// caller must keep the image alive and unchanged while an entry exists.
struct MdlShared {
    const void *image;
    uint32_t refs;
    bool ready;
    std::vector<GdMatrix> bind;
    std::vector<ModelMaterial> materials;
    GdBuffer *ib;
    uint32_t indexCount;
    std::vector<std::unique_ptr<MdlStream>> streams;
};

namespace {

// Held by pointer so that entries keep their address when the vector grows; working records store
// raw MdlShared and stream pointers.
std::vector<std::unique_ptr<MdlShared>> s_shared;

// Copied bytewise because an offset in the image need not be aligned for a direct read.
uint32_t rd32(const uint8_t *p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

uint16_t rd16(const uint8_t *p)
{
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

// The sum is taken in 64 bits: offset 0xFFFFFFF0 with length 0x20 gives 0x100000010 and is
// refused, where 32 bits would wrap to 0x10 and pass.
bool fits(uint64_t off, uint64_t len, uint32_t bytes) { return off + len <= bytes; }

// Our sections of the image: bind matrices, materials, vertex blocks and
// indices lie inside it, and every index names a vertex of the block.
bool sectionsOk(const uint8_t *img, uint32_t bytes)
{
    uint32_t boneOfs = rd32(img + 4), matOfs = rd32(img + 8), blockOfs = rd32(img + 16), idxOfs = rd32(img + 20);
    uint32_t bones = rd16(img + boneOfs), mats = rd16(img + matOfs), blocks = rd16(img + blockOfs);
    if (!fits(boneOfs + 4ull, 64ull * bones, bytes) || !fits(matOfs + 4ull, 96ull * mats, bytes) || mats == 0 ||
        blocks != 1 || !fits(blockOfs + 4ull, 12, bytes) || !fits(idxOfs, 4, bytes))
        return false;
    const uint8_t *b = img + blockOfs + 4;
    uint32_t data = rd32(b), count = rd32(b + 4), stride = rd16(b + 8);
    uint8_t format = b[10];
    // Indices are 16 bits wide, so 65536 is the most vertices they can reach.
    if (stride != mdlVertexStride(format) || count == 0 || count > 65536 || !fits(data, 1ull * count * stride, bytes))
        return false;
    uint32_t indices = rd32(img + idxOfs);
    if (indices % 3 || !fits(idxOfs + 4ull, 2ull * indices, bytes))
        return false;
    // With 4 vertices, indices 0 to 3 pass and 4 refuses the whole image.
    for (uint32_t i = 0; i < indices; i++)
        if (rd16(img + idxOfs + 4 + 2 * i) >= count)
            return false;
    return true;
}

void bindStream(ModelVertexStream *self, ModelWork *)
{
    MdlStream *s = static_cast<MdlStream *>(self);
    gfxSetBonesPerVertex(s->bones);
    gfxSetMorphWeights(0, nullptr);
    if (GdDevice *dev = gfxGetDevice())
        dev->setStreamSource(0, s->vb, s->stride);
}

GdBuffer *upload(GdDevice *dev, const uint8_t *src, uint32_t len, bool index)
{
    GdBuffer *buf = nullptr;
    GdResult r = index ? dev->createIndexBuffer(len, GD_USAGE_WRITEONLY, GD_FMT_INDEX16, GD_POOL_MANAGED, &buf)
                       : dev->createVertexBuffer(len, GD_USAGE_WRITEONLY, 0, GD_POOL_MANAGED, &buf);
    if (r != GD_OK || !buf)
        return nullptr;
    void *p = nullptr;
    if (dev->lockBuffer(buf, 0, len, &p, 0) != GD_OK || !p) {
        gdRelease(buf);
        return nullptr;
    }
    std::memcpy(p, src, len);
    dev->unlockBuffer(buf);
    return buf;
}

// Frees only the device buffers. Bind matrices, materials and stream records stay, so buildDevice
// can restore the entry later; nulling the pointers lets this run again without a second release.
void dropDevice(MdlShared *s)
{
    if (s->ib)
        gdRelease(s->ib);
    s->ib = nullptr;
    for (auto &st : s->streams) {
        if (st->vb)
            gdRelease(st->vb);
        st->vb = nullptr;
    }
    s->ready = false;
}

bool buildDevice(MdlShared *s)
{
    GdDevice *dev = gfxGetDevice();
    if (!dev)
        return false;
    const uint8_t *img = static_cast<const uint8_t *>(s->image);
    uint32_t idxOfs = rd32(img + 20);
    s->indexCount = rd32(img + idxOfs);
    s->ib = upload(dev, img + idxOfs + 4, 2 * s->indexCount, true);
    const uint8_t *b = img + rd32(img + 16) + 4;
    MdlStream *st = s->streams[0].get();
    st->vb = upload(dev, img + rd32(b), rd32(b + 4) * st->stride, false);
    s->ready = s->ib && st->vb;
    // One buffer without the other is of no use, so a half-built pair is dropped and the next
    // share starts from null pointers.
    if (!s->ready)
        dropDevice(s);
    return s->ready;
}

MdlShared *share(const void *image)
{
    for (auto &s : s_shared)
        if (s->image == image) {
            s->refs++;
            // An entry first made without a device, or emptied by mdlRegistryDeviceLost, gets
            // another attempt here.
            if (!s->ready)
                buildDevice(s.get());
            return s.get();
        }
    auto s = std::make_unique<MdlShared>();
    const uint8_t *img = static_cast<const uint8_t *>(image);
    s->image = image;
    s->refs = 1;
    uint32_t boneOfs = rd32(img + 4), matOfs = rd32(img + 8);
    s->bind.resize(rd16(img + boneOfs));
    // The copies use fixed sizes of 64 bytes a matrix and 96 a material, so GdMatrix and
    // ModelMaterial must keep exactly those sizes.
    if (!s->bind.empty())
        std::memcpy(s->bind.data(), img + boneOfs + 4, 64 * s->bind.size());
    s->materials.resize(rd16(img + matOfs));
    std::memcpy(s->materials.data(), img + matOfs + 4, 96 * s->materials.size());
    const uint8_t *b = img + rd32(img + 16) + 4;
    auto st = std::make_unique<MdlStream>();
    st->bind = bindStream;
    st->user = nullptr;
    st->vb = nullptr;
    st->stride = rd16(b + 8);
    // The top three bits of the format byte: 0x60 gives 3.
    st->bones = (b[10] >> 5) & 7u;
    s->streams.push_back(std::move(st));
    buildDevice(s.get());
    s_shared.push_back(std::move(s));
    return s_shared.back().get();
}

}  // namespace

// The record must not still hold a share, because out->shared is overwritten without lowering the
// old count. MDL_IMG_BAD leaves the record untouched, while MDL_IMG_NO_DEVICE does take a
// reference that has to be released.
int32_t mdlInstantiateImage(const void *image, uint32_t bytes, MdlWork *out)
{
    if (!gfxModelIsImage(image)) {
        std::memset(&out->work, 0, sizeof out->work < 92 ? sizeof out->work : 92);
        out->image = nullptr;
        out->shared = nullptr;
        return MDL_IMG_NOT_IMAGE;
    }
    if (gfxModelImageCheck(image, bytes) != 0 || !sectionsOk(static_cast<const uint8_t *>(image), bytes))
        return MDL_IMG_BAD;
    MdlShared *s = share(image);
    out->image = image;
    out->shared = s;
    uint32_t bones = static_cast<uint32_t>(s->bind.size());
    // Own pose matrices start as the inverse binds: the rest pose.
    out->pose.resize(bones ? bones : 1);
    gfxMatrixIdentity(&out->pose[0]);
    for (uint32_t b = 0; b < bones; b++)
        gfxMatrixRigidInverse(&out->pose[b], &s->bind[b]);
    uint32_t ids = gfxModelIdCount(image);
    for (auto &t : out->tables)
        t.assign(ids ? ids : 1, 0);
    out->tablePtrs[0] = out->tables[0].data();
    out->tablePtrs[1] = out->tables[1].data();
    GdMatrix id;
    gfxMatrixIdentity(&id);
    out->texTransforms.assign(ids ? ids : 1, id);
    out->texBits.assign((ids + 7) / 8 + 1, 0);
    out->partVisible.assign(gfxModelPartCount(image) + 1, 255);
    out->streams.clear();
    for (auto &st : s->streams)
        out->streams.push_back(st.get());

    // These pointers lead into the record's own vectors and its tablePtrs array, so a filled
    // record must not be copied or moved, nor its vectors resized.
    ModelWork &w = out->work;
    std::memset(&w, 0, sizeof w);
    w.ready = s->ready ? 1 : 0;
    w.matrixA = bones ? s->bind.data() : out->pose.data();
    w.matrixB = out->pose.data();
    w.materials = s->materials.data();
    w.materialCount = static_cast<uint32_t>(s->materials.size());
    w.indices = s->ib;
    w.indexCount = s->indexCount;
    w.streams = out->streams.data();
    w.streamCount = static_cast<uint32_t>(out->streams.size());
    w.textureTables = out->tablePtrs;
    w.textureTableCount = 2;
    w.textureCount = ids;
    w.table = 0;
    w.texTransforms = out->texTransforms.data();
    w.texTransformBits = out->texBits.data();
    w.partVisible = out->partVisible.data();
    w.partCount = gfxModelPartCount(image);
    return s->ready ? MDL_IMG_OK : MDL_IMG_NO_DEVICE;
}

void mdlReleaseImage(MdlWork *w)
{
    MdlShared *s = w->shared;
    w->shared = nullptr;
    w->image = nullptr;
    std::memset(&w->work, 0, sizeof w->work);
    // Detaching the record first makes a second release of it do nothing; otherwise only the
    // release that brings the count to zero goes on.
    if (!s || --s->refs)
        return;
    dropDevice(s);
    for (auto it = s_shared.begin(); it != s_shared.end(); ++it)
        if (it->get() == s) {
            s_shared.erase(it);
            break;
        }
}

uint32_t mdlRegistryCount() { return static_cast<uint32_t>(s_shared.size()); }

uint32_t mdlRegistryRefs(const void *image)
{
    for (auto &s : s_shared)
        if (s->image == image)
            return s->refs;
    return 0;
}

void mdlRegistryDeviceLost()
{
    for (auto &s : s_shared)
        dropDevice(s.get());
}

// Writes table 0 in place, so the renderer's pointer to it stays valid. An index beyond the table
// is ignored.
void mdlWorkSetTexture(MdlWork *w, uint16_t textureId, uint32_t number)
{
    if (!w->image)
        return;
    uint32_t n = gfxModelIdIndex(w->image, textureId);
    if (n < w->tables[0].size())
        w->tables[0][n] = number;
}

void mdlRegistryInit()
{
    // Buffers go first: MdlShared has no destructor to release them, so clearing the list alone
    // would leak them.
    mdlRegistryDeviceLost();
    s_shared.clear();
}

uint32_t DarQuit()
{
    // Counted before the list is emptied, and per image: one image with three references left
    // counts as 1.
    uint32_t leaked = static_cast<uint32_t>(s_shared.size());
    mdlRegistryInit();
    return leaked;
}
