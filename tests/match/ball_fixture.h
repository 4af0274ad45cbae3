// Shared set-up of the ball tests: fresh match records, the 23 actors, the
// frame-rate constants of 60 or 50 Hz, a standard dry pitch, the venue data
// of our content (its boards and weather answer the ball) and quiet
// services.
#pragma once

#include <gtest/gtest.h>

#include "prg/match/ball/ball.h"
#include "prg/match/services/ball_svc.h"
#include "prg/match/ball/boards.h"
#include "prg/match/present/fade.h"
#include "prg/match/core/frame_rate.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/match/services/svc_sound.h"
#include "prg/motion/actor.h"
#include "prg/scene/scene.h"

class BallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mtPhaseClear();
        matchState = MatchState{};
        ballObject = BallObject{};
        ballPitchFlags = 0;
        mtFadeReset();
        venueSetUp();
        mtBallServiceSet(nullptr);
        mtSoundServiceSet(nullptr);
        motActorsCreate();
        mtRandomSeedSet(12345);
        setRate(false);
        ballResetToCentre();
        for (auto &t : matchState.lastTouchers)
            t = MT_NO_ACTOR;
        matchState.landingX = matchState.landingZ = BALL_NO_LANDING;
        matchState.landingPubX = matchState.landingPubZ = BALL_NO_LANDING;
    }

    void TearDown() override
    {
        mtFrameRateStart(0);   // the motion time step is shared with later tests
        mtBallServiceSet(nullptr);
        mtSoundServiceSet(nullptr);
    }

    // The scene as a match sets it up: stadium 0, day, dry.
    static void venueSetUp()
    {
        objReset();
        ASSERT_EQ(objVenueInstallDefault(), SCN_OK);
    }

    // The frame-rate set of GameSettings and the roll divisor of a standard pitch.
    static void setRate(bool hz50)
    {
        mtFrameRateStart(hz50 ? 1 : 0);
        ballObject.rollDivisor = gameSettings.rollDivisorBase;
    }

    static void place(float x, float y, float z)
    {
        ballObject.posX = ballObject.prevPosX = x;
        ballObject.posY = ballObject.prevPosY = y;
        ballObject.posZ = ballObject.prevPosZ = z;
    }

    static void motion(uint8_t state, int32_t speed, float vertSpeed, int32_t spin = 0, uint16_t direction = 0)
    {
        ballObject.state = state;
        ballObject.speed = speed;
        ballObject.vertSpeed = vertSpeed;
        ballObject.spin = spin;
        ballObject.direction = direction;
    }

    // The real ball's frame as the ball update runs it outside phase 1.
    static void frame()
    {
        ballObject.prevPosX = ballObject.posX;
        ballObject.prevPosY = ballObject.posY;
        ballObject.prevPosZ = ballObject.posZ;
        ballStepReal(nullptr, 1);
    }

    static PlayerObject *actor(int id) { return &motPlayers[id]; }
};

// Runs a test body at 60 Hz and at 50 Hz.
class BallRateTest : public BallTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        BallTest::SetUp();
        setRate(GetParam());
    }
};
