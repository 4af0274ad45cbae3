// The computer manager on the runner's match records: the attitude step and
// rule, the strategy keys, the substitution gates and limits, and the
// formation repairs and moves.
#include <cstring>

#include "ai_fixture.h"
#include "prg/ai/ai_local.h"
#include "prg/ai/manager/manager.h"
#include "prg/data/db_logic.h"
#include "prg/data/team_sheet.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/people/pads.h"
#include "prg/match/record/match_random.h"
#include "prg/match/restart/restart.h"
#include "prg/match/rules/rules.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/stats.h"

namespace {

class Manager : public AiMatch {
protected:
    void SetUp() override
    {
        AiMatch::SetUp();
        for (PadSlot &s : mtPadSlots) {
            s.port = MT_PAD_FREE;
            s.team = 255;
        }
        matchSetup.subsSetting = 0;
        matchRules.squadSize = 16;
        gameSettings.matchType = 0;
        gameSettings.endsSwapped = 0;
        for (int t = 0; t < 2; t++) {
            matchState.subsMade[t] = matchState.subsPending[t] = 0;
            matchStats.team[t].word[0] = 0;
            static const uint8_t profile[16] = {2, 3, 2, 1, 1, 2, 4, 3, 4, 3, 4, 2, 2, 1, 4, 0};
            std::memcpy(aiManager.profile[t], profile, 16);
            for (int i = 0; i < 11; i++)
                aiManager.registeredCodes[t][i] = mtActiveStrategy(t).posCode[i];
            for (MatchPlayerRecord &r : mtPlayerRecords[t]) {
                r.staminaMax = 1000000;
                r.stamina = 1000000;
                r.staminaStart = 1000000;
                r.onPitch = 0;
                r.sentOff = r.cautions = r.subInvolved = r.restricted = 0;
                r.outOfAction = r.benchBlock = 0;
                r.injury = MtInjuryRecord{};
            }
            for (int i = 0; i < 11; i++)
                rec(t, i).onPitch = 1;
        }
        matchState.lineupChanged = 0;
        clockAt(1, 60);
    }
    static MatchPlayerRecord &rec(int team, int index) { return mtPlayerRecords[team][aiLineupSlot(team, index)]; }
    // The clock of a period at a match minute (60 Hz, 9000 frames a half).
    static void clockAt(int period, int minute)
    {
        static const uint8_t start[4] = {0, 45, 90, 105};
        gameSettings.currentPeriod = uint8_t(period);
        gameSettings.frameRate = 60;
        gameSettings.periodLengthFrames = 9000;
        gameSettings.gameTimeFactor = 18.0f;
        gameSettings.periodStartMinute = start[period];
        matchState.clockStopped = 0;
        matchState.periodFramesLeft = uint32_t(9000 - (minute - start[period]) * 200);
    }
    static int firstInLine(int team, int line)
    {
        for (int i = 1; i < 11; i++)
            if (dbPositionLine(aiLineupCode(team, i)) == line)
                return i;
        return -1;
    }
    static uint32_t *words(int team, int index) { return rec(team, index).abilityWords; }
    static void field(uint32_t *w, int word, int bit, uint32_t v) { w[word] = (w[word] & ~(0x7fu << bit)) | v << bit; }
};

// ---------------------------------------------------------------------------
// Attitude and keys.

TEST_F(Manager, AttitudeStepsOnlyWithPossession)
{
    struct Case {
        uint8_t outOfPossession, level, target, want;
    } cases[] = {
        {0, 2, 4, 3}, {0, 2, 0, 2},   // in possession: raises only
        {1, 2, 0, 1}, {1, 2, 4, 2},   // out of possession: lowers only
        {0, 4, 4, 4}, {1, 0, 0, 0},
    };
    for (const Case &c : cases) {
        matchState.sideDefending[0] = c.outOfPossession;
        matchState.pressMode[0] = c.level;
        EXPECT_EQ(aiAttitudeStep(0, c.target), c.want) << int(c.outOfPossession) << " " << int(c.level);
    }
}

TEST_F(Manager, RunRatioSetsTheDrawLimit)
{
    g_teamTactics[0].tacticRow[10] = 70;
    g_teamTactics[0].tacticRow[11] = 30;
    aiScratch.playLatch10 = 0;
    matchState.sideDefending[0] = 0;
    EXPECT_EQ(aiAttitudeDrawLimit(0), 270);
    matchState.sideDefending[0] = 1;
    EXPECT_EQ(aiAttitudeDrawLimit(0), 230);
    aiScratch.playLatch10 = 1;   // the latch sends it toward the forward target
    EXPECT_EQ(aiAttitudeDrawLimit(0), 270);
    // Settings whose sum wraps to 0 read as a ratio of 0, not a division by 0.
    g_teamTactics[0].tacticRow[10] = 128;
    g_teamTactics[0].tacticRow[11] = 128;
    EXPECT_EQ(aiAttitudeDrawLimit(0), 200);
}

// A record without a stamina maximum reads as fully fit.
TEST_F(Manager, ConditionWithoutAStaminaMaximumIsFull)
{
    rec(0, 4).staminaMax = 0;
    rec(0, 4).stamina = 0;
    EXPECT_EQ(aiSlotCondition(0, aiLineupSlot(0, 4)), 100);
    rec(0, 4).staminaMax = 1000000;
    rec(0, 4).stamina = 333333;
    EXPECT_EQ(aiSlotCondition(0, aiLineupSlot(0, 4)), 33);
}

// One set of ability words, worked by hand: rating 13, its value for a tired
// player (rating 13's fatigue weight is 60), and rating 5 at a left-flank
// code and an inner wide code, with the side code that fits (wide values 3
// and 1) and the one that does not (7 and 7, a full factor).
TEST_F(Manager, RatingValueFatigueAndSideFactor)
{
    uint32_t w[11] = {};
    w[0] = 20u << 11;
    w[1] = 30u << 14;
    w[2] = 50u << 21;
    w[3] = 60u;
    w[4] = 40u << 21;
    EXPECT_EQ(aiRoleRating(w, 5), 510);
    struct Case {
        uint32_t side;
        int      q, rating, code, want;
    } cases[] = {{0, 100, 13, 0, 199}, {0, 30, 13, 0, 167}, {0, 100, 5, 8, 117},
                 {1, 100, 5, 8, 510},  {0, 100, 5, 22, 433}, {1, 100, 5, 22, 510}};
    for (const Case &c : cases) {
        w[6] = 10u << 7 | c.side << 21 | 3u << 23 | 1u << 26;
        EXPECT_EQ(aiSubValue(c.q, w, 1u << c.rating, c.code), c.want) << c.q << " " << c.rating << " " << c.code;
    }
}

// The 19 role ratings for three sets of ability words, worked from the
// rating table: mid-range fields without flags, the same with the flag bits
// the table reads (the weaker foot bit 28 of word 5 only), and every bit set
// (the capped ratings at 1000, the uncapped ones above it).
TEST_F(Manager, RoleRatingsForThreeSetsOfAbilityWords)
{
    const uint32_t plain[11] = {0x0a5c3214, 0x1e28461e, 0x3c14283c, 0x282d1e50, 0x1e3c2814, 0x05000032,
                                0x00001e28, 0,          0,          0,          0x28000000};
    uint32_t flags[11], full[11];
    std::memcpy(flags, plain, sizeof flags);
    flags[3] |= 1u << 31;
    flags[4] |= 1u << 29 | 1u << 28;
    flags[5] |= 1u << 28;
    flags[7] = 1u << 2 | 1u << 3 | 1u << 12 | 1u << 30;
    flags[8] = 1u << 18;
    for (uint32_t &w : full)
        w = 0xffffffffu;
    const struct {
        const uint32_t *words;
        int32_t want[19];
    } cases[] = {
        {plain, {252, 656, 870, 588, 801, 973, 875, 729, 621, 552, 573, 526, 641, 258, 223, 395, 206, 206, 204}},
        {flags, {252, 806, 920, 688, 851, 973, 925, 779, 671, 627, 623, 576, 641, 308, 255, 424, 446, 246, 204}},
        {full, {1280, 1000, 1000, 1000, 1000, 1280, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1105, 1048, 1000,
                1000, 1428}},
    };
    for (const auto &c : cases)
        for (int r = 0; r < 19; r++)
            EXPECT_EQ(aiRoleRating(c.words, r), c.want[r]) << "rating " << r << " set " << (&c - cases);
}

int32_t g_playSafeAnswer;
int32_t playSafeStub(PlayerObject *) { return g_playSafeAnswer; }

TEST_F(Manager, TargetsByPeriodScoreAndThePlaySafeTest)
{
    auto saved = mtKeeper.playSafeTest;
    mtKeeper.playSafeTest = playSafeStub;
    g_teamTactics[0].tacticRow[10] = 40;   // ratio class 0
    g_teamTactics[0].tacticRow[11] = 60;
    int32_t a, b;
    // Late in the second half one goal behind: level 4 whatever the test.
    matchStats.team[1].word[0] = 1;
    clockAt(1, 80);
    for (int answer = 0; answer < 2; answer++) {
        g_playSafeAnswer = answer;
        aiAttitudeTargets(player(2), &a, &b);
        EXPECT_EQ(a, 4);
        EXPECT_EQ(b, 4);
    }
    // Level in the second half: the table's row, lowered unless the
    // keeper's play-safe test answers 1.
    matchStats.team[1].word[0] = 0;
    clockAt(1, 60);
    g_playSafeAnswer = 1;
    aiAttitudeTargets(player(2), &a, &b);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 1);
    g_playSafeAnswer = 0;
    aiAttitudeTargets(player(2), &a, &b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 0);
    // Three goals behind after the first half: level 2 in both states.
    matchStats.team[1].word[0] = 3;
    g_playSafeAnswer = 1;
    aiAttitudeTargets(player(2), &a, &b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);
    // Behind in the first half with a high run ratio: the row's 3 until
    // minute 34, then level 4.
    matchStats.team[1].word[0] = 1;
    g_teamTactics[0].tacticRow[10] = 70;
    g_teamTactics[0].tacticRow[11] = 30;
    for (int minute : {34, 35}) {
        clockAt(0, minute);
        aiAttitudeTargets(player(2), &a, &b);
        EXPECT_EQ(a, minute > 34 ? 4 : 3) << minute;
        EXPECT_EQ(b, minute > 34 ? 4 : 3) << minute;
    }
    mtKeeper.playSafeTest = saved;
}

