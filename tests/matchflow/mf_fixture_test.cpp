// The match records' boot reset and the fixture's set-up: the squads from
// the database (names, numbers, pair values, the words a competition
// carries, the attract demos' squads), the packed ability copy, the players'
// form of the day and its presets, the ball, and a whole fixture with the
// teams' stored plans and four officials.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "core/random.h"
#include "prg/ai/ai_scratch.h"
#include "prg/camera/cam_director.h"
#include "prg/data/db_logic.h"
#include "prg/data/db_player.h"
#include "prg/data/gamedb.h"
#include "prg/data/option_data.h"
#include "prg/data/team_sheet.h"
#include "prg/match/core/records.h"
#include "prg/match/people/looks.h"
#include "prg/match/people/pads.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/hash.h"
#include "prg/match/record/snapshot.h"
#include "prg/matchflow/matchflow.h"
#include "prg/matchflow/mf_subs.h"
#include "prg/teamplan/teamplan.h"
#include "shell/shell_frame.h"
#include "shell/shell_modes.h"
#include "tools/match_standin/setup.h"

namespace {

enum : uint16_t { HOME = 64, AWAY = 65 };

// The boot reset in the 60 and the 50 Hz mode, over records full of an
// earlier run's bytes: they start from zero, with the frame-rate set of the
// mode, the drill masks (side 0 every player, side 1 the first), no
// set-piece takers, the active strategy slot without instructions, free
// controller slots, the user's camera kind 2, the officials' look 2 and the
// computer level 2.
TEST(MatchRecords, BootResetAtBothFrameRates)
{
    struct Case {
        uint32_t mode;
        uint8_t  fps;
        float    divisor;
    };
    for (Case c : {Case{0, 60, 256.0f}, Case{1, 50, 213.0f}}) {
        std::memset(&matchState, 0x5a, sizeof matchState);
        std::memset(&gameSettings, 0x5a, sizeof gameSettings);
        std::memset(&aiScratch, 0x5a, sizeof aiScratch);
        std::memset(&matchSetup, 0x5a, sizeof matchSetup);
        std::memset(g_teamSheet, 0x5a, sizeof g_teamSheet);
        for (TeamTactics &t : g_teamTactics) {
            t.activeSlot = 1;
            std::memset(&t.slots[1], 0x5a, sizeof t.slots[1]);
            std::memset(t.currentPosXZ, 0x5a, sizeof t.currentPosXZ);
        }
        camUserChoiceSet(4, camState.swingSetting, camState.followed);
        mtPadSlots[3].port = 2;
        sysSetFrameRateMode(c.mode);
        mflGameDataReset();
        SCOPED_TRACE(int(c.fps));
        EXPECT_EQ(gameSettings.frameRate, c.fps);
        EXPECT_EQ(gameSettings.speedDivisor, c.divisor);
        EXPECT_EQ(gameSettings.frameRateMode, c.mode);
        EXPECT_EQ(matchState.drillMask[0], 0xffffffffu);
        EXPECT_EQ(matchState.drillMask[1], 1u);
        EXPECT_EQ(matchState.kickerId, 0);
        EXPECT_EQ(gameSettings.matchType, 0u);
        EXPECT_EQ(reinterpret_cast<const uint8_t *>(&aiScratch)[sizeof aiScratch - 1], 0);
        EXPECT_EQ(gameSettings.officialLookByte, 2);
        EXPECT_EQ(matchSetup.cpuLevel, 2);
        EXPECT_EQ(matchSetup.stadium + matchSetup.timeOfDay + matchSetup.weather + matchSetup.sideFlag, 0);
        for (const TeamSheet &sh : g_teamSheet)
            for (uint8_t taker : sh.setPieceTakers)
                EXPECT_EQ(taker, 255);
        EXPECT_EQ(mtPadSlots[3].port, 255);
        EXPECT_EQ(camState.kind, 2);
        // The active strategy slot without instructions, its per-position
        // bytes 1; the two bytes after the slots cleared.
        for (const TeamTactics &t : g_teamTactics) {
            for (int p = 0; p < 11; p++) {
                for (uint8_t flag : t.slots[1].instr[p])
                    EXPECT_EQ(flag, 0) << p;
                EXPECT_EQ(t.slots[1].setting[p], 1) << p;
            }
            EXPECT_EQ(t.currentPosXZ[0] | t.currentPosXZ[1], 0);
            EXPECT_EQ(t.currentPosXZ[2], 0x5a);
        }
    }
    sysSetFrameRateMode(0);
    mflGameDataReset();
}

// The twelve ability words: words 0-8 as they stand, the re-packed fields
// of words 9-11 from their database fields, and every other bit of those
// three words left as the destination had it.
TEST(SquadBuilding, PackedCopyReplacesOnlyTheRepackedFields)
{
    PlayerAttrBlock b{};
    for (int w = 0; w < 18; w++)
        b.w[w] = 0x9e3779b9u * uint32_t(w + 1);
    uint32_t dst[12];
    for (uint32_t &w : dst)
        w = 0xffffffffu;
    mflPackedFieldsCopy(dst, b.w);
    for (int w = 0; w < 9; w++)
        EXPECT_EQ(dst[w], b.w[w]) << w;
    struct Field {
        DbField from;
        int     width, word, shift;
    };
    const Field fields[] = {
        {DB_F_FOOT, 1, 9, 0},        {DB_F_ACROBATICS, 7, 9, 10}, {DB_F_BODY_CHARGE, 7, 10, 7},
        {DB_F_AGE, 5, 10, 21},       {DB_F_HEIGHT, 6, 10, 26},    {DB_F_CATCHING, 7, 11, 0},
        {DB_F_FEINT, 7, 9, 17},      {DB_F_JUGGLING, 7, 10, 0},
    };
    uint32_t defined[12] = {};
    for (const Field &f : fields) {
        uint32_t mask = (1u << f.width) - 1u;
        EXPECT_EQ((dst[f.word] >> f.shift) & mask, dbFieldGet(&b, f.from) & mask) << f.word << ":" << f.shift;
        defined[f.word] |= mask << f.shift;
    }
    for (int w = 9; w < 12; w++)
        EXPECT_EQ(dst[w] | defined[w], 0xffffffffu) << "word " << w << " lost a bit outside its fields";
}

// The squads of a bound database with its option data, so a test may edit
// squads, players and stored plans; each test leaves both as it found them.
class FixtureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(standinMatchStart(1, 60, 0, standinSetupDefaults()));
        opt_ = new OptionData;
        ASSERT_EQ(optDataBuildDefaults(opt_), 1);
        optDataBind(opt_);
        sysModeSet(0, SYS_MODE_SELECT);
        gameSettings.matchType = 0;
        matchSetup.teamId[0] = HOME;
        matchSetup.teamId[1] = AWAY;
    }
    void TearDown() override
    {
        optDataBind(nullptr);
        delete opt_;
        gameSettings.matchType = 0;
        matchSetup.awayFormBonus = 0;
    }
    static uint32_t field(const MatchPlayerRecord &r, int word, int shift, uint32_t mask)
    {
        return (r.abilityWords[word] >> shift) & mask;
    }
    OptionData *opt_ = nullptr;
};

