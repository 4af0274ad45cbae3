// The players' models of the match's loading and teardown.  The shoot-out
// and the replay playback go into the match's full loading with no scene
// before them, so it dresses and builds the models itself; after the
// pre-match scene the same calls find the models dressed and built and
// change nothing (a texture acquired again for the same kit is the one the
// model holds already).
#include "prg/matchflow/mf_models.h"

#include "prg/match/people/looks.h"
#include "prg/match/present/look_at.h"
#include "prg/matchflow/mf_pending.h"
#include "prg/model/mdl_tex.h"
#include "prg/model/model.h"
#include "prg/motion/actor.h"
#include "prg/ui/team/kit_kit.h"

namespace {

enum : int32_t { FIRST_PLAYER = 1, LAST_PLAYER = 22 };

}  // namespace

void mtPlayerModelsPrepare()
{
    uiKitSetupTeam(0);
    uiKitSetupTeam(1);
    mtPlayerModelKindsDefault();
    mtAllPlayersLookApply();
    mdlApplyAllBodyShapes();
    // The atlases follow the looks and the kit records just set.
    mdlAcquireAllTeamTextures();
    mdlAcquireAllHeadTextures();
    mdlAcquireAllFaceTextures();
    mdlAcquireAllKitTextures();
}

void mtPlayerModelsBuild()
{
    mdlBuildAllInstances();
    mdlRefreshAllKinds();
    mdlApplyAllExpressions();
    mtAllModelNodeOverrideBind();
    mdlCheckKitTextures();
}

void mtPlayerModelsRemove()
{
    for (int32_t id = FIRST_PLAYER; id <= LAST_PLAYER; id++)
        mtPlayerModelRemove(&motPlayers[id]);
}

void mtKitTexturesRelease()
{
    mdlReleaseKitAndFaceTextures();
    mdlDestroyAll();
    uiKitReleaseTextures(0);
    uiKitReleaseTextures(1);
}

void mflPlayersShownClear()
{
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++)
        motPlayers[id].motion->shown = 0;
}
