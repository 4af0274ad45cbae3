// Text code conversions.
#include "core/textconv.h"

#include "core/textconv_tables.inc"

// Converts text between UTF-8, UTF-16 and the double-byte code page, one character at a time. The
// string converters share one shape: decode a character, check that it fits together with the
// terminating zero, store it, and terminate at the end. The two code page directions rest on
// per-character lookups into the included tables, and UTF-8 decoding rests on utf8Next. Code page
// text reaches UTF-8 by way of UTF-16.
static const char16_t UNIT_BOM = 0xFEFF;
static const char16_t UNIT_UNMAPPED = u'?';

// ---- UTF-8 and UTF-16 -----------------------------------------------------------

char *sysUtf16ToUtf8(const char16_t *src, char *dst, size_t dstSize)
{
    if (!dst || dstSize == 0)
        return dst;
    size_t at = 0;
    for (; src && *src; src++) {
        uint32_t c = *src;
        uint8_t bytes[3];
        size_t n;
        if (c < 0x80) {
            bytes[0] = static_cast<uint8_t>(c);
            n = 1;
        } else if (c < 0x800) {
            bytes[0] = static_cast<uint8_t>(0xC0 | (c >> 6));
            bytes[1] = static_cast<uint8_t>(0x80 | (c & 0x3F));
            n = 2;
        } else {
            // Surrogates are converted one by one like any other unit.
            bytes[0] = static_cast<uint8_t>(0xE0 | (c >> 12));
            bytes[1] = static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F));
            bytes[2] = static_cast<uint8_t>(0x80 | (c & 0x3F));
            n = 3;
        }
        // Using >= keeps one byte free for the zero: a three-byte character at position 0 fits a
        // buffer of 4 but stops the loop with a buffer of 3.
        if (at + n >= dstSize)
            break;
        for (size_t i = 0; i < n; i++)
            dst[at++] = static_cast<char>(bytes[i]);
    }
    dst[at] = 0;
    return dst;
}

// Decodes one UTF-8 character at s; returns the bytes consumed (0 at the
// end of the text) and sets *unit, or leaves it 0 when the bytes give none.
static size_t utf8Next(const uint8_t *s, char16_t *unit)
{
    *unit = 0;
    uint8_t a = s[0];
    if (a == 0)
        return 0;
    if (a < 0x80) {
        *unit = a;
        return 1;
    }
    // Skipping one byte at a time also removes a four-byte character whole: its lead is dropped
    // here, then its three continuation bytes one after another.
    if (a < 0xC0 || a >= 0xF0)
        return 1;  // a stray continuation byte, or a lead beyond the BMP: skipped
    if (s[1] == 0)
        return 0;  // cut short by the end of the text
    // Five bits come from the lead and six from the next byte: C3 A9 gives 3 << 6 | 0x29 = 0xE9.
    if (a < 0xE0) {
        *unit = static_cast<char16_t>(((a & 0x1F) << 6) | (s[1] & 0x3F));
        return 2;
    }
    // Each byte is tested before the one after it is read, so decoding never passes the
    // terminating zero. The cast below drops the lead's marker bits: E3 81 82 gives 0xE3042, cut
    // to 0x3042.
    if (s[2] == 0)
        return 0;
    *unit = static_cast<char16_t>((a << 12) | ((s[1] & 0x3F) << 6) | (s[2] & 0x3F));
    return 3;
}

char16_t *sysUtf8ToUtf16(const char *src, char16_t *dst, size_t dstUnits)
{
    if (!dst || dstUnits == 0)
        return dst;
    size_t at = 0;
    const uint8_t *s = reinterpret_cast<const uint8_t *>(src);
    while (s && at + 1 < dstUnits) {
        char16_t unit;
        size_t used = utf8Next(s, &unit);
        if (used == 0)
            break;
        s += used;
        // Byte order marks are dropped wherever they stand, not just at the start.
        if (unit && unit != UNIT_BOM)
            dst[at++] = unit;
    }
    dst[at] = 0;
    return dst;
}

