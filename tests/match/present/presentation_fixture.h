// The presentation tests' fixture: the recording stand-ins cleared, every
// actor numbered on his side's squad slot, still at the centre on a fresh
// motion, no player records and a dry pitch.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "prg/match/ball/boards.h"
#include "prg/match/people/squad.h"
#include "prg/motion/actor.h"
#include "tools/match_standin/standin.h"

class Presentation : public ::testing::Test {
protected:
    void SetUp() override
    {
        standinResetAll();
        for (int32_t a = 0; a < MOT_ACTOR_COUNT; a++) {
            motPlayers[a].id = uint8_t(a);
            motPlayers[a].motion.index = uint8_t(a);
            *motPlayers[a].motion = MotionInstance{};
            motPlayers[a].team = a < 12 ? 0 : 1;
            motPlayers[a].squadSlot = uint8_t(a < 12 ? a : a - 11);
            motPlayers[a].posX = motPlayers[a].posY = motPlayers[a].posZ = 0.0f;
            motPlayers[a].facing = motPlayers[a].heading = 0;
        }
        std::memset(mtPlayerRecords, 0, sizeof mtPlayerRecords);
        ballPitchFlags = 0;
    }
};
