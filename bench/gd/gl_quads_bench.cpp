// A 2D frame of 2,000 textured quads, one draw call each as the UI draws
// them: through the OpenGL device, and as raw GL calls with the same
// geometry.  The ratio of the two is the device's overhead (state mirroring,
// program selection, attribute set-up).
//
// Both sides do the same work, draw for draw: linear filtering on both
// textures; per draw, the texture alternates between two, blending turns on
// and off, and the colour operation alternates between modulate and the
// texture alone, so the device selects one of two programs per draw (as the
// UI and the model renderer change state between draws) and the raw side
// binds one of two programs.  The expected work is worked out from the
// quads' states alone; the device side's figures are the device's own
// statistics (what it sent to GL: draws, blended draws, texture binds,
// blend switches, programs put in use) and the raw side counts the calls it
// makes, so a device that sends more or less than the frame asks fails the
// check (the case is skipped with an error and its time is not reported).  "main_ms" is the drawing
// thread's CPU per frame (the device and the driver's command building,
// without the rasteriser threads): the device's own cost, steadier than the
// process time on a loaded machine.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include "gd/gl.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

const int kQuads = 2000;

struct Vertex { float x, y, z, rhw; uint32_t c; float u, v; };

std::vector<Vertex> makeQuads()
{
    std::vector<Vertex> v;
    for (int i = 0; i < kQuads; i++) {
        float x = (float)(i * 37 % 480), y = (float)(i * 53 % 416);
        uint32_t c = 0xFF000000u | (uint32_t)(i * 2654435761u >> 8);
        v.push_back({x - 0.5f, y - 0.5f, 0, 1, c, 0, 0});
        v.push_back({x + 31.5f, y - 0.5f, 0, 1, c, 1, 0});
        v.push_back({x - 0.5f, y + 31.5f, 0, 1, c, 0, 1});
        v.push_back({x + 31.5f, y + 31.5f, 0, 1, c, 1, 1});
    }
    return v;
}

double threadMs()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return (double)ts.tv_sec * 1e3 + (double)ts.tv_nsec / 1e6;
}

uint32_t texel(int t, int i) { return (i & 1) ? 0xFFFFFFFF : t ? 0x80406080u : 0x80808080u; }

// What one frame did on either side: the ratio is valid only when equal.
struct Work {
    int64_t draws = 0, textureBinds = 0, blendChanges = 0, programChanges = 0, blendDraws = 0;
    bool operator==(const Work &o) const
    {
        return draws == o.draws && textureBinds == o.textureBinds && blendChanges == o.blendChanges &&
               programChanges == o.programChanges && blendDraws == o.blendDraws;
    }
};
// The per-draw state of quad i: texture, blending and colour operation.
int quadTexture(int i) { return i & 1; }
bool quadBlends(int i) { return (i >> 1) & 1; }
int quadProgram(int i) { return (i >> 2) & 1; }   // 0 modulate, 1 texture alone

Work frameWork()
{
    Work w;
    for (int i = 0; i < kQuads; i++) {
        w.draws++;
        w.textureBinds += i == 0 || quadTexture(i) != quadTexture(i - 1);
        w.blendChanges += i == 0 || quadBlends(i) != quadBlends(i - 1);
        w.programChanges += i == 0 || quadProgram(i) != quadProgram(i - 1);
        w.blendDraws += quadBlends(i);
    }
    return w;
}

void reportWork(benchmark::State &state, const Work &w)
{
    state.counters["draws"] = (double)w.draws;
    state.counters["texture_binds"] = (double)w.textureBinds;
    state.counters["blend_changes"] = (double)w.blendChanges;
    state.counters["program_changes"] = (double)w.programChanges;
    state.counters["blend_draws"] = (double)w.blendDraws;
}

struct Fixture {
    GdDevice *dev = nullptr;
    GdTexture *tex[2] = {};
    std::vector<Vertex> quads = makeQuads();

