// Writer of our model images (layout in mdl_image.h).
#include "prg/model/mdl_image.h"

#include <cstring>

#include "gd/gd.h"
#include "prg/model/model.h"
#include "gfx/gfx.h"

namespace {

// Turns a mesh and its spec into one self-contained block of bytes that the model renderer reads.
// mdlImageBuild appends the sections in header order to a growing buffer, and writes each
// section's offset back into the header when the section begins. The small writers above it emit
// the material, the vertices and the display list commands. The image functions at the end pair a
// mesh builder with a vertex format, a texture id and a bounding sphere, then hand the spec to
// mdlImageBuild.
struct Out {
    std::vector<uint8_t> b;

    uint32_t at() const { return static_cast<uint32_t>(b.size()); }
    void align(uint32_t n)
    {
        while (b.size() % n)
            b.push_back(0);
    }
    void raw(const void *p, size_t n)
    {
        const uint8_t *s = static_cast<const uint8_t *>(p);
        b.insert(b.end(), s, s + n);
    }
    void u8(uint8_t v) { b.push_back(v); }
    void u16(uint16_t v) { raw(&v, 2); }
    void u32(uint32_t v) { raw(&v, 4); }
    void f32(float v) { raw(&v, 4); }
    // Overwrites header word i in place, so the buffer must already hold 4 * i + 4 bytes;
    // mdlImageBuild reserves the header first for this reason.
    void word(int i, uint32_t v) { std::memcpy(&b[4 * i], &v, 4); }
};

// The 96-byte material record of the renderer: emissive, diffuse,
// specular, specular source, emissive source, lookup power, specular
// texture strength, reflection, kind.
void material(Out *o)
{
    const float emissive[4] = {0, 0, 0, 1}, diffuse[4] = {1, 1, 1, 1}, none[4] = {0, 0, 0, 0};
    o->raw(emissive, 16);
    o->raw(diffuse, 16);
    o->raw(none, 16);
    o->raw(none, 16);
    o->raw(none, 16);
    o->f32(0);
    o->f32(0);
    // Five vectors of 16 bytes, two floats and these eight zeros make 80 + 8 + 8 = 96 bytes, the
    // fixed record size.
    for (int i = 0; i < 8; i++)
        o->u8(0);
}

// The order and the conditions here must match mdlVertexStride, which gives the stride stored in
// the block entry; change both together.
void vertex(Out *o, const MdlMeshVertex &v, uint8_t format)
{
    o->raw(v.pos, 12);
    if (format & 0xe0) {
        // Each vertex follows one bone, so its index fills all four bytes.
        const uint8_t idx[4] = {v.bone, v.bone, v.bone, v.bone};
        o->raw(idx, 4);
    }
    if (format & MDL_VF_NORMAL)
        o->raw(v.normal, 12);
    if (format & MDL_VF_COLOUR) {
        // The mesh holds colours as R, G, B, A; the block wants B, G, R, A.
        const uint8_t bgra[4] = {v.colour[2], v.colour[1], v.colour[0], v.colour[3]};
        o->raw(bgra, 4);
    }
    // Bits 2 and 3 of the format count the texture sets. The mesh has one pair of coordinates,
    // which is repeated for each set.
    for (uint32_t t = 0; t < ((format >> 2) & 3u); t++)
        o->raw(v.uv, 8);
}

// Both counts are stored in 16 bits and higher bits are dropped, so a mesh must stay below 65536
// vertices.
void dlList(Out *o, uint8_t format, uint32_t tris, uint32_t vertices)
{
    o->u8(8);   // triangle list
    o->u8(format);
    o->u16(static_cast<uint16_t>(tris));
    o->u16(0);
    o->u16(static_cast<uint16_t>(vertices));
}

void dlStream(Out *o, bool blend)
{
    o->u8(4);
    o->u8(blend ? 0x20 : 0);
    o->u16(0);
}

}  // namespace

// The player's format 0x25 (normal, one texture set, bones) gives 12 + 4 + 12 + 8 = 36 bytes.
uint32_t mdlVertexStride(uint8_t format)
{
    return 12 + ((format & 0xe0) ? 4 : 0) + ((format & MDL_VF_NORMAL) ? 12 : 0) + ((format & MDL_VF_COLOUR) ? 4 : 0) +
           8 * ((format >> 2) & 3u);
}

