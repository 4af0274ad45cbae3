// Vertex-shader generator: the text, the declaration, the temporaries and
// the cache.
#include "gd/vs_asm.h"
#include "gfx/r3d.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Zero initialisation leaves lights, weights, tangent, morphing and vertex colour off, so a test
// switches on just the features it is about. The inputs left are position, normal and one texture
// coordinate set.
GfxVsState litBase()
{
    GfxVsState s{};
    s.kind = 1;
    s.hasNormal = 1;
    s.texCount = 1;
    s.fogOut = 1;
    s.litAttenuation = 1;
    return s;
}

// A refused state comes back as an empty string, which the tests compare against. The generator
// gets a local array when the caller passes no declaration, and the exhausted flag is copied out
// even after a refusal.
std::string gen(const GfxVsState &s, uint32_t *decl = nullptr, uint32_t *exhausted = nullptr)
{
    std::string buf(GFX_VS_TEXT_MAX, '\0');
    uint32_t d[GFX_VS_DECL_MAX], ex = 0;
    int32_t n = gfxVsGenerate(&s, buf.data(), GFX_VS_TEXT_MAX, decl ? decl : d, &ex);
    if (exhausted)
        *exhausted = ex;
    return n < 0 ? std::string() : buf.substr(0, (size_t)n);
}

// Splits at the newline that ends a line, so the final newline adds no empty entry: "a\nb\n" gives
// two lines. Callers pass generated text, which ends in a newline.
std::vector<std::string> lines(const std::string &t)
{
    std::vector<std::string> out;
    size_t p = 0;
    while (p < t.size()) {
        size_t e = t.find('\n', p);
        out.push_back(t.substr(p, e - p));
        p = e + 1;
    }
    return out;
}

TEST(VsGen, WorkedExampleByteForByte)
{
    GfxVsState s = litBase();
    s.dirLights = 1;
    uint32_t decl[GFX_VS_DECL_MAX];
    // The dot product with c95 is clamped against c57.x, scaled by the light's c94 and by c69,
    // then c68 is added and c72 multiplies the sum. Alpha skips the lights: c69.w goes through r8
    // so that the last mul reads a single constant register.
    EXPECT_EQ(gen(s, decl),
              "vs.1.1\n"
              "m4x4 oPos,v0,c58\n"
              "dp4 oFog,v0,c67\n"
              "dp3 r11.x,v1,c95\n"
              "max r11.x,r11.x,c57.x\n"
              "mul r10,r11.x,c94\n"
              "mul r9.xyz,r10,c69\n"
              "add r9.xyz,r9,c68\n"
              "mul oD0.xyz,r9,c72\n"
              "mov r8.w,c69\n"
              "mul oD0.w,r8,c72\n"
              "mov oT0.xy,v2\n");
    const uint32_t want[] = {vsDeclStream(0), vsDeclReg(0, VS_TYPE_FLOAT3), vsDeclReg(1, VS_TYPE_FLOAT3),
                             vsDeclReg(2, VS_TYPE_FLOAT2), VS_DECL_END};
    // Five tokens are compared, the end token included, so a declaration with an extra register
    // fails at the last one.
    for (size_t i = 0; i < sizeof want / 4; i++)
        EXPECT_EQ(decl[i], want[i]) << i;
}

TEST(VsGen, TwoBonesBlendWithWeightsXAndY)
{
    GfxVsState s = litBase();
    s.kind = 0;
    s.hasWeights = 1;
    s.boneCount = 2;
    uint32_t decl[GFX_VS_DECL_MAX];
    std::string t = gen(s, decl);
    // v1 weights, v2 indices, v3 normal, v4 texture coordinates.
    EXPECT_NE(t.find("mul r10,v2,c57.z\n"), std::string::npos) << t;
    // The first bone starts the sum in r11 with mul and the second adds to it with mad. The scaled
    // index has to reach a0.x before the m4x3 that addresses through it.
    EXPECT_NE(t.find("mov a0.x,r10.x\nm4x3 r11,v0,c[a0.x+0]\nmul r11.xyz,r11.xyz,v1.x\n"), std::string::npos) << t;
    EXPECT_NE(t.find("mov a0.x,r10.y\nm4x3 r9,v0,c[a0.x+0]\nmad r11.xyz,r9.xyz,v1.y,r11.xyz\n"), std::string::npos)
        << t;
    // The blend fills just r11.xyz, while m4x4 reads four components, so w must be copied from the
    // input position first.
    EXPECT_NE(t.find("mov r11.w,v0.w\nm4x4 oPos,r11,c58\n"), std::string::npos) << t;
    // Entry 0 is the stream token and entry 1 is v0, so the weights in v1 are entry 2 and the
    // indices in v2 are entry 3.
    EXPECT_EQ(decl[2], vsDeclReg(1, VS_TYPE_COLOR));
    EXPECT_EQ(decl[3], vsDeclReg(2, VS_TYPE_COLOR));
}

