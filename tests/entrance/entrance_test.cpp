// The entrance ceremony's director and its helpers: cut lengths, the
// playlists the fixture gets (short version, no stadium, the away huddle),
// the sequencer's moves, holds and skips, the weighted draws, the shot
// choice, the motion styles per cut, the walk-out order and the texture
// rounds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/heap.h"
#include "core/random.h"
#include "fs/loader.h"
#include "gfx/gfx.h"
#include "input/pad.h"
#include "prg/data/team_sheet.h"
#include "prg/entrance/ent_files.h"
#include "prg/entrance/ent_local.h"
#include "prg/entrance/ent_panels.h"
#include "prg/entrance/ent_work.h"
#include "prg/entrance/entrance.h"
#include "prg/camera/cam_match.h"
#include "prg/camera/cam_view.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/records.h"
#include "prg/match/present/camera.h"
#include "prg/match/present/look.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_gfx.h"
#include "prg/match/services/svc_model.h"
#include "prg/matchflow/matchflow.h"
#include "prg/match/people/squad.h"
#include "prg/model/mdl_draw.h"
#include "prg/model/model.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/motion/pose.h"
#include "prg/scene/scene.h"
#include "prg/scene/venue.h"
#include "prg/scenes/props/props.h"
#include "shell/shell_frame.h"
#include "shell/shell_modes.h"
#include "tests/entrance/ceremony_actors.h"
#include "tests/support/testkit.h"
#include "tools/mkdata/model/gen_props_file.h"

namespace {

// Clears the globals the director works from, so a test starts with an empty playlist and no
// flags. Many table tests call SetUp() themselves at the top of a round, which drops the flags,
// playlist and cut of the case before. What SetUp does not touch, such as the venue's bytes, the
// service tables and camMatch, stays as a test left it, so a test that changes those puts them
// back itself.
class Entrance : public testing::Test {
protected:
    void SetUp() override
    {
        entWork = EntranceWork{};
        // These two have to follow the clear above, which would wipe them. A test that wants a
        // forced kind overwrites requestedKind after SetUp, as the playlist table does with 10 and
        // 40.
        entWork.requestedKind = ENT_KIND_AUTO;
        entWork.lightingRule = 1;
        // The answer for a match outside the competitions the tests play. The ones that need a
        // cup, a league or a class write entCompetitionAnswer.kind or .cls after SetUp.
        entCompetitionAnswer = EntranceCompetition{255, 0, 0, 0, 255};
        matchSetup = MatchSetup{};
        // A stadium is present unless a test says otherwise. With 0 here the playlists come out as
        // kind 5 and take code 8 where the others have 7.
        matchSetup.stadium = 3;
        // The frame counts expected further down are counted at 60 Hz, for example 12 s as 12 * 60
        // - 12 = 708.
        gameSettings.frameRate = 60;
        gameSettings.matchType = 0;
        // The texture round depends on this mode: in SYS_MODE_SELECT scnAcquirePlayerTextures()
        // keeps answering 0, so a test that changes the mode sets it back.
        sysModeSet(0, SYS_MODE_ENTRANCE);
        // No loader runs here: a load an earlier cut asked for (the
        // stadium cuts' crowd sets) is dropped, not left to hold the next.
        fsLoadCancelQueued();
    }
    // The cuts open caption panels that stay open when a test stops
    // mid-ceremony; their HUD groups live in heaps the next tests reuse, so
    // a later clear step (which closes every open panel) would destroy
    // whatever has taken their place.  Close them while they are valid.
    void TearDown() override { scnPanelsShutdown(); }

    // Seeds the menu channel so that the kind choice's one draw is odd
    // (short version) or even.
    static void seedDraw(bool odd)
    {
        // Tries seeds until the first draw has the wanted parity. The product wraps at 32 bits,
        // and as the multiplier is odd, different counters give different seeds. There is no upper
        // bound because about half of the seeds should fit.
        for (uint32_t seed = 1;; seed++) {
            sysRandomSeed(0, seed * 2654435761u);
            if ((sysRandomBelow(1000) & 1) == (odd ? 1 : 0)) {
                // The trial draw has used up the value just looked at. Seeding again with the same
                // number makes it the next one out of channel 0, so the code under test must be
                // the first to draw after this helper returns.
                sysRandomSeed(0, seed * 2654435761u);
                return;
            }
        }
    }

