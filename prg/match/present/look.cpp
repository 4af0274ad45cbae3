// Motion look controls and the look records.
#include "prg/match/present/look.h"

#include "prg/match/people/pads.h"
#include "prg/match/services/svc_preplay.h"
#include "prg/motion/actor.h"

// Stores the requests that steer each player's head look, and gives access to the look records and
// the replay speed record. The setters do no geometry: they write fields of the player's motion
// instance, which the look-at step reads later, the mode deciding which other fields count. Record
// accessors return pointers into the shared table, so a write through one changes the record
// itself.
MtLookRecord        mtLookRecords[MT_LOOK_RECORDS];
MtReplaySpeedRecord mtReplaySpeed;

// The look controls of a player's motion instance (actor 0 for a bad id,
// so a stray call never writes outside the table).
static MotionInstance *lookOf(int32_t player)
{
    return motPlayers[player >= 0 && player < MOT_ACTOR_COUNT ? player : 0].motion.get();
}

void    mtPlayerMotionFlagSet(int32_t player, uint8_t mode) { lookOf(player)->lookMode = mode; }
uint8_t mtPlayerMotionFlagGet(int32_t player) { return lookOf(player)->lookMode; }

// Sets both fields because the look-at step reads lookActor only in mode 2; the value 31 there
// selects a fixed spot instead of an actor.
void mtPlayerMotionParamSet(int32_t player, uint8_t actor)
{
    MotionInstance *mi = lookOf(player);
    mi->lookMode = 2;
    mi->lookActor = actor;
}

uint8_t mtPlayerMotionParamGet(int32_t player) { return lookOf(player)->lookActor; }

// Despite the name, the look-at step reads x and z as angles, 32768 being half a turn: x about the
// head's y axis, z about its z axis.
void mtPlayerLookAtPoint(int32_t player, int16_t x, int16_t z)
{
    MotionInstance *mi = lookOf(player);
    mi->lookMode = 6;
    mi->lookPointX = x;
    mi->lookPointZ = z;
}

int16_t mtPlayerLookPointXGet(int32_t player) { return lookOf(player)->lookPointX; }
int16_t mtPlayerLookPointZGet(int32_t player) { return lookOf(player)->lookPointZ; }
void    mtPlayerLookAux1Set(int32_t player, uint8_t v) { lookOf(player)->lookAux1 = v; }
uint8_t mtPlayerLookAux1Get(int32_t player) { return lookOf(player)->lookAux1; }
void    mtPlayerLookAux2Set(int32_t player, uint8_t v) { lookOf(player)->lookAux2 = v; }

static MtLookRecord *lookRecord(int32_t i) { return i >= 0 && i < MT_LOOK_RECORDS ? &mtLookRecords[i] : nullptr; }

uint8_t *mtLookRecordHead(int32_t i)
{
    MtLookRecord *r = lookRecord(i);
    return r ? r->head : nullptr;
}

uint8_t *mtLookRecordGet(int32_t i)
{
    MtLookRecord *r = lookRecord(i);
    return r ? r->appearance : nullptr;
}

uint8_t *mtLookRecordPart2(int32_t i)
{
    MtLookRecord *r = lookRecord(i);
    return r ? r->part2 : nullptr;
}

uint32_t *mtLookRecordFileIndex(int32_t i)
{
    MtLookRecord *r = lookRecord(i);
    return r ? &r->fileIndex : nullptr;
}

// The result is in range only for inputs within 3 pi of zero: 7.0 gives about 0.72, but 10.0 gives
// 3.72, still above pi.
float mtAngleWrapRad(float a)
{
    const float pi = 3.14159265f;
    if (a > pi)
        return a - 2.0f * pi;
    if (a < -pi)
        return a + 2.0f * pi;
    return a;
}

MtReplaySpeedRecord *mtReplaySpeedRecord() { return &mtReplaySpeed; }

void mtReplayStepSet(uint32_t n)
{
    uint32_t step = n;
    if (n > 16)
        step = 16;
    else if (n >= 1 && n <= 3)
        step = 4;
    mtReplaySpeed.word[3] = step;
}

// Unlike the look setters, a bad id does nothing here instead of falling back to actor 0.
void mtPadPlayerRefresh(int32_t player)
{
    if (player < 0 || player >= MOT_ACTOR_COUNT)
        return;
    PlayerObject *p = &motPlayers[player];
    if (!mtPlayerHasPad(p))
        return;
    mtPlayerReadPad(p);
    mtPrePlay.padFollowUp(p);
}
