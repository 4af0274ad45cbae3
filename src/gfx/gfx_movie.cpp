// Movie player: state, the one-frame hand-off between the decoding thread
// and the main thread, the movie texture and its screen quad.
#include "gfx/gfx_movie.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "gd/gd.h"
#include "gfx/gfx.h"

namespace {

// A counting semaphore with a maximum: releasing one that is already full
// changes nothing (the standard one makes that undefined).
class MovieSemaphore {
public:
    // Wakes no waiting thread, so call it while nothing waits on the semaphore; the player does so
    // in gfxMovieInit and after the decoder's stop.
    void reset(int32_t count, int32_t max)
    {
        std::lock_guard<std::mutex> g(m_);
        count_ = count;
        max_ = max;
    }
    void release()
    {
        {
            std::lock_guard<std::mutex> g(m_);
            // The cap matters because set-up and teardown also release the slot semaphore. With a
            // maximum of 1 those extra releases cannot pile up and let the decoder overwrite a
            // frame that has not been taken.
            if (count_ < max_)
                count_++;
        }
        // Notified after the lock is dropped, so the woken thread does not at once block on the
        // mutex.
        cv_.notify_one();
    }
    void acquire()
    {
        std::unique_lock<std::mutex> g(m_);
        cv_.wait(g, [this] { return count_ > 0; });
        count_--;
    }
    // A time-out of 0 makes this a poll: it takes a count that is already there or returns false
    // without waiting.
    bool tryAcquireFor(int32_t ms)
    {
        std::unique_lock<std::mutex> g(m_);
        if (!cv_.wait_for(g, std::chrono::milliseconds(ms), [this] { return count_ > 0; }))
            return false;
        count_--;
        return true;
    }

private:
    std::mutex              m_;
    std::condition_variable cv_;
    int32_t                 count_ = 0, max_ = 1;
};

// The frame slot: a system-memory image of the video, locked (bits set)
// while the decoder may write it.  The mutex keeps it owned by one side.
struct MovieFrameSlot {
    std::vector<uint8_t> surface;
    int32_t              pitch = 0;
    uint32_t             height = 0;
    // Null bits mean the main thread has the slot or there is no surface. Read and written under
    // the mutex; gfxMovieFrameBegin hands out its address, which is good until gfxMovieFrameEnd.
    GdLockedRect         locked{0, nullptr};
    std::timed_mutex     mutex;
    MovieSemaphore       semaphore;   // (1, 1): the main thread has taken the last frame
    // Touched by the main thread alone. It tells gfxMovieTextureCreate whether this thread already
    // holds the mutex, which is not recursive.
    bool                 ownedByMain = false;
};

// Main-thread state, apart from the two atomics: the decoding thread reads playing and sets
// complete.
struct MovieState {
    const GfxMovieDecoder *decoder;
    MovieFileStream       *stream;
    int32_t                state;
    float                  volume;
    float                  rect[4];   // left, top, right, bottom
    GdTexture             *texture;
    float                  uScale, vScale;
    bool                   setupDone;
    std::atomic<int32_t>   playing;
    std::atomic<int32_t>   complete;
    bool                   initialised;
    bool                   graph;     // a stream is open in the decoder
    uint32_t               framesShown;
};

// Written by the decoding thread, read by the main thread.
struct MovieMedia {
    // Held while the format is recorded or reset and while known is tested.
    std::mutex lock;
    int32_t    width = 64, height = 64;
    int32_t    stride = 256;
    GdFormat   format = GD_FMT_A8R8G8B8;
    bool       known = false;
};

MovieState     s_movie;
MovieFrameSlot s_slot;
MovieSemaphore s_frameReady;   // (0, 1): a new frame is in the slot
MovieMedia     s_media;

}  // namespace

static const GfxMovieDecoder *s_installedDecoder;

void gfxMovieSetDecoder(const GfxMovieDecoder *decoder) { s_installedDecoder = decoder; }

