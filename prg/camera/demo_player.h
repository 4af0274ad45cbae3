// The replay demo player: recorded clips (whole ReplayRing images, one per
// file) shown without a running match, in the order of a playlist, with
// the attract demo camera (mode 0, the attract cycle) or the match camera
// and its fades (modes 1-4, the training demonstrations, which loop).  The
// player is the state of mode-stack level 1; the actors and the ball are
// only posed from the ring, never simulated, while the next clip loads in
// the background.
#pragma once

#include <cstdint>

// A playlist entry.  In camera mode 11 eyeActor is the demo camera's shot
// choice and targetActor the actor of its player shots; otherwise they name
// the actors the orbit camera circles and looks at (above 22 the ball).
struct ReplayDemoClip {
    uint32_t fileId;
    uint32_t swapped;         // non-zero: posed with the sides exchanged
    uint16_t startFrame;      // 0 or a later start than the first recorded frame
    uint16_t endFrame;        // 0 or an earlier end than the last recorded frame
    uint16_t orbitDistance;
    uint16_t orbitAngle;      // Angle16
    uint8_t  eyeActor;
    uint8_t  targetActor;
    uint16_t unused;
};
static_assert(sizeof(ReplayDemoClip) == 20);

struct ReplayDemoPlaylist {
    const ReplayDemoClip *clips;
    uint8_t count;
    uint8_t flag;
};

enum : int32_t {
    RPL_DEMO_ATTRACT = 0,           // modes 1-4: the training demonstrations
    RPL_DEMO_PLAYLISTS = 8,
    RPL_DEMO_CLIPS_PER_LIST = 10,
    RPL_DEMO_BUFFER_BYTES = 256000,
};

enum : uint32_t { RPL_DEMO_FIRST_CLIP = 0x11715 };

enum : uint8_t {
    RPL_DEMO_LOOP = 1u << 0,
    RPL_DEMO_STOP_REQUESTED = 1u << 1,
    RPL_DEMO_STOP_APPLIED = 1u << 2,
    RPL_DEMO_PAUSED = 1u << 3,
};

// Called with (clip index, current ring index, clip start, clip end) when a
// clip's first frame shows and on every frame.
typedef void (*RplDemoCallback)(int32_t clip, int32_t current, int32_t start, int32_t end);

struct ReplayDemoPlayer {
    const ReplayDemoPlaylist *playlist;
    int32_t         mode;
    uint8_t        *buffer;       // the clip buffer (heap area 12)
    RplDemoCallback callback;
    uint8_t         clip;
    uint8_t         flags;        // RPL_DEMO_*
    uint8_t         state;        // the step machine's state 0-9
    uint8_t         loadOk;       // the queued clip arrived whole
    uint32_t        loadedBytes;
};

// What the player asks of the loader, the heap, the model and scene layers
// and the match camera.  The defaults reach the loader and heap area 12 and
// leave the rest quiet; the game fills the model and scene entries.
struct RplDemoServices {
    // Queues the clip file into the buffer; the completion calls
    // rplDemoClipLoaded.  0 when no request is free (tried again).
    int32_t (*clipQueue)(uint32_t fileId, uint8_t *buffer, uint32_t capacity);
    int32_t (*loaderIdle)();
    uint8_t *(*bufferAlloc)(uint32_t bytes);
    void    (*bufferFree)(uint8_t *buffer);
    void    (*modelsEnable)(int32_t on);
    void    (*cullingReset)();
    void    (*sceneAnimation)(int32_t on);
    // Motion bank slot 5 loaded with a generic-motion style set and refreshed.
    void    (*styleSetLoad)(uint16_t set);
    // The pitch y of the actor's bone (false when he has no posed model).
    bool    (*bonePitchY)(int32_t actor, int32_t bone, float *y);
    // The match camera of the training demonstrations: its reset and settle.
    void    (*matchCameraReset)();
    void    (*matchCameraSettle)();
    // The training overlay's fades and its overlay flag (modes 1-4).
    void    (*trainingFade)(int32_t mode, int32_t in, int32_t n);
};

extern RplDemoServices  rplDemoServices;
extern ReplayDemoPlayer rplDemo;

void    rplDemoServicesSet(const RplDemoServices *svc);   // null: the defaults
// The completion of a queued clip: `bytes` read (0 on failure).
void    rplDemoClipLoaded(uint32_t bytes);

// The eight attract playlists, chosen by n modulo 8.
const ReplayDemoPlaylist *rplDemoAttractPlaylist(int32_t n);

void    rplDemoStart(int32_t mode, const ReplayDemoPlaylist *playlist, RplDemoCallback callback);
int32_t rplDemoStep();
void    rplDemoStopSoon();
void    rplDemoSetPaused(int32_t on);
int32_t rplDemoIsPaused();
int32_t rplDemoClipIndex();
// The orbit camera (camera mode 13) around the clip's eye actor.
void    rplDemoOrbitCamera();
