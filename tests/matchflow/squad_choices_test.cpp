// A side's own choices from the command list: the swap, queue and cancel
// rules of its line-up and the quick-substitution screen that drives them;
// the set-piece takers and their screen.
#include <cstring>
#include <vector>

#include "prg/data/fixture.h"
#include "prg/data/team_sheet.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/people/pads.h"
#include "prg/match/people/squad.h"
#include "prg/match/restart/restart.h"
#include "prg/match/rules/rules.h"
#include "prg/match/services/svc_net.h"
#include "prg/motion/actor.h"
#include "prg/matchflow/mf_cmdlist.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/matchflow/mf_subs.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "tests/matchflow/menu_fixture.h"
#include "tests/support/testkit.h"

namespace {

// The cases act on side 0. Sixteen of its 32 player records are filled, so with the line-up of
// reset() rows 0-10 are the eleven and rows 11-15 the substitutes.
enum : int32_t { SIDE = 0, FILLED = 16 };

class Subs : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        reset();
    }
    // Kept apart from SetUp so that a test running through a table of cases can call it before
    // each one. The line-up is the identity, row i holding player i, so a row and a player number
    // coincide until a test changes a slot.
    static void reset()
    {
        std::memset(&matchState, 0, sizeof matchState);
        std::memset(g_teamSheet, 0, sizeof g_teamSheet);
        std::memset(mtPlayerRecords, 0, sizeof mtPlayerRecords);
        std::memset(&matchSetup, 0, sizeof matchSetup);
        std::memset(&matchRules, 0, sizeof matchRules);
        matchRules.squadSize = 23;
        // A limit of 255 keeps the restricted rule out of the way; the cases about it lower the
        // limit to 1.
        matchRules.restrictedLimitPitch = 255;
        for (int32_t side = 0; side < 2; side++) {
            TeamSheet &sh = g_teamSheet[side];
            for (int32_t i = 0; i < 32; i++)
                sh.lineup[i] = uint8_t(i);
            // 255 marks a free entry. The zeros left by the memset would name player 0 instead, so
            // both ends have to be written.
            for (TeamSubEntry &e : sh.subs)
                e.on = e.off = 255;
            for (int32_t i = 0; i < 32; i++) {
                MatchPlayerRecord &r = mtPlayerRecords[side][i];
                r.isEmpty = i >= FILLED;
                r.present = i < FILLED;
                r.shirtNumber = uint8_t(i);
                r.staminaMax = 1000;
                // Half of staminaMax, which the stamina bar test relies on for its half-width bar.
                r.stamina = 500;
            }
        }
    }
    // Goes through the line-up, so the argument is a row and not a player number. It is static
    // because the captureless lambdas in the case tables call it without a fixture object.
    static MatchPlayerRecord &rec(int32_t row) { return mtPlayerRecords[SIDE][g_teamSheet[SIDE].lineup[row]]; }
    // Applies a starter and substitute pair and expects it to be carried out. The same call with a
    // pair already queued cancels it, so the name fits only the first use. A failed ASSERT leaves
    // this helper, not the test that called it.
    static void queue(int32_t starter, int32_t sub) { ASSERT_EQ(mflSubApply(starter, sub, SIDE), 1); }
};

