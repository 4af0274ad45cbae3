// A small skinned test model in the model image format: six boxes (body,
// head, two arms, two legs) on six bones, standing about 1.8 units tall with
// its feet at y = 0.  Limb vertices at the joints blend two bones.
//
// Header words as the renderer reads them (1 bones, 2 materials, 3 texture
// ids, 4 vertex blocks, 6 display list, 7 morph channels, 8 bounding box,
// 9 parts).  The parts the renderer leaves to the model system are laid out
// here for this image:
//   word 1 -> uint16 bone count, uint16 0, then per bone 64 bytes: the bind
//             matrix (model space to bone space, row-vector order);
//   word 2 -> uint16 material count, uint16 0, then 96-byte material records;
//   word 4 -> uint16 block count, uint16 0, then per block: uint32 offset of
//             the vertices, uint32 vertex count, uint8 format, uint8 bones per
//             vertex, uint16 stride;
//   word 5 -> uint32 index count, then the uint16 indices.
// Vertex (40 bytes): position, weights (colour bytes B G R A: weight 0 in
// R, weight 1 in G), bone indices (colour: index 0 in R, index 1 in G),
// normal, one texture-coordinate pair.
//
// Header-only, so that mkdata, the tests and the benchmarks share it.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace testmodel {

enum : uint32_t {
    BONES = 6, BOXES = 6, STRIDE = 40, FORMAT = 0x01 | 1 << 2 | 2 << 5,   // normal, 1 texture set, 2 bones
    VERTS_PER_BOX = 24, INDICES_PER_BOX = 36,
};

struct Box {
    float min[3], max[3];
    uint8_t bone, parent;   // vertices at the top (y max) blend half with the parent bone
    uint16_t material;
};

// Joints: bone b turns about joint[b].
inline const float *joint(uint32_t b)
{
    static const float j[BONES][3] = {
        {0, 1.0f, 0}, {0, 1.45f, 0}, {-0.3f, 1.4f, 0}, {0.3f, 1.4f, 0}, {-0.12f, 0.95f, 0}, {0.12f, 0.95f, 0}};
    return j[b];
}

inline const Box *boxes()
{
    static const Box b[BOXES] = {
        {{-0.25f, 0.95f, -0.12f}, {0.25f, 1.45f, 0.12f}, 0, 0, 0},      // body
        {{-0.11f, 1.47f, -0.11f}, {0.11f, 1.75f, 0.11f}, 1, 1, 1},      // head
        {{-0.40f, 0.90f, -0.06f}, {-0.27f, 1.42f, 0.06f}, 2, 0, 1},     // left arm
        {{0.27f, 0.90f, -0.06f}, {0.40f, 1.42f, 0.06f}, 3, 0, 1},       // right arm
        {{-0.22f, 0.0f, -0.08f}, {-0.03f, 0.95f, 0.08f}, 4, 0, 2},      // left leg
        {{0.03f, 0.0f, -0.08f}, {0.22f, 0.95f, 0.08f}, 5, 0, 2},        // right leg
    };
    return b;
}

inline void put(std::vector<uint8_t> &v, const void *p, size_t n)
{
    v.insert(v.end(), (const uint8_t *)p, (const uint8_t *)p + n);
}
inline void put32(std::vector<uint8_t> &v, uint32_t x) { put(v, &x, 4); }
inline void put16(std::vector<uint8_t> &v, uint16_t x) { put(v, &x, 2); }
inline void putf(std::vector<uint8_t> &v, float x) { put(v, &x, 4); }
inline void align4(std::vector<uint8_t> &v)
{
    while (v.size() & 3)
        v.push_back(0);
}
inline void setWord(std::vector<uint8_t> &v, int i, uint32_t x) { memcpy(&v[4 * (size_t)i], &x, 4); }

// Materials: kit blue, skin, dark shorts.  Kind 1 (lit).
inline void putMaterial(std::vector<uint8_t> &v, float r, float g, float b)
{
    const float diffuse[4] = {r, g, b, 1}, emissive[4] = {r, g, b, 1};
    for (int i = 0; i < 4; i++)
        putf(v, 0);
    for (float f : diffuse)
        putf(v, f);
    for (int i = 0; i < 8; i++)
        putf(v, 0);
    for (float f : emissive)
        putf(v, f);
    putf(v, 8);
    putf(v, 0);
    v.push_back(0);   // reflection
    v.push_back(1);   // kind
    v.insert(v.end(), 6, 0);
}

