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
    std::string text() const;
};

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
