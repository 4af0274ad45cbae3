// Movie player: the opening movie, drawn into the game's own frame.
//
// A movie file is a 32768-byte scrambled header followed by a scrambled
// MPEG-1 system stream.  The player opens it through MovieFileStream (header
// check and descrambling), hands the stream to a decoder back end that runs
// on its own thread, takes the newest decoded frame once per frame through a
// one-frame slot and draws it as a screen quad.  The back end is a table:
// the game installs the FFmpeg one (prg/frontend, library frontend_movie); without
// one, gfxMoviePlay fails and the caller skips the movie.
//
// Everything here runs on the main thread except the calls a back end makes
// from its decoding thread: gfxMovieMediaSet, gfxMovieFrameBegin,
// gfxMovieFrameEnd and gfxMovieNotifyComplete.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct GdLockedRect;
struct GdTexture;

// ---------------------------------------------------------------------------
// Movie file format (gfx_movie_file.cpp)

enum : uint32_t {
    MOVIE_HEADER_SIZE = 0x8000,
    MOVIE_HEADER_WORDS = MOVIE_HEADER_SIZE / 4,
    MOVIE_TABLE_SIZE = 4096,
    MOVIE_TABLE_WORDS = MOVIE_TABLE_SIZE / 4,
};

// The keystream generator and where the seed bytes sit in the header; the
// tool that writes movie files uses the same values.
struct MovieKeyParams {
    uint32_t multiplier;
    uint32_t increment;
    uint32_t seedPos[4];   // byte k of the seed (little-endian order)
};
extern const MovieKeyParams g_movieKey;

// Checks a header: the keystream from its seed XORed over it must leave
// nothing but the seed bytes.  On success fills the 4096-byte data table
// (plus a copy of its first 4 bytes) and returns 0; 1 when refused.
int32_t gfxMovieHeaderCheck(const uint8_t *header, uint8_t table[MOVIE_TABLE_SIZE + 4]);
// XORs n bytes at stream offset pos with the data table.
void gfxMovieDescramble(const uint8_t table[MOVIE_TABLE_SIZE + 4], uint64_t pos, uint8_t *bytes, size_t n);
// Builds a movie file from a plain MPEG-1 system stream (the tool's side).
void gfxMovieScramble(const uint8_t *plain, size_t n, uint32_t seed, std::vector<uint8_t> *file);

// The data of a movie file after its header, descrambled as it is read.
// Position and reads are guarded by the stream's own lock.
struct MovieFileStream;
// Null when the file is missing, shorter than the header or refused.
// A movie file larger than GFX_MOVIE_MAX_BYTES is refused unread.
const uint64_t GFX_MOVIE_MAX_BYTES = uint64_t(1) << 30;
static_assert(GFX_MOVIE_MAX_BYTES == 1073741824, "the refusal's text names the limit");
MovieFileStream *gfxMovieStreamOpen(const char *path);
// Why the last gfxMovieStreamOpen failed ("is missing", "has a damaged
// header", ...); "" after a success.
const char *gfxMovieStreamProblem();
void gfxMovieStreamClose(MovieFileStream *s);
int32_t gfxMovieStreamSetPointer(MovieFileStream *s, uint64_t pos);   // 0, or 1 past the end / on failure
// Reads up to count bytes at the current position (cut to the data left).
// 0 with *got = the bytes read and descrambled; 1 when the file gave fewer
// bytes than asked (nothing advances then).
int32_t gfxMovieStreamRead(MovieFileStream *s, void *buffer, uint32_t count, uint32_t *got);
// The data length; *available receives the current position.
uint64_t gfxMovieStreamSize(MovieFileStream *s, uint64_t *available);
uint64_t gfxMovieStreamTell(MovieFileStream *s);

// ---------------------------------------------------------------------------
// Player (gfx_movie.cpp)

enum : int32_t { MOVIE_IDLE = 1, MOVIE_ENDED = 2, MOVIE_RUNNING = 3 };

// Video formats a back end may offer; only the RGB ones are accepted.
enum MovieSubtype : int32_t {
    MOVIE_SUB_RGB32 = 1,
    MOVIE_SUB_RGB565 = 2,
    MOVIE_SUB_RGB555 = 3,
    MOVIE_SUB_RGB24 = 4,
    MOVIE_SUB_OTHER = 5,
};

// The decoder back end.
struct GfxMovieDecoder {
    const char *name;
    // Opens the stream's media and starts the decoding thread.  Must report
    // the video format with gfxMovieMediaSet before it returns 0; non-zero
    // when the stream cannot be played (the stream stays the caller's).
    int32_t (*start)(MovieFileStream *stream);
    // Stops and joins the decoding thread and releases what start made.
    void (*stop)();
    // Sound level in hundredths of a decibel (-10000 = silent).
    void (*setVolume)(int32_t centibels);
};
void gfxMovieSetDecoder(const GfxMovieDecoder *decoder);   // null: no movies

int32_t gfxMovieInit();            // 0, or 1 when already initialised
void    gfxMovieShutdown();
int32_t gfxMoviePlay(const char *fileName);   // 0 when the movie runs, 1 on failure
int32_t gfxMovieStop();
void    gfxMovieUpdate();
int32_t gfxMovieGetState();
void    gfxMovieSetVolume(float v);
void    gfxMovieSetRect(float left, float top, float right, float bottom);
// The volume mapping: v <= 0 -> -10000, else 1000 x log2(v), truncated.
int32_t gfxMovieVolumeCentibels(float v);

// Back-end side (decoding thread).
// 0 when the subtype is accepted (RGB32, RGB565, RGB555), 1 otherwise.
int32_t gfxMovieMediaCheck(int32_t subtype);
// Records the video size (height as its absolute value) and format.
int32_t gfxMovieMediaSet(int32_t width, int32_t height, int32_t subtype);
// The slot's locked rectangle to write the next frame into (rows bottom
// first, as a device-independent bitmap); waits until the main thread has
// taken the previous frame.  Null: the frame is dropped (nothing is held).
const GdLockedRect *gfxMovieFrameBegin();
// After a non-null gfxMovieFrameBegin: hands the frame to the main thread.
void gfxMovieFrameEnd();
// The stream has played to its end.
void gfxMovieNotifyComplete();

// Inspection (tests, screenshots).
GdTexture *gfxMovieTexture();
int32_t    gfxMovieVideoWidth();
int32_t    gfxMovieVideoHeight();
uint32_t   gfxMovieFramesShown();   // frames copied into the texture since the last play
