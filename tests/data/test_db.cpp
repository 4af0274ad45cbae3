// Database binding checks and the accessors' id ranges and fall-backs.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "data_fixture.h"
#include "prg/data/db_logic.h"
#include "prg/data/team_sheet.h"

namespace {

// A copy of the image with one change made by `mutate`.
std::vector<uint8_t> mutated(std::function<void(std::vector<uint8_t> &, DbImageHeader &)> mutate)
{
    // testData() also binds the sound image again, so each case starts from it.
    std::vector<uint8_t> img = testData().gen.image;
    DbImageHeader h;
    std::memcpy(&h, img.data(), sizeof h);
    mutate(img, h);
    // The header goes back after the change and overwrites the first bytes of the image. Header
    // changes must therefore be made in `h`, and a change that shrinks the image must leave room
    // for the header.
    std::memcpy(img.data(), &h, sizeof h);
    return img;
}

}  // namespace

TEST(DbImage, BadImagesAreRefusedAndTheGoodOneStaysBound)
{
    testData();
    // The address is kept, not a copy: a refused bind has to leave this very header in place.
    const DbImageHeader *good = dbImageHeader();
    struct Case {
        const char *what;
        std::function<void(std::vector<uint8_t> &, DbImageHeader &)> mutate;
    };
    // Each change breaks one rule of the image. Offsets and sizes are 32-bit, so a size of
    // 0xfffffff0 wraps when added to an offset of 16 or more, and a check on the plain sum would
    // let it through.
    const Case cases[] = {
        {"magic", [](auto &, DbImageHeader &h) { h.magic[0] = 'X'; }},
        {"version", [](auto &, DbImageHeader &h) { h.version = 99; }},
        {"truncated", [](std::vector<uint8_t> &img, DbImageHeader &) { img.resize(img.size() - 8); }},
        {"section past the end",
         [](auto &img, DbImageHeader &h) { h.sections[DB_SEC_UNIFORMS].offset = uint32_t(img.size()); }},
        {"size overflow", [](auto &, DbImageHeader &h) { h.sections[DB_SEC_PLAYERS].size = 0xfffffff0u; }},
        {"wrong row count", [](auto &, DbImageHeader &h) { h.sections[DB_SEC_TEAMS].size -= 16; }},
        {"player count", [](auto &, DbImageHeader &h) { h.otherPlayers += 1; }},
        {"club ids reach 5000", [](auto &, DbImageHeader &h) { h.clubPlayers = 5000; }},
        {"misaligned section", [](auto &, DbImageHeader &h) { h.sections[DB_SEC_TEXT].offset += 1; }},
        {"text not terminated",
         [](std::vector<uint8_t> &img, DbImageHeader &h) {
             const DbSectionRef &t = h.sections[DB_SEC_TEXT];
             // The pool's last byte has to be zero, or a string at its end would be read past the
             // section.
             img[t.offset + t.size - 1] = 'x';
         }},
        {"name outside the pool",
         [](std::vector<uint8_t> &img, DbImageHeader &h) {
             TeamNameRow row;
             // Row 5 is copied out, changed and copied back, because the image is plain bytes and
             // not an array of rows.
             uint8_t *p = img.data() + h.sections[DB_SEC_NAME_ROWS].offset + 5 * sizeof row;
             std::memcpy(&row, p, sizeof row);
             // An offset equal to the pool's size is the first one outside it, so this catches a
             // check that allows one too many.
             row.englishText = h.sections[DB_SEC_TEXT].size;
             std::memcpy(p, &row, sizeof row);
         }},
        {"official of no country",
         [](std::vector<uint8_t> &img, DbImageHeader &h) {
             // Rows count from 0, so the row count itself is the first country that does not
             // exist. It goes into the two bytes at offset 4 of official 40.
             uint16_t bad = DB_COUNTRY_ROW_COUNT;
             std::memcpy(img.data() + h.sections[DB_SEC_OFFICIALS].offset + 40 * sizeof(OfficialRecord) + 4, &bad, 2);
         }},
        {"stadium name outside the pool",
         [](std::vector<uint8_t> &img, DbImageHeader &h) {
             uint32_t bad = 0x7fffffff;
             std::memcpy(img.data() + h.sections[DB_SEC_STADIUMS].offset + 8, &bad, 4);
         }},
    };
    for (const Case &c : cases) {
        std::vector<uint8_t> img = mutated(c.mutate);
        // Starts as null so that a reason found afterwards must come from this bind.
        const char *err = nullptr;
        EXPECT_EQ(dbImageBind(img.data(), img.size(), &err), 0) << c.what;
        EXPECT_NE(err, nullptr) << c.what;
        // The image of this round is freed at the end of the loop body; a header still pointing
        // into it would dangle.
        EXPECT_EQ(dbImageHeader(), good) << c.what;
    }
    // The size is not zero here, so the null pointer itself has to be refused. The error argument
    // may be left out.
    EXPECT_EQ(dbImageBind(nullptr, 100), 0);
    std::vector<uint8_t> name = testData().gen.nameTable;
    // One byte short is enough to refuse the table.
    name.pop_back();
    EXPECT_EQ(dbNameTableBind(name.data(), name.size()), 0);
}

