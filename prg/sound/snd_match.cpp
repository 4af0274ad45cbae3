// Match sound: the slot cue table, the play callback, the four match hooks,
// the cue-sequencing operations and the end-of-period sequence.
#include "prg/sound/sound.h"

namespace {

typedef void (*SndSeqFn)(void);

// An all-zero record means nothing is registered: each pointer and cue is tested before use, and
// sndMatchStateClear goes back to that state.
struct SndMatchSound {
    CueCode            slotCues[SND_MATCH_SLOTS];
    SndPlayFn          play;
    SndMatchSoundHooks hooks;
    uint8_t            hooksSet;
    const SndSeqFn    *seqOps;        // 7 operations, or none
    const SndOp       *goalOps;       // the commentary operations table
    CueCode            endWhistle;    // the end-of-period whistle sounding
    uint32_t           rng;
};

enum { SEQ_OPS = 7 };

SndMatchSound  s_match;
// Kept outside s_match, so the sink survives sndMatchStateClear and is used again at the next
// registration.
SndHooksSinkFn s_hooksSink;

void playCrowd(int32_t i) { sndCrowdLoopPlay(i); }

void hookCommentary(void) { playCrowd(SND_CROWD_SWELL); }
void hookKickOff(void) { playCrowd(SND_CROWD_KICKOFF); }
void hookPhase14(void) { playCrowd(SND_CROWD_ROAR); }
void hookPeriodEnd(void) { playCrowd(SND_CROWD_APPLAUSE); }

void seqKickOff(void) { sndPlay(SND_CUE_WHISTLE_SHORT); }
void seqGoal(void) { playCrowd(SND_CROWD_ROAR); }
void seqRestart(void) { sndPlay(SND_CUE_WHISTLE_SHORT); }
void seqFoul(void) { sndPlay(SND_CUE_WHISTLE_DOUBLE); }
void seqOffside(void) { sndPlay(SND_CUE_WHISTLE_DOUBLE); }
void seqCorner(void) { sndPlay(SND_CUE_WHISTLE_SHORT); }
void seqPeriodEnd(void) { playCrowd(SND_CROWD_APPLAUSE); }

const SndSeqFn s_seqTable[SEQ_OPS] = {
    seqKickOff, seqGoal, seqRestart, seqFoul, seqOffside, seqCorner, seqPeriodEnd,
};

// Plays one of the three goal cheers when stream channel 1 is free.
void goalCrowd(void)
{
    if (sndChannel1Busy())
        return;
    // The shift takes the upper bits because the low bits of such a generator repeat after a short
    // run. From the seed 1 the state becomes 1103527590, the shifted value is 16838, its remainder
    // by 3 is 2, and crowd cue 8 is played.
    s_match.rng = s_match.rng * 1103515245u + 12345u;
    playCrowd(SND_CROWD_GOAL_A + int32_t((s_match.rng >> 16) % 3));
}

const SndOp s_goalOps[1] = {goalCrowd};

}  // namespace

// ---- end-of-period sequence ----
int32_t sndEndPending(void) { return s_match.endWhistle && sndEffectBusy(s_match.endWhistle); }
// No whistle on record counts as ready too.
int32_t sndEndReady(void) { return !sndEndPending(); }

void sndEndPlay(int32_t value)
{
    if (value < 10 || value > 12)
        return;
    // Value 11 gives 0x84090011. A value outside 10 to 12 has already returned, leaving the
    // earlier whistle on record.
    s_match.endWhistle = SND_CUE_WHISTLE_END_BASE + CueCode(value - 10);
    sndPlay(s_match.endWhistle);
}

void sndEndStop(void)
{
    if (s_match.endWhistle)
        sndStop(s_match.endWhistle);
    s_match.endWhistle = 0;
}

void sndSetMatchHooksSink(SndHooksSinkFn fn) { s_hooksSink = fn; }

// The pointer leads into s_match itself, so after sndMatchStateClear a caller that kept it reads
// null hooks.
const SndMatchSoundHooks *sndMatchHooks(void) { return s_match.hooksSet ? &s_match.hooks : nullptr; }

void sndMatchCallbacksRegister(void)
{
    // Slot 16 gets 0x84080010. Slot 9 has no sound and gets 0, which sndMatchSlotPlay takes as
    // silence.
    for (int32_t slot = 0; slot < SND_MATCH_SLOTS; slot++)
        s_match.slotCues[slot] = sndSlotHasSound(slot) ? SND_CUE_SLOT_BASE + CueCode(slot) : 0;
    s_match.play = sndPlay;
    s_match.hooks = SndMatchSoundHooks{{hookCommentary, hookKickOff, hookPhase14, hookPeriodEnd}};
    s_match.hooksSet = 1;
    s_match.goalOps = s_goalOps;
    // The sink is called only here, after the hooks are filled in. One set later receives nothing
    // until the next registration.
    if (s_hooksSink)
        s_hooksSink(&s_match.hooks);
}

void sndMatchSlotPlay(int32_t slot)
{
    if (slot < 0 || slot >= SND_MATCH_SLOTS || !s_match.play || !s_match.slotCues[slot])
        return;
    s_match.play(s_match.slotCues[slot]);
}

void sndSeqOp(int32_t k)
{
    if (!s_match.seqOps || k < 0 || k >= SEQ_OPS || !s_match.seqOps[k])
        return;
    s_match.seqOps[k]();
}

void sndCommentarySessionStartRegistered(void);

void sndMatchAudioRegister(void)
{
    sndCommentarySessionStartRegistered();
    // The reset must precede the start, which otherwise returns early when an earlier match left
    // the started mark set. Neither call runs the director's init operation; that is left to
    // sndAmbienceInit.
    sndAmbienceReset();
    sndAmbienceStart(&sndAmbienceDirector);
    s_match.seqOps = s_seqTable;
    // The fixed seed makes the order of goal cheers the same after each registration.
    s_match.rng = 1;
}

void sndMatchCrowdSelect(void) { sndAmbienceRecord()->programme = 1; }

void sndMatchStateClear(void)
{
    // The whistle has to be stopped before the record is wiped, since its code is kept only there.
    sndEndStop();
    s_match = SndMatchSound{};
}

void sndMatchGoalCueHook(void)
{
    if (s_match.goalOps && s_match.goalOps[0])
        s_match.goalOps[0]();
}

// Answers 1 when the cue was requested and 0 when channel 1 was busy, in which case nothing is
// queued.
int32_t sndEntranceClosingCue(void)
{
    if (sndChannel1Busy())
        return 0;
    sndPlay(SND_CMD_ENTRANCE_CLOSING);
    return 1;
}

// The entrance has no sounds of its own beyond the crowd already running.
void sndEntranceScript(void) {}
