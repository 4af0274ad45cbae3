// match_runner: plays a match without drawing and prints what happened.
//
//   match_runner [--seed N] [--max-frames N] [--hash-every N] [--fps 60|50] [--fast]
//                [--pads FILE] [--roll SPEED]
//
// It plays the match flow's part: sets up the records and two teams, seeds
// the match random channel from --seed, installs the venue data of our
// content (the ball's boards and weather), and calls mtMatchTick frame by frame
// with recording stand-ins for sound, camera, graphics, models and the HUD
// poller.  Output is plain text: the phase trace (every change of scene,
// phase or step with its frame), the state hash every --hash-every frames and
// at the end.  The same options give the same output on every machine.
//
// --pads FILE scripts the eight controller ports.  Each line is
//   FRAME PORT HELD PRESSED [B8 B9 B10 B11]
// (numbers in decimal or 0x hex; '#' starts a comment): from displayed frame
// FRAME on, PORT (0-7) holds the HELD word and the movement-stick bytes
// B8-B11 (minus x, plus x, minus z, plus z); PRESSED is the word of buttons
// newly pressed in FRAME only.
//
// --roll SPEED plays no match: it puts the ball rolling from the centre spot
// at SPEED, steps the ball alone (the real ball's step, once a frame) until
// it comes to rest or --max-frames pass, and prints the frame and place where
// it stopped.  It checks the ball's rolling constants as the runner sets them.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "prg/data/db_gen.h"
#include "prg/data/gamedb.h"
#include "prg/match/ball.h"
#include "prg/match/camera.h"
#include "prg/match/frame_rate.h"
#include "prg/match/hash.h"
#include "prg/match/match.h"
#include "prg/match/match_random.h"
#include "prg/match/pads.h"
#include "prg/match/standin/standin.h"
#include "prg/motion/actor.h"
#include "prg/scene/scene.h"
#include "qvlib/random.h"

struct RunnerOptions {
    uint32_t seed = 1;
    uint32_t maxFrames = 18000;
    uint32_t hashEvery = 0;
    int      fps = 60;
    int      fast = 0;
    const char *padsFile = nullptr;
    uint32_t rollSpeed = 0;    // --roll: non-zero runs the ball roll alone
};

// One line of the pad script.
struct PadLine {
    uint32_t frame;
    uint32_t port;
    uint32_t held;
    uint32_t pressed;
    uint8_t  stick[4];
    bool     hasStick;
};

static std::vector<PadLine> s_padScript;

static bool parseWord(const char *s, uint32_t *out)
{
    char *end = nullptr;
    unsigned long v = std::strtoul(s, &end, 0);
    if (!s[0] || *end || v > 0xffffffffUL)
        return false;
    *out = static_cast<uint32_t>(v);
    return true;
}

// Reads the pad script; lines must come in frame order.  A bad line is
// reported with its number and nothing runs.
static bool loadPadScript(const char *path)
{
    FILE *f = std::fopen(path, "r");
    if (!f) {
        std::fprintf(stderr, "match_runner: cannot open pad script %s\n", path);
        return false;
    }
    char line[512];
    int lineNo = 0;
    uint32_t lastFrame = 0;
    bool ok = true;
    while (ok && std::fgets(line, sizeof line, f)) {
        lineNo++;
        if (char *hash = std::strchr(line, '#'))
            *hash = 0;
        char *tok[9];
        int n = 0;
        for (char *t = std::strtok(line, " \t\r\n"); t && n < 9; t = std::strtok(nullptr, " \t\r\n"))
            tok[n++] = t;
        if (n == 0)
            continue;
        PadLine p = {};
        uint32_t v[8] = {};
        ok = (n == 4 || n == 8);
        for (int i = 0; ok && i < n; i++)
            ok = parseWord(tok[i], &v[i]);
        ok = ok && v[1] < MT_PAD_PORTS && v[0] >= lastFrame;
        for (int i = 4; ok && i < n; i++)
            ok = v[i] <= 255;
        if (!ok) {
            std::fprintf(stderr, "match_runner: %s line %d: expected FRAME PORT HELD PRESSED [B8 B9 B10 B11]\n",
                         path, lineNo);
            break;
        }
        p.frame = v[0];
        p.port = v[1];
        p.held = v[2];
        p.pressed = v[3];
        p.hasStick = n == 8;
        for (int i = 0; i < 4; i++)
            p.stick[i] = static_cast<uint8_t>(v[4 + i]);
        lastFrame = p.frame;
        s_padScript.push_back(p);
    }
    std::fclose(f);
    return ok;
}

