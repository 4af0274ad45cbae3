// Content arriving from the loader: copied, checked and installed; a
// damaged file is refused and changes nothing.
#include <gtest/gtest.h>

#include <cstring>

#include "prg/model/mdl_draw.h"
#include "prg/model/mdl_image.h"
#include "prg/model/mdl_load.h"
#include "prg/scene/scene.h"
#include "core/heap.h"
#include "fs/loader.h"

namespace {

// Hands bytes to the completion as the loader would: the result in a heap
// block, freed afterwards (the installed copy must not depend on it).
void arrive(uint32_t fileId, const std::vector<uint8_t> &bytes)
{
    uint8_t *block = static_cast<uint8_t *>(memAlloc(uint32_t(bytes.size())));
    ASSERT_NE(block, nullptr);
    std::memcpy(block, bytes.data(), bytes.size());
    LoadCallbackRecord rec{};
    rec.fileId = fileId;
    rec.result.set(block);
    rec.resultSize = uint32_t(bytes.size());
    mdlContentArrived(&rec);
    std::memset(block, 0xdd, bytes.size());
    memFree(block);
}

TEST(ModelLoad, ArrivalsAreCopiedCheckedAndInstalled)
{
    memStaticHeapInit();
    memAreaLayoutInit();
    objReset();
    objVenueDataRelease();
    std::vector<uint8_t> venueData = scnVenueFileBuild(), damaged = venueData;
    damaged[0] ^= 0xff;
    arrive(SCN_VENUE_FILE, damaged);
    EXPECT_EQ(mdlLoadRefused(), 1u);
    EXPECT_EQ(objVenueLoaded(), 0);
    arrive(SCN_VENUE_FILE, venueData);
    EXPECT_EQ(objVenueLoaded(), 1);
    EXPECT_EQ(objGoalNetsReady(), 1);   // read from the copy, the block is gone

    std::vector<uint8_t> player = mdlPlayerImage(), cut(player.begin(), player.begin() + 200);
    arrive(MDL_FILE_PLAYER, cut);
    EXPECT_EQ(mdlLoadRefused(), 2u);
    arrive(MDL_FILE_PLAYER, player);
    arrive(MDL_FILE_BALL, mdlBallImage());
    arrive(MDL_FILE_SHADOW, mdlShadowImage());
    EXPECT_EQ(mdlLoadRefused(), 2u);
    EXPECT_EQ(mdlLoadDefaultsDone(), 1);
    mdlDrawRelease();
    objVenueDataRelease();
}

}  // namespace