// Every squad entry: the database's player id, the number in ability word
// 9's top byte and appearance word 6's first byte, names cut on a whole
// UTF-8 character (45 bytes at most, the rest zero), shirt names of 15
// bytes at most and always ended, pair values from the
// database for every two team-mates and none for himself or an empty entry;
// an empty entry has no number, is marked empty and keeps no abilities.
TEST_F(FixtureTest, SquadRecordsFromTheDatabase)
{
    const int emptySlot = 20, longSlot = 3;
    ASSERT_TRUE(dbSquadPlayerSet(HOME, emptySlot, 0));
    int longId = dbSquadPlayerId(HOME, longSlot, 0);
    PlayerRecord *rec = dbPlayerRecordEdit(longId);
    ASSERT_NE(rec, nullptr);
    // All sixteen units used: "a" and fifteen euro signs, 46 bytes of UTF-8.
    rec->name[0] = 'a';
    for (int i = 1; i < 16; i++)
        rec->name[i] = 0x20ac;
    // And a shirt name of all sixteen bytes, without an end.
    std::memset(rec->shirtName, 'X', sizeof rec->shirtName);
    // Fifteen euro signs and an "a": the 45th byte ends a whole character,
    // so all fifteen signs stay.
    const int fullSlot = 4;
    PlayerRecord *full = dbPlayerRecordEdit(dbSquadPlayerId(HOME, fullSlot, 0));
    ASSERT_NE(full, nullptr);
    for (int i = 0; i < 15; i++)
        full->name[i] = 0x20ac;
    full->name[15] = 'a';
    mflBuildMatchSquads();

    for (int side = 0; side < 2; side++) {
        for (int s = 0; s < MT_SQUAD_SLOTS; s++) {
            const MatchPlayerRecord &r = mtPlayerRecords[side][s];
            SCOPED_TRACE(testing::Message() << "side " << side << " slot " << s);
            EXPECT_EQ(r.dbPlayerId, g_matchSquadIds[side][s]);
            EXPECT_EQ(r.dbPlayerId, dbSquadPlayerId(matchSetup.teamId[side], s, 0));
            EXPECT_EQ(r.present, 1);
            EXPECT_EQ(r.condition, 2);
            EXPECT_EQ(r.shirtNumber, dbSquadPlayerChecked(matchSetup.teamId[side], s, 0));
            if (r.dbPlayerId) {
                EXPECT_EQ(r.abilityWords[9] >> 24, r.shirtNumber);
                EXPECT_EQ(r.lookWords[6] & 0xff, r.shirtNumber);
                EXPECT_EQ(std::memcmp(r.abilityWords, r.baseAbilityWords, sizeof r.abilityWords), 0);
            }
            for (int k = 0; k < MT_SQUAD_SLOTS; k++) {
                int a = g_matchSquadIds[side][s], b = g_matchSquadIds[side][k];
                EXPECT_EQ(r.pairValue[k], a == b || !a || !b ? 0 : dbPlayerPairValue(a, b)) << k;
                EXPECT_EQ(r.pairValue[k], mtPlayerRecords[side][k].pairValue[s]) << k;
            }
        }
    }
    const MatchPlayerRecord &empty = mtPlayerRecords[0][emptySlot];
    EXPECT_EQ(empty.dbPlayerId, 0);
    EXPECT_EQ(empty.shirtNumber, 0xff);
    EXPECT_EQ(empty.isEmpty, 1);
    EXPECT_EQ(empty.present, 1);
    EXPECT_EQ(empty.baseAbilityWords[0], 0u);
    EXPECT_EQ(mtPlayerRecords[0][0].isEmpty, 0);

    const MatchPlayerRecord &cut = mtPlayerRecords[0][longSlot];
    std::string expected = "a";
    for (int i = 0; i < 14; i++)
        expected += "\xe2\x82\xac";
    EXPECT_EQ(std::string(cut.name), expected);
    for (size_t i = expected.size(); i < sizeof cut.name; i++)
        EXPECT_EQ(cut.name[i], 0) << i;
    EXPECT_EQ(std::string(cut.shirtName, sizeof cut.shirtName), std::string(15, 'X') + '\0');
    std::string fifteen;
    for (int i = 0; i < 15; i++)
        fifteen += "\xe2\x82\xac";
    EXPECT_EQ(std::string(mtPlayerRecords[0][fullSlot].name), fifteen);
    EXPECT_EQ(std::string(mtPlayerRecords[0][0].shirtName).substr(0, 15),
              std::string(dbPlayerShirtName(g_matchSquadIds[0][0])).substr(0, 15));
}