// The corrections at their edges, the play-safe test answering 0: two
// goals behind is still lowered (only more than two gives 2), the late 4
// needs ratio class 0 and exactly one goal behind (also in extra time), the
// lowering stops at 0, and the first half is never lowered nor capped at 2.
TEST_F(Manager, TargetCorrectionsAtTheirEdges)
{
    auto saved = mtKeeper.playSafeTest;
    mtKeeper.playSafeTest = playSafeStub;
    g_playSafeAnswer = 0;
    const struct {
        int period, minute;   // a match minute: 80 is minute 35 of the second half
        uint8_t run;
        int lead, a, b;
    } rows[] = {
        {1, 60, 40, -2, 2, 1}, {1, 60, 40, -3, 2, 2}, {1, 80, 60, -1, 3, 3}, {1, 80, 40, -2, 2, 2},
        {2, 100, 40, -1, 4, 4}, {1, 80, 40, 1, 0, 0},  {0, 20, 40, -3, 2, 1}, {0, 20, 60, 1, 3, 2},
    };
    for (const auto &r : rows) {
        clockAt(r.period, r.minute);
        matchStats.team[0].word[0] = static_cast<int16_t>(r.lead > 0 ? r.lead : 0);
        matchStats.team[1].word[0] = static_cast<int16_t>(r.lead < 0 ? -r.lead : 0);
        g_teamTactics[0].tacticRow[10] = r.run;
        g_teamTactics[0].tacticRow[11] = uint8_t(100 - r.run);
        int32_t a = -1, b = -1;
        aiAttitudeTargets(player(2), &a, &b);
        EXPECT_EQ(a, r.a) << r.period << " " << r.minute << " " << int(r.run) << " " << r.lead;
        EXPECT_EQ(b, r.b) << r.period << " " << r.minute << " " << int(r.run) << " " << r.lead;
    }
    matchStats.team[0].word[0] = matchStats.team[1].word[0] = 0;
    mtKeeper.playSafeTest = saved;
}

// Every row of the two target tables, by period class (first half, second
// half to minute 34, later), score class (one up, level, one down) and
// ratio class (40, 60 and 70 percent), the play-safe test answering 1 so no
// row is lowered; one down late with a low ratio is the row replaced by 4.
TEST_F(Manager, TargetTablesRowByRow)
{
    static const int wantA[27] = {3, 3, 4, 3, 3, 3, 2, 2, 3, 3, 3, 4, 3, 3, 4, 3, 4, 4, 1, 2, 2, 3, 4, 4, 3, 4, 4};
    static const int wantB[27] = {1, 2, 2, 1, 2, 2, 1, 2, 3, 1, 2, 2, 1, 2, 2, 2, 3, 4, 0, 1, 2, 2, 3, 4, 3, 4, 4};
    static const uint8_t run[3] = {40, 60, 70};
    static const int period[3] = {0, 1, 1}, minute[3] = {20, 60, 80};
    auto saved = mtKeeper.playSafeTest;
    mtKeeper.playSafeTest = playSafeStub;
    g_playSafeAnswer = 1;
    for (int p = 0; p < 3; p++)
        for (int s = 0; s < 3; s++)
            for (int r = 0; r < 3; r++) {
                clockAt(period[p], minute[p]);
                matchStats.team[0].word[0] = s == 0 ? 1 : 0;
                matchStats.team[1].word[0] = s == 2 ? 1 : 0;
                g_teamTactics[0].tacticRow[10] = run[r];
                g_teamTactics[0].tacticRow[11] = uint8_t(100 - run[r]);
                int i = (3 * p + s) * 3 + r;
                bool four = p == 2 && s == 2 && r == 0;
                int32_t a = -1, b = -1;
                aiAttitudeTargets(player(2), &a, &b);
                EXPECT_EQ(a, four ? 4 : wantA[i]) << i;
                EXPECT_EQ(b, four ? 4 : wantB[i]) << i;
            }
    mtKeeper.playSafeTest = saved;
}

// The holding key (code 9) out of possession, forty minutes into the second
// half (window |45 - 40| / 5 = 1): one goal up is inside the window and the
// key is pressed at 15 in 100; two up is beyond it, the chance drops to 1 in
// 100 and a latched key is let go.
TEST_F(Manager, HoldingKeyByTheLeadAndTheWindow)
{
    uint8_t *codes = &g_teamTactics[0].tacticRow[12];
    codes[0] = codes[1] = codes[2] = codes[3] = 9;
    g_teamTactics[0].slotSwitchMode = 0;
    matchState.sideDefending[0] = 1;
    clockAt(1, 85);
    int presses[2] = {};
    for (int lead = 1; lead <= 2; lead++) {
        matchStats.team[0].word[0] = uint32_t(lead);
        for (int k = 0; k < 400; k++) {
            matchState.orderBits[0] = 0;
            aiStrategyKeysCpu(player(2), 1);
            presses[lead - 1] += matchState.orderBits[0] >> 1 & 1;
        }
    }
    EXPECT_GT(presses[0], 30);
    EXPECT_LT(presses[1], 20);
    matchState.orderBits[0] = 15;
    matchStats.team[0].word[0] = 1;
    aiStrategyKeysCpu(player(2), 1);
    EXPECT_EQ(matchState.orderBits[0], 15);
    matchStats.team[0].word[0] = 2;
    for (int k = 0; k < 4; k++) {
        matchState.orderBits[0] = 15;
        aiStrategyKeysCpu(player(2), 0);
        EXPECT_EQ(matchState.orderBits[0] & 1, 1);   // key A only with the release flag
    }
}