    // Copies the filled part of the playlist only, since entries from entWork.count on are not
    // part of the sequence. The ints let a whole list be compared with a case's list in one
    // EXPECT_EQ.
    static std::vector<int> playlist()
    {
        std::vector<int> codes;
        for (int i = 0; i < entWork.count; i++)
            codes.push_back(entWork.playlist[i]);
        return codes;
    }
};

// The frame rate is what gets halved, not the finished count. 12 s at 60 Hz give 60 * 12 - 12 =
// 708, and at half rate 30 * 12 - 12 = 348, where half of 708 would be 354. 6 s at a halved 50 Hz
// give 25 * 6 - 12 = 138.
TEST_F(Entrance, CutLengthIsSecondsOfFramesLessTwelveHalvedAtThirtyHertz)
{
    struct Case {
        uint8_t fps;
        int16_t seconds;
        bool    half;
        int32_t frames;
    };
    const Case cases[] = {{60, 12, false, 708}, {50, 12, false, 588}, {60, 12, true, 348}, {50, 6, true, 138}};
    for (const Case &c : cases) {
        gameSettings.frameRate = c.fps;
        entWork.cutSeconds = c.seconds;
        // Assigns the whole word instead of setting a bit, so nothing of the previous case's flags
        // reaches this one.
        entWork.flags = c.half ? uint32_t(ENT_F_HALF_RATE) : 0u;
        EXPECT_EQ(scnCutFrameLimit(), c.frames) << int(c.fps) << " Hz, " << c.seconds << " s";
        // One frame short of the limit the timer must still say no; the limit itself is the first
        // count that ends the cut.
        entWork.cutFrames = int16_t(c.frames - 1);
        EXPECT_FALSE(scnCutTimer());
        entWork.cutFrames = int16_t(c.frames);
        // The skip is raised together with the limit, so what is checked is that a timer that ends
        // takes the flag down with it. A flag left up would be there for the cut that follows.
        entWork.flags |= ENT_F_SKIP_CUT;
        EXPECT_TRUE(scnCutTimer());
        EXPECT_FALSE(entWork.flags & ENT_F_SKIP_CUT) << "the timer's end clears the cut skip";
    }
}

// Builds the playlist for one fixture at a time and compares kind, codes, pending bits and start
// position. The inputs are the two team ids, the stadium, the requested kind and the parity of a
// single random draw.
TEST_F(Entrance, PlaylistsByFixture)
{
    struct Case {
        const char      *what;
        uint16_t         home, away;
        uint8_t          stadium;
        int32_t          requested;
        bool             odd;
        uint16_t         kind;
        std::vector<int> codes;
    };
    // In the lists the short version has code 2 where the full one has 1, and none of the codes 16
    // to 19. Code 19 comes in when the away id is 0, in the place 17 has for the other national
    // teams. All of the lists open with 3 and close with 20, 21.
    const std::vector<Case> cases = {
        {"no stadium, kind-5 teams: short", 70, 71, 0, ENT_KIND_AUTO, false, 5, {3, 2, 4, 8, 22, 20, 21}},
        {"no stadium, odd draw: short", 2, 1, 0, ENT_KIND_AUTO, true, 5, {3, 2, 4, 8, 22, 20, 21}},
        // The short test reads the teams' kind (0 here) and the draw.
        {"no stadium, even draw: kind 5 unshortened", 2, 1, 0, ENT_KIND_AUTO, false, 5, {3, 1, 4, 8, 22, 20, 21}},
        // The short test runs on kind 4, before the stadium forces kind 5.
        {"no stadium, kind-4 teams: kind 5 unshortened", 160, 200, 0, ENT_KIND_AUTO, true, 5,
         {3, 1, 4, 8, 22, 20, 21}},
        {"kind 4 never short", 160, 200, 3, ENT_KIND_AUTO, true, 4, {3, 1, 4, 7, 22, 14, 16, 20, 21}},
        {"national teams, full", 2, 1, 3, ENT_KIND_AUTO, false, 0, {3, 1, 4, 7, 22, 11, 12, 16, 17, 20, 21}},
        {"national teams, short", 2, 1, 3, ENT_KIND_AUTO, true, 0, {3, 2, 4, 7, 22, 11, 12, 20, 21}},
        {"away team huddles", 2, 0, 3, ENT_KIND_AUTO, false, 0, {3, 1, 4, 7, 22, 11, 12, 16, 19, 20, 21}},
        {"kind 10 full, its own huddle cut dropped after the away huddle", 2, 0, 3, 10, false, 10,
         {3, 1, 4, 7, 8, 9, 10, 22, 11, 12, 14, 15, 16, 19, 18, 20, 21}},
        {"kind 10 short", 2, 1, 3, 10, true, 10, {3, 2, 4, 7, 8, 9, 10, 22, 11, 12, 14, 15, 20, 21}},
        {"a forced kind above 10 plays 10", 2, 1, 3, 40, true, 10, {3, 2, 4, 7, 8, 9, 10, 22, 11, 12, 14, 15, 20, 21}},
        {"club teams by the home id", 130, 131, 3, ENT_KIND_AUTO, false, 6, {3, 1, 4, 7, 22, 14, 16, 17, 20, 21}},
    };
    for (const Case &c : cases) {
        // SetUp comes first because it clears matchSetup and entWork, into which the case's values
        // are written next.
        SetUp();
        matchSetup.teamId[0] = c.home, matchSetup.teamId[1] = c.away;
        matchSetup.stadium = c.stadium;
        entWork.requestedKind = c.requested;
        // Seeded directly before the build, since the draw that decides the short version has to
        // be the first one taken from the channel.
        seedDraw(c.odd);
        scnPlaylistBuild();
        EXPECT_EQ(entWork.kind, c.kind) << c.what;
        EXPECT_EQ(playlist(), c.codes) << c.what;
        // One bit per code, code n at bit n - 1. The list 3, 2, 4, 8, 22, 20, 21 sets bits 2, 1,
        // 3, 7, 21, 19 and 20, which makes 0x38008e.
        uint32_t pending = 0;
        for (int code : c.codes)
            pending |= 1u << (code - 1);
        EXPECT_EQ(entWork.pending, pending) << c.what;
        EXPECT_EQ(entWork.position, 0) << c.what;
    }
}

// Goes through the sequencer by hand: a cut ends with scnCutFinish(), but the move to the next one
// happens in the following scnPlaylistRun(), and that is where a loading style set or a skip of
// the rest takes effect.
TEST_F(Entrance, SequencerMovesOnHoldsForStylesAndEndsOnSkipRest)
{
    matchSetup.stadium = 0;
    matchSetup.teamId[0] = 70;
    seedDraw(false);
    scnPlaylistBuild();   // 3, 2, 4, 8, 22, 20, 21
    // Codes and cut types are two numberings. Code 3 plays as type 2 for 12 s and code 2 as type 1
    // for 18 s, so cutType and scnCurrentCode() are expected to differ here.
    scnPlaylistRun();
    EXPECT_EQ(entWork.cutType, 2);
    EXPECT_EQ(entWork.cutSeconds, 12);
    EXPECT_EQ(entWork.nextCutType, 1) << "code 2 follows";
    EXPECT_EQ(entWork.cutFrames, 1);
    // A call while the cut still plays only counts a frame; cutFrames is 1 after the call that
    // started the cut and 2 after this one.
    scnPlaylistRun();
    EXPECT_EQ(entWork.cutFrames, 2);

    // The cut is finished and the hold raised before the same call, so position staying at 0 can
    // only come from the loading flag. Once it is down the next call moves on without another
    // scnCutFinish().
    scnCutFinish();
    entWork.flags |= ENT_F_STYLE_LOADING;
    scnPlaylistRun();
    EXPECT_EQ(entWork.position, 0) << "a loading style set holds the sequencer";
    entWork.flags &= ~ENT_F_STYLE_LOADING;
    scnPlaylistRun();
    EXPECT_EQ(entWork.position, 1);
    EXPECT_EQ(scnCurrentCode(), 2);
    EXPECT_EQ(entWork.cutType, 1);
    EXPECT_EQ(entWork.cutSeconds, 18);
    EXPECT_EQ(entWork.cutFrames, 1) << "the new cut's first frame runs at once";
    EXPECT_TRUE(entWork.flags & ENT_F_NEW_CUT);

    // A skip of the cut only ends it; the rest plays on.
    entWork.flags |= ENT_F_SKIP_CUT;
    // Finishing the cut with the cut skip raised must lead to the next entry, code 4, and not to
    // the end of the list.
    scnCutFinish();
    scnPlaylistRun();
    EXPECT_EQ(scnCurrentCode(), 4);
    // The skip of the rest ends the sequence after the current cut.
    entWork.flags |= ENT_F_SKIP_REST;
    // The cut has not been finished yet, so the skip of the rest has to wait: the pending bits
    // stay until scnCutFinish() and one more run, which then clears both the bits and the flag.
    scnPlaylistRun();
    EXPECT_NE(entWork.pending, 0u) << "the current cut still plays";
    scnCutFinish();
    scnPlaylistRun();
    EXPECT_EQ(entWork.pending, 0u);
    EXPECT_FALSE(entWork.flags & ENT_F_SKIP_REST);
}

TEST_F(Entrance, AnEmptySlotHoldsWhileAStyleLoadsButIgnoresTheSkip)
{
    // An empty slot counts as a finished cut: the loading style set holds
    // the sequencer there too, and a skip of the rest does not end it.
    entWork.playlist[0] = 0, entWork.playlist[1] = 3;
    // Two slots but one pending bit: the 0 in the first slot stands for no code, so it has no bit
    // of its own.
    entWork.count = 2;
    entWork.pending = 1u << (3 - 1);
    // Both flags are up at once so that one run shows the order of the tests: the hold wins, and
    // the skip does not end the sequence although the empty slot counts as finished.
    entWork.flags |= ENT_F_STYLE_LOADING | ENT_F_SKIP_REST;
    scnPlaylistRun();
    EXPECT_EQ(entWork.position, 0) << "held by the loading style set";
    entWork.flags &= ~ENT_F_STYLE_LOADING;
    // This single call leaves the empty slot and starts code 3, so an empty slot costs no frame
    // once nothing is loading.
    scnPlaylistRun();
    EXPECT_EQ(entWork.position, 1);
    EXPECT_EQ(entWork.cutType, 2) << "code 3 starts in the same frame";
    EXPECT_NE(entWork.pending, 0u) << "the skip is not taken at an empty slot";
}

// Plays the whole short list, ending a cut on its third frame. Seven cuts of three calls need a
// little over 20 calls; the bound of 100 only keeps a stuck sequencer from hanging the test.
TEST_F(Entrance, SequenceRunsToItsEndCutByCut)
{
    matchSetup.stadium = 0;
    matchSetup.teamId[0] = 70;
    seedDraw(false);
    scnPlaylistBuild();
    std::vector<int> played;
    for (int frame = 0; frame < 100 && entWork.pending; frame++) {
        scnPlaylistRun();
        // pending is tested again because the run just made may have ended the sequence, and then
        // there is no current cut to record.
        if (entWork.pending && entWork.cutFrames == 3) {
            played.push_back(scnCurrentCode());
            scnCutFinish();
        }
    }
    EXPECT_EQ(played, (std::vector<int>{3, 2, 4, 8, 22, 20, 21}));
    EXPECT_EQ(entWork.pending, 0u);
}

// Compares scnPickWeighted() with a prediction made from the same seed. The draw is taken modulo
// 100 while the weights add up to 96, so the draws 96 to 99 lie outside every band and answer 0.
TEST_F(Entrance, WeightedPickAnswersZeroOutsideEveryBand)
{
    // The stadium's redraw weights sum to 96.
    const int32_t weights[] = {20, 20, 20, 20, 0, 16};
    const int32_t values[] = {1438, 1439, 1442, 1443, 1444, 1445, 0};
    int zeros = 0, bands = 0;
    for (uint32_t seed = 1; seed < 400; seed++) {
        sysRandomSeed(0, seed * 2654435761u);
        // Takes the draw the pick is about to make, then seeds again so that the pick gets the
        // same value. A change in how many draws the pick makes, or in how it reduces them, shows
        // up here.
        int32_t draw = sysRandomBelow(1000) % 100;
        sysRandomSeed(0, seed * 2654435761u);
        int32_t v = scnPickWeighted(weights, values);
        if (draw >= 96) {
            EXPECT_EQ(v, 0) << draw;
            zeros++;
        } else {
            static const int32_t expect[6] = {1438, 1439, 1442, 1443, 1444, 1445};
            // The first four bands are 20 wide, the fifth is empty and the sixth covers 80 to 95.
            // A draw of 45 gives 45 / 20 = 2 and so 1442; a draw of 85 gives band 5 and so 1445.
            int32_t band = draw < 80 ? draw / 20 : 5;
            EXPECT_EQ(v, expect[band]) << draw;
            EXPECT_NE(v, 1444) << "a weight of 0 is never drawn";
            bands++;
        }
    }
    // Makes sure the seeds reached both branches; without these two counts the loop could pass
    // with one of them untested.
    EXPECT_GT(zeros, 0);
    EXPECT_GT(bands, 0);
}

// The calls build on one another: a forced variant is reduced by the kind's number of variants and
// written back, so later calls start from the reduced value. Moving or adding a call in between
// can change what the next one returns.
TEST_F(Entrance, ShotChoiceByKind)
{
    EntranceShot &s = entWork.shot;
    s.forcedVariant = 4;
    EXPECT_EQ(scnShotChoose(0), 1) << "variant 4 mod 3";
    EXPECT_EQ(s.forcedVariant, 1) << "the forced variant is kept reduced";
    EXPECT_EQ(s.nearClip, 12);
    // Kind 65 has one variant, so any forced number reduces to its single shot, 128.
    EXPECT_EQ(scnShotChoose(65), 128) << "a single variant";
    EXPECT_EQ(s.nearClip, 50);
    EXPECT_EQ(scnShotChoose(41), 92);
    EXPECT_EQ(s.mirror, 0);
    EXPECT_EQ(scnShotChoose(40), 92);
    EXPECT_EQ(s.mirror, 6) << "kind 40 is the mirrored one of its pair";
    EXPECT_EQ(scnShotChoose(23), 71);
    EXPECT_EQ(s.mirror, 6);
    // 17 is only a mark: a kind from 66 up must return what the shot field already holds.
    s.shot = 17;
    EXPECT_EQ(scnShotChoose(66), 17) << "kinds 66 and above keep the shot";
    // With 255 the result is held to a range only, one of 125, 126 and 127, over 20 calls.
    s.forcedVariant = 255;
    for (int i = 0; i < 20; i++) {
        int16_t shot = scnShotChoose(64);
        EXPECT_TRUE(shot >= 125 && shot < 128) << shot;
    }
}

// Which motion style a cut type asks for, from its parameter bytes and the home team's id. A
// result of 0 means the cut has no style, as for type 2 with side 0. Type 8 gives 65653 for team 0
// but 65661 for teams 2 and 100, so the team matters as much as the type.
TEST_F(Entrance, MotionStylePerCut)
{
    struct Case {
        uint16_t type;
        uint8_t  p[4];
        uint16_t home;
        uint32_t style;
    };
    const Case cases[] = {
        {1, {3, 8, 0, 0}, 0, 65665},   {2, {0, 0, 0, 0}, 0, 0},       {2, {1, 0, 0, 0}, 0, 65664},
        {5, {3, 0, 0, 0}, 0, 65658},   {8, {1, 0, 0, 0}, 100, 65661}, {8, {1, 0, 0, 0}, 0, 65653},
        {8, {1, 0, 0, 0}, 2, 65661},   {9, {1, 0, 2, 0}, 0, 65662},   {9, {1, 0, 0, 0}, 0, 65663},
        {10, {1, 0, 0, 0}, 1, 65655},  {10, {1, 0, 0, 0}, 2, 65654},  {10, {1, 0, 0, 0}, 3, 65656},
        {11, {1, 0, 0, 0}, 0, 65657},  {12, {3, 0, 0, 0}, 0, 65664},  {13, {3, 12, 0, 0}, 0, 65660},
        {14, {1, 0, 2, 0}, 0, 65659},
    };
    for (const Case &c : cases) {
        matchSetup.teamId[0] = c.home;
        EXPECT_EQ(scnCutMotionStyle(c.type, c.p), c.style) << "type " << c.type << " team " << c.home;
    }
}

// Follows one style through its three places: nextStyle when it is asked for, loadedStyle when the
// load is done, activeStyle when it is installed. Installing waits until the sequencer has left
// the old cut, whose clips would otherwise be replaced while it plays.
TEST_F(Entrance, StreamerLoadsTheFirstStyleAndHoldsTheSequencer)
{
    matchSetup.stadium = 0;
    matchSetup.teamId[0] = 70;
    seedDraw(false);
    scnPlaylistBuild();
    scnPlaylistRun();          // code 3, type 2 with side 0: no style of its own
    // Set by hand because no scnCutDispatch() runs in this test to take the cut past its first
    // step.
    entWork.cutStep = 1;
    scnCutMotionStream();
    EXPECT_EQ(entWork.nextStyle, 65665u) << "the stadium cut comes next";
    EXPECT_TRUE(entWork.flags & ENT_F_STYLE_LOADING);
    scnCutFinish();
    scnPlaylistRun();
    EXPECT_EQ(scnCurrentCode(), 3) << "no move while the set loads";
    // The streamer advances a little per call, so a few calls are needed before the set counts as
    // loaded and the hold is lifted.
    for (int i = 0; i < 3; i++)
        scnCutMotionStream();
    EXPECT_EQ(entWork.loadedStyle, 65665u);
    EXPECT_FALSE(entWork.flags & ENT_F_STYLE_LOADING);
    scnPlaylistRun();
    EXPECT_EQ(scnCurrentCode(), 2);
    for (int i = 0; i < 3; i++)
        scnCutMotionStream();
    EXPECT_EQ(entWork.activeStyle, 65665u) << "installed once the cut moved on";
}

// Adds both teams' players to the cleared director state. Calling SetUp() again within a test also
// marks the 22 match records present, which undoes a player taken out by the case before.
class WalkOrder : public Entrance {
protected:
    void SetUp() override
    {
        // The base goes first: the mode and the cleared match set-up are in place before the
        // actors and their models are made.
        Entrance::SetUp();
        entTestActorsCreate();
    }
};

// Slots 0 to 10 are the home side and 11 to 21 the away side, with the leader of a side in its
// first slot. Players 1 and 12 are the keepers, so without a captain the keeper leads; with one he
// is shuffled in among the others behind him.
TEST_F(WalkOrder, LowestIdLeadsAndTheKeeperWalksWithinTheFirstEight)
{
    for (uint32_t seed = 1; seed < 200; seed++) {
        sysRandomSeed(0, seed * 2654435761u);
        uint8_t slots[22] = {};
        scnWalkOrderBuild(slots);
        EXPECT_EQ(slots[0], 1) << "no leader flag: the lowest id leads";
        EXPECT_EQ(slots[11], 12);
        uint32_t seen = 0;
        for (int s = 0; s < 22; s++)
            seen |= 1u << slots[s];
        // Ids 1 to 22 set bits 1 to 22, which is 0x7ffffe. A player placed twice would leave
        // somebody else's bit unset, so this one comparison covers both duplicates and gaps.
        EXPECT_EQ(seen, 0x7ffffeu) << "every player once";
    }
    // With a leader the keeper is shuffled, but never behind the eighth.
    mdlActorModel(&motPlayers[5])->captain = 1;
    // One captain on each side, 5 at home and 17 away, so that neither keeper leads any more.
    mdlActorModel(&motPlayers[17])->captain = 1;
    int deep = 0;
    for (uint32_t seed = 1; seed < 400; seed++) {
        sysRandomSeed(0, seed * 2654435761u);
        uint8_t slots[22] = {};
        scnWalkOrderBuild(slots);
        EXPECT_EQ(slots[0], 5);
        EXPECT_EQ(slots[11], 17);
        // The last two slots of a side are the ones barred to the keeper; index 8, the eighth
        // behind the leader, is the furthest back he may be.
        for (int s = 9; s < 11; s++) {
            EXPECT_NE(slots[s], 1) << "seed " << seed;
            EXPECT_NE(slots[11 + s], 12) << "seed " << seed;
        }
        // Counts the seeds that put the home keeper at that limit, so that the test also fails if
        // he is kept too far forward.
        deep += slots[8] == 1;
    }
    EXPECT_GT(deep, 0) << "the eighth place behind the leader is reached";
    // A side of ten: the missing player's slot stays empty.
    mtPlayerRecords[0][3].present = 0;
    // The ten who are present fill slots 0 to 9 and the 0 goes to the end of the side's range,
    // wherever the missing player stood in the records.
    uint8_t slots[22] = {};
    scnWalkOrderBuild(slots);
    EXPECT_EQ(slots[10], 0);
    EXPECT_NE(slots[9], 0);
}

// With no texture waiting, a full round fits into one call, and the second call must give the same
// answer because the round comes back to its starting point.
TEST_F(WalkOrder, TexturesRunAFullRoundInOneCallWithNothingPending)
{
    sysModeSet(0, SYS_MODE_ENTRANCE);
    scnApplyLineups();
    EXPECT_EQ(scnAcquirePlayerTextures(), 1);
    EXPECT_EQ(scnAcquirePlayerTextures(), 1) << "a round ends where it began";
    // In the front end only heads and faces: the round never completes.
    sysModeSet(0, SYS_MODE_SELECT);
    EXPECT_EQ(scnAcquirePlayerTextures(), 0);
    EXPECT_EQ(scnAcquirePlayerTextures(), 0);
    sysModeSet(0, SYS_MODE_ENTRANCE);
}

// Lineup entry n of side 0 belongs to actor 1 + n and of side 1 to actor 12 + n: entry 3 of the
// away sheet therefore lands on actor 15.
TEST_F(WalkOrder, ApplyLineupsGivesSidesAndSlotsFromTheSheets)
{
    g_teamSheet[0].lineup[0] = 5;
    g_teamSheet[1].lineup[3] = 9;
    scnApplyLineups();
    EXPECT_EQ(motPlayers[1].side, 0);
    EXPECT_EQ(motPlayers[1].squadSlot, 5);
    EXPECT_EQ(motPlayers[15].side, 1);
    EXPECT_EQ(motPlayers[15].squadSlot, 9);
    EXPECT_EQ(motPlayers[11].side, 0);
    EXPECT_EQ(motPlayers[12].side, 1) << "actors 1 and 12 are the keepers";
}

TEST_F(WalkOrder, OpeningBuildMakesTheRefereesModelWithThePlayers)
{
    ModelObject *ref = mdlActorModel(&motPlayers[0]);
    ASSERT_NE(ref, nullptr);
    // Takes the referee's model back to unbuilt, since the fixture has already made the models.
    // Only then does READY at the end prove that the opening build did the work.
    ref->state = MDL_STATE_NONE;
    // The step builds a part per call and answers non-zero when all is done; 40 calls are the
    // limit for a build that never finishes.
    for (int call = 0; call < 40 && !scnModelBuildStep(); call++) {
    }
    EXPECT_EQ(ref->state, MDL_STATE_READY) << "built with the players, not left for the match's load";
    EXPECT_EQ(mdlActorModel(&motPlayers[1])->state, MDL_STATE_READY);
}

}  // namespace

