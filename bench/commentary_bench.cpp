// The commentary's frame against the match's.
//
// BM_CommentaryFrame: one commentary frame with the phrase queue full (23
// variants of three steps, each with a player's or a team's name) and the
// pending list full (20 functions), over a voice channel that takes every
// clip; "frame_ratio" is its time over one runner match frame's.
//
// BM_CommentaryMatch: a whole runner match (seed 4) with the commentary
// following it, every group speaking, over a voice channel that counts the
// clips; "match_ratio" is its time over the same match without it.
#include <benchmark/benchmark.h>

#include "bench/paired_ratio.h"
#include "prg/commentary/commentary.h"
#include "prg/data/option_data.h"
#include "prg/match/core/match.h"
#include "prg/sound/sound.h"
#include "tools/match_runner/commentary_log.h"
#include "tools/match_runner/match_table.h"
#include "tools/match_runner/runner_setup.h"

#include <vector>

namespace {

constexpr int kFrames = 100;
constexpr int kGroup = 40;

int32_t takeClip(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) { return 0; }
int32_t zero(int32_t) { return 0; }
const CmtVoiceChannel s_voice = {takeClip, zero, zero};

template <int N>
int32_t pendingRemark(void)
{
    return N;
}

template <int... N>
void pendingFill(std::integer_sequence<int, N...>)
{
    (cmtPendingAdd(pendingRemark<N>), ...);
}

// Every group of the speech language: three variants of three named steps.
void tableFill()
{
    std::vector<PhraseStep> steps = {{cdMake(1, 6, 0, 1, 0, 0x21d00), 100, 250},
                                     {cdMake(2, 1, 0, 0, 1, 0x21d01), 0, 300},
                                     {cdMake(3, 7, 0, 2, 0, 0x21d02), 150, 500}};
    std::vector<CmtGroupSource> groups(CMT_GROUPS, CmtGroupSource{{100, 100, 100}, {steps, steps, steps}});
    CmtTable t;
    std::string err;
    if (cmtTableBuild(groups, &t, &err))
        *cmtTableOf(cmtLanguage()) = std::move(t);
}

bool commentaryFrames()
{
    for (int f = 0; f < kFrames; f++) {
        for (int i = 0; i < CMT_QUEUE_SLOTS - 1; i++)
            cmtSayLocal(kGroup, CMT_VOICE_BUSY_BIT, 1);
        pendingFill(std::make_integer_sequence<int, CMT_PENDING>{});
        cmtSessionFrame();
        cmtPendingClear();
    }
    return true;
}

bool matchFrames()
{
    for (int f = 0; f < kFrames; f++)
        mtMatchTick();
    return true;
}

void BM_CommentaryFrame(benchmark::State &state)
{
    RunnerSetup opt;
    opt.seed = 4;
    opt.motions = 1;
    if (!runnerSetup(opt)) {
        state.SkipWithError("the match set-up failed");
        return;
    }
    static OptionData options;
    options.s.soundOptions[1] = 3;   // the highest frequency level
    optDataBind(&options);
    cmtSetVoiceChannel(&s_voice);
    tableFill();
    sndCommentarySessionEnd();
    cmtStart();
    cmtPhrasesResetAll();
    cmtStateSet(0, CMT_PH_INPLAY);
    benchPairedRatio(state, "frame_ratio", commentaryFrames, matchFrames);
    sndCommentarySessionEnd();
    cmtSetVoiceChannel(nullptr);
    optDataBind(nullptr);
}
// Twenty iterations keep the match frames in the first half of play.
BENCHMARK(BM_CommentaryFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

// One runner match, with the commentary in language 0 or without it.
bool runnerMatch(int32_t commentary)
{
    MatchTableRun run;
    run.commentary = commentary;
    if (commentary >= 0) {
        runnerCommentaryBatchInstall(commentary);
        tableFill();
    } else {
        sndSetCommentaryOps(nullptr);
    }
    static MatchTableRow row;
    return runnerTableMatchRun(run, 4, &row) && !row.stalled;
}

// The runner's commentary speaks at its own frequency level: no option
// data is bound, which the match's database reads would take as edits.
void BM_CommentaryMatch(benchmark::State &state)
{
    if (!benchPairedRatio(
            state, "match_ratio", [] { return runnerMatch(0); }, [] { return runnerMatch(-1); }))
        state.SkipWithError("a match did not play to its end");
    sndSetCommentaryOps(nullptr);
    cmtSetVoiceChannel(nullptr);
    cmtSetTrace(nullptr);
    cmtSetLanguageQuery(nullptr);
    cmtSetFrequencyQuery(nullptr);
}
BENCHMARK(BM_CommentaryMatch)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
