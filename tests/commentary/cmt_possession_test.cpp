// The remarks on the ball changing hands, kept or won, off a defender or
// the goal frame, and the chain from a won challenge to the breakaway.
#include "tests/commentary/cmt_open_fixture.h"

#include "prg/match/core/act_states.h"
#include "prg/match/people/squad.h"

namespace {

// Player 15 is in team 1, which attacks toward -x, and player 6 in team 0.
constexpr uint8_t WINNER = 15, LOSER = 6;

class CmtPossession : public CmtOpenPlay {};

TEST_F(CmtPossession, ATurnoverAfterACrossOrClearanceIsSilentButTheRunIsFollowed)
{
    CommentaryContext &c = ctx();
    struct Row {
        int32_t passKind;
        float x;   // the winner's x in his attack frame (he attacks toward -x)
        int32_t group;
    } rows[] = {
        {RC_PASS_KIND_CENTERING, 1000, CMT_GROUP_NONE}, {RC_PASS_KIND_EARLYCROSS, -1000, CMT_GROUP_NONE},
        {RC_PASS_KIND_CLEAR, -1000, CMT_GROUP_NONE},    {RC_PASS_KIND_CK, -1000, CMT_GROUP_NONE},
        {RC_PASS_KIND_FK, 10000, CMT_GROUP_NONE},       {RC_PASS_KIND_MIDDLE, -1000, 301},
        {RC_PASS_KIND_MIDDLE, 10000, 302},              {RC_PASS_KIND_MIDDLE, 1000, CMT_GROUP_NONE},
    };
    for (const Row &r : rows) {
        clearRequests();
        cmtPendingClear();
        // The row's x is turned round for the pitch, so 10000 puts the winner at -10000, far up in
        // his attack. Only the middle pass speaks: 302 there, 301 at -1000 in his own half, and
        // nothing at 1000.
        place(WINNER, -r.x, 0);
        touchers({WINNER, LOSER});
        c.passKind = r.passKind;
        c.passNote = 4;
        // State 1 and the pass note start away from 0, so that the checks below can see the remark
        // clear them. The remark is also put on the pending list first, since it has to take
        // itself off and leave the run tracker there.
        cmtStateSet(1, 7);
        cmtPendingAdd(cmtIpTurnoverRemark);
        cmtIpTurnoverRemark();
        std::vector<int32_t> s = said();
        EXPECT_EQ(s.empty() ? CMT_GROUP_NONE : s[0], r.group) << r.passKind << " " << r.x;
        EXPECT_FALSE(pending(cmtIpTurnoverRemark));
        EXPECT_TRUE(pending(cmtRunTracker));
        EXPECT_EQ(cmtStateGet(1), 0);
        EXPECT_EQ(c.passNote, 0);
        EXPECT_EQ(c.subjectPlayerSlot, motPlayers[WINNER].squadSlot);
    }
}

TEST_F(CmtPossession, KeepingTheBallByTheNoteThePassLeft)
{
    CommentaryContext &c = ctx();
    place(LOSER, 0, 0);
    touchers({LOSER});
    motPlayers[LOSER].actState = ACT_ST_STRIKE;
    // Notes 15 and 17 look for a strike remark, and actSub picks it: 16 gives 323 and 20 gives
    // 324. A sub of 0 fits no strike, and note 17 then falls back to 252.
    struct Row {
        uint8_t note;
        uint16_t sub;
        std::vector<int32_t> said;
    } rows[] = {
        {0, 16, {}}, {14, 16, {}}, {15, 16, {323}}, {17, 20, {324}}, {17, 0, {252}}, {3, 16, {251}},
    };
    for (const Row &r : rows) {
        clearRequests();
        motPlayers[LOSER].actSub = r.sub;
        c.passNote = r.note;
        cmtIpPossessionRemark();
        EXPECT_EQ(said(), r.said) << int(r.note) << " " << r.sub;
    }
    // After a strike remark the player is spoken of: his quickness here.
    mtPlayerRecords[0][motPlayers[LOSER].squadSlot].baseAbilityWords[0] = 91u << 25;
    clearRequests();
    motPlayers[LOSER].actSub = 16;
    c.passNote = 16;
    cmtIpPossessionRemark();
    EXPECT_EQ(said(), std::vector<int32_t>({323, 253}));
    EXPECT_EQ(cmtIpPlayerRemark(LOSER), 253);
    clearRequests();
    c.passNote = 3;
    cmtIpPossessionRemark();
    EXPECT_EQ(said(), std::vector<int32_t>({251})) << "after 251 no player remark";
    mtPlayerRecords[0][motPlayers[LOSER].squadSlot].baseAbilityWords[0] = 90u << 25;
    mtPlayerRecords[0][motPlayers[LOSER].squadSlot].baseAbilityWords[8] = 1u << 18;
    EXPECT_EQ(cmtIpPlayerRemark(LOSER), 255);
    EXPECT_EQ(cmtIpStrikeGroup(ACT_ST_STRIKE, 33), 324);
    EXPECT_EQ(cmtIpStrikeGroup(ACT_ST_STRIKE, 22), CMT_GROUP_NONE);
    EXPECT_EQ(cmtIpStrikeGroup(ACT_ST_SLIDE, 16), CMT_GROUP_NONE);
}

// A goalkeeper (formation position 0, whatever the AI's code) who has the
// ball in his own area clears the pass's note; an outfield player there
// keeps it.
TEST_F(CmtPossession, AKeeperInHisOwnAreaLeavesThePassUnspoken)
{
    CommentaryContext &c = ctx();
    place(LOSER, -11000, 0);
    touchers({LOSER});
    const struct {
        // The two codes are crossed, 0 with 5 and 5 with 0, so reading the AI's code instead of
        // the formation position would swap both results.
        uint8_t outfield, aiCode;
        std::vector<int32_t> said;
    } rows[] = {{0, 5, {}}, {5, 0, {251}}};
    for (const auto &r : rows) {
        clearRequests();
        motPlayers[LOSER].outfield = r.outfield;
        motPlayers[LOSER].positionCode = r.aiCode;
        c.passNote = 3;
        cmtIpPossessionRemark();
        EXPECT_EQ(said(), r.said) << int(r.outfield);
    }
}

TEST_F(CmtPossession, TheGoalFrameTwiceInQuickSuccession)
{
    CommentaryContext &c = ctx();
    touchers({9});
    // Plays one contact at x 13440 and returns the first group said. The argument before is the
    // contact kind that came ahead of it, and the remark must leave the pending list whether or
    // not it speaks.
    auto hit = [&](uint8_t before, float y, float z, int32_t frame) {
        clearRequests();
        ballObject.posX = 13440;
        ballObject.posY = y;
        ballObject.posZ = z;
        ballObject.contactKindHistory[0] = before;
        c.playFrame = frame;
        cmtPendingAdd(cmtIpGoalFrameRemark);
        cmtIpGoalFrameRemark();
        EXPECT_FALSE(pending(cmtIpGoalFrameRemark));
        std::vector<int32_t> s = said();
        return s.empty() ? CMT_GROUP_NONE : s[0];
    };
    int32_t first = hit(4, -300, 800, 1000);
    EXPECT_TRUE(first == 401 || first == 403) << first;
    EXPECT_EQ(hit(4, -300, 800, 1119), 400) << "the second within 120 frames";
    int32_t high = hit(4, -610, 800, 1300);
    EXPECT_TRUE(high == 402 || high == 403) << high;
    EXPECT_EQ(hit(9, -300, 962, 2000), 649);
    EXPECT_EQ(hit(9, -300, 963, 3000), 648);
    EXPECT_EQ(hit(1, -300, 800, 4000), CMT_GROUP_NONE) << "only after a shot or a header";
    EXPECT_EQ(hit(4, -300, 3524, 5000), CMT_GROUP_NONE) << "wide of the frame";
    // The silent hits at 4000 and 5000 left the time alone, so frame 3100 still counts as 100
    // after the last remark and gets 400. A z of 3523 still meets the frame, where 3524 did not.
    EXPECT_EQ(c.goalFrameRemarkTime[0], 3000);
    EXPECT_EQ(hit(4, -300, 3523, 3100), 400) << "the post, within 120 frames of the last";
    // A shot at y -608 is low (401 or 403); just above it high (402 or 403).
    for (int32_t n = 0; n < 12; n++) {
        // Each hit is 200 frames from the one before, beyond the 120 in which 400 would be said.
        // One of two groups may come, so the check is repeated to give both a chance to appear.
        int32_t low = hit(4, -608, 800, 6000 + 400 * n);
        EXPECT_TRUE(low == 401 || low == 403) << low;
        int32_t high = hit(4, -650, 800, 6200 + 400 * n);
        EXPECT_TRUE(high == 402 || high == 403) << high;
    }
}

TEST_F(CmtPossession, WhichPartOfTheFrame)
{
    struct Row {
        float x, y, z;
        // Up is negative y. At -600 the width decides, 938 being part 1 and 939 part 2. At -300
        // the sign of z picks between 2 and 3, and the sides change over at the other goal: z 100
        // is part 2 at x 13440 and part 3 at -13440.
        uint8_t part;
    } rows[] = {{13440, -600, 938, 1}, {13440, -600, 939, 2}, {13440, -300, 100, 2}, {13440, -300, -100, 3},
                {-13440, -300, 100, 3}, {-13440, -300, -100, 2}};
    for (const Row &r : rows) {
        ballObject.posX = r.x;
        ballObject.posY = r.y;
        ballObject.posZ = r.z;
        ASSERT_EQ(cmtIpGoalFramePart(), 1);
        EXPECT_EQ(ctx().goalFramePart, r.part) << r.x << " " << r.y << " " << r.z;
    }
}

TEST_F(CmtPossession, ABlockedShot)
{
    place(4, -9000, 0);
    touchers({4, 15});
    kinds({11, 4});
    // By his formation position, not the AI's code.
    motPlayers[4].outfield = 2;
    motPlayers[4].positionCode = 12;
    cmtIpBlockRemark();
    EXPECT_EQ(said(), std::vector<int32_t>({399}));
    clearRequests();
    motPlayers[4].outfield = 12;
    motPlayers[4].positionCode = 2;
    cmtIpBlockRemark();
    EXPECT_TRUE(asked().empty()) << "a midfielder's block is not spoken of";
}

// A won challenge: the winner who stands still never reaches the
// breakaway; once he has moved off twice, free of opponents, the
// breakaway rules speak.
TEST_F(CmtPossession, TheChallengeChainToTheBreakaway)
{
    CommentaryContext &c = ctx();
    place(WINNER, 0, 0);
    place(LOSER, 300, 0);
    place(14, 200, 100);   // the winner's side's two nearest the ball close in
    place(16, 100, -200);
    matchState.padFocusId[1][0] = 14;
    matchState.padFocusId[1][1] = 16;
    touchers({WINNER, LOSER});
    kinds({14, 1});
    // 589824 is 768 squared, the shortest run that starts the chain; 589823 is refused at the end
    // of the test.
    c.runDistSq = 589824.0f;
    c.runBand = 0;
    c.playFrame = 700;
    cmtPendingAdd(cmtIpChallengeStart);
    cmtIpChallengeStart();
    ASSERT_TRUE(pending(cmtIpChallengeFollow));
    EXPECT_EQ(c.chanceOwner, WINNER);
    EXPECT_EQ(c.chanceLoser, LOSER);
    // Player 14 is about 141 from the loser and player 16 about 283, so both count as closing in.
    EXPECT_EQ(c.chanceClosers, 2);
    run(cmtIpChallengeFollow, 50);
    EXPECT_TRUE(pending(cmtIpChallengeFollow)) << "standing still: the chain waits";
    EXPECT_FALSE(pending(cmtIpBreakawayRemark));
    place(WINNER, -256, 0);
    c.playFrame = 800;
    cmtIpChallengeFollow();
    ASSERT_TRUE(pending(cmtIpBreakawayRemark));
    EXPECT_EQ(c.chanceMoveFrame, 800);
    cmtIpBreakawayRemark();
    EXPECT_TRUE(pending(cmtIpBreakawayRemark)) << "not moved on from there yet";
    place(WINNER, -600, 0);
    motPlayers[WINNER].heading = 0x8000;   // away toward -x, nobody in his way
    cmtIpBreakawayRemark();
    // The last toucher is still the winner, so the rule for the loser regaining the ball does not
    // apply, and with two closers the next rule gives 328.
    EXPECT_EQ(said(), std::vector<int32_t>({328}));
    EXPECT_FALSE(pending(cmtIpBreakawayRemark));
    EXPECT_TRUE(pending(cmtRunTracker));
    // Without the run before it there is no challenge to follow.
    cmtPendingClear();
    c.runDistSq = 589823.0f;
    cmtPendingAdd(cmtIpChallengeStart);
    cmtIpChallengeStart();
    EXPECT_FALSE(pending(cmtIpChallengeFollow));
    EXPECT_TRUE(pending(cmtRunTracker));
}

// The opponents closing in count within 512 of the loser, not at 512.
TEST_F(CmtPossession, TheChallengersClosingInWithin512)
{
    CommentaryContext &c = ctx();
    place(WINNER, 0, 0);
    place(LOSER, 300, 0);
    place(14, 811, 0);
    place(16, 300, -512);
    matchState.padFocusId[1][0] = 14;
    matchState.padFocusId[1][1] = 16;
    touchers({WINNER, LOSER});
    kinds({14, 1});
    c.runDistSq = 589824.0f;
    c.runBand = 0;
    cmtPendingAdd(cmtIpChallengeStart);
    cmtIpChallengeStart();
    // Player 14 stands 811 - 300 = 511 from the loser and counts; player 16 is exactly 512 away
    // and does not.
    EXPECT_EQ(c.chanceClosers, 1);
}

TEST_F(CmtPossession, BreakawayRulesInOrder)
{
    CommentaryContext &c = ctx();
    touchers({LOSER});
    c.chanceLoser = LOSER;
    c.chanceMoveFrame = 100;
    c.chanceClosers = 2;
    // The ball is with the loser again, 399 - 100 = 299 frames after the winner's move. That is
    // inside the limit of 300; at frame 400 it no longer is, and the rules after it get their
    // turn.
    c.playFrame = 399;
    int32_t g = 0;
    EXPECT_EQ(cmtIpRuleRegain(&g), 1);
    EXPECT_EQ(g, 327);
    c.playFrame = 400;
    EXPECT_EQ(cmtIpRuleRegain(&g), 0);
    EXPECT_EQ(cmtIpRuleDoubleTeam(&g), 1);
    EXPECT_EQ(g, 328);
    c.chanceClosers = 1;
    EXPECT_EQ(cmtIpRuleDoubleTeam(&g), 0);
    EXPECT_EQ(cmtIpRuleAny(&g), 1);
    EXPECT_EQ(g, 329);
}

}  // namespace