namespace {

// Puts two walkers on one line and checks how far scnWalkAvoid() moves the first along x and how
// far apart the two end up along z.
TEST_F(WalkOrder, WalkersKeepApart)
{
    struct Case {
        float   gap;        // x distance between the two
        int32_t speed;      // each walker's speed
        float   pushed;     // how far the first one moves away
    };
    // Slow pairs step 6 apart; a fast pair by (192 - distance) / 2 + 1 and
    // 8 more each on the closer axis (z here, they stand on one line).
    const Case cases[] = {{100.0f, 0, 6.0f}, {150.0f, 0x6000, 22.0f}, {100.0f, 0x6000, 6.0f}, {200.0f, 0, 0.0f}};
    // Two walkers at speed 0x6000 add up to 0xc000, above 0xafff, and count as fast. At 150 apart
    // the push is (192 - 150) / 2 + 1 = 22. At 100 apart the same sum would be 47, but the step
    // expected is 6, as for a slow pair. At 200 apart nobody moves.
    for (const Case &c : cases) {
        // All the others are hidden, so that the pair under test is the only one that can push.
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            mdlActorModel(&motPlayers[id])->shown = 0;
        PlayerObject &a = motPlayers[2], &b = motPlayers[3];
        mdlActorModel(&a)->shown = mdlActorModel(&b)->shown = 1;
        a.posX = c.gap, a.posZ = 1000.0f, b.posX = 0.0f, b.posZ = 1000.0f;
        a.speed = b.speed = c.speed;
        a.targetX = a.targetZ = b.targetX = b.targetZ = 0.0f;
        scnWalkAvoid(2);
        EXPECT_FLOAT_EQ(a.posX, c.gap + c.pushed) << c.gap << " " << c.speed;
        bool fast = 2 * c.speed > 0xafff && c.gap < 192.0f;
        // The 8 units each walker gives way along z add up to 16 between the two. They are
        // expected for a fast pair closer than 192, also where the push along x is just 6.
        EXPECT_FLOAT_EQ(a.posZ - b.posZ, fast ? 16.0f : 0.0f) << c.gap << " " << c.speed;
    }
}

}  // namespace

namespace {

// One cut played from its first frame: the playlist holds only `code`.
void cutStart(uint8_t code, const uint8_t *params)
{
    // Makes a playlist of this one entry and lets the sequencer start it, so the cut begins as it
    // would in a ceremony. The flags are left alone: a test raises the ones it needs before
    // calling. The parameter pointer is stored as given, so callers keep the bytes in static or
    // test-long arrays.
    entWork.playlist[0] = code;
    entWork.parameters[0] = params;
    entWork.count = 1;
    entWork.position = 0;
    entWork.pending = 1u << (code - 1);
    scnPlaylistRun();
}

// Cuts that cannot be cast must end without playing. They clear their own pending bit inside
// scnCutDispatch(), so the loop needs no scnPlaylistRun().
TEST_F(WalkOrder, CastlessCutsEndAtOnce)
{
    struct Case {
        const char *what;
        uint8_t     code;
        uint8_t     params[4];
        bool        fullSide;
    };
    const Case cases[] = {
        {"team photo of ten", 16, {1, 0, 0, 0}, false},
        {"huddle of ten", 19, {2, 0, 0, 0}, false},
        {"key player with nobody to feature", 22, {1, 0, 2, 0}, true},
    };
    for (const Case &c : cases) {
        SetUp();
        if (!c.fullSide) {
            // One player less on both sides leaves ten, too few for the photo and the huddle. The
            // walk order is rebuilt because it still lists the players taken out.
            mtPlayerRecords[0][4].present = 0;
            mtPlayerRecords[1][4].present = 0;
            scnWalkOrderBuild(entWork.place.slots);
        }
        // Raised for all cases, though only the huddle cut, code 19, is expected to take it down,
        // and it must do so even when it ends at once.
        entWork.flags |= ENT_F_AWAY_HUDDLE;
        cutStart(c.code, c.params);
        for (int frame = 0; frame < 4 && entWork.pending; frame++)
            scnCutDispatch();
        EXPECT_EQ(entWork.pending, 0u) << c.what;
        if (c.code == 19) {
            EXPECT_FALSE(entWork.flags & ENT_F_AWAY_HUDDLE) << "the huddle cut clears its flag";
        }
        EXPECT_FALSE(entWork.flags & ENT_F_HALF_RATE) << c.what << ": the frame rate is back";
    }
}

// The script table has rows 0 to 131, so 132 is the first number without one. The run drops it to
// -1 and still moves to step 2; staying at step 1 would mean trying the same start again on the
// next frame.
TEST_F(WalkOrder, ShotNumbersFrom132AreCleared)
{
    EntranceShot &s = entWork.shot;
    s.mode = 1, s.step = 1, s.shot = 132;
    scnShotRun();
    EXPECT_EQ(s.shot, -1);
    EXPECT_EQ(s.step, 2) << "the shot is not started again";
}

}  // namespace

namespace {

TEST_F(WalkOrder, KickOffWalkersStartingAtTheirPlacesAndTheKickOffSpots)
{
    // Kind 1 starts both sides at their targets; the kicking-off side's
    // first two present players from slot 11 down take the kick-off spots.
    struct Case {
        uint8_t holder;
        int     first, second;
        float   sign;
    };
    // The ball holder's id decides the side: 11 is the last home player, 22 the last away player.
    // The away places are the home ones turned about the centre spot, hence the sign on x and z.
    const Case cases[] = {{11, 11, 10, 1.0f}, {22, 22, 21, -1.0f}};
    for (const Case &c : cases) {
        SetUp();
        scnWalkOrderBuild(entWork.place.slots);
        entWork.kind = 1;
        matchState.ballHolderId = c.holder;
        // The 3 asks for both sides, where 1 is the home and 2 the away side. Kind and ball holder
        // have to be set before this call, which reads them to choose the places.
        scnPlaceActors(12, 3, 0);
        EXPECT_FLOAT_EQ(motPlayers[c.first].targetX, c.sign * -70.22f);
        EXPECT_FLOAT_EQ(motPlayers[c.first].targetZ, c.sign * 64.0f);
        EXPECT_FLOAT_EQ(motPlayers[c.second].targetX, 0.0f);
        EXPECT_FLOAT_EQ(motPlayers[c.second].targetZ, c.sign * -311.75f);
        // Covers all 22 players, not just the two at the ball. walkerState is indexed from 0, so
        // player id has entry id - 1.
        for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
            EXPECT_FLOAT_EQ(motPlayers[id].posX, motPlayers[id].targetX) << id;
            EXPECT_FLOAT_EQ(motPlayers[id].posZ, motPlayers[id].targetZ) << id;
            EXPECT_EQ(entWork.place.walkerState[id - 1], 6) << id << " idles at his place";
        }
    }
}

TEST_F(WalkOrder, TeamPhotoPosesByStyle)
{
    struct Case {
        uint32_t style;
        uint8_t  side;       // parameter byte 0
        int      slot;       // of the side's range
        float    x, z;
        uint8_t  mirror;
        float    rateScale;
    };
    const Case cases[] = {
        {65656, 1, 0, -1280.0f + 150.2f, 2176.0f - 176.4f, 0, 1.0f},
        {65656, 2, 0, 1280.0f - 150.2f, 2176.0f - 176.4f, 1, 1.0f},
        {65656, 1, 10, -1280.0f - 406.1f, 2176.0f, 0, 1.0f},
        {65654, 1, 8, -1280.0f, 2432.0f, 0, 0.34f},
        {65654, 1, 9, -1280.0f, 2432.0f, 1, 0.34f},
        {65654, 2, 3, 1280.0f, 2176.0f, 1, 0.34f},
        {65655, 1, 9, -1280.0f, 2432.0f, 0, 0.34f},
    };
    for (const Case &c : cases) {
        SetUp();
        scnWalkOrderBuild(entWork.place.slots);
        // The streamer does not run here, so the style the placement looks at is put in directly.
        entWork.activeStyle = c.style;
        scnPlaceActors(10, c.side, 0);
        int id = entWork.place.slots[(c.side - 1) * 11 + c.slot];
        const MotionInstance *mi = motPlayers[id].motion.get();
        EXPECT_NEAR(motPlayers[id].posX, c.x, 0.01f) << c.style << " slot " << c.slot;
        EXPECT_NEAR(motPlayers[id].posZ, c.z, 0.01f) << c.style << " slot " << c.slot;
        EXPECT_EQ(mi->mirror, c.mirror) << c.style << " slot " << c.slot;
        // The clip's own rate is the base for the expected 1.0 or 0.34. It is skipped at 0, where
        // any scale would give the same product.
        float base = motGetClipRate(mi->motionId);
        if (base > 0.0f) {
            EXPECT_NEAR(mi->rate, base * c.rateScale, 1e-4f) << c.style << " slot " << c.slot;
        }
    }
}

TEST_F(WalkOrder, StadiumCutTakesTheVenuesCrowdSetAndItsWideLayout)
{
    // Crowd set 2 spreads the pairs and shows 7 a side instead of 5.
    for (uint8_t set : {uint8_t(1), uint8_t(2)}) {
        SetUp();
        scnWalkOrderBuild(entWork.place.slots);
        VenueEnv env{};
        env.bytes[9] = set;
        // The venue's byte 9 names the crowd set, and the cut reads it while setting up, so it
        // must be in place before the cut starts.
        objVenueEnvSet(env);
        static const uint8_t params[4] = {3, 8, 0, 0};
        cutStart(1, params);
        for (int frame = 0; frame < 3; frame++)
            scnCutDispatch();
        EXPECT_EQ(entWork.place.propSet, set);
        // Counts the players only, from id 1 up: the referee, actor 0, is on for set 2 and would
        // spoil the 14.
        int shown = 0;
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            shown += motPlayers[id].motion->shown;
        EXPECT_EQ(shown, set == 2 ? 14 : 10) << "set " << int(set);
        EXPECT_EQ(entWork.shot.kind, set) << "code 1 takes the set's own shot kind";
        // The home players lead their pairs: each stands in the home block,
        // 1.909 row steps left of the centre, within the set's scatter.
        float step = set == 2 ? 160.0f : 100.0f, scatter = set == 2 ? 30.0f : 20.0f;
        // For set 2 the centre is -1.909 * 160 = -305.4 with 30 of scatter either way; for set 1
        // it is -1.909 * 100 = -190.9 with 20. The narrower scatter goes with the narrower rows.
        for (int s = 0; s < (set == 2 ? 7 : 5); s++) {
            uint8_t id = entWork.place.slots[s];
            ASSERT_NE(id, 0);
            EXPECT_NEAR(motPlayers[id].posX, -1.909f * step, scatter) << "set " << int(set) << " slot " << s;
        }
        // The cut is dropped in the middle, so the normal frame rate, which its own end would
        // bring back, is restored here for the next round.
        scnFrameRateNormal();
    }
    objVenueEnvSet(VenueEnv{});
}

