// The walk-out: the walk-out style set's walks carry their walkers, the
// style branch of the walk script turns a clip's bytes into a speed, the
// rows start at the tunnel's mouth or on the entry line, and the players
// walk out towards the line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/random.h"
#include "prg/entrance/ent_local.h"
#include "prg/entrance/ent_work.h"
#include "prg/entrance/entrance.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/model/model.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/motion/motion_files.h"
#include "prg/motion/motion_writer.h"
#include "prg/motion/pose.h"
#include "prg/scenes/phases.h"
#include "shell/shell_frame.h"
#include "shell/shell_modes.h"
#include "tests/entrance/ceremony_actors.h"
#include "tests/entrance/ceremony_content.h"
#include "tools/mkdata/motion/gen_motion_content.h"

namespace {

constexpr uint32_t STYLE_WALK_OUT = 65658, STYLE_PHOTO_PLACED = 65656;

void install(int bank, uint32_t fileId) { entTestInstall(bank, fileId); }

class WalkOut : public testing::Test {
protected:
    void SetUp() override
    {
        entTestCeremonyStart();
        install(5, STYLE_WALK_OUT);
        entWork.activeStyle = STYLE_WALK_OUT;
    }

    // One frame of the ceremony's actors and of the current cut.
    static void frame()
    {
        scnActorsMotionStep();
        scnActorsWalkScript();
        scnActorsMove();
        scnCutDispatch();
    }

    static void cutStart(uint8_t code, const uint8_t *params)
    {
        entWork.playlist[0] = code;
        entWork.parameters[0] = params;
        entWork.count = 1;
        entWork.position = 0;
        entWork.pending = 1u << (code - 1);
        scnPlaylistRun();
    }

