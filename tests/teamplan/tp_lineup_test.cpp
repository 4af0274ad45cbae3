// The line-up rules of the line-up and formation screens on a hand-made
// work record: swaps and planned substitutions, the role classes a player
// may take where he stands, and the shared squad's mirrored line-up.
#include <gtest/gtest.h>

#include <cstring>

#include "prg/teamplan/teamplan.h"

namespace {

// The kind decides what a swap does: KIND_MATCH plans a substitution and leaves the order alone,
// KIND_FRIENDLY swaps at once, and KIND_SHARED also looks at the excluded flags.
constexpr uint32_t KIND_MATCH = 0, KIND_FRIENDLY = 2, KIND_SHARED = 3;

// Eighteen in the match squad, everyone available and eligible, three
// substitutions left, no restricted players.
TeamPlanWork squad()
{
    TeamPlanWork w{};
    for (int i = 0; i < TP_SQUAD; i++) {
        // Each place holds the squad index of the same number, so 5 below means both place 5 and
        // member 5 until a swap. Places 0 to 10 start, 11 to 17 are the bench, and 18 and up lie
        // outside the match squad.
        w.match.body.lineup[i] = uint8_t(i);
        w.available[i] = w.eligible[i] = 1;
    }
    w.squadSize = w.selectableCount = 18;
    w.subsLeft = 3;
    w.restrictedLimit = w.restrictedSquadLimit = 255;
    // 255 marks an empty entry, since 0 is a valid squad index.
    std::memset(w.match.subs, 255, sizeof w.match.subs);
    w.match.kicker1 = w.match.kicker2 = 255;
    return w;
}

// A slot with the keeper, ten roles and their places across the pitch.
TeamStrategySlot slotOf(const uint8_t roles[11], uint8_t y = 52)
{
    TeamStrategySlot s{};
    std::memcpy(s.posCode, roles, 11);
    for (int i = 0; i < 10; i++)
        s.posZ[i] = y;
    return s;
}

}  // namespace

TEST(TpLineupSwap, SubstitutionInAMatchIsPlannedAndUndoneByTheSamePair)
{
    TeamPlanWork w = squad();
    w.match.body.takers[0] = 5;
    ASSERT_EQ(tpLineupSwap(&w, 5, 14, KIND_MATCH), 1);
    EXPECT_EQ(w.match.body.lineup[5], 5) << "the order stays during a match";
    EXPECT_EQ(w.match.body.lineup[14], 14);
    ASSERT_EQ(w.match.subCount, 1);
    // The incoming member comes first in an entry and the outgoing one second, although the call
    // named 5 before 14.
    EXPECT_EQ(w.match.subs[0][0], 14);
    EXPECT_EQ(w.match.subs[0][1], 5);
    // A planned substitution hands over no jobs, unlike the swap in the next test.
    EXPECT_EQ(w.match.body.takers[0], 5);

    // Either member again with someone else is refused.
    EXPECT_EQ(tpLineupSwap(&w, 5, 15, KIND_MATCH), 0);
    EXPECT_EQ(tpLineupSwap(&w, 6, 14, KIND_MATCH), 0);
    EXPECT_EQ(w.match.subCount, 1);

    // The same pair once more removes it.
    ASSERT_EQ(tpLineupSwap(&w, 14, 5, KIND_MATCH), 1);
    // The call named the pair in the other order, so finding the entry does not depend on it.
    EXPECT_EQ(w.match.subCount, 0);
    EXPECT_EQ(w.match.subs[0][0], 255);
    EXPECT_EQ(w.match.subs[0][1], 255);
}