int32_t gfxMovieVolumeCentibels(float v)
{
    // Written as a negated test so that NaN also lands on the silent level, along with zero and
    // negative volumes.
    if (!(v > 0.0f))
        return -10000;
    // Full volume 1.0 gives 0, 0.5 gives -1000 and 0.25 gives -2000, so halving v lowers the level
    // by 10 dB.
    return int32_t(1000.0 * std::log2(double(v)));
}

// ------------------------------------------------------------ the slot

// Main side: take the slot (the surface is "unlocked": the decoder finds no
// bits) when the mutex can be had within the time-out.
static bool gfxMovieSlotAcquire(int32_t timeoutMs)
{
    if (!s_slot.mutex.try_lock_for(std::chrono::milliseconds(timeoutMs)))
        return false;
    s_slot.locked = GdLockedRect{0, nullptr};
    s_slot.ownedByMain = true;
    return true;
}

// Ends the main thread's hold: publishes the surface to the decoder again, then unlocks. The
// caller must own the mutex, and the rectangle has to be filled in before the unlock because the
// decoder reads it as soon as it gets the lock.
static void gfxMovieSlotRelease(bool clear)
{
    if (clear && !s_slot.surface.empty())
        std::memset(s_slot.surface.data(), 0, s_slot.surface.size());
    s_slot.locked = GdLockedRect{s_slot.pitch, s_slot.surface.empty() ? nullptr : s_slot.surface.data()};
    s_slot.ownedByMain = false;
    s_slot.mutex.unlock();
}

// One frame's cycle: this takes the slot semaphore (1 to 0), the decoder writes, gfxMovieFrameEnd
// raises s_frameReady, and gfxMovieUpdate copies the picture and releases the slot semaphore
// again. On success the mutex stays locked on return, so gfxMovieFrameEnd must follow on the same
// thread.
const GdLockedRect *gfxMovieFrameBegin()
{
    if (!s_movie.playing.load())
        return nullptr;
    // Can block until the main thread takes the last frame or gfxMovieTeardown releases the
    // semaphore, which is why teardown runs before the decoder's thread is joined.
    s_slot.semaphore.acquire();
    s_slot.mutex.lock();
    // Teardown takes the slot before freeing its surface: a decoder that
    // waited here through it finds no bits and drops the frame.
    if (!s_slot.locked.bits) {
        s_slot.mutex.unlock();
        return nullptr;
    }
    return &s_slot.locked;
}

void gfxMovieFrameEnd()
{
    // Unlocked before the signal, so that the main thread, woken by it, finds the mutex free in
    // its zero time-out attempt.
    s_slot.mutex.unlock();
    s_frameReady.release();
}

// Only raises a flag; the main thread turns it into a state change at its next gfxMovieUpdate.
void gfxMovieNotifyComplete() { s_movie.complete.store(1); }

// ------------------------------------------------------------ media type

int32_t gfxMovieMediaCheck(int32_t subtype)
{
    return subtype == MOVIE_SUB_RGB32 || subtype == MOVIE_SUB_RGB565 || subtype == MOVIE_SUB_RGB555 ? 0 : 1;
}

int32_t gfxMovieMediaSet(int32_t width, int32_t height, int32_t subtype)
{
    std::lock_guard<std::mutex> g(s_media.lock);
    s_media.known = true;
    // The limits also bound the later arithmetic: the largest stride is 4 x 4096 = 16384 bytes and
    // the largest surface 16384 x 4096 = 64 MiB. A refused call leaves size, stride and format as
    // they were.
    if (width <= 0 || height == 0 || width > 4096 || height > 4096 || height < -4096)
        return 1;
    int32_t bytes;
    GdFormat f;
    switch (subtype) {
    case MOVIE_SUB_RGB32: f = GD_FMT_A8R8G8B8; bytes = 4; break;
    case MOVIE_SUB_RGB565: f = GD_FMT_R5G6B5; bytes = 2; break;
    case MOVIE_SUB_RGB555: f = GD_FMT_A1R5G5B5; bytes = 2; break;
    default: return 1;
    }
    s_media.width = width;
    // A negative height is accepted and its sign dropped: -240 is stored as 240.
    s_media.height = height < 0 ? -height : height;
    // Rows are packed without padding, so the slot's pitch is exactly the pixel data: 320 pixels
    // of RGB565 give 640 bytes.
    s_media.stride = bytes * width;
    s_media.format = f;
    return 0;
}

