// Substitutions at a restart: whether the substitution scene plays, and the
// scene itself (phase 17): the line-up change, the fourth official with the
// number board, the incoming players walking on and the outgoing walking
// off by a fixed script, then the interrupted restart resumes.
#include <cmath>

#include "prg/data/team_sheet.h"
#include "prg/match/ball/ball.h"
#include "prg/match/present/camera.h"
#include "prg/match/present/fade.h"
#include "prg/match/present/flags.h"
#include "prg/match/core/geometry.h"
#include "prg/match/people/looks.h"
#include "prg/match/present/look.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/ball/goal_net.h"
#include "prg/match/people/pads.h"
#include "prg/match/rules/period_end.h"
#include "prg/match/people/people.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_model.h"
#include "prg/match/services/svc_net.h"
#include "prg/match/services/svc_preplay.h"
#include "prg/match/move/act_loco.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/motion/motion_ids_scene.h"

enum : uint8_t { NO_SLOT = 255, QUEUE = 7 };
enum : uint8_t { R_NONE, R_WALK_1034, R_WALK_1033, R_WALK_808, R_BOARD_LOOP };
enum : uint32_t { SKIP_BUTTONS = 0x10000 | 0x40000 };
enum : int32_t { SCENE_BANK = 5, SCENE_SET = 0 };

static MtSubScene &S() { return mtPeople.sub; }
static uint32_t fps() { return gameSettings.frameRate; }

// ---------------------------------------------------------------------------
// The decision.

static const MatchPlayerRecord &rec(int32_t team, uint8_t slot) { return mtPlayerRecords[team & 1][slot & 31]; }

static bool available(int32_t team, uint8_t slot)
{
    const MatchPlayerRecord &r = rec(team, slot);
    return r.onPitch != 0 && r.injured == 0;
}

static int32_t featured(int32_t team, uint8_t slot) { return int32_t(rec(team, slot).abilityWords[MT_ABILITY_G] & 3); }

// The number a player shows on the board: his shirt number (stored minus
// 1).  A record without a number (above 98, or an empty entry) leaves the
// board's places blank.
static uint8_t boardNumber(int32_t team, uint8_t slot)
{
    uint8_t n = rec(team, slot).shirtNumber;
    return n <= 98 ? uint8_t(n + 1) : uint8_t(100);
}

// The waiting entries of a side: from subsNext up to subsMade + subsPending,
// up to the first empty one.
static int32_t waitingEnd(int32_t side)
{
    int32_t end = matchState.subsMade[side] + matchState.subsPending[side];
    for (int32_t k = matchState.subsNext[side]; k < end && k < QUEUE; k++)
        if (g_teamSheet[side].subs[k].on == NO_SLOT)
            return k;
    return end < QUEUE ? end : QUEUE;
}

static bool allAvailable(int32_t side)
{
    for (int32_t k = matchState.subsNext[side]; k < waitingEnd(side); k++)
        if (!available(side, g_teamSheet[side].subs[k].on))
            return false;
    return true;
}

static bool anyFeatured(int32_t side)
{
    for (int32_t k = matchState.subsNext[side]; k < waitingEnd(side); k++) {
        const TeamSubEntry &e = g_teamSheet[side].subs[k];
        if (featured(side, e.on) == 3 || featured(side, e.off) == 3)
            return true;
    }
    return false;
}

// The next `n` incoming players of a side (from subsMade on) can come on.
static bool nextAvailable(int32_t side, int32_t n)
{
    for (int32_t k = matchState.subsMade[side]; k < matchState.subsMade[side] + n && k < QUEUE; k++)
        if (!available(side, g_teamSheet[side].subs[k].on))
            return false;
    return true;
}

static bool sceneWanted()
{
    int32_t p = matchState.subsPending[0], q = matchState.subsPending[1];
    if (p + q >= 3 || (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_KICKOFF && mtPhaseGet(MT_LEVEL_STEP) == 2))
        return false;
    if (p + q == 2 && (!nextAvailable(0, p) || !nextAvailable(1, q)))
        return false;
    uint8_t cs = matchState.controlSides;
    if (cs != 3) {
        bool both = cs == 0 || cs > 5;
        if ((both || cs == 2) && !allAvailable(0))
            return false;
        if ((both || cs == 1 || cs == 4 || cs == 5) && !allAvailable(1))
            return false;
    }
    if (cs == 3)
        return true;
    if (cs == 0 || cs > 5)
        return anyFeatured(0) || anyFeatured(1);
    int32_t c = cs == 2 ? 0 : 1;
    const uint8_t *pending = matchState.subsPending;
    uint8_t period = gameSettings.currentPeriod;
    if (period > 2)
        return false;
    if (period >= 1) {
        if (!pending[c] || (pending[0] && pending[1]))
            return true;
        return anyFeatured(c);
    }
    return (pending[0] && anyFeatured(0)) || (pending[1] && anyFeatured(1));
}

