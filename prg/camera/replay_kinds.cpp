// The replay kinds' handlers: what each kind keeps at its begin, how it
// starts (camera, focus, seek), names on the panel before each frame, how
// fast it plays, and where the match goes when it ends.
#include "prg/camera/replay_play.h"

#include <cmath>
#include <cstdlib>

#include "prg/camera/cam_closeup.h"
#include "prg/camera/cam_director.h"
#include "prg/camera/cam_match.h"
#include "prg/camera/cam_view.h"
#include "prg/camera/replay_local.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/match/present/camera.h"
#include "prg/match/present/fade.h"
#include "prg/match/present/flags.h"
#include "prg/match/present/match_small.h"
#include "prg/match/record/highlight.h"
#include "prg/match/record/match_random.h"
#include "prg/match/record/replay_kind.h"
#include "prg/match/record/replay_ring.h"
#include "prg/match/restart/kickoff.h"
#include "prg/match/rules/inplay.h"
#include "prg/match/services/svc_model.h"
#include "prg/match/services/svc_net.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/scene/scene.h"

namespace {

// Gives each replay kind its row of handlers, which rplKindHandlers hands out by kind number. A
// goal runs through several rows: startGoal switches to the first pass, which leads to the goal
// camera or straight to the viewer, and the viewer's end leaves for the period end or the
// kick-off. The other rows of the table stay with one kind, and their end handler sets the phase
// in which the match goes on. The handlers share rplCursor for the clip and its focus, rplPlay for
// the fade latch, cut frame and next kind, and rplCarry for what has to outlive the replay.
constexpr uint32_t kSkipBits = 0x30000;
// 48 beyond the 13465 that the replay cameras use as the goal line.
constexpr float kCutLineX = 13513.0f;
constexpr int32_t kFoulSeekFrames = 48;
constexpr int32_t kFoulSlowAt = 284;
constexpr uint16_t kMotionRest = 540;
constexpr int32_t kRestFade = 10;
constexpr uint8_t kStateWait = 46;
constexpr uint32_t kLoadedReplayMode = 10;
constexpr uint16_t kSideAngle = 0x4000;

ReplayRing *ring() { return rplRing(); }
uint16_t index() { return matchState.replayFrame; }
uint8_t fps() { return gameSettings.frameRate; }

void phaseStep(uint8_t phase, uint8_t step)
{
    mtPhaseSet(MT_LEVEL_PHASE, phase);
    mtPhaseSet(MT_LEVEL_STEP, step);
}

// The first frame from the clip start (round the ring) whose ball lies
// beyond |x| = line, or RPL_FRAMES when none does.
uint16_t firstBeyond(float line)
{
    // Starts at the clip start and tests the clip end too before stopping; unrecorded frames don't
    // count. The result RPL_FRAMES is no valid index, and mtCutSequenceSpeed takes it as "no cut"
    // and plays at 8 throughout.
    uint16_t i = rplCursor.clipStart;
    for (int32_t n = 0; n < RPL_FRAMES; n++, i = rplNext(i)) {
        if (std::fabs(float(ring()->frame[i].ball[0])) > line && rplFrameRecorded(ring()->frame[i]))
            return i;
        if (i == rplCursor.clipEnd)
            break;
    }
    return RPL_FRAMES;
}

// Moves on through the clip by `eighths` and ends with a fade at the clip
// end or on a skip.
int32_t playThenFade(uint8_t eighths, bool done = false)
{
    // Once the latch is set the clip stands still and each call only carries on the fade, so
    // neither the clip end nor a second skip is looked at again.
    if (rplPlay.fadeLatch) {
        rplFadeOutEnd();
        return 0;
    }
    rplAdvance(eighths, 0, 0);
    if (done || rplAtClipEnd() || padSkipRequested())
        rplFadeOutEnd();
    return 0;
}

// ---------------------------------------------------------------------------
// Begins.

void beginGoal() { mtHighlightReplayBegin(RPL_KIND_GOAL); }
void beginGoalKick() { mtHighlightReplayBegin(RPL_KIND_GOAL_KICK); }
void beginCorner() { mtHighlightReplayBegin(RPL_KIND_CORNER); }
void beginFoul() { mtHighlightReplayBegin(RPL_KIND_FOUL); }

// ---------------------------------------------------------------------------
// Starts.

void startGoal()
{
    // The places are saved before any frame of the replay is played, because endGoal puts the
    // players back from them after a deciding goal. The kind changes here as well, so a lookup by
    // the current kind now finds the first pass's row.
    rplGoalPlacesSave();
    rplKindSet(RPL_KIND_GOAL_FIRST_PASS);
    rplGoalCameraChoice();
    rplSeekFrame(rplCursor.clipStart);
}

void startOffside()
{
    mtCameraModeRequest(MT_CAM_MODE_CLOSE_UP);
    rplCursor.focus = rplCursor.eventActor;
    camState.variant = RPL_CAM_OFFSIDE;
    replayLineBuild(matchState.offsideLineX);
    // The line stays up until endOffside hides it.
    replayLineShow(1);
    mtFadeStart(0, 16);
}

void startCut()
{
    mtCameraModeRequest(MT_CAM_MODE_REPLAY_CUT);
    // The cut is the moment the ball is first seen beyond the line; playback halves within 15
    // frames of it. With the cut at frame 100, frames 85 to 115 play at 4 eighths and the others
    // at 8.
    rplPlay.cutFrame = firstBeyond(kCutLineX);
    rplPlay.involved = matchState.secondActorId;
    mtCutSequenceStart(rplPlay.cutFrame);
    mtFadeStart(0, 16);
}

void startFoul()
{
    rplCursor.focus = rplCursor.eventActor;
    mtCameraModeRequest(MT_CAM_MODE_CLOSE_UP);
    // Skips the first 48 frames of the clip; the modulo keeps the index inside the ring when the
    // clip starts near its end.
    rplSeekFrame(uint16_t((rplCursor.clipStart + kFoulSeekFrames) % RPL_FRAMES));
    camState.variant = RPL_CAM_FOUL;
    if (rplClipSpecialPack() == 0xffff)
        mtFadeStart(0, 16);
}

// ---------------------------------------------------------------------------
// Names before each frame.

const PlayerObject *actorOrNull(uint8_t id) { return id >= 1 && id < MOT_ACTOR_COUNT ? &motPlayers[id] : nullptr; }

void nameOf(const PlayerObject *p)
{
    // A null player still makes a request, with id 0, so callers can pass on what actorOrNull
    // returns for an id out of range.
    if (p)
        mtReqPlayerCaptionFor(p->id);
    else
        mtReqPlayerCaption(0);
}

void nameOffside() { nameOf(actorOrNull(rplCursor.eventActor)); }

// The second event player's name while the ball is in the half he attacks.
void nameGoalKick()
{
    const PlayerObject *p = actorOrNull(matchState.secondActorId);
    // Side 0 attacks toward positive x. At exactly x = 0 either side counts as attacking.
    bool attacking = p && (p->side == 0 ? ballObject.posX >= 0.0f : ballObject.posX <= 0.0f);
    nameOf(attacking ? p : nullptr);
}

// The candidate that plays on the other side than the second event player.
void nameCorner()
{
    const PlayerObject *second = actorOrNull(matchState.secondActorId);
    const PlayerObject *p = actorOrNull(matchState.kickerId);
    nameOf(p && second && p->side != second->side ? p : nullptr);
}

// ---------------------------------------------------------------------------
// Frames.

int32_t frameDefault()
{
    // Plays at one eighth of a frame per call and goes to the end step without a fade.
    rplAdvance(1, 0, 0);
    if (rplAtClipEnd() || padSkipRequested())
        rplStepSet(RPL_STEP_END);
    return 0;
}

// Slower the nearer the offside moment.
int32_t frameOffside()
{
    // Half the distance in frames, held to 1 to 8: 20 frames away gives 8, 10 gives 5, and 3 or
    // fewer give 1. The lower limit matters, since a step of 0 would stop the clip at the offside
    // moment.
    int32_t d = std::abs(int32_t(index()) - int32_t(camOffsideFrameIndex())) / 2;
    d = d < 1 ? 1 : (d > 8 ? 8 : d);
    return playThenFade(uint8_t(d));
}

int32_t frameCut()
{
    if (rplPlay.fadeLatch)
        return playThenFade(0);
    rplAdvance(mtCutSequenceSpeed(), 0, 0);
    // The frame is applied before the camera update, which picks its eye point by the ball's
    // position in ballObject.
    rplApplyFrame(ring());
    bool done = mtCutSequenceUpdate() != 0;
    if (done || rplAtClipEnd() || padSkipRequested())
        rplFadeOutEnd();
    return 1;
}

int32_t frameFoul()
{
    // Counted from the clip start, not from the frame startFoul seeks to, and wrapped round the
    // ring. Up to 15 frames either side of it play at half the speed of the rest.
    int32_t slow = (rplCursor.clipStart + kFoulSlowAt) % RPL_FRAMES;
    uint8_t e = std::abs(int32_t(index()) - slow) < 16 ? 4 : 8;
    return playThenFade(e);
}

// On a network game the machine whose side scored decides the skip (2,
// its viewer's pad); the other follows once the peer's replay byte is 0,
// which the session does not carry yet: it plays the first pass through (0).
int32_t netSkipRule()
{
    const PlayerObject *s = &motPlayers[matchState.kickerId < MOT_ACTOR_COUNT ? matchState.kickerId : 1];
    // An own goal counts for the other team: a scorer of team 1 with ownGoal set gives 0, the
    // host's number, so the host gets the skip.
    int32_t team = (s->team & 1) ^ (matchState.ownGoal ? 1 : 0);
    int32_t mine = mtNet.isHost() ? 0 : 1;
    return team == mine ? 2 : 0;
}

int32_t frameFirstPass()
{
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++)
        motPlayers[id].replay.updateMode = 2;
    rplAdvance(8, 0, 0);
    objEnableAnimation(1);
    rplApplyFrame(ring());
    // The same settings rplGoalCameraChoice made at the start, given again before each
    // camMatchUpdate.
    camMatchSetFocus(CAM_FOCUS_BALL);
    camMatchSetRange(4000.0f);
    camMatchSetLag(0.0f);
    camSetControlFlagsByte(1);
    camMatchUpdate();
    // Reaching the end leads on to the goal camera, while a skip passes over it to the viewer. The
    // end is tested first, so a skip pressed on the last frame still shows the goal camera.
    // endFirstPass reads savedKind.
    if (rplAtClipEnd()) {
        rplPlay.savedKind = RPL_KIND_GOAL_CAMERA;
        rplStepSet(RPL_STEP_END);
        return 1;
    }
    int32_t rule = mtNet.isActive() ? netSkipRule() : 2;
    bool skip = rule == 1 || (rule == 2 && (rplPressed() & kSkipBits));
    if (skip) {
        rplPlay.savedKind = RPL_KIND_GOAL_VIEWER;
        rplStepSet(RPL_STEP_END);
    }
    return 1;
}

