// The player-data pages: which rows each page type builds from a player's
// packed ability block (twelve little-endian words), the differences
// against the compared player, the extra records of a few players, the
// row captions, and how a box draws its captions and one column's rows.
#include <cstdio>
#include <cstring>

#include "prg/teamplan/screen/tps_local.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/text/bake_text.h"
#include "prg/ui/widget/wgt_widget.h"

namespace {

enum : int32_t { GROUP_TEXTURED = 1, BOX_W = 164, BOX_H = 204, BOX_H_TALL = 412, ICON_W = 28, ICON_H = 15 };
// Ends a caption list, so 255 cannot serve as a caption number.
constexpr uint8_t LIST_END = 255;

// A row of a page type: its kind and the field it reads (bits 0 for the
// computed rows of type 0).
struct RowField {
    // A field must lie inside one word, since fieldOf reads no further: bit plus bits may not
    // exceed 32. For example, {TP_ROW_VALUE, 0, 4, 7} is bits 4-10 of word 0 and holds 0-127.
    uint8_t kind, word, bit, bits;
};

const RowField kType0[] = {{TP_ROW_NUMBER, 10, 26, 6}, {TP_ROW_NUMBER_B, 10, 21, 5}, {TP_ROW_BIT_TEXT, 6, 21, 2}};
// The entries stand in the order shown, not in bit order, and are matched by position with the
// caption list of the same type. Moving a row means moving its caption number too.
const RowField kType2[] = {{TP_ROW_ICON, 0, 0, 4},   {TP_ROW_VALUE, 0, 4, 7},  {TP_ROW_VALUE, 0, 11, 7},
                           {TP_ROW_VALUE, 0, 18, 7}, {TP_ROW_VALUE, 0, 25, 7}, {TP_ROW_VALUE, 1, 0, 7},
                           {TP_ROW_VALUE, 1, 7, 7},  {TP_ROW_VALUE, 1, 14, 7}, {TP_ROW_VALUE, 6, 7, 7},
                           {TP_ROW_VALUE, 1, 21, 7}, {TP_ROW_VALUE, 2, 0, 7}};
const RowField kType3[] = {{TP_ROW_VALUE, 2, 7, 7},  {TP_ROW_VALUE, 2, 14, 7}, {TP_ROW_VALUE, 2, 21, 7},
                           {TP_ROW_VALUE, 3, 0, 7},  {TP_ROW_VALUE, 3, 14, 7}, {TP_ROW_VALUE, 3, 7, 7},
                           {TP_ROW_VALUE, 3, 21, 7}, {TP_ROW_VALUE, 5, 20, 7}, {TP_ROW_VALUE, 4, 21, 7},
                           {TP_ROW_VALUE, 4, 7, 7},  {TP_ROW_VALUE, 4, 0, 7}};
// The order also matters to the combined pages: type 7 takes entries 0-1, type 8 entries 2-9 and
// type 9 entry 10.
const RowField kType4[] = {{TP_ROW_VALUE, 4, 14, 7},  {TP_ROW_VALUE, 5, 0, 7},  {TP_ROW_VALUE, 5, 7, 7},
                           {TP_ROW_GRADE, 5, 17, 3},  {TP_ROW_VALUE, 6, 14, 7}, {TP_ROW_VALUE, 6, 0, 7},
                           {TP_ROW_GRADE, 5, 14, 3},  {TP_ROW_GRADE, 6, 23, 3}, {TP_ROW_GRADE, 6, 26, 3},
                           {TP_ROW_LETTER, 7, 10, 2}, {TP_ROW_STAR, 3, 31, 1}};
const RowField kType5[] = {{TP_ROW_STAR, 8, 18, 1}, {TP_ROW_STAR, 4, 28, 1}, {TP_ROW_STAR, 4, 29, 1},
                           {TP_ROW_STAR, 4, 30, 1}, {TP_ROW_STAR, 8, 19, 1}, {TP_ROW_STAR, 4, 31, 1},
                           {TP_ROW_STAR, 5, 27, 1}, {TP_ROW_STAR, 5, 28, 1}, {TP_ROW_STAR, 7, 8, 1},
                           {TP_ROW_STAR, 5, 29, 1}, {TP_ROW_STAR, 5, 30, 1}};
const RowField kType6[] = {{TP_ROW_STAR, 5, 31, 1}, {TP_ROW_STAR, 7, 2, 1},  {TP_ROW_STAR, 8, 20, 1},
                           {TP_ROW_STAR, 8, 21, 1}, {TP_ROW_STAR, 7, 9, 1},  {TP_ROW_STAR, 7, 3, 1},
                           {TP_ROW_STAR, 7, 4, 1},  {TP_ROW_STAR, 7, 12, 1}, {TP_ROW_STAR, 7, 5, 1},
                           {TP_ROW_STAR, 7, 7, 1},  {TP_ROW_STAR, 7, 6, 1}};
// Type 1: the position icons with the playable flag of each.
const uint8_t kFlagIcons[10] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10};
// Runs parallel to kFlagIcons, so entry 2 is the flag of icon 3; icon 1 has no flag row.
const RowField kFlagBits[10] = {{TP_ROW_ICON_FLAG, 1, 28, 1}, {TP_ROW_ICON_FLAG, 1, 29, 1},
                                {TP_ROW_ICON_FLAG, 1, 31, 1}, {TP_ROW_ICON_FLAG, 2, 28, 1},
                                {TP_ROW_ICON_FLAG, 2, 29, 1}, {TP_ROW_ICON_FLAG, 2, 30, 1},
                                {TP_ROW_ICON_FLAG, 2, 31, 1}, {TP_ROW_ICON_FLAG, 3, 28, 1},
                                {TP_ROW_ICON_FLAG, 3, 29, 1}, {TP_ROW_ICON_FLAG, 3, 30, 1}};

