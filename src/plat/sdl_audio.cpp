// SDL2 audio output.  When the configured driver has no device (a server, a
// test machine) the output is reopened on SDL's dummy driver, so the sound
// driver above keeps running the same way whether anything is heard or not.
#include "plat/audio.h"

#include <SDL.h>
#include <cstdio>
#include <cstring>

namespace {

struct SdlAudio {
    SDL_AudioDeviceID dev;
    PlatAudioMixFn    mix;
    void             *user;
    int32_t           channels;
    bool              ownsSubsystem;
};

SdlAudio s_sdl;

void sdlCallback(void *, Uint8 *stream, int len)
{
    int32_t frameBytes = int32_t(sizeof(int16_t)) * s_sdl.channels;
    if (!s_sdl.mix || frameBytes <= 0) {
        std::memset(stream, 0, size_t(len));
        return;
    }
    s_sdl.mix(s_sdl.user, reinterpret_cast<int16_t *>(stream), len / frameBytes);
}

bool sdlTryOpen(const PlatAudioFormat *want, PlatAudioFormat *got)
{
    SDL_AudioSpec desired, obtained;
    SDL_zero(desired);
    desired.freq = want->rate;
    desired.format = AUDIO_S16SYS;
    desired.channels = Uint8(want->channels);
    desired.samples = Uint16(want->frames);
    desired.callback = sdlCallback;
    s_sdl.channels = want->channels;
    // Rate and buffer size may change; sample format and channels may not.
    s_sdl.dev = SDL_OpenAudioDevice(nullptr, 0, &desired, &obtained,
                                    SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (!s_sdl.dev)
        return false;
    got->rate = obtained.freq;
    got->channels = obtained.channels;
    got->frames = obtained.samples;
    return true;
}

bool sdlInitAudio(void)
{
    if (SDL_WasInit(SDL_INIT_AUDIO))
        return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    s_sdl.ownsSubsystem = true;
    return true;
}

bool sdlOpen(const PlatAudioFormat *want, PlatAudioFormat *got, PlatAudioMixFn mix, void *user)
{
    if (s_sdl.dev || !want || !got || !mix)
        return false;
    s_sdl.mix = mix;
    s_sdl.user = user;
    if (sdlInitAudio() && sdlTryOpen(want, got)) {
        SDL_PauseAudioDevice(s_sdl.dev, 0);
        return true;
    }
    std::fprintf(stderr, "audio: no device (%s); using the dummy driver\n", SDL_GetError());
    // The driver is chosen when the audio subsystem starts, so restart it on
    // the dummy driver; a subsystem someone else started is left alone.
    if (SDL_WasInit(SDL_INIT_AUDIO)) {
        if (!s_sdl.ownsSubsystem) {
            std::memset(&s_sdl, 0, sizeof s_sdl);
            return false;
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s_sdl.ownsSubsystem = false;
    }
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!sdlInitAudio() || !sdlTryOpen(want, got)) {
        std::fprintf(stderr, "audio: dummy driver failed: %s\n", SDL_GetError());
        if (s_sdl.ownsSubsystem)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        std::memset(&s_sdl, 0, sizeof s_sdl);
        return false;
    }
    SDL_PauseAudioDevice(s_sdl.dev, 0);
    return true;
}

void sdlClose(void)
{
    if (s_sdl.dev)
        SDL_CloseAudioDevice(s_sdl.dev);
    if (s_sdl.ownsSubsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    std::memset(&s_sdl, 0, sizeof s_sdl);
}

void sdlLock(void)
{
    if (s_sdl.dev)
        SDL_LockAudioDevice(s_sdl.dev);
}

void sdlUnlock(void)
{
    if (s_sdl.dev)
        SDL_UnlockAudioDevice(s_sdl.dev);
}

const char *sdlDriverName(void)
{
    const char *name = SDL_GetCurrentAudioDriver();
    return name ? name : "none";
}

const PlatAudioOut s_sdlOut = {
    "sdl", sdlOpen, sdlClose, sdlLock, sdlUnlock, sdlDriverName,
};

}  // namespace

const PlatAudioOut *platAudioSdl(void) { return &s_sdlOut; }
