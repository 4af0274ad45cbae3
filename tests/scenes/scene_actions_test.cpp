// The scene actions and steering, the motion-variant tables, the celebration
// spots and the script-record frame tests.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/record/match_random.h"
#include "prg/match/record/stats.h"
#include "prg/match/services/svc_actors.h"
#include "prg/scenes/phases.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "tools/match_runner/runner_setup.h"

namespace {

class SceneActor5 : public ::testing::Test {
protected:
    void SetUp() override
    {
        RunnerSetup setup;
        setup.motions = 1;
        ASSERT_TRUE(runnerSetup(setup));
        runnerActorsShow();
        actor = phsActorGet(5);
        p = actor->player;
        p->posX = 1000.0f;
        p->posZ = 500.0f;
        p->facing = 0;
        p->targetFacing = 0;
        *actor->work = SceneActorWork{};
    }
    SceneActor   *actor = nullptr;
    PlayerObject *p = nullptr;
};

TEST_F(SceneActor5, LargeTurnPlaysTheTurningVariantAndItsChain)
{
    p->targetFacing = uint16_t(65536 * 120 / 360);
    phsActionStart(actor, 4, 0, 0);
    EXPECT_EQ(actor->work->actionCode, 6);
    EXPECT_EQ(p->motion->motionId, 1047);
    std::vector<uint16_t> seen = {1047};
    int ended = 0;
    for (int f = 0; f < 5000 && !ended; f++) {
        ended = phsActionStep(actor);
        if (p->motion->motionId != seen.back())
            seen.push_back(p->motion->motionId);
    }
    ASSERT_EQ(ended, 1);
    EXPECT_EQ(seen, (std::vector<uint16_t>{1047, 1049, 1051, 1098, 808}));
    EXPECT_EQ(actor->work->actionCode, 0);
}

TEST_F(SceneActor5, ContinuationCodesStartModulo145AndAnEmptyStepStarts58)
{
    phsActionStart(actor, 145, 0, 0);
    EXPECT_EQ(actor->work->actionCode, 0);
    EXPECT_EQ(p->motion->motionId, 808);
    actor->work->actionCode = 0;
    phsActionStep(actor);
    EXPECT_EQ(actor->work->actionTag, 58);
}

TEST_F(SceneActor5, LoopCountRepeatsTheSyncWindow)
{
    phsActionStart(actor, 12, 0, 3);   // motion 1052
    const MotionRecord &rec = p->motion->record;
    ASSERT_NE(rec.syncStart, rec.syncEnd) << "the catalogue gives 1052 a sync window";
    float s = motRecTime(rec.syncStart), e = motRecTime(rec.syncEnd);
    int wraps = 0, ended = 0;
    for (int f = 0; f < 20000 && !ended; f++) {
        float before = p->motion->time;
        ended = phsActionStep(actor);
        if (p->motion->motionId == 1052 && before > p->motion->time && p->motion->time == s)
            wraps++;
    }
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(wraps, 3);   // four plays of the window in all
    (void)e;
}

// The repeats left are the player's own loop byte: a scene that clears it
// (the scenes' "stop looping" writes) ends the repeats at once, and the
// start writes the count there.
TEST_F(SceneActor5, ClearingThePlayersLoopByteEndsTheRepeats)
{
    phsActionStart(actor, 12, 0, 200);   // motion 1052
    EXPECT_EQ(p->keeper.sceneLoopCount, 200);
    p->keeper.sceneLoopCount = 0;
    float s = motRecTime(p->motion->record.syncStart);
    int wraps = 0, ended = 0;
    for (int f = 0; f < 20000 && !ended; f++) {
        float before = p->motion->time;
        ended = phsActionStep(actor);
        if (p->motion->motionId == 1052 && before > p->motion->time && p->motion->time == s)
            wraps++;
    }
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(wraps, 0) << "the window kept repeating after the player's loop byte was cleared";
}

TEST_F(SceneActor5, FitTestsAtTheirExactLimits)
{
    struct Case {
        int code;
        uint16_t turn;
        int fits;
    };
    const Case cases[] = {{144, 12743, 1}, {144, 12744, 0}, {1, 18204, 0}, {1, 18205, 1}, {93, 9102, 1}, {93, 9103, 0}};
    for (const Case &c : cases) {
        p->targetFacing = c.turn;
        EXPECT_EQ(phsActionFitsTurn(actor, c.code), c.fits) << c.code << " " << c.turn;
    }
}

// A turn chain's start spreads the turn over twice its start turn (frames),
// scaled by the motion rate; out-of-range codes start code 6, and the huge
// unsigned start turns of codes 7 and 12 give no start step.
TEST_F(SceneActor5, TurnChainStartsSpreadTheTurnOverTheirStartTurn)
{
    struct Case {
        int32_t n;
        int32_t code;
        uint16_t motion;
        int32_t startTurn;
    };
    const Case cases[] = {{13, 6, 1079, 38}, {-1, 6, 1079, 38}, {2, 2, 1075, 35}, {7, 7, 1137, 65517}, {0, 0, 808, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.n);
        p->facing = 0;
        p->targetFacing = 30000;
        p->keeper.sceneLoopCount = 9;
        phsTurnActionStart(actor, c.n);
        EXPECT_EQ(actor->work->actionCode, c.code);
        EXPECT_EQ(actor->work->actionTag, c.code);
        EXPECT_EQ(p->keeper.sceneLoopCount, 0);
        EXPECT_EQ(p->motion->motionId, c.motion);
        int32_t want = c.startTurn == 0 ? 0 : int32_t(float(30000 / (2 * c.startTurn)) * p->motion->rate);
        EXPECT_EQ(p->turnStep, want);
    }
}

// Code 6 (motion 1079) re-aims in its own motion at frame 2 x 68 - 2 over
// 2 x 21 frames, and its chain ends in the resting 808.
TEST_F(SceneActor5, TurnChainReAimsAtItsTurnStartAndEndsAtRest)
{
    p->targetFacing = 8000;
    phsTurnActionStart(actor, 6);
    const uint16_t heading = 24000;
    int ended = 0, reAims = 0;
    for (int f = 0; f < 5000 && !ended; f++) {
        uint16_t target = p->targetFacing;
        float before = p->motion->time;
        ended = phsTurnActionStep(actor, heading);
        if (p->motion->motionId == 1079 && target != heading && p->targetFacing == heading) {
            reAims++;
            EXPECT_LE(before, 134.0f);
            EXPECT_GE(p->motion->time, 134.0f);
            EXPECT_EQ(p->turnStep, mtAngleDiff(p->facing, heading) / 42);
        }
    }
    EXPECT_EQ(reAims, 1);
    ASSERT_EQ(ended, 1);
    EXPECT_EQ(p->motion->motionId, 808);
    EXPECT_EQ(actor->work->actionCode, 0);
}

// The motion rate by the running clip: third rate inside each slow window,
// half outside; 1099 speeds up only while no offside window is open; 1109 and
// 1110 at half rate outside the offside phase, and in it faster only with no
// window or beyond x 12953 (truncated), else as they were.  The faster rates
// stop the loop repeats.
TEST_F(SceneActor5, RateByClipFrameAndOffsideWindow)
{
    const float half = motTimeStep * 0.5f, third = motTimeStep * 0.33333334f;
    const float kept = 0.123f;
    struct Case {
        uint16_t motion;
        float    frame;
        bool     offsidePhase;
        int32_t  window;
        float    x;
        float    rate;
        bool     loopsCleared;
    };
    const Case cases[] = {
        {1052, 47.5f, false, 0x7fff, 0.0f, half, false},  {1052, 48.0f, false, 0x7fff, 0.0f, third, false},
        {1052, 77.5f, false, 0x7fff, 0.0f, third, false}, {1052, 78.0f, false, 0x7fff, 0.0f, half, false},
        {1061, 31.5f, false, 0x7fff, 0.0f, half, false},  {1061, 32.0f, false, 0x7fff, 0.0f, third, false},
        {1061, 63.5f, false, 0x7fff, 0.0f, third, false}, {1061, 64.0f, false, 0x7fff, 0.0f, half, false},
        {1070, 31.5f, false, 0x7fff, 0.0f, half, false},  {1070, 32.0f, false, 0x7fff, 0.0f, third, false},
        {1070, 61.5f, false, 0x7fff, 0.0f, third, false}, {1070, 62.0f, false, 0x7fff, 0.0f, half, false},
        {1087, 27.5f, false, 0x7fff, 0.0f, half, false},  {1087, 28.0f, false, 0x7fff, 0.0f, third, false},
        {1087, 57.5f, false, 0x7fff, 0.0f, third, false}, {1087, 58.0f, false, 0x7fff, 0.0f, half, false},
        {1099, 10.0f, false, 0x7fff, 0.0f, motTimeStep * 0.5f * 1.3f, true},
        {1099, 10.0f, false, 300, 0.0f, kept, false},
        {1109, 10.0f, false, 300, 13000.0f, half, false},
        {1110, 10.0f, true, 0x7fff, 0.0f, motTimeStep * 0.5f * 1.4f, true},
        {1109, 10.0f, true, 300, 12953.9f, kept, false},
        {1110, 10.0f, true, 300, -12954.0f, motTimeStep * 0.5f * 1.4f, true},
        {808, 10.0f, true, 300, 0.0f, half, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.motion) + " at " + std::to_string(c.frame));
        mtPhaseSet(MT_LEVEL_PHASE, c.offsidePhase ? MT_PHASE_OFFSIDE : MT_PHASE_IN_PLAY);
        matchState.offsideWindow = c.window;
        p->posX = c.x;
        motStart(p->motion.get(), c.motion, c.frame);
        ASSERT_EQ(p->motion->time, c.frame);
        p->motion->rate = kept;
        p->keeper.sceneLoopCount = 3;
        phsActionRateUpdate(actor);
        EXPECT_EQ(p->motion->rate, c.rate);
        EXPECT_EQ(p->keeper.sceneLoopCount, c.loopsCleared ? 0 : 3);
    }
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    matchState.offsideWindow = 0x7fff;
}