// ------------------------------------------------------------ texture

static void gfxMovieCopyToTexture()
{
    GdDevice *dev = gfxGetDevice();
    if (!dev || !s_movie.texture || s_slot.surface.empty())
        return;
    GdLockedRect lr;
    if (gdFailed(dev->lockRect(s_movie.texture, 0, &lr, 0)))
        return;
    // The two pitches may differ, so rows are copied one by one and cut to the shorter: a 640-byte
    // slot row goes into a 1024-byte texture row as 640 bytes, and the rest of that row is left
    // alone.
    uint32_t rowBytes = uint32_t(s_slot.pitch) < uint32_t(lr.pitch) ? uint32_t(s_slot.pitch) : uint32_t(lr.pitch);
    uint32_t rows = s_slot.height < s_movie.texture->height ? s_slot.height : s_movie.texture->height;
    for (uint32_t y = 0; y < rows; y++)
        std::memcpy(static_cast<uint8_t *>(lr.bits) + size_t(y) * uint32_t(lr.pitch),
                    s_slot.surface.data() + size_t(y) * uint32_t(s_slot.pitch), rowBytes);
    dev->unlockRect(s_movie.texture, 0);
    s_movie.framesShown++;
}

// Serves both set-up and the after-reset callback. Failure is reported by s_movie.texture staying
// null, which gfxMovieSetup tests.
static void gfxMovieTextureCreate(uint32_t)
{
    GdDevice *dev = gfxGetDevice();
    if (!dev)
        return;
    if (!s_movie.texture) {
        GdTexture *t = nullptr;
        if (gdFailed(dev->createTexture(uint32_t(s_media.width), uint32_t(s_media.height), 1, 0, s_media.format,
                                        GD_POOL_DEFAULT, &t)) || !t)
            return;
        GdSurfaceDesc d{};
        // The copy moves raw bytes with no conversion, so a texture whose real format differs from
        // the video's cannot be used.
        if (gdFailed(dev->getLevelDesc(t, 0, &d)) || d.format != s_media.format) {
            gdRelease(t);
            return;
        }
        s_movie.texture = t;
        // When the texture is larger than the video, the scale stops one texel short so that
        // linear filtering does not blend in texels beyond the picture. A 320-wide video in a
        // 512-wide texture gives 319 / 512 = 0.623; equal sizes give 1.
        s_movie.uScale = t->width != uint32_t(s_media.width) ? float(s_media.width - 1) / float(t->width) : 1.0f;
        s_movie.vScale = t->height != uint32_t(s_media.height) ? float(s_media.height - 1) / float(t->height) : 1.0f;
    }
    // The slot's current picture goes in at once (after a reset too).
    bool took = false;
    if (!s_slot.ownedByMain) {
        // No waiting here: if the decoder is writing at this moment, the texture is filled by the
        // next frame copy in gfxMovieUpdate instead.
        if (!gfxMovieSlotAcquire(0))
            return;
        took = true;
    }
    gfxMovieCopyToTexture();
    if (took)
        gfxMovieSlotRelease(false);
}

// Gives up only the texture. The picture survives in the slot's system memory, from which
// gfxMovieTextureCreate refills the new texture after the reset.
static void gfxMovieTextureOnLost(uint32_t)
{
    gdRelease(s_movie.texture);
    s_movie.texture = nullptr;
}

// ------------------------------------------------------------ set-up

