// The match ball: BallObject, the ball state step and the reset.
//
// One ball, one static record for the whole run.  The same step moves the
// real ball once per frame and the prediction's working ball (scratch) once
// per predicted frame, so an untouched ball goes where the prediction said.
//
// Units: PitchUnits (1/256 m), y negative above the ground; the ball's
// centre rests at y = -28.  A horizontal speed value v moves the ball
// v / GameSettings.speedDivisor units per frame; vertSpeed moves y the same
// way, positive values downward.
#pragma once

#include <cstdint>
#include <type_traits>

struct PlayerObject;

enum : int32_t {
    BALL_PRED_FRAMES = 224,    // entries of the predicted path
    BALL_HISTORY     = 10,     // contact-kind history length
    BALL_NO_LANDING  = 0x7fff, // MatchState.landingX/landingPubX: no landing point
};

// Ball states.
enum : uint8_t {
    BALL_REST    = 0,
    BALL_FLIGHT  = 1,
    BALL_ROLL    = 2,
    BALL_HANDS   = 3,          // in a goalkeeper's hands
    BALL_TOUCHED = 4,          // just touched: the next step picks flight or roll
};

// The fields one ball step works on.  The real ball's are copied in and out
// around its step; the prediction keeps its working ball in this form.
struct BallFields {
    int32_t  spin;
    int32_t  speed;
    float    vertSpeed;
    uint16_t curveCount;       // swerve divisor, 0 = no swerve
    uint8_t  curveSide;        // non-zero swerves toward larger angles
    uint8_t  state;
    uint16_t direction;        // Angle16
    uint16_t spare;
    float    posX, posY, posZ;
};
static_assert(sizeof(BallFields) == 32);

struct BallObject {
    uint8_t  model;            // model slot of the ball (drawing only)
    uint8_t  shadowModel;
    uint8_t  active;           // 1 = the ball takes part in the scene
    uint8_t  holdKind;         // 6 while the ball rests on a dribbler's foot (ball state 3)
    float    posX, posY, posZ;
    float    prevPosX, prevPosY, prevPosZ;   // at the start of the frame
    float    velX, vertSpeed, velZ;          // velX/velZ: cleared by the reset, used nowhere else
    int32_t  speed;
    uint16_t direction;
    uint16_t prevDirection;
    uint16_t goalAngle;        // next predicted point -> centre of the goal attacked
    uint16_t sideGoalAngle[2]; // the same, toward the goal side 0 (+x) / side 1 (-x) attacks, kept with it
    uint8_t  state;
    uint8_t  prevState;
    uint8_t  touchLock;        // frames a fresh touch blocks further player contacts
    uint8_t  handFrames;       // frames in the hands, 0-32
    uint8_t  contactSkip;      // frames the player-contact pass is skipped
    uint8_t  reachFrame;       // frame found by the last ball-reach search of the actions
    uint16_t curveCount;
    uint8_t  curveSide;
    uint8_t  keeperClaim;      // the keeper's claim on a loose ball (0-3), written by his positioning step
    uint16_t kindCountdown;
    uint16_t contactHeading;   // heading of the last planned ball contact (player actions)
    int32_t  spin;
    uint16_t contactKind;
    uint16_t lastOutKind;
    uint16_t contactKindHistory[BALL_HISTORY];   // newest first; 255 = none
    float    rollDivisor;      // rolling resistance: rollDivisorBase x (1 + (pitch value - 100) x 0.02)
    // Predicted path: entry k is the ball k + 1 frames ahead.
    int32_t  predSpeed[BALL_PRED_FRAMES];
    float    predX[BALL_PRED_FRAMES];
    float    predY[BALL_PRED_FRAMES];
    float    predZ[BALL_PRED_FRAMES];
    uint16_t predDirection[BALL_PRED_FRAMES];
    int32_t  predVert[BALL_PRED_FRAMES];         // vertical speed, truncated
    BallFields scratch;        // the prediction's working ball
    int32_t  outSpeed;         // speed when the ball last went out over a goal line
    float    outX, outY, outZ; // where it crossed the plane |x| = 13465
    uint8_t  beyondLine;       // latch: the crossing point is recorded once per excursion
    uint8_t  crossedThisFrame; // the crossing point was recorded in this frame's goal-line test
    uint8_t  spare3[2];
    uint32_t contactFrames;    // frames since the current contact kind began
    uint32_t contactFramesHistory[BALL_HISTORY];
    // The ball-reach search of the player actions: the frame it examines and
    // the ball's height at the first frame it accepted or left at (0 none).
    // The point it examined or accepted is left in scratch.posX/Y/Z.
    int32_t  reachSearchFrame;
    int32_t  reachHeight;
};
static_assert(std::is_trivially_copyable_v<BallObject>);
static_assert(sizeof(BallObject) == 5132);  // no hidden padding: the state hash reads its bytes

extern BallObject ballObject;

// Puts the ball at rest on the centre spot, or on the ground at (x, z).
void ballResetToCentre();
void ballRestAt(float x, float z);

// One step of the ball state machine on f.  predicting: 1 for the
// prediction's working ball, 0 for the real ball (which alone draws random
// hops, turns its model and moves the landing point and camera cue).  holder
// is the player holding the ball in state 3, or null.  subSteps frames are
// covered at once (0 counts as 1).
void ballStep(int32_t predicting, BallFields &f, PlayerObject *holder, int32_t subSteps);
// The state machine itself; ballStep runs it.
void ballStateStep(int32_t predicting, BallFields &f, PlayerObject *holder, int32_t subSteps);
// One step of the real ball: its fields through ballStep and back.
void ballStepReal(PlayerObject *holder, int32_t subSteps);

// What a predicting single-frame step reads besides its fields, so that a
// path stepped earlier can be reused when none of it has changed.
// ballPredictStepKey returns false when the step reads more than this: on a
// network game, and from the hands, where it reads the owner's heading.
struct BallStepKey {
    uint32_t speedDivisor, liftDivisor, dragDivisor, rollDivisor;   // float bits
    int32_t  wet;
};
bool ballPredictStepKey(const BallFields &f, BallStepKey *key);
bool ballStepKeysEqual(const BallStepKey &a, const BallStepKey &b);
// True when a predicting single-frame step gives the same bits from a as from
// b under the same key: every field equal, except those the step overwrites
// before it reads them.
bool ballPredictStepSame(const BallFields &a, const BallFields &b);

void ballFieldsLoad(BallFields &f);          // real ball -> f
void ballFieldsStore(const BallFields &f);   // f -> real ball

// Turns the model (the ball's model slot): tilt and direction (Angle16) give
// the axis, roll / 10240 radians the angle.  Drawing only.
void ballModelSpin(uint8_t model, int32_t tilt, int32_t direction, int32_t roll);
// The ball model's orientation (x, y, z, w) as the spin has turned it since
// the match began: the replay records it with every frame and puts it back
// when it shows one, so the match keeps its own copy of what the model draws.
extern float ballOrientation[4];
void ballOrientationReset();
void ballOrientationSet(const float q[4]);

// Index into the predicted path, clamped to 0..223: callers pass frame counts
// from searches that may report up to 512.
int32_t ballPredIndex(int32_t k);
