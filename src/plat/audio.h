// Audio output: one interleaved 16-bit stream pulled by a mix callback.
//
// Two back ends behind one function table: the fake one (plain code, nothing
// plays until a test pulls samples with platAudioFakeRender) and the SDL2 one
// (sdl_audio.cpp, in plat_sdl), which falls back to SDL's dummy driver when
// no device can be opened.
#pragma once

#include <cstdint>

struct PlatAudioFormat {
    int32_t rate;       // frames per second
    int32_t channels;   // 1 or 2, interleaved
    int32_t frames;     // frames per callback buffer
};

// Fills `frames` frames of `out`; runs on the audio thread of the back end,
// with the back end's lock held.
typedef void (*PlatAudioMixFn)(void *user, int16_t *out, int32_t frames);

struct PlatAudioOut {
    const char *name;
    // Opens the output; `got` receives the format in use.  False when no
    // output could be opened at all.
    bool (*open)(const PlatAudioFormat *want, PlatAudioFormat *got, PlatAudioMixFn mix, void *user);
    void (*close)(void);
    // Held around every change the mix callback reads.
    void (*lock)(void);
    void (*unlock)(void);
    // Name of the device driver in use ("fake", "pulseaudio", "dummy", ...).
    const char *(*driverName)(void);
};

extern const PlatAudioOut platAudioFake;

// Runs the fake back end's mix callback for `frames` frames on the calling
// thread.  Returns the frames written, 0 when the fake output is closed.
int32_t platAudioFakeRender(int16_t *out, int32_t frames);

// The SDL2 back end (link plat_sdl).
const PlatAudioOut *platAudioSdl(void);
