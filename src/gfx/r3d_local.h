// Model renderer: state shared between its files.
#pragma once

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
