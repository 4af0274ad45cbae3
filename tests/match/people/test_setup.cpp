// The players bound to their records before play: ability scaling, the
// movement values, the side swap, stamina and tiredness; the AI support
// operations and the look controls the phases call.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "prg/data/db_gen.h"
#include "prg/data/gamedb.h"
#include "prg/data/option_data.h"
#include "prg/data/team_sheet.h"
#include "prg/match/core/act_states.h"
#include "prg/match/core/actors.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/core/match_queries.h"
#include "prg/match/ball/ball.h"
#include "prg/match/present/goal_presentation.h"
#include "prg/match/present/look.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/core/preplay.h"
#include "prg/match/people/people.h"
#include "prg/match/record/replay_kind.h"
#include "prg/match/rules/shootout.h"
#include "prg/match/services/svc_net.h"
#include "prg/match/restart/kickoff.h"
#include "prg/match/restart/wall.h"
#include "prg/match/people/squad.h"
#include "prg/match/core/steps.h"
#include "prg/match/services/svc_ai_support.h"
#include "prg/match/services/svc_preplay.h"
#include "prg/match/services/svc_model.h"
#include "prg/match/people/looks.h"
#include "prg/matchflow/matchflow.h"
#include "prg/teamplan/teamplan.h"
#include "tools/match_standin/setup.h"
#include "tools/match_standin/standin.h"
#include "prg/motion/actor.h"
#include "prg/scene/scene_local.h"
#include "prg/sound/sound.h"

namespace {

// The fixture as the match flow prepares it, with each team's stored plan.
int32_t prepareFixture(const StandinSetupOptions &o)
{
    mflFixturePlans = tpMatchSetupPlans;
    return mflPrepareFixture(o);
}

void bindDatabase()
{
    static DbGenOutput db;
    static bool bound = false;
    if (!bound) {
        ASSERT_TRUE(dbGenerate(DB_GEN_DEFAULT_SEED, &db));
        ASSERT_TRUE(dbImageBind(db.image.data(), db.image.size()));
        bound = true;
    }
}

class SetupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bindDatabase();
        standinResetAll();
        gameSettings.frameRate = 60;
        gameSettings.rollDivisorBase = 160.0f;
        motActorsCreate();
        ASSERT_EQ(prepareFixture(standinSetupDefaults()), 1);
    }
    static void staminaAbility(MatchPlayerRecord *r, uint32_t s)
    {
        r->abilityWords[MT_ABILITY_A] = (r->abilityWords[MT_ABILITY_A] & ~(0x7fu << 25)) | (s << 25);
    }
};

}  // namespace

TEST(MatchSetup, AbilityScale)
{
    EXPECT_EQ(mtAbilityScale(40, 40), 0);
    EXPECT_EQ(mtAbilityScale(70, 40), 50);
    EXPECT_EQ(mtAbilityScale(127, 40), 145);
    EXPECT_EQ(mtAbilityScale(0, 50), 0);
}

TEST_F(SetupTest, PlayersTakeTheirSheetsAndSwapEnds)
{
    mtPlayersSetupFromTeamSheets();
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        const PlayerObject *p = &motPlayers[id];
        int side = (id - 1) / 11;
        EXPECT_EQ(p->team, side);
        EXPECT_EQ(p->side, side);
        EXPECT_EQ(p->squadSlot, g_teamSheet[side].lineup[(id - 1) % 11]);
        EXPECT_EQ(p->aimDir, side * 0x8000);
        EXPECT_EQ(p->dbPlayerId, mtPlayerRecords[side][p->squadSlot].dbPlayerId);
    }
    // The second half: ids 1-11 take team 1's sheet.
    mtSetPeriod(1);
    mtPlayersSetupFromTeamSheets();
    EXPECT_EQ(motPlayers[1].team, 1);
    EXPECT_EQ(motPlayers[1].side, 0);
    EXPECT_EQ(motPlayers[5].squadSlot, g_teamSheet[1].lineup[4]);
    EXPECT_EQ(motPlayers[12].team, 0);
    EXPECT_EQ(motPlayers[12].aimDir, 0x8000);
    EXPECT_EQ(motPlayers[1].outfield, g_teamTactics[1].slots[g_teamTactics[1].activeSlot].posCode[0]);
}

// The computer's attack modes and plan choice read the team's AI values:
// the set-up fills them from the database's tactic row (they stayed zero,
// so the long-ball draws and the later attack modes never fired).
TEST_F(SetupTest, TeamAiValuesComeFromTheTacticRow)
{
    for (int side = 0; side < 2; side++) {
        SCOPED_TRACE(testing::Message() << "side " << side);
        const int team = standinSetupDefaults().team[side];
        const TacticRow *row = dbTacticRow(team);
        ASSERT_NE(row, nullptr);
        const uint8_t *v = g_teamTactics[side].tacticRow;
        for (int i = 0; i < 10; i++)
            EXPECT_EQ(v[i], i != 3 && row->b[i] == 0 ? 1 : row->b[i]) << "byte " << i;
        for (int i = 28; i < 36; i++)
            EXPECT_EQ(v[i], row->b[i]) << "byte " << i;
        int shares = 0;
        for (int k = 0; k < 3; k++) {
            int id = row->b[16 + 2 * k] | (row->b[17 + 2 * k] << 8);
            int slot = v[16 + 2 * k] | (v[17 + 2 * k] << 8);
            EXPECT_EQ(slot, id ? dbSquadSlotOf(id, team) & 0xff : 255) << "key " << k;
            if (slot != 255) {
                EXPECT_EQ(dbSquadPlayerId(team, slot, 0), id) << "key " << k;
            }
            EXPECT_EQ(v[22 + k], row->b[22 + k]);
            shares += v[25 + k];
        }
        EXPECT_LE(shares, 100);
    }
}

// The live team-level bytes are read by the first frame's shape before the
// tactics step copies them: the set-up starts them from the active
// strategy, not from the previous match (a match then repeats bit for bit).
TEST_F(SetupTest, LiveTeamLevelBytesStartFromTheActiveStrategy)
{
    for (int side = 0; side < 2; side++)
        std::memset(g_teamTactics[side].teamLevelLive, 9, sizeof g_teamTactics[side].teamLevelLive);
    ASSERT_EQ(prepareFixture(standinSetupDefaults()), 1);
    for (int side = 0; side < 2; side++)
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(g_teamTactics[side].teamLevelLive[i], mtActiveStrategy(side).grades[i]) << side << " " << i;
}

