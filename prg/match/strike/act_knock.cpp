// The contact record a body hit writes on its victim, the choice of his
// knock reaction (state 16), the tackle impact and the falls (state 20),
// and the foul check after a knock challenge.
#include <algorithm>
#include <cmath>

#include "prg/match/act/act.h"
#include "prg/match/act/act_body.h"
#include "prg/match/act/act_body_inl.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/core/actors.h"
#include "prg/match/rules/foul.h"
#include "prg/match/core/geometry.h"
#include "prg/match/rules/inplay.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/ball/points.h"
#include "prg/match/core/records.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/state_duel/st_receive.h"
#include "prg/match/core/training_flags.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/motion/motion_record.h"

using namespace bdy;

namespace {

// Turns a body hit or tackle into a contact record on the victim, a reaction or fall for him and,
// where judged so, a recorded foul. The order is record, enter the state, pick the motion, judge:
// the record snapshots the victim's old state, and the pickers then read it for hitter, leg points
// and mirror side. A freshness mark ties a reaction to its hit, and actImpactMirror uses it up.
// Bone look-ups for both players hand their result over in matchState.contactPointX and
// contactPointZ. The pickers share the match's random draws, so adding or dropping one shifts
// later outcomes.
MotionInstance *mi(PlayerObject *p) { return p->motion.get(); }
uint16_t motionOf(const PlayerObject *p) { return p->motion->motionId; }
int32_t kindOf(const PlayerObject *p) { return motRecKind(p->motion->record); }
float contactTime(const PlayerObject *p) { return motRecTime(p->motion->record.keyFrame); }
// Lowers a speed bar by 12 for each point of tiredness, so a tired player still reaches it: with
// tiredness 50 a bar of 6400 becomes 5800. Some falls pass the hitter here instead of the victim.
int32_t tired(const PlayerObject *p, int32_t n) { return n - 12 * p->tiredness; }
// Writes the two state fields and nothing else; motion, speed and mirror are left to the caller.
void enter(PlayerObject *p, int32_t state, int32_t sub)
{
    p->actState = static_cast<uint8_t>(state);
    p->actSub = static_cast<uint16_t>(sub);
}
int32_t balance(const PlayerObject *p) { return actAbility(p, 1, 18, 50); }
bool inPlay() { return mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY; }

// The hitter's leading bone (7, or 6 when his motion is mirrored) and the
// other one, each moved by his velocity; the leading one twice more while a
// slide (kind 16) has not passed its contact.
void hitterLegs(const PlayerObject *h, int32_t frames, float out[2][2])
{
    int32_t lead = h->motion->mirror ? 6 : 7;
    const int32_t bones[2] = {lead, lead == 7 ? 6 : 7};
    for (int32_t k = 0; k < 2; k++) {
        // The bone position comes back in matchState.contactPoint, so it has to be copied out
        // before the next look-up overwrites it.
        mtPlayerBonePosition(h, bones[k]);
        out[k][0] = matchState.contactPointX + static_cast<float>(frames) * h->velX;
        out[k][1] = matchState.contactPointZ + static_cast<float>(frames) * h->velZ;
    }
    // The extra two steps add to the frames already applied: with frames at 1 the leading leg ends
    // up three velocity steps ahead, the other leg one.
    if (kindOf(h) == MOT_KIND_SLIDE && h->motion->time <= contactTime(h)) {
        out[0][0] += 2.0f * h->velX;
        out[0][1] += 2.0f * h->velZ;
    }
}

}  // namespace

int32_t actGetUpValue(const PlayerObject *player) { return actAbility(player, 1, 4, 20); }

// ---------------------------------------------------------------------------
// The contact record.

void actNoteContactVictim(const PlayerObject *v)
{
    // The first note for a victim in a frame wins, so a second hit in that frame can't replace his
    // earlier state with the knocked state the first one gave him. There is a single slot: noting
    // another victim in between overwrites it.
    if (matchState.contactVictimId != v->id || matchState.contactVictimFrame != gameSettings.matchFrame) {
        matchState.contactVictimId = v->id;
        matchState.contactVictimState = v->actState;
        matchState.contactVictimSub = v->actSub;
        matchState.contactVictimFrame = gameSettings.matchFrame;
    }
}