std::vector<uint8_t> mdlImageBuild(const MdlImageSpec &s)
{
    const MdlMesh &m = *s.mesh;
    Out o;
    // Ten header words of 4 bytes, filled in as the sections are placed.
    o.b.assign(40, 0);
    o.word(0, MDL_IMAGE_MAGIC);

    o.word(1, o.at());
    o.u16(static_cast<uint16_t>(s.bones));
    o.u16(0);
    for (uint32_t b = 0; b < s.bones; b++)
        o.raw(s.bind + 16 * b, 64);

    o.word(2, o.at());
    o.u16(1);
    o.u16(0);
    material(&o);

    o.word(3, o.at());
    if (s.textureCount) {
        o.u16(static_cast<uint16_t>(s.textureCount));
        for (uint32_t t = 0; t < s.textureCount; t++)
            o.u16(s.textureIds[t]);
    } else {
        o.u16(s.textureId ? 1 : 0);
        if (s.textureId)
            o.u16(s.textureId);
    }
    // Two ids take 2 + 4 = 6 bytes, so two zeros follow to bring the next section's 32-bit fields
    // to a multiple of 4.
    o.align(4);

    o.word(4, o.at());
    o.u16(1);
    o.u16(0);
    // The vertex data starts after this 12-byte entry, so its offset is written as 0 and patched
    // below. The entry is kept as an offset because appending may move the buffer.
    uint32_t blockEntry = o.at();
    o.u32(0);
    o.u32(static_cast<uint32_t>(m.vertices.size()));
    o.u16(static_cast<uint16_t>(mdlVertexStride(s.format)));
    o.u8(s.format);
    o.u8(0);
    uint32_t data = o.at();
    std::memcpy(&o.b[blockEntry], &data, 4);
    for (const MdlMeshVertex &v : m.vertices)
        vertex(&o, v, s.format);
    o.align(4);

    o.word(5, o.at());
    o.u32(static_cast<uint32_t>(m.indices.size()));
    for (uint16_t i : m.indices)
        o.u16(i);
    o.align(4);

    // Display list: material and texture, the bone palette, then the solid
    // triangles and the see-through ones with blending.
    o.word(6, o.at());
    o.u8(1), o.u8(0), o.u16(0);
    // The 0 is an index into the texture id section, not an id. With a textureIds list the ranges
    // choose the texture instead.
    if (s.textureId)
        o.u8(2), o.u8(0), o.u16(0);
    if (s.bones) {
        uint32_t start = o.at();
        o.u8(3), o.u8(0), o.u8(static_cast<uint8_t>(s.bones));
        for (uint32_t b = 0; b < s.bones; b++)
            o.u8(static_cast<uint8_t>(b));
        // With 20 bones the command takes 3 + 20 = 23 bytes and gets one zero, so the next command
        // starts on a multiple of 4.
        while ((o.at() - start) % 4)
            o.u8(0);
    }
    // A copy, so that the default ranges can be added without touching the caller's mesh.
    std::vector<MdlMeshRange> ranges = m.ranges;
    if (ranges.empty()) {
        uint32_t n = static_cast<uint32_t>(m.indices.size());
        // With 36 indices and blendFrom 30, the first 30 are solid and the last 6 blended; a
        // blendFrom past the end makes all of them solid.
        uint32_t solid = m.blendFrom < n ? m.blendFrom : n;
        ranges.push_back({0, solid, 0, 0});
        if (solid < n)
            ranges.push_back({solid, n - solid, 0, 1});
    }
    uint32_t verts = static_cast<uint32_t>(m.vertices.size());
    // No range has the value -1, so the first range sets its state; later ranges write a command
    // just where the state changes.
    int32_t blend = -1, part = -1, texture = -1;
    for (const MdlMeshRange &r : ranges) {
        if (m.partCount && r.part != part) {
            o.u8(10), o.u8(0), o.u16(r.part);   // part test
            part = r.part;
        }
        if (s.textureCount && r.texture != MDL_RANGE_SAME_TEXTURE && r.texture != texture) {
            o.u8(2), o.u8(0), o.u16(r.texture);   // texture of the next lists
            texture = r.texture;
        }
        if (r.blend != blend) {
            dlStream(&o, r.blend != 0);
            blend = r.blend;
        }
        // A range's count goes into the list but its start does not, so the ranges must follow one
        // another in index order without gaps.
        dlList(&o, s.format, r.count / 3, verts);
    }
    o.u32(0);   // end

    o.word(7, o.at());
    o.u16(0);
    o.align(4);
    o.word(8, o.at());
    o.u8(1), o.u8(0), o.u8(0), o.u8(0);
    o.raw(s.sphere, 16);
    o.word(9, o.at());
    o.u16(m.partCount);
    o.align(4);
    return o.b;
}

