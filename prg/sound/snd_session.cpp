// The sound layer's commentary session: one record and the five operations
// of the session that runs.
#include "prg/sound/sound.h"

namespace {

SndSessionRecord     s_session;
const SndSessionOps *s_ops;
const SndSessionOps *s_commentaryOps;

// The active mark gates every operation, so a start has to set it before operation 0 and an end
// may clear it only after operation 4.
void runOp(int32_t k)
{
    if (s_session.active && s_ops && s_ops->op[k])
        s_ops->op[k]();
}

}  // namespace

void sndSetCommentaryOps(const SndSessionOps *ops) { s_commentaryOps = ops; }

// Used by sndMatchAudioRegister.
void sndCommentarySessionStartRegistered(void)
{
    if (s_commentaryOps)
        sndCommentarySessionStart(s_commentaryOps);
}

void sndCommentarySessionStart(const SndSessionOps *ops)
{
    // A start during a running session is ignored, and the running session keeps its own table.
    if (s_session.active)
        return;
    // endCount is not cleared here or at the end, so it carries on from one session to the next.
    s_session.active = 1;
    s_session.replayEnd = 0;
    s_session.handOff = 0;
    s_ops = ops;
    runOp(0);
}

void sndCommentarySessionOp1(void) { runOp(1); }
void sndCommentarySessionOp2(void) { runOp(2); }
void sndCommentarySessionUpdate(void) { runOp(3); }

void sndCommentarySessionEnd(void)
{
    if (!s_session.active)
        return;
    // Run first, while the session is still active and its two marks can still be read.
    runOp(4);
    s_session.active = 0;
    s_session.replayEnd = 0;
    s_session.handOff = 0;
    s_ops = nullptr;
}

int32_t sndSessionHandOffGet(void) { return s_session.handOff; }
void sndSessionHandOffSet(int32_t v) { s_session.handOff = uint8_t(v); }
int32_t sndSessionReplayEndGet(void) { return s_session.replayEnd; }
void sndSessionReplayEndSet(int32_t v) { s_session.replayEnd = uint8_t(v); }
// The replay's end and the commentary share one byte.
void sndReplayEndedSet(int32_t value) { s_session.replayEnd = uint8_t(value); }
// The counter is one byte and goes from 255 back to 0.
void sndSessionEndCountInc(void) { s_session.endCount++; }
int32_t sndSessionEndCount(void) { return s_session.endCount; }
SndSessionRecord *sndSessionRecord(void) { return &s_session; }
