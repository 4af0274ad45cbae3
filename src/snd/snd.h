// Sound driver and cue front end.
//
// Effects, streams and voice clips are played by a small mixer of our own on
// the audio output of src/plat.  Everything that changes with time (stream
// ends, fades, voice queue timing) advances in sndDriverFrame(), once per game
// frame, never from the audio thread: what the game sees is the same with a
// real device, SDL's dummy driver or no output at all.
#pragma once

#include <cstdint>

struct PlatAudioOut;

// The 32-bit code of a sound cue or sound command.  The top byte is its class.
typedef uint32_t CueCode;

enum : CueCode {
    SD_DECIDE = 0x8c008000,
    SD_CANCEL = 0x8c008001,
    SD_SELECT_01 = 0x8c008002,
    SD_SELECT_02 = 0x8c008003,
    SD_PAUSE = 0x8c008004,
    SD_ERROR = 0x8c008005,
    SD_INPUT_01 = 0x8c008006,
    SD_INPUT_02 = 0x8c008007,

    SND_CUE_INTRO = 0x9a04052c,          // the intro stream boot screens wait on
    SND_CUE_TITLE_MUSIC = 0x9a040400,
    SND_CMD_ENTRANCE_CLOSING = 0x22000107,
};

enum {
    SND_STREAM_CHANNELS = 32,   // named by CueCode bits 10-14
    SND_EFFECT_VOICES = 16,
    SND_VOICE_CHANNELS = 2,     // voice channel 0 speaks the commentary
    SND_VOICE_QUEUE = 8,        // clips that may wait on a voice channel
    SND_VOICE_UNITS_PER_MS = 24,
    SND_VOICE_UNITS_PER_FRAME = 400,   // 24 units/ms at 60 frames a second
    SND_VOICE_CLIP_FIRST = 0x20000,    // clip ids the voice channels play
    SND_VOICE_CLIP_LAST = 0x2ffff,
    SND_OUTPUT_RATE = 48000,
};

// Stream channel of a stream code.
inline int32_t sndStreamChannelOf(CueCode code) { return int32_t((code >> 10) & 31); }

// ---- driver life-cycle (program shell) -------------------------------------
// Output used by sndDriverStart; the fake one when none is set.
void sndDriverSetOutput(const PlatAudioOut *out);
// Opens the output.  Returns 1 with sound, 0 when no output could be opened
// (everything else still runs).
int32_t sndDriverStart(void);
void sndDriverStop(void);           // closes the output; state stays
void sndAdxShutdown(void);          // closes every stream and voice source
void sndDriverRelease(void);        // drops banks and all state
void sndAdxHandlesCreate(void);     // stream and voice playback may open sources
void sndAdxHandlesDestroy(void);    // before the speech archive changes: voices flushed
// One game frame: streams, fades and voice queues advance; stream data is read.
void sndDriverFrame(void);
uint32_t sndDriverFrameCount(void);

// ---- mix-in: sound made outside the driver -------------------------------------
// The movie player's sound goes out through the driver's output, mixed with
// everything else, instead of a device of its own.  Open returns the
// output's rate, at which mono samples are then written, or 0 when no
// output is open (the caller stays silent).  Write may be called from any
// thread; samples that do not fit are dropped, so a writer never waits on
// the output.  Returns the samples taken.
int32_t sndMixInOpen(void);
int32_t sndMixInWrite(const int16_t *pcm, int32_t samples);
void sndMixInClose(void);

// ---- where data comes from ---------------------------------------------------
// A readable file: streams and voice clips are read through one of these.
struct SndStreamSource {
    void    *user;
    uint32_t size;
    // Reads `bytes` at `offset`; returns the bytes read, -1 on error.
    int32_t (*read)(void *user, uint32_t offset, void *dst, uint32_t bytes);
    void (*close)(void *user);
};
// Opens file `fileId` (see snd_format.h); false when it cannot.
typedef bool (*SndStreamOpenFn)(uint32_t fileId, SndStreamSource *out);
void sndSetStreamOpener(SndStreamOpenFn fn);

// Asks the file loader for a bank; the loader answers later through
// sndBankArrived.  Returns the loader's result (non-zero = queued).
typedef int32_t (*SndFileRequestFn)(uint32_t fileId);
void sndSetFileRequest(SndFileRequestFn fn);
// Completion of a requested bank; data null when it could not be read.
void sndBankArrived(uint32_t fileId, const uint8_t *data, uint32_t size);
// Replaces the cue table and samples with a bank held in memory (copied).
// Returns 0, or -1 with a logged reason when the bank is malformed.
int32_t sndBankLoadMemory(const uint8_t *data, uint32_t size);

// Takes banks from the file loader and streams and voice clips from the
// registered archives (through the sector reader).
void sndUseGameFiles(void);

// ---- cue front end ------------------------------------------------------------
void sndStartup(void);
int32_t sndBootBankLoad(void);
int32_t sndBankLoadStep(void);      // non-zero while a bank is on its way
void sndBootBankFree(void);
void sndMatchBanksLoad(void);

void sndPlay(CueCode code);
void sndStop(CueCode code);
void sndPlayWithFade(CueCode code, int32_t frames);
int32_t sndStreamIdle(CueCode code);
int32_t sndChannelBusy(int32_t channel);
int32_t sndChannel1Busy(void);
int32_t sndCueBusy(void);
// 1 while an effect with this code sounds (by the frame clock).
int32_t sndEffectBusy(CueCode code);
void sndTitleMusicStart(void);
void sndTitleMusicStop(void);

void sndSetVoiceMix(int32_t language);
void sndSetVoiceVolume(int32_t level);      // 0-15
void sndSetStreamVolumeA(int32_t level);    // 0-15: music streams
void sndSetStreamVolumeB(int32_t level);    // 0-15: effects
int32_t sndOutputMode(void);                // 0 or 1, set by commands 0x82000004/3
CueCode sndLastCommand(void);

// ---- voice channels -----------------------------------------------------------
// Command 0 queues clip a with lead b ms (negative: none), volume c (percent)
// and pause after d ms (negative: 0); -1 when 8 clips wait.  Clips are the
// commentary's ids SND_VOICE_CLIP_FIRST-LAST, read from speech archive entry
// a - SND_VOICE_CLIP_FIRST; any other id queues nothing and says nothing.  6: 1 while clips
// are queued or playing.  9: clips being prepared.  13: flush.  16: clips
// waiting.
int32_t sndVoiceCmd(int32_t channel, int32_t command, int32_t a, int32_t b, int32_t c, int32_t d);
// Length and position of the clip on voice player 0/1, 24 units a millisecond.
int32_t sndVoiceLength(int32_t player);
int32_t sndVoicePosition(int32_t player);

// ---- inspection (tests, debugging) ----------------------------------------------
enum SndChannelState : uint8_t { SND_CH_IDLE, SND_CH_PLAYING, SND_CH_FADING };
struct SndSnapshot {
    uint8_t  channelState[SND_STREAM_CHANNELS];
    CueCode  channelCue[SND_STREAM_CHANNELS];
    int32_t  effectsSounding;
    int32_t  voiceQueued[SND_VOICE_CHANNELS];
    CueCode  lastCommand;
    int32_t  outputMode;
};
void sndGetSnapshot(SndSnapshot *out);
// Looks a cue up in the loaded table; null when unknown.
struct SoundCue;
const SoundCue *sndCueFind(CueCode code);
int32_t sndCueCount(void);
const SoundCue *sndCueAt(int32_t i);

// Log lines go to stderr, or to this hook when set.
typedef void (*SndLogFn)(const char *line);
void sndSetLogHook(SndLogFn fn);
