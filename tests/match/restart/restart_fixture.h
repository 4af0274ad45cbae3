// The restart tests' fixture: the actor fixture with the match phase and the
// stoppage spot set by hand.
#pragma once

#include "tests/match/actor_fixture.h"

#include <cmath>
#include <string>
#include <vector>

#include "prg/match/move/act_reach.h"
#include "prg/match/services/ball_svc.h"
#include "prg/match/core/geometry.h"
#include "prg/match/restart/kickoff.h"
#include "prg/match/present/look.h"
#include "prg/match/people/pads.h"
#include "prg/match/people/people.h"
#include "prg/match/restart/restart.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_ai_support.h"
#include "prg/match/restart/throwin.h"
#include "prg/match/restart/wall.h"
#include "prg/scene/scene.h"
#include "prg/match/core/act_states.h"
#include "prg/motion/motion_record.h"

// Writes the global match state directly through static helpers, so a test can enter a restart at
// a chosen phase, step and spot without playing up to it.
class Restart : public ActorTest {
protected:
    // Without a second argument the step becomes 0, replacing whatever step an earlier call left.
    static void phase(uint8_t ph, uint8_t step = 0)
    {
        mtPhaseSet(MT_LEVEL_PHASE, ph);
        mtPhaseSet(MT_LEVEL_STEP, step);
    }
    // Touches matchState alone: ball and actors stay where they were, so place them separately.
    static void stoppage(float x, float z)
    {
        matchState.stoppageX = x;
        matchState.stoppageZ = z;
    }
};
