// Kit design textures: styles to sheet cells, colours with special styles,
// out-of-range styles and colours from save data, drawing the parts into the
// targets with the kit palette, preview quads and a picture of the designs.
#include <cstring>
#include <vector>

#include "tests/ui/flag_fixture.h"
#include "prg/data/db_records.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/team/kit_kit.h"
#include "prg/ui/sprite/uitex.h"
#include "gfx/tex.h"
#include "tools/mkdata/art/gen_kit_art.h"
#include "tests/ui/ui_picture.h"

// Checks the kit code against worked numbers: style-to-cell lookup, colour fallbacks, drawing into
// indexed targets, preview quads, club badges and the per-side kit records. The fixture installs
// callbacks that serve one shared kit entry, so a test changes its input by writing to that entry
// or by installing callbacks of its own. Tests that draw kit parts register the generated art
// first, draw into a named target, then read its indices and palette back. The record test adds a
// second set of callbacks for the match and steers them through a mode variable set before each
// setup call.
uint32_t flagTestTexel8(const Texture *t, int32_t x, int32_t y);

namespace {

// The entry starts zeroed, so colours not given stay 0, and a list longer than 11 is cut off.
TeamKitEntry kitEntryOf(uint8_t designed, uint8_t s1, uint8_t s2, uint8_t s3, std::vector<uint8_t> colours)
{
    TeamKitEntry e{};
    e.inUse = designed;
    e.shirtStyle = s1;
    e.shortsStyle = s2;
    e.socksStyle = s3;
    for (size_t i = 0; i < colours.size() && i < 11; i++)
        e.colour[i] = colours[i];
    return e;
}

// Team 20 has a designed kit 0 (both kinds); other teams have none.
TeamKitEntry g_entry;
// Hands out the address of the shared entry, so a later write to g_entry shows through the same
// pointer. A null return stands for "no designed kit".
const TeamKitEntry *fakeKitEntry(int team, int kit, int)
{
    return team == 20 && kit == 0 ? &g_entry : nullptr;
}
// Only team 289 is redirected, to team 30; the preview test relies on that number.
int fakeSource(int team)
{
    return team == 289 ? 30 : team;
}

class KitTest : public FlagTest {
protected:
    void SetUp() override
    {
        FlagTest::SetUp();
        UiTeamGfxSource s{};
        s.teamKitEntry = fakeKitEntry;
        s.userTeamSource = fakeSource;
        uiTeamGfxSetSource(&s);
        // Part 1 takes its colours from index 0, part 2 from index 3 and part 3 from index 6. The
        // drawing test therefore expects 36 and 16 for part 1, 4 for part 2's first slot and 64
        // for part 3's second.
        g_entry = kitEntryOf(1, 7, 12, 9, {36, 16, 0, 4, 51, 1, 11, 64});
    }
    // Registers the kit pack's images as the content tool draws them.
    void registerArt()
    {
        for (const KitArtImage &a : kitArtAll()) {
            UiTexSize size{0, 0, (int16_t)a.w, (int16_t)a.h};
            ASSERT_NE(uiTexCreateFromPixels(uiResNameToId(a.name), 2, &size, a.pixels.data(), a.palette.data()),
                      nullptr)
                << a.name;
        }
    }
    // Dereferences the lookup unchecked, so registerArt() must have registered the name before
    // this is called.
    static Texture *image(const char *name) { return uiTexFind(uiResNameToId(name))->texture; }
    static uint32_t storedSlot(const Texture *t, int32_t slot)
    {
        uint32_t v;
        // The palette is a byte array of four bytes a slot; memcpy reads one as a word without an
        // aligned pointer.
        memcpy(&v, gfxTexImagePalette(t) + 4 * slot, 4);
        return v;
    }
};

TEST_F(KitTest, StylesSelectSheetCells)
{
    // Part 0 cells are 48 x 20, five to a row and 30 to a sheet: style 37 is 7 on the second
    // sheet, so column 2, row 1 gives (96, 20). Part 1 cells are 48 x 16, so style 38 is column 3,
    // row 7, at (144, 112). Part 2 cells are 32 wide, eight to a row, so style 9 is (32, 20). The
    // last valid styles are 59, 38 and 32.
    const struct {
        int32_t part, style, x, y;
    } cases[] = {
        {0, 7, 96, 20},   {0, 37, 96, 20}, {0, 45, 0, 60},  {0, 59, 192, 100},
        {0, 60, 0, 0},    {0, 255, 0, 0},  {0, -3, 0, 0},   // out of range: style 0
        {1, 12, 96, 32},  {1, 38, 144, 112}, {1, 39, 0, 0},
        {2, 9, 32, 20},   {2, 32, 0, 80},  {2, 33, 0, 0},
    };
    for (const auto &c : cases) {
        KitCell cell = uiKitPartCell(c.part, c.style);
        EXPECT_EQ(cell.x, c.x) << c.part << "/" << c.style;
        EXPECT_EQ(cell.y, c.y) << c.part << "/" << c.style;
    }
    EXPECT_EQ(uiKitPartCell(0, 3).w, 48);
    EXPECT_EQ(uiKitPartCell(1, 3).h, 16);
    EXPECT_EQ(uiKitPartCell(2, 3).w, 32);

    // Each kind has its own pair of part 0 sheets. A style past the range falls back to the kind's
    // first sheet, matching the style 0 cell it gets above.
    const struct {
        int32_t kind, style;
        const char *sheet;
    } sheets[] = {{0, 7, "uni11"}, {0, 37, "uni12"}, {1, 7, "uni00"}, {1, 45, "uni01"}, {0, 60, "uni11"},
                  {1, 200, "uni00"}};
    for (const auto &s : sheets)
        EXPECT_EQ(uiKitStyleSheet(s.kind, s.style), uiResNameToId(s.sheet)) << s.kind << "/" << s.style;

    // The special range has a lower and an upper end: for part 0, 57 is inside, while 56 and the
    // invalid 60 are not. Part 3 does not exist and answers false.
    EXPECT_TRUE(uiKitIsSpecialStyle(0, 57));
    EXPECT_FALSE(uiKitIsSpecialStyle(0, 56));
    EXPECT_FALSE(uiKitIsSpecialStyle(0, 60));
    EXPECT_TRUE(uiKitIsSpecialStyle(1, 38));
    EXPECT_TRUE(uiKitIsSpecialStyle(2, 30));
    EXPECT_FALSE(uiKitIsSpecialStyle(3, 30));
    EXPECT_TRUE(uiKitIsStyle28(1, 28));
    EXPECT_FALSE(uiKitIsStyle28(0, 28));
    EXPECT_TRUE(uiKitPartValid(2, 0x300));
    EXPECT_FALSE(uiKitPartValid(2, 0x301));
    EXPECT_FALSE(uiKitPartValid(3, 0));
}

TEST_F(KitTest, ColoursWithSpecialStylesAndSafeFallbacks)
{
    EXPECT_EQ(*uiKitPaletteColor(0), 0xffffffffu);
    EXPECT_EQ(*uiKitPaletteColor(25), 0xffea86e6u);
    EXPECT_EQ(*uiKitPaletteColor(69), 0xff213100u);
    // This compares addresses, not colours: a bad index must return the very entry 0. The last
    // valid index is 69, so 70 tests the first one past the end.
    for (int32_t bad : {70, 255, -1})
        EXPECT_EQ(uiKitPaletteColor(bad), uiKitPaletteColor(0)) << bad;

    // The style can override the stored colour. With shirt style 58 the stored 9s at 0-2 all read
    // 37, while style 5 below returns the 9 itself.
    TeamKitEntry e = kitEntryOf(1, 58, 36, 0, {9, 9, 9, 22, 23});
    for (int32_t n = 0; n < 3; n++)
        EXPECT_EQ(uiKitGetColor(&e, n), 37) << n;
    EXPECT_EQ(uiKitGetColor(&e, 3), 4);
    EXPECT_EQ(uiKitGetColor(&e, 5), 0);
    e = kitEntryOf(1, 0, 0, 0, {9, 9, 9, 22, 23});
    EXPECT_EQ(uiKitGetColor(&e, 1), 0);
    EXPECT_EQ(uiKitGetColor(&e, 4), 3);
    e = kitEntryOf(1, 5, 5, 0, {9, 200, 9, 22, 70});
    EXPECT_EQ(uiKitGetColor(&e, 0), 9);
    EXPECT_EQ(uiKitGetColor(&e, 1), 0) << "stored colour past the palette";
    // Index 4 stores 70, one past the last palette entry.
    EXPECT_EQ(uiKitGetColor(&e, 4), 0);
    EXPECT_EQ(uiKitGetColor(nullptr, 0), 0);
}

// Kit part 1, style 7, copies cell (96, 20) of its sheet into the target's top
// left and writes the kit colours into stored slots 2-4 at full alpha.
TEST_F(KitTest, DrawingCopiesTheCellAndWritesTheKitColours)
{
    registerArt();
    ASSERT_TRUE(uiKitDrawPart1(1, 20, 0, 0, 0));
    const Texture *sheet = image("uni00"), *target = image("uni04");
    for (int32_t y = 0; y < 20; y++)
        for (int32_t x = 0; x < 48; x++)
            ASSERT_EQ(gfxTexImageData(target)[y * 64 + x], gfxTexImageData(sheet)[(20 + y) * 256 + 96 + x])
                << x << "," << y;
    EXPECT_EQ(gfxTexImageData(target)[48], 2) << "outside the cell the target is unchanged";
    // The palette table keeps alpha as 0xff, but stored slots count 0x80 as full alpha, so only
    // the low 24 bits are compared with the table.
    EXPECT_EQ(storedSlot(target, 2), (*uiKitPaletteColor(36) & 0xffffff) | 0x80000000u);
    EXPECT_EQ(storedSlot(target, 3), (*uiKitPaletteColor(16) & 0xffffff) | 0x80000000u);
    EXPECT_EQ(storedSlot(target, 4), 0x80ffffffu);

    ASSERT_TRUE(uiKitDrawPart2(1, 20, 0));
    EXPECT_EQ(gfxTexImageData(image("uni06"))[5], gfxTexImageData(image("uni02"))[32 * 256 + 96 + 5]);
    EXPECT_EQ(storedSlot(image("uni06"), 2), (*uiKitPaletteColor(4) & 0xffffff) | 0x80000000u);
    ASSERT_TRUE(uiKitDrawPart3(1, 20, 0));
    EXPECT_EQ(storedSlot(image("uni07"), 3), (*uiKitPaletteColor(64) & 0xffffff) | 0x80000000u);

    // Pair flag: kit + 2 x slot picks the target.
    ASSERT_TRUE(uiKitDrawPart1(1, 20, 1, 0, 1));
    // The kit entry exists only for kit 0, so the 1 after the team is the slot: 0 + 2 x 1 = 2
    // selects uni09. The same entry must give the same colour there as in the single target.
    EXPECT_EQ(storedSlot(image("uni09"), 2), storedSlot(target, 2));
    EXPECT_FALSE(uiKitDrawPart1(1, 21, 0, 0, 0)) << "no kit entry";
}

// A special style keeps the sheet's own colours: its stored entries 12-15
// go to the target, slots 2-4 stay.  Out-of-range styles and colours from
// save data draw style 0 and palette entry 0.
TEST_F(KitTest, SpecialAndOutOfRangeStylesDrawSafely)
{
    registerArt();
    Texture *target = image("uni04");
    // Must be read before the draw, as it is the evidence that slot 2 was left alone.
    const uint32_t before = storedSlot(target, 2);
    TeamKitEntry special = kitEntryOf(1, 58, 0, 0, {9, 9, 9});
    ASSERT_TRUE(uiKitDrawPartEntry(0, 0, &special, uiResNameToId("uni04")));
    for (int32_t i = 12; i < 16; i++)
        EXPECT_EQ(storedSlot(target, i), storedSlot(image("uni12"), i)) << i;
    EXPECT_EQ(storedSlot(target, 2), before);
    KitCell c = uiKitPartCell(0, 58);
    // Style 58 is 28 on the second sheet, so its cell is (144, 100). Row 1, column 5 of the target
    // must match the same offset inside that cell.
    EXPECT_EQ(gfxTexImageData(target)[64 + 5], gfxTexImageData(image("uni12"))[(c.y + 1) * 256 + c.x + 5]);

    // Styles 250, 99 and 77 are past the limits of all three parts. The first colours of the
    // parts, at indices 0, 3 and 6, are 250, 200 and 200, all past the last palette entry 69.
    TeamKitEntry bad = kitEntryOf(1, 250, 99, 77, {250, 70, 255, 200, 200, 200, 200, 200});
    for (int32_t part = 0; part < 3; part++) {
        uint32_t tgt = part ? uiKitPartTarget(part) : uiResNameToId("uni04");
        ASSERT_TRUE(uiKitDrawPartEntry(part, 1, &bad, tgt)) << part;
        KitCell zero = uiKitPartCell(part, 0);
        const Texture *sheet = part == 0 ? image("uni00") : part == 1 ? image("uni02") : image("uni03");
        const Texture *t = image(part == 0 ? "uni04" : part == 1 ? "uni06" : "uni07");
        EXPECT_EQ(gfxTexImageData(t)[1], gfxTexImageData(sheet)[zero.y * 256 + zero.x + 1]) << part;
        EXPECT_EQ(storedSlot(t, 2), 0x80ffffffu) << "colour past the palette reads white, part " << part;
    }
}

TEST_F(KitTest, PreviewQuadsShowTheDesignOrThePreviewSheet)
{
    registerArt();
    UiQuad *q = uiQuadNew();
    ASSERT_NE(q, nullptr);
    // No designed kit: preview 2 x 21 + 1 = 43 is on sheet 1 at (144, 80).
    uiKitSetPreviewQuadA(q, 21, 0, 1);
    EXPECT_EQ(q->texture, uiTexFind(uiResNameToId("uni_d01")));
    // Texture coordinates are in sixteenths of a texel, with the horizontal one in the low 16 bits
    // and the vertical one above. Previews are 48 x 40, five to a row and 30 to a sheet: 43 - 30 =
    // 13 is column 3, row 2, so (144, 80).
    EXPECT_EQ(q->uvs[0] & 0xffff, 144u * 16);
    EXPECT_EQ((q->uvs[0] >> 16) & 0xffffffff, 80u * 16);
    EXPECT_FLOAT_EQ(q->vertices[3][0], 48.0f);
    EXPECT_FLOAT_EQ(q->vertices[3][1], 40.0f);
    // A user team previews its source team's kit: 2 x 30 + 0 = 60, sheet 2.
    uiKitSetPreviewQuadA(q, 289, 0, 0);
    // 60 / 30 = 2 selects the third sheet; the team's own number would have given preview 578.
    EXPECT_EQ(q->texture, uiTexFind(uiResNameToId("uni_d02")));
    // Past the last sheet: preview 0.
    uiKitSetPreviewQuadA(q, 5000, 0, 0);
    EXPECT_EQ(q->texture, uiTexFind(uiResNameToId("uni_d00")));
    // Designed kit: part 1 drawn into the pair target and shown.
    uiKitSetPreviewQuadB(q, 20, 1, 0);
    EXPECT_EQ(q->texture, uiTexFind(uiResNameToId("uni09")));
    // The right edge is the 48-texel kit cell, not the full 64-texel width of the target.
    EXPECT_EQ(q->uvs[3] & 0xffff, 48u * 16);
    uiQuadFree(q);
}

// Kits drawn from entries into the targets with the kit palette, and the
// first preview sheet.
TEST_F(KitTest, KitDesignsPicture)
{
    registerArt();
    const uint32_t W = 256, H = 180;
    std::vector<uint8_t> px(W * H * 4, 0);
    // Sets each pixel's alpha byte, so the picture starts as opaque black.
    for (size_t i = 3; i < px.size(); i += 4)
        px[i] = 255;
    // Blends over what is already there and leaves the canvas alpha at 255. There is no clipping,
    // so callers must stay inside 256 x 180; the furthest reaches used below are x = 250 and y =
    // 178.
    auto blit = [&](const Texture *t, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t dx, int32_t dy) {
        for (int32_t y = 0; y < h; y++)
            for (int32_t x = 0; x < w; x++) {
                uint32_t c = flagTestTexel8(t, sx + x, sy + y);
                uint8_t *p = &px[((dy + y) * W + dx + x) * 4];
                uint32_t a = c >> 24;
                // For example, a channel of 200 at alpha 128 over black gives 200 x 128 / 255 =
                // 100.
                for (int k = 0; k < 3; k++)
                    p[k] = (uint8_t)((((c >> (8 * k)) & 0xff) * a + p[k] * (255 - a)) / 255);
            }
    };
    const TeamKitEntry entries[5] = {
        kitEntryOf(1, 1, 1, 1, {36, 0, 0, 0, 36, 0, 36, 0}),   kitEntryOf(1, 14, 3, 2, {17, 51, 4, 17, 51, 0, 17, 51}),
        kitEntryOf(1, 33, 5, 4, {61, 4, 0, 4, 61, 0, 61, 4}),  kitEntryOf(1, 58, 37, 31, {0, 0, 0, 0, 0, 0, 0, 0}),
        kitEntryOf(1, 45, 4, 5, {27, 52, 0, 0, 27, 52, 27, 0}),
    };
    for (int32_t i = 0; i < 5; i++) {
        // The kind alternates with the index, so sheets of both kinds appear in the picture. All
        // five kits reuse the same three targets, so each must be copied out before the next is
        // drawn.
        ASSERT_TRUE(uiKitDrawPartEntry(0, i % 2, &entries[i], uiResNameToId("uni04")));
        ASSERT_TRUE(uiKitDrawPartEntry(1, 1, &entries[i], uiKitPartTarget(1)));
        ASSERT_TRUE(uiKitDrawPartEntry(2, 1, &entries[i], uiKitPartTarget(2)));
        blit(image("uni04"), 0, 0, 48, 20, 2 + i * 50, 2);
        blit(image("uni06"), 0, 0, 48, 16, 2 + i * 50, 24);
        blit(image("uni07"), 0, 0, 32, 20, 10 + i * 50, 42);
    }
    blit(image("uni_d00"), 0, 0, 240, 112, 8, 66);
    EXPECT_TRUE(uiGoldenCompare("kit_designs", px, W, H, 0));
}

}  // namespace