    static float toTarget(const PlayerObject &p)
    {
        return std::hypot(p.targetX - p.posX, p.targetZ - p.posZ);
    }
};

// Every walk of the walk-out set carries its walker over its whole length
// (the tail after its loop too), its idle and the placed photo's poses that
// have no walk-in stand.
TEST_F(WalkOut, WalkOutSetsWalksCarryTheirWalkersAndItsIdleStands)
{
    struct Case {
        uint32_t file;
        uint16_t clip;
        bool     walks;
    };
    const Case cases[] = {
        {STYLE_WALK_OUT, 1434, true},  {STYLE_WALK_OUT, 1435, true}, {STYLE_WALK_OUT, 1436, true},
        {STYLE_WALK_OUT, 1437, true},  {STYLE_WALK_OUT, 1438, true}, {STYLE_WALK_OUT, 1459, true},
        {STYLE_WALK_OUT, 1450, true},  {STYLE_WALK_OUT, 1446, false}, {STYLE_PHOTO_PLACED, 1434, false},
    };
    for (const Case &c : cases) {
        install(5, c.file);
        uint32_t n = motFrameCount(c.clip);
        ASSERT_GT(n, 0u) << c.clip;
        int32_t moving = 0;
        for (uint32_t f = 0; f + 2 <= n; f += 2) {
            int32_t dir, speed;
            phsClipBytes(c.clip, int32_t(f), &dir, &speed);
            moving += speed > 0;
            EXPECT_EQ(dir, 0) << c.clip << " frame " << f;
        }
        EXPECT_EQ(moving, c.walks ? int32_t(n / 2) : 0) << c.file << " clip " << c.clip;
    }
}

// The style branch: speed = k x base x factor x byte / 256; the direction
// byte turns the path off the facing, the other way when mirrored; a set
// without an entry stands its walkers.
TEST_F(WalkOut, StyleClipsWalkAtTheirSetsSpeed)
{
    struct Case {
        uint32_t style;
        uint16_t clip;
        bool     halfRate;
        int32_t  speed;
    };
    // 3072 x 0.5 x 255 / 256 = 1530 (3060 at 30 Hz); the referee's walk
    // 3020 x 0.5 x 255 / 256 = 1504.
    const Case cases[] = {
        {STYLE_WALK_OUT, 1436, false, 1530}, {STYLE_WALK_OUT, 1436, true, 3060},
        {STYLE_WALK_OUT, 1450, false, 1504}, {STYLE_WALK_OUT, 1446, false, 0},
        {STYLE_WALK_OUT, 1440, false, 0},    {65660, 1436, false, 0},
        {0, 1436, false, 0},
    };
    for (const Case &c : cases) {
        entWork.activeStyle = c.style;
        entWork.flags = c.halfRate ? uint32_t(ENT_F_HALF_RATE) : 0u;
        PlayerObject &p = motPlayers[3];
        scnActorPut(3, 0.0f, 0.0f, 0x1000);
        scnActorClip(3, c.clip, 10.0f, 0);
        scnActorShow(3);
        p.speed = 777;
        scnWalkScript(3);
        EXPECT_EQ(p.speed, c.speed) << c.style << " clip " << c.clip << " half " << c.halfRate;
        EXPECT_EQ(p.heading, 0x1000) << "a direction byte of 0 walks along the facing";
    }
}

// Bytes of our own: a direction byte turns the path off the facing (the
// other way when mirrored); a turn window turns the facing itself by its
// amount x the clip rate x 0.5, inside its frames only.
TEST_F(WalkOut, DirectionBytesTurnThePathAndTurnWindowsTheFacing)
{
    std::vector<MotClipSource> clips;
    for (uint16_t id : {uint16_t(1434), uint16_t(1436)}) {
        MotClipSource c = motClipRest(id, 200);
        c.disp.assign(2 * (200 / 2 + 1), 0);
        for (size_t i = 0; i < c.disp.size(); i += 2)
            c.disp[i] = 16, c.disp[i + 1] = 200;
        clips.push_back(c);
    }
    std::vector<uint8_t> bank = motFileWrite(clips, {});
    char msg[160];
    ASSERT_EQ(motBankInstall(5, bank.data(), bank.size(), msg, sizeof msg), 0) << msg;
    struct Case {
        uint32_t style;
        uint16_t clip;
        float    frame;
        uint8_t  mirror;
        int32_t  speed, facingTurn, pathOff;
    };
    // The photo set runs its clips at 0.35 of their rate.
    const float rate = motGetClipRate(1434) * 0.35f;
    const int32_t turn = int32_t(-910.0f * rate * 0.5f);
    ASSERT_NE(turn, 0);
    // 3072 x 0.5 x 200 / 256 = 1200; the photo set's 1434 has no speed.
    const Case cases[] = {
        {STYLE_WALK_OUT, 1436, 10.0f, 0, 1200, 0, 4096},      {STYLE_WALK_OUT, 1436, 10.0f, 1, 1200, 0, -4096},
        {STYLE_PHOTO_PLACED, 1434, 145.0f, 0, 0, turn, 4096}, {STYLE_PHOTO_PLACED, 1434, 145.0f, 1, 0, -turn, -4096},
        {STYLE_PHOTO_PLACED, 1434, 100.0f, 0, 0, 0, 4096},
    };
    for (const Case &c : cases) {
        entWork.activeStyle = c.style;
        PlayerObject &p = motPlayers[3];
        scnActorPut(3, 0.0f, 0.0f, 0x2000);
        scnActorClip(3, c.clip, c.frame, c.mirror);
        scnActorShow(3);
        scnWalkScript(3);
        std::string what = std::to_string(c.style) + " clip " + std::to_string(c.clip) + " mirror " +
                           std::to_string(c.mirror) + " frame " + std::to_string(int(c.frame));
        EXPECT_EQ(p.speed, c.speed) << what;
        EXPECT_EQ(p.facing, uint16_t(0x2000 + c.facingTurn)) << what;
        EXPECT_EQ(p.heading, uint16_t(p.facing + c.pathOff)) << what;
    }
}

// The loops of the walk-out set hold a walker in his walk while his flag is
// clear; with it set he plays the walk to its end.
TEST_F(WalkOut, WalksLoopUntilTheirWalkerFlagIsSet)
{
    struct Case {
        uint16_t clip;
        float    from;
        bool     flag;
        float    after;   // the frame one step later
    };
    const Case cases[] = {
        {1436, 57.0f, false, 0.0f},  {1436, 57.5f, true, 58.5f}, {1434, 63.5f, false, 0.0f},
        {1446, 43.5f, false, 0.0f},  {1437, 193.0f, false, 148.0f}, {1450, 63.5f, false, 0.0f},
    };
    for (const Case &c : cases) {
        scnActorClip(3, c.clip, c.from, 0);
        scnActorShow(3);
        motPlayers[3].motion->rate = 1.0f;
        entWork.place.walkerFlag[3] = c.flag;
        scnActorsMotionStep();
        EXPECT_FLOAT_EQ(motPlayers[3].motion->time, c.after) << c.clip << " from " << c.from;
    }
}

// The rows' places: at the tunnel's mouth with the lighting variant (one
// behind the other by the row step and a draw below 48, across by a spread
// round the base x; heading 0x4000), else queued on the entry line, each
// gap + slot x spacing behind the entry point (and up to 95 off it;
// heading 5504).
TEST_F(WalkOut, RowsStartAtTheTunnelOrQueueOnTheEntryLine)
{
    struct Case {
        uint16_t type;
        uint8_t  p2;
        bool     variant;
        float    first, step;   // depth of slot 0, and per slot
        float    baseX, spread; // the variant's row across
    };
    const Case cases[] = {
        {5, 1, true, 8729.0f, 704.0f, 144.0f, 24.0f},   {5, 2, true, 8985.0f, 512.0f, 144.0f, 24.0f},
        {5, 6, true, 8985.0f, 768.0f, 144.0f, 24.0f},   {6, 0, true, 6681.0f, 1024.0f, 272.0f, 64.0f},
        {7, 0, true, 7065.0f, 2176.0f, 0.0f, 16.0f},    {5, 1, false, 1280.0f, 704.0f, 0.0f, 0.0f},
        {5, 2, false, 1280.0f, 720.0f, 0.0f, 0.0f},     {5, 6, false, 1280.0f, 832.0f, 0.0f, 0.0f},
        {7, 0, false, 4608.0f, 2176.0f, 0.0f, 0.0f},
    };
    const float sn = float(std::sin(2.0984)), cs = float(std::cos(2.0984));
    sysRandomSeedAll(11);
    for (const Case &k : cases) {
        entWork.flags = k.variant ? uint32_t(ENT_F_LIGHTING) : 0u;
        scnPlaceActors(k.type, 1, k.p2);
        if (k.type == 7) {
            // The tunnel's first player waits in the idle, the second
            // starts his walk at frame 60.
            EXPECT_EQ(motPlayers[entWork.place.slots[0]].motion->motionId, 1446);
            EXPECT_FLOAT_EQ(motPlayers[entWork.place.slots[1]].motion->time, 60.0f);
            EXPECT_NE(motPlayers[entWork.place.slots[2]].motion->motionId, 1446);
        }
        float ex = k.type == 7 ? -8640.0f : -8768.0f, ez = k.type == 7 ? 5712.0f : 5600.0f;
        for (int s = 0; s < 11; s++) {
            const PlayerObject &p = motPlayers[entWork.place.slots[s]];
            std::string what = "type " + std::to_string(k.type) + " p2 " + std::to_string(k.p2) +
                               (k.variant ? " variant" : " queue") + " slot " + std::to_string(s);
            float lo = k.first + float(s) * k.step;
            if (k.variant) {
                float prev = s ? motPlayers[entWork.place.slots[s - 1]].posZ + k.step : k.first;
                EXPECT_GE(p.posZ, prev) << what;
                EXPECT_LE(p.posZ, prev + (s ? 47.0f : 0.0f)) << what;
                EXPECT_GE(p.posX, -(k.baseX + k.spread / 2.0f)) << what;
                EXPECT_LE(p.posX, -(k.baseX - k.spread / 2.0f)) << what;
                EXPECT_EQ(p.facing, 0x4000) << what;
            } else {
                // Along the line behind the entry point, and the draw r
                // moves him by (-r, +r).
                float along = -(p.posX - ex) * sn - (p.posZ - ez) * cs;
                float off = (p.posX - ex) * cs - (p.posZ - ez) * sn;
                float r = -off / (cs + sn);
                EXPECT_GE(along, lo - 0.5f) << what;
                EXPECT_LE(along, lo + 95.0f * (sn - cs) + 0.5f) << what;
                EXPECT_GE(r, -0.5f) << what;
                EXPECT_LE(r, 95.5f) << what;
                EXPECT_EQ(p.facing, 5504) << what;
            }
            EXPECT_FLOAT_EQ(p.targetZ, k.type == 6 ? 2182.25f : 4364.5f) << what;
            EXPECT_FLOAT_EQ(p.targetX, -(k.type == 6 ? float(s) * 192.0f : 512.0f + float(s) * 144.0f)) << what;
        }
    }
}

// The whole walk-out cut: every player walks from the tunnel towards his
// place on the line, and the referee walks out with them.
TEST_F(WalkOut, PlayersWalkFromTheTunnelTowardsTheLine)
{
    struct Case {
        const char *what;
        uint8_t     code;
        uint8_t     params[4];
        bool        variant;
    };
    const Case cases[] = {
        {"mode 1 on the entry line", 7, {3, 12, 1, 0}, false},
        {"mode 1 at the tunnel", 7, {3, 12, 1, 0}, true},
        {"mode 3 at the tunnel", 7, {3, 0, 3, 0}, true},
        {"mode 2, one side, queue", 7, {1, 0, 2, 0}, false},
        {"the tunnel", 10, {2, 0, 10, 0}, true},
    };
    for (const Case &c : cases) {
        SetUp();
        sysRandomSeedAll(130);
        entWork.flags = c.variant ? uint32_t(ENT_F_LIGHTING) : 0u;
        cutStart(c.code, c.params);
        frame();
        float before[MOT_ACTOR_COUNT];
        for (int id = 0; id < MOT_ACTOR_COUNT; id++)
            before[id] = toTarget(motPlayers[id]);
        float refStart[2] = {motPlayers[0].posX, motPlayers[0].posZ};
        for (int f = 0; f < 300; f++)
            frame();
        int32_t nearer = 0, shown = 0;
        for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
            if (!motPlayers[id].motion->shown)
                continue;
            shown++;
            // Five seconds of walking at about 6 units a frame.
            nearer += toTarget(motPlayers[id]) < before[id] - 600.0f;
        }
        EXPECT_EQ(shown, c.params[0] == 3 ? 22 : 11) << c.what;
        // The tunnel's first player waits in the idle.
        EXPECT_EQ(nearer, shown - (c.code == 10 ? 1 : 0)) << c.what;
        if (c.params[1]) {
            float moved = std::hypot(motPlayers[0].posX - refStart[0], motPlayers[0].posZ - refStart[1]);
            EXPECT_NEAR(moved, 300.0f * 1504.0f / 256.0f, 150.0f) << c.what << ": the referee walks out";
        }
        scnFrameRateNormal();
        sysFrameRateControlSet(0);
    }
}

}  // namespace

