// Injuries, the referee's decision at a foul, the squad checks, the
// substitution scene's decision and the line-up changes.
#include "tests/match/actor_fixture.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "prg/match/restart/kickoff.h"
#include "prg/data/team_sheet.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/core/geometry.h"
#include "prg/match/rules/clock.h"
#include "prg/match/present/fade.h"
#include "prg/match/present/flags.h"
#include "prg/match/rules/foul.h"
#include "prg/match/ball/goalline.h"
#include "prg/match/services/svc_model.h"
#include "prg/match/people/looks.h"
#include "prg/match/services/svc_net.h"
#include "prg/match/netplay/net_sync.h"
#include "prg/match/record/match_random.h"
#include "prg/match/record/stats.h"
#include "prg/match/people/people.h"
#include "prg/match/present/look.h"
#include "prg/match/restart/restart.h"
#include "prg/match/rules/rules.h"
#include "prg/match/people/squad.h"
#include "prg/match/core/training_flags.h"
#include "prg/match/core/act_states.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion_ids_fall.h"
#include "prg/motion/motion_ids_scene.h"
#include "prg/motion/motion_record.h"
#include "prg/scene/scene.h"

namespace {

class People : public ActorTest {
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        mtPeople = MtPeopleRecords{};
        mtMatchRulesReset();   // no side levels, no rule grade
        matchRules.squadSize = 18;
        matchSetup.subsSetting = 0;
        matchSetup.injuriesOn = 1;
        gameSettings.matchType = 0;
        gameSettings.endsSwapped = 0;
        gameSettings.currentPeriod = 0;
        matchState.controlSides = 0;
        for (int t = 0; t < 2; t++) {
            TeamSheet &sh = g_teamSheet[t];
            for (int i = 0; i < 32; i++)
                sh.lineup[i] = uint8_t(i);
            for (TeamSubEntry &e : sh.subs)
                e = TeamSubEntry{255, 255, 255, 255};
            for (int i = 0; i < 5; i++)
                sh.setPieceTakers[i] = uint8_t(i + 6);
            sh.captainSlot = 9;
            for (int s = 0; s < 32; s++) {
                MatchPlayerRecord &r = mtPlayerRecords[t][s];
                r = MatchPlayerRecord{};
                r.dbPlayerId = uint16_t(s + 1);
                r.onPitch = s < 18 ? 1 : 0;
                std::memset(r.markMinute, 255, sizeof r.markMinute);
            }
            matchState.subsPending[t] = matchState.subsMade[t] = matchState.subsNext[t] = 0;
        }
        matchState.injuryPending = 0;
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            motPlayers[id].team = motPlayers[id].side;
    }

    static MatchPlayerRecord &rec(int team, int slot) { return mtPlayerRecords[team][slot]; }
    static void queue(int team, uint8_t on, uint8_t off)
    {
        int k = matchState.subsMade[team] + matchState.subsPending[team];
        g_teamSheet[team].subs[k] = TeamSubEntry{on, off, 255, 255};
        matchState.subsPending[team] = uint8_t(matchState.subsPending[team] + 1);
    }
};

// ---------------------------------------------------------------------------
// Injuries.

TEST_F(People, InjuryDaysAndClasses)
{
    struct Case {
        uint16_t area;
        uint8_t severity, grade;
        int days, cls;
    };
    const Case cases[] = {
        {5, 5, 5, 324, 2},   // 180 x 1.8
        {5, 5, 1, 0, 0},     // knocks never keep a player out
        {5, 5, 2, 0, 0},
        {0, 0, 3, 1, 1},     // 2 x 0.9 truncated
        {4, 4, 4, 30, 2},
        {2, 2, 4, 18, 1},    // 15 x 1.2
        {17, 3, 3, 6, 1},
        {99, 3, 3, 6, 1},    // an area out of range takes area 0's factor
    };
    for (const Case &c : cases) {
        MatchPlayerRecord r{};
        r.injury = MtInjuryRecord{c.area, c.severity, c.grade};
        EXPECT_EQ(mtInjuryDays(&r), c.days) << c.area << " " << int(c.severity) << " " << int(c.grade);
        EXPECT_EQ(mtInjuryClass(&r), c.cls) << c.area << " " << int(c.severity) << " " << int(c.grade);
    }
    MatchPlayerRecord r{};
    r.injury = MtInjuryRecord{5, 5, 5};
    EXPECT_EQ(mtInjuryWeeks(&r), 64);
    // The career's grade for a wanted absence: the lowest grade reaching it.
    r.injury = MtInjuryRecord{4, 2, 0};
    EXPECT_EQ(mtInjuryGradeFor(&r, 5, 0), 3);
    EXPECT_EQ(mtInjuryGradeFor(&r, 6, 0), 4);
    EXPECT_EQ(mtInjuryGradeFor(&r, 31, 0), 5);   // none reaches it
    EXPECT_EQ(mtInjuryGradeFor(&r, 0, 7), 2);
    EXPECT_EQ(mtInjuryGradeFor(&r, 0, 0), 0);
}

TEST_F(People, InjuryRollLimits)
{
    PlayerObject *p = actor(4);
    MatchPlayerRecord *r = mtPlayerRecordOf(p);
    ASSERT_NE(r, nullptr);
    r->injuryResistance = 99;
    p->actState = ACT_ST_TACKLED;
    // Without a hit the roll never reaches grade 4 or 5; a hard hit does.
    bool above3 = false;
    for (int hit : {0, 255}) {
        matchState.hitStrength = uint8_t(hit);
        matchState.hitAngle = 0;
        matchState.hitHard = 1;
        for (uint32_t seed = 1; seed < 400; seed++) {
            mtRandomSeedSet(seed);
            r->injury = MtInjuryRecord{};
            mtInjuryRoll(p);
            if (hit == 0) {
                ASSERT_LE(r->injury.grade, 3) << seed;
            }
            above3 = above3 || r->injury.grade > 3;
            if (matchState.injuryPending) {
                EXPECT_EQ(matchState.injuredTeam, 0);
                EXPECT_EQ(matchState.injuredSlot, p->squadSlot);
                EXPECT_LE(r->injury.kind, 6);
            }
        }
    }
    EXPECT_TRUE(above3);
    // A grade-4 player is never lowered by a weaker roll.
    matchState.hitStrength = 0;
    for (uint32_t seed = 1; seed < 100; seed++) {
        mtRandomSeedSet(seed);
        r->injury = MtInjuryRecord{2, 3, 4};
        mtInjuryRoll(p);
        ASSERT_EQ(r->injury.grade, 4) << seed;
        ASSERT_EQ(matchState.injuryPending, 0) << seed;
    }
    // No roll in training, with injuries off, or for a player still on his feet.
    struct Off {
        uint32_t matchType;
        uint8_t injuriesOn, state;
    };
    for (const Off &o : {Off{5, 1, 20}, Off{0, 0, 20}, Off{0, 1, 7}}) {
        gameSettings.matchType = o.matchType;
        matchSetup.injuriesOn = o.injuriesOn;
        p->actState = o.state;
        matchState.hitStrength = 255;
        for (uint32_t seed = 1; seed < 50; seed++) {
            mtRandomSeedSet(seed);
            r->injury = MtInjuryRecord{};
            uint32_t before = mtRandomSeedGet();
            mtInjuryRoll(p);
            ASSERT_EQ(r->injury.grade, 0);
            ASSERT_EQ(mtRandomSeedGet(), before) << "no draw either";
        }
    }
}

// A side down to exactly seven rolls only while it can still bring someone
// on, and never in a network game; six or eight left roll as usual.
TEST_F(People, InjuryRollWithSevenLeftNeedsASubstitutionOutsideNetworkPlay)
{
    PlayerObject *p = actor(4);
    MatchPlayerRecord *r = mtPlayerRecordOf(p);
    ASSERT_NE(r, nullptr);
    matchState.hitStrength = 255;
    MtNetService net{};
    net.isActive = [] { return int32_t(1); };
    struct Row {
        int onPitch, subsMade;
        bool network, rolls;
    } rows[] = {
        {7, 0, false, true}, {7, 3, false, false}, {7, 0, true, false},
        {6, 3, false, true}, {8, 3, false, true},  {8, 0, true, true},
    };
    for (const Row &w : rows) {
        SCOPED_TRACE(testing::Message() << w.onPitch << " on, " << w.subsMade << " made, net " << w.network);
        for (int pos = 0; pos < 11; pos++)
            rec(0, pos).onPitch = pos < w.onPitch ? 1 : 0;
        matchState.subsMade[0] = uint8_t(w.subsMade);
        mtNetServiceSet(w.network ? &net : nullptr);
        p->actState = ACT_ST_TACKLED;
        r->injury = MtInjuryRecord{};
        mtRandomSeedSet(11);
        mtInjuryRoll(p);
        EXPECT_EQ(mtRandomSeedGet() != 11, w.rolls);
    }
    mtNetServiceSet(nullptr);
}