TEST(DbTeams, KindsSizesAndEmblemsByIdRange)
{
    testData();
    struct Row {
        int team, kind, squad, emblem;
    };
    // The rows sit on both sides of the points where an answer changes. For example, 201 has 32
    // players and 202 has 23; emblems for 216 and 220 are the id plus 272 (488 and 492), while 221
    // uses its own id again. Ids 291 and -1 get kind 0, no squad and emblem 504.
    const Row rows[] = {
        {0, 0, 23, 0},     {56, 0, 23, 56},   {57, 2, 23, 57},   {63, 2, 23, 63},   {64, 3, 32, 64},
        {201, 3, 32, 201}, {202, 3, 23, 202}, {203, 3, 23, 203}, {204, 0, 23, 204}, {210, 3, 32, 210},
        {212, 0, 0, 212},  {216, 0, 23, 488}, {220, 0, 23, 492}, {221, 0, 23, 221}, {281, 0, 23, 281},
        {282, 3, 23, 504}, {283, 3, 32, 504}, {288, 3, 32, 504}, {289, 3, 32, 484}, {290, 3, 32, 486},
        {291, 0, 0, 504},  {-1, 0, 0, 504},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(dbTeamKind(r.team), r.kind) << r.team;
        EXPECT_EQ(dbSquadSize(r.team), r.squad) << r.team;
        EXPECT_EQ(dbTeamEmblemId(r.team), r.emblem) << r.team;
    }
    EXPECT_EQ(dbTeamName(291, 0), nullptr);
    // The addresses are compared, so team 212 must share the record of team 53 and not merely hold
    // equal values.
    EXPECT_EQ(dbTeamUniformRecord(212), dbTeamUniformRecord(53));
    EXPECT_EQ(dbTeamKitEntry(5, 2, 0), nullptr);
    EXPECT_EQ(dbTeamKitMarks(5), nullptr);
    EXPECT_NE(dbTeamKitMarks(70), nullptr);
    EXPECT_EQ(dbEmblemImage(419), nullptr);
    // Emblem ids 420 to 487 map to slots 0 to 67 by subtracting 420; the ids on either side give
    // null.
    EXPECT_EQ(dbEmblemImage(420), dbEmblemImageBySlot(0));
    EXPECT_EQ(dbEmblemImage(487), dbEmblemImageBySlot(67));
    EXPECT_EQ(dbEmblemImage(488), nullptr);
    EXPECT_EQ(dbSmallImageRecord(84), nullptr);
    // The code 2 sits in the top byte, so the value is 0x02000000.
    EXPECT_EQ(dbTeamStandCode(250), 2u << 24);
}

