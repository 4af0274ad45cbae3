// The game's bitmap fonts, rendered with FreeType from Debian's DejaVu faces
// (Latin) and IPA P Gothic (the characters of the language without spaces),
// plus our own drawings of the button pictures.
//
// A font file is a 16-byte header (cell width, line height, page-table and
// palette offsets, palette size), the palette (RGBA, alpha 0-128), 54 pages
// of 16-byte glyph entries sorted by key, and one zlib bitmap per glyph.
// Every glyph's bitmap is a full line tall with the glyph at the font's
// baseline, so a quad placed at the line top shows it in place.  4-bit
// glyphs use indices 0-7 only (8-15 are the outline colours of outlined
// text); 8-bit glyphs use the coverage itself.  Page 0 holds the
// replacement box, page 1 the one-byte keys, page 2 the two-byte keys and
// page 3 the three-byte keys.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/mkdata/mkdata.h"

namespace {

const size_t kPages = 54;   // pages of every font file
const char *const kDejaVu = "/usr/share/fonts/truetype/dejavu/";
const char *const kGothic[] = {"/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf",
                               "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf"};

enum Extra : uint8_t { EXTRA_NONE = 0, EXTRA_JAPANESE = 1, EXTRA_BUTTONS = 2 };

struct FontSpec {
    uint32_t fileId;
    const char *name;
    const char *face;     // DejaVu file name
    bool italic;          // sheared by FreeType
    uint8_t lineHeight;
    bool eightBit;
    uint8_t extra;
};

// The 25 font files of the font table.  Fonts 23-25 are 4-bit: outlined
// and shadowed texts need 4-bit pages.
const FontSpec kFonts[] = {
    {0x10131, "ars", "DejaVuSans-Bold.ttf", false, 20, false, EXTRA_NONE},
    {0x10132, "atl", "DejaVuSerif-Bold.ttf", false, 20, false, EXTRA_NONE},
    {0x10134, "brm", "DejaVuSans-Bold.ttf", false, 16, false, EXTRA_NONE},
    {0x10133, "bri", "DejaVuSans-Bold.ttf", true, 16, true, EXTRA_NONE},
    {0x10136, "chm", "DejaVuSerif.ttf", false, 16, false, EXTRA_NONE},
    {0x10135, "chi", "DejaVuSerif.ttf", true, 16, true, EXTRA_NONE},
    {0x10137, "edm", "DejaVuSansMono-Bold.ttf", false, 16, false, EXTRA_NONE},
    {0x10139, "frm", "DejaVuSans.ttf", false, 16, false, EXTRA_NONE},
    {0x10138, "fri", "DejaVuSans.ttf", true, 16, true, EXTRA_NONE},
    {0x1013C, "gcs", "DejaVuSans-Bold.ttf", false, 12, false, EXTRA_NONE},
    {0x1013B, "gcm", "DejaVuSans-Bold.ttf", false, 16, false, EXTRA_NONE},
    {0x1013A, "gcl", "DejaVuSans-Bold.ttf", false, 24, true, EXTRA_NONE},
    {0x1013E, "kkm", "DejaVuSerif-Bold.ttf", false, 16, false, EXTRA_NONE},
    {0x1013D, "kki", "DejaVuSerif-Bold.ttf", true, 16, true, EXTRA_NONE},
    {0x10140, "mcs", "DejaVuSansMono.ttf", false, 12, false, EXTRA_NONE},
    {0x1013F, "mcm", "DejaVuSansMono.ttf", false, 16, false, EXTRA_NONE},
    {0x10142, "nem", "DejaVuSans.ttf", false, 20, false, EXTRA_NONE},
    {0x10141, "nei", "DejaVuSans.ttf", true, 20, true, EXTRA_NONE},
    {0x10144, "sem", "DejaVuSerif.ttf", false, 20, false, EXTRA_NONE},
    {0x10143, "sei", "DejaVuSerif.ttf", true, 20, true, EXTRA_NONE},
    {0x10146, "sfs", "DejaVuSans.ttf", false, 12, false, EXTRA_NONE},
    {0x10145, "sfm", "DejaVuSansMono-Bold.ttf", false, 20, false, EXTRA_NONE},
    {0x10011, "wkm", "DejaVuSans-Bold.ttf", false, 16, false, EXTRA_JAPANESE},
    {0x10148, "wkl", "DejaVuSans-Bold.ttf", false, 28, false, EXTRA_NONE},
    {0x10010, "wkb", "DejaVuSans-Bold.ttf", false, 16, false, EXTRA_BUTTONS},
};

// One rendered glyph: coverage 0-255, width x rows (rows = line height).
struct Bitmap {
    uint32_t key;
    uint8_t advance;
    int width;
    std::vector<uint8_t> cov;
};

uint32_t keyOf(uint32_t cp)
{
    if (cp < 0x80)
        return cp;
    if (cp < 0x800)
        return (0xC0 | cp >> 6) << 8 | (0x80 | (cp & 0x3F));
    return (0xE0 | cp >> 12) << 16 | (0x80 | ((cp >> 6) & 0x3F)) << 8 | (0x80 | (cp & 0x3F));
}

int keyLength(uint32_t key)
{
    return key < 0x100 ? 1 : key < 0x10000 ? 2 : 3;
}

// Code points of the characters our texts use beyond Latin-1 (the sources
// in data/text and the stick names of the escapes).
std::set<uint32_t> textCharacters(const std::string &srcDir)
{
    std::string all = "左スティック右スティック方向キー手柄";
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const auto &e : fs::directory_iterator(fs::path(srcDir) / "text", ec)) {
        std::string text;
        if (mkReadFile(e.path().string(), &text))
            all += text;
    }
    std::set<uint32_t> cps;
    for (size_t i = 0; i < all.size();) {
        uint8_t b = uint8_t(all[i]);
        uint32_t cp = b;
        int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        if (n > 1)
            cp = b & (0xFF >> (n + 1));
        for (int k = 1; k < n && i + size_t(k) < all.size(); k++)
            cp = cp << 6 | (uint8_t(all[i + size_t(k)]) & 0x3F);
        if (n <= 3 && cp >= 0x100)
            cps.insert(cp);
        i += size_t(n);
    }
    return cps;
}