int32_t sysUtf8CharCount(const char *s)
{
    int32_t count = 0;
    for (; s && *s; s++)
        if ((static_cast<uint8_t>(*s) & 0xC0) != 0x80)
            count++;
    return count;
}

// ---- the double-byte code page --------------------------------------------------

char16_t sysDbcsCharToUcs2(uint16_t code)
{
    if (code < 0x80)
        return code;
    // The half-width katakana lie in the same order in both codes, so an offset is enough: 0xB1
    // becomes 0xFF61 + 0x10 = 0xFF71.
    if (code <= 0xFF)
        return code >= 0xA1 && code <= 0xDF ? static_cast<char16_t>(0xFF61 + (code - 0xA1)) : 0;
    uint32_t lead = code >> 8;
    uint32_t trail = code & 0xFF;
    if (trail < 0x40 || trail > 0xFC)
        return 0;
    // Each lead byte owns 189 entries, one for each trail from 0x40 to 0xFC. For 0x82A0 the index
    // is 1 * 189 + 0x60 = 285.
    if (lead >= 0x81 && lead <= 0x9F)
        return k_dbcsLow[(lead - 0x81) * 189 + (trail - 0x40)];
    if (lead >= 0xE0 && lead <= 0xEA)
        return k_dbcsHigh[(lead - 0xE0) * 189 + (trail - 0x40)];
    return 0;
}

uint16_t sysUcs2CharToDbcs(char16_t unit)
{
    if (unit <= 0xFF)
        return unit;
    for (const TextRange &r : k_ucsRanges) {
        if (unit < r.first || unit > r.last)
            continue;
        // A zero inside a range marks a unit without a code.
        uint16_t code = r.codes[unit - r.first];
        return code ? code : UNIT_UNMAPPED;
    }
    return UNIT_UNMAPPED;
}

// Bytes 0x80-0x9F and 0xE0-0xFF take a second byte, even those for which the lookup has no table,
// so both bytes are consumed together and give a single '?'.
static inline bool dbcsSingle(uint8_t a) { return a < 0x80 || (a >= 0xA0 && a <= 0xDF); }

char16_t *sysDbcsToUcs2(const char *src, char16_t *dst, size_t dstUnits)
{
    if (!dst || dstUnits == 0)
        return dst;
    size_t at = 0;
    const uint8_t *s = reinterpret_cast<const uint8_t *>(src);
    while (s && *s && at + 1 < dstUnits) {
        uint16_t code = *s++;
        if (!dbcsSingle(static_cast<uint8_t>(code))) {
            if (*s == 0)
                break;  // a lead byte cut off by the end of the text
            code = static_cast<uint16_t>(code << 8 | *s++);
        }
        char16_t unit = sysDbcsCharToUcs2(code);
        // A stored zero would end the text early, hence the replacement.
        dst[at++] = unit ? unit : UNIT_UNMAPPED;
    }
    dst[at] = 0;
    return dst;
}

char *sysUcs2ToDbcs(const char16_t *src, char *dst, size_t dstSize)
{
    if (!dst || dstSize == 0)
        return dst;
    size_t at = 0;
    for (; src && *src; src++) {
        uint16_t code = sysUcs2CharToDbcs(*src);
        size_t n = code > 0xFF ? 2 : 1;
        // Checked before the lead byte is written, so a two-byte code is never split at the end of
        // the buffer.
        if (at + n >= dstSize)
            break;
        if (n == 2)
            dst[at++] = static_cast<char>(code >> 8);
        dst[at++] = static_cast<char>(code & 0xFF);
    }
    dst[at] = 0;
    return dst;
}

char *sysDbcsToUtf8(const char *src, char *dst, size_t dstSize)
{
    char16_t work[512];
    sysDbcsToUcs2(src, work, 512);
    return sysUtf16ToUtf8(work, dst, dstSize);
}
