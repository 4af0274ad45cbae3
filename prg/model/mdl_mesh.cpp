// Mesh builders of our content.
#include "prg/model/mdl_mesh.h"
#include "prg/model/mdl_faces.h"

#include <cmath>
#include <cstring>

#include "prg/motion/pose.h"
#include "prg/scene/venue.h"

namespace {

constexpr float PI = 3.14159265358979f;
constexpr float KIT = static_cast<float>(MDL_KIT_SIZE);
constexpr float MARGIN_Y = 0.5f;   // the pitch's margin, below the grass (y points down)

struct V3 {
    float x, y, z;
};

void region(uint8_t part, float out[4])
{
    int32_t r[4];
    mdlKitRegion(part, r);
    // Two pixels inside the region, so filtering never reaches a neighbour.
    out[0] = (static_cast<float>(r[0]) + 2.0f) / KIT;
    out[1] = (static_cast<float>(r[1]) + 2.0f) / KIT;
    out[2] = (static_cast<float>(r[2]) - 2.0f) / KIT;
    out[3] = (static_cast<float>(r[3]) - 2.0f) / KIT;
}

// A quad a b c d (in order round its edge) facing along n.
void quad(MdlMesh *m, V3 a, V3 b, V3 c, V3 d, V3 n, uint8_t bone, uint8_t part, const float uv[4],
          const uint8_t colour[4])
{
    uint16_t base = static_cast<uint16_t>(m->vertices.size());
    const V3 p[4] = {a, b, c, d};
    const float u[4][2] = {{uv[0], uv[1]}, {uv[2], uv[1]}, {uv[2], uv[3]}, {uv[0], uv[3]}};
    for (int i = 0; i < 4; i++) {
        MdlMeshVertex v{};
        v.pos[0] = p[i].x, v.pos[1] = p[i].y, v.pos[2] = p[i].z;
        v.normal[0] = n.x, v.normal[1] = n.y, v.normal[2] = n.z;
        v.uv[0] = u[i][0], v.uv[1] = u[i][1];
        v.bone = bone;
        v.part = part;
        std::memcpy(v.colour, colour, 4);
        m->vertices.push_back(v);
    }
    const uint16_t idx[6] = {0, 1, 2, 0, 2, 3};
    for (uint16_t i : idx)
        m->indices.push_back(static_cast<uint16_t>(base + i));
}

const uint8_t kWhite[4] = {255, 255, 255, 255};

// An axis-aligned box; faceUv (optional) gives the -z (front) face its own
// region.
void box(MdlMesh *m, V3 lo, V3 hi, uint8_t bone, uint8_t part, const float uv[4], const uint8_t colour[4],
         const float *frontUv = nullptr)
{
    const float *f = frontUv ? frontUv : uv;
    quad(m, {lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}, {0, 0, -1}, bone,
         frontUv ? static_cast<uint8_t>(MDL_PART_FACE) : part, f, colour);
    quad(m, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {0, 0, 1}, bone, part,
         uv, colour);
    quad(m, {lo.x, lo.y, hi.z}, {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {-1, 0, 0}, bone, part,
         uv, colour);
    quad(m, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, {1, 0, 0}, bone, part,
         uv, colour);
    quad(m, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, lo.y, lo.z}, {lo.x, lo.y, lo.z}, {0, -1, 0}, bone, part,
         uv, colour);
    quad(m, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, {0, 1, 0}, bone, part,
         uv, colour);
}

void partBox(MdlMesh *m, V3 lo, V3 hi, uint8_t bone, uint8_t part)
{
    float uv[4];
    region(part, uv);
    box(m, lo, hi, bone, part, uv, kWhite);
}

void colourBox(MdlMesh *m, V3 lo, V3 hi, const uint8_t colour[4])
{
    const float uv[4] = {0, 0, 1, 1};
    box(m, lo, hi, 0, 0, uv, colour);
}

uint8_t lerp8(uint8_t a, uint8_t b, float t) { return static_cast<uint8_t>(a + (b - a) * t + 0.5f); }

void fill(uint8_t *px, const int32_t r[4], const uint8_t rgb[3])
{
    for (int32_t y = r[1]; y < r[3]; y++)
        for (int32_t x = r[0]; x < r[2]; x++) {
            uint8_t *p = px + (y * MDL_KIT_SIZE + x) * 4;
            p[0] = rgb[0], p[1] = rgb[1], p[2] = rgb[2], p[3] = 255;
        }
}

}  // namespace

