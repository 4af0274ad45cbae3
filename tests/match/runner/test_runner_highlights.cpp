// Highlights in play as the runner plays them: a struck ball the keeper
// parries for a corner and, later, a shot past a hidden keeper that scores
// each leave a clip (the parry rated by the keeper's save record, the goal
// at 90 with its scorer); when the period ends with the highlights enabled phase 14 shows both
// clips, loops until the pad script skips, and hands back to the period
// end; with them off it shows nothing.  The same bits on a rerun, in the
// test build and after a restore.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/match/runner_exec.h"

namespace {

// The save: the human owner 2 strikes the ball (kick) from 1500 out, firm
// and rising a little to one side of the keeper in the middle of his goal,
// who gets a hand to it and turns it wide of his post over the goal line;
// the owner, taking the corner, plays it short (the pass button at frame
// 200, the taker at the ball from frame 178), which stores the parry's
// clip.  The script kicks the ball rather than having him shoot: a shooter
// aims for the lane the keeper leaves free and turns into that aim before
// the contact, so a shot from here beats the keeper in the corner.  The
// pace is one he parries at 60 frames a second: his move across the goal
// needs his body within 16/256 of his run, and he steps across with his face
// on the ball, so a kick of 24000 strikes him with no save tried.
const char *s_save =
    "0 phase 1\n"
    "0 height 2 183\n"    // the shooter and the keeper have the body the
    "0 height 12 183\n"   // contact tracks are laid out for
    "0 place 2 11900 0 0\n"
    "0 ball 12100 0\n"
    "0 owner 0\n"
    "0 kick 22500 1100 -5900 2\n"
    "0 slot 0 0 0 2 1\n"
    "0 place 12 13300 0 32768\n"
    "0 state 2 0 0\n"
    "0 speed 2 0 0\n"
    "200 pad 0 0x20 0x20\n"
    "201 pad 0 0 0\n";

// The runner's shot scenario at frame g (the human owner 600 behind the
// ball, 1500 out, the shot button held from 14 frames on), with the keeper
// hidden by his post: the shot scores.  The human watches the goal's
// replay: he skips its first pass (start and decide) and ends the rest
// (start).
std::string goalAt(int g)
{
    std::ostringstream s;
    s << g << " phase 1\n" << g << " place 2 11500 0 0\n" << g << " ball 12100 0\n" << g << " kick 0 0 0 2\n"
      << g << " owner 2\n" << g << " place 12 13300 600 32768\n" << g << " live 12 0\n" << g << " state 2 0 0\n"
      << g << " speed 2 0 0\n"
      << g + 14 << " pad 0 0x42 0x40 0 255 0 0\n" << g + 14 << " state 2 4 0\n"
      << g + 15 << " pad 0 0x42 0 0 255 0 0\n" << g + 60 << " pad 0 0 0 0 255 0 0\n"
      << g + 1150 << " pad 0 0 0x30000\n" << g + 1151 << " pad 0 0 0\n"
      << g + 1350 << " pad 0 0 0x10000\n" << g + 1351 << " pad 0 0 0\n";
    return s.str();
}

struct Event {
    int         frame = 0;
    std::string text;   // what follows "frame N: "
};

std::vector<Event> eventsOf(const std::string &out)
{
    std::vector<Event> ev;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        Event e;
        char rest[512] = {};
        if (std::sscanf(line.c_str(), "  frame %d: %511[^\n]", &e.frame, rest) != 2)
            continue;
        e.text = rest;
        ev.push_back(e);
    }
    return ev;
}

// The frame of the first event from index `from` on whose text starts with
// `what`, -1 when none; *at gets its index.
int firstFrom(const std::vector<Event> &ev, size_t from, const std::string &what, size_t *at = nullptr)
{
    for (size_t i = from; i < ev.size(); i++)
        if (ev[i].text.compare(0, what.size(), what) == 0) {
            if (at)
                *at = i;
            return ev[i].frame;
        }
    return -1;
}

