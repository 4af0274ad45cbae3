// Synthesised sounds and the cue table that names them.  Every sound is made
// here from oscillators and noise; nothing is sampled.
#include "tools/mkdata/sound/gen_sound.h"

#include "prg/sound/sound_cues.h"
#include "snd/snd_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Synthesises the game's sounds as floating-point waves, converts them to 16-bit mono records and
// packs them into a sound bank and a list of music streams. genSoundSet drives it: it seeds the
// shared noise generator, lets the add functions fill a Builder with cue rows, samples and
// streams, then lays the bank out. Cue rows refer to samples and streams by index, so a sound must
// be added before a row can name it. Effects draw on one noise sequence in call order, so moving
// or adding a noisy sound alters the noisy effects made after it. The record writer, WAV reader
// and speech splitter at the end serve recorded speech too.
constexpr uint32_t RATE = 22050;
constexpr double   PI = 3.14159265358979323846;

// Mono samples at RATE, nominally within -1 to 1. Mixing may push them beyond that, as the limit
// is applied in pcm16.
typedef std::vector<double> Wave;

// State of noise(), shared by all the effects. genSoundSet sets it before the first sound, which
// makes each run repeat the last; tune() borrows it and puts it back.
uint32_t s_seed;

// Steps a 32-bit linear congruential generator, whose overflow wraps by design, and returns a
// value from -1 up to but not including 1.
double noise(void)
{
    s_seed = s_seed * 1664525u + 1013904223u;
    // The top 24 bits are used, since the low bits of such a generator repeat in short cycles. 0
    // gives -1.0 and 0xffffff gives just under 1.0.
    return double(s_seed >> 8) / double(1u << 23) - 1.0;
}

Wave silence(double seconds) { return Wave(size_t(seconds * RATE), 0.0); }

// A tone whose frequency glides from f0 to f1, decaying at `decay` per second.
Wave tone(double seconds, double f0, double f1, double decay, double amp)
{
    Wave w = silence(seconds);
    double phase = 0;
    for (size_t i = 0; i < w.size(); i++) {
        double t = double(i) / RATE;
        double f = f0 + (f1 - f0) * t / seconds;
        // Phase is summed sample by sample rather than computed as f * t, so a gliding frequency
        // causes no jumps and the tone ends at f1.
        phase += 2 * PI * f / RATE;
        w[i] = amp * std::sin(phase) * std::exp(-decay * t);
    }
    return w;
}

// Noise through a one-pole low-pass of cut-off `cut` (0..1).
Wave noiseBand(double seconds, double cut, double amp)
{
    Wave w = silence(seconds);
    double y = 0;
    for (double &s : w) {
        // Moves y a fraction `cut` of the way to the new noise value. A cut of 1 passes the noise
        // unchanged; a smaller one is duller and also quieter, so amp has to make up for it.
        y += cut * (noise() - y);
        s = amp * y;
    }
    return w;
}

// Adds src into dst starting `at` seconds in, lengthening dst with silence if src runs past its
// end. An empty dst therefore works as a starting point, as in whistles().
void mixInto(Wave &dst, const Wave &src, double at = 0, double gain = 1)
{
    size_t off = size_t(at * RATE);
    if (dst.size() < off + src.size())
        dst.resize(off + src.size(), 0.0);
    for (size_t i = 0; i < src.size(); i++)
        dst[off + i] += gain * src[i];
}

// Attack and release ramps keep clicks out of the starts and ends.
void envelope(Wave &w, double attack, double release)
{
    // Either ramp may be zero samples long: its condition is then never true, so the division by a
    // or r is not reached.
    size_t a = size_t(attack * RATE), r = size_t(release * RATE);
    for (size_t i = 0; i < w.size(); i++) {
        double g = 1;
        if (i < a)
            g = double(i) / double(a);
        // The release ends at 1/r on the last sample, not at 0. Where a short wave has both ramps
        // overlapping, the lower gain wins.
        if (i + r > w.size())
            g = std::min(g, double(w.size() - i) / double(r));
        w[i] *= g;
    }
}

