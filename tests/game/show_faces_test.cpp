// The ceremony's faces: the shown players wear the faces their database
// records name (none in the career's show), the presenters and the special
// players their own, with the special look's texture 36057; the release
// puts everyone back on the plain face.  And the face file: the data set's
// is whole and its faces differ; a broken one is refused, nothing taken.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "gfx/tex.h"
#include "prg/camera/show.h"
#include "prg/data/db_gen.h"
#include "prg/data/db_player.h"
#include "prg/data/gamedb.h"
#include "prg/game/show_faces.h"
#include "prg/model/mdl_faces.h"
#include "prg/model/mdl_mesh.h"
#include "prg/model/mdl_tex.h"
#include "prg/model/model.h"
#include "prg/motion/actor.h"
#include "tests/game/show_faces_take.h"

namespace {

// Gives each test a fresh heap, the face pictures, a generated database and 22 actor models. A
// model's face field holds 0 for the plain face, or a picture's index plus one.
class ShowFaces : public ::testing::Test {
protected:
    void SetUp() override
    {
        tkHeapFresh();
        ASSERT_TRUE(tkFacesTake());
        // The image is generated once and kept for the later tests, since the seed is the same for
        // all of them.
        static std::vector<uint8_t> image;
        if (image.empty()) {
            DbGenOutput gen;
            ASSERT_TRUE(dbGenerate(DB_GEN_DEFAULT_SEED, &gen));
            image = gen.image;
        }
        ASSERT_TRUE(dbImageBind(image.data(), image.size()));
        gfxTexRegistryInit();
        mdlStartup();
        motActorsCreate();
        mdlCreateActorModels();
        // Players 1 to 22 get records 101 to 122, which is where dbFace looks up the face each
        // should wear.
        for (int32_t n = 1; n <= 22; n++)
            motPlayers[n].dbPlayerId = uint16_t(100 + n);
    }
    void TearDown() override
    {
        // The faces are released first, while the models and the texture registry they use still
        // exist.
        gameShowFacesRelease(0);
        rplShowReset();
        mdlShutdown();
        gfxTexRegistryShutdown();
        dbImageUnbind();
    }
    static ModelObject *model(int32_t n) { return mdlActorModel(&motPlayers[n]); }
    static uint8_t dbFace(int32_t n)
    {
        // The stored field is wrapped into the database's share of the faces, giving a picture
        // index that starts at 0.
        return uint8_t(dbFieldGet(dbPlayerAttrBlock(motPlayers[n].dbPlayerId), DB_F_FACE) % MDL_FACES_DATABASE);
    }
    // The face region of texture `number` against face `face` drawn in the
    // model's colours.
    static bool wears(uint32_t number, const ModelObject *m, uint8_t face)
    {
        const Texture *t = gfxTexGetSource(number);
        if (!t)
            return false;
        // The expected face is drawn with this model's own skin and hair shades, so a right face
        // in wrong colours fails too.
        MdlKitColours c;
        mdlKitColoursOf(m, &c);
        std::vector<uint8_t> want(MDL_KIT_SIZE * MDL_KIT_SIZE * 4);
        mdlFaceDraw(face, c.skinShade, c.hairShade, want.data());
        int32_t r[4];
        // r holds left, top, right, bottom, with right and bottom exclusive. Only this region is
        // compared, as the rest of the kit texture is not face.
        mdlKitRegion(MDL_PART_FACE, r);
        for (int32_t y = r[1]; y < r[3]; y++)
            for (int32_t x = r[0]; x < r[2]; x++) {
                size_t at = size_t(y * int32_t(MDL_KIT_SIZE) + x) * 4;
                // Three of the four bytes of each texel are compared; the fourth may differ.
                if (std::memcmp(gfxTexImageData(t) + at, want.data() + at, 3) != 0)
                    return false;
            }
        return true;
    }
};

TEST_F(ShowFaces, TheShownPlayersWearTheirDatabaseFacesButNotInTheCareersShow)
{
    std::set<uint8_t> distinct;
    for (int32_t n = 1; n <= 13; n++)
        distinct.insert(dbFace(n));
    // If the squad shared one face, a player given someone else's would still pass the checks
    // below.
    ASSERT_GT(distinct.size(), 3u) << "the generated squad should show several faces";
    struct Case {
        int32_t kind;
        bool    faces;
    };
    for (const Case &c : {Case{0, true}, Case{30, true}, Case{RPL_SHOW_KIND_CAREER, false}}) {
        SCOPED_TRACE(c.kind);
        rplSetShowCompetition(c.kind, 0);
        rplShowFaces(13);
        for (int32_t n = 1; n <= 22; n++) {
            const ModelObject *m = model(n);
            // Players 14 to 22 stay plain in every case. The added one keeps database face 0,
            // stored as 1, apart from the plain face's 0.
            uint8_t want = c.faces && n <= 13 ? uint8_t(dbFace(n) + 1) : 0;
            EXPECT_EQ(m->face, want) << n;
            if (want) {
                EXPECT_TRUE(wears(mdlKitTexture(m), m, dbFace(n))) << n;
            }
        }
        // Checked after each kind, so the career case starts from plain faces and cannot inherit
        // those of kind 30.
        gameShowFacesRelease(0);
        for (int32_t n = 1; n <= 22; n++)
            EXPECT_EQ(model(n)->face, 0) << n;
    }
}

TEST_F(ShowFaces, PresentersAndSpecialPlayersTakeTheirOwnFacesAndTheSpecialTexture)
{
    // Players 20 and 21 are made presenters before the resources are asked for; the first resource
    // dresses 20 and the second 21.
    for (int32_t n : {20, 21})
        mdlSetKind(model(n), MDL_KIND_PRESENTER);
    EXPECT_EQ(gameShowFaceResource(GAME_SHOW_FACES_PRESENTER_0, 0), 1);
    EXPECT_EQ(gameShowFaceResource(GAME_SHOW_FACES_PRESENTER_1, 0), 1);
    EXPECT_TRUE(wears(mdlKitTexture(model(20)), model(20), MDL_FACE_PRESENTER_0));
    EXPECT_TRUE(wears(mdlKitTexture(model(21)), model(21), MDL_FACE_PRESENTER_1));
    EXPECT_EQ(gameShowFaceResource(27, 0), 0);
    // Players 4 and 9 share a kit and wear 36057; keeper 12 keeps his own
    // atlas with the special face.
    const uint32_t mask = (1u << 4) | (1u << 9) | (1u << 12);
    mdlSetKind(model(12), MDL_KIND_KEEPER);
    // Bit n of the mask stands for player n, so players 4, 9 and 12 give 0x1210. Player 12 has to
    // be a keeper before this call for the separate atlas checked next.
    EXPECT_EQ(gameShowFaceResource(GAME_SHOW_FACES_SPECIAL, mask), 1);
    EXPECT_NE(mdlKitTexture(model(12)), uint32_t(GAME_SHOW_SPECIAL_TEXTURE));
    EXPECT_TRUE(wears(mdlKitTexture(model(12)), model(12), MDL_FACE_SPECIAL));
    for (int32_t n : {4, 9}) {
        EXPECT_EQ(mdlKitTexture(model(n)), uint32_t(GAME_SHOW_SPECIAL_TEXTURE)) << n;
        EXPECT_TRUE(wears(GAME_SHOW_SPECIAL_TEXTURE, model(n), MDL_FACE_SPECIAL)) << n;
    }
    // Player 5 is not in the mask and must stay plain.
    EXPECT_EQ(model(5)->face, 0);
    gameShowFacesRelease(mask);
    // The special texture has left the registry, so the loop below also checks that no model still
    // names it. Presenters 20 and 21 are reset as well, though the mask does not include them.
    EXPECT_EQ(gfxTexGetSource(GAME_SHOW_SPECIAL_TEXTURE), nullptr);
    for (int32_t n : {4, 9, 12, 20, 21}) {
        EXPECT_EQ(model(n)->face, 0) << n;
        EXPECT_NE(mdlKitTexture(model(n)), uint32_t(GAME_SHOW_SPECIAL_TEXTURE)) << n;
    }
}

TEST_F(ShowFaces, TheDataSetsFaceFileIsWholeAndABrokenOneIsRefused)
{
    // Equal pictures collapse into one set entry, so the size reaches MDL_FACES only if all of
    // them differ.
    std::set<std::string> pictures;
    for (uint32_t f = 0; f < MDL_FACES; f++)
        pictures.insert(std::string(reinterpret_cast<const char *>(mdlFacePicture(f)), MDL_FACE_BYTES));
    EXPECT_EQ(pictures.size(), size_t(MDL_FACES)) << "every face differs";
    EXPECT_EQ(mdlFacePicture(MDL_FACES), nullptr);
    // The spare byte lets the overlong length be tried below without reading past the buffer.
    std::vector<uint8_t> good(MDL_FACES_FILE_BYTES + 1);
    // Copying the whole file from picture 0 relies on the pictures lying back to back in memory.
    std::memcpy(good.data(), mdlFacePicture(0), MDL_FACES_FILE_BYTES);
    const uint8_t first = good[0];
    std::vector<uint8_t> badCode = good;
    // The first value past the valid codes goes in the very last byte, so a parser that stored
    // bytes while checking would already have taken the rest.
    badCode[MDL_FACES_FILE_BYTES - 1] = MDL_FACE_CODES;
    // The first byte becomes a different but valid code, which makes such a partial take visible
    // in picture 0.
    badCode[0] = uint8_t(first == MDL_FACE_HAIR ? MDL_FACE_SKIN : MDL_FACE_HAIR);
    EXPECT_FALSE(mdlFacesParse(badCode.data(), MDL_FACES_FILE_BYTES));
    EXPECT_FALSE(mdlFacesParse(good.data(), MDL_FACES_FILE_BYTES - 1));
    EXPECT_FALSE(mdlFacesParse(good.data(), MDL_FACES_FILE_BYTES + 1));
    EXPECT_FALSE(mdlFacesParse(nullptr, MDL_FACES_FILE_BYTES));
    EXPECT_EQ(mdlFacePicture(0)[0], first) << "a refused file takes nothing";
    // The unaltered copy is accepted at its exact length, so the refusals above came from the
    // defects and not from the copying.
    EXPECT_TRUE(mdlFacesParse(good.data(), MDL_FACES_FILE_BYTES));
}

}  // namespace