// The players of the extra records and their values 1-12.
const PlayerExtraRecord kExtras[] = {
    {1220, {82, 72, 70, 70, 70, 77, 70, 14, 12, 11, 11, 0}}, {1221, {16, 18, 17, 20, 18, 10, 83, 84, 83, 79, 78, 0}},
    {1222, {18, 18, 14, 18, 19, 10, 68, 73, 74, 73, 73, 0}}, {1223, {15, 17, 16, 17, 16, 10, 69, 67, 68, 69, 67, 0}},
    {1224, {17, 18, 18, 22, 18, 10, 59, 52, 54, 60, 61, 0}}, {1225, {16, 16, 17, 18, 16, 10, 57, 64, 61, 67, 66, 0}},
    {1226, {14, 17, 16, 16, 18, 10, 58, 52, 56, 62, 63, 0}}, {1227, {13, 17, 15, 16, 17, 10, 50, 40, 46, 58, 59, 0}},
    {1228, {17, 15, 17, 18, 19, 10, 54, 56, 58, 57, 57, 0}}, {1229, {18, 19, 19, 18, 19, 10, 57, 59, 56, 58, 62, 0}},
    {1230, {17, 17, 17, 18, 18, 10, 64, 64, 60, 62, 66, 0}}, {1231, {80, 74, 72, 71, 69, 72, 76, 15, 14, 12, 12, 0}},
    {1232, {81, 75, 69, 68, 71, 72, 76, 14, 13, 12, 12, 0}}, {1233, {18, 19, 16, 18, 22, 10, 67, 69, 68, 65, 64, 0}},
    {1234, {16, 19, 17, 19, 18, 10, 78, 80, 85, 81, 78, 0}}, {1235, {16, 17, 18, 15, 18, 10, 65, 62, 61, 60, 63, 0}},
    {1236, {16, 16, 17, 18, 17, 10, 65, 63, 66, 62, 64, 0}}, {1237, {17, 16, 17, 18, 17, 10, 58, 65, 61, 62, 68, 0}},
    {1238, {16, 16, 15, 17, 17, 10, 59, 60, 60, 62, 64, 0}}, {1239, {18, 18, 14, 18, 19, 10, 67, 73, 72, 73, 71, 0}},
    {1240, {19, 18, 19, 19, 19, 10, 56, 54, 55, 57, 56, 0}}, {1241, {17, 16, 19, 18, 18, 10, 62, 61, 62, 64, 62, 0}},
    {1242, {18, 19, 19, 18, 19, 10, 59, 65, 62, 64, 65, 0}}, {0xffff, {}},
};

// Rows of kind 9 a page shows for a column without a player, by type.
const uint8_t kEmptyRows[11] = {3, 0, 11, 11, 11, 11, 11, 24, 8, 23, 11};