namespace {

// Steps every player of side 0 from frame 0 of `clip` (so that his update
// sees the frame) and runs the walk-out's update once.
void updateFromFrameZero(uint16_t clip, uint8_t p2)
{
    for (int s = 0; s < 11; s++) {
        uint8_t id = entWork.place.slots[s];
        MotionInstance *mi = motPlayers[id].motion.get();
        uint8_t mirror = mi->mirror;
        scnActorClip(id, clip, 0.0f, mirror);
        motStepForward(mi);
    }
    scnUpdateWalkOut(5, 1, p2);
}

// Mode 1: far out, the walkers in 1434 queue gestures: 1441 at most twice
// a side, 1443 once and never by a mirrored walker, 1445 once.
TEST_F(WalkOut, GesturesAreQueuedWithinTheirLimits)
{
    for (uint8_t p2 : {uint8_t(1), uint8_t(1 | 4), uint8_t(0x81)}) {
        SetUp();
        sysRandomSeedAll(7);
        scnPlaceActors(5, 1, p2 & 0x7f);
        // 0x81: every walker mirrored, so none may take 1443.
        for (int s = 0; s < 11 && (p2 & 0x80); s++)
            motPlayers[entWork.place.slots[s]].motion->mirror = 1;
        p2 &= 0x7f;
        int counts[1446] = {};
        int mirrored1443 = 0, queuedAny = 0;
        for (int round = 0; round < 40; round++) {
            updateFromFrameZero(1434, p2);
            for (int s = 0; s < 11; s++) {
                uint8_t id = entWork.place.slots[s];
                int16_t &q = entWork.place.walkerClip[id - 1];
                if (q <= 0 || q >= 1446)
                    continue;
                queuedAny++;
                counts[q]++;
                mirrored1443 += q == 1443 && motPlayers[id].motion->mirror;
                q = 0;
            }
        }
        EXPECT_GT(queuedAny, 0) << int(p2);
        EXPECT_GT(counts[1434], 0) << int(p2) << ": refused draws queue 1434";
        EXPECT_LE(counts[1441], 2) << int(p2);
        EXPECT_LE(counts[1443], 1) << int(p2);
        if (motPlayers[entWork.place.slots[0]].motion->mirror && motPlayers[entWork.place.slots[1]].motion->mirror &&
            motPlayers[entWork.place.slots[2]].motion->mirror) {
            EXPECT_EQ(counts[1443], 0) << "mirrored walkers";
        }
        EXPECT_LE(counts[1445], 1) << int(p2);
        EXPECT_EQ(mirrored1443, 0) << int(p2);
        if (!(p2 & 4)) {
            EXPECT_EQ(counts[1439] + counts[1440], 0) << "the quieter table has neither";
        }
    }
}

// The chain: the walker in 1434 takes his queued gesture at its phase, a
// gesture played out goes back to 1434, a walk to the idle, and an idle's
// queued clip waits while another player plays it.
TEST_F(WalkOut, QueuedClipsTakeOverAtTheirPhaseAndClipsPlayedOutGoBack)
{
    scnPlaceActors(5, 1, 1);
    uint8_t a = entWork.place.slots[0], b = entWork.place.slots[1];
    auto run = [&](uint8_t id, uint16_t clip, int16_t queue, int frames) {
        scnActorClip(id, clip, 0.0f, 0);
        motPlayers[id].motion->rate = 1.0f;
        entWork.place.walkerClip[id - 1] = queue;
        for (int f = 0; f < frames && motPlayers[id].motion->motionId == clip; f++) {
            motStepForward(motPlayers[id].motion.get());
            scnUpdateWalkOut(5, 1, 1);
        }
        return motPlayers[id].motion->motionId;
    };
    // Phase 937 of 1434's window (frames 0-62) is frame 5.8.
    EXPECT_EQ(run(a, 1434, 1440, 5), 1434);
    EXPECT_EQ(run(a, 1434, 1440, 7), 1440);
    EXPECT_EQ(run(a, 1440, 0, 2000), 1434) << "a gesture goes back to the walk";
    EXPECT_EQ(run(a, 1436, 0, 2000), 1446) << "a walk played out stops in the idle";
    scnActorClip(b, 1447, 0.0f, 0);
    EXPECT_EQ(run(a, 1446, 1447, 40), 1446) << "1447 is taken";
    scnActorClip(b, 1434, 0.0f, 0);
    EXPECT_EQ(run(a, 1446, 1447, 40), 1447);
}

// A walker passing frame 60 of his walk is re-aimed at his place (the
// walk-out modes 2 and 3 and the tunnel also let his walk play past its
// loop); the turn moves the facing 32 a call, stops at the target and
// holds in the turning clips.
TEST_F(WalkOut, WalkersReAimAtFrameSixtyAndTurnThirtyTwoACall)
{
    struct Case {
        uint16_t type;
        uint8_t  p2;
        bool     flag;
    };
    const Case cases[] = {{5, 2, true}, {5, 3, true}, {6, 0, false}, {7, 0, true}};
    for (const Case &c : cases) {
        SetUp();
        scnPlaceActors(c.type, 1, c.p2);
        uint8_t id = entWork.place.slots[4];
        PlayerObject &p = motPlayers[id];
        scnActorClip(id, 1436, 59.0f, 0);
        p.motion->rate = 1.0f;
        p.facing = p.heading = 0;
        motStepForward(p.motion.get());
        scnUpdateWalkOut(c.type, 1, c.p2);
        EXPECT_EQ(p.facing, uint16_t(scnWalkHeading(id, p.targetX, p.targetZ))) << c.type << " " << int(c.p2);
        EXPECT_EQ(p.heading, p.facing);
        EXPECT_EQ(entWork.place.walkerFlag[id], c.flag) << c.type << " " << int(c.p2);
    }
    struct Turn {
        uint16_t clip, from, to, after;
    };
    const Turn turns[] = {{1436, 1000, 1100, 1032}, {1436, 1090, 1100, 1100}, {1436, 1100, 1000, 1068},
                          {1447, 1000, 1100, 1000}, {1451, 1000, 1100, 1000}, {1436, 65530, 10, 65498}};
    for (const Turn &t : turns) {
        PlayerObject &p = motPlayers[3];
        scnActorClip(3, t.clip, 0.0f, 0);
        p.facing = t.from, p.targetFacing = t.to;
        scnWalkTurn(3);
        EXPECT_EQ(p.facing, t.after) << t.clip << " " << t.from << " -> " << t.to;
    }
}

// With the lighting variant the walkers near enough the line turn towards
// their places: in the walk-out the walks (mode 3 the idles too) before
// z 9753, in the second row those facing away from 15360-17408, in the
// tunnel everybody before z 8729.
TEST_F(WalkOut, LitWalkersTurnTowardsTheirPlacesOnceNearEnough)
{
    struct Case {
        uint16_t type;
        uint8_t  p2;
        uint16_t clip, facing;
        float    z;
        bool     turns;
    };
    const Case cases[] = {
        {5, 2, 1436, 0, 9700.0f, true},      {5, 2, 1436, 0, 9800.0f, false}, {5, 2, 1446, 0, 9000.0f, false},
        {5, 3, 1446, 0, 9000.0f, true},      {5, 3, 1450, 0, 9000.0f, false}, {6, 0, 1446, 0, 9000.0f, true},
        {6, 0, 1446, 16000, 9000.0f, false}, {7, 0, 1446, 0, 8700.0f, true},  {7, 0, 1446, 0, 8800.0f, false},
    };
    for (const Case &c : cases) {
        SetUp();
        entWork.flags = ENT_F_LIGHTING;
        scnPlaceActors(c.type, 1, c.p2);
        uint8_t id = entWork.place.slots[4];
        PlayerObject &p = motPlayers[id];
        scnActorClip(id, c.clip, 10.0f, 0);
        p.posZ = c.z;
        p.facing = c.facing;
        scnUpdateWalkOut(c.type, 1, c.p2);
        EXPECT_EQ(p.facing != c.facing, c.turns) << c.type << " " << int(c.p2) << " clip " << c.clip << " z " << c.z;
    }
}

}  // namespace

