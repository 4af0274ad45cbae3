// The side in possession on small placed fixtures: the attacking class
// rules, the running pace, the arc runs of the watch update, the task slots
// and the attacking runs.  Side 0 (ids 1-11, attacking +x) has the ball.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "tests/ai/ai_fixture.h"

#include "prg/ai/ai_local.h"
#include "prg/ai/onball/onball.h"
#include "prg/ai/counts.h"
#include "prg/ai/team/att_slots.h"
#include "prg/ai/team/marking.h"
#include "prg/ai/zones.h"
#include "prg/ai/team/team.h"
#include "prg/data/team_sheet.h"
#include "prg/match/act/act.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/core/geometry.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/match_random.h"
#include "prg/match/record/stats.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/services/svc_ai_support.h"
#include "prg/motion/actor.h"

namespace {

int32_t g_attClass = 1;
int32_t attFixedClass(const PlayerObject *, int32_t) { return g_attClass; }
int32_t g_attCode = 0;
int32_t attFixedCode(const PlayerObject *) { return g_attCode; }

// The match draws made since the channel stood at from (-1 past 64).
int drawsSince(uint32_t from)
{
    const uint32_t to = matchRandomSeed;
    matchRandomSeed = from;
    for (int n = 0; n <= 64; n++) {
        if (matchRandomSeed == to)
            return n;
        mtRandom(1);
    }
    return -1;
}

class Attack : public AiMatch {
protected:
    void SetUp() override
    {
        AiMatch::SetUp();
        m_support = mtAiSup;
        // Everybody spread out on a grid, far from each other and the ball.
        for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
            int k = (id - 1) % 11;
            float s = id <= 11 ? -1.0f : 1.0f;
            place(id, s * (600.0f * static_cast<float>(k)), -7000.0f + 1400.0f * static_cast<float>(k));
            player(id)->aiBehaviour = 8;
            player(id)->aiStep = 1;
            player(id)->outfield = 0;
            player(id)->ai.positionSense = 99;
            aiScratch.teamRole[id] = 0;
        }
        matchState.sideDefending[player(2)->team & 1] = 0;
        matchState.sideDefending[player(13)->team & 1] = 1;
        matchState.padFocusId[0][0] = 11;
        matchState.padFocusId[0][1] = 10;
        matchState.padFocusId[1][0] = 22;
        matchState.padFocusId[1][1] = 21;
        matchState.ballOwnerId = 11;
        matchState.keeperHoldsBall = 0;
        matchState.defenceLineX[0] = -6000.0f;
        matchState.defenceLineX[1] = 6000.0f;
        matchState.shapeFrontX[0] = 4000.0f;
        matchState.shapeFrontX[1] = -4000.0f;
        matchState.shapeLineX[0] = -1000.0f;
        matchState.shapeLineX[1] = 1000.0f;
        aiScratch.tacticsTicks = 40;
        aiScratch.playTicks = 40;
        setBall(0.0f, 0.0f);
    }
    void TearDown() override
    {
        mtAiSup = m_support;
        if (m_kept)
            *m_kept = m_keptRecord;
    }
    // Player id's record, put back as it was when the test ends: the run
    // tests rewrite its ability words.
    MatchPlayerRecord *recordKeptOf(int id)
    {
        MatchPlayerRecord *rec = mtPlayerRecordOf(player(id));
        if (rec && !m_kept) {
            m_keptRecord = *rec;
            m_kept = rec;
        }
        return rec;
    }
    // Of the side's outfield men only player id has the sense to be asked.
    void onlyHeSenses(int id)
    {
        for (int k = 2; k <= 10; k++)
            player(k)->ai.positionSense = 0;
        player(id)->ai.positionSense = 99;
    }
    // No support runner and the side's slot 15 free, so that the run slots
    // ask their candidates.
    static void runSlotsFree()
    {
        aiScratch.supportRunner1 = aiScratch.supportRunner2 = aiScratch.supportRunner3 = 0;
        aiScratch.roleSlot15[0] = 0;
    }
    // Runs the player's behaviour handler on his turn.
    // Player 10 a forward (place 30) whose ability a (word 0, bits 4-10) is
    // 100, so his band-2 margin is 84, against opponents standing still;
    // returns the word to restore.
    static uint32_t forwardOfAbility100(PlayerObject *p, MatchPlayerRecord *rec)
    {
        p->outfield = 30;
        const uint32_t keep = rec->abilityWords[0];
        rec->abilityWords[0] = (keep & ~(0x7fu << 4)) | (100u << 4);
        for (int id = 12; id <= 22; id++)
            player(id)->speed = 0;
        return keep;
    }
    static void turn(PlayerObject *p)
    {
        gameSettings.matchFrame = p->id;
        perceive();
        aiBehaviourTable[p->aiBehaviour](p);
    }
    static void fixClass(int32_t c)
    {
        g_attClass = c;
        mtAiSup.positionClassOrTactic = attFixedClass;
    }
    static float &tx() { return aiScratch.scratchTargetX; }
    static float &tz() { return aiScratch.scratchTargetZ; }
    // A scene that gives a late run: the ball in the middle band ahead of
    // four free midfielders (5-8, across -1500 to 1500), the defenders on
    // their own behaviours.
    static void lateRunScene()
    {
        setBall(4000.0f, 0.0f);
        referenceOnBallPath();
        for (int id = 5; id <= 8; id++) {
            place(id, 2500.0f, -1500.0f + 1000.0f * static_cast<float>(id - 5));
            player(id)->outfield = 16;
            player(id)->aiWork[0] = 0;
        }
        for (int id = 12; id <= 22; id++)
            player(id)->aiBehaviour = 36;
    }
    MtAiSupportService m_support;
    MatchPlayerRecord *m_kept = nullptr;
    MatchPlayerRecord m_keptRecord{};
};

// ---------------------------------------------------------------------------
// Attacking class rules.

TEST_F(Attack, DefenderHoldsLevelWithTheBallWhileBuildingUp)
{
    aiScratch.buildUpCount = 5;
    PlayerObject *p = player(3);
    p->outfield = 2;
    const struct {
        float ballX, ballZ, posZ, wantX;
    } rows[] = {
        {-4000.0f, 1000.0f, 4000.0f, -4000.0f - 1918.0f},   // 3000 wider: 1918 behind
        {-4000.0f, 1000.0f, 5097.0f, -4000.0f},             // 4097 wider: level with the ball
        {-4000.0f, 0.0f, 1000.0f, -4000.0f - 3584.0f},      // not wider: the full 3584
        {2500.0f, 1000.0f, 5097.0f, 0.0f},                  // never beyond halfway
        {-9000.0f, 0.0f, 500.0f, -10649.0f},                // nor behind the limit
    };
    for (const auto &r : rows) {
        setBall(r.ballX, r.ballZ);
        p->posZ = r.posZ;
        tx() = 0.0f;
        tz() = r.posZ;
        aiAttackClassRule(p);
        EXPECT_FLOAT_EQ(tx(), r.wantX) << r.ballX << " " << r.posZ;
    }
    // Mirrored for side 1.
    PlayerObject *q = player(14);
    q->outfield = 2;
    setBall(4000.0f, 1000.0f);
    q->posZ = 4000.0f;
    tz() = 4000.0f;
    aiAttackClassRule(q);
    EXPECT_FLOAT_EQ(tx(), 4000.0f + 1918.0f);
}

TEST_F(Attack, DefenderMakesRoomForHisKeeper)
{
    aiScratch.buildUpCount = 5;
    matchState.ballOwnerId = 1;
    setBall(-12000.0f, 1000.0f);
    PlayerObject *p = player(3);
    p->outfield = 2;
    p->posZ = 0.0f;
    const struct {
        float z, want;
    } rows[] = {
        {3000.0f, 3000.0f + 0.6f * (6120.0f - 3000.0f)},   // toward ball z + 5120
        {-2000.0f, -2000.0f + 0.6f * (-4120.0f + 2000.0f)},
        {1000.0f, 1000.0f + 0.6f * (6120.0f - 1000.0f)},    // level: to the positive side
        {7000.0f, 7000.0f},                                 // beyond 5120: untouched
    };
    for (const auto &r : rows) {
        tz() = r.z;
        aiAttackClassRule(p);
        EXPECT_NEAR(tz(), r.want, 1.0f) << r.z;
    }
}

// In the middle bands a central midfielder pushes on by his class: 192 per
// attitude level for class 0, 384 for class 1.
TEST_F(Attack, CentralMidfielderPushesOnByClassInTheMiddleBands)
{
    PlayerObject *p = player(7);
    p->outfield = 16;
    setBall(3000.0f, 0.0f);
    referenceOnBallPath();
    perceive();
    const int32_t band = cpuPlayDepthBand(7);
    ASSERT_TRUE(band == 2 || band == 3) << band;
    matchState.pressMode[p->team & 1] = 3;
    for (const auto &r : {std::pair<int32_t, float>{0, 576.0f}, {1, 1152.0f}}) {
        fixClass(r.first);
        tx() = 0.0f;
        tz() = 0.0f;
        aiAttackClassRule(p);
        EXPECT_FLOAT_EQ(tx(), r.second) << r.first;
    }
}

TEST_F(Attack, WingBackOverlapsOnlyWithEnoughCover)
{
    fixClass(2);
    setBall(3000.0f, 2000.0f);
    aiScratch.playRefZ[0] = 2000.0f;
    PlayerObject *wb = player(9);
    wb->outfield = 9;
    wb->posX = 1000.0f;   // up the pitch: not one of the covering backs
    for (int id = 2; id < MOT_ACTOR_COUNT; id++)
        if (id != 12 && id != 9)
            player(id)->outfield = 15;
    // Two backs near side 0's line, three forwards of side 1 near it.
    const int backs[] = {2, 3}, forwards[] = {18, 19, 20};
    for (int id : backs) {
        player(id)->outfield = 2;
        player(id)->posX = -5500.0f;
    }
    for (int id : forwards) {
        player(id)->outfield = 28;
        player(id)->posX = -5000.0f;
    }
    tx() = -1000.0f;
    tz() = 3000.0f;
    aiAttackClassRule(wb);
    EXPECT_FLOAT_EQ(tx(), -1000.0f);
    // A third back near the line: now he joins the attack.
    player(4)->outfield = 3;
    player(4)->posX = -5500.0f;
    tx() = -1000.0f;
    aiAttackClassRule(wb);
    EXPECT_GT(tx(), -1000.0f);
}

TEST_F(Attack, ForwardInBandTwoStaysAheadOfTheBall)
{
    fixClass(2);
    PlayerObject *p = player(10);
    p->outfield = 28;
    ballObject.contactKind = 0;
    matchState.landingPubX = 0x7fff;
    setBall(3000.0f, 0.0f);
    ASSERT_EQ(cpuPlayDepthBand(p->id), 2);
    tx() = 2000.0f;
    tz() = 0.0f;
    aiAttackClassRule(p);
    EXPECT_FLOAT_EQ(tx(), 3000.0f + 3328.0f);
}

// In band 4 (the play deep and wide at the goal he attacks) a forward's z is
// drawn a tenth toward the mirror of the ball's z only on the play's flank,
// then halved; a forward standing on the other flank keeps his own z when
// the place would take him farther from the play; |z| stays within 2344.
TEST_F(Attack, ForwardInBandFourDriftsFromThePlaysFlankAndHalvesHisWidth)
{
    fixClass(0);
    PlayerObject *p = player(10);
    p->outfield = 28;
    referenceOnBallPath();
    setBall(8500.0f, 5000.0f);
    aiScratch.playRefZ[0] = 5000.0f;
    const struct {
        float posZ, z, want;
    } rows[] = {
        {1000.0f, 3000.0f, 1100.0f},      // (3000 - 800) / 2
        {1000.0f, -3000.0f, -1500.0f},    // the other flank: halved only
        {-1000.0f, -3000.0f, -1000.0f},   // -1500 is farther from the play than he is
        {1000.0f, 6000.0f, 2344.0f},      // (6000 - 1100) / 2 = 2450
    };
    for (const auto &r : rows) {
        place(10, 6000.0f, r.posZ);
        ASSERT_EQ(cpuPlayDepthBand(p->id), 4);
        tx() = 8000.0f;
        tz() = r.z;
        aiAttackClassRule(p);
        EXPECT_FLOAT_EQ(tz(), r.want) << r.posZ << " " << r.z;
    }
}

// In band 4 a holding midfielder of class 2 goes up by the attitude (5913,
// 8217, 9241 at levels 2-4; at level 1 only his class's 768 a level), then
// two tenths of the way to his lane by his
// position code: 2-4 toward -2344, 6-8 toward +2344, the rest the middle.
TEST_F(Attack, HoldingMidfielderInBandFourStepsUpByTheAttitude)
{
    fixClass(2);
    mtAiSup.positionCode = attFixedCode;
    PlayerObject *p = player(7);
    p->outfield = 11;
    referenceOnBallPath();
    setBall(8500.0f, 5000.0f);
    ASSERT_EQ(cpuPlayDepthBand(p->id), 4);
    const struct {
        uint8_t level;
        int32_t code;
        float   want;
    } rows[] = {{2, 0, 4730.0f}, {3, 0, 6573.0f}, {4, 0, 7392.0f},
                {1, 0, 1414.0f}, {2, 3, 4261.0f}, {2, 7, 5199.0f}};
    for (const auto &r : rows) {
        matchState.pressMode[p->team & 1] = r.level;
        g_attCode = r.code;
        tx() = 1000.0f;
        tz() = 0.0f;
        aiAttackClassRule(p);
        EXPECT_EQ(tx(), r.want) << int(r.level) << " " << r.code;
    }
    g_attCode = 0;
}

// In band 4, with the ball wide of 5160 and a player wider still on its
// side, the attacking place becomes 1792 behind the ball and 768 wider:
// he offers himself outside it.  Only when he is no more than 1280 behind
// the ball.
TEST_F(Attack, AttackingPlaceOffersBehindAndOutsideAWideBall)
{
    PlayerObject *p = player(9);
    p->outfield = 20;
    referenceOnBallPath();
    setBall(9000.0f, 6000.0f);
    const struct {
        float x, z;
        bool  offers;
    } rows[] = {{8500.0f, 7000.0f, true}, {7721.0f, 7000.0f, true}, {7719.0f, 7000.0f, false},
                {8500.0f, 5900.0f, false}, {8500.0f, -7000.0f, false}};
    for (const auto &r : rows) {
        place(9, r.x, r.z);
        p->aiBehaviour = 8;
        p->aiStep = 1;
        p->aiWork[1] = 0;
        turn(p);
        ASSERT_EQ(cpuPlayDepthBand(p->id), 4);
        EXPECT_EQ(p->targetX == 9000.0f - 1792.0f && p->targetZ == 6768.0f, r.offers) << r.x << " " << r.z;
    }
}

// ---------------------------------------------------------------------------
// Running pace.

TEST_F(Attack, PaceStepsTowardItsGoal)
{
    PlayerObject *p = player(6);
    p->aiBehaviour = 0;   // the default rule
    p->tiredness = 0;
    p->actState = ACT_ST_RUN_TO_TARGET;
    p->actSub = 2;
    p->posX = -3000.0f;
    p->targetX = 3000.0f;
    gameSettings.matchFrame = p->id;
    const struct {
        uint8_t from, to;
    } rows[] = {{1, 3}, {3, 4}, {6, 4}};
    for (const auto &r : rows) {
        p->aiRunMode = r.from;
        aiPaceUpdate(p, 5000u * 5000u);
        EXPECT_EQ(p->aiRunMode, r.to) << int(r.from);
    }
    // Off his turn nothing changes.
    gameSettings.matchFrame = p->id + 1;
    p->aiRunMode = 1;
    aiPaceUpdate(p, 5000u * 5000u);
    EXPECT_EQ(p->aiRunMode, 1);
}

// The default rule below the opponents' line: a jog within 1024, full
// pace from 3072 or for a fresh player, else pace 2.
TEST_F(Attack, DefaultPaceByDistanceAndTiredness)
{
    PlayerObject *p = player(6);
    int32_t side = p->team & 1;
    matchState.sideDefending[side] = 0;
    matchState.sideDefending[side ^ 1] = 1;
    aiScratch.tacticsTicks = 16;
    p->aiBehaviour = 14;
    p->actState = ACT_ST_RUN_TO_TARGET;
    p->actSub = 2;
    p->posX = 0.0f;
    float sign = p->side ? -1.0f : 1.0f;
    p->targetX = sign * 1000.0f;
    matchState.defenceLineX[p->side ^ 1] = sign * 5000.0f;   // ahead of him
    gameSettings.matchFrame = p->id;
    const struct {
        uint8_t  tired;
        uint32_t d;
        uint8_t  want;
    } rows[] = {{0, 1023u * 1023u, 2}, {0, 1024u * 1024u, 4}, {1, 2500u * 2500u, 2}, {1, 3072u * 3072u, 4}};
    for (const auto &r : rows) {
        p->tiredness = r.tired;
        p->aiRunMode = 3;
        aiPaceUpdate(p, r.d);
        EXPECT_EQ(p->aiRunMode, r.want) << int(r.tired) << " " << r.d;
    }
}

TEST_F(Attack, TiredSprinterSlowsDown)
{
    PlayerObject *p = player(6);
    p->actState = ACT_ST_RUN_TO_TARGET;
    p->actSub = 2;
    gameSettings.matchFrame = p->id;
    int32_t half = actFramesForSpeed(20) / 2;
    // Behaviour 1 would set 4 if the rule did not end the update; fresh, its
    // own rule sets the pace.  At pace 5 the rule does not act: behaviour 50
    // of a side out of possession (whose own tiredness mark lies higher) goes
    // up.
    int32_t team = p->team & 1;
    uint8_t kept = matchState.sideDefending[team];
    aiScratch.tacticsTicks = 16;
    const struct {
        uint8_t behaviour, outOfPossession;
        int32_t tired;
        uint8_t pace, want;
    } rows[] = {{1, kept, half, 6, 5}, {1, kept, 0, 6, 4}, {50, 1, half, 5, 6}};
    for (const auto &r : rows) {
        matchState.sideDefending[team] = r.outOfPossession;
        p->aiBehaviour = r.behaviour;
        p->tiredness = static_cast<uint8_t>(r.tired);
        p->aiRunMode = r.pace;
        aiPaceUpdate(p, 1000u * 1000u);
        EXPECT_EQ(p->aiRunMode, r.want) << int(r.behaviour) << " " << r.tired;
    }
}

// The rules of single behaviours for a fresh player of the side in
// possession, at x 0 with the ball behind him: each row is one rule's band
// or branch, from the pace the row starts at.
TEST_F(Attack, BehaviourPaceRulesByTheirBands)
{
    PlayerObject *p = player(6);
    int32_t side = p->team & 1;
    matchState.sideDefending[side] = 0;
    matchState.sideDefending[side ^ 1] = 1;
    aiScratch.tacticsTicks = 16;
    float sign = p->side ? -1.0f : 1.0f;
    setBall(sign * -6000.0f, 6000.0f);
    matchState.defenceLineX[p->side ^ 1] = sign * 9000.0f;   // the opponents' line ahead of him
    gameSettings.matchFrame = p->id;
    const struct {
        uint8_t behaviour, step, from;
        float target;   // side-relative x of his target
        uint32_t d, ballDistSq;
        uint8_t want;
    } rows[] = {
        {6, 1, 4, 0.0f, 3000u * 3000u, 0, 1},
        {17, 1, 4, 0.0f, 2047u * 2047u, 0, 3},     {17, 1, 5, 0.0f, 3000u * 3000u, 0, 4},
        {17, 1, 1, 0.0f, 4096u * 4096u, 0, 2},     {20, 1, 4, 0.0f, 1023u * 1023u, 0, 1},
        {20, 1, 4, 0.0f, 1024u * 1024u, 0, 2},     {20, 1, 1, 0.0f, 2048u * 2048u, 0, 4},
        {30, 1, 1, 0.0f, 2049u * 2049u, 0, 3},     {30, 1, 2, 256.0f, 1500u * 1500u, 0, 2},
        {30, 1, 2, 257.0f, 1500u * 1500u, 0, 3},   {30, 1, 3, 0.0f, 1000u * 1000u, 0, 2},
        {33, 1, 6, 0.0f, 1000u * 1000u, 0, 4},     {33, 1, 6, 0.0f, 1500u * 1500u, 0, 5},
        {33, 1, 1, 0.0f, 2000u * 2000u, 4095u * 4095u, 3},
        {33, 1, 4, 0.0f, 2000u * 2000u, 4096u * 4096u, 5},
        {34, 5, 1, 0.0f, 1025u * 1025u, 0, 4},     {34, 1, 1, 0.0f, 1025u * 1025u, 0, 5},
        {34, 1, 6, 0.0f, 1024u * 1024u, 0, 3},     {45, 1, 1, 0.0f, 3073u * 3073u, 0, 5},
        {45, 1, 1, 0.0f, 3072u * 3072u, 0, 4},     {45, 1, 4, 0.0f, 1023u * 1023u, 0, 1},
        // Behaviour 8, a target well back: a step down from above 4 only
        // beyond 2048 behind him.
        {8, 1, 6, -2049.0f, 3000u * 3000u, 0, 5},  {8, 1, 6, -2048.0f, 3000u * 3000u, 0, 6},
        // Rule S: an open target ahead, nobody of his side near it.
        {16, 1, 3, 5000.0f, 5000u * 5000u, 0, 5},
    };
    for (const auto &r : rows) {
        p->aiBehaviour = r.behaviour;
        p->aiStep = r.step;
        p->aiRunMode = r.from;
        p->tiredness = 0;
        p->actState = ACT_ST_RUN_TO_TARGET;
        p->actSub = 2;
        p->posX = 0.0f;
        p->posZ = 0.0f;
        p->targetX = sign * r.target;
        p->targetZ = 0.0f;
        p->ballDistSq = r.ballDistSq;
        aiPaceUpdate(p, r.d);
        EXPECT_EQ(p->aiRunMode, r.want) << int(r.behaviour) << " from " << int(r.from) << " d " << r.d;
    }
}

// Bounds along one axis take the distance as it is: half a unit past a
// bound is past it (a truncated distance would still sit on the bound).
TEST_F(Attack, PaceBoundsTakeTheDistanceToTheFraction)
{
    PlayerObject *p = player(6);
    int32_t side = p->team & 1;
    aiScratch.tacticsTicks = 16;
    aiScratch.alertLatch = 0;
    aiScratch.alertCount = 0;
    float sign = p->side ? -1.0f : 1.0f;
    matchState.defenceLineX[p->side ^ 1] = sign * 9000.0f;   // the opponents' line ahead of him
    gameSettings.matchFrame = p->id;
    const struct {
        uint8_t behaviour, outOfPossession;
        float ballX, ballZ;   // side-relative x of the ball, its z
        float target;         // his target's x, side-relative to his own back line
        uint8_t from, want;
    } rows[] = {
        // Support runner: the ball's z 8729.5 across is farther than 8729.
        {9, 0, 1000.0f, 8729.5f, 6000.0f, 2, 2},
        {9, 0, 1000.0f, 8729.0f, 6000.0f, 2, 4},
        // Lead striker: a ball 6732.7 up the pitch is beyond 6732.5.
        {13, 0, 6732.7f, 0.0f, 6000.0f, 2, 6},
        // Recovering runner out of possession: a target 4096.5 from his back
        // line is not within 4096.
        {7, 1, 1000.0f, 0.0f, 4096.5f, 3, 4},
        {7, 1, 1000.0f, 0.0f, 4096.0f, 3, 5},
        // Chaser: the ball 6144.5 across is not within 6144.
        {51, 0, 1000.0f, 6144.5f, 6000.0f, 3, 2},
        {51, 0, 1000.0f, 6144.0f, 6000.0f, 3, 3},
    };
    for (const auto &r : rows) {
        matchState.sideDefending[side] = r.outOfPossession;
        matchState.sideDefending[side ^ 1] = r.outOfPossession ^ 1;
        setBall(sign * r.ballX, r.ballZ);
        p->aiBehaviour = r.behaviour;
        p->aiStep = 1;
        p->aiRunMode = r.from;
        p->tiredness = 0;
        p->actState = ACT_ST_RUN_TO_TARGET;
        p->actSub = 2;
        p->posX = 0.0f;
        p->posZ = 0.0f;
        p->heading = 0;
        p->aimDir = 0;
        p->targetX = matchState.defenceLineX[p->side] + sign * r.target;
        p->targetZ = 0.0f;
        p->ballDistSq = 9000u * 9000u;
        const uint32_t d = r.behaviour == 7 ? 3000u * 3000u : 1000u * 1000u;
        aiPaceUpdate(p, d);
        EXPECT_EQ(p->aiRunMode, r.want) << int(r.behaviour) << " ball " << r.ballX << "," << r.ballZ << " target "
                                        << r.target;
    }
}