TEST_F(Subs, SwapsQueuesAndCancels)
{
    // The rows alone choose the kind of change: two of the eleven or two substitutes are a swap,
    // one of each is a queued substitution, and a row with itself is refused.
    EXPECT_EQ(mflSubCheck(2, 3, SIDE), MFL_SUB_SWAP);
    EXPECT_EQ(mflSubCheck(13, 12, SIDE), MFL_SUB_SWAP);
    EXPECT_EQ(mflSubCheck(4, 4, SIDE), MFL_SUB_REFUSED);
    EXPECT_EQ(mflSubCheck(13, 4, SIDE), MFL_SUB_QUEUE);   // either order
    queue(4, 13);
    EXPECT_EQ(matchState.subsPending[SIDE], 1);
    EXPECT_EQ(g_teamSheet[SIDE].subs[0].on, 13);
    EXPECT_EQ(g_teamSheet[SIDE].subs[0].off, 4);
    // Only one of the two already queued: refused.
    EXPECT_EQ(mflSubCheck(4, 14, SIDE), MFL_SUB_REFUSED);
    EXPECT_EQ(mflSubCheck(5, 13, SIDE), MFL_SUB_REFUSED);
    // The same pair again cancels it; the later entries move up.
    queue(5, 14);
    // The list now holds 4/13 and 5/14. Cancelling the first moves 5/14 down to entry 0, the
    // pending count falls from 2 to 1, and the seventh entry, index 6, still reads 255.
    EXPECT_EQ(mflSubCheck(4, 13, SIDE), MFL_SUB_CANCEL);
    queue(4, 13);
    EXPECT_EQ(matchState.subsPending[SIDE], 1);
    EXPECT_EQ(g_teamSheet[SIDE].subs[0].off, 5);
    EXPECT_EQ(g_teamSheet[SIDE].subs[0].on, 14);
    EXPECT_EQ(g_teamSheet[SIDE].subs[6].on, 255);
    // A swap exchanges the line-up slots and marks the line-up changed.
    ASSERT_EQ(mflSubApply(2, 3, SIDE), 1);
    // Unlike a queued pair, a swap takes effect at once and needs no entry in the list.
    EXPECT_EQ(g_teamSheet[SIDE].lineup[2], 3);
    EXPECT_EQ(g_teamSheet[SIDE].lineup[3], 2);
    EXPECT_EQ(matchState.lineupChanged, 1);
}

// In a network match every change carried out sends the side's line-up
// to the peer; a refused one and an offline match send nothing.
TEST_F(Subs, ADoneChangeInANetworkMatchSendsTheSidesLineup)
{
    // Static because the two service hooks are plain function pointers, whose lambdas cannot
    // capture locals. Statics outlive one run of the test, hence the clear below.
    static std::vector<int32_t> sent;
    static int32_t active;
    sent.clear();
    // The service table is global, so it is saved whole and put back at the end; otherwise later
    // tests would see this test's isActive.
    const MtNetService savedNet = mtNet;
    mtNet.isActive = []() { return active; };
    mflNetLineupSender = [](int32_t side) {
        sent.push_back(side);
        return int32_t(1);
    };
    struct Case {
        int32_t net, a, b, done;
    };
    // Of the four cases the first and last send: 4/13 is queued and 2/3 swapped with the network
    // active. 4/4 is refused, and the first 2/3 swap is done offline. The state is not reset in
    // between, so the last case swaps the same two rows back.
    const Case cases[] = {{1, 4, 13, 1}, {1, 4, 4, 0}, {0, 2, 3, 1}, {1, 2, 3, 1}};
    for (const Case &c : cases) {
        active = c.net;
        EXPECT_EQ(mflSubTry(SIDE, c.a, c.b), c.done) << c.a << "/" << c.b;
    }
    EXPECT_EQ(sent, (std::vector<int32_t>{SIDE, SIDE}));
    mflNetLineupSender = nullptr;
    mflNetLineupSend(SIDE);   // no sender: nothing happens
    mtNet = savedNet;
}

TEST_F(Subs, TheAllowanceRefusesPairsButNotSwaps)
{
    // One substitution made and two queued reach the allowance of 3 that applies while subsSetting
    // is 0, so a third pair is refused. Swaps and cancellations do not use up the allowance and
    // still pass.
    matchState.subsMade[SIDE] = 1;
    queue(4, 13);
    queue(5, 14);   // done + queued = 0 + 3
    EXPECT_EQ(mflSubCheck(6, 15, SIDE), MFL_SUB_REFUSED);
    EXPECT_EQ(mflSubCheck(6, 7, SIDE), MFL_SUB_SWAP);
    EXPECT_EQ(mflSubCheck(4, 13, SIDE), MFL_SUB_CANCEL);   // cancelling still works
    // A large allowance still ends with the seven entries of the list.
    matchSetup.subsSetting = 10;
    // Two pairs are still queued. Five made plus two queued is seven, which leaves no room; four
    // made plus two queued is six, so one more pair fits.
    matchState.subsMade[SIDE] = 5;
    EXPECT_EQ(mflSubCheck(6, 15, SIDE), MFL_SUB_REFUSED);
    matchState.subsMade[SIDE] = 4;
    EXPECT_EQ(mflSubCheck(6, 15, SIDE), MFL_SUB_QUEUE);
}

