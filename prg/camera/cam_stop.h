// The cameras of stoppages: the foul camera (mode 14), the camera of the
// phase after a foul (16), the shoot-out intro (17), the penalty shoot-out
// (18), the period end (22) and the injury camera (29).  Each is a small
// script on CameraState's sub-state that sets up match-camera shots; their
// draws come from the match channel, so they run in step with the play.
#pragma once

#include <cstdint>

// The scripts' own counters beside CameraState: the foul camera's frame
// counter, lag and pans, and the shoot-out shot selector's frame counter.
// Fresh with camPlayReset; they only place the view.
struct CamStopState {
    uint32_t foulCounter;
    float    foulLag;
    float    pan[6];       // foul pan: eye and target still to go (eye x, y, z; target x, y, z)
    float    panStep[6];   // what the pan takes off each frame
    float    dir[3];       // pan toward a player: unit direction of the target
    float    accel, speed;
    uint32_t shotCounter;  // shoot-out: frames waited for the decided shot
};

extern CamStopState camStop;

// The routines of modes 14, 16, 17, 18, 22 and 29.
void     camFoulCamera();
void     camPhase16Camera();
void     camShootoutIntroCamera();
void     camShootoutCamera();
void     camPeriodEndCamera();
void     camInjuryCamera();

// Foul shot helpers: a preset that frames the taker from in front by his
// position and facing (0 none, or it is already the preset), a preset
// started by the heading of the taker or the referee (1 when started), and
// whether a preset looks from far off.
uint8_t  camFoulPresetChoice();
int32_t  camFoulPresetByAngle();
int32_t  camPresetIsWide(int32_t preset);

// Shoot-out helpers: a preset for a kick's aftermath, and whether the
// actor's action code after the kick is one worth a shot.
uint8_t  camShootoutPickPreset();
int32_t  camShootoutResultIsShot(uint8_t actor);