// The two carried words stay in league, cup and career games and are
// cleared in every other; the attract demos take the squads of data kind 2
// (the database's own, not an edited squad).
TEST_F(FixtureTest, CarriedWordsAndTheDemoSquads)
{
    for (uint32_t gameMode = 0; gameMode < 14; gameMode++) {
        gameSettings.matchType = gameMode;
        mtPlayerRecords[1][5].carriedBookings = 7;
        mtPlayerRecords[1][5].carriedWord = 0x1234;
        mflBuildMatchSquads();
        bool kept = gameMode == 1 || gameMode == 2 || gameMode == 4;
        EXPECT_EQ(mtPlayerRecords[1][5].carriedBookings, kept ? 7u : 0u) << gameMode;
        EXPECT_EQ(mtPlayerRecords[1][5].carriedWord, kept ? 0x1234u : 0u) << gameMode;
    }
    int own = dbSquadPlayerId(HOME, 0, 2), other = dbSquadPlayerId(HOME + 10, 0, 0);
    ASSERT_NE(own, other);
    ASSERT_TRUE(dbSquadPlayerSet(HOME, 0, other));
    mflSquadIdsBuild();
    EXPECT_EQ(g_matchSquadIds[0][0], other);
    sysModeSet(0, SYS_MODE_ATTRACT_DEMOS);
    mflSquadIdsBuild();
    EXPECT_EQ(g_matchSquadIds[0][0], own);
    mflSquadIdSet(2, 33, 77);   // side and slot taken round
    EXPECT_EQ(g_matchSquadIds[0][1], 77);
}