void mdlKitRegion(uint8_t part, int32_t out[4])
{
    static const int32_t kRegions[MDL_PART_COUNT][4] = {
        {0, 0, 32, 32}, {32, 0, 64, 32}, {0, 32, 32, 56}, {32, 32, 48, 48},
        {48, 32, 64, 48}, {32, 48, 48, 64}, {48, 48, 64, 64},
        {0, 56, 8, 64}, {8, 56, 16, 64}, {16, 56, 24, 64}, {24, 56, 32, 64},
    };
    std::memcpy(out, kRegions[part < MDL_PART_COUNT ? part : static_cast<uint8_t>(MDL_PART_SKIN)], sizeof kRegions[0]);
}

MdlMesh mdlPlayerMesh()
{
    MdlMesh m;
    // Torso and head (joints of the rest pose: hips -250, chest -370,
    // neck -410, head -430, head top -478).
    partBox(&m, {-30, -275, -17}, {30, -235, 17}, MOT_BONE_HIPS, MDL_PART_SHORTS);
    partBox(&m, {-28, -332, -16}, {28, -273, 16}, MOT_BONE_SPINE, MDL_PART_SHIRT);
    partBox(&m, {-32, -405, -18}, {32, -330, 18}, MOT_BONE_CHEST, MDL_PART_SHIRT);
    partBox(&m, {-8, -432, -8}, {8, -403, 8}, MOT_BONE_NECK, MDL_PART_SKIN);
    float skin[4], face[4];
    region(MDL_PART_SKIN, skin);
    region(MDL_PART_FACE, face);
    box(&m, {-19, -478, -21}, {19, -428, 21}, MOT_BONE_HEAD, MDL_PART_SKIN, skin, kWhite, face);
    partBox(&m, {-20, -486, -12}, {20, -462, 23}, MOT_BONE_HEAD, MDL_PART_HAIR);
    for (int side = 0; side < 2; side++) {
        float s = side ? 1.0f : -1.0f;
        auto X = [s](float centre, float half, float lo) { return lo < 0 ? s * centre - half : s * centre + half; };
        uint8_t thigh = side ? MOT_BONE_THIGH_R : MOT_BONE_THIGH_L;
        uint8_t shin = side ? MOT_BONE_SHIN_R : MOT_BONE_SHIN_L;
        uint8_t foot = side ? MOT_BONE_FOOT_R : MOT_BONE_FOOT_L;
        uint8_t arm = side ? MOT_BONE_ARM_R : MOT_BONE_ARM_L;
        uint8_t fore = side ? MOT_BONE_FOREARM_R : MOT_BONE_FOREARM_L;
        uint8_t hand = side ? MOT_BONE_HAND_R : MOT_BONE_HAND_L;
        partBox(&m, {X(24, 13, -1), -252, -14}, {X(24, 13, 1), -185, 14}, thigh, MDL_PART_SHORTS);
        partBox(&m, {X(24, 11, -1), -186, -11}, {X(24, 11, 1), -128, 11}, thigh, MDL_PART_SKIN);
        partBox(&m, {X(24, 10, -1), -131, -10}, {X(24, 10, 1), -24, 10}, shin, MDL_PART_SOCKS);
        partBox(&m, {X(24, 10, -1), -26, -44}, {X(24, 10, 1), 0, 12}, foot, MDL_PART_BOOTS);
        partBox(&m, {X(41, 9, -1), -368, -9}, {X(41, 9, 1), -324, 9}, arm, MDL_PART_SHIRT);
        partBox(&m, {X(41, 7, -1), -325, -7}, {X(41, 7, 1), -288, 7}, arm, MDL_PART_SKIN);
        partBox(&m, {X(41, 7, -1), -291, -7}, {X(41, 7, 1), -231, 7}, fore, MDL_PART_SKIN);
        partBox(&m, {X(41, 6, -1), -232, -8}, {X(41, 6, 1), -204, 8}, hand, MDL_PART_SKIN);
    }
    // The elements, each its own part after the body: what a raised hand
    // holds reaches beyond its fingers.
    uint32_t body = static_cast<uint32_t>(m.indices.size());
    m.ranges.push_back({0, body, 0, 0});
    struct Element {
        uint16_t element;
        float x;
        uint8_t hand, part;
        V3 lo, hi;
    };
    static const Element kElements[] = {
        {MDL_ELEMENT_RED_L, -41, MOT_BONE_HAND_L, MDL_PART_RED, {-14, -214, -4}, {14, -172, -1}},
        {MDL_ELEMENT_YELLOW_L, -41, MOT_BONE_HAND_L, MDL_PART_YELLOW, {-14, -214, -4}, {14, -172, -1}},
        {MDL_ELEMENT_RED_R, 41, MOT_BONE_HAND_R, MDL_PART_RED, {-14, -214, -4}, {14, -172, -1}},
        {MDL_ELEMENT_YELLOW_R, 41, MOT_BONE_HAND_R, MDL_PART_YELLOW, {-14, -214, -4}, {14, -172, -1}},
        {MDL_ELEMENT_NOTEBOOK, -41, MOT_BONE_HAND_L, MDL_PART_NOTEBOOK, {-11, -226, -18}, {11, -196, -8}},
        {MDL_ELEMENT_PENCIL, 41, MOT_BONE_HAND_R, MDL_PART_PENCIL, {-2, -214, -22}, {2, -196, -8}},
    };
    for (const Element &e : kElements) {
        uint32_t first = static_cast<uint32_t>(m.indices.size());
        partBox(&m, {e.x + e.lo.x, e.lo.y, e.lo.z}, {e.x + e.hi.x, e.hi.y, e.hi.z}, e.hand, e.part);
        m.ranges.push_back({first, static_cast<uint32_t>(m.indices.size()) - first, e.element, 0});
    }
    m.partCount = MDL_PLAYER_ELEMENTS;
    return m;
}