TEST(DbTeams, StaticTablesUseDefaultAndAlternativeRows)
{
    testData();
    // Ids without a formation of their own, negative ones included, share this one record.
    // Comparing addresses proves the fall-back.
    const FormationRecord *def = dbFormationRecord(209, 0);
    for (int t : {209, 210, 289, 290, 291, -5})
        EXPECT_EQ(dbFormationRecord(t, 1), def) << t;
    EXPECT_EQ(dbTacticRow(289), dbTacticRow(210));
    const TeamLevelRow *l = dbTeamLevelRow(290);
    // Just the first six bytes of the row are compared.
    const uint8_t want[6] = {8, 8, 8, 8, 5, 5};
    EXPECT_EQ(std::memcmp(l->b, want, 6), 0);
    // For these teams 1 selects another record and 2 goes back to the record of 0. Team 70 below
    // gives the same record for both.
    for (int t : {128, 108, 76, 43, 63}) {
        EXPECT_NE(dbFormationRecord(t, 1), dbFormationRecord(t, 0)) << t;
        EXPECT_EQ(dbFormationRecord(t, 2), dbFormationRecord(t, 0)) << t;
    }
    EXPECT_EQ(dbFormationRecord(70, 1), dbFormationRecord(70, 0));
}

TEST(DbTeams, EditedNamesAndUserTeamsComeFromTheirRecords)
{
    GeneratedData &d = testData();
    // Edits go into a private copy, so the option data shared by the other tests stays as
    // generated.
    std::unique_ptr<OptionData> opt(new OptionData(*d.opt));
    optDataBind(opt.get());
    // Kept as a string of its own, because the name is changed next and the old text is needed for
    // comparison.
    std::string builtin = dbTeamName(70, 0);
    ASSERT_TRUE(dbTeamNameSet(70, 1, "Renamed Town"));
    EXPECT_STREQ(dbTeamName(70, 0), "Renamed Town");
    EXPECT_STREQ(dbTeamName(70, 1, 1), builtin.c_str());
    // Team 5 has no record to hold an edited name, so the call must report failure.
    EXPECT_FALSE(dbTeamNameSet(5, 1, "No record"));

    // A user team reads its own names; a source id from bad data falls back.
    EXPECT_STREQ(dbTeamName(289, 0), dbTeamName(64, 0, 1));
    // 700 is no team id. The source falls back to 64, the same team whose name 289 showed above.
    opt->s.userTeams[0].sourceTeam = 700;
    EXPECT_EQ(dbUserTeamSource(289), 64);
    // An id that is not a user team resolves to itself.
    EXPECT_EQ(dbTeamResolveUser(130), 130);

    dbTeamFlagPatternSet(70, 12);
    // Pattern 12 must read back as 0, not as the number that was set.
    EXPECT_EQ(dbTeamFlagPattern(70), 0);
    dbTeamColoursSet(70, 0x21, 0);
    EXPECT_EQ(dbTeamColours(70), 0x21);
    EXPECT_EQ(dbEditTeamRecord(70)->coloursChanged, 1);
    // With a last argument of 1 the setter drops the edit: the changed mark is cleared and the
    // built-in colours show again, whatever colour value is passed.
    dbTeamColoursSet(70, 0, 1);
    EXPECT_EQ(dbTeamColours(70), dbTeamColours(70, 1));
    EXPECT_EQ(dbEditTeamRecord(70)->coloursChanged, 0);
    // The bound copy is freed when the test ends, so the shared data has to be bound again first.
    optDataBind(d.opt.get());
}

