// The match camera: the camera of replays, scripted shots and the scenes.
// Each frame camMatchUpdate turns a few inputs into an eye, a target, a
// projection distance and a roll, written into the view set-up: a fixed
// eye (a preset of camPresetTable) or a timed move through up to four keys,
// one or two focus actors whose framed position becomes the target, a range
// that decides how wide the view is at the target, the two-stage smoothing
// with its anti-swing filters, a shake and an offset.  The event cameras,
// the replay and the scenes only set these inputs.
//
// MatchCamera is presentation: the match reads only its control flags
// (the scenes wait on a close-up's), which the state hash and the snapshot
// take as a record of their own.  The shake and the venue shot choice draw
// from the general random channel.
#pragma once

#include <cstdint>

#include "prg/camera/cam_view.h"
#include "prg/motion/camclip.h"

// Focus ids: 0-22 the actor, then the ball (plain, framed high, framed low)
// and none.
enum : uint8_t {
    CAM_FOCUS_BALL      = 23,
    CAM_FOCUS_BALL_HIGH = 24,
    CAM_FOCUS_BALL_LOW  = 25,
    CAM_FOCUS_NONE      = 26,
};

// Control flags.
enum : uint32_t {
    CAMF_ZOOM_TO_RANGE   = 0x1,
    CAMF_DEPTH           = 0x2,
    CAMF_KEEP_FOCUS      = 0x4,
    CAMF_CLIP_PLAY       = 0x100,
    CAMF_RANGE_FROM_DIST = 0x200,
    CAMF_FOCUS_CHANGED   = 0x400,
    CAMF_PRESET          = 0x800,
    CAMF_MOVE_ACTIVE     = 0x1000,
};

// Limit bits applied to the target.
enum : uint16_t {
    CAML_GROUND   = 1,
    CAML_HEIGHT   = 2,
    CAML_PITCH    = 4,
    CAML_END_LOW  = 8,
    CAML_END_HIGH = 16,
};

enum : uint8_t {
    CAM_PRESETS      = 29,
    CAM_KEYS         = 4,
    CAM_MOVE_NONE    = 0,
    CAM_MOVE_HOLD    = 1,
    CAM_MOVE_TIMED   = 2,
    CAM_MOVE_FOCUS   = 1,   // move flag: the target follows the focus list
    CAM_MOVE_RELATIVE = 2,  // move flag: keys relative to the first focus, turned with his heading
};

// A key as moves carry it in data and on the caller's stack (20 bytes).
struct CamKeyDef {
    int16_t eye[3];
    int16_t target[3];
    float   proj;       // negative: the fixed range is its magnitude while the move runs
    float   time;       // fraction of the move, 1.0 marks the last key
};
static_assert(sizeof(CamKeyDef) == 20);

// One smoothing channel: time a (movement stage), time b (position stage)
// and the dead zone.
struct CamChannel {
    float a, b, w;
};

// A camera frame: forward, side and up axes at an origin.
struct CamFrame {
    float fwd[3], side[3], up[3], origin[3];
    float length;
};

// One anti-swing filter of the smoothing.
struct CamSteadyFilter {
    float    out;
    float    blockSum;
    int32_t  blockCount;
    float    halfSum;
    int32_t  halfLength;
    float    swingSum;
    int32_t  swingLength;
    float    keptSum;        // the swings recorded before the previous closing
    int32_t  keptLength;
    int32_t  longest;
    uint8_t  flags;          // 1 measuring, 2 swings seen, 4 settled
    float    lastChange, lastValue;
    int32_t  hold;
};

// The table of camera motion clips: 20 clips of the loaded camera motion
// file and the file itself.  Clip 0 moves the period-end shots, clip 1 the
// cut director's camera paths, clips 2-4 are highlight shots 17-19.
enum : int32_t {
    CAM_CLIP_SLOTS          = 20,
    CAM_CLIP_PERIOD_END     = 0,
    CAM_CLIP_PATH           = 1,
    CAM_CLIP_HIGHLIGHT_FIRST = 2,
};
struct CamClipTable {
    CamClip        clip[CAM_CLIP_SLOTS];
    const uint8_t *file;
    uint32_t       fileSize;
};

