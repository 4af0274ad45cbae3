// The presentation beside the match: the look copy, the head look-at, the
// ball trail, the turf emitter and the small services; and the runner's
// proof that none of it moves the match.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "prg/data/team_sheet.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/act_states.h"
#include "prg/match/ball/boards.h"
#include "prg/match/present/fade.h"
#include "prg/match/present/look_at.h"
#include "prg/match/people/looks.h"
#include "prg/match/core/match.h"
#include "prg/match/present/match_small.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "tools/match_standin/standin.h"
#include "prg/match/services/svc_model.h"
#include "prg/match/present/trail.h"
#include "prg/match/present/turf.h"
#include "prg/motion/actor.h"
#include "tests/match/present/presentation_fixture.h"
#include "tests/match/runner_exec.h"

namespace {

const float DEG = 3.14159265f / 180.0f;

// ---------------------------------------------------------------------------
// Looks.

TEST_F(Presentation, LookCopyTakesHeightColourShowOptionKitAndSheetMark)
{
    PlayerObject *keeper = &motPlayers[1], *field = &motPlayers[5];
    MatchPlayerRecord &kr = mtPlayerRecords[0][1], &fr = mtPlayerRecords[0][5];
    kr.heightCode = 0;
    fr.heightCode = 63u << 26;
    fr.lookWords[3] = (63u << 13) | (63u << 19) | (63u << 25);
    mtTeamKits[0][0].kitIndex = 7;
    mtTeamKits[0][1].kitIndex = 3;
    g_teamSheet[0].captainSlot = 5;
    gameSettings.lookOptionDefault = 9;

    MtLookArea k, f;
    mtLookAreaFill(keeper, mtPlayerModelKindOf(1), &k);
    mtLookAreaFill(field, mtPlayerModelKindOf(5), &f);
    EXPECT_EQ(k.height, 148);
    EXPECT_EQ(f.height, 211);
    EXPECT_EQ(f.colour[0], 255);
    EXPECT_EQ(f.colour[1], 255);
    EXPECT_EQ(f.colour[2], 255);
    // The keeper wears kit 0 and shows look value 25 whatever his record says.
    EXPECT_EQ(k.kitIndex, 7);
    EXPECT_EQ(k.kitSlot, 0);
    EXPECT_EQ(k.look25, 1);
    EXPECT_EQ(f.kitIndex, 3);
    EXPECT_EQ(f.kitSlot, 1);
    EXPECT_EQ(f.look25, 0);
    EXPECT_EQ(k.sheetMark, 0);
    EXPECT_EQ(f.sheetMark, 1);
    // An outfield player's look value 25 is bit 31 of his fourth word, only
    // under the look condition 1.
    fr.lookWords[3] |= 1u << 31;
    for (uint8_t cond : {0, 1}) {
        matchSetup.lookCondition = cond;
        mtLookAreaFill(field, mtPlayerModelKindOf(5), &f);
        EXPECT_EQ(f.look25, cond) << int(cond);
    }
    matchSetup.lookCondition = 0;

    const struct {
        uint32_t bits;
        uint8_t  show;
    } shows[] = {{1, 0}, {2, 1}, {0, 9}, {3, 9}};
    for (const auto &c : shows) {
        fr.lookWords[1] = c.bits << 30;
        mtLookAreaFill(field, 1, &f);
        EXPECT_EQ(f.showOption, c.show) << c.bits;
    }
    EXPECT_EQ(mtPlayerModelKindOf(0), 2);
    EXPECT_EQ(mtPlayerModelKindOf(1), 0);
    EXPECT_EQ(mtPlayerModelKindOf(12), 0);
    EXPECT_EQ(mtPlayerModelKindOf(2), 1);
    EXPECT_EQ(mtPlayerModelKindOf(22), 1);
}

// Every plain field of the look area reads its own bits of the record's look
// words: with only its bits set it reads its maximum, with every other bit set
// it reads 0 (a range one bit too wide or too narrow fails one of the two).
TEST_F(Presentation, EachLookFieldReadsExactlyItsOwnBits)
{
    using A = const MtLookArea &;
    const struct {
        const char *name;
        int word, lo, hi;
        int (*get)(A);
    } rows[] = {
        {"look1", 0, 16, 17, [](A a) { return int(a.look1); }},
        {"look2", 3, 0, 7, [](A a) { return int(a.look2); }},
        {"headVariant", 4, 26, 27, [](A a) { return int(a.headVariant); }},
        {"faceId", 1, 0, 10, [](A a) { return int(a.faceId); }},
        {"look3", 1, 11, 16, [](A a) { return int(a.look3); }},
        {"look4", 1, 23, 29, [](A a) { return int(a.look4); }},
        {"look5", 2, 0, 5, [](A a) { return int(a.look5); }},
        {"look6", 0, 13, 15, [](A a) { return int(a.look6); }},
        {"look7", 0, 22, 25, [](A a) { return int(a.look7); }},
        {"look8", 0, 18, 21, [](A a) { return int(a.look8); }},
        {"look9", 2, 22, 25, [](A a) { return int(a.look9); }},
        {"look10", 2, 26, 28, [](A a) { return int(a.look10); }},
        {"look11", 2, 29, 31, [](A a) { return int(a.look11); }},
        {"look12", 0, 29, 31, [](A a) { return int(a.look12); }},
        {"look13", 0, 26, 28, [](A a) { return int(a.look13); }},
        {"look14", 3, 9, 11, [](A a) { return int(a.look14); }},
        {"head0", 8, 0, 6, [](A a) { return int(a.headParts[0]); }},
        {"head1", 8, 17, 22, [](A a) { return int(a.headParts[1]); }},
        {"head2", 8, 7, 10, [](A a) { return int(a.headParts[2]); }},
        {"head3", 8, 11, 13, [](A a) { return int(a.headParts[3]); }},
        {"head4", 7, 27, 31, [](A a) { return int(a.headParts[4]); }},
        {"head5", 8, 23, 25, [](A a) { return int(a.headParts[5]); }},
        {"expr0", 7, 0, 2, [](A a) { return int(a.expressions[0]); }},
        {"expr1", 7, 3, 5, [](A a) { return int(a.expressions[1]); }},
        {"expr2", 7, 6, 8, [](A a) { return int(a.expressions[2]); }},
        {"expr3", 7, 9, 11, [](A a) { return int(a.expressions[3]); }},
        {"expr4", 7, 12, 14, [](A a) { return int(a.expressions[4]); }},
        {"expr5", 7, 21, 23, [](A a) { return int(a.expressions[5]); }},
        {"expr6", 7, 24, 26, [](A a) { return int(a.expressions[6]); }},
        {"expr7", 8, 14, 16, [](A a) { return int(a.expressions[7]); }},
        {"expr8", 7, 15, 17, [](A a) { return int(a.expressions[8]); }},
        {"expr9", 7, 18, 20, [](A a) { return int(a.expressions[9]); }},
        {"look16", 5, 0, 2, [](A a) { return int(a.look16); }},
        {"look17", 2, 13, 15, [](A a) { return int(a.look17); }},
        {"look18", 2, 16, 16, [](A a) { return int(a.look18); }},
        {"look19", 2, 17, 19, [](A a) { return int(a.look19); }},
        {"look20", 2, 8, 10, [](A a) { return int(a.look20); }},
        {"look21", 2, 8, 10, [](A a) { return int(a.look21); }},
        {"look22", 1, 19, 22, [](A a) { return int(a.look22); }},
        {"look23", 1, 17, 18, [](A a) { return int(a.look23); }},
        {"look24", 4, 0, 1, [](A a) { return int(a.look24); }},
        {"look26", 2, 20, 21, [](A a) { return int(a.look26); }},
        {"look27", 3, 12, 12, [](A a) { return int(a.look27); }},
        {"look28", 2, 6, 7, [](A a) { return int(a.look28); }},
        {"look29", 2, 11, 12, [](A a) { return int(a.look29); }},
        {"shade0", 4, 2, 5, [](A a) { return int(a.shades[0]); }},
        {"shade1", 5, 3, 6, [](A a) { return int(a.shades[1]); }},
        {"shade2", 5, 7, 10, [](A a) { return int(a.shades[2]); }},
        {"shade3", 4, 10, 13, [](A a) { return int(a.shades[3]); }},
        {"shade4", 4, 6, 9, [](A a) { return int(a.shades[4]); }},
        {"shade5", 4, 14, 17, [](A a) { return int(a.shades[5]); }},
        {"shade6", 4, 18, 21, [](A a) { return int(a.shades[6]); }},
        {"shade7", 4, 22, 25, [](A a) { return int(a.shades[7]); }},
        {"shade8", 4, 28, 31, [](A a) { return int(a.shades[8]); }},
    };
    PlayerObject *field = &motPlayers[5];
    MatchPlayerRecord &fr = mtPlayerRecords[0][5];
    const int words = int(sizeof fr.lookWords / sizeof fr.lookWords[0]);
    MtLookArea f;
    for (const auto &r : rows) {
        const int width = r.hi - r.lo + 1;
        const uint32_t mask = uint32_t(((uint64_t(1) << width) - 1) << r.lo);
        for (int i = 0; i < words; i++)
            fr.lookWords[i] = i == r.word ? mask : 0;
        mtLookAreaFill(field, mtPlayerModelKindOf(5), &f);
        EXPECT_EQ(r.get(f), (1 << width) - 1) << r.name;
        for (int i = 0; i < words; i++)
            fr.lookWords[i] = i == r.word ? ~mask : 0xffffffffu;
        mtLookAreaFill(field, mtPlayerModelKindOf(5), &f);
        EXPECT_EQ(r.get(f), 0) << r.name;
    }
}

TEST_F(Presentation, KindsAndLooksGoThroughTheModelService)
{
    mtPlayerModelKindsDefault();
    mtAllPlayersLookApply();
    EXPECT_EQ(standinCount("mdl.kind 0 2"), 1);
    EXPECT_EQ(standinCount("mdl.kind 12 0"), 1);
    EXPECT_EQ(standinCount("mdl.kind "), 23);
    EXPECT_EQ(standinCount("mdl.look "), 22);   // actors 1-22
}

// A model that is not ready is left alone by the removal; a ready one stops
// being drawn, its actor stands and the model goes. The ball's texture is
// loaded again only for another kind of ball.
TEST_F(Presentation, ModelRemovalOnlyWhenReadyAndTheBallTextureByKind)
{
    static int32_t state, removed, loads, releases;
    state = removed = loads = releases = 0;
    const MtModelService saved = mtMdl;
    mtMdl.stateGet = [](int32_t) { return state; };
    mtMdl.remove = [](int32_t) { removed++; };
    mtMdl.ballTextureLoad = [](uint32_t, uint32_t) { loads++; };
    mtMdl.ballTextureRelease = [] { releases++; };
    PlayerObject *p = &motPlayers[0];
    for (int32_t s : {0, 1, 2}) {
        SCOPED_TRACE(s);
        state = s;
        removed = 0;
        p->motion->live = 1;
        p->actState = ACT_ST_RUN_TO_TARGET;
        mtPlayerModelRemove(p);
        EXPECT_EQ(removed, s == 2 ? 1 : 0);
        EXPECT_EQ(p->motion->live, s == 2 ? 0 : 1);
        EXPECT_EQ(p->actState, s == 2 ? ACT_ST_STAND : ACT_ST_RUN_TO_TARGET);
    }

    mtBallLook = MtBallLook{};
    struct Step {
        uint8_t kind;
        int32_t loads;
    } steps[] = {{3, 1}, {3, 1}, {5, 2}, {5, 2}, {3, 3}};
    for (const Step &st : steps) {
        ballKindSet(st.kind);
        ballTextureLoad();
        EXPECT_EQ(loads, st.loads) << int(st.kind);
        EXPECT_EQ(mtBallLook.textureKind, st.kind);
    }
    EXPECT_EQ(releases, 3);   // before each load
    mtMdl = saved;
}

// ---------------------------------------------------------------------------
// Head look-at.

LookGeometry geometryAt(float x, float y, float z)
{
    LookGeometry g{};
    g.headRot[0] = g.headRot[4] = g.headRot[8] = 1.0f;   // forward x, up y, side z
    g.target[0] = x;
    g.target[1] = y;
    g.target[2] = z;
    return g;
}

TEST_F(Presentation, SwitchingOnSnapsAndTheWeightStaysFull)
{
    MotionInstance mi{};
    mi.lookMode = 2;
    mtLookAtEnable(1);
    LookGeometry g = geometryAt(100.0f, 0.0f, 30.0f);
    EXPECT_EQ(mtLookStep(&mi, 0, &g), 1);
    EXPECT_EQ(mi.lookWeight, 80);
    EXPECT_EQ(mi.lookKind, 2);
    EXPECT_FLOAT_EQ(mi.lookYaw, std::atan2(30.0f, 100.0f));   // at its target in one frame
    mtLookAt.lookAtSnap = 0;
    for (int i = 0; i < 20; i++) {
        mtLookStep(&mi, 0, &g);
        EXPECT_EQ(mi.lookWeight, 80);
        EXPECT_EQ(mi.lookKind, 2);
    }
}

// One eased step: r = |t - a| x 0.38197187, f = 0.05 r^2 + speed (1 - r^2),
// the angle moves by f of the way (kind 2: speed 0.3).
TEST_F(Presentation, OneEasedStepMovesTheYawByTheEasingFraction)
{
    // Each kind eases at its own speed: the ball 0.4, an actor 0.3, kind 7 0.5.
    const struct {
        uint8_t mode;
        double  speed;
    } kinds[] = {{1, 0.4}, {7, 0.5}, {2, 0.3}};   // kind 2 last: the bit check below eases at 0.3
    MotionInstance mi{};
    for (const auto &k : kinds) {
        mi = MotionInstance{};
        mi.lookMode = k.mode;
        mtLookAtEnable(1);
        LookGeometry ahead = geometryAt(100.0f, 0.0f, 0.0f);
        mtLookStep(&mi, 0, &ahead);
        ASSERT_EQ(mi.lookYaw, 0.0f);
        mtLookAt.lookAtSnap = 0;
        LookGeometry g = geometryAt(100.0f, 0.0f, 54.63025f);
        double t = std::atan2(54.63025, 100.0), r = t * 0.38197187, f = 0.05 * r * r + k.speed * (1.0 - r * r);
        mtLookStep(&mi, 0, &g);
        EXPECT_NEAR(mi.lookYaw, f * t, 1e-5) << int(k.mode);
    }

    // To the bit, in single precision with r^2 taken first: targets where
    // (0.05 r) r would round differently.
    for (float z : {20.14f, 46.41f}) {
        LookGeometry to = geometryAt(100.0f, 0.0f, z);
        mi.lookYaw = 0.0f;
        float tf = std::atan2(z, 100.0f), rf = tf * 0.38197187f, r2 = rf * rf;
        float ff = 0.05f * r2 + 0.3f * (1.0f - r2);
        mtLookStep(&mi, 0, &to);
        EXPECT_EQ(mi.lookYaw, ff * tf + (1.0f - ff) * 0.0f) << z;
    }
}

TEST_F(Presentation, ATargetBehindStopsTheYawAtItsLimit)
{
    MotionInstance mi{};
    mi.lookMode = 2;
    mtLookAtEnable(1);
    LookGeometry ahead = geometryAt(100.0f, 0.0f, 10.0f);
    mtLookStep(&mi, 0, &ahead);
    mtLookAt.lookAtSnap = 0;
    // 174 degrees off on the other side: the yaw does not swing across.
    LookGeometry behind = geometryAt(-100.0f, 0.0f, -10.0f);
    float yaw = mi.lookYaw;
    EXPECT_EQ(mtLookStep(&mi, 0, &behind), 0);
    EXPECT_FLOAT_EQ(mi.lookYaw, yaw);
    // On the same side it turns to the limit (40 degrees) and no further.
    LookGeometry behindSame = geometryAt(-100.0f, 0.0f, 10.0f);
    for (int i = 0; i < 200; i++)
        mtLookStep(&mi, 0, &behindSame);
    EXPECT_NEAR(mi.lookYaw, 40.0f * DEG, 1e-4f);
}

// A pitch out of reach (the target more than 80 degrees below) holds the
// head while it looks up, and turns it down to the limit while it already
// looks down.
TEST_F(Presentation, APitchOutOfReachOnTheOtherSideHoldsThePitch)
{
    for (float start : {10.0f, -10.0f}) {
        SCOPED_TRACE(start);
        MotionInstance mi{};
        mi.lookMode = 2;
        mtLookAtEnable(1);
        LookGeometry first = geometryAt(100.0f, start, 0.0f);
        mtLookStep(&mi, 0, &first);
        mtLookAt.lookAtSnap = 0;
        float pitch = mi.lookPitch;
        ASSERT_EQ(pitch > 0.0f, start > 0.0f);
        LookGeometry below = geometryAt(1.0f, -100.0f, 0.0f);
        mtLookStep(&mi, 0, &below);
        if (start > 0.0f)
            EXPECT_EQ(mi.lookPitch, pitch);
        else
            EXPECT_LT(mi.lookPitch, pitch);
    }
}

TEST_F(Presentation, AKindZeroRequestFadesOutOverTenFrames)
{
    MotionInstance mi{};
    mi.lookMode = 1;
    mtLookAtEnable(1);
    LookGeometry g = geometryAt(100.0f, -20.0f, 20.0f);
    mtLookStep(&mi, 0, &g);
    mtLookAt.lookAtSnap = 0;
    mi.lookMode = 0;
    for (int i = 1; i <= 9; i++) {
        mtLookStep(&mi, 0, &g);
        EXPECT_EQ(mi.lookWeight, 80 - 8 * i);
        // Fading out the pose weight is d^2, d the weight over 80.
        float d = float(mi.lookWeight) * 0.0125f;
        EXPECT_EQ(mtLookFade(&mi), d * d) << i;
    }
    EXPECT_NE(mi.lookYaw, 0.0f);
    mtLookStep(&mi, 0, &g);
    EXPECT_EQ(mi.lookWeight, 0);
    EXPECT_EQ(mi.lookKind, 0);
    EXPECT_EQ(mi.lookYaw, 0.0f);
    EXPECT_EQ(mi.lookPitch, 0.0f);
    EXPECT_EQ(mi.eyeValue, 0.0f);
}

int s_overrides;
int32_t headIdentity(int32_t, float pos[3], float rot[9])
{
    for (int i = 0; i < 9; i++)
        rot[i] = (i % 4 == 0) ? 1.0f : 0.0f;
    pos[0] = pos[1] = pos[2] = 0.0f;
    return 1;
}
int32_t ballAhead(float out[3])
{
    out[0] = 50.0f;
    out[1] = 0.0f;
    out[2] = 20.0f;
    return 1;
}
void overrideCount(int32_t, const float *, float, float) { s_overrides++; }
int s_eyes;
void eyeCount(int32_t, float) { s_eyes++; }

TEST_F(Presentation, FullAux1LeavesTheAnimatedHead)
{
    MtModelService mdl{};
    mdl.headGet = headIdentity;
    mdl.ballPoint = ballAhead;
    mdl.headOverrideSet = overrideCount;
    mdl.eyeSet = eyeCount;
    mtModelServiceSet(&mdl);
    MotionInstance *mi = motPlayers[4].motion.get();
    mi->live = 1;
    mi->lookMode = 1;
    mtLookAtEnable(1);
    for (uint8_t aux : {uint8_t(255), uint8_t(0)}) {
        s_overrides = s_eyes = 0;
        mi->lookAux1 = aux;
        mtLookAtFrame();
        EXPECT_EQ(mi->lookWeight, 80);
        EXPECT_EQ(s_overrides, aux == 255 ? 0 : 1) << int(aux);
        EXPECT_EQ(s_eyes, 1) << int(aux);   // the eyes follow the look either way
    }
    mtModelServiceSet(nullptr);
}

// ---------------------------------------------------------------------------
// Trail and follow camera.

TEST_F(Presentation, RainbowColourAtTheEndBlendsTheLastKeyIntoTheFirst)
{
    uint8_t c[4] = {};
    rainbowColour(0.999f, 1, c);
    EXPECT_EQ(c[0], 254);   // 0.5 toward 1.0
    EXPECT_EQ(c[1], 0);
    EXPECT_EQ(c[2], 254);
    EXPECT_EQ(c[3], 255);
    rainbowColour(3.0f / 7.0f, 0, c);   // key 3 exactly
    EXPECT_EQ(c[0], 0);
    EXPECT_EQ(c[1], 255);
    EXPECT_EQ(c[2], 0);
    rainbowColour(1.005f / 7.0f, 0, c);   // a two-hundredth of the way from key 1 to key 2
    EXPECT_EQ(c[1], 128);
}

// While holding, the newest point follows the ball; a ball back on the
// point before it drops the newest.
TEST_F(Presentation, HeldTrailPointFollowsTheBall)
{
    static BallTrail t;
    t = BallTrail{};
    t.growing = 1;
    t.hold = 3;
    const float eye[3] = {0.0f, -1000.0f, -5000.0f}, dir[3] = {0.0f, 0.0f, 1.0f};
    const float b0[4] = {100.0f, -50.0f, 0.0f, 1.0f}, b1[4] = {300.0f, -50.0f, 0.0f, 1.0f},
                b2[4] = {500.0f, -50.0f, 0.0f, 1.0f};
    trailUpdate(&t, b0, eye, dir);
    trailUpdate(&t, b1, eye, dir);
    ASSERT_EQ(t.count, 2);
    ASSERT_EQ(t.head, 18);
    trailUpdate(&t, b2, eye, dir);
    EXPECT_EQ(t.count, 2);
    EXPECT_EQ(t.head, 18);
    EXPECT_EQ(t.points[18][0], 500.0f);
    EXPECT_EQ(t.holdCount, 1);
    trailUpdate(&t, b0, eye, dir);
    EXPECT_EQ(t.count, 1);
    EXPECT_EQ(t.head, 19);
}

TEST_F(Presentation, TrailKeepsTwentyPointsAndShrinksAtRestOrWhenNotGrowing)
{
    static BallTrail t;
    t = BallTrail{};
    t.growing = 1;
    const float eye[3] = {0.0f, -1000.0f, -5000.0f}, dir[3] = {0.0f, 0.0f, 1.0f};
    for (int i = 0; i < 30; i++) {
        const float b[4] = {float(i * 100), -50.0f, 0.0f, 1.0f};
        trailUpdate(&t, b, eye, dir);
        EXPECT_LE(t.count, 20);
    }
    EXPECT_EQ(t.count, 20);
    EXPECT_EQ(t.points[t.head][0], 2900.0f);
    for (const auto &p : t.points)
        EXPECT_GE(p[0], 1000.0f);   // the ten oldest were overwritten
    // A ball at rest: one point a frame.
    const float rest[4] = {2900.0f, -50.0f, 0.0f, 1.0f};
    for (int n = 19; n >= 15; n--) {
        trailUpdate(&t, rest, eye, dir);
        EXPECT_EQ(t.count, n);
    }
    // Not growing: shorter every frame although the ball moves.
    t.growing = 0;
    for (int i = 0; i < 5; i++) {
        const float b[4] = {float(5000 + i * 100), -50.0f, 0.0f, 1.0f};
        int before = t.count;
        trailUpdate(&t, b, eye, dir);
        EXPECT_EQ(t.count, before - 1);
    }
}

// The ribbon is 2 x 28 wide at the ball and 2 x 19.6 at the tail, and fades
// from alpha 128 to 0.
TEST_F(Presentation, TrailRibbonNarrowsTowardTheTailAndFades)
{
    static BallTrail t;
    t = BallTrail{};
    t.growing = 1;
    const float eye[3] = {0.0f, -1000.0f, -5000.0f}, dir[3] = {0.0f, 0.0f, 1.0f};
    for (int i = 0; i < 21; i++) {
        if (i == 20)
            t.colourPhase = 120;   // a phase far from 0, so its scale shows
        const float b[4] = {float(i * 100), -50.0f, 0.0f, 1.0f};
        trailUpdate(&t, b, eye, dir);
    }
    ASSERT_EQ(t.count, 20);
    ASSERT_EQ(t.colourPhase, 131);
    const struct {
        int point;
        float halfWidth;
        uint8_t alpha;
    } cases[] = {{0, 28.0f, 128}, {19, 19.6f, 0}};
    for (const auto &c : cases) {
        const MtPrimVertex *v = &t.vertices[c.point * 2];
        float dx = v[0].x - v[1].x, dy = v[0].y - v[1].y, dz = v[0].z - v[1].z;
        EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz), 2.0f * c.halfWidth, 1e-3f) << c.point;
        EXPECT_EQ(v[0].colour[3], c.alpha) << c.point;
        // The ramp at the colour phase, half a turn further at the ball.
        uint8_t want[4] = {};
        float m = float(c.point) / 19.0f;
        rainbowColour(float(t.colourPhase) * 0.005f + (1.0f - m) * 0.5f, 0, want);
        for (int k = 0; k < 3; k++)
            EXPECT_EQ(v[1].colour[k], want[k]) << c.point << " " << k;
    }

    // The colour phase moves on by 11 - hold a frame and starts again at 0
    // past 199.
    const struct {
        uint8_t from, hold, to;
    } phases[] = {{100, 3, 108}, {188, 0, 199}, {189, 0, 0}};
    float x = 2000.0f;
    for (const auto &c : phases) {
        t.colourPhase = c.from;
        t.hold = c.hold;
        const float b[4] = {x += 100.0f, -50.0f, 0.0f, 1.0f};
        trailUpdate(&t, b, eye, dir);
        EXPECT_EQ(t.colourPhase, c.to) << int(c.from);
    }
}

