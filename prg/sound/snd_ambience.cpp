// Crowd ambience director: the ambience record, its registered operations
// and the crowd loop cues.
#include "prg/sound/sound.h"

#include <cstring>

namespace {

enum {
    GAME_STATE_KEEP_CROWD = 7,
    CROWD_FADE_FRAMES = 30,
    DEFAULT_LEVEL = 3,
    SITUATION_DEFAULT = 6,
};

SndAmbienceRecord     s_amb;
const SndAmbienceOps *s_ops;
SndGameStateFn        s_gameState;

// With no query registered the state reads as 0, which is not 7, so crowd cues may be played and
// stopped.
int32_t gameState(void) { return s_gameState ? s_gameState() : 0; }

// k must be 0 to 4, as the callers here pass. An absent table or an empty entry makes the call do
// nothing.
void runOp(int32_t k)
{
    if (s_ops && s_ops->op[k])
        s_ops->op[k]();
}

// 0 stands for no cue. It results from an index outside 0 to 42, and also from any index before
// sndAmbienceStart has filled the table.
CueCode crowdCue(int32_t i)
{
    return i >= 0 && i < SND_CROWD_CUES ? s_amb.cues[i] : 0;
}

// The director's own operations.
void directorInit(void)
{
    s_amb.active = 1;
    s_amb.on = 1;
    sndCrowdLoopPlay(SND_CROWD_BED_LOW);
}

void directorFrame(void) {}

void directorHalt(void)
{
    // This is the overload with an index, so the off flag is not consulted here, while game state
    // 7 still keeps the bed.
    sndAmbienceStop(SND_CROWD_BED_LOW);
    sndAmbienceStop(SND_CROWD_BED_HIGH);
}

// Keeps the crowd bed going while the crowd is on.
void directorService(void)
{
    // The busy test limits the request to steps where the low bed has fallen silent. The high bed
    // is not watched here.
    if (s_amb.active && s_amb.on && !sndEffectBusy(crowdCue(SND_CROWD_BED_LOW)))
        sndCrowdLoopPlay(SND_CROWD_BED_LOW);
}

void directorExit(void)
{
    // This also clears the on flag, so later sndCrowdLoopPlay calls do nothing until the crowd is
    // switched on again.
    sndCrowdSetActive(0);
    s_amb.active = 0;
}

}  // namespace

const SndAmbienceOps sndAmbienceDirector = {
    {directorInit, directorFrame, directorHalt, directorService, directorExit},
};

void sndSetGameStateQuery(SndGameStateFn fn) { s_gameState = fn; }

void sndAmbienceStart(const SndAmbienceOps *ops)
{
    // A second start is ignored together with its table. sndAmbienceReset has to come first.
    if (s_amb.started)
        return;
    std::memset(&s_amb, 0, sizeof s_amb);
    s_amb.started = 1;
    s_amb.active = 1;
    s_amb.on = 1;
    s_amb.programme = 1;
    s_amb.level[0] = s_amb.level[1] = DEFAULT_LEVEL;
    // Cue 4, for example, gets 0x84070004.
    for (int32_t i = 0; i < SND_CROWD_CUES; i++)
        s_amb.cues[i] = SND_CUE_CROWD_BASE + CueCode(i);
    s_ops = ops;
}

void sndAmbienceInit(void) { runOp(0); }
void sndAmbienceHalt(void) { runOp(2); }

void sndAmbienceEnd(void)
{
    if (!s_amb.started || s_amb.ended)
        return;
    // Set before the operation runs, so the exit runs once. The started mark stays, and a new
    // start is still refused until sndAmbienceReset.
    s_amb.ended = 1;
    runOp(4);
}

void sndAmbienceReset(void)
{
    s_amb.started = 0;
    s_amb.ended = 0;
}

void sndAmbienceUpdate(void)
{
    if (s_amb.started && !s_amb.ended)
        runOp(1);
}

SndAmbienceRecord *sndAmbienceRecord(void) { return &s_amb; }

void sndAmbienceStop(int32_t i)
{
    if (gameState() == GAME_STATE_KEEP_CROWD)
        return;
    if (CueCode code = crowdCue(i))
        sndStop(code);
}

void sndAmbienceStop(void)
{
    if (s_amb.off)
        return;
    sndAmbienceStop(SND_CROWD_BED_LOW);
    sndAmbienceStop(SND_CROWD_BED_HIGH);
}

void sndCrowdLoopPlay(int32_t i)
{
    if (!s_amb.on || gameState() == GAME_STATE_KEEP_CROWD)
        return;
    sndPlay(crowdCue(i));
}

void sndCrowdSetActive(int32_t on)
{
    // The flag must be stored before the beds are requested, because sndCrowdLoopPlay returns at
    // once while it is 0.
    s_amb.on = on ? 1 : 0;
    if (on) {
        sndCrowdLoopPlay(SND_CROWD_BED_LOW);
        sndCrowdLoopPlay(SND_CROWD_BED_HIGH);
        return;
    }
    // Switching off goes through all 43 cues and, unlike playing, does not ask for the game state.
    for (int32_t i = 0; i < SND_CROWD_CUES; i++) {
        int32_t frames = i == SND_CROWD_BED_LOW || i == SND_CROWD_BED_HIGH ? CROWD_FADE_FRAMES : 0;
        if (CueCode code = crowdCue(i))
            sndPlayWithFade(code, frames);
    }
}

void sndCrowdServiceStep(void)
{
    if (s_amb.started && !s_amb.ended)
        runOp(3);
}

int32_t sndCrowdSituation(void) { return s_amb.situation; }

// No venue table of situation levels exists: every situation gives the
// side's present level, after the code's range check.
int32_t sndCrowdLevel(int32_t situation, int32_t side)
{
    if (situation < 1 || situation > 95)
        situation = SITUATION_DEFAULT;
    (void)situation;
    if (side < 0 || side > 1)
        return 0;
    return s_amb.level[side] > 6 ? 6 : s_amb.level[side];
}

// The value 2 means read and clear, and anything else is stored. After a call with 1, the first
// call with 2 answers 1 and the next answers 0.
int32_t sndCrowdResetFlag(int32_t v)
{
    if (v == 2) {
        int32_t was = s_amb.resetFlag ? 1 : 0;
        s_amb.resetFlag = 0;
        return was;
    }
    s_amb.resetFlag = uint8_t(v);
    return 0;
}

void sndAmbienceHandOffDone(SndHandOffContext *) {}

// While the ambience runs, counts the wait down; at 1 hands over to the
// settled step and brings the crowd bed back.
void sndAmbienceHandOffStep(SndHandOffContext *ctx)
{
    if (!ctx || !s_amb.active)
        return;
    // Counted before the test: a wait of 3 becomes 2 and returns, then becomes 1 and hands over on
    // the second call.
    ctx->ambienceWait--;
    if (ctx->ambienceWait > 1)
        return;
    ctx->handOff = sndAmbienceHandOffDone;
    sndCrowdLoopPlay(SND_CROWD_BED_LOW);
    sndCrowdLoopPlay(SND_CROWD_BED_HIGH);
}
