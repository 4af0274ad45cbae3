// The cameras of play and restarts: the opening zoom, the set-piece
// cameras, the training overview, the broadcast kinds 6 and 7 and the
// player camera of kind 12.  Their own state lives in camPlay beside
// CameraState; it only places the view, so the snapshot keeps it and the
// state hash does not read it.
#pragma once

#include <cstdint>

// The broadcast camera: shot counter (frames since the shot started, while
// the state is not 0), the shot of the previous frame, the shot state (0
// main stand, 1 corner, 2 halfway low, 3 far-touchline long lens) and the
// preset of the eye.
struct CamBroadcastState {
    uint8_t counter;
    uint8_t lastShot;
    uint8_t state;
    uint8_t shot;
};

// The player camera: the actor followed last frame (255 none), the
// set-piece flag of a throw-in or corner framing, the turning flag, and
// where the player and the ball were when the look button went down.
struct CamPlayerState {
    uint8_t lastActor;
    uint8_t setPiece;
    uint8_t turning;
    uint8_t looking;
    float   lookPlayer[2];
    float   lookBall[2];
};

struct CamPlayState {
    CamBroadcastState broadcast;
    CamPlayerState    player;
};

extern CamPlayState camPlay;

// Fresh state for a new match.
void camPlayReset();

// (sin b, cos b) on (x, z) with b = (angle + 0x4000) x 2 pi / 65536.
void camAngleDirection(uint16_t angle, float *dx, float *dz);

// Modes 1, 5, 6, 7, 8 (variant 1) and 9 (variant 2), and 23.
void camOpeningZoom();
void camTakerCamera();
void camEasedStandard();
void camFreeKickCamera();
void camSetPieceCamera(int32_t variant);
void camTrainingOverview();
// Eases an eye beyond the pitch surround back toward it (tight: nearer).
void camEyeSoftLimit(int32_t tight);

// The broadcast kinds' follow step on the eye/target pair.
void    camBroadcastFollow(float pair[6], int32_t smooth);
// Kinds 6 and 7 only: counter 0, state 0, shot := shot.
void    camBroadcastReset(int32_t shot);
uint8_t camBroadcastShot();
// Counter, state and shot cleared whatever the kind (the eased standard
// framing's broadcast eye).
void    camBroadcastClear();

// The player camera's follow step (kind 12).
void camPlayerFollow(float pair[6], int32_t smooth);
