// libFuzzer target over texture images from outside: any bytes are either
// refused by the header check, or uploaded to a device texture and edited
// in full without reading or writing outside the block.
#include <cstdint>
#include <cstring>
#include <vector>

#include "gd/gd.h"
#include "gfx/tex_local.h"

// The registry's marks: the editing calls ask for rebuilds, which this
// target does not need.
void gfxTexMarkReload(uint32_t) {}
void gfxTexMarkPaletteDirty(uint32_t) {}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static GdDevice *dev = gdCreateNullDevice();
    if (size > (1u << 20) || gfxTexImageCheck(data, (uint32_t)size) != TEX_CHECK_OK)
        return 0;
    // An exact copy, so one byte past the block is caught.
    std::vector<uint8_t> block(data, data + size);
    Texture *t = (Texture *)block.data();
    const uint8_t *px = t->pixelOffset && t->pixelOffset < t->size ? block.data() + t->pixelOffset : nullptr;
    const uint8_t *pal = t->paletteOffset ? block.data() + t->paletteOffset : nullptr;
    uint8_t partial = 0;
    gdRelease(texDeviceTextureBuild(dev, GD_FMT_X8R8G8B8, t, px, pal, &partial));
    std::vector<uint8_t> out(gfxTexPixelBytes(t) + 1024);
    gfxTexReadPixels(t, out.data());
    gfxTexGetPaletteLinear(t, out.data());
    int16_t rect[4] = {-5, -3, 40, 300};
    std::vector<uint8_t> rows(300 * 40 * 4);
    gfxTexReadRect(t, rows.data(), rect);
    TexRect r{-3, -3, -70, 70};
    gfxTexBlitKeyed(t, t, 1, 9, 4, &r);
    gfxTexBlitIndexed(t, t, -2, 5, 3);
    gfxTexShrinkCopy(t, t);
    gfxTexBuildMips(t);
    gfxTexPaletteLerp(t, t, t, 3, 7, 0, 300);
    return 0;
}
