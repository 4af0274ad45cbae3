// The one formatter that puts numbers into message texts.
#include "prg/ui/text/msg_format.h"

#include <cstdio>
#include <cstring>

namespace {

// Writes a message text into a fixed-size buffer, replacing integer conversions with values from
// an array. uiMsgFormat walks the text and has parseConversion rebuild each conversion as a spec
// for snprintf, so the text itself is never used as a format. Output goes through Out, which
// silently cuts what does not fit and keeps one byte for the terminator.
struct Out {
    char *dst;
    uint32_t size;
    uint32_t len;
    void put(const char *s, uint32_t n)
    {
        for (uint32_t i = 0; i < n && len + 1 < size; i++)
            dst[len++] = s[i];
    }
};

// Parses a conversion at p (just after '%'); returns its length and the
// printf spec it stands for, or 0 when it is not one this formatter takes.
uint32_t parseConversion(const char *p, char *spec)
{
    uint32_t i = 0, n = 0;
    spec[n++] = '%';
    while (p[i] && std::strchr("-0+ ", p[i]) && n < 6)
        spec[n++] = p[i++];
    int width = 0;
    while (p[i] >= '0' && p[i] <= '9') {
        width = width * 10 + (p[i] - '0');
        // Width 32 still fits the 48-byte num of uiMsgFormat; %33d is refused.
        if (width > 32)
            return 0;
        spec[n++] = p[i++];
    }
    // The end of text is tested first because strchr would also match the terminating NUL.
    if (!p[i] || !std::strchr("diuxX", p[i]))
        return 0;
    spec[n++] = p[i++];
    spec[n] = 0;
    return i;
}

}  // namespace

int32_t uiMsgFormat(char *dst, uint32_t size, const char *text, const int32_t *values, int32_t count)
{
    if (!dst || size == 0)
        return 0;
    Out o = {dst, size, 0};
    int32_t next = 0;
    for (const char *p = text ? text : ""; *p;) {
        if (*p != '%') {
            o.put(p++, 1);
            continue;
        }
        if (p[1] == '%') {
            o.put(p, 1);
            p += 2;
            continue;
        }
        char spec[16];
        uint32_t n = parseConversion(p + 1, spec);
        // Only the '%' is copied and the rest follows as plain characters: "%d %d" with the single
        // value 7 gives "7 %d".
        if (n == 0 || !values || next >= count) {
            o.put(p++, 1);
            continue;
        }
        char num[48];
        char conv = spec[std::strlen(spec) - 1];
        int len;
        if (conv == 'd' || conv == 'i')
            len = std::snprintf(num, sizeof num, spec, int(values[next]));
        else
            len = std::snprintf(num, sizeof num, spec, unsigned(uint32_t(values[next])));
        next++;
        o.put(num, len > 0 ? uint32_t(len) : 0);
        p += 1 + n;
    }
    dst[o.len] = 0;
    return int32_t(o.len);
}
