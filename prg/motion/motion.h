// Motion system: the motion table and banks, clip playback on a
// MotionInstance, and the queries on clips.  Locomotion services that move a
// PlayerObject are in locomotion.h; poses and skeleton in pose.h.
//
// Time unit: clip frames throughout (see motion_record.h).  The record's
// window and key bytes are converted with motRecTime(); callers never double
// by hand.
#pragma once

#include <cstddef>
#include <cstdint>

#include "prg/motion/actor.h"
#include "prg/motion/motion_record.h"

// ---------------------------------------------------------------------------
// Motion table.

enum : uint8_t {
    MOT_BANK_COUNT  = 8,    // 0-3 fixed clips, 4 special pack, 5 style set, 6 staging, 7 edit
    MOT_SET_COUNT   = 129,  // motion sets 0-128
    MOT_SET_NONE    = 129,  // motFindMotionSet of an unknown file
};

// Time step of motion, camera moves and smoothing: 1.0 at 60 Hz, 1.2 at 50 Hz.
extern float motTimeStep;

void  motInitTimeScale(int hz50);
// Frame count (clip frames) of a loaded clip, 0 when the id has no clip.
uint32_t motFrameCount(uint16_t id);
// The record of an id; an all-zero record for an id with no loaded clip.
const MotionRecord *motGetClip(uint16_t id);
// Displacement bytes {direction, speed} per two clip frames; count = pairs.
const uint8_t *motGetClipData(uint16_t id, uint32_t *count);
// Base rate of an id (halved for a half-rate clip); 0 when not loaded.
float motGetClipRate(uint16_t id);
// Clip time of the sync-window start (2 * syncStart).
float motGetCycleStart(uint16_t id);

// ---------------------------------------------------------------------------
// Banks and motion sets.
//
// A bank file is our own block format (motion_file.h): checked in full when
// it is installed; a bad file is refused with a message and the bank stays
// as it was.

// Reads a whole file by id for motLoadBank; 0 on failure.  The lead wires the
// loader in; tests install a reader of their own.
typedef bool (*MotBankReadFn)(uint32_t fileId, const uint8_t **data, size_t *size, void *user);
void motSetBankReader(MotBankReadFn fn, void *user);
// Called with the bank index once a bank has loaded (writes the base speeds).
typedef void (*MotBankLoadedFn)(int bank);
void motSetBankLoadedCallback(MotBankLoadedFn fn);

void     motSetBankFile(int bank, uint32_t fileId);
uint32_t motGetBankFile(int bank);
// The file last given to the bank, loaded or not (a load may still be to come).
uint32_t motGetBankWantedFile(int bank);
int      motLoadBank(int bank);          // 1 when the load was started (and, here, done)
int      motIsBankLoaded(int bank);
int      motBankLoadDone(int bank);
int      motBankLoadCancel(int bank);
void     motFreeBank(int bank);
// Installs a bank from bytes (copied).  0 on success; else -1 and a message in err.
int      motBankInstall(int bank, const uint8_t *data, size_t size, char *err, size_t errSize);
// The same without the copy, for bytes (4-aligned) that stay put and
// unchanged while the bank holds them, e.g. a file kept mapped for the life
// of the process.
int      motBankInstallKept(int bank, const uint8_t *data, size_t size, char *err, size_t errSize);
void     motCommitStagedStyle();

void     motSetMotionSetTable(const uint32_t *fileIds, int count);
uint32_t motGetMotionSetFile(int set);
int      motFindMotionSet(uint32_t fileId);
// A bank and a motion set of the set table: whether the bank is loaded with
// that set's file, and the bank freed and loaded with it (the load is done
// when motIsBankLoaded says so).
int      motBankHoldsSet(int bank, int set);
void     motBankLoadSet(int bank, int set);

// Special pack (bank 4): action type <-> clip id.
uint16_t motSpecialActionOf(uint16_t id);
uint16_t motSpecialMotionFor(uint16_t actionType);

// Speed tables.
int32_t  motBaseSpeed(uint16_t id);    // ids 1-988
int32_t  motBandSpeed(uint16_t id);    // ids 1007-1398, 0 without one
int      motHasMotionSpeed(uint16_t id);