TEST_F(Manager, ComputerNeverPressesSlotKeys)
{
    uint8_t *codes = &g_teamTactics[0].tacticRow[12];
    codes[0] = 11, codes[1] = 12, codes[2] = 11, codes[3] = 12;
    g_teamTactics[0].slotSwitchMode = 0;
    matchState.orderBits[0] = 0;
    for (int k = 0; k < 400; k++) {
        matchState.sideDefending[0] = uint8_t(k & 1);
        aiStrategyKeysCpu(player(2), 1);
    }
    EXPECT_EQ(matchState.orderBits[0], 0);
    // A human latching both makes slot 1 active when it is defined.
    g_teamTactics[0].slots[1].defined = 1;
    g_teamTactics[0].slots[2].defined = 1;
    gameSettings.paused = 0;
    aiStrategyKeyPress(0, 1);
    aiStrategyKeyPress(0, 2);
    aiStrategyKeysHuman();
    EXPECT_EQ(g_teamTactics[0].activeSlot, 1);
    EXPECT_EQ(aiScratch.teamStrategyCodes[0][0], 11);
    EXPECT_EQ(aiScratch.teamStrategyCodes[0][2], 0);
}

// A team's strategy keys come from its own controller, the first pad slot set
// for it: the strategy button with button 4 toggles key A there, while the
// same press on a second pad of the team changes nothing.
TEST_F(Manager, OnlyTheTeamsFirstPadPressesItsStrategyKeys)
{
    uint8_t *codes = &g_teamTactics[0].tacticRow[12];
    codes[0] = codes[1] = codes[2] = codes[3] = 0;
    g_teamTactics[0].slotSwitchMode = 0;
    gameSettings.paused = 0;
    mtPadSlots[1].port = 1;
    mtPadSlots[1].team = 0;
    mtPadSlots[3].port = 3;
    mtPadSlots[3].team = 0;
    const struct {
        int port;
        uint8_t latched;
    } presses[] = {{3, 0}, {1, 1}};
    for (const auto &c : presses) {
        matchState.orderBits[0] = 0;
        for (auto &row : aiManager.keyHeldLast)
            for (uint32_t &w : row)
                w = 0;
        for (int port = 0; port < MT_PAD_PORTS; port++)
            matchPadInput[port].held = port == c.port ? 0x80000000u | 1u << 4 : 0u;
        aiStrategyKeysHuman();
        EXPECT_EQ(matchState.orderBits[0], c.latched) << "port " << c.port;
    }
}

// A team one goal up and out of possession, with a balanced automatic
// attitude (code 2), late in the second half: from minute 41 of the period a
// last draw of 1 in (2v + 5) (v from the team's tendency) can take it a step
// toward 0; at minute 40 that draw is not made.
TEST_F(Manager, AutoAttitudeLateLeadDrawsTowardZeroAfterMinute40)
{
    matchStats.team[0].word[0] = 1;
    matchStats.team[1].word[0] = 0;
    matchState.sideDefending[0] = 1;
    aiScratch.playLatch10 = 0;
    g_teamTactics[0].teamLevelLive[0] = 1;
    const int32_t v = aiTendencyShift(uint8_t(aiTeamTendency(0) * 12), 1) / 14 * 5;
    uint32_t seed = 1;
    for (;; seed++) {
        mtRandomSeedSet(seed);
        int32_t any = mtRandom(48), toOne = mtRandom(2), toZero = mtRandom(2 * v + 5);
        if (any != 0 && toOne != 0 && toZero == 0)
            break;
    }
    for (int minute : {85, 86}) {
        clockAt(1, minute);
        matchState.pressMode[0] = 2;
        mtRandomSeedSet(seed);
        aiAutoAttitude(player(2), 2);
        EXPECT_EQ(matchState.pressMode[0], minute == 86 ? 1 : 2) << minute;
    }
}

// In possession a key bound to code 2 is pressed when its draw is below
// 2 x the attitude + 8.
TEST_F(Manager, AttackKeyChanceFollowsTheAttitude)
{
    uint8_t *codes = &g_teamTactics[0].tacticRow[12];
    codes[0] = 0, codes[1] = 2, codes[2] = 0, codes[3] = 0;
    g_teamTactics[0].slotSwitchMode = 0;
    matchState.sideDefending[0] = 0;
    const struct {
        uint8_t attitude;
        int32_t draw;
        uint8_t want;
    } cases[] = {{2, 11, 2}, {2, 12, 0}, {4, 15, 2}, {4, 16, 0}};
    for (const auto &c : cases) {
        uint32_t seed = 1;
        for (;; seed++) {
            mtRandomSeedSet(seed);
            mtRandom(100);   // key A's draw
            if (mtRandom(100) == c.draw)
                break;
        }
        matchState.pressMode[0] = c.attitude;
        matchState.orderBits[0] = 0;
        mtRandomSeedSet(seed);
        aiStrategyKeysCpu(player(2), 1);
        EXPECT_EQ(matchState.orderBits[0], c.want) << int(c.attitude) << " " << c.draw;
    }
}

// In possession key B's chance by its code (pressed on a draw below it):
// 10 for codes 1, 8 and 9, 2 for 5 and 6, 1 for 10, none for 0 and 11;
// codes 3 and 4 give 2 toward their own flank's half of the pitch (3 with
// the acting player at z <= 0 on side 0, 4 beyond it), else 2 x the
// attitude + 10.
TEST_F(Manager, KeyChancesInPossessionByCode)
{
    uint8_t *codes = &g_teamTactics[0].tacticRow[12];
    g_teamTactics[0].slotSwitchMode = 0;
    matchState.sideDefending[0] = 0;
    PlayerObject *p = player(2);
    // z on the half that side 0 calls z <= 0.
    const float low = aiSide(p) == 0 ? -100.0f : 100.0f;
    const struct {
        uint8_t code, attitude;
        float z;
        int32_t chance;
    } cases[] = {
        {1, 2, low, 10}, {8, 2, low, 10},   {9, 2, low, 10},   {5, 2, low, 2},   {6, 2, low, 2},
        {10, 2, low, 1}, {11, 2, low, 0},   {0, 2, low, 0},    {3, 2, low, 2},   {3, 2, -low, 14},
        {4, 2, -low, 2}, {4, 3, low, 16},   {3, 4, -low, 18},
    };
    for (const auto &c : cases) {
        codes[0] = codes[2] = codes[3] = 0;
        codes[1] = c.code;
        p->posZ = c.z;
        for (int32_t draw : {c.chance - 1, c.chance}) {
            if (draw < 0)
                continue;
            uint32_t seed = 1;
            for (;; seed++) {
                mtRandomSeedSet(seed);
                mtRandom(100);   // key A's draw
                if (mtRandom(100) == draw)
                    break;
            }
            matchState.pressMode[0] = c.attitude;
            matchState.orderBits[0] = 0;
            mtRandomSeedSet(seed);
            aiStrategyKeysCpu(p, 1);
            EXPECT_EQ(matchState.orderBits[0], draw < c.chance ? 2 : 0) << int(c.code) << " " << c.z << " " << draw;
        }
    }
}

// The run-to-stay ratio's class (0 up to 54 percent, 1 up to 64, 2 above),
// the percentage truncated and the sum of the two settings taken modulo
// 256: read off the first half's targets (level: B is 1 in class 0, 2
// above; one up: A is 4 only in class 2).
TEST_F(Manager, RunRatioClassEdges)
{
    const struct {
        uint8_t run, stay;
        int ahead;
        int32_t a, b;
    } cases[] = {
        {54, 46, 0, 3, 1},  {55, 45, 0, 3, 2},  {109, 91, 0, 3, 1},   // 54.5 percent: class 0
        {64, 36, 1, 3, 2},  {65, 35, 1, 4, 2},  {200, 100, 1, 4, 2},  // 200 / (300 mod 256): class 2
    };
    clockAt(0, 20);
    for (const auto &c : cases) {
        g_teamTactics[0].tacticRow[10] = c.run;
        g_teamTactics[0].tacticRow[11] = c.stay;
        matchStats.team[0].word[0] = int16_t(c.ahead);
        matchStats.team[1].word[0] = 0;
        int32_t a = -1, b = -1;
        aiAttitudeTargets(player(2), &a, &b);
        EXPECT_EQ(a, c.a) << int(c.run) << " " << int(c.stay);
        EXPECT_EQ(b, c.b) << int(c.run) << " " << int(c.stay);
    }
}

