// The motion content: every catalogue id gets a clip that keeps its facts,
// ground kicks meet the ball in front of the player, and 23 actors run,
// turn, stop and strike with the real clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

#include "motion_fixture.h"
#include "prg/match/act/act_plan_list.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion_files.h"
#include "prg/motion/pose.h"
#include "tools/mkdata/motion/gen_motion_catalogue.h"
#include "tools/mkdata/motion/gen_motion_content.h"
#include "prg/match/core/act_states.h"

namespace {

// The content is built once for the whole file: it is the same every time.
const std::vector<MotContentFile> &content()
{
    static std::vector<MotContentFile> files;
    static bool built = false;
    if (!built) {
        std::string err;
        EXPECT_TRUE(motBuildContent(&files, &err)) << err;
        built = true;
    }
    return files;
}

const MotContentFile *fileOf(uint32_t id)
{
    for (const MotContentFile &f : content())
        if (f.fileId == id)
            return &f;
    return nullptr;
}

void install(int bank, uint32_t fileId)
{
    const MotContentFile *f = fileOf(fileId);
    ASSERT_NE(f, nullptr) << fileId;
    char err[160];
    ASSERT_EQ(motBankInstall(bank, f->bytes.data(), f->bytes.size(), err, sizeof err), 0) << err;
}

class Content : public ::testing::Test {
protected:
    void SetUp() override
    {
        motTableResetForTests();
        for (int b : {0, 1, 2, 3, 7})
            install(b, motFixedBankFile(b));
    }
    void TearDown() override { motTableResetForTests(); }
};

TEST_F(Content, EveryCatalogueIdLoadsWithItsFacts)
{
    int checked = 0;
    for (const MotCatRow &row : kMotCatalogue) {
        SCOPED_TRACE(testing::Message() << "motion " << row.id << " (" << row.role << ")");
        uint32_t n = motFrameCount(row.id);
        ASSERT_GT(n, 0u);
        const MotionRecord &r = *motGetClip(row.id);
        if (row.maxFrame >= 0) {
            EXPECT_GT(int(n), row.maxFrame);
        }
        EXPECT_LT(motRecTime(r.keyFrame), float(n));
        if (row.end == MC_END || row.end == MC_ENDLOOP) {
            EXPECT_FALSE(motRecLoops(r));
        }
        if (row.end == MC_LOOP) {
            EXPECT_TRUE(motRecLoops(r));
        }
        if (row.end == MC_LOOP || row.end == MC_ENDLOOP) {
            EXPECT_GT(r.syncEnd, r.syncStart);
        }
        if (row.contactAt >= 0) {
            EXPECT_LE(std::abs(int(2 * r.keyFrame) - row.contactAt), 1);
        }
        uint16_t follow = row.follow == MC_FOLLOW_REST ? MOT_ID_STAND : row.follow;
        EXPECT_EQ(r.followId, follow);
        if (follow) {
            EXPECT_GT(motFrameCount(follow), 0u);
        }
        if (row.kind >= 0) {
            EXPECT_EQ(motRecKind(r), row.kind);
        }
        checked++;
    }
    EXPECT_GT(checked, 1200);
}

TEST_F(Content, EveryFixedIdExistsAndHalfRateIsExact)
{
    // The id tables by which callers choose motions produce ids anywhere in
    // the fixed bands, so every fixed id has a clip.
    for (uint32_t id = 0; id <= MOT_ID_HALF_LAST; id++) {
        ASSERT_GT(motFrameCount(uint16_t(id)), 0u) << id;
        bool half = id >= MOT_ID_HALF_FIRST;
        EXPECT_EQ(motRecHalfRate(*motGetClip(uint16_t(id))), half) << id;
        if (id >= 1007 && id <= 1398) {
            EXPECT_EQ(motBandSpeed(uint16_t(id)) % 256, 0) << id;
        }
    }
    for (uint32_t id = MOT_ID_EDIT_FIRST; id < MOT_ID_COUNT; id++) {
        EXPECT_GT(motFrameCount(uint16_t(id)), 0u) << id;
    }
    EXPECT_GT(motFrameCount(1509), 4214u);
    MotionInstance mi = {};
    motStart(&mi, 1100, 0.0f);
    EXPECT_FLOAT_EQ(mi.rate, 0.5f);
}

// The running turn 196 turns its runner over its whole length while he keeps
// his heading and speeds up: it lasts past frame 14, the last its callers
// reach, and not much longer, or a marker turning behind his man sprints a
// second the wrong way.
TEST_F(Content, TheRunningTurnLastsAsLongAsItsCallersReach)
{
    uint32_t n = motFrameCount(MOT_ID_STAND_SHORT);
    EXPECT_GT(n, 14u);
    EXPECT_LE(n, 22u);
}

// The celebration runs start a performance at one phase of the running
// cycle inside a 1280-deep band of the approach: one cycle of every
// locomotion motion of movement kinds 3 (4352) and 4 (6400), played at half
// rate, covers less than the band.  The jogs 1034 and 1035 still reach
// frame 38, where the shoot-out walk restarts them, and loop seamlessly.
TEST_F(Content, CelebrationRunCyclesMeetTheStartBand)
{
    struct Row {
        uint16_t id;
        int32_t  speed;
    } rows[] = {{1034, 4352}, {1035, 4352}, {1036, 4352}, {1032, 6400}, {1159, 6400}, {1160, 6400}};
    for (const Row &r : rows) {
        const MotionRecord *rec = motGetClip(r.id);
        ASSERT_NE(rec, nullptr) << r.id;
        float cycle = motRecTime(rec->syncEnd) - motRecTime(rec->syncStart);
        ASSERT_GT(cycle, 0.0f) << r.id;
        // Two game frames per clip frame at 60 Hz, speed / 256 units each.
        EXPECT_LT(cycle * 2.0f * float(r.speed) / 256.0f, 1280.0f) << r.id;
        if (r.id == 1034 || r.id == 1035) {
            // The shoot-out kicker restarts them at frame 38 and a closing
            // celebration starts 1034 there: inside the loop.
            EXPECT_LE(motRecTime(rec->syncStart), 38.0f) << r.id;
            EXPECT_GT(motRecTime(rec->syncEnd), 38.0f) << r.id;
            // The clip holds whole cycles: the pose at the window's end is
            // the pose at its start.
            EXPECT_EQ(std::fmod(float(motFrameCount(r.id)), cycle), 0.0f) << r.id;
        }
    }
}

// The ceremony show's style sets: every file a shot and its show-type
// variant can name loads as bank 5, and each of the nine gestures its
// routines start (at frames 90, 70, 86, 34, 74, 90, 90, 86, 86) runs past
// its start, ends rather than loops, and keeps its actor on his spot (the
// squad stands in a line); the files differ from one another.
TEST_F(Content, EveryCeremonyStyleSetHoldsItsGesturesOnTheSpot)
{
    const uint16_t starts[9] = {90, 70, 86, 34, 74, 90, 90, 86, 86};
    ASSERT_EQ(MOT_FILE_SHOW_FIRST, 0x10022u);
    ASSERT_EQ(MOT_FILE_SHOW_LAST, 0x10036u);
    for (uint32_t f = MOT_FILE_SHOW_FIRST; f <= MOT_FILE_SHOW_LAST; f++) {
        SCOPED_TRACE(testing::Message() << "file 0x" << std::hex << f);
        install(5, f);
        EXPECT_NE(fileOf(f)->bytes, fileOf(f == MOT_FILE_SHOW_FIRST ? f + 1 : f - 1)->bytes);
        for (int k = 0; k < 9; k++) {
            uint16_t id = uint16_t(1434 + k);
            ASSERT_GT(motFrameCount(id), uint32_t(starts[k]) + 32u) << id;
            EXPECT_FALSE(motRecLoops(*motGetClip(id))) << id;
            MotionInstance mi = {};
            motStart(&mi, id, float(starts[k]));
            for (uint32_t i = 0; i <= motFrameCount(id) && !motIsFinished(&mi); i++)
                motStepForward(&mi);
            EXPECT_TRUE(motIsFinished(&mi)) << id;
            uint32_t pairs = 0;
            const uint8_t *disp = motGetClipData(id, &pairs);
            ASSERT_NE(disp, nullptr);
            for (uint32_t i = 0; i < pairs; i++)
                ASSERT_EQ(disp[2 * i + 1], 0) << id << " moves at step " << i;
        }
    }
}

TEST_F(Content, MotionSetsAndPacks)
{
    uint32_t table[MOT_SET_COUNT];
    for (int s = 0; s < MOT_SET_COUNT; s++)
        table[s] = motSetFile(s);
    motSetMotionSetTable(table, MOT_SET_COUNT);
    for (int set = 0; set < MOT_SET_COUNT; set++) {
        SCOPED_TRACE(testing::Message() << "set " << set);
        ASSERT_EQ(motFindMotionSet(motGetMotionSetFile(set)), set);
        bool pack = set >= MOT_PACK_FIRST && set <= MOT_PACK_LAST;
        install(pack ? 4 : 5, motSetFile(set));
        if (!pack) {
            for (const MotGenericRow &g : kMotGenericCatalogue) {
                ASSERT_GT(motFrameCount(g.id), 0u) << g.id;
                EXPECT_GT(int(motFrameCount(g.id)), g.maxFrame) << g.id;
                EXPECT_FALSE(motRecLoops(*motGetClip(g.id))) << g.id;
                EXPECT_EQ(motGetClip(g.id)->followId, 0) << g.id;
            }
            continue;
        }
        for (int type : motPackTypes(set)) {
            uint16_t id = motSpecialMotionFor(uint16_t(type));
            ASSERT_NE(id, MOT_ID_NONE) << "type " << type;
            MotClipSpec s = motSpecialSpec(type);
            if (s.maxFrame >= 0) {
                EXPECT_GT(int(motFrameCount(id)), s.maxFrame) << "type " << type;
            }
            // One clip per type: the clip reads back as the type it was
            // started for, whichever action a state asks about.
            EXPECT_EQ(motSpecialActionOf(id), type);
        }
    }
    // The kick-off tap is struck at frame 14, then the clip ends and chains.
    install(4, motSetFile(59));
    MotionInstance mi = {};
    motStart(&mi, motSpecialMotionFor(35), 0.0f);
    int hits = 0;
    for (int i = 0; i < 200 && !motIsFinished(&mi); i++) {
        motStepForward(&mi);
        hits += motIsAtFrame(&mi, 14.0f);
    }
    EXPECT_EQ(hits, 1);
    EXPECT_TRUE(motIsFinished(&mi));
    EXPECT_EQ(mi.record.followId, MOT_ID_STAND);
}

// The set-piece packs: a taker is placed by the contact point at the end of
// his kick clip, so the style kicks (and the corner's kick 0) hold the key
// frame's contact point to the end and carry him nowhere, and the run-up
// shots 3 and 16 hold it too but carry him up to the key frame (the plain
// taker stands well behind the ball) and nowhere after it; the actions a
// state tells apart by the running clip (15 against 26, 8 against 1, 3 and
// 16 against the style kicks) answer as themselves; the goal kick has its
// pass-from-the-spot motions (23 and 24).
TEST_F(Content, SetPieceKicksMeetTheBallWherePlaced)
{
    uint32_t table[MOT_SET_COUNT];
    for (int s = 0; s < MOT_SET_COUNT; s++)
        table[s] = motSetFile(s);
    motSetMotionSetTable(table, MOT_SET_COUNT);
    const struct {
        int set;
        std::vector<int> held, runUp, own;
    } packs[] = {
        {47, {0, 1, 4, 13, 14, 18}, {3, 16}, {15, 26, 1, 3, 16}},
        {48, {0, 2}, {3, 16}, {8, 3, 16}},
        {49, {1}, {}, {1, 8}},
        {50, {13}, {}, {13}},
        {52, {18}, {}, {18}},
        {53, {4}, {}, {4}},
        {54, {14}, {}, {15, 14}},
        {57, {}, {}, {23}},
    };
    for (const auto &pk : packs) {
        install(4, motSetFile(pk.set));
        for (const std::vector<int> *list : {&pk.held, &pk.runUp}) {
            for (int type : *list) {
                SCOPED_TRACE(testing::Message() << "set " << pk.set << " type " << type);
                uint16_t id = motSpecialMotionFor(uint16_t(type));
                const MotionRecord &r = *motGetClip(id);
                int16_t key[3], end[3];
                uint8_t kind;
                motContactPoint(id, r.keyFrame, &kind, key);
                motContactPoint(id, int(motFrameCount(id) / 2), &kind, end);
                for (int j = 0; j < 3; j++)
                    EXPECT_EQ(key[j], end[j]);
                uint32_t count = 0;
                const uint8_t *d = motGetClipData(id, &count);
                ASSERT_GT(count, 0u);
                // Samples are two clip frames apart; the key frame byte is
                // in the same two-frame units.
                bool runs = list == &pk.runUp;
                for (uint32_t i = 0; i < count; i++) {
                    if (runs && i < r.keyFrame) {
                        EXPECT_GT(d[2 * i + 1], 0) << "sample " << i;
                    } else if (!runs || i > r.keyFrame) {
                        EXPECT_EQ(d[2 * i + 1], 0) << "sample " << i;
                    }
                }
            }
        }
        for (int type : pk.own) {
            uint16_t id = motSpecialMotionFor(uint16_t(type));
            ASSERT_NE(id, MOT_ID_NONE) << "set " << pk.set << " type " << type;
            EXPECT_EQ(motSpecialActionOf(id), type) << "set " << pk.set;
        }
    }
    EXPECT_NE(motSpecialMotionFor(24), MOT_ID_NONE);
}

// A free kick loads the pack of its taker's style (0-7): it holds what that
// taker, his partner and the wall start, and the wall's loops and entries
// and the kicks the run-up tells apart read back as themselves.
TEST_F(Content, EachFreeKickStyleFindsItsActionsInItsPack)
{
    uint32_t table[MOT_SET_COUNT];
    for (int s = 0; s < MOT_SET_COUNT; s++)
        table[s] = motSetFile(s);
    motSetMotionSetTable(table, MOT_SET_COUNT);
    const std::vector<int> every = {0, 2, 6, 7, 9, 10, 17, 28, 29, 32, 33, 34};
    const struct {
        int style, set;
        std::vector<int> own;
    } styles[] = {
        {0, 48, {11, 23, 27, 3, 16, 8}}, {1, 56, {11, 23, 27, 3, 22, 8}}, {2, 51, {12, 5}},
        {3, 52, {12, 24, 18, 5, 8}},     {4, 49, {12, 24, 1, 5, 8}},      {5, 50, {12, 24, 13, 27, 5, 8}},
        {6, 53, {12, 24, 4, 27, 5, 8}},  {7, 54, {12, 24, 15, 14, 5, 8}},
    };
    for (const auto &st : styles) {
        install(4, motSetFile(st.set));
        std::set<uint16_t> ids;
        for (const std::vector<int> *list : {&every, &st.own}) {
            for (int type : *list) {
                SCOPED_TRACE(testing::Message() << "style " << st.style << " type " << type);
                uint16_t id = motSpecialMotionFor(uint16_t(type));
                ASSERT_GE(id, MOT_ID_SPECIAL_FIRST);
                ASSERT_LE(id, 1499);
                EXPECT_EQ(motSpecialActionOf(id), type);
                ids.insert(id);
            }
        }
        EXPECT_EQ(ids.size(), every.size() + st.own.size()) << "style " << st.style;
    }
}

// Ground kicks: at the key frame the contact point lies 40-90 in front of
// the player at ball height (-28 +- 20); mirrored, it is the same point
// reflected in the player's centre line.  (The kicks chosen for a raised
// ball meet it higher: ContactHeightsFitTheirFamilies.)
TEST_F(Content, GroundKickContactInFront)
{
    int kicks = 0;
    for (const MotCatRow &row : kMotCatalogue) {
        if (row.arch != MA_KICK || motStrikeReachY(row.id) != 0)
            continue;
        const MotionRecord &r = *motGetClip(row.id);
        for (uint16_t facing : {uint16_t(0), uint16_t(16384), uint16_t(40000)}) {
            MotContactSample s = {row.id, motRecTime(r.keyFrame), facing, 0, 1000.0f, 0.0f, -500.0f, 1.0f};
            float p[3], m[3];
            motSampleContact(p, s);
            s.mirror = 1;
            motSampleContact(m, s);
            float fx = motCos16(facing), fz = -motSin16(facing);
            float rx = motSin16(facing), rz = motCos16(facing);
            float fwd = (p[0] - 1000.0f) * fx + (p[2] + 500.0f) * fz;
            float side = (p[0] - 1000.0f) * rx + (p[2] + 500.0f) * rz;
            float mfwd = (m[0] - 1000.0f) * fx + (m[2] + 500.0f) * fz;
            float mside = (m[0] - 1000.0f) * rx + (m[2] + 500.0f) * rz;
            SCOPED_TRACE(testing::Message() << "motion " << row.id << " facing " << facing);
            EXPECT_GE(fwd, 40.0f);
            EXPECT_LE(fwd, 90.0f);
            EXPECT_NEAR(p[1], -28.0f, 20.0f);
            EXPECT_NEAR(mfwd, fwd, 0.01f);
            EXPECT_NEAR(mside, -side, 0.01f);
            EXPECT_FLOAT_EQ(m[1], p[1]);
        }
        // The track agrees with the skeleton posed at the key frame.
        MotPose pose;
        motSampleClipPose(row.id, motRecTime(r.keyFrame), 0, &pose);
        float local[3], foot[3];
        motBoneContactLocal(MOT_BONE_FOOT_R, local);
        motPoseBonePoint(pose, MOT_BONE_FOOT_R, local, foot);
        int16_t t[3];
        uint8_t kind;
        motContactPoint(row.id, r.keyFrame, &kind, t);
        EXPECT_EQ(kind, MOT_BONE_FOOT_R);
        EXPECT_NEAR(foot[1], t[1], 1.0f) << row.id;
        EXPECT_NEAR(foot[2], t[2], 1.0f) << row.id;
        // Mirrored, the left foot does the right foot's work on the other side.
        motSampleClipPose(row.id, motRecTime(r.keyFrame), 1, &pose);
        motPoseBonePoint(pose, MOT_BONE_FOOT_L, local, foot);
        EXPECT_NEAR(foot[0], -t[0], 1.0f) << row.id;
        EXPECT_NEAR(foot[1], t[1], 1.0f) << row.id;
        EXPECT_NEAR(foot[2], t[2], 1.0f) << row.id;
        kicks++;
    }
    EXPECT_GT(kicks, 100);
}

// Each family of ball-contact clips meets the ball where its clips are
// chosen for it: ground kicks, passes and touches at a ground ball's centre,
// raised kicks and volleys between the knee mark and the hips, the high
// strikes at chest height, the jumping side volley above the shoulders, the
// headers at the head.  The contact frame lies inside the clip, the track
// says where the foot really is at it, and a ball-meeting clip holds the
// point from time 0 (the planners read it there).
TEST_F(Content, ContactHeightsFitTheirFamilies)
{
    const struct Family {
        const char *name;
        std::vector<uint16_t> ids;
        int yLow, yHigh;   // contact-track y band (negative up)
        int contactAt;     // the clip frame of the contact; -1 any
    } families[] = {
        {"ground kicks and passes", {9, 10, 11, 13, 14, 256, 260, 265, 608, 805, 865}, -44, -12, -1},
        {"run-on touches", {77, 78, 80, 82, 83, 85}, -44, -12, -1},
        {"drags", {102, 115, 360, 581}, -44, -12, 12},
        {"touch of a bouncing ball", {65}, -44, -12, 12},
        {"kicks of a ball above the knee",
         {225, 230, 231, 232, 233, 240, 241, 244, 245, 262, 263, 264, 503, 737},
         -160,
         -112,
         -1},
        {"raised strikes", {466, 710, 720, 721, 722, 766, 772, 948}, -250, -60, -1},
        {"knee-hip volleys", {123, 153, 451, 674, 678, 758, 786, 788, 789, 790, 802, 806}, -250, -60, -1},
        {"chest-high strikes",
         {242, 677, 714, 715, 716, 767, 770, 780, 791, 793, 803, 804, 807, 953, 969, 970, 277, 278},
         -380,
         -220,
         -1},
        {"jumping side volley", {276}, -480, -420, -1},
        {"first-time contacts",
         {158, 159, 160, 165, 166, 167, 168, 169, 170, 171, 172, 173, 177, 178, 179, 359, 800, 868, 869, 870, 871},
         -280,
         -250,
         -1},
        {"low first-time contacts", {161, 162, 163, 174, 175, 176}, -190, -160, -1},
        {"headers", {15, 16, 17, 18, 457, 497, 763, 764, 765}, -540, -400, -1},
    };
    for (const Family &f : families) {
        for (uint16_t id : f.ids) {
            SCOPED_TRACE(testing::Message() << f.name << ": motion " << id);
            const MotionRecord &r = *motGetClip(id);
            int key = 2 * r.keyFrame;
            EXPECT_GT(key, 0);
            EXPECT_LT(key, int(motFrameCount(id)));
            if (f.contactAt >= 0) {
                EXPECT_EQ(key, f.contactAt);
            }
            int16_t start[3], at[3];
            uint8_t kind = 0;
            motContactPoint(id, 0, &kind, start);
            motContactPoint(id, r.keyFrame, &kind, at);
            EXPECT_GE(at[1], f.yLow);
            EXPECT_LE(at[1], f.yHigh);
            EXPECT_LT(at[2], 0) << "the contact lies ahead of the body";
            bool head = kind == MOT_BONE_HEAD;
            EXPECT_TRUE(head || kind == MOT_BONE_FOOT_R) << int(kind);
            MotPose pose;
            motSampleClipPose(id, float(key), 0, &pose);
            float local[3], pt[3];
            motBoneContactLocal(kind, local);
            motPoseBonePoint(pose, kind, local, pt);
            EXPECT_NEAR(pt[1], at[1], 2.0f);
            // The leg blocks among the strikes (716, 722) are tackles: their
            // foot moves to the contact.
            bool tackle = std::any_of(std::begin(kMotCatalogue), std::end(kMotCatalogue),
                                      [&](const MotCatRow &c) { return c.id == id && c.arch == MA_TACKLE; });
            if ((id < 783 || id > 791 || id == 784 || id == 789) && !tackle) {
                EXPECT_EQ(start[1], at[1]) << "a ball-meeting clip holds its point";
            }
        }
    }
}

// The height bands of the high-ball choices meet: a ball above the knee mark
// is met by 231, or by 970 once it is 96 above 231's contact, and each takes
// it inside its own window (231 up to 232 high and 96 above its contact, 970
// from 40 above to 74 below); 264 takes a ball from just above the knee mark
// (64 above to 48 below its contact), and so do 244, 245 and 263 (up to 32
// below theirs) with 242 above them; 772 can give way to the lower 499 and
// the higher 948 by 40 either way, and 805 to 466 for a ball 128 higher.
TEST_F(Content, HighBallChoicesFindAClipForEveryHeight)
{
    auto height = [](uint16_t id) {
        int16_t e[3];
        uint8_t kind;
        motContactPoint(id, 0, &kind, e);
        return float(e[1]);
    };
    float h231 = height(231), h970 = height(970), h264 = height(264);
    for (int y = -100; y >= -330; y -= 10) {
        SCOPED_TRACE(testing::Message() << "ball at " << y);
        float Y = float(y);
        if (Y < h231 - 96.0f) {
            EXPECT_TRUE(Y >= h970 - 40.0f && Y <= h970 + 74.0f) << "970 at " << h970;
        } else {
            EXPECT_TRUE(Y >= -232.0f && Y >= h231 - 96.0f) << "231 at " << h231;
        }
    }
    EXPECT_TRUE(-100.0f >= h264 - 64.0f && -100.0f <= h264 + 48.0f) << h264;
    // The reversing and turning kicks: 244, 245 and 263 from the knee mark
    // (a ball up to 32 below their contact), 242 for a ball more than 96
    // above 244's contact (from its contact to 32 above).  The edges: the
    // knee mark up to 104, and 232 to 240 where 242 takes over.
    float h244 = height(244), h242 = height(242);
    for (int y : {-96, -100, -104, -216, -224, -228, -232, -236, -240, -248}) {
        SCOPED_TRACE(testing::Message() << "ball at " << y);
        float Y = float(y);
        if (y >= -104) {
            for (uint16_t id : {244, 245, 263})
                EXPECT_LE(Y, height(id) + 32.0f) << "motion " << id << " at " << height(id);
        }
        if (Y < h244 - 96.0f) {
            EXPECT_TRUE(Y >= h242 - 32.0f && Y <= h242) << "242 at " << h242;
        } else {
            EXPECT_TRUE(Y >= h244 - 96.0f && Y <= h244 + 32.0f) << "244 at " << h244;
        }
    }
    float h772 = height(772);
    EXPECT_GT(height(499), h772);
    EXPECT_LT(height(948), h772);
    EXPECT_GT(-28.0f, h772 + 40.0f) << "a ground ball is 40 below 772's contact";
    EXPECT_LT(height(466), height(805) - 128.0f);
}

// The clips that meet the ball state one contact point through the clip:
// where the foot or head meets the ball at the key frame, so that a run
// planned from the point at time 0 meets the ball at the contact.  Tackles
// and slides keep their moving foot.
TEST_F(Content, BallMeetingClipsHoldTheirContactPoint)
{
    int held = 0, moving = 0;
    for (const MotCatRow &row : kMotCatalogue) {
        const MotionRecord &r = *motGetClip(row.id);
        if (r.keyFrame == 0)
            continue;
        int16_t start[3], key[3];
        uint8_t kind;
        motContactPoint(row.id, 0, &kind, start);
        motContactPoint(row.id, r.keyFrame, &kind, key);
        bool same = start[0] == key[0] && start[1] == key[1] && start[2] == key[2];
        SCOPED_TRACE(testing::Message() << "motion " << row.id);
        if (row.arch == MA_KICK || row.arch == MA_HEADER || row.arch == MA_RECEIVE) {
            EXPECT_TRUE(same);
            held++;
        } else if (row.arch == MA_TACKLE || row.arch == MA_SLIDE) {
            EXPECT_FALSE(same);
            moving++;
        }
    }
    EXPECT_GT(held, 100);
    EXPECT_GT(moving, 10);
}

// The running headers and the jumping receptions meet the ball with the
// forehead at their key frame, in front of the body, each at its own height:
// the high header (17) above the low one (16), the lower side header (497)
// below the other (15), the receptions 763 and 764 above the standing head
// (level 464) and within the 528 the reception lets them reach.  They carry
// the player at his full pace up to the contact, so a plan from a run-up
// meets a ball that does not drop onto his head.  The headers are aerial,
// but only 18 has the walking-pace cap of kind 6; the strikes of the 763
// family are ball contacts (the reception names 763 and 764 beside the
// aerial motions, so they are not aerial themselves).
TEST_F(Content, RunningHeadersMeetTheBallAtTheHeadFromARunUp)
{
    motActorsCreate();
    std::map<uint16_t, int> y;
    for (const MotCatRow &row : kMotCatalogue) {
        if (row.arch != MA_HEAD_JUMP)
            continue;
        SCOPED_TRACE(testing::Message() << "motion " << row.id);
        const MotionRecord &r = *motGetClip(row.id);
        int16_t key[3];
        uint8_t kind = 0;
        motContactPoint(row.id, r.keyFrame, &kind, key);
        EXPECT_EQ(kind, MOT_BONE_HEAD);
        EXPECT_LT(key[2], -8) << "the forehead is ahead of the body";
        y[row.id] = key[1];
        float contact = motRecTime(r.keyFrame);
        int32_t travel = motDistanceToFrame(&motPlayers[3], row.id, 0.0f, contact, 1.0f);
        EXPECT_GE(travel, 250 * int32_t(r.keyFrame));
        std::printf("motion %u: head %d %d %d at %g, travel %d\n", row.id, key[0], key[1], key[2], contact, travel);
        uint8_t k = motRecKind(r);
        if (row.id == 18)
            EXPECT_EQ(k, MOT_KIND_HEADER);
        else if (row.id == 457 || (row.id >= 763 && row.id <= 765))
            EXPECT_EQ(k, MOT_KIND_STRIKE);
        else
            EXPECT_TRUE(k > MOT_KIND_HEADER && k <= MOT_KIND_DIVE) << int(k);
    }
    ASSERT_EQ(y.size(), 9u);
    EXPECT_LT(y[17], y[16] - 32);
    EXPECT_GT(y[497], y[15]);
    for (uint16_t id : {763, 764}) {
        EXPECT_LT(y[id], -464) << id;
        EXPECT_GE(y[id], -528) << id;
    }
}

// A speed-driven clip runs at the motion speed planned for it (the distance
// x speed divisor x 256 over the clip's own travel to its contact), spread
// along its travel: from its start to its contact frame the player covers
// the planned distance (to within two frames' steps) at the 60 and 50 Hz
// rates, and the plan stays in
// motionSpeed instead of giving way to the clip's own speed.
TEST_F(Content, PlannedClipCoversThePlannedDistance)
{
    motActorsCreate();
    motSetSpeedDriven([](uint16_t id) -> int32_t { return id == 226 || id == 13; });
    struct Case { uint16_t id; float rate, divisor, start; int32_t dist; };
    const Case cases[] = {
        {226, 1.0f, 256.0f, 0.0f, 150}, {226, 1.2f, 213.0f, 0.0f, 150}, {226, 1.0f, 256.0f, 6.0f, 90},
        {13, 1.0f, 256.0f, 0.0f, 400},  {13, 0.8f, 256.0f, 4.0f, 250},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "motion " << c.id << " rate " << c.rate << " from " << c.start);
        PlayerObject *p = &motPlayers[3];
        MotionInstance *mi = p->motion.get();
        mi->live = 1;
        motStart(mi, c.id, c.start);
        mi->rate = c.rate;
        float key = motRecTime(mi->record.keyFrame);
        int32_t travel = motDistanceToFrame(p, c.id, c.start, key, c.rate);
        ASSERT_GT(travel, 0);
        int32_t plan = int32_t(float(c.dist) * c.divisor * 256.0f / float(travel));
        p->motionSpeed = plan;
        float covered = 0.0f, largest = 0.0f;
        for (int f = 0; f < 60 && mi->time < key; f++) {
            motStepForward(mi);
            motDriveActor(p);
            EXPECT_EQ(p->motionSpeed, plan);
            float step = float(p->speed) / c.divisor;
            covered += step;
            largest = std::max(largest, step);
        }
        // Whole frames: the last one may pass the contact by part of a frame
        // and each frame takes the speed of the step it ends in.
        EXPECT_NEAR(covered, float(c.dist), 2.0f * largest);
        EXPECT_GT(largest, 0.0f);
    }
    // Without the hook every clip runs at its own speed.
    motSetSpeedDriven(nullptr);
    PlayerObject *p = &motPlayers[3];
    motStart(p->motion.get(), 226, 0.0f);
    p->motionSpeed = 50000;
    motStepForward(p->motion.get());
    motDriveActor(p);
    EXPECT_LT(p->speed, 50000);
    EXPECT_EQ(p->speed, p->motionSpeed);
}