// The roll's grade and the part and severity it picks, worked out from the
// same three draws of the match channel: f 0-2, r 0-99, then the severity.
TEST_F(People, InjuryRollGradeAndSeverityFromItsDraws)
{
    PlayerObject *p = actor(4);
    MatchPlayerRecord *r = mtPlayerRecordOf(p);
    ASSERT_NE(r, nullptr);
    p->actState = ACT_ST_TACKLED;
    struct Row {
        uint32_t prone;
        uint8_t  hard, angle, strength, resistance;
        uint16_t hitPart;
        MtInjuryRecord before;
    };
    const Row rows[] = {
        {0, 0, 0, 200, 50, 4, {}},
        {1, 1, 64, 255, 99, 6, {}},
        {2, 1, 128, 90, 150, 9, {}},        // resistance read as 99, part 9 as 0
        {0, 0, 32, 0, 10, 1, {}},           // no hit: at most grade 3
        {1, 0, 16, 120, 30, 2, {0, 0, 3}},  // a light injury already (c = 100): the part stays
    };
    // Severities and weights of the parts the rows reach.
    struct Weights {
        uint16_t part;
        int      n;
        uint8_t  severity[5], weight[5];
    };
    const Weights weights[] = {
        {0, 4, {0, 2, 4, 5}, {15, 6, 3, 1}},
        {1, 4, {0, 1, 2, 5}, {15, 15, 6, 1}},
        {2, 4, {0, 2, 4, 5}, {15, 6, 3, 1}},
        {4, 4, {0, 1, 2, 3}, {15, 15, 6, 5}},
        {6, 5, {0, 1, 2, 3, 5}, {15, 15, 6, 5, 1}},
    };
    const float prone[3] = {60.0f, 20.0f, 0.0f};
    bool seen[6] = {};
    for (const Row &w : rows) {
        r->abilityWords[MT_ABILITY_H] = w.prone << 28;
        r->injuryResistance = w.resistance;
        matchState.hitHard = w.hard;
        matchState.hitAngle = w.angle;
        matchState.hitStrength = w.strength;
        matchState.hitPart = w.hitPart;
        for (uint32_t seed = 1; seed < 300; seed++) {
            r->injury = w.before;
            float c = 100.0f * float(mtInjuryClass(r));
            uint16_t part = w.before.grade ? w.before.kind : (w.hitPart <= 6 ? w.hitPart : 0);
            const Weights *wt = nullptr;
            for (const Weights &x : weights)
                if (x.part == part)
                    wt = &x;
            ASSERT_NE(wt, nullptr);
            int sum = 0;
            for (int i = 0; i < wt->n; i++)
                sum += wt->weight[i];
            mtRandomSeedSet(seed);
            float f = float(mtRandom(3));
            int rr = mtRandom(100);
            int sv = mtRandom(sum);
            float res = float(w.resistance > 99 ? 99 : w.resistance);
            float v = (f + float(128 - w.angle) * 0.015625f * float(w.strength) * (w.hard ? 1.5f : 1.0f) * 0.2f +
                       res * 0.2f + c + prone[w.prone]) * 100.0f * 0.004135649f;
            float x = v / float(rr + 1);
            uint8_t m = x < 0.5f ? 0 : x < 1.0f ? 1 : x < 2.0f ? 3 : x < 3.0f ? 4 : 5;
            if (w.strength == 0 && m > 3)
                m = 3;
            bool hurt = m > w.before.grade;
            int run = 0, severity = -1;
            for (int i = 0; i < wt->n && severity < 0; i++)
                if ((run += wt->weight[i]) > sv)
                    severity = wt->severity[i];

            mtRandomSeedSet(seed);
            mtInjuryRoll(p);
            ASSERT_EQ(matchState.injuryPending, hurt ? 1 : 0) << "seed " << seed << " x " << x;
            ASSERT_EQ(r->injury.grade, hurt ? m : w.before.grade) << "seed " << seed << " x " << x;
            if (hurt) {
                ASSERT_EQ(r->injury.kind, part) << seed;
                ASSERT_EQ(r->injury.severity, severity) << "seed " << seed << " draw " << sv;
            }
            seen[r->injury.grade] = true;
        }
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[3] && seen[4] && seen[5]);
}

// Carrying on by the days of the injury: up to 5 a draw, 6-20 none, above
// 20 a draw again.
TEST_F(People, InjuryCarryOnDrawsOnlyOutsideTheMiddleBand)
{
    struct Row {
        MtInjuryRecord injury;
        int days;
        bool draws;
        int onOne, onZero;   // the answer when the draw gives 1, and 0
    };
    const Row rows[] = {
        {{4, 0, 4}, 5, true, 0, 1},
        {{0, 3, 3}, 6, false, 1, 1},
        {{4, 3, 4}, 20, false, 1, 1},
        {{6, 3, 4}, 22, true, 2, 1},
    };
    for (const Row &w : rows) {
        MatchPlayerRecord rec{};
        rec.injury = w.injury;
        ASSERT_EQ(mtInjuryDays(&rec), w.days);
        for (uint32_t seed = 1; seed < 40; seed++) {
            mtRandomSeedSet(seed);
            int draw = mtRandom(2);
            mtRandomSeedSet(seed);
            int got = mtInjuryRestChoice(&rec, 0);
            EXPECT_EQ(got, !w.draws || draw == 0 ? w.onZero : w.onOne) << w.days << " seed " << seed;
            EXPECT_EQ(mtRandomSeedGet() != seed, w.draws) << w.days << " seed " << seed;
        }
    }
}

// In a network game the carry-on draw comes from the peers' shared channel
// (the match channel stays as it was), and the answer does not hang on it.
TEST_F(People, InjuryCarryOnInANetworkGameDrawsFromTheSharedChannel)
{
    MtNetService net{};
    net.isActive = [] { return int32_t(1); };
    mtNetServiceSet(&net);
    struct Row {
        MtInjuryRecord injury;
        int answer;
    };
    const Row rows[] = {{{4, 0, 4}, 0}, {{6, 3, 4}, 2}};
    for (const Row &w : rows) {
        MatchPlayerRecord rec{};
        rec.injury = w.injury;
        uint32_t seed = mtRandomSeedGet();
        int16_t draws = netMatch.sync.genDraws[0];
        EXPECT_EQ(mtInjuryRestChoice(&rec, 0), w.answer);
        EXPECT_EQ(mtRandomSeedGet(), seed);
        EXPECT_EQ(netMatch.sync.genDraws[0], int16_t(draws + 1));
    }
    mtNetServiceSet(nullptr);
}

TEST_F(People, InjuryApplyAndCarryOn)
{
    PlayerObject *p = actor(6);
    MatchPlayerRecord *r = mtPlayerRecordOf(p);
    r->injury = MtInjuryRecord{0, 0, 1};
    EXPECT_EQ(mtInjuryApply(p), -2);
    EXPECT_EQ(r->onPitch, 1);
    // Serious: he leaves the pitch at this minute, or the one before once
    // the period's regular time is over.
    MatchPlayerStats *st = mtPlayerStatOf(p->id);
    ASSERT_NE(st, nullptr);
    gameSettings.periodStartMinute = 30;
    for (int32_t left : {1000, 0}) {
        SCOPED_TRACE(left);
        r->onPitch = 1;
        r->injury = MtInjuryRecord{5, 5, 5};
        matchState.periodFramesLeft = left;
        st->minuteOff = 255;
        mtInjuryApply(p);
        EXPECT_EQ(r->onPitch, 0);
        ASSERT_GT(mtMatchMinute(), 0);
        EXPECT_EQ(st->minuteOff, uint8_t(mtMatchMinute() - (left ? 0 : 1)));
    }

    // Carrying on: a serious injury never carries on in a network game or
    // with seven left; a middle one never draws.
    MatchPlayerRecord mid{};
    mid.injury = MtInjuryRecord{4, 4, 3};   // 10 days
    uint32_t before = mtRandomSeedGet();
    EXPECT_EQ(mtInjuryRestChoice(&mid, 0), 1);
    EXPECT_EQ(mtRandomSeedGet(), before);
    // Seven left on side 0: nobody plays on, the serious one leaves.
    for (int pos = 7; pos < 11; pos++)
        rec(0, pos).onPitch = 0;
    r->onPitch = 1;
    EXPECT_EQ(mtSevenLeft(0), 1);
    EXPECT_EQ(mtInjuryRestChoice(&mid, 0), 0);
    MatchPlayerRecord bad{};
    bad.injury = MtInjuryRecord{5, 5, 5};
    EXPECT_EQ(mtInjuryRestChoice(&bad, 0), 2);
    EXPECT_EQ(mtSevenLeft(1), 0);
}

// A member who comes into the match carrying an injury plays with the
// abilities of his injury class: a light one takes a tenth, a serious one a
// fifth; the grade-2 flag of the injury record raises every field by 3.
TEST_F(People, AbilitiesForTheMatchReadTheInjuryClass)
{
    const uint32_t f80 = 80u | 80u << 7 | 80u << 14 | 80u << 21;
    struct Case {
        MtInjuryRecord injury;
        int32_t cls;
        uint32_t accuracy;
    } cases[] = {
        {{0, 0, 0}, 0, 80},
        {{4, 4, 3}, 1, 72},
        {{4, 4, 2}, 0, 83},
        {{5, 5, 5}, 2, 64},
    };
    for (const Case &c : cases) {
        MatchPlayerRecord &r = rec(0, 4);
        r.condition = 2;
        for (uint32_t &w : r.baseAbilityWords)
            w = f80;
        r.injury = c.injury;
        ASSERT_EQ(mtInjuryClass(&r), c.cls) << c.injury.grade;
        mtPlayerAbilitiesForMatch(0, 0, 0, 0, 0, 4);
        EXPECT_EQ(mtAbilityField(&r, MT_ABILITY_C, 21), c.accuracy) << c.cls << " grade " << int(c.injury.grade);
    }
}

TEST_F(People, ConditionMarksShowFromTheirMinute)
{
    PlayerObject *p = actor(3);
    MatchPlayerRecord *r = mtPlayerRecordOf(p);
    mtMarksReset();
    mtMarkSet(p, 1);
    EXPECT_EQ(r->markMinute[0], 255) << "no mark without an injury";
    r->injury = MtInjuryRecord{4, 4, 4};
    r->injuryMinute = 30;
    mtMarkSet(p, 1);
    mtMarkSet(p, 3);
    r->injuryMinute = 50;
    mtMarkSet(p, 1);   // the first minute stays
    mtMarkSet(p, 4);   // no such mark
    EXPECT_EQ(r->markMinute[0], 30);
    EXPECT_EQ(r->markMinute[2], 30);
    mtMarksShow(p, 30);
    EXPECT_EQ(p->match.markFlags, 0);
    mtMarksShow(p, 31);
    EXPECT_EQ(p->match.markFlags, 1);
    EXPECT_EQ(p->match.markFlags3, 1);
    r->injury = MtInjuryRecord{};
    mtMarksClearHealthy();
    EXPECT_EQ(p->match.markFlags | p->match.markFlags3, 0);
}

// ---------------------------------------------------------------------------
// The referee's decision.

class FoulDecision : public People {
protected:
    void foul(uint8_t kind, float x, float z)
    {
        mtPeople.foul = MtFoulScene{};
        mtPeople.foul.sceneKind = kind;
        matchState.kickerId = 4;        // side 0: defends -x
        matchState.secondActorId = 15;
        matchState.stoppageX = x;
        matchState.stoppageZ = z;
    }
    // Outcomes over many draws.
    std::vector<uint8_t> outcomes(int n)
    {
        std::vector<uint8_t> out;
        for (int seed = 1; seed <= n; seed++) {
            mtRandomSeedSet(uint32_t(seed));
            uint8_t kind = uint8_t(mtPeople.foul.sceneKind);
            mtPeople.foul = MtFoulScene{};
            mtPeople.foul.sceneKind = kind;
            mtFoulOutcome();
            out.push_back(mtPeople.foul.outcome);
        }
        return out;
    }
};

