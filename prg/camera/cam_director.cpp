// The camera director: the mode switch with its leave and enter actions,
// and the per-frame dispatcher that runs the routine of the current mode.
#include "prg/camera/cam_director.h"

#include "prg/camera/cam_closeup.h"
#include "prg/camera/cam_event.h"
#include "prg/camera/cam_match.h"
#include "prg/camera/cam_pending.h"
#include "prg/camera/cam_play.h"
#include "prg/camera/cam_stop.h"
#include "prg/camera/cam_view.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/present/camera.h"
#include "prg/match/present/flags.h"
#include "prg/scenes/stop_pending.h"

// Switches the camera from one mode to another and runs the current mode's routine once per
// update. camSwitchMode runs the old mode's leave actions, stores the new number, then runs the
// new mode's enter actions. camUpdate works out the swing word, calls runMode and, by its result,
// refreshes the high-view flag. These steps share camState, whose mode byte picks the routine.
// camUpdateInPlay and camPlayFrame decide whether, and how often, camUpdate runs.
CameraState camState;
int16_t camSwingWord;

namespace {

constexpr float kClipNear = 50.0f;
constexpr float kClipFar = 16000.0f;
constexpr float kEntranceProjection = 714.97241f;
constexpr int16_t kSwingStep = 16;
// The broadcast kinds' eye is re-anchored from the present one on entering
// play (mode 2).
constexpr float kAnchorScale = 0.2f;
constexpr float kAnchorY = 14336.0f;
constexpr float kAnchorZ = 66560.0f;
// A quarter of the 65536-step turn.
constexpr uint16_t kSideAngle = 0x4000;
// The high view of kind 3.
constexpr float kHighEyeY = -9196.0f;
constexpr float kHighProjection = 1450.0f;

// Leaving runs before entering, so going from mode 19 straight to 20 puts the saved distance back
// and then saves it again. One slot therefore serves the three modes.
float s_savedProjection;   // modes 19-21 keep the projection distance they found

enum EnterBits : uint8_t {
    E_CLEAR = 1,    // sub-state, second sub-state and aux state cleared
    E_CLIP = 2,     // clip planes 50 / 16000
    E_FOG0 = 4,
    E_FOG1 = 8,
    E_FOG2 = 16,
};

// Each mode from 0 to 32 gets exactly one fog bit; the clear and clip bits vary. Mode 5 gives 1 +
// 8 + 2 = 11, while mode 4 gives E_FOG2 alone and so keeps the sub-states and clip planes it
// finds. Higher numbers give 0.
uint8_t enterBits(uint8_t mode)
{
    switch (mode) {
    case 0: return E_FOG0;
    case 1: case 2: case 3: case 10: case 22: case 23: case 27: case 28: case 29:
    case 6: case 14: case 19: case 20: case 21:
        return E_CLEAR | E_FOG2 | E_CLIP;
    case 4: return E_FOG2;
    case 5: case 8: case 9: case 15: case 16: case 17: case 18: case 24:
        return E_CLEAR | E_FOG1 | E_CLIP;
    // Without E_CLEAR these modes start from the sub-state bytes as they stand.
    case 7: case 12: case 13: return E_FOG1 | E_CLIP;
    case 11: case 25: case 26: case 30: case 31: case 32: return E_FOG1;
    default: return 0;
    }
}

// The shared actions chosen by enterBits come first, then the steps that belong to the one mode.
void onModeEnter(uint8_t mode)
{
    uint8_t bits = enterBits(mode);
    if (bits & E_CLEAR)
        mtCameraStateBytesClear();
    if (bits & E_FOG0)
        mtFogApply(0);
    if (bits & E_FOG1)
        mtFogApply(1);
    if (bits & E_FOG2)
        mtFogApply(2);
    if (bits & E_CLIP)
        camSetClipPlanes(kClipNear, kClipFar);
    switch (mode) {
    case MT_CAM_MODE_EASED_STANDARD:
        // Set before the step, so that the step re-places the view instead of following on from
        // the last one. The camera thus moves during the switch itself, ahead of the next
        // camUpdate.
        camState.variant = CAM_VARIANT_REPLACE;
        camStandardStep();
        break;
    case MT_CAM_MODE_GOAL_KICK:
        camSetProjectionDistance(kEntranceProjection);
        // E_CLEAR covers state bytes, not this counter, so it is reset here.
        camState.modeCounter = 0;
        break;
    case MT_CAM_MODE_FOUL:
        camClearControlFlags(0x800);
        break;
    case MT_CAM_MODE_EVENT_PAN: case MT_CAM_MODE_EVENT_FEATURE: case MT_CAM_MODE_EVENT_REFEREE:
        // Taken before the mode's first frame, because camEventViewBlend changes the distance;
        // onModeLeave puts it back.
        s_savedProjection = camGetProjectionDistance();
        break;
    case MT_CAM_MODE_PRE_MATCH: case MT_CAM_MODE_HIGHLIGHT_SHOW:
        camState.hideMask = 0;
        break;
    default:
        break;
    }
}

// Works from its argument and not from camState.mode, which lets camOnModeLeave run it without a
// switch. Modes with no case have no leave action.
void onModeLeave(uint8_t mode)
{
    switch (mode) {
    case 11: case 14: case 16: case 17: case 18: case 22: case 25: case 26: case 29: case 30: case 32:
        camMatchReset();
        break;
    case MT_CAM_MODE_CLOSE_UP_DEMO:
        camState.variant = CAM_VARIANT_REPLACE;
        camMatchReset();
        break;
    case MT_CAM_MODE_MATCH:
        mtReqProfilePanelHide();
        camMatchReset();
        camSettle();
        break;
    case 19: case 20: case 21:
        camMatchReset();
        camSetProjectionDistance(s_savedProjection);
        break;
    case MT_CAM_MODE_INTRO_VENUE:
        camIntroShotAdvance();
        camMatchSetIntroShotTime(0);
        camMatchReset();
        break;
    case MT_CAM_MODE_CUT_DIRECTOR:
        camMatchReset();
        camSettle();
        break;
    case MT_CAM_MODE_REPLAY_CUT:
        camState.variant = CAM_VARIANT_REPLACE;
        camSettle();
        break;
    default:
        break;
    }
}

// Mode 2 with a broadcast kind: the eye re-anchored before the step.
void anchoredStandard()
{
    if (camState.kind == 6 || camState.kind == 7) {
        // The three arguments are read from the old eye before camSetEye stores anything. An eye
        // of (1000, 4336, -56560) becomes (200, -2000, 2000).
        camSetEye(kAnchorScale * camGetEyeX(), kAnchorScale * (camGetEyeY() - kAnchorY),
                  kAnchorScale * (camGetEyeZ() + kAnchorZ));
        camState.viewAngle = kSideAngle;
        camState.distance = 0;
        camBroadcastReset(0);
    }
    camStandardStep();
}

// Runs the routine of a mode; returns the high-view kind to update with
// (0 none).
int32_t runMode(uint8_t mode)
{
    switch (mode) {
    case MT_CAM_MODE_OPENING_ZOOM: camOpeningZoom(); return 2;
    case MT_CAM_MODE_STANDARD_ANCHORED: anchoredStandard(); return 2;
    case MT_CAM_MODE_STANDARD: camStandardStep(); return 2;
    case MT_CAM_MODE_MATCH_OR_STANDARD:
        // One mode, two cameras: any control flag set hands the frame to the match camera,
        // otherwise the standard camera runs and the high view is refreshed.
        if (camGetControlFlags()) {
            camMatchUpdate();
            return 0;
        }
        camStandardStep();
        return 2;
    case MT_CAM_MODE_EASED_STANDARD: camEasedStandard(); return 2;
    case MT_CAM_MODE_STANDARD_REPLACED: camStandardReplace(); return 2;
    case MT_CAM_MODE_TAKER: camTakerCamera(); return 1;
    case MT_CAM_MODE_FREE_KICK: camFreeKickCamera(); return 1;
    case MT_CAM_MODE_CORNER: camSetPieceCamera(1); return 1;
    case MT_CAM_MODE_GOAL_KICK: camSetPieceCamera(2); return 1;
    case 12: case 13: camCloseUp(mode); return 1;
    case MT_CAM_MODE_TRAINING_OVERVIEW: camTrainingOverview(); return 0;
    case MT_CAM_MODE_FOUL: camFoulCamera(); return 0;
    case MT_CAM_MODE_AFTER_FOUL: camPhase16Camera(); return 0;
    case MT_CAM_MODE_SHOOTOUT_SETUP: camShootoutIntroCamera(); return 0;
    case MT_CAM_MODE_SHOOTOUT: camShootoutCamera(); return 0;
    case MT_CAM_MODE_PERIOD_END: camPeriodEndCamera(); return 0;
    case MT_CAM_MODE_INJURY: camInjuryCamera(); return 0;
    case MT_CAM_MODE_EVENT_PAN: camEventPanMode(); return 0;
    case MT_CAM_MODE_EVENT_FEATURE: camEventFeatureMode(); return 0;
    case MT_CAM_MODE_EVENT_REFEREE: camEventRefereeMode(); return 0;
    case MT_CAM_MODE_CUT_DIRECTOR: camCutDirector(); return 0;
    case MT_CAM_MODE_MATCH: camMatchUpdate(); return 0;
    case MT_CAM_MODE_INTRO_VENUE: camIntroCamera(); return 0;
    case MT_CAM_MODE_TRAINING: camTrainingCamera(); return 0;
    default: return 0;   // 0, 11, 25, 26, 30-32 and 33 on place nothing
    }
}

}  // namespace

