// The free kick: watchers that notice the kicker, say a first remark on
// the distance and the angle, may add one from the rule list (a late kick,
// the score, the kicker's skill, the distance, the wall, the defenders in
// the box, the edge of the area) and hand back to play once the kick is
// taken.  A new kicker starts the chain again.
#include "prg/commentary/cmt_clock.h"
#include "prg/commentary/cmt_local.h"
#include "prg/commentary/cmt_open.h"
#include "prg/commentary/cmt_play.h"
#include "prg/commentary/cmt_stoppage.h"

#include "core/random.h"
#include "prg/ai/ai_scratch.h"
#include "prg/match/act/act.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/core/match_queries.h"
#include "prg/match/people/squad.h"
#include "prg/motion/actor.h"

#include <cmath>

namespace {

enum : int32_t {
    KICK_FREE_KICK = 3,            // nextKickKind once play resumes
    RESULT_AHEAD = 0,
    RESULT_BEHIND = 1,
    RESULT_LEVEL = 2,
    TYPE_TIE_SECOND_LEG = 5,
    TOUCH_SHOT = 4,
    VOICE_LONG = 12000,
    SPECIALIST = 90,
    SPECIALIST_FLOOR = 50,
    FK_WORD = 5,                   // the free-kick ability: bits 20-26 of word 5
    FK_SHIFT = 20,
    ANGLE_LOW = 0x3000,
    ANGLE_HIGH = 0xd000,
    ACTORS = 23,
    SIDE_SIZE = 11,
};
// Limits on x mirrored for the kicker, rising towards the goal he attacks. FOLLOW_UP_DIST below is
// different: it is compared with the straight distance to the goal.
constexpr float NEAR_X = 2560.0f;
constexpr float MID_X = 4121.0f;
constexpr float FAR_X = 6681.0f;
constexpr float EDGE_X = 7961.0f;
constexpr float BOX_LINE_X = 9241.0f;
constexpr float FOLLOW_UP_DIST = 6732.5f;
constexpr float CLOSE_DRAW = 2.0f;
constexpr float CLOSE_SCALE = 256.0f;
constexpr float CLOSE_BASE = 18.0f;

CommentaryContext &ctx() { return *cmtGetContext(); }
int32_t say(int32_t group) { return cmtSay(group, CMT_WORD_OVERLAP, 1); }
int32_t sayOnce(int32_t group) { return cmtSay(group, CMT_WORD_OVERLAP, 0); }

// The set-piece kicker as the actions read an id: 255 is player 1.
int32_t kickerId(void) { return matchState.kickerId == CMT_NONE ? 1 : matchState.kickerId % ACTORS; }
const PlayerObject &kicker(void) { return motPlayers[kickerId()]; }
float ballX(void) { return cmtSignOf(kicker()) * ballObject.posX; }
// The distance tests compare the plain distance with their limits.
float goalDist(void) { return std::sqrt(ctx().fkGoalDistSq); }

// Declared ahead because the watchers hand over to one another, and a changed kicker leads back to
// the first.
int32_t fkTakerWatch(void);
int32_t fkFirstRemark(void);
int32_t fkRuleRemark(void);
int32_t fkWaitNewKicker(void);

// ---- the rules ----
int32_t ruleLateKick(void)
{
    int32_t s = cmtSubjectSide();
    return cmtPeriod() == 1 && cmtClockOver() && cmtResultFor(s) == RESULT_BEHIND ? sayOnce(512) : 0;
}

int32_t ruleScoreSituation(void)
{
    const CommentaryContext &c = ctx();
    int32_t s = cmtSubjectSide();
    // Kicks from farther out than this get no word on the score, whatever it is.
    if (ballX() < FAR_X)
        return 0;
    bool equaliser = c.equaliserSide == s;
    // One goal down, so the kick could level. A side two or more down, or already ahead, is passed
    // over below.
    if (c.lead[s] == -1) {
        if (c.compType == TYPE_TIE_SECOND_LEG && equaliser)
            return say(531);
        return say(cmtRandom(2) == 0 ? 530 : 529);
    }
    if (c.lead[s] != 0)
        return 0;
    switch (cmtResultFor(s)) {
    case RESULT_AHEAD: return say(532);
    case RESULT_BEHIND: return equaliser ? say(531) : 0;
    case RESULT_LEVEL:
        // Level at nil has its own remark; level with goals is mentioned only if this side scored
        // the last equaliser.
        if (cmtScore(s) == 0)
            return say(528);
        return equaliser ? say(531) : 0;
    default: return 0;
    }
}

int32_t ruleSpecialist(void)
{
    const PlayerObject &k = kicker();
    const MatchPlayerRecord &r = mtPlayerRecords[cmtTeamOf(k)][k.squadSlot & (CMT_SQUAD - 1)];
    // The seven raw bits are scaled with a floor of 50, and the result must be above 90, not equal
    // to it.
    int32_t skill = mtAbilityScale(int32_t((r.abilityWords[FK_WORD] >> FK_SHIFT) & 0x7f), SPECIALIST_FLOOR);
    if (skill <= SPECIALIST || ballX() <= FAR_X)
        return 0;
    // Both groups are tried, but the rule counts as used only if both were said; after just one,
    // the later rules may still add theirs.
    int32_t a = sayOnce(513);
    int32_t b = sayOnce(514);
    return a && b ? 1 : 0;
}

int32_t ruleDistance(void)
{
    // Two draws make the limit vary from kick to kick. With both at 0.25 each factor is 0.25 * 256
    // + 18 = 82, so the limit is 82 * 82 = 6724.
    float r1 = sysRandomFloat(CLOSE_DRAW);
    float r2 = sysRandomFloat(CLOSE_DRAW);
    if (goalDist() < (r1 * CLOSE_SCALE + CLOSE_BASE) * (r2 * CLOSE_SCALE + CLOSE_BASE))
        return say(515);
    float x = ballX();
    if (x > FAR_X)
        return say(516);
    if (x > MID_X) {
        int32_t a = say(517);
        int32_t b = say(518);
        return a && b ? 1 : 0;
    }
    return 0;
}

int32_t ruleWall(void)
{
    // Beyond FAR_X ruleDistance has already tried 515 or 516, so this rule, like the edge rule,
    // gets its turn only when that attempt returned 0.
    if (ballX() <= FAR_X)
        return 0;
    switch (aiScratch.wallSize) {
    case 2: return say(519);
    case 3: return say(520);
    case 4: return say(521);
    case 5: return say(522);
    default: return 0;
    }
}

int32_t ruleBoxDefenders(void)
{
    // Starts one past the other side's goalkeeper: a kicker with id 7 gives 13 to 22, one with id
    // 15 gives 2 to 11, ten players either way.
    int32_t first = kicker().id <= SIDE_SIZE ? SIDE_SIZE + 2 : 2, n = 0;
    for (int32_t id = first; id < first + SIDE_SIZE - 1; id++) {
        const PlayerObject &p = motPlayers[id];
        n += cmtInBox(cmtMirX(p), p.posZ, -1.0f);
    }
    // Groups 523 to 527 stand for two to six players, so four in the box give 525; other counts
    // are left unsaid.
    return n >= 2 && n <= 6 ? say(523 + n - 2) : 0;
}

int32_t ruleEdgeOfBox(void)
{
    float x = ballX();
    return x > EDGE_X && x < BOX_LINE_X ? say(535) : 0;
}

// The order is the priority: fkRuleRemark stops at the first rule that returns non-zero.
const CmtFn s_rules[] = {ruleLateKick, ruleScoreSituation, ruleSpecialist, ruleDistance,
                         ruleWall,     ruleBoxDefenders,   ruleEdgeOfBox};

// ---- the watchers ----
int32_t firstGroup(void)
{
    // The free kick's kind: the set-piece flag is set for an indirect one
    // (the offside's, and the fouls that lead to it).
    int32_t a = cmtRandom(2);
    // Drawn first and used as the fallback of each distance below: half the time 509, otherwise
    // 510 or 511 by the set-piece flag.
    int32_t variant = a == 0 ? (matchState.setPieceFlag == 0 ? 510 : 511) : 509;
    float x = ctx().fkSpotX;
    if (x > FAR_X) {
        uint32_t angle = actAngleToAttackedGoal(&kicker());
        // The range of angles wraps at zero, so the window takes both its ends: 0x1000 and 0xe000
        // pass, 0x8000 does not.
        if (angle > ANGLE_HIGH || angle < ANGLE_LOW) {
            switch (cmtRandom(3)) {
            case 0: return 507;
            case 1: return 506;
            default: return variant;
            }
        }
        return cmtRandom(2) == 0 ? 506 : variant;
    }
    // Language 0 speaks of the middle distances; the others of the near ones.
    bool near = cmtLanguageIsFirst() ? x > NEAR_X : x > 0.0f && x < NEAR_X;
    if (!near)
        return CMT_GROUP_NONE;
    return cmtRandom(2) != 0 ? 508 : variant;
}

int32_t fkFirstRemark(void)
{
    // On a change the call has already swapped this watcher for fkTakerWatch, so it must return
    // without touching the list again.
    if (cmtFkKickerChanged(fkFirstRemark))
        return 0;
    int32_t said = say(firstGroup());
    cmtWatchRemove(fkFirstRemark);
    // A rule remark follows only a first remark that was really said, and only near enough to the
    // goal; otherwise the chain just waits for another kicker.
    cmtWatchAdd(said && goalDist() < FOLLOW_UP_DIST ? fkRuleRemark : fkWaitNewKicker);
    return 0;
}

int32_t fkRuleRemark(void)
{
    // The kicker is checked before the voice, so a change is noticed even while a remark is still
    // being spoken.
    if (cmtFkKickerChanged(fkRuleRemark) || cmtVoiceBusy())
        return 0;
    for (CmtFn rule : s_rules)
        if (rule())
            break;
    cmtWatchRemove(fkRuleRemark);
    cmtWatchAdd(fkWaitNewKicker);
    return 0;
}

int32_t fkWaitNewKicker(void)
{
    // The result can be ignored because the call itself restarts the chain when the kicker has
    // changed.
    cmtFkKickerChanged(fkWaitNewKicker);
    return 0;
}

int32_t fkTakerWatch(void)
{
    CommentaryContext &c = ctx();
    // Until the restart prompt is up, the watcher stays in the list and tries again on the next
    // run.
    if (!gameSettings.restartPrompt)
        return 0;
    const PlayerObject &k = kicker();
    // This id is what cmtFkKickerChanged compares later. The distance and the spot are also taken
    // once here, so the remarks describe the same kicker and place until the chain restarts.
    c.minuteMark = uint8_t(kickerId());
    c.fkGoalDistSq = float(actDistSqToAttackedGoal(&k));
    c.fkSpotX = cmtSignOf(k) * matchState.stoppageX;
    // Queued speech is dropped only when the spot has a positive mirrored x, towards the goal the
    // kicker attacks; elsewhere it may finish.
    if (cmtVoiceQueued() != 0 && c.fkSpotX > 0.0f)
        cmtVoiceFlush();
    cmtSubjectIs(k);
    cmtWatchRemove(fkTakerWatch);
    cmtWatchAdd(fkFirstRemark);
    return 0;
}

int32_t fkEndWatch(void)
{
    // All four conditions must hold together; a touch without ball speed, for example, is not yet
    // a kick. The phase test below catches play that resumed without them.
    bool kicked = matchState.lastTouchers[0] != CMT_NONE && gameSettings.restartPrompt &&
                  ballObject.contactKind != 0 && ballObject.speed != 0;
    if (!kicked && mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY)
        return 0;
    // Only a shot cuts the speech, and only if two or more remarks are pending or much is left of
    // the current one.
    if ((cmtVoicePending() >= 2 || cmtVoiceRemaining() > VOICE_LONG) && ballObject.contactKind == TOUCH_SHOT)
        cmtVoiceFlush();
    ctx().nextKickKind = KICK_FREE_KICK;
    cmtReturnToPlay();
    return 0;
}

int32_t fkSetUp(void)
{
    // Clears the value the foul phase kept in this field, until fkTakerWatch stores the kicker.
    ctx().minuteMark = CMT_NONE;
    cmtComebackWatchersAdd();
    // The remark chain replaces its own entry as it goes, while fkEndWatch stays beside it and can
    // end the phase at any point of the chain.
    cmtWatchAdd(fkTakerWatch);
    cmtWatchAdd(fkEndWatch);
    cmtStateNext(1);
    return 0;
}

int32_t fkRunWatchers(void)
{
    cmtWatchRunAll();
    return 0;
}

}  // namespace

int32_t cmtFkKickerChanged(CmtFn watcher)
{
    CommentaryContext &c = ctx();
    if (c.minuteMark == kickerId())
        return 0;
    // Whatever is being said may concern the previous kicker, so it is cut before the new one is
    // taken up.
    if (cmtVoiceBusy())
        cmtVoiceFlush();
    c.minuteMark = uint8_t(kickerId());
    // The caller passes itself, since only one watcher of the chain may be in the list at a time.
    cmtWatchRemove(watcher);
    cmtWatchAdd(fkTakerWatch);
    return 1;
}

int32_t cmtPhaseFreeKick(void)
{
    CommentaryContext &c = ctx();
    // Checked on each call, before the set-up too, so an abandoned match leaves at once for the
    // match end.
    if (matchState.resultForced) {
        cmtAbandonMark();
        cmtStateSet(0, CMT_PH_MATCH_END);
        cmtMatchEndStart();
        return 0;
    }
    return c.step == 0 ? fkSetUp() : fkRunWatchers();
}
