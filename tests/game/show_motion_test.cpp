// The ceremony show's preload of a shot's style set: read from the data set
// into the staging bank once, made the generic-motion style set when its
// shot starts, not read again while it is in either bank, and a file that
// will not load lets the show go on without asking for it every frame.
#include <gtest/gtest.h>

#include <vector>

#include "core/heap.h"
#include "fs/loader.h"
#include "prg/camera/demo_player.h"
#include "prg/camera/show.h"
#include "prg/game/demo_shows.h"
#include "prg/game/show_motion.h"
#include "prg/motion/motion.h"
#include "prg/motion/motion_files.h"
#include "prg/motion/motion_internal.h"
#include "tests/camera/show_staging.h"
#include "tests/support/testkit.h"

namespace {

struct Reads {
    std::vector<uint32_t> ids;
    std::vector<uint8_t>  bytes;
};

bool dataSetRead(uint32_t fileId, const uint8_t **data, size_t *size, void *user)
{
    Reads &r = *static_cast<Reads *>(user);
    r.ids.push_back(fileId);
    uint32_t n = 0;
    void *entry = tkDataSetEntry("0_TEXT.AFS", fsFileIndex(fileId), &n);
    if (!entry || n == 0) {
        memFree(entry);
        return false;
    }
    r.bytes.assign(static_cast<uint8_t *>(entry), static_cast<uint8_t *>(entry) + n);
    memFree(entry);
    *data = r.bytes.data();
    *size = r.bytes.size();
    return true;
}

class ShowMotion : public ::testing::Test {
protected:
    void SetUp() override
    {
        tkHeapFresh();
        uint32_t probe = 0;
        void *p = tkDataSetEntry("0_TEXT.AFS", fsFileIndex(MOT_FILE_SHOW_FIRST), &probe);
        memFree(p);
        if (!p)
            GTEST_SKIP() << "no data set";
        motTableResetForTests();
        motSetBankReader(dataSetRead, &reads);
    }
    void TearDown() override
    {
        motSetBankReader(nullptr, nullptr);
        motTableResetForTests();
    }
    Reads reads;
};

TEST_F(ShowMotion, TheShotsStyleSetIsStagedThenCommittedAndReadOnce)
{
    const uint32_t shot4 = 0x10026, shot9 = 0x10029, missing = 0x1fff0;

    // Asked for ahead of its shot: staged, the style set untouched.
    EXPECT_EQ(gameShowPreloadMotions(shot4, 0, 0), 1);
    EXPECT_EQ(motGetBankFile(6), shot4);
    EXPECT_EQ(motGetBankFile(5), 0u);
    EXPECT_EQ(gameShowPreloadMotions(shot4, 0, 0), 1);
    // At its shot's start it becomes the style set, with the gestures in.
    EXPECT_EQ(gameShowPreloadMotions(shot4, 0, 1), 1);
    EXPECT_EQ(motGetBankFile(5), shot4);
    EXPECT_EQ(motGetBankFile(6), 0u);
    EXPECT_GT(motFrameCount(1434), 90u);
    // The next shots of the same file (4-8) find it in.
    EXPECT_EQ(gameShowPreloadMotions(shot4, 0, 0), 1);
    EXPECT_EQ(gameShowPreloadMotions(shot4, 0, 1), 1);
    EXPECT_EQ(reads.ids, std::vector<uint32_t>{shot4});

    // Shot 9's file is read when it is first asked for, and goes in at once
    // when its own shot asks without a look-ahead.
    EXPECT_EQ(gameShowPreloadMotions(shot9, 0, 1), 1);
    EXPECT_EQ(motGetBankFile(5), shot9);
    EXPECT_EQ(reads.ids, (std::vector<uint32_t>{shot4, shot9}));

    // A file the data set lacks: tried once, the style set kept.
    EXPECT_EQ(gameShowPreloadMotions(missing, 0, 1), 1);
    EXPECT_EQ(gameShowPreloadMotions(missing, 0, 0), 1);
    EXPECT_EQ(motGetBankFile(5), shot9);
    EXPECT_EQ(reads.ids, (std::vector<uint32_t>{shot4, shot9, missing}));
}

// A load starts only while the loader is idle (the scene streams through
// it too): a busy loader holds the start and reads nothing, but a file
// already staged is committed without waiting for it.
TEST_F(ShowMotion, ABusyLoaderHoldsTheStartButNotTheCommit)
{
    const uint32_t shot4 = 0x10026, shot9 = 0x10029;
    fsSystemInit(0);   // requests to ask with; none is serviced here
    ASSERT_EQ(gameShowPreloadMotions(shot4, 0, 0), 1);
    ASSERT_EQ(fsLoad(MOT_FILE_SHOW_FIRST, nullptr, nullptr, 0), 1);
    ASSERT_FALSE(fsLoadAllIdle());
    EXPECT_EQ(gameShowPreloadMotions(shot9, 0, 0), 0);
    EXPECT_EQ(motGetBankFile(6), shot4);
    EXPECT_EQ(gameShowPreloadMotions(shot4, 0, 1), 1);
    EXPECT_EQ(motGetBankFile(5), shot4);
    EXPECT_EQ(gameShowPreloadMotions(shot9, 0, 1), 0);
    fsLoadCancelQueued();
    EXPECT_EQ(gameShowPreloadMotions(shot9, 0, 1), 1);
    EXPECT_EQ(motGetBankFile(5), shot9);
    EXPECT_EQ(reads.ids, (std::vector<uint32_t>{shot4, shot9}));
}

// Every motion a shot's placements start is in the fixed banks or in the
// style set its preload commits, for the show types of each file variant,
// and starts inside its clip; the squad's gestures while the trophy is
// shown (shots 4-11) are the set's own 1434-1442.
TEST_F(ShowMotion, EveryPlacedMotionIsInItsShotsStyleSet)
{
    for (int32_t bank : {0, 1, 2, 3}) {
        motSetBankFile(bank, motFixedBankFile(bank));
        ASSERT_EQ(motLoadBank(bank), 1) << bank;
    }
    ASSERT_TRUE(tkShowStagingTake());
    const int32_t types[] = {1, 5, 7, 8, 12, 13};
    int32_t gestures = 0;
    for (int32_t type : types)
        for (int32_t n = 0; n < RPL_SHOW_SHOTS; n++) {
            SCOPED_TRACE(testing::Message() << "type " << type << " shot " << n);
            const RplShowShot &shot = *rplShowShotOf(n);
            uint32_t file = shot.motionFile + uint32_t(rplShowFileVariant(type, shot.propSet));
            ASSERT_GE(file, MOT_FILE_SHOW_FIRST);
            ASSERT_LE(file, MOT_FILE_SHOW_LAST);
            ASSERT_EQ(gameShowPreloadMotions(file, 0, 1), 1);
            ASSERT_EQ(motGetBankFile(5), file);
            const RplShowPlacement *table = rplShowPlacementTable(shot.placements);
            ASSERT_NE(table, nullptr);
            for (int32_t k = 0; k < RPL_SHOW_SLOTS; k++) {
                uint16_t id = uint16_t(table[k].motion + ((table[k].flags & RPL_SHOW_PLACE_VARIANT)
                                                              ? rplShowMotionVariant(type, shot.propSet) : 0));
                ASSERT_GT(motFrameCount(id), uint32_t(table[k].startFrame)) << "record " << k << " motion " << id;
                if (n >= 4 && n <= 11 && k < 11) {
                    EXPECT_GE(id, 1434) << k;
                    EXPECT_LE(id, 1442) << k;
                    gestures++;
                }
            }
        }
    EXPECT_GT(gestures, 0);
}

// The demo player's clip recorded in a scene asks for its style set: the
// set's file goes into bank 5.
TEST_F(ShowMotion, TheDemoPlayerLoadsAClipsStyleSetIntoTheStyleBank)
{
    uint32_t table[MOT_SET_COUNT];
    for (int32_t s = 0; s < MOT_SET_COUNT; s++)
        table[s] = motSetFile(s);
    motSetMotionSetTable(table, MOT_SET_COUNT);
    gameDemoServicesInstall();
    ASSERT_NE(rplDemoServices.styleSetLoad, nullptr);
    rplDemoServices.styleSetLoad(70);
    EXPECT_EQ(motGetBankFile(5), motSetFile(70));
    EXPECT_GT(motFrameCount(1434), 0u);
    motSetMotionSetTable(nullptr, 0);
}

}  // namespace