// A press latches its bit and applies the key's code: keys A-D (bits 1, 2,
// 4, 8, and 16, 32, 64 for B-D again) take the bound codes, other bit values
// are their own code.  Codes 1-4 and 7-9 end the trap's timer; code 10 in
// play restarts it and, for a team without the ball, sends the team's ten
// outfield players (not the keeper, not the other team) into the trap (38),
// leaving a player already in it at his step.
TEST_F(Manager, KeyPressAppliesItsCode)
{
    struct Case {
        int bit;
        uint8_t phase, defending;
        int timer, traps;   // the timer after the press (it starts at 50); players sent into 38
    } cases[] = {
        {1, MT_PHASE_IN_PLAY, 1, 0, 0},        // key A: code 3
        {2, MT_PHASE_IN_PLAY, 1, 120, 10},     // key B: code 10
        {16, MT_PHASE_IN_PLAY, 1, 120, 10},    // B's second bit
        {2, MT_PHASE_IN_PLAY, 0, 120, 0},      // with the ball: timer only
        {2, MT_PHASE_THROW_IN, 1, 50, 0},      // out of play: latch only
        {4, MT_PHASE_IN_PLAY, 1, 50, 0},       // key C: code 5
        {32, MT_PHASE_IN_PLAY, 1, 50, 0},
        {8, MT_PHASE_IN_PLAY, 1, 0, 0},        // key D: code 9
        {64, MT_PHASE_IN_PLAY, 1, 0, 0},
        {10, MT_PHASE_IN_PLAY, 1, 120, 10},    // a bit value that is itself code 10
        {10, MT_PHASE_IN_PLAY, 0, 120, 0},
        {7, MT_PHASE_IN_PLAY, 1, 0, 0},        // itself code 7
        {6, MT_PHASE_IN_PLAY, 1, 50, 0},       // itself code 6
        {128, MT_PHASE_IN_PLAY, 1, 50, 0},
    };
    uint8_t *codes = &g_teamTactics[0].tacticRow[12];
    codes[0] = 3, codes[1] = 10, codes[2] = 5, codes[3] = 9;
    for (const Case &c : cases) {
        setPhase(c.phase);
        matchState.sideDefending[0] = c.defending;
        matchState.sideDefending[1] = uint8_t(c.defending ^ 1);
        matchState.orderBits[0] = uint8_t(0x80 & ~c.bit);
        matchState.orderBits[1] = 0;
        matchState.orderTimer[0] = 50;
        matchState.orderTimer[1] = 7;
        for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
            player(id)->aiBehaviour = 8;
            player(id)->aiStep = 3;
        }
        int already = 0;
        for (int id = 1; id < MOT_ACTOR_COUNT && !already; id++)
            if (player(id)->team == 0 && player(id)->outfield != 0)
                already = id;
        player(already)->aiBehaviour = 38;
        aiStrategyKeyPress(0, c.bit);
        EXPECT_EQ(matchState.orderBits[0], (0x80 & ~c.bit) | c.bit) << c.bit;
        EXPECT_EQ(matchState.orderTimer[0], c.timer) << c.bit << " " << int(c.phase) << int(c.defending);
        EXPECT_EQ(matchState.orderBits[1] | (matchState.orderTimer[1] ^ 7), 0);
        int traps = 0, outfield = 0;
        for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
            const PlayerObject *p = player(id);
            bool sent = p->team == 0 && p->outfield != 0 && c.traps;
            outfield += p->team == 0 && p->outfield != 0;
            if (id == already)
                continue;
            EXPECT_EQ(p->aiBehaviour, sent ? 38 : 8) << c.bit << " id " << id;
            EXPECT_EQ(p->aiStep, sent ? 0 : 3) << c.bit << " id " << id;
            traps += p->aiBehaviour == 38;
        }
        EXPECT_EQ(traps + (c.traps ? 1 : 0), c.traps) << c.bit;
        EXPECT_EQ(outfield, 10);
        EXPECT_EQ(player(already)->aiStep, 3) << "already in the trap";
    }
}

// The latch the press sets is the one the team step's tick ends (and the
// status icons show): a trap key (code 10) lives for 120 frames of play,
// two of them count down twice as fast, and it lets go at once when the
// team has the ball, when it was pressed out of play (no time) or when it
// is released.  Keys of other codes stay.  Each frame runs the team step's
// order: the key reading, then the tick.
TEST_F(Manager, TrapKeyLetsGoByTimeOrPossession)
{
    struct Case {
        const char *what;
        uint8_t codes[4];
        int bits;            // pressed one at a time, lowest first
        uint8_t phase, defending;
        int gainAt, releaseAt;   // frame of the event, 0 none
        int dropsAt;         // first frame the bits are gone, 0 never (in 300)
    } cases[] = {
        {"trap out of possession", {3, 10, 5, 9}, 2, MT_PHASE_IN_PLAY, 1, 0, 0, 120},
        {"the team wins the ball", {3, 10, 5, 9}, 2, MT_PHASE_IN_PLAY, 1, 30, 0, 30},
        {"pressed with the ball", {3, 10, 5, 9}, 2, MT_PHASE_IN_PLAY, 0, 0, 0, 1},
        {"pressed out of play", {3, 10, 5, 9}, 2, MT_PHASE_THROW_IN, 1, 0, 0, 1},
        {"two trap keys", {10, 10, 5, 9}, 3, MT_PHASE_IN_PLAY, 1, 0, 0, 60},
        {"released", {3, 10, 5, 9}, 2, MT_PHASE_IN_PLAY, 1, 0, 10, 10},
        {"another code stays", {3, 10, 5, 9}, 4, MT_PHASE_IN_PLAY, 1, 0, 0, 0},
        {"another code stays with the ball", {3, 10, 5, 9}, 4, MT_PHASE_IN_PLAY, 0, 0, 0, 0},
    };
    gameSettings.paused = 0;
    for (const Case &c : cases) {
        for (int k = 0; k < 4; k++)
            g_teamTactics[0].tacticRow[12 + k] = c.codes[k];
        setPhase(c.phase);
        matchState.sideDefending[0] = c.defending;
        matchState.sideDefending[1] = uint8_t(c.defending ^ 1);
        matchState.orderBits[0] = matchState.orderBits[1] = 0;
        matchState.orderTimer[0] = matchState.orderTimer[1] = 0;
        for (int bit = 1; bit <= 8; bit <<= 1)
            if (c.bits & bit)
                aiStrategyKeyPress(0, bit);
        ASSERT_EQ(matchState.orderBits[0], c.bits) << c.what;
        int dropped = 0;
        for (int f = 1; f <= 300 && !dropped; f++) {
            if (f == c.gainAt)
                matchState.sideDefending[0] = 0;
            if (f == c.releaseAt)
                aiStrategyKeyRelease(0, c.bits);
            aiStrategyKeysHuman();
            mtTacticIconTimers();
            if (matchState.orderBits[0] == 0)
                dropped = f;
            else
                EXPECT_EQ(matchState.orderBits[0], c.bits) << c.what << " frame " << f;
        }
        EXPECT_EQ(dropped, c.dropsAt) << c.what;
        EXPECT_EQ(matchState.orderBits[1] | matchState.orderTimer[1], 0) << c.what;
    }
}

// ---------------------------------------------------------------------------
// Substitutions.