int32_t mtSubstitutionSceneStart()
{
    MtSubScene &s = S();
    s.requestState = 0;
    s.returnPhase = mtPhaseGet(MT_LEVEL_PHASE);
    s.returnStep = mtPhaseGet(MT_LEVEL_STEP);
    if (!sceneWanted()) {
        s.requestState = 1;
        return 0;
    }
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_SUBSTITUTION);
    s.requestState = 2;
    return 1;
}

int32_t mtSubstitutionRequestState()
{
    uint8_t st = S().requestState;
    if (st == 2) {
        for (int32_t side = 0; side < 2; side++) {
            if (!matchState.subsPending[side])
                continue;
            uint8_t k = matchState.subsMade[side];
            uint8_t on = k < QUEUE ? g_teamSheet[side].subs[k].on : uint8_t(NO_SLOT);
            if (on != NO_SLOT && !available(side, on))
                return 4;
        }
        return matchState.subsPending[0] || matchState.subsPending[1] ? 3 : 0;
    }
    return st >= 5 ? 0 : st;
}

// ---------------------------------------------------------------------------
// The script.

static const MtSubScriptRec kScripts[4][5] = {
    {{0.0f, 8990.0f, 0x4000, 0, 0, 1446, 160, 1.0f, 0, R_NONE},
     {350.0f, -20.0f, 0, 0, 0, 1434, 0, 1.0f, 0, R_WALK_1034},
     {69.4f, 4724.6f, 0x8000, 0, 0, 1435, 0, 1.0f, 0, R_WALK_1033},
     {-350.0f, -20.0f, 0, 0, 0, 1436, 0, 1.0f, 0, R_WALK_1034},
     {383.6f, 1842.2f, 0x8aaa, 0, 0, 1437, 0, 1.0f, 0, R_WALK_808}},
    {{0.0f, 8990.0f, 0x4000, 0, 0, 1446, 180, 1.0f, 0, R_BOARD_LOOP},
     {350.0f, -50.0f, 0, 0, 0, 1438, 0, 1.0f, 0, R_WALK_1034},
     {-3.5f, 2760.0f, 0x8000, 0, 0, 1439, 0, 1.0f, 0, R_WALK_808},
     {-350.0f, -50.0f, 0, 0, 0, 1440, 0, 1.0f, 0, R_WALK_1034},
     {-14.3f, 2869.6f, 0x8000, 0, 0, 1441, 0, 1.0f, 0, R_WALK_808}},
    {{0.0f, 8990.0f, 0x4000, 0, 0, 1446, 602, 1.0f, 0, R_BOARD_LOOP},
     {350.0f, -50.0f, 0, 0, 0, 1442, 0, 1.0f, 0, R_WALK_1034},
     {-89.6f, 1223.6f, 0x8000, 0, 0, 1443, 0, 1.0f, 0, R_WALK_1033},
     {-350.0f, -50.0f, 0, 0, 0, 1444, 0, 1.0f, 0, R_WALK_1033},
     {-14.0f, 1245.7f, 0x8000, 0, 0, 1445, 0, 1.0f, 0, R_WALK_1033}},
    // Script 3 supplies only the replacement records 1 and 3.
    {{},
     {350.0f, -50.0f, 0, 0, 0, 1447, 0, 1.0f, 0, R_WALK_1033},
     {},
     {-350.0f, -50.0f, 0, 0, 0, 1448, 0, 1.0f, 0, R_WALK_1034},
     {}},
};
static const float kScriptLength[3] = {6.8f, 6.3f, 4.8f};

