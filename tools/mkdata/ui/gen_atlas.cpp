// The language texture pack (resource 0 of every text language archive)
// with the shared frame texture "wind" drawn by code: the one frame of every
// language, the first screens' window included.
#include "tools/mkdata/ui/gen_atlas.h"
#include "tools/mkdata/ui/gen_layout_compile.h"
#include "tools/mkdata/mkdata.h"

namespace {

enum : uint32_t { RES_LANGUAGE_PACK = 0 };

bool genAtlas(MkOut &out)
{
    TexPackItem wind{"wind", {}};
    std::vector<uint8_t> pack;
    if (!texImage32(UI_ATLAS_WIND_ID, UI_ATLAS_WIND_SIZE, UI_ATLAS_WIND_SIZE, atlas::windPixels(), &wind.image) ||
        !texPackBuild({wind}, true, &pack)) {
        mkError("frame atlas pack");
        return false;
    }
    // One frame for every text language.
    for (const char *archive : {"E_TEXT.AFS", "S_TEXT.AFS"})
        mkAddEntry(out, archive, RES_LANGUAGE_PACK, MkBlock{pack, {}, MK_PACK_ZLIB});
    return true;
}

}  // namespace

MKDATA_STEP("ui atlases", genAtlas);
