// The boot path's texture packs: the logo pack (116) and the title pack
// (117), for English and Spanish alike (the pictures carry no language but
// the title's strips, which hold every text language).  The language pack
// with the window frame (index 0) is the ui atlases step's.
#include "tools/mkdata/art/gen_logo_art.h"
#include "tools/mkdata/mkdata.h"

namespace {

enum : uint32_t { PACK_LOGOS = 116, PACK_TITLE = 117 };

bool genLogoPacks(MkOut &out)
{
    std::vector<uint8_t> logos, title;
    if (!logoArtPack(logoArtLogos(), true, &logos) || !logoArtPack({logoArtTitle()}, true, &title)) {
        mkError("first screens' texture packs");
        return false;
    }
    for (const char *archive : {"E_TEXT.AFS", "S_TEXT.AFS"}) {
        mkAddEntry(out, archive, PACK_LOGOS, MkBlock{logos, {}, MK_PACK_ZLIB_CIPHER});
        mkAddEntry(out, archive, PACK_TITLE, MkBlock{title, {}, MK_PACK_STORED});
    }
    return true;
}

}  // namespace

MKDATA_STEP("first screens' packs", genLogoPacks);
