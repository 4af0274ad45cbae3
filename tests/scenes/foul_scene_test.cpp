// The foul scenes in a running match: every referee scene with every foul
// outcome at both frame rates plays to its end and hands back to the
// restart, cards are shown at their frames (the second caution in every
// card set), nobody is left holding an ended motion, and the set-up puts
// the principals on their marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "prg/match/move/act_reach.h"
#include "prg/match/ball/ball.h"
#include "prg/match/rules/foul.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/kick.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/record/stats.h"
#include "prg/match/people/people.h"
#include "prg/match/core/records.h"
#include "prg/match/core/preplay.h"
#include "prg/scenes/foul_local.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_model.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "tools/match_runner/runner_setup.h"

namespace {

enum : uint8_t { OFFENDER = 4, VICTIM = 16 };

// The referee's model as the drawing keeps it: the elements the scene has
// switched on.
uint16_t foulSpyElements;
void foulSpyElementShow(int32_t actor, int32_t element, int32_t on)
{
    if (actor != 0 || element < 0 || element > 15)
        return;
    uint16_t bit = uint16_t(1u << element);
    foulSpyElements = on ? uint16_t(foulSpyElements | bit) : uint16_t(foulSpyElements & ~bit);
}

// The ball model's last switch (-1 none yet).
int32_t foulSpyBall;
void foulSpyBallVisible(int32_t on) { foulSpyBall = on; }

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
    return (p->actState == ACT_ST_FOUL_OFFENDER && p->actSub == 9) ||
           (p->actState == ACT_ST_FOUL_OTHERS && (p->actSub == 9 || p->actSub == 11)) ||
           (p->actState == ACT_ST_FOUL_REFEREE && (p->actSub == 6 || p->actSub == 13));
}

struct SceneRun {
    int32_t endPhase = -1;
    bool    cardShown = false;
    int32_t cardMotion = 0;       // the referee's motion and its frame when the card came out
    float   cardTime = -1.0f;
    float   cardRate = 0.0f;
    uint16_t cardElements = 0;    // his model's elements in that frame
    int32_t longestHeld = 0;      // frames an actor held an ended clip outside a pose
    int32_t heldActor = -1;
    int32_t exempt = 0;           // a player left out of the player separation at the restart
    int32_t ballShownInScene = 0; // scene frames with the ball model not hidden
    int32_t ballAtRestart = -1;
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
        MtModelService mdl = mtMdl;
        mdl.elementShow = foulSpyElementShow;
        mdl.ballVisibleSet = foulSpyBallVisible;
        foulSpyBall = -1;
        mtModelServiceSet(&mdl);
        foulSpyElements = phsFoulWork().refElements;
        ASSERT_TRUE(foulTickUntil(MT_PHASE_IN_PLAY, -1, 600));
    }
    void TearDown() override
    {
        ballContactRoutinesSet(nullptr, nullptr);
        mtModelServiceSet(nullptr);
    }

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
                run.ballAtRestart = foulSpyBall;
                for (int id = 1; id < MOT_ACTOR_COUNT; id++)
                    if (motPlayers[id].bumped == 255)
                        run.exempt = id;
                break;
            }
            const PlayerObject *ref = &motPlayers[0];
            if ((phsFoulFlags() & PHS_FOUL_CARD_SHOWN) && !run.cardShown) {
                run.cardShown = true;
                run.cardMotion = ref->motion->motionId;
                run.cardTime = ref->motion->time;
                run.cardRate = ref->motion->rate;
                run.cardElements = foulSpyElements;
            }
            if (phase != MT_PHASE_FOUL || mtPhaseGet(MT_LEVEL_STEP) != 4)
                continue;
            run.ballShownInScene += foulSpyBall != 0;
            for (int id = 0; id < MOT_ACTOR_COUNT; id++) {
                const PlayerObject *p = &motPlayers[id];
                bool scene = p->actState == ACT_ST_FOUL_OFFENDER || p->actState == ACT_ST_FOUL_OTHERS ||
                             p->actState == ACT_ST_FOUL_REFEREE;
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

// The frame of the referee's card motion at which the card comes out: the
// card motions of kinds 1, 2 and 7 (1437 the second caution), kind 5's, and
// kind 8's two (set 44 with flag bit 6, set 45 with bit 7).
float cardFrame(uint8_t kind, uint8_t flags, int32_t motion)
{
    if (kind == 1 || kind == 2 || kind == 7) {
        switch (motion) {
        case 1434: return 38.0f;
        case 1435: return 56.0f;
        case 1436: return 58.0f;
        case 1437: return 110.0f;
        default: return -1.0f;
        }
    }
    if (kind == 5)
        return motion == 1434 ? 58.0f : -1.0f;
    if (kind == 8 && (flags & 0x40))
        return motion == 1436 ? 146.0f : -1.0f;
    if (kind == 8)
        return motion == 1438 ? 52.0f : -1.0f;
    return -1.0f;
}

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
            EXPECT_EQ(run.exempt, 0) << "still out of the player separation after the scene";
            EXPECT_EQ(run.ballShownInScene, 0) << "the ball hidden while the scene plays";
            EXPECT_EQ(run.ballAtRestart, 1) << "and back for the restart";
            // Kinds 1, 2 and 7 show a card unless the referee only walks
            // (outcome 1); kinds 5 and 8 always do; the penalty (3), the
            // injury (4) and kind 6 show none.
            bool withCard = ((k.kind == 1 || k.kind == 2 || k.kind == 7) && outcome != 1) || k.kind == 5 ||
                            k.kind == 8;
            EXPECT_EQ(run.cardShown, withCard);
            if (withCard && run.cardShown) {
                float at = cardFrame(k.kind, k.flags, run.cardMotion);
                EXPECT_GE(at, 0.0f) << "the card came out in motion " << run.cardMotion;
                // (the step whose span, centred on the frame times, covers it)
                EXPECT_NEAR(run.cardTime, at, run.cardRate / 2.0f + 1e-4f) << run.cardMotion;
                // A sending-off's card or a caution's (kind 8 with bit 7
                // shows its own pair of elements).
                if (k.kind != 8 || (k.flags & 0x40)) {
                    uint16_t want = outcome == 4 ? (1u << 3) : (1u << 4);
                    EXPECT_EQ(run.cardElements & ((1u << 3) | (1u << 4)), want);
                }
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
        off->actState = ACT_ST_FOUL_OFFENDER;
        off->actSub = 6;
        off->keeper.sceneLoopCount = 0;
        phsActorGet(OFFENDER)->work->actionCode = 0;
        float firstShown = -1, firstHidden = -1, secondShown = -1;
        int32_t counterBeforeCard = 0, modelBehind = 0;
        bool sawCard = false;
        for (int f = 0; f < 600 && ref->motion->motionId == 1437 && ref->actSub == 0; f++) {
            mtMatchTick();
            uint16_t el = phsFoulWork().refElements;
            modelBehind += foulSpyElements != el;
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
        EXPECT_EQ(modelBehind, 0) << "the referee's model shows what the scene switched";
        EXPECT_EQ(counterBeforeCard, 0);
        EXPECT_GT(off->keeper.sceneLoopCount + (off->actSub == 5 ? 8 : 0), 0);
        rec->cautions = 0;
        ASSERT_TRUE(foulTickUntil(MT_PHASE_IN_PLAY, -1, 6000));
        EXPECT_EQ(foulSpyElements, 0) << "the scene's end takes the cards and props away";
    }
}

// A foul played first as an advantage whose ball then went out plays no
// referee scene and goes back to the throw-in stored for it, which places
// nobody: a fouled player still lying there gets up and plays on, whichever
// lying motion he is in (one that has ended or a loop).
TEST_P(FoulScene, AFouledPlayerLyingWhenPlayGoesBackToTheStoredRestartGetsUp)
{
    int fps = GetParam();
    start(fps);
    for (uint16_t lying : {1149, 1152}) {
        SCOPED_TRACE(testing::Message() << "motion " << lying << " at " << fps << " Hz");
        forceFoul(MT_FOUL_SCENE_NONE, 1, 0, 3000.0f, 1500.0f);
        PlayerObject *v = &motPlayers[VICTIM];
        v->actState = ACT_ST_INJURED;
        v->actSub = 5;
        motStart(v->motion.get(), lying, 0.0f);
        matchState.advantagePlayed = 1;
        matchState.advantageCalledLate = 0;
        matchState.foulResumePhase = MT_PHASE_THROW_IN;
        matchState.stoppageX = 3000.0f;
        matchState.stoppageZ = 8729.0f;
        ASSERT_TRUE(foulTickUntil(MT_PHASE_IN_PLAY, -1, 60 * fps));
        for (int f = 0; f < 5 * fps && v->actState == ACT_ST_INJURED; f++)
            mtMatchTick();
        EXPECT_NE(v->actState, ACT_ST_INJURED) << "still lying in motion " << v->motion->motionId;
    }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, FoulScene, ::testing::Values(60, 50));

}  // namespace

namespace {

// The set-up alone on a standing match: the principals by scene kind.
class FoulPlacement : public ::testing::Test {
protected:
    void SetUp() override
    {
        RunnerSetup setup;
        setup.motions = 1;
        ASSERT_TRUE(runnerSetup(setup));
        runnerActorsShow();
        matchState.kickerId = OFFENDER;
        matchState.secondActorId = VICTIM;
        mtPeople.foul = MtFoulScene{};
        motSetBankFile(5, motGetMotionSetFile(40));
        motLoadBank(5);
    }
    static void put(int id, float x, float z, uint16_t facing)
    {
        PlayerObject *p = &motPlayers[id];
        p->posX = x;
        p->posZ = z;
        p->facing = facing;
        p->heading = facing;
        p->speed = 0;
        p->actState = ACT_ST_STAND;
        p->actSub = 0;
        p->motion->live = 1;
        motStart(p->motion.get(), MOT_ID_STAND, 0.0f);
    }
};

// A foul at x 13000 is played at 12569: kinds 1-3, 6, 8 move the offender,
// 4, 5, 7 the fouled player (who is then the one the scene is built on).
TEST_F(FoulPlacement, TheFoulSpotIsClampedToThePlayingArea)
{
    struct Case {
        uint8_t kind, flags;
        bool victimMoves;
    };
    static const Case cases[] = {{1, 0, false}, {2, 0, false}, {3, 0, false}, {4, 0, true},   {5, 0, true},
                                 {6, 0, false}, {7, 0x08, true}, {8, 0x40, false}, {8, 0x80, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind));
        put(0, 9000.0f, 2000.0f, 0);
        put(OFFENDER, 13000.0f, 0.0f, 0x8000);
        put(VICTIM, 13000.0f, 0.0f, 0);
        mtPeople.foul.outcome = c.kind;
        mtPeople.foul.sceneKind = 2;
        mtPeople.foul.variant = c.flags;
        mtPeople.foul.mirror = 0;
        // The clamp is on the player the scene is built on; the partner is
        // then put by his offset from him.  Kind 3 may push the offender off
        // the referee's line to the penalty mark afterwards.
        phsFoulPlacePrincipals();
        const PlayerObject *moved = &motPlayers[c.victimMoves ? VICTIM : OFFENDER];
        if (c.kind == MT_FOUL_SCENE_PENALTY) {
            EXPECT_LE(moved->posX, 12569.0f);
        } else {
            EXPECT_EQ(moved->posX, 12569.0f);
        }
    }
}

