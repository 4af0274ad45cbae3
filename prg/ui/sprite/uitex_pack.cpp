// Texture packs: files of several packed texture images with optional
// names.  A pack is checked whole before anything is registered: its
// tables, every texture's block and every unpacked image must lie inside
// the bytes present.
#include <cstring>

#include "prg/ui/sprite/uitex.h"
#include "prg/ui/sprite/uitex_gfx.h"
#include "fs/datablock.h"
#include "core/heap.h"
#include "fs/loader.h"
#include "gfx/tex.h"

// Turns a pack file into registered textures and keeps a record of it on a doubly linked list
// keyed by file id. Registration runs in stages: check the tables, unpack the images into buffers
// of their own, then register them, so a refusal leaves the registry untouched. The load calls
// request the file and carry the images' heap area to the completion callback, which registers the
// pack and frees the file. Freeing a pack unlinks it, removes its names and releases its textures.
static UiTexPack *s_packFirst, *s_packLast;

// Forgets the list without freeing a record or releasing a texture, so packs linked until now can
// no longer be found by id.
void uiTexPackListClear()
{
    s_packFirst = s_packLast = nullptr;
}

static uint32_t uiRd32(const uint8_t *p)
{
    uint32_t v;
    memcpy(&v, p, 4);
    return v;
}

// The pack file's head: byte 0 count, +4 name table or 0, +8 texture table.
struct UiTexPackView {
    const uint8_t *file;
    uint32_t bytes;
    uint32_t count;
    uint32_t names;      // offset of the name-offset table, 0 = none
    uint32_t textures;   // offset of the texture-offset table
};

// A table must start behind the 12-byte head. off <= bytes is tested before the subtraction, which
// would otherwise wrap. With count 3 and off 12 the table takes 12 bytes, so the pack needs at
// least 24.
static bool uiTableFits(uint32_t off, uint32_t count, uint32_t bytes)
{
    return off >= 12 && off % 4 == 0 && off <= bytes && (uint64_t)count * 4 <= bytes - off;
}

// Returns null for a sound pack and fills v on the way; the helpers below read offsets through v
// without testing them again.
static const char *uiTexPackCheck(const void *file, uint32_t bytes, UiTexPackView *v)
{
    if (!file || bytes < 12)
        return "texture pack shorter than its head";
    v->file = static_cast<const uint8_t *>(file);
    v->bytes = bytes;
    v->count = v->file[0];
    v->names = uiRd32(v->file + 4);
    v->textures = uiRd32(v->file + 8);
    if (!uiTableFits(v->textures, v->count, bytes))
        return "texture table outside the pack";
    if (v->names && !uiTableFits(v->names, v->count, bytes))
        return "name table outside the pack";
    for (uint32_t i = 0; i < v->count; i++) {
        uint32_t off = uiRd32(v->file + v->textures + 4 * i);
        // off < bytes comes first so that bytes - off cannot wrap.
        if (off >= bytes || fsChunkCheck(v->file + off, bytes - off) != FS_CHUNK_OK)
            return "texture block outside the pack";
        DataChunkHeader h;
        // Block offsets are not tested for alignment, so the header is copied out rather than read
        // in place.
        memcpy(&h, v->file + off, sizeof h);
        if (h.cipher)
            return "enciphered texture block in a pack";
        if (fsChunkResultSize(v->file + off) < sizeof(Texture))
            return "texture block too small for an image";
        if (v->names) {
            uint32_t n = uiRd32(v->file + v->names + 4 * i);
            // The name needs its terminating zero inside the file, since it is later used as a C
            // string.
            if (n >= bytes || !memchr(v->file + n, 0, bytes - n))
                return "texture name outside the pack";
        }
    }
    return nullptr;
}

static const char *uiTexPackName(const UiTexPackView &v, uint32_t i)
{
    return v.names ? reinterpret_cast<const char *>(v.file + uiRd32(v.file + v.names + 4 * i)) : nullptr;
}

// Unpacks texture i into a new zeroed buffer of the area; null with the
// reason when its stream or image is damaged.
static Texture *uiTexPackUnpackTexture(int32_t area, const UiTexPackView &v, uint32_t i, const char **why)
{
    uint32_t off = uiRd32(v.file + v.textures + 4 * i);
    uint32_t size = fsChunkResultSize(v.file + off);
    void *buf = memCallocIn(area, 1, size);
    if (!buf) {
        *why = "no memory for a texture of the pack";
        return nullptr;
    }
    if (!fsChunkUnpack(v.file + off, v.bytes - off, buf, size)) {
        *why = "damaged texture stream in the pack";
        memFree(buf);
        return nullptr;
    }
    if (uiGfxTexImageCheck(buf, size) != 0) {
        *why = "damaged texture image in the pack";
        memFree(buf);
        return nullptr;
    }
    return static_cast<Texture *>(buf);
}