// The computer players' level is the fixture's copy of the game options'
// level byte: 2 unless chosen, and a level left by an earlier match (or a
// test) does not carry over.
TEST_F(SetupTest, ComputerLevelComesFromTheFixture)
{
    EXPECT_EQ(standinSetupDefaults().cpuLevel, 2);
    for (uint8_t level : {0, 2, 5}) {
        matchSetup.cpuLevel = 6;
        StandinSetupOptions o = standinSetupDefaults();
        o.cpuLevel = level;
        ASSERT_EQ(prepareFixture(o), 1);
        EXPECT_EQ(matchSetup.cpuLevel, level);
    }
}

// The set-up plays with the game's default options: the referee takes
// part, players can be injured, keepers may throw and every player is open
// for the throw; turned off, the referee and the injuries stay off.  A
// value left by an earlier match (or a test) does not carry over.
TEST_F(SetupTest, DefaultOptionsFillEveryMatchField)
{
    struct Case {
        uint8_t referee, injuries;
    };
    for (Case c : {Case{1, 1}, Case{0, 1}, Case{1, 0}, Case{0, 0}}) {
        matchState.actor0Active = uint8_t(!c.referee);
        matchSetup.injuriesOn = uint8_t(!c.injuries);
        for (int side = 0; side < 2; side++) {
            g_teamTactics[side].keeperQuickRelease = 0;
            g_teamTactics[side].leadSetting = 3;
        }
        motPlayers[5].keeper.openForPass = 0;
        mtPlayerRecords[1][4].outOfAction = mtPlayerRecords[1][4].restricted = mtPlayerRecords[1][4].benchBlock = 1;
        StandinSetupOptions o = standinSetupDefaults();
        o.refereeOn = c.referee;
        o.injuriesOn = c.injuries;
        ASSERT_EQ(prepareFixture(o), 1);
        EXPECT_EQ(matchState.actor0Active, c.referee);
        EXPECT_EQ(matchSetup.injuriesOn, c.injuries);
        for (int side = 0; side < 2; side++) {
            EXPECT_EQ(g_teamTactics[side].keeperQuickRelease, 50) << side;
            EXPECT_EQ(g_teamTactics[side].leadSetting, 0) << side;
        }
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            EXPECT_EQ(motPlayers[id].keeper.openForPass, 1) << id;
        const MatchPlayerRecord &r = mtPlayerRecords[1][4];
        EXPECT_EQ(r.outOfAction + r.restricted + r.benchBlock, 0);
    }
    StandinSetupOptions d = standinSetupDefaults();
    EXPECT_EQ(d.refereeOn, 1);
    EXPECT_EQ(d.injuriesOn, 1);
}

// A club whose key players have left takes on, in their free entries, the
// players it signed who are key players in another team's row: the best
// share first, one per kind.
TEST_F(SetupTest, ClubShortOfKeyPlayersTakesThemFromOtherRows)
{
    auto keyId = [](const TacticRow *r, int k) { return r->b[16 + 2 * k] | (r->b[17 + 2 * k] << 8); };
    // Club A and a club B whose three key players have distinct kinds and
    // shares adding up to at most 100.
    const int a = 64;
    int b = -1;
    for (int t = 65; t <= 201 && b < 0; t++) {
        const TacticRow *r = dbTacticRow(t);
        if (!r)
            continue;
        bool fits = r->b[25] + r->b[26] + r->b[27] <= 100;
        for (int k = 0; k < 3; k++)
            fits = fits && keyId(r, k) > 0 && keyId(r, k) < 5000 && r->b[25 + k] != r->b[25 + (k + 1) % 3];
        fits = fits && r->b[22] != r->b[23] && r->b[23] != r->b[24] && r->b[22] != r->b[24];
        if (fits)
            b = t;
    }
    ASSERT_GE(b, 0) << "no club row fits the fixture";
    const TacticRow *ra = dbTacticRow(a), *rb = dbTacticRow(b);
    // Club squads are edited in the option data.
    static OptionData *opt = new OptionData;
    ASSERT_EQ(optDataBuildDefaults(opt), 1);
    optDataBind(opt);
    // A's key players leave: B's key players take their squad places (or
    // the first three places when A names nobody).
    int slots[3];
    for (int k = 0; k < 3; k++) {
        int s = dbSquadSlotOf(keyId(ra, k), a);
        slots[k] = s == 0xff ? k : s;
    }
    ASSERT_TRUE(slots[0] != slots[1] && slots[1] != slots[2] && slots[0] != slots[2]);
    for (int k = 0; k < 3; k++)
        ASSERT_TRUE(dbSquadPlayerSet(a, slots[k], keyId(rb, k)));
    StandinSetupOptions o = standinSetupDefaults();
    o.team[0] = a;
    ASSERT_EQ(prepareFixture(o), 1);
    optDataBind(nullptr);

    // Entries in order of B's shares, highest first.
    int order[3] = {0, 1, 2};
    std::sort(order, order + 3, [&](int x, int y) { return rb->b[25 + x] > rb->b[25 + y]; });
    const uint8_t *v = g_teamTactics[0].tacticRow;
    for (int e = 0; e < 3; e++) {
        int k = order[e];
        EXPECT_EQ(v[16 + 2 * e], slots[k]) << "entry " << e;
        EXPECT_EQ(v[17 + 2 * e], 0) << "entry " << e;
        EXPECT_EQ(v[22 + e], rb->b[22 + k]) << "entry " << e;
        EXPECT_EQ(v[25 + e], rb->b[25 + k]) << "entry " << e;
    }
}

TEST_F(SetupTest, FirstSetUpReadsEachPlayersOwnRecord)
{
    // Before the first set-up every player still holds record slot 0 of his
    // team.  Only the record at position 3 of team 0 is spent; tiredness and
    // speeds must come from each player's own record.
    for (auto &team : mtPlayerRecords)
        for (MatchPlayerRecord &r : team) {
            r.staminaMax = 100000;
            r.stamina = 100000;
        }
    mtPlayerRecords[0][g_teamSheet[0].lineup[3]].stamina = 0;
    mtMatchPlayersInit();
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        const PlayerObject *p = &motPlayers[id];
        const MatchPlayerRecord *r = mtPlayerRecordOf(p);
        ASSERT_NE(r, nullptr);
        SCOPED_TRACE(testing::Message() << "player " << id);
        EXPECT_EQ(p->tiredness, id == 4 ? 20 : 0);
        EXPECT_EQ(p->accelRate, id == 4 ? 30 : 0);
        EXPECT_EQ(p->topSpeed,
                  12 * mtAbilityScale(int32_t(mtAbilityField(r, MT_ABILITY_B, 0)), 40) - 16 * p->tiredness + 7542);
        EXPECT_EQ(p->runSpeed,
                  3 * (mtAbilityScale(int32_t(mtAbilityField(r, MT_ABILITY_C, 0)), 40) - 4 * p->tiredness) + 6160);
        EXPECT_EQ(p->kickBoost, 24576 + 80 * mtAbilityScale(int32_t(mtAbilityField(r, MT_ABILITY_D, 7)), 30));
    }
}