static void scriptChoose()
{
    MtSubScene &s = S();
    int8_t a = s.pair[0].level, b = s.pair[1].level;
    int32_t which = (a == b || b < a) ? 0 : 1;
    uint8_t script;
    if (a == b)
        script = a == 3 ? s.pair[0].choice : 2;
    else
        script = s.pair[which].choice;
    s.requestState = 3;
    s.featuredSide = s.pair[which].side;
    for (int32_t r = 0; r < 5; r++) {
        s.script[r] = kScripts[script][r];
        if (r == 1 && s.actors[0] != MT_NO_ACTOR && s.actors[1] == MT_NO_ACTOR) {
            s.script[1] = kScripts[3][1];
            script = 2;
            s.requestState = 4;
        }
        if (r == 3 && s.actors[2] != MT_NO_ACTOR && s.actors[3] == MT_NO_ACTOR) {
            s.script[3] = kScripts[3][3];
            script = 2;
            s.requestState = 4;
        }
    }
    s.scriptIndex = script;
    s.frame = 0;
    s.length = kScriptLength[script];
}

// The actor driven by script record r (0 the official), 255 none.
static uint8_t recordActor(int32_t r) { return r == 0 ? 0 : S().actors[r - 1]; }

// The reference actor of record r: the official for 1 and 3, the pair's
// incoming actor for 2 and 4.
static uint8_t referenceActor(int32_t r) { return r == 2 ? S().actors[0] : r == 4 ? S().actors[2] : 0; }

static void actorsPlace()
{
    MtSubScene &s = S();
    for (int32_t r = 0; r < 5; r++) {
        uint8_t id = recordActor(r);
        if (id == MT_NO_ACTOR)
            continue;
        PlayerObject *p = &motPlayers[id];
        const MtSubScriptRec &sr = s.script[r];
        p->motion->live = 1;
        mtMdl.lodLockSet(id, 0);
        motStart(p->motion.get(), sr.motion, float(sr.start));
        p->motion->mirror = sr.mirror;
        p->motion->rate *= sr.rate;
        if (r == 0) {
            p->posX = sr.x;
            p->posZ = sr.z;
            p->facing = sr.facing;
        } else {
            const PlayerObject *ref = &motPlayers[referenceActor(r)];
            float lx = sr.x, lz = sr.z;
            if (r == 1 && p->team == 1 && sr.x > 0.0f) {
                lx = -800.0f;
                lz = -20.0f;
            } else if (r == 3 && p->team == 0 && sr.x < 0.0f) {
                lx = 800.0f;
                lz = -20.0f;
            }
            float ang = mtAngleWrapPi(-(float(ref->facing) * 2.0f * 3.14159265f / 65536.0f + 3.14159265f / 2.0f));
            float c = std::cos(ang), sn = std::sin(ang);
            p->posX = ref->posX + lx * c - lz * sn;
            p->posZ = ref->posZ + lx * sn + lz * c;
            p->facing = static_cast<uint16_t>(ref->facing + sr.facing);
        }
        p->heading = p->facing;
        p->speed = sr.speed;
        p->actState = ACT_ST_STAND;
        p->actSub = 0;
        p->actPending = ACT_ST_STAND;
        // The script moves him: no head look of play carries into the scene.
        mtPlayerMotionFlagSet(id, 0);
    }
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++) {
        if (s.mask & (1u << id))
            continue;
        PlayerObject *p = &motPlayers[id];
        const MatchPlayerRecord *r = mtPlayerRecordOf(p);
        if (!r || !r->onPitch)
            continue;
        motStart(p->motion.get(), MOT_ID_STAND, 0.0f);
        bool inside = p->posX > -4000.0f && p->posX < 4000.0f && p->posZ > 0.0f && p->posZ < 10000.0f;
        p->motion->live = inside ? 0 : 1;
    }
    ballObject.posY = -50000.0f;
}

// The time passes a frame in exactly one step: within half a step before
// it up to half a step after it.
static bool atFrame(const MotionInstance *mi, float frame)
{
    float d = mi->time - frame;
    return -mi->rate / 2.0f < d && d <= mi->rate / 2.0f;
}

static bool atEnd(const MotionInstance *mi) { return mi->time + 0.001f >= float(motFrameCount(mi->motionId)); }

void mtBoardLoopStep(MotionInstance *mi, uint8_t *loops)
{
    if (!atFrame(mi, 720.0f) && !atEnd(mi))
        return;
    if (*loops == 255) {
        *loops = 0;
        return;
    }
    *loops = uint8_t(*loops + 1);
    mi->time = 602.0f;
}