// ---------------------------------------------------------------------------
// Turf and the small services.

TEST_F(Presentation, TurfNeedsAWetPitchToSplashAndASprintToThrowTurf)
{
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    ballObject.posX = 100.0f;
    ballObject.posY = -28.0f;
    matchState.turfPrevBall[0] = 0.0f;
    matchState.turfPrevBall[1] = -80.0f;
    PlayerObject *p = &motPlayers[3];
    p->motion->live = 1;
    p->posX = 24.0f;   // a jog of 24 units since the last look
    gameSettings.matchFrame = 3;
    uint32_t before = turfEmitCount();
    turfEmitFrame();
    EXPECT_EQ(turfEmitCount(), before);   // dry: no landing, no turf for a jog

    const struct {
        float bpY;
        float x;
        bool  splash;
        float s;
    } landings[] = {{-30.0f, 10.0f, false, 0.0f},
                    {-50.0f, 10.0f, true, 1.8f},
                    {-28.0f, 10.0f, false, 0.0f},
                    // V (60, 20, 0): 63 / 51.
                    {-38.0f, 60.0f, true, 1.2352941f},
                    // V (80, 10, 0): 0.9 x 80 / 51 - 2 x 0.06666667.
                    {-33.0f, 80.0f, true, 1.2784314f}};
    for (const auto &c : landings) {
        const float b[3] = {c.x, -28.0f, 0.0f}, bp[3] = {0.0f, c.bpY, 0.0f};
        float v[3];
        float s = turfLandingStrength(b, bp, v);
        EXPECT_EQ(s >= 0.3f, c.splash) << c.bpY;
        if (c.splash) {
            EXPECT_NEAR(s, c.s, 1e-6f) << c.bpY;
        }
    }
}

