// The referee's view of a body contact: whether a tackle, slide or knock is
// a foul and how grave (actJudgeFoul), and its record on the match with the
// whistle delay and the card (actRecordFoul, through the foul call's
// mtFoulRecord).  The small tests the slide and the buttons share sit here.
#include "prg/match/act/act_body.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>

#include "prg/match/act/act.h"
#include "prg/match/core/actors.h"
#include "prg/match/core/actors_ball.h"
#include "prg/match/ball/ball.h"
#include "prg/match/rules/clock.h"
#include "prg/match/rules/foul.h"
#include "prg/match/core/geometry.h"
#include "prg/match/rules/inplay.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/ball/predict.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/match/present/look.h"
#include "prg/match/core/training_flags.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

namespace {

int32_t tI(float v) { return static_cast<int32_t>(v); }
uint32_t distSqI(float x1, float z1, float x2, float z2)
{
    return static_cast<uint32_t>(mtDistSq(tI(x1), tI(z1), tI(x2), tI(z2)));
}
bool inTraining() { return gameSettings.matchType == 5; }
bool inPlay() { return mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY; }
bool isSliding(const PlayerObject *p)
{
    return p->actState == ACT_ST_SLIDE || p->actState == ACT_ST_SLIDE_AT_CHASER || p->actState == ACT_ST_SLIDE_REACH;
}
// The end a side defends: -1 for side 0 (it attacks +x), +1 for side 1.
int32_t ownEnd(const PlayerObject *p) { return p->side ? 1 : -1; }
bool inOwnArea(const PlayerObject *p) { return mtInPenaltyArea(p->posX, p->posZ) == ownEnd(p); }
bool kindIn(int32_t k, std::initializer_list<int32_t> l)
{
    for (int32_t v : l)
        if (k == v)
            return true;
    return false;
}
float refMean(std::initializer_list<int32_t> bytes)
{
    const RefereeRecord *r = mtRefereeRecord(0);
    int32_t sum = 0;
    for (int32_t b : bytes)
        sum += r->bytes[b];
    return static_cast<float>(sum) / static_cast<float>(bytes.size());
}
// s + s x (g / 49.5 - 1) x 0.3, truncated; below 1 no foul.
int32_t refScale(float s, float g)
{
    int32_t v = tI(s + s * (g / 49.5f - 1.0f) * 0.3f);
    return v < 1 ? 0 : v;
}
bool longSlide(uint16_t m)
{
    return kindIn(m, {MOT_ID_SLIDE_LONG, MOT_ID_SLIDE_LONG_TURNED, MOT_ID_SLIDE_STRAIGHT, MOT_ID_SLIDE_STRAIGHT_TURNED,
                      MOT_ID_SLIDE_HIGH_BALL, MOT_ID_SLIDE_LOOSE_BALL, 858, MOT_ID_SLIDE_ALONGSIDE,
                      MOT_ID_SLIDE_FROM_SIDE});
}

}  // namespace

// The referee's record is the match's look record of the same number: the
// match flow dresses record 0 as the fixture's referee from the officials
// table, the set-up gives a referee of middling strictness until then.  A
// number outside the look records reads record 0.
RefereeRecord *mtRefereeRecord(int32_t n)
{
    static_assert(sizeof(RefereeRecord) == sizeof(MtLookRecord) && offsetof(MtLookRecord, head) == 0);
    uint8_t *head = mtLookRecordHead(n);
    return reinterpret_cast<RefereeRecord *>(head ? head : mtLookRecordHead(0));
}

int32_t actModeTrainingOr8() { return gameSettings.matchType == 5 || gameSettings.matchType == 8 ? 1 : 0; }

