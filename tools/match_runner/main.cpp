// match_runner: plays a match without drawing and prints what happened.
//
//   match_runner [--seed N] [--max-frames N] [--hash-every N] [--fps 60|50] [--fast]
//                [--pads FILE] [--script FILE] [--trace-actors LIST]
//                [--length N] [--extra-time] [--shootout] [--golden | --silver] [--match-type N]
//                [--install DIR]
//
// The teams come from the database of the install in DIR (its dat/ folder,
// read as the game reads it) with --install; without, from the generated
// database, which is kept in the user's cache folder after the first run so
// that a run's time is the match's.
//
// It plays the match flow's part: sets up the records, the rules and two
// teams of the generated database with the set-up stand-in (the fixture
// options: match length, extra time, shoot-out, the golden or silver goal,
// the match type), seeds the match random channel from --seed, and calls
// mtMatchTick frame by frame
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
// --script FILE plays a scenario: actor places, states and targets, the
// ball, its owner and a kick, controller slots and pads, the phase (the
// line grammar is in script.h).  With a script, while the match scene's
// phase has no handler yet, each frame also runs a stand-in frame of play
// (the actor update, then the ball step).  A bad line exits with status 2
// naming its line.  --trace-actors LIST prints, every frame, each listed
// actor's state, motion, place, speed and input words with the ball
// (trace.h).
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <string>

#include "prg/match/ball.h"
#include "prg/match/hash.h"
#include "prg/match/match.h"
#include "prg/match/match_random.h"
#include "prg/match/pads.h"
#include "prg/match/squad.h"
#include "prg/match/standin/setup.h"
#include "prg/motion/actor.h"
#include "prg/match/standin/standin.h"
#include "tools/match_runner/runner_setup.h"
#include "tools/match_runner/script.h"
#include "tools/match_runner/trace.h"
#include "tools/tool_usage.h"