// The flank cover against the opponents' last moves: two of their moves
// started on either flank (column 5 and column 0) and ended nowhere, so
// both regions score 0 % and the first in order, column 5, is covered. There
// the wide players with codes 8, 2 and 11 rank 2, and the one with the lowest
// rating 13 (code 11) makes way. Column 0's own man (code 13) rates lower
// still, but his region comes second.
TEST_F(Manager, FlankCoverTakesTheFirstOfTwoEqualRegions)
{
    ASSERT_EQ(aiLineupCode(0, 5), 11);
    ASSERT_EQ(aiLineupCode(0, 6), 13);
    aiManager.profile[0][1] = 4;      // hold 4: one goal up before minute 80 is the flank mode
    matchStats.team[0].word[0] = 1;
    clockAt(1, 60);
    for (int i = 0; i < 11; i++) {
        rec(0, i).stamina = 700000;   // within 4/5 of the ceiling
        field(words(0, i), 0, 11, i == 5 ? 30 : i == 6 ? 20 : 60);
    }
    MatchEvent *log = matchStats.log;
    const struct {
        uint8_t team, slot, code;
        float z;
    } events[] = {{0, 2, 9, 0.0f},     {1, 3, 9, 7000.0f},  {1, 4, 2, 7000.0f}, {0, 2, 9, 0.0f},
                  {1, 3, 9, -7000.0f}, {1, 4, 2, -7000.0f}, {0, 2, 9, 0.0f}};
    for (int k = 0; k < 7; k++) {
        log[k] = MatchEvent{};
        log[k].team = events[k].team;
        log[k].lineupSlot = events[k].slot;
        log[k].code = events[k].code;
        log[k].z = events[k].z;
        log[k].otherSlot = 255;
    }
    matchStats.hdr.eventCount = 7;
    const int32_t leaving = aiLineupSlot(0, 5);
    EXPECT_EQ(aiSubstitutionsRun(), 1);
    ASSERT_EQ(matchState.subsPending[0], 1);
    EXPECT_EQ(g_teamSheet[0].subs[0].off, leaving);
}

// Every restart start asks the computer managers, whatever the restart;
// nothing is queued at minute 0.
TEST_F(Manager, QueuesAtEveryRestartStartAfterMinuteZero)
{
    struct Case {
        int period, minute;
        uint8_t phase;
        int want;
    } cases[] = {
        {0, 0, MT_PHASE_KICKOFF, 0},
        {1, 60, MT_PHASE_THROW_IN, 1},
        {1, 60, MT_PHASE_CORNER, 1},
        {1, 60, MT_PHASE_KICKOFF, 1},
        {1, 60, MT_PHASE_OFFSIDE, 1},
    };
    for (const Case &c : cases) {
        matchState.subsPending[0] = matchState.subsPending[1] = 0;
        matchStats.team[1].word[0] = 2;   // team 0 two down
        rec(0, 6).stamina = 100000;       // 10%: below the tired limit of 20
        clockAt(c.period, c.minute);
        setPhase(c.phase);
        mtRestartBegin();
        EXPECT_EQ(matchState.subsPending[0], c.want) << "minute " << c.minute << " phase " << int(c.phase);
    }
    EXPECT_EQ(aiCpuManagesSide(0), 0);   // a queued substitution waits
    matchState.subsPending[0] = 0;
    mtPadSlots[0].port = 0;
    mtPadSlots[0].team = 0;
    EXPECT_EQ(aiCpuManagesSide(0), 0);   // a controller on the team
    EXPECT_EQ(aiCpuManagesSide(1), 1);
}

// Every restart brings both teams' goalkeeper slot up to date: a line-up
// whose keeper-coded slot holds a player no longer on the pitch takes an
// on-pitch player into it.
TEST_F(Manager, RestartRefillsEachTeamsKeeperSlot)
{
    for (int team = 0; team < 2; team++) {
        TeamSheet &sh = g_teamSheet[team];
        const TeamStrategySlot &st = mtActiveStrategy(team);
        int k = 0;
        while (k < 11 && st.posCode[k] != 0)
            k++;
        ASSERT_LT(k, 11) << team;
        uint8_t gone = sh.lineup[k];
        MatchPlayerRecord &r = mtPlayerRecords[team][gone & (MT_SQUAD_SLOTS - 1)];
        r.onPitch = 0;
        setPhase(MT_PHASE_THROW_IN);
        mtRestartBegin();
        EXPECT_NE(sh.lineup[k], gone) << "team " << team;
        EXPECT_NE(mtPlayerRecords[team][sh.lineup[k] & (MT_SQUAD_SLOTS - 1)].onPitch, 0) << "team " << team;
        r.onPitch = 1;
    }
}

TEST_F(Manager, NeverBeyondTheAllowedSubstitutions)
{
    struct Case {
        uint8_t extra, made, pending;
        int want;
    } cases[] = {{0, 3, 0, 0}, {0, 2, 1, 0}, {0, 2, 0, 1}, {1, 3, 0, 1}, {4, 7, 0, 0}};
    int in = aiLineupSlot(0, 11), out = aiLineupSlot(0, 5);
    for (const Case &c : cases) {
        matchSetup.subsSetting = c.extra;
        matchState.subsMade[0] = c.made;
        matchState.subsPending[0] = c.pending;
        EXPECT_EQ(aiSubCommit(in, 0, out), c.want) << int(c.extra) << " " << int(c.made) << " " << int(c.pending);
    }
    // With every substitution used, a tired team queues nothing.
    matchSetup.subsSetting = 0;
    matchState.subsMade[0] = 3;
    matchState.subsPending[0] = 0;
    matchStats.team[1].word[0] = 2;
    for (int i = 1; i < 11; i++)
        rec(0, i).stamina = 50000;
    aiSubstitutionsRun();
    EXPECT_EQ(matchState.subsPending[0], 0);
}

// A profile that keeps reserves: before all three minute marks pass, three
// substitutions are held back, so a tired player waits while only three
// remain and is replaced when a fourth is allowed.
TEST_F(Manager, ReservesHeldBackBeforeTheMinuteMarks)
{
    aiManager.profile[0][MGR_PROFILE_EAGERNESS] = 4;   // marks 70, 60, 55; always acts
    clockAt(1, 50);
    rec(0, 6).stamina = 100000;
    for (uint8_t extra = 0; extra < 2; extra++) {
        matchSetup.subsSetting = extra;
        matchState.subsPending[0] = 0;
        aiSubFitnessChange(aiManager.profile[0], 0);
        EXPECT_EQ(matchState.subsPending[0], extra) << "extra " << int(extra);
    }
}

TEST_F(Manager, RestrictedLimitHoldsUnlessOneReplacesAnother)
{
    int in = aiLineupSlot(0, 11), out = aiLineupSlot(0, 5);
    struct Case {
        uint8_t inRestricted, outRestricted, onPitchRestricted, limit;
        int want;
    } cases[] = {
        {0, 0, 3, 0, 1}, {1, 0, 1, 1, 0}, {1, 0, 1, 2, 1}, {1, 1, 1, 1, 1},
    };
    for (const Case &c : cases) {
        for (int i = 0; i < 11; i++)
            rec(0, i).restricted = 0;
        for (int i = 0; i < c.onPitchRestricted; i++)
            rec(0, 1 + i).restricted = 1;
        mtPlayerRecords[0][in].restricted = c.inRestricted;
        mtPlayerRecords[0][out].restricted = c.outRestricted;
        mtRestrictedLimitPitchSet(c.limit);
        EXPECT_EQ(aiSubRestrictedOk(in, 0, out), c.want)
            << int(c.inRestricted) << int(c.outRestricted) << int(c.onPitchRestricted) << int(c.limit);
    }
}

