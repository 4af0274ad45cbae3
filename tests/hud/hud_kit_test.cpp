// The element kit and the label sets: the tween's steps, the delays' edge
// values, an element stored into a full group, which label sets a second
// build rebuilds, a nameless profile's label, the set of an unknown number,
// and numbers drawn with the digit labels.
#include <cstring>

#include "core/heap.h"
#include "prg/data/fixture.h"
#include "prg/data/option_data.h"
#include "prg/hud/hud_kit.h"
#include "prg/hud/hud_labels.h"
#include "prg/hud/label_set.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/text/bake_text.h"
#include "prg/ui/text/font_table.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/text/txt_decode.h"
#include "tests/hud/hud_fixture.h"
#include "tests/support/testkit.h"
#include "tests/ui/font_fixture.h"

namespace {

using HudKit = HudTest;

TEST_F(HudKit, TweenClosesOnItsTargetOverItsSteps)
{
    struct {
        int32_t from, to, steps;
        std::vector<int32_t> values;
    } cases[] = {
        {0, 255, 8, {36, 72, 108, 144, 181, 218, 255, 255}},
        {255, 0, 4, {170, 85, 0, 0}},
        {10, 90, 1, {90}},
        {10, 90, 0, {90}},
    };
    for (const auto &c : cases) {
        HudTween t{};
        hudTweenSetValue(&t, c.from);
        hudTweenSetTarget(&t, c.to);
        hudTweenSetSteps(&t, c.steps);
        std::vector<int32_t> seen;
        for (size_t i = 0; i < c.values.size(); i++)
            seen.push_back(hudTweenStep(&t));
        EXPECT_EQ(seen, c.values) << c.from << " to " << c.to << " in " << c.steps;
        EXPECT_FALSE(hudTweenActive(&t));
    }
}

TEST_F(HudKit, DelaysNeverExpireClearedAndAtOnceExpired)
{
    HudDelay d{};
    hudDelayClear(&d);
    for (int32_t i = 0; i < 100; i++)
        ASSERT_EQ(hudDelayStep(&d), 0);
    hudDelayExpire(&d);
    EXPECT_EQ(hudDelayStep(&d), 1);
    hudDelaySet(&d, 3);
    std::vector<int32_t> seen;
    for (int32_t i = 0; i < 5; i++)
        seen.push_back(hudDelayStep(&d));
    EXPECT_EQ(seen, (std::vector<int32_t>{0, 0, 0, 1, 1}));
}

TEST_F(HudKit, FullGroupTakesAnUnplacedElementAtZero)
{
    HudGroup *g = hudGroupCreate(2);
    ASSERT_NE(g, nullptr);
    auto *a = reinterpret_cast<UiSpriteAttach *>(g);   // only stored, never used
    EXPECT_EQ(hudGroupSetElement(g, -1, nullptr), 0);
    g->elements[0] = g->elements[1] = a;
    EXPECT_EQ(hudGroupSetElement(g, -1, nullptr), 0);
    EXPECT_EQ(g->elements[0], nullptr);
    EXPECT_EQ(hudGroupSetElement(g, 5, a), 5);   // out of range: nothing stored
    EXPECT_EQ(g->elements[1], a);
    g->elements[1] = nullptr;
    hudGroupDestroy(g);
}

int32_t firstId(int32_t set) { return mflLabelSetEntry(hudLabelSet(set), 0)->id; }

TEST_F(HudKit, SecondBuildRebuildsOnlyTheCaptions)
{
    hudLabelSetsBuildAll();
    std::vector<int32_t> before;
    for (int32_t s = 0; s < HUD_LABEL_SETS; s++) {
        ASSERT_NE(hudLabelSet(s), nullptr) << s;
        before.push_back(firstId(s));
    }
    hudLabelSetsBuildAll();
    for (int32_t s = 0; s < HUD_LABEL_SETS; s++)
        if (s == 2)
            EXPECT_NE(firstId(s), before[size_t(s)]);
        else
            EXPECT_EQ(firstId(s), before[size_t(s)]) << s;
    EXPECT_EQ(hudLabelSet(7), hudLabelSet(0));
    EXPECT_EQ(hudLabelSet(-1), hudLabelSet(0));
    EXPECT_EQ(hudDigitLabel(3, 2), nullptr);
    EXPECT_EQ(hudDigitLabel(3, 1), mflLabelSetEntry(hudLabelSet(1), 3));
}

// The team texture table; which texts the caption and table sets bake in
// each language (compared with the same strings baked alone), and the digit
// sets' fonts 27 and 24.
TEST_F(HudKit, TeamTexturesAndTheLabelSetsTexts)
{
    EXPECT_EQ(hudTeamTextureNumber(0, 0), 0);
    EXPECT_EQ(hudTeamTextureNumber(0, 1), 2);
    EXPECT_EQ(hudTeamTextureNumber(1, 0), 1);
    EXPECT_EQ(hudTeamTextureNumber(1, 1), 3);

    using textfix::Entry;
    auto file = textfix::msgFile({textfix::groupData(0x0a, {Entry{0x09, 0, "WW"}}),
                                  textfix::groupData(0x0b, {Entry{0x20, 0, "W"}, Entry{0x21, 0, "WWW"},
                                                            Entry{0x22, 0, "WW"}, Entry{0x2c, 0, "WWWW"},
                                                            Entry{0x2d, 0, "WWWWW"}, Entry{0x3f, 0, "WWWWWW"}})},
                                 {true, true});
    void *block = uiTestHeapCopy(file);
    ASSERT_NE(uiMsgParseFile(uiLangMsgFile(10), block, uint32_t(file.size()), memGetCurrentArea()), nullptr);
    memFree(block);
    auto widths = [](const LabelSet *set) {
        std::vector<float> w;
        for (int32_t i = 0; set && i < set->count; i++)
            w.push_back(mflLabelSetWidth(set, i));
        return w;
    };
    auto baked = [&](std::vector<const char *> strings, int32_t font) {
        LabelSet *own = mflLabelSetCreate(strings.data(), int32_t(strings.size()), font, 0, 0);
        std::vector<float> w = widths(own);
        mflLabelSetFree(own);
        return w;
    };
    const char *const digits[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    for (int32_t language : {0, 5}) {
        hudLabelSetsFree();
        // Setting the language forgets the fonts: 23 (27) and 24 again,
        // unlike each other.
        uiLanguageSet(language);
        uiFontInitTable(UI_FONT_COUNT, uiFontDefaultTable());
        uiFontInstallDefaultAliases();
        ASSERT_EQ(textfix::attachFont(UI_FONT_WKM, textfix::font23()), 1);
        ASSERT_EQ(textfix::attachFont(UI_FONT_WKL, textfix::font25()), 1);
        hudLabelSetsBuildAll();
        std::vector<const char *> captions = language == 5 ? std::vector<const char *>{"WWW", "W", "WW"}
                                                           : std::vector<const char *>{"WWWW", "WWWWW", "WW"};
        ASSERT_GT(widths(hudLabelSet(2)).at(0), 0.0f);
        EXPECT_EQ(widths(hudLabelSet(2)), baked(captions, 23)) << language;

        EXPECT_EQ(widths(hudLabelSet(5)), baked({"WW", "WWWWWW", " "}, 23)) << language;
        EXPECT_EQ(widths(hudLabelSet(0)), baked({digits, digits + 10}, 23)) << language;
        EXPECT_EQ(widths(hudLabelSet(1)), baked({digits, digits + 10}, 24)) << language;
    }
    uiLanguageSet(0);
    uiMsgUnload(uiLangMsgFile(10));
}

// The label sets are baked while the HUD's message file is the match's
// only one: in the data set it holds every text set 5 reads, the match
// caption, the referee's caption and, outside any competition (the answer
// 0x3A0000), the friendly's name, which the referee panel shows.
TEST_F(HudKit, HudMessageFileAloneGivesTheTableSetsTexts)
{
    for (const char *archive : {"E_TEXT.AFS", "S_TEXT.AFS"}) {
        uint32_t size = 0;
        void *block = tkDataSetEntry(archive, 44, &size);
        if (!block) {
            GTEST_SKIP() << "no data set (build the data target)";
        }
        ASSERT_NE(uiMsgParseFile(uiLangMsgFile(10), block, size, memGetCurrentArea()), nullptr) << archive;
        memFree(block);
        std::vector<const char *> texts;
        for (uint32_t id : {0xA0009u, 0xB003Fu, 0x3A0000u}) {
            const char *t = uiMsgGetText(MsgId(id));
            ASSERT_TRUE(t && *t) << archive << std::hex << " 0x" << id;
            texts.push_back(t);
        }
        if (archive[0] == 'E') {
            EXPECT_STREQ(texts[2], "Friendly Match");
        }
        hudLabelSetsFree();
        hudLabelSetBuildCallbacks();
        LabelSet *own = mflLabelSetCreate(texts.data(), 3, 23, 0, 0);
        for (int32_t i = 0; i < 3; i++)
            EXPECT_EQ(mflLabelSetWidth(hudLabelSet(5), i), mflLabelSetWidth(own, i)) << archive << i;
        EXPECT_EQ(hudCaptionLabelC(), mflLabelSetEntry(hudLabelSet(5), 2));
        mflLabelSetFree(own);
        uiMsgUnload(uiLangMsgFile(10));
    }
}

// Set 4 bakes the name in the option data's record of the fixture's
// stadium (a renamed one as renamed); a stadium without a record bakes a
// space.
TEST_F(HudKit, StadiumLabelIsTheFixtureStadiumsRecordName)
{
    static OptionData opt;
    std::memcpy(opt.s.stadium[3], "WWW", 4);
    std::memcpy(opt.s.stadium[4], "W", 2);
    optDataBind(&opt);
    auto baked = [](const char *text) {
        LabelSet *own = mflLabelSetCreate(&text, 1, 23, 0, 0);
        float w = mflLabelSetWidth(own, 0);
        mflLabelSetFree(own);
        return w;
    };
    const struct {
        uint8_t stadium;
        const char *name;
    } cases[] = {{3, "WWW"}, {4, "W"}, {30, " "}};
    for (const auto &c : cases) {
        hudLabelSetsFree();
        matchSetup.stadium = c.stadium;
        LabelSet *built = hudLabelSetsBuild();
        ASSERT_EQ(built, hudLabelSet(4));
        EXPECT_EQ(mflLabelSetWidth(hudLabelSet(4), 0), baked(c.name)) << int(c.stadium);
        EXPECT_EQ(hudStadiumLabel(), mflLabelSetEntry(hudLabelSet(4), 0));
    }
    optDataBind(nullptr);
    matchSetup.stadium = 0;
}

// Eight profiles without names still give eight labels: baked spaces.
TEST_F(HudKit, NamelessProfilesBakeSpaces)
{
    hudLabelSetBuildProfiles();
    LabelSet *set = hudLabelSet(3);
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->count, HUD_PROFILES);
    for (int32_t i = 0; i < HUD_PROFILES; i++) {
        UiBakedText *b = mflLabelSetEntry(set, i);
        ASSERT_NE(b, nullptr) << i;
        EXPECT_GT(b->pixelWidth, 0) << i;
    }
    const char *strings[3] = {"7", "", nullptr};
    LabelSet *own = mflLabelSetCreate(strings, 3, 23, 0, 0);
    int32_t w = 0, h = 0;
    const float *uv = nullptr;
    EXPECT_NE(mflLabelSetGet(own, 2, &uv, nullptr, &w, &h), nullptr);
    EXPECT_GT(mflLabelSetWidth(own, 1), 0.0f);   // the empty string a space too
    EXPECT_EQ(mflLabelSetWidth(own, 1), mflLabelSetWidth(own, 2));
    EXPECT_EQ(mflLabelSetGet(own, 3, &uv, nullptr, &w, &h), nullptr);
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 16);
    EXPECT_EQ(uv[3], 1.0f);
    // A quad given an index beyond the set stays as it was.
    UiGroup *g = uiGroupCreate();
    UiQuad *q = uiGroupAddQuad(g);
    mflLabelQuadSet(q, own, 0, 5.0f, 6.0f);
    float before[16], after[16];
    uiQuadGetVertices(q, before);
    mflLabelQuadSet(q, own, 3, 50.0f, 60.0f);
    uiQuadGetVertices(q, after);
    EXPECT_EQ(std::vector<float>(before, before + 16), std::vector<float>(after, after + 16));
    uiGroupDestroy(g);
    mflLabelSetFree(own);
}