int32_t frameGoalCamera()
{
    rplAdvance(8, 0, 0);
    rplGoalCamFrame();
    if (rplAtClipEnd() || padSkipRequested())
        rplStepSet(RPL_STEP_END);
    return 0;
}

// ---------------------------------------------------------------------------
// Ends.

int32_t endChain(uint8_t next)
{
    // The replay goes on as another kind from its begin step, so no match phase is set and nothing
    // is restored here.
    rplCursor.continuing = 1;
    rplKindSet(next);
    rplStepSet(RPL_STEP_BEGIN);
    return 1;
}

int32_t endFirstPass() { return endChain(rplPlay.savedKind); }
int32_t endGoalCamera() { return endChain(RPL_KIND_GOAL_VIEWER); }

int32_t endOffside()
{
    replayLineShow(0);
    phaseStep(MT_PHASE_OFFSIDE, 2);
    return 0;
}

int32_t endGoalKick()
{
    phaseStep(MT_PHASE_GOAL_KICK, 5);
    rplRestoreAtEnd();
    return 0;
}

int32_t endCorner()
{
    phaseStep(MT_PHASE_CORNER, 3);
    rplRestoreAtEnd();
    return 0;
}

int32_t endThrowIn()
{
    phaseStep(MT_PHASE_THROW_IN, 3);
    rplRestoreAtEnd();
    return 0;
}