// The planned speed is in run-speed units: planned at the contact planner's
// caps for a running player (top speed - 512 for 212, the full run 6400 for
// 217, 4096 for the pass 10, 2048 for the header 16), the clip carries him
// at nearly that speed every frame up to its contact (at 60 and 50 Hz), and
// a runner who meets the ball where his own pace takes him needs a plan
// within 1/7 of that pace.
TEST_F(Content, APlannedRunAtTheCapsKeepsARunnersPace)
{
    motActorsCreate();
    motSetSpeedDriven([](uint16_t id) -> int32_t { return actPlanMotionListed(id) ? 1 : 0; });
    struct Case { uint16_t id; int32_t cap; float rate, divisor; };
    const Case cases[] = {
        {212, 6400 - 512, 1.0f, 256.0f}, {217, 6400, 1.0f, 256.0f}, {217, 6400, 1.2f, 213.0f},
        {10, 4096, 1.0f, 256.0f},        {16, 2048, 1.0f, 256.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "motion " << c.id << " rate " << c.rate);
        PlayerObject *p = &motPlayers[3];
        MotionInstance *mi = p->motion.get();
        mi->live = 1;
        motStart(mi, c.id, 0.0f);
        mi->rate = c.rate;
        p->motionSpeed = c.cap;
        float key = motRecTime(mi->record.keyFrame);
        ASSERT_GT(key, 0.0f);
        int frames = 0;
        for (; frames < 60 && mi->time < key; frames++) {
            motStepForward(mi);
            motDriveActor(p);
            float perFrame = float(p->speed) / c.divisor, full = float(c.cap) / c.divisor;
            EXPECT_LE(perFrame, full);
            EXPECT_GE(perFrame, full * 0.85f) << "frame " << frames;
        }
        // A runner at the cap's pace: the ball lies where that pace takes him
        // by the contact.
        int32_t travel = motDistanceToFrame(p, c.id, 0.0f, key, c.rate);
        float dist = float(c.cap) / c.divisor * float(frames);
        int32_t plan = int32_t(dist * c.divisor * 256.0f / float(travel));
        EXPECT_GE(plan, c.cap);
        EXPECT_LE(plan, c.cap * 8 / 7);
    }
    motSetSpeedDriven(nullptr);
}

