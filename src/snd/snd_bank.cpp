// Sound banks: the cue table and effect samples, checked field by field
// before any of it is used, then copied into the driver's own storage.
#include "snd/snd_local.h"

#include <algorithm>
#include <cstring>

// Returns null when the record is good, otherwise the reason as text for the caller's log line.
// `out` is written only after every check has passed, so a rejected record leaves it untouched.
const char *sndPcmHeaderCheck(const uint8_t *data, uint32_t size, SndPcm *out)
{
    if (!data || size < sizeof(SndPcmHeader))
        return "shorter than its header";
    SndPcmHeader h;
    std::memcpy(&h, data, sizeof h);
    if (std::memcmp(h.magic, "TLPC", 4) != 0)
        return "not a sample record";
    if (h.version != SND_PCM_VERSION)
        return "unknown sample record version";
    if (h.channels != 1)
        return "not mono";
    if (h.rate < SND_RATE_MIN || h.rate > SND_RATE_MAX)
        return "sample rate out of range";
    if (h.frames == 0)
        return "no samples";
    // The size check above keeps the subtraction from going below zero. The 64-bit product matters
    // too: 0x80000000 frames times 2 would wrap to 0 in 32 bits and pass.
    if (uint64_t(h.frames) * 2 > uint64_t(size) - sizeof h)
        return "samples run past the end";
    if (h.loopStart >= h.frames)
        return "loop start past the end";
    // The samples have no final place yet; sndBankLoadMemory fills this pointer in once the pool
    // is complete.
    out->pcm = nullptr;
    out->frames = h.frames;
    out->rate = h.rate;
    out->loopStart = h.loopStart;
    return nullptr;
}

namespace {

const char *bankCheckHeader(const uint8_t *data, uint32_t size, SndBankHeader *h)
{
    if (!data || size < sizeof *h)
        return "shorter than its header";
    std::memcpy(h, data, sizeof *h);
    if (std::memcmp(h->magic, "TLSB", 4) != 0)
        return "not a sound bank";
    if (h->version != SND_BANK_VERSION)
        return "unknown bank version";
    if (h->size != size)
        return "size field does not match the file";
    // Summed in 64 bits so that a huge offset cannot wrap: 0xfffffff0 plus 32 bytes would come to
    // 16 in 32 bits.
    if (uint64_t(h->cueOffset) + uint64_t(h->cueCount) * sizeof(SoundCue) > size)
        return "cue table runs past the end";
    if (uint64_t(h->sampleOffset) + uint64_t(h->sampleCount) * sizeof(SndSampleEntry) > size)
        return "sample table runs past the end";
    return nullptr;
}

// A row that can never play right is made silent, with a log line.
void cueRowCheck(SoundCue &row, uint32_t sampleCount)
{
    // Terminated first, because the log line below prints the name as a string.
    row.name[sizeof row.name - 1] = 0;
    if (row.volume > 127)
        row.volume = 127;
    const char *why = nullptr;
    // Only effect rows have their sample index checked: with 3 samples, index 3 is refused. An
    // index naming a skipped sample passes here, and sndSample returns null for it later.
    if (row.mode >= SND_MODE_COUNT)
        why = "unknown mode";
    else if ((row.mode == SND_MODE_ONESHOT || row.mode == SND_MODE_LOOP) && row.sample >= sampleCount)
        why = "sample index out of range";
    else if (row.mode == SND_MODE_STREAM && row.lengthFrames == 0)
        why = "stream without a length";
    if (why) {
        sndLog("cue %08x (%s): %s; it stays silent", row.code, row.name, why);
        // The row stays in the table, so sndPlay still finds the cue and does nothing, rather than
        // logging it as unknown.
        row.mode = SND_MODE_SILENT;
    }
}

}  // namespace

