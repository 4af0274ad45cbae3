// Mixer: sums effect voices, voice players and stream rings into the output,
// resampling each source by linear interpolation.
#include "snd/snd_mixer.h"

#include <cstring>

SndMixer g_sndMixer;

namespace {

enum { MIX_CHUNK = 256 };

uint64_t mixStep(uint32_t srcRate, int32_t outRate)
{
    return outRate > 0 ? (uint64_t(srcRate) << 32) / uint64_t(outRate) : 0;
}

int32_t lerp(int32_t a, int32_t b, uint64_t pos)
{
    int64_t frac = int64_t((pos >> 16) & 0xffff);
    return a + int32_t(((int64_t(b) - a) * frac) >> 16);
}

// Adds a sample voice to the mono accumulator; ends it at its last sample.
void mixVoice(SndMixVoice *v, int32_t *acc, int32_t n, int32_t outRate)
{
    const SndMixSource &s = v->src;
    uint64_t step = mixStep(s.rate, outRate);
    for (int32_t i = 0; i < n; i++) {
        uint64_t idx = v->pos >> 32;
        if (idx >= s.frames) {
            if (!s.loop || s.loopStart >= s.frames) {
                v->active = 0;
                return;
            }
            // Wrap by whole loops: a short loop may be passed several times
            // in one output sample.
            uint64_t loopLen = s.frames - s.loopStart;
            idx = s.loopStart + (idx - s.loopStart) % loopLen;
            v->pos = (uint64_t(idx) << 32) | (v->pos & 0xffffffffu);
        }
        int32_t a = s.pcm[idx];
        int32_t b = idx + 1 < s.frames ? s.pcm[idx + 1] : (s.loop ? s.pcm[s.loopStart] : 0);
        acc[i] += (lerp(a, b, v->pos) * v->gain) >> 12;
        v->pos += step;
    }
}

// Adds a ring; an empty ring (data late) plays silence and waits.
template <uint32_t N>
void mixStream(SndMixRing<N> *s, int32_t *acc, int32_t n, int32_t outRate)
{
    uint64_t step = mixStep(s->rate, outRate);
    for (int32_t i = 0; i < n; i++) {
        uint64_t idx = s->pos >> 32;
        if (idx + 1 >= s->written)
            return;
        int32_t a = s->ring[idx % N];
        int32_t b = s->ring[(idx + 1) % N];
        acc[i] += (lerp(a, b, s->pos) * s->gain) >> 12;
        s->pos += step;
    }
}

int16_t clip16(int32_t v)
{
    return int16_t(v > 32767 ? 32767 : v < -32768 ? -32768 : v);
}

}  // namespace

void sndMixRender(void *user, int16_t *out, int32_t frames)
{
    SndMixer *m = static_cast<SndMixer *>(user);
    int32_t channels = m->channels > 0 ? m->channels : 1;
    int32_t acc[MIX_CHUNK];
    while (frames > 0) {
        int32_t n = frames < MIX_CHUNK ? frames : MIX_CHUNK;
        std::memset(acc, 0, sizeof(int32_t) * size_t(n));
        for (SndMixVoice &v : m->effects)
            if (v.active)
                mixVoice(&v, acc, n, m->rate);
        for (SndMixVoice &v : m->voices)
            if (v.active)
                mixVoice(&v, acc, n, m->rate);
        for (SndMixStream &s : m->streams)
            if (s.active)
                mixStream(&s, acc, n, m->rate);
        if (m->mixIn.active)
            mixStream(&m->mixIn, acc, n, m->rate);
        for (int32_t i = 0; i < n; i++)
            for (int32_t c = 0; c < channels; c++)
                *out++ = clip16(acc[i]);
        frames -= n;
    }
}

void sndMixVoiceStart(SndMixVoice *v, const SndMixSource &src, int32_t gain)
{
    v->src = src;
    v->pos = 0;
    v->gain = gain;
    v->active = src.pcm && src.frames && src.rate ? 1 : 0;
}
