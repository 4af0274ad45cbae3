// Voice channels: a queue of speech clips per channel, each with a lead
// before it and a pause after it.  The queue runs on a clock of 24 units a
// millisecond advanced 400 units a game frame, so a clip's end falls on the
// same frame on every machine.
#include "snd/snd_local.h"

#include <cstring>

namespace {

enum {
    CLIP_MAX_BYTES = 8 << 20,   // longer files are refused, not read
    MS_MAX = 60000,             // leads and pauses are clamped to a minute
};

SndVoiceEntry &entryAt(SndVoiceChannel &v, int32_t k)
{
    return v.entries[(v.head + k) % (SND_VOICE_QUEUE + 1)];
}

int32_t msToUnits(int32_t ms)
{
    if (ms < 0)
        return 0;
    return (ms > MS_MAX ? MS_MAX : ms) * SND_VOICE_UNITS_PER_MS;
}

int32_t entryTotal(const SndVoiceEntry &e) { return e.lead + e.length + e.pause; }

// Clips that have not begun to sound.
int32_t waiting(const SndVoiceChannel &v)
{
    return v.count - (v.count > 0 && v.sounding ? 1 : 0);
}

int32_t voiceGain(int32_t volume)
{
    volume = volume < 0 ? 0 : volume > 127 ? 127 : volume;
    int64_t g = int64_t(SND_GAIN_ONE) * volume / 100;
    g = g * sndLevelGain(g_snd.voiceLevel) / SND_GAIN_ONE;
    return int32_t(g * g_snd.voiceMix / SND_GAIN_ONE);
}

// Reads and checks clip `clip` (a speech clip id) from the speech archive
// into `e`.
const char *clipRead(int32_t clip, SndVoiceEntry &e)
{
    if (!g_snd.handles || !g_snd.opener)
        return "no speech source";
    SndStreamSource src{};
    uint32_t entry = uint32_t(clip - SND_VOICE_CLIP_FIRST);
    if (!g_snd.opener(sndFileId(SND_ARCHIVE_SPEECH, entry), &src) || !src.read)
        return "file cannot be opened";
    const char *why = nullptr;
    std::vector<uint8_t> bytes;
    SndPcm pcm{};
    if (src.size > CLIP_MAX_BYTES)
        why = "file too large";
    else {
        bytes.resize(src.size);
        if (src.read(src.user, 0, bytes.data(), src.size) != int32_t(src.size))
            why = "read error";
        else
            why = sndPcmHeaderCheck(bytes.data(), src.size, &pcm);
    }
    if (src.close)
        src.close(src.user);
    if (why)
        return why;
    e.pcm.resize(pcm.frames);
    std::memcpy(e.pcm.data(), bytes.data() + sizeof(SndPcmHeader), size_t(pcm.frames) * 2);
    e.rate = pcm.rate;
    e.length = int32_t((uint64_t(pcm.frames) * 1000 * SND_VOICE_UNITS_PER_MS + pcm.rate - 1) / pcm.rate);
    return nullptr;
}

void voiceSilence(int32_t ch)
{
    sndLock();
    g_sndMixer.voices[ch].active = 0;
    sndUnlock();
}

void voicePop(int32_t ch)
{
    SndVoiceChannel &v = g_snd.voices[ch];
    voiceSilence(ch);
    entryAt(v, 0) = SndVoiceEntry{};
    v.head = (v.head + 1) % (SND_VOICE_QUEUE + 1);
    v.count--;
    v.elapsed = 0;
    v.sounding = 0;
}

void voiceFlush(int32_t ch)
{
    while (g_snd.voices[ch].count > 0)
        voicePop(ch);
    g_snd.voices[ch].head = 0;
}

// Starts the head clip once its lead has passed.
void voiceMaybeSound(int32_t ch)
{
    SndVoiceChannel &v = g_snd.voices[ch];
    SndVoiceEntry &e = entryAt(v, 0);
    if (v.sounding || v.elapsed < e.lead)
        return;
    v.sounding = 1;
    SndMixSource src{e.pcm.data(), uint32_t(e.pcm.size()), 0, e.rate, 0};
    sndLock();
    sndMixVoiceStart(&g_sndMixer.voices[ch], src, voiceGain(e.volume));
    sndUnlock();
}

void voiceAdvance(int32_t ch, int32_t units)
{
    SndVoiceChannel &v = g_snd.voices[ch];
    if (v.count > 0)
        voiceMaybeSound(ch);
    while (units > 0 && v.count > 0) {
        int32_t left = entryTotal(entryAt(v, 0)) - v.elapsed;
        if (units < left) {
            v.elapsed += units;
            voiceMaybeSound(ch);
            return;
        }
        units -= left;
        voicePop(ch);
        if (v.count > 0)
            voiceMaybeSound(ch);   // a next clip with no lead starts at once
    }
}

int32_t voiceQueue(int32_t ch, int32_t clip, int32_t leadMs, int32_t volume, int32_t pauseMs)
{
    SndVoiceChannel &v = g_snd.voices[ch];
    if (waiting(v) >= SND_VOICE_QUEUE || v.count > SND_VOICE_QUEUE)
        return -1;
    // Ids outside the speech clips are silence, not faults: the commentary
    // queues clip 0 for a name slot it has no table entry for.
    if (clip < SND_VOICE_CLIP_FIRST || clip > SND_VOICE_CLIP_LAST)
        return 0;
    SndVoiceEntry e{};
    if (const char *why = clipRead(clip, e)) {
        sndLog("voice clip %d skipped: %s", clip, why);
        return 0;
    }
    e.clip = clip;
    e.lead = msToUnits(leadMs);
    e.pause = msToUnits(pauseMs);
    e.volume = volume;
    // It begins on the next frame step: queuing never starts a clip, so up
    // to 8 clips queued in one frame all count as waiting.
    entryAt(v, v.count) = std::move(e);
    v.count++;
    return 0;
}

}  // namespace

