// Motion ids of the scenes: the celebrations, the fouled and the injured
// lying and getting up, the shoot-out and the walks at the end of a period.
// The ids of the style set in bank 5 (1434-1481) keep their numbers: which
// clip an id holds depends on the style set the scene loaded.
#pragma once

#include <cstdint>

constexpr uint16_t MOT_ID_SHOOTOUT_KICK         = 1027;   // the shoot-out taker's kick
constexpr uint16_t MOT_ID_LOOK_AROUND          = 1090;   // standing and looking about: a bystander or idler of a scene
constexpr uint16_t MOT_ID_FOULED_FALL_LONG      = 1105;   // the scene fall the referee's outcome tests
constexpr uint16_t MOT_ID_FOUL_CUED_WALK        = 1148;   // a cued walker of the foul scene
constexpr uint16_t MOT_ID_HURT_LYING            = 1153;
constexpr uint16_t MOT_ID_HURT_LYING_LOOP       = 1154;
constexpr uint16_t MOT_ID_PERIOD_END_JOG        = 1235;
constexpr uint16_t MOT_ID_PERIOD_END_WALK       = 1236;
constexpr uint16_t MOT_ID_CELEB_TURNING_GESTURE = 1252;
constexpr uint16_t MOT_ID_CELEB_ACTION_WALK     = 1253;
constexpr uint16_t MOT_ID_SHOOTOUT_KEEPER_HOLD  = 1268;   // shoot-out keeper holding, reacting
constexpr uint16_t MOT_ID_SCORER_RUN_OFF        = 1282;
constexpr uint16_t MOT_ID_SCORER_STAND          = 1303;   // standing after a performance; run-off from standing
constexpr uint16_t MOT_ID_SCORER_TURN_AWAY      = 1319;
constexpr uint16_t MOT_ID_SCORER_BECKON         = 1320;   // stands still while he beckons; run-off stop
constexpr uint16_t MOT_ID_TURN_AWAY_FROM_MATE   = 1321;
constexpr uint16_t MOT_ID_IDLE_GESTURE          = 1323;
constexpr uint16_t MOT_ID_CELEB_PAIR_POSE_END   = 1327;
constexpr uint16_t MOT_ID_CELEB_PARTNER_POSE    = 1328;
constexpr uint16_t MOT_ID_INJURED_LYING         = 1334;
constexpr uint16_t MOT_ID_CELEB_ACTION_RUN      = 1346;   // an action motion with a repeat