// Kinds 1 and 2: a fouled player in the way between the offender and the
// referee's end point is put 640 from their midpoint; kind 2's nearest
// opponent who would stand within 320 of the offender is hidden.
TEST_F(FoulPlacement, TheFouledPlayerStepsOutOfTheRefereesWay)
{
    for (uint8_t kind : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "kind " << int(kind));
        // The scene is built on the offender: a trial placement gives the
        // referee's end point and the midpoint M; the same placement again
        // (same draws) with the fouled player standing on M moves him aside.
        float mx = 0.0f, mz = 0.0f, vx = 2500.0f, vz = 0.0f;
        int32_t toE = 0;
        const PlayerObject *ref = &motPlayers[0], *off = &motPlayers[OFFENDER], *v = &motPlayers[VICTIM];
        for (int trial = 0; trial < 2; trial++) {
            put(0, 0.0f, 0.0f, 0);
            motStart(motPlayers[0].motion.get(), MOT_ID_WALK, 0.0f);
            motPlayers[0].speed = 1664;
            put(OFFENDER, 2000.0f, 0.0f, 0);
            put(VICTIM, vx, vz, 0x8000);
            mtPeople.foul.outcome = kind;
            mtPeople.foul.sceneKind = 3;
            mtPeople.foul.variant = 0;
            mtRandomSeedSet(77);
            phsFoulPlacePrincipals();
            float ox = off->posX, oz = off->posZ;
            uint16_t om = off->motion->motionId;
            if ((kind == 1 && om == 1443) || (kind == 2 && om == 1449)) {
                ox += float(mtCosMul(off->facing, 464));
                oz += float(mtSinMul(off->facing, 464));
            }
            mx = (ref->targetX + ox) / 2.0f;
            mz = (ref->targetZ + oz) / 2.0f;
            toE = mtAngleTo(off->posX, off->posZ, ref->targetX, ref->targetZ);
            vx = mx;
            vz = mz;
        }
        // Aside at 640 from M, a quarter turn (give or take the draw) off
        // the line toward the referee's end point.
        EXPECT_NEAR(std::sqrt(mtDistSqF(v->posX, v->posZ, mx, mz)), 640.0f, 2.0f);
        int32_t away = mtAngleDiff(mtAngleTo(mx, mz, v->posX, v->posZ), toE);
        EXPECT_GE(away, 12288 - 4096 - 1);
        EXPECT_LE(away, 12288 + 4096 + 1);
    }
}

// Kind 2's nearest opponent would be put 384 beside the fouled player
// (square to the line toward the referee); strictly within 320 of the
// offender he is hidden, at 320 he joins with motion 1453.
TEST_F(FoulPlacement, KindTwosOpponentTooCloseToTheOffenderIsHidden)
{
    const struct {
        float gap;
        bool  hidden;
    } rows[] = {{0.0f, true}, {319.0f, true}, {320.0f, false}};
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << "gap " << r.gap);
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            put(id, -9000.0f + float(id) * 300.0f, -6000.0f, 0);
        put(0, 3000.0f, 3000.0f, 0);
        put(VICTIM, 5000.0f, 5000.0f, 0);
        put(OFFENDER, 5000.0f, 4000.0f, 0);
        mtPeople.foul.outcome = 2;
        mtPeople.foul.sceneKind = 1;
        phsFoulPlacePrincipals();
        PlayerObject *v = &motPlayers[VICTIM], *off = &motPlayers[OFFENDER];
        int32_t h = mtAngleTo(v->posX, v->posZ, motPlayers[0].posX, motPlayers[0].posZ) + 16384;
        off->posX = v->posX + float(mtCosMul(h, 384)) + r.gap;
        off->posZ = v->posZ + float(mtSinMul(h, 384));
        uint8_t opp = motPlayers[OFFENDER].team == motPlayers[17].team ? 6 : 17;
        put(opp, off->posX + 400.0f, off->posZ, 0);
        phsFoulPlaceBystanders();
        const PlayerObject *o = &motPlayers[opp];
        EXPECT_EQ(o->motion->live, r.hidden ? 0 : 1);
        EXPECT_EQ(o->motion->shown, r.hidden ? 0 : 1);
        if (!r.hidden) {
            EXPECT_EQ(o->motion->motionId, 1453);
            EXPECT_EQ(o->actState, ACT_ST_FOUL_OTHERS);
        }
    }
}

// Kind 2 draws the near team-mate's choice whatever the referee plays: the
// walking referee of a foul after advantage (outcome 1) starts no walk-in,
// yet the set-up takes the same one draw more as with a scripted referee,
// so the draws after the scene stay those of the match.
TEST_F(FoulPlacement, KindTwoDrawsTheTeamMatesChoiceWhateverTheRefereePlays)
{
    const uint8_t mate = motPlayers[5].team == motPlayers[OFFENDER].team ? 5 : 17;
    for (uint16_t outcome : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "outcome " << outcome);
        uint32_t after[2] = {};
        for (int near = 0; near < 2; near++) {
            for (int id = 1; id < MOT_ACTOR_COUNT; id++)
                put(id, -9000.0f + float(id) * 300.0f, -6000.0f, 0);
            put(0, 3000.0f, 3000.0f, 0);
            put(OFFENDER, 5000.0f, 0.0f, 0);
            put(VICTIM, 5300.0f, 0.0f, 0);
            put(mate, 5000.0f, near ? 1000.0f : -3500.0f, 0);
            mtPeople.foul = MtFoulScene{};
            mtPeople.foul.outcome = 2;
            mtPeople.foul.sceneKind = outcome;
            mtRandomSeedSet(7);
            phsFoulPlacePrincipals();
            phsFoulPlaceBystanders();
            after[near] = mtRandomSeedGet();
        }
        mtRandomSeedSet(after[0]);
        (void)mtRandom(3);
        EXPECT_EQ(after[1], mtRandomSeedGet());
    }
}

// Kind 2 with a scripted referee: the near team-mate's three choices, each
// with its heading off the referee's, speed, motion and start frame for the
// referee's motion, cue, and mark at its distance from the referee's end
// point.  Over a few seeds every choice comes up.
TEST_F(FoulPlacement, KindTwosNearTeamMateJoinsByHisChoice)
{
    struct Choice {
        uint16_t cue, turn;
        int32_t speed;
        uint16_t motion;
        float from[4], reach;
        uint8_t joined;
    };
    static const Choice choices[] = {
        {0, 7462, 1664, MOT_ID_WALK, {56, 68, 92, 44}, 609.1f, 1},
        {1452, 27300, 4352, MOT_ID_RUN_CYCLE, {8, 26, 18, 2}, 978.0f, 2},
        {1451, 24206, 4352, MOT_ID_RUN_CYCLE, {22, 8, 0, 16}, 840.8f, 2},
    };
    const uint8_t mate = motPlayers[5].team == motPlayers[OFFENDER].team ? 5 : 17;
    const PlayerObject *ref = &motPlayers[0], *t = &motPlayers[mate];
    MatchPlayerRecord *rec = mtPlayerRecordOf(&motPlayers[OFFENDER]);
    ASSERT_NE(rec, nullptr);
    bool seen[3] = {};
    // The referee's motion 1434 + k: standing; walking far from the
    // offender; walking near him; the offender already cautioned twice.
    for (int32_t run = 0; run < 4 * 12; run++) {
        int32_t k = run / 12;
        uint32_t seed = uint32_t(run % 12 + 1);
        SCOPED_TRACE(testing::Message() << "referee motion " << 1434 + k << ", seed " << seed);
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            put(id, -9000.0f + float(id) * 300.0f, -6000.0f, 0);
        put(0, k == 2 ? 4000.0f : 3000.0f, k == 2 ? 500.0f : 3000.0f, 0);
        if (k == 1 || k == 2) {
            motStart(motPlayers[0].motion.get(), MOT_ID_WALK, 0.0f);
            motPlayers[0].speed = 1664;
        }
        rec->cautions = k == 3 ? 2 : 0;
        put(OFFENDER, 5000.0f, 0.0f, 0);
        put(VICTIM, 5300.0f, 0.0f, 0);
        put(mate, 5000.0f, 1000.0f, 0);
        mtPeople.foul = MtFoulScene{};
        mtPeople.foul.outcome = 2;
        mtPeople.foul.sceneKind = 2;
        mtRandomSeedSet(seed);
        phsFoulPlacePrincipals();
        phsFoulPlaceBystanders();
        ASSERT_EQ(ref->motion->motionId, 1434 + k);
        const Choice *c = nullptr;
        for (int i = 0; i < 3; i++)
            if (choices[i].cue == phsRecords.work[mate].cueMotion && (phsFoulWork().joined & choices[i].joined))
                c = &choices[i], seen[i] = true;
        ASSERT_NE(c, nullptr) << "cue " << phsRecords.work[mate].cueMotion << ", joined " << int(phsFoulWork().joined);
        EXPECT_EQ(t->facing, uint16_t(ref->facing - c->turn));
        EXPECT_EQ(t->speed, c->speed);
        EXPECT_EQ(t->motion->motionId, c->motion);
        EXPECT_EQ(t->motion->time, c->from[k]);
        EXPECT_NEAR(std::sqrt(mtDistSqF(t->targetX, t->targetZ, ref->targetX, ref->targetZ)), c->reach, 0.5f);
        EXPECT_EQ(t->actState, ACT_ST_FOUL_OTHERS);
        EXPECT_EQ(t->actSub, 7);
    }
    rec->cautions = 0;
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

// Kind 8's second bystander, when an opponent, is the offender's
// third-nearest opponent: the fouled player standing nearest does not push
// the choice to the fourth.  Over a few seeds the coin picks an opponent.
TEST_F(FoulPlacement, KindEightsSecondOpponentIsTheThirdNearest)
{
    int opponents = 0;
    for (uint32_t seed = 1; seed <= 12; seed++) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            put(id, -9000.0f + float(id) * 300.0f, -6000.0f, 0);
        put(0, 3000.0f, 3000.0f, 0);
        put(OFFENDER, 5000.0f, 0.0f, 0);
        put(VICTIM, 5300.0f, 0.0f, 0);
        // Opponents by distance once the fouled player is put 576 from the
        // offender: the fouled player, 17 (700), 18 (900), 19 (1200).
        put(17, 5000.0f, 700.0f, 0);
        put(18, 5000.0f, -900.0f, 0);
        put(19, 5000.0f, 1200.0f, 0);
        ASSERT_NE(motPlayers[17].side, motPlayers[OFFENDER].side);
        mtPeople.foul.outcome = 8;
        mtPeople.foul.sceneKind = 2;
        mtPeople.foul.variant = 0x40;
        mtPeople.foul.mirror = 0;
        mtRandomSeedSet(seed);
        phsFoulPlacePrincipals();
        phsFoulPlaceBystanders();
        for (int id = 12; id < MOT_ACTOR_COUNT; id++) {
            const PlayerObject *p = &motPlayers[id];
            if (p->actState != ACT_ST_FOUL_OTHERS || p->actSub != 10 || phsRecords.work[id].cueMotion != 1438)
                continue;
            EXPECT_EQ(id, 18);
            opponents++;
        }
    }
    EXPECT_GT(opponents, 0) << "no seed chose an opponent: choose others";
}