// A speed-driven clip played at half the rate takes twice the game frames to
// its contact, so its travel counts twice the steps and the planned speed for
// a distance halves.  A clip that runs at its own speed counts its two-frame
// steps whatever the rate: a non-planned kick's plan keeps the pace it was
// accepted at, or it is started from too far and falls short of the ball.
TEST_F(Content, TheTravelCountsTheGameFramesAtTheRateOfAPlannedClipOnly)
{
    motActorsCreate();
    motSetSpeedDriven([](uint16_t id) -> int32_t { return id == 226 ? 1 : 0; });
    PlayerObject *p = &motPlayers[3];
    float key = motRecTime(motGetClip(226)->keyFrame);
    int32_t whole = motDistanceToFrame(p, 226, 0.0f, key, 1.0f);
    int32_t half = motDistanceToFrame(p, 226, 0.0f, key, 0.5f);
    EXPECT_GE(whole, int32_t(key) * 200);
    EXPECT_LE(whole, int32_t(key) * 256);
    EXPECT_NEAR(float(half), 2.0f * float(whole), 256.0f);
    EXPECT_EQ(motDistanceToFrame(p, 226, key, key, 1.0f), 0);

    // 223 is no planned clip: its bytes + 1 per two-frame step.
    float key223 = motRecTime(motGetClip(223)->keyFrame);
    uint32_t count = 0;
    const uint8_t *d = motGetClipData(223, &count);
    ASSERT_TRUE(d != nullptr);
    int32_t steps = 0;
    for (int s = 0; s < int(key223 / 2.0f); s++)
        steps += int32_t(d[2 * std::min(s, int(count) - 1) + 1]) + 1;
    for (float rate : {1.0f, 0.5f, 1.2f})
        EXPECT_EQ(motDistanceToFrame(p, 223, 0.0f, key223, rate), steps) << rate;
    motSetSpeedDriven(nullptr);
}

