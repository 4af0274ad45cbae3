// Scenario scripts: reading and checking the text (script.h).
#include "tools/match_runner/script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "prg/data/team_sheet.h"
#include "prg/match/ball/ball.h"
#include "prg/match/rules/foul.h"
#include "prg/match/ball/kick.h"
#include "prg/match/core/match.h"
#include "prg/match/people/pads.h"
#include "prg/match/standin/stand_states.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/restart/restart_phases.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "plat/plat_sys.h"

namespace {

// One row of the command table: the word a script uses, the command it selects and the inclusive
// range of argument counts. parseLine finds the row by name, checks the count against it, and only
// then converts the arguments and hands them to checkArgs for their values.
struct CommandForm {
    const char   *name;
    ScriptCommand cmd;
    int           minArgs, maxArgs;
};

// No maxArgs here may exceed the 12 entries of ScriptLine::arg, since parseLine fills the array
// relying on this limit alone; the widest row is pad with 11. A new command needs a row here, a
// case in checkArgs and a case in applyLine.
const CommandForm s_commands[] = {
    {"place", SC_PLACE, 3, 4},  {"state", SC_STATE, 2, 4}, {"target", SC_TARGET, 3, 3}, {"speed", SC_SPEED, 2, 3},
    {"live", SC_LIVE, 2, 2},    {"ball", SC_BALL, 2, 3},   {"kick", SC_KICK, 2, 4},     {"owner", SC_OWNER, 1, 1},
    {"slot", SC_SLOT, 4, 5},    {"pad", SC_PAD, 3, 11},     {"phase", SC_PHASE, 1, 2},
    {"targets", SC_TARGETS, 2, 2},  {"foul", SC_FOUL, 7, 7},
    {"pass", SC_PASS, 2, 2},        {"motion", SC_MOTION, 2, 3},    {"sub", SC_SUB, 3, 4},
    {"chasers", SC_CHASERS, 3, 3},
    {"tactic", SC_TACTIC, 2, 2},    {"control", SC_CONTROL, 2, 2},
    {"height", SC_HEIGHT, 2, 2},    {"clock", SC_CLOCK, 2, 2},
};

// Accepts a token only if the whole of it is a number, and leaves *out untouched otherwise.
bool parseNumber(const std::string &s, double *out)
{
    // strtod converts nothing in an empty string and leaves end on its terminator, which would
    // pass as 0. This test is what refuses "p" and "p5.", whose phase or step is empty.
    if (s.empty())
        return false;
    char *end = nullptr;
    // Unsigned hex is read as a whole number of at most 32 bits, so 0x1.8 is refused at its point.
    // A bare "0x" falls through to strtod, which stops at the x and fails the end test.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        unsigned long long v = std::strtoull(s.c_str(), &end, 16);
        // A value too long for strtoull comes back as its maximum, so the limit test refuses
        // overflow as well.
        if (*end || v > 0xffffffffull)
            return false;
        *out = static_cast<double>(v);
        return true;
    }
    double v = std::strtod(s.c_str(), &end);
    // strtod also reads "inf" and "nan", and gives infinity for a decimal that overflows; none of
    // these may reach the range checks or the casts in applyLine.
    if (*end || !std::isfinite(v))
        return false;
    *out = v;
    return true;
}

// Both bounds are inclusive. A double holds each 32-bit whole number exactly, so the comparison
// loses nothing even at 0xffffffff.
bool isWhole(double v, double lo, double hi) { return v == std::floor(v) && v >= lo && v <= hi; }
bool isCoord(double v) { return v >= -SCRIPT_COORD_MAX && v <= SCRIPT_COORD_MAX; }
// Arguments first..argc-1 (at most `count` of them) are coordinates.
bool coords(const ScriptLine &l, int first, int count)
{
    // Stopping at argc lets an omitted optional argument pass: "kick 9000 0" has argc 2, so a
    // check from index 2 looks at nothing and succeeds.
    for (int i = first; i < l.argc && i < first + count; i++)
        if (!isCoord(l.arg[i]))
            return false;
    return true;
}