static void routineStep(PlayerObject *p, uint8_t routine)
{
    MotionInstance *mi = p->motion.get();
    switch (routine) {
    case R_WALK_1034:
    case R_WALK_1033:
    case R_WALK_808: {
        uint16_t walk = routine == R_WALK_1034   ? MOT_ID_SUB_WALK_LONG
                        : routine == R_WALK_1033 ? MOT_ID_SUB_WALK
                                                 : MOT_ID_WALK;
        if (p->actState == ACT_ST_STAND) {
            if (!motIsFinished(mi))
                return;
            motStartAtPhase(mi, walk, 0);
            p->actState = ACT_ST_FREE_RUN;
        }
        if (motIsFinished(mi))
            motStart(mi, walk, 0.0f);
        // The walk's own clip sets his pace: the scene walks with the
        // special cycle step, the plain walk with the ordinary one.
        if (walk == MOT_ID_WALK)
            actCycleMoveStep(p, p->heading);
        else
            actCycleMoveStepSpecial(p, p->heading, walk);
        return;
    }
    case R_BOARD_LOOP: mtBoardLoopStep(mi, &S().boardLoops); return;
    default: return;
    }
}

static void scriptStep()
{
    for (int32_t r = 0; r < 5; r++) {
        uint8_t id = recordActor(r);
        if (id == MT_NO_ACTOR)
            continue;
        PlayerObject *p = &motPlayers[id];
        if (p->motion->live)
            motStepForward(p->motion.get());
        routineStep(p, S().script[r].routine);
        if (p->motion->live)
            mtPlayerMoveStep(p);
    }
}

// The texture cell of one digit place of the board: digits 1-6 on the first
// row, 7-9 and 0 on the second; the tens of a number below 10 and both
// places of a number of 100 or more are blank (cell (0, 1)).
static void boardCell(int32_t number, int32_t tens, float *u, float *v)
{
    int32_t cu = 0, cv = 1;
    if (number < 100 && !(tens && number < 10)) {
        int32_t d = tens ? number / 10 : number % 10;
        if (d >= 1 && d <= 6) {
            cu = d - 1;
            cv = 0;
        } else if (d >= 7) {
            cu = d - 6;
        } else {
            cu = 4;
        }
    }
    *u = float(cu) * 0.1328125f;
    *v = float(cv) * 0.40625f;
}

void mtBoardShow(int32_t a, int32_t b)
{
    // Quads 36024 (units of a), 36025 (tens of a), 36026 and 36027 (b).
    float *o = S().boardOffset;
    boardCell(a, 0, &o[0], &o[1]);
    boardCell(a, 1, &o[2], &o[3]);
    boardCell(b, 0, &o[4], &o[5]);
    boardCell(b, 1, &o[6], &o[7]);
}

// The board's numbers as the scene shows them; the model layer draws the
// digit quads at the offsets mtBoardShow leaves.
static void boardUpdate()
{
    MtSubScene &s = S();
    float r = float(fps());
    int32_t f = s.frame;
    bool both = s.actors[0] != MT_NO_ACTOR && s.actors[2] != MT_NO_ACTOR;
    auto show = [&](int32_t k) {
        s.boardShown[0] = s.board[2 * k];
        s.boardShown[1] = s.board[2 * k + 1];
        mtBoardShow(s.boardShown[0], s.boardShown[1]);
    };
    if (f == int32_t(r * 0.2f))
        show(s.actors[0] != MT_NO_ACTOR && !(s.scriptIndex == 2 && s.featuredSide == 1) ? 0 : 1);
    if (both && f == int32_t(r * s.length * 0.44f - r * 0.1f)) {
        s.boardShown[0] = s.boardShown[1] = 0;
        mtBoardShow(100, 100);
    }
    if (both && s.scriptIndex != 2 && f == int32_t(r * s.length * 0.44f + r * 0.1f))
        show(1);
}

// ---------------------------------------------------------------------------
// Building the scene from the entries just applied.

static void pairPlace(const MtSubPair &np)
{
    MtSubScene &s = S();
    int32_t own = np.side, other = np.side ^ 1;
    MtSubPair &slot = s.pair[own];
    if (slot.level < 0 || slot.side != np.side) {
        slot = np;
        return;
    }
    MtSubPair &o = s.pair[other];
    auto otherTakes = [&](const MtSubPair &p) { return o.level < 0 || (o.side == p.side && o.level < p.level); };
    if (np.level > slot.level || (np.level == 3 && np.choice == 0)) {
        MtSubPair displaced = slot;
        slot = np;
        if (otherTakes(displaced))
            o = displaced;
    } else if (otherTakes(np)) {
        o = np;
    }
}

static uint8_t firstIdOfTeam(int32_t team) { return ((team ^ gameSettings.endsSwapped) & 1) ? 12 : 1; }

