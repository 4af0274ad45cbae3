// Making the opening movie: pictures drawn by code and a tone, encoded to
// MPEG-1 video and layer II sound in an MPEG-1 system stream, in memory.
#include "prg/frontend/movie_ff.h"

#include <cmath>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswscale/swscale.h>
}

#include "gfx/gfx_movie.h"

namespace {

// Draws the opening movie and encodes pictures with a tone into a system stream held in a byte
// vector. frontMovieEncode sets up the muxer and both codecs, encStreams calls the draw function
// once per picture and adds the sound up to that picture's end, and encSend moves the finished
// packets to the muxer, whose output encWrite appends to the vector. The Encoder carries the
// shared contexts and the one packet through these steps. The header must be written before the
// first packet and the trailer after both codecs are flushed. frontOpeningMovieMake runs this for
// the built-in pictures and scrambles the result.
static const uint8_t kBars[OPENING_BARS][3] = {
    {235, 235, 235}, {235, 235, 16}, {16, 235, 235}, {16, 235, 16},
    {235, 16, 235}, {235, 16, 16}, {16, 16, 235}, {16, 16, 16},
};

// Every pointer starts as null so that encFree can clean up after a failure at any stage. The
// vector behind out belongs to the caller.
struct Encoder {
    AVFormatContext *fmt = nullptr;
    AVCodecContext  *video = nullptr, *audio = nullptr;
    AVStream        *vst = nullptr, *ast = nullptr;
    AVFrame         *frame = nullptr;
    AVPacket        *pkt = nullptr;
    std::vector<uint8_t> *out = nullptr;
};

// Appends the muxer's bytes to the vector passed as opaque. No seek function goes with it, so the
// output just grows and written bytes are not revisited.
int encWrite(void *opaque, uint8_t *buf, int size)
{
    auto *out = static_cast<std::vector<uint8_t> *>(opaque);
    out->insert(out->end(), buf, buf + size);
    return size;
}

// Hands one frame to the codec and writes all packets that are ready. A null frame flushes the
// codec, after which it takes no more frames.
bool encSend(Encoder &e, AVCodecContext *c, AVStream *st, AVFrame *f)
{
    if (avcodec_send_frame(c, f) < 0)
        return false;
    for (;;) {
        int r = avcodec_receive_packet(c, e.pkt);
        // Neither result is a failure: the first means the codec wants another frame, the second
        // that the flush is complete.
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
            return true;
        if (r < 0)
            return false;
        // The codec counts in its own time base, the stream in the one it has after the header is
        // written. Picture 1 at 1/25 becomes 3600 in a stream that counts in 1/90000.
        av_packet_rescale_ts(e.pkt, c->time_base, st->time_base);
        e.pkt->stream_index = st->index;
        // The muxer takes over the packet's data and leaves e.pkt blank, ready for the next
        // receive.
        if (av_interleaved_write_frame(e.fmt, e.pkt) < 0)
            return false;
    }
}

AVCodecContext *encOpen(AVCodecID id, void (*configure)(AVCodecContext *, void *), void *user)
{
    const AVCodec *codec = avcodec_find_encoder(id);
    AVCodecContext *c = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (!c)
        return nullptr;
    // Size, format and rates have to be set before avcodec_open2, which checks them. If opening
    // fails, the free sets c to null and the caller gets null.
    configure(c, user);
    if (avcodec_open2(c, codec, nullptr) < 0)
        avcodec_free_context(&c);
    return c;
}

struct VideoCfg {
    int32_t w, h, fps;
};

void configureVideo(AVCodecContext *c, void *user)
{
    const VideoCfg *v = static_cast<const VideoCfg *>(user);
    c->width = v->w;
    c->height = v->h;
    // One tick is one picture, so encStreams can use the picture's index as its time stamp.
    c->time_base = AVRational{1, v->fps};
    c->framerate = AVRational{v->fps, 1};
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    c->bit_rate = 600000;
    c->gop_size = 12;
    // Without B pictures the packets leave the codec in the order the pictures are shown.
    c->max_b_frames = 0;
}

void configureAudio(AVCodecContext *c, void *)
{
    // encAudioUntil writes interleaved 16-bit stereo straight into the frame, so this format and
    // the two channels below must change together with it.
    c->sample_fmt = AV_SAMPLE_FMT_S16;
    c->sample_rate = 44100;
    c->bit_rate = 96000;
    av_channel_layout_default(&c->ch_layout, 2);
    // One tick is one sample, which lets the running sample count serve as the time stamp.
    c->time_base = AVRational{1, 44100};
}

void encFree(Encoder &e)
{
    avcodec_free_context(&e.video);
    avcodec_free_context(&e.audio);
    av_frame_free(&e.frame);
    av_packet_free(&e.pkt);
    if (e.fmt) {
        if (e.fmt->pb) {
            // avio_context_free does not free the buffer. It is taken from the context because the
            // library may have replaced the one first allocated.
            av_freep(&e.fmt->pb->buffer);
            avio_context_free(&e.fmt->pb);
        }
        avformat_free_context(e.fmt);
    }
}

// The sound's samples up to `until` seconds (a soft tone that fades out
// towards `length`).
bool encAudioUntil(Encoder &e, int64_t *done, double until, double length, float toneHz)
{
    AVCodecContext *c = e.audio;
    bool ok = true;
    // Works in whole codec frames, so it can run past until. With 1152 samples a frame and until
    // at 0.04 s (1764 samples), two frames are made and done stands at 2304; the next call goes on
    // from there without a break in the tone.
    while (ok && double(*done) / c->sample_rate < until) {
        e.frame->format = c->sample_fmt;
        e.frame->nb_samples = c->frame_size;
        av_channel_layout_copy(&e.frame->ch_layout, &c->ch_layout);
        e.frame->sample_rate = c->sample_rate;
        ok = av_frame_get_buffer(e.frame, 0) == 0;
        int16_t *s = ok ? reinterpret_cast<int16_t *>(e.frame->data[0]) : nullptr;
        for (int i = 0; ok && i < c->frame_size; i++) {
            double t = double(*done + i) / c->sample_rate;
            // Falls in a straight line from 1 to 0. In a movie of 3 s the peak at 1.5 s is 3000
            // instead of 6000, and samples past the end are silent.
            double env = t < length ? 1.0 - t / length : 0.0;
            int16_t v = int16_t(std::lround(6000.0 * env * std::sin(2.0 * M_PI * toneHz * t)));
            s[2 * i] = s[2 * i + 1] = v;
        }
        e.frame->pts = *done;
        ok = ok && encSend(e, c, e.ast, e.frame);
        // The frame must be blank again before the next av_frame_get_buffer, which would otherwise
        // leak the old buffer.
        av_frame_unref(e.frame);
        *done += c->frame_size;
    }
    return ok;
}

// Pictures and sound interleaved in time, as the system stream wants them.
bool encStreams(Encoder &e, int32_t frames, FrontMovieDrawFn draw, float toneHz)
{
    AVCodecContext *c = e.video;
    std::vector<uint8_t> rgb(size_t(c->width) * size_t(c->height) * 3);
    SwsContext *sws = sws_getContext(c->width, c->height, AV_PIX_FMT_RGB24, c->width, c->height, AV_PIX_FMT_YUV420P,
                                     SWS_BILINEAR, nullptr, nullptr, nullptr);
    AVFrame *pic = av_frame_alloc();
    bool ok = sws && pic;
    if (ok) {
        pic->format = c->pix_fmt;
        pic->width = c->width;
        pic->height = c->height;
        ok = av_frame_get_buffer(pic, 0) == 0;
    }
    double length = double(frames) * av_q2d(c->time_base);
    int64_t samples = 0;
    for (int32_t i = 0; ok && i < frames; i++) {
        // The codec may still hold a reference to the last picture's buffer. This gives pic a
        // buffer of its own before it is drawn over.
        ok = av_frame_make_writable(pic) == 0;
        draw(i, rgb.data());
        const uint8_t *src[1] = {rgb.data()};
        int srcStride[1] = {c->width * 3};
        sws_scale(sws, src, srcStride, 0, c->height, pic->data, pic->linesize);
        pic->pts = i;
        // Picture i comes first, then sound up to the time at which picture i + 1 begins, which
        // keeps the two streams close together for the muxer.
        ok = ok && encSend(e, c, e.vst, pic) &&
             encAudioUntil(e, &samples, double(i + 1) * av_q2d(c->time_base), length, toneHz);
    }
    sws_freeContext(sws);
    av_frame_free(&pic);
    // Both codecs are flushed here, since packets they still hold would be missing from the movie.
    return ok && encSend(e, c, e.vst, nullptr) && encSend(e, e.audio, e.ast, nullptr);
}

}  // namespace

