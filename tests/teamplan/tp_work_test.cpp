// The work record: a stored plan loaded over a reordered squad, the stored
// format of a user team, the squad facts built from the match, the squad
// check and a team outside the match.
#include <cstring>

#include "prg/data/db_logic.h"
#include "prg/match/core/match.h"
#include "prg/match/people/people.h"
#include "prg/match/restart/restart.h"
#include "prg/match/rules/rules.h"
#include "tests/teamplan/tp_fixture.h"

namespace {

enum : uint32_t { KIND_MATCH = 0, KIND_PAUSE = 1, KIND_BEFORE = 2, KIND_TRAINING = 3 };

TEST_F(TeamPlanTest, StoredPlanFollowsPlayersMovedInTheSquad)
{
    static TeamPlanWork w;
    tpWorkBuild(0, &w, 0, KIND_MATCH);
    TeamPlanRecord rec;
    tpWorkToRecord(&w, &rec);
    // Since the plan was stored, starter 3's player and a bench player
    // swapped squad indices, and so did starter 8's with starter 9's.
    uint8_t a = rec.body.lineup[3], b = rec.body.lineup[20];
    uint8_t c = rec.body.lineup[8], d = rec.body.lineup[9];
    std::swap(w.playerIds[a], w.playerIds[b]);
    std::swap(w.playerIds[c], w.playerIds[d]);
    struct Case {
        uint16_t teamId;
        bool     follow;
    };
    const Case cases[] = {{w.teamId, true}, {uint16_t(w.teamId + 5), false}};
    for (const Case &k : cases) {
        rec.teamId = k.teamId;
        tpWorkFromRecord(&w, &rec, 3, 1);
        for (int p = 0; p < 32; p++) {
            uint8_t si = w.match.body.lineup[p];
            if (k.follow)
                EXPECT_EQ(w.playerIds[si], rec.body.playerIds[rec.body.lineup[p]]) << "position " << p;
            else
                EXPECT_EQ(si, rec.body.lineup[p]) << "position " << p;
            EXPECT_EQ(w.match.body.playerIds[si], w.playerIds[si]);
        }
    }
}

TEST_F(TeamPlanTest, StoredPlanLoadedInAMatchKeepsStartersFromTheWholeSquad)
{
    // Club squads run to 32: a starter the plan puts at squad index 23 or
    // above is as much a member as one below the match squad size.
    static TeamPlanWork w;
    const int position = 5;
    tpWorkBuild(0, &w, 0, KIND_MATCH);
    ASSERT_LE(w.selectableCount, 23);
    const uint8_t home = w.match.body.lineup[position];
    for (uint8_t si : {home, uint8_t(23), uint8_t(27), uint8_t(31)}) {
        tpWorkBuild(0, &w, 0, KIND_MATCH);
        uint16_t starter = w.playerIds[home];
        w.playerIds[si] = starter;
        w.available[si] = 1;
        w.excluded[si] = 0;
        TeamPlanRecord rec;
        tpWorkToRecord(&w, &rec);
        uint8_t *order = rec.body.lineup;
        for (int p = 0; p < 32; p++)
            if (order[p] == si)
                std::swap(order[p], order[position]);
        tpWorkLoadRecord(&w, &rec, KIND_MATCH);
        EXPECT_EQ(w.match.body.lineup[position], si) << int(si);
        EXPECT_EQ(w.match.body.playerIds[si], starter) << int(si);
    }
}

TEST_F(TeamPlanTest, LoadingAStoredPlanTakesItsMarking)
{
    // Loading a stored plan into the work record (the load, and a squad
    // view's open) takes the record's marking; keepMarking 0 leaves the
    // work record's own.
    static TeamPlanWork w;
    struct Case {
        int  keepMarking;   // -1: through tpWorkLoadRecord
        bool recordWins;
    };
    const Case cases[] = {{-1, true}, {1, true}, {0, false}};
    for (const Case &c : cases) {
        tpWorkBuild(0, &w, 0, KIND_MATCH);
        TeamPlanRecord rec;
        tpWorkToRecord(&w, &rec);
        for (int s = 0; s < 3; s++) {
            w.match.body.slots[s].markKind[4] = 1;
            w.match.body.slots[s].markTarget[4] = 255;
            rec.body.slots[s].markKind[4] = 2;
            rec.body.slots[s].markTarget[4] = uint8_t(7 + s);
        }
        if (c.keepMarking < 0)
            tpWorkLoadRecord(&w, &rec, KIND_MATCH);
        else
            tpWorkFromRecord(&w, &rec, 2, c.keepMarking);
        for (int s = 0; s < 3; s++) {
            const TeamStrategySlot &got = w.match.body.slots[s];
            EXPECT_EQ(got.markKind[4], c.recordWins ? 2 : 1) << c.keepMarking << " slot " << s;
            EXPECT_EQ(got.markTarget[4], c.recordWins ? 7 + s : 255) << c.keepMarking << " slot " << s;
        }
    }
}

TEST_F(TeamPlanTest, WorkToRecordStoresUserTeamsUnderTheDefaultId)
{
    // User team 290 has no code of its own: it shows its source team's.
    dbUserTeamSetSource(DB_USER_TEAM_B, 33);
    ASSERT_TRUE(dbTeamNameSet(DB_USER_TEAM_B, 2, ""));
    static TeamPlanWork w;
    tpWorkBuild(1, &w, 0, KIND_MATCH);
    struct Case {
        uint16_t team, nameSource, wantId, codeOf;
    };
    const Case cases[] = {{DB_USER_TEAM_B, DB_USER_TEAM_B, 209, 33}, {DB_USER_TEAM_A, DB_USER_TEAM_A, 209, 289},
                          {40, 40, 40, 40}, {41, DB_USER_TEAM_B, 209, 33}};
    for (const Case &c : cases) {
        w.teamId = c.team;
        w.nameSource = c.nameSource;
        TeamPlanRecord rec;
        std::memset(&rec, 0xEE, sizeof rec);
        tpWorkToRecord(&w, &rec);
        EXPECT_EQ(rec.teamId, c.wantId) << c.team;
        const char *code = dbTeamName(c.codeOf, 2);
        ASSERT_NE(code, nullptr);
        EXPECT_EQ(std::string(rec.code, strnlen(rec.code, 3)), std::string(code).substr(0, 3)) << c.team;
        EXPECT_EQ(rec.zero, 0);
        EXPECT_EQ(std::memcmp(&rec.body, &w.match.body, sizeof rec.body), 0);
    }
}

// Each member keeps his own name: the database answers every lookup in
// one buffer, so a record that only pointed at it would show one name.
TEST_F(TeamPlanTest, WorkBuildKeepsEveryMembersOwnName)
{
    TeamPlanWork w;
    tpWorkBuild(0, &w, 0, KIND_MATCH);
    for (int i = 0; i < 2; i++) {
        ASSERT_NE(w.names[i], nullptr);
        EXPECT_STREQ(w.names[i], dbPlayerName(w.playerIds[i], 0)) << i;
    }
    EXPECT_STRNE(w.names[0], w.names[1]);
}

TEST_F(TeamPlanTest, WorkBuildSquadFacts)
{
    const uint8_t *order = g_teamSheet[0].lineup;
    MatchPlayerRecord *r = mtPlayerRecords[0];
    // A full squad but for the last member, who is out of it.
    for (int i = 0; i < 31; i++) {
        if (!r[i].dbPlayerId)
            r[i].dbPlayerId = r[i % 20].dbPlayerId, r[i].onPitch = 1;
    }
    r[31].dbPlayerId = 0;
    r[order[4]].onPitch = 0, r[order[4]].sentOff = 1;   // sent off: cannot play
    r[order[5]].sentOff = 1;                            // sent off but still able
    r[order[6]].onPitch = 0, r[order[6]].cautions = 2;  // two bookings
    r[order[7]].onPitch = 0;                            // out, not sent off
    r[order[12]].subInvolved = 1;                       // substituted already
    r[order[13]].onPitch = 0;                           // bench, not available
    r[order[2]].benchBlock = 1, r[order[2]].outOfAction = 1;
    r[order[3]].outOfAction = 1;
    r[order[8]].staminaMax = 1000, r[order[8]].stamina = 3000;   // above the start: 100
    r[order[9]].staminaMax = 1000, r[order[9]].stamina = 455;
    matchSetup.subsSetting = 1;
    matchState.subsMade[0] = 3;
    static TeamPlanWork w;
    tpWorkBuild(0, &w, 0, KIND_BEFORE);
    EXPECT_EQ(w.selectableCount, 31);
    EXPECT_EQ(w.available[31] | w.eligible[31], 0);
    EXPECT_EQ(w.excluded[31], 1);
    struct Member {
        int position;
        uint8_t available, eligible;
    };
    const Member members[] = {{4, 0, 0}, {5, 1, 1}, {6, 0, 0}, {7, 0, 1}, {12, 1, 0}, {13, 0, 0}, {14, 1, 1}};
    for (const Member &m : members) {
        EXPECT_EQ(w.available[order[m.position]], m.available) << m.position;
        EXPECT_EQ(w.eligible[order[m.position]], m.eligible) << m.position;
    }
    EXPECT_EQ(w.statusIcon[order[2]], 13);
    EXPECT_EQ(w.statusIcon[order[3]], 12);
    EXPECT_EQ(w.staminaPercent[order[8]], 100);
    EXPECT_EQ(w.staminaPercent[order[9]], 45);
    EXPECT_EQ(w.yellowCards[order[6]], 0);   // kept in kinds 0 and 1 only
    EXPECT_EQ(w.subsLeft, 255);
    EXPECT_EQ(w.outsideMatch, 1);
    EXPECT_EQ(w.presetSession, 0);

    tpWorkBuild(0, &w, 0, KIND_MATCH);
    EXPECT_EQ(w.selectableCount, matchRules.squadSize < 31 ? matchRules.squadSize : 31);
    EXPECT_EQ(w.subsLeft, 1);
    EXPECT_EQ(w.outsideMatch, 0);
    EXPECT_EQ(w.yellowCards[order[6]], 2);
    EXPECT_EQ(w.viewSide, 0);
    tpWorkBuild(0, &w, 0, KIND_PAUSE);
    EXPECT_EQ(w.viewSide, 1);   // drawn mirrored in the pause menu's kind
}

TEST_F(TeamPlanTest, SquadCheckCountsThroughPendingSubstitutions)
{
    static TeamPlanWork w;
    struct Case {
        int      available;     // starters 0..available-1 can play
        uint8_t  subs[2][2];    // pending {on, off} as line-up positions
        uint8_t  count;
        uint32_t kind;
        int      want;
    };
    const Case cases[] = {
        {7, {}, 0, KIND_MATCH, 1},
        {6, {}, 0, KIND_MATCH, 0},
        {6, {{20, 8}}, 1, KIND_MATCH, 1},             // an unavailable starter off, an available one on
        {6, {{8, 20}}, 1, KIND_MATCH, 1},             // the same entry written the other way round
        {5, {{20, 8}, {21, 9}}, 2, KIND_MATCH, 1},    // two such substitutions
        {5, {{20, 8}}, 1, KIND_MATCH, 0},
        {7, {{30, 3}}, 1, KIND_MATCH, 0},             // an available starter off for an unavailable one
        {0, {}, 0, KIND_TRAINING, 1},                 // shared squad: always
    };
    for (const Case &c : cases) {
        tpWorkBuild(0, &w, 0, c.kind);
        const uint8_t *order = w.match.body.lineup;
        for (int p = 0; p < 32; p++)
            w.available[order[p]] = p < 11 ? p < c.available : p != 30;
        for (int k = 0; k < c.count; k++) {
            w.match.subs[k][0] = order[c.subs[k][0]];
            w.match.subs[k][1] = order[c.subs[k][1]];
        }
        w.match.subCount = c.count;
        EXPECT_EQ(tpSquadCheck(&w, c.kind), c.want) << c.available << "/" << int(c.count);
    }
}

TEST_F(TeamPlanTest, TeamOutsideTheMatchOpensAsAPresetWithoutSubstitutions)
{
    TpSquadView view = {};
    view.teamId = 3;
    view.port = 0;
    view.squadSize = 23;
    for (int i = 0; i < 32; i++)
        view.playerIds[i] = uint16_t(dbSquadPlayerId(3, i, 0));
    view.excluded[2] = 1;
    view.unavailable[5] = 1;
    std::memset(view.condition, 2, sizeof view.condition);
    view.condition[5] = 4;   // unavailable wins
    view.condition[7] = 4;
    view.condition[8] = 0;
    view.restricted[9] = 1;
    TeamPlanRecord rec;
    tpPlanRecordFromDb(&rec, 3);
    static TeamPlanWork w;
    TeamPlanRecord own;
    tpWorkFromSquadView(&w, 5, 0, &view, &rec, &own);
    EXPECT_EQ(w.subsLeft, 255);
    EXPECT_EQ(w.presetSession, 1);
    EXPECT_EQ(w.outsideMatch, 1);
    EXPECT_EQ(w.selectableCount, 31);
    EXPECT_EQ(w.squadSize, 23);
    const uint8_t icons[][2] = {{0, 2}, {5, 13}, {7, 4}, {8, 0}};
    for (const auto &m : icons)
        EXPECT_EQ(w.statusIcon[m[0]], m[1]) << int(m[0]);
    EXPECT_EQ(w.restricted[9], 1);
    EXPECT_EQ(w.restricted[0], 0);
    EXPECT_EQ(w.available[5], 0);
    EXPECT_EQ(w.match.body.lineup[31], 2);   // the excluded member at the back
    EXPECT_EQ(w.match.kicker1 & w.match.kicker2 & w.match.restartKind, 255);   // no restart to take
    EXPECT_EQ(std::memcmp(w.ownRoles, own.body.slots[0].posCode, 11), 0);

    // Kind 6 (career) shows the first user team's name; a user team's own
    // plan is stored under the default id.
    view.teamId = DB_USER_TEAM_A;
    tpWorkFromSquadView(&w, 6, 1, &view, &rec, &own);
    EXPECT_EQ(w.nameSource, DB_USER_TEAM_A);
    EXPECT_EQ(own.teamId, 209);
    EXPECT_EQ(w.viewSide, 1);
}

// A moved player is followed only to a squad index that is not excluded:
// three players moved round (a's to b, b's to c, c's to a) with b now out
// of the squad.
TEST_F(TeamPlanTest, StoredPlanFollowsNoPlayerToAnExcludedIndex)
{
    static TeamPlanWork w;
    tpWorkBuild(0, &w, 0, KIND_MATCH);
    TeamPlanRecord rec;
    tpWorkToRecord(&w, &rec);
    uint8_t a = rec.body.lineup[3], b = rec.body.lineup[12], c = rec.body.lineup[16];
    uint16_t x = w.playerIds[a], y = w.playerIds[b], z = w.playerIds[c];
    ASSERT_NE(x && y && z, 0);
    w.playerIds[a] = z;
    w.playerIds[b] = x;
    w.playerIds[c] = y;
    w.excluded[b] = 1;
    tpWorkFromRecord(&w, &rec, 3, 1);
    EXPECT_EQ(w.match.body.lineup[3], a);
    EXPECT_EQ(w.match.body.lineup[12], c);
    EXPECT_EQ(w.match.body.lineup[16], b);
}

// Loading outside the match (modes 0 and 3) a taker who is out of the
// squad loses his job; the squad plan carries the pending substitutions.
TEST_F(TeamPlanTest, LoadedTakersPlayAndTheSquadPlanCarriesTheSubstitutions)
{
    static TeamPlanWork w;
    for (int mode : {0, 3}) {
        tpWorkBuild(0, &w, 0, KIND_MATCH);
        TeamPlanRecord rec;
        tpWorkToRecord(&w, &rec);
        uint8_t taker = rec.body.lineup[6];
        rec.body.takers[0] = taker;
        tpWorkFromRecord(&w, &rec, mode, 1);
        EXPECT_EQ(w.match.body.takers[0], taker) << mode;
        w.excluded[taker] = 1;
        tpWorkFromRecord(&w, &rec, mode, 1);
        EXPECT_NE(w.match.body.takers[0], taker) << mode;
    }
    w.match.subs[0][0] = w.match.body.lineup[14];
    w.match.subs[0][1] = w.match.body.lineup[2];
    w.match.subCount = 1;
    TeamSquadPlan plan;
    tpWorkToSquadPlan(&w, &plan);
    EXPECT_EQ(plan.subCount, 1);
    EXPECT_EQ(plan.subs[0][0], w.match.body.lineup[14]);
    EXPECT_EQ(plan.subs[0][1], w.match.body.lineup[2]);
}

// Loading a stored plan: in the match kinds the record's line-up order,
// mended against the squad (an unavailable starter makes way); before the
// match and after it the work record keeps its own order.  Outside the
// match (mode 3) the record's order stands unmended.
TEST_F(TeamPlanTest, LoadingAStoredPlanTakesOrKeepsTheOrderByKind)
{
    static TeamPlanWork w;
    struct Case {
        uint32_t kind;
        int      mode;          // -1: through tpWorkLoadRecord
        bool     recordOrder, mended;
    };
    const Case cases[] = {
        {KIND_MATCH, -1, true, true},
        {KIND_PAUSE, -1, true, true},
        {KIND_BEFORE, -1, false, false},
        {KIND_MATCH, 2, true, true},
        {KIND_MATCH, 3, true, false},
    };
    for (const Case &c : cases) {
        tpWorkBuild(0, &w, 0, c.kind);
        uint8_t own[32];
        std::memcpy(own, w.match.body.lineup, 32);
        TeamPlanRecord rec;
        tpWorkToRecord(&w, &rec);
        std::swap(rec.body.lineup[1], rec.body.lineup[2]);
        uint8_t out = rec.body.lineup[5];
        w.available[out] = 0;
        if (c.mode < 0)
            tpWorkLoadRecord(&w, &rec, c.kind);
        else
            tpWorkFromRecord(&w, &rec, c.mode, 1);
        const uint8_t *got = w.match.body.lineup;
        EXPECT_EQ(got[1], c.recordOrder ? rec.body.lineup[1] : own[1]) << c.kind << "/" << c.mode;
        EXPECT_EQ(got[5] != out, c.mended) << c.kind << "/" << c.mode;
        EXPECT_TRUE(dbLineupIsPermutation(got));
    }
}

// Status and card icons of the squad: the condition (plus 5 for the
// second condition set), the two injury classes, one yellow card.
TEST_F(TeamPlanTest, WorkBuildStatusAndCardIcons)
{
    // An injury of each class from the match's own injury table.
    MtInjuryRecord light{}, serious{};
    bool haveLight = false, haveSerious = false;
    for (uint8_t sev = 0; sev <= 5; sev++)
        for (uint8_t grade = 3; grade <= 5; grade++) {
            MatchPlayerRecord probe{};
            probe.injury = {0, sev, grade};
            int cls = mtInjuryClass(&probe);
            if (cls == 1 && !haveLight)
                light = probe.injury, haveLight = true;
            if (cls == 2 && !haveSerious)
                serious = probe.injury, haveSerious = true;
        }
    ASSERT_TRUE(haveLight && haveSerious);
    const uint8_t *order = g_teamSheet[0].lineup;
    MatchPlayerRecord *r = mtPlayerRecords[0];
    struct Member {
        int           position;
        uint8_t       condition, cautions;
        MtInjuryRecord injury;
        uint8_t       wantIcon, wantCard;
    };
    const Member members[] = {
        {1, 3, 0, {}, 3, 0},
        {2, 3, 1, {0, 0, 2}, 8, 1},   // the second condition set
        {3, 1, 2, light, 10, 0},
        {4, 4, 0, serious, 11, 0},
    };
    for (const Member &m : members) {
        MatchPlayerRecord &rec = r[order[m.position]];
        rec.condition = m.condition;
        rec.cautions = m.cautions;
        rec.injury = m.injury;
    }
    static TeamPlanWork w;
    tpWorkBuild(0, &w, 0, KIND_MATCH);
    for (const Member &m : members) {
        EXPECT_EQ(w.statusIcon[order[m.position]], m.wantIcon) << m.position;
        EXPECT_EQ(w.cardIcon[order[m.position]], m.wantCard) << m.position;
    }
}

// Every excluded member ends behind the others, also two in a row.
TEST_F(TeamPlanTest, TeamOutsideTheMatchPutsEveryExcludedMemberAtTheBack)
{
    TpSquadView view = {};
    view.teamId = 3;
    view.squadSize = 23;
    for (int i = 0; i < 32; i++)
        view.playerIds[i] = uint16_t(dbSquadPlayerId(3, i, 0));
    view.excluded[2] = view.excluded[3] = 1;
    TeamPlanRecord rec;
    tpPlanRecordFromDb(&rec, 3);
    static TeamPlanWork w;
    tpWorkFromSquadView(&w, 5, 0, &view, &rec, nullptr);
    for (int p = 0; p < 30; p++)
        EXPECT_EQ(w.excluded[w.match.body.lineup[p]], 0) << p;
    EXPECT_EQ(w.excluded[w.match.body.lineup[30]] & w.excluded[w.match.body.lineup[31]], 1);
}

// A user team made from scratch opens on team 210's plan, one made from a
// team on that team's.
TEST_F(TeamPlanTest, OwnPlanOfAUserTeam)
{
    TeamPlanRecord got, want;
    dbUserTeamSetSource(DB_USER_TEAM_A, 33);
    UserTeamRecord *u = dbUserTeam(DB_USER_TEAM_A);
    ASSERT_NE(u, nullptr);
    for (uint8_t custom : {0, 1}) {
        u->custom = custom;
        tpOwnPlanLoad(DB_USER_TEAM_A, &got);
        tpOwnPlanLoad(custom ? 210 : 33, &want);
        EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << int(custom);
    }
    u->custom = 0;
}

// The name pictures baked here are freed once; the caller's are left alone.
TEST_F(TeamPlanTest, NamePicturesBakedHereAreReleasedOnce)
{
    static int released;
    released = 0;
    TpNamePictureHooks hooks = {nullptr, [](void *) { released++; }};
    tpNamePictureHooksSet(&hooks);
    static TeamPlanWork w;
    static int pictures[2];
    w.nameTextures[3] = &pictures[0];
    w.nameBaked[3] = 1;
    w.nameTextures[4] = &pictures[1];
    w.nameBaked[4] = 0;
    tpNameTexturesRelease(&w);
    tpNameTexturesRelease(&w);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(w.nameTextures[3], nullptr);
    EXPECT_EQ(w.nameBaked[3], 0);
    EXPECT_EQ(w.nameTextures[4], &pictures[1]);
    tpNamePictureHooksSet(nullptr);
}

}  // namespace