// A loop whose end runs into its start without a jump.
void crossfadeLoop(Wave &w, double seconds)
{
    // Capped at half the wave so that the head and the tail being blended don't overlap.
    size_t n = std::min(size_t(seconds * RATE), w.size() / 2);
    for (size_t i = 0; i < n; i++) {
        double g = double(i) / double(n);
        // At i = 0 the result is purely the first tail sample, which is what followed the last
        // sample kept below. That makes the wrap from end to start continuous; the original head
        // then fades in.
        w[i] = w[i] * g + w[w.size() - n + i] * (1 - g);
    }
    // The tail now lives in the head, so it is dropped and the loop gets shorter: 4.5 seconds with
    // a 0.5 second fade leaves 4.0.
    w.resize(w.size() - n);
}

std::vector<int16_t> pcm16(const Wave &w)
{
    std::vector<int16_t> out(w.size());
    // The clamp must come before the cast, because mixed waves can exceed 1 and an out-of-range
    // conversion to int16_t would not give a usable sample. Full scale becomes 32000.
    for (size_t i = 0; i < w.size(); i++)
        out[i] = int16_t(std::clamp(w[i], -1.0, 1.0) * 32000.0);
    return out;
}

// ---- effects -------------------------------------------------------------------

Wave blip(double f0, double f1, double seconds)
{
    Wave w = tone(seconds, f0, f1, 18, 0.5);
    envelope(w, 0.002, 0.01);
    return w;
}

// A 150 Hz square wave: the fraction of the current cycle decides between the high and low level.
Wave errorBuzz(void)
{
    Wave w = silence(0.18);
    for (size_t i = 0; i < w.size(); i++)
        w[i] = (std::fmod(double(i) * 150 / RATE, 1.0) < 0.5 ? 0.3 : -0.3);
    envelope(w, 0.003, 0.03);
    return w;
}

// A falling low tone with a 12 ms burst of noise on its front. The burst has its own envelope so
// that it has died away before the tone does.
Wave kickThump(double amp)
{
    Wave w = tone(0.16, 130, 45, 22, amp);
    Wave click = noiseBand(0.012, 0.6, amp * 0.6);
    envelope(click, 0.0005, 0.008);
    mixInto(w, click);
    envelope(w, 0.001, 0.02);
    return w;
}

Wave postClang(double base)
{
    Wave w = silence(0.9);
    // The ratios are not whole numbers, which gives the ring of struck metal rather than a musical
    // note. Higher partials start quieter and decay faster.
    const double partials[] = {1.0, 2.35, 3.84, 5.48};
    for (size_t k = 0; k < 4; k++)
        mixInto(w, tone(0.9, base * partials[k], base * partials[k], 4.0 + 2.0 * k, 0.25 / double(k + 1)));
    mixInto(w, kickThump(0.4));
    envelope(w, 0.001, 0.1);
    return w;
}

Wave boardKnock(double amp)
{
    Wave w = tone(0.22, 190, 150, 25, amp);
    Wave body = noiseBand(0.08, 0.25, amp * 0.8);
    envelope(body, 0.001, 0.06);
    mixInto(w, body);
    envelope(w, 0.001, 0.03);
    return w;
}

Wave whistleBlast(double seconds)
{
    Wave w = silence(seconds);
    double phase = 0;
    for (size_t i = 0; i < w.size(); i++) {
        double t = double(i) / RATE;
        double f = 2850 + 90 * std::sin(2 * PI * 32 * t);   // the pea's trill
        phase += 2 * PI * f / RATE;
        w[i] = 0.35 * std::sin(phase) + 0.04 * noise();
    }
    envelope(w, 0.015, 0.04);
    return w;
}

Wave whistles(std::initializer_list<double> blasts)
{
    Wave w;
    double at = 0;
    for (double b : blasts) {
        mixInto(w, whistleBlast(b), at);
        at += b + 0.12;
    }
    return w;
}