void frontOpeningBarColour(int32_t bar, uint8_t rgb[3])
{
    // Out-of-range bars are clamped to the table: -1 gives white and 8 gives black.
    std::memcpy(rgb, kBars[bar < 0 ? 0 : bar >= OPENING_BARS ? OPENING_BARS - 1 : bar], 3);
}

void frontOpeningFrame(int32_t frame, uint8_t *rgb)
{
    // Bars are 32 pixels wide and the halves 64 rows high. The ball's centre goes from x = 12 in
    // frame 0 to 12 + 232 = 244 in frame 74, at row 96.
    const int32_t barW = OPENING_W / OPENING_BARS, half = OPENING_H / 2;
    // The ball crosses the pitch from left to right over the movie.
    int32_t bx = 12 + (OPENING_W - 24) * frame / (OPENING_FRAMES - 1), by = half + half / 2;
    for (int32_t y = 0; y < OPENING_H; y++)
        for (int32_t x = 0; x < OPENING_W; x++) {
            uint8_t *p = rgb + (size_t(y) * OPENING_W + size_t(x)) * 3;
            if (y < half) {
                std::memcpy(p, kBars[x / barW], 3);
                continue;
            }
            bool stripe = ((x / 32) & 1) != 0;
            p[0] = 30;
            p[1] = stripe ? 130 : 110;
            p[2] = 40;
            // Row 66 and column 128. The lines are painted over the stripes, and the ball below is
            // painted over the lines.
            if (y == half + 2 || x == OPENING_W / 2) {
                p[0] = p[1] = p[2] = 220;   // halfway and touch lines
            }
            int32_t dx = x - bx, dy = y - by;
            // A disc of radius 6, tested on squared distances: 6 * 6 = 36.
            if (dx * dx + dy * dy <= 36)
                p[0] = p[1] = p[2] = 245;
        }
}

int32_t frontMovieEncode(int32_t w, int32_t h, int32_t fps, int32_t frames, FrontMovieDrawFn draw, float toneHz,
                         std::vector<uint8_t> *out)
{
    out->clear();
    // The system-stream muxer warns about buffer sizes only players of
    // disc formats care about.
    av_log_set_level(AV_LOG_ERROR);
    Encoder e;
    e.out = out;
    const AVOutputFormat *of = av_guess_format("mpeg", nullptr, nullptr);
    VideoCfg vc{w, h, fps};
    bool ok = of && avformat_alloc_output_context2(&e.fmt, of, nullptr, nullptr) >= 0;
    if (ok) {
        uint8_t *buf = static_cast<uint8_t *>(av_malloc(32768));
        e.fmt->pb = buf ? avio_alloc_context(buf, 32768, 1, out, nullptr, encWrite, nullptr) : nullptr;
        if (!e.fmt->pb)
            av_free(buf);
        e.frame = av_frame_alloc();
        e.pkt = av_packet_alloc();
        e.video = encOpen(AV_CODEC_ID_MPEG1VIDEO, configureVideo, &vc);
        e.audio = encOpen(AV_CODEC_ID_MP2, configureAudio, nullptr);
        ok = e.fmt->pb && e.frame && e.pkt && e.video && e.audio;
    }
    if (ok) {
        // The order fixes the stream indices: 0 for the pictures, 1 for the sound.
        e.vst = avformat_new_stream(e.fmt, nullptr);
        e.ast = avformat_new_stream(e.fmt, nullptr);
        ok = e.vst && e.ast && avcodec_parameters_from_context(e.vst->codecpar, e.video) >= 0 &&
             avcodec_parameters_from_context(e.ast->codecpar, e.audio) >= 0;
    }
    if (ok) {
        // These are requests. Writing the header may replace them, which is why encSend reads the
        // stream's time base for each packet.
        e.vst->time_base = e.video->time_base;
        e.ast->time_base = e.audio->time_base;
        ok = avformat_write_header(e.fmt, nullptr) >= 0;
    }
    ok = ok && encStreams(e, frames, draw, toneHz);
    if (ok) {
        ok = av_write_trailer(e.fmt) == 0;
        // Bytes still in the writer's buffer have to reach the vector before encFree releases that
        // buffer.
        avio_flush(e.fmt->pb);
    }
    encFree(e);
    return ok ? 0 : 1;
}

int32_t frontOpeningMovieMake(std::vector<uint8_t> *file)
{
    std::vector<uint8_t> plain;
    // On failure the caller's vector is left as it was, because the movie is first built in a
    // local one.
    if (frontMovieEncode(OPENING_W, OPENING_H, OPENING_FPS, OPENING_FRAMES, frontOpeningFrame, 440.0f, &plain) != 0)
        return 1;
    gfxMovieScramble(plain.data(), plain.size(), 0x5eed7a11u, file);
    return 0;
}