// The lead striker hurries (6) only while he stands short of the penalty
// area, |x| below 9241; the attacking place stops slowing once the ball is
// more than 6732.5 along the pitch from him, to the fraction.
TEST_F(Attack, PaceStrikerAndAttackingPlaceAtTheirPositionBounds)
{
    PlayerObject *p = player(6);
    int32_t side = p->team & 1;
    matchState.sideDefending[side] = 0;
    matchState.sideDefending[side ^ 1] = 1;
    aiScratch.tacticsTicks = 16;
    aiScratch.playTicks = 40;
    aiScratch.alertLatch = 0;
    aiScratch.alertCount = 0;
    float sign = p->side ? -1.0f : 1.0f;
    matchState.defenceLineX[p->side ^ 1] = sign * 9000.0f;
    gameSettings.matchFrame = p->id;
    const struct {
        uint8_t behaviour;
        float posX, ballX;   // side-relative
        uint32_t d;
        uint8_t from, want;
    } rows[] = {
        {13, 9240.5f, 7000.0f, 1000u * 1000u, 2, 6},
        // At 9241 the opponents' line (9000) is behind him: up one.
        {13, 9241.0f, 7000.0f, 1000u * 1000u, 2, 3},
        {8, 0.0f, 6732.5f, 1500u * 1500u, 4, 4},
        {8, 0.0f, 6732.9f, 1500u * 1500u, 4, 3},
    };
    for (const auto &r : rows) {
        setBall(sign * r.ballX, 0.0f);
        p->aiBehaviour = r.behaviour;
        p->positionCode = 4;
        p->aiStep = 1;
        p->aiRunMode = r.from;
        p->tiredness = 0;
        p->actState = ACT_ST_RUN_TO_TARGET;
        p->actSub = 2;
        p->posX = sign * r.posX;
        p->posZ = 0.0f;
        p->heading = 0;
        p->aimDir = 0;
        p->targetX = sign * (r.posX + 3000.0f);
        p->targetZ = 0.0f;
        p->ballDistSq = 9000u * 9000u;
        aiPaceUpdate(p, r.d);
        EXPECT_EQ(p->aiRunMode, r.want) << int(r.behaviour) << " at " << r.posX << " ball " << r.ballX;
    }
}

// Near his target, a shape player out of possession slows down only when he
// stands more than 2048 from his own line and, further on, only for a ball
// more than 4096 across; both to the fraction.
TEST_F(Attack, ShapePaceSlowsByHisLineAndTheBallAcrossToTheFraction)
{
    PlayerObject *p = player(6);
    int32_t side = p->team & 1;
    matchState.sideDefending[side] = 1;
    matchState.sideDefending[side ^ 1] = 0;
    aiScratch.tacticsTicks = 16;
    aiScratch.markSituation = 0;
    aiScratch.alertLatch = 0;
    aiScratch.alertCount = 0;
    float sign = p->side ? -1.0f : 1.0f;
    matchState.defenceLineX[p->side ^ 1] = sign * 9000.0f;
    gameSettings.matchFrame = p->id;
    const struct {
        float ownLine, target, ballX, ballZ;   // side-relative x, and the ball's z
        uint8_t want;
    } rows[] = {
        // On his target: down once past 2048 from his line, not at it.
        {-2048.0f, 0.0f, 0.0f, 0.0f, 4},
        {-2048.5f, 0.0f, 0.0f, 0.0f, 3},
        // 1500 short of his target with the ball close behind it.
        {-3000.0f, 1500.0f, 1000.0f, 4096.0f, 4},
        {-3000.0f, 1500.0f, 1000.0f, 4096.5f, 3},
    };
    for (const auto &r : rows) {
        matchState.defenceLineX[p->side] = sign * r.ownLine;
        setBall(sign * r.ballX, r.ballZ);
        p->aiBehaviour = 36;
        p->outfield = 15;
        p->aiStep = 1;
        p->aiRunMode = 4;
        p->tiredness = 0;
        p->actState = ACT_ST_RUN_TO_TARGET;
        p->actSub = 2;
        p->posX = 0.0f;
        p->posZ = 0.0f;
        p->targetX = sign * r.target;
        p->targetZ = 0.0f;
        p->ballDistSq = 1000u * 1000u;
        aiPaceUpdate(p, 1500u * 1500u);
        EXPECT_EQ(p->aiRunMode, r.want) << "line " << r.ownLine << " ball z " << r.ballZ;
    }
}

// The shape behaviours in possession step up while the target lies beyond
// 2816 less 512 a class of his place (2816, 2304, 1792); at the bound the
// pace is set to 4 further down.  The attacking place hurries (5) early in
// a move: while the play is younger than 6 x the attitude + 16 ticks.
TEST_F(Attack, ShapeAndAttackingPlacePaceByClassAndTheMovesAge)
{
    PlayerObject *p = player(6);
    int32_t side = p->team & 1;
    matchState.sideDefending[side] = 0;
    matchState.sideDefending[side ^ 1] = 1;
    aiScratch.tacticsTicks = 16;
    aiScratch.markSituation = 0;
    float sign = p->side ? -1.0f : 1.0f;
    setBall(sign * -6000.0f, 6000.0f);
    matchState.defenceLineX[p->side ^ 1] = sign * 9000.0f;
    gameSettings.matchFrame = p->id;
    const struct {
        uint8_t behaviour, positionCode, attitude, playTicks;
        float target;   // side-relative x of his target
        uint32_t d;
        uint8_t from, want;
    } rows[] = {
        {36, 1, 2, 40, 0.0f, 2817u * 2817u, 2, 3}, {36, 1, 2, 40, 0.0f, 2816u * 2816u, 2, 4},
        {40, 3, 2, 40, 0.0f, 2305u * 2305u, 2, 3}, {42, 3, 2, 40, 0.0f, 2304u * 2304u, 2, 4},
        {36, 4, 2, 40, 0.0f, 1793u * 1793u, 2, 3}, {36, 4, 2, 40, 0.0f, 1792u * 1792u, 2, 4},
        {8, 4, 2, 27, 3000.0f, 1000u * 1000u, 4, 5}, {8, 4, 2, 28, 3000.0f, 1000u * 1000u, 4, 3},
        {8, 4, 0, 15, 3000.0f, 1000u * 1000u, 4, 5}, {8, 4, 0, 16, 3000.0f, 1000u * 1000u, 4, 3},
    };
    const uint8_t keptAttitude = matchState.pressMode[side];
    for (const auto &r : rows) {
        p->aiBehaviour = r.behaviour;
        p->positionCode = r.positionCode;
        matchState.pressMode[side] = r.attitude;
        aiScratch.playTicks = r.playTicks;
        p->aiStep = 1;
        p->aiRunMode = r.from;
        p->tiredness = 0;
        p->actState = ACT_ST_RUN_TO_TARGET;
        p->actSub = 2;
        p->posX = 0.0f;
        p->posZ = 0.0f;
        p->targetX = sign * r.target;
        p->targetZ = 0.0f;
        p->ballDistSq = 9000u * 9000u;
        aiPaceUpdate(p, r.d);
        EXPECT_EQ(p->aiRunMode, r.want) << int(r.behaviour) << " code " << int(r.positionCode) << " ticks "
                                        << int(r.playTicks) << " d " << r.d;
    }
    matchState.pressMode[side] = keptAttitude;
}

// The tiredness marks, the shared rule's stop near the front edge, the
// marker's pace by the marked man's place, the lead striker's slowing and
// the chaser's long run, each at the edge of its band.
TEST_F(Attack, PaceTirednessMarksSharedRuleMarkerStrikerAndChaserAtTheirEdges)
{
    PlayerObject *p = player(6);
    int32_t side = p->team & 1;
    aiScratch.tacticsTicks = 16;
    aiScratch.markSituation = 0;
    aiScratch.alertLatch = 0;
    aiScratch.alertCount = 0;
    float sign = p->side ? -1.0f : 1.0f;
    matchState.defenceLineX[p->side ^ 1] = sign * 9000.0f;
    gameSettings.matchFrame = p->id;
    const int32_t v = std::min(99, aiS(p, 5, 7, 60) + (p->squadSlot == g_teamSheet[side].captainSlot ? 10 : 0));
    const int32_t outMark = (aiS(p, 0, 11, 20) + v) / 5, inMark = (aiS(p, 0, 4, 20) + v) / 10;
    PlayerObject *m = player(13);   // the man he marks, level with the ball's z
    const struct {
        uint8_t behaviour, outOfPossession;
        int32_t tired;
        float target, edge, marked;   // side-relative x of his target, his side's front edge and the marked man
        uint8_t role;
        uint32_t d;
        uint8_t from, want;
    } rows[] = {
        // Pace 5 drops only past the mark (behaviour 50 goes up otherwise).
        {50, 1, outMark, 0.0f, 4000.0f, 0.0f, 0, 1000u * 1000u, 5, 6},
        {50, 1, outMark + 1, 0.0f, 4000.0f, 0.0f, 0, 1000u * 1000u, 5, 4},
        {50, 0, inMark, 0.0f, 4000.0f, 0.0f, 0, 1000u * 1000u, 5, 6},
        {50, 0, inMark + 1, 0.0f, 4000.0f, 0.0f, 0, 1000u * 1000u, 5, 4},
        // Rule S, standing near his target: pace 3 within 3072 behind the edge.
        {16, 0, 0, 0.0f, 3072.0f, 0.0f, 0, 1000u * 1000u, 3, 3},
        {16, 0, 0, 0.0f, 3073.0f, 0.0f, 0, 1000u * 1000u, 3, 2},
        // A role-2 man behind the marker hurries him; one ahead leaves him.
        {39, 0, 0, 0.0f, 4000.0f, -100.0f, 2, 2000u * 2000u, 3, 4},
        {39, 0, 0, 0.0f, 4000.0f, 100.0f, 2, 2000u * 2000u, 3, 3},
        // A role-3 man ahead: pace 5 only beyond 2560 from the target.
        {39, 0, 0, 0.0f, 4000.0f, 100.0f, 3, 2561u * 2561u, 3, 5},
        {39, 0, 0, 0.0f, 4000.0f, 100.0f, 3, 2560u * 2560u, 3, 4},
        // Lead striker on his target, far from the ball: down from 3.
        {13, 0, 0, 0.0f, 4000.0f, 0.0f, 0, 1023u * 1023u, 3, 2},
        {13, 0, 0, 0.0f, 4000.0f, 0.0f, 0, 1024u * 1024u, 3, 3},
        // Chaser beyond 4096 from his target: three steps toward 5.
        {51, 0, 0, 0.0f, 4000.0f, 0.0f, 0, 4097u * 4097u, 1, 4},
        {51, 0, 0, 0.0f, 4000.0f, 0.0f, 0, 4096u * 4096u, 1, 2},
    };
    for (const auto &r : rows) {
        matchState.sideDefending[side] = r.outOfPossession;
        matchState.sideDefending[side ^ 1] = r.outOfPossession ^ 1;
        setBall(sign * -6000.0f, 0.0f);
        matchState.shapeFrontX[p->side] = sign * r.edge;
        place(13, sign * r.marked, 0.0f);
        m->speed = 6000;
        aiScratch.teamRole[13] = r.role;
        p->aiWork[2] = r.behaviour == 39 ? 13 : 0;
        p->aiBehaviour = r.behaviour;
        p->aiStep = 1;
        p->aiRunMode = r.from;
        p->tiredness = static_cast<uint8_t>(r.tired);
        p->actState = ACT_ST_RUN_TO_TARGET;
        p->actSub = 2;
        p->speed = 0;
        p->posX = 0.0f;
        p->posZ = 0.0f;
        p->targetX = sign * r.target;
        p->targetZ = 0.0f;
        p->ballDistSq = 9000u * 9000u;
        if (r.role == 3) {
            ASSERT_FALSE(aiLaneToGoalOpen(m));
        }
        aiPaceUpdate(p, r.d);
        EXPECT_EQ(p->aiRunMode, r.want) << int(r.behaviour) << " tired " << r.tired << " edge " << r.edge
                                        << " marked " << r.marked << " d " << r.d;
    }
}

// The run class of a player in the run-to-target state, by its sub-state;
// any other state is class 1.
TEST_F(Attack, RunClassBySubStateAndSpeed)
{
    PlayerObject *p = player(6);
    p->tiredness = 0;
    const struct {
        uint8_t state, sub;
        int32_t speed;
        int32_t want;
    } rows[] = {
        {ACT_ST_RUN_TO_TARGET, 0, 6400 / 3, 1}, {ACT_ST_RUN_TO_TARGET, 1, 6400 / 3 - 1, 0},
        {ACT_ST_RUN_TO_TARGET, 4, 6000, 0},     {ACT_ST_RUN_TO_TARGET, 40, 6000, 0},
        {ACT_ST_RUN_TO_TARGET, 7, 0, 2},        {ACT_ST_RUN_TO_TARGET, 8, 0, 2},
        {ACT_ST_RUN_TO_TARGET, 2, 0, 1},        {ACT_ST_FREE_RUN, 4, 0, 1},
    };
    for (const auto &r : rows) {
        p->actState = r.state;
        p->actSub = r.sub;
        p->speed = r.speed;
        EXPECT_EQ(aiRunClass(p), r.want) << int(r.state) << " " << int(r.sub) << " " << r.speed;
    }
}

// ---------------------------------------------------------------------------
// Arc runs of the watch update.

TEST_F(Attack, FreeKickRunnersArcAroundTheBall)
{
    setPhase(MT_PHASE_FREE_KICK);
    setBall(0.0f, 0.0f);
    matchState.kickerId = 22;
    PlayerObject *p = player(6);
    for (float d : {2000.0f, 2900.0f}) {
        place(6, -d, 0.0f);
        p->targetX = 4000.0f;   // the target lies well beyond the ball
        p->targetZ = 100.0f;
        p->speed = 1000;
        p->inputHeld = 0;
        p->ai.arcRunStage = 0;
        gameSettings.matchFrame = p->id;
        perceive();
        aiWatchUpdate(p, 255);
        EXPECT_NE(p->ai.arcRunStage, 0);
        float r = std::sqrt(p->targetX * p->targetX + p->targetZ * p->targetZ);
        EXPECT_NEAR(r, 2984.0f, 4.0f) << d;
    }
}

// At a free kick a runner who comes within 192 of a wall player turns from
// the ball's goal direction a quarter turn toward his own aim, 2600 away.
TEST_F(Attack, FreeKickRunnerStepsAroundAWallPlayer)
{
    setPhase(MT_PHASE_FREE_KICK);
    setBall(0.0f, 0.0f);
    matchState.kickerId = 22;
    PlayerObject *p = player(6), *wall = player(13);
    place(6, -2500.0f, 0.0f);
    place(13, -2400.0f, 50.0f);
    wall->actState = ACT_ST_WALL;
    p->targetX = 4000.0f;
    p->targetZ = 100.0f;
    p->speed = 1000;
    p->inputHeld = 0;
    p->ai.arcRunStage = 0;
    gameSettings.matchFrame = p->id;
    perceive();
    p->aimDir = 0;
    ballObject.goalAngle = 24576;   // three eighths of a turn from his aim
    aiWatchUpdate(p, 255);
    ASSERT_EQ(p->nearList[1][0], 13);
    // 24576 turned a quarter turn toward 0 is 8192.
    EXPECT_NEAR(p->targetX, -2500.0f + static_cast<float>(mtCosMul(8192, 2600)), 1.0f);
    EXPECT_NEAR(p->targetZ, static_cast<float>(mtSinMul(8192, 2600)), 1.0f);
}

// In play, in possession, the run around the ball owner uses the 2304
// radius once it has started; within two thirds of it (squared) the stage
// only moves from odd to even, so stage 2 holds at 1860 and moves on at 1890.
TEST_F(Attack, ArcRunAdvancesFromAnEvenStageOnlyOutsideTwoThirdsOfTheRadius)
{
    setPhase(MT_PHASE_IN_PLAY);
    PlayerObject *owner = player(11), *p = player(6);
    place(11, 0.0f, 0.0f);
    owner->velX = owner->velZ = 0.0f;
    for (float d : {1860.0f, 1890.0f}) {
        place(6, -d, 0.0f);
        p->targetX = 3000.0f;
        p->targetZ = 0.0f;
        p->speed = 1000;
        p->inputHeld = 0;
        p->ai.arcRunStage = 2;
        p->ai.watchRunId = 255;
        gameSettings.matchFrame = p->id;
        perceive();
        aiWatchUpdate(p, 255);
        EXPECT_EQ(p->ai.arcRunStage, d < 1870.0f ? 2 : 3) << d;
    }
}

// A player behind either goal line within the goal's width (|z| < 1195)
// starts a run even far from the ball owner; out wide, or short of the line,
// on it or less than a whole unit beyond it, he does not.
TEST_F(Attack, PlayerBehindAGoalLineStartsARunOnlyWithinTheGoalsWidth)
{
    setPhase(MT_PHASE_IN_PLAY);
    PlayerObject *owner = player(11), *p = player(6);
    place(11, 0.0f, 0.0f);
    owner->velX = owner->velZ = 0.0f;
    const struct {
        float x, z;
        int stage;
    } cases[] = {{13600.0f, 1150.0f, 1}, {-13600.0f, -1150.0f, 1}, {13600.0f, 1250.0f, 0}, {13400.0f, 0.0f, 0},
                 {13465.5f, 0.0f, 0}, {13465.0f, 0.0f, 0}, {13466.0f, 0.0f, 1}};
    for (const auto &c : cases) {
        place(6, c.x, c.z);
        p->targetX = c.x;
        p->targetZ = c.z;
        p->speed = 1000;
        p->ai.arcRunStage = 0;
        gameSettings.matchFrame = p->id;
        perceive();
        aiWatchUpdate(p, 255);
        EXPECT_EQ(p->ai.arcRunStage, c.stage) << c.x << " " << c.z;
    }
}

// During a run a player beyond a goal line is sent 1024 toward his own goal
// from where he stands: beyond the line he attacks that is back inside the
// pitch; beyond his own line the watch setter's x limit of 12953 brings the
// point back onto the pitch.  A whole unit beyond the line is beyond it; half
// a unit beyond is on it, so the circle point (a quarter turn round the owner,
// clamped to the pitch) stands.
TEST_F(Attack, RunnerBeyondAGoalLineIsSentBackOntoThePitch)
{
    setPhase(MT_PHASE_IN_PLAY);
    PlayerObject *owner = player(11), *p = player(6);
    place(11, 0.0f, 0.0f);
    owner->velX = owner->velZ = 0.0f;
    const struct {
        float x, wantX, wantZ;
    } cases[] = {{13600.0f, 12576.0f, 0.0f}, {-13600.0f, -12953.0f, 0.0f}, {13466.0f, 12442.0f, 0.0f},
                 {13465.5f, 0.0f, 8217.0f}};
    for (auto [x, want, wantZ] : cases) {
        place(6, x, 0.0f);
        p->targetX = x;
        p->targetZ = 0.0f;
        p->speed = 1000;
        p->inputHeld = 0;
        p->ai.arcRunStage = 2;
        p->ai.watchRunId = 255;
        gameSettings.matchFrame = p->id;
        perceive();
        aiWatchUpdate(p, 255);
        EXPECT_EQ(p->targetX, want) << x;
        EXPECT_EQ(p->targetZ, wantZ) << x;
    }
}

// On a named run (stages 17-20) a point beyond the opponents' last line is
// pulled back onto the line and moved 1024 further from his z, on the side
// the point lay.  The same run with the line far off gives the free point.
TEST_F(Attack, NamedRunPointBeyondTheLastLineStopsOnItAndMovesWide)
{
    setPhase(MT_PHASE_IN_PLAY);
    PlayerObject *owner = player(11), *p = player(6);
    place(11, 0.0f, 0.0f);
    owner->velX = owner->velZ = 0.0f;
    float s = aiSign(p);
    for (float z : {-2500.0f, 2500.0f}) {
        float point[2] = {0.0f, 0.0f};
        for (int pass = 0; pass < 2; pass++) {
            // First the line far behind the point; then 1000 short of it.
            float line = pass == 0 ? s * 12000.0f : point[0] - s * 1000.0f;
            place(6, 1000.0f, z);
            p->targetX = 4000.0f;
            p->targetZ = z;
            p->speed = 1000;
            p->inputHeld = 0;
            p->ai.arcRunStage = 18;
            p->ai.watchRunId = 255;
            matchState.defenceLineX[1 - aiSide(p)] = line;
            gameSettings.matchFrame = p->id;
            perceive();
            aiWatchUpdate(p, 255);
            if (pass == 0) {
                point[0] = p->targetX;
                point[1] = p->targetZ;
                ASSERT_LT(std::fabs(point[1]), 8217.0f - 1024.0f) << z;
                continue;
            }
            EXPECT_EQ(p->targetX, line) << z;
            EXPECT_EQ(p->targetZ, point[1] + (point[1] - z < 0.0f ? -1024.0f : 1024.0f)) << z;
        }
    }
}

// At a foul (radius 1024) a run whose own target lies close behind the
// watched point on the far side swings at half the step on a circle 128
// inside the radius, never nearer than he stands: the step is 6 x his
// distance, but 4096 flat while he is within 1024 of the point.
TEST_F(Attack, ArcRunCloseToTheFarTargetSwingsHalfAStepInsideTheRadius)
{
    setPhase(MT_PHASE_FOUL);
    PlayerObject *owner = player(11), *p = player(6);
    place(11, 0.0f, 0.0f);
    owner->velX = owner->velZ = 0.0f;
    const struct {
        float x;         // his distance behind the watched point
        int32_t angle;   // from the point toward him, turned toward his target
        int32_t radius;
    } cases[] = {{800.0f, 32768 + 4096 / 2, 1024 - 128}, {1100.0f, 32768 + 6 * 1100 / 2, 1100}};
    for (const auto &c : cases) {
        place(6, -c.x, 0.0f);
        p->targetX = 300.0f;   // an eighth of a turn from the point, 424 off
        p->targetZ = 300.0f;
        p->speed = 1000;
        p->inputHeld = 0;
        p->ai.arcRunStage = 0;
        gameSettings.matchFrame = p->id;
        perceive();
        aiWatchUpdate(p, 255);
        EXPECT_EQ(p->ai.watchRunMode, 48) << c.x;
        EXPECT_NEAR(p->targetX, static_cast<float>(mtCosMul(c.angle, c.radius)), 1.0f) << c.x;
        EXPECT_NEAR(p->targetZ, static_cast<float>(mtSinMul(c.angle, c.radius)), 1.0f) << c.x;
    }
}

TEST_F(Attack, OnlyPlayPhasesKeepTheArcStage)
{
    PlayerObject *p = player(6);
    for (uint8_t phase = 0; phase <= 24; phase++) {
        setPhase(phase);
        p->ai.arcRunStage = 5;
        p->aiBehaviour = 8;
        gameSettings.matchFrame = p->id + 1;
        aiWatchUpdate(p, 255);
        bool keeps = phase == 1 || phase == 2 || phase == 6 || phase == 7 || phase == 16;
        EXPECT_EQ(p->ai.arcRunStage != 0, keeps) << int(phase);
    }
}

// ---------------------------------------------------------------------------
// Task slots.

// Every slot names nobody or a player of the side in possession.
void expectSlotsOfSide(int first)
{
    const AiScratch &a = aiScratch;
    const uint8_t slots[] = {a.supportRunner1, a.supportRunner2, a.supportRunner3, a.roleSlot13, a.roleSlot19,
                             a.roleSlot20, a.roleSlot21, a.roleSlot22, a.roleSlot23, a.roleSlot28, a.roleSlot30,
                             a.roleSlot31, a.roleSlot17[0], a.roleSlot17[1], a.roleSlot17[2], a.roleSlot17[3],
                             a.roleSlot29[0], a.roleSlot29[1]};
    for (uint8_t id : slots)
        EXPECT_TRUE(id == 0 || (id >= first && id < first + 11)) << int(id);
}

TEST_F(Attack, SlotsNameOnlyPlayersOfTheSideInPossession)
{
    static const uint8_t codes[] = {8, 9, 10, 11, 13, 14, 15, 20, 21, 22, 24, 26, 27, 28, 30, 32, 33, 5, 2, 3};
    int32_t used[23] = {};
    for (uint32_t seed = 1; seed <= 30; seed++) {
        mtRandomSeedSet(seed);
        for (int id = 2; id <= MOT_SIDE0_LAST; id++) {
            PlayerObject *p = player(id);
            p->outfield = codes[(id + seed) % 20];
            p->posX = static_cast<float>(mtRandom(16000)) - 6000.0f;
            p->posZ = static_cast<float>(mtRandom(14000)) - 7000.0f;
            p->aiBehaviour = 8;
        }
        setBall(static_cast<float>(mtRandom(16000)) - 4000.0f, static_cast<float>(mtRandom(8000)) - 4000.0f);
        matchState.pressMode[0] = matchState.pressMode[1] = static_cast<uint8_t>(seed % 5);
        perceive();
        aiSupportRunnersUpdate();
        aiAnchorCoverUpdate();
        aiOutletSlotUpdate();
        aiForwardRunSlotUpdate();
        aiTaskSlotsUpdate();
        aiSectorRunsUpdate();
        aiDeepRunSlotUpdate();
        aiCarryRunSlotUpdate();
        aiLateRunSlotUpdate();
        aiJoinSlotsUpdate();
        expectSlotsOfSide(1);
        used[aiScratch.supportRunner1] += 1;
    }
    // The fixtures did hand out runs.
    EXPECT_LT(used[0], 30);
}

