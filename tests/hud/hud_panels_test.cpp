// The player and team overlays and the goal flash: the banner's number cap
// and its format, the player panel of the non-player actor, the plate's
// left variant and its injury mark; the team panels across half-time and
// by their options, the status icons' places, the change panel and the
// team lists; the flash's digits, a second open, its shoot-out board and a
// flash opened while the HUD is hidden; each of these drawn over the scene.
#include <cstring>
#include <functional>
#include <vector>

#include "gd/recording.h"
#include "gfx/gfx.h"

#include "prg/hud/hud.h"
#include "prg/hud/hud_flow.h"
#include "prg/hud/hud_kit.h"
#include "prg/hud/hud_labels.h"
#include "prg/hud/label_set.h"
#include "prg/hud/hud_overlays.h"
#include "prg/ai/manager/manager.h"
#include "prg/data/team_sheet.h"
#include "prg/match/core/records.h"
#include "prg/match/people/pads.h"
#include "prg/match/people/squad.h"
#include "prg/match/present/flags.h"
#include "prg/match/record/stats.h"
#include "prg/motion/actor.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/text/bake_text.h"
#include "prg/ui/core/ui_system.h"
#include "prg/ui/text/txt_object.h"
#include "tests/hud/hud_fixture.h"
#include "tests/support/testkit.h"

namespace {

class HudPanels : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        std::memset(motPlayers, 0, sizeof motPlayers);
        std::memset(motInstances, 0, sizeof motInstances);
        std::memset(mtPlayerRecords, 0, sizeof mtPlayerRecords);
        for (int32_t k = 0; k < MOT_ACTOR_COUNT; k++) {
            motPlayers[k].id = uint8_t(k);
            motPlayers[k].motion.index = uint8_t(k);
            motPlayers[k].team = motPlayers[k].side = k >= 12 ? 1 : 0;
            motPlayers[k].squadSlot = uint8_t(k >= 12 ? k - 12 : k - 1);
        }
        mtPadSlotsReset();
        registerHudLayouts();
        hudLabelSetsBuildAll();
        startWithoutBanner();
    }
    void TearDown() override
    {
        mtPadSlotsReset();
        HudTest::TearDown();
    }
    static bool shown(const UiQuad *q) { return q && q->visible; }
    static void rect(const UiQuad *q, float out[4])
    {
        float v[16];
        uiQuadGetVertices(q, v);
        out[0] = v[0];
        out[1] = v[1];
        out[2] = v[4] - v[0];
        out[3] = v[9] - v[1];
    }
    static void goals(int32_t a, int32_t b)
    {
        matchStats.team[0].word[0] = uint32_t(a);
        matchStats.team[1].word[0] = uint32_t(b);
    }
};

// ---------------------------------------------------------------- player overlays

TEST_F(HudPanels, BannerCapsItsNumberAndPrintsItWithTheSlotsFormatAlone)
{
    hudBannerSetShown(1);
    hudBannerSetPlayer(4);
    hudBannerSetNumber(250);
    frames(1);
    EXPECT_EQ(hudBannerNumber(), 199);
    ASSERT_NE(hudBannerText(2), nullptr);
    EXPECT_TRUE(uiTextGetVisible(hudBannerText(2)));
    // The slot's format without its message: the number alone.
    EXPECT_STREQ(uiTextGetString(hudBannerText(2)), "199");
    // A format from a message file: its own number only, other '%' as text.
    char out[32];
    hudFormatNumber(out, sizeof out, "%s %d%% %n %03d", 7);
    EXPECT_STREQ(out, "%s 7%% %n %03d");
    hudFormatNumber(out, sizeof out, "No. %3d", 4);
    EXPECT_STREQ(out, "No.   4");
    hudBannerSetShown(0);
    frames(1);
    EXPECT_EQ(hudBannerText(2), nullptr);
}

TEST_F(HudPanels, PlayerPanelOfTheNonPlayerActorShowsTheCaptionAndNoBadge)
{
    motInstances[0].live = 1;
    hudPlayerPanelShow(0);
    ASSERT_TRUE(hudPlayerPanelBuilt());
    EXPECT_FALSE(shown(hudPlayerPanelQuad(0)));   // no badge
    EXPECT_TRUE(shown(hudPlayerPanelQuad(1)));    // the caption label
    EXPECT_EQ(hudPlayerPanelQuad(1)->texture, mflLabelSetGet(hudLabelSet(5), 1, nullptr, nullptr, nullptr, nullptr));
    // A player's panel: his badge.
    motPlayers[7].outfield = 3;
    hudPlayerPanelShow(7);
    EXPECT_TRUE(shown(hudPlayerPanelQuad(0)));
    hudPlayerPanelShow(40);   // not an actor: only torn down
    EXPECT_FALSE(hudPlayerPanelBuilt());
}