// The cue points of the resting clips, row by row: the cue fires exactly in
// the frames the clip passes its phase (or frame, for 1098), and never for a
// code the running clip has no row for.
TEST_F(SceneActor5, CuePointsOfTheRestingClips)
{
    struct Cue {
        uint16_t motion;
        int      code;
        int      at;       // phase in 1/10000 of the sync window, or a frame for 1098; -1 none
    };
    const Cue cues[] = {
        {808, 21, 4411},  {808, 31, 4411},  {808, 26, 9705},  {808, 78, 9705},   {808, 127, 9705},
        {808, 37, 4705},  {808, 77, 4705},  {808, 128, 4705}, {808, 46, 9411},   {808, 86, 9411},
        {808, 116, 9411}, {808, 131, 9411}, {808, 49, 8529},  {808, 76, 7647},   {808, 89, 2058},
        {808, 118, 0},    {808, 125, 5000}, {808, 126, 1470}, {1032, 62, 9000},  {1036, 63, 3500},
        {1034, 62, 9000}, {1098, 21, 42},   {1098, 31, 42},   {1098, 76, 56},    {1098, 89, 20},
        {808, 62, -1},    {1032, 21, -1},   {1098, 26, -1},   {540, 21, -1},     {1037, 62, -1},
    };
    for (const Cue &c : cues) {
        SCOPED_TRACE(std::to_string(c.motion) + " code " + std::to_string(c.code));
        MotionInstance *mi = p->motion.get();
        motStart(mi, c.motion, 0.0f);
        int fired = 0;
        for (int f = 0; f < 400 && !motIsFinished(mi); f++) {
            motStepForward(mi);
            int want = c.at < 0 ? 0 : c.motion == 1098 ? motIsAtFrame(mi, float(c.at)) : motIsAtPhase(mi, c.at);
            int got = phsActionCueReached(actor, c.code);
            EXPECT_EQ(got, want) << "step " << f;
            fired += got;
        }
        if (c.at >= 0) {
            EXPECT_GE(fired, 1);
        } else {
            EXPECT_EQ(fired, 0);
        }
    }
}

