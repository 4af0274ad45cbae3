// The period-end scene: the teams' moods and the scene's length by how the
// period ended, a half time in a running match where every player enters
// state 46 and the phase waits the scene's length, a walker's turn and the
// goal-frame collision near the goal line.
#include <gtest/gtest.h>

#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/rules/period_end.h"
#include "prg/match/core/records.h"
#include "prg/match/record/match_random.h"
#include "prg/match/services/svc_net.h"
#include "prg/match/services/svc_preplay.h"
#include "prg/motion/motion.h"
#include "prg/scenes/period_scene.h"
#include "prg/scenes/phases.h"
#include "prg/scenes/scene_records.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "tests/scenes/scene_match_fixture.h"

namespace {

int32_t noSkip() { return 0; }

class PeriodScene : public ::testing::Test {
protected:
    // Seed 3: a match whose half-time scene forms a walk-in group (seed 1
    // until the match took the game's default options, referee and
    // injuries on).
    // Seed 2: since the period-end scenes play their set's clips, seed 3's
    // half time has no leader gathering in its group.
    void SetUp() override { sceneMatchInPlay(2); }
    // One choosing frame (sub-state 2) of player 5 at the end of a period,
    // with no action or code before it, at `speed` in `motion` facing 0:
    // the action tag it gives him.
    static uint8_t choosingFrame(int32_t speed, uint16_t motion, uint16_t moveOff = 0)
    {
        PlayerObject *p = &motPlayers[5];
        SceneActor *a = phsActorGet(5);
        a->work->actionTag = 0;
        a->work->actionCode = 0;
        p->keeper.lastCode = 0;
        p->actState = ACT_ST_PERIOD_END;
        p->actSub = 2;
        p->speed = speed;
        p->facing = 0;
        p->heading = moveOff;
        motStart(p->motion.get(), motion, 0.0f);
        phsTopState46(p);
        return a->work->actionTag;
    }
};

// Kind, result, concerned side, the golden-goal flag and the period number
// give both moods and the length in seconds.
TEST_F(PeriodScene, MoodsAndLengthFollowTheEnding)
{
    struct Case {
        uint8_t kind, winner, side, golden, period;
        uint8_t mood0, mood1;
        int32_t seconds;
    };
    const Case cases[] = {
        {1, 2, 2, 0, 1, 5, 5, 20},   // level at the end: mood 5 both, 20 s
        {1, 2, 2, 1, 1, 5, 5, 16},   // the same after a golden goal: 16 s
        {1, 0, 2, 0, 1, 3, 4, 20},   {1, 1, 2, 1, 1, 6, 3, 16}, {2, 0, 2, 0, 1, 11, 11, 10},
        {0, 2, 2, 0, 0, 2, 2, 16},   // half time goes on: 16 s
        {0, 2, 2, 0, 2, 2, 2, 10},   {4, 1, 0, 0, 1, 8, 5, 22}, {5, 0, 1, 0, 1, 3, 6, 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(&c - cases));
        mtPeriodEnd.periodEndKind = c.kind;
        mtPeriodEnd.periodEndWinner = c.winner;
        mtPeriodEnd.periodEndSide = c.side;
        mtPeriodEnd.periodEndFlags = uint8_t(c.golden ? 0x10 : 0);
        gameSettings.currentPeriod = c.period;
        phsPeriodEndMoodSet();
        phsPeriodEndDurationSet();
        EXPECT_EQ(phsRecords.period.mood[0], c.mood0);
        EXPECT_EQ(phsRecords.period.mood[1], c.mood1);
        EXPECT_EQ(phsRecords.period.duration, c.seconds * int32_t(gameSettings.frameRate));
    }
}

// At half time every player walks off into state 46, the scene's length
// becomes the phase's wait, the scene asks to feature its players, and
// the match goes on to the second half.
TEST_F(PeriodScene, HalfTimeTakesEveryPlayerIntoTheScene)
{
    // Nobody asks to skip the scene.
    MtPrePlayService keep = mtPrePlay, quiet = mtPrePlay;
    quiet.skipRequested = noSkip;
    mtPrePlayServiceSet(&quiet);
    gameSettings.currentPeriod = 0;
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_PERIOD_END);
    mtPhaseSet(MT_LEVEL_STEP, 0);
    bool entered[23] = {};
    int grouped = 0;
    uint32_t featured = 0;
    int f = 0;
    for (; f < 3000 && mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_PERIOD_END; f++) {
        mtMatchTick();
        // The period-end camera takes a feature the scene asks for.
        PhsPeriodWork &w = phsRecords.period;
        if (w.featurePriority != 0) {
            for (uint8_t id : {matchState.kickerId, matchState.foulVictimId})
                featured |= id < 32 ? (1u << id) & ~1u : 0x80000000u;
            w.featurePriority = 0;
        }
        // A group motion still running when the scene fades out.
        if (mtPeriodEnd.periodEndSubStep == 2)
            motPlayers[5].bumped = 255;
        for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
            entered[id] = entered[id] || motPlayers[id].actState == ACT_ST_PERIOD_END;
            if (motPlayers[id].actState == ACT_ST_PERIOD_END && (motPlayers[id].actSub & 0xF0) == 0x50)
                grouped |= 1 << (motPlayers[id].actSub - 80);
        }
    }
    mtPrePlayServiceSet(&keep);
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        EXPECT_TRUE(entered[id]) << "player " << id;
    EXPECT_GT(f, 16 * int(gameSettings.frameRate));
    EXPECT_EQ(phsRecords.period.mood[0], 2);
    EXPECT_EQ(mtPeriodEnd.periodEndWaitLimit, uint16_t(16 * gameSettings.frameRate));
    EXPECT_NE(mtPhaseGet(MT_LEVEL_PHASE), MT_PHASE_PERIOD_END) << "the scene ends by time";
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        EXPECT_NE(motPlayers[id].bumped, 255) << "player " << id << " still out of the player separation";
    // Half time's style set allows the pairs of scenes 9-12: walking players
    // form groups whose leaders gather (their partners, busy with a scene
    // action, join once they walk again).
    EXPECT_NE(grouped & (1 << 1), 0) << "a leader gathers (81)";
    // The scene asks the camera to feature its players.
    EXPECT_NE(featured, 0u);
    EXPECT_EQ(featured & ~0x7ffffeu, 0u) << "only players 1-22";
}

