// The vertex-shader port for the OpenGL device (see gd/vs_device.h): the
// device draws vertex shaders itself, so every call goes straight to it.
#include "gd/vs_device.h"
#include "gd/vs_gl.h"

namespace {

GdResult glVsCreate(GdDevice *dev, const uint32_t *decl, const char *text, uint32_t length, uint32_t usage,
                    uint32_t *handle)
{
    return dev->createVertexShader(decl, text, length, usage, handle);
}

GdResult glVsDelete(GdDevice *dev, uint32_t handle) { return dev->deleteVertexShader(handle); }

GdResult glVsConstant(GdDevice *dev, uint32_t reg, const void *data, uint32_t count)
{
    return dev->setVertexShaderConstant(reg, data, count);
}

GdResult glVsPsConstant(GdDevice *dev, uint32_t reg, const void *data, uint32_t count)
{
    return dev->setPixelShaderConstant(reg, data, count);
}

// No draw hook: the device's drawIndexedPrimitive draws with the vertex shader set.
const GdVsPort glVsPort = {glVsCreate, glVsDelete, glVsConstant, glVsPsConstant, nullptr};

}  // namespace

const GdVsPort *gdGlVsPort() { return &glVsPort; }

void gdGlVsRelease() {}