Wave crowdBed(double amp)
{
    Wave w = noiseBand(4.5, 0.08, amp);
    // A slow swell between 0.6 and 1.0 of the level, one cycle in 2 seconds. The 4.0 seconds left
    // after the crossfade hold two whole cycles, so the swell also meets itself at the loop point;
    // keep that when changing the lengths.
    for (size_t i = 0; i < w.size(); i++)
        w[i] *= 0.8 + 0.2 * std::sin(2 * PI * 0.5 * double(i) / RATE);
    crossfadeLoop(w, 0.5);
    return w;
}

Wave crowdSwell(double seconds, double cut, double amp)
{
    Wave w = noiseBand(seconds, cut, amp);
    for (size_t i = 0; i < w.size(); i++) {
        // Here t is the fraction of the whole length, not seconds. The level climbs over the first
        // 15 percent and then falls to about 0.12 at the end, where the envelope takes it to near
        // silence.
        double t = double(i) / RATE / seconds;
        w[i] *= t < 0.15 ? t / 0.15 : std::exp(-2.5 * (t - 0.15));
    }
    envelope(w, 0.01, 0.2);
    return w;
}

Wave applause(double seconds)
{
    Wave w = silence(seconds);
    // Scatters 120 short claps per second at random places. Starts stay below seconds - 0.03, so a
    // 0.02 second clap never lengthens the wave.
    for (int k = 0; k < int(seconds * 120); k++) {
        Wave clap = noiseBand(0.02, 0.7, 0.25);
        envelope(clap, 0.001, 0.015);
        double at = (noise() * 0.5 + 0.5) * (seconds - 0.03);
        mixInto(w, clap, at);
    }
    envelope(w, 0.2, 0.6);
    return w;
}

Wave cheer(double pitch)
{
    Wave w = crowdSwell(2.0, 0.3, 0.5);
    // Six voices, each starting a little higher and 0.05 seconds later than the one before. The
    // last starts at 0.35 and ends at 1.55, inside the 2 second swell.
    for (int v = 0; v < 6; v++)
        mixInto(w, tone(1.2, pitch * (1 + 0.07 * v), pitch * (1.15 + 0.07 * v), 1.2, 0.05), 0.1 + 0.05 * v);
    return w;
}

// ---- music ------------------------------------------------------------------------

// A bar-based tune from a root note and a seed: bass on the beat, an
// arpeggio above it, a soft pad.  Same arguments, same tune.
Wave tune(double seconds, double root, double bpm, uint32_t seed, double amp)
{
    // Semitone offsets from the chord's root for the arpeggio, a major pentatonic scale running
    // past the octave.
    const double scale[] = {0, 2, 4, 7, 9, 12, 14, 16};
    const double chords[] = {0, 5, 7, 3};
    // The tune runs on its own seed and restores the old state afterwards, so adding or changing
    // music leaves the noise of the effects alone.
    uint32_t saved = s_seed;
    s_seed = seed;
    Wave w = silence(seconds);
    double beat = 60.0 / bpm;
    // Whole beats alone are filled. Eight seconds at 100 beats a minute give 13 beats of 0.6
    // seconds, and the last 0.2 seconds stay silent.
    int beats = int(seconds / beat);
    for (int b = 0; b < beats; b++) {
        // The chord changes every four beats and the sequence of four repeats after sixteen.
        double chord = chords[(b / 4) % 4];
        double bass = root / 2 * std::pow(2.0, chord / 12.0);
        Wave bw = tone(beat * 0.9, bass, bass, 3, amp * 0.5);
        envelope(bw, 0.005, 0.05);
        mixInto(w, bw, b * beat);
        for (int s = 0; s < 2; s++) {
            // Maps the noise from -1..1 to 0..1 and then to a scale index of 0 to 7. Two draws are
            // made per beat, one for each half.
            int step = int((noise() * 0.5 + 0.5) * 8) % 8;
            double f = root * std::pow(2.0, (chord + scale[step]) / 12.0);
            Wave n = tone(beat * 0.45, f, f, 6, amp * 0.3);
            envelope(n, 0.004, 0.04);
            mixInto(w, n, b * beat + s * beat / 2);
        }
    }
    // Forces the exact length asked for, whatever rounding the mixing did, because streamRow
    // derives the cue's length from it.
    w.resize(size_t(seconds * RATE), 0.0);
    envelope(w, 0.02, 0.3);
    s_seed = saved;
    return w;
}