TEST(SceneGait, ByMotionAndShootOutPhase)
{
    struct Case {
        uint16_t motion;
        uint8_t phase;
        int32_t gait;
    };
    const Case cases[] = {{1033, MT_PHASE_SHOOTOUT, 2}, {1033, MT_PHASE_OFFSIDE, 1}, {597, MT_PHASE_SHOOTOUT, 1},
                          {1035, MT_PHASE_OFFSIDE, 1}, {808, MT_PHASE_SHOOTOUT, 0}, {1036, MT_PHASE_OFFSIDE, 0}};
    for (const Case &c : cases) {
        mtPhaseSet(MT_LEVEL_PHASE, c.phase);
        EXPECT_EQ(phsMotionGait(c.motion), c.gait) << c.motion << " in phase " << int(c.phase);
    }
}

TEST_F(SceneActor5, MotionsOutsideTheSteeredRangeKeepTheirMovement)
{
    motStart(p->motion.get(), 200, 0.0f);
    p->facing = 1234;
    p->heading = 4321;
    p->speed = 777;
    phsMotionSteer(actor);
    EXPECT_EQ(p->facing, 1234);
    EXPECT_EQ(p->heading, 4321);
    EXPECT_EQ(p->speed, 777);
}

TEST_F(SceneActor5, FixedTurnOverATwoFrameWindowTurnsInOneFrame)
{
    motStart(p->motion.get(), MOT_ID_FOULED_FALL_LONG, 0.0f);
    p->motion->rate = 1.0f;
    p->motion->time = 30.0f;
    EXPECT_EQ(phsTurnFixedStep(p, 30, 32, 180), 180 * 1000 / 1 * 182 / 2000);
    // The spread step: the turn still to make over the frames left, none
    // at the window's end.
    p->facing = 0x1000;
    p->targetFacing = 0x1900;
    p->motion->time = 30.0f;
    EXPECT_EQ(phsTurnSpreadStep(p, 30, 32), 0x900 / 2);
    p->motion->time = 31.0f;
    EXPECT_EQ(phsTurnSpreadStep(p, 30, 32), 0x900);
    p->motion->time = 32.0f;
    EXPECT_EQ(phsTurnSpreadStep(p, 30, 32), 0);
}

// The clip travel sums the speed bytes of the list that goes with the
// actor's running motion; a motion of the other list gives the flat rate.
TEST_F(SceneActor5, ClipTravelListFollowsTheRunningMotion)
{
    motStart(p->motion.get(), MOT_ID_WALK, 0.0f);
    p->motion->rate = 1.0f;
    EXPECT_EQ(phsClipTravel(actor, 1440, 10.0f), 11 * 256);
    EXPECT_EQ(phsClipTravel(actor, 1045, 10.0f), 11 * 256);
    int32_t sum = 0;
    uint32_t count = 0;
    const uint8_t *data = motGetClipData(1248, &count);
    for (uint32_t k = 0; k < 10 && data && 2 * (k / 2) + 1 < count; k++)
        sum += data[k / 2 * 2 + 1];
    EXPECT_EQ(phsClipTravel(actor, 1248, 10.0f), sum);
    motStart(p->motion.get(), 1434, 0.0f);
    p->motion->rate = 1.0f;
    EXPECT_EQ(phsClipTravel(actor, 1248, 10.0f), 11 * 256);
}

// A clip's data holds one {direction, speed} pair per two frames: the
// steering reads the pairs to the clip's last one (its second half moves the
// actor too) and nothing past them.
TEST_F(SceneActor5, SteeringReadsTheClipToItsLastPair)
{
    uint32_t count = 0;
    const uint8_t *data = motGetClipData(1306, &count);
    ASSERT_TRUE(data != nullptr && count > 2);
    // The last pair of the second half that moves him.
    uint32_t pair = count - 1;
    while (pair > count / 2 && data[2 * pair + 1] == 0)
        pair--;
    ASSERT_GT(pair, count / 2) << "the running turn moves in its second half";
    motStart(p->motion.get(), 1306, 0.0f);
    p->motion->time = float(2 * pair + 1);
    phsMotionSteer(actor);
    ASSERT_GT(p->topSpeed, 0);
    EXPECT_EQ(p->speed, data[2 * pair + 1] * p->topSpeed / 255);
    p->motion->time = float(2 * count);
    phsMotionSteer(actor);
    EXPECT_EQ(p->speed, 0);
}

TEST_F(SceneActor5, GhostRunPutsTheActorBack)
{
    motStart(p->motion.get(), 1045, 0.0f);
    p->motion->rate = motTimeStep * 0.5f;
    p->targetFacing = 0x4000;
    MotionInstance before;
    std::memcpy(&before, p->motion.get(), sizeof before);
    float out[2];
    uint16_t heading;
    phsMotionGhostRun(actor, out, &heading, 0);
    EXPECT_EQ(p->posX, 1000.0f);
    EXPECT_EQ(p->posZ, 500.0f);
    EXPECT_EQ(p->facing, 0);
    EXPECT_EQ(std::memcmp(&before, p->motion.get(), sizeof before), 0);
    EXPECT_NE(heading, 0);   // 1045 turns toward the target over [0, 20)
}

