// The camera director and the standard camera.  CameraState is one static
// record of the match: the camera mode, the user's camera kind and the
// bytes the mode routines and the match's events share.  It is part of the
// simulation (the kick-off waits on the aux state, the view angle turns the
// sticks), so it travels whole in the match snapshot and the state hash.
#pragma once

#include <cstdint>

// The match engine's names for some fields: cameraCueTimer is the camera
// countdown, cameraCue the camera variant, cameraVariant the sub-state,
// cameraCueAux the second sub-state, cameraShotCue the aux state and
// viewOrient the view angle.
struct CameraState {
    float    smoothing;          // follow divisor S of the standard camera
    float    savedEye[3];
    float    savedTarget[3];
    uint8_t  mode;               // 0-32
    uint8_t  hideMask;           // venue parts to hide
    uint8_t  highView;           // 1 while kind 3 looks from high above
    uint8_t  pad0;
    uint16_t modeCounter;
    uint16_t secondCounter;
    uint32_t countdown;          // frames the standard camera holds its aim
    uint8_t  subState;
    uint8_t  secondSubState;
    uint8_t  variant;            // standard camera: 0 free follow, 1 flight follow, 3 re-place
    uint8_t  kind;               // the user's camera kind 0-12
    uint8_t  swingSetting;
    uint8_t  pad1;
    int16_t  distance;           // the side cameras' push-back 0..2048
    int16_t  spare;
    uint16_t viewAngle;          // Angle16: 0x4000 side cameras, 0 end cameras
    int16_t  sideOffset;         // x offset of the aim toward the attacking side
    uint8_t  aux;                // per-mode state byte (1 once the opening zoom has ended)
    uint8_t  pad2;
    uint32_t followed;           // controller port 0-7 whose player is framed, 8 none
};
static_assert(sizeof(CameraState) == 60);

extern CameraState camState;
// The swing word of the last camUpdate: 16 x swing setting, 0 for kinds 4, 5.
extern int16_t camSwingWord;

enum : uint8_t {
    CAM_VARIANT_FREE = 0,
    CAM_VARIANT_FLIGHT = 1,
    CAM_VARIANT_REPLACE = 3,
    CAM_KINDS = 13,
    CAM_KIND_PLAYER = 12,
    CAM_FOLLOW_NONE = 8,
    CAM_MODES = 33,
};

// The director: leave the old mode, store the new one, enter it.
int32_t camSwitchMode(uint8_t mode);
// What the director does when a mode is left, without switching: the
// scenes that place the camera themselves say so when they end.
void    camOnModeLeave(uint8_t mode);
// The routine of the current mode, once a frame.
void    camUpdate();
// camUpdate when the match is in open play or a standard-camera mode.
void    camUpdateInPlay();
// The camera steps of a play frame: camUpdate unless paused, twice at game
// speed 1.
void    camPlayFrame();
void    mtCameraHighViewUpdate(int32_t viewKind);
void    mtVenueHideMaskSet(uint8_t mask);
uint8_t mtVenueHideMaskGet();
// The user's camera choice for the next match (display options +5, +6, +7).
void    camUserChoiceSet(uint8_t kind, uint8_t swingSetting, uint32_t followed);
// The director's start-up step: its switch registered with the match.
void    camModeHandlerSet();
// The director's entries of the match's camera, ball and flow services,
// over whatever the tables hold now (the replay's entries are kept).
void    camDirectorServicesInstall();
// The match camera's entries of the match's camera service (the scenes'
// shots, the match camera reset and the camera point table).
void    camMatchServicesInstall();

// The standard camera.
void    camStandardStep();
// One follow step on {eye x, y, z; target x, y, z}, written back.
void    camFollowStep(float pair[6]);
void    camSettle();
void    camFollowSavedView();
void    camStandardReplace();
int32_t camSmoothAllowed();
void    camFramePadPlayer(float pair[6]);
