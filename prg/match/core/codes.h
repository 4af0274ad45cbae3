// Membership tests for the code lists the match rules are written in
// (motion ids, action states, body points).
#pragma once

#include <cstdint>
#include <initializer_list>

// 1 when v is one of the listed codes.
inline bool mtCodeIn(int32_t v, std::initializer_list<int32_t> codes)
{
    for (int32_t c : codes)
        if (v == c)
            return true;
    return false;
}

// 1 when lo <= v <= hi.
inline bool mtCodeInRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