// Fills either frame, or byPhase with phase and step. A frame number leaves byPhase alone and so
// relies on the caller having zeroed the line.
bool parseWhen(const std::string &s, ScriptLine *l)
{
    if (!s.empty() && s[0] == 'p') {
        std::string rest = s.substr(1);
        // The first point divides phase from step: "p12.3" gives phase 12 and step 3. With no
        // point, substr takes the whole rest and st keeps its -1, which phaseDue takes as any
        // step.
        size_t dot = rest.find('.');
        double p = 0, st = -1;
        if (!parseNumber(rest.substr(0, dot), &p) || !isWhole(p, 0, MT_PHASE_COUNT - 1))
            return false;
        if (dot != std::string::npos && (!parseNumber(rest.substr(dot + 1), &st) || !isWhole(st, 0, 255)))
            return false;
        l->byPhase = 1;
        l->phase = static_cast<int16_t>(p);
        l->step = static_cast<int16_t>(st);
        return true;
    }
    double f = 0;
    if (!parseNumber(s, &f) || !isWhole(f, 0, 0xffffffffu))
        return false;
    l->frame = static_cast<uint32_t>(f);
    return true;
}

// Range checks of the whole-number arguments, by command.
const char *checkArgs(const ScriptLine &l)
{
    // applyLine casts these values to narrow integers and uses several as array indexes without
    // testing them again, so the ranges have to be enforced here. Optional arguments are tested
    // only when argc says they were given.
    const double *a = l.arg;
    auto actor = [](double v) { return isWhole(v, 0, MOT_ACTOR_COUNT - 1); };
    switch (l.cmd) {
    case SC_PLACE:
        if (!actor(a[0]))
            return "actor id 0-22 expected";
        if (!coords(l, 1, 2))
            return "coordinates -65536 to 65536 expected";
        if (l.argc > 3 && !isWhole(a[3], 0, 65535))
            return "facing 0-65535 expected";
        return nullptr;
    case SC_MOTION:
        if (!actor(a[0]) || !isWhole(a[1], 0, 2047) || (l.argc > 2 && !isWhole(a[2], 0, 255)))
            return "actor id 0-22, motion 0-2047 and contact frame 0-255 expected";
        return nullptr;
    case SC_STATE:
        if (!actor(a[0]) || !isWhole(a[1], 0, 255))
            return "actor id 0-22 and state 0-255 expected";
        if ((l.argc > 2 && !isWhole(a[2], 0, 65535)) || (l.argc > 3 && !isWhole(a[3], 0, 65535)))
            return "sub-state and pending state 0-65535 expected";
        return nullptr;
    case SC_TARGET:
        if (!coords(l, 1, 2))
            return "coordinates -65536 to 65536 expected";
        return actor(a[0]) ? nullptr : "actor id 0-22 expected";
    case SC_SPEED:
        if (!actor(a[0]) || !isWhole(a[1], -65536, 65536) || (l.argc > 2 && !isWhole(a[2], 0, 65535)))
            return "actor id, speed and heading 0-65535 expected";
        return nullptr;
    case SC_LIVE:
        return actor(a[0]) && isWhole(a[1], 0, 1) ? nullptr : "actor id and 0 or 1 expected";
    case SC_BALL:
        return coords(l, 0, 3) ? nullptr : "coordinates -65536 to 65536 expected";
    case SC_KICK:
        if (l.argc > 3 && !actor(a[3]))
            return "kicker: actor id 0-22 expected";
        if (!coords(l, 2, 1))
            return "vertical speed -65536 to 65536 expected";
        return isWhole(a[0], 0, RUNNER_BALL_SPEED_MAX) && isWhole(a[1], 0, 65535)
                   ? nullptr
                   : "speed 0-200000 and direction 0-65535 expected";
    case SC_OWNER:
        return actor(a[0]) ? nullptr : "actor id 0-22 expected";
    case SC_SLOT:
        // The port may be one higher here than on a pad line: a slot only stores the number, while
        // applyPad indexes mtPadPorts with it.
        if (!isWhole(a[0], 0, MT_PAD_SLOTS - 1) || !isWhole(a[1], 0, MT_PAD_PORTS) || !isWhole(a[2], 0, 1) ||
            !actor(a[3]) || (l.argc > 4 && !isWhole(a[4], 0, 9)))
            return "slot 0-7, port 0-8, team 0-1, actor 0-22 [style 0-9] expected";
        return nullptr;
    case SC_PAD:
        // The table admits any count from 3 to 11, but stick bytes come in groups of four, so only
        // none, four or eight of them pass. Eight fill buttons[8] to buttons[15] of the port.
        if (l.argc != 3 && l.argc != 7 && l.argc != 11)
            return "PORT HELD PRESSED [B8 B9 B10 B11 [B12 B13 B14 B15]] expected";
        if (!isWhole(a[0], 0, MT_PAD_PORTS - 1) || !isWhole(a[1], 0, 0xffffffffu) || !isWhole(a[2], 0, 0xffffffffu))
            return "port 0-7 and two words expected";
        for (int i = 3; i < l.argc; i++)
            if (!isWhole(a[i], 0, 255))
                return "stick bytes 0-255 expected";
        return nullptr;
    case SC_PHASE:
        if (!isWhole(a[0], 0, MT_PHASE_COUNT - 1) || (l.argc > 1 && !isWhole(a[1], 0, 255)))
            return "phase 0-26 and step 0-255 expected";
        return nullptr;
    case SC_TARGETS:
        return isWhole(a[0], 0, 0xffffffffu) && isWhole(a[1], 0, 100000) ? nullptr
                                                                         : "seed and period 0-100000 expected";
    case SC_FOUL:
        if (!isWhole(a[0], 1, 22) || !isWhole(a[1], 1, 22) || !isWhole(a[2], 1, 4) || !isWhole(a[3], 0, 3) ||
            !isWhole(a[6], 1, 255) || !coords(l, 4, 2))
            return "players 1-22, kind 1-4, restart 0-3, coordinates -65536 to 65536 and delay 1-255 expected";
        return nullptr;
    case SC_SUB:
        return isWhole(a[0], 0, 1) && isWhole(a[1], 0, 31) && isWhole(a[2], 0, 31) && a[1] != a[2] &&
                       (l.argc < 4 || isWhole(a[3], 0, 3))
                   ? nullptr
                   : "team 0-1, two different record slots 0-31 and level 0-3 expected";
    case SC_PASS:
        return isWhole(a[0], 1, 22) && isWhole(a[1], 1, 22) && a[0] != a[1] ? nullptr
                                                                              : "two different players 1-22 expected";
    case SC_CHASERS:
        return isWhole(a[0], 0, 1) && isWhole(a[1], 0, 22) && isWhole(a[2], 0, 22)
                   ? nullptr
                   : "side 0-1 and two actor ids 0-22 expected";
    case SC_TACTIC:
        return isWhole(a[0], 0, MT_TACTIC_COUNT - 1) && isWhole(a[1], -65536, 65536)
                   ? nullptr
                   : "tactic item 0-11 and a value expected";
    case SC_CONTROL:
        return isWhole(a[0], 1, 22) && isWhole(a[1], 0, 2) ? nullptr : "player 1-22 and control kind 0-2 expected";
    case SC_HEIGHT:
        // applyLine stores the height less 148 in the top six bits of a word: 148 becomes 0 and
        // 211 becomes 63, the largest value that fits.
        return isWhole(a[0], 1, 22) && isWhole(a[1], 148, 211) ? nullptr : "player 1-22 and a height 148-211 expected";
    case SC_CLOCK:
        // The added time is kept as an int16_t, hence the limit of 32767.
        return isWhole(a[0], 0, 0xffffffffu) && isWhole(a[1], 0, 32767)
                   ? nullptr
                   : "frames of regular time left and added frames 0-32767 expected";
    }
    // Reached only by a command without a case above, whose arguments would then be accepted
    // unchecked.
    return nullptr;
}

