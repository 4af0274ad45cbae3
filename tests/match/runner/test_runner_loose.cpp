// Two opponents race for a loose ball as the runner plays it: the chaser
// with the earlier reach frame gets there first, the other gives the chase
// up, and over many seeded races the play repeats and nobody hangs in the
// chase.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

#include "tests/match/runner_exec.h"

namespace {

// The passer (5) is kept out of play: a standing player takes a ball at his
// feet.  A (7, side 0) and B (18, side 1) are each side's nearest player to
// the ball (the team AI's first chasers), which rolls between them.
std::string raceScript(int ballX, int ballZ, int speed, int dir, int ax, int az, int bx, int bz)
{
    std::ostringstream s;
    s << "0 phase 1\n"
      << "0 live 5 0\n"
      << "0 place 5 -9000 -7000 0\n"
      << "0 place 7 " << ax << " " << az << " 0\n"
      << "0 place 18 " << bx << " " << bz << " 0x8000\n"
      << "0 ball " << ballX << " " << ballZ << "\n"
      << "0 kick " << speed << " " << dir << " 0 5\n"
      << "0 chasers 0 7 0\n"
      << "0 chasers 1 18 0\n"
      << "0 state 7 27 0 255\n"
      << "0 state 18 27 0 255\n";
    return s.str();
}

struct RaceRow {
    int frame = 0, actor = 0, state = 0, sub = 0, owner = 0, reach = 0;
    int mot = 0;
    std::string t;
    double x = 0, z = 0, bx = 0, bz = 0;
};

// The integer at pos of line; false when there is none (a line another
// output line broke into, such as a watchdog report on stderr).
bool intAt(const std::string &line, size_t pos, int *out)
{
    if (pos >= line.size())
        return false;
    const char *begin = line.c_str() + pos;
    char *end = nullptr;
    long v = std::strtol(begin, &end, 10);
    if (end == begin)
        return false;
    *out = static_cast<int>(v);
    return true;
}

// A trace row of one actor; false for other lines and for broken rows.
bool raceRow(const std::string &line, RaceRow *r)
{
    if (line.find(" a ") == std::string::npos || line.find(" st ") == std::string::npos)
        return false;
    std::istringstream w(line);
    std::string tok, st;
    if (!(w >> tok >> r->frame >> tok >> r->actor >> tok >> st))
        return false;
    size_t dot = st.find('.');
    if (dot == std::string::npos || !intAt(st, 0, &r->state) || !intAt(st, dot + 1, &r->sub))
        return false;
    if (!(w >> tok >> tok >> tok >> r->mot >> tok >> r->t))
        return false;
    size_t own = line.find(" own "), reach = line.find(" reach "), pos = line.find(" pos "), ball = line.find(" ball ");
    if (own == std::string::npos || reach == std::string::npos || pos == std::string::npos || ball == std::string::npos)
        return false;
    if (!intAt(line, own + 5, &r->owner) || !intAt(line, reach + 7, &r->reach))
        return false;
    double y;
    if (!(std::istringstream(line.substr(pos + 5)) >> r->x >> y >> r->z))
        return false;
    return static_cast<bool>(std::istringstream(line.substr(ball + 6)) >> r->bx >> y >> r->bz);
}

struct RaceResult {
    int firstReach[23] = {};
    int ownedAt = 0, owner = 0;   // the first of the two to reach the ball
    int lastIn27AfterOwned = 0;   // the last frame one of them was in 27, 30 frames or more after that
    int handedOnAt = 0;           // the first frame after that someone else owns the ball, or nobody after him
    bool won = false;             // the first to reach it has owned it
    int bouncedAt = 0;            // the ball came off a chaser's body (contact kind 11) before that
    int loserLeftAt = 0;
    int longestStill = 0;         // frames in 27 or 12 with the clip standing still
    bool chasersFirst = false;
};

RaceResult raceRead(const std::string &out)
{
    RaceResult res;
    std::istringstream in(out);
    std::string line;
    std::map<int, std::pair<int, int>> still;   // actor -> (frames, last clip)
    std::map<int, std::string> lastT;
    while (std::getline(in, line)) {
        if (line.find(" chasers ") != std::string::npos) {
            std::istringstream w(line);
            std::string tok;
            int f, c00, c01, c10, c11;
            w >> tok >> f >> tok >> c00 >> c01 >> c10 >> c11;
            if (f == 1)
                res.chasersFirst = c00 == 7 && c10 == 18;
            continue;
        }
        if (line.find(" touch ") != std::string::npos) {
            std::istringstream w(line);
            std::string tok;
            int f = 0, toucher = 0, kind = 0;
            if ((w >> tok >> f >> tok >> toucher >> tok >> kind) && !res.won && !res.bouncedAt &&
                (toucher == 7 || toucher == 18) && kind == 11)
                res.bouncedAt = f;
            continue;
        }
        RaceRow r;
        if (!raceRow(line, &r))
            continue;
        if (r.frame == 1)
            res.firstReach[r.actor] = r.reach;
        // He reaches the ball when he owns it or comes within 192 of it
        // (the match engine's reception does not hand it over yet).
        double dx = r.x - r.bx, dz = r.z - r.bz;
        if (!res.ownedAt && (r.owner == r.actor || dx * dx + dz * dz < 192.0 * 192.0)) {
            res.ownedAt = r.frame;
            res.owner = r.actor;
        }
        if (res.ownedAt && r.actor != res.owner && r.state != 27 && !res.loserLeftAt)
            res.loserLeftAt = r.frame;
        // Once someone else wins the ball off him (a challenge), or the ball
        // he owned is knocked loose again, the race is over: a loose ball is
        // a new chase for both.
        if (res.ownedAt && r.owner == res.owner)
            res.won = true;
        if (res.ownedAt && !res.handedOnAt && r.owner != res.owner && (r.owner != 0 || res.won))
            res.handedOnAt = r.frame;
        if (res.ownedAt && !res.handedOnAt && r.state == 27 && r.frame >= res.ownedAt + 30)
            res.lastIn27AfterOwned = r.frame;
        auto &s = still[r.actor];
        bool standing = (r.state == 27 || r.state == 12) && lastT[r.actor] == r.t && s.second == r.mot;
        s.first = standing ? s.first + 1 : 0;
        s.second = r.mot;
        lastT[r.actor] = r.t;
        res.longestStill = std::max(res.longestStill, s.first);
    }
    return res;
}

}  // namespace

