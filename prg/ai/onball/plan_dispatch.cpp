// The on-ball plan dispatcher of a computer-run ball holder: how often he
// may think (the pace by computer level and abilities), the action states
// that veto or shortcut the plan, the side's attack mode, and the handler
// of his plan.  Plans write a direction and buttons into cpuPlanFlags;
// cpuPlanApplyInput copies that word into his input word, which the action
// states read as pad input.
//
// Random draws named in a rule's condition are made whenever the rule is
// tested, even where another part of the condition already decides it, so
// that the number of draws does not depend on the outcome.
//
// The plan words are the player's work words: aiWork[0] the plan code,
// [1] its parameter, [2] the behaviour parameter, [3] the plan flags,
// [4] the pacing counter, [5] the plan countdown.
#include "prg/ai/ai_local.h"
#include "prg/ai/onball/onball.h"
#include "prg/ai/onball/plan_force.h"
#include "prg/ai/ai_pending.h"
#include "prg/ai/team/team.h"
#include "prg/ai/zones.h"
#include "prg/data/team_sheet.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/services/ai_needs.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/rules/clock.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/rules/rules.h"
#include "prg/match/people/squad.h"
#include "prg/motion/actor.h"

// Turns a computer ball holder's plan into held input, one step per cpuPlanDispatch call. The call
// picks the side's attack mode, ticks the plan counters, and may end early on a running trick, a
// pending action or the pace. When thinking is due, the action state has its say first, and then
// the handler stored in this table under the plan code runs. The wish stays in the plan flags, so
// a frame without thinking can repeat the last word. cpuOnBallReset clears the aiScratch timers
// and counters that steer the mode choice.
CpuPlanFn cpuPlanTable[CPU_PLANS];

static int32_t &planCode(PlayerObject *p) { return p->aiWork[0]; }
static int32_t &planParam(PlayerObject *p) { return p->aiWork[1]; }
static int32_t &planFlags(PlayerObject *p) { return p->aiWork[3]; }
static int32_t &planWork(PlayerObject *p) { return p->aiWork[4]; }
static int32_t &planCountdown(PlayerObject *p) { return p->aiWork[5]; }
static const uint8_t *teamValues(const PlayerObject *p) { return g_teamTactics[aiTeam(p)].tacticRow; }
// Each point of tiredness takes off 12: at 50 the limit is 6400 - 600 = 5800.
static int32_t topSpeed(const PlayerObject *p) { return 6400 - 12 * p->tiredness; }
static int32_t holderAbility(const PlayerObject *p) { return aiS(p, 1, 21, 40); }   // a
static int32_t passAbility(const PlayerObject *p) { return aiS(p, 2, 7, 30); }      // b

// The ball is low: not above 256 and not rising or falling faster than vmax.
static bool ballLow(int32_t vmax)
{
    // Heights are negative upwards, so a predY of -200 passes and one of -300 does not.
    return ballObject.predY[0] > -256.0f && aiAbsTrunc(ballObject.vertSpeed) < vmax;
}

// ---------------------------------------------------------------------------
// Small services.

void cpuPlanApplyInput(PlayerObject *player) { player->inputHeld = static_cast<uint32_t>(planFlags(player)); }

void cpuPlanTick(PlayerObject *player)
{
    // The countdown stops at 0 and does not go below it.
    if (planCountdown(player) != 0)
        planCountdown(player) -= 1;
    aiScratch.holderPlanFrames[aiSide(player)] += 1;
}

// Stores a plan and marks it changed, so that cpuPlanPace lets it think on its next call instead
// of waiting out the interval. Code and parameter are cut to a byte, so a stored code is 0 to 255
// and can still lie outside the table; cpuPlanDispatch checks for that.
void cpuPlanSetWithParam(PlayerObject *player, int32_t code, int32_t param)
{
    int32_t side = aiSide(player);
    // Plans 9 to 15 start afresh. The flags must be cleared before the fill below, or an empty
    // input word would take over the previous plan's buttons.
    if (code >= 9 && code <= 15) {
        aiScratch.holderPlanFrames[side] = 0;
        planFlags(player) = 0;
    }
    if (player->inputHeld == 0)
        player->inputHeld = static_cast<uint32_t>(planFlags(player));
    planCode(player) = code & 0xff;
    planParam(player) = param & 0xff;
    aiScratch.planChanged[side] = 1;
}

// The zero parameter matters for plans 1 to 7 and 9: cpuPlanPace lets them think on each call
// until a parameter is set.
void cpuPlanSet(PlayerObject *player, int32_t code) { cpuPlanSetWithParam(player, code, 0); }

// Tells whether he counts as the holder. With an owner recorded, only the owner does. With a loose
// ball he must be his side's nearest man during play, and then ball height and action state
// decide.
int32_t cpuHasBall(const PlayerObject *p)
{
    if (p->cpuCapable == 0)
        return 0;
    if (matchState.ballOwnerId != 0)
        return matchState.ballOwnerId == p->id ? 1 : 0;
    if (aiNearestToBall(aiSide(p)) != p->id || mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY)
        return 0;
    // A ball whose contact kind is 1 skips the height and vertical speed tests below.
    bool kicked = ballObject.contactKind == 1;
    // Behaviour 12 tolerates twice the vertical speed, and within 1536 units (0x240000 is 1536
    // squared) it claims the ball in whatever action state he is, provided his side is not out of
    // possession. Otherwise the state switch still decides.
    if (p->aiBehaviour == 12 && p->actState != ACT_ST_RUN_TO_TARGET) {
        if (!kicked && !ballLow(6016))
            return 0;
        if (aiOutOfPossession(p) == 0 && p->ballDistSq < 0x240000u)
            return 1;
    } else if (!kicked && !ballLow(3008)) {
        return 0;
    }
    switch (p->actState) {
    case ACT_ST_FREE_RUN: return p->ballDistSq < 0x10000u;
    case ACT_ST_DRIBBLE:
    case ACT_ST_STRIKE: return 1;
    case ACT_ST_MEET_PASS: return ballObject.kindCountdown > 32 && ballObject.speed > 0x2000 ? 0 : 1;
    case ACT_ST_LOOSE_BALL: {
        if (aiOutOfPossession(p) == 0)
            return p->ballDistSq < 0x240000u;
        // Out of possession he needs a clear lead: within 1536 with the nearest listed opponent
        // farther off than that, or within 1024 whatever the opponent does. An invalid list entry
        // counts as an opponent at the greatest distance.
        uint8_t o = p->nearList[aiSide(p) ^ 1][0];
        uint32_t od = o < MOT_ACTOR_COUNT ? p->playerDistSq[o] : 0xffffffffu;
        return (p->ballDistSq < 0x240000u && od > 0x240000u) || p->ballDistSq < 0x100000u;
    }
    default: return 0;
    }
}

// ---------------------------------------------------------------------------
// Pacing.

// The decision interval by computer level, in byte arithmetic.
static uint8_t paceInterval(const PlayerObject *p, int32_t a, int32_t b)
{
    // A smaller interval means more frequent thinking, and better abilities shorten it. With a and
    // b both 60, level 1 gives 100 - 20 - 15 = 65; urgency 1 makes that 7 * 65 / 8 + 2 = 58 and
    // urgency 2 makes it 50.
    uint8_t e;
    switch (aiScratch.planLevel) {
    case 0: e = static_cast<uint8_t>(100 - a / 4 - b / 5); break;
    case 1:
        e = static_cast<uint8_t>(100 - a / 3 - b / 4);
        if (aiScratch.teamUrgency[aiTeam(p)] == 1)
            e = static_cast<uint8_t>(7 * e / 8 + 2);
        else if (aiScratch.teamUrgency[aiTeam(p)] == 2)
            e = static_cast<uint8_t>(3 * e / 4 + 2);
        break;
    case 3: e = static_cast<uint8_t>(20 - a / 10 - b / 20); break;
    case 4: e = 3; break;
    case 5: e = 2; break;
    default: {
        // Here the opponent nearest to the ball matters. With a and b at 60, one whose cpuCapable
        // is 1 gives 33 - 8 - 6 = 19, and the halving below can bring it to 9; any other gives 70
        // - 12 - 8 = 50.
        const PlayerObject *o = aiPlayerOr1(aiNearestToBall(aiSide(p) ^ 1));
        if (o->cpuCapable == 1) {
            e = static_cast<uint8_t>(33 - a / 7 - b / 10);
            if (mtAngleDiff8(p->facing, p->aimDir) < 32 && (aiF(p, 3, 31) || a >= 80))
                e = static_cast<uint8_t>(e / 2);
        } else {
            e = static_cast<uint8_t>(70 - a / 5 - b / 7);
        }
        break;
    }
    }
    return e;
}

// Counts the pitch edges he is close to while turned the matching way. The two posZ tests exclude
// each other, so the result is at most 2, in a corner. cpuPlanPace adds it to the counter to bring
// the next decision forward.
static int32_t edgeCount(const PlayerObject *p)
{
    int32_t n = 0;
    if (aiAbsTrunc(p->posX) > 12057 && mtAngleDiff8(p->facing, p->aimDir) < 48)
        n++;
    if (p->posZ < -7449.0f && mtAngleDiff8(p->facing, 0x4000) < 48)
        n++;
    if (p->posZ > 7449.0f && mtAngleDiff8(p->facing, 0xC000) < 48)
        n++;
    return n;
}

// Returns 0 when the plan may think and set a new input word, 1 when the old word is held and the
// dispatcher stops, and 2 when the plan runs but its word is put back afterwards. With an interval
// of 20, flags set and no edge near, the counter starts at 1, gives 2 at counts 10 and 20, resets
// at 21, and the next call decides again.
int32_t cpuPlanPace(PlayerObject *player)
{
    int32_t side = aiSide(player);
    int32_t plan = planCode(player);
    if (((plan >= 1 && plan <= 7) || plan == 9) && planParam(player) == 0)
        return 0;
    if (aiScratch.planChanged[side]) {
        aiScratch.planChanged[side] = 0;
        return 0;
    }
    // A counter of 0 means the interval ran out on the call before, so this call decides. Setting
    // it to 1 starts the next interval.
    if (planWork(player) == 0) {
        planWork(player) = 1;
        return 0;
    }
    planWork(player) += 1;
    // With no input standing, time runs two or three times as fast, so he does not idle for a
    // whole interval. The third step needs the ball more than 512 units away.
    if (planFlags(player) == 0) {
        planWork(player) += 1;
        if (player->ballDistSq > 0x40000u)
            planWork(player) += 1;
    }
    planWork(player) += edgeCount(player);

    int32_t a = holderAbility(player), b = passAbility(player);
    uint8_t e = paceInterval(player, a, b);
    // The draw is made whether or not he runs that fast.
    int32_t hurried = mtRandomPercent(static_cast<int16_t>(a / 4 + b / 8));
    if (player->speed > topSpeed(player) && hurried) {
        if (aiScratch.planLevel == 2 && cpuPlayInOpponentHalf(player))
            e = static_cast<uint8_t>(7 * e / 12);
        else
            e = static_cast<uint8_t>(e / 2);
    } else if (cpuPlayInOwnHalf(player) && mtAngleDiff8(player->aimDir, player->facing) < 8) {
        if (cpuOpponentPressure(player, player->facing, 48, 0x900000) == 0 || cpuOpponentWithin(player, 1536))
            e = static_cast<uint8_t>(e / 2);
    }
    // This halving comes on top of the earlier one: an interval of 50 goes to 25 and then to 12.
    if (plan == 10 || plan == 12 || plan == 14)
        e = static_cast<uint8_t>(e / 2);
    // The floor keeps e / 2 at 1 or more; an interval of 0 or 1 would make the remainder below
    // divide by zero. At 3 the half is 1, so counts 2 and 3 both return 2.
    if (e < 3)
        e = 3;

    int32_t w = planWork(player);
    if (w > e) {
        planWork(player) = 0;
        cpuPlanApplyInput(player);
        return 1;
    }
    if (w % (e / 2) == 0) {
        cpuPlanApplyInput(player);
        return 2;
    }
    // Reached with a count above 128 only when the interval itself is longer than 128; the count
    // then restarts.
    if (w > 128)
        planWork(player) = 0;
    cpuPlanApplyInput(player);
    return 1;
}

// ---------------------------------------------------------------------------
// Attack modes.

int32_t cpuAttackModeWeight(const PlayerObject *player, int32_t kind)
{
    // The result is a percentage that laterMode compares with a draw out of 100. Kinds 10, 13 and
    // 15 start from a tactic value, 11 and 12 from 0, and an unknown kind returns 0 before the
    // player loop.
    const uint8_t *tv = teamValues(player);
    int32_t sum = 0;
    switch (kind) {
    case 10: sum = tv[7] / 2; break;
    case 13: sum = (100 - tv[5]) / 2; break;
    case 15: sum = tv[4] / 2; break;
    case 11:
    case 12: break;
    default: return 0;
    }
    int32_t first = mtOwnTeamFirstId(player->id);
    for (int32_t id = first; id < first + 11; id++) {
        const PlayerObject *q = &motPlayers[id];
        if (!aiMotionLive(q))
            continue;
        switch (kind) {
        case 10: sum += cpuKeyPlayerWeight(q, 4) + (aiF(player, 4, 28) ? 5 : 0); break;
        case 11: sum += cpuKeyPlayerWeight(player, 4) + (aiF(player, 4, 28) ? 10 : 0); break;
        case 12:
            sum += cpuKeyPlayerWeight(player, 0) + (aiF(player, 5, 28) ? 10 : 0);
            // The draw stands before the ability test, so it is made once for each live player of
            // the side whatever the ability. Swapping the two would change the random sequence.
            if (mtRandom(2) == 1 && passAbility(player) >= 60)
                sum += 10;
            break;
        case 13:
            sum += cpuKeyPlayerWeight(player, 2);
            if (mtRandom(2) == 1 && holderAbility(player) >= 60)
                sum += 10;
            break;
        default:
            sum += cpuKeyPlayerWeight(player, 13) / 2 + cpuKeyPlayerWeight(player, 1) + (aiF(player, 5, 28) ? 10 : 0);
            break;
        }
    }
    // Kind 12 counts half when he is already within 2048 of his side's front line.
    if (kind == 12 && aiAbsTrunc(player->posX - matchState.shapeFrontX[aiSide(player)]) < 2048)
        sum /= 2;
    return sum > 100 ? 100 : sum;
}

// The deep-attack flag's refresh when a mode is chosen.
static void deepAttackRefresh(PlayerObject *p)
{
    // Runs before the new mode is stored, so it judges by the mode that is just ending. In modes 3
    // and 13 a failed draw leaves the flag as it was; the other modes clear it.
    int32_t side = aiSide(p);
    uint8_t &deep = aiScratch.deepAttackFlag[side];
    if (aiScratch.holderFacingAway[side]) {
        deep = 0;
        return;
    }
    const PlayerObject *o = aiPlayerOr1(aiNearestToBall(side ^ 1));
    // A higher base makes the draws below rarer to succeed, and a higher run value makes them
    // likelier. In mode 3, a base of 10 and a run of 40 give one chance in 400 - 120 = 280.
    int32_t base = -aiS(o, 0, 11, 20) + holderAbility(p);
    int32_t run = aiS(p, 5, 0, 40);
    uint8_t mode = aiScratch.attackMode[side];
    if (mode == 3) {
        if (mtRandom((30 + base) * 10 - 3 * run) == 0 || cpuPlayDepthBand(p->id) == 5)
            deep = 1;
    } else if (mode == 13) {
        int32_t draw = mtRandom((40 + base) * 10 - 3 * run);
        if (cpuPlayInOpponentHalf(p) && draw == 0 && p->outfield >= 10)
            deep = 1;
    } else {
        deep = 0;
    }
    // This rule comes last so that it can raise the flag even after the branch above cleared it: a
    // side behind on goals, after period 0, with an able holder in the attack band.
    int32_t team = aiTeam(p);
    int32_t draw = mtRandom(3 * (100 - run));
    if (cpuPlayInAttackBand1(p) && mtTeamScore(team, 0) < mtTeamScore(team ^ 1, 0) &&
        gameSettings.currentPeriod != 0 && holderAbility(p) >= 50 && draw == 0 && p->outfield >= 10)
        deep = 1;
}

// Early play: forward group 1-3 or build-up group 4-6.
static uint8_t earlyMode(PlayerObject *p)
{
    int32_t side = aiSide(p), team = aiTeam(p);
    // A mode of 1 to 6 is kept through the early phase, so the group is drawn once and not at each
    // timer expiry.
    uint8_t mode = aiScratch.attackMode[side];
    if (mode >= 1 && mode <= 6)
        return mode;
    const uint8_t *tv = teamValues(p);
    int32_t c = (cpuPlayInOwnHalf(p) ? 0 : 10) + aiTendencyShift(tv[3], tv[34]);
    if (aiScratch.planLevel >= 5)
        c += 30;
    if (aiScratch.teamUrgency[team])
        c += 30;
    if (c > 100)
        c = 100;
    int32_t u = mtRandom(100);
    // The bonus grows from 0 at 2048 units from the defence line to 32 on it. With tv[5] at 40 and
    // a distance of 1024 it is 16, so a draw below 56 takes the middle mode of the group. With
    // tv[4] at 60, the next draw takes the third mode from 46 upwards and the first below that.
    int32_t dx = aiAbsTrunc(p->posX - matchState.defenceLineX[side]);
    int32_t bonus = dx < 2048 ? (2048 - dx) / 64 : 0;
    uint8_t base = u < c ? 1 : 4;
    if (mtRandom(100) < tv[5] + bonus)
        return static_cast<uint8_t>(base + 1);
    if (mtRandom(100) >= tv[4] / 2 + bonus)
        return static_cast<uint8_t>(base + 2);
    return base;
}

// Tries the modes in a fixed order, and the first rule that succeeds wins, so moving a rule
// changes both the odds and the sequence of draws. Mode 2 is the fallback, and also the answer
// outside the opponent's half or from 192 play ticks on.
static uint8_t laterMode(PlayerObject *p)
{
    int32_t side = aiSide(p), team = aiTeam(p);
    if (!cpuPlayInOpponentHalf(p) || aiScratch.playTicks >= 192)
        return 2;
    // Replaces the 128 set by the caller, so a mode picked in the opponent's half lasts longer.
    aiScratch.attackModeTimer[side] = 192;
    const uint8_t *tv = teamValues(p);
    int32_t draw = mtRandom(150);
    if (!cpuPlayInAttackBand2(p) && aiScratch.alertCount == 0 && draw < tv[7])
        return 7;
    draw = mtRandom(100);   // drawn before the weight's own draws
    if (draw < cpuAttackModeWeight(p, 13))
        return 13;
    draw = mtRandom(100);
    if (aiAbsTrunc(p->posZ) > 5160 && draw < tv[6])
        return 8;
    uint8_t period = gameSettings.currentPeriod;
    // Protects a lead late in the match. Multiplying by the side's sign lets one comparison serve
    // both attacking directions: past the shape line gives 14, short of it 9.
    if (((period == 1 && mtMatchMinute() > 30) || period >= 2) && gkTieScore(team) > gkTieScore(team ^ 1))
        return aiSign(p) * matchState.shapeLineX[side] < aiSign(p) * p->posX ? 14 : 9;
    static const uint8_t kinds[4] = {12, 11, 15, 10};
    for (uint8_t k : kinds) {
        draw = mtRandom(100);
        if (draw < cpuAttackModeWeight(p, k))
            return k;
    }
    return 2;
}

// Returns the standing mode while the timer runs and chooses a new one when it reaches 0. The
// caller stores the result; the helpers still read the old mode from aiScratch.
uint8_t cpuAttackModeChoose(PlayerObject *player)
{
    int32_t side = aiSide(player);
    AiScratch &s = aiScratch;
    if ((cpuSides.holderUnpressed[side] && aiSide(aiSideFirstPlayer(1)) != side) || planCode(player) == 13)
        s.deepAttackFlag[side] = 1;
    if (s.attackModeTimer[side] != 0) {
        // The timer falls only on every fourth match frame, so 128 lasts about 512 frames when
        // this is called on each of them.
        if (gameSettings.matchFrame % 4 == 0)
            s.attackModeTimer[side] -= 1;
        return s.attackMode[side];
    }
    s.attackModeTimer[side] = 128;
    // An unpressed holder skips the refresh, which could otherwise clear the deep flag raised
    // above.
    if (!cpuSides.holderUnpressed[side])
        deepAttackRefresh(player);
    return s.playTicks < 60 ? earlyMode(player) : laterMode(player);
}

// ---------------------------------------------------------------------------
// The reset at a change of possession.

// First non-zero instruction byte scanning cyclically from a random start.
static uint8_t firstInstruction(const PlayerObject *p)
{
    // The random start spreads the choice when several bytes are set. Starting at 7 with bytes 2
    // and 5 set, the scan goes 7, 8, 0, 1, 2 and returns 2. With no byte set the result is 0, the
    // same as for a hit on byte 0.
    int32_t start = (mtRandom(9) + 1) % 9;
    for (int32_t k = 0; k < 9; k++) {
        int32_t i = (start + k) % 9;
        if (p->tacticSettings[i] != 0)
            return static_cast<uint8_t>(i);
    }
    return 0;
}

// Only raises values and never clears one, so cpuOnBallReset must zero both teams first. In period
// 0 the bar is one per 20 minutes: at minute 45 a team with q below 2 becomes urgent.
static void urgencyUpdate()
{
    uint8_t period = gameSettings.currentPeriod;
    int32_t q[2] = {mtStatQueryA(0, 0, 10), mtStatQueryA(1, 0, 10)};
    uint8_t *u = aiScratch.teamUrgency;
    if (period == 0) {
        for (int team = 0; team < 2; team++)
            if (q[team] < mtMatchMinute() / 20)
                u[team] = 1;
        return;
    }
    bool goalRule = false;
    if (period == 1) {
        for (int team = 0; team < 2; team++) {
            if (mtTeamScore(team ^ 1, 0) - mtTeamScore(team, 0) >= 2) {
                u[team] = 2;
                goalRule = true;
            }
        }
    }
    // The team with the smaller q gets the urgency: 9 against 3 differs by 6, so team 1 is marked.
    // A deficit of two goals found above switches this rule off.
    if (!goalRule && (q[0] - q[1] > 5 || q[1] - q[0] > 5))
        u[q[1] < q[0] ? 1 : 0] = 1;
    // Runs last and writes 1 over whatever stands there: in period 1 a team with q below 3 ends at
    // 1.
    for (int team = 0; team < 2; team++)
        if (q[team] < 3 * period)
            u[team] = 1;
}

// Picks one man per side from ids 2 to 11 and 13 to 22. After the first choice, a candidate must
// stand farther upfield and have at least as high an ability step, so both can only rise along the
// walk. If nobody is chosen, the former id stays.
static void targetManChoose()
{
    for (int side = 0; side < 2; side++) {
        int32_t first = side ? 13 : 2;
        const PlayerObject *lead = &motPlayers[first];
        const uint8_t *tv = teamValues(lead);
        bool byPass = mtRandomPercent(static_cast<int16_t>(tv[5] * 2)) != 0;
        float s = aiSign(lead);
        int32_t bestV = -1;
        float bestX = 0.0f;
        bool chosen = false;
        for (int32_t id = first; id < first + 10; id++) {
            const PlayerObject *q = &motPlayers[id];
            if (!aiMotionLive(q))
                continue;
            if (chosen && !(s * q->posX > bestX))
                continue;
            // Tens of ability are compared, so 61 and 68 tie at 6 and the man farther forward can
            // win. The draw then passes him over once in 18 on average.
            int32_t v = (byPass ? aiS(q, 2, 7, 30) : aiS(q, 1, 21, 40)) / 10;
            if (mtRandom(3 * v) != 0 && v >= bestV) {
                aiScratch.targetManId[aiTeam(lead)] = q->id;
                bestV = v;
                bestX = s * q->posX;
                chosen = true;
            }
        }
    }
}

// Starts a new possession for both sides. Zeroed play ticks and mode timers make the next
// cpuAttackModeChoose pick at once, through earlyMode, and the zeroed mode keeps earlyMode from
// returning an old one.
void cpuOnBallReset()
{
    bool inPlay = mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY;
    for (int id = 2; id < MOT_ACTOR_COUNT; id++) {
        if (id == 12)
            continue;
        PlayerObject *p = &motPlayers[id];
        p->positionCode = firstInstruction(p);
        if (inPlay) {
            p->ai.aiOffsetX = p->ai.aiOffsetZ = 0.0f;
            p->ai.aiTurnCounter = static_cast<uint8_t>(mtRandom(10));
            p->ai.arcRunStage = 0;
        }
    }
    AiScratch &s = aiScratch;
    s.playTicks = 0;
    s.playLatch10 = s.playLatch16 = 0;
    s.alertCount = 0;
    // Halved and not cleared, so part of the hold carries over into the new possession.
    s.upfieldDefenderHold = static_cast<uint16_t>(s.upfieldDefenderHold / 2);
    s.teamUrgency[0] = s.teamUrgency[1] = 0;
    for (int side = 0; side < 2; side++) {
        s.passChainCount[side] = 0;
        s.holderPlanWord[side] = 0;
        s.holderPlanFrames[side] = 0;
        s.attackMode[side] = 0;
        s.attackModeSpare[side] = 0;
        s.attackModeTimer[side] = 0;
        for (auto &entry : s.orderQueue[side])
            entry[0] = 255;
    }
    s.plan15Latch = 0;
    // Must follow the zeroing of teamUrgency above, or the new marks would be lost.
    urgencyUpdate();
    targetManChoose();
}

// ---------------------------------------------------------------------------
// The action states' say before the plan runs.

int32_t cpuDribbleTurning(const PlayerObject *p)
{
    return p->actState == ACT_ST_DRIBBLE && (mtAngleDiff8(p->facing, cpuPlayerMoveAngle(p)) > 20 || p->actSub == 88);
}

// Lets go of the direction when the touch flag is set and he faces far away from the wanted input
// angle. Marking the plan as changed makes the next pace call think at once.
static bool state3Release(PlayerObject *p)
{
    int32_t side = aiSide(p);
    if (p->ai.touchFlag && mtAngleDiff8(p->facing, aiScratch.holderInputAngle[side]) >= 96) {
        aiInputSetDirection(p, AI_NO_DIR, 0);
        aiScratch.planChanged[side] = 1;
        return true;
    }
    return false;
}

static void state4Input(PlayerObject *p)
{
    int32_t d = mtAngleDiff8(p->facing, p->attackGoalAngle);
    if (p->ai.feintCode == 0 && p->actSub <= 2 && p->attackGoalDistSq > 0x900000u &&
        (d > 64 || (d > 48 && mtAngleDiff8(p->aimDir, p->attackGoalAngle) > 32)))
        p->inputPressed |= 0x4000;
    // This goes into the plan flags and not into the input word, so it takes effect when a later
    // frame copies the flags.
    if (d > 80 && p->attackGoalDistSq > 0x510000u && !cpuOpponentWithin(p, 1024))
        planFlags(p) = 0x20;
}

// Aims at where the receiver will be, ten velocity steps ahead: a posX of 1000 with a velX of 12
// gives 1120. Without a valid receiver he keeps the default direction.
static void state5Follow(PlayerObject *p)
{
    uint8_t q = aiPassTargetId(p);
    if (q == 0 || q >= MOT_ACTOR_COUNT) {
        aiInputSetDirection(p, cpuDefaultDirection(p), 0);
        return;
    }
    const PlayerObject *t = &motPlayers[q];
    aiInputSetDirection(p, mtAngleTo(p->posX, p->posZ, t->posX + 10.0f * t->velX, t->posZ + 10.0f * t->velZ), 0);
    if (cpuSides.holderUnpressed[aiSide(p)] && mtAngleDiff8(p->playerAngle[q], p->attackGoalAngle) > 64)
        p->inputHeld |= 0x6000;
}

static void state10Input(PlayerObject *p)
{
    int32_t d = cpuDefaultDirection(p);
    aiInputSetDirection(p, d, 0);
    if (d == p->aimDir && !cpuOpponentWithin(p, 4096)) {
        // Both words get the value: the input word for this frame, the flags so that later copies
        // keep the buttons held. The 0x400000 bit is also the one that the ACT_ST_CROSS case
        // tests.
        planFlags(p) = 0x404000;
        p->inputHeld = 0x404000;
    }
}

// Holds the plan back while nobody owns the ball and it is too high or moving too fast vertically.
// Each call with a loose ball also raises quickPassHold, up to 16.
static bool state14Wait(PlayerObject *p)
{
    if (matchState.ballOwnerId != 0)
        return false;
    uint8_t &hold = aiScratch.quickPassHold[aiSide(p)];
    if (hold < 16)
        hold += 1;
    if (ballObject.contactKind != 1 && !ballLow(3008)) {
        cpuPlanApplyInput(p);
        return true;
    }
    return false;
}

static bool state64Wait(PlayerObject *p)
{
    if (p->actSub == 1 && (cpuOpponentWithin(p, 256) || cpuOpponentPressure(p, p->facing, 48, 0x100000) == 0))
        return false;
    // An ability of 60 gives a range of 32 - 12 = 20, so the wait ends about once in 20 calls;
    // better holders wait less.
    return mtRandom(32 - holderAbility(p) / 5) != 0;
}

// PLAN_RUNS lets the dispatcher go on to the plan handler; FRAME_ENDS makes it return with
// whatever input the state rule has left.
enum StateSay { PLAN_RUNS, FRAME_ENDS };

static StateSay actionStateSay(PlayerObject *p)
{
    switch (p->actState) {
    case ACT_ST_STAND:
    case ACT_ST_FREE_RUN: return PLAN_RUNS;
    case ACT_ST_DRIBBLE:
        if (cpuDribbleTurning(p)) {
            cpuPlanApplyInput(p);
            return FRAME_ENDS;
        }
        return PLAN_RUNS;
    case ACT_ST_DASH: return state3Release(p) ? FRAME_ENDS : PLAN_RUNS;
    case ACT_ST_SHOOT: state4Input(p); return FRAME_ENDS;
    case ACT_ST_KICK:
    case ACT_ST_LOFT: state5Follow(p); return FRAME_ENDS;
    case ACT_ST_CROSS:
        if (planFlags(p) & 0x400000)
            cpuPlanApplyInput(p);
        return FRAME_ENDS;
    case ACT_ST_FIRST_TIME:
    case ACT_ST_KEEPER_FIRST_TIME: state10Input(p); return FRAME_ENDS;
    case ACT_ST_MEET_PASS:
    case ACT_ST_LOOSE_BALL: return cpuArrivalDecide(p) == 1 ? FRAME_ENDS : PLAN_RUNS;
    case ACT_ST_STRIKE: return state14Wait(p) ? FRAME_ENDS : PLAN_RUNS;
    case ACT_ST_TRICK: return state64Wait(p) ? FRAME_ENDS : PLAN_RUNS;
    default: aiInputSetDirection(p, cpuDefaultDirection(p), 0); return FRAME_ENDS;
    }
}

// ---------------------------------------------------------------------------
// The dispatcher.

void cpuPlanDispatch(PlayerObject *player)
{
    // The order of the early returns below is a ranking: a running trick comes before a pending
    // action, and both come before the pace, so the pacing counter stands still during them.
    int32_t side = aiSide(player);
    AiScratch &s = aiScratch;
    s.attackMode[side] = cpuAttackModeChoose(player);
    cpuPlanTick(player);
    // Set after the mode choice, so earlyMode has read the level as it stood before this call,
    // while paceInterval below reads the new one.
    s.planLevel = player->cpuCapable == 2 || mtMatchOptionGet() == 4 ? 3 : matchSetup.cpuLevel;
    if (s.planLevel == 0 && matchState.ballOwnerId == 0) {
        aiInputSetDirection(player, AI_NO_DIR, 0);
        return;
    }
    if (s.trickFrames[side] != 0) {
        cpuTrickRun(player, s.trickKind[side]);
        // A trick that ends itself leaves the counter at 0: it stays there
        // (a byte lowered past 0 would run the trick for 255 more frames,
        // and kind 7 on a standing holder would end and restart it forever).
        if (s.trickFrames[side] > 0)
            s.trickFrames[side] -= 1;
        // Marked on each trick frame, so the first paced frame after the trick can think at once.
        // The flags are cleared at the end so that no word from the trick is repeated.
        s.planChanged[side] = 1;
        if (s.trickFrames[side] == 0)
            planFlags(player) = 0;
        return;
    }
    if (player->actState == ACT_ST_DRIBBLE && player->actSub == 240) {
        aiInputSetDirection(player, AI_NO_DIR, 0);
        return;
    }
    if (player->actPending != ACT_NO_STATE) {
        if (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY)
            cpuPlanApplyInput(player);
        return;
    }
    int32_t r = cpuPlanPace(player);
    if (r == 1)
        return;
    // Saved before the state rules and the plan can write the flags; a result of 2 needs the old
    // word back at the end.
    int32_t kept = planFlags(player);
    // Counts only once it has been started elsewhere with a value other than 0.
    if (s.holdCounter[side] != 0)
        s.holdCounter[side] += 1;
    cpuFlankChoose(player, 0);
    s.forwardPenalty[side] = 0;
    if ((s.holderPlanFrames[side] & 7) == 0)
        actPerceptionRefresh(player, 1);
    if (actionStateSay(player) == FRAME_ENDS)
        return;
    cpuPlanAnswerCall(player);
    cpuPlanForceTake(player);
    // Read after the two calls above, so a plan they set runs in this same frame.
    int32_t code = planCode(player);
    // A code without a handler falls back to plan 0. No handler runs now, but the change mark
    // makes the next pace call think.
    if (code < 0 || code >= CPU_PLANS || !cpuPlanTable[code])
        cpuPlanSet(player, 0);
    else
        cpuPlanTable[code](player);
    // On such an in-between run the plan may change its code or parameter, but the input stays as
    // it was until the next full decision.
    if (r == 2) {
        planFlags(player) = kept;
        cpuPlanApplyInput(player);
    }
}
