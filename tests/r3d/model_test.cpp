// Model draw state and display lists against the recording device.
#include "r3d_fixture.h"
#include "testmodel_work.h"

#include <cmath>

namespace {

class ModelTest : public R3dTest {
protected:
    GdMatrix id;
    void SetUp() override
    {
        R3dTest::SetUp();
        gfxMatrixIdentity(&id);
        gfxSetViewMatrix(&id);
        gfxModelFrameSetup();
        dev->clearLog();
    }
    std::vector<GdCallRec> draws() const { return dev->calls(GD_CALL_DRAWINDEXEDPRIMITIVE); }
};

// A working record without device data of its own: enough for lists whose
// draws the recording device takes.
struct SmallWork {
    GdMatrix mats[2];
    ModelMaterial materials[2] = {};
    uint8_t parts[4] = {255, 255, 0, 255};
    ModelWork w{};
    SmallWork()
    {
        gfxMatrixIdentity(&mats[0]);
        gfxMatrixIdentity(&mats[1]);
        materials[0].kind = 0;
        materials[1].kind = 1;
        materials[1].emissiveSource[0] = 1;
        w.ready = 1;
        w.matrixA = &mats[0];
        w.matrixB = &mats[1];
        w.materials = materials;
        w.materialCount = 2;
        w.indexCount = 60000;
        w.partVisible = parts;
        w.partCount = 3;
    }
};

std::vector<uint8_t> rec(std::initializer_list<uint8_t> b) { return std::vector<uint8_t>(b); }
void add(std::vector<uint8_t> &l, const std::vector<uint8_t> &r) { l.insert(l.end(), r.begin(), r.end()); }
// DL_LIST of n triangles, format: normal only.
std::vector<uint8_t> list(uint8_t n) { return rec({DL_LIST, 1, n, 0, 0, 0, 3, 0}); }
std::vector<uint8_t> strip(uint8_t idx, uint8_t tris) { return rec({DL_STRIP, 1, idx, 0, 0, 0, 3, 0, tris, 0, 0, 0}); }
std::vector<uint8_t> cullbox(float x0)
{
    std::vector<uint8_t> r(28, 0);
    r[0] = DL_CULLBOX;
    const float b[6] = {x0, 0, 0, x0 + 1, 1, 1};
    memcpy(&r[4], b, 24);
    return r;
}

TEST_F(ModelTest, CulledBlockSkipsOneDrawAndPositionsAdvance)
{
    std::vector<uint8_t> l;
    add(l, list(1));
    add(l, cullbox(5));   // far outside the identity clip cube
    add(l, list(2));
    add(l, list(1));
    add(l, rec({DL_END, 0, 0, 0}));
    ImageBuilder ib;
    std::vector<uint8_t> img = ib.make(0, 2, {}, 0, 0, 3, l);
    ASSERT_EQ(gfxModelImageCheck(img.data(), (uint32_t)img.size()), 0);
    GdMatrix clip;
    gfxMatrixIdentity(&clip);
    gfxSetClipMatrix(&clip);
    SmallWork s;
    gfxDrawModelList(img.data(), &s.w, &id);
    auto d = draws();
    ASSERT_EQ(d.size(), 2u) << dev->dump();
    EXPECT_EQ(d[0].a[3], 0u);                // start index
    EXPECT_EQ(d[1].a[3], 3u + 6u);           // past the skipped list of two
    EXPECT_EQ(gfxModelStats.skipped, 1u);
}

TEST_F(ModelTest, HiddenPartSkipsUntilAVisiblePart)
{
    std::vector<uint8_t> l;
    add(l, rec({DL_PARTTEST, 0, 2, 0}));   // part 2 hidden
    add(l, rec({DL_MATERIAL, 0, 1, 0}));
    add(l, list(1));
    add(l, list(1));
    add(l, rec({DL_PARTTEST, 0, 3, 0}));
    add(l, list(4));
    add(l, rec({DL_END, 0, 0, 0}));
    ImageBuilder ib;
    std::vector<uint8_t> img = ib.make(0, 2, {}, 0, 0, 3, l);
    SmallWork s;
    gfxDrawModelList(img.data(), &s.w, &id);
    auto d = draws();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].a[3], 6u);
    EXPECT_EQ(d[0].a[4], 4u);
    // The material met before the skipped draws applies at the drawn one.
    EXPECT_EQ(gfxVs.kind, 1);
    EXPECT_FLOAT_EQ(vc(68)[0], 0.3f);   // emissive = ambient x source
    // The ambient colour is the renderer's own.
    gfxSetAmbientColor(0.5f, 0.25f, 0.125f);
    gfxDrawModelList(img.data(), &s.w, &id);
    EXPECT_FLOAT_EQ(vc(68)[0], 0.5f);
}

