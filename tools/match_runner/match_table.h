// Whole matches played by the computer AI (or the acting puppets), seed
// after seed, for the runner's --matches, its statistics script and the
// restart benchmark: per match the
// result, fouls, cards, restarts by kind, shots, cautions, sendings-off,
// injuries, substitutions, frames and the state hash at the end, per team the
// totals, and whether the two teams' totals agree.  One team of the database
// plays on both sides, so each side's totals estimate the same thing.
#pragma once

#include <cstdint>
#include <cstdio>

#include "tools/match_standin/setup.h"

enum : int32_t {
    MT_TABLE_KINDS = 7,   // free kick, throw-in, corner, goal kick, penalty, offside, kick-off after a goal
};

struct MatchTableRow {
    uint32_t seed;
    uint32_t frames;             // displayed frames to the final whistle (or to the stall)
    uint8_t  stalled;            // 1: no change of scene, phase or step for too long
    uint8_t  stallPhase[3];
    int32_t  goals[2], fouls[2], cards[2], shots[2];
    // Per team, as the match's statistics count them (event_counts.h):
    // shots on target, passes played and those his team kept the ball after.
    int32_t  onTarget[2], passes[2], passesCompleted[2];
    // Per team: cautions and sendings-off (of the cards), players injured
    // (an injury with days of absence) and substitutions made.
    int32_t  cautions[2], sendingsOff[2], injuries[2], subs[2];
    int32_t  restarts[2][MT_TABLE_KINDS];   // by the team that takes the restart
    uint32_t phaseFrames[27];    // displayed frames spent in each phase
    uint64_t restartFrames[27];  // match frames simulated in each restart phase (restart walks included)
    // Keeper saves (a keeper in a save state becomes the ball's newest
    // toucher), frames of play each team owned the ball, the shoot-out's
    // goals, and the freezes seen: an actor in one state and sub-state with
    // a finished clip for over 10 s, a non-play phase step over 60 s, ball
    // and owner unchanged for 15 s of play, the frame cap reached.
    int32_t  saves[2];
    uint32_t possession[2];
    int32_t  shootoutGoals[2];
    uint8_t  shootout;           // 1 when the match went to a shoot-out
    uint8_t  capped;
    uint32_t frozenActor, frozenStep, frozenBall;
    uint16_t frozenWhat[4];      // the first frozen actor: id, state, sub-state, motion
    uint32_t frozenBallFrame;    // the first frozen ball: the displayed frame it was reported, and its owner
    uint8_t  frozenBallOwner;
    // Highlights: clips taken during the match (each change of the store),
    // and those still stored at the end, in all and by record type 0-6.
    int32_t  highlightsTaken, highlightsStored;
    // Keepers' throws and rolls (a keeper entering the throw state), the
    // restarts whose taker came to stand ready, those of them with the
    // referee taking part and placed (in his own state), and the periods
    // that ended on whistle rule 10 (the ball at rest in the net).
    int32_t  keeperThrows[2];
    int32_t  restartsReady, refereePlaced;
    int32_t  rule10Whistles;
    int32_t  highlightsByType[7];
    // With the commentary (--commentary): requests and those said, clips,
    // the goals it did not follow to their kick-off or the match end, the
    // stretches of play it missed, the open-play remarks said by family
    // (passes, runs, shots, keepers, crosses) and the stoppages that found a
    // remark of play still pending; the introduction's remarks said, the
    // breaks and those left unspoken, the timed remarks said, and whether
    // the match end reached the hand-off.
    uint8_t  commentary;
    int32_t  cmtRequests, cmtSaid, cmtClips, cmtGoalsUnfollowed, cmtMissed;
    int32_t  cmtOpenPlay[5];
    int32_t  cmtPendingKept;
    int32_t  cmtIntro, cmtBreaks, cmtBreaksUnspoken, cmtTimed, cmtEnded;
    uint64_t hash;               // the state hash when the match ended (or stalled or reached the cap)
};

// A batch of --matches: the fixture's length, extra time, shoot-out, goal
// rule, match type and presentation, the computer level the sides play at,
// the acting puppets in place of the AI (--act), and --check.
struct MatchTableRun {
    uint32_t seed = 1, n = 1;
    int      fps = 60;
    uint32_t frames = 0, stallFrames = 3000;
    uint8_t  extraTime = 0, shootout = 0;
    uint8_t  matchLength = standinSetupDefaults().matchLength;
    uint8_t  goalRule = standinSetupDefaults().goalRuleExtraTime;
    uint32_t matchType = standinSetupDefaults().matchType;
    uint8_t  presentation = standinSetupDefaults().presentation;
    uint8_t  level = standinSetupDefaults().cpuLevel;
    uint8_t  refereeOn = 1, injuriesOn = 1;   // --no-referee, --no-injuries turn them off
    bool     act = false;
    bool     check = false;
    uint32_t jobs = 1;                  // processes playing the batch side by side
    int32_t  commentary = -1;           // the commentary's language, -1 without it
    void   (*afterSetUp)() = nullptr;   // run once each match is set up (the benchmark's timers)
};

// A restart phase's taker stands ready at the ball in this step of the
// phase (free kick, throw-in, corner, goal kick, penalty); 255 for any
// other phase.
uint8_t runnerRestartReadyStep(uint8_t phase);

// The kind names in table order, and the phase of each kind (255 for the
// kick-off after a goal, counted from the goals).
extern const char *const  kMatchTableKindNames[MT_TABLE_KINDS];
extern const uint8_t      kMatchTableKindPhases[MT_TABLE_KINDS];

// Plays one whole match of seed at fps (frames caps it, 0 for the runner's
// limit) with the computer AI at the default level; false only when the
// set-up fails.
bool runnerTableMatch(uint32_t seed, int fps, uint32_t frames, uint32_t stallFrames, MatchTableRow *row);
// The same with the batch's fixture (extra time, shoot-out).
bool runnerTableMatchRun(const MatchTableRun &run, uint32_t seed, MatchTableRow *row);
// --matches: n matches from seed on, a line each, then the totals, the
// agreement of the two teams and the closing note.  Returns the exit status
// (0, 1 when a set-up failed, 3 when a match stalled).
int runnerMatchTable(FILE *out, uint32_t seed, uint32_t n, int fps, uint32_t frames, uint32_t stallFrames);
int runnerMatchTableRun(FILE *out, const MatchTableRun &run);

// A side's share of the frames of play it owned the ball, in percent (50
// when nobody owned it).
int32_t runnerPossessionPct(const MatchTableRow &r, int t);