TEST_F(FoulDecision, OwnAreaFoulsGiveThePenaltyScene)
{
    for (uint8_t kind : {1, 2}) {
        foul(kind, -11000.0f, 1000.0f);
        EXPECT_EQ(mtFoulInOwnArea(), 1);
        mtFoulOutcome();
        EXPECT_EQ(mtPeople.foul.outcome, MT_FOUL_SCENE_PENALTY) << int(kind);
        EXPECT_EQ(mtPeople.foul.flags & 1, 1);
    }
    // The attacked area is not the offender's own.
    foul(1, 11000.0f, 1000.0f);
    EXPECT_EQ(mtFoulInOwnArea(), 0);
    mtFoulOutcome();
    EXPECT_EQ(mtPeople.foul.outcome, MT_FOUL_SCENE_NONE);
    foul(2, 11000.0f, 1000.0f);
    mtFoulOutcome();
    EXPECT_EQ(mtPeople.foul.outcome, 6);
}

TEST_F(FoulDecision, FirstCautionAndSendingOff)
{
    foul(3, 0.0f, 0.0f);
    rec(0, 3).cautions = 1;
    for (uint8_t o : outcomes(40))
        EXPECT_TRUE(o == 1 || o == 7) << int(o);
    // With the injury condition: outcome 5.
    mtPeople.foul = MtFoulScene{};
    mtPeople.foul.sceneKind = 3;
    mtPeople.foul.injuryKind = 1;
    mtFoulOutcome();
    EXPECT_EQ(mtPeople.foul.outcome, 5);
    EXPECT_EQ(mtPeople.foul.mirror, (actor(15)->posX < 0) == (actor(15)->posZ < 0) ? 0 : 1);
}

TEST_F(FoulDecision, FiveCautionsRaiseTheSendingOffScene)
{
    foul(4, 0.0f, 0.0f);
    actor(15)->posZ = 0.0f;
    auto count8 = [&](int n) {
        int k = 0;
        for (uint8_t o : outcomes(n))
            k += o == 8;
        return k;
    };
    // d <= g of a draw of 100, g = e + 20 (or e when both sides have a
    // level), e = 10, or 20 from five cautions on the pitch.
    struct Case {
        uint8_t sideBits;
        int plain, raised;
    };
    for (const Case &c : {Case{3 | (3 << 3), 66, 126}, Case{3, 186, 246}}) {
        matchRules.sideBits[0] = matchRules.sideBits[1] = c.sideBits;
        for (int slot = 0; slot < 5; slot++)
            rec(1, slot).cautions = 0;
        int plain = count8(600);
        for (int slot = 0; slot < 5; slot++)
            rec(1, slot).cautions = 1;   // five cautions on the pitch
        EXPECT_EQ(mtFoulCautionsTotal(), 5);
        int raised = count8(600);
        EXPECT_NEAR(plain, c.plain, 35) << int(c.sideBits);
        EXPECT_NEAR(raised, c.raised, 35) << int(c.sideBits);
    }
    // A victim deep in his half (z <= -2909.667) never gets outcome 8.
    actor(15)->posZ = -3000.0f;
    EXPECT_EQ(count8(100), 0);
}

// The scene's start: a referee within 384 of the offender stands (motion
// 1161); one farther away keeps his motion.
TEST_F(FoulDecision, RefereeBesideTheOffenderStandsForTheScene)
{
    struct Case {
        float dx;
        bool stands;
    };
    for (const Case &c : {Case{384.0f, true}, Case{385.0f, false}}) {
        foul(3, 0.0f, 0.0f);
        mtPeople.foul.outcome = 2;
        mtPeople.foul.motionsReady = 1;
        actor(4)->posX = 1000.0f;
        actor(4)->posZ = 500.0f;
        actor(0)->posX = 1000.0f + c.dx;
        actor(0)->posZ = 500.0f;
        motStart(actor(0)->motion.get(), MOT_ID_STAND, 0.0f);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FOUL);
        mtPhaseSet(MT_LEVEL_STEP, 3);
        mtPhaseFoul();
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_STEP), 4);
        EXPECT_EQ(actor(0)->motion->motionId, c.stands ? 1161 : 540) << c.dx;
    }
}

// The foul's set-up starts a fresh record: its injured-player word names
// nobody (255), not actor 0, the referee.
TEST_F(FoulDecision, SetUpLeavesNoInjuredPlayer)
{
    foul(3, 0.0f, 0.0f);
    mtPeople.foul.injuredActor = 7;
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FOUL);
    mtPhaseSet(MT_LEVEL_STEP, 0);
    mtPhaseFoul();
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_STEP), 1);
    EXPECT_EQ(mtPeople.foul.injuredActor, 255);
}

// The players gather for 2.4 s, 3 s while an injury is pending and no
// outcome is decided, 3.5 s with the long-wait flag; then the screen fades
// out (the same fade every time) before the decision.
TEST_F(FoulDecision, GatheringWaitsByInjuryAndTheLongWaitFlag)
{
    struct Case {
        uint8_t injury, flags;
        int wait;
    };
    int fadeFrames = -1;
    for (const Case &c : {Case{0, 0, 144}, Case{1, 0, 180}, Case{0, 2, 210}, Case{1, 2, 180}}) {
        foul(1, 0.0f, 0.0f);
        mtPeople.foul.flags = c.flags;
        matchState.injuryPending = c.injury;
        actor(15)->actState = ACT_ST_INJURED;   // keeps the injury through the decision
        mtFadeReset();
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FOUL);
        mtPhaseSet(MT_LEVEL_STEP, 1);
        int frames = 0;
        while (mtPhaseGet(MT_LEVEL_STEP) == 1 && frames < 600) {
            mtPhaseFoul();
            frames++;
        }
        if (fadeFrames < 0)
            fadeFrames = frames - c.wait;
        EXPECT_GT(fadeFrames, 0);
        EXPECT_EQ(frames - fadeFrames, c.wait) << int(c.injury) << " " << int(c.flags);
    }
    matchState.injuryPending = 0;
}

// Kind 1 away from the area plays the warning scene 7 only for a fouled
// player in one of the two falls and a draw of 10 of at most 1; the mirror
// is set for scenes 4-7 and for the sending-off of kind 3, never for 1, 2 or
// the sending-off of kind 4.  The draws are replayed from each seed.
TEST_F(FoulDecision, WarningDrawAndTheMirrorByOutcome)
{
    actor(15)->posX = 1000.0f;
    actor(15)->posZ = -1000.0f;   // x and z of other signs: a mirrored scene
    for (uint16_t fall : {MOT_ID_FOULED_FALL, MOT_ID_FOULED_FALL_LONG, MOT_ID_STAND}) {
        motStart(actor(15)->motion.get(), fall, 0.0f);
        for (uint32_t seed = 1; seed <= 60; seed++) {
            mtRandomSeedSet(seed);
            int32_t d = mtRandom(10);
            uint8_t variant = uint8_t(0x08 << mtRandom(3));
            mtRandomSeedSet(seed);
            foul(1, 0.0f, 0.0f);
            mtFoulOutcome();
            bool warn = fall != MOT_ID_STAND && d <= 1;
            ASSERT_EQ(mtPeople.foul.outcome, warn ? 7 : 0) << fall << " seed " << seed;
            EXPECT_EQ(mtPeople.foul.variant, warn ? variant : 0) << fall << " seed " << seed;
            EXPECT_EQ(mtPeople.foul.mirror, warn ? 1 : 0);
        }
    }
    motStart(actor(15)->motion.get(), MOT_ID_STAND, 0.0f);
    int seen[9] = {};
    for (uint8_t kind : {2, 3, 4}) {
        for (uint8_t injury : {0, 1}) {
            for (uint32_t seed = 1; seed <= 40; seed++) {
                mtRandomSeedSet(seed);
                foul(kind, 0.0f, 0.0f);
                mtPeople.foul.injuryKind = injury;
                mtFoulOutcome();
                uint8_t o = mtPeople.foul.outcome;
                seen[o]++;
                bool mirrored = (o >= 4 && o <= 7) || (o == 8 && (mtPeople.foul.variant & 0x80));
                EXPECT_EQ(mtPeople.foul.mirror, mirrored ? 1 : 0) << int(kind) << " outcome " << int(o);
            }
        }
    }
    EXPECT_GT(seen[4], 0);
    EXPECT_GT(seen[6], 0);
    EXPECT_GT(seen[2], 0);
    EXPECT_GT(seen[8], 0);
}

// In a network match the decision draws from the peers' shared generator,
// never from the match's own stream: the warning scene of kind 1 needs a
// draw of 100 of at most 5, its variant a draw of 3; the sending-off of
// kind 4 a draw of 100 within the chance (30 here), after the warning
// test's draw for the fouled player's fall.
TEST_F(FoulDecision, NetworkDecisionDrawsFromTheSharedGenerator)
{
    MtNetService net{};
    net.isActive = [] { return int32_t(1); };
    mtNetServiceSet(&net);
    motStart(actor(15)->motion.get(), MOT_ID_FOULED_FALL, 0.0f);
    actor(15)->posX = 1000.0f;
    actor(15)->posZ = 0.0f;
    matchRules.sideBits[0] = matchRules.sideBits[1] = 3;
    ASSERT_EQ(mtFoulCautionsTotal(), 0);
    int seen[9] = {};
    for (uint8_t kind : {1, 4}) {
        for (uint16_t seed = 1; seed <= 200; seed++) {
            mtNetSharedSeed(0, seed);
            uint16_t first = mtNetSharedDraw(0), second = mtNetSharedDraw(0);
            int32_t d = (kind == 1 ? first : second) % 100;   // the warning test draws first
            uint8_t variant = uint8_t(0x08 << (second % 3));
            mtRandomSeedSet(seed);
            int32_t next = mtRandom(1000);
            mtRandomSeedSet(seed);
            mtNetSharedSeed(0, seed);
            foul(kind, 0.0f, 0.0f);
            mtFoulOutcome();
            uint8_t want = kind == 1 ? (d <= 5 ? 7 : 0) : (d <= 30 ? 8 : 2);
            ASSERT_EQ(mtPeople.foul.outcome, want) << int(kind) << " seed " << seed << " draw " << d;
            if (want == 7) {
                EXPECT_EQ(mtPeople.foul.variant, variant) << "seed " << seed;
            }
            EXPECT_EQ(mtRandom(1000), next) << int(kind) << " seed " << seed;
            seen[want]++;
        }
    }
    EXPECT_GT(seen[7], 0);
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[8], 0);
    EXPECT_GT(seen[2], 0);
    mtNetServiceSet(nullptr);
    motStart(actor(15)->motion.get(), MOT_ID_STAND, 0.0f);
}

