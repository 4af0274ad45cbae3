// Kerning of Latin letter pairs for the fonts that have it (23 and 24).
#include <cstring>

#include "prg/ui/text/font_table.h"
#include "core/heap.h"

namespace {

// Kerning tables by font number. The array is heap memory owned here; the tables it points to are
// not, so freeing it leaves them alone. kernCount is 0 whenever the array is null, and uiKernSet
// and uiKernGet lean on that: their range check also keeps them off a null array.
const KernTable **kernTables;
int32_t kernCount;

// Each row lists right-hand letters and ends with key -1, where uiKernValue stops; a row without
// KEND would be read past its end.
#define KP(c, v) {c, v}
#define KEND {-1, 0.0f}

// Font 23.
const KernPair k23A[] = {KP('T', -2), KP('V', -1), KP('W', -1), KP('Y', -2), KP('t', -1), KEND};
const KernPair k23F[] = {KP('A', -1), KP('u', -1), KEND};
const KernPair k23I[] = {KP('n', -1), KEND};
const KernPair k23K[] = {KP('C', -1), KP('O', -1), KEND};
const KernPair k23L[] = {KP('G', -1), KP('O', -1), KP('Q', -1), KP('T', -2), KP('V', -2), KP('W', -2), KEND};
const KernPair k23O[] = {KP('T', -1), KP('Y', -1), KP('j', -1), KEND};
const KernPair k23P[] = {KP('A', -1), KEND};
const KernPair k23T[] = {KP('A', -1), KP('C', -1), KP('G', -1), KP('O', -1), KP('Q', -1), KP('d', -1),
                         KP('m', -1), KP('n', -1), KP('o', -1), KP('p', -1), KP('u', -1), KEND};
const KernPair k23V[] = {KP('A', -2), KP('e', -1), KP('o', -1), KP('u', -2), KEND};
const KernPair k23W[] = {KP('A', -2), KP('G', -1), KP('e', -1), KP('o', -1), KP('u', -1), KEND};
const KernPair k23Y[] = {KP('A', -2), KP('O', -1), KP('a', -1), KP('e', -2), KP('o', -2), KP('u', -1), KEND};
const KernPair k23o[] = {KP('f', -2), KP('h', -1), KP('j', -1), KP('m', -1), KP('n', -1), KP('r', -1),
                         KP('t', -1), KP('z', -1), KEND};
const KernPair k23r[] = {KP('j', -2), KEND};

// Font 24.
const KernPair k24A[] = {KP('C', -1), KP('T', -4), KP('V', -3), KP('W', -2), KP('Y', -5), KP('f', -1), KEND};
const KernPair k24B[] = {KP('y', -1), KEND};
const KernPair k24F[] = {KP('A', -4), KP('J', -3), KEND};
const KernPair k24K[] = {KP('C', -2), KEND};
const KernPair k24L[] = {KP('T', -3), KP('V', -3), KP('W', -2), KP('Y', -3), KEND};
const KernPair k24P[] = {KP('A', -3), KP('J', -3), KEND};
const KernPair k24S[] = {KP('T', -2), KEND};
const KernPair k24T[] = {KP('A', -3), KP('J', -3), KEND};
const KernPair k24V[] = {KP('A', -3), KP('J', -3), KEND};
const KernPair k24W[] = {KP('A', -2), KEND};
const KernPair k24Y[] = {KP('A', -5), KP('J', -4), KEND};

#undef KP
#undef KEND

// Index into KernTable::letters, for Latin letters only: 'A' gives 0, 'Z' 25, 'a' 26 and 'o' 26 +
// 14 = 40. It must agree with the split in uiKernFind.
constexpr int L(char c) { return c >= 'a' ? 26 + (c - 'a') : c - 'A'; }

KernTable make23()
{
    // Zeroed first, so a letter without a row stays null and its pairs get no adjustment.
    KernTable t = {};
    t.letters[L('A')] = k23A;
    t.letters[L('F')] = k23F;
    t.letters[L('I')] = k23I;
    t.letters[L('K')] = k23K;
    t.letters[L('L')] = k23L;
    t.letters[L('O')] = k23O;
    t.letters[L('P')] = k23P;
    t.letters[L('T')] = k23T;
    t.letters[L('V')] = k23V;
    t.letters[L('W')] = k23W;
    t.letters[L('Y')] = k23Y;
    t.letters[L('o')] = k23o;
    t.letters[L('r')] = k23r;
    return t;
}

KernTable make24()
{
    KernTable t = {};
    t.letters[L('A')] = k24A;
    t.letters[L('B')] = k24B;
    t.letters[L('F')] = k24F;
    t.letters[L('K')] = k24K;
    t.letters[L('L')] = k24L;
    t.letters[L('P')] = k24P;
    t.letters[L('S')] = k24S;
    t.letters[L('T')] = k24T;
    t.letters[L('V')] = k24V;
    t.letters[L('W')] = k24W;
    t.letters[L('Y')] = k24Y;
    return t;
}

const KernTable kKern23 = make23();
const KernTable kKern24 = make24();

}  // namespace

