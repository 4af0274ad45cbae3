// Stand-ins for what the entrance calls of subsystems not in the tree yet
// (see ent_pending.h and the list in prg/game/match_standins.cpp).
#include "prg/entrance/ent_pending.h"
#include "prg/entrance/ent_work.h"

#include "prg/camera/cam_match.h"

// The career engine: outside competition play every competition kind counts
// as 255, with no opening or last round.
EntranceCompetition scnEntranceCompetition() { return EntranceCompetition{255, 0, 0, 0, 255}; }

// The shot scripts come with the ceremony's content: of the 132 rows only
// the first stadium overview is there; the other shots play the venue shot.
namespace {
const CamKeyDef kShot0Keys[4] = {
    {{274, -95, -691}, {-18, -340, 853}, 1402.5f, 0.0f},
    {{166, -136, -468}, {-101, -380, 1080}, 1402.5f, 0.35f},
    {{-366, -136, -459}, {-51, -380, 1081}, 1402.5f, 1.0f},
    {{-366, -136, -459}, {-51, -380, 1081}, 1402.5f, 1.0f},
};
const EntranceShotScript kShot0 = {kShot0Keys, 0, 0, 0, 1, 0.0f, 0.31f, 0};
}  // namespace

const EntranceShotScript *scnShotScript(int32_t shot) { return shot == 0 ? &kShot0 : nullptr; }