TEST_F(SceneActor5, ScriptRecordEndsAThousandthBeforeTheClipsLength)
{
    PhsScriptRecord r{};
    r.motionId = 1052;
    r.rate = 1.0f;
    float n = float(motFrameCount(1052));
    ASSERT_GT(n, 0.0f);
    r.time = n - 0.001f;
    EXPECT_EQ(phsRecordAtEnd(&r), 1);
    r.time = n - 0.01f;
    EXPECT_EQ(phsRecordAtEnd(&r), 0);
    r.time = n - 0.0015f;   // short of the thousandth
    EXPECT_EQ(phsRecordAtEnd(&r), 0);
}

TEST(MotionVariants, StyleRowsAndSpeeds)
{
    for (uint16_t id = 1434; id < 1440; id++)
        EXPECT_EQ(phsMotionVariantOfStyle(7, id), phsMotionVariantOfStyle(6, id));
    EXPECT_EQ(phsMotionVariantOfStyle(6, 1434), 358);
    EXPECT_EQ(phsMotionVariantOfStyle(6, 1438), 0xffff);
    for (uint32_t style = 24; style <= 63; style++) {
        if (style > 36 && style < 46)
            continue;
        EXPECT_EQ(phsMotionVariantOfStyle(style, 1434), 0xffff) << style;
    }
    EXPECT_EQ(phsMotionVariantOfStyle(128, 1445), 332);
    EXPECT_EQ(phsMotionVariantOfStyle(0, 1464), 0xffff);
    EXPECT_EQ(phsMotionVariantOfStyle(129, 1434), 0xffff);
}

// Every style row and every travel speed, against the tables as the
// celebration styles were designed (the generated tables come from the
// style sets' clip lists: a shifted or mistyped entry shows here).  Style
// 7 plays style 6's row; ids past a row's end, styles without a row and
// ids 1464-1481 have no variant; a variant not in a band travels at 1792.
TEST(MotionVariants, EveryRowAndSpeedAsDesigned)
{
    const char *rows =
        "0: 131 132 133 134 135 136 137 138 139 140 141 142 210 143 144; 1: 280 281 282 283; "
        "2: 285 284 286; 3: 286 288 287 289 290; 4: 291 292 293 294 295 296; "
        "5: 286 299 305 306 309 307 336 337 338; 6: 358 359 360 361; 7: 358 359 360 361; "
        "8: 250 253 251 252 315 358 359 360 361; 9: 286 300 305 306 310 307 336 337 338; "
        "10: 286 301 305 306 311 307 336 337 338; 11: 286 298 305 306 308 307 336 337 338; "
        "12: 286 303 305 306 313 307 336 337 338; 13: 286 302 305 306 312 307 336 337 338; "
        "14: 254 255 251 252 315 358 359 360 361; 15: 256 257 251 252 315 358 359 360 361; "
        "16: 248 249 251 252 315 358 359 360 361; 17: 261 262 251 252 315 358 359 360 361; "
        "18: 297 258 259 260 315 358 359 360 361; 19: 352 353 355 354 356 357 242 241 243; "
        "20: 268 270 272 267 269 271 265 266 339 340 341 343; "
        "21: 273 274 275 276 277 278 279 339 340 341 342; 22: 286 304 305 306 314 307 336 337 338; "
        "23: 263 264 251 252 315 358 359 360 361; 37: 369 370 371 372 373 374; 38: 110 111; "
        "39: 78 82 83 93 96 94 98 43 44 47 48 45 46; "
        "40: 78 82 83 93 96 94 98 126 86 123 124 368 367 366; 41: 83 112 114 85 115 113 84 368 367 366; "
        "42: 78 82 83 81 90 92 97 95 98 87 88 121 122 124 125 130 127 128 129 244 368 367 366; "
        "43: 368 367 366 52 77 91 160 161 162; 44: 40 35 79 41 42; 45: 36 38 37 39 80; 64: 27; "
        "65: 180 183 184 181 182 185 186 187 188 189 170 175 173 174 171 172 178 179 176 177 "
        "190 193 194 191 192 195 198 199 196 197; "
        "66: 205 206 201 202 203 204; 67: 49 50 51; 68: 116; 69: 62 63 64; 70: 13; 71: 247; "
        "72: 71 73 74 75 72; 73: 152 154 155 156 153; 74: 208 209; 75: 151; 76: 32; 77: 147; 78: 119; "
        "79: 0 1; 80: 237; 81: 157; 82: 54; 83: 236; 84: 53; 85: 14 15 16; 86: 61; 87: 200; 88: 12; "
        "89: 232; 90: 26; 91: 211; 92: 107; 93: 238; 94: 239; 95: 169; 96: 221; 97: 240; 98: 76; "
        "99: 167 108 109; 100: 148; 101: 222; 102: 146 245; 103: 166; 104: 34; 105: 235; 106: 2; "
        "107: 28; 108: 33; 109: 246; 110: 117 118; 111: 207; 112: 9 10 11; 113: 168; 114: 149 150; "
        "115: 223 224 225 226 227 228 229 230 231; 116: 99 100; 117: 19 20 21 22 23; 118: 24 25; "
        "119: 217 218 219 220 215 216; 120: 29 30 31; 121: 89; "
        "122: 363 365 362 364 164 165 163 213 104 101 105 102 106 103 233 234 214 212 145 120 158 159 17 18; "
        "123: 55 60 56 57 58 59 3 4 5 6 7 8 65 70 66 67 68 69; 124: 55 60 56 57 58 59; "
        "125: 348 349 350 351 344 345 329 330 331 324 325 326 347 346; "
        "126: 348 349 350 351 344 345 321 322 323 318 319 320 329 330 331; "
        "127: 348 349 350 351 344 345 321 322 323 318 319 320 347 346; "
        "128: 348 349 316 317 344 345 327 328 334 333 335 332; ";
    std::vector<std::vector<uint16_t>> want(130);
    std::istringstream in(rows);
    size_t style = 0;
    for (std::string t; in >> t;) {
        if (t.back() == ':')
            style = std::stoul(t);
        else
            want[style].push_back(uint16_t(std::stoul(t)));
    }
    want[7] = want[6];
    for (uint32_t s = 0; s <= 129; s++)
        for (uint16_t id = 1430; id <= 1481; id++) {
            size_t i = id - 1434u;
            uint16_t v = id >= 1434 && i < want[s].size() ? want[s][i] : 0xffff;
            EXPECT_EQ(phsMotionVariantOfStyle(s, id), v) << s << " " << id;
        }

    const struct {
        int32_t speed;
        const char *variants;
    } bands[] = {
        {0, "214, 233, 257, 284-286, 294, 297, 315"},
        {256, "78, 85, 90, 92, 104-106, 287, 288, 293, 295, 364"},
        {512, "122, 258, 291, 292, 296, 333, 362, 363, 366-368"},
        {768, "207, 213, 281, 307, 365"},
        {1024, "107, 159, 280, 335, 358-360"},
        {1280, "7, 252, 259, 282, 283, 305, 332, 355, 369-374"},
        {1536, "17, 96, 97, 125, 163-165, 248, 250, 254, 256, 261, 263, 290, 298-304, 308-311, 313, 314, "
               "316, 327, 353, 354, 356, 357, 361"},
        {2048, "58, 69, 79, 83, 93, 123, 149, 171, 289, 312, 323, 324, 329, 331"},
        {2304, "35, 40, 45-48, 66, 67, 70, 80, 84, 158, 328, 347, 351"},
        {2560, "38, 56, 57, 113, 153, 172, 273-277, 318, 350"},
        {2816, "36, 63, 91, 141, 143, 244, 265-267, 269, 271, 339-341, 348"},
        {3072, "2, 3, 64, 134, 142, 196, 215, 219, 319, 338, 342, 343"},
        {3328, "31, 37, 59, 65, 136, 140, 160, 162, 174, 217, 278, 279, 320, 344"},
        {3584, "8, 41, 51, 60, 132, 138, 147, 161, 173, 177, 178, 181, 187, 188, 195, 197, 239, 268, 270, 272, "
               "322, 336, 349"},
        {3840, "1, 10, 42, 86, 88, 182, 186, 191, 193, 224-227, 229, 230, 232, 337, 345"},
        {4096, "20, 39, 87, 146, 176, 179, 183, 192, 194, 216, 246"},
        {4352, "54, 61, 81, 109, 119, 126, 127, 131, 156, 198, 199, 223, 231, 326"},
        {4608, "22, 23, 30, 33, 49, 72, 82, 120, 206, 222, 228"},
        {4864, "9, 12, 21, 24, 53, 62, 108, 135, 145, 189, 190"},
        {5120, "25, 32, 34, 74, 75, 103, 133, 137, 139, 144, 148, 157, 200, 209, 220, 234, 236"},
        {5376, "11, 19, 118, 151, 154, 218"},
        {5632, "0, 102, 128, 169, 180, 208, 247"},
        {5888, "27, 29, 155, 167, 202, 221, 237, 238"},
        {6144, "76, 117, 175, 201, 204, 211"},
        {6400, "150, 185, 235, 240, 245"},
        {6656, "26, 28, 73, 100, 111, 129, 152, 168"},
        {6912, "13, 116, 166, 170"},
        {7168, "14, 15, 71, 99, 101, 110, 203"},
        {7424, "205"},
        {7680, "16"},
        {8448, "212"},
    };
    std::vector<int32_t> speed(375, 1792);
    for (const auto &b : bands) {
        std::istringstream list(b.variants);
        for (std::string t; std::getline(list, t, ',');) {
            size_t dash = t.find('-');
            unsigned long lo = std::stoul(t), hi = dash == std::string::npos ? lo : std::stoul(t.substr(dash + 1));
            for (unsigned long v = lo; v <= hi; v++)
                speed[v] = b.speed;
        }
    }
    for (uint16_t v = 0; v < 375; v++)
        EXPECT_EQ(phsVariantSpeed(v), speed[v]) << v;
    EXPECT_EQ(phsVariantSpeed(375), 0);
    EXPECT_EQ(phsVariantSpeed(0xffff), 0);
}