TEST_F(Attack, RunnerKeepsHisSlotUntilHisBehaviourEnds)
{
    PlayerObject *p = player(9);
    p->outfield = 8;
    p->aiBehaviour = 9;
    aiScratch.supportRunner1 = 9;
    setBall(2000.0f, -3000.0f);
    perceive();
    for (int k = 0; k < 5; k++) {
        aiSupportRunnersUpdate();
        EXPECT_EQ(aiScratch.supportRunner1, 9);
    }
    aiBehaviourEnd(p);
    EXPECT_EQ(aiScratch.supportRunner1, 0);
}

TEST_F(Attack, TaskSlotInUseStaysUntouched)
{
    player(5)->aiBehaviour = 21;
    aiScratch.roleSlot21 = 7;   // the occupant left it for another player
    aiScratch.roleSlot22 = 8;
    perceive();
    aiTaskSlotsUpdate();
    EXPECT_EQ(aiScratch.roleSlot21, 7);
    // A slot whose behaviour nobody plays is handed out afresh.
    EXPECT_NE(aiScratch.roleSlot22, 8);
}

// The task candidate test makes every draw its rules name whenever a rule is
// reached, whatever the rule's other conditions give: player 5 of the side
// in possession, with the team's attitude 0 (so no run through and no task),
// counted over several seeds.  His urge roll is the first draw, made also
// when the gate's other tests close it.
TEST_F(Attack, TaskCandidateDrawsWhateverTheRulesOtherTestsGive)
{
    struct Row {
        const char *what;
        uint8_t place;
        bool flag30;       // F(4,30): the near-run rule's plain branch is not reached
        bool mateIn22;     // a team-mate seeks space: the off-marker rule is skipped
        bool lineRule;     // play older than 64 ticks: the on-the-line rule is reached from place 27 up
        bool nearest;      // he is his side's nearest to the ball: the gate closes
        int draws;
    } rows[] = {
        {"run through: its draw though the attitude fails", 27, true, true, false, false, 3},
        {"off the marker: its draw without a run through", 16, true, false, false, false, 3},
        {"on the line: the sense roll though the holder is unpressed", 28, true, false, true, false, 4},
        {"near run, plain branch: its draw though nobody owns the ball", 27, false, true, false, false, 4},
        {"the nearest to the ball: his urge roll alone", 27, true, true, false, true, 1},
    };
    fixClass(0);
    PlayerObject *p = player(5);
    MatchPlayerRecord *rec = mtPlayerRecordOf(p);
    const uint32_t keep4 = rec->abilityWords[4];
    cpuSides.holderUnpressed[0] = 1;   // the on-the-line flag is 0 before its roll
    matchState.ballOwnerId = 0;   // the near run's owner test fails
    for (const Row &r : rows) {
        matchState.pressMode[p->team & 1] = 0;
        aiScratch.playTicks = r.lineRule ? 65 : 40;
        p->outfield = r.place;
        // Flags 28, 29 and 31 of word 4 clear; 30 by the row.
        rec->abilityWords[4] = (keep4 & ~(0xfu << 28)) | (r.flag30 ? 1u << 30 : 0u);
        player(6)->aiBehaviour = r.mateIn22 ? 22 : 8;
        perceive();
        if (r.nearest)
            matchState.padFocusId[0][0] = p->id;
        for (uint32_t seed = 1; seed <= 6; seed++) {
            mtRandomSeedSet(seed);
            const uint32_t from = matchRandomSeed;
            EXPECT_EQ(aiTaskCandidate(p, 21), 0) << r.what;
            EXPECT_EQ(drawsSince(from), r.draws) << r.what << " seed " << seed;
        }
    }
    rec->abilityWords[4] = keep4;
    player(6)->aiBehaviour = 8;
    cpuSides.holderUnpressed[0] = 0;
    matchState.padFocusId[0][0] = 11;
    aiScratch.playTicks = 40;
}

// A midfielder of class 2 seen by the ball's owner, with flag F(4,30), may
// run in behind while fewer than attitude / 2 + 1 team-mates do: with the
// attitude 2, one runner lets him go, two keep him back.
TEST_F(Attack, RunInBehindWhileFewerThanHalfTheAttitudeRun)
{
    PlayerObject *p = player(5);
    MatchPlayerRecord *rec = mtPlayerRecordOf(p);
    const uint32_t keep4 = rec->abilityWords[4];
    const uint8_t keepCode = p->positionCode;
    rec->abilityWords[4] = keep4 | (1u << 30);
    p->positionCode = 4;   // class 2
    p->outfield = 22;
    PlayerObject *o = player(11);
    o->facing = static_cast<uint16_t>(mtAngleTo(o->posX, o->posZ, p->posX, p->posZ));
    matchState.pressMode[p->team & 1] = 2;
    for (int running : {1, 2}) {
        player(6)->aiBehaviour = 21;
        player(7)->aiBehaviour = running == 2 ? 21 : 8;
        perceive();
        EXPECT_EQ(aiTaskCandidate(p, 21), running == 1 ? 1 : 0) << running << " running";
    }
    rec->abilityWords[4] = keep4;
    p->positionCode = keepCode;
    player(6)->aiBehaviour = player(7)->aiBehaviour = 8;
}

// Strategy code 7 names the tactics' runner: the stored line-up index when
// it names an outfield man, else the first live place-5 man, for either
// side in possession.
TEST_F(Attack, TacticsRunnerIsTheStoredOneElseThePlaceFiveMan)
{
    for (int side = 0; side < 2; side++) {
        const int first = side == 0 ? 1 : 12;
        matchState.sideDefending[player(2)->team & 1] = static_cast<uint8_t>(side);
        matchState.sideDefending[player(13)->team & 1] = static_cast<uint8_t>(1 - side);
        matchState.ballOwnerId = static_cast<uint8_t>(first + 10);
        const int team = player(first + 1)->team & 1;
        // Everybody below place 8; the place-5 man is the one of least
        // ability, so the ability fallback would name another.
        int five = first + 1;
        for (int id = first + 1; id <= first + 10; id++)
            if (aiS(player(id), 0, 4, 20) < aiS(player(five), 0, 4, 20))
                five = id;
        ASSERT_NE(five, first + 3);
        for (int id = first + 1; id <= first + 10; id++)
            player(id)->outfield = static_cast<uint8_t>(id == five ? 5 : id % 2 == 0 ? 6 : 7);
        ASSERT_LT(aiS(player(five), 0, 4, 20), aiS(player(five == first + 1 ? first + 2 : first + 1), 0, 4, 20));
        aiScratch.teamStrategyCodes[team][0] = 7;
        g_teamTactics[team].strategy7Player = 255;
        perceive();
        aiSupportRunnersUpdate();
        EXPECT_EQ(aiScratch.supportRunner3, five) << side;
        // The stored number is a line-up index, not a squad slot: with the
        // eleven's squad slots reversed, index 3 still names the fourth
        // man of the line-up (whose squad slot is 7).  Index 0 is the
        // keeper, who is left out.
        for (int i = 0; i < 11; i++)
            player(first + i)->squadSlot = static_cast<uint8_t>(10 - i);
        g_teamTactics[team].strategy7Player = 3;
        aiSupportRunnersUpdate();
        EXPECT_EQ(aiScratch.supportRunner3, first + 3) << side;
        g_teamTactics[team].strategy7Player = 10;
        aiSupportRunnersUpdate();
        EXPECT_EQ(aiScratch.supportRunner3, first + 10) << side;
        g_teamTactics[team].strategy7Player = 0;
        aiSupportRunnersUpdate();
        EXPECT_EQ(aiScratch.supportRunner3, five) << side;
        aiScratch.teamStrategyCodes[team][0] = 0;
        aiSupportRunnersUpdate();
        EXPECT_EQ(aiScratch.supportRunner3, 0) << side;
    }
}

// The anchor's third pass runs when the opponents' forwards near the line
// outnumber the backs near theirs or on a draw; the draw is made either
// way, so the match's draws do not hang on the count.
TEST_F(Attack, AnchorThirdPassDrawsEvenWhenTheForwardsDecide)
{
    const float s = aiSign(player(2));
    fixClass(0);
    setBall(s * 4000.0f, 0.0f);
    referenceOnBallPath();
    aiScratch.roleSlot20 = 0;
    matchState.pressMode[player(2)->team & 1] = 2;
    for (int id = 2; id <= MOT_SIDE0_LAST; id++) {
        player(id)->outfield = 16;
        player(id)->ai.positionSense = 0;   // no urge: passes 1 and 2 find nobody
    }
    for (bool outnumbered : {false, true}) {
        for (int id = 13; id <= 15; id++) {
            player(id)->outfield = outnumbered ? 27 : 0;
            place(id, matchState.defenceLineX[0] + s * 500.0f, 1000.0f * static_cast<float>(id - 14));
        }
        perceive();
        ASSERT_EQ(aiCountForwards(player(13), 1) > aiCountBacks(player(2), 1), outnumbered);
        const uint32_t from = matchRandomSeed;
        aiAnchorSlotUpdate();
        EXPECT_EQ(drawsSince(from), 1) << outnumbered;
    }
    // The forwards decided: the pass ran and named a man of positions 10-21.
    ASSERT_NE(aiScratch.roleSlot20, 0);
    EXPECT_EQ(player(aiScratch.roleSlot20)->outfield, 16);
}

// The flank runners' scans make every draw their rules name whenever a rule
// is reached, whatever the position code or an earlier draw decides: one
// free candidate of the given place and code, his class from his own code
// field, everybody else without the urge (no draws), counted over several
// seeds.  Each scan that reaches him draws his urge roll first.
TEST_F(Attack, FlankRunnerScansDrawWhateverDecides)
{
    struct Row {
        uint8_t place;
        int32_t code;
        uint8_t classCode;   // his code field: 1 gives class 0, 3 class 1
        int     draws;
    } rows[] = {
        {20, 7, 3, 5},   // scan 2: two zeros; scan 3: the outer code's draw
        {21, 3, 3, 5},   // scan 2: two zeros; scan 3: the draw of 18's rule
        {10, 0, 1, 2},   // the central draw mtRandom(7 x class), class 0 too
        {10, 0, 3, 2},
        {27, 3, 1, 2},   // on to the rule of 10: its central draw
        {18, 0, 3, 2},   // 18's rule: its draw, also when the code decides
        {18, 1, 1, 2},
        {13, 0, 1, 3},   // the central draw, then 18's rule with its draw
        {30, 7, 1, 3},   // code 7 always, the rule of 13, then 18's
    };
    const float s = aiSign(player(2));
    mtAiSup.positionCode = attFixedCode;
    setBall(s * 1000.0f, 0.0f);
    referenceOnBallPath();
    aiScratch.alertLatch = 0;
    matchState.pressMode[player(2)->team & 1] = 3;   // the attitude gate passes
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        player(id)->ai.positionSense = 0;
    PlayerObject *p = player(5);
    place(5, s * 500.0f, 2000.0f);
    p->ai.positionSense = 99;
    for (const Row &r : rows) {
        p->outfield = r.place;
        p->positionCode = r.classCode;
        g_attCode = r.code;
        for (uint32_t seed = 1; seed <= 8; seed++) {
            aiScratch.supportRunner1 = aiScratch.supportRunner2 = 0;
            mtRandomSeedSet(seed);
            const uint32_t from = matchRandomSeed;
            perceive();
            aiSupportRunnersUpdate();
            EXPECT_EQ(drawsSince(from), r.draws) << int(r.place) << " code " << r.code << " seed " << seed;
        }
    }
    g_attCode = 0;
}

// The wing-backs' scan: a free place-9 man becomes the second flank runner
// by his position code when the ball stands beyond the code's depth (code 0
// at -2048 while the opponents keep fewer than three forwards; code 4 only
// on a draw), and only from -6732.5 up the pitch.
TEST_F(Attack, WingBackRunsByTheBallsDepthForHisCode)
{
    struct Row {
        int32_t code;
        float   ballX, manX;   // side-relative
        bool    runs;          // on every seed; false: on none
        bool    onADraw;       // some seeds only
    } rows[] = {
        {0, -2000.0f, 0.0f, true, false},   {0, -2100.0f, 0.0f, false, false},
        {5, -4000.0f, 0.0f, true, false},   {5, -4200.0f, 0.0f, false, false},
        {6, -6100.0f, 0.0f, true, false},   {6, -6200.0f, 0.0f, false, false},
        {7, -2000.0f, 0.0f, true, false},   {7, -2100.0f, 0.0f, false, false},
        {4, -4000.0f, 0.0f, false, true},   {4, -4200.0f, 0.0f, false, false},
        {5, -4000.0f, -6732.0f, true, false}, {5, -4000.0f, -6733.0f, false, false},
    };
    const float s = aiSign(player(2));
    mtAiSup.positionCode = attFixedCode;
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        player(id)->ai.positionSense = 0;   // nobody else is a candidate
    PlayerObject *p = player(5);
    p->ai.positionSense = 99;
    p->outfield = 9;
    for (const Row &r : rows) {
        g_attCode = r.code;
        setBall(s * r.ballX, 0.0f);
        referenceOnBallPath();
        place(5, s * r.manX, 1000.0f);
        perceive();
        int taken = 0;
        for (uint32_t seed = 1; seed <= 8; seed++) {
            mtRandomSeedSet(seed);
            aiScratch.supportRunner1 = aiScratch.supportRunner2 = 0;
            aiSupportRunnersUpdate();
            taken += aiScratch.supportRunner2 == 5;
        }
        if (r.onADraw) {
            EXPECT_GT(taken, 0) << r.code << " " << r.ballX;
            EXPECT_LT(taken, 8) << r.code << " " << r.ballX;
        } else {
            EXPECT_EQ(taken, r.runs ? 8 : 0) << r.code << " " << r.ballX << " " << r.manX;
        }
    }
    g_attCode = 0;
}

// The watch on an opponent holding the ball up goes to the player nearest
// the point 1536 beyond him toward the goal he attacks (never the side's
// chasers); a watcher already beyond him keeps it, and with nobody holding
// it up the slot is emptied.
TEST_F(Attack, HoldUpWatchGoesNearest1536BeyondTheHolder)
{
    aiScratch.tacticsTicks = 16;
    for (int id = 2; id <= 11; id++)
        place(id, -9000.0f, -7000.0f + 1400.0f * static_cast<float>(id - 2));
    PlayerObject *h = player(15);
    place(15, 0.0f, 0.0f);
    const float sh = aiSign(h);
    h->ai.markedById = 0;
    place(5, sh * 1536.0f, 1000.0f);    // 1000 from the point beyond him
    place(6, -sh * 1536.0f, 0.0f);      // 3072 from it, on his other side
    place(10, sh * 1536.0f, 0.0f);      // on the point, but the second chaser
    h->actState = ACT_ST_KICK;
    h->actSub = 129;
    perceive();
    aiScratch.roleSlot50 = 0;
    aiChallengeSlotUpdate();
    EXPECT_EQ(aiScratch.roleSlot50, 5);

    // A watcher beyond him keeps the slot as it is.
    player(7)->aiBehaviour = 50;
    place(7, sh * 500.0f, 3000.0f);
    aiScratch.roleSlot50 = 9;
    aiChallengeSlotUpdate();
    EXPECT_EQ(aiScratch.roleSlot50, 9);
    place(7, -sh * 500.0f, 3000.0f);
    aiChallengeSlotUpdate();
    EXPECT_EQ(aiScratch.roleSlot50, 5);

    h->actSub = 131;
    aiChallengeSlotUpdate();
    EXPECT_EQ(aiScratch.roleSlot50, 0);
}

// A back gone forward is covered by the last free team-mate behind him from
// his own flank's list (a place-7 back never by 8, 10, 11 or 20); a
// place-12 man who was covering somebody himself still gets a cover, as
// only a team-mate's cover run blocks a second one.
TEST_F(Attack, AdvancedBackIsCoveredFromHisFlanksList)
{
    const struct {
        uint8_t back, backBehaviour;
        float backX;
        uint8_t mate6, mate7, want;
    } cases[] = {
        {7, 8, 3400.0f, 13, 8, 6},    // 8 never covers a place-7 back
        {7, 8, 3400.0f, 21, 20, 6},
        {1, 8, 3400.0f, 8, 13, 6},    // 13 never covers a place-1 back
        {3, 8, 3400.0f, 13, 8, 7},    // the last who fits
        {7, 8, 3366.0f, 13, 9, 0},    // not far enough forward
        {12, 16, 3400.0f, 13, 9, 7},
    };
    for (const auto &c : cases) {
        PlayerObject *b = player(5);
        b->outfield = c.back;
        b->aiBehaviour = c.backBehaviour;
        place(5, c.backX, 0.0f);
        player(6)->outfield = c.mate6;
        player(7)->outfield = c.mate7;
        place(6, 3000.0f, 1000.0f);
        place(7, 3000.0f, -1000.0f);
        aiScratch.roleSlot16[0] = aiScratch.roleSlot16Param[0] = 0;
        aiCoverForBackUpdate(b);
        EXPECT_EQ(aiScratch.roleSlot16[0], c.want) << int(c.back) << " " << int(c.mate6) << " " << int(c.mate7);
        EXPECT_EQ(aiScratch.roleSlot16Param[0], c.want ? 5 : 0) << int(c.back);
    }
}

TEST_F(Attack, OneSectorRunPerCall)
{
    setBall(1000.0f, 0.0f);
    aiScratch.playRefX[0] = -3000.0f;
    // Four midfielders around the ball in four bearing sectors, targets at
    // their feet.
    const float spots[4][2] = {{-500.0f, 1500.0f}, {500.0f, -1500.0f}, {2500.0f, 1500.0f}, {2500.0f, -1500.0f}};
    for (int k = 0; k < 4; k++) {
        place(5 + k, spots[k][0], spots[k][1]);
        player(5 + k)->outfield = 15;
        player(5 + k)->aiBehaviour = 8;
    }
    perceive();
    int32_t before = 0;
    for (int call = 1; call <= 3; call++) {
        aiSectorRunsUpdate();
        int32_t n = 0;
        for (uint8_t c : aiScratch.roleSlot17)
            n += c != 0;
        EXPECT_LE(n - before, 1) << call;
        before = n;
        for (uint8_t c : aiScratch.roleSlot17)
            if (c)
                player(c)->aiBehaviour = 17;
    }
    EXPECT_GT(before, 0);
}

// The sector of a run is his bearing to the ball in 1/256 of a turn:
// (32, 60] is 1, (60, 160] is 2, (160, 224) is 3, anything else 0.
TEST_F(Attack, SectorRunTakesTheCellOfHisBearingToTheBall)
{
    setBall(1000.0f, 0.0f);
    aiScratch.playRefX[0] = -3000.0f;
    PlayerObject *p = player(5);
    p->outfield = 15;
    const struct {
        int32_t bearing, cell;
    } cases[] = {{32, 0}, {33, 1}, {60, 1}, {61, 2}, {160, 2}, {161, 3}, {223, 3}, {224, 0}, {0, 0}};
    for (const auto &c : cases) {
        place(5, 0.0f, 0.0f);
        p->aiBehaviour = 8;
        perceive();
        p->ballAngle = static_cast<uint16_t>(c.bearing * 256 + 128);
        for (uint8_t &cell : aiScratch.roleSlot17)
            cell = 0;
        aiSectorRunsUpdate();
        for (int k = 0; k < 4; k++)
            EXPECT_EQ(aiScratch.roleSlot17[k], k == c.cell ? 5 : 0) << c.bearing << " cell " << k;
    }
}

// The sector runner's partner is the first opponent nearer the ball whose
// bearing to it lies within t of his: t 5 at or ahead of the play reference
// point, 8 behind it outside his own half.
TEST_F(Attack, SectorRunPartnerWithinTheToleranceOfHisBearing)
{
    setBall(1000.0f, 0.0f);
    PlayerObject *p = player(5);
    PlayerObject *q = player(13);
    p->outfield = 15;
    const struct {
        float refX;
        int32_t diff;
        uint8_t partner;
    } cases[] = {{-3000.0f, 5, 13}, {-3000.0f, 6, 0}, {2000.0f, 8, 13}, {2000.0f, 9, 0}};
    for (const auto &c : cases) {
        aiScratch.playRefX[0] = c.refX;
        place(5, 0.0f, 0.0f);
        p->aiBehaviour = 8;
        perceive();
        p->ballAngle = static_cast<uint16_t>(100 * 256 + 128);
        q->ballAngle = static_cast<uint16_t>(p->ballAngle + c.diff * 256);
        q->ballDistSq = p->ballDistSq / 4;
        for (uint8_t &cell : aiScratch.roleSlot17)
            cell = 0;
        aiScratch.runPartner[5 % 10] = 77;
        aiSectorRunsUpdate();
        ASSERT_EQ(aiScratch.roleSlot17[2], 5) << c.refX << " " << c.diff;
        EXPECT_EQ(aiScratch.runPartner[5 % 10], c.partner) << c.refX << " " << c.diff;
    }
}

// The partner search walks the other side from its goalkeeper: a keeper
// nearer the ball on the runner's bearing is the man he goes past, ahead of
// an outfield player who also fits.
TEST_F(Attack, SectorRunPartnerSearchStartsWithTheKeeper)
{
    setBall(1000.0f, 0.0f);
    PlayerObject *p = player(5);
    p->outfield = 15;
    aiScratch.playRefX[0] = -3000.0f;
    for (int keeperOff : {0, 6}) {
        place(5, 0.0f, 0.0f);
        p->aiBehaviour = 8;
        perceive();
        p->ballAngle = static_cast<uint16_t>(100 * 256 + 128);
        for (int id : {12, 13}) {
            player(id)->ballAngle = p->ballAngle;
            player(id)->ballDistSq = p->ballDistSq / 4;
        }
        player(12)->ballAngle = static_cast<uint16_t>(p->ballAngle + keeperOff * 256);
        for (uint8_t &cell : aiScratch.roleSlot17)
            cell = 0;
        aiSectorRunsUpdate();
        ASSERT_EQ(aiScratch.roleSlot17[2], 5) << keeperOff;
        EXPECT_EQ(aiScratch.runPartner[5 % 10], keeperOff == 0 ? 12 : 13) << keeperOff;
    }
}

TEST_F(Attack, NoForwardOrDeepRunAtAttitudeZero)
{
    matchState.pressMode[0] = matchState.pressMode[1] = 0;
    cpuSides.holderUnpressed[0] = 1;
    for (int id = 2; id <= 10; id++) {
        player(id)->outfield = static_cast<uint8_t>(20 + id);
        player(id)->posX = 3000.0f + 100.0f * static_cast<float>(id);
    }
    setBall(2000.0f, 0.0f);
    perceive();
    for (uint32_t seed = 1; seed <= 20; seed++) {
        mtRandomSeedSet(seed);
        aiScratch.roleSlot30 = 5;
        aiForwardRunSlotUpdate();
        EXPECT_EQ(aiScratch.roleSlot30, 0);
        aiDeepRunSlotUpdate();
        EXPECT_EQ(aiScratch.roleSlot13, 0);
    }
}

// Away from both goals the deep run is looked for only while the owner
// stands wide (|z| beyond 5160, his fraction counting) facing his own
// touchline within 16/256 of a turn; otherwise nobody is asked and no
// candidate's draw is made.
TEST_F(Attack, DeepRunInMidfieldOnlyForAWideOwnerFacingHisTouchline)
{
    matchState.pressMode[player(2)->team & 1] = 2;
    referenceOnBallPath();
    const struct {
        float z;
        int32_t facing;
        bool asks;
    } rows[] = {
        {5160.5f, 49152, true},             // wide by half a unit
        {5160.0f, 49152, false},            // on the line: not wide
        {-5160.5f, 16384, true},            // the other touchline
        {-5160.5f, 49152, false},           // wide but facing across the pitch
        {5160.5f, 49152 + 16 * 256, true},  // 16/256 off: still toward the line
        {5160.5f, 49152 + 17 * 256, false}, // 17/256 off
    };
    for (const auto &r : rows) {
        place(11, 0.0f, r.z);
        setBall(0.0f, r.z);
        player(11)->facing = static_cast<uint16_t>(r.facing);
        perceive();
        ASSERT_FALSE(cpuPlayInAttackBand1(player(2)));
        ASSERT_FALSE(cpuPlayInDefenceBand1(player(2)));
        aiScratch.roleSlot13 = 0;
        mtRandomSeedSet(7);
        aiDeepRunSlotUpdate();
        EXPECT_EQ(drawsSince(7) != 0, r.asks) << r.z << " " << r.facing;
    }
}

