// The replay: match phase 11.  A phase handler stores a replay kind (0-9)
// and switches to phase 11; rplPhaseHandler then begins (step 0), waits
// for a motion pack (1), plays one frame a game frame (2) and ends (3).
// Playback moves the cursor through the ring in eighth-frames (slow
// motion, pauses, steps and rewinds are moves of 0-8 eighths) and poses
// the ring onto the actors and the ball every frame.  Each kind brings its
// own begin, start, pre-frame, frame and end handlers.
//
// A goal is replayed first at normal speed (kind 5), then with the goal
// camera (8), then interactively (9) before the kick-off; a skip during
// the first pass goes straight to the interactive one.
#pragma once

#include <cstdint>

enum : uint8_t {
    RPL_KIND_GOAL = 0,
    RPL_KIND_OFFSIDE = 1,
    RPL_KIND_GOAL_KICK = 2,
    RPL_KIND_CORNER = 3,
    RPL_KIND_FOUL = 4,
    RPL_KIND_GOAL_FIRST_PASS = 5,
    RPL_KIND_THROW_IN = 6,
    RPL_KIND_INSTANT = 7,
    RPL_KIND_GOAL_CAMERA = 8,
    RPL_KIND_GOAL_VIEWER = 9,
    RPL_KINDS = 10,
};

enum : uint8_t {
    RPL_STEP_BEGIN = 0,
    RPL_STEP_WAIT = 1,
    RPL_STEP_PLAY = 2,
    RPL_STEP_END = 3,
};

// Camera variants of the close-up modes that replays choose.
enum : uint8_t {
    RPL_CAM_OFFSIDE = 5,
    RPL_CAM_FOUL = 6,
    RPL_CAM_GOAL_FOLLOW = 8,
    RPL_CAM_GOAL_SIDE = 9,
};

void    rplPhaseHandler();
// The pad port 0-7 that controls the replay.
int32_t rplViewerPort();
// 1 when the replay's viewer asks to skip (start or decide newly pressed);
// never in a network game.
int32_t padSkipRequested();
// The replay's entries of the match's camera service (the phase handler).
void    rplServicesInstall();

// The clip's special-motion pack (0xffff none) and its style set.
uint16_t rplClipSpecialPack();
uint16_t rplClipStyleSet();
// The seek back to the clip end, its pose, and the ball put back as it was
// at the last recorded frame.
void    rplRestoreAtEnd();
// After a change of players (a foul's replay, phase 16): the actors of a
// side short of players take their presence from their records.
void    rplSyncActorPresence();

// The parts the kinds' handlers share (replay_play.cpp).
void    rplStepSet(uint8_t step);
void    rplIdleReload();
int32_t rplAtClipEnd();
int32_t rplAtClipStart();
// The fade out that ends a replay; 1 once covered (the end step is set).
int32_t rplFadeOutEnd();
// The pad words of the viewer's port this frame.
uint32_t rplPressed();
uint32_t rplHeld();

// The interactive replay (kinds 0, 7 and 9): frame moves by the viewer's
// pad, the replay camera control, the focus and the name panel.
int32_t rplInteractiveFrame();
void    rplNamePanel();
void    rplCameraControl();
void    rplCycleFocus(int32_t step);
int32_t rplIdleExpired();
void    rplViewerStart();

// The goal camera: the choice at a goal replay's start (camera mode 32 and
// the match camera's preset), the goal camera's start (kind 8) and its two
// variants run each frame.
void    rplGoalCameraChoice();
void    rplGoalCamStart();
void    rplGoalCamFrame();

// The cut camera of the restart replays (camera mode 31): started at the
// clip's cut frame, its playback speed in eighths, and its frame (1 when
// done).
void    mtCutSequenceStart(uint16_t frame);
uint8_t mtCutSequenceSpeed();
int32_t mtCutSequenceUpdate();
