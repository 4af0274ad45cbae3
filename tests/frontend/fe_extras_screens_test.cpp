// The extras' own screens headless: the trophy cabinet's shelves and the
// decide that needs a stored win, the highlight show's match set-up from a
// stored final, the credits roll that ends by itself after its last block,
// the music player's track choice and its two cancels, and the save step's
// controller sides and answer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fe_setup_fixture.h"
#include "tests/support/testkit.h"
#include "core/heap.h"
#include "gfx/gfx.h"
#include "gfx/tex.h"
#include "prg/camera/cam_view.h"
#include "prg/commentary/commentary.h"
#include "prg/data/db_records.h"
#include "prg/data/fixture.h"
#include "prg/data/gamedb.h"
#include "prg/data/option_data.h"
#include "prg/data/save_ctrl.h"
#include "prg/data/save_file.h"
#include "prg/frontend/fe_controllers.h"
#include "prg/frontend/fe_extras.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/fe_trophy.h"
#include "prg/match/core/records.h"
#include "prg/match/people/looks.h"
#include "prg/match/people/squad.h"
#include "prg/matchflow/mf_ball_files.h"
#include "prg/model/mdl_image.h"
#include "prg/model/model.h"
#include "prg/ui/core/ui_system.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/team/kit_kit.h"
#include "prg/venue/venue.h"
#include "tools/mkdata/model/gen_props_file.h"
#include "tools/mkdata/ui/gen_extras_layout.h"