// Goals needed over a two-leg tie with away goals, and in a match that must
// be decided, where a team behind in this leg needs at least the goals that
// put it ahead.
TEST_F(Manager, GoalsNeededOverTwoLegsAndInADecider)
{
    struct Case {
        uint16_t first0, first1;
        int16_t goals0, goals1;
        uint8_t grade;
        int want0, want1;
    } cases[] = {
        {1, 1, 0, 0, 0, 0, 1},    // level on aggregate, team 0 ahead on away goals
        {1, 2, 2, 1, 0, 1, 1},    // level on aggregate and on away goals
        {3, 0, 0, 1, 0, -1, 3},   // team 0 ahead on aggregate
        {3, 0, 0, 1, 1, 2, 3},    // the same in a match that must be decided
    };
    for (const Case &c : cases) {
        mtRulesTwoLegSet(1, 1, c.first1, c.first0, 1);
        mtRuleGradeSet(c.grade);
        matchStats.team[0].word[0] = c.goals0;
        matchStats.team[1].word[0] = c.goals1;
        EXPECT_EQ(aiGoalsNeeded(0), c.want0) << c.first0 << "-" << c.first1 << " " << c.goals0 << "-" << c.goals1;
        EXPECT_EQ(aiGoalsNeeded(1), c.want1) << c.first0 << "-" << c.first1 << " " << c.goals0 << "-" << c.goals1;
    }
    mtMatchRulesReset();
    matchRules.squadSize = 16;
}

// The strategy mode of a plain match by the goals team 0 needs, the minute
// and the profile's attack and hold bytes.
TEST_F(Manager, ModeByGoalsNeededMinuteAndProfile)
{
    struct Case {
        int16_t goals0, goals1;
        int minute;
        uint8_t attack, hold;
        int want;
    } cases[] = {
        {0, 0, 59, 2, 3, 0}, {0, 0, 60, 2, 3, 1}, {0, 0, 80, 2, 3, 1},     // one goal needed
        {0, 1, 52, 2, 3, 0}, {0, 1, 53, 2, 3, 1}, {0, 1, 71, 2, 3, 1},     // two
        {0, 2, 55, 4, 3, 1}, {0, 2, 56, 4, 3, 3}, {0, 2, 80, 3, 3, 1},     // three
        {0, 4, 30, 1, 2, 1}, {0, 4, 31, 1, 2, 3}, {0, 4, 31, 1, 3, 2},     // five
        {5, 0, 60, 4, 3, 1}, {5, 0, 60, 3, 3, 0},                           // four ahead
        {1, 0, 60, 3, 3, 1}, {1, 0, 44, 3, 3, 0}, {1, 0, 81, 3, 3, 4},     // level after the goal
        {1, 0, 80, 2, 4, 2}, {1, 0, 81, 2, 4, 4}, {1, 0, 80, 2, 3, 0}, {1, 0, 81, 2, 2, 2},
    };
    uint8_t profile[16];
    std::memcpy(profile, aiManager.profile[0], 16);
    for (const Case &c : cases) {
        matchStats.team[0].word[0] = c.goals0;
        matchStats.team[1].word[0] = c.goals1;
        clockAt(c.minute < 45 ? 0 : 1, c.minute);
        profile[0] = c.attack;
        profile[1] = c.hold;
        EXPECT_EQ(aiSubMode(profile, 0), c.want) << c.goals0 << "-" << c.goals1 << " minute " << c.minute << " attack "
                                                 << int(c.attack) << " hold " << int(c.hold);
    }
}

TEST_F(Manager, HalfTimeWithTheClockOutOnlyRepairs)
{
    clockAt(0, 45);
    matchState.periodFramesLeft = 0;
    matchState.clockStopped = 1;
    matchStats.team[1].word[0] = 3;
    for (int i = 1; i < 11; i++)
        rec(0, i).stamina = 50000;
    EXPECT_EQ(aiSubstitutionsRun(), 0);
    EXPECT_EQ(matchState.subsPending[0], 0);
    // A keeper who left the pitch is still replaced.
    rec(0, 0).onPitch = 0;
    int keeperSlot = aiLineupSlot(0, 0);
    EXPECT_EQ(aiSubstitutionsRun(), 1);
    EXPECT_NE(aiLineupSlot(0, 0), keeperSlot);
    EXPECT_EQ(matchState.lineupChanged, 1);
}

// ---------------------------------------------------------------------------
// Formation.

class ManagerKeeper : public Manager {
protected:
    void SetUp() override
    {
        Manager::SetUp();
        // Every player the same, so the keeping value alone decides.
        for (MatchPlayerRecord &r : mtPlayerRecords[0])
            for (int w = 0; w < 11; w++)
                r.abilityWords[w] = 0x00810204u;
        rec(0, 0).onPitch = 0;        // the keeper is gone
        matchState.subsMade[0] = 3;   // and no substitution is left
        keeperSlot = aiLineupSlot(0, 0);
    }
    // The keeping value rides on A(6, 14), which no other rating reads.
    void keeping(int index, uint32_t v) { field(words(0, index), 6, 14, v); }
    int keeperSlot = 0;
};

TEST_F(ManagerKeeper, BestNonDefenderGoesInGoal)
{
    int mid = firstInLine(0, 2);
    ASSERT_GT(mid, 0);
    keeping(mid, 127);
    int slot = aiLineupSlot(0, mid);
    // Carried off ten minutes ago with a severe injury.
    rec(0, 0).injury.grade = 5;
    rec(0, 0).injuryMinute = 50;
    EXPECT_EQ(aiSubstitutionsRun(), 1);
    EXPECT_EQ(aiLineupSlot(0, 0), slot);
    EXPECT_EQ(aiLineupSlot(0, mid), keeperSlot);
}

TEST_F(ManagerKeeper, DefenderInGoalAndANonDefenderInHisPlace)
{
    int def = firstInLine(0, 1);
    ASSERT_GT(def, 0);
    keeping(def, 127);
    int defSlot = aiLineupSlot(0, def);
    aiSubKeeperReplace(0, aiManager.profile[0], 0);
    EXPECT_EQ(aiLineupSlot(0, 0), defSlot);
    int moved = -1;
    for (int i = 1; i < 11; i++)
        if (aiLineupSlot(0, i) == keeperSlot)
            moved = i;
    ASSERT_GT(moved, 0);
    EXPECT_NE(dbPositionLine(aiLineupCode(0, moved)), 1);
    EXPECT_NE(aiLineupSlot(0, def), defSlot);
}

TEST_F(ManagerKeeper, NearlyAsGoodNonDefenderSparesAStrongDefender)
{
    int def = firstInLine(0, 1), mid = firstInLine(0, 2);
    keeping(def, 127);
    keeping(mid, 126);
    // The defender is far better at his own position than anyone else.
    uint32_t *w = words(0, def);
    field(w, 2, 14, 127), field(w, 4, 14, 127), field(w, 2, 7, 127), field(w, 2, 21, 127), field(w, 3, 0, 127);
    field(w, 6, 7, 127), field(w, 0, 11, 127), field(w, 1, 14, 127);
    int defSlot = aiLineupSlot(0, def), midSlot = aiLineupSlot(0, mid);
    aiSubKeeperReplace(0, aiManager.profile[0], 0);
    EXPECT_EQ(aiLineupSlot(0, 0), midSlot);
    EXPECT_EQ(aiLineupSlot(0, def), defSlot);
}

// With a substitution left the best keeper on the bench is sent for; when
// the queue refuses him (the restricted limit), the player making room
// still moves into goal.
TEST_F(ManagerKeeper, RefusedBenchKeeperStillMovesAPlayerIntoGoal)
{
    matchState.subsMade[0] = 2;
    keeping(11, 127);
    rec(0, 11).restricted = 1;
    mtRestrictedLimitPitchSet(0);
    EXPECT_EQ(aiSubKeeperReplace(0, aiManager.profile[0], 0), 1);
    EXPECT_EQ(matchState.subsPending[0], 0);
    EXPECT_NE(aiLineupSlot(0, 0), keeperSlot);
    EXPECT_EQ(matchState.lineupChanged, 1);
    mtRestrictedLimitPitchSet(255);
}

