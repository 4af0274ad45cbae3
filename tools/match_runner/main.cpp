// match_runner: plays a match without drawing and prints what happened.
//
//   match_runner [--seed N] [--max-frames N] [--hash-every N] [--fps 60|50] [--fast]
//                [--pads FILE] [--length N] [--extra-time] [--shootout]
//                [--golden | --silver] [--match-type N]
//                [--stop-on-phase P] [--stall-frames N]
//                [--script FILE] [--trace-actors LIST] [--roll SPEED] [--matches N]
//                [--events] [--stats] [--restore-check N[:M]] [--act | --idle]
//                [--one-team] [--level N] [--install DIR] [--no-referee] [--no-injuries]
//   match_runner --serve
//
// The teams come from the database of the install in DIR (its dat/ folder,
// read as the game reads it) with --install; without, from the generated
// database.  The generated database and the motion catalogue are kept in
// cache files under $XDG_CACHE_HOME/touchline (or ~/.cache/touchline) after
// the first run (runner_cache.h).
// The same database plays the same match either way.
//
// It plays the match flow's part: sets up the records, the rules and two
// teams of the generated database with the set-up stand-in (the fixture
// options: match length, extra time, shoot-out, the golden or silver goal,
// the match type), seeds the match random channel from --seed, and calls
// mtMatchTick frame by frame with recording stand-ins for sound, camera,
// graphics, models and the HUD poller.  At the end of each period it plays
// the match flow's break: the shoot-out, the next period from the period
// start, or the end of the match.  It runs to the final whistle, or for
// --max-frames displayed frames, or until the match enters phase P
// (--stop-on-phase).
//
// Output is plain text: the phase trace (every change of scene, phase or
// step with its frame), per period the kick-off and whistle frames, the
// whistle's rule (or a deciding goal), the regular frames and the added time announced and
// played, the result, and the state hash every --hash-every frames and at
// the end.  The same options give the same output on every machine.  With
// --fast the runner sees the match after both ticks of a displayed frame,
// so a period's kick-off and whistle ticks, and with them the added frames
// played, may be read one tick late.
//
// Nothing waits silently: a match phase without a handler, or a scene,
// phase and step that stay unchanged for more than --stall-frames frames
// (3000 by default; open play in phase 1 excepted, the whistle bounds it),
// prints "stall: ..." and exits with status 3.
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
// line grammar is in script.h).  With a script, a match phase that has no
// handler yet runs a stand-in frame of play in its place (the actor update,
// then the ball step) instead of stalling.  A bad line exits with status 2
// naming its line.  --trace-actors LIST prints, every frame, each listed
// actor's state, motion, place, speed and input words with the ball
// (trace.h).  --trace restarts prints each restart's kind (its phase), spot
// and taker once the kick is set up, and the frame play resumed.
//
// --events prints the match's event log and --stats its team and player
// statistics at the end (report.h); the state hash covers both always.
//
// --restore-check N[:M] checks that a snapshot holds the whole simulation:
// every M frames (M = N when not given) it saves the match, plays N frames
// noting each frame's state hash record by record, restores, plays the same
// N frames again with the same script and pad input and compares frame by
// frame.  The first difference prints "restore check: mismatch at frame F
// in K records: NAMES" and exits with status 4.  The output is otherwise
// that of the plain run, with one closing line of the check.
//
// --act turns the acting puppets on: the players of open play go for the
// ball, hold their formation points, dribble, pass, shoot and sometimes
// foul (stand_states.h) until the action states and the AI are built.
// --idle leaves the ball to itself: the contact pass hands it to nobody
// but a dead ball's taker, so an untouched kick-off plays a whole match
// without a restart.
//
// Every run plays with the game's default options: the referee (actor 0)
// takes part, placed at every restart and following play in between, and
// players can be injured.  --no-referee leaves the referee out and
// --no-injuries turns injuries off, in every kind of run (for tests).
//
// --roll SPEED (1-200000) plays no match: it puts the ball rolling from the
// centre spot at SPEED, steps the ball alone (the real ball's step, once a frame) until
// it comes to rest or --max-frames pass, and prints the frame and place where
// it stopped.  It checks the ball's rolling constants as the runner sets them.
//
// --level N sets the computer level the computer players play at (0-6; the
// game options' default 2 when not given), in every kind of run.
//
// --matches N plays N whole matches of the computer AI (the acting puppets
// with --act), seeds --seed,
// --seed + 1, ..., one team of the database on both sides (match_table.h),
// and prints a line per match (result, fouls, cards, restarts by kind,
// shots, frames, saves, possession, the shoot-out, freezes), then each
// side's totals and whether they agree; a match that stalls is named and the
// status is 3.  The fixture options (--length, --extra-time, --shootout,
// --golden, --silver, --match-type, --presentation) apply to every match;
// an option a batch would not use is refused by name.  With
// --check the batch is checked against the ranges of match_check.cpp (counts
// a match from football scaled to the time of ball in play, fairness and
// freezes); a miss not recorded there prints MISS and the status is 4.  --jobs N plays the
// batch in N processes side by side (match K in process K mod N); each match
// is set up afresh from its seed, so the lines and the check are those of
// one process.
//
// --one-team puts the first team on both sides, as --matches does.  Every
// match of a batch is set up afresh from its seed, so match K of a batch
// from seed S is replayed by --matches 1 --seed S + K, and played as a
// single run (traced, hashed, with --events and --stats) by --one-team
// --seed S + K, each with the batch's --level, --fps, --extra-time,
// --shootout and --act (a single run's state hash at the end of the match
// is the hash on the batch's line).
//
// --cpu-matches N plays N computer-v-computer stretches of play
// (cpu_match.h), seeds --seed on, of --max-frames frames each (3600 when
// not given), and prints a line per match (frames, hash, motion-watchdog
// reports, the longest unchanged scene/phase/step, and the counts of
// runnerCpuMatchCounts: the score, passes, shots, the longest holder hold and
// the plan shares per side), then the player-frames per behaviour code and
// the owner's frames per plan code.
//
// --net host --net-log FILE plays the host of a network game: the match as
// usual (the pad script drives the client's remote port as well), with every
// message the host sends written to FILE.  --net client --net-log FILE plays
// the client in a process of its own: it extrapolates the match from the
// logged messages, each delivered at its frame (in 60 Hz units, so a 50 Hz
// client follows a 60 Hz host), adopts the host's phases and takes the
// restart seeds.  Both print the restart seeds with the match draws after
// them; the client prints each damaged log entry and its largest ball error
// after an applied frame state.
//
// --serve plays runs asked for on stdin, each in a forked child of one
// process that has loaded what they share once (serve.h): for the tests,
// which start hundreds of short runs.
//
// --no-effects switches the presentation jobs off (the turf and splash
// emitter, the head look-at and the ball trail): the hash and the phase
// trace must not change (the effects are drawing only).  --effects prints
// the counts of the calls they made: effects started, looks applied, head
// poses written and trail points.
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "core/random.h"
#include "plat/plat_sys.h"
#include "prg/camera/cam_director.h"
#include "prg/match/record/ratings.h"
#include "prg/match/record/stats.h"
#include "prg/match/rules/shootout.h"
#include "prg/match/ball/ball.h"
#include "prg/match/record/hash.h"
#include "prg/match/record/highlight.h"
#include "core/heap.h"
#include "prg/match/present/look_at.h"
#include "prg/match/present/trail.h"
#include "prg/match/present/turf.h"
#include "prg/match/rules/inplay.h"
#include "prg/match/ball/kick.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/people/pads.h"
#include "tools/match_runner/net_run.h"
#include "prg/match/restart/restart.h"
#include "prg/match/rules/rules.h"
#include "prg/match/people/squad.h"
#include "tools/match_standin/setup.h"
#include "prg/motion/motion.h"
#include "tools/match_standin/standin.h"
#include "prg/match/standin/stand_states.h"
#include "prg/motion/actor.h"
#include "tools/match_runner/attack_stats.h"
#include "tools/match_runner/commentary_log.h"
#include "tools/match_runner/cpu_match.h"
#include "tools/match_runner/match_table.h"
#include "tools/match_runner/report.h"
#include "tools/match_runner/restore_check.h"
#include "tools/match_runner/runner_cache.h"
#include "tools/match_runner/runner_options.h"
#include "tools/match_runner/runner_setup.h"
#include "tools/match_runner/pad_script.h"
#include "tools/match_runner/script.h"
#include "tools/match_runner/serve.h"
#include "tools/match_runner/trace.h"
#include "core/cmdline.h"
#include "prg/matchflow/mf_break.h"

