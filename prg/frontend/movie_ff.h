// The movie player's decoder on FFmpeg, and the opening movie we make.
//
// frontMovieDecoder() is the back end for gfxMovieSetDecoder: it demuxes the
// descrambled MPEG-1 system stream with libavformat, decodes with
// libavcodec, converts the pictures with libswscale into the player's slot
// and mixes the sound into the sound driver's output (its mix-in).  The encoder side makes
// the game's opening movie at build time (mkdata) and in tests.
#pragma once

#include <cstdint>
#include <vector>

struct GfxMovieDecoder;

const GfxMovieDecoder *frontMovieDecoder();

// The opening movie: OPENING_W x OPENING_H at OPENING_FPS, OPENING_FRAMES
// frames.  Its upper half is a row of eight colour bars; below them a ball
// crosses a pitch.
enum : int32_t {
    OPENING_W = 256,
    OPENING_H = 128,
    OPENING_FPS = 25,
    OPENING_FRAMES = 75,
    OPENING_BARS = 8,
};
// The colour of bar i (0-7): white, yellow, cyan, green, magenta, red, blue, black.
void frontOpeningBarColour(int32_t bar, uint8_t rgb[3]);
// One picture of the opening movie, RGB rows top first.
void frontOpeningFrame(int32_t frame, uint8_t *rgb);

// Encodes `frames` RGB pictures (w x h, rows top first, from `draw`) and a
// tone of `toneHz` into an MPEG-1 system stream.  0 on success.
typedef void (*FrontMovieDrawFn)(int32_t frame, uint8_t *rgb);
int32_t frontMovieEncode(int32_t w, int32_t h, int32_t fps, int32_t frames, FrontMovieDrawFn draw, float toneHz,
                         std::vector<uint8_t> *out);

// The opening movie as the game reads it: encoded, then scrambled.
int32_t frontOpeningMovieMake(std::vector<uint8_t> *file);