struct Face {
    FT_Face face = nullptr;
    int baseline = 0;
};

bool openFace(FT_Library lib, const std::string &path, const FontSpec &s, Face *out)
{
    if (FT_New_Face(lib, path.c_str(), 0, &out->face)) {
        mkError("cannot open %s (install fonts-dejavu-core and fonts-ipafont-gothic)", path.c_str());
        return false;
    }
    // A pixel size whose ascender and descender fill the line.
    int px = s.lineHeight;
    for (; px > 4; px--) {
        FT_Set_Pixel_Sizes(out->face, 0, FT_UInt(px));
        long asc = out->face->size->metrics.ascender, desc = out->face->size->metrics.descender;
        if ((asc - desc + 63) / 64 <= s.lineHeight)
            break;
    }
    long asc = out->face->size->metrics.ascender, desc = out->face->size->metrics.descender;
    out->baseline = int((s.lineHeight * 64 - (asc - desc)) / 2 + asc + 32) / 64;
    if (s.italic) {
        FT_Matrix shear = {0x10000, 0x3000, 0, 0x10000};
        FT_Set_Transform(out->face, &shear, nullptr);
    }
    return true;
}

// Renders cp with the face; false when the face lacks it.
bool render(const Face &f, uint32_t cp, int line, int baseline, Bitmap *out)
{
    FT_UInt index = FT_Get_Char_Index(f.face, cp);
    if (!index || FT_Load_Glyph(f.face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL))
        return false;
    const FT_GlyphSlot g = f.face->glyph;
    int x0 = std::max(0, int(g->bitmap_left));
    int w = std::min(60, std::max(1, x0 + int(g->bitmap.width)));
    out->key = keyOf(cp);
    out->advance = uint8_t(std::clamp(int((g->advance.x + 32) / 64), 1, 255));
    out->width = w;
    out->cov.assign(size_t(w) * size_t(line), 0);
    for (int y = 0; y < int(g->bitmap.rows); y++) {
        int ty = baseline - g->bitmap_top + y;
        if (ty < 0 || ty >= line)
            continue;
        for (int x = 0; x < int(g->bitmap.width); x++) {
            int tx = x0 + x;
            if (tx < w)
                out->cov[size_t(ty * w + tx)] = g->bitmap.buffer[y * g->bitmap.pitch + x];
        }
    }
    return true;
}