MdlMesh mdlStretcherMesh()
{
    // Pitch units beside bearer 0: the carried player lies 219.1 across
    // and 316.5 back; model units are a fifth, with x mirrored.
    const float cx = -0.2f * 219.1f, cz = 0.2f * -316.5f;
    static const uint8_t kCanvas[4] = {230, 120, 30, 255}, kPole[4] = {205, 205, 210, 255};
    MdlMesh m;
    colourBox(&m, {cx - 14, -9, cz - 50}, {cx + 14, -8, cz + 50}, kCanvas);
    for (int side = 0; side < 2; side++) {
        float x = side ? cx + 16 : cx - 16;
        colourBox(&m, {x - 1.5f, -10, cz - 62}, {x + 1.5f, -7, cz + 62}, kPole);
        colourBox(&m, {x - 1, -8, cz - 44}, {x + 1, 0, cz - 42}, kPole);
        colourBox(&m, {x - 1, -8, cz + 42}, {x + 1, 0, cz + 44}, kPole);
    }
    return m;
}

MdlMesh mdlBottleMesh()
{
    // Held in the right hand of a standing player: a little to his side and
    // ahead, about a metre up (model units, x mirrored, y up negative).
    const float hx = -14.0f, hz = 6.0f, lo = -46.0f;
    static const uint8_t kBody[4] = {40, 120, 220, 255}, kCap[4] = {240, 240, 240, 255};
    MdlMesh m;
    colourBox(&m, {hx - 2, lo - 10, hz - 2}, {hx + 2, lo, hz + 2}, kBody);
    colourBox(&m, {hx - 1, lo - 13, hz - 1}, {hx + 1, lo - 10, hz + 1}, kCap);
    return m;
}