// In a training drill a player shown but still parked out of the scene
// waits on the bench line; one the drill hides stays hidden where he is.
TEST_F(SetupTest, DrillPlayersLeftParkedGoToTheBenchLine)
{
    gameSettings.matchType = 5;
    gameSettings.trainingKind = 0;
    gameSettings.matchOption = 1;   // nobody hidden for being off the pitch
    for (int id : {4, 5}) {
        motPlayers[id].posX = 32767.0f;
        motPlayers[id].posZ = 8729.0f;
        motPlayers[id].motion->live = 1;
        motPlayers[id].actState = ACT_ST_RUN_TO_TARGET;
    }
    mtPlayerRecords[0][g_teamSheet[0].lineup[4]].trainingHidden = 1;
    mtPlayersSetupFromTeamSheets();
    const PlayerObject *p = &motPlayers[4];
    EXPECT_EQ(p->posX, mtBenchLineX(p));
    EXPECT_EQ(p->posZ, mtBenchLineZ(p));
    EXPECT_EQ(p->actState, ACT_ST_OFF_PITCH);
    EXPECT_EQ(p->motion->live, 1);
    EXPECT_EQ(motPlayers[5].motion->live, 0);
    EXPECT_EQ(motPlayers[5].posX, 32767.0f);
    EXPECT_EQ(motPlayers[5].actState, ACT_ST_RUN_TO_TARGET);
}

TEST_F(SetupTest, ConditionZeroKeepsTheRatingAtZero)
{
    // Ability at bits 11-17 of word A: 24 scales to 5 above floor 20.
    MatchPlayerRecord *r = &mtPlayerRecords[0][g_teamSheet[0].lineup[3]];
    r->abilityWords[MT_ABILITY_A] = (r->abilityWords[MT_ABILITY_A] & ~(0x7fu << 11)) | (24u << 11);
    for (uint8_t c : {0, 2, 4}) {
        r->condition = c;
        mtPlayersSetupFromTeamSheets();
        int want = 5 + 5 * (c - 2);
        EXPECT_EQ(motPlayers[4].tackleRating, want < 0 ? 0 : want) << "condition " << int(c);
        EXPECT_EQ(motPlayers[4].abilityValue5, 16681 - 3 * 5);
    }
}

TEST_F(SetupTest, StaminaTermAndMatchTypes)
{
    // STAMINA 69 and 70 both get the 14700 term; 71 grows by 3 x 71^2 + 200.
    MatchPlayerRecord *r = &mtPlayerRecords[0][0];
    r->condition = 2;
    struct Case {
        uint32_t s;
        int32_t base;
    } cases[] = {
        {69, 120 * mtAbilityScale(69, 50) + 200 * 69 + 14700},
        {70, 120 * mtAbilityScale(70, 50) + 200 * 70 + 14700},
        {71, 120 * mtAbilityScale(71, 50) + 200 * 71 + 3 * 71 * 71 + 200},
    };
    for (const Case &c : cases) {
        staminaAbility(r, c.s);
        mtStaminaInitAll();
        EXPECT_EQ(r->staminaMax, c.base * 100) << "STAMINA " << c.s;
        EXPECT_EQ(r->stamina, uint32_t(c.base * 100));
        EXPECT_EQ(r->staminaStart, c.base * 100);
        EXPECT_EQ(r->staminaClock, 60000u);
    }
    // The fast game cuts the pool to 5/6; the match length multiplies it.
    gameSettings.gameSpeed = 1;
    matchSetup.matchLength = 1;
    mtStaminaInitAll();
    EXPECT_EQ(r->staminaMax, cases[2].base * 2 * 100 * 5 / 6);
    gameSettings.gameSpeed = 0;
    matchSetup.matchLength = 0;

    // Match types 1, 2 and 4 keep the stamina their mode set; others do not.
    for (uint32_t type : {1u, 2u, 4u, 0u, 13u}) {
        r->stamina = 1234;
        r->staminaMax = 1234;
        gameSettings.matchType = type;
        gameSettings.currentPeriod = 0;
        mtScenePeriodStart();
        bool kept = type == 1 || type == 2 || type == 4;
        EXPECT_EQ(r->stamina == 1234, kept) << "match type " << type;
    }
}

TEST_F(SetupTest, TirednessFromStamina)
{
    // F(n) is n frames at the normal game speed.
    PlayerObject *p = &motPlayers[1];
    mtPlayersSetupFromTeamSheets();
    MatchPlayerRecord *r = mtPlayerRecordOf(p);
    ASSERT_NE(r, nullptr);
    uint32_t top = mtAbilityField(r, MT_ABILITY_B, 0);
    struct Case {
        int32_t max;
        uint32_t stamina;
        uint8_t tired, move;
    } cases[] = {
        {100000, 100000, 0, 0},
        {100000, 50000, 0, 0},
        {100000, 0, 20, 30},
        {100000, 25000, 10, 15},   // (50000 - 25000) / (50000 / 20) and / (50000 / 30)
        // Half stamina below F(20): the divisor would be 0; the share is
        // taken as a proportion instead.
        {30, 5, 13, 20},   // 10 x 20 / 15 and 10 x 30 / 15
        {2, 0, 20, 30},
    };
    for (const Case &c : cases) {
        r->staminaMax = c.max;
        r->stamina = c.stamina;
        mtPlayersTirednessUpdate();
        SCOPED_TRACE(testing::Message() << "max " << c.max << " stamina " << c.stamina);
        EXPECT_EQ(p->tiredness, c.tired);
        EXPECT_EQ(p->accelRate, c.move);
        EXPECT_EQ(p->topSpeed, 12 * mtAbilityScale(int32_t(top), 40) - 16 * c.tired + 7542);
    }
}

TEST_F(SetupTest, ScenesLeaveTheVenueRollAndStamina)
{
    // The first scenes of a match: the rolling resistance from the venue's
    // pitch value (100: the base), stamina set in period 0, the clock set up.
    gameSettings.matchType = 0;
    for (int f = 0; f < 40 && mtPhaseStateGet()[0] != 5; f++) {
        gameSettings.tickRan = 0;
        mtSceneTick();
    }
    EXPECT_EQ(mtPhaseStateGet()[0], 5);
    EXPECT_EQ(ballObject.rollDivisor, 160.0f);
    EXPECT_EQ(matchState.periodFramesLeft, 9000u);
    EXPECT_EQ(matchState.pendingRestart, 6);
    EXPECT_GT(mtPlayerRecords[1][0].stamina, 0u);
    EXPECT_EQ(motPlayers[0].actState, 224);
    EXPECT_EQ(g_teamSheet[0].starterCount, 11);
}

