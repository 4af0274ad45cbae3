// The 2D vertex transform: virtual-screen pixels relative to the screen
// centre, with a view depth, become the screen form the renderer takes:
// x and y in 1/16 pixel with 2048 pixels added, the device depth and the
// clamped view depth (four int32 per vertex, truncated toward zero).
#pragma once

#include <cstdint>

struct UiScreenVertex {
    int32_t x, y;       // (pixel + 2048) x 16
    int32_t depth;      // device depth from the clamped view depth
    int32_t viewDepth;  // view depth clamped to [near, far]
};
static_assert(sizeof(UiScreenVertex) == 16);

void uiVertexToScreen(const float v[4], UiScreenVertex *out);
// offset {x, y, z, w} or null; y is multiplied by the kit's y factor (1.0).
void uiTransformVerts(UiScreenVertex *out, const float (*verts)[4], const float offset[4], int32_t count);
// scale {sx, sy} or null, rotation {x, y, z} or null: rotation and scale
// about the origin, then the offset.
void uiTransformVertsRotScale(UiScreenVertex *out, const float (*verts)[4], const float offset[4],
                              const float scale[2], const float rotation[3], int32_t count);
// int16 vertices {x in 1/16 pixel, y in 1/16 pixel, z}.
void uiTransformShortVerts(UiScreenVertex *out, const int16_t (*verts)[3], const float offset[4], int32_t count);
void uiTransformShortVertsRotScale(UiScreenVertex *out, const int16_t (*verts)[3], const float offset[4],
                                   const float scale[2], const float rotation[3], int32_t count);
// u = offset u + value / 4096, v likewise, each clamped to 0..1.
void uiUvFromShorts(float (*out)[2], const uint16_t (*uv)[2], const float offset[2], int32_t count);
// Smallest and largest clamped view depth of the last batch.
void uiDepthRangeGet(float out[2]);
