// The ceremony show: the scripted presentation that closes a competition.
// One team's squad, two presenters and three extra actors stand on the
// match scene in a sequence of staged shots, each with its placements,
// motions, camera script, effects and a title panel, with music and
// commentary.  It runs as top-level mode 13 (rplShowScene) or inside a
// match (rplShowRunInMatch).  The competition kind picks the show type and
// one of ten shot sequences.  The cast (show_cast.cpp) stages the actors.
#pragma once

#include <cstdint>

#include "prg/camera/cam_match.h"

struct PlayerObject;

enum : int32_t {
    RPL_SHOW_SLOTS = 25,          // cast slots: 0-21 players, 22-24 the extra actors
    RPL_SHOW_EXTRAS = 3,
    RPL_SHOW_FIRST_EXTRA = 22,
    RPL_SHOW_SHOTS = 15,
    RPL_SHOW_SEQUENCES = 10,
    RPL_SHOW_NO_SEQUENCE = 15,
    RPL_SHOW_CAMERA_SCRIPTS = 60,
    RPL_SHOW_KIND_CAREER = 255,
    RPL_SHOW_KINDS = 31,
    RPL_SHOW_TYPE_12 = 12,        // the show type with its own placements and cameras in shots 4-11
};

// Placement tables: 0-8 the shots' own; 9 and 10 the type-12 stagings of
// shots 4-8 and 9-11, which those shots' set-up hooks put in place.
enum : int32_t { RPL_SHOW_TABLE_TYPE12_FEATURE = 9, RPL_SHOW_TABLE_TYPE12_LATE = 10, RPL_SHOW_TABLES = 11 };

// Sequence word bits.
enum : uint16_t { RPL_SHOW_SEQ_MASK = 0xf, RPL_SHOW_SEQ_MUSIC = 1u << 3, RPL_SHOW_SEQ_PREPARING = 1u << 4 };

// Step flag bits.
enum : uint32_t {
    RPL_SHOW_SAVE_AFTER = 1u << 7,
    RPL_SHOW_SKIP = 0x4000,
    RPL_SHOW_SKIP_DONE = 0x8000,
    RPL_SHOW_PANEL_OPENED = 0x40000,
    RPL_SHOW_PROPS_HELD = 0x80000,
};

// The pad bit that skips a shot, and the save operation a career show ends with.
enum : uint32_t { RPL_SHOW_SKIP_BUTTON = 0x10000, RPL_SHOW_SAVE_OP = 57 };
// The music cues: the career's show, and every other show.
enum : uint32_t { RPL_SHOW_MUSIC_CAREER = 0x9a040438, RPL_SHOW_MUSIC = 0x9a040439 };

// A placement record: one per cast slot in a shot's placement table.
struct RplShowPlacement {
    float    x, z;
    uint16_t heading;             // Angle16
    int16_t  speed;               // speed value; 0 stands still
    uint8_t  mirror;
    uint8_t  pad0;
    uint16_t motion;
    uint16_t startFrame;
    uint16_t pad1;
    float    rate;                // 0: derived from the actor's body scale
    uint16_t appear;              // appear time in frames, 0 from the start
    uint8_t  flags;               // RPL_SHOW_PLACE_VARIANT
    uint8_t  pad2;
    uint32_t routine;             // RplShowRoutine, 0 none
};
static_assert(sizeof(RplShowPlacement) == 32);
enum : uint8_t { RPL_SHOW_PLACE_VARIANT = 1u << 0 };

// A camera script record: four keys for the match camera's script, then
// the venue hide mask, the camera state byte, the cast slot that
// becomes the camera preset while the state byte is set, the camera motion
// clip + 1 and the shake.
struct RplShowCameraScript {
    CamKeyDef keys[4];
    uint8_t   venueHide, cameraState, castSlot, clip;
    float     shakeAmplitude, shakeDecay;
    uint8_t   shakeMode;
    uint8_t   pad[7];
};
static_assert(sizeof(RplShowCameraScript) == 100);

