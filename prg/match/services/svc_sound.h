// What the match asks of the sound system.  The sound system registers its
// table at start-up; tests and the match runner register a recording one.
// With nothing registered the quiet stand-in answers: nothing plays, every
// channel is idle and the end-of-period sequence is always ready, so no match
// step ever waits on sound.
#pragma once

#include <cstdint>

struct MtSoundService {
    void    (*matchSlotPlay)(int32_t slot);        // match sound slot 0-23
    int32_t (*channelBusy)(int32_t channel);       // 1 while stream channel c is not idle
    void    (*seqOp)(int32_t op);                  // cue-sequencing operation 0-6
    void    (*commentarySessionUpdate)();
    void    (*ambienceUpdate)();
    // The end-of-period sequence's four operations.
    int32_t (*endPendingKind6)();                  // 0 when nothing of stream kind 6 is pending
    int32_t (*endReady)();                         // non-zero when the next cue may start
    void    (*endValue)(uint32_t value);           // takes the sequence value 10-12
    void    (*endStop)();
    // A replay ended: the sound layer marks it for the commentary.
    void    (*replayEnded)();
};

// Copies the table; empty entries (and a null table) get the quiet stand-in.
void mtSoundServiceSet(const MtSoundService *svc);
extern MtSoundService mtSnd;