struct MatchCamera {
    uint16_t preset;
    uint8_t  moveFlags;
    uint32_t control;
    uint16_t limits;
    uint8_t  focus[2];
    uint8_t  focusCount;
    uint16_t moveHeading;
    uint16_t offsetMode;
    float    offset[3];
    uint32_t offsetWord;
    uint8_t  keyInfo, moveState, moveNext;
    CamVec4  keyTarget[CAM_KEYS], keyEye[CAM_KEYS];
    float    keyProj[CAM_KEYS], keyTime[CAM_KEYS], keyFocus[CAM_KEYS];
    float    moveAperture, moveRoll, moveTime, moveLength;
    uint32_t moveFrames;   // frames the move has run: moveTime is frames x the frame step
    // Smoothing (the target only; the eye stays where aiming put it).
    uint8_t    smoothState;
    CamChannel channel[3];
    float      timer1[3], speed1[3], timer2[3], speed2[3];
    CamSteadyFilter filter[3];
    CamFrame   frameP, frameQ;
    float      smoothTarget[3], rawPrev[3], smoothEye[3];
    float      dev[3], devSmooth[3];
    float      viewDist;
    float      rawTarget[3];   // this frame's target before smoothing
    uint8_t    moveEnded;      // a timed move ended this frame
    // Shake.
    uint8_t  shakeState;
    float    shakeAmp, shakeTime;
    uint8_t  shakeRoll;
    float    shakeEnd[2], shakeCtrl[2], shakePoly[4][2];
    float    shakeProgress, shakeSpeed;
    // Range and lens.
    float    range, minProj, workRange, depthFocus, depthAperture;
    // The camera being computed this frame.
    CamVec4  target, eye;
    float    roll, proj;
    MotCamPlayer clipPlayer;
    float    clipTime;
    const CamClipTable *clipTable;   // kept by the reset
    // Kept by the reset.
    uint8_t  eventValue;
    uint16_t introShotSeconds;
    uint16_t shotMask;
    uint8_t  soften[3];
};

extern MatchCamera camMatch;
// The camera's 29 fixed eye positions.
extern const int16_t camPresetTable[CAM_PRESETS][3];

// Camera clips.  The match camera's own table is filled from the camera
// motion file, loaded once (the match's load asks for it); a damaged file
// is refused with its reason on stderr and the table stays as it was.
void     camMatchResetClipTable();
void     camMatchSetClipTable(const CamClipTable *table);
const CamClip *camMatchMotionClip(int32_t n);
void     camMatchStartMotion(int32_t clip);
void     camMatchClipsLoad();
int32_t  camMatchClipsInstall(const uint8_t *data, uint32_t size, char *err, uint32_t errSize);
// The eye of highlight shot 17-19's clip at that fraction of its length;
// 0 when the table holds no clip for the shot.
int32_t  camHighlightClipEye(uint8_t shot, float fraction, float out[3]);
// Step 7 of the frame step: with clip play on and a move evaluated, the
// clip moves the view from the computed camera (relative, pose only) and
// its time runs on by the frame step.
void     camMatchClipStep();

// The frame step.
uint8_t  camMatchUpdate();
void     camMatchReset();
void     camMatchResetRandom();

// Focus.
void     camMatchSetFocus(uint8_t id);
void     camMatchSetFocusAt(int32_t slot, uint8_t id);
uint8_t  camMatchGetFocus();
uint8_t  camMatchFocusAt(int32_t n);
void     camMatchFocusPoint(float distance, CamVec4 *out);
void     camMatchFocusCentre(float out[3]);