// A running offender protests from the list with codes 2 and 28 only when
// his team is behind: his team's score, which after the ends have changed
// is not the one of his side's index.
TEST_F(FoulPlacement, AMovingOffendersProtestFollowsHisTeamsScore)
{
    PlayerObject *off = &motPlayers[OFFENDER];
    gameSettings.currentPeriod = 1;
    const struct {
        int16_t own, other;
        bool behind;
    } rows[] = {{1, 0, false}, {0, 1, true}};
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.own << "-" << row.other);
        int fromBehindList = 0;
        for (uint32_t seed = 1; seed <= 40; seed++) {
            // The referee at another bearing each time: each protest fits
            // its own turn toward him.
            uint16_t bearing = uint16_t(seed * 4099);
            put(0, float(mtCosMul(bearing, 2000)), float(mtSinMul(bearing, 2000)), 0);
            put(OFFENDER, 0.0f, 0.0f, 0);
            off->team = uint8_t((off->side & 1) ^ 1);
            matchStats.team[off->team].word[0] = row.own;
            matchStats.team[off->team ^ 1].word[0] = row.other;
            motStart(off->motion.get(), MOT_ID_RUN_CYCLE, 0.0f);
            off->speed = 3000;
            off->actState = ACT_ST_FOUL_OFFENDER;
            off->actSub = 0;
            phsActorGet(OFFENDER)->work->actionTag = 0;
            mtRandomSeedSet(seed);
            phsTopState50(off);
            uint8_t tag = phsActorGet(OFFENDER)->work->actionTag;
            fromBehindList += tag == 2 || tag == 28;
            // Every protest comes from his list, or is the turn (135) or
            // the stand (136) that replaces one that does not fit.
            static const uint8_t behindList[] = {2, 28, 138, 139, 135, 137, 136};
            static const uint8_t aheadList[] = {138, 139, 135, 136, 137};
            const uint8_t *l = row.behind ? behindList : aheadList;
            size_t n = row.behind ? sizeof behindList : sizeof aheadList;
            EXPECT_NE(std::find(l, l + n, tag), l + n) << int(tag);
        }
        if (row.behind)
            EXPECT_GT(fromBehindList, 0);
        else
            EXPECT_EQ(fromBehindList, 0);
    }
    matchStats.team[0].word[0] = matchStats.team[1].word[0] = 0;
    gameSettings.currentPeriod = 0;
}

// The walk-ons after a scripted motion keep the walker's heading: the
// referee after his card motion (which leaves a turn amount in his target
// heading) and the offender after the kind 6 motion.
TEST_F(FoulPlacement, WalkOnsAfterTheScriptedMotionsKeepTheHeading)
{
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FOUL);
    const struct {
        uint8_t id, state, sub, next;
        uint16_t motion;
    } rows[] = {{0, ACT_ST_FOUL_REFEREE, 1, 4, 1437}, {OFFENDER, ACT_ST_FOUL_OFFENDER, 10, 7, 1437}};
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << "actor " << int(row.id));
        PlayerObject *p = &motPlayers[row.id];
        put(0, 0.0f, 3000.0f, 0);
        put(OFFENDER, 0.0f, 0.0f, 0);
        put(row.id, 1000.0f, 1000.0f, 50000);
        motStart(p->motion.get(), row.motion, 0.0f);
        p->targetFacing = 20480;
        p->actState = row.state;
        p->actSub = row.sub;
        for (int f = 0; f < 600 && p->actSub == row.sub; f++)
            row.id == 0 ? phsTopState225(p) : phsTopState50(p);
        ASSERT_EQ(p->actSub, row.next);
        EXPECT_LT(mtAngleDiff(p->targetFacing, p->facing), 256);
    }
}

// The offender's first reaction takes the moving branch from speed 2048: in
// the foul class 1 the moving one protests with 139 (or, where that does
// not fit his turn, 135 or 136); just below it he walks to his restart
// place (131 at that speed).
TEST_F(FoulPlacement, AnOffenderMovesFromSpeed2048)
{
    PlayerObject *off = &motPlayers[OFFENDER];
    phsFoulWork().foulClass = 1;
    for (int32_t speed : {2048, 2047}) {
        SCOPED_TRACE(testing::Message() << "speed " << speed);
        put(0, 0.0f, 2000.0f, 0);
        put(OFFENDER, 0.0f, 0.0f, 0);
        motStart(off->motion.get(), MOT_ID_RUN_CYCLE, 0.0f);
        off->speed = speed;
        off->actState = ACT_ST_FOUL_OFFENDER;
        off->actSub = 0;
        phsActorGet(OFFENDER)->work->actionTag = 0;
        mtRandomSeedSet(7);
        phsTopState50(off);
        uint8_t tag = phsActorGet(OFFENDER)->work->actionTag;
        EXPECT_EQ(off->actSub, 3);
        if (speed >= 2048)
            EXPECT_TRUE(tag == 139 || tag == 135 || tag == 136) << int(tag);
        else
            EXPECT_EQ(tag, 131);
    }
    phsFoulWork().foulClass = 0;
}

// The referee's approach ends at the offender: walking in within 640 of him
// (action 128), running in within 1280 (action 134); just beyond, walking
// away from him, he keeps going.
TEST_F(FoulPlacement, TheRefereesApproachEndsWithinItsDistanceOfTheOffender)
{
    PlayerObject *ref = &motPlayers[0];
    const struct {
        uint16_t sub;
        float d;
        bool arrives;
        uint8_t tag;
    } rows[] = {{11, 630.0f, true, 128}, {11, 660.0f, false, 0}, {12, 1270.0f, true, 134}, {12, 1300.0f, false, 0}};
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << "sub " << row.sub << " at " << row.d);
        put(OFFENDER, 0.0f, 0.0f, 0);
        put(0, row.d, 0.0f, 0);
        ref->targetFacing = 0;
        ref->targetX = 20000.0f;
        ref->targetZ = 0.0f;
        ref->actState = ACT_ST_FOUL_REFEREE;
        ref->actSub = row.sub;
        phsActorGet(0)->work->actionTag = 0;
        phsTopState225(ref);
        EXPECT_EQ(ref->actSub, row.arrives ? 15 : row.sub);
        if (row.arrives) {
            EXPECT_EQ(phsActorGet(0)->work->actionTag, row.tag);
        }
    }
}

// Going to the foul (sub-state 10): beyond 2048 of his point he runs in (12);
// from 640 to 2048 a running referee (1536 or faster) starts action 112
// (15) and a slower one walks in (11); within 640 he turns on the spot (14),
// or only watches (13) when his speed is negative.
TEST_F(FoulPlacement, TheRefereeGoesToTheFoulBySpeedAndDistance)
{
    PlayerObject *ref = &motPlayers[0];
    mtPeople.foul.outcome = 1;   // he watches from the point beside the fouled player
    put(VICTIM, 2000.0f, 1000.0f, 0);
    put(OFFENDER, 2500.0f, 1000.0f, 0);
    const struct {
        float d;
        int32_t speed;
        uint16_t sub;
    } rows[] = {{2100.0f, 0, 12},   {2048.0f, 2000, 15}, {2048.0f, 1535, 11}, {1000.0f, 1536, 15},
                {1000.0f, -5, 11},  {641.0f, 1000, 11},  {640.0f, 1000, 14},  {640.0f, 3000, 14},
                {300.0f, -5, 13}};
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << "d " << row.d << " speed " << row.speed);
        put(0, 0.0f, 0.0f, 0);
        phsRefereeWatchPoint(ref);
        put(0, ref->targetX + row.d, ref->targetZ, 0);
        ref->speed = row.speed;
        ref->actState = ACT_ST_FOUL_REFEREE;
        ref->actSub = 10;
        phsActorGet(0)->work->actionCode = 0;
        phsTopState225(ref);
        EXPECT_EQ(ref->actSub, row.sub);
    }
}

// The referee's card motions show the card (the flag that releases the
// offender's counter) at their own frames: 1434 at 38, 1435 at 56, 1436 at 58.
TEST_F(FoulPlacement, TheCardIsShownAtEachCardMotionsFrame)
{
    PlayerObject *ref = &motPlayers[0];
    mtPeople.foul.outcome = 2;
    ASSERT_EQ(phsFoulMotionSet(), 40);
    const struct {
        uint16_t motion;
        float frame;
    } rows[] = {{1434, 38.0f}, {1435, 56.0f}, {1436, 58.0f}};
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << "motion " << row.motion);
        put(0, 0.0f, 0.0f, 0);
        put(OFFENDER, 500.0f, 0.0f, 0);
        ref->actState = ACT_ST_FOUL_REFEREE;
        ref->actSub = 0;
        phsFoulFlags() = 0;
        motStart(ref->motion.get(), row.motion, 0.0f);
        float shown = -1.0f;
        for (int f = 0; f < 600 && ref->actSub == 0 && shown < 0.0f; f++) {
            phsTopState225(ref);
            if (phsFoulFlags() & PHS_FOUL_CARD_SHOWN)
                shown = ref->motion->time;
        }
        EXPECT_GE(shown, row.frame);
        EXPECT_LT(shown, row.frame + ref->motion->rate);
    }
}

