// Head-turn targets: the countdown cycle, the modes, and the two choices.
#include "tests/match/actor_fixture.h"
#include "prg/match/core/act_states.h"
#include "prg/match/people/squad.h"

namespace {

class LookTargets : public ActorTest {
protected:
    static MotionInstance *look(int id) { return actor(id)->motion.get(); }
    // Runs frames until the actor's look countdown leaves 128 (a choice was
    // made), at most n frames; returns whether it did.
    static bool runUntilChosen(int id, int n)
    {
        for (int f = 0; f < n; f++) {
            look(id)->lookCountdown = 128;
            mtLookTargetsUpdate();
            if (look(id)->lookCountdown != 128)
                return true;
        }
        return false;
    }
    // A free kick (look mode 2) against side 0 with 20 on the ball: side 0's
    // keeper (1) stands, and the first opponent shown is 13.
    static void keeperFacesAFreeKick()
    {
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FREE_KICK);
        matchState.sideDefending[0] = 1;
        matchState.ballOwnerId = 20;
        actor(1)->actState = ACT_ST_STAND;
        actor(12)->motion->live = 0;
    }
};

}  // namespace

TEST_F(LookTargets, CountdownCycleAndRequest)
{
    PlayerObject *p = actor(6);
    p->actState = 99;   // never chooses
    look(6)->lookCountdown = 0;
    mtLookTargetsUpdate();
    EXPECT_EQ(look(6)->lookCountdown, 255);
    for (int f = 0; f < 127; f++)
        mtLookTargetsUpdate();
    EXPECT_EQ(look(6)->lookCountdown, 128);
    mtLookTargetsUpdate();
    EXPECT_EQ(look(6)->lookCountdown, 128);   // waits at 128 for a choice
    EXPECT_EQ(look(6)->lookRequest, 0);

    // A running look keeps the request on.
    look(6)->lookCountdown = 30;
    mtLookTargetsUpdate();
    EXPECT_EQ(look(6)->lookCountdown, 29);
    EXPECT_EQ(look(6)->lookRequest, 2);

    // A paused game changes nothing; mode 0 (a throw-in) rests everyone at
    // 128.
    look(7)->lookCountdown = 12;
    gameSettings.paused = 1;
    mtLookTargetsUpdate();
    EXPECT_EQ(look(7)->lookCountdown, 12);
    gameSettings.paused = 0;
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_THROW_IN);
    mtLookTargetsUpdate();
    EXPECT_EQ(look(7)->lookCountdown, 128);
    EXPECT_EQ(look(6)->lookRequest, 0);
}

TEST_F(LookTargets, OwnerFacingAwayLooksAtTheGoal)
{
    matchState.ballOwnerId = 10;
    actor(10)->actState = ACT_ST_DRIBBLE;
    actor(10)->facing = 0x8000;
    ballObject.goalAngle = 0;
    ASSERT_TRUE(runUntilChosen(10, 500));
    EXPECT_EQ(look(10)->lookCountdown, 30);
    EXPECT_EQ(look(10)->lookTarget, 31);
}

// The trait is bit 27 of ability word 5 of the player's own match record:
// no neighbouring bit or word counts, and an actor without a record has none.
TEST_F(LookTargets, UpfieldTraitIsBit27OfAbilityWordFive)
{
    const MatchPlayerRecord saved = mtPlayerRecords[0][9];
    struct Case {
        int word;
        uint32_t bits;
        int32_t want;
    } cases[] = {
        {5, 1u << 27, 1},
        {5, ~(1u << 27), 0},
        {4, 1u << 27, 0},
        {6, 1u << 27, 0},
    };
    for (const Case &c : cases) {
        mtPlayerRecords[0][9] = MatchPlayerRecord{};
        mtPlayerRecords[0][9].abilityWords[c.word] = c.bits;
        EXPECT_EQ(mtPlayerLooksUpfield(actor(10)), c.want) << "word " << c.word << " bits " << std::hex << c.bits;
    }
    mtPlayerRecords[0][9].abilityWords[5] = 1u << 27;
    EXPECT_EQ(mtPlayerLooksUpfield(actor(0)), 0);   // the referee has no record
    EXPECT_EQ(mtPlayerLooksUpfield(nullptr), 0);
    mtPlayerRecords[0][9] = saved;
}

