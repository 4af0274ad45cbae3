// The small decisions the restart phases share: the taker's motion set in
// motion bank 4, the idle motions of waiting players, the stop for an
// injured player, and placing substitutes who just came on.
#include "prg/match/restart/restart.h"

#include "prg/match/core/actors.h"
#include "prg/match/restart/kickoff.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/people/people.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_net.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/motion/motion_files.h"

enum : int32_t { TAKER_BANK = 4, SET_NONE = 0xffff };
// The set-piece bank's clips have ids above this.
constexpr uint16_t SET_PIECE_BANK_LAST_BELOW = 1433;

// The motion set the taker needs, by restart kind and his set-piece style.
// The goal kicker takes set 58 for his second style, else 57.
int32_t mtRestartTakerMotionSetId(const PlayerObject *player)
{
    static const uint8_t freeKick[8] = {48, 56, 51, 52, 49, 50, 53, 54};
    uint8_t style = player->match.setPieceStyle;
    switch (mtPhaseGet(MT_LEVEL_PHASE)) {
    case MT_PHASE_FREE_KICK: return style < 8 ? freeKick[style] : 48;
    case MT_PHASE_THROW_IN: return 63;
    case MT_PHASE_CORNER: return style == 4 ? 47 : 46;
    case MT_PHASE_SHOOTOUT:
    case MT_PHASE_PENALTY: return style == 1 ? 61 : (style == 2 ? 62 : 60);
    case MT_PHASE_GOAL_KICK: return player->match.goalKickStyle == 1 ? 58 : 57;
    default: return SET_NONE;
    }
}

uint32_t mtRestartTakerMotionSet(const PlayerObject *player)
{
    int32_t set = mtRestartTakerMotionSetId(player);
    if (set == SET_NONE)
        return 0;
    uint32_t file = motGetMotionSetFile(set);
    if (motIsBankLoaded(TAKER_BANK) && motGetBankFile(TAKER_BANK) == file)
        return 0;
    return file;
}

void mtNetDropBankMotions()
{
    if (!mtNet.isActive() || mtNet.isHost())
        return;
    for (int id = 1; id <= 22; id++) {
        MotionInstance *mi = motPlayers[id].motion.get();
        if (mi && mi->motionId > SET_PIECE_BANK_LAST_BELOW)
            motStart(mi, MOT_ID_REST, 0.0f);
    }
}

void mtTakerMotionsLoad(uint32_t file)
{
    mtNetDropBankMotions();
    motFreeBank(TAKER_BANK);
    motSetBankFile(TAKER_BANK, file);
    motLoadBank(TAKER_BANK);
    int set = motFindMotionSet(file);
    matchState.takerMotionSet = uint8_t(set);
}

int32_t mtTakerMotionsLoaded() { return motIsBankLoaded(TAKER_BANK) ? 1 : 0; }

int32_t mtGoalKickMotionsReady()
{
    uint8_t set = matchState.takerMotionSet;
    return mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_GOAL_KICK && mtTakerMotionsLoaded() && (set == 57 || set == 58);
}

// The kick-off has no pack of its own and a pack leaves types out: an actor
// asked for an unmapped type stands in the rest motion rather than on a clip
// id that does not exist.
uint16_t mtTakerMotion(uint16_t actionType)
{
    uint16_t id = motSpecialMotionFor(actionType);
    return id == MOT_ID_NONE ? 0 : id;
}

// Bank 4 after a snapshot restore: the set-piece pack the restored match had
// loaded, or no pack at all (a bank left loaded by later frames would make
// the restored match wait differently from the one that was saved).
int32_t mtTakerMotionsRestore()
{
    int set = matchState.takerMotionSet;
    if (set < MOT_PACK_FIRST || set > MOT_PACK_LAST) {
        if (motIsBankLoaded(TAKER_BANK))
            motFreeBank(TAKER_BANK);
        return 1;
    }
    uint32_t file = motGetMotionSetFile(set);
    if (!motIsBankLoaded(TAKER_BANK) || motGetBankFile(TAKER_BANK) != file)
        mtTakerMotionsLoad(file);
    return mtTakerMotionsLoaded();
}

// ---------------------------------------------------------------------------
// Injury stop.

int32_t mtInjuryStoppageLimit(const PlayerObject *player)
{
    static const uint8_t limits[6][3] = {{2, 5, 7}, {5, 10, 15}, {7, 15, 22}, {10, 20, 30}, {22, 25, 32}, {15, 30, 45}};
    const MatchPlayerRecord *rec = mtPlayerRecordOf(player);
    int32_t c = rec ? mtInjuryClass(rec) : 0;
    uint8_t len = matchSetup.matchLength;
    return limits[len > 5 ? 1 : len][c > 2 ? 2 : c];
}

int32_t mtInjuryStoppageCheck()
{
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        if (mtPlayerAbsent(p))
            p->motion->live = 0;
    }
    // The injury stoppage's own word: the foul phase's yes/no injury flag
    // is not touched here.
    mtPeople.foul.injuredActor = 255;
    if (matchState.subsPending[0] || matchState.subsPending[1])
        return 0;
    int32_t stop = 0;
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        const MatchPlayerRecord *rec = mtPlayerRecordOf(p);
        if (!rec || rec->injured != 1 || mtInjuryClass(rec) > 1)
            continue;
        // His seconds still to wait beside the pitch (set when he was
        // carried off, counted down in play): once at most the limit (half
        // the whole wait), this stop brings him back on.  A player just
        // carried off has his whole wait left and stays out.
        if (int32_t(p->keeper.pauseSeconds) <= mtInjuryStoppageLimit(p)) {
            mtPeople.foul.injuredActor = uint16_t(id);
            stop = 1;
        }
    }
    return stop;
}

