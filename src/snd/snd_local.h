// Sound driver state shared by the snd_*.cpp files of this folder.
#pragma once

#include "snd/snd.h"
#include "snd/snd_format.h"
#include "snd/snd_mixer.h"

#include <cstdint>
#include <vector>

// A checked run of samples.
struct SndPcm {
    const int16_t *pcm;
    uint32_t       frames;
    uint32_t       rate;
    uint32_t       loopStart;
};

// Checks a PCM record header; on success fills header fields of `out`
// (pcm left null) and returns null, else the reason.
const char *sndPcmHeaderCheck(const uint8_t *data, uint32_t size, SndPcm *out);

struct SndEffectSlot {
    CueCode  code;
    uint32_t endFrame;    // frame the sample has played out (one-shots)
    int32_t  baseGain;
    uint16_t fadeTotal;
    uint16_t fadeLeft;
    uint8_t  loop;
    uint8_t  busy;
};

struct SndStreamChannel {
    uint8_t  state;        // SndChannelState
    uint8_t  loop;
    CueCode  code;
    uint32_t frame;        // frames since the start
    uint32_t length;       // frames one pass lasts
    uint16_t fadeTotal;
    uint16_t fadeLeft;
    uint16_t stopFade;     // the row's fade-out
    int32_t  baseGain;
    // Data being read; none plays the stream silent for its length.
    SndStreamSource src;
    uint8_t  hasSrc;
    uint32_t readFrame;    // next sample to read
    uint32_t dataFrames;
    uint32_t loopStart;
};

struct SndVoiceEntry {
    int32_t              clip;
    int32_t              lead;      // units of SND_VOICE_UNITS_PER_MS
    int32_t              length;
    int32_t              pause;
    int32_t              volume;    // percent
    uint32_t             rate;
    std::vector<int16_t> pcm;
};

struct SndVoiceChannel {
    SndVoiceEntry entries[SND_VOICE_QUEUE + 1];   // the one playing and 8 waiting
    int32_t       head;
    int32_t       count;
    int32_t       elapsed;     // units into the head entry
    uint8_t       sounding;    // head clip started in the mixer
};

struct SndState {
    const PlatAudioOut *out;
    uint8_t  outOpen;
    uint8_t  handles;          // stream/voice sources may be opened
    uint32_t frame;

    std::vector<SoundCue> cues;   // sorted by code
    std::vector<int16_t>  pcmPool;
    std::vector<SndPcm>   samples; // pcm offsets into pcmPool kept in `offsets`
    std::vector<uint32_t> sampleOffsets;

    SndEffectSlot    effects[SND_EFFECT_VOICES];
    SndStreamChannel streams[SND_STREAM_CHANNELS];
    SndVoiceChannel  voices[SND_VOICE_CHANNELS];

    int32_t voiceLevel, streamLevelA, streamLevelB;
    int32_t voiceMix;               // SND_GAIN_ONE = unity
    CueCode lastCommand;
    int32_t outputMode;
    CueCode lastStream;

    SndStreamOpenFn  opener;
    SndFileRequestFn request;
    int32_t          banksPending;

    CueCode  unknownLogged[64];
    uint32_t unknownCount;
    SndLogFn log;
};

extern SndState g_snd;

void sndLog(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
void sndLock(void);
void sndUnlock(void);
// Logs an unknown code the first time it is met.
void sndLogUnknown(const char *what, CueCode code);

const SndPcm *sndSample(uint32_t index);
void sndStreamStart(const SoundCue &row);
void sndStreamFade(int32_t channel, int32_t frames);
void sndEffectStart(const SoundCue &row);
void sndEffectFade(CueCode code, int32_t frames);
void sndApplyVolumes(void);
void sndStreamsFrame(void);
void sndEffectsFrame(void);
void sndVoicesFrame(void);
void sndVoicesFlushAll(void);
void sndStreamsCloseAll(void);
int32_t sndLevelGain(int32_t level);
