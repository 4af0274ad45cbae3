// The team change screen's layout (65888, team_change_layout.cpp) and its
// texture pack (shared resource 12).
#include <string>

#include "tools/mkdata/mkdata.h"
#include "tools/mkdata/ui/gen_layout_compile.h"
#include "tools/mkdata/ui/team_change_layout.h"

namespace {

enum : uint32_t { LAY_TEAM_CHANGE = 0x160, PACK_TEAM_CHANGE = 21, TEX_TEAM_CHANGE = 24116 };

// The pack holds the screen's backdrop texture: a plain dark gradient.
std::vector<uint8_t> backdrop()
{
    enum { SIZE = 32 };
    std::vector<uint8_t> p(size_t(4 * SIZE * SIZE));
    for (int y = 0; y < SIZE; y++)
        for (int x = 0; x < SIZE; x++) {
            uint8_t *px = &p[size_t(4 * (y * SIZE + x))];
            px[0] = uint8_t(16 + y);
            px[1] = uint8_t(28 + y);
            px[2] = uint8_t(64 + 2 * y);
            px[3] = 255;
        }
    return p;
}

bool genTeamChange(MkOut &out)
{
    std::vector<uint8_t> bytes, image, pack;
    std::string err;
    if (!layCompile(mkTeamChangeLayoutText(), &bytes, &err)) {
        mkError("team change layout: %s", err.c_str());
        return false;
    }
    mkAddEntry(out, "0_TEXT.AFS", LAY_TEAM_CHANGE, MkBlock{bytes, {}, MK_PACK_ZLIB});
    if (!texImage32(TEX_TEAM_CHANGE, 32, 32, backdrop(), &image) ||
        !texPackBuild({TexPackItem{"tcback", image}}, true, &pack)) {
        mkError("team change texture pack");
        return false;
    }
    for (const char *archive : {"E_TEXT.AFS", "S_TEXT.AFS"})
        mkAddEntry(out, archive, PACK_TEAM_CHANGE, MkBlock{pack, {}, MK_PACK_ZLIB});
    return true;
}

}  // namespace

MKDATA_STEP("team change layout and textures", genTeamChange);