TEST_F(Presentation, AfterTheResetAndInPhaseThirteenNothingFires)
{
    ballPitchFlags = 1;   // wet: any movement counts
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    for (int a = 1; a < MOT_ACTOR_COUNT; a++) {
        motPlayers[a].motion->live = 1;
        motPlayers[a].posX = float(a * 300);
        motPlayers[a].posZ = 1000.0f;
    }
    ballObject.posY = -28.0f;
    turfPrevPositionsReset();
    uint32_t before = turfEmitCount();
    turfEmitFrame();
    EXPECT_EQ(turfEmitCount(), before);

    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_TRAINING);
    motPlayers[4].posX = 9000.0f;
    turfEmitFrame();
    EXPECT_EQ(matchState.turfPrevActors[4][0], 1200.0f);   // not even stored
}

TEST_F(Presentation, GoldenGoalFrameLoadAndTheOffsideStrip)
{
    const struct {
        uint8_t  period;
        uint32_t type;
        uint8_t  rule;
        int32_t  golden;
    } periods[] = {{0, 0, 1, 0}, {1, 5, 1, 0}, {2, 0, 1, 1}, {2, 0, 2, 0}, {3, 8, 0, 0}, {2, 5, 0, 1}, {2, 9, 0, 1},
                   // each match type that follows the set-up's rule, and each that is always golden
                   {2, 1, 1, 1}, {2, 1, 2, 0}, {2, 2, 0, 0}, {2, 4, 1, 1}, {2, 4, 2, 0}, {3, 8, 1, 1},
                   {2, 3, 2, 1}, {2, 6, 0, 1}, {3, 7, 2, 1}};
    for (const auto &c : periods) {
        gameSettings.currentPeriod = c.period;
        gameSettings.matchType = c.type;
        matchSetup.goalRuleExtraTime = c.rule;
        EXPECT_EQ(mtGoldenGoalPeriod(), c.golden) << int(c.period) << " " << c.type;
    }

    // With every counter on the shared cell the second's 130 is written last.
    frameLoadInit();
    EXPECT_EQ(frameLoad.shared, 130u);
    frameLoadReset();
    frameLoadUpdate();
    EXPECT_EQ(frameLoadGet(), 0u);
    uint32_t count = 0;
    frameLoad.counter[0] = &count;
    // 2 from 257 / (262.5 x 0.00010406249) = 9408.3 up.
    for (uint32_t c : {36u, 37u, 9000u, 9408u, 9409u}) {
        count = c;
        frameLoadUpdate();
        EXPECT_EQ(frameLoadGet(), c <= 36 ? 0u : c <= 9408 ? 1u : 2u) << c;
    }
    frameLoad.counter[0] = &frameLoad.shared;
    // Redirected, the start-up writes each counter: the second gets 130.
    uint32_t cells[4] = {7, 7, 7, 7};
    for (int i = 0; i < 4; i++)
        frameLoad.counter[i] = &cells[i];
    frameLoadInit();
    EXPECT_EQ(cells[0], 0u);
    EXPECT_EQ(cells[1], 130u);
    EXPECT_EQ(cells[2], 0u);
    EXPECT_EQ(cells[3], 0u);
    for (int i = 0; i < 4; i++)
        frameLoad.counter[i] = &frameLoad.shared;

    replayLineBuild(500.0f);
    replayLineShow(1);
    replayLineShow(0);
    EXPECT_EQ(replayLine.lineX, 500.0f);
    EXPECT_EQ(replayLine.vertices[0].x, 485.0f);
    EXPECT_EQ(replayLine.vertices[1].x, 515.0f);
    EXPECT_EQ(replayLine.vertices[0].z, -8729.0f);
    EXPECT_NEAR(replayLine.vertices[39].z, 8729.0f, 0.01f);
    EXPECT_EQ(replayLine.prim.triangles, 38);
}

