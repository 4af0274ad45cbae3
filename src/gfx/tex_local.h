// Textures: what the texture files share among themselves.
#pragma once

#include "gfx/tex.h"

#include <cstdint>

// Source kinds of the device upload: the console formats and the direct types.
enum TexKind : int32_t {
    TEX_KIND_NONE = -1,
    TEX_KIND_32, TEX_KIND_16, TEX_KIND_8, TEX_KIND_4,
    TEX_KIND_DXT1, TEX_KIND_DXT3, TEX_KIND_DXT5,
    TEX_KIND_ARGB8, TEX_KIND_ARGB1555, TEX_KIND_ARGB4444, TEX_KIND_RGB565,
    TEX_KIND_COUNT
};

// The kind of an image's header (TEX_KIND_NONE when refused).
TexKind texKindOf(const Texture *t);
bool    texKindIsDxt(TexKind k);
// Bytes a linear level of that kind and size reads (DXT: whole 4x4 blocks).
uint64_t texLinearBytes(TexKind k, uint32_t w, uint32_t h);
// Row pitch of a linear level (0 for DXT).
uint32_t texPitch(TexKind k, uint32_t w);
// Swizzled storage of level 0 of the image: 0 linear, else the layout to undo.
enum TexStorage : int32_t { TEX_STORE_LINEAR, TEX_STORE_BLOCKS, TEX_STORE_MORTON };
TexStorage texStorageOf(const Texture *t, TexKind k);
// The format code whose texel size Morton order uses for a kind (-1: none).
int32_t texMortonFormat(TexKind k);
// Bytes that level l of the image may read from its start: the larger of the
// header's level size and what the layout reads.
uint64_t texLevelExtent(const Texture *t, TexKind k, uint32_t level);

inline uint32_t texRd32(const uint8_t *p)
{
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}
inline void texWr32(uint8_t *p, uint32_t v)
{
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
    p[2] = (uint8_t)(v >> 16);
    p[3] = (uint8_t)(v >> 24);
}

// Device texture creation on a given device (tex_device.cpp); the registry
// passes the engine's device and adapter format.
class GdDevice;
GdTexture *texDeviceTextureBuild(GdDevice *dev, uint32_t adapterFormat, const Texture *image, const uint8_t *pixels,
                                 const uint8_t *palette, uint8_t *partialAlpha);
