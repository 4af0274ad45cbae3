// Whole computer matches through the runner, each check keyed on what a
// player would see go wrong: the second half's corners taken by the
// attacking side from the corner of the pitch, a keeper who gives a dead
// ball back to play, a shoot-out where nobody stands frozen, a golden goal
// that ends the match, set pieces that resume play only from their spot,
// free kicks that resume play with the ball kicked, a player carried off
// who waits beside the pitch after his foul's replay, the batch options the
// runner takes or refuses, and the shots and passes counted alike in both
// kinds of batch.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/match/runner_exec.h"

namespace {

int exitCode(int st) { return st >= 0 && WIFEXITED(st) ? WEXITSTATUS(st) : -1; }

struct Corner {
    unsigned frame;
    int x, z, taker;
    bool secondHalf;
    bool playBefore;   // play resumed since the restart before it
};

// The corners of a --trace restarts run, with the half they were taken in.
std::vector<Corner> cornersOf(const std::string &out)
{
    std::vector<Corner> corners;
    std::istringstream in(out);
    bool secondHalf = false, play = true;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("period 0: ", 0) == 0)
            secondHalf = true;
        if (line.find("play resumed") != std::string::npos)
            play = true;
        Corner c{};
        if (std::sscanf(line.c_str(), "  restart: frame %u kind 4 spot (%d, %d) taker %d", &c.frame, &c.x, &c.z,
                        &c.taker) == 4) {
            c.secondHalf = secondHalf;
            c.playBefore = play;
            corners.push_back(c);
        }
        if (line.find("  restart: frame ") == 0 && line.find(" kind ") != std::string::npos)
            play = false;
    }
    return corners;
}

}  // namespace

// Sides 0 (ids 1-11) and 1 (ids 12-22) keep their ends all match while
// the teams change ends at half time: a corner at the +x end is side 0's,
// at the -x end side 1's, in both halves, taken inside the pitch's corner
// and once (play resumes before the next restart).  At 50 Hz this seed's
// second-half corner went to the defending side, which put it back again
// and again.  Since the keeper's claim on a loose ball lasts only its
// frame, those three runs hold no second-half corner; the 60 Hz run of
// seed 7700068 holds one.  Since the players run their ball-reach searches
// at their top running speed none of the four does; seed 7700066 holds one
// at each rate.  Since the loose-ball chase's and the pass receiver's bare
// limits are strict, none of the six runs holds one; the 60 Hz run of seed
// 7700069 does.  Since the keepers' bare angle limits are strict, a
// receiver's turn clip plays out and the keeper's block step arrives by its
// arrival test, none of the seven does; the 60 Hz run of seed 7700070, the
// nearest, holds three.
TEST(RunnerWholeMatch, CornersGoToTheAttackingSideInBothHalves)
{
    const char *runs[] = {"--fps 50 --seed 7700067", "--fps 60 --seed 7700067", "--fps 50 --seed 7700068",
                          "--fps 60 --seed 7700068", "--fps 50 --seed 7700066", "--fps 60 --seed 7700066",
                          "--fps 60 --seed 7700069", "--fps 60 --seed 7700070"};
    int secondHalf = 0;
    for (const char *run : runs) {
        int st = 0;
        std::string out = runnerExec(std::string(run) + " --level 2 --trace restarts", &st, runnerFastPath());
        ASSERT_EQ(exitCode(st), 0) << run;
        for (const Corner &c : cornersOf(out)) {
            std::string at = std::string(run) + " frame " + std::to_string(c.frame);
            int attacking = c.x > 0 ? 0 : 1;
            EXPECT_EQ(c.taker >= 12 ? 1 : 0, attacking) << at << " taker " << c.taker;
            EXPECT_GT(std::abs(c.x), 13000) << at;
            EXPECT_LE(std::abs(c.x), 13440) << at;
            EXPECT_GT(std::abs(c.z), 8000) << at;
            EXPECT_LE(std::abs(c.z), 8704) << at;
            EXPECT_TRUE(c.playBefore) << at << ": retaken with no play between";
            secondHalf += c.secondHalf ? 1 : 0;
        }
    }
    EXPECT_GT(secondHalf, 0) << "no second-half corner in these runs: choose other seeds";
}

namespace {

// The free kicks, corners and goal kicks of a --trace restarts run that
// ended (play resumed, or the phase began again) before they were laid out
// at their spot: "frame F phase P" for each.
std::vector<std::string> setPiecesNotLaidOut(const std::string &out)
{
    std::vector<std::string> missed;
    std::istringstream in(out);
    unsigned open = 0;
    bool laid = false;
    for (std::string line; std::getline(in, line);) {
        unsigned f, p, s, k;
        if (std::sscanf(line.c_str(), "  frame %u: scene 5 phase %u step %u", &f, &p, &s) == 3) {
            bool begins = (p == 2 || p == 4 || p == 9) && s == 0;
            if ((begins || p == 1) && open && !laid)
                missed.push_back("frame " + std::to_string(f) + " phase " + std::to_string(open));
            if (begins)
                open = p, laid = false;
            else if (p == 1)
                open = 0;
        } else if (std::sscanf(line.c_str(), "  restart: frame %u kind %u spot", &f, &k) == 2 && k == open) {
            laid = true;
        }
    }
    return missed;
}

}  // namespace

