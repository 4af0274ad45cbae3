// The match runner's command line: numeric options with their ranges, text
// options kept as given, flags, and the checks between options.
#include "tools/match_runner/runner_options.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/cmdline.h"
#include "prg/match/core/records.h"
#include "prg/match/present/turf.h"
#include "tools/match_runner/restore_check.h"
#include "tools/match_runner/script.h"

// Reads the whole string as a decimal number and writes *out only on success. It checks the form
// alone; parseNumber applies each option's own range afterwards.
static bool parseUint(const char *s, uint32_t *out)
{
    char *end = nullptr;
    unsigned long v = std::strtoul(s, &end, 10);
    // Three refusals in one: an empty string, which strtoul would turn into 0; anything left after
    // the digits, so "12a" stops at 'a'; and a value that does not fit 32 bits. The last is tested
    // on the wide result, before the cast could cut it: where unsigned long has 64 bits,
    // 4294967296 is refused instead of becoming 0.
    if (!s[0] || *end || v > 0xffffffffUL)
        return false;
    *out = static_cast<uint32_t>(v);
    return true;
}

// Kept by hand next to the parse: nothing ties this text to the option tables below, so a new
// option or a changed value form has to be written here as well.
const char RUNNER_USAGE[] =
    "usage: match_runner [--seed N] [--max-frames N] [--hash-every N] [--fps 60|50] [--fast]\n"
    "                    [--pads FILE] [--length N] [--extra-time] [--shootout]\n"
    "                    [--golden | --silver] [--match-type N] [--presentation N]\n"
    "                    [--stop-on-phase P] [--stall-frames N]\n"
    "                    [--script FILE] [--trace-actors all|ID,ID...] [--trace restarts]\n"
    "                    [--roll SPEED]\n"
    "                    [--matches N [--check] [--jobs N]] [--cpu-matches N] [--level N] [--events] [--stats]\n"
    "                    [--restore-check N[:M]]\n"
    "                    [--act | --idle] [--no-referee] [--no-injuries] [--one-team] [--install DIR] [--effects | "
    "--no-effects]\n"
    "                    [--net host|client --net-log FILE] [--commentary LANGUAGE]\n"
    "       match_runner --serve\n";

// A numeric option: its accepted range, and what a refused value is told.
struct NumberOption {
    // The full spelling with its dashes. runnerParseArgs finds the row by it, and setNumber
    // compares the same string again to pick the field.
    const char *name;
    uint32_t    lo, hi;
};

// Both ends of a range are accepted. A row here needs its branch in setNumber, or the value is
// parsed and then dropped without a word; to be usable in a batch, the option must also stand in
// that batch's list further down. The lower bound of 1 for --matches and --cpu-matches lets 0 in
// those fields mean "not given".
static const NumberOption kNumberOptions[] = {
    {"--seed", 0, 0xffffffffu},      {"--max-frames", 0, 0xffffffffu}, {"--hash-every", 0, 0xffffffffu},
    {"--stall-frames", 1, 0xffffffffu}, {"--stop-on-phase", 0, MT_PHASE_COUNT - 1},
    {"--fps", 50, 60},               {"--length", 0, 5},               {"--match-type", 0, 13},
    {"--roll", 1, RUNNER_BALL_SPEED_MAX},       {"--matches", 1, 0xffffffffu},    {"--jobs", 1, 64},
    {"--cpu-matches", 1, 0xffffffffu}, {"--level", 0, 6},              {"--presentation", 0, 255},
    {"--commentary", 0, 5},
};

// Expects a value already checked against its row, which is what makes the narrowing casts
// lossless: --presentation stops at 255, the most a uint8_t holds, and a wider range would wrap
// 256 to 0. An option given twice keeps its last value.
static void setNumber(RunnerOptions *opt, const char *name, uint32_t v)
{
    if (!std::strcmp(name, "--seed"))
        opt->seed = v;
    else if (!std::strcmp(name, "--commentary"))
        opt->commentary = int32_t(v);
    else if (!std::strcmp(name, "--max-frames"))
        opt->maxFrames = v;
    else if (!std::strcmp(name, "--hash-every"))
        opt->hashEvery = v;
    else if (!std::strcmp(name, "--stall-frames"))
        opt->stallFrames = v;
    else if (!std::strcmp(name, "--stop-on-phase"))
        opt->stopOnPhase = static_cast<int32_t>(v);
    else if (!std::strcmp(name, "--fps"))
        opt->fps = static_cast<int>(v);
    else if (!std::strcmp(name, "--length"))
        opt->fixture.matchLength = static_cast<uint8_t>(v);
    else if (!std::strcmp(name, "--match-type"))
        opt->fixture.matchType = v;
    else if (!std::strcmp(name, "--roll"))
        opt->rollSpeed = v;
    else if (!std::strcmp(name, "--matches"))
        opt->matches = v;
    else if (!std::strcmp(name, "--jobs"))
        opt->jobs = v;
    else if (!std::strcmp(name, "--cpu-matches"))
        opt->cpuMatches = v;
    else if (!std::strcmp(name, "--level"))
        opt->fixture.cpuLevel = static_cast<uint8_t>(v);
    else if (!std::strcmp(name, "--presentation"))
        opt->fixture.presentation = static_cast<uint8_t>(v);
}

