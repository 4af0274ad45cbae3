// The entrance ceremony's work record and its director: the entrance kind
// chosen from the fixture, the playlist of timed camera cuts built from that
// kind's template, the sequencer that plays it, the cut timer with its skip
// buttons, the streamer that loads each cut's motion style set one cut
// ahead, and the frame-rate switches of the 30 Hz cuts.
#pragma once

#include "prg/entrance/entrance.h"

#include <cstdint>

enum : uint32_t {
    ENT_F_STYLE_LOADING  = 0x2,       // a style set loads: the sequencer holds at a cut's end
    ENT_F_BUILDING       = 0x4,       // the opening cut builds the scene: the streamer waits
    ENT_F_NEW_CUT        = 0x8,       // the sequencer has just moved on (one frame)
    ENT_F_AWAY_HUDDLE    = 0x10,      // the away photo was replaced by its huddle
    ENT_F_LOADED         = 0x20,      // content loaded, the players' models not built yet
    ENT_F_OFFICIALS      = 0x80,      // the officials' models were created
    ENT_F_NO_STADIUM     = 0x1000,    // the fixture has no stadium: kind 5 forced
    ENT_F_LIGHTING       = 0x2000,    // lighting variant: alternative shots
    ENT_F_SKIP_REST      = 0x4000,
    ENT_F_HALF_RATE      = 0x8000,    // a 30 Hz cut runs
    ENT_F_SKIP_CUT       = 0x10000,
    ENT_F_VENUE_BYTE8    = 0x20000,   // the venue environment's byte 8 is 8
    ENT_F_SHORT          = 0x40000,   // short version: team-specific cuts left out
    ENT_F_OPENING_ROUND  = 0x80000,
    ENT_F_LAST_ROUND     = 0x100000,
};

enum : int32_t {
    ENT_CUT_CODES = 23,
    ENT_KINDS = 11,
    ENT_KIND_AUTO = 11,
    ENT_PLAYLIST_MAX = 24,
    ENT_NATIONAL_TEAMS = 57,
    ENT_LIGHT_BY_VENUE = 2,
};

// The camera shot of the current cut.
struct EntranceShot {
    uint16_t step;          // 1 starts the shot on the next run
    int16_t  shot;          // 0-131, -1 none
    uint16_t preset;        // preset of the preset shots
    int16_t  frames;        // length of the scripted move
    int16_t  controlFlags;
    int16_t  kind;          // 0-65
    uint8_t  mode;          // 0 off, 1 scripted, 2 preset
    uint8_t  mirror;        // 0 or 6
    uint8_t  venueHide;
    uint8_t  nearClip;      // 12 or 50
    uint8_t  cameraResult;
    uint8_t  presetFocus;   // 0 the referee (the wide range band)
    uint8_t  variant;
    uint8_t  forcedVariant; // 255 draw
    uint8_t  randomBit;
};

// Per-actor slots, targets and counts of the placements and walkers.
struct EntrancePlace {
    uint8_t  slots[22];          // actor ids in walk-out order, 0 empty
    uint8_t  placed[2];          // present players of each side
    uint8_t  walkerState[22];
    uint8_t  walkerKind[22];
    int16_t  walkerValue[22];
    int16_t  walkerClip[22];
    float    rowAdvance[2];
    float    rowOffsets[2];
    uint32_t gestures[2];
    // Per actor (0 the referee): set, the walk plays on past its loop
    // points to the clip's end.
    uint8_t  walkerFlag[23];
    uint8_t  featured;           // actor id of the key player, 0 none
    uint8_t  propSet;
};

struct EntranceWork {
    uint32_t flags;
    uint8_t  savedIntervalRequest, savedInterval;
    uint32_t pending;            // bit c-1 for every unfinished cut code c
    uint32_t activeStyle;
    uint32_t loadedStyle;
    uint32_t nextStyle;
    uint32_t createdKinds;
    uint16_t cutType;
    uint16_t nextCutType;
    uint16_t cutStep;
    int16_t  cutFrames;
    int16_t  cutSeconds;
    uint16_t kind;
    uint8_t  position;
    uint8_t  count;
    uint8_t  cutStarted;
    uint8_t  streamState;
    uint8_t  playlist[ENT_PLAYLIST_MAX];
    const uint8_t *parameters[ENT_PLAYLIST_MAX];
    uint8_t  params[4];
    uint8_t  nextParams[4];
    EntrancePlace place;
    EntranceShot  shot;
    int32_t  requestedKind;      // 11 choose; 0-10 force (above 10: 10)
    uint8_t  lightingRule;       // 2 by the venue, 0 variant on, 1 off
};

extern EntranceWork entWork;

// One row of the cut table: handler type and length in seconds.
struct EntranceCut {
    uint8_t type, seconds;
};
extern const EntranceCut entCutTable[ENT_CUT_CODES + 1];

// The per-team words of the national teams: bits 0-1 the team-row flag,
// 2-3 photo (0: huddle), 4-7 photo style, 8-11 variant, 12-15 row style.
extern const uint16_t entTeamWords[ENT_NATIONAL_TEAMS];
uint16_t scnTeamWord(uint32_t teamId);

void     scnEntranceWorkReset();
uint16_t scnEntranceKindChoose();
void     scnPlaylistBuild();
void     scnPlaylistRun();
void     scnCutPeekNext(int32_t position, uint16_t *type, int16_t *seconds);
// The cut's frame limit: framesPerSecond x seconds (halved at 30 Hz) - 12.
int32_t  scnCutFrameLimit();
bool     scnCutTimer();
int32_t  scnSkipButtons();
uint32_t scnCutMotionStyle(uint16_t type, const uint8_t *params);
void     scnCutMotionStream();
void     scnFrameRateCeremony();
void     scnFrameRateHalf();
void     scnFrameRateNormal();
void     scnFrameRateRestore();
// Ends the current cut: clears its pending bit.
void     scnCutFinish();

// The competition's view of the fixture (the career engine's answers).
struct EntranceCompetition {
    uint8_t kind;        // 255 outside competition play
    uint8_t round;       // the calendar's round byte
    uint8_t openingRound, lastRound;
    uint8_t cls;         // competition class 0-2, 255 none
};
EntranceCompetition scnEntranceCompetition();
// The answer until the career engine gives the fixture's competition:
// none (the tests put others here).
extern EntranceCompetition entCompetitionAnswer;

// One camera shot script row: four keys of the match camera's timed moves,
// the venue hide mask, move flags, the focus slot (into the actor slots),
// the camera motion clip + 1 (0 none) and the shake.
struct CamKeyDef;
struct EntranceShotScript {
    const CamKeyDef *keys;
    uint8_t venueHide, moveFlags, focusSlot, clip;
    float   shakeAmplitude, shakeDecay;
    uint8_t shakeMode;
};
// The row of shot 0-131; null when no good script file was read.
const EntranceShotScript *scnShotScript(int32_t shot);
// The group (0-12) of a shot, -1 for 132 and above.
int32_t scnShotGroup(int32_t shot);
// Checks a whole shot script file and installs its rows; false (and no
// rows) for a file of the wrong size, a focus slot outside the 22 actor
// slots, or a row whose keys lack their last key (time 1.0).
bool scnShotScriptsParse(const uint8_t *data, uint32_t size);
// Queues the file's load (the entrance load waits for it); the release
// forgets the rows.
void scnShotScriptsLoad();
void scnShotScriptsRelease();
