// Builders of the scene prop files (see gen_props_file.h).  Offsets in a
// relocatable block count from its start; the block's table lists them.
#include "tools/mkdata/model/gen_props_file.h"

#include <cstring>

#include "prg/frontend/fe_extras_screens.h"
#include "prg/scenes/props/prop_files.h"
#include "prg/model/mdl_image.h"
#include "tools/mkdata/art/teximage_write.h"

namespace {

void put32(std::vector<uint8_t> &v, size_t at, uint32_t x) { std::memcpy(&v[at], &x, 4); }

void align16(std::vector<uint8_t> &v)
{
    while (v.size() & 15)
        v.push_back(0);
}

}  // namespace

std::vector<uint8_t> mkListBlock(const std::vector<std::vector<uint8_t>> &items)
{
    std::vector<uint8_t> v(8 + 4 * items.size(), 0);
    put32(v, 0, uint32_t(items.size()));
    put32(v, 4, 8);
    for (size_t i = 0; i < items.size(); i++) {
        align16(v);
        put32(v, 8 + 4 * i, uint32_t(v.size()));
        v.insert(v.end(), items[i].begin(), items[i].end());
    }
    align16(v);
    return v;
}

namespace {

// A 16 x 16 picture: a field of `base` with a band of `band` (a flag, a
// scarf, a board).
bool picture(uint32_t number, const uint8_t base[3], const uint8_t band[3], int32_t bandRows,
             std::vector<uint8_t> *out, std::string *why)
{
    std::vector<uint8_t> rgba(16 * 16 * 4);
    for (int32_t y = 0; y < 16; y++) {
        for (int32_t x = 0; x < 16; x++) {
            const uint8_t *c = (y >= 8 - bandRows / 2 && y < 8 + bandRows / 2) ? band : base;
            uint8_t *p = &rgba[size_t(4 * (16 * y + x))];
            p[0] = c[0], p[1] = c[1], p[2] = c[2], p[3] = 255;
        }
    }
    return mkTexImageFromRgba(number, 4, 16, 16, rgba.data(), out, why);
}

// A set file: a relocatable list of sub-blocks, each a 32-byte header
// (its payload's size) and the payload.
std::vector<uint8_t> setBlock(const std::vector<std::vector<uint8_t>> &subs)
{
    uint32_t n = uint32_t(subs.size());
    std::vector<uint8_t> v(8 + 4 * n, 0);
    put32(v, 0, n);
    put32(v, 4, 8);
    for (uint32_t i = 0; i < n; i++) {
        align16(v);
        put32(v, 8 + 4 * i, uint32_t(v.size()));
        std::vector<uint8_t> header(32, 0);
        put32(header, 4, uint32_t(subs[i].size()));
        v.insert(v.end(), header.begin(), header.end());
        v.insert(v.end(), subs[i].begin(), subs[i].end());
    }
    return v;
}

}  // namespace

bool mkPropSetFile(std::vector<uint8_t> *out, std::string *why)
{
    static const uint8_t kBase[3][3] = {{230, 230, 235}, {200, 30, 40}, {40, 60, 150}};
    static const uint8_t kBand[3][3] = {{30, 30, 30}, {240, 240, 240}, {250, 200, 30}};
    static const int32_t kRows[3] = {12, 4, 6};   // board, scarf, flag
    std::vector<std::vector<uint8_t>> meshes(3), textures(3);
    for (uint32_t i = 0; i < 3; i++) {
        if (!picture(0, kBase[i], kBand[i], kRows[i], &meshes[i], why) ||
            !picture(PHS_PROP_TEXTURE_FIRST + i, kBand[i], kBase[i], kRows[i], &textures[i], why))
            return false;
    }
    // The scenes' data table: one record of four words.
    std::vector<uint8_t> record(16, 0);
    put32(record, 0, 3);
    *out = setBlock({mkListBlock(meshes), mkListBlock(textures), mkListBlock({record})});
    return true;
}

