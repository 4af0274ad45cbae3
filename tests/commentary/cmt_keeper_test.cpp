// The goalkeeper remarks: the rule list of a keeper with the ball in his
// hands (the first rule that speaks ends it), the named keepers, and where
// the ball a busy keeper touched went.
#include "tests/commentary/cmt_open_fixture.h"

#include "prg/match/core/act_states.h"
#include "prg/match/people/squad.h"

namespace {

constexpr uint8_t KEEPER = 12, SHOOTER = 9;

class CmtKeeper : public CmtOpenPlay {
protected:
    void SetUp() override
    {
        CmtOpenPlay::SetUp();
        touchers({KEEPER, SHOOTER});
        kinds({0, 4, 2});
        ctx().playFrame = 500;
    }
    static std::vector<int32_t> watch()
    {
        clearRequests();
        cmtPendingAdd(cmtKeeperWatch);
        cmtKeeperWatch();
        return said();
    }
};

TEST_F(CmtKeeper, TheFirstRuleThatSpeaksEndsTheList)
{
    struct Row {
        uint8_t state;
        std::vector<uint8_t> kinds;
        int32_t group;
    } rows[] = {
        {ACT_ST_GK_CATCH, {0, 3}, 341},         // the catch comes first
        {0, {0, 3, 4}, 342},                     // straight after a cross
        {ACT_ST_GK_DIVE_AT_FEET, {0, 4, 3}, 347},
        {0, {0, 4, 3}, 348},                     // a cross, then the shot
        {0, {0, 4, 2}, 355},                     // the last of the list: an opponent's ball
    };
    for (const Row &r : rows) {
        motPlayers[KEEPER].actState = r.state;
        std::memset(ctx().touchKindHistory, 255, sizeof ctx().touchKindHistory);
        for (size_t i = 0; i < r.kinds.size(); i++)
            ctx().touchKindHistory[i] = r.kinds[i];
        EXPECT_EQ(watch(), std::vector<int32_t>({r.group})) << int(r.state);
        EXPECT_FALSE(pending(cmtKeeperWatch));
        EXPECT_EQ(ctx().keeperRemarkFrame[1], 500);
        EXPECT_EQ(ctx().subjectPlayerSide, 1);
    }
    // A rule refused lets the next one try.
    motPlayers[KEEPER].actState = ACT_ST_GK_CATCH;
    kinds({0, 3});
    cmtGroupRecord(341)->available = 0;
    EXPECT_EQ(watch(), std::vector<int32_t>({342}));
}

TEST_F(CmtKeeper, NamedKeepersNeedTheirIdAndTheirClip)
{
    g_cmt.keeperFlag[1] = 1;
    motPlayers[KEEPER].actState = ACT_ST_GK_DIVE_AT_FEET;
    uint32_t &clip = ctx().playerNameClips[1][motPlayers[KEEPER].squadSlot][0];
    struct Row {
        uint16_t id;
        uint32_t clip;
        int32_t group;
    } rows[] = {
        {208, 0x20142, 343}, {599, 0x200d8, 344}, {668, 0x201d6, 345},
        {208, 0x20143, 347},   // the clip differs: the next rule speaks
        {209, 0x20142, 346},
    };
    for (const Row &r : rows) {
        groupsReset();
        motPlayers[KEEPER].dbPlayerId = r.id;
        clip = r.clip;
        EXPECT_EQ(watch(), std::vector<int32_t>({r.group})) << r.id;
    }
    EXPECT_EQ(watch(), std::vector<int32_t>({347})) << "a named remark is said once a session";
    g_cmt.keeperFlag[1] = 0;
    groupsReset();
    motPlayers[KEEPER].dbPlayerId = 208;
    clip = 0x20142;
    EXPECT_EQ(watch(), std::vector<int32_t>({347})) << "the match's flag closes the rule";
}

// The foot rule names the shooter and follows 350 with the row of his
// foot; a shot of another style has no row.
TEST_F(CmtKeeper, TheFootRuleFollowsWithItsRow)
{
    CommentaryContext &c = ctx();
    c.shooterId = SHOOTER;
    c.shotKind = 6;
    c.shotStyle = 1;
    mtPlayerRecords[1][motPlayers[KEEPER].squadSlot].abilityWords[6] = 1u << 21;
    touchers({KEEPER, 14});   // the second-last toucher of his own side: no opponent rule
    std::vector<int32_t> s = watch();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0], 350);
    EXPECT_TRUE(s[1] == 352 || s[1] == 353) << s[1];
    EXPECT_EQ(c.subjectPlayerSlot, motPlayers[SHOOTER].squadSlot);
    cmtGroupRecord(350)->available = 0;
    watch();
    EXPECT_EQ(asked(), std::vector<int32_t>({350})) << "350 refused: no row follows";
    groupsReset();
    mtPlayerRecords[1][motPlayers[KEEPER].squadSlot].abilityWords[6] = 3u << 21;
    c.shotStyle = 3;
    c.shotKind = 4;
    EXPECT_EQ(watch(), std::vector<int32_t>({350}));
    mtPlayerRecords[0][motPlayers[SHOOTER].squadSlot].abilityWords[6] = 6u << 23;
    EXPECT_TRUE(watch().empty()) << "a shooter whose field is above 5 is not the rule's";
}

