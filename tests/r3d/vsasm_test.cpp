// vs.1.1 text read back and turned into GLSL, and the shader cache.
#include "gd/vs_asm.h"
#include "r3d_fixture.h"

namespace {

// Checks three things: shader text parsed by vsParse and turned into GLSL, vertex declarations
// read into inputs and strides, and the cache behind gfxVsSelect. glslOf puts the version and a
// position write in front of the lines under test, because the parser refuses a text without them.
// A parse error is recorded but does not stop the helper. Only the cache test needs the engine and
// the recording device.
std::string glslOf(const std::string &lines)
{
    std::string text = "vs.1.1\nm4x4 oPos,v0,c58\n" + lines, err;
    VsProgram p;
    EXPECT_TRUE(vsParse(text.data(), text.size(), &p, &err)) << err;
    return vsGlslFunction(p, "f");
}

TEST(VsAsm, Statements)
{
    // A short swizzle repeats its last component, so .zxy reads as .zxyy and .x as .xxxx. An m4x3
    // takes three rows, so the last row of c[a0.x+3] is a0x + 5, clamped to 0..95. The expected
    // strings are fragments, searched for within the whole function.
    const struct { const char *line, *glsl; } cases[] = {
        {"mul r9.xyz,r10,c69\n", "  r9.xyz = (r10 * c[69]).xyz;\n"},
        {"mad r1.xyz,-r2.zxy,r3.yzx,-r1\n", "  r1.xyz = ((-r2.zxyy) * r3.yzxx + (-r1)).xyz;\n"},
        {"max r11.xy,r11.xy,c57.x\n", "  r11.xy = (max(r11.xyyy, c[57].xxxx)).xy;\n"},
        {"m4x3 r5,v0,c[a0.x+3]\n", "dot(v0, c[clamp(a0x + 5, 0, 95)]), 0.0)).xyz;\n"},
        {"mov a0.x,r10.y\n", "  a0x = int(floor((r10.yyyy).x));\n"},
        {"rcp r1.x,r2.z\n", "  r1.x = (vec4(1.0 / (r2.zzzz).w)).x;\n"},
        {"dp4 oFog,v0,c67\n", "  oFog = vec4(dot(v0, c[67]));\n"},
    };
    for (const auto &c : cases) {
        std::string g = glslOf(c.line);
        EXPECT_NE(g.find(c.glsl), std::string::npos) << c.line << g;
    }
}

TEST(VsAsm, RefusedTexts)
{
    // Apart from the fault named beside it, each text keeps the version line and position write,
    // so the refusal comes from that fault. A matrix takes four registers: c93 would reach c96,
    // while c92 would still fit.
    const char *const bad[] = {
        "vs.1.0\nm4x4 oPos,v0,c58\n",          // wrong version
        "vs.1.1\nfoo r0,r1\n",                  // unknown instruction
        "vs.1.1\nm4x4 oPos,v0,c58\nmov v1,r0\n",   // writes an input
        "vs.1.1\nm4x4 oPos,v0,c58\nmov r12,r0\n",  // no such temporary
        "vs.1.1\nm4x4 oPos,v0,c58\nmov r0.yx,r1\n",  // mask out of order
        "vs.1.1\nm4x4 oPos,v0,c58\nadd r0,r1\n",   // operand count
        "vs.1.1\nm4x4 oPos,v0,c93\n",              // matrix past c95
        "vs.1.1\nmov oD0,c69\n",                   // no position
        "vs.1.1\nm4x4 oPos,v0,c58\nmov r0,r1.q\n", // bad component
    };
    for (const char *t : bad) {
        VsProgram p;
        std::string err;
        EXPECT_FALSE(vsParse(t, strlen(t), &p, &err)) << t;
        EXPECT_FALSE(err.empty());
    }
}

TEST(VsAsm, DeclarationInputs)
{
    // Offsets add up per stream: 12 bytes for FLOAT3 and 4 for COLOR put register 2 at 16, and its
    // 8 bytes make the stride 24. Stream 1 starts again at 0.
    const uint32_t decl[] = {vsDeclStream(0), vsDeclReg(0, VS_TYPE_FLOAT3), vsDeclReg(1, VS_TYPE_COLOR),
                             vsDeclReg(2, VS_TYPE_FLOAT2), vsDeclStream(1), vsDeclReg(3, VS_TYPE_FLOAT3), VS_DECL_END};
    std::vector<VsInput> in;
    uint32_t strides[16];
    ASSERT_TRUE(vsDeclInputs(decl, 7, &in, strides));
    ASSERT_EQ(in.size(), 4u);
    EXPECT_EQ(in[2].offset, 16u);
    EXPECT_EQ(strides[0], 24u);
    EXPECT_EQ(in[3].stream, 1u);
    EXPECT_EQ(strides[1], 12u);
    EXPECT_FALSE(vsDeclInputs(decl, 6, &in, strides));   // no end token within the limit
    const uint32_t twice[] = {vsDeclStream(0), vsDeclReg(0, VS_TYPE_FLOAT3), vsDeclReg(0, VS_TYPE_FLOAT3), VS_DECL_END};
    EXPECT_FALSE(vsDeclInputs(twice, 4, &in, strides));
}

using VsCacheTest = R3dTest;

TEST_F(VsCacheTest, BuiltOnceSetOnChangeFailuresRetried)
{
    // gfxVs is global, so fields left by an earlier test would otherwise become part of the state
    // selected here.
    gfxVs = GfxVsState{};
    gfxVs.kind = 1;
    gfxVs.hasNormal = 1;
    gfxVs.texCount = 1;
    gfxVs.fogOut = gfxVs.litAttenuation = 1;
    gfxVsSelect();
    gfxVsSelect();
    EXPECT_EQ(gfxVsCacheBuilds(), 1u);
    EXPECT_EQ(dev->count(GD_CALL_SETVERTEXSHADER), 1u);
    // Two states the family key would merge (texture sets) get their own shaders.
    gfxVs.texCount = 2;
    gfxVsSelect();
    EXPECT_EQ(gfxVsCacheBuilds(), 2u);
    // A failed build falls back to positions only and is tried again.
    gfxVs.hasColor = 1;
    dev->failNext(GD_CALL_CREATEVERTEXSHADER, GD_ERR_FAIL);
    dev->clearLog();
    gfxVsSelect();
    ASSERT_EQ(dev->calls(GD_CALL_SETVERTEXSHADER).size(), 1u);
    EXPECT_EQ(dev->calls(GD_CALL_SETVERTEXSHADER)[0].a[0], (uint32_t)GD_FVF_XYZ);
    // The state is unchanged, yet this call builds again, because the failed attempt was not kept.
    // The counter includes failures: two good builds, the failed one and this retry make 4.
    gfxVsSelect();
    EXPECT_GE(dev->calls(GD_CALL_SETVERTEXSHADER).back().a[0], (uint32_t)GD_VS_HANDLE_BASE);
    EXPECT_EQ(gfxVsCacheBuilds(), 4u);
}

}  // namespace