// Fills the victim's record in two stages: the given point first, then, when byId names a player,
// that player's state and projected leg points over it. The passed x and z therefore last only for
// ids 254 and 255.
void actRecordContact(PlayerObject *v, int32_t byId, int32_t byMotion, float x, float z)
{
    PlayerActionBlock &a = v->act;
    actNoteContactVictim(v);
    a.contactBy = static_cast<uint8_t>(byId);
    a.contactX1 = static_cast<float>(tI(x));
    a.contactZ1 = static_cast<float>(tI(z));
    a.contactMotion = byMotion;
    // Cleared first so that a record without a hitting player doesn't inherit the mark of an
    // earlier hit.
    a.contactFresh = 0;
    v->ballTouchState = 3;
    // Ids from 254 up are markers, not players, and must not reach actPlayerById.
    if (byId >= 254)
        return;
    const PlayerObject *h = actPlayerById(static_cast<uint32_t>(byId));
    a.contactFresh = ACT_CONTACT_FRESH;
    a.contactState = h->actState;
    // The record keeps whole units, the hitter's leg points as well as the
    // position it starts from.
    float legs[2][2];
    // One frame ahead, where the legs will be on the next step. This call also overwrites
    // matchState.contactPoint.
    hitterLegs(h, 1, legs);
    a.contactX1 = static_cast<float>(tI(legs[0][0]));
    a.contactZ1 = static_cast<float>(tI(legs[0][1]));
    a.contactX2 = static_cast<float>(tI(legs[1][0]));
    a.contactZ2 = static_cast<float>(tI(legs[1][1]));
}

void actRecordContactFrom(PlayerObject *v, const PlayerObject *h)
{
    actRecordContact(v, h->id, h->motion->motionId, h->posX, h->posZ);
}

int32_t actContactPending(const PlayerObject *p) { return p->act.contactFresh == ACT_CONTACT_FRESH ? 1 : 0; }

// Gives the mirror flag for the victim's reaction, from the side the contact came on. It clears
// the freshness mark, so a second call for the same hit falls back to comparing heading with
// facing; anything that needs to know whether the hit is fresh has to test it before calling.
int32_t actImpactMirror(PlayerObject *v)
{
    PlayerActionBlock &a = v->act;
    if (a.contactFresh != ACT_CONTACT_FRESH)
        return side(v->heading, v->facing);
    a.contactFresh = 0;
    // Marker 254 keeps the mirror he already has, while 255 below uses the recorded point but
    // looks up no hitter.
    if (a.contactBy == 254)
        return v->motion->mirror;
    int32_t a1 = angleTo(v, a.contactX1, a.contactZ1);
    int32_t m = side(v->facing, a1);
    if (a.contactBy == 255)
        return m;
    const PlayerObject *h = actPlayerById(a.contactBy);
    uint16_t hm = motionOf(h);
    if (hm == 642 || hm == 644 || hm == 648 || hm == MOT_ID_SLIDING_TACKLE) {
        // 2730.67 is 15 degrees of a 65536-unit turn. A contact that close to straight ahead says
        // little about the side, so the hitter's own mirror decides whether to flip it.
        if (h->motion->mirror == m && static_cast<float>(mtAngleDiff(v->facing, a1)) < 2730.67f)
            m ^= 1;
    } else {
        // For the other motions the second leg point has the last word: whatever the first gave, m
        // ends equal to m2.
        int32_t m2 = side(v->facing, angleTo(v, a.contactX2, a.contactZ2));
        if (m2 != m)
            m = m2;
    }
    // These two motions drop the side found above and start from the victim's current mirror,
    // flipped when the hitter is far off his target facing.
    if (motionOf(v) == 247 || motionOf(v) == 266) {
        m = v->motion->mirror;
        if (d8(v->targetFacing, angleTo(v, h)) > 64)
            m ^= 1;
    }
    return m;
}

// Every condition must hold: the two within 256 units (65536 is 256 squared), their headings well
// opposed, the hitter ahead of the victim, the victim's body in line with his run, and his speed
// at 3840 or more less tiredness.
int32_t actHeadOnBump(const PlayerObject *v, const PlayerObject *h)
{
    return mtDistSq(tI(v->posX), tI(v->posZ), tI(h->posX), tI(h->posZ)) < 65536 && d8(v->heading, h->heading) > 80 &&
                   d8(angleTo(v, h), v->heading) <= 48 && d8(v->facing, v->heading) <= 32 &&
                   v->speed >= tired(v, 3840)
               ? 1
               : 0;
}

