// Movie decoding on FFmpeg: the container demuxed through the descrambled
// stream (movie_ff_demux.cpp), one decoding thread that paces the pictures
// to their time stamps, and the sound mixed into the sound driver's output.
#include "prg/frontend/movie_ff.h"
#include "prg/frontend/movie_ff_demux.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "gd/gd.h"
#include "gfx/gfx_movie.h"
#include "snd/snd.h"

namespace {

// Plays a movie on a thread of its own, driven through the ffStart, ffStop and ffSetVolume entries
// of s_decoder. ffStart builds one FfPlayer on the caller's thread; ffRun then reads packets,
// decodes them and passes the frames through ffDrain to ffShowPicture or ffQueueAudio. Pictures
// wait for their time, while sound is written as soon as it is decoded. The threads share the stop
// flag and the volume as atomics. The codec contexts and converters belong to the decoding thread
// until ffStop has joined it.
struct FfPlayer {
    FrontMovieDemux  demux;
    AVCodecContext  *video = nullptr;
    AVCodecContext  *audio = nullptr;
    // -1, or another negative value from the stream search, means there is no such stream. No
    // packet's index matches it, so ffRun needs no extra test.
    int32_t          videoIndex = -1, audioIndex = -1;
    SwsContext      *sws = nullptr;
    SwrContext      *swr = nullptr;
    bool             mixIn = false;     // the sound goes into the driver's mix-in
    // Written by the caller of ffSetVolume and read by the decoding thread for each sound frame,
    // hence atomic.
    std::atomic<int32_t> centibels{0};

    std::thread             thread;
    std::mutex              wait;
    std::condition_variable wake;
    std::chrono::steady_clock::time_point start;
    // Time stamp of the first picture that carried one. Later pictures are timed from it, so a
    // stream need not start at zero.
    int64_t                 firstPts = AV_NOPTS_VALUE;
};

FfPlayer *s_player;

// Also takes a half-built player from a failed ffStart: the FFmpeg free calls accept null
// pointers. The decoding thread must have ended or never started, since everything it uses goes
// here.
void ffClose(FfPlayer *p)
{
    if (p->mixIn)
        sndMixInClose();
    sws_freeContext(p->sws);
    swr_free(&p->swr);
    avcodec_free_context(&p->video);
    avcodec_free_context(&p->audio);
    frontMovieDemuxClose(&p->demux);
    delete p;
}

AVCodecContext *ffOpenCodec(AVStream *st)
{
    const AVCodec *codec = avcodec_find_decoder(st->codecpar->codec_id);
    if (!codec)
        return nullptr;
    AVCodecContext *c = avcodec_alloc_context3(codec);
    // The parameters from the container have to be in the context before it is opened. A failure
    // at any of the three steps ends in the same free, which accepts a null context.
    if (!c || avcodec_parameters_to_context(c, st->codecpar) < 0 || avcodec_open2(c, codec, nullptr) < 0) {
        avcodec_free_context(&c);
        return nullptr;
    }
    return c;
}

// The sound, converted to the sound driver's rate in mono, goes into the
// driver's mix-in; without an open output the movie plays silently.
void ffOpenAudio(FfPlayer *p)
{
    if (p->audioIndex < 0)
        return;
    AVStream *st = p->demux.fmt->streams[p->audioIndex];
    p->audio = ffOpenCodec(st);
    if (!p->audio)
        return;
    // From here on the mix-in is open. A later failure closes it at once and leaves mixIn false,
    // so that ffClose does not close it a second time.
    int32_t rate = sndMixInOpen();
    if (rate <= 0)
        return;
    AVChannelLayout out = AV_CHANNEL_LAYOUT_MONO;
    if (swr_alloc_set_opts2(&p->swr, &out, AV_SAMPLE_FMT_S16, rate, &p->audio->ch_layout, p->audio->sample_fmt,
                            p->audio->sample_rate, 0, nullptr) < 0 ||
        swr_init(p->swr) < 0) {
        sndMixInClose();
        return;
    }
    p->mixIn = true;
}

void ffQueueAudio(FfPlayer *p, AVFrame *f)
{
    if (!p->mixIn || !p->swr)
        return;
    // An upper bound that includes samples the resampler still holds back. swr_convert returns the
    // true count, and just that many are scaled and written.
    int32_t outSamples = int32_t(swr_get_out_samples(p->swr, f->nb_samples));
    if (outSamples <= 0)
        return;
    std::vector<int16_t> pcm(static_cast<size_t>(outSamples));
    uint8_t *dst = reinterpret_cast<uint8_t *>(pcm.data());
    int n = swr_convert(p->swr, &dst, outSamples, const_cast<const uint8_t **>(f->extended_data), f->nb_samples);
    if (n <= 0)
        return;
    // The volume is in hundredths of a decibel: 0 gives a gain of 1, -2000 gives 10^-1, a tenth of
    // the amplitude, and -600 gives about 0.5.
    double gain = std::pow(10.0, p->centibels.load() / 2000.0);
    for (int i = 0; i < n; i++)
        pcm[size_t(i)] = int16_t(std::lround(pcm[size_t(i)] * gain));
    sndMixInWrite(pcm.data(), n);
}

// Waits until the picture's time has come; false when asked to stop.
bool ffWaitFor(FfPlayer *p, const AVFrame *f)
{
    int64_t pts = f->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE)
        return !p->demux.stop.load();
    // The first picture with a time stamp becomes time zero and is due at p->start, so it is shown
    // without delay.
    if (p->firstPts == AV_NOPTS_VALUE)
        p->firstPts = pts;
    AVRational tb = p->demux.fmt->streams[p->videoIndex]->time_base;
    // With a time base of 1/90000, a picture 3600 ticks after the first gives 0.04 s and is due
    // 40000 microseconds after the start. A picture that is already late is not dropped; the wait
    // returns at once.
    double secs = double(pts - p->firstPts) * av_q2d(tb);
    auto due = p->start + std::chrono::microseconds(int64_t(secs * 1e6));
    std::unique_lock<std::mutex> g(p->wait);
    // The predicate covers spurious wake-ups and a stop that was set before the wait began.
    p->wake.wait_until(g, due, [p] { return p->demux.stop.load(); });
    return !p->demux.stop.load();
}

