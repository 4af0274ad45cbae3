// Emblem sets: sharing between sets, sizes and banks, edit emblems, the
// one-shot first variant, compositions in club colours, full sets.
#include <cstring>
#include <vector>

#include "tests/ui/flag_fixture.h"
#include "prg/data/db_records.h"
#include "prg/ui/sprite/uitex.h"
#include "gfx/tex.h"

// Loads team emblems and flags into sets over a fake source of team data, and checks the emblem
// ids, kinds and texture keys that result. A load takes an entry in the set and a hold on a
// texture that other sets can share; look-ups only find what has been loaded. Freeing a set gives
// its holds back. The tests of shared and composed textures then call uiFlagTexturesRelease before
// they expect the textures to be gone, while textures made from edit images go with the set.
uint32_t flagTestTexel16(const Texture *t, int32_t x, int32_t y);

namespace {

// Teams 0-281 have their own emblem; team 7's second emblem is flag 300;
// team 100 is an edited club with edit emblem 430 (plain) and team 101 with
// 431 (coloured), both with design 1 and colours red and white.
EditEmblemImage g_plain, g_coloured;
// Colours keep red in the lowest byte and alpha in the highest.
uint32_t g_red = 0xff0000ffu, g_white = 0xffffffffu;

int fakeEmblemId(int team)
{
    if (team == 100)
        return 430;
    if (team == 101)
        return 431;
    // Teams outside the range get 504, an id for which uiEmblemKind returns -1.
    return team >= 0 && team < 282 ? team : 504;
}
int fakeEmblemIdAlt(int team)
{
    // Every team but 7 has the same emblem in both variants, so only team 7 shows which variant
    // was taken.
    return team == 7 ? 300 : fakeEmblemId(team);
}
int fakeDesign(int team)
{
    return team == 100 || team == 101 ? 1 : 0;
}
uint32_t *fakeColour(int team, int n)
{
    if (team != 100 && team != 101)
        return nullptr;
    // Any non-zero n selects the second colour. The pointers refer to globals, so they stay valid
    // after the call.
    return n ? &g_white : &g_red;
}
EditEmblemImage *fakeImage(int id)
{
    return id == 430 ? &g_plain : id == 431 ? &g_coloured : nullptr;
}
int fakeHasColours(const EditEmblemImage *img)
{
    // header[1] is the flag that fillEditEmblem sets, and a null image counts as having no
    // colours.
    return img && img->header[1] != 0;
}

// 64 x 48 with column x of index x / 4 + 1 and a palette of grey ramps in
// stored order (alpha 128 = full).
void fillEditEmblem(EditEmblemImage *img, bool coloured)
{
    memset(img, 0, sizeof *img);
    img->header[1] = coloured;
    for (int i = 0; i < 256; i++) {
        // The ramp wraps after index 17, which gives 255; the picture uses indices 1 to 16, whose
        // values 15 to 240 are all different.
        uint32_t v = (uint32_t)(i * 15) & 0xff;
        // The swizzle gives the stored position of index i, so the palette is written in the order
        // the texture code expects.
        img->palette[gfxTexPaletteSwizzle((uint8_t)i)] = v | v << 8 | (255 - v) << 16 | 128u << 24;
    }
    // Columns 0-3 get index 1 and columns 60-63 get index 16. Index 0 is left unused, so each
    // texel's value tells which group of four columns it came from.
    for (int y = 0; y < 48; y++)
        for (int x = 0; x < 64; x++)
            img->pixels[y * 64 + x] = (uint8_t)(x / 4 + 1);
}

class EmblemTest : public FlagTest {
protected:
    void SetUp() override
    {
        FlagTest::SetUp();
        attachBoth();
        fillEditEmblem(&g_plain, false);
        fillEditEmblem(&g_coloured, true);
        // The braces set to null every member that is not assigned below.
        UiTeamGfxSource s{};
        s.teamEmblemId = fakeEmblemId;
        s.teamEmblemIdAlt = fakeEmblemIdAlt;
        s.teamEmblemDesign = fakeDesign;
        s.teamEmblemColour = fakeColour;
        s.emblemImage = fakeImage;
        s.emblemHasColours = fakeHasColours;
        uiTeamGfxSetSource(&s);
    }
};

TEST_F(EmblemTest, TwoSetsShareOneTextureUntilBothAreFreed)
{
    UiEmblemSet *a = uiEmblemSetCreate(4), *b = uiEmblemSetCreate(4);
    ASSERT_TRUE(uiEmblemLoadTeam(a, 0, 5));
    ASSERT_TRUE(uiEmblemLoadTeam(b, 0, 5));
    // The count covers distinct emblems over all sets, so two entries for the same team and size
    // add one.
    EXPECT_EQ(uiEmblemGlobalCount(), 1);
    EXPECT_EQ(uiEmblemGetTeamTexKey(a, 0, 5, nullptr), 27005u);
    EXPECT_EQ(uiEmblemGetTeamTexture(a, 0, 5, nullptr, nullptr), uiEmblemGetTeamTexture(b, 0, 5, nullptr, nullptr));

    uiEmblemSetFree(a);
    // The release is run while b still has its entry, which shows that it spares textures that are
    // in use.
    uiFlagTexturesRelease();
    EXPECT_NE(uiTexFind(27005), nullptr) << "the other set still holds it";
    EXPECT_EQ(uiEmblemGetTeamTexKey(b, 0, 5, nullptr), 27005u);
    uiEmblemSetFree(b);
    uiFlagTexturesRelease();
    EXPECT_EQ(uiTexFind(27005), nullptr);
    EXPECT_EQ(uiEmblemGlobalCount(), 0);
}

TEST_F(EmblemTest, SizeSelectsTheBankAndTheCorners)
{
    UiEmblemSet *s = uiEmblemSetCreate(4);
    ASSERT_TRUE(uiEmblemLoadTeam(s, 2, 5));
    ASSERT_TRUE(uiEmblemLoadTeam(s, 0, 5));
    const float *uv = nullptr;
    float rect[2] = {};
    UiTexRef *large = uiEmblemGetTeamTexture(s, 2, 5, &uv, rect);
    ASSERT_NE(large, nullptr);
    // Size 2 keys start at 27550 and size 0 keys at 27000, so team 5 gives 27555 here and 27005
    // below.
    EXPECT_EQ(uiTexGetId(large), 27555u);
    EXPECT_FLOAT_EQ(rect[0], 64.0f);
    EXPECT_FLOAT_EQ(rect[1], 48.0f);
    ASSERT_NE(uv, nullptr);
    // With three floats a corner, index 9 begins the fourth corner: 64 by 48 texels give u = 1 and
    // v = 0.75.
    EXPECT_FLOAT_EQ(uv[9], 1.0f);
    EXPECT_FLOAT_EQ(uv[10], 0.75f);
    const int16_t *corners = nullptr;
    UiTexRef *small = uiEmblemGetTeamTexCorners(s, 0, 5, &corners, rect);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(uiTexGetId(small), 27005u);
    EXPECT_FLOAT_EQ(rect[0], 22.0f);
    ASSERT_NE(corners, nullptr);
    // These corners are in texels, two values each, so index 6 begins the fourth one.
    EXPECT_EQ(corners[6], 22);
    EXPECT_EQ(corners[7], 15);
    EXPECT_EQ(uiEmblemGetTeamTexKey(s, 2, 6, nullptr), 0u) << "not loaded: nothing built by a look-up";
    uiEmblemSetFree(s);
}

TEST_F(EmblemTest, EditEmblemsAreMadeFromTheOptionDataImage)
{
    UiEmblemSet *s = uiEmblemSetCreate(4);
    ASSERT_TRUE(uiEmblemLoadTeam(s, 0, 100));
    ASSERT_TRUE(uiEmblemLoadTeam(s, 2, 100));
    UiTexRef *small = uiEmblemGetTeamTexture(s, 0, 100, nullptr, nullptr);
    UiTexRef *large = uiEmblemGetTeamTexture(s, 2, 100, nullptr, nullptr);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(uiTexGetId(small), 29010u);
    EXPECT_EQ(uiTexGetId(large), 29074u);
    EXPECT_EQ(uiTexGetWidth(large), 64);
    // Scaled 64 -> 22 by nearest texel: column 21 samples column 61.
    const uint8_t *sp = gfxTexImageData(small->texture), *lp = gfxTexImageData(large->texture);
    // In whole numbers 21 * 64 / 22 is 61, and column 61 holds index 61 / 4 + 1 = 16.
    EXPECT_EQ(sp[21], 61 / 4 + 1);
    EXPECT_EQ(sp[0], 1);
    EXPECT_EQ(lp[63], 63 / 4 + 1);
    // The palette keeps its stored form.
    EXPECT_EQ(memcmp(gfxTexImagePalette(large->texture), g_plain.palette, 1024), 0);
    // Edit emblem textures have ids of their own by emblem and size: the two sizes of 430 loaded
    // above are 64 apart, at 29010 and 29074.
    EXPECT_EQ(uiEmblemSourceId(430, 0, 6), 29010u);
    EXPECT_EQ(uiEmblemSourceId(430, 1, 9), 29128u + 64 + 10);
    EXPECT_EQ(uiEmblemSourceId(485, 1, 6), 29259u);
    uiEmblemSetFree(s);
    // No call to uiFlagTexturesRelease is needed here; freeing the set already removes both
    // textures.
    EXPECT_EQ(uiTexFind(29010), nullptr);
    EXPECT_EQ(uiTexFind(29074), nullptr);
}

TEST_F(EmblemTest, FirstVariantIsUsedOnce)
{
    UiEmblemSet *s = uiEmblemSetCreate(4);
    EXPECT_EQ(uiEmblemIdOfTeam(s, 7, 0), 300) << "second variant";
    EXPECT_EQ(uiEmblemIdOfTeam(s, 7, 1), 7) << "z 1 takes the first";
    uiEmblemSetUseFirstVariant(s);
    ASSERT_TRUE(uiEmblemLoadTeam(s, 0, 7));
    // The same call now resolves to another emblem because the first load used up the request. It
    // takes a second entry instead of sharing the first.
    ASSERT_TRUE(uiEmblemLoadTeam(s, 0, 7));
    EXPECT_EQ(s->entries[0].emblemId, 7);
    EXPECT_EQ(s->entries[1].emblemId, 300);
    EXPECT_EQ(uiEmblemIdOfTeam(s, 999, 0), EMB_NONE);
    uiEmblemSetFree(s);
}

TEST_F(EmblemTest, AFullSetRefusesUntilSomethingIsGivenBack)
{
    UiEmblemSet *s = uiEmblemSetCreate(4);
    for (int32_t i = 0; i < 4; i++)
        ASSERT_TRUE(uiEmblemLoadTeam(s, 0, 10 + i));
    // The argument of uiEmblemSetCreate is the capacity, and a refused load leaves the four
    // existing entries as they are.
    EXPECT_FALSE(uiEmblemLoadTeam(s, 0, 20));
    EXPECT_EQ(uiEmblemSetCount(s), 4);
    // The return value is the number of holds left under that key, and reaching 0 frees the slot
    // that the next load takes.
    EXPECT_EQ(uiEmblemReleaseTeam(s, 0, 11), 0) << "no entry left under that key";
    EXPECT_TRUE(uiEmblemLoadTeam(s, 0, 20));
    EXPECT_FALSE(uiEmblemLoadId(s, 0, EMB_NONE));
    EXPECT_FALSE(uiEmblemLoadId(s, 0, 9000));
    uiEmblemSetFree(s);
}

// Form 1 composes flags in the set's colours over its design; equal colours
// share, other colours make another composition; giving back releases it.
TEST_F(EmblemTest, FlagsAreComposedInClubColours)
{
    UiEmblemSet *a = uiEmblemSetCreate(4), *b = uiEmblemSetCreate(4);
    uiEmblemSetSetForm(a, 1);
    uiEmblemSetSetForm(b, 1);
    uint32_t blue = 0xffff0000u;
    uiEmblemSetSetColours(a, 1, &g_red, &g_white);
    uiEmblemSetSetColours(b, 1, &g_red, &g_white);
    // Flag ids follow the 282 team emblems, so this is flag 3, or id 285.
    ASSERT_TRUE(uiEmblemLoadId(a, 0, 282 + 3));
    ASSERT_TRUE(uiEmblemLoadId(b, 0, 282 + 3));
    EXPECT_EQ(uiEmblemGlobalCount(), 1);
    uint32_t key = uiEmblemGetIdTexKey(a, 0, 285, nullptr);
    EXPECT_EQ(key, 27000u + 436);
    // Set b still holds the red composition when its colours change. The next load makes a new one
    // in the following slot, 437, and leaves the one that a uses untouched.
    uiEmblemSetSetColours(b, 1, &blue, &g_white);
    ASSERT_TRUE(uiEmblemLoadId(b, 0, 285));
    EXPECT_EQ(uiEmblemGlobalCount(), 2);
    EXPECT_EQ(uiEmblemGetIdTexKey(b, 0, 285, nullptr), 27000u + 437);

    // Design 1 splits the cell in halves: the left half takes colour 1 (red
    // under the clear parts of the overlay).
    const Texture *t = gfxTexGetSource(key);
    ASSERT_NE(t, nullptr);
    // The expected red is 0xf8 because the low three bits of 0xff are lost in the texture.
    EXPECT_EQ(flagTestTexel16(t, 3, 12), 0xff0000f8u);

    uiEmblemSetFree(a);
    uiEmblemSetFree(b);
    uiFlagTexturesRelease();
    EXPECT_EQ(uiTexFind(key), nullptr);
    EXPECT_EQ(uiEmblemGlobalCount(), 0);
}

TEST_F(EmblemTest, KindsFollowIdFormAndSize)
{
    // Each input can change the kind: id 5 goes from 0 to 1 with L set and to 2 in form 2, while
    // 430 in form 0 goes from 6 to 9 when it has colours. The ids 504 and -1 have no kind.
    const struct {
        int32_t id, form, L, coloured, kind;
    } cases[] = {
        {5, 0, 0, 0, 0},    {5, 0, 1, 0, 1},    {5, 2, 0, 0, 2},   {300, 0, 0, 0, 4}, {300, 1, 1, 0, 3},
        {430, 0, 0, 0, 6},  {430, 0, 0, 1, 9},  {430, 1, 0, 1, 8}, {430, 2, 0, 0, 7}, {490, 1, 0, 0, 5},
        {504, 0, 0, 0, -1}, {-1, 0, 0, 0, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(uiEmblemKind(c.id, c.form, c.L, c.coloured), c.kind) << c.id << " F" << c.form << " L" << c.L;
}

// A coloured edit emblem in form 1 is composed over its own pixels at both
// sizes; the small form goes through texture 29270, which is released.
TEST_F(EmblemTest, ColouredEditEmblemsCompose)
{
    UiEmblemSet *s = uiEmblemSetCreate(4);
    // The form has to be set before the loads, since it helps decide how each emblem is made.
    uiEmblemSetSetForm(s, 1);
    ASSERT_TRUE(uiEmblemLoadTeam(s, 0, 101));
    ASSERT_TRUE(uiEmblemLoadTeam(s, 2, 101));
    // The check comes after both loads and before the set is freed, so the intermediate texture
    // must have been dropped by the loading itself.
    EXPECT_EQ(uiTexFind(EMB_TEX_COMPOSE), nullptr);
    uint32_t small = uiEmblemGetTeamTexKey(s, 0, 101, nullptr), large = uiEmblemGetTeamTexKey(s, 2, 101, nullptr);
    // Both sizes use composition slot 436, each counted from the start of its own bank.
    EXPECT_EQ(small, 27000u + 436);
    EXPECT_EQ(large, 27550u + 436);
    uiEmblemSetFree(s);
}

}  // namespace