// camState.mode is not touched, so a later camSwitchMode still runs the leave actions of the mode
// stored there.
void camOnModeLeave(uint8_t mode) { onModeLeave(mode); }

// The mode is stored before the enter actions because one of them already runs a camera step.
// Switching to the present mode runs both halves as well, which restarts it. The result is 1 in
// every case.
int32_t camSwitchMode(uint8_t mode)
{
    onModeLeave(camState.mode);
    camState.mode = mode;
    onModeEnter(mode);
    return 1;
}

void camUpdate()
{
    // Worked out before the mode routine so that it holds this frame's value: setting 3 gives 48,
    // and the largest byte, 255, gives 4080, well inside int16_t.
    camSwingWord = camState.kind == 4 || camState.kind == 5 ? 0 : int16_t(kSwingStep * camState.swingSetting);
    int32_t highView = runMode(camState.mode);
    // A result of 0 leaves the high-view flag as it was. A result of 1 still makes the call, and
    // since the flag needs kind 2 the call then clears it.
    if (highView)
        mtCameraHighViewUpdate(highView);
}

void camUpdateInPlay()
{
    if (matchSetup.shootoutOn)
        return;
    if (gameSettings.matchOption != 0 && gameSettings.matchOption != 6)
        return;
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE), mode = camState.mode;
    // Either the phase or the mode is enough: a standard-camera mode goes on updating in any
    // phase.
    if (phase == MT_PHASE_KICKOFF || phase == MT_PHASE_IN_PLAY || mode == MT_CAM_MODE_STANDARD_ANCHORED ||
        mode == MT_CAM_MODE_STANDARD || mode == MT_CAM_MODE_STANDARD_REPLACED)
        camUpdate();
}

