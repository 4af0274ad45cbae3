// Groups, quads and line strips: geometry, dirty tracking and what drawing
// hands the device (on the recording device); render-state items.
#include <cstring>
#include <vector>

#include "gd/recording.h"
#include "tests/support/testkit.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/core/rs_state.h"
#include "prg/ui/core/ui_system.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/widget/wgt_widget.h"
#include "gfx/gfx.h"
#include "gfx/tex.h"
#include "tests/ui/ui_fixture.h"

namespace {

// These 28 bytes match a vertex as the device receives it, so recorded vertex data can be read
// through this type. Its size also serves as the stride that picks out quad strips in the
// recording.
struct DrawnVertex {
    float x, y, z, rhw;
    uint32_t colour;   // A R G B from the high byte
    float u, v;
};

// Draws are caught at the device: SetUp hooks the recording device, frame() runs one update and
// flush, and the tests compare what arrived in quads and lineCounts with the geometry they set.
class UiGroups : public ::testing::Test {
protected:
    RecordingDevice *dev = nullptr;
    std::vector<std::vector<DrawnVertex>> quads;   // every two-triangle strip drawn
    std::vector<uint32_t> lineCounts;

    void SetUp() override
    {
        ASSERT_NE(dev = tkRecordingStart(512, 448), nullptr);
        uiTestReset();
        // Both paths return GD_PROCEED, so the hook only listens and the call goes on. It captures
        // this, so it must not be called once the fixture is gone; TearDown stops the recording
        // before that.
        dev->answer = [this](const GdCallRec &r) -> GdResult {
            if (r.call != GD_CALL_DRAWPRIMITIVEUP)
                return GD_PROCEED;
            // For this call a[0] is the primitive type, a[1] the primitive count, a[2] the vertex
            // stride and p[0] the caller's vertices. They are copied because the caller may reuse
            // its buffer once the call returns.
            if (r.a[0] == GD_PT_TRIANGLESTRIP && r.a[2] == sizeof(DrawnVertex)) {
                const DrawnVertex *v = static_cast<const DrawnVertex *>(r.p[0]);
                quads.emplace_back(v, v + 4);
            } else if (r.a[0] == GD_PT_LINESTRIP) {
                // A strip has one segment fewer than it has vertices, so a line of 5 vertices is
                // recorded as 4.
                lineCounts.push_back(r.a[1]);
            }
            return GD_PROCEED;
        };
    }
    void TearDown() override
    {
        // UI objects go first, while the texture registry and the device still exist; the
        // recording device goes last.
        uiTestReset();
        gfxTexRegistryShutdown();
        tkRecordingStop();
    }
    void frame()
    {
        // Emptied first, so the counts a test reads afterwards belong to this frame alone.
        quads.clear();
        lineCounts.clear();
        // The update must come before the flushes: it transforms changed items and puts them on
        // the queues that are then drawn.
        uiUpdateRunAll();
        for (uint8_t q = 0; q < 4; q++)
            uiDrawQueueFlush(q);
    }
    UiTexRef *texture(uint32_t id, int16_t w, int16_t h)
    {
        std::vector<uint8_t> px((size_t)w * h * 4, 255);
        UiTexSize size{0, 0, w, h};
        return uiTexCreateFromPixels(id, 4, &size, px.data(), nullptr);
    }
};

TEST_F(UiGroups, QuadGeometryAndListEdges)
{
    UiGroup *g = uiGroupCreate();
    UiQuad *q = uiGroupAddQuad(g);
    uiQuadSetRect(q, 10, 20, 30, 40);
    float v[16];
    uiQuadGetVertices(q, v);
    // Corners run top left, top right, bottom left, bottom right. The rectangle is x, y, width,
    // height, so the right edge is 10 + 30 = 40 and the bottom edge 20 + 40 = 60.
    const float want[8] = {10, 20, 40, 20, 10, 60, 40, 60};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(v[4 * i], want[2 * i]) << i;
        EXPECT_EQ(v[4 * i + 1], want[2 * i + 1]) << i;
    }
    EXPECT_EQ(uiGroupGetQuad(g, 0), q);
    EXPECT_EQ(uiGroupGetQuad(g, uiGroupGetCount(g)), nullptr);
    EXPECT_EQ(uiGroupGetQuad(g, -1), nullptr);
    UiGroup *other = uiGroupCreateManual();
    UiQuad *foreign = uiGroupAddQuad(other);
    // Null alone would not prove the refusal, as null may also mean that no quad is left; the
    // other group's count shows that its quad was not touched.
    EXPECT_EQ(uiGroupRemoveQuad(g, foreign), nullptr);
    EXPECT_EQ(uiGroupGetCount(other), 1);
    uiQuadSetVertex(q, 4, v);   // out of range: ignored
    uiGroupDestroy(other);
    uiGroupDestroy(g);
}