TEST(AiSupport, SmallOperations)
{
    standinResetAll();
    motActorsCreate();
    EXPECT_EQ(aiTendencyShift(80, 0), 99);
    EXPECT_EQ(aiTendencyShift(10, 2), 0);
    EXPECT_EQ(aiTendencyShift(50, 1), 50);
    EXPECT_EQ(aiTendencyShift(60, 2), 30);

    for (uint32_t frame : {5u, 27u, 49u}) {
        gameSettings.matchFrame = frame;
        EXPECT_EQ(aiSkipThisFrame(&motPlayers[5]), 0) << frame;
        EXPECT_EQ(aiSkipThisFrame(&motPlayers[6]), 1) << frame;
    }

    EXPECT_EQ(aiLerpTenth(10.0f, 20.0f, 3.0f), 13.0f);
    EXPECT_EQ(aiLerpTenth(10.0f, 20.0f, -1.0f), 10.0f);
    EXPECT_EQ(aiLerpPercent(0.0f, 100.0f, 150.0f), 100.0f);
    // Past the 16-bit range the truncated value wraps (and does not trap).
    EXPECT_EQ(aiLerpTenth(32767.0f, 33000.0f, 5.0f), -32653.0f);
    EXPECT_EQ(aiLerpPercent(-32768.0f, -33000.0f, 50.0f), 32652.0f);
    EXPECT_EQ(aiStepToward(100.0f, 0.0f, 30.0f), 30.0f);
    EXPECT_EQ(aiStepToward(100.0f, 80.0f, 30.0f), 100.0f);

    motPlayers[3].aiStep = 4;
    motPlayers[3].aiBehaviour = 7;
    aiBehaviourChange(&motPlayers[3], 7);
    EXPECT_EQ(motPlayers[3].aiStep, 4);
    aiBehaviourChange(&motPlayers[3], 8);
    EXPECT_EQ(motPlayers[3].aiStep, 0);
    aiSetBehaviourAll(2);
    EXPECT_EQ(motPlayers[22].aiBehaviour, 2);
}

TEST(AiSupport, RunSpeedChoice)
{
    // Run speed of action state 7 by run mode; the distance per frame is
    // taken in hundredths without rounding to whole units first.
    standinResetAll();
    motActorsCreate();
    PlayerObject *p = &motPlayers[7];
    struct Case {
        uint8_t state, mode;
        float tx;
        int32_t frames;
        uint32_t held;
        int32_t goalBefore, goal;
        uint8_t tired = 0;
    } cases[] = {
        {7, 3, 5099.0f, 100, 0, 0, 2549},         // 50.99 a frame: e 5099, halfway from 0
        {7, 3, 4000.0f, 100, 0, 0, 4864},         // slower than the jog: the jog
        {7, 3, 9000.0f, 1, 0, 6400, 6400},        // capped at 6400
        {7, 0, 5099.0f, 100, 0, 0, 4864},         // mode 0: 1792, so the jog
        {7, 5, 0.0f, 1, 0, 0, 3200},              // mode 5: top speed, halfway
        {7, 3, 5099.0f, 100, 0x2000, 0, 6400},    // the sprint button: top speed at once
        {6, 3, 5099.0f, 100, 0, 77, 77},          // only in action state 7
        {7, 5, 0.0f, 1, 0, 6400, 6394, 1},        // a goal from before he tired: averaged with his top 6388
        {7, 5, 0.0f, 1, 0, 0x7fffffff, 6400},     // another state's scratch: not averaged
    };
    for (const Case &c : cases) {
        p->actState = c.state;
        p->aiRunMode = c.mode;
        p->tiredness = c.tired;
        p->posX = 0.0f;
        p->posZ = 0.0f;
        p->inputHeld = c.held;
        p->act.runSpeedGoal = c.goalBefore;
        aiRunSpeedChoose(p, c.tx, 0.0f, c.frames);
        EXPECT_EQ(p->act.runSpeedGoal, c.goal) << "mode " << int(c.mode) << " tx " << c.tx;
    }
}

TEST(AiSupport, MarkingAndLastDefender)
{
    standinResetAll();
    motActorsCreate();
    std::memset(g_teamTactics, 0, sizeof g_teamTactics);
    for (int team = 0; team < 2; team++) {
        TeamStrategySlot &s = g_teamTactics[team].slots[0];
        std::memset(s.markTarget, 255, sizeof s.markTarget);
        s.markTarget[2] = 3;
    }
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        motPlayers[id].team = id < 12 ? 0 : 1;
    aiApplyTeamTactics(0);
    aiApplyTeamTactics(1);
    EXPECT_EQ(motPlayers[3].ai.tacticMarkId, 15);
    EXPECT_EQ(motPlayers[14].ai.tacticMarkId, 4);
    EXPECT_EQ(motPlayers[4].ai.tacticMarkId, 0);

    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        motPlayers[id].posX = float(id * 100);
        motPlayers[id].motion->live = 1;
    }
    EXPECT_EQ(aiLastDefender(0), 2);
    EXPECT_EQ(aiLastDefender(1), 22);
    for (int id = 2; id <= MOT_SIDE0_LAST; id++)
        motPlayers[id].motion->live = 0;
    EXPECT_EQ(aiLastDefender(0), 1);
}

TEST(LookControls, SettersAndUtilities)
{
    motActorsCreate();
    mtPlayerMotionFlagSet(4, 7);
    mtPlayerMotionParamSet(4, 9);
    EXPECT_EQ(mtPlayerMotionFlagGet(4), 2);
    EXPECT_EQ(mtPlayerMotionParamGet(4), 9);
    mtPlayerLookAtPoint(4, -300, 200);
    EXPECT_EQ(mtPlayerMotionFlagGet(4), 6);
    EXPECT_EQ(mtPlayerLookPointXGet(4), -300);
    mtPlayerMotionParamSet(4, 1);
    EXPECT_EQ(mtPlayerMotionFlagGet(4), 2);

    struct Step {
        uint32_t n, stored;
    } steps[] = {{2, 4}, {0, 0}, {40, 16}, {1, 4}, {4, 4}, {16, 16}, {17, 16}};
    for (const Step &s : steps) {
        mtReplayStepSet(s.n);
        EXPECT_EQ(mtReplaySpeedRecord()->word[3], s.stored) << s.n;
    }
    EXPECT_NEAR(mtAngleWrapRad(7.0f), 0.717f, 0.001f);
    EXPECT_NEAR(mtAngleWrapRad(-10.0f), -3.717f, 0.001f);
    EXPECT_EQ(mtAngleWrapRad(1.0f), 1.0f);
    EXPECT_EQ(mtLookRecordGet(MT_LOOK_RECORDS), nullptr);
    EXPECT_EQ(mtLookRecordGet(1), mtLookRecords[1].appearance);
}

