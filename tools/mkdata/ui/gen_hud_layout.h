// Small writers of the layout description (gen_layout_compile.h) that the
// HUD's layouts are made with: quads tinted from the shared frame texture's
// fill, quads cut from another texture, boxes, text slots, and a builder
// that numbers cells and animations in order.
#pragma once

#include <string>
#include <vector>

#include "tools/mkdata/mkdata.h"
#include "tools/mkdata/ui/gen_layout_compile.h"
#include "tools/mkdata/ui/hud_art.h"

// Text slot flags: horizontal alignment in the low bits, centred vertically.
enum : int { HUD_LAY_LEFT = 0x10, HUD_LAY_CENTRE = 0x11, HUD_LAY_RIGHT = 0x12 };

inline std::string hudLayRect(int x, int y, int w, int h)
{
    return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," + std::to_string(h);
}

// A quad of the frame texture's plain fill (texture 0), tinted.
inline std::string hudLayQuad(int x, int y, int w, int h, const char *colour)
{
    return "  part tex=0 rect=" + hudLayRect(x, y, w, h) + " uv=0.09,0.09,0.14,0.14 colour=" + colour + "\n";
}

// A quad showing a cell of texture `tex` (a square texture of `size`).
inline std::string hudLayTexQuad(int tex, int x, int y, int w, int h, const HudArtCell &c, int size)
{
    auto f = [size](int v) { return std::to_string(double(v) / size); };
    return "  part tex=" + std::to_string(tex) + " rect=" + hudLayRect(x, y, w, h) + " uv=" + f(c.u) + "," + f(c.v) +
           "," + f(c.u + c.w) + "," + f(c.v + c.h) + "\n";
}

inline std::string hudLayBox(int id, int x, int y, int w, int h)
{
    return "  box id=" + std::to_string(id) + " rect=" + hudLayRect(x, y, w, h) + "\n";
}

inline std::string hudLaySlot(int id, int x, int y, int w, int h, int flags, uint32_t msg = 0)
{
    std::string s = "  slot id=" + std::to_string(id) + " font=0 rect=" + hudLayRect(x, y, w, h) +
                    " flags=" + std::to_string(flags);
    if (msg)
        s += " msg=" + std::to_string(msg);
    return s + "\n";
}

// Cells and animations in the order they are added: animation n is the n-th
// added, its frames the cells given with it.
struct HudLayout {
    std::string head, cells, anims;
    int cellCount = 0;
    std::string texList;

    HudLayout(const std::vector<std::string> &textures, const std::vector<std::string> &fonts)
    {
        for (size_t i = 0; i < textures.size(); i++) {
            head += "texture ";
            head += textures[i];
            head += "\n";
            if (i)
                texList += ",";
            texList += std::to_string(i);
        }
        for (const std::string &f : fonts)
            head += "font " + f + "\n";
    }
    void anim(const std::vector<std::string> &frames, int duration, bool once)
    {
        anims += std::string("anim") + (once ? " once" : "") + " tex=" + texList + "\n";
        for (const std::string &c : frames) {
            cells += c;
            anims += "  frame cell=" + std::to_string(cellCount++) + " dur=" + std::to_string(duration) + "\n";
        }
    }
    std::string text() const { return head + cells + anims; }
};

inline bool hudLayAdd(MkOut &out, uint32_t index, const std::string &text)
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