int32_t endInstant()
{
    const ReplayCarry &c = rplCarry;
    // The match picks up at the frame, phase and step held in rplCarry. The saved eye, target and
    // projection are set last, after the standard camera mode is requested.
    gameSettings.matchFrame = c.matchFrame;
    phaseStep(c.phase, c.step);
    rplRestoreAtEnd();
    mtCameraModeRequest(MT_CAM_MODE_STANDARD);
    camState.subState = 0;
    mtReqHudRefresh();
    camSetEyeVec(rplPlay.savedEye);
    camSetTargetVec(rplPlay.savedTarget);
    camSetProjectionDistance(rplPlay.savedProjection);
    return 1;
}

// Every player starts again from rest a moment later.
void restAfterReplay(PlayerObject *p)
{
    // The wait is one second's worth of frames plus a random part, so the players don't all stir
    // at the same moment.
    int32_t wait = fps() + mtRandom(fps());
    p->waitFrames = uint8_t(wait);
    motBlendTo(p->motion.get(), kMotionRest, 0.0f, kRestFade);
    p->actState = kStateWait;
}

// A goal that ends the match puts the players back where the goal left
// them for the period end; any other goal leads to the kick-off.
int32_t endGoal()
{
    if (mtGoldenGoalPeriod()) {
        const ReplayCarry &c = rplCarry;
        for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++) {
            PlayerObject *p = &motPlayers[id];
            // Keepers are not moved back to their saved place, but they go to rest like the
            // others.
            if (!motIsKeeperId(id)) {
                p->posX = c.savedX[id];
                p->posZ = c.savedZ[id];
                p->facing = c.savedHeading[id];
            }
            restAfterReplay(p);
        }
        ballObject.posX = c.savedBallX;
        ballObject.posZ = c.savedBallZ;
        // Only x and z of the ball are saved, so its height is set to a fixed value.
        ballObject.posY = -28.0f;
        mtCameraViewDefaults();
        camState.viewAngle = kSideAngle;
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_PERIOD_END);
        mtReqHudVisible(0);
        mtReqPlayerMarkers(0);
    } else {
        // No places are put back on this way out; the match goes through the load scene instead.
        mtKickoffSideAfterGoal();
        mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_LOAD);
    }
    mtFadeStep(1, 255);
    mtMdl.enable(0);
    if (gameSettings.matchType == kLoadedReplayMode)
        gameSettings.matchEnded = 1;
    return 0;
}