// In a single match (game mode 0) game option 3 = 5 gives every side-0
// player condition 4 and draws nothing for side 0: with side 1 preset too
// (option 4 = 3, condition 2) the general channel does not move, and with
// side 1 rolling, its form is the same whatever side 0's preset.  The
// preset form is applied to the abilities, and the earlier match's
// substitutions are gone either way.
// A headless match takes the fixture's substitution allowance and knockout
// code from the game options, as the game's settings screen does: five
// substitutions and code 1 with the default options.
TEST_F(FixtureTest, TheGameOptionsGiveTheSubstitutionsAndTheKnockoutCode)
{
    uint8_t *options = optGameOptions();
    ASSERT_NE(options, nullptr);
    struct Case {
        uint8_t subs, knockout;
    } cases[] = {{options[5], options[14]}, {4, 2}, {0, 0}};
    EXPECT_EQ(cases[0].subs, 2);
    for (const Case &c : cases) {
        options[5] = c.subs;
        options[14] = c.knockout;
        ASSERT_TRUE(standinMatchStart(1, 60, 0, standinSetupDefaults()));
        EXPECT_EQ(matchSetup.subsSetting, c.subs);
        EXPECT_EQ(matchSetup.knockoutCode, c.knockout + 1);
        EXPECT_EQ(mflSubAllowance(), c.subs + 3);
    }
}