// What the warm-up asks of the renderer's clear colour and fog.
struct SkySeen {
    uint8_t clear[4];
    int32_t fogMode;
    // A count and not a flag: the loop below stops at the first call, and the check that follows
    // wants exactly one.
    int32_t fogOn;
};
// Global because the replacement functions below are lambdas without captures and have nowhere
// else to write.
SkySeen g_sky;

// The warm-up holds the streamer (flag 0x4) while its crowd set loads;
// once faded in it shows its set's sky (set 3 clears to white).  The
// scene-object layer, which draws the venue and the ball, stays on.
TEST_F(WalkOrder, WarmUpLoadsItsCrowdUnderItsOwnSkyWithTheVenueStillDrawn)
{
    struct Case {
        uint8_t set;
        uint8_t clear[3];
        int32_t fogMode;
    };
    static const Case kCases[] = {{1, {120, 128, 138}, 70}, {3, {255, 255, 255}, 90}};
    const MtGfxService saved = mtGfx;
    // A copy of the live table with three entries replaced, so that all other graphics calls still
    // reach their usual functions. The saved table goes back in after the last case.
    MtGfxService gfx = mtGfx;
    gfx.clearColorSet = [](uint8_t r, uint8_t g, uint8_t b, uint8_t x) { g_sky.clear[0] = r, g_sky.clear[1] = g, g_sky.clear[2] = b, g_sky.clear[3] = x; };
    gfx.fogSetMode = [](int32_t v) { g_sky.fogMode = v; };
    gfx.fogOn = [] { g_sky.fogOn++; };
    mtGfxServiceSet(&gfx);
    for (const Case &c : kCases) {
        SCOPED_TRACE(testing::Message() << "set " << int(c.set));
        SetUp();
        g_sky = SkySeen{};
        scnWalkOrderBuild(entWork.place.slots);
        VenueEnv env{};
        env.bytes[9] = c.set;
        objVenueEnvSet(env);
        objEnable(1);
        static const uint8_t params[4] = {3, 8, 0, 0};
        cutStart(1, params);
        // The first dispatch sets the cut up and raises ENT_F_BUILDING; the second asks for the
        // crowd file. The request is dropped only after that, because before it there is nothing
        // queued to drop.
        scnCutDispatch();
        EXPECT_NE(entWork.flags & ENT_F_BUILDING, 0u) << "the crowd set loads";
        EXPECT_EQ(mdlBallShadowHidden(), 1) << "the carried ball has no shadow";
        scnCutDispatch();
        fsLoadCancelQueued();   // no file answers here: the set loads empty
        int frames = 0;
        // Both the flag and a count of 20 frames bound the loop, so a set that never reports
        // loaded fails at the next check instead of hanging.
        while ((entWork.flags & ENT_F_BUILDING) && frames++ < 20)
            scnCutDispatch();
        EXPECT_EQ(entWork.flags & ENT_F_BUILDING, 0u) << "loaded within a few frames";
        for (frames = 0; g_sky.fogOn == 0 && frames < 200; frames++)
            scnCutDispatch();
        EXPECT_EQ(objEnabled(), 1);
        EXPECT_EQ(g_sky.fogOn, 1);
        EXPECT_EQ(g_sky.fogMode, c.fogMode);
        EXPECT_EQ(g_sky.clear[0], c.clear[0]);
        EXPECT_EQ(g_sky.clear[1], c.clear[1]);
        EXPECT_EQ(g_sky.clear[2], c.clear[2]);
        EXPECT_EQ(g_sky.clear[3], 128);
        EXPECT_NE(mdlSceneLight(), nullptr);
        // Jumps to the cut's last frame, so the following dispatches begin its ending without
        // playing out the whole length.
        entWork.cutFrames = int16_t(scnCutFrameLimit());
        // The fade has to be stepped along with the cut: the cut's light is taken away only at the
        // end of the fade-out, and a null scene light means the venue's own is in use again.
        for (frames = 0; mdlSceneLight() && frames < 200; frames++) {
            scnCutDispatch();
            gfxFadeStep();
        }
        EXPECT_EQ(mdlSceneLight(), nullptr) << "the cut ends with the venue's light back";
        EXPECT_EQ(mdlBallShadowHidden(), 0) << "and the ball's shadow back";
        scnFrameRateNormal();
    }
    mtGfxServiceSet(&saved);
    objVenueEnvSet(VenueEnv{});
}

TEST_F(Entrance, StreamerAsksForTheCurrentCutsSetOnlyWhileNoneIsLoaded)
{
    // A club's team photo draws its style: once a set is loaded the
    // streamer leaves the random channel alone.
    matchSetup.teamId[0] = 100;
    entWork.cutType = 10;
    entWork.params[0] = 1;
    entWork.cutStep = 1;
    entWork.loadedStyle = 65658;
    sysRandomSeed(0, 12345u);
    // Takes the first value of the seed as the expected one and seeds again. If the streamer drew
    // anything in between, the draw after it would be the seed's second value.
    uint16_t expected = sysRandomBelow(1000);
    sysRandomSeed(0, 12345u);
    scnCutMotionStream();
    EXPECT_EQ(sysRandomBelow(1000), expected) << "no draw";
    EXPECT_EQ(entWork.streamState, 0);
}

}  // namespace

