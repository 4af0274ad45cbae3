// The match's own stand-in list (prg/game/match_standins.h) against the
// source tree: a listed stand-in is defined in its stand-in file and nowhere
// else, the routine it stands for is defined nowhere outside the stand-in
// files, every routine of a stand-in file is listed, and every routine of a
// mixed file is listed or one of the file's own.  The checker also
// runs on small planted trees, so that a built routine left behind its
// stand-in is seen to fail it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "prg/game/match_standins.h"

namespace {

namespace fs = std::filesystem;

struct Entry {
    std::string name, file, routine;
    bool        held = false;  // built routine held back on purpose
};

struct ListedTree {
    std::vector<Entry>       entries;
    std::vector<std::string> files;   // every routine defined here must be listed
    std::vector<std::string> mixed;   // every routine here must be listed or one of the file's own
    // A mixed file's own routines: its service defaults, their install and
    // set routines and the helpers they share.
    std::map<std::string, std::set<std::string>> own;
};

// The routines of the mixed files that are not stand-ins.  Any other
// routine a mixed file defines, static or not, is a stand-in that must keep
// its row, so a stand-in whose row is lost is found as in a stand-in file.
// A new default or helper there is added here.
const std::map<std::string, std::set<std::string>> &mixedOwnRoutines()
{
    static const std::map<std::string, std::set<std::string>> own = {
        {"prg/match/standin/actions_pending.cpp",
         {"mtStandActionsInstall", "standPerception", "standSecondNear", "standReachFrame", "standChasePoint",
          "standClaimsBall", "standCanStretch", "standFall", "standShotKick", "standCrossReceiver", "standCrossKick",
          "standPassReceiver", "standKickError", "standNoReaction", "mtActionsServiceSet"}},
        {"prg/ai/ai_pending.cpp", {}},
        {"prg/match/services/ai_support_svc.cpp",
         {"sideSign", "asPositionCode", "asPositionClass", "asOwnHalf", "asOtherHalf", "asNo", "asNoTeamRole",
          "asNobody", "asTargetGet", "asTargetSet", "mtAiSupportServiceSet"}},
        {"prg/match/services/preplay_svc.cpp",
         {"ppOne", "ppOneOf", "ppOneOf2", "ppNone", "ppNoneOf", "ppNoneOf2", "ppNoneFor", "ppBankLoad", "mtPrePlayServiceSet",
          "mtPrePlayBuiltInstall"}},
    };
    return own;
}

ListedTree gameList()
{
    ListedTree t;
    int32_t n = 0;
    for (const MatchStandin *s = gameMatchStandins(&n); n-- > 0; s++)
        t.entries.push_back({s->name, s->file, s->routine ? s->routine : ""});
    for (const MatchStandinHeld *h = gameMatchStandinsHeld(&n); n-- > 0; h++)
        for (Entry &e : t.entries)
            if (e.name == h->name)
                e.held = true;
    const char *const *f = gameMatchStandinFiles(&n);
    t.files.assign(f, f + n);
    f = gameMatchStandinMixedFiles(&n);
    t.mixed.assign(f, f + n);
    t.own = mixedOwnRoutines();
    return t;
}

std::string readFile(const fs::path &p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The text with comments and the contents of string and character literals
// blanked (line breaks kept), so that names in them are not read as code.
std::string codeOnly(const std::string &s)
{
    std::string out = s;
    size_t i = 0;
    while (i < out.size()) {
        if (out.compare(i, 2, "//") == 0) {
            while (i < out.size() && out[i] != '\n')
                out[i++] = ' ';
        } else if (out.compare(i, 2, "/*") == 0) {
            size_t e = out.find("*/", i + 2);
            e = e == std::string::npos ? out.size() : e + 2;
            for (; i < e; i++)
                if (out[i] != '\n')
                    out[i] = ' ';
        } else if (out[i] == '"' || out[i] == '\'') {
            char q = out[i++];
            while (i < out.size() && out[i] != q && out[i] != '\n') {
                if (out[i] == '\\' && i + 1 < out.size())
                    out[i++] = ' ';
                out[i++] = ' ';
            }
            i++;
        } else {
            i++;
        }
    }
    return out;
}

bool identChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

struct Definition {
    std::string name;
    bool        isStatic;
};

// The functions a file defines at namespace level: a line that starts in
// its first column with a type, then a name and its parameter list, and
// whose next token after the list (past const/noexcept) opens a body.
std::vector<Definition> definitions(const std::string &text)
{
    std::vector<Definition> found;
    std::string code = codeOnly(text);
    size_t lineStart = 0;
    while (lineStart < code.size()) {
        size_t lineEnd = code.find('\n', lineStart);
        if (lineEnd == std::string::npos)
            lineEnd = code.size();
        if (identChar(code[lineStart]) && code.compare(lineStart, 6, "return") != 0) {
            size_t paren = code.find('(', lineStart);
            if (paren != std::string::npos && paren < lineEnd) {
                size_t e = paren;
                while (e > lineStart && code[e - 1] == ' ')
                    e--;
                size_t b = e;
                while (b > lineStart && identChar(code[b - 1]))
                    b--;
                char before = b > lineStart ? code[b - 1] : '\0';
                bool typed = b > lineStart && (before == ' ' || before == '*' || before == '&');
                // Past the balanced parameter list.
                size_t k = paren;
                int depth = 0;
                for (; k < code.size(); k++) {
                    if (code[k] == '(')
                        depth++;
                    else if (code[k] == ')' && --depth == 0)
                        break;
                }
                size_t next = code.find_first_not_of(" \t\r\n", k + 1);
                while (next != std::string::npos &&
                       (code.compare(next, 5, "const") == 0 || code.compare(next, 8, "noexcept") == 0))
                    next = code.find_first_not_of(" \t\r\n", code.find_first_of(" \t\r\n{;", next));
                if (typed && b < e && next != std::string::npos && code[next] == '{') {
                    std::string head = code.substr(lineStart, b - lineStart);
                    found.push_back({code.substr(b, e - b), head.compare(0, 7, "static ") == 0});
                }
            }
        }
        lineStart = lineEnd + 1;
    }
    return found;
}

// Every file of prg/ under the root (relative path -> defined functions).
std::map<std::string, std::vector<Definition>> scanTree(const fs::path &root)
{
    std::map<std::string, std::vector<Definition>> tree;
    for (const auto &e : fs::recursive_directory_iterator(root / "prg")) {
        if (!e.is_regular_file())
            continue;
        std::string ext = e.path().extension().string();
        if (ext != ".cpp" && ext != ".h" && ext != ".inc")
            continue;
        tree[fs::relative(e.path(), root).generic_string()] = definitions(readFile(e.path()));
    }
    return tree;
}

bool defines(const std::vector<Definition> &defs, const std::string &name)
{
    return std::any_of(defs.begin(), defs.end(), [&](const Definition &d) { return d.name == name; });
}

// The faults of a listed tree, one line each.
std::vector<std::string> check(const fs::path &root, const ListedTree &list)
{
    std::vector<std::string> faults;
    auto tree = scanTree(root);
    std::set<std::string> standinFiles(list.files.begin(), list.files.end());
    standinFiles.insert(list.mixed.begin(), list.mixed.end());
    std::set<std::string> names;
    for (const Entry &e : list.entries) {
        if (!names.insert(e.name).second)
            faults.push_back(e.name + ": listed twice");
        if (!standinFiles.count(e.file))
            faults.push_back(e.name + ": " + e.file + " is not a stand-in file");
        auto own = tree.find(e.file);
        if (own == tree.end() || !defines(own->second, e.name))
            faults.push_back(e.name + ": not defined in " + e.file);
        for (const auto &[file, defs] : tree) {
            if (file != e.file && defines(defs, e.name))
                faults.push_back(e.name + ": defined outside its stand-in file, in " + file);
            if (!e.routine.empty() && !e.held && !standinFiles.count(file) && defines(defs, e.routine))
                faults.push_back(e.name + ": the routine it stands for, " + e.routine + ", is built in " + file);
        }
    }
    for (const std::string &file : list.files) {
        auto it = tree.find(file);
        if (it == tree.end()) {
            faults.push_back(file + ": missing");
            continue;
        }
        for (const Definition &d : it->second) {
            if (!d.isStatic && !names.count(d.name))
                faults.push_back(d.name + ": a stand-in of " + file + " that is not listed");
            // Its static helpers are not looked for, so the loss of a
            // static stand-in's row would go unseen.
            if (d.isStatic && names.count(d.name))
                faults.push_back(d.name + ": a listed stand-in of " + file + " that is static");
        }
    }
    for (const std::string &file : list.mixed) {
        auto it = tree.find(file);
        if (it == tree.end()) {
            faults.push_back(file + ": missing");
            continue;
        }
        auto o = list.own.find(file);
        const std::set<std::string> none;
        const std::set<std::string> &own = o == list.own.end() ? none : o->second;
        for (const Definition &d : it->second)
            if (!names.count(d.name) && !own.count(d.name))
                faults.push_back(d.name + ": a routine of " + file + " that is neither listed nor one of its own");
        for (const std::string &name : own) {
            if (names.count(name))
                faults.push_back(name + ": listed and one of " + file + "'s own routines");
            if (!defines(it->second, name))
                faults.push_back(name + ": one of " + file + "'s own routines that it no longer defines");
        }
    }
    return faults;
}

TEST(MatchStandins, TheListMatchesTheTree)
{
    ListedTree list = gameList();
    ASSERT_FALSE(list.entries.empty());
    int32_t n = 0;
    for (const MatchStandin *s = gameMatchStandins(&n); n-- > 0; s++)
        EXPECT_TRUE(s->replacedBy && *s->replacedBy) << s->name;
    // A held stand-in is a listed one that names the built routine it holds
    // back, and says why.
    for (const MatchStandinHeld *h = gameMatchStandinsHeld(&n); n-- > 0; h++) {
        auto e = std::find_if(list.entries.begin(), list.entries.end(),
                              [&](const Entry &x) { return x.name == h->name; });
        EXPECT_TRUE(e != list.entries.end() && !e->routine.empty()) << h->name;
        EXPECT_TRUE(h->why && *h->why) << h->name;
    }
    std::vector<std::string> faults = check(TL_SOURCE_DIR, list);
    EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
}

// Planted trees: each case writes its files, and the checker must find
// exactly the fault named (or none).
class MatchStandinsPlanted : public testing::Test {
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() /
                 ("tl_standins_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_root);
        fs::create_directories(m_root / "prg/match");
    }
    void TearDown() override { fs::remove_all(m_root); }
    void write(const std::string &rel, const std::string &text)
    {
        fs::create_directories((m_root / rel).parent_path());
        std::ofstream(m_root / rel, std::ios::binary) << text;
    }
    fs::path m_root;
};

TEST_F(MatchStandinsPlanted, EachFaultIsFound)
{
    const std::string standin = "// Stand-ins.\n"
                                "int32_t gkPassLift(PlayerObject *, int32_t d, int32_t h) { return h / 16 + d; }\n"
                                "void mtDrillClock() {}\n"
                                "static int32_t helper(int32_t v) { return v; }\n";
    ListedTree list;
    list.entries = {{"gkPassLift", "prg/match/x_pending.cpp", "actPassLift"},
                    {"mtDrillClock", "prg/match/x_pending.cpp", ""}};
    list.files = {"prg/match/x_pending.cpp"};
    struct Case {
        const char *what;
        const char *file;     // a further file of the tree (none when null)
        const char *text;
        std::string fault;    // empty: no fault
    } cases[] = {
        {"calls and declarations elsewhere are no definitions", "prg/match/user.cpp",
         "void mtDrillClock();\nvoid step()\n{\n    mtDrillClock();\n    int32_t v = gkPassLift(p, 1, 2);\n}\n"
         "// int32_t actPassLift(PlayerObject *p) { }\n",
         ""},
        {"the stand-in's name built elsewhere", "prg/match/drill.cpp", "void mtDrillClock()\n{\n    s_clock += 1;\n}\n",
         "mtDrillClock: defined outside its stand-in file, in prg/match/drill.cpp"},
        {"the routine it stands for built elsewhere", "prg/match/act/pass.cpp",
         "int32_t actPassLift(PlayerObject *player, int32_t d, int32_t h) const\n{\n    return d + h;\n}\n",
         "gkPassLift: the routine it stands for, actPassLift, is built in prg/match/act/pass.cpp"},
        {"a stand-in file's routine missing from the list", "prg/match/x_pending.cpp",
         nullptr, "mtDrillSendOff: a stand-in of prg/match/x_pending.cpp that is not listed"},
    };
    for (const Case &c : cases) {
        fs::remove_all(m_root / "prg");
        write("prg/match/x_pending.cpp", standin);
        if (c.text)
            write(c.file, c.text);
        else
            write(c.file, standin + "void mtDrillSendOff() {}\n");
        std::vector<std::string> faults = check(m_root, list);
        std::vector<std::string> want;
        if (!c.fault.empty())
            want.push_back(c.fault);
        EXPECT_EQ(faults, want) << c.what;
    }
    // A listed name whose stand-in was deleted without taking it off the list.
    fs::remove_all(m_root / "prg");
    write("prg/match/x_pending.cpp", "void mtDrillClock() {}\n");
    EXPECT_EQ(check(m_root, list), std::vector<std::string>{"gkPassLift: not defined in prg/match/x_pending.cpp"});
}

// A mixed file holds listed stand-ins (static ones too) and its own
// routines; anything else it defines is a stand-in that lost its row.  A
// stand-in file's listed stand-in may not be static, where a lost row would
// not be seen.
TEST_F(MatchStandinsPlanted, EveryStandinOfAMixedFileKeepsItsRow)
{
    const std::string file = "prg/match/svc.cpp";
    const std::string text = "static int32_t asNo(const PlayerObject *) { return 0; }\n"
                             "static int32_t asNoFlag(int32_t) { return 0; }\n"
                             "void mtSupportSet(const Svc *svc)\n{\n    s_svc = *svc;\n}\n";
    ListedTree base;
    base.entries = {{"asNoFlag", file, ""}};
    base.mixed = {file};
    base.own = {{file, {"asNo", "mtSupportSet"}}};
    struct Case {
        const char               *what;
        std::string               text;
        ListedTree                list;
        std::vector<std::string>  faults;
    } cases[] = {
        {"listed stand-ins and own routines", text, base, {}},
        {"a stand-in's row lost", text, base,
         {"asNoFlag: a routine of prg/match/svc.cpp that is neither listed nor one of its own"}},
        {"an own routine no longer there", text.substr(0, text.find("void mtSupportSet")), base,
         {"mtSupportSet: one of prg/match/svc.cpp's own routines that it no longer defines"}},
        {"a listed stand-in counted as an own routine", text, base,
         {"asNoFlag: listed and one of prg/match/svc.cpp's own routines"}},
        {"a static stand-in in a stand-in file", text.substr(0, text.find("void mtSupportSet")), base,
         {"asNoFlag: a listed stand-in of prg/match/svc.cpp that is static"}},
    };
    cases[1].list.entries.clear();
    cases[3].list.own[file].insert("asNoFlag");
    cases[4].list.mixed.clear();
    cases[4].list.files = {file};
    cases[4].list.own.clear();
    for (const Case &c : cases) {
        fs::remove_all(m_root / "prg");
        write(file, c.text);
        EXPECT_EQ(check(m_root, c.list), c.faults) << c.what;
    }
}

}  // namespace
