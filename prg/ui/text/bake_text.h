// Baked texts: a whole string rasterised once into a texture of its own, for
// texts drawn as pictures (on quads, on kit textures) rather than glyph by
// glyph.  Baked textures take resource ids 26500-26999, round robin, and are
// registered with the UI texture registry so quads use them like any other
// texture.  With every id in use a bake is refused (null).  Main thread only.
#pragma once

#include <cstdint>

struct Texture;
struct UiTexRef;

enum : int32_t {
    UI_BAKE_FIRST_ID = 26500,
    UI_BAKE_ID_COUNT = 500,
    UI_BAKE_4BIT = 1,
    UI_BAKE_8BIT = 2,
};

struct UiBakedText {
    uint8_t format;              // UI_BAKE_4BIT or UI_BAKE_8BIT, as the font
    int32_t id;                  // 26500-26999
    Texture *image;
    UiTexRef *texRef;
    uint16_t contentWidth;       // bytes (pixels for 8-bit, half the pixels rounded up for 4-bit)
    uint16_t contentHeight;      // rows
    uint16_t pixelWidth;
    uint16_t pixelHeight;
    uint16_t textureWidth;       // bytes, a power of two
    uint16_t textureHeight;      // a power of two
    float uv[4][3];              // (0, 0), (u, 0), (0, v), (u, v), each with 1.0
    uint16_t rect[4][2];         // the text's corners in texture bytes and rows
    UiBakedText *prev, *next;
};

void uiBakedTextInit();
// Null for a null string, a font that is not loaded, no free id, or a text
// larger than a texture can be.  The maximum sizes are recorded, not applied.
UiBakedText *uiTextBakeTexture(int32_t font, int32_t maxWidth, int32_t maxHeight, const char *s);
// Letter spacing of later bakes (added before each glyph while the pen stays above 0).
void uiFontSetLetterSpacing(int32_t pixels);
UiBakedText *uiBakedTextNew();
UiTexRef *uiBakedTextRegister(UiBakedText *b);
void uiBakedTextFree(UiBakedText *b);
UiTexRef *uiBakedTextGetTexture(const UiBakedText *b);
uint32_t uiBakedTextGetTexId(const UiBakedText *b);
// b / a rounded to n decimal digits.
float uiRoundedRatio(int32_t n, uint32_t a, uint32_t b);
int32_t uiBakedTextCount();   // live baked texts (tests)
