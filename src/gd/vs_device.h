// The old side door for vertex-shader calls, from before GdDevice carried
// createVertexShader, deleteVertexShader and the constant setters.  The
// model renderer and the game call the device now; this port is kept only
// for the callers that still install or reset it (the model tests and the
// renderer benchmark) and goes once they stop.  The default port is a
// memory stand-in: it checks the text with vsParse, hands out handles from
// GD_VS_HANDLE_BASE and keeps the constants where tests read them; the
// OpenGL port (gd/vs_gl.h) forwards to the device.
#pragma once

#include "gd/gd.h"

#include <string>
#include <vector>

struct GdVsPort {
    GdResult (*createVertexShader)(GdDevice *dev, const uint32_t *decl, const char *text, uint32_t length,
                                   uint32_t usage, uint32_t *handle);
    GdResult (*deleteVertexShader)(GdDevice *dev, uint32_t handle);
    GdResult (*setVertexShaderConstant)(GdDevice *dev, uint32_t reg, const void *data, uint32_t count);
    GdResult (*setPixelShaderConstant)(GdDevice *dev, uint32_t reg, const void *data, uint32_t count);
    // Draws with the vertex shader set on the device; null: the device's own
    // drawIndexedPrimitive.
    GdResult (*drawIndexedPrimitive)(GdDevice *dev, GdPrimType pt, uint32_t minIndex, uint32_t numVertices,
                                     uint32_t startIndex, uint32_t primCount);
};

void gdSetVsPort(const GdVsPort *port);   // null: the memory stand-in
const GdVsPort *gdVsPort();

// What the memory stand-in keeps.
struct GdVsMemory {
    float vc[96][4];                 // vertex-shader constants
    float pc[8][4];                  // pixel-shader constants
    uint32_t vcWrites[96];           // writes per register
    std::vector<std::string> texts;  // text of each created shader, by handle - GD_VS_HANDLE_BASE
    std::vector<std::vector<uint32_t>> decls;
    uint32_t constantCalls;
    int32_t failCreates;             // > 0: that many creations fail
};
GdVsMemory *gdVsMemory();
void gdVsMemoryReset();
