// mkdata step for the venue's resource sets: the common environment file,
// the pitch, three stadium designs shared by the 30 stadiums (stands with
// their upper tiers, roofs, back walls and fixtures numbered as the culling
// numbers the venue parts), the ground round them, the crowd of each side at
// each supporter level with its 32 frames, the boards with the season's
// advertising, the dugouts and tunnel, the stand decorations, and the colour
// file with the six banner base images.  Simple geometry and small textures
// drawn here: the match is drawn without a GPU.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "fs/datablock_pack.h"
#include "gfx/tex.h"
#include "prg/model/mdl_image.h"
#include "prg/model/mdl_mesh.h"
#include "prg/scene/scene.h"
#include "prg/scene/venue_sets.h"
#include "tools/mkdata/art/teximage_write.h"
#include "tools/mkdata/mkdata.h"

namespace {

typedef std::vector<uint8_t> Bytes;

enum : int32_t { DESIGNS = 3, SIDES = 4, TEX_W = 64, TEX_H = 32 };

// Stand geometry in pitch units (256 a metre, y up is negative).
constexpr float STEP_DEPTH = 640.0f, STEP_RISE = 300.0f, LOWER_STEPS = 4, UPPER_STEPS = 4;
constexpr float UPPER_LIFT = 1700.0f, ROOF_Y = -4200.0f, WALL_DEPTH = 200.0f, ROW_HEIGHT = 240.0f;
constexpr float PERSON_SPAN = 1024.0f;   // pitch units one crowd texture spans (8 people)
// The main stand: the +z side, where the side cameras stand.
constexpr int32_t MAIN_SIDE = 3;

// Per side: stand, upper part, element of part 1 (roof), copy (back wall).
const uint8_t kStandPart[SIDES] = {10, 11, 12, 13};
const uint8_t kUpperPart[SIDES] = {24, 25, 26, 27};
const uint8_t kRoofElement[SIDES] = {1, 2, 3, 4};
const uint8_t kCopyPart[SIDES] = {18, 19, 20, 21};
// The upper tiers (steps, crowd and decorations) are element 1 of their
// part: the element the culling hides from the cameras at or over that side
// while it leaves the rest of the part shown.
constexpr uint32_t UPPER_TIER_ELEMENT = 1;

struct Design {
    uint8_t upper[SIDES];    // the side has an upper tier
    uint8_t roof[SIDES];
    uint8_t seat[4], seatAlt[4], concrete[4], roofColour[4];
};
const Design kDesigns[DESIGNS] = {
    {{1, 1, 1, 1}, {1, 1, 1, 1}, {170, 30, 36, 255}, {200, 200, 204, 255}, {128, 128, 134, 255}, {210, 214, 220, 255}},
    {{0, 0, 0, 0}, {0, 0, 1, 1}, {30, 60, 150, 255}, {60, 110, 190, 255}, {140, 136, 126, 255}, {90, 96, 110, 255}},
    {{0, 0, 1, 1}, {0, 0, 1, 1}, {30, 110, 60, 255}, {230, 200, 40, 255}, {118, 120, 128, 255}, {180, 184, 190, 255}},
};

// -------------------------------------------------------------- geometry

// A box of a side's stand in its own frame: depth d0-d1 out from the
// stand's inner edge, y0-y1, along the side u0-u1.
void sideBox(MdlMesh *m, int32_t side, float d0, float d1, float y0, float y1, float u0, float u1, const uint8_t c[4])
{
    const float ex = SCN_STAND_END_X, sz = SCN_STAND_SIDE_Z;
    float lo[3], hi[3];
    lo[1] = y0, hi[1] = y1;
    switch (side) {
    case 0: lo[0] = ex + d0, hi[0] = ex + d1, lo[2] = u0, hi[2] = u1; break;
    case 1: lo[0] = -ex - d1, hi[0] = -ex - d0, lo[2] = u0, hi[2] = u1; break;
    case 2: lo[2] = -sz - d1, hi[2] = -sz - d0, lo[0] = u0, hi[0] = u1; break;
    default: lo[2] = sz + d0, hi[2] = sz + d1, lo[0] = u0, hi[0] = u1; break;
    }
    mdlVenueBox(m, lo, hi, c);
}

// A quad facing the pitch at depth d of a side, y0 (bottom) to y1, u0-u1;
// its texture repeats `repeat` times along it.
void sideQuad(MdlMesh *m, int32_t side, float d, float y0, float y1, float u0, float u1, float repeat,
              const uint8_t c[4])
{
    const float ex = SCN_STAND_END_X, sz = SCN_STAND_SIDE_Z;
    float a[3], b[3], cc[3], dd[3], n[3] = {0, 0, 0};
    auto at = [&](float *p, float u, float y) {
        p[1] = y;
        switch (side) {
        case 0: p[0] = ex + d, p[2] = -u; break;
        case 1: p[0] = -ex - d, p[2] = u; break;
        case 2: p[2] = -sz - d, p[0] = -u; break;
        default: p[2] = sz + d, p[0] = u; break;
        }
    };
    at(a, u0, y1), at(b, u1, y1), at(cc, u1, y0), at(dd, u0, y0);
    if (side < 2)
        n[0] = side == 0 ? -1.0f : 1.0f;
    else
        n[2] = side == 2 ? 1.0f : -1.0f;
    if (side == 0 || side == 2) {
        // Mirrored sides run u the other way so the quad still reads left to right.
        std::swap(a, b);
        std::swap(cc, dd);
    }
    const float uv[4] = {0, 0, repeat, 1};
    mdlVenueQuad(m, a, b, cc, dd, n, c, uv);
}

float sideHalf(int32_t side) { return side < 2 ? SCN_STAND_SIDE_Z : SCN_STAND_END_X; }

// The height of a side's back wall and roof: over its top tier.
float roofY(const Design &d, int32_t side) { return d.upper[side] ? ROOF_Y : -LOWER_STEPS * STEP_RISE - 900; }

// The part test of a side's roof.  The side cameras look from over the main
// stand, with their eyes above its roof and back over it once play nears
// that side (kind 2's 5800 up, 12426 behind the target): there its roof lies
// between the eye and the pitch.  So the main stand's roof goes with its
// upper tier (hidden from those cameras whatever the target), not to
// element 4 of part 1, which the culling shows again while the target is
// near that side; the other roofs are part 1's elements.
uint16_t roofPartTest(int32_t side)
{
    if (side == MAIN_SIDE)
        return vsetPartTest(kUpperPart[side], UPPER_TIER_ELEMENT);
    return vsetPartTest(1, kRoofElement[side]);
}

// Geometry added between begin and end goes to one part test.
struct Ranged {
    MdlMesh *m;
    uint32_t first;
    Ranged(MdlMesh *mesh) : m(mesh), first(uint32_t(mesh->indices.size())) {}
    void end(uint16_t test, uint8_t texture = MDL_RANGE_SAME_TEXTURE)
    {
        uint32_t n = uint32_t(m->indices.size());
        if (n > first)
            m->ranges.push_back({first, n - first, test, 0, texture});
        first = n;
    }
};

Bytes image(MdlMesh &m, uint8_t format, const uint16_t *ids, uint32_t idCount)
{
    MdlImageSpec s{&m, format, 0, 0, nullptr, {0, -400, 0, 6000}};
    s.textureIds = ids;
    s.textureCount = idCount;
    return mdlImageBuild(s);
}

const uint8_t kWhite[4] = {255, 255, 255, 255};

// The stands of a design, vertex coloured: the steps of the lower and the
// upper tiers, the roofs (part 1, an element a side), the back walls (the
// copies), the floodlight towers (part 2), the camera gantry (part 6), the
// corner flags' poles (part 14) and the stairways (part 15).
Bytes standsImage(const Design &d)
{
    MdlMesh m;
    m.partCount = VSET_PART_TESTS;
    for (int32_t side = 0; side < SIDES; side++) {
        float h = sideHalf(side);
        Ranged r(&m);
        for (int32_t k = 0; k < LOWER_STEPS; k++)
            sideBox(&m, side, k * STEP_DEPTH, (k + 1) * STEP_DEPTH + (k + 1 == LOWER_STEPS ? 400 : 0),
                    -(k + 1) * STEP_RISE, 0, -h, h, k % 2 ? d.seatAlt : d.seat);
        sideBox(&m, side, -40, 0, -STEP_RISE * 0.8f, 0, -h, h, d.concrete);   // the front wall
        r.end(vsetPartTest(kStandPart[side], 0));
        for (int32_t u = -2; u <= 2; u++)
            sideBox(&m, side, 0, LOWER_STEPS * STEP_DEPTH, -LOWER_STEPS * STEP_RISE - 20, -10, u * h * 0.4f - 60,
                    u * h * 0.4f + 60, d.concrete);
        r.end(vsetPartTest(15, 0));
        float back = LOWER_STEPS * STEP_DEPTH + 400, roofFront = 200;
        if (d.upper[side]) {
            roofFront = back * 0.6f - 60;
            for (int32_t k = 0; k < UPPER_STEPS; k++)
                sideBox(&m, side, back * 0.6f + k * STEP_DEPTH, back * 0.6f + (k + 1) * STEP_DEPTH,
                        -UPPER_LIFT - (k + 1) * STEP_RISE, -UPPER_LIFT - k * STEP_RISE + 200, -h, h,
                        k % 2 ? d.seat : d.seatAlt);
            sideBox(&m, side, back * 0.6f - 60, back * 0.6f, -UPPER_LIFT - 60, -UPPER_LIFT + 260, -h, h, d.concrete);
            r.end(vsetPartTest(kUpperPart[side], UPPER_TIER_ELEMENT));
            back = back * 0.6f + UPPER_STEPS * STEP_DEPTH;
        }
        float top = roofY(d, side);
        sideBox(&m, side, back, back + WALL_DEPTH, top, 0, -h, h, d.concrete);
        r.end(vsetPartTest(kCopyPart[side], 0));
        if (d.roof[side]) {
            // Over an upper tier the roof covers that tier only: from the
            // high view behind the main stand (kind 4) a roof out over the
            // lower tier would hide the near touchline.
            sideBox(&m, side, roofFront, back + WALL_DEPTH, top - 120, top, -h, h, d.roofColour);
            r.end(roofPartTest(side));
            // Its columns stand on the stand's front and go with the stand:
            // a camera the culling leaves under a roof (an end camera behind
            // its end) would see them across the pitch.
            float foot = d.upper[side] ? -UPPER_LIFT - 60 : -LOWER_STEPS * STEP_RISE;
            for (int32_t u = -3; u <= 3; u += 2)
                sideBox(&m, side, roofFront + 100, roofFront + 180, top, foot, u * h * 0.3f - 40, u * h * 0.3f + 40,
                        d.concrete);
            r.end(vsetPartTest(kStandPart[side], 0));
        }
    }
    // Floodlight towers at the corners, leaning over the pitch.
    static const uint8_t kSteel[4] = {150, 154, 160, 255}, kLamp[4] = {250, 250, 230, 255};
    Ranged r(&m);
    for (int32_t c = 0; c < 4; c++) {
        float sx = c & 1 ? 1.0f : -1.0f, sz = c & 2 ? 1.0f : -1.0f;
        float x = sx * (SCN_STAND_END_X + 3600), z = sz * (SCN_STAND_SIDE_Z + 3600);
        float lo[3] = {x - 150, -9000, z - 150}, hi[3] = {x + 150, 0, z + 150};
        mdlVenueBox(&m, lo, hi, kSteel);
        float llo[3] = {x - 700, -9900, z - 200}, lhi[3] = {x + 700, -9000, z + 200};
        mdlVenueBox(&m, llo, lhi, kLamp);
    }
    r.end(vsetPartTest(2, 0));
    // The camera gantry under the main stand's roof.
    static const uint8_t kGantry[4] = {60, 60, 66, 255};
    float gy = roofY(d, MAIN_SIDE);
    float glo[3] = {-1600, gy + 500, SCN_STAND_SIDE_Z + 900}, ghi[3] = {1600, gy + 700, SCN_STAND_SIDE_Z + 1800};
    mdlVenueBox(&m, glo, ghi, kGantry);
    r.end(vsetPartTest(6, 0));
    // Poles of the corner flags.
    static const uint8_t kPole[4] = {240, 240, 240, 255};
    for (int32_t c = 0; c < 4; c++) {
        float x = (c & 1 ? 1.0f : -1.0f) * SCN_PITCH_HALF_X * 0.97f, z = (c & 2 ? 1.0f : -1.0f) * SCN_PITCH_HALF_Z * 0.97f;
        float lo[3] = {x - 12, -380, z - 12}, hi[3] = {x + 12, 0, z + 12};
        mdlVenueBox(&m, lo, hi, kPole);
    }
    r.end(vsetPartTest(14, 0));
    return image(m, MDL_VF_NORMAL | MDL_VF_COLOUR, nullptr, 0);
}

// The stand decorations: a large banner on the front of a stand's upper
// part (or its back wall without one): home on the -x end, away on the +x
// end, the venue's own on the -z side, facing the main cameras.
Bytes decorImage(const Design &d, int32_t which)
{
    static const int32_t kSide[3] = {1, 0, 2};
    int32_t side = kSide[which];
    MdlMesh m;
    m.partCount = VSET_PART_TESTS;
    Ranged r(&m);
    float back = LOWER_STEPS * STEP_DEPTH + 400;
    float depth = d.upper[side] ? back * 0.6f - 70 : back - 10;
    float y0 = d.upper[side] ? -UPPER_LIFT + 240 : -LOWER_STEPS * STEP_RISE - 100;
    sideQuad(&m, side, depth, y0, y0 - 1000, -3000, 3000, 1, kWhite);
    r.end(d.upper[side] ? vsetPartTest(kUpperPart[side], UPPER_TIER_ELEMENT) : vsetPartTest(kCopyPart[side], 0));
    const uint16_t ids[1] = {VSET_TEXID_DECOR};
    return image(m, MDL_VF_NORMAL | MDL_VF_COLOUR | MDL_VF_TEX1, ids, 1);
}

// One crowd section: rows of people on the steps of its part of a side.
// Sections 0-2 hold side 0's supporters (the -x end, the -x halves of both
// sides), 3-5 side 1's; `fill` the share of each row taken.
Bytes crowdImage(const Design &d, int32_t section, float fill)
{
    static const int32_t kSide[6] = {1, 2, 3, 0, 2, 3};
    int32_t side = kSide[section];
    float h = sideHalf(side);
    // The sides are halved between the two followings (u from the -x half).
    float u0 = -h, u1 = h;
    if (side >= 2) {
        bool negX = section < 3;
        bool uIsX = side == 3;   // +z side: u runs with x; -z side: against it
        if (negX == uIsX)
            u0 = -h, u1 = 0;
        else
            u0 = 0, u1 = h;
    }
    float span = (u1 - u0) * fill, mid = (u0 + u1) / 2;
    u0 = mid - span / 2, u1 = mid + span / 2;
    MdlMesh m;
    m.partCount = VSET_PART_TESTS;
    Ranged r(&m);
    float reps = (u1 - u0) / PERSON_SPAN;
    for (int32_t k = 1; k < LOWER_STEPS; k++)
        sideQuad(&m, side, k * STEP_DEPTH + 120, -k * STEP_RISE, -k * STEP_RISE - ROW_HEIGHT, u0, u1, reps, kWhite);
    r.end(vsetPartTest(kStandPart[side], 0), 0);
    if (d.upper[side]) {
        float base = (LOWER_STEPS * STEP_DEPTH + 400) * 0.6f;
        for (int32_t k = 0; k < UPPER_STEPS; k++)
            sideQuad(&m, side, base + k * STEP_DEPTH + 120, -UPPER_LIFT - k * STEP_RISE,
                     -UPPER_LIFT - k * STEP_RISE - ROW_HEIGHT, u0, u1, reps, kWhite);
        r.end(vsetPartTest(kUpperPart[side], UPPER_TIER_ELEMENT), 0);
    }
    const uint16_t ids[1] = {VSET_TEXID_CROWD};
    return image(m, MDL_VF_NORMAL | MDL_VF_COLOUR | MDL_VF_TEX1, ids, 1);
}

// The boards round the pitch: panels of the two team banners and the four
// advertising images, in turn.  The panels of one image are drawn together,
// a list an image: the boards stand apart, so their order changes no pixel,
// and the software renderer pays for every draw and texture change.
Bytes boardsImage()
{
    static const uint16_t ids[6] = {VSET_TEXID_BANNER_HOME, VSET_TEXID_BANNER_AWAY, VSET_TEXID_ADVERT_A,
                                    VSET_TEXID_ADVERT_B,    VSET_TEXID_ADVERT_C,    VSET_TEXID_ADVERT_D};
    static const uint8_t kOrder[6] = {0, 2, 1, 3, 4, 5};
    const float ex = SCN_BOARD_END_X, sz = SCN_BOARD_SIDE_Z, hgt = -SCN_BOARD_HEIGHT, w = 1200.0f;
    struct Panel {
        float a[3], b[3], n[3];
    };
    std::vector<Panel> byImage[6];
    uint32_t k = 0;
    auto panel = [&](const float a[3], const float b[3], const float n[3]) {
        Panel p;
        std::memcpy(p.a, a, sizeof p.a);
        std::memcpy(p.b, b, sizeof p.b);
        std::memcpy(p.n, n, sizeof p.n);
        byImage[kOrder[k++ % 6]].push_back(p);
    };
    for (float x = -ex; x + w <= ex + 1; x += w) {
        float a[3] = {x, 0, sz}, b[3] = {x + w, 0, sz}, n[3] = {0, 0, -1};
        panel(a, b, n);
        float a2[3] = {x + w, 0, -sz}, b2[3] = {x, 0, -sz}, n2[3] = {0, 0, 1};
        panel(a2, b2, n2);
    }
    for (float z = -sz; z + w <= sz + 1; z += w) {
        float a[3] = {ex, 0, z + w}, b[3] = {ex, 0, z}, n[3] = {-1, 0, 0};
        panel(a, b, n);
        float a2[3] = {-ex, 0, z}, b2[3] = {-ex, 0, z + w}, n2[3] = {1, 0, 0};
        panel(a2, b2, n2);
    }
    MdlMesh m;
    const float uv[4] = {0, 0, 1, 1};
    for (uint8_t t = 0; t < 6; t++) {
        uint32_t first = uint32_t(m.indices.size());
        for (const Panel &p : byImage[t]) {
            float c[3] = {p.b[0], 0, p.b[2]}, dd[3] = {p.a[0], 0, p.a[2]};
            float aa[3] = {p.a[0], hgt, p.a[2]}, bb[3] = {p.b[0], hgt, p.b[2]};
            mdlVenueQuad(&m, aa, bb, c, dd, p.n, kWhite, uv);
        }
        if (uint32_t(m.indices.size()) > first)
            m.ranges.push_back({first, uint32_t(m.indices.size()) - first, 0, 0, t});
    }
    return image(m, MDL_VF_NORMAL | MDL_VF_COLOUR | MDL_VF_TEX1, ids, 6);
}

// The ground round the stands and a skyline of blocks behind them.
Bytes surroundImage(int32_t stadium)
{
    MdlMesh m;
    static const uint8_t kGround[4] = {62, 84, 52, 255}, kPath[4] = {120, 118, 110, 255};
    const float far = 42000.0f, ex = SCN_STAND_END_X, sz = SCN_STAND_SIDE_Z;
    float lo[3] = {-far, 0, -far}, hi[3] = {far, 4, -sz};
    mdlVenueBox(&m, lo, hi, kGround);
    float lo2[3] = {-far, 0, sz}, hi2[3] = {far, 4, far};
    mdlVenueBox(&m, lo2, hi2, kGround);
    float lo3[3] = {-far, 0, -sz}, hi3[3] = {-ex, 4, sz};
    mdlVenueBox(&m, lo3, hi3, kPath);
    float lo4[3] = {ex, 0, -sz}, hi4[3] = {far, 4, sz};
    mdlVenueBox(&m, lo4, hi4, kPath);
    uint32_t seed = 977u * uint32_t(stadium + 1);
    for (int32_t i = 0; i < 28; i++) {
        seed = seed * 1103515245u + 12345u;
        float a = float(i) * 6.2831853f / 28.0f, rad = 30000.0f + float(seed >> 20) * 2.0f;
        float x = std::cos(a) * rad * 1.3f, z = std::sin(a) * rad, s = 1500.0f + float((seed >> 8) & 1023);
        float hgt = 3000.0f + float((seed >> 12) & 4095) * 2.0f;
        uint8_t g = uint8_t(90 + (seed & 63));
        const uint8_t c[4] = {g, uint8_t(g - 10), uint8_t(g + 8), 255};
        float blo[3] = {x - s, -hgt, z - s}, bhi[3] = {x + s, 0, z + s};
        mdlVenueBox(&m, blo, bhi, c);
    }
    return image(m, MDL_VF_NORMAL | MDL_VF_COLOUR, nullptr, 0);
}

// Flags on poles along the roofs (scene-object kind 6).
Bytes flagsImage(const Design &d)
{
    MdlMesh m;
    static const uint8_t kFlag[3][4] = {{220, 30, 30, 255}, {250, 250, 250, 255}, {30, 80, 200, 255}};
    for (int32_t side = 0; side < SIDES; side++) {
        if (!d.roof[side])
            continue;
        float h = sideHalf(side), top = roofY(d, side);
        for (int32_t i = 0; i < 5; i++) {
            float u = -h * 0.8f + i * h * 0.4f;
            sideBox(&m, side, 1200, 1240, top - 900, top, u - 20, u + 20, kFlag[1]);
            sideBox(&m, side, 1200, 1220, top - 900, top - 560, u + 20, u + 420, kFlag[(i + side) % 3]);
        }
    }
    return image(m, MDL_VF_NORMAL | MDL_VF_COLOUR, nullptr, 0);
}

// Dugouts (set B's first set) and the tunnel (its second) on the +z side.
Bytes dugoutsImage(int32_t variant)
{
    MdlMesh m;
    static const uint8_t kShell[4][4] = {
        {40, 50, 70, 255}, {70, 40, 40, 255}, {50, 60, 50, 255}, {60, 60, 64, 255}};
    static const uint8_t kBench[4] = {200, 200, 60, 255};
    for (int32_t s = -1; s <= 1; s += 2) {
        float x0 = s * 2600.0f, x1 = s * 5200.0f;
        float lo[3] = {std::fmin(x0, x1), -560, SCN_BOARD_SIDE_Z + 120}, hi[3] = {std::fmax(x0, x1), 0, SCN_STAND_SIDE_Z - 60};
        mdlVenueBox(&m, lo, hi, kShell[variant & 3]);
        float blo[3] = {std::fmin(x0, x1) + 100, -200, SCN_BOARD_SIDE_Z + 200},
              bhi[3] = {std::fmax(x0, x1) - 100, -120, SCN_BOARD_SIDE_Z + 420};
        mdlVenueBox(&m, blo, bhi, kBench);
    }
    return image(m, MDL_VF_NORMAL | MDL_VF_COLOUR, nullptr, 0);
}

Bytes tunnelImage()
{
    MdlMesh m;
    static const uint8_t kTunnel[4] = {200, 200, 206, 255};
    float lo[3] = {-700, -520, SCN_BOARD_SIDE_Z + 200}, hi[3] = {700, 0, SCN_STAND_SIDE_Z};
    mdlVenueBox(&m, lo, hi, kTunnel);
    return image(m, MDL_VF_NORMAL | MDL_VF_COLOUR, nullptr, 0);
}

// --------------------------------------------------------------- textures

Bytes texture(uint32_t number, const std::vector<uint8_t> &rgba, int32_t w, int32_t h)
{
    Bytes out;
    std::string why;
    if (!mkTexImageFromRgba(number, TEX_TYPE_32, w, h, rgba.data(), &out, &why))
        mkError("venue texture %u: %s", unsigned(number), why.c_str());
    return out;
}

void put(std::vector<uint8_t> &px, int32_t w, int32_t x, int32_t y, const uint8_t c[4])
{
    if (x < 0 || y < 0 || x >= w || y >= TEX_H)
        return;
    std::copy(c, c + 4, &px[(y * w + x) * 4]);
}

void rect(std::vector<uint8_t> &px, int32_t w, int32_t x0, int32_t y0, int32_t x1, int32_t y1, const uint8_t c[4])
{
    for (int32_t y = y0; y < y1; y++)
        for (int32_t x = x0; x < x1; x++)
            put(px, w, x, y, c);
}

// Crowd frame f: eight people in a row (seat backs behind them), posed by
// the frame: 0 seated, 1 rising, 2-4 jumping, 5-7 standing, 8-11 arms up,
// 12-21 a wave passing along, 22-27 clapping, 28-31 celebrating.
Bytes crowdFrame(uint32_t f)
{
    std::vector<uint8_t> px(TEX_W * TEX_H * 4, 0);
    static const uint8_t kSeat[4] = {70, 70, 78, 255}, kSkin[3][4] = {{236, 196, 160, 255}, {160, 110, 80, 255}, {96, 64, 44, 255}};
    static const uint8_t kShirt[6][4] = {{200, 40, 40, 255}, {240, 240, 240, 255}, {40, 70, 170, 255},
                                         {230, 200, 40, 255}, {40, 40, 44, 255}, {60, 140, 70, 255}};
    rect(px, TEX_W, 0, 20, TEX_W, TEX_H, kSeat);
    for (int32_t p = 0; p < 8; p++) {
        int32_t cx = p * 8 + 4;
        int32_t lift = 0;                     // how far the body rises, pixels
        bool arms = false;
        if (f == 1)
            lift = 3;
        else if (f >= 2 && f <= 4)
            lift = 6 + int32_t(f - 2) * 2 - (p % 2) * 2;
        else if (f >= 5 && f <= 7)
            lift = 6;
        else if (f >= 8 && f <= 11)
            lift = 7, arms = (f + p) % 2 == 0 || f == 10;
        else if (f >= 12 && f <= 21)
            lift = (int32_t(f - 12) == p || int32_t(f - 12) == p + 1) ? 8 : 1, arms = int32_t(f - 12) == p;
        else if (f >= 22 && f <= 27)
            lift = 6, arms = (f + p) % 3 == 0;
        else if (f >= 28)
            lift = 8 + int32_t(f % 2), arms = true;
        int32_t top = 14 - lift;
        const uint8_t *shirt = kShirt[(p * 5 + 1) % 6];
        const uint8_t *skin = kSkin[(p * 7) % 3];
        rect(px, TEX_W, cx - 3, top + 5, cx + 3, 28, shirt);          // body
        rect(px, TEX_W, cx - 2, top, cx + 2, top + 5, skin);           // head
        if (arms) {
            rect(px, TEX_W, cx - 4, top - 3, cx - 3, top + 6, skin);
            rect(px, TEX_W, cx + 3, top - 3, cx + 4, top + 6, skin);
        }
    }
    return texture(VSET_TEX_CROWD_FIRST + f, px, TEX_W, TEX_H);
}

// An advertising image of our own: two colour fields and a bar pattern.
Bytes advertTexture(uint32_t k, uint32_t season)
{
    static const uint8_t kField[6][4] = {{20, 60, 160, 255}, {230, 230, 230, 255}, {200, 30, 40, 255},
                                         {250, 200, 0, 255}, {20, 120, 60, 255},   {30, 30, 30, 255}};
    std::vector<uint8_t> px(TEX_W * TEX_H * 4, 0);
    const uint8_t *a = kField[(k + season * 2) % 6], *b = kField[(k + season * 2 + 3) % 6];
    rect(px, TEX_W, 0, 0, TEX_W, TEX_H, a);
    for (int32_t i = 0; i < 5; i++)
        rect(px, TEX_W, 8 + i * 10, 10, 14 + i * 10, 22, b);
    return texture(VSET_TEX_ADVERT_FIRST + k, px, TEX_W, TEX_H);
}

// Stand decoration `entry` of list file n: a wide flag in the list's
// stripes (entries vary the colours).
Bytes decorTexture(uint32_t n, uint32_t entry)
{
    static const uint8_t kCol[8][4] = {{200, 20, 30, 255}, {250, 250, 250, 255}, {20, 50, 160, 255}, {250, 210, 0, 255},
                                       {20, 120, 50, 255}, {20, 20, 20, 255},   {120, 20, 120, 255}, {240, 120, 20, 255}};
    std::vector<uint8_t> px(TEX_W * TEX_H * 4, 0);
    const uint8_t *a = kCol[(n + entry) % 8], *b = kCol[(n * 3 + entry + 1) % 8];
    for (int32_t y = 0; y < TEX_H; y++)
        for (int32_t x = 0; x < TEX_W; x++) {
            bool stripe = n % 2 ? ((x / 8) % 2) == 0 : ((y / 8) % 2) == 0;
            put(px, TEX_W, x, y, stripe ? a : b);
        }
    rect(px, TEX_W, 0, 0, TEX_W, 2, kCol[5]);
    rect(px, TEX_W, 0, TEX_H - 2, TEX_W, TEX_H, kCol[5]);
    return texture(VSET_TEX_DECOR_FIRST, px, TEX_W, TEX_H);
}

// The colour file: 16 kit colours, then the six banner base images in
// palette indices (0-2 the team's colours, 3-15 the fixed ones).
Bytes colourFile()
{
    static const uint8_t kKit[VCOL_COLOURS][4] = {
        {245, 245, 245, 255}, {200, 20, 30, 255}, {20, 50, 160, 255}, {20, 20, 24, 255},  {250, 210, 0, 255},
        {20, 120, 50, 255},   {120, 180, 230, 255}, {110, 20, 40, 255}, {240, 120, 20, 255}, {110, 30, 140, 255},
        {130, 130, 136, 255}, {0, 160, 160, 255}, {240, 150, 170, 255}, {90, 60, 30, 255},  {10, 30, 80, 255},
        {180, 150, 90, 255}};
    VcolHeader h{VCOL_MAGIC, VCOL_COLOURS, VCOL_BANNER_IMAGES, sizeof(VcolHeader),
                 uint32_t(sizeof(VcolHeader) + sizeof kKit)};
    Bytes out(h.imageOffset + VCOL_BANNER_IMAGES * VCOL_BANNER_BYTES, 0);
    std::memcpy(out.data(), &h, sizeof h);
    std::memcpy(out.data() + sizeof h, kKit, sizeof kKit);
    for (uint32_t img = 0; img < VCOL_BANNER_IMAGES; img++) {
        uint8_t *at = out.data() + h.imageOffset + img * VCOL_BANNER_BYTES;
        for (uint32_t y = 0; y < VCOL_BANNER_H; y++)
            for (uint32_t x = 0; x < VCOL_BANNER_W; x++) {
                uint32_t c;
                switch (img % 3) {
                case 0: c = y < 16 ? 0 : y < 32 ? 1 : 2; break;                      // bands
                case 1: c = x < 32 ? 0 : 1; break;                                   // halves
                default: c = ((x + y) / 12) % 2 ? 0 : (img >= 3 ? 1 : 2); break;     // sashes
                }
                if (x < 2 || y < 2 || x >= VCOL_BANNER_W - 2 || y >= VCOL_BANNER_H - 2)
                    c = 3 + 1;                                                       // the trim
                uint8_t &byte = at[(y * VCOL_BANNER_W + x) / 2];
                byte = uint8_t(x % 2 ? (byte & 0x0f) | (c << 4) : (byte & 0xf0) | c);
            }
    }
    return out;
}

// ------------------------------------------------------------------ files

void addFile(MkOut &out, uint32_t fileId, Bytes bytes)
{
    MkBlock block;
    block.bytes = std::move(bytes);
    block.pack = MK_PACK_ZLIB;
    mkAddEntry(out, "0_TEXT.AFS", fileId & 0xffff, std::move(block));
}

VsetPiece mesh(uint8_t role, uint8_t index, Bytes bytes) { return {VSET_MESH, role, index, 0, std::move(bytes)}; }
VsetPiece tex(uint32_t number, Bytes bytes) { return {VSET_TEXTURE, 0, 0, number, std::move(bytes)}; }

// A packed pair: two zlib data blocks, each a set.
Bytes packedPair(const Bytes &a, const Bytes &b)
{
    Bytes packed[2];
    const Bytes *src[2] = {&a, &b};
    for (int32_t i = 0; i < 2; i++)
        if (!fsBlockPack(src[i]->data(), src[i]->size(), true, false, nullptr, &packed[i]))
            mkError("venue: a packed set does not pack");
    // Each block on a 16-byte boundary (their headers are read in place).
    packed[0].resize((packed[0].size() + 15) & ~size_t(15), 0);
    VpakHeader h{VPAK_MAGIC, 2, {32, uint32_t(32 + packed[0].size())},
                 {uint32_t(packed[0].size()), uint32_t(packed[1].size())}};
    // Sized once and filled in place: growing it by inserts after the
    // header misleads g++ 12 at -O3 into a false bounds warning.
    Bytes out(32 + packed[0].size() + packed[1].size(), 0);
    std::memcpy(out.data(), &h, sizeof h);
    std::copy(packed[0].begin(), packed[0].end(), out.begin() + 32);
    std::copy(packed[1].begin(), packed[1].end(), out.begin() + 32 + std::ptrdiff_t(packed[0].size()));
    return out;
}

// The parts' default flags: the stands and their copies carry flag bit 0
// in our designs, the rest 0.
Bytes partFlags()
{
    Bytes f(OBJ_VENUE_PARTS, 0);
    return f;
}

bool genVenue(MkOut &out)
{
    // The environments: the venue data's own records, four per stadium;
    // byte 6 (venue kind and decoration variant) kept within 0-5.
    Bytes venueData = scnVenueFileBuild();
    if (objVenueInstall(venueData.data(), uint32_t(venueData.size())) != SCN_OK) {
        mkError("venue data fails its own checks");
        return false;
    }
    Bytes env;
    for (int32_t s = 0; s < int32_t(SCN_STADIUMS); s++) {
        const ScnStadium *st = objVenueStadiumRecord(s);
        for (int32_t v = 0; v < SCN_VARIANTS; v++) {
            VenueEnv e = st ? st->env[v] : VenueEnv{};
            e.bytes[SCN_ENV_KIND] = uint8_t(e.bytes[SCN_ENV_KIND] % 6);
            const uint8_t *p = reinterpret_cast<const uint8_t *>(&e);
            env.insert(env.end(), p, p + sizeof e);
        }
    }
    objVenueDataRelease();
    addFile(out, VSET_FILE_ENV, env);

    addFile(out, VSET_FILE_COMMON, vsetBuild(VSET_KIND_COMMON, {mesh(VSET_ROLE_PITCH, 0, mdlPitchImage())}));
    for (uint32_t season = 0; season < 2; season++) {
        std::vector<VsetPiece> p = {mesh(VSET_ROLE_BANNER, 0, boardsImage())};
        for (uint32_t k = 0; k < VSET_ADVERTS; k++)
            p.push_back(tex(VSET_TEX_ADVERT_FIRST + k, advertTexture(k, season)));
        addFile(out, season ? VSET_FILE_SEASON_1 : VSET_FILE_SEASON_0, vsetBuild(VSET_KIND_SEASON, p));
    }
    for (uint32_t b = 0; b < 4; b++)
        addFile(out, vsetSetBFiles[b],
                packedPair(vsetBuild(VSET_KIND_PACKED_B, {mesh(VSET_ROLE_SOLID, 0, dugoutsImage(int32_t(b)))}),
                           vsetBuild(VSET_KIND_PACKED_B, {mesh(VSET_ROLE_SOLID, 1, tunnelImage())})));
    for (uint32_t t = 0; t < 4; t++)
        for (uint32_t f = 0; f < vsetStandFileCount[t]; f++) {
            std::vector<VsetPiece> p;
            for (uint32_t e = 0; e < 6; e++)
                p.push_back(tex(VSET_TEX_DECOR_FIRST, decorTexture(vsetStandFiles[t][f] - vsetStandFiles[1][0], e)));
            addFile(out, vsetStandFiles[t][f], vsetBuild(VSET_KIND_STANDS, p));
        }
    addFile(out, VSET_FILE_COLOURS, colourFile());

    // Each design's sets once; the set tables of the stadiums and variants
    // name them (the same design's files hold the same bytes).
    Bytes frames;
    std::vector<VsetPiece> framePieces;
    for (uint32_t f = 0; f < VSET_CROWD_FRAMES; f++)
        framePieces.push_back(tex(VSET_TEX_CROWD_FIRST + f, crowdFrame(f)));
    Bytes frameSet = vsetBuild(VSET_KIND_PACKED_A, framePieces);
    static const float kFill[4] = {0.55f, 0.7f, 0.85f, 1.0f};   // by supporter level
    struct DesignFiles {
        Bytes stadium, setA, crowd[2][4];
    } files[DESIGNS];
    for (int32_t d = 0; d < DESIGNS; d++) {
        const Design &ds = kDesigns[d];
        files[d].stadium = vsetBuild(VSET_KIND_STADIUM,
                                     {mesh(VSET_ROLE_SOLID, 0, standsImage(ds)), mesh(VSET_ROLE_DECOR, 0, decorImage(ds, 0)),
                                      mesh(VSET_ROLE_DECOR, 1, decorImage(ds, 1)), mesh(VSET_ROLE_DECOR, 2, decorImage(ds, 2)),
                                      {VSET_PARTS, 0, 0, 0, partFlags()}});
        files[d].setA = packedPair(frameSet, vsetBuild(VSET_KIND_PACKED_A, {mesh(VSET_ROLE_FLAGS, 0, flagsImage(ds))}));
        for (int32_t side = 0; side < 2; side++)
            for (int32_t level = 0; level < 4; level++) {
                std::vector<VsetPiece> p;
                for (int32_t s = 0; s < 3; s++)
                    p.push_back(mesh(VSET_ROLE_CROWD, uint8_t(side * 3 + s), crowdImage(ds, side * 3 + s, kFill[level])));
                files[d].crowd[side][level] = vsetBuild(VSET_KIND_CROWD, p);
            }
    }
    // Records n 0-91 from the low base, 92-115 from the high one; 116-119
    // (stadium 29) land on stadium 0's files.
    for (uint32_t n = 0; n < VSET_TABLE_RECORDS; n++) {
        uint32_t stadium = n / 4, b = n < 92 ? VSET_TABLE_BASE_LOW + 11 * n : VSET_TABLE_BASE_HIGH + 11 * (n - 92);
        const DesignFiles &f = files[stadium % DESIGNS];
        for (uint32_t k = 0; k < 4; k++) {
            addFile(out, b + k, f.crowd[1][k]);
            addFile(out, b + 4 + k, f.crowd[0][k]);
        }
        addFile(out, b + 8, f.stadium);
        addFile(out, b + 9, vsetBuild(VSET_KIND_SURROUND, {mesh(VSET_ROLE_SOLID, 0, surroundImage(int32_t(stadium)))}));
        addFile(out, b + 10, f.setA);
    }
    return true;
}

}  // namespace

MKDATA_STEP("venue", genVenue);