TEST_F(Subs, WhoMayGoOffAndComeOn)
{
    struct Case {
        const char *what;
        void (*set)();
        int32_t a, b, expect;
    };
    // Row 0 is the keeper's: a swap with him needs the other player to be present, while a swap
    // between two other starters does not. Cautions bar a starter from two upwards, so one caution
    // still lets him go off.
    const Case cases[] = {
        {"sent-off starter", [] { rec(3).sentOff = 1; }, 3, 12, MFL_SUB_REFUSED},
        {"starter with two cautions", [] { rec(3).cautions = 2; }, 3, 12, MFL_SUB_REFUSED},
        {"starter with one caution", [] { rec(3).cautions = 1; }, 3, 12, MFL_SUB_QUEUE},
        {"substitute already off", [] { rec(12).subInvolved = 1; }, 3, 12, MFL_SUB_REFUSED},
        {"substitute not present", [] { rec(12).present = 0; }, 3, 12, MFL_SUB_REFUSED},
        {"keeper swap with an absent player", [] { rec(5).present = 0; }, 0, 5, MFL_SUB_REFUSED},
        {"swap of two others, one absent", [] { rec(5).present = 0; }, 1, 5, MFL_SUB_SWAP},
        {"restricted over the limit",
         [] {
             // Row 2 already takes up the limit of one restricted player on the pitch. Bringing on
             // 12 for row 3 would make two; bringing him on for row 2, as in the next case, keeps
             // the number at one.
             matchRules.restrictedLimitPitch = 1;
             rec(2).restricted = rec(12).restricted = 1;
         },
         3, 12, MFL_SUB_REFUSED},
        {"restricted replacing a restricted",
         [] {
             matchRules.restrictedLimitPitch = 1;
             rec(2).restricted = rec(12).restricted = 1;
         },
         2, 12, MFL_SUB_QUEUE},
    };
    for (const Case &c : cases) {
        // The setters write to the global records and rules, so without this a case would inherit
        // the changes of those before it.
        reset();
        c.set();
        EXPECT_EQ(mflSubCheck(c.a, c.b, SIDE), c.expect) << c.what;
    }
}

// ------------------------------------------------------------ the screen

class QuickSub : public Subs {
protected:
    void SetUp() override
    {
        Subs::SetUp();
        ASSERT_NE(tkRecordingStart(640, 480), nullptr);
        // Port 0 has to match the pauseOpener that open() sets; the screen is refused when no
        // human controller stands behind the opener.
        mtPadSlots[0].port = 0;
        mtPadSlots[0].team = SIDE;
        gameSettings.playRunning = 1;
    }
    void TearDown() override
    {
        // Two presses are enough from either stage: the first returns from the second stage to the
        // first, the next closes the screen. This comes before the base TearDown so that no screen
        // outlives its test.
        for (int32_t i = 0; i < 2 && mflQuickSub(); i++) {
            back();
            frames(2);
        }
        Subs::TearDown();
        tkRecordingStop();
    }
    // Opens the command list first, because the screen hangs below it. The list's own cues are
    // drained by the bare cues() call, so the check afterwards sees just the cue of the
    // quick-substitution screen.
    void open()
    {
        gameSettings.paused = MFL_PAUSE_OPEN;
        gameSettings.pauseOpener = 0;
        ASSERT_EQ(mflCmdListOpen(), 1);
        cues();
        mflQuickSubOpen(0, 0, 0, -1);
        ASSERT_NE(mflQuickSub(), nullptr);
        EXPECT_EQ(cues(), std::vector<std::string>{"8c008000"});
    }
    static void decide() { press(0, 5); }
    static void back() { press(0, 6); }
    static void down() { press(0, 1, 1); }
    static void right() { press(0, 2, 1); }
    // The 16 floats are four vertices of four values, so v[4] - v[0] is the distance in x between
    // the first two vertices.
    static float width(UiQuad *q)
    {
        float v[16];
        uiQuadGetVertices(q, v);
        return v[4] - v[0];
    }
};