// Presets, range, flags, move flags.
void     camMatchStartPreset(int32_t n);
const int16_t *camMatchSelectPreset(int32_t n);
uint16_t camMatchGetMode();
void     camMatchSetRange(float r);
float    camMatchGetRange();
float    camMatchWorkRange();
uint32_t camGetControlFlags();
void     camSetControlFlagsByte(uint8_t b);
void     camSetControlFlags(uint32_t bits);
void     camClearControlFlags(uint32_t bits);
void     camSetClipPlay(int32_t on);
void     camMatchClearBits(uint16_t bits);
void     camMatchSetStateByte(uint8_t b);
uint8_t  camMatchGetStateByte();
uint8_t  camMatchGetFlags7();

// Moves and keys.
void     camMatchScript(uint8_t moveFlags, int32_t keyCountMinus1, const CamKeyDef *keys, uint32_t mirror,
                        int32_t frames);
void     camMatchScriptDefault(int32_t keyCountMinus1, const CamKeyDef *keys, uint32_t mirror, int32_t frames);
void     camMatchLoadKeys(uint8_t info, const CamKeyDef *keys);
int32_t  camMatchKeyCount();
void     camMatchMirrorKeys(uint32_t bits);
void     camMatchSetKeyTarget(int32_t i, float x, float y, float z);
void     camMatchSetKeyEye(int32_t i, float x, float y, float z);
void     camMatchAimAtOutfield(int32_t skip);
int32_t  camMatchScriptStep();
void     camMatchEvalKeys();

// Venue shots and the intro camera (mode 24).
void     camMatchVenueShot(int32_t seconds);
void     camMatchSetRandom(uint8_t index);
void     camMatchSetShotMask(uint16_t mask);
void     camMatchSetIntroShotTime(int32_t seconds);
void     camIntroCamera();
void     camIntroShotAdvance();
uint8_t  camPadPortOf(int32_t controller);

// Choosers.
struct CamPresetChoice {
    uint16_t preset;
    uint8_t  weight;    // percent
    uint8_t  pad;
};
uint8_t  camPickPresetWeighted(const CamPresetChoice *list, uint16_t count);
void     camMatchFocusRandomPlayer(uint32_t mask);
uint32_t camPlayerMask(uint32_t flags);
uint16_t camPresetAngleFrom(uint8_t actor, int32_t n);
uint16_t camPresetAngleRel(uint8_t actor, int32_t n);
void     camPresetsByAngle(uint8_t actor, uint16_t angle, uint8_t order[CAM_PRESETS]);
void     camPresetsByRelAngle(uint8_t actor, uint16_t angle, uint8_t order[CAM_PRESETS]);
uint16_t camPresetDistance(uint8_t actor, int32_t n);
void     camPresetsByDistance(uint8_t actor, uint8_t order[CAM_PRESETS]);

// Smoothing, limits, shake and offset.
void     camMatchChannel1(float a, float b, float w);
void     camMatchChannel2(float a, float b, float w);
void     camMatchChannel3(float a, float b, float w);
void     camMatchSetLag(float z);
void     camMatchShake(float amp);
void     camMatchShakeEx(float amp, float time, uint8_t roll);
void     camMatchSetOffset(float x, float y, float z);
void     camMatchSetOffsetMode(uint16_t m);
void     camMatchLimitTarget(CamVec4 *target, float range);
void     camMatchSmooth();

// The camera frame of an eye looking at a target, and points in it.
void     camFrameBuild(CamFrame *f, const float eye[3], const float target[3]);
void     camFrameToLocal(const CamFrame *f, const float p[3], float out[3]);
void     camFrameToWorld(const CamFrame *f, const float local[3], float out[3]);

// A bone's position relative to the player (the match's contact point is
// left as it was); 0 for a bone the skeleton lacks.
struct PlayerObject;
int32_t  camBoneOffset(const PlayerObject *player, int32_t bone, float out[3]);
