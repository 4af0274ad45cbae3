// Scenario scripts of the match runner.
//
// One command a line: WHEN COMMAND ARGS.  '#' starts a comment; numbers are
// decimal, or hex with 0x; coordinates may have a fraction.  WHEN is
//   N       a displayed frame: the line applies just before frame N is
//           played (0: at set-up, before frame 1);
//   pP      the first time the match is in phase P (checked after each
//           frame), applied before the next frame;
//   pP.S    the same for phase P at step S.
// Commands:
//   place ID X Z [FACING]         actor ID at (X, Z); FACING also sets heading
//   state ID STATE [SUB [PEND]]   action state, sub-state and pending state
//   target ID X Z                 AI movement target
//   speed ID SPEED [HEADING]
//   live ID 0|1                   the actor's motion instance is shown
//   ball X Z [Y]                  the ball at rest there, its path predicted
//   kick SPEED DIR [VERT [KICKER]] the ball moving: speed, Angle16, vertical speed;
//                                 KICKER touched it last (a kick, touch counter 0)
//   owner ID                      ball owner (0 none)
//   slot N PORT TEAM ACTOR [STYLE]  controller slot N drives ACTOR from PORT
//   pad PORT HELD PRESSED [B8 B9 B10 B11 [B12 B13 B14 B15]]
//                                 controller port words, the movement stick
//                                 and the second stick
//   phase P [S]                   the match scene, phase P, step S, no offside
//                                 call and no foul pending
//   targets SEED PERIOD           the team stand-in moves the twenty outfield
//                                 players' targets every PERIOD frames (0 off)
//   foul OFFENDER VICTIM KIND RESTART X Z DELAY
//                                 a foul as the tackle code records it: players
//                                 1-22, kind 1-4, restart 0-3, the spot, and
//                                 the referee's delay 1-255 frames
//   pass PASSER RECEIVER          the passer plays the ball along the ground to
//                                 the receiver; offside is judged as at a pass
//   sub TEAM ON OFF [LEVEL]       queues a substitution on team 0/1's sheet: record
//                                 slot ON comes on for slot OFF (0-31) at the
//                                 next restart; LEVEL 0-3 sets the incoming
//                                 player's featured level (3 gets the scene)
//   chasers SIDE FIRST SECOND      the side's nearest player to the ball and its
//                                 chaser, as the team AI names them (0 none)
//   height ID CM                  player ID (1-22) is CM (148-211) tall: his
//                                 record's height field, for scenarios measured
//                                 for one body
//   clock LEFT ADDED              the period's clock: LEFT frames of its regular
//                                 time to run, then ADDED frames of added time
//                                 (announced); LEFT 0 has the added time running
//   motion ID M [CONTACT]         the actor's clip M from its start; CONTACT is
//                                 the frame of its ball contact, and the
//                                 dribble's directions take his facing (the
//                                 fields a dribble's entry sets)
// A bad line is refused with its line number and the script is not played.
// A scripted match starts with the 23 actors shown, standing in motion 0 of
// the loaded motion catalogue.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum ScriptCommand : uint8_t {
    SC_PLACE, SC_STATE, SC_TARGET, SC_SPEED, SC_LIVE, SC_BALL, SC_KICK, SC_OWNER, SC_SLOT, SC_PAD, SC_PHASE, SC_TARGETS,
    SC_FOUL, SC_PASS, SC_MOTION, SC_SUB, SC_CHASERS, SC_TACTIC, SC_CONTROL,
    SC_HEIGHT, SC_CLOCK,
};

// The runner's text inputs (scripts and pad files) are read whole and
// refused past this size, before any of them is read.
const uint64_t RUNNER_TEXT_MAX_BYTES = 8u << 20;
// The largest coordinate or vertical speed a script may give: about four
// times the pitch's half length, so any sum the match makes of it stays
// far inside its integer ranges.
const double SCRIPT_COORD_MAX = 65536.0;
// The fastest ball a script or --roll may set (a hard shot is about 30000).
const uint32_t RUNNER_BALL_SPEED_MAX = 200000;

struct ScriptLine {
    int           lineNo;
    uint8_t       byPhase;     // 0: at frame `frame`; 1: at phase/step
    uint32_t      frame;
    int16_t       phase;       // by phase: phase P
    int16_t       step;        // -1: any step
    uint8_t       done;        // a phase line fires once
    ScriptCommand cmd;
    int           argc;
    double        arg[12];
};

struct MatchScript {
    std::vector<ScriptLine> lines;
};

// Parses a script text; false with "line N: reason" in *err on the first
// bad line.
bool scriptParse(const std::string &text, MatchScript *out, std::string *err);
// Reads and parses a file; the error names the file.
// Reads a runner text file (a script, a pad file) whole, refusing one past
// RUNNER_TEXT_MAX_BYTES or not a regular file with the reason in *err.
bool runnerReadTextFile(const char *path, std::string *text, std::string *err);
bool scriptLoad(const char *path, MatchScript *out, std::string *err);
// Applies the lines due before displayed frame `frame` (frame lines of that
// frame, phase lines whose phase is current and that have not fired).
void scriptApply(MatchScript *script, uint32_t frame);
// The ball at rest at (x, y, z) with its path predicted.
void runnerBallAtRest(float x, float y, float z);