// Bystanders in the scene's box with a sub-state of 12 or more are hidden;
// the principals never are.  Scene 3's box runs from the penalty spot on
// the offender's side to the referee widened by 1024 (z from -1024 to his z
// + 1024); any other scene's spans offender and referee widened by 1280.
TEST_F(FoulDecision, BystandersHiddenInTheSceneBox)
{
    struct Spot {
        uint8_t id;
        float x, z;
        uint8_t sub;
        bool hidden;
    };
    struct Case {
        uint8_t outcome;
        float offX, refX, refZ;
        std::vector<Spot> spots;
    };
    const Case cases[] = {
        {2, 0.0f, 1000.0f, 0.0f,
         {{6, 2280.0f, 1280.0f, 12, true}, {7, 500.0f, 500.0f, 11, false}, {8, 2290.0f, 0.0f, 12, false},
          {9, -1280.0f, -1280.0f, 20, true}, {15, 500.0f, 0.0f, 12, false}}},
        {MT_FOUL_SCENE_PENALTY, -9500.0f, -9000.0f, 2000.0f,
         {{6, -10649.0f, -1024.0f, 12, true}, {7, -7976.0f, 3024.0f, 12, true}, {8, -10000.0f, -1100.0f, 12, false},
          {9, -10700.0f, 0.0f, 12, false}, {10, -7900.0f, 0.0f, 12, false}, {4, -9500.0f, 0.0f, 12, false}}},
    };
    for (const Case &c : cases) {
        foul(3, 0.0f, 0.0f);
        mtPeople.foul.outcome = c.outcome;
        actor(4)->posX = c.offX;
        actor(4)->posZ = 0.0f;
        actor(0)->posX = c.refX;
        actor(0)->posZ = c.refZ;
        for (const Spot &s : c.spots) {
            PlayerObject *p = actor(s.id);
            if (s.id != 4) {
                p->posX = s.x;
                p->posZ = s.z;
            }
            p->actSub = s.sub;
            p->motion->live = 1;
        }
        actor(4)->actSub = 12;
        mtFoulHideBystanders();
        for (const Spot &s : c.spots)
            EXPECT_EQ(actor(s.id)->motion->live, s.hidden ? 0 : 1) << int(c.outcome) << " actor " << int(s.id);
    }
}

// Each referee scene runs for its own length: the scene step ends in the
// frame after stoppageFrames passes L x frameRate, at both rates.
TEST_F(FoulDecision, EachSceneRunsItsLength)
{
    const int seconds[9] = {0, 6, 7, 4, 5, 5, 3, 5, 7};
    const auto rateBefore = gameSettings.frameRate;
    for (uint32_t rate : {60u, 50u}) {
        gameSettings.frameRate = rate;
        for (uint8_t o = 1; o <= 8; o++) {
            foul(1, 0.0f, 0.0f);
            mtPeople.foul.outcome = o;
            mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FOUL);
            mtPhaseSet(MT_LEVEL_STEP, 4);
            matchState.stoppageFrames = 0;
            int frames = 0;
            while (mtPhaseGet(MT_LEVEL_STEP) == 4 && frames < 1000) {
                mtPhaseFoul();
                frames++;
            }
            EXPECT_EQ(frames, seconds[o] * int(rate) + 1) << rate << " outcome " << int(o);
        }
    }
    gameSettings.frameRate = rateBefore;
}

namespace {
uint32_t s_footCamFlags;
int s_footCamResets, s_footViewResets, s_footClipSets;
uint32_t footCamFlags() { return s_footCamFlags; }
void footCamReset() { s_footCamResets++; }
void footViewReset() { s_footViewResets++; }
void footClipPlanes(float n, float f) { s_footClipSets += n == 50.0f && f == 16000.0f; }
}  // namespace

// A foul that plays no referee scene: only a shot the match camera is
// driving is given up (the match camera's reset and the 50/16000 clip
// planes); the view set-up is left alone either way.
TEST_F(FoulDecision, NoSceneGivesUpOnlyACameraShotThatRuns)
{
    MtCameraService cam{};
    cam.matchControlFlags = footCamFlags;
    cam.matchReset = footCamReset;
    cam.resetView = footViewReset;
    cam.setClipPlanes = footClipPlanes;
    mtCameraServiceSet(&cam);
    for (uint32_t flags : {0u, 3u}) {
        s_footCamFlags = flags;
        s_footCamResets = s_footViewResets = s_footClipSets = 0;
        foul(1, 0.0f, 0.0f);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FOUL);
        mtPhaseSet(MT_LEVEL_STEP, 3);
        mtPhaseFoul();
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_STEP), 6) << flags;
        EXPECT_EQ(s_footCamResets, flags ? 1 : 0) << flags;
        EXPECT_EQ(s_footClipSets, flags ? 1 : 0) << flags;
        EXPECT_EQ(s_footViewResets, 0) << flags;
    }
    mtCameraServiceSet(nullptr);
}

// A decided scene loads its motions and plays; in training the scene is
// dropped and play goes on as after a foul without one.
TEST_F(FoulDecision, NoRefereeSceneInTraining)
{
    struct Case {
        uint32_t matchType;
        uint8_t step, outcome, sceneKind;
    };
    for (const Case &c : {Case{0, 4, 2, 3}, Case{5, 6, 0, 1}}) {
        foul(3, 0.0f, 0.0f);
        gameSettings.matchType = c.matchType;
        mtTrainingKindSet(1);
        mtPeople.foul.outcome = 2;
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FOUL);
        mtPhaseSet(MT_LEVEL_STEP, 2);
        for (int f = 0; f < 8 && mtPhaseGet(MT_LEVEL_STEP) < 4; f++)
            mtPhaseFoul();
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_STEP), c.step) << c.matchType;
        EXPECT_EQ(mtPeople.foul.outcome, c.outcome) << c.matchType;
        EXPECT_EQ(mtPeople.foul.sceneKind, c.sceneKind) << c.matchType;
    }
}

// After the scene: a foul whose advantage ran on until a restart goes back
// to that restart; one called late (entered from open play) and one never
// played as advantage go on to the free kick.  Resuming open play after a
// late call left the clock stopped and the match never ended.
TEST_F(FoulDecision, ALateCalledAdvantageGoesOnToTheFreeKick)
{
    struct Case {
        uint8_t played, late, resume, want;
    };
    const Case cases[] = {
        {1, 0, MT_PHASE_THROW_IN, MT_PHASE_THROW_IN},
        {1, 1, MT_PHASE_IN_PLAY, MT_PHASE_FREE_KICK},
        {0, 0, MT_PHASE_IN_PLAY, MT_PHASE_FREE_KICK},
    };
    for (const Case &c : cases) {
        foul(1, 0.0f, 0.0f);
        matchState.advantagePlayed = c.played;
        matchState.advantageCalledLate = c.late;
        matchState.foulResumePhase = c.resume;
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FOUL);
        mtPhaseSet(MT_LEVEL_STEP, 6);
        mtPhaseFoul();
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), c.want) << int(c.played) << " " << int(c.late);
    }
}

// The ball goes out while an advantage runs: the restart is decided first
// (for a tracked foul above kind 1 it is stored and the foul phase entered),
// then the tracker sees play stopped and calls the foul late in the same
// frame.  The advantage came to nothing, so the foul is punished where it
// happened: the scene ends in the foul's free kick at its spot, never in a
// foul phase that resumes itself.  (Resuming the stored restart instead
// would run it with the foul's kicker and spot.)
TEST_F(FoulDecision, BallOutDuringAnAdvantageGoesBackToTheFoul)
{
    for (uint8_t kind : {uint8_t(1), uint8_t(3)}) {
        foul(kind, 0.0f, 0.0f);
        AdvantageTrack &t = matchState.advantageTrack;
        t = AdvantageTrack{};
        t.active = 1;
        t.foulKind = kind;
        t.foulRestart = 2;
        t.offender = 4;
        t.victim = 15;
        t.kind = 3;
        t.toucherAtStart = 15;
        t.spotX = 2000.0f;
        t.spotZ = 1000.0f;
        matchState.advantagePlayed = 1;
        matchState.advantageCalledLate = 0;
        matchState.pendingStop = 0x7fff;
        matchState.lastTouchers[0] = 15;        // side 1 puts it out over -x
        matchState.ballRefPlayerId = 15;
        ballObject.posX = -13700.0f;
        ballObject.posZ = 0.0f;
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
        mtGoalLineOutOfPlay();
        mtAdvantageStep();
        EXPECT_EQ(matchState.advantageCalledLate, 1) << int(kind);
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), MT_PHASE_FOUL) << int(kind);
        EXPECT_EQ(matchState.stoppageX, 2000.0f) << int(kind);
        mtPeople.foul.sceneKind = 1;
        mtPhaseSet(MT_LEVEL_STEP, 6);
        mtPhaseFoul();
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), MT_PHASE_FREE_KICK) << int(kind);
    }
}

TEST_F(FoulDecision, KeepOnPitchAtEdgesAndCorners)
{
    struct Case {
        float x, z;
        int32_t a, want;
    };
    const Case cases[] = {
        {0, 0, 0x1234, 0x1234},          // far from every line
        {13000, 0, 0x1000, 0x8000},      // near +x, heading out
        {13000, 0, 0x8000, 0x8000},
        {-13000, 0, 0x8000, 0},          // near -x
        {-13000, 0, 0x3fff, 0x3fff},
        {0, -8000, 0x2000, 0xc000},      // near -z
        {0, 8000, 0xc000, 0x4000},       // near +z
        {0, 8000, 0x10000, 0x4000},
        {13000, 8000, 0x0100, 0x4000},   // corners
        {13000, -8000, 0x0100, 0xc000},
        {-13000, 8000, 0xc001, 0x4000},
        {-13000, -8000, 0x4000, 0xc000},
        {-13000, -8000, 0xc001, 0xc001},
    };
    for (const Case &c : cases) {
        PlayerObject *p = actor(5);
        p->posX = c.x;
        p->posZ = c.z;
        EXPECT_EQ(mtAngleKeepOnPitch(p, c.a, 2048), c.want) << c.x << " " << c.z << " " << c.a;
    }
}