namespace {

// A bank 5 of our own: clips 1434-1459, 400 frames each, every pair
// {direction 0, speed 200}.
void installFlatBank()
{
    std::vector<MotClipSource> clips;
    for (uint16_t id = 1434; id <= 1459; id++) {
        MotClipSource c = motClipRest(id, 400);
        c.disp.assign(2 * (400 / 2 + 1), 0);
        for (size_t i = 1; i < c.disp.size(); i += 2)
            c.disp[i] = 200;
        clips.push_back(c);
    }
    std::vector<uint8_t> bank = motFileWrite(clips, {});
    char msg[160];
    ASSERT_EQ(motBankInstall(5, bank.data(), bank.size(), msg, sizeof msg), 0) << msg;
}

// The row set's shuffles and the placed photo's walk-in at their base
// speeds (x factor x 200 / 256), and the photo's turn windows only inside
// their frames.
TEST_F(WalkOut, RowAndPhotoSetsWalkAtTheirTabledSpeedsAndTurnInTheirWindows)
{
    installFlatBank();
    struct Case {
        uint32_t style;
        uint16_t clip;
        float    frame;
        float    speed;     // expected walking speed
        float    turn;      // facing turn per frame before the clip rate x 0.5
    };
    const Case cases[] = {
        {65653, 1446, 10.0f, 200.0f, 0.0f},  {65653, 1449, 10.0f, 200.0f, 0.0f}, {65653, 1445, 10.0f, 0.0f, 0.0f},
        {65656, 1435, 10.0f, 1260.0f, 0.0f}, {65656, 1436, 10.0f, 1960.0f, 0.0f}, {65656, 1437, 10.0f, 1400.0f, 0.0f},
        {65656, 1438, 10.0f, 840.0f, 0.0f},  {65656, 1439, 10.0f, 350.0f, 0.0f},  {65656, 1440, 10.0f, 210.0f, 0.0f},
        {65656, 1434, 139.0f, 0.0f, 0.0f},   {65656, 1434, 140.0f, 0.0f, -910.0f}, {65656, 1434, 149.0f, 0.0f, -910.0f},
        {65656, 1434, 150.0f, 0.0f, 0.0f},   {65656, 1439, 137.0f, 350.0f, 0.0f},
        {65656, 1439, 138.0f, 350.0f, 8218.756f / 12.0f},
    };
    for (const Case &c : cases) {
        entWork.activeStyle = c.style;
        PlayerObject &p = motPlayers[3];
        scnActorPut(3, 0.0f, 0.0f, 0x2000);
        scnActorClip(3, c.clip, c.frame, 0);
        scnActorShow(3);
        scnWalkScript(3);
        std::string what = std::to_string(c.style) + " clip " + std::to_string(c.clip) + " frame " +
                           std::to_string(int(c.frame));
        EXPECT_NEAR(float(p.speed), c.speed, 1.0f) << what;
        EXPECT_EQ(p.facing, uint16_t(0x2000 + int32_t(c.turn * p.motion->rate * 0.5f))) << what;
    }
}

// The other sets' loop points with the walker flag clear: past t (or at
// t or more) the clip goes to f; the photo and huddle sets hold the height.
TEST_F(WalkOut, EachSetsLoopPointsSendItsClipsBack)
{
    installFlatBank();
    struct Case {
        uint32_t style;
        uint16_t clip;
        float    from, after;   // one step of 1 frame (a frame is reached on the step that ends within half a frame of it)
    };
    const Case cases[] = {
        {65653, 1447, 268.0f, 269.0f}, {65653, 1447, 268.5f, 30.0f}, {65658, 1442, 92.5f, 30.0f},
        {65658, 1448, 85.5f, 42.0f},   {65661, 1436, 129.0f, 30.0f}, {65661, 1438, 269.0f, 30.0f},
        {65661, 1439, 183.0f, 30.0f},  {65661, 1456, 195.0f, 30.0f}, {65661, 1457, 309.0f, 20.0f},
        {65661, 1457, 308.0f, 309.0f}, {65661, 1458, 171.0f, 30.0f}, {65661, 1459, 227.0f, 28.0f},
        {65663, 1448, 268.5f, 30.0f},  {65665, 1442, 129.5f, 30.0f}, {65665, 1443, 167.5f, 18.0f},
        {65665, 1444, 257.5f, 30.0f},  {65665, 1445, 133.5f, 16.0f}, {65665, 1446, 67.0f, 0.0f},
        {65665, 1447, 261.0f, 0.0f},   {65665, 1447, 260.5f, 261.5f}, {65660, 1447, 300.0f, 301.0f},
        // A loop "at t" fires on the step that reaches t: a clip started
        // beyond it plays on.
        {65658, 1436, 60.0f, 61.0f},   {65661, 1436, 140.0f, 141.0f},
        // Boundaries: past t only once beyond it; at t or more at once.
        {65658, 1442, 92.0f, 93.0f},   {65663, 1448, 268.0f, 269.0f}, {65665, 1446, 70.0f, 0.0f},
    };
    for (const Case &c : cases) {
        entWork.activeStyle = c.style;
        scnActorClip(3, c.clip, c.from, 0);
        scnActorShow(3);
        motPlayers[3].motion->rate = 1.0f;
        entWork.place.walkerFlag[3] = 0;
        scnActorsMotionStep();
        EXPECT_FLOAT_EQ(motPlayers[3].motion->time, c.after) << c.style << " clip " << c.clip << " from " << c.from;
    }
    for (uint32_t style : {65654u, 65657u, 65658u}) {
        entWork.activeStyle = style;
        scnActorClip(3, 1440, 10.0f, 0);
        motPlayers[3].posY = 12.0f;
        scnActorsMotionStep();
        EXPECT_EQ(motPlayers[3].posY, style == 65658u ? 12.0f : 0.0f) << style;
    }
}

// A queued clip takes over at its own phase of the waiting clip's window:
// 1434's frames 0-62, the idle 1446's 0-42.
TEST_F(WalkOut, EachQueuedClipTakesOverAtItsPhase)
{
    scnPlaceActors(5, 1, 1);
    uint8_t id = entWork.place.slots[0];
    struct Case {
        uint16_t wait, queue;
        float    frame;   // the first frame reached in the new clip's turn
    };
    const Case cases[] = {
        {1434, 1439, 31.0f}, {1434, 1442, 31.0f}, {1434, 1440, 6.0f}, {1446, 1447, 35.0f}, {1446, 1448, 21.0f},
        {1446, 1453, 2.0f},  {1446, 1451, 33.0f}, {1446, 1455, 27.0f}, {1446, 1456, 41.0f},
    };
    for (const Case &c : cases) {
        MotionInstance *mi = motPlayers[id].motion.get();
        scnActorClip(id, c.wait, 0.0f, 0);
        mi->rate = 1.0f;
        entWork.place.walkerClip[id - 1] = int16_t(c.queue);
        float at = -1.0f;
        for (int f = 0; f < 80 && at < 0.0f; f++) {
            motStepForward(motPlayers[id].motion.get());
            float t = motPlayers[id].motion->time;
            scnUpdateWalkOut(5, 1, 1);
            if (motPlayers[id].motion->motionId == c.queue)
                at = t;
        }
        EXPECT_FLOAT_EQ(at, c.frame) << c.wait << " -> " << c.queue;
    }
}

// The idles' queue draws by their tables: mode 2 (50 % 1446), the second
// row (70 %), the livelier tables (8 % of 1446 and each of 1453-1458;
// side 1 of the second row 23 % and 7 %), and the tunnel's draw mod 18.
TEST_F(WalkOut, IdleQueuesDrawByTheirTables)
{
    struct Case {
        uint16_t type;
        uint8_t  p0, p2;
        uint16_t clip;
        float    share;
    };
    const Case cases[] = {
        {5, 1, 2, 1446, 0.50f},       {5, 1, 2, 1453, 0.0f},        {5, 1, 2 | 4, 1446, 0.08f},
        {5, 1, 2 | 4, 1455, 0.08f},   {6, 1, 0, 1446, 0.70f},       {6, 1, 4, 1458, 0.08f},
        {6, 2, 8, 1446, 0.23f},       {6, 2, 8, 1454, 0.07f},       {7, 1, 0, 1448, 6.0f / 18.0f},
        {7, 1, 0, 1446, 12.0f / 18.0f}, {7, 1, 4, 1446, 1.0f / 18.0f}, {7, 1, 4, 1449, 5.0f / 18.0f},
        {7, 1, 4, 1447, 4.0f / 18.0f},  {7, 1, 4, 1451, 4.0f / 18.0f}, {7, 1, 4, 1452, 4.0f / 18.0f},
    };
    enum { ROUNDS = 200 };
    for (const Case &c : cases) {
        SetUp();
        sysRandomSeedAll(5);
        scnPlaceActors(c.type, c.p0, c.p2);
        int first = c.p0 == 2 ? 11 : 0, hits = 0, draws = 0;
        for (int round = 0; round < ROUNDS; round++) {
            for (int s = first; s < first + 11; s++) {
                uint8_t id = entWork.place.slots[s];
                scnActorClip(id, 1446, 0.0f, 0);
                motPlayers[id].motion->rate = 1.0f;
                motPlayers[id].posZ = 5000.0f;
                entWork.place.walkerClip[id - 1] = 0;
                motStepForward(motPlayers[id].motion.get());
            }
            scnUpdateWalkOut(c.type, c.p0, c.p2);
            for (int s = first; s < first + 11; s++) {
                uint8_t id = entWork.place.slots[s];
                int16_t q = entWork.place.walkerClip[id - 1];
                uint16_t now = motPlayers[id].motion->motionId;
                draws++;
                hits += q == c.clip || (q == 0 && now == c.clip && now != 1446);
            }
        }
        EXPECT_NEAR(float(hits) / float(draws), c.share, 0.035f)
            << "type " << c.type << " p2 " << int(c.p2) << " clip " << c.clip;
    }
}

// Mode 3's walkers play their walk past its loop once near enough at the
// start of a stride; the larger stadiums' rows stand wider apart.
TEST_F(WalkOut, ModeThreeFlagsNearWalkersAndLargeStadiumRowsSpreadWider)
{
    struct Case {
        bool  variant;
        float z;
        bool  flag;
    };
    const Case cases[] = {{true, 9100.0f, true}, {true, 9150.0f, false}, {false, 7150.0f, true}, {false, 7250.0f, false}};
    for (const Case &c : cases) {
        SetUp();
        entWork.flags = c.variant ? uint32_t(ENT_F_LIGHTING) : 0u;
        scnPlaceActors(5, 1, 3);
        uint8_t id = entWork.place.slots[4];
        scnActorClip(id, 1436, 0.0f, 0);
        motPlayers[id].motion->rate = 1.0f;
        motPlayers[id].posZ = c.z;
        motStepForward(motPlayers[id].motion.get());
        scnUpdateWalkOut(5, 1, 3);
        EXPECT_EQ(entWork.place.walkerFlag[id] != 0, c.flag) << c.variant << " z " << c.z;
    }
    SetUp();
    entWork.flags = ENT_F_LIGHTING;
    entWork.place.propSet = 10;
    scnPlaceActors(5, 1, 1);
    for (int s = 0; s < 11; s++) {
        float x = motPlayers[entWork.place.slots[s]].posX;
        EXPECT_GE(x, -220.0f) << s;
        EXPECT_LE(x, -196.0f) << s;
    }
}

// The tunnel's second player starts his walk at frame 60: it plays on past
// the walk's loop, and on his first step he is re-aimed at his place and
// his walk plays to its end.
TEST_F(WalkOut, TheTunnelsSecondPlayerWalksOnFromFrameSixty)
{
    scnPlaceActors(7, 1, 0);
    uint8_t id = entWork.place.slots[1];
    PlayerObject &p = motPlayers[id];
    ASSERT_FLOAT_EQ(p.motion->time, 60.0f);
    scnActorsMotionStep();
    scnUpdateWalkOut(7, 1, 0);
    EXPECT_GT(p.motion->time, 60.0f);
    EXPECT_EQ(entWork.place.walkerFlag[id], 1);
    EXPECT_EQ(p.facing, uint16_t(scnWalkHeading(id, p.targetX, p.targetZ)));
}

// Mode 1 queues gestures only while the walker is still far out: beyond
// z 11801 with the lighting variant, 7193 without.
TEST_F(WalkOut, OnlyFarWalkersQueueGestures)
{
    struct Case {
        bool  variant;
        float z;
        bool  queues;
    };
    const Case cases[] = {{true, 11900.0f, true}, {true, 11700.0f, false}, {false, 7250.0f, true}, {false, 7150.0f, false}};
    for (const Case &c : cases) {
        SetUp();
        entWork.flags = c.variant ? uint32_t(ENT_F_LIGHTING) : 0u;
        scnPlaceActors(5, 1, 1);
        uint8_t id = entWork.place.slots[4];
        scnActorClip(id, 1434, 0.0f, 0);
        motPlayers[id].posZ = c.z;
        entWork.place.walkerClip[id - 1] = 0;
        motStepForward(motPlayers[id].motion.get());
        scnUpdateWalkOut(5, 1, 1);
        EXPECT_EQ(entWork.place.walkerClip[id - 1] != 0, c.queues) << c.variant << " z " << c.z;
    }
}

}  // namespace