TEST(TpLineupSwap, SubstitutionOutsideAMatchSwapsAndHandsOverTheJobs)
{
    TeamPlanWork w = squad();
    w.subsLeft = 255;
    // Jobs are stored by squad index, not by place, so without the hand-over they would still name
    // member 7 after he leaves the eleven.
    w.match.body.takers[2] = 7;
    w.match.body.captain = 7;
    w.match.kicker2 = 7;
    ASSERT_EQ(tpLineupSwap(&w, 7, 16, KIND_FRIENDLY), 1);
    EXPECT_EQ(w.match.body.lineup[7], 16);
    EXPECT_EQ(w.match.body.lineup[16], 7);
    EXPECT_EQ(w.match.subCount, 0);
    EXPECT_EQ(w.match.body.takers[2], 16);
    EXPECT_EQ(w.match.body.captain, 16);
    EXPECT_EQ(w.match.kicker2, 16);
}

TEST(TpLineupSwap, RefusalsLeaveTheRecordAsItWas)
{
    struct Case {
        const char *what;
        int a, b;
        uint32_t kind;
        void (*set)(TeamPlanWork &);
    };
    const Case cases[] = {
        {"the same position", 4, 4, KIND_FRIENDLY, [](TeamPlanWork &) {}},
        {"no substitutions left", 3, 12, KIND_MATCH, [](TeamPlanWork &w) { w.subsLeft = 0; }},
        {"the substitute is not available", 3, 12, KIND_MATCH, [](TeamPlanWork &w) { w.available[12] = 0; }},
        {"the starter is not eligible", 3, 12, KIND_MATCH, [](TeamPlanWork &w) { w.eligible[3] = 0; }},
        {"an unavailable keeper", 0, 4, KIND_FRIENDLY, [](TeamPlanWork &w) { w.available[4] = 0; }},
        {"a second restricted player on the pitch", 3, 12, KIND_MATCH,
         [](TeamPlanWork &w) {
             // Member 5 already starts, so bringing on 12 for 3 would make two restricted players
             // against a limit of 1.
             w.restricted[5] = w.restricted[12] = 1;
             w.restrictedLimit = 1;
         }},
        {"a restricted member into a full match squad", 3, 20, KIND_FRIENDLY,
         [](TeamPlanWork &w) {
             // Place 20 is outside the match squad of 18 and place 9 is inside it, so the swap
             // with 3 would bring the count there to 2.
             w.restricted[9] = w.restricted[20] = 1;
             w.restrictedSquadLimit = 1;
         }},
        {"an unavailable member into the match squad", 13, 25, KIND_FRIENDLY,
         [](TeamPlanWork &w) { w.available[25] = 0; }},
    };
    for (const Case &c : cases) {
        TeamPlanWork w = squad();
        c.set(w);
        // The copy is taken after `set`, so the comparison sees what the swap itself changed.
        TeamPlanWork before = w;
        EXPECT_EQ(tpLineupSwap(&w, c.a, c.b, c.kind), 0) << c.what;
        EXPECT_EQ(std::memcmp(&w, &before, sizeof w), 0) << c.what;
    }
}

TEST(TpLineupSwap, TheRemainingCountAloneLimitsSubstitutions)
{
    TeamPlanWork w = squad();
    w.subsLeft = 2;
    EXPECT_EQ(tpLineupSwap(&w, 1, 11, KIND_MATCH), 1);
    EXPECT_EQ(tpLineupSwap(&w, 2, 12, KIND_MATCH), 1);
    EXPECT_EQ(tpLineupSwap(&w, 3, 13, KIND_MATCH), 0);
    // Outside a match 255 left never limits them.
    TeamPlanWork f = squad();
    f.subsLeft = 255;
    for (int i = 1; i <= 6; i++)
        EXPECT_EQ(tpLineupSwap(&f, i, 10 + i, KIND_FRIENDLY), 1) << i;
}

TEST(TpLineupSwap, PresetSessionsSkipAvailability)
{
    TeamPlanWork w = squad();
    w.presetSession = 1;
    // Either flag alone is enough for a refusal in the match cases above; with presetSession set,
    // both together are not.
    w.available[12] = w.eligible[3] = 0;
    EXPECT_EQ(tpLineupSwap(&w, 3, 12, KIND_FRIENDLY), 1);
}

