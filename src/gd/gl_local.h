// OpenGL device internals shared by its files.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include "gd/gl.h"

#include <string>
#include <unordered_map>

// What a generated program depends on.  Uniform values (texture factor,
// alpha reference, fog range) are not part of it.
struct GlProgramKey {
    uint32_t fvf;
    uint8_t  colorOp[GD_MAX_STAGES], colorArg[GD_MAX_STAGES][3];
    uint8_t  alphaOp[GD_MAX_STAGES], alphaArg[GD_MAX_STAGES][3];
    uint8_t  texCoord[GD_MAX_STAGES];
    uint8_t  bound;        // bit per stage: a texture is bound
    uint8_t  alphaTest;    // compare function, 0 = off
    uint8_t  fog;          // linear table fog on transformed vertices
    uint8_t  lookup;       // the colour look-up pixel program
    uint8_t  window;       // drawn into the window's framebuffer, whose rows run the other way
    uint8_t  unused[3];    // no padding: keys are compared and hashed as bytes
    std::string text() const;
};

// What a draw's inputs make known about stage 0's arguments: a screen-space
// draw's diffuse colour, the same at every vertex (one over w one at each),
// is interpolated to exactly that colour, and a texture whose texels the
// draw reads all have alpha one gives alpha one.
enum : uint8_t {
    GL_KNOWN_RGB_ONE = 1,        // the diffuse red, green and blue are one
    GL_KNOWN_RGB_ZERO = 2,       // the diffuse red, green and blue are zero
    GL_KNOWN_ALPHA_ONE = 4,      // the diffuse alpha is one
    GL_KNOWN_ALPHA_ZERO = 8,     // the diffuse alpha is zero
    GL_KNOWN_TEXELS_OPAQUE = 16, // the texture's alpha is one
};

// Turns stage 0 of a key into a plain select of the texture or the diffuse
// colour for both colour and alpha when, with what is known, it gives that
// argument unchanged.  Stage 0 must make the result alone.
void glSimplifyStageZero(GlProgramKey *key, uint8_t known);

// For a draw whose alpha nothing reads (made into a target without one,
// blending and testing nothing): stage 0's alpha made the colour's
// expression, and what is known of the diffuse colour's red, green and
// blue taken for its alpha too (known, GL_KNOWN_* bits).  A stage whose
// colour is its texture's unchanged then simplifies to a plain copy of the
// texture, which the software renderer fills without a product per pixel
// (the engine's smoothed copy of its frame target into the window: colour
// texture times white, alpha the diffuse's).  Nothing changes unless
// stage 0 makes the result alone, its alpha is the diffuse's alone (with
// the texture's alpha the renderer rounds the smoothed colour apart even
// on its fast path), and the stage, as given and as changed
// (each simplified with what is known), goes unclamped onto the renderer's
// fast path: the colour is then the same to the bit, where a move between
// its paths would round smoothed samples apart, and a replicated alpha in
// both expressions would be mixed up.
void glAlphaFromColour(GlProgramKey *key, uint8_t *known);

struct GlProgram {
    GLuint prog;
    GLint  uTFactor, uAlphaRef, uFogColor, uFogRange, uScreen, uWorldViewProj, uWorldView;
    // The values the program's uniforms hold (valid once set).
    bool     valid;
    uint32_t tf, alphaRef;
    float    screen[4];
};

// Links a compiled vertex and fragment shader into a program and deletes
// them; 0 when either is 0 or the link fails.
GLuint glLinkShaders(GLuint vs, GLuint fs);

// Builds the program of a key; 0 on a compile or link failure.
bool glBuildProgram(const GlProgramKey &key, GlProgram *out);

// The window's copy of the back buffer: a quad over the whole viewport that
// samples unit 0 with the rows turned over; 0 on a failure.
GLuint glBuildWindowCopyProgram();

// The colour look-up pixel program's text, as the engine assembles it.
bool glIsLookupShaderText(const char *text);