// A match team texture is the installed source's texture with its
// corners; where the source has none the quad keeps what it had.
UiTexRef *g_teamTex;
int32_t g_teamAsked;
UiTexRef *teamTextureThree(int32_t n, const float **uv, float *)
{
    static const float kUv[12] = {0.5f, 0.25f, 1, 1, 0.25f, 1, 0.5f, 1, 1, 1, 1, 1};
    g_teamAsked = n;
    *uv = kUv;
    return n == 3 ? g_teamTex : nullptr;
}

TEST_F(HudKit, TeamTexturesComeFromTheInstalledSource)
{
    static uint32_t pixels[64 * 64];
    const UiTexSize size = {0, 0, 64, 64};
    g_teamTex = uiTexCreateFromPixels(29990, 4, &size, pixels, nullptr);
    ASSERT_NE(g_teamTex, nullptr);
    hudTeamTextureSourceSet(teamTextureThree);
    UiGroup *g = uiGroupCreate();
    UiQuad *q = uiGroupAddQuad(g);
    hudQuadSetTeamTexture(q, 1, 1, nullptr, 0, 0);
    EXPECT_EQ(g_teamAsked, 3);
    EXPECT_EQ(q->texture, g_teamTex);
    // (0.5, 0.25) of 64 texels, in sixteenths of a texel.
    EXPECT_EQ(q->uvs[0], uint64_t(32 * 16) | uint64_t(16 * 16) << 16);
    hudQuadSetTeamTexture(q, 0, 1, nullptr, 0, 0);
    EXPECT_EQ(g_teamAsked, 2);
    EXPECT_EQ(q->texture, g_teamTex);
    uiGroupDestroy(g);
    uiTexRelease(g_teamTex);
}