TEST(RunnerLoose, TwoOpponentsRaceForALooseBall)
{
    std::string path = runnerScriptFile("loose-race.txt", raceScript(2500, 6500, 2600, 0, 1800, 6900, 4600, 7400));
    int status = 0;
    std::string out = runnerExec("--script " + path + " --max-frames 200 --trace-actors 7,18", &status);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    RaceResult r = raceRead(out);
    ASSERT_TRUE(r.chasersFirst) << out;
    ASSERT_NE(r.ownedAt, 0) << out;
    // The chaser with the earlier reach frame reaches the ball first.
    int other = r.owner == 7 ? 18 : 7;
    EXPECT_LE(r.firstReach[r.owner], r.firstReach[other]) << out;
    // He takes it with the touch he ran onto it with: his leg does not meet
    // the rolling ball a frame before the touch's contact and knock it away.
    EXPECT_TRUE(r.won) << out;
    EXPECT_EQ(r.bouncedAt, 0) << out;
    // The other gives the chase up, and 30 frames after the ball is reached
    // nobody is still in the chase (until the ball changes hands again).
    EXPECT_NE(r.loserLeftAt, 0) << out;
    EXPECT_EQ(r.lastIn27AfterOwned, 0) << out;
}

TEST(RunnerLoose, SeededRacesRepeatAndNobodyHangsInTheChase)
{
    // The release runner plays all 300; the sanitizer build alone plays 30.
    bool fast = !runnerReleasePath().empty();
    std::string runner = runnerFastPath();
    int races = fast ? 300 : 30;
    // Races drawn from the seed: the ball's place, pace and line and the
    // two chasers' places.  Each race is played twice from a snapshot (the
    // runner's restore check) and must give the same bits.
    uint32_t s = 12345;
    auto draw = [&s](int n) {
        s = s * 1103515245u + 12345u;
        return static_cast<int>((s >> 16) % static_cast<uint32_t>(n));
    };
    int stalls = 0;
    for (int i = 0; i < races; i++) {
        int bx = 1000 + draw(4000), bz = -6000 + draw(12000);
        int speed = 1200 + draw(4000), dir = draw(65536);
        int ax = bx - 400 - draw(900), az = bz + draw(1200) - 600;
        int cx = bx + 400 + draw(900), cz = bz + draw(1200) - 600;
        std::string path = runnerScriptFile("loose-seeded.txt", raceScript(bx, bz, speed, dir, ax, az, cx, cz));
        int status = 0;
        std::string out = runnerExec("--script " + path + " --max-frames 240 --trace-actors 7,18 --restore-check 120",
                                     &status, runner);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "race " << i << "\n" << out;
        RaceResult r = raceRead(out);
        if (r.longestStill > 60) {
            stalls++;
            ADD_FAILURE() << "race " << i << " still for " << r.longestStill << " frames\n" << out;
        }
    }
    EXPECT_EQ(stalls, 0);
}