// The deep run's gates before any candidate is asked: the attitude against
// the deep runs already made (none at 1-3, fewer than two at 4), and
// without an owner an attitude of 3 or more.  Asking shows as draws.
TEST_F(Attack, DeepRunGatesByAttitudeRunsAndOwner)
{
    referenceOnBallPath();
    for (int id = 2; id <= 10; id++)
        player(id)->ai.positionSense = 0;
    player(5)->ai.positionSense = 99;
    const float s = aiSign(player(5));
    const struct {
        int32_t att, running;
        bool owned, asks;
    } rows[] = {
        {1, 0, true, true},  {3, 0, true, true},   {3, 1, true, false}, {4, 1, true, true},
        {4, 2, true, false}, {2, 0, false, false}, {3, 0, false, true}, {0, 0, true, false},
    };
    for (const auto &r : rows) {
        setBall(s * 5000.0f, 0.0f);
        place(11, s * 5000.0f, 0.0f);
        place(5, s * 3000.0f, 0.0f);
        for (int id = 2; id <= 4; id++)
            player(id)->aiBehaviour = id - 2 < r.running ? 13 : 8;
        matchState.ballOwnerId = r.owned ? 11 : 0;
        matchState.pressMode[player(5)->team & 1] = static_cast<uint8_t>(r.att);
        perceive();
        ASSERT_TRUE(cpuPlayInAttackBand1(player(2)));
        aiScratch.roleSlot13 = 0;
        mtRandomSeedSet(3);
        aiDeepRunSlotUpdate();
        EXPECT_EQ(drawsSince(3) != 0, r.asks) << r.att << " " << r.running << " " << r.owned;
    }
    matchState.ballOwnerId = 11;
}

// Away from the goal line the deep run goes to a man placed off the
// reference angle (the owner's facing) by less than 3 x attitude -
// (99 - S(A(2,7), 30)) / 10 + 41 in 256ths of a turn.
TEST_F(Attack, DeepRunAngleToleranceByAttitudeAndAbility)
{
    PlayerObject *p = player(5);
    MatchPlayerRecord *rec = recordKeptOf(p->id);
    ASSERT_NE(rec, nullptr);
    const uint32_t keep2 = rec->abilityWords[2], keep4 = rec->abilityWords[4], keep5 = rec->abilityWords[5];
    rec->abilityWords[4] = keep4 | (1u << 30);     // no ability draw after the position step
    rec->abilityWords[5] = keep5 & ~(1u << 27);    // place 15 passes the position step
    referenceOnBallPath();
    runSlotsFree();
    onlyHeSenses(p->id);
    p->outfield = 15;
    const float s = aiSign(p);
    const struct {
        int32_t att, scaled, off;
        bool taken;
    } rows[] = {
        {2, 90, 46, true}, {2, 90, 47, false}, {4, 90, 52, true},
        {4, 90, 53, false}, {2, 50, 42, true}, {2, 50, 43, false},
    };
    const uint16_t facing = s > 0.0f ? 0 : 32768;
    for (const auto &r : rows) {
        uint32_t raw = 0;
        for (; raw < 128; raw++) {
            rec->abilityWords[2] = (keep2 & ~(0x7fu << 7)) | (raw << 7);
            if (aiS(p, 2, 7, 30) == r.scaled)
                break;
        }
        ASSERT_LT(raw, 128u) << r.scaled;
        matchState.pressMode[p->team & 1] = static_cast<uint8_t>(r.att);
        for (int sense : {1, -1}) {
            setBall(s * 5000.0f, 0.0f);
            place(11, s * 5000.0f, 0.0f);
            player(11)->facing = facing;
            const double a = (facing + sense * (r.off * 256 + 128)) * 3.14159265358979 / 32768.0;
            place(5, s * 5000.0f + 3000.0f * static_cast<float>(std::cos(a)),
                  -3000.0f * static_cast<float>(std::sin(a)));
            p->aiBehaviour = 8;
            perceive();
            ASSERT_TRUE(cpuPlayInAttackBand1(player(2)));
            ASSERT_EQ(mtAngleDiff8(player(11)->playerAngle[5], facing), r.off);
            aiScratch.roleSlot13 = 0;
            aiDeepRunSlotUpdate();
            EXPECT_EQ(aiScratch.roleSlot13 == 5, r.taken) << r.att << " " << r.scaled << " " << r.off << " " << sense;
        }
    }
}

// Near the opponents' goal line the deep run goes to a free man beyond 7193
// within 7168 of the holder: over many draws the one 6500 off is taken,
// the one 7200 off never.
TEST_F(Attack, DeepRunNearTheGoalLineStaysWithin7168OfTheHolder)
{
    int cand = 0;
    for (int id = 2; id <= 9 && !cand; id++)
        if (!aiF(player(id), 5, 27))
            cand = id;
    ASSERT_NE(cand, 0);
    matchState.pressMode[player(2)->team & 1] = 2;
    runSlotsFree();
    referenceOnBallPath();
    for (float off : {6500.0f, 7167.5f, 7168.5f, 7200.0f}) {
        int taken = 0;
        for (uint32_t seed = 1; seed <= 40; seed++) {
            mtRandomSeedSet(seed);
            place(11, 9300.0f, -3000.0f);
            setBall(9300.0f, -3000.0f);
            PlayerObject *p = player(cand);
            p->outfield = 15;
            p->aiBehaviour = 8;
            p->aiWork[0] = 0;
            place(cand, 9300.0f, -3000.0f + off);
            perceive();
            ASSERT_TRUE(cpuPlayInAttackBand1(player(2)));
            aiScratch.roleSlot13 = 0;
            aiDeepRunSlotUpdate();
            ASSERT_TRUE(aiScratch.roleSlot13 == 0 || aiScratch.roleSlot13 == cand) << int(aiScratch.roleSlot13);
            taken += aiScratch.roleSlot13 == cand;
        }
        if (off < 7168.0f)
            EXPECT_GT(taken, 0);
        else
            EXPECT_EQ(taken, 0);
    }
}

// With the ball beyond 9241 the deep run's place is beyond 7193 and inside
// 5160 across (both strict, untruncated), within 7168 of the owner.
TEST_F(Attack, DeepRunNearTheGoalLineNeedsAPlaceInsideTheBox)
{
    PlayerObject *p = player(5);
    MatchPlayerRecord *rec = recordKeptOf(p->id);
    ASSERT_NE(rec, nullptr);
    const uint32_t keep4 = rec->abilityWords[4], keep5 = rec->abilityWords[5];
    rec->abilityWords[4] = keep4 | (1u << 30);     // no ability draw after the position step
    rec->abilityWords[5] = keep5 & ~(1u << 27);    // place 15 passes the position step
    matchState.pressMode[p->team & 1] = 2;
    referenceOnBallPath();
    runSlotsFree();
    onlyHeSenses(p->id);
    p->outfield = 15;
    const float s = aiSign(p);
    const struct {
        float x, z;
        bool taken;
    } rows[] = {
        {7193.5f, 0.0f, true}, {7193.0f, 0.0f, false}, {8000.0f, 5159.5f, true},
        {8000.0f, 5160.0f, false}, {8000.0f, -5159.5f, true}, {8000.0f, -5160.0f, false},
    };
    for (const auto &r : rows) {
        setBall(s * 9300.0f, 0.0f);
        place(11, s * 9300.0f, 0.0f);
        place(5, s * r.x, r.z);
        p->aiBehaviour = 8;
        perceive();
        ASSERT_TRUE(cpuPlayInAttackBand1(player(2)));
        aiScratch.roleSlot13 = 0;
        aiDeepRunSlotUpdate();
        EXPECT_EQ(aiScratch.roleSlot13 == 5, r.taken) << r.x << " " << r.z;
    }
}

// A wide man (20 or 21) goes on to the deep run's place test by his k0, the
// first-word ability scaled from 20, in tenths: 8 or more always, 7 on one
// draw in 5 (9 of the 40 seeds), 5 or less on one in 20 (2 of them);
// position codes 1, 2 and 8 never.
TEST_F(Attack, DeepRunOfAWideManByHisTenthsOfAbility)
{
    PlayerObject *p = player(5);
    MatchPlayerRecord *rec = recordKeptOf(p->id);
    ASSERT_NE(rec, nullptr);
    const uint32_t keep0 = rec->abilityWords[0], keep4 = rec->abilityWords[4];
    rec->abilityWords[4] = keep4 | (1u << 30);   // no ability draw after the position step
    mtAiSup.positionCode = attFixedCode;
    matchState.pressMode[player(2)->team & 1] = 2;
    runSlotsFree();
    referenceOnBallPath();
    const struct {
        uint32_t raw;   // k0 = S(raw, 20) / 10
        int32_t code, k0, least, most;
    } cases[] = {
        {94, 0, 9, 40, 40}, {86, 0, 8, 40, 40}, {78, 0, 7, 5, 15},
        {60, 0, 5, 0, 5},   {86, 1, 8, 0, 0},   {86, 8, 8, 0, 0},
    };
    for (const auto &c : cases) {
        rec->abilityWords[0] = (keep0 & ~(0x7fu << 4)) | (c.raw << 4);
        ASSERT_EQ(aiS(p, 0, 4, 20) / 10, c.k0);
        g_attCode = c.code;
        int taken = 0;
        for (uint32_t seed = 1; seed <= 40; seed++) {
            mtRandomSeedSet(seed);
            place(11, 9300.0f, -3000.0f);
            setBall(9300.0f, -3000.0f);
            p->outfield = 20;
            p->aiBehaviour = 8;
            p->aiWork[0] = 0;
            place(5, 9300.0f, -2000.0f);
            perceive();
            aiScratch.roleSlot13 = 0;
            aiDeepRunSlotUpdate();
            ASSERT_TRUE(aiScratch.roleSlot13 == 0 || aiScratch.roleSlot13 == 5) << int(aiScratch.roleSlot13);
            taken += aiScratch.roleSlot13 == 5;
        }
        EXPECT_GE(taken, c.least) << c.raw << " " << c.code;
        EXPECT_LE(taken, c.most) << c.raw << " " << c.code;
    }
    g_attCode = 0;
}

// The deep run's position step read seed by seed against the draws it
// names, after the candidate's urge (the others lack it, and his flag 30
// spares him the ability draw): places 15-19 and 22-26 draw k0 + 10 only
// with flag 27 of word 5 and run unless it gives 0; places 20 and 21 run
// from k0 8 on and need a 0 of draw 5, 10 or 20 below; places 27 and up
// by the depth band: 0-1 need a 0 of draw 20 - k0, 2-3 a 0 of draw 20, 10
// or 5 by k0 (none past 9), 4-5 run.  The scenes stand in bands 5 and 3.
TEST_F(Attack, DeepRunPositionStepDrawsByPlaceAndAbility)
{
    PlayerObject *p = player(5);
    MatchPlayerRecord *rec = recordKeptOf(p->id);
    ASSERT_NE(rec, nullptr);
    const uint32_t keep0 = rec->abilityWords[0], keep4 = rec->abilityWords[4], keep5 = rec->abilityWords[5];
    rec->abilityWords[4] = keep4 | (1u << 30);
    mtAiSup.positionCode = attFixedCode;
    g_attCode = 0;
    matchState.pressMode[player(2)->team & 1] = 2;
    runSlotsFree();
    referenceOnBallPath();
    onlyHeSenses(p->id);
    const struct {
        float ballX, ballZ;
    } scenes[] = {{9300.0f, -3000.0f}, {7800.0f, -500.0f}, {6000.0f, -500.0f}};
    const uint8_t places[] = {16, 24, 20, 21, 30, 40};
    std::vector<int32_t> bands;
    for (const auto &sc : scenes)
        for (uint8_t f : places)
            for (bool flag27 : {false, true})
                for (uint32_t raw = 0; raw < 128; raw += 7) {
                    rec->abilityWords[0] = (keep0 & ~(0x7fu << 4)) | (raw << 4);
                    rec->abilityWords[5] = flag27 ? keep5 | (1u << 27) : keep5 & ~(1u << 27);
                    const int32_t k0 = aiS(p, 0, 4, 20) / 10;
                    for (uint32_t seed = 1; seed <= 60; seed++) {
                        place(11, sc.ballX, sc.ballZ);
                        setBall(sc.ballX, sc.ballZ);
                        p->outfield = f;
                        p->aiBehaviour = 8;
                        p->aiWork[0] = 0;
                        place(5, 9300.0f, sc.ballZ + 1000.0f);
                        perceive();
                        const int32_t band = cpuPlayDepthBand(5);
                        mtRandomSeedSet(seed);
                        mtRandomPercent(119);
                        bool want;
                        if ((f >= 15 && f <= 19) || (f >= 22 && f <= 26))
                            want = !flag27 || mtRandom(k0 + 10) != 0;
                        else if (f <= 21)
                            want = k0 >= 8 || mtRandom(k0 == 7 ? 5 : k0 == 6 ? 10 : 20) == 0;
                        else if (band <= 1)
                            want = mtRandom(20 - k0) == 0;
                        else if (band <= 3)
                            want = k0 >= 4 && k0 <= 9 && mtRandom(k0 <= 5 ? 20 : k0 <= 7 ? 10 : 5) == 0;
                        else
                            want = true;
                        aiScratch.roleSlot13 = 0;
                        mtRandomSeedSet(seed);
                        aiDeepRunSlotUpdate();
                        if (seed == 1 && f == 40 && raw == 0 && !flag27)
                            bands.push_back(band);
                        ASSERT_EQ(aiScratch.roleSlot13 == 5, want)
                            << sc.ballX << " place " << int(f) << " k0 " << k0 << " band " << band << " seed " << seed;
                    }
                }
    EXPECT_EQ(bands, (std::vector<int32_t>{5, 3, 3}));   // the scenes reach both bands
}

// A team-mate's midfield run by his position code: a code whose rule names
// a draw makes it whenever the rule is reached, also when his side of the
// pitch already passes him over; codes 1, 2 and above 7 draw nothing, and
// a man on the other side of z = 0 from the ball draws once more first.
// Only he has the urge (one draw); the owner keeps goal, so he never runs.
TEST_F(Attack, MidfieldRunCodeRulesDrawWhateverHisSideGives)
{
    mtAiSup.positionCode = attFixedCode;
    referenceOnBallPath();
    matchState.pressMode[player(2)->team & 1] = 3;
    for (int id = 2; id <= 10; id++)
        player(id)->ai.positionSense = 0;
    PlayerObject *q = player(5);
    q->ai.positionSense = 99;
    q->outfield = 20;
    const float s = aiSign(q);
    const struct {
        int32_t code;
        float side, ballSide;   // s x his z, s x ball z (signs)
        int draws;
    } rows[] = {
        {3, -1.0f, -1.0f, 2}, {7, 1.0f, 1.0f, 2}, {4, -1.0f, -1.0f, 2}, {6, 1.0f, 1.0f, 2},
        {1, 1.0f, 1.0f, 1},   {9, 1.0f, 1.0f, 1}, {1, 1.0f, -1.0f, 2},
    };
    for (const auto &r : rows) {
        g_attCode = r.code;
        place(5, s * 500.0f, s * r.side * 2000.0f);
        setBall(0.0f, s * r.ballSide * 1000.0f);
        perceive();
        for (uint32_t seed = 1; seed <= 8; seed++) {
            aiScratch.roleSlot15[0] = aiScratch.roleSlot15[1] = 0;
            mtRandomSeedSet(seed);
            aiCarryRunSlotUpdate();
            EXPECT_EQ(drawsSince(seed), r.draws) << r.code << " " << r.side << " " << r.ballSide;
            EXPECT_EQ(aiScratch.roleSlot15[0] | aiScratch.roleSlot15[1], 0);
        }
    }
    g_attCode = 0;
}

