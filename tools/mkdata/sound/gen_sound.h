// The sound content mkdata makes: the sound bank (cue table and effect
// samples), the music streams and the commentary clips.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GenSoundStream {
    uint16_t             index;   // entry of the common sound archive
    std::vector<uint8_t> pcm;     // a sample record (snd/snd_format.h)
};

struct GenSoundSet {
    std::vector<uint8_t>        bank;
    std::vector<GenSoundStream> streams;
};

// Synthesises everything; the same every run.
void genSoundSet(GenSoundSet *out);

// A sample record of 16-bit mono samples.
std::vector<uint8_t> genPcmRecord(uint32_t rate, const std::vector<int16_t> &samples, uint32_t loopStart = 0);

// Reads a 16-bit mono WAV file (as a speech synthesiser writes it).  Empty,
// with `err` set, when the file is not such a WAV.
std::vector<int16_t> genWavSamples(const std::vector<uint8_t> &wav, uint32_t *rate, std::string *err);

// Cuts speech into the utterances separated by at least `gapSeconds` of
// silence, each trimmed to 20 ms of quiet either side, as sample records.
std::vector<std::vector<uint8_t>> genSplitSpeech(const std::vector<int16_t> &s, uint32_t rate, double gapSeconds);