namespace {

// The bounce off a head-on runner: 834 from frame 8, mirrored toward the
// hitter, played 1.2 times faster.
void bounce(PlayerObject *v, const PlayerObject *h, int32_t blend)
{
    motStart(mi(v), MOT_ID_HEAD_ON_BUMP, 8.0f);
    mi(v)->mirror = static_cast<uint8_t>(side(angleTo(v, h), actBodyFacing(v)));
    mi(v)->rate *= 1.2f;
    v->motionSpeed = v->speed;
    // Sets just the sub-state; state 16 has to be entered beforehand, as actKnockByBody does.
    v->actSub = 32;
    motBlendSelf(mi(v), blend);
}

int32_t pickSeven()
{
    // Repeated entries act as weights: 825 fills three of the seven slots, 826 two, 845 and 824
    // one each.
    static const int16_t t[7] = {825, 825, 825, 845, 826, 826, 824};
    return t[mtRandom(7)];
}

// The class of a head-on meeting (step e of the chooser).
int32_t headOnClass(const PlayerObject *v, const PlayerObject *h, int32_t K, int32_t HF)
{
    if (d8(K, HF) < 112)
        return 0;
    // The tests run in order and the first that holds decides. Each random draw sits last in its
    // condition, so it is made only when the speeds already fit, and the number of draws varies
    // with the situation.
    if (h->speed >= tired(v, 6400) && v->speed <= 1664 && mtRandom(100) < 50)
        return 2;
    if (d8(K, v->heading) >= 96)
        return 2;
    int32_t T = tired(v, 7168);
    // One bar, from the victim's tiredness, serves both players: at tiredness 50 it is 6568.
    // Passing it still leaves a one in three chance.
    if ((v->speed > T || h->speed >= T) && mtRandom(3) == 0)
        return 3;
    if (v->speed > 3840 && v->act.contactState == 12 && (h->speed > 3840 || mtRandom(100) < 50))
        return 1;
    return 0;
}

// Maps the class from headOnClass to a motion. Class 2 is fixed; class 3 gives 828 for two of five
// draws and 834 for three; class 0 gives 826 for two and 845 for three.
int32_t headOnMotion(int32_t c)
{
    static const int16_t one[8] = {826, 826, 824, 824, 828, 834, 845, 845};
    if (c == 1)
        return one[mtRandom(8)];
    if (c == 2)
        return 821;
    if (c == 3)
        return mtRandom(5) >= 3 ? 828 : 834;
    return mtRandom(5) <= 1 ? 826 : 845;
}

// The reaction against a hitter; -1 when the chooser is done (a bounce or
// a fall started).
int32_t reactionToHitter(PlayerObject *v, PlayerObject *h, int32_t K, int32_t P)
{
    // Tested before the mirror is worked out, because the bounce sets its own. On this path
    // actImpactMirror isn't called, so the freshness mark stays set.
    if (actHeadOnBump(v, h)) {
        bounce(v, h, 4);
        return -1;
    }
    mi(v)->mirror = static_cast<uint8_t>(actImpactMirror(v));
    int32_t HF = actBodyFacing(h);
    if (kindOf(h) == MOT_KIND_SLIDE) {
        float t = v->motion->time;
        // A slide caught in this motion becomes a fall, timed by the victim's clip: from 14 up to
        // 28 he falls to the front, from 28 to 34 to the side. Both falls move him from state 16
        // to state 20, so -1 tells the chooser to leave him alone.
        if (motionOf(v) == 89 && t >= 14.0f && t < 28.0f) {
            actTackledFromFront(v);
            return -1;
        }
        if (motionOf(v) == 89 && t >= 28.0f && t <= 34.0f) {
            actTackledFromSide(v);
            return -1;
        }
        return pickSeven();
    }
    // For a tackle the direction is that of the second recorded leg point rather than the hitter's
    // body, as the leg may reach round him.
    int32_t ref = kindOf(h) == MOT_KIND_TACKLE ? angleTo(v, v->act.contactX2, v->act.contactZ2) : angleTo(v, h);
    float D = static_cast<float>(mtAngleDiff(K, ref));
    if (d8(HF, angleTo(h, v)) > 40 && d8(HF, K) <= 16)
        return mtRandom(2) == 0 ? 824 : 825;
    // 20024.89 is 110 degrees and 12743.11 below is 70. A hit from 120 degrees off his body facing
    // takes the general table, one from 90 counts as class 1, and one from 30 goes on to the
    // head-on rules unless class 2 applies.
    if (D >= 20024.89f)
        return pickSeven();
    int32_t cls;
    if (D >= 12743.11f)
        cls = 1;
    else if (d8(K, v->heading) >= 32 && (d8(v->heading, h->heading) <= 32 || d8(v->heading, h->heading) >= 96))
        cls = 2;
    else
        return headOnMotion(headOnClass(v, h, K, HF));
    // Class 1 at speed has its own table; a slower class 1 joins class 2 below.
    if (cls == 1 && v->speed > 3840) {
        static const int16_t t[7] = {845, 825, 825, 826, 826, 826, 824};
        return t[mtRandom(7)];
    }
    P = actIgnoresBallHit(v) ? MOT_ID_KNOCK_TURN : MOT_ID_HEAD_ON_BUMP;
    // Motions 247 and 266 keep the mirror actImpactMirror gave them, which was built on their own.
    if (motionOf(v) != 247 && motionOf(v) != 266)
        mi(v)->mirror = static_cast<uint8_t>(side(angleTo(v, h), K));
    return P;
}

// The keep-running stumble (824) runs at the capped running pace.  Its
// handler drives it at the motion speed, so that is set too: left as it was,
// the pace of whatever clip he played before (a burst above the running cap)
// carried him through the stumble and on, faster than any run.
void keepRunningPace(PlayerObject *v)
{
    v->speed = tired(v, 6400);
    v->motionSpeed = v->speed;
}

}  // namespace