TEST(DbPlayers, RecordsNamesAndFallbacks)
{
    GeneratedData &d = testData();
    std::unique_ptr<OptionData> opt(new OptionData(*d.opt));
    optDataBind(opt.get());
    int id = dbSquadPlayerId(70, 3, 0);

    // Unknown ids give the default record and count as empty.
    for (int bad : {0, 4417, 4999, 5000, 0x7fff, 0x80b8, 0xffff, -3}) {
        // The address must be that of the default record's own block. Among the ids, 0x80b8 is one
        // past the last created slot, and the negative one guards against indexing with it.
        EXPECT_EQ(dbPlayerAttrBlock(bad), &dbDefaultPlayerRecord()->attr) << bad;
        EXPECT_EQ(dbPlayerIsEmpty(bad), 1) << bad;
        // The answer is an empty string and not null, which EXPECT_STREQ tells apart.
        EXPECT_STREQ(dbPlayerName(bad, 0), "") << bad;
    }
    EXPECT_EQ(dbPlayerIsEmpty(0x8000), 1);     // an unused created slot
    // The last created slot. Together with 0x80b8 above this fixes the range at 0x8000 to 0x80b7,
    // which is 184 slots.
    EXPECT_NE(dbPlayerRecord(0x80b7, 0, 0), nullptr);

    // An emptied stored name falls back to the name table except for kind 4.
    std::string name = dbPlayerName(id, 0);
    // The pointer leads into the bound option data, so writes through it show in the next lookup
    // without any further call.
    PlayerRecord *r = dbPlayerRecordEdit(id);
    ASSERT_NE(r, nullptr);
    r->name[0] = 0;
    r->shirtName[0] = 0;
    EXPECT_EQ(dbPlayerName(id, 0), name);
    EXPECT_STREQ(dbPlayerName(id, 4), "");
    // A player whose stored names are gone still counts as present.
    EXPECT_EQ(dbPlayerIsEmpty(id), 0);
    EXPECT_STRNE(dbPlayerShirtName(id, 0), "");
    EXPECT_STREQ(dbPlayerShirtName(id, 4), "");
    EXPECT_EQ(dbPlayerNameRaw(id, 4), name);   // copy 1 is untouched

    // Names store as UTF-16, cut to fifteen units.
    ASSERT_TRUE(dbPlayerNameStore(id, "Zo\xc3\xab Abcdefghijklmnop"));
    // The cut counts UTF-16 units, not bytes: "Zo", the e with diaeresis and the space make 4, and
    // 11 letters more give 15. The accented letter takes two bytes in UTF-8 but one unit.
    EXPECT_STREQ(dbPlayerName(id, 4), "Zo\xc3\xab Abcdefghijk");
    uint16_t shortName[12];
    EXPECT_EQ(dbUtf8ToShortName(shortName, "ABCDEFGHIJKLMN"), 1);
    // Fourteen letters are cut to twelve, which fill the array with no closing zero, so the way
    // back has to stop at the twelfth unit by itself.
    EXPECT_STREQ(dbShortNameToUtf8(shortName), "ABCDEFGHIJKL");
    EXPECT_EQ(dbUtf8ToShortName(nullptr, "x"), 0);

    // The call-name id: 0xffff takes the name table's, 0xcdcd means none.
    r->callNameId = 0xcdcd;
    EXPECT_EQ(dbPlayerCallNameId(id, 0), 0);
    r->callNameId = 0;
    EXPECT_EQ(dbPlayerCallNameId(id, 0), 0);
    r->callNameId = 77;
    EXPECT_EQ(dbPlayerCallNameId(id, 0), 77);
    optDataBind(d.opt.get());
}

