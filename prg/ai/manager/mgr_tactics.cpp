// The team attitude and the four strategy keys: the computer's rule for a
// team it manages, the automatic attitude of a strategy slot, the keys the
// computer presses for itself and the keys a human presses on his
// controller, which also choose the active strategy slot.
#include <cstdlib>

#include "prg/ai/ai_local.h"
#include "prg/ai/manager/manager.h"
#include "prg/ai/zones.h"
#include "prg/data/db_manager.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/rules/clock.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/people/pads.h"
#include "prg/match/rules/rules.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match_db/db_bridge.h"

// One shared record for both teams: the pad memory behind key presses, the tactics blocks, the
// profile rows and the registered position codes. aiManagerMatchReset clears and refills it.
AiManagerState aiManager;

// The top bit of a pad's held word. With slotSwitchMode 1 this button is itself the key; otherwise
// it has to be held while another button picks one of the four keys.
enum : uint32_t { STRATEGY_BUTTON = 0x80000000u };
enum : int32_t { TRAP_CODE = 10 };   // the offside-trap key's code, timed

static int32_t teamOf(const PlayerObject *p) { return p->team & 1; }
// Positive when the team leads, negative when it trails; team ^ 1 is the opponent, so team has to
// be 0 or 1.
static int32_t scoreDiff(int32_t team) { return mtTeamScore(team, 0) - mtTeamScore(team ^ 1, 0); }
// Minutes of game time elapsed in the current period.
static int32_t periodMinutes()
{
    // A frame rate of 0 would make the divisor 0, so the minute then reads as 0.
    uint32_t perMinute = uint32_t(gameSettings.frameRate) * 60u;
    return perMinute ? int32_t(mtPeriodGameTime() / perMinute) : 0;
}
static int32_t period() { return gameSettings.currentPeriod; }
static float   ballAbsX() { return ballObject.posX < 0.0f ? -ballObject.posX : ballObject.posX; }
// Bytes 12 to 15 of the tactic row hold the codes bound to keys 0 to 3.
static uint8_t keyCode(int32_t team, int32_t key) { return g_teamTactics[team].tacticRow[12 + key]; }
// The shift binds tighter than the &, so this picks bit number key out of the team's latch byte.
static int32_t keyLatched(int32_t team, int32_t key) { return matchState.orderBits[team] >> key & 1; }

// The first pad slot set for the team decides. The answer 255 means no slot of the team has a
// usable port, and aiTacticsUpdate tests for exactly that value.
int32_t aiTeamController(int32_t team)
{
    for (const PadSlot &s : mtPadSlots)
        if (s.team == team && s.port < MT_PAD_PORTS)
            return s.port;
    return 255;
}

void aiTacticsBlockReset()
{
    // The fifth byte loses its low four bits and keeps the high four, so this reset does not wipe
    // whatever is stored there.
    for (auto &b : aiManager.tacticsBlock) {
        b[0] = b[1] = b[2] = b[3] = 31;
        b[4] = uint8_t(b[4] & 0xf0);
        b[5] = 0;
    }
}

// Moves the level by at most one per call and in one direction per situation: up while the team is
// not defending, down while it is. From level 2 a target of 4 does nothing for a defending team,
// while a target of 0 gives 1. For callers a target is therefore a ceiling in possession and a
// floor out of it, and several calls in one update can move several levels.
int32_t aiAttitudeStep(int32_t team, int32_t target)
{
    uint8_t &level = matchState.pressMode[team & 1];
    if (matchState.sideDefending[team & 1] == 0) {
        if (level < target)
            level = uint8_t(level + 1);
    } else if (target < level) {
        level = uint8_t(level - 1);
    }
    return level;
}

// ---------------------------------------------------------------------------
// The managed rule.

static const uint8_t s_targetA[27] = {3, 3, 4, 3, 3, 3, 2, 2, 3, 3, 3, 4, 3, 3, 4, 3, 4, 4, 1, 2, 2, 3, 4, 4, 3, 4, 4};
// Both tables are read at (3 * p + s) * 3 + r: part of the match, then leading, level or trailing,
// then the run ratio band. Period 1 before minute 35, a level score and a ratio of 60 give (3 + 1)
// * 3 + 1 = 13, so A is 3 and B is 2.
static const uint8_t s_targetB[27] = {1, 2, 2, 1, 2, 2, 1, 2, 3, 1, 2, 2, 1, 2, 2, 2, 3, 4, 0, 1, 2, 2, 3, 4, 3, 4, 4};

// The run-to-stay ratio in percent; the team settings keep the sum between
// 1 and 255, and a sum of 0 (no settings) reads as a ratio of 0.
static int32_t runRatio(int32_t team)
{
    // A run value of 90 with a stay value of 60 gives 9000 / 150 = 60 percent.
    int32_t run = aiRunChance(team), stay = aiStayChance(team);
    int32_t sum = (run + stay) % 256;
    return sum ? run * 100 / sum : 0;
}

// Looks both targets up in the tables, then lets the score, the time and the keeper test override
// them. On return *a is never below *b.
void aiAttitudeTargets(PlayerObject *player, int32_t *a, int32_t *b)
{
    int32_t team = teamOf(player);
    int32_t R = runRatio(team);
    int32_t r = R <= 54 ? 0 : (R <= 64 ? 1 : 2);
    int32_t d = scoreDiff(team), m = periodMinutes();
    int32_t s = d > 0 ? 0 : (d == 0 ? 1 : 2);
    // The second period changes band after minute 34, and any later period stays in the last band.
    int32_t p = period() == 0 ? 0 : (period() == 1 && m <= 34 ? 1 : 2);
    int32_t i = (3 * p + s) * 3 + r;
    int32_t A = s_targetA[i], B = s_targetB[i];
    // The first matching case wins. Being three or more goals down after the first period settles
    // both targets at 2, ahead of the all-out 4 for a one-goal deficit and ahead of the keeper
    // test, which lowers both by one but not below 0.
    if (p > 0 && d < -2) {
        A = B = 2;
    } else if (p == 2 && r == 0 && d == -1) {
        A = B = 4;
    } else if (p > 0 && mtKeeper.playSafeTest(player) != 1) {
        A = A > 0 ? A - 1 : 0;
        B = B > 0 ? B - 1 : 0;
    }
    // The cases above all need p above 0, so this late first-period rule cannot clash with them.
    // Its table entry, index 8, holds 3 and 3, which it raises to 4.
    if (p == 0 && s == 2 && r == 2 && m > 34)
        A = B = 4;
    *a = A < B ? B : A;
    *b = B;
}

// A team out of possession (unless the play latch holds) steps toward the
// cautious target B with the stay share of the draws, otherwise toward A
// with the run share.
static bool towardB(int32_t team) { return matchState.sideDefending[team] && aiScratch.playLatch10 == 0; }

// The limit runs from 200 to 300 against a draw on 300, so at least about two thirds of the draws
// pass. With a run ratio of 60 it is 240 toward B and 260 toward A.
int32_t aiAttitudeDrawLimit(int32_t team)
{
    int32_t R = runRatio(team & 1);
    return towardB(team & 1) ? (100 - R) + 200 : R + 200;
}

void aiAttitudeRule(PlayerObject *player)
{
    int32_t team = teamOf(player), A, B;
    aiAttitudeTargets(player, &A, &B);
    // While the play latch holds, a defending team is given target A, but aiAttitudeStep still
    // moves it downward only. The latch thus raises the floor rather than pushing the team
    // forward.
    if (mtRandom(300) <= aiAttitudeDrawLimit(team))
        aiAttitudeStep(team, towardB(team) ? B : A);
}

// ---------------------------------------------------------------------------
// A strategy slot's automatic attitude.

static void autoOutOfPossession(PlayerObject *player, int32_t k, int32_t f)
{
    // Runs while the team defends, so each target below is a floor the level may sink to, one
    // level per step call.
    int32_t team = teamOf(player), d = scoreDiff(team), m = periodMinutes(), per = period();
    // For f of 2, 3 and 4, h is 1, 1 and 2 and l is 2, 2 and 3.
    int32_t h = f / 2, l = h + 1;
    // An extra step on top of the one the score picks below. The draw is made only while the latch
    // holds, so the latch also changes how many random numbers are used.
    if (aiScratch.playLatch10 && mtRandom(8) == 0)
        aiAttitudeStep(team, l);
    if (d < 0) {
        if (per > 0)
            l = h + 1 + mtRandom(2);
        aiAttitudeStep(team, l);
    } else if (d == 1) {
        if (per == 0) {
            aiAttitudeStep(team, l);
        } else if (per >= 2) {
            aiAttitudeStep(team, 2);
        } else if (m < 36) {
            // Strategy code 1 may sink to 0 or 1 here, the others to 1 or 2.
            aiAttitudeStep(team, (k != 1 ? 1 : 0) + mtRandom(2));
        } else {
            if (k == 1 && mtRandom(3) == 0)
                aiAttitudeStep(team, 0);
            // Code 3 keeps its floor at 2 and leaves early, so the lower targets that follow
            // cannot reach it.
            if (k == 3) {
                aiAttitudeStep(team, 2);
                return;
            }
            if (mtRandom(2) == 0)
                aiAttitudeStep(team, 1);
            if (m > 40) {
                // The tendency times 12 is cut to a byte before the shift, so a product above 255
                // wraps. A result T of 30 gives v = (30 / 14) * 5 = 10 and a draw on 25; a larger
                // T makes the last drop to 0 rarer.
                int32_t T = aiTendencyShift(uint8_t(aiTeamTendency(team) * 12), aiStrategyMode(team));
                int32_t v = (T / 14) * 5;
                if (mtRandom(2 * v + 5) == 0)
                    aiAttitudeStep(team, 0);
            }
        }
    } else if (d == 0) {
        if (per == 0)
            aiAttitudeStep(team, f - 1);
        else if (per == 1 && m > 35)
            aiAttitudeStep(team, f);
        else
            aiAttitudeStep(team, h + mtRandom(2));
    } else {
        // A lead of two or more. From minute 36 of period 1 the floor is f / 3 plus a draw: 0 or 1
        // for f = 2, and 1 or 2 for f = 3 or 4.
        if (per == 1 && m >= 36)
            aiAttitudeStep(team, f / 3 + mtRandom(2));
        else
            aiAttitudeStep(team, l);
    }
}

static void autoInPossession(PlayerObject *player, int32_t k, int32_t f)
{
    // Runs while the team is not defending, so each target below is a ceiling the level may climb
    // to.
    int32_t team = teamOf(player), d = scoreDiff(team), m = periodMinutes(), per = period();
    // Except for code 3, nothing changes while the player's sign-adjusted x is below -6732.5.
    if (k != 3 && aiSign(player) * player->posX < -6732.5f)
        return;
    float bx = ballAbsX();
    if (d < 0) {
        aiAttitudeStep(team, f);
        // A second step in the same update once the ball is far enough from the middle. The mark
        // moves inward with f: 11545 for f = 2, 10905 for f = 4.
        if (per > 0 && bx > float(12185 - 320 * f))
            aiAttitudeStep(team, f);
    } else if (d >= 2) {
        aiAttitudeStep(team, f / 2 + 1);
    } else if (d == 0) {
        if (per == 0) {
            aiAttitudeStep(team, 2);
            if (bx > float(12185 - 1024 * f))
                aiAttitudeStep(team, 3);
            return;
        }
        // In the opponent's half f = 4 can draw 0 to 2 and so aim at 4; elsewhere the halved draw
        // gives 0 or 1 and stops at 3. For f = 2 both ways give 0.
        int32_t draw = cpuPlayInOpponentHalf(player) ? mtRandom(f - 1) : mtRandom(f) / 2;
        aiAttitudeStep(team, 2 + draw);
        // With the ball past the mark these steps add to the one above, so late in period 1 a
        // single update can raise the level by three.
        if (per == 1 && bx > float(11417 - 1024 * f)) {
            aiAttitudeStep(team, f);
            if (m > 35)
                aiAttitudeStep(team, 4);
        } else if (per >= 2 && bx > float(10393 - 1024 * f)) {
            aiAttitudeStep(team, 4);
        }
    } else if (per == 0) {
        aiAttitudeStep(team, mtRandom(f));
    } else if (per == 1 && m < 36) {
        aiAttitudeStep(team, 2);
    } else {
        // f / 4 is 1 just for f = 4, so the ceiling is 0 for f = 2, 0 or 1 for f = 3, and 1 to 3
        // for f = 4.
        aiAttitudeStep(team, f / 4 + mtRandom(f - 1));
    }
}

void aiAutoAttitude(PlayerObject *player, int32_t k)
{
    int32_t team = teamOf(player);
    // f is the boldness the strategy code allows and feeds nearly all targets in the two functions
    // above: code 1 gives 2, code 3 gives 4, anything else 3.
    int32_t f = k == 1 ? 2 : (k == 3 ? 4 : 3);
    // A rare extra pull to the extreme. Because of the one-way step, code 1 profits while
    // defending and code 3 while in possession; the draw is made for every code.
    if (mtRandom(48) == 0) {
        if (k == 1)
            aiAttitudeStep(team, 0);
        else if (k == 3)
            aiAttitudeStep(team, 4);
    }
    if (matchState.sideDefending[team])
        autoOutOfPossession(player, k, f);
    else
        autoInPossession(player, k, f);
}

// ---------------------------------------------------------------------------
// Strategy keys.

// The code a press applies: keys A-D (bits 1, 2, 4, 8, and 16, 32, 64 as
// second bits of keys B-D) take the team's bound codes; any other bit value
// is itself the code.
static int32_t pressedCode(int32_t team, int32_t bit)
{
    switch (bit) {
    case 1: return keyCode(team, 0);
    case 2:
    case 16: return keyCode(team, 1);
    case 4:
    case 32: return keyCode(team, 2);
    case 8:
    case 64: return keyCode(team, 3);
    default: return bit;
    }
}

void aiStrategyKeyPress(int32_t team, int32_t bit)
{
    team &= 1;
    // The latch is set before the code is looked at, so a key whose code does nothing below still
    // counts as latched.
    matchState.orderBits[team] = uint8_t(matchState.orderBits[team] | bit);
    int32_t code = pressedCode(team, bit);
    // These codes end a running trap: with the timer at 0 the next aiTeamOrderTick lets the trap
    // keys go. Other codes leave the timer alone.
    if ((code >= 1 && code <= 4) || (code >= 7 && code <= 9)) {
        matchState.orderTimer[team] = 0;
    } else if (code == TRAP_CODE && mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY) {
        // The offside trap: for 120 frames, and a team without the ball
        // sends its whole outfield up to step out behind the attackers.
        matchState.orderTimer[team] = 120;
        // The players get behaviour 38 once, at the press. A trap pressed while the team is not
        // defending moves nobody and is unlatched by the next tick.
        if (matchState.sideDefending[team])
            for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++) {
                PlayerObject *p = &motPlayers[id];
                if (p->team == team && p->outfield != 0)
                    aiBehaviourChange(p, 38);
            }
    }
}

// Takes a mask, so several keys can be released at once. The timer is not touched.
void aiStrategyKeyRelease(int32_t team, int32_t bits)
{
    team &= 1;
    matchState.orderBits[team] = uint8_t(matchState.orderBits[team] & ~bits);
}

void aiTeamOrderTick()
{
    for (int32_t team = 0; team < 2; team++) {
        // These are the codes aiStrategyKeysHuman last copied, 0 for a key that is not latched. A
        // press counts here after that copy has been made.
        const uint8_t *codes = aiScratch.teamStrategyCodes[team];
        uint8_t &timer = matchState.orderTimer[team];
        // Each latched trap key counts the timer down, two of them twice
        // a frame.
        for (int32_t key = 0; key < 4; key++)
            if (codes[key] == TRAP_CODE && timer != 0)
                timer--;
        // The trap's keys let go when the time is up or the team itself
        // played the ball last.
        if (timer == 0 || matchState.sideDefending[team] == 0)
            for (int32_t key = 0; key < 4; key++)
                if (codes[key] == TRAP_CODE)
                    matchState.orderBits[team] = uint8_t(matchState.orderBits[team] & ~(1u << key));
    }
}

void mtTacticIconTimers() { aiTeamOrderTick(); }

static int32_t anyLatchedCode(int32_t team, int32_t a, int32_t b)
{
    for (int32_t key = 0; key < 4; key++)
        if (keyLatched(team, key) && (keyCode(team, key) == a || keyCode(team, key) == b))
            return 1;
    return 0;
}

// The window of the holding key 9: goals of lead beyond which it gives way.
static int32_t key9Window(int32_t m)
{
    // In period 1 the window shrinks toward minute 45: 3 goals at minute 30, 0 at minute 45. Later
    // periods do the same toward minute 15.
    if (period() == 1)
        return std::abs(45 - m) / 5;
    if (period() >= 2)
        return std::abs(15 - m) / 5;
    // The first period has no window; callers test w >= 0 before comparing the lead.
    return -1;
}

// Percent chance, per update, that a team out of possession presses a key bound to code c. A 0
// means the computer does not press it.
static int32_t chanceOut(int32_t c, int32_t d, int32_t w)
{
    switch (c) {
    case 1:
    case 8: return 15;
    case 2:
    case 3:
    case 4:
    case 7:
    case 10: return 1;
    case 9: return w >= 0 && d > w ? 1 : 15;
    default: return 0;
    }
}

static int32_t chanceIn(PlayerObject *player, int32_t c)
{
    int32_t team = teamOf(player), att = matchState.pressMode[team];
    // The flank test is mirrored by side, so it means the same flank as the player sees it
    // whichever way he plays.
    bool left = aiSide(player) == 0 ? player->posZ <= 0.0f : player->posZ > 0.0f;
    switch (c) {
    case 2: return 2 * att + 8;
    // Codes 3 and 4 exclude each other and code 5 while latched. On its unfavoured flank each gets
    // 2 percent, on the other 10 plus twice the attitude, so 14 at attitude 2.
    case 3: return anyLatchedCode(team, 4, 5) ? 0 : (left ? 2 : 2 * att + 10);
    case 4: return anyLatchedCode(team, 3, 5) ? 0 : (!left ? 2 : 2 * att + 10);
    case 5:
    case 6: return 2;
    case 7:
        if (!cpuPlayInOpponentHalf(player))
            return 1;
        return ballAbsX() < 4488.3335f ? 2 : 3;
    case 10: return 1;
    case 1:
    case 8:
    case 9: return 10;
    // Codes 11 and 12, which choose the strategy slot, fall here and in chanceOut, so the computer
    // never presses them.
    default: return 0;
    }
}

void aiStrategyKeysCpu(PlayerObject *player, int32_t release)
{
    int32_t team = teamOf(player), d = scoreDiff(team), w = key9Window(periodMinutes());
    int32_t chance[4];
    if (matchState.sideDefending[team]) {
        for (int32_t key = 0; key < 4; key++) {
            int32_t c = keyCode(team, key);
            chance[key] = chanceOut(c, d, w);
            bool gives = (c >= 1 && c <= 7) || (c == 9 && w >= 0 && d > w);
            // The trap, code 10, is not released here because its timer ends it. Key 0 needs the
            // release flag as well. A key released here can be pressed again by the draws below.
            if (keyLatched(team, key) && gives && (key != 0 || release))
                aiStrategyKeyRelease(team, 1 << key);
        }
    } else {
        for (int32_t key = 0; key < 4; key++)
            chance[key] = chanceIn(player, keyCode(team, key));
        // With a key already latched, one result out of five lets new presses through, which keeps
        // the computer from piling up orders in possession.
        if (matchState.orderBits[team] & 15)
            if (mtRandom(5) != 3)
                return;
    }
    for (int32_t key = 0; key < 4; key++) {
        // In this mode key 0 belongs to the human's strategy button.
        if (key == 0 && g_teamTactics[team].slotSwitchMode == 1)
            continue;
        // Pressing a latched key again is not idle: a trap in play gets its full 120 back.
        if (mtRandom(100) < chance[key])
            aiStrategyKeyPress(team, 1 << key);
    }
}

// ---------------------------------------------------------------------------
// The human keys and the active strategy slot.

static void toggleKey(int32_t team, int32_t key)
{
    if (keyLatched(team, key))
        aiStrategyKeyRelease(team, 1 << key);
    else
        aiStrategyKeyPress(team, 1 << key);
}

static void humanSlotKeys(int32_t slot)
{
    const PadSlot &s = mtPadSlots[slot];
    // Port and team index the arrays below, so both are checked first.
    if (s.port >= MT_PAD_PORTS || s.team > 1)
        return;
    int32_t team = s.team;
    const MatchPadInput &in = matchPadInput[s.port];
    uint32_t held = in.held, was = aiManager.keyHeldLast[team][slot];
    // Stored on every path, also when the strategy button is up. A button already down when the
    // strategy button is pressed therefore does not count as fresh.
    aiManager.keyHeldLast[team][slot] = held;
    if (g_teamTactics[team].slotSwitchMode == 1) {
        if (held & STRATEGY_BUTTON) {
            // The press is only noted; the toggle comes on release, so holding the button for many
            // frames still toggles once.
            aiManager.keyPressSeen[team][slot] = 1;
            aiManager.keyReleaseSeen[team][slot] = 0;
        } else if (aiManager.keyPressSeen[team][slot] && !aiManager.keyReleaseSeen[team][slot]) {
            aiManager.keyReleaseSeen[team][slot] = 1;
            aiManager.keyPressSeen[team][slot] = 0;
            toggleKey(team, 0);
        }
        return;
    }
    if (!(held & STRATEGY_BUTTON))
        return;
    static const uint8_t buttonOfKey[4] = {4, 6, 5, 7};
    // Buttons down now that were up at the last call.
    uint32_t fresh = held & ~was;
    for (int32_t key = 0; key < 4; key++)
        if (fresh >> buttonOfKey[key] & 1) {
            // One key per call, the lowest first. If two buttons go down together, the other is
            // already stored as held and must be pressed again.
            toggleKey(team, key);
            return;
        }
}

void aiStrategyKeysHuman()
{
    // While paused the pad memory, the latched codes and the active slot all stay as they were.
    if (gameSettings.paused)
        return;
    // Each team reads its own controller, the first pad slot set for it; a
    // second pad on the same team presses no strategy keys.
    for (int32_t team = 0; team < 2; team++)
        for (int32_t slot = 0; slot < MT_PAD_SLOTS && slot < MGR_PAD_MEMORY; slot++)
            if (mtPadSlots[slot].team == team && mtPadSlots[slot].port < MT_PAD_PORTS) {
                humanSlotKeys(slot);
                break;
            }
    for (int32_t team = 0; team < 2; team++) {
        bool code11 = false, code12 = false;
        for (int32_t key = 0; key < 4; key++) {
            uint8_t c = keyLatched(team, key) ? keyCode(team, key) : 0;
            aiScratch.teamStrategyCodes[team][key] = c;
            code11 = code11 || c == 11;
            code12 = code12 || c == 12;
        }
        TeamTactics &t = g_teamTactics[team];
        // The slot is rebuilt on every call, so releasing the key returns the team to slot 0. Code
        // 11 is tested last and wins when both are latched; a slot that is not defined is not
        // chosen.
        t.activeSlot = 0;
        if (code12 && t.slots[2].defined)
            t.activeSlot = 2;
        if (code11 && t.slots[1].defined)
            t.activeSlot = 1;
    }
    // Has to follow the loop above, which settles the active slot of both teams.
    for (int32_t team = 0; team < 2; team++)
        aiApplyTeamTactics(team);
    dbApplyTeamPlanToActors();
}

// ---------------------------------------------------------------------------
// The update every two seconds.

// K: the first live outfield player of the side runs without a controller
// on a team that has none.
static int32_t sideWithoutControllers(int32_t side)
{
    // Ids 2 to 11 for side 0 and 13 to 22 for side 1. The first live one decides for all ten, and
    // a side with no live one answers 0.
    uint8_t first = side ? 13 : 2;
    for (int32_t id = first; id < first + 10; id++) {
        const PlayerObject *p = &motPlayers[id];
        if (aiMotionLive(p))
            return p->cpuCapable == 1 ? 1 : 0;
    }
    return 0;
}

void aiTacticsUpdate()
{
    uint32_t cycle = 2u * gameSettings.frameRate;
    // Remainders 0 to 3 pass, so at 50 frames a second frames 100 to 103 get through, then 200 to
    // 203. The zero test also protects the modulo.
    if (cycle == 0 || gameSettings.matchFrame % cycle > 3)
        return;
    for (int32_t side = 0; side < 2; side++) {
        int32_t team = side ^ (gameSettings.endsSwapped & 1);
        // The nearest player of the side is the one the rules judge by. If he does not carry the
        // expected team the other side is tried, and with no match the team is left out this time.
        PlayerObject *p = aiPlayerOr1(aiNearestToBall(side));
        if (teamOf(p) != team)
            p = aiPlayerOr1(aiNearestToBall(side ^ 1));
        if (teamOf(p) != team)
            continue;
        int32_t K = sideWithoutControllers(side);
        int32_t H = K == 1 && aiTeamController(team) == 255;
        // A team with a human in slotSwitchMode 1 also gets the computer's key rule, since the
        // human then works key 0 alone.
        if (H || g_teamTactics[team].slotSwitchMode == 1)
            aiStrategyKeysCpu(p, K);
        if (H) {
            aiAttitudeRule(p);
        } else {
            // An attack code of 0 leaves the attitude to whatever else sets it.
            uint8_t code = mtActiveStrategy(team).attack;
            if (code != 0)
                aiAutoAttitude(p, code);
        }
    }
}

// ---------------------------------------------------------------------------
// Set-up.

void aiManagerMatchReset()
{
    // Must come first: it wipes the profile, the registered codes and the tactics blocks that are
    // filled below.
    aiManager = AiManagerState{};
    for (int32_t team = 0; team < 2; team++) {
        matchState.orderBits[team] = 0;   // every match starts with no key latched
        matchState.orderTimer[team] = 0;
        const uint8_t *row = dbManagerProfile(matchSetup.teamId[team]);
        for (int32_t b = 0; b < 16; b++)
            aiManager.profile[team][b] = row[b];
        // The codes come from slot 0, whichever slot is active.
        const TeamStrategySlot &slot = g_teamTactics[team].slots[0];
        for (int32_t i = 0; i < 11; i++)
            aiManager.registeredCodes[team][i] = slot.posCode[i];
        // Both teams start in the middle of the 0 to 4 range.
        matchState.pressMode[team] = 2;
    }
    aiTacticsBlockReset();
}