// Our button pictures: a filled disc with its mark cut out (arrows for the
// four direction codes, a bar for shoulder codes, a ring for the rest).
Bitmap buttonPicture(uint32_t cp, int line)
{
    Bitmap b;
    b.key = keyOf(cp);
    b.advance = uint8_t(line);
    b.width = line - 1;
    b.cov.assign(size_t(b.width * line), 0);
    float c = (b.width - 1) * 0.5f, r = c;
    int kind = int(cp & 0xFF) % 6;
    for (int y = 0; y < line; y++)
        for (int x = 0; x < b.width; x++) {
            float dx = x - c, dy = y - c;
            float d = std::sqrt(dx * dx + dy * dy);
            float v = std::clamp(r + 0.5f - d, 0.0f, 1.0f);
            bool cut = false;
            switch (kind) {
            case 0: cut = dy > -r * 0.5f && dy < r * 0.3f && std::fabs(dx) < (dy + r * 0.5f) * 0.7f; break;   // up
            case 1: cut = dy < r * 0.5f && dy > -r * 0.3f && std::fabs(dx) < (r * 0.5f - dy) * 0.7f; break;   // down
            case 2: cut = dx > -r * 0.5f && dx < r * 0.3f && std::fabs(dy) < (dx + r * 0.5f) * 0.7f; break;   // left
            case 3: cut = std::fabs(dy) < r * 0.2f && std::fabs(dx) < r * 0.55f; break;                      // bar
            default: cut = d < r * 0.45f && d > r * 0.2f; break;                                            // ring
            }
            b.cov[size_t(y * b.width + x)] = cut ? 0 : uint8_t(v * 255.0f);
        }
    return b;
}

// The replacement glyph: an outlined box.
Bitmap replacementBox(int line)
{
    Bitmap b;
    b.key = 0x01;
    b.advance = uint8_t(line / 2 + 2);
    b.width = line / 2;
    b.cov.assign(size_t(b.width * line), 0);
    for (int y = line / 8; y < line - line / 8; y++)
        for (int x = 1; x < b.width; x++) {
            bool edge = y == line / 8 || y == line - line / 8 - 1 || x == 1 || x == b.width - 1;
            b.cov[size_t(y * b.width + x)] = edge ? 255 : 0;
        }
    return b;
}

void put32(std::vector<uint8_t> &v, size_t at, uint32_t x) { std::memcpy(&v[at], &x, 4); }
void put16(std::vector<uint8_t> &v, size_t at, uint16_t x) { std::memcpy(&v[at], &x, 2); }

uint8_t paletteSlot8(int i)
{
    // 8-bit palettes are stored with bits 3 and 4 of the index exchanged.
    return uint8_t((i & ~0x18) | (i & 0x08) << 1 | (i & 0x10) >> 1);
}

std::vector<uint8_t> fontFile(const FontSpec &s, std::vector<Bitmap> glyphs, const Bitmap &box)
{
    int palSize = s.eightBit ? 256 : 16;
    int cell = box.width;
    for (const Bitmap &g : glyphs)
        cell = std::max(cell, g.width);
    std::vector<uint8_t> f(16 + size_t(palSize) * 4, 0);   // header and palette
    f[2] = uint8_t(cell);
    f[3] = s.lineHeight;
    put32(f, 8, 16);
    put16(f, 12, uint16_t(palSize));
    for (int i = 0; i < palSize; i++) {
        int level = s.eightBit ? i : (i & 7);
        int a = s.eightBit ? (level * 128 + 127) / 255 : (level * 128 + 3) / 7;
        int slot = s.eightBit ? paletteSlot8(i) : i;
        uint8_t *e = &f[16 + size_t(slot) * 4];
        e[0] = e[1] = e[2] = 255;
        e[3] = uint8_t(a);
    }
    uint32_t pageTable = uint32_t(f.size());
    put32(f, 4, pageTable);
    f.resize(f.size() + kPages * 8, 0);
    std::vector<std::vector<const Bitmap *>> pages(4);
    pages[0].push_back(&box);
    std::sort(glyphs.begin(), glyphs.end(), [](const Bitmap &a, const Bitmap &b) { return a.key < b.key; });
    for (const Bitmap &g : glyphs)
        pages[size_t(keyLength(g.key))].push_back(&g);
    for (size_t p = 0; p < pages.size(); p++) {
        if (pages[p].empty())
            continue;
        uint32_t entries = uint32_t(f.size());
        put16(f, pageTable + p * 8, uint16_t(pages[p].size()));
        put32(f, pageTable + p * 8 + 4, entries);
        f.resize(f.size() + pages[p].size() * 16, 0);
        for (size_t k = 0; k < pages[p].size(); k++) {
            const Bitmap &g = *pages[p][k];
            int bpr = s.eightBit ? g.width : (g.width + 1) / 2;
            std::vector<uint8_t> bm(size_t(bpr) * s.lineHeight, 0);
            for (int y = 0; y < s.lineHeight; y++)
                for (int x = 0; x < g.width; x++) {
                    int c = g.cov[size_t(y * g.width + x)];
                    if (s.eightBit)
                        bm[size_t(y * bpr + x)] = uint8_t(c);
                    else
                        bm[size_t(y * bpr + x / 2)] |= uint8_t(((c * 7 + 127) / 255) << (x & 1 ? 0 : 4));
                }
            uLongf zn = compressBound(uLong(bm.size()));
            std::vector<uint8_t> z(zn);
            compress2(z.data(), &zn, bm.data(), uLong(bm.size()), 9);
            z.resize(zn);
            size_t e = entries + k * 16;
            put32(f, e, g.key);
            put16(f, e + 4, uint16_t(z.size()));
            f[e + 6] = g.advance;
            f[e + 7] = s.lineHeight;
            f[e + 8] = uint8_t(bpr);
            f[e + 9] = s.lineHeight;
            f[e + 10] = uint8_t(bpr);
            f[e + 11] = s.lineHeight;
            put32(f, e + 12, uint32_t(f.size()));
            f.insert(f.end(), z.begin(), z.end());
            while (f.size() % 4)
                f.push_back(0);
        }
    }
    return f;
}

