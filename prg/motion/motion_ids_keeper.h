// Motion ids of the keeper's own clips: saves and their landings, holding,
// carrying and kicking the ball, run-outs and getting up.  Clips other
// players share are in motion_ids.h.
#pragma once

#include <cstdint>

constexpr uint16_t MOT_ID_GK_STEP_BACK_WITH_BALL = 323;    // stepping back with the ball after a turn
constexpr uint16_t MOT_ID_GK_SET_FOR_SHOT        = 354;    // set for the shot; the pick-up facing
constexpr uint16_t MOT_ID_GK_HOLD_BALL           = 356;    // holding the ball
constexpr uint16_t MOT_ID_GK_OVERHEAD_CROWDED    = 370;    // crowded after an overhead save
constexpr uint16_t MOT_ID_PICK_UP_BALL           = 382;    // a set-piece taker picking up the ball
constexpr uint16_t MOT_ID_GK_TAKE_IN_HANDS       = 386;    // taking the ball in the hands
constexpr uint16_t MOT_ID_GK_STEP_ACROSS_FAST    = 412;    // quick step across
constexpr uint16_t MOT_ID_GK_STEP_ACROSS_SLOW    = 413;
constexpr uint16_t MOT_ID_GK_KICK_FROM_HANDS     = 428;
constexpr uint16_t MOT_ID_GK_PENALTY_REACTION    = 430;    // reaction before a penalty kick
constexpr uint16_t MOT_ID_GK_BLOCK_STEP          = 431;    // block step toward an attacker
constexpr uint16_t MOT_ID_GK_TURN_TO_FAST_BALL   = 438;    // turning to a fast ball while recovering
constexpr uint16_t MOT_ID_GK_OVER_BAR_REACTION   = 441;    // over-the-bar and move-across reactions
constexpr uint16_t MOT_ID_GK_RISE_WITH_BALL      = 448;
constexpr uint16_t MOT_ID_GK_GET_UP_NO_BALL      = 449;
constexpr uint16_t MOT_ID_GK_GET_UP_AFTER_SAVE   = 450;    // landing from a dive and getting up
constexpr uint16_t MOT_ID_GK_LATE_REACTION       = 455;    // late (slow) reaction
constexpr uint16_t MOT_ID_GK_SMOTHER_BALL        = 513;    // smothering a held ball
constexpr uint16_t MOT_ID_GK_RUN_OUT_LAND_EMPTY  = 515;    // the quiet run-out's landing without the ball
constexpr uint16_t MOT_ID_GK_QUIET_RUN_OUT       = 524;    // quiet run-out when fast
constexpr uint16_t MOT_ID_GK_LAND_AFTER_STEP     = 563;    // landing after a step, side or penalty motion
constexpr uint16_t MOT_ID_GK_TURNING_RUN_STEP    = 570;
constexpr uint16_t MOT_ID_GK_TURNING_GET_UP      = 571;
constexpr uint16_t MOT_ID_GK_TRAP_WITH_FEET      = 872;
constexpr uint16_t MOT_ID_CARRY_BALL_TO_SPOT     = 925;    // carrying the ball to the restart spot
constexpr uint16_t MOT_ID_GK_LONG_SLIDE          = 928;    // the run-out's long slide
constexpr uint16_t MOT_ID_GK_LAND_THEN_DROP      = 929;    // a run-out landing that drops on the ball next
constexpr uint16_t MOT_ID_GK_LAND_HOLDING        = 930;    // a run-out landing holding the ball
constexpr uint16_t MOT_ID_GK_LAND_EMPTY          = 931;    // the same landing without the ball
constexpr uint16_t MOT_ID_GK_DROP_ON_BALL        = 932;    // dropping on a held ball
constexpr uint16_t MOT_ID_GK_SIDESTEP_WITH_BALL  = 933;    // side-stepping with the ball (human keeper)
constexpr uint16_t MOT_ID_GK_KICK                = 937;    // the kick out
constexpr uint16_t MOT_ID_GK_KICK_TO_AREA_EDGE   = 938;    // kick toward the edge of the area
constexpr uint16_t MOT_ID_GK_DROP_OUTSIDE_AREA   = 968;    // dropping on the ball outside the area
constexpr uint16_t MOT_ID_GK_TURN_AFTER_COLLECT  = 972;    // turn after collecting at speed
constexpr uint16_t MOT_ID_GK_TURNED_JUMP         = 975;
