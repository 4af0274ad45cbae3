// Motion ids of the falls, stumbles and knock reactions, and of getting up
// and recovering from them.  The shared falls and stumbles and the slides'
// get-ups are in motion_ids.h.
#pragma once

#include <cstdint>

constexpr uint16_t MOT_ID_STUMBLE_AFTER_TURN_KICK  = 8;      // ball hits ignored
constexpr uint16_t MOT_ID_STUMBLE_AFTER_FIRST_TIME = 154;
constexpr uint16_t MOT_ID_STUMBLE_AFTER_BACK_KICK  = 214;    // ball hits ignored
constexpr uint16_t MOT_ID_STUMBLING                = 275;    // already stumbling: blocks the ball's body-rebound fall
constexpr uint16_t MOT_ID_GET_UP_FROM_FALL         = 564;
constexpr uint16_t MOT_ID_GET_UP_SLOW              = 565;
constexpr uint16_t MOT_ID_RECOVER_MOVING           = 568;
constexpr uint16_t MOT_ID_RECOVER_FROM_LYING       = 569;    // slow recovery from lying
constexpr uint16_t MOT_ID_RECOVER_MOVING_ALT       = 572;
constexpr uint16_t MOT_ID_LAND_AFTER_SIDE_VOLLEY   = 573;    // landing after a jumping side volley
constexpr uint16_t MOT_ID_FOULED_FALL              = 801;    // the fall the referee's outcome tests
constexpr uint16_t MOT_ID_KNOCK_SPIN               = 821;    // knocked round half a turn
constexpr uint16_t MOT_ID_KNOCK_SPIN_ON            = 822;    // half a turn keeping the pace; never chosen
constexpr uint16_t MOT_ID_KNOCK_TURN               = 823;
constexpr uint16_t MOT_ID_KNOCK_KEEP_RUNNING       = 824;    // a stumble that keeps running
constexpr uint16_t MOT_ID_KNOCK_STUMBLE            = 826;    // knock stumble or barge fall
constexpr uint16_t MOT_ID_KNOCK_QUARTER_TURN       = 828;
constexpr uint16_t MOT_ID_KNOCK_STAGGER            = 830;    // keeps the pace
constexpr uint16_t MOT_ID_TACKLED_FROM_SIDE        = 832;
constexpr uint16_t MOT_ID_KNOCKED_AIRBORNE_END     = 833;
constexpr uint16_t MOT_ID_HEAD_ON_BUMP             = 834;
constexpr uint16_t MOT_ID_KNOCK_STAND              = 835;    // a standing knock reaction
constexpr uint16_t MOT_ID_KNOCK_REACH              = 842;    // a knock reaction whose contact points are read
constexpr uint16_t MOT_ID_KNOCK_STAGGER_TURNED     = 845;    // keeps the pace, mirrored
constexpr uint16_t MOT_ID_FALL_FROM_BEHIND         = 880;
constexpr uint16_t MOT_ID_FALL_HEAD_ON             = 881;
constexpr uint16_t MOT_ID_FALL_SIDE_LEFT           = 882;
constexpr uint16_t MOT_ID_FALL_SIDE_RIGHT          = 883;
constexpr uint16_t MOT_ID_TACKLED_FROM_BEHIND      = 896;
constexpr uint16_t MOT_ID_SIDE_FALL_RIGHT          = 897;
constexpr uint16_t MOT_ID_SIDE_FALL_LEFT           = 898;