TEST(TpLineupSwap, SharedSquadRefusesAnExcludedMemberAtTheFirstBenchPlace)
{
    TeamPlanWork w = squad();
    w.excluded[20] = 1;
    // In a shared squad places 11 to 21 are the other side's eleven, so place 11 is a starter's
    // place there and the excluded member may not take it.
    EXPECT_EQ(tpLineupSwap(&w, 11, 20, KIND_SHARED), 0);
    EXPECT_EQ(tpLineupSwap(&w, 11, 20, KIND_FRIENDLY), 1);
}

TEST(TpSubRemove, LaterEntriesMoveDown)
{
    TeamPlanWork w = squad();
    // Entries {20, 0}, {21, 1}, {22, 2} become {21, 1}, {22, 2} and an empty one once entry 0
    // goes.
    for (int i = 0; i < 3; i++) {
        w.match.subs[i][0] = uint8_t(20 + i);
        w.match.subs[i][1] = uint8_t(i);
    }
    w.match.subCount = 3;
    tpSubRemove(0, &w);
    EXPECT_EQ(w.match.subCount, 2);
    EXPECT_EQ(w.match.subs[0][0], 21);
    EXPECT_EQ(w.match.subs[1][0], 22);
    EXPECT_EQ(w.match.subs[2][0], 255);
    EXPECT_EQ(w.match.subs[TP_SUBS - 1][1], 255);
}

TEST(TpRoleClass, CountsAndSidesOfThePitch)
{
    // Keeper, four class-1 backs (codes 1, 2, 3, 6), a class-2 sweeper (4),
    // three class-6 midfielders (10-12) and a class-11 forward (27).
    const uint8_t roles[11] = {0, 1, 2, 3, 6, 4, 10, 11, 12, 27, 28};
    // A player's number is his index in roles: 5 is the sweeper, 6 the first midfielder and 9 the
    // forward with code 27.
    TeamStrategySlot s = slotOf(roles, 30);
    struct Case {
        int cls, player, allowed;
        const char *what;
    };
    // The player's present class is left out of the count: 5 may turn class 3 because he is
    // himself the one class-2 player, while 6 may not.
    const Case cases[] = {
        {3, 5, 1, "the class-2 player may become class 3"},
        {3, 6, 0, "a second class-2 or class-3 player"},
        {2, 9, 0, "a second class-2 player"},
        {6, 9, 1, "the fourth class 6"},
        {1, 6, 0, "a fifth class 1"},
        {0, 6, 0, "a second keeper"},
        {1, 1, 1, "a player's own class"},
        {4, 6, 1, "class 4 at y 30"},
        {5, 6, 0, "class 5 at y 30"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tpRoleClassAllowed(c.cls, c.player, &s), c.allowed) << c.what;

    s.posCode[10] = 13;  // a fourth class 6: a fifth is refused
    EXPECT_EQ(tpRoleClassAllowed(6, 9, &s), 0);

    // Class 4 needs y below 52, class 5 above.
    for (uint8_t y : {uint8_t(52), uint8_t(53)})
        EXPECT_EQ(tpRoleClassAllowed(4, 6, &(s = slotOf(roles, y))), 0) << int(y);
    // The assignment yields s itself, so the address passed is that of the new slot, which also
    // drops the code 13 set above. At 52 neither class is open, so 51 and 53 are the nearest
    // values that pass.
    EXPECT_EQ(tpRoleClassAllowed(4, 6, &(s = slotOf(roles, 51))), 1);
    for (uint8_t y : {uint8_t(52), uint8_t(51)})
        EXPECT_EQ(tpRoleClassAllowed(5, 6, &(s = slotOf(roles, y))), 0) << int(y);
    EXPECT_EQ(tpRoleClassAllowed(5, 6, &(s = slotOf(roles, 53))), 1);
}

TEST(TpRoleClass, ClassOneCountsOnlyForAPlayerOfAnotherClass)
{
    // Four class-1 backs and no class 2 or 3: a class-1 back may become
    // class 2 (his own class is not counted), a midfielder may not.
    const uint8_t roles[11] = {0, 1, 2, 3, 6, 10, 11, 12, 13, 27, 28};
    TeamStrategySlot s = slotOf(roles);
    // Turning back 1 leaves three of class 1 beside the new class 2; turning midfielder 5 would
    // leave four.
    EXPECT_EQ(tpRoleClassAllowed(2, 1, &s), 1);
    EXPECT_EQ(tpRoleClassAllowed(2, 5, &s), 0);
    TeamPlanWork w = squad();
    // tpRoleAllowed gets the whole record, so the formation is put in the slot that activeSlot
    // names; without a record the answer is 0.
    w.match.activeSlot = 1;
    w.match.body.slots[1] = s;
    EXPECT_EQ(tpRoleAllowed(2, 5, &w), 0);
    EXPECT_EQ(tpRoleAllowed(2, 5, nullptr), 0);
}

TEST(TpRoleClass, RepresentativeCodesAndLines)
{
    const int codes[14] = {0, 3, 5, 4, 8, 9, 12, 17, 20, 21, 24, 29, 32, 33};
    for (int c = 0; c < 14; c++)
        EXPECT_EQ(tpRoleClassCode(c), codes[c]) << c;
    uint8_t out[5];
    ASSERT_EQ(tpRoleClassesOfLine(9, out), 3);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[2], 4);
    ASSERT_EQ(tpRoleClassesOfLine(26, out), 5);
    EXPECT_EQ(out[4], 10);
    ASSERT_EQ(tpRoleClassesOfLine(27, out), 3);
    EXPECT_EQ(out[0], 13);
    EXPECT_EQ(tpRoleClassesOfLine(0, out), 0);
}

