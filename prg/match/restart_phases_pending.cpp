// Stand-ins for the operations of other subsystems that the corner, goal
// kick, penalty, offside and training placement call (each says what
// replaces it).  Delete a definition when its owner builds it.
#include <cmath>

#include "prg/match/ball.h"
#include "prg/match/geometry.h"
#include "prg/match/match.h"
#include "prg/match/restart.h"
#include "prg/match/restart_phases.h"
#include "prg/match/restart_phases_local.h"
#include "prg/motion/actor.h"

enum : uint8_t { STATE_PLAY = 7, STATE_OFF_PITCH = 255 };

static float sgn(float v) { return v < 0.0f ? -1.0f : 1.0f; }

// Replaced by the team AI's restart places (aiRestartPlaceAll): at a corner
// both sides' outfield players crowd the attacked penalty area, the
// defending keeper on his line, the attacking keeper in his own half; at a
// goal kick (aiGoalKickGather) everybody stays where he is.
void aiRestartPlaceAll()
{
    if (mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_CORNER)
        return;
    const PlayerObject *t = rpTaker();
    float gx = sgn(matchState.stoppageX) * 13465.0f;
    float in = -sgn(gx);
    for (int id = 1; id <= 22; id++) {
        PlayerObject *p = &motPlayers[id];
        if (id == t->id || p->actState == STATE_OFF_PITCH)
            continue;
        if (p->outfield == 0) {
            bool defending = (p->side & 1) != (t->side & 1);
            p->targetX = defending ? gx + in * 128.0f : -gx * 0.7f;
            p->targetZ = 0.0f;
            continue;
        }
        int k = (id - 1) % 11;
        p->targetX = gx + in * float(1400 + (k % 4) * 900);
        p->targetZ = float((k % 5) - 2) * 1400.0f + (p->side ? 350.0f : -350.0f);
    }
}

// Replaced by the team AI's formation step for restarts: nothing to move.
void aiRestartFormationStep(int32_t, int32_t) {}

// Replaced by the team AI's gathering point at a goal kick: everybody in the
// kicking team's penalty area leaves it toward the halfway line.
void aiGoalKickGather(float x, float)
{
    float s = sgn(x);
    for (int id = 1; id <= 22; id++) {
        PlayerObject *p = &motPlayers[id];
        if (id == matchState.kickerId || p->actState == STATE_OFF_PITCH)
            continue;
        p->targetX = p->posX;
        p->targetZ = p->posZ;
        if (p->outfield == 0 && (p->side ? -1.0f : 1.0f) == -s) {
            p->targetX = s * 12800.0f;
            p->targetZ = 0.0f;
        } else if (s * p->posX > 8800.0f) {
            p->targetX = s * 8800.0f;
        }
    }
}

// Replaced by the team AI's penalty placement: the keepers on their goal
// lines, everybody else outside the area and 1000 units from the spot.
void aiPenaltyPlace()
{
    float gx = sgn(ballObject.posX) * 13465.0f;
    float s = sgn(gx);
    for (int id = 1; id <= 22; id++) {
        PlayerObject *p = &motPlayers[id];
        if (id == matchState.kickerId || p->actState == STATE_OFF_PITCH)
            continue;
        if (p->outfield == 0) {
            p->targetX = (p->side ? 1.0f : -1.0f) * 13337.0f;
            p->targetX = std::fabs(p->targetX - gx) < 1000.0f ? gx - s * 128.0f : p->targetX;
            p->targetZ = 0.0f;
            continue;
        }
        int k = (id - 1) % 11;
        p->targetX = s * (8600.0f - float(k % 3) * 400.0f);
        p->targetZ = float(k - 5) * 700.0f;
    }
}

// Replaced by the AiScratch near-post slot and request byte: no runner.
uint8_t aiNearPostRunnerId() { return 0; }
void    aiNearPostRequestSet(uint8_t) {}
// Replaced by the team AI's wait of the players: nothing to run.
void    aiWaitPlayers(int32_t) {}
// Replaced by the AI's partner choice of a training drill: the taker's
// side's nearest player to the ball other than the taker.
uint8_t aiDrillPartnerChoose(PlayerObject *taker)
{
    const uint8_t *c = matchState.sideChasers[taker->side ? 1 : 0];
    for (int i = 0; i < 2; i++)
        if (c[i] >= 1 && c[i] <= 22 && c[i] != taker->id)
            return c[i];
    return 1;
}
// Replaced by the highlight recording: nothing recorded.
void mtHighlightTrigger(int32_t) {}
// Replaced by the training drill routines: no drill point, no reset.
void mtDrillCornerSpot() {}
void mtDrillResetCheck() {}
// Replaced by the line-up change code's model-swap queues: none to clear.
void mtModelSwapQueueReset() {}
// Replaced by the goalkeeper's follow-up after the long goal kick: he joins
// play running to his target.
void gkAfterGoalKick(PlayerObject *keeper)
{
    mtPlayerSpecialMotionEnd(keeper);
    keeper->actState = STATE_PLAY;
    keeper->actSub = 0;
}
// Replaced by the goalkeeper's reaction to a penalty: he stands still in his
// stance until play resumes, then joins it.
void gkPenaltyReact(PlayerObject *keeper)
{
    keeper->speed = 0;
    if (mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY)
        return;
    mtPlayerSpecialMotionEnd(keeper);
    keeper->actState = STATE_PLAY;
    keeper->actSub = 0;
}
// Replaced by the defenders' offside appeal of the match phases: no appeal.
void phsOffsideAppeal() {}
