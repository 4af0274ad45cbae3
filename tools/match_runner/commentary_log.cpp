#include "tools/match_runner/commentary_log.h"

#include "fs/cipher.h"
#include "fs/datablock_pack.h"
#include "fs/loader.h"
#include "prg/commentary/commentary.h"
#include "prg/match/core/match.h"
#include "tools/afs_file.h"

#include <string>
#include <vector>

namespace {

FILE   *s_out;   // null in a batch: only the tally is kept
int32_t s_language;
RunnerCommentaryTally s_tally;
// Out of the in-play phase for a stoppage (not the match end), and the
// frames of play seen since.
bool     s_away;
uint32_t s_playAway;
// Set as the commentary leaves play: the next frame looks at its list.
bool     s_leftPlay;
// While the line-up scene's operations run: the phase byte is the scene's step.
bool     s_inScene;

int32_t logLanguage(void) { return s_language; }
// The runner has no option data: the commentary speaks at the options'
// default frequency level.
int32_t logFrequency(void) { return 2; }

// Queued clips go to the log; the channel is never busy and nothing waits.
int32_t logVoiceCmd(int32_t, int32_t command, int32_t a, int32_t b, int32_t, int32_t d)
{
    if (command != 0)
        return 0;
    s_tally.clips++;
    if (s_out)
        std::fprintf(s_out, "commentary: clip 0x%05x lead %d pause %d\n", unsigned(a), b, d);
    return 0;
}
int32_t logVoiceZero(int32_t) { return 0; }

void logPhase(int32_t from, int32_t to)
{
    if (s_inScene) {
        if (s_out && to != from)
            std::fprintf(s_out, "commentary: scene step %d\n", to);
        return;
    }
    if (to == CMT_PH_HALFTIME)
        s_tally.breaks++;
    if (from == CMT_PH_MATCH_END && to == CMT_PH_HAND_OFF)
        s_tally.ends++;
    if (to == CMT_PH_KICKOFF_GOAL || (to == CMT_PH_MATCH_END && from == CMT_PH_GOAL))
        s_tally.goalsFollowed++;
    if (from == CMT_PH_INPLAY && to != CMT_PH_INPLAY) {
        s_away = to != CMT_PH_MATCH_END;
        s_playAway = 0;
        s_leftPlay = true;
    }
    if (to == CMT_PH_INPLAY || to == CMT_PH_MATCH_END)
        s_away = false;
    if (s_out)
        std::fprintf(s_out, "commentary: phase %s to %s (%d)\n", cmtPhaseName(from), cmtPhaseName(to), to);
}

void logRequest(int32_t group, uint32_t word, int32_t keep, int32_t result)
{
    s_tally.requests++;
    s_tally.said += result ? 1 : 0;
    int32_t family = runnerCmtFamilyOf(group);
    if (result && family >= 0)
        s_tally.openPlay[family]++;
    if (result && s_inScene && group <= RUNNER_CMT_INTRO_LAST)
        s_tally.intro++;
    if (result && group >= RUNNER_CMT_TIMED_FIRST && group <= RUNNER_CMT_TIMED_LAST)
        s_tally.timed++;
    if (result && cmtStateGet(0) == CMT_PH_HALFTIME && group >= RUNNER_CMT_BREAK_FIRST &&
        group <= RUNNER_CMT_BREAK_LAST)
        s_tally.breaksSpoken++;
    if (s_out)
        std::fprintf(s_out, "commentary: request group %d word 0x%08x keep %d result %d\n", group, unsigned(word),
                     keep, result);
}

// A session is a match: its tally starts here, before the line-up scene.
void logSessionStart(void)
{
    s_tally = RunnerCommentaryTally{};
    if (s_out)
        std::fprintf(s_out, "commentary: session start language %d\n", s_language);
    cmtSessionStart();
}

void logSceneFrame(void)
{
    s_inScene = true;
    cmtSessionSceneA();
    s_inScene = false;
}

void logSceneEnd(void)
{
    s_inScene = true;
    if (s_out)
        std::fprintf(s_out, "commentary: line-up scene ends\n");
    cmtSessionSceneB();
    s_inScene = false;
}

const CmtVoiceChannel s_voice = {logVoiceCmd, logVoiceZero, logVoiceZero};
const CmtTrace        s_trace = {logPhase, logRequest};
const SndSessionOps   s_ops = {{logSessionStart, logSceneFrame, logSceneEnd, cmtSessionFrame, cmtSessionEnd}};

// The table block of one speech archive, unpacked.  False with an empty
// reason when the archive or its entry is not there; with the reason when
// the block is damaged.
bool tableBlockRead(const std::string &dat, int32_t language, std::vector<uint8_t> *table, std::string *why)
{
    static const char *const s_archives[CMT_LANGUAGES] = {"E_SOUND.AFS", "F_SOUND.AFS", "G_SOUND.AFS",
                                                          "I_SOUND.AFS", "S_SOUND.AFS"};
    std::vector<uint32_t> record;
    std::vector<uint8_t>  block;
    const char *archive = s_archives[language];
    bool read = toolAfsOpen(dat, archive, &record) && toolAfsReadFile(CMT_TABLE_ENTRY, &block) && !block.empty();
    sysCriShutdown();
    if (!read)
        return false;   // the session start says there is none
    FsCipherSchedule sched;
    bool keyed = fsCipherReadSetting((dat + "DATASET.INI").c_str(), &sched);
    if (!fsBlockUnpack(block.data(), block.size(), keyed ? &sched : nullptr, table, why)) {
        *why = dat + archive + ": " + *why;
        return false;
    }
    return true;
}

}  // namespace

