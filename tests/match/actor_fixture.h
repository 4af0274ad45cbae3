// Shared set-up of the actor tests: 23 shown actors in a 4-4-2 on a fresh
// match in play, free controller slots, a ball at rest at the centre spot and
// the stand-in services.
#pragma once

#include <gtest/gtest.h>

#include "prg/match/core/frame_rate.h"
#include "prg/match/core/actors.h"
#include "prg/match/core/actors_ball.h"
#include "prg/match/ball/ball.h"
#include "prg/match/act/act.h"
#include "tests/match/ball_place.h"
#include "prg/match/core/match.h"
#include "prg/match/people/pads.h"
#include "prg/match/standin/stand_states.h"
#include "tools/match_standin/standin.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/actor.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"
#include "prg/motion/motion_files.h"
#include "tools/mkdata/motion/gen_motion_content.h"

// The motion catalogue as mkdata makes it, built once per test process: the
// action states start and wait for real clips.
inline const std::vector<MotContentFile> &actorTestContent()
{
    static std::vector<MotContentFile> files;
    static bool built = false;
    std::string err;
    if (!built) {
        EXPECT_TRUE(motBuildContent(&files, &err)) << err;
        built = true;
    }
    return files;
}

inline void actorTestMotionsInstall()
{
    const std::vector<MotContentFile> &files = actorTestContent();
    for (int bank : {0, 1, 2, 3, 7}) {
        for (const MotContentFile &f : files) {
            if (f.fileId != motFixedBankFile(bank))
                continue;
            char msg[160];
            ASSERT_EQ(motBankInstall(bank, f.bytes.data(), f.bytes.size(), msg, sizeof msg), 0) << msg;
        }
    }
}

// Puts the set-piece pack of a motion set into bank 4.
inline void actorTestSetPackInstall(int set)
{
    for (const MotContentFile &f : actorTestContent()) {
        if (f.fileId != motSetFile(set))
            continue;
        char msg[160];
        ASSERT_EQ(motBankInstall(4, f.bytes.data(), f.bytes.size(), msg, sizeof msg), 0) << msg;
    }
}

// Ability word 11 of a 183 cm player: the height field (top 6 bits) is the
// height in cm - 148.  183 cm is the body the contact tracks and the
// skeleton are laid out for, so his contact points are the tracks' own.
constexpr uint32_t ACT_TEST_WORD11_183CM = 35u << 26;

// Every player 183 cm tall, his other ability words 0 (the quiet flow gives
// 148 cm): for tests whose ball heights and distances are measured for that
// body.  ActorTest's TearDown puts the quiet flow back.
inline void actorTestBodiesOf183()
{
    static MtFlowService flow{};
    flow.abilityWord = [](const PlayerObject *, int32_t w) { return w == 11 ? ACT_TEST_WORD11_183CM : 0u; };
    mtFlowServiceSet(&flow);
}

class ActorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        standinResetAll();
        standin.logOn = false;
        actorTestMotionsInstall();
        // No set-piece pack: a test that wants one installs it, and one
        // left by an earlier test would change the motions the set-piece
        // states choose.
        motFreeBank(4);
        motActorsCreate();
        mtPadSlotsReset();
        mtActionStatesInstallDefaults();
        mtStandCallsClear();
        mtActionsServiceSet(nullptr);
        mtKeeperServiceSet(nullptr);
        mtKeeperDispatcherSet(nullptr);   // a runner set-up before may have left the keeper's own
        mtTeamAiServiceSet(nullptr);
        mtCpuAiServiceSet(nullptr);
        mtFlowServiceSet(nullptr);
        motSetSpeedDriven(actUsesContactPlan);   // as the match installs it
        motSetStartSpeedKept(actKeepsStartSpeed);
        ballObject = BallObject{};
        ballTestPlace(0.0f, 0.0f);
        mtRestartPlaced = 1;
        mtFrameRateStart(0);
        static const float shape[11][2] = {
            {-12600, 0},     {-8000, -5200}, {-8400, -1800}, {-8400, 1800}, {-8000, 5200}, {-4200, -5600},
            {-4600, -1900},  {-4600, 1900},  {-4200, 5600},  {-1200, -900}, {-1500, 1400},
        };
        for (int id = 0; id < MOT_ACTOR_COUNT; id++) {
            PlayerObject *p = &motPlayers[id];
            p->motion->live = 1;
            p->actState = ACT_ST_RUN_TO_TARGET;
            if (id == 0) {
                p->actState = ACT_ST_REFEREE;
                continue;
            }
            int k = (id - 1) % 11;
            float sign = p->side ? -1.0f : 1.0f;
            p->posX = p->targetX = sign * shape[k][0];
            p->posZ = p->targetZ = sign * shape[k][1];
            p->squadSlot = static_cast<uint8_t>(k);
            p->positionCode = static_cast<uint8_t>(k == 0 ? 0 : k < 5 ? 3 : k < 9 ? 15 : 30);
        }
        matchState.ballOwnerId = 0;
        matchState.lastTouchers[0] = 255;
        matchState.landingX = matchState.landingZ = 0x7fff;
        matchState.landingPubX = matchState.landingPubZ = 0x7fff;
        for (auto &f : matchState.padFocusId)
            f[0] = f[1] = 0;
        mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    }

    void TearDown() override { mtFlowServiceSet(nullptr); }

    static PlayerObject *actor(int id) { return &motPlayers[id]; }

    // Puts a player on the ground at (x, z), facing and heading f.
    static void standAt(PlayerObject *q, float x, float z, uint16_t f)
    {
        q->posX = x;
        q->posZ = z;
        q->posY = 0.0f;
        q->facing = q->heading = f;
    }
    // Places actor id at (x, z) facing and heading f, running at `speed`,
    // with `motion` started at frame 0.
    static PlayerObject *placeActor(int id, float x, float z, uint16_t f, int32_t speed, uint16_t motion = 19)
    {
        PlayerObject *p = actor(id);
        p->posX = x;
        p->posZ = z;
        p->facing = p->heading = f;
        p->speed = speed;
        p->motion->live = 1;
        motStart(p->motion.get(), motion, 0.0f);
        return p;
    }
    // The ball still on the ground at (x, z), all its prediction there.
    static void ballPointAt(float x, float z)
    {
        ballObject.posX = x;
        ballObject.posZ = z;
        ballObject.posY = 0.0f;
        ballObject.speed = 0;
        for (int i = 0; i < BALL_PRED_FRAMES; i++) {
            ballObject.predX[i] = x;
            ballObject.predZ[i] = z;
            ballObject.predY[i] = 0.0f;
            ballObject.predSpeed[i] = 0;
        }
    }

    // Slot i on a port for a team; style 0 follows line-up slot `lineup`.
    static void slot(int i, uint8_t port, uint8_t team, uint8_t style, uint8_t lineup = 0)
    {
        PadSlot &s = mtPadSlots[i];
        s.port = port;
        s.team = team;
        s.switchStyle = style;
        s.lineupSlot = lineup;
        s.actor = MT_NO_ACTOR;
    }
};
