// The stadium cuts' crowd props: each set loads its resource, takes its
// placement lists, makes the displays' figures (scaled, dressed by their
// place from the list's end) and frees without trace.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/heap.h"
#include "fs/loader.h"
#include "gfx/gfx.h"
#include "gfx/tex.h"
#include "prg/entrance/ent_local.h"
#include "prg/model/model.h"
#include "prg/scene/scene.h"
#include "prg/scenes/props/prop_files.h"
#include "prg/scenes/props/props.h"
#include "tests/support/testkit.h"
#include "tools/mkdata/model/gen_props_file.h"

namespace {

enum : int32_t { AREA = 10 };

class CrowdProps : public ::testing::Test {
protected:
    void SetUp() override
    {
        tkHeapFresh();
        memAreaDestroy(AREA);
        ASSERT_NE(memAreaCreate(AREA), nullptr);
        gfxTexRegistryInit();
        mdlStartup();
        uint32_t n = 0;
        const uint32_t *table = phsSceneFileTable(&n);
        phsSceneFileTableSet(table, n);
        phsPropSetSelect(AREA);
    }
    void TearDown() override
    {
        memAreaDestroy(AREA);
        gfxTexRegistryShutdown();
    }
    // Runs the set's load steps with the loader's answer: the resource's
    // content put into the area as the set's callback gets it.
    void load(uint8_t set, const std::vector<uint8_t> &bytes)
    {
        ASSERT_FALSE(scnPropsLoadStep(set));   // the file is asked for
        fsLoadCancelQueued();
        uint8_t *block = static_cast<uint8_t *>(memAllocIn(AREA, uint32_t(bytes.size())));
        ASSERT_NE(block, nullptr);
        std::memcpy(block, bytes.data(), bytes.size());
        LoadCallbackRecord rec{};
        rec.result.set(block);
        rec.resultSize = uint32_t(bytes.size());
        phsPropSetLoaded(&rec);
        bool done = false;
        for (int step = 0; step < 4 && !done; step++)
            done = scnPropsLoadStep(set);
        ASSERT_TRUE(done);
    }
};

// The figures of each placement list of the mkdata content: 2 rows of 6, 2 of 4.
const uint32_t kListCount[2] = {12, 8};

TEST_F(CrowdProps, EachSetLoadsItsResourceTakesItsListsAndFreesWithoutTrace)
{
    struct Case {
        uint8_t set;
        uint32_t sceneFile;       // the set's resource
        int32_t slot0, slot1;     // placement list of each placement slot, -1 none
        bool figures;             // a display set: its list's figures placed
        int32_t table;            // the figure texture table
    };
    static const Case kCases[] = {
        {0, 40, 0, 1, false, 0},  {3, 43, 0, 1, false, 0},   {4, 44, -1, -1, true, 0},
        {6, 45, -1, -1, true, 1}, {7, 45, -1, -1, true, 1},  {9, 46, 0, -1, true, 0},
        {23, 53, 0, -1, true, 0}, {24, 54, 1, -1, true, 0},  {25, 54, 1, -1, true, 0},
        {27, 55, 0, -1, true, 0},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(testing::Message() << "set " << int(c.set));
        const uint32_t live = memAreaLiveCount(AREA), freeSize = memAreaFreeSize(AREA);
        std::vector<uint8_t> file;
        std::string why;
        ASSERT_EQ(scnPropsResource(c.set), c.sceneFile);
        ASSERT_EQ(phsSceneFileId(c.sceneFile), PHS_FILE_CROWD_FIRST + (c.sceneFile - 40));
        ASSERT_TRUE(mkCrowdSetFile(c.sceneFile - 40, &file, &why)) << why;
        load(c.set, file);
        EXPECT_EQ(gfxTexRefCount(PHS_CROWD_TEXTURE_FIRST), 1u);
        scnPropsPlace(c.set);
        for (int32_t s = 0; s < 2; s++) {
            int32_t want = s == 0 ? c.slot0 : c.slot1;
            const void *got = scnPropsPlacement(s);
            if (want < 0) {
                EXPECT_EQ(got, nullptr) << "slot " << s;
                continue;
            }
            ASSERT_NE(got, nullptr) << "slot " << s;
            uint32_t n = 0;
            std::memcpy(&n, got, 4);
            EXPECT_EQ(n, kListCount[want]) << "slot " << s;
        }
        uint32_t list = c.set & 1u;
        int32_t placed = c.figures ? int32_t(kListCount[list]) : 0;
        ASSERT_EQ(scnPropsPlacedCount(), placed);
        EXPECT_EQ(objPlacedModels()->slots, c.figures ? placed : 0);
        if (c.figures) {
            // Dressed from the list's end: the last figure takes the pair
            // the first figure of a four-pair cycle would.
            const EntPlacedFigure *last = scnPropsPlaced(placed - 1);
            const EntPlacedFigure *before = scnPropsPlaced(placed - 2);
            uint16_t firstPair0 = c.table ? uint16_t(36346) : uint16_t(36340);
            EXPECT_EQ(last->texture[0], firstPair0);
            EXPECT_EQ(last->texture[1], 36341);
            EXPECT_EQ(before->texture[0], c.table ? uint16_t(36344) : uint16_t(36342));
            // Each figure is drawn at 0.390625 of its model's size, where
            // its list puts it.
            for (int32_t k = 0; k < placed; k++) {
                const EntPlacedFigure *f = scnPropsPlaced(k);
                ASSERT_NE(f->instance, nullptr);
                const GdMatrix &m = f->instance->matrix;
                float row = std::sqrt(m.m[0][0] * m.m[0][0] + m.m[0][1] * m.m[0][1] + m.m[0][2] * m.m[0][2]);
                EXPECT_NEAR(row, 0.390625f, 1e-5f) << "figure " << k;
                EXPECT_FLOAT_EQ(m.m[3][2], f->placement[2]) << "figure " << k;
                EXPECT_TRUE(f->instance->drawEnable) << "figure " << k;
            }
        }
        scnPropsFree(c.set);
        EXPECT_EQ(scnPropsPlacedCount(), 0);
        EXPECT_EQ(objPlacedModels()->slots, 0);
        EXPECT_EQ(scnPropsPlacement(0), nullptr);
        EXPECT_EQ(gfxTexRefCount(PHS_CROWD_TEXTURE_FIRST), 0u);
        EXPECT_EQ(memAreaLiveCount(AREA), live);
        EXPECT_EQ(memAreaFreeSize(AREA), freeSize);
    }
}

TEST_F(CrowdProps, NoSetLoadsNothingAndAListLongerThanItsBlockPlacesNoFigure)
{
    EXPECT_TRUE(scnPropsLoadStep(28)) << "set 28 is none: nothing to load";
    EXPECT_EQ(scnPropsPlacedCount(), 0);
    // A display list whose count runs past the data block's end.
    std::vector<uint8_t> file;
    std::string why;
    ASSERT_TRUE(mkCrowdSetFile(6, &file, &why)) << why;
    // The first list: its count, 12, then its first figure's x, -150.
    uint8_t want[8] = {12, 0, 0, 0};
    const float x0 = -150.0f;
    std::memcpy(&want[4], &x0, 4);
    bool damaged = false;
    for (size_t at = 0; at + 8 <= file.size() && !damaged; at += 4) {
        if (std::memcmp(&file[at], want, 8) == 0) {
            const uint32_t huge = 5000;
            std::memcpy(&file[at], &huge, 4);
            damaged = true;
        }
    }
    ASSERT_TRUE(damaged);
    load(8, file);
    EXPECT_EQ(scnPropsPlacedCount(), 0);
    scnPropsPlace(8);
    EXPECT_EQ(scnPropsPlacement(0), nullptr);
    scnPropsFree(8);
}

}  // namespace
