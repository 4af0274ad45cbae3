// The attract clips of the data set, as the replay demo player takes them:
// every one a whole ring image of recorded play, its recorded frames one
// unbroken run of play from the oldest frame to the newest (the player
// plays the span between the first and the last recorded frame in index
// order).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/heap.h"
#include "fs/loader.h"
#include "prg/camera/demo_player.h"
#include "prg/match/record/replay_ring.h"
#include "tests/support/testkit.h"

namespace {

enum : int32_t {
    ATTRACT_CLIPS = 80,
    FEWEST_FRAMES = 180,
    // The ball's largest move in one frame of play; a clip whose ring were
    // not turned oldest-first would jump seconds of play at its seam.
    BALL_STEP_MAX = 600,
};

TEST(DemoClips, EveryAttractClipIsOneRunOfRecordedPlay)
{
    tkHeapFresh();
    std::vector<uint8_t> image(RPL_IMAGE_BYTES);
    ReplayRing *ring = reinterpret_cast<ReplayRing *>(image.data());
    for (int32_t i = 0; i < ATTRACT_CLIPS; i++) {
        uint32_t size = 0;
        void *file = tkDataSetEntry("0_TEXT.AFS", fsFileIndex(RPL_DEMO_FIRST_CLIP + uint32_t(i)), &size);
        ASSERT_NE(file, nullptr) << "clip " << i;
        ASSERT_EQ(size, uint32_t(RPL_IMAGE_BYTES)) << "clip " << i;
        std::memcpy(image.data(), file, RPL_IMAGE_BYTES);
        memFree(file);
        // Without the motion catalogue every actor record counts as absent
        // here; the ball's frames are what the player's span is read from.
        EXPECT_GE(rplImageCheck(ring), 0) << "clip " << i;
        int32_t first = -1, last = -1, recorded = 0, jumps = 0;
        for (int32_t f = 0; f < RPL_FRAMES; f++) {
            const ReplayFrame &now = ring->frame[f];
            if (!rplFrameRecorded(now))
                continue;
            if (last >= 0)
                for (int32_t a = 0; a < 3; a += 2)
                    jumps += std::abs(now.ball[a] - ring->frame[last].ball[a]) > BALL_STEP_MAX;
            first = first < 0 ? f : first;
            last = f;
            recorded++;
        }
        EXPECT_EQ(jumps, 0) << "clip " << i;
        EXPECT_GE(recorded, int32_t(FEWEST_FRAMES)) << "clip " << i;
        EXPECT_EQ(recorded, last - first + 1) << "clip " << i;
    }
}

}  // namespace