// A free kick, corner or goal kick goes back to play only from its spot,
// once laid out there.  A player whose kick was still running when the
// ball went out used to strike during the restart's delay and so "take"
// it: seed 189's corner resumed play without its set-up (the commentary
// then waited in its corner for 400 frames of play), seed 84's goal kick
// began again.  Since the first-time kicker's keeper and lane choices moved
// play, seed 189 has no goal kick: seed 190 (goal kicks, a corner and free
// kicks) stood in for it.  Since the first-time turning kick plays, seeds
// 84 and 190 give no goal kick: their nearest seeds that do, 83 (a goal
// kick, a corner, free kicks) and 191 (goal kicks, corners, free kicks),
// stand in for them.  Since the dribble touches draw their lift after
// their speed, seed 83 gives no goal kick: seed 81 (goal kicks, a corner,
// free kicks) stood in for it.  Since this stop's exactness mends moved play
// (the free kick's on-ball flag by team, the press plan's interception
// point, the keeper's run-step approach, the position readers), seed 81
// gives no goal kick: seed 82 (goal kicks, a corner, free kicks) stands in.
// Since the referee follows a ball running away from him where it is, seed
// 82 gives none: seed 81 (two goal kicks) stands in again.  Since the cover's
// touchline tests and the driven cross's curl aim moved play, seed 191 gives
// no goal kick: seed 193 (a goal kick, corners, free kicks) stands in; 190
// and 192 keep their goal kicks but have no corner.  Since the runner's
// motion catalogue holds every motion set (the foul, injury and celebration
// scenes play their own clips), seed 193 gives no goal kick: seed 194 (a
// goal kick, a corner, free kicks) stands in.  Since the free kick and the
// throw-in wait for the new players' models after a substitution and the
// ball's zone is read from its untruncated point, seed 194 gives no goal
// kick: seed 192 (a goal kick, corners, free kicks) stands in; 193 and 195
// keep goal kicks but have no corner.
// Since this stop's play mends (among them the watchers' close-up draw
// order, the feint byte and the database's feint and juggling fill) moved
// play, seed 192 gives no goal kick: seed 191 (a goal kick, two corners,
// free kicks) stands in; 193 keeps goal kicks but has no corner, 194 has no
// goal kick.
// Since the settling players, the wall and the celebration's bystanders play
// their clips at the drawn rate rather than twice it, seed 81 gives no goal
// kick (nor 82): seed 80 (four goal kicks, three corners, free kicks) stands
// in.
// Since a press of the offside-trap key sends a team without the ball into
// the trap, seed 80 gives no goal kick: seed 85 (four goal kicks, two
// corners, free kicks) stands in.
// Since the strategy keys' press, the marker's crowding flag, the tackle
// fall, the queue celebrations' close and the set-piece motion packs moved
// play, seed 85 gives no goal kick (nor corner): seed 84 (a goal kick, a
// corner, seven free kicks) stands in; 86 has neither.  Seed 191 keeps its
// goal kicks (three) and free kicks but no longer has a corner, which 84
// brings.
// Since the conceding side's reactions, the box counts that count the player
// himself, the cross kind's draws, the keeper's come-out, the dead-ball
// reaction, the dodges, body contact and the braking limits moved play, seed
// 191 gives no goal kick and seed 84 keeps its goal kick (and nine free
// kicks) but no corner: seed 192, the nearest to 191 with a goal kick (a goal
// kick, a corner, five free kicks), stands in and brings the corner; 190 has
// a goal kick but no corner.
// Since the long ball's odds draw is made whatever the holder's state, seed
// 84 gives no goal kick: seed 83 (two goal kicks, five free kicks) stands
// in, as near as 85 (one goal kick); 192 keeps its goal kicks and brings the
// corner.
// Since the team AI's task-slot draws are made whenever their rule is reached
// and the slides read the ball's frames since its last touch, both seeds keep
// what they stand for: 83 has a goal kick, a corner and five free kicks, 192
// two goal kicks, two corners and three free kicks.
// Since the aerial attack choice's draws are made whenever their rule is
// reached, seed 192 gives no goal kick: seed 193 (a goal kick, three corners,
// seven free kicks), as near as 191 (a goal kick, no corner), stands in; 83
// keeps its goal kick and corner.
// Since the second-ball wait (behaviour 45) lasts a turn longer, seed 193
// gives no goal kick: seed 192 (two goal kicks, a corner, three free kicks),
// as near as 194 (no goal kick), stands in; 83 keeps its goal kicks and
// corner.
// Since the motion time's rules read the float time in the first touch, the
// free ball, the settle jog and the restarts, the pass kick's strength after
// a pass and the nearest-two reach points moved play, both seeds keep goal
// kicks (three each) but neither has a corner any longer: seed 193 (four
// goal kicks, three corners, four free kicks), the nearest to 192 with a
// corner (191 has none), stands in for 192 and brings the corners.  Since
// the task candidates' run-through, off-marker, on-the-line and near-run
// draws are made whenever their rules are reached, seed 193 has no goal
// kick: seed 191, the nearest with both (a goal kick and two corners),
// stands in.  Since this stop's further play mends (among them the dribble's
// pending run touch, the trailing-late test's score by team, the hold-back
// point's truncation, the knock-on's ball height and the celebration chase's
// bands and angle limits) moved play, neither 83 (three goal kicks) nor 191 (a
// goal kick) has a corner: seed 190 (three goal kicks, two corners, four free
// kicks), as near to 191 as 192 (a goal kick, a corner), stands in and brings
// the corners.  Since the team-task candidate's urge roll is drawn whenever
// its gate is asked, the computer taker's open team-mate is one graded above
// 3, the run-up stores the ball point it runs to, the keeper's stance limits
// are strict, the taker placement clears its count-downs and the computer
// manager's push and the overlap's flank draws are made whenever asked, both
// keep a goal kick but neither 83 nor 190 has a corner: seed 191 (two goal
// kicks, a corner, five free kicks), as near to 190 as 189 (the same counts
// but four free kicks), stands in and brings the corner.  Since the
// loose-ball chase's and the pass receiver's bare limits are strict, seed 83
// gives no goal kick: seed 84 (two goal kicks, a corner) stands in.  Since
// the keepers' bare angle limits are strict, a receiver's turn clip plays
// out and the keeper's block step arrives by its arrival test, seed 84 gives
// no goal kick (nor 85): seed 83 (a goal kick, three corners), the nearest,
// stands in again; 191 keeps its goal kick and corner.  Since the ball k
// frames ahead is read at the prediction's entry k - 1 throughout and the
// chases', slides' and watchers' bare distance limits are strict, both keep
// goal kicks (83 four, 191 two) but neither has a corner: seed 82 (two goal
// kicks, a corner, five free kicks), the nearest to either with both, stands
// in for 83 and brings the corner.  The seeds must show
// a corner between them: the check below says so when a move of play takes
// it away.
// A free kick knocked off its spot while the players settled resumed play
// during its fade-in and the fade stopped there; the substitution notice,
// which waits for the fade-in, never ended, and the final whistle's period
// end waited on it for ever (level 1, seed 176: a stall in phase 10).
TEST(RunnerWholeMatch, AFreeKickResumedDuringItsFadeInLetsTheMatchEnd)
{
    int st = 0;
    std::string run = "--one-team --level 1 --seed 176";
    std::string out = runnerExec(run, &st, runnerFastPath());
    EXPECT_EQ(exitCode(st), 0) << run << ": " << out.substr(out.size() > 300 ? out.size() - 300 : 0);
}

