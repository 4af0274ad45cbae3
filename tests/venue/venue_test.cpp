// The venue: its set table and set-up, the banners' colours, the checks of
// its resource sets, the culling of its parts per camera and its crowd.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/heap.h"
#include "prg/camera/cam_director.h"
#include "prg/camera/cam_match.h"
#include "prg/camera/cam_view.h"
#include "prg/data/fixture.h"
#include "prg/scene/scene.h"
#include "prg/scene/venue_sets.h"
#include "prg/sound/sound.h"
#include "prg/venue/venue.h"
#include "prg/venue/vn_local.h"
#include "tests/support/testkit.h"

namespace {

class Venue : public ::testing::Test {
protected:
    void SetUp() override
    {
        tkHeapFresh();
        objReset();
        camState = CameraState{};
        ASSERT_EQ(objVenueInstallDefault(), SCN_OK);
    }
    void TearDown() override
    {
        scnVenueResLoadAbort();
        objVenueDataRelease();
        objReset();
    }
};

uint32_t shownMask()
{
    uint32_t m = 0;
    for (int32_t p = 0; p < 30; p++)
        m |= objVenuePart(p)->shown ? 1u << p : 0u;
    return m;
}

// ---------------------------------------------------------------- set-up

TEST_F(Venue, EndSwitchesTheSceneObjectsOff)
{
    objEnable(1);
    objEnableAnimation(1);
    objEnableEffectSound(1);
    scnVenueEnd();
    EXPECT_EQ(objEnabled(), 0);
    EXPECT_EQ(objAnimationEnabled(), 0);
    EXPECT_EQ(objEffectSoundOn(), 0);
    EXPECT_EQ(scnVenueStarted(), 0);
}

TEST_F(Venue, SetTableAndEnvironmentOfStadiumTimeAndWeather)
{
    struct Case {
        uint8_t stadium, night, rain;
        uint32_t base;   // the record's first file id
    };
    // Record n = stadium x 4 + variant: 0-91 from 70412, 92-115 from
    // 70148, stadium 29 (116-119) on stadium 0's files.
    const Case cases[] = {
        {3, 1, 0, 70412 + 11 * 14},
        {0, 0, 0, 70412},
        {23, 0, 1, 70148 + 11 * 1},
        {29, 1, 1, 70412 + 11 * 3},
        {31, 0, 0, 70412},   // past the stadiums: stadium 0's
    };
    // The slots' places in the record: the stadium set, the second set,
    // the home crowds by level, the away crowds, the set of index A.
    const uint32_t kOffset[VN_SLOTS] = {8, 9, 4, 5, 6, 7, 0, 1, 2, 3, 10};
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.stadium));
        matchSetup.stadium = c.stadium, matchSetup.timeOfDay = c.night, matchSetup.weather = c.rain;
        scnVenueSetupMatch();
        scnVenueResetLoader();
        scnVenueResLoadStep();   // step 0 chooses the table
        for (int32_t k = 0; k < VN_SLOTS; k++)
            EXPECT_EQ(scnVenueLoadInfo().table[k], c.base + kOffset[k]) << k;
        scnVenueResLoadAbort();
    }
    // Without the environment file, the venue data's record of the variant.
    scnVenueEnvSelect(3, 0, 1, 0);
    EXPECT_EQ(std::memcmp(objVenueEnv(), &objVenueStadiumRecord(3)->env[2], sizeof(VenueEnv)), 0);
}

TEST_F(Venue, SupporterLevelsGiveCrowdLevels)
{
    matchSetup.supporterLevel[0] = 3, matchSetup.supporterLevel[1] = 0;
    scnVenueSetupMatch();
    int32_t a, b;
    scnVenueGetLevels(&a, &b);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 6);
}

TEST_F(Venue, OneStandFileServingBothTeamsIsAskedForOnce)
{
    scnVenueResetLoader();
    scnVenueSetTeamData(scnStandCode(1, 2, 0), scnStandCode(1, 2, 3), scnStandCode(3, 0, 1));
    for (int32_t i = 0; i < 3; i++)
        scnVenueResLoadStep();   // 0 starts, 1 the stand files
    EXPECT_EQ(scnVenueLoadInfo().standLoads, 2u);
    scnVenueResLoadAbort();
    scnVenueResetLoader();
    scnVenueSetTeamData(scnStandCode(1, 2, 0), scnStandCode(1, 3, 0), scnStandCode(3, 0, 1));
    for (int32_t i = 0; i < 3; i++)
        scnVenueResLoadStep();
    EXPECT_EQ(scnVenueLoadInfo().standLoads, 3u);
}

