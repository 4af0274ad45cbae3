// Sound driver: output life-cycle, the per-frame step, stream channels and
// effect voices.  Stream ends and fades count game frames, so the state the
// game waits on never depends on how fast the audio thread runs.
#include "snd/snd_local.h"

#include "plat/audio.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

// Keeps two records of what sounds: slots in g_snd, counted in game frames, and voices and rings
// in g_sndMixer, which the output's callback plays. A start fills the slot first and the mixer
// second, and while the output is open, changes to a mixer voice or ring are made under the output
// lock. After that, each sndDriverFrame call moves fades, ends and ring refills on by one frame. A
// stream with no data, or a game with no output, still runs through the same frame counts, so
// waiting code sees the same channel states.
SndState g_snd = [] {
    SndState s{};
    s.voiceLevel = s.streamLevelA = s.streamLevelB = 15;
    s.voiceMix = SND_GAIN_ONE;
    s.handles = 1;
    return s;
}();

void sndLog(const char *fmt, ...)
{
    // Text past 255 characters is cut. The hook gets the bare line, without the prefix or newline
    // that stderr gets.
    char line[256];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(line, sizeof line, fmt, ap);
    va_end(ap);
    if (g_snd.log)
        g_snd.log(line);
    else
        std::fprintf(stderr, "sound: %s\n", line);
}

void sndSetLogHook(SndLogFn fn) { g_snd.log = fn; }

void sndLogUnknown(const char *what, CueCode code)
{
    // unknownCount keeps counting past 64, so the search is limited to the entries that exist.
    // Once the table is full, a new code overwrites the oldest one, which would then be logged
    // again if met.
    uint32_t n = g_snd.unknownCount < 64 ? g_snd.unknownCount : 64;
    for (uint32_t i = 0; i < n; i++)
        if (g_snd.unknownLogged[i] == code)
            return;
    g_snd.unknownLogged[g_snd.unknownCount++ % 64] = code;
    sndLog("%s %08x ignored", what, code);
}

void sndLock(void)
{
    // Before a successful start, out may still be null and no callback is running, so locking is
    // skipped.
    if (g_snd.outOpen)
        g_snd.out->lock();
}

void sndUnlock(void)
{
    if (g_snd.outOpen)
        g_snd.out->unlock();
}

int32_t sndLevelGain(int32_t level)
{
    level = level < 0 ? 0 : level > 15 ? 15 : level;
    // Integer division rounds down: level 15 gives 4096 and level 8 gives 4096 * 8 / 15 = 2184.
    return SND_GAIN_ONE * level / 15;
}

// ---- life-cycle ---------------------------------------------------------------

void sndDriverSetOutput(const PlatAudioOut *out) { g_snd.out = out; }

int32_t sndDriverStart(void)
{
    if (g_snd.outOpen)
        return 1;
    if (!g_snd.out)
        g_snd.out = &platAudioFake;
    PlatAudioFormat want{SND_OUTPUT_RATE, 2, 1024}, got{};
    if (!g_snd.out->open(&want, &got, sndMixRender, &g_sndMixer)) {
        sndLog("no audio output; sound runs silent");
        return 0;
    }
    // The format granted may differ from the one wanted. Both failure paths leave outOpen at 0, so
    // the driver goes on counting frames without sound.
    if (got.rate <= 0 || got.channels < 1 || got.channels > 2) {
        g_snd.out->close();
        sndLog("audio output format refused (%d Hz, %d channels); sound runs silent", got.rate, got.channels);
        return 0;
    }
    // The mixer resamples to the granted rate, not the wanted one: a 22050 Hz source on a 44100 Hz
    // output advances half a sample per output sample.
    g_sndMixer.rate = got.rate;
    g_sndMixer.channels = got.channels;
    g_snd.outOpen = 1;
    return 1;
}

void sndDriverStop(void)
{
    if (!g_snd.outOpen)
        return;
    g_snd.out->close();
    g_snd.outOpen = 0;
}

void sndAdxHandlesCreate(void) { g_snd.handles = 1; }

// Streams already running go on playing and refilling; with handles at 0, streams started later
// get no data and pass silently.
void sndAdxHandlesDestroy(void)
{
    sndVoicesFlushAll();
    g_snd.handles = 0;
}

