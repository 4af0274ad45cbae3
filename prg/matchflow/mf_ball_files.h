// The match balls' file pairs by ball kind: the texture block the ball model
// keeps, then the same image registered as texture 140.  Header-only, so the
// content tool writes the balls where the match looks for them.
#pragma once

#include <cstdint>

enum : uint8_t { MFL_BALL_KINDS = 7 };

inline constexpr uint32_t mflBallFiles[MFL_BALL_KINDS][2] = {
    {0x10005, 0x10006}, {0x10007, 0x10008}, {0x10009, 0x1000A}, {0x1000B, 0x1000C},
    {0x1000D, 0x1000E}, {0x10000, 0x10001}, {0x10003, 0x10004},
};
