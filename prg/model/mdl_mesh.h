// Meshes of our own content, made by code: the player (boxes rigidly
// skinned to the bones of the motion skeleton), the ball, and the venue
// (pitch, goals, boards, a simple stand).  The same builders feed mkdata
// and the drawing.
#pragma once

#include <cstdint>
#include <vector>

// Parts of a player mesh: each samples its own region of the 64 x 64 kit
// atlas.
enum : uint8_t {
    MDL_PART_SHIRT = 0, MDL_PART_SHORTS, MDL_PART_SOCKS, MDL_PART_BOOTS, MDL_PART_SKIN, MDL_PART_HAIR,
    MDL_PART_FACE, MDL_PART_YELLOW, MDL_PART_RED, MDL_PART_NOTEBOOK, MDL_PART_PENCIL, MDL_PART_COUNT,
};

// Switchable elements of the player mesh (element 0 is the body): the
// cards in the left hand (1 red, 2 yellow) and in the right (3 red, 4
// yellow), the referee's notebook (9, left hand) and pencil (10, right).
enum : uint16_t {
    MDL_ELEMENT_RED_L = 1, MDL_ELEMENT_YELLOW_L = 2, MDL_ELEMENT_RED_R = 3, MDL_ELEMENT_YELLOW_R = 4,
    MDL_ELEMENT_NOTEBOOK = 9, MDL_ELEMENT_PENCIL = 10, MDL_PLAYER_ELEMENTS = 10,
};

enum : uint8_t { MDL_RANGE_SAME_TEXTURE = 0xff };

struct MdlMeshVertex {
    float   pos[3];
    float   normal[3];
    float   uv[2];
    uint8_t bone;        // the one bone that moves it (player meshes)
    uint8_t part;
    uint8_t colour[4];   // vertex colour (venue meshes), white otherwise
};

// A run of the index list drawn as one part (parts can be hidden one by
// one) and with or without blending.
struct MdlMeshRange {
    uint32_t first, count;     // indices
    uint16_t part;
    uint8_t  blend;
    uint8_t  texture = MDL_RANGE_SAME_TEXTURE;   // index into the image's texture ids
};

struct MdlMesh {
    std::vector<MdlMeshVertex> vertices;
    std::vector<uint16_t>      indices;    // triangle list
    uint32_t blendFrom = 0xffffffffu;      // first index of see-through triangles
    // Empty: one part of everything (see-through from blendFrom).
    std::vector<MdlMeshRange>  ranges;
    uint16_t partCount = 0;
};

// Parts of the pitch: 0 everything solid, 1 the static net of goal 0
// (negative x), 2 that of goal 1.
enum : uint16_t { MDL_VENUE_PART_GOAL_NET0 = 1, MDL_VENUE_PART_GOAL_NET1 = 2 };

constexpr uint32_t MDL_KIT_SIZE = 64;

// The kit atlas region of a part, in pixels: x0, y0, x1, y1.
void mdlKitRegion(uint8_t part, int32_t out[4]);
// The trim band across the shirt: rows from the shirt region's top.
enum : int32_t { MDL_KIT_BAND_TOP = 13, MDL_KIT_BAND_BOTTOM = 19 };

// The player mesh in the body frame of the rest pose (PitchUnits for the
// 183 cm body: y down, the body faces -z).
MdlMesh mdlPlayerMesh();

struct MdlKitColours {
    uint8_t shirt[3], trim[3], shorts[3], socks[3];
    uint8_t skinShade;   // 0 light to 15 dark
    uint8_t hairShade;   // 0 fair to 15 black
    uint8_t face;        // 0 the plain face, n face n - 1 of the face file
};
// The 64 x 64 RGBA kit atlas of one player.
void mdlKitAtlas(const MdlKitColours &c, uint8_t out[MDL_KIT_SIZE * MDL_KIT_SIZE * 4]);
void mdlSkinColour(uint8_t shade, uint8_t out[3]);
void mdlHairColour(uint8_t shade, uint8_t out[3]);

// The ball: a 12 x 8 sphere of radius 28 PitchUnits (model units: 5.6),
// its uv mapping two panel colours of the ball texture.
MdlMesh mdlBallMesh();
// The 32 x 32 RGBA ball texture: white with coloured panels.
void mdlBallTexture(const uint8_t panel[3], uint8_t out[32 * 32 * 4]);

// The pitch in model space (x mirrored, 1/5), vertex coloured: the grass
// with its markings, the margin round it, and both goals with posts, bar
// and a static net.  The stadium round it comes from the venue's sets.
MdlMesh mdlPitchMesh();

// Building blocks of the venue's meshes, given in pitch units and stored
// in model space: a quad a b c d (in order round its edge) facing along
// the pitch-space normal n, its uv (u0, v0, u1, v1) spanning it from a to
// c, and an axis-aligned box between two corners; both vertex coloured.
void mdlVenueQuad(MdlMesh *m, const float a[3], const float b[3], const float c[3], const float d[3],
                  const float n[3], const uint8_t colour[4], const float uv[4]);
void mdlVenueBox(MdlMesh *m, const float lo[3], const float hi[3], const uint8_t colour[4]);
// The trophies' blocks about the vertical axis: a box between heights y0
// and y1 (y0 the lower, i.e. the larger value) of half widths hx and hz,
// and rings of such boxes from y0 up to y1 tapering from half width w0 to w1.
void mdlSlab(MdlMesh *m, float y0, float y1, float hx, float hz, const uint8_t colour[4]);
void mdlTaper(MdlMesh *m, float y0, float y1, float w0, float w1, int32_t rings, const uint8_t colour[4]);

// The stretcher of the injury scene in model units, vertex coloured, as
// it lies beside bearer 0 (its origin): two poles and the canvas along z,
// centred where the carried player lies.
MdlMesh mdlStretcherMesh();

// A drinking bottle of the shoot-out scene in model units, vertex coloured,
// where a standing player's right hand holds it (its origin is his root).
MdlMesh mdlBottleMesh();
// A spectator of the stadium cuts' crowds: standing on the origin.
MdlMesh mdlCrowdFigureMesh();