void sndAdxShutdown(void)
{
    sndVoicesFlushAll();
    sndStreamsCloseAll();
    g_snd.handles = 0;
}

void sndDriverRelease(void)
{
    // Mixer voices hold bare pointers to sample memory, so the output has to be closed before the
    // pools below are cleared.
    sndDriverStop();
    sndVoicesFlushAll();
    sndStreamsCloseAll();
    // The log hook, output, opener and request handler outlive a release, so the driver can be
    // started again without setting them anew.
    SndLogFn log = g_snd.log;
    const PlatAudioOut *out = g_snd.out;
    SndStreamOpenFn opener = g_snd.opener;
    SndFileRequestFn request = g_snd.request;
    g_snd.cues.clear();
    g_snd.pcmPool.clear();
    g_snd.samples.clear();
    g_snd.sampleOffsets.clear();
    for (SndEffectSlot &e : g_snd.effects)
        e = SndEffectSlot{};
    g_snd.voiceLevel = g_snd.streamLevelA = g_snd.streamLevelB = 15;
    g_snd.voiceMix = SND_GAIN_ONE;
    g_snd.lastCommand = g_snd.lastStream = 0;
    g_snd.outputMode = 0;
    g_snd.banksPending = 0;
    g_snd.unknownCount = 0;
    g_snd.frame = 0;
    g_snd.handles = 1;
    g_snd.log = log;
    g_snd.out = out;
    g_snd.opener = opener;
    g_snd.request = request;
    // This zeroes the output rate and channel count too; sndDriverStart sets both again.
    std::memset(&g_sndMixer, 0, sizeof g_sndMixer);
}

void sndDriverFrame(void)
{
    // The counter moves first, because effect ends are compared with the new frame number in the
    // steps below.
    g_snd.frame++;
    sndStreamsFrame();
    sndEffectsFrame();
    sndVoicesFrame();
}

uint32_t sndDriverFrameCount(void) { return g_snd.frame; }

void sndSetStreamOpener(SndStreamOpenFn fn) { g_snd.opener = fn; }

// ---- mix-in -------------------------------------------------------------------

int32_t sndMixInOpen(void)
{
    // With no output nothing would drain the ring, so the caller gets 0. Otherwise it gets the
    // rate its samples must already have, as the ring is played at exactly one sample per output
    // sample.
    if (!g_snd.outOpen)
        return 0;
    sndLock();
    SndMixIn &m = g_sndMixer.mixIn;
    m.written = 0;
    m.pos = 0;
    m.rate = uint32_t(g_sndMixer.rate);
    m.gain = SND_GAIN_ONE;
    m.active = 1;
    sndUnlock();
    return g_sndMixer.rate;
}

// Takes only what fits and returns that count, so the caller must offer the rest again later. A
// full or closed mix-in takes 0.
int32_t sndMixInWrite(const int16_t *pcm, int32_t samples)
{
    if (!pcm || samples <= 0)
        return 0;
    sndLock();
    SndMixIn &m = g_sndMixer.mixIn;
    int32_t n = 0;
    if (m.active) {
        uint32_t room = sndMixRingRoom(&m);
        n = samples < int32_t(room) ? samples : int32_t(room);
        // written never wraps back; the remainder finds the slot. With written at 65535, the
        // second sample lands in slot 0.
        for (int32_t i = 0; i < n; i++)
            m.ring[(m.written + uint64_t(i)) % SND_MIX_IN_RING] = pcm[i];
        m.written += uint64_t(n);
    }
    sndUnlock();
    return n;
}

void sndMixInClose(void)
{
    sndLock();
    // Samples still queued are not played out: the render skips an inactive ring from its next
    // call.
    g_sndMixer.mixIn.active = 0;
    sndUnlock();
}

// ---- stream channels ----------------------------------------------------------

