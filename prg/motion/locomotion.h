// Motion-driven locomotion and speed services on a PlayerObject.
//
// None of these moves the position: the match's movement step does that
// from `heading` and `speed` (speed / speed divisor per frame).  None of
// them changes the action state.  The rules that decide clips, speed bands
// and turn limits are all in locomotion_rules.cpp.
#pragma once

#include <cstdint>

#include "prg/motion/actor.h"

// Match conditions the speed rules read; the match writes them.
struct MotMatchEnv {
    uint8_t gameSpeed;     // game speed setting (1 = slower steps)
    uint8_t wetPitch;      // 1 on a wet pitch
    uint8_t ballDoubling;  // 1 in the ball situations that double the rate term
    uint8_t spare;
};
extern MotMatchEnv motEnv;

// Speed divisor of a 60 Hz match: speed units per PitchUnit per frame.
constexpr float MOT_SPEED_DIVISOR = 256.0f;

// Clip ids the locomotion step chooses from.
constexpr uint16_t MOT_LOCO_STAND  = 540;
constexpr uint16_t MOT_LOCO_WALK   = 808;
constexpr uint16_t MOT_LOCO_JOG    = 600;
constexpr uint16_t MOT_LOCO_RUN    = 2;
constexpr uint16_t MOT_LOCO_SPRINT = 19;
constexpr uint16_t MOT_LOCO_SIDE   = 288;
constexpr uint16_t MOT_LOCO_BACK   = 284;
constexpr uint16_t MOT_LOCO_STOP   = 56;

// Speed cap of a player: 6400 - 12 x tiredness.
int32_t motFullSpeed(const PlayerObject *p);

int32_t motApproachSpeed(PlayerObject *p, int32_t target, int32_t rate);
int32_t motApproachSpeedPlain(PlayerObject *p, int32_t target, int32_t rate);
int32_t motApproachSpeedDivided(PlayerObject *p, int32_t target, int32_t rate);
int32_t motApproachMotionSpeed(PlayerObject *p, int32_t target, int32_t rate);
void    motSetMotionSpeed(PlayerObject *p, int32_t value, int32_t cap);
void    motReduceSpeed(PlayerObject *p, int32_t amount);
void    motReduceSpeedAndFace(PlayerObject *p, int32_t amount);

void    motMovePlayer(PlayerObject *p, uint16_t dir, uint16_t face, int32_t cap, int32_t dist);
void    motMovePlayerLimited(PlayerObject *p, uint16_t dir, uint16_t face, int32_t cap, int32_t dist);
int     motHandleTransition(PlayerObject *p, uint16_t dir, int32_t dist);
void    motDriveActor(PlayerObject *p);
void    motApplyMotionSpeed(PlayerObject *p);
void    motApplyClipSpeed(PlayerObject *p);

int     motStopOrTurn(PlayerObject *p, uint16_t heading, uint16_t turn, int32_t dist);
void    motStartTurnMotion(PlayerObject *p);
int     motTurnForMotion(PlayerObject *p, uint16_t id, uint16_t angle);
int     motTurnInPlace(PlayerObject *p);
int     motTurnToward(PlayerObject *p, uint16_t angle);

// One step of body contact between the live players 1-22.
void    motContactCountdown();
void    motSeparatePlayers();

// The fast run step of the action code, used by motMovePlayerLimited for the
// run clip near full speed; installed by the action subsystem.
typedef void (*MotRunStepFastFn)(PlayerObject *p, uint16_t dir, uint16_t face, int32_t cap, int32_t dist);
void    motSetRunStepFast(MotRunStepFastFn fn);

// The speed-driven motions: clips whose run speed the action code plans
// (the contact plan) as a multiple of the clip's own travel.  For them
// motionSpeed holds the planned value and motApplyMotionSpeed turns it into
// this frame's speed; installed by the action subsystem (none: every clip
// runs at its own speed).
typedef int32_t (*MotSpeedDrivenFn)(uint16_t id);
void    motSetSpeedDriven(MotSpeedDrivenFn fn);
// 1 when the clip is speed-driven (the installed list holds it), else 0.
int32_t motSpeedDriven(uint16_t id);
// The contact clips off that list whose run speed the action code sets
// once, as it starts them (the aim at the ball): they keep that motionSpeed
// through the clip and take only the heading from the clip's bytes;
// installed by the action subsystem (none: such a clip runs at its own pace).
void    motSetStartSpeedKept(MotSpeedDrivenFn fn);

// Angle helpers (Angle16).
int16_t  motAngleDiff(uint16_t to, uint16_t from);
uint16_t motTurnAngle(uint16_t from, uint16_t to, int32_t maxStep);
