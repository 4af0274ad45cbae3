// The network client's address entry.  It lies in front of the client's
// host list and behind the arrow icons and the error window; its texts lie
// in front of its boxes.
#include "tools/mkdata/ui/gen_net_layouts.h"

#include "tools/mkdata/ui/gen_layout_parts.h"

namespace {

using layparts::box;
using layparts::frames;
using layparts::num;
using layparts::quad;
using layparts::slot;

enum {
    LEFT = -150,
    WIDTH = 300,
    TOP = -44,
    HEIGHT = 88,
    OCTET_LEFT = -128,
    OCTET_W = 54,
    OCTET_GAP = 12,
    OCTET_TOP = -20,
    OCTET_H = 40,
    DIGIT_W = 16,
    DIGIT_H = 22,
    ARROW_GAP = 10,            // from the box's edge to the arrow's point
    Z_BACKING = 1700,          // in front of the list (2000), behind the arrows (1500)
    Z_OCTET = 1690,
    Z_FRAME = 1685,
    Z_TEXT = -10,              // in front of the cell it sits on
    CENTRED = 1,
};

int octetX(int k) { return OCTET_LEFT + (OCTET_W + OCTET_GAP) * k; }

std::string backing()
{
    std::string t = "cell z=" + num(Z_BACKING) + "\n" + quad(LEFT, TOP, WIDTH, HEIGHT, "24,40,88,240");
    for (int s = 0; s < 3; s++)
        t += slot(s, octetX(s) + OCTET_W, OCTET_TOP + 10, OCTET_GAP, DIGIT_H, Z_TEXT, " flags=" + num(CENTRED));
    return t;
}

std::string octet(int k)
{
    const int x = octetX(k);
    std::string t = "cell z=" + num(Z_OCTET) + "\n" + quad(x, OCTET_TOP, OCTET_W, OCTET_H, "48,96,176,255");
    for (int d = 0; d < 3; d++)
        t += slot(d, x + 3 + DIGIT_W * d, OCTET_TOP + 10, DIGIT_W, DIGIT_H, Z_TEXT, " flags=" + num(CENTRED));
    return t + box(0, x + OCTET_W / 2, OCTET_TOP - ARROW_GAP, 1, 1) +
           box(1, x + OCTET_W / 2, OCTET_TOP + OCTET_H + ARROW_GAP, 1, 1);
}

std::string frame()
{
    return "cell z=" + num(Z_FRAME) + "\n" + quad(LEFT, TOP - 2, WIDTH, 2, "96,160,255,255") +
           quad(LEFT, TOP + HEIGHT, WIDTH, 2, "96,160,255,255");
}

}  // namespace

std::string netAddrEntryLayoutText()
{
    std::string t = "texture wind\nfont wkm\n" + backing();
    for (int k = 0; k < 4; k++)
        t += octet(k);
    t += frame();
    for (int a = 0; a < 6; a++)
        t += "anim tex=0\n" + frames(a, 1);
    return t;
}
