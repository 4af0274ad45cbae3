// What the goal's remark selectors share: the goal as they see it.
#pragma once

#include "prg/commentary/cmt_local.h"
#include "prg/commentary/cmt_play.h"

#include "prg/motion/actor.h"

// The goal: the subject side (the side it counts for), the other side, the
// subject side's lead after it, the minute and whether the period's
// regular time is over.  While the selectors run, the previous goal's
// time, minute, side and scorer key are still in the context.
struct CmtGoalView {
    int32_t side, other, lead, minute;
    bool    regularOver;
};
CmtGoalView cmtGoalView(void);
// The scorer as the goal's start found him (the offside goal's is the
// match's scorer byte).
const PlayerObject &cmtGoalScorer(void);

// A proposal of several groups said in order, and its priority: the lower
// number wins, the earlier candidate keeping ties.
struct CmtProposal {
    int32_t groups[3];
    int32_t count;
    int32_t priority;
};
