// Venue data: damaged files, stadium choice and the readers of the current
// environment, bench, shots and lights.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <string>

#include "prg/scene/scene.h"
#include "core/random.h"

namespace {

// Copies the header out instead of casting the byte pointer, which avoids alignment and aliasing
// trouble. The buffer must hold at least a whole header.
ScnVenueHeader headerOf(const std::vector<uint8_t> &f)
{
    ScnVenueHeader h;
    std::memcpy(&h, f.data(), sizeof h);
    return h;
}

// Writes over the front of the file in place; the length stays the same, so only the edited fields
// differ from the good file.
void putHeader(std::vector<uint8_t> *f, const ScnVenueHeader &h) { std::memcpy(f->data(), &h, sizeof h); }

// Reads the record at ofs, lets edit change it and writes it back. T must be trivially copyable
// with a whole record at ofs. Callers name T themselves, since it cannot be deduced from a lambda
// through std::function.
template <typename T>
void patch(std::vector<uint8_t> *f, uint32_t ofs, const std::function<void(T *)> &edit)
{
    T rec;
    std::memcpy(&rec, f->data() + ofs, sizeof rec);
    edit(&rec);
    std::memcpy(f->data() + ofs, &rec, sizeof rec);
}

// Every refusal must give its own error code and leave the installed venue and the selected
// stadium as they were.
TEST(VenueData, DamagedFilesAreRefusedAndTheVenueKept)
{
    objReset();
    ASSERT_EQ(objVenueInstallDefault(), SCN_OK);
    // Stadium 7, at night, in the rain: the rain makes the effect read 1, so a lost selection
    // would show in the loop below.
    ASSERT_TRUE(objVenueSelect(7, 1, 1));
    const std::vector<uint8_t> good = scnVenueFileBuild();
    const ScnVenueHeader h = headerOf(good);
    struct Case {
        const char *what;
        int32_t     expect;
        std::function<void(std::vector<uint8_t> *)> damage;
    };
    const Case cases[] = {
        {"cut inside the header", SCN_ERR_SHORT, [](std::vector<uint8_t> *f) { f->resize(20); }},
        {"cut before its stated end", SCN_ERR_SHORT, [](std::vector<uint8_t> *f) { f->resize(f->size() - 1); }},
        {"another magic", SCN_ERR_MAGIC,
         [&](std::vector<uint8_t> *f) {
             auto x = h;
             // Flipping one bit gives a different magic whatever its value is.
             x.magic ^= 1;
             putHeader(f, x);
         }},
        {"another version", SCN_ERR_MAGIC,
         [&](std::vector<uint8_t> *f) {
             auto x = h;
             x.version = 2;
             putHeader(f, x);
         }},
        {"shot table past the end", SCN_ERR_TABLE,
         [&](std::vector<uint8_t> *f) {
             auto x = h;
             // The table starts inside the file but its records run past the end, so checking the
             // offset alone would not catch it.
             x.shotOfs = x.size - 30;
             putHeader(f, x);
         }},
        {"huge stadium count", SCN_ERR_TABLE,
         [&](std::vector<uint8_t> *f) {
             auto x = h;
             // This is 2^27. For a record size that is a multiple of 32, count times size wraps to
             // 0 in 32 bits, so the bounds check has to hold against overflow.
             x.stadiumCount = 0x08000000u;
             putHeader(f, x);
         }},
        {"box table over the header", SCN_ERR_TABLE,
         [&](std::vector<uint8_t> *f) {
             auto x = h;
             x.boxOfs = 4;
             putHeader(f, x);
         }},
        {"no stadium", SCN_ERR_TABLE,
         [&](std::vector<uint8_t> *f) {
             auto x = h;
             // An empty table would fit in the file, so the count needs a lower limit of its own.
             x.stadiumCount = 0;
             putHeader(f, x);
         }},
        {"board set 3", SCN_ERR_VALUE,
         [&](std::vector<uint8_t> *f) { patch<ScnBoardBox>(f, h.boxOfs, [](ScnBoardBox *b) { b->set = 3; }); }},
        {"inside-out box", SCN_ERR_VALUE,
         [&](std::vector<uint8_t> *f) {
             // Equal limits give a box without thickness; it is refused as well, so min must be
             // strictly below max.
             patch<ScnBoardBox>(f, h.boxOfs, [](ScnBoardBox *b) { b->max[0] = b->min[0]; });
         }},
        {"net type 4", SCN_ERR_VALUE,
         [&](std::vector<uint8_t> *f) {
             // The third environment is damaged, so a check of the first one only would miss it.
             patch<ScnStadium>(f, h.stadiumOfs, [](ScnStadium *s) { s->env[2].bytes[SCN_ENV_GOAL_NET_TYPE] = 4; });
         }},
        {"name without its end", SCN_ERR_VALUE,
         [&](std::vector<uint8_t> *f) {
             // Filling the whole array leaves no terminating zero, and reading it as a C string
             // would run on into the next field.
             patch<ScnStadium>(f, h.stadiumOfs, [](ScnStadium *s) { std::memset(s->name, 'A', sizeof s->name); });
         }},
        {"pitch value not a number", SCN_ERR_VALUE,
         [&](std::vector<uint8_t> *f) {
             // Comparisons such as < and > are false for NaN, so a test for "too low or too high"
             // alone would let it through.
             patch<ScnStadium>(f, h.stadiumOfs, [](ScnStadium *s) { s->env[0].values[14] = NAN; });
         }},
        {"net on no side", SCN_ERR_VALUE,
         [&](std::vector<uint8_t> *f) {
             patch<ScnGoalNetResource>(f, h.goalNetOfs, [](ScnGoalNetResource *n) { n->sign = 0; });
         }},
    };
    for (const Case &c : cases) {
        // Each case damages a fresh copy, so the damage does not add up.
        std::vector<uint8_t> f = good;
        c.damage(&f);
        EXPECT_EQ(objVenueInstall(f.data(), static_cast<uint32_t>(f.size())), c.expect) << c.what;
        EXPECT_EQ(objVenueStadium(), 7) << c.what;
        EXPECT_EQ(objVenueEffectOn(), 1) << c.what;
    }
    EXPECT_EQ(objVenueInstall(nullptr, 100), SCN_ERR_SHORT);
    objVenueDataRelease();
}

TEST(VenueData, StadiumsEnvironmentsAndBench)
{
    objReset();
    // No venue: a normal dry pitch, no bench, no shots, no lights.
    EXPECT_EQ(objVenueEffectOn(), 0);
    EXPECT_FLOAT_EQ(objVenueFloat14(), 100.0f);
    EXPECT_EQ(objVenueShotCount(), 0u);
    EXPECT_EQ(mdlLightEntry(0), nullptr);
    ObjBenchRecord bench;
    // The record is uninitialised, so the call has to fill in hasBench even without a venue.
    objVenueBenchPos(&bench);
    EXPECT_EQ(bench.hasBench, 0);

    ASSERT_EQ(objVenueInstallDefault(), SCN_OK);
    ASSERT_EQ(objVenueStadiumCount(), 30u);
    std::set<std::string> names;
    // Duplicate names collapse in the set, so a size of 30 proves that they all differ.
    for (int i = 0; i < 30; i++)
        names.insert(objVenueStadiumRecord(i)->name);
    EXPECT_EQ(names.size(), 30u);
    EXPECT_EQ(objVenueStadiumRecord(30), nullptr);

    bool sawBench[2] = {};
    for (int s = 0; s < 30; s++) {
        for (int v = 0; v < 4; v++) {
            // Bit 1 of v is night and bit 0 is rain: v = 2 is a dry night, v = 3 a wet one.
            int night = v >> 1, rain = v & 1;
            ASSERT_TRUE(objVenueSelect(s, night, rain));
            EXPECT_EQ(objVenueEffectOn(), rain) << s << "/" << v;
            EXPECT_FLOAT_EQ(objVenueFloat14(), 100.0f);
            EXPECT_LT(objVenueByte15(), 4);
            // Fog only in the rain; the entry's 16-bit limits are in order.
            const uint8_t *e = mdlLightEntry(0);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e[0] != 0, rain != 0);
            if (rain) {
                // Both limits are stored low byte first: bytes 0x10, 0x27 read as 0x2710 = 10000.
                EXPECT_LT(e[4] | e[5] << 8, e[6] | e[7] << 8);
            }
            const ScnLight *l = objVenueLight();
            EXPECT_NEAR(std::sqrt(l->sunDir[0] * l->sunDir[0] + l->sunDir[1] * l->sunDir[1] +
                                  l->sunDir[2] * l->sunDir[2]), 1.0f, 1e-4f);
            // Heights are negative y, so a positive y points down: the vector gives the way the
            // light travels.
            EXPECT_GT(l->sunDir[1], 0.0f);   // the light comes from above
        }
        objVenueBenchPos(&bench);
        EXPECT_FLOAT_EQ(bench.x[0], -2752.0f);
        EXPECT_FLOAT_EQ(bench.x[1], 2752.0f);
        EXPECT_FLOAT_EQ(bench.z[0], bench.hasBench ? 10176.0f : 9600.0f);
        // hasBench serves as the index, so it must be 0 or 1; the check after the loop wants both
        // kinds among the stadiums.
        sawBench[bench.hasBench] = true;
    }
    EXPECT_TRUE(sawBench[0] && sawBench[1]);
    EXPECT_EQ(mdlLightData(1), nullptr);
    // An unknown stadium keeps the choice.
    ASSERT_TRUE(objVenueSelect(4, 0, 1));
    // -1 and 30 lie just outside 0 to 29. Both calls ask for dry weather, so the effect still
    // reading 1 shows that nothing was taken over.
    EXPECT_FALSE(objVenueSelect(-1, 0, 0));
    EXPECT_FALSE(objVenueSelect(30, 0, 0));
    EXPECT_EQ(objVenueStadium(), 4);
    EXPECT_EQ(objVenueEffectOn(), 1);
    objVenueDataRelease();
}

