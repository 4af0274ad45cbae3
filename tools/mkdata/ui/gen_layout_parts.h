// The pieces of a layout text that the generated screens share: numbers,
// tinted quads of the shared frame texture, boxes, text slots and an
// animation's run of one-cell frames.
#pragma once

#include <string>

namespace layparts {

inline std::string num(int v) { return std::to_string(v); }

inline std::string rect(int x, int y, int w, int h)
{
    return num(x) + "," + num(y) + "," + num(w) + "," + num(h);
}

inline std::string quad(int x, int y, int w, int h, const char *colour, int z = 0)
{
    return "  part tex=0 rect=" + rect(x, y, w, h) + " uv=0.09,0.09,0.14,0.14 colour=" + colour +
           (z ? " z=" + num(z) : "") + "\n";
}

inline std::string box(int id, int x, int y, int w, int h, int z = 0)
{
    return "  box id=" + num(id) + " rect=" + rect(x, y, w, h) + " z=" + num(z) + "\n";
}

// `extra` ends the line's fields (" msg=..." and the like).
inline std::string slot(int id, int x, int y, int w, int h, int z, const std::string &extra = "")
{
    return "  slot id=" + num(id) + " font=0 rect=" + rect(x, y, w, h) + " z=" + num(z) + extra + "\n";
}

inline std::string frames(int firstCell, int count, int dur = 1)
{
    std::string t;
    for (int f = 0; f < count; f++)
        t += "  frame cell=" + num(firstCell + f) + " dur=" + num(dur) + "\n";
    return t;
}

}  // namespace layparts