namespace {

void streamClose(int32_t ch)
{
    SndStreamChannel &s = g_snd.streams[ch];
    sndLock();
    // The mixer ring goes quiet before the source is closed and the slot is zeroed. Callers
    // holding a reference to the slot see cleared fields afterwards.
    g_sndMixer.streams[ch].active = 0;
    sndUnlock();
    if (s.hasSrc && s.src.close)
        s.src.close(s.src.user);
    s = SndStreamChannel{};
}

// Opens the stream's data; on any fault the stream plays silent.
void streamOpen(SndStreamChannel &s, const SoundCue &row)
{
    // Returning without a source is not an error for the caller: the channel stays taken until its
    // length has passed.
    if (!g_snd.handles || !g_snd.opener)
        return;
    uint32_t fileId = sndFileId(SND_ARCHIVE_COMMON_SOUND, row.sample);
    SndStreamSource src{};
    if (!g_snd.opener(fileId, &src) || !src.read) {
        sndLog("stream %08x: file %u cannot be opened; it plays silent", row.code, fileId);
        return;
    }
    uint8_t head[sizeof(SndPcmHeader)];
    SndPcm pcm{};
    const char *why = nullptr;
    if (src.size < sizeof head || src.read(src.user, 0, head, sizeof head) != int32_t(sizeof head))
        why = "header cannot be read";
    else
        why = sndPcmHeaderCheck(head, src.size, &pcm);   // reads the header only
    if (why) {
        sndLog("stream %08x: file %u %s; it plays silent", row.code, fileId, why);
        if (src.close)
            src.close(src.user);
        return;
    }
    s.src = src;
    s.hasSrc = 1;
    s.readFrame = 0;
    s.dataFrames = pcm.frames;
    s.loopStart = pcm.loopStart;
    sndLock();
    // The mixer ring is found by the slot's position, so s must be an element of g_snd.streams.
    // The ring starts empty and stays silent until streamFill writes to it.
    SndMixStream &m = g_sndMixer.streams[&s - g_snd.streams];
    m.written = 0;
    m.pos = 0;
    m.rate = pcm.rate;
    m.gain = s.baseGain;
    m.active = 1;
    sndUnlock();
}

// Tops the mixer's ring up from the source.
void streamFill(int32_t ch)
{
    SndStreamChannel &s = g_snd.streams[ch];
    SndMixStream &m = g_sndMixer.streams[ch];
    if (!s.hasSrc)
        return;
    int16_t buf[2048];
    // Sixteen passes of 2048 samples cover the 16384-sample ring twice, which leaves spare passes
    // for loop ends that cut a read short, while a very short loop cannot hold up the frame.
    for (int guard = 0; guard < 16; guard++) {
        // The lock is not held during the file read, which may wait. The callback only plays
        // samples, so the room can grow meanwhile but not shrink.
        sndLock();
        uint32_t room = sndMixStreamRoom(&m);
        sndUnlock();
        if (s.readFrame >= s.dataFrames) {
            if (!s.loop)
                return;
            s.readFrame = s.loopStart;
        }
        uint32_t n = s.dataFrames - s.readFrame;
        n = n < room ? n : room;
        n = n < 2048 ? n : 2048;
        if (n == 0)
            return;
        // Samples are two bytes each and follow the 24-byte header: sample 1000 lies at byte 2024.
        uint32_t offset = uint32_t(sizeof(SndPcmHeader)) + s.readFrame * 2;
        // A short read counts as a failure. Only the source is dropped; what is already in the
        // ring still plays, and the channel stays busy for its usual time.
        if (s.src.read(s.src.user, offset, buf, n * 2) != int32_t(n * 2)) {
            sndLog("stream %08x: read error; the rest plays silent", s.code);
            if (s.src.close)
                s.src.close(s.src.user);
            s.hasSrc = 0;
            return;
        }
        s.readFrame += n;
        sndLock();
        for (uint32_t i = 0; i < n; i++)
            m.ring[(m.written + i) % SND_MIX_STREAM_RING] = buf[i];
        m.written += n;
        sndUnlock();
    }
}

void streamSetGain(int32_t ch, int32_t gain)
{
    sndLock();
    g_sndMixer.streams[ch].gain = gain;
    sndUnlock();
}

int32_t streamGain(const SoundCue &row)
{
    // Each division rounds down: volume 64 gives 2064, and with level 8 (2184) the result is 2064
    // * 2184 / 4096 = 1100.
    return SND_GAIN_ONE * row.volume / 127 * sndLevelGain(g_snd.streamLevelA) / SND_GAIN_ONE;
}

}  // namespace