TEST(RunnerWholeMatch, SetPiecesResumePlayOnlyOnceLaidOut)
{
    bool corner = false;
    for (int seed : {82, 191}) {
        int st = 0;
        std::string run = "--one-team --level 2 --trace restarts --seed " + std::to_string(seed);
        std::string out = runnerExec(run, &st, runnerFastPath());
        ASSERT_EQ(exitCode(st), 0) << run;
        ASSERT_NE(out.find(" kind 9 spot"), std::string::npos) << run;
        corner = corner || out.find(" kind 4 spot") != std::string::npos;
        for (const std::string &m : setPiecesNotLaidOut(out))
            ADD_FAILURE() << run << ": " << m << " ended before it was laid out";
    }
    EXPECT_TRUE(corner) << "no seed gives a corner: choose one that does";
}

namespace {

// One actor's row of a --trace-actors run: frame, state, place, the ball's
// owner and the ball's place.
struct ActorRow {
    int frame = 0, state = 0, sub = 0, owner = -1;
    double x = 0, z = 0, bx = 0, bz = 0;
};

std::vector<ActorRow> actorRows(const std::string &out, int actor)
{
    std::vector<ActorRow> rows;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        ActorRow r;
        int id = -1;
        double y = 0;
        if (std::sscanf(line.c_str(), "  f %d a %d st %d.%d", &r.frame, &id, &r.state, &r.sub) != 4 || id != actor)
            continue;
        size_t pos = line.find(" pos "), own = line.find(" own "), ball = line.find(" ball ");
        if (pos == std::string::npos || own == std::string::npos || ball == std::string::npos ||
            std::sscanf(line.c_str() + pos, " pos %lf %lf %lf", &r.x, &y, &r.z) != 3 ||
            std::sscanf(line.c_str() + own, " own %d", &r.owner) != 1 ||
            std::sscanf(line.c_str() + ball, " ball %lf %lf %lf", &r.bx, &y, &r.bz) != 3)
            continue;
        rows.push_back(r);
    }
    return rows;
}

}  // namespace

// A keeper rushing out owns a ball an opponent played toward his goal line
// and may take it in his hands: he runs at it.  The rush holds while he
// owns the ball (his control step presses the rush for him), so a run to
// any other point kept him owner of a ball rolling to rest far away, and
// nobody else goes for a ball that has an owner: play stood still.
TEST(RunnerWholeMatch, AKeeperRushingAtHisOwnBallReachesIt)
{
    const char *script = "0 phase 1\n"
                         "0 place 1 -11700 -300 0\n"
                         "0 ball -11870 -1280\n"
                         "0 kick 3000 0x5C05 0 15\n"
                         "0 owner 1\n"
                         "0 state 1 157 1 255\n";
    std::string file = testing::TempDir() + "keeper_rush_" + std::to_string(getpid()) + ".txt";
    FILE *f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(script, f);
    std::fclose(f);
    for (int fps : {60, 50}) {
        int st = 0;
        std::string out = runnerExec("--fps " + std::to_string(fps) + " --script " + file +
                                         " --max-frames 400 --trace-actors 1",
                                     &st);
        ASSERT_EQ(exitCode(st), 0) << out.substr(0, 2000);
        std::vector<ActorRow> rows = actorRows(out, 1);
        ASSERT_GT(rows.size(), 300u);
        int away = 0, longest = 0;
        for (const ActorRow &r : rows) {
            double d = std::hypot(r.x - r.bx, r.z - r.bz);
            away = r.owner == 1 && d > 1200.0 ? away + 1 : 0;
            longest = away > longest ? away : longest;
        }
        EXPECT_LT(longest, fps) << fps << " Hz: the keeper owned the ball over 1200 units from it for " << longest
                                << " frames";
    }
    std::remove(file.c_str());
}

namespace {

struct FreeKick {
    int frame = 0, resumed = -1;
    double x = 0, z = 0;
};

// The free kicks of a --trace restarts run with the frame play resumed.
std::vector<FreeKick> freeKicksOf(const std::string &out)
{
    std::vector<FreeKick> kicks;
    std::istringstream in(out);
    bool open = false;
    for (std::string line; std::getline(in, line);) {
        FreeKick k;
        int rx = 0, rz = 0, frame = 0;
        if (std::sscanf(line.c_str(), "  restart: frame %d kind 2 spot (%d, %d)", &k.frame, &rx, &rz) == 3) {
            k.x = rx, k.z = rz;
            kicks.push_back(k);
            open = true;
        } else if (line.rfind("  restart: frame ", 0) == 0 && line.find(" kind ") != std::string::npos) {
            open = false;
        } else if (open && std::sscanf(line.c_str(), "  restart: frame %d play resumed", &frame) == 1) {
            kicks.back().resumed = frame;
            open = false;
        }
    }
    return kicks;
}

}  // namespace