MdlMesh mdlCrowdFigureMesh()
{
    // A standing supporter (model units, y up negative): legs, a shirt with
    // raised arms and a head, about as tall as a player.
    static const uint8_t kLegs[4] = {40, 44, 60, 255}, kShirt[4] = {200, 40, 40, 255},
                         kSkin[4] = {230, 190, 160, 255};
    MdlMesh m;
    colourBox(&m, {-5, -18, -3}, {5, 0, 3}, kLegs);
    colourBox(&m, {-7, -32, -4}, {7, -18, 4}, kShirt);
    colourBox(&m, {-10, -42, -2}, {-7, -26, 2}, kShirt);
    colourBox(&m, {7, -42, -2}, {10, -26, 2}, kShirt);
    colourBox(&m, {-3.5f, -39, -3.5f}, {3.5f, -32, 3.5f}, kSkin);
    return m;
}

void mdlSkinColour(uint8_t shade, uint8_t out[3])
{
    static const uint8_t light[3] = {246, 210, 180}, dark[3] = {92, 58, 38};
    float t = static_cast<float>(shade & 15) / 15.0f;
    for (int k = 0; k < 3; k++)
        out[k] = lerp8(light[k], dark[k], t);
}

void mdlHairColour(uint8_t shade, uint8_t out[3])
{
    static const uint8_t fair[3] = {222, 190, 120}, black[3] = {24, 20, 18};
    float t = static_cast<float>(shade & 15) / 15.0f;
    for (int k = 0; k < 3; k++)
        out[k] = lerp8(fair[k], black[k], t);
}

void mdlKitAtlas(const MdlKitColours &c, uint8_t out[MDL_KIT_SIZE * MDL_KIT_SIZE * 4])
{
    int32_t r[4];
    uint8_t skin[3], hair[3];
    mdlSkinColour(c.skinShade, skin);
    mdlHairColour(c.hairShade, hair);
    const uint8_t boots[3] = {28, 28, 30};
    mdlKitRegion(MDL_PART_SHIRT, r);
    fill(out, r, c.shirt);
    // A band of the trim colour across the shirt's middle.
    int32_t band[4] = {r[0], r[1] + MDL_KIT_BAND_TOP, r[2], r[1] + MDL_KIT_BAND_BOTTOM};
    fill(out, band, c.trim);
    mdlKitRegion(MDL_PART_SHORTS, r);
    fill(out, r, c.shorts);
    mdlKitRegion(MDL_PART_SOCKS, r);
    fill(out, r, c.socks);
    // What the referee holds up: the cards, his notebook and pencil.
    static const uint8_t kHeld[4][3] = {{250, 215, 20}, {215, 25, 30}, {25, 25, 30}, {240, 240, 235}};
    for (uint8_t k = 0; k < 4; k++) {
        mdlKitRegion(static_cast<uint8_t>(MDL_PART_YELLOW + k), r);
        fill(out, r, kHeld[k]);
    }
    mdlKitRegion(MDL_PART_BOOTS, r);
    fill(out, r, boots);
    mdlKitRegion(MDL_PART_SKIN, r);
    fill(out, r, skin);
    mdlKitRegion(MDL_PART_HAIR, r);
    fill(out, r, hair);
    // The face: one of the face file's, or skin with two eyes and a mouth.
    if (c.face && mdlFacePicture(c.face - 1u)) {
        mdlFaceDraw(uint8_t(c.face - 1u), c.skinShade, c.hairShade, out);
        return;
    }
    mdlKitRegion(MDL_PART_FACE, r);
    fill(out, r, skin);
    const uint8_t eye[3] = {30, 30, 40}, mouth[3] = {150, 70, 60};
    int32_t e1[4] = {r[0] + 4, r[1] + 5, r[0] + 6, r[1] + 7}, e2[4] = {r[2] - 6, r[1] + 5, r[2] - 4, r[1] + 7};
    int32_t mo[4] = {r[0] + 5, r[3] - 5, r[2] - 5, r[3] - 4};
    fill(out, e1, eye);
    fill(out, e2, eye);
    fill(out, mo, mouth);
}

