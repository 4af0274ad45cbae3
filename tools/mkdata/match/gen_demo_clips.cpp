// mkdata step for the attract cycle's recorded demonstration clips: seeded
// computer matches of our own engine are played headless, and the last 300
// frames of play before each shot or goal (and a moment after it) are kept
// as a ring image in the playback form, oldest frame first, so that every
// build makes the same 80 files.
#include "tools/mkdata/mkdata.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "fs/loader.h"
#include "prg/camera/demo_player.h"
#include "prg/match/core/records.h"
#include "prg/match/record/replay_ring.h"
#include "prg/match/rules/rules.h"
#include "tools/match_runner/cpu_match.h"
#include "tools/match_runner/event_counts.h"

namespace {

enum : uint32_t {
    CLIP_COUNT = 80,
    FIRST_SEED = 1,
    LAST_SEED = 64,
    MATCH_FRAMES = 36000,     // ten minutes of play per seed at most
    AFTER_EVENT_FRAMES = 45,  // the ball's flight after the shot stays in the clip
    MIN_RECORDED = 180,       // shorter stretches of play make no clip
    FPS = 60,
    BALL_STEP_MAX = 600,      // the ball's largest move in one frame of play
};

struct ClipRecorder {
    std::vector<std::vector<uint8_t>> clips;
    int32_t events = 0;       // shots and goals so far
    uint32_t dueAt = 0;       // the frame the pending clip is kept at, 0 none
};

int32_t eventsSoFar()
{
    EventCounts c = runnerEventCounts();
    return c.shots[0] + c.shots[1] + mtTeamScore(0, 0) + mtTeamScore(1, 0);
}

void ringRestart()
{
    rplClearBuffer();
    matchState.stoppageHold = 1;   // the recorder armed
}

int32_t recordedFrames(const ReplayRing &ring)
{
    int32_t n = 0;
    for (const ReplayFrame &f : ring.frame)
        n += rplFrameRecorded(f) ? 1 : 0;
    return n;
}

// A ring whose ball leaps between two recorded frames holds a placement,
// not play: a foul scene keeps the recorder running until the free kick's
// delay ends, so the ball's move to the free-kick spot is recorded too.
bool ballLeaps(const ReplayRing &ring)
{
    const ReplayFrame *last = nullptr;
    for (const ReplayFrame &f : ring.frame) {
        if (!rplFrameRecorded(f))
            continue;
        if (last)
            for (int32_t a = 0; a < 3; a += 2)
                if (std::abs(f.ball[a] - last->ball[a]) > int32_t(BALL_STEP_MAX))
                    return true;
        last = &f;
    }
    return false;
}

// The live ring in the playback form, its oldest frame at index 0.
bool keepClip(ClipRecorder &rec)
{
    static ReplayRing live, out;
    live = *rplRing();
    uint16_t last = rplCursor.lastRecorded;
    rplRingToPlayback(&live, last);
    rplRingReset(&out);
    out.recorded = 1;
    for (int32_t i = 0; i < RPL_FRAMES; i++)
        out.frame[i] = live.frame[(last + 1 + i) % RPL_FRAMES];
    if (recordedFrames(out) < int32_t(MIN_RECORDED) || ballLeaps(out))
        return false;
    ReplayRing checked = out;
    if (rplImageCheck(&checked) != 0)
        return false;
    std::vector<uint8_t> bytes(RPL_IMAGE_BYTES);
    std::memcpy(bytes.data(), &out, RPL_IMAGE_BYTES);
    rec.clips.push_back(std::move(bytes));
    return true;
}

void onFrame(uint32_t frame, void *ctx)
{
    ClipRecorder &rec = *static_cast<ClipRecorder *>(ctx);
    if (rec.clips.size() >= CLIP_COUNT)
        return;
    int32_t events = eventsSoFar();
    if (events > rec.events && rec.dueAt == 0)
        rec.dueAt = frame + AFTER_EVENT_FRAMES;
    rec.events = events;
    if (rec.dueAt != 0 && frame >= rec.dueAt) {
        rec.dueAt = 0;
        keepClip(rec);
        ringRestart();
    }
}

bool genDemoClips(MkOut &out)
{
    ClipRecorder rec;
    for (uint32_t seed = FIRST_SEED; seed <= LAST_SEED && rec.clips.size() < CLIP_COUNT; seed++) {
        if (!runnerCpuMatchStart(seed, FPS))
            return false;
        rec.events = eventsSoFar();
        rec.dueAt = 0;
        ringRestart();
        static CpuMatchReport report;
        runnerCpuMatchPlay(MATCH_FRAMES, &report, onFrame, &rec);
    }
    if (rec.clips.size() < CLIP_COUNT) {
        mkError("the seeded matches gave %zu demonstration clips of %u", rec.clips.size(), unsigned(CLIP_COUNT));
        return false;
    }
    for (uint32_t i = 0; i < CLIP_COUNT; i++) {
        MkBlock block;
        block.bytes = std::move(rec.clips[i]);
        block.pack = MK_PACK_ZLIB;
        mkAddEntry(out, "0_TEXT.AFS", fsFileIndex(RPL_DEMO_FIRST_CLIP + i), std::move(block));
    }
    return true;
}

}  // namespace

MKDATA_STEP("demonstration clips", genDemoClips);
