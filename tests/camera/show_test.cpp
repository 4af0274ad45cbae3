// The ceremony show: kinds without a show, the empty sequences, a skip
// jumping to the last shot with the fast fade, the career's show ending
// with its save operation, the panel's timing; and the cast: its order by
// the cast scripts, the level-code-2 exchange and the slots the short
// squad never shows.
#include <vector>

#include "prg/camera/show.h"
#include "prg/camera/show_cast.h"
#include "prg/data/fixture.h"
#include "prg/model/model.h"
#include "prg/motion/motion.h"
#include "tests/camera/cam_fixture.h"
#include "tests/camera/show_staging.h"

namespace {

struct Fakes {
    std::vector<int32_t> shots;         // shot set up, in order
    std::vector<std::pair<int32_t, int32_t>> fades;   // (out, step)
    std::vector<uint32_t> saveOps, music, panels;   // panels: the team each opening names
    int32_t skipAtFrame = -1, frame = 0, saveAnswerAfter = 0, careerKind = 0, propClears = 0;
    bool shownShortSlot = false;
    std::vector<int32_t> propSets;      // each prop set run, once per run of frames
    std::vector<int32_t> propResets;    // each prop set reset, in order
    std::vector<std::pair<uint32_t, uint32_t>> commits;   // (motion file, prop data) of each commit
    std::vector<uint32_t> aheads;       // each new file a look-ahead names, in order
    int32_t holdCommits = 0;            // commits that answer "still loading" first
    int32_t holdAheads = 0;             // look-aheads that answer "still loading" first
    int32_t aheadsBeforeShot1 = 0;      // look-ahead calls before shot 1's commit
};
Fakes f;

uint32_t skipPressed() { return f.frame == f.skipAtFrame ? uint32_t(RPL_SHOW_SKIP_BUTTON) : 0u; }
void fade(int32_t out, int32_t step) { f.fades.push_back({out, step}); }
int32_t saveOp(uint32_t op)
{
    f.saveOps.push_back(op);
    return int32_t(f.saveOps.size()) > f.saveAnswerAfter ? 1 : 0;
}
void music(uint32_t cue, int32_t on)
{
    if (on)
        f.music.push_back(cue);
}
int32_t careerKind() { return f.careerKind; }
int32_t panelOpen(uint32_t team)
{
    f.panels.push_back(team);
    return 1;
}
void actorShow(PlayerObject *p, int32_t shown, int32_t)
{
    for (int32_t s = 13; s <= 18; s++)
        if (rplShow.cast[s] == p && shown && rplShow.playerCount == 13)
            f.shownShortSlot = true;
}
void propsClear(uint8_t) { f.propClears++; }
void propsRun(uint8_t set, int32_t reset, int32_t)
{
    if (reset)
        f.propResets.push_back(set);
    if (f.propSets.empty() || f.propSets.back() != set)
        f.propSets.push_back(set);
}
int32_t preload(uint32_t motion, uint32_t prop, int32_t commit)
{
    if (!commit) {
        if (f.aheads.empty() || f.aheads.back() != motion)
            f.aheads.push_back(motion);
        if (f.commits.size() == 1)
            f.aheadsBeforeShot1++;
        if (f.holdAheads > 0) {
            f.holdAheads--;
            return 0;
        }
        return 1;
    }
    if (f.holdCommits > 0) {
        f.holdCommits--;
        return 0;
    }
    f.commits.push_back({motion, prop});
    return 1;
}
void placed(PlayerObject *, uint8_t)
{
    if (f.shots.empty() || f.shots.back() != rplShow.shot)
        f.shots.push_back(rplShow.shot);
}

class ShowTest : public CameraTest {
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        motActorsCreate();
        mdlStartup();
        mdlCreateActorModels();
        for (int32_t a = 0; a < MOT_ACTOR_COUNT; a++)
            mdlActorModel(&motPlayers[a])->state = MDL_STATE_READY;
        f = Fakes{};
        RplShowServices s{};
        s.skipPressed = skipPressed;
        s.fade = fade;
        s.saveOp = saveOp;
        s.music = music;
        s.careerKind = careerKind;
        s.actorShow = actorShow;
        s.actorPlaced = placed;
        s.panelOpen = panelOpen;
        s.propsClear = propsClear;
        s.propsRun = propsRun;
        s.preload = preload;
        rplShowServicesSet(&s);
        rplShowReset();
        gameSettings.frameRate = 60;
        ASSERT_TRUE(tkShowStagingTake());
    }
    void TearDown() override
    {
        rplShowServicesSet(nullptr);
        rplShowReset();
        mdlShutdown();
        CameraTest::TearDown();
    }
    // Steps the machine to its end; the frames it took (-1 past the budget).
    static int32_t runToEnd(int32_t budget = 20000)
    {
        for (f.frame = 0; f.frame < budget; f.frame++)
            if (rplShowStep())
                return f.frame;
        return -1;
    }
    static void heights(std::initializer_list<uint8_t> cm)
    {
        int32_t n = 1;
        for (uint8_t h : cm)
            mdlActorModel(&motPlayers[n++])->appearance.height = h;
    }
    static std::vector<int32_t> ids(int32_t first, int32_t end)
    {
        std::vector<int32_t> out;
        for (int32_t s = first; s < end; s++)
            out.push_back(rplShow.cast[s] ? rplShow.cast[s]->id : -1);
        return out;
    }
};

