// Text code conversions: worked examples, the code page tables against the
// system's iconv, cut sequences and bounded output.
#include "core/textconv.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The converter returns a pointer to its text, and building the std::string copies it before the
// local buffer goes away. Results must fit in 255 bytes plus the terminator.
std::string toUtf8(const std::u16string &s)
{
    char out[256];
    return sysUtf16ToUtf8(s.c_str(), out, sizeof out);
}

std::u16string fromUtf8(const std::string &s)
{
    // Capacity for 16-bit output is counted in units, not bytes, so sizeof would be wrong here.
    char16_t out[256];
    return sysUtf8ToUtf16(s.c_str(), out, 256);
}

std::u16string fromDbcs(const std::string &s)
{
    char16_t out[256];
    return sysDbcsToUcs2(s.c_str(), out, 256);
}

std::string toDbcs(const std::u16string &s)
{
    char out[256];
    return sysUcs2ToDbcs(s.c_str(), out, sizeof out);
}

}  // namespace

TEST(TextConv, Examples)
{
    // Each pair is checked in both directions. The third row holds the edges of the encoded
    // lengths: U+07FF is the last two-byte unit, U+0800 the first with three bytes and U+FFFF the
    // last.
    struct Utf {
        std::u16string units;
        std::string bytes;
    } utf[] = {
        {u"\u00e9", "\xC3\xA9"},
        {u"\u3042", "\xE3\x81\x82"},
        {u"A\u07ff\u0800\uffff", "A\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
        {u"\xd800", "\xED\xA0\x80"},  // a lone surrogate, one unit at a time
    };
    for (const Utf &c : utf) {
        EXPECT_EQ(toUtf8(c.units), c.bytes);
        EXPECT_EQ(fromUtf8(c.bytes), c.units);
    }
    EXPECT_EQ(fromUtf8("\xEF\xBB\xBFHi"), u"Hi") << "byte-order mark dropped";
    // The literal is split before the b because b is a hex digit and would otherwise be read as
    // part of the \x80 escape.
    EXPECT_EQ(fromUtf8("a\xF0\x9F\x98\x80" "b"), u"ab") << "four-byte sequence gives no unit";
    EXPECT_EQ(fromUtf8("a\x80\xBF" "b"), u"ab") << "stray continuation bytes skipped";
    // Counts characters, not bytes: one, two and three bytes make 3.
    EXPECT_EQ(sysUtf8CharCount("a\xC3\xA9\xE3\x81\x82"), 3);
    EXPECT_EQ(sysUtf8CharCount(""), 0);

    // Codes below 0x100 are single bytes, the others a lead and a trail byte. Half-width katakana
    // run in step with their bytes: 0xB1 is 0x10 past 0xA1, and U+FF71 is 0x10 past U+FF61. A unit
    // of 0 means the code has no mapping.
    struct Dbcs {
        uint16_t code;
        char16_t unit;
    } dbcs[] = {{0x82A0, u'\u3042'}, {0xB1, u'\uFF71'},   {0x8160, u'\uFF5E'}, {0x8161, u'\u2225'},
                {0x817C, u'\uFF0D'}, {0x8191, u'\uFFE0'}, {0x8192, u'\uFFE1'}, {0x81CA, u'\uFFE2'},
                {0x8754, u'\u2160'}, {0x8799, u'\u22BF'}, {0x41, u'A'},        {0xA0, 0},
                {0x8755 + 0x40, 0},  {0x8540, 0},         {0xEAA5, 0},         {0x817F, 0}};
    for (const Dbcs &c : dbcs) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(sysDbcsCharToUcs2(c.code), c.unit);
    }
    EXPECT_EQ(fromDbcs("\x82\xA0\xB1z"), u"\u3042\uFF71z");
    // The single-code lookup answers 0 for 0x8540, but 0 inside a string would end it, so the
    // string converter writes a question mark instead.
    EXPECT_EQ(fromDbcs("a\x85\x40" "b"), u"a?b") << "an unmapped code is not a terminator";

    // The way back is many-to-one: U+2016 and U+2225 both give 0x8161, U+301C and U+FF5E both give
    // 0x8160. Only one of each pair can come back from the forward table.
    struct Back {
        char16_t unit;
        uint16_t code;
    } back[] = {{u'\u3042', 0x82A0}, {u'\uFF71', 0xB1},   {u'\u00B4', 0xB4},   {u'\u2016', 0x8161},
                {u'\u2225', 0x8161}, {u'\u2212', 0x817C}, {u'\u301C', 0x8160}, {u'\uFF5E', 0x8160},
                {u'\u203E', 0x7E},   {u'\u0400', u'?'},   {u'\uAC00', u'?'},   {u'\u4E00', 0x88EA}};
    for (const Back &c : back) {
        SCOPED_TRACE(static_cast<int>(c.unit));
        EXPECT_EQ(sysUcs2CharToDbcs(c.unit), c.code);
    }
    EXPECT_EQ(toDbcs(u"\u3042\u00B4x"), "\x82\xA0\xB4x");
    EXPECT_EQ(toDbcs(u"a\uAC00\u0400b"), "a??b") << "unmappable units neither truncate nor garble";

    char utf8[64];
    EXPECT_STREQ(sysDbcsToUtf8("\x82\xA0" "A", utf8, sizeof utf8), "\xE3\x81\x82" "A");
}

