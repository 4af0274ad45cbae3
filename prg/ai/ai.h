// The computer's football intelligence: the team and off-ball AI (team/)
// and the on-ball AI (onball/), with the zone and band tests both share.
//
// The match reaches the AI only through its service tables (svc_actors.h,
// svc_ai_support.h, svc_preplay.h): aiInstall fills them, so the match core
// never links this library and the AI calls the match directly.
#pragma once

#include <cstdint>

// Fills the match's team-AI, on-ball AI, AI support and pre-play entries
// that the AI has built, and adds AiScratch and the per-side on-ball record
// to the match's state blocks.  Entries of unbuilt parts keep the match's
// stand-ins.
void aiInstall();
// The match set-up's reset of the AI records: AiScratch and the on-ball
// side record cleared, the preference orders loaded, every player's breath
// pool filled.
void aiMatchReset(int32_t fastPlay);
// The team setting or team-AI verdict `item` (MT_TACTIC_*) for a side, as
// the pressing and covering states read it; 0 for an unknown item.
int32_t aiTacticValue(int32_t side, int32_t item);

// The frame-rate mode and its constant set are the match's
// (prg/match/core/frame_rate.h).

// Calls of the AI's stand-ins and of the team step's scheduled operations,
// for the tests and the runner.  Not part of the match state.
enum AiScheduledOp : uint8_t {
    AI_OP_CHASER_UPDATE, AI_OP_NEAR_BALL_UPDATE, AI_OP_TEAM_SHAPE, AI_OP_SHAPE_TRACKER, AI_OP_SIDE_WATCH,
    AI_OP_GRADE_OWNER, AI_OP_GRADE_OTHER,
    AI_OP_TEAM_ROLES, AI_OP_CHALLENGE_SLOT, AI_OP_FLANK_RUNNER_MARKING, AI_OP_TACTIC_MARKING,
    AI_OP_ZONAL_MARKING, AI_OP_PRESS_SLOT, AI_OP_REINFORCE_MARKING, AI_OP_MARKED_BY, AI_OP_GOAL_COVER_SLOT,
    AI_OP_SET_PIECE_RECRUIT,
    AI_OP_ANCHOR_COVER, AI_OP_CARRY_RUN_SLOT, AI_OP_SUPPORT_RUNNERS, AI_OP_OUTLET_SLOT, AI_OP_SECOND_PRESS_SLOT,
    AI_OP_JOIN_SLOTS, AI_OP_TASK_SLOTS, AI_OP_FORWARD_RUN_SLOT, AI_OP_DEEP_RUN_SLOT, AI_OP_SECTOR_RUNS,
    AI_OP_LATE_RUN_SLOT, AI_OP_TIREDNESS, AI_OP_EVAL_TICK,
    AI_OP_DEFENDER_JOIN, AI_OP_ALERT, AI_OP_FACING_AWAY, AI_OP_GRID, AI_OP_ATTACK_COUNTERS, AI_OP_BALL_COUNTERS,
    AI_OP_STRATEGY_KEYS,
    AI_OP_COUNT,
};

struct AiCallCounts {
    uint32_t op[AI_OP_COUNT];      // scheduled operations run by the team step
    uint32_t behaviour[56];        // runs of stand-in behaviour handlers, by code
};
extern AiCallCounts aiCalls;
void aiCallsClear();
