// Small fonts and message files made in code for the text tests, and the
// one-time set-up of the heap, the font table and the texture registry.
#pragma once

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "prg/ui/text/font_table.h"
#include "prg/ui/text/glyph_cache.h"
#include "prg/ui/text/txt_decode.h"
#include "core/heap.h"
#include "gfx/tex.h"
#include "tests/support/testkit_ui.h"
#include "tests/ui/font_maker.h"
#include "ui_fixture.h"

namespace textfix {

// The heap and a fresh toolkit (the UI tests' shared reset), once per test.
inline void heapOnce()
{
    uiTestReset();
}

// A fresh font table with fonts 23 (and 25) attached, aliases, kerning and
// escapes installed, in the text language given (setting the language
// forgets the font table, so it comes first).
inline void setUpFonts(bool with25 = true, bool eightBit = false, int32_t language = 0)
{
    uiTestReset();
    tkUiFontsStart(language);
    attachFont(UI_FONT_WKM, font23(eightBit));
    if (with25)
        attachFont(UI_FONT_WKB, font25());
}

// --- message files ---------------------------------------------------------------

struct Entry {
    uint16_t id;
    uint16_t alt;
    std::string text;
};

inline std::vector<uint8_t> groupData(uint16_t groupId, const std::vector<Entry> &entries)
{
    std::vector<uint8_t> g(8 + entries.size() * 12, 0);
    put32(g, 0, uint32_t(entries.size()));
    put16(g, 4, groupId);
    for (size_t i = 0; i < entries.size(); i++) {
        put16(g, 8 + i * 12, entries[i].id);
        put16(g, 8 + i * 12 + 2, entries[i].alt);
        put32(g, 8 + i * 12 + 8, uint32_t(g.size()));
        g.insert(g.end(), entries[i].text.begin(), entries[i].text.end());
        g.push_back(0);
    }
    return g;
}

// A message file of groups (each stored or deflated).
inline std::vector<uint8_t> msgFile(const std::vector<std::vector<uint8_t>> &groups, const std::vector<bool> &zlib)
{
    std::vector<uint8_t> f(8 + groups.size() * 4, 0);
    put32(f, 0, uint32_t(groups.size()));
    put32(f, 4, 8);
    for (size_t i = 0; i < groups.size(); i++) {
        while (f.size() % 4)
            f.push_back(0);
        put32(f, 8 + i * 4, uint32_t(f.size()));
        bool z = i < zlib.size() && zlib[i];
        std::vector<uint8_t> payload = z ? deflate(groups[i]) : groups[i];
        std::vector<uint8_t> h(32, 0);
        h[2] = z ? 1 : 0;
        put32(h, 4, uint32_t(payload.size()));
        put32(h, 8, uint32_t(groups[i].size()));
        f.insert(f.end(), h.begin(), h.end());
        f.insert(f.end(), payload.begin(), payload.end());
    }
    return f;
}

}  // namespace textfix
