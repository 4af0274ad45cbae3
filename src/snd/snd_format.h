// Sound data formats written by mkdata and read by the sound driver.
// All fields little-endian; every reader checks sizes before use.
#pragma once

#include <cstdint>

// A run of 16-bit mono samples: this header, then `frames` samples.  Used for
// effect samples inside a bank, for streams and for voice clips.
struct SndPcmHeader {
    char     magic[4];    // "TLPC"
    uint16_t version;     // SND_PCM_VERSION
    uint16_t channels;    // 1
    uint32_t rate;        // SND_RATE_MIN..SND_RATE_MAX
    uint32_t frames;      // samples that follow the header
    uint32_t loopStart;   // sample a looping sound returns to (< frames)
    uint32_t reserved;
};
static_assert(sizeof(SndPcmHeader) == 24);

enum : uint32_t {
    SND_PCM_VERSION = 1,
    SND_BANK_VERSION = 1,
    SND_RATE_MIN = 8000,
    SND_RATE_MAX = 48000,
};

// How a cue plays.
enum SndCueMode : uint8_t {
    SND_MODE_ONESHOT,       // effect sample, once
    SND_MODE_LOOP,          // effect sample, looped until stopped
    SND_MODE_STREAM,        // stream, ends after lengthFrames
    SND_MODE_STREAM_LOOP,   // stream, repeats until stopped or lengthFrames have passed
    SND_MODE_SILENT,        // a known cue with no sound
    SND_MODE_COUNT
};

// A row of the sound cue table.
struct SoundCue {
    uint32_t code;           // CueCode
    uint16_t group;          // cue group (menu, match, crowd, music, ...)
    uint8_t  volume;         // 0..127
    uint8_t  mode;           // SndCueMode
    uint16_t sample;         // effects: sample table index; streams: common sound archive index
    uint16_t fadeFrames;     // fade-out when stopped (streams)
    uint32_t lengthFrames;   // streams: frames it lasts (looping: 0 = until stopped)
    char     name[16];       // zero-padded
};
static_assert(sizeof(SoundCue) == 32);

// One entry of a bank's sample table: where a SndPcmHeader record lies,
// counted from the start of the bank.
struct SndSampleEntry {
    uint32_t offset;   // multiple of 4
    uint32_t size;
};
static_assert(sizeof(SndSampleEntry) == 8);

// A sound bank: this header, the cue table, the sample table, the samples.
struct SndBankHeader {
    char     magic[4];       // "TLSB"
    uint16_t version;        // SND_BANK_VERSION
    uint16_t cueCount;
    uint16_t sampleCount;
    uint16_t reserved;
    uint32_t cueOffset;      // SoundCue[cueCount]
    uint32_t sampleOffset;   // SndSampleEntry[sampleCount]
    uint32_t size;           // bytes in the whole bank
};
static_assert(sizeof(SndBankHeader) == 24);

// Cue groups used by the data set.
enum SndCueGroup : uint16_t {
    SND_GROUP_MENU,
    SND_GROUP_MATCH,
    SND_GROUP_CROWD,
    SND_GROUP_WHISTLE,
    SND_GROUP_TRAINING,
    SND_GROUP_MUSIC,
    SND_GROUP_THEME,
};

// File ids: bits 16-18 name the archive (0 common sound, 1 common data,
// 2 language sound), bits 0-15 the index.
enum : uint32_t {
    SND_BOOT_BANK_FILE = 70102,     // common data archive, index 4566
    SND_ARCHIVE_COMMON_SOUND = 0,
    SND_ARCHIVE_SPEECH = 2,
};
inline uint32_t sndFileId(uint32_t archive, uint32_t index) { return (archive << 16) | (index & 0xffff); }