TEST_F(Manager, AttackRefillWaitsForAnEmptyAttack)
{
    TeamStrategySlot &slot = g_teamTactics[0].slots[g_teamTactics[0].activeSlot];
    slot.posCode[9] = 29;
    slot.posCode[10] = 31;
    ASSERT_EQ(dbPositionLine(29), 3);
    rec(0, 9).onPitch = 0;   // one forward gone, the other still present
    EXPECT_EQ(aiSubAttackRefill(0), 0);
    EXPECT_EQ(matchState.lineupChanged, 0);
    rec(0, 10).onPitch = 0;
    int before = aiLineupSlot(0, 9);
    EXPECT_EQ(aiSubAttackRefill(0), 1);
    EXPECT_NE(aiLineupSlot(0, 9), before);
    EXPECT_EQ(dbPositionLine(aiLineupCode(0, 9)), 3);
}

// The right wing-back (code 9) is gone and the left one (code 8) stays: the
// only midfielder left comes back into the left place when his foot flag is
// set, as the side with a code 8 asks for, and into the empty right place
// when it is clear.
TEST_F(Manager, HoldingRefillByTheMidfieldersFoot)
{
    TeamStrategySlot &slot = g_teamTactics[0].slots[g_teamTactics[0].activeSlot];
    static const uint8_t codes[11] = {0, 8, 9, 4, 5, 10, 11, 12, 13, 29, 31};
    std::memcpy(slot.posCode, codes, 11);
    ASSERT_EQ(dbPositionClass(8), 4);
    ASSERT_EQ(dbPositionClass(9), 4);
    uint8_t lineup[32];
    std::memcpy(lineup, g_teamSheet[0].lineup, sizeof lineup);
    for (uint32_t foot : {1u, 0u}) {
        std::memcpy(g_teamSheet[0].lineup, lineup, sizeof lineup);
        rec(0, 2).onPitch = 0;
        for (int i = 6; i <= 8; i++)
            rec(0, i).onPitch = 0;   // index 5 is the one midfielder present
        int mid = aiLineupSlot(0, 5), left = aiLineupSlot(0, 1), right = aiLineupSlot(0, 2);
        uint32_t *w = words(0, 5);
        w[6] = (w[6] & ~(3u << 21)) | foot << 21;
        EXPECT_EQ(aiSubHoldingRefill(0, 2), 1);
        EXPECT_EQ(aiLineupSlot(0, foot ? 1 : 2), mid) << foot;
        EXPECT_EQ(aiLineupSlot(0, 5), foot ? left : right) << foot;
        EXPECT_EQ(aiLineupSlot(0, foot ? 2 : 1), foot ? right : left) << foot;
        for (int i = 2; i <= 8; i++)
            mtPlayerRecords[0][lineup[i] & (MT_SQUAD_SLOTS - 1)].onPitch = 1;
    }
}

TEST_F(Manager, PushFromAFourBackLineSpreadsTheOtherThree)
{
    TeamStrategySlot &slot = g_teamTactics[0].slots[g_teamTactics[0].activeSlot];
    static const uint8_t codes[11] = {0, 8, 2, 3, 6, 10, 11, 12, 13, 29, 31};
    static const uint8_t laterals[10] = {15, 70, 20, 45, 30, 45, 60, 75, 40, 60};
    std::memcpy(slot.posCode, codes, 11);
    std::memcpy(slot.posZ, laterals, 10);
    for (int i = 0; i < 10; i++)
        slot.posX[i] = 20;
    for (int i = 0; i < 11; i++)
        aiManager.registeredCodes[0][i] = codes[i];
    aiManager.profile[0][MGR_PROFILE_EAGERNESS] = 4;   // always acts
    EXPECT_EQ(aiSubFormationPush(aiManager.profile[0], 0), 1);
    EXPECT_EQ(dbPositionLine(slot.posCode[1]), 3);
    EXPECT_EQ(slot.posZ[1], 72);   // indexes 2, 3, 4 were at 70, 20, 45
    EXPECT_EQ(slot.posZ[2], 32);
    EXPECT_EQ(slot.posZ[3], 52);
    for (int i = 1; i <= 3; i++)
        EXPECT_LE(slot.posX[i], 11);
}

// The push draws its chance once whenever it is asked, also when it does
// nothing because the team already has forwards to spare (more line-3
// positions than its registered formation, or more than three).
TEST_F(Manager, PushDrawsItsChanceWhateverDecides)
{
    TeamStrategySlot &slot = g_teamTactics[0].slots[g_teamTactics[0].activeSlot];
    const struct {
        const char *what;
        uint8_t codes[11], registered10;
    } rows[] = {
        {"a forward more than registered", {0, 8, 2, 3, 6, 10, 11, 12, 27, 29, 31}, 13},
        {"four forwards", {0, 8, 2, 3, 6, 10, 11, 27, 28, 29, 31}, 31},
    };
    aiManager.profile[0][MGR_PROFILE_EAGERNESS] = 4;
    for (const auto &r : rows) {
        std::memcpy(slot.posCode, r.codes, 11);
        for (int i = 0; i < 11; i++)
            aiManager.registeredCodes[0][i] = i == 8 ? r.registered10 : r.codes[i];
        const uint32_t from = matchRandomSeed;
        EXPECT_EQ(aiSubFormationPush(aiManager.profile[0], 0), 0) << r.what;
        const uint32_t after = matchRandomSeed;
        matchRandomSeed = from;
        mtRandom(100);
        EXPECT_EQ(matchRandomSeed, after) << r.what;
        EXPECT_EQ(std::memcmp(slot.posCode, r.codes, 11), 0) << r.what;
    }
}

// A midfielder re-laid beside a lone forward takes code 29 at depth 43; the
// forward keeps the left place (38) when his foot flag is set and x the
// right one (66), and the other way round without it.
TEST_F(Manager, RelayoutBesideALoneForwardByHisFoot)
{
    TeamStrategySlot &slot = g_teamTactics[0].slots[g_teamTactics[0].activeSlot];
    static const uint8_t codes[11] = {0, 1, 2, 3, 6, 10, 11, 12, 13, 29, 14};
    ASSERT_EQ(dbPositionClass(29), 9);
    ASSERT_NE(dbPositionClass(14), 9);
    for (uint32_t foot : {1u, 0u}) {
        std::memcpy(slot.posCode, codes, 11);
        slot.posZ[8] = slot.posZ[9] = 52;
        uint32_t *w = words(0, 9);
        w[6] = (w[6] & ~(3u << 21)) | foot << 21;
        EXPECT_EQ(aiSubLineRelayout(aiManager.profile[0], 0, 10, 9), 1);
        EXPECT_EQ(slot.posCode[10], 29);
        EXPECT_EQ(slot.posX[9], 43);
        EXPECT_EQ(slot.posZ[8], foot ? 38 : 66) << foot;
        EXPECT_EQ(slot.posZ[9], foot ? 66 : 38) << foot;
    }
}

// A fourth player re-laid into a back line of three: the widest on the left
// goes to 19, the one furthest right of the other two to 85, and the last
// one takes 41 with his foot flag set (x 63), 63 without it (x 41).
TEST_F(Manager, RelayoutIntoABackLineOfThree)
{
    TeamStrategySlot &slot = g_teamTactics[0].slots[g_teamTactics[0].activeSlot];
    static const uint8_t codes[11] = {0, 1, 2, 3, 10, 11, 12, 13, 14, 29, 31};
    static const uint8_t laterals[3] = {50, 30, 70};
    for (uint32_t foot : {1u, 0u}) {
        std::memcpy(slot.posCode, codes, 11);
        std::memcpy(slot.posZ, laterals, 3);
        uint32_t *w = words(0, 1);
        w[6] = (w[6] & ~(3u << 21)) | foot << 21;
        EXPECT_EQ(aiSubLineRelayout(aiManager.profile[0], 0, 4, 3), 1);
        EXPECT_EQ(dbPositionClass(slot.posCode[4]), 3);
        EXPECT_EQ(slot.posX[3], 9);
        EXPECT_EQ(slot.posZ[1], 19) << foot;
        EXPECT_EQ(slot.posZ[2], 85) << foot;
        EXPECT_EQ(slot.posZ[0], foot ? 41 : 63) << foot;
        EXPECT_EQ(slot.posZ[3], foot ? 63 : 41) << foot;
    }
}