TEST_F(QuickSub, WithoutAHumanControllerTheScreenIsRefused)
{
    // The command list still opens in this state. The refusal belongs to the quick-substitution
    // screen, which leaves no screen object behind and answers with the cue 8c008005.
    mtPadSlots[0].port = MT_PAD_CPU_PORT;
    gameSettings.paused = MFL_PAUSE_OPEN;
    gameSettings.pauseOpener = 0;
    ASSERT_EQ(mflCmdListOpen(), 1);
    cues();
    mflQuickSubOpen(0, 0, 0, -1);
    EXPECT_EQ(mflQuickSub(), nullptr);
    EXPECT_EQ(cues(), std::vector<std::string>{"8c008005"});
}

// The list's cursor rests while the screen is open and plays again after.
TEST_F(QuickSub, TheListCursorRestsWhileTheScreenIsOpen)
{
    open();
    const UiSprite *cursor = mflCmdList()->sprites.sprites[19];
    EXPECT_EQ(uiSpriteGetPlayState(cursor), 0);
    back();
    frames(40);
    ASSERT_EQ(mflQuickSub(), nullptr);
    EXPECT_EQ(uiSpriteGetPlayState(cursor), UI_SPRITE_PLAYING);
}

TEST_F(QuickSub, AStarterAndASubstituteAreQueuedAndTheCounterCounts)
{
    open();
    QuickSubScreen *q = mflQuickSub();
    EXPECT_EQ(q->rows, FILLED);
    // The frame number is the count of unfilled squad places: a squad size of 23 less 16 filled
    // rows gives 7.
    EXPECT_EQ(uiSpriteGetFrame(mflMenuSprite(&q->sprites, 0)), 23 - FILLED);
    EXPECT_STREQ(mflMenuTextGet(&q->slots[46]), "0/3");
    for (int32_t i = 0; i < 4; i++)
        down();
    decide();
    EXPECT_EQ(q->stage, 1);
    EXPECT_EQ(q->first, 4);
    // The bench rows start at 11, so the row beside starter 4 is 11 + 4 = 15.
    right();                      // to the bench row beside it
    EXPECT_EQ(q->cursor, 15);
    decide();
    EXPECT_EQ(matchState.subsPending[SIDE], 1);
    EXPECT_EQ(g_teamSheet[SIDE].subs[0].on, 15);
    EXPECT_EQ(q->stage, 0);
    EXPECT_EQ(q->cursor, 4);      // back among the eleven
    EXPECT_STREQ(mflMenuTextGet(&q->slots[46]), "1/3");
    // A refused pair keeps the second stage.
    rec(5).sentOff = 1;
    // The sent-off starter can be picked as the first choice, since the pair is checked only when
    // the second is decided. The refusal there keeps stage 1, which is why two backs are needed to
    // close.
    down();
    decide();
    right();
    decide();
    EXPECT_EQ(q->stage, 1);
    EXPECT_EQ(cues().back(), "8c008005");
    back();                       // to the first stage
    back();                       // closes
    frames(2);
    EXPECT_EQ(mflQuickSub(), nullptr);
    EXPECT_EQ(mflSubMenu, nullptr);
}

TEST_F(QuickSub, TheStaminaBarFollowsTheStaminaLeftAndIsEmptyWithoutAMatchStamina)
{
    // With staminaMax at 0 there is nothing to divide by, and the bar has to come out empty. The
    // others scale to a full width of 30: 1000 of 1000 gives 30, 500 of 1000 gives 15. The widths
    // are read straight after opening, so the records are set first.
    rec(2).staminaMax = 0;
    rec(3).stamina = 1000;
    open();
    QuickSubScreen *q = mflQuickSub();
    EXPECT_EQ(width(q->bar[2]), 0.0f);
    EXPECT_EQ(width(q->bar[3]), 30.0f);
    EXPECT_EQ(width(q->bar[4]), 15.0f);
    press(0, 7, 1);               // a shoulder button: the bars
    EXPECT_EQ(q->mode, 1);
}

// ------------------------------------------------------------ set-piece takers