namespace {

// The ball-action test on the victim's action state st and sub-state sub.
int32_t victimBusy(int32_t hitterId, int32_t st, int32_t sub)
{
    bool busy = ((st == ACT_ST_FIRST_TIME || st == ACT_ST_KEEPER_FIRST_TIME) && sub == 1) ||
                (kindIn(st, {ACT_ST_HIGH_BALL, ACT_ST_HIGH_BALL_CLEAR, ACT_ST_RUN_ON, ACT_ST_RUN_ON_SHOT,
                             ACT_ST_RUN_ON_CLEAR, ACT_ST_HEADER}) && sub == 1) ||
                kindIn(st, {ACT_ST_FREE_RUN, ACT_ST_DASH, ACT_ST_RUN_TO_TARGET, ACT_ST_COVER, ACT_ST_HOLD_BACK,
                            ACT_ST_SETTLE, ACT_ST_GUARD_POST, ACT_ST_LOOSE_BALL, ACT_ST_SUPPORT_RUN,
                            ACT_ST_SCENE_WALK, ACT_ST_OFF_PITCH});
    if (!busy || matchState.ballOwnerId == hitterId)
        return 0;
    int32_t ck = ballObject.contactKind;
    if (!kindIn(ck, {0, 1, 2, 3, 4, 5, 8, 11}))
        return 1;
    if (ck != 0 && matchState.touchFrames[0] >= static_cast<uint32_t>(gameSettings.frameRate / 2))
        return 1;
    return matchState.lastTouchers[0] != hitterId ? 1 : 0;
}

}  // namespace

int32_t actVictimInBallAction(int32_t hitterId, const PlayerObject *v)
{
    return victimBusy(hitterId, v->actState, v->actSub);
}

int32_t actSlideOnBallTest(const PlayerObject *v, const PlayerObject *h, int32_t mode)
{
    const MatchState &m = matchState;
    float cx = m.contactPointX, cz = m.contactPointZ;
    if (actContactPending(v) && v->act.contactBy == h->id) {
        cx = v->act.contactX1;
        cz = v->act.contactZ1;
    }
    float bx = ballObject.predX[0], bz = ballObject.predZ[0];
    int32_t d = mtAngleDiff(v->facing, h->facing);
    int32_t g = mtAngleDiff(mtAngleTo(h->posX, h->posZ, ballObject.posX, ballObject.posZ), v->facing);
    int64_t l = distSqI(h->posX, h->posZ, bx, bz), o = distSqI(v->posX, v->posZ, bx, bz);
    int64_t c = distSqI(cx, cz, bx, bz), e = distSqI(v->posX, v->posZ, cx, cz);
    int64_t k = d < 4096 ? 2 : (d / 4096) * 2 + 82;
    uint8_t last = m.lastTouchers[0], prev = m.lastTouchers[1];
    if (g <= 5375 && l > o)
        return 1;
    bool victim = last == v->id || (prev == v->id && m.touchFrames[0] < 6) ||
                  distSqI(v->posX, v->posZ, ballObject.posX, ballObject.posZ) < 4096 ||
                  (mode == 0 && last != h->id && last != v->id && g < 0x6000);
    if (victim && !(d >= 0x7000 && c < k * k)) {
        int32_t ck = ballObject.contactKind, pk = ballObject.contactKindHistory[0];
        bool touched = (last == h->id && kindIn(ck, {10, 11, 15})) || (prev == h->id && m.touchFrames[2] < 6) ||
                       (kindIn(pk, {10, 11, 15}) && prev == h->id && m.touchFrames[1] < 6);
        if (!touched) {
            int32_t toC = mtAngleTo(v->posX, v->posZ, cx, cz);
            if (!(d > 8192 && d < 0x5000 && mtAngleDiff(toC, h->facing) < 0x5000 && o < e + 64))
                return 1;
        }
    }
    if (d >= 4096 && (d >= 8192 || !(l - o >= 0 && l - o <= 4095)))
        return 0;
    return o >= c ? 0 : 1;
}

namespace {

// The victim stands beyond the hitter side's defending line (less 500 along
// his attacking direction) near the middle, or the side's restart-zone flag
// is set.
int32_t foulZone(const PlayerObject *h, const PlayerObject *v)
{
    int32_t hs = h->side ? 1 : 0;
    float sv = v->side ? -1.0f : 1.0f;
    bool beyond = sv * v->posX > sv * matchState.defenceLineX[hs] - 500.0f && std::fabs(v->posZ) < 5160.0f;
    return beyond || matchState.foulZoneFlag[hs] ? 1 : 0;
}

ActFoul judged(const PlayerObject *h, const PlayerObject *v, uint8_t kind, int32_t severity, int32_t card,
               bool drawVariants)
{
    ActFoul r{kind, static_cast<uint16_t>(severity)};
    if (severity == 0)
        return r;
    MatchState &m = matchState;
    m.foulJudgeHitter = h->id;
    m.foulJudgeVictim = v->id;
    if (drawVariants) {
        m.foulSceneVariant[0] = static_cast<uint8_t>(mtRandom(7));
        m.foulSceneVariant[1] = static_cast<uint8_t>(mtRandom(7));
    }
    m.foulCardDraw[0] = static_cast<uint8_t>(mtRandom(card));
    m.foulCardDraw[1] = static_cast<uint8_t>(mtRandom(card));
    return r;
}

}  // namespace