TEST_F(ShowTest, KindsWithoutAShowEndAtOnce)
{
    for (int32_t kind : {7, 21, 22, 25, 26, 27, 28, 31, 200}) {
        rplShowReset();
        rplSetShowCompetition(kind, 0);
        EXPECT_EQ(rplShowStep(), 1) << kind;
        EXPECT_EQ(rplShow.sequence, RPL_SHOW_NO_SEQUENCE) << kind;
        EXPECT_TRUE(f.music.empty()) << kind;
    }
    // A kind with a show does not end on its first step.
    rplSetShowCompetition(30, 5);
    EXPECT_EQ(rplShowTeamSource(), 0);   // a team source above 1 reads as 0
    EXPECT_EQ(rplShowStep(), 0);
    EXPECT_EQ(rplShow.type, 12);
    EXPECT_EQ(rplShow.sequence & RPL_SHOW_SEQ_MASK, 7);
}

TEST_F(ShowTest, EmptySequencesGoStraightToTheClosing)
{
    for (uint16_t seq : {8, 9}) {
        rplShowReset();
        f = Fakes{};
        rplSetShowCompetition(0, 0);
        ASSERT_EQ(rplShowStep(), 0);
        rplShow.sequence = uint16_t(seq | RPL_SHOW_SEQ_PREPARING);
        EXPECT_GE(runToEnd(), 0) << seq;
        EXPECT_TRUE(f.shots.empty()) << seq;
        EXPECT_EQ(f.music, std::vector<uint32_t>{RPL_SHOW_MUSIC}) << seq;
        EXPECT_TRUE(f.saveOps.empty()) << seq;
    }
}

// A whole show of sequence 0 sets every shot up in order; a skip during
// the first shot's hold jumps to the last shot, and the shot's fade out
// runs at the fast step.
TEST_F(ShowTest, WholeShowAndSkip)
{
    rplSetShowCompetition(0, 0);
    ASSERT_GE(runToEnd(), 0);
    EXPECT_EQ(f.shots, (std::vector<int32_t>{0, 1, 2, 3, 4, 9, 12, 13}));   // placements change at these
    EXPECT_FALSE(f.shownShortSlot);
    EXPECT_EQ(gameSettings.highlightShowActive, 0);   // the last shot's end clears it

    rplShowReset();
    f = Fakes{};
    f.skipAtFrame = 200;
    rplSetShowCompetition(0, 0);
    ASSERT_GE(runToEnd(), 0);
    EXPECT_EQ(f.shots, (std::vector<int32_t>{0, 13}));
    int32_t fast = int32_t(64.0f * motTimeStep);
    bool sawFast = false;
    for (auto [out, step] : f.fades)
        sawFast = sawFast || (out == 1 && step == fast);
    EXPECT_TRUE(sawFast);
}

