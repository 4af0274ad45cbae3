// The two flag banks: small (22 x 15 cells in 32 x 16 textures) and large
// (64 x 48 cells in 64 x 64 textures), each with the team emblems, the
// overlays and the colour-layer maps drawn by gen_flag_bank.h.
#include "tools/mkdata/art/gen_flag_bank.h"
#include "tools/mkdata/mkdata.h"

namespace {

bool genFlagBanks(MkOut &out)
{
    const struct {
        uint32_t fileId;
        uint8_t cellW, cellH, texW, texH;
    } banks[] = {{FLAG_FILE_SMALL, 22, 15, 32, 16}, {FLAG_FILE_LARGE, 64, 48, 64, 64}};
    for (const auto &b : banks) {
        // The UI tests check this same writer's output with the game's reader.
        std::vector<uint8_t> file = flagBankWrite(flagBankDataSet(b.cellW, b.cellH, b.texW, b.texH));
        mkAddEntry(out, "0_TEXT.AFS", b.fileId & 0xffff, MkBlock{file, {}, MK_PACK_ZLIB});
    }
    return true;
}

}  // namespace

MKDATA_STEP("flag banks", genFlagBanks);
