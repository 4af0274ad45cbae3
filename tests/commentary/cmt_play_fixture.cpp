/*
 * Gives each language a table in which every group speaks, stands the players in two teams, and
 * gathers the phrase requests through a trace into one static list, from which said() and
 * wasSaid() pick the groups that were spoken. SetUp runs the base set-up first and then puts its
 * own tables in, so the phrase reset has to follow them. The list outlives a single test, so SetUp
 * empties it and the tests clear it between steps.
 */
#include "tests/commentary/cmt_play_fixture.h"

#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/people/people.h"
#include "prg/match/record/replay_kind.h"
#include "prg/match/record/stats.h"
#include "prg/motion/actor.h"
#include "prg/sound/sound.h"

#include <algorithm>
#include <cstring>

namespace {

std::vector<CmtRequest> s_requests;

void traceRequest(int32_t group, uint32_t word, int32_t, int32_t result)
{
    s_requests.push_back({group, word, result});
}
const CmtTrace s_trace = {nullptr, traceRequest};

void speakingTables(void)
{
    for (int32_t l = 0; l < CMT_LANGUAGES; l++) {
        std::vector<CmtGroupSource> groups(CMT_GROUPS);
        for (int32_t g = 0; g < CMT_GROUPS; g++)
            groups[size_t(g)] = {{100, 100, 100},
                                 {{PhraseStep{cdMake(0, 0, 0, 0, 0, uint32_t(0x21c88 + g)), 0, 0}}}};
        CmtTable t;
        std::string err;
        ASSERT_TRUE(cmtTableBuild(groups, &t, &err)) << err;
        *cmtTableOf(l) = std::move(t);
    }
}

}  // namespace

void CmtPlayTest::SetUp()
{
    CmtTest::SetUp();
    speakingTables();
    std::memset(motPlayers, 0, sizeof motPlayers);
    for (int32_t id = 0; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject &p = motPlayers[id];
        p.id = uint8_t(id);
        p.team = p.side = id >= 12 ? 1 : 0;
        p.aimDir = id >= 12 ? 0x8000 : 0;
        // Squad slots count from the team's first player, so ids 1 and 12, the goalkeepers, both
        // get slot 0. Id 0 wraps to 255 in the cast.
        p.squadSlot = uint8_t(id >= 12 ? id - 12 : id - 1);
        p.outfield = id == 1 || id == 12 ? 0 : 1;
        p.act.passReceiver = 255;
    }
    std::memset(&ballObject, 0, sizeof ballObject);
    std::memset(&mtPeople, 0, sizeof mtPeople);
    mtPeople.foul.injuredActor = 255;
    std::memset(matchState.lastTouchers, 255, sizeof matchState.lastTouchers);
    mtPhaseClear();
    rplKindSet(0);
    gameSettings.frameRate = 60;
    minuteSet(10);
    cmtFlagSet(0, 0);   // the groups' reset runs again over these tables
    cmtPhrasesResetAll();
    cmtSetTrace(&s_trace);
    s_requests.clear();
    g_cmt.clips.clear();
}

void CmtPlayTest::TearDown()
{
    cmtSetTrace(nullptr);
    CmtTest::TearDown();
}

std::vector<CmtRequest> &CmtPlayTest::requests() { return s_requests; }

std::vector<int32_t> CmtPlayTest::said()
{
    std::vector<int32_t> out;
    for (const CmtRequest &r : s_requests)
        if (r.said)
            out.push_back(r.group);
    return out;
}

bool CmtPlayTest::wasSaid(int32_t group)
{
    std::vector<int32_t> s = said();
    return std::find(s.begin(), s.end(), group) != s.end();
}

void CmtPlayTest::minuteSet(int32_t m)
{
    // One frame left of a period one frame long means that no time has passed, so the clock stands
    // at the start minute itself. That minute is kept in a byte, so m must not exceed 255.
    matchState.clockStopped = 0;
    matchState.periodFramesLeft = 1;
    gameSettings.periodLengthFrames = 1;
    gameSettings.periodStartMinute = uint8_t(m);
}

void CmtPlayTest::scoreSet(int32_t goals0, int32_t goals1)
{
    matchStats.team[0].word[0] = int16_t(goals0);
    matchStats.team[1].word[0] = int16_t(goals1);
}

void CmtPlayTest::frames(int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        cmtSessionFrame();
}