// Every shot's set-up clears the props; the shots that name a prop set run
// it every frame, those without leave the props alone.
TEST_F(ShowTest, PropsClearAtEveryShotAndRunTheShotsSet)
{
    rplSetShowCompetition(0, 0);
    ASSERT_GE(runToEnd(), 0);
    EXPECT_EQ(f.propClears, 13);   // sequence 0's steps
    EXPECT_EQ(f.propSets, (std::vector<int32_t>{2, 3, 4, 5, 10, 13, 14}));
    // A set's animations start again only when a shot's set differs from
    // the last one (shots 4-8 share set 5, shots 9-11 set 10).
    EXPECT_EQ(f.propResets, (std::vector<int32_t>{2, 3, 4, 5, 10, 13, 14}));
}

// Each shot commits its motion file plus the show type's file variant
// (type 5: +4 for prop set 5, +6 for set 10) before it is set up, the step
// before it names the same file ahead, the last shot names nothing ahead,
// and a load still running holds the shot a frame each time: its commit,
// and the look-ahead once the shot is over (while it plays, it only asks).
TEST_F(ShowTest, EachShotPreloadsItsVariantsFileBeforeItsSetUp)
{
    rplSetShowCompetition(0, 0);   // show type 5, sequence 0
    int32_t frames = runToEnd();
    ASSERT_GE(frames, 0);
    const std::vector<uint32_t> files = {0x10022, 0x10023, 0x10024, 0x10025, 0x1002a, 0x1002a, 0x1002a,
                                         0x1002a, 0x1002f, 0x1002f, 0x1002f, 0x10035, 0x10036};
    std::vector<uint32_t> committed;
    for (auto [motion, prop] : f.commits)
        committed.push_back(motion);
    EXPECT_EQ(committed, files);
    ASSERT_EQ(f.commits.size(), files.size());
    EXPECT_EQ(f.commits[0].second, 0u);   // shot 0 has no prop set
    EXPECT_EQ(f.commits[4].second - f.commits[1].second, uint32_t(5 + 4 - 2));
    EXPECT_EQ(f.commits[8].second - f.commits[1].second, uint32_t(10 + 6 - 2));
    EXPECT_EQ(f.aheads, (std::vector<uint32_t>{0x10023, 0x10024, 0x10025, 0x1002a, 0x1002f, 0x10035, 0x10036}));

    // Shot 0's look-aheads while it plays, then three more at its end.
    int32_t playing = f.aheadsBeforeShot1 - 1;
    rplShowReset();
    f = Fakes{};
    f.holdCommits = 3;
    f.holdAheads = playing + 3;
    rplSetShowCompetition(0, 0);
    EXPECT_EQ(runToEnd(), frames + 3 + 3);
    EXPECT_EQ(f.commits.size(), files.size());
}

// Shots 4 and 9 place a type-12 show from the type-12 stagings (after
// which the hook's heights still hold); any other type keeps the shots'
// own tables.
TEST_F(ShowTest, TypeTwelvePlacesShotsFourAndNineFromItsOwnTables)
{
    struct Case {
        int32_t kind, shot, table;
    } cases[] = {{30, 4, RPL_SHOW_TABLE_TYPE12_FEATURE}, {30, 9, RPL_SHOW_TABLE_TYPE12_LATE},
                 {0, 4, 4}, {0, 9, 5}};
    for (const Case &c : cases) {
        rplShowReset();
        f = Fakes{};
        rplSetShowCompetition(c.kind, 0);
        for (f.frame = 0; f.frame < 20000 && rplShow.shot != c.shot; f.frame++)
            ASSERT_EQ(rplShowStep(), 0);
        ASSERT_EQ(rplShow.shot, c.shot) << c.kind;
        const RplShowPlacement *t = rplShowPlacementTable(c.table);
        int32_t k = 0;
        for (int32_t slot = 0; slot < RPL_SHOW_SLOTS; slot++) {
            PlayerObject *p = rplShow.cast[slot];
            if (!p || !p->motion->shown)
                continue;
            EXPECT_FLOAT_EQ(p->posX, t[k].x) << c.kind << " shot " << c.shot << " slot " << slot;
            EXPECT_FLOAT_EQ(p->posZ, t[k].z) << c.kind << " shot " << c.shot << " slot " << slot;
            k++;
        }
        EXPECT_GT(k, 10) << c.kind << " shot " << c.shot;
        if (c.shot != 9 && rplShow.cast[22]) {
            EXPECT_FLOAT_EQ(rplShow.cast[22]->posY, -40.3f) << c.kind;
        }
    }
    // The two stagings differ where the squad stands.
    EXPECT_NE(rplShowPlacementTable(4)[5].z, rplShowPlacementTable(RPL_SHOW_TABLE_TYPE12_FEATURE)[5].z);
}

