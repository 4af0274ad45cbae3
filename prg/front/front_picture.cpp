// Pictures of the first screens as textured quad groups, and the text
// language's file ids.
#include "prg/front/front.h"

#include "prg/ui/grp_group.h"
#include "prg/ui/uitex.h"
#include "qvlib/lang_select.h"

// Builds groups of textured quads from a table of parts and turns language-neutral file numbers
// into resource ids. A built group starts at offset (-256, -224), so part coordinates count from
// there. The id functions take a base index from a table, replace it where the text language's
// column differs, and put the archive number in the upper 16 bits.
void frontScreenOrigin(UiGroup *g)
{
    static const float topLeft[4] = {-256.0f, -224.0f, 0.0f, 0.0f};
    uiGroupSetOffset(g, topLeft);
}

UiGroup *frontPictureBuild(const FrontPicturePart *parts, int32_t count, float depth)
{
    UiGroup *g = uiGroupCreate();
    if (!g)
        return nullptr;
    g->kind = UI_GROUP_TEXTURED;
    frontScreenOrigin(g);
    static const uint8_t white[4] = {255, 255, 255, 255};
    for (int32_t i = 0; i < count; i++) {
        const FrontPicturePart &p = parts[i];
        UiTexRef *tex = uiTexFind(p.texture);
        // A missing texture drops only its own part, while a failed quad ends the loop; either way
        // the group is returned with the quads made so far.
        if (!tex)
            continue;
        UiQuad *q = uiGroupAddQuad(g);
        if (!q)
            break;
        uiQuadSetTexture(q, tex);
        uiQuadSetRect(q, p.x, p.y, p.w, p.h);
        uiQuadSetUvRect(q, int16_t(p.u), int16_t(p.v), int16_t(p.tw), int16_t(p.th));
        uiQuadSetColor(q, white);
        uiQuadSetVisible(q, 1);
    }
    uiGroupSetDepth(g, depth);
    uiGroupSetVisible(g, 1);
    return g;
}

// Archive 3 indexes of the text languages' files.  Every column equals
// column 0 for the files the first screens use, except where noted.
static const uint16_t s_resourceIndex[125] = {
    0,   5,   6,   7,   8,   9,   10,  11,  12,  14,  19,  20,  21,  23,  24,  25,  26,  27,  28,  29,
    30,  31,  32,  33,  34,  35,  36,  37,  38,  39,  40,  41,  42,  43,  45,  48,  50,  51,  52,  53,
    54,  55,  56,  57,  58,  59,  60,  61,  62,  63,  64,  65,  66,  67,  68,  69,  70,  71,  72,  73,
    74,  75,  76,  77,  78,  79,  81,  82,  112, 84,  88,  90,  91,  92,  93,  94,  95,  96,  97,  98,
    99,  100, 101, 102, 104, 105, 106, 107, 108, 109, 110, 116, 117, 118, 119, 120, 121, 122, 123, 124,
    125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144,
    145, 146, 148, 149, 150,
};
static const uint16_t s_msgIndex[24] = {1,  2,  3,  4,  13, 15,  16,  17,  18,  22,  44,  46,
                                        47, 49, 80, 83, 85, 87, 89, 103, 111, 113, 114, 147};

enum : uint32_t { LANG_ARCHIVE_DATA = 3u << 16, LANG_ID_NONE = 7245 };

// Columns by text language: languages 0 and 5 share column 0.
static int32_t langColumn()
{
    // An index outside 0-5 also reads column 0.
    static const int32_t column[6] = {0, 1, 2, 3, 4, 0};
    int32_t l = sysLanguageTextIndex();
    return column[l >= 0 && l < 6 ? l : 0];
}

uint32_t frontLangResourceId(int32_t n)
{
    if (n < 0 || n >= 125)
        return LANG_ID_NONE;
    int32_t c = langColumn();
    uint32_t index = s_resourceIndex[n];
    switch (n) {
    // Columns 1-4 swap files 143 and 144: number 118 gives 0x3008f in column 0 and 0x30090
    // elsewhere.
    case 118: index = c == 0 ? 143 : 144; break;
    case 119: index = c == 0 ? 144 : 143; break;
    case 122: index = c == 0 ? 148 : 147; break;
    case 123: index = c == 4 ? 148 : 149; break;
    default: break;
    }
    return LANG_ARCHIVE_DATA | index;
}

uint32_t frontLangMsgFile(int32_t n)
{
    // Out of range, the number comes back as it is, without archive bits.
    if (n < 0 || n >= 24)
        return uint32_t(n);
    int32_t c = langColumn();
    uint32_t index = s_msgIndex[n];
    if (c == 4 && n >= 5 && n <= 8) {
        static const uint16_t spanish[4] = {18, 15, 16, 17};
        index = spanish[n - 5];
    }
    // Files 147-149 are shared out between this number and resource numbers 122 and 123, so the
    // choices must stay in step: column 4 takes 149 here, 147 for 122 and 148 for 123.
    if (n == 23)
        index = c == 0 ? 147 : c == 4 ? 149 : 148;
    return LANG_ARCHIVE_DATA | index;
}
