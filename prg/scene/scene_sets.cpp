// The venue's scene objects built from its loaded resource sets: every set
// is checked, then the content of its entries (meshes, textures, the parts'
// default flags) is copied into one block of the scene-object resource
// area, so the objects outlive the venue's load area.
#include <cstring>

#include "core/heap.h"
#include "prg/scene/scene_local.h"
#include "prg/scene/venue_sets.h"

// Checks resource sets, copies their content into one allocated block, and lists the copied meshes
// and textures for readers. vsetBuild writes the same layout that vsetCheck accepts. objVenueBuild
// releases the old venue first, then sizes the block in one pass and fills it in a second. Stand
// decorations live in a block of their own, so they can be replaced without rebuilding the sets.
// Pointers handed out stay valid only until the next build or release, and the generation counter
// moves on both.
const uint32_t vsetSetBFiles[4] = {70143, 70137, 70144, 70145};
const uint32_t vsetStandFiles[4][4] = {
    {71441, 71442, 0, 0},
    {71435, 71436, 71437, 71438},
    {71439, 71440, 0, 0},
    {71443, 0, 0, 0},
};
// How many leading entries of the same row in vsetStandFiles are in use; the rest of the row is 0,
// so the two tables have to change together.
const uint8_t vsetStandFileCount[4] = {2, 4, 2, 1};

// Black, white, a dark and a light grey, then the trim colours the base
// images draw their borders and shading with.
const uint8_t vcolBannerFixed[13][4] = {
    {12, 12, 14, 255},  {245, 245, 240, 255}, {70, 70, 76, 255},  {180, 180, 184, 255}, {200, 170, 40, 255},
    {150, 30, 30, 255}, {30, 50, 120, 255},   {40, 110, 50, 255}, {110, 110, 116, 255}, {220, 220, 224, 255},
    {90, 60, 30, 255},  {20, 20, 20, 255},    {255, 255, 255, 255},
};

namespace {

struct VenueObjects {
    ObjVenueMesh    meshes[OBJ_VENUE_MESHES];
    uint32_t        meshCount;
    ObjVenueTexture textures[OBJ_VENUE_TEXTURES];
    uint32_t        textureCount;
    uint8_t        *block;        // the copies of the sets' content
    uint8_t        *decorBlock;   // the copies of the stand decorations
    ObjVenueTexture decor[3];
    uint32_t        generation;
    uint32_t        refused;
};
VenueObjects s_venue;

// A piece at `offset` of `size` bytes lies inside a set of `bytes`.
bool inside(uint32_t bytes, uint32_t offset, uint64_t size) { return offset <= bytes && size <= bytes - offset; }

// Rounds up to a multiple of 16: 16 stays 16 and 17 becomes 32.
uint32_t align16(uint32_t n) { return (n + 15u) & ~15u; }

// Falls back to the heap's current area while no resource area has been set (-1).
int32_t area() { return objResourceHeapArea() >= 0 ? objResourceHeapArea() : memGetCurrentArea(); }

void freeBlock(uint8_t **block)
{
    // The pointer is cleared after the free, so releasing twice does nothing the second time.
    if (*block)
        memFreeChecked(*block);
    *block = nullptr;
}

// The bytes the set's copied content takes (16-byte aligned pieces).
uint32_t contentBytes(const VsetHeader *h)
{
    // Has to round exactly as the copy loop in objVenueBuild advances, or the copies would run
    // past the block. Call it only on a set that passed vsetCheck.
    uint32_t total = 0;
    for (uint32_t i = 0; i < h->entryCount; i++)
        total += align16(vsetEntry(h, i).size);
    return total;
}

bool roleValid(const VsetEntry &e)
{
    switch (e.type) {
    case VSET_MESH:
        if (e.role >= VSET_ROLES)
            return false;
        if (e.role == VSET_ROLE_CROWD)
            return e.index < OBJ_CROWD_SECTIONS;
        return e.role != VSET_ROLE_DECOR || e.index < 3;
    case VSET_TEXTURE: return e.number != 0;
    // scnPartsSetDefaults reads one byte per part and gets no length, so the entry must be exactly
    // that long.
    case VSET_PARTS: return e.size == OBJ_VENUE_PARTS;
    default: return false;
    }
}

}  // namespace