TEST(VenueData, CameraShots)
{
    objReset();
    ASSERT_EQ(objVenueInstallDefault(), SCN_OK);
    ASSERT_EQ(objVenueShotCount(), 8u);
    ScnShot s;
    EXPECT_EQ(objVenueShotEntry(8, &s), 0);
    ASSERT_EQ(objVenueShotEntry(0, &s), 1);
    EXPECT_LT(s.startEye[1], 0.0f);   // above the ground
    // The fixed seed makes the draws repeat from run to run, so the count of different shots below
    // does not vary by chance.
    sysRandomSeed(RANDOM_CHANNEL_GENERAL, 12345);
    std::set<uint32_t> seen;
    for (int i = 0; i < 200; i++) {
        ASSERT_EQ(objVenueShotPick(0x40, &s), 1);
        EXPECT_TRUE(s.flags & 0x40);
        // The flags stand in for the shot's identity: different flags mean different shots, so
        // three values prove at least three shots.
        seen.insert(s.flags);
        // No shot shares the mask: any of the eight.
        ASSERT_EQ(objVenueShotPick(0x80000000u, &s), 1);
    }
    EXPECT_GE(seen.size(), 3u);   // every flight shot comes up, not one
    objVenueDataRelease();
    EXPECT_EQ(objVenueShotPick(0x40, &s), 0);
}

}  // namespace
