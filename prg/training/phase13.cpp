// Phase 13 of the challenge training: behind a faded screen with the players
// hidden, the user moves the ball over the pitch in steps of 64 units and
// confirms the spot of the free kick (or, in the penalty drill, of the
// penalty); the training free-kick set-up of the partner, the keeper and the
// bench is here too.
#include "prg/training/training_play.h"

#include "prg/ai/team/nearest.h"
#include "prg/match/restart/restart_phases.h"

#include "prg/match/core/actors.h"
#include "prg/match/ball/ball.h"
#include "prg/match/present/camera.h"
#include "prg/match/present/fade.h"
#include "prg/match/present/flags.h"
#include "prg/match/core/geometry.h"
#include "prg/match/rules/inplay.h"
#include "prg/match/restart/kickoff.h"
#include "prg/match/core/match.h"
#include "prg/match/ball/goal_net.h"
#include "prg/match/ball/goalline.h"
#include "prg/match/people/pads.h"
#include "prg/match/restart/restart.h"
#include "prg/match/restart/restart_steps.h"
#include "prg/match/core/preplay.h"
#include "prg/match/restart/setpiece.h"
#include "prg/match/present/sound.h"
#include "prg/match/people/squad.h"
#include "prg/match/core/training_flags.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

// mtPhase13 is called repeatedly and runs one of three steps, chosen by the MT_LEVEL_STEP value:
// set-up once the fade is done, moving the ball, then confirming. The steps share the spot through
// ballObject, and the confirmed spot is stored in matchState.placedBallX and placedBallZ, where
// the next set-up puts the ball again. The first step clears each player's live flag and the last
// sets it again for those on the pitch. mtPhase13Enter decides beforehand between the training
// phase and the corner spot, while mtPhase13TakerHook arranges the other players around the ball.
enum : uint32_t { CONFIRM_BUTTONS = 0x10000 | 0x20000 | 0x80000 };

static void setStep(uint8_t s) { mtPhaseSet(MT_LEVEL_STEP, s); }

// The outer limits themselves are accepted, and so are the edges of the refused box, which lies at
// the positive x end only. For example (10700, 0) gives 0, while (10649, 0) and (10700, 2344) give
// 1.
int32_t mtPhase13ValidSpot(int32_t x, int32_t z)
{
    if (z > 8633 || z < -8633 || x < -12057 || x > 13369)
        return 0;
    return x > 10649 && z < 2344 && z > -2344 ? 0 : 1;
}

static void benchPlace(PlayerObject *p)
{
    // Training kind 1 overrides the bench flag: the player then gets the standing motion and the
    // fixed z of 9497 instead of his bench line.
    bool kind1 = mtTrainingKindIs1() != 0;
    uint16_t motion = mtBenchFlag() && !kind1 ? MOT_ID_BENCH_IDLE : static_cast<uint16_t>(MT_MOTION_STAND);
    motStart(p->motion.get(), motion, 0.0f);
    p->facing = 0x4000;
    p->posX = mtBenchLineX(p);
    p->posZ = kind1 ? 9497.0f : mtBenchLineZ(p);
    p->actState = ACT_ST_OFF_PITCH;
    p->actSub = 0;
}

void mtPhase13BenchPlayers()
{
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        if (!mtPlayerTakesPart(&motPlayers[id]))
            benchPlace(&motPlayers[id]);
}

// Returns 1 when the training phase was set, and 0 when the corner spot was called for instead and
// the phase was left as it is.
int32_t mtPhase13Enter()
{
    if (mtSetPiece.trainingKick)
        mtSetPiece.drivenKick = 1;
    if (mtTrainingKind0Variant2() || mtTrainingKind0Variant1()) {
        mtReqHudVisible(0);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_TRAINING);
        return 1;
    }
    mtDrillCornerSpot();
    return 0;
}

static void placeBall(float x, float z)
{
    // The previous position is set with the current one, so the jump does not read as movement of
    // the ball between two frames.
    ballObject.posX = ballObject.prevPosX = x;
    ballObject.posY = ballObject.prevPosY = -28.0f;
    ballObject.posZ = ballObject.prevPosZ = z;
}

