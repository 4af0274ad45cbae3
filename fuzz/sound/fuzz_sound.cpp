// Sound banks, cues, streams and voice clips: fuzzer bytes as a bank,
// loaded as the game loads one; then every cue the bank names is played and
// the driver runs a few frames on the fake output, with the same bytes
// served as every stream and clip file the cues open.
#include <cstdint>
#include <cstring>
#include <vector>

#include "plat/audio.h"
#include "snd/snd.h"
#include "snd/snd_format.h"

static std::vector<uint8_t> s_input;

static int32_t inputRead(void *, uint32_t offset, void *dst, uint32_t bytes)
{
    if (offset > s_input.size() || bytes > s_input.size() - offset)
        return -1;
    if (bytes)
        std::memcpy(dst, s_input.data() + offset, bytes);
    return int32_t(bytes);
}

static bool inputOpen(uint32_t, SndStreamSource *out)
{
    out->user = nullptr;
    out->size = uint32_t(s_input.size());
    out->read = inputRead;
    out->close = nullptr;
    return true;
}

static void quiet(const char *) {}

// The cue codes the bank's table holds, as far as the table lies inside it.
static std::vector<CueCode> cueCodes()
{
    std::vector<CueCode> codes;
    SndBankHeader h;
    if (s_input.size() < sizeof h)
        return codes;
    std::memcpy(&h, s_input.data(), sizeof h);
    for (uint32_t i = 0; i < h.cueCount && i < 64; i++) {
        uint64_t at = uint64_t(h.cueOffset) + uint64_t(i) * sizeof(SoundCue);
        if (at + sizeof(SoundCue) > s_input.size())
            break;
        SoundCue c;
        std::memcpy(&c, s_input.data() + at, sizeof c);
        codes.push_back(c.code);
    }
    return codes;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool started = false;
    if (!started) {
        sndSetLogHook(quiet);
        sndSetStreamOpener(inputOpen);
        sndDriverSetOutput(&platAudioFake);
        started = true;
    }
    s_input.assign(data, data + size);
    sndDriverRelease();
    if (sndDriverStart() != 1)
        return 0;
    if (sndBankLoadMemory(data, uint32_t(size)) == 0) {
        for (CueCode code : cueCodes())
            sndPlay(code);
        sndVoiceCmd(0, 0, SND_VOICE_CLIP_FIRST, -1, 100, -1);
        for (int f = 0; f < 3; f++)
            sndDriverFrame();
    }
    sndDriverRelease();
    return 0;
}
