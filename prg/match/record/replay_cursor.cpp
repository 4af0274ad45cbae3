// The replay cursor's moves through the clip in eighth-frames: slow
// motion, pausing, stepping and rewinding are all moves of 0-8 eighths a
// game frame.  The five neighbour frames never leave the clip.
#include "prg/match/record/replay_ring.h"

#include "prg/match/core/records.h"
#include "prg/match/present/look.h"
#include "prg/match/present/trail.h"
#include "prg/scene/scene.h"

// Moves the replay through its clip and answers where it stands. The position is the ring frame in
// matchState.replayFrame plus rplCursor.sub, the eighths 0 to 7 within it. rplAdvance notes the
// origin, moves, then rebuilds the neighbour frames; rplSeekFrame reaches its target through the
// same path, and rplPlaybackPosition measures from that origin.
ReplayPlayback rplPlay;

namespace {

constexpr int32_t kUpdateModePlayback = 2;
constexpr uint8_t kIdleSeconds = 4;

uint16_t index() { return uint16_t(matchState.replayFrame % RPL_FRAMES); }
void     indexSet(uint16_t i) { matchState.replayFrame = uint16_t(i % RPL_FRAMES); }

// At 60 frames a second this is 240; the product has to fit a byte.
void idleReload() { rplPlay.idle = uint8_t(kIdleSeconds * gameSettings.frameRate); }

// Neighbours of the current frame, held inside the clip.
void clipNeighbours()
{
    ReplayCursor &c = rplCursor;
    uint16_t i = index();
    rplNeighboursAround(i);
    uint16_t *k = c.near;
    // With a clip of 10 to 20, frame 11 would have 9 and 10 before it; the 9 becomes 10. At an end
    // frame both outer neighbours repeat it.
    if (i == c.clipStart) {
        k[0] = k[1] = i;
    } else if (k[1] == c.clipStart) {
        k[0] = c.clipStart;
    }
    if (i == c.clipEnd) {
        k[3] = k[4] = c.clipEnd;
    } else if (k[3] == c.clipEnd) {
        k[4] = c.clipEnd;
    }
}

void forward(int32_t e)
{
    ReplayCursor &c = rplCursor;
    if (index() == c.clipEnd) {
        c.sub = 0;
        return;
    }
    if (c.sub + e < 8) {
        c.sub = uint8_t(c.sub + e);
        return;
    }
    // From sub 6 a move of 5 makes 11: the next frame, 3 eighths in. The end frame is held at sub
    // 0.
    c.sub = uint8_t((c.sub + e) % 8);
    indexSet(rplNext(index()));
    idleReload();
    if (index() == c.clipEnd)
        c.sub = 0;
}

void backward(int32_t e)
{
    ReplayCursor &c = rplCursor;
    if (c.sub - e >= 0) {
        c.sub = uint8_t(c.sub - e);
        return;
    }
    if (index() == c.clipStart) {
        c.sub = 0;
        return;
    }
    // The remainder of a negative number is negative in C++, hence the + 8: sub 2 less 5 is -3 and
    // becomes 5 in the previous frame.
    c.sub = uint8_t(((c.sub - e) % 8 + 8) % 8);
    indexSet(rplPrev(index()));
    idleReload();
}

}  // namespace

uint16_t rplPosition() { return uint16_t(index() * 8 + rplCursor.sub); }

int32_t rplInClip(uint16_t i)
{
    uint16_t s = rplCursor.clipStart, e = rplCursor.clipEnd;
    if (s <= e)
        return i >= s && i <= e;
    // The clip runs across the ring's end: from 280 to 20, frames 290 and 5 are inside and 100 is
    // not.
    return i >= s || i <= e;
}

void rplAdvance(uint8_t n, uint8_t back, int32_t doubling)
{
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++)
        motPlayers[id].replay.updateMode = kUpdateModePlayback;
    if (n > 8)
        return;
    ReplayCursor &c = rplCursor;
    c.origin = rplPosition();
    int32_t e = doubling == 1 ? 2 * n : n;
    mtReplayStepSet(uint32_t(e));
    // The steps needed to cross one frame, rounded up, plus one: 3 eighths a step give 4, a paused
    // replay 9.
    int32_t trail = e == 0 ? 9 : (8 + e - 1) / e + 1;
    trailHoldSet(uint32_t(trail > 10 ? 10 : trail));
    if (back)
        backward(e);
    else
        forward(e);
    clipNeighbours();
    objEnableAnimation(!back && n >= 1);
}

void rplSeekFrame(uint16_t target)
{
    target = uint16_t(target % RPL_FRAMES);
    if (!rplInClip(target))
        return;
    rplCursor.sub = 0;
    // The start frame is approached backwards from its successor, since the frame before it is
    // outside the clip.
    if (target == rplCursor.clipStart) {
        indexSet(rplNext(target));
        rplAdvance(8, 1, 0);
    } else {
        indexSet(rplPrev(target));
        rplAdvance(8, 0, 0);
    }
    // A seek that lands on the clip's one frame leaves the index on it.
    indexSet(target);
    clipNeighbours();
}

int32_t rplPlaybackPosition()
{
    const ReplayCursor &c = rplCursor;
    int32_t p = int32_t(rplPosition()) - int32_t(c.origin);
    if (c.clipStart > c.clipEnd) {
        // If origin and position lie on different sides of the ring's end, the plain difference is
        // off by a whole ring, which is added or taken away here.
        uint16_t originFrame = uint16_t(c.origin / 8);
        bool originLate = originFrame >= c.clipStart, nowLate = index() >= c.clipStart;
        if (originLate && !nowLate)
            p += RPL_EIGHTHS;
        else if (!originLate && nowLate)
            p -= RPL_EIGHTHS;
    }
    return p;
}