// ---- the table ------------------------------------------------------------------

struct Builder {
    // The three lists grow together during the build. Their order is part of the output: rows hold
    // positions in samples or numbers from streams, so nothing may be removed or reordered later.
    std::vector<SoundCue>             cues;
    std::vector<std::vector<uint8_t>> samples;
    std::vector<GenSoundStream>       streams;

    // Returns the index of the new sample for use in cue rows. Several rows may share one index,
    // which stores the sound once.
    uint16_t sample(const Wave &w, bool loop = false)
    {
        samples.push_back(genPcmRecord(RATE, pcm16(w), 0));
        (void)loop;
        return uint16_t(samples.size() - 1);
    }

    void row(CueCode code, uint16_t group, uint8_t mode, uint16_t index, uint8_t volume, const char *name,
             uint32_t lengthFrames = 0, uint16_t fade = 0)
    {
        SoundCue c{};
        c.code = code;
        c.group = group;
        c.mode = mode;
        c.sample = index;
        c.volume = volume;
        c.lengthFrames = lengthFrames;
        c.fadeFrames = fade;
        // Long names are cut. The zeroed row leaves at least one 0 byte after the copied
        // characters, so the name stays terminated.
        std::memcpy(c.name, name, std::min(std::strlen(name), sizeof c.name - 1));
        cues.push_back(c);
    }

    void effect(CueCode code, uint16_t group, uint16_t index, uint8_t volume, const char *name, bool loop = false)
    {
        row(code, group, loop ? SND_MODE_LOOP : SND_MODE_ONESHOT, index, volume, name);
    }

    uint16_t stream(const Wave &w)
    {
        // Stream numbers start at 1 and become entry numbers in the common sound archive, so the
        // list position is always index - 1.
        uint16_t index = uint16_t(streams.size() + 1);
        streams.push_back({index, genPcmRecord(RATE, pcm16(w), 0)});
        return index;
    }

    // Music that loops ends by itself after LOOP_CAP_FRAMES if nobody stops it.
    static constexpr uint32_t LOOP_CAP_FRAMES = 90 * 60;

    // Adds a cue for a stream that stream() has already returned, since the length is read from
    // its record. Looping streams go to the music group, finite ones to the theme group.
    void streamRow(CueCode code, uint16_t index, bool loop, const char *name, uint16_t fade = 30)
    {
        // Bytes after the header divided by 2, as the records made here are 16-bit mono.
        uint32_t frames = uint32_t((streams[index - 1].pcm.size() - sizeof(SndPcmHeader)) / 2);
        // Length in sixtieths of a second, rounded up so that the cue doesn't end before its last
        // samples: 3 seconds are 66150 samples and give 180. The 64-bit product keeps long streams
        // from overflowing.
        uint32_t lengthFrames = loop ? LOOP_CAP_FRAMES : uint32_t((uint64_t(frames) * 60 + RATE - 1) / RATE);
        row(code, loop ? SND_GROUP_MUSIC : SND_GROUP_THEME, loop ? SND_MODE_STREAM_LOOP : SND_MODE_STREAM, index,
            100, name, lengthFrames, fade);
    }
};

void addMenuCues(Builder &b)
{
    struct {
        CueCode code;
        double  f0, f1, len;
        const char *name;
    } blips[] = {
        {SD_DECIDE, 880, 1320, 0.09, "decide"},   {SD_CANCEL, 700, 420, 0.09, "cancel"},
        {SD_SELECT_01, 1500, 1500, 0.03, "select1"}, {SD_SELECT_02, 1200, 1600, 0.04, "select2"},
        {SD_PAUSE, 600, 900, 0.12, "pause"},      {SD_INPUT_01, 2000, 2000, 0.025, "input1"},
        {SD_INPUT_02, 1700, 1300, 0.03, "input2"},
    };
    for (const auto &c : blips)
        b.effect(c.code, SND_GROUP_MENU, b.sample(blip(c.f0, c.f1, c.len)), 100, c.name);
    b.effect(SD_ERROR, SND_GROUP_MENU, b.sample(errorBuzz()), 100, "error");
}