// Every entry of the forward table reads back to its code, except the
// Latin-1 units (many-to-one: units up to 0xFF are written as one byte).
TEST(TextConv, ForwardTableRoundTrips)
{
    // Candidates are every single byte from 0xA1 to 0xDF, 63 in all, and every lead and trail pair
    // in a range wider than the table. Pairs without a mapping answer 0 and are skipped.
    std::vector<uint16_t> codes;
    for (uint32_t b = 0xA1; b <= 0xDF; b++)
        codes.push_back(static_cast<uint16_t>(b));
    for (uint32_t lead = 0x81; lead <= 0xEF; lead++)
        for (uint32_t trail = 0x40; trail <= 0xFC; trail++)
            codes.push_back(static_cast<uint16_t>(lead << 8 | trail));
    int mapped = 0;
    std::vector<uint16_t> latin1;
    for (uint16_t code : codes) {
        char16_t unit = sysDbcsCharToUcs2(code);
        if (!unit)
            continue;
        mapped++;
        if (unit <= 0xFF) {
            latin1.push_back(code);
            // Such a unit is written as its own value: 0x814C reads as U+00B4, which goes back as
            // the single byte 0xB4 and not as 0x814C.
            EXPECT_EQ(sysUcs2CharToDbcs(unit), unit);
            continue;
        }
        // Also rules out duplicates: if two codes shared a unit above 0xFF, at least one of them
        // would fail to come back.
        EXPECT_EQ(sysUcs2CharToDbcs(unit), code) << std::hex << code;
    }
    EXPECT_EQ(mapped, 6891 + 63);
    EXPECT_EQ(latin1, (std::vector<uint16_t>{0x814C, 0x814E, 0x817D, 0x817E, 0x8180, 0x818B, 0x8198, 0x81F7}));
}

// The tables agree with the system's code page 932 converter wherever the
// restricted mapping keeps a code, and keep nothing it does not know.
TEST(TextConv, ForwardTableAgreesWithIconv)
{
    // Naming the byte order keeps iconv from writing a byte-order mark, so one unit is exactly two
    // output bytes.
    iconv_t cd = iconv_open("UTF-16LE", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1))
        GTEST_SKIP() << "iconv has no CP932";
    int compared = 0;
    auto viaIconv = [&](const char *in, size_t len) -> int32_t {
        char buf[8];
        char *inp = const_cast<char *>(in);
        char *outp = buf;
        size_t inLeft = len, outLeft = sizeof buf;
        // Resets the converter, so that a failed conversion cannot affect the next one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // Exactly one unit must come out. Bytes such as 0xB1 0x41 are two separate characters and
        // give four output bytes, so they count as no pair.
        if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1) || outp - buf != 2)
            return -1;
        return static_cast<uint8_t>(buf[0]) | static_cast<uint8_t>(buf[1]) << 8;
    };
    for (uint32_t b = 0xA1; b <= 0xDF; b++) {
        char in[1] = {static_cast<char>(b)};
        EXPECT_EQ(viaIconv(in, 1), sysDbcsCharToUcs2(static_cast<uint16_t>(b)));
    }
    for (uint32_t lead = 0x81; lead <= 0xEA; lead++) {
        for (uint32_t trail = 0x40; trail <= 0xFC; trail++) {
            uint16_t code = static_cast<uint16_t>(lead << 8 | trail);
            char16_t ours = sysDbcsCharToUcs2(code);
            char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            int32_t theirs = viaIconv(in, 2);
            // A mapped code must match iconv exactly. An unmapped one is compared only in rows
            // kept whole; row 0x87 is kept in part, with 0x8754 present and 0x8795 absent, so
            // iconv may know more there.
            if (ours) {
                EXPECT_EQ(theirs, ours) << std::hex << code;
                compared++;
            } else if (lead != 0x87 && (lead <= 0x84 || (lead >= 0x88 && lead <= 0x9F) || lead >= 0xE0)) {
                EXPECT_EQ(theirs, -1) << "kept row lost a code " << std::hex << code;
            }
        }
    }
    iconv_close(cd);
    // The round-trip test finds the same 6891 pairs while scanning leads up to 0xEF, so nothing is
    // mapped beyond lead 0xEA, where this loop stops.
    EXPECT_EQ(compared, 6891);
}

