// The team-plan texture pack's drawing surface: an RGBA image the sheet's
// pictures are painted into texel by texel (gen_teamplan.cpp and
// gen_teamplan_squad.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct TpImage {
    int32_t w, h;
    std::vector<uint8_t> rgba;
    TpImage(int32_t width, int32_t height) : w(width), h(height), rgba(size_t(width) * size_t(height) * 4, 0) {}
    void put(int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255)
    {
        if (x < 0 || y < 0 || x >= w || y >= h)
            return;
        uint8_t *p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
        p[0] = r;
        p[1] = g;
        p[2] = b;
        p[3] = a;
    }
    // A filled rectangle with a border one texel darker.
    void badge(int32_t x, int32_t y, int32_t bw, int32_t bh, uint8_t r, uint8_t g, uint8_t b)
    {
        for (int32_t j = 0; j < bh; j++)
            for (int32_t i = 0; i < bw; i++) {
                bool edge = i == 0 || j == 0 || i == bw - 1 || j == bh - 1;
                put(x + i, y + j, edge ? r / 2 : r, edge ? g / 2 : g, edge ? b / 2 : b);
            }
    }
};

// The squad list's and the player-data panel's pictures on "form_map".
void tpSquadPictures(TpImage &sheet);
