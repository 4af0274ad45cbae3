// The motions whose ball contact the contact plan aims: their run speed is
// planned over the clip's own travel (the speed-driven motions of the motion
// layer).  Kept apart from the action code so that the motion content, which
// shapes these clips' travel for a planned run, reads the same list.
#pragma once

#include <cstdint>

inline constexpr uint16_t kActPlanMotions[] = {
    6,   7,   9,   10,  11,  13,  15,  16,  17,  35,  60,  61,  63,  64,  77,  78,  79,  80,  81,  82,  83,  84,
    85,  88,  100, 182, 210, 211, 212, 213, 215, 217, 218, 219, 220, 221, 224, 226, 227, 229, 247, 249, 250, 251,
    256, 258, 260, 261, 262, 451, 463, 464, 465, 486, 487, 488, 497, 502, 503, 519, 522, 578, 579, 580, 583, 584,
    609, 618, 619, 620, 621, 623, 624, 625, 642, 665, 666, 678, 679, 682, 683, 687, 693, 730, 734, 736, 842, 843,
    858, 859, 860, 861, 875, 952, 955, 958, 960, 966, 967, 976, 982,
};

// The contact motions of the running contact starters that the list above
// leaves out: the plain kick's 14, the turning kick's 248, 965 and 978 and
// the angled kick's 12 and 228.  Their start aims the run at the ball (the
// distance to the contact point over the frames to the contact), and they
// keep that speed through the clip: at the clip's own pace a kicker standing
// by the ball ran past it before his contact frame.
inline constexpr uint16_t kActStartSpeedMotions[] = {12, 14, 228, 248, 965, 978};

// Special-pack clips are planned by their action type.
inline constexpr int kActPlanSpecialTypes[] = {8, 13, 18, 19, 22, 25};

// The list as a bit set, since the motion layer asks for every actor on
// every frame: bit id of word id / 64.
struct ActPlanMotionBits {
    uint64_t word[16];
};

inline constexpr ActPlanMotionBits kActPlanMotionBits = [] {
    ActPlanMotionBits b{};
    for (uint16_t m : kActPlanMotions)
        b.word[m / 64] |= uint64_t{1} << (m % 64);
    return b;
}();

inline bool actPlanMotionListed(uint16_t id)
{
    static_assert(sizeof(kActPlanMotionBits.word) * 8 > 982, "every listed id has a bit");
    return id < 1024 && ((kActPlanMotionBits.word[id / 64] >> (id % 64)) & 1) != 0;
}

inline constexpr bool actStartSpeedMotionListed(uint16_t id)
{
    for (uint16_t m : kActStartSpeedMotions)
        if (m == id)
            return true;
    return false;
}

static_assert([] {
    for (uint16_t m : kActStartSpeedMotions)
        for (uint16_t q : kActPlanMotions)
            if (m == q)
                return false;
    return true;
}(), "a planned motion's speed is planned, not kept from its start");

inline bool actPlanSpecialTypeListed(int type)
{
    for (int t : kActPlanSpecialTypes)
        if (t == type)
            return true;
    return false;
}