// A hurt player lying on the ground: each lying motion goes on to the next
// when it ends, and at once to the hurried one once the foul scene is past
// its second step (the middle motions as well); the loops stay. 1149 has no
// follow-on at its end: only the foul scene moves it on.
TEST_F(FoulPlacement, LyingMotionsHurryOnceTheFoulSceneIsUnderWay)
{
    struct Case {
        uint16_t motion;
        uint8_t step;
        bool ended;
        uint16_t want;
    };
    const Case cases[] = {
        {1100, 3, false, 1150}, {1149, 3, false, 1150}, {1101, 3, false, 1156}, {1155, 3, false, 1156},
        {1104, 3, false, 1152}, {1151, 3, false, 1152}, {1149, 2, false, 1149}, {1149, 2, true, 1149},
        {1100, 2, true, 1149},  {1150, 3, false, 1150}, {1156, 3, false, 1156}, {1152, 3, false, 1152},
        {1155, 2, true, 1156},  {1151, 2, true, 1152},
    };
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FOUL);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.motion) + " step " + std::to_string(c.step));
        mtPhaseSet(MT_LEVEL_STEP, c.step);
        PlayerObject *p = &motPlayers[VICTIM];
        put(VICTIM, 0.0f, 0.0f, 0);
        motStart(p->motion.get(), c.motion, 0.0f);
        if (c.ended)
            p->motion->time = float(motFrameCount(c.motion));
        p->actState = ACT_ST_INJURED;
        p->actSub = 5;
        phsTopState70(p);
        EXPECT_EQ(p->motion->motionId, c.want);
    }
}

// In the scene after the foul, from its second step, each lying motion
// takes the stretcher pose of the style set in bank 5, and the hurt player
// lying still (1103, 1153) goes to his loop from the step after its first.
TEST_F(FoulPlacement, LyingMotionsTakeTheStretcherPoseAfterTheFoul)
{
    struct Case {
        int set;
        uint16_t motion;
        uint8_t step;
        uint16_t want;
    };
    const Case cases[] = {
        {40, 1100, 2, 1447}, {40, 1149, 2, 1447}, {40, 1150, 2, 1447}, {40, 1101, 2, 1446}, {40, 1156, 2, 1446},
        {40, 1104, 2, 1445}, {40, 1152, 2, 1445}, {42, 1100, 2, 1456}, {42, 1101, 2, 1455}, {42, 1104, 2, 1454},
        {40, 1100, 1, 1100}, {40, 1101, 1, 1101}, {40, 1103, 2, 1154}, {40, 1153, 2, 1154}, {40, 1103, 1, 1103},
    };
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_AFTER_FOUL);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.motion) + " set " + std::to_string(c.set) + " step " + std::to_string(c.step));
        motSetBankFile(5, motGetMotionSetFile(c.set));
        ASSERT_EQ(motLoadBank(5), 1);
        mtPhaseSet(MT_LEVEL_STEP, c.step);
        PlayerObject *p = &motPlayers[VICTIM];
        put(VICTIM, 0.0f, 0.0f, 0);
        motStart(p->motion.get(), c.motion, 0.0f);
        p->actState = ACT_ST_INJURED;
        p->actSub = 5;
        phsTopState70(p);
        EXPECT_EQ(p->motion->motionId, c.want);
    }
}

// The fouled player's reaction kind from his injury record: types 0 and 1
// by the scene's outcome (kind 0 lets him up), the others by severity, a
// severity of 4 lying hurt (kind 4) only for type 5, and a severity above
// 5 keeping the kind he had.
TEST_F(FoulPlacement, ReactionKindFollowsTheInjuryRecord)
{
    struct Case {
        uint8_t type, severity, outcome, before, want;
    };
    const Case cases[] = {
        {0, 3, 1, 9, 1}, {1, 5, 2, 9, 0}, {2, 0, 2, 9, 1}, {2, 1, 1, 9, 1}, {3, 2, 2, 9, 2}, {4, 3, 2, 9, 3},
        {5, 4, 2, 9, 4}, {4, 4, 2, 9, 3}, {2, 5, 2, 9, 5}, {2, 6, 2, 4, 4},
    };
    MatchPlayerRecord *r = mtPlayerRecordOf(phsFoulVictim());
    ASSERT_NE(r, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(int(&c - cases));
        r->injury.grade = c.type;
        r->injury.severity = c.severity;
        mtPeople.foul.sceneKind = c.outcome;
        phsFoulWork().reactionKind = c.before;
        EXPECT_EQ(phsVictimReactionKind(), c.want);
    }
}

// The first reactions: the fouled player leaves the scene at once, two
// nearby players never start the same reaction code, a player brought down
// in his own half gets up, and a running referee who reaches the foul
// within 640 turns on the spot.
TEST_F(FoulPlacement, FirstReactions)
{
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FOUL);
    put(0, 0.0f, 3000.0f, 0);
    put(VICTIM, 0.0f, 0.0f, 0);
    put(OFFENDER, 300.0f, 0.0f, 0x8000);
    motPlayers[VICTIM].actState = ACT_ST_FOUL_OTHERS;
    phsTopState72(&motPlayers[VICTIM]);
    EXPECT_EQ(motPlayers[VICTIM].actState, 253);

    // Two team-mates of the fouled player beside him, slow, facing him:
    // the second may not start the first one's reaction code.
    uint8_t a = VICTIM + 1, b = VICTIM + 2;
    int reacted = 0;
    for (int round = 0; round < 40; round++) {
        put(a, -600.0f, 0.0f, 0);
        put(b, -600.0f, 200.0f, 0);
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            phsActorGet(id)->work->actionTag = 0;
        motPlayers[a].actState = motPlayers[b].actState = ACT_ST_FOUL_OTHERS;
        phsTopState72(&motPlayers[a]);
        phsTopState72(&motPlayers[b]);
        uint8_t ta = phsActorGet(a)->work->actionTag, tb = phsActorGet(b)->work->actionTag;
        bool reaction = ta == 143 || ta == 144 || ta == 45;
        if (reaction) {
            reacted++;
            EXPECT_NE(ta, tb) << "round " << round;
        }
    }
    EXPECT_GT(reacted, 0) << "no round started a reaction, so nothing was compared";

    // Brought down in his own half during play: up at once.
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    matchState.pendingStop = 0x7fff;
    PlayerObject *down = &motPlayers[VICTIM];
    put(VICTIM, down->side == 0 ? -3000.0f : 3000.0f, 0.0f, 0);
    motStart(down->motion.get(), MOT_ID_FOULED_FALL, 0.0f);
    down->actState = ACT_ST_INJURED;
    down->actSub = 0;
    phsTopState70(down);
    EXPECT_EQ(down->actState, 17);

    // An offender sliding away from the referee, the slide mirrored toward
    // the referee's side: his first reaction is the turn toward him (he
    // skips the other reactions, which start by setting his contact timer).
    for (uint8_t mirror : {1, 0}) {
        PlayerObject *off = &motPlayers[OFFENDER];
        put(0, -1000.0f, 300.0f, 0);
        put(OFFENDER, 0.0f, 0.0f, 0);
        motStart(off->motion.get(), 616, 0.0f);
        off->motion->mirror = mirror;
        off->bumped = 0;
        off->actState = ACT_ST_FOUL_OFFENDER;
        off->actSub = 0;
        phsTopState50(off);
        if (mirror) {
            EXPECT_EQ(off->actSub, 3);
            EXPECT_EQ(off->bumped, 0);
            EXPECT_EQ(off->targetFacing, mtAngleTo(0.0f, 0.0f, -1000.0f, 300.0f));
        } else {
            EXPECT_EQ(off->bumped, 3);
        }
    }

    // The referee running in (class 0) and within 640 of his spot: he turns
    // on the spot (14), then watches (13).
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FOUL);
    PlayerObject *ref = &motPlayers[0];
    put(0, 0.0f, 0.0f, 0);
    mtPeople.foul.outcome = 2;
    ref->speed = 2048;
    ref->actState = ACT_ST_FOUL_REFEREE;
    ref->actSub = 10;
    mtRefereeTarget(ref, 1);
    ref->posX = ref->targetX + 300.0f;
    ref->posZ = ref->targetZ;
    phsTopState225(ref);
    EXPECT_EQ(ref->actSub, 14);
}

}  // namespace

namespace {

// A gesture that ends walking hands on to the stroll with the walk as it
// is: the chain's own blend into the walk goes on (a walk started again
// would cut it), and the next gesture is drawn from the walk's lists.
TEST_F(FoulPlacement, AGestureThatEndsWalkingStrollsOnWithoutRestartingTheWalk)
{
    PlayerObject *off = &motPlayers[OFFENDER];
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FOUL);
    const uint8_t walkCodes[] = {21, 89, 76, 77, 78, 125, 26, 46};
    for (uint8_t outcome : {1, 2}) {
        for (int code : {21, 94, 129}) {
            SCOPED_TRACE(testing::Message() << "kind " << int(outcome) << " code " << code);
            mtPeople.foul.outcome = outcome;
            put(0, 0.0f, 3000.0f, 0);
            put(OFFENDER, 0.0f, 0.0f, 0);
            off->actState = ACT_ST_FOUL_OFFENDER;
            off->actSub = 5;
            off->moveStep = 0;
            SceneActor *a = phsActorGet(OFFENDER);
            phsActionStart(a, code, 1, 0);
            for (int f = 0; f < 600 && off->actSub == 5; f++)
                phsTopState50(off);
            ASSERT_EQ(off->actSub, 7);
            EXPECT_EQ(off->motion->motionId, MOT_ID_WALK);
            EXPECT_NE(off->motion->fading, 0);
            EXPECT_EQ(off->moveStep, 128);
            uint8_t tag = a->work->actionTag;
            EXPECT_NE(std::find(std::begin(walkCodes), std::end(walkCodes), tag), std::end(walkCodes)) << int(tag);
        }
    }
    mtPeople.foul = MtFoulScene{};
}