TEST_F(ModelTest, StripWithoutHardwareShadersUsesTheListForm)
{
    std::vector<uint8_t> l;
    // The list-form counts (3, 2) differ from the strips' index counts
    // minus 2 (4, 3), so each path shows which count it drew.
    add(l, strip(6, 3));
    add(l, strip(5, 2));
    add(l, rec({19, 0, 0, 0}));   // ends the walk
    add(l, list(1));
    ImageBuilder ib;
    std::vector<uint8_t> img = ib.make(0, 2, {}, 0, 0, 3, l);
    SmallWork s;
    gfxDrawModelList(img.data(), &s.w, &id);
    auto d = draws();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].a[0], (uint32_t)GD_PT_TRIANGLESTRIP);
    EXPECT_EQ(d[0].a[3], 0u);
    EXPECT_EQ(d[0].a[4], 4u);    // 6 strip indices - 2
    EXPECT_EQ(d[1].a[3], 6u);    // after the 6 strip indices
    EXPECT_EQ(d[1].a[4], 3u);    // 5 - 2
    gfxRenderCaps.hwVertexShaders = 0;
    dev->clearLog();
    gfxDrawModelList(img.data(), &s.w, &id);
    d = draws();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].a[0], (uint32_t)GD_PT_TRIANGLELIST);
    EXPECT_EQ(d[0].a[4], 3u);    // the list-form count
    EXPECT_EQ(d[1].a[3], 9u);    // after 3 x 3 list-form indices
    EXPECT_EQ(d[1].a[4], 2u);
}

TEST_F(ModelTest, DrawsPastTheIndexDataAreSkipped)
{
    std::vector<uint8_t> l;
    add(l, list(10));
    add(l, list(10));
    add(l, rec({DL_END, 0, 0, 0}));
    ImageBuilder ib;
    std::vector<uint8_t> img = ib.make(0, 2, {}, 0, 0, 3, l);
    SmallWork s;
    s.w.indexCount = 45;
    gfxDrawModelList(img.data(), &s.w, &id);
    EXPECT_EQ(draws().size(), 1u);
}

// A palette record is 4 + n bytes rounded up to whole words: with n = 1 or
// 5 the record carries a padding word that the walk steps over.
TEST_F(ModelTest, PaletteRecordSizeIsFourPlusCountRoundedUp)
{
    std::vector<uint8_t> l;
    for (uint8_t n : {0, 1, 2, 5, 8}) {
        std::vector<uint8_t> r((4 + n + 3) & ~3, 0x7F);   // padding reads as an ending opcode
        r[0] = DL_PALETTE;
        r[1] = 0;
        r[2] = n;
        for (uint8_t k = 0; k < n; k++)
            r[3 + k] = 0;
        add(l, r);
        add(l, list(1));
    }
    add(l, rec({DL_END, 0, 0, 0}));
    std::vector<uint8_t> img = ImageBuilder().make(0, 2, {}, 0, 0, 3, l);
    SmallWork s;
    gfxDrawModelList(img.data(), &s.w, &id);
    EXPECT_EQ(draws().size(), 5u) << dev->dump();
}

TEST_F(ModelTest, ImageHeaderAccessors)
{
    ImageBuilder ib;
    std::vector<uint8_t> five = ib.make(0, 1, {3, 9, 20, 40, 41}, 2, 1, 4, rec({DL_END, 0, 0, 0}));
    std::vector<uint8_t> six = ImageBuilder().make(3, 1, {3, 9, 20, 40, 41, 50}, 2, 1, 4, rec({DL_END, 0, 0, 0}));
    const struct { const std::vector<uint8_t> *img; uint32_t id, want; } cases[] = {
        {&five, 3, 0}, {&five, 41, 4}, {&five, 10, 5}, {&six, 3, 0}, {&six, 40, 3}, {&six, 50, 5}, {&six, 51, 6},
        {&six, 0, 6}};
    for (const auto &c : cases)
        EXPECT_EQ(gfxModelIdIndex(c.img->data(), c.id), c.want) << c.id;
    // No bones: 64 more bytes.
    EXPECT_EQ(gfxModelWorkSize(five.data()), 158u + 64 + 64 * 5 + 1 + 8 + 8 + 5);
    EXPECT_EQ(gfxModelWorkSize(six.data()), 158u + 64 * 3 + 64 * 6 + 1 + 8 + 8 + 5);
    EXPECT_EQ(gfxModelWorkSize(nullptr), 92u);
    EXPECT_EQ(gfxModelSharedSize(six.data()), 156u + 64 * 3 + 96 + 8);
}

