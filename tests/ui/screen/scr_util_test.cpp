// Screen-kit utilities: baked-text placement, badges, rectangle blends,
// wave strips and text fitting; clips drawn on the OpenGL device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/ui/font_fixture.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/core/rs_state.h"
#include "prg/ui/screen/scr_clip.h"
#include "prg/ui/screen/scr_util.h"
#include "prg/ui/text/txt_object.h"
#include "tests/ui/ui_picture.h"

namespace {

TEST(ScrUtil, BakedTextPlacementByAlignment)
{
    const float box[4] = {10, 20, 100, 40};
    struct Case {
        const float *box;
        float tw, th;
        int32_t ah, av;
        float want[4];
    } cases[] = {
        {box, 160, 16, 5, 5, {10, 32, 100, 16}},    // wider than the box: clipped to it, at its x
        {box, 60, 16, 5, 4, {30, 44, 60, 16}},      // centred across, bottom of the box
        {box, 60, 16, 1, 2, {-50, 12, 60, 16}},     // left of / centred on the box's corner
        {box, 60, 50, 0, 0, {10, 20, 60, 40}},      // taller than the box
        {nullptr, 60, 16, 4, 5, {0, 0, 60, 16}},    // no box: all zeros, own size
    };
    for (const Case &k : cases) {
        float out[4];
        uiBakedTextPlace(k.box, k.tw, k.th, k.ah, k.av, out);
        for (int i = 0; i < 4; i++)
            EXPECT_FLOAT_EQ(out[i], k.want[i]) << "align " << k.ah << "/" << k.av << " component " << i;
    }
}

TEST(ScrUtil, BadgeTablesAndQuads)
{
    textfix::heapOnce();
    EXPECT_EQ(uiPositionBadgeOfClass(8), 12);
    EXPECT_EQ(uiPositionBadgeOfClass(13), 18);
    EXPECT_EQ(uiPositionBadgeOfClass(14), 8);
    EXPECT_EQ(uiPositionBadgeOfClass(-1), 8);
    EXPECT_EQ(uiPositionBadgeOfSlot(1), 0);    // badge 20 is given as 0
    EXPECT_EQ(uiPositionBadgeOfSlot(9), 17);
    EXPECT_EQ(uiPositionBadgeOfSlot(12), 0);
    uiPositionBadgeSetClassFn([](int code) { return code == 20 ? 8 : code == 33 ? 13 : 0; });
    EXPECT_EQ(uiPositionBadgeOfPosition(20), 12);
    EXPECT_EQ(uiPositionBadgeOfPosition(33), 18);
    uiPositionBadgeSetClassFn(nullptr);

    UiGroup *g = uiGroupCreate();
    UiQuad *q = uiGroupAddQuad(g);
    uiQuadSetRect(q, 5, 6, 50, 50);
    float before[16], after[16];
    uiQuadGetVertices(q, before);
    EXPECT_EQ(uiPositionBadgeQuad(q, 3), 0);
    EXPECT_EQ(uiPositionBadgeQuad(q, 21), 0);
    EXPECT_EQ(uiPositionBadgeQuad(nullptr, 2), 0);
    EXPECT_EQ(uiPositionBadgeForSlot(q, 12), 0);
    uiQuadGetVertices(q, after);
    EXPECT_EQ(memcmp(before, after, sizeof(before)), 0);
    // Badge 10: third row of the second column; the quad keeps its corner.
    EXPECT_EQ(uiPositionBadgeQuad(q, 10), 1);
    uiQuadGetVertices(q, after);
    EXPECT_FLOAT_EQ(after[0], 5);
    EXPECT_FLOAT_EQ(after[1], 6);
    EXPECT_FLOAT_EQ(after[12], 5 + 28);
    EXPECT_FLOAT_EQ(after[13], 6 + 15);
    EXPECT_EQ(uiUvWordU(q->uvs[0]), 30);
    EXPECT_EQ(uiUvWordV(q->uvs[0]), 33);

    // A null second rectangle counts as zeros: t 0.5 halves the first.
    const float from[4] = {10, -20, 30, 40};
    uiQuadLerpRect(q, from, nullptr, 0.5f);
    uiQuadGetVertices(q, after);
    EXPECT_FLOAT_EQ(after[0], 5);
    EXPECT_FLOAT_EQ(after[1], -10);
    EXPECT_FLOAT_EQ(after[12], 5 + 15);
    EXPECT_FLOAT_EQ(after[13], -10 + 20);
    uiGroupDestroy(g);
}

// The strip's edges join (quad k's right edge is quad k+1's left edge), the
// wave's height follows the amplitude, and the phase wraps after 100 steps.
TEST(ScrUtil, WaveStripJoinsItsQuadsAndTravels)
{
    textfix::heapOnce();
    UiGroup *g = uiGroupCreate();
    UiWaveStrip s = {};
    const float corners[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    const float rect[4] = {-120, -10, 240, 20};
    uiWaveStripCreate(&s, g, nullptr, corners, rect);
    ASSERT_EQ(uiGroupGetCount(g), 12);
    uiWaveStripCreate(&s, g, nullptr, corners, rect);   // already made: nothing added
    EXPECT_EQ(uiGroupGetCount(g), 12);
    uiWaveStripStep(&s);
    float a[16], b[16];
    float highest = 0;
    for (int k = 0; k < 11; k++) {
        uiQuadGetVertices(s.quads[k], a);
        uiQuadGetVertices(s.quads[k + 1], b);
        EXPECT_FLOAT_EQ(a[4], b[0]);
        EXPECT_FLOAT_EQ(a[5], b[1]);
        EXPECT_FLOAT_EQ(a[9] - a[1], 20.0f);
        highest = std::max(highest, std::fabs(a[1] + 10));
    }
    EXPECT_LE(highest, 2.125f + 1e-4f);
    EXPECT_GT(highest, 1.5f);
    EXPECT_FLOAT_EQ(s.phase, 0.99f);
    for (int i = 0; i < 99; i++)
        uiWaveStripStep(&s);
    EXPECT_NEAR(s.phase, 0.0f, 1e-3f);
    uiWaveStripFree(&s);
    EXPECT_EQ(uiGroupGetCount(g), 0);
    uiGroupDestroy(g);
}

// Fitting follows shorter alternatives while the text is too tall, and
// stops on an alternative that loops back.
TEST(ScrUtil, MessageFitFollowsAlternativesAndStopsOnALoop)
{
    textfix::setUpFonts();
    auto file = textfix::msgFile(
        {textfix::groupData(0x66, {{1, 2, "AAAA AAAA AAAA"}, {2, 3, "BBB BBB"}, {3, 0, "C"}, {4, 5, "DDD DDD DDD"},
                                   {5, 4, "EEE EEE EEE"}})},
        {false});
    ASSERT_NE(uiMsgParseFile(0x30005, file.data(), uint32_t(file.size()), memGetCurrentArea()), nullptr);
    UiTextPos at = {0, 0, 0};
    UiText *t = uiTextCreate(23, &at, "x");
    uiTextSetBox(t, 60, 20);   // one 16-pixel line fits, wrapped text does not
    uiTextSetMsgFit(t, uiMsgId(0x66, 1));
    EXPECT_STREQ(uiTextGetString(t), "BBB BBB");   // 52 wide: one line, no further step
    uiTextSetMsgFit(t, uiMsgId(0x66, 4));   // 4 -> 5 -> 4: ends without hanging
    EXPECT_STREQ(uiTextGetString(t), "EEE EEE EEE");
    uiTextSetMsgFit(t, uiMsgId(0x66, 9));   // not loaded: unchanged
    EXPECT_STREQ(uiTextGetString(t), "EEE EEE EEE");

    // Wider than its box unmeasured: fit width instead of the alignment asked.
    EXPECT_EQ(uiTextAlignOrFit(t, TXT_ALIGN_CENTRE), TXT_ALIGN_FIT);
    uiTextSetString(t, "AB");
    EXPECT_EQ(uiTextAlignOrFit(t, TXT_ALIGN_CENTRE), TXT_ALIGN_CENTRE);
    uiTextDestroy(t);
    uiMsgUnload(0x30005);
}

// A quad at depth 500 under a clip bracket (600 -> 400) is cut to the clip
// rectangle; disabled, or with the depths the wrong way round, it is not.
// The engine's scissor corners are inclusive, so the cut keeps one more
// column and row than the rectangle's size.
class ClipPicture : public UiPictureTest {};

TEST_F(ClipPicture, ClipLimitsOnlyTheItemsBetweenItsDepths)
{
    UiGroup *g = uiGroupCreate();
    uiGroupSetVisible(g, 1);
    uiGroupSetDepth(g, 500);
    UiQuad *q = uiGroupAddQuad(g);
    uiQuadSetRect(q, -50, -50, 100, 100);
    const uint8_t red[4] = {255, 0, 0, 255};
    uiQuadSetColor(q, red);
    uiQuadSetVisible(q, 1);
    const float rect[4] = {-20, -10, 40, 30};
    UiClip *c = uiClipCreate(rect, 600, 400);
    ASSERT_NE(c, nullptr);
    int32_t box[4];
    struct Step {
        const char *what;
        int32_t want[4];
    } steps[] = {{"clipped", {236, 214, 277, 245}},
                 {"disabled", {206, 174, 306, 274}},
                 {"moved", {256, 224, 297, 255}},
                 {"reversed", {206, 174, 306, 274}}};
    for (int i = 0; i < 4; i++) {
        if (i == 1)
            uiClipSetEnabled(c, 0);
        if (i == 2) {
            uiClipSetEnabled(c, 1);
            uiClipSetPos(c, 0, 0);
        }
        if (i == 3) {
            uiClipFree(c);
            c = uiClipCreate(rect, 400, 600);
        }
        renderFrame();
        drawnBounds(box);
        for (int k = 0; k < 4; k++)
            EXPECT_EQ(box[k], steps[i].want[k]) << steps[i].what << " " << k;
    }
    EXPECT_FLOAT_EQ(c->rect[2], 40);
    uiClipFree(c);
    uiGroupDestroy(g);
}

TEST(ScrClip, StatePairBlocksAndFlag)
{
    textfix::heapOnce();
    UiStatePair *p = uiStatePairCreate(700, 300);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->first->blendWord & UI_BLEND_PAIR_SET);
    EXPECT_FALSE(p->first->blendWord & UI_BLEND_PAIR_CLEAR);
    EXPECT_EQ(p->second->flags, 0xFF);
    EXPECT_EQ(uiStatePairOff(p), 1);
    EXPECT_EQ(p->first->active | p->second->active, 0);
    EXPECT_EQ(uiStatePairOn(p), 0);
    uiStatePairOff(p);
    uiStatePairSetDepths(p, 10, 5);
    EXPECT_EQ(p->active, 1);
    EXPECT_FLOAT_EQ(p->first->key, 10);
    uiStatePairFree(p);
}

}  // namespace
