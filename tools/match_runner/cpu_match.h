// A computer-v-computer match in play, for the runner's --matches and the
// AI tests: the runner's set-up with the motion catalogue, both sides run by
// the computer from their kick-off places, the ball at the centre spot owned
// by side 0's centre forward, and the play phase with the stand-in frame of
// play (until the kick-off phase plays it for real).  Every frame calls the
// observer, and the report counts frames per behaviour and plan code.
#pragma once

#include <cstdint>

#include "tools/match_standin/setup.h"

struct CpuMatchReport {
    uint32_t frames;
    uint32_t behaviourFrames[256];   // player-frames of players 1-22 per behaviour code
    uint32_t planFrames[256];        // frames of the ball owner in behaviour 12, per plan code
    uint32_t watchdogReports;        // actors the motion watchdog reported (10 s stuck)
    uint32_t longestPhaseRun;        // most frames the scene, phase and step stayed unchanged
    uint8_t  longestPhase[3];        // that scene, phase and step
    uint64_t hash;                   // the state hash after the last frame
    // Per side: passes played (tried) and those his team kept the ball
    // after (completed), shots and shots on target, as the match's
    // statistics count them (event_counts.h); goals; and the ball owner's
    // frames per plan.
    uint32_t passesTried[2], passesCompleted[2];
    uint32_t shots[2], shotsOnTarget[2];
    uint32_t goals[2];
    uint32_t sidePlanFrames[2][16];
    // Per side: crosses (the wing play's cross button) and long balls (the
    // long-ball plan's kick button) asked for by a holder, and those struck;
    // the long balls struck that a team-mate or an opponent took next.
    uint32_t crossesAsked[2], crosses[2];
    uint32_t longBallsAsked[2], longBalls[2], longBallsToMate[2], longBallsToOpponent[2];
    // Most frames one computer holder kept the same plan and input word.
    uint32_t longestHolderHold;
};

// The counts for the runner's match line: "goals 1-0 passes 12/30 9/25
// shots 1/2 0/1 crosses 2/3 0/1 long balls 1-0/2 0-0/0 holder hold 140
// plans 1:70% 10:20% ... | ..." (per side completed/tried, on
// target/shots, crosses struck/asked, long balls to a team-mate - to an
// opponent / asked, the longest hold in frames, the plan shares of side 0
// then side 1).
void runnerCpuMatchCounts(const CpuMatchReport &report, char *out, int size);

typedef void (*CpuMatchObserver)(uint32_t frame, void *ctx);

// Sets the match up with the sides at computer level `level` (the game
// options' default when not given); false (with a message on stderr) when
// the runner's set-up fails.
bool runnerCpuMatchStart(uint32_t seed, int fps, uint8_t level = standinSetupDefaults().cpuLevel);
// Plays `frames` frames of the started match into *report.
void runnerCpuMatchPlay(uint32_t frames, CpuMatchReport *report, CpuMatchObserver observer, void *ctx);