int32_t endFoul()
{
    for (int32_t a = 0; a < MOT_ACTOR_COUNT; a++)
        mtMdl.build(a);
    // The foul scene's follow-up: a player carried off goes beside the pitch.
    if (matchHandlers.foulReplayFollowUp)
        matchHandlers.foulReplayFollowUp();
    motStart(motPlayers[0].motion.get(), kMotionRest, 0.0f);
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        const MatchPlayerRecord *r = mtPlayerRecordOf(p);
        // An injured player stays live even when he is off the pitch, so he can still be seen. An
        // actor without a record is not live, and no motion is started for him.
        p->motion->live = r && (r->onPitch || r->injured) ? 1 : 0;
        if (p->motion->live)
            motStart(p->motion.get(), kMotionRest, 0.0f);
    }
    // The phase has to be set before rplSyncActorPresence, which does nothing outside a free kick
    // or penalty and may replace the phase with the period end.
    mtPhaseSet(MT_LEVEL_PHASE, mtFoulInOffenderArea() ? MT_PHASE_PENALTY : MT_PHASE_FREE_KICK);
    rplSyncActorPresence();
    return 0;
}

// Indexed by the kind's number, so the order of the rows must match the RPL_KIND_ values. A null
// entry means the kind has no handler of its own for that part.
const RplKindHandlers kKinds[RPL_KINDS] = {
    {beginGoal, startGoal, rplNamePanel, rplInteractiveFrame, endGoal},
    {nullptr, startOffside, nameOffside, frameOffside, endOffside},
    {beginGoalKick, startCut, nameGoalKick, frameCut, endGoalKick},
    {beginCorner, startCut, nameCorner, frameCut, endCorner},
    {beginFoul, startFoul, nullptr, frameFoul, endFoul},
    {nullptr, nullptr, nullptr, frameFirstPass, endFirstPass},
    {nullptr, startCut, nullptr, frameCut, endThrowIn},
    {nullptr, rplViewerStart, rplNamePanel, rplInteractiveFrame, endInstant},
    {nullptr, rplGoalCamStart, nullptr, frameGoalCamera, endGoalCamera},
    {nullptr, rplViewerStart, rplNamePanel, rplInteractiveFrame, endGoal},
};
// For kind numbers from RPL_KINDS up: the clip just plays slowly and ends as a goal does.
const RplKindHandlers kDefault = {nullptr, nullptr, nullptr, frameDefault, endGoal};

}  // namespace

void rplGoalPlacesSave()
{
    ReplayCarry &c = rplCarry;
    for (int32_t a = 0; a < MOT_ACTOR_COUNT; a++) {
        c.savedX[a] = motPlayers[a].posX;
        c.savedZ[a] = motPlayers[a].posZ;
        c.savedHeading[a] = motPlayers[a].facing;
    }
    c.savedBallX = ballObject.posX;
    c.savedBallZ = ballObject.posZ;
}

const RplKindHandlers *rplKindHandlers(uint8_t kind) { return kind < RPL_KINDS ? &kKinds[kind] : &kDefault; }

void rplSyncActorPresence()
{
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE);
    if (phase != MT_PHASE_FREE_KICK && phase != MT_PHASE_PENALTY)
        return;
    // Counts those on the pitch and not injured. Each team needs at least seven: with 7 against 6
    // the restart is dropped, the players are set to rest and the phase becomes the period end.
    int32_t able[2] = {0, 0};
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++) {
        const MatchPlayerRecord *r = mtPlayerRecordOf(&motPlayers[id]);
        if (r && r->onPitch && !r->injured)
            able[motPlayers[id].team & 1]++;
    }
    if (able[0] > 6 && able[1] > 6)
        return;
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        const MatchPlayerRecord *r = mtPlayerRecordOf(p);
        if (!r)
            continue;
        // Injured players were left out of the count above but stay live and shown here. Players
        // without a record are passed over unchanged.
        p->motion->live = r->onPitch || r->injured ? 1 : 0;
        p->motion->shown = p->motion->live;
        for (uint8_t &c : p->countdowns)
            c = 0;
        p->waitFrames = uint8_t(fps() + mtRandom(fps()));
        motStart(p->motion.get(), kMotionRest, 0.0f);
        p->actState = kStateWait;
    }
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_PERIOD_END);
}