// Outside input: every count and offset is checked against the block.
TEST_F(ModelTest, ImageCheckRefusesBrokenImages)
{
    std::vector<uint8_t> good = ImageBuilder().make(2, 1, {7}, 1, 0, 1, [] {
        std::vector<uint8_t> l;
        add(l, rec({DL_PALETTE, 0, 2, 0, 1, 0, 0, 0}));
        add(l, rec({DL_MATERIAL, 0, 0, 0}));
        add(l, list(1));
        add(l, rec({DL_END, 0, 0, 0}));
        return l;
    }());
    ASSERT_EQ(gfxModelImageCheck(good.data(), (uint32_t)good.size()), 0);
    uint32_t listAt;
    memcpy(&listAt, &good[24], 4);
    struct Case {
        const char *what;
        size_t at;
        uint8_t value;
        uint32_t bytes;
    } cases[] = {
        {"short", 0, 0, 39},
        {"magic", 0, 0x21, 0},
        {"offset past the end", 9, 0x10, 0},
        {"palette of 20 bones", listAt + 2, 20, 0},
        {"bone out of range", listAt + 4, 2, 0},
        {"material out of range", listAt + 10, 1, 0},
        {"unknown opcode", listAt + 8, 33, 0},
        {"no end", 0, 0, (uint32_t)good.size() - 4},
    };
    for (const Case &c : cases) {
        std::vector<uint8_t> img = good;
        if (!c.bytes)
            img[c.at] = c.value;
        uint32_t n = c.bytes ? c.bytes : (uint32_t)img.size();
        EXPECT_NE(gfxModelImageCheck(img.data(), n), 0) << c.what;
    }
    std::vector<uint8_t> model = testmodel::image();
    EXPECT_EQ(gfxModelImageCheck(model.data(), (uint32_t)model.size()), 0);
}

TEST_F(ModelTest, PaletteUploadedOnceAndTransposed)
{
    TestModel m;
    ASSERT_TRUE(m.make());
    m.bend(2, 0.5f);
    gfxDrawModelList(m.image.data(), &m.work, &id);
    EXPECT_EQ(gfxModelStats.paletteUploads, 1u);
    EXPECT_EQ(gfxModelStats.drawCalls, 6u);
    EXPECT_EQ(m.work.poseChanged, 0);
    // Three copies with one pose owner meet the same palette record three
    // times: it is uploaded only the first time.  A single draw would pass
    // whether or not the repeat is skipped.
    gfxModelStatsReset();
    gfxModelForgetPose();
    const GdMatrix copies[3] = {id, id, id};
    gfxDrawModelListCopies(m.image.data(), &m.work, &id, &m.work, 3, copies);
    EXPECT_EQ(gfxModelStats.drawCalls, 18u);
    EXPECT_EQ(gfxModelStats.paletteUploads, 1u);
    // Bone 2 turns about its joint: row 0 of its 4 x 3 block is column 0.
    EXPECT_NEAR(vc(6)[0], cosf(0.5f), 1e-6);
    EXPECT_NEAR(vc(6)[1], -sinf(0.5f), 1e-6);
    EXPECT_FLOAT_EQ(vc(0)[0], 1.0f);
    EXPECT_FLOAT_EQ(vc(0)[3], 0.0f);
    // The skinned lit shader: two bones, normal, one texture set.
    ASSERT_FALSE(dev->vsTexts.empty());
    EXPECT_NE(dev->vsTexts.back().find("mov a0.x,r10.y\n"), std::string::npos);
}

// Culled models are not drawn: the caller tests the model first.
TEST_F(ModelTest, CulledModelIsNotDrawn)
{
    TestModel m;
    ASSERT_TRUE(m.make());
    GdMatrix proj;
    gfxMatrixIdentity(&proj);
    gfxSetCustomProjection(&proj);
    GdMatrix far = id;
    far.m[3][0] = 50;
    int drawn = 0;
    for (const GdMatrix *w : {&id, &far})
        if (!gfxModelCullTest(m.image.data(), &m.work, w)) {
            gfxDrawModelList(m.image.data(), &m.work, w);
            drawn++;
        }
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(draws().size(), 6u);
    EXPECT_EQ(m.work.poseChanged, 1);   // set by the test of the culled copy, kept for the next draw
}