namespace {

// Teams 0-281 map to themselves and every other number to 504.
int badgeEmblemId(int team)
{
    return team >= 0 && team < 282 ? team : 504;
}

// A club's large emblem goes to (0, 0) of the 128 x 128 badge with a
// one-eighth copy at (64, 0); the private emblem set is gone afterwards.
// A designed kit entry is one whose first byte is not zero, as for records.
TEST_F(KitTest, UserClubHasADesignWhenAnEntryByteIsNonZero)
{
    UiTeamGfxSource s{};
    // Only kit 1 has an entry, so the answer must not depend on kit 0 alone. The lambda needs no
    // capture because g_entry is a global, which lets it convert to a plain function pointer.
    s.teamKitEntry = [](int team, int kit, int) -> const TeamKitEntry * {
        return team == 289 && kit == 1 ? &g_entry : nullptr;
    };
    uiTeamGfxSetSource(&s);
    for (uint8_t first : {0, 1, 2, 255}) {
        // Overwrites the shared entry in place; SetUp() rebuilds it for the next test.
        g_entry.inUse = first;
        EXPECT_EQ(uiKitTeamHasDesign(289), first ? 1 : 0) << int(first);
    }
    EXPECT_EQ(uiKitTeamHasDesign(20), 0) << "not an edited or user club";
}

TEST_F(KitTest, BadgesCarryTheClubEmblem)
{
    attachBoth();
    uiKitBadgesReset();
    UiTeamGfxSource s{};
    s.teamEmblemId = badgeEmblemId;
    s.teamEmblemIdAlt = badgeEmblemId;
    uiTeamGfxSetSource(&s);
    ASSERT_TRUE(uiKitLoadTextures(5, 0, 1, 1));
    // Slot 1 owns two texture numbers, 9942 for the large badge and 9943 for the small one; the
    // release at the end must clear both.
    const Texture *large = gfxTexGetSource(9942), *small = gfxTexGetSource(9943);
    ASSERT_NE(large, nullptr);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(gfxTexWidth(large), 128);
    EXPECT_EQ(gfxTexWidth(small), 64);
    // An independent drawing of the same emblem, 64 bytes a row, serves as the reference for the
    // badge's pixels.
    std::vector<uint8_t> cell = flagDrawEmblem(5, 64, 48);
    const uint8_t *px = gfxTexImageData(large);
    EXPECT_EQ(px[10 * 128 + 10], cell[10 * 64 + 10]);
    // Pixel (1, 1) of the small copy is the emblem's texel at column 12, row 8.
    EXPECT_EQ(px[1 * 128 + 64 + 1], cell[8 * 64 + 12]) << "point-sampled eighth";
    EXPECT_EQ(px[100 * 128 + 100], 0);
    // 1024 bytes are 256 palette entries of four bytes, so both badge sizes use identical colours.
    EXPECT_EQ(memcmp(gfxTexImagePalette(small), gfxTexImagePalette(large), 1024), 0);
    EXPECT_EQ(uiEmblemGlobalCount(), 0) << "emblems given back";
    EXPECT_FALSE(uiKitSlotHolds(5, 1));
    EXPECT_FALSE(uiKitLoadTextures(5, 0, 1, 2)) << "no slot 2";
    uiKitReleaseTextures(1);
    EXPECT_EQ(gfxTexGetSource(9942), nullptr);
    EXPECT_EQ(gfxTexGetSource(9943), nullptr);
}

}  // namespace

