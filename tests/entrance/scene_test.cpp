// The entrance scene's own course: the game modes without a ceremony show
// the venue until the decide button and then go to the match, and the
// seven-step sequence rests at its last step.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/heap.h"
#include "input/pad.h"
#include "prg/entrance/ent_local.h"
#include "prg/entrance/ent_work.h"
#include "prg/entrance/entrance.h"
#include "fs/loader.h"
#include "prg/match/core/records.h"
#include "prg/matchflow/matchflow.h"
#include "prg/model/model.h"
#include "prg/scene/venue_sets.h"
#include "prg/venue/venue.h"
#include "prg/venue/vn_local.h"
#include "prg/scene/scene.h"
#include "shell/shell_modes.h"
#include "tests/support/testkit.h"

namespace {

constexpr uint32_t kDecide = 0x20000, kSkipAll = 0x10000;

// One frame of the scene with these buttons newly pressed on a port.
void frame(int32_t port = 0, uint32_t pressed = 0)
{
    PadState &p = *const_cast<PadState *>(padState(port));
    p.pressed = pressed;
    scnEntrance();
    p.pressed = 0;
}

TEST(EntranceScene, VenueViewWaitsForDecideOnPortZeroThenTheMatch)
{
    struct Case {
        uint8_t gameMode;
        int32_t state;   // after the first frames: 6 the venue view, 3 the ceremony
    };
    mflVenueKept = 1;   // the pre-match scene left the venue in the scene
    for (const Case c : {Case{5, 6}, Case{7, 6}, Case{0, 3}, Case{1, 3}}) {
        gameSettings.matchType = c.gameMode;
        sysModeSet(0, SYS_MODE_ENTRANCE);
        frame();
        if (c.state == 3) {
            EXPECT_EQ(sysModeGet(1), 3) << "game mode " << int(c.gameMode) << " plays the ceremony";
            continue;
        }
        frame();
        ASSERT_EQ(sysModeGet(1), 6) << "game mode " << int(c.gameMode);
        EXPECT_EQ(gameSettings.matchOption, 4);
        // Other buttons and other ports leave the view up.
        for (int32_t i = 0; i < 30; i++)
            frame(i % 2, i % 2 ? kDecide : kSkipAll);
        EXPECT_EQ(sysModeGet(0), SYS_MODE_ENTRANCE);
        EXPECT_EQ(sysModeGet(1), 6);
        frame(0, kDecide);
        EXPECT_EQ(sysModeGet(1), 7);
        frame();
        EXPECT_EQ(sysModeGet(0), SYS_MODE_MATCH) << "game mode " << int(c.gameMode);
        EXPECT_EQ(gameSettings.matchOption, 0);
    }
    gameSettings.matchType = 0;
    mflVenueKept = 0;
}

// The debug menu's entry reaches the venue view with no venue in the
// scene: the view loads it before it shows it (no bare sky), keeps it for
// the match (whose load then skips the venue), and still waits for decide.
TEST(EntranceScene, VenueViewLoadsAVenueNotKeptAndKeepsItForTheMatch)
{
    tkHeapFresh();
    fsSystemInit(0);   // requests to ask with; none is serviced here
    mflVenueKept = 0;
    gameSettings.matchType = 7;
    sysModeSet(0, SYS_MODE_ENTRANCE);
    frame();
    frame();
    EXPECT_EQ(sysModeGet(1), 2) << "the view waits for its venue";
    EXPECT_EQ(scnVenueLoadInfo().step, VN_LOAD_STEP_DONE) << "every venue request asked";
    ASSERT_FALSE(fsLoadAllIdle());
    frame();
    EXPECT_EQ(sysModeGet(1), 2) << "the view waits while the venue's files are queued";
    // One set arrives in the loading layout's enlarged area: the view
    // builds it before it leaves the layout (the venue's start reads no
    // block of a left layout).
    constexpr int32_t kVenueLoadArea = 10;
    std::vector<uint8_t> crowd = vsetBuild(VSET_KIND_CROWD, {{VSET_MESH, VSET_ROLE_CROWD, 2, 0, {1, 2, 3, 4}}});
    ASSERT_TRUE(memAreaExists(kVenueLoadArea));
    void *block = memAllocRaw(kVenueLoadArea, uint32_t(crowd.size()));
    ASSERT_NE(block, nullptr);
    std::memcpy(block, crowd.data(), crowd.size());
    venueRes.set[1] = static_cast<VsetHeader *>(block);
    venueRes.setBytes[1] = uint32_t(crowd.size());
    // With nothing queued, a request the loader refused is asked again
    // before the view goes on.
    fsLoadCancelQueued();
    venueRes.toAsk = 1u;
    frame();
    EXPECT_EQ(sysModeGet(1), 2) << "the view waits for a refused request";
    int32_t frames = 0;
    for (; sysModeGet(1) == 2 && frames < 50; frames++) {
        fsLoadCancelQueued();   // no file answers here
        frame();
    }
    ASSERT_EQ(sysModeGet(1), 6);
    EXPECT_EQ(mflVenueKept, 1);
    EXPECT_EQ(scnVenueStarted(), 1);
    uint32_t meshes = 0;
    const ObjVenueMesh *mesh = objVenueMeshes(&meshes);
    ASSERT_EQ(meshes, 1u) << "the set loaded for the view is in the scene";
    EXPECT_EQ(mesh[0].index, 2);
    EXPECT_EQ(memAreaExists(kVenueLoadArea), 0) << "the venue loading layout is left";
    frame(0, kSkipAll);
    EXPECT_EQ(sysModeGet(1), 6) << "decide alone leaves the view";
    frame(0, kDecide);
    frame();
    EXPECT_EQ(sysModeGet(0), SYS_MODE_MATCH);
    scnVenueEnd();
    mflVenueKept = 0;
    gameSettings.matchType = 0;
}

// The training scene's run of the last steps: the hand-over reports done
// without the match's set-up, and from then on the sequence rests at step
// 6, whose handler never reports done.
TEST(EntranceScene, SequenceRestsAtItsLastStep)
{
    sysModeSet(0, SYS_MODE_TRAINING);
    scnEntranceStepsSet(5, 0);
    std::vector<int32_t> results;
    for (int32_t i = 0; i < 2; i++)
        results.push_back(scnEntranceStep());
    EXPECT_EQ(results, (std::vector<int32_t>{0, 1}));
    ASSERT_EQ(scnEntranceStepGet(), 6);
    entWork.pending = 0x5;
    entWork.flags = ENT_F_LOADED;
    for (int32_t i = 0; i < 20; i++) {
        EXPECT_EQ(scnEntranceStep(), 0);
        EXPECT_EQ(scnEntranceStepGet(), 6);
        EXPECT_EQ(scnEntranceSubStepGet(), 0);
    }
    EXPECT_EQ(entWork.pending, 0x5u) << "the rest step touches nothing";
    EXPECT_EQ(entWork.flags, uint32_t(ENT_F_LOADED));
    scnEntranceStepsClear();
    entWork = EntranceWork{};
}

// The clear step takes the ceremony's scene objects down in one frame:
// the kinds the opening cut created and kinds 1 and 2 go, and the crowd's
// lights go back to entries 4 (not the venue's crowd-effect start).
TEST(EntranceScene, ClearStepDestroysTheCeremonysKindsAndPutsTheLightsOnEntriesFour)
{
    objReset();
    objCreate(0x1c0e);
    objSetKind7Entries(0xee);
    entWork.createdKinds = 0x1c08;
    mdlSetBallShadowHidden(1);   // a ceremony left during its warm-up
    scnEntranceStepsSet(4, 0);
    scnEntranceStep();
    EXPECT_EQ(objCreatedKinds() & 0x1c0e, 0) << "created kinds and kinds 1 and 2 destroyed";
    EXPECT_EQ(mdlBallShadowHidden(), 0) << "the match gets its ball shadow back";
    EXPECT_EQ(objKindValues()->kind7Entries, 4);
    EXPECT_EQ(objKindValues()->kind7Running, -1) << "no crowd effect started";
    scnEntranceStepsClear();
    entWork = EntranceWork{};
    objReset();
}

}  // namespace