// ---------------------------------------------------------------------------
// Squad checks.

TEST_F(People, PurgeDropsASentOffPlayersEntry)
{
    queue(0, 12, 3);
    queue(0, 13, 4);
    queue(0, 14, 5);
    rec(0, 4).sentOff = 1;
    mtSubsQueuePurge();
    EXPECT_EQ(matchState.subsPending[0], 2);
    const TeamSubEntry *q = g_teamSheet[0].subs;
    EXPECT_EQ(q[0].on, 12);
    EXPECT_EQ(q[1].on, 14);   // moved up
    EXPECT_EQ(q[1].off, 5);
    EXPECT_EQ(q[6].on, 255);
    // Entries that may not stand: a bench player for a bench player, a
    // player who was already replaced, two cautions.
    struct Bad {
        uint8_t on, off;
        const char *why;
    };
    for (const Bad &b : {Bad{12, 13, "off on the bench"}, Bad{3, 5, "on on the pitch"}, Bad{255, 5, "empty"}}) {
        const uint8_t e[2] = {b.on, b.off};
        EXPECT_EQ(mtSubsEntryValid(e, 0), 0) << b.why;
    }
    rec(0, 15).subInvolved = 1;
    const uint8_t used[2] = {15, 6};
    EXPECT_EQ(mtSubsEntryValid(used, 0), 0);
    rec(0, 6).cautions = 2;
    const uint8_t carded[2] = {16, 6};
    EXPECT_EQ(mtSubsEntryValid(carded, 0), 0);
}

TEST_F(People, SideStatusBySevenAndInjured)
{
    for (int pos = 7; pos < 11; pos++)
        rec(0, pos).onPitch = 0;
    EXPECT_EQ(mtSideStatus(0), 0) << "seven manned";
    rec(0, 6).onPitch = 0;
    EXPECT_EQ(mtSideStatus(0), 1) << "six manned, nobody to replace";
    rec(0, 6).injury = MtInjuryRecord{5, 5, 5};
    EXPECT_EQ(mtSideStatus(0), 2) << "an injured player the bench can replace";
    EXPECT_EQ(mtSquadStatus(), 2);
    queue(0, 12, 6);
    EXPECT_EQ(mtSideStatus(0), 0) << "being replaced counts as manned";
    // Five manned and the one being replaced: still short, and the player
    // being replaced still marks the side as one a substitution can help.
    rec(0, 5).onPitch = 0;
    EXPECT_EQ(mtSideStatus(0), 2) << "being replaced stays marked";
    rec(0, 5).onPitch = 1;
    matchState.subsPending[0] = 0;
    matchSetup.subsSetting = 0;
    matchState.subsMade[0] = 3;
    EXPECT_EQ(mtSideStatus(0), 1) << "no substitution left";
    matchState.subsMade[0] = 0;
    MtNetService net{};
    net.isActive = [] { return int32_t(1); };
    mtNetServiceSet(&net);
    EXPECT_EQ(mtSideStatus(0), 1) << "never 2 in a network game";
    EXPECT_EQ(mtSquadStatus(), 1);
    mtNetServiceSet(nullptr);
}

TEST_F(People, NoticeHoldsThePanel151FramesAfterTheFadeIn)
{
    queue(1, 12, 3);
    mtSubstitutionsApply();
    EXPECT_EQ(gameSettings.lineupChanged, 1);
    mtFadeReset();
    while (!mtFadeStep(0, 32)) {
    }
    for (int f = 0; f < 4; f++)
        mtSubsNoticeStep();
    EXPECT_EQ(gameSettings.lineupChanged, 5);
    EXPECT_EQ(matchState.subsNext[1], 1);
    EXPECT_EQ(matchFlags.subPanelCount, 1u);
    int frames = 0;
    while (gameSettings.lineupChanged && frames < 1000) {
        mtSubsNoticeStep();
        frames++;
    }
    EXPECT_EQ(frames, 152);   // 151 frames held, switched off in the next
    EXPECT_EQ(matchFlags.subPanelCount, 0u);
}

TEST_F(People, BreakRecovery)
{
    MatchPlayerRecord &r = rec(0, 2);
    r.staminaMax = 10000;
    r.staminaStart = 10000;
    r.stamina = 1000;      // q = 10 < 21
    r.condition = 2;
    r.abilityWords[MT_ABILITY_A] = 50u << 25;
    gameSettings.currentPeriod = 0;
    mtBreakRecovery();
    // r = 5 + 6 = 11; (10 + 30) x 11 x 2 / 100 = 8; + 19 = 27 units of 100.
    EXPECT_EQ(r.stamina, 3700u);
    EXPECT_EQ(matchState.ballHolderId, 11);
    // A record without capacity keeps its stamina; no recovery after extra time.
    MatchPlayerRecord &z = rec(0, 3);
    z.staminaMax = 50;
    z.stamina = 40;
    z.staminaClock = 7;
    mtBreakRecovery();
    EXPECT_EQ(z.stamina, 40u);
    EXPECT_EQ(z.staminaClock, uint32_t(gameSettings.frameRate) * 1000u) << "its clock restarts all the same";
    gameSettings.currentPeriod = 2;
    uint32_t s = r.stamina;
    mtBreakRecovery();
    EXPECT_EQ(r.stamina, s);
}

// The recovery by the break, the share of stamina left and the condition;
// capacity 10000 gives units of 100.
TEST_F(People, BreakRecoveryByBreakShareAndCondition)
{
    const struct {
        uint32_t stamina;
        int32_t  start;
        uint8_t  condition, ability, period;
        uint32_t want;
        const char *why;
    } cases[] = {
        // r = 50 / 10 + (5 - 2) x 2 = 11 before the share rule.
        {1000, 10000, 2, 50, 1, 3300, "q 10: 40 x 11 x 2 / 100 = 8, + 15 after the second half"},
        {5000, 10000, 2, 50, 0, 8000, "q 50: r stays 11, + 19"},
        {5000, 10000, 4, 127, 0, 8300, "127 / 10 + 1 x 2 = 14, + 19"},
        {5000, 10000, 0, 9, 1, 7500, "9 / 10 + 5 x 2 = 10, + 15"},
        {9000, 9500, 2, 50, 0, 9500, "at most the kick-off stamina"},
    };
    for (const auto &c : cases) {
        MatchPlayerRecord &r = rec(0, 2);
        r.staminaMax = 10000;
        r.staminaStart = c.start;
        r.stamina = c.stamina;
        r.condition = c.condition;
        r.abilityWords[MT_ABILITY_A] = uint32_t(c.ability) << 25;
        gameSettings.currentPeriod = c.period;
        mtBreakRecovery();
        EXPECT_EQ(r.stamina, c.want) << c.why;
    }
}

// ---------------------------------------------------------------------------
// The scene decision and the line-up changes.

TEST_F(People, SceneDecisionTable)
{
    struct Case {
        uint8_t controlSides, period;
        int side0, side1;   // pending on each side
        bool featured;
        int want;
        const char *why;
    };
    const Case cases[] = {
        {3, 0, 2, 1, true, 0, "three pending: applied at once"},
        {3, 0, 1, 0, false, 1, "controlSides 3: always"},
        {0, 0, 1, 0, false, 0, "both computer: only a featured player"},
        {0, 0, 1, 0, true, 1, ""},
        {1, 3, 0, 1, true, 0, "no scene from the second extra-time half"},
        {2, 3, 1, 0, true, 0, ""},
        {1, 1, 1, 0, false, 1, "the other side's change in the second half"},
        {1, 1, 0, 1, false, 0, "the own side's needs a featured player"},
        {4, 2, 1, 1, false, 1, "both sides"},
    };
    for (const Case &c : cases) {
        SetUp();
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FREE_KICK);
        mtPhaseSet(MT_LEVEL_STEP, 5);
        matchState.controlSides = c.controlSides;
        gameSettings.currentPeriod = c.period;
        for (int i = 0; i < c.side0; i++)
            queue(0, uint8_t(12 + i), uint8_t(2 + i));
        for (int i = 0; i < c.side1; i++)
            queue(1, uint8_t(12 + i), uint8_t(2 + i));
        if (c.featured)
            rec(c.side0 ? 0 : 1, 12).abilityWords[MT_ABILITY_G] |= 3;
        EXPECT_EQ(mtSubstitutionSceneStart(), c.want) << c.why;
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), c.want ? MT_PHASE_SUBSTITUTION : MT_PHASE_FREE_KICK) << c.why;
        EXPECT_EQ(mtPeople.sub.requestState, c.want ? 2 : 1) << c.why;
    }
    // An injured incoming player: no scene even with controlSides 3.
    SetUp();
    matchState.controlSides = 3;
    queue(0, 12, 2);
    queue(1, 12, 2);
    rec(1, 12).injured = 1;
    EXPECT_EQ(mtSubstitutionSceneStart(), 0);
}

TEST_F(People, LineupChangesMoveTheCaptaincyAndStampTheMinute)
{
    queue(0, 14, 9);   // the captain goes off
    matchState.periodFramesLeft = 1000;
    mtLineupChangesApply();
    const TeamSheet &sh = g_teamSheet[0];
    EXPECT_EQ(sh.captainSlot, 14);
    EXPECT_EQ(sh.setPieceTakers[3], 14);   // role 4 named him too
    EXPECT_EQ(sh.lineup[9], 14);
    EXPECT_EQ(sh.lineup[14], 9);
    EXPECT_EQ(rec(0, 14).subInvolved, 1);
    EXPECT_EQ(rec(0, 9).subInvolved, 1);
    EXPECT_EQ(matchState.subsMade[0], 1);
    EXPECT_EQ(matchState.subsPending[0], 0);
    EXPECT_EQ(sh.subs[0].b2, mtMatchMinute());
    // After the regular time of the period the minute is one less.
    matchState.periodFramesLeft = 0;
    queue(0, 15, 2);
    mtSubstitutionsApply();
    EXPECT_EQ(sh.subs[1].b2, uint8_t(mtMatchMinute() - 1));
    // Nothing pending: players, slots and strengths are still refreshed.
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        motPlayers[id].match.strengthValue = 200;
    motPlayers[5].squadSlot = 31;
    mtLineupChangesApply();
    EXPECT_EQ(motPlayers[5].squadSlot, sh.lineup[4]);
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        EXPECT_LE(motPlayers[id].match.strengthValue, 99) << id;
}