std::string play(const std::string &name, const std::string &script, const std::string &more,
                 const std::string &runner = runnerBuiltPath())
{
    std::string path = runnerScriptFile(name, script);
    int status = 0;
    std::string out = runnerExec("--script " + path + more, &status, runner);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.substr(out.size() > 4000 ? out.size() - 4000 : 0);
    return out;
}

// The stored clips of the last "highlights stored:" line before event
// `end` (all of them when not given): per slot the record type, highlight
// kind and priority.
struct Stored {
    int type, kind, priority;
};

std::vector<Stored> lastStored(const std::vector<Event> &ev, size_t end = SIZE_MAX)
{
    std::vector<Stored> s;
    for (size_t i = 0; i < ev.size() && i < end; i++) {
        const Event &e = ev[i];
        if (e.text.compare(0, 18, "highlights stored:") != 0)
            continue;
        s.clear();
        std::istringstream in(e.text.substr(18));
        std::string tok;
        while (in >> tok) {
            Stored c = {};
            int slot = 0;
            if (std::sscanf(tok.c_str(), "%d:%d/%d/%d", &slot, &c.type, &c.kind, &c.priority) == 4)
                s.push_back(c);
        }
    }
    return s;
}

}  // namespace

TEST(RunnerHighlights, ASaveAndAGoalAreStoredAndShownAtThePeriodEnd)
{
    std::string runner = runnerFastPath();
    // The match's own play between the two scenes moves with the seed: at
    // seed 1 none of the frames below gives the second shot's goal.
    const std::string seed = " --seed 2";
    const std::string on = seed + " --presentation 0";

    // Where the play stands when the second shot comes moves with how the
    // players act, so a few frames are tried for it: the first whose shot
    // scores, more than 299 clock frames after the parry (a closer clip of
    // the period would take the parry's place), whose replay ends in play
    // again.  A goal of another kind is
    // not the shot's: a presser who reaches the shooter first plays the
    // ball on, and it is scored from a later touch.
    std::string script;
    int playAgain = -1;
    for (int g : {1000, 1100, 1200, 1300, 1400, 900, 2000, 2100}) {
        std::string s = std::string(s_save) + goalAt(g);
        std::vector<Event> ev =
            eventsOf(play("hl-search.txt", s, on + " --max-frames " + std::to_string(g + 3000), runner));
        std::vector<Stored> st = lastStored(ev);
        if (st.size() != 2 || st[1].type != 0 || st[1].kind != 1)
            continue;
        size_t iReplay = 0;
        if (firstFrom(ev, 0, "scene 5 phase 11 step 0", &iReplay) < 0)
            continue;
        playAgain = firstFrom(ev, iReplay, "scene 5 phase 1 step 0");
        if (playAgain > 0) {
            script = s;
            break;
        }
    }
    ASSERT_GT(playAgain, 0) << "no second shot scored";

    // The parry: a shot highlight rated by the keeper's parry (27 plus the
    // speed above 16384 in steps of 1536, at most 40; 70 for the
    // full-stretch motions), taken once the corner it gave away is played:
    // the ring, emptied for the corner, starts at its first frame and the
    // corner taker was at the ball, so it is a corner's clip (19); the goal:
    // kind 1 (scored from a shot, not from a set piece), priority 90.
    script += std::to_string(playAgain + 30) + " phase 10\n";
    std::string out = play("hl-end.txt", script, on + " --max-frames " + std::to_string(playAgain + 3000), runner);
    std::vector<Event> ev = eventsOf(out);
    std::vector<Stored> st = lastStored(ev);
    ASSERT_EQ(st.size(), 2u) << out;
    EXPECT_EQ(st[0].type, 3);
    EXPECT_EQ(st[0].kind, 19);
    EXPECT_TRUE((st[0].priority >= 27 && st[0].priority <= 40) || st[0].priority == 70) << st[0].priority;
    EXPECT_EQ(st[1].type, 0);
    EXPECT_EQ(st[1].kind, 1);
    EXPECT_EQ(st[1].priority, 90);

    // The recorder stops half a second into the goal scene: the goal's clip
    // (the newest 150 frames of the ring at the replay) holds the goal and
    // nothing of the scene that follows.
    int stopped = firstFrom(ev, 0, "scene 5 phase 7 step 2");
    ASSERT_GT(stopped, 0) << out;
    int goalClipLast = -1, goalClipGoal = -2;
    for (const Event &e : ev)
        if (e.text.compare(0, 23, "highlight clip frames: ") == 0)
            std::sscanf(e.text.c_str(), "highlight clip frames: 0:%*d@%*d 1:%d@%d", &goalClipGoal, &goalClipLast);
    EXPECT_GT(goalClipLast, 0) << out;
    EXPECT_LT(goalClipLast, stopped) << out;
    EXPECT_GE(goalClipGoal, 0) << "the goal lies inside its clip\n"
                               << out.substr(out.size() > 3000 ? out.size() - 3000 : 0);

    // Phase 14 shows the clips in order and starts over from the first.
    size_t i14 = 0, iLoop = 0;
    ASSERT_GT(firstFrom(ev, 0, "scene 5 phase 14 step 0", &i14), 0) << out;
    size_t iClip0 = 0, iClip1 = 0;
    ASSERT_GT(firstFrom(ev, i14, "highlight shown: clip 0 pass 0", &iClip0), 0) << out;
    ASSERT_GT(firstFrom(ev, iClip0, "highlight shown: clip 1 pass 0", &iClip1), 0) << out;
    ASSERT_GT(firstFrom(ev, iClip1, "scene 5 phase 14 step 10", &iLoop), 0) << out;
    int replaying = firstFrom(ev, iLoop, "scene 5 phase 14 step 8");
    ASSERT_GT(replaying, 0) << out;

    // A skip while the loop replays ends the highlights and hands back to
    // the period end.
    script += std::to_string(replaying + 5) + " pad 0 0 0x10000\n";
    std::string more = on + " --max-frames " + std::to_string(replaying + 600);
    out = play("hl-skip.txt", script, more, runner);
    const std::string plain = out;
    ev = eventsOf(out);
    size_t iSkip = 0;
    ASSERT_GT(firstFrom(ev, 0, "scene 5 phase 14 step 11", &iSkip), replaying) << out;
    EXPECT_GT(firstFrom(ev, iSkip, "scene 5 phase 10 step 2"), 0) << out;
    EXPECT_EQ(out, play("hl-skip-again.txt", script, more, runner)) << "the same every time";
    // Snapshots taken all through, the highlights included, play the same
    // again and end on the plain run's bits: the shots draw on the general
    // random channel, which the check plays back like the pad input, and
    // so does the ball's trail that draws on it beside the match (windows
    // of 10 once caught the show's variants moved by the trail's draws).
    out = play("hl-skip-check.txt", script, more + " --restore-check 10", runner);
    EXPECT_NE(out.find("no difference"), std::string::npos) << out.substr(out.size() > 3000 ? out.size() - 3000 : 0);
    EXPECT_EQ(out.substr(out.rfind("hash: ")), plain.substr(plain.rfind("hash: ")));
    // The test build gives the same bits as the runner's plain run.
    if (runner != runnerBuiltPath()) {
        std::string debug = play("hl-skip-debug.txt", script, more);
        EXPECT_EQ(debug.substr(debug.rfind("hash: ")), plain.substr(plain.rfind("hash: ")));
    }

    // Off (the runner's default), the period end passes the highlights by;
    // a snapshot taken before either clip is recorded plays them again the
    // same.
    out =
        play("hl-off.txt", script, seed + " --restore-check 150:160 --max-frames " + std::to_string(replaying + 600), runner);
    EXPECT_NE(out.find("no difference"), std::string::npos) << out.substr(out.size() > 3000 ? out.size() - 3000 : 0);
    ev = eventsOf(out);
    size_t iPassed = 0;
    EXPECT_GT(firstFrom(ev, 0, "scene 5 phase 14 step 11", &iPassed), 0) << out;
    EXPECT_LT(firstFrom(ev, 0, "highlight shown:"), 0) << out;
    // The save and the goal were stored when the period end passed them by
    // (the next half's play may store more).
    EXPECT_EQ(lastStored(ev, iPassed).size(), 2u);
}