// Each list needs as many numbers as its type has rows, and as kEmptyRows gives for a column
// without a player. Type 7 has 11 + 11 + 2 = 24 rows, type 8 has 8, and type 9 has 1 + 11 + 11 =
// 23.
const uint8_t kCaptions0[] = {29, 30, 31, LIST_END};
const uint8_t kCaptions2[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, LIST_END};
const uint8_t kCaptions3[] = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, LIST_END};
const uint8_t kCaptions4[] = {22, 23, 24, 25, 26, 27, 28, 66, 67, 55, 32, LIST_END};
const uint8_t kCaptions5[] = {33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, LIST_END};
const uint8_t kCaptions6[] = {44, 45, 46, 47, 48, 49, 50, 54, 51, 52, 53, LIST_END};
const uint8_t kCaptions7[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, LIST_END};
const uint8_t kCaptions8[] = {24, 25, 26, 27, 28, 66, 67, 55, LIST_END};
const uint8_t kCaptions9[] = {32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43,
                              44, 45, 46, 47, 48, 49, 50, 54, 51, 52, 53, LIST_END};
const uint8_t kCaptions10[] = {56, 57, 58, 68, 59, 60, 61, 62, 63, 64, 65, LIST_END};
// Only the end mark, so the caption loop stops at once. It serves type 1, whose rows are icons,
// and pages out of range.
const uint8_t kNoCaptions[] = {LIST_END};

const uint8_t kColourA[4] = {255, 136, 108, 255};
const uint8_t kColourB[4] = {223, 164, 56, 255};
const uint8_t kColourC[4] = {192, 192, 0, 255};
const uint8_t kWhite[4] = {255, 255, 255, 255};
const uint8_t kBlack[4] = {0, 0, 0, 255};
const uint8_t kGrey[4] = {128, 128, 128, 255};

// A full-width field gets its mask directly because shifting a 32-bit value by 32 is undefined.
// With word 0 at 0x550, the field at bit 4 of 7 bits gives 0x55, which is 85.
uint32_t fieldOf(const uint32_t *block, const RowField &f)
{
    uint32_t mask = f.bits >= 32 ? 0xffffffffu : (1u << f.bits) - 1u;
    return (block[f.word] >> f.bit) & mask;
}

// The shown value of a field: type 0's height and age are offsets.
uint8_t valueOf(const uint32_t *block, const RowField &f)
{
    // Six raw bits give 148-211 and five give 15-46, so both fit the byte; a raw 32 of the first
    // kind becomes 180.
    uint32_t v = fieldOf(block, f);
    if (f.kind == TP_ROW_NUMBER)
        v = (v + 148) % 256;
    else if (f.kind == TP_ROW_NUMBER_B)
        v += 15;
    return uint8_t(v);
}

// Appends rows to a page, n being the next free one. Rows past TP_PD_ROWS are dropped without
// notice, so a longer page type needs that limit raised.
struct Writer {
    PlayerDataPage *page;
    int32_t n;
    void put(uint8_t kind, uint8_t value, int16_t change)
    {
        if (n < TP_PD_ROWS)
            page->rows[n++] = {kind, value, change};
    }
};

// Fills one row per field, with the change as own minus other: 80 against 88 gives -8. Only value
// and grade rows are compared; other kinds, or a missing other block, get 0.
void fieldRows(Writer &w, const RowField *rows, int32_t count, const uint32_t *own, const uint32_t *other)
{
    for (int32_t i = 0; i < count; i++) {
        const RowField &f = rows[i];
        uint8_t v = valueOf(own, f);
        bool compared = (f.kind == TP_ROW_VALUE || f.kind == TP_ROW_GRADE) && other;
        w.put(f.kind, v, compared ? int16_t(int32_t(v) - int32_t(valueOf(other, f))) : int16_t(0));
    }
}

// Expands to two arguments, the table and its length. It needs a real array; on a pointer the
// length would be wrong, which is why partial tables are passed with a written count.
#define ROWS(t) t, int32_t(sizeof t / sizeof t[0])

// Takes a null block as all flags off, so type 1 shows its icons even without a player. The icon
// sits in the low 7 bits and the flag in bit 7: icon 5 with its flag set is 133. The drawing code
// splits them again.
void flagRows(Writer &w, const uint32_t *own)
{
    for (int32_t i = 0; i < 10; i++) {
        uint8_t on = own ? uint8_t(fieldOf(own, kFlagBits[i])) : 0;
        w.put(TP_ROW_ICON_FLAG, uint8_t(kFlagIcons[i] | (on << 7)), 0);
    }
}