static std::vector<PadLine> s_padScript;

// Reads the pad script; a refusal is said on stderr.
static bool padScriptLoadOrSay(const char *path)
{
    std::string err;
    if (padScriptLoad(path, &s_padScript, &err))
        return true;
    std::fprintf(stderr, "match_runner: %s\n", err.c_str());
    return false;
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

// --idle: the contact pass offers the ball and nobody takes it (the kick
// states still let a dead ball's taker strike it: ballContactTakesAllowed).
static int32_t idleReceive(PlayerObject *, int32_t) { return 0; }
static int32_t idleBodyBlock(PlayerObject *) { return 0; }

// The --roll run: the ball alone, from the centre spot along +x.
static int runRoll(const RunnerOptions &opt)
{
    ballResetToCentre();
    ballObject.state = BALL_ROLL;
    ballObject.speed = static_cast<int32_t>(opt.rollSpeed);
    std::printf("roll: speed %d fps %d\n", ballObject.speed, opt.fps);
    uint32_t frames = opt.maxFrames ? opt.maxFrames : 18000;
    for (uint32_t frame = 1; frame <= frames; frame++) {
        ballStepReal(nullptr, 1);
        if (ballObject.state == BALL_REST) {
            std::printf("roll: rest at frame %u, x %.2f, speed %d\n", frame, static_cast<double>(ballObject.posX),
                        ballObject.speed);
            return 0;
        }
    }
    std::printf("roll: still rolling at speed %d after %u frames\n", ballObject.speed, frames);
    return 1;
}

// What the runner notes of a period for its report.
struct PeriodReport {
    uint32_t kickoffFrame;      // displayed frame of the first frame in play
    uint32_t kickoffTick;       // match frame (scene ticks) of the same
    uint32_t whistleFrame;
    uint32_t whistleTick;
    uint8_t  whistleRule;
    uint8_t  byGoal;            // 1: a goal that decides the match ended the period
    int32_t  addedAnnounced;    // -1 until announced
    uint32_t clockTicks;        // ticks after the kick-off's up to the
                                // whistle's in which the period clock ran
};

static void periodReportReset(PeriodReport *r)
{
    *r = PeriodReport{};
    r->addedAnnounced = -1;
}

static void periodReportPrint(const PeriodReport &r, uint8_t after)
{
    // The clock runs from the tick after the kick-off tap to the whistle's
    // tick.  The tick that ends the regular time already counts down the
    // first added frame, so the added frames played are the ticks beyond
    // the regular ones plus that one.  A period without added time (the
    // first half of extra time with the goals level) stops at its end.
    int64_t ran = r.clockTicks;
    // A period without a kick-off (the shoot-out) plays no time.
    // A period a deciding goal ended plays none of its added time.
    int64_t played = r.kickoffFrame == 0 ? 0 : ran - gameSettings.periodLengthFrames + (r.addedAnnounced >= 0 ? 1 : 0);
    if (played < 0 && r.byGoal)
        played = 0;
    char rule[32];
    if (r.byGoal)
        std::snprintf(rule, sizeof rule, "on a deciding goal");
    else
        std::snprintf(rule, sizeof rule, "rule %u", r.whistleRule);
    std::printf("period %u: kick-off frame %u, whistle frame %u %s, regular %u, added announced %d played %lld, "
                "next %u\n",
                gameSettings.currentPeriod, r.kickoffFrame, r.whistleFrame, rule, gameSettings.periodLengthFrames,
                r.addedAnnounced < 0 ? 0 : r.addedAnnounced, static_cast<long long>(played), after);
}

// Status 3: the match cannot go on by itself.
static int stall(const char *what, uint32_t frame)
{
    const uint8_t *now = mtPhaseStateGet();
    std::printf("stall: %s at frame %u (scene %u phase %u step %u)\n", what, frame, now[0], now[1], now[2]);
    std::fflush(stdout);
    return 3;
}

static void printCounts(const char *label, const uint32_t *counts)
{
    std::printf("  %s:", label);
    for (int code = 0; code < 256; code++)
        if (counts[code])
            std::printf(" %d:%u", code, counts[code]);
    std::printf("\n");
}

// --cpu-matches: one line per computer-v-computer match, then the totals.
static int playMatches(const RunnerOptions &opt)
{
    static CpuMatchReport report, total;
    static AttackStats attack;
    uint32_t frames = opt.maxFrames ? opt.maxFrames : 3600;
    std::printf("match_runner matches %u from seed %u fps %d frames %u\n", opt.cpuMatches, opt.seed, opt.fps, frames);
    for (uint32_t k = 0; k < opt.cpuMatches; k++) {
        if (!runnerCpuMatchStart(opt.seed + k, opt.fps, opt.fixture.cpuLevel))
            return 1;
        runnerCpuMatchPlay(frames, &report, attackStatsFrame, &attack);
        char counts[512];
        runnerCpuMatchCounts(report, counts, sizeof counts);
        std::printf("match %u seed %u: frames %u hash %016" PRIx64 " watchdog %u longest %u.%u.%u for %u frames %s\n",
                    k, opt.seed + k, report.frames, report.hash, report.watchdogReports, report.longestPhase[0],
                    report.longestPhase[1], report.longestPhase[2], report.longestPhaseRun, counts);
        for (int code = 0; code < 256; code++) {
            total.behaviourFrames[code] += report.behaviourFrames[code];
            total.planFrames[code] += report.planFrames[code];
        }
        total.watchdogReports += report.watchdogReports;
        for (int side = 0; side < 2; side++) {
            total.crosses[side] += report.crosses[side];
            total.crossesAsked[side] += report.crossesAsked[side];
            total.longBallsToMate[side] += report.longBallsToMate[side];
            total.longBallsToOpponent[side] += report.longBallsToOpponent[side];
            total.longBallsAsked[side] += report.longBallsAsked[side];
        }
    }
    printCounts("behaviour frames", total.behaviourFrames);
    printCounts("plan frames", total.planFrames);
    std::printf("  crosses struck/asked: %u/%u %u/%u; long balls to a team-mate-opponent/asked: %u-%u/%u %u-%u/%u\n",
                total.crosses[0], total.crossesAsked[0], total.crosses[1], total.crossesAsked[1],
                total.longBallsToMate[0], total.longBallsToOpponent[0], total.longBallsAsked[0],
                total.longBallsToMate[1], total.longBallsToOpponent[1], total.longBallsAsked[1]);
    std::printf("frozen: %u motion-watchdog reports\n", total.watchdogReports);
    attackStatsPrint(stdout, attack);
    return 0;
}

// --trace restarts: a restart's kind (its phase), spot and taker once the
// kick is set up, whether the referee is placed, and the frame play
// resumed.
static void restartTrace(uint32_t frame, const uint8_t last[3], const uint8_t now[3])
{
    if (now[0] != MT_SCENE_MATCH)
        return;
    uint8_t ready = runnerRestartReadyStep(now[1]);
    if (ready != 255 && now[2] == ready && (last[1] != now[1] || last[2] != ready)) {
        float x = 0.0f, z = 0.0f;
        mtRestartSpot(&x, &z, matchState.kickerId);
        const PlayerObject *ref = &motPlayers[0];
        std::printf("  restart: frame %u kind %u spot (%d, %d) taker %u referee ", frame, now[1], int(x), int(z),
                    matchState.kickerId);
        if (matchState.actor0Active)
            std::printf("%u.%u target (%d, %d)\n", ref->actState, ref->actSub, int(ref->targetX), int(ref->targetZ));
        else
            std::printf("off\n");
    } else if (now[1] == MT_PHASE_IN_PLAY && runnerRestartReadyStep(last[1]) != 255) {
        std::printf("  restart: frame %u play resumed\n", frame);
    }
}

// The frame loop's state besides the match records: the restore check
// saves and restores it with a snapshot.
// The highlight store as last printed: the slots' buffers and info records,
// and the clip and viewing pass phase 14 showed last (255: none).
struct HighlightWatch {
    uint8_t       buffer[HL_SLOTS];
    HighlightInfo info[HL_SLOTS];
    uint8_t       shown[2];
};

struct RunLoop {
    const RunnerOptions *opt = nullptr;
    MatchScript *script = nullptr;
    const std::vector<uint8_t> *traceIds = nullptr;
    uint8_t last[3] = {255, 255, 255};
    uint32_t sameFor = 0;
    size_t padNext = 0;
    PeriodReport period = {};
    int stuck = 0;   // scenario actors stuck in a sub-state with a finished clip
    bool quiet = false;
    AttackStats attack = {};   // counted on shown frames only
    HighlightWatch highlights = {};
    // the restore check's copy
    struct Saved {
        uint8_t last[3];
        uint32_t sameFor;
        size_t padNext;
        PeriodReport period;
        int stuck;
        HighlightWatch highlights;
        MatchPadInput ports[MT_PAD_PORTS];
        // The restart prompt stays live across a match restore (the
        // player's screen); the check plays it back as it was.
        uint8_t restartPrompt;
        // The game's general random channel is not the match's: a snapshot
        // carries only the match seed, and the presentation (the highlights'
        // shots, the end-of-period sound) draws on the general channel so
        // that it never moves the match's draws.  The check plays it back
        // as it was, like the pad input.
        uint32_t generalRandom;
        // The ball's trail runs beside the match (effectsFrame) and draws
        // on the general channel when it starts anew, so it is played back
        // from where it was too: otherwise the second pass draws at other
        // frames and moves the highlight show's shot variants.
        TrailControl trailControl;
        BallTrail trail;
        std::vector<ScriptLine> lines;
    } saved;
};

// The presentation jobs the game runs beside the match frame, with a model
// service that counts their calls and puts the ball's model where the ball is.
struct EffectCounts {
    uint32_t looks, poses, trailPoints;
};
static EffectCounts s_effects;
static EffectCounts s_effectsSaved;   // the restore check's copy

static void effectsLookSet(int32_t, const MtLookArea *) { s_effects.looks++; }
static void effectsHeadPose(int32_t, const float *, float, float) { s_effects.poses++; }
static int32_t effectsBallPoint(float out[3])
{
    out[0] = -0.2f * ballObject.posX;
    out[1] = 0.2f * ballObject.posY;
    out[2] = 0.2f * ballObject.posZ;
    return 1;
}

static void effectsInstall()
{
    mtMdl.lookSet = effectsLookSet;
    mtMdl.headOverrideSet = effectsHeadPose;
    mtMdl.ballPoint = effectsBallPoint;
    // The trail takes its block from the game's heap, as in the game.
    memStaticHeapInit();
    memAreaLayoutInit();
    trailInit();
}

static void effectsFrame()
{
    if (turfOff)
        return;
    mtLookAtFrame();
    // The runner plays no replays: it grows the trail as a replay would.
    trailGrow();
    trailUpdateJob();
    if (trailControl.trail)
        s_effects.trailPoints += uint32_t(trailControl.trail->count);
}

// The shoot-out's kicks (side, taker, goal) and its goals (team word 5).
static void shootoutPrint()
{
    const ShootoutState &s = mtShootout;
    if (s.kickLogCount == 0)
        return;
    std::printf("shoot-out: %u kicks:", unsigned(s.kickLogCount));
    for (int i = 0; i < s.kickLogCount; i++)
        std::printf(" %u/%u%s", unsigned(s.kickLog[i][0]), unsigned(s.kickLog[i][1]), s.kickLog[i][2] == 1 ? "*" : "");
    std::printf("\nshoot-out goals: %d - %d\n", mtTeamStatWord5(0), mtTeamStatWord5(1));
}

// Every rated player's rating, by team and line-up slot (computed when the
// match is over).
static void ratingsPrint(int32_t computed)
{
    if (!computed) {
        std::printf("ratings: none\n");
        return;
    }
    for (int team = 0; team < 2; team++) {
        std::printf("ratings %d:", team);
        for (const MatchPlayerStats &p : matchStats.player[team])
            if (p.key != MT_STAT_NO_RECORD)
                std::printf(" %u=%u%s", unsigned(p.key), unsigned(p.rating), mtPlayerRated(p.key, team) ? "" : "u");
        std::printf("\n");
    }
}

// The runner frame of the newest frame a clip holds (by its match frame
// tag, `frame` being now), -1 when the clip is empty.
static int clipLastFrame(const HighlightClip &c, uint32_t frame)
{
    int last = -1;
    for (const ClipFrame &f : c.frame)
        last = f.tag == HL_EMPTY_TAG ? last : int(f.tag);
    if (last < 0)
        return -1;
    int now = int(gameSettings.matchFrame % HL_EMPTY_TAG);
    return int(frame) - (now - last + HL_EMPTY_TAG) % HL_EMPTY_TAG;
}

static int clipGoalFrame(const HighlightClip &c)
{
    for (int i = 0; i < HL_CLIP_FRAMES; i++) {
        const ClipFrame &f = c.frame[i];
        if (f.tag == HL_EMPTY_TAG)
            continue;
        int32_t x = std::abs(f.ballPos[0]) / 16, y = std::abs(f.ballPos[1]) / 16, z = std::abs(f.ballPos[2]) / 16;
        if (x > 13493 && y < 1136 && z < 1707)
            return i;
    }
    return -1;
}

// The stored highlights whenever the store changes ("slot:type/kind/priority"
// per clip), and each clip and viewing pass phase 14 starts to show.
static void highlightsWatch(HighlightWatch *w, uint32_t frame, bool quiet)
{
    const HighlightStore &h = mtHighlights;
    if (std::memcmp(w->buffer, h.slotBuffer, sizeof w->buffer) != 0 ||
        std::memcmp(w->info, h.info, sizeof w->info) != 0) {
        std::memcpy(w->buffer, h.slotBuffer, sizeof w->buffer);
        std::memcpy(w->info, h.info, sizeof w->info);
        if (!quiet) {
            std::printf("  frame %u: highlights stored:", frame);
            for (int i = 0; i < HL_SLOTS; i++)
                if (mtHighlightClipExists(i))
                    std::printf(" %d:%u/%u/%u", i, unsigned(h.info[i].recordType), unsigned(h.info[i].highlightKind),
                                unsigned(h.info[i].priority));
            std::printf("\n");
            // Per clip the first of its frames that shows the ball inside a
            // goal (-1 when none) and the frame of its newest frame.
            std::printf("  frame %u: highlight clip frames:", frame);
            for (int i = 0; i < HL_SLOTS; i++)
                if (mtHighlightClipExists(i)) {
                    const HighlightClip &c = mtHighlightClips[h.slotBuffer[i]];
                    std::printf(" %d:%d@%d", i, clipGoalFrame(c), clipLastFrame(c, frame));
                }
            std::printf("\n");
        }
    }
    const uint8_t *now = mtPhaseStateGet();
    bool showing = now[0] == MT_SCENE_MATCH && now[1] == MT_PHASE_HIGHLIGHTS && now[2] == 8;
    uint8_t clip = showing ? matchState.highlightIndex : 255, pass = showing ? matchState.highlightPass : 255;
    if (showing && (clip != w->shown[0] || pass != w->shown[1]) && !quiet)
        std::printf("  frame %u: highlight shown: clip %u pass %u\n", frame, unsigned(clip), unsigned(pass));
    if (showing || now[1] != MT_PHASE_HIGHLIGHTS) {
        w->shown[0] = clip;
        w->shown[1] = pass;
    }
}

// Plays one displayed frame: 0 go on, 1 the match is over, else a status
// to exit with.
static int runStep(void *ctx, uint32_t frame)
{
    RunLoop &r = *static_cast<RunLoop *>(ctx);
    const RunnerOptions &opt = *r.opt;
    bool scripted = r.script != nullptr;
    padScriptApply(frame, &r.padNext);
    if (scripted)
        scriptApply(r.script, frame);
    uint8_t shownBefore = matchState.addedTimeShown;
    // Whether this frame's tick steps the period clock (the scene machine's
    // own test): a restart's fast-forward moves the match frame but not the
    // clock, and the clock stands while the ball is dead.
    uint8_t phaseBefore = mtPhaseStateGet()[1];
    bool clockOn = matchState.clockRunning == 1 && !gameSettings.paused && phaseBefore != MT_PHASE_REPLAY &&
                   phaseBefore != MT_PHASE_HIGHLIGHTS;
    if (runnerNetOn())
        runnerNetTick();
    else
        mtMatchTick();
    camPlayFrame();
    if (clockOn && gameSettings.tickRan && r.period.kickoffFrame != 0 && r.period.whistleFrame == 0)
        r.period.clockTicks += gameSettings.tickRan;
    if (!r.quiet)
        attackStatsFrame(frame, &r.attack);
    effectsFrame();
    standinHudPoll();
    const uint8_t *now = mtPhaseStateGet();
    if (!shownBefore && matchState.addedTimeShown)
        r.period.addedAnnounced = matchState.addedTimeFrames + (matchState.periodFramesLeft == 0 ? 1 : 0);
    if (std::memcmp(now, r.last, 3) != 0) {
        if (!r.quiet)
            std::printf("  frame %u: scene %u phase %u step %u\n", frame, now[0], now[1], now[2]);
        if (now[0] == MT_SCENE_MATCH && now[1] != r.last[1]) {
            if (now[1] == MT_PHASE_IN_PLAY && r.period.kickoffFrame == 0) {
                r.period.kickoffFrame = frame;
                r.period.kickoffTick = gameSettings.matchFrame;
            } else if (now[1] == MT_PHASE_PERIOD_END && r.last[1] != MT_PHASE_HIGHLIGHTS) {
                // (The highlights hand back to the period end's last step:
                // the whistle was before them.)
                r.period.whistleFrame = frame;
                r.period.whistleTick = gameSettings.matchFrame;
                r.period.whistleRule = mtPeriodEndWhistleRule();
                r.period.byGoal = r.last[1] == MT_PHASE_REPLAY ? 1 : 0;
            }
        }
        if (!r.quiet && opt.traceRestarts)
            restartTrace(frame, r.last, now);
        std::memcpy(r.last, now, 3);
        r.sameFor = 0;
    } else if (++r.sameFor > opt.stallFrames && !(now[0] == MT_SCENE_MATCH && now[1] == MT_PHASE_IN_PLAY)) {
        return stall("no change", frame);
    }
    highlightsWatch(&r.highlights, frame, r.quiet);
    if (!r.quiet)
        traceActorsPrint(stdout, frame, *r.traceIds);
    // A replay, the highlights or a pause hold every actor as he was: the
    // match does not run its players then, so those frames do not count
    // toward a stuck actor.
    bool held = gameSettings.paused ||
                (now[0] == MT_SCENE_MATCH && (now[1] == MT_PHASE_REPLAY || now[1] == MT_PHASE_HIGHLIGHTS));
    if (scripted && !held)
        r.stuck += motWatchdogStep(60);
    if (!scripted && now[0] == MT_SCENE_MATCH && !mtPhaseHandlerGet(now[1])) {
        // What the match did up to the stop (an acting match's first
        // restart ends here).
        if (!r.quiet && opt.events)
            runnerEventsPrint(stdout);
        if (!r.quiet && opt.stats)
            runnerStatsPrint(stdout);
        return stall("phase without a handler", frame);
    }
    if (!r.quiet && opt.hashEvery && frame % opt.hashEvery == 0)
        std::printf("hash frame %u: %016" PRIx64 "\n", frame, mtStateHash());
    if (opt.stopOnPhase >= 0 && now[0] == MT_SCENE_MATCH && now[1] == opt.stopOnPhase) {
        if (!r.quiet)
            std::printf("stopped in phase %d at frame %u\n", opt.stopOnPhase, frame);
        return 1;
    }
    if (gameSettings.matchEnded) {
        // The period report is printed before the break moves on.
        uint8_t code = phsAfterPeriod();
        if (!r.quiet)
            periodReportPrint(r.period, code);
        periodReportReset(&r.period);
        bool over = !mflBreakWithoutMenu();
        // The result screen's ratings.
        int32_t rated = over ? mtRatingsCompute() : 0;
        if (over && !r.quiet) {
            std::printf("result: %s %d - %d %s, after period %u\n", runnerTeamName(0), mtTeamScore(0, 0),
                        mtTeamScore(1, 0), runnerTeamName(1), gameSettings.currentPeriod);
            shootoutPrint();
            ratingsPrint(rated);
        }
        if (over)
            return 1;
    }
    return 0;
}

static void runSave(void *ctx)
{
    RunLoop &r = *static_cast<RunLoop *>(ctx);
    std::memcpy(r.saved.last, r.last, 3);
    r.saved.sameFor = r.sameFor;
    r.saved.padNext = r.padNext;
    r.saved.period = r.period;
    r.saved.stuck = r.stuck;
    r.saved.highlights = r.highlights;
    std::memcpy(r.saved.ports, mtPadPorts, sizeof mtPadPorts);
    r.saved.restartPrompt = gameSettings.restartPrompt;
    r.saved.generalRandom = sysRandomGetState(RANDOM_CHANNEL_GENERAL);
    r.saved.trailControl = trailControl;
    if (trailControl.trail)
        r.saved.trail = *trailControl.trail;
    s_effectsSaved = s_effects;
    if (r.script)
        r.saved.lines = r.script->lines;
}

static void runRestore(void *ctx)
{
    RunLoop &r = *static_cast<RunLoop *>(ctx);
    std::memcpy(r.last, r.saved.last, 3);
    r.sameFor = r.saved.sameFor;
    r.padNext = r.saved.padNext;
    r.period = r.saved.period;
    r.stuck = r.saved.stuck;
    r.highlights = r.saved.highlights;
    std::memcpy(mtPadPorts, r.saved.ports, sizeof mtPadPorts);
    gameSettings.restartPrompt = r.saved.restartPrompt;
    sysRandomSeed(RANDOM_CHANNEL_GENERAL, r.saved.generalRandom);
    // The trail's block stays where it is for the whole match; a window
    // that ended the trail and made a new one keeps the new one.
    if (trailControl.trail == r.saved.trailControl.trail) {
        trailControl = r.saved.trailControl;
        if (trailControl.trail)
            *trailControl.trail = r.saved.trail;
    }
    s_effects = s_effectsSaved;
    if (r.script)
        r.script->lines = r.saved.lines;
}

static void runQuiet(void *ctx, int on) { static_cast<RunLoop *>(ctx)->quiet = on != 0; }

// One run of the command line: main's, or one of a server's (serve.h).
static int runOnce(int argc, char **argv)
{
    if (toolAskedHelp(argc, argv))
        return toolUsage(RUNNER_USAGE, true);
    RunnerOptions opt;
    std::vector<uint8_t> traceIds;
    if (int status = runnerParseArgs(argc, argv, &opt))
        return status;
    if (opt.traceList && !traceActorsParse(opt.traceList, &traceIds))
        return toolRefuse("match_runner", "--trace-actors %s: takes all or actor ids 0-22 separated by commas",
                          opt.traceList);

    // Bound before any match start, which keeps it.
    if (!runnerDatabaseBind(opt.install))
        return 1;
    runnerMotionSourceSet(runnerMotionsCached);
    if (opt.cpuMatches)
        return playMatches(opt);
    if (opt.matches) {
        MatchTableRun run;
        run.seed = opt.seed;
        run.n = opt.matches;
        run.fps = opt.fps;
        run.frames = opt.maxFrames;
        run.stallFrames = opt.stallFrames;
        run.extraTime = opt.fixture.extraTimeOn;
        run.shootout = opt.fixture.shootoutOn;
        run.matchLength = opt.fixture.matchLength;
        run.goalRule = opt.fixture.goalRuleExtraTime;
        run.matchType = opt.fixture.matchType;
        run.presentation = opt.fixture.presentation;
        run.level = opt.fixture.cpuLevel;
        run.refereeOn = opt.fixture.refereeOn;
        run.injuriesOn = opt.fixture.injuriesOn;
        run.act = opt.act;
        run.check = opt.check;
        run.jobs = opt.jobs;
        run.commentary = opt.commentary;
        if (opt.commentary >= 0) {
            runnerCommentaryBatchInstall(opt.commentary);
            runnerCommentaryTableLoad(opt.commentary, opt.install, stderr);
        }
        return runnerMatchTableRun(stdout, run);
    }
    if (opt.padsFile && !padScriptLoadOrSay(opt.padsFile))
        return 2;
    MatchScript script;
    if (opt.scriptFile) {
        std::string err;
        if (!scriptLoad(opt.scriptFile, &script, &err)) {
            std::fprintf(stderr, "match_runner: %s\n", err.c_str());
            return 2;
        }
    }
    if ((opt.netMode || opt.netLog) && !runnerNetLoad(opt.netMode ? opt.netMode : "", opt.netLog, stderr))
        return 2;
    if (opt.commentary >= 0) {
        runnerCommentaryInstall(opt.commentary, stdout);
        runnerCommentaryTableLoad(opt.commentary, opt.install, stderr);
    }
    RunnerSetup setup;
    setup.seed = opt.seed;
    setup.fps = opt.fps;
    setup.fast = opt.fast;
    setup.motions = 1;   // the action states play their clips: the catalogue is always loaded
    setup.fixture = opt.fixture;
    // A scripted scenario plays every player in his normal form, the form
    // its timings are measured for; a whole match rolls it.
    setup.fixture.formPreset = opt.scriptFile ? STANDIN_FORM_NORMAL : STANDIN_FORM_ROLLED;
    setup.director = 1;
    if (opt.oneTeam)
        setup.fixture.team[1] = setup.fixture.team[0];
    if (!runnerSetup(setup))
        return 1;
    effectsInstall();
    mtStandPuppetsActing(opt.act);
    if (opt.idle)
        ballContactRoutinesSet(idleReceive, idleBodyBlock);
    if (opt.rollSpeed)
        return runRoll(opt);
    if (opt.netMode || opt.netLog)
        runnerNetStart(opt.netMode ? opt.netMode : "", opt.netLog);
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

    RunLoop run;
    run.opt = &opt;
    run.script = scripted ? &script : nullptr;
    run.traceIds = &traceIds;
    std::memcpy(run.highlights.buffer, mtHighlights.slotBuffer, sizeof run.highlights.buffer);
    std::memcpy(run.highlights.info, mtHighlights.info, sizeof run.highlights.info);
    run.highlights.shown[0] = run.highlights.shown[1] = 255;
    periodReportReset(&run.period);
    int status = 0;
    if (opt.restoreSpan) {
        RestoreCheckHooks hooks = {&run, runStep, runSave, runRestore, runQuiet};
        RestoreMismatch bad = {};
        uint32_t frame = 0;
        while (status == 0 && (opt.maxFrames == 0 || frame < opt.maxFrames)) {
            if (frame % opt.restoreEvery == 0) {
                uint32_t span = opt.restoreSpan;
                if (opt.maxFrames && frame + span > opt.maxFrames)
                    span = opt.maxFrames - frame;
                status = restoreCheckWindow(hooks, frame, span, &bad);
                frame += span;
                if (status == 4) {
                    std::printf("restore check: mismatch at frame %u in %d records: %s\n", bad.frame, bad.records,
                                bad.names);
                    std::fflush(stdout);
                    return 4;
                }
            } else {
                status = runStep(&run, ++frame);
            }
        }
        if (status <= 1)
            std::printf("restore check: %u frames, windows of %u every %u, no difference\n", frame, opt.restoreSpan,
                        opt.restoreEvery);
    } else {
        for (uint32_t frame = 1; status == 0 && (opt.maxFrames == 0 || frame <= opt.maxFrames); frame++)
            status = runStep(&run, frame);
    }
    if (status > 1)
        return status;
    std::printf("period %u, frames left %u of %u, added %d, roll divisor %g\n", gameSettings.currentPeriod,
                matchState.periodFramesLeft, gameSettings.periodLengthFrames, matchState.addedTimeFrames,
                static_cast<double>(ballObject.rollDivisor));
    for (int id = 1; id < MOT_ACTOR_COUNT; id += 11) {
        const PlayerObject *p = &motPlayers[id];
        const MatchPlayerRecord *rec = mtPlayerRecordOf(p);
        std::printf("player %d: team %u slot %u db %u stamina %u top speed %d\n", id, p->team, p->squadSlot,
                    p->dbPlayerId, rec ? rec->stamina : 0u, p->topSpeed);
    }
    if (opt.events)
        runnerEventsPrint(stdout);
    if (opt.stats) {
        runnerStatsPrint(stdout);
        attackStatsPrint(stdout, run.attack);
    }
    std::printf("match frame %u, random seed %08x\n", gameSettings.matchFrame, mtRandomSeedGet());
    if (scripted)
        std::printf("watchdog reports: %d\n", run.stuck);
    if (opt.effects)
        std::printf("effects: turf and splashes %u, looks applied %u, head poses %u, trail points %u\n",
                    turfEmitCount(), s_effects.looks, s_effects.poses, s_effects.trailPoints);
    std::printf("hash: %016" PRIx64 "\n", mtStateHash());
    if (runnerNetOn() && !runnerNetFinish(stdout, stderr))
        return 1;
    return 0;
}

int main(int argc, char **argv)
{
    if (argc == 2 && !std::strcmp(argv[1], "--serve"))
        return runnerServe(argv[0], runOnce);
    return runOnce(argc, argv);
}