bool runnerCommentaryTableLoad(int32_t language, const char *install, FILE *err)
{
    // The sixth setting speaks from language 0's table.
    int32_t l = language >= 0 && language < CMT_LANGUAGES ? language : 0;
    std::string dat = std::string(install ? install : TL_RUNNER_OWN_INSTALL) + "/dat/";
    std::vector<uint8_t> table;
    std::string why;
    adxfSetErrorCallback([](void *, const char *) {}, nullptr);   // a missing archive is said below, once
    bool ok = tableBlockRead(dat, l, &table, &why) && cmtTableLoad(l, table.data(), table.size(), &why);
    adxfSetErrorCallback(nullptr, nullptr);
    if (!ok && !why.empty())
        std::fprintf(err, "match_runner: commentary: %s\n", why.c_str());
    return ok;
}

void runnerCommentaryBatchInstall(int32_t language) { runnerCommentaryInstall(language, nullptr); }

void runnerCommentaryMatchStart(void)
{
    s_away = false;
    s_playAway = 0;
    s_leftPlay = false;
}

int32_t runnerCmtFamilyOf(int32_t group)
{
    struct Span {
        int32_t first, last, family;
    };
    static const Span s_spans[] = {
        {233, 300, RUNNER_CMT_PASSES},  {301, 340, RUNNER_CMT_RUNS},    {576, 593, RUNNER_CMT_RUNS},
        {341, 360, RUNNER_CMT_KEEPERS}, {363, 378, RUNNER_CMT_CROSSES}, {565, 575, RUNNER_CMT_CROSSES},
        {595, 603, RUNNER_CMT_CROSSES}, {381, 403, RUNNER_CMT_SHOTS},   {538, 538, RUNNER_CMT_SHOTS},
        {648, 649, RUNNER_CMT_SHOTS},
    };
    for (const Span &s : s_spans)
        if (group >= s.first && group <= s.last)
            return s.family;
    return -1;
}

void runnerCommentaryMatchFrame(uint8_t matchPhase)
{
    if (s_leftPlay) {
        s_leftPlay = false;
        if (cmtStateGet(0) != CMT_PH_INPLAY && cmtGetContext()->pendingCount != 0)
            s_tally.pendingKept++;
    }
    if (!s_away || matchPhase != MT_PHASE_IN_PLAY)
        return;
    if (++s_playAway > RUNNER_CMT_MISSED_FRAMES) {
        s_tally.missed++;
        s_away = false;   // one stretch counts once
    }
}

RunnerCommentaryTally runnerCommentaryMatchTally(void) { return s_tally; }

void runnerCommentaryInstall(int32_t language, FILE *out)
{
    s_out = out;
    s_language = language;
    cmtSetLanguageQuery(logLanguage);
    cmtSetFrequencyQuery(logFrequency);
    cmtSetVoiceChannel(&s_voice);
    cmtSetTrace(&s_trace);
    sndSetCommentaryOps(&s_ops);
}