// ---------------------------------------------------------------------------
// Playback.

void  motStart(MotionInstance *mi, uint16_t id, float start);
void  motStartAtTime(MotionInstance *mi, uint16_t id, float time);
void  motStartAtFraction(MotionInstance *mi, uint16_t id, int fraction);
float motStartAtPhase(MotionInstance *mi, uint16_t id, int phase);
void  motStepForward(MotionInstance *mi);
void  motStepBackward(MotionInstance *mi);
void  motLoopCycle(MotionInstance *mi);
void  motBlendSelf(MotionInstance *mi, int frames);
void  motBlendTo(MotionInstance *mi, uint16_t id, float start, int frames);
void  motBlendToFlip(MotionInstance *mi, uint16_t id, float start, int frames);
void  motEndBlend(MotionInstance *mi);
void  motChainNext(MotionInstance *mi);
void  motChainNextBlend(MotionInstance *mi);
void  motChangeSynced(MotionInstance *mi, uint16_t id, float time);
int   motChangeBlend(MotionInstance *mi, uint16_t id, float time);
void  motChangeMirrored(MotionInstance *mi, uint16_t id, int mirror);
void  motSetSpeedPercent(MotionInstance *mi, int percent);
void  motResetInstance(MotionInstance *mi);
void  motSetNearbyFlag(const PlayerObject *p, int on);

// ---------------------------------------------------------------------------
// Queries.

int   motGetPhase(const MotionInstance *mi);
float motPhaseToFrame(const MotionInstance *mi, int phase);
int   motIsAtFrame(const MotionInstance *mi, float frame);
int   motIsAtKeyFrame(const MotionInstance *mi);
int   motIsAtPhase(const MotionInstance *mi, int phase);
int   motIsFinished(const MotionInstance *mi);
int   motIsCyclic(uint16_t id);
int   motRecordKind6to8(const PlayerObject *p);
int   motClampInt(int value, int max, int min);

// Contact track entry at a two-frame step: offsets (x, y, z) in PitchUnits for
// a standard body, relative to the root, facing 0, unmirrored.  Writes the
// track kind.  Ids with no track give the default sample (0, -32, -152).
void  motContactPoint(uint16_t id, int step, uint8_t *kind, int16_t out[3]);

// What motSampleContact places: one clip position of one actor.
struct MotContactSample {
    uint16_t motionId;
    float    time;       // clip frames
    uint16_t facing;     // Angle16
    uint8_t  mirror;
    float    rootX, rootY, rootZ;   // actor position (PitchUnits)
    float    scale;      // body scale (1 = standard body)
};
// World contact point, interpolating between the two track samples around time.
void  motSampleContact(float out[3], const MotContactSample &s);

// Distance the clip itself covers from `start` to `target` (clip frames): the
// sum of its speed bytes + 1 per two-frame step; for a speed-driven clip
// (motSpeedDriven), which carries the player at a planned speed frame by
// frame, the sum over the game frames it takes at `rate` (clip frames per
// game frame; 0 or less: the clip's own rate) of the speed byte + 1 of the
// two-frame step each frame plays.  motPeakStep receives the
// largest single step, or 256 when the clip has no displacement data and the
// distance is estimated from the frame count.
extern int32_t motPeakStep;
int32_t motDistanceToFrame(const PlayerObject *p, uint16_t id, float start, float target, float rate);

// Watchdog (read only, for the match runner and tests): reports an actor that has stayed in one action state and
// sub-state with a finished clip for more than `limitFrames` frames.  Call
// once per frame; returns the number of actors reported this frame.
int   motWatchdogStep(int limitFrames);

// 1 when a block is a motion clip file of ours (checks the header only).
int   motIsSkelClip(const uint8_t *block, size_t size);
// Installs the motion-set file table of our data set (sets 0-128).
void  motInstallDefaultSetTable();
// Start-up of the pose helpers: every actor pose at rest.
void  motPoseInit();
// Per-frame bone checks (on during replays).
void  motSetBoneCheck(int on);
extern uint8_t motBoneCheck;
