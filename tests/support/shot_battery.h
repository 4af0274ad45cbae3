// The shot battery: seeded shots from random points in and around the home
// keeper's box at the keeper of the match fixture (the runner's set-up, play
// in phase 1).  Every shot starts from a fresh stance on the line (every
// fourth with the keeper off the goal's centre) with the other players out
// of play; the match is ticked until the shot has an
// outcome and the keeper has settled (or a time limit).  Each shot records
// every keeper state entered, how long it lasted and the motion it played,
// and the outcome: held, parried, goal or wide.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/kick.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/ball/predict.h"
#include "prg/match/core/records.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

enum ShotOutcome : uint8_t { SHOT_HELD, SHOT_PARRIED, SHOT_GOAL, SHOT_WIDE };

struct ShotStateSpan {
    uint8_t  state;
    uint16_t sub;      // sub-state at entry
    uint16_t motion;   // motion running at the end of the first frame
    uint32_t frames;   // frames spent in the state
    float    motionFrames; // the first frame's motion length in game frames
    bool operator==(const ShotStateSpan &) const = default;
};

struct ShotRecord {
    float x, z;            // where the shot was struck
    int32_t speed, dir;
    float vert;
    ShotOutcome outcome;
    bool playStopped;      // the shot ended with a stoppage (goal, out of play)
    std::vector<ShotStateSpan> spans;
    bool operator==(const ShotRecord &) const = default;
};

// The keeper's waiting states, where he may stay as long as play lets him.
inline bool shotWaitingState(uint8_t s) { return s == 129 || s == 130 || s == 0 || s == 24 || s == 253; }

namespace shot_battery_detail {

// The battery's own draws, apart from the match random channel.
struct Lcg {
    uint32_t v;
    uint32_t next()
    {
        v = v * 1664525u + 1013904223u;
        return v >> 8;
    }
    float range(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(next() & 0xffff) / 65535.0f; }
};

// Height of the predicted path where it reaches the goal line (0 when it
// stops short).
inline float heightAtLine()
{
    for (int i = 0; i < BALL_PRED_FRAMES; i++)
        if (ballObject.predX[i] < -13440.0f)
            return ballObject.predY[i];
    return 0.0f;
}

inline void strike(int32_t speed, int32_t dir, float vert, uint8_t kicker)
{
    ballObject.speed = speed;
    ballObject.direction = static_cast<uint16_t>(dir);
    ballObject.vertSpeed = vert;
    ballObject.state = (vert != 0.0f || ballObject.posY < -28.0f) ? BALL_FLIGHT : BALL_ROLL;
    ballTouchRecord(kicker);
    ballContactKindSet(5);
    matchState.touchCount = 0;
    ballPredictPath(BALL_PRED_FRAMES);
}

inline void placeBall(float x, float z)
{
    ballObject.posX = ballObject.prevPosX = x;
    ballObject.posY = ballObject.prevPosY = -28.0f;
    ballObject.posZ = ballObject.prevPosZ = z;
    ballObject.speed = 0;
    ballObject.vertSpeed = 0.0f;
    ballObject.spin = 0;
    ballObject.curveCount = 0;
    ballObject.state = BALL_ROLL;
}

// The fresh start of a shot: play in phase 1, the keeper on his line, the
// others out of play.  With `offCentre` he stands 450 to 750 across the goal
// from its centre, as a keeper who was covering a ball out wide stands, so
// that shots come wide of where he is as well as at him.
inline void resetPlay(Lcg &r, bool offCentre = false)
{
    mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    mtPhaseSet(MT_LEVEL_STEP, 0);
    matchState.ballOwnerId = 0;
    matchState.ballHolderId = 0;
    // No offside call, no whistle pending, and time on the clock.
    matchState.pendingStop = 0x7fff;
    matchState.offsideWindow = 0x7fff;
    matchState.periodFramesLeft = 600u * 60u;
    for (int id = 0; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        if (id == 1)
            continue;
        p->motion->live = 0;
        p->posX = 0.0f;
        p->posZ = id < 12 ? 9000.0f : -9000.0f;
        p->speed = 0;
        p->actState = ACT_ST_STAND;
        p->actSub = 0;
    }
    PlayerObject *k = &motPlayers[1];
    k->motion->live = 1;
    k->posX = -13250.0f + r.range(0.0f, 300.0f);
    k->posZ = r.range(-300.0f, 300.0f);
    if (offCentre)
        k->posZ = std::copysign(450.0f + std::fabs(k->posZ), k->posZ);
    k->posY = 0.0f;
    // His stand point is where he now stands, as when he takes the stance
    // in play: left from the shot before, a rush he enters at once (which
    // runs to the stand point he holds) sends him back across the box to
    // where the last shot left him.
    k->keeper.standX = std::trunc(k->posX);
    k->keeper.standZ = std::trunc(k->posZ);
    k->keeper.stanceMode = 0;
    k->velX = k->velY = k->velZ = 0.0f;
    k->speed = k->motionSpeed = 0;
    k->facing = k->heading = k->targetFacing = k->aimDir;
    k->actState = ACT_ST_GK_READY;
    k->actSub = 0;
    k->kickFollowFrames = 0;
    k->keeper.reactFrames = 0;
    k->keeper.stateCountdown = 0;
    k->aiWork[0] = 0;
    motStart(k->motion.get(), MOT_ID_REST, 0.0f);
}

}  // namespace shot_battery_detail