TEST(DbSquads, NumbersSlotsAndEditsStayInRange)
{
    GeneratedData &d = testData();
    std::unique_ptr<OptionData> opt(new OptionData(*d.opt));
    optDataBind(opt.get());
    // Slots count from 0, so 32 and 23 are the first ones past squads of those sizes. Team 212 has
    // no players, and even slot 0 is refused.
    EXPECT_EQ(dbSquadPlayerChecked(70, 32, 0), 0xff);
    EXPECT_EQ(dbSquadPlayerChecked(5, 23, 0), 0xff);
    EXPECT_EQ(dbSquadPlayerChecked(212, 0, 1), 0xff);

    // Teams 53 and 54 take their numbers from the shared lists in kinds 1 and 2.
    opt->s.nationNumbers[53][4] = 40;
    // Kind 0 sees the edited 40, while kind 1 still gives the shared list's 4 for the same slot.
    EXPECT_EQ(dbSquadPlayerChecked(53, 4, 0), 40);
    EXPECT_EQ(dbSquadPlayerChecked(53, 4, 1), 4);
    opt->s.nationNumbers[53][5] = 200;   // out of range in edited data
    EXPECT_EQ(dbSquadPlayerChecked(53, 5, 0), 0xff);

    // Taken before the slot is emptied below; afterwards it could not be read back from the edited
    // squad.
    int id = dbSquadPlayerId(70, 2, 0);
    EXPECT_EQ(dbSquadSlotOf(id, 70), 2);
    EXPECT_EQ(dbSquadSlotOf(id, 71), 0xff);
    // Player id 0 stands for an empty slot and must not be found as a player.
    EXPECT_EQ(dbSquadSlotOf(0, 70), 0xff);

    // Writing id 0 empties the slot.
    EXPECT_TRUE(dbSquadPlayerSet(70, 2, 0));
    EXPECT_EQ(dbSquadSlotEmpty(70, 2, 0), 1);
    EXPECT_EQ(dbSquadPlayerId(70, 2, 1), id);   // the unedited squad keeps him
    EXPECT_FALSE(dbSquadPlayerSet(70, 32, id));
    EXPECT_FALSE(dbSquadPlayerSet(5, 23, id));
    // Slot 0 would be in range for a squad, so it is the team that is refused here.
    EXPECT_FALSE(dbSquadPlayerSet(250, 0, id));
    EXPECT_TRUE(dbSquadNumberSet(70, 3, 1, 150));
    // The setter accepted 150, and the range is enforced on reading: an impossible number comes
    // back as 0xff.
    EXPECT_EQ(dbSquadPlayerChecked(70, 3, 0), 0xff);
    EXPECT_FALSE(dbSquadNumberSet(70, 3, 0, 5));   // career numbers are not ours
    optDataBind(d.opt.get());
}

TEST(DbPlayers, PairValues)
{
    testData();
    // The first two players share team 70 and the third comes from team 150, which decides the
    // range expected below.
    int a = dbSquadPlayerId(70, 1, 0), b = dbSquadPlayerId(70, 2, 0), c = dbSquadPlayerId(150, 2, 0);
    EXPECT_EQ(dbPlayerPairValue(a, a), 0);
    // Neither a player paired with himself nor a pair with the empty id has a value.
    EXPECT_EQ(dbPlayerPairValue(a, 0), 0);
    int same = dbPlayerPairValue(a, b), other = dbPlayerPairValue(a, c);
    // The tests check ranges, not exact values: 60 to 70 within a team and 50 to 60 across teams,
    // with 60 allowed in both.
    EXPECT_GE(same, 60);
    EXPECT_LE(same, 70);
    EXPECT_GE(other, 50);
    EXPECT_LE(other, 60);
    EXPECT_EQ(dbPlayerPairValue(a, b), dbPlayerPairValue(b, a));
}