namespace {

// Every clip the ceremony starts takes its rate from the installed style
// set and doubles at 30 Hz; the stadium set's slow drills draw one of
// three rates.
TEST_F(WalkOut, CeremonyClipRatesFollowTheStyleSetAndDoubleAtThirtyHertz)
{
    struct Case {
        uint32_t style;
        uint16_t clip;
        bool     half;
        float    scale;
    };
    const Case cases[] = {
        {65656, 1434, false, 0.35f}, {65656, 1444, false, 0.35f}, {65656, 1445, false, 1.0f},
        {65657, 1434, false, 0.5f},  {65657, 1455, false, 0.5f},  {65657, 1456, false, 1.0f},
        {65662, 1440, false, 0.8f},  {65662, 1439, false, 1.0f},  {65665, 1440, false, 1.0f},
        {65665, 1441, false, 1.0f},  {65665, 1444, false, 1.0f},  {65665, 1437, false, 1.0f},
        {65665, 1448, false, 1.0f},  {65658, 1436, false, 1.0f},  {65658, 1436, true, 2.0f},
        {65656, 1440, true, 0.7f},   {65658, 808, true, 2.0f},    {65658, 808, false, 1.0f},
    };
    for (const Case &c : cases) {
        entWork.activeStyle = c.style;
        entWork.flags = c.half ? uint32_t(ENT_F_HALF_RATE) : 0u;
        scnActorClip(3, c.clip, 0.0f, 0);
        EXPECT_FLOAT_EQ(motPlayers[3].motion->rate, motGetClipRate(c.clip) * c.scale)
            << c.style << " clip " << c.clip << (c.half ? " at 30 Hz" : "");
    }
    entWork.flags = 0;
    entWork.activeStyle = 65665;
    for (uint16_t clip : {uint16_t(1438), uint16_t(1439), uint16_t(1442), uint16_t(1443), uint16_t(1445),
                          uint16_t(1446), uint16_t(1447)}) {
        bool seen[3] = {};
        sysRandomSeed(0, 130);
        for (int draw = 0; draw < 60; draw++) {
            scnActorClip(3, clip, 0.0f, 0);
            float k = motPlayers[3].motion->rate / motGetClipRate(clip);
            int tenth = int(std::lround(k * 10.0f));
            ASSERT_TRUE(tenth >= 3 && tenth <= 5) << clip << " runs at " << k;
            seen[tenth - 3] = true;
        }
        EXPECT_TRUE(seen[0] && seen[1] && seen[2]) << clip << " draws each of 0.3, 0.4 and 0.5";
    }
}

// The general banks' walks, runs and idle shift stay inside their sync
// window while the ceremony steps them; the idle 1090 starts over.
TEST_F(WalkOut, GeneralWalksKeepInsideTheirWindowAndTheIdleStartsOver)
{
    for (uint16_t clip : {uint16_t(808), uint16_t(1033), uint16_t(1162), uint16_t(1090)}) {
        const MotionRecord *r = motGetClip(clip);
        ASSERT_NE(motFrameCount(clip), 0u) << clip;
        float s = motRecTime(r->syncStart), e = motRecTime(r->syncEnd);
        float n = float(motFrameCount(clip));
        scnActorPut(3, 0.0f, 0.0f, 0);
        scnActorClip(3, clip, clip == 1090 ? 0.0f : std::max(e - 1.0f, 0.0f), 0);
        scnActorShow(3);
        MotionInstance *mi = motPlayers[3].motion.get();
        bool wentBack = false;
        for (int f = 0; f < int(3.0f * n / mi->rate); f++) {
            float before = mi->time;
            scnActorsMotionStep();
            ASSERT_EQ(mi->motionId, clip);
            ASSERT_FALSE(motIsFinished(mi)) << clip << " frame " << f;
            if (clip != 1090 && s < e) {
                ASSERT_LT(mi->time, e) << clip << " frame " << f;
            }
            wentBack |= mi->time < before;
        }
        EXPECT_TRUE(wentBack) << clip << " went round";
    }
}

}  // namespace
namespace {

// Mode 3 at the tunnel's mouth: once near the line each walker is released
// from his loop and re-aimed at his mark, and his walk is long enough to
// bring him there before it ends in the idle.
TEST_F(WalkOut, ReleasedWalkersReachTheirMarksFromTheTunnelsMouth)
{
    sysRandomSeedAll(130);
    entWork.flags = ENT_F_LIGHTING;
    static const uint8_t params[4] = {3, 0, 3, 0};
    cutStart(7, params);
    for (int f = 0; f < 1800; f++)
        frame();
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        const PlayerObject &p = motPlayers[id];
        EXPECT_TRUE(entWork.place.walkerFlag[id]) << id << " was released";
        EXPECT_EQ(p.motion->motionId, 1446) << id << " stands in the idle";
        EXPECT_LT(toTarget(p), 640.0f) << id << " at z " << p.posZ;
    }
    sysFrameRateControlSet(0);
}

}  // namespace
namespace {

// Each set's clips run past the frames that its loop points, restarts and
// turn windows name, so that each rule fires before the clip plays out.
TEST_F(WalkOut, EverySetsClipsRunPastTheFramesTheirRulesName)
{
    struct Case {
        uint32_t set;
        uint16_t clip;
        int      frame;
    };
    const Case cases[] = {
        {65653, 1446, 269}, {65653, 1447, 269}, {65653, 1448, 269}, {65653, 1449, 269},
        {65661, 1436, 130}, {65661, 1438, 270}, {65661, 1439, 184}, {65661, 1456, 196},
        {65661, 1457, 310}, {65661, 1458, 172}, {65661, 1459, 228}, {65663, 1448, 269},
        {65665, 1442, 129}, {65665, 1443, 167}, {65665, 1444, 257}, {65665, 1445, 133},
        {65665, 1446, 68},  {65665, 1447, 262}, {65659, 1442, 196}, {65659, 1443, 310},
        {65659, 1444, 172}, {65659, 1445, 228}, {65662, 1435, 260}, {65663, 1435, 260},
        {65656, 1434, 149}, {65656, 1439, 149}, {65658, 1442, 93},  {65658, 1448, 85},
        {65658, 1437, 194},
    };
    for (const Case &c : cases) {
        install(5, c.set);
        EXPECT_GT(int(motFrameCount(c.clip)), c.frame + 1) << c.set << " clip " << c.clip;
    }
}

}  // namespace

namespace {

// The photo sets that stand a side on one spot carry each player's place
// in his pose: nobody stands inside another, in either row, on either
// side (65654 plays its last two slots mirrored).
TEST_F(WalkOut, OneSpotPhotoPosesSpreadTheSideAcrossItsTwoRows)
{
    for (uint32_t style : {65654u, 65655u})
        for (uint8_t side : {uint8_t(1), uint8_t(2)}) {
            install(5, style);
            entWork.activeStyle = style;
            scnPlaceActors(10, side, 0);
            float at[11][3];
            for (int s = 0; s < 11; s++) {
                const PlayerObject &p = motPlayers[entWork.place.slots[(side - 1) * 11 + s]];
                motUpdatePose(&p);
                const float hips[3] = {0.0f, 0.0f, 0.0f};
                motBoneWorld(&p, 0, hips, at[s]);
            }
            for (int a = 0; a < 11; a++)
                for (int b = a + 1; b < 11; b++) {
                    float d = std::hypot(at[a][0] - at[b][0], at[a][2] - at[b][2]);
                    EXPECT_GT(d, 120.0f) << style << " side " << int(side) << " slots " << a << " and " << b;
                }
        }
}

}  // namespace

namespace {

// The placed photo's players of clips 1435-1440 back in away from the
// camera from where they are placed to their marks and stand there for the last
// second of the six-second cut; the others pose where they are placed.  The
// step-in ends on the same mark at 30 Hz as at 60 Hz, and the rows keep
// their players apart.
TEST_F(WalkOut, PlacedPhotoPlayersWalkInToTheirMarks)
{
    install(5, STYLE_PHOTO_PLACED);
    entWork.activeStyle = STYLE_PHOTO_PLACED;
    constexpr int SLOTS = 11, CUT_SECONDS = 6, LESS = 12;
    float ends[2][SLOTS][2];
    for (int half = 0; half < 2; half++) {
        entWork.flags = half ? uint32_t(ENT_F_HALF_RATE) : 0u;
        scnPlaceActors(10, 1, 0);
        int perSecond = half ? 30 : 60;
        int frames = CUT_SECONDS * perSecond - LESS;
        float start[SLOTS][2], lastSecond[SLOTS][2];
        auto at = [](int s) -> const PlayerObject & { return motPlayers[entWork.place.slots[s]]; };
        for (int s = 0; s < SLOTS; s++)
            start[s][0] = at(s).posX, start[s][1] = at(s).posZ;
        for (int f = 0; f < frames; f++) {
            if (f == frames - perSecond)
                for (int s = 0; s < SLOTS; s++)
                    lastSecond[s][0] = at(s).posX, lastSecond[s][1] = at(s).posZ;
            scnActorsMotionStep();
            scnActorsWalkScript();
            scnActorsMove();
        }
        for (int s = 0; s < SLOTS; s++) {
            const PlayerObject &p = at(s);
            std::string what = std::string(half ? "30 Hz" : "60 Hz") + " slot " + std::to_string(s);
            bool walksIn = s >= 1 && s <= 6;
            float in = start[s][1] - p.posZ;   // facing 0xc000, backing goes toward -z
            EXPECT_NEAR(p.posX, start[s][0], 0.5f) << what;
            if (walksIn) {
                EXPECT_GT(in, 10.0f) << what;
                EXPECT_LT(in, 200.0f) << what;
            } else {
                EXPECT_NEAR(in, 0.0f, 0.5f) << what;
            }
            EXPECT_NEAR(p.posX, lastSecond[s][0], 0.01f) << what << " stands on his mark";
            EXPECT_NEAR(p.posZ, lastSecond[s][1], 0.01f) << what << " stands on his mark";
            ends[half][s][0] = p.posX, ends[half][s][1] = p.posZ;
        }
        for (int a = 0; a < SLOTS; a++)
            for (int b = a + 1; b < SLOTS; b++)
                EXPECT_GT(std::hypot(ends[half][a][0] - ends[half][b][0], ends[half][a][1] - ends[half][b][1]),
                          100.0f)
                    << "slots " << a << " and " << b;
    }
    for (int s = 0; s < SLOTS; s++)
        EXPECT_NEAR(ends[1][s][1], ends[0][s][1], 2.0f) << "slot " << s << " at 30 Hz";
    entWork.flags = 0;
}

}  // namespace