MdlMesh mdlBallMesh()
{
    MdlMesh m;
    const int slices = 12, stacks = 8;
    const float r = SCN_BALL_RADIUS * 0.2f;
    for (int i = 0; i <= stacks; i++) {
        float v = static_cast<float>(i) / stacks, phi = v * PI;
        for (int j = 0; j <= slices; j++) {
            float u = static_cast<float>(j) / slices, th = u * 2.0f * PI;
            MdlMeshVertex vx{};
            float n[3] = {std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th)};
            for (int k = 0; k < 3; k++) {
                vx.normal[k] = n[k];
                vx.pos[k] = n[k] * r;
            }
            vx.uv[0] = u, vx.uv[1] = v;
            std::memcpy(vx.colour, kWhite, 4);
            m.vertices.push_back(vx);
        }
    }
    for (int i = 0; i < stacks; i++)
        for (int j = 0; j < slices; j++) {
            uint16_t a = static_cast<uint16_t>(i * (slices + 1) + j), b = static_cast<uint16_t>(a + slices + 1);
            const uint16_t tri[6] = {a, b, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(a + 1), b,
                                     static_cast<uint16_t>(b + 1)};
            m.indices.insert(m.indices.end(), tri, tri + 6);
        }
    return m;
}

// Panels: a checker of 6 x 4 cells over the sphere's uv, every other cell
// coloured.
void mdlBallTexture(const uint8_t panel[3], uint8_t out[32 * 32 * 4])
{
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            bool coloured = ((x * 6 / 32) + (y * 4 / 32)) & 1;
            uint8_t *p = out + (y * 32 + x) * 4;
            for (int k = 0; k < 3; k++)
                p[k] = coloured ? panel[k] : 250;
            p[3] = 255;
        }
}

namespace {

// Model space of a pitch point.
V3 M(float x, float y, float z) { return {-0.2f * x, 0.2f * y, 0.2f * z}; }

// The ground's quads are drawn from either winding: the match's view
// mirrors what the tools' views show, and a one-sided ground would vanish
// in one of them.
void bothSides(MdlMesh *m, V3 a, V3 b, V3 c, V3 d, const float uv[4], const uint8_t colour[4])
{
    quad(m, a, b, c, d, {0, -1, 0}, 0, 0, uv, colour);
    quad(m, d, c, b, a, {0, -1, 0}, 0, 0, uv, colour);
}

void flat(MdlMesh *m, float x0, float z0, float x1, float z1, float y, const uint8_t colour[4])
{
    const float uv[4] = {0, 0, 1, 1};
    bothSides(m, M(x0, y, z0), M(x1, y, z0), M(x1, y, z1), M(x0, y, z1), uv, colour);
}

// A painted strip from (x0, z0) to (x1, z1) just above the grass.
void strip(MdlMesh *m, float x0, float z0, float x1, float z1)
{
    static const uint8_t white[4] = {236, 240, 236, 255};
    float dx = x1 - x0, dz = z1 - z0, l = std::sqrt(dx * dx + dz * dz);
    if (l == 0.0f)
        return;
    float hx = -dz / l * SCN_LINE_WIDTH * 0.5f, hz = dx / l * SCN_LINE_WIDTH * 0.5f;
    const float uv[4] = {0, 0, 1, 1};
    const float y = -1.0f;
    bothSides(m, M(x0 - hx, y, z0 - hz), M(x1 - hx, y, z1 - hz), M(x1 + hx, y, z1 + hz), M(x0 + hx, y, z0 + hz), uv,
              white);
}

void modelBox(MdlMesh *m, float x0, float y0, float z0, float x1, float y1, float z1, const uint8_t colour[4])
{
    V3 a = M(x0, y0, z0), b = M(x1, y1, z1);
    colourBox(m, {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)},
              {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)}, colour);
}

