// Motion content made by code: every clip of the catalogue on the game's
// own skeleton, the special packs and the style sets.  mkdata writes the
// files; the motion tests build the same content in memory and check it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "prg/motion/motion_writer.h"
#include "tools/mkdata/motion/gen_motion_types.h"

// The facts asked of one clip.
struct MotClipSpec {
    uint16_t id = 0;
    MotArch  arch = MA_GENERIC;
    MotEnd   end = MC_FREE;
    int      maxFrame = -1;    // must be longer than this
    int      contactAt = -1;   // ball contact at this clip frame (2 x key, or 2 x key + 1)
    uint16_t follow = MC_FOLLOW_NONE;
    int      kind = -1;
    uint32_t seed = 0;         // varies the look of clips that share an archetype
    // A standing kick placed by its contact point at the clip's end: the
    // contact point holds through the clip (as every kick's does) and the
    // clip carries the actor nowhere, so the place measured at the end is
    // the place the foot meets the ball.
    bool     holdContact = false;
    // Special actions a state tells apart by the running clip's action
    // never share one clip: a non-zero family keeps it to its own.
    uint8_t  family = 0;
    // The clip carries the actor only over this fraction of its length and
    // stands from there on (a performance ends where it stands).
    float    travelPart = 1.0f;
    // The largest speed byte: the style sets of the group and queue poses
    // only shuffle, or the close-packed group walks off the pitch.
    uint8_t  speedCap = 255;
    // A clip whose run the contact plan sets: its speed bytes are shares of
    // the planned speed, so it carries the pace the player runs in with up
    // to the contact and slows in the follow-through.
    bool     planned = false;
    // Gait cycles in a looping clip's natural length: each becomes one
    // stride, the clip holds one stride more, and the sync window (the loop
    // of the cycle movers) is the second stride, so a clip callers need long
    // keeps a stride of natural length.
    uint8_t  cycles = 1;
    // A length shorter than the archetype's (0: the archetype's), never
    // below maxFrame + 8.
    uint8_t  frames = 0;
    // The height (contact-track y, negative up) at which a foot strike
    // meets the ball at its key frame; 0 keeps the archetype's own (a ground
    // ball's centre for kicks and touches, knee height for volleys).
    int16_t  reachY = 0;
    // A clip a dribbler plays out of his run at its own pace (it is not a
    // planned one): its base speed (0: the archetype's) and the step byte
    // it slows to from clip frame `runInFrames` on (0: the archetype's
    // steps); before that frame it keeps the full step of its base speed.
    uint16_t baseSpeed = 0;
    uint8_t  runInFrames = 0;
    uint8_t  runStep = 0;
    // A touch a runner plays onto a loose ball: the striking leg swings
    // into the contact at speed instead of easing into it, so the foot
    // comes to the ball from behind and not a frame or two early.
    bool     swingThrough = false;
    // The stance of an MA_POSE clip.
    MotPoseKind pose = MP_STAND;
    // A pose clip that first walks backwards for this many frames (two
    // strides, the legs settling into the pose over the last 16 frames): a
    // player backing in to his mark.  Its travel comes with its own bytes.
    uint8_t  walkIn = 0;
};

// Makes a clip that meets its description; false (with the reason) when it cannot.
bool motBuildClip(const MotClipSpec &spec, MotClipSource *out, std::string *err);
// The clip meets every fact of its description and of its id band.
bool motCheckClip(const MotClipSpec &spec, const MotClipSource &c, std::string *err);

// The description of a catalogue id (a plain generic clip for an id no row names).
MotClipSpec motSpecFor(uint16_t id);
// The height (contact-track y) at which a foot strike chosen by the ball's
// height meets the ball at its key frame; 0 for a clip of the archetype's own.
int16_t motStrikeReachY(uint16_t id);
// The contact bone of an archetype (the track kind), 0 for none.
uint8_t motArchContactBone(MotArch a);

struct MotContentFile {
    uint32_t             fileId;
    int                  bank;   // the bank the file loads into
    int                  set;    // motion set number, -1 for a fixed bank
    std::vector<uint8_t> bytes;
};

// Every motion file of the data set.
bool motBuildContent(std::vector<MotContentFile> *files, std::string *err);

// Action types each special pack (sets 46-63) must map.
std::vector<int> motPackTypes(int set);
// The description of a special action type's clip.
MotClipSpec motSpecialSpec(int type);