int32_t vsetCheck(const void *block, uint32_t bytes)
{
    // The header may be read only after this test. Later bounds use the set's own size field, once
    // it is known to fit in the bytes given.
    if (!block || bytes < sizeof(VsetHeader))
        return OBJ_SET_ERR_SHORT;
    const VsetHeader *h = static_cast<const VsetHeader *>(block);
    if (h->magic != VSET_MAGIC || h->version != VSET_VERSION || h->kind >= VSET_KINDS)
        return OBJ_SET_ERR_MAGIC;
    if (h->size > bytes || h->size < sizeof(VsetHeader))
        return OBJ_SET_ERR_SHORT;
    // The count is limited first and the table size computed in 64 bits, so the product cannot
    // wrap. The offset must be a multiple of 4 because entries are read in place.
    if (h->entryCount > VSET_MAX_ENTRIES ||
        !inside(h->size, h->entries, uint64_t(h->entryCount) * sizeof(VsetEntry)) || h->entries % 4)
        return OBJ_SET_ERR_TABLE;
    for (uint32_t i = 0; i < h->entryCount; i++) {
        const VsetEntry &e = vsetEntry(h, i);
        // Compares the size with what is left after the offset, so no sum can overflow: in a set
        // of 100 bytes, offset 90 takes 10 bytes but not 11. Empty entries are refused.
        if (!inside(h->size, e.data, e.size) || e.size == 0)
            return OBJ_SET_ERR_TABLE;
        if (!roleValid(e))
            return OBJ_SET_ERR_VALUE;
    }
    return OBJ_SET_OK;
}

std::vector<uint8_t> vsetBuild(uint8_t kind, const std::vector<VsetPiece> &pieces)
{
    // Data starts at the first 16-byte boundary after the header and the entry table.
    uint32_t table = sizeof(VsetHeader), at = align16(table + uint32_t(pieces.size() * sizeof(VsetEntry)));
    std::vector<uint8_t> out(at, 0);
    VsetHeader h{};
    h.magic = VSET_MAGIC;
    h.version = VSET_VERSION;
    h.kind = kind;
    h.entryCount = uint32_t(pieces.size());
    h.entries = table;
    for (uint32_t i = 0; i < pieces.size(); i++) {
        const VsetPiece &p = pieces[i];
        // The data offset is the output's length before the piece is appended. Padding keeps that
        // length a multiple of 16, so a 20-byte piece moves the next one on by 32.
        VsetEntry e{p.type, p.role, p.index, 0, p.number, uint32_t(p.bytes.size()), uint32_t(out.size())};
        std::memcpy(&out[table + i * sizeof e], &e, sizeof e);
        out.insert(out.end(), p.bytes.begin(), p.bytes.end());
        out.resize(align16(uint32_t(out.size())), 0);
    }
    h.size = uint32_t(out.size());
    // Written last, because the total size is known only after all pieces are in.
    std::memcpy(out.data(), &h, sizeof h);
    return out;
}