// A penalty from the home keeper's spot toward zone `zone` (the kicker's
// aim: 2 and 5 on the keeper's -z side, 0 and 3 on his +z side, 2 and 0
// high, 5 and 3 low, 1 and 4 central); the keeper answers at the strike.
inline void shotPenaltyStrike(ShotRecord &rec, shot_battery_detail::Lcg &r, int zone, uint8_t kicker)
{
    using namespace shot_battery_detail;
    rec.x = -13440.0f + 2816.0f;
    rec.z = 0.0f;
    float side = zone == 2 || zone == 5 ? -1.0f : zone == 0 || zone == 3 ? 1.0f : 0.0f;
    float tz = side * r.range(300.0f, 850.0f) + (side == 0.0f ? r.range(-250.0f, 250.0f) : 0.0f);
    bool high = zone == 2 || zone == 0;
    rec.speed = static_cast<int32_t>(r.range(22000.0f, 30000.0f));
    rec.dir = mtAngleTo(rec.x, rec.z, -13440.0f, tz) & 0xffff;
    rec.vert = high ? -r.range(900.0f, 1500.0f) : zone == 1 || zone == 4 ? -r.range(0.0f, 900.0f) : 0.0f;
    rec.vert = std::round(rec.vert);
    placeBall(rec.x, rec.z);
    strike(rec.speed, rec.dir, rec.vert, kicker);
    ballContactKindSet(9);
    matchState.penaltyAimZone = static_cast<uint8_t>(zone);
    matchState.secondActorId = 1;
    mtKeeper.penaltyDiveSetup();
}