bool mkStretcherSetFile(std::vector<uint8_t> *out, std::string *why)
{
    // One mesh, the stretcher's model image; one texture, its canvas.
    static const uint8_t kCanvas[3] = {230, 120, 30}, kSeam[3] = {240, 240, 240};
    std::vector<uint8_t> canvas;
    if (!picture(PHS_STRETCHER_TEXTURE, kCanvas, kSeam, 2, &canvas, why))
        return false;
    *out = setBlock({mkListBlock({mdlStretcherImage()}), mkListBlock({canvas})});
    return true;
}

namespace {

// A placement list: `rows` rows of `across` figures facing the pitch, in
// front of the camera's stand, each set a little apart from the others.
// Few: every figure is a model instance of the model layer's 32.
std::vector<uint8_t> crowdList(uint32_t n, int32_t rows, int32_t across, float z0)
{
    std::vector<uint8_t> v(4, 0);
    put32(v, 0, uint32_t(rows * across));
    for (int32_t r = 0; r < rows; r++) {
        for (int32_t i = 0; i < across; i++) {
            float p[8] = {};
            p[0] = -60.0f * float(across - 1) / 2.0f + 60.0f * float(i) + float(r & 1) * 30.0f;
            p[1] = -14.0f * float(r);
            p[2] = z0 + 36.0f * float(r) + 8.0f * float(n % 4);
            p[5] = 3.14159265f;
            size_t at = v.size();
            v.resize(at + sizeof p);
            std::memcpy(&v[at], p, sizeof p);
        }
    }
    return v;
}

}  // namespace

bool mkCrowdSetFile(uint32_t n, std::vector<uint8_t> *out, std::string *why)
{
    // Four pairs of pictures: a shirt colour and a scarf colour each.
    static const uint8_t kShirt[4][3] = {{200, 40, 40}, {30, 80, 200}, {240, 240, 240}, {250, 200, 30}};
    static const uint8_t kScarf[4][3] = {{250, 250, 250}, {240, 200, 20}, {20, 20, 20}, {30, 140, 60}};
    std::vector<std::vector<uint8_t>> images(PHS_CROWD_TEXTURES);
    for (uint32_t k = 0; k < PHS_CROWD_TEXTURES; k++) {
        const uint8_t *base = (k & 1) ? kScarf[k / 2] : kShirt[k / 2];
        const uint8_t *band = (k & 1) ? kShirt[k / 2] : kScarf[k / 2];
        if (!picture(PHS_CROWD_TEXTURE_FIRST + k, base, band, 4, &images[k], why))
            return false;
    }
    std::vector<uint8_t> lists = mkListBlock({crowdList(n, 2, 6, 1700.0f), crowdList(n, 2, 4, 1500.0f)});
    *out = setBlock({mkListBlock({mdlCrowdFigureImage()}), mkListBlock(images), lists});
    return true;
}

std::vector<uint8_t> mkStretcherMotionPack()
{
    // Entry 0: the stretcher's course through the scene, five seconds at
    // 60 frames a second, at the base rate.
    std::vector<uint8_t> carry(8, 0);
    const float one = 1.0f;
    put32(carry, 0, 300);
    std::memcpy(&carry[4], &one, 4);
    return mkListBlock({carry});
}

bool mkShootoutSetFile(std::vector<uint8_t> *out, std::string *why)
{
    static const uint8_t kLabel[3] = {40, 120, 220}, kBand[3] = {245, 245, 245};
    std::vector<uint8_t> label;
    if (!picture(PHS_BOTTLE_TEXTURE, kLabel, kBand, 2, &label, why))
        return false;
    *out = setBlock({mkListBlock({mdlBottleImage()}), mkListBlock({label})});
    return true;
}

std::vector<uint8_t> mkShootoutMotionPack()
{
    // A bottle's course through its drinking motion (picked up, drunk from,
    // put down), as long as the drinking clips at the base rate.
    static const uint32_t kFrames[3] = {400, 460, 560};
    const float one = 1.0f;
    std::vector<std::vector<uint8_t>> entries;
    for (uint32_t f : kFrames) {
        std::vector<uint8_t> e(8, 0);
        put32(e, 0, f);
        std::memcpy(&e[4], &one, 4);
        entries.push_back(e);
    }
    return mkListBlock(entries);
}