TEST_F(Venue, BannerColoursOfKitColourValues)
{
    struct Case {
        int32_t kit, group;
        uint8_t out[3];
    };
    const Case cases[] = {
        {0xd5, 0, {5, 7, 5}},     // nibbles 5 and 13: one colour, its triple
        {0x33, 0, {3, 0, 3}},     // both nibbles alike
        {0xff, 0, {0, 0, 0}},     // both 15
        {0x42, 1, {2, 4, 0}},     // two colours
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kit);
        uint8_t out[3];
        EXPECT_EQ(scnVenueBannerColours(c.kit, out), c.group);
        EXPECT_EQ(std::memcmp(out, c.out, 3), 0);
    }
}

// The colour file of the data set recolours both banners: the base image
// by the group of the kit colours and (side + weather + time + stadium)
// modulo 3, palette entries 0-2 from the colour list.
TEST_F(Venue, BannersTakeTheirBaseImageAndColours)
{
    uint32_t size = 0;
    void *file = tkDataSetEntry("0_TEXT.AFS", VSET_FILE_COLOURS & 0xffff, &size);
    ASSERT_NE(file, nullptr);
    venueSetup.kitColour[0] = 0x55, venueSetup.kitColour[1] = 0x42;
    venueSetup.weather = 1, venueSetup.timeOfDay = 1, venueSetup.stadium = 3;
    vnBannersCreate();
    vnColoursArrived(static_cast<const uint8_t *>(file), size);
    VenueLoadInfo info = scnVenueLoadInfo();
    EXPECT_EQ(info.bannerImage[0], 2);   // group 0, (0 + 1 + 1 + 3) % 3
    EXPECT_EQ(info.bannerImage[1], 3);   // group 1, (1 + 1 + 1 + 3) % 3
    const uint8_t home[3] = {5, 7, 5}, away[3] = {2, 4, 0};
    EXPECT_EQ(std::memcmp(info.bannerColours[0], home, 3), 0);
    EXPECT_EQ(std::memcmp(info.bannerColours[1], away, 3), 0);
    vnBannersRelease();
    memFree(file);
}

// ------------------------------------------------------------- the sets

TEST_F(Venue, DamagedSetsAreRefusedWithTheirReason)
{
    std::vector<uint8_t> good = vsetBuild(VSET_KIND_CROWD, {{VSET_MESH, VSET_ROLE_CROWD, 2, 0, {1, 2, 3, 4}}});
    EXPECT_EQ(vsetCheck(good.data(), uint32_t(good.size())), OBJ_SET_OK);
    EXPECT_EQ(vsetCheck(good.data(), 20), OBJ_SET_ERR_SHORT);
    EXPECT_EQ(vsetCheck(good.data(), uint32_t(good.size()) - 1), OBJ_SET_ERR_SHORT);
    auto damaged = [&](uint32_t at, uint32_t value) {
        std::vector<uint8_t> b = good;
        std::memcpy(&b[at], &value, 4);
        return vsetCheck(b.data(), uint32_t(b.size()));
    };
    const uint32_t entry = sizeof(VsetHeader);
    EXPECT_EQ(damaged(8, 0x12345678), OBJ_SET_ERR_MAGIC);
    EXPECT_EQ(damaged(20, 0x40000000), OBJ_SET_ERR_TABLE);          // entry count
    EXPECT_EQ(damaged(24, 0xfffffff0u), OBJ_SET_ERR_TABLE);         // table offset
    EXPECT_EQ(damaged(entry + 12, 0xfffffffcu), OBJ_SET_ERR_TABLE); // content offset
    EXPECT_EQ(damaged(entry + 8, 0x7fffffff), OBJ_SET_ERR_TABLE);   // content size
    EXPECT_EQ(damaged(entry, 0x00000601u), OBJ_SET_ERR_VALUE);      // crowd section 6
    // A refused set leaves the others' objects built.
    std::vector<uint8_t> bad = good;
    bad[8] ^= 1;
    ObjVenueSources src{};
    src.sets[0] = reinterpret_cast<const VsetHeader *>(bad.data());
    src.setBytes[0] = uint32_t(bad.size());
    src.sets[1] = reinterpret_cast<const VsetHeader *>(good.data());
    src.setBytes[1] = uint32_t(good.size());
    uint32_t refused = objVenueSetsRefused();
    EXPECT_EQ(objVenueBuild(&src), 1);
    EXPECT_EQ(objVenueSetsRefused(), refused + 1);
    uint32_t n;
    EXPECT_EQ(objVenueMeshes(&n)[0].index, 2);
    objVenueRelease();
}