namespace {

enum : int32_t { STEP_CHOOSE = 6, FRAMES_MAX = 2000 };

class ExtrasScreens : public SetupLogic {
protected:
    void SetUp() override
    {
        // A fresh heap and 2D toolkit for the layouts' blocks (below 4 GB).
        setupHeapFresh();
        gfxTexRegistryInit();
        uiSystemInit();
        SetupLogic::SetUp();
        feExtrasReset();
        feModeReset();
    }
    void TearDown() override
    {
        // The show's kit textures live in this test's heap.
        uiKitReleaseTextures(0);
        uiKitReleaseTextures(1);
        feExtrasReset();
        uiLayoutUnload(0x101ea);
        uiLayoutUnload(FE_CREDITS_LAYOUT);
        feModeReset();
        SetupLogic::TearDown();
    }
    // A stored win of kind k: the match word, winner and runner-up, date.
    static void winStore(int32_t kind, uint32_t word, uint16_t winner, uint16_t runnerUp)
    {
        optCompetitionWins()->storedMask |= 1u << kind;
        OptWinHead *h = optWinRecord(kind);
        h->matchWord = word;
        h->teamIds[0] = winner, h->teamIds[1] = runnerUp;
        h->date[0] = 26, h->date[1] = 5, h->date[2] = 3;
    }
    // Frames of the trophy room until its step is `step`.
    static bool trophyTo(int32_t step)
    {
        for (int32_t n = 0; n < FRAMES_MAX; n++) {
            input(0, 0, 0, 0);
            feTrophyRoom();
            gfxFadeStep();
            if (feTrophyState().step == step)
                return true;
        }
        return false;
    }
};

// Up and down jump between facing shelves; 9-15 have none.  Left and right
// wrap round the nineteen trophies.
TEST_F(ExtrasScreens, TrophyCursorWalksTheShelves)
{
    const int32_t moved[FE_TROPHIES] = {6, 7, 8, 16, 17, 18, 0, 1, 2, 9, 10, 11, 12, 13, 14, 15, 3, 4, 5};
    for (int32_t t = 0; t < FE_TROPHIES; t++)
        EXPECT_EQ(feTrophyShelfMove(t), moved[t]) << t;
    setupLayoutRegister(0x101ea, trophyLayoutText());
    ASSERT_TRUE(trophyTo(STEP_CHOOSE));
    struct Case {
        int32_t move, to;
    } walk[] = {{FE_MOVE_LEFT, 18}, {FE_MOVE_RIGHT, 0}, {FE_MOVE_DOWN, 6}, {FE_MOVE_RIGHT, 7},
                {FE_MOVE_UP, 1},    {FE_MOVE_LEFT, 0}};
    for (const Case &c : walk) {
        input(0, c.move, 0, 0);
        feTrophyChoose();
        EXPECT_EQ(feTrophyState().cursor, c.to);
    }
    // The cabinet turns 0.7 degrees a frame from -180 and stays below 360.
    EXPECT_NEAR(feTrophyState().angle, -180.0f + 6 * 0.7f, 1e-3f);
    for (int32_t n = 0; n < 772; n++) {
        input(0, 0, 0, 0);
        feTrophyChoose();
    }
    EXPECT_NEAR(feTrophyState().angle, -180.0f + 778 * 0.7f - 360.0f, 0.05f);
}

// Decide on a trophy without a stored win does nothing; with one the room
// asks for the show, covers and leaves into front-end state 8 with the
// final's set-up.
TEST_F(ExtrasScreens, DecideNeedsAStoredWinAndPreparesItsFinal)
{
    setupLayoutRegister(0x101ea, trophyLayoutText());
    // Trophy 1 (win kind 1) earned and stored: played away (bit 9), stadium
    // 5, night, look condition 0, kit choice 2, ball 3.
    optShopRecord()->competitionWins = 1u << 1;
    const uint32_t word = 1u | 5u << 2 | 2u << 7 | 1u << 9 | 3u << 10 | 1u << 13;
    winStore(1, word, 77, 12);
    ASSERT_TRUE(trophyTo(STEP_CHOOSE));
    EXPECT_EQ(feTrophyState().slotState[0], FE_TROPHY_EMPTY);
    EXPECT_EQ(feTrophyState().slotState[1], FE_TROPHY_EARNED);
    input(0, 0, 0, FE_ACT_DECIDE);
    feTrophyChoose();
    EXPECT_EQ(feTrophyState().step, STEP_CHOOSE);
    EXPECT_EQ(feTrophyState().highlight, 0);
    EXPECT_EQ(feMainMenuReturnGet(), 0);

    input(0, FE_MOVE_RIGHT, 0, FE_ACT_DECIDE);
    feTrophyChoose();
    EXPECT_EQ(feTrophyState().highlight, 1);
    EXPECT_EQ(feMainMenuReturnGet(), 1);
    int32_t answer = 0;
    for (int32_t n = 0; n < FRAMES_MAX && answer == 0; n++) {
        input(0, 0, 0, 0);
        answer = feTrophyRoom();
        gfxFadeStep();
    }
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(feModeState(), FE_STATE_ENDING);
    EXPECT_EQ(gameSettings.matchType, 2u);
    EXPECT_EQ(matchSetup.teamId[1], 289);
    EXPECT_EQ(matchSetup.teamId[0], 12);
    EXPECT_EQ(matchSetup.stadium, 5);
    EXPECT_EQ(matchSetup.timeOfDay, 1);
    EXPECT_EQ(matchSetup.lookCondition, 0);
    EXPECT_EQ(matchSetup.ballKind, 3);
    int32_t crowd[2] = {0, 0};
    scnVenueGetLevels(&crowd[0], &crowd[1]);
    EXPECT_EQ(crowd[0], 3);
    EXPECT_EQ(crowd[1], 3);
    EXPECT_EQ(gameSettings.kitChoice[0], 2);
    EXPECT_EQ(gameSettings.kitChoice[1], 2);
    EXPECT_EQ(g_feHighlightRequest.competitionKind, 10);
    EXPECT_EQ(g_feHighlightRequest.playerSide, 1);
    EXPECT_EQ(g_feHighlightRequest.showOption, 1);
    EXPECT_EQ(feTrophyState().cursor, 1) << "the cursor stays for the way back";
    // The final's venue, commentary and ball are made ready for the show;
    // the way back puts the session away again.
    uint32_t stand[3] = {0, 0, 0};
    scnVenueGetTeamData(&stand[0], &stand[1], &stand[2]);
    EXPECT_EQ(stand[0], dbTeamStandCode(12));
    EXPECT_EQ(stand[1], dbTeamStandCode(289));
    EXPECT_EQ(cmtGetContext()->running, 1);
    EXPECT_EQ(mtBallLook.filePair[0], mflBallFiles[3][0]);
    feHighlightShowRestore();
    EXPECT_EQ(cmtGetContext()->running, 0);
}

// The match type of a show by win kind: cups 0-4 and 12, leagues 5-11,
// career finals 13-18; the competition kind by the trophy of the win kind.
TEST_F(ExtrasScreens, ShowMatchTypeFollowsTheWinKind)
{
    const uint32_t types[FE_TROPHIES] = {2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 2, 4, 4, 4, 4, 4, 4};
    // The show's competition is the one of the trophy with that win kind.
    const int32_t competitions[FE_TROPHIES] = {9, 10, 3, 2, 4, 14, 17, 16, 13, 18, 15, 12, 5, 19, 23, 20, 24, 30, 29};
    for (int32_t k = 0; k < FE_TROPHIES; k++) {
        winStore(k, 0, 3, 4);
        gameSettings.matchType = 0;
        feHighlightShowPrepare(k);
        EXPECT_EQ(gameSettings.matchType, types[k]) << k;
        EXPECT_EQ(g_feHighlightRequest.competitionKind, competitions[k]) << k;
        EXPECT_EQ(matchSetup.teamId[0], 289) << "played at home";
        EXPECT_EQ(matchSetup.teamId[1], 4);
    }
}

// The look condition (bit 1) also sets the kit display flag; bit 0 is the
// time of day; the stadium and the ball take all their bits (2-6, 10-12).
TEST_F(ExtrasScreens, ShowTakesTheVenueConditionsOfTheMatchWord)
{
    struct Case {
        uint32_t word;
        uint8_t timeOfDay, look, display, stadium, ball;
    } cases[] = {{1u << 1 | 27u << 2 | 6u << 10, 0, 1, 1, 27, 6}, {1u | 16u << 2 | 4u << 10, 1, 0, 0, 16, 4}};
    for (const Case &c : cases) {
        winStore(5, c.word, 3, 4);
        gameSettings.kitDisplayFlag = 0;
        feHighlightShowPrepare(5);
        EXPECT_EQ(matchSetup.timeOfDay, c.timeOfDay) << c.word;
        EXPECT_EQ(matchSetup.lookCondition, c.look) << c.word;
        EXPECT_EQ(gameSettings.kitDisplayFlag, c.display) << c.word;
        EXPECT_EQ(matchSetup.stadium, c.stadium) << c.word;
        EXPECT_EQ(matchSetup.ballKind, c.ball) << c.word;
    }
}

// The show puts the record's team in user team 289 (a career record's
// stored team, else the winner as the slot's source) with the final's
// players; the player's own club comes back with the restore.  A record
// whose team is the user team itself keeps the club's source.
TEST_F(ExtrasScreens, ShowFillsTheUserTeamAndGivesTheClubBack)
{
    struct Case {
        int32_t kind;
        uint16_t winner;
        uint16_t careerSource;     // 0: no stored career team
        uint16_t source;           // expected while the show is set up
    } cases[] = {{1, 12, 0, 12}, {1, 289, 0, 7}, {14, 12, 20, 20}};
    for (const Case &c : cases) {
        UserTeamRecord *club = dbUserTeam(289);
        ASSERT_NE(club, nullptr);
        club->sourceTeam = 7;
        club->squad[0] = 1234, club->squad[3] = 99, club->squad[20] = 4321;
        winStore(c.kind, 0, c.winner, 40);
        if (c.careerSource) {
            UserTeamRecord stored{};
            stored.sourceTeam = c.careerSource;
            stored.squad[20] = 777;
            std::memcpy(optWinCareerTeam(c.kind), &stored, sizeof stored);
        }
        OptWinPlayer *p = optWinPlayers(c.kind);
        ASSERT_NE(p, nullptr);
        for (int32_t k = 0; k < OPT_WIN_PLAYERS; k++)
            p[k] = {uint16_t(k == 3 ? 0 : 500 + k), uint8_t(k), 0};
        feHighlightShowPrepare(c.kind);
        const UserTeamRecord *u = dbUserTeam(289);
        EXPECT_EQ(u->sourceTeam, c.source) << c.kind << " " << c.winner;
        EXPECT_EQ(u->squad[0], 500);
        EXPECT_EQ(u->numbers[12], 12);
        EXPECT_EQ(u->squad[3], c.winner == 289 ? 99 : 0) << "an empty entry leaves the slot";
        EXPECT_EQ(u->squad[20], c.careerSource ? 777 : c.winner == 289 ? 4321 : 0);
        EXPECT_EQ(mtPlayerRecords[0][0].dbPlayerId, 500) << "the squads' match records";
        feHighlightShowRestore();
        EXPECT_EQ(u->sourceTeam, 7);
        EXPECT_EQ(u->squad[0], 1234);
        EXPECT_EQ(u->squad[20], 4321);
    }
}

// The trophy block of the content tool is taken whole; a block cut short,
// with another count or with an entry's image size forged past its end is
// refused and keeps nothing.
TEST_F(ExtrasScreens, TrophyModelBlockIsCheckedBeforeUse)
{
    std::vector<uint8_t> file;
    std::string why;
    ASSERT_TRUE(mkTrophyModelFile(&file, &why)) << why;
    uint32_t entry5 = 0;
    std::memcpy(&entry5, &file[8 + 4 * 5], 4);
    struct Case {
        const char *what;
        uint32_t bytes;            // 0: whole
        uint32_t at, value;        // a word to forge (at 0: none)
        int32_t taken;
    } cases[] = {{"whole", 0, 0, 0, 1},
                 {"cut short", uint32_t(file.size() / 2), 0, 0, 0},
                 {"count", 0, 1, 18, 0},
                 {"forged size", 0, entry5 + 12, 0x100000, 0}};
    for (const Case &c : cases) {
        uint32_t bytes = c.bytes ? c.bytes : uint32_t(file.size());
        auto *block = static_cast<uint8_t *>(memAlloc(bytes));
        ASSERT_NE(block, nullptr);
        std::memcpy(block, file.data(), bytes);
        if (c.at)
            std::memcpy(block + (c.at == 1 ? 0 : c.at), &c.value, 4);
        EXPECT_EQ(feTrophyModelsTake(block, bytes), c.taken) << c.what;
        memFree(block);
        feTrophyModelsReset();
    }
    // The metals' pack registers its textures; one damaged image refuses it.
    std::vector<uint8_t> pack;
    ASSERT_TRUE(mkTrophyPackFile(&pack, &why)) << why;
    for (int32_t damaged = 0; damaged < 2; damaged++) {
        auto *block = static_cast<uint8_t *>(memAlloc(uint32_t(pack.size())));
        ASSERT_NE(block, nullptr);
        std::memcpy(block, pack.data(), pack.size());
        uint32_t first = 0;
        std::memcpy(&first, block + 8, 4);
        if (damaged)
            std::memset(block + first, 0xff, 16);
        EXPECT_EQ(feTrophyPackTake(block, uint32_t(pack.size())), 1 - damaged);
        EXPECT_EQ(gfxTexGetSource(FE_TROPHY_TEX_GOLD) != nullptr, damaged == 0);
        feTrophyModelsReset();
        EXPECT_EQ(gfxTexGetSource(FE_TROPHY_TEX_GOLD), nullptr) << "released with the room";
    }
    // Shown, the model passes follow the chosen slot (on only for an earned
    // one) and the room gives back the switch it found.
    mdlEnable(1);
    auto *block = static_cast<uint8_t *>(memAlloc(uint32_t(file.size())));
    auto *packCopy = static_cast<uint8_t *>(memAlloc(uint32_t(pack.size())));
    ASSERT_TRUE(block && packCopy);
    std::memcpy(block, file.data(), file.size());
    std::memcpy(packCopy, pack.data(), pack.size());
    ASSERT_EQ(feTrophyModelsTake(block, uint32_t(file.size())), 1);
    memFree(block);
    ASSERT_EQ(feTrophyPackTake(packCopy, uint32_t(pack.size())), 1);
    ASSERT_EQ(feTrophyModelsShow(), 1);
    feTrophyModelsView(0, 0, 0.0f);
    EXPECT_EQ(mdlDrawEnabled(), 0);
    EXPECT_EQ(feTrophyModelsShown(), -1);
    feTrophyModelsView(1, 1, 0.0f);
    EXPECT_EQ(mdlDrawEnabled(), 1);
    EXPECT_EQ(feTrophyModelsShown(), 1);
    EXPECT_FLOAT_EQ(camGetProjectionDistance(), 320.0f);
    EXPECT_FLOAT_EQ(camGetEyeZ(), -1850.0f);
    feTrophyModelsView(0, 0, 0.0f);
    feTrophyModelsHide();
    EXPECT_EQ(mdlDrawEnabled(), 1) << "the tour's stadium still draws";
    EXPECT_FLOAT_EQ(camGetProjectionDistance(), 1430.0f);
    feTrophyModelsReset();
    // Every trophy stands below its camera's target, which is its middle.
    for (int32_t t = 0; t < FE_TROPHIES; t++)
        EXPECT_FLOAT_EQ(mdlTrophyHeight(t), -2.0f * feTrophyCameraTargetY(t)) << t;
}

// The roll makes its blocks one after another from the foot of the screen
// and ends only when block 23 has left the top.
TEST_F(ExtrasScreens, CreditsEndWhenTheLastBlockHasLeft)
{
    setupLayoutRegister(FE_CREDITS_LAYOUT, creditsLayoutText());
    int32_t answer = 0, frames = 0;
    for (; frames < 20000 && feCreditsState().step != 3; frames++) {
        input(0, 0, 0, 0);
        feStaffCredits();
        gfxFadeStep();
    }
    ASSERT_EQ(feCreditsState().step, 3);
    EXPECT_EQ(feCreditsState().made, 1);
    int32_t made = 1, secondMade = -1, firstFreed = -1;
    const float start = feCreditsState().y[0];
    for (frames = 0; frames < 20000 && answer == 0; frames++) {
        answer = feCreditsScroll();
        const FeCreditsState &s = feCreditsState();
        if (frames == 0) {
            EXPECT_FLOAT_EQ(s.y[0], start - 1.6f);
        }
        if (secondMade < 0 && s.made == 2)
            secondMade = frames;
        if (firstFreed < 0 && !s.live[0])
            firstFreed = frames;
        ASSERT_GE(s.made, made);
        ASSERT_LE(s.made, made + 1) << "one new block at a time";
        made = s.made;
        if (!answer && s.made == FE_CREDITS_BLOCKS) {
            ASSERT_TRUE(s.live[FE_CREDITS_BLOCKS - 1]) << "the roll is still running";
        }
    }
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(feCreditsState().made, FE_CREDITS_BLOCKS);
    for (int32_t n = 0; n < FE_CREDITS_BLOCKS; n++)
        EXPECT_EQ(feCreditsState().live[n], 0) << n;
    // Over 288 lines at 1.6 units a frame the roll takes well over a minute.
    EXPECT_GT(frames, 60 * 60);
    // Block 1 comes when block 0's foot is on the screen's foot; block 0
    // goes when its foot is 10 units above the top: 458 units later.
    EXPECT_GE(firstFreed - secondMade, 286);
    EXPECT_LE(firstFreed - secondMade, 287);
}

// Held right stops at the last track, a fresh press wraps to the first;
// cancel while a tune plays only stops it, the second cancel leaves.
TEST_F(ExtrasScreens, MusicPlayerTracksAndCancels)
{
    feMusicPlayer();   // shows the panel
    for (int32_t n = 0; n < 12; n++) {
        input(0, FE_MOVE_RIGHT, 0, 0);
        feMusicPlayer();
    }
    EXPECT_EQ(feMusicState().track, 7);
    input(0, FE_MOVE_RIGHT, FE_PRESS_RIGHT, 0);
    feMusicPlayer();
    EXPECT_EQ(feMusicState().track, 0);
    input(0, FE_MOVE_LEFT, 0, 0);
    feMusicPlayer();
    EXPECT_EQ(feMusicState().track, 0) << "held left stops at the first";
    input(0, FE_MOVE_LEFT, FE_PRESS_LEFT, 0);
    feMusicPlayer();
    EXPECT_EQ(feMusicState().track, 7);

    input(0, 0, 0, FE_ACT_DECIDE);
    for (int32_t n = 0; n < 20 && !feMusicState().playing; n++) {
        feMusicPlayer();
        input(0, 0, 0, 0);
    }
    ASSERT_EQ(feMusicState().playing, 1);
    EXPECT_EQ(feMusicState().playingCue, 0x9a040400u);
    input(0, 0, 0, FE_ACT_CANCEL);
    EXPECT_EQ(feMusicPlayer(), 0);
    EXPECT_EQ(feMusicState().playing, 0);
    EXPECT_EQ(feMusicState().step, 1) << "the first cancel only stops the tune";
    input(0, 0, 0, FE_ACT_CANCEL);
    int32_t answer = feMusicPlayer();
    for (int32_t n = 0; n < 20 && answer == 0; n++) {
        input(0, 0, 0, 0);
        answer = feMusicPlayer();
    }
    EXPECT_EQ(answer, 1);
}

// The save step puts controller 0 alone on the menus' side, runs save
// operation 7 and answers 2 only for the save system's answer 4.
TEST_F(ExtrasScreens, SaveStepRunsOperationSeven)
{
    for (ControllerRow &r : g_feControllers.rows)
        r.side = 1;
    feExtrasSaveStep();
    EXPECT_EQ(g_feSaveOp, 7);
    EXPECT_EQ(g_feControllers.rows[0].side, -1);
    for (int32_t r = 1; r < FE_CONTROLLER_ROWS; r++)
        EXPECT_EQ(g_feControllers.rows[r].side, 0) << r;
    int32_t answer = 0;
    for (int32_t n = 0; n < FRAMES_MAX && answer == 0; n++)
        answer = feExtrasSaveStep();
    EXPECT_NE(savGetResult(), 4);
    EXPECT_EQ(answer, 1) << "nothing loaded: back to the list";

    // With a kind-7 file in the folder the load answers 4: leave the extras.
    char tmpl[] = "/tmp/tl_extras_save_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    // The save system and the folder are put back however the test ends.
    struct Folder {
        const char *path;
        ~Folder()
        {
            savReset();
            savRootSet(nullptr);
            std::filesystem::remove_all(path);
        }
    } folder{tmpl};
    ASSERT_TRUE(savRootSet(tmpl));
    savReset();
    static uint8_t bytes[16];
    const SavKindDesc kind = {1, [](int32_t, int32_t, SavSpan *out) {
                                  out[0] = {bytes, sizeof bytes};
                                  return 1;
                              },
                              nullptr};
    ASSERT_TRUE(savKindRegister(7, &kind));
    // No operation saves kind 7: bind one for the test (savReset undoes it).
    ASSERT_TRUE(savOpBind(21, SAV_ACT_SAVE_KIND, 7));
    ASSERT_EQ(savOpStart(21, 0), 1);
    for (int32_t n = 0; n < FRAMES_MAX && savOpRun() != 1; n++) {
    }
    ASSERT_EQ(savGetResult(), 5);
    answer = 0;
    for (int32_t n = 0; n < FRAMES_MAX && answer == 0; n++)
        answer = feExtrasSaveStep();
    EXPECT_EQ(savGetResult(), 4);
    EXPECT_EQ(answer, 2);
}

}  // namespace