// A player of the side, other than p, whose lying scene (state 70) is or
// is not running, and whose record is off the pitch and injured when asked.
static PlayerObject *sceneMate(const PlayerObject *p, bool inScene, bool offInjured)
{
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *q = &motPlayers[id];
        if (q == p || q->side != p->side || (q->actState == ACT_ST_INJURED) != inScene)
            continue;
        const MatchPlayerRecord *r = mtPlayerRecordOf(q);
        if (offInjured && !(r && !r->onPitch && r->injured))
            continue;
        return q;
    }
    return nullptr;
}

// `to` takes over the scene `from` plays: shown, the sitting motion at
// from's frame, from's place, both injury bytes (the frame and seconds
// counters of the wait beside the pitch), state and sub-state.
static void sceneHandOver(PlayerObject *to, const PlayerObject *from)
{
    to->motion->live = 1;
    to->motion->shown = 1;
    motStart(to->motion.get(), MOT_ID_INJURED_LYING, from->motion->time);
    to->bumped = 255;
    to->posX = from->posX;
    to->posY = from->posY;
    to->posZ = from->posZ;
    to->facing = 0x4000;
    to->keeper.sceneLoopCount = from->keeper.sceneLoopCount;
    to->keeper.pauseSeconds = from->keeper.pauseSeconds;
    to->actState = from->actState;
    to->actSub = from->actSub;
}

// The carried-off scene stays on the player it belongs to: a player back on
// the pitch who still plays it hands it to the injured team-mate off the
// pitch, and an injured player off the pitch takes it from whoever plays
// it.  1 for a normal on-pitch player.
int32_t mtInjuredSceneTransfer(PlayerObject *player, int32_t *transferred)
{
    *transferred = 0;
    const MatchPlayerRecord *rec = mtPlayerRecordOf(player);
    if (!rec)
        return 0;
    if (rec->onPitch && !rec->injured) {
        if (player->actState == ACT_ST_INJURED) {
            if (PlayerObject *q = sceneMate(player, false, true)) {
                sceneHandOver(q, player);
                player->bumped = 0;
                *transferred = 1;
            }
        }
        return 1;
    }
    if (!rec->onPitch && rec->injured && player->actState != ACT_ST_INJURED) {
        if (PlayerObject *q = sceneMate(player, true, false)) {
            sceneHandOver(player, q);
            q->waitFrames = 0;
            *transferred = 1;
        }
    }
    return 0;
}

void mtPlaceNewSubstitutes()
{
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        if (!mtActorShown(p) || p->posX != 32767.0f)
            continue;
        MotionInstance *mi = p->motion.get();
        motStart(mi, MT_MOTION_STAND, 0.0f);
        motEndBlend(mi);
        p->posX = p->targetX;
        p->posZ = p->targetZ;
        p->speed = 0;
        p->actState = ACT_ST_RUN_TO_TARGET;
        p->actSub = 0;
    }
}

// ---------------------------------------------------------------------------
// Waiting idle motions.

enum : uint16_t { ACTION_IDLE_LONG = 46, ACTION_IDLE_SHORT = 45 };

static uint8_t waitLength() { return uint8_t(100 + mtRandom(2 * int32_t(gameSettings.frameRate))); }

static void startIdle(MotionInstance *mi, uint16_t id, float at, int32_t blend, int32_t frames)
{
    if (blend)
        motBlendTo(mi, id, at, frames);
    else
        motStart(mi, id, at);
}

void mtWaitIdleMotion(PlayerObject *p, int32_t blend)
{
    MotionInstance *mi = p->motion.get();
    p->match.waitHalfRate = 0;
    if (mi->motionId != MT_MOTION_STAND) {
        int32_t len = int32_t(motFrameCount(MT_MOTION_STAND)) - 1;
        int32_t frames = motSpecialActionOf(mi->motionId) == ACTION_IDLE_LONG ? 30 : 24;
        startIdle(mi, MT_MOTION_STAND, float(mtRandom(len > 0 ? len : 1)), blend, frames);
        p->waitFrames = waitLength();
        return;
    }
    int32_t choices = mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_GOAL_KICK          ? 4
                      : motSpecialActionOf(mi->motionId) == ACTION_IDLE_LONG ? 5
                                                                             : 6;
    static const uint16_t actions[6] = {39, 37, 36, 38, 45, 46};
    uint16_t action = actions[mtRandom(10) % choices];
    uint16_t id = motSpecialMotionFor(action);
    if (id == mi->motionId || id < MT_SPECIAL_MOTION_FIRST || id > MT_SPECIAL_MOTION_LAST)
        return;   // already playing, or no pack in bank 4
    const MotionRecord *rec = motGetClip(id);
    int32_t s = rec ? int32_t(motRecTime(rec->syncStart)) : 0;
    int32_t e = rec ? int32_t(motRecTime(rec->syncEnd)) : 0;
    int32_t span = e - s > 0 ? e - s : 1;
    float at = float(s);
    if (action == ACTION_IDLE_SHORT) {
        p->waitFrames = uint8_t((3 + mtRandom(2)) * (e - s));
    } else {
        if (action != 37 && action != 39)
            at = float(s + mtRandom(span));
        // Half rate with the wait doubled: the count falls every second frame.
        p->waitFrames = waitLength();
        p->match.waitHalfRate = 1;
    }
    startIdle(mi, id, at, blend, 24);
    if (action != ACTION_IDLE_SHORT)
        mi->rate = motGetClipRate(id) * 0.5f;
}