ActFoul actJudgeFoul(PlayerObject *h, PlayerObject *v)
{
    MatchState &m = matchState;
    ActFoul none{0, 0};
    if (!inPlay() || m.pendingStop != FOUL_NONE)
        return none;
    int32_t ck = ballObject.contactKind;
    if (ck == 4)
        return none;
    if ((h->side & 1) == (v->side & 1) || (inTraining() && !mtTrainingSceneSpecial()) || m.ballOwnerId == h->id)
        return none;
    if (m.lastTouchers[0] == h->id && m.touchCount < gameSettings.frameRate / 2 && kindIn(ck, {1, 2, 3, 4, 5, 8}))
        return none;
    // A victim already down before this contact is not fouled again; the
    // knock or fall this frame's contact started does not count as down.
    int32_t vs = v->actState, vsub = v->actSub;
    if (m.contactVictimId == v->id && m.contactVictimFrame == gameSettings.matchFrame) {
        vs = m.contactVictimState;
        vsub = m.contactVictimSub;
    }
    if (vs == ACT_ST_KNOCKED || vs == ACT_ST_TACKLED || victimBusy(h->id, vs, vsub))
        return none;

    int32_t o = actModeTrainingOr8();
    int32_t ang = mtAngleDiff8(v->facing, mtAngleTo(h->posX, h->posZ, v->posX, v->posZ));
    m.foulAngle8[0] = static_cast<uint8_t>(ang);
    m.foulAngle8[1] = static_cast<uint8_t>(ang + 128);
    int32_t P = (ang + 8) / 16;
    int32_t L = foulZone(h, v);

    enum { BODY, CHARGE, SLIDE } path = BODY;
    bool sliding = isSliding(h);
    uint32_t hv = distSqI(h->posX, h->posZ, v->posX, v->posZ);
    if (h->actState == ACT_ST_CHALLENGE || h->actState == ACT_ST_PRESS || h->actState == ACT_ST_PRESS_HOLDER) {
        if (hv < distSqI(h->posX, h->posZ, ballObject.posX, ballObject.posZ) && actSlideOnBallTest(v, h, 1))
            path = CHARGE;
    } else if (sliding && actSlideOnBallTest(v, h, 0)) {
        path = SLIDE;
        m.foulSceneVariant[0] = 0;
        m.foulSceneVariant[1] = 1;
    }
    bool d = longSlide(h->motion->motionId);
    // F reads the state the contact put him in: a victim it tackled (20)
    // takes the full weight even while a caller is judging the contact.
    bool F = v->actState == ACT_ST_SHOOT ? L == 0 : v->actState != ACT_ST_TACKLED;
    bool judging = m.judgingContact != 0;

    int32_t sev;
    if (path == SLIDE) {
        float s = 50.0f * 0.1f * (10.0f - 0.8f * static_cast<float>(P)) * (d ? (P <= 6 ? 1.5f : 2.0f) : 1.0f) *
                  (judging && F ? 0.2f : 1.0f) * (h->speed < 4608 ? 0.8f : 1.0f) *
                  (v->id == h->act.slideOwnerId ? 1.0f : 0.7f);
        sev = refScale(static_cast<float>(static_cast<uint8_t>(tI(s))), refMean({0, 1}));
    } else if (path == CHARGE) {
        float s = (!judging || F ? 0.2f : 1.0f) * static_cast<float>(10 - P) * 0.1f * 33.333332f;
        sev = refScale(s, refMean({3, 4, 5}));
    } else {
        if (!sliding && hv < distSqI(ballObject.posX, ballObject.posZ, v->posX, v->posZ) && P >= 7 &&
            mtAngleDiff(mtAngleTo(h->posX, h->posZ, v->posX, v->posZ), h->facing) <= 0x4000 &&
            mtRandom(99) < mtRefereeRecord(0)->bytes[8])
            return judged(h, v, 3, 1, 1, true);
        float s = (judging && F ? 0.1f : 1.0f) * (!sliding && h->speed >= 6145 ? 1.0f : 0.0f) *
                  (!sliding ? 1.0f : 5.0f) * static_cast<float>(P < 6 ? 5 - P : 0) * 0.1f * 7.5f;
        sev = refScale(s, refMean({0, 1, 3, 4, 5}));
    }

    bool together = P >= 7 && mtAngleDiff(h->facing, v->facing) <= 10922 &&
                    mtAngleDiff(h->heading, v->heading) <= 10922 && v->speed - h->speed <= 1279;
    if ((h->speed < 2560 && !sliding) || together) {
        sev = 0;
    } else if (sev != 0) {
        if (L)
            sev = tI(static_cast<float>(sev) * 1.75f);
        if (o)
            sev = 1;
        m.judgingContact = 0;
    }
    int32_t card = sev > 255 ? 255 : sev;
    if (sev == 0 && (path == SLIDE || inOwnArea(h))) {
        sev = 1;
        card = 1;
    }
    return judged(h, v, 0, sev, card, path != SLIDE);
}

