// The run tracker's steps and sub-step handlers (cmt_run.cpp runs them,
// cmt_run_steps.cpp holds the sub-steps).
#pragma once

#include "prg/commentary/commentary.h"

struct PlayerObject;

enum : int32_t {
    CMT_RUN_START, CMT_RUN_FOLLOW, CMT_RUN_SEGMENT, CMT_RUN_CENTRAL, CMT_RUN_WIDE, CMT_RUN_TO_SAY,
    CMT_RUN_CHECKS, CMT_RUN_STRAIGHT, CMT_RUN_SIDEWAYS, CMT_RUN_SAY, CMT_RUN_WAIT, CMT_RUN_STEPS,
    CMT_BAND_BACK = 3,   // a heading back toward his own half
};

// The direction band of the player's heading in his attack frame: 0 toward
// the goal he attacks, 1 and 2 the two diagonals, CMT_BAND_BACK backward.
int32_t cmtRunBand(const PlayerObject &p);

int32_t cmtRunPastKeeper(void);
int32_t cmtRunInBehind(void);
int32_t cmtRunTackleThreat(void);
int32_t cmtRunMotionCheck(void);
int32_t cmtRunCrossRecent(void);
int32_t cmtRunSkilful(void);
int32_t cmtRunScoreSituation(void);
int32_t cmtRunWing(void);
int32_t cmtRunBoxCount(void);
int32_t cmtRunLaneSwitch(void);
int32_t cmtRunChoose(void);
int32_t cmtRunSideways(void);
