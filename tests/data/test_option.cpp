// The option data: layout, first-boot defaults, accessor ranges and the
// checks applied to a loaded image.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "data_fixture.h"
#include "prg/data/db_logic.h"
#include "prg/data/team_sheet.h"

TEST(OptionData, NamedSectionsSitInsideTheFixedImage)
{
    static_assert(sizeof(OptionData) == 1259632);
    EXPECT_LE(sizeof(OptionDataBody), sizeof(OptionData));
    // The image may run on past the named sections, but by less than one PlayerRecord, so a whole
    // player record dropped from OptionDataBody fails here. The sizes are unsigned, which is why
    // their order is checked first.
    EXPECT_LT(sizeof(OptionData) - sizeof(OptionDataBody), sizeof(PlayerRecord));
}

TEST(OptionData, AccessorsAreNullWithoutDataAndRangeChecked)
{
    GeneratedData &d = testData();
    // The binding is global, so it has to be restored before the range checks below, which expect
    // real records for indices in range.
    optDataBind(nullptr);
    EXPECT_EQ(optPadConfig(0), nullptr);
    EXPECT_EQ(optGameOptions(), nullptr);
    EXPECT_EQ(optUserProfile(0), nullptr);
    EXPECT_EQ(dbTeamPlanRecord(10), nullptr);
    EXPECT_EQ(dbEditTeamRecord(70), nullptr);
    EXPECT_EQ(dbPlayerRecordEdit(5), nullptr);
    EXPECT_NE(dbPlayerRecord(5, 0, 0), nullptr);   // copy 1 still answers
    EXPECT_STRNE(dbTeamName(289, 0), "");          // through the source team
    optDataBind(d.opt.get());

    // A pad index outside 0 to 7 falls back to pad 0 in either direction, so a bad index still
    // gives a usable pointer while data is bound. The accessors checked below return null instead.
    EXPECT_EQ(optPadConfig(8), optPadConfig(0));
    EXPECT_EQ(optPadConfig(-1), optPadConfig(0));
    EXPECT_NE(optPadConfig(7), optPadConfig(0));
    EXPECT_EQ(optUserProfile(8), nullptr);
    EXPECT_EQ(optStadiumRecord(30), nullptr);
    EXPECT_EQ(optCompetitionName(23), nullptr);
    EXPECT_EQ(optCompetitionRecord(11), nullptr);
    // Plan records cover two id ranges with a gap between them: 201 has one (the first-boot test
    // reads it), 202 and 288 do not, and 290 does.
    EXPECT_EQ(dbTeamPlanRecord(202), nullptr);
    EXPECT_EQ(dbTeamPlanRecord(288), nullptr);
    EXPECT_NE(dbTeamPlanRecord(290), nullptr);
}

TEST(OptionData, FirstBootDefaults)
{
    testData();
    // Byte 1: the computer level a fresh game starts with, the middle level 2.
    const uint8_t game[17] = {1, 2, 1, 0, 0, 2, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0};
    EXPECT_EQ(std::memcmp(optGameOptions(), game, 17), 0);
    const uint8_t sound[7] = {0, 2, 12, 12, 12, 0, 0};
    EXPECT_EQ(std::memcmp(optSoundOptions(), sound, 7), 0);
    const uint8_t pad[12] = {13, 14, 15, 12, 14, 15, 12, 13, 10, 11, 9, 8};
    for (int s = 0; s < 8; s++)
        EXPECT_EQ(std::memcmp(optPadConfig(s), pad, 12), 0) << s;
    EXPECT_STREQ(reinterpret_cast<const char *>(optUserProfile(7) + 2), "USER 8");
    for (int c = 0; c < 23; c++)
        EXPECT_STRNE(optCompetitionName(c), "") << c;
    for (int s = 0; s < 30; s++)
        EXPECT_STRNE(reinterpret_cast<const char *>(optStadiumRecord(s)), "") << s;

    // Plans come from the plan builder; copy 0 of the players equals copy 1.
    TeamPlanRecord want;
    for (int t : {0, 70, 201, 289, 290}) {
        tpPlanRecordFromDb(&want, t);
        EXPECT_EQ(std::memcmp(dbTeamPlanRecord(t), &want, sizeof want), 0) << t;
    }
    EXPECT_EQ(std::memcmp(dbPlayerRecord(1000, 0, 0), dbPlayerRecord(1000, 0, 1), sizeof(PlayerRecord)), 0);
    // User team 289 borrows its squad from team 64, so both ids must name the same player for the
    // same squad slot.
    EXPECT_EQ(dbUserTeamSource(289), 64);
    EXPECT_EQ(dbSquadPlayerId(289, 5, 0), dbSquadPlayerId(64, 5, 0));
    EXPECT_EQ(dbTeamEmblemId(70), 70);
    EXPECT_EQ(dbTeamStadium(70), dbTeamStadium(70, 1));
}