TEST_F(FixtureTest, PresetFormDrawsNothing)
{
    uint8_t *options = optGameOptions();
    ASSERT_NE(options, nullptr);
    mflBuildMatchSquads();
    options[3] = 5;
    options[4] = 3;
    // Substitutions of an earlier match.
    for (int side = 0; side < 2; side++) {
        g_teamSheet[side].subs[0] = TeamSubEntry{12, 3, 0, 0};
        matchState.subsPending[side] = matchState.subsMade[side] = matchState.subsNext[side] = 1;
    }
    sysRandomSeed(RANDOM_CHANNEL_GENERAL, 99);
    mflRollPlayerConditions();
    EXPECT_EQ(sysRandomGetState(RANDOM_CHANNEL_GENERAL), 99u);
    for (int side = 0; side < 2; side++) {
        for (const TeamSubEntry &e : g_teamSheet[side].subs)
            EXPECT_EQ(std::memcmp(&e, "\xff\xff\xff\xff", 4), 0) << side;
        EXPECT_EQ(matchState.subsPending[side] | matchState.subsMade[side] | matchState.subsNext[side], 0);
    }
    for (int s = 0; s < MT_SQUAD_SLOTS; s++) {
        EXPECT_EQ(mtPlayerRecords[0][s].condition, 4) << s;
        EXPECT_EQ(mtPlayerRecords[1][s].condition, 2) << s;
    }
    // The best form raises every player's abilities (one of them checked).
    int raised = 0, players = 0;
    for (const MatchPlayerRecord &r : mtPlayerRecords[0]) {
        uint32_t base = (r.baseAbilityWords[0] >> 4) & 0x7f;
        if (base == 0 || base >= 90)
            continue;
        players++;
        raised += field(r, 0, 4, 0x7f) > base;
    }
    EXPECT_GT(players, 10);
    EXPECT_EQ(raised, players);

    uint8_t side1[2][MT_SQUAD_SLOTS];
    for (int run = 0; run < 2; run++) {
        options[3] = run == 0 ? 5 : 2;
        options[4] = 0;
        sysRandomSeed(RANDOM_CHANNEL_GENERAL, 1234);
        mflRollPlayerConditions();
        for (int s = 0; s < MT_SQUAD_SLOTS; s++) {
            EXPECT_EQ(mtPlayerRecords[0][s].condition, run == 0 ? 4 : 1) << s;
            side1[run][s] = mtPlayerRecords[1][s].condition;
        }
    }
    EXPECT_EQ(std::memcmp(side1[0], side1[1], sizeof side1[0]), 0);
    options[3] = options[4] = 0;
}

// The rolled form over many fixtures, per side: a roll of 5 with a third of
// the 0s and two thirds of the 4s made normal; side 1's bonus (a level
// step up for half of those below 4); and the 3-bit field at bits 14-16 of
// ability word 5 taking a 3 or a 4 down a step when a draw below 10 times
// it is above 24 (never with the field at 0).
TEST_F(FixtureTest, RolledFormFollowsItsOdds)
{
    struct Case {
        const char *name;
        uint32_t    doubt[2];
        uint8_t     bonus;
        double      p[2][5];
    };
    const double q = 1.0 / 15, down = 45.0 / 70, stay = 25.0 / 70;
    const double plain[5] = {2 * q, 3 * q, 6 * q, 3 * q, q};
    const double doubted[5] = {2 * q, 3 * q, 6 * q + 3 * q * down, 3 * q * stay + q * down, q * stay};
    const double lifted[5] = {q, 2.5 * q, 4.5 * q, 4.5 * q, q + 1.5 * q};
    Case cases[] = {
        {"plain and doubted", {0, 7}, 0, {}},
        {"side 1's bonus", {0, 0}, 1, {}},
    };
    std::memcpy(cases[0].p[0], plain, sizeof plain);
    std::memcpy(cases[0].p[1], doubted, sizeof doubted);
    std::memcpy(cases[1].p[0], plain, sizeof plain);
    std::memcpy(cases[1].p[1], lifted, sizeof lifted);
    mflBuildMatchSquads();
    const int rolls = 300;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (int side = 0; side < 2; side++)
            for (MatchPlayerRecord &r : mtPlayerRecords[side])
                r.baseAbilityWords[5] = (r.baseAbilityWords[5] & ~(7u << 14)) | (c.doubt[side] << 14);
        matchSetup.awayFormBonus = c.bonus;
        int count[2][5] = {};
        sysRandomSeed(RANDOM_CHANNEL_GENERAL, 1000);
        for (int i = 0; i < rolls; i++) {
            mflRollPlayerConditions();
            for (int side = 0; side < 2; side++)
                for (const MatchPlayerRecord &r : mtPlayerRecords[side]) {
                    ASSERT_LE(r.condition, 4);
                    count[side][r.condition]++;
                }
        }
        for (int side = 0; side < 2; side++)
            for (int k = 0; k < 5; k++)
                EXPECT_NEAR(double(count[side][k]) / (rolls * MT_SQUAD_SLOTS), c.p[side][k], 0.025)
                    << "side " << side << " condition " << k;
    }
}

