// Group scenes at the end of a period: the derived side codes, the forming
// of a walk-in group (range, heights, the other team's list), the
// coordinator's instant groups, the members' camera features, and the end
// of a trio's motions.
#include <gtest/gtest.h>

#include "prg/match/present/camera.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/scene/scene.h"
#include "prg/scenes/period_scene.h"
#include "prg/scenes/scene_records.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_preplay.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "tests/scenes/scene_match_fixture.h"

namespace {

int32_t bankNotLoaded(int32_t) { return 0; }

class PeriodGroup : public ::testing::Test {
protected:
    void TearDown() override { motFreeBank(5); }
    void SetUp() override
    {
        sceneMatchInPlay(7);
        // Bank 5 holds the period-end scenes' set, as their kind's step loads it.
        mtPrePlay.bankLoad(5, 123);
        ASSERT_EQ(mtPrePlay.bankLoaded(5), 1);
        PhsPeriodWork &w = phsRecords.period;
        for (PhsGroupSlot &s : w.slots)
            s = PhsGroupSlot{};
        w.mood[0] = w.mood[1] = 0;
        w.styleFlag = 0;
        w.duration = 20 * int32_t(gameSettings.frameRate);
        for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
            PlayerObject *p = &motPlayers[id];
            p->actState = ACT_ST_PERIOD_END;
            p->actSub = 20;
            p->keeper.groupSlot = 0;
            p->speed = 1664;
            p->facing = p->heading = 0;
            p->posX = 4000.0f + 300.0f * float(id);
            p->posZ = 6000.0f;
            p->nearList[0][0] = p->nearList[1][0] = 255;
            mtPlayerRecordOf(p)->heightCode = 30u << 26;
        }
    }

    // Leader 3 at the centre facing 0; candidate c behind the first mark of
    // scene 10 (or of another scene with the same sides) by `behind` units,
    // facing it (the member walks up from behind the one ahead).
    PlayerObject *placePair(uint8_t c, float behind, int32_t list, float offX = -1.967f, float offZ = -5.539f)
    {
        PlayerObject *P = &motPlayers[3], *C = &motPlayers[c];
        P->posX = P->posZ = 0.0f;
        float mark[2];
        phsCelebOffsetFromActorTest(phsActorGet(3), offX, offZ, mark);
        C->posX = mark[0] + float(mtCosMul(0x8000, int32_t(behind)));
        C->posZ = mark[1] + float(mtSinMul(0x8000, int32_t(behind)));
        C->facing = uint16_t(mtAngleTo(C->posX, C->posZ, mark[0], mark[1]));
        float dx = C->posX - P->posX, dz = C->posZ - P->posZ;
        P->playerDistSq[c] = uint32_t(dx * dx + dz * dz);
        P->nearList[list][0] = c;
        P->nearList[list][1] = 255;
        return C;
    }

    // Bank 5 swapped for a style set with scene 17, which gives the group
    // motions their records (the tear-down frees it); 1 when loaded.
    static int groupStylesLoad()
    {
        motSetBankFile(5, motGetMotionSetFile(126));
        return motLoadBank(5);
    }

    // Slot 0 fresh for `scene` at its own step `slotState`, led by 3 who has
    // just started leaderMotion; the camera in its period-end mode with
    // nothing featured.
    static void freshGroup(uint8_t scene, uint8_t slotState, uint16_t leaderMotion)
    {
        PhsPeriodWork &w = phsRecords.period;
        PhsGroupSlot &s = w.slots[0];
        mtCameraModeRequest(MT_CAM_MODE_PERIOD_END);
        w.featurePriority = w.featureState = w.shownPriority = w.featuredCode = 0;
        w.featuredMask = 0;
        matchState.stoppageFrames = 0;
        matchState.kickerId = matchState.foulVictimId = 0;
        s = PhsGroupSlot{};
        s.scene = scene;
        s.state = slotState;
        s.leader = 3;
        motPlayers[3].keeper.groupSlot = 1;
        motStart(motPlayers[3].motion.get(), leaderMotion, 0.0f);
    }

    // Member 2 (actor 5) of slot 0 acting (sub-state 86, queue slot 2) at
    // the start of his scene-17 motion 1445.
    static PlayerObject *sceneSeventeenMemberTwo()
    {
        phsRecords.period.slots[0].member2 = 5;
        PlayerObject *M2 = &motPlayers[5];
        M2->keeper.groupSlot = 1;
        M2->actSub = 86;
        phsActorGet(5)->work->queueSlot = 2;
        motStart(M2->motion.get(), 1445, 0.0f);
        return M2;
    }
};

