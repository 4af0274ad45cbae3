// Movie files: the scrambled header with its seed, the data table and the
// descrambling stream the decoder reads through.
#include "gfx/gfx_movie.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <sys/stat.h>

#include "plat/plat_sys.h"

// A 32-bit linear congruential generator; the seed bytes sit at four
// scattered positions so that no short prefix of the header reveals them.
const MovieKeyParams g_movieKey = {
    1664525u,
    1013904223u,
    {0x0135, 0x2a72, 0x4c0b, 0x7e9c},
};

struct MovieFileStream {
    FILE      *file = nullptr;
    uint64_t   dataLength = 0;
    uint64_t   pos = 0;
    uint8_t    table[MOVIE_TABLE_SIZE + 4] = {};
    std::mutex lock;
};

static void putWord(uint8_t *p, uint32_t w)
{
    p[0] = uint8_t(w);
    p[1] = uint8_t(w >> 8);
    p[2] = uint8_t(w >> 16);
    p[3] = uint8_t(w >> 24);
}

static uint32_t movieNext(uint32_t *state)
{
    *state = *state * g_movieKey.multiplier + g_movieKey.increment;
    return *state;
}

// The header's keystream (8192 words) followed by the table (1024 words).
static void movieKeystream(uint32_t seed, uint8_t *header, uint8_t table[MOVIE_TABLE_SIZE + 4])
{
    uint32_t state = seed;
    for (uint32_t i = 0; i < MOVIE_HEADER_WORDS; i++) {
        uint32_t w = movieNext(&state);
        if (header) {
            uint8_t k[4];
            putWord(k, w);
            for (int b = 0; b < 4; b++)
                header[i * 4 + b] ^= k[b];
        }
    }
    for (uint32_t i = 0; i < MOVIE_TABLE_WORDS; i++)
        putWord(table + i * 4, movieNext(&state));
    std::memcpy(table + MOVIE_TABLE_SIZE, table, 4);
}

static uint32_t headerSeed(const uint8_t *header)
{
    uint32_t seed = 0;
    for (int k = 0; k < 4; k++)
        seed |= uint32_t(header[g_movieKey.seedPos[k]]) << (8 * k);
    return seed;
}

int32_t gfxMovieHeaderCheck(const uint8_t *header, uint8_t table[MOVIE_TABLE_SIZE + 4])
{
    // Scratch on the heap, not in thread-local storage: the program keeps
    // no thread-local data (see the linker's note in cmake/touchline.cmake).
    std::vector<uint8_t> work(header, header + MOVIE_HEADER_SIZE);
    movieKeystream(headerSeed(header), work.data(), table);
    for (uint32_t p : g_movieKey.seedPos)
        work[p] = 0;
    // The bytes ORed together, one test for the whole header rather than
    // one per byte.
    uint8_t left = 0;
    for (uint32_t i = 0; i < MOVIE_HEADER_SIZE; i++)
        left |= work[i];
    return left ? 1 : 0;
}

void gfxMovieDescramble(const uint8_t table[MOVIE_TABLE_SIZE + 4], uint64_t pos, uint8_t *bytes, size_t n)
{
    size_t t = size_t(pos % MOVIE_TABLE_SIZE);
    for (size_t i = 0; i < n; i++) {
        bytes[i] ^= table[t];
        if (++t == MOVIE_TABLE_SIZE)
            t = 0;
    }
}

void gfxMovieScramble(const uint8_t *plain, size_t n, uint32_t seed, std::vector<uint8_t> *file)
{
    file->assign(MOVIE_HEADER_SIZE + n, 0);
    uint8_t *header = file->data();
    uint8_t table[MOVIE_TABLE_SIZE + 4];
    movieKeystream(seed, header, table);
    for (int k = 0; k < 4; k++)
        header[g_movieKey.seedPos[k]] = uint8_t(seed >> (8 * k));
    if (n)
        std::memcpy(header + MOVIE_HEADER_SIZE, plain, n);
    gfxMovieDescramble(table, 0, header + MOVIE_HEADER_SIZE, n);
}

static const char *s_streamProblem = "";

const char *gfxMovieStreamProblem() { return s_streamProblem; }

MovieFileStream *gfxMovieStreamOpen(const char *path)
{
    // Never waits on a pipe or device put in the movie's place.
    FILE *f = platFopenRegular(path);
    if (!f) {
        s_streamProblem = errno == ENOENT ? "is missing" : platFileErrorText(errno);
        return nullptr;
    }
    struct stat st;
    std::vector<uint8_t> header(MOVIE_HEADER_SIZE);
    MovieFileStream *s = nullptr;
    if (fstat(fileno(f), &st) == 0 && uint64_t(st.st_size) > GFX_MOVIE_MAX_BYTES) {
        // Refused unread: the demuxer's set-up would read through it.
        s_streamProblem = "is larger than its limit of 1073741824 bytes";
        std::fclose(f);
        return nullptr;
    }
    s_streamProblem = "is shorter than a movie header";
    if (fstat(fileno(f), &st) == 0 && uint64_t(st.st_size) >= MOVIE_HEADER_SIZE &&
        std::fread(header.data(), 1, MOVIE_HEADER_SIZE, f) == MOVIE_HEADER_SIZE) {
        s = new MovieFileStream;
        if (gfxMovieHeaderCheck(header.data(), s->table) != 0) {
            s_streamProblem = "has a damaged header";
            delete s;
            s = nullptr;
        } else {
            s_streamProblem = "";
            s->file = f;
            s->dataLength = uint64_t(st.st_size) - MOVIE_HEADER_SIZE;
        }
    }
    if (!s)
        std::fclose(f);
    return s;
}

void gfxMovieStreamClose(MovieFileStream *s)
{
    if (!s)
        return;
    std::fclose(s->file);
    delete s;
}

int32_t gfxMovieStreamSetPointer(MovieFileStream *s, uint64_t pos)
{
    std::lock_guard<std::mutex> g(s->lock);
    if (pos > s->dataLength || fseeko(s->file, off_t(pos + MOVIE_HEADER_SIZE), SEEK_SET) != 0)
        return 1;
    s->pos = pos;
    return 0;
}

int32_t gfxMovieStreamRead(MovieFileStream *s, void *buffer, uint32_t count, uint32_t *got)
{
    std::lock_guard<std::mutex> g(s->lock);
    *got = 0;
    uint64_t left = s->dataLength - s->pos;
    if (count > left)
        count = uint32_t(left);
    if (count == 0)
        return 0;
    if (std::fread(buffer, 1, count, s->file) != count) {
        // Put the file back where the stream says it is.
        fseeko(s->file, off_t(s->pos + MOVIE_HEADER_SIZE), SEEK_SET);
        return 1;
    }
    gfxMovieDescramble(s->table, s->pos, static_cast<uint8_t *>(buffer), count);
    s->pos += count;
    *got = count;
    return 0;
}

uint64_t gfxMovieStreamSize(MovieFileStream *s, uint64_t *available)
{
    std::lock_guard<std::mutex> g(s->lock);
    if (available)
        *available = s->pos;
    return s->dataLength;
}

uint64_t gfxMovieStreamTell(MovieFileStream *s)
{
    std::lock_guard<std::mutex> g(s->lock);
    return s->pos;
}