// Sets the ports for a displayed frame: pressed words last one frame, held
// words and sticks stay until the script changes them.
static void padScriptApply(uint32_t frame, size_t *next)
{
    for (MatchPadInput &port : mtPadPorts)
        port.pressed = 0;
    while (*next < s_padScript.size() && s_padScript[*next].frame <= frame) {
        const PadLine &p = s_padScript[*next];
        MatchPadInput &port = mtPadPorts[p.port];
        port.held = p.held;
        if (p.frame == frame)
            port.pressed = p.pressed;
        if (p.hasStick)
            for (int i = 0; i < 4; i++)
                port.buttons[8 + i] = p.stick[i];
        ++*next;
    }
}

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
    std::fprintf(stderr, "usage: match_runner [--seed N] [--max-frames N] [--hash-every N] [--fps 60|50] [--fast] [--pads FILE]\n"
                         "                    [--roll SPEED]\n");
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
        if (!std::strcmp(a, "--pads") && i + 1 < argc) {
            opt->padsFile = argv[++i];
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
        else if (!std::strcmp(a, "--roll") && v > 0 && v <= 0x7fffffff)
            opt->rollSpeed = v;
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
    // The venue data of our content (stadium 0, day, dry): the ball's
    // default services ask it for the boards and the weather.
    objReset();
    if (objVenueInstallDefault() != SCN_OK) {
        std::fprintf(stderr, "match_runner: the venue data did not install\n");
        std::exit(1);
    }

    mtFrameRateStart(opt.fps == 50 ? 1 : 0);
    gameSettings.matchType = 0;
    matchSetup.fastPlay = static_cast<uint8_t>(opt.fast);

    motActorsCreate();
    mtPadSlotsReset();
    for (int side = 0; side < 2; side++) {
        float sign = side ? -1.0f : 1.0f;
        for (int pos = 0; pos < 11; pos++) {
            PlayerObject *p = &motPlayers[1 + side * 11 + pos];
            p->posX = sign * s_shape442[pos][0];
            p->posZ = sign * s_shape442[pos][1];
            p->facing = p->aimDir;
            p->targetX = p->posX;
            p->targetZ = p->posZ;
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

// The --roll run: the ball alone, from the centre spot along +x.
static int runRoll(const RunnerOptions &opt)
{
    ballResetToCentre();
    ballObject.state = BALL_ROLL;
    ballObject.speed = static_cast<int32_t>(opt.rollSpeed);
    std::printf("roll: speed %d fps %d\n", ballObject.speed, opt.fps);
    for (uint32_t frame = 1; frame <= opt.maxFrames; frame++) {
        ballStepReal(nullptr, 1);
        if (ballObject.state == BALL_REST) {
            std::printf("roll: rest at frame %u, x %.2f, speed %d\n", frame, static_cast<double>(ballObject.posX),
                        ballObject.speed);
            return 0;
        }
    }
    std::printf("roll: still rolling at speed %d after %u frames\n", ballObject.speed, opt.maxFrames);
    return 1;
}

int main(int argc, char **argv)
{
    RunnerOptions opt;
    if (!parseArgs(argc, argv, &opt))
        return usage();

    if (opt.padsFile && !loadPadScript(opt.padsFile))
        return 2;
    setupRecords(opt);
    if (opt.rollSpeed)
        return runRoll(opt);
    std::printf("match_runner seed %u fps %d%s frames %u\n", opt.seed, opt.fps, opt.fast ? " fast" : "",
                opt.maxFrames);
    std::printf("teams: %s v %s\n", s_teamNames[0], s_teamNames[1]);
    std::printf("trace:\n");

    uint8_t last[3] = {255, 255, 255};
    size_t padNext = 0;
    for (uint32_t frame = 1; frame <= opt.maxFrames; frame++) {
        padScriptApply(frame, &padNext);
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