// A walker whose spot lies behind him turns with scene action 131 at the
// action's own rate: unlike the actions chosen from the lists, the turn
// draws no rate scale.
TEST_F(PeriodScene, AWalkersTurnPlaysAtItsOwnRate)
{
    for (uint8_t sub : {19, 20}) {
        PlayerObject *p = &motPlayers[5], *q = &motPlayers[6];
        for (PlayerObject *o : {p, q}) {
            o->actState = ACT_ST_PERIOD_END;
            o->actSub = sub;
            o->keeper.sceneWord = 0;
            o->posX = o->posZ = 0.0f;
            o->facing = o->heading = 0;
            o->targetFacing = 0x8000;
            motStart(o->motion.get(), MOT_ID_WALK, 0.0f);
        }
        phsTopState46(p);
        ASSERT_EQ(p->actSub, 18) << int(sub);
        phsActionStart(phsActorGet(6), 131, 1, 0);
        EXPECT_EQ(phsActorGet(5)->work->actionTag, phsActorGet(6)->work->actionTag) << int(sub);
        EXPECT_EQ(p->motion->motionId, q->motion->motionId) << int(sub);
        EXPECT_FLOAT_EQ(p->motion->rate, q->motion->rate) << int(sub);
    }
}

// A walker toward his spot who already belongs to a group slot joins it in
// the frame his walking motion still runs, even when his behaviour code has
// just sent him to jog or to choose again.
TEST_F(PeriodScene, AWalkerInAGroupSlotJoinsItWhateverHisCodeStarts)
{
    PlayerObject *p = &motPlayers[5];
    for (uint8_t c : {241, 247}) {
        p->actState = ACT_ST_PERIOD_END;
        p->actSub = 20;
        p->keeper.sceneWord = 10;
        p->keeper.groupSlot = 1;
        p->posX = 0.0f;
        p->posZ = 3000.0f;
        p->facing = p->heading = p->targetFacing = 0;
        p->speed = 1664;
        p->turningFrames = 0;
        p->moveStep = 128;   // walking on in the cycle step
        motStart(p->motion.get(), MOT_ID_WALK, 0.0f);
        phsActorGet(5)->work->actionTag = c;
        phsTopState46(p);
        EXPECT_EQ(p->actSub, 80) << int(c) << " motion " << p->motion->motionId;
    }
    p->keeper.groupSlot = 0;
}