// One numeric option and its value at argv[*i + 1]: 0 when taken, else the
// usage status after a line naming the option and why.
static int parseNumber(const NumberOption &o, int argc, char **argv, int *i, RunnerOptions *opt)
{
    // *i still stands on the option here, so its value would be the next argument.
    if (*i + 1 >= argc)
        return toolMissingValue("match_runner", o.name);
    // Moves the caller's index onto the value, so that the loop's own i++ goes on to the next
    // option and does not take the value for one.
    const char *text = argv[++*i];
    uint32_t v = 0;
    if (!parseUint(text, &v))
        return toolRefuse("match_runner", "%s %s: not a whole number", o.name, text);
    // Comes before the range test because 50 to 60 alone would let 55 through; this way 55 and 70
    // get the same message.
    if (!std::strcmp(o.name, "--fps") && v != 60 && v != 50)
        return toolRefuse("match_runner", "--fps %s: must be 60 or 50", text);
    if (v < o.lo || v > o.hi)
        return toolRefuse("match_runner", "%s %s: must be %u to %u", o.name, text, o.lo, o.hi);
    setNumber(opt, o.name, v);
    return 0;
}

// Options with a text value, kept as given.
static const char **textOption(RunnerOptions *opt, const char *a)
{
    // Hands back the address of the field to fill, so the caller does the missing-value check once
    // for all text options. Fields receive the argv pointer itself, not a copy, so argv has to
    // outlive the options.
    if (!std::strcmp(a, "--pads"))
        return &opt->padsFile;
    if (!std::strcmp(a, "--script"))
        return &opt->scriptFile;
    if (!std::strcmp(a, "--net"))
        return &opt->netMode;
    if (!std::strcmp(a, "--net-log"))
        return &opt->netLog;
    if (!std::strcmp(a, "--install"))
        return &opt->install;
    if (!std::strcmp(a, "--trace-actors"))
        return &opt->traceList;
    return nullptr;
}

// Options without a value; false when a is none of them.
static bool flagOption(RunnerOptions *opt, const char *a)
{
    // The one flag that sets a global and not a field of opt, so it holds from the moment it is
    // parsed, even if a later argument is refused. --effects writes a separate field and does not
    // undo it.
    if (!std::strcmp(a, "--no-effects"))
        turfOff = 1;
    else if (!std::strcmp(a, "--effects"))
        opt->effects = 1;
    else if (!std::strcmp(a, "--fast"))
        opt->fast = 1;
    else if (!std::strcmp(a, "--events"))
        opt->events = true;
    else if (!std::strcmp(a, "--stats"))
        opt->stats = true;
    else if (!std::strcmp(a, "--no-referee"))
        opt->fixture.refereeOn = 0;
    else if (!std::strcmp(a, "--no-injuries"))
        opt->fixture.injuriesOn = 0;
    else if (!std::strcmp(a, "--one-team"))
        opt->oneTeam = true;
    else if (!std::strcmp(a, "--act"))
        opt->act = true;
    else if (!std::strcmp(a, "--idle"))
        opt->idle = true;
    else if (!std::strcmp(a, "--check"))
        opt->check = true;
    else if (!std::strcmp(a, "--extra-time"))
        opt->fixture.extraTimeOn = 1;
    else if (!std::strcmp(a, "--shootout"))
        opt->fixture.shootoutOn = 1;
    else if (!std::strcmp(a, "--golden") || !std::strcmp(a, "--silver"))
        opt->fixture.goalRuleExtraTime = a[2] == 'g' ? 1 : 2;
    else
        return false;
    return true;
}