static bool borrowedOrChosen(uint8_t id)
{
    for (uint8_t a : S().actors)
        if (a == id)
            return true;
    return false;
}

static void pairActors(int32_t k)
{
    MtSubScene &s = S();
    const MtSubPair &pr = s.pair[k];
    if (pr.level < 0)
        return;
    int32_t team = pr.side;
    TeamSheet &sh = g_teamSheet[team];
    const TeamSubEntry &e = sh.subs[pr.entry];
    int32_t posIn = -1;
    for (int32_t i = 0; i < 11; i++)
        if (sh.lineup[i] == e.on)
            posIn = i;
    uint8_t in = posIn >= 0 ? uint8_t(firstIdOfTeam(team) + posIn) : uint8_t(MT_NO_ACTOR);
    s.actors[2 * k] = in;
    s.board[2 * k + 1] = boardNumber(team, e.on);
    s.actors[2 * k + 1] = MT_NO_ACTOR;
    s.borrowedSlot[2 * k] = NO_SLOT;
    if (rec(team, e.off).onPitch) {
        for (uint8_t slot = 1; slot < 32; slot++) {
            int32_t pos = -1;
            for (int32_t i = 0; i < 11; i++)
                if (sh.lineup[i] == slot)
                    pos = i;
            if (pos <= 0 || (s.borrowed[team] & (1u << slot)))
                continue;
            uint8_t id = uint8_t(firstIdOfTeam(team) + pos);
            const MatchPlayerRecord &r = rec(team, slot);
            if (borrowedOrChosen(id) || r.injured || !r.onPitch || motPlayers[id].outfield == 0)
                continue;
            // The borrowed actor plays the outgoing player: the two order
            // entries swap for the scene.
            int32_t posOff = -1;
            for (int32_t i = 0; i < 32; i++)
                if (sh.lineup[i] == e.off)
                    posOff = i;
            if (posOff >= 0) {
                sh.lineup[posOff] = slot;
                sh.lineup[pos] = e.off;
            }
            s.borrowed[team] |= 1u << slot;
            s.borrowedSlot[2 * k] = slot;
            s.actors[2 * k + 1] = id;
            motPlayers[id].squadSlot = e.off;
            break;
        }
    }
    s.board[2 * k] = boardNumber(team, e.off);
    for (int32_t j = 0; j < 2; j++)
        if (s.actors[2 * k + j] != MT_NO_ACTOR)
            s.mask |= 1u << s.actors[2 * k + j];
}

// The borrowed actor of pair k when its incoming actor is a goalkeeper,
// else none.
static uint8_t keeperPairBorrowed(int32_t k)
{
    const MtSubScene &s = S();
    uint8_t in = s.actors[2 * k], id = s.actors[2 * k + 1];
    if (s.pair[k].level < 0 || (in != 1 && in != 12))
        return MT_NO_ACTOR;
    return id;
}

// Pair k's borrowed actor, when it plays opposite a goalkeeper, gets a new
// model of the given kind with the kit of that kind.
static void keeperStandIn(int32_t k, uint8_t kind)
{
    uint8_t id = keeperPairBorrowed(k);
    if (id == MT_NO_ACTOR)
        return;
    PlayerObject *p = &motPlayers[id];
    mtMdl.destroy(id);
    mtPlayerModelKindSet(p, kind);
    mtPlayerLookApply(p);
}

static void sceneBuild()
{
    MtSubScene &s = S();
    for (MtSubPair &p : s.pair)
        p = MtSubPair{-1, 0, 0, 0};
    for (uint8_t &a : s.actors)
        a = MT_NO_ACTOR;
    s.mask = 0;
    s.borrowed[0] = s.borrowed[1] = 0;
    for (int32_t side = 0; side < 2; side++)
        for (int32_t k = matchState.subsNext[side]; k < matchState.subsMade[side] && k < QUEUE; k++) {
            const TeamSubEntry &e = g_teamSheet[side].subs[k];
            int32_t li = featured(side, e.on), lo = featured(side, e.off);
            MtSubPair np{int8_t(li > lo ? li : lo), uint8_t(side), uint8_t(k), uint8_t(li == lo ? 2 : li > lo ? 1 : 0)};
            pairPlace(np);
        }
    pairActors(0);
    pairActors(1);
    mtSquadModelsRefresh();
    // A team-mate standing in beside an incoming goalkeeper wears a
    // goalkeeper's model and kit for the scene.  This comes after the
    // refresh, which sets every model's kind again; the squad's build at
    // the next poll rebuilds the model.
    for (int32_t k = 0; k < 2; k++)
        keeperStandIn(k, MT_MODEL_KEEPER);
}

