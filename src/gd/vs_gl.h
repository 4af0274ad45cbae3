// The OpenGL side of the vertex shaders: compiling the GLSL that vsToGlsl
// writes, linking it with a fragment program into programs cached per
// (vertex shader, fragment key), and the GLSL of the fixed pixel programs.
// Needs a current GL 3.3 context (the OpenGL device's).
#pragma once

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

// GLSL 330 fragment source of a fixed pixel program, found by its ps text
// (the four bump programs of the model renderer), or null for other texts.
// Inputs vDiffuse, vSpecular, vTex[4]; samplers uSampler[4]; constants
// uniform vec4 pc[8]; output fragColor.
const char *glPsFixedSource(const char *psText);

// A stand-in until the OpenGL device draws vertex shaders itself: a port
// (gd/vs_device.h) that keeps the shaders and constants and draws indexed
// primitives with them on the device's current target, from GL copies of
// the device's buffers and textures (their memory shadows), then marks the
// device's GL state for re-applying.  Install with gdSetVsPort(gdGlVsPort()).
struct GdVsPort;
const GdVsPort *gdGlVsPort();
void gdGlVsRelease();   // GL objects of the stand-in (before the context goes)
