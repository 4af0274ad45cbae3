/*
 * Puts the match into a steady open-play state before each test and lets the test alter it through
 * small setters. The setters write straight into the match, motion and commentary globals, so a
 * test calls them before running the remark under test. A stub voice channel answers from two
 * file-level values, which voice() changes while the channel stays installed.
 */
#include "tests/commentary/cmt_open_fixture.h"

#include "prg/ai/ai_scratch.h"
#include "prg/match/core/match.h"
#include "prg/match/people/squad.h"

#include <cstring>

namespace {

int32_t s_busy, s_remaining;

int32_t voiceCmd(int32_t, int32_t command, int32_t, int32_t, int32_t, int32_t)
{
    return command == 6 ? s_busy : 0;
}
int32_t voiceLength(int32_t) { return s_remaining; }
// With the position fixed at 0, the whole of s_remaining counts as still to play.
int32_t voicePosition(int32_t) { return 0; }
const CmtVoiceChannel s_voice = {voiceCmd, voiceLength, voicePosition};

}  // namespace

void CmtOpenPlay::SetUp()
{
    CmtPlayTest::SetUp();
    // These outlive a test, so a busy voice left by one would otherwise carry into the next.
    s_busy = s_remaining = 0;
    cmtSetVoiceChannel(&s_voice);
    cmtPendingClear();
    cmtStateSet(0, CMT_PH_INPLAY);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    ctx().attackSign = 1;
    // Midfield, out of both penalty areas; the keepers on their lines.
    for (int32_t id = 0; id < MOT_ACTOR_COUNT; id++)
        place(id, id >= 12 ? 6000.0f : -6000.0f, float(id * 300 - 3000));
    // Must follow the loop, which has just put both keepers in midfield: id 1 at z -2700, id 12 at
    // z 600.
    place(1, -13000, 0);
    place(12, 13000, 0);
    std::memset(mtPlayerRecords, 0, sizeof mtPlayerRecords);
    aiScratch.trickFrames[0] = aiScratch.trickFrames[1] = 0;
    matchState.defenceLineX[0] = -9000.0f;
    matchState.defenceLineX[1] = 9000.0f;
    matchState.padFocusId[0][0] = matchState.padFocusId[0][1] = 2;
    matchState.padFocusId[1][0] = matchState.padFocusId[1][1] = 13;
}

void CmtOpenPlay::TearDown()
{
    cmtSetVoiceChannel(nullptr);
    CmtPlayTest::TearDown();
}

void CmtOpenPlay::place(int32_t id, float x, float z)
{
    motPlayers[id].posX = x;
    motPlayers[id].posZ = z;
}

// The list must not be empty, since its first id becomes the owner. Sides come from each player's
// team, and 255 fills the unused id slots.
void CmtOpenPlay::touchers(std::initializer_list<uint8_t> ids)
{
    std::memset(matchState.lastTouchers, 255, sizeof matchState.lastTouchers);
    std::memset(ctx().ownerHistory, 255, sizeof ctx().ownerHistory);
    size_t i = 0;
    for (uint8_t id : ids) {
        matchState.lastTouchers[i] = id;
        ctx().ownerHistory[i] = id;
        ctx().ownerSideHistory[i] = motPlayers[id].team;
        i++;
    }
    matchState.ballOwnerId = *ids.begin();
}

void CmtOpenPlay::kinds(std::initializer_list<uint8_t> k)
{
    std::memset(ctx().touchKindHistory, 255, sizeof ctx().touchKindHistory);
    size_t i = 0;
    for (uint8_t v : k)
        ctx().touchKindHistory[i++] = v;
    // Keeps the ball's own contact kind equal to the newest history entry; this too needs a
    // non-empty list.
    ballObject.contactKind = *k.begin();
}

void CmtOpenPlay::run(CmtFn fn, int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        fn();
}

void CmtOpenPlay::voice(int32_t busy, int32_t remaining)
{
    s_busy = busy;
    s_remaining = remaining;
}

std::vector<int32_t> CmtOpenPlay::asked()
{
    std::vector<int32_t> out;
    for (const CmtRequest &r : requests())
        if (r.group != CMT_GROUP_NONE)
            out.push_back(r.group);
    return out;
}