namespace {

// The knock's motion P started with its sub-state: the spins and turns
// carry a turn step over the clip's frames F.
void startKnockReaction(PlayerObject *v, int32_t P, int32_t K, int32_t Fm2, MotionInstance *m)
{
    PlayerActionBlock &a = v->act;
    switch (P) {
    case MOT_ID_KNOCK_SPIN:
        motStart(m, MOT_ID_KNOCK_SPIN, 0.0f);
        // Spreads half a turn over the clip: 34 frames give Fm2 of 32 and a step of 1024.
        v->turnStep = static_cast<uint16_t>(32768 / Fm2);
        v->actSub = 10;
        break;
    case MOT_ID_KNOCK_SPIN_ON:
        motStart(m, MOT_ID_KNOCK_SPIN_ON, 0.0f);
        v->motionSpeed = v->speed;
        v->turnStep = static_cast<uint16_t>(32768 / Fm2);
        v->actSub = 33;
        break;
    case MOT_ID_KNOCK_TURN:
        motStart(m, MOT_ID_KNOCK_TURN, 0.0f);
        m->mirror ^= 1;
        v->actSub = 9;
        break;
    case MOT_ID_KNOCK_KEEP_RUNNING:
        motStart(m, MOT_ID_KNOCK_KEEP_RUNNING, 0.0f);
        keepRunningPace(v);
        // He carries on the way his body points, so the hit doesn't leave him sliding sideways.
        v->heading = v->facing;
        v->actSub = 1;
        break;
    case MOT_ID_KNOCK_STUMBLE:
        motStart(m, MOT_ID_KNOCK_STUMBLE, 0.0f);
        v->motionSpeed = v->speed;
        v->actSub = 6;
        break;
    case MOT_ID_KNOCK_QUARTER_TURN:
        motStart(m, MOT_ID_KNOCK_QUARTER_TURN, 2.0f);
        m->mirror ^= 1;
        // A quarter turn to the side given by the mirror just flipped, so the flip has to come
        // first. The cast wraps the sum: facing 0xE000 plus 0x4000 gives 0x2000.
        v->targetFacing = static_cast<uint16_t>(m->mirror ? v->facing + 0x4000 : v->facing - 0x4000);
        v->turnStep = static_cast<uint16_t>(16384 / Fm2);
        v->actSub = 51;
        break;
    case MOT_ID_KNOCK_STAGGER:
        motStart(m, MOT_ID_KNOCK_STAGGER, 0.0f);
        v->motionSpeed = v->speed;
        v->actSub = 4;
        break;
    case MOT_ID_HEAD_ON_BUMP: {
        // With no player on record the victim stands in for the hitter, which keeps ids 254 and
        // 255 out of the look-up.
        const PlayerObject *h = a.contactBy < 254 ? actPlayerById(a.contactBy) : v;
        motStart(m, MOT_ID_HEAD_ON_BUMP, 8.0f);
        m->mirror = static_cast<uint8_t>(side(angleTo(v, h), K));
        m->rate *= 1.2f;
        v->motionSpeed = v->speed;
        v->actSub = 32;
        break;
    }
    case MOT_ID_KNOCK_STAGGER_TURNED:
        motStart(m, MOT_ID_KNOCK_STAGGER_TURNED, 0.0f);
        m->mirror ^= 1;
        v->motionSpeed = v->speed;
        v->actSub = 61;
        break;
    default:
        // Picks without a case of their own start at frame 2 and share sub-state 6 with the
        // stumble.
        motStart(m, static_cast<uint16_t>(P), 2.0f);
        v->motionSpeed = v->speed;
        v->actSub = 6;
        break;
    }
}

}  // namespace