void goal(MdlMesh *m, float s)
{
    static const uint8_t white[4] = {250, 250, 250, 255};
    const float r = SCN_POST_RADIUS, x = SCN_GOAL_LINE_X * s;
    for (float z : {-SCN_POST_Z, SCN_POST_Z})
        modelBox(m, x - r, SCN_POST_TOP_Y, z - r, x + r, 0, z + r, white);
    modelBox(m, x - r, SCN_BAR_Y - r, -SCN_POST_Z - r, x + r, SCN_BAR_Y + r, SCN_POST_Z + r, white);
    const float rx = SCN_REAR_POST_X * s, rr = 14;
    for (float z : {-SCN_REAR_POST_Z, SCN_REAR_POST_Z})
        modelBox(m, rx - rr, SCN_REAR_POST_TOP_Y, z - rr, rx + rr, 0, z + rr, white);
}

// The static net: roof, back and the two sides, see-through.
void goalNet(MdlMesh *m, float s)
{
    static const uint8_t net[4] = {230, 230, 230, 90};
    const float x = SCN_GOAL_LINE_X * s, rx = SCN_REAR_POST_X * s;
    const float uv[4] = {0, 0, 1, 1};
    const float zt = SCN_POST_Z, zr = SCN_REAR_POST_Z, yt = SCN_BAR_Y, yr = SCN_REAR_POST_TOP_Y;
    quad(m, M(x, yt, -zt), M(rx, yr, -zr), M(rx, yr, zr), M(x, yt, zt), {0, -1, 0}, 0, 0, uv, net);
    // model x is mirrored
    quad(m, M(rx, yr, -zr), M(rx, 0, -zr), M(rx, 0, zr), M(rx, yr, zr), {s, 0, 0}, 0, 0, uv, net);
    for (float sz : {-1.0f, 1.0f})
        quad(m, M(x, yt, sz * zt), M(rx, yr, sz * zr), M(rx, 0, sz * zr), M(x, 0, sz * zt), {0, 0, sz}, 0, 0, uv,
             net);
}

}  // namespace

