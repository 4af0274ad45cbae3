// The entrance information panels' caption sets (caption_layouts.h): the
// seven layouts, each set's own texture pack and the competitions' caption
// packs, for English and Spanish.
#include "tools/mkdata/mkdata.h"
#include "tools/mkdata/ui/caption_layouts.h"
#include "tools/mkdata/ui/gen_layout_compile.h"

namespace {

enum : uint32_t { SETS = 7, BANNER_FIRST = 14, BANNER_LAST = 33, BANNER_NUMBER = 20200 };
// The layouts' file indexes in archive 1, by set.
const uint32_t kLayouts[SETS] = {0x92, 0x82, 0x83, 0x90, 0x91, 0x93, 0x94};
// The sets' own texture packs (shared resources 6, 2, 3, 4, 5, 7, 8) and
// the competitions' packs (resources 14-33), as language-archive indexes.
const uint32_t kOwnPacks[SETS] = {10, 6, 7, 8, 9, 11, 12};
uint32_t bannerIndex(uint32_t resource) { return resource + 10; }
const char *const kArchives[2] = {"E_TEXT.AFS", "S_TEXT.AFS"};

bool pack(MkOut &out, const char *archive, uint32_t index, const char *name, uint32_t number, int32_t size,
          const std::vector<uint8_t> &pixels)
{
    TexPackItem item{name, {}};
    std::vector<uint8_t> bytes;
    if (!texImage32(number, size, size, pixels, &item.image) || !texPackBuild({item}, true, &bytes)) {
        mkError("caption texture pack %s:%u", archive, index);
        return false;
    }
    mkAddEntry(out, archive, index, MkBlock{bytes, {}, MK_PACK_ZLIB});
    return true;
}

bool genCaptions(MkOut &out)
{
    for (uint32_t s = 0; s < SETS; s++) {
        std::vector<uint8_t> bytes;
        std::string err;
        if (!layCompile(captionLayoutText(int32_t(s)), &bytes, &err)) {
            mkError("caption layout 0x%x: %s", kLayouts[s], err.c_str());
            return false;
        }
        mkAddEntry(out, "0_TEXT.AFS", kLayouts[s], MkBlock{bytes, {}, MK_PACK_ZLIB});
        for (int32_t lang = 0; lang < 2; lang++)
            if (!pack(out, kArchives[lang], kOwnPacks[s], captionTextureName(int32_t(s)),
                      captionTextureNumber(int32_t(s)), CAPTION_TEX_SIZE, captionTexturePixels(int32_t(s), lang)))
                return false;
    }
    for (uint32_t r = BANNER_FIRST; r <= BANNER_LAST; r++)
        for (const char *archive : kArchives)
            if (!pack(out, archive, bannerIndex(r), "emb_ex_8080", BANNER_NUMBER, CAPTION_BANNER_TEX_SIZE,
                      captionBannerPixels(int32_t(r))))
                return false;
    return true;
}

}  // namespace

MKDATA_STEP("entrance caption sets", genCaptions);