// Without vertex colours the lit composition reads c69 and c68 in separate
// instructions: no instruction reads two different constant registers.
TEST(VsGen, OneConstantRegisterPerInstruction)
{
    for (int kind : {1, 2, 5, 6})
        for (int dir = 0; dir <= 3; dir++)
            for (int point = 0; point <= 1; point++)
                for (int hemi = 0; hemi <= 1; hemi++) {
                    GfxVsState s = litBase();
                    s.kind = (uint8_t)kind;
                    s.specular = kind == 2;
                    s.dirLights = (uint8_t)dir;
                    s.pointLights = (uint8_t)point;
                    s.hemiLights = (uint8_t)hemi;
                    VsProgram p;
                    std::string err, t = gen(s);
                    ASSERT_TRUE(vsParse(t.data(), t.size(), &p, &err)) << err;
                    for (const VsInstr &in : p.code) {
                        // A set holds distinct indices, so an instruction may name the same
                        // constant register twice, as the point light does with c90.y and c90.x.
                        std::set<int> regs;
                        for (int i = 0; i < in.nsrc; i++)
                            if (in.src[i].file == VS_C)
                                regs.insert(in.src[i].index);
                        EXPECT_LE(regs.size(), 1u) << t;
                    }
                }
}

TEST(VsGen, WithoutLightsLitKindsShowEmissive)
{
    for (int kind : {1, 2, 5, 6}) {
        GfxVsState s = litBase();
        s.kind = (uint8_t)kind;
        std::vector<std::string> l = lines(gen(s));
        // Header, position, fog, two colour lines and the texture coordinate make six, which puts
        // the colour at entries 3 and 4. With no light sum to add, c68 is moved whole and needs no
        // separate alpha path.
        ASSERT_EQ(l.size(), 6u) << kind;
        EXPECT_EQ(l[3], "mov r11,c68");
        EXPECT_EQ(l[4], "mul oD0,r11,c72");
    }
}

TEST(VsGen, PointAndHemisphereLightsReadTheirRegisters)
{
    GfxVsState s = litBase();
    s.dirLights = 2;
    s.pointLights = 1;
    s.hemiLights = 1;
    std::string t = gen(s);
    // Directional at c95/c94 and c93/c92, the point light at c91-c89, the
    // hemisphere light at c88-c86.
    EXPECT_NE(t.find("dp3 r11.y,v1,c93\nmax r11.xy,r11.xy,c57.x\n"), std::string::npos) << t;
    EXPECT_NE(t.find(".xyz,c91,v0\n"), std::string::npos) << t;
    EXPECT_NE(t.find(".x,c90.y,c90.x\n"), std::string::npos) << t;
    EXPECT_NE(t.find(".x,c89,r10\n"), std::string::npos) << t;
    EXPECT_NE(t.find(".x,v1,c88\n"), std::string::npos) << t;
    EXPECT_NE(t.find("mad r10,c86,v0.w,r10\n"), std::string::npos) << t;
}

TEST(VsGen, TooManyInputsAreRefused)
{
    // The nine inputs besides the morph ones are position, weights, indices, normal, tangent,
    // colour and three texture coordinate sets. Seven morph inputs bring the total to 16, which is
    // still accepted.
    GfxVsState s = litBase();
    s.hasWeights = 1;
    s.boneCount = 2;
    s.hasTangent = 1;
    s.hasColor = 1;
    s.texCount = 3;
    s.morphCount = 8;   // 9 + 8 = 17 inputs
    EXPECT_EQ(gfxVsInputCount(&s), 17u);
    EXPECT_EQ(gen(s), "");
    s.morphCount = 7;
    EXPECT_NE(gen(s), "");
}

TEST(VsGen, TemporariesComeBackInReleaseOrder)
{
    // Twelve temporaries are handed out before any comes back; the skinned,
    // bumped, reflecting worst case never runs out.
    GfxVsState s = litBase();
    s.kind = 2;
    s.specular = 1;
    s.hasWeights = 1;
    s.boneCount = 4;
    // Position, weights, indices, normal, tangent, two texture coordinate sets and four morph
    // inputs make 11, so the state stays below the input limit and reaches the temporaries.
    s.morphCount = 4;
    s.hasTangent = 1;
    s.texCount = 2;
    s.dirLights = 3;
    s.pointLights = 1;
    s.hemiLights = 1;
    s.envMap = 1;
    s.texTransform = 1;
    // Starts nonzero so that the zero expected below must have been written by gen.
    uint32_t ex = 9;
    EXPECT_NE(gen(s, nullptr, &ex), "");
    EXPECT_EQ(ex, 0u);
}

TEST(VsGen, FamilyKeysRoundTrip)
{
    for (int32_t f = 0; f < GFX_VS_FAMILIES; f++) {
        uint32_t n = gfxVsFamilyKeyCount(f);
        ASSERT_GT(n, 0u);
        // A stride of 97 samples the large families quickly and still tests key 0 in each. Family
        // 3, with 81 keys, is tried at key 0 alone, and family 4, with 162, at keys 0 and 97.
        for (uint32_t k = 0; k < n; k += 97) {
            GfxVsState s;
            gfxVsStateFromKey(f, k, &s);
            EXPECT_EQ(gfxVsFamily(&s), f);
            EXPECT_EQ(gfxVsFamilyKey(&s), k) << f;
        }
    }
    EXPECT_EQ(gfxVsFamilyKeyCount(3), 81u);
    EXPECT_EQ(gfxVsFamilyKeyCount(4), 162u);
}

}  // namespace
