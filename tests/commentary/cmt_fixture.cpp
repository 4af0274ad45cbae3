/*
 * Stands in for everything the commentary talks to: the voice channel, the game's services and the
 * language query are small functions that answer from the global g_cmt and log into it what the
 * commentary sends out. CmtTest::SetUp resets that global and the match state, installs the
 * functions, builds a phrase table for each language and only then starts the session. A test
 * steers the answers by changing g_cmt between frames and reads the logged clips, flushes and
 * sends back from it. TearDown ends the session before it removes the hooks.
 */
#include "tests/commentary/cmt_fixture.h"

#include "core/random.h"
#include "prg/match/record/stats.h"
#include "prg/sound/sound.h"
#include "shell/shell_modes.h"

#include <cstring>

// The hooks take no context argument, so they can reach the running test's settings only through a
// global.
CmtWorld g_cmt;

namespace {

// Static, because its address stays bound from SetUp to TearDown.
OptionData s_options;

// Command 0 logs a clip from a, b and d as clip, lead and pause and ignores the argument between b
// and d. Command 6 reports the busy value the test set, 13 counts a flush, and other commands just
// answer 0.
int32_t voiceCmd(int32_t, int32_t command, int32_t a, int32_t b, int32_t, int32_t d)
{
    switch (command) {
    case 0: g_cmt.clips.push_back({uint32_t(a), b, d}); return 0;
    case 6: return g_cmt.busy;
    case 13: g_cmt.flushes++; return 0;
    default: return 0;
    }
}
int32_t voiceZero(int32_t) { return 0; }
const CmtVoiceChannel s_voice = {voiceCmd, voiceZero, voiceZero};

int32_t netActive(void) { return g_cmt.netActive; }
int32_t netHost(void) { return g_cmt.netHost; }
void netSend(int32_t, int32_t, const void *payload, int32_t length)
{
    g_cmt.sends++;
    // Only a payload of exactly the message's size is copied, so the copy never reads past a
    // shorter one; sends of other lengths are still counted.
    if (length == int32_t(sizeof g_cmt.lastSent))
        std::memcpy(&g_cmt.lastSent, payload, sizeof g_cmt.lastSent);
}
void ratings(int8_t out[5], int32_t side) { std::memcpy(out, g_cmt.ratings[side], 5); }
int32_t trainingFour(void) { return g_cmt.trainingFour; }
int32_t careerClass(int32_t kind) { return g_cmt.careerClassOf(kind); }
int32_t seasonGoals(int32_t careerClass, int32_t playerId) { return g_cmt.seasonGoals(careerClass, playerId); }
int32_t cardLimit(void) { return g_cmt.cardLimit; }
int32_t carriedBookings(int32_t playerId) { return g_cmt.carriedBookings(playerId); }
uint8_t *scorer(void) { return g_cmt.scorerOn ? g_cmt.scorer : nullptr; }
int32_t fixtureLevelOne(void) { return g_cmt.fixtureLevelOne; }
// The mask keeps the index within the two entries whatever the flag's other bits are.
int32_t keeperFlag(int32_t dirFlag) { return g_cmt.keeperFlag[dirFlag & 1]; }
int32_t showKind(void) { return 0; }
int32_t entryRound(void) { return g_cmt.entryRound; }
int32_t roundState(void) { return g_cmt.roundState; }
int32_t pauseRequested(void) { return g_cmt.pauseRequested; }
int32_t restartPulse(void) { return g_cmt.restartPulse; }
int32_t compKind(void) { return g_cmt.compKind; }
int32_t compClass(void) { return g_cmt.compClass; }
int32_t career(void) { return g_cmt.career; }
int32_t entryIndex(void) { return g_cmt.entryIndex; }
int32_t lettered(void) { return g_cmt.lettered; }
const uint8_t *roundRecord(void) { return g_cmt.roundOn ? g_cmt.round : nullptr; }
int32_t roundSpecial(void) { return g_cmt.roundSpecial; }
int32_t teamRoundResult(int32_t team, int32_t round) { return g_cmt.teamRoundResult(team, round); }
int32_t shotKind(void) { return g_cmt.shotKind; }
int32_t showRunning(void) { return g_cmt.showRunning; }
// True as soon as one of the asked bits is set, not only when all are.
int32_t showFlagTest(int32_t bits) { return (g_cmt.showFlags & bits) != 0; }
int32_t loadingPoll(void) { return g_cmt.loadingPoll; }
// Designated initialisers have to follow the order in which the struct declares its members, so a
// new service goes in at its member's place.
const CmtServices s_services = {
    .netIsActive = netActive,
    .netIsHost = netHost,
    .netSend = netSend,
    .teamRatings = ratings,
    .trainingSubModeFour = trainingFour,
    .kindCareerClass = careerClass,
    .playerSeasonGoals = seasonGoals,
    .cardLimit = cardLimit,
    .carriedBookings = carriedBookings,
    .currentEntryRound = entryRound,
    .roundState = roundState,
    .scorerTable = scorer,
    .fixtureLevelOne = fixtureLevelOne,
    .pauseRequested = pauseRequested,
    .restartPulse = restartPulse,
    .keeperRemarkFlag = keeperFlag,
    .showCompetitionKind = showKind,
    .competitionKind = compKind,
    .competitionClass = compClass,
    .careerMode = career,
    .currentEntryIndex = entryIndex,
    .groupsLettered = lettered,
    .currentRoundRecord = roundRecord,
    .roundSpecialMatch = roundSpecial,
    .teamRoundResult = teamRoundResult,
    .sceneShotKind = shotKind,
    .showRunning = showRunning,
    .showFlagTest = showFlagTest,
    .loadingScreenPoll = loadingPoll,
};

int32_t language(void) { return g_cmt.language; }

// Every language's table: the same groups, clips of their own.
void tablesBuild(void)
{
    for (int32_t l = 0; l < CMT_LANGUAGES; l++) {
        // Groups not filled in below keep chances of 0, 100 and 100 and have no variants.
        std::vector<CmtGroupSource> groups(CMT_GROUPS, CmtGroupSource{{0, 100, 100}, {}});
        auto one = [](uint32_t clip) {
            return std::vector<PhraseStep>{PhraseStep{cdMake(0, 0, 0, 0, 0, clip), 0, 0}};
        };
        groups[G_THREE] = {{100, 100, 100}, {one(0x21c90), one(0x21c91), one(0x21c92)}};
        groups[G_LEVEL23] = {{0, 100, 100}, {one(0x21ca0)}};
        groups[G_PRESCENE] = {{100, 100, 100}, {one(0x21cb0)}};
        groups[1] = {{100, 100, 100}, {one(0x21cb1)}};
        groups[G_EMPTY] = {{100, 100, 100}, {}};
        CmtTable t;
        std::string err;
        // ASSERT_TRUE returns from the function on failure, which is why this one must return
        // void.
        ASSERT_TRUE(cmtTableBuild(groups, &t, &err)) << err;
        *cmtTableOf(l) = std::move(t);
    }
}

}  // namespace

