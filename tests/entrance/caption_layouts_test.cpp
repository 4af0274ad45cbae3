// The caption layouts' content against the panels' tables: every box and
// text slot a panel addresses in its look is in every frame of the
// panel's animation, in the plain sets (0 and 6) and the others; and every
// layout compiles.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/mkdata/ui/caption_layouts.h"
#include "tools/mkdata/ui/gen_layout_compile.h"

namespace {

// Ids found in one cell. Sets suffice because the test asks only whether an id is present, not how
// often or in what order.
struct Cell {
    std::set<int> boxes, slots;
};

// Cells in order, and each animation's cells, from the description.
struct Parsed {
    std::vector<Cell> cells;
    std::vector<std::vector<int>> anims;
};

// Reads the number after `key=`, or gives -1 when the line lacks the key. stoi stops at the first
// character that is no digit, so "id=17 x=4" gives 17 for id.
int field(const std::string &line, const std::string &key)
{
    size_t at = line.find(key + "=");
    return at == std::string::npos ? -1 : std::stoi(line.substr(at + key.size() + 1));
}

// Boxes and slots join the latest cell and frames the latest animation, so a cell or anim line
// must come before its contents. Lines starting with other words are skipped.
Parsed parse(const std::string &text)
{
    Parsed p;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::string word;
        std::istringstream(line) >> word;
        if (word == "cell")
            p.cells.emplace_back();
        else if (word == "box")
            p.cells.back().boxes.insert(field(line, "id"));
        else if (word == "slot")
            p.cells.back().slots.insert(field(line, "id"));
        else if (word == "anim")
            p.anims.emplace_back();
        else if (word == "frame")
            p.anims.back().push_back(field(line, "cell"));
    }
    return p;
}

// What one panel requires: the index of its animation, and the ids that must be in each cell it
// shows.
struct Need {
    int anim;
    std::vector<int> boxes, slots;
};

// n consecutive ids: run(6, 4) gives 6, 7, 8, 9.
std::vector<int> run(int first, int n)
{
    std::vector<int> v;
    for (int i = 0; i < n; i++)
        v.push_back(first + i);
    return v;
}

// a is taken by value, so the caller's list stays as it was and calls can be nested.
std::vector<int> cat(std::vector<int> a, const std::vector<int> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The panels' tables by look (d = 0 plain, 1 the others).
std::vector<Need> needs(int d)
{
    // Slot ids from animation 1 on are one higher in the other look, because in the plain one slot
    // 3 serves animations 0 and 1 alike. Box ids drift further: three higher after animation 4 (39
    // becomes 42) and six after animation 5 (73 becomes 79).
    bool plain = d == 0;
    std::vector<Need> n = {
        {0, {0, 1}, {0, 1, 2, 3}},
        {1, {2, 3, 4}, {3 + d, 4 + d, 5 + d}},
        {3, {}, run(6 + d, 4)},
        {4, cat({5}, cat(run(6, 11), cat(run(plain ? 17 : 18, 11), run(plain ? 28 : 30, 11)))), {plain ? 10 : 11}},
        {5, cat({plain ? 39 : 42}, cat(run(plain ? 40 : 43, 11), cat(run(plain ? 51 : 55, 11), run(plain ? 62 : 67, 11)))),
         {plain ? 11 : 12}},
        {6, cat({plain ? 73 : 79, plain ? 74 : 80}, cat(run(plain ? 86 : 92, 11), run(plain ? 75 : 81, 11))),
         {plain ? 12 : 13, plain ? 13 : 14}},
        {7, cat({plain ? 97 : 103, plain ? 98 : 104}, cat(run(plain ? 110 : 116, 11), run(plain ? 99 : 105, 11))),
         {plain ? 14 : 15, plain ? 15 : 16}},
        {8, {plain ? 121 : 127}, {}},
        {9, {plain ? 122 : 128}, {}},
        {10, {plain ? 123 : 129}, {16 + d, 17 + d}},
        {11, cat(run(plain ? 124 : 130, 4), run(plain ? 128 : 134, 4)), run(18 + d, 49)},
        {12, {}, run(67 + d, 35)},
        {13, run(plain ? 132 : 138, 6), {102 + d, 103 + d, 104 + d}},
        {14, run(plain ? 138 : 144, 3), run(105 + d, 4)},
    };
    // Entries 3 and 4 of n are animations 4 and 5, as the table has no entry for animation 2. The
    // added ids follow directly on the runs of eleven: 6 to 16 is completed by 17, 18 to 28 by 29.
    if (!plain) {
        // Page 2 of the squads has twelve rows.
        n[3].boxes = cat(n[3].boxes, {17, 29, 41});
        n[4].boxes = cat(n[4].boxes, {54, 66, 78});
    }
    return n;
}

TEST(CaptionLayouts, EveryPanelsBoxesAndSlotsAreInEveryFrame)
{
    for (int set = 0; set < 7; set++) {
        std::string text = captionLayoutText(set);
        std::vector<uint8_t> bytes;
        std::string err;
        ASSERT_TRUE(layCompile(text, &bytes, &err)) << set << ": " << err;
        Parsed p = parse(text);
        // Must stop the test on failure: the needs index animations up to 14.
        ASSERT_EQ(p.anims.size(), 15u) << set;
        int d = set == 0 || set == 6 ? 0 : 1;
        for (const Need &need : needs(d))
            for (int cell : p.anims[size_t(need.anim)]) {
                // A frame stores the index of its cell, so a cell shown by several frames is
                // checked for each of them.
                const Cell &c = p.cells[size_t(cell)];
                // Only missing ids fail; a cell may hold more than its panel addresses.
                for (int b : need.boxes)
                    EXPECT_TRUE(c.boxes.count(b)) << "set " << set << " anim " << need.anim << " box " << b;
                for (int s : need.slots)
                    EXPECT_TRUE(c.slots.count(s)) << "set " << set << " anim " << need.anim << " slot " << s;
            }
    }
}

}  // namespace
