// Injuries in challenges: the roll when a player goes down, the absence in
// days and its class, what a light or serious injury does to the player, the
// choice whether he carries on, and the condition marks on his model.
#include "prg/data/db_logic.h"
#include "prg/data/team_sheet.h"
#include "prg/match/rules/clock.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/people/pads.h"
#include "core/random.h"
#include "prg/match/people/people.h"
#include "prg/match/core/preplay.h"
#include "prg/match/netplay/net_sync.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/stats.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_net.h"
#include "prg/motion/actor.h"

// Scores a hit, stores the injury in the player's record as kind, severity and grade, and works
// out days and class from those three fields on each call, so changing one of them changes the
// class, the marks and the later choice. The roll clears and sets the pending fields of
// matchState, and the apply step reads the record to reduce the player's abilities or take him
// off. One save slot in mtPeople holds the state from before the last roll that got that far, for
// the restore. The condition marks keep minutes in the record and flags on the player, and the
// flags are rebuilt from the minutes.
MtPeopleRecords mtPeople;

// Days of absence by grade 3-5 (columns) and severity 0-5 (rows); grades 0-2
// give none.
static const uint16_t kDays[6][3] = {
    {2, 5, 10}, {2, 5, 10}, {5, 15, 30}, {7, 20, 60}, {10, 30, 90}, {30, 90, 180},
};
// Factor by the body area hurt, 0-17.
static const float kAreaFactor[18] = {0.9f, 0.9f, 1.2f, 0.9f, 1.0f, 1.8f, 1.1f, 1.1f, 1.1f,
                                      1.1f, 1.1f, 1.0f, 0.9f, 1.0f, 0.9f, 1.0f, 0.9f, 0.9f};

// Severities and their weights by body area 0-6.
struct SeverityList {
    // Entries in use; severity[i] and weight[i] belong together and the rest of the arrays is
    // ignored. At least one entry is needed, because the pick reads entry n - 1 as its fallback.
    uint8_t n;
    uint8_t severity[5];
    uint8_t weight[5];
};
static const SeverityList kSeverities[7] = {
    {4, {0, 2, 4, 5}, {15, 6, 3, 1}},       {4, {0, 1, 2, 5}, {15, 15, 6, 1}},
    {4, {0, 2, 4, 5}, {15, 6, 3, 1}},       {4, {0, 1, 2, 5}, {15, 15, 6, 1}},
    {4, {0, 1, 2, 3}, {15, 15, 6, 5}},      {4, {0, 2, 4, 5}, {15, 6, 3, 1}},
    {5, {0, 1, 2, 3, 5}, {15, 15, 6, 5, 1}},
};

// The days are the table value times the area factor, cut down to whole days: area 0, severity 0,
// grade 3 gives 2 * 0.9 = 1.8, so 1 day.
static int32_t daysFor(uint32_t area, uint32_t severity, uint32_t grade)
{
    // Grades below 3 carry no days, and the test also keeps grade - 3 and severity inside the
    // table.
    if (grade < 3 || grade > 5 || severity > 5)
        return 0;
    // An area past the table takes the factor of area 0.
    float f = kAreaFactor[area < 18 ? area : 0];
    return static_cast<int32_t>(float(kDays[severity][grade - 3]) * f);
}

int32_t mtInjuryDays(const MatchPlayerRecord *rec)
{
    return daysFor(rec->injury.kind, rec->injury.severity, rec->injury.grade);
}

// Five days count as one week and the rest is dropped: 4 days give 0, 13 days give 2.
uint16_t mtInjuryWeeks(const MatchPlayerRecord *rec) { return static_cast<uint16_t>(mtInjuryDays(rec) / 5); }

// Class 0 is no absence, class 1 is 1 to 20 days, class 2 is longer. A record of grade 1 or 2 has
// no days and so is class 0 although its grade is set.
int32_t mtInjuryClass(const MatchPlayerRecord *rec)
{
    uint8_t d = static_cast<uint8_t>(mtInjuryDays(rec));
    return d == 0 ? 0 : d <= 20 ? 1 : 2;
}

int32_t mtInjuryKindIs2(const MatchPlayerRecord *rec) { return rec->injury.grade == 2 ? 1 : 0; }

// Finds the lowest grade whose absence reaches the target for the record's area and severity. Area
// 0 with severity 2 gives 4, 13 and 27 days for grades 3 to 5, so a target of 10 returns 4, and a
// target of 40, which none reaches, returns 5.
int32_t mtInjuryGradeFor(const MatchPlayerRecord *rec, uint16_t targetDays, uint16_t other)
{
    // With no days asked for, the second count alone decides between grade 2 and none.
    if (targetDays == 0)
        return other != 0 ? 2 : 0;
    for (uint32_t g = 3; g <= 5; g++)
        if (daysFor(rec->injury.kind, rec->injury.severity, g) >= int32_t(targetDays))
            return int32_t(g);
    return 5;
}

