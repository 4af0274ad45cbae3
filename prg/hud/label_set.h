// Baked label sets: texts the match screens draw many times (digits, names,
// shirt numbers) rasterised once by the text baker and drawn as plain
// textured quads.  A set is an indexed array of baked texts; an empty or
// missing string is baked as a single space.  The HUD keeps six sets, the
// match flow its squad sets.
#pragma once

#include <cstdint>

struct UiBakedText;
struct UiGroup;
struct UiQuad;
struct UiTexRef;

struct LabelSet {
    UiBakedText **labels;
    int32_t count;
};

// Null when either allocation fails (nothing is left allocated).
LabelSet *mflLabelSetCreate(const char *const *strings, int32_t count, int32_t font, int32_t maxWidth,
                            int32_t maxHeight);
void mflLabelSetFree(LabelSet *set);
// The label's texture with its normalised texture coordinates (12 floats)
// and size; an index out of range or without a label answers null with a
// 16 x 16 size and coordinates over the whole texture.  Out pointers may
// be null.
UiTexRef *mflLabelSetGet(const LabelSet *set, int32_t index, const float **uv, const float **uv2, int32_t *w,
                         int32_t *h);
float mflLabelSetWidth(const LabelSet *set, int32_t index);
UiBakedText *mflLabelSetEntry(const LabelSet *set, int32_t index);
// The label on the quad at (x, y), hidden (the caller shows it); nothing
// when the index is beyond the set.
void mflLabelQuadSet(UiQuad *q, const LabelSet *set, int32_t index, float x, float y);
UiQuad *mflLabelQuadAdd(UiGroup *group, const LabelSet *set, int32_t index);
// A non-negative number right-aligned at rightX with the digit labels of
// HUD label set setNumber, one quad per digit from the last leftwards, each
// advance pixels left of the previous one (0: the digit's own width); the
// quads left over are emptied and hidden.  Returns the digits drawn.
int32_t mflLabelNumber(UiQuad *const *quads, int32_t count, int32_t number, int32_t setNumber, float rightX,
                       float y, float advance);
