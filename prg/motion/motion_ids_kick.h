// Motion ids of playing the ball: passes and strikes, traps and touches,
// turning to the ball, lunges and cutting in.  The slides and tackles are in
// motion_ids.h.
#pragma once

#include <cstdint>

constexpr uint16_t MOT_ID_PAD_SHORT_PASS       = 13;     // short pass with the pad, kick power below 4
constexpr uint16_t MOT_ID_STRIKE_END           = 55;     // after a trick or a strike
constexpr uint16_t MOT_ID_ACCELERATE_ONTO_BALL = 106;    // a kicker accelerating onto the touched ball
constexpr uint16_t MOT_ID_TURN_TO_RECEIVE      = 109;
constexpr uint16_t MOT_ID_ONE_TOUCH_STRIKE     = 119;
constexpr uint16_t MOT_ID_TURN_BACK_TO_BALL    = 130;    // turn back toward the ball
constexpr uint16_t MOT_ID_TURN_BACK_TO_BALL_B  = 131;
constexpr uint16_t MOT_ID_TURN_BACK_TO_BALL_C  = 132;
constexpr uint16_t MOT_ID_STEP_ROUND_POST      = 182;    // stepping round a post
constexpr uint16_t MOT_ID_DEFAULT_SHOT         = 249;    // the default shot, set-piece content
constexpr uint16_t MOT_ID_FLICK_KICK           = 608;    // a trick's flick kick; stumbling from it flips the mirror
constexpr uint16_t MOT_ID_CUT_IN               = 659;    // a chaser swerving, cutting in on the owner
constexpr uint16_t MOT_ID_CONTACT_PASS         = 673;    // a contact pass that does not try the body block first
constexpr uint16_t MOT_ID_TRAP                 = 690;
constexpr uint16_t MOT_ID_STRIKE_ALONG_RUN     = 693;    // strike aimed along the run
constexpr uint16_t MOT_ID_TRAP_TURN            = 695;
constexpr uint16_t MOT_ID_TRAP_SHORT           = 696;
constexpr uint16_t MOT_ID_TRAP_VOLLEY          = 707;
constexpr uint16_t MOT_ID_TRAP_VOLLEY_B        = 708;
constexpr uint16_t MOT_ID_CONTACT_PASS_FREE    = 782;    // a contact pass that does not try the body block first
constexpr uint16_t MOT_ID_RECEPTION_TOUCH      = 784;    // started by the reception
constexpr uint16_t MOT_ID_HIGH_STRIKE          = 940;    // ball hits ignored
constexpr uint16_t MOT_ID_TRICK_CARRY          = 946;    // trick carry, sideways follow-up
constexpr uint16_t MOT_ID_LOOSE_BALL_LUNGE     = 985;
