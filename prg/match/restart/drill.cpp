// The corner drills of the challenge training (training kind 0, variants
// 1-4): the attempt's clock, the players who leave the pitch, the memories of
// the set-piece choices that each attempt starts without, and the counts of
// a side's players that the drills read.
#include "prg/match/restart/restart_phases.h"

#include "prg/data/db_logic.h"
#include "prg/match/act/act.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/actors.h"
#include "prg/match/core/match.h"
#include "prg/match/core/training_flags.h"
#include "prg/match/people/pads.h"
#include "prg/match/people/squad.h"
#include "prg/match/restart/setpiece.h"
#include "prg/match/rules/foul.h"
#include "prg/match/rules/inplay.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion_ids.h"

#include <cstring>

static bool drillVariant1To4()
{
    return mtTrainingKind0Variant1() || mtTrainingKind0Variant2() || mtTrainingKind0Variant3() ||
           mtTrainingKind0Variant4();
}

static int firstIdOfSide(int32_t side) { return side ? 12 : 1; }

static bool offPitch(const PlayerObject *p) { return p->actState == ACT_ST_OFF_PITCH; }

// The attempt's clock is MatchState.addedTimeFrames, set to 16 seconds at
// each restart.  When the defence wins the ball the clock is cut to one
// second (the training session ends the attempt when less than a second is
// left); variant 1 after a contact of kind 11, and the other variants while
// side 0 defends, keep at most five or six seconds; at 0 the next corner
// starts.
void mtDrillClock()
{
    if (!mtTrainingKindIs0())
        return;
    mtSetPiece.trainingKick = 1;
    if (!drillVariant1To4())
        return;
    int16_t &clock = matchState.addedTimeFrames;
    const int32_t r = gameSettings.frameRate;
    const uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE);
    const bool ownedWhileSide0Defends = matchState.ballOwnerId != 0 && matchState.sideDefending[0] == 1;
    if (clock >= r && (matchState.ballHolderId != 0 || ownedWhileSide0Defends || phase == MT_PHASE_OFFSIDE ||
                       phase == MT_PHASE_FOUL))
        clock = int16_t(r);
    if (mtTrainingKind0Variant1()) {
        if (clock >= 5 * r && ballObject.contactKind == 11)
            clock = int16_t(5 * r);
    } else if (clock >= 6 * r && matchState.sideDefending[0] == 1) {
        clock = int16_t(6 * r);
    }
    clock = int16_t(clock - 1);
    // A clock that entered at 0 or below would run on for ever: it ends
    // the attempt as well.
    if (clock > 0)
        return;
    if (mtAdvantagePending())
        mtFoulPhaseEnter(MT_PHASE_CORNER);
    else
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_CORNER);
}

// Every player who takes no part in the drill leaves for the bench line,
// unless he is in the middle of something (a keeper standing counts as
// free); a switching controller that drove one of them takes the first
// free team-mate still on the pitch.
void mtDrillSendOff()
{
    const bool variant1 = mtTrainingKind0Variant1() != 0;
    for (int id = 1; id <= 22; id++) {
        PlayerObject *p = &motPlayers[id];
        if (variant1 && (id == matchState.kickerId || id == matchState.secondActorId))
            continue;
        if (p->actState == ACT_ST_KICK)
            continue;
        if (p->actState == ACT_ST_SCENE_WALK && (id == matchState.kickerId || id == matchState.secondActorId))
            continue;
        if (actIsBusy(p) && p->motion->motionId != MOT_ID_KEEPER_STAND)
            continue;
        if (mtPlayerTakesPart(p) || offPitch(p) || id == matchState.ballHolderId)
            continue;
        if (matchState.ballOwnerId == id)
            matchState.ballOwnerId = 0;
        p->actState = ACT_ST_OFF_PITCH;
        p->actSub = 0;
    }
    for (int s = 0; s < MT_PAD_SLOTS; s++) {
        PadSlot &slot = mtPadSlots[s];
        if (slot.port == MT_PAD_FREE || slot.switchStyle == 0 || slot.actor < 1 || slot.actor > 22 ||
            !offPitch(&motPlayers[slot.actor]))
            continue;
        int first = firstIdOfSide(motPlayers[slot.actor].side);
        for (int i = 1; i <= 10; i++) {
            uint8_t mate = uint8_t(first + i);
            if (!offPitch(&motPlayers[mate]) && mtPadSlotDriving(mate) == MT_PAD_NO_SLOT) {
                slot.actor = mate;
                break;
            }
        }
    }
}

// Each attempt chooses its taker and partner afresh: both memories are
// cleared (the taker's of either team, 0 being "none" in both).
void mtDrillResetCheck()
{
    if (!drillVariant1To4())
        return;
    std::memset(matchState.restartTakerMark, 0, sizeof matchState.restartTakerMark);
    mtSetPiece.partnerMark = 0;
}

// ---------------------------------------------------------------------------
// Counts over a side's eleven players.

template <class Keep> static int32_t countSide(int32_t side, int from, Keep keep)
{
    int32_t n = 0;
    int first = firstIdOfSide(side);
    for (int i = from; i < 11; i++) {
        const PlayerObject *p = &motPlayers[first + i];
        n += keep(p) ? 1 : 0;
    }
    return n;
}

static bool shownOnPitch(const PlayerObject *p) { return mtActorShown(p) && !offPitch(p); }

int32_t mtSideCountShown(int32_t side) { return countSide(side, 0, shownOnPitch); }

int32_t mtSideCountLine1(int32_t side)
{
    return countSide(side, 0, [](const PlayerObject *p) { return shownOnPitch(p) && dbPositionLine(p->outfield) == 1; });
}

int32_t mtSideCountOutfield(int32_t side) { return countSide(side, 1, shownOnPitch); }

int32_t mtSideCountTakingPart(int32_t side)
{
    return countSide(side, 0, [](const PlayerObject *p) { return mtActorShown(p) && mtPlayerTakesPart(p); });
}
