// What the extras list and the stadium tour share.
#pragma once

#include <cstdint>

enum : uint32_t {
    FE_STREAM_EXTRAS = 0x9a040408,   // the extras' music
    FE_EXTRAS_LAYOUT = 0x170101e0,   // member 23 of the language pack
    FE_TOUR_LAYOUT = 0x101e7,
};

void feTourReset();
