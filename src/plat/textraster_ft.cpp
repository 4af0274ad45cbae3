// FreeType and fontconfig text rasteriser.
//
// Every face is sized so that its ascender plus descender fill the asked
// cell height (the way the system's own text sizes a font by its cell), and
// all faces share the first face's baseline.  Glyphs are rendered without
// anti-aliasing: the chat turns every inked pixel into a full-white mask
// texel, where grey edge pixels would only thicken the strokes.
#include "plat/textraster_ft.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <cstdio>
#include <cstring>

#include "plat/textraster.h"

enum { MAX_FACES = 4 };

struct Face {
    FT_Face face;
    bool    embolden;
    char    path[512];
};

static FT_Library s_lib;
static Face s_faces[MAX_FACES];
static int32_t s_faceCount;
static int32_t s_baseline;
static int16_t s_advance[65536];   // pixels per unit, -1 unknown

static void closeFaces()
{
    for (int32_t i = 0; i < s_faceCount; i++)
        FT_Done_Face(s_faces[i].face);
    s_faceCount = 0;
}

static void addFace(const char *path, int index, int32_t cell)
{
    if (!path || !path[0] || s_faceCount == MAX_FACES)
        return;
    for (int32_t i = 0; i < s_faceCount; i++)
        if (std::strcmp(s_faces[i].path, path) == 0)
            return;
    FT_Face f;
    if (FT_New_Face(s_lib, path, index, &f) != 0)
        return;
    int32_t height = f->ascender - f->descender;
    if (!FT_IS_SCALABLE(f) || height <= 0) {
        FT_Done_Face(f);
        return;
    }
    FT_UInt px = FT_UInt((int64_t(cell) * f->units_per_EM + height / 2) / height);
    if (FT_Set_Pixel_Sizes(f, 0, px ? px : 1) != 0) {
        FT_Done_Face(f);
        return;
    }
    Face &slot = s_faces[s_faceCount];
    slot.face = f;
    slot.embolden = !(f->style_flags & FT_STYLE_FLAG_BOLD);
    std::snprintf(slot.path, sizeof slot.path, "%s", path);
    if (s_faceCount == 0)
        s_baseline = int32_t((int64_t(cell) * f->ascender + height / 2) / height);
    s_faceCount++;
}

// Asks fontconfig for the best bold match of a pattern such as "DejaVu Sans"
// or ":lang=ja".
static void addMatch(const char *pattern, int32_t cell)
{
    FcPattern *p = FcNameParse(reinterpret_cast<const FcChar8 *>(pattern));
    if (!p)
        return;
    FcPatternAddInteger(p, FC_WEIGHT, FC_WEIGHT_BOLD);
    FcPatternAddBool(p, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    FcResult r;
    FcPattern *m = FcFontMatch(nullptr, p, &r);
    if (m) {
        FcChar8 *file = nullptr;
        int index = 0;
        FcPatternGetInteger(m, FC_INDEX, 0, &index);
        if (FcPatternGetString(m, FC_FILE, 0, &file) == FcResultMatch)
            addFace(reinterpret_cast<const char *>(file), index, cell);
        FcPatternDestroy(m);
    }
    FcPatternDestroy(p);
}

static bool ftOpen(const char *face, int32_t cell)
{
    closeFaces();
    std::memset(s_advance, 0xff, sizeof s_advance);
    if (!s_lib && FT_Init_FreeType(&s_lib) != 0)
        return false;
    if (cell <= 0)
        return false;
    if (FcInit()) {
        if (face && face[0]) {
            // The face name is a family name, never a pattern with options.
            char family[128];
            size_t n = 0;
            for (const char *c = face; *c && n + 2 < sizeof family; c++) {
                if (*c == '-' || *c == ':' || *c == ',' || *c == '\\')
                    family[n++] = '\\';
                family[n++] = *c;
            }
            family[n] = 0;
            addMatch(family, cell);
        }
        addMatch("DejaVu Sans", cell);
        addMatch(":lang=ja", cell);
    }
    addFace("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 0, cell);
    addFace("/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf", 0, cell);
    return s_faceCount > 0;
}

static void ftClose()
{
    closeFaces();
}

// Loads the glyph of unit u from the first face that has it.
static FT_GlyphSlot loadGlyph(char16_t u, bool render)
{
    if (s_faceCount == 0)
        return nullptr;
    int32_t which = 0;
    FT_UInt index = 0;
    for (int32_t i = 0; i < s_faceCount && !index; i++) {
        index = FT_Get_Char_Index(s_faces[i].face, u);
        if (index)
            which = i;
    }
    const Face &f = s_faces[which];
    if (FT_Load_Glyph(f.face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO) != 0)
        return nullptr;
    FT_GlyphSlot g = f.face->glyph;
    if (f.embolden)
        FT_GlyphSlot_Embolden(g);
    if (render && FT_Render_Glyph(g, FT_RENDER_MODE_MONO) != 0)
        return nullptr;
    return g;
}

static int32_t advanceOf(char16_t u)
{
    if (s_advance[u] < 0) {
        FT_GlyphSlot g = loadGlyph(u, false);
        s_advance[u] = g ? int16_t((g->advance.x + 32) >> 6) : 0;
    }
    return s_advance[u];
}

static int32_t ftMeasure(const char16_t *text, int32_t n)
{
    int32_t w = 0;
    for (int32_t i = 0; i < n; i++)
        w += advanceOf(text[i]);
    return w;
}

static void ftDraw(const char16_t *text, int32_t n, uint8_t *pixels, int32_t w, int32_t h, int32_t x, int32_t y)
{
    for (int32_t i = 0; i < n; i++) {
        int32_t adv = advanceOf(text[i]);
        FT_GlyphSlot g = loadGlyph(text[i], true);
        if (g && g->bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
            const FT_Bitmap &b = g->bitmap;
            int32_t left = x + g->bitmap_left, top = y + s_baseline - g->bitmap_top;
            for (int32_t r = 0; r < int32_t(b.rows); r++) {
                int32_t py = top + r;
                if (py < 0 || py >= h)
                    continue;
                const uint8_t *row = b.buffer + r * b.pitch;
                for (int32_t c = 0; c < int32_t(b.width); c++) {
                    int32_t px = left + c;
                    if (px >= 0 && px < w && (row[c >> 3] & (0x80 >> (c & 7))))
                        pixels[py * w + px] = 255;
                }
            }
        }
        x += adv;
    }
}

static const PlatTextRasterOps s_ftOps = {"freetype", ftOpen, ftClose, ftMeasure, ftDraw};

void platTextRasterFreeTypeInstall() { platTextRasterSetOps(&s_ftOps); }