class Takers : public QuickSub {
protected:
    void SetUp() override
    {
        QuickSub::SetUp();
        // The side taking the restart is found through the kicker's entry here: ids below 12
        // belong to side 0, the rest to side 1. Kicker 3 therefore gives side 0 the restart, and
        // kicker 14 in a later test gives it to side 1.
        for (int32_t id = 0; id < MOT_ACTOR_COUNT; id++)
            motPlayers[id].side = id >= 12 ? 1 : 0;
        matchState.kickerId = 3;      // side 0 takes it
        mtRestartState.restartTaken = 0;
        mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
        restart(MT_PHASE_FREE_KICK);
        // 255 means no taker chosen for this restart; in the five setPieceTakers bytes it means no
        // standing taker.
        mflSetPieceSelection[0] = mflSetPieceSelection[1] = 255;
        std::memset(g_teamSheet[SIDE].setPieceTakers, 255, 5);
        ballObject.posX = 0.0f;
        ballObject.posZ = 0.0f;
    }
    void TearDown() override
    {
        // This screen closes over a number of frames, so back is pressed once and the loop then
        // waits for it to go. It has to be gone before QuickSub::TearDown, whose own loop looks
        // only at the quick-substitution screen.
        for (int32_t i = 0; i < 40 && mflSetPiece(); i++) {
            if (i == 0)
                back();
            frames(1);
        }
        QuickSub::TearDown();
        mflSetPieceSelection[0] = mflSetPieceSelection[1] = 255;
    }
    static void restart(uint8_t phase) { mtPhaseSet(MT_LEVEL_PHASE, phase); }
    void openTakers()
    {
        gameSettings.paused = MFL_PAUSE_OPEN;
        gameSettings.pauseOpener = 0;
        ASSERT_EQ(mflCmdListOpen(), 1);
        cues();
        mflSetPieceOpen(0, 0, 0, -1);
        ASSERT_NE(mflSetPiece(), nullptr);
    }
    static void up() { press(0, 0, 1); }
};

TEST_F(Takers, AFreeKickKeepsItsStandingTakerByTheDistanceFromGoal)
{
    // 35 m and 45 m out of the goal side 0 attacks (1 m = 256 units),
    // and one inside 32 m.
    struct Case {
        float x;
        // The index of the setPieceTakers byte expected to change. -1 matches no index, so all
        // five bytes must then stay 255.
        int32_t standingByte;
    };
    const Case cases[] = {{13465.0f - 35 * 256.0f, 3}, {13465.0f - 45 * 256.0f, -1}, {13465.0f - 20 * 256.0f, 4}};
    for (const Case &c : cases) {
        std::memset(g_teamSheet[SIDE].setPieceTakers, 255, 5);
        ballObject.posX = c.x;
        // Player 9 in row 6 makes row and player differ. The checks below then show that the
        // selection keeps the row, 6, while the standing byte keeps the player, 9.
        g_teamSheet[SIDE].lineup[6] = 9;
        ASSERT_EQ(mflSetPieceAssign(6, 0), 1);
        EXPECT_EQ(mflSetPieceSelection[0], 6);
        for (int32_t k = 0; k < 5; k++)
            EXPECT_EQ(g_teamSheet[SIDE].setPieceTakers[k], k == c.standingByte ? 9 : 255) << c.x << " " << k;
        g_teamSheet[SIDE].lineup[6] = 6;
    }
    // A corner by the side of the pitch, a penalty, a throw-in none.
    std::memset(g_teamSheet[SIDE].setPieceTakers, 255, 5);
    // The sign of stoppageZ picks the corner's byte: +3000 writes row 2's player to byte 1, -3000
    // row 3's to byte 0. The penalty writes byte 2. The throw-in changes the selection but no
    // byte, which gives 3, 2, 4, 255, 255.
    restart(MT_PHASE_CORNER);
    matchState.stoppageZ = 3000.0f;
    ASSERT_EQ(mflSetPieceAssign(2, 0), 1);
    matchState.stoppageZ = -3000.0f;
    ASSERT_EQ(mflSetPieceAssign(3, 0), 1);
    restart(MT_PHASE_PENALTY);
    ASSERT_EQ(mflSetPieceAssign(4, 0), 1);
    restart(MT_PHASE_THROW_IN);
    ASSERT_EQ(mflSetPieceAssign(5, 0), 1);
    const uint8_t expect[5] = {3, 2, 4, 255, 255};
    EXPECT_EQ(std::memcmp(g_teamSheet[SIDE].setPieceTakers, expect, 5), 0);
    // Out of the eleven, or not present: refused.
    EXPECT_EQ(mflSetPieceAssign(11, 0), 0);
    rec(7).present = 0;
    EXPECT_EQ(mflSetPieceAssign(7, 0), 0);
    // The two refusals leave the selection at 5, set by the throw-in.
    EXPECT_EQ(mflSetPieceSelection[0], 5);
}