static int32_t gfxMovieSetup()
{
    // A return of 1 has several meanings: already set up, format not yet known, or no texture.
    // Callers look at setupDone and s_media.known to tell them apart.
    if (s_movie.setupDone)
        return 1;
    {
        std::lock_guard<std::mutex> g(s_media.lock);
        if (!s_media.known)
            return 1;
    }
    // Set before the texture is tried, so gfxMovieUpdate does not repeat a creation that failed.
    s_movie.setupDone = true;
    s_slot.mutex.lock();
    s_slot.pitch = s_media.stride;
    s_slot.height = uint32_t(s_media.height);
    s_slot.surface.assign(size_t(s_slot.pitch) * s_slot.height, 0);
    s_slot.ownedByMain = true;
    gfxMovieSlotRelease(true);
    s_slot.semaphore.release();
    gfxMovieTextureCreate(0);
    if (!s_movie.texture)
        return 1;
    gfxAddBeforeResetCallback(gfxMovieTextureOnLost, 0);
    gfxAddAfterResetCallback(gfxMovieTextureCreate, 0);
    // Drops a leftover frame signal so that the first one seen belongs to this set-up.
    s_frameReady.tryAcquireFor(0);
    // Comes last because it opens the gate in gfxMovieFrameBegin: until then offered frames are
    // dropped, and afterwards the surface and texture both exist.
    s_movie.playing.store(1);
    return 0;
}

static void gfxMovieTeardown()
{
    // The exchange shuts the gate for new frames and makes a second call do nothing.
    if (!s_movie.playing.exchange(0))
        return;
    gdRelease(s_movie.texture);
    s_movie.texture = nullptr;
    gfxRemoveBeforeResetCallback(gfxMovieTextureOnLost, 0);
    gfxRemoveAfterResetCallback(gfxMovieTextureCreate, 0);
    // Waits for a decoder that is in the middle of a frame to reach gfxMovieFrameEnd. Clearing the
    // bits and releasing the semaphore under this lock means that a decoder woken from its wait
    // gets null, so the surface can be freed after the unlock.
    s_slot.mutex.lock();
    s_slot.locked = GdLockedRect{0, nullptr};
    s_slot.semaphore.release();
    s_slot.mutex.unlock();
    s_slot.surface.clear();
    s_slot.surface.shrink_to_fit();
    s_movie.setupDone = false;
}

// Stops the decoder (joining its thread) and closes the stream.
static void gfxMovieReleaseGraph()
{
    // The decoder must stop before the stream is closed, since its thread reads from that stream.
    // Call gfxMovieTeardown first, or the join could wait on a thread blocked in
    // gfxMovieFrameBegin.
    if (s_movie.graph && s_movie.decoder)
        s_movie.decoder->stop();
    if (s_movie.graph)
        s_movie.state = MOVIE_IDLE;
    s_movie.graph = false;
    gfxMovieStreamClose(s_movie.stream);
    s_movie.stream = nullptr;
    s_movie.decoder = nullptr;
    // A decoder that ends its thread no longer waits on the slot.
    s_slot.semaphore.reset(1, 1);
    s_frameReady.reset(0, 1);
    std::lock_guard<std::mutex> g(s_media.lock);
    s_media.width = s_media.height = 64;
    s_media.stride = 256;
    s_media.format = GD_FMT_A8R8G8B8;
    s_media.known = false;
}

// ------------------------------------------------------------ life

int32_t gfxMovieInit()
{
    if (s_movie.initialised)
        return 1;
    s_movie.decoder = nullptr;
    s_movie.stream = nullptr;
    // 0 is none of the MOVIE_ states; gfxMovieGetState returns it until the first play.
    s_movie.state = 0;
    s_movie.texture = nullptr;
    s_movie.uScale = s_movie.vScale = 1.0f;
    s_movie.setupDone = false;
    s_movie.playing.store(0);
    s_movie.complete.store(0);
    s_movie.graph = false;
    s_movie.framesShown = 0;
    s_movie.volume = 1.0f;
    s_slot.semaphore.reset(1, 1);
    s_frameReady.reset(0, 1);
    s_movie.rect[0] = s_movie.rect[1] = 0.0f;
    s_movie.rect[2] = float(gfxDisplayWidth());
    s_movie.rect[3] = float(gfxDisplayHeight());
    s_movie.initialised = true;
    return 0;
}