// Written codes stay; the rest follow the facing and forward offsets.
TEST_F(PeriodGroup, SideCodesAndGroupMotions)
{
    struct Case {
        int scene;
        uint8_t l, m1, m2;
    };
    const Case cases[] = {{0, 2, 0, 255}, {10, 0, 2, 255}, {3, 2, 0, 2}, {5, 0, 2, 2},
                          {6, 1, 1, 2},   {15, 1, 1, 1},   {16, 1, 1, 2}};
    for (const Case &c : cases) {
        uint8_t s[3];
        phsPeriodEndGroupSides(c.scene, s);
        EXPECT_EQ(s[0], c.l) << c.scene;
        EXPECT_EQ(s[1], c.m1) << c.scene;
        if (c.m2 != 255) {
            EXPECT_EQ(s[2], c.m2) << c.scene;
        }
    }
    phsRecords.period.slots[0].scene = 18;
    EXPECT_EQ(phsPeriodEndGroupMotion(1, 2), 1442);
    phsRecords.period.styleFlag = 1;
    EXPECT_EQ(phsPeriodEndGroupMotion(1, 0), 1446);
    EXPECT_EQ(phsPeriodEndGroupMotion(1, 2), 1448);
}

// A pair forms with a candidate in range and placed for his mark; one
// farther than the range's maximum ends the search, as do a height gap
// above 20 and a placement the windows refuse.
TEST_F(PeriodGroup, WalkInPairNeedsRangeHeightAndPlace)
{
    struct Case {
        const char *what;
        float behind;
        uint32_t height;
        bool turned;
        bool forms;
    };
    const Case cases[] = {
        {"in range and placed", 400.0f, 30, false, true},
        {"beyond the range", 3000.0f, 30, false, false},
        {"taller by 21", 400.0f, 51, false, false},
        {"taller by 20", 400.0f, 50, false, true},
        {"facing away", 400.0f, 30, true, false},
    };
    for (const Case &c : cases) {
        SetUp();
        PlayerObject *C = placePair(5, c.behind, 0);
        mtPlayerRecordOf(C)->heightCode = c.height << 26;
        if (c.turned)
            C->facing = uint16_t(C->facing + 0x8000);
        PlayerObject *P = &motPlayers[3];
        EXPECT_EQ(phsPeriodEndGroupForm(P, 1, 10), c.forms ? 1 : 0) << c.what;
        if (!c.forms) {
            EXPECT_EQ(P->keeper.groupSlot, 0) << c.what;
            EXPECT_EQ(phsGroupSlotFree(), 1) << c.what;
            continue;
        }
        const PhsGroupSlot &s = phsRecords.period.slots[0];
        EXPECT_EQ(s.leader, 3);
        EXPECT_EQ(s.member1, 5);
        EXPECT_EQ(s.scene, 10);
        EXPECT_EQ(P->actSub, 80);
        EXPECT_EQ(P->keeper.groupSlot, 1);
        EXPECT_EQ(C->keeper.groupSlot, 1);
        EXPECT_EQ(phsActorGet(5)->work->queueSlot, 1);
        EXPECT_EQ(phsGroupSlotFree(), 2);
    }
}

// The try: nothing while bank 5 loads; a player in a group goes to its
// entry; a scene of both teams is tried with the other side's players only
// when the other team's list holds it too.
TEST_F(PeriodGroup, TryGroupWaitsForTheBankAndTheOtherTeamsList)
{
    PlayerObject *P = &motPlayers[3];
    phsRecords.period.groupBits = 1u << 10;   // only scene 10 may be drawn
    placePair(5, 400.0f, 0);
    MtPrePlayService keep = mtPrePlay, loading = mtPrePlay;
    loading.bankLoaded = bankNotLoaded;
    mtPrePlayServiceSet(&loading);
    EXPECT_EQ(phsPeriodEndTryGroup(P), 0);
    mtPrePlayServiceSet(&keep);
    EXPECT_EQ(P->keeper.groupSlot, 0) << "bank 5 still loading";
    EXPECT_EQ(phsPeriodEndTryGroup(P), 0);
    EXPECT_EQ(P->keeper.groupSlot, 1);
    P->actSub = 20;
    EXPECT_EQ(phsPeriodEndTryGroup(P), 1);
    EXPECT_EQ(P->actSub, 80);

    // Scene 5 (mood 5 of team 0) with a player of team 1: scene 5 is not
    // in team 1's list in mood 0, it is in mood 3.
    for (uint8_t mood1 : {uint8_t(0), uint8_t(3)}) {
        SetUp();
        phsRecords.period.mood[0] = 5;
        phsRecords.period.mood[1] = mood1;
        phsRecords.period.groupBits = 1u << 5;
        PlayerObject *C = placePair(16, 400.0f, P->side ^ 1, -1.754f, -5.191f);
        phsPeriodEndTryGroup(P);
        EXPECT_EQ(C->keeper.groupSlot != 0, mood1 == 3) << int(mood1);
    }
}