// Picks and starts the knock motion for a player already put in state 16, writing only his
// sub-state unless a fall takes over. A fresh record leads to a reaction against its hitter;
// otherwise a weighted default is used.
void actChooseKnockReaction(PlayerObject *v)
{
    int32_t K = actBodyFacing(v);
    v->getUpSkill = static_cast<uint8_t>(actGetUpValue(v));
    PlayerActionBlock &a = v->act;
    // Without a fresh hit, a player at pace who isn't holding the ball may just stumble on: this
    // happens when the percent roll on his balance comes out false.
    if (matchState.ballHolderId != v->id && v->speed >= tired(v, 4352) && a.contactFresh != ACT_CONTACT_FRESH &&
        !mtRandomPercent(static_cast<int16_t>(balance(v)))) {
        v->facing = v->heading = static_cast<uint16_t>(K);
        motStart(mi(v), MOT_ID_KNOCK_KEEP_RUNNING, 0.0f);
        mi(v)->mirror = static_cast<uint8_t>(actImpactMirror(v) ? 0 : 1);
        keepRunningPace(v);
        v->actSub = 1;
        motBlendSelf(mi(v), 8);
        return;
    }
    static const int16_t deflt[5] = {825, 825, 830, 830, 826};
    // Drawn even when the hitter's reaction then replaces it. The weights are two in five for 825,
    // two for 830 and one for 826.
    int32_t P = deflt[mtRandom(5)];
    if (a.contactFresh == ACT_CONTACT_FRESH) {
        if (a.contactBy == 254) {
            int32_t d = d8(K, v->heading);
            if (d >= 48 && d <= 80)
                P = MOT_ID_KNOCK_TURN;
        } else if (a.contactBy != 255) {
            P = reactionToHitter(v, actPlayerById(a.contactBy), K, P);
            if (P < 0)
                return;
        }
    }
    // Overrides the pick made above, whatever it was, but not a bounce or fall, which has already
    // returned.
    if (motionOf(v) == 93)
        P = MOT_ID_KNOCK_SPIN;
    // Brings body and run into line before the motion starts: when they are far apart the run
    // takes the body's direction, otherwise the body takes the run's. The quarter turn measures
    // its target from this facing.
    if (d8(v->facing, v->heading) > 32)
        v->heading = v->facing;
    else
        v->facing = v->heading;
    if (P == MOT_ID_KNOCK_STAGGER && (motionOf(v) == 761 || motionOf(v) == 772))
        P = 825;
    int32_t F = static_cast<int32_t>(motFrameCount(static_cast<uint16_t>(P)));
    // Kept at 1 or more because the turn steps divide by it; a two-frame clip would otherwise
    // divide by zero.
    int32_t Fm2 = std::max(F - 2, 1);
    MotionInstance *m = mi(v);
    startKnockReaction(v, P, K, Fm2, m);
    motBlendSelf(m, 8);
}

void actKnockByBody(PlayerObject *h, PlayerObject *v, int32_t kind)
{
    // A victim already knocked, stumbling or tackled is left as he is, so an overlap lasting
    // several frames doesn't restart his reaction.
    if (!h->motion->live || actIgnoresBallHit(v) || v->actState == ACT_ST_KNOCKED || v->actState == ACT_ST_STUMBLE ||
        v->actState == ACT_ST_TACKLED)
        return;
    // Must precede the state change, or the snapshot would hold the knocked state instead of what
    // he was doing when hit.
    actRecordContactFrom(v, h);
    enter(v, ACT_ST_KNOCKED, 0);
    actChooseKnockReaction(v);
    v->ballTouchState = 3;
    // Only a hit on the ball's owner is judged here, and a hit of kind 2 never is.
    if (kind != 2 && matchState.ballOwnerId == v->id) {
        ActFoul f = actJudgeFoul(h, v);
        if (f.severity != 0)
            actRecordFoul(h, v, f.kind, f.severity);
    }
}

namespace {

// Common start for the direct knocks below, which use neither the contact record nor the chooser.
// Speed, turn step and mirror are set by the caller afterwards.
void knockEntry(PlayerObject *v, uint16_t motion, int32_t blend, int32_t sub)
{
    v->facing = v->heading = static_cast<uint16_t>(actBodyFacing(v));
    motStart(mi(v), motion, 0.0f);
    motBlendSelf(mi(v), blend);
    enter(v, ACT_ST_KNOCKED, sub);
}

}  // namespace

void actKnockTurn(PlayerObject *v)
{
    knockEntry(v, MOT_ID_KNOCK_TURN, 8, 9);
    v->turnStep = static_cast<uint16_t>(actTurnPerFrame(v, 60));
}

void actKnockStumble(PlayerObject *v)
{
    knockEntry(v, 825, 4, 6);
    v->motionSpeed = v->speed;
}

void actKnockStumbleMirror(PlayerObject *v, int32_t mirror)
{
    knockEntry(v, MOT_ID_KNOCK_STUMBLE, 4, 6);
    mi(v)->mirror = static_cast<uint8_t>(mirror ? 1 : 0);
    v->motionSpeed = v->speed;
}