// Chooses area and severity but leaves the grade to the caller. Career injuries draw the area and
// use the system generator; match injuries take the area from the hit and use the match generator.
void mtInjuryPick(MatchPlayerRecord *rec, int32_t career)
{
    uint32_t area;
    // A player who already has a grade keeps his area, so a worse injury stays in the same place.
    // Areas above 6 fall back to 0 because there are seven lists.
    if (rec->injury.grade != 0)
        area = rec->injury.kind <= 6 ? rec->injury.kind : 0;
    else if (career)
        area = sysRandomBelow(7);
    else
        area = matchState.hitPart <= 6 ? matchState.hitPart : 0;
    const SeverityList &l = kSeverities[area];
    int32_t sum = 0;
    for (int i = 0; i < l.n; i++)
        sum += l.weight[i];
    int32_t r = career ? int32_t(sysRandomBelow(uint16_t(sum))) : mtRandom(sum);
    int32_t run = 0;
    // Stands if the draw is not below the sum of the weights.
    uint8_t severity = l.severity[l.n - 1];
    for (int i = 0; i < l.n; i++) {
        run += l.weight[i];
        // The first running sum above the draw wins. In area 0 the weights 15, 6, 3, 1 add up to
        // 25; a draw of 17 passes 15 and stops at 21, giving severity 2.
        if (run > r) {
            severity = l.severity[i];
            break;
        }
    }
    rec->injury.kind = static_cast<uint16_t>(area);
    rec->injury.severity = severity;
}

int32_t mtInjuryProneness(const MatchPlayerRecord *rec) { return int32_t((rec->abilityWords[MT_ABILITY_H] >> 28) & 3); }

int32_t mtInjuryFallMotion(const PlayerObject *player)
{
    switch (player->motion->motionId) {
    case 320: case 321: case 322: case 574: case 667: case 668: return 1;
    default: return 0;
    }
}

// True at exactly seven, not below. It counts the players of the eleven line-up positions who are
// still marked as on the pitch; the mask on the slot relies on MT_SQUAD_SLOTS being a power of
// two.
int32_t mtSevenLeft(int32_t side)
{
    side &= 1;
    int32_t n = 0;
    for (int32_t pos = 0; pos < 11; pos++)
        n += mtPlayerRecords[side][g_teamSheet[side].lineup[pos] & (MT_SQUAD_SLOTS - 1)].onPitch != 0 ? 1 : 0;
    return n == 7 ? 1 : 0;
}

// Without a record the slot is marked MT_NO_ACTOR, so a later restore leaves the records alone.
// The pending fields are saved in either case.
void mtInjuryStateSave(const PlayerObject *player)
{
    const MatchPlayerRecord *rec = mtPlayerRecordOf(player);
    MtInjurySave &s = mtPeople.injurySave;
    s.actor = rec ? player->id : uint8_t(MT_NO_ACTOR);
    if (rec) {
        s.kind = rec->injury.kind;
        s.severity = rec->injury.severity;
        s.grade = rec->injury.grade;
        s.minute = rec->injuryMinute;
    }
    s.pending = matchState.injuryPending;
    s.team = matchState.injuredTeam;
    s.slot = matchState.injuredSlot;
}

// The record is written back only for the player who was saved, but the pending fields of
// matchState return whoever is passed in.
void mtInjuryStateRestore(PlayerObject *player)
{
    const MtInjurySave &s = mtPeople.injurySave;
    MatchPlayerRecord *rec = mtPlayerRecordOf(player);
    if (rec && s.actor == player->id) {
        rec->injury.kind = s.kind;
        rec->injury.severity = s.severity;
        rec->injury.grade = s.grade;
        rec->injuryMinute = s.minute;
    }
    matchState.injuryPending = s.pending;
    matchState.injuredTeam = s.team;
    matchState.injuredSlot = s.slot;
}

// The proneness term: classes 0-2 as given; class 3 takes class 2's.
static float pronenessTerm(int32_t cls)
{
    static const float t[4] = {60.0f, 20.0f, 0.0f, 0.0f};
    return t[cls & 3];
}

