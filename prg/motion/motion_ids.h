// Motion ids the game code starts or tests by name: the clips of the
// catalogue that many places share (standing, walking, running, the slides
// and their get-ups, falls and stumbles) here, each family of clips in its
// own header below.  The catalogue's ranges and the standing and jogging ids
// are in motion_record.h; scripts/check_motion_numbers.py fails on a bare
// number where a name exists.
#pragma once

#include <cstdint>

#include "prg/motion/motion_ids_fall.h"
#include "prg/motion/motion_ids_keeper.h"
#include "prg/motion/motion_ids_kick.h"
#include "prg/motion/motion_ids_move.h"
#include "prg/motion/motion_ids_scene.h"

// Standing, walking and running.
constexpr uint16_t MOT_ID_STAND_STOPPAGE   = 1161;  // standing while play is stopped; settled after a fall
constexpr uint16_t MOT_ID_SCENE_REST       = 640;   // a scene actor's resting motion
constexpr uint16_t MOT_ID_KEEPER_STAND     = 318;   // the keeper standing
constexpr uint16_t MOT_ID_WALK             = 808;
constexpr uint16_t MOT_ID_RUN_CYCLE        = 585;   // the ready-run cycle
constexpr uint16_t MOT_ID_RUN_WITH_BALL    = 847;
constexpr uint16_t MOT_ID_TURN_ON_SPOT     = 798;   // standing turn out of the standing motion
constexpr uint16_t MOT_ID_JOCKEY_STEP      = 664;   // pull-back or jockeying step
constexpr uint16_t MOT_ID_BENCH_IDLE       = 1111;  // on the bench, where the venue has one

// Slides and getting up.
constexpr uint16_t MOT_ID_SLIDE_ACROSS     = 618;   // across the ball's path
constexpr uint16_t MOT_ID_SLIDE_LONG       = 619;
constexpr uint16_t MOT_ID_SLIDE_LONG_TURNED = 620;  // aim well off the facing
constexpr uint16_t MOT_ID_SLIDE_ACROSS_ON  = 621;   // across the path, sending the ball on
constexpr uint16_t MOT_ID_SLIDE_ACROSS_HIGH = 622;  // across the path, ball above the knee
constexpr uint16_t MOT_ID_SLIDE_STRAIGHT   = 623;
constexpr uint16_t MOT_ID_SLIDE_STRAIGHT_TURNED = 624; // aim well off the facing
constexpr uint16_t MOT_ID_SLIDE_HIGH_BALL  = 625;   // for a ball above knee height
constexpr uint16_t MOT_ID_SLIDE_LOOSE_BALL = 626;   // at a loose ball or a chaser's feet
constexpr uint16_t MOT_ID_SLIDE_ALONGSIDE  = 859;   // alongside a dribbler
constexpr uint16_t MOT_ID_SLIDE_FROM_SIDE  = 860;
constexpr uint16_t MOT_ID_SLIDING_TACKLE   = 687;
constexpr uint16_t MOT_ID_BODY_BLOCK       = 660;
constexpr uint16_t MOT_ID_GET_UP           = 614;   // a slider getting up
constexpr uint16_t MOT_ID_GET_UP_TURNING   = 615;
constexpr uint16_t MOT_ID_STAND_UP         = 542;   // getting up after a fall to the front

// Falls and stumbles.
constexpr uint16_t MOT_ID_KNOCKED_BACK     = 270;
constexpr uint16_t MOT_ID_KNOCKED_FRONT    = 271;
constexpr uint16_t MOT_ID_STUMBLE_FORWARD  = 272;
constexpr uint16_t MOT_ID_STUMBLE_AROUND   = 273;
constexpr uint16_t MOT_ID_STUMBLE_SIDE     = 274;