static void startStep()
{
    gameSettings.restartPrompt = 0;
    ballObject.speed = 0;
    // Called again until both fades are done. The HUD fade is stepped only once rpFade reports
    // completion, and nothing below runs before that.
    if (!rpFade(1) || !mtReqHudFadeStep())
        return;
    mtReqSideRumble(0, 0);
    ballNetClothReset();
    mtCameraModeRequest(MT_CAM_MODE_NONE);
    // The side of the restart's second actor attacks and the other defends; the mask keeps the
    // index within the two entries, and the XOR with 1 gives the opposite side.
    int team = rpActor(matchState.secondActorId)->team & 1;
    matchState.sideDefending[team] = 0;
    matchState.sideDefending[team ^ 1] = 1;
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        motPlayers[id].motion->live = 0;
    ballObject.state = 0;
    placeBall(float(matchState.placedBallX), float(matchState.placedBallZ));
    matchState.landingPubX = 0x7fff;
    // From the next call on placingStep runs, so the set-up here happens once per placement.
    setStep(1);
    mtReqTakerPanelClose();
    mtFreeKickDistanceShow(&motPlayers[1]);
    matchState.placeWarning = 0;
    mtReqRumble(&motPlayers[1], 0);
    mtReqRadarShow();
}

// The pad that moves the cursor: the first slot on a port, given to player
// 1 and read through him with his control kind forced to the pad for the
// read (the slot's port stays his), or the raw port 0 when no slot is on a
// port.
static void cursorPad(uint32_t *held, uint32_t *pressed)
{
    int slot = -1;
    for (int i = 0; i < MT_PAD_SLOTS; i++) {
        // Every slot loses its actor first, so no other slot still drives a player while the
        // cursor is being moved.
        mtPadSlots[i].actor = MT_NO_ACTOR;
        if (slot < 0 && mtPadSlots[i].port < 8)
            slot = i;
    }
    if (slot < 0) {
        *held = matchPadInput[0].held;
        *pressed = mtPadPressedWord(matchPadInput[0]);
    } else {
        PlayerObject *p = &motPlayers[1];
        mtPadSlots[slot].actor = 1;
        uint8_t kind = p->cpuCapable;
        // Control kind 0 is needed only during the read; the old value goes back straight after,
        // so player 1 keeps his own kind for the play that follows.
        p->cpuCapable = 0;
        mtPlayerReadPad(p);
        p->cpuCapable = kind;
        *held = p->inputHeld;
        *pressed = p->inputPressed;
    }
    *held = (*held & ~uint32_t(MT_PAD_DIR_MASK)) | mtPadBitsToView(*held & MT_PAD_DIR_MASK);
}

static void placingStep()
{
    mtCameraModeRequest(MT_CAM_MODE_TRAINING_OVERVIEW);
    // Input is ignored until the picture is back, so a press during the fade neither moves nor
    // confirms.
    if (!rpFade(0))
        return;
    // Each call starts from the ball, which stands on the last accepted spot, so refused steps do
    // not add up.
    int32_t x = int32_t(ballObject.posX), z = int32_t(ballObject.posZ);
    uint32_t held = 0, pressed = 0;
    cursorPad(&held, &pressed);
    if (matchState.placeWarning == 1 || matchState.placeWarning == 2) {
        if (matchState.stoppageFrames > 0)
            matchState.stoppageFrames -= 1;
        if (matchState.stoppageFrames == 0)
            matchState.placeWarning = 0;
    }
    // The four tests are independent: two neighbouring directions move the spot 64 units on both
    // axes, and opposite ones cancel out.
    if (held & 8)
        x -= 64;
    if (held & 2)
        x += 64;
    if (held & 1)
        z -= 64;
    if (held & 4)
        z += 64;
    // The cursor takes the tried spot even when the check below refuses it and the ball stays
    // behind.
    matchState.cursorX = int16_t(x);
    matchState.cursorZ = int16_t(z);
    // The rest of this call still runs. A step held together with the button therefore counts if
    // it is valid; if it is refused, confirmStep takes the last accepted spot from the ball.
    if (pressed & CONFIRM_BUTTONS)
        setStep(2);
    if (mtPhase13ValidSpot(x, z)) {
        placeBall(float(x), float(z));
        mtFreeKickDistanceShow(&motPlayers[1]);
    } else {
        // The warning lasts a sixth of a second: at a frame rate of 60 the counter starts at 10.
        // Each refused call restarts it, so it stays up while the user pushes against a limit.
        matchState.stoppageFrames = gameSettings.frameRate / 6;
        matchState.placeWarning = 2;
        mtEffectCue(1);
    }
}