namespace {

// A shot script file of good rows: each row's last key at time 1.0.
std::vector<uint8_t> goodScripts()
{
    std::vector<uint8_t> file(ENT_SHOT_FILE_BYTES, 0);
    const float last = 1.0f;
    // A row has four keys, and key 3 holds its time as a float 16 bytes into the key. With the
    // rest zero, this one value is what makes a row acceptable.
    for (uint32_t r = 0; r < ENT_SHOT_ROWS; r++)
        std::memcpy(&file[r * ENT_SHOT_ROW_BYTES + 3 * ENT_SHOT_KEY_BYTES + 16], &last, 4);
    return file;
}

TEST(EntranceShotScripts, AWholeGoodFileIsTakenAndABadOneLeavesNoRows)
{
    // Three marks prove that the fields are read from the right offsets: the first key's eye in
    // row 0, the clip byte of row 0, and the focus of the last row with 21, the highest of the 22
    // actor slots.
    std::vector<uint8_t> file = goodScripts();
    const int16_t eye = 274;
    std::memcpy(&file[0], &eye, 2);
    file[ENT_SHOT_CLIP] = 1;
    file[131 * ENT_SHOT_ROW_BYTES + ENT_SHOT_FOCUS] = 21;
    ASSERT_TRUE(scnShotScriptsParse(file.data(), uint32_t(file.size())));
    ASSERT_NE(scnShotScript(0), nullptr);
    EXPECT_EQ(scnShotScript(0)->keys[0].eye[0], 274);
    EXPECT_EQ(scnShotScript(0)->clip, 1);
    EXPECT_EQ(scnShotScript(131)->focusSlot, 21);
    EXPECT_EQ(scnShotScript(132), nullptr);
    // The first group runs up to row 26 and the next begins at 27. Row 131 is the last of group
    // 12, and a row outside the table belongs to none, answered with -1.
    EXPECT_EQ(scnShotGroup(26), 0);
    EXPECT_EQ(scnShotGroup(27), 1);
    EXPECT_EQ(scnShotGroup(131), 12);
    EXPECT_EQ(scnShotGroup(132), -1);

    struct Case {
        const char *what;
        uint32_t    size;
        uint32_t    offset;   // a byte set to 0xff (0: none)
    };
    const Case bad[] = {
        {"a short file", ENT_SHOT_FILE_BYTES - 1, 0},
        {"a focus slot past the 22 actor slots", ENT_SHOT_FILE_BYTES, 5 * ENT_SHOT_ROW_BYTES + ENT_SHOT_FOCUS},
        {"a last key's time that is no number", ENT_SHOT_FILE_BYTES, 7 * ENT_SHOT_ROW_BYTES + 3 * ENT_SHOT_KEY_BYTES + 19},
    };
    for (const Case &c : bad) {
        std::vector<uint8_t> f = goodScripts();
        if (c.offset) {
            // For the time case this is the float's top byte, and the byte below it is set too.
            // 1.0 is 0x3f800000: both bytes turn it into 0xffff0000, which is not a number, while
            // the top byte alone would give 0xff800000, minus infinity. A focus of 0xff is wrong
            // by itself, so its neighbour is left alone.
            f[c.offset] = 0xff;
            if (c.offset % ENT_SHOT_ROW_BYTES != ENT_SHOT_FOCUS)
                f[c.offset - 1] = 0xff;
        }
        // Cut to size last, as the patches above need the full file to write into.
        f.resize(c.size);
        // The rows of a file accepted earlier must be gone as well: a refused file leaves the
        // table empty and does not fall back on the old rows.
        EXPECT_FALSE(scnShotScriptsParse(f.data(), c.size)) << c.what;
        EXPECT_EQ(scnShotScript(0), nullptr) << c.what << ": no rows are left";
    }
    // A row whose keys never reach time 1.0 has no last key.
    std::vector<uint8_t> f = goodScripts();
    // With this time back at 0 all four keys of row 9 stand at time 0, so no key closes the row
    // and the whole file is refused for it.
    std::memset(&f[9 * ENT_SHOT_ROW_BYTES + 3 * ENT_SHOT_KEY_BYTES + 16], 0, 4);
    EXPECT_FALSE(scnShotScriptsParse(f.data(), uint32_t(f.size())));
    // The parsed table outlives the test, so it is given back here before other tests choose
    // shots.
    scnShotScriptsRelease();
}

TEST_F(WalkOrder, ShotsStartTheirShakeAndThePresetsTheirSmoothing)
{
    std::vector<uint8_t> file = goodScripts();
    const float decay = 0.31f;
    std::memcpy(&file[ENT_SHOT_SHAKE_DECAY], &decay, 4);
    ASSERT_TRUE(scnShotScriptsParse(file.data(), uint32_t(file.size())));
    EntranceShot &s = entWork.shot;
    // Mode 1 plays a scripted shot and mode 2 further down a preset one; step 1 asks scnShotRun()
    // to start it. The frames are 6 s at 60 Hz and 5 more, 365.
    s.mode = 1, s.step = 1, s.shot = 0, s.frames = 6 * 60 + 5;
    // Zeroed so that the 0.31 found afterwards can only have come from row 0 of the file.
    camMatch.shakeTime = 0.0f;
    scnShotRun();
    EXPECT_FLOAT_EQ(camMatch.shakeTime, 0.31f) << "shot 0's shake decay";
    EXPECT_EQ(s.step, 2);
    // A shake left running from the scripted shot; the preset must set it to 0 when it starts.
    camMatch.shakeAmp = 1.0f;
    s.mode = 2, s.step = 1, s.preset = 3, s.presetFocus = 0;
    scnShotRun();
    EXPECT_FLOAT_EQ(camMatch.shakeAmp, 0.0f) << "a preset shot does not shake";
    EXPECT_FLOAT_EQ(camMatch.channel[0].a, 0.2f);
    EXPECT_FLOAT_EQ(camMatch.channel[1].a, 0.3f);
    EXPECT_FLOAT_EQ(camMatch.channel[2].a, 0.5f);
    EXPECT_GE(camMatchGetRange(), 600.0f) << "the referee's wide range band";
    EXPECT_LT(camMatchGetRange(), 1000.0f);
    scnShotScriptsRelease();
}

TEST_F(WalkOrder, TeamRowSpacedAndTurnedByItsStyle)
{
    struct Case {
        const char *what;
        uint16_t    team;
        uint8_t     side;       // parameter byte 0
        float       spacing;
        bool        jitter;
        uint16_t    heading;
        uint16_t    clip0;      // the clip of row slot 0 (0: not checked)
    };
    // Within a row slot s stands 512 + s * spacing from the centre line, so a club's slot 10 is at
    // 512 + 10 * 208 = 2592, negative at home and positive away. Jitter adds less than 8 on top.
    // The styles turn the row by their own headings, and those differ between home and away.
    const Case cases[] = {
        {"a club: 208 apart with jitter, its fixed clips", 100, 1, 208.0f, true, 0xc000, 1456},
        {"a club away: row slots counted from the far end", 100, 2, 208.0f, true, 0xc000, 1439},
        {"flag 1 of the other styles: 176 apart, turned, no jitter", 0, 1, 176.0f, false, 40950, 0},
        {"flag 1 on the away side", 0, 2, 176.0f, false, 57330, 0},
        {"style 3: 192 apart, no jitter", 3, 1, 192.0f, false, 50232, 0},
        {"style 2: 144 apart", 2, 1, 144.0f, true, 0xc000, 0},
    };
    for (const Case &c : cases) {
        SetUp();
        scnWalkOrderBuild(entWork.place.slots);
        // Only the side under test gets the team; parameter 1 reads entry 0 and parameter 2 entry
        // 1.
        matchSetup.teamId[c.side - 1] = c.team;
        scnPlaceActors(8, c.side, 0);
        float sign = c.side == 1 ? -1.0f : 1.0f;
        for (int s = 0; s < 11; s++) {
            const PlayerObject &p = motPlayers[entWork.place.slots[(c.side - 1) * 11 + s]];
            float base = 512.0f + s * c.spacing;
            float x = sign * p.posX;
            EXPECT_GE(x, base) << c.what << " slot " << s;
            EXPECT_LT(x, base + (c.jitter ? 8.0f : 0.001f)) << c.what << " slot " << s;
            EXPECT_EQ(p.heading, c.heading) << c.what;
            EXPECT_NEAR(p.posZ, 4364.5f, c.jitter ? 8.0f : 0.001f) << c.what;
        }
        if (c.clip0) {
            // The away side's clips are dealt from the other end, so the clip of row slot 0 is
            // looked for on its player in slot 10.
            const PlayerObject &first = motPlayers[entWork.place.slots[(c.side - 1) * 11 + (c.side == 1 ? 0 : 10)]];
            EXPECT_EQ(first.motion->motionId, c.clip0) << c.what;
        }
    }
}

// The drawn styles' rows: each clip from the style's own set, never the
// previous player's; the posed styles take a fixed clip and mirror per slot.
TEST_F(WalkOrder, TeamRowClipsAreDrawnOrPosedByStyle)
{
    // Style 6 draws from two separate ranges, 1434 to 1444 and 1456 to 1459; the other drawn
    // styles use 1434 to 1449 without a gap.
    auto inSet = [](int style, uint16_t c) {
        return style == 6 ? (c >= 1434 && c <= 1444) || (c >= 1456 && c <= 1459) : c >= 1434 && c <= 1449;
    };
    int checked[8] = {};
    for (uint16_t team = 0; team < ENT_NATIONAL_TEAMS; team++) {
        // The style sits in bits 12 to 15 of the team's word. The scan takes the first two teams
        // of a style it meets, which keeps the run short, and passes over style 7.
        int style = (scnTeamWord(team) >> 12) & 0xf;
        if (style == 7 || checked[style] >= 2)
            continue;
        checked[style]++;
        bool posed = style == 2 || style == 3;
        uint16_t firstClips[11] = {};
        uint8_t firstMirrors[11] = {};
        std::set<uint16_t> seen;
        bool mirrored = false, redrawn = false;
        // Seed 1 supplies the reference clips. For a posed style the other 11 seeds must repeat
        // them slot by slot; for a drawn one at least one slot must come out differently, or it
        // would be a table too.
        for (uint32_t seed = 1; seed <= 12; seed++) {
            SetUp();
            scnWalkOrderBuild(entWork.place.slots);
            matchSetup.teamId[0] = team;
            sysRandomSeed(0, seed * 2654435761u);
            scnPlaceActors(8, 1, 0);
            for (int s = 0; s < 11; s++) {
                const MotionInstance *m = motPlayers[entWork.place.slots[s]].motion.get();
                const char *what = posed ? "posed style" : "drawn style";
                seen.insert(m->motionId);
                mirrored |= m->mirror != 0;
                if (posed) {
                    EXPECT_GE(m->motionId, 1434) << what << " " << style << " slot " << s;
                    EXPECT_FLOAT_EQ(m->time, 0.0f) << what << " " << style;
                    if (seed == 1)
                        firstClips[s] = m->motionId, firstMirrors[s] = m->mirror;
                    EXPECT_EQ(m->motionId, firstClips[s]) << "style " << style << " slot " << s << ": from the table";
                    EXPECT_EQ(m->mirror, firstMirrors[s]) << "style " << style << " slot " << s;
                    continue;
                }
                EXPECT_TRUE(inSet(style, m->motionId)) << "style " << style << " clip " << m->motionId;
                if (seed == 1)
                    firstClips[s] = m->motionId;
                redrawn |= m->motionId != firstClips[s];
                EXPECT_EQ(m->mirror, 0) << "style " << style << ": drawn rows stand unmirrored";
                // Slot 0 has no one before it. The rule is about neighbours only: the same clip
                // may come back further along the row.
                if (s > 0) {
                    uint16_t before = motPlayers[entWork.place.slots[s - 1]].motion->motionId;
                    EXPECT_NE(m->motionId, before) << "style " << style << " seed " << seed << " slot " << s;
                }
            }
        }
        if (posed) {
            EXPECT_TRUE(mirrored) << "style " << style << ": the table mirrors some slots";
            EXPECT_GE(seen.size(), 4u) << "style " << style;
        } else {
            EXPECT_GE(seen.size(), 6u) << "style " << style;
            EXPECT_TRUE(redrawn) << "style " << style << ": a weighted draw, not one clip per slot";
        }
    }
    // The checks on posed styles sit behind a branch, so this makes sure that at least one such
    // team was found.
    EXPECT_GT(checked[2] + checked[3], 0);
}

TEST_F(WalkOrder, StadiumPairsFollowTheFirstPartnersDrill)
{
    struct Partner {
        uint16_t first, second;
        float    dx, dz;       // the second's place from the first (0: his own)
        uint8_t  mirror;
    };
    // Which clip the second partner gets when the first draws one half of a paired drill, and
    // where he stands. If the first has 1434, the second has 1435 at 256 and 40 from him. If the
    // first has 1435, the roles change over: the second plays 1434, at -40 and mirrored.
    const Partner drills[] = {
        {1434, 1435, 256.0f, 40.0f, 0}, {1435, 1434, 256.0f, -40.0f, 1},
        {1440, 1441, 304.0f, 60.0f, 0}, {1441, 1440, 304.0f, -60.0f, 1},
    };
    int seen = 0;
    for (uint32_t seed = 1; seed < 60; seed++) {
        SetUp();
        scnWalkOrderBuild(entWork.place.slots);
        // No cut runs in this test, so the crowd set the placement reads is given by hand; set 1
        // means five pairs.
        entWork.place.propSet = 1;
        sysRandomSeed(0, seed * 2654435761u);
        scnPlaceActors(1, 3, 0);
        uint16_t prev = 0;
        for (int k = 0; k < 5; k++) {
            const PlayerObject &a = motPlayers[entWork.place.slots[k]];
            // Partners share a position in their sides' ranges: home slot k trains with away slot
            // 11 + k.
            const PlayerObject &b = motPlayers[entWork.place.slots[11 + k]];
            uint16_t c = a.motion->motionId;
            EXPECT_NE(c, prev) << "seed " << seed << ": pairs in a row drill differently";
            prev = c;
            if (c == 1444) {
                EXPECT_EQ(a.motion->mirror, 1);
            }
            for (const Partner &d : drills)
                if (c == d.first) {
                    seen++;
                    EXPECT_EQ(b.motion->motionId, d.second) << "seed " << seed;
                    EXPECT_FLOAT_EQ(b.posX - a.posX, d.dx) << "seed " << seed;
                    EXPECT_FLOAT_EQ(b.posZ - a.posZ, d.dz) << "seed " << seed;
                    EXPECT_EQ(b.motion->mirror, d.mirror) << "seed " << seed;
                }
            // The remaining drills are not paired. There the partner draws for himself, from 1438
            // up, and must not land on the same clip.
            if (c >= 1438 && c != 1440 && c != 1441) {
                EXPECT_NE(b.motion->motionId, c) << "seed " << seed << ": partners drill differently";
                EXPECT_GE(b.motion->motionId, 1438);
            }
        }
    }
    EXPECT_GT(seen, 0) << "the paired drills were drawn";
}

TEST_F(WalkOrder, KickOffWalkersStopWithATurnWhenTheCentreLiesBehind)
{
    struct Case {
        const char *what;
        uint8_t     state;     // walking 0, running 3
        float       targetX;   // the walker stands at x 1000, z 0
        uint16_t    clip;
        uint8_t     stopState;
    };
    // The walker stands at x = 1000 and faces his target. A target at 900 has him looking towards
    // the centre spot, one at 1100 away from it. The running cases do the same with 500 and 1500,
    // and a stop has its own clip and state for each of the four.
    const Case cases[] = {
        {"a walker facing the centre stops straight", 0, 900.0f, 1117, 2},
        {"a walker with the centre behind him turns sharply", 0, 1100.0f, 1121, 1},
        {"a runner facing the centre stops straight", 3, 500.0f, 1163, 5},
        {"a runner with the centre behind him turns sharply", 3, 1500.0f, 1040, 4},
    };
    for (const Case &c : cases) {
        SetUp();
        // Hides all actors, the referee included, so that the update deals with player 2 alone.
        for (int id = 0; id < MOT_ACTOR_COUNT; id++)
            motPlayers[id].motion->shown = 0;
        PlayerObject &p = motPlayers[2];
        p.motion->shown = 1;
        p.posX = 1000.0f, p.posZ = 0.0f, p.targetX = c.targetX, p.targetZ = 0.0f;
        p.heading = uint16_t(scnWalkHeading(2, c.targetX, 0.0f));
        entWork.place.walkerState[1] = c.state;
        scnPlaceUpdate(12, 1, 0);
        EXPECT_EQ(p.motion->motionId, c.clip) << c.what;
        EXPECT_EQ(entWork.place.walkerState[1], c.stopState) << c.what;
        // Whichever way he was facing, he ends up turned to 0, 0, and the stop takes his speed
        // with it.
        EXPECT_EQ(p.heading, uint16_t(scnWalkHeading(2, 0.0f, 0.0f))) << c.what << ": he faces the centre spot";
        EXPECT_EQ(p.speed, 0) << c.what;
    }
}

}  // namespace

TEST_F(WalkOrder, RefereeStandsWhereHisCutsShowHimAndIsHiddenElsewhere)
{
    const float NONE = 1e9f;   // the coordinate is drawn, not checked
    struct Case {
        const char *what;
        uint8_t     code;
        uint8_t     params[4];
        uint8_t     crowdSet;
        bool        variant;
        bool        shown;
        float       x, z;
        uint16_t    heading;
        uint16_t    clipLo, clipHi;
    };
    // The entry line's spot worked out from its angle, about x = -9010 and z = 6114.
    const float entryX = -8512.0f - 576.0f * float(std::sin(2.0984)), entryZ = 5824.0f - 576.0f * float(std::cos(2.0984));
    const Case cases[] = {
        {"warm-up, crowd set 2", 1, {3, 8, 0, 0}, 2, false, true, NONE, 631.4f, 16380, 1434, 1445},
        {"warm-up, parameter 4, crowd set 3", 1, {3, 4, 0, 0}, 3, false, true, NONE, 631.4f, 16380, 1434, 1445},
        {"warm-up, crowd set 1: no referee", 1, {3, 8, 0, 0}, 1, false, false, 0.0f, 0.0f, 0, 540, 540},
        {"warm-up without his parameter", 1, {3, 0, 0, 0}, 3, false, false, 0.0f, 0.0f, 0, 540, 540},
        {"walk-out on the entry line", 7, {3, 12, 1, 0}, 0, false, true, entryX, entryZ, 5504, 1450, 1450},
        {"walk-out at the tunnel's mouth", 7, {3, 12, 1, 0}, 0, true, true, 128.0f, 8441.0f, 0x4000, 1450, 1450},
        {"walk-out at the mouth, a crowd-display set", 7, {3, 12, 1, 0}, 8, true, true, 240.0f, 8441.0f, 0x4000, 1450, 1450},
        {"walk-out without his parameter", 7, {3, 0, 3, 0}, 0, false, false, 0.0f, 0.0f, 0, 540, 540},
        {"team row, parameter 12", 11, {1, 12, 0, 0}, 0, false, true, 0.0f, 4364.5f, 0xc000, 540, 540},
        {"team row, parameter 0", 11, {1, 0, 0, 0}, 0, false, false, 0.0f, 0.0f, 0, 540, 540},
        {"his preset shot", 21, {3, 12, 0, 0}, 0, false, true, 0.0f, -3421.67f, 0xc000, 1434, 1436},
        {"a line-up", 13, {1, 12, 0, 0}, 0, false, false, 0.0f, 0.0f, 0, 540, 540},
    };
    for (const Case &c : cases) {
        SetUp();
        scnWalkOrderBuild(entWork.place.slots);
        VenueEnv env{};
        env.bytes[9] = c.crowdSet;
        objVenueEnvSet(env);
        if (c.variant)
            entWork.flags |= ENT_F_LIGHTING;
        // Sets from 8 up are not taken from the venue's byte. The crowd display chooses 8 by
        // itself when the lighting variant is on, the round is the last and the competition's kind
        // is 2.
        if (c.crowdSet >= 8) {
            // The crowd display takes set 8 in a final of competition kind 2.
            entWork.flags |= ENT_F_LAST_ROUND;
            entCompetitionAnswer.kind = 2;
        }
        PlayerObject &ref = motPlayers[0];
        // Both visibility marks, the motion's and the model's, start out opposite to what the case
        // expects. A cut that leaves either of them alone is then caught.
        ref.motion->shown = uint8_t(!c.shown);
        mdlSetVisible(mdlActorModel(&ref), !c.shown);
        cutStart(c.code, c.params);
        for (int frame = 0; frame < 3; frame++)
            scnCutDispatch();
        EXPECT_EQ(bool(ref.motion->shown), c.shown) << c.what;
        EXPECT_EQ(bool(mdlActorModel(&ref)->shown), c.shown) << c.what;
        if (c.shown) {
            if (c.x != NONE) {
                EXPECT_NEAR(ref.posX, c.x, 0.01f) << c.what;
            } else {
                // The drawn spot is 25 minus a number from 0 to 49, so it runs from 25 down to
                // -24.
                EXPECT_GT(ref.posX, -25.0f) << c.what;
                EXPECT_LE(ref.posX, 25.0f) << c.what;
            }
            EXPECT_NEAR(ref.posZ, c.z, 0.01f) << c.what;
            EXPECT_EQ(ref.heading, c.heading) << c.what;
            EXPECT_GE(ref.motion->motionId, c.clipLo) << c.what;
            EXPECT_LE(ref.motion->motionId, c.clipHi) << c.what;
            // Clip 1450 marks the walk-out cases of the table, so the expected speed follows from
            // it: 1504 there and 0 where he stands.
            EXPECT_EQ(ref.speed, c.clipLo == 1450 ? 1504 : 0) << c.what << ": only the walk-out walks him";
        } else {
            EXPECT_EQ(ref.motion->motionId, 540) << c.what;
        }
        scnFrameRateNormal();
        sysFrameRateControlSet(0);
    }
    objVenueEnvSet(VenueEnv{});
}