// ---------------------------------------------------------------------------
// Saving and restoring the actors.

static void actorSave(int32_t id)
{
    PlayerObject *p = &motPlayers[id];
    if (id != 0 && !mtPlayerRecordOf(p))
        return;
    MtSubSaved &v = S().saved[id];
    v.actState = p->actState;
    v.actSub = static_cast<uint8_t>(p->actSub);
    v.state[0] = static_cast<uint8_t>(p->actPending);
    v.mirror = p->motion->mirror;
    v.speed = p->speed;
    v.motionSpeed = float(p->motionSpeed);
    v.facing = p->facing;
    v.heading = p->heading;
    v.posX = p->posX;
    v.posY = p->posY;
    v.posZ = p->posZ;
    v.motionId = p->motion->motionId;
    v.motionTime = p->motion->time;
}

static void actorRestore(int32_t id)
{
    PlayerObject *p = &motPlayers[id];
    const MatchPlayerRecord *r = mtPlayerRecordOf(p);
    if (id != 0 && (!r || !r->onPitch))
        return;
    const MtSubSaved &v = S().saved[id];
    const MtSubScene &s = S();
    bool incoming = id != 0 && (id == s.actors[0] || id == s.actors[2]);
    bool scene = id == 0 || (s.mask & (1u << id));
    if (!scene) {
        motStartAtTime(p->motion.get(), v.motionId, v.motionTime);
        return;
    }
    p->actState = v.actState;
    p->actSub = v.actSub;
    p->actPending = v.state[0];
    p->posY = 0.0f;
    if (incoming) {
        motStart(p->motion.get(), MOT_ID_STAND, 0.0f);
        p->actState = ACT_ST_SCENE_WALK;
        p->actSub = 0;
        return;
    }
    p->speed = v.speed;
    p->facing = v.facing;
    p->heading = v.heading;
    p->posX = v.posX;
    p->posZ = v.posZ;
    motStartAtTime(p->motion.get(), v.motionId, v.motionTime);
    p->motion->mirror = v.mirror;
}

// The borrowed team-mates go back to their own places in the order.
static void borrowedReturn()
{
    MtSubScene &s = S();
    for (int32_t k = 0; k < 2; k++) {
        uint8_t slot = s.borrowedSlot[2 * k];
        const MtSubPair &pr = s.pair[k];
        if (slot == NO_SLOT || pr.level < 0)
            continue;
        TeamSheet &sh = g_teamSheet[pr.side];
        uint8_t off = sh.subs[pr.entry].off;
        int32_t a = -1, b = -1;
        for (int32_t i = 0; i < 32; i++) {
            if (sh.lineup[i] == slot)
                a = i;
            if (sh.lineup[i] == off)
                b = i;
        }
        if (a >= 0 && b >= 0) {
            sh.lineup[a] = off;
            sh.lineup[b] = slot;
        }
        uint8_t id = s.actors[2 * k + 1];
        if (id != MT_NO_ACTOR)
            motPlayers[id].squadSlot = slot;
        // Back to an outfield model, built at once: the scene's end runs no
        // squad rebuild.
        if (keeperPairBorrowed(k) != MT_NO_ACTOR) {
            keeperStandIn(k, MT_MODEL_OUTFIELD);
            mtPlayerModelBuild(&motPlayers[id]);
        }
        s.borrowedSlot[2 * k] = NO_SLOT;
    }
    s.borrowed[0] = s.borrowed[1] = 0;
}

// Actor 0's appearance, head and face from look record k: 3 is the fourth
// official's, 0 the referee's.
static void officialDress(int32_t k)
{
    PlayerObject *a = &motPlayers[0];
    mtActor0LookSet(a, k);
    mtMdl.texturesLoad(0, *mtLookRecordFileIndex(k));
}

static void sceneRestoreShow()
{
    mtMdl.expressionsReset();
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        const MatchPlayerRecord *r = mtPlayerRecordOf(p);
        if (r && r->onPitch) {
            p->motion->live = 1;
            mtMdl.lodLockSet(id, 0);
        } else {
            p->motion->live = r && r->injured ? 1 : 0;
            mtPadSlotClear(mtPadSlotDriving(uint8_t(id)));
        }
    }
    ballObject.posY = 0.0f;
    officialDress(0);
    mtPlayerModelBuild(&motPlayers[0]);
}