static void confirmStep()
{
    if (!rpFade(1))
        return;
    mtReqSlotPanel(1);
    mtReqHudOptions(1);
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        const MatchPlayerRecord *rec = mtPlayerRecordOf(&motPlayers[id]);
        // Only players whose record has them on the pitch come back; actors without a record keep
        // live at 0.
        if (rec && rec->onPitch)
            motPlayers[id].motion->live = 1;
    }
    matchState.placedBallX = int16_t(ballObject.posX);
    matchState.placedBallZ = int16_t(ballObject.posZ);
    matchState.pendingRestart = 0;
    if (!mtTrainingFixedTaker())
        matchState.secondActorId = 1;
    // Only the second variant of training kind 0 turns a spot in the area into a penalty.
    // Elsewhere the restart stays the free kick (0) set above.
    if (mtInPenaltyArea(ballObject.posX, ballObject.posZ) != 0 && mtTrainingKind0Variant2()) {
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            benchPlace(&motPlayers[id]);
        matchState.pendingRestart = 3;
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_PENALTY);
        return;
    }
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FREE_KICK);
}

void mtPhase13()
{
    switch (mtPhaseGet(MT_LEVEL_STEP)) {
    case 0: startStep(); return;
    case 1: placingStep(); return;
    case 2: confirmStep(); return;
    default: return;
    }
}

// ---------------------------------------------------------------------------
// The training free kick's partner, keeper and bench.

void mtPhase13TakerHook(PlayerObject *t)
{
    aiNearestTwoToPoint(t->side, ballObject.posX, ballObject.posZ, 0);
    uint8_t pid;
    // A fixed taker drill keeps the stored second actor as partner, with actor 1 standing in for
    // an invalid id; other drills choose one.
    if (mtTrainingFixedTaker())
        pid = spValidId(matchState.secondActorId) ? matchState.secondActorId : 1;
    else
        pid = aiDrillPartnerChoose(t);
    matchState.drillPartnerId = pid;
    PlayerObject *p = rpActor(pid);
    float s = t->side ? -1.0f : 1.0f;
    int32_t a = mtAngleTo(ballObject.posX, ballObject.posZ, s * 13465.0f, 0.0f);
    // The 16-bit signed difference keeps the comparison right across the angle wrap: an aim of
    // 0x0100 against a goal line of 0xFF00 gives 0x0200, which is positive.
    bool takerLeft = int16_t(uint16_t(t->aimDir - a)) > 0;
    // The partner stands 8192 angle units, an eighth of a turn, off the line to goal. Short of
    // 9241 he is on the side away from the taker's aim; from there on he is on the aim's side.
    if (s * ballObject.posX < 9241.0f)
        a += takerLeft ? -8192 : 8192;
    else
        a += takerLeft ? 8192 : -8192;
    float x = ballObject.posX + float(mtCosMul(a, 3072));
    float z = ballObject.posZ + float(mtSinMul(a, 3072));
    z = z > 8601.0f ? 8601.0f : (z < -8601.0f ? -8601.0f : z);
    // With s = 1, an x of -9800 becomes -8985, which keeps the partner out of the deep end on his
    // own side.
    if (s * x <= -9241.0f)
        x = s * -8985.0f;
    x = x > 12057.0f ? 12057.0f : (x < -12057.0f ? -12057.0f : x);
    p->posX = x;
    p->posZ = z;
    // Worked out after the limits above, so he faces the ball from where he really ends up.
    p->facing = p->heading = uint16_t(mtAngleTo(x, z, ballObject.posX, ballObject.posZ));
    p->speed = 0;
    mtPlayerMoveStep(p);
    p->actSub = 49;
    motStart(p->motion.get(), MOT_ID_REST, 0.0f);
    matchState.secondActorId = p->id;
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *q = &motPlayers[id];
        if (id == t->id || id == p->id)
            continue;
        // Actor 12 goes to the positive x goal whichever side the taker is on, and joins the bench
        // when he takes no part.
        if (id == 12 && mtPlayerTakesPart(q)) {
            q->posX = 13337.0f;
            q->posZ = 0.0f;
            motStart(q->motion.get(), MOT_ID_GOAL_STAND_RUN, 2.0f);
            continue;
        }
        benchPlace(q);
    }
    ballUpdate();
}