// Formation presets: kind 7 keeps group and count, kind 4 takes only slots
// 0-2 of kind 0, a kind without a preset has group 0 and keeps the count,
// a slot is unused only when both its offsets are zero.
TEST(CelebFormation, PresetsGroupCountAndUsedSlots)
{
    struct Case {
        uint8_t  kind;
        uint8_t  group;
        uint32_t count;
        uint8_t  used;
    };
    const Case cases[] = {{7, 5, 4, 3},  {4, 1, 1, 3},  {0, 1, 1, 6}, {14, 0, 1, 1}, {43, 0, 1, 0},
                          {72, 0, 3, 1}, {83, 0, 0, 1}, {5, 1, 1, 3}, {30, 0, 4, 0}};
    for (const Case &c : cases) {
        phsCelebStateClear();
        phsCelebWorkClear();
        phsRecords.celebState.group = 5;
        phsRecords.celebPath.count = 4;
        phsRecords.celebState.kind = c.kind;
        phsCelebFormationSet();
        EXPECT_EQ(phsRecords.celebState.group, c.group) << int(c.kind);
        EXPECT_EQ(phsRecords.celebPath.count, c.count) << int(c.kind);
        EXPECT_EQ(phsRecords.celebPath.usedSlots, c.used) << int(c.kind);
    }
    EXPECT_EQ(phsRecords.celebPath.slotRange[0], 0);
    // One offset of 0.0 is still a used slot: kind 5's slot 2 (0.0, 8.29)
    // lies 829 straight ahead.
    phsCelebStateClear();
    phsCelebWorkClear();
    phsRecords.celebState.kind = 5;
    phsCelebFormationSet();
    EXPECT_EQ(phsRecords.celebPath.slotRange[2], 829);
    EXPECT_EQ(phsRecords.celebPath.slotTurn[2], uint16_t(mtAngleTo(0.0f, 0.0f, 829.0f, -0.0f)));
}

