// A commentary session over a logging voice channel, a small phrase table
// made in the test, options bound in memory and services the test steers.
#pragma once

#include "prg/commentary/commentary.h"
#include "prg/data/option_data.h"
#include "prg/match/core/records.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

struct CmtClip {
    uint32_t clip;
    int32_t  lead, pause;
    bool operator==(const CmtClip &o) const { return clip == o.clip && lead == o.lead && pause == o.pause; }
};

// The groups the fixture's table holds.
enum : int32_t {
    G_THREE = 10,       // three one-step variants, clips 0x21c90-0x21c92, chances (100, 100, 100)
    G_LEVEL23 = 20,     // chances (0, 100, 100)
    G_EMPTY = 30,       // no variants
    G_PRESCENE = 0,     // one variant, chances (100, 100, 100)
};

struct CmtWorld {
    std::vector<CmtClip> clips;
    int32_t busy = 0;
    int32_t flushes = 0;
    int32_t netActive = 0, netHost = 0, sends = 0, fixtureLevelOne = 0, trainingFour = 0;
    int32_t keeperFlag[2] = {};
    CmtNetMessage lastSent{};
    int8_t ratings[2][5] = {};
    uint8_t scorer[CMT_SCORER_BYTES] = {};
    bool scorerOn = false;
    int32_t language = 0;
    // The career's answers: none until a test sets them.
    std::function<int32_t(int32_t)> careerClassOf = [](int32_t) { return 0; };
    std::function<int32_t(int32_t, int32_t)> seasonGoals = [](int32_t, int32_t) { return 0; };
    int32_t cardLimit = 0;
    std::function<int32_t(int32_t)> carriedBookings = [](int32_t) { return 0; };
    // The competition: none (a friendly) until a test sets one.
    int32_t compKind = 31, compClass = 255, career = 0, entryIndex = 0, lettered = 0;
    int32_t entryRound = 0, roundState = 0, roundSpecial = 0;
    bool roundOn = false;
    uint8_t round[16] = {};
    std::function<int32_t(int32_t, int32_t)> teamRoundResult = [](int32_t, int32_t) { return 0; };
    // Match flow's bytes, the line-up scene's shot and the highlight show.
    int32_t pauseRequested = 0, restartPulse = 0, shotKind = 0, showRunning = 0, showFlags = 0;
    // The loading screen's poll: 1 none, 0 finished, 2 running.
    int32_t loadingPoll = 1;
};
extern CmtWorld g_cmt;

class CmtTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Options: the frequency level and the name mode.
    static void options(int32_t level, int32_t nameMode);
    static CommentaryContext &ctx() { return *cmtGetContext(); }
    static PhraseStep step(ClipDescriptor d, int16_t lead = 0, int16_t pause = 0) { return {d, lead, pause}; }
};
