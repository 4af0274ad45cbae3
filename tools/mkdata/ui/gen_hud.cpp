// The in-match HUD's layouts: placeholder art of our own (quads cut from the
// fill of the shared frame texture, tinted) with the animations, boxes and
// text slots the HUD's code indexes.
//   - the 18 competition-logo layouts 0x10149-0x1015A, one design: animation
//     0 is the score and clock panel, eight frames (0 score and clock, 1 the
//     same with ends swapped, 2 and 3 both with the added-time label, 4 and
//     5 score only, 6 clock only, 7 clock only with the added-time label);
//     every cell has boxes 0 and 1 (the team colours) and text slots 0-5
//     (left score, right score, period label, minutes, seconds, added-time
//     label), so an attached text or quad group keeps its place in every
//     frame;
//   - 0x1015B and 0x1015C, the replay panel's and the network overlays'
//     layouts, as small placeholders the HUD's resource set loads.
#include <string>

#include "tools/mkdata/mkdata.h"
#include "tools/mkdata/ui/gen_layout_compile.h"

namespace {

enum : uint32_t {
    LAY_LOGO_FIRST = 0x149,
    LAY_LOGO_COUNT = 18,
    LAY_REPLAY = 0x15b,
    LAY_NETWORK = 0x15c,
    PANEL_FRAMES = 8,
    MSG_ADDED_TIME = 0xA0010,
    SLOT_CENTRE = 0x11,   // centred both ways
    SLOT_RIGHT = 0x12,    // right-aligned, centred vertically
};

// The panel's top-left corner and row height on the 512 x 448 screen.
constexpr int kLeft = -240, kTop = -212, kRow = 22;

std::string quad(int x, int y, int w, int h, const char *colour)
{
    return "  part tex=0 rect=" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," +
           std::to_string(h) + " uv=0.09,0.09,0.14,0.14 colour=" + colour + "\n";
}

std::string rect(int x, int y, int w, int h)
{
    return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," + std::to_string(h);
}

std::string slot(int id, int x, int w, int flags, uint32_t msg = 0)
{
    std::string s = "  slot id=" + std::to_string(id) + " font=0 rect=" + rect(x, kTop + 2, w, kRow - 4) +
                    " flags=" + std::to_string(flags);
    if (msg)
        s += " msg=" + std::to_string(msg);
    return s + "\n";
}

// One cell of the panel: the score block and the clock block as the frame
// shows them, then every box and slot.
std::string panelCell(bool score, bool clock, bool added)
{
    const int scoreW = 104, clockW = 112;
    std::string t = "cell\n";
    if (score) {
        t += quad(kLeft, kTop, scoreW, kRow, "16,24,40,224");
        t += quad(kLeft + 48, kTop + 10, 8, 2, "200,200,200,255");
    }
    int cx = kLeft + (score ? scoreW + 2 : 0);
    if (clock) {
        t += quad(cx, kTop, clockW, kRow, added ? "120,24,24,224" : "24,40,24,224");
        if (!added) {
            t += quad(cx + 79, kTop + 7, 2, 2, "230,230,230,255");
            t += quad(cx + 79, kTop + 13, 2, 2, "230,230,230,255");
        }
    }
    t += "  box id=0 rect=" + rect(kLeft + 4, kTop + 5, 12, 12) + "\n";
    t += "  box id=1 rect=" + rect(kLeft + scoreW - 16, kTop + 5, 12, 12) + "\n";
    t += slot(0, kLeft + 18, 26, SLOT_RIGHT);
    t += slot(1, kLeft + 60, 26, SLOT_CENTRE & ~1);
    t += slot(2, cx + 4, 38, SLOT_CENTRE);
    t += slot(3, cx + 50, 28, SLOT_RIGHT);
    t += slot(4, cx + 83, 26, SLOT_CENTRE & ~1);
    t += slot(5, cx + 4, clockW - 8, SLOT_CENTRE, MSG_ADDED_TIME);
    return t;
}

std::string hudLayoutText()
{
    // Frame f: score shown, clock shown, added-time label.
    struct Variant {
        bool score, clock, added;
    };
    const Variant variants[PANEL_FRAMES] = {{true, true, false},  {true, true, false}, {true, true, true},
                                            {true, true, true},   {true, false, false}, {true, false, false},
                                            {false, true, false}, {false, true, true}};
    std::string t = "texture wind\nfont wkm\n";
    for (const Variant &v : variants)
        t += panelCell(v.score, v.clock, v.added);
    t += "anim tex=0\n";
    for (uint32_t f = 0; f < PANEL_FRAMES; f++)
        t += "  frame cell=" + std::to_string(f) + " dur=1\n";
    return t;
}

// A placeholder: one empty cell and one animation.
const char kPlaceholder[] = "texture wind\ncell\nanim tex=0\n  frame cell=0 dur=1\n";

bool add(MkOut &out, uint32_t index, const std::string &text)
{
    std::vector<uint8_t> bytes;
    std::string err;
    if (!layCompile(text, &bytes, &err)) {
        mkError("HUD layout 0x%x: %s", index, err.c_str());
        return false;
    }
    mkAddEntry(out, "0_TEXT.AFS", index, MkBlock{bytes, {}, MK_PACK_ZLIB});
    return true;
}

bool genHud(MkOut &out)
{
    std::string panel = hudLayoutText();
    for (uint32_t i = 0; i < LAY_LOGO_COUNT; i++)
        if (!add(out, LAY_LOGO_FIRST + i, panel))
            return false;
    return add(out, LAY_REPLAY, kPlaceholder) && add(out, LAY_NETWORK, kPlaceholder);
}

}  // namespace

MKDATA_STEP("in-match HUD layouts", genHud);
