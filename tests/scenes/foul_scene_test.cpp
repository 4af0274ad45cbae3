// The foul scenes in a running match: every referee scene with every foul
// outcome at both frame rates plays to its end and hands back to the
// restart, cards are shown at their frames (the second caution in every
// card set), nobody is left holding an ended motion, and the set-up puts
// the principals on their marks.
#include <gtest/gtest.h>

#include <cmath>

#include "prg/match/ball.h"
#include "prg/match/foul.h"
#include "prg/match/match.h"
#include "prg/match/people.h"
#include "prg/match/records.h"
#include "prg/match/scenes/foul_local.h"
#include "prg/match/squad.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "tools/match_runner/runner_setup.h"

namespace {

enum : uint8_t { OFFENDER = 4, VICTIM = 16 };

int32_t foulNoTouch(PlayerObject *, int32_t) { return 0; }
int32_t foulNoBlock(PlayerObject *) { return 0; }

bool foulTickUntil(uint8_t phase, int32_t step, int frames)
{
    for (int f = 0; f < frames; f++) {
        mtMatchTick();
        if (mtPhaseGet(MT_LEVEL_SCENE) == MT_SCENE_MATCH && mtPhaseGet(MT_LEVEL_PHASE) == phase &&
            (step < 0 || mtPhaseGet(MT_LEVEL_STEP) == step))
            return true;
    }
    return false;
}

// Actor sub-states that hold their last pose by design.
bool holdsPose(const PlayerObject *p)
{
    return (p->actState == 50 && p->actSub == 9) || (p->actState == 72 && (p->actSub == 9 || p->actSub == 11)) ||
           (p->actState == 225 && (p->actSub == 6 || p->actSub == 13));
}

struct SceneRun {
    int32_t endPhase = -1;
    bool    cardShown = false;
    int32_t refereeCardMotion = 0;
    int32_t longestHeld = 0;      // frames an actor held an ended clip outside a pose
    int32_t heldActor = -1;
};

class FoulScene : public ::testing::TestWithParam<int> {
protected:
    void start(int fps)
    {
        RunnerSetup setup;
        setup.fps = fps;
        setup.seed = 11;
        setup.motions = 1;
        ASSERT_TRUE(runnerSetup(setup));
        runnerActorsShow();
        ballContactRoutinesSet(foulNoTouch, foulNoBlock);
        ASSERT_TRUE(foulTickUntil(MT_PHASE_IN_PLAY, -1, 600));
    }
    void TearDown() override { ballContactRoutinesSet(nullptr, nullptr); }

    // A foul at (x, z) whose referee scene is `kind` with the foul kind
    // `outcome` and the scene flags `flags`; ticks up to the scene's start.
    void forceFoul(uint8_t kind, uint16_t outcome, uint8_t flags, float x, float z)
    {
        motPlayers[OFFENDER].posX = x;
        motPlayers[OFFENDER].posZ = z;
        motPlayers[VICTIM].posX = x + 300.0f;
        motPlayers[VICTIM].posZ = z;
        mtFoulRecord(OFFENDER, VICTIM, 2, 0, x, z, 1);
        ASSERT_TRUE(foulTickUntil(MT_PHASE_FOUL, 2, 1200));
        MtFoulScene &f = mtPeople.foul;
        f.outcome = kind;
        f.sceneKind = outcome;
        f.variant = flags;
        motPlayers[OFFENDER].posX = x;
        motPlayers[OFFENDER].posZ = z;
        motPlayers[VICTIM].posX = x + 300.0f;
        motPlayers[VICTIM].posZ = z;
    }

    // Plays the scene to the restart that follows it.
    SceneRun play()
    {
        SceneRun run;
        int32_t held[MOT_ACTOR_COUNT] = {};
        for (int frame = 0; frame < 4000; frame++) {
            mtMatchTick();
            uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE);
            if (phase == MT_PHASE_FREE_KICK || phase == MT_PHASE_PENALTY) {
                run.endPhase = phase;
                break;
            }
            if (phsFoulFlags() & PHS_FOUL_CARD_SHOWN)
                run.cardShown = true;
            const PlayerObject *ref = &motPlayers[0];
            if (ref->actState == 225 && ref->actSub == 0)
                run.refereeCardMotion = ref->motion->motionId;
            if (phase != MT_PHASE_FOUL || mtPhaseGet(MT_LEVEL_STEP) != 4)
                continue;
            for (int id = 0; id < MOT_ACTOR_COUNT; id++) {
                const PlayerObject *p = &motPlayers[id];
                bool scene = p->actState == 50 || p->actState == 72 || p->actState == 225;
                bool stuck = scene && !holdsPose(p) && motIsFinished(p->motion.get()) &&
                             !motIsCyclic(p->motion->motionId);
                held[id] = stuck ? held[id] + 1 : 0;
                if (held[id] > run.longestHeld) {
                    run.longestHeld = held[id];
                    run.heldActor = id;
                }
            }
        }
        return run;
    }
};

