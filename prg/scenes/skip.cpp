// The skip mask of the scenes a button may cut short, the contact frames of
// the scripted kicks, the extra scene actors, and the frame tests of the
// substitution scene's script records.
#include "prg/scenes/phases.h"

#include <cmath>

#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/people/pads.h"
#include "prg/match/core/records.h"
#include "prg/match/services/svc_net.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

// The skip mask in phsRecords.scene.skipMask links the first functions: it holds one bit per pad
// port, the two setters fill it, and phsSkipPressed polls only the ports whose bit is set. An
// extra actor has to be created and given a motion before it is stepped, because each step
// advances the frame by the stored rate and then derives turn, speed and position from that frame.
// The remaining tests only read a motion or record and change nothing.
enum : uint32_t {
    SKIP_ALL = 255,
    SKIP_BUTTON_A = 0x10000,
    SKIP_BUTTON_B = 0x40000,
};

void phsSkipMaskAll() { phsRecords.scene.skipMask = SKIP_ALL; }

void phsSkipMaskScorer()
{
    uint8_t scorer = matchState.kickerId < MOT_ACTOR_COUNT ? matchState.kickerId : 0;
    uint8_t team = motPlayers[scorer].team;
    // No port of the match settings is kept per team: the pad slots decide.
    uint32_t mask = 0;
    for (const PadSlot &s : mtPadSlots) {
        if (s.port >= MT_PAD_PORTS)
            continue;
        if (s.actor == scorer) {
            // Assigned, not or-ed: the scorer's own pad drops any team-mates' bits gathered so
            // far, so with him on port 2 the mask is exactly 4.
            mask = 1u << s.port;
            break;
        }
        if (s.team == team)
            mask |= 1u << s.port;
    }
    // With no pad on the scorer or his team, every port may skip.
    phsRecords.scene.skipMask = mask ? mask : SKIP_ALL;
}

uint32_t phsSkipPressed()
{
    // An unset mask counts as all ports, and the default is stored, not just used here.
    if (phsRecords.scene.skipMask == 0)
        phsRecords.scene.skipMask = SKIP_ALL;
    // During a network game local buttons never skip.
    if (mtNet.isActive())
        return 0;
    for (int32_t port = 0; port < MT_PAD_PORTS; port++) {
        if (!(phsRecords.scene.skipMask & (1u << port)))
            continue;
        uint32_t pressed = mtPadPressedWord(matchPadInput[port]);
        // The lowest allowed port wins, and A goes before B on the same pad, so a single button
        // bit is returned.
        if (pressed & SKIP_BUTTON_A)
            return SKIP_BUTTON_A;
        if (pressed & SKIP_BUTTON_B)
            return SKIP_BUTTON_B;
    }
    return 0;
}

int32_t phsKickContactReached(const PlayerObject *player)
{
    const MotionInstance *mi = player->motion.get();
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE);
    if (phase == MT_PHASE_SHOOTOUT || phase == MT_PHASE_GOAL) {
        switch (mi->motionId) {
        case 226: return motIsAtFrame(mi, 36.0f);
        case 227: return motIsAtFrame(mi, 28.0f);
        case MOT_ID_DEFAULT_SHOT: return motIsAtFrame(mi, 62.0f);
        case 251: return motIsAtFrame(mi, 52.0f);
        default: return 0;
        }
    }
    if (phase == MT_PHASE_GOAL_KICK) {
        switch (mi->motionId) {
        // Unlike the frame tests above, these stay true once the frame is passed.
        case 210: return mi->time >= 42.0f;
        case MOT_ID_DEFAULT_SHOT: return mi->time >= 40.0f;
        case 257: return mi->time >= 48.0f;
        default: return 0;
        }
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Extra scene actors.

enum : uint8_t { EXTRA_MODEL_BASE = 24 };

PhsExtraActor *phsExtraActorGet(int32_t i)
{
    return i >= 0 && i < PHS_EXTRA_ACTORS ? &phsRecords.extra[i] : nullptr;
}

void phsExtraActorCreate(int32_t i)
{
    PhsExtraActor *r = phsExtraActorGet(i);
    if (!r)
        return;
    *r = PhsExtraActor{};
    r->active = 1;
    r->modelSlot = uint8_t(EXTRA_MODEL_BASE + i);
}

void phsExtraActorDisable(int32_t i)
{
    if (PhsExtraActor *r = phsExtraActorGet(i))
        r->active = 0;
}

void phsExtraActorSetMotion(PhsExtraActor *r, uint16_t motion, float frame)
{
    r->motionId = motion;
    r->frame = frame;
    r->rate = motTimeStep;
}

int32_t phsExtraTurnSpread(int32_t from, const PhsExtraActor *r, int32_t to, int32_t degrees)
{
    // The window's length is halved here and the 2000 below halves again, giving a turn per step
    // in 16-bit angle units (182 to a degree). With rate and motTimeStep both 1, 796 to 882 by 180
    // degrees gives d = 43 and 380 per step; 86 steps add 32680, just under a half turn of 32768.
    int32_t d = int32_t(float((to - from) / 2) / r->rate / motTimeStep);
    if (d < 1)
        d = 1;
    int32_t f = int32_t(r->frame);
    if (f < from || f >= to)
        return 0;
    return degrees * 1000 / d * 182 / 2000;
}

void phsExtraActorStep(PhsExtraActor *r)
{
    if (!r->active)
        return;
    r->frame += r->rate;
    uint32_t style = phsCelebStyleLoaded();
    uint16_t m = r->motionId;
    if (style == 0 && m == 1446) {
        r->speedBase = 1792;
        r->heading = uint16_t(r->heading + phsExtraTurnSpread(796, r, 882, 180));
    } else if (style == 37 && m >= 1434 && m <= 1437) {
        r->speedBase = 1280;
    } else if (style == 121 && m == 1434) {
        r->speedBase = 1792;
        r->heading = uint16_t(r->heading + phsExtraTurnSpread(96, r, 148, 90));
    } else if (style != 0) {
        // Under a non-zero style, unlisted motions advance their frame but do not move; style 0
        // falls through with the speedBase already set.
        return;
    }
    int32_t dir, speed;
    phsClipBytes(m, int32_t(r->frame), &dir, &speed);
    // The direction byte is 1/256 of a circle: 64 adds 16384, a quarter turn.
    r->moveDir = uint16_t(r->heading + dir * 256);
    r->speed = r->speedBase * speed / 256;
    if (r->speed != 0) {
        r->velX = float(mtCosMul(r->moveDir, r->speed)) / gameSettings.speedDivisor;
        r->velZ = float(mtSinMul(r->moveDir, r->speed)) / gameSettings.speedDivisor;
        r->posX += r->velX;
        r->posZ += r->velZ;
    } else {
        r->velX = r->velY = r->velZ = 0.0f;
    }
}

// ---------------------------------------------------------------------------
// Script-record frame tests.

int32_t phsRecordAtFrame(const PhsScriptRecord *record, float frame)
{
    // The window is one step wide and open at its lower end, so steps of equal rate hit a frame
    // once: at rate 2, frame 10 matches time 11 but not 9.
    float d = record->time - frame;
    return -record->rate / 2.0f < d && d <= record->rate / 2.0f;
}

int32_t phsRecordAtEnd(const PhsScriptRecord *record)
{
    // The margin absorbs float rounding that leaves the time just short of the end.
    return record->time + 0.001f >= float(motFrameCount(record->motionId));
}