// ---------------------------------------------------------------------------
// The phase.

static bool skipPressed()
{
    if (mtNet.isActive())
        return false;
    for (int32_t port = 0; port < MT_PAD_PORTS; port++)
        if (mtPadPressedWord(matchPadInput[port]) & SKIP_BUTTONS)
            return true;
    return false;
}

static void resumeRestart()
{
    static const uint8_t phaseOf[7] = {MT_PHASE_FREE_KICK, MT_PHASE_THROW_IN, MT_PHASE_CORNER, MT_PHASE_PENALTY,
                                       255,               MT_PHASE_GOAL_KICK, MT_PHASE_KICKOFF};
    static const uint8_t stepOf[7] = {8, 6, 6, 8, 0, 8, 3};
    uint8_t k = matchState.pendingRestart;
    if (k >= 7 || phaseOf[k] == 255) {
        // A restart without a resume point of its own (the free kick after
        // an offside, played in the free-kick phase): the phase that asked
        // for the scene resumes at its step after a scene, where the
        // players are placed again; a phase without one goes back to the
        // step that asked, which now finds nothing pending.  Staying in
        // this phase would replay the restore for ever.
        uint8_t phase = S().returnPhase, step = S().returnStep;
        for (uint8_t i = 0; i < 7; i++)
            if (phaseOf[i] == phase)
                step = stepOf[i];
        mtPhaseSet(MT_LEVEL_PHASE, phase);
        mtPhaseSet(MT_LEVEL_STEP, step);
        return;
    }
    mtPhaseSet(MT_LEVEL_PHASE, phaseOf[k]);
    mtPhaseSet(MT_LEVEL_STEP, stepOf[k]);
}

static void stepStart()
{
    MtSubScene &s = S();
    mtFadeStep(1, 32);
    mtSubsSceneRoutineCall(MT_SUBS_SCENE_BEGIN);
    ballNetClothReset();
    mtReqHudShowApply();
    mtReqPlayerMarkers(0);
    mtMdl.enable(0);
    mtCameraModeRequest(MT_CAM_MODE_CUT_DIRECTOR);
    matchState.clockRunning = 0;
    gameSettings.restartPrompt = 0;
    s.subStep = 0;
    s.buildStep = 0;
    s.frame = 0;
    s.boardLoops = 0;
    mtPhaseSet(MT_LEVEL_STEP, 1);
}

// The scene's clips are the generic slots of motion bank 5: it takes set 0
// once the file loader is idle, and the scene waits until it holds it.
// Without a motion catalogue to load from (the headless runner's idle
// mode) the scene plays with the motions there are.
static bool sceneBankLoadStep()
{
    MtSubScene &s = S();
    if (s.bankStage == 0) {
        if (!mtPrePlay.loadsIdle())
            return false;
        if (!motBankHoldsSet(SCENE_BANK, SCENE_SET)) {
            motSetBankFile(SCENE_BANK, motGetMotionSetFile(SCENE_SET));
            motLoadBank(SCENE_BANK);
        }
        s.bankStage = 1;
        return false;
    }
    if (!mtPrePlay.loadsIdle())
        return false;
    s.bankStage = 0;
    return true;
}

static void stepLoad()
{
    MtSubScene &s = S();
    switch (s.subStep) {
    case 0:
        switch (s.buildStep) {
        case 1:
            if (matchState.subsPending[0] || matchState.subsPending[1]) {
                mtSubstitutionsApply();
                matchState.squadModelsStale = 0;
            }
            if (!gameSettings.lineupChanged) {
                // Nothing to show: the scene ends and the restart resumes.
                mtPhaseSet(MT_LEVEL_STEP, 3);
                s.subStep = 1;
                return;
            }
            gameSettings.lineupChanged = 0;
            mtLineupChangesApply();
            sceneBuild();
            break;
        case 2:
            if (mtSquadModelsPoll())
                return;
            break;
        case 3:   // actor 0 dresses as the fourth official
            officialDress(3);
            break;
        case 4:
            mtPlayerModelBuild(&motPlayers[0]);
            break;
        case 5:
            for (int32_t id = 0; id < MOT_ACTOR_COUNT; id++)
                actorSave(id);
            mtMdl.enable(1);
            s.subStep = 1;
            return;
        default: break;
        }
        s.buildStep = static_cast<uint8_t>(s.buildStep + 1);
        return;
    case 1:   // the props are the scene code's; the board starts blank
        mtBoardShow(100, 100);
        s.subStep = 2;
        return;
    case 2:   // motion bank 5 takes the scene's set 0
        if (!sceneBankLoadStep())
            return;
        s.subStep = static_cast<uint8_t>(s.subStep + 1);
        return;
    default:
        mtMdl.enable(1);
        s.subStep = 0;
        mtPhaseSet(MT_LEVEL_STEP, 2);
        return;
    }
}