// Everything is built in local vectors first, so a rejected header leaves the loaded bank as it
// was. A bad sample or row does not reject the bank; it is only skipped or silenced.
int32_t sndBankLoadMemory(const uint8_t *data, uint32_t size)
{
    SndBankHeader h;
    if (const char *why = bankCheckHeader(data, size, &h)) {
        sndLog("sound bank rejected: %s", why);
        return -1;
    }
    // A bank of no cues or no samples is valid: an empty table has no
    // storage, and memcpy must not be given its null pointer.
    std::vector<SoundCue> cues(h.cueCount);
    if (!cues.empty())
        std::memcpy(cues.data(), data + h.cueOffset, cues.size() * sizeof(SoundCue));

    std::vector<int16_t>  pool;
    std::vector<SndPcm>   samples(h.sampleCount);
    std::vector<uint32_t> offsets(h.sampleCount, 0);
    for (uint32_t i = 0; i < h.sampleCount; i++) {
        SndSampleEntry e;
        std::memcpy(&e, data + h.sampleOffset + i * sizeof e, sizeof e);
        SndPcm pcm{};
        const char *why = nullptr;
        if (uint64_t(e.offset) + e.size > size)
            why = "record runs past the end of the bank";
        else
            why = sndPcmHeaderCheck(data + e.offset, e.size, &pcm);
        if (why) {
            sndLog("sound bank sample %u skipped: %s", i, why);
            continue;   // frames stay 0: cues on it play nothing
        }
        // An offset is kept instead of a pointer because a later resize may move the pool. Samples
        // of 100 and 50 frames get offsets 0 and 100.
        offsets[i] = uint32_t(pool.size());
        pool.resize(pool.size() + pcm.frames);
        if (pcm.frames)
            std::memcpy(pool.data() + offsets[i], data + e.offset + sizeof(SndPcmHeader), size_t(pcm.frames) * 2);
        samples[i] = pcm;
    }
    for (SoundCue &row : cues)
        cueRowCheck(row, h.sampleCount);
    // sndCueFind's binary search needs this order. The sort must be stable so that, among equal
    // codes, the row listed first in the bank stays first and is the one found.
    std::stable_sort(cues.begin(), cues.end(), [](const SoundCue &a, const SoundCue &b) { return a.code < b.code; });
    auto dup = std::adjacent_find(cues.begin(), cues.end(),
                                  [](const SoundCue &a, const SoundCue &b) { return a.code == b.code; });
    if (dup != cues.end())
        sndLog("sound bank: cue %08x is listed twice; the first row is used", dup->code);

    // Nothing may play from the old storage while it is replaced.
    sndLock();
    for (SndMixVoice &v : g_sndMixer.effects)
        v.active = 0;
    sndUnlock();
    // Cleared along with the voices, so that no slot still counts as busy for an effect of the old
    // bank.
    for (SndEffectSlot &e : g_snd.effects)
        e = SndEffectSlot{};
    g_snd.cues = std::move(cues);
    g_snd.pcmPool = std::move(pool);
    g_snd.samples = std::move(samples);
    g_snd.sampleOffsets = std::move(offsets);
    // Skipped samples have 0 frames and keep a null pointer, which is how sndSample recognises
    // them.
    for (size_t i = 0; i < g_snd.samples.size(); i++)
        if (g_snd.samples[i].frames)
            g_snd.samples[i].pcm = g_snd.pcmPool.data() + g_snd.sampleOffsets[i];
    return 0;
}

// The pointer refers to the driver's own table, so it must not be kept across another bank load.
const SndPcm *sndSample(uint32_t index)
{
    if (index >= g_snd.samples.size() || !g_snd.samples[index].pcm)
        return nullptr;
    return &g_snd.samples[index];
}

const SoundCue *sndCueFind(CueCode code)
{
    auto it = std::lower_bound(g_snd.cues.begin(), g_snd.cues.end(), code,
                               [](const SoundCue &row, CueCode c) { return row.code < c; });
    return it != g_snd.cues.end() && it->code == code ? &*it : nullptr;
}

int32_t sndCueCount(void) { return int32_t(g_snd.cues.size()); }

// Rows come in ascending code order, not the bank's own order.
const SoundCue *sndCueAt(int32_t i)
{
    return i >= 0 && size_t(i) < g_snd.cues.size() ? &g_snd.cues[size_t(i)] : nullptr;
}