TEST(DbTeams, UserTeamPlayersAndTheSecondTeamOverride)
{
    GeneratedData &d = testData();
    std::unique_ptr<OptionData> opt(new OptionData(*d.opt));
    optDataBind(opt.get());
    // A user team's own player slot answers by its id.
    UserTeamRecord *a = dbUserTeam(289);
    ASSERT_NE(a, nullptr);
    // A zeroed record makes the slot empty. Its id is 28768 + 3 = 28771: the first user team's ids
    // start at 28768 and add the slot.
    a->players[3] = PlayerRecord{};
    EXPECT_EQ(dbPlayerIsEmpty(28768 + 3), 1);
    // Copies an existing player in, so that the slot is no longer empty before it gets its own
    // name.
    a->players[3] = *dbPlayerRecord(100, 0, 1);
    dbPlayerNameStore(28768 + 3, "Own Player");
    ASSERT_TRUE(dbSquadPlayerSet(289, 0, 28768 + 3));
    EXPECT_STREQ(dbSquadPlayerName(289, 0, 0), "Own Player");
    // The second user team starts 32 ids later, at 28800, and the first id after its 32 slots,
    // 28832, has no record.
    EXPECT_EQ(dbPlayerRecord(28800 + 3, 0, 0), &dbUserTeam(290)->players[3]);
    EXPECT_EQ(dbPlayerRecord(28832, 0, 0), nullptr);

    // An exported team read in place of user team 290, then released.
    std::unique_ptr<UserTeamRecord> exported(new UserTeamRecord(*dbUserTeam(290)));
    TeamPlanRecord plan;
    tpPlanRecordFromDb(&plan, 150);
    // The first player comes from team 150, so a lookup through 290 can be told to come from the
    // exported record.
    exported->squad[0] = uint16_t(dbSquadPlayerId(150, 0, 0));
    // The record and the plan are used in place, as the address checks show, so both must live
    // until the release below.
    dbUserTeamOverride(exported.get(), &plan);
    EXPECT_EQ(dbUserTeam(290), exported.get());
    EXPECT_EQ(dbTeamPlanRecord(290), &plan);
    EXPECT_EQ(dbSquadPlayerId(290, 0, 0), dbSquadPlayerId(150, 0, 0));
    // The override touches team 290 alone; 289 keeps its own record.
    EXPECT_EQ(dbUserTeam(289), a);
    dbReleaseSecondUserTeam();
    // After the release 290 reads from the option data again, at index 290 - 289 = 1 of the user
    // teams.
    EXPECT_EQ(dbUserTeam(290), &opt->s.userTeams[1]);
    EXPECT_EQ(dbTeamPlanRecord(290), &opt->s.plans[203]);
    optDataBind(d.opt.get());
}

TEST(DbImage, DamagedImagesNeverReadOutsideTheirBytes)
{
    // Single-byte damage anywhere in the header and section table, and in
    // the rows the accessors index by: binding refuses or the accessors stay
    // inside the image (the sanitizers check the reads).
    GeneratedData &d = testData();
    const DbImageHeader *good = dbImageHeader();
    uint32_t state = 12345;
    // A small generator with a fixed start value: the 32-bit arithmetic wraps in a defined way, so
    // each run damages the same bytes.
    auto next = [&] { return state = state * 1664525u + 1013904223u; };
    std::vector<uint8_t> img = d.gen.image;
    for (int round = 0; round < 400; round++) {
        // The first 200 rounds aim at the header, which is a small part of the image and would
        // seldom be hit by chance. The others hit anywhere, header included.
        size_t at = round < 200 ? next() % sizeof(DbImageHeader) : next() % img.size();
        // Between 1 and 255, so the byte always changes.
        uint8_t flip = uint8_t(1 + next() % 255);
        img[at] ^= flip;
        if (dbImageBind(img.data(), img.size())) {
            // Runs from -1 up to and including DB_TEAM_COUNT, so ids just outside the range are
            // tried on the damaged data as well.
            for (int t = -1; t <= DB_TEAM_COUNT; t++) {
                for (int k = 0; k < 4; k++)
                    dbTeamName(t, k);
                // All 32 slots are asked for even where the squad has 23 or none, and the id found
                // is passed on to the name lookup unchecked.
                for (int s = 0; s < 32; s++)
                    dbPlayerName(dbSquadPlayerId(t, s, 1), 0);
                dbFormationRecord(t, 1);
                dbTeamKitEntry(t, 1, 1);
                dbCountryCode(dbTeamCountry(t));
            }
        }
        // The same mask a second time restores the byte, so damage never builds up and each round
        // tests a single changed byte.
        img[at] ^= flip;
        // A damaged image that was accepted is still bound here. Binding the sound one again keeps
        // the next round, and later tests, from reading `img` once it has changed or been freed.
        dbImageBind(d.gen.image.data(), d.gen.image.size());
    }
    EXPECT_EQ(dbImageHeader(), good);
}