// Every 1.6 s with a slot free and the period-end shot on, a keeper's
// list puts an instant group together: ready at once, its member on his
// mark, the scene played once.  With every slot in use nothing happens.
TEST_F(PeriodGroup, CoordinatorStartsEachInstantSceneOnce)
{
    mtCameraModeRequest(MT_CAM_MODE_PERIOD_END);
    ASSERT_EQ(mtCameraModeGet(), MT_CAM_MODE_PERIOD_END);
    PhsPeriodWork &w = phsRecords.period;
    w.mood[0] = w.mood[1] = 7;
    w.groupBits = 1u << 14;
    w.coordFrames = uint32_t(2 * gameSettings.frameRate);
    phsPeriodEndCoordinate();
    EXPECT_EQ(w.coordFrames, 0u);
    EXPECT_EQ(w.groupBits, 0u) << "scene 14 is played once";
    const PhsGroupSlot &s = w.slots[0];
    ASSERT_NE(s.leader, 0);
    EXPECT_EQ(s.scene, 14);
    EXPECT_EQ(s.state, 1);
    EXPECT_GE(s.leader, 2);
    EXPECT_LE(s.leader, 11);
    PlayerObject *L = &motPlayers[s.leader], *M = &motPlayers[s.member1];
    EXPECT_EQ(L->actSub, 81);
    EXPECT_EQ(M->actSub, 83);
    float mark[2];
    phsCelebOffsetFromActorTest(phsActorGet(L->id), 0.117f, 18.401f, mark);
    EXPECT_FLOAT_EQ(M->posX, mark[0]);
    EXPECT_FLOAT_EQ(M->posZ, mark[1]);
    EXPECT_EQ(phsGroupSlotFree(), 2);

    for (int i = 0; i < 4; i++) {
        w.slots[i].leader = uint8_t(20 - i);
        w.slots[i].member1 = 0;
    }
    w.groupBits = 1u << 14;
    w.coordFrames = uint32_t(2 * gameSettings.frameRate);
    phsPeriodEndCoordinate();
    EXPECT_EQ(w.coordFrames, uint32_t(2 * gameSettings.frameRate) + 1) << "no slot free: no try";
    EXPECT_EQ(w.groupBits, 1u << 14);
}

// A feature is left for the camera; a shown player's feature only keeps the shot longer; the
// feature refuses without the period-end shot, below the pending priority,
// without time left in the scene, while a keeper's group list is open, and
// for one team's players while the other team celebrates a title.
TEST_F(PeriodGroup, FeatureGoesToTheCameraOrIsRefused)
{
    PhsPeriodWork &w = phsRecords.period;
    PlayerObject *P = &motPlayers[3], *Q = &motPlayers[4], *R = &motPlayers[15];
    const int32_t n = int32_t(gameSettings.frameRate) * 3;
    auto fresh = [&] {
        mtCameraModeRequest(MT_CAM_MODE_PERIOD_END);
        w.mood[0] = w.mood[1] = 0;
        w.featuredMask = 0;
        w.featurePriority = w.featureState = w.shownPriority = w.featuredCode = 0;
        w.focus[0] = w.focus[1] = 0;
        matchState.stoppageFrames = 0;
        matchState.kickerId = matchState.foulVictimId = 0;
    };

    fresh();
    phsPeriodEndFeature(P, Q, 3, n);
    EXPECT_EQ(w.featurePriority, 3);
    EXPECT_EQ(w.featureState, 2) << "priority 3 is final";
    EXPECT_EQ(matchState.kickerId, 3);
    EXPECT_EQ(matchState.foulVictimId, 4);
    EXPECT_EQ(w.featureEnd, n);
    EXPECT_EQ(w.featuredMask, 0u) << "the camera has not taken it yet";
    // The period-end camera takes it: the players on screen and featured.
    w.featurePriority = 0;
    w.shownPriority = 3;
    w.focus[0] = 3;
    w.focus[1] = 4;
    w.featuredMask = (1u << 3) | (1u << 4);

    // Shown: the running feature is kept on him and lasts longer.
    matchState.stoppageFrames = 20;
    phsPeriodEndFeature(Q, nullptr, 2, n);
    EXPECT_EQ(w.featurePriority, 0);
    EXPECT_EQ(w.shownPriority, 3) << "raised, never lowered";
    EXPECT_EQ(w.featureEnd, 20 + n);
    EXPECT_EQ(w.featureState, 3);
    // A featured player is not featured at priority 1 again, whatever the draw.
    for (int i = 0; i < 20; i++)
        phsPeriodEndFeature(P, nullptr, 1, n);
    EXPECT_EQ(w.featurePriority, 0);

    struct Case {
        const char *why;
        uint8_t mode, mood0, mood1, pending;
        int32_t priority, duration;
        PlayerObject *partner;
    };
    const int32_t room = 20 * int32_t(gameSettings.frameRate);
    const Case refused[] = {
        {"not the period-end shot", MT_CAM_MODE_NONE, 0, 0, 0, 3, room, nullptr},
        {"below the pending priority", MT_CAM_MODE_PERIOD_END, 0, 0, 3, 2, room, nullptr},
        {"no time left for it", MT_CAM_MODE_PERIOD_END, 0, 0, 0, 3, n * 4 / 5 - 1, nullptr},
        {"a keeper's group list is open", MT_CAM_MODE_PERIOD_END, 0, 7, 0, 2, room, R},
        {"the other team has won the title", MT_CAM_MODE_PERIOD_END, 0, 8, 0, 3, room, nullptr},
    };
    for (const Case &c : refused) {
        fresh();
        if (c.mode != MT_CAM_MODE_PERIOD_END)
            mtCameraModeRequest(c.mode);
        w.mood[0] = c.mood0;
        w.mood[1] = c.mood1;
        w.featurePriority = c.pending;
        w.duration = c.duration;
        phsPeriodEndFeature(P, c.partner, c.priority, n);
        EXPECT_EQ(w.featurePriority, c.pending) << c.why;
        EXPECT_EQ(matchState.kickerId, 0) << c.why;
    }
    // Both teams' players together: the other team's mood does not refuse.
    fresh();
    w.duration = room;
    w.mood[1] = 8;
    phsPeriodEndFeature(P, R, 3, n);
    EXPECT_EQ(w.featurePriority, 3);
    // Priority 1 is taken now and then: about one time in three.
    phsActorGet(3)->work->actionTag = 58;
    int taken = 0;
    for (int i = 0; i < 300; i++) {
        fresh();
        phsPeriodEndFeature(P, nullptr, 1, n);
        taken += w.featurePriority == 1;
    }
    EXPECT_GT(taken, 60);
    EXPECT_LT(taken, 140);
}

// The camera features a member for his own group motion: member 1 of a
// near pair for the whole of the motion he has just started (not the
// leader's, which runs on), member 2 of scene 17, whose row gives him no
// travel frames, 48 frames before the end of his motion's length.
TEST_F(PeriodGroup, MembersAreFeaturedForTheirOwnMotions)
{
    ASSERT_EQ(groupStylesLoad(), 1);
    PhsPeriodWork &w = phsRecords.period;
    PhsGroupSlot &s = w.slots[0];
    // Scene 0: member 1 (offset z 4.344) joins at the leader's frame 0.
    freshGroup(0, 2, 1446);
    s.member1 = 4;
    PlayerObject *M1 = &motPlayers[4];
    M1->keeper.groupSlot = 1;
    M1->actSub = 83;
    phsActorGet(4)->work->queueSlot = 1;
    phsPeriodEndGroup(phsActorGet(4));
    ASSERT_EQ(M1->actSub, 84);
    ASSERT_EQ(M1->motion->motionId, 1447);
    EXPECT_EQ(w.featurePriority, 2);
    EXPECT_EQ(matchState.kickerId, 3);
    EXPECT_EQ(w.featureEnd, int32_t(float(motFrameCount(1447)) / M1->motion->rate));

    // Scene 17: member 2 acting, one step before his feature frame.
    freshGroup(17, 3, 1443);
    PlayerObject *M2 = sceneSeventeenMemberTwo();
    MotionInstance *mi = M2->motion.get();
    const float at = float(mi->record.frameCopy) - 48.0f;
    ASSERT_GT(at, 0.0f);
    mi->time = at - mi->rate;   // the step lands on the cue frame
    mi->prevTime = mi->time - mi->rate;
    phsPeriodEndGroup(phsActorGet(5));
    EXPECT_EQ(M2->keeper.sceneWord, int32_t(mi->record.frameCopy));
    EXPECT_EQ(w.featurePriority, 2);
    EXPECT_EQ(matchState.kickerId, 3);
    EXPECT_EQ(matchState.foulVictimId, 5);
}

// Member 2's feature is a cue of his motion 48 frames before its travel
// end: met on the one frame whose time lies within half a step of it, not
// on the first frame past it.
TEST_F(PeriodGroup, MemberTwosFeatureIsMetAtItsFrame)
{
    ASSERT_EQ(groupStylesLoad(), 1);
    struct Row {
        float after;   // the time after the step, in steps past the cue frame
        bool featured;
    } rows[] = {{-0.6f, false}, {-0.2f, true}, {0.4f, true}, {0.8f, false}};
    for (const Row &r : rows) {
        freshGroup(17, 3, 1443);
        MotionInstance *mi = sceneSeventeenMemberTwo()->motion.get();
        const float at = float(mi->record.frameCopy) - 48.0f;
        ASSERT_GT(at, 0.0f);
        mi->time = at + (r.after - 1.0f) * mi->rate;
        mi->prevTime = mi->time - mi->rate;
        phsPeriodEndGroup(phsActorGet(5));
        EXPECT_EQ(matchState.foulVictimId == 5, r.featured) << "time " << r.after << " steps past the cue";
    }
}

// Scene 15's members leave the group by their own after-motions: member 1
// jogs on in 1033, member 2 walks on in 808; the slot is free once the
// last has gone.
// The leader of a ready group starts his group motion moving the way he
// faces, whatever the member's side code.
TEST_F(PeriodGroup, LeaderStartsMovingTheWayHeFaces)
{
    PhsGroupSlot &s = phsRecords.period.slots[0];
    s.scene = 10;   // member 1 walks up from behind (side code 2)
    s.state = 1;
    s.leader = 3;
    s.member1 = 5;
    PlayerObject *L = &motPlayers[3];
    L->keeper.groupSlot = 1;
    motPlayers[5].keeper.groupSlot = 1;
    L->actSub = 81;
    phsActorGet(3)->work->queueSlot = 0;
    phsActorGet(5)->work->queueSlot = 1;
    phsCelebBehaviourSet(phsActorGet(3), 1, 0, 0, 0, 0);
    L->speed = 0;
    L->facing = 0x1000;
    L->heading = 0x5000;
    phsPeriodEndGroup(phsActorGet(3));
    ASSERT_EQ(L->actSub, 82);
    EXPECT_EQ(L->heading, L->facing);
}

// The boards turn a player back at the touchline of negative z as at the
// ends; beyond the touchline of positive z he is left alone.
TEST_F(PeriodGroup, BoardsLeaveAlonePlayersBeyondOneTouchlineOnly)
{
    const struct {
        float z;
        bool turned;
    } rows[] = {{9400.0f, false}, {-9400.0f, true}};
    objReset();
    ASSERT_EQ(objVenueInstallDefault(), SCN_OK);
    for (const auto &row : rows) {
        SetUp();
        PlayerObject *p = &motPlayers[4];
        p->actSub = 19;
        p->posX = 0.0f;
        p->posZ = row.z;
        p->facing = p->heading = uint16_t(mtAngleTo(0.0f, 0.0f, 0.0f, row.z));   // toward his boards
        p->speed = 3000;
        p->keeper.boardsWait = 0;
        phsActorGet(4)->work->actionTag = 0;
        phsPeriodEndBoards(phsActorGet(4));
        EXPECT_EQ(p->keeper.boardsWait != 0, row.turned) << row.z;
    }
    objVenueDataRelease();
}