TEST_P(FoulScene, EveryKindAndOutcomeEndsInTheRestart)
{
    int fps = GetParam();
    start(fps);
    struct Kind {
        uint8_t kind, flags;
    };
    static const Kind kinds[] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0},
                                 {7, 0x08}, {7, 0x10}, {7, 0x20}, {8, 0x40}, {8, 0x80}};
    for (const Kind &k : kinds) {
        for (uint16_t outcome = 1; outcome <= 4; outcome++) {
            SCOPED_TRACE(testing::Message() << "kind " << int(k.kind) << " flags " << int(k.flags) << " outcome "
                                            << outcome << " at " << fps << " Hz");
            forceFoul(k.kind, outcome, k.flags, 3000.0f, 1500.0f);
            SceneRun run = play();
            EXPECT_TRUE(run.endPhase == MT_PHASE_FREE_KICK || run.endPhase == MT_PHASE_PENALTY) << run.endPhase;
            EXPECT_LE(run.longestHeld, fps) << "actor " << run.heldActor;
            bool cardScene = k.kind == 1 || k.kind == 2 || k.kind == 7;
            if (cardScene && outcome >= 3) {
                EXPECT_TRUE(run.cardShown);
                EXPECT_GE(run.refereeCardMotion, 1434);
                EXPECT_LE(run.refereeCardMotion, 1437);
            }
            ASSERT_TRUE(foulTickUntil(MT_PHASE_IN_PLAY, -1, 6000));
        }
    }
}

// The second caution in each card set: the first card at frame 2, taken
// away at 66 (from then on a sending-off's), the second at 110; the
// offender's counter runs only from the frame the card is shown.
TEST_P(FoulScene, SecondCautionShowsBothCardsInEveryCardSet)
{
    int fps = GetParam();
    start(fps);
    for (uint8_t kind : {1, 2, 7}) {
        SCOPED_TRACE(testing::Message() << "kind " << int(kind) << " at " << fps << " Hz");
        MatchPlayerRecord *rec = mtPlayerRecordOf(&motPlayers[OFFENDER]);
        ASSERT_NE(rec, nullptr);
        rec->cautions = 2;
        forceFoul(kind, 3, kind == 7 ? 0x08 : 0, 3000.0f, 1500.0f);
        ASSERT_TRUE(foulTickUntil(MT_PHASE_FOUL, 4, 600));
        PlayerObject *ref = &motPlayers[0], *off = &motPlayers[OFFENDER];
        ASSERT_EQ(ref->motion->motionId, 1437);
        off->actState = 50;
        off->actSub = 6;
        off->keeper.sceneLoopCount = 0;
        phsActorGet(OFFENDER)->work->actionCode = 0;
        float firstShown = -1, firstHidden = -1, secondShown = -1;
        int32_t counterBeforeCard = 0;
        bool sawCard = false;
        for (int f = 0; f < 600 && ref->motion->motionId == 1437 && ref->actSub == 0; f++) {
            mtMatchTick();
            uint16_t el = phsFoulWork().refElements;
            float t = ref->motion->time;
            if ((el & (1 << 4)) && firstShown < 0)
                firstShown = t;
            if (firstShown >= 0 && !(el & (1 << 4)) && firstHidden < 0) {
                firstHidden = t;
                EXPECT_EQ(phsFoulWork().cardKind, 1);
            }
            if ((el & (1 << 3)) && secondShown < 0)
                secondShown = t;
            if (!(phsFoulFlags() & PHS_FOUL_CARD_SHOWN))
                counterBeforeCard += off->keeper.sceneLoopCount;
            else
                sawCard = true;
        }
        float step = ref->motion->rate;
        EXPECT_GE(firstShown, 2.0f);
        EXPECT_LT(firstShown, 2.0f + step);
        EXPECT_GE(firstHidden, 66.0f);
        EXPECT_LT(firstHidden, 66.0f + step);
        EXPECT_GE(secondShown, 110.0f);
        EXPECT_LT(secondShown, 110.0f + step);
        EXPECT_TRUE(sawCard);
        EXPECT_EQ(counterBeforeCard, 0);
        EXPECT_GT(off->keeper.sceneLoopCount + (off->actSub == 5 ? 8 : 0), 0);
        rec->cautions = 0;
        ASSERT_TRUE(foulTickUntil(MT_PHASE_IN_PLAY, -1, 6000));
    }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, FoulScene, ::testing::Values(60, 50));

}  // namespace