void camPlayFrame()
{
    if (gameSettings.paused)
        return;
    camUpdate();
    // The second call is a whole further step, so frame counts kept by the mode routines advance
    // by two per play frame.
    if (matchSetup.fastPlay == 1)
        camUpdate();
}

void mtCameraHighViewUpdate(int32_t viewKind)
{
    // Height is negative y, so an eye at -9500 with projection distance 1200 sets the flag, and
    // one at -9000 does not. Recomputed on each call, never held over.
    camState.highView = viewKind == 2 && camState.kind == 3 && camGetEyeY() < kHighEyeY &&
                                camGetProjectionDistance() < kHighProjection
                            ? 1
                            : 0;
}

void mtVenueHideMaskSet(uint8_t mask) { camState.hideMask = mask; }
uint8_t mtVenueHideMaskGet() { return camState.hideMask; }

void camUserChoiceSet(uint8_t kind, uint8_t swingSetting, uint32_t followed)
{
    // The sticks turn with the view angle before the camera first places
    // itself too: the angle of the kind's family (the end cameras look
    // along the pitch).
    camState.viewAngle = kind >= 9 && kind <= 11 ? 0 : kSideAngle;
    // A new choice starts the broadcast and player cameras afresh.
    camPlayReset();
    // Stored after camPlayReset, so the new choice stands whatever the reset clears.
    camState.kind = kind;
    camState.swingSetting = swingSetting;
    camState.followed = followed;
}

// The match keeps this as a function pointer, so the signature of camSwitchMode must keep matching
// the handler's.
void camModeHandlerSet() { mtCameraModeHandlerSet(camSwitchMode); }