// The roll's draws, one player after another (side 0's 32, then side 1's),
// each in the written order from the general channel: the form below 5,
// the draw below 3 for a 0 or a 4, side 1's bonus draw below 100 (under 50
// lifts a form below 4), and for a 3 or a 4 the draw below 10 times the
// 3-bit field (above 24 takes it down).  Replayed here draw by draw from
// the same seed, every player's form must agree.
TEST_F(FixtureTest, RollDrawsInTheWrittenOrder)
{
    mflBuildMatchSquads();
    const uint32_t doubt[2] = {3, 6};
    for (int side = 0; side < 2; side++)
        for (MatchPlayerRecord &r : mtPlayerRecords[side])
            r.baseAbilityWords[5] = (r.baseAbilityWords[5] & ~(7u << 14)) | (doubt[side] << 14);
    matchSetup.awayFormBonus = 1;
    for (uint32_t seed : {5u, 77u, 4242u}) {
        sysRandomSeed(RANDOM_CHANNEL_GENERAL, seed);
        mflRollPlayerConditions();
        uint8_t rolled[2][MT_SQUAD_SLOTS];
        for (int side = 0; side < 2; side++)
            for (int s = 0; s < MT_SQUAD_SLOTS; s++)
                rolled[side][s] = mtPlayerRecords[side][s].condition;
        uint32_t after = sysRandomGetState(RANDOM_CHANNEL_GENERAL);

        sysRandomSeed(RANDOM_CHANNEL_GENERAL, seed);
        for (int side = 0; side < 2; side++) {
            for (int s = 0; s < MT_SQUAD_SLOTS; s++) {
                int c = sysRandomBelow(5);
                if (c == 0 && sysRandomBelow(3) == 0)
                    c = 2;
                else if (c == 4 && sysRandomBelow(3) != 0)
                    c = 2;
                if (side == 1 && c != 4 && sysRandomBelow(100) < 50)
                    c++;
                if (c >= 3 && sysRandomBelow(uint16_t(10 * doubt[side])) > 24)
                    c--;
                EXPECT_EQ(rolled[side][s], c) << "seed " << seed << " side " << side << " slot " << s;
            }
        }
        EXPECT_EQ(sysRandomGetState(RANDOM_CHANNEL_GENERAL), after) << seed;
    }
}

// The preset by game mode: the competitions take every condition from the
// competition (normal until it exists), the single match and the shoot-out
// only from game options 3 and 4 when set, training outside its preset
// sub-modes and the other modes roll.
TEST_F(FixtureTest, PresetsByGameMode)
{
    uint8_t *options = optGameOptions();
    mflBuildMatchSquads();
    struct Case {
        uint32_t gameMode;
        uint8_t  option;
        int32_t  preset;
        uint8_t  condition;
    };
    const Case cases[] = {{0, 0, 0, 0}, {0, 1, 1, 0}, {7, 4, 1, 3}, {8, 2, 1, 1}, {1, 0, 1, 2}, {2, 0, 1, 2},
                          {4, 0, 1, 2}, {3, 5, 0, 0}, {5, 5, 0, 0}, {6, 5, 0, 0}, {9, 5, 0, 0},
                          {13, 5, 0, 0}};
    for (const Case &c : cases) {
        gameSettings.matchType = c.gameMode;
        options[3] = options[4] = c.option;
        for (int side = 0; side < 2; side++) {
            mtPlayerRecords[side][9].condition = 9;
            EXPECT_EQ(mflPresetConditions(side), c.preset) << c.gameMode << " side " << side;
            EXPECT_EQ(mtPlayerRecords[side][9].condition, c.preset ? c.condition : 9) << c.gameMode;
        }
    }
    options[3] = options[4] = 0;
}

