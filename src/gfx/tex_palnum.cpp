// Device palette numbers: always the lowest number not in use.  The used
// numbers are kept as disjoint ranges [low, high], ordered by low, so the
// numbers below the last one handed out merge into one range.
#include "gfx/tex.h"

#include <map>

namespace {
std::map<uint32_t, uint32_t> texPalRanges;   // low -> high
}

uint32_t gfxPaletteNumberAlloc()
{
    auto &r = texPalRanges;
    if (r.empty() || r.begin()->first != 0) {
        r.emplace(0, 0);
        return 0;
    }
    uint32_t n = r.begin()->second + 1;
    r.erase(r.begin());
    for (auto it = r.begin(); it != r.end() && it->first == n; it = r.erase(it))
        n = it->second + 1;
    r.emplace(0, n);
    return n;
}

void gfxPaletteNumberFree(uint32_t n)
{
    auto &r = texPalRanges;
    auto it = r.upper_bound(n);
    if (it == r.begin())
        return;
    --it;
    uint32_t low = it->first, high = it->second;
    if (n > high)
        return;
    r.erase(it);
    if (low < n)
        r.emplace(low, n - 1);
    if (n < high)
        r.emplace(n + 1, high);
}

void gfxPaletteNumbersReset() { texPalRanges.clear(); }