TEST_F(UiGroups, LineStripsKeepTheirVertexCountWithinTheDrawBuffer)
{
    // Counts are clamped to 2..32: a strip needs two vertices to form a segment, and 33 is cut to
    // 32.
    struct { int asked, made; } cases[] = {{1, 2}, {-5, 2}, {4, 4}, {32, 32}, {33, 32}, {100000, 32}};
    for (const auto &c : cases) {
        UiLine *l = uiLineCreate(c.asked);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->count, c.made) << c.asked;
        uiLineFree(l);
    }
    UiLine *l = uiLineCreate(3);
    float many[5][4] = {{1, 1, 0, 0}, {2, 2, 0, 0}, {3, 3, 0, 0}, {4, 4, 0, 0}, {5, 5, 0, 0}};
    // Five vertices are offered to a strip made for three. The third one lands in the last slot,
    // and the other two have no place to go.
    uiLineSetVertices(l, 5, many);
    EXPECT_EQ(l->vertices[2][0], 3);
    uiLineSetVertices(l, -1, many);   // ignored
    uiLineFree(l);
}

// Kind bit 1 chooses per-corner colours; otherwise corner 0's colour is
// used for all four.  Corners come out TL, TR, BL, BR at their pixels.
TEST_F(UiGroups, QuadsDrawTheirCornersInTheGroupKindsColours)
{
    // Bytes are R, G, B, A for each corner. The four colours differ, so a swapped corner or
    // channel shows up in the comparison.
    const uint8_t corners[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 128};
    for (int32_t kind : {0, 2}) {
        UiGroup *g = uiGroupCreate();
        g->kind = kind;
        const float offset[4] = {5, 5, 0, 0};
        uiGroupSetOffset(g, offset);
        UiQuad *q = uiGroupAddQuad(g);
        uiQuadSetRect(q, 10, 20, 30, 40);
        uiQuadSetVertexColors(q, corners);
        frame();
        ASSERT_EQ(quads.size(), 1u) << dev->dump();
        const std::vector<DrawnVertex> &d = quads[0];
        // The origin is the centre of the 512 x 448 screen, (256, 224). Left is 10 + offset 5 = 15
        // from it, and right is 10 + 30 + 5 = 45.
        EXPECT_EQ(d[0].x, 256 + 15.0f);
        EXPECT_EQ(d[0].y, 224 + 25.0f);
        EXPECT_EQ(d[3].x, 256 + 45.0f);
        EXPECT_EQ(d[3].y, 224 + 65.0f);
        for (int i = 0; i < 4; i++) {
            // For kind 0 the index stays at corner 0. For kind 2, corner 3 is read as 9, 9, 9,
            // 128, which packs to 0x80090909.
            const uint8_t *c = corners + 4 * (kind == 2 ? i : 0);
            uint32_t argb = (uint32_t)c[3] << 24 | (uint32_t)c[0] << 16 | (uint32_t)c[1] << 8 | c[2];
            EXPECT_EQ(d[i].colour, argb) << "kind " << kind << " corner " << i;
        }
        uiGroupDestroy(g);
    }
}

