// The ceremony's first presenter in its own textures: 9903 the head, 9902
// the suit with the head's regions, the model drawn with 9902 while the
// other presenter keeps its kit atlas; freed again without trace, and made
// again cleanly by a show that never reached its release.  And the special
// look of the database's players 310 and 2794.
#include <gtest/gtest.h>

#include <cstring>

#include "fs/loader.h"
#include "gfx/tex.h"
#include "prg/camera/show.h"
#include "prg/camera/show_cast.h"
#include "prg/data/team_sheet.h"
#include "prg/game/show_faces.h"
#include "prg/game/show_presenters.h"
#include "prg/game/show_scene.h"
#include "prg/match/people/squad.h"
#include "prg/model/mdl_mesh.h"
#include "prg/model/mdl_tex.h"
#include "prg/motion/pose.h"
#include "prg/model/model.h"
#include "prg/motion/actor.h"
#include "tests/game/show_faces_take.h"
#include "tests/support/testkit.h"

namespace {

class ShowPresenters : public ::testing::Test {
protected:
    void SetUp() override
    {
        tkHeapFresh();
        gfxTexRegistryInit();
        mdlStartup();
        motActorsCreate();
        mdlCreateActorModels();
        for (int32_t n : {20, 21}) {
            ModelObject *m = mdlActorModel(&motPlayers[n]);
            mdlSetKind(m, MDL_KIND_PRESENTER);
            m->look.colour[0] = 30, m->look.colour[1] = 34, m->look.colour[2] = 48;
            mdlAcquireKitTexture(m);
        }
    }
    void TearDown() override
    {
        gameShowPresenterTextures(0);
        mdlShutdown();
        gfxTexRegistryShutdown();
    }
    static const uint8_t *pixel(uint32_t texture, int32_t x, int32_t y)
    {
        const Texture *t = gfxTexGetSource(texture);
        return t ? gfxTexImageData(t) + (y * int32_t(MDL_KIT_SIZE) + x) * 4 : nullptr;
    }
    static bool sameRegion(uint32_t a, uint32_t b, uint8_t part)
    {
        int32_t r[4];
        mdlKitRegion(part, r);
        for (int32_t y = r[1]; y < r[3]; y++)
            if (std::memcmp(pixel(a, r[0], y), pixel(b, r[0], y), size_t(r[2] - r[0]) * 4) != 0)
                return false;
        return true;
    }
};

TEST_F(ShowPresenters, TheFirstPresenterWearsItsOwnSuitAndHead)
{
    ModelObject *p0 = mdlActorModel(&motPlayers[20]), *p1 = mdlActorModel(&motPlayers[21]);
    const uint32_t kit0 = mdlKitTexture(p0), kit1 = mdlKitTexture(p1);
    ASSERT_NE(kit0, 0u);
    ASSERT_EQ(gameShowPresenterTextures(1), 1);
    ASSERT_NE(gfxTexGetSource(GAME_SHOW_PRESENTER_SUIT), nullptr);
    ASSERT_NE(gfxTexGetSource(GAME_SHOW_PRESENTER_HEAD), nullptr);
    EXPECT_EQ(mdlKitTexture(p0), uint32_t(GAME_SHOW_PRESENTER_SUIT));
    EXPECT_EQ(mdlKitTexture(p1), kit1);

    // The suit carries the head's skin, hair and face (glasses on it, so
    // not the kit atlas's face) and a jacket that is not the kit's shirt.
    for (uint8_t part : {uint8_t(MDL_PART_SKIN), uint8_t(MDL_PART_HAIR), uint8_t(MDL_PART_FACE)})
        EXPECT_TRUE(sameRegion(GAME_SHOW_PRESENTER_SUIT, GAME_SHOW_PRESENTER_HEAD, part)) << int(part);
    EXPECT_TRUE(sameRegion(kit0, GAME_SHOW_PRESENTER_HEAD, MDL_PART_SKIN));
    EXPECT_FALSE(sameRegion(kit0, GAME_SHOW_PRESENTER_HEAD, MDL_PART_FACE));
    EXPECT_FALSE(sameRegion(kit0, GAME_SHOW_PRESENTER_SUIT, MDL_PART_SHIRT));
    EXPECT_TRUE(sameRegion(kit0, GAME_SHOW_PRESENTER_SUIT, MDL_PART_SHORTS));

    // Made again without a release in between: still one of each.
    ASSERT_EQ(gameShowPresenterTextures(1), 1);
    EXPECT_EQ(mdlKitTexture(p0), uint32_t(GAME_SHOW_PRESENTER_SUIT));

    ASSERT_EQ(gameShowPresenterTextures(0), 1);
    EXPECT_EQ(gfxTexGetSource(GAME_SHOW_PRESENTER_SUIT), nullptr);
    EXPECT_EQ(gfxTexGetSource(GAME_SHOW_PRESENTER_HEAD), nullptr);
    EXPECT_EQ(mdlKitTexture(p0), kit0);
}

// Only the database's players 310 and 2794 within the short squad take the
// special look; every squad player's second look flag is cleared.
TEST_F(ShowPresenters, TheSpecialPlayersOfTheShortSquadTakeTheirLook)
{
    struct Row {
        int32_t n;
        uint16_t id;
        bool special;
    } rows[] = {{2, 310, true}, {9, 2794, true}, {13, 310, true}, {5, 311, false}, {14, 2794, false}, {3, 0, false}};
    for (int32_t n = 1; n <= 22; n++) {
        motPlayers[n].dbPlayerId = uint16_t(1000 + n);
        ModelObject *m = mdlActorModel(&motPlayers[n]);
        m->lookFlags[0] = m->lookFlags[1] = 1;
        m->appearance.kitIndex = 3;
    }
    uint32_t mask = 0;
    for (const Row &r : rows) {
        motPlayers[r.n].dbPlayerId = r.id;
        mask |= r.special ? 1u << r.n : 0u;
    }
    EXPECT_EQ(gameShowSpecialLooks(13), mask);
    EXPECT_EQ(gameShowSpecialMask(), mask);
    for (const Row &r : rows) {
        const ModelObject *m = mdlActorModel(&motPlayers[r.n]);
        EXPECT_EQ(m->lookFlags[0], r.special ? 0 : 1) << r.n;
        EXPECT_EQ(m->appearance.kitIndex, r.special ? 75 : 3) << r.n;
    }
    for (int32_t n = 1; n <= 22; n++)
        EXPECT_EQ(mdlActorModel(&motPlayers[n])->lookFlags[1], 0) << n;
    gameShowSpecialClear();
    EXPECT_EQ(gameShowSpecialMask(), 0u);
}

// The game's cast preparation: its first step stages the shown team's
// line-up and takes each player's database id from that team's record, so
// the special look follows the shown squad, not the ids the match set-up
// left behind (the other team's on PlayerObjects 12-22); its last dresses
// presenter 0, and the release undoes both.
TEST_F(ShowPresenters, TheCastPreparationTakesTheShownSquadsIdsAndDressesPresenterZero)
{
    ASSERT_TRUE(tkFacesTake());
    gameShowInstall();
    rplSetShowCompetition(0, 1);
    for (int32_t n = 1; n <= 22; n++) {
        g_teamSheet[1].lineup[n - 1] = uint8_t(n - 1);
        mtPlayerRecords[1][n - 1].dbPlayerId = uint16_t(500 + n);
        motPlayers[n].dbPlayerId = uint16_t(900 + n);
        motPlayers[n].outfield = 99;
    }
    g_teamTactics[1].activeSlot = 0;
    for (int32_t i = 0; i < 11; i++)
        g_teamTactics[1].slots[0].posCode[i] = uint8_t(40 + i);
    mtPlayerRecords[1][12].dbPlayerId = 2794;   // PlayerObject 13, in the short squad
    motPlayers[4].dbPlayerId = 310;             // a stale id only
    rplShow.sequence = 0;
    rplShow.subState = 0;
    EXPECT_EQ(rplShowPrepareCast(), 0);
    for (int32_t n = 1; n <= 22; n++) {
        EXPECT_EQ(motPlayers[n].team, 1) << n;
        EXPECT_EQ(motPlayers[n].dbPlayerId, mtPlayerRecords[1][n - 1].dbPlayerId) << n;
        EXPECT_EQ(motPlayers[n].outfield, 40 + (n - 1) % 11) << n;
    }
    EXPECT_EQ(gameShowSpecialMask(), 1u << 13);
    // The rest of the preparation dresses presenter 0; the release undoes
    // both looks.
    // No loader runs here: what the preparation asks for (the extra
    // actor's prop file) is dropped, as a file that never comes.
    // Bodies unlike the stage's, so its height and weight show where they
    // are given and where they are not.
    const uint8_t kOwnHeight = 190, kOwnWeight = 90;
    for (int32_t n = 1; n <= 22; n++) {
        if (ModelObject *m = mdlActorModel(&motPlayers[n])) {
            m->appearance.height = m->look.height = kOwnHeight;
            m->appearance.weight = m->look.weight = kOwnWeight;
        }
    }
    int32_t calls = 1;
    while (!rplShowPrepareCast() && calls < 100) {
        fsLoadCancelQueued();
        calls++;
    }
    ASSERT_LT(calls, 100);
    // Cast slots 0-7 and those from the player count on stand at 183 cm,
    // their bodies shaped for it (those from the count on at 73 kg).
    for (int32_t slot : {0, 7, 13, 18}) {
        ModelObject staged{};
        staged.look.height = 183;
        staged.look.weight = slot < 8 ? mdlActorModel(rplShow.cast[slot])->look.weight : 73;
        mdlApplyBodyShape(&staged);
        const ModelObject *m = mdlActorModel(rplShow.cast[slot]);
        EXPECT_EQ(m->appearance.height, 183) << slot;
        EXPECT_EQ(m->bodyScale, staged.bodyScale) << slot;
        EXPECT_EQ(m->scaleVec[MOT_BONE_SPINE][0], staged.scaleVec[MOT_BONE_SPINE][0]) << slot;
        EXPECT_EQ(m->look.weight, slot < 8 ? kOwnWeight : 73) << slot;
    }
    // A player slot between 8 and the player count keeps his own body.
    const ModelObject *own = mdlActorModel(rplShow.cast[10]);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->look.height, kOwnHeight);
    const ModelObject *p0 = mdlActorModel(&motPlayers[20]);
    ASSERT_NE(p0, nullptr);
    EXPECT_EQ(mdlKitTexture(p0), uint32_t(GAME_SHOW_PRESENTER_SUIT));
    // The faces: the squad's from the database, PlayerObject 13's the
    // special one in texture 36057, the presenters' their own.
    EXPECT_NE(mdlActorModel(&motPlayers[2])->face, 0);
    EXPECT_EQ(mdlActorModel(&motPlayers[13])->face, MDL_FACE_SPECIAL + 1);
    EXPECT_EQ(mdlKitTexture(mdlActorModel(&motPlayers[13])), uint32_t(GAME_SHOW_SPECIAL_TEXTURE));
    EXPECT_EQ(mdlActorModel(&motPlayers[21])->face, MDL_FACE_PRESENTER_1 + 1);
    EXPECT_EQ(p0->face, MDL_FACE_PRESENTER_0 + 1);
    ModelObject *squad2 = mdlActorModel(&motPlayers[2]);
    ASSERT_NE(squad2, nullptr);
    squad2->expressionIndex = 3;   // a face the show gave him
    rplShowServices.castRelease(0);
    EXPECT_EQ(squad2->expressionIndex, 0) << "the release resets the expressions";
    EXPECT_EQ(gfxTexGetSource(GAME_SHOW_SPECIAL_TEXTURE), nullptr);
    for (int32_t n : {2, 13, 20, 21})
        EXPECT_EQ(mdlActorModel(&motPlayers[n])->face, 0) << n;
    EXPECT_EQ(gameShowSpecialMask(), 0u);
    EXPECT_EQ(gfxTexGetSource(GAME_SHOW_PRESENTER_SUIT), nullptr);
    EXPECT_NE(mdlKitTexture(p0), uint32_t(GAME_SHOW_PRESENTER_SUIT));
    for (int32_t n : {20, 21}) {
        const ModelObject *m = mdlActorModel(&motPlayers[n]);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->state, MDL_STATE_NONE) << n;
        EXPECT_EQ(m->instance.raw, 0u) << n;
    }
    rplShowServicesSet(nullptr);
    rplShowReset();
}

}  // namespace
