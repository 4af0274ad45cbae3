// Model images of our content: the byte format the model renderer reads
// (header of offsets, display list) with this layer's own parts of it (the
// bone, material, vertex-block and index sections).
//
// Header words (offsets from the image start):
//   0 magic 0x20040520
//   1 bones:     u16 count, u16 0, then count 64-byte bind matrices (body
//                frame to bone frame: the inverse rest matrices)
//   2 materials: u16 count, u16 0, then count 96-byte material records
//   3 texture ids: u16 count, then count u16 ids ascending
//   4 vertex blocks: u16 count, u16 0, then per block {u32 data offset,
//                u32 vertex count, u16 stride, u8 format, u8 0}
//   5 indices:   u32 count, then count u16 indices (triangle lists)
//   6 display list
//   7 morph channels: u16 count (0)
//   8 bounding volume: a sphere record {u8 1, 3 x 0, f32 x y z, f32 radius}
//     in the frame of bone 0 (model space for a model without bones)
//   9 parts: u16 count (the display list tests parts 0 to count)
// Vertices: position f32 x 3; for a skinned block the bone index in all
// four bytes of a colour word; normal f32 x 3; for a coloured block a
// colour word (B, G, R, A bytes); texture coordinates f32 x 2 per set.
#pragma once

#include <cstdint>
#include <vector>

#include "prg/model/mdl_mesh.h"

constexpr uint32_t MDL_IMAGE_MAGIC = 0x20040520;

enum : uint8_t {
    MDL_VF_NORMAL = 0x01, MDL_VF_COLOUR = 0x02, MDL_VF_TEX1 = 0x04, MDL_VF_BONES1 = 0x20,
};

// File ids of the model images (common data archive).
enum : uint32_t {
    MDL_FILE_PLAYER = 0x10710,   // players, keepers and the referee
    MDL_FILE_BALL   = 0x10711,
    MDL_FILE_SHADOW = 0x10712,   // the ball's shadow quad
};

// Texture ids the images name (their numbers come from the model's
// texture tables).
enum : uint16_t { MDL_TEXID_KIT = 1000, MDL_TEXID_BALL = 140, MDL_TEXID_SHADOW = 141 };
// The trophies' faces name one texture id; the room sets the trophy's
// material texture on it.
enum : uint16_t { MDL_TEXID_TROPHY = 1200 };
enum : uint32_t { MDL_TROPHIES = 19 };

struct MdlImageSpec {
    const MdlMesh *mesh;
    uint8_t  format;             // MDL_VF_* of the one vertex block
    uint16_t textureId;          // 0: untextured
    uint32_t bones;              // 0 or the skeleton's bone count
    const float *bind;           // bones x 16 floats
    float    sphere[4];          // bounding sphere centre and radius
    // Instead of textureId: several texture ids (ascending), which the
    // mesh's ranges choose by index (MdlMeshRange::texture).
    const uint16_t *textureIds = nullptr;
    uint32_t textureCount = 0;
};
std::vector<uint8_t> mdlImageBuild(const MdlImageSpec &spec);

// Our images, built from the mesh builders.
std::vector<uint8_t> mdlPlayerImage();
std::vector<uint8_t> mdlBallImage();
std::vector<uint8_t> mdlShadowImage();
std::vector<uint8_t> mdlPitchImage();
// The stretcher prop of the injury scene (the mesh of its prop set).
std::vector<uint8_t> mdlStretcherImage();
// The drinking bottle of the shoot-out scene.
std::vector<uint8_t> mdlBottleImage();
// A spectator of the stadium cuts' crowds.
std::vector<uint8_t> mdlCrowdFigureImage();

// The trophy room's trophy t (0-18): its mesh standing on the origin,
// vertex coloured and textured, its height (pitch units) and its image.
MdlMesh mdlTrophyMesh(int32_t t);
float mdlTrophyHeight(int32_t t);
std::vector<uint8_t> mdlTrophyImage(int32_t t);

// The ceremony show's props: trophy kind 0-3 (by the show type modulo 4)
// and the stand it waits on, each standing on the origin (pitch units).
enum : int32_t { MDL_SHOW_TROPHIES = 4 };
constexpr float MDL_SHOW_STAND_HEIGHT = 200.0f;
// The team texture the ceremony's stand is drawn with: its cloth samples
// the kit atlas's shirt, its top the shirt's band, so the shown team's
// texture in its place dresses the stand in the team's colours.
enum : uint16_t { MDL_TEXID_SHOW_TEAM = 36038 };
std::vector<uint8_t> mdlShowTrophyImage(int32_t kind);
std::vector<uint8_t> mdlShowStandImage();

// Vertex stride of a format (the layout above).
uint32_t mdlVertexStride(uint8_t format);