void setColour(uint8_t out[4], const uint8_t c[4]) { std::memcpy(out, c, 4); }

// Without a parent the box gets TP_DEPTH, otherwise it shares its parent's depth.
UiWidget *boxAt(UiWidget *parent, float y, float h)
{
    UiWidget *b = uiBoxCreate(parent);
    const float r[4] = {0, y, BOX_W, h};
    uiWidgetSetRect(b, r, nullptr);
    uiWidgetSetDepth(b, parent ? parent->depth : TP_DEPTH);
    uiWidgetSetVisible(b, 1);
    return b;
}

UiWidget *panelIn(UiWidget *parent)
{
    UiWidget *p = uiPanelCreate(parent);
    uiPanelSetGroupKind(p, GROUP_TEXTURED);
    uiWidgetSetDepth(p, parent ? parent->depth : TP_DEPTH);
    uiWidgetSetVisible(p, 1);
    return p;
}

// The body rectangle of a page box of the style (the box's own size).
void bodyOf(int32_t style, float out[4])
{
    // A throwaway widget carrying only the size, so that the body rectangle can be worked out
    // before or without a real box.
    UiWidget probe{};
    probe.w = BOX_W;
    probe.h = style == 4 ? BOX_H_TALL : BOX_H;
    tpRectBody(&probe, out, 0);
}

// Where row 0 of a column stands, the pitch, each column's cell and
// alignment, by box style.
struct CellLayout {
    // In x and align, index 0 is the first column and index 1 the second.
    float y, pitch, x[2], w, align[2];
};

// The start and pitch of each style are repeated in tpPlayerDataCaptions and must change in both
// places, or captions and values drift apart. In style 0, row 3 stands at 151 + 3 * 17 = 202.
CellLayout cellLayout(int32_t style)
{
    if (style == 0)
        return {151, 17, {5, 121}, 38, {0, 2}};
    if (style == 1 || style == 2)
        return {23, 18, {9, 127}, 28, {0, 2}};
    float body[4];
    bodyOf(style, body);
    return {body[1] + 3, 16, {body[0] + 88, body[0] + 124}, 28, {2, 2}};
}

}  // namespace

// The result points into the constant table and must not be freed. The end mark is tested before
// the id, so looking up 0xffff also gives null.
const PlayerExtraRecord *tpPlayerExtraFind(uint16_t playerId)
{
    for (const PlayerExtraRecord &r : kExtras) {
        if (r.playerId == 0xffff)
            return nullptr;
        if (r.playerId == playerId)
            return &r;
    }
    return nullptr;
}

// Builds one column's rows for a page type; tpPlayerDataDrawRows then shows them. The own and
// other blocks may be null, and type 10 reads the extra records instead of the blocks.
void tpPlayerDataBuildRows(PlayerDataPage *page, const uint32_t *own, const uint32_t *other,
                           const PlayerExtraRecord *ownExtra, const PlayerExtraRecord *otherExtra, int32_t type)
{
    if (!page)
        return;
    // Every row becomes an end mark first, so whatever is written below is followed by one as long
    // as the page is not full. Rows of an earlier, longer type would otherwise stay visible.
    for (PlayerDataRow &r : page->rows)
        r = {TP_ROW_END, 0, 0};
    if (type < 0 || type > 10)
        return;
    Writer w{page, 0};
    // Type 10 depends on the extra record alone, so a player with abilities but no record still
    // counts as missing there.
    bool none = type == 10 ? !ownExtra : !own;
    if (none && type != 1) {
        // These rows are drawn as dashes, in the number that the filled page would have, so they
        // line up with the captions.
        for (int32_t i = 0; i < kEmptyRows[type]; i++)
            w.put(TP_ROW_NONE, 0, 0);
        return;
    }
    switch (type) {
    case 0: fieldRows(w, ROWS(kType0), own, other); break;
    case 1: flagRows(w, own); break;
    case 2: fieldRows(w, ROWS(kType2), own, other); break;
    case 3: fieldRows(w, ROWS(kType3), own, other); break;
    case 4: fieldRows(w, ROWS(kType4), own, other); break;
    case 5: fieldRows(w, ROWS(kType5), own, other); break;
    case 6: fieldRows(w, ROWS(kType6), own, other); break;
    // Types 7 to 9 together show the rows of types 2 to 6 once each, cut at other places: 24, 8
    // and 23 rows make the 55 of five tables of 11.
    case 7:
        fieldRows(w, ROWS(kType2), own, other);
        fieldRows(w, ROWS(kType3), own, other);
        fieldRows(w, kType4, 2, own, other);
        break;
    case 8: fieldRows(w, kType4 + 2, 8, own, other); break;
    case 9:
        // Entry 10 is the last of kType4, the one that types 7 and 8 leave over.
        fieldRows(w, kType4 + 10, 1, own, other);
        fieldRows(w, ROWS(kType5), own, other);
        fieldRows(w, ROWS(kType6), own, other);
        break;
    case 10:
        // Eleven rows, to match the eleven numbers in kCaptions10.
        for (int32_t i = 0; i < 11; i++) {
            uint8_t v = ownExtra->values[i];
            w.put(TP_ROW_VALUE, v, otherExtra ? int16_t(int32_t(v) - int32_t(otherExtra->values[i])) : int16_t(0));
        }
        break;
    default: break;
    }
}