void CmtTest::options(int32_t level, int32_t nameMode)
{
    s_options.s.soundOptions[1] = uint8_t(level);
    s_options.s.soundOptions[6] = uint8_t(nameMode);
}

void CmtTest::SetUp()
{
    // Assigning a fresh world also restores the default callbacks, so a lambda set by one test
    // does not reach the next.
    g_cmt = CmtWorld{};
    gameSettings = GameSettings{};
    matchState = MatchState{};
    std::memset(&matchStats, 0, sizeof matchStats);
    optDataBind(&s_options);
    options(2, 0);
    sysModeStackClear();
    // A fixed seed makes the drawn remarks come out the same on each run.
    sysRandomSeed(0, 12345);
    cmtSetVoiceChannel(&s_voice);
    cmtSetServices(&s_services);
    cmtSetLanguageQuery(language);
    cmtSetTrace(nullptr);
    tablesBuild();
    sndCommentarySessionEnd();
    cmtStart();
    cmtPhaseInit();
    cmtQueueClear();
    // Drops clips logged while the session was starting, so a test sees only its own.
    g_cmt.clips.clear();
}

void CmtTest::TearDown()
{
    // Ended first, while the channel and the services are still installed for it to call.
    sndCommentarySessionEnd();
    cmtSetVoiceChannel(nullptr);
    cmtSetServices(nullptr);
    cmtSetLanguageQuery(nullptr);
    optDataBind(nullptr);
}