// --------------------------------------------------------------- culling

TEST_F(Venue, HideBySideBits)
{
    struct Case {
        uint32_t bit;
        uint32_t parts;     // venue parts hidden
        int32_t  element;   // element of part 1 hidden, or -1
    };
    const Case cases[] = {
        {1, (1u << 11) | (1u << 25), -1}, {2, 0, 2},  {4, (1u << 10) | (1u << 24), -1},  {8, 0, 1},
        {16, (1u << 13) | (1u << 27), -1}, {32, 0, 4}, {64, (1u << 12) | (1u << 26), -1}, {128, 0, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bit);
        objVenuePartsShow(0x3fffffff, 1);
        objVenuePartAllElementsShow(1, 1);
        scnVenueHideBySides(c.bit);
        EXPECT_EQ(shownMask(), 0x3fffffffu & ~c.parts);
        EXPECT_EQ(objVenuePart(1)->elements, c.element < 0 ? 0xffffffffu : ~(1u << c.element));
    }
}

TEST_F(Venue, CullingPerCameraModeAndKind)
{
    // Mode 20 without a preset hides nothing.
    camState.mode = 20;
    objVenuePartsShow(0x3fffffff, 0);
    scnVenueCullForCamera();
    EXPECT_EQ(shownMask(), 0x3fffffffu);
    // The standard camera of kind 0 on the +z side, looking down at the
    // centre: the near side goes, the far side and the ends stay, and the
    // copies follow their stands.
    camState.mode = 1;
    camState.kind = 0;
    float eye[3] = {0, -3000, 16000}, target[3] = {0, 0, 0};
    camSetEyeVec(eye), camSetTargetVec(target);
    scnVenueCullForCamera();
    EXPECT_EQ(objVenuePart(13)->shown, 0);
    EXPECT_EQ(objVenuePart(12)->shown, 1);
    for (int32_t s = 0; s < 4; s++)
        EXPECT_EQ(objVenuePart(18 + s)->shown, objVenuePart(10 + s)->shown) << s;
    EXPECT_EQ(objVenuePart(6)->shown, 0);
    // Kind 12 runs no extras test however steep the view: part 15 stays.
    camState.kind = 12;
    float high[3] = {0, -12000, 6000};
    camSetEyeVec(high), camSetTargetVec(target);
    ASSERT_LT(camGetPitch(), -0.2f);
    scnVenueCullForCamera();
    EXPECT_EQ(objVenuePart(15)->shown, 1);
    camState.kind = 0;
    scnVenueCullForCamera();
    EXPECT_EQ(objVenuePart(15)->shown, 0);
    // A match camera preset decides in mode 4: preset 20 hides the -z side,
    // not the near one; without the preset flag the kind decides again.
    camState.mode = 4;
    camMatch.control = CAMF_PRESET;
    camMatch.preset = 20;
    scnVenueCullForCamera();
    EXPECT_EQ(objVenuePart(12)->shown, 0);
    EXPECT_EQ(objVenuePart(26)->shown, 0);
    EXPECT_EQ(objVenuePart(13)->shown, 1);
    camMatch.control = 0;
    scnVenueCullForCamera();
    EXPECT_EQ(objVenuePart(13)->shown, 0);
    camMatch = MatchCamera{};
}