int32_t actFoulWhistleDelay(const PlayerObject *h, const PlayerObject *)
{
    int32_t fr = gameSettings.frameRate;
    if (mtInPenaltyArea(ballObject.posX, ballObject.posZ) != 0) {
        if (inOwnArea(h))
            return 1;
        return mtRandom(fr / 6) + fr / 10;
    }
    return mtRandom(fr / 4) + fr / 4;
}

namespace {

// The card for severity c on top of the hitter's earlier foul points E (the
// new total goes back through *total): 1 a free kick only, 2 a warning, 3 a
// caution, 4 a sending-off.
int32_t foulCard(int32_t c, int32_t E, int32_t earlier, int32_t *total)
{
    const RefereeRecord *r = mtRefereeRecord(0);
    float h = (49.5f - r->bytes[17]) / 49.5f, l = (49.5f - r->bytes[16]) / 49.5f;
    float o = (49.5f - r->bytes[15]) / 49.5f, m = (49.5f - r->bytes[14]) / 49.5f;
    int32_t u = tI(50.0f + 7.5f * o), A = tI(35.0f + 5.25f * m), w = tI(10.0f + 1.5f * m);
    int32_t B = tI(40.0f + 6.0f * o), C = tI(40.0f + 6.0f * l);
    int32_t H = tI(100.0f + 15.0f * h), M = tI(100.0f + 15.0f * l), red = tI(70.0f + 10.5f * h);
    int32_t G = E + c;
    uint8_t period = gameSettings.currentPeriod;
    bool late = period == 2 || period == 3 ||
                (period == 1 && mtFramesPerGameMinute() * 15 >= matchState.periodFramesLeft);
    int32_t card = late || E >= A || G < A || G >= u || c <= w ? 1 : 2;
    if (!earlier) {
        if (E < u && u <= G && G < H) {
            if (c > B)
                card = 3;
            else
                G = u - 1;
        }
    } else if (E < M && M <= G) {
        if (c > C)
            card = 3;
        else
            G = M - 1;
    }
    if (E < H && H <= G) {
        if (c > red)
            card = earlier ? 3 : 4;
        else
            G = H - 1;
    }
    *total = G;
    return card;
}

}  // namespace

