// The language texture pack (resource 0 of every text language archive)
// with the shared frame texture "wind" drawn by code: the one frame of every
// language, the first screens' window included; and the demo banner's
// picture "demo_logo" (20002), resident with it for the demonstrations.
#include "tools/mkdata/ui/gen_atlas.h"
#include "tools/mkdata/art/art_canvas.h"
#include "tools/mkdata/ui/gen_layout_compile.h"
#include "tools/mkdata/mkdata.h"

namespace {

enum : uint32_t { RES_LANGUAGE_PACK = 0, DEMO_LOGO = 20002, DEMO_LOGO_W = 256, DEMO_LOGO_H = 128 };

// The banner's four cells, at the texture rectangles the banner cuts: a
// plate saying DEMO (0, 74, 152, 54), a "CPU" tag (152, 73, 50, 20), a
// ball (156, 95, 56, 32) and a "PLAY" tag (208, 77, 46, 16).
std::vector<uint8_t> demoLogoPixels()
{
    ArtCanvas c(DEMO_LOGO_W, DEMO_LOGO_H);
    const ArtRgba gold{236, 188, 52, 255}, navy{16, 28, 56, 235}, white{250, 250, 250, 255},
        dark{20, 20, 24, 255};
    c.fill(0, 74, 152, 54, gold);
    c.fill(2, 76, 148, 50, navy);
    artTextCentred(c, "DEMO", 76, 87, 5, white);
    c.fill(152, 73, 50, 20, gold);
    artTextCentred(c, "CPU", 177, 77, 2, dark);
    c.disc(184.0f, 111.0f, 14.0f, dark);
    c.disc(184.0f, 111.0f, 13.0f, white);
    c.disc(184.0f, 111.0f, 4.0f, dark);
    for (int32_t k = 0; k < 5; k++)
        c.disc(184.0f + 9.0f * float((k % 3) - 1), 111.0f + (k < 3 ? -8.0f : 8.0f), 2.5f, dark);
    c.fill(208, 77, 46, 16, white);
    artTextCentred(c, "PLAY", 231, 81, 1, navy);
    return c.px;
}

bool genAtlas(MkOut &out)
{
    TexPackItem wind{"wind", {}}, logo{"demo_logo", {}};
    std::vector<uint8_t> pack;
    if (!texImage32(UI_ATLAS_WIND_ID, UI_ATLAS_WIND_SIZE, UI_ATLAS_WIND_SIZE, atlas::windPixels(), &wind.image) ||
        !texImage32(DEMO_LOGO, DEMO_LOGO_W, DEMO_LOGO_H, demoLogoPixels(), &logo.image) ||
        !texPackBuild({wind, logo}, true, &pack)) {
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