inline std::vector<uint8_t> image()
{
    std::vector<uint8_t> v(40, 0);
    setWord(v, 0, 0x20040520);
    // Bones: bind = translation by minus the joint.
    setWord(v, 1, (uint32_t)v.size());
    put16(v, BONES);
    put16(v, 0);
    for (uint32_t b = 0; b < BONES; b++) {
        float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -joint(b)[0], -joint(b)[1], -joint(b)[2], 1};
        put(v, m, sizeof m);
    }
    setWord(v, 2, (uint32_t)v.size());
    put16(v, 3);
    put16(v, 0);
    putMaterial(v, 0.20f, 0.35f, 0.85f);
    putMaterial(v, 0.90f, 0.70f, 0.55f);
    putMaterial(v, 0.15f, 0.15f, 0.20f);
    setWord(v, 3, (uint32_t)v.size());
    put16(v, 1);
    put16(v, 100);   // one texture id
    align4(v);
    // Vertices.
    std::vector<uint8_t> verts;
    std::vector<uint16_t> idx;
    static const int faces[6][4][3] = {
        {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}, {{1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}},
        {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}}, {{1, 0, 1}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}},
        {{0, 1, 1}, {1, 1, 1}, {1, 1, 0}, {0, 1, 0}}, {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}};
    static const float normals[6][3] = {{0, 0, 1}, {0, 0, -1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    static const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (uint32_t k = 0; k < BOXES; k++) {
        const Box &bx = boxes()[k];
        for (int f = 0; f < 6; f++) {
            uint16_t base = (uint16_t)(verts.size() / STRIDE);
            for (int c = 0; c < 4; c++) {
                float p[3];
                for (int a = 0; a < 3; a++)
                    p[a] = faces[f][c][a] ? bx.max[a] : bx.min[a];
                bool top = faces[f][c][1] == 1 && bx.bone != bx.parent;
                uint8_t w0 = top ? 128 : 255, w1 = (uint8_t)(255 - w0);
                const uint8_t weights[4] = {0, w1, w0, 0}, bones[4] = {0, bx.parent, bx.bone, 0};
                put(verts, p, 12);
                put(verts, weights, 4);
                put(verts, bones, 4);
                put(verts, normals[f], 12);
                put(verts, uv[c], 8);
            }
            const uint16_t q[6] = {base, (uint16_t)(base + 1), (uint16_t)(base + 2), base, (uint16_t)(base + 2),
                                   (uint16_t)(base + 3)};
            idx.insert(idx.end(), q, q + 6);
        }
    }
    setWord(v, 4, (uint32_t)v.size());
    put16(v, 1);
    put16(v, 0);
    size_t blockAt = v.size();
    put32(v, 0);
    put32(v, (uint32_t)(verts.size() / STRIDE));
    v.push_back((uint8_t)FORMAT);
    v.push_back(2);
    put16(v, STRIDE);
    setWord(v, 5, (uint32_t)v.size());
    put32(v, (uint32_t)idx.size());
    put(v, idx.data(), idx.size() * 2);
    align4(v);
    uint32_t vertAt = (uint32_t)v.size();
    memcpy(&v[blockAt], &vertAt, 4);
    put(v, verts.data(), verts.size());
    setWord(v, 7, (uint32_t)v.size());
    put16(v, 0);
    put16(v, 0);
    setWord(v, 9, (uint32_t)v.size());
    put16(v, 0);
    put16(v, 0);
    // Bounding box of the standing model.
    setWord(v, 8, (uint32_t)v.size());
    put32(v, 0);
    for (float f : {-0.45f, 0.0f, -0.2f, 0.45f, 1.8f, 0.2f})
        putf(v, f);
    // Display list: palette of all bones, one stream, then one draw per box
    // with its material; the texture once.
    setWord(v, 6, (uint32_t)v.size());
    const uint8_t pal[12] = {3, 0, BONES, 0, 1, 2, 3, 4, 5, 0, 0, 0};
    put(v, pal, sizeof pal);
    const uint8_t tex[4] = {2, 0, 0, 0}, stream[4] = {4, 0, 0, 0};
    put(v, tex, 4);
    put(v, stream, 4);
    for (uint32_t k = 0; k < BOXES; k++) {
        const uint8_t mat[4] = {1, 0, (uint8_t)boxes()[k].material, 0};
        put(v, mat, 4);
        uint8_t draw[8] = {8, (uint8_t)FORMAT, 12, 0, 0, 0, 0, 0};
        uint16_t minV = (uint16_t)(k * VERTS_PER_BOX), numV = VERTS_PER_BOX;
        memcpy(draw + 4, &minV, 2);
        memcpy(draw + 6, &numV, 2);
        put(v, draw, 8);
    }
    put32(v, 0);   // DL_END
    return v;
}

}  // namespace testmodel