TEST_F(UiGroups, TexturedQuadsMapTexelsOverThePowerOfTwoSize)
{
    UiTexRef *wide = texture(21700, 64, 32);
    UiTexRef *odd = texture(21701, 100, 4);   // stored 128 wide
    ASSERT_NE(wide, nullptr);
    ASSERT_NE(odd, nullptr);
    UiGroup *g = uiGroupCreate();
    g->kind = UI_GROUP_TEXTURED;
    UiQuad *a = uiGroupAddQuad(g);
    uiQuadSetRect(a, 0, 0, 8, 8);
    uiQuadSetTexture(a, wide);
    uiQuadSetUvRect(a, 0, 0, 64, 32);
    UiQuad *b = uiGroupAddQuad(g);
    uiQuadSetRect(b, 0, 0, 8, 8);
    uiQuadSetTexture(b, odd);
    // Texel 64 of the 100-wide texture must give u = 64 / 128 = 0.5, because the stored width
    // counts; dividing by 100 would give 0.64.
    uiQuadSetUvRect(b, 64, 0, 0, 0);
    frame();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0][0].u, 0.0f);
    EXPECT_EQ(quads[0][3].u, 1.0f);
    EXPECT_EQ(quads[0][3].v, 1.0f);
    EXPECT_EQ(quads[1][0].u, 0.5f);
    uiGroupDestroy(g);
}

TEST_F(UiGroups, UntexturedQuadOfATexturedGroupTakesTheSharedSelection)
{
    UiTexRef *t = texture(21702, 32, 32);
    const float rect[4] = {0, 0, 16, 16};
    // The selection covers 16 of the texture's 32 texels, so the right edge expected below is 16 /
    // 32 = 0.5.
    ASSERT_EQ(uiUvRectSet(21702, rect), 1);
    UiGroup *g = uiGroupCreate();
    g->kind = UI_GROUP_TEXTURED;
    UiQuad *q = uiGroupAddQuad(g);
    uiQuadSetRect(q, 0, 0, 8, 8);
    EXPECT_EQ(q->texture, nullptr);
    frame();
    // The frame stores the selected texture in the quad itself, so the quad is no longer
    // untextured afterwards.
    EXPECT_EQ(q->texture, t);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0][3].u, 0.5f);
    uiGroupDestroy(g);
}

TEST_F(UiGroups, MovingTheGroupMovesItsItemsAtTheNextUpdateOnly)
{
    UiGroup *g = uiGroupCreate();
    UiQuad *q = uiGroupAddQuad(g);
    uiQuadSetRect(q, 0, 0, 4, 4);
    frame();
    // Transformed positions are kept in sixteenths of a unit, so a move by 10 adds 160.
    int32_t before = q->transformed[0].x;
    const float offset[4] = {10, 0, 0, 0};
    uiGroupSetOffset(g, offset);
    EXPECT_EQ(q->transformed[0].x, before);
    frame();
    EXPECT_EQ(q->transformed[0].x, before + 10 * 16);
    // Hidden or empty groups draw nothing.
    uiGroupSetVisible(g, 0);
    frame();
    EXPECT_TRUE(quads.empty());
    uiGroupDestroy(g);

    UiGroup *lines = uiGroupCreate();
    lines->kind = UI_GROUP_LINES;
    uiGroupAddLine(lines, 5);
    uiGroupAddLine(lines, 2);
    frame();
    // Strips of 5 and 2 vertices give 4 and 1 segments, drawn in the order in which they were
    // added.
    EXPECT_EQ(lineCounts, (std::vector<uint32_t>{4, 1}));
    uiGroupDestroy(lines);
}

// ---------------------------------------------------------------------------
// Render-state items

