// The motion record: the 16 facts every clip carries, and the units of clip time.
//
// Clip time.  Everything that names a position in a clip counts *clip frames*:
// MotionInstance::time, the start frame of motStart/motBlendTo/motStartAtTime,
// the argument of motIsAtFrame, the "half-frame" argument of the contact-point
// lookups and the per-clip frame count of the motion table.  A clip plays
// `rate` clip frames per game frame (1.0 at 60 Hz, 1.2 at 50 Hz, half of that
// for the half-rate clips 1007-1433).  Some callers call the clip frame a
// "half-frame"; it is the same counter.
//
// The window, key and commit bytes of the record are stored at half
// resolution: the clip time of a record value v is 2 * v.  Use motRecTime()
// rather than doubling by hand.  Clip data (contact tracks, displacement
// bytes) holds one sample per two clip frames.
//
// frameNo counts game frames since the clip started, not clip frames; it is
// MOT_FRAME_ENDED once a non-looping clip has reached its end.
#pragma once

#include <cstdint>
#include <type_traits>

#include "prg/motion/motion_ids.h"

// Byte 0 (flags).
enum : uint8_t {
    MOT_FLAG_LOOP        = 0x01,  // wraps at the end instead of holding the last frame
    MOT_FLAG_TRACK_MASK  = 0x3e,  // bits 1-5: contact/root track kind (the bone whose scale applies)
    MOT_FLAG_TRACK_SHIFT = 1,
    MOT_FLAG_PHASE_WHOLE = 0x80,  // the next clip's start phase is measured over this whole clip
};

// Byte 12 (recordFlags).
enum : uint8_t {
    MOT_REC_SPIN        = 0x01,   // curl strike: extra spin on volleys, spin test of the drills
    MOT_REC_SPIN_MIRROR = 0x02,   // the kick's spin side follows the mirror flag
};

// Byte 13 (kindFlags): bit 0 half-rate, bits 1-7 the motion kind.
enum : uint8_t {
    MOT_KIND_HALF_RATE = 0x01,
};

// Motion kinds (kindFlags >> 1) the callers test.
enum : uint8_t {
    MOT_KIND_STAND     = 0,   // 0-2 and 11: running and locomotion
    MOT_KIND_RUN       = 1,   // movement direction follows the facing
    MOT_KIND_RUN_FAST  = 2,
    MOT_KIND_SPRINT    = 3,   // 3-4: fast running
    MOT_KIND_SPRINT2   = 4,
    MOT_KIND_FALL      = 5,
    MOT_KIND_HEADER    = 6,   // 6-8: aerial
    MOT_KIND_JUMP      = 7,
    MOT_KIND_DIVE      = 8,
    MOT_KIND_STEP      = 11,
    MOT_KIND_STRIKE    = 12,  // 12-17: ball contact
    MOT_KIND_VOLLEY    = 13,
    MOT_KIND_CROSS     = 14,
    MOT_KIND_TACKLE    = 15,
    MOT_KIND_SLIDE     = 16,
    MOT_KIND_TOUCH     = 17,
};

// One per motion id.  Read it only through these named fields.
struct MotionRecord {
    uint8_t  flags;        // byte 0: MOT_FLAG_*
    uint8_t  syncStart;    // byte 1: sync (contact) window start, time 2*v
    uint8_t  syncEnd;      // byte 2: sync window end / end of the airborne part, time 2*v
    uint8_t  recoverAt;    // byte 3: end of the committed part (0 none), time 2*v
    uint16_t keyFrame;     // bytes 4-5: ball-contact frame, time 2*v
    uint16_t baseSpeed;    // bytes 6-7: reference movement speed (speed units)
    uint16_t followId;     // bytes 8-9: follow-on motion (0 or 540 = none/rest)
    uint16_t followPhase;  // bytes 10-11: phase 0-9999 at which the follow-on starts
    uint8_t  recordFlags;  // byte 12: MOT_REC_*
    uint8_t  kindFlags;    // byte 13: bit 0 half-rate, bits 1-7 kind
    uint16_t frameCopy;    // bytes 14-15: copy of the frame count (the table holds the real one)
};
static_assert(sizeof(MotionRecord) == 16);
static_assert(std::is_trivially_copyable_v<MotionRecord>);

// Clip time of a record byte or word (window, key frame, commit end).
inline float motRecTime(uint32_t v) { return 2.0f * float(v); }
inline uint8_t motRecKind(const MotionRecord &r) { return uint8_t(r.kindFlags >> 1); }
inline bool motRecHalfRate(const MotionRecord &r) { return (r.kindFlags & MOT_KIND_HALF_RATE) != 0; }
inline bool motRecLoops(const MotionRecord &r) { return (r.flags & MOT_FLAG_LOOP) != 0; }
inline uint8_t motRecTrackKind(const MotionRecord &r)
{
    return uint8_t((r.flags & MOT_FLAG_TRACK_MASK) >> MOT_FLAG_TRACK_SHIFT);
}

// Motion-id bands.
constexpr uint16_t MOT_ID_REST          = 0;
constexpr uint16_t MOT_ID_RUN           = 2;
constexpr uint16_t MOT_ID_STAND         = 540;
constexpr uint16_t MOT_ID_JOG           = 600;
constexpr uint16_t MOT_ID_BANK1_FIRST   = 541;
constexpr uint16_t MOT_ID_HALF_FIRST    = 1007;   // 1007-1433 play at half rate
constexpr uint16_t MOT_ID_BANK3_FIRST   = 1208;
constexpr uint16_t MOT_ID_HALF_LAST     = 1433;
constexpr uint16_t MOT_ID_GENERIC_FIRST = 1434;   // 1434-1481: the style set in bank 5
constexpr uint16_t MOT_ID_GENERIC_LAST  = 1481;
constexpr uint16_t MOT_ID_SPECIAL_FIRST = 1482;   // 1482-1505: the special pack in bank 4 (1482-1499 mapped)
constexpr uint16_t MOT_ID_SPECIAL_LAST  = 1505;
constexpr uint16_t MOT_ID_EDIT_FIRST    = 1506;   // 1506 and up: the edit screens' bank 7
constexpr uint16_t MOT_ID_COUNT         = 1527;   // ids 0-1526
constexpr uint16_t MOT_ID_NONE          = 0xffff;

constexpr int16_t MOT_FRAME_ENDED = 0x7fff;