    bool open()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        dev = gdGlCreate(nullptr);
        GdPresentParams pp{};
        pp.backBufferWidth = 512;
        pp.backBufferHeight = 448;
        pp.backBufferFormat = GD_FMT_A8R8G8B8;
        pp.windowed = 1;
        if (dev->createDevice(GD_DEVTYPE_HAL, nullptr, 0, &pp) != GD_OK)
            return false;
        for (int t = 0; t < 2; t++) {
            dev->createTexture(32, 32, 1, 0, GD_FMT_A8R8G8B8, GD_POOL_MANAGED, &tex[t]);
            GdLockedRect lr;
            dev->lockRect(tex[t], 0, &lr, 0);
            for (int i = 0; i < 32 * 32; i++)
                ((uint32_t *)lr.bits)[i] = texel(t, i);
            dev->unlockRect(tex[t], 0);
        }
        return true;
    }
    void close()
    {
        dev->setTexture(0, nullptr);
        gdRelease(tex[0]);
        gdRelease(tex[1]);
        gdGlDestroy(dev);
    }
    // Waits for the frame so that both paths are timed to completion.
    void finish()
    {
        std::vector<uint8_t> px(4);
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    }
};

void BM_DeviceQuads(benchmark::State &state)
{
    Fixture f;
    if (!f.open()) {
        state.SkipWithError("no GL 3.3 context");
        return;
    }
    GdDevice *dev = f.dev;
    dev->setRenderState(GD_RS_ZENABLE, 0);
    dev->setRenderState(GD_RS_COLORWRITEENABLE, 15);
    dev->setRenderState(GD_RS_SRCBLEND, GD_BLEND_SRCALPHA);
    dev->setRenderState(GD_RS_DESTBLEND, GD_BLEND_INVSRCALPHA);
    dev->setTextureStageState(0, GD_TSS_MAGFILTER, GD_TEXF_LINEAR);
    dev->setTextureStageState(0, GD_TSS_MINFILTER, GD_TEXF_LINEAR);
    dev->setTextureStageState(0, GD_TSS_MIPFILTER, GD_TEXF_NONE);
    dev->setTextureStageState(0, GD_TSS_COLORARG1, GD_TA_TEXTURE);
    dev->setTextureStageState(0, GD_TSS_COLORARG2, GD_TA_DIFFUSE);
    dev->setTextureStageState(0, GD_TSS_ALPHAOP, GD_TOP_MODULATE);
    dev->setTextureStageState(0, GD_TSS_ALPHAARG1, GD_TA_TEXTURE);
    dev->setTextureStageState(0, GD_TSS_ALPHAARG2, GD_TA_DIFFUSE);
    dev->setTextureStageState(1, GD_TSS_COLOROP, GD_TOP_DISABLE);
    dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_DIFFUSE | GD_FVF_TEX1);
    static const uint32_t colourOps[2] = {GD_TOP_MODULATE, GD_TOP_SELECTARG1};
    Work w;
    double main = 0;
    for (auto _ : state) {
        double m0 = threadMs();
        const GdGlStats before = gdGlStats(dev);
        dev->clear(GD_CLEAR_TARGET, 0xFF000000, 1.0f, 0);
        for (int i = 0; i < kQuads; i++) {
            // As the UI does: every state of the draw set before it; the
            // device notices which ones changed.
            dev->setTexture(0, f.tex[quadTexture(i)]);
            dev->setRenderState(GD_RS_ALPHABLENDENABLE, quadBlends(i));
            dev->setTextureStageState(0, GD_TSS_COLOROP, colourOps[quadProgram(i)]);
            dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, &f.quads[(size_t)i * 4], sizeof(Vertex));
        }
        // What the device sent to GL, from its own counts.
        const GdGlStats after = gdGlStats(dev);
        w.draws = after.draws - before.draws;
        w.textureBinds = after.textureBinds - before.textureBinds;
        w.blendChanges = after.blendChanges - before.blendChanges;
        w.programChanges = after.programChanges - before.programChanges;
        w.blendDraws = after.blendDraws - before.blendDraws;
        f.finish();
        main += threadMs() - m0;
    }
    state.counters["main_ms"] = main / (double)state.iterations();
    if (!(w == frameWork())) {
        const Work want = frameWork();
        std::fprintf(stderr,
                     "device quads: draws %lld/%lld, texture binds %lld/%lld, blend changes %lld/%lld, "
                     "program changes %lld/%lld, blended draws %lld/%lld (device/frame)\n",
                     (long long)w.draws, (long long)want.draws, (long long)w.textureBinds, (long long)want.textureBinds,
                     (long long)w.blendChanges, (long long)want.blendChanges, (long long)w.programChanges,
                     (long long)want.programChanges, (long long)w.blendDraws, (long long)want.blendDraws);
        state.SkipWithError("the device side did other work than the frame asks");
    }
    reportWork(state, w);
    state.counters["fps"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
    f.close();
}
BENCHMARK(BM_DeviceQuads)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