void addMatchCues(Builder &b)
{
    // Sounds are made once up front because several are named by more than one cue below, across
    // the match, whistle, training and crowd groups.
    uint16_t kick = b.sample(kickThump(0.9));
    uint16_t tap = b.sample(kickThump(0.45));
    uint16_t post1 = b.sample(postClang(520));
    uint16_t post2 = b.sample(postClang(610));
    uint16_t boardHard = b.sample(boardKnock(0.8));
    uint16_t boardSoft = b.sample(boardKnock(0.35));
    uint16_t whoosh = b.sample(crowdSwell(0.5, 0.5, 0.4));
    uint16_t warn = b.sample(blip(1000, 1000, 0.15));
    uint16_t step = b.sample(blip(1800, 1800, 0.03));
    uint16_t shortW = b.sample(whistles({0.28}));
    uint16_t doubleW = b.sample(whistles({0.16, 0.16}));
    uint16_t longW = b.sample(whistles({1.1}));
    uint16_t applaud = b.sample(applause(3.0));
    uint16_t cheerA = b.sample(cheer(420));
    uint16_t cheerB = b.sample(cheer(510));

    // Indexed by slot number, so position matters: kick is slot 2 and longW is slot 16. A 0 is not
    // silence but sample 0, the first menu blip, so a slot that sndSlotHasSound accepts needs a
    // real index here.
    const uint16_t slotSample[SND_MATCH_SLOTS] = {
        whoosh, warn, kick, tap, post1, post2, step, boardHard, boardSoft, 0, 0, 0, 0, 0, 0, 0,
        longW, applaud, 0, cheerA, cheerB, 0, 0, 0,
    };
    for (int32_t slot = 0; slot < SND_MATCH_SLOTS; slot++) {
        if (!sndSlotHasSound(slot))
            continue;
        char name[16];
        std::snprintf(name, sizeof name, "slot%d", slot);
        b.effect(SND_CUE_SLOT_BASE + CueCode(slot), SND_GROUP_MATCH, slotSample[slot], 110, name);
    }
    b.effect(SND_CUE_WHISTLE_SHORT, SND_GROUP_WHISTLE, shortW, 110, "whistle");
    b.effect(SND_CUE_WHISTLE_DOUBLE, SND_GROUP_WHISTLE, doubleW, 110, "whistle2");
    b.effect(SND_CUE_WHISTLE_LONG, SND_GROUP_WHISTLE, longW, 110, "whistlelong");
    b.effect(SND_CUE_WHISTLE_END_BASE + 0, SND_GROUP_WHISTLE, b.sample(whistles({0.3, 1.0})), 110, "end10");
    b.effect(SND_CUE_WHISTLE_END_BASE + 1, SND_GROUP_WHISTLE, b.sample(whistles({0.3, 0.3, 1.2})), 110, "end11");
    b.effect(SND_CUE_WHISTLE_END_BASE + 2, SND_GROUP_WHISTLE, b.sample(whistles({0.4, 0.4, 1.4})), 110, "end12");

    // The training's own cue table.
    b.effect(0x84040c29, SND_GROUP_TRAINING, kick, 110, "trKick");
    // These rows reuse the match samples under other codes, adding cue rows but no sample data.
    b.effect(0x84045c2a, SND_GROUP_TRAINING, tap, 110, "trTap");
    b.effect(0x8404602b, SND_GROUP_TRAINING, post1, 110, "trPost");
    b.effect(0x84046c2f, SND_GROUP_TRAINING, shortW, 110, "trWhistle");
    b.effect(0x84046c30, SND_GROUP_TRAINING, longW, 110, "trWhistleL");
    b.effect(0x84050420, SND_GROUP_TRAINING, cheerA, 110, "trCheer");
    b.effect(0x84050422, SND_GROUP_TRAINING, applaud, 110, "trApplause");

    // The crowd: two beds that loop, then the reactions.
    uint16_t bedLow = b.sample(crowdBed(0.25));
    uint16_t bedHigh = b.sample(crowdBed(0.45));
    uint16_t swell = b.sample(crowdSwell(2.0, 0.15, 0.5));
    uint16_t roar = b.sample(crowdSwell(3.0, 0.3, 0.8));
    uint16_t ooh = b.sample(crowdSwell(1.2, 0.2, 0.5));
    uint16_t cheerC = b.sample(cheer(380));
    // Gives every index below SND_CROWD_CUES a row, so the crowd codes run without gaps from
    // SND_CUE_CROWD_BASE.
    for (int32_t i = 0; i < SND_CROWD_CUES; i++) {
        uint16_t s;
        bool     loop = false;
        switch (i) {
        case SND_CROWD_BED_LOW: s = bedLow; loop = true; break;
        case SND_CROWD_BED_HIGH: s = bedHigh; loop = true; break;
        case SND_CROWD_SWELL: s = swell; break;
        case SND_CROWD_KICKOFF: s = cheerC; break;
        case SND_CROWD_ROAR: s = roar; break;
        case SND_CROWD_APPLAUSE: s = applaud; break;
        case SND_CROWD_GOAL_A: s = cheerA; break;
        case SND_CROWD_GOAL_A + 1: s = cheerB; break;
        case SND_CROWD_GOAL_A + 2: s = cheerC; break;
        case SND_CROWD_OOH: s = ooh; break;
        default: {
            const uint16_t others[] = {swell, ooh, applaud, cheerA, cheerB, roar};
            // Cues without a sound of their own share the six reactions in turn: an index with
            // remainder 1 gets ooh. None of them loops.
            s = others[i % 6];
        }
        }
        char name[24];
        std::snprintf(name, sizeof name, "crowd%d", i);
        b.effect(SND_CUE_CROWD_BASE + CueCode(i), SND_GROUP_CROWD, s, 100, name, loop);
    }
}

