// The whole goal scene with a forced celebration kind, as the celebration
// tests play it (celebration_test.cpp), read the way the performance tests
// judge it: when the scene ended, and who stood frozen on a finished clip.
// Each (kind, seed, rate) is played once per test program and shared.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

struct CelebLoopResult {
    int endFrame = -1;   // celebration frame at which the replay phase began
    std::vector<std::string> faults;
};

// The last celebration frame a scene may end on: the end test passes at
// frame 15 s at the latest and takes the fade's first step of 16; 15 more
// frames reach full black and the next frame begins the replay, so a scene
// ended by time shows frame 15 s + 17 (the goal scene test's bound of
// 15 s + 16 + 2 is kept).
inline int celebLoopLimit(int fps) { return 15 * fps + 16 + 2; }

// Per actor, the sub-state and finished clip he has stood on and for how
// many frames; two seconds of it is a fault.
struct FrozenWatch {
    struct Actor {
        int sub = -1;
        uint16_t motion = 0;
        int frames = 0;
    } actor[23];
    void frame(int fps, CelebLoopResult *r)
    {
        for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
            const PlayerObject &p = motPlayers[id];
            if (p.actState != ACT_ST_CELEBRATION || p.actSub == 0)
                continue;
            const MotionInstance *mi = p.motion.get();
            Actor &w = actor[id];
            // 132 is the conceding side's idle: a player stands there on a
            // held stand clip by design until a look, a turn or a gesture
            // moves him on.
            bool stuck = p.actSub != 132 && motIsFinished(mi) && !motIsCyclic(mi->motionId);
            if (!stuck || w.sub != p.actSub || w.motion != mi->motionId) {
                w = {p.actSub, mi->motionId, 0};
                continue;
            }
            if (++w.frames == 2 * fps)
                r->faults.push_back("actor " + std::to_string(id) + " frozen in sub-state " +
                                    std::to_string(p.actSub) + " with clip " + std::to_string(mi->motionId) +
                                    " finished");
        }
    }
};

// After the scene: the dispatcher's own count (an actor put in a code
// without a handler by any routine, on any frame) and the scene's end.
inline void celebLoopEnd(uint32_t noHandlerFrames, CelebLoopResult *r)
{
    if (noHandlerFrames)
        r->faults.push_back(std::to_string(noHandlerFrames) + " frames in sub-states without a handler");
    if (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_REPLAY)
        r->endFrame = int(phsRecords.celebClock.frame);
    if (r->endFrame < 0 || r->endFrame > celebLoopLimit(gameSettings.frameRate))
        r->faults.push_back("scene ended at frame " + std::to_string(r->endFrame));
}

// The scene of `kind` from `seed` at `fps` (60 or 50), at the default
// computer level; played on the first call.
const CelebLoopResult &celebSceneLoop(uint8_t kind, uint32_t seed, int fps);