TEST_F(ShowTest, CareerShowEndsWithItsSaveOperation)
{
    f.careerKind = 30;
    f.saveAnswerAfter = 3;
    rplSetShowCompetition(RPL_SHOW_KIND_CAREER, 1);
    ASSERT_GE(runToEnd(), 0);
    EXPECT_EQ(rplShowSettings.resolvedKind, 30);
    ASSERT_EQ(f.saveOps.size(), 4u);   // asked until it reports done
    for (uint32_t op : f.saveOps)
        EXPECT_EQ(op, RPL_SHOW_SAVE_OP);
    EXPECT_EQ(f.music, std::vector<uint32_t>{RPL_SHOW_MUSIC_CAREER});
}

// The panel opens once a show, naming the team of the side the team-source
// flag selects.
TEST_F(ShowTest, PanelOpensOnceWithTheSourceSidesTeam)
{
    matchSetup.teamId[0] = 41;
    matchSetup.teamId[1] = 77;
    for (int32_t source : {0, 1}) {
        rplShowReset();
        f = Fakes{};
        rplSetShowCompetition(30, source);
        ASSERT_GE(runToEnd(), 0);
        EXPECT_EQ(f.panels, std::vector<uint32_t>{source ? 77u : 41u}) << source;
    }
}

TEST_F(ShowTest, PanelOpensAtItsStep)
{
    struct Case {
        int32_t sequence, firstDue;
    } cases[] = {{0, 7}, {1, 6}, {2, 6}, {3, 0}, {5, 1}, {6, 0}, {7, 5}};
    for (const Case &c : cases) {
        const RplShowStepRecord *seq = rplShowSequence(c.sequence);
        int32_t first = -1;
        for (int32_t i = 0; seq[i].routine && first < 0; i++)
            if (rplShowPanelDue(seq, i))
                first = i;
        EXPECT_EQ(first, c.firstDue) << c.sequence;
    }
}

TEST_F(ShowTest, VariantsAndCameraScripts)
{
    struct Case {
        int32_t type, set, file, motion;
    } cases[] = {{5, 5, 4, 0},  {12, 5, 8, 0}, {16, 10, 15, 0}, {0, 5, 0, 0},  {21, 10, 0, 0}, {1, 10, 8, 0},
                 {7, 13, 0, 1}, {13, 14, 0, 3}, {19, 14, 0, 2}, {3, 2, 0, 0}};
    for (const Case &c : cases) {
        EXPECT_EQ(rplShowFileVariant(c.type, c.set), c.file) << c.type << "/" << c.set;
        EXPECT_EQ(rplShowMotionVariant(c.type, c.set), c.motion) << c.type << "/" << c.set;
    }
    EXPECT_EQ(rplShowCameraIndex(4, 7), 13);
    EXPECT_EQ(rplShowCameraIndex(10, 12), 39);
    EXPECT_EQ(rplShowCameraIndex(12, 12), 48);
}

