// The challenge training's own play: the ball placement before a drill's
// free kick or penalty, the drill's free-kick set-up, and the lesson input
// filters.  The match reaches these through its handler table
// (MatchHandlers); trnHandlersInstall fills those entries.
#pragma once

#include <cstdint>

struct PlayerObject;

// Training ball placement.
void    mtPhase13();
int32_t mtPhase13Enter();
void    mtPhase13BenchPlayers();
void    mtPhase13TakerHook(PlayerObject *taker);
// 1 when (x, z) is a valid point for the placed ball.
int32_t mtPhase13ValidSpot(int32_t x, int32_t z);

// The lesson record of the training scene: the stage word and the lock word.
struct LessonInputRecord {
    uint32_t stage;
    uint32_t lock;
};
void actTrainingInputFilter(const LessonInputRecord *lesson, PlayerObject *player);
// The filter on the match's lesson record (MatchState lessonInput): the
// hook the training input path calls.
void actTrainingInputFilterHook(PlayerObject *player);

// Fills the training entries of MatchHandlers.  Called where the match
// phases fill theirs (the game's wiring, the runner's and the tests' set-up).
void trnHandlersInstall();
