// The OpenGL side of the vertex shaders: compiling the GLSL that vsToGlsl
// writes, linking it with a fragment program into programs cached per
// (vertex shader, fragment key), and the GLSL of the fixed pixel programs.
// Needs a current GL 3.3 context (the OpenGL device's).
#pragma once

#include "gd/gd.h"

#include <cstdint>
#include <string>

// Compiles one shader; false with the compiler's log.  kind: 0 vertex, 1 fragment.
bool glVsCompile(int kind, const std::string &source, std::string *log);

// The program of a vertex shader (by the handle the device gave it) with a
// fragment program (by its key); built on first use and kept.  0 when the
// sources do not compile or link.
uint32_t glVsProgram(uint32_t vsHandle, const std::string &vsSource, const std::string &fragKey,
                     const std::string &fsSource);
uint32_t glVsProgramCount();
void     glVsProgramsRelease();

// GLSL 330 fragment source of the texture stages for a vertex-shader draw:
// inputs vDiffuse, vSpecular, vTex[4], vFog; uniforms uSampler[4],
// uTFactor, uAlphaRef, uFogColor.  bound: bit per stage with a texture.
// Specular add, alpha test and fog follow the render states.  The text is
// also the program's cache key.
std::string glVsFragmentSource(const uint32_t tss[][GD_TSS_COUNT], const uint32_t *rs, uint32_t bound);

// GLSL 330 fragment source of a fixed pixel program, found by its ps text
// (the four bump programs of the model renderer), or null for other texts.
// Inputs vDiffuse, vSpecular, vTex[4]; samplers uSampler[4]; constants
// uniform vec4 pc[8]; output fragColor.
const char *glPsFixedSource(const char *psText);