void addStreams(Builder &b)
{
    // The intro: three seconds, then the channel is free.
    b.streamRow(SND_CUE_INTRO, b.stream(tune(3.0, 392, 120, 7, 0.5)), false, "intro", 10);

    // Menu music loops until its screen stops it.
    struct {
        CueCode code;
        double  root, bpm;
        const char *name;
    } loops[] = {
        {SND_CUE_TITLE_MUSIC, 330, 100, "title"},
        {0x9a040405, 262, 96, "career"},            {0x9a040406, 349, 104, "leaguecup"},
        {0x9a040407, 311, 120, "network"},          {0x9a040408, 370, 92, "extras"},
        {0x9a040409, 415, 128, "comp1"},            {0x9a04040a, 277, 124, "comp2"},
        {0x9a040436, 247, 110, "training1"},        {0x9a040437, 262, 116, "training2"},
        {0x9a040451, 294, 100, "training3"},        {0x9a040452, 330, 104, "training4"},
        {0x9a040453, 349, 108, "training5"},        {0x9a040454, 392, 112, "training6"},
    };
    // Each tune below takes the next seed, so inserting one in the middle changes the melodies and
    // the stream numbers of those after it. The 13 loops use 100 to 112.
    uint32_t seed = 100;
    for (const auto &l : loops)
        b.streamRow(l.code, b.stream(tune(8.0, l.root, l.bpm, seed++, 0.45)), true, l.name);

    // Finite streams: the language sample (also the menu music: the language
    // screen plays it and then waits for its channel), demonstrations,
    // ceremony, replay and the title-card themes.
    b.streamRow(0x9a040404, b.stream(tune(4.0, 294, 112, seed++, 0.45)), false, "menu", 20);
    // The low two bits of the code are 1, 2 and 3, giving roots of 302, 342 and 382 Hz.
    for (CueCode code = 0x9a040401; code <= 0x9a040403; code++)
        b.streamRow(code, b.stream(tune(10.0, 262 + 40 * double(code & 3), 118, seed++, 0.45)), false, "demo");
    b.streamRow(0x9a040438, b.stream(tune(10.0, 392, 96, seed++, 0.5)), false, "ceremony1");
    b.streamRow(0x9a040439, b.stream(tune(10.0, 440, 100, seed++, 0.5)), false, "ceremony2");
    b.streamRow(0x9a040455, b.stream(tune(8.0, 330, 132, seed++, 0.45)), false, "replay");
    uint16_t themeA = b.stream(tune(4.0, 392, 140, seed++, 0.5));
    uint16_t themeB = b.stream(tune(4.0, 349, 132, seed++, 0.5));
    // 21 codes share two streams, odd codes taking themeA and even ones themeB.
    for (CueCode code = 0x94140c3b; code <= 0x94140c4f; code++)
        b.streamRow(code, code & 1 ? themeA : themeB, false, "theme", 15);
    b.streamRow(0x96140ccb, themeA, false, "themecup", 15);
    // The break menu's six tunes on stream channel 3, looping until the
    // break ends and fades them out.
    const double breakRoots[6] = {262, 294, 330, 349, 392, 440};
    for (CueCode i = 0; i < 6; i++)
        b.streamRow(0x9a040c15 + i, b.stream(tune(8.0, breakRoots[i], 96 + 6 * double(i), seed++, 0.4)), true, "break");
}

}  // namespace

