#include "tools/match_runner/commentary_log.h"

#include "prg/commentary/commentary.h"

namespace {

FILE   *s_out;
int32_t s_language;

int32_t logLanguage(void) { return s_language; }

// Queued clips go to the log; the channel is never busy and nothing waits.
int32_t logVoiceCmd(int32_t, int32_t command, int32_t a, int32_t b, int32_t, int32_t d)
{
    if (command == 0)
        std::fprintf(s_out, "commentary: clip 0x%05x lead %d pause %d\n", unsigned(a), b, d);
    return 0;
}
int32_t logVoiceZero(int32_t) { return 0; }

void logPhase(int32_t from, int32_t to)
{
    std::fprintf(s_out, "commentary: phase %s to %s (%d)\n", cmtPhaseName(from), cmtPhaseName(to), to);
}

void logRequest(int32_t group, uint32_t word, int32_t keep, int32_t result)
{
    std::fprintf(s_out, "commentary: request group %d word 0x%08x keep %d result %d\n", group, unsigned(word), keep,
                 result);
}

void logSessionStart(void)
{
    std::fprintf(s_out, "commentary: session start language %d\n", s_language);
    cmtSessionStart();
}

const CmtVoiceChannel s_voice = {logVoiceCmd, logVoiceZero, logVoiceZero};
const CmtTrace        s_trace = {logPhase, logRequest};
const SndSessionOps   s_ops = {
    {logSessionStart, cmtSessionSceneA, cmtSessionSceneB, cmtSessionFrame, cmtSessionEnd}};

}  // namespace

void runnerCommentaryInstall(int32_t language, FILE *out)
{
    s_out = out;
    s_language = language;
    cmtSetLanguageQuery(logLanguage);
    cmtSetVoiceChannel(&s_voice);
    cmtSetTrace(&s_trace);
    sndSetCommentaryOps(&s_ops);
}