// Re-laying into each class: its code and depth, the middle (52) for the
// first of the line, and beside one existing player without the foot flag
// his right-hand value B while x takes A.
TEST_F(Manager, RelayoutCodeDepthAndLateralsByClass)
{
    TeamStrategySlot &slot = g_teamTactics[0].slots[g_teamTactics[0].activeSlot];
    // No player of classes 3, 5, 6, 8 or 9 to begin with.
    static const uint8_t codes[11] = {0, 4, 5, 8, 9, 20, 21, 20, 32, 33, 32};
    uint32_t *w = words(0, 8);
    w[6] &= ~(3u << 21);
    const struct {
        int32_t cls;
        uint8_t mate, code, depth, lateral, mateLateral;
    } rows[] = {{3, 0, 3, 9, 52, 0},    {5, 0, 12, 18, 52, 0},  {6, 0, 17, 26, 52, 0}, {8, 0, 24, 34, 52, 0},
                {9, 0, 29, 43, 52, 0},  {5, 10, 12, 18, 43, 61}, {6, 15, 17, 26, 43, 61}, {8, 22, 24, 34, 34, 70}};
    for (const auto &r : rows) {
        std::memcpy(slot.posCode, codes, 11);
        if (r.mate)
            slot.posCode[8] = r.mate;
        EXPECT_EQ(aiSubLineRelayout(aiManager.profile[0], 0, 6, r.cls), 1) << r.cls;
        EXPECT_EQ(dbPositionClass(slot.posCode[6]), r.cls);
        if (!r.mate) {
            EXPECT_EQ(slot.posCode[6], r.code) << r.cls;
        }
        EXPECT_EQ(slot.posX[5], r.depth) << r.cls;
        EXPECT_EQ(slot.posZ[5], r.lateral) << r.cls << " " << int(r.mate);
        if (r.mate) {
            EXPECT_EQ(slot.posZ[7], r.mateLateral) << r.cls;
        }
    }
}

// Beside two of a line, the better of the two by his rating sum takes the
// middle value M, the other (left of the middle) L and x R, by class.
TEST_F(Manager, RelayoutBesideTwoByClass)
{
    TeamStrategySlot &slot = g_teamTactics[0].slots[g_teamTactics[0].activeSlot];
    static const uint8_t codes[11] = {0, 4, 5, 8, 9, 20, 21, 20, 32, 33, 32};
    const struct {
        int32_t cls;
        uint8_t a, b, M, L, R;
    } rows[] = {{3, 1, 2, 52, 32, 72}, {5, 10, 11, 52, 27, 77}, {6, 15, 16, 52, 27, 77},
                {8, 22, 23, 52, 27, 77}, {9, 27, 28, 72, 32, 52}};
    for (const auto &r : rows) {
        std::memcpy(slot.posCode, codes, 11);
        slot.posCode[8] = r.a;
        slot.posCode[9] = r.b;
        slot.posZ[7] = slot.posZ[8] = 30;
        EXPECT_EQ(aiSubLineRelayout(aiManager.profile[0], 0, 6, r.cls), 1) << r.cls;
        EXPECT_EQ(slot.posZ[5], r.R) << r.cls;
        const int lo = slot.posZ[7] < slot.posZ[8] ? slot.posZ[7] : slot.posZ[8];
        const int hi = slot.posZ[7] < slot.posZ[8] ? slot.posZ[8] : slot.posZ[7];
        EXPECT_EQ(lo, r.M < r.L ? r.M : r.L) << r.cls;
        EXPECT_EQ(hi, r.M < r.L ? r.L : r.M) << r.cls;
    }
}

// The forward finder: nothing to spare with one forward; of two class-10
// forwards of equal value the later one.
TEST_F(Manager, ForwardFinderNeedsTwoAndTakesTheLaterOfEqual)
{
    TeamStrategySlot &slot = g_teamTactics[0].slots[g_teamTactics[0].activeSlot];
    static const uint8_t one[11] = {0, 1, 2, 3, 6, 10, 11, 12, 13, 14, 32};
    static const uint8_t two[11] = {0, 1, 2, 3, 6, 10, 11, 12, 13, 32, 32};
    std::memcpy(slot.posCode, one, 11);
    EXPECT_EQ(aiSubForwardFinder(aiManager.profile[0], 0), -1);
    std::memcpy(slot.posCode, two, 11);
    std::memcpy(words(0, 9), words(0, 10), sizeof rec(0, 9).abilityWords);
    EXPECT_EQ(aiSubForwardFinder(aiManager.profile[0], 0), 10);
}

// The push acts while the draw is below the chance of the profile's
// eagerness: 60 of 100 for eagerness 0.
TEST_F(Manager, PushChanceByEagerness)
{
    TeamStrategySlot &slot = g_teamTactics[0].slots[g_teamTactics[0].activeSlot];
    static const uint8_t codes[11] = {0, 8, 2, 3, 6, 10, 11, 12, 13, 29, 31};
    aiManager.profile[0][MGR_PROFILE_EAGERNESS] = 0;
    for (const auto &r : {std::pair<int32_t, int32_t>{59, 1}, {60, 0}}) {
        std::memcpy(slot.posCode, codes, 11);
        for (int i = 0; i < 11; i++)
            aiManager.registeredCodes[0][i] = codes[i];
        uint32_t seed = 1;
        for (;; seed++) {
            matchRandomSeed = seed;
            if (mtRandom(100) == r.first)
                break;
        }
        matchRandomSeed = seed;
        EXPECT_EQ(aiSubFormationPush(aiManager.profile[0], 0), r.second) << r.first;
    }
}

// Tightening: with no holding player, a wide midfielder (codes 20, 21) and
// three of classes 5, 6 and 8 the wide ones drop into the back line; with
// only two they stay, and the spare man is re-laid as a midfielder of
// class 5 (class 6 only with three of class 6 and no class 5, 7 or 8).
TEST_F(Manager, TightenDropsTheWideMenOrAddsAMidfielder)
{
    TeamStrategySlot &slot = g_teamTactics[0].slots[g_teamTactics[0].activeSlot];
    const struct {
        const char *what;
        uint8_t codes[11];
        uint8_t code4;
        int class5, class6;
    } rows[] = {
        {"three behind the wide men", {0, 1, 2, 3, 20, 21, 10, 15, 22, 29, 31}, 8, 1, 1},
        {"two behind the wide men", {0, 1, 2, 3, 20, 21, 10, 15, 29, 30, 31}, 20, 2, 1},
        {"three of class 6 and one of 8", {0, 1, 2, 3, 15, 16, 17, 22, 29, 30, 31}, 15, 1, 3},
    };
    for (const auto &r : rows) {
        std::memcpy(slot.posCode, r.codes, 11);
        for (int i = 0; i < 11; i++)
            aiManager.registeredCodes[0][i] = r.codes[i];
        EXPECT_EQ(aiSubFormationTighten(aiManager.profile[0], 0), 1) << r.what;
        int c5 = 0, c6 = 0;
        for (int i = 1; i <= 10; i++) {
            c5 += dbPositionClass(slot.posCode[i]) == 5;
            c6 += dbPositionClass(slot.posCode[i]) == 6;
        }
        EXPECT_EQ(dbPositionClass(slot.posCode[4]), dbPositionClass(r.code4)) << r.what;
        EXPECT_EQ(c5, r.class5) << r.what;
        EXPECT_EQ(c6, r.class6) << r.what;
    }
}

TEST_F(Manager, FifthPlayerIntoALineOfFourDoesNothing)
{
    TeamStrategySlot &slot = g_teamTactics[0].slots[g_teamTactics[0].activeSlot];
    static const uint8_t codes[11] = {0, 1, 2, 3, 6, 10, 11, 12, 13, 29, 31};
    std::memcpy(slot.posCode, codes, 11);
    EXPECT_EQ(aiSubLineRelayout(aiManager.profile[0], 0, 5, 3), 0);
    EXPECT_EQ(slot.posCode[5], 10);
}

}  // namespace