TEST_F(PeriodGroup, TrioMembersLeaveByTheirAfterMotions)
{
    PhsGroupSlot &s = phsRecords.period.slots[0];
    s.scene = 15;
    s.state = 3;
    s.leader = 0;   // the leader's motion has ended already
    s.member1 = 4;
    s.member2 = 5;
    const struct {
        uint8_t id, sub, role;
        uint16_t motion, after;
        uint8_t next;
    } members[2] = {{4, 84, 1, 1441, 1033, 48}, {5, 86, 2, 1442, 808, 19}};
    for (const auto &m : members) {
        PlayerObject *p = &motPlayers[m.id];
        p->keeper.groupSlot = 1;
        p->actSub = m.sub;
        phsActorGet(m.id)->work->queueSlot = m.role;
        MotionInstance *mi = p->motion.get();
        motStart(mi, m.motion, 0.0f);
        mi->time = float(motFrameCount(m.motion));
    }
    for (const auto &m : members) {
        PlayerObject *p = &motPlayers[m.id];
        phsPeriodEndGroup(phsActorGet(m.id));
        EXPECT_EQ(p->motion->motionId, m.after) << int(m.id);
        EXPECT_EQ(p->actSub, m.next) << int(m.id);
        EXPECT_EQ(p->keeper.groupSlot, 0) << int(m.id);
        EXPECT_EQ(p->bumped, 3) << int(m.id);
    }
    EXPECT_EQ(phsGroupSlotFree(), 1);
}

}  // namespace

// A player walking about turns 128 away from a grouped player near him whose
// bearing lies strictly within 0x3000 of his heading.
TEST_F(PeriodGroup, AvoidanceTurnsFromAGroupStrictlyWithin0x3000Ahead)
{
    PhsPeriodWork &w = phsRecords.period;
    struct Row {
        int32_t off;   // the grouped player's bearing less the walker's heading
        int32_t turn;
    } rows[] = {{0x2fff, -128}, {0x3000, 0}, {-0x2fff, 128}, {-0x3000, 0}};
    for (const Row &r : rows) {
        w.slots[0] = PhsGroupSlot{};
        w.slots[0].leader = 6;
        PlayerObject *p = &motPlayers[4], *o = &motPlayers[6];
        o->keeper.groupSlot = 1;
        p->posX = p->posZ = 0.0f;
        o->posX = 600.0f;
        o->posZ = 400.0f;
        p->playerDistSq[6] = 600u * 600u + 400u * 400u;
        p->nearList[p->side & 1][0] = 6;
        p->nearList[p->side & 1][1] = 255;
        p->nearList[(p->side & 1) ^ 1][0] = 255;
        uint16_t b = uint16_t(mtAngleTo(p->posX, p->posZ, o->posX, o->posZ));
        uint16_t face = uint16_t(b - r.off);
        p->facing = p->heading = p->targetFacing = face;
        phsPeriodEndGroupAvoid(phsActorGet(4));
        EXPECT_EQ(p->facing, uint16_t(face + r.turn)) << "bearing " << r.off << " off his heading";
        EXPECT_EQ(p->heading, p->facing);
        EXPECT_EQ(p->targetFacing, p->facing);
    }
}

// The placement's range grows with the two players' speeds: for scene 10
// (600-2700) a leader at 3000 and a slow candidate (counted at 1664) reach
// 600 + 2100 x 4664 x 0.0003004808 = 3543.03; below 600 nobody is taken.
TEST_F(PeriodGroup, PlacementRangeGrowsWithTheirSpeeds)
{
    struct Row {
        uint32_t d;
        int32_t placed;
    } rows[] = {{599, 0}, {600, 1}, {3540, 1}, {3544, 0}};
    for (const Row &r : rows) {
        SetUp();
        PlayerObject *C = placePair(5, 400.0f, 0);
        PlayerObject *P = &motPlayers[3];
        P->speed = 3000;
        C->speed = 1000;
        P->playerDistSq[5] = r.d * r.d;
        float mark[2];
        phsCelebOffsetFromActorTest(phsActorGet(3), -1.967f, -5.539f, mark);
        PhsGroupSlot slot{};
        EXPECT_EQ(phsPeriodEndGroupPlace(10, P, C, mark, &slot), r.placed) << "at " << r.d;
    }
}
