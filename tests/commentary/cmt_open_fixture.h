// The open-play remarks' tests: the in-play phase with an empty pending
// list, players placed by id (ids 1-11 attack toward +x), the touch
// histories set as the in-play phase would leave them, and a voice whose
// busy state and remaining length a test steers.
#pragma once

#include "tests/commentary/cmt_play_fixture.h"

#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/motion/actor.h"

#include <cstring>
#include <initializer_list>

class CmtOpenPlay : public CmtPlayTest {
protected:
    void SetUp() override;
    void TearDown() override;
    static void place(int32_t id, float x, float z);
    // The newest touchers, newest first, as both the match and the
    // commentary's histories hold them; the first is the ball owner.
    static void touchers(std::initializer_list<uint8_t> ids);
    // The touch kinds, newest first.
    static void kinds(std::initializer_list<uint8_t> k);
    // Runs fn n times, as the pending list would.
    static void run(CmtFn fn, int32_t n = 1);
    static bool pending(CmtFn fn) { return cmtPendingHas(fn) != 0; }
    // Every group available again, as at a session's start.
    static void groupsReset()
    {
        cmtFlagSet(0, 0);
        cmtPhrasesResetAll();
    }
    // The voice: busy, with this many units of the current clip left.
    static void voice(int32_t busy, int32_t remaining);
    // The groups asked for since the last clear, said or not (a request of
    // no group, which is always refused, left out).
    static std::vector<int32_t> asked();
};