// In training nobody is marked as involved in a substitution; the entry
// still takes the tactic byte of the position the incoming player takes, and
// the notice flag follows whether the changes made differ from the ones
// already announced.
TEST_F(People, SubstitutionInTrainingStampsTheTacticButMarksNobody)
{
    gameSettings.matchType = 5;
    TeamTactics &tt = g_teamTactics[0];
    const TeamTactics saved = tt;
    tt.activeSlot = 1;
    tt.slots[1].setting[9] = 7;
    tt.slots[1].posCode[9] = 4;   // the position code is not the tactic byte
    tt.slots[0].setting[9] = 3;
    queue(0, 14, 9);
    matchState.periodFramesLeft = 1000;
    mtSubstitutionsApply();
    const TeamSheet &sh = g_teamSheet[0];
    EXPECT_EQ(sh.lineup[9], 14);
    EXPECT_EQ(sh.subs[0].b3, 7);
    EXPECT_EQ(rec(0, 14).subInvolved, 0);
    EXPECT_EQ(rec(0, 9).subInvolved, 0);
    EXPECT_EQ(gameSettings.lineupChanged, 1);   // made 1, announced 0
    matchState.subsNext[0] = 1;
    mtSubstitutionsApply();
    EXPECT_EQ(gameSettings.lineupChanged, 0);
    tt = saved;
}

// A goalkeeper's line-up index whose record is off the pitch takes the
// slot of the first index whose record is on it, and the squad models are
// marked for rebuilding; a keeper on the pitch changes nothing.
TEST_F(People, AMissingKeeperIsReplacedByTheFirstPlayerOnThePitch)
{
    TeamTactics &tt = g_teamTactics[0];
    const TeamTactics saved = tt;
    tt.activeSlot = 2;
    std::memset(tt.slots[2].posCode, 3, sizeof tt.slots[2].posCode);
    tt.slots[2].posCode[4] = 0;   // the keeper plays at index 4 in this slot
    matchState.squadModelsStale = 0;
    aiKeeperSlotFill(0);
    EXPECT_EQ(g_teamSheet[0].lineup[4], 4);
    EXPECT_EQ(matchState.squadModelsStale, 0);
    rec(0, 4).onPitch = 0;
    rec(0, 0).onPitch = 0;
    aiKeeperSlotFill(0);
    EXPECT_EQ(g_teamSheet[0].lineup[4], 1);
    EXPECT_EQ(g_teamSheet[0].lineup[1], 4);
    EXPECT_EQ(g_teamSheet[0].lineup[0], 0);
    EXPECT_EQ(matchState.squadModelsStale, 1);
    tt = saved;
}

// The preloads follow the pending queue: a queue that only grew preloads
// its new entries; one that changed or shrank is rebuilt from scratch after
// the loads are cancelled; look record 3 is preloaded while anything waits.
TEST_F(People, PreloadsFollowThePendingQueue)
{
    const MtSquadQueues &q = mtPeople.squad;
    queue(0, 14, 9);
    mtLineupPreloadSync();
    EXPECT_EQ(q.swapCount[0], 1);
    EXPECT_EQ(q.preloadCount, 1);
    EXPECT_EQ(q.preloadLook, 3);
    queue(0, 15, 2);
    mtLineupPreloadSync();
    EXPECT_EQ(q.swapCount[0], 2);
    EXPECT_EQ(q.preloadCount, 2);   // only the new entry
    EXPECT_EQ(q.swapPair[0][1][0], 15);
    g_teamSheet[0].subs[0].on = 16;  // the first entry changed
    mtLineupPreloadSync();
    EXPECT_EQ(q.preloadCount, 2);   // cancelled, then both again
    EXPECT_EQ(q.swapPair[0][0][0], 16);
    matchState.subsPending[0] = 1;   // the queue shrank
    mtLineupPreloadSync();
    EXPECT_EQ(q.swapCount[0], 1);
    EXPECT_EQ(q.preloadCount, 1);
    EXPECT_EQ(q.swapPair[0][1][0], 255);
    EXPECT_EQ(q.swapPair[1][0][0], 255);
}

// In training kind 0 the line-up refresh stands side 1's hidden players
// still; shown players and side 0 keep their states.
TEST_F(People, TrainingRefreshStandsSideOnesHiddenPlayersStill)
{
    gameSettings.matchType = 5;
    gameSettings.trainingKind = 0;
    struct Row {
        uint8_t id, live, state;
    } rows[] = {{15, 0, ACT_ST_STAND}, {16, 1, ACT_ST_RUN_TO_TARGET}, {5, 0, ACT_ST_RUN_TO_TARGET}};
    for (const Row &r : rows) {
        // The drill hides a player through his record (line-up slot = index).
        rec(r.id < 12 ? 0 : 1, (r.id - 1) % 11).trainingHidden = r.live ? 0 : 1;
        motPlayers[r.id].motion->live = r.live;
        motPlayers[r.id].actState = ACT_ST_RUN_TO_TARGET;
        motPlayers[r.id].actSub = 2;
    }
    mtLineupChangesApply();
    for (const Row &r : rows) {
        EXPECT_EQ(motPlayers[r.id].actState, r.state) << int(r.id);
        EXPECT_EQ(motPlayers[r.id].actSub, r.state == ACT_ST_STAND ? 0 : 2) << int(r.id);
    }
}

// A refresh of the squad's models after a line-up change reloads looks and
// textures but leaves who is shown alone: a player off the pitch (here
// carried off hurt, his record no longer on the pitch) stays hidden, and
// would otherwise play on and be handed the next restart.
TEST_F(People, SquadModelRefreshLeavesAPlayerOffThePitchHidden)
{
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        motPlayers[id].motion->live = 1;
    motPlayers[6].motion->live = 0;
    rec(0, motPlayers[6].squadSlot).onPitch = 0;
    matchState.squadModelsStale = 1;
    mtSubsApplyLooks();
    EXPECT_EQ(matchState.squadModelsStale, 0);
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        EXPECT_EQ(motPlayers[id].motion->live, id == 6 ? 0 : 1) << id;
    // The same through the line-up changes that mark the models stale.
    matchState.squadModelsStale = 1;
    mtLineupChangesApply();
    EXPECT_EQ(motPlayers[6].motion->live, 0);
    EXPECT_EQ(motPlayers[7].motion->live, 1);
}

}  // namespace

namespace {

TEST_F(People, NumberBoardCells)
{
    struct Case {
        int32_t a;
        float unitsU, unitsV, tensU, tensV;
    };
    const Case cases[] = {
        {5, 4 * 0.1328125f, 0, 0, 0.40625f},                        // tens of a number below 10 blank
        {17, 1 * 0.1328125f, 0.40625f, 0, 0},
        {10, 4 * 0.1328125f, 0.40625f, 0, 0},                        // 0 is cell (4, 1)
        {99, 3 * 0.1328125f, 0.40625f, 3 * 0.1328125f, 0.40625f},
        {100, 0, 0.40625f, 0, 0.40625f},                             // blank
    };
    for (const Case &c : cases) {
        mtBoardShow(c.a, 100);
        const float *o = mtPeople.sub.boardOffset;
        EXPECT_EQ(o[0], c.unitsU) << c.a;
        EXPECT_EQ(o[1], c.unitsV) << c.a;
        EXPECT_EQ(o[2], c.tensU) << c.a;
        EXPECT_EQ(o[3], c.tensV) << c.a;
    }
}

}  // namespace

namespace {

// The look record actor 0 was last dressed in (-1 none).
int32_t s_actor0Look = -1;
void spyAppearance(int32_t actor, const uint8_t *desc, uint8_t, uint8_t, uint8_t)
{
    if (actor != 0)
        return;
    for (int32_t k = 0; k < MT_LOOK_RECORDS; k++)
        if (desc == mtLookRecordGet(k))
            s_actor0Look = k;
}

// The scene of one substitution played frame by frame: a skip button cuts
// it short outside network play only; afterwards the change is made, the
// borrowed team-mate is back in his place and the free kick resumes at its
// step after a scene, also for the offside's free kick (pending restart 4,
// which has no resume point of its own).
TEST_F(People, SubstitutionSceneSkipsOnlyOutsideNetworkPlay)
{
    struct Case {
        int net;
        uint8_t pendingRestart, resumeStep;
        uint8_t shirtIn, boardIn;   // stored shirt and the number shown
    };
    // A record without a number (0xff) shows a blank, not a wrapped 0.
    for (const Case &c : {Case{0, 0, 8, 21, 22}, Case{1, 4, 8, 0xff, 100}}) {
        int net = c.net;
        SetUp();
        MtNetService svc{};
        svc.isActive = [] { return int32_t(1); };
        mtNetServiceSet(net ? &svc : nullptr);
        matchState.controlSides = 3;
        matchState.pendingRestart = c.pendingRestart;
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FREE_KICK);
        mtPhaseSet(MT_LEVEL_STEP, 5);
        queue(0, 12, 5);
        // The board shows shirt numbers (stored minus 1), not record slots.
        mtPlayerRecords[0][12].shirtNumber = c.shirtIn;
        mtPlayerRecords[0][5].shirtNumber = 6;
        mtPlayerMotionFlagSet(6, 1);
        ASSERT_EQ(mtSubstitutionSceneStart(), 1);
        // Its first frame posts the restart HUD request: shown, options applied.
        matchFlags.word[MF_HUD_VISIBLE] = 0;
        mtPhaseSubstitution();
        EXPECT_EQ(mtFlagPeek(MF_HUD_VISIBLE, 1), 1);
        EXPECT_EQ(mtFlagPeek(MF_HUD_VISIBLE, 2), 1);
        MtModelService mdl{};
        mdl.appearanceSet = spyAppearance;
        mtModelServiceSet(&mdl);
        s_actor0Look = -1;
        int guard = 0;
        while (!(mtPhaseGet(MT_LEVEL_STEP) == 2 && mtPeople.sub.subStep == 1) && guard++ < 100)
            mtPhaseSubstitution();
        ASSERT_LT(guard, 100);
        EXPECT_EQ(s_actor0Look, 3) << "actor 0 plays the fourth official";
        EXPECT_EQ(mtPeople.sub.actors[0], 6) << "the incoming player's actor: position 5 of side 0";
        EXPECT_EQ(mtPeople.sub.board[0], 7) << "the outgoing player's shirt";
        EXPECT_EQ(mtPeople.sub.board[1], c.boardIn) << "the incoming player's shirt";
        EXPECT_EQ(mtPlayerMotionFlagGet(6), 0) << "the scene's actors look at no play";
        EXPECT_EQ(motPlayers[3].motion->motionId, MOT_ID_LOOK_AROUND) << "a bystander looks about";
        gameSettings.tickRan = 0;
        matchPadInput[0].pressed = 0x10000;
        int frames = 0, numbersAt = -1;
        while (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_SUBSTITUTION && frames < 1000) {
            mtPhaseSubstitution();
            frames++;
            if (numbersAt < 0 && mtPeople.sub.boardShown[0] != 0)
                numbersAt = frames;
        }
        matchPadInput[0].pressed = 0;
        if (net) {
            EXPECT_GE(frames, 288);   // the whole scene: script 2, 4.8 seconds
            // The board is held up a fifth of a second into the scene.
            EXPECT_EQ(numbersAt, int32_t(float(gameSettings.frameRate) * 0.2f) + 1);
        } else {
            EXPECT_LT(frames, 60);
        }
        EXPECT_EQ(s_actor0Look, 0) << "and the referee again after the scene";
        mtModelServiceSet(nullptr);
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), MT_PHASE_FREE_KICK);
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_STEP), c.resumeStep);
        EXPECT_EQ(g_teamSheet[0].lineup[5], 12);
        EXPECT_EQ(g_teamSheet[0].lineup[12], 5);
        EXPECT_EQ(matchState.subsNext[0], 1);
        EXPECT_EQ(mtPeople.sub.requestState, 0);
    }
    mtNetServiceSet(nullptr);
}