// Rolls an injury for a player who has been brought down. It writes the record only when the new
// grade is worse than the one he has.
void mtInjuryRoll(PlayerObject *p)
{
    // Cleared before the early returns, so a hit without injury cannot leave the previous player
    // pending.
    matchState.injuryPending = 0;
    matchState.injuredTeam = 0;
    matchState.injuredSlot = 0;
    if (!matchSetup.injuriesOn || gameSettings.matchType == 5)
        return;
    if (p->actState != ACT_ST_TACKLED && p->actState != ACT_ST_INJURED && !mtInjuryFallMotion(p))
        return;
    MatchPlayerRecord *rec = mtPlayerRecordOf(p);
    if (!rec)
        return;
    int32_t team = p->team & 1;
    // A side down to seven is spared when it cannot substitute, and in a network game even when it
    // could.
    if (mtSevenLeft(team) && (mtNet.isActive() || !mtBenchCanSub(team)))
        return;
    // Must come before the record is changed. The pending fields are already zero here, so a
    // restore also withdraws the pending injury.
    mtInjuryStateSave(p);
    // An existing injury adds 100 or 200 to the score, which makes a worse one much more likely.
    float c = 100.0f * float(mtInjuryClass(rec));
    float t = pronenessTerm(mtInjuryProneness(rec));
    float k = matchState.hitHard ? 1.5f : 1.0f;
    float f = float(mtRandom(3));
    float res = float(rec->injuryResistance > 99 ? 99 : rec->injuryResistance);
    // The angle factor runs from 2 at hitAngle 0 down to 0 at 128, and a larger injuryResistance
    // raises the score. Angle 0, strength 10, not hard, f 1, resistance 50, no injury and
    // proneness class 2 give (1 + 4 + 10) * 100 * 0.004135649, about 6.2.
    float v = (f + float(128 - int32_t(matchState.hitAngle)) * 0.015625f * float(matchState.hitStrength) * k * 0.2f +
               res * 0.2f + c + t) * 100.0f * 0.004135649f;
    // Adding 1 keeps the divisor above zero. A low draw means a bad injury: the score 6.2 with a
    // draw of 0 gives grade 5, with a draw of 9 it gives 0.62 and grade 1.
    float x = v / float(mtRandom(100) + 1);
    uint8_t m = x < 0.5f ? 0 : x < 1.0f ? 1 : x < 2.0f ? 3 : x < 3.0f ? 4 : 5;
    // A hit without strength cannot go beyond grade 3, the lightest grade that costs days.
    if (matchState.hitStrength == 0 && m > 3)
        m = 3;
    if (m == 0 || rec->injury.grade >= m)
        return;
    matchState.injuryPending = 1;
    matchState.injuredTeam = static_cast<uint8_t>(team);
    matchState.injuredSlot = p->squadSlot;
    // Runs before the new grade is stored, because the pick reads the old grade to decide whether
    // to keep the area. With the order turned round, a first injury would ignore the part that was
    // hit.
    mtInjuryPick(rec, 0);
    rec->injury.grade = m;
    rec->injuryMinute = mtMatchMinute();
}

// The foul call's injury roll on the fouled player.
void mtInjuryCheck(uint8_t victim)
{
    // Ids outside the 22 players, such as 0, are ignored.
    if (victim >= 1 && victim <= 22)
        mtInjuryRoll(&motPlayers[victim]);
}

// Acts on the record's class: class 1 reduces the abilities and returns 0, class 2 takes the
// player off and returns the result of the order rebuild. No record or no absence returns -2.
int32_t mtInjuryApply(PlayerObject *p)
{
    MatchPlayerRecord *rec = mtPlayerRecordOf(p);
    if (!rec)
        return -2;
    int32_t team = p->team & 1;
    switch (mtInjuryClass(rec)) {
    case 1: {
        // The current words start again from the base words, so a second call does not build on
        // abilities already reduced.
        for (int i = 0; i < MT_ABILITY_WORDS; i++)
            rec->abilityWords[i] = rec->baseAbilityWords[i];
        // Set only in a network game, when this machine plays the injured player's team: the host
        // has team 0, the client team 1.
        int32_t localSide = mtNet.isActive() && mtNet.isHost() == (team == 0) ? 1 : 0;
        dbAbilityDerive(rec->abilityWords, rec->baseAbilityWords, rec->condition, 1, mtInjuryKindIs2(rec), localSide,
                        mtRuleGradeGet() != 0 ? 1 : 0);
        return 0;
    }
    case 2: {
        rec->onPitch = 0;
        int32_t minute = mtMatchMinute();
        // Once the period's frames have run out, the minute is taken back by one, but not below 0.
        if (matchState.periodFramesLeft == 0 && minute > 0)
            minute -= 1;
        if (MatchPlayerStats *st = mtPlayerStatOf(p->id))
            st->minuteOff = static_cast<uint8_t>(minute);
        if (mtPadSlotDriving(p->id) == MT_NO_ACTOR && !mtBenchCanSub(team))
            mtFlow.sideOrderRebuild(team);
        // The records do not say who on the bench keeps goal: a keeper who
        // leaves is replaced from the eleven (the emergency choice fills
        // the keeper position only while nobody present holds it).
        if (p->outfield == 0)
            aiKeeperSlotFill(team);
        return mtFlow.sideOrderRebuild(team);
    }
    default: return -2;
    }
}