// The flick kick 608 is started out of a dribbler's run at the clip's own
// pace.  Its start accepts a run speed up to the smaller of 90 % of the base
// speed and the contact run speed - 1024 (a runner near his top speed of
// 8218: 7194; the floor of 4352), over the clip's travel from frame 0 to the
// contact: a ball that far ahead of the foot at the contact time is taken.
// From the runner near top speed it must reach a ball rolling ahead of him
// at about the pace of a dribble (15 units a frame, 10 frames to the
// contact: 150), and from its first start (frame 6) the clip must carry the
// foot that far by the contact, to within the 48 units at which the trick
// takes the ball.  The slow runner's limit (the floor) stays above 75 so
// that the plan still starts his flick on a ball a stride ahead; his foot,
// carried the clip's fixed travel, passes such a ball: the plan bounds the
// distance from above only.
TEST_F(Content, TheFlickKickTakesABallRollingAheadOfARunner)
{
    motActorsCreate();
    motSetSpeedDriven([](uint16_t id) -> int32_t { return actPlanMotionListed(id) ? 1 : 0; });
    PlayerObject *p = &motPlayers[3];
    MotionInstance *mi = p->motion.get();
    mi->live = 1;
    motStart(mi, MOT_ID_FLICK_KICK, 6.0f);
    float key = motRecTime(mi->record.keyFrame);
    ASSERT_EQ(key, 16.0f);
    int32_t travel = motDistanceToFrame(p, MOT_ID_FLICK_KICK, 0.0f, key, 1.0f);
    int32_t cap90 = int32_t(mi->record.baseSpeed) * 90 / 100;
    auto reach = [&](int32_t runCap) { return float(std::min(cap90, runCap)) * float(travel) / 65536.0f; };
    EXPECT_GE(reach(7194), 140.0f);
    EXPECT_GE(reach(4352), 75.0f);
    float covered = 0.0f;
    for (int f = 0; f < 60 && mi->time < key; f++) {
        motStepForward(mi);
        motDriveActor(p);
        covered += float(p->speed) / 256.0f;
    }
    EXPECT_NEAR(covered, reach(7194), 48.0f);
    motSetSpeedDriven(nullptr);
}