void sndStreamStart(const SoundCue &row)
{
    int32_t ch = sndStreamChannelOf(row.code);
    // Whatever the channel was playing is cut without a fade. This must come before the fields are
    // set, since closing zeroes the slot.
    streamClose(ch);
    SndStreamChannel &s = g_snd.streams[ch];
    s.state = SND_CH_PLAYING;
    s.code = row.code;
    s.loop = row.mode == SND_MODE_STREAM_LOOP;
    s.length = row.lengthFrames;
    s.stopFade = row.fadeFrames;
    // Must be set before streamOpen, which copies it into the mixer ring.
    s.baseGain = streamGain(row);
    g_snd.lastStream = row.code;
    streamOpen(s, row);
    streamFill(ch);
}

void sndStreamFade(int32_t ch, int32_t frames)
{
    SndStreamChannel &s = g_snd.streams[ch];
    if (s.state == SND_CH_IDLE)
        return;
    if (frames <= 0) {
        streamClose(ch);
        return;
    }
    // The fade counters are 16 bits wide, so longer fades are held at 65535 frames.
    frames = frames > 0xffff ? 0xffff : frames;
    // A fade already running ends no later than it would have.
    if (s.state == SND_CH_FADING && s.fadeLeft <= frames)
        return;
    s.state = SND_CH_FADING;
    s.fadeTotal = uint16_t(frames);
    s.fadeLeft = uint16_t(frames);
}

void sndStreamsFrame(void)
{
    for (int32_t ch = 0; ch < SND_STREAM_CHANNELS; ch++) {
        SndStreamChannel &s = g_snd.streams[ch];
        if (s.state == SND_CH_IDLE)
            continue;
        s.frame++;
        if (s.state == SND_CH_FADING) {
            // fadeLeft is at least 1 whenever a channel is fading, so the decrement cannot wrap
            // below zero.
            if (--s.fadeLeft == 0) {
                streamClose(ch);
                continue;
            }
            // Scales from baseGain each time, so a volume change during a fade is picked up here.
            // With a base of 4096, a 30-frame fade first gives 4096 * 29 / 30 = 3959.
            streamSetGain(ch, int32_t(int64_t(s.baseGain) * s.fadeLeft / s.fadeTotal));
        }
        // A looping stream with a length is capped there, so that a screen
        // that waits for its channel never waits forever.
        if ((!s.loop || s.length) && s.frame >= s.length) {
            // The frame count decides, not the ring: samples still queued are dropped, and a
            // non-looping stream with length 0 ends at its first step.
            streamClose(ch);
            continue;
        }
        streamFill(ch);
    }
}

void sndStreamsCloseAll(void)
{
    for (int32_t ch = 0; ch < SND_STREAM_CHANNELS; ch++)
        if (g_snd.streams[ch].state != SND_CH_IDLE || g_snd.streams[ch].hasSrc)
            streamClose(ch);
}

int32_t sndChannelBusy(int32_t channel)
{
    if (channel < 0 || channel >= SND_STREAM_CHANNELS)
        return 0;
    // A stream that plays silent is busy too, for as long as its row says.
    return g_snd.streams[channel].state != SND_CH_IDLE;
}

// ---- effect voices ------------------------------------------------------------

namespace {

int32_t effectGain(const SoundCue &row)
{
    return SND_GAIN_ONE * row.volume / 127 * sndLevelGain(g_snd.streamLevelB) / SND_GAIN_ONE;
}

bool effectSounding(const SndEffectSlot &e)
{
    return e.busy && (e.loop || e.endFrame > g_snd.frame);
}

// A free slot, else the one-shot nearest its end, else slot 0.
int32_t effectSlotPick(void)
{
    int32_t best = -1;
    for (int32_t i = 0; i < SND_EFFECT_VOICES; i++) {
        const SndEffectSlot &e = g_snd.effects[i];
        // A one-shot past its end frame counts as free even before sndEffectsFrame has cleared its
        // slot.
        if (!effectSounding(e))
            return i;
        if (!e.loop && (best < 0 || e.endFrame < g_snd.effects[best].endFrame))
            best = i;
    }
    return best < 0 ? 0 : best;
}

void effectStop(int32_t i)
{
    sndLock();
    g_sndMixer.effects[i].active = 0;
    sndUnlock();
    g_snd.effects[i] = SndEffectSlot{};
}

}  // namespace