// A free kick returns to play when its taker kicks the ball: in the second
// after play resumed the ball has left the spot.  The plain taker stands
// 768 units behind the ball, and his run-up shot (a driven one at seed 193,
// both kinds at seed 20) once stood still and struck at the air: play
// resumed with the ball on the spot, the wall waiting for a shot that never
// came and nobody going for the ball.  Since the first-time kicker's keeper
// and lane choices moved play, seed 20's first 30000 frames hold no free
// kick: seed 21 (five of them) stands in for it.  Since an owner's ball held
// against his body falls, seed 193's first 4000 frames hold none either:
// seed 194, the nearest with one (two), stands in for it.  Since the
// referee follows a ball running away from him where it is, seed 194's
// first 4000 frames hold none and seed 193's one again.  Since the pass
// receiver is braked out of his turn clip and the kick-flight count falls
// with the ball, seed 193's first 4000 frames hold none and seed 194's two.
// Since the long-chain draw, the taker's placement, the wall's count-down
// and the dead-ball walk-ons moved play, seeds 193-195 hold none: seed 192,
// the nearest with one, stands in.  Since the covering runs measure a pass
// in flight at its target, seed 192's first 4000 frames hold none: seed
// 191, the nearest with one (two), stands in.  Since the kick-off, the
// shoot-out's line and the period-end scenes play their own motion sets,
// seed 191's first 4000 frames hold none: seed 190, the nearest with one,
// stands in.
// Since this stop's play mends (among them the watchers' close-up draw
// order, the feint byte and the database's feint and juggling fill) moved
// play, seed 190's first 4000 frames hold none (nor 189's): seed 191, the
// nearest with one (two), stands in.  Since the long ball's odds draw is
// made whatever the holder's state, seed 191's first 4000 frames hold none
// (nor 190's): seed 192, the nearest with one, stands in.  Since the team
// AI's task-slot draws are made whenever their rule is reached and the
// slides read the ball's frames since its last touch, seed 192's first 4000
// frames hold none: seed 193, as near as 191 and the seed first pinned,
// stands in with two.  Since the task candidates' draws are made whenever
// their rules are reached, seed 193's first 4000 frames hold none (nor
// 192's, 194's to 197's): seed 191, the nearest with one, stands in.
// Since the loose ball's and the pass receiver's distance limits are strict
// and their angle limits inclusive, the first touch's pace and course limits
// are strict, the ball two frames ahead is the prediction's entry 2 and a pad
// player's first-time aim takes his facing within 32, seed 191's first 4000
// frames hold none (nor 190's, 189's): seed 192, the nearest with one,
// stands in.  Since the ball k frames ahead is read at the prediction's
// entry k - 1 throughout and the chases', slides' and watchers' bare
// distance limits are strict, seed 192's first 4000 frames hold none (nor
// 191's, 193's): seed 190 (two, both kicked), as near as 194 (one), stands
// in.
TEST(RunnerWholeMatch, AFreeKickResumesPlayWithTheBallKicked)
{
    const struct {
        int seed, level, maxFrames;
    } runs[] = {{190, 3, 4000}, {21, 2, 30000}};
    for (const auto &r : runs) {
        int st = 0;
        std::string run = "--one-team --trace restarts --trace-actors 1 --level " + std::to_string(r.level) +
                          " --seed " + std::to_string(r.seed) + " --max-frames " + std::to_string(r.maxFrames);
        std::string out = runnerExec(run, &st, runnerFastPath());
        ASSERT_EQ(exitCode(st), 0) << run;
        std::vector<FreeKick> kicks = freeKicksOf(out);
        std::vector<ActorRow> rows = actorRows(out, 1);
        ASSERT_FALSE(kicks.empty()) << run;
        for (const FreeKick &k : kicks) {
            if (k.resumed < 0)
                continue;
            double moved = 0;
            for (const ActorRow &a : rows)
                if (a.frame >= k.resumed && a.frame <= k.resumed + 60)
                    moved = std::max(moved, std::hypot(a.bx - k.x, a.bz - k.z));
            EXPECT_GT(moved, 200.0) << run << ": the free kick of frame " << k.frame << " resumed play at frame "
                                    << k.resumed << " with the ball left on its spot";
        }
    }
}