namespace {

uint8_t s_blocker;
uint8_t blockerFind(const PlayerObject *, float) { return s_blocker; }
int32_t codeOf(const PlayerObject *p) { return p->positionCode; }
int32_t attackFlagSide0(int32_t side) { return side == 0; }

// The last match's commentary session ends over that match's records
// (its end writes the competition's scorer table from the user side's squad
// and goals), before the next set-up replaces them.
TEST_F(SetupTest, TheLastSessionEndsBeforeTheNextSetUp)
{
    static std::vector<uint16_t> s_endSaw;
    s_endSaw.clear();
    static const SndSessionOps ops = {{[] {}, [] {}, [] {}, [] {}, [] { s_endSaw.push_back(matchSetup.teamId[0]); }}};
    sndCommentarySessionEnd();
    sndSetCommentaryOps(&ops);
    StandinSetupOptions o = standinSetupDefaults();
    for (uint16_t home : {5, 9}) {
        o.team[0] = home;
        ASSERT_EQ(standinMatchStart(1, 60, 0, o), 1) << home;
    }
    sndCommentarySessionEnd();
    sndSetCommentaryOps(nullptr);
    EXPECT_EQ(s_endSaw, (std::vector<uint16_t>{5, 9}));
}

}  // namespace

// The support table's position entries, left empty or reset, answer from
// the player himself: his position code, its class, and with the tactic
// asked for the class of his tactic role.
TEST(AiSupport, PositionEntriesReadThePlayersOwnCodeAndRole)
{
    standinResetAll();
    motActorsCreate();
    struct Row {
        uint8_t code, role;
        int32_t cls, tacticCls;
    } rows[] = {{1, 1, 0, 1}, {5, 0, 2, 0}, {7, 2, 1, 2}, {0, 3, 1, 1}};
    MtAiSupportService partial = {};
    partial.blockingPlayerFind = blockerFind;
    for (bool reset : {true, false}) {
        mtAiSupportServiceSet(reset ? nullptr : &partial);
        PlayerObject *p = &motPlayers[7];
        for (const Row &r : rows) {
            p->positionCode = r.code;
            p->tacticRole = r.role;
            EXPECT_EQ(mtAiSup.positionCode(p), r.code);
            EXPECT_EQ(mtAiSup.positionClassOrTactic(p, 0), r.cls) << "code " << int(r.code);
            EXPECT_EQ(mtAiSup.positionClassOrTactic(p, 1), r.tacticCls) << "role " << int(r.role);
        }
    }
    mtAiSupportServiceSet(nullptr);
}

TEST(AiSupport, PressKeepApartAndPhaseCounts)
{
    standinResetAll();
    motActorsCreate();
    ballResetToCentre();
    MtAiSupportService svc = {};
    svc.blockingPlayerFind = blockerFind;
    svc.positionCode = codeOf;
    mtAiSupportServiceSet(&svc);

    // Press: mode 0 never, 4 always; mode 2 with the ball beyond the line.
    PlayerObject *p = &motPlayers[7];
    p->team = 0;
    p->side = 0;
    p->posX = -3000.0f;
    p->posZ = 100.0f;
    matchState.ballOwnerId = 0;
    ballObject.posX = -1000.0f;
    matchState.pressMode[0] = 0;
    EXPECT_EQ(aiPressTrigger(p, 0), 0);
    matchState.pressMode[0] = 4;
    EXPECT_EQ(aiPressTrigger(p, 0), 1);
    matchState.pressMode[0] = 2;
    EXPECT_EQ(aiPressTrigger(p, 0), 0);      // the ball stands behind the line 0
    ballObject.posX = 500.0f;
    EXPECT_EQ(aiPressTrigger(p, 0), 1);
    p->positionCode = 1;                     // a forward's line is 2560 further up
    EXPECT_EQ(aiPressTrigger(p, 1), 0);

    // Keep apart: the target moves to exactly d across, then the id holds.
    s_blocker = 14;
    motPlayers[14].targetZ = 1000.0f;
    mtAiSup.moveTargetSet(1100.0f);
    uint8_t id = 0;
    EXPECT_EQ(aiKeepApart(p, 512.0f, &id), 14);
    EXPECT_EQ(mtAiSup.moveTargetGet(), 1512.0f);
    mtAiSup.moveTargetSet(1000.0f);          // a difference of 0 goes below
    aiKeepApart(p, 512.0f, &id);
    EXPECT_EQ(mtAiSup.moveTargetGet(), 488.0f);
    mtAiSup.moveTargetSet(1768.0f);          // clear, but within d + 256: held
    EXPECT_EQ(aiKeepApart(p, 512.0f, &id), 14);
    EXPECT_EQ(mtAiSup.moveTargetGet(), 1768.0f);
    mtAiSup.moveTargetSet(1769.0f);          // beyond d + 256: the id is let go
    EXPECT_EQ(aiKeepApart(p, 512.0f, &id), 0);
    id = 14;
    mtAiSup.moveTargetSet(3000.0f);          // far apart: the id is let go
    EXPECT_EQ(aiKeepApart(p, 512.0f, &id), 0);
    s_blocker = 0;
    EXPECT_EQ(aiKeepApart(p, 512.0f, &id), 0);

    // Phase counters run on the player's turn only; a defender (code 4) of
    // the attacking side drops his attack count to 0, a forward's count
    // falls by one a turn.
    matchState.sideDefending[0] = 0;
    matchState.shapeFrontX[0] = 9000.0f;
    p->attackPhaseCount = 9;
    p->positionCode = 4;
    gameSettings.matchFrame = 8;
    aiPhaseCountsUpdate(p);
    EXPECT_EQ(p->attackPhaseCount, 9);
    gameSettings.matchFrame = 7;
    aiPhaseCountsUpdate(p);
    EXPECT_EQ(p->attackPhaseCount, 0);
    EXPECT_EQ(p->defencePhaseCount, 16);
    p->positionCode = 2;
    p->attackPhaseCount = 9;
    aiPhaseCountsUpdate(p);
    EXPECT_EQ(p->attackPhaseCount, 8);
    // With his side's attack flag up in the opponents' half: 0.
    svc.sideAttackFlag = attackFlagSide0;
    mtAiSupportServiceSet(&svc);
    p->posX = 2000.0f;
    aiPhaseCountsUpdate(p);
    EXPECT_EQ(p->attackPhaseCount, 0);
    mtAiSupportServiceSet(nullptr);
}