GLuint compile(GLenum type, const char *src)
{
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    return s;
}

GLuint link(const char *vs, const char *fs)
{
    GLuint prog = glCreateProgram();
    glAttachShader(prog, compile(GL_VERTEX_SHADER, vs));
    glAttachShader(prog, compile(GL_FRAGMENT_SHADER, fs));
    glLinkProgram(prog);
    return prog;
}

void BM_RawGlQuads(benchmark::State &state)
{
    Fixture f;
    if (!f.open()) {
        state.SkipWithError("no GL 3.3 context");
        return;
    }
    // The same picture: two programs (modulate, texture alone), two
    // textures sampled linearly, blending switched per draw.
    const char *vs = "#version 330 core\nlayout(location=0) in vec4 p; layout(location=1) in vec4 c;"
                     "layout(location=2) in vec2 t; out vec4 vc; out vec2 vt;"
                     "void main(){ vc=c; vt=t; gl_Position=vec4((p.xy+0.5)/vec2(512.0,448.0)*2.0-1.0,0.0,1.0); }";
    const char *fsModulate = "#version 330 core\nin vec4 vc; in vec2 vt; uniform sampler2D s; out vec4 o;"
                             "void main(){ o = texture(s, vt) * vc; }";
    const char *fsTexture = "#version 330 core\nin vec4 vc; in vec2 vt; uniform sampler2D s; out vec4 o;"
                            "void main(){ vec4 t = texture(s, vt); o = vec4(t.rgb, t.a * vc.a); }";
    GLuint prog[2] = {link(vs, fsModulate), link(vs, fsTexture)};
    GLuint tex[2], buf, vao;
    glGenTextures(2, tex);
    std::vector<uint32_t> texels(32 * 32);
    for (int t = 0; t < 2; t++) {
        for (int i = 0; i < 32 * 32; i++)
            texels[i] = texel(t, i);
        glBindTexture(GL_TEXTURE_2D, tex[t]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 32, 32, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, texels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &buf);
    glBindBuffer(GL_ARRAY_BUFFER, buf);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, 0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glViewport(0, 0, 512, 448);
    Work w;
    double main = 0;
    for (auto _ : state) {
        double m0 = threadMs();
        w = Work{};
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        for (int i = 0; i < kQuads; i++) {
            if (i == 0 || quadTexture(i) != quadTexture(i - 1)) {
                glBindTexture(GL_TEXTURE_2D, tex[quadTexture(i)]);
                w.textureBinds++;
            }
            if (i == 0 || quadBlends(i) != quadBlends(i - 1)) {
                (quadBlends(i) ? glEnable : glDisable)(GL_BLEND);
                w.blendChanges++;
            }
            if (i == 0 || quadProgram(i) != quadProgram(i - 1)) {
                glUseProgram(prog[quadProgram(i)]);
                w.programChanges++;
            }
            glBufferData(GL_ARRAY_BUFFER, 4 * sizeof(Vertex), &f.quads[(size_t)i * 4], GL_STREAM_DRAW);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void *)0);
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), (void *)16);
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void *)20);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            w.draws++;
            w.blendDraws += quadBlends(i);
        }
        f.finish();
        main += threadMs() - m0;
    }
    state.counters["main_ms"] = main / (double)state.iterations();
    if (!(w == frameWork()))
        state.SkipWithError("the raw side did other work than the frame asks");
    reportWork(state, w);
    state.counters["fps"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
    glDeleteBuffers(1, &buf);
    glDeleteVertexArrays(1, &vao);
    glDeleteTextures(2, tex);
    glDeleteProgram(prog[0]);
    glDeleteProgram(prog[1]);
    f.close();
}
BENCHMARK(BM_RawGlQuads)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace
