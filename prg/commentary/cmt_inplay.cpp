// The in-play phase: who touched the ball and how, the remark watcher the
// touch calls for, the pending remarks run one a frame, where the ball is
// and who has it, and the match-phase watcher that leaves play when the
// match stops.
#include "prg/commentary/cmt_local.h"
#include "prg/commentary/cmt_play.h"

#include "prg/match/ball/ball.h"
#include "prg/match/core/act_states.h"
#include "prg/match/core/match.h"
#include "prg/match/record/replay_kind.h"
#include "prg/match/rules/rules.h"
#include "prg/motion/actor.h"

#include <cstring>

namespace {

// Each frame outside a replay, cmtPhaseInPlay compares the ball's last touch with the stored
// histories and, when it is new, lets the installed chooser queue a watcher for it. The queue then
// runs one entry, so watchers take turns and remove themselves when done. The phase watcher sits
// in that same queue; when the match stops it moves to the stoppage's phase and empties the queue.
// cmtReturnToPlay puts the watcher and chooser back. The histories hold the newest touch at index
// 0, and the remarks rely on that order.
enum : uint8_t {
    TOUCH_HELD = 0,          // the ball held in the hands
    TOUCH_LOOSE = 5,
    TOUCH_FREE_KICK = 7,
    TOUCH_DEFLECTION = 11,
    TOUCH_GOAL_FRAME = 13,
    KICK_GOAL_KICK = 2,
    KICK_FREE_KICK = 3,
    FOLLOW_KICK = 1,
    FOLLOW_DEFLECTION = 2,   // off a player who was kicking himself
    // Length of each touch history: the newest entry plus the five before it.
    HISTORY = 6,
};

// Ball zones along the pitch in the newest toucher's attack frame.
constexpr float ZONE_4_X = 7961.0f;
// Each bound is exclusive: a ball exactly on it falls in the lower zone.
constexpr float ZONE_3_X = 2560.0f;
constexpr float ZONE_2_X = -5452.5f;
constexpr float ZONE_1_X = -10265.0f;

CommentaryContext &ctx() { return *cmtGetContext(); }

// The oldest entry drops off and entry 0 keeps its old value until the caller overwrites it. The
// ranges overlap, hence memmove.
void shift(uint8_t *h)
{
    std::memmove(h + 1, h, HISTORY - 1);
}

bool kickingState(uint8_t state)
{
    return state == ACT_ST_FIRST_TIME || state == ACT_ST_HIGH_BALL_CLEAR || state == ACT_ST_RUN_ON_CLEAR ||
           state == ACT_ST_HEADER || state == ACT_ST_KEEPER_FIRST_TIME;
}

// Kind 5, and kind 0 without the ball in the hands: possession remarks,
// unless a challenge or a pass follow-up is still speaking of the ball.
void possessionCase(const CommentaryContext &c)
{
    if (cmtPendingHas(cmtIpChallengeStart) || cmtPendingHas(cmtIpChallengeFollow) ||
        cmtPendingHas(cmtThroughFollow) || cmtPendingHas(cmtOneTwoFollow))
        return;
    // When the ball has changed sides, the touch before this one decides: after kinds 1, 2, 3 or 8
    // it is a turnover, after 7, 11, 14 or 15 an ordinary possession, and after any other kind,
    // such as a shot of kind 4, nothing is queued.
    if (c.ownerSideHistory[0] != c.ownerSideHistory[1]) {
        switch (c.touchKindHistory[1]) {
        case 1: case 2: case 3: case 8:
            cmtPendingAdd(cmtIpTurnoverRemark);
            return;
        case 7: case 11: case 14: case 15:
            break;   // as for the same team
        default:
            return;
        }
    }
    // A run being tracked keeps the possession remark out until a kick removes the tracker.
    if (!cmtPendingHas(cmtRunTracker))
        cmtPendingAdd(cmtIpPossessionRemark);
}

void runPending(CommentaryContext &c)
{
    if (c.pendingCursor < CMT_PENDING && c.pending[c.pendingCursor])
        c.pending[c.pendingCursor]();
    // The count is read after the call because the entry may have added or removed entries. With
    // three pending, cursor 2 wraps to 0; with none, the test avoids a division by zero.
    if (c.pendingCount != 0)
        c.pendingCursor = (c.pendingCursor + 1) % c.pendingCount;
}

void ballWhereabouts(CommentaryContext &c)
{
    int32_t z = cmtIpBallZone();
    if (z != c.ballZone) {
        // Cleared here and raised below, so the frame of the change itself counts as 1.
        c.ballZoneFrames = 0;
        c.ballZonePrev = c.ballZone;
        c.ballZone = uint8_t(z);
    }
    c.ballZoneFrames += 1;
    if (c.ownerSideHistory[0] != c.possessionSide) {
        c.possessionFrames = 0;
        c.possessionSide = c.ownerSideHistory[0];
    }
    c.possessionFrames += 1;
}

}  // namespace

