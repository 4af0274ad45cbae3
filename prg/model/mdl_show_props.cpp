// The ceremony show's props: four trophies of our own (a two-handled cup,
// a tall cup, a plate on a foot and a globe on a column), one per show type
// modulo 4, and the stand the trophy waits on until the captain lifts it.
// Vertex coloured, in pitch units stored as model space (y negative up),
// each standing on its base at the origin.
#include <cstddef>

#include "prg/model/mdl_image.h"
#include "prg/model/mdl_mesh.h"

namespace {

const uint8_t kGold[4] = {232, 190, 64, 255};
const uint8_t kGoldDark[4] = {176, 132, 40, 255};
const uint8_t kSilver[4] = {210, 214, 222, 255};
const uint8_t kSilverDark[4] = {140, 146, 156, 255};
const uint8_t kBase[4] = {40, 34, 30, 255};
const uint8_t kCloth[4] = {28, 40, 110, 255};   // replaced by the team texture's shirt
const uint8_t kTrim[4] = {200, 200, 210, 255};

// The trophy's foot: a dark block and a metal collar.
float foot(MdlMesh *m, float h, float w, const uint8_t metal[4])
{
    float top = -h * 0.16f;
    mdlSlab(m, 0.0f, top, w * 0.7f, w * 0.7f, kBase);
    mdlSlab(m, top, top - h * 0.03f, w * 0.5f, w * 0.5f, metal);
    return top - h * 0.03f;
}

void ears(MdlMesh *m, float y0, float y1, float w, const uint8_t colour[4])
{
    for (float s : {-1.0f, 1.0f}) {
        const float lo[3] = {s > 0 ? w * 0.8f : -w * 1.4f, y1, -w * 0.07f};
        const float hi[3] = {s > 0 ? w * 1.4f : -w * 0.8f, y0, w * 0.07f};
        mdlVenueBox(m, lo, hi, colour);
    }
}

MdlMesh trophy(int32_t kind)
{
    // About 60 cm tall (a metre is some 230 pitch units).
    const float h = 140.0f, w = 30.0f;
    MdlMesh m;
    switch (kind & 3) {
    case 0: {
        float top = foot(&m, h, w, kGoldDark);
        float stem = top - (top + h) * 0.35f;
        mdlTaper(&m, top, stem, w * 0.35f, w * 0.12f, 3, kGold);
        mdlTaper(&m, stem, -h, w * 0.3f, w, 6, kGold);
        mdlSlab(&m, -h + h * 0.03f, -h, w * 1.05f, w * 1.05f, kGoldDark);
        ears(&m, stem - (stem + h) * 0.2f, -h + (stem + h) * 0.15f, w, kGoldDark);
        break;
    }
    case 1: {
        float top = foot(&m, h * 1.2f, w * 0.8f, kSilverDark);
        float stem = top - (top + h * 1.2f) * 0.3f;
        mdlTaper(&m, top, stem, w * 0.25f, w * 0.1f, 3, kSilver);
        mdlTaper(&m, stem, -h * 1.2f, w * 0.2f, w * 0.7f, 8, kSilver);
        break;
    }
    case 2: {
        float top = foot(&m, h, w, kGoldDark);
        float neck = top - h * 0.12f;
        mdlSlab(&m, top, neck, w * 0.15f, w * 0.15f, kGold);
        float r = (neck + h) * 0.5f;
        mdlTaper(&m, neck, neck - r, w * 0.4f, w * 1.2f, 4, kGold);
        mdlTaper(&m, neck - r, -h, w * 1.2f, w * 0.4f, 4, kGold);
        break;
    }
    default: {
        float top = foot(&m, h, w, kSilverDark);
        float neck = top - (top + h) * 0.45f;
        mdlTaper(&m, top, neck, w * 0.3f, w * 0.15f, 3, kSilver);
        float r = (neck + h) * 0.5f;
        mdlTaper(&m, neck, neck - r, w * 0.3f, w, 3, kSilver);
        mdlTaper(&m, neck - r, -h, w, w * 0.3f, 3, kSilver);
        break;
    }
    }
    return m;
}

// The vertices from `from` on sample the team texture at the centre of the
// atlas rectangle r (pixels); white, so the texture gives their colour.
void teamUv(MdlMesh *m, size_t from, const int32_t r[4])
{
    const float u = float(r[0] + r[2]) * 0.5f / float(MDL_KIT_SIZE), v = float(r[1] + r[3]) * 0.5f / float(MDL_KIT_SIZE);
    for (size_t i = from; i < m->vertices.size(); i++) {
        MdlMeshVertex &x = m->vertices[i];
        x.uv[0] = u, x.uv[1] = v;
        for (uint8_t &c : x.colour)
            c = 255;
    }
}

// A cloth-covered table, a little under a metre tall, with a light top:
// the cloth in the shown team's shirt colour, the top in its band's.
MdlMesh stand()
{
    const float h = MDL_SHOW_STAND_HEIGHT, w = 90.0f;
    MdlMesh m;
    int32_t shirt[4];
    mdlKitRegion(MDL_PART_SHIRT, shirt);
    // The shirt above its band, and the band.
    const int32_t cloth[4] = {shirt[0], shirt[1], shirt[2], shirt[1] + MDL_KIT_BAND_TOP};
    const int32_t band[4] = {shirt[0], shirt[1] + MDL_KIT_BAND_TOP, shirt[2], shirt[1] + MDL_KIT_BAND_BOTTOM};
    mdlSlab(&m, 0.0f, -h + 6.0f, w, w, kCloth);
    teamUv(&m, 0, cloth);
    size_t top = m.vertices.size();
    mdlSlab(&m, -h + 6.0f, -h, w + 4.0f, w + 4.0f, kTrim);
    teamUv(&m, top, band);
    return m;
}

std::vector<uint8_t> image(const MdlMesh &mesh, float height, uint16_t texture)
{
    // Model space is pitch / 5: the sphere holds the whole prop.
    float r = height * 0.2f;
    uint8_t format = MDL_VF_NORMAL | MDL_VF_COLOUR | (texture ? MDL_VF_TEX1 : 0);
    MdlImageSpec s{&mesh, format, texture, 0, nullptr, {0, -r * 0.5f, 0, r}};
    return mdlImageBuild(s);
}

}  // namespace

std::vector<uint8_t> mdlShowTrophyImage(int32_t kind) { return image(trophy(kind), 170.0f, 0); }

std::vector<uint8_t> mdlShowStandImage() { return image(stand(), MDL_SHOW_STAND_HEIGHT + 60.0f, MDL_TEXID_SHOW_TEAM); }