TEST_F(HudKit, NumbersAreDrawnRightToLeftFromTheDigitLabels)
{
    hudLabelSetsBuildAll();
    UiGroup *g = uiGroupCreate();
    UiQuad *q[4];
    for (UiQuad *&p : q)
        p = uiGroupAddQuad(g);
    float widths[10];
    for (int32_t d = 0; d < 10; d++)
        widths[d] = mflLabelSetWidth(hudLabelSet(0), d);
    ASSERT_NE(widths[1], widths[2]);

    EXPECT_EQ(mflLabelNumber(q, 4, 0, 0, 100.0f, 0.0f, 0.0f), 1);
    EXPECT_TRUE(q[0]->visible);
    EXPECT_FALSE(q[1]->visible);

    EXPECT_EQ(mflLabelNumber(q, 4, 1234, 0, 100.0f, 0.0f, 0.0f), 4);
    float v[16];
    float x = 100.0f;
    for (int32_t i = 0; i < 4; i++) {
        x -= widths[4 - i];
        uiQuadGetVertices(q[i], v);
        EXPECT_FLOAT_EQ(v[0], x) << i;
        EXPECT_TRUE(q[i]->visible);
    }
    // A fixed advance, and too few quads: the last digits only.
    EXPECT_EQ(mflLabelNumber(q, 2, 1234, 0, 50.0f, 0.0f, 10.0f), 2);
    uiQuadGetVertices(q[1], v);
    EXPECT_FLOAT_EQ(v[0], 30.0f);
    uiGroupDestroy(g);
}

}  // namespace