bool mkShowPropSetFile(int32_t file, std::vector<uint8_t> *out, std::string *)
{
    // File 0 holds trophies 0 and 1, file 1 trophies 2 and 3; both the
    // stand.  Vertex coloured: no textures.
    int32_t first = (file & 1) * 2;
    *out = setBlock({mkListBlock({mdlShowTrophyImage(first), mdlShowTrophyImage(first + 1), mdlShowStandImage()}),
                     mkListBlock({})});
    return true;
}

bool mkKitPackFile(uint32_t k, std::vector<uint8_t> *out, std::string *why)
{
    static const uint8_t kShirt[4][3] = {{250, 250, 250}, {20, 20, 20}, {240, 200, 20}, {30, 150, 60}};
    static const uint8_t kStripe[3] = {120, 120, 120};
    std::vector<uint8_t> image;
    if (!picture(PHS_KIT_TEXTURE_FIRST + k, kShirt[k & 3], kStripe, 2, &image, why))
        return false;
    *out = mkListBlock({image});
    return true;
}

std::vector<uint8_t> mkPropMotionPack()
{
    // Entry 0: the standing prop (one frame); entry 1: the held prop's
    // swing, a 60-frame cycle at the base rate.
    std::vector<uint8_t> stand(8, 0), swing(8, 0);
    const float one = 1.0f;
    put32(stand, 0, 1);
    std::memcpy(&stand[4], &one, 4);
    put32(swing, 0, 60);
    std::memcpy(&swing[4], &one, 4);
    return mkListBlock({stand, swing});
}

std::vector<uint8_t> mkShowPropDataPack()
{
    // The trophy standing still (one frame), and held up and swung from
    // side to side, a cycle of a second and a half at the base rate.
    std::vector<uint8_t> still(8, 0), raise(8, 0);
    const float one = 1.0f;
    put32(still, 0, 1);
    std::memcpy(&still[4], &one, 4);
    put32(raise, 0, 90);
    std::memcpy(&raise[4], &one, 4);
    return mkListBlock({still, raise});
}

bool mkTrophyModelFile(std::vector<uint8_t> *out, std::string *)
{
    // Every trophy stands where the room's cameras look: on the origin.
    std::vector<std::vector<uint8_t>> entries;
    for (int32_t t = 0; t < int32_t(MDL_TROPHIES); t++) {
        std::vector<uint8_t> image = mdlTrophyImage(t);
        std::vector<uint8_t> e(FE_TROPHY_ENTRY_HEAD, 0);
        put32(e, 12, uint32_t(image.size()));
        e.insert(e.end(), image.begin(), image.end());
        entries.push_back(std::move(e));
    }
    *out = mkListBlock(entries);
    return true;
}

bool mkTrophyPackFile(std::vector<uint8_t> *out, std::string *why)
{
    // The metals: a bright band across a darker face, so the turning
    // trophy catches the light; the reflection a sky over a floor.
    static const uint8_t kFace[3][3] = {{150, 86, 40}, {160, 164, 172}, {196, 150, 40}};
    static const uint8_t kShine[3][3] = {{235, 170, 110}, {250, 250, 255}, {255, 236, 140}};
    static const uint32_t kNumbers[3] = {FE_TROPHY_TEX_BRONZE, FE_TROPHY_TEX_SILVER, FE_TROPHY_TEX_GOLD};
    std::vector<std::vector<uint8_t>> images(4);
    for (int32_t k = 0; k < 3; k++)
        if (!picture(kNumbers[k], kFace[k], kShine[k], 4, &images[size_t(k)], why))
            return false;
    static const uint8_t kSky[3] = {120, 150, 200}, kFloor[3] = {60, 50, 45};
    if (!picture(FE_TROPHY_TEX_ENV, kSky, kFloor, 8, &images[3], why))
        return false;
    *out = mkListBlock(images);
    return true;
}