// The ball table: a kind above 6 is ball 0; each kind stores itself and
// points the ball's loader at its two texture files.
TEST(FixtureBall, KindSevenIsBallZero)
{
    struct Case {
        uint8_t  kind, stored;
        uint32_t files[2];
    };
    const Case cases[] = {{7, 0, {0x10005, 0x10006}},   {0, 0, {0x10005, 0x10006}}, {4, 4, {0x1000D, 0x1000E}},
                          {5, 5, {0x10000, 0x10001}},   {6, 6, {0x10003, 0x10004}}, {255, 0, {0x10005, 0x10006}}};
    for (const Case &c : cases) {
        matchSetup.ballKind = 3;
        mflSetBallKind(c.kind);
        EXPECT_EQ(matchSetup.ballKind, c.stored) << int(c.kind);
        EXPECT_EQ(mtBallLook.filePair[0], c.files[0]) << int(c.kind);
        EXPECT_EQ(mtBallLook.filePair[1], c.files[1]) << int(c.kind);
    }
}

// A whole fixture: each team's stored plan, through the team plan's hook,
// decides the line-up the tactics left in order (an edited plan puts
// another player at position 1); without the hook the line-up stays in
// order.  Four different officials are chosen and the
// ball's files follow the fixture's ball.
TEST_F(FixtureTest, FixtureTakesTheTeamsStoredPlans)
{
    TeamPlanRecord *plan = dbTeamPlanRecord(HOME);
    ASSERT_NE(plan, nullptr);
    std::swap(plan->body.lineup[1], plan->body.lineup[2]);
    StandinSetupOptions o = standinSetupDefaults();
    o.team[0] = HOME;
    o.team[1] = AWAY;
    matchSetup.ballKind = 5;

    mflFixturePlans = nullptr;
    ASSERT_EQ(mflPrepareFixture(o), 1);
    for (int p = 0; p < 32; p++)
        EXPECT_EQ(g_teamSheet[0].lineup[p], p);

    mflFixturePlans = tpMatchSetupPlans;
    ASSERT_EQ(mflPrepareFixture(o), 1);
    // The plan's player at position 1 (its repair may refill others).
    EXPECT_NE(plan->body.lineup[1], 1);
    EXPECT_EQ(g_teamSheet[0].lineup[1], plan->body.lineup[1]);
    EXPECT_EQ(matchSetup.teamId[0], HOME);
    EXPECT_EQ(matchSetup.teamId[1], AWAY);
    EXPECT_EQ(mtBallLook.filePair[0], 0x10000u);
    for (int i = 0; i < 4; i++) {
        EXPECT_LE(matchSetup.officials[i], 80) << i;
        for (int j = 0; j < i; j++)
            EXPECT_NE(matchSetup.officials[i], matchSetup.officials[j]) << i << " " << j;
    }
}

}  // namespace