TEST_F(UiGroups, RenderStateScissorWords)
{
    UiRenderState *rs = uiRenderStateNew();
    // Scissor edges are relative to the screen centre and include the last pixel: -256..255
    // becomes 0..511 and -224..223 becomes 0..447, which is the whole screen.
    const int16_t full[4] = {-256, -224, 255, 223};
    uiRenderStateSetScissorI(rs, full);
    EXPECT_EQ(rs->scissorWord, g_uiScreen.scissorWord);
    const float small[4] = {0, 0, 10, 10};
    uiRenderStateSetScissorF(rs, small);
    EXPECT_EQ(rs->scissorWord, uiScissorWord(256, 224, 266, 234));
    EXPECT_EQ(rs->flags, UI_RS_SCISSOR);
    uiRenderStateDestroy(rs);
}

TEST_F(UiGroups, RenderStateAppliesOnlyItsFlaggedGroupsAndOnlyWhileActive)
{
    UiRenderState *rs = uiRenderStateCreate();
    // The log is emptied after creation, so that anything found in it comes from applying a state
    // that has no flags set.
    dev->clearLog();
    uiRenderStateApply(rs);
    EXPECT_TRUE(dev->log.empty()) << dev->dump();

    const int16_t cut[4] = {-10, -10, 9, 9};
    uiRenderStateResetAll(rs);
    uiRenderStateSetScissorI(rs, cut);
    uiRenderStateSetFilter(rs, 0x41);   // bit 5 clear: point
    uiRenderStateApply(rs);
    int32_t s[4];
    gfxGetScissor(s);
    // -10 + 256 = 246 is the left edge, and 9 + 224 = 233 the bottom edge.
    EXPECT_EQ(s[0], 246);
    EXPECT_EQ(s[3], 233);
    uint32_t mag = 0;
    dev->getTextureStageState(0, GD_TSS_MAGFILTER, &mag);
    EXPECT_EQ(mag, (uint32_t)GD_TEXF_POINT);
    // Starts at 1, so a query that writes nothing cannot pass for the expected 0.
    uint32_t zwrite = 1;
    dev->getRenderState(GD_RS_ZWRITEENABLE, &zwrite);
    EXPECT_EQ(zwrite, 0u);
    // The scissor is global to gfx, so the cut set above has to be undone by hand.
    gfxSetScissorWord(g_uiScreen.scissorWord);

    uiRenderStateSetLayer(rs, 2);
    rs->active = 0;
    uiUpdateRunAll();
    EXPECT_EQ(uiDrawQueueGet(2)->count, 0);
    rs->active = 1;
    uiUpdateRunAll();
    EXPECT_EQ(uiDrawQueueGet(2)->count, 1);
    // The item is still queued, as no flush has run. Destroying it must take it off the queue, or
    // the queue would keep a pointer to a dead item.
    uiRenderStateDestroy(rs);
    EXPECT_EQ(uiDrawQueueGet(2)->count, 0);
}

// A scroll bar drawn after a clip keeps the clip's alpha test and filter:
// it sets only the texture stage preset, not the full preset of frames.
TEST_F(UiGroups, ScrollBarKeepsTheTestAndFilterItFinds)
{
    UiWidget *root = uiWidgetRootCreate();
    UiWidget *bar = uiScrollBarCreate(root);
    ASSERT_NE(bar, nullptr);
    uiWidgetSetVisible(bar, 1);
    dev->setRenderState(GD_RS_ALPHATESTENABLE, 0);
    dev->setTextureStageState(0, GD_TSS_MINFILTER, GD_TEXF_POINT);
    // Drawn directly instead of through frame(), so no other item can change the two states
    // between setting and reading them.
    uiScrollBarDraw(bar);
    uint32_t test = 1, filter = 0;
    dev->getRenderState(GD_RS_ALPHATESTENABLE, &test);
    dev->getTextureStageState(0, GD_TSS_MINFILTER, &filter);
    EXPECT_EQ(test, 0u);
    EXPECT_EQ(filter, (uint32_t)GD_TEXF_POINT);
    uiWidgetRootDestroy(root);
}

}  // namespace