namespace {
int32_t zoneAlways(const PlayerObject *) { return 1; }
int32_t zoneNever(const PlayerObject *) { return 0; }
}  // namespace

// The press line: 2560 up for forwards (codes 1, 2, 8), 2560 back for
// defenders (4, 5, 6) when the position is used, moved again by the team's
// press mode; the test reads the line in x as written for either side.  With
// nobody beyond it, the owner's view decides: within (0 / 10 + 2) x 16 steps
// of 256 for a player without abilities.
TEST(AiSupport, PressLineByPositionAndMode)
{
    standinResetAll();
    motActorsCreate();
    ballResetToCentre();
    MtAiSupportService svc = {};
    svc.positionCode = codeOf;
    mtAiSupportServiceSet(&svc);
    PlayerObject *p = &motPlayers[7];
    p->team = 0;
    matchState.ballOwnerId = 0;
    struct Row {
        uint8_t side, mode, code, usePos;
        float ballX;
        int32_t press;
    } rows[] = {
        {0, 2, 1, 1, 2400.0f, 0},  {0, 2, 1, 1, 2700.0f, 1},  {0, 2, 5, 1, -2700.0f, 0},
        {0, 2, 5, 1, -2400.0f, 1}, {0, 2, 1, 0, 100.0f, 1},   {0, 2, 3, 1, 100.0f, 1},
        {0, 1, 0, 0, 2400.0f, 0},  {0, 1, 0, 0, 2700.0f, 1},  {0, 3, 0, 0, -2700.0f, 0},
        {0, 3, 0, 0, -2400.0f, 1}, {1, 2, 1, 1, 2700.0f, 0},  {1, 2, 1, 1, 2400.0f, 1},
    };
    for (const Row &r : rows) {
        p->side = r.side;
        p->posX = r.side ? 9000.0f : -9000.0f;
        p->posZ = 100.0f;
        p->positionCode = r.code;
        matchState.pressMode[0] = r.mode;
        ballObject.posX = r.ballX;
        ballObject.posZ = 200.0f;
        EXPECT_EQ(aiPressTrigger(p, r.usePos), r.press)
            << "side " << int(r.side) << " mode " << int(r.mode) << " code " << int(r.code) << " ball " << r.ballX;
    }
    // Nobody beyond the line: the owner looking at him within 32 x 256, on
    // his side of the long axis.
    p->side = 0;
    p->posX = -9000.0f;
    p->positionCode = 0;
    matchState.pressMode[0] = 2;
    ballObject.posX = -1000.0f;
    matchState.ballOwnerId = 14;
    motPlayers[14].facing = 0;
    p->squadSlot = 6;
    std::memset(mtPlayerRecords[0][6].abilityWords, 0, sizeof mtPlayerRecords[0][6].abilityWords);
    struct View {
        uint16_t angle;
        float ballZ;
        int32_t press;
    } views[] = {{31 * 256, 200.0f, 1}, {32 * 256, 200.0f, 0}, {31 * 256, -200.0f, 0}};
    for (const View &v : views) {
        motPlayers[14].playerAngle[7] = v.angle;
        ballObject.posZ = v.ballZ;
        EXPECT_EQ(aiPressTrigger(p, 0), v.press) << v.angle << " z " << v.ballZ;
    }
    matchState.ballOwnerId = 0;
    mtAiSupportServiceSet(nullptr);
}

// A defending player's counter falls each turn, by his position code and
// the play's band, except while he stands in the attack zone with the play
// beyond the third band.
TEST(AiSupport, DefendingCountsHoldInTheAttackZone)
{
    standinResetAll();
    motActorsCreate();
    ballResetToCentre();
    PlayerObject *p = &motPlayers[7];
    p->team = 0;
    p->side = 0;
    p->posX = 0.0f;
    p->positionCode = 3;
    p->tacticRole = 1;          // tactic class 1: the attack count is set to 8
    matchState.sideDefending[0] = 1;
    matchState.defenceLineX[0] = -9000.0f;
    gameSettings.matchFrame = 7;
    for (bool zone : {true, false}) {
        MtAiSupportService svc = {};
        svc.positionCode = codeOf;
        svc.playInOwnHalf = zoneNever;
        svc.playInOpponentHalf = zoneNever;
        svc.inAttackZone = zone ? zoneAlways : zoneNever;
        svc.playInAttackBand3 = zoneAlways;
        mtAiSupportServiceSet(&svc);
        p->defencePhaseCount = 10;
        p->attackPhaseCount = 0;
        aiPhaseCountsUpdate(p);
        EXPECT_EQ(p->attackPhaseCount, 8) << zone;
        if (zone)
            EXPECT_EQ(p->defencePhaseCount, 10);
        else
            EXPECT_LE(p->defencePhaseCount, 8);   // code 3: two, and the band's fall
    }
    mtAiSupportServiceSet(nullptr);
}

// The crossing point of the goal line: the first of 128 steps from the
// previous position whose |x| reaches 13465, y and z at the same step.
TEST(AiSupport, GoalLineCrossPointAtTheFirstStepOnTheLine)
{
    for (float sx : {1.0f, -1.0f}) {
        ballObject.prevPosX = 13400.0f * sx;
        ballObject.prevPosY = -100.0f;
        ballObject.prevPosZ = 0.0f;
        ballObject.posX = 13528.0f * sx;
        ballObject.posY = -228.0f;
        ballObject.posZ = 256.0f;
        float out[3] = {};
        ballGoalLineCrossPoint(out);
        EXPECT_EQ(out[0], 13465.0f * sx);   // step 65
        EXPECT_EQ(out[1], -165.0f);
        EXPECT_EQ(out[2], 130.0f);
    }
}

namespace {

int s_subsRuns, s_bankLoads, s_exchanges;
int32_t s_bankReady;
void countSubs() { s_subsRuns++; }
void countExchange(int32_t) { s_exchanges++; }
int32_t bankHoldsNot(int32_t, int32_t) { return 0; }
void countBankLoad(int32_t bank, int32_t set)
{
    EXPECT_EQ(bank, 4);
    EXPECT_EQ(set, 59);
    s_bankLoads++;
}
int32_t bankReady(int32_t) { return s_bankReady; }

}  // namespace

// The venue's pitch value moves the rolling resistance from the base: each
// point away from 100 is 2 % of it.
TEST_F(SetupTest, PitchValueScalesTheRollingResistance)
{
    const ScnVenueState saved = scnVenue;
    const float base = gameSettings.rollDivisorBase;
    const struct {
        float pitch, factor;
    } cases[] = {{100.0f, 1.0f}, {150.0f, 2.0f}, {75.0f, 0.5f}, {130.0f, 1.6f}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pitch);
        scnVenue.stadium = 0;
        scnVenue.env.values[SCN_ENV_PITCH_VALUE] = c.pitch;
        matchState.turfPrevBall[0] = 5.0f;
        mtPitchConditionSetup();
        EXPECT_FLOAT_EQ(ballObject.rollDivisor, c.factor * base);
        EXPECT_EQ(matchState.turfPrevBall[0], 0.0f);
    }
    scnVenue = saved;
}