// Forms given from elsewhere (the network set-up's shared draws): each of
// the side's players takes his, a form beyond the best counts as normal,
// nothing is drawn from the general channel, the other side keeps its
// forms, the best form raises the abilities above the normal one's, and
// the side's earlier substitutions are gone.
TEST_F(FixtureTest, GivenFormsApplyToOneSideWithoutDraws)
{
    mflBuildMatchSquads();
    for (int side = 0; side < 2; side++)
        for (MatchPlayerRecord &r : mtPlayerRecords[side]) {
            std::memcpy(r.abilityWords, r.baseAbilityWords, sizeof r.abilityWords);
            r.condition = 3;
        }
    g_teamSheet[0].subs[0] = TeamSubEntry{12, 3, 0, 0};
    matchState.subsPending[0] = matchState.subsMade[0] = matchState.subsNext[0] = 1;
    uint8_t forms[MT_SQUAD_SLOTS];
    for (int s = 0; s < MT_SQUAD_SLOTS; s++)
        forms[s] = uint8_t(s % 2 ? 2 : 4);
    forms[1] = 9;
    sysRandomSeed(RANDOM_CHANNEL_GENERAL, 77);
    mflSquadFormApply(0, forms, MT_SQUAD_SLOTS);
    EXPECT_EQ(sysRandomGetState(RANDOM_CHANNEL_GENERAL), 77u);
    for (int s = 0; s < MT_SQUAD_SLOTS; s++) {
        EXPECT_EQ(mtPlayerRecords[0][s].condition, s % 2 ? 2 : 4) << s;
        EXPECT_EQ(mtPlayerRecords[1][s].condition, 3) << s;
    }
    EXPECT_EQ(std::memcmp(&g_teamSheet[0].subs[0], "\xff\xff\xff\xff", 4), 0);
    EXPECT_EQ(matchState.subsPending[0] | matchState.subsMade[0] | matchState.subsNext[0], 0);
    int raised = 0, players = 0;
    for (int s = 0; s < MT_SQUAD_SLOTS; s += 2) {
        const MatchPlayerRecord &r = mtPlayerRecords[0][s];
        uint32_t base = (r.baseAbilityWords[0] >> 4) & 0x7f;
        if (base == 0 || base >= 90)
            continue;
        players++;
        raised += field(r, 0, 4, 0x7f) > base;
    }
    EXPECT_GT(players, 5);
    EXPECT_EQ(raised, players);
}

// The fixture's records and the two match records travel whole: each is a
// row of the snapshot, copied and hashed, and a byte changed at its start
// or its end moves the match's hash.
TEST_F(FixtureTest, FixtureRecordsAreCopiedAndHashedWhole)
{
    struct Case {
        const char *name;
        void       *data;
        uint32_t    size;
    };
    const Case cases[] = {
        {"MatchSetup", &matchSetup, uint32_t(sizeof matchSetup)},
        {"MatchPlayerRecord", mtPlayerRecords, uint32_t(sizeof mtPlayerRecords)},
        {"MatchSquadIds", g_matchSquadIds, uint32_t(sizeof g_matchSquadIds)},
        {"TeamSheet", g_teamSheet, uint32_t(sizeof g_teamSheet)},
        {"TeamTactics", g_teamTactics, uint32_t(sizeof g_teamTactics)},
        {"TeamStyle", g_teamStyle, uint32_t(sizeof g_teamStyle)},
        {"GameSettings", &gameSettings, uint32_t(sizeof gameSettings)},
        {"MatchState", &matchState, uint32_t(sizeof matchState)},
    };
    int32_t n = 0;
    const MtRecordRow *rows = mtRecordRows(&n);
    for (const Case &c : cases) {
        const MtRecordRow *row = nullptr;
        for (int32_t i = 0; i < n; i++)
            if (!std::strcmp(rows[i].name, c.name))
                row = &rows[i];
        ASSERT_NE(row, nullptr) << c.name;
        EXPECT_EQ(row->data, c.data) << c.name;
        EXPECT_EQ(row->size, c.size) << c.name;
        EXPECT_EQ(row->flags & (MT_REC_NO_HASH | MT_REC_NO_SNAP | MT_REC_KIND2_ONLY), 0) << c.name;
        uint8_t *bytes = static_cast<uint8_t *>(c.data);
        for (uint32_t at : {0u, c.size - 1}) {
            uint64_t before = mtStateHash();
            bytes[at] ^= 0x41;
            EXPECT_NE(mtStateHash(), before) << c.name << " byte " << at;
            bytes[at] ^= 0x41;
            EXPECT_EQ(mtStateHash(), before) << c.name << " byte " << at;
        }
    }
}