// A player carried off on the stretcher waits beside the pitch and comes
// back, also when his foul is replayed before its penalty.  The foul
// replay's end never sent him there: at level 3 seed 1 (actors 6 and 11:
// the scene is handed to the team-mate who took over the injured player's
// record) the stretcher's pose stayed on the pitch past half time, frozen
// on its finished clip through 23 s of play, until a corner's hand-over.
// Since the slide and standing-run mends moved play no seed of level 3
// up to 180 replays an injury foul before its penalty; level 4 seed 98 did
// (actor 9 on the stretcher through the replay, actor 21 the other player of
// the foul scene).  With the first-time turning kick, the taker-only dead
// ball and the slide mends together, seed 98 holds no injury: level 3 seed
// 128 is the nearest that replays an injury foul before its penalty (none
// at level 3 seeds 1-127 nor at level 4 seeds 1-150): actor 4 lies on the
// stretcher through the replay, actor 15 is the other player of the foul.
// Since the keeper's claim on a loose ball lasts only its frame, seed 128
// carries nobody off, and no seed of level 3 up to 319 nor of level 4 up to
// 199 replays an injury foul before its penalty: level 3 seed 127 carries
// actor 7 off after a foul of actor 19 (its free kick follows the scene).
// With the dribble, chase and claim changes together seed 127 carries
// actor 10 off with no replay; of level 3 seeds 1-300 at 60 Hz, level 4
// seeds 1-300 at 60 Hz and level 3 seeds 1-207 at 50 Hz only level 3 seed 23
// at 50 Hz replays an injury foul before its penalty: actor 22 lies on the
// stretcher through the replay and waits beside the pitch through the
// penalty, and actor 17, who takes over his record, waits there and comes back.
// Since the pressing and covering mends moved play, seed 23 carries nobody
// off before a penalty; of level 3 seeds 13-33 at 50 Hz seed 13 is the one
// that does: actor 10 is carried off and waits beside the pitch from six
// frames before his foul's penalty until he comes back, and actor 9,
// carried off earlier after a free-kick foul, waits and comes back too.
// Since the goal celebration's mends (the chase lead, the conceding players'
// gestures and targets) moved play, seed 13 carries actors 18 and 22 off
// instead: both wait beside the pitch and come back (of seeds 10-16 only 10
// and 13 carry anyone off).  Since the referee follows a ball running away
// from him where it is and the keepers' reach searches run at their speed,
// seed 13 carries actor 7 off: he waits beside the pitch and comes back (of
// seeds 10-14 only 12 and 13 carry anyone off, actor 7 both times).  Since
// the pass receiver is braked out of his turn clip, the kick-flight count
// falls with the ball and the receiver runs the ball-watch move, seeds 11-19
// carry nobody off; seed 10 carries actor 21 off, who waits beside the pitch.
// Since the reach searches run at the top running speed and this stop's
// reading mends of the loose-ball chase, the reception and the support runs
// moved play, seed 10 carries nobody off; seed 11, the nearest that does,
// carries actors 7 and 9 off: both wait beside the pitch and come back.
// Since the long-chain draw, the taker's placement, the wall's count-down
// and the dead-ball walk-ons moved play, seeds 5-15 carry nobody off; seed
// 16, the nearest that does, carries actor 7 off: he waits beside the pitch
// and comes back.  Since the covering runs measure a pass in flight at its
// target, seed 16 carries actors 8 and 10 off instead: both wait beside the
// pitch and come back.  Since the button choice meets the head-reach limit
// with the ball's untruncated height, seeds 14-18 carry nobody off; seed 13
// (as near as 19) carries actor 21 off: he waits beside the pitch and comes
// back.  Since the taker's hold at the ball, the set pieces' direction of
// play and the whole-step angle limits moved play, seed 13 carries nobody
// off; seed 14, the nearest that does, carries actor 21 off: he waits beside
// the pitch and comes back.  Since the kick-off and the period-end scenes
// load their motion sets, seed 14 carries nobody off; seed 15, the nearest
// that does, carries actor 6 off.  Since the restart takers became the
// ball's last handler and the aim point counts whole steps, seeds 13-18
// carry nobody off; seed 12, the nearest that does, carries actor 9 off.
// Since a queue celebration's blocked scorer cancels the joins after his
// skip, seed 12 carries actors 7 and 11 off instead: both wait beside the
// pitch and come back.  Since the rival chase's release and the goal line's
// empty touch places moved play, seed 12 carries nobody off; seed 8, the
// nearest that does, carries actor 2 off.
// Since this stop's play mends (among them the watchers' close-up draw
// order, the feint byte and the database's feint and juggling fill) moved
// play, seed 8 carries actor 9 off instead: he lies on the stretcher for 260
// frames, waits beside the pitch and comes back.  Since the marker's
// crowding test reads the flag of the side in possession, seeds 7-10 carry
// nobody off; seed 6, as near as any, carries actors 8 and 20 off: both wait
// beside the pitch and come back.  Since the long ball's odds draw is made
// whatever the holder's state, seed 6 carries nobody off; seed 7, the
// nearest that does (seed 5's actor 10 passes through the wait for four
// frames only), carries actors 19 and 20 off: both wait beside the pitch.
// Since the team AI's task-slot draws are made whenever their rule is
// reached, the slides read the ball's frames since its last touch and the
// meet state's two countdowns swapped back, seeds 4-7 carry nobody off; seed
// 8, the nearest that does, carries actor 5 off (260 frames on the
// stretcher) and sets him beside the pitch in frame 21329; four frames later
// he and actor 8 swap records, and actor 8 waits there in his place and
// comes back in frame 22170.  Since the aerial attack choice's draws are
// made whenever their rule is reached, seeds 4-9 carry nobody off; seed 10,
// the nearest that does, carries actors 8 and 21 off (260 frames each on the
// stretcher): both wait beside the pitch and come back.  Since the feint
// decision's last chance makes its list's draw whenever the list is
// reached, seed 10 carries actor 16 off instead (260 frames on the
// stretcher): he waits beside the pitch and comes back.  Since the keeper
// rush's arrival, the far ball held again only by its owner, the loose
// ball's falling test, the keeper's race points and the pass kick's spin
// moved play, seeds 4-8 and 10-15 carry nobody off; seed 9, the nearest
// that does, carries actor 7 off (260 frames on the stretcher from frame
// 8397): he waits beside the pitch from frame 8657 and comes back in frame
// 9309.  Since the dribble's drag and flick touches read the motion after
// the challenge, the motion time's windows read the time itself, the second
// high contact splits a high ball and the curve and strafe clips hand over
// at the time reached, seed 9 carries actor 9 off instead (260 frames on the stretcher from frame 4158):
// he waits beside the pitch from frame 4418 and comes back in frame 5599;
// seeds 4-8 and 10-15 still carry nobody off.  Since the volley's luck draws
// are made whenever it is judged and the second-ball wait lasts a turn
// longer, seed 9 carries nobody off and seed 8, the nearest, carries actor 5
// off (260 frames on the stretcher from frame 14972): he waits beside the
// pitch from frame 15232 and comes back in frame 16096; seeds 4-6 and 9-13
// carry nobody off, 7 and 14 carry others.  Since the motion time's rules
// read the float time in the first touch, the free ball, the settle jog and
// the restarts, the pass kick's strength after a pass and the nearest-two
// reach points moved play, seeds 8-14 carry nobody off; seed 7, the nearest
// that does, carries actor 5 off (260 frames on the stretcher from frame
// 4197): he waits beside the pitch from frame 4457 and comes back in frame
// 5586 (its actor 19 passes through the wait for four frames only).  Since
// the task candidates' draws are made whenever their rules are reached, seed
// 7 carries nobody off; seed 8, the nearest that does, carries actor 4 off
// (260 frames on the stretcher from frame 10960): he waits beside the pitch
// from frame 11220 and comes back in frame 12069.  Since this stop's further
// play mends (among them the dribble's pending run touch, the trailing-late
// test's score by team, the hold-back point's truncation, the knock-on's ball
// height and the celebration chase's bands and angle limits) moved play, seeds
// 1-10 carry nobody off; seed 11, the nearest that does, carries actor 17 off
// (260 frames on the stretcher from frame 11796): he waits beside the pitch
// from frame 12056 and comes back in frame 13066.  Since the computer
// set-piece taker grades his pass options, the set-piece shots' aim, the
// chase coordination's kept reach point, the first-time clearance's strict
// reach of the goal line and the strict "within" angles of the conceding side
// and the pair pose moved play, seed 11 carries nobody off (nor 7-10); seed
// 12, the nearest that does, carries actor 7 off (260 frames on the stretcher
// from frame 11271): he waits beside the pitch from frame 11531 and comes
// back in frame 12183.  Since the keeper's stance takes its "within" limits
// strictly, seed 12 carries nobody off (nor 13); seed 14, the nearest that
// does, carries actor 8 off (260 frames on the stretcher from frame 2472):
// he waits beside the pitch from frame 2732 and comes back in frame 3384.
// Since the team-task candidate's urge roll is drawn whenever its gate is
// asked, the computer taker's open team-mate is one graded above 3, the
// run-up stores the ball point it runs to, the taker placement clears its
// count-downs and the computer manager's push and the overlap's flank draws
// are made whenever asked, seed 14 carries nobody off (nor 13, 12); seed 15,
// the nearest that does, carries actor 6 off (260 frames on the stretcher
// from frame 2452): he waits beside the pitch from frame 2712 and comes back
// in frame 3486.  Since the keepers' bare angle limits are strict, a
// receiver's turn clip plays out and the keeper's block step arrives by its
// arrival test, seed 15 carries actor 16 off instead (260 frames on the
// stretcher from frame 6035): he waits beside the pitch from frame 6295 and
// comes back in frame 6947.  Since the loose ball's and the pass receiver's
// distance limits are strict and their angle limits inclusive, the first
// touch's pace and course limits are strict, the ball two frames ahead is the
// prediction's entry 2 and a pad player's first-time aim takes his facing
// within 32, seed 15 carries actor 21 off instead (260 frames on the
// stretcher from frame 20887): he waits beside the pitch from frame 21147 and
// comes back in frame 21988.  Since the watchers' bare "within" limits are
// strict, seed 15 carries actor 11 off so late (from frame 26286) that the
// match ends while he waits; seed 16 carries actor 10 off (260 frames on the
// stretcher from frame 6573): he waits beside the pitch from frame 6833 and
// comes back in frame 7675.  Since the ball k frames ahead is read at the
// prediction's entry k - 1 throughout and the chases' and slides' bare
// distance limits are strict, seed 16 carries actor 10 off so late (from
// frame 20436) that he still waits when its run ends; seed 17, as near as 15
// (actor 16), carries actor 10 off (260 frames on the stretcher from frame
// 9642): he waits beside the pitch from frame 9902 and comes back in frame
// 11031.
TEST(RunnerWholeMatch, APlayerCarriedOffWaitsBesideThePitchAfterTheReplay)
{
    enum { STRETCHER = 6, BESIDE_THE_PITCH = 7 };
    std::string run = "--one-team --level 3 --fps 50 --seed 17 --trace-actors 10 --max-frames 27000";
    int st = 0;
    std::string out = runnerExec(run, &st, runnerFastPath());
    ASSERT_EQ(exitCode(st), 0) << run;
    bool waited = false, back = false;
    for (int actor : {10}) {
        int held = 0, longest = 0;
        bool beside = false;
        for (const ActorRow &r : actorRows(out, actor)) {
            held = r.state == 70 && r.sub == STRETCHER ? held + 1 : 0;
            longest = std::max(longest, held);
            beside = beside || (r.state == 70 && r.sub == BESIDE_THE_PITCH && std::abs(r.z) > 9000);
            back = back || (beside && r.state != 70);
        }
        waited = waited || beside;
        EXPECT_LT(longest, 20 * 60) << run << ": actor " << actor << " lay in the stretcher's pose for " << longest
                                    << " frames";
    }
    EXPECT_TRUE(waited) << run << ": nobody waited beside the pitch (the seed no longer carries anyone off: "
                                  "choose another)";
    EXPECT_TRUE(back) << run << ": the player beside the pitch never came back";
}

namespace {

struct LoggedEvent {
    int index = 0, minute = 0, code = 0;
};

std::vector<LoggedEvent> eventsOf(const std::string &out)
{
    std::vector<LoggedEvent> events;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        LoggedEvent e;
        unsigned t = 0, slot = 0;
        if (std::sscanf(line.c_str(), "event %d: t %u m %d s %u code %d", &e.index, &t, &e.minute, &slot, &e.code) == 5)
            events.push_back(e);
    }
    return events;
}

// Minutes 90-119 of extra time, with or without the added-time mark.
bool inExtraTime(int minute) { return (minute >= 90 && minute < 128) || minute >= 128 + 105; }
bool isGoal(int code) { return code >= 31 && code <= 36; }

}  // namespace

// A goal celebration of a kind with a style set waits for that set before
// any two-man pose: the runner's motion catalogue must hold it, as the game's
// data does.  Seed 10's first goal is celebrated in kind 1 (set 65): the
// scorer 11 takes his pose (51.28) and team-mate 8, who has chased him,
// plays his partner motion beside him (51.30).  Without the style sets in
// the catalogue the team-mate chased him for 430 frames and left the queue.
// Since this stop's play mends (among them the watchers' close-up draw
// order, the feint byte and the database's feint and juggling fill) moved
// play, seed 10 scores its first goal only in frame 13682 and no goal of
// seeds 1-36 is celebrated with that pose: seed 37's first goal (minute 3)
// is, its scorer 21 posing from frame 1260 and team-mate 18, who chased him,
// playing his partner motion from frame 1261.
// Since the settling players, the wall and the celebration's bystanders play
// their clips at the drawn rate rather than twice it, seed 37's goals are
// celebrated without the pose, and of seeds 1-130 only 52, 55, 60, 70 and
// 117 show it: seed 52's only goal (minute 63) is, its scorer 10 posing and
// team-mate 11, who chased him, playing his partner motion from frame 15440.
// Since the strategy keys' press, the marker's crowding flag, the tackle
// fall, the queue celebrations' close and the set-piece motion packs (each
// special action its own clip) moved play, no player of seed 52 takes the
// pose, and of seeds 1-200 only 2, 134, 170 and 180 show it: seed 2's first
// goal (minute 36) is, its scorer 7 posing from frame 10181 and team-mate 4,
// who chased him, playing his partner motion from frame 10182.
// Since the cross kind's draws are made whenever their rules are reached and
// the support runs count themselves in their box counts, of seeds 1-200 only
// 42, 68, 83 and 170 show it: seed 170's first goal (minute 23) is, its
// scorer 10 posing from frame 6084 and team-mate 8 playing his partner motion
// from frame 6085.
// Since the conceding side's reactions, the box counts that count the player
// himself, the cross kind's draws, the keeper's come-out, the dead-ball
// reaction, the dodges, body contact and the braking limits moved play, no
// player of seed 170 takes the pose, and of seeds 1-200 only 4, 29, 81, 85,
// 122, 126 and 196 show it: seed 196's only goal (added time of the second
// half) is, its scorer 18 posing and team-mate 19 playing his partner motion
// from frame 22587.
// Since the long ball's odds draw is made whatever the holder's state, no
// player of seed 196 takes the pose, and of seeds 1-200 only 66, 86, 98,
// 104, 131 and 140 show it: seed 140's only goal (minute 83) is, its scorer
// 9 posing from frame 20199 and team-mate 8 playing his partner motion from
// frame 20200.
// Since the team AI's task-slot draws are made whenever their rule is
// reached, the slides read the ball's frames since its last touch and the
// meet state's two countdowns swapped back, no player of seed 140 takes the
// pose, and of seeds 1-200 only 127, 155, 175 and 181 show it: seed 127's
// first goal (minute 39) is, its scorer 21 posing and team-mate 22 playing
// his partner motion from frame 9567.
// Since the aerial attack choice's draws are made whenever their rule is
// reached, no player of seed 127 takes the pose, and of seeds 1-200 only 22,
// 33, 36, 55 and 191 show it: seed 191's first goal (minute 28) is, its
// scorer 20 posing from frame 6724 and team-mate 19 playing his partner
// motion from frame 6725.
// Since the feint decision's last chance makes its list's draw whenever the
// list is reached, no player of seed 191 takes the pose, and of seeds 1-200
// only 20, 41, 55, 60, 163 and 189 show it: seed 55's first goal (minute 25)
// is, its scorer 10 posing from frame 5797 and team-mate 8 playing his
// partner motion from frame 5798.
// Since the dribble's drag and flick touches read the motion after the
// challenge, the motion time's windows read the time itself, the second
// high contact splits a high ball, the curve and strafe clips hand over at
// the time reached and a celebration follower matches a leader's kind 0
// near and far, seed 55 scores no goal, and of seeds 1-200 only 7, 45, 72 and 139 show the pose:
// seed 45's only goal (minute 85) is, its scorer 22 posing from frame 21973
// and team-mate 19 playing his partner motion from frame 21974.
// Since the volley's luck draws are made whenever it is judged and the
// second-ball wait lasts a turn longer, no player of seed 45 takes the pose,
// and of seeds 1-200 only 8, 18, 36, 146 and 171 show it: in seed 36 its
// scorer 10 poses from frame 20963 and team-mate 9 plays his partner motion
// from frame 20964.
// Since the motion time's rules read the float time in the first touch, the
// free ball, the settle jog and the restarts, the pass kick's strength after
// a pass and the nearest-two reach points moved play, no player of seed 36
// takes the pose, and of seeds 1-200 only 12, 50, 70, 74, 108 and 164 show
// it: seed 50's only goal (minute 59) is, its scorer 22 posing from frame
// 16139 and team-mate 20 playing his partner motion from frame 16140.
// Since the task candidates' run-through, off-marker, on-the-line and
// near-run draws are made whenever their rules are reached, no player of
// seed 50 takes the pose, and of seeds 1-200 only 4, 8, 30, 53, 91, 133, 152,
// 157, 185 and 196 show it: in seed 53 its scorer 4 poses and team-mate 10
// plays his partner motion from frame 8208.
// Since this stop's further play mends (among them the dribble's pending run
// touch, the trailing-late test's score by team, the hold-back point's
// truncation, the knock-on's ball height and the celebration chase's bands and
// angle limits) moved play, no player of seed 53 takes the pose, and of seeds
// 1-200 only 4, 8, 91 and 165 show it: seed 91's first goal (minute 23) is, its
// scorer 10 posing from frame 5855 and team-mate 7, who chased him, playing his
// partner motion from frame 5856.  Since the computer set-piece taker grades
// his pass options, the set-piece shots' aim, the chase coordination's kept
// reach point, the first-time clearance's strict reach of the goal line and
// the strict "within" angles of the conceding side and the pair pose moved
// play, seed 91 keeps the pose at the same frames; of seeds 1-200 4, 8, 26,
// 45, 91, 123, 125, 148 and 165 show it.
// Since the team-task candidate's urge roll is drawn whenever its gate is
// asked, the computer taker's open team-mate is one graded above 3, the
// run-up stores the ball point it runs to, the keeper's stance limits are
// strict, the taker placement clears its count-downs and the computer
// manager's push and the overlap's flank draws are made whenever asked, no
// player of seed 91 takes the pose, and of seeds 1-200 only 8, 20, 32, 72, 133
// and 155 show it: seed 72's first goal (in the first half's added time) is,
// its scorer 10 posing from frame 11670 and team-mate 4, who chased him from
// frame 11346, playing his partner motion from frame 11671.
// Since the loose-ball chase's and the pass receiver's bare limits are strict
// and they read the ball's points k frames on at entry k, no player of seed
// 72 takes the pose; of seeds 8, 20, 32, 70-76, 133 and 155 only 155 shows
// it: its scorer 22 poses from frame 1074 and team-mate 18 plays his partner
// motion from frame 1075.
// Since the ball k frames ahead is read at the prediction's entry k - 1
// throughout and the chases', slides' and watchers' bare distance limits are
// strict, no player of seed 155 takes the pose, and of seeds 1-200 only 7, 14,
// 40, 53, 64, 87, 103, 138 and 141 show it: seed 141's only goal (in the
// second half's added time) is, its scorer 20 posing and team-mate 22, who
// chased him from frame 25548, playing his partner motion from frame 25886.
TEST(RunnerWholeMatch, AGoalCelebrationWithAStyleSetPlaysItsTwoManPose)
{
    enum { SCORER = 20, MATE = 22, CELEBRATION = 51, SCORER_POSE = 28, MATE_POSE = 30 };
    std::string run = "--level 2 --fps 60 --seed 141 --trace-actors 20,22 --max-frames 26000";
    int st = 0;
    std::string out = runnerExec(run, &st, runnerFastPath());
    ASSERT_EQ(exitCode(st), 0) << run;
    auto posed = [&](int actor, int sub) {
        for (const ActorRow &r : actorRows(out, actor))
            if (r.state == CELEBRATION && r.sub == sub)
                return true;
        return false;
    };
    EXPECT_TRUE(posed(SCORER, SCORER_POSE)) << run << ": the scorer never took the kind-1 pose";
    EXPECT_TRUE(posed(MATE, MATE_POSE)) << run << ": the team-mate never played his partner motion";
}

// Under the golden-goal rule the first goal of extra time ends the match:
// no kick-off follows it, nor any other play.  Seed 9 once scored in minute 97 and played on to
// the end of extra time; the seeds are tried until one scores in extra time (11, 14, 8 and 2 do
// since an owner's ball held against his body falls; of seeds 1-60 only they and 49, 51, 52 do).
// Since the dribble's touches and the first-time contacts moved play, none of those four scores in
// extra time; of seeds 1-60 only 4, 23, 38 and 59 do, and the two nearest stand in the list.
// Since the keeper's claim on a loose ball lasts only its frame, none of those six does; of
// seeds 1-60 only 1, 18, 25, 32, 53 and 56 do, and the two nearest join the list.
// Since the pressing and covering mends, none of those eight does; of seeds 1-60 only 12, 16,
// 20, 49 and 55 do, and the two nearest join the list.  Since the pass receiver is braked out
// of his turn clip, the kick-flight count falls with the ball and the receiver runs the
// ball-watch move, none of those ten does; of seeds 1-60 only 5, 10, 21, 27, 34 and 60 do, and
// the two nearest join the list.  Since this stop's readings of the actions, the keepers and the
// set pieces moved play, none of those twelve does; of seeds 1-60 only 38, 40, 45 and 56 do, and
// the two nearest join the list.  Since a runner's goal chosen before he tired further is
// averaged, none of those fourteen does; of seeds 1-60 only 15, 26, 30, 41 and 56 do, and the
// two nearest join the list.  Since a watcher who turns away from the boards within 256 stops in
// that frame, none of those sixteen does; of seeds 1-60 only 30, 41 and 56 do, and the two
// nearest join the list.
TEST(RunnerWholeMatch, AGoldenGoalEndsTheMatch)
{
    int decided = 0;
    for (int seed : {11, 14, 8, 2, 4, 23, 1, 18, 12, 16, 5, 10, 38, 40, 15, 26, 30, 41}) {
        int st = 0;
        std::string run = "--seed " + std::to_string(seed) + " --fast --extra-time --golden --events --level 2";
        std::string out = runnerExec(run, &st, runnerFastPath());
        ASSERT_EQ(exitCode(st), 0) << run;
        std::vector<LoggedEvent> events = eventsOf(out);
        size_t golden = events.size();
        for (size_t i = 0; i < events.size() && golden == events.size(); i++)
            if (isGoal(events[i].code) && inExtraTime(events[i].minute))
                golden = i;
        if (golden == events.size())
            continue;
        decided++;
        // Nothing is played after it: at most the period's end is logged.
        for (size_t i = golden + 1; i < events.size(); i++)
            EXPECT_EQ(events[i].code, 48) << run << ": event " << events[i].index << " after the golden goal";
        EXPECT_EQ(out.find("shoot-out goals"), std::string::npos) << run;
    }
    EXPECT_GT(decided, 0) << "no seed scored in extra time: choose others";
}