int32_t objVenueBuild(const ObjVenueSources *src)
{
    // The old venue goes first, even when there is no new source or the allocation fails later.
    objVenueRelease();
    if (!src)
        return 0;
    uint32_t total = 0;
    bool good[OBJ_VENUE_SOURCES] = {};
    for (uint32_t s = 0; s < OBJ_VENUE_SOURCES; s++) {
        if (!src->sets[s])
            continue;
        // The verdict is kept so that the second pass copies exactly the sets that were counted. A
        // refused set is skipped and the others are still built.
        good[s] = vsetCheck(src->sets[s], src->setBytes[s]) == OBJ_SET_OK;
        if (!good[s]) {
            s_venue.refused++;
            continue;
        }
        total += contentBytes(src->sets[s]);
    }
    if (total)
        s_venue.block = static_cast<uint8_t *>(memAlignedAllocIn(area(), 16, total));
    if (total && !s_venue.block)
        return 0;
    uint8_t *at = s_venue.block;
    for (uint32_t s = 0; s < OBJ_VENUE_SOURCES; s++) {
        if (!good[s])
            continue;
        const VsetHeader *h = src->sets[s];
        for (uint32_t i = 0; i < h->entryCount; i++) {
            const VsetEntry &e = vsetEntry(h, i);
            // Each entry is copied even when its list is full, which keeps the position in step
            // with contentBytes. If several entries carry part flags, the last one wins.
            std::memcpy(at, vsetData(h, e), e.size);
            if (e.type == VSET_MESH && s_venue.meshCount < OBJ_VENUE_MESHES)
                s_venue.meshes[s_venue.meshCount++] = {at, e.size, e.role, e.index};
            else if (e.type == VSET_TEXTURE && s_venue.textureCount < OBJ_VENUE_TEXTURES)
                s_venue.textures[s_venue.textureCount++] = {at, e.size, e.number};
            else if (e.type == VSET_PARTS)
                scnPartsSetDefaults(at);
            at += align16(e.size);
        }
    }
    objVenueSetDecorations(src->decor, src->decorBytes);
    s_venue.generation++;
    // Brings the new default flags into the live ones.
    scnPartsReset();
    // Part flags are not counted, so a venue with nothing but those returns 0.
    return int32_t(s_venue.meshCount + s_venue.textureCount);
}

void objVenueSetDecorations(const uint8_t *const decor[3], const uint32_t bytes[3])
{
    freeBlock(&s_venue.decorBlock);
    std::memset(s_venue.decor, 0, sizeof s_venue.decor);
    uint32_t total = 0;
    for (int i = 0; i < 3; i++)
        total += decor[i] ? align16(bytes[i]) : 0;
    if (!total || !(s_venue.decorBlock = static_cast<uint8_t *>(memAlignedAllocIn(area(), 16, total))))
        return;
    uint8_t *at = s_venue.decorBlock;
    for (uint32_t i = 0; i < 3; i++) {
        if (!decor[i])
            continue;
        std::memcpy(at, decor[i], bytes[i]);
        // The number is written into the copy, so the caller's image stays unchanged. An image too
        // short to hold the field gets it only in its record.
        uint32_t number = VSET_TEX_DECOR_FIRST + i;
        if (bytes[i] >= VSET_TEXTURE_NUMBER_OFFSET + 4)
            std::memcpy(at + VSET_TEXTURE_NUMBER_OFFSET, &number, 4);
        s_venue.decor[i] = {at, bytes[i], number};
        at += align16(bytes[i]);
    }
    s_venue.generation++;
}

void objVenueRelease()
{
    freeBlock(&s_venue.block);
    freeBlock(&s_venue.decorBlock);
    // Both counters outlive the wipe. One build can raise the generation several times, for
    // example from 5 to 8 with decorations, so compare for a difference and not for the next
    // number.
    uint32_t generation = s_venue.generation, refused = s_venue.refused;
    s_venue = VenueObjects{};
    s_venue.generation = generation + 1;
    s_venue.refused = refused;
    scnPartsSetDefaults(nullptr);
    scnPartsReset();
}

const ObjVenueMesh *objVenueMeshes(uint32_t *count)
{
    *count = s_venue.meshCount;
    return s_venue.meshes;
}

const ObjVenueTexture *objVenueTextures(uint32_t *count)
{
    *count = s_venue.textureCount;
    return s_venue.textures;
}

const ObjVenueTexture *objVenueDecoration(int32_t i)
{
    // An empty slot answers null just like a bad index.
    return i >= 0 && i < 3 && s_venue.decor[i].image ? &s_venue.decor[i] : nullptr;
}

uint32_t objVenueGeneration() { return s_venue.generation; }
uint32_t objVenueSetsRefused() { return s_venue.refused; }