namespace {

TEST(KitRecords, BibColoursAndModelNumbers)
{
    // Several colours share one bib colour: 1, 2 and 4 all give 3. Negative numbers and those from
    // 70 up give 0.
    const int32_t bib[][2] = {{27, 25}, {2, 3}, {1, 3}, {4, 3}, {0, 0}, {5, 5}, {69, 65}, {70, 0}, {255, 0}, {-4, 0}};
    for (const auto &b : bib)
        EXPECT_EQ(uiKitBibColourIndex(b[0]), b[1]) << b[0];
    // The first two columns are the classes of kind 0 and kind 1, the third is the model byte and
    // the last is the expected result. With no model byte (-1) and a zero fourth column, the
    // classes alone pick 3, 1, 2 or 0. Model bytes 12 and 40 come back unchanged, but 5 does not.
    const int32_t model[][5] = {
        {0, 0, -1, 0, 3}, {0, 1, -1, 0, 1}, {1, 0, -1, 0, 2}, {1, 1, -1, 0, 0},
        {0, 0, -1, 2, 11}, {1, 1, 5, 3, 4}, {0, 0, 12, 3, 12}, {1, 0, 40, 0, 40},
    };
    for (const auto &m : model)
        EXPECT_EQ(uiKitModelNumber(m[0], m[1], m[2], m[3]), m[4]) << m[0] << m[1] << " " << m[2] << " " << m[3];
}

// The callbacks below are plain functions without a context argument, so the test passes its
// inputs through these globals and must set them before uiKitSetupTeam().
int g_mode;
TeamKitEntry g_designed;
uint8_t g_colourEntry[12];
int recMode() { return g_mode; }
int recSideTeam(int side) { return side ? 202 : 40; }
int recKitByte(int) { return 2; }
// The raw bytes still go through the bib colour mapping: 2 becomes palette entry 3 and 27 becomes
// entry 25.
int recBib(int variant) { return variant ? 27 : 2; }
int recBibsOff(int) { return 0; }
const uint8_t *recColours(int team, int, int) { return team == 40 ? g_colourEntry : nullptr; }
// Only kind 1 of team 40 is designed, so kind 0 of the same team has to come from the club
// defaults.
const TeamKitEntry *recEntry(int team, int, int kind) { return team == 40 && kind == 1 ? &g_designed : nullptr; }
int recDefaults(int, int, int, KitClubDefaults *d)
{
    *d = KitClubDefaults{{9, 8, 7, 6, 1}, 33, 3, 1, {0xff0000ffu, 0xff00ff00u, 0xffff0000u}};
    return 1;
}
// Adding 100 marks where a trim value came from: 158 can be traced back to style 58, while the
// defaults supply 33.
int recStyle(int style, uint8_t *trim, uint8_t *cls)
{
    *trim = (uint8_t)(style + 100);
    *cls = 0;
    return 1;
}

// Bibs in mode 5 (not for teams 202 and 203); otherwise the colour entry
// and the designed kit, with out-of-range styles and colours made safe.
TEST_F(KitTest, RecordsFromBibsEntriesAndDefaults)
{
    UiTeamGfxSource s{};
    s.teamKitEntry = recEntry;
    uiTeamGfxSetSource(&s);
    UiKitMatchSource m{};
    m.gameMode = recMode;
    m.sideTeam = recSideTeam;
    m.sideKitByte = recKitByte;
    m.bibColourByte = recBib;
    m.bibKitsActive = recBibsOff;
    m.teamKitColours = recColours;
    m.clubDefaults = recDefaults;
    m.part1Style = recStyle;
    uiKitSetMatchSource(&m);

    g_mode = 5;
    uiKitSetupTeam(0);
    const KitRecord *r = uiKitRecord(0, 1);
    EXPECT_EQ(r->model, 70);
    // The source field tells the three origins apart: 2 for bibs, 1 for a designed entry and 0 for
    // club defaults.
    EXPECT_EQ(r->source, 2);
    // The index is 5 x team + variant bit. Here that is 5 x 40 + 0; for team 202 below, kind 0
    // takes bit 1 of the kit byte and gets 5 x 202 + 1.
    EXPECT_EQ(r->standardIndex, 200);
    uint32_t bibColour, a;
    // In a bib record the first four partStyles bytes hold the bib colour as a word; in a designed
    // record the same bytes are style numbers.
    memcpy(&bibColour, r->partStyles, 4);
    memcpy(&a, r->colourA, 4);
    EXPECT_EQ(bibColour, *uiKitPaletteColor(3)) << "kind 1 takes variant bit 0 = 0: byte 2";
    EXPECT_EQ(a, 0xffffffffu) << "light bib: white";
    memcpy(&bibColour, uiKitRecord(0, 0)->partStyles, 4);
    EXPECT_EQ(bibColour, *uiKitPaletteColor(25)) << "kind 0 takes variant bit 1 = 1: byte 27";
    memcpy(&a, uiKitRecord(0, 0)->colourA, 4);
    EXPECT_EQ(a, 0xff000000u);

    uiKitSetupTeam(1);
    EXPECT_EQ(uiKitRecord(1, 0)->source, 0) << "team 202 never wears bibs";
    EXPECT_EQ(uiKitRecord(1, 0)->trim, 33);
    EXPECT_EQ(uiKitRecord(1, 0)->standardIndex, 5 * 202 + 1);

    g_mode = 10;   // bibs not active
    // Bytes 1, 3, 5, 7 and 8 become the five styles; bytes 4, 2 and 6 are the palette indices of
    // colours A, B and C. The 200 tests the palette limit.
    const uint8_t ce[12] = {1, 11, 200, 13, 35, 15, 4, 17, 18};
    memcpy(g_colourEntry, ce, sizeof ce);
    g_designed = TeamKitEntry{};
    g_designed.inUse = 1;
    g_designed.shirtStyle = 58;
    g_designed.shortsStyle = 90;
    g_designed.socksStyle = 31;
    g_designed.colour[0] = 36;
    g_designed.colour[1] = 240;
    uiKitSetupTeam(0);
    r = uiKitRecord(0, 1);
    EXPECT_EQ(r->source, 1);
    EXPECT_EQ(r->kind0, 0);
    const uint8_t styles[5] = {11, 13, 15, 17, 18};
    EXPECT_EQ(memcmp(r->styles, styles, 5), 0);
    EXPECT_EQ(r->partStyles[0], 58);
    EXPECT_EQ(r->partStyles[1], 0) << "shorts style past its sheet";
    EXPECT_EQ(r->special[0], 1);
    EXPECT_EQ(r->special[1], 0);
    EXPECT_EQ(r->special[2], 1);
    EXPECT_EQ(r->colourIndex[0], 36);
    EXPECT_EQ(r->colourIndex[1], 0) << "colour past the palette";
    EXPECT_EQ(r->trim, 158);
    uint32_t b, c;
    memcpy(&a, r->colourA, 4);
    memcpy(&b, r->colourB, 4);
    memcpy(&c, r->colourC, 4);
    EXPECT_EQ(a, *uiKitPaletteColor(35));
    EXPECT_EQ(b, *uiKitPaletteColor(0)) << "colour byte 200 reads entry 0";
    EXPECT_EQ(c, *uiKitPaletteColor(4));
    // Kind 0 from the club defaults (class 1, model byte 3, below 12) and
    // kind 1 designed (class 0): {3, 1, 2, 0}[class1 + 2 x class0] = 2.
    EXPECT_EQ(r->model, 2);
    // Removes the local callbacks so that later tests do not run with this match set up.
    uiKitSetMatchSource(nullptr);
}

}  // namespace