// ---------------------------------------------------------------------------
// Falls.

namespace {

// rate x 1.1 x (90 + a / 5) / 100 with a the get-up value.
void fallRate(PlayerObject *v)
{
    int32_t a = actGetUpValue(v);
    // A value of 0 gives 0.99 times the rate, 50 gives 1.1 and 100 gives 1.21. It multiplies the
    // current rate, so it belongs once after each motion start.
    mi(v)->rate = mi(v)->rate * 1.1f * static_cast<float>(90 + a / 5) / 100.0f;
}

// Unlike knockEntry this leaves heading alone, so he keeps travelling his old way while the body
// falls; a caller that wants the two aligned sets heading itself.
void fallEntry(PlayerObject *v, uint16_t motion, float start, int32_t blend, int32_t sub)
{
    v->facing = static_cast<uint16_t>(actBodyFacing(v));
    motStart(mi(v), motion, start);
    motBlendSelf(mi(v), blend);
    enter(v, ACT_ST_TACKLED, sub);
}

}  // namespace

void actTackledFromFront(PlayerObject *v)
{
    fallEntry(v, 831, 0.0f, 8, 137);
    fallRate(v);
    v->motionSpeed = v->speed;
}

void actTackledFromSide(PlayerObject *v)
{
    fallEntry(v, MOT_ID_TACKLED_FROM_SIDE, 0.0f, 6, 136);
    fallRate(v);
}

void actTackledStagger(PlayerObject *v, int32_t mirror)
{
    fallEntry(v, 574, 0.0f, 8, 17);
    mi(v)->mirror = static_cast<uint8_t>(mirror ? 1 : 0);
    v->heading = v->facing;
    int32_t B = motBaseSpeed(574);
    // Holds the pace near the clip's own: a base speed of 5120 would allow 3072 to 6656.
    v->motionSpeed = std::clamp(v->speed, B - 2048, B + 1536);
}

void actTackledFromBehind(PlayerObject *v)
{
    uint16_t K = static_cast<uint16_t>(actBodyFacing(v));
    // From motion 64 the fall is blended in at frame 8; from any other it starts afresh at frame
    // 2.
    if (motionOf(v) == 64) {
        motBlendTo(mi(v), MOT_ID_TACKLED_FROM_BEHIND, 8.0f, 12);
    } else {
        motStart(mi(v), MOT_ID_TACKLED_FROM_BEHIND, 2.0f);
        motBlendSelf(mi(v), 10);
    }
    v->facing = v->heading = K;
    // Even a standing victim is driven forward at 5120, along the body direction just set.
    v->speed = std::max(v->speed, 5120);
    v->motionSpeed = v->speed;
    enter(v, ACT_ST_TACKLED, 139);
}

// Kind 2 judges by where the hitter stands against the victim's facing, the other kinds by how far
// the victim's run departs from his facing. The side band is narrow: 64 gives a side fall, while
// 96 and 20 both fall from behind.
void actTackledByAngle(int32_t kind, PlayerObject *v, const PlayerObject *h)
{
    int32_t d = kind == 2 ? d8(angleTo(h, v), v->facing) : d8(v->facing, v->heading);
    if (d >= 112) {
        actTackledFromFront(v);
    } else if (d >= 48 && d <= 80) {
        mi(v)->mirror = static_cast<uint8_t>(side(angleTo(v, h), v->facing));
        actTackledFromSide(v);
    } else {
        actTackledFromBehind(v);
    }
}

// Compares both legs of each player, so which one leads doesn't matter. A pair counts within 64
// units on the ground (4096 is 64 squared); height is ignored.
int32_t actLegsTouch(const PlayerObject *v, const PlayerObject *h, int32_t frames)
{
    float hl[2][2], vl[2][2];
    hitterLegs(h, frames, hl);
    const int32_t bones[2] = {7, 6};
    for (int32_t k = 0; k < 2; k++) {
        mtPlayerBonePosition(v, bones[k]);
        vl[k][0] = matchState.contactPointX + static_cast<float>(frames) * v->velX;
        vl[k][1] = matchState.contactPointZ + static_cast<float>(frames) * v->velZ;
    }
    for (auto &a : hl)
        for (auto &b : vl) {
            float dx = a[0] - b[0], dz = a[1] - b[1];
            if (dx * dx + dz * dz <= 4096.0f)
                return 1;
        }
    return 0;
}

