// The set-piece state tests' fixture: the actor fixture at 60 frames a
// second, with a penalty taker waiting at the spot and his run-up count.
#pragma once

#include "tests/match/actor_fixture.h"

#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/state/st_setpiece.h"
#include "prg/motion/locomotion.h"

class SetPieceStates : public ActorTest {
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        gameSettings.frameRate = 60;
    }
    static void inPhase(int ph) { mtPhaseSet(MT_LEVEL_PHASE, ph); }
    // The penalty taker (id 2, side 0) waiting for his aim at the spot.
    static PlayerObject *penaltyTaker(int cpu)
    {
        inPhase(MT_PHASE_PENALTY);
        ballTestPlace(10649.0f, 0.0f);
        PlayerObject *t = actor(2);
        t->posX = 10049.0f;
        t->posZ = 0.0f;
        t->facing = t->heading = 0;
        t->actState = ACT_ST_PENALTY_KICK;
        t->actSub = 1;
        t->cpuCapable = uint8_t(cpu);
        t->padSlot = MOT_NO_PAD;
        t->inputHeld = t->inputPressed = 0;
        matchState.kickerId = 2;
        matchState.secondActorId = 12;
        matchState.stoppageFrames = 0;
        motStart(t->motion.get(), MOT_ID_STAND, 0.0f);
        return t;
    }
    // Frames until the taker leaves the wait (sub-state 1); -1 after `limit`.
    static int framesToRunUp(PlayerObject *t, int limit)
    {
        for (int f = 1; f <= limit; f++) {
            actStatePenaltyKick(t);
            if (t->actSub != 1)
                return f;
        }
        return -1;
    }
};
