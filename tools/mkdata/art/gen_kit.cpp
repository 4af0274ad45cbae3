// The kit texture pack: design part sheets, the target textures the parts
// are drawn into, and the preview sheets, each registered under its
// resource id (the pack has no names).
#include <cstring>

#include "tools/mkdata/art/gen_kit_art.h"
#include "tools/mkdata/mkdata.h"
#include "tools/mkdata/art/teximage_write.h"

namespace {

// The program's static resource names: the images register under their ids.
struct KitResId {
    uint32_t id;
    const char *name;
};
const KitResId kStaticNames[] = {
#include "prg/ui/sprite/uitex_names.inc"
};

uint32_t kitResId(const char *name)
{
    for (const KitResId &k : kStaticNames)
        if (!strcmp(k.name, name))
            return k.id;
    return 0;
}

bool genKitPack(MkOut &out)
{
    std::vector<MkTexPackItem> items;
    for (const KitArtImage &a : kitArtAll()) {
        MkTexImageDesc d;
        d.number = kitResId(a.name);
        d.type = 2;
        d.width = a.w;
        d.height = a.h;
        d.pixels = a.pixels;
        for (uint32_t c : a.palette)
            d.palette.push_back(mkTexColour((uint8_t)c, (uint8_t)(c >> 8), (uint8_t)(c >> 16), (uint8_t)(c >> 24)));
        MkTexPackItem item;
        std::string why;
        if (!d.number || !mkTexImage(d, &item.image, &why)) {
            mkError("kit texture %s: %s", a.name, why.c_str());
            return false;
        }
        items.push_back(std::move(item));
    }
    std::vector<uint8_t> pack;
    std::string why;
    if (!mkTexPack(items, true, &pack, &why)) {
        mkError("kit texture pack: %s", why.c_str());
        return false;
    }
    mkAddEntry(out, "0_TEXT.AFS", KIT_FILE_PACK & 0xffff, MkBlock{pack, {}, MK_PACK_ZLIB});
    return true;
}

}  // namespace

MKDATA_STEP("kit textures", genKitPack);