MdlMesh mdlPitchMesh()
{
    MdlMesh m;
    // Grass in mown stripes across the pitch, a plain margin round it.  The
    // margin is a frame that only meets the stripes, never lies under them:
    // the software renderer pays for every layer it fills.  Its pieces end
    // on the stripes' corners, so no edge has a vertex in its middle that
    // could open a crack of background along it.  It lies a little below
    // the grass, where the boards' feet stay in front of it, and the seam
    // where the two levels meet runs under the painted touch and goal lines.
    static const uint8_t grassA[4] = {52, 128, 52, 255}, grassB[4] = {60, 142, 58, 255},
                         margin[4] = {46, 112, 46, 255};
    const int stripes = 16;
    for (int i = 0; i < stripes; i++) {
        float x0 = -SCN_GOAL_LINE_X + 2 * SCN_GOAL_LINE_X * i / stripes;
        float x1 = -SCN_GOAL_LINE_X + 2 * SCN_GOAL_LINE_X * (i + 1) / stripes;
        flat(&m, x0, -SCN_TOUCHLINE_Z, x1, SCN_TOUCHLINE_Z, 0.0f, (i & 1) ? grassA : grassB);
        flat(&m, x0, -SCN_STAND_SIDE_Z, x1, -SCN_TOUCHLINE_Z, MARGIN_Y, margin);
        flat(&m, x0, SCN_TOUCHLINE_Z, x1, SCN_STAND_SIDE_Z, MARGIN_Y, margin);
    }
    const float bands[4] = {-SCN_STAND_SIDE_Z, -SCN_TOUCHLINE_Z, SCN_TOUCHLINE_Z, SCN_STAND_SIDE_Z};
    for (int b = 0; b < 3; b++) {
        flat(&m, -SCN_STAND_END_X, bands[b], -SCN_GOAL_LINE_X, bands[b + 1], MARGIN_Y, margin);
        flat(&m, SCN_GOAL_LINE_X, bands[b], SCN_STAND_END_X, bands[b + 1], MARGIN_Y, margin);
    }
    for (uint32_t i = 0; i < scnMarkLineCount; i++) {
        const ScnMarkLine &l = scnMarkLines[i];
        strip(&m, l.x0, l.z0, l.x1, l.z1);
    }
    for (uint32_t i = 0; i < scnMarkArcCount; i++) {
        const ScnMarkArc &a = scnMarkArcs[i];
        int steps = a.radius > 1000.0f ? 48 : 8;
        for (int k = 0; k < steps; k++) {
            float t0 = a.a0 + (a.a1 - a.a0) * k / steps, t1 = a.a0 + (a.a1 - a.a0) * (k + 1) / steps;
            strip(&m, a.cx + a.radius * std::cos(t0), a.cz + a.radius * std::sin(t0), a.cx + a.radius * std::cos(t1),
                  a.cz + a.radius * std::sin(t1));
        }
    }
    for (const auto &s : scnMarkSpots) {
        const float h = SCN_LINE_WIDTH;
        strip(&m, s[0] - h, s[1], s[0] + h, s[1]);
    }
    goal(&m, 1.0f);
    goal(&m, -1.0f);
    uint32_t solid = static_cast<uint32_t>(m.indices.size());
    m.blendFrom = solid;
    goalNet(&m, -1.0f);
    uint32_t net1 = static_cast<uint32_t>(m.indices.size());
    goalNet(&m, 1.0f);
    uint32_t end = static_cast<uint32_t>(m.indices.size());
    m.ranges = {{0, solid, 0, 0},
                {solid, net1 - solid, MDL_VENUE_PART_GOAL_NET0, 1},
                {net1, end - net1, MDL_VENUE_PART_GOAL_NET1, 1}};
    m.partCount = 2;
    return m;
}

void mdlVenueQuad(MdlMesh *m, const float a[3], const float b[3], const float c[3], const float d[3],
                  const float n[3], const uint8_t colour[4], const float uv[4])
{
    quad(m, M(a[0], a[1], a[2]), M(b[0], b[1], b[2]), M(c[0], c[1], c[2]), M(d[0], d[1], d[2]), {-n[0], n[1], n[2]},
         0, 0, uv, colour);
}

void mdlVenueBox(MdlMesh *m, const float lo[3], const float hi[3], const uint8_t colour[4])
{
    modelBox(m, lo[0], lo[1], lo[2], hi[0], hi[1], hi[2], colour);
}

void mdlSlab(MdlMesh *m, float y0, float y1, float hx, float hz, const uint8_t colour[4])
{
    const float lo[3] = {-hx, y1, -hz}, hi[3] = {hx, y0, hz};
    mdlVenueBox(m, lo, hi, colour);
}

void mdlTaper(MdlMesh *m, float y0, float y1, float w0, float w1, int32_t rings, const uint8_t colour[4])
{
    for (int32_t k = 0; k < rings; k++) {
        float a = float(k) / float(rings), b = float(k + 1) / float(rings);
        float w = w0 + (w1 - w0) * (a + b) * 0.5f;
        mdlSlab(m, y0 + (y1 - y0) * a, y0 + (y1 - y0) * b, w, w, colour);
    }
}
