// Model renderer: state shared between its files.
#pragma once

#include <cstring>

#include "gfx/gfx.h"
#include "gfx/r3d.h"

// The device while it exists.
inline GdDevice *r3dDevice() { return gfxGetDevice(); }
// Forgets the vertex shader last set (the next selection sets it again).
void r3dVsForget();
// Matrix helpers in the row-vector order of the engine.
void r3dMul(GdMatrix *out, const GdMatrix &a, const GdMatrix &b);
void r3dTranspose(GdMatrix *out, const GdMatrix &m);
void r3dPoint(float out[4], const float v[4], const GdMatrix &m);
// Little-endian words of a model image, at any alignment.
inline uint32_t r3dRd32(const uint8_t *p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline uint16_t r3dRd16(const uint8_t *p)
{
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}
// The bytes of the display-list record at r (r3d_image.cpp).
uint32_t r3dRecordSize(const uint8_t *r);
