// The two team banners: 64 x 48 textures of 4-bit indices (numbers 16998
// home and 16999 away) made when the venue loads, given their base image
// and their three team colours when the colour file arrives, copied for
// the scenes that show them, and bound to the banner object's materials.
#include <cstdio>
#include <cstring>

#include "gfx/tex.h"
#include "prg/model/mdl_venue.h"
#include "prg/model/mdl_work.h"
#include "prg/scene/venue_sets.h"
#include "prg/venue/vn_local.h"

namespace {

enum : uint32_t { BANNER_STORE = 4096, BANNER_GROUP = 3, FIXED_FIRST = 3, PALETTE = 16, OPAQUE = 128 };

struct Banner {
    alignas(16) uint8_t store[BANNER_STORE];
    Texture *texture;      // in store, or a copy of the scenes' texture
    uint8_t  copied;       // texture was re-made from texture 28990 + i (heap)
};
Banner s_banner[2];

// The kit colour's triple of f, when its two nibbles name one colour.
const uint8_t kTriple[15][3] = {
    {0, 7, 0},   {1, 7, 1},   {2, 7, 2},   {3, 0, 3},   {12, 7, 12}, {5, 7, 5},   {0, 6, 0},    {7, 0, 7},
    {0, 7, 0},   {9, 7, 9},   {10, 7, 10}, {11, 7, 11}, {12, 7, 12}, {2, 13, 2},  {14, 0, 14},
};

uint32_t consoleColour(const uint8_t rgba[4])
{
    return uint32_t(rgba[0]) | uint32_t(rgba[1]) << 8 | uint32_t(rgba[2]) << 16 | uint32_t(OPAQUE) << 24;
}

void release(Banner &b)
{
    if (!b.texture)
        return;
    gfxTexRelease(b.texture);
    if (b.copied)
        vnFree(b.texture);
    b.texture = nullptr;
    b.copied = 0;
}

void bindBanners(MdlWork *w)
{
    mdlWorkSetTexture(w, VSET_TEXID_BANNER_HOME, VN_BANNER_TEXTURE);
    mdlWorkSetTexture(w, VSET_TEXID_BANNER_AWAY, VN_BANNER_TEXTURE + 1);
}

// The banner object's hooks: its record made, the banners to material
// slots 0 and 1 and its advertising images to their textures; every frame,
// the banners again (a copy may have re-made one).
void bannerMade(MdlWork *w)
{
    bindBanners(w);
    static const uint16_t kImages[5] = {VSET_TEXID_ADVERT_C, VSET_TEXID_ADVERT_C, VSET_TEXID_ADVERT_B,
                                        VSET_TEXID_ADVERT_A, VSET_TEXID_ADVERT_D};
    static const uint32_t kTextures[5] = {9904, 9904, 9905, 9906, 9907};
    for (int i = 0; i < 5; i++)
        mdlWorkSetTexture(w, kImages[i], kTextures[i]);
}

}  // namespace

int32_t scnVenueBannerColours(int32_t kitColour, uint8_t out[3])
{
    int32_t f = kitColour & 15, g = (kitColour >> 4) & 15;
    if (f == 15 && g == 15) {
        out[0] = out[1] = out[2] = 0;
        return 0;
    }
    if (g == f || g == f + 8) {
        std::memcpy(out, kTriple[f], 3);
        return 0;
    }
    out[0] = uint8_t(f);
    out[1] = uint8_t(g);
    out[2] = 0;
    return 1;
}

void vnBannersCreate()
{
    vnBannersRelease();
    uint32_t need = gfxTexImageSize(TEX_TYPE_4, VCOL_BANNER_W, VCOL_BANNER_H);
    for (uint32_t i = 0; i < 2 && need <= BANNER_STORE; i++) {
        Banner &b = s_banner[i];
        std::memset(b.store, 0, sizeof b.store);
        b.texture = gfxTexImageBuildHeader(b.store, VN_BANNER_TEXTURE + i, TEX_TYPE_4, VCOL_BANNER_W, VCOL_BANNER_H, 0);
        if (b.texture)
            TexAdd(b.texture);
    }
}

void vnBannersRelease()
{
    for (Banner &b : s_banner)
        release(b);
}

// The colour file: for banner i (0 home, 1 away) the base image and the
// three colours of the side's kit colour value; palette entries 0-2 take
// those colours from the file's list, 3-15 the base images' own.
void vnColoursArrived(const uint8_t *file, uint32_t bytes)
{
    VcolHeader h;
    if (!file || bytes < sizeof h) {
        std::fprintf(stderr, "venue: the colour file is shorter than its header; the banners stay blank\n");
        venueRes.refused++;
        return;
    }
    std::memcpy(&h, file, sizeof h);
    uint64_t colourEnd = uint64_t(h.colourOffset) + 4ull * h.colourCount;
    uint64_t imageEnd = uint64_t(h.imageOffset) + uint64_t(VCOL_BANNER_BYTES) * h.imageCount;
    if (h.magic != VCOL_MAGIC || h.colourCount == 0 || h.imageCount < VCOL_BANNER_IMAGES || colourEnd > bytes ||
        imageEnd > bytes) {
        std::fprintf(stderr, "venue: the colour file's tables lie outside it; the banners stay blank\n");
        venueRes.refused++;
        return;
    }
    for (uint32_t i = 0; i < 2; i++) {
        Texture *t = s_banner[i].texture;
        if (!t || s_banner[i].copied)
            continue;
        uint8_t colours[3];
        int32_t group = scnVenueBannerColours(venueSetup.kitColour[i], colours);
        uint32_t image = uint32_t(group) * BANNER_GROUP +
                         (i + venueSetup.weather + venueSetup.timeOfDay + venueSetup.stadium) % BANNER_GROUP;
        venueRes.bannerImage[i] = uint8_t(image);
        std::memcpy(gfxTexImageData(t), file + h.imageOffset + image * VCOL_BANNER_BYTES, VCOL_BANNER_BYTES);
        for (int32_t k = 0; k < 3; k++) {
            // A colour past the file's list takes its first.
            uint8_t c = colours[k] < h.colourCount ? colours[k] : 0;
            venueRes.bannerColours[i][k] = c;
            *gfxTexPaletteEntry(t, k) = consoleColour(file + h.colourOffset + 4u * c);
        }
        for (uint32_t k = FIXED_FIRST; k < PALETTE; k++)
            *gfxTexPaletteEntry(t, int32_t(k)) = consoleColour(vcolBannerFixed[k - FIXED_FIRST]);
        gfxTexMarkReload(t->number);
    }
}

void scnVenueCopyTextures(int32_t i)
{
    if (i < 0 || i > 1 || !s_banner[i].texture)
        return;
    const Texture *target = gfxTexGetSource(VN_BANNER_COPY + uint32_t(i));
    if (!target)
        return;
    Texture *banner = s_banner[i].texture;
    if (target->format == banner->format && target->width == banner->width && target->height == banner->height) {
        gfxTexCopyImage(const_cast<Texture *>(target), banner);
        gfxTexMarkReload(VN_BANNER_COPY + uint32_t(i));
        return;
    }
    // Another layout: the banner becomes a copy of the target, registered again.
    Texture *copy = gfxTexDuplicate(target, VN_BANNER_TEXTURE + uint32_t(i));
    if (!copy)
        return;
    release(s_banner[i]);
    s_banner[i].texture = copy;
    s_banner[i].copied = 1;
    TexAdd(copy);
}

void vnBannerHooksInstall(int32_t on)
{
    mdlVenueBannerHooksSet(on ? bannerMade : nullptr, on ? bindBanners : nullptr);
}