bool makeFont(FT_Library lib, const FontSpec &s, const std::set<uint32_t> &japanese, MkOut &out)
{
    Face latin;
    if (!openFace(lib, std::string(kDejaVu) + s.face, s, &latin))
        return false;
    std::vector<Bitmap> glyphs;
    std::vector<uint32_t> cps;
    for (uint32_t c = 0x20; c < 0x7F; c++)
        cps.push_back(c);
    for (uint32_t c = 0xA1; c <= 0xFF; c++)
        cps.push_back(c);
    for (uint32_t c : {0x152u, 0x153u, 0x178u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2026u, 0x20ACu, 0x2605u})
        cps.push_back(c);
    for (uint32_t cp : cps) {
        Bitmap b;
        if (render(latin, cp, s.lineHeight, latin.baseline, &b))
            glyphs.push_back(std::move(b));
    }
    if (s.extra == EXTRA_JAPANESE) {
        Face jp;
        std::string path;
        for (const char *p : kGothic)
            if (std::filesystem::exists(p)) {
                path = p;
                break;
            }
        if (path.empty() || !openFace(lib, path, s, &jp)) {
            mkError("no Japanese Gothic face (install fonts-ipafont-gothic)");
            FT_Done_Face(latin.face);
            return false;
        }
        std::set<uint32_t> want = japanese;
        for (uint32_t c = 0x3001; c <= 0x3002; c++)
            want.insert(c);
        for (uint32_t c = 0x3041; c <= 0x3096; c++)
            want.insert(c);
        for (uint32_t c = 0x30A1; c <= 0x30FC; c++)
            want.insert(c);
        // The text entry's keyboards: the iteration mark, the brackets and
        // the full-width marks of the symbol keys.
        for (uint32_t c : {0x3005u, 0x300Cu, 0x300Du, 0x300Eu, 0x300Fu, 0x3010u, 0x3011u, 0xFF5Eu, 0xFFE1u, 0xFFE3u})
            want.insert(c);
        for (uint32_t cp : want) {
            if (std::any_of(glyphs.begin(), glyphs.end(), [&](const Bitmap &g) { return g.key == keyOf(cp); }))
                continue;
            Bitmap b;
            if (render(jp, cp, s.lineHeight, latin.baseline, &b))
                glyphs.push_back(std::move(b));
        }
        FT_Done_Face(jp.face);
    }
    if (s.extra == EXTRA_BUTTONS) {
        for (uint32_t cp = 0xE000; cp <= 0xE0A9; cp++)
            if (cp <= 0xE016 || (cp >= 0xE018 && cp <= 0xE02F) || cp >= 0xE07B)
                glyphs.push_back(buttonPicture(cp, s.lineHeight));
    }
    FT_Done_Face(latin.face);
    MkBlock block;
    block.bytes = fontFile(s, std::move(glyphs), replacementBox(s.lineHeight));
    block.pack = MK_PACK_ZLIB;
    mkAddEntry(out, "0_TEXT.AFS", s.fileId & 0xFFFF, std::move(block));
    return true;
}

bool genFonts(MkOut &out)
{
    FT_Library lib;
    if (FT_Init_FreeType(&lib)) {
        mkError("FreeType does not start");
        return false;
    }
    std::set<uint32_t> japanese = textCharacters(out.srcDir);
    bool ok = true;
    for (const FontSpec &s : kFonts)
        ok = ok && makeFont(lib, s, japanese, out);
    FT_Done_FreeType(lib);
    return ok;
}

}  // namespace

MKDATA_STEP("fonts", genFonts);
