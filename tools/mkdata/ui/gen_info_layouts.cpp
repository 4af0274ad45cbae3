// The information pages' part of the in-match menu layout and their image
// (see gen_info_layouts.h).  Placeholder art of our own: light panels with
// dark texts, the boxes and text slots the pages' code indexes.
#include "tools/mkdata/ui/gen_info_layouts.h"

#include <cstdint>

namespace {

enum : int { ALIGN_CENTRE = 0x11, ALIGN_RIGHT = 0x12, ALIGN_LEFT = 0x10, FIT = 8, BLACK = 1 };
enum : uint32_t {
    MSG_STAT_LABELS = 0xa0080,    // ten labels of the statistics page
    MSG_SLICE_LABELS = 0xa008a,   // six labels of the possession page
    MSG_POSSESSION = 0xa0089,
    MSG_SLICE_TO = 0xa0090,
    MSG_DISTANCE = 0xa0091,       // "%d m"
    MSG_DETAIL_FIRST = 0xa00c0,   // the detail page's line labels and headings
};

std::string rect(int x, int y, int w, int h)
{
    return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," + std::to_string(h);
}

std::string quad(int x, int y, int w, int h, const char *colour)
{
    return "  part tex=0 rect=" + rect(x, y, w, h) + " uv=0.09,0.09,0.14,0.14 colour=" + colour + "\n";
}

std::string box(int id, int x, int y, int w, int h, int z = 0)
{
    return "  box id=" + std::to_string(id) + " rect=" + rect(x, y, w, h) + " z=" + std::to_string(z) + "\n";
}

std::string slot(int id, int x, int y, int w, int h, int flags, uint32_t msg = 0, int colour = BLACK)
{
    std::string s = "  slot id=" + std::to_string(id) + " font=0 rect=" + rect(x, y, w, h) +
                    " flags=" + std::to_string(flags) + " z=-10 colour=" + std::to_string(colour);
    if (msg)
        s += " msg=" + std::to_string(msg);
    return s + "\n";
}

std::string anim(int cell, int count, int dur)
{
    std::string t = "anim tex=0\n";
    for (int f = 0; f < count; f++)
        t += "  frame cell=" + std::to_string(cell + f) + " dur=" + std::to_string(dur) + "\n";
    return t;
}

const char kPanel[] = "226,232,244,235";
const char kBand[] = "24,48,112,230";
constexpr int kTop = -84, kLeft = -236, kWidth = 472;

std::string panel(int height) { return quad(kLeft, kTop, kWidth, height, kPanel); }

// Page 0: ten rows of a label between the two sides' numbers; the booking
// and sending-off rows carry their icons (boxes 0 and 1).
constexpr int kStatRow = 22, kStatTop = kTop + 28;

std::string statsCell()
{
    std::string t = "cell\n" + panel(28 + 10 * kStatRow + 8);
    t += slot(0, -80, kTop + 4, 160, 20, ALIGN_CENTRE);
    for (int i = 0; i < 10; i++) {
        int y = kStatTop + kStatRow * i;
        t += quad(kLeft + 8, y + kStatRow - 2, kWidth - 16, 1, "150,160,190,255");
        t += slot(1 + i, -110, y, 220, 20, ALIGN_CENTRE, MSG_STAT_LABELS + uint32_t(i));
        t += slot(11 + i, -220, y, 80, 20, ALIGN_RIGHT);
        t += slot(21 + i, 140, y, 80, 20, ALIGN_LEFT);
    }
    t += box(0, -132, kStatTop + 7 * kStatRow + 2, 16, 16, -12);
    t += box(1, -132, kStatTop + 8 * kStatRow + 2, 16, 16, -12);
    return t;
}

// Page 1: ten row boxes (57-66) beside the period marker column (box 5).
constexpr int kEventRow = 24, kEventTop = kTop + 8;

std::string eventsCell()
{
    std::string t = "cell\n" + panel(10 * kEventRow + 16);
    t += quad(kLeft + 4, kTop + 4, 84, 10 * kEventRow + 8, "200,208,228,235");
    t += box(5, kLeft + 8, kEventTop, 76, 20);
    for (int i = 0; i < 10; i++)
        t += box(57 + i, kLeft + 96, kEventTop + kEventRow * i, 370, 20);
    return t;
}

// A timeline row: the side's marker band (frame 0 home, 1 away), the name
// label (box 0), the event's text (slot 0) and its minute (slot 1).
std::string eventRowCell(const char *marker)
{
    std::string t = "cell\n" + quad(0, 0, 6, 20, marker);
    t += box(0, 12, 2, 120, 16, -12);
    t += slot(0, 140, 0, 160, 20, ALIGN_LEFT);
    t += slot(1, 300, 0, 64, 20, ALIGN_RIGHT);
    return t;
}

std::string markerCell()
{
    return "cell\n" + quad(0, 0, 76, 20, kBand) + slot(0, 2, 0, 72, 20, ALIGN_CENTRE, 0, 0);
}

// Pages 2 and 3: the team names (slots 0 and 1) over nine row boxes a
// side (0-8 home, 9-17 away).
constexpr int kListRow = 26, kListTop = kTop + 30, kColumn = 226;

std::string listCell()
{
    std::string t = "cell\n" + panel(30 + 9 * kListRow + 8);
    t += quad(kLeft + 4, kTop + 4, kColumn, 22, kBand) + quad(10, kTop + 4, kColumn, 22, kBand);
    t += slot(0, kLeft + 8, kTop + 5, kColumn - 8, 20, ALIGN_LEFT, 0, 0);
    t += slot(1, 14, kTop + 5, kColumn - 8, 20, ALIGN_LEFT, 0, 0);
    for (int i = 0; i < 9; i++) {
        t += box(i, kLeft + 8, kListTop + kListRow * i, kColumn - 8, 22);
        t += box(9 + i, 14, kListTop + kListRow * i, kColumn - 8, 22);
    }
    return t;
}

// A scorer's first row: name (box 0), two minutes (slots 1-2); a
// continuation row: four minutes (slots 1-4).
std::string scorerRowCell(bool first)
{
    std::string t = "cell\n";
    if (first) {
        t += box(0, 0, 3, 110, 16, -12);
        t += slot(1, 114, 0, 50, 20, ALIGN_RIGHT) + slot(2, 164, 0, 50, 20, ALIGN_RIGHT);
    } else {
        for (int k = 0; k < 4; k++)
            t += slot(1 + k, 14 + 50 * k, 0, 50, 20, ALIGN_RIGHT);
    }
    return t;
}

// A booking row: icon (box 0), name (box 1), minute (slot 0), the tally of
// bookings carried (slot 1).
std::string bookingRowCell()
{
    std::string t = "cell\n";
    t += box(0, 0, 3, 16, 16, -12) + box(1, 22, 3, 110, 16, -12);
    t += slot(0, 136, 0, 44, 20, ALIGN_RIGHT) + slot(1, 182, 0, 32, 20, ALIGN_RIGHT);
    return t;
}

// Page 4: the slice's minutes and possession; six bar rows in the left
// column (boxes 0 and 1 the first two rows of the bar column), each with
// its label above it and its percentages beside it; the heat grid over a
// pitch in the right column (box 2 its first cell); the arrow boxes 3 and 4.
constexpr int kBarTop = kTop + 66, kBarRow = 30, kBarX = -186, kBarW = 180, kGridX = 52, kGridTop = kTop + 90;
constexpr int kCellW = 22, kCellH = 14;

std::string possessionCell()
{
    std::string t = "cell\n" + panel(56 + 6 * kBarRow + 8);
    t += slot(0, -110, kTop + 4, 100, 20, ALIGN_RIGHT) + slot(16, -10, kTop + 4, 20, 20, ALIGN_CENTRE, MSG_SLICE_TO);
    t += slot(1, 10, kTop + 4, 100, 20, ALIGN_LEFT);
    t += slot(17, -80, kTop + 28, 160, 20, ALIGN_CENTRE, MSG_POSSESSION);
    t += slot(2, -220, kTop + 28, 70, 20, ALIGN_RIGHT) + slot(3, 150, kTop + 28, 70, 20, ALIGN_LEFT);
    for (int i = 0; i < 6; i++) {
        int y = kBarTop + kBarRow * i;
        t += slot(18 + i, kBarX, y - 18, kBarW, 18, ALIGN_CENTRE, MSG_SLICE_LABELS + uint32_t(i));
        t += slot(4 + 2 * i, kBarX - 48, y - 5, 46, 18, ALIGN_RIGHT) + slot(5 + 2 * i, kBarX + kBarW + 2, y - 5, 46, 18, ALIGN_LEFT);
    }
    t += box(0, kBarX, kBarTop, kBarW, 8, -5) + box(1, kBarX, kBarTop + kBarRow, kBarW, 8, -5);
    t += quad(kGridX - 4, kGridTop - 4, 8 * kCellW + 8, 6 * kCellH + 8, "255,255,255,255");
    t += quad(kGridX, kGridTop, 8 * kCellW, 6 * kCellH, "40,140,60,255");
    t += quad(kGridX + 4 * kCellW, kGridTop, 1, 6 * kCellH, "240,240,240,255");
    t += box(2, kGridX, kGridTop, kCellW, kCellH, -5);
    t += box(3, -236 + 10, kTop + 2, 16, 24) + box(4, 236 - 26, kTop + 2, 16, 24);
    return t;
}

// Page 5: four quarter-hour rows (minute slots 0-3) of six entries a side
// (row boxes 10-13 home, 14-17 away); over the pitch diagram (box 0) the
// scoring side's flag (box 1), scorer and assist (name boxes 2 and 4,
// badges 3 and 5, number boxes 6 and 7), minute (slot 4), distance (slot
// 5), score (slots 6 and 7) and the build-up's note (slot 8).
constexpr int kGoalRow = 30, kGoalTop = kTop + 40, kEntryW = 16, kDiagX = 6, kDiagY = kTop + 94;
constexpr int kDiagW = 224, kDiagH = 145;

std::string goalsCell()
{
    std::string t = "cell\n" + panel(kDiagY - kTop + kDiagH + 8);
    for (int i = 0; i < 4; i++) {
        int y = kGoalTop + kGoalRow * i;
        t += quad(kLeft + 40, y - 2, 6 * kEntryW + 4, 20, "206,214,234,235");
        t += quad(kLeft + 44 + 6 * kEntryW + 8, y - 2, 6 * kEntryW + 4, 20, "206,214,234,235");
        t += slot(i, kLeft + 4, y - 2, 34, 20, ALIGN_RIGHT);
        t += box(10 + i, kLeft + 42, y, 6 * kEntryW, 16);
        t += box(14 + i, kLeft + 54 + 6 * kEntryW, y, 6 * kEntryW, 16);
    }
    t += quad(kDiagX - 3, kDiagY - 3, kDiagW + 6, kDiagH + 6, "255,255,255,255");
    t += quad(kDiagX, kDiagY, kDiagW, kDiagH, "40,140,60,255");
    t += quad(kDiagX + kDiagW / 2, kDiagY, 1, kDiagH, "240,240,240,255");
    t += quad(kDiagX, kDiagY + kDiagH / 2 - 22, 18, 44, "60,160,80,255");
    t += quad(kDiagX + kDiagW - 18, kDiagY + kDiagH / 2 - 22, 18, 44, "60,160,80,255");
    t += box(0, kDiagX, kDiagY, kDiagW, kDiagH, -5);
    t += box(1, kDiagX, kTop + 6, 32, 24, -12);
    t += box(2, kDiagX + 38, kTop + 6, 104, 16, -12) + box(3, kDiagX + 146, kTop + 6, 28, 15, -12);
    t += box(4, kDiagX + 38, kTop + 28, 104, 16, -12) + box(5, kDiagX + 146, kTop + 28, 28, 15, -12);
    t += box(6, kDiagX + 178, kTop + 7, 14, 14, -11) + box(7, kDiagX + 178, kTop + 29, 14, 14, -11);
    t += slot(4, kDiagX + 194, kTop + 4, 34, 20, ALIGN_RIGHT);
    t += slot(5, kDiagX + 38, kTop + 48, 100, 20, ALIGN_LEFT, MSG_DISTANCE);
    t += slot(6, kDiagX + 150, kTop + 48, 30, 20, ALIGN_RIGHT) + slot(9, kDiagX + 180, kTop + 48, 12, 20, ALIGN_CENTRE, MSG_SLICE_TO);
    t += slot(7, kDiagX + 192, kTop + 48, 30, 20, ALIGN_LEFT);
    t += slot(8, kDiagX + 38, kTop + 70, 180, 20, ALIGN_LEFT);
    t += slot(10, kLeft + 44, kTop + 14, 200, 20, ALIGN_LEFT);
    return t;
}

// A marker under a shirt number (slot 0), the touch's kind beside it
// (slot 1); without a colour, the bare number.
std::string markerNumberCell(const char *colour, int textColour)
{
    std::string t = "cell\n";
    if (colour)
        t += quad(0, 0, 14, 14, colour);
    t += slot(0, -3, -3, 20, 20, ALIGN_CENTRE, 0, textColour);
    t += slot(1, 16, -3, 92, 20, ALIGN_LEFT, 0, 0);
    return t;
}

// The corner flag, its pole on the sprite's place (the diagram's corner).
std::string cornerFlagCell(bool right, bool below)
{
    int x = right ? -2 : 0, y = below ? -12 : 0;
    std::string t = "cell\n" + quad(x, y, 2, 12, "250,250,250,255");
    t += quad(right ? x - 7 : x + 2, below ? y : y + 4, 7, 5, "252,200,40,255");
    return t;
}

std::string arrowCell(bool left, const char *colour)
{
    std::string t = "cell\n";
    for (int k = 0; k < 8; k++) {
        int w = left ? 2 + 2 * k : 16 - 2 * k;
        t += quad(left ? 16 - w : 0, 4 + 2 * k, w, 2, colour);
    }
    return t;
}

// Page 6: each side's flag (boxes 0 and 1) over its seven row boxes (2-8
// home, 9-15 away).
constexpr int kSubRow = 30, kSubTop = kTop + 36;

std::string subsCell()
{
    std::string t = "cell\n" + panel(36 + 7 * kSubRow + 8);
    t += box(0, kLeft + 8, kTop + 4, 40, 28, -12) + box(1, 14, kTop + 4, 40, 28, -12);
    for (int i = 0; i < 7; i++) {
        t += quad(kLeft + 8, kSubTop + kSubRow * i + kSubRow - 3, kColumn - 8, 1, "150,160,190,255");
        t += quad(14, kSubTop + kSubRow * i + kSubRow - 3, kColumn - 8, 1, "150,160,190,255");
        t += box(2 + i, kLeft + 8, kSubTop + kSubRow * i, kColumn - 8, 26);
        t += box(9 + i, 14, kSubTop + kSubRow * i, kColumn - 8, 26);
    }
    return t;
}

// A substitution: the player going off (box 0, number slot 0, a red mark),
// the player coming on (box 1, slot 1, a green mark), the minute (slot 2).
std::string subRowCell()
{
    std::string t = "cell\n";
    t += quad(0, 3, 4, 8, "220,40,40,255") + quad(0, 15, 4, 8, "40,180,60,255");
    t += slot(0, 6, -1, 22, 14, ALIGN_RIGHT) + box(0, 32, 0, 120, 12, -12);
    t += slot(1, 6, 12, 22, 14, ALIGN_RIGHT) + box(1, 32, 12, 120, 12, -12);
    t += slot(2, 160, 3, 50, 20, ALIGN_RIGHT);
    return t;
}

// The ratings screen: the team names (slots 0 and 1) over the two column
// boxes (0 home, 1 away) of eleven rows each (box 2 one row's height).
constexpr int kRateRow = 20, kRateTop = kTop + 30;

std::string ratingsCell()
{
    std::string t = "cell\n" + panel(30 + 11 * kRateRow + 8);
    t += quad(kLeft + 4, kTop + 4, kColumn, 22, kBand) + quad(10, kTop + 4, kColumn, 22, kBand);
    t += slot(0, kLeft + 8, kTop + 5, kColumn - 8, 20, ALIGN_LEFT, 0, 0);
    t += slot(1, 14, kTop + 5, kColumn - 8, 20, ALIGN_RIGHT, 0, 0);
    t += slot(2, -30, kTop + 5, 60, 20, ALIGN_CENTRE);
    for (int i = 0; i < 11; i += 2) {
        t += quad(kLeft + 4, kRateTop + kRateRow * i, kColumn, kRateRow, "206,214,234,235");
        t += quad(10, kRateTop + kRateRow * i, kColumn, kRateRow, "206,214,234,235");
    }
    t += box(0, kLeft + 4, kRateTop, kColumn, kRateRow) + box(1, 10, kRateTop, kColumn, kRateRow);
    t += box(2, kLeft + 4, kRateTop, kColumn, kRateRow);
    return t;
}

// A ratings row: badge (box 1), name (box 0), minutes (slot 0), booking
// icon (box 2), rating (slot 1); box 3 the cursor's place.
std::string ratingRowCell()
{
    std::string t = "cell\n";
    t += box(1, 2, 2, 28, 15, -12) + box(0, 34, 2, 100, 16, -12);
    t += slot(0, 136, 0, 38, 20, ALIGN_RIGHT) + box(2, 178, 2, 16, 16, -12);
    t += slot(1, 192, 0, 32, 20, ALIGN_RIGHT) + box(3, 0, 0, kColumn, kRateRow);
    return t;
}

// The player detail page, by side: the header (team name slot 0, name box
// 0, badge box 1, booking icon box 2, minutes slot 1, rating slot 2, the
// two scores slots 3-4, the header count slot 5, the "(the match so far)"
// note slot 7), the activity grid (box 3, 8 x 6 cells), its mode label
// (slot 6), the statistics list's clip (box 4; box 5 one line's height;
// boxes 6 and 7 the depths the clip encloses).
constexpr int kDetailTop = kTop + 58, kLine = 13, kLines = 14, kListX = kLeft + 214, kGridW = 24, kGridH = 18;

std::string detailCell(const char *band)
{
    std::string t = "cell\n" + panel(58 + kLines * kLine + 12);
    t += quad(kLeft + 4, kTop + 4, kWidth - 8, 22, band);
    t += slot(0, kLeft + 8, kTop + 5, 300, 20, ALIGN_LEFT, 0, 0);
    t += slot(3, kLeft + 380, kTop + 5, 30, 20, ALIGN_RIGHT, 0, 0) + quad(kLeft + 414, kTop + 15, 8, 2, "250,250,250,255");
    t += slot(4, kLeft + 426, kTop + 5, 30, 20, ALIGN_LEFT, 0, 0);
    t += box(1, kLeft + 8, kTop + 33, 28, 15, -12) + box(0, kLeft + 40, kTop + 32, 130, 16, -12);
    t += slot(1, kLeft + 172, kTop + 30, 40, 20, ALIGN_RIGHT) + box(2, kLeft + 218, kTop + 32, 16, 16, -12);
    t += slot(2, kLeft + 236, kTop + 30, 40, 20, ALIGN_RIGHT) + slot(5, kLeft + 280, kTop + 30, 40, 20, ALIGN_RIGHT);
    t += slot(7, kLeft + 320, kTop + 30, 144, 20, ALIGN_RIGHT);
    t += quad(kLeft + 6, kDetailTop - 2, 8 * kGridW + 4, 6 * kGridH + 4, "60,130,70,255");
    t += box(3, kLeft + 8, kDetailTop, 8 * kGridW, 6 * kGridH, -14);
    t += slot(6, kLeft + 8, kDetailTop + 6 * kGridH + 8, 8 * kGridW, 20, ALIGN_CENTRE);
    t += box(4, kListX, kDetailTop, kWidth - 214 - 14, kLines * kLine, -30);
    t += box(5, kListX, kDetailTop, kWidth - 214 - 14, kLine) + box(6, kListX, kDetailTop, 4, 4, -35);
    t += box(7, kListX, kDetailTop, 4, 4, -45);
    return t;
}

// The statistics list of a variant: one line per entry of the table, a
// heading (value -1) or a label beside number slot `value`; the numbers
// and labels lie between the clip's depths.
struct DetailLine {
    int value;
    uint32_t msg;
};

std::string detailListCell(const DetailLine *lines, int count)
{
    std::string t = "cell\n";
    auto deep = [](std::string s) { return s.replace(s.find("z=-10"), 5, "z=-40"); };
    for (int i = 0; i < count; i++) {
        int y = kLine * i - 3;
        // A label longer than its slot (a translation) is squeezed, never
        // wrapped onto the next line.
        if (lines[i].value < 0) {
            t += deep(slot(100 + i, 0, y, 200, 16, ALIGN_LEFT | FIT, lines[i].msg));
            continue;
        }
        t += deep(slot(100 + i, 8, y, 160, 16, ALIGN_LEFT | FIT, lines[i].msg));
        t += deep(slot(lines[i].value, 168, y, 60, 16, ALIGN_RIGHT));
    }
    return t;
}

// The partner view: the selected player (number slot 2, name box 1), the
// current partner of the first list under its title (number slot 0, name
// box 0, pair count slot 1) between its arrows (boxes 2 and 3), and the
// second list's six rows under theirs from box 4 (box 5 one row's height).
constexpr int kPartnerRow = 22;

std::string partnerCell()
{
    std::string t = "cell\n";
    t += slot(2, kLeft + 20, kDetailTop, 24, 20, ALIGN_RIGHT) + box(1, kLeft + 48, kDetailTop + 2, 110, 16, -12);
    t += slot(3, kLeft + 8, kDetailTop + 34, 200, 16, ALIGN_LEFT, MSG_DETAIL_FIRST + 60);
    t += box(2, kLeft + 8, kDetailTop + 56, 10, 16, -12) + slot(0, kLeft + 20, kDetailTop + 54, 24, 20, ALIGN_RIGHT);
    t += box(0, kLeft + 48, kDetailTop + 56, 110, 16, -12) + slot(1, kLeft + 160, kDetailTop + 54, 30, 20, ALIGN_RIGHT);
    t += box(3, kLeft + 194, kDetailTop + 56, 10, 16, -12);
    t += slot(4, kListX, kDetailTop, 200, 16, ALIGN_LEFT, MSG_DETAIL_FIRST + 61);
    t += quad(kListX - 4, kDetailTop + 18, kWidth - 214 - 6, 6 * kPartnerRow + 4, "206,214,234,235");
    t += box(4, kListX, kDetailTop + 20, kWidth - 214 - 14, kPartnerRow) + box(5, kListX, kDetailTop, 10, kPartnerRow);
    return t;
}

// A row of the second partner list: number (slot 0), name (box 0), pair
// count (slot 1).
std::string partnerRowCell()
{
    std::string t = "cell\n";
    t += slot(0, 0, 0, 24, 20, ALIGN_RIGHT) + box(0, 28, 2, 130, 16, -12) + slot(1, 160, 0, 40, 20, ALIGN_RIGHT);
    return t;
}

// Page 7 for n fixtures (5-9): per fixture row i the home and away names
// (slots 10 + i and 20 + i), their scores (30 + i, 40 + i), the label
// between them (50 + i) and the two emblems (boxes 10 + i and 20 + i).
// Every frame holds all nine rows; the page hides those past n.
constexpr int kResultRow = 26, kResultTop = kTop + 10;

std::string resultsCell(int n)
{
    std::string t = "cell\n" + panel(10 + n * kResultRow + 10);
    for (int i = 0; i < 9; i++) {
        int y = kResultTop + kResultRow * i;
        if (i < n && i % 2 == 0)
            t += quad(kLeft + 4, y - 2, kWidth - 8, kResultRow, "206,214,234,235");
        t += box(10 + i, -232, y + 2, 22, 15, -12) + slot(10 + i, -206, y, 130, 20, ALIGN_RIGHT);
        t += slot(30 + i, -72, y, 24, 20, ALIGN_RIGHT) + slot(50 + i, -44, y, 88, 20, ALIGN_CENTRE);
        t += slot(40 + i, 48, y, 24, 20, ALIGN_LEFT) + slot(20 + i, 76, y, 130, 20, ALIGN_LEFT);
        t += box(20 + i, 210, y + 2, 22, 15, -12);
    }
    return t;
}

// The lines of the four variants: outfield and goalkeeper, each without
// and with the cup line.  Value slots 0-43 follow the record's fields.
std::string detailListCells()
{
    auto value = [](int v) { return DetailLine{v, MSG_DETAIL_FIRST + uint32_t(v)}; };
    auto heading = [](int k) { return DetailLine{-1, MSG_DETAIL_FIRST + 50 + uint32_t(k)}; };
    std::string t;
    for (int variant = 0; variant < 4; variant++) {
        bool keeper = variant & 1, cup = variant & 2;
        DetailLine lines[50];
        int n = 0;
        lines[n++] = heading(0);
        for (int v = 0; v < 11; v++)
            lines[n++] = value(v);
        lines[n++] = heading(1);
        for (int v = 11; v < 21; v++)
            lines[n++] = value(v);
        lines[n++] = heading(2);   // from the bookings on
        for (int v = 21; v < 32; v++)
            lines[n++] = value(v);
        if (keeper) {
            lines[n++] = heading(3);
            for (int v = 32; v < 44; v++)
                lines[n++] = value(v);
        }
        lines[n++] = heading(keeper ? 4 : 6);
        if (cup)
            lines[n++] = heading(5);
        t += detailListCell(lines, n);
    }
    return t;
}

}  // namespace