// The dribble's run-on touches are planned to their contact at clip time 16
// from a start at clip time Q (the dribble pressure level, 0-4): the plan
// counts the frames the clip takes at its own rate from Q to 16, and the
// touch start sets the rate that brings the clip to its contact in that many
// frames.  With the contact anywhere else the clip plays at another pace
// than the one its travel was measured at: a contact at clip time 6 crawls
// at a sixth of its rate from Q = 4, and the rest of the clip then carries
// the dribbler on along his old heading for most of a second while the
// touched ball runs away in the new direction.
TEST_F(Content, RunOnTouchesPlayAtTheirOwnRateToTheirPlannedContact)
{
    for (uint16_t id : {77, 78, 80, 82, 83, 85, 87}) {
        const MotionRecord *r = motGetClip(id);
        ASSERT_TRUE(r != nullptr) << id;
        float base = motGetClipRate(id);
        float key = motRecTime(r->keyFrame);
        for (int q : {0, 2, 4}) {
            // The frames of 16 - Q clip time at the clip's rate (60 Hz).
            int32_t n = int32_t((float(16 - q) + base / 2.0f) / base);
            ASSERT_GT(n, 0) << id << " Q " << q;
            float rate = (key - float(q)) / float(n);
            EXPECT_NEAR(rate, base, 0.1f * base) << id << " Q " << q;
            // After the contact the clip ends within a stride or so.
            EXPECT_LE((float(motFrameCount(id)) - key) / rate, 16.0f) << id << " Q " << q;
        }
    }
}