// The staging file of the data set: the placement tables (RPL_SHOW_TABLES
// tables of RPL_SHOW_SLOTS records) followed by the camera script records,
// little-endian in the layouts above.  Mode 13 and the in-match runner
// read it through the loader at their first load (rplShowStagingLoad);
// without a good file no show is staged.
constexpr uint32_t RPL_SHOW_FILE_STAGING = 0x10181;
constexpr uint32_t RPL_SHOW_STAGING_SCRIPTS_AT = uint32_t(RPL_SHOW_TABLES) * RPL_SHOW_SLOTS * sizeof(RplShowPlacement);
constexpr uint32_t RPL_SHOW_STAGING_BYTES =
    RPL_SHOW_STAGING_SCRIPTS_AT + uint32_t(RPL_SHOW_CAMERA_SCRIPTS) * sizeof(RplShowCameraScript);

// The actors' per-frame routines (a placement's routine field).
enum RplShowRoutine : uint32_t {
    RPL_ROUTINE_NONE = 0, RPL_ROUTINE_LOOP_A, RPL_ROUTINE_WHOLE, RPL_ROUTINE_LOOP_B,
    RPL_ROUTINE_TWO_PHASE_1, RPL_ROUTINE_TWO_PHASE_2, RPL_ROUTINE_TWO_PHASE_3, RPL_ROUTINE_TYPE12_WHOLE,
    RPL_ROUTINE_SHORT_1, RPL_ROUTINE_SHORT_2, RPL_ROUTINE_SHORT_3, RPL_ROUTINE_SHORT_4, RPL_ROUTINE_SHORT_5,
    RPL_ROUTINE_MOTION_808, RPL_ROUTINE_RANDOM, RPL_ROUTINE_STAGE, RPL_ROUTINE_VANISH, RPL_ROUTINE_COUNT,
};

typedef int32_t (*RplShowStepRoutine)(uint16_t shot);

// A sequence's step record; a null routine ends the sequence.
struct RplShowStepRecord {
    RplShowStepRoutine routine;
    uint16_t shot;
    uint8_t  fadeMode;            // 3 or more: no fade in on the next shot
    uint8_t  fadeIn;              // frames, 0 none
    uint32_t fadeOut;             // frames
};

// A shot: what its set-up places, plays and films.
struct RplShowShot {
    uint8_t  placements;          // placement table number
    uint32_t motionFile;
    uint16_t cameraBase;
    float    holdSeconds;
    uint8_t  propSet;             // 0 none
    uint8_t  endEffect;
    uint8_t  displayFlag;
    const int8_t  *castScript;
    const uint8_t *shownList;     // 25 pairs {shown, level code}
    void (*setup)();
};

struct RplShowSettings {
    uint8_t kind;                 // 0-30, 255 the career's competition
    uint8_t resolvedKind;
    uint8_t option;
    uint8_t teamSource;           // 0 or 1
};

struct RplShowState {
    uint8_t  type, typeOverride;
    uint16_t sequence;
    uint16_t presenterSet;
    uint8_t  mirrored;
    uint32_t stepFlags;
    uint8_t  eventFlags;
    uint8_t  state;               // rplShowStep's state 0-12
    uint8_t  sceneState;          // rplShowScene's and the in-match runner's
    uint8_t  subState;            // a step's own sub-state
    int32_t  stepIndex;
    uint32_t frames;              // show frames
    uint32_t holdFrames, shotFrames;
    uint32_t waitFrames;
    int32_t  shot;                // the shot set up last, -1 none
    uint8_t  lastEffect;
    uint8_t  placementsCurrent;   // 255 none
    uint8_t  propSetCurrent;
    uint8_t  propsRunning;
    const int8_t  *castScript;
    const uint8_t *shownList;
    uint8_t  fadeStep;            // the running fade's step
    uint8_t  playerCount;         // 13 in sequences 0-7, 22 in 8-11
    PlayerObject *cast[RPL_SHOW_SLOTS];
};

extern RplShowSettings rplShowSettings;
extern RplShowState    rplShow;
// The three extra actors (ids 23, 24 and 25).
extern PlayerObject    rplShowExtras[RPL_SHOW_EXTRAS];

