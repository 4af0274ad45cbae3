// Motion content helpers shared by gen_motion_content.cpp (archetypes,
// poses, clip build and check) and gen_motion_content_specs.cpp (specs, banks and
// files): the seed hash and the refusal of a clip.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

static inline uint32_t hash32(uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

static inline bool fail(std::string *err, uint16_t id, const char *what)
{
    if (err) {
        char b[160];
        std::snprintf(b, sizeof b, "motion %u: %s", id, what);
        *err = b;
    }
    return false;
}