// Fires `count` shots with the draws of `seed`; each runs at most
// `maxFrames` frames after the strike.  With `penalties` every shot is a
// penalty kick instead.
inline std::vector<ShotRecord> shotBatteryRun(uint32_t seed, int count, int maxFrames = 480, bool penalties = false)
{
    using namespace shot_battery_detail;
    Lcg r{seed * 2654435761u + 1u};
    mtRandomSeedSet(seed);
    std::vector<ShotRecord> out;
    PlayerObject *k = &motPlayers[1];
    const uint8_t kicker = 20;
    for (int n = 0; n < count; n++) {
        // Every fourth shot finds the keeper off centre, so that some come wide
        // of him (his side leap); a penalty keeper stands on the centre.
        resetPlay(r, !penalties && n % 4 == 2);
        ShotRecord rec{};
        if (penalties) {
            shotPenaltyStrike(rec, r, n % 6, kicker);
        } else {
            // Draw until the shot reaches the goal line at the height drawn (a
            // ball that stops short or cannot rise that high is drawn again).
            float hi = 0.0f;
            for (bool fits = false; !fits;) {
                rec.x = r.range(-12700.0f, -7800.0f);
                rec.z = r.range(-6200.0f, 6200.0f);
                float tz = r.range(-1300.0f, 1300.0f);
                float th = r.range(0.0f, 950.0f);
                rec.speed = static_cast<int32_t>(r.range(12288.0f, 36000.0f));
                rec.dir = mtAngleTo(rec.x, rec.z, -13440.0f, tz) & 0xffff;
                // The vertical speed that brings the ball over the line at height th.
                float lo = -12000.0f;
                hi = 0.0f;
                for (int i = 0; i < 14; i++) {
                    float mid = 0.5f * (lo + hi);
                    placeBall(rec.x, rec.z);
                    strike(rec.speed, rec.dir, mid, kicker);
                    if (-heightAtLine() < th)
                        hi = mid;
                    else
                        lo = mid;
                }
                placeBall(rec.x, rec.z);
                strike(rec.speed, rec.dir, std::round(hi), kicker);
                bool reaches = false;
                for (int i = 0; i < BALL_PRED_FRAMES && !reaches; i++)
                    reaches = ballObject.predX[i] < -13440.0f;
                fits = reaches && std::fabs(-heightAtLine() - th) < 120.0f;
            }
            // Every third shot has an attacker waiting in front of the goal.
            if (n % 3 == 0) {
                PlayerObject *a = &motPlayers[18];
                a->motion->live = 1;
                a->posX = r.range(-13100.0f, -12000.0f);
                a->posZ = r.range(-900.0f, 900.0f);
                a->facing = a->heading = a->aimDir;
            }
            rec.vert = std::round(hi);
            placeBall(rec.x, rec.z);
            strike(rec.speed, rec.dir, rec.vert, kicker);
        }

        bool touched = false, decided = false;
        int beyond = 0;
        uint8_t last = 255;
        for (int f = 0; f < maxFrames; f++) {
            mtMatchTick();
            uint8_t st = k->actState;
            if (st != last || rec.spans.empty()) {
                MotionInstance *mi = k->motion.get();
                float len = mi->rate > 0.0f ? static_cast<float>(motFrameCount(mi->motionId)) / mi->rate : 0.0f;
                rec.spans.push_back({st, k->actSub, mi->motionId, 0, len});
                last = st;
            }
            rec.spans.back().frames++;
            touched = touched || matchState.lastTouchers[0] == 1;
            int32_t ph = mtPhaseGet(MT_LEVEL_PHASE);
            if (!decided) {
                bool overLine = std::fabs(ballObject.posX) > 13465.0f;
                bool inMouth = std::fabs(ballObject.posZ) <= 939.0f && ballObject.posY >= -656.0f;
                if (overLine && inMouth && beyond == 0)
                    beyond = f;
                if (matchState.ballHolderId == 1) {
                    rec.outcome = SHOT_HELD;
                    decided = true;
                } else if (ph == MT_PHASE_GOAL) {
                    rec.outcome = SHOT_GOAL;
                    decided = true;
                } else if (ph != MT_PHASE_IN_PLAY || (overLine && (!inMouth || f > beyond + 90)) ||
                           (ballObject.speed < 0x400 && ballObject.posY > -40.0f && f > 30)) {
                    rec.outcome = touched ? SHOT_PARRIED : SHOT_WIDE;
                    decided = true;
                } else if (matchState.ballOwnerId == 1) {
                    // The keeper has the ball at his feet after his save: with
                    // nobody else on the pitch he may keep it for ever, the
                    // save itself is over.
                    rec.outcome = SHOT_PARRIED;
                    decided = true;
                } else if ((touched || matchState.lastTouchers[0] != kicker) && ballObject.posX > -8500.0f) {
                    // Played away out of the box, by the keeper or off an attacker.
                    rec.outcome = touched ? SHOT_PARRIED : SHOT_WIDE;
                    decided = true;
                }
            }
            // Play stops with the outcome; the keeper's own states run on
            // until he waits again.
            if (decided && ph != MT_PHASE_IN_PLAY) {
                rec.playStopped = true;
                break;
            }
            // The keeper's save is over once the outcome is known and he
            // waits, plays the ball on with his feet (the outfield states
            // below 129) or runs at it (157).
            if (decided && (shotWaitingState(st) || st < ACT_ST_GK_FIRST || st == ACT_ST_GK_RUSH) &&
                rec.spans.back().frames > 1)
                break;
        }
        if (!decided)
            rec.outcome = touched ? SHOT_PARRIED : SHOT_WIDE;
        out.push_back(rec);
    }
    return out;
}