TEST_F(HudPanels, PlateLeftVariantSitsSeventyPixelsLeftAndItsInjuryMark)
{
    float right[4], left[4];
    hudProfilePlateShow(5, 0);
    frames(1);
    ASSERT_NE(hudProfilePlateSprite(), nullptr);
    uiSpriteGetPos(hudProfilePlateSprite(), right);
    hudProfilePlateShow(5, 1);
    frames(1);
    uiSpriteGetPos(hudProfilePlateSprite(), left);
    EXPECT_EQ(left[0], right[0] - 70.0f);
    EXPECT_TRUE(uiSpriteGetVisible(hudProfilePlateSprite()));
    EXPECT_EQ(hudFlagsBits34(), 1);   // the panels under it stay hidden
    // A serious injury lights its mark steadily; the blink request makes it
    // go with bit 4 of the match frame.
    mtPlayerRecords[0][4].injury = MtInjuryRecord{0, 5, 5};   // 162 days
    hudProfilePlateShow(5, 0);
    frames(1);
    EXPECT_TRUE(shown(hudProfilePlateQuad(9)));
    hudProfilePlateSetBlinkB(1);
    std::vector<bool> lit;
    for (uint32_t f : {0u, 16u, 32u, 48u}) {
        gameSettings.matchFrame = f;
        frames(1);
        lit.push_back(shown(hudProfilePlateQuad(9)));
    }
    EXPECT_EQ(lit, (std::vector<bool>{false, true, false, true}));
    // Cautioned twice: both card marks.
    mtPlayerRecords[0][4].cautions = 2;
    hudProfilePlateShow(5, 0);
    frames(1);
    EXPECT_TRUE(shown(hudProfilePlateQuad(10)));
    EXPECT_TRUE(shown(hudProfilePlateQuad(11)));
    // Sent off: the one red mark.
    mtPlayerRecords[0][4].sentOff = 1;
    hudProfilePlateShow(5, 0);
    frames(1);
    EXPECT_TRUE(shown(hudProfilePlateQuad(10)));
    EXPECT_FALSE(shown(hudProfilePlateQuad(11)));
    hudProfilePlateSetShown(0);
    frames(1);
    EXPECT_FALSE(uiSpriteGetVisible(hudProfilePlateSprite()));
}

// ---------------------------------------------------------------- team overlays

// Each panel shows the player of the team playing from its side: after
// half-time the left one shows the second team.
TEST_F(HudPanels, TeamPanelsFollowTheEndsAndTheirOptions)
{
    matchState.ballOwnerId = 255;
    mtPadSlots[0] = PadSlot{0, 0, 255, 1, 1, 1, 255, 0, 0, 4, 0};
    mtPadSlots[1] = PadSlot{1, 1, 255, 1, 1, 12, 255, 0, 0, 15, 0};
    hudApplyOptionFlags();   // names and bars on
    frames(1);
    EXPECT_EQ(hudTeamPanelTeam(0), 0);
    EXPECT_EQ(hudTeamPanelTeam(1), 1);
    EXPECT_EQ(hudTeamPanelFrame(0), 0);   // name and bar
    // Second half: the teams change ends, so their players do too.
    gameSettings.endsSwapped = 1;
    gameSettings.currentPeriod = 1;
    motPlayers[4].side = 1;
    motPlayers[15].side = 0;
    frames(1);
    EXPECT_EQ(hudTeamPanelTeam(0), 1);
    EXPECT_EQ(hudTeamPanelTeam(1), 0);
    // The name without the bar: frame 2, the bar quad hidden.
    hudTeamPanelsSetBarOption(0);
    frames(1);
    EXPECT_EQ(hudTeamPanelFrame(0), 2);
    EXPECT_FALSE(shown(hudTeamPanelQuad(0, 1)));
    EXPECT_TRUE(shown(hudTeamPanelQuad(0, 2)));
    // Neither: the sprite hides (frame 6).
    hudTeamPanelsSetNameOption(0);
    frames(1);
    EXPECT_EQ(hudTeamPanelFrame(0), 6);
    EXPECT_FALSE(hudTeamPanelShown(0));
}