TEST_F(ModelTest, MaterialKindsAndReflection)
{
    SmallWork s;
    gfxModelBegin(0);
    GdMatrix w;
    gfxMatrixIdentity(&w);
    gfxModelSetTransform(&w);
    // Kind 2 without a specular light draws as kind 1.
    ModelMaterial m2 = {};
    m2.kind = 2;
    gfxModelApplyMaterial(&m2);
    EXPECT_EQ(gfxVs.kind, 1);
    EXPECT_EQ(gfxVs.specular, 0);
    // Two materials with the same reflection level keep the reflection stage.
    gfxSetReflectionTexture(77);
    ModelMaterial r = {};
    r.kind = 1;
    r.reflection = 100;
    dev->clearLog();
    gfxModelApplyMaterial(&r);
    gfxModelApplyFormat(1 | 1 << 2);
    EXPECT_EQ(gfxVs.envMap, 1);
    size_t firstSetup = dev->count(GD_CALL_SETTEXTURESTAGESTATE);
    EXPECT_GT(firstSetup, 0u);
    ModelMaterial r2 = r;
    gfxModelApplyMaterial(&r2);
    gfxModelApplyFormat(1 | 1 << 2);
    EXPECT_EQ(gfxVs.envMap, 1);
    for (const GdCallRec &c : dev->calls(GD_CALL_SETTEXTURESTAGESTATE))
        EXPECT_FALSE(c.a[0] == 1 && c.a[1] == GD_TSS_COLOROP && c.a[2] == GD_TOP_DISABLE) << "stage 1 turned off";
    gfxModelEnd();
}

TEST_F(ModelTest, PassZeroStartsWithoutTheLastModelsTexture)
{
    // A vertex-coloured image has no texture records: whatever the model
    // before it bound must not reach its stage 0.
    for (int32_t pass : {0, 1}) {
        dev->clearLog();
        gfxModelBegin(pass);
        bool unbound = false;
        for (const GdCallRec &c : dev->calls(GD_CALL_SETTEXTURE))
            unbound |= c.a[0] == 0 && c.p[0] == nullptr;
        EXPECT_TRUE(unbound) << pass;
        gfxModelEnd();
    }
}

TEST_F(ModelTest, ShadowPassIgnoresMaterialsAndTextures)
{
    TestModel m;
    ASSERT_TRUE(m.make(5));
    gfxSetShadowAlpha(64);
    gfxListPassMode1();
    gfxDrawModelList(m.image.data(), &m.work, &id);
    EXPECT_EQ(draws().size(), 6u);
    EXPECT_EQ(gfxVs.kind, 0);
    EXPECT_EQ(vc(72)[0], 0.0f);
    EXPECT_FLOAT_EQ(vc(72)[3], 128.0f / 255.0f);
    for (const GdCallRec &c : dev->calls(GD_CALL_SETTEXTURE))
        EXPECT_EQ(c.p[0], nullptr);
    EXPECT_EQ(vcWrites(68), 0u);   // no material uploaded
    gfxListPassMode0();
}

TEST_F(ModelTest, SpecularLookupCache)
{
    GdTexture *a = gfxSpecularLookup(4), *b = gfxSpecularLookup(8);
    gfxSpecularLookup(16);
    gfxSpecularLookup(32);
    EXPECT_EQ(gfxSpecularLookup(4.5f), a);   // within 1.0: reused
    EXPECT_NE(a, b);
    // A fifth power evicts the one that differs most (4) and refills it in place.
    GdTexture *e = gfxSpecularLookup(30);
    EXPECT_EQ(e, a);
    EXPECT_EQ(gfxSpecularLookupPower(0), 30.0f);
    EXPECT_EQ(gfxSpecularLookupPower(3), 32.0f);
    // Alpha down the rows is (r / 255)^p; colour across is black then white.
    GdLockedRect lr;
    ASSERT_EQ(dev->lockRect(b, 0, &lr, 0), GD_OK);
    const uint32_t *row = (const uint32_t *)((uint8_t *)lr.bits + 128 * lr.pitch);
    EXPECT_EQ(row[0] >> 24, (uint32_t)(powf(128.0f / 255.0f, 8) * 255.0f));
    EXPECT_EQ(row[0] & 0xFFFFFF, 0u);
    EXPECT_EQ(row[1] & 0xFFFFFF, 0xFFFFFFu);
    dev->unlockRect(b, 0);
}

}  // namespace