void sndEffectStart(const SoundCue &row)
{
    const SndPcm *pcm = sndSample(row.sample);
    if (!pcm)
        return;   // its sample was skipped when the bank loaded
    int32_t i = effectSlotPick();
    SndEffectSlot &e = g_snd.effects[i];
    // The slot may still be sounding. No effectStop is needed, as sndMixVoiceStart replaces the
    // whole mixer voice under the lock.
    e = SndEffectSlot{};
    e.code = row.code;
    e.loop = row.mode == SND_MODE_LOOP;
    e.busy = 1;
    e.baseGain = effectGain(row);
    // Rounded up to whole game frames at 60 per second, so the slot is not given away early: 1000
    // samples at 22050 Hz last 2.72 frames and count as 3.
    e.endFrame = g_snd.frame + uint32_t((uint64_t(pcm->frames) * 60 + pcm->rate - 1) / pcm->rate);
    SndMixSource src{pcm->pcm, pcm->frames, pcm->loopStart, pcm->rate, e.loop};
    sndLock();
    sndMixVoiceStart(&g_sndMixer.effects[i], src, e.baseGain);
    sndUnlock();
}

void sndEffectFade(CueCode code, int32_t frames)
{
    for (int32_t i = 0; i < SND_EFFECT_VOICES; i++) {
        SndEffectSlot &e = g_snd.effects[i];
        if (!e.busy || e.code != code)
            continue;
        if (frames <= 0) {
            effectStop(i);
        } else if (!e.fadeLeft || e.fadeLeft > frames) {
            // A fadeLeft of 0 means no fade is running. A shorter request replaces a running fade;
            // an equal or longer one is ignored.
            e.fadeTotal = e.fadeLeft = uint16_t(frames > 0xffff ? 0xffff : frames);
        }
    }
}

void sndEffectsFrame(void)
{
    for (int32_t i = 0; i < SND_EFFECT_VOICES; i++) {
        SndEffectSlot &e = g_snd.effects[i];
        if (!e.busy)
            continue;
        if (!effectSounding(e)) {
            // The mixer voice is left alone, because a one-shot ends itself at its last sample.
            e = SndEffectSlot{};
            continue;
        }
        if (e.fadeLeft) {
            if (--e.fadeLeft == 0) {
                effectStop(i);
                continue;
            }
            sndLock();
            g_sndMixer.effects[i].gain = int32_t(int64_t(e.baseGain) * e.fadeLeft / e.fadeTotal);
            sndUnlock();
        }
    }
}

int32_t sndEffectBusy(CueCode code)
{
    for (const SndEffectSlot &e : g_snd.effects)
        if (e.code == code && effectSounding(e))
            return 1;
    return 0;
}

// Volume levels take effect on what already plays.
void sndApplyVolumes(void)
{
    for (int32_t i = 0; i < SND_EFFECT_VOICES; i++) {
        SndEffectSlot &e = g_snd.effects[i];
        // The slot keeps only the code, so the row's volume is looked up again. A code that is no
        // longer in the table keeps its old gain.
        const SoundCue *row = e.busy ? sndCueFind(e.code) : nullptr;
        if (!row)
            continue;
        e.baseGain = effectGain(*row);
        sndLock();
        // A fading voice is skipped, since its next frame step works out the gain from the new
        // baseGain; setting it here would jump back to full volume.
        if (!e.fadeLeft)
            g_sndMixer.effects[i].gain = e.baseGain;
        sndUnlock();
    }
    for (int32_t ch = 0; ch < SND_STREAM_CHANNELS; ch++) {
        SndStreamChannel &s = g_snd.streams[ch];
        const SoundCue *row = s.state != SND_CH_IDLE ? sndCueFind(s.code) : nullptr;
        if (!row)
            continue;
        s.baseGain = streamGain(*row);
        if (s.state == SND_CH_PLAYING)
            streamSetGain(ch, s.baseGain);
    }
}
