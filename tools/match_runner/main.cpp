// match_runner: plays a match without drawing and prints what happened.
//
//   match_runner [--seed N] [--max-frames N] [--hash-every N] [--fps 60|50] [--fast]
//
// It plays the match flow's part: sets up the records and two teams, seeds
// the match random channel from --seed, and calls mtMatchTick frame by frame
// with recording stand-ins for sound, camera, graphics, models and the HUD
// poller.  Output is plain text: the phase trace (every change of scene,
// phase or step with its frame), the state hash every --hash-every frames and
// at the end.  The same options give the same output on every machine.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "prg/data/db_gen.h"
#include "prg/data/gamedb.h"
#include "prg/match/camera.h"
#include "prg/match/hash.h"
#include "prg/match/match.h"
#include "prg/match/match_random.h"
#include "prg/match/standin/standin.h"
#include "prg/motion/actor.h"
#include "qvlib/random.h"

struct RunnerOptions {
    uint32_t seed = 1;
    uint32_t maxFrames = 18000;
    uint32_t hashEvery = 0;
    int      fps = 60;
    int      fast = 0;
};

// The two sides are teams 0 and 1 of the generated database (made-up teams,
// the same bytes on every machine).  Until the match set-up reads their
// squads, the players stand in a 4-4-2 kick-off shape (side 0 defends -x;
// the second side is mirrored).
static const char *s_teamNames[2] = {"Home", "Away"};
static const int16_t s_shape442[11][2] = {
    {-12600, 0},                                              // keeper
    {-8000, -5200}, {-8400, -1800}, {-8400, 1800}, {-8000, 5200},  // defenders
    {-4200, -5600}, {-4600, -1900}, {-4600, 1900}, {-4200, 5600},  // midfield
    {-1200, -900}, {-1500, 1400},                             // forwards
};

static bool parseUint(const char *s, uint32_t *out)
{
    char *end = nullptr;
    unsigned long v = std::strtoul(s, &end, 10);
    if (!s[0] || *end || v > 0xffffffffUL)
        return false;
    *out = static_cast<uint32_t>(v);
    return true;
}

static int usage()
{
    std::fprintf(stderr, "usage: match_runner [--seed N] [--max-frames N] [--hash-every N] [--fps 60|50] [--fast]\n");
    return 2;
}

static bool parseArgs(int argc, char **argv, RunnerOptions *opt)
{
    for (int i = 1; i < argc; i++) {
        const char *a = argv[i];
        uint32_t v = 0;
        if (!std::strcmp(a, "--fast")) {
            opt->fast = 1;
            continue;
        }
        if (i + 1 >= argc || !parseUint(argv[i + 1], &v))
            return false;
        i++;
        if (!std::strcmp(a, "--seed"))
            opt->seed = v;
        else if (!std::strcmp(a, "--max-frames"))
            opt->maxFrames = v;
        else if (!std::strcmp(a, "--hash-every"))
            opt->hashEvery = v;
        else if (!std::strcmp(a, "--fps") && (v == 60 || v == 50))
            opt->fps = static_cast<int>(v);
        else
            return false;
    }
    return true;
}

static void setupRecords(const RunnerOptions &opt)
{
    standinResetAll();
    standin.logOn = false;  // the runner prints its own trace
    standinCameraSwitchInstall();

    bool hz50 = opt.fps == 50;
    gameSettings.frameRate = static_cast<uint8_t>(opt.fps);
    gameSettings.frameRateMode = hz50 ? 1 : 0;
    gameSettings.speedDivisor = hz50 ? 213.0f : 256.0f;
    gameSettings.ballDragDivisor = hz50 ? 2654905.25f : 4551266.0f;
    gameSettings.ballLiftDivisor = hz50 ? 1100000.0f : 1400000.0f;
    gameSettings.rollDivisorBase = hz50 ? 120.0f : 160.0f;
    gameSettings.matchType = 0;
    matchSetup.fastPlay = static_cast<uint8_t>(opt.fast);

    motActorsCreate();
    for (int side = 0; side < 2; side++) {
        float sign = side ? -1.0f : 1.0f;
        for (int pos = 0; pos < 11; pos++) {
            PlayerObject *p = &motPlayers[1 + side * 11 + pos];
            p->posX = sign * s_shape442[pos][0];
            p->posZ = sign * s_shape442[pos][1];
            p->facing = p->aimDir;
        }
    }

    static DbGenOutput db;
    if (dbGenerate(DB_GEN_DEFAULT_SEED, &db) && dbImageBind(db.image.data(), db.image.size())) {
        for (int t = 0; t < 2; t++) {
            const char *name = dbTeamName(t, 0);
            if (name)
                s_teamNames[t] = name;
        }
    }

    sysRandomSeed(RANDOM_CHANNEL_MATCH, opt.seed);
    mtRandomSeedTake();
    mtPhaseClear();
}

int main(int argc, char **argv)
{
    RunnerOptions opt;
    if (!parseArgs(argc, argv, &opt))
        return usage();

    setupRecords(opt);
    std::printf("match_runner seed %u fps %d%s frames %u\n", opt.seed, opt.fps, opt.fast ? " fast" : "",
                opt.maxFrames);
    std::printf("teams: %s v %s\n", s_teamNames[0], s_teamNames[1]);
    std::printf("trace:\n");

    uint8_t last[3] = {255, 255, 255};
    for (uint32_t frame = 1; frame <= opt.maxFrames; frame++) {
        mtMatchTick();
        standinHudPoll();
        const uint8_t *now = mtPhaseStateGet();
        if (std::memcmp(now, last, 3) != 0) {
            std::printf("  frame %u: scene %u phase %u step %u\n", frame, now[0], now[1], now[2]);
            std::memcpy(last, now, 3);
        }
        if (opt.hashEvery && frame % opt.hashEvery == 0)
            std::printf("hash frame %u: %016" PRIx64 "\n", frame, mtStateHash());
        if (gameSettings.matchEnded)
            break;
    }
    std::printf("match frame %u, random seed %08x\n", gameSettings.matchFrame, mtRandomSeedGet());
    std::printf("hash: %016" PRIx64 "\n", mtStateHash());
    return 0;
}