TEST_F(SetupTest, PeriodStartChangesEndsAndLoadWaitsForTheBank)
{
    MtPrePlayService svc = {};
    svc.aiSubstitutionsRun = countSubs;
    svc.aiPlayerExchange = countExchange;
    svc.bankHoldsSet = bankHoldsNot;
    svc.bankLoad = countBankLoad;
    svc.bankLoaded = bankReady;
    mtPrePlayServiceSet(&svc);
    s_subsRuns = s_bankLoads = s_exchanges = 0;
    s_bankReady = 0;

    // Second half: the computer's substitutions, and the sides swap their
    // marked opponents, each id moved to the other side's numbering.
    mtSetPeriod(1);
    motPlayers[1].ai.tacticMarkId = 15;
    motPlayers[12].ai.tacticMarkId = 0;
    motPlayers[2].ai.tacticMarkId = 13;
    motPlayers[13].ai.tacticMarkId = 5;
    matchState.addedTimeFrames = 999;
    mtScenePeriodStart();
    EXPECT_EQ(matchState.addedTimeFrames, 2 * gameSettings.frameRate);   // two seconds to begin with
    EXPECT_EQ(s_subsRuns, 1);
    EXPECT_EQ(s_exchanges, 11);
    EXPECT_EQ(motPlayers[1].ai.tacticMarkId, 0);
    EXPECT_EQ(motPlayers[12].ai.tacticMarkId, 4);
    EXPECT_EQ(motPlayers[2].ai.tacticMarkId, 16);
    EXPECT_EQ(motPlayers[13].ai.tacticMarkId, 2);
    EXPECT_EQ(matchState.periodFramesLeft, 9000u);
    EXPECT_EQ(gameSettings.periodStartMinute, 45);
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_SCENE), MT_SCENE_LOAD);

    // The replay mode makes no substitutions.
    gameSettings.matchType = 10;
    mtScenePeriodStart();
    EXPECT_EQ(s_subsRuns, 1);
    gameSettings.matchType = 0;
    // Only the second half starts with them: not extra time's halves.
    for (uint8_t period : {uint8_t(2), uint8_t(3)}) {
        mtSetPeriod(period);
        mtScenePeriodStart();
    }
    EXPECT_EQ(s_subsRuns, 1);
    mtSetPeriod(1);
    mtScenePeriodStart();   // the sides back as the second half has them

    // The load scene starts the taker bank's load and waits for it.
    mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_LOAD);
    for (int f = 0; f < 20; f++)
        mtSceneLoad();
    EXPECT_EQ(s_bankLoads, 1);
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), 1);
    s_bankReady = 1;
    mtSceneLoad();
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), 3);   // step 2 ran in the same frame
    mtSceneLoad();
    mtSceneLoad();
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_SCENE), MT_SCENE_MATCH);
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), MT_PHASE_KICKOFF);
    EXPECT_EQ(matchState.kickOrigin, MT_NO_ACTOR);
    mtPrePlayServiceSet(nullptr);
}

namespace {

int32_t s_netOn;
std::vector<int32_t> s_netEvents;
int32_t netOn() { return s_netOn; }
void netEvent(int32_t e) { s_netEvents.push_back(e); }

}  // namespace

TEST_F(SetupTest, LoadEndRaisesTheLoadedEventOnlyInNetworkPlay)
{
    MtNetService net = {};
    net.isActive = netOn;
    net.eventRaise = netEvent;
    mtNetServiceSet(&net);
    for (int32_t on : {0, 1}) {
        SCOPED_TRACE(on ? "network" : "offline");
        s_netOn = on;
        s_netEvents.clear();
        mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_LOAD);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_CORNER);   // the load's step 4
        mtSceneLoad();
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_SCENE), MT_SCENE_MATCH);
        EXPECT_EQ(s_netEvents, on ? std::vector<int32_t>{1} : std::vector<int32_t>{});
    }
    mtNetServiceSet(nullptr);
}

// The load's last step opens the first phase by match type; the replay
// mode starts with the match-running flag down, as a kick-off with the
// HUD hidden leaves it.
TEST_F(SetupTest, LoadEndOpensThePhaseOfTheMatchType)
{
    const struct {
        uint32_t matchType;
        uint8_t phase;
        uint8_t running;   // the flag as the load leaves it (it starts at 1)
        uint8_t period;
        uint8_t entryBefore, entryAfter;   // the shoot-out's entry mode
    } cases[] = {
        {0, MT_PHASE_KICKOFF, 1, 0, 0, 0},
        {7, MT_PHASE_SHOOTOUT, 1, 4, 0, 1},
        {7, MT_PHASE_SHOOTOUT, 1, 4, 2, 2},
        {10, MT_PHASE_REPLAY, 0, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.matchType);
        gameSettings.matchType = c.matchType;
        mtShootout.entryMode = c.entryBefore;
        mtSetPeriod(0);
        mtGoalPresentation.matchRunning = 1;
        mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_LOAD);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_CORNER);   // the load's step 4
        mtSceneLoad();
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_SCENE), MT_SCENE_MATCH);
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), c.phase);
        EXPECT_EQ(mtGoalPresentation.matchRunning, c.running);
        EXPECT_EQ(gameSettings.currentPeriod, c.period);
        EXPECT_EQ(mtShootout.entryMode, c.entryAfter);
    }
    gameSettings.matchType = 0;
    mtShootout.entryMode = 0;
}

// The match set-up clears the records' condition marks except in the
// competitions of types 1, 2 and 4, and the players' model marks always;
// a period's loading clears only the players' marks.
TEST_F(SetupTest, ConditionMarksResetBySetUpAndLoading)
{
    PlayerObject *p = &motPlayers[3];
    MatchPlayerRecord *r = mtPlayerRecordOf(p);
    ASSERT_NE(r, nullptr);
    const struct {
        uint32_t matchType;
        bool setUp;
        uint8_t minuteAfter;
    } cases[] = {{0, true, 255}, {1, true, 30}, {2, true, 30}, {4, true, 30}, {13, true, 255}, {0, false, 30}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.matchType << (c.setUp ? " set-up" : " loading"));
        gameSettings.matchType = c.matchType;
        r->markMinute[0] = 30;
        p->match.markFlags = p->match.markFlags3 = 1;
        if (c.setUp) {
            mtConditionMarksReset();
        } else {
            mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_LOAD);
            mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FREE_KICK);   // the load's step 2
            mtSceneLoad();
            ASSERT_EQ(mtPhaseGet(MT_LEVEL_PHASE), MT_PHASE_THROW_IN);
        }
        EXPECT_EQ(r->markMinute[0], c.minuteAfter);
        EXPECT_EQ(p->match.markFlags | p->match.markFlags3, 0);
    }
    gameSettings.matchType = 0;
}

