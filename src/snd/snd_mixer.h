// The mixer behind the sound driver.  The game thread sets the mixer's
// voices (under the output's lock); the audio thread only plays them.
#pragma once

#include "snd/snd.h"

#include <cstdint>

enum {
    SND_MIX_STREAM_RING = 16384,   // samples of read-ahead per stream channel
    SND_MIX_IN_RING = 65536,       // samples the mix-in may hold (over a second)
    SND_GAIN_ONE = 4096,           // unity gain
};

// Samples a voice plays; owned by the driver and kept alive while played.
struct SndMixSource {
    const int16_t *pcm;
    uint32_t       frames;
    uint32_t       loopStart;
    uint32_t       rate;
    uint8_t        loop;
};

struct SndMixVoice {
    SndMixSource src;
    uint64_t     pos;     // 32.32 sample position
    int32_t      gain;    // SND_GAIN_ONE = unity
    uint8_t      active;
};

// A ring of samples that one side writes and the audio thread plays.
template <uint32_t N>
struct SndMixRing {
    static constexpr uint32_t size = N;
    int16_t  ring[N];
    uint64_t written;     // samples ever written to the ring
    uint64_t pos;         // 32.32 samples ever played
    uint32_t rate;
    int32_t  gain;
    uint8_t  active;
};
// A stream plays from a ring the game thread refills every frame.
typedef SndMixRing<SND_MIX_STREAM_RING> SndMixStream;
// The mix-in: sound made outside the driver (the movie player's decoding
// thread), already at the output's rate.
typedef SndMixRing<SND_MIX_IN_RING> SndMixIn;

struct SndMixer {
    int32_t      rate;         // output rate
    int32_t      channels;     // output channels
    SndMixVoice  effects[SND_EFFECT_VOICES];
    SndMixVoice  voices[SND_VOICE_CHANNELS];
    SndMixStream streams[SND_STREAM_CHANNELS];
    SndMixIn     mixIn;
};

extern SndMixer g_sndMixer;

// The output's mix callback (user is the mixer).
void sndMixRender(void *user, int16_t *out, int32_t frames);
// Starts a sample voice; the caller holds the output lock.
void sndMixVoiceStart(SndMixVoice *v, const SndMixSource &src, int32_t gain);
// Room left in a ring.
template <uint32_t N>
uint32_t sndMixRingRoom(const SndMixRing<N> *s)
{
    uint64_t played = s->pos >> 32;
    uint64_t queued = s->written > played ? s->written - played : 0;
    return queued >= N - 2 ? 0 : uint32_t(N - 2 - queued);
}
inline uint32_t sndMixStreamRoom(const SndMixStream *s) { return sndMixRingRoom(s); }
