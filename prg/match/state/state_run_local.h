// The run to the movement target (action state 7), shared by state_run.cpp
// (the start, the run, the gaits and run-ins of sub-state 1) and
// state_run_subs.cpp (standing and watching, the sprint, arrival, run-ins
// and pivots, facing the ball and turning about): the frame values, the
// small steps both use, and the sub-state handlers the run calls.
#pragma once

#include "prg/match/act/act.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_loco_inl.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/restart/restart.h"
#include "prg/match/standin/stand_states.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/locomotion.h"

using namespace loco;

struct ActRunFrame {
    uint32_t D, B;
    int32_t  K, L, I, m;
};

static inline int32_t tired(const PlayerObject *p, int32_t base) { return base - 12 * p->tiredness; }
static inline bool goalHigh(const PlayerObject *p) { return p->act.runSpeedGoal > tired(p, 4864); }

static inline void recompute(const PlayerObject *p, ActRunFrame *f)
{
    f->I = d8(f->K, f->L);
    f->m = d16(p->facing, f->K);
}

// The angle refresh of alternate frames.
static inline void refresh(PlayerObject *p, ActRunFrame *f, bool both)
{
    bool own = (gameSettings.matchFrame & 1) == (p->id & 1u);
    if (own || both) {
        p->act.targetAngle = actAngleToTarget(p);
        f->K = static_cast<uint16_t>(p->act.targetAngle);
    } else {
        f->K = static_cast<uint16_t>(p->act.targetAngle);
    }
    if (own) {
        f->L = p->act.lookAngle;
    } else {
        f->L = p->ballAngle;
        p->act.lookAngle = p->ballAngle;
    }
    recompute(p, f);
}

static inline void frameEnd(PlayerObject *p)
{
    mtPlayerMoveStep(p);
    actRunExitCheck(p);
}

// facing moves by s x turnStep toward the goal, stopping there when within a step.
static inline void turnByStep(PlayerObject *p, uint16_t goal)
{
    if (d16(p->facing, goal) <= p->turnStep)
        p->facing = goal;
    else
        p->facing = static_cast<uint16_t>(p->facing + sense(p) * p->turnStep);
}

static inline bool aiWantsRestart(const PlayerObject *p, uint32_t D)
{
    return D >= 0x40000 && (p->aiPartnerId != 0 || p->act.aiAssign != 0 || p->aiRunMode > 4) &&
           actMotionInterruptible(p);
}

static inline void startFresh(PlayerObject *p, uint16_t id, int32_t m, int32_t mirror, int32_t K)
{
    p->turnStep = static_cast<uint16_t>(m / actClipFramesLess(id, 2));
    setMirror(p, mirror);
    p->act.turnHeading = static_cast<uint16_t>(K);
}

// The sprint test of a dash gait: 1 when the sprint started.
static inline int32_t sprintTest(PlayerObject *p, ActRunFrame *f)
{
    if (p->heading == p->facing && f->D > 0x24000 && d8(p->heading, f->K) <= 10 && p->speed >= tired(p, 5376)) {
        p->waitFrames = gameSettings.frameRate;
        p->actSub = 7;
        return 1;
    }
    return 0;
}

// The sub-states of standing, the sprint, arrival, run-ins and pivots, and
// moving while facing the ball (state_run_subs.cpp).
void actRunSubStand4(PlayerObject *p, ActRunFrame *f);
void actRunSubStand5(PlayerObject *p, ActRunFrame *f);
void actRunSubTurnOnSpot(PlayerObject *p, ActRunFrame *f);
void actRunSubSprint(PlayerObject *p, ActRunFrame *f);
void actRunSubSprintWindDown(PlayerObject *p, ActRunFrame *f);
void actRunSubSprintTurn(PlayerObject *p);
void actRunSubArrive10(PlayerObject *p);
void actRunSubArrive11(PlayerObject *p, ActRunFrame *f);
void actRunSubRunIn13(PlayerObject *p, ActRunFrame *f);
void actRunSubRunIn23(PlayerObject *p, ActRunFrame *f);
void actRunSubRunIn27(PlayerObject *p, ActRunFrame *f);
void actRunSubRunIn64(PlayerObject *p, ActRunFrame *f);
void actRunSubRunIn128(PlayerObject *p, ActRunFrame *f);
void actRunSubBackOff(PlayerObject *p, ActRunFrame *f);
void actRunSubTurnAbout48(PlayerObject *p);
void actRunSubTurnAbout49(PlayerObject *p);
