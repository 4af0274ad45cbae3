// Stand-ins for the operations of pending.h.  The kind choice gives the own
// goal's kind 25 and otherwise kind 0 with no style set and no props; the
// picks keep the go-to behaviour's action and stop motions; the others do
// nothing or report nothing happening (no loose-ball taker, no camera
// variant or featured actor, no run into a post).
#include "prg/match/scenes/pending.h"

#include "prg/match/records.h"
#include "prg/match/scenes/phases.h"

void phsCelebKindChoose()
{
    CelebState &st = phsRecords.celebState;
    st.kind = matchState.ownGoal ? 25 : 0;
    st.styleIndex = 129;
    st.propSet = 3;
}

void    phsPeriodEndExpression(PlayerObject *, int32_t) {}
int32_t actLooseBallAfterGoal(PlayerObject *) { return 0; }
void    mtNetPushAt(float, float, float) {}
int32_t camIsMode19Variant2() { return 0; }
uint8_t camFeaturedActor() { return 255; }
void    hudSnapshotScores() {}
void    mtReqProfilePanelShow(uint8_t) {}
void    cpuOptionTablesReset(int32_t) {}
void    phsCelebSlotFitUpdate(SceneActor *) {}
void    phsCelebPaceMatch(SceneActor *) {}
int32_t actPostRunCheck(PlayerObject *) { return 0; }
int32_t actPostRunStart(PlayerObject *) { return 0; }
int32_t actNotInKeeperDive(PlayerObject *) { return 1; }
uint16_t phsCelebPickAction(SceneActor *actor) { return actor->work->goActionMotion; }
uint16_t phsCelebPickStopMotion(SceneActor *actor) { return actor->work->goStopMotion; }