// Returns true with *empty set for a blank or comment-only line, and false with the reason in *why
// for a bad one.
bool parseLine(const std::string &raw, ScriptLine *l, bool *empty, std::string *why)
{
    std::string text = raw.substr(0, raw.find('#'));
    std::istringstream in(text);
    std::vector<std::string> tok;
    // Extraction skips all white space, so indentation, tabs and the carriage return of a CRLF
    // line end do no harm.
    for (std::string t; in >> t;)
        tok.push_back(t);
    *empty = tok.empty();
    if (tok.empty())
        return true;
    if (tok.size() < 2) {
        *why = "expected WHEN COMMAND ARGS";
        return false;
    }
    if (!parseWhen(tok[0], l)) {
        *why = "WHEN must be a frame number or pP[.S]";
        return false;
    }
    const CommandForm *form = nullptr;
    for (const CommandForm &c : s_commands)
        if (tok[1] == c.name)
            form = &c;
    if (!form) {
        *why = "unknown command '" + tok[1] + "'";
        return false;
    }
    // WHEN and the command word are not arguments: "0 ball 100 200" has four tokens and n is 2.
    int n = static_cast<int>(tok.size()) - 2;
    // This has to come before the conversion loop, which writes n entries of arg.
    if (n < form->minArgs || n > form->maxArgs) {
        *why = std::string("wrong number of arguments for ") + form->name;
        return false;
    }
    l->cmd = form->cmd;
    l->argc = n;
    for (int i = 0; i < n; i++) {
        if (!parseNumber(tok[2 + i], &l->arg[i])) {
            *why = "bad number '" + tok[2 + i] + "'";
            return false;
        }
    }
    if (const char *bad = checkArgs(*l)) {
        *why = bad;
        return false;
    }
    return true;
}

}  // namespace

