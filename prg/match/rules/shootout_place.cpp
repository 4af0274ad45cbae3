// Placing the shoot-out's ball and players, and the goal net before a kick.
#include "prg/match/rules/shootout.h"

#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/present/camera.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/ball/goal_net.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_model.h"
#include "prg/motion/actor.h"

void mtShootoutGoalNetReset() { ballNetClothReset(); }

void mtShootoutBallPlace()
{
    BallObject &b = ballObject;
    b.posX = float(mtRandomSigned(8) - 10649);
    b.posY = -28.0f;
    b.posZ = 0.0f;
}

void mtShootoutPlacePlayers()
{
    mtShootoutBallPlace();
    ballObject.speed = 0;
    ballObject.state = 0;
    matchState.ballOwnerId = 0;
    matchState.ballHolderId = 0;
    bool setUp = mtPhaseGet(MT_LEVEL_STEP) == 0;
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        if (setUp) {
            int32_t k = id <= 11 ? id - 1 : id - 12;
            float sign = id <= 11 ? 1.0f : -1.0f;
            const MatchPlayerRecord *rec = mtPlayerRecordOf(p);
            // The model follows too: the kit preview before the match
            // leaves the models of two players hidden.
            mtMdl.visibleSet(id, rec && rec->onPitch ? 1 : 0);
            if (rec && rec->onPitch) {
                p->motion->live = 1;
                p->motion->shown = 1;
                p->posX = -float(mtRandom(128) + 320 * k + 2432) * sign;
                p->posZ = float(8729 - mtRandom(1280));
            } else {
                p->motion->live = 0;
                p->motion->shown = 0;
                p->posX = 13465.0f;
                p->posZ = 12825.0f;
            }
            // mtRandom never reaches 32767, so these facings cover half a turn.
            uint16_t f = uint16_t(mtRandom(65536));
            p->facing = f;
            p->heading = f;
            mtMdl.lodLockSet(id, 0);
        } else {
            p->match.kickCurve = 0;
        }
        p->actState = ACT_ST_SHOOTOUT_AFTER_KICK;
        p->actSub = 0;
        // A waiting player takes no part in the kick.  The last taker keeps
        // his strike's touch mode, and while his walk-off is not played he
        // still stands by the spot, where the contact pass would have him
        // block the ball from the next taker.
        p->ballTouchState = 0;
        aiSetBehaviour(p, 5);
        if (mtShootout.kickIndex >= 100 || mtShootout.suddenDeath)
            p->cpuCapable = 1;
    }
    if (!setUp)
        return;
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        motPlayers[id].actState = ACT_ST_SHOOTOUT_WALK_UP;
        motPlayers[id].actSub = 0;
    }
    mtCameraModeRequest(MT_CAM_MODE_SHOOTOUT_SETUP);
}