TEST_F(SetupTest, TheSetUpLeavesNothingOfTheLastMatch)
{
    // What a finished match leaves in the hashed records: a substitution
    // made and queued, a scene request, a wall, a replay kind, a shoot-out.
    matchState.subsNext[0] = 3;
    matchState.subsMade[1] = 2;
    g_teamSheet[1].subs[0] = TeamSubEntry{12, 4, 0, 0};
    mtPeople.sub.requestState = 3;
    mtPeople.squad.noticeFrames = 90;
    mtPeople.foul.injuredActor = 7;
    mtWall.wallCount = 4;
    mtWall.wallOrder[0] = 9;
    rplKindState.kind = 3;
    mtRestartPlaced = 1;
    mtShootout.kickIndex = 9;
    mtShootout.takerId = 20;
    mtShootout.entryMode = 2;

    gameSettings.matchType = 0;
    mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_SETUP);
    for (int f = 0; f < 40 && mtPhaseGet(MT_LEVEL_SCENE) == MT_SCENE_SETUP; f++)
        mtSceneSessionSetup();
    ASSERT_EQ(mtPhaseGet(MT_LEVEL_SCENE), MT_SCENE_PERIOD);

    EXPECT_EQ(matchState.subsNext[0], 0);
    EXPECT_EQ(matchState.subsMade[1], 0);
    EXPECT_EQ(g_teamSheet[1].subs[0].on, 255);
    EXPECT_EQ(mtPeople.sub.requestState, 0);
    EXPECT_EQ(mtPeople.squad.noticeFrames, 0);
    EXPECT_EQ(mtPeople.foul.injuredActor, MT_NO_ACTOR);
    EXPECT_EQ(mtPeople.squad.swapPair[0][0][0], 255);
    EXPECT_EQ(mtWall.wallCount, 0);
    EXPECT_EQ(mtWall.wallOrder[0], 0);
    EXPECT_EQ(rplKindState.kind, 0);
    EXPECT_EQ(mtRestartPlaced, 0);
    EXPECT_EQ(mtShootout.kickIndex, 0);
    EXPECT_EQ(mtShootout.takerId, 0);
    EXPECT_EQ(mtShootout.entryMode, 2);   // the caller's, kept
}

namespace {

int32_t s_modelShown[MOT_ACTOR_COUNT];
int32_t s_motionResets[MOT_ACTOR_COUNT];
void    spyVisible(int32_t actor, int32_t on) { s_modelShown[actor] = on; }
void    spyMotionReset(int32_t actor) { s_motionResets[actor]++; }
uint8_t spyKind(int32_t actor) { return actor == 0 ? MT_MODEL_ACTOR0 : MT_MODEL_OUTFIELD; }

}  // namespace

// A scene before the match (the ceremony, or a demonstration of it) may
// leave models hidden.  The set-up shows the model of every player it puts
// on the pitch (or who is injured) and hides the others, for the match's
// options that bench players; the load restarts the referee and shows him.
TEST_F(SetupTest, SetUpAndLoadShowTheModelsOfThePlayersAndTheReferee)
{
    MtModelService mdl{};
    mdl.visibleSet = spyVisible;
    mdl.motionReset = spyMotionReset;
    mdl.kindGet = spyKind;
    mtModelServiceSet(&mdl);
    struct Case {
        uint32_t option;
        bool     follows;   // the models follow the records
    };
    const Case cases[] = {{0, true}, {4, true}, {1, false}};
    for (const Case &c : cases) {
        std::fill(std::begin(s_modelShown), std::end(s_modelShown), -1);
        gameSettings.matchOption = c.option;
        gameSettings.matchType = 0;
        MatchPlayerRecord &off = mtPlayerRecords[0][g_teamSheet[0].lineup[4]];     // player 5
        MatchPlayerRecord &hurt = mtPlayerRecords[1][g_teamSheet[1].lineup[2]];    // player 14
        off.onPitch = 0, off.injured = 0;
        hurt.onPitch = 0, hurt.injured = 1;
        mtPlayersSetupFromTeamSheets();
        for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
            int32_t want = !c.follows ? -1 : id == 5 ? 0 : 1;
            EXPECT_EQ(s_modelShown[id], want) << "option " << c.option << ", player " << id;
        }
        EXPECT_EQ(s_modelShown[0], -1) << "the set-up leaves the referee's model alone";
        off.onPitch = 1, hurt.onPitch = 1, hurt.injured = 0;
    }
    std::fill(std::begin(s_modelShown), std::end(s_modelShown), -1);
    std::fill(std::begin(s_motionResets), std::end(s_motionResets), 0);
    mtPlayerModelsReset();
    EXPECT_EQ(s_modelShown[0], 1) << "the referee's model is drawn again";
    EXPECT_EQ(s_motionResets[0], 1);
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        EXPECT_EQ(s_modelShown[id] + s_motionResets[id], -1) << "only models of the referee's kind, player " << id;
    mtModelServiceSet(nullptr);
}

// The shoot-out's own set-up shows the model of every player on the pitch
// and hides the others, whatever an earlier screen left.
TEST_F(SetupTest, ShootoutSetUpShowsTheModelsOfThePlayersOnThePitch)
{
    MtModelService mdl{};
    mdl.visibleSet = spyVisible;
    mtModelServiceSet(&mdl);
    std::fill(std::begin(s_modelShown), std::end(s_modelShown), -1);
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        mtPlayerRecordOf(&motPlayers[id])->onPitch = 1;
    mtPlayerRecordOf(&motPlayers[13])->onPitch = 0;
    mtPhaseSet(MT_LEVEL_STEP, 0);
    mtShootoutPlacePlayers();
    EXPECT_EQ(s_modelShown[13], 0);
    EXPECT_EQ(s_modelShown[2], 1);
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        EXPECT_EQ(s_modelShown[id], mtPlayerRecordOf(&motPlayers[id])->onPitch) << "player " << id;
    std::fill(std::begin(s_modelShown), std::end(s_modelShown), -1);
    mtPhaseSet(MT_LEVEL_STEP, 1);
    mtShootoutPlacePlayers();
    EXPECT_EQ(s_modelShown[2], -1) << "only the set-up step places the models";
    mtModelServiceSet(nullptr);
}