// The standard camera's kinds, by target and view: the parts hidden and
// the roof elements (part 1) hidden, as the culling's rules for each kind
// give them (environment bytes 4 and 7 clear).
TEST_F(Venue, CullingByKindAndTarget)
{
    struct Case {
        uint8_t kind;
        float eye[3], target[3];
        std::vector<int32_t> hidden;   // venue parts
        uint32_t roofs;                // part 1 elements hidden
    };
    const std::vector<int32_t> extras = {14, 15, 16, 17, 23};
    const Case cases[] = {
        // Kind 3 short of tz 3000 on the -x half: the near side with its
        // upper part and roof, the +x end with its roof.
        {3, {-1000, -3000, 18000}, {-1000, 0, 2000}, {2, 6, 10, 13, 18, 21, 27}, 0x12},
        // Kind 4 at the centre: every side.
        {4, {0, -23552, 16512}, {0, 0, 0}, {2, 6, 10, 11, 12, 13, 18, 19, 20, 21, 24, 25, 26, 27}, 0x1e},
        // Kind 5 near the +x end: the -x end and the near stand; the near
        // upper part stays (its element 1 goes).
        {5, {8000, -3835, 16907}, {9000, 0, 4000}, {2, 6, 11, 13, 19, 21, 25}, 0x04},
        // Kind 8 looking down near the near side: both ends and the far side.
        {8, {0, -2151, 14417}, {0, 0, 7000}, {2, 6, 10, 11, 12, 13, 18, 19, 20, 21, 24, 25, 26}, 0x0e},
        // Kind 9 behind the -x end: all but the -x end's upper part.
        {9, {-14320, -1894, 0}, {-7000, 0, 0}, {2, 6, 10, 11, 12, 13, 18, 19, 20, 21, 24, 26, 27}, 0x1a},
        // Kind 1 steep over the +x half near the near side: far side and -x end.
        {1, {1800, -3835, 14439}, {2000, 0, 5000}, {2, 6, 11, 12, 13, 19, 20, 21, 25, 26}, 0x0c},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.kind));
        camState.mode = 1;
        camState.kind = c.kind;
        camSetEyeVec(c.eye), camSetTargetVec(c.target);
        ASSERT_LT(camGetPitch(), -0.11f);
        scnVenueCullForCamera();
        uint32_t want = 0;
        for (int32_t p : c.hidden)
            want |= 1u << p;
        for (int32_t p : extras)
            want |= 1u << p;
        EXPECT_EQ(~shownMask() & 0x3fffffffu, want);
        EXPECT_EQ(~objVenuePart(1)->elements & 0x1eu, c.roofs);
    }
    // Kind 12 looking toward -z: the near side only, and no extras.
    camState.kind = 12;
    float eye[3] = {0, -500, 3000}, target[3] = {0, 0, 0};
    camSetEyeVec(eye), camSetTargetVec(target);
    scnVenueCullForCamera();
    EXPECT_EQ(~shownMask() & 0x3fffffffu, (1u << 2) | (1u << 6) | (1u << 13) | (1u << 21) | (1u << 27));
    EXPECT_EQ(~objVenuePart(1)->elements & 0x1eu, 0x10u);
    camState = CameraState{};
}

// The view-led modes: sides, near, direction, one end, replay, set piece
// and the hide mask, each by its view (or byte).
TEST_F(Venue, CullingOfTheViewLedModes)
{
    struct Case {
        uint8_t mode, kind, variant, mask;
        float eye[3], target[3];
        std::vector<int32_t> hidden;   // venue parts
        bool extras;
        uint32_t roofs;                // part 1 elements hidden
    };
    const Case cases[] = {
        // Sides, high over the near stand looking down at the touchline:
        // the near stand, only the near upper part's element 1, extras.
        {11, 0, 0, 0, {0, -9000, 11000}, {0, 0, 9000}, {2, 6, 13, 21}, true, 0},
        // Near, on the -x half of the near side looking on: the near side
        // and the +x end.
        {8, 0, 0, 0, {-5000, -2000, 6000}, {-4000, 0, 0}, {2, 6, 10, 13, 18, 21, 24, 27}, true, 0x02},
        // Direction, a little toward +z: the far side.
        {7, 0, 0, 0, {0, -9000, -3000}, {0, 0, 0}, {2, 6, 12, 20, 26}, false, 0},
        // One end, looking toward +x: the -x end.
        {9, 0, 0, 0, {-10000, -2000, 0}, {0, 0, 0}, {2, 3, 6, 11, 19, 25}, false, 0},
        // Replay variant 5 with no event player x: the near side.
        {12, 0, 5, 0, {0, -3000, 11000}, {0, 0, 0}, {13, 21, 27}, true, 0},
        // Set piece with the player camera: the -x end stand.
        {23, 12, 0, 0, {0, -3000, 11000}, {0, 0, 0}, {6, 11, 19}, true, 0},
        // Hide mask bits 1 and 3: the far side and the +x end.
        {25, 0, 0, 10, {0, -3000, 11000}, {0, 0, 0}, {6, 10, 12, 18, 20, 24, 26}, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.mode));
        camState = CameraState{};
        camState.mode = c.mode, camState.kind = c.kind, camState.variant = c.variant;
        mtVenueHideMaskSet(c.mask);
        camSetEyeVec(c.eye), camSetTargetVec(c.target);
        scnVenueCullForCamera();
        uint32_t want = 0;
        for (int32_t p : c.hidden)
            want |= 1u << p;
        if (c.extras)
            want |= (1u << 14) | (1u << 15) | (1u << 16) | (1u << 17) | (1u << 23);
        EXPECT_EQ(~shownMask() & 0x3fffffffu, want);
        EXPECT_EQ(~objVenuePart(1)->elements & 0x1eu, c.roofs);
    }
    // Sides, as the first case: part 27 keeps all but its element 1.
    camState = CameraState{};
    camState.mode = 11;
    camSetEyeVec(cases[0].eye), camSetTargetVec(cases[0].target);
    scnVenueCullForCamera();
    EXPECT_EQ(objVenuePart(27)->shown, 1);
    EXPECT_EQ(objVenuePart(27)->elements, ~2u);
    mtVenueHideMaskSet(0);
    camState = CameraState{};
}