std::string mkInfoPagesLayoutText(int firstCell)
{
    int c = firstCell;
    std::string t;
    // Cells: page 0, page 1, the two timeline rows, the period marker, the
    // scorers' and bookings' panel, the two scorer rows, the booking row,
    // page 4, the two arrows' two frames each, page 6 and its row, the
    // ratings screen, its row and its cursor's two frames.
    t += statsCell() + eventsCell() + eventRowCell("0,14,255,255") + eventRowCell("205,27,55,255") + markerCell();
    t += listCell() + scorerRowCell(true) + scorerRowCell(false) + bookingRowCell();
    t += possessionCell();
    t += arrowCell(true, "232,132,24,255") + arrowCell(true, "252,200,100,255");
    t += arrowCell(false, "232,132,24,255") + arrowCell(false, "252,200,100,255");
    t += subsCell() + subRowCell();
    t += ratingsCell() + ratingRowCell();
    t += "cell\n" + quad(0, 0, kColumn, kRateRow, "232,132,24,120");
    t += "cell\n" + quad(0, 0, kColumn, kRateRow, "252,168,48,150");
    // Page 5, its cursor, the corner flag's four corners, the markers of
    // kinds 1-4 and the bare number.
    t += goalsCell();
    t += "cell\n" + quad(-2, -2, kEntryW + 2, 18, "232,132,24,170");
    t += "cell\n" + quad(-2, -2, kEntryW + 2, 18, "252,200,100,170");
    t += cornerFlagCell(false, false) + cornerFlagCell(false, true) + cornerFlagCell(true, false) + cornerFlagCell(true, true);
    t += markerNumberCell("250,250,250,255", 1) + markerNumberCell("24,48,112,255", 0);
    t += markerNumberCell("40,120,220,255", 0) + markerNumberCell("205,27,55,255", 0);
    t += markerNumberCell(nullptr, 1);
    // The player detail page by side, its statistics list by variant, the
    // partner view and its row.
    t += detailCell(kBand) + detailCell("112,24,40,230") + detailListCells() + partnerCell() + partnerRowCell();
    for (int n = 5; n <= 9; n++)
        t += resultsCell(n);
    enum { STATS, EVENTS, ROW, MARKER = ROW + 2, LIST, SCORER, SCORER_MORE, BOOKING, POSSESSION, ARROWS,
           SUBS = ARROWS + 4, SUB_ROW, RATINGS, RATING_ROW, RATING_CURSOR = RATING_ROW + 1, GOALS = RATING_CURSOR + 2,
           GOALS_CURSOR, CORNER = GOALS_CURSOR + 2, MARKER_PLAIN = CORNER + 4, MARKER_OWN, MARKER_ASSIST, MARKER_OTHER,
           NUMBER, DETAIL, DETAIL_LIST = DETAIL + 2, PARTNER = DETAIL_LIST + 4, PARTNER_ROW, RESULTS };
    t += anim(c + STATS, 1, 1);          // 20
    t += anim(c + EVENTS, 1, 1);         // 21
    t += anim(c + ROW, 2, 1);            // 22
    t += anim(c + MARKER, 1, 1);         // 23
    t += anim(c + MARKER_OWN, 1, 1);     // 24: the scoring side's scorer
    t += anim(c + MARKER_PLAIN, 1, 1);   // 25: a plain touch
    t += anim(c + MARKER_OTHER, 1, 1);   // 26: the other side's touch
    t += anim(c + MARKER_ASSIST, 1, 1);  // 27: the assist
    t += anim(c + LIST, 1, 1);           // 28: scorers
    t += anim(c + SCORER, 1, 1);         // 29
    t += anim(c + SCORER_MORE, 1, 1);    // 30
    t += anim(c + LIST, 1, 1);           // 31: bookings
    t += anim(c + BOOKING, 1, 1);        // 32
    t += anim(c + POSSESSION, 1, 1);     // 33
    t += anim(c + ARROWS, 2, 20);        // 34
    t += anim(c + ARROWS + 2, 2, 20);    // 35
    t += anim(c + SUBS, 1, 1);           // 36
    t += anim(c + SUB_ROW, 1, 1);        // 37
    t += anim(c + RATINGS, 1, 1);        // 38: the ratings screen
    t += anim(c + RATING_ROW, 1, 1);     // 39
    t += anim(c + RATING_CURSOR, 2, 15); // 40
    t += anim(c + GOALS, 1, 1);          // 41: the goal build-ups
    t += anim(c + GOALS_CURSOR, 2, 15);  // 42
    t += anim(c + CORNER, 4, 1);         // 43: the corner flag, by corner
    t += anim(c + NUMBER, 1, 1);         // 44: a shirt number, no marker
    t += anim(c + DETAIL, 2, 1);         // 45: the player detail page, by side
    for (int variant = 0; variant < 4; variant++)
        t += anim(c + DETAIL_LIST + variant, 1, 1);   // 46-49: its statistics list, by variant
    t += anim(c + PARTNER, 1, 1);        // 50: the partner view
    t += anim(c + PARTNER_ROW, 1, 1);    // 51: a row of the second list
    t += anim(c + RESULTS, 5, 1);        // 52: page 7 by fixture count less 5
    return t;
}

std::vector<uint8_t> mkInfoImagePixels()
{
    std::vector<uint8_t> p(size_t(4 * MK_INFO_IMAGE_SIZE * MK_INFO_IMAGE_SIZE), 0);
    auto fill = [&](int x0, int y0, int w, int h, const uint8_t c[4]) {
        for (int y = y0; y < y0 + h; y++)
            for (int x = x0; x < x0 + w; x++)
                for (int k = 0; k < 4; k++)
                    p[size_t(4 * (y * MK_INFO_IMAGE_SIZE + x) + k)] = c[k];
    };
    const uint8_t yellow[4] = {250, 210, 30, 255}, red[4] = {220, 30, 30, 255}, edge[4] = {30, 30, 30, 255};
    // A card is 10 x 14 within its 16 x 16 cell, with a dark edge.
    auto card = [&](int x, int y, const uint8_t c[4]) {
        fill(x + 2, y + 1, 11, 15, edge);
        fill(x + 3, y + 2, 9, 13, c);
    };
    card(36, 92, yellow);            // first booking
    card(20, 98, yellow);            // second booking: a red card behind a yellow one
    fill(29, 99, 6, 12, edge);
    fill(30, 100, 4, 10, red);
    card(36, 108, red);              // sending-off
    return p;
}