// Indexed by the same page type as tpPlayerDataBuildRows, so both need the same order of types.
const uint8_t *tpPlayerDataCaptionList(int32_t page)
{
    static const uint8_t *const kLists[11] = {kCaptions0, kNoCaptions, kCaptions2, kCaptions3, kCaptions4, kCaptions5,
                                              kCaptions6, kCaptions7,  kCaptions8, kCaptions9, kCaptions10};
    return page >= 0 && page <= 10 ? kLists[page] : kNoCaptions;
}

// Turns a caption number into a message id, the group in the upper half and the entry in the
// lower. Number 30 takes kGroup3f[1] and gives 0x3f0021; number 32 starts the next group with
// 0x250001. Numbers outside 0-68 give null, which the caption drawing replaces with an empty text.
const char *tpMsgRowCaption(int32_t n)
{
    static const uint8_t kGroup24[29] = {0x55, 0x00, 0x02, 0x04, 0x07, 0x58, 0x0a, 0x0c, 0x3e, 0x0f,
                                         0x12, 0x16, 0x19, 0x1c, 0x1f, 0x21, 0x23, 0x25, 0x36, 0x2d,
                                         0x27, 0x28, 0x2a, 0x2e, 0x30, 0x41, 0x43, 0x38, 0x49};
    static const uint8_t kGroup3f[3] = {0x17, 0x21, 0x18};
    static const uint8_t kGroup25[34] = {0x01, 0x44, 0x03, 0x06, 0x08, 0x46, 0x0a, 0x0e, 0x10, 0x13, 0x16, 0x19,
                                         0x1c, 0x1f, 0x48, 0x4a, 0x20, 0x23, 0x27, 0x2a, 0x2d, 0x30, 0x4c, 0x33,
                                         0x39, 0x3a, 0x3b, 0x3d, 0x3e, 0x3f, 0x40, 0x41, 0x42, 0x4b};
    uint32_t id;
    if (n >= 0 && n <= 28)
        id = 0x240000u | kGroup24[n];
    else if (n >= 29 && n <= 31)
        id = 0x3f0000u | kGroup3f[n - 29];
    else if (n >= 32 && n <= 65)
        id = 0x250000u | kGroup25[n - 32];
    else if (n == 66 || n == 67)
        id = n == 66 ? 0x240057u : 0x240056u;
    else if (n == 68)
        id = 0x25003cu;
    else
        return nullptr;
    return tpMsgText(id);
}