// A player walking near the goal line at the end of a period keeps his
// behaviour code: the frame ends with the goal-frame collision of play,
// which leaves the code alone.
TEST_F(PeriodScene, WalkingNearTheGoalLineKeepsTheBehaviourCode)
{
    PlayerObject *p = &motPlayers[5];
    p->actState = ACT_ST_PERIOD_END;
    p->actSub = 19;
    p->keeper.sceneWord = 10;
    p->posX = 13300.0f;
    p->posZ = 3000.0f;
    p->posY = 0.0f;
    p->facing = p->heading = p->targetFacing = uint16_t(mtAngleTo(p->posX, p->posZ, 0.0f, 3000.0f));
    p->speed = 1664;
    motStart(p->motion.get(), MOT_ID_WALK, 0.0f);
    phsActorGet(5)->work->actionTag = 241;
    phsTopState46(p);
    EXPECT_EQ(p->actSub, 19);
    EXPECT_EQ(phsActorGet(5)->work->actionTag, 241);
}

// When an action chain ends with a turn still to make, the after-action
// choice starts its action at the action's own rate, with no rate scale
// drawn: a player whose chain ends standing gets code 129 and plays it as a
// twin started plainly does.
TEST_F(PeriodScene, AnActionAfterTheChainPlaysAtItsOwnRate)
{
    // The last action of a chain, ending with the player in the standing
    // motion.
    int32_t standing = -1;
    for (int32_t c = 1; c < 159 && standing < 0; c++)
        if (phsActionNext(c) >= 159)
            standing = c;
    ASSERT_GE(standing, 0);
    PlayerObject *p = &motPlayers[5], *q = &motPlayers[6];
    p->actState = ACT_ST_PERIOD_END;
    p->actSub = 18;
    p->posX = p->posZ = 0.0f;
    p->facing = p->heading = 0;
    p->targetFacing = 0x8000;
    MotionInstance *mi = p->motion.get();
    motStart(mi, MOT_ID_STAND, 0.0f);
    mi->time = float(motFrameCount(MOT_ID_STAND)) - 0.01f;
    SceneActor *a = phsActorGet(5);
    a->work->actionCode = uint16_t(standing);
    a->work->actionTag = uint8_t(standing);
    a->player->keeper.sceneLoopCount = 0;
    phsTopState46(p);
    ASSERT_EQ(p->actSub, 18);
    ASSERT_EQ(a->work->actionTag, 129);
    q->facing = q->heading = p->facing;
    q->targetFacing = p->targetFacing;
    phsActionStart(phsActorGet(6), 129, 1, 0);
    EXPECT_EQ(p->motion->motionId, q->motion->motionId);
    EXPECT_FLOAT_EQ(p->motion->rate, q->motion->rate);
}

}  // namespace