TEST_F(ShowTest, CastWithoutFlagsKeepsTheLineUpOrder)
{
    rplShow.playerCount = 13;
    const int8_t none[] = {0, 0, 0, 0, 0, RPL_CAST_END};
    heights({190, 170, 180, 160, 175, 185, 165, 172, 178, 168, 181, 150, 200});
    rplShowCastOrder(none);
    for (int32_t s = 0; s < 22; s++)
        EXPECT_EQ(rplShow.cast[s]->id, s + 1);
    EXPECT_EQ(rplShow.cast[22], &rplShowExtras[0]);
    EXPECT_EQ(rplShow.cast[24], &rplShowExtras[2]);
}

TEST_F(ShowTest, BuiltInScriptPutsTheCaptainAndTheNextThreeFirst)
{
    rplShow.playerCount = 13;
    //        PO: 1    2    3    4    5    6    7    8    9    10   11
    heights({190, 170, 180, 160, 175, 185, 165, 172, 178, 168, 181, 150, 200});
    mdlActorModel(&motPlayers[5])->captain = 1;   // 175: then 178 (9), 180 (3), 181 (11)
    rplShowCastOrder(rplShowBuiltInCast);
    EXPECT_EQ(ids(0, 4), (std::vector<int32_t>{5, 9, 3, 11}));
    EXPECT_EQ(ids(11, 13), (std::vector<int32_t>{12, 13}));

    // The captain among the three tallest: the four tallest, captain first.
    mdlActorModel(&motPlayers[5])->captain = 0;
    mdlActorModel(&motPlayers[6])->captain = 1;   // 185 of 181, 185, 190
    rplShowCastOrder(rplShowBuiltInCast);
    EXPECT_EQ(ids(0, 4), (std::vector<int32_t>{6, 3, 11, 1}));
}

// An anchor id not in the cast anchors at range 0's running start: the
// run of two shortest moves to its target slot 4.
TEST_F(ShowTest, AnchorNotFoundStartsAtTheRunningStart)
{
    rplShow.playerCount = 13;
    heights({190, 170, 180, 160, 175, 185, 165, 172, 178, 168, 181, 150, 200});
    const int8_t script[] = {2, 0, 0, 0, 0, 19, 4, 0, 2, 0, RPL_CAST_END};
    rplShowCastOrder(script);
    EXPECT_EQ(ids(0, 6), (std::vector<int32_t>{3, 11, 6, 1, 4, 7}));

    // An anchor found outside range 0 (PO 13, as tall as PO 5): the run of
    // three begins (3 + 1) / 2 slots before PO 5 in the height order.
    heights({190, 170, 180, 160, 175, 185, 165, 172, 178, 168, 181, 150, 175});
    const int8_t outside[] = {2, 0, 0, 0, 0, 13, 0, 0, 3, 0, RPL_CAST_END};
    rplShowCastOrder(outside);
    EXPECT_EQ(ids(0, 3), (std::vector<int32_t>{2, 8, 5}));
}

TEST_F(ShowTest, ReorderExchangesOnlyLevelCodeTwoKeepers)
{
    rplShow.playerCount = 13;
    const int8_t none[] = {0, 0, 0, 0, 0, RPL_CAST_END};
    rplShowCastOrder(none);
    for (int32_t n = 1; n <= 11; n++)
        mdlActorModel(&motPlayers[n])->bodyScale = n == 1 ? 1.0f : n == 5 ? 1.02f : 1.5f;
    uint8_t list[RPL_SHOW_SLOTS * 2] = {};
    for (int32_t s = 0; s < 11; s++)
        list[s * 2] = 1;
    rplShowCastReorder(0, 11, list);
    EXPECT_EQ(ids(0, 11), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));

    // Slot 0's keeper (PO 1, scale 1.0) shown with code 2: the first
    // outfield slot without code 2, not the captain, within 0.03 (PO 5).
    list[1] = 2;
    list[3] = 2;                                   // slot 1 also code 2: skipped
    mdlActorModel(&motPlayers[3])->captain = 1;    // slot 2: the captain, skipped
    mdlActorModel(&motPlayers[4])->bodyScale = 1.2f;   // slot 3: too far
    rplShowCastReorder(0, 11, list);
    EXPECT_EQ(ids(0, 5), (std::vector<int32_t>{5, 2, 3, 4, 1}));
}

}  // namespace