namespace {

// The side fall of step 6: 1 when it was taken.
bool sideFall(PlayerObject *v, PlayerObject *A, bool K16, int32_t VF, int32_t HF)
{
    // The hitter must be between 60 and 120 degrees off the victim's facing (10922.67 and
    // 21845.33), and a slide must also reach his legs within a frame. A refusal here has changed
    // none of the victim's state.
    float dv = static_cast<float>(mtAngleDiff(VF, angleTo(v, A)));
    if (motionOf(v) == 88 || dv < 10922.67f || dv > 21845.33f || d8(HF, VF) < 24 || (K16 && !actLegsTouch(v, A, 1)))
        return false;
    // The stride phase tells which leg is in play (s) and how far its step has gone. An unmirrored
    // 7500 gives s 1 and a remainder of 1300, so E is 4; a phase of 4500 gives s 0 and E 8.
    int32_t p = motGetPhase(mi(v));
    int32_t s = p > 6200 ? 1 : 0;
    if (s)
        p -= 6200;
    if (mi(v)->mirror)
        s ^= 1;
    if (motionOf(v) == 71)
        p = (p + 5000) % 10000;
    int32_t E = (p / 2000) * 2 + 4;
    // Below this pace he takes the plain side fall; the bar is lowered by the hitter's tiredness.
    if (v->speed < tired(A, 4864)) {
        mi(v)->mirror = static_cast<uint8_t>(side(VF, angleTo(v, A)));
        actTackledFromSide(v);
        return true;
    }
    int32_t pos = side(angleTo(v, A), VF);
    v->facing = static_cast<uint16_t>(VF);
    if (K16) {
        int32_t F = static_cast<int32_t>(motFrameCount(motionOf(A)));
        // The turn is spread over what remains of the hitter's slide, not of the victim's clip: 40
        // frames with E at 8 leave 30, so 100 degrees (18204.44) comes to about 606 a frame.
        float den = static_cast<float>(std::max(F - E - 2, 1));
        bool right = s == pos;
        motStart(mi(v), right ? MOT_ID_FALL_SIDE_RIGHT : MOT_ID_FALL_SIDE_LEFT, static_cast<float>(E));
        // A whole turn per clip frame first, then scaled by the fall's rate.
        v->turnStep = static_cast<uint16_t>(tI((right ? 18204.44f : 16384.0f) / den));
        v->turnStep = static_cast<uint16_t>(tI(static_cast<float>(v->turnStep) * mi(v)->rate));
        mi(v)->mirror = static_cast<uint8_t>(right ? pos : pos ^ 1);
        v->actSub = 138;
    } else if (s == pos) {
        motStart(mi(v), MOT_ID_SIDE_FALL_RIGHT, 0.0f);
        v->facing = static_cast<uint16_t>(pos ? v->facing - 6144 : v->facing + 6144);
        mi(v)->mirror = static_cast<uint8_t>(pos ^ 1);
        v->actSub = 141;
    } else {
        motStart(mi(v), MOT_ID_SIDE_FALL_LEFT, 0.0f);
        v->facing = static_cast<uint16_t>(pos ? v->facing + 6144 : v->facing - 6144);
        mi(v)->mirror = static_cast<uint8_t>(pos);
        v->actSub = 140;
    }
    if (!K16)
        v->turnStep = static_cast<uint16_t>(actTurnPerFrame(v, 70));
    motBlendSelf(mi(v), 6);
    return true;
}

// Steps 4-8 of the impact; false when the fall needs no foul check.
bool impactFall(PlayerObject *A, PlayerObject *V, int32_t kind)
{
    enter(V, ACT_ST_TACKLED, 0);
    bool K16 = kindOf(A) == MOT_KIND_SLIDE;
    int32_t X1, X2;
    // Only tackles and slides use the two leg points; for other hits both directions are that of
    // the hitter, so L and M are equal.
    if (kindOf(A) == MOT_KIND_TACKLE || K16) {
        X1 = angleTo(V, V->act.contactX1, V->act.contactZ1);
        X2 = angleTo(V, V->act.contactX2, V->act.contactZ2);
    } else {
        X1 = X2 = angleTo(V, A);
    }
    int32_t VF = actBodyFacing(V), HF = actBodyFacing(A);
    float L = static_cast<float>(mtAngleDiff(VF, X2)), M = static_cast<float>(mtAngleDiff(VF, X1));
    float t = V->motion->time;
    if (motionOf(V) == 64) {
        actTackledFromBehind(V);
        return false;
    }
    if (motionOf(V) == 89 && K16 && t >= 14.0f && t <= 28.0f) {
        actTackledFromFront(V);
        return false;
    }
    // 23665.78 is 130 degrees. A slide must also have its first leg point at least 120 degrees off
    // for the long fall; otherwise it goes on to the side fall test.
    if (L >= 23665.78f) {
        if (!K16) {
            actTackledFromBehind(V);
            return false;
        }
        if (M >= 21845.33f) {
            V->facing = static_cast<uint16_t>(VF);
            int32_t ms = V->speed;
            motStart(mi(V), MOT_ID_FALL_FROM_BEHIND, 6.0f);
            // He is carried on at the average of both speeds within limits: 7000 and 5000 average
            // 6000 and are raised to 6400.
            V->motionSpeed = std::clamp((A->speed + ms) / 2, 6400, 8704);
            V->actSub = 133;
            motBlendSelf(mi(V), 8);
            return false;
        }
    }
    // The draw after this is thrown away but still advances the random sequence, so removing it
    // would shift the rolls that follow.
    if (sideFall(V, A, K16, VF, HF))
        return false;
    (void)mtRandom(10);
    enter(V, ACT_ST_TACKLED, 0);
    if (kind != 2 && mtRandom(3) != 0 && V->speed >= tired(A, 6400)) {
        if (!K16) {
            actTackledStagger(V, side(angleTo(A, V), VF));
        } else if (d8(V->facing, angleTo(V, A)) <= 16 && d8(V->heading, VF) <= 16 && d8(HF, VF) > 112) {
            V->facing = static_cast<uint16_t>(VF);
            motStart(mi(V), MOT_ID_FALL_HEAD_ON, 0.0f);
            int32_t ms = V->motionSpeed;
            // Takes off 2560 and then clamps: 7000 becomes 4440, while 3000 becomes 440 and is
            // raised to 3328.
            if (ms >= 2560)
                ms -= 2560;
            V->motionSpeed = std::clamp(ms, 3328, 7680);
            V->actSub = 134;   // started outright: this fall takes no cross-fade
        } else {
            actTackledFromBehind(V);
        }
    } else if (!K16 && d8(VF, V->heading) >= 80) {
        actTackledFromFront(V);
    } else {
        actTackledByAngle(kind, V, A);
    }
    return true;
}

}  // namespace

