// The flag banks and the team-emblem page: the load and release steps, the
// look-ups by entry and the flag banks' states, on the data set's two banks.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/ui/flag_fixture.h"

#include "core/heap.h"
#include "fs/loader.h"
#include "gfx/tex.h"
#include "prg/data/fixture.h"
#include "prg/hud/hud_kit.h"
#include "prg/match/people/match_setup.h"
#include "prg/matchflow/mf_emblem_page.h"
#include "prg/matchflow/mf_pause_frame.h"
#include "prg/ui/sprite/uitex.h"

namespace {

// Teams below 282 carry the emblem of their own number (as the database
// gives it); their second emblem is another team's.
int ownEmblem(int team) { return team >= 0 && team < 282 ? team : EMB_NONE; }
int otherEmblem(int team) { return team >= 0 && team < 182 ? team + 100 : EMB_NONE; }

class EmblemPage : public FlagTest {
protected:
    void SetUp() override
    {
        FlagTest::SetUp();
        attachBoth();
        UiTeamGfxSource s{};
        s.teamEmblemId = ownEmblem;
        s.teamEmblemIdAlt = otherEmblem;
        uiTeamGfxSetSource(&s);
        saved_ = matchSetup;
        matchSetup.teamId[0] = 5;
        matchSetup.teamId[1] = 9;
    }
    void TearDown() override
    {
        release();
        matchSetup = saved_;
        FlagTest::TearDown();
    }
    MatchSetup saved_;
    // Steps until 1; the results of every call.
    static std::vector<int32_t> load()
    {
        std::vector<int32_t> r;
        mflEmblemPageReset();
        for (int32_t i = 0; i < 8 && (r.empty() || r.back() != 1); i++)
            r.push_back(mflEmblemPageLoadStep());
        return r;
    }
    static std::vector<int32_t> release()
    {
        std::vector<int32_t> r;
        mflEmblemPageReleaseReset();
        for (int32_t i = 0; i < 3; i++)
            r.push_back(mflEmblemPageReleaseStep());
        return r;
    }
    // The loader's requests for the banks: two without the page, none once it
    // exists.  Printed by a child, since the loader's requests must not reach
    // the other tests of this program.
    [[noreturn]] static void bankRequests()
    {
        fsSystemInit(0);   // requests to ask with; none is serviced here
        std::string out = "asked";
        for (int32_t page : {0, 1}) {
            if (page)
                load();
            uiFlagBankUnload(1);
            uiFlagBankUnload(2);
            int32_t free = fsLoadFreeCount();
            mflFlagBanksLoadStart();
            out += " " + std::to_string(free - fsLoadFreeCount());
            fsLoadCancelQueued();
            // Back to idle with the banks in.
            flagTestAttach(1, flagTestSmallFile());
            flagTestAttach(2, flagTestLargeFile());
            mflFlagBanksLoadWait();
            mflFlagBanksRelease();
            flagTestAttach(1, flagTestSmallFile());
            flagTestAttach(2, flagTestLargeFile());
        }
        std::fprintf(stderr, "%s\n", out.c_str());
        std::fflush(stderr);
        std::_Exit(0);
    }
    static std::vector<uint16_t> teams()
    {
        std::vector<uint16_t> t;
        for (int32_t n = 0; n < MFL_EMBLEM_ENTRIES; n++)
            t.push_back(mflEmblemPageEntry(n)->team);
        return t;
    }
};

constexpr uint16_t NO = MFL_EMBLEM_NO_TEAM;

// The size, pixels and palette of texture number id (empty when none).
std::vector<uint8_t> image(uint32_t id)
{
    const Texture *t = gfxTexGetSource(id);
    if (!t)
        return {};
    const uint8_t *head = reinterpret_cast<const uint8_t *>(&t->width);
    std::vector<uint8_t> v(head, head + 4);
    const uint8_t *px = gfxTexImageData(t);
    v.insert(v.end(), px, px + 16 * size_t(t->pixelUnits));
    if (t->hasPalette) {
        const uint8_t *pal = gfxTexImagePalette(t);
        v.insert(v.end(), pal, pal + 16 * size_t(t->paletteUnits));
    }
    return v;
}

TEST_F(EmblemPage, LoadFillsBothSidesInBothSizesAndASecondLoadRebuildsNothing)
{
    EXPECT_EQ(mflEmblemPageExists(), 0);
    EXPECT_EQ(load(), (std::vector<int32_t>{0, 0, 1}));
    ASSERT_EQ(mflEmblemPageExists(), 1);
    EXPECT_NE(hudEmblemSet(), nullptr);
    EXPECT_EQ(teams(), (std::vector<uint16_t>{5, 9, 5, 9, NO, NO, NO, NO, NO}));
    for (int32_t n = 0; n < 4; n++) {
        EXPECT_EQ(mflEmblemPageEntry(n)->kind, n < 2 ? 2u : 1u) << n;
        EXPECT_EQ(mflEmblemPageEntry(n)->variant, 1u) << n;
    }
    // Each filled entry has its own texture, sized as its kind.
    std::vector<uint32_t> keys;
    for (int32_t n = 0; n < 4; n++) {
        const float *uv = nullptr;
        float size[2] = {0, 0};
        UiTexRef *t = mflEmblemTextureQuad(n, &uv, size);
        ASSERT_NE(t, nullptr) << n;
        EXPECT_NE(uv, nullptr) << n;
        EXPECT_EQ(size[0], n < 2 ? 64.0f : 22.0f) << n;
        EXPECT_EQ(size[1], n < 2 ? 48.0f : 15.0f) << n;
        uint32_t key = 0;
        const int16_t *corners = nullptr;
        EXPECT_EQ(mflEmblemTexture(n, &key, &corners), t) << n;
        EXPECT_NE(corners, nullptr) << n;
        EXPECT_EQ(key, mflEmblemTexKey(n)) << n;
        EXPECT_EQ(uiTexFind(key), t) << n;
        for (uint32_t k : keys)
            EXPECT_NE(k, key) << n;
        keys.push_back(key);
    }
    // The venue's copies of the large emblems.
    EXPECT_NE(uiTexFind(MFL_EMBLEM_VENUE_TEX), nullptr);
    EXPECT_NE(uiTexFind(MFL_EMBLEM_VENUE_TEX + 1), nullptr);
    // The pause frame's flags are copies of the sides' large emblems.
    ASSERT_NE(image(keys[0]), image(keys[1]));
    for (int32_t side = 0; side < 2; side++) {
        UiTexRef *flag = mflPauseFlagTextureFor(side, matchSetup.teamId[side]);
        ASSERT_NE(flag, nullptr) << side;
        EXPECT_NE(uiTexGetId(flag), keys[side]) << side;
        EXPECT_EQ(image(uiTexGetId(flag)), image(keys[side])) << side;
        uiTexRelease(flag);
    }

    // Other teams now: a second load keeps the page as it was.
    matchSetup.teamId[0] = 20;
    EXPECT_EQ(load(), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(teams(), (std::vector<uint16_t>{5, 9, 5, 9, NO, NO, NO, NO, NO}));
    EXPECT_EQ(mflEmblemTexKey(0), keys[0]);
}

// Empty entries, entries out of range and the page's absence answer nothing;
// the two special entries answer their own textures while the page exists.
TEST_F(EmblemPage, LookUpsOfEmptyAndSpecialEntries)
{
    struct Case {
        int32_t entry;
        uint32_t key;   // while the page exists
        float w, h;
    };
    const Case cases[] = {{4, 0, 0, 0},
                          {8, 0, 0, 0},
                          {-1, 0, 0, 0},
                          {11, 0, 0, 0},
                          {MFL_EMBLEM_BLANK_LARGE, MFL_EMBLEM_BLANK_TEX_LARGE, 64, 48},
                          {MFL_EMBLEM_BLANK_SMALL, MFL_EMBLEM_BLANK_TEX_SMALL, 22, 15}};
    for (int32_t loaded : {0, 1}) {
        if (loaded)
            load();
        for (const Case &c : cases) {
            uint32_t want = loaded ? c.key : 0;
            const float *uv = reinterpret_cast<const float *>(1);
            float size[2] = {0, 0};
            UiTexRef *t = mflEmblemTextureQuad(c.entry, &uv, size);
            EXPECT_EQ(mflEmblemTexKey(c.entry), want) << c.entry;
            EXPECT_EQ(t, want ? uiTexFind(want) : nullptr) << c.entry;
            EXPECT_EQ(uv != nullptr, want != 0) << c.entry;
            if (want) {
                EXPECT_EQ(size[0], c.w) << c.entry;
                EXPECT_EQ(size[1], c.h) << c.entry;
            }
            uint32_t key = 1;
            EXPECT_EQ(mflEmblemTexture(c.entry, &key, nullptr), t) << c.entry;
            EXPECT_EQ(key, want) << c.entry;
        }
    }
    // Without the page, entry 0 answers nothing either.
    release();
    EXPECT_EQ(mflEmblemTexKey(0), 0u);
    EXPECT_EQ(mflEmblemTextureQuad(0, nullptr, nullptr), nullptr);
}

TEST_F(EmblemPage, AGroupsTeamsFillEntriesFourToSevenSkippingEmptyIds)
{
    load();
    const uint16_t group[4] = {20, NO, 22, 23};
    mflEmblemPageLoadGroup(group);
    EXPECT_EQ(teams(), (std::vector<uint16_t>{5, 9, 5, 9, 20, NO, 22, 23, NO}));
    EXPECT_NE(mflEmblemTexKey(4), 0u);
    EXPECT_EQ(mflEmblemTexKey(5), 0u);
    EXPECT_EQ(mflEmblemPageEntry(5)->kind, 0u);
    EXPECT_NE(mflEmblemTexKey(7), mflEmblemTexKey(6));
    // The set holds them beside both sides' emblems and the venue's copies.
    EXPECT_NE(mflEmblemTexKey(7), 0u);
    // Without a career the competition is not of class 2.
    EXPECT_EQ(mflIsCompetitionClass2(), 0);
}

// The release step answers 1 only once it has reached step 2; everything
// the page held goes with the set.
TEST_F(EmblemPage, ReleaseFreesTheSetAndAnswersOneOnlyAtItsEnd)
{
    load();
    EXPECT_EQ(release(), (std::vector<int32_t>{0, 1, 1}));
    EXPECT_EQ(mflEmblemPageExists(), 0);
    EXPECT_EQ(hudEmblemSet(), nullptr);
    EXPECT_EQ(teams(), std::vector<uint16_t>(MFL_EMBLEM_ENTRIES, NO));
    uiFlagTexturesRelease();
    EXPECT_EQ(uiEmblemGlobalCount(), 0);
    for (uint32_t id : {uint32_t(MFL_EMBLEM_BLANK_TEX_LARGE), uint32_t(MFL_EMBLEM_BLANK_TEX_SMALL),
                        uint32_t(MFL_EMBLEM_VENUE_TEX), uint32_t(MFL_EMBLEM_VENUE_TEX + 1)})
        EXPECT_EQ(uiTexFind(id), nullptr) << id;
    // Without a page the release does no harm and ends the same way.
    EXPECT_EQ(release(), (std::vector<int32_t>{0, 1, 1}));
    // The page loads again afterwards.
    EXPECT_EQ(load(), (std::vector<int32_t>{0, 0, 1}));
    EXPECT_NE(mflEmblemTexKey(1), 0u);
}

// Idle -> loading -> loaded -> idle; the wait answers 1 outside loading,
// and a page that exists needs no banks.
TEST_F(EmblemPage, FlagBanksLoadWaitAndRelease)
{
    EXPECT_EQ(mflFlagBanksState(), MFL_FLAGS_IDLE);
    EXPECT_EQ(mflFlagBanksLoadWait(), 1);
    mflFlagBanksRelease();   // idle: the banks stay
    EXPECT_EQ(uiFlagBankIsLoaded(1), 1);

    mflFlagBanksLoadStart();
    EXPECT_EQ(mflFlagBanksState(), MFL_FLAGS_LOADING);
    EXPECT_EQ(mflFlagBanksLoadWait(), 1);
    EXPECT_EQ(mflFlagBanksState(), MFL_FLAGS_LOADED);
    mflFlagBanksLoadStart();   // not idle: nothing
    EXPECT_EQ(mflFlagBanksState(), MFL_FLAGS_LOADED);
    mflFlagBanksRelease();
    EXPECT_EQ(mflFlagBanksState(), MFL_FLAGS_IDLE);
    EXPECT_EQ(uiFlagBankIsLoaded(1), 0);
    EXPECT_EQ(uiFlagBankIsLoaded(2), 0);

    // Banks missing: the wait holds until both are in.
    mflFlagBanksLoadStart();
    EXPECT_EQ(mflFlagBanksLoadWait(), 0);
    ASSERT_TRUE(flagTestAttach(1, flagTestSmallFile()));
    EXPECT_EQ(mflFlagBanksLoadWait(), 0);
    ASSERT_TRUE(flagTestAttach(2, flagTestLargeFile()));
    EXPECT_EQ(mflFlagBanksLoadWait(), 1);
    mflFlagBanksRelease();

    // With the page built the wait needs no banks; the release takes heap
    // area 15 (laid over the replay ring) with them.
    load();
    mflFlagBanksLoadStart();
    EXPECT_EQ(mflFlagBanksLoadWait(), 1);
    EXPECT_EQ(mflFlagBanksState(), MFL_FLAGS_LOADED);
    memArea15Create();
    ASSERT_TRUE(memAreaExists(MEM_AREA_REPLAY));
    mflFlagBanksRelease();
    EXPECT_FALSE(memAreaExists(MEM_AREA_REPLAY));
}

TEST_F(EmblemPage, FlagBanksAreAskedForOnlyWithoutThePage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(bankRequests(), testing::ExitedWithCode(0), "asked 2 0\n");
}

}  // namespace