// Keeps lookups in motPlayers within bounds: an id out of range is read as actor 1, while 0 passes
// unchanged.
int32_t cmtActorOr1(int32_t id) { return id >= 0 && id < MOT_ACTOR_COUNT ? id : 1; }

int32_t cmtPhaseInPlay(void)
{
    CommentaryContext &c = ctx();
    // During a replay playFrame stands still, so delays measured in play frames do not run down.
    if (rplKindGet() != 0)
        return 0;
    c.playFrame += 1;
    cmtIpTableOf(c.language)->checks[c.playFrame % CMT_ROTATING_CHECKS]();
    // The chooser runs before the queue, so a watcher it adds can get its turn in this same frame.
    if (cmtIpTouchTrack(&c)) {
        cmtStateSet(1, 0);
        c.goalFramePart = 0;
        if (c.inPlayChooser)
            c.inPlayChooser();
    }
    runPending(c);
    if (c.rowFns[CMT_ROW_TIMED_PICK])
        c.rowFns[CMT_ROW_TIMED_PICK]();
    // Comes last: remarks run above still see the zone and possession counts as the previous frame
    // left them.
    ballWhereabouts(c);
    return 0;
}

// Answers 1 for a new toucher or a new contact kind, so a player who controls the ball and then
// passes it gives two touches. The owner histories are updated first; the free-kick exit below
// therefore returns 0 with the new owner already recorded.
int32_t cmtIpTouchTrack(CommentaryContext *c)
{
    int32_t changed = 0;
    uint8_t toucher = matchState.lastTouchers[0];
    if (toucher != c->ownerHistory[0]) {
        const PlayerObject &p = motPlayers[cmtActorOr1(toucher)];
        shift(c->ownerHistory);
        shift(c->ownerSideHistory);
        // The raw id is stored, not the substituted one, or an id out of range would look new on
        // every frame.
        c->ownerHistory[0] = toucher;
        c->ownerSideHistory[0] = p.team & 1;
        c->attackSign = p.aimDir == 0 ? 1 : -1;
        changed = 1;
    }
    uint8_t k = uint8_t(ballObject.contactKind);
    if (k != c->touchKindHistory[0]) {
        // The same player going from a loose ball to holding it is no new touch, and the kind
        // history keeps the loose one.
        if (k == TOUCH_HELD && c->touchKindHistory[0] == TOUCH_LOOSE && !changed)
            return changed;
        // A free kick's touch is the free-kick phase's, whoever took it.
        if (k == TOUCH_FREE_KICK && c->nextKickKind == KICK_FREE_KICK)
            return 0;
    } else if (!changed) {
        return 0;
    }
    // Also reached when a new player repeats the last kind, so the kind history then holds that
    // kind twice in a row.
    shift(c->touchKindHistory);
    c->touchKindHistory[0] = k;
    return 1;
}

// Multiplying by attackSign measures the ball along the newest toucher's attack. At posX 3000 he
// is in zone 3 with sign 1, but with sign -1 the value is -3000 and the zone 2.
int32_t cmtIpBallZone(void)
{
    float x = ballObject.posX * float(ctx().attackSign);
    return x > ZONE_4_X ? 4 : x > ZONE_3_X ? 3 : x > ZONE_2_X ? 2 : x > ZONE_1_X ? 1 : 0;
}