// Waiting for the card: the counter runs only once the referee has shown
// it, and the offender reacts (action 8, sub-state 5) after 8 frames with
// motion set 39, 40 or 42 while the referee is not in 1434 or 1436, after
// 12 otherwise.
TEST_F(FoulPlacement, TheCardWaitCountsOnlyOnceTheCardIsShown)
{
    PlayerObject *off = &motPlayers[OFFENDER];
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FOUL);
    const struct { int set; uint16_t refMotion; bool shown; int frames; } rows[] = {
        {40, MOT_ID_STAND, true, 8}, {42, MOT_ID_STAND, true, 8}, {40, 1434, true, 12},
        {41, MOT_ID_STAND, true, 12}, {40, MOT_ID_STAND, false, 0},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << "set " << r.set << " referee " << r.refMotion << " shown " << r.shown);
        motSetBankFile(5, motGetMotionSetFile(r.set));
        ASSERT_EQ(motLoadBank(5), 1);
        put(0, 0.0f, 3000.0f, 0);
        put(OFFENDER, 0.0f, 0.0f, 0);
        motStart(motPlayers[0].motion.get(), r.refMotion, 0.0f);
        mtPeople.foul.variant = r.shown ? PHS_FOUL_CARD_SHOWN : 0;
        off->actState = ACT_ST_FOUL_OFFENDER;
        off->actSub = 6;
        off->keeper.sceneLoopCount = 0;
        phsActorGet(OFFENDER)->work->actionCode = 0;
        int f = 0;
        while (f < 40 && off->actSub == 6) {
            phsTopState50(off);
            f++;
        }
        if (r.shown) {
            EXPECT_EQ(f, r.frames);
            EXPECT_EQ(off->actSub, 5);
            EXPECT_EQ(phsActorGet(OFFENDER)->work->actionCode, 8);
        } else {
            EXPECT_EQ(off->actSub, 6);
            EXPECT_EQ(off->keeper.sceneLoopCount, 0);
        }
    }
    mtPeople.foul = MtFoulScene{};
}

// A moving offender's protest that does not fit his turn toward the
// referee is replaced by 135 or 136; one that fits is kept.  In the foul
// class 1 the protest is 139, which needs a turn of 100 degrees or more.
TEST_F(FoulPlacement, AMovingOffendersProtestIsReplacedOnlyWhenItDoesNotFit)
{
    PlayerObject *off = &motPlayers[OFFENDER];
    phsFoulWork().foulClass = 1;
    for (bool behind : {false, true}) {
        for (uint32_t seed = 1; seed <= 6; seed++) {
            SCOPED_TRACE(testing::Message() << "referee behind " << behind << " seed " << seed);
            put(0, behind ? -2000.0f : 2000.0f, 0.0f, 0);
            put(OFFENDER, 0.0f, 0.0f, 0);
            motStart(off->motion.get(), MOT_ID_RUN_CYCLE, 0.0f);
            off->speed = 3000;
            off->actState = ACT_ST_FOUL_OFFENDER;
            off->actSub = 0;
            phsActorGet(OFFENDER)->work->actionTag = 0;
            mtRandomSeedSet(seed);
            phsTopState50(off);
            uint8_t tag = phsActorGet(OFFENDER)->work->actionTag;
            if (behind)
                EXPECT_EQ(tag, 139);
            else
                EXPECT_TRUE(tag == 135 || tag == 136) << int(tag);
        }
    }
    phsFoulWork().foulClass = 0;
}

// The unhurt fouled player faces the referee on a draw below 61 of 100 when
// the restart flag is 3 and below 81 when it is 4; a draw of 61 or 81 (and
// any draw with another flag) leaves him to the five reactions of the
// second draw: 569, 568 and 1105 (speed 0), facing the referee, and the
// turn away (123 or 124).  He faces the referee here, so facing him is
// action 122.
TEST_F(FoulPlacement, UnhurtFouledPlayerFacesTheRefereeByTheRestartFlagsChance)
{
    struct Row {
        uint16_t flag;
        int32_t draw;     // the first draw of 100 (flags 3 and 4 only)
        bool faces;
        int32_t second;   // the draw of 5 that follows when he does not face him
    } const rows[] = {
        {3, 60, true, -1}, {3, 61, false, 4}, {4, 80, true, -1}, {4, 81, false, 0},
        {2, 0, false, 1},  {2, 0, false, 2},  {2, 0, false, 3},
    };
    MatchPlayerRecord *rec = mtPlayerRecordOf(phsFoulVictim());
    ASSERT_NE(rec, nullptr);
    rec->injury.grade = 0;   // no injury: reaction kind 0
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FOUL);
    mtPhaseSet(MT_LEVEL_STEP, 3);
    for (const Row &r : rows) {
        // A seed giving the row's draws; where he faces the referee, the
        // draw of 5 after it is not the facing reaction (3), so that the two
        // ways differ.
        uint32_t seed = 1;
        for (;; seed++) {
            mtRandomSeedSet(seed);
            bool flagged = r.flag == 3 || r.flag == 4;
            if (flagged && mtRandom(100) != r.draw)
                continue;
            int32_t next = mtRandom(5);
            if (r.faces ? next != 3 : next == r.second)
                break;
        }
        const int32_t second = r.second;
        SCOPED_TRACE(testing::Message() << "flag " << r.flag << " draw " << r.draw << " reaction " << second);
        put(0, 0.0f, 3000.0f, 0);
        put(OFFENDER, 1000.0f, -1000.0f, 0);
        put(VICTIM, 0.0f, 0.0f, uint16_t(mtAngleTo(0.0f, 0.0f, 0.0f, 3000.0f)));
        mtPeople.foul.sceneKind = r.flag;
        PlayerObject *v = &motPlayers[VICTIM];
        v->actState = ACT_ST_INJURED;
        v->actSub = 2;
        v->speed = 500;
        phsActorGet(VICTIM)->work->actionCode = 0;
        mtRandomSeedSet(seed);
        phsTopState70(v);
        const uint16_t code = phsActorGet(VICTIM)->work->actionCode;
        const uint16_t m = v->motion->motionId;
        EXPECT_EQ(v->actSub, 5);
        if (r.faces || second == 3) {
            EXPECT_EQ(code, 122);
        } else if (second == 4) {
            EXPECT_TRUE(code == 123 || code == 124) << code;
        } else {
            static const uint16_t motions[3] = {569, 568, 1105};
            EXPECT_EQ(m, motions[second]);
            EXPECT_EQ(v->speed, 0);
            const float rate = motGetClipRate(m) * (m == MOT_ID_RECOVER_MOVING ? 0.8f : 1.0f);
            EXPECT_FLOAT_EQ(v->motion->rate, rate) << "568 plays at 0.8 of its rate";
        }
    }
}


// A player brought down in play in the opponents' half in the fall 801
// turns by his bearing to the referee: within 0x2000 of facing him he plays
// action 122, 0x6000 or more off it action 121 toward him, anything between
// gets up (17).  Lying in 801 he waits until frame 79 unless the foul phase
// has begun.
TEST_F(FoulPlacement, DownedPlayerTurnsByTheRefereesBearingAndWaitsOutTheFall)
{
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    mtPhaseSet(MT_LEVEL_STEP, 0);
    matchState.pendingStop = 0x7fff;
    PlayerObject *v = &motPlayers[VICTIM];
    const float x = v->side == 0 ? 3000.0f : -3000.0f;   // the opponents' half
    struct Row {
        int32_t off;   // his facing off the bearing to the referee
        uint8_t state;
        uint16_t sub, code;
    } const rows[] = {
        {0x2000, ACT_ST_INJURED, 3, 122}, {0x2001, ACT_ST_DOWN, 0, 0},
        {0x5fff, ACT_ST_DOWN, 0, 0},      {0x6000, ACT_ST_INJURED, 3, 121},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.off);
        put(0, x, 3000.0f, 0);
        put(VICTIM, x, 0.0f, 0);
        const uint16_t toRef = uint16_t(mtAngleTo(x, 0.0f, x, 3000.0f));
        v->facing = v->heading = uint16_t(toRef - r.off);
        v->outfield = 5;
        motStart(v->motion.get(), MOT_ID_FOULED_FALL, 0.0f);
        ballObject.contactKind = 0;
        phsActorGet(VICTIM)->work->actionCode = 0;
        v->actState = ACT_ST_INJURED;
        v->actSub = 0;
        phsTopState70(v);
        EXPECT_EQ(v->actState, r.state);
        if (r.state == ACT_ST_INJURED) {
            EXPECT_EQ(v->actSub, r.sub);
            EXPECT_EQ(phsActorGet(VICTIM)->work->actionCode, r.code);
        }
        if (r.code == 121) {
            EXPECT_EQ(v->targetFacing, toRef);
        }
    }

    struct Wait {
        uint8_t phase;
        float after;   // the fall's time after the frame's step
        uint16_t sub;
    } const waits[] = {
        {MT_PHASE_IN_PLAY, 78.9f, 1}, {MT_PHASE_IN_PLAY, 79.1f, 2}, {MT_PHASE_FOUL, 10.0f, 2},
    };
    for (const Wait &w : waits) {
        SCOPED_TRACE(testing::Message() << "phase " << int(w.phase) << " time " << w.after);
        mtPhaseSet(MT_LEVEL_PHASE, w.phase);
        put(VICTIM, x, 0.0f, 0);
        MotionInstance *mi = v->motion.get();
        motStart(mi, MOT_ID_FOULED_FALL, 0.0f);
        const float step = mi->rate;
        motStart(mi, MOT_ID_FOULED_FALL, w.after - step);
        v->actState = ACT_ST_INJURED;
        v->actSub = 1;
        phsTopState70(v);
        EXPECT_EQ(v->actSub, w.sub);
    }
}

// The expression the hurt player's face was given (actor, n), -1 for none.
int32_t g_faceActor = -1, g_faceExpression = -1;
void recordFace(int32_t actor, int32_t n)
{
    g_faceActor = actor;
    g_faceExpression = n;
}