static void sceneBegin()
{
    MtSubScene &s = S();
    // In a network game both machines draw the scene's numbers from the
    // seed word they share.
    if (mtNet.isActive())
        mtRandomSeedSet(mtNet.sharedSeed());
    scriptChoose();
    actorsPlace();
    matchState.subsNext[0] = matchState.subsMade[0];
    matchState.subsNext[1] = matchState.subsMade[1];
    gameSettings.lineupChanged = 0;
    uint32_t team[2], in[2], out[2];
    int32_t n = 0;
    for (int32_t k = 0; k < 2; k++) {
        const MtSubPair &pr = s.pair[k];
        if (pr.level < 0)
            continue;
        const TeamSubEntry &e = g_teamSheet[pr.side].subs[pr.entry];
        team[n] = pr.side;
        in[n] = e.on;
        out[n] = s.borrowedSlot[2 * k] != NO_SLOT ? s.borrowedSlot[2 * k] : e.off;
        n += 1;
    }
    mtReqSubstitutionPanel(n, team, in, out);
    mtModelSwapQueueReset();
    for (int32_t k = 0; k < 2; k++)
        if (s.pair[k].level >= 0)
            mtPreloadPlayerFiles(0, s.pair[k].side, g_teamSheet[s.pair[k].side].subs[s.pair[k].entry].on);
    mtPreloadLookFiles(0);
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++) {
        if (s.mask & (1u << id))
            continue;
        s.bystander[id] = static_cast<uint8_t>(mtRandom(5));
        if (mtPlayerRecordOf(&motPlayers[id]))
            motStart(motPlayers[id].motion.get(), MOT_ID_LOOK_AROUND, 0.0f);
    }
    // Everyone has his scene action now: the cut director starts.
    mtCam.subStateRaise();
    s.subStep = 1;
}

static void stepScene()
{
    MtSubScene &s = S();
    if (s.subStep == 0) {
        sceneBegin();
        return;
    }
    if (s.subStep == 1) {
        if (s.frame < 39)
            mtFadeStep(0, 32);
        float end = float(fps()) * s.length;
        if (skipPressed())
            s.frame = static_cast<uint16_t>(int32_t(end) + 1);
        for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++) {
            if (s.mask & (1u << id) || !mtPlayerRecordOf(&motPlayers[id]))
                continue;
            MotionInstance *mi = motPlayers[id].motion.get();
            if (!motIsFinished(mi))
                continue;
            s.bystander[id] = static_cast<uint8_t>(mtRandom(5));
            if (mtRandom(2) == 1)
                motStart(mi, MOT_ID_LOOK_AROUND, 0.0f);
        }
        scriptStep();
        boardUpdate();
        s.frame = static_cast<uint16_t>(s.frame + 1);
        if (end - 9.0f < float(s.frame) && mtFadeStep(1, 32))
            s.subStep = 2;
        return;
    }
    mtMdl.enable(0);
    mtReqSubstitutionPanelClear();
    s.subStep = 0;
    mtPhaseSet(MT_LEVEL_STEP, 3);
}

static void stepRestore()
{
    MtSubScene &s = S();
    if (s.subStep == 0) {
        sceneRestoreShow();
        borrowedReturn();
        mtAllPlayersLookApply();
        for (int32_t id = 0; id < MOT_ACTOR_COUNT; id++)
            actorRestore(id);
        motFreeBank(SCENE_BANK);
        s.subStep = 1;
        return;
    }
    s.requestState = 0;
    mtModelSwapQueueReset();
    mtReqHudFadeFinish();
    mtReqHudVisible(1);
    mtMdl.enable(1);
    mtSubsSceneRoutineCall(MT_SUBS_SCENE_END);
    s.subStep = 0;
    resumeRestart();
}

void mtPhaseSubstitution()
{
    switch (mtPhaseGet(MT_LEVEL_STEP)) {
    case 0: stepStart(); return;
    case 1: stepLoad(); return;
    case 2: stepScene(); return;
    default: stepRestore(); return;
    }
}
