// UI layouts and layout packs, compiled from the descriptions in data/ui/.

#include "tools/mkdata/ui/gen_layout_compile.h"
#include "tools/mkdata/mkdata.h"

namespace {

// 0_TEXT.AFS indexes of the demonstration layouts (file ids 0x10084, 0x10085)
// and of the pack holding both (0x10086), clear of the ceremony show's
// motion files (0x10022-0x10036).
enum : uint32_t { LAY_DEMO_SQUARE = 132, LAY_DEMO_BLINK = 133, LAY_DEMO_PACK = 134 };

bool compileFile(MkOut &out, const char *name, std::vector<uint8_t> *bytes)
{
    std::string path = out.srcDir + "/ui/" + name;
    std::string text;
    if (!mkReadFile(path, &text))
        return false;
    std::string err;
    if (!layCompile(text, bytes, &err)) {
        mkError("%s: %s", path.c_str(), err.c_str());
        return false;
    }
    return true;
}

bool genLayouts(MkOut &out)
{
    std::vector<uint8_t> square, blink, pack;
    if (!compileFile(out, "demo_square.lay", &square) || !compileFile(out, "demo_blink.lay", &blink))
        return false;
    if (!layPackBuild({square, blink}, true, &pack)) {
        mkError("layout pack too large");
        return false;
    }
    mkAddEntry(out, "0_TEXT.AFS", LAY_DEMO_SQUARE, MkBlock{square, {}, MK_PACK_ZLIB});
    mkAddEntry(out, "0_TEXT.AFS", LAY_DEMO_BLINK, MkBlock{blink, {}, MK_PACK_STORED});
    mkAddEntry(out, "0_TEXT.AFS", LAY_DEMO_PACK, MkBlock{pack, {}, MK_PACK_ZLIB});
    return true;
}

}  // namespace

MKDATA_STEP("ui layouts", genLayouts);