// A hurt fouled player lies in his kind's motion on the injured side's
// mirror; kinds 2 and 4, which hurt one side, give his face that side's
// injury expression (2 mirrored, else 1), the others leave it alone.
TEST_F(FoulPlacement, HurtFouledPlayerLiesByKindAndShowsAHurtSideOnHisFace)
{
    struct Row {
        uint8_t severity, type;
        uint16_t motion;
        bool face;
    } const rows[] = {
        {0, 2, 1100, false}, {2, 2, 1100, true}, {3, 2, 1104, false}, {4, 5, 1101, true}, {5, 2, 1103, false},
    };
    const MtModelService saved = mtMdl;
    MtModelService mdl = mtMdl;
    mdl.expressionSet = recordFace;
    mtModelServiceSet(&mdl);
    MatchPlayerRecord *rec = mtPlayerRecordOf(phsFoulVictim());
    ASSERT_NE(rec, nullptr);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FOUL);
    mtPhaseSet(MT_LEVEL_STEP, 1);
    PlayerObject *v = &motPlayers[VICTIM];
    for (const Row &r : rows) {
        for (uint8_t side : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "severity " << int(r.severity) << " side " << int(side));
            rec->injury.grade = r.type;
            rec->injury.severity = r.severity;
            phsFoulWork().injurySide = side;
            put(VICTIM, 0.0f, 0.0f, 0);
            v->actState = ACT_ST_INJURED;
            v->actSub = 2;
            g_faceActor = g_faceExpression = -1;
            phsTopState70(v);
            EXPECT_EQ(v->actSub, 5);
            EXPECT_EQ(v->motion->motionId, r.motion);
            EXPECT_EQ(v->motion->mirror, side);
            EXPECT_EQ(g_faceActor, r.face ? VICTIM : -1);
            EXPECT_EQ(g_faceExpression, r.face ? (side ? 2 : 1) : -1);
        }
    }
    mtModelServiceSet(&saved);
}

// The scripted kinds 4-8, plain and mirrored: each principal, the referee
// and the bystanders with their motion, start frame, mirror and heading (a
// turn from another actor's heading), on their mark (an offset from an
// actor by the offender's heading, by the fouled player's in kind 7) or
// walking to it from n frames back.
TEST_F(FoulPlacement, ScriptedKindsPutEveryActorOnHisMark)
{
    enum Role : uint8_t { F, V, R, B1, B2 };
    struct Want {
        Role who;
        uint16_t motion;
        float frame;
        int8_t mirror;            // -1: the scene's mirror flag
        Role turnFrom;            // heading = that actor's heading + turn
        uint16_t turn[2];         // plain, mirrored
        Role markFrom;            // mark = offset from that actor (by F's heading, V's in kind 7)
        float a[2], b[2];         // plain, mirrored
        int32_t back;             // frames back from the mark, -1: on it
        uint16_t cue;
    };
    struct Row {
        uint8_t kind, flags;
        Want want[5];
        int n;
    };
    const Row rows[] = {
        {4, 0, {{F, 1438, 0, -1, F, {0, 0}, V, {158.1f, -158.1f}, {-458.5f, -458.5f}, -1, 0},
                {V, MOT_ID_STAND, 0, 0, F, {8192, 24576}, V, {0, 0}, {0, 0}, -2, 0},
                {R, 808, 74, -1, F, {56436, 9100}, F, {480.2f, -440.2f}, {-134.3f, -124.3f}, 30, 0},
                {B1, 1439, 0, -1, F, {uint16_t(-23114), 23114}, F, {657.3f, -657.3f}, {766.4f, 766.4f}, -1, 0}},
         4},
        {5, 0, {{F, 1435, 0, -1, F, {0, 0}, F, {0, 0}, {0, 0}, -2, 0},
                {V, MOT_ID_STAND, 0, 1, F, {16384, 16384}, V, {0, 0}, {0, 0}, -2, 0},
                {B1, 1436, 0, -1, F, {5460, uint16_t(-5460)}, F, {-638.5f, 638.5f}, {-344.2f, -344.2f}, -1, 0}},
         3},
        {6, 0, {{F, 1437, 0, -1, F, {0, 0}, F, {0, 0}, {0, 0}, -2, 0},
                {R, 808, 70, -1, F, {32768, 32768}, F, {-20.0f, 20.0f}, {780.9f, 780.9f}, 14, 0}},
         2},
        {7, 0x08, {{V, 1441, 0, -1, V, {0, 0}, V, {0, 0}, {0, 0}, -2, 0},
                   {F, 1442, 0, 0, V, {0, 0}, V, {95.4f, -95.4f}, {-613.5f, -613.5f}, -1, 0}},
         2},
        {7, 0x10, {{V, 1443, 0, 0, V, {0, 0}, V, {0, 0}, {0, 0}, -2, 0},
                   {F, 808, 36, 0, V, {uint16_t(16384 - 32768), 16384}, V, {541.0f, -541.0f}, {-223.8f, -223.8f}, 50, 0}},
         2},
        {7, 0x20, {{V, 1445, 0, 0, V, {0, 0}, V, {0, 0}, {0, 0}, -2, 0},
                   {F, 808, 78, 0, V, {25844, 39692}, V, {-407.0f, 407.0f}, {342.3f, 342.3f}, 28, 0}},
         2},
        {8, 0x40, {{F, 1434, 0, 0, F, {0, 0}, F, {0, 0}, {0, 0}, -2, 0},
                   {V, 1435, 0, 0, F, {32768, 32768}, F, {-11.0f, -11.0f}, {576.3f, 576.3f}, -1, 0},
                   {R, 808, 62, 0, F, {16384, 16384}, F, {-329.0f, -329.0f}, {218.8f, 218.8f}, 30, 0},
                   {B1, 585, 12, 0, F, {uint16_t(-17836), uint16_t(-17836)}, F, {1067.3f, 1067.3f}, {661.8f, 661.8f}, 18, 1437},
                   {B2, 585, 10, 0, F, {29120, 29120}, F, {296.8f, 296.8f}, {996.0f, 996.0f}, 18, 1438}},
         5},
        {8, 0x80, {{F, 1435, 0, -1, F, {0, 0}, F, {0, 0}, {0, 0}, -2, 0},
                   {V, 1434, 0, 0, F, {32768, 32768}, F, {-9.0f, 9.0f}, {719.9f, 719.9f}, -1, 0},
                   {R, 808, 92, -1, F, {uint16_t(16384 - 32768), 16384}, F, {617.3f, -617.3f}, {368.1f, 368.1f}, 70, 0},
                   {B1, 585, 0, -1, F, {57710, 7826}, F, {543.1f, -543.1f}, {-399.2f, -399.2f}, 24, 1437},
                   {B2, 585, 26, 0, F, {39146, 26390}, F, {448.1f, -448.1f}, {797.0f, 797.0f}, 26, 1436}},
         5},
    };
    for (const Row &row : rows) {
        for (uint8_t mir : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "kind " << int(row.kind) << " flags " << int(row.flags) << " mirror "
                                            << int(mir));
            for (int id = 1; id < MOT_ACTOR_COUNT; id++)
                put(id, -9000.0f + float(id) * 300.0f, -6000.0f, 0);
            put(0, 3000.0f, 3000.0f, 0);
            put(OFFENDER, 5000.0f, 0.0f, 0x1000);
            put(VICTIM, 5300.0f, 200.0f, 0x3000);
            motPlayers[VICTIM].actState = ACT_ST_INJURED;   // down after the foul
            put(17, 5000.0f, 700.0f, 0);
            put(18, 5000.0f, -900.0f, 0);
            mtPeople.foul.outcome = row.kind;
            mtPeople.foul.sceneKind = 2;
            mtPeople.foul.variant = row.flags;
            mtPeople.foul.mirror = mir;
            phsFoulWork().poseCode = 0;
            mtRandomSeedSet(3);
            phsFoulPlacePrincipals();
            phsFoulPlaceBystanders();
            // The bystanders by their cue (kind 8) or their sub-state (4, 5).
            auto bystander = [&](Role r) -> PlayerObject * {
                for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
                    const PlayerObject &p = motPlayers[id];
                    if (p.actState != ACT_ST_FOUL_OTHERS)
                        continue;
                    if (row.kind == 8 && phsRecords.work[id].cueMotion == (r == B1 ? 1437 : row.flags & 0x40 ? 1438 : 1436))
                        return &motPlayers[id];
                    if (row.kind != 8 && p.actSub == 9)
                        return &motPlayers[id];
                }
                return nullptr;
            };
            auto actor = [&](Role r) -> PlayerObject * {
                return r == F ? &motPlayers[OFFENDER] : r == V ? &motPlayers[VICTIM] : r == R ? &motPlayers[0] : bystander(r);
            };
            for (int i = 0; i < row.n; i++) {
                const Want &w = row.want[i];
                SCOPED_TRACE(testing::Message() << "role " << int(w.who));
                PlayerObject *p = actor(w.who);
                ASSERT_NE(p, nullptr);
                EXPECT_EQ(p->motion->motionId, w.motion);
                EXPECT_EQ(p->motion->time, w.frame);
                EXPECT_EQ(p->motion->mirror, w.mirror < 0 ? mir : w.mirror);
                if (w.cue) {
                    EXPECT_EQ(phsRecords.work[p->id].cueMotion, w.cue);
                }
                if (w.turnFrom != w.who) {
                    EXPECT_EQ(p->facing, uint16_t(actor(w.turnFrom)->facing + w.turn[mir]));
                }
                if (w.back == -2)
                    continue;
                const PlayerObject *from = actor(w.markFrom), *by = actor(row.kind == 7 ? V : F);
                float mark[2];
                phsFoulOffsetAt(from->posX, from->posZ, by->facing, w.a[mir], w.b[mir], mark);
                if (w.back < 0) {
                    EXPECT_NEAR(p->posX, mark[0], 0.01f);
                    EXPECT_NEAR(p->posZ, mark[1], 0.01f);
                    continue;
                }
                EXPECT_NEAR(p->targetX, mark[0], 0.01f);
                EXPECT_NEAR(p->targetZ, mark[1], 0.01f);
                EXPECT_EQ(p->heading, p->facing);
                // From n frames back at his walking speed and the clip's rate.
                const float step = float(p->speed) / gameSettings.speedDivisor;
                EXPECT_NEAR(std::hypot(mark[0] - p->posX, mark[1] - p->posZ), step * 2.0f * float(w.back) / p->motion->rate,
                            1.0f);
            }
        }
    }
}

// The offender and the fouled player are placed, not joined: only the
// scripted contact motions keep them out of the player separation, and a
// fouled player on the ground keeps his own mirror.
TEST_F(FoulPlacement, OnlyTheScriptedContactsOfThePrincipalsLeaveTheSeparation)
{
    const struct {
        uint8_t kind, flags;
        bool offenderOut, victimOut;
    } rows[] = {
        {1, 0, false, false},    {2, 0, false, false},    {3, 0, false, false},
        {4, 0, true, false},     {5, 0, true, false},     {6, 0, true, false},
        {7, 0x08, false, true},  {7, 0x10, false, false}, {7, 0x20, false, false},
        {8, 0x40, false, false}, {8, 0x80, false, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << int(row.kind) << " flags " << int(row.flags));
        put(0, 3000.0f, 3000.0f, 0);
        put(OFFENDER, 5000.0f, 0.0f, 0x1000);
        put(VICTIM, 5300.0f, 200.0f, 0x3000);
        motPlayers[OFFENDER].bumped = 3;
        motPlayers[VICTIM].bumped = 3;
        motPlayers[VICTIM].motion->mirror = 1;
        mtPeople.foul.outcome = row.kind;
        mtPeople.foul.sceneKind = 2;
        mtPeople.foul.variant = row.flags;
        mtPeople.foul.mirror = 0;
        mtRandomSeedSet(3);
        phsFoulPlacePrincipals();
        EXPECT_EQ(motPlayers[OFFENDER].bumped == 255, row.offenderOut);
        EXPECT_EQ(motPlayers[VICTIM].bumped == 255, row.victimOut);
        if (row.kind <= 4) {
            EXPECT_EQ(motPlayers[VICTIM].motion->mirror, 1);
        }
    }
}