// The spot by the team's mood: the touchline point in front of the player,
// the partner and centroid stages of moods 7 and 8 (a partner of the
// second rank taking the walker's stage, a spot reached moving the walker
// on), and the auxiliary byte's lines and points of the other moods.
TEST_F(PeriodScene, SpotFollowsTheMoodStageAndAuxiliaryByte)
{
    struct Case {
        uint8_t mood, aux, id, stage;
        float x, z;             // the walker
        uint8_t partner;        // 0: none
        float px, pz;           // the partner's place
        float wantX, wantZ;
        uint8_t wantStage, wantPartnerStage;
    };
    const Case cases[] = {
        {3, 4, 5, 0, -3000.0f, 2000.0f, 0, 0, 0, -2488.0f, 8985.0f, 0, 0},
        {11, 4, 5, 0, 4000.0f, -9000.0f, 0, 0, 0, 3488.0f, -(8729.0f + 1.8f * 271.0f), 0, 0},
        {7, 4, 1, 3, 0.0f, 0.0f, 3, 5000.0f, 1000.0f, 5000.0f, 1000.0f, 3, 3},    // p 0: partner 2, ranks
        {7, 4, 2, 0, 0.0f, 0.0f, 3, 500.0f, 500.0f, 500.0f, 500.0f, 1, 0},        // p 1, reached: stage 1
        {8, 4, 12, 2, 0.0f, 0.0f, 16, -4000.0f, 0.0f, -4000.0f, 0.0f, 2, 2},     // p 0, stage 2: partner 4
        {8, 4, 5, 5, 0.0f, 0.0f, 9, 3000.0f, 3000.0f, 3000.0f, 3000.0f, 5, 1},   // p 4: partner 8, no rank
        {7, 4, 14, 1, 0.0f, 0.0f, 0, 0, 0, 100.0f - 256.0f, -600.0f, 2, 0},      // p 2: the centroid less 128 p
        {8, 4, 9, 6, 321.0f, -55.0f, 0, 0, 0, 321.0f, 10474.8f, 6, 0},
        {2, 0, 5, 0, 700.0f, 800.0f, 0, 0, 0, -1.0f, 15712.2f, 0, 0},
        {2, 1, 5, 0, 700.0f, 800.0f, 0, 0, 0, -1.0f, -15712.2f, 0, 0},
        {2, 2, 5, 0, 700.0f, 800.0f, 0, 0, 0, -24237.0f, -2.0f, 0, 0},
        {2, 3, 5, 0, 700.0f, 800.0f, 0, 0, 0, 24237.0f, -2.0f, 0, 0},
        {2, 4, 5, 0, 700.0f, 800.0f, 0, 0, 0, 0.0f, 15712.2f, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(&c - cases));
        phsPeriodEndMoodsForce(c.mood, c.mood, c.aux);
        phsRecords.period.centroid[1][0] = 100.0f;
        phsRecords.period.centroid[1][1] = -600.0f;
        PlayerObject *p = &motPlayers[c.id];
        p->posX = c.x;
        p->posZ = c.z;
        p->targetX = -1.0f;
        p->targetZ = -2.0f;
        p->keeper.spotStage = c.stage;
        PlayerObject *q = c.partner ? &motPlayers[c.partner] : nullptr;
        if (q) {
            q->posX = c.px;
            q->posZ = c.pz;
            q->keeper.spotStage = 1;
        }
        phsPeriodEndSpot(phsActorGet(c.id));
        EXPECT_FLOAT_EQ(p->targetX, c.wantX);
        EXPECT_FLOAT_EQ(p->targetZ, c.wantZ);
        EXPECT_EQ(p->keeper.spotStage, c.wantStage);
        if (q) {
            EXPECT_EQ(q->keeper.spotStage, c.wantPartnerStage);
        }
    }
}

// The first choice of a moving player takes 240 for a crowded action: 14
// and 54 when more than two players already perform it, 50 when more than
// three do (the draws run over many tries, so each limit is seen both ways).
TEST_F(PeriodScene, FirstChoiceLeavesCrowdedActionsAlone)
{
    struct Case {
        uint8_t mood, code, others;
        bool drawn;   // whether the code may still be chosen
    };
    const Case cases[] = {{10, 14, 2, true}, {10, 14, 3, false}, {4, 54, 2, true}, {4, 54, 3, false},
                          {4, 50, 3, true},  {4, 50, 4, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " with " + std::to_string(c.others) + " others");
        phsPeriodEndMoodsForce(c.mood, c.mood, 4);
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            phsActorGet(id)->work->actionTag = 0;
        for (int k = 0; k < c.others; k++)
            phsActorGet(12 + k)->work->actionTag = c.code;
        int chosen = 0, crowded = 0;
        for (int round = 0; round < 60; round++) {
            uint8_t tag = choosingFrame(5000, MOT_ID_WALK);
            chosen += tag == c.code ? 1 : 0;
            crowded += tag == 240 ? 1 : 0;
        }
        if (c.drawn) {
            EXPECT_GT(chosen, 0);
        } else {
            EXPECT_EQ(chosen, 0);
            EXPECT_GT(crowded, 0);
        }
    }
}

// A player counts as moving for his first choice when he runs faster than
// 4096 strictly within 767 of his heading: 767 off he takes the slow list
// (mood 3: moving 67, 112; slow 111, 86, 131, 128).
TEST_F(PeriodScene, FirstChoiceCountsAMoverOnlyStrictlyWithin767OfHisHeading)
{
    phsPeriodEndMoodsForce(3, 3, 4);
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        phsActorGet(id)->work->actionTag = 0;
    for (uint16_t off : {766, 767}) {
        bool moving = off < 767;
        for (int round = 0; round < 20; round++) {
            uint8_t tag = choosingFrame(5000, MOT_ID_WALK, off);
            bool movingCode = tag == 67 || tag == 112;
            bool slowCode = tag == 111 || tag == 86 || tag == 131 || tag == 128;
            EXPECT_TRUE(moving ? movingCode : slowCode) << "off " << off << " code " << int(tag);
        }
    }
}