// Decoders stop at the terminating zero even inside a sequence, reading no
// byte past it (the buffers are exact, so a read past the end is caught).
TEST(TextConv, CutSequencesEndTheText)
{
    // A three-byte sequence cut after two bytes, a two-byte one cut after its lead, and a
    // three-byte one cut after its lead. The cut part yields no unit, not even a question mark.
    const std::vector<char> cut[] = {{'a', '\xE3', '\x81', 0}, {'a', '\xC3', 0}, {'a', '\xE3', 0}};
    for (const std::vector<char> &bytes : cut) {
        std::unique_ptr<char[]> exact(new char[bytes.size()]);
        std::memcpy(exact.get(), bytes.data(), bytes.size());
        char16_t out[16];
        EXPECT_EQ(std::u16string(sysUtf8ToUtf16(exact.get(), out, 16)), u"a");
    }
    std::unique_ptr<char[]> lead(new char[3]{'a', '\x82', 0});
    char16_t out[16];
    EXPECT_EQ(std::u16string(sysDbcsToUcs2(lead.get(), out, 16)), u"a");
    // A complete pair followed by a lone lead byte: the finished character stays and the lead is
    // dropped.
    std::unique_ptr<char[]> last(new char[4]{'\x82', '\xA0', '\xEA', 0});
    EXPECT_EQ(std::u16string(sysDbcsToUcs2(last.get(), out, 16)), u"\u3042");
}

// Output stops at the last whole character that fits, always terminated,
// and never touches a byte past the given size.
TEST(TextConv, OutputIsBoundedByTheBuffer)
{
    char bytes[8];
    // 0x55 marks untouched bytes, so a write past the stated size shows up.
    std::memset(bytes, 0x55, sizeof bytes);
    // Two characters need 3 + 3 + 1 = 7 bytes. With 6, the second would leave no room for the
    // terminator, so it is dropped whole.
    sysUtf16ToUtf8(u"\u3042\u3044", bytes, 6);
    EXPECT_STREQ(bytes, "\xE3\x81\x82");
    EXPECT_EQ(bytes[6], 0x55);
    sysUtf16ToUtf8(u"abc", bytes, 1);
    EXPECT_STREQ(bytes, "");

    std::memset(bytes, 0x55, sizeof bytes);
    // Here the need is 2 + 2 + 1 = 5 bytes against 4, so one character remains. With size 2 below,
    // not even one pair and its terminator fit, and the text is empty.
    sysUcs2ToDbcs(u"\u3042\u3044", bytes, 4);
    EXPECT_STREQ(bytes, "\x82\xA0");
    EXPECT_EQ(bytes[4], 0x55);
    sysUcs2ToDbcs(u"\u3042", bytes, 2);
    EXPECT_STREQ(bytes, "");

    char16_t units[4];
    std::fill(std::begin(units), std::end(units), u'#');
    // Three units hold two characters and the terminator; the fourth must keep its mark.
    sysUtf8ToUtf16("abcdef", units, 3);
    EXPECT_EQ(std::u16string(units), u"ab");
    EXPECT_EQ(units[3], u'#');
    sysDbcsToUcs2("\x82\xA0\x82\xA2xyz", units, 3);
    EXPECT_EQ(std::u16string(units), u"\u3042\u3044");

    // The work buffer keeps at most 511 units of a longer input.
    std::string longText(700, 'k');
    // Larger than the 700-character input, so the cut at 511 can only come from the work buffer
    // and not from the output size.
    std::vector<char> out(1024, 0x55);
    sysDbcsToUtf8(longText.c_str(), out.data(), out.size());
    EXPECT_EQ(std::strlen(out.data()), 511u);

    // Without an output buffer the result is null; a null input with a valid buffer gives an
    // empty, terminated text.
    EXPECT_EQ(sysUtf16ToUtf8(u"x", nullptr, 4), nullptr);
    EXPECT_STREQ(sysUtf16ToUtf8(nullptr, bytes, sizeof bytes), "");
}