// The referee's own draws: the warm-up spot x = 25 - random(50) with both of
// his clips in play, and the preset shot's clip 1434 + random(3).
TEST_F(WalkOrder, RefereesDrawsGiveHisSpotAndClip)
{
    PlayerObject &ref = motPlayers[0];
    bool warmUpClips[2] = {false, false};
    for (uint32_t seed = 1; seed <= 40; seed++) {
        sysRandomSeed(0, seed * 2654435761u);
        scnOfficialsPlace(1, 8);
        // Seeded once more to repeat the draw the placement made. The spot is expected to use the
        // first value, so a draw added before it would break the comparison.
        sysRandomSeed(0, seed * 2654435761u);
        EXPECT_FLOAT_EQ(ref.posX, 25.0f - float(sysRandomBelow(50))) << seed;
        ASSERT_TRUE(ref.motion->motionId == 1434 || ref.motion->motionId == 1445) << seed;
        warmUpClips[ref.motion->motionId == 1445] = true;

        sysRandomSeed(0, seed * 2654435761u);
        scnOfficialsPlace(13, 12);
        sysRandomSeed(0, seed * 2654435761u);
        EXPECT_EQ(ref.motion->motionId, 1434 + sysRandomBelow(3)) << seed;
    }
    EXPECT_TRUE(warmUpClips[0] && warmUpClips[1]) << "the warm-up draw gives him either clip";
}

// The ball while he is on: hidden in the warm-up when he plays 1445, kept in
// his other clip and in the walk-out, and cleared whenever a cut hides him.
TEST_F(WalkOrder, BallIsHiddenByTheRefereesWarmUpClipAndWhenHeIsHidden)
{
    // A local instance registered with the model code by address. It is taken out again before the
    // test returns, as the pointer would otherwise lead to a dead object.
    ModelInstance ball{};
    mdlSetBallInstances(&ball, nullptr);
    struct Case {
        const char *what;
        int         hide;   // 1: the cut hides him
        uint16_t    type, motion;
        uint8_t     drawn;
    };
    const Case cases[] = {
        {"warm-up, clip 1445", 0, 1, 1445, 0},
        {"warm-up, clip 1434", 0, 1, 1434, 1},
        {"walk-out, clip 1445", 0, 5, 1445, 1},
        {"a cut without him", 1, 9, 540, 0},
    };
    for (const Case &c : cases) {
        // Switched on before each case, so a 0 afterwards is the work of the call and a 1 means
        // the call left the ball alone or kept it on.
        ball.drawEnable = 1;
        if (c.hide) {
            scnOfficialsHide(c.type);
        } else {
            motStart(motPlayers[0].motion.get(), c.motion, 0.0f);
            scnOfficialsUpdate(c.type, 8);
        }
        EXPECT_EQ(ball.drawEnable, c.drawn) << c.what;
    }
    mdlSetBallInstances(nullptr, nullptr);
}

// Through the warm-up cut itself: every frame of its fade-in and play hides
// the ball while the referee plays 1445.
TEST_F(WalkOrder, WarmUpCutHidesTheBallEachFrameOfHisClip)
{
    ModelInstance ball{};
    mdlSetBallInstances(&ball, nullptr);
    scnWalkOrderBuild(entWork.place.slots);
    VenueEnv env{};
    env.bytes[9] = 2;
    objVenueEnvSet(env);
    const uint8_t params[4] = {3, 8, 0, 0};
    cutStart(1, params);
    bool sawStep[2] = {false, false};   // fade-in, play
    for (int frame = 0; frame < 200 && !(sawStep[0] && sawStep[1]); frame++) {
        // Read before the dispatch, which may move the cut to its next step: the check after it
        // belongs to the step the frame began in.
        bool running = entWork.cutStep == 4 || entWork.cutStep == 5;
        if (running) {
            sawStep[entWork.cutStep == 5] = true;
            // The cut draws the referee's clip itself and may have given him 1434, so the clip
            // that hides the ball is started again on each of these frames. The ball is switched
            // on as well, to show that it is hidden anew and not just once.
            motStart(motPlayers[0].motion.get(), 1445, 0.0f);
            ball.drawEnable = 1;
        }
        scnCutDispatch();
        if (running) {
            EXPECT_EQ(ball.drawEnable, 0) << "frame " << frame << ", step " << int(entWork.cutStep);
        }
    }
    EXPECT_TRUE(sawStep[0] && sawStep[1]) << "the cut reached its fade-in and its play";
    scnFrameRateNormal();
    mdlSetBallInstances(nullptr, nullptr);
    objVenueEnvSet(VenueEnv{});
}

// The referee's three companions: made by the opening build only in the
// kinds whose walk-out brings them out, dressed as the referee with the
// match's look records 1-3, parked out of sight, and freed at the end.
TEST_F(WalkOrder, OpeningBuildMakesTheCompanionsOnlyInTheKindsThatWalkThemOut)
{
    const uint32_t FIRST = 24;
    struct Case {
        uint16_t kind;
        bool     made;
    };
    const Case cases[] = {{0, true}, {1, true}, {2, false}, {8, false}};
    for (const Case &c : cases) {
        SetUp();
        // A value other than the expected 10, so that the check below sees the build change the
        // area.
        phsPropSetSelect(12);   // where the match's scenes left it
        for (int i = 0; i < 3; i++)
            mtLookRecords[1 + i].appearance[5] = uint8_t(180 + i);   // height byte
        entWork.kind = c.kind;
        for (int call = 0; call < 60 && !scnModelBuildStep(); call++) {
        }
        EXPECT_EQ(bool(entWork.flags & ENT_F_OFFICIALS), c.made) << "kind " << c.kind;
        EXPECT_EQ(phsPropSetArea(), 10) << "the ceremony's props load into its heap area";
        for (uint32_t i = 0; i < 3; i++) {
            const ModelObject *m = mdlObject(FIRST + i);
            ASSERT_NE(m, nullptr);
            // Live and ready together: in the kinds without companions the object may exist in the
            // table, but it must not be a built model.
            EXPECT_EQ(m->live && m->state == MDL_STATE_READY, c.made) << "kind " << c.kind << ", official " << i;
            if (!c.made)
                continue;
            EXPECT_EQ(m->kind, MDL_KIND_ACTOR0) << "dressed as the referee";
            EXPECT_EQ(m->appearance.height, 180 + i) << "look record " << 1 + i;
            EXPECT_FALSE(m->shown) << "out of sight until the walk-out";
        }
        // Called for the kinds that made none as well, where it must be harmless and leave the
        // flag down.
        scnCompanionsFree();
        EXPECT_FALSE(entWork.flags & ENT_F_OFFICIALS);
        for (uint32_t i = 0; i < 3; i++)
            EXPECT_FALSE(mdlObject(FIRST + i)->live) << "freed with the ceremony";
    }
}

// Only the walk-out shows them, abreast of the referee (an assistant on
// each side, the fourth official beyond the second) and facing his way;
// every other cut, and a walk-out without him, parks them under the pitch
// and hides them, whatever the cut before left.
TEST_F(WalkOrder, CompanionsWalkAbreastOfTheRefereeAndAreParkedInEveryOtherCut)
{
    struct Case {
        const char *what;
        uint8_t     code;
        uint8_t     params[4];
        uint8_t     crowdSet;
        bool        variant;
        bool        shown;
    };
    const Case cases[] = {
        {"walk-out on the entry line", 7, {3, 12, 1, 0}, 0, false, true},
        {"walk-out at the tunnel's mouth", 7, {3, 12, 1, 0}, 0, true, true},
        {"walk-out without the referee", 7, {3, 0, 3, 0}, 0, false, false},
        {"warm-up with the referee", 1, {3, 8, 0, 0}, 2, false, false},
        {"team row with the referee", 11, {1, 12, 0, 0}, 0, false, false},
        {"the referee's preset shot", 21, {3, 12, 0, 0}, 0, false, false},
        {"a line-up", 13, {1, 12, 0, 0}, 0, false, false},
    };
    const int32_t abreast[3] = {-1, 1, 2};   // across his path, in steps of 192
    for (const Case &c : cases) {
        SetUp();
        scnWalkOrderBuild(entWork.place.slots);
        VenueEnv env{};
        env.bytes[9] = c.crowdSet;
        objVenueEnvSet(env);
        if (c.variant)
            entWork.flags |= ENT_F_LIGHTING;
        entWork.place.propSet = c.crowdSet;
        // Made directly rather than through the opening build, so all cases have companions, also
        // the cuts that must keep them out of sight.
        scnCompanionsCreate();
        ASSERT_EQ(scnCompanionsBuild(), 1);
        for (uint32_t i = 0; i < 3; i++)
            mdlSetVisible(mdlObject(24 + i), !c.shown);
        cutStart(c.code, c.params);
        for (int frame = 0; frame < 3; frame++)
            scnCutDispatch();
        const PlayerObject &ref = motPlayers[0];
        for (uint32_t i = 0; i < 3; i++) {
            const ModelObject *m = mdlObject(24 + i);
            float at[3];
            // The model's position is in the model's own space; it is converted before it is
            // compared with the referee's place on the pitch.
            mdlModelToPitch(m->pos, at);
            EXPECT_EQ(bool(m->shown), c.shown) << c.what << ", official " << i;
            if (!c.shown) {
                EXPECT_FLOAT_EQ(at[1], -50000.0f) << c.what << ": parked under the pitch";
                continue;
            }
            EXPECT_EQ(m->angle, ref.heading) << c.what;
            float dx = at[0] - ref.posX, dz = at[2] - ref.posZ;
            // The steps -1, 1 and 2 mean distances of 192, 192 and 384. The distance alone does
            // not tell the sides apart, so the assistants' directions are compared separately
            // below.
            EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), 192.0f * std::fabs(float(abreast[i])), 1.5f) << c.what;
            // Across his path: the offset has no part along his heading.
            float hx = float(mtCosMul(ref.heading, 4096)) / 4096.0f, hz = float(mtSinMul(ref.heading, 4096)) / 4096.0f;
            // The dot product of the offset and the heading's unit vector is how far an official
            // is ahead of or behind the referee. Abreast means about 0; the 1.5 leaves room for
            // the integer sine and cosine.
            EXPECT_NEAR(dx * hx + dz * hz, 0.0f, 1.5f) << c.what;
            EXPECT_FLOAT_EQ(at[1], 0.0f) << c.what;
        }
        // The assistants flank him: their offsets point opposite ways.
        if (c.shown) {
            float a[3], b[3];
            mdlModelToPitch(mdlObject(24)->pos, a);
            mdlModelToPitch(mdlObject(25)->pos, b);
            // The dot product of the two offsets is negative when they point to opposite sides of
            // him.
            EXPECT_LT((a[0] - ref.posX) * (b[0] - ref.posX) + (a[2] - ref.posZ) * (b[2] - ref.posZ), 0.0f) << c.what;
        }
        scnCompanionsFree();
        scnFrameRateNormal();
        sysFrameRateControlSet(0);
    }
    objVenueEnvSet(VenueEnv{});
}