// Records the hit, starts the fall and then judges it. Kind 2 falls by angle alone and always goes
// on to the foul check; for the rest impactFall decides whether there is one.
void actTackleImpact(PlayerObject *A, PlayerObject *V, int32_t kind)
{
    if (!A->motion->live || actIgnoresBallHit(V))
        return;
    actRecordContact(V, A->id, A->motion->motionId, A->posX, A->posZ);
    if (kind == 2) {
        enter(V, ACT_ST_TACKLED, 0);
        actTackledByAngle(2, V, A);
    } else if (!impactFall(A, V, kind)) {
        return;
    }
    // Raised only around the judging call, so nothing may return between the two writes.
    matchState.judgingContact = 1;
    ActFoul f = actJudgeFoul(A, V);
    matchState.judgingContact = 0;
    if (f.severity != 0)
        actRecordFoul(A, V, f.kind, f.severity);
}

// While play or a goal is running and the ball is playable he goes to the ordinary down state;
// otherwise he stops dead and stays down in the injured state.
void actTackledDown(PlayerObject *p)
{
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE);
    if ((phase != MT_PHASE_IN_PLAY && phase != MT_PHASE_GOAL) || !mtKeeper.ballPlayable(p)) {
        motStart(mi(p), MOT_ID_FOULED_FALL, 0.0f);
        motBlendSelf(mi(p), 4);
        p->speed = 0;
        enter(p, ACT_ST_INJURED, 0);
        return;
    }
    actEnterStateDown(p);
}

void actKnockFoulCheck(PlayerObject *v, PlayerObject *h)
{
    MatchState &m = matchState;
    // A stop already pending keeps its foul; this check never replaces it.
    if (m.pendingStop != FOUL_NONE || !inPlay() || (gameSettings.matchType == 5 && !mtTrainingSceneSpecial()))
        return;
    m.judgingContact = 1;
    ActFoul f = actJudgeFoul(h, v);
    m.judgingContact = 0;
    if (f.severity == 0) {
        // A contact judged harmless still becomes a foul of kind 0, severity 1, if the hitter has
        // the ball or the victim is in the penalty area whose sign matches his side; otherwise it
        // ends here.
        int32_t ownEnd = v->side ? 1 : -1;
        if (m.ballOwnerId != h->id && mtInPenaltyArea(v->posX, v->posZ) != ownEnd)
            return;
        f = {0, 1};
    }
    actRecordFoul(h, v, f.kind, f.severity);
    // A foul that is now pending waits a little longer for its whistle.
    if (m.pendingStop != FOUL_NONE && m.pendingStop > 5)
        m.pendingStop += gameSettings.frameRate / 3;
}