// Runs from the pending queue, so a stoppage is noticed when its turn comes round. In any phase
// not listed it returns early and stays queued.
int32_t cmtIpPhaseWatch(void)
{
    CommentaryContext &c = ctx();
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE);
    switch (phase) {
    case MT_PHASE_THROW_IN:
        cmtTouchlineStart();
        cmtStateSet(0, CMT_PH_TOUCHLINE);
        break;
    case MT_PHASE_CORNER: case MT_PHASE_GOAL_KICK:
        cmtEventStamp();
        cmtStateSet(0, CMT_PH_ENDLINE);
        break;
    case MT_PHASE_FOUL: case 18:
        cmtFoulSubjectSet();
        cmtStateSet(0, CMT_PH_FOUL);
        break;
    case MT_PHASE_GOAL:
        cmtGoalStart();
        cmtStateSet(0, CMT_PH_GOAL);
        break;
    case MT_PHASE_PERIOD_END:
        // One match phase ends both a half and the match; the rules module tells which.
        if (phsMatchIsOver()) {
            cmtStateSet(0, CMT_PH_MATCH_END);
            cmtMatchEndStart();
        } else {
            cmtStateSet(0, CMT_PH_HALFTIME);
            cmtHalfTimeStart();
        }
        break;
    case MT_PHASE_OFFSIDE:
        cmtStateSet(0, CMT_PH_OFFSIDE);
        break;
    case MT_PHASE_AFTER_OFFSIDE:
        cmtStateSet(0, CMT_PH_OFFSIDE_GOAL);
        break;
    default:
        return 0;
    }
    // Reached just when play is left, so these two hold the last stoppages and not every phase
    // seen.
    c.matchPhasePrev = c.matchPhaseLast;
    c.matchPhaseLast = phase;
    c.lastCrossFrame[0] = c.lastCrossFrame[1] = CMT_NEVER;
    cmtInPlayChooserStart(1);
    // The watcher itself goes too: the set piece puts it back.
    cmtPendingClear();
    return 0;
}

int32_t cmtIpPhaseWatchStart(void) { return cmtPendingAdd(cmtIpPhaseWatch); }

// Speaks nothing itself: it queues the watcher for the newest touch kind, and runPending calls it
// later.
int32_t cmtIpChooser(void)
{
    CommentaryContext &c = ctx();
    switch (c.touchKindHistory[0]) {
    case TOUCH_HELD:
        if (matchState.keeperHoldsBall) {
            cmtPendingAdd(cmtKeeperWatch);
            break;
        }
        possessionCase(c);
        break;
    case 1: case 2: case 3: case 7: case 8:
        c.passNote = 0;
        cmtPendingAdd(cmtPassWatch);
        c.kickFollowUp = FOLLOW_KICK;
        // The ball has been kicked, so the run is over; leaving the tracker queued would go on
        // blocking possessionCase.
        cmtPendingRemove(cmtRunTracker);
        break;
    case 4: case 9:
        // A goal kick can show the same contact kinds as a shot and must not start the shot
        // watcher.
        if (c.nextKickKind != KICK_GOAL_KICK)
            cmtPendingAdd(cmtShotWatch);
        break;
    case TOUCH_LOOSE:
        possessionCase(c);
        break;
    case 10: case 14: case 15:
        // A challenge already being spoken of, or its follow-up, is not started again by further
        // contacts.
        if (!cmtPendingHas(cmtIpChallengeStart) && !cmtPendingHas(cmtIpChallengeFollow))
            cmtPendingAdd(cmtIpChallengeStart);
        break;
    case TOUCH_DEFLECTION: {
        int32_t id = cmtActorOr1(matchState.lastTouchers[0]);
        // The kicking test comes before the keeper test, so a keeper in ACT_ST_KEEPER_FIRST_TIME
        // is followed as a kick and not as a save.
        if (kickingState(motPlayers[id].actState)) {
            cmtPendingAdd(cmtPassWatch);
            c.kickFollowUp = FOLLOW_DEFLECTION;
        } else if (cmtKeeperBusy(id)) {
            cmtPendingAdd(cmtKeeperBallWatch);
        } else {
            cmtPendingAdd(cmtIpBlockRemark);
        }
        break;
    }
    case TOUCH_GOAL_FRAME:
        cmtPendingAdd(cmtIpGoalFrameRemark);
        break;
    default:
        break;
    }
    return 0;
}

// Lets a watcher hand over to the one for a newer kick; fn is the answer when the touch is no such
// kick. Kinds 7 and 9 also give fn here, although cmtIpChooser queues watchers for them.
CmtFn cmtIpKickFollowUp(CmtFn fn)
{
    switch (ctx().touchKindHistory[0]) {
    case 1: case 2: case 3: case 8: return cmtPassWatch;
    case 4: return cmtShotWatch;
    default: return fn;
    }
}

// The counterpart of cmtIpPhaseWatch, which emptied the queue on leaving play: without the watcher
// put back here, the next stoppage would go unnoticed.
void cmtReturnToPlay(void)
{
    // Touches from before the stoppage must not make the first one after it look like a turnover.
    cmtOwnerHistoryClear();
    cmtOwnerSideHistoryClear();
    cmtTouchKindHistoryClear();
    cmtIpPhaseWatchStart();
    cmtInPlayChooserStart(1);
    cmtStateSet(0, CMT_PH_INPLAY);
    cmtWatchClear();
}