// Facing the goal he attacks, the owner looks at the first opponent further
// up and wide of him, and only when his record has the trait.
TEST_F(LookTargets, OwnerLooksUpfieldOnlyWithTheTrait)
{
    const MatchPlayerRecord saved = mtPlayerRecords[0][9];
    static MtFlowService flow{};
    flow.playerLooksUpfield = mtPlayerLooksUpfield;
    mtFlowServiceSet(&flow);
    matchState.ballOwnerId = 10;
    matchState.sideDefending[0] = 0;
    actor(10)->actState = ACT_ST_DRIBBLE;
    actor(10)->facing = 0;
    ballObject.goalAngle = 0;
    // Their keeper (12) is further up but straight ahead; 13 is the first
    // wide enough.
    for (uint32_t bit : {1u << 27, 0u}) {
        mtPlayerRecords[0][9] = MatchPlayerRecord{};
        mtPlayerRecords[0][9].abilityWords[5] = bit;
        look(10)->lookTarget = 0;
        bool chosen = runUntilChosen(10, 500);
        EXPECT_EQ(chosen, bit != 0);
        if (bit) {
            EXPECT_EQ(look(10)->lookCountdown, 20);
            EXPECT_EQ(look(10)->lookTarget, 13);
        }
    }
    // Wide means more than 3072 across from him.
    mtPlayerRecords[0][9] = MatchPlayerRecord{};
    mtPlayerRecords[0][9].abilityWords[5] = 1u << 27;
    for (float across : {3072.0f, 3073.0f}) {
        SCOPED_TRACE(across);
        actor(13)->posZ = actor(10)->posZ + across;
        look(10)->lookTarget = 0;
        runUntilChosen(10, 500);
        EXPECT_EQ(look(10)->lookTarget == 13, across > 3072.0f);
    }
    mtPlayerRecords[0][9] = saved;
}

TEST_F(LookTargets, KeeperWatchesAttackersNearHisGoal)
{
    keeperFacesAFreeKick();
    actor(15)->posX = -10000.0f;
    actor(15)->posZ = 500.0f;
    ASSERT_TRUE(runUntilChosen(1, 2000));
    EXPECT_EQ(look(1)->lookCountdown, 30);
    uint8_t t = look(1)->lookTarget;
    EXPECT_TRUE(t == 13 || t == 15) << int(t);

    // An AI partner is looked at instead.
    actor(2)->actState = ACT_ST_STAND;
    actor(2)->aiPartnerId = 19;
    ASSERT_TRUE(runUntilChosen(2, 2000));
    EXPECT_EQ(look(2)->lookTarget, 19);
}

// After the first shown opponent, the keeper's look goes only to one deep in
// his half (side-signed x below -9241) and central (|z| below 2344).
TEST_F(LookTargets, KeeperLooksOnlyAtDeepCentralAttackers)
{
    keeperFacesAFreeKick();
    const struct {
        float x, z;
        bool taken;
    } cases[] = {{-9242.0f, 2343.0f, true}, {-9241.0f, 0.0f, false}, {-9100.0f, 0.0f, false},
                 {-12000.0f, 2344.0f, false}, {-12000.0f, -2343.0f, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.z);
        actor(15)->posX = c.x;
        actor(15)->posZ = c.z;
        int taken = 0;
        for (int n = 0; n < 40; n++) {
            ASSERT_TRUE(runUntilChosen(1, 2000));
            taken += look(1)->lookTarget == 15;
        }
        EXPECT_EQ(taken > 0, c.taken) << taken;
    }
}

// The owner looks at the goal only when his facing is more than 48 x 256
// away from the goal direction, on either side.
TEST_F(LookTargets, OwnerLooksAtTheGoalOnlyBeyondFortyEight)
{
    matchState.ballOwnerId = 10;
    actor(10)->actState = ACT_ST_DRIBBLE;
    ballObject.goalAngle = 0;
    const struct {
        uint16_t facing;
        bool atGoal;
    } cases[] = {{0x8000, true}, {0x3100, true}, {0x30FF, false}, {0xCF00, true}, {0xCF01, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.facing);
        actor(10)->facing = c.facing;
        look(10)->lookTarget = 0;
        EXPECT_EQ(runUntilChosen(10, 500), c.atGoal);
        if (c.atGoal) {
            EXPECT_EQ(look(10)->lookCountdown, 30);
            EXPECT_EQ(look(10)->lookTarget, 31);
        }
    }
}

// With nobody on the ball the keeper looks only at a ball in flight
// (contact kind 1) or a low, slow one: next predicted height above -256 and
// vertical speed below 3008 either way; contact kind 3 stops him always.
TEST_F(LookTargets, KeeperWithNobodyOnTheBallLooksOnlyAtALowBall)
{
    keeperFacesAFreeKick();
    const struct {
        uint8_t owner;
        uint16_t kind;
        float predY, vertSpeed;
        bool looks;
    } cases[] = {
        {0, 0, -255.0f, 3007.0f, true},  {0, 0, -256.0f, 0.0f, false},  {0, 0, 0.0f, 3008.0f, false},
        {0, 0, 0.0f, -3007.0f, true},    {0, 0, 0.0f, -3008.0f, false}, {0, 1, -900.0f, 5000.0f, true},
        {20, 0, -900.0f, 5000.0f, true}, {20, 3, 0.0f, 0.0f, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.owner) << " " << c.kind << " " << c.predY << " " << c.vertSpeed);
        matchState.ballOwnerId = c.owner;
        ballObject.contactKind = c.kind;
        for (float &y : ballObject.predY)
            y = c.predY;
        ballObject.vertSpeed = c.vertSpeed;
        EXPECT_EQ(runUntilChosen(1, 2000), c.looks);
    }
}