// Each panel shows a player of its own side: the one its pads steer, or,
// with none steered, the side's nearest player; two sides' players of the
// same line-up slot give the two teams' own records (team, slot).
TEST_F(HudPanels, EachTeamPanelShowsAPlayerOfItsOwnSide)
{
    matchState.ballOwnerId = 255;
    hudApplyOptionFlags();
    struct {
        const char *what;
        uint8_t steered[2];   // actors of pad slots 0 and 1 (255 none)
        uint8_t nearest[2];
        int32_t slot[2];
    } cases[] = {
        {"two steered players of different sides", {4, 15}, {2, 13}, {3, 3}},
        {"the same, the other way round", {15, 4}, {2, 13}, {3, 3}},
        {"none steered: the nearest", {255, 255}, {10, 21}, {9, 9}},
        {"one steered: the other side's nearest", {20, 255}, {10, 21}, {9, 8}},
        // slots that differ by side: a panel given the other side's player shows
        {"two steered players of different slots", {4, 17}, {2, 13}, {3, 5}},
        {"none steered: nearest players of different slots", {255, 255}, {10, 19}, {9, 7}},
    };
    for (const auto &c : cases) {
        mtPadSlotsReset();
        for (int32_t n = 0; n < 2; n++) {
            mtPadSlots[n].port = uint8_t(n);
            mtPadSlots[n].actor = c.steered[n];
            matchState.padFocusId[n][0] = c.nearest[n];
        }
        frames(1);
        for (int32_t s = 0; s < 2; s++) {
            EXPECT_EQ(hudTeamPanelTeam(s), s) << c.what;
            EXPECT_EQ(hudTeamPanelSlot(s), c.slot[s]) << c.what << ", side " << s;
        }
    }
}

TEST_F(HudPanels, StatusIconsStackUpTheSideFromY183)
{
    gameSettings.sideController[0] = 0;   // a player steers the team
    matchState.orderBits[0] = 0x0b;       // three of the four icons
    frames(1);
    std::vector<float> ys;
    for (int32_t i = 0; i < 4; i++) {
        if (!hudStatusIconPresent(i))
            continue;
        float p[4];
        hudQuadGetPosition(33 + i, p);
        EXPECT_EQ(p[0], -246.0f);
        ys.push_back(p[1]);
    }
    EXPECT_EQ(ys, (std::vector<float>{183.0f, 167.0f, 151.0f}));
    EXPECT_FALSE(shown(hudQuad(33 + 3)));
    EXPECT_TRUE(shown(hudQuad(33)));
    // A team without a controller shows none unless the match's human side
    // byte names it (1 the first team, 2 the second, 0 neither).
    // Any controller byte above 7 names none, like 255.
    for (uint8_t none : {255, 8, 254}) {
        gameSettings.sideController[0] = none;
        for (uint8_t humans : {1, 0, 2, 1}) {
            matchState.controlSides = humans;
            frames(1);
            EXPECT_EQ(hudStatusIconPresent(0), humans == 1) << int(humans) << " controller " << int(none);
        }
    }
}

// The icons are the strategy keys' latch: a key the manager presses shows,
// one it lets go hides.
TEST_F(HudPanels, StatusIconsFollowTheStrategyKeys)
{
    gameSettings.sideController[0] = 0;
    auto placed = [] {
        int32_t n = 0;
        for (int32_t i = 0; i < 4; i++)
            n += hudStatusIconPresent(i) ? 1 : 0;
        return n;
    };
    aiStrategyKeyPress(0, 4);
    aiStrategyKeyPress(0, 8);
    frames(1);
    EXPECT_EQ(placed(), 2);
    aiStrategyKeyRelease(0, 4);
    frames(1);
    EXPECT_EQ(placed(), 1);
    aiStrategyKeyRelease(0, 8);
    frames(1);
    EXPECT_EQ(placed(), 0);
}

TEST_F(HudPanels, ChangePanelRequestWithoutEntriesOnlyHides)
{
    const uint32_t team[2] = {0, 0}, in[2] = {12, 13}, out[2] = {3, 4};
    mtReqSubstitutionPanel(1, team, in, out);
    frames(1);
    EXPECT_TRUE(hudChangePanelBuilt());
    EXPECT_EQ(hudFlagsBits34(), 1);
    mtReqSubstitutionPanelClear();
    frames(1);
    EXPECT_FALSE(hudChangePanelBuilt());
    mtReqSubstitutionPanelClear();
    frames(1);
    EXPECT_FALSE(hudChangePanelBuilt());
}

