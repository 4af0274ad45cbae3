// Camera hooks and fog.  The match decides when the view must change but
// does not own the camera director: the director registers its mode switch
// here, and the phases ask for camera modes through this layer.  With no
// switch registered every mode request is ignored.
#pragma once

#include <cstdint>

// The camera modes of the director: the byte that selects the routine placing
// the camera each frame, named for that routine (or for who asks for the mode
// when the requester places the camera itself).
enum : uint8_t {
    MT_CAM_MODE_NONE              = 0,    // no camera
    MT_CAM_MODE_OPENING_ZOOM      = 1,    // before each kick-off
    MT_CAM_MODE_STANDARD_ANCHORED = 2,    // the standard camera, the broadcast kinds re-anchored first
    MT_CAM_MODE_STANDARD          = 3,    // the standard camera of open play
    MT_CAM_MODE_MATCH_OR_STANDARD = 4,    // the match camera while a control flag is set
    MT_CAM_MODE_TAKER             = 5,    // behind the set-piece taker
    MT_CAM_MODE_EASED_STANDARD    = 6,    // eased standard framing after the taker shot
    MT_CAM_MODE_FREE_KICK         = 7,    // behind the free-kick taker
    MT_CAM_MODE_CORNER            = 8,    // the set-piece camera of a corner
    MT_CAM_MODE_GOAL_KICK         = 9,    // the set-piece camera of a goal kick
    MT_CAM_MODE_STANDARD_REPLACED = 10,   // the standard camera re-placed when a set-piece shot ends
    MT_CAM_MODE_ATTRACT_DEMO      = 11,   // the attract demo; other requesters place the camera
    MT_CAM_MODE_CLOSE_UP          = 12,
    MT_CAM_MODE_CLOSE_UP_DEMO     = 13,   // the close-up of the replay demo player
    MT_CAM_MODE_FOUL              = 14,   // the foul camera script
    MT_CAM_MODE_MATCH             = 15,   // the match camera
    MT_CAM_MODE_AFTER_FOUL        = 16,   // the camera script of the phase after a foul
    MT_CAM_MODE_SHOOTOUT_SETUP    = 17,   // the shoot-out set-up camera script
    MT_CAM_MODE_SHOOTOUT          = 18,
    MT_CAM_MODE_EVENT_PAN         = 19,   // event camera: pan toward the goal area
    MT_CAM_MODE_EVENT_FEATURE     = 20,   // event camera: the featured player
    MT_CAM_MODE_EVENT_REFEREE     = 21,   // event camera: the event player, then the referee
    MT_CAM_MODE_PERIOD_END        = 22,
    MT_CAM_MODE_TRAINING_OVERVIEW = 23,
    MT_CAM_MODE_INTRO_VENUE       = 24,   // the intro venue shots
    MT_CAM_MODE_PRE_MATCH         = 25,   // the pre-match scene places the camera
    MT_CAM_MODE_HIGHLIGHT_SHOW    = 26,   // the highlight show places the camera
    MT_CAM_MODE_TRAINING          = 27,   // the camera of the challenge-training scene
    MT_CAM_MODE_CUT_DIRECTOR      = 28,   // the substitution scene's cuts
    MT_CAM_MODE_INJURY            = 29,   // the injury-sequence camera script
    MT_CAM_MODE_PRESENTATION      = 30,   // the period highlights presentation places the camera
    MT_CAM_MODE_REPLAY_CUT        = 31,   // the replay's cut sequence places the camera
    MT_CAM_MODE_GOAL_REPLAY       = 32,   // the goal replay's camera choice
};

typedef int32_t (*MtCameraModeFn)(uint8_t mode);

void    mtCameraModeHandlerSet(MtCameraModeFn fn);
// Switches unconditionally; returns what the switch returns, 0 without one.
int32_t mtCameraModeSet(uint8_t mode);
// Switches only when mode differs from the current camera mode.
int32_t mtCameraModeRequest(uint8_t mode);
uint8_t mtCameraModeGet();
void    mtCameraViewDefaults();
void    mtCameraStateBytesClear();
// Fog kind 0 default, 1 the venue's fog, 2 the venue's fog scaled by the
// camera kind's zoom in the zoomed-fog modes; other kinds do nothing.
void    mtFogApply(uint8_t kind);
void    mtCameraReset();