// Writes a header followed by the samples, low byte first whatever the host's byte order. An empty
// input gives a record of the header alone.
std::vector<uint8_t> genPcmRecord(uint32_t rate, const std::vector<int16_t> &samples, uint32_t loopStart)
{
    SndPcmHeader h{};
    std::memcpy(h.magic, "TLPC", 4);
    h.version = SND_PCM_VERSION;
    h.channels = 1;
    h.rate = rate;
    h.frames = uint32_t(samples.size());
    h.loopStart = loopStart;
    std::vector<uint8_t> out(sizeof h + samples.size() * 2);
    std::memcpy(out.data(), &h, sizeof h);
    for (size_t i = 0; i < samples.size(); i++) {
        uint16_t v = uint16_t(samples[i]);
        out[sizeof h + 2 * i] = uint8_t(v);
        out[sizeof h + 2 * i + 1] = uint8_t(v >> 8);
    }
    return out;
}

std::vector<int16_t> genWavSamples(const std::vector<uint8_t> &wav, uint32_t *rate, std::string *err)
{
    // These two read little-endian values and don't check bounds, so callers must make sure the
    // bytes exist.
    auto u16 = [&](size_t at) { return uint32_t(wav[at] | wav[at + 1] << 8); };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    if (wav.size() < 12 || std::memcmp(wav.data(), "RIFF", 4) || std::memcmp(wav.data() + 8, "WAVE", 4)) {
        *err = "not a WAV file";
        return {};
    }
    bool format = false;
    // Walks the chunks, passing over those other than format and data. It needs 8 bytes for a
    // chunk header, so a shorter remainder ends the search.
    for (size_t at = 12; at + 8 <= wav.size();) {
        uint32_t size = u32(at + 4);
        size_t   body = at + 8;
        if (!std::memcmp(wav.data() + at, "fmt ", 4)) {
            if (size < 16 || body + 16 > wav.size()) {
                *err = "short format chunk";
                return {};
            }
            *rate = u32(body + 4);
            // Accepts plain PCM (tag 1), one channel, 16 bits. The verdict waits until the data
            // chunk, where an unusable format is reported.
            format = u16(body) == 1 && u16(body + 2) == 1 && u16(body + 14) == 16;
        } else if (!std::memcmp(wav.data() + at, "data", 4)) {
            // Testing format first also ensures that *rate has been set by a format chunk that
            // came earlier.
            if (!format || *rate < SND_RATE_MIN || *rate > SND_RATE_MAX) {
                *err = "not 16-bit mono PCM at a usable rate";
                return {};
            }
            // A piped WAV cannot know its length: take what is there.
            size_t n = std::min<size_t>(size, wav.size() - body) / 2;
            std::vector<int16_t> s(n);
            for (size_t i = 0; i < n; i++)
                s[i] = int16_t(u16(body + 2 * i));
            if (s.empty())
                *err = "no samples";
            return s;
        }
        // RIFF chunks are padded to an even length, and the pad byte is not counted in size.
        at = body + size + (size & 1);
    }
    *err = "no sample data";
    return {};
}

