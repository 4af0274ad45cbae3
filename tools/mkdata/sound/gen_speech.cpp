// mkdata step: the commentary's speech, spoken at build time by espeak-ng
// into each language's speech archive (the phrases of data/commentary, the
// numbers and scores, the team and player names), and each language's phrase
// table beside it.
#include "tools/mkdata/sound/cmt_content.h"
#include "tools/mkdata/sound/gen_sound.h"
#include "tools/mkdata/mkdata.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

struct SpeechLanguage {
    const char *archive;
    const char *voice;
};

const SpeechLanguage s_languages[] = {
    {"E_SOUND.AFS", "en-gb"}, {"F_SOUND.AFS", "fr-fr"}, {"G_SOUND.AFS", "de"},
    {"I_SOUND.AFS", "it"},    {"S_SOUND.AFS", "es"},
};
// Texts spoken by one espeak-ng run, each becoming one clip.
struct SpeechBatch {
    int                               language;
    std::vector<uint32_t>             entries;   // speech archive entries
    std::vector<std::string>          texts;
    std::vector<std::vector<uint8_t>> pcm;
    std::string                       err;
};

enum { TEXTS_PER_BATCH = 36 };
constexpr double GAP_SECONDS = 0.9;   // longer than any pause inside a phrase

std::string ssmlEscape(const std::string &text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

// Runs espeak-ng with the text as an argument (no shell) and collects the
// WAV it writes to its output.
bool speak(const char *voice, const std::string &text, bool ssml, std::vector<uint8_t> *wav, std::string *err)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        *err = std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    std::string v = voice;
    std::string t = text;
    std::string mode = ssml ? "-m" : "-z";
    char *argv[] = {const_cast<char *>("espeak-ng"), const_cast<char *>("-v"), v.data(),
                    const_cast<char *>("-s"), const_cast<char *>("165"), mode.data(),
                    const_cast<char *>("--stdout"), const_cast<char *>("--"), t.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "espeak-ng", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        *err = rc == ENOENT ? "espeak-ng not found" : std::strerror(rc);
        return false;
    }
    uint8_t buf[65536];
    for (;;) {
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        wav->insert(wav->end(), buf, buf + n);
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        *err = "espeak-ng failed";
        return false;
    }
    return true;
}

// The synthesiser's speech at half its rate (each pair of samples
// averaged): its voice lies well below the new upper limit, and the
// thousands of name clips take half the room.
std::vector<int16_t> halfRate(const std::vector<int16_t> &s, uint32_t *rate)
{
    std::vector<int16_t> out(s.size() / 2);
    for (size_t i = 0; i < out.size(); i++)
        out[i] = int16_t((int32_t(s[2 * i]) + s[2 * i + 1]) / 2);
    *rate /= 2;
    return out;
}

// One clip from one run.
std::vector<uint8_t> speakOne(const char *voice, const std::string &text, std::string *err)
{
    std::vector<uint8_t> wav;
    uint32_t rate = 0;
    if (!speak(voice, text, false, &wav, err))
        return {};
    std::vector<int16_t> samples = halfRate(genWavSamples(wav, &rate, err), &rate);
    std::vector<std::vector<uint8_t>> clips = genSplitSpeech(samples, rate, 1e9);
    if (clips.size() != 1) {
        *err = "no speech came out";
        return {};
    }
    return std::move(clips[0]);
}

// Speaks a batch in one run with long breaks between the texts, then cuts
// it at the breaks; a batch that does not cut into as many clips as it has
// texts is spoken again text by text.
void speakBatch(SpeechBatch &b)
{
    const char *voice = s_languages[b.language].voice;
    std::string ssml = "<speak>";
    for (const std::string &t : b.texts)
        ssml += ssmlEscape(t) + "<break time=\"1500ms\"/>";
    ssml += "</speak>";
    std::vector<uint8_t> wav;
    uint32_t rate = 0;
    if (speak(voice, ssml, true, &wav, &b.err)) {
        std::vector<int16_t> samples = halfRate(genWavSamples(wav, &rate, &b.err), &rate);
        b.pcm = genSplitSpeech(samples, rate, GAP_SECONDS);
        if (b.pcm.size() == b.texts.size())
            return;
    }
    b.pcm.assign(b.texts.size(), {});
    for (size_t i = 0; i < b.texts.size(); i++) {
        std::string err;
        b.pcm[i] = speakOne(voice, b.texts[i], &err);
        if (b.pcm[i].empty())
            mkError("%s clip 0x%x \"%s\": %s", voice, b.entries[i] + CMT_CLIP_BASE, b.texts[i].c_str(), err.c_str());
    }
}

void runBatches(std::vector<SpeechBatch> &batches)
{
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i; (i = next++) < batches.size();)
            speakBatch(batches[i]);
    };
    // Each worker runs one espeak-ng at a time: TL_MKDATA_JOBS keeps them
    // within the build's share of a shared machine.
    unsigned n = mkJobLimit();
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < n; t++)
        pool.emplace_back(worker);
    for (std::thread &t : pool)
        t.join();
}

std::vector<SpeechBatch> batchesOf(int language, const std::vector<CmtClipText> &clips)
{
    std::vector<SpeechBatch> batches;
    for (size_t t = 0; t < clips.size(); t += TEXTS_PER_BATCH) {
        SpeechBatch b{language, {}, {}, {}, {}};
        for (size_t k = t; k < clips.size() && k < t + TEXTS_PER_BATCH; k++) {
            b.entries.push_back(clips[k].clip - CMT_CLIP_BASE);
            b.texts.push_back(clips[k].text);
        }
        batches.push_back(std::move(b));
    }
    return batches;
}

// The phrase tables go out whatever the speech does: the game loads them
// at start-up, and a clip that is not there is only skipped by the voice.
void addTables(MkOut &out, std::vector<CmtLanguageContent> &content)
{
    for (int lang = 0; lang < CMT_LANGUAGES; lang++) {
        MkBlock block;
        block.bytes = cmtTableWrite(content[size_t(lang)].table);
        block.pack = MK_PACK_ZLIB;
        mkAddEntry(out, s_languages[lang].archive, CMT_TABLE_ENTRY, std::move(block));
    }
}

bool genSpeech(MkOut &out)
{
    std::vector<CmtLanguageContent> content;
    if (!cmtContentBuild(out.srcDir, &content))
        return false;
    addTables(out, content);
    std::vector<SpeechBatch> batches;
    for (int lang = 0; lang < CMT_LANGUAGES; lang++) {
        std::vector<SpeechBatch> more = batchesOf(lang, content[size_t(lang)].clips);
        std::move(more.begin(), more.end(), std::back_inserter(batches));
    }
    runBatches(batches);

    size_t missing = 0;
    for (SpeechBatch &b : batches) {
        if (b.err == "espeak-ng not found") {
            // Without a synthesiser there is no speech; the voice channel
            // skips every clip with a message and the game goes on.
            mkError("espeak-ng not found: no commentary speech is made");
            return true;
        }
        for (size_t i = 0; i < b.entries.size(); i++) {
            if (b.pcm[i].empty()) {
                missing++;
                continue;
            }
            MkBlock block;
            block.bytes = std::move(b.pcm[i]);
            block.pack = MK_PACK_RAW;
            mkAddEntry(out, s_languages[b.language].archive, b.entries[i], std::move(block));
        }
    }
    // A clip the tables name but that did not come out (reported above
    // with its text) fails the build.
    return missing == 0;
}

}  // namespace

MKDATA_STEP("speech", genSpeech);