// Every formation slot of every preset, as the celebration kinds were
// designed: "kind.slot: offsetX offsetZ angle phase join lead" (kind 4 takes
// kind 0's first three slots); slots not listed stay clear.  Kind 8's slot
// 0 lies trunc(sqrt(127^2 + 236^2)) = 268 from the main actor.
TEST(CelebFormation, EverySlotOfEveryPresetAsDesigned)
{
    const char *slots =
        "0.0: 2.931 -2.744 60984 400 0 14; 0.1: 3.702 -1.323 59164 5833 0 12; 0.2: 4.366 8.39 40960 7916 0 26; "
        "0.3: 1.2719 -2.3653 0 417 0 10; 0.4: -6.0 14.3 25486 417 0 32; 0.5: 2.532 15.467 32768 8333 0 40; "
        "1.0: -4.384 1.246 9102 0 0 20; 1.1: -4.981 1.357 9102 0 0 20; 1.2: 1.124 8.786 36408 0 0 32; "
        "2.0: -4.832 -0.191 6371 0 88 64; 2.1: -0.343 0.668 0 0 0 52; 2.2: -6.043 6.87 14563 0 0 26; "
        "2.3: 1.912 2.918 60984 0 0 26; 2.4: -3.153 3.43 6371 0 0 30; 2.5: -5.56 7.204 14563 0 0 30; "
        "2.6: 0.56 2.905 63715 0 0 30; 2.7: -4.265 3.159 6371 0 0 34; "
        "3.0: -0.257 3.705 32768 8529 0 14; 3.1: 2.71 3.853 40960 0 48 24; "
        "4.0: 2.931 -2.744 60984 400 0 14; 4.1: 3.702 -1.323 59164 5833 0 12; 4.2: 4.366 8.39 40960 7916 0 26; "
        "5.0: 2.466 -1.233 60984 0 0 20; 5.1: 5.34 2.614 51882 0 0 22; 5.2: 0.0 8.29 32768 0 0 14; "
        "6.0: 4.184 -5.372 58254 0 0 24; 6.1: -4.6 -5.764 7281 0 0 14; 6.2: 0.184 7.452 32768 0 0 20; "
        "7.0: 2.745 -4.951 57344 0 0 12; 7.1: -5.329 -4.607 7281 0 0 18; 7.2: 0.084 5.027 32768 0 0 18; "
        "8.0: 1.2719 -2.3653 0 417 0 10; "
        "9.0: -6.0 14.3 25486 417 0 32; 9.1: 2.532 15.467 32768 8333 0 40; "
        "10.0: 2.226 1.68 0 0 100 16; 10.1: -2.22 3.579 0 0 180 22; "
        "11.0: -2.368 5.438 0 0 114 26; 11.1: 1.751 5.61 0 0 138 34; 11.2: -1.11 5.136 0 0 188 44; "
        "12.0: -1.229 5.801 0 8888 80 44; 12.1: 0.934 3.952 0 0 140 42; 12.2: -0.591 3.996 0 0 176 58; "
        "13.0: 3.066 -2.76 0 8888 172 40; 13.1: 2.944 -1.346 0 0 252 44; 13.2: 3.211 -2.476 0 0 396 36; "
        "14.0: 0 0 0 0 0 70; 14.1: -0.171 3.883 32768 0 0 30; 43.0: 0 0 0 0 0 0; "
        "57.0: -2.939 -4.781 5461 0 0 36; 65.0: 1.864 12.377 64076 0 186 44; 66.0: 0.064 5.512 0 0 0 40; "
        "71.0: 3.9 -5.182 58254 0 0 38; 71.1: 6.624 0.117 49152 0 0 32; 71.2: 3.302 7.849 38229 0 0 56; "
        "72.0: 0 0 0 0 0 8; 72.1: 1.663 10.306 32768 0 0 32; 81.0: -4.1 1.18 3640 0 0 40; "
        "83.0: 0.538 -17.064 32768 0 0 180; ";
    struct Slot {
        float x = 0, z = 0, join = 0, lead = 0;
        uint16_t angle = 0, phase = 0;
    };
    std::map<int, std::array<Slot, 8>> want;
    for (int k : {56, 30})   // no slots
        want[k] = {};
    std::istringstream in(slots);
    for (std::string key; in >> key;) {
        int kind = std::stoi(key), slot = std::stoi(key.substr(key.find('.') + 1));
        Slot &w = want[kind][size_t(slot)];
        std::string lead;
        in >> w.x >> w.z >> w.angle >> w.phase >> w.join >> lead;
        w.lead = std::stof(lead);   // the ';' after it ends the entry
    }
    for (const auto &[kind, expect] : want) {
        phsCelebStateClear();
        phsCelebWorkClear();
        phsRecords.celebState.kind = uint8_t(kind);
        phsCelebFormationSet();
        const CelebPath &pa = phsRecords.celebPath;
        for (size_t i = 0; i < 8; i++) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " slot " << i);
            EXPECT_EQ(pa.slotOffsetX[i], expect[i].x);
            EXPECT_EQ(pa.slotOffsetZ[i], expect[i].z);
            EXPECT_EQ(pa.slotAngle[i], expect[i].angle);
            EXPECT_EQ(pa.slotPhase[i], expect[i].phase);
            EXPECT_EQ(pa.slotJoinFrame[i], expect[i].join);
            EXPECT_EQ(pa.slotLeadFrames[i], expect[i].lead);
        }
        if (kind == 8) {
            EXPECT_EQ(pa.slotRange[0], 268);
        }
    }
    EXPECT_EQ(want.size(), 25u);
}