// Kind 3: the referee stands on the offender's side of the penalty mark,
// facing 0 on the right (x > 0), 32768 on the left, mirrored when the
// offender's x and z have the same sign.
TEST_F(FoulPlacement, PenaltyRefereeFacesFromTheMarkAndMirrorsBySigns)
{
    const struct {
        float x, z;
        uint16_t facing;
        uint8_t mirror;
    } rows[] = {{9000, 2000, 0, 1}, {9000, -2000, 0, 0}, {-9000, 2000, 32768, 0}, {-9000, -2000, 32768, 1}};
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.x << " " << row.z);
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            put(id, -9000.0f + float(id) * 300.0f, -6000.0f, 0);
        put(0, 0.0f, 0.0f, 0);
        put(OFFENDER, row.x, row.z, 0);
        put(VICTIM, row.x + 300.0f, row.z, 0);
        mtPeople.foul.outcome = MT_FOUL_SCENE_PENALTY;
        mtPeople.foul.sceneKind = 2;
        phsFoulPlacePrincipals();
        const PlayerObject *ref = &motPlayers[0];
        EXPECT_EQ(ref->facing, row.facing);
        EXPECT_EQ(ref->motion->mirror, row.mirror);
        EXPECT_EQ(ref->motion->motionId, 1439);
        // D = 384 + 1024 from the mark toward the halfway line.
        EXPECT_GT(std::fabs(ref->posX), 10649.0f - 256.0f - 1408.0f - 1.0f);
        EXPECT_LT(std::fabs(ref->posX), 10649.0f - 1408.0f + 1.0f);
    }
}

// A team-mate may walk in only inside |x| < 11417 and |z| < 6681; after the
// offender's own scripted motions (1061, 1070, 1080, 1443, 1444) on a draw
// above 30 of 100, else when the offender's target heading is within 16384
// of the referee's heading less 22386; kind 2's runners on the right half,
// or within 8192 of the referee's heading.
TEST_F(FoulPlacement, ATeamMateMayJoinByPlaceMotionAndHeading)
{
    PlayerObject *f = &motPlayers[OFFENDER], *ref = &motPlayers[0];
    put(0, 0.0f, 0.0f, 0x4000);
    const struct {
        float x, z;
        uint16_t motion, target;
        int32_t type, want;   // want -1: the draw decides
    } rows[] = {
        {5000, 0, MOT_ID_STAND, uint16_t(0x4000 - 22386), 0, 1},
        {5000, 0, MOT_ID_STAND, uint16_t(0x4000 - 22386 + 16383), 0, 1},
        {5000, 0, MOT_ID_STAND, uint16_t(0x4000 - 22386 + 16384), 0, 0},
        {11416, 6680, MOT_ID_STAND, uint16_t(0x4000 - 22386), 0, 1},
        {11417, 0, MOT_ID_STAND, uint16_t(0x4000 - 22386), 0, 0},
        {-5000, 6681, MOT_ID_STAND, uint16_t(0x4000 - 22386), 0, 0},
        {5000, 0, 1443, 0x8000, 0, -1},
        {5000, 0, 1061, 0x8000, 0, -1},
        {5000, 0, MOT_ID_STAND, 0x8000, 1, 1},
        {0, 0, MOT_ID_STAND, 0x8000, 2, 1},
        {-5000, 0, MOT_ID_STAND, 0x4000 + 8191, 2, 1},
        {-5000, 0, MOT_ID_STAND, 0x4000 - 8192, 2, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.x << " " << row.z << " " << row.motion << " " << row.target << " type "
                                        << row.type);
        int seen[2] = {};
        for (uint32_t seed = 1; seed <= 40; seed++) {
            put(OFFENDER, row.x, row.z, 0);
            motStart(f->motion.get(), row.motion, 0.0f);
            f->targetFacing = row.target;
            mtRandomSeedSet(seed);
            int32_t want = row.want < 0 ? (mtRandom(100) > 30 ? 1 : 0) : row.want;
            seen[want]++;
            mtRandomSeedSet(seed);
            EXPECT_EQ(phsFoulMateMayJoin(row.type), want) << "seed " << seed;
        }
        if (row.want < 0) {
            EXPECT_TRUE(seen[0] > 0 && seen[1] > 0);
        }
    }
    (void)ref;
}

}  // namespace

namespace {

// The first reaction's edges, each "within" strict: a slow team-mate of the
// fouled player reacts to the foul (class 1: code 143) only strictly within
// 4096 of him and facing him strictly within 16384; at either edge he walks
// to his place (tag 129 standing). From speed 2048 he is fast: code 140 or
// he settles (tag 0).
TEST_F(FoulPlacement, FirstReactionNeedsTheFouledPlayerStrictlyWithinReachAndView)
{
    struct Row {
        float gap;
        int32_t off;   // his facing off the bearing to the fouled player
        int32_t speed;
        bool reacts, fast;
    } rows[] = {
        {2000.0f, 16383, 0, true, false}, {2000.0f, 16384, 0, false, false}, {4095.0f, 8000, 0, true, false},
        {4096.0f, 8000, 0, false, false}, {2000.0f, 8000, 2047, true, false}, {2000.0f, 8000, 2048, false, true},
    };
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FOUL);
    phsRecords.foul.foulClass = 1;   // the slow reaction is code 143, facing the referee
    for (const Row &r : rows) {
        put(0, -r.gap, 3000.0f, 0);   // the referee off his left shoulder
        put(VICTIM, 0.0f, 0.0f, 0);
        put(OFFENDER, 300.0f, 0.0f, 0x8000);
        uint8_t m = VICTIM + 1;
        put(m, -r.gap, 0.0f, uint16_t(r.off));
        motPlayers[m].speed = r.speed;
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            phsActorGet(id)->work->actionTag = 0;
        motPlayers[m].actState = ACT_ST_FOUL_OTHERS;
        phsTopState72(&motPlayers[m]);
        uint8_t tag = phsActorGet(m)->work->actionTag;
        EXPECT_EQ(tag == 143, r.reacts) << "gap " << r.gap << " facing " << r.off << " off, tag " << int(tag);
        EXPECT_EQ(tag == 140 || tag == 0, r.fast) << "speed " << r.speed << ", tag " << int(tag);
    }
}

}  // namespace

namespace {

// An idler (sub-state 15) whose count runs out turns a quarter to his left
// and looks 1280 along it (sub-state 14); while it runs he waits.
TEST_F(FoulPlacement, IdlerWhoseCountRunsOutLooksAQuarterTurnOn)
{
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FOUL);
    for (uint8_t count : {2, 1}) {
        uint8_t m = VICTIM + 1;
        put(m, -2000.0f, 0.0f, 0x1000);
        PlayerObject *p = &motPlayers[m];
        motStart(p->motion.get(), MOT_ID_STAND_STOPPAGE, 0.0f);
        p->actState = ACT_ST_FOUL_OTHERS;
        p->actSub = 15;
        p->keeper.sceneLoopCount = count;
        phsTopState72(p);
        if (count == 2) {
            EXPECT_EQ(p->actSub, 15);
            EXPECT_EQ(p->keeper.sceneLoopCount, 1);
            continue;
        }
        EXPECT_EQ(p->actSub, 14);
        EXPECT_EQ(p->targetFacing, 0x5000);
        EXPECT_NEAR(p->targetX, -2000.0f + float(mtCosMul(0x5000, 1280)), 1.0f);
        EXPECT_NEAR(p->targetZ, float(mtSinMul(0x5000, 1280)), 1.0f);
    }
}

}  // namespace

namespace {

// The offender's distances to the fouled player are strict limits, each
// row one frame of his reaction at the edge and one unit inside it:
// - slow and composed, the fouled player strictly within 256 sends him to
//   his place (sub-state 3), at 256 he turns to the referee (sub-state 1);
// - composed with no chance to the referee, strictly within 768 he walks to
//   his place, at 768 he faces the fouled player and walks;
// - the walk to his place faces away from the fouled player strictly
//   within 512;
// - a gesture that ends standing faces his place strictly within 768 of the
//   fouled player, else the fouled player.
TEST_F(FoulPlacement, OffenderDistancesToTheFouledPlayerAreStrict)
{
    enum Site { COMPOSED_256, COMPOSED_768, WALK_512, GESTURE_END_768 };
    const struct {
        Site  site;
        float gap;
        bool  inside;
    } rows[] = {
        {COMPOSED_256, 255.0f, true},    {COMPOSED_256, 256.0f, false}, {COMPOSED_768, 767.0f, true},
        {COMPOSED_768, 768.0f, false},   {WALK_512, 511.0f, true},      {WALK_512, 512.0f, false},
        {GESTURE_END_768, 767.0f, true}, {GESTURE_END_768, 768.0f, false},
    };
    PlayerObject *off = &motPlayers[OFFENDER];
    const PlayerObject *vic = &motPlayers[VICTIM];
    SceneActor *a = phsActorGet(OFFENDER);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FOUL);
    gameSettings.currentPeriod = 0;   // level in the first half: composed
    matchStats.team[0].word[0] = matchStats.team[1].word[0] = 0;
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << "site " << int(r.site) << " gap " << r.gap);
        int checked = 0;
        for (uint32_t seed = 1; seed <= 8; seed++) {
            mtPeople.foul = MtFoulScene{};
            phsFoulWork().foulClass = r.site == WALK_512 ? 1 : 0;
            phsFoulWork().reactFlags = r.site == COMPOSED_256 ? 2 : 0;
            put(0, 0.0f, 3000.0f, 0);
            put(VICTIM, 0.0f, 0.0f, 0);
            put(OFFENDER, 0.0f, r.gap, 0x1000);
            float x = off->posX, z = off->posZ;
            // The restart place is where he stands: its bearing is the
            // zero vector's, which the placement keeps apart from both
            // bearings of the fouled player.
            uint16_t toPlace = uint16_t(mtAngleTo(x, z, x, z));
            off->actState = ACT_ST_FOUL_OFFENDER;
            off->actSub = r.site == GESTURE_END_768 ? 3 : 0;
            a->work->actionTag = 0;
            uint16_t toVictim = uint16_t(mtAngleTo(x, z, vic->posX, vic->posZ));
            mtRandomSeedSet(seed);
            if (r.site == GESTURE_END_768) {
                phsActionStart(a, 2, 1, 0);   // a gesture whose chain ends in 1161
                off->targetFacing = 0x1234;
                for (int f = 0; f < 600 && off->targetFacing == 0x1234; f++) {
                    off->posX = x;
                    off->posZ = z;
                    off->speed = 0;
                    phsTopState50(off);
                }
                ASSERT_NE(toPlace, toVictim);
                EXPECT_EQ(off->targetFacing, r.inside ? toPlace : toVictim);
                checked++;
                break;
            }
            phsTopState50(off);
            if (r.site == COMPOSED_256) {
                EXPECT_EQ(off->actSub, r.inside ? 3 : 1);
                checked++;
                break;
            }
            if (off->actSub == 1)
                continue;   // the draw sent him to the referee
            ASSERT_EQ(off->actSub, 3);
            uint16_t byVictim = uint16_t(r.site == WALK_512 ? toVictim + 32768 : toVictim);
            uint16_t v = uint16_t(mtHeadingKeepOnPitch(off, byVictim, 2560));
            uint16_t place = uint16_t(mtHeadingKeepOnPitch(off, toPlace, 2560));
            ASSERT_NE(v, place);
            bool faceByVictim = r.site == WALK_512 ? r.inside : !r.inside;
            EXPECT_EQ(off->targetFacing, faceByVictim ? v : place);
            checked++;
        }
        EXPECT_GT(checked, 0);
    }
    mtPeople.foul = MtFoulScene{};
    phsFoulWork() = PhsFoulWork{};
}

}  // namespace

