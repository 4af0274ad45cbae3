// The clip player: name slots by name mode, score clips per language, the
// break marker, the shirt-number mend and the players' spoken names with
// their alternatives.
#include "tests/commentary/cmt_fixture.h"

#include "prg/data/gamedb.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/stats.h"

#include <cstring>

namespace {

constexpr uint32_t CLIP = 0x21d00;
constexpr uint32_t NAMED = 0x20100;        // a spoken name
constexpr uint32_t NUMBER_7 = 0x20007;     // shirt number 7, a player without a spoken name
constexpr uint32_t NUMBER_7_B = 0x20e4b;

class CmtClips : public CmtTest {
protected:
    void SetUp() override
    {
        CmtTest::SetUp();
        uint32_t(&c)[CMT_SQUAD][4] = ctx().playerNameClips[0];
        uint32_t number[4] = {NUMBER_7, NUMBER_7_B, 0xffffffffu, 0xffffffffu};
        uint32_t named[4] = {NAMED, 0xffffffffu, 0xffffffffu, 0xffffffffu};
        std::copy(number, number + 4, c[3]);
        std::copy(named, named + 4, c[4]);
        ctx().shirtNumbers[0][3] = 7;
        ctx().shirtNumbers[0][4] = 99;
    }
    // Plays one variant of the given steps.
    static std::vector<CmtClip> play(std::vector<PhraseStep> steps)
    {
        g_cmt.clips.clear();
        PhraseVariant v{steps.data(), uint32_t(steps.size())};
        cmtQueuePush(&v);
        cmtQueuePlay();
        return g_cmt.clips;
    }
    static void score(int32_t home, int32_t away)
    {
        matchStats.team[0].word[0] = int16_t(home);
        matchStats.team[1].word[0] = int16_t(away);
    }
};

// A player slot (type 6: the subject's kind-0 name) in every kind and
// name mode, for a player with a spoken name and one with only a number.
TEST_F(CmtClips, NameModesDecideWhatIsSaid)
{
    struct Row {
        const char *what;
        uint32_t kind, nameMode, namePause, slotPlayer;
        std::vector<CmtClip> heard;
    } rows[] = {
        {"name first, mode 0, number", 1, 0, 0, 3, {{NUMBER_7, 0, 0}, {CLIP, 100, 300}}},
        {"name first, mode 1, number", 1, 1, 0, 3, {{CLIP, 100, 300}}},
        {"name first, mode 2, number", 1, 2, 0, 3, {}},
        {"name first, mode 2, named", 1, 2, 0, 4, {{NAMED, 0, 0}, {CLIP, 100, 300}}},
        {"name first, pause after the name", 1, 0, 1, 4, {{NAMED, 0, 300}, {CLIP, 100, 0}}},
        {"name first, mode 3, named", 1, 3, 0, 4, {}},
        {"clip first, mode 0, number", 2, 0, 0, 3, {{CLIP, 0, 300}, {NUMBER_7, 100, 0}}},
        {"clip first, mode 1, number", 2, 1, 0, 3, {{CLIP, 0, 300}}},
        {"clip first, mode 2, number", 2, 2, 0, 3, {}},
        {"clip first, mode 2, named", 2, 2, 0, 4, {{CLIP, 0, 300}, {NAMED, 100, 0}}},
    };
    for (const Row &r : rows) {
        cmtSetSubjectPlayer(0, int32_t(r.slotPlayer));
        ClipDescriptor d = cdMake(r.kind, 6, r.namePause, 0, r.nameMode, CLIP);
        EXPECT_EQ(play({step(d, 100, 300)}), r.heard) << r.what;
    }
}

// The name-mode option: 1 says no names, 2 numbers only, and a shirt
// number of 99 or more says nothing rather than a spoken name's clip.
TEST_F(CmtClips, NameModeOption)
{
    struct Row {
        int32_t option, slot, kind;
        uint32_t clip;
    } rows[] = {
        {0, 4, 0, NAMED},         {1, 4, 0, CMT_CLIP_NONE}, {2, 3, 0, NUMBER_7},
        {2, 3, 2, NUMBER_7_B},    {2, 4, 0, CMT_CLIP_NONE}, {2, 4, 1, CMT_CLIP_NONE},
    };
    for (const Row &r : rows) {
        options(2, r.option);
        EXPECT_EQ(cmtPlayerNameClip(0, r.slot, r.kind), r.clip) << r.option << " " << r.slot << " " << r.kind;
    }
}

// 3-1 in form 1: table X's base[3] + 1 in languages 4 and 1, table Y's in
// 0, 2, 3 and the sixth setting; form 2 the other way; 9-0 is silent.
TEST_F(CmtClips, ScoreClipsByLanguage)
{
    const uint32_t form1[CMT_SETTINGS] = {0x22e13, 0x22e55, 0x22e13, 0x22e13, 0x22e55, 0x22e13};
    const uint32_t form2[CMT_SETTINGS] = {0x22e55, 0x22e13, 0x22e55, 0x22e55, 0x22e13, 0x22e55};
    for (int32_t l = 0; l < CMT_SETTINGS; l++) {
        ctx().language = uint8_t(l);
        score(1, 3);
        EXPECT_EQ(cmtClipScore(1), form1[l]) << l;
        EXPECT_EQ(cmtClipScore(2), form2[l]) << l;
        score(9, 0);
        EXPECT_EQ(cmtClipScore(1), CMT_CLIP_NONE) << l;
        EXPECT_EQ(cmtClipScore(2), CMT_CLIP_NONE) << l;
    }
    // A silent score leaves the step's clip alone; form 3 never speaks.
    score(9, 0);
    EXPECT_EQ(play({step(cdMake(2, 10, 0, 0, 0, CLIP), 0, 500)}), (std::vector<CmtClip>{{CLIP, 0, 500}}));
    EXPECT_EQ(cmtClipScore(3), CMT_CLIP_NONE);
}

// In a shoot-out-only match the score is the shoot-out's.
TEST_F(CmtClips, ShootOutMatchSpeaksTheShootOutScore)
{
    gameSettings.matchType = 7;
    score(0, 0);
    matchStats.team[0].word[5] = 4;
    matchStats.team[1].word[5] = 2;
    ctx().language = 1;
    EXPECT_EQ(cmtClipScore(1), 0x22e58u + 2);
}

TEST_F(CmtClips, ABreakMarkerLeavesTheRestForTheNextFrame)
{
    PhraseStep a[3] = {step(cdMake(0, 0, 0, 0, 0, CLIP)), step(CMT_BREAK), step(cdMake(0, 0, 0, 0, 0, CLIP + 1))};
    PhraseStep b[1] = {step(cdMake(0, 0, 0, 0, 0, CLIP + 2))};
    PhraseVariant va{a, 3}, vb{b, 1};
    cmtQueuePush(&va);
    cmtQueuePush(&vb);
    cmtQueuePlay();
    EXPECT_EQ(g_cmt.clips, (std::vector<CmtClip>{{CLIP, 0, 0}}));
    EXPECT_EQ(cmtQueue()->count, 1);
    cmtQueuePlay();
    EXPECT_EQ(g_cmt.clips, (std::vector<CmtClip>{{CLIP, 0, 0}, {CLIP + 2, 0, 0}}));
}

// Team slots: the compound step speaks team, clip, second name; the
// versus slot queues the first team before the step's clip.
TEST_F(CmtClips, TeamSlotsAndCompounds)
{
    const uint32_t home[4] = {0x22f00, 0x22f01, 0x22f02, 0x22f03}, away[4] = {0x22f10, 0x22f11, 0x22f12, 0x22f13};
    std::copy(home, home + 4, ctx().teamNameClips[0]);
    std::copy(away, away + 4, ctx().teamNameClips[1]);
    cmtSetSubjectSide(1);
    cmtSetSubjectPlayer(0, 4);
    EXPECT_EQ(play({step(cdMake(3, 7, 0, 0, 0, CLIP), 150, 700)}),
              (std::vector<CmtClip>{{0x22f10, 0, 0}, {CLIP, 150, 700}, {NAMED, 0, 0}}));
    EXPECT_EQ(play({step(cdMake(3, 8, 0, 0, 0, CLIP), 150, 700)}),
              (std::vector<CmtClip>{{0x22f10, 0, 0}, {CLIP, 150, 0}, {0x22f10, 0, 0}}));
    EXPECT_EQ(play({step(cdMake(1, 4, 1, 0, 0, CLIP), 0, 250)}),
              (std::vector<CmtClip>{{0x22f02, 0, 250}, {0x22f13, 0, 0}, {CLIP, 0, 0}}));
    EXPECT_EQ(play({step(cdMake(1, 0, 0, 0, 0, CLIP), 0, 250)}),
              (std::vector<CmtClip>{{0x22f00, 0, 0}, {CLIP, 0, 250}}));
    // A slot type above 30 gives clip 0, which the voice channel leaves silent.
    EXPECT_EQ(cmtNameSlotClip(31, 0), 0u);
}

TEST_F(CmtClips, NumbersAndSpokenNameIds)
{
    EXPECT_EQ(cmtSetNumber(0), 0);
    EXPECT_EQ(cmtSetNumber(16), 0);
    ASSERT_EQ(cmtSetNumber(15), 1);
    EXPECT_EQ(cmtNumberClip(0), 142815u + 14);
    EXPECT_EQ(cmtNumberClip(2), 142845u + 14);
    EXPECT_EQ(cmtClipOfNameId(CMT_NAME_NONE), CMT_CLIP_NONE);
    EXPECT_EQ(cmtClipOfNameId(0x63), 0x20063u);
}

// Spoken names from the players' stored call-name ids.  The ids sit in
// created players' records of the bound option data: the fixture binds no
// database image, and its blank option data has empty squads (player id 0,
// which has no record at all).  A name listed twice in the alternative-name
// pairs takes the last pair's clip.
class CmtNamePairs : public CmtTest {
protected:
    void SetUp() override
    {
        CmtTest::SetUp();
        std::memcpy(m_records, mtPlayerRecords, sizeof m_records);
        std::memcpy(m_created, optData()->s.created, sizeof m_created);
    }
    void TearDown() override
    {
        std::memcpy(mtPlayerRecords, m_records, sizeof m_records);
        std::memcpy(optData()->s.created, m_created, sizeof m_created);
        CmtTest::TearDown();
    }
    MatchPlayerRecord m_records[2][MT_SQUAD_SLOTS];
    PlayerRecord m_created[DB_CREATED_COUNT];
};

TEST_F(CmtNamePairs, TheLastPairOfANameGivesItsAlternative)
{
    constexpr uint32_t UNSET = 0xffffffffu;
    cmtTableOf(ctx().language)->namePairs = {{0x20063, 0x20ea7}, {0x20064, 0x20ea9}, {0x20063, 0x20ea8}};
    struct Case {
        uint16_t callNameId;
        uint32_t clip, alternative;
    };
    const Case cases[] = {
        {0x63, 0x20063, 0x20ea8},          // two pairs: the later one
        {0x64, 0x20064, 0x20ea9},          // one pair, after another name's
        {0x65, 0x20065, UNSET},            // no pair: the name alone
        {CMT_NAME_NONE, CMT_CLIP_NONE, UNSET},
    };
    const int32_t count = int32_t(sizeof cases / sizeof cases[0]);
    for (int32_t i = 0; i < count; i++) {
        optData()->s.created[i].callNameId = cases[i].callNameId;
        mtPlayerRecords[i % 2][i].dbPlayerId = uint16_t(DB_CREATED_FIRST + i);
    }
    cmtPlayerNameClipsSet();
    for (int32_t i = 0; i < count; i++) {
        const uint32_t *c = ctx().playerNameClips[i % 2][i];
        EXPECT_EQ(c[0], cases[i].clip) << i;
        for (int32_t kind = 1; kind < 4; kind++)
            EXPECT_EQ(c[kind], cases[i].alternative) << i << " kind " << kind;
    }
}

}  // namespace