// The kicks that meet a ball the player runs onto at exactly their contact
// (the dribble's run-on touches and the running contact kicks that keep the
// run their start aimed) swing the foot into the ball: a game frame's play
// before the contact (about 1.25 clip frames at a contact run's rate) the
// kicking foot, whose body point (its joint, radius 56) the contact pass
// tests, stands clear of the contact point.  An eased swing stood the foot
// some 40 units from it, and a ball rolling at the kicker met the foot's
// body point the frame before his kick and bounced off him instead.
TEST_F(Content, RunContactKicksSwingTheFootIntoTheContact)
{
    std::vector<uint16_t> ids(std::begin(kActStartSpeedMotions), std::end(kActStartSpeedMotions));
    ids.insert(ids.end(), {77, 78, 80, 82, 83, 85, 87});
    for (uint16_t id : ids) {
        const MotionRecord *r = motGetClip(id);
        ASSERT_TRUE(r != nullptr) << id;
        float key = motRecTime(r->keyFrame);
        uint8_t kind = 0;
        int16_t at[3];
        motContactPoint(id, r->keyFrame, &kind, at);
        ASSERT_EQ(kind, MOT_BONE_FOOT_R) << id;
        MotPose pose;
        motSampleClipPose(id, key - 1.25f, 0, &pose);
        const float joint[3] = {0.0f, 0.0f, 0.0f};
        float foot[3];
        motPoseBonePoint(pose, MOT_BONE_FOOT_R, joint, foot);
        float dx = foot[0] - float(at[0]), dy = foot[1] - float(at[1]), dz = foot[2] - float(at[2]);
        EXPECT_GT(std::sqrt(dx * dx + dy * dy + dz * dz), 56.0f) << id;
    }
}