// Gives 0 when a row has no text: the icon kinds, the end mark and a star that is not set. The
// colour and the outline flag are then left unwritten, so the caller must test the result before
// using them.
int32_t tpPlayerDataRowText(const PlayerDataRow &row, int32_t style, char *text, int32_t capacity, int32_t *font,
                            uint8_t rgba[4], int32_t *outlined)
{
    const uint8_t *plain = style == 0 ? kWhite : kBlack;
    // Whether a row is outlined is decided by comparing this pointer with plain, not the colour
    // bytes. A highlight must therefore point to another table than the plain colour.
    const uint8_t *colour = plain;
    *font = TP_FONT_WIDE;
    int32_t v = row.value;
    text[0] = 0;
    switch (row.kind) {
    case TP_ROW_VALUE:
        std::snprintf(text, size_t(capacity), "%d", v % 1000);
        // The highest limit is tested first: 95 and up take kColourA, 90-94 kColourB and 80-89
        // kColourC, so 92 gets kColourB.
        colour = v >= 95 ? kColourA : v >= 90 ? kColourB : v >= 80 ? kColourC : plain;
        break;
    case TP_ROW_GRADE:
        // The stored grade counts from 0 and the text from 1, but the colours test the stored
        // value: 7 is shown as 8 in kColourA.
        std::snprintf(text, size_t(capacity), "%d", v + 1);
        colour = v == 7 ? kColourA : v == 6 ? kColourB : plain;
        break;
    case TP_ROW_NUMBER:
    case TP_ROW_NUMBER_B:
        std::snprintf(text, size_t(capacity), "%d", v % 1000);
        *font = TP_FONT_SMALL;
        break;
    case TP_ROW_STAR:
        // A flag that is off leaves its place blank, while its row still takes up a line.
        if (!v)
            return 0;
        std::snprintf(text, size_t(capacity), "%s", tpTextStar());
        colour = kColourC;
        break;
    case TP_ROW_LETTER: {
        // A 2-bit grade: 0 "C", 1 "B", 2 "A"; a value above 2 is shown as "A".
        int32_t g = v > 2 ? 2 : v;
        std::snprintf(text, size_t(capacity), "%c", 'C' - g);
        colour = g == 2 ? kColourB : g == 1 ? kColourC : plain;
        break;
    }
    case TP_ROW_BIT_TEXT: {
        const char *t = tpMsgBitText(v & 1);
        std::snprintf(text, size_t(capacity), "%s", t ? t : "");
        *font = TP_FONT_SMALL;
        break;
    }
    case TP_ROW_NONE: std::snprintf(text, size_t(capacity), "-"); break;
    default: return 0;
    }
    *outlined = colour != plain;
    setColour(rgba, colour);
    return 1;
}

// Picks the arrow for a change and its colour by size: 1 to 9 and 10 or more upward, -1 to -9 and
// -10 or less downward. For 0 it returns 0 and writes nothing, so uv and rgba may be used only
// after a 1.
int32_t tpPlayerDataArrow(int32_t change, int16_t uv[4], uint8_t rgba[4])
{
    static const uint8_t kUpNear[4] = {255, 242, 0, 255}, kUpFar[4] = {248, 64, 116, 255};
    static const uint8_t kDownNear[4] = {115, 115, 115, 255};
    if (change == 0)
        return 0;
    uv[0] = 500;
    uv[1] = change > 0 ? 129 : 142;
    uv[2] = 10;
    uv[3] = 12;
    if (change > 0)
        setColour(rgba, change < 10 ? kUpNear : kUpFar);
    else
        setColour(rgba, change >= -9 ? kDownNear : kBlack);
    return 1;
}

// Bakes the captions of a list and draws them in a box of their own. The baked texts are kept in
// the panel's captions table, which several calls can fill together.
void tpPlayerDataCaptions(PlayerDataPanel *p, int32_t style, UiWidget *parent, float y, const uint8_t *list)
{
    if (!p || !parent || !list)
        return;
    UiWidget *panel = panelIn(boxAt(parent, y, style == 4 ? BOX_H_TALL : BOX_H));
    float body[4];
    bodyOf(style, body);
    float x = 34, top = 151, w = 96, pitch = 17;
    int32_t align = 1;
    // These places mirror cellLayout. From style 3 on they are measured from the body rectangle,
    // whose height depends on the style.
    if (style == 1 || style == 2) {
        x = 38;
        top = 23;
        w = 88;
        pitch = 18;
    } else if (style >= 3) {
        x = body[0] + 1;
        top = body[1] + 3;
        w = 88;
        pitch = 16;
        align = 0;
    }
    int32_t font = tpTextFont();
    float scale[2];
    tpTextFontScale(font, scale);
    int32_t slot = 0;
    for (int32_t i = 0; list[i] != LIST_END && i < TP_PD_CAPTIONS; i++) {
        // Skips slots already taken, including the one filled in the previous round, which is why
        // slot is not advanced after storing. When the table is full, the remaining captions are
        // left out.
        while (slot < TP_PD_CAPTIONS && p->captions[slot])
            slot++;
        if (slot >= TP_PD_CAPTIONS)
            return;
        const char *text = tpMsgRowCaption(list[i]);
        // The width is divided by the font scale because drawing applies the scale again: at a
        // scale of 0.5, a width of 96 is baked at 192.
        UiBakedText *baked = tpTextBake(font, int32_t(w / scale[0]), 16, text ? text : "", -2);
        p->captions[slot] = baked;
        // The height follows the place in the list, not the slot, so captions stay beside their
        // rows when earlier calls have used slots.
        const float r[4] = {x, top + pitch * float(i), w, 16};
        UiQuad *q = tpDrawBakedText(panel, baked, r, align, 1, scale);
        uiQuadSetColor(q, style == 0 ? kWhite : kBlack);
    }
}