// What each batch takes of the command line: anything else given with it
// would be ignored, so it is refused by name.
static const char *const kMatchesTakes[] = {"--matches",    "--seed",       "--fps",         "--max-frames",
                                            "--stall-frames", "--extra-time", "--shootout",   "--golden",
                                            "--silver",     "--length",     "--match-type",  "--presentation",
                                            "--level",      "--no-referee", "--no-injuries", "--act",
                                            "--check",      "--jobs",       "--install",     "--one-team",
                                            "--no-effects", "--commentary"};
// --matches is absent, so giving both batch options is refused.
static const char *const kCpuMatchesTakes[] = {"--cpu-matches", "--seed", "--fps", "--max-frames",
                                               "--level",       "--install", "--no-effects"};

// The array is taken by reference so that its length comes from the initializer: a list can grow
// without a count to keep in step.
template <size_t N>
static bool listed(const char *const (&list)[N], const char *a)
{
    for (const char *t : list)
        if (!std::strcmp(t, a))
            return true;
    return false;
}

// The options given that the run they are given to would not use.
static int refuseUnused(const RunnerOptions &opt, const std::vector<const char *> &given)
{
    // Walks the options in command-line order, so the first unusable one is named: "--matches 10
    // --script f" is refused for --script.
    for (const char *a : given) {
        if (opt.cpuMatches && !listed(kCpuMatchesTakes, a))
            return toolRefuse("match_runner", "%s: not taken by --cpu-matches", a);
        if (!opt.cpuMatches && opt.matches && !listed(kMatchesTakes, a))
            return toolRefuse("match_runner", "%s: not taken by --matches", a);
        // A single run has no list of its own; just the two options that shape a --matches batch
        // are turned away.
        if (!opt.cpuMatches && !opt.matches && (!std::strcmp(a, "--check") || !std::strcmp(a, "--jobs")))
            return toolRefuse("match_runner", "%s: needs --matches", a);
    }
    return 0;
}

// 0 when the command line is taken, else the usage status after one line
// on stderr naming the argument and why.
int runnerParseArgs(int argc, char **argv, RunnerOptions *opt)
{
    // Both are remembered because goalRuleExtraTime holds one rule, 1 for golden and 2 for silver:
    // after "--silver --golden" it reads 1 and the clash could no longer be seen.
    bool golden = false, silver = false;
    std::vector<const char *> given;   // the options given, without their values
    for (int i = 1; i < argc; i++) {
        const char *a = argv[i];
        golden |= !std::strcmp(a, "--golden");
        silver |= !std::strcmp(a, "--silver");
        // Recorded before it is recognised; an unknown name leaves the function before the list is
        // used.
        given.push_back(a);
        if (flagOption(opt, a))
            continue;
        if (const char **text = textOption(opt, a)) {
            if (i + 1 >= argc)
                return toolMissingValue("match_runner", a);
            *text = argv[++i];
            continue;
        }
        if (!std::strcmp(a, "--restore-check")) {
            if (i + 1 >= argc)
                return toolMissingValue("match_runner", a);
            // The index moves first, so argv[i] in the refusal is the value and not the option.
            if (!restoreCheckParse(argv[++i], &opt->restoreSpan, &opt->restoreEvery))
                return toolRefuse("match_runner", "--restore-check %s: expects N or N:M (1 <= N <= M)", argv[i]);
            continue;
        }
        if (!std::strcmp(a, "--trace")) {
            if (i + 1 >= argc)
                return toolMissingValue("match_runner", a);
            if (std::strcmp(argv[++i], "restarts"))
                return toolRefuse("match_runner", "--trace %s: only 'restarts' is traced", argv[i]);
            opt->traceRestarts = 1;
            continue;
        }
        const NumberOption *number = nullptr;
        // Names in the table are unique, so running on after a match changes nothing.
        for (const NumberOption &o : kNumberOptions)
            if (!std::strcmp(a, o.name))
                number = &o;
        if (!number)
            return toolUnknownOption("match_runner", a);
        if (int status = parseNumber(*number, argc, argv, &i, opt))
            return status;
    }
    // Checks between options wait until the whole line is read, so order does not matter:
    // "--golden --extra-time" passes just as the reverse does. On a refusal, opt may already hold
    // the values taken so far.
    if (opt->act && opt->idle)
        return toolRefuse("match_runner", "--act and --idle exclude each other");
    if (golden && silver)
        return toolRefuse("match_runner", "--golden and --silver exclude each other");   // one extra-time goal rule
    // The rule decides goals of extra time: without it there are none.
    if ((golden || silver) && !opt->fixture.extraTimeOn)
        return toolRefuse("match_runner", "%s: needs --extra-time", golden ? "--golden" : "--silver");
    return refuseUnused(*opt, given);
}
