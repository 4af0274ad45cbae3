// Text objects: a retained text on the 2D screen (a private copy of a
// string in a font, with position, box, colours, alignment, depth and draw
// queue), its glyph list in the glyph cache, the per-frame layout and colour
// passes, drawing, measuring of plain strings, and the character-flag sets
// with which a screen marks characters (button pictures) to be drawn in
// their own colours.
//
// Setters only record a change and mark the text dirty; the update pass lays
// it out (txt_layout.cpp) and recolours it at most once per frame.
#pragma once

#include <cstdint>

#include "prg/ui/text/txt_charflags.h"
#include "prg/ui/core/ui_xform.h"

struct UiFont;
struct FontAlias;
struct GlyphCell;
struct UiDrawEntry;
struct UiUpdateHook;

struct GlyphNode {
    GlyphNode *next;
    GlyphCell *cell;             // null when the glyph could not be cached
    float corners[4][4];         // TL, TR, BL, BR relative to the text position; z 0, w 1
    UiScreenVertex device[4];
    uint8_t colour[4];           // RGBA 0-255
    uint8_t deviceColour[4];     // 0-128
    float q;
    uint32_t key;
    uint8_t charFlags;
    uint8_t visible;             // set by layout: inside the culling window
};

enum : uint8_t {
    TXT_DIRTY_LAYOUT = 2,
    TXT_DIRTY_COLOUR = 4,
    TXT_DIRTY_ALL = 255,
    TXT_ALIGN_LEFT = 0,
    TXT_ALIGN_CENTRE = 1,
    TXT_ALIGN_RIGHT = 2,
    TXT_ALIGN_JUSTIFY = 3,
    TXT_ALIGN_FIT = 0x10,        // no wrapping; a wider line is squeezed into the box
    TXT_VALIGN_TOP = 0,
    TXT_VALIGN_CENTRE = 1,
    TXT_VALIGN_BOTTOM = 2,
};

struct UiText {
    UiFont *font;
    FontAlias *alias;
    GlyphNode *first, *last;
    int32_t fontIndex;
    int32_t fontGiven;
    char *string;
    float x, y;
    float boxWidth, boxHeight;
    float letterSpacing, lineSpacing;
    float scaleX, scaleY;
    uint16_t glyphCount;
    uint8_t colour[4];
    float fade;
    float depth;
    UiDrawEntry *drawEntry;
    UiUpdateHook *updateHook;
    uint8_t outlineColour1[4], outlineColour2[4];
    uint8_t dirty;
    uint8_t alignH, alignV;
    uint8_t layer;
    uint8_t visible;
    uint8_t hasGlyphs;
    uint8_t outlineStyle;
};

// Position record of the creators: x, y, depth.
struct UiTextPos {
    float x, y, depth;
};

// --- creation -----------------------------------------------------------------
UiText *uiTextNew(int32_t style, int32_t font, const UiTextPos *pos, const char *s, const uint8_t *colours);
UiText *uiTextCreate(int32_t font, const UiTextPos *pos, const char *s);
UiText *uiTextCreateManual(int32_t font, const UiTextPos *pos, const char *s);
UiText *uiTextCreateOutlined(int32_t font, const UiTextPos *pos, const char *s, int32_t style,
                             const uint8_t *colours);
UiText *uiTextCreateOutlinedManual(int32_t font, const UiTextPos *pos, const char *s, int32_t style,
                                   const uint8_t *colours);
void uiTextDestroy(UiText *t);

// --- setters --------------------------------------------------------------------
void uiTextSetString(UiText *t, const char *s);
void uiTextSetPos(UiText *t, float x, float y);
void uiTextSetBox(UiText *t, float width, float height);
void uiTextSetVisible(UiText *t, uint8_t visible);
void uiTextSetColor(UiText *t, const uint8_t *rgba);
void uiTextSetAlpha(UiText *t, uint8_t alpha);
void uiTextSetFade(UiText *t, float fade);
void uiTextSetAlignH(UiText *t, uint8_t align);
void uiTextSetAlignV(UiText *t, uint8_t align);
void uiTextSetFitWidth(UiText *t);
void uiTextClearFitWidth(UiText *t);
void uiTextSetSpacing(UiText *t, const float *spacing);
void uiTextSetDepth(UiText *t, float depth);
void uiTextSetLayer(UiText *t, uint8_t layer);
UiText *uiTextSetOutline(UiText *t, int32_t style, const uint8_t *colours);

// --- getters --------------------------------------------------------------------
void uiTextGetRect(const UiText *t, float *out);
uint8_t uiTextGetVisible(const UiText *t);
void uiTextGetColor(const UiText *t, uint8_t *out);
void uiTextGetSpacing(const UiText *t, float *out);
const char *uiTextGetString(const UiText *t);
int32_t uiTextGetOutline(const UiText *t);
float uiTextGetWidth(UiText *t);
float uiTextGetHeight(UiText *t);

// --- per frame and drawing ---------------------------------------------------------
void uiTextUpdateHook(void *text);
void uiTextUpdate(UiText *t);
void uiTextRefresh(UiText *t);
void uiTextDraw(void *text);

// --- glyph list ----------------------------------------------------------------------
char *uiTextCopyString(const char *s, UiText *t);
void uiTextBuildGlyphs(UiText *t);
GlyphNode *uiTextAddGlyph(int32_t font, UiText *t, UiFont *slot, uint32_t key, const uint8_t *rgba);
void uiGlyphSetColor(GlyphNode *n, const uint8_t *rgba);
void uiTextFreeGlyphs(UiText *t);
void uiTextApplyColours(UiText *t);
void uiGlyphSetCorners(GlyphNode *n, const float *rect);
void uiGlyphClipInit(void);
int32_t uiGlyphInClip(const GlyphNode *n, const float *offset);

// --- layout (txt_layout.cpp) -------------------------------------------------------------
void uiTextLayout(UiText *t);
void uiWrapLayout(UiText *t);
void uiWrapLayoutForce(UiText *t);
// Start of line k and of line k + 1 (byte offsets into the text's string)
// after the last layout; 0 when there is no line k.
int32_t uiWrapLineBounds(int32_t line, int32_t *start, int32_t *end);
// Results of the last layout or measurement.
float uiLayoutWidest(void);
float uiLayoutHeight(void);
int32_t uiLayoutLines(void);

// --- measuring plain strings ------------------------------------------------------------
char *uiStrGetLine(const char *s, char *buffer, uint32_t bufferSize, int32_t font, int32_t line, uint16_t maxWidth);
int32_t uiStrCountLines(const char *s, int32_t font, uint16_t maxWidth);
float uiStrWidth(const char *s, int32_t font);
float uiStrHeight(const char *s, int32_t font, float maxWidth);
int32_t uiStrGlyphWidth(int32_t font, const char *s, uint8_t *out);
int32_t uiStrGlyphHeight(int32_t font, const char *s, uint8_t *out);

// Character flags: txt_charflags.h.