TEST_F(HudPanels, TeamListsTakeTheWaitingChangesAndIgnoreARebuildWhileShown)
{
    TeamSheet &sh = g_teamSheet[0];
    for (TeamSubEntry &e : sh.subs)
        e = TeamSubEntry{255, 255, 0, 0};
    sh.subs[0] = TeamSubEntry{20, 5, 0, 0};
    sh.subs[1] = TeamSubEntry{21, 20, 0, 0};   // 20 comes on and goes off again
    matchState.subsNext[0] = 0;
    matchState.subsPending[0] = 2;
    hudTeamListsRebuild();
    EXPECT_EQ(hudTeamListCount(0, 0), 1);   // on: 21
    EXPECT_EQ(hudTeamListCount(0, 1), 2);   // off: 5, 20
    hudTeamListsShow();
    frames(1);
    EXPECT_TRUE(hudTeamListBuilt(0));
    EXPECT_FALSE(hudTeamListBuilt(1));      // nothing waits for the other team
    matchState.subsPending[0] = 1;
    hudTeamListsRebuild();
    EXPECT_EQ(hudTeamListCount(0, 1), 2);
    hudTeamListsHide();
    frames(1);
    EXPECT_FALSE(hudTeamListBuilt(0));
}

// ---------------------------------------------------------------- goal flash

TEST_F(HudPanels, GoalFlashShowsTensOnlyWhenThereAreAndCapsAt99)
{
    struct {
        int32_t goals;
        bool tens;
    } cases[] = {{7, false}, {12, true}, {120, true}};
    for (const auto &c : cases) {
        goals(c.goals, 0);
        mtReqResultShow();
        frames(1);
        ASSERT_TRUE(hudScoreFlashRegistered()) << c.goals;
        EXPECT_TRUE(shown(hudScoreFlashQuad(0))) << c.goals;
        EXPECT_EQ(shown(hudScoreFlashQuad(1)), c.tens) << c.goals;
        int32_t capped = c.goals > 99 ? 99 : c.goals;
        EXPECT_EQ(hudScoreFlashQuad(0)->texture, uiBakedTextGetTexture(hudDigitLabel(capped % 10, 1)));
        if (c.tens) {
            EXPECT_EQ(hudScoreFlashQuad(1)->texture, uiBakedTextGetTexture(hudDigitLabel(capped / 10, 1)));
        }
        EXPECT_EQ(hudFlagsBits34(), 1);
        mtReqResultScores();
        frames(1);
        EXPECT_FALSE(hudScoreFlashRegistered());
    }
}

// The board of a scorer on the right (layout 1) when the second team's
// goals rose since the snapshot, read across the ends.
TEST_F(HudPanels, GoalFlashLayoutFollowsTheScoringSide)
{
    struct {
        int32_t before0, before1, after0, after1;
        uint8_t swapped;
        int32_t layout;
    } cases[] = {{0, 0, 0, 1, 0, 1}, {0, 0, 1, 0, 0, 0}, {0, 0, 0, 1, 1, 0}, {2, 1, 3, 1, 1, 1},
                 {1, 1, 1, 1, 0, 0}};   // no new goal: the left board
    mflLogoIndexSet(2);   // a competition's board (the plain ones go by the ends alone)
    for (const auto &c : cases) {
        goals(c.before0, c.before1);
        hudSnapshotScores();
        goals(c.after0, c.after1);
        gameSettings.endsSwapped = c.swapped;
        hudScoreFlashOpen();
        EXPECT_EQ(hudScoreFlashLayout(), c.layout) << c.after0 << "-" << c.after1 << " " << int(c.swapped);
        hudScoreFlashRemove();
    }
    mflLogoIndexSet(0);
    gameSettings.endsSwapped = 1;
    hudScoreFlashOpen();
    EXPECT_EQ(hudScoreFlashLayout(), 1);
}

TEST_F(HudPanels, ASecondOpenDoesNothingAndTheScorersDigitsBlink)
{
    goals(1, 0);
    hudScoreFlashOpen();
    UiSprite *first = hudScoreFlashSprite();
    hudScoreFlashOpen();
    EXPECT_EQ(hudScoreFlashSprite(), first);
    mtReqResultText(0);
    std::vector<bool> lit;
    for (int32_t f = 0; f < 40; f++) {
        frames(1);
        lit.push_back(shown(hudScoreFlashQuad(0)));
    }
    EXPECT_FALSE(lit[0]);
    EXPECT_TRUE(lit[16]);   // 16 frames off, 16 on
    EXPECT_FALSE(lit[32]);
    EXPECT_TRUE(shown(hudScoreFlashQuad(2)));   // the other side's stay lit
    mtReqResultTextHide();
    frames(1);
    EXPECT_TRUE(shown(hudScoreFlashQuad(0)));
}