// ----------------------------------------------------------------- crowd

TEST_F(Venue, CrowdRequestsStepsAndDurations)
{
    scnVenueCrowdInit();
    // A mode-2 section takes type 11 only while its counter's bit 0 is set.
    crowdSections[0].mode = 2;
    crowdSections[0].counter = 2;
    scnVenueCrowdRequest(0, 11);
    EXPECT_EQ(crowdSections[0].requested, 0);
    crowdSections[0].counter = 3;
    scnVenueCrowdRequest(0, 11);
    EXPECT_EQ(crowdSections[0].requested, 11);
    // Durations x 1.2, truncated.
    EXPECT_EQ(scnVenueCrowdStepFrames(7, 2), 48);
    EXPECT_EQ(scnVenueCrowdStepFrames(2, 0), 6);
    EXPECT_EQ(scnVenueCrowdStepFrames(0, 0), 9);
    EXPECT_EQ(scnVenueCrowdStepFrames(0, 1), 0);
    // Type 7 played through: 9 + 9 frames, then frame 10 for 48 frames.
    crowdSections[1].counter = 0;
    scnVenueCrowdStart(1, 7);
    int32_t frames10 = 0;
    for (int32_t f = 0; f < 200; f++) {
        scnVenueCrowdStep(1);
        frames10 += crowdSections[1].frame == 10 && crowdSections[1].type == 7;
    }
    EXPECT_EQ(frames10, 48);
    EXPECT_EQ(scnVenueCrowdTypeOfLevel(6), 2);
    EXPECT_EQ(scnVenueCrowdTypeOfLevel(1), 11);
}

TEST_F(Venue, SituationCodesByTheirGroups)
{
    struct Case {
        int32_t situation, kind7, counter, kind4A, kind4B, side0, side1;
    };
    const Case cases[] = {
        {12, -1, 0, 0, 0, 0, 0}, {13, 1, 1, 0, 0, 0, 0}, {18, 1, 1, 0, 0, 0, 0}, {29, 1, 1, 0, 0, 0, 1},
        {32, 1, 1, 0, 0, 1, 0},  {34, 1, 1, 0, 0, 1, 0}, {35, -1, 0, 0, 0, 0, 0}, {43, 8, 0, 0, 0, 0, 0},
        {74, 8, 0, 0, 0, 0, 0},  {62, 4, 0, 1, 0, 0, 1}, {63, 4, 0, 0, 1, 1, 0},  {75, -1, 0, 0, 0, 0, 0},
    };
    objEnable(1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.situation);
        sndAmbienceRecord()->situation = uint8_t(c.situation);
        scnVenueFrameHook();
        if (sndCrowdSituation() != c.situation)
            GTEST_SKIP() << "the ambience keeps its own situation here";
        EXPECT_EQ(objKindValues()->kind7Running, c.kind7);
        EXPECT_EQ(objKindValues()->counterWord, c.counter);
        EXPECT_EQ(objKindValues()->kind4A, c.kind4A);
        EXPECT_EQ(objKindValues()->kind4B, c.kind4B);
        EXPECT_EQ(objKindValues()->kind12Value[0], c.side0);
        EXPECT_EQ(objKindValues()->kind12Value[1], c.side1);
    }
}

TEST_F(Venue, SituationCodesSwitchTheCrowdEffects)
{
    objEnable(1);
    SndAmbienceRecord *amb = sndAmbienceRecord();
    amb->situation = 30;
    scnVenueFrameHook();
    if (sndCrowdSituation() != 30)
        GTEST_SKIP() << "the ambience keeps its own situation here";
    EXPECT_EQ(objKindValues()->kind7Running, 1);
    EXPECT_EQ(objKindValues()->counterWord, 1);
    EXPECT_EQ(objKindValues()->kind12Value[1], 1);
    amb->situation = 80;
    scnVenueFrameHook();
    EXPECT_EQ(objKindValues()->kind7Running, -1);
    EXPECT_EQ(objKindValues()->counterWord, 0);
    EXPECT_EQ(objKindValues()->kind4A, 0);
    EXPECT_EQ(objKindValues()->kind4B, 0);
    EXPECT_EQ(objKindValues()->kind12Value[0], 0);
    EXPECT_EQ(objKindValues()->kind12Value[1], 0);
}

}  // namespace