TEST_F(CmtKeeper, TheBallABusyKeeperTouched)
{
    touchers({KEEPER});
    motPlayers[KEEPER].actState = ACT_ST_GK_PUNCH;
    struct Row {
        uint16_t dir;      // the ball's direction (the keeper attacks toward -x)
        uint16_t motion;
        uint8_t before;
        std::vector<int32_t> groups;
    } rows[] = {
        {0x8000, 905, 4, {356, 358}}, {0x5000, 426, 4, {356, 358}}, {0x8000, 100, 4, {357, 358}},
        {0x0000, 905, 4, {359}},      {0x4000, 100, 4, {360}},      {0x4000, 905, 0, {}},
        {0x4000, 905, 15, {}},
    };
    for (const Row &r : rows) {
        ballObject.direction = r.dir;
        motInstances[motPlayers[KEEPER].motion.index].motionId = r.motion;
        ballObject.contactKindHistory[0] = r.before;
        clearRequests();
        cmtPendingAdd(cmtKeeperBallWatch);
        cmtKeeperBallWatch();
        EXPECT_FALSE(pending(cmtKeeperBallWatch));
        std::vector<int32_t> s = said();
        if (r.groups.empty()) {
            EXPECT_TRUE(s.empty()) << r.dir << " " << int(r.before);
        } else {
            EXPECT_TRUE(s.size() == 1 && (s[0] == r.groups[0] || s[0] == r.groups.back())) << r.dir << " " << r.motion;
        }
    }
    EXPECT_EQ(cmtKeeperMotionListed(913), 1);
    EXPECT_EQ(cmtKeeperMotionListed(413), 0);
    EXPECT_EQ(cmtKeeperMotionListed(924), 0);
}

// Forward with the voice long busy: the plain word, refused; Spanish asks
// the voice and goes ahead all the same.
TEST_F(CmtKeeper, SpanishSpeaksOfTheKeepersBallWhileTheVoiceIsBusy)
{
    touchers({KEEPER});
    ballObject.direction = 0x8000;
    voice(1, 8000);
    for (int32_t language : {0, 4}) {
        ctx().language = uint8_t(language);
        groupsReset();   // the groups of that language's table
        clearRequests();
        cmtKeeperBallWatch();
        ASSERT_EQ(requests().size(), 1u);
        EXPECT_EQ(requests()[0].word, language == 4 ? CMT_WORD_BUSY_OK : CMT_WORD_PLAIN);
        EXPECT_EQ(requests()[0].said, language == 4 ? 1 : 0);
    }
    // 7999 units left is not long: the word that may start while busy.
    ctx().language = 0;
    groupsReset();
    voice(1, 7999);
    clearRequests();
    cmtKeeperBallWatch();
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests()[0].word, CMT_WORD_BUSY_OK);
}

}  // namespace