// What the show asks of the game around it: the loader, the match's load
// and unload, modules, commentary, props, the panel, save data and the
// model layer.  Every entry may be null (nothing is done; a step answers
// done).
struct RplShowServices {
    int32_t (*loaderIdle)();
    int32_t (*sceneLoad)();            // modules and the match scene up; 1 when done
    int32_t (*sceneUnload)();          // 1 when done
    void    (*sceneRelease)();         // modules and commentary released
    int32_t (*inMatchLoad)();          // module 16 for the in-match runner; 1 when done
    void    (*inMatchRelease)();
    int32_t (*careerKind)();           // the career competition's kind
    int32_t (*careerOption)();         // its calendar option (kinds 19, 20, 23, 24)
    void    (*modelsEnable)(int32_t on);   // models and the scene-object layer
    void    (*commentaryShow)(int32_t on);
    void    (*commentaryDrive)();
    void    (*music)(uint32_t cue, int32_t on);
    void    (*fade)(int32_t out, int32_t step);
    int32_t (*fadeDone)();
    uint32_t (*skipPressed)();         // pad port 0's newly pressed bits
    int32_t (*scenePrepare)();         // what the world does in the scene preparation
    int32_t (*preload)(uint32_t motionFile, uint32_t propData, int32_t commit);
    int32_t (*propsLoad)(uint8_t type);
    void    (*propsFree)(uint8_t type);
    void    (*propsClear)(uint8_t type);   // every prop of the type hidden, not placed
    void    (*propsRun)(uint8_t set, int32_t reset, int32_t held);
    void    (*panelData)();
    int32_t (*panelOpen)(uint32_t team);
    void    (*panelClose)();
    void    (*closing)();              // what the world does in the closing
    int32_t (*saveOp)(uint32_t op);    // 1 when the operation reports done
    void    (*lighting)(int32_t kitCheck);
    int32_t (*castStep)(int32_t step);     // the model layer's share of a cast preparation step
    void    (*castRelease)(int32_t special);
    void    (*actorShow)(PlayerObject *p, int32_t shown, int32_t lod);
    void    (*actorPlaced)(PlayerObject *p, uint8_t displayFlag);
};

extern RplShowServices rplShowServices;
void rplShowServicesSet(const RplShowServices *svc);   // null: none

// The tables.
const RplShowStepRecord *rplShowSequence(int32_t sequence);
const RplShowShot       *rplShowShotOf(int32_t shot);
// The show of a competition kind: false when the kind shows nothing.
bool    rplShowKindOf(int32_t kind, uint8_t *type, uint8_t *sequence, uint8_t *presenterSet);
// The file variant and motion variant of a show type with a prop set.
int32_t rplShowFileVariant(int32_t type, int32_t propSet);
int32_t rplShowMotionVariant(int32_t type, int32_t propSet);
// The camera script record of a shot for the show type.
int32_t rplShowCameraIndex(int32_t shot, int32_t type);
// Both null until a staging file is taken.
const RplShowCameraScript *rplShowCameraScript(int32_t index);
const RplShowPlacement    *rplShowPlacementTable(int32_t table);
// The staging file: checked whole and taken (false, nothing taken, when it
// is not one: a wrong size, a routine or cast slot out of range, a number
// that is not finite, a camera script without its last key); the load
// requests it once (1 when it has arrived or was refused).
bool    rplShowStagingParse(const uint8_t *data, uint32_t size);
int32_t rplShowStagingLoad();
bool    rplShowStagingLoaded();
// The panel's language pack and layout file by logo index.
int32_t  rplShowPanelPack(int32_t logoIndex, int32_t resolvedKind);
uint32_t rplShowPanelLayout(int32_t logoIndex);

// The interfaces.
void    rplShowScene();
int32_t rplShowRunInMatch();
int32_t rplShowStep();
int32_t rplShowShotStep(uint16_t shot);
void    rplSetShowCompetition(int32_t kind, int32_t teamSource);
uint8_t rplShowCompetitionCopy();
void    rplSetShowOption(int32_t value);
uint8_t rplShowOption();
uint8_t rplShowTeamSource();
int32_t rplIsShowRunning();
int32_t rplShowFlagTest(int32_t bits);
// The show machine back at rest (tests, a new session).
void    rplShowReset();
// The end effect n (1-5) on the scene objects.
void    rplShowEndEffect(int32_t n, int32_t fps);
// A set-up hook's type-12 placement: in a show of type 12, when this
// set-up placed the cast from a new table, the shown actors are placed
// again from `table` (one of the RPL_SHOW_TABLE_TYPE12_* tables).
void    rplShowType12Placement(int32_t table);
// Whether the panel opens at step i of the current sequence.
bool    rplShowPanelDue(const RplShowStepRecord *seq, int32_t i);