// A speed-driven clip above 434 runs on the heading its plan set; any other
// clip there is turned by its direction byte (here 0: along the facing).
TEST_F(Content, APlannedClipKeepsThePlannedHeading)
{
    motActorsCreate();
    motSetSpeedDriven([](uint16_t id) -> int32_t { return id == 609 ? 1 : 0; });
    for (uint16_t id : {609, 608}) {
        PlayerObject *p = &motPlayers[3];
        MotionInstance *mi = p->motion.get();
        mi->live = 1;
        motStart(mi, id, 0.0f);
        p->facing = 0;
        p->heading = 5000;
        p->motionSpeed = 3000;
        motStepForward(mi);
        motDriveActor(p);
        EXPECT_EQ(p->heading, id == 609 ? 5000 : 0) << id;
    }
    motSetSpeedDriven(nullptr);
}

// 22 players and the referee on the pitch: all run to targets, turn, stop in
// the standing clip, then strike with a kick clip whose contact is where the
// ball is put.
TEST_F(Content, TwentyThreeActorsRunStopAndStrike)
{
    motActorsCreate();
    for (int i = 0; i < MOT_ACTOR_COUNT; i++) {
        PlayerObject *p = &motPlayers[i];
        p->posX = float((i % 6) * 2000 - 5000);
        p->posZ = float((i / 6) * 2000 - 3000);
        p->tiredness = uint8_t(i * 3);
        p->facing = p->heading = uint16_t(i * 2849);
        p->motion->live = 1;
        motStart(p->motion.get(), MOT_ID_STAND, 0.0f);
    }
    float tx[MOT_ACTOR_COUNT], tz[MOT_ACTOR_COUNT];
    for (int i = 0; i < MOT_ACTOR_COUNT; i++) {
        tx[i] = motPlayers[i].posX + float((i % 3) - 1) * 1800.0f;
        tz[i] = motPlayers[i].posZ + float(((i / 3) % 3) - 1) * 1500.0f + 300.0f;
    }
    bool done[MOT_ACTOR_COUNT] = {};
    for (int f = 0; f < 240; f++) {
        for (int i = 0; i < MOT_ACTOR_COUNT; i++) {
            PlayerObject *p = &motPlayers[i];
            float dx = tx[i] - p->posX, dz = tz[i] - p->posZ;
            int32_t dist = int32_t(std::sqrt(dx * dx + dz * dz));
            uint16_t dir = uint16_t(int32_t(std::lround(std::atan2(-dz, dx) * 32768.0 / 3.14159265358979)));
            motMovePlayer(p, dir, dir, 6400, dist);
            ASSERT_LE(p->speed, motFullSpeed(p));
            motStepForward(p->motion.get());
            if (p->speed >= 128) {
                // Running legs keep cycling: the clip never sits at its end.
                EXPECT_NE(p->motion->frameNo, MOT_FRAME_ENDED) << "actor " << i << " clip " << p->motion->motionId;
            }
            motUpdatePose(p);
            float v = float(p->speed) / MOT_SPEED_DIVISOR;
            p->posX += motCos16(p->heading) * v;
            p->posZ -= motSin16(p->heading) * v;
            if (dist < 24 && p->speed == 0)
                done[i] = true;
        }
        motSeparatePlayers();
    }
    for (int i = 0; i < MOT_ACTOR_COUNT; i++) {
        EXPECT_TRUE(done[i]) << "actor " << i;
        EXPECT_EQ(motPlayers[i].motion->motionId, MOT_ID_STAND) << i;
        // Standing: the head is up, the feet on the ground.
        float head[3];
        motBoneWorld(&motPlayers[i], MOT_BONE_HEAD, nullptr, head);
        EXPECT_LT(head[1], -400.0f) << i;
    }
    // Strike: a pass clip's foot meets a ball placed at the track's point.
    PlayerObject *p = &motPlayers[7];
    MotionInstance *mi = p->motion.get();
    motStart(mi, MOT_ID_PAD_SHORT_PASS, 0.0f);
    MotContactSample s = {13, motRecTime(mi->record.keyFrame), p->facing, 0, p->posX, p->posY, p->posZ, 1.0f};
    float ball[3];
    motSampleContact(ball, s);
    int strikes = 0;
    for (int f = 0; f < 60 && !motIsFinished(mi); f++) {
        motStepForward(mi);
        if (motIsAtKeyFrame(mi)) {
            strikes++;
            motUpdatePose(p);
            float local[3], foot[3];
            motBoneContactLocal(MOT_BONE_FOOT_R, local);
            motBoneWorld(p, MOT_BONE_FOOT_R, local, foot);
            EXPECT_NEAR(foot[0], ball[0], 2.0f);
            EXPECT_NEAR(foot[1], ball[1], 2.0f);
            EXPECT_NEAR(foot[2], ball[2], 2.0f);
        }
    }
    EXPECT_EQ(strikes, 1);
    EXPECT_TRUE(motIsFinished(mi));
    EXPECT_EQ(motWatchdogStep(1000), 0);
}