// In a network game the scene draws its bystanders' numbers from the seed
// word both machines share, whatever the match seed was before it.
TEST_F(People, SubstitutionSceneInNetworkPlayDrawsFromTheSharedSeed)
{
    MtNetService svc{};
    svc.isActive = [] { return int32_t(1); };
    svc.sharedSeed = [] { return uint16_t(4321); };
    uint8_t first[sizeof mtPeople.sub.bystander] = {};
    for (uint32_t seed : {1u, 99999u}) {
        SetUp();
        mtNetServiceSet(&svc);
        matchState.controlSides = 3;
        matchState.pendingRestart = 0;
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FREE_KICK);
        mtPhaseSet(MT_LEVEL_STEP, 5);
        queue(0, 12, 5);
        ASSERT_EQ(mtSubstitutionSceneStart(), 1);
        mtRandomSeedSet(seed);
        int guard = 0;
        while (!(mtPhaseGet(MT_LEVEL_STEP) == 2 && mtPeople.sub.subStep == 1) && guard++ < 100)
            mtPhaseSubstitution();
        ASSERT_LT(guard, 100);
        if (seed == 1u)
            std::memcpy(first, mtPeople.sub.bystander, sizeof first);
        else
            EXPECT_EQ(std::memcmp(first, mtPeople.sub.bystander, sizeof first), 0);
    }
    mtNetServiceSet(nullptr);
}

// The model kinds the actors were last given and the destroyed models.
uint8_t s_kind[MOT_ACTOR_COUNT];
uint32_t s_destroyed;
constexpr uint8_t NO_KIND = 0xff;   // never given a kind
void spyKindSet(int32_t actor, uint8_t kind, int32_t) { s_kind[actor] = kind; }
uint8_t spyKindGet(int32_t actor) { return s_kind[actor]; }
void spyDestroy(int32_t actor) { s_destroyed |= 1u << actor; }

uint32_t s_textured;
void spyTexturesLoad(int32_t actor, uint32_t) { s_textured |= 1u << actor; }

// After a line-up change every player's textures are acquired again, and
// each keeps his own model kind (not the referee's, whose kit he would wear
// for the rest of the match) and stays shown or hidden as he was.
TEST_F(People, SquadRefreshKeepsEachPlayersModelAndShowing)
{
    MtModelService mdl{};
    mdl.kindSet = spyKindSet;
    mdl.kindGet = spyKindGet;
    mdl.texturesLoad = spyTexturesLoad;
    mtModelServiceSet(&mdl);
    s_textured = 0;
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        s_kind[id] = id == 1 || id == 12 ? MT_MODEL_KEEPER : MT_MODEL_OUTFIELD;
        motPlayers[id].motion->live = id == 7 ? 0 : 1;   // 7 sent off
    }
    mtSquadModelsRefresh();
    mtModelServiceSet(nullptr);
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        EXPECT_EQ(s_kind[id], id == 1 || id == 12 ? MT_MODEL_KEEPER : MT_MODEL_OUTFIELD) << id;
        EXPECT_EQ(motPlayers[id].motion->live, id == 7 ? 0 : 1) << id;
        EXPECT_TRUE((s_textured >> id) & 1u) << id;
    }
}

// The team-mate who plays the outgoing player beside an incoming goalkeeper
// wears a goalkeeper's model for the scene and an outfield one after it;
// beside an outfield player his model is left alone.
TEST_F(People, SubstitutionSceneDressesTheKeepersStandIn)
{
    struct Case {
        uint8_t off;                  // the outgoing record slot (0: the goalkeeper)
        uint8_t in, borrowed;         // the scene's actors
        uint8_t during, after;        // the borrowed actor's model kind
    };
    for (const Case &c : {Case{0, 1, 2, MT_MODEL_KEEPER, MT_MODEL_OUTFIELD},
                          Case{5, 6, 2, NO_KIND, NO_KIND}}) {
        SetUp();
        matchState.controlSides = 3;
        matchState.pendingRestart = 0;
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FREE_KICK);
        mtPhaseSet(MT_LEVEL_STEP, 5);
        queue(0, 12, c.off);
        // Position codes: 0 marks the goalkeeper, whom no scene borrows.
        TeamTactics &tt = g_teamTactics[0];
        const TeamTactics saved = tt;
        for (int i = 0; i < 11; i++)
            tt.slots[tt.activeSlot].posCode[i] = i == 0 ? 0 : 1;
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            motPlayers[id].outfield = id == 1 || id == 12 ? 0 : 1;
        ASSERT_EQ(mtSubstitutionSceneStart(), 1);
        MtModelService mdl{};
        mdl.kindSet = spyKindSet;
        mdl.kindGet = spyKindGet;
        mdl.destroy = spyDestroy;
        mtModelServiceSet(&mdl);
        std::memset(s_kind, 0xff, sizeof s_kind);
        s_destroyed = 0;
        int guard = 0;
        while (!(mtPhaseGet(MT_LEVEL_STEP) == 2 && mtPeople.sub.subStep == 1) && guard++ < 100)
            mtPhaseSubstitution();
        ASSERT_LT(guard, 100);
        ASSERT_EQ(mtPeople.sub.actors[0], c.in) << int(c.off);
        ASSERT_EQ(mtPeople.sub.actors[1], c.borrowed) << int(c.off);
        // One pair, both players of level 0, with its borrowed team-mate:
        // pair A's script choice 2.
        EXPECT_EQ(mtPeople.sub.scriptIndex, 2) << int(c.off);
        EXPECT_EQ(mtPeople.sub.length, 4.8f) << int(c.off);
        EXPECT_EQ(s_kind[c.borrowed], c.during) << int(c.off);
        EXPECT_EQ((s_destroyed >> c.borrowed) & 1u, c.during == MT_MODEL_KEEPER ? 1u : 0u) << int(c.off);
        matchPadInput[0].pressed = 0x10000;
        int frames = 0;
        while (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_SUBSTITUTION && frames++ < 1000)
            mtPhaseSubstitution();
        matchPadInput[0].pressed = 0;
        mtModelServiceSet(nullptr);
        EXPECT_EQ(s_kind[c.borrowed], c.after) << int(c.off);
        EXPECT_EQ(g_teamSheet[0].lineup[0], c.off == 0 ? 12 : 0) << int(c.off);
        tt = saved;
    }
}

}  // namespace

// A player who takes no part walks to his place at the bench line: he plays
// no ball on the way, and over the last stretch too he closes on his place
// (there the ordinary run step, at a speed that falls with the distance).
// The board holder's loop: the frame test's half-step window around 720,
// the clip's end 0.001 early, and the count's wrap from 255 to 0 that lets
// the clip play on.
TEST_F(People, BoardLoopRepeatsItsSegmentUntilTheCountWraps)
{
    // The holder's own clip (not loaded here) runs well past 720: any loaded
    // clip that long stands for it.  A stand is shorter than 720.
    MotionInstance *mi = actor(5)->motion.get();
    uint16_t board = 0;
    while (board < 4096 && motFrameCount(board) <= 722u)
        board++;
    ASSERT_LT(board, 4096);
    float end = float(motFrameCount(MOT_ID_STAND));
    ASSERT_LT(end, 700.0f);
    struct Case {
        uint16_t motion;
        float   rate, time;
        uint8_t loops;
        float   timeAfter;
        uint8_t loopsAfter;
    } cases[] = {
        {board, 1.0f, 719.6f, 0, 602.0f, 1},
        {board, 1.0f, 720.5f, 7, 602.0f, 8},
        {board, 1.0f, 720.6f, 7, 720.6f, 7},
        {board, 1.0f, 719.5f, 7, 719.5f, 7},
        {board, 2.0f, 721.0f, 3, 602.0f, 4},
        {board, 1.0f, 720.0f, 255, 720.0f, 0},
        {MOT_ID_STAND, 1.0f, end - 0.001f, 2, 602.0f, 3},
        {MOT_ID_STAND, 1.0f, end - 0.01f, 2, end - 0.01f, 2},
    };
    for (const Case &c : cases) {
        mi->motionId = c.motion;
        mi->rate = c.rate;
        mi->time = c.time;
        uint8_t loops = c.loops;
        mtBoardLoopStep(mi, &loops);
        EXPECT_EQ(mi->time, c.timeAfter) << c.time << " rate " << c.rate;
        EXPECT_EQ(loops, c.loopsAfter) << c.time << " rate " << c.rate;
    }
}

