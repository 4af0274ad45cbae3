// Types of the motion catalogue and of the content made from it.
#pragma once

#include <cstdint>

// Clip archetypes: each has its own pose script, timing and record facts.
enum MotArch : uint8_t {
    MA_STAND, MA_WALK, MA_JOG, MA_RUN, MA_SPRINT, MA_STEP, MA_TURN, MA_START,
    MA_KICK, MA_VOLLEY, MA_HEADER, MA_RECEIVE, MA_TACKLE, MA_SLIDE, MA_FALL,
    MA_DIVE, MA_HANDS, MA_THROW, MA_SCENE, MA_GENERIC,
    // Celebration runs: a turn or gesture played at running speed, a gesture
    // at walking pace, and a stop that slows from running speed to rest.
    MA_SCENE_RUN, MA_SCENE_WALK, MA_SCENE_STOP,
    // A header met on the run: the player runs in, jumps and meets the ball
    // with his forehead at the key frame, then lands and runs on.
    MA_HEAD_JUMP,
    // A stance held on the spot with a breath's sway (the ceremony's team
    // photos and huddles); the clip's description picks which.
    MA_POSE,
    MA_COUNT
};

// What callers do with a clip's end.
enum MotEnd : uint8_t { MC_FREE, MC_END, MC_LOOP, MC_ENDLOOP };

// The held stances of MA_POSE: standing (arms by the seed), crouching in a
// photo's front row, leaning into a huddle.
enum MotPoseKind : uint8_t { MP_STAND, MP_CROUCH, MP_HUDDLE };

constexpr uint16_t MC_FOLLOW_NONE = 0;
constexpr uint16_t MC_FOLLOW_REST = 0xfffe;   // a follow-on is chained: standing 540

struct MotCatRow {
    uint16_t    id;
    MotArch     arch;
    MotEnd      end;
    int16_t     maxFrame;    // the clip must be longer; -1 none
    int16_t     contactAt;   // clip frame of the ball contact; -1 none
    uint16_t    follow;      // MC_FOLLOW_NONE, MC_FOLLOW_REST or an id
    int16_t     kind;        // record kind callers test; -1 the archetype's
    const char *role;        // what callers use it for
};

struct MotGenericRow {
    uint16_t id;
    int16_t  maxFrame;
};