// The celebration mood from the score after the goal: 9 after an own goal,
// 1 more than two goals behind, else 2 plus a draw of 3 (3 plus the draw
// level or one ahead).
TEST(CelebFormation, MoodFromTheScoreAfterTheGoal)
{
    const struct {
        uint8_t ownGoal;
        int16_t own, other;
        int32_t base;   // -1: no draw, the mood is `fixed`
        uint8_t fixed;
    } rows[] = {
        {1, 0, 3, -1, 9}, {0, 0, 3, -1, 1}, {0, 1, 5, -1, 1}, {0, 1, 3, 2, 0},
        {0, 2, 2, 3, 0},  {0, 3, 2, 3, 0},  {0, 4, 2, 2, 0},
    };
    const MatchStats saved = matchStats;
    matchState.kickerId = 9;
    motPlayers[9].team = 1;
    for (const auto &row : rows) {
        matchState.ownGoal = row.ownGoal;
        matchStats.team[1].word[0] = row.own;
        matchStats.team[0].word[0] = row.other;
        phsCelebStateClear();
        phsCelebWorkClear();
        phsRecords.celebState.kind = PHS_CELEB_KIND_WALK_BACK;
        mtRandomSeedSet(5);
        const uint32_t seed = mtRandomSeedGet();
        phsCelebFormationSet();
        uint8_t mood = row.fixed;
        if (row.base >= 0) {
            mtRandomSeedSet(seed);
            mood = uint8_t(row.base + mtRandom(3));
        }
        EXPECT_EQ(phsRecords.celebPath.mood, mood) << row.own << "-" << row.other << " own goal " << int(row.ownGoal);
    }
    matchState.ownGoal = 0;
    matchStats = saved;
}

// The celebration spot by kind for a scorer on each quarter of the pitch.
TEST(CelebSpot, AllKindsMirrorWithTheScorer)
{
    RunnerSetup setup;
    ASSERT_TRUE(runnerSetup(setup));
    matchState.kickerId = 9;
    PlayerObject *s = &motPlayers[9];
    ballObject.posX = 321.0f;
    ballObject.posZ = -45.0f;
    for (float sx : {6000.0f, -6000.0f}) {
        for (float sz : {1500.0f, -1500.0f}) {
            for (int kind = 0; kind <= PHS_CELEB_KIND_NONE; kind++) {
                s->posX = sx;
                s->posZ = sz;
                phsRecords.celebState.kind = uint8_t(kind);
                phsCelebSpotSet();
                float x = phsRecords.celebState.spotX, z = phsRecords.celebState.spotZ;
                if (kind == PHS_CELEB_KIND_OWN_GOAL || kind == PHS_CELEB_KIND_NONE) {
                    EXPECT_EQ(x, sx < 0 ? -512.0f : 512.0f);
                    EXPECT_EQ(z, 0.0f);
                } else if (kind == 82) {
                    EXPECT_EQ(x, sx < 0 ? -15129.0f : 15129.0f);
                } else if (kind == 83) {
                    EXPECT_EQ(z, sz < 0 ? -8985.0f : 8985.0f);
                } else if (kind == 72) {
                    EXPECT_EQ(x, 321.0f);
                    EXPECT_EQ(z, -45.0f);
                } else if (kind != 8 && kind != 19 && kind != 20 && kind != 21 && kind != 22 && kind != 24 &&
                           kind != 45 && kind != 52 && kind != 53 && kind != 54 && kind != 55 && kind != 56 &&
                           kind != 71) {
                    // Every other row follows the scorer's half in x.
                    EXPECT_EQ(x < 0.0f, sx < 0.0f) << kind;
                }
            }
        }
    }
}

// The spot of each fixed row for a scorer of side 0 at x 6000 (inside the
// 10649 band) or 11000 (beyond it), z -1500, and on the edges of the rows'
// conditions; the drawn rows within their ranges.
TEST(CelebSpot, FixedRowsAndDrawnRanges)
{
    RunnerSetup setup;
    ASSERT_TRUE(runnerSetup(setup));
    matchState.kickerId = 9;
    PlayerObject *s = &motPlayers[9];
    ASSERT_EQ(s->side, 0);
    struct Row {
        int   kind;
        float X, x, z;
        float Z = -1500.0f;
    } rows[] = {
        {0, 6000, 512, 0},        {1, 6000, 6000, -8729},    {1, 11000, 11000, 8729},  {8, 6000, -8192, 0},
        {14, 6000, 13465, -8729}, {35, 6000, 6732.5f, -8729}, {21, 6000, 12185, -7449}, {34, 6000, 12185, -6937},
        {56, 6000, 12185, -7449}, {65, 6000, 12953, 7449},   {26, 11000, 12697, -7449}, {82, 6000, 15129, -2344},
        {83, 6000, 10098.75f, -8985}, {55, 6000, 7280, -1500}, {82, 6000, 15129, -4256, -4000},
        // The edges of the conditions: x 0 counts as the positive half for
        // kinds 0 and 8, z 0 as the positive side for kind 1, and |x| 10649
        // is neither beyond the band for kind 1 nor inside it for kind 26.
        {0, 0, 512, 0},           {8, 0, -8192, 0},          {1, 6000, 6000, 8729, 0}, {1, 10649, 10649, -8729},
        {26, 10649, 12697, -7449},
    };
    for (const Row &r : rows) {
        s->posX = r.X;
        s->posZ = r.Z;
        s->facing = 0;
        phsRecords.celebState.kind = uint8_t(r.kind);
        phsCelebSpotSet();
        EXPECT_NEAR(phsRecords.celebState.spotX, r.x, 0.25f) << r.kind << " at " << r.X;
        EXPECT_NEAR(phsRecords.celebState.spotZ, r.z, 0.25f) << r.kind << " at " << r.X;
    }
    // Kinds 24 and 54: 3840 from the scorer toward his home spot (within
    // the sine table's step).
    for (int kind : {24, 54}) {
        s->posX = 6000.0f;
        s->posZ = -1500.0f;
        phsRecords.celebState.kind = uint8_t(kind);
        phsCelebSpotSet();
        float hx, hz;
        phsCelebHomeSpot(phsActorGet(9), &hx, &hz);
        const float sx = phsRecords.celebState.spotX, sz = phsRecords.celebState.spotZ;
        EXPECT_NEAR(std::sqrt(mtDistSqF(6000.0f, -1500.0f, sx, sz)), 3840.0f, 3.0f) << kind;
        EXPECT_LT(mtAngleDiff(mtAngleTo(6000.0f, -1500.0f, sx, sz), mtAngleTo(6000.0f, -1500.0f, hx, hz)), 256) << kind;
    }
    for (int i = 0; i < 20; i++) {
        s->posX = 6000.0f;
        s->posZ = -1500.0f;
        phsRecords.celebState.kind = 26;   // near the box: 2344 + random(3584), mirrored
        phsCelebSpotSet();
        EXPECT_EQ(phsRecords.celebState.spotX, 12953.0f);
        EXPECT_LE(phsRecords.celebState.spotZ, -2344.0f);
        EXPECT_GE(phsRecords.celebState.spotZ, -5927.0f);
        phsRecords.celebState.kind = 16;   // the flag row: 12953 - random(2048)
        phsCelebSpotSet();
        EXPECT_LE(phsRecords.celebState.spotX, 12953.0f);
        EXPECT_GE(phsRecords.celebState.spotX, 10906.0f);
        EXPECT_EQ(phsRecords.celebState.spotZ, -7449.0f);
        phsRecords.celebState.kind = 10;   // 6169 + 128 x random(5), mirrored
        phsCelebSpotSet();
        float z = -phsRecords.celebState.spotZ - 6169.0f;
        EXPECT_TRUE(z >= 0.0f && z <= 512.0f && std::fmod(z, 128.0f) == 0.0f) << z;
    }
}