namespace {

// The record step: the foul is placed by the position selector (1 the
// hitter's position, 0, 2 and 3 the victim's, else the centre spot), its
// severity biased and judged by the referee, then recorded with the
// whistle delay and the card.
void recordStep(PlayerObject *h, PlayerObject *v, int32_t where, int32_t kind, int32_t severity)
{
    MatchState &m = matchState;
    if (m.pendingStop != FOUL_NONE)
        return;
    float x = 0.0f, z = 0.0f;
    if (where == 1) {
        x = h->posX;
        z = h->posZ;
    } else if (where == 0 || where == 2 || where == 3) {
        x = v->posX;
        z = v->posZ;
    }
    int32_t c = severity;
    int32_t r = mtRandom(m.refereeBias);
    if (r != 0) {
        c += tI(static_cast<float>(r * (h->team == 0 ? 1 : -1) / 9) * -2.5f);
        if (c < 0)
            c = 0;
    }
    if (c < 20 && mtInPenaltyArea(x, z) == ownEnd(h)) {
        int32_t draw = mtRandom(99);
        if (mtRefereeRecord(0)->bytes[18] < draw || c < 5)
            c = c - 10 < 0 ? 0 : c - 10;
    }
    if (inTraining()) {
        if (!mtTrainingSceneSpecial())
            return;
        c = 1;
    } else if (c < 1) {
        return;
    }
    int32_t delay = actFoulWhistleDelay(h, v);
    MatchPlayerRecord *rec = mtPlayerRecordOf(h);
    int32_t E = rec ? rec->foulTally : 0, G = E + c;
    int32_t card = foulCard(c, E, rec ? rec->cautions : 0, &G);
    if (inTraining() || card < 1 || card > 4)
        card = 1;
    if (rec)
        rec->foulTallyPending = static_cast<uint16_t>(G);
    mtFoulRecord(h->id, v->id, static_cast<uint8_t>(card), static_cast<uint8_t>(kind), x, z, delay);
}

// The sign of the end whose goal the predicted ball enters within n frames:
// its first predicted point beyond the goal line is inside the posts and
// between 28 and 624 units high; 0 when it enters no goal.
int32_t ballIntoGoalSoon(int32_t n)
{
    for (int32_t k = 0; k < n && k < MT_BALL_PRED_FRAMES; k++) {
        float x = ballObject.predX[k];
        if (std::fabs(x) <= 13465.0f)
            continue;
        float y = ballObject.predY[k];
        bool in = std::fabs(ballObject.predZ[k]) < 939.0f && y <= -28.0f && y >= -624.0f;
        return in ? (x > 0.0f ? 1 : -1) : 0;
    }
    return 0;
}

}  // namespace

void actRecordFoul(PlayerObject *h, PlayerObject *v, int32_t kind, int32_t severity)
{
    recordStep(h, v, kind, kind, severity);
}

void actFoulJudge(PlayerObject *player, PlayerObject *other, int32_t where, int32_t level, int32_t kind)
{
    recordStep(player, other, where, kind, level);
}

int32_t actGoalBoundFoulCheck(PlayerObject *p)
{
    int32_t s = p->side ? -1 : 1;
    if (mtRefereeBiasTest(p) == 0 && mtInPenaltyArea(p->posX, p->posZ) == -ownEnd(p))
        return 0;
    if (inTraining() && !mtTrainingSceneSpecial())
        return 0;
    if (!inOwnArea(p)) {
        if (matchState.ballOwnerId == p->id)
            return 0;
        if (ballObject.contactKind == 11 && ballObject.speed < 5120)
            return 0;
        if (matchState.lastTouchers[0] == p->id && matchState.touchCount > 31)
            return 0;
    }
    int32_t n = std::min(mtRefereeRecord(0)->bytes[7] * 112 / 99, 224);
    int32_t code = matchState.kickOrigin;
    if (code < 14 || code > 22 || code == 18)
        return 0;
    if (ballObject.posX * static_cast<float>(s) <= 8976.667f)
        return 0;
    ballPredictPath(n);
    if (ballIntoGoalSoon(n) != s)
        return 0;
    PlayerObject *o = actPlayerById(matchState.padFocusId[p->side ? 0 : 1][0]);
    actRecordFoul(p, o, 1, 2);
    return 1;
}

int32_t actBallCloseForButtons(const PlayerObject *p, uint32_t ballDistSq)
{
    if (ballDistSq > 2048u * 2048u)
        return 0;
    if (matchState.ballOwnerId != 0 && matchState.sideDefending[p->team & 1] == 0)
        return 0;
    if (kindIn(ballObject.contactKind, {10, 11, 15}) && ballDistSq > 1024u * 1024u)
        return 0;
    return 1;
}

int32_t actTeamMateSliding(const PlayerObject *p)
{
    int32_t first = p->side ? 12 : 1;
    for (int32_t k = 0; k < 11; k++) {
        const PlayerObject *q = &motPlayers[first + k];
        if (q != p && q->motion->live && q->actState == ACT_ST_SLIDE)
            return 1;
    }
    return 0;
}