// A standing player (mood 0: 58, 129, 241) jogs toward his old target only
// when it lies more than 3000 away: exactly 3000 counts as near and 241
// turns into 240.
TEST_F(PeriodScene, FirstChoiceJogsOnlyToATargetFartherThan3000)
{
    phsPeriodEndMoodsForce(0, 0, 4);
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        phsActorGet(id)->work->actionTag = 0;
    PlayerObject *p = &motPlayers[5];
    for (float dist : {3000.0f, 3001.0f}) {
        int jogs = 0;
        for (int round = 0; round < 120; round++) {
            p->targetX = p->posX + dist;
            p->targetZ = p->posZ;
            jogs += choosingFrame(0, MOT_ID_WALK) == 241 ? 1 : 0;
        }
        if (dist <= 3000.0f)
            EXPECT_EQ(jogs, 0) << "target " << dist << " away";
        else
            EXPECT_GT(jogs, 0) << "target " << dist << " away";
    }
}

// A special motion that has finished hands over to the resting motion its
// code names, at that motion's phase (phase 0 is the start of its sync
// window), and the player walks on.
TEST_F(PeriodScene, ASpecialMotionEndsInItsRestingMotionAtItsPhase)
{
    struct Case {
        uint8_t code;
        uint16_t motion;
        int phase;
    } cases[] = {{242, MOT_ID_WALK, 7647}, {252, MOT_ID_WALK, 3235}, {253, MOT_ID_STAND, 0}};
    for (const Case &c : cases) {
        PlayerObject *p = &motPlayers[5], *q = &motPlayers[6];
        p->actState = ACT_ST_PERIOD_END;
        p->actSub = 17;
        p->posX = p->posZ = 0.0f;
        p->facing = p->heading = p->targetFacing = 0;
        p->speed = 0;
        phsActorGet(5)->work->actionTag = c.code;
        MotionInstance *mi = p->motion.get();
        motStart(mi, 541, 0.0f);
        mi->time = float(motFrameCount(541));
        phsTopState46(p);
        motStartAtPhase(q->motion.get(), c.motion, c.phase);
        EXPECT_EQ(p->actSub, 19) << int(c.code);
        EXPECT_EQ(mi->motionId, c.motion) << int(c.code);
        EXPECT_FLOAT_EQ(mi->time, q->motion->time) << int(c.code);
    }
}

// The style set's special motions (248-250 of a keen team standing still)
// are chosen only once motion bank 5 holds the set.
TEST_F(PeriodScene, NoStyleSpecialBeforeTheBankIsLoaded)
{
    phsPeriodEndMoodsForce(7, 7, 4);
    phsRecords.period.specialBits = 0x0f;
    MtPrePlayService keep = mtPrePlay, loading = mtPrePlay;
    loading.bankLoaded = [](int32_t) -> int32_t { return 0; };
    for (bool loaded : {false, true}) {
        mtPrePlayServiceSet(loaded ? &keep : &loading);
        if (loaded)
            motBankLoadSet(5, 125);   // a keen team's set, with the specials
        int specials = 0;
        for (int round = 0; round < 60; round++)
            specials += choosingFrame(0, MOT_ID_STAND) >= 248 ? 1 : 0;
        if (loaded)
            EXPECT_GT(specials, 0);
        else
            EXPECT_EQ(specials, 0);
    }
    motFreeBank(5);
    mtPrePlayServiceSet(&keep);
}

// In a network game every period-end frame of a player starts the match
// channel from the session's shared seed word, so both machines draw the
// same scene whatever seed each held before; offline the match's own seed
// runs on.
TEST_F(PeriodScene, NetworkFramesDrawFromTheSharedSeedWord)
{
    MtNetService kept = mtNet;
    auto seedAfter = [](uint32_t before) {
        PlayerObject *p = &motPlayers[5];
        p->actState = ACT_ST_PERIOD_END;
        p->actSub = 0x00;
        mtRandomSeedSet(before);
        phsTopState46(p);
        return mtRandomSeedGet();
    };
    mtNet.isActive = [] { return int32_t{1}; };
    mtNet.sharedSeed = [] { return uint16_t{0x5A17}; };
    EXPECT_EQ(seedAfter(11), seedAfter(977));
    mtNet = kept;
    EXPECT_NE(seedAfter(11), seedAfter(977));
}