// Kind 66's spot lies 1536 in from the scorer's |x| on his half, its z 7449
// turned by his preferred foot and his half; kinds 32 and 70 take kind 26's
// spot and turn its z by ability bit 21 and his half, each the other way.
TEST(CelebSpot, FootAndAbilityBitTurnTheSpotsZ)
{
    RunnerSetup setup;
    ASSERT_TRUE(runnerSetup(setup));
    matchState.kickerId = 9;
    PlayerObject *s = &motPlayers[9];
    const bool foot = phsCelebPreferredFoot(phsActorGet(9)) != 0;
    const bool bit = ((mtFlow.abilityWord(s, 7) >> 21) & 1) != 0;
    CelebState &st = phsRecords.celebState;
    for (float X : {6000.0f, -6000.0f}) {
        SCOPED_TRACE(X);
        s->posX = X;
        s->posZ = 1500.0f;
        st.kind = 66;
        phsCelebSpotSet();
        EXPECT_EQ(st.spotX, X < 0.0f ? -4464.0f : 4464.0f);
        const bool byFoot = (!foot && X > 0.0f) || (foot && X < 0.0f);
        EXPECT_EQ(st.spotZ, byFoot ? -7449.0f : 7449.0f);
        for (uint8_t kind : {32, 70}) {
            mtRandomSeedSet(3);
            st.kind = 26;
            phsCelebSpotSet();
            const float x26 = st.spotX, z26 = st.spotZ;
            mtRandomSeedSet(3);
            st.kind = kind;
            phsCelebSpotSet();
            const bool set = kind == 70 ? bit : !bit;
            const bool flip = (set && X > 0.0f) || (!set && X < 0.0f);
            EXPECT_EQ(st.spotX, x26) << int(kind);
            EXPECT_EQ(st.spotZ, flip ? -z26 : z26) << int(kind);
        }
    }
}

// The drawn rows take their one draw as written: 6169 + 128 x random(5) for
// kind 10, 6937 + 128 x random(3) for kind 11, 2344 + random(3584) for kind 26
// near the box, 12953 - random(2048) for the flag row of kind 16.
TEST(CelebSpot, DrawnRowsTakeTheirDrawAsWritten)
{
    RunnerSetup setup;
    ASSERT_TRUE(runnerSetup(setup));
    matchState.kickerId = 9;
    PlayerObject *s = &motPlayers[9];
    CelebState &st = phsRecords.celebState;
    for (uint32_t seed = 1; seed <= 12; seed++) {
        s->posX = 6000.0f;
        s->posZ = 1500.0f;
        const struct {
            uint8_t kind;
            int32_t n;
            float *got;
            float base, step;
        } rows[] = {
            {10, 5, &st.spotZ, 6169.0f, 128.0f},
            {11, 3, &st.spotZ, 6937.0f, 128.0f},
            {26, 3584, &st.spotZ, 2344.0f, 1.0f},
            {16, 2048, &st.spotX, 12953.0f, -1.0f},
        };
        for (const auto &r : rows) {
            mtRandomSeedSet(seed);
            const int32_t d = mtRandom(r.n);
            mtRandomSeedSet(seed);
            st.kind = r.kind;
            phsCelebSpotSet();
            EXPECT_EQ(*r.got, r.base + r.step * float(d)) << int(r.kind) << " seed " << seed;
        }
    }
}

TEST(ScriptRecord, FrameAndEndTests)
{
    PhsScriptRecord r{};
    r.rate = 1.0f;
    r.time = 719.6f;
    EXPECT_EQ(phsRecordAtFrame(&r, 720.0f), 1);
    r.time = 720.5f;
    EXPECT_EQ(phsRecordAtFrame(&r, 720.0f), 1);
    r.time = 720.6f;
    EXPECT_EQ(phsRecordAtFrame(&r, 720.0f), 0);
    // Half a step early is the step before's: exactly one step meets the frame.
    r.time = 719.5f;
    EXPECT_EQ(phsRecordAtFrame(&r, 720.0f), 0);
    r.rate = 2.0f;
    r.time = 719.0f;
    EXPECT_EQ(phsRecordAtFrame(&r, 720.0f), 0);
    r.time = 721.0f;
    EXPECT_EQ(phsRecordAtFrame(&r, 720.0f), 1);
}

}  // namespace
