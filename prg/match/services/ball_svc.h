// What the ball asks of the other subsystems: the venue's boards and weather
// (models and scene objects), the camera's cue bytes, the ball model's
// orientation, the network pace, and two facts of a player (his height field
// and his model's out-of-play flag).  A subsystem registers its entries at
// start-up; an entry left empty keeps the default of ball_svc.cpp.  The
// boards and the weather default to the scene layer's answers for the
// current venue, so whoever sets up a match sets up the venue data too
// (objReset, objVenueInstallDefault); without a venue no board is hit.
#pragma once

#include <cstdint>

struct PlayerObject;

struct MtBallService {
    // objBoardsHitTest: the move from pos by disp against the board meshes;
    // 0 no hit, else the board set 1 or 2 with the contact point and the unit
    // surface normal.
    int32_t (*boardsHitTest)(const float pos[3], const float disp[3], float contact[3], float normal[3]);
    int32_t (*venueEffectOn)();                          // objVenueEffectOn: the weather effect
    void    (*cameraCueSet)(uint8_t cue);                // CameraState.cameraCue
    void    (*cameraCueTimerSet)(uint32_t frames);       // CameraState.cameraCueTimer (32-bit)
    // Multiplies the ball model's orientation by the rotation q = (x, y, z, w).
    void    (*modelRotate)(uint8_t model, const float q[4]);
    float   (*netPaceFactor)();                          // near 1 on a network client
    int32_t (*netPaused)();                              // the network game holds the match
    void    (*netBallTrackSet)(float x, float y, float z);   // network ball-tracking target
    int32_t (*playerHeightCode)(const PlayerObject *player); // 6-bit height field: 148 + code cm
    int32_t (*actorOutOfPlay)(const PlayerObject *player);   // the model's out-of-play flag
    // Sets the ball model's orientation (a replay shows the recorded one).
    void    (*modelOrientationSet)(const float q[4]);
};

void mtBallServiceSet(const MtBallService *svc);
extern MtBallService mtBallSvc;
