// UI texture packs drawn by code.
#include "gen_layout_compile.h"
#include "mkdata.h"

namespace {

// 0_TEXT.AFS index of the demonstration pack (file id 0x10023): one named
// texture, "demo_tex", registered under number 21600.
enum : uint32_t { TEXPACK_DEMO = 35, TEX_DEMO_NUMBER = 21600 };

// 32 x 32: four quadrants of distinct colours inside a one-texel white rim.
std::vector<uint8_t> demoPixels()
{
    static const uint8_t quad[4][3] = {{220, 40, 40}, {40, 200, 60}, {40, 80, 230}, {240, 200, 40}};
    std::vector<uint8_t> px(32 * 32 * 4);
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            uint8_t *p = &px[(y * 32 + x) * 4];
            bool rim = x == 0 || y == 0 || x == 31 || y == 31;
            const uint8_t *c = quad[(y >= 16) * 2 + (x >= 16)];
            p[0] = rim ? 255 : c[0];
            p[1] = rim ? 255 : c[1];
            p[2] = rim ? 255 : c[2];
            p[3] = 255;
        }
    return px;
}

bool genTexPacks(MkOut &out)
{
    TexPackItem demo{"demo_tex", {}};
    std::vector<uint8_t> pack;
    if (!texImage32(TEX_DEMO_NUMBER, 32, 32, demoPixels(), &demo.image) || !texPackBuild({demo}, true, &pack)) {
        mkError("demo texture pack");
        return false;
    }
    mkAddEntry(out, "0_TEXT.AFS", TEXPACK_DEMO, MkBlock{pack, {}, MK_PACK_ZLIB});
    return true;
}

}  // namespace

MKDATA_STEP("ui texture packs", genTexPacks);