// ---------------------------------------------------------------------------
// The runner: the effects change neither the hash nor the phases.

std::string withoutEffects(const std::string &out)
{
    size_t at = out.find("effects: ");
    return at == std::string::npos ? out : out.substr(0, at) + out.substr(out.find('\n', at) + 1);
}

TEST(PresentationRunner, SameMatchWithAndWithoutTheEffects)
{
    const std::string args = "--seed 5 --max-frames 2400 --hash-every 600";
    int a = 0, b = 0, c = 0;
    std::string with1 = runnerExec(args + " --effects", &a);
    std::string with2 = runnerExec(args + " --effects", &b);
    std::string without = runnerExec(args + " --no-effects --effects", &c);
    ASSERT_EQ(a, 0) << with1;
    EXPECT_EQ(with1, with2);   // the effects counted are the same too
    for (const char *none : {"splashes 0,", "looks applied 0,", "head poses 0,", "trail points 0\n"})
        EXPECT_EQ(with1.find(none), std::string::npos) << none << "\n" << with1;
    EXPECT_NE(without.find("effects: turf and splashes 0, looks applied 22, head poses 0, trail points 0\n"),
              std::string::npos)
        << without;
    EXPECT_EQ(withoutEffects(with1), withoutEffects(without));
}

}  // namespace