TEST_F(HudPanels, ShootoutBoardStandsOnItsLastFrameAndAHiddenHudKeepsAFlash)
{
    mtReqResultSummary();
    frames(1);
    ASSERT_TRUE(hudScoreFlashRegistered());
    UiSprite *sp = hudScoreFlashSprite();
    ASSERT_NE(sp, nullptr);
    EXPECT_EQ(uiSpriteGetFrame(sp), uiSpriteGetFrameCount(sp) - 1);
    float pos[4];
    uiSpriteGetPos(sp, pos);
    EXPECT_EQ(pos[1], 52.0f);
    hudScoreFlashRemove();
    // The goal scene hides the HUD before it asks for the board: the board
    // stays up; a later hide removes it.
    hudShowAll(0);
    hudScoreFlashOpen();
    EXPECT_TRUE(hudScoreFlashRegistered());
    hudShowAll(1);
    hudShowAll(0);
    EXPECT_FALSE(hudScoreFlashRegistered());
}

// ---------------------------------------------------------------- over the scene

// The plate, the goal flash and the change panel stand at the sprites' depth,
// half the far clip into the scene (8025 under the match camera's clip of 50
// to 16000), and would hide behind a nearer pitch if depth-tested; the team
// lists and the two numbers keep a sprite depth of 0, on the near plane.  No
// draw of theirs may be both depth-tested and behind the near plane.
TEST_F(HudPanels, OverlaysDrawOverTheScene)
{
    struct Recording {
        RecordingDevice *dev = tkRecordingStart(512, 448);
        ~Recording() { tkRecordingStop(); }
    } rec;
    ASSERT_NE(rec.dev, nullptr);
    gfxSetNearClip(50.0f);
    gfxSetFarClip(16000.0f);
    const float nearPlane = gfxScreenDepth(65535.0f);   // the nearest depth a 2D item takes
    int32_t draws = 0;
    std::vector<float> hideable;   // depths of the draws a nearer scene would hide
    rec.dev->answer = [&](const GdCallRec &r) -> GdResult {
        uint32_t on = 1;
        if (r.call != GD_CALL_DRAWPRIMITIVEUP || rec.dev->getRenderState(GD_RS_ZENABLE, &on) != GD_OK)
            return GD_PROCEED;
        float z = static_cast<const float *>(r.p[0])[2];
        draws++;
        if (on && z > nearPlane)
            hideable.push_back(z);
        return GD_PROCEED;
    };
    TeamSheet &sh = g_teamSheet[0];
    for (TeamSubEntry &e : sh.subs)
        e = TeamSubEntry{255, 255, 0, 0};
    sh.subs[0] = TeamSubEntry{20, 5, 0, 0};
    matchState.subsPending[0] = 1;
    const uint32_t team[2] = {0, 0}, in[2] = {12, 13}, out[2] = {3, 4};
    struct {
        const char *what;
        std::function<void()> show, hide;
    } cases[] = {
        {"profile plate", [] { hudProfilePlateShow(5, 0); }, [] { hudProfilePlateSetShown(0); }},
        {"goal flash", [] { goals(3, 1); mtReqResultShow(); }, [] { mtReqResultScores(); }},
        {"team lists", [] { hudTeamListsRebuild(); hudTeamListsShow(); }, [] { hudTeamListsHide(); }},
        {"change panel", [&] { mtReqSubstitutionPanel(1, team, in, out); }, [] { mtReqSubstitutionPanelClear(); }},
        {"two numbers", [] { hudTwoNumbersSet(3, 4); }, [] { hudTwoNumbersHide(); }},
    };
    for (const auto &c : cases) {
        c.show();
        frames(2);
        uiUpdateRunAll();   // the transforms and the draw-queue entries
        draws = 0;
        hideable.clear();
        uiDrawQueueFlush(HUD_QUEUE);
        EXPECT_GE(draws, 3) << c.what;
        EXPECT_EQ(hideable, std::vector<float>{}) << c.what;
        c.hide();
        frames(2);
    }
    rec.dev->answer = nullptr;
}

}  // namespace