void gfxMovieShutdown()
{
    if (!s_movie.initialised)
        return;
    gfxMovieTeardown();
    gfxMovieReleaseGraph();
    s_movie.initialised = false;
}

int32_t gfxMovieStop()
{
    gfxMovieTeardown();
    gfxMovieReleaseGraph();
    return 0;
}

int32_t gfxMoviePlay(const char *fileName)
{
    if (!s_movie.initialised)
        return 1;
    gfxMovieStop();
    s_movie.state = MOVIE_IDLE;
    // Cleared after the old decoder is stopped and before the new one starts, so an early end
    // report from the new thread is not lost.
    s_movie.complete.store(0);
    s_movie.framesShown = 0;
    const GfxMovieDecoder *dec = s_installedDecoder;
    MovieFileStream *stream = dec ? gfxMovieStreamOpen(fileName) : nullptr;
    if (!stream)
        return 1;
    // The decoder and stream go into s_movie only once start succeeds. On failure graph is still
    // false, so gfxMovieStop does not call the decoder's stop, but it does reset any format that
    // start had reported.
    if (dec->start(stream) != 0) {
        gfxMovieStreamClose(stream);
        gfxMovieStop();
        return 1;
    }
    s_movie.decoder = dec;
    s_movie.stream = stream;
    s_movie.graph = true;
    int32_t r = gfxMovieSetup();
    bool pending;
    {
        std::lock_guard<std::mutex> g(s_media.lock);
        pending = !s_media.known;
    }
    // A format that is still unknown counts as success: the movie is running and gfxMovieUpdate
    // finishes the set-up later.
    if (r == 0 || (pending && !s_movie.setupDone)) {
        s_movie.state = MOVIE_RUNNING;
        gfxMovieSetVolume(s_movie.volume);
        return 0;
    }
    gfxMovieStop();
    return 1;
}

int32_t gfxMovieGetState() { return s_movie.state; }

void gfxMovieSetVolume(float v)
{
    // Kept even when no movie is open; gfxMoviePlay applies it to the next decoder.
    s_movie.volume = v;
    if (s_movie.graph && s_movie.decoder && s_movie.decoder->setVolume)
        s_movie.decoder->setVolume(gfxMovieVolumeCentibels(v));
}

void gfxMovieSetRect(float left, float top, float right, float bottom)
{
    s_movie.rect[0] = left;
    s_movie.rect[1] = top;
    s_movie.rect[2] = right;
    s_movie.rect[3] = bottom;
}

// The end of the stream, reported by the decoder, as the window message of
// the graph's events would: the movie stops and counts as ended.
static void gfxMovieOnGraphEvent()
{
    // Only the state changes. playing stays set, so gfxMovieUpdate goes on drawing the last
    // picture until gfxMovieStop or a new play.
    if (s_movie.complete.exchange(0))
        s_movie.state = MOVIE_ENDED;
}

// The field order must match the vertex format given in gfxMovieDraw: transformed position,
// diffuse colour, one texture coordinate pair.
struct MovieVertex {
    float    x, y, z, rhw;
    uint32_t colour;
    float    u, v;
};
// 16 bytes of position, 4 of colour and 8 of texture coordinates; the size is also the stride
// passed to the draw call.
static_assert(sizeof(MovieVertex) == 28);