TEST_F(Takers, TheListCursorRestsWhileTheScreenIsOpen)
{
    openTakers();
    const UiSprite *cursor = mflCmdList()->sprites.sprites[19];
    EXPECT_EQ(uiSpriteGetPlayState(cursor), 0);
    back();
    frames(40);
    ASSERT_EQ(mflSetPiece(), nullptr);
    EXPECT_EQ(uiSpriteGetPlayState(cursor), UI_SPRITE_PLAYING);
}

TEST_F(Takers, AThrowInNeverReachesTheKeeper)
{
    restart(MT_PHASE_THROW_IN);
    openTakers();
    EXPECT_EQ(mflSetPiece()->cursor, 1);
    std::vector<int32_t> seen;
    // Twelve presses go once round the ten allowed positions, 10 down to 1, and over the wrap a
    // second time.
    for (int32_t i = 0; i < 12; i++) {
        up();
        seen.push_back(mflSetPiece()->cursor);
    }
    for (int32_t p : seen)
        EXPECT_NE(p, 0);
    EXPECT_EQ(seen[0], 10);      // from 1 up wraps past the keeper
}

TEST_F(Takers, ChoosingTwoOthersChangesNothingAndCloses)
{
    // With a taker already chosen the screen opens in its second stage, holding him as the first
    // choice, so a single decision completes the pair.
    mflSetPieceSelection[0] = 4;
    openTakers();
    SetPieceScreen *s = mflSetPiece();
    EXPECT_EQ(s->stage, 1);
    EXPECT_EQ(s->first, 4);
    // Move the first choice off the taker, then decide elsewhere: the rule
    // takes the taker's place only when one of the two holds it.
    s->first = 2;
    s->cursor = 7;
    decide();
    EXPECT_EQ(mflSetPieceSelection[0], 4);
    // Deciding starts the closing count instead of removing the screen at once; the command list
    // stays open beneath it.
    EXPECT_NE(s->closeCounter, 0);
    frames(32);
    EXPECT_EQ(mflSetPiece(), nullptr);
    ASSERT_NE(mflCmdList(), nullptr);
}

TEST_F(Takers, TheTakerMovesToTheChosenPlayer)
{
    mflSetPieceSelection[0] = 4;
    openTakers();
    down();
    down();
    decide();
    EXPECT_EQ(mflSetPieceSelection[0], 6);
    EXPECT_EQ(matchState.restartTakerMark[SIDE], 7);   // the engine's taker, position + 1
}

TEST_F(Takers, TheOtherSidesRestartIsRefused)
{
    matchState.kickerId = 14;      // side 1 takes it
    gameSettings.paused = MFL_PAUSE_OPEN;
    gameSettings.pauseOpener = 0;
    ASSERT_EQ(mflCmdListOpen(), 1);
    cues();
    mflSetPieceOpen(0, 0, 0, -1);
    EXPECT_EQ(mflSetPiece(), nullptr);
    EXPECT_EQ(cues(), std::vector<std::string>{"8c008005"});
    EXPECT_NE(mflCmdList(), nullptr);
}

TEST_F(Takers, ASwapOfPositionsTakesTheChosenTakerAlong)
{
    struct Case {
        uint8_t phase;
        uint8_t after;
    };
    // A throw-in's taker is chosen among positions, not players: it stays.
    const Case cases[] = {{MT_PHASE_FREE_KICK, 3}, {MT_PHASE_CORNER, 3}, {MT_PHASE_THROW_IN, 2}};
    for (const Case &c : cases) {
        restart(c.phase);
        mflSetPieceSelection[0] = 2;
        // The line-up is not reset between cases, so the swap goes back and forth. Only the
        // selection matters here: for the free kick and the corner it follows the player from
        // position 2 to 3.
        ASSERT_EQ(mflSubApply(2, 3, SIDE), 1);
        EXPECT_EQ(mflSetPieceSelection[0], c.after) << int(c.phase);
    }
}

}  // namespace