// Draws one column, 1 or 2, in a new box under the parent; other column numbers draw nothing.
// Icons and arrows are quads in the panel, texts are labels in the box.
void tpPlayerDataDrawRows(int32_t style, UiWidget *parent, int32_t column, float y, const PlayerDataPage *page)
{
    if (!parent || !page || column < 1 || column > 2)
        return;
    UiWidget *box = boxAt(parent, y, style == 4 ? BOX_H_TALL : BOX_H);
    UiWidget *panel = panelIn(box);
    CellLayout c = cellLayout(style);
    int32_t side = column - 1;
    UiTexRef *sheet = uiTexFind(TP_TEX_SHEET), *icons = uiTexFind(TP_TEX_POSITION);
    // Stops at the first end mark, or at the page limit when a full page has none.
    for (int32_t i = 0; i < TP_PD_ROWS && page->rows[i].kind != TP_ROW_END; i++) {
        const PlayerDataRow &row = page->rows[i];
        float ry = c.y + c.pitch * float(i);
        if (row.kind == TP_ROW_ICON || row.kind == TP_ROW_ICON_FLAG) {
            UiQuad *q = uiPanelAddQuad(panel);
            int16_t uv[4];
            // The mask removes the flag that flagRows put in bit 7, which would otherwise select
            // another icon.
            tpMarkIconUv(uv, row.value & 0x7f);
            uiQuadSetRect(q, c.x[side], ry, ICON_W, ICON_H);
            uiQuadSetTexture(q, icons);
            uiQuadSetUvRect(q, uv[0], uv[1], uv[2], uv[3]);
            // Only flag rows are tinted, white when set and grey when not; a plain icon row keeps
            // the quad's own colour.
            if (row.kind == TP_ROW_ICON_FLAG)
                uiQuadSetColor(q, (row.value & 0x80) ? kWhite : kGrey);
            continue;
        }
        char text[32];
        int32_t font, outlined;
        uint8_t rgba[4];
        if (tpPlayerDataRowText(row, style, text, sizeof text, &font, rgba, &outlined)) {
            const float r[4] = {c.x[side], ry, c.w, 16};
            // A highlighted text is drawn white and carries its highlight in the outline; a plain
            // one uses its colour directly.
            UiWidget *l = tpLabelAt(box, font, r, text, int32_t(c.align[side]), 1, outlined ? kWhite : rgba);
            if (outlined) {
                // Two RGBA colours in a row, white first and the row's highlight second.
                const uint8_t colours[8] = {255, 255, 255, 255, rgba[0], rgba[1], rgba[2], rgba[3]};
                uiLabelSetOutline(l, 2, colours);
            }
        }
        int16_t uv[4];
        uint8_t arrow[4];
        // Only the second column has arrows, so a change held in a first column's page is not
        // shown. The row kinds are the two for which fieldRows works out a change.
        if (side == 1 && (row.kind == TP_ROW_VALUE || row.kind == TP_ROW_GRADE) &&
            tpPlayerDataArrow(row.change, uv, arrow)) {
            UiQuad *q = uiPanelAddQuad(panel);
            // The quad has the same 10 by 12 size as the texture area chosen by tpPlayerDataArrow,
            // so the arrow is not stretched; change both together.
            uiQuadSetRect(q, 127, ry + 2, 10, 12);
            uiQuadSetTexture(q, sheet);
            uiQuadSetUvRect(q, uv[0], uv[1], uv[2], uv[3]);
            uiQuadSetColor(q, arrow);
        }
    }
}
