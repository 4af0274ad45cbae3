// The on-ball tests' match: the AI match with every player parked still on
// his own goal line, the chasers named, the side bytes cleared, and the
// players' ability words taken from a table the test fills.
#pragma once

#include <cstring>

#include "prg/ai/ai_local.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/record/match_random.h"
#include "prg/motion/actor.h"
#include "tests/ai/ai_fixture.h"
#include "prg/match/core/act_states.h"

inline uint32_t g_onBallWords[23][11];
inline uint32_t onBallAbilityWords(const PlayerObject *p, int32_t w) { return g_onBallWords[p->id % 23][(w - 1) % 11]; }

class OnBallMatch : public AiMatch {
protected:
    void SetUp() override
    {
        AiMatch::SetUp();
        std::memset(g_onBallWords, 0, sizeof g_onBallWords);
        MtFlowService flow{};
        flow.abilityWord = onBallAbilityWords;
        mtFlowServiceSet(&flow);
        for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
            PlayerObject *p = player(id);
            p->posX = id <= 11 ? -13000.0f : 13000.0f;
            p->posZ = static_cast<float>((id % 11) * 700 - 3500);
            p->velX = p->velZ = 0.0f;
            p->speed = 0;
            p->actState = ACT_ST_STAND;
            p->ai.passGrade = 0;
            p->ballRequestLevel = 0;
        }
        for (int k = 0; k < 2; k++) {
            matchState.padFocusId[k][0] = k ? 20 : 9;
            matchState.padFocusId[k][1] = k ? 21 : 10;
            cpuSides.holderUnpressed[k] = 0;
            aiScratch.holderFacingAway[k] = 0;
            for (auto &e : aiScratch.orderQueue[k])
                e[0] = 255;
        }
        aiScratch.planLevel = 3;
        gameSettings.matchFrame = 100;
    }
    void TearDown() override { mtFlowServiceSet(nullptr); }
    static PlayerObject *holder() { return player(7); }
    // The ball at rest at (x, z), predicted to stay there; the play
    // reference is the ball's path.
    static void ballAt(float x, float z)
    {
        ballObject.posX = x;
        ballObject.posZ = z;
        ballObject.posY = 0.0f;
        ballObject.contactKind = 0;
        matchState.landingPubX = 0x7fff;
        for (int i = 0; i < BALL_PRED_FRAMES; i++) {
            ballObject.predX[i] = x;
            ballObject.predZ[i] = z;
            ballObject.predY[i] = 0.0f;
        }
        // As the ball step keeps them: toward the goal each side attacks.
        for (int side = 0; side < 2; side++)
            ballObject.sideGoalAngle[side] =
                static_cast<uint16_t>(mtAngleTo(x, z, side ? -13465.0f : 13465.0f, 0.0f));
    }
    // A player moved to (x, z), with a fresh lane-test cache and every
    // actor's distances and angles.
    static void put(int id, float x, float z)
    {
        player(id)->posX = x;
        player(id)->posZ = z;
        gameSettings.matchFrame += 1;
        perceive();
    }
    // Ability word w (0-10) of a player.
    static void word(int id, int w, uint32_t v) { g_onBallWords[id][w] = v; }
};