TEST(OptionData, SanitizeMendsBadValuesAndLeavesGoodDataAlone)
{
    GeneratedData &d = testData();
    // The damage below goes into a private copy, because the image in d.opt is shared with the
    // other tests.
    std::unique_ptr<OptionData> opt(new OptionData(*d.opt));
    EXPECT_EQ(optDataSanitize(opt.get()), 0);
    EXPECT_EQ(std::memcmp(opt.get(), d.opt.get(), sizeof(OptionData)), 0);

    OptionDataBody &s = opt->s;
    s.gameOptions[0] = 9;
    s.gameOptions[1] = 6;                 // no level above 5
    s.padConfig[3][4] = 40;
    s.soundOptions[2] = 200;
    s.editSquads[6][3] = 4500;            // not a player
    s.nationSquads[2][0] = 0x9000;        // not a player either
    s.editNumbers[6][4] = 120;
    s.editTeams[6].stadium = 77;
    s.editTeams[6].emblemId = 9999;
    s.editTeams[6].shortName[32] = 'x';   // no terminator in the field
    std::memset(s.editTeams[6].shortName, 'y', sizeof s.editTeams[6].shortName);
    s.userTeams[1].sourceTeam = 400;
    s.plans[9].body.lineup[3] = 0;        // no longer a permutation
    s.plans[9].body.slots[2].posX[4] = 200;
    s.plans[9].body.slots[0].markTarget[1] = 60;
    s.plans[9].body.takers[1] = 40;
    dbFieldSet(&s.players[10].attr, DB_F_NATIONALITY, 400);
    dbFieldSet(&s.created[2].attr, DB_F_POSITION, 14);
    s.userTeams[0].players[1].name[15] = 'x';
    // The result counts mends, but this is a lower bound, so the fields are then checked one by
    // one. What a bad value becomes depends on the field: pad and sound bytes return to their
    // first-boot values, 14 and 12, player ids become 0, and editNumbers, markTarget and takers
    // entries become 0xff.
    EXPECT_GE(optDataSanitize(opt.get()), 17);
    EXPECT_EQ(s.gameOptions[0], 1);
    EXPECT_EQ(s.gameOptions[1], 2);
    EXPECT_EQ(s.padConfig[3][4], 14);
    EXPECT_EQ(s.soundOptions[2], 12);
    EXPECT_EQ(s.editSquads[6][3], 0);
    EXPECT_EQ(s.nationSquads[2][0], 0);
    EXPECT_EQ(s.editNumbers[6][4], 0xff);
    EXPECT_LT(s.editTeams[6].stadium, 30);
    EXPECT_EQ(s.editTeams[6].emblemId, 70);
    EXPECT_EQ(s.editTeams[6].shortName[32], 0);
    EXPECT_EQ(s.userTeams[1].sourceTeam, 65);
    EXPECT_TRUE(dbLineupIsPermutation(s.plans[9].body.lineup));
    EXPECT_LE(s.plans[9].body.slots[2].posX[4], 48);
    EXPECT_EQ(s.plans[9].body.slots[0].markTarget[1], 255);
    EXPECT_EQ(s.plans[9].body.takers[1], 255);
    EXPECT_LT(dbFieldGet(&s.players[10].attr, DB_F_NATIONALITY), 291u);
    EXPECT_EQ(dbPlayerClass(&s.created[2].attr), 11);
    EXPECT_EQ(s.userTeams[0].players[1].name[15], 0);
    // A second pass must find nothing: a fallback has to be a value the checks accept, or the same
    // field would be mended over and over.
    EXPECT_EQ(optDataSanitize(opt.get()), 0);
}

TEST(OptionData, CompetitionNamesFlagOnlyRealChanges)
{
    GeneratedData &d = testData();
    std::unique_ptr<OptionData> opt(new OptionData(*d.opt));
    optDataBind(opt.get());
    std::string builtin = optCompetitionDefaultText(3, 0);
    EXPECT_EQ(optCompetitionUserName(3), builtin);
    optCompetitionUserNameSet(3, 0, builtin.c_str(), 0);
    // Byte 48 of the record flags a user name. Storing text equal to the built-in name leaves it
    // 0, and a different name sets it to 1.
    EXPECT_EQ(optCompetitionRecord(3)[48], 0);
    optCompetitionUserNameSet(3, 0, "Harvest Shield", 0);
    EXPECT_EQ(optCompetitionRecord(3)[48], 1);
    EXPECT_STREQ(optCompetitionUserName(3), "Harvest Shield");
    optCompetitionUserNameSet(3, 0, nullptr, 1);
    EXPECT_EQ(optCompetitionUserName(3), builtin);
    EXPECT_EQ(optCompetitionUserName(11), nullptr);
    optCompetitionUserNameSet(11, 0, "x", 0);   // ignored

    EXPECT_EQ(dbTeamKitEdited(70), 0);
    EXPECT_EQ(dbTeamDataEdited(70), 0);
    dbTeamColoursSet(70, 0x31, 0);
    EXPECT_EQ(dbTeamKitEdited(70), 1);
    EXPECT_EQ(dbTeamDataEdited(70), 1);
    EXPECT_EQ(dbTeamKitEdited(5), 0);
    // The global binding still points into opt, which is freed when the test returns, so the
    // shared image must be bound again first.
    optDataBind(d.opt.get());
}
