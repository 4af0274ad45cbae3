// Vertex-shader assembly (vs.1.1 text) read into instructions and turned
// into GLSL 330 for the OpenGL device.
//
// The model renderer writes its vertex shaders as vs.1.1 text together with
// a vertex declaration.  vsParse reads the text (one instruction a line:
// mnemonic, one blank, operands separated by ","), vsToGlsl writes the
// equivalent vertex program.  No GL here: the GL side links and caches the
// programs (gd/vs_gl.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Vertex declaration tokens: a stream token, then one register token per
// input of that stream in vertex order, ..., VS_DECL_END.
enum : uint32_t {
    VS_DECL_END = 0xFFFFFFFFu,
    VS_DECL_STREAM_TAG = 0x10000000u,
    VS_DECL_REG_TAG = 0x20000000u,
    VS_DECL_TAG_MASK = 0xF0000000u,
};
// Register data types.
enum : uint32_t {
    VS_TYPE_FLOAT2 = 1,   // 2 floats
    VS_TYPE_FLOAT3 = 2,   // 3 floats
    VS_TYPE_COLOR = 4,    // 4 bytes B, G, R, A reaching the shader as (R, G, B, A) / 255
};
constexpr uint32_t vsDeclStream(uint32_t n) { return VS_DECL_STREAM_TAG | n; }
constexpr uint32_t vsDeclReg(uint32_t reg, uint32_t type) { return VS_DECL_REG_TAG | type << 16 | reg; }

// One input register of a declaration.
struct VsInput {
    uint32_t reg, type, stream, offset;
};
// Inputs of a declaration with their byte offsets and the stride of each
// stream (strides[s] = 0 for unused streams).  False when the tokens are
// malformed (no end within maxTokens, a register above 15 or twice).
bool vsDeclInputs(const uint32_t *decl, uint32_t maxTokens, std::vector<VsInput> *inputs, uint32_t strides[16]);
uint32_t vsTypeBytes(uint32_t type);

// Register files of an operand.
enum VsFile : uint8_t {
    VS_R = 1, VS_C, VS_V, VS_A, VS_OD, VS_OT, VS_OPOS, VS_OFOG, VS_CREL,
};

struct VsOperand {
    uint8_t file = 0;
    uint8_t index = 0;     // register number; c[a0.x+n]: n
    uint8_t neg = 0;
    uint8_t count = 0;     // component letters written (0 = none)
    uint8_t comp[4] = {};  // 0 x, 1 y, 2 z, 3 w
};

enum VsOp : uint8_t {
    VS_MOV, VS_ADD, VS_SUB, VS_MUL, VS_MAD, VS_DP3, VS_DP4, VS_M4X4, VS_M4X3, VS_M3X3,
    VS_RSQ, VS_RCP, VS_MAX, VS_MIN, VS_SGE, VS_SLT, VS_LIT, VS_OP_COUNT
};

struct VsInstr {
    VsOp op;
    VsOperand dst;
    VsOperand src[3];
    uint8_t nsrc;
};

struct VsProgram {
    std::vector<VsInstr> code;
    uint32_t inputsRead = 0;    // bit per v register
    uint32_t tempsUsed = 0;     // bit per r register
    uint32_t outputsWritten = 0;  // bits 0-3 oT0-3, 4 oD0, 5 oD1, 6 oFog, 7 oPos
};

// Reads vs.1.1 text.  False with a message naming the line on any error.
bool vsParse(const char *text, size_t length, VsProgram *out, std::string *error);

// Where a program's diffuse alpha (oD0.w) comes from, when it is a plain
// form: an input's w times a constant's w, either of them alone, or
// neither (oD0.w is never written and stays 1).  -1: not a factor.
struct VsAlphaForm {
    int8_t input = -1, constant = -1;
};
// False when oD0.w is written in any other way (twice, negated, swizzled
// from another component, computed, or through a0.x).
bool vsDiffuseAlphaForm(const VsProgram &p, VsAlphaForm *out);

// The vertex program in GLSL 330.  Inputs are attribute locations 0-15 by
// register number; outputs are vDiffuse, vSpecular (colours saturated as the
// old device did), vTex[4] (4 components) and vFog (saturated).
// Constants are "uniform vec4 c[96]".  gl_Position follows the device's
// screen conventions: pixel centres on integers (half a pixel at the
// viewport size in uniform uScreen.zw), y down with row 0 first, depth 0..1.
std::string vsToGlsl(const VsProgram &p);
// The same in parts, so that many programs can share one compilation (the
// tests compile every cache key that way): the declarations for the inputs
// read (bit per v register), and one program as a function of that name.
std::string vsGlslPrelude(uint32_t inputs);
std::string vsGlslFunction(const VsProgram &p, const std::string &name);