TEST(TpSharedSquad, SideOneSeesSideZeroFromTheOtherEndOfTheBench)
{
    TeamPlanWork a = squad(), b = squad();
    ASSERT_EQ(tpLineupSwap(&a, 2, 30, KIND_SHARED), 1);
    tpSharedSquadMirror(&a, &b);
    for (int i = 0; i < 11; i++) {
        EXPECT_EQ(b.match.body.lineup[i], a.match.body.lineup[11 + i]) << i;
        EXPECT_EQ(b.match.body.lineup[11 + i], a.match.body.lineup[i]) << i;
    }
    // Member 30 took place 2 on side 0, which is place 11 + 2 = 13 for side 1. Place 30 lies
    // beyond the two elevens and is not mirrored, so it holds member 2 on both sides.
    EXPECT_EQ(b.match.body.lineup[13], 30);
    EXPECT_EQ(b.match.body.lineup[30], 2);

    // An excluded starter leaves the first 22 places; his drill flag goes.
    a = squad();
    a.excluded[4] = a.excluded[5] = 1;
    // Member 4 has a job and has to leave his place, so whoever stands at place 4 after the fix
    // must have taken it over.
    a.match.body.takers[1] = 4;
    tpSharedSquadFix(&a, &b);
    for (int pos = 0; pos < 22; pos++)
        EXPECT_FALSE(a.excluded[a.match.body.lineup[pos]]) << pos;
    EXPECT_EQ(a.match.body.takers[1], a.match.body.lineup[4]);
    // The fix updates side 1 as well: its place 15 shows side 0's place 4.
    EXPECT_EQ(b.match.body.lineup[11 + 4], a.match.body.lineup[4]);

    TeamPlanWork d = squad();
    d.excluded[3] = 1;
    std::memset(d.match.drillSelect, 1, sizeof d.match.drillSelect);
    tpDrillSelectClearExcluded(&d);
    EXPECT_EQ(d.match.drillSelect[3], 0);
    EXPECT_EQ(d.match.drillSelect[4], 1);
}
