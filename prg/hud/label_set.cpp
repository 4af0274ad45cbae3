// Baked label sets (see label_set.h).
#include "prg/hud/label_set.h"

#include "core/heap.h"
#include "prg/hud/hud_labels.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/text/bake_text.h"

namespace {

// Bakes a list of strings into textures once and puts them on quads by index. Lookups go through
// labelAt, which turns a null set or an index out of range into null, and the getters replace that
// with harmless defaults. mflLabelNumber builds numbers on top of this, using label 0 to 9 of a
// HUD set as the digits.
enum : int32_t { MISSING_SIZE = 16, DIGIT_BASE = 10 };
// Corners (0, 0), (1, 0), (0, 1), (1, 1), each with 1.0: the whole texture.
const float kWholeTexture[12] = {0, 0, 1, 1, 0, 1, 0, 1, 1, 1, 1, 1};

UiBakedText *labelAt(const LabelSet *set, int32_t index)
{
    return set && index >= 0 && index < set->count ? set->labels[index] : nullptr;
}

}  // namespace

LabelSet *mflLabelSetCreate(const char *const *strings, int32_t count, int32_t font, int32_t maxWidth,
                            int32_t maxHeight)
{
    if (count < 0)
        return nullptr;
    auto *set = static_cast<LabelSet *>(memCalloc(1, sizeof(LabelSet)));
    if (!set)
        return nullptr;
    // A count of 0 is valid and gives a set whose labels pointer is null.
    if (count > 0) {
        set->labels = static_cast<UiBakedText **>(memCalloc(uint32_t(count), sizeof(UiBakedText *)));
        if (!set->labels) {
            memFree(set);
            return nullptr;
        }
    }
    set->count = count;
    for (int32_t i = 0; i < count; i++) {
        const char *s = strings ? strings[i] : nullptr;
        set->labels[i] = uiTextBakeTexture(font, maxWidth, maxHeight, s && *s ? s : " ");
    }
    return set;
}

void mflLabelSetFree(LabelSet *set)
{
    if (!set)
        return;
    for (int32_t i = 0; i < set->count; i++)
        uiBakedTextFree(set->labels[i]);
    // The baked texts go first, since they are reached through the array, and the array goes
    // before the set that holds it.
    memFree(set->labels);
    memFree(set);
}

UiTexRef *mflLabelSetGet(const LabelSet *set, int32_t index, const float **uv, const float **uv2, int32_t *w,
                         int32_t *h)
{
    UiBakedText *b = labelAt(set, index);
    // The coordinates point into the baked label itself, so they are good only until the set is
    // freed.
    const float *coords = b ? &b->uv[0][0] : kWholeTexture;
    if (uv)
        *uv = coords;
    if (uv2)
        *uv2 = coords;
    if (w)
        *w = b ? int32_t(b->pixelWidth) : int32_t(MISSING_SIZE);
    if (h)
        *h = b ? int32_t(b->pixelHeight) : int32_t(MISSING_SIZE);
    return b ? uiBakedTextGetTexture(b) : nullptr;
}

float mflLabelSetWidth(const LabelSet *set, int32_t index)
{
    UiBakedText *b = labelAt(set, index);
    return b ? float(b->pixelWidth) : 0.0f;
}

UiBakedText *mflLabelSetEntry(const LabelSet *set, int32_t index) { return labelAt(set, index); }

void mflLabelQuadSet(UiQuad *q, const LabelSet *set, int32_t index, float x, float y)
{
    if (!q || !set || index < 0 || index >= set->count)
        return;
    const float *uv = nullptr;
    int32_t w = 0, h = 0;
    UiTexRef *tex = mflLabelSetGet(set, index, &uv, nullptr, &w, &h);
    uiQuadSetTexture(q, tex);
    uiQuadSetRect(q, x, y, float(w), float(h));
    uiQuadSetUvNormalized(q, uv);
    uiQuadSetVisible(q, 0);
}

// The new quad is returned even when the index is beyond the set; it is then left just as the
// group added it.
UiQuad *mflLabelQuadAdd(UiGroup *group, const LabelSet *set, int32_t index)
{
    UiQuad *q = uiGroupAddQuad(group);
    mflLabelQuadSet(q, set, index, 0.0f, 0.0f);
    return q;
}

int32_t mflLabelNumber(UiQuad *const *quads, int32_t count, int32_t number, int32_t setNumber, float rightX,
                       float y, float advance)
{
    if (!quads || count <= 0 || number < 0)
        return 0;
    const LabelSet *set = hudLabelSet(setNumber);
    int32_t drawn = 0;
    float x = rightX;
    // Testing at the end makes 0 draw one digit. With rightX 100 and advance 10, the number 47 on
    // three quads puts 7 at x 90 and 4 at 80, clears the third quad and returns 2. When quads run
    // out the leading digits are lost: 1234 on three quads shows 234.
    do {
        int32_t digit = number % DIGIT_BASE;
        x -= advance != 0.0f ? advance : mflLabelSetWidth(set, digit);
        // A null quad draws nothing, but its digit still takes up its width and counts as drawn.
        if (UiQuad *q = quads[drawn]) {
            mflLabelQuadSet(q, set, digit, x, y);
            uiQuadSetVisible(q, 1);
        }
        drawn++;
        number /= DIGIT_BASE;
    } while (number > 0 && drawn < count);
    for (int32_t i = drawn; i < count; i++)
        if (UiQuad *q = quads[i]) {
            uiQuadSetTexture(q, nullptr);
            uiQuadSetRect(q, 0.0f, 0.0f, 0.0f, 0.0f);
            uiQuadSetVisible(q, 0);
        }
    return drawn;
}