// Finds a loud sample, then runs on until `gap` quiet samples in a row or the end. Shorter pauses
// stay inside the utterance, and a huge gap yields one clip at most. The gap must come to at least
// one sample, since the scan moves forward only while silent is below it.
std::vector<std::vector<uint8_t>> genSplitSpeech(const std::vector<int16_t> &s, uint32_t rate, double gapSeconds)
{
    const int    quiet = 300;
    const size_t gap = size_t(gapSeconds * rate), margin = rate / 50;
    std::vector<std::vector<uint8_t>> out;
    size_t i = 0, n = s.size();
    while (i < n) {
        // Skips leading silence. Input that is quiet throughout ends here and gives no clips.
        while (i < n && std::abs(s[i]) < quiet)
            i++;
        if (i == n)
            break;
        // `last` is one past the latest loud sample, so the silence that ended the utterance is
        // not part of it.
        size_t first = i, last = i + 1, silent = 0;
        for (; i < n && silent < gap; i++) {
            if (std::abs(s[i]) < quiet) {
                silent++;
            } else {
                silent = 0;
                last = i + 1;
            }
        }
        // Adds the margin without leaving the input. At 10000 Hz the margin is 200: speech from
        // 5000 up to 8000 is cut as 4800 to 8200.
        size_t a = first > margin ? first - margin : 0, b = std::min(n, last + margin);
        out.push_back(genPcmRecord(rate, std::vector<int16_t>(s.begin() + long(a), s.begin() + long(b)), 0));
    }
    return out;
}

void genSoundSet(GenSoundSet *out)
{
    // A fixed seed makes the output the same on every run.
    s_seed = 0x5eed1234;
    Builder b;
    addMenuCues(b);
    addMatchCues(b);
    addStreams(b);

    SndBankHeader h{};
    std::memcpy(h.magic, "TLSB", 4);
    h.version = SND_BANK_VERSION;
    h.cueCount = uint16_t(b.cues.size());
    h.sampleCount = uint16_t(b.samples.size());
    h.cueOffset = sizeof h;
    // The bank is laid out as header, cue rows, sample directory, then the sample records. The
    // directory is sized now and filled in as the records are appended.
    h.sampleOffset = uint32_t(h.cueOffset + b.cues.size() * sizeof(SoundCue));
    std::vector<uint8_t> bank(h.sampleOffset + b.samples.size() * sizeof(SndSampleEntry));
    std::memcpy(bank.data() + h.cueOffset, b.cues.data(), b.cues.size() * sizeof(SoundCue));
    for (size_t i = 0; i < b.samples.size(); i++) {
        // Starts each record on a multiple of 4, so 1001 becomes 1004. The padding must come
        // before the entry is built, which takes the current size as its offset.
        bank.resize((bank.size() + 3) & ~size_t(3), 0);
        SndSampleEntry e{uint32_t(bank.size()), uint32_t(b.samples[i].size())};
        std::memcpy(bank.data() + h.sampleOffset + i * sizeof e, &e, sizeof e);
        bank.insert(bank.end(), b.samples[i].begin(), b.samples[i].end());
    }
    // The header is written last because the total size is known only after the records are in.
    // Its space at the front was reserved from the start.
    h.size = uint32_t(bank.size());
    std::memcpy(bank.data(), &h, sizeof h);
    out->bank = std::move(bank);
    out->streams = std::move(b.streams);
}
