// The save operations of a match: the replay save the player asks for
// during play (and its training variant), and the option file's save when
// the match changed options.
#include "prg/matchflow/matchflow.h"

#include "prg/camera/replay_play.h"
#include "prg/data/save_ctrl.h"
#include "prg/match/core/match.h"
#include "prg/match/record/replay_kind.h"
#include "prg/matchflow/mf_pending.h"

namespace {

// Replay-save states: 2 a save was asked for, 3 done.
enum : uint8_t { SAVE_ASKED = 2, SAVE_DONE = 3, TRAINING_SAVING = 2 };
enum : int32_t { OP_REPLAY_SAVE = 21, OP_OPTIONS_SAVE = 41 };

uint8_t s_offerStep, s_trainingStep;

// The option save's step is the phase byte.
uint8_t seq() { return mtPhaseStateGet()[MT_LEVEL_PHASE]; }
void    seqSet(uint8_t v) { mtPhaseSet(MT_LEVEL_PHASE, v); }

}  // namespace

void mflReplaySaveOfferStep()
{
    if (rplSaveStateGet() != SAVE_ASKED)
        return;
    switch (s_offerStep) {
    case 0:
        // A refused request still moves on: the run then reports the end.
        savOpStart(OP_REPLAY_SAVE, rplViewerPort());
        s_offerStep = 1;
        return;
    case 1:
        if (savOpRun())
            s_offerStep = 2;
        return;
    case 2:
        rplSaveStateSet(SAVE_DONE);
        s_offerStep = 0;
        return;
    default:
        s_offerStep = 0;
        return;
    }
}

uint8_t mflReplaySaveStep()
{
    if (rplSaveStateGet() == SAVE_ASKED) {
        if (s_trainingStep == 0) {
            savOpStart(OP_REPLAY_SAVE, rplViewerPort());
            trnSubModeSet(TRAINING_SAVING);
            s_trainingStep = 1;
        } else {
            rplSaveStateSet(SAVE_DONE);
            s_trainingStep = 0;
        }
    }
    return rplSaveStateGet();
}

int32_t mflSaveChangedOptionsStep()
{
    switch (seq()) {
    case 0:
        seqSet(savOptionsChanged() ? 1 : 3);
        return 0;
    case 1:
        seqSet(savOpStart(OP_OPTIONS_SAVE, 0) ? 2 : 3);
        return 0;
    case 2:
        if (savOpRun())
            seqSet(3);
        return 0;
    case 3:
        return 1;
    default:
        seqSet(0);
        return 0;
    }
}