// A back's boost to the midfield run's k: 2 under 180 cm, then one less
// for every 5 cm above it (truncated), only at attitude 3 or more after the
// first half with two goals or more between the teams.  The boost is read
// off the last draw: k = k0 / 10 + k5 / 20 + b of 8 or more makes none, so
// the smallest base k0 / 10 + 4 that makes none is 8 - b.  He is a back of
// class 2 at attitude 4 on position code 5, so before it he draws only his
// urge and the code's zero (the seeds are those where it gives 0).
TEST_F(Attack, MidfieldRunBoostOfABackByHeightWhenTheScoreIsApart)
{
    PlayerObject *q = player(5);
    MatchPlayerRecord *rec = recordKeptOf(q->id);
    ASSERT_NE(rec, nullptr);
    const uint32_t keep10 = rec->abilityWords[10];
    mtAiSup.positionCode = attFixedCode;
    g_attCode = 5;
    referenceOnBallPath();
    onlyHeSenses(q->id);
    q->outfield = 1;
    const float s = aiSign(q);
    place(5, s * 500.0f, 2000.0f);
    setBall(0.0f, 1000.0f);
    perceive();
    q->positionCode = 5;
    ASSERT_EQ(actPositionClass(q), 2);
    auto setScaled = [&](uint32_t &word, int32_t w, int32_t b, int32_t f, int32_t step, int32_t want) {
        for (uint32_t raw = 0; raw < 128; raw++) {
            word = (word & ~(0x7fu << b)) | (raw << b);
            if (aiS(q, w, b, f) / step == want)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(setScaled(rec->abilityWords[5], 5, 0, 40, 20, 4));
    const int team = q->team & 1;
    const struct {
        uint32_t height;
        int32_t att, period, lead, boost;
    } rows[] = {
        {175, 4, 1, -2, 2}, {180, 4, 1, -2, 2}, {184, 4, 1, -2, 2}, {185, 4, 1, -2, 1},
        {190, 4, 1, -2, 0}, {195, 4, 1, -2, -1}, {175, 4, 2, 3, 2},  // ahead, extra time
        {175, 4, 1, -1, 0}, {175, 4, 0, -2, 0},
    };
    for (const auto &r : rows) {
        rec->abilityWords[10] = (keep10 & ~(0x3fu << 26)) | ((r.height - 148) << 26);
        gameSettings.currentPeriod = static_cast<uint8_t>(r.period);
        matchStats.team[team].word[0] = static_cast<int16_t>(r.lead > 0 ? r.lead : 0);
        matchStats.team[1 - team].word[0] = static_cast<int16_t>(r.lead < 0 ? -r.lead : 0);
        matchState.pressMode[team] = static_cast<uint8_t>(r.att);
        int32_t smallest = -1;
        for (int32_t base = 5; base <= 10 && smallest < 0; base++) {
            ASSERT_TRUE(setScaled(rec->abilityWords[0], 0, 4, 20, 10, base - 4));
            bool none = true;
            int tried = 0;
            for (uint32_t seed = 1; seed <= 40 && tried < 4; seed++) {
                mtRandomSeedSet(seed);
                mtRandomPercent(119);
                if (mtRandom(2) != 0)
                    continue;
                tried++;
                aiScratch.roleSlot15[0] = aiScratch.roleSlot15[1] = 0;
                mtRandomSeedSet(seed);
                aiCarryRunSlotUpdate();
                none = none && drawsSince(seed) == 2;
            }
            ASSERT_EQ(tried, 4);
            if (none)
                smallest = base;
        }
        EXPECT_EQ(8 - smallest, r.boost) << r.height << " " << r.att << " " << r.period << " " << r.lead;
    }
    matchStats.team[0].word[0] = matchStats.team[1].word[0] = 0;
    gameSettings.currentPeriod = 0;
    g_attCode = 0;
}

// A team-mate's midfield run by his place and the attitude, read seed by
// seed against the draws the rule names: after his urge and his code's
// zero (code 5), places 15-19 and 20-21 need mtRandom(50) and mtRandom(70)
// at most L / 3 + k5 / 2; places 10-14 at attitude 2 need mtRandom(100) + 20
// at most k5 and then the test of 3, mtRandom(100) + 10 at most L / 3 +
// k5 / 2, then mtRandom(5) = 0; the wide backs' places at attitude 3 need
// mtRandom(100) + 50 at most L / 3 + k0 / 3 + k5 / 2 and, off position
// class 2, mtRandom(100) + 50 at most k5 / 2 + L / 2; place 4 runs only at
// class 2.  L is the stamina mark, 10 more for the captain, at most 99.  His
// k of 8 or more makes no last draw.
TEST_F(Attack, MidfieldRunOfATeamMateByPlaceAndAttitude)
{
    PlayerObject *q = player(5);
    MatchPlayerRecord *rec = recordKeptOf(q->id);
    ASSERT_NE(rec, nullptr);
    const uint32_t keep0 = rec->abilityWords[0], keep5 = rec->abilityWords[5];
    const int team = q->team & 1;
    const uint8_t keepCaptain = g_teamSheet[team].captainSlot;
    mtAiSup.positionCode = attFixedCode;
    g_attCode = 5;
    referenceOnBallPath();
    onlyHeSenses(q->id);
    const float s = aiSign(q);
    place(5, s * 500.0f, 2000.0f);
    setBall(0.0f, 1000.0f);
    perceive();
    rec->abilityWords[0] = (keep0 & ~(0x7fu << 4)) | (127u << 4);
    ASSERT_GE(aiS(q, 0, 4, 20) / 10, 8);
    enum Rule { R50, R70, MID, WIDE, ONLY5, NEVER };
    const struct {
        uint8_t place;
        int32_t att, cls;
        Rule rule;
    } rows[] = {
        {16, 2, 1, R50},  {19, 4, 1, R50},  {20, 2, 1, R70},  {21, 3, 1, R70},  {10, 2, 1, MID},
        {13, 3, 1, MID},  {14, 4, 1, MID},  {2, 3, 1, WIDE},  {7, 4, 1, WIDE},  {12, 3, 2, WIDE},
        {4, 3, 2, ONLY5}, {5, 1, 1, ONLY5}, {4, 3, 1, NEVER}, {22, 4, 1, NEVER}, {2, 2, 2, NEVER},
        {9, 1, 2, NEVER}, {11, 1, 1, NEVER},
    };
    const uint32_t raws[][2] = {{20, 30}, {70, 90}, {127, 127}, {45, 10}};   // k5, stamina
    int taken = 0, missed = 0;
    for (const auto &r : rows)
        for (const auto &raw : raws)
            for (bool captain : {false, true}) {
                q->outfield = r.place;
                q->positionCode = r.cls == 2 ? 5 : 3;
                ASSERT_EQ(actPositionClass(q), r.cls);
                matchState.pressMode[team] = static_cast<uint8_t>(r.att);
                rec->abilityWords[5] = (keep5 & ~(0x3fffu)) | raw[0] | (raw[1] << 7);
                g_teamSheet[team].captainSlot = captain ? q->squadSlot : static_cast<uint8_t>(q->squadSlot + 1);
                const int32_t k0 = aiS(q, 0, 4, 20), k5 = aiS(q, 5, 0, 40);
                const int32_t L = std::min(99, aiS(q, 5, 7, 60) + (captain ? 10 : 0));
                for (uint32_t seed = 1; seed <= 300; seed++) {
                    mtRandomSeedSet(seed);
                    mtRandomPercent(119);
                    bool want = mtRandom(2) == 0;
                    switch (r.rule) {
                    case R50: want = want && mtRandom(50) <= L / 3 + k5 / 2; break;
                    case R70: want = want && mtRandom(70) <= L / 3 + k5 / 2; break;
                    case MID:
                        if (want && r.att == 2)
                            want = mtRandom(100) + 20 <= k5;
                        if (want && r.att <= 3)
                            want = mtRandom(100) + 10 <= L / 3 + k5 / 2;
                        want = want && mtRandom(5) == 0;
                        break;
                    case WIDE:
                        if (want && r.att == 3)
                            want = mtRandom(100) + 50 <= L / 3 + k0 / 3 + k5 / 2;
                        if (want && r.cls != 2)
                            want = mtRandom(100) + 50 <= k5 / 2 + L / 2;
                        break;
                    case ONLY5: want = want && mtRandom(5) == 0; break;
                    case NEVER: want = false; break;
                    }
                    aiScratch.roleSlot15[0] = aiScratch.roleSlot15[1] = 0;
                    mtRandomSeedSet(seed);
                    aiCarryRunSlotUpdate();
                    const bool got = aiScratch.roleSlot15[team] == 5;
                    ASSERT_EQ(got, want) << int(r.place) << " att " << r.att << " cls " << r.cls << " k5 " << k5
                                         << " L " << L << " seed " << seed;
                    (got ? taken : missed)++;
                }
            }
    EXPECT_GT(taken, 1000);
    EXPECT_GT(missed, 1000);
    g_teamSheet[team].captainSlot = keepCaptain;
    g_attCode = 0;
}

// The owner's own midfield run: his k (first-word ability in tenths, 2 more
// at place 5) asks for that many fewer successive zeros below 6, and every
// one of them is drawn, whatever an earlier one gave; the outer codes, a
// place outside 1-7 and 10-14 or an attitude below 2 draw nothing.  His
// team-mates lack the urge, so they draw nothing either.
TEST_F(Attack, OwnersMidfieldRunDrawsEveryZeroItNeeds)
{
    PlayerObject *o = player(11);
    MatchPlayerRecord *rec = recordKeptOf(o->id);
    ASSERT_NE(rec, nullptr);
    const uint32_t keep0 = rec->abilityWords[0];
    mtAiSup.positionCode = attFixedCode;
    referenceOnBallPath();
    for (int id = 2; id <= 10; id++)
        player(id)->ai.positionSense = 0;
    const struct {
        uint8_t place;
        int32_t code, tenths, att, draws;
    } rows[] = {
        {5, 4, 0, 2, 0}, {5, 4, 1, 2, 3}, {5, 5, 2, 3, 2}, {5, 6, 3, 4, 1}, {5, 4, 4, 2, 0},
        {12, 4, 3, 2, 3},   // no 2 added away from place 5
        {5, 1, 1, 2, 0}, {5, 8, 1, 2, 0}, {8, 4, 1, 2, 0}, {5, 4, 1, 1, 0},
    };
    for (const auto &r : rows) {
        uint32_t raw = 0;
        for (; raw < 128; raw++) {
            rec->abilityWords[0] = (keep0 & ~(0x7fu << 4)) | (raw << 4);
            if (aiS(o, 0, 4, 20) / 10 == r.tenths)
                break;
        }
        ASSERT_LT(raw, 128u) << r.tenths;
        o->outfield = r.place;
        g_attCode = r.code;
        matchState.pressMode[o->team & 1] = static_cast<uint8_t>(r.att);
        perceive();
        for (uint32_t seed = 1; seed <= 8; seed++) {
            aiScratch.roleSlot15[0] = aiScratch.roleSlot15[1] = 0;
            mtRandomSeedSet(seed);
            aiCarryRunSlotUpdate();
            EXPECT_EQ(drawsSince(seed), r.draws) << int(r.place) << " " << r.code << " " << r.tenths;
        }
    }
    g_attCode = 0;
}

// The outlet deep in his own half: the first free man in behaviour 8 at
// places 10-15, 17 or 19 within 4364.5 across of the ball, a later one
// replacing him on his position sense; nobody while a team-mate already is
// the outlet.
TEST_F(Attack, OutletIsTheFirstFreeMidfielderNearTheBallAcross)
{
    aiScratch.tacticsTicks = 16;
    referenceOnBallPath();
    setBall(-8000.0f, 1000.0f);
    perceive();
    ASSERT_EQ(aiOpenPlayGate(), 1);
    ASSERT_TRUE(cpuPlayInDefenceBand2(player(2)));
    const struct {
        uint8_t place3, place4;
        float dz3;
        int16_t sense4;
        uint8_t behaviour6, want;
    } cases[] = {
        {12, 0, 4364.0f, 0, 8, 3},
        {12, 0, -4365.0f, 0, 8, 0},    // too far across
        {16, 0, 0.0f, 0, 8, 0},        // not an outlet's place
        {19, 17, 0.0f, 0, 8, 3},       // the later man keeps out on sense 0
        {15, 10, 0.0f, 100, 8, 4},     // and replaces him on 100
        {12, 0, 0.0f, 0, 31, 0},       // a team-mate is the outlet already
    };
    for (const auto &c : cases) {
        place(3, -7000.0f, 1000.0f + c.dz3);
        place(4, -7000.0f, 1000.0f);
        player(3)->outfield = c.place3;
        player(4)->outfield = c.place4;
        player(4)->ai.positionSense = c.sense4;
        player(6)->aiBehaviour = c.behaviour6;
        aiScratch.roleSlot31 = 0;
        aiOutletSlotUpdate();
        EXPECT_EQ(aiScratch.roleSlot31, c.want) << int(c.place3) << " " << c.dz3;
    }
}

// The backs who may join the attack: one per half across (cell 1 for
// negative z, cell 2 for positive), places 1, 2, 6, 7, 8 or 9 within 8729
// across of the ball and not more than 2048 behind it by their own side's
// sign, whatever sign a behaviour run last left in the scratch; a man
// already in behaviour 29 locks his cell.
TEST_F(Attack, JoiningBacksOnePerHalfAcross)
{
    aiScratch.tacticsTicks = 16;
    aiScratch.playTicks = 5;
    referenceOnBallPath();
    const float s = aiSign(player(3));
    setBall(s * -2000.0f, 0.0f);
    perceive();
    ASSERT_EQ(aiOpenPlayGate(), 1);
    ASSERT_FALSE(cpuPlayInOpponentHalf(player(2)));
    const struct {
        uint8_t place3;
        float x3, z3;
        uint8_t behaviour4, ticks;
        float scratchSign;
        uint8_t want0, want1;
    } cases[] = {
        {7, -1000.0f, -3000.0f, 8, 5, 1.0f, 3, 0},
        {7, -1000.0f, 3000.0f, 8, 5, 1.0f, 0, 3},
        {2, -1000.0f, -8728.0f, 8, 5, 1.0f, 3, 0},
        {2, -1000.0f, 8729.0f, 8, 5, 1.0f, 0, 0},    // too far across
        {3, -1000.0f, 3000.0f, 8, 5, 1.0f, 0, 0},    // not a joining place
        {9, -4100.0f, 3000.0f, 8, 5, 1.0f, 0, 0},    // more than 2048 behind the ball
        {9, 1000.0f, 3000.0f, 8, 5, -1.0f, 0, 3},    // ahead of it, whatever the scratch sign
        {7, -1000.0f, 3000.0f, 29, 5, 1.0f, 0, 5},   // 4 in 29 locks cell 2: it keeps its man
        {7, -1000.0f, 3000.0f, 8, 4, 1.0f, 0, 0},    // before the fifth play tick both are emptied
    };
    for (const auto &c : cases) {
        place(3, s * c.x3, c.z3);
        place(4, s * -1000.0f, 2000.0f);
        player(3)->outfield = c.place3;
        player(4)->outfield = 3;   // no joining place, unless in 29 already
        player(4)->aiBehaviour = c.behaviour4;
        aiScratch.playTicks = c.ticks;
        aiScratch.sideSignScratch = s * c.scratchSign;
        aiScratch.roleSlot29[0] = 0;
        place(5, s * -1000.0f, 5000.0f);   // a man who passes the forward-run test
        aiScratch.roleSlot29[1] = c.behaviour4 == 29 ? 5 : 0;
        aiJoinSlotsUpdate();
        EXPECT_EQ(aiScratch.roleSlot29[0], c.want0) << int(c.place3) << " " << c.x3 << " " << c.z3;
        EXPECT_EQ(aiScratch.roleSlot29[1], c.want1) << int(c.place3) << " " << c.x3 << " " << c.z3;
    }
}

TEST_F(Attack, LateRunsWaitForThePlayTicks)
{
    lateRunScene();
    aiScratch.lateRunCount = 5;
    perceive();
    ASSERT_EQ(cpuPlayDepthBand(13), 2);
    aiScratch.playTicks = 31;
    for (uint32_t seed = 1; seed <= 10; seed++) {
        mtRandomSeedSet(seed);
        aiLateRunSlotUpdate();
        EXPECT_EQ(aiScratch.roleSlot19, 0);
    }
    EXPECT_EQ(aiScratch.lateRunCount, 5);
    // From the 32nd tick the last of them in the first pass runs.
    aiScratch.playTicks = 32;
    aiLateRunSlotUpdate();
    EXPECT_EQ(aiScratch.roleSlot19, 8);
    EXPECT_EQ(aiScratch.lateRunCount, 25);
    // The slot is emptied first while the counter is 0.
    aiScratch.playTicks = 31;
    aiScratch.roleSlot19 = 6;
    aiScratch.lateRunCount = 0;
    aiLateRunSlotUpdate();
    EXPECT_EQ(aiScratch.roleSlot19, 0);
}

// An occupant who may still run keeps the late-run slot only once he is on
// the run (behaviour 19); one still in behaviour 8 meets the scan like
// everybody else and gives way to its choice. One who may no longer run
// loses the slot.
TEST_F(Attack, LateRunOccupantKeepsTheSlotOnlyOnTheRun)
{
    lateRunScene();
    perceive();
    ASSERT_EQ(cpuPlayDepthBand(13), 2);
    struct Row {
        uint8_t behaviour;
        float z;   // the occupant's (player 6's) place across
        uint8_t want;
    } rows[] = {
        {19, -500.0f, 6},   // on the run: kept, no scan
        {8, -500.0f, 8},    // not yet on it: the scan's last man takes over
        {19, 8800.0f, 0},   // too far across to go on: removed (his run still blocks a new one)
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << int(r.behaviour) << " " << r.z);
        player(6)->aiBehaviour = r.behaviour;
        player(6)->posZ = r.z;
        aiScratch.playTicks = 40;
        aiScratch.lateRunCount = 5;
        aiScratch.roleSlot19 = 6;
        aiLateRunSlotUpdate();
        EXPECT_EQ(aiScratch.roleSlot19, r.want);
    }
}

// The late run's reach across compares the exact distance from the ball's
// z: half a unit past either bound is out of reach.
TEST_F(Attack, LateRunReachAcrossIsMeasuredExactly)
{
    lateRunScene();
    place(7, -6000.0f, 0.0f);
    place(8, -6000.0f, 600.0f);
    PlayerObject *p = player(6);
    perceive();
    ASSERT_EQ(cpuPlayDepthBand(13), 2);
    const float first = static_cast<float>(4096 - 24 * aiS(p, 0, 4, 20));
    const struct {
        uint8_t behaviour;
        float z;
        int32_t want;
    } rows[] = {
        {8, first, 1},
        {8, first + 0.5f, 0},
        {19, 8729.0f, 1},   // on the run only the touchline bound counts
        {19, 8729.5f, 0},
    };
    for (const auto &r : rows) {
        p->aiBehaviour = r.behaviour;
        place(6, 2500.0f, r.z);
        perceive();
        EXPECT_EQ(aiSupportRunOn(p), r.want) << int(r.behaviour) << " " << r.z;
    }
}

// The late run's crowd test around the ball counts him too: with two
// team-mates beside him in the 2560-box and the ball beyond 2560 of him,
// the box is crowded.
TEST_F(Attack, LateRunCrowdAroundTheBallCountsHimself)
{
    lateRunScene();
    place(8, -6000.0f, 600.0f);
    place(7, 3000.0f, 1000.0f);
    PlayerObject *p = player(6);
    p->aiBehaviour = 19;
    place(6, 1500.0f, -2000.0f);
    perceive();
    ASSERT_EQ(cpuPlayDepthBand(13), 2);
    ASSERT_GT(p->ballDistSq, 6553600u);
    EXPECT_EQ(aiSupportRunOn(p), 0);
    // Within 2560 of the ball the crowd does not matter.
    place(6, 2190.0f, -1810.0f);
    perceive();
    ASSERT_LE(p->ballDistSq, 6553600u);
    EXPECT_EQ(aiSupportRunOn(p), 1);
    place(6, 1500.0f, -2000.0f);
    place(7, -6000.0f, 0.0f);
    perceive();
    EXPECT_EQ(aiSupportRunOn(p), 1);
}

// With one team-mate already on a behaviour-13 run a late run needs open
// play: any player of the side graded as a pass option in the opponents'
// half closes it, the keeper as much as an outfielder; a graded man in his
// own half does not.
TEST_F(Attack, LateRunBesideAThirteenRunNeedsNoGradedManUpfield)
{
    lateRunScene();
    player(9)->aiBehaviour = 13;
    perceive();
    ASSERT_EQ(cpuPlayDepthBand(13), 2);
    struct Row {
        int id;
        float x;
        uint8_t want;
    } rows[] = {
        {0, 0.0f, 8},      // nobody graded: open
        {1, 100.0f, 0},    // the keeper graded upfield
        {10, 100.0f, 0},   // an outfielder graded upfield
        {10, -100.0f, 8},  // graded in his own half
    };
    for (const Row &r : rows) {
        for (int id = 1; id <= 11; id++)
            player(id)->ai.passGrade = 0;
        if (r.id) {
            player(r.id)->posX = r.x;
            player(r.id)->ai.passGrade = 3;
        }
        aiScratch.playTicks = 40;
        aiScratch.lateRunCount = 5;
        aiScratch.roleSlot19 = 0;
        aiLateRunSlotUpdate();
        EXPECT_EQ(aiScratch.roleSlot19, r.want) << r.id << " " << r.x;
    }
}

// The attacking place stops short of the opponents' line by the depth
// band's margin (384 - 3a in band 2) when the play reference is far from
// him, however fast the ball travels.
TEST_F(Attack, AttackingPlaceFarFromThePlayKeepsTheBandMargin)
{
    PlayerObject *p = player(10);
    MatchPlayerRecord *rec = mtPlayerRecordOf(p);
    ASSERT_NE(rec, nullptr);
    const uint32_t keep = forwardOfAbility100(p, rec);
    const float L = -9000.0f;
    matchState.defenceLineX[1] = L;
    referenceOnBallPath();
    place(10, -9500.0f, 0.0f);
    for (float travel : {0.0f, 30.0f}) {
        setBall(4000.0f, 0.0f);
        ballObject.predX[1] = ballObject.predX[0] + travel;
        perceive();
        ASSERT_EQ(cpuPlayDepthBand(10), 2);
        aiAttackingPlace(p, 0);
        ASSERT_GE(std::fabs(aiScratch.playRefX[0] - p->posX), 4096.0f);
        EXPECT_FLOAT_EQ(tx(), L - 84.0f) << travel;
    }
    rec->abilityWords[0] = keep;
}

// The offside line is the opponents' back line, pushed toward their goal by
// any moving outfield opponent a third of the way from him to his target;
// one whose point lies short of the line leaves it alone.
TEST_F(Attack, OffsideLineFollowsAMovingOpponentBeyondTheBackLine)
{
    PlayerObject *p = player(10);
    MatchPlayerRecord *rec = mtPlayerRecordOf(p);
    ASSERT_NE(rec, nullptr);
    const uint32_t keep = forwardOfAbility100(p, rec);
    matchState.defenceLineX[1] = -9000.0f;
    referenceOnBallPath();
    setBall(4000.0f, 0.0f);
    const struct {
        float oppX, oppTarget, line;
    } rows[] = {{-8700.0f, -8100.0f, -8500.0f}, {-9200.0f, -9500.0f, -9000.0f}};
    for (const auto &r : rows) {
        place(10, -9500.0f, 0.0f);
        place(15, r.oppX, 3000.0f);
        player(15)->targetX = r.oppTarget;
        player(15)->speed = 1000;
        perceive();
        aiAttackingPlace(p, 0);
        EXPECT_FLOAT_EQ(tx(), r.line - 84.0f) << r.oppX;
        player(15)->speed = 0;
    }
    rec->abilityWords[0] = keep;
}

// A player caught beyond the line whose place lies less than 1024 short of
// it steps back to just behind it (the line less 16, or 272 behind himself
// when that lies within 256 of him) and moves with the last defender.
TEST_F(Attack, AttackingPlaceBeyondTheLineStepsBackBehindIt)
{
    PlayerObject *p = player(3);
    p->outfield = 2;      // a back: his place does not follow the opponents' line
    p->aiRunMode = 5;     // nor, running, his own position
    aiScratch.buildUpCount = 0;
    for (int id = 12; id <= 22; id++) {
        player(id)->speed = 0;
        player(id)->velX = 0.0f;
    }
    setBall(0.0f, 0.0f);
    // His place, found with the line far away; the line is then put 500
    // beyond it.
    matchState.defenceLineX[1] = 11000.0f;
    place(3, -8000.0f, 0.0f);
    perceive();
    aiAttackingPlace(p, 0);
    const float L = std::floor(tx()) + 500.0f;
    matchState.defenceLineX[1] = L;
    PlayerObject *last = player(aiLastDefender(1));
    const struct {
        float beyond, want;
    } rows[] = {{100.0f, L + 100.0f - 272.0f}, {500.0f, L - 16.0f}};
    for (const auto &r : rows) {
        place(3, L + r.beyond, 0.0f);
        last->velX = -2.0f;
        p->ai.aiWaitCount2 = 0;
        perceive();
        aiAttackingPlace(p, 0);
        EXPECT_FLOAT_EQ(tx(), r.want - 44.0f) << r.beyond;
        EXPECT_EQ(p->ai.aiWaitCount2, 1) << r.beyond;
        last->velX = 0.0f;
    }
}

// The team's strategy codes and tendencies on a place at (-2000, z0), the
// ball at (5000, -1000), the opponents' line at 6000 (so the forwards' pull
// aims at 5488), press mode 0 (press 20, press tendency 80) and forward mode
// 1 (forward 15, forward tendency 50).  Each code acts once in slot order,
// only for its positions and possession; the tendencies follow: forwards
// toward the line by 10 or 15 percent of theirs, and out of possession
// everybody but 3, 4, 8 and 9 toward the ball.
TEST_F(Attack, StrategyCodesAndTendenciesBendThePlace)
{
    PlayerObject *p = player(5);
    p->speed = 0;   // no stamina charge
    const int32_t team = aiTeam(p);
    const uint8_t keepPress = g_teamTactics[team].teamLevelLive[1], keepFwd = g_teamTactics[team].teamLevelLive[3];
    g_teamTactics[team].teamLevelLive[1] = 0;
    g_teamTactics[team].teamLevelLive[3] = 1;
    referenceOnBallPath();
    setBall(5000.0f, -1000.0f);
    matchState.ballOwnerId = 0;
    const float X = -2000.0f, line = 5488.0f;
    auto pc = [](float a, float b, float q) { return aiLerpPercent(a, b, q); };
    auto tn = [](float a, float b, float q) { return aiLerpTenth(a, b, q); };
    const struct {
        uint8_t codes[4];
        int32_t out, f;
        float   z0, wantX, wantZ;
    } rows[] = {
        {{3, 0, 0, 0}, 0, 15, 3000, X, tn(3000, 8729, 2)},
        {{4, 0, 0, 0}, 0, 15, 3000, X, tn(3000, -8729, 2)},
        {{3, 4, 0, 0}, 0, 15, 3000, X, tn(tn(3000, 8729, 2), -8729, 2)},
        {{3, 3, 0, 3}, 0, 15, 3000, X, tn(3000, 8729, 2)},        // once however often it stands
        {{3, 0, 0, 0}, 0, 29, 3000, pc(X, line, 7), 3000},        // not a wide position
        {{3, 0, 0, 0}, 1, 8, 3000, X, 3000},                      // only in possession
        {{5, 0, 0, 0}, 0, 15, 5000, X, tn(5000, 8729, 2)},        // the far side keeps its width
        {{5, 0, 0, 0}, 0, 15, 3000, X, 3000},
        {{2, 0, 0, 0}, 0, 15, 3000, X, pc(3000, 0, 10)},          // |ballX| 5000: 10 percent
        {{2, 0, 0, 0}, 0, 2, 3000, X, 3000},
        {{6, 0, 0, 0}, 0, 20, 3000, X, -3000},
        {{6, 0, 0, 0}, 0, 19, 3000, X, 3000},
        {{0, 0, 0, 0}, 0, 22, 3000, pc(X, line, 5), 3000},
        {{9, 0, 0, 0}, 0, 27, 3000, pc(pc(X, line, 40), line, 7), 3000},
        {{9, 0, 0, 0}, 0, 23, 3000, pc(pc(X, line, 25), line, 5), 3000},
        {{8, 0, 0, 0}, 1, 10, 3000, pc(pc(X, 5000, 10), 5000, 3), pc(pc(3000, -1000, 10), -1000, 3)},
        {{8, 0, 0, 0}, 1, 16, 3000, pc(pc(X, 5000, 10) - 768, 5000, 3) - 768, pc(pc(3000, -1000, 20), -1000, 6)},
        {{8, 0, 0, 0}, 1, 8, 3000, X, 3000},
        {{0, 0, 0, 0}, 1, 16, 3000, pc(X, 5000, 3) - 768, pc(3000, -1000, 6)},
    };
    for (const auto &r : rows) {
        std::copy(r.codes, r.codes + 4, aiScratch.teamStrategyCodes[team]);
        matchState.sideDefending[team] = static_cast<uint8_t>(r.out);
        p->outfield = static_cast<uint8_t>(r.f);
        tx() = X;
        tz() = r.z0;
        aiApplyStrategyCodes(p);
        EXPECT_FLOAT_EQ(tx(), r.wantX) << int(r.codes[0]) << " " << r.f << " " << r.out;
        EXPECT_FLOAT_EQ(tz(), r.wantZ) << int(r.codes[0]) << " " << r.f << " " << r.out;
    }
    // With the ball in a keeper's hands, or outside open play, the place is
    // left as it is.
    std::copy(rows[0].codes, rows[0].codes + 4, aiScratch.teamStrategyCodes[team]);
    matchState.sideDefending[team] = 0;
    p->outfield = 15;
    for (int k = 0; k < 2; k++) {
        matchState.keeperHoldsBall = k == 0;
        if (k == 1)
            setPhase(MT_PHASE_THROW_IN);
        tz() = 3000.0f;
        aiApplyStrategyCodes(p);
        EXPECT_FLOAT_EQ(tz(), 3000.0f) << k;
    }
    matchState.keeperHoldsBall = 0;
    setPhase(MT_PHASE_IN_PLAY);
    std::fill(aiScratch.teamStrategyCodes[team], aiScratch.teamStrategyCodes[team] + 4, 0);
    g_teamTactics[team].teamLevelLive[1] = keepPress;
    g_teamTactics[team].teamLevelLive[3] = keepFwd;
}

// ---------------------------------------------------------------------------
// Attacking runs.

TEST_F(Attack, LeadStrikerInLaneZeroMovesToItsOffset)
{
    PlayerObject *p = player(10);
    p->outfield = 28;
    p->aiBehaviour = 13;
    matchState.ballOwnerId = 11;
    place(11, -6000.0f, -7000.0f);
    setBall(-6000.0f, -7000.0f);
    const struct {
        float z, want;
    } rows[] = {{500.0f, 1268.0f}, {2000.0f, 1232.0f}, {-500.0f, -1268.0f}};
    for (const auto &r : rows) {
        place(10, 0.0f, r.z);
        p->aiStep = 0;
        aiScratch.roleSlot13 = 10;
        turn(p);   // the entry turn: the lane is chosen from the next one
        turn(p);
        EXPECT_FLOAT_EQ(tz(), r.want) << r.z;
    }
}

// Pressed, the lead striker takes the side whose 1536-box holds no
// opponent, the lower side only when the upper one is taken, and stays in
// lane 0 with both taken.  With the ball 8473 or more upfield he aims at
// 10521 with two thirds of his z.
TEST_F(Attack, LeadStrikerLaneByTheBoxesAndHisPointWithTheBallFarUpfield)
{
    PlayerObject *p = player(10);
    p->outfield = 28;
    p->aiBehaviour = 13;
    const struct {
        bool above, below;
        float want;
    } rows[] = {{true, false, 1000.0f - 1024.0f}, {false, true, 1000.0f + 1024.0f}, {true, true, 1000.0f - 768.0f}};
    for (const auto &r : rows) {
        matchState.ballOwnerId = 11;
        place(11, -6000.0f, -7000.0f);
        setBall(-6000.0f, -7000.0f);
        place(10, 0.0f, 1000.0f);
        place(20, r.above ? 0.0f : 9000.0f, 2536.0f);
        place(21, r.below ? 0.0f : 9000.0f, -536.0f);
        p->aiStep = 1;
        p->aiWork[0] = 255;
        p->aiWork[1] = 1;
        p->aiWork[3] = 6;
        p->aiWork[4] = 0;
        aiScratch.roleSlot13 = 10;
        turn(p);
        EXPECT_EQ(p->aiWork[0], r.above ? (r.below ? 0 : 1) : 2) << r.above << r.below;
        EXPECT_FLOAT_EQ(tz(), r.want) << r.above << r.below;
    }
    place(20, 9000.0f, 2536.0f);
    place(21, 9000.0f, -536.0f);
    matchState.ballOwnerId = 0;
    setBall(8473.0f, -7000.0f);
    matchState.defenceLineX[1] = 12000.0f;
    place(10, 0.0f, 3000.0f);
    p->aiStep = 1;
    p->aiWork[1] = 1;
    turn(p);
    EXPECT_FLOAT_EQ(tx(), 10521.0f);
    EXPECT_FLOAT_EQ(tz(), 2000.0f);
}

// The entry turn of the strikers on the line only sets up the first step:
// the point handed on is the plain place of the behaviour's selector (the
// space seeker's x on the line predicted 44 frames ahead), and step 1 runs
// from the next turn.
TEST_F(Attack, StrikersEntryTurnHandsOnThePlainPlace)
{
    PlayerObject *p = player(10);
    p->outfield = 28;
    matchState.ballOwnerId = 11;
    place(11, -2000.0f, -3000.0f);
    setBall(-2000.0f, -3000.0f);
    place(10, -1000.0f, 2500.0f);
    const int behaviours[] = {13, 22, 23, 30};
    for (int b : behaviours) {
        p->aiBehaviour = static_cast<uint8_t>(b);
        p->aiStep = 0;
        for (int k = 0; k < 6; k++)
            p->aiWork[k] = 0;
        aiScratch.roleSlot13 = 10;
        gameSettings.matchFrame = p->id;
        perceive();
        if (b == 13 || b == 23) {
            aiAttackingPlace(p, 0);
        } else {
            aiFormationPlace(p);
            if (b == 22)
                tx() = aiPredictedLastLine(1, 44) - 128.0f;
        }
        const float wantX = tx(), wantZ = tz();
        aiBehaviourTable[b](p);
        EXPECT_EQ(p->aiBehaviour, b) << b;
        EXPECT_EQ(p->aiStep, 1) << b;
        EXPECT_FLOAT_EQ(tx(), wantX) << b;
        EXPECT_FLOAT_EQ(tz(), wantZ) << b;
    }
}

TEST_F(Attack, WideRunGoesToTheBallsFlank)
{
    const struct {
        int id;
        float ballZ, want;
    } rows[] = {{6, -3000.0f, -7705.0f}, {6, 3000.0f, 7705.0f}, {17, 3000.0f, 7705.0f}, {17, -3000.0f, -7705.0f}};
    for (const auto &r : rows) {
        if (r.id > 11) {
            matchState.sideDefending[player(2)->team & 1] = 1;
            matchState.sideDefending[player(13)->team & 1] = 0;
        }
        PlayerObject *p = player(r.id);
        p->aiBehaviour = 24;
        p->aiStep = 0;
        setBall(0.0f, r.ballZ);
        turn(p);
        EXPECT_FLOAT_EQ(tz(), r.want) << r.id << " " << r.ballZ;
    }
}

// A wide run far from its point goes on while the ball stays within 8729
// across of him, measured as it is: half a unit more ends it (the ball
// ahead of him, the run's start test does not hold).
TEST_F(Attack, WideRunGoesOnWithinExactly8729AcrossOfTheBall)
{
    PlayerObject *p = player(6);
    setBall(3000.0f, -4000.0f);
    for (const auto &r : {std::pair<float, bool>{4729.0f, true}, {4729.5f, false}}) {
        place(6, 0.0f, r.first);
        p->aiBehaviour = 24;
        p->aiStep = 2;
        p->aiWork[0] = 0;
        p->aiWork[1] = 1;   // runs out this turn
        p->aiWork[2] = 0;
        ASSERT_EQ(aiRunTest24(p), 0);
        turn(p);
        EXPECT_EQ(p->aiBehaviour == 24, r.second) << r.first;
    }
}

// The wide runner's run aims at the opponents' line predicted 50 frames
// ahead, but never more than 6732.5 ahead of the ball and, unpressed, never
// closer than 320 to the line itself.
TEST_F(Attack, WideRunnerRunsToThePredictedLineWithinReachOfTheBall)
{
    PlayerObject *p = player(7);
    p->aiBehaviour = 9;
    aiScratch.supportRunner1 = 7;
    const float P = aiPredictedLastLine(1, 50);
    const struct {
        float ballX, line, want;
    } rows[] = {{P - 8000.0f, 6000.0f, P - 8000.0f + 6732.5f},
                {P - 6500.0f, 6000.0f, P},
                {P - 6500.0f, P - 1000.0f, P - 1320.0f}};
    for (const auto &r : rows) {
        matchState.defenceLineX[1] = r.line;
        setBall(r.ballX, 0.0f);
        p->aiStep = 2;
        p->aiWork[1] = 5;
        turn(p);
        EXPECT_FLOAT_EQ(tx(), r.want) << r.ballX << " " << r.line;
    }
}

// When the run's timer runs out the wide runner's tests go in order: two
// team-mates in the cone ahead of his heading block him when he is well
// behind the ball (one does not), and a ball more than 8729 across of him
// (measured as it is) sends him inside.
TEST_F(Attack, WideRunnerLeavesTheRunByItsTestsInOrder)
{
    PlayerObject *p = player(7);   // (-3600, 1400), behaviour 9
    p->aiBehaviour = 9;
    p->speed = 1000;               // not standing: no step back
    p->heading = 32768;            // along -x, away from the far corner
    place(6, -9000.0f, -8000.0f);  // his grid neighbours out of both cones
    place(8, -9000.0f, 8000.0f);
    const struct {
        const char *what;
        int mates;                 // team-mates 2048 and 3000 along his heading
        float ballZ;
        uint8_t step;
    } rows[] = {
        {"two in the heading cone: blocked", 2, 0.0f, 5},
        {"one in the heading cone: runs on", 1, 0.0f, 2},
        {"ball 8729 across: runs on", 0, 1400.0f - 8729.0f, 2},
        {"ball 8729.5 across: inside", 0, 1400.0f - 8729.5f, 4},
    };
    for (const auto &r : rows) {
        place(2, r.mates >= 1 ? -5648.0f : -9000.0f, r.mates >= 1 ? 1400.0f : 0.0f);
        place(3, r.mates >= 2 ? -6600.0f : -9000.0f, r.mates >= 2 ? 1600.0f : 3000.0f);
        setBall(0.0f, r.ballZ);
        aiScratch.supportRunner1 = 7;
        p->aiStep = 2;
        p->aiWork[1] = 1;          // runs out this turn
        turn(p);
        EXPECT_EQ(p->aiStep, r.step) << r.what;
    }
    p->speed = 0;
}

// Coming inside, the wide runner aims at his flank at 5160, a quarter wider
// when the team-mate on the ball faces him, or stays on his z with no
// opponent within 1792; his x is the tenth-lerp from the ball to the line,
// two tenths further when he aims 32 or more off the owner's facing.
TEST_F(Attack, WideRunnerComingInsideTakesItsPointFromTheOwner)
{
    PlayerObject *p = player(7);   // (-3600, 1400), behaviour 9: flank -z
    PlayerObject *o = player(11);  // the owner at (-6000, 7000)
    p->aiBehaviour = 9;
    setBall(1000.0f, 0.0f);
    perceive();
    const int32_t toHim = o->playerAngle[7];
    const struct {
        const char *what;
        float oppX;                // an opponent level with him at this x
        bool faces;
        int32_t aimOff;
        float z;
    } rows[] = {
        {"pressed, owner facing away", -3000.0f, false, 0, -5160.0f},
        {"pressed, owner facing him", -3000.0f, true, 0, -5160.0f * 1.25f},
        {"opponent exactly 1792 away: free", -3600.0f + 1792.0f, true, 0, 1400.0f},
        {"pressed, aiming across the owner", -3000.0f, false, 0x4000, -5160.0f},
    };
    float x[4];
    for (int i = 0; i < 4; i++) {
        const auto &r = rows[i];
        place(20, r.oppX, 1400.0f);
        o->facing = static_cast<uint16_t>(r.faces ? toHim : toHim + 0x8000);
        p->aimDir = static_cast<uint16_t>(o->facing + r.aimOff);
        aiScratch.supportRunner1 = 7;
        p->aiStep = 4;
        p->aiWork[1] = 5;
        turn(p);
        EXPECT_FLOAT_EQ(tz(), r.z) << r.what;
        x[i] = tx();
    }
    EXPECT_FLOAT_EQ(x[3] - x[0], 0.2f * (6000.0f - 1000.0f));
    place(20, 600.0f * 8.0f, -7000.0f + 1400.0f * 8.0f);
}

// In the lanes near the box the runner first picks his lane by the ball's
// side: lane 1 (his flank at 5928) with the ball on his side, else lane 8
// (9241, his flank at 2344).
TEST_F(Attack, WideRunnerPicksHisBoxLaneByTheBallsSide)
{
    PlayerObject *p = player(7);   // z 1400, behaviour 9: flank -z for side 0
    p->aiBehaviour = 9;
    aiScratch.supportRunner1 = 7;
    const struct {
        float ballZ;
        int32_t lane;
        float x, z;
    } rows[] = {{3000.0f, 1, 7705.0f, -5928.0f}, {-3000.0f, 8, 9241.0f, -2344.0f}};
    for (const auto &r : rows) {
        setBall(10000.0f, r.ballZ);
        perceive();
        aiAttackingPlace(p, 0);
        const float placeX = tx(), placeZ = tz();
        p->aiStep = 5;
        p->aiWork[1] = 5;
        p->aiWork[2] = 0;
        turn(p);   // picks the lane and keeps the attacking place this turn
        EXPECT_EQ(p->aiWork[2], r.lane) << r.ballZ;
        EXPECT_FLOAT_EQ(tx(), placeX) << r.ballZ;
        EXPECT_FLOAT_EQ(tz(), placeZ) << r.ballZ;
        turn(p);
        EXPECT_EQ(p->aiWork[2], r.lane) << r.ballZ;
        EXPECT_FLOAT_EQ(tx(), r.x) << r.ballZ;
        EXPECT_FLOAT_EQ(tz(), r.z) << r.ballZ;
    }
}

// The central runner draws his shape z toward the middle by the depth band:
// in band 4 he keeps one sixth of it.
TEST_F(Attack, CentreRunnerInBandFourKeepsASixthOfHisZ)
{
    PlayerObject *p = player(9);
    p->aiBehaviour = 11;
    aiScratch.supportRunner3 = 9;
    p->ai.aiOffsetZ = 100.0f;
    setBall(8000.0f, 5000.0f);
    referenceOnBallPath();
    perceive();
    ASSERT_EQ(cpuPlayDepthBand(9), 4);
    aiAttackingPlace(p, 0);
    float z = tz();
    ASSERT_NE(z, 0.0f);
    p->aiStep = 2;
    turn(p);
    EXPECT_FLOAT_EQ(tz(), z / 6.0f + 100.0f);
    EXPECT_FLOAT_EQ(tx(), aiPredictedLastLine(1, 50) - 128.0f);
}

// The central runner's shape z by the depth band of the play: half of it
// in band 2, a quarter in band 3, all of it in band 1.
TEST_F(Attack, CentreRunnerDrawsHisZTowardTheMiddleByTheBand)
{
    PlayerObject *p = player(9);
    p->aiBehaviour = 11;
    aiScratch.supportRunner3 = 9;
    p->ai.aiOffsetZ = 100.0f;
    const struct {
        float ballX;
        int32_t band;
        float keep;
    } rows[] = {{0.0f, 1, 1.0f}, {3000.0f, 2, 0.5f}, {6000.0f, 3, 0.25f}};
    for (const auto &r : rows) {
        setBall(r.ballX, 5000.0f);
        referenceOnBallPath();
        perceive();
        ASSERT_EQ(cpuPlayDepthBand(9), r.band) << r.ballX;
        aiAttackingPlace(p, 0);
        float z = tz();
        ASSERT_NE(z, 0.0f) << r.ballX;
        p->aiStep = 2;
        turn(p);
        EXPECT_FLOAT_EQ(tz(), z * r.keep + 100.0f) << r.ballX;
    }
}

// Short of the opponents' line, with nothing to add to it, the lead
// striker's point stops beyond the line by the margin of the depth band:
// 512 up to band 2, 256 in band 3, none in band 5.
TEST_F(Attack, LeadStrikerMarginBeyondTheLineByTheBand)
{
    PlayerObject *p = player(10);
    p->aiBehaviour = 13;
    aiScratch.roleSlot13 = 10;
    matchState.defenceLineX[1] = -3000.0f;
    cpuSides.holderUnpressed[0] = 0;
    place(10, -4100.0f, 5000.0f);
    place(11, -1000.0f, 0.0f);
    const struct {
        float ballX;
        int32_t band;
        float margin;
    } rows[] = {{-1000.0f, 1, 512.0f}, {6000.0f, 3, 256.0f}, {10000.0f, 5, 0.0f}};
    for (const auto &r : rows) {
        setBall(r.ballX, 0.0f);
        ballObject.direction = 0;   // travelling away from him
        ballObject.contactKind = 0;
        referenceOnBallPath();
        p->aiStep = 1;
        p->aiWork[0] = 0;
        p->aiWork[1] = 1;
        p->aiWork[2] = 0;
        p->aiWork[3] = 6;
        turn(p);
        ASSERT_EQ(cpuPlayDepthBand(10), r.band) << r.ballX;
        EXPECT_FLOAT_EQ(tx(), -3000.0f + r.margin) << r.ballX;
    }
}

// The lead striker's margin beyond the opponents' line grows by 2048 when
// the holder is unpressed; well short of the line his offside guard stays
// off.
TEST_F(Attack, LeadStrikerGoes2048FurtherBeyondTheLineForAnUnpressedHolder)
{
    PlayerObject *p = player(10);
    p->aiBehaviour = 13;
    aiScratch.roleSlot13 = 10;
    matchState.defenceLineX[1] = -3000.0f;
    place(10, -4100.0f, 5000.0f);
    place(11, -1000.0f, 0.0f);
    setBall(-1000.0f, 0.0f);
    ballObject.direction = 0;   // travelling away from him
    ballObject.contactKind = 0;
    float x[2];
    for (int unpressed = 0; unpressed < 2; unpressed++) {
        cpuSides.holderUnpressed[0] = static_cast<uint8_t>(unpressed);
        p->aiStep = 1;
        p->aiWork[0] = 0;
        p->aiWork[1] = 1;
        p->aiWork[2] = 0;
        p->aiWork[3] = 6;
        turn(p);
        x[unpressed] = tx();
        EXPECT_EQ(p->aiWork[2], 0);
    }
    cpuSides.holderUnpressed[0] = 0;
    EXPECT_FLOAT_EQ(x[1] - x[0], 2048.0f);
}

// The striker's offside guard: 144 short of the line it pulls him back to
// 256 short; an opponent within 2048 lets him stand 16 short, unless his
// record lets him gamble on the line.
TEST_F(Attack, LeadStrikerOffsideGuardLetsAPressedStrikerCloserToTheLine)
{
    PlayerObject *p = player(10);
    p->aiBehaviour = 13;
    aiScratch.roleSlot13 = 10;
    MatchPlayerRecord *rec = mtPlayerRecordOf(p);
    ASSERT_NE(rec, nullptr);
    const uint32_t keep = rec->abilityWords[8];
    const float L = -3000.0f;
    matchState.defenceLineX[1] = L;
    place(11, -8000.0f, -6000.0f);
    setBall(-8000.0f, -6000.0f);
    // short: how far short of the line he stands; the guard wakes 16 short
    // of it when pressed, else 144 short.
    const struct {
        bool opponentNear, gamble;
        float shortOf;
        int32_t guard;
    } rows[] = {{false, false, 100.0f, 4}, {true, false, 100.0f, 0},  {true, true, 100.0f, 4},
                {true, false, 16.0f, 0},   {true, false, 15.0f, 4},   {false, false, 144.0f, 0},
                {false, false, 143.0f, 4}};
    for (const auto &r : rows) {
        rec->abilityWords[8] = r.gamble ? keep | (1u << 19) : keep & ~(1u << 19);
        place(10, L - r.shortOf, 5000.0f);
        place(20, r.opponentNear ? L + 500.0f : 9000.0f, 5500.0f);
        p->aiStep = 1;
        p->aiWork[1] = 1;
        p->aiWork[2] = 0;
        p->aiWork[3] = 6;
        turn(p);
        EXPECT_EQ(p->aiWork[2], r.guard) << r.opponentNear << r.gamble << " " << r.shortOf;
        if (r.guard) {
            EXPECT_FLOAT_EQ(tx(), L - 256.0f) << r.opponentNear << r.gamble << " " << r.shortOf;
        }
    }
    rec->abilityWords[8] = keep;
}

// The lead striker's dash ends on the turn his age reaches 16, or with the
// ball more than 4096 away; until then he runs on.
TEST_F(Attack, LeadStrikerDashEndsAtSixteenTurnsOrWithTheBallFar)
{
    PlayerObject *p = player(10);
    p->aiBehaviour = 13;
    place(10, 0.0f, 3000.0f);
    const struct {
        int32_t age;
        float ballX;
        bool ends;
    } rows[] = {{14, 2000.0f, false}, {15, 2000.0f, true}, {1, 4000.0f, false}, {1, 4200.0f, true}};
    for (const auto &r : rows) {
        setBall(r.ballX, 3000.0f);
        p->aiBehaviour = 13;
        p->aiStep = 2;
        p->aiWork[1] = r.age;
        turn(p);
        EXPECT_EQ(p->aiBehaviour != 13, r.ends) << r.age << " " << r.ballX;
    }
}

// The lead striker's lane turn draws the same number of times whatever
// decides: with an owner both qualifying tests draw, also when a flag
// qualifies him or he stands short of the line and far from the ball, and
// the cross draw is made whatever the owner does (or with no owner).
TEST_F(Attack, LeadStrikerDrawsItsChancesWhateverDecidesThem)
{
    PlayerObject *p = player(10);
    p->aiBehaviour = 13;
    MatchPlayerRecord *rec = mtPlayerRecordOf(p);
    ASSERT_NE(rec, nullptr);
    const uint32_t keep4 = rec->abilityWords[4];
    const struct {
        const char *what;
        uint8_t owner;
        bool flag30;
        int draws;
    } rows[] = {
        {"owner, qualified by the flag", 11, true, 3},
        {"owner, short of the line and far from the ball", 11, false, 3},
        {"no owner: the cross draw alone", 0, false, 1},
    };
    p->ai.arcRunStage = 1;   // keeps the pace update, which draws too, out of the count
    matchState.defenceLineX[1] = 6000.0f;
    place(10, -4000.0f, 5000.0f);
    place(11, 4000.0f, 0.0f);
    setBall(4000.0f, 0.0f);
    for (const auto &r : rows) {
        rec->abilityWords[4] = r.flag30 ? keep4 | (1u << 30) : keep4 & ~(1u << 30);
        matchState.ballOwnerId = r.owner;
        aiScratch.roleSlot13 = 10;
        p->aiStep = 1;
        p->aiWork[0] = 0;
        p->aiWork[1] = 1;
        p->aiWork[2] = 0;
        p->aiWork[3] = 6;
        gameSettings.matchFrame = p->id;
        perceive();
        mtRandomSeedSet(7);
        const uint32_t from = matchRandomSeed;
        aiBehaviourTable[13](p);
        EXPECT_EQ(p->aiStep, 1) << r.what;
        EXPECT_EQ(drawsSince(from), r.draws) << r.what;
    }
    rec->abilityWords[4] = keep4;
    matchState.ballOwnerId = 11;
    p->ai.arcRunStage = 0;
}

// Holding on the line: with the ball owned he aims 512 beyond the line
// predicted 44 frames ahead; with the ball loose and the lane open he stays
// on it, or 192 short when his record says so.
TEST_F(Attack, LineHolderStaysOnThePredictedLineWhenTheBallIsLoose)
{
    PlayerObject *p = player(10);
    p->aiBehaviour = 18;
    MatchPlayerRecord *rec = mtPlayerRecordOf(p);
    ASSERT_NE(rec, nullptr);
    const uint32_t keep = rec->abilityWords[8];
    for (int id = 12; id <= 22; id++)   // the opponents all behind him
        place(id, -9000.0f, -7000.0f + 1400.0f * static_cast<float>(id - 12));
    place(10, 2000.0f, 0.0f);
    setBall(-2000.0f, 3000.0f);
    ballObject.contactKind = 0;
    const float l44 = aiPredictedLastLine(1, 44);
    const struct {
        uint8_t owner;
        bool flag;
        float want;
    } rows[] = {{11, false, l44 + 512.0f}, {0, false, l44}, {0, true, l44 - 192.0f}};
    for (const auto &r : rows) {
        matchState.ballOwnerId = r.owner;
        rec->abilityWords[8] = r.flag ? keep | (1u << 19) : keep & ~(1u << 19);
        perceive();
        ASSERT_EQ(aiLaneToGoalOpen(p), 1);
        p->aiStep = 1;
        p->aiWork[0] = 0;
        p->aiWork[1] = 5;
        turn(p);
        EXPECT_FLOAT_EQ(tx(), r.want) << int(r.owner) << r.flag;
    }
    rec->abilityWords[8] = keep;
}

// The runner in behind turns back on his timed check unless he is more
// than 512 short of the line, still moving and not yet at his point.
TEST_F(Attack, RunnerInBehindTurnsBackNearTheLineOrWhenHeStops)
{
    PlayerObject *p = player(10);
    p->aiBehaviour = 21;
    const float L = 3000.0f;
    matchState.defenceLineX[1] = L;
    const struct {
        float shortBy;
        int32_t speed;
        int32_t step;
    } rows[] = {{1000.0f, 1, 1}, {1000.0f, 0, 3}, {400.0f, 1, 3}};
    for (const auto &r : rows) {
        place(10, L - r.shortBy, 4000.0f);
        p->speed = r.speed;
        p->aiStep = 1;
        p->aiWork[0] = 1;
        p->aiWork[1] = 1;
        turn(p);
        EXPECT_EQ(p->aiStep, r.step) << r.shortBy << " " << r.speed;
    }
}

// A side-stepping runner in behind drops his lane on his timed check when
// the ball lies more than 2909.6667 across from him or less than 2048 along
// the pitch; otherwise he keeps it.
TEST_F(Attack, RunnerInBehindDropsHisLaneNearTheBallOrFarAcross)
{
    PlayerObject *p = player(10);
    p->aiBehaviour = 21;
    const struct {
        float dx, dz;
        int32_t lane;
    } rows[] = {{1000.0f, 2000.0f, 0}, {3000.0f, 2000.0f, 1}, {3000.0f, 2910.0f, 0}, {3000.0f, 2909.5f, 1}};
    for (const auto &r : rows) {
        place(10, 2000.0f, 0.0f);
        setBall(2000.0f + r.dx, r.dz);
        ballObject.direction = static_cast<uint16_t>(mtAngleTo(p->posX, p->posZ, ballObject.posX, ballObject.posZ));
        p->aiStep = 2;
        p->aiWork[0] = 1;
        p->aiWork[1] = 1;
        p->aiWork[2] = 1;
        turn(p);
        ASSERT_EQ(p->aiBehaviour, 21);
        ASSERT_EQ(p->aiStep, 2) << r.dx << " " << r.dz;
        EXPECT_EQ(p->aiWork[2], r.lane) << r.dx << " " << r.dz;
    }
    ballObject.direction = 0;
}

// The space seeker's side: position codes 2-4 look to one side, 6-8 to the
// other, the rest away from their touchline; free either way he drifts.
TEST_F(Attack, SpaceSeekerDriftsToTheSideOfHisPositionCode)
{
    PlayerObject *p = player(9);
    p->aiBehaviour = 22;
    mtAiSup.positionCode = attFixedCode;
    const struct {
        int32_t code;
        float z;
        int32_t step;
    } rows[] = {{3, 2000.0f, 3}, {3, -2000.0f, 3}, {7, -2000.0f, 2}, {0, 2000.0f, 2}, {0, -2000.0f, 3}};
    for (const auto &r : rows) {
        g_attCode = r.code;
        place(9, -9000.0f, r.z);   // clear of his team-mates
        p->aiStep = 1;
        p->aiWork[0] = 1;
        turn(p);
        EXPECT_EQ(p->aiStep, r.step) << r.code << " " << r.z;
        EXPECT_FLOAT_EQ(tz(), r.z + (r.step == 3 ? -1536.0f : 1536.0f)) << r.code << " " << r.z;
    }
}

// The striker on the predicted line keeps 2560 ahead of the ball: the ball
// within 2560 of his point (the line predicted 22 frames ahead plus 2048)
// moves the point 2560 beyond the ball.
TEST_F(Attack, OffsideStrikerKeeps2560AheadOfTheBall)
{
    PlayerObject *p = player(10);
    p->aiBehaviour = 30;
    const float l22 = aiPredictedLastLine(1, 22);
    const struct {
        float ballX, want;
    } rows[] = {{l22 + 600.0f, l22 + 3160.0f}, {l22 - 252.0f, l22 + 2308.0f}, {l22 - 952.0f, l22 + 2048.0f}};
    for (const auto &r : rows) {
        setBall(r.ballX, 0.0f);
        p->aiStep = 1;
        p->aiWork[0] = 0;
        p->aiWork[1] = 5;
        turn(p);
        EXPECT_FLOAT_EQ(tx(), r.want) << r.ballX;
    }
}

// The line holder of ability 100 stops 256 short of the line predicted 44
// frames ahead once 4 x 100 + his x passes 9241, else aims 512 beyond it;
// a ball travelling 81/256 or more off his direction of play holds that
// point back to the line itself.
TEST_F(Attack, LineHolderByHisAbilityAndTheBallsTravel)
{
    PlayerObject *p = player(10);
    MatchPlayerRecord *rec = mtPlayerRecordOf(p);
    ASSERT_NE(rec, nullptr);
    const uint32_t keep = forwardOfAbility100(p, rec);
    ASSERT_EQ(aiS(p, 0, 4, 20), 100);
    p->aiBehaviour = 18;
    const float l44 = aiPredictedLastLine(1, 44);
    matchState.defenceLineX[1] = 5000.0f;   // the line now, short of the point
    const float L = matchState.defenceLineX[1];
    ASSERT_GT(l44 + 512.0f, L);
    const struct {
        float x;
        int32_t travel;   // the ball's direction
        float want;
    } rows[] = {
        {8841.5f, 0, l44 - 256.0f}, {8841.0f, 0, l44 + 512.0f}, {2000.0f, 81 * 256, L}, {2000.0f, 81 * 256 - 1, l44 + 512.0f},
    };
    for (const auto &r : rows) {
        place(10, r.x, 0.0f);
        ballObject.direction = static_cast<uint16_t>(r.travel);
        p->aiStep = 1;
        p->aiWork[0] = p->aiWork[2] = 0;
        p->aiWork[1] = 5;
        turn(p);
        ASSERT_EQ(p->aiBehaviour, 18);
        EXPECT_FLOAT_EQ(tx(), r.want) << r.x << " " << r.travel;
    }
    ballObject.direction = 0;
    rec->abilityWords[0] = keep;
}

// The striker on the predicted line keeps e = 1024 - 3v behind the line
// once he stands more than e short of it.
TEST_F(Attack, OffsideStrikerStaysItsMarginShortOfTheLine)
{
    PlayerObject *p = player(10);
    p->aiBehaviour = 30;
    const float L = matchState.defenceLineX[1];
    const float e = static_cast<float>(1024 - 3 * aiS(p, 5, 0, 40));
    const float l22 = aiPredictedLastLine(1, 22);
    ASSERT_LT(L - e + 0.5f, l22);
    const struct {
        float x, want;
    } rows[] = {{L - e + 0.5f, L - e}, {L - e - 0.5f, l22 + 2048.0f}};
    for (const auto &r : rows) {
        place(10, r.x, 0.0f);
        p->aiStep = 1;
        p->aiWork[0] = 0;
        p->aiWork[1] = 5;
        turn(p);
        ASSERT_EQ(p->aiBehaviour, 30);
        EXPECT_FLOAT_EQ(tx(), r.want) << r.x;
    }
}

// A crowded space seeker looks for a team-mate in the cone around his
// direction of play less a quarter turn, seen from 512 behind him: the cone
// count's 32 widens by 3 within 2048 and by 5 within 1024, so a team-mate
// 33 off at 1500 or 36 off at 900 sends him wide (step 4).
TEST_F(Attack, SpaceSeekerConeBehindHimWidensForNearTeamMates)
{
    PlayerObject *p = player(9);
    const struct {
        float dist, bin;
        int32_t step;
    } rows[] = {{1500.0f, 33.5f, 4}, {1500.0f, 35.5f, 2}, {900.0f, 36.5f, 4}, {900.0f, 37.5f, 2}};
    for (const auto &r : rows) {
        SetUp();
        p->aiBehaviour = 22;
        p->aiStep = 2;
        p->aiWork[0] = 1;
        p->aiWork[1] = 0;
        place(9, -9000.0f, 3000.0f);
        p->aimDir = 0;
        const float ox = p->posX - 512.0f, oz = p->posZ;
        const int32_t cone = -8192;
        const int32_t a = (cone - static_cast<int32_t>(r.bin * 256.0f)) & 0xffff;
        place(6, ox + static_cast<float>(mtCosMul(a, static_cast<int32_t>(r.dist))),
              oz + static_cast<float>(mtSinMul(a, static_cast<int32_t>(r.dist))));
        ASSERT_EQ(mtAngleDiff8(cone, mtAngleTo(ox, oz, player(6)->posX, player(6)->posZ)), static_cast<int32_t>(r.bin));
        turn(p);
        ASSERT_EQ(p->aiBehaviour, 22);
        EXPECT_EQ(p->aiStep, r.step) << r.dist << " " << r.bin;
    }
}

// The strikers on the line compare and limit their places to the unit, a
// position or point half a unit past a bound counting as past it: the line
// holder's |z| 5160 and his corner test from |z| 4136, the runner in
// behind's |x| 10649, the space seeker's |x| 9241, the line support's |z|
// 5160 and the striker on the predicted line's |x| 11801.
TEST_F(Attack, StrikersOnTheLineBoundTheirPlacesExactly)
{
    PlayerObject *p = player(10);
    // 18 on the line at z 5160.5: drawn back onto 5160.
    p->aiBehaviour = 18;
    p->aiStep = 1;
    p->aiWork[0] = p->aiWork[2] = 0;
    p->aiWork[1] = 5;
    place(10, 2000.0f, 5160.5f);
    turn(p);
    ASSERT_EQ(p->aiBehaviour, 18);
    EXPECT_FLOAT_EQ(tz(), 5160.0f);

    // 18 at z 4136.5 with two team-mates in the cone toward the far corner
    // (and one in the box beside him) moves in from the touchline (step 4).
    p->aiStep = 1;
    p->aiWork[0] = p->aiWork[2] = 0;
    p->aiWork[1] = 1;
    place(10, 2000.0f, 4136.5f);
    place(9, 2000.0f, 2600.0f);
    place(7, 2000.0f + 11465.0f * 0.3f, 4136.5f + 4592.5f * 0.3f);
    place(8, 2000.0f + 11465.0f * 0.5f, 4136.5f + 4592.5f * 0.5f);
    turn(p);
    ASSERT_EQ(p->aiBehaviour, 18);
    EXPECT_EQ(p->aiStep, 4);

    // 21 coming across 1024 beyond a line at 9625.5: limited to 10649.
    SetUp();
    p->aiBehaviour = 21;
    p->aiStep = 4;
    p->aiWork[0] = 1;
    p->aiWork[1] = 5;
    p->aiWork[3] = 0;
    matchState.defenceLineX[1] = 9625.5f;
    place(10, 2000.0f, 0.0f);
    setBall(0.0f, 4000.0f);
    turn(p);
    ASSERT_EQ(p->aiBehaviour, 21);
    EXPECT_FLOAT_EQ(tx(), 10649.0f);

    // 23 held 1792 from a ball at z -3368.5 (his place lies far out on
    // that side): limited to -5160.
    SetUp();
    p->aiBehaviour = 23;
    p->aiStep = 1;
    p->aiWork[3] = 0;
    p->aiWork[4] = 5;
    place(10, 2000.0f, -2000.0f);
    setBall(0.0f, -3368.5f);
    turn(p);
    ASSERT_EQ(p->aiBehaviour, 23);
    EXPECT_FLOAT_EQ(tz(), -5160.0f);

    // 30 kept 2560 ahead of a ball at x 9241.5: limited to 11801.
    SetUp();
    p->aiBehaviour = 30;
    p->aiStep = 1;
    p->aiWork[0] = 0;
    p->aiWork[1] = 5;
    place(10, 2000.0f, 0.0f);
    setBall(9241.5f, 0.0f);
    perceive();
    const float l22 = aiPredictedLastLine(1, 22);
    ASSERT_LT(std::fabs(l22 + 2048.0f - 9241.5f), 2560.0f);
    turn(p);
    ASSERT_EQ(p->aiBehaviour, 30);
    EXPECT_FLOAT_EQ(tx(), 11801.0f);

    // 22 at x 9241.5 with the ball travelling back: 512 short of the line.
    SetUp();
    p->aiBehaviour = 22;
    p->aiStep = 1;
    p->aiWork[0] = 1;
    p->aiWork[1] = 0;
    place(10, 9241.5f, 0.0f);
    p->aimDir = 0;
    ballObject.direction = 0x8000;
    perceive();
    const float l44 = aiPredictedLastLine(1, 44);
    turn(p);
    ballObject.direction = 0;
    ASSERT_EQ(p->aiBehaviour, 22);
    EXPECT_FLOAT_EQ(tx(), l44 - 512.0f);
}

// The wide runner and the lead striker compare and limit their places to the
// unit: half a unit past a bound is past it.
TEST_F(Attack, WideRunnerAndLeadStrikerBoundTheirPlacesExactly)
{
    // The wide runner 8729.5 across from the ball cuts inside (step 4).
    PlayerObject *w = player(7);
    w->aiBehaviour = 9;
    aiScratch.supportRunner1 = 7;
    place(7, 0.0f, 4400.0f);
    setBall(-3000.0f, 4400.0f - 8729.5f);
    w->aiStep = 2;
    w->aiWork[1] = 1;
    turn(w);
    ASSERT_EQ(w->aiBehaviour, 9);
    EXPECT_EQ(w->aiStep, 4);
    EXPECT_EQ(w->aiWork[1], 8);

    // The lead striker's point drawn in from z 5928.5 lies at 5160.5:
    // limited to 5160.
    SetUp();
    PlayerObject *p = player(10);
    p->aiBehaviour = 13;
    aiScratch.roleSlot13 = 10;
    matchState.defenceLineX[1] = -3000.0f;
    cpuSides.holderUnpressed[0] = 0;
    place(10, -4100.0f, 5928.5f);
    place(11, -1000.0f, 0.0f);
    setBall(-1000.0f, 0.0f);
    ballObject.direction = 0;
    ballObject.contactKind = 0;
    p->aiStep = 1;
    p->aiWork[0] = 0;
    p->aiWork[1] = 24;   // his last turn in step 1: no keeping clear after it
    p->aiWork[2] = 0;
    p->aiWork[3] = 6;
    turn(p);
    ASSERT_EQ(p->aiBehaviour, 13);
    EXPECT_FLOAT_EQ(tz(), 5160.0f);

    // Beyond a line at 10777.5 his offside guard pulls him back to 10649.5:
    // limited to 10649.
    SetUp();
    p->aiBehaviour = 13;
    aiScratch.roleSlot13 = 10;
    matchState.defenceLineX[1] = 10777.5f;
    place(11, -8000.0f, -6000.0f);
    setBall(-8000.0f, -6000.0f);
    place(10, 11000.0f, 5000.0f);
    p->aiStep = 1;
    p->aiWork[1] = 1;
    p->aiWork[2] = 0;
    p->aiWork[3] = 6;
    turn(p);
    ASSERT_EQ(p->aiBehaviour, 13);
    EXPECT_EQ(p->aiWork[2], 4);
    EXPECT_FLOAT_EQ(tx(), 10649.0f);
}

// A crowded midfield runner beyond the line turns from the goal toward his
// own goal by 24 units for each unit beyond it, plus 8192, the fraction of
// the distance included: 16.9 beyond gives 8597, one table step past 8576.
TEST_F(Attack, CrowdedMidfieldRunnerBeyondTheLineTurnsByHisDistanceBeyondIt)
{
    PlayerObject *p = player(8);
    p->aiBehaviour = 15;
    matchState.defenceLineX[1] = 3000.0f;
    place(17, 0.0f, 9000.0f);
    place(8, 3016.9f, 0.0f);
    setBall(0.0f, 5000.0f);
    p->aiStep = 4;
    p->aiWork[1] = 5;
    turn(p);
    ASSERT_EQ(p->attackGoalAngle, 0);
    ASSERT_EQ(p->ownGoalAngle, 0x8000);
    EXPECT_FLOAT_EQ(tx(), 3016.9f + static_cast<float>(mtCosMul(0x10000 - 8597, 2048)));
    EXPECT_FLOAT_EQ(tz(), static_cast<float>(mtSinMul(0x10000 - 8597, 2048)));
}

// Square support stands a tenth of the ball's x behind the ball.
TEST_F(Attack, SquareSupportStandsATenthOfTheBallsXBehindIt)
{
    PlayerObject *p = player(8);
    p->aiBehaviour = 19;
    aiScratch.roleSlot19 = 8;
    for (const auto &r : {std::pair<float, float>{9000.0f, 8100.0f}, {-3000.0f, -3300.0f}}) {
        setBall(r.first, 0.0f);
        p->aiStep = 2;
        p->aiWork[0] = 0;
        p->aiWork[1] = 5;
        p->aiWork[3] = matchState.padFocusId[0][0];   // still his side's nearest
        turn(p);
        EXPECT_FLOAT_EQ(tx(), r.second) << r.first;
    }
}

// Offering an angle to a holder 1000 away, he goes 3072 out from him along
// the free line.
TEST_F(Attack, AngleOfferIsAtLeast3072FromTheHolder)
{
    PlayerObject *p = player(8);
    p->aiBehaviour = 17;
    place(11, -6000.0f, 0.0f);
    place(8, -5000.0f, 0.0f);
    p->aiStep = 0;
    turn(p);
    EXPECT_EQ(p->aiWork[2], 3);
    EXPECT_NEAR(std::hypot(tx() + 6000.0f, tz()), 3072.0f, 1.0f);
}

// Team-mates in a box around a point count the player himself when he
// stands in it: one other man beside him already crowds the angle offer,
// two crowd the midfield runner, and a support point he stands on himself
// is not free of team-mates.
TEST_F(Attack, SupportBoxCountsIncludeThePlayerHimself)
{
    for (int id = 2; id <= 10; id++)
        place(id, -11000.0f, -8000.0f + 100.0f * static_cast<float>(id));
    PlayerObject *p = player(8);
    p->outfield = 12;
    const auto start = [p](uint8_t behaviour, uint8_t step, float x, float z) {
        p->aiBehaviour = behaviour;
        p->aiStep = step;
        p->aiWork[0] = 0;
        p->aiWork[1] = 1;   // the timer runs out this turn
        place(8, x, z);
    };
    // Angle offer: himself and one other in the 1280-box -> clear the crowd.
    place(11, -8000.0f, 0.0f);
    start(17, 1, -5000.0f, 0.0f);
    p->aiWork[2] = 3;
    p->aiWork[3] = 11;
    place(7, -4500.0f, 500.0f);
    turn(p);
    EXPECT_EQ(p->aiStep, 2) << "offer";
    place(7, -11000.0f, -7300.0f);

    // Midfield runner: himself and two others in the 1536-box -> turn.
    start(15, 1, -5000.0f, 0.0f);
    p->aiWork[1] = 5;
    place(7, -4500.0f, 500.0f);
    place(6, -5500.0f, -500.0f);
    turn(p);
    EXPECT_EQ(p->aiStep, 4) << "runner";
    place(7, -11000.0f, -7300.0f);
    place(6, -11000.0f, -7400.0f);

    // Support from behind: he stands in the box beside the ball himself,
    // so it is not free of team-mates and he does not go square.
    aiScratch.roleSlot19 = 8;
    start(19, 1, -500.0f, 1500.0f);
    p->aiWork[3] = matchState.padFocusId[0][0];
    turn(p);
    EXPECT_EQ(p->aiStep, 1) << "behind";
    // Ahead and wide: himself and one other at the point -> straight ahead.
    start(19, 3, 1000.0f, -1000.0f);
    p->aiWork[3] = matchState.padFocusId[0][0];
    place(7, 2000.0f, -2000.0f);
    turn(p);
    EXPECT_EQ(p->aiStep, 4) << "wide";
    aiScratch.roleSlot19 = 0;
}

// The same box counts in the runners' and the wide players' behaviours:
// he counts himself, so one man beside him makes two, and a box he stands
// in himself is never empty of team-mates.
TEST_F(Attack, RunnerBoxCountsIncludeThePlayerHimself)
{
    for (int id = 2; id <= 10; id++)
        place(id, -11000.0f, -8000.0f + 100.0f * static_cast<float>(id));
    PlayerObject *p = player(8);
    p->outfield = 12;
    p->ai.homeZ = 1000.0f;
    aiScratch.teamRole[8] = 3;
    p->ai.markedById = 20;
    const float nan = std::nanf("");
    const struct {
        const char *what;
        uint8_t behaviour, step;
        int32_t work1, work4;
        int mates;          // beside him at (+dx, +dz), a second at (+dx, -dz)
        float dx, dz;
        int32_t wantStep;   // -1: the behaviour has ended
        float wantZ;        // the target z, when the row checks it
    } rows[] = {
        {"run in behind: crowd of 2 in 1536", 21, 1, 5, 0, 1, 1000.0f, 1000.0f, 2, nan},
        {"space seeker: 2 in 1536 keep the wide z", 22, 4, 0, 0, 1, 1000.0f, 1000.0f, 4, 2536.0f},
        {"line support: 2 in 2048", 23, 1, 0, 1, 1, 1500.0f, 1500.0f, 2, nan},
        {"line hold: the box he stands in", 18, 0, 0, 0, 0, 0.0f, 0.0f, 1, nan},
        {"marker slip run: 2 in 1024", 28, 6, 0, 0, 1, 700.0f, 700.0f, 1, nan},
        {"off a defender: 3 in 2048 end it", 33, 1, 1, 0, 2, 1500.0f, 1500.0f, -1, nan},
        {"overlap: the box he stands in", 34, 2, 1, 0, 0, 0.0f, 0.0f, 2, nan},
    };
    for (const auto &r : rows) {
        place(6, -11000.0f, -7400.0f);
        place(7, -11000.0f, -7300.0f);
        place(8, -2000.0f, 1000.0f);
        if (r.mates >= 1)
            place(7, -2000.0f + r.dx, 1000.0f + r.dz);
        if (r.mates >= 2)
            place(6, -2000.0f + r.dx, 1000.0f - r.dz);
        p->aiBehaviour = r.behaviour;
        p->aiStep = r.step;
        for (int32_t &w : p->aiWork)
            w = 0;
        p->aiWork[1] = r.work1;
        p->aiWork[2] = 20;
        p->aiWork[4] = r.work4;
        turn(p);
        if (r.wantStep < 0) {
            EXPECT_NE(p->aiBehaviour, r.behaviour) << r.what;
            continue;
        }
        EXPECT_EQ(p->aiBehaviour, r.behaviour) << r.what;
        EXPECT_EQ(p->aiStep, r.wantStep) << r.what;
        if (!std::isnan(r.wantZ)) {
            EXPECT_FLOAT_EQ(tz(), r.wantZ) << r.what;
        }
    }

    // Screen: learn his point (x, z) on a turn that keeps his push, then
    // stand with one other man 1024 ahead of it and 1024 toward the ball:
    // every box of the push test holds the two of them, so the last one
    // (ahead and toward the ball) decides.
    setBall(-5000.0f, 2000.0f);
    p->aiBehaviour = 20;
    p->aiStep = 1;
    for (int32_t &w : p->aiWork)
        w = 0;
    p->aiWork[2] = 5;
    place(8, -10000.0f, 0.0f);
    place(6, -11000.0f, -7400.0f);
    place(7, -11000.0f, -7300.0f);
    turn(p);
    ASSERT_EQ(p->aiWork[0], 0);
    const float px = tx() + 1024.0f, pz = tz() + 1024.0f * (2000.0f > tz() ? 1.0f : -1.0f);
    place(8, px, pz);
    place(7, px + 100.0f, pz);
    p->ai.passGrade = 1;   // leaves out the count of men behind him
    p->aiWork[2] = 0;
    turn(p);
    EXPECT_EQ(p->aiWork[0], 3) << "screen";
    p->ai.passGrade = 0;
    setBall(0.0f, 0.0f);
    place(7, -11000.0f, -7300.0f);

    // Lead striker's lane: with an opponent near, the box around him (drawn
    // toward the middle) holds himself, so the lane is chosen by the
    // opponents' boxes beside him: none above him gives lane 2.
    MatchPlayerRecord *own = mtPlayerRecordOf(p), *holder = mtPlayerRecordOf(player(11));
    ASSERT_NE(own, nullptr);
    ASSERT_NE(holder, nullptr);
    const uint32_t keepOwn = own->abilityWords[4], keepHolder = holder->abilityWords[5];
    own->abilityWords[4] &= ~(1u << 28);
    holder->abilityWords[5] &= ~((1u << 27) | (1u << 28));
    aiScratch.roleSlot13 = 8;
    place(8, -2000.0f, -1000.0f);
    place(20, -200.0f, -1000.0f);
    p->aiBehaviour = 13;
    p->aiStep = 1;
    for (int32_t &w : p->aiWork)
        w = 0;
    turn(p);
    EXPECT_EQ(p->aiWork[0], 2) << "lead striker";
    aiScratch.roleSlot13 = 0;
    own->abilityWords[4] = keepOwn;
    holder->abilityWords[5] = keepHolder;
    aiScratch.teamRole[8] = 0;
    p->ai.markedById = 0;
}

// The holder's support ahead: wide (step 3) at five sixths of the ball's
// z pushed 1536 further out and pulled halfway back from beyond 5160;
// straight (step 4) at three quarters of it, 2048 ahead of the ball.
TEST_F(Attack, SupportAheadPointsByStep)
{
    for (int id = 2; id <= 10; id++)
        place(id, -11000.0f, -8000.0f + 100.0f * static_cast<float>(id));
    for (int id = 13; id <= 22; id++)
        place(id, 11000.0f, -8000.0f + 100.0f * static_cast<float>(id));
    PlayerObject *p = player(8);
    aiScratch.roleSlot19 = 8;
    const struct {
        uint8_t step;
        float ballZ, wantX, wantZ;
    } rows[] = {
        {3, 8000.0f, 4536.0f, 7348.0f},
        {3, -8000.0f, 4536.0f, -7348.0f},
        {4, 8000.0f, 5048.0f, 6000.0f},
        {4, 3000.0f, 5048.0f, 4024.0f},   // 2250 is within 1024: pushed out
    };
    for (const auto &r : rows) {
        setBall(3000.0f, r.ballZ);
        place(8, 1000.0f, r.ballZ / 2.0f);
        p->aiBehaviour = 19;
        p->aiStep = r.step;
        p->aiWork[0] = 0;
        p->aiWork[1] = 5;
        p->aiWork[2] = 0;
        p->aiWork[3] = matchState.padFocusId[0][0];
        turn(p);
        ASSERT_EQ(p->aiBehaviour, 19) << int(r.step) << " " << r.ballZ;
        EXPECT_FLOAT_EQ(p->targetX, r.wantX) << int(r.step) << " " << r.ballZ;
        EXPECT_FLOAT_EQ(p->targetZ, r.wantZ) << int(r.step) << " " << r.ballZ;
    }
    aiScratch.roleSlot19 = 0;
}

// Ahead of the holder in attack band 1, a run bent around an opponent on
// the line from the ball takes the direction of play (k 2048) when the
// holder's line to the point runs straight across, within 24 (of 256 a
// turn) of 16384 or 49152; at 25 off the opponent's side bends it (2560).
TEST_F(Attack, SupportBentRunStraightAcrossTakesThePlayDirection)
{
    for (int id = 2; id <= 10; id++)
        place(id, -11000.0f, -8000.0f + 100.0f * static_cast<float>(id));
    for (int id = 13; id <= 22; id++)
        place(id, 11000.0f, -8000.0f + 100.0f * static_cast<float>(id));
    PlayerObject *p = player(8), *o = player(11);
    aiScratch.roleSlot19 = 8;
    referenceOnBallPath();
    // The straight point ahead of the ball at (5000, 8000) is (7048, 6000);
    // the opponent stands on the line from the ball through it.
    const float px = 7048.0f, pz = 6000.0f;
    const struct {
        int32_t base, off, want8, turn;
    } rows[] = {
        {16384, 6272, 24, -2048}, {16384, -6272, 24, -2048}, {16384, 6528, 25, 2560},
        {49152, 6272, 24, 2048},  {49152, -6272, 24, 2048},  {49152, -6528, 25, -2560},
    };
    for (const auto &r : rows) {
        float rad = static_cast<float>(r.base + r.off) * 6.28318531f / 65536.0f;
        float ox = px - 3000.0f * std::cos(rad), oz = pz + 3000.0f * std::sin(rad);
        int32_t h = mtAngleTo(ox, oz, px, pz);
        ASSERT_EQ(mtAngleDiff8(h, r.base), r.want8) << r.base << " " << r.off;
        setBall(5000.0f, 8000.0f);
        place(11, ox, oz);
        place(15, 7662.0f, 5400.0f);
        place(8, 3000.0f, 4500.0f);
        p->aimDir = 0;
        p->aiBehaviour = 19;
        p->aiStep = 4;
        p->aiWork[0] = 0;
        p->aiWork[1] = 5;
        p->aiWork[2] = 0;
        p->aiWork[3] = matchState.padFocusId[0][0];
        turn(p);
        ASSERT_EQ(p->aiBehaviour, 19) << r.base << " " << r.off;
        ASSERT_TRUE(cpuPlayInAttackBand1(p));
        int32_t got = mtAngleTo(o->posX, o->posZ, tx(), tz());
        EXPECT_LE(mtAngleDiff(got, (h + r.turn) & 0xffff), 128) << r.base << " " << r.off << " " << h << " " << got;
    }
    aiScratch.roleSlot19 = 0;
}

// Covering a team-mate's place ends once he is within reach of it (3072
// with the ball, 2048 without), and after 128 turns in any case.
TEST_F(Attack, CoverEndsWithinReachOrAfter128Turns)
{
    PlayerObject *p = player(8), *m = player(10);
    const struct {
        bool defending;
        float gap;
        int32_t age;
        uint8_t want;
    } rows[] = {
        {false, 3000.0f, 0, 2}, {false, 3100.0f, 0, 1},  {true, 2000.0f, 0, 2},
        {true, 2100.0f, 0, 1},  {false, 5000.0f, 128, 2}, {false, 5000.0f, 127, 1},
    };
    for (const auto &r : rows) {
        matchState.sideDefending[p->team & 1] = r.defending ? 1 : 0;
        matchState.sideDefending[player(13)->team & 1] = r.defending ? 0 : 1;
        place(8, -4000.0f, 0.0f);
        place(10, -4000.0f + r.gap, 0.0f);
        p->aiBehaviour = 16;
        p->aiStep = 1;
        p->aiWork[0] = m->id;
        p->aiWork[1] = r.age;
        turn(p);
        EXPECT_EQ(p->aiStep, r.want) << r.defending << " " << r.gap << " " << r.age;
    }
    matchState.sideDefending[p->team & 1] = 0;
    matchState.sideDefending[player(13)->team & 1] = 1;
}

// Deep near the goal line the midfield runner aims 1024 beyond the
// opponents' line, but never beyond 11033.
TEST_F(Attack, MidfieldRunnerDeepNearTheGoalLineStopsAt11033)
{
    PlayerObject *p = player(8);
    aiScratch.roleSlot15[0] = 8;
    for (const auto &r : {std::pair<float, float>{10000.0f, 11024.0f}, {10050.0f, 11033.0f}, {10500.0f, 11033.0f}}) {
        matchState.defenceLineX[1] = r.first;
        place(8, 5000.0f, 3000.0f);
        p->aiBehaviour = 15;
        p->aiStep = 6;
        p->aiWork[0] = 0;
        p->aiWork[1] = 5;
        turn(p);
        EXPECT_FLOAT_EQ(tx(), r.second) << r.first;
        EXPECT_FLOAT_EQ(tz(), 1500.0f) << r.first;
    }
    aiScratch.roleSlot15[0] = 0;
}

// A midfield runner beyond the opponents' line with the ball behind him is
// sent back to his place when his timer runs out at age 48 or more, in
// depth band 2, or with the ball level or ahead; the holder of the side's
// slot only when his side loses the ball.
TEST_F(Attack, MidfieldRunnerIsSentBackByAgeBandAndBall)
{
    PlayerObject *p = player(8);
    referenceOnBallPath();
    matchState.defenceLineX[1] = 3000.0f;
    const struct {
        int32_t age;
        float ballX, posX;
        bool slot, defending;
        uint8_t want;
    } rows[] = {
        {46, 7000.0f, 7500.0f, false, false, 1}, {47, 7000.0f, 7500.0f, false, false, 2},
        {47, 7000.0f, 7500.0f, true, false, 1},  {0, 5000.0f, 5500.0f, false, false, 2},
        {0, 7000.0f, 6500.0f, false, false, 2},  {0, 7000.0f, 7500.0f, true, true, 2},
    };
    for (const auto &r : rows) {
        matchState.sideDefending[p->team & 1] = r.defending ? 1 : 0;
        matchState.sideDefending[player(13)->team & 1] = r.defending ? 0 : 1;
        aiScratch.roleSlot15[0] = r.slot ? 8 : 0;
        setBall(r.ballX, 0.0f);
        place(8, r.posX, 0.0f);
        p->aiBehaviour = 15;
        p->aiStep = 1;
        p->aiWork[0] = r.age;
        p->aiWork[1] = 1;   // runs out this turn
        turn(p);
        EXPECT_EQ(p->aiStep, r.want) << r.age << " " << r.ballX << " " << r.slot << " " << r.defending;
    }
    matchState.sideDefending[p->team & 1] = 0;
    matchState.sideDefending[player(13)->team & 1] = 1;
    aiScratch.roleSlot15[0] = 0;
}

// Short of the line and level with the ball in attack band 1, the midfield
// runner keeps 1536 across from it, and dashes beyond the line only with
// the ball within 2344 of the middle.
TEST_F(Attack, MidfieldRunnerDashesBeyondTheLineOnlyNearTheMiddle)
{
    PlayerObject *p = player(8);
    referenceOnBallPath();
    aiScratch.roleSlot15[0] = 8;
    matchState.defenceLineX[1] = 9000.0f;
    // Depth band 3 with the ball ahead and his way free: his point is 0.9
    // of his z, 1664 or less from the ball's.
    for (const auto &r : {std::pair<float, uint8_t>{2343.0f, 3}, {-2343.0f, 3}, {2344.0f, 1}, {-2344.0f, 1}}) {
        setBall(7000.0f, r.first);
        place(8, 6000.0f, r.first);
        p->aiBehaviour = 15;
        p->aiStep = 1;
        p->aiWork[0] = 0;
        p->aiWork[1] = 5;
        turn(p);
        ASSERT_EQ(cpuPlayDepthBand(p->id), 3);
        EXPECT_FLOAT_EQ(tz(), r.first + (r.first > 0.0f ? -1536.0f : 1536.0f)) << r.first;
        EXPECT_EQ(p->aiStep, r.second) << r.first;
    }
    aiScratch.roleSlot15[0] = 0;
}

// The angle offer's lane: the straight line when it is free, else the
// line turned a quarter one way (lane 1), else the other (lane 2), else
// the holder's way to goal (lane 0).
TEST_F(Attack, AngleOfferLaneOrder)
{
    PlayerObject *p = player(8);
    place(11, -6000.0f, 0.0f);
    place(8, -5000.0f, 0.0f);
    // Opponents 600 from the holder at 20 (of 256 a turn) either side of
    // the straight line: each blocks it and the quarter turn on its side.
    const float a = 20.0f * 6.28318531f / 256.0f;
    const struct {
        bool below, above;
        int32_t want;
    } rows[] = {{false, false, 3}, {true, false, 1}, {false, true, 2}, {true, true, 0}};
    for (const auto &r : rows) {
        place(13, r.below ? -6000.0f + 600.0f * std::cos(a) : 11000.0f, r.below ? 600.0f * std::sin(a) : -7000.0f);
        place(14, r.above ? -6000.0f + 600.0f * std::cos(a) : 11000.0f, r.above ? -600.0f * std::sin(a) : -6000.0f);
        p->aiBehaviour = 17;
        p->aiStep = 0;
        aiScratch.pressureCache.id = 0;   // the lane distances are kept per frame
        turn(p);
        EXPECT_EQ(p->aiWork[2], r.want) << r.below << " " << r.above;
    }
}

// Support from behind: when his timer runs out, a player of place 15 or
// more who stands ahead of the ball goes on ahead of it.
TEST_F(Attack, SupportFromBehindSendsAForwardAheadOfTheBall)
{
    PlayerObject *p = player(8);
    aiScratch.roleSlot19 = 8;
    p->ai.passGrade = 1;   // the crowd tests are left out
    const struct {
        uint8_t place;
        float x;
        uint8_t want;
    } rows[] = {{15, 500.0f, 4}, {14, 500.0f, 1}, {15, -500.0f, 1}};
    for (const auto &r : rows) {
        p->outfield = r.place;
        place(8, r.x, 1000.0f);
        p->aiBehaviour = 19;
        p->aiStep = 1;
        p->aiWork[0] = 0;
        p->aiWork[1] = 1;
        p->aiWork[3] = matchState.padFocusId[0][0];
        turn(p);
        ASSERT_EQ(p->aiBehaviour, 19) << int(r.place) << " " << r.x;
        EXPECT_EQ(p->aiStep, r.want) << int(r.place) << " " << r.x;
    }
    p->ai.passGrade = 0;
    aiScratch.roleSlot19 = 0;
}

// Clearing a crowd, the angle offer gives up when its timer runs out with a
// pass grade below 7.
TEST_F(Attack, CrowdedAngleOfferGivesUpBelowPassGradeSeven)
{
    PlayerObject *p = player(8);
    for (const auto &r : {std::pair<uint8_t, uint8_t>{6, 3}, {7, 2}}) {
        p->aiBehaviour = 17;
        p->aiStep = 2;
        p->aiWork[0] = 0;
        p->aiWork[1] = 1;
        p->aiWork[3] = 11;
        p->ai.passGrade = r.first;
        turn(p);
        EXPECT_EQ(p->aiStep, r.second) << int(r.first);
    }
    p->ai.passGrade = 0;
}

// The midfield runner's dash beyond the line keeps within 12057 of the
// middle, and the angle offer within 5160 of the long axis, to the unit:
// half a unit past the limit is brought back onto it.
TEST_F(Attack, SupportPointsAreLimitedExactly)
{
    PlayerObject *p = player(8);
    p->aiBehaviour = 15;
    p->aiStep = 3;
    p->aiWork[0] = 0;
    p->aiWork[1] = 5;
    aiScratch.roleSlot15[0] = 8;
    matchState.defenceLineX[1] = 11033.5f;   // the dash aims 1024 beyond it
    place(8, 2000.0f, 3000.0f);
    setBall(0.0f, 0.0f);
    turn(p);
    ASSERT_EQ(p->aiBehaviour, 15);
    EXPECT_FLOAT_EQ(p->targetX, 12057.0f);
    aiScratch.roleSlot15[0] = 0;

    // Offering the straight line to a holder 5160 away square of him.
    p->aiBehaviour = 17;
    p->aiStep = 1;
    p->aiWork[0] = 0;
    p->aiWork[1] = 5;
    p->aiWork[2] = 3;
    p->aiWork[3] = 11;
    place(11, -6000.0f, 0.5f);
    place(8, -6000.0f, 5160.5f);
    turn(p);
    ASSERT_EQ(p->aiBehaviour, 17);
    EXPECT_FLOAT_EQ(p->targetZ, 5160.0f);
}

// An angle offer that runs out of turns (age 33, or 17 without a sector
// slot) or loses its holder still runs to its point on that turn and ends
// on the next one.
TEST_F(Attack, AngleOfferEndsOnTheTurnAfterItRunsOut)
{
    PlayerObject *p = player(8);
    place(11, -6000.0f, 0.0f);
    place(8, -5000.0f, 0.0f);
    const struct {
        int32_t age, holder;
        bool slot;
    } rows[] = {
        {32, 11, true},    // 33 on this turn
        {16, 11, false},   // 17 without a slot
        {0, 0, true},      // nobody to support
    };
    for (const auto &r : rows) {
        p->aiBehaviour = 17;
        p->aiStep = 1;
        p->aiWork[0] = r.age;
        p->aiWork[1] = 1;
        p->aiWork[2] = 3;
        p->aiWork[3] = r.holder;
        aiScratch.roleSlot17[0] = r.slot ? 8 : 0;
        p->targetX = p->targetZ = 0.0f;
        turn(p);
        EXPECT_EQ(p->aiBehaviour, 17) << r.age << " " << r.holder;
        EXPECT_EQ(p->aiStep, 3) << r.age << " " << r.holder;
        EXPECT_NE(p->targetX, 0.0f) << r.age << " " << r.holder;
        turn(p);
        EXPECT_NE(p->aiBehaviour, 17) << r.age << " " << r.holder;
    }
    aiScratch.roleSlot17[0] = 0;
}

// Playing off a defender: halfway between him and the opponents' line, 2048
// to the side of him where the player stands.
TEST_F(Attack, PlayOffDefenderStandsHalfwayToTheLineBesideHisMan)
{
    PlayerObject *p = player(10);
    p->aiBehaviour = 33;
    p->ai.markedById = 20;
    place(20, 3000.0f, 2000.0f);
    for (const auto &r : {std::pair<float, float>{1000.0f, -48.0f}, {3000.0f, 4048.0f}}) {
        place(10, 2000.0f, r.first);
        p->aiStep = 0;
        turn(p);
        EXPECT_FLOAT_EQ(tx(), (6000.0f + 3000.0f) / 2.0f) << r.first;
        EXPECT_FLOAT_EQ(tz(), r.second) << r.first;
    }
    p->ai.markedById = 0;
}

// Slipping the marker: with the holder unpressed, a player of top ability
// aims at 256 short of the opponents' line; otherwise he keeps short of it.
TEST_F(Attack, MarkerSlipperOfTopAbilityAimsAtTheLineForAnUnpressedHolder)
{
    PlayerObject *p = player(10);
    p->aiBehaviour = 28;
    p->ai.markedById = 0;
    MatchPlayerRecord *rec = mtPlayerRecordOf(p);
    ASSERT_NE(rec, nullptr);
    const uint32_t keep = rec->abilityWords[5];
    rec->abilityWords[5] = (keep & ~0x7fu) | 100u;
    place(10, -2000.0f, 1000.0f);   // in his own half: the lane to goal is closed
    for (int unpressed = 1; unpressed >= 0; unpressed--) {
        cpuSides.holderUnpressed[0] = static_cast<uint8_t>(unpressed);
        p->aiStep = 1;
        p->aiWork[0] = 1;
        turn(p);
        if (unpressed) {
            EXPECT_FLOAT_EQ(tx(), 6000.0f - 256.0f);
        } else {
            EXPECT_LT(tx(), 6000.0f - 257.0f);
        }
    }
    rec->abilityWords[5] = keep;
}

// The screen stands at least 3072 in front of his own back line.
TEST_F(Attack, ScreenStandsAtLeast3072InFrontOfHisBackLine)
{
    PlayerObject *p = player(6);
    p->aiBehaviour = 20;
    setBall(-5000.0f, 0.0f);
    referenceOnBallPath();
    const struct {
        float backLine, mid, want;
    } rows[] = {{-6000.0f, -1000.0f, -2928.0f}, {-6000.0f, 80.0f, -2928.0f}, {-9000.0f, -1000.0f, -5000.0f}};
    for (const auto &r : rows) {
        matchState.defenceLineX[0] = r.backLine;
        matchState.shapeLineX[0] = r.mid;
        place(6, -8000.0f, 0.0f);
        p->aiStep = 1;
        p->aiWork[0] = p->aiWork[1] = 0;
        p->aiWork[2] = 5;
        turn(p);
        EXPECT_FLOAT_EQ(tx(), r.want) << r.backLine;
    }
}

// A back of place 8 advancing along his flank goes 0.8 of the way to
// -8729 and pushes on by 5819.3335 - (his gap to the ball across) + 1024
// when the ball is that close across; he keeps going while his age is
// below 17 (the forward-run test says no in attack band 1).
TEST_F(Attack, FullBackAdvancePushesOnNearTheBallUntilAge17)
{
    PlayerObject *p = player(4);
    p->outfield = 8;
    referenceOnBallPath();
    const struct {
        float ballZ;
        int32_t age;
        bool goesOn;
    } rows[] = {{6000.0f, 0, true}, {-3000.0f, 0, true}, {-4000.0f, 15, true}, {-4000.0f, 16, false}};
    for (const auto &r : rows) {
        setBall(5000.0f, r.ballZ);
        place(4, -2000.0f, -3000.0f);
        perceive();
        aiAttackingPlace(p, 0);
        const float z = aiLerpTenth(tz(), -8729.0f, 8.0f);
        float x = aiLerpTenth(tx(), matchState.defenceLineX[0] + 256.0f, 3.0f);
        const float gap = std::fabs(r.ballZ - z);
        if (gap < 5819.3335f)
            x += 5819.3335f - gap + 1024.0f;
        p->aiBehaviour = 29;
        p->aiStep = 4;
        p->aiWork[0] = r.age;
        p->aiWork[1] = 5;
        turn(p);
        ASSERT_TRUE(cpuPlayInAttackBand1(p));
        EXPECT_EQ(p->aiBehaviour == 29, r.goesOn) << r.ballZ << " " << r.age;
        if (r.goesOn) {
            EXPECT_FLOAT_EQ(tx(), x) << r.ballZ << " " << r.age;
        }
    }
}

// The outlet holds halfway to the middle of his back line and the ball's z,
// but 1280 across from the ball when he would stand within 1536 of it.
TEST_F(Attack, OutletKeeps1280AcrossFromTheBall)
{
    PlayerObject *p = player(6);
    aiScratch.roleSlot31 = 6;
    for (float bz : {-6000.0f, 0.0f, 6000.0f}) {
        setBall(0.0f, bz);
        perceive();
        aiAttackingPlace(p, 0);
        float z = aiLerpTenth(tz(), bz, 5.0f);
        if (std::fabs(z - bz) < 1536.0f)
            z = bz + (z < bz ? -1280.0f : 1280.0f);
        p->aiBehaviour = 31;
        p->aiStep = 1;
        turn(p);
        EXPECT_FLOAT_EQ(tz(), z) << bz;
    }
    aiScratch.roleSlot31 = 0;
}

// The far-post runner aims just short of the line predicted 50 frames
// ahead; standing beyond the present line he comes back to 256 short of it.
TEST_F(Attack, FarPostRunnerBeyondTheLineComesBackTo256ShortOfIt)
{
    PlayerObject *p = player(9);
    p->aiBehaviour = 26;
    matchState.defenceLineX[1] = 3000.0f;
    for (float x : {0.0f, 3500.0f}) {
        place(9, x, 4000.0f);
        const float l50 = static_cast<float>(static_cast<int16_t>(aiPredictedLastLine(1, 50)));
        p->aiStep = 1;
        p->aiWork[1] = 5;
        turn(p);
        EXPECT_FLOAT_EQ(tx(), x > 3000.0f ? 2744.0f : l50 - 128.0f) << x;
        EXPECT_FLOAT_EQ(tz(), 747.0f) << x;   // the post away from the ball
    }
}

TEST_F(Attack, CounterCoverStaysWellBehindTheBall)
{
    PlayerObject *p = player(3);
    p->outfield = 2;
    p->aiBehaviour = 27;
    for (float fx : {-6000.0f, -2000.0f, 1000.0f, 3000.0f})
        for (float bx : {-3000.0f, 0.0f, 4000.0f}) {
            place(20, fx, -5600.0f);   // side 1's forward near side 0's player
            matchState.shapeFrontX[1] = fx;
            setBall(bx, 0.0f);
            p->aiStep = 0;
            turn(p);
            if (p->aiWork[0] != 0) {
                EXPECT_LE(tx(), bx - 4864.0f) << fx << " " << bx;
            }
        }
}

TEST_F(Attack, WideOverlapAlwaysCrosses)
{
    PlayerObject *p = player(4);
    p->outfield = 3;
    p->aiBehaviour = 34;
    mtAiSup.positionCode = attFixedCode;
    for (int code : {0, 3, 7})
        for (float z : {-6000.0f, 6000.0f})
            for (uint32_t seed = 1; seed <= 8; seed++) {
                g_attCode = code;
                mtRandomSeedSet(seed);
                place(4, -2000.0f, z);
                p->aiStep = 0;
                perceive();
                aiBehaviourTable[34](p);
                EXPECT_EQ(p->aiStep, z < 0.0f ? 3 : 2) << code << " " << z << " " << seed;
            }
}

// The overlap's choice of flank makes both its chance draws whatever
// decides: without flag 28 and 6000 across from the ball, the 1-in-3 and
// the 1-in-10 draws are made all the same (a position code outside 2-4 and
// 6-8 draws nothing more), and with them the run starts the same way.
TEST_F(Attack, OverlapFlankChoiceMakesItsChanceDrawsWhateverDecides)
{
    PlayerObject *p = player(4);
    MatchPlayerRecord *rec = mtPlayerRecordOf(p);
    const uint32_t keep4 = rec->abilityWords[4];
    rec->abilityWords[4] = keep4 & ~(1u << 28);
    p->aiBehaviour = 34;
    mtAiSup.positionCode = attFixedCode;
    g_attCode = 0;
    for (float z : {-6000.0f, 6000.0f}) {
        mtRandomSeedSet(5);
        place(4, -2000.0f, z);
        p->aiStep = 0;
        perceive();
        const uint32_t from = matchRandomSeed;
        aiBehaviourTable[34](p);
        EXPECT_EQ(drawsSince(from), 2) << z;
        EXPECT_EQ(p->aiStep, z < 0.0f ? 3 : 2) << z;
    }
    rec->abilityWords[4] = keep4;
}

// The width limits of playing off a defender and of the overlap's choice of
// flank take the player's z as it is: half a unit beyond 5160 counts as
// wide. Off a defender, his timer running out there ends the behaviour; an
// overlap from there always crosses, while from exactly 5160 a drawn
// choice may keep him on his own flank.
TEST_F(Attack, WidthLimitsOfPlayOffAndOverlapTakeZAsItIs)
{
    PlayerObject *p = player(10);
    aiScratch.teamRole[10] = 3;
    p->ai.markedById = 20;
    place(20, 3000.0f, 0.0f);
    for (const auto &r : {std::pair<float, bool>{5160.0f, true}, {5160.5f, false}}) {
        place(10, 2000.0f, r.first);
        p->ai.homeZ = r.first;
        p->aiBehaviour = 33;
        p->aiStep = 1;
        p->aiWork[1] = 1;   // runs out this turn
        p->aiWork[2] = 20;
        turn(p);
        EXPECT_EQ(p->aiBehaviour == 33, r.second) << r.first;
    }
    aiScratch.teamRole[10] = 0;
    p->ai.markedById = 0;

    PlayerObject *q = player(4);
    q->aiBehaviour = 34;
    mtAiSup.positionCode = attFixedCode;
    g_attCode = 3;
    for (float z : {-5160.0f, -5160.5f}) {
        int ownFlank = 0;
        for (uint32_t seed = 1; seed <= 8; seed++) {
            mtRandomSeedSet(seed);
            place(4, -2000.0f, z);
            q->aiStep = 0;
            perceive();
            aiBehaviourTable[34](q);
            ownFlank += q->aiStep == 2;
        }
        if (z == -5160.0f) {
            EXPECT_GT(ownFlank, 0);
        } else {
            EXPECT_EQ(ownFlank, 0);
        }
    }
    g_attCode = 0;
}

// The overlapping run's point near the ball's z is pushed out to 2909.67
// from it when the way to the point lies within 32 (inclusive) of his angle
// to his side's player nearest the ball.
TEST_F(Attack, OverlapRunKeepsClearOfTheLineToTheNearestMate)
{
    PlayerObject *p = player(4);
    const int n = 5;
    auto run = [&](int32_t angle) {
        // Everybody else far down his own half, clear of the point.
        for (int id = 1; id <= 22; id++)
            if (id != 4)
                place(id, (id <= 11 ? -1.0f : 1.0f) * 11000.0f, -7000.0f + 600.0f * static_cast<float>(id % 11));
        place(4, -2000.0f, 0.0f);
        setBall(-1000.0f, 0.0f);
        matchState.sideDefending[p->team & 1] = 0;
        matchState.padFocusId[aiSide(p)][0] = n;
        p->aiBehaviour = 34;
        p->aiStep = 2;
        p->aiWork[1] = 5;
        perceive();
        p->playerAngle[n] = static_cast<uint16_t>(angle);
        aiBehaviourTable[34](p);
    };
    run(0x8000);
    const float z0 = tz();
    ASSERT_LT(std::fabs(z0), 2909.6667f);
    const int32_t a = mtAngleTo(p->posX, p->posZ, tx(), z0);
    const struct { int32_t off8; bool pushed; } rows[] = {{0, true}, {32, true}, {-32, true}, {33, false}, {-33, false}};
    for (const auto &r : rows) {
        run(a + r.off8 * 256);
        EXPECT_EQ(std::fabs(tz()) == 2909.6667f, r.pushed) << r.off8 << " z " << tz();
    }
}

TEST_F(Attack, CoverNeverCrossesHalfway)
{
    PlayerObject *p = player(5);
    p->aiBehaviour = 16;
    PlayerObject *m = player(3);
    m->outfield = 30;   // a forward's place lies well beyond halfway
    for (float mx : {-3000.0f, 2000.0f, 6000.0f}) {
        place(3, mx, 2000.0f);
        place(5, -8000.0f, 0.0f);
        perceive();
        aiAttackingPlace(m, 0);
        const float px = tx(), pz = tz();
        p->aiStep = 0;
        p->aiWork[0] = 3;
        turn(p);
        EXPECT_FLOAT_EQ(tx(), std::min(px, 0.0f)) << mx;
        EXPECT_FLOAT_EQ(tz(), pz * 0.5f) << mx;
    }
}

// The covering run asks the team AI whether a player wins the race to a
// loose ball and may strike it at goal: an unpressed forward close before
// the goal he attacks, facing it, may shoot the loose ball; while somebody
// owns the ball the race has no winner (1).
TEST_F(AiMatch, TheCoveringRunsRaceAndLooseBallShotAreTheTeamAis)
{
    PlayerObject *p = player(10);
    place(10, 11500.0f, 0.0f);
    p->facing = 0;
    setBall(11700.0f, 0.0f);
    // no published landing: the ball's path is the reference
    matchState.landingPubX = matchState.landingPubZ = 0x7fff;
    perceive();
    cpuSides.holderUnpressed[p->side ? 1 : 0] = 1;
    matchState.ballOwnerId = 0;
    EXPECT_EQ(mtTeamAi.breakawayShotTest(p, ballObject.posX, ballObject.posZ), 1);
    p->facing = 0x8000;
    EXPECT_EQ(mtTeamAi.breakawayShotTest(p, ballObject.posX, ballObject.posZ), 0);
    matchState.ballOwnerId = 13;
    EXPECT_EQ(mtTeamAi.ballRaceVerdict(p), 1);
    cpuSides.holderUnpressed[p->side ? 1 : 0] = 0;
}

}  // namespace