UiTexPack *uiTexPackRegister(uint32_t fileId, const void *file, uint32_t bytes, int32_t area, const char **why)
{
    const char *reason = nullptr;
    // These are set up before the first goto, because C++ forbids jumping over an initialisation
    // and the refused path reads them.
    UiTexPackView v{};
    UiTexPack *pack = nullptr;
    Texture **images = nullptr;
    if ((reason = uiTexPackCheck(file, bytes, &v)))
        goto refused;
    pack = static_cast<UiTexPack *>(memCallocIn(area, 1, sizeof(UiTexPack)));
    // The extra element keeps the request above zero bytes when the pack holds no textures.
    images = static_cast<Texture **>(memCallocIn(area, v.count + 1, sizeof(Texture *)));
    if (!pack || !images) {
        reason = "no memory for the pack record";
        goto refused;
    }
    pack->ids = static_cast<int32_t *>(memCallocIn(area, v.count + 1, sizeof(int32_t)));
    if (!pack->ids) {
        reason = "no memory for the pack record";
        goto refused;
    }
    pack->key = fileId;
    pack->count = (uint8_t)v.count;
    // Every image is unpacked and checked before the first is registered.
    for (uint32_t i = 0; i < v.count; i++)
        if (!(images[i] = uiTexPackUnpackTexture(area, v, i, &reason)))
            goto refused;
    for (uint32_t i = 0; i < v.count; i++) {
        // The number is read before uiTexAdd, as the image is freed below when it was registered
        // already.
        pack->ids[i] = (int32_t)images[i]->number;
        if (!uiTexAdd(images[i]))
            memFree(images[i]);   // registered already: that reference counts one more
        images[i] = nullptr;
    }
    for (uint32_t i = 0; i < v.count; i++) {
        const char *name = uiTexPackName(v, i);
        if (name && uiResNameToId(name) != (uint32_t)pack->ids[i])
            uiResNameAdd((uint32_t)pack->ids[i], name);
    }
    memFree(images);
    pack->prev = s_packLast;
    if (s_packLast)
        s_packLast->next = pack;
    else
        s_packFirst = pack;
    s_packLast = pack;
    return pack;

refused:
    // Nothing is registered or linked yet, so freeing memory is enough; slots not reached hold
    // null from the zeroed allocation.
    if (images)
        for (uint32_t i = 0; i < v.count; i++)
            memFree(images[i]);
    memFree(images);
    if (pack)
        memFree(pack->ids);
    memFree(pack);
    if (why)
        *why = reason;
    return nullptr;
}

UiTexPack *uiTexPackFind(uint32_t fileId)
{
    for (UiTexPack *p = s_packFirst; p; p = p->next)
        if (p->key == fileId)
            return p;
    return nullptr;
}

void uiTexPackFree(UiTexPack *pack)
{
    if (!pack)
        return;
    if (pack->prev)
        pack->prev->next = pack->next;
    else if (s_packFirst == pack)
        s_packFirst = pack->next;
    if (pack->next)
        pack->next->prev = pack->prev;
    else if (s_packLast == pack)
        s_packLast = pack->prev;
    for (uint32_t i = 0; i < pack->count; i++) {
        // Gives back the one reference per texture that registration took; a texture also held
        // elsewhere keeps its other references.
        uiResNameRemove((uint32_t)pack->ids[i]);
        uiTexRelease(uiTexFind((uint32_t)pack->ids[i]));
    }
    memFree(pack->ids);
    memFree(pack);
}

void uiTexPackUnload(uint32_t fileId)
{
    uiTexPackFree(uiTexPackFind(fileId));
}

// ---------------------------------------------------------------------------
// Loading

void uiTexPackLoadDone(LoadCallbackRecord *rec)
{
    int32_t area;
    memcpy(&area, rec->data, sizeof area);
    uint8_t *file = rec->result.get();
    uiTexPackRegister(rec->fileId, file, rec->resultSize, area, nullptr);
    memFree(file);
}

int32_t uiTexPackLoadEx(uint32_t fileId, const int32_t areas[3])
{
    LoadOptions opt{};
    opt.fileArea = areas[0];
    opt.resultArea = areas[1];
    return fsLoadEx(fileId, uiTexPackLoadDone, &areas[2], sizeof areas[2], &opt);
}

// Without a pair all three areas are the current one; a pair replaces the file's and the images'
// areas, while the result area stays current.
int32_t uiTexPackLoad(uint32_t fileId, const UiAreaPair *areas)
{
    int32_t cur = memGetCurrentArea();
    int32_t a[3] = {cur, cur, cur};
    if (areas) {
        a[0] = areas->a;
        a[2] = areas->b;
    }
    return uiTexPackLoadEx(fileId, a);
}

int32_t uiTexPackLoadCur(uint32_t fileId)
{
    return uiTexPackLoad(fileId, nullptr);
}
