// The ceremony show's staging file: the data set's is the staging the show
// was built with (its pictures are unchanged), and a broken file is
// refused whole, keeping what was taken before.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "prg/camera/show.h"
#include "tests/camera/show_staging.h"

namespace {

// Folds n bytes into h by xor and then multiply, wrapping at 64 bits. The caller passes the
// running value in and takes the new one back, so several blocks chain into one hash and their
// order matters.
uint64_t fnv(const void *p, size_t n, uint64_t h)
{
    const uint8_t *b = static_cast<const uint8_t *>(p);
    for (size_t i = 0; i < n; i++)
        h = (h ^ b[i]) * 1099511628211ull;
    return h;
}

// Hashes the raw bytes of the placement tables and then the camera scripts, so a change to a
// struct's layout moves the result as surely as a changed value. The start value and the order are
// part of the expected constant.
uint64_t stagingHash()
{
    uint64_t h = 1469598103934665603ull;
    for (int32_t t = 0; t < RPL_SHOW_TABLES; t++)
        h = fnv(rplShowPlacementTable(t), sizeof(RplShowPlacement) * RPL_SHOW_SLOTS, h);
    for (int32_t i = 0; i < RPL_SHOW_CAMERA_SCRIPTS; i++)
        h = fnv(rplShowCameraScript(i), sizeof(RplShowCameraScript), h);
    return h;
}

class ShowStaging : public ::testing::Test {
protected:
    void SetUp() override
    {
        tkHeapFresh();
        // A fatal failure here keeps the test body from running, so the bodies can use the tables
        // without null checks.
        ASSERT_TRUE(tkShowStagingTake());
    }
};

// The hash and the values below are those of the tables the show built in
// its own code before they became a file of the data set.
TEST_F(ShowStaging, TheDataSetsTablesAreTheOnesTheShowWasStagedWith)
{
    // The hash covers every table but can't tell which field moved; the values below help to find
    // it.
    EXPECT_EQ(stagingHash(), 0xe9cf9e56a3950d95ull);
    const RplShowPlacement &squad = rplShowPlacementTable(4)[5], &arc = rplShowPlacementTable(RPL_SHOW_TABLE_TYPE12_LATE)[5];
    EXPECT_EQ(squad.x, 270.0f);
    EXPECT_EQ(squad.motion, 1440);
    EXPECT_EQ(squad.startFrame, 2);
    EXPECT_EQ(squad.routine, uint32_t(RPL_ROUTINE_WHOLE));
    // 65.61 has no exact binary form, so this allows a few rounding steps, while 270 and 1402.5
    // are exact and compare with plain equality.
    EXPECT_FLOAT_EQ(arc.z, 65.61f);
    EXPECT_EQ(arc.routine, uint32_t(RPL_ROUTINE_TYPE12_WHOLE));
    const RplShowCameraScript &c = *rplShowCameraScript(13);
    EXPECT_EQ(c.keys[1].eye[1], -750);
    EXPECT_EQ(c.keys[1].eye[2], -4950);
    EXPECT_EQ(c.keys[1].proj, 1402.5f);
    EXPECT_EQ(c.keys[3].time, 1.0f);
    // The first index past the end gives null, for tables and scripts alike.
    EXPECT_EQ(rplShowPlacementTable(RPL_SHOW_TABLES), nullptr);
    EXPECT_EQ(rplShowCameraScript(RPL_SHOW_CAMERA_SCRIPTS), nullptr);
}

TEST_F(ShowStaging, ABrokenFileIsRefusedWholeAndTheTakenStagingStays)
{
    std::vector<uint8_t> good(RPL_SHOW_STAGING_BYTES);
    // Rebuilds a file image from memory. One copy per block works because the tables lie back to
    // back, as do the scripts, in the file's own layout.
    std::memcpy(good.data(), rplShowPlacementTable(0), RPL_SHOW_STAGING_SCRIPTS_AT);
    std::memcpy(good.data() + RPL_SHOW_STAGING_SCRIPTS_AT, rplShowCameraScript(0),
                RPL_SHOW_STAGING_BYTES - RPL_SHOW_STAGING_SCRIPTS_AT);
    const uint64_t before = stagingHash();
    // Damage in the last row or script shows that the checks reach the end of each block.
    const uint32_t lastTable = RPL_SHOW_STAGING_SCRIPTS_AT - sizeof(RplShowPlacement);
    const uint32_t lastScript = RPL_SHOW_STAGING_BYTES - sizeof(RplShowCameraScript);
    // Keys sit at the start of a script, so key k's time is at k * keyBytes + 16.
    const uint32_t keyTime = 16, keyBytes = sizeof(CamKeyDef);
    auto word = [](uint8_t *at, float v) { std::memcpy(at, &v, 4); };
    // Comparisons with NaN are false, so a plain "below or above" range test would let it through.
    const float nan = std::nanf("");
    struct Case {
        const char *what;
        uint32_t size;     // bytes handed over
        std::function<void(uint8_t *)> damage;
    };
    const Case cases[] = {
        {"one byte short", RPL_SHOW_STAGING_BYTES - 1, [](uint8_t *) {}},
        {"one byte over", RPL_SHOW_STAGING_BYTES + 1, [](uint8_t *) {}},
        {"a routine past the last", RPL_SHOW_STAGING_BYTES,
         [&](uint8_t *f) { f[lastTable + 28] = uint8_t(RPL_ROUTINE_COUNT); }},
        {"x not a number", RPL_SHOW_STAGING_BYTES, [&](uint8_t *f) { word(f, nan); }},
        {"a rate not a number", RPL_SHOW_STAGING_BYTES, [&](uint8_t *f) { word(f + lastTable + 20, nan); }},
        {"a cast slot past the last", RPL_SHOW_STAGING_BYTES,
         [&](uint8_t *f) { f[lastScript + 82] = uint8_t(RPL_SHOW_SLOTS); }},
        {"a key time past the end", RPL_SHOW_STAGING_BYTES, [&](uint8_t *f) { word(f + lastScript + keyTime, 1.5f); }},
        {"no key that ends the script", RPL_SHOW_STAGING_BYTES,
         [&](uint8_t *f) {
             // 0.25 is within the time range, so what this case lacks is a key at the end.
             for (uint32_t k = 0; k < 4; k++)
                 word(f + lastScript + k * keyBytes + keyTime, 0.25f);
         }},
        {"a shake not a number", RPL_SHOW_STAGING_BYTES, [&](uint8_t *f) { word(f + lastScript + 88, nan); }},
        {"z not a number", RPL_SHOW_STAGING_BYTES, [&](uint8_t *f) { word(f + lastTable + 4, nan); }},
        {"a shake amplitude not a number", RPL_SHOW_STAGING_BYTES, [&](uint8_t *f) { word(f + lastScript + 84, nan); }},
        {"a key projection not a number", RPL_SHOW_STAGING_BYTES, [&](uint8_t *f) { word(f + lastScript + 12, nan); }},
        {"a key time before the start", RPL_SHOW_STAGING_BYTES, [&](uint8_t *f) { word(f + lastScript + keyTime, -0.25f); }},
    };
    for (const Case &c : cases) {
        // The spare byte keeps the "one byte over" case inside the buffer.
        std::vector<uint8_t> file(RPL_SHOW_STAGING_BYTES + 1);
        std::memcpy(file.data(), good.data(), good.size());
        c.damage(file.data());
        EXPECT_FALSE(rplShowStagingParse(file.data(), c.size)) << c.what;
        EXPECT_EQ(stagingHash(), before) << c.what;
    }
    EXPECT_FALSE(rplShowStagingParse(nullptr, RPL_SHOW_STAGING_BYTES));
    // The undamaged image is accepted, so the refusals above come from the damage and not from the
    // rebuilding.
    EXPECT_TRUE(rplShowStagingParse(good.data(), RPL_SHOW_STAGING_BYTES));
    EXPECT_EQ(stagingHash(), before);
}

}  // namespace
