// Model images: the accessors of the image header and the check of an
// image from outside.  Apart from the display-list interpreter, so the
// check builds without the renderer (the fuzz target links it alone).
#include "gfx/r3d_local.h"

#include <cstring>

namespace {

// Reads a model image in place through byte offsets: the ten-word header gives the place of each
// table, and most tables open with a 16-bit count. The accessors trust those offsets, so an image
// from outside goes through gfxModelImageCheck before anything else reads it. That check walks the
// display list with r3dRecordSize, the same stepping the interpreter uses.
const uint8_t *img(const void *p) { return (const uint8_t *)p; }
uint32_t word(const void *image, int i) { return r3dRd32(img(image) + 4 * i); }
uint16_t countAt(const void *image, int i) { return r3dRd16(img(image) + word(image, i)); }

// Record sizes by opcode; 0 = variable (the palette).
const uint8_t opSize[19] = {4, 4, 4, 0, 4, 28, 20, 12, 8, 8, 4, 4, 4, 4, 8, 4, 4, 4, 4};

}  // namespace

uint32_t r3dRecordSize(const uint8_t *r)
{
    // An unknown opcode counts as 4 bytes, so a walk still moves forward; both callers that walk a
    // list test the opcode themselves.
    if (r[0] != DL_PALETTE)
        return r[0] <= DL_NOP18 ? opSize[r[0]] : 4;
    // Six bones give 4 + 6 = 10, rounded up to 12 bytes.
    return (4 + uint32_t(r[2]) + 3) & ~3u;   // 4 + n rounded up to whole words
}

// ---------------------------------------------------------------------------
// Header accessors

int32_t gfxModelIsImage(const void *p) { return p && r3dRd32(img(p)) == MODEL_MAGIC; }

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
    // An image without bones still gets room for one 64-byte matrix. The per-id bits round up to
    // whole bytes: 10 ids take 2.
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
    uint32_t n = r3dRd16(t);
    auto at = [&](uint32_t i) { return r3dRd16(t + 2 + 2 * i); };
    // Short tables may be in any order; from six ids on they must ascend for the binary search.
    // Both ways return the first match, or n when the id is absent.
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
    // The values index the text table in gfxModelCheckText, so order and number must match it,
    // with MODEL_CHECK_INDEX last.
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
    // Word 5 is left out because no accessor here reads it.
    const int used[] = {1, 2, 3, 4, 6, 7, 8, 9};
    for (int i : used) {
        uint32_t off = word(image, i);
        // Leaves room for the 16-bit count read at the offset. bytes is at least 40 here, so the
        // subtraction cannot wrap.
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
    // The count at byte 4 is read only once 8 bytes are known to fit. A count of 6 needs 8 + 96 =
    // 104 bytes.
    case 3: need = bvOff + 8 <= bytes ? 8 + 16ull * r3dRd16(bv + 4) : 8; break;
    }
    if (bvOff + need > bytes)
        return MODEL_CHECK_VOLUME;
    uint64_t off = word(image, 6);
    // Record sizes are multiples of 4, so a list that starts on a word boundary stays on one.
    if (off & 3)
        return MODEL_CHECK_OFFSET;
    uint32_t bones = gfxModelBoneCount(image), mats = gfxModelMaterialCount(image), ids = gfxModelIdCount(image);
    uint32_t blocks = countAt(image, 4), parts = gfxModelPartCount(image);
    while (true) {
        // Four bytes must be there before the opcode, the palette count and arg are read. The
        // 64-bit offset cannot wrap, and the smallest step is 4, so the loop ends.
        if (off + 4 > bytes)
            return MODEL_CHECK_LIST_END;
        const uint8_t *r = img(image) + off;
        uint32_t size = r3dRecordSize(r);
        if (off + size > bytes)
            return MODEL_CHECK_RECORD;
        uint32_t arg = r3dRd16(r + 2);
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
        // Draw records pass with no look at their index ranges; gfxDrawList tests those against
        // indexCount.
        default:
            if (r[0] > DL_NOP18)
                return MODEL_CHECK_RECORD;
        }
        off += size;
    }
}
