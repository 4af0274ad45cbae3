// Layout, layout-pack and texture-pack writers shared by mkdata and the UI
// tests.
//
// Layout description (one statement a line, '#' starts a comment; numbers
// may be decimal, 0x hex or, for pixel values, fractions):
//   texture NAME                      an entry of the texture-name table
//   font NAME                         an entry of the font-name table
//   cell [x=PX] [y=PX] [z=N] [w=N]    starts a cell
//     part tex=I rect=X,Y,W,H [uv=U0,V0,U1,V1] [colour=R,G,B,A] [at=X,Y] [z=N] [cull=1]
//         [vcolours=R,G,B,A;...]      a quad as a 4-vertex strip (TL, TR, BL, BR);
//                                     uv in texture fractions (0,0,1,1 by default),
//                                     colours 0-255 (stored in the device form)
//     strip tex=I verts=X,Y,U,V;...   a strip of any length (u, v in fractions)
//     box id=N rect=X,Y,W,H [z=N]
//     slot id=N font=I rect=X,Y,W,H [z=N] [flags=N] [outline=N] [colour=N] [msg=N]
//   anim [once] [tex=I,J,...]         starts an animation
//     frame cell=N dur=N
// Pixel values are stored in 1/16 pixel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

bool layCompile(const std::string &text, std::vector<uint8_t> *out, std::string *err);

// A layout pack: a relocatable block whose table lists each member as a
// 32-byte block header and the member's layout (deflated when zlib).
bool layPackBuild(const std::vector<std::vector<uint8_t>> &members, bool zlib, std::vector<uint8_t> *out);

// A texture pack: byte 0 count, +4 name-offset table (0 without names),
// +8 texture-offset table; each texture a block header and an image.
struct TexPackItem {
    std::string name;              // empty: no name
    std::vector<uint8_t> image;    // a whole texture image
};
bool texPackBuild(const std::vector<TexPackItem> &items, bool zlib, std::vector<uint8_t> *out);

// A 32-bit texture image of number `number` from RGBA rows (alpha 0-255,
// stored 0-128); width and height powers of two.
bool texImage32(uint32_t number, int32_t width, int32_t height, const std::vector<uint8_t> &rgba,
                std::vector<uint8_t> *out);

// The demonstration texture (number 21600, "demo_tex" in its pack): 32 x 32
// RGBA, four quadrants of distinct colours inside a one-texel white rim.
std::vector<uint8_t> texDemoPixels();