void uiKernInit(int32_t count)
{
    if (kernTables)
        memFree(kernTables);
    kernTables = nullptr;
    kernCount = 0;
    // A count of 0 just drops the array, which is how uiFontTableFree uses this.
    if (count <= 0)
        return;
    kernTables = static_cast<const KernTable **>(memCalloc(uint32_t(count), sizeof(KernTable *)));
    if (kernTables)
        kernCount = count;
}

void uiKernForget(void)
{
    kernTables = nullptr;
    kernCount = 0;
}

const KernTable *uiKernSet(int32_t font, const KernTable *table)
{
    // A null table or a font out of range is ignored, so a table once set cannot be removed this
    // way. The argument comes back in either case.
    if (table && font >= 0 && font < kernCount)
        kernTables[font] = table;
    return table;
}

const KernTable *uiKernGet(int32_t font)
{
    return font >= 0 && font < kernCount ? kernTables[font] : nullptr;
}

const KernTable *uiKernDefaultTable(int32_t font)
{
    return font == UI_FONT_WKM ? &kKern23 : font == UI_FONT_WKL ? &kKern24 : nullptr;
}

void uiKernInstallDefaults(void)
{
    // Has no effect until uiKernInit has made room for fonts 23 and 24.
    uiKernSet(UI_FONT_WKM, &kKern23);
    uiKernSet(UI_FONT_WKL, &kKern24);
}

int32_t uiIsLatinLetter(uint32_t key)
{
    return (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z');
}

const KernPair *uiKernFind(const KernTable *table, uint32_t left)
{
    if (!table)
        return nullptr;
    if (left >= 'A' && left <= 'Z')
        return table->letters[left - 'A'];
    if (left >= 'a' && left <= 'z')
        return table->letters[26 + left - 'a'];
    // Up to six left characters outside the alphabet. An unused entry is told by its null row, not
    // by its key.
    for (int32_t i = 0; i < 6; i++)
        if (table->others[i] && uint32_t(table->otherKeys[i]) == left)
            return table->others[i];
    return nullptr;
}

float uiKernValue(const KernPair *row, uint32_t right)
{
    // For font 23 and the pair 'A', 'T' the first entry of k23A matches and gives -2; 'A', 'B'
    // runs to the terminator and gives 0.
    for (; row && row->key != -1; row++)
        if (uint32_t(row->key) == right)
            return row->adjust;
    return 0.0f;
}

float uiKernPair(int32_t font, const char *s)
{
    if (!s)
        return 0.0f;
    // Through uint8_t, so that a byte of 0x80 or more does not become a huge number by sign
    // extension where char is signed.
    uint32_t a = uint8_t(s[0]);
    if (!uiIsLatinLetter(a))
        return 0.0f;
    const KernPair *row = uiKernFind(uiKernGet(font), a);
    // Reading s[1] stays in bounds: s[0] is a letter, so at worst this is the terminating zero,
    // which uiIsLatinLetter turns away.
    uint32_t b = uint8_t(s[1]);
    if (!row || !uiIsLatinLetter(b))
        return 0.0f;
    return uiKernValue(row, b);
}
