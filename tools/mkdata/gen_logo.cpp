// The boot path's texture packs: the language pack with the window frame
// (text-language archive index 0), the logo pack (116) and the title pack
// (117), for English and Spanish alike (the pictures carry no language but
// the title's strips, which hold every text language).
#include "gen_logo_art.h"
#include "mkdata.h"

namespace {

enum : uint32_t { PACK_LANGUAGE = 0, PACK_LOGOS = 116, PACK_TITLE = 117 };

bool genLogoPacks(MkOut &out)
{
    std::vector<uint8_t> language, logos, title;
    if (!logoArtPack({logoArtWindowFrame()}, true, &language) || !logoArtPack(logoArtLogos(), true, &logos) ||
        !logoArtPack({logoArtTitle()}, true, &title)) {
        mkError("first screens' texture packs");
        return false;
    }
    for (const char *archive : {"E_TEXT.AFS", "S_TEXT.AFS"}) {
        mkAddEntry(out, archive, PACK_LANGUAGE, MkBlock{language, {}, MK_PACK_ZLIB});
        mkAddEntry(out, archive, PACK_LOGOS, MkBlock{logos, {}, MK_PACK_ZLIB_CIPHER});
        mkAddEntry(out, archive, PACK_TITLE, MkBlock{title, {}, MK_PACK_STORED});
    }
    return true;
}

}  // namespace

MKDATA_STEP("first screens' packs", genLogoPacks);