TEST_F(People, OffThePitchWalksToTheBenchLine)
{
    // Within 32 units of his place he stands there; farther off he walks,
    // over the last 256 units at the speed of the distance left.
    for (float away : {31.0f, 32.0f, 100.0f, 1000.0f}) {
        SCOPED_TRACE(away);
        PlayerObject *p = actor(3);
        motStart(p->motion.get(), MOT_ID_STAND, 0.0f);
        p->speed = 0;
        float tx = mtBenchLineX(p), tz = mtBenchLineZ(p);
        p->posX = tx + away;
        p->posZ = tz;
        p->ballTouchState = 0;
        p->actState = ACT_ST_OFF_PITCH;
        p->actSub = 0;
        mtActionStateRun(p);
        EXPECT_EQ(p->ballTouchState, 3);
        EXPECT_LE(p->posX - tx, away);
        if (away < 32.0f) {
            EXPECT_EQ(p->posX - tx, away);
            EXPECT_EQ(p->speed, 0);
        } else if (away < 256.0f) {
            EXPECT_LT(p->posX - tx, away);
        }
    }
}

// Bench places: 200 units apart by the player's index in his side, toward
// -x for side 0 and +x for side 1; training kind 1 has its own line at
// x 1280, z 9497 and no bench.
TEST_F(People, BenchPlacesBySideAndInTrainingKindOne)
{
    ObjBenchRecord b;
    objVenueBenchPos(&b);
    struct Row { uint8_t id; int side; float dx; };
    const Row rows[] = {{1, 0, 0.0f}, {4, 0, -600.0f}, {11, 0, -2000.0f},
                        {12, 1, 0.0f}, {15, 1, 600.0f}, {22, 1, 2000.0f}};
    for (int kind1 = 0; kind1 < 2; kind1++) {
        gameSettings.matchType = kind1 ? 5 : 0;
        gameSettings.trainingKind = 1;
        for (const Row &r : rows) {
            const PlayerObject *p = actor(r.id);
            ASSERT_EQ(p->side, r.side);
            EXPECT_EQ(mtBenchLineX(p), (kind1 ? 1280.0f : b.x[r.side]) + r.dx) << int(r.id) << " " << kind1;
            EXPECT_EQ(mtBenchLineZ(p), kind1 ? 9497.0f : b.z[r.side]) << int(r.id) << " " << kind1;
        }
    }
    // The beyond-the-line test reads the venue's line, in training kind 1
    // too.
    for (int kind1 = 0; kind1 < 2; kind1++) {
        gameSettings.matchType = kind1 ? 5 : 0;
        EXPECT_EQ(mtBeyondBenchLine(1, b.z[1] - 10.5f), 1) << kind1;
        EXPECT_EQ(mtBeyondBenchLine(1, b.z[1] - 10.0f), 0) << kind1;
        EXPECT_EQ(mtBeyondBenchLine(0, b.z[0] - 10.5f), 1) << kind1;
    }
    gameSettings.matchType = 0;
}

// The scene's clips: motion bank 5 takes set 0 while the scene loads,
// whatever it held before, and is released when the scene is over.  The
// walkers are moved by the actions' cycle step: from a stand the walk
// cycle starts at the clip's pace and every shown actor moves by his own
// speed along his heading; the official, who only holds the board, stays
// where the script put him.
const uint8_t *s_setBytes[MOT_SET_COUNT];
size_t s_setSize[MOT_SET_COUNT];
bool setRead(uint32_t file, const uint8_t **data, size_t *size, void *)
{
    int set = int(file - motSetFile(0));
    if (set < 0 || set >= MOT_SET_COUNT || !s_setBytes[set])
        return false;
    *data = s_setBytes[set];
    *size = s_setSize[set];
    return true;
}

TEST_F(People, SubstitutionSceneLoadsItsMotionsAndWalkersWalkByTheCycleStep)
{
    static uint32_t table[MOT_SET_COUNT];
    for (int i = 0; i < MOT_SET_COUNT; i++)
        table[i] = motSetFile(i);
    motSetMotionSetTable(table, MOT_SET_COUNT);
    for (const MotContentFile &f : actorTestContent())
        for (int set : {0, 40})
            if (f.fileId == motSetFile(set)) {
                s_setBytes[set] = f.bytes.data();
                s_setSize[set] = f.bytes.size();
            }
    motSetBankReader(setRead, nullptr);
    motSetBankFile(5, motSetFile(40));   // a foul scene's set was the last
    ASSERT_EQ(motLoadBank(5), 1);

    MtNetService svc{};
    svc.isActive = [] { return int32_t(1); };   // no skip: the whole scene
    mtNetServiceSet(&svc);
    matchState.controlSides = 3;
    matchState.pendingRestart = 0;
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FREE_KICK);
    mtPhaseSet(MT_LEVEL_STEP, 5);
    queue(0, 12, 5);
    ASSERT_EQ(mtSubstitutionSceneStart(), 1);
    int guard = 0;
    while (!(mtPhaseGet(MT_LEVEL_STEP) == 2 && mtPeople.sub.subStep == 1) && guard++ < 100)
        mtPhaseSubstitution();
    ASSERT_LT(guard, 100);
    EXPECT_EQ(motBankHoldsSet(5, 0), 1) << "the scene's set is in bank 5";
    PlayerObject *walker = &motPlayers[mtPeople.sub.actors[0]];
    PlayerObject *official = &motPlayers[0];
    float ox = official->posX, oz = official->posZ;
    // He waits for the scene's clip to end, then walks.
    for (guard = 0; walker->actState == ACT_ST_STAND && guard < 250; guard++)
        mtPhaseSubstitution();
    ASSERT_LT(guard, 250);
    for (int f = 0; f < 20; f++) {
        float x = walker->posX, z = walker->posZ;
        mtPhaseSubstitution();
        ASSERT_EQ(mtPhaseGet(MT_LEVEL_STEP), 2);
        float dx = float(mtCosMul(walker->heading, walker->speed)) / gameSettings.speedDivisor;
        float dz = float(mtSinMul(walker->heading, walker->speed)) / gameSettings.speedDivisor;
        EXPECT_FLOAT_EQ(walker->posX - x, dx) << f;
        EXPECT_FLOAT_EQ(walker->posZ - z, dz) << f;
    }
    EXPECT_EQ(walker->motion->motionId, MOT_ID_WALK) << "a walker starting from a stand";
    EXPECT_GT(walker->speed, 0);
    EXPECT_EQ(official->posX, ox);
    EXPECT_EQ(official->posZ, oz);
    for (int f = 0; f < 1000 && mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_SUBSTITUTION; f++)
        mtPhaseSubstitution();
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), MT_PHASE_FREE_KICK);
    EXPECT_EQ(motIsBankLoaded(5), 0) << "released after the scene";
    mtNetServiceSet(nullptr);
    motSetBankReader(nullptr, nullptr);
    motSetMotionSetTable(nullptr, 0);
}

namespace {
void placeAlong(PlayerObject *p, int32_t angle, float d)
{
    float a = float(angle) * 3.14159265f / 32768.0f;
    p->posX = d * std::cos(a);
    p->posZ = -d * std::sin(a);
}
}  // namespace

// A bystander's scene heading (his own spot, so 0 here) is turned by 0x4000
// when it lies within 0x3000 of the direction to the referee, and away by
// 0x3000 when within 0x2000 of the direction to the offender; "within" is
// the match's angle rule: at most 48 (or 32) whole 256ths of a turn, so a
// direction 0x30c0 or 0x20c0 off still counts and 0x3140 or 0x2140 does not.
TEST_F(FoulDecision, SceneHeadingTurnsAwayFromTheRefereeAndTheOffender)
{
    struct Case {
        int32_t toRef, toOffender;
        uint16_t heading;
    } cases[] = {
        {0x30c0, 0xa000, 0x4000},   // the referee's way: turned toward the centre's other side
        {0x3140, 0xa000, 0x0000},
        {0x8000, 0x20c0, 0xd000},   // the offender's way: turned away from him
        {0x8000, 0x2140, 0x0000},
    };
    foul(1, 0.0f, 0.0f);
    PlayerObject *p = &motPlayers[6];
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.toRef << " " << c.toOffender);
        p->posX = p->posZ = 0.0f;
        placeAlong(&motPlayers[0], c.toRef, 1000.0f);
        placeAlong(&motPlayers[4], c.toOffender, 1000.0f);
        ASSERT_NE(p->outfield, 0);
        EXPECT_EQ(mtFoulSceneHeading(p), c.heading);
    }
}

// The kind-4 sending-off scene comes exactly when the draw of 100 is at most
// g: e = 10 (20 from five cautions on the pitch), g = e + 20, or e when both
// sides have a level, + 30 for a flagged offender.  The draw is replayed
// from each seed.
TEST_F(FoulDecision, SendingOffSceneByTheDrawAgainstTheChance)
{
    const uint8_t lv = 3 | (3 << 3);
    struct Case {
        uint8_t sideBits, sideBits1;
        int cautions;
        bool flagged;
        int32_t g;
    } cases[] = {
        {lv, lv, 0, false, 10}, {lv, lv, 5, false, 20}, {3, 3, 0, false, 30},
        {3, 3, 5, false, 40},   {lv, lv, 0, true, 40},
        {lv, 3, 0, false, 30},  {3, lv, 0, false, 30},   // one side's level is not both
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.sideBits) << "/" << int(c.sideBits1) << " " << c.cautions << " "
                                        << c.flagged);
        foul(4, 0.0f, 0.0f);
        actor(15)->posZ = 0.0f;
        matchRules.sideBits[0] = c.sideBits;
        matchRules.sideBits[1] = c.sideBits1;
        for (int slot = 0; slot < 5; slot++)
            rec(1, slot).cautions = slot < c.cautions ? 1 : 0;
        rec(0, 3).weightWord = c.flagged ? 4u : 0u;
        ASSERT_EQ(mtFoulCautionsTotal(), c.cautions);
        int seen8 = 0;
        for (uint32_t seed = 1; seed <= 200; seed++) {
            mtRandomSeedSet(seed);
            int32_t d = mtRandom(100);
            mtRandomSeedSet(seed);
            mtPeople.foul = MtFoulScene{};
            mtPeople.foul.sceneKind = 4;
            mtFoulOutcome();
            EXPECT_EQ(mtPeople.foul.outcome, d <= c.g ? 8 : 2) << "seed " << seed << " draw " << d;
            seen8 += mtPeople.foul.outcome == 8;
        }
        EXPECT_GT(seen8, 0);
    }
    rec(0, 3).weightWord = 0;
}