void ffShowPicture(FfPlayer *p, AVFrame *f)
{
    if (!ffWaitFor(p, f))
        return;
    // Without a free slot the picture is dropped and decoding goes on. Once a slot is given,
    // gfxMovieFrameEnd must follow, even when no converter could be made.
    const GdLockedRect *slot = gfxMovieFrameBegin();
    if (!slot)
        return;
    int32_t w = gfxMovieVideoWidth(), h = gfxMovieVideoHeight();
    // Returns the same converter while sizes and format stay as they were, and replaces it when
    // the stream changes them. The result must go back into p->sws, as the old pointer may have
    // been freed.
    p->sws = sws_getCachedContext(p->sws, f->width, f->height, AVPixelFormat(f->format), w, h, AV_PIX_FMT_BGRA,
                                  SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (p->sws) {
        // The slot holds the rows bottom first.
        uint8_t *dst[1] = {static_cast<uint8_t *>(slot->bits) + size_t(h - 1) * size_t(slot->pitch)};
        // The negative stride walks upwards from the last row. With 128 rows and a pitch of 1024,
        // the picture's top row is written at byte 130048 and its bottom row at byte 0.
        int dstStride[1] = {-slot->pitch};
        sws_scale(p->sws, f->data, f->linesize, 0, f->height, dst, dstStride);
    }
    gfxMovieFrameEnd();
}

// Takes frames until the decoder wants more input, is at its end or reports an error. The stop
// flag is tested between frames, so a stop does not have to wait for the decoder to run empty.
void ffDrain(FfPlayer *p, AVCodecContext *c, AVFrame *f, bool isVideo)
{
    while (!p->demux.stop.load() && avcodec_receive_frame(c, f) == 0) {
        if (isVideo)
            ffShowPicture(p, f);
        else
            ffQueueAudio(p, f);
        av_frame_unref(f);
    }
}

void ffRun(FfPlayer *p)
{
    AVPacket *pkt = av_packet_alloc();
    AVFrame *f = av_frame_alloc();
    p->start = std::chrono::steady_clock::now();
    while (pkt && f && !p->demux.stop.load()) {
        // End of file, a read error and the error that the reader returns after a stop all end the
        // loop here.
        if (av_read_frame(p->demux.fmt, pkt) < 0)
            break;
        AVCodecContext *c = pkt->stream_index == p->videoIndex ? p->video
                            : pkt->stream_index == p->audioIndex ? p->audio
                                                                 : nullptr;
        // A packet that the decoder refuses is skipped and playing continues with the next one.
        // Packets of other streams have no decoder and are just released.
        if (c && avcodec_send_packet(c, pkt) == 0)
            ffDrain(p, c, f, c == p->video);
        av_packet_unref(pkt);
    }
    // A null packet makes a decoder give out the frames it still holds. The sound goes first
    // because showing the last pictures waits for their times, which would hold up the end of the
    // sound.
    if (f && !p->demux.stop.load()) {
        if (p->audio && avcodec_send_packet(p->audio, nullptr) == 0)
            ffDrain(p, p->audio, f, false);
        if (avcodec_send_packet(p->video, nullptr) == 0)
            ffDrain(p, p->video, f, true);
    }
    av_frame_free(&f);
    av_packet_free(&pkt);
    // A stopped movie does not report completion. After a natural end the player stays allocated
    // until ffStop joins the thread and frees it.
    if (!p->demux.stop.load())
        gfxMovieNotifyComplete();
}

int32_t ffStart(MovieFileStream *stream)
{
    // A damaged movie is skipped or cut short without a word on the console.
    av_log_set_level(AV_LOG_QUIET);
    FfPlayer *p = new FfPlayer;
    if (frontMovieDemuxOpen(&p->demux, stream) != 0) {
        ffClose(p);
        return 1;
    }
    p->videoIndex = av_find_best_stream(p->demux.fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    p->audioIndex = av_find_best_stream(p->demux.fmt, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    // A movie without a usable video stream is refused, while a missing audio stream is accepted
    // and plays silently.
    if (p->videoIndex < 0 || !(p->video = ffOpenCodec(p->demux.fmt->streams[p->videoIndex]))) {
        ffClose(p);
        return 1;
    }
    // The pictures are always converted to 32-bit RGB.
    if (gfxMovieMediaCheck(MOVIE_SUB_RGB32) != 0 ||
        gfxMovieMediaSet(p->video->width, p->video->height, MOVIE_SUB_RGB32) != 0) {
        ffClose(p);
        return 1;
    }
    ffOpenAudio(p);
    // Everything the thread reads is set up before it starts. s_player holds a single player, so
    // ffStop has to come before the next ffStart.
    s_player = p;
    p->thread = std::thread(ffRun, p);
    return 0;
}

void ffStop()
{
    FfPlayer *p = s_player;
    if (!p)
        return;
    s_player = nullptr;
    {
        // The flag is set under the mutex so that it cannot fall between the waiting thread's test
        // of it and its going to sleep. Without the lock the notification could be missed, and the
        // join would last until the picture was due.
        std::lock_guard<std::mutex> g(p->wait);
        p->demux.stop.store(true);
    }
    p->wake.notify_all();
    // The thread must be gone before ffClose frees the contexts and the player it works on.
    if (p->thread.joinable())
        p->thread.join();
    ffClose(p);
}

void ffSetVolume(int32_t centibels)
{
    // With no movie playing the value is dropped, and a new player begins at 0. A change is heard
    // from the next decoded sound frame on.
    if (s_player)
        s_player->centibels.store(centibels);
}

const GfxMovieDecoder s_decoder = {"ffmpeg", ffStart, ffStop, ffSetVolume};

}  // namespace

const GfxMovieDecoder *frontMovieDecoder() { return &s_decoder; }