static void gfxMovieDraw()
{
    GdDevice *dev = gfxGetDevice();
    if (!dev || !s_movie.texture)
        return;
    gfxRenderPreset(1);
    gfxRenderPreset(6);
    dev->setRenderState(GD_RS_ALPHATESTENABLE, 0);
    dev->setRenderState(GD_RS_ALPHABLENDENABLE, 0);
    dev->setRenderState(GD_RS_FOGENABLE, 0);
    dev->setRenderState(GD_RS_ZENABLE, 0);
    if (gfxHasStencil())
        dev->setRenderState(GD_RS_STENCILENABLE, 0);
    dev->setTextureStageState(0, GD_TSS_MAGFILTER, GD_TEXF_LINEAR);
    dev->setTextureStageState(0, GD_TSS_MINFILTER, GD_TEXF_LINEAR);
    dev->setTextureStageState(0, GD_TSS_ADDRESSU, GD_TADDRESS_CLAMP);
    dev->setTextureStageState(0, GD_TSS_ADDRESSV, GD_TADDRESS_CLAMP);
    dev->setTexture(0, s_movie.texture);
    dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_DIFFUSE | GD_FVF_TEX1);
    // The slot holds the rows bottom first: the bottom edge samples v = 0.
    float l = s_movie.rect[0] - 0.5f, t = s_movie.rect[1] - 0.5f;
    // The half-pixel shift lines texel centres up with pixel centres: a rectangle from 0 to 640 is
    // drawn from -0.5 to 639.5.
    float r = s_movie.rect[2] - 0.5f, b = s_movie.rect[3] - 0.5f;
    float u = s_movie.uScale, v = s_movie.vScale;
    const MovieVertex quad[4] = {
        {l, b, 0.0f, 1.0f, 0xffffffffu, 0.0f, 0.0f},
        {r, b, 0.0f, 1.0f, 0xffffffffu, u, 0.0f},
        {l, t, 0.0f, 1.0f, 0xffffffffu, 0.0f, v},
        {r, t, 0.0f, 1.0f, 0xffffffffu, u, v},
    };
    dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, quad, sizeof(MovieVertex));
    // From here on, the clamping, depth and stencil settings changed above are switched back for
    // the drawing that follows.
    dev->setTextureStageState(0, GD_TSS_ADDRESSU, GD_TADDRESS_WRAP);
    dev->setTextureStageState(0, GD_TSS_ADDRESSV, GD_TADDRESS_WRAP);
    dev->setRenderState(GD_RS_ZENABLE, 1);
    if (gfxHasStencil())
        dev->setRenderState(GD_RS_STENCILENABLE, 1);
    gfxRenderPreset(2);
}

// Call once per frame. It handles the end report first, then late set-up, then takes at most one
// new frame and draws.
void gfxMovieUpdate()
{
    gfxMovieOnGraphEvent();
    if (!s_movie.setupDone && s_movie.graph) {
        // If the format is still unknown, a short sleep keeps the caller's loop from spinning. If
        // set-up was tried and failed, control falls through to the last branch, which ends the
        // movie.
        if (gfxMovieSetup() != 0 && !s_movie.setupDone) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return;
        }
    }
    if (s_movie.playing.load()) {
        // Waiting up to 100 ms paces the main loop to the decoder. On a time-out, or once the
        // movie has ended, the previous picture is drawn again.
        if (s_movie.state == MOVIE_RUNNING && s_frameReady.tryAcquireFor(100)) {
            if (gfxMovieSlotAcquire(0)) {
                gfxMovieCopyToTexture();
                gfxMovieSlotRelease(false);
                // Released only after the copy, since it allows the decoder to overwrite the slot.
                s_slot.semaphore.release();
            }
        }
        gfxMovieDraw();
    } else if (s_movie.graph) {
        s_movie.state = MOVIE_ENDED;
    }
}

// Null while no movie is set up and between a device reset's two callbacks; the player keeps
// ownership.
GdTexture *gfxMovieTexture() { return s_movie.texture; }
int32_t gfxMovieVideoWidth() { return s_media.width; }
int32_t gfxMovieVideoHeight() { return s_media.height; }
uint32_t gfxMovieFramesShown() { return s_movie.framesShown; }
