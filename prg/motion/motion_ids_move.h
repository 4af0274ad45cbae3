// Motion ids of moving about: runs and sprints, turns and pivots, stops and
// the standing clips they end in, strafes and shuffling steps, walks and
// the special movers' cycles.  The shared standing, walking and running
// clips are in motion_ids.h.
#pragma once

#include <cstdint>

constexpr uint16_t MOT_ID_RUN_IN_TURN          = 3;      // run-in, turn on the spot
constexpr uint16_t MOT_ID_LAST_STRIDES         = 19;     // a taker's last strides; never traps
constexpr uint16_t MOT_ID_SHORT_STOP           = 20;     // short stop out of play; the dribble, ball 512 ahead
constexpr uint16_t MOT_ID_RUN_TURN             = 23;
constexpr uint16_t MOT_ID_SPRINT               = 24;
constexpr uint16_t MOT_ID_CATCH_UP_RUN         = 31;     // braking, or a synced catch-up run
constexpr uint16_t MOT_ID_RUN_OUT_CRUISE       = 41;     // run-out at cruise speed; no call-out while in it
constexpr uint16_t MOT_ID_RUN_TOUCH            = 43;     // a run that touches the ball on
constexpr uint16_t MOT_ID_BARGE_RUN            = 44;     // the barge of a duel
constexpr uint16_t MOT_ID_STRAFE               = 49;
constexpr uint16_t MOT_ID_STRAFE_BACK          = 51;     // the strafe 49 turns into
constexpr uint16_t MOT_ID_DRAG_BACK_START      = 56;     // drag-back fallback
constexpr uint16_t MOT_ID_RUN_ONTO_BALL        = 57;
constexpr uint16_t MOT_ID_TURN_STEP            = 104;    // a turn whose step counts as 48 up to 96
constexpr uint16_t MOT_ID_RUN_PIVOT            = 183;    // run-in, run pivot, a sprinter's turning stop
constexpr uint16_t MOT_ID_RUN_PIVOT_FAST       = 184;
constexpr uint16_t MOT_ID_PIVOT_SLOW           = 190;
constexpr uint16_t MOT_ID_TURN_IN_PLACE        = 191;    // turn on the spot
constexpr uint16_t MOT_ID_TURN_IN_PLACE_SLOW   = 192;
constexpr uint16_t MOT_ID_SPRINT_WATCHING_BALL = 193;    // sprint looking at the ball
constexpr uint16_t MOT_ID_RUN_PIVOT_SYNCED     = 194;    // run turn or pivot, synced with the run pivot
constexpr uint16_t MOT_ID_TURN_SIDE_ON         = 195;    // turn side-on, brake turn
constexpr uint16_t MOT_ID_STAND_SHORT          = 196;    // a short clip treated as standing
constexpr uint16_t MOT_ID_STRAFE_TURN          = 202;
constexpr uint16_t MOT_ID_BRAKING_TURN         = 208;
constexpr uint16_t MOT_ID_STEP_BACK            = 280;    // start of the run with the ball, stepping back
constexpr uint16_t MOT_ID_SPECIAL_MOVER        = 281;    // facing fixed by 14336
constexpr uint16_t MOT_ID_STEP_AWAY            = 282;    // stepping away (a two-man partner)
constexpr uint16_t MOT_ID_GOAL_STAND_RUN       = 283;    // keeper standing in goal (training); ball-watch start
constexpr uint16_t MOT_ID_SHUFFLE_BACK         = 284;    // shuffling step backward
constexpr uint16_t MOT_ID_SHUFFLE_HALF_BACK    = 285;    // shuffling step half backward
constexpr uint16_t MOT_ID_SHUFFLE_FORWARD      = 287;    // shuffling step forward
constexpr uint16_t MOT_ID_SHUFFLE_SIDEWAYS     = 288;    // shuffling step sideways
constexpr uint16_t MOT_ID_SIDE_RUN             = 295;    // the side run band
constexpr uint16_t MOT_ID_WATCH_JOG            = 301;    // ball-watch jog
constexpr uint16_t MOT_ID_WATCH_JOG_TURNED     = 302;    // ball-watch jog, looking well off the facing
constexpr uint16_t MOT_ID_STAND_BRAKED         = 436;    // treated as standing
constexpr uint16_t MOT_ID_STAND_BRAKING_TARGET = 437;    // standing (braking target)
constexpr uint16_t MOT_ID_SETTLE_TO_STAND      = 546;    // a scene motion cross-faded into standing
constexpr uint16_t MOT_ID_SPRINT_STOP          = 590;    // run pivot, sprinter stop
constexpr uint16_t MOT_ID_RUN_TURN_KEEP_FACING = 596;
constexpr uint16_t MOT_ID_REFEREE_CYCLE        = 597;    // referee move mode 8; the settle cycle step
constexpr uint16_t MOT_ID_WALK_OWN_FACING      = 598;    // walk that carries its own facing in its record
constexpr uint16_t MOT_ID_WALK_SHARP_PIVOT     = 599;    // the own-facing walk, turning sharply
constexpr uint16_t MOT_ID_STOP                 = 601;    // no call-out while in it
constexpr uint16_t MOT_ID_STOP_STRAIGHT        = 603;
constexpr uint16_t MOT_ID_STOP_SHORT           = 604;
constexpr uint16_t MOT_ID_SETTLE_JOG_BACK      = 605;    // rate +/-8 %
constexpr uint16_t MOT_ID_STOP_READY           = 606;    // stop whose end reads as phase readiness
constexpr uint16_t MOT_ID_STAND_SLOWED         = 607;    // treated as standing; a slowing cycle mover
constexpr uint16_t MOT_ID_TURN_ON_SPOT_LARGE   = 638;    // large turn on the spot
constexpr uint16_t MOT_ID_TURN_ON_SPOT_MEDIUM  = 639;    // medium turn on the spot
constexpr uint16_t MOT_ID_BRAKE_NO_JOG_OUT     = 794;    // no jog-out from it when braking
constexpr uint16_t MOT_ID_SLOW_START_PIVOT     = 810;    // run pivot, special-mover slow start
constexpr uint16_t MOT_ID_TURN_ROUND           = 811;    // turn round at moderate speed
constexpr uint16_t MOT_ID_WALK_TURN            = 812;    // walker turn, at walking pace
constexpr uint16_t MOT_ID_WALK_FACING          = 813;    // walking (facing mover)
constexpr uint16_t MOT_ID_WALK_TURN_BACK       = 816;    // walking, turning the back
constexpr uint16_t MOT_ID_CYCLE_TURN           = 818;    // cycle-mover turn
constexpr uint16_t MOT_ID_STAND_WATCH          = 819;    // treated as standing
constexpr uint16_t MOT_ID_STAND_WATCH_ALT      = 820;    // treated as standing
constexpr uint16_t MOT_ID_CARRY_STYLE_A        = 856;    // carry styles 3 and 2
constexpr uint16_t MOT_ID_CARRY_STYLE_B        = 857;    // carry styles 3 and 2
constexpr uint16_t MOT_ID_SETTLE_TO_STAND_B    = 926;    // a scene motion cross-faded into standing
constexpr uint16_t MOT_ID_SHORT_WALK_CYCLE     = 962;    // the walking cycle for a short way to go
constexpr uint16_t MOT_ID_SUB_WALK             = 1033;   // substitution-scene walk
constexpr uint16_t MOT_ID_SUB_WALK_LONG        = 1034;   // substitution-scene walk
constexpr uint16_t MOT_ID_SPECIAL_CYCLE        = 1035;   // special-mover cycle
constexpr uint16_t MOT_ID_SPECIAL_IDLE_A       = 1044;   // special-mover idle
constexpr uint16_t MOT_ID_SPECIAL_SIDEWAYS     = 1289;   // special-mover sideways cycle
constexpr uint16_t MOT_ID_SPECIAL_IDLE         = 1291;   // special-mover idle
constexpr uint16_t MOT_ID_SPECIAL_IDLE_B       = 1292;   // special-mover idle
