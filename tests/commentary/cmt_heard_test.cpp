// The commentary heard: a request goes through the sound layer's own voice
// channel and mixer to SDL's dummy driver, whose audio thread pulls the mix
// through a tap that measures it.
#include "tests/commentary/cmt_fixture.h"
#include "tests/sound/snd_fixture.h"

#include "plat/audio.h"
#include "prg/commentary/cmt_play.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/record/stats.h"
#include "prg/motion/actor.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

using namespace sndtest;

namespace {

// SDL's output with a tap on every buffer its audio thread mixes.
struct HeardTap {
    PlatAudioMixFn        mix = nullptr;
    void                 *user = nullptr;
    std::atomic<int32_t>  channels{0};
    std::atomic<int32_t>  rate{0};
    std::atomic<int32_t>  peak{0};
    std::atomic<int32_t>  pulled{0};   // frames mixed so far
};
HeardTap s_heard;

void heardMix(void *, int16_t *out, int32_t frames)
{
    s_heard.mix(s_heard.user, out, frames);
    int32_t p = s_heard.peak.load();
    for (int32_t i = 0; i < frames * s_heard.channels.load(); i++)
        p = std::max<int32_t>(p, out[i] < 0 ? -out[i] : out[i]);
    s_heard.peak.store(p);
    s_heard.pulled += frames;
}

bool heardOpen(const PlatAudioFormat *want, PlatAudioFormat *got, PlatAudioMixFn mix, void *user)
{
    s_heard.mix = mix;
    s_heard.user = user;
    if (!platAudioSdl()->open(want, got, heardMix, nullptr))
        return false;
    s_heard.channels = got->channels;
    s_heard.rate = got->rate;
    return true;
}
void heardClose(void) { platAudioSdl()->close(); }
void heardLock(void) { platAudioSdl()->lock(); }
void heardUnlock(void) { platAudioSdl()->unlock(); }
const char *heardDriver(void) { return platAudioSdl()->driverName(); }
const PlatAudioOut s_heardOut = {"sdl tap", heardOpen, heardClose, heardLock, heardUnlock, heardDriver};

// Half a second of loud speech for each of the group's three variants.
constexpr uint32_t HEARD_CLIPS[] = {0x21c90, 0x21c91, 0x21c92};
constexpr int16_t HEARD_AMP = 12000;
constexpr int32_t HEARD_LOUD = 4000;   // well above any rounding, well below the clip
constexpr int HEARD_CLIP_FRAMES = 30;  // 12000 samples at 24 kHz

class CmtHeard : public CmtTest {
protected:
    void SetUp() override
    {
        CmtTest::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        sndDriverRelease();
        files().clear();
        for (uint32_t clip : HEARD_CLIPS)
            files()[sndFileId(SND_ARCHIVE_SPEECH, clip - SND_VOICE_CLIP_FIRST)] =
                pcmRecord(24000, 24000 * HEARD_CLIP_FRAMES / 60, HEARD_AMP);
        sndSetStreamOpener(memOpen);
        sndDriverSetOutput(&s_heardOut);
        ASSERT_EQ(sndDriverStart(), 1);
        cmtSetVoiceChannel(nullptr);   // the sound layer's voice channel
    }
    void TearDown() override
    {
        CmtTest::TearDown();
        sndDriverStop();
        sndDriverRelease();
        sndDriverSetOutput(&platAudioFake);
        sndSetStreamOpener(nullptr);
    }
    // Runs `n` match frames, each with the commentary's frame, and returns
    // the loudest sample the driver pulled meanwhile.  A frame lasts until
    // the driver has pulled its sixtieth of a second (two seconds at most):
    // the frame clock and the mix keep one pace however loaded the machine,
    // where a fixed sleep let a late audio thread fall behind or an
    // oversleeping test run ahead of it.
    static int32_t listen(int n)
    {
        s_heard.peak = 0;
        int32_t before = s_heard.pulled.load();
        for (int i = 0; i < n; i++) {
            sndCommentarySessionUpdate();
            sndDriverFrame();
            int32_t due = before + (i + 1) * s_heard.rate.load() / 60;
            auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            while (s_heard.pulled.load() < due && std::chrono::steady_clock::now() < limit)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_GT(s_heard.pulled.load(), before) << "the driver pulled nothing";
        return s_heard.peak.load();
    }
};

TEST_F(CmtHeard, SayIsHeardOnTheDummyDriver)
{
    EXPECT_STREQ(platAudioSdl()->driverName(), "dummy");
    EXPECT_EQ(listen(6), 0);   // nothing said: silence
    EXPECT_EQ(cmtVoiceBusy(), 0);

    ASSERT_EQ(cmtSay(G_THREE, 0, 0), 1);
    EXPECT_EQ(cmtVoiceBusy(), 0);   // queued: spoken by the commentary frame
    sndCommentarySessionUpdate();
    EXPECT_EQ(cmtVoiceBusy(), 1);
    EXPECT_EQ(cmtVoiceRemaining(), HEARD_CLIP_FRAMES * SND_VOICE_UNITS_PER_FRAME);
    EXPECT_GT(listen(10), HEARD_LOUD);
    EXPECT_EQ(cmtVoiceBusy(), 1);

    // The clip ends on the frame clock and the channel falls silent.
    int32_t tail = listen(HEARD_CLIP_FRAMES - 10);
    EXPECT_EQ(cmtVoiceBusy(), 0);
    EXPECT_GT(tail, HEARD_LOUD);
    EXPECT_EQ(listen(6), 0);
}

// A goal of the match, from the in-play watcher to the first shout, is heard:
// the goal group's clip reaches the driver.
TEST_F(CmtHeard, AGoalIsHeard)
{
    std::vector<CmtGroupSource> groups(CMT_GROUPS, CmtGroupSource{{100, 100, 100}, {}});
    groups[679] = {{100, 100, 100}, {{PhraseStep{cdMake(0, 0, 0, 0, 0, HEARD_CLIPS[0]), 0, 0}}}};
    CmtTable t;
    std::string err;
    ASSERT_TRUE(cmtTableBuild(groups, &t, &err)) << err;
    *cmtTableOf(0) = std::move(t);
    cmtFlagSet(0, 0);
    cmtPhrasesResetAll();
    motPlayers[9].team = 0;
    matchState.kickerId = 9;
    matchStats.team[0].word[0] = 1;
    cmtStateSet(0, CMT_PH_INPLAY);
    cmtPendingClear();
    cmtIpPhaseWatchStart();
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_GOAL);
    sndCommentarySessionUpdate();   // the watcher's frame: the goal is seen, nothing said yet
    EXPECT_EQ(cmtStateGet(0), CMT_PH_GOAL);
    EXPECT_EQ(cmtVoiceBusy(), 0);
    EXPECT_GT(listen(10), HEARD_LOUD);
    EXPECT_EQ(cmtVoiceBusy(), 1);
}

// A shot of the match from inside the box, from the touch the in-play
// phase records to the shot watcher's remark, is heard.
TEST_F(CmtHeard, AShotIsHeard)
{
    std::vector<CmtGroupSource> groups(CMT_GROUPS, CmtGroupSource{{100, 100, 100}, {}});
    groups[397] = {{100, 100, 100}, {{PhraseStep{cdMake(0, 0, 0, 0, 0, HEARD_CLIPS[1]), 0, 0}}}};
    CmtTable t;
    std::string err;
    ASSERT_TRUE(cmtTableBuild(groups, &t, &err)) << err;
    *cmtTableOf(0) = std::move(t);
    cmtFlagSet(0, 0);
    cmtPhrasesResetAll();
    motPlayers[9] = PlayerObject{};
    motPlayers[9].id = 9;
    motPlayers[9].posX = 10000.0f;
    matchState.lastTouchers[0] = 9;
    matchState.kickOrigin = 4;
    ballObject.contactKind = 4;
    cmtStateSet(0, CMT_PH_INPLAY);
    cmtPendingClear();
    cmtInPlayChooserStart(1);
    sndCommentarySessionUpdate();   // the touch: the shot watcher joins the pending list
    EXPECT_EQ(cmtPendingHas(cmtShotWatch), 0) << "and has run on the same frame";
    EXPECT_GT(listen(10), HEARD_LOUD);
}

}  // namespace