// Near the play (within 4096 of the reference) the margin short of the line
// goes by the ball's travel toward the opponents' goal: from 20 a frame the
// travelling margin, here (close to the reference, outside the attack zone)
// at least 1024 beyond the line, so his place stands; slower, the class
// margin, which is 128 with no opponent within 1536.
TEST_F(Attack, AttackingPlaceNearThePlayTakesItsMarginByTheBallsTravel)
{
    PlayerObject *p = player(3);
    p->outfield = 2;      // a back: his place does not follow the opponents' line
    p->aiRunMode = 5;     // nor, running, his own position
    aiScratch.buildUpCount = 0;
    for (int id = 12; id <= 22; id++)
        player(id)->speed = 0;
    matchState.ballOwnerId = 0;
    referenceOnBallPath();
    const auto placeFor = [&](float line, float travel) {
        matchState.defenceLineX[1] = line;
        place(3, -7000.0f, 0.0f);
        setBall(-6000.0f, 1000.0f);
        ballObject.predX[1] = ballObject.predX[0] + travel;
        perceive();
        aiAttackingPlace(p, 0);
        return tx();
    };
    // His place with the line far away; the line is then put 50 beyond it.
    const float P = placeFor(11000.0f, 10.0f);
    ASSERT_GT(P, -6900.0f);
    const float L = std::floor(P) + 50.0f;
    const struct {
        float travel, want;
    } rows[] = {{20.0f, P}, {19.5f, L - 128.0f}, {10.0f, L - 128.0f}};
    for (const auto &r : rows) {
        const float got = placeFor(L, r.travel);
        ASSERT_FALSE(cpuInAttackZone(p));
        ASSERT_EQ(cpuOpponentWithin(p, 1536), 0);
        ASSERT_LT(std::fabs(aiScratch.playRefX[0] - p->posX), 2048.0f);
        EXPECT_FLOAT_EQ(got, r.want) << r.travel;
    }
}