bool scriptParse(const std::string &text, MatchScript *out, std::string *err)
{
    out->lines.clear();
    std::istringstream in(text);
    int lineNo = 0;
    for (std::string raw; std::getline(in, raw);) {
        lineNo++;
        // Zeroing matters: byPhase 0 marks a frame line, and done 0 lets a phase line fire.
        ScriptLine l = {};
        l.lineNo = lineNo;
        bool empty = false;
        std::string why;
        if (!parseLine(raw, &l, &empty, &why)) {
            *err = "line " + std::to_string(lineNo) + ": " + why;
            // Lines already accepted are dropped, so a refused script leaves nothing to play.
            out->lines.clear();
            return false;
        }
        // Lines keep their order in the text, and scriptApply walks them in that order, so of two
        // lines due at the same frame the later one has the last word.
        if (!empty)
            out->lines.push_back(l);
    }
    return true;
}

bool runnerReadTextFile(const char *path, std::string *text, std::string *err)
{
    uint8_t *bytes = nullptr;
    size_t size = 0;
    if (!platReadRegularFile(path, RUNNER_TEXT_MAX_BYTES, &bytes, &size)) {
        char why[512];
        // errno is passed on straight after the failed read, before another call can change it.
        platFileRefusal(why, sizeof why, path, errno, RUNNER_TEXT_MAX_BYTES);
        *err = why;
        return false;
    }
    // The text takes its own copy, so the buffer, which this function must release, can go at
    // once.
    text->assign(reinterpret_cast<const char *>(bytes), size);
    delete[] bytes;
    return true;
}

bool scriptLoad(const char *path, MatchScript *out, std::string *err)
{
    std::string text;
    if (!runnerReadTextFile(path, &text, err))
        return false;
    if (!scriptParse(text, out, err)) {
        *err = std::string(path) + " " + *err;
        return false;
    }
    return true;
}