struct RunnerOptions {
    uint32_t seed = 1;
    uint32_t maxFrames = 18000;
    uint32_t hashEvery = 0;
    int      fps = 60;
    int      fast = 0;
    const char *padsFile = nullptr;
    const char *scriptFile = nullptr;
    const char *traceList = nullptr;
    const char *install = nullptr;
    StandinSetupOptions fixture = standinSetupDefaults();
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

static bool parseUint(const char *s, uint32_t *out)
{
    char *end = nullptr;
    unsigned long v = std::strtoul(s, &end, 10);
    if (!s[0] || *end || v > 0xffffffffUL)
        return false;
    *out = static_cast<uint32_t>(v);
    return true;
}

static const char USAGE[] =
    "usage: match_runner [--seed N] [--max-frames N] [--hash-every N] [--fps 60|50] [--fast]\n"
    "                    [--pads FILE] [--script FILE] [--trace-actors all|ID,ID...]\n"
    "                    [--length N] [--extra-time] [--shootout]\n"
    "                    [--golden | --silver] [--match-type N] [--install DIR]\n";

static bool parseArgs(int argc, char **argv, RunnerOptions *opt)
{
    for (int i = 1; i < argc; i++) {
        const char *a = argv[i];
        uint32_t v = 0;
        if (!std::strcmp(a, "--fast")) {
            opt->fast = 1;
            continue;
        }
        if (!std::strcmp(a, "--extra-time")) {
            opt->fixture.extraTimeOn = 1;
            continue;
        }
        if (!std::strcmp(a, "--shootout")) {
            opt->fixture.shootoutOn = 1;
            continue;
        }
        if (!std::strcmp(a, "--golden") || !std::strcmp(a, "--silver")) {
            uint8_t rule = a[2] == 'g' ? 1 : 2;
            if (opt->fixture.goalRuleExtraTime && opt->fixture.goalRuleExtraTime != rule)
                return false;   // one extra-time goal rule only
            opt->fixture.goalRuleExtraTime = rule;
            continue;
        }
        if (!std::strcmp(a, "--pads") && i + 1 < argc) {
            opt->padsFile = argv[++i];
            continue;
        }
        if (!std::strcmp(a, "--script") && i + 1 < argc) {
            opt->scriptFile = argv[++i];
            continue;
        }
        if (!std::strcmp(a, "--install") && i + 1 < argc) {
            opt->install = argv[++i];
            continue;
        }
        if (!std::strcmp(a, "--trace-actors") && i + 1 < argc) {
            opt->traceList = argv[++i];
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
        else if (!std::strcmp(a, "--length") && v <= 9)
            opt->fixture.matchLength = static_cast<uint8_t>(v);
        else if (!std::strcmp(a, "--match-type") && v <= 13)
            opt->fixture.matchType = v;
        else
            return false;
    }
    return true;
}

int main(int argc, char **argv)
{
    if (toolAskedHelp(argc, argv))
        return toolUsage(USAGE, true);
    RunnerOptions opt;
    std::vector<uint8_t> traceIds;
    if (!parseArgs(argc, argv, &opt))
        return toolUsage(USAGE, false);
    if (opt.traceList && !traceActorsParse(opt.traceList, &traceIds)) {
        std::fprintf(stderr, "match_runner: --trace-actors takes all or actor ids 0-22 separated by commas\n");
        return 2;
    }

    if (opt.padsFile && !loadPadScript(opt.padsFile))
        return 2;
    MatchScript script;
    if (opt.scriptFile) {
        std::string err;
        if (!scriptLoad(opt.scriptFile, &script, &err)) {
            std::fprintf(stderr, "match_runner: %s\n", err.c_str());
            return 2;
        }
    }
    RunnerSetup setup;
    setup.seed = opt.seed;
    setup.fps = opt.fps;
    setup.fast = opt.fast;
    setup.motions = opt.scriptFile != nullptr;
    setup.fixture = opt.fixture;
    setup.install = opt.install;
    if (!runnerSetup(setup))
        return 1;
    std::printf("match_runner seed %u fps %d%s frames %u\n", opt.seed, opt.fps, opt.fast ? " fast" : "",
                opt.maxFrames);
    const StandinSetupOptions &fx = opt.fixture;
    std::printf("fixture: length %u extra time %u shoot-out %u goal rule %u match type %u\n", fx.matchLength,
                fx.extraTimeOn, fx.shootoutOn, fx.goalRuleExtraTime, fx.matchType);
    std::printf("teams: %s v %s\n", runnerTeamName(0), runnerTeamName(1));
    std::printf("trace:\n");

    bool scripted = opt.scriptFile != nullptr;
    if (scripted) {
        runnerActorsShow();
        runnerPhaseStandIn(1);
        scriptApply(&script, 0);
    }
    uint8_t last[3] = {255, 255, 255};
    size_t padNext = 0;
    for (uint32_t frame = 1; frame <= opt.maxFrames; frame++) {
        padScriptApply(frame, &padNext);
        if (scripted)
            scriptApply(&script, frame);
        mtMatchTick();
        standinHudPoll();
        const uint8_t *now = mtPhaseStateGet();
        if (std::memcmp(now, last, 3) != 0) {
            std::printf("  frame %u: scene %u phase %u step %u\n", frame, now[0], now[1], now[2]);
            std::memcpy(last, now, 3);
        }
        traceActorsPrint(stdout, frame, traceIds);
        if (opt.hashEvery && frame % opt.hashEvery == 0)
            std::printf("hash frame %u: %016" PRIx64 "\n", frame, mtStateHash());
        if (gameSettings.matchEnded)
            break;
    }
    std::printf("period %u, frames left %u of %u, added %d, roll divisor %g\n", gameSettings.currentPeriod,
                matchState.periodFramesLeft, gameSettings.periodLengthFrames, matchState.addedTimeFrames,
                static_cast<double>(ballObject.rollDivisor));
    for (int id = 1; id <= 22; id += 11) {
        const PlayerObject *p = &motPlayers[id];
        const MatchPlayerRecord *rec = mtPlayerRecordOf(p);
        std::printf("player %d: team %u slot %u db %u stamina %u top speed %d\n", id, p->team, p->squadSlot,
                    p->dbPlayerId, rec ? rec->stamina : 0u, p->topSpeed);
    }
    std::printf("match frame %u, random seed %08x\n", gameSettings.matchFrame, mtRandomSeedGet());
    std::printf("hash: %016" PRIx64 "\n", mtStateHash());
    return 0;
}