void sndVoicesFrame(void)
{
    for (int32_t ch = 0; ch < SND_VOICE_CHANNELS; ch++)
        voiceAdvance(ch, SND_VOICE_UNITS_PER_FRAME);
}

void sndVoicesFlushAll(void)
{
    for (int32_t ch = 0; ch < SND_VOICE_CHANNELS; ch++)
        voiceFlush(ch);
}

int32_t sndVoiceCmd(int32_t channel, int32_t command, int32_t a, int32_t b, int32_t c, int32_t d)
{
    if (channel < 0 || channel >= SND_VOICE_CHANNELS)
        return command == 0 ? -1 : 0;
    SndVoiceChannel &v = g_snd.voices[channel];
    switch (command) {
    case 0: return voiceQueue(channel, a, b, c, d);
    case 6: return v.count > 0 ? 1 : 0;
    case 9: return 0;   // clips are read when queued: none is ever being prepared
    case 13: voiceFlush(channel); return 0;
    case 16: return waiting(v);
    default: return 0;
    }
}

int32_t sndVoiceLength(int32_t player)
{
    if (player < 0 || player >= SND_VOICE_CHANNELS)
        return 0;
    SndVoiceChannel &v = g_snd.voices[player];
    return v.count > 0 ? entryAt(v, 0).length : 0;
}

int32_t sndVoicePosition(int32_t player)
{
    if (player < 0 || player >= SND_VOICE_CHANNELS)
        return 0;
    SndVoiceChannel &v = g_snd.voices[player];
    if (v.count == 0 || !v.sounding)
        return 0;
    const SndVoiceEntry &e = entryAt(v, 0);
    int32_t pos = v.elapsed - e.lead;
    return pos < 0 ? 0 : pos > e.length ? e.length : pos;
}

void sndSetVoiceVolume(int32_t level)
{
    g_snd.voiceLevel = level < 0 ? 0 : level > 15 ? 15 : level;
    for (int32_t ch = 0; ch < SND_VOICE_CHANNELS; ch++) {
        SndVoiceChannel &v = g_snd.voices[ch];
        if (!v.sounding || v.count == 0)
            continue;
        sndLock();
        g_sndMixer.voices[ch].gain = voiceGain(entryAt(v, 0).volume);
        sndUnlock();
    }
}

void sndSetVoiceMix(int32_t language)
{
    // Every language's speech is made at one loudness: the mix is unity.
    (void)language;
    g_snd.voiceMix = SND_GAIN_ONE;
}