// The warm-up draws the ball and the referee carries it: each frame it is
// where his right hand is (in the walk-out too, undrawn); without him the
// cut leaves it undrawn.
TEST_F(WalkOrder, RefereeCarriesTheBallInHisHand)
{
    ModelInstance ball{};
    bool sawDrawn = false;
    struct Case {
        const char *what;
        uint8_t     code;
        uint8_t     params[4];
        uint8_t     crowdSet;
        uint8_t     drawn;
    };
    const Case cases[] = {
        {"warm-up with him", 1, {3, 8, 0, 0}, 2, 1},
        {"warm-up without him", 1, {3, 8, 0, 0}, 1, 0},
        {"walk-out", 7, {3, 12, 1, 0}, 0, 0},
    };
    // A few seeds, so that the warm-up's draw of his clip gives the first
    // one whatever the tests before left of the random sequence.
    for (uint32_t seed = 1; seed <= 6; seed++) {
        for (const Case &c : cases) {
            SetUp();
            sysRandomSeed(0, seed * 2654435761u);
            scnWalkOrderBuild(entWork.place.slots);
            VenueEnv env{};
            env.bytes[9] = c.crowdSet;
            objVenueEnvSet(env);
            entWork.place.propSet = c.crowdSet;
            ModelObject *ref = mdlActorModel(&motPlayers[0]);
            ref->state = MDL_STATE_READY;
            ball = ModelInstance{};
            mdlSetBallInstances(&ball, nullptr);
            // The record starts at the origin, so the hand's position can only get there through
            // the cut.
            ballObject.posX = ballObject.posY = ballObject.posZ = 0.0f;
            cutStart(c.code, c.params);
            // Step 5 is where this cut plays. The pose is written only then, once the set-up and
            // the fade-in are over.
            for (int frame = 0; frame < 200 && entWork.cutStep != 5; frame++)
                scnCutDispatch();
            ASSERT_EQ(entWork.cutStep, 5) << c.what << ": the cut plays";
            // A pose of his with the hand somewhere of its own.
            ref->poseMatrix[MOT_BONE_HAND_R].m[3][0] = 11.0f;
            ref->poseMatrix[MOT_BONE_HAND_R].m[3][1] = -22.0f;
            ref->poseMatrix[MOT_BONE_HAND_R].m[3][2] = 33.0f;
            for (int frame = 0; frame < 3; frame++)
                scnCutDispatch();
            // His second warm-up clip hides it (checked on its own above).
            bool second = motPlayers[0].motion->motionId == 1445;
            // His clip is drawn, so the expectation follows it: 1445 hides the ball in any case,
            // otherwise the case's own value counts.
            EXPECT_EQ(ball.drawEnable, second ? 0 : c.drawn) << c.what;
            sawDrawn |= ball.drawEnable == 1;
            if (ref->shown) {
                EXPECT_FLOAT_EQ(ball.matrix.m[3][0], 11.0f) << c.what;
                EXPECT_FLOAT_EQ(ball.matrix.m[3][1], -22.0f) << c.what;
                EXPECT_FLOAT_EQ(ball.matrix.m[3][2], 33.0f) << c.what;
                // The ball's record too: the frame's ball job draws the model
                // where the record is.
                float hand[3];
                // The instance's matrix holds the hand in model space and the ball's record holds
                // it in pitch space, so the expected position is converted from the same bone.
                mdlBonePitchPosition(ref, MOT_BONE_HAND_R, hand);
                EXPECT_FLOAT_EQ(ballObject.posX, hand[0]) << c.what;
                EXPECT_FLOAT_EQ(ballObject.posY, hand[1]) << c.what;
                EXPECT_FLOAT_EQ(ballObject.posZ, hand[2]) << c.what;
            }
            scnFrameRateNormal();
            sysFrameRateControlSet(0);
        }
    }
    EXPECT_TRUE(sawDrawn) << "the warm-up drew it in his first clip";
    objVenueEnvSet(VenueEnv{});
    mdlSetBallInstances(nullptr, nullptr);
}

namespace {

// The crowd display takes its props by the lighting, the weather and a
// final's competition, and both it and the tunnel switch the crowd's
// lights (kind 7), which a fixture without a stadium leaves alone.
// A final's crowd display loads its set behind the cut, gives the set's
// placement list to the scene-object draw hook and places its figures;
// the cut's end takes them away.
TEST_F(WalkOrder, CrowdDisplayGivesItsPlacementListToTheDrawHook)
{
    enum : int32_t { AREA = 10 };
    struct Case {
        uint8_t  competition, set;
        uint32_t hookCount;     // figures of the list the hook gets
        int32_t  placed;
    };
    // The hook's list and the placed figures need not be the same list. Set 8 uses the list of 12
    // for both. Set 24 hands the hook the second list, 8 figures, but as an even set places its
    // figures from the first, 12.
    static const Case kCases[] = {{2, 8, 12, 12}, {30, 24, 8, 12}};
    tkHeapFresh();
    memAreaDestroy(AREA);
    ASSERT_NE(memAreaCreate(AREA), nullptr);
    // The area the props used before is noted, and selected again before the test's own area is
    // destroyed.
    const int32_t area = phsPropSetArea();
    phsPropSetSelect(AREA);
    for (const Case &c : kCases) {
        SCOPED_TRACE(testing::Message() << "set " << int(c.set));
        SetUp();
        scnWalkOrderBuild(entWork.place.slots);
        objVenueEnvSet(VenueEnv{});
        entWork.flags |= ENT_F_LIGHTING | ENT_F_LAST_ROUND;
        entCompetitionAnswer.kind = c.competition;
        static const uint8_t params[4] = {3, 0, 1, 0};
        cutStart(7, params);
        scnCutDispatch();   // set-up
        scnCutDispatch();   // the set is asked for
        ASSERT_EQ(entWork.place.propSet, c.set);
        // The request the cut has just queued is dropped because the test answers it itself, with
        // generated content passed to the set's load callback.
        fsLoadCancelQueued();
        std::vector<uint8_t> file;
        std::string why;
        // Content files are numbered from 0 where the scene files start at 40: set 24 uses scene
        // file 54 and so content 14.
        ASSERT_TRUE(mkCrowdSetFile(scnPropsResource(c.set) - 40, &file, &why)) << why;
        // Allocated in the area the props were told to use. After the callback the block belongs
        // to the set, and the test does not free it.
        uint8_t *block = static_cast<uint8_t *>(memAllocIn(AREA, uint32_t(file.size())));
        ASSERT_NE(block, nullptr);
        std::memcpy(block, file.data(), file.size());
        LoadCallbackRecord rec{};
        rec.result.set(block);
        rec.resultSize = uint32_t(file.size());
        phsPropSetLoaded(&rec);
        for (int frame = 0; frame < 10 && (entWork.flags & ENT_F_BUILDING); frame++)
            scnCutDispatch();
        const void *hook = objPlacedModels()->drawHook;
        ASSERT_NE(hook, nullptr);
        EXPECT_EQ(hook, scnPropsPlacement(0));
        uint32_t n = 0;
        std::memcpy(&n, hook, 4);
        EXPECT_EQ(n, c.hookCount);
        EXPECT_EQ(scnPropsPlacedCount(), c.placed);
        entWork.cutFrames = int16_t(scnCutFrameLimit());
        // Dispatch and fade are stepped together until the cut's end takes the hook away; both the
        // hook and the figures must be gone by then.
        for (int frame = 0; frame < 200 && objPlacedModels()->drawHook; frame++) {
            scnCutDispatch();
            gfxFadeStep();
        }
        EXPECT_EQ(objPlacedModels()->drawHook, nullptr);
        EXPECT_EQ(scnPropsPlacedCount(), 0);
        sysFrameRateControlSet(0);
    }
    phsPropSetSelect(area);
    memAreaDestroy(AREA);
}

TEST_F(WalkOrder, CrowdDisplayAndTunnelSetTheirPropsAndTheCrowdsLights)
{
    // A value none of the cuts choose. Still finding it afterwards proves that a cut did not write
    // the field, as with the crowd entries in a fixture without a stadium and the tunnel's prop
    // set.
    enum : uint8_t { UNSET = 0xee };
    struct Case {
        const char *what;
        uint8_t     code;
        bool        variant, noStadium, wet, last;
        uint8_t     competition;
        uint8_t     propSet;   // the crowd display's, UNSET for the tunnel
        uint16_t    entries;
        uint8_t     mode1, mode2;
        bool        lights;
    };
    // The order of the choices shows in the sets: without the variant it is 28, which is no set;
    // bad weather gives 6 even in a final of kind 2; then the last round decides between 8, 24 and
    // the ordinary 4. The tunnel leaves the set as it was.
    const Case cases[] = {
        {"display, variant off: no props", 7, false, false, false, false, 255, 28, 4, 0, 4, true},
        {"display, no stadium", 7, true, true, false, false, 255, 28, UNSET, 0, 0, false},
        {"display under the weather", 7, true, false, true, true, 2, 6, 2, 10, 0, true},
        {"display, an ordinary round", 7, true, false, false, false, 2, 4, 2, 10, 0, true},
        {"display, a final of kind 2", 7, true, false, false, true, 2, 8, 2, 10, 0, true},
        {"display, a final of kind 30", 7, true, false, false, true, 30, 24, 2, 10, 0, true},
        {"display, a final of another kind", 7, true, false, false, true, 7, 4, 2, 10, 0, true},
        {"tunnel, variant on", 9, true, false, false, false, 255, UNSET, 6, 10, 5, true},
        {"tunnel, variant off", 9, false, false, false, false, 255, UNSET, 4, 0, 5, true},
        {"tunnel, no stadium: lights set, not shown", 9, true, true, false, false, 255, UNSET, 6, 10, 5, false},
    };
    for (const Case &c : cases) {
        SetUp();
        objReset();
        objSetKind7Entries(UNSET);
        // Bit 7, 0x80, stands for object kind 7. It is created first so that there is something
        // for the cut to show, and the same bit is tested at the end.
        objCreate(0x80);
        scnWalkOrderBuild(entWork.place.slots);
        VenueEnv env{};
        env.bytes[SCN_ENV_EFFECT] = c.wet ? 1 : 0;
        objVenueEnvSet(env);
        entWork.place.propSet = UNSET;
        entWork.flags |= (c.variant ? uint32_t(ENT_F_LIGHTING) : 0u) | (c.noStadium ? uint32_t(ENT_F_NO_STADIUM) : 0u) |
                         (c.last ? uint32_t(ENT_F_LAST_ROUND) : 0u);
        entCompetitionAnswer.kind = c.competition;
        static const uint8_t params[4] = {3, 0, 1, 0};
        cutStart(c.code, params);
        for (int frame = 0; frame < 3; frame++)
            scnCutDispatch();
        const ObjKindValues *v = objKindValues();
        EXPECT_EQ(entWork.place.propSet, c.propSet) << c.what;
        EXPECT_EQ(v->kind7Entries, c.entries) << c.what;
        EXPECT_EQ(v->kind7Mode[1], c.mode1) << c.what;
        EXPECT_EQ(v->kind7Mode[2], c.mode2) << c.what;
        EXPECT_EQ((objShownKinds() & 0x80) != 0, c.lights) << c.what;
        sysFrameRateControlSet(0);
    }
    objReset();
    objVenueEnvSet(VenueEnv{});
}

// Counters for the replaced services, global because the replacements are lambdas without
// captures.
int g_ballTextures, g_restartShapes;

// The opening cut creates a cup round's scene objects with the venue shot
// mask for them, and its end makes the ball, the kits and the restart
// formation ready for the match.
TEST_F(WalkOrder, OpeningCutDressesACupRoundAndPreparesTheMatchAtItsEnd)
{
    struct Case {
        const char *what;
        uint32_t    gameMode;
        uint32_t    flags;
        uint8_t     competition;
        bool        wet;
        uint16_t    created;
        uint16_t    shotMask;
    };
    // The kinds are a sum of bits: 0x8 in all cases, 0x1800 added when it is dry and 0x400 for a
    // cup round, which also brings shot mask 2. A dry final is 0x8 + 0x1800 + 0x400 = 0x1c08. The
    // first row shows that the last-round flag alone does not make a friendly a cup round.
    const Case cases[] = {
        {"a friendly", 0, ENT_F_LAST_ROUND, 255, false, 0x1808, 0},
        {"a friendly in the rain", 0, 0, 255, true, 0x8, 0},
        {"a cup's opening round", 1, ENT_F_OPENING_ROUND, 255, true, 0x408, 2},
        {"a final", 4, ENT_F_LAST_ROUND, 255, false, 0x1c08, 2},
        {"a league round of kind 3", 2, 0, 3, true, 0x408, 2},
        {"a league round of kind 9", 2, 0, 9, true, 0x408, 2},
        {"a league round of kind 6", 2, 0, 6, true, 0x8, 0},
        {"kind 3 outside the league", 1, 0, 3, true, 0x8, 0},
    };
    for (const Case &c : cases) {
        SetUp();
        objReset();
        VenueEnv env{};
        env.bytes[SCN_ENV_EFFECT] = c.wet ? 1 : 0;
        objVenueEnvSet(env);
        mflVenueKept = 1;
        gameSettings.matchType = c.gameMode;
        entWork.flags |= c.flags;
        entCompetitionAnswer.kind = c.competition;
        camMatchSetShotMask(0);
        static const uint8_t params[4] = {0, 0, 0, 0};
        cutStart(3, params);
        for (int frame = 0; frame < 2; frame++)
            scnCutDispatch();
        EXPECT_EQ(entWork.createdKinds, c.created) << c.what;
        EXPECT_EQ(objCreatedKinds() & c.created, c.created) << c.what;
        EXPECT_EQ(camMatch.shotMask, c.shotMask) << c.what;
        EXPECT_EQ(objKindValues()->kind7Entries, 4) << c.what << ": the crowd's lights on entries 4";
    }

    // The teams' venue shot (code 4) played to its end.
    SetUp();
    g_ballTextures = g_restartShapes = 0;
    MtModelService mdl = mtMdl;
    MtCpuAiService ai = mtCpuAi;
    // Only these two entries are replaced, and the saved tables put them back at the end. The
    // texture stub returns the counter's address, which gives the caller a non-null pointer.
    mtMdl.ballTextureResource = [] { return static_cast<const void *>(&++g_ballTextures); };
    mtCpuAi.restartFormation = [] { ++g_restartShapes; };
    static const uint8_t teams[4] = {0, 0, 0, 0};
    camSetDepthMode(0);
    cutStart(4, teams);
    gfxFadeReset();
    // The placement's kick-off places make a restart formation of their
    // own: count from the fade-out.
    int ballBefore = -1, shapesBefore = -1;
    for (int frame = 0; frame < 2000 && entWork.pending; frame++) {
        // For this cut step 5 is the fade-out. The counts are noted once, on the first frame that
        // finds the cut there, so only calls made by the ending are counted.
        if (entWork.cutStep == 5 && ballBefore < 0)
            ballBefore = g_ballTextures, shapesBefore = g_restartShapes;
        scnPlaylistRun();
        scnCutDispatch();
        gfxFadeStep();
    }
    EXPECT_EQ(entWork.pending, 0u) << "cut step " << entWork.cutStep << " frames " << entWork.cutFrames;
    EXPECT_EQ(g_ballTextures - ballBefore, 1) << "the ball's texture is taken once, at the end";
    EXPECT_EQ(g_restartShapes - shapesBefore, 1) << "the restart formation is made once, at the end";
    EXPECT_EQ(camMatch.shotMask, 0);
    EXPECT_EQ(camViewLive()->depthLayout, 6u) << "the cut's depth layout";
    mtMdl = mdl;
    mtCpuAi = ai;
    mflVenueKept = 0;
    gameSettings.matchType = 0;
    objReset();
    objVenueEnvSet(VenueEnv{});
}

}  // namespace