namespace {

// The walk to his place starts with 129 below speed 1408 and with 131 from
// it (a foul of class 1 sends a slow offender there at once).
TEST_F(FoulPlacement, OffendersWalkToHisPlaceStartsBySpeed)
{
    PlayerObject *off = &motPlayers[OFFENDER];
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FOUL);
    const struct {
        int32_t speed;
        uint8_t tag;
    } rows[] = {{1407, 129}, {1408, 131}};
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << "speed " << r.speed);
        mtPeople.foul = MtFoulScene{};
        phsFoulWork().foulClass = 1;
        put(0, 0.0f, 3000.0f, 0);
        put(VICTIM, 0.0f, 0.0f, 0);
        put(OFFENDER, 0.0f, 2000.0f, 0x1000);
        off->speed = r.speed;
        off->actState = ACT_ST_FOUL_OFFENDER;
        off->actSub = 0;
        phsActorGet(OFFENDER)->work->actionTag = 0;
        phsTopState50(off);
        EXPECT_EQ(off->actSub, 3);
        EXPECT_EQ(phsActorGet(OFFENDER)->work->actionTag, r.tag);
    }
    mtPeople.foul = MtFoulScene{};
    phsFoulWork() = PhsFoulWork{};
}

}  // namespace

namespace {

// Strolling with a gesture to come, the offender starts it at its cue of
// the walk on a draw of random(10) of 5 or below, and walks on past the
// cue on 6 (the draw comes from the seed set before each frame).
TEST_F(FoulPlacement, StrollingOffenderStartsHisGestureOnADrawOfFiveOrBelow)
{
    PlayerObject *off = &motPlayers[OFFENDER];
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FOUL);
    uint32_t seedOf[2] = {0, 0};   // first draws 5 and 6
    for (uint32_t seed = 1; seed < 100000 && !(seedOf[0] && seedOf[1]); seed++) {
        mtRandomSeedSet(seed);
        int32_t d = mtRandom(10);
        if (d == 5 || d == 6)
            seedOf[d - 5] = seed;
    }
    ASSERT_TRUE(seedOf[0] && seedOf[1]);
    for (int i = 0; i < 2; i++) {
        SCOPED_TRACE(testing::Message() << "draw " << 5 + i);
        put(0, 0.0f, 3000.0f, 0);
        put(OFFENDER, 0.0f, 0.0f, 0);
        motStart(off->motion.get(), MOT_ID_WALK, 0.0f);
        off->actState = ACT_ST_FOUL_OFFENDER;
        off->actSub = 7;
        off->targetFacing = 0;
        phsActorGet(OFFENDER)->work->actionTag = 21;
        int f = 0;
        for (; f < 120 && off->actSub == 7; f++) {
            mtRandomSeedSet(seedOf[i]);
            phsTopState50(off);
        }
        EXPECT_EQ(off->actSub, i == 0 ? 5 : 7) << "after " << f << " frames";
    }
}

}  // namespace

namespace {

// Slow after the foul in the second half, level, with the restart's flag:
// a first draw of 1 keeps him composed (he turns to the referee: 45 or 3),
// of 0 upsets him (a code of his own: 1 or 56, or 27 or 56 when it does
// not fit).
TEST_F(FoulPlacement, SlowOffendersFirstDrawDecidesComposedOrUpset)
{
    PlayerObject *off = &motPlayers[OFFENDER];
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FOUL);
    gameSettings.currentPeriod = 1;
    matchStats.team[0].word[0] = matchStats.team[1].word[0] = 0;
    int seen[2] = {0, 0};
    for (uint32_t seed = 1; seed <= 20; seed++) {
        mtRandomSeedSet(seed);
        int32_t r = mtRandom(2);
        mtPeople.foul = MtFoulScene{};
        phsFoulWork().reactFlags = 2;
        put(0, 0.0f, 3000.0f, 0);
        put(VICTIM, 0.0f, 0.0f, 0);
        put(OFFENDER, 2000.0f, 0.0f, 0x1000);
        off->actState = ACT_ST_FOUL_OFFENDER;
        off->actSub = 0;
        phsActorGet(OFFENDER)->work->actionTag = 0;
        mtRandomSeedSet(seed);
        phsTopState50(off);
        uint8_t tag = phsActorGet(OFFENDER)->work->actionTag;
        SCOPED_TRACE(testing::Message() << "seed " << seed << " draw " << r << " tag " << int(tag));
        EXPECT_EQ(off->actSub, 1);
        if (r == 1)
            EXPECT_TRUE(tag == 45 || tag == 3);
        else
            EXPECT_TRUE(tag == 1 || tag == 56 || tag == 27);
        seen[r]++;
    }
    EXPECT_TRUE(seen[0] && seen[1]);
    gameSettings.currentPeriod = 0;
    mtPeople.foul = MtFoulScene{};
    phsFoulWork() = PhsFoulWork{};
}

// The end of a kind's own motion (sub-state 8): after 1445, 1447 or 1448 he
// strolls on (7) with a gesture of the walking list, after any other he
// gestures where he stands (5).
TEST_F(FoulPlacement, KindMotionEndStrollsOnOnlyAfterItsThreeMotions)
{
    PlayerObject *off = &motPlayers[OFFENDER];
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FOUL);
    motSetBankFile(5, motGetMotionSetFile(42));
    ASSERT_EQ(motLoadBank(5), 1);
    mtPeople.foul = MtFoulScene{};
    mtPeople.foul.outcome = 2;   // scene kind 2: not the kind that strolls after any motion
    const uint8_t walkList[] = {21, 89, 76, 78, 26, 46};
    for (uint16_t m : {1445, 1446, 1447, 1448, 1449}) {
        SCOPED_TRACE(testing::Message() << "motion " << m);
        put(0, 0.0f, 3000.0f, 0);
        put(OFFENDER, 0.0f, 0.0f, 0);
        motStart(off->motion.get(), m, 0.0f);
        off->actState = ACT_ST_FOUL_OFFENDER;
        off->actSub = 8;
        int f = 0;
        for (; f < 900 && off->actSub == 8; f++)
            phsTopState50(off);
        bool strolls = m == 1445 || m == 1447 || m == 1448;
        EXPECT_EQ(off->actSub, strolls ? 7 : 5);
        if (strolls) {
            uint8_t tag = phsActorGet(OFFENDER)->work->actionTag;
            EXPECT_NE(std::find(std::begin(walkList), std::end(walkList), tag), std::end(walkList)) << int(tag);
        }
    }
    mtPeople.foul = MtFoulScene{};
}

}  // namespace

namespace {

// The offender walking on (sub-state 2) turns for his place with action
// 131 at its cue only when the fouled player is farther than 768 and his
// heading is 12288 or more off the direction to his place; otherwise he
// walks on.  He is held on his spot so that both limits stay as set.
TEST_F(FoulPlacement, WalkingOffenderTurnsForHisPlaceOnlyFarFromTheFouledPlayerAndWellOff)
{
    const struct {
        float    gap;   // to the fouled player
        uint16_t off;   // heading off the direction to his place
        bool     turns;
    } rows[] = {
        {769.0f, 12288, true}, {769.0f, 12287, false}, {768.0f, 12288, false}, {769.0f, 30000, true},
    };
    PlayerObject *off = &motPlayers[OFFENDER];
    SceneActor *a = phsActorGet(OFFENDER);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FOUL);
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << "gap " << r.gap << " off " << r.off);
        put(0, 0.0f, 3000.0f, 0);
        put(VICTIM, 0.0f, 0.0f, 0);
        const float x = r.gap, z = 0.0f;
        const uint16_t toPlace = uint16_t(mtAngleTo(x, z, x + 2000.0f, 1500.0f));
        put(OFFENDER, x, z, uint16_t(toPlace - r.off));
        off->targetX = x + 2000.0f;
        off->targetZ = 1500.0f;
        motStart(off->motion.get(), MOT_ID_WALK, 0.0f);
        off->speed = 1000;
        off->moveStep = 128;
        off->actState = ACT_ST_FOUL_OFFENDER;
        off->actSub = 2;
        *a->work = SceneActorWork{};
        const uint16_t facing = off->facing;
        bool turned = false;
        for (int f = 0; f < 240 && !turned; f++) {
            off->posX = x;
            off->posZ = z;
            off->facing = off->heading = facing;
            phsTopState50(off);
            turned = off->actSub == 3;
        }
        EXPECT_EQ(turned, r.turns);
        if (turned) {
            EXPECT_EQ(off->targetFacing, toPlace);
        }
    }
}

}  // namespace