// A batch plays the fixture it is given: its match is the single run of
// the same seed and options, which ends on the same state hash (seed 41's
// golden goal ends its match early, the longer length and the cup type
// change every frame's clock).  Before, a batch dropped these options.
TEST(RunnerWholeMatch, ABatchPlaysTheFixtureOfItsOptions)
{
    const char *fixtures[] = {"--length 1", "--extra-time --golden", "--extra-time --silver",
                              "--match-type 3 --extra-time"};
    std::string runner = runnerFastPath();
    for (const char *fixture : fixtures) {
        SCOPED_TRACE(fixture);
        int st = 0;
        std::string batch = runnerExec(std::string("--matches 1 --seed 41 --level 2 ") + fixture, &st, runner);
        ASSERT_EQ(exitCode(st), 0) << batch;
        size_t at = batch.find(", hash ");
        ASSERT_NE(at, std::string::npos) << batch;
        std::string single = runnerExec(std::string("--one-team --seed 41 --level 2 ") + fixture, &st, runner);
        ASSERT_EQ(exitCode(st), 0) << single.substr(0, 2000);
        EXPECT_NE(single.find("\nhash: " + batch.substr(at + 7, 16) + "\n"), std::string::npos) << batch;
    }
}

// What a run cannot use is refused by name, at once, with status 2: a
// length beyond the settings' 0-5, an extra-time goal rule without extra
// time, and an option the batch it is given to would ignore.
TEST(RunnerWholeMatch, OptionsARunWouldIgnoreAreRefusedByName)
{
    const struct {
        const char *args, *says;
    } rows[] = {
        {"--length 6", "--length 6: must be 0 to 5"},
        {"--golden", "--golden: needs --extra-time"},
        {"--silver --max-frames 10", "--silver: needs --extra-time"},
        {"--matches 1 --events", "--events: not taken by --matches"},
        {"--matches 1 --script /dev/null", "--script: not taken by --matches"},
        {"--matches 1 --trace restarts", "--trace: not taken by --matches"},
        {"--cpu-matches 1 --length 2", "--length: not taken by --cpu-matches"},
        {"--cpu-matches 1 --extra-time", "--extra-time: not taken by --cpu-matches"},
        {"--check", "--check: needs --matches"},
        {"--max-frames 5 --jobs 2", "--jobs: needs --matches"},
    };
    for (const auto &r : rows) {
        int st = 0;
        std::string out = runnerExec(r.args, &st);
        EXPECT_EQ(exitCode(st), 2) << r.args << "\n" << out;
        EXPECT_NE(out.find(r.says), std::string::npos) << r.args << "\n" << out;
        EXPECT_EQ(out.find('\n'), out.size() - 1) << r.args << ": one line\n" << out;
    }
}