namespace {

int g_venueLights, g_cameraMode;

// The long stadium overview (code 2) of the wide crowd set plays as two
// 9-second shots, the second three scripts on from the first; the other
// sets play one shot over the whole cut.  The warm-up takes the cut's
// depth-slice layout.
TEST_F(WalkOrder, LongStadiumOverviewOfTheWideSetPlaysTwoHalves)
{
    // Runs the same cut for an ordinary set and the wide one. The ordinary set is the control:
    // reports that a camera move has ended must change nothing for it.
    for (uint8_t set : {uint8_t(1), uint8_t(2)}) {
        SetUp();
        scnWalkOrderBuild(entWork.place.slots);
        camSetDepthMode(0);
        g_cameraMode = 0;
        mtCameraModeHandlerSet([](uint8_t mode) { return int32_t(g_cameraMode = mode); });
        VenueEnv env{};
        env.bytes[9] = set;
        objVenueEnvSet(env);
        g_venueLights = 0;
        MtModelService mdl = mtMdl;
        // Counts the calls and returns 0, since the counter does not go below zero.
        mtMdl.venueLight = [](MtVenueLight *) { return int32_t(++g_venueLights < 0); };
        static const uint8_t params[4] = {3, 0, 0, 0};
        cutStart(2, params);
        gfxFadeReset();
        for (int frame = 0; frame < 4; frame++) {
            scnCutDispatch();
            if (frame == 0) {
                EXPECT_EQ(g_cameraMode, 25) << "set " << int(set) << ": the set-up's camera mode";
            }
            // Run after the dispatch, so a shot the cut has just asked for at step 1 is started in
            // the same frame.
            scnShotRun();
            gfxFadeStep();
        }
        EXPECT_EQ(camViewLive()->depthLayout, 6u) << "set " << int(set);
        EXPECT_EQ(entWork.shot.frames, set == 2 ? 9 * 60 + 5 : 18 * 60 + 5) << "set " << int(set);
        int16_t first = entWork.shot.shot;
        ASSERT_GE(first, 0);
        // The first shot plays past the cut's half until the camera reports
        // that its move has ended (9 s of shot against 9 s less 6 frames of
        // cut); then the second shot starts and the frames go back to the half.
        const int half = scnCutFrameLimit() / 2, lateBy = 8;
        bool restarted = false;
        while (entWork.cutFrames < half + lateBy && entWork.pending) {
            scnShotRun();
            scnPlaylistRun();
            scnCutDispatch();
            // Step 1 is a shot waiting to be started. It is looked at right after the dispatch,
            // before the next scnShotRun() turns it into step 2.
            restarted |= entWork.shot.step == 1;
            gfxFadeStep();
        }
        EXPECT_FALSE(restarted) << "set " << int(set) << ": no second shot before the first ends";
        scnShotRun();
        // Written after scnShotRun(), which handles the camera itself, so that the dispatch below
        // finds the report that the move has ended.
        entWork.shot.cameraResult = 1;
        scnPlaylistRun();
        scnCutDispatch();
        EXPECT_EQ(entWork.shot.step == 1, set == 2) << "set " << int(set);
        EXPECT_EQ(entWork.shot.shot, set == 2 ? first + 3 : first) << "set " << int(set);
        // The run before the dispatch counted one more frame, to half + 8 + 1 = 543. The wide set
        // is put back to 534 for its second shot; the other keeps counting.
        EXPECT_EQ(entWork.cutFrames, set == 2 ? half : half + lateBy + 1) << "set " << int(set);
        scnShotRun();
        // A second report of an ended move: the halves are used up, so no third shot may follow.
        entWork.shot.cameraResult = 1;
        scnCutDispatch();
        EXPECT_EQ(entWork.shot.shot, set == 2 ? first + 3 : first) << "set " << int(set) << ": the second shot stays";
        EXPECT_TRUE(entWork.pending) << "the cut plays on";
        EXPECT_EQ(g_venueLights, 0) << "the venue's fog stays until the end";
        for (int frame = 0; frame < 2000 && entWork.pending; frame++) {
            scnPlaylistRun();
            scnCutDispatch();
            gfxFadeStep();
        }
        EXPECT_EQ(entWork.pending, 0u);
        EXPECT_EQ(g_venueLights, 1) << "the end gives the venue its fog back";
        mtMdl = mdl;
        mtCameraModeHandlerSet(nullptr);
    }
    objVenueEnvSet(VenueEnv{});
}

}  // namespace

namespace {

// One frame of the current cut with these buttons newly pressed on port 0.
void cutFrame(uint32_t pressed = 0)
{
    // padState() hands out a const pointer, and the test writes through it to stand in for the
    // controller. The press is cleared at the end, so a button counts as newly pressed for this
    // one frame.
    PadState &pad = *const_cast<PadState *>(padState(0));
    pad.pressed = pressed;
    scnPlaylistRun();
    scnCutDispatch();
    gfxFadeStep();
    pad.pressed = 0;
}

// A skip of the opening cut is refused while the players' models are
// being built; in a class-0 competition a skip in the first half of an
// opening cut only jumps to its half, and a second one ends it.
TEST_F(WalkOrder, OpeningSkipsWaitForTheModelsAndInClassZeroJumpToTheHalf)
{
    enum : uint32_t { SKIP_CUT_BUTTON = 0x20000 };
    const uint8_t params[4] = {0, 0, 0, 0};
    struct Case {
        const char *what;
        uint8_t     code;
        uint8_t     cls;
    };
    // One row per answer to the skip: refused while the models are built, sent to the half in
    // class 0, and accepted at once elsewhere.
    const Case cases[] = {{"code 3 while building", 3, 255}, {"code 4 in class 0", 4, 0}, {"code 4 outside", 4, 255}};
    for (const Case &c : cases) {
        SetUp();
        objReset();
        mflVenueKept = 1;
        entCompetitionAnswer.cls = c.cls;
        gfxFadeReset();
        cutStart(c.code, params);
        // In these opening cuts step 4 is the play and step 5 the ending, so a skip shows as the
        // move from 4 to 5.
        for (int frame = 0; frame < 200 && entWork.cutStep < 4; frame++)
            cutFrame();
        ASSERT_EQ(entWork.cutStep, 4) << c.what;
        const int limit = scnCutFrameLimit();
        cutFrame(SKIP_CUT_BUTTON);
        if (c.code == 3) {
            EXPECT_EQ(entWork.cutStep, 4) << c.what << ": refused while building";
            // A refused skip must not be remembered either; a flag left up would end the cut as
            // soon as the models are ready.
            EXPECT_FALSE(entWork.flags & (ENT_F_SKIP_CUT | ENT_F_SKIP_REST)) << c.what;
            for (int frame = 0; frame < 60 && (entWork.flags & ENT_F_BUILDING); frame++)
                cutFrame();
            ASSERT_FALSE(entWork.flags & ENT_F_BUILDING) << c.what;
            cutFrame(SKIP_CUT_BUTTON);
            EXPECT_EQ(entWork.cutStep, 5) << c.what << ": the built cut takes the skip";
        } else if (c.cls == 0) {
            EXPECT_EQ(entWork.cutStep, 4) << c.what;
            EXPECT_EQ(entWork.cutFrames, limit / 2) << c.what << ": to the half";
            // One frame without the button takes the cut past its half, where the next press is no
            // longer a jump.
            cutFrame();
            cutFrame(SKIP_CUT_BUTTON);
            EXPECT_EQ(entWork.cutStep, 5) << c.what << ": past the half the skip ends it";
        } else {
            EXPECT_EQ(entWork.cutStep, 5) << c.what;
        }
        scnFrameRateNormal();
    }
    mflVenueKept = 0;
    objReset();
}

// A line-up with an empty squad slot is right-aligned to its 11 places:
// the gap is at the inner end, nearest the centre line.
TEST_F(WalkOrder, LineUpRowIsRightAlignedSoTheGapIsInnermost)
{
    // Takes one player out of each side in turn and works out from the positions which of the 11
    // places are filled.
    for (int side = 0; side < 2; side++) {
        SetUp();
        mtPlayerRecords[side][6].present = 0;
        scnWalkOrderBuild(entWork.place.slots);
        scnPlaceActors(9, uint8_t(side + 1), 1);
        float sign = side == 0 ? -1.0f : 1.0f;
        std::vector<bool> taken(11, false);
        for (int s = 0; s < 11; s++) {
            int id = entWork.place.slots[side * 11 + s];
            if (!id)
                continue;
            // Turns a position back into a place: place 0 is 512 from the centre line and each
            // further one 256 more, so x = -1024 at home is place (1024 - 512) / 256 = 2.
            int r = int(std::lround((sign * motPlayers[id].posX - 512.0f) / 256.0f));
            // An ASSERT, as r is used as an index in the next lines and must be in range before
            // that.
            ASSERT_TRUE(r >= 0 && r < 11) << "side " << side << " x " << motPlayers[id].posX;
            EXPECT_FALSE(taken[r]) << "side " << side << " place " << r;
            taken[r] = true;
        }
        // The walk order leaves its empty slot at the end of the side, but the row must show the
        // gap at place 0, so the placement shifts the ten outwards and does not simply use slot
        // numbers as places.
        EXPECT_FALSE(taken[0]) << "side " << side << ": the innermost place is the gap";
        for (int r = 1; r < 11; r++)
            EXPECT_TRUE(taken[r]) << "side " << side << " place " << r;
    }
}

}  // namespace
