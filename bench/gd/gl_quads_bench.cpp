// A 2D frame of 2,000 textured quads, one draw call each as the UI draws
// them: through the OpenGL device, and as raw GL calls with the same
// geometry and one fixed program.  The ratio of the two is the device's
// overhead (state mirroring, program selection, attribute set-up).
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include "gd/gl.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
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

struct Fixture {
    GdDevice *dev = nullptr;
    GdTexture *tex = nullptr;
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
        dev->createTexture(32, 32, 1, 0, GD_FMT_A8R8G8B8, GD_POOL_MANAGED, &tex);
        GdLockedRect lr;
        dev->lockRect(tex, 0, &lr, 0);
        for (int i = 0; i < 32 * 32; i++)
            ((uint32_t *)lr.bits)[i] = (i & 1) ? 0xFFFFFFFF : 0x80808080;
        dev->unlockRect(tex, 0);
        return true;
    }
    void close()
    {
        dev->setTexture(0, nullptr);
        gdRelease(tex);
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
    dev->setRenderState(GD_RS_ALPHABLENDENABLE, 1);
    dev->setRenderState(GD_RS_SRCBLEND, GD_BLEND_SRCALPHA);
    dev->setRenderState(GD_RS_DESTBLEND, GD_BLEND_INVSRCALPHA);
    dev->setTextureStageState(0, GD_TSS_COLOROP, GD_TOP_MODULATE);
    dev->setTextureStageState(0, GD_TSS_COLORARG1, GD_TA_TEXTURE);
    dev->setTextureStageState(0, GD_TSS_COLORARG2, GD_TA_DIFFUSE);
    dev->setTextureStageState(0, GD_TSS_ALPHAOP, GD_TOP_MODULATE);
    dev->setTextureStageState(0, GD_TSS_ALPHAARG1, GD_TA_TEXTURE);
    dev->setTextureStageState(0, GD_TSS_ALPHAARG2, GD_TA_DIFFUSE);
    dev->setTextureStageState(1, GD_TSS_COLOROP, GD_TOP_DISABLE);
    dev->setTexture(0, f.tex);
    dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_DIFFUSE | GD_FVF_TEX1);
    for (auto _ : state) {
        dev->clear(GD_CLEAR_TARGET, 0xFF000000, 1.0f, 0);
        for (int i = 0; i < kQuads; i++)
            dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, &f.quads[(size_t)i * 4], sizeof(Vertex));
        f.finish();
    }
    state.counters["fps"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
    f.close();
}
BENCHMARK(BM_DeviceQuads)->Unit(benchmark::kMillisecond)->UseRealTime();

GLuint compile(GLenum type, const char *src)
{
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    return s;
}

void BM_RawGlQuads(benchmark::State &state)
{
    Fixture f;
    if (!f.open()) {
        state.SkipWithError("no GL 3.3 context");
        return;
    }
    // The same picture with one program and the state set once.
    const char *vs = "#version 330 core\nlayout(location=0) in vec4 p; layout(location=1) in vec4 c;"
                     "layout(location=2) in vec2 t; out vec4 vc; out vec2 vt;"
                     "void main(){ vc=c; vt=t; gl_Position=vec4((p.xy+0.5)/vec2(512.0,448.0)*2.0-1.0,0.0,1.0); }";
    const char *fs = "#version 330 core\nin vec4 vc; in vec2 vt; uniform sampler2D s; out vec4 o;"
                     "void main(){ o = texture(s, vt) * vc; }";
    GLuint prog = glCreateProgram();
    glAttachShader(prog, compile(GL_VERTEX_SHADER, vs));
    glAttachShader(prog, compile(GL_FRAGMENT_SHADER, fs));
    glLinkProgram(prog);
    GLuint tex, buf, vao;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    std::vector<uint32_t> texels(32 * 32);
    for (int i = 0; i < 32 * 32; i++)
        texels[i] = (i & 1) ? 0xFFFFFFFF : 0x80808080;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 32, 32, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &buf);
    glBindBuffer(GL_ARRAY_BUFFER, buf);
    glUseProgram(prog);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
    glBindSampler(0, 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glViewport(0, 0, 512, 448);
    for (auto _ : state) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        for (int i = 0; i < kQuads; i++) {
            glBufferData(GL_ARRAY_BUFFER, 4 * sizeof(Vertex), &f.quads[(size_t)i * 4], GL_STREAM_DRAW);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void *)0);
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), (void *)16);
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void *)20);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
        f.finish();
    }
    state.counters["fps"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
    glDeleteBuffers(1, &buf);
    glDeleteVertexArrays(1, &vao);
    glDeleteTextures(1, &tex);
    glDeleteProgram(prog);
    f.close();
}
BENCHMARK(BM_RawGlQuads)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