TEST_F(Content, WatchdogReportsAStuckActor)
{
    motActorsCreate();
    PlayerObject *p = &motPlayers[4];
    p->motion->live = 1;
    p->actState = ACT_ST_CROSS;
    motStart(p->motion.get(), MOT_ID_PAD_SHORT_PASS, 0.0f);   // ends, nothing moves him on
    for (int f = 0; f < 60; f++)
        motStepForward(p->motion.get());
    int reports = 0;
    for (int f = 0; f < 700; f++)
        reports += motWatchdogStep(600);
    EXPECT_EQ(reports, 1);   // once, in every build
}

}  // namespace

namespace {

// The back walk 816 steps backward: the clip speed keeps the heading
// opposite the facing (mirrored or not), so a player backing toward a point
// keeps backing toward it.  A forward walk keeps the heading on the facing.
TEST_F(Content, BackwardClipsHeadOppositeTheFacing)
{
    motActorsCreate();
    PlayerObject *p = &motPlayers[4];
    MotionInstance *mi = p->motion.get();
    mi->live = 1;
    struct Row {
        uint16_t id;
        uint16_t offset;
    } rows[] = {{816, 32768}, {808, 0}};
    for (const Row &r : rows) {
        for (int mirror = 0; mirror < 2; mirror++) {
            motStart(mi, r.id, 0.0f);
            mi->mirror = uint8_t(mirror);
            for (float t : {0.0f, 6.0f, 12.0f}) {
                mi->time = t;
                p->facing = 10000;
                p->heading = 0;
                motApplyClipSpeed(p);
                EXPECT_EQ(p->heading, uint16_t(10000 + r.offset)) << r.id << " mirror " << mirror << " time " << t;
            }
        }
    }
}

}  // namespace

// After the contact a ground kick's foot comes back under the body: at no
// later frame does it reach farther ahead than where it met the ball.  A kicker
// runs on behind his own pass, and once the ball's touch lock has run out a
// foot swinging on ahead of him meets it again (a ground pass from the
// dribble was met by the kicker's follow-through 154 units ahead of him ten
// frames after the kick, and never reached the team-mate).
TEST_F(Content, AKickFollowThroughNeverReachesPastTheContact)
{
    int kicks = 0;
    for (const MotCatRow &row : kMotCatalogue) {
        if (row.arch != MA_KICK || motStrikeReachY(row.id) != 0)
            continue;
        const MotionRecord &r = *motGetClip(row.id);
        if (r.keyFrame == 0)
            continue;
        kicks++;
        float local[3], foot[3];
        motBoneContactLocal(MOT_BONE_FOOT_R, local);
        auto ahead = [&](float t) {
            MotPose pose;
            motSampleClipPose(row.id, t, 0, &pose);
            motPoseBonePoint(pose, MOT_BONE_FOOT_R, local, foot);
            return -foot[2];
        };
        float key = motRecTime(r.keyFrame);
        float atContact = ahead(key);
        // 8 units of slack: in the keeper's long kicks 429 and 937 the key
        // frame falls between two stored poses, and the follow-through pose
        // just after it stands about 6 ahead of the sample at the key frame.
        float farthest = atContact;
        for (float t = key; t <= float(r.frameCopy); t += 1.0f)
            farthest = std::max(farthest, ahead(t));
        EXPECT_LE(farthest, atContact + 8.0f) << "motion " << row.id;
    }
    EXPECT_GT(kicks, 40);
}
