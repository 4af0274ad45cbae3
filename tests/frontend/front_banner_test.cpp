// The demo banner: its fade (by 16 toward the target, out while a loading
// screen is busy, hidden only once faded out), and the banner itself over
// the demonstrations -- the picture from the data set's language pack, its
// task fading it in and out, and its removal.
#include "core/heap.h"
#include "front_fixture.h"
#include "prg/frontend/front.h"
#include "prg/ui/core/list_pool.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/sprite/uitex.h"
#include "tests/support/testkit.h"

TEST(DemoBanner, FadeStepsBySixteenAndHidesOnlyWhenOut)
{
    struct Step {
        int32_t mode;
        bool busy;
        int32_t alpha;
        uint8_t visible;
    };
    // From hidden: shown at 0 and up by 16; a busy loading screen turns it
    // back down while it stays shown; hiding fades out first.
    const Step steps[] = {{1, false, 16, 1}, {1, false, 32, 1}, {1, true, 16, 1}, {1, true, 0, 1},
                          {1, false, 16, 1}, {0, false, 0, 0},  {0, false, 0, 0}, {1, false, 16, 1}};
    FrontBannerFade f{};
    for (const Step &s : steps) {
        f.mode = s.mode;
        sysDemoBannerFadeStep(&f, s.busy);
        EXPECT_EQ(f.alpha, s.alpha);
        EXPECT_EQ(f.visible, s.visible);
    }
    // The last step lands on the target, not past it.
    f = FrontBannerFade{1, 250, 255, 1};
    sysDemoBannerFadeStep(&f, false);
    EXPECT_EQ(f.alpha, 255);
    EXPECT_EQ(sysDemoBannerParts(0)[0].tw, 152);
    EXPECT_EQ(sysDemoBannerParts(1)[3].u, 208);
}

// The attract demonstrations' row and the match presentation's row (the
// highlight show's caption) are the same picture: the same four parts of
// texture 20002, screen rectangle then texture rectangle.
TEST(DemoBanner, BothRowsAreTheSameFourPartsOfTheBannerPicture)
{
    const int32_t want[4][8] = {{70, 144, 152, 54, 0, 74, 152, 54},
                                {70, 124, 50, 20, 152, 73, 50, 20},
                                {120, 112, 56, 32, 156, 95, 56, 32},
                                {176, 128, 46, 16, 208, 77, 46, 16}};
    for (int32_t row : {0, 1})
        for (int32_t i = 0; i < 4; i++) {
            const FrontPicturePart &p = sysDemoBannerParts(row)[i];
            const int32_t got[8] = {int32_t(p.x), int32_t(p.y), int32_t(p.w), int32_t(p.h),
                                    p.u,          p.v,          p.tw,         p.th};
            EXPECT_EQ(p.texture, 20002u) << row << i;
            for (int32_t k = 0; k < 8; k++)
                EXPECT_EQ(got[k], want[i][k]) << "row " << row << " part " << i << " field " << k;
        }
}

TEST_F(FrontTest, DemoBannerFadesInOverTheDemonstrationAndLeaves)
{
    // The game's frame runs the UI tasks before the mode dispatcher.
    auto step = [this](bool draw) {
        uiTaskRunFrame();
        frame(draw);
    };
    uint32_t size = 0;
    void *pack = tkDataSetEntry("E_TEXT.AFS", 0, &size);
    if (!pack)
        GTEST_SKIP() << "no data set (build the data target)";
    const char *why = nullptr;
    ASSERT_NE(uiTexPackRegister(frontLangResourceId(0), pack, size, memGetCurrentArea(), &why), nullptr)
        << (why ? why : "");
    memFree(pack);
    ASSERT_NE(uiTexFind(20002), nullptr);

    // The main task list, as the game's start-up makes it, from a fresh pool.
    uiCellPoolForget();
    uiScreensForget();
    uiScreensInit();
    sysDemoBannerCreateDemo();
    ASSERT_NE(sysDemoBannerState(), nullptr);
    step(false);
    EXPECT_EQ(sysDemoBannerState()->visible, 0);   // made hidden, not yet asked to show
    sysDemoBannerShow(1);
    for (int32_t i = 0; i < 17; i++)
        step(false);
    EXPECT_EQ(sysDemoBannerState()->alpha, 255);
    // In front of the scene (the first screens' picture depth; half-way
    // between the clip planes the players would hide it), between its
    // state pair, all on queue 1.
    float depths[3];
    uint8_t queues[3];
    ASSERT_EQ(sysDemoBannerPlacement(depths, queues), 1);
    EXPECT_EQ(depths[0], 1000.0f);
    EXPECT_EQ(depths[1], depths[0] + 1.0f);
    EXPECT_EQ(depths[2], depths[0] - 1.0f);
    for (uint8_t q : queues)
        EXPECT_EQ(q, 1);
    step(true);
    // The plate's gold rim at its top-left corner, the picture's dark
    // inside beside it.
    const uint8_t *rim = at(71, 145), *inside = at(74, 150);
    EXPECT_GT(rim[0], 200);
    EXPECT_LT(rim[2], 110);
    EXPECT_LT(inside[0], 60);
    EXPECT_GT(inside[2], 40);

    sysDemoBannerShow(0);
    for (int32_t i = 0; i < 17; i++)
        step(false);
    EXPECT_EQ(sysDemoBannerState()->visible, 0);
    sysDemoBannerDestroy();
    EXPECT_EQ(sysDemoBannerState(), nullptr);
    sysDemoBannerDestroy();   // a second destroy does nothing
    step(false);
    uiScreensForget();
}