// Returns 0, 1 or 2 from the length of the absence. Up to 5 days gives 0 or 1 by the draw, 6 to 20
// days gives 1, and more than 20 gives 1 or 2 by the draw. Seven men left or a network game fixes
// the result at 0, 0 and 2 for these bands.
int32_t mtInjuryRestChoice(const MatchPlayerRecord *rec, int32_t which)
{
    // The side is read from the first player of each group of eleven, not taken from the argument
    // itself.
    int32_t side = motPlayers[which ? 12 : 1].team & 1;
    int32_t d = static_cast<uint8_t>(mtInjuryDays(rec));
    int32_t seven = mtSevenLeft(side);
    bool net = mtNet.isActive() != 0;
    // Decided ahead of the draw, so this band uses up no random number.
    if (d > 5 && d <= 20)
        return seven || net ? 0 : 1;
    // A network game draws from the peers' shared channel, so both machines
    // stay in step; the result there does not hang on the draw.
    int32_t draw = seven ? 0 : net ? int32_t(mtNetSharedDraw(0) % 2) : mtRandom(2);
    if (d <= 5)
        return seven || draw == 1 || net ? 0 : 1;
    return seven || draw == 1 || net ? 2 : 1;
}

// ---------------------------------------------------------------------------
// Condition marks.

static void recordMarksReset()
{
    for (auto &team : mtPlayerRecords)
        for (MatchPlayerRecord &r : team)
            r.markMinute[0] = r.markMinute[1] = r.markMinute[2] = 255;
}

void mtPlayerMarksReset()
{
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++)
        motPlayers[id].match.markFlags = motPlayers[id].match.markFlags3 = 0;
}

void mtMarksReset()
{
    recordMarksReset();
    mtPlayerMarksReset();
}

// Players without a record keep their flags, as do those whose injury still costs days.
void mtMarksClearHealthy()
{
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++) {
        const MatchPlayerRecord *rec = mtPlayerRecordOf(&motPlayers[id]);
        if (rec && mtInjuryClass(rec) == 0)
            motPlayers[id].match.markFlags = motPlayers[id].match.markFlags3 = 0;
    }
}

// Stamps mark 1 to 3 with the minute of the injury, not the current one. A mark already stamped
// keeps its first minute.
void mtMarkSet(PlayerObject *p, int32_t n)
{
    MatchPlayerRecord *rec = mtPlayerRecordOf(p);
    if (!rec || mtInjuryClass(rec) == 0 || n < 1 || n > 3)
        return;
    if (rec->markMinute[n - 1] == 255)
        rec->markMinute[n - 1] = rec->injuryMinute;
}

void mtMarksShow(PlayerObject *p, int32_t minute)
{
    p->match.markFlags = p->match.markFlags3 = 0;
    const MatchPlayerRecord *rec = mtPlayerRecordOf(p);
    if (!rec || mtInjuryClass(rec) == 0)
        return;
    for (int i = 0; i < 3; i++) {
        uint8_t m = rec->markMinute[i];
        // A mark shows only after its minute has passed: one stamped 30 is hidden at minute 30 and
        // shown at 31.
        if (m == 255 || int32_t(m) >= minute)
            continue;
        if (i < 2)
            p->match.markFlags = static_cast<uint8_t>(p->match.markFlags | (1 << i));
        else
            p->match.markFlags3 = 1;
    }
}

void mtMarksShowAll()
{
    // Minute 255 lies above every stamped minute, so all marks made are shown.
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++)
        mtMarksShow(&motPlayers[id], 255);
}

// The match set-up's reset of the condition marks: the competitions of
// match types 1, 2 and 4 keep the records' marks; the players' model marks
// always start clear.  A period's loading clears only the players' marks,
// so a mark made in the first half still shows in the second.
void mtConditionMarksReset()
{
    uint32_t t = gameSettings.matchType;
    if (t != 1 && t != 2 && t != 4)
        recordMarksReset();
    mtPlayerMarksReset();
}
