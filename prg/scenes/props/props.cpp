// Scene prop sets: loading a set file into the selected heap area, its
// textures registered and its meshes listed, the prop instances of a
// scene's slots, and the props' motion pack.
//
// A set file is a relocatable block: word 0 the number of sub-blocks, word 1
// the list of their addresses.  Each sub-block is a 32-byte header (stored
// size of its payload) and a relocatable payload {count, list}: sub-block 0
// lists the meshes, sub-block 1 the texture images, a third holds the
// scenes' own data.  Every size and address is checked against the bytes
// loaded before it is used; a damaged set is dropped whole and names itself.
#include "prg/scenes/props/props.h"

#include <cstdio>
#include <cstring>

#include "core/heap.h"
#include "fs/datablock.h"
#include "fs/loader.h"
#include "gfx/tex.h"
#include "prg/model/model.h"

namespace {

enum : uint32_t { SUB_HEADER = 32 };

struct PropLoader {
    int32_t  area;
    const uint32_t *fileIds;
    uint32_t fileCount;
    // The loaded set.
    uint8_t *block;
    uint32_t meshCount, textureCount;
    const void    *mesh[PHS_PROP_LIST_MAX];
    const Texture *texture[PHS_PROP_LIST_MAX];
    uint32_t textureNumber[PHS_PROP_LIST_MAX];
    const uint8_t *table1, *table2;
    uint8_t  loadStep;
    // The motion pack.
    uint8_t *pack;          // unpacked
    uint8_t *packed;        // kept packed until unpacked (mode 1)
    uint32_t packedBytes;
    uint32_t packFlags;     // bit 0 ready, bit 1 unpack pending
    const PhsPropMotion *motion[PHS_PROP_MOTIONS];
    uint32_t meshRoom[PHS_PROP_LIST_MAX];   // bytes from each mesh to its list's end
    uint32_t table2Bytes;                   // the scenes' data block's size
};

PropLoader s_props = {12, nullptr, 0, nullptr, 0, 0, {}, {}, {}, nullptr, nullptr, 0,
                      nullptr, nullptr, 0, 0, {}, {}, 0};

// Bones of each skeleton kind (kinds 0-11, in pairs).
const uint8_t kSkeletonBones[12] = {1, 1, 18, 18, 7, 7, 12, 12, 54, 54, 36, 36};

// The default texture slot data of a sprite prop: no texture animation.
const uint32_t kSpriteSlotData[4] = {0, 0, 0, 0};

uint32_t word(const uint8_t *p) { uint32_t v; std::memcpy(&v, p, 4); return v; }

// Relocates a {count, list} payload of `bytes` bytes in place; the list's
// entries become addresses inside it.  Null when it does not check.
const uint8_t *relocatePayload(uint8_t *payload, uint32_t bytes, uint32_t *count)
{
    if (bytes < 8 || !fsBlockRelocate(payload, bytes))
        return nullptr;
    *count = word(payload);
    return payload;
}

// The address entry i of a relocated {count, list} block holds.
const uint8_t *listEntry(const uint8_t *relocated, uint32_t i)
{
    const uint32_t *list = reinterpret_cast<const uint32_t *>(uintptr_t(word(relocated + 4)));
    return reinterpret_cast<const uint8_t *>(uintptr_t(list[i]));
}

void listsClear()
{
    s_props.meshCount = s_props.textureCount = 0;
    std::memset(s_props.mesh, 0, sizeof s_props.mesh);
    std::memset(s_props.texture, 0, sizeof s_props.texture);
    std::memset(s_props.textureNumber, 0, sizeof s_props.textureNumber);
    std::memset(s_props.meshRoom, 0, sizeof s_props.meshRoom);
    s_props.table1 = s_props.table2 = nullptr;
    s_props.table2Bytes = 0;
}

void blockFree()
{
    memFree(s_props.block);
    s_props.block = nullptr;
}

bool setParse(uint8_t *block, uint32_t bytes)
{
    if (bytes < 8 || !fsBlockRelocate(block, bytes))
        return false;
    uint32_t subs = word(block);
    if (subs < 2)
        return false;
    uint8_t *sub[3] = {};
    uint32_t subBytes[3] = {};
    for (uint32_t i = 0; i < subs && i < 3; i++) {
        sub[i] = const_cast<uint8_t *>(listEntry(block, i));
        size_t at = size_t(sub[i] - block);
        if (at + SUB_HEADER > bytes)
            return false;
        subBytes[i] = word(sub[i] + 4);
        if (subBytes[i] > bytes - at - SUB_HEADER)
            return false;
    }
    uint32_t meshes = 0, textures = 0, data = 0;
    const uint8_t *m = relocatePayload(sub[0] + SUB_HEADER, subBytes[0], &meshes);
    const uint8_t *t = relocatePayload(sub[1] + SUB_HEADER, subBytes[1], &textures);
    if (!m || !t || meshes > PHS_PROP_LIST_MAX || textures > PHS_PROP_LIST_MAX)
        return false;
    const uint8_t *d = nullptr;
    if (subs > 2 && !(d = relocatePayload(sub[2] + SUB_HEADER, subBytes[2], &data)))
        return false;
    for (uint32_t i = 0; i < textures; i++) {
        const uint8_t *img = listEntry(t, i);
        uint32_t room = uint32_t(sub[1] + SUB_HEADER + subBytes[1] - img);
        if (gfxTexImageCheck(img, room) != TEX_CHECK_OK)
            return false;
    }
    const uint8_t *meshEnd = sub[0] + SUB_HEADER + subBytes[0];
    for (uint32_t i = 0; i < meshes; i++) {
        s_props.mesh[i] = listEntry(m, i);
        s_props.meshRoom[i] = uint32_t(meshEnd - listEntry(m, i));
    }
    for (uint32_t i = 0; i < textures; i++) {
        const Texture *img = reinterpret_cast<const Texture *>(listEntry(t, i));
        TexAdd(img);
        s_props.texture[i] = img;
        s_props.textureNumber[i] = img->number;
    }
    s_props.meshCount = meshes;
    s_props.textureCount = textures;
    s_props.table1 = m;
    s_props.table2 = d;
    s_props.table2Bytes = d ? subBytes[2] : 0;
    return true;
}

void loadFile(uint32_t fileIndex, FsLoadCallback cb, uint32_t flags)
{
    uint32_t id = phsSceneFileToLoad(fileIndex);
    if (!id)
        return;
    LoadOptions opt{};
    opt.flags = flags;
    opt.fileArea = s_props.area;
    opt.resultArea = s_props.area;
    fsLoadEx(id, cb, nullptr, 0, &opt);
}

// Unpacks a packed motion pack into the heap area and lists its entries.
bool packUnpack(const uint8_t *packed, uint32_t bytes)
{
    if (fsChunkCheck(packed, bytes) != FS_CHUNK_OK)
        return false;
    uint32_t size = fsChunkResultSize(packed);
    uint8_t *pack = static_cast<uint8_t *>(memAllocIn(s_props.area, size));
    uint32_t count = 0;
    if (!pack || !fsChunkUnpack(packed, bytes, pack, size) || !relocatePayload(pack, size, &count) ||
        count > PHS_PROP_MOTIONS) {
        memFree(pack);
        return false;
    }
    for (uint32_t i = 0; i < count; i++) {
        const uint8_t *e = listEntry(pack, i);
        if (e && size_t(e - pack) + sizeof(PhsPropMotion) > size) {
            memFree(pack);
            return false;
        }
        s_props.motion[i] = reinterpret_cast<const PhsPropMotion *>(e);
    }
    s_props.pack = pack;
    s_props.packFlags |= 1;
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// The scene file table and the heap area.

void phsSceneFileTableSet(const uint32_t *fileIds, uint32_t count)
{
    s_props.fileIds = fileIds;
    s_props.fileCount = fileIds ? count : 0;
}

uint32_t phsSceneFileId(uint32_t i) { return i < s_props.fileCount ? s_props.fileIds[i] : 0; }

uint32_t phsSceneFileToLoad(uint32_t i)
{
    uint32_t id = phsSceneFileId(i);
    if (!id)
        std::fprintf(stderr, "scene props: scene file %u is not in our content; nothing loads\n", i);
    return id;
}

void phsPropSetSelect(int32_t area) { s_props.area = area; }
int32_t phsPropSetArea() { return s_props.area; }

// ---------------------------------------------------------------------------
// The set.

void phsPropSetLoaded(LoadCallbackRecord *rec)
{
    uint8_t *block = rec->result.get();
    s_props.block = block;
    if (block && !setParse(block, rec->resultSize)) {
        std::fprintf(stderr, "scene props: file %#x is damaged; its props stay away\n", rec->fileId);
        listsClear();
        blockFree();
    }
}

void phsPropSetLoad(uint32_t fileIndex)
{
    phsPropSetReset();
    phsPropMotionsReset();
    loadFile(fileIndex, phsPropSetLoaded, 0);
}

int32_t phsPropModelsLoadStep(PhsPropSlot *slots, const PhsPropDescriptor *d)
{
    switch (s_props.loadStep) {
    case 0:
        phsPropSetLoad(d->fileIndex);
        break;
    case 1:
        if (!fsLoadAllIdle())
            return 0;
        break;
    case 2:
        for (uint8_t i = 0; i < d->count; i++) {
            const PhsPropEntry &e = d->entries[i];
            phsPropCreate(&slots[i], e.meshIndex, e.skeletonKind, e.flags, e.scale);
        }
        break;
    default:
        s_props.loadStep = 0;
        return 1;
    }
    s_props.loadStep += 1;
    return 0;
}

void phsPropModelsFree(PhsPropSlot *slots, const PhsPropDescriptor *d)
{
    for (uint8_t i = 0; i < d->count; i++) {
        PhsPropSlot &s = slots[i];
        if (!s.instance)
            continue;
        memFree(s.boneScale);
        mdlRemoveFromDrawList(s.instance);
        mdlDestroyInstance(s.instance);
        s = PhsPropSlot{};
    }
    phsPropSetClear();
    phsPropMotionsFree();
}

const void *phsPropSetTable1() { return s_props.table1; }
const void *phsPropSetTable2() { return s_props.table2; }
uint32_t phsPropSetTable2Bytes() { return s_props.table2Bytes; }
uint32_t phsPropMeshCount() { return s_props.meshCount; }
const void *phsPropMesh(uint32_t i, uint32_t *bytes)
{
    const void *mesh = i < s_props.meshCount ? s_props.mesh[i] : nullptr;
    if (bytes)
        *bytes = mesh ? s_props.meshRoom[i] : 0u;
    return mesh;
}
uint32_t phsPropTextureCount() { return s_props.textureCount; }

void phsPropSetClear()
{
    for (uint32_t i = 0; i < s_props.textureCount; i++)
        gfxTexRelease(s_props.texture[i]);
    listsClear();
    blockFree();
}

// A new load forgets the lists without releasing the textures.
void phsPropSetReset()
{
    listsClear();
    blockFree();
}

// ---------------------------------------------------------------------------
// The motion pack.

void phsPropMotionsLoaded(LoadCallbackRecord *rec)
{
    uint8_t *packed = rec->result.get();
    uint32_t bytes = rec->resultSize;
    uint32_t mode = rec->data[0];
    if (mode == 1) {
        // A later staged pack takes the place of one not unpacked yet.
        memFree(s_props.packed);
        s_props.packed = packed;
        s_props.packedBytes = bytes;
        s_props.packFlags |= 2;
        return;
    }
    if (!packUnpack(packed, bytes))
        std::fprintf(stderr, "scene props: motion pack %#x is damaged\n", rec->fileId);
    memFree(packed);
}

int32_t phsPropMotionsLoad(uint32_t fileIndex, int32_t mode)
{
    return phsPropMotionsLoadFile(phsSceneFileToLoad(fileIndex), mode);
}

int32_t phsPropMotionsLoadFile(uint32_t fileId, int32_t mode)
{
    if ((mode != 0 && mode != 1) || !fileId)
        return 0;
    LoadOptions opt{};
    opt.flags = FS_LOAD_RAW;
    opt.fileArea = s_props.area;
    opt.resultArea = s_props.area;
    uint8_t data[1] = {uint8_t(mode)};
    return fsLoadEx(fileId, phsPropMotionsLoaded, data, sizeof data, &opt);
}

void phsPropMotionsUnpack()
{
    if (!(s_props.packFlags & 2))
        return;
    // The staged pack replaces the one unpacked before: the props that ran
    // on it start their motions again from the new entries.
    std::memset(s_props.motion, 0, sizeof s_props.motion);
    memFree(s_props.pack);
    s_props.pack = nullptr;
    s_props.packFlags &= ~1u;
    if (!packUnpack(s_props.packed, s_props.packedBytes))
        std::fprintf(stderr, "scene props: a motion pack is damaged\n");
    memFree(s_props.packed);
    s_props.packed = nullptr;
    s_props.packedBytes = 0;
    s_props.packFlags &= ~2u;
}

int32_t phsPropMotionsReady() { return int32_t(s_props.packFlags & 1); }
int32_t phsPropMotionsStaged() { return int32_t((s_props.packFlags >> 1) & 1); }

void phsPropMotionsReset()
{
    std::memset(s_props.motion, 0, sizeof s_props.motion);
    memFree(s_props.pack);
    memFree(s_props.packed);
    s_props.pack = s_props.packed = nullptr;
    s_props.packedBytes = 0;
    s_props.packFlags = 0;
}

void phsPropMotionsFree() { phsPropMotionsReset(); }

const PhsPropMotion *phsPropMotionEntry(uint32_t i) { return i < PHS_PROP_MOTIONS ? s_props.motion[i] : nullptr; }

// ---------------------------------------------------------------------------
// Prop instances.

uint32_t phsPropSkeletonBones(uint32_t kind) { return kSkeletonBones[kind < 12 ? kind : 0]; }

ModelInstance *phsPropInstanceNew(uint8_t meshIndex, uint8_t flags)
{
    const void *mesh = meshIndex < s_props.meshCount ? s_props.mesh[meshIndex] : nullptr;
    const void *material = meshIndex < s_props.textureCount ? s_props.texture[meshIndex] : nullptr;
    ModelInstance *in = nullptr;
    if (flags & PHS_PROP_SKINNED) {
        in = mdlCreateInstance(1, 1, 0, 1, 1);
        mdlSetMeshData(in, 0, mesh);
        mdlSetMeshBytes(in, 0, mesh ? s_props.meshRoom[meshIndex] : 0u);
        if (flags & PHS_PROP_MATERIAL)
            mdlSetMaterialImage(in, 0, material);
    } else {
        in = mdlCreateInstance(0, 1, 0, 1, 1);
        mdlSetTextureImage(in, 0, mesh);
        if (flags & PHS_PROP_MATERIAL)
            mdlSetMaterialImage(in, 0, material);
        mdlSetTextureSlotData(in, 0, kSpriteSlotData);
    }
    if (!in)
        return nullptr;
    mdlAddToDrawList(in, 1);
    in->drawEnable = 0;
    return in;
}

void phsPropCreate(PhsPropSlot *slot, uint8_t meshIndex, uint8_t skeletonKind, uint8_t flags, const float scale[3])
{
    slot->useCount = 0;
    slot->skeletonKind = skeletonKind;
    slot->instance = phsPropInstanceNew(meshIndex, flags);
    ModelInstance *in = slot->instance;
    if (!in)
        return;
    if (flags & PHS_PROP_SKINNED) {
        uint32_t bones = phsPropSkeletonBones(skeletonKind);
        slot->boneScale = static_cast<float *>(memAllocIn(s_props.area, bones * 4 * sizeof(float)));
        for (uint32_t i = 0; slot->boneScale && i < bones * 4; i++)
            slot->boneScale[i] = 1.0f;
        in->boneScale = slot->boneScale;
    } else {
        const float one[3] = {1.0f, 1.0f, 1.0f};
        mdlSetInstanceScale(in, scale ? scale : one);
    }
    slot->translation[0] = slot->translation[1] = slot->translation[2] = 0.0f;
    slot->translation[3] = 1.0f;
}