std::vector<uint8_t> mdlPlayerImage()
{
    MdlMesh mesh = mdlPlayerMesh();
    GdMatrix rest[MDL_BONES];
    mdlRestMatrices(rest);
    float bind[MDL_BONES * 16];
    for (uint32_t b = 0; b < MDL_BONES; b++) {
        GdMatrix inv;
        // The inverse of the rest pose takes a vertex from the body's frame into its bone's frame.
        gfxMatrixRigidInverse(&inv, &rest[b]);
        std::memcpy(bind + 16 * b, inv.m, 64);
    }
    // The sphere about the hips (bone 0's frame) reaches head and feet.
    MdlImageSpec s{&mesh, MDL_VF_NORMAL | MDL_VF_TEX1 | MDL_VF_BONES1, MDL_TEXID_KIT, MDL_BONES, bind,
                   {0, 10, 0, 300}};
    // The spec points at the local mesh and bind array; that is enough, since the builder copies
    // both into the result.
    return mdlImageBuild(s);
}

std::vector<uint8_t> mdlBallImage()
{
    MdlMesh mesh = mdlBallMesh();
    MdlImageSpec s{&mesh, MDL_VF_NORMAL | MDL_VF_TEX1, MDL_TEXID_BALL, 0, nullptr, {0, 0, 0, 6}};
    return mdlImageBuild(s);
}

std::vector<uint8_t> mdlShadowImage()
{
    // A dark disc: a quad whose texture fades out toward its rim.
    MdlMesh mesh;
    // The corners lie about 9.9 from the centre (7 times the root of 2), just inside the sphere of
    // radius 10 given below.
    const float r = 7.0f;
    const float corner[4][2] = {{-r, -r}, {r, -r}, {r, r}, {-r, r}};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; i++) {
        MdlMeshVertex v{};
        v.pos[0] = corner[i][0], v.pos[1] = -0.3f, v.pos[2] = corner[i][1];
        // Up is negative y, so the quad faces up and lies 0.3 above its origin.
        v.normal[1] = -1;
        v.uv[0] = uv[i][0], v.uv[1] = uv[i][1];
        v.colour[3] = 255;
        mesh.vertices.push_back(v);
    }
    mesh.indices = {0, 1, 2, 0, 2, 3};
    // Everything is blended; the builder still writes an empty solid list first.
    mesh.blendFrom = 0;
    MdlImageSpec s{&mesh, MDL_VF_NORMAL | MDL_VF_TEX1, MDL_TEXID_SHADOW, 0, nullptr, {0, 0, 0, 10}};
    return mdlImageBuild(s);
}

std::vector<uint8_t> mdlPitchImage()
{
    MdlMesh mesh = mdlPitchMesh();
    // Texture id 0 leaves the id section empty and writes no texture command; the colour comes
    // from the vertices.
    MdlImageSpec s{&mesh, MDL_VF_NORMAL | MDL_VF_COLOUR, 0, 0, nullptr, {0, -200, 0, 4000}};
    return mdlImageBuild(s);
}

std::vector<uint8_t> mdlStretcherImage()
{
    MdlMesh mesh = mdlStretcherMesh();
    MdlImageSpec s{&mesh, MDL_VF_NORMAL | MDL_VF_COLOUR, 0, 0, nullptr, {-43.8f, -5, -63.3f, 70}};
    return mdlImageBuild(s);
}

std::vector<uint8_t> mdlBottleImage()
{
    MdlMesh mesh = mdlBottleMesh();
    MdlImageSpec s{&mesh, MDL_VF_NORMAL | MDL_VF_COLOUR, 0, 0, nullptr, {-14.0f, -52.5f, 6.0f, 10}};
    return mdlImageBuild(s);
}

std::vector<uint8_t> mdlCrowdFigureImage()
{
    MdlMesh mesh = mdlCrowdFigureMesh();
    // The figure stands up from the origin toward negative y, so the sphere is centred at -21 and
    // covers y from -45 to 3.
    MdlImageSpec s{&mesh, MDL_VF_NORMAL | MDL_VF_COLOUR, 0, 0, nullptr, {0.0f, -21.0f, 0.0f, 24}};
    return mdlImageBuild(s);
}
