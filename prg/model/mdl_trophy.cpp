// The trophies of the trophy room: nineteen simple cups, shields and
// plates of our own, each standing on its base at the origin (pitch units:
// y negative up) and as tall as its camera frames it.  Their faces carry the
// material texture the room sets per trophy; the vertex colours make the
// base darker than the metal.
#include "prg/model/mdl_image.h"

namespace {

enum : uint8_t { SHAPE_CUP = 0, SHAPE_PLATE, SHAPE_SHIELD, SHAPE_GLOBE };

struct TrophyLook {
    float height;       // pitch units, base to top
    float width;        // at its widest
    uint8_t shape;
    uint8_t handles;    // a cup's ears
};
// Twice the height of each trophy's camera target, so it stands centred.
constexpr TrophyLook kLooks[MDL_TROPHIES] = {
    {800, 300, SHAPE_CUP, 1},    {640, 260, SHAPE_CUP, 1},   {360, 260, SHAPE_PLATE, 0},
    {640, 240, SHAPE_CUP, 0},    {400, 200, SHAPE_GLOBE, 0}, {400, 220, SHAPE_SHIELD, 0},
    {700, 280, SHAPE_CUP, 1},    {500, 240, SHAPE_CUP, 0},   {500, 220, SHAPE_SHIELD, 0},
    {400, 220, SHAPE_PLATE, 0},  {380, 180, SHAPE_GLOBE, 0}, {400, 200, SHAPE_CUP, 1},
    {640, 260, SHAPE_CUP, 1},    {500, 240, SHAPE_SHIELD, 0}, {400, 200, SHAPE_GLOBE, 0},
    {500, 260, SHAPE_CUP, 1},    {400, 240, SHAPE_PLATE, 0}, {1000, 360, SHAPE_CUP, 1},
    {800, 300, SHAPE_CUP, 0},
};

const uint8_t kBase[4] = {110, 100, 90, 255};
const uint8_t kMetal[4] = {255, 255, 255, 255};
const uint8_t kTrim[4] = {220, 220, 220, 255};

}  // namespace

MdlMesh mdlTrophyMesh(int32_t t)
{
    const TrophyLook &l = kLooks[t < 0 || t >= int32_t(MDL_TROPHIES) ? 0 : t];
    MdlMesh m;
    float h = l.height, w = l.width * 0.5f;
    // The plinth: a fifth of the height, dark.
    float plinth = -h * 0.18f;
    mdlSlab(&m, 0, plinth, w * 0.8f, w * 0.8f, kBase);
    mdlSlab(&m, plinth, plinth - h * 0.03f, w * 0.6f, w * 0.6f, kTrim);
    float top = plinth - h * 0.03f, body = -h;
    switch (l.shape) {
    case SHAPE_PLATE: {
        // A round plate standing upright on a short foot.
        float foot = top - h * 0.12f;
        mdlSlab(&m, top, foot, w * 0.15f, w * 0.15f, kMetal);
        float r = (foot - body) * 0.5f;
        mdlTaper(&m, foot, foot - r, w * 0.4f, w, 4, kMetal);
        mdlTaper(&m, foot - r, body, w, w * 0.4f, 4, kMetal);
        break;
    }
    case SHAPE_SHIELD: {
        // A flat shield narrowing to its point at the bottom.
        mdlTaper(&m, top, body, w * 0.2f, w, 6, kMetal);
        mdlSlab(&m, body + h * 0.06f, body, w * 1.05f, w * 0.2f, kTrim);
        break;
    }
    case SHAPE_GLOBE: {
        // A ball on a column.
        float neck = top - (top - body) * 0.45f;
        mdlTaper(&m, top, neck, w * 0.3f, w * 0.15f, 3, kMetal);
        float r = (neck - body) * 0.5f;
        mdlTaper(&m, neck, neck - r, w * 0.3f, w, 3, kMetal);
        mdlTaper(&m, neck - r, body, w, w * 0.3f, 3, kMetal);
        break;
    }
    default: {
        // A cup: stem, bowl widening to the rim, and its ears.
        float stem = top - (top - body) * 0.35f;
        mdlTaper(&m, top, stem, w * 0.35f, w * 0.12f, 3, kMetal);
        mdlTaper(&m, stem, body, w * 0.3f, w, 6, kMetal);
        mdlSlab(&m, body + h * 0.03f, body, w * 1.05f, w * 1.05f, kTrim);
        if (l.handles) {
            float y0 = stem - (stem - body) * 0.2f, y1 = body + (stem - body) * 0.15f;
            for (float s : {-1.0f, 1.0f}) {
                const float lo[3] = {s > 0 ? w * 0.8f : -w * 1.35f, y1, -w * 0.06f};
                const float hi[3] = {s > 0 ? w * 1.35f : -w * 0.8f, y0, w * 0.06f};
                mdlVenueBox(&m, lo, hi, kTrim);
            }
        }
        break;
    }
    }
    return m;
}

float mdlTrophyHeight(int32_t t) { return kLooks[t < 0 || t >= int32_t(MDL_TROPHIES) ? 0 : t].height; }

std::vector<uint8_t> mdlTrophyImage(int32_t t)
{
    MdlMesh mesh = mdlTrophyMesh(t);
    // Model space is pitch / 5: the sphere holds the whole trophy.
    float h = mdlTrophyHeight(t) * 0.2f;
    MdlImageSpec s{&mesh, MDL_VF_NORMAL | MDL_VF_COLOUR | MDL_VF_TEX1, MDL_TEXID_TROPHY, 0, nullptr,
                   {0, -h * 0.5f, 0, h}};
    return mdlImageBuild(s);
}
