// UI texture packs drawn by code.
#include "tools/mkdata/ui/gen_layout_compile.h"
#include "tools/mkdata/mkdata.h"

namespace {

// 0_TEXT.AFS index of the demonstration pack (file id 0x10087): one named
// texture, "demo_tex", registered under number 21600.
enum : uint32_t { TEXPACK_DEMO = 135, TEX_DEMO_NUMBER = 21600 };

bool genTexPacks(MkOut &out)
{
    TexPackItem demo{"demo_tex", {}};
    std::vector<uint8_t> pack;
    if (!texImage32(TEX_DEMO_NUMBER, 32, 32, texDemoPixels(), &demo.image) || !texPackBuild({demo}, true, &pack)) {
        mkError("demo texture pack");
        return false;
    }
    mkAddEntry(out, "0_TEXT.AFS", TEXPACK_DEMO, MkBlock{pack, {}, MK_PACK_ZLIB});
    return true;
}

}  // namespace

MKDATA_STEP("ui texture packs", genTexPacks);
