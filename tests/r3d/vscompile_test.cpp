// Every cache key of every kind family: generated, read back and translated
// to GLSL, with every distinct translated statement compiled by the
// software renderer, and whole programs of every family compiled and linked.
//
// Compiling 170 000 whole programs one by one would take llvmpipe hours; the
// statements are what the translation varies, so the union of the distinct
// statements of all keys, compiled with every register declared, covers the
// translation of every key.
#include "gd/gl.h"
#include "gd/vs_gl.h"
#include "gd/vs_asm.h"
#include "gfx/r3d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace {

struct GlContext {
    GdDevice *dev = gdGlCreate(nullptr);
    bool ok = false;
    GlContext()
    {
        GdPresentParams pp{};
        pp.backBufferWidth = pp.backBufferHeight = 16;
        pp.backBufferFormat = GD_FMT_A8R8G8B8;
        pp.windowed = 1;
        ok = dev->createDevice(GD_DEVTYPE_HAL, nullptr, 0, &pp) == GD_OK;
    }
    ~GlContext() { gdGlDestroy(dev); }
};

const char *const plainFragment =
    "#version 330 core\nin vec4 vDiffuse;\nin vec4 vSpecular;\nin vec4 vTex[4];\nin float vFog;\n"
    "out vec4 fragColor;\nvoid main() { fragColor = vDiffuse + vSpecular * vTex[0] * vFog; }\n";

// Looked up by view, so a line already seen costs no string: most lines of
// a key are shared with thousands of others.
struct LineHash {
    using is_transparent = void;
    size_t operator()(std::string_view v) const { return std::hash<std::string_view>{}(v); }
};
using LineSet = std::unordered_set<std::string, LineHash, std::equal_to<>>;

// The parser reads a program line by line, and what it reports (valid or
// not, inputs read, outputs written) is the union of what each line gives.
// So each distinct line is parsed once, by the parser itself, after a head
// that reads no input; a key's text is checked as the union of its lines.
struct LineVerdict {
    bool ok;
    uint32_t inputsRead, outputsWritten;
    std::string error;
};
struct LineMemo {
    std::unordered_map<std::string, LineVerdict, LineHash, std::equal_to<>> seen;
    const LineVerdict &of(std::string_view line);
};

// One worker's share of the keys: the checks of every key and the distinct
// statements of their translations.
struct KeyWork {
    LineSet lines;
    LineMemo memo;
    std::string failure;
    uint32_t generated = 0, refused = 0;
};

const LineVerdict &LineMemo::of(std::string_view line)
{
    auto it = seen.find(line);
    if (it != seen.end())
        return it->second;
    std::string prog = "vs.1.1\nmov oPos,c0\n" + std::string(line) + "\n", err;
    VsProgram p;
    LineVerdict v{vsParse(prog.data(), prog.size(), &p, &err), p.inputsRead, 0, err};
    if (v.ok && p.code.size() == 2 && p.code[1].dst.file == VS_OPOS)
        v.outputsWritten = 128;
    return seen.emplace(std::string(line), v).first->second;
}

// A key's text as the parser would read it whole: the header, every line
// through the memo, and oPos written; the inputs read.
bool checkText(std::string_view all, LineMemo *memo, uint32_t *inputsRead, std::string *err)
{
    size_t pos = all.find('\n');
    if (all.substr(0, pos) != "vs.1.1") {
        *err = "expected vs.1.1";
        return false;
    }
    uint32_t written = 0;
    *inputsRead = 0;
    for (pos = pos == std::string_view::npos ? all.size() : pos + 1; pos < all.size();) {
        size_t e = std::min(all.find('\n', pos), all.size());
        std::string_view line = all.substr(pos, e - pos);
        pos = e + 1;
        if (line.empty())
            continue;
        const LineVerdict &v = memo->of(line);
        if (!v.ok) {
            *err = std::string(line) + ": " + v.error;
            return false;
        }
        *inputsRead |= v.inputsRead;
        written |= v.outputsWritten;
    }
    if (!(written & 128))
        *err = "oPos never written";
    return written & 128;
}

void checkKeys(uint32_t first, uint32_t stride, KeyWork *w)
{
    std::string text(GFX_VS_TEXT_MAX, '\0');
    // Reused from key to key: the checks, not the allocations, are the work.
    std::vector<VsInput> inputs;
    VsProgram p;
    std::string err;
    for (int32_t f = 0; f < GFX_VS_FAMILIES; f++) {
        uint32_t keys = gfxVsFamilyKeyCount(f);
        for (uint32_t k = first; k < keys; k += stride) {
            GfxVsState s;
            gfxVsStateFromKey(f, k, &s);
            uint32_t decl[GFX_VS_DECL_MAX], exhausted = 0;
            int32_t n = gfxVsGenerate(&s, text.data(), GFX_VS_TEXT_MAX, decl, &exhausted);
            auto where = [&] { return "family " + std::to_string(f) + " key " + std::to_string(k) + ": "; };
            if (n < 0) {
                // Only a declaration of more than 16 inputs is refused.
                if (gfxVsInputCount(&s) <= GFX_VS_MAX_INPUTS)
                    w->failure = where() + "refused";
                w->refused++;
                continue;
            }
            w->generated++;
            inputs.clear();
            uint32_t strides[16], read = 0;
            if (exhausted)
                w->failure = where() + "temporaries exhausted";
            else if (!vsDeclInputs(decl, GFX_VS_DECL_MAX, &inputs, strides) || inputs.size() > GFX_VS_MAX_INPUTS)
                w->failure = where() + "declaration";
            else if (!checkText(std::string_view(text.data(), (size_t)n), &w->memo, &read, &err))
                w->failure = where() + err;
            // The first key of each family is parsed whole as well: the
            // line-by-line reading must agree with the parser's.
            else if (k == first && (!vsParse(text.data(), (size_t)n, &p, &err) || p.inputsRead != read))
                w->failure = where() + "whole parse differs: " + err;
            if (!w->failure.empty())
                return;
            uint32_t declared = 0;
            for (const VsInput &in : inputs)
                declared |= 1u << in.reg;
            if (read & ~declared) {
                w->failure = where() + "reads an undeclared input";
                return;
            }
            // The translation is one statement per instruction: collect the
            // distinct instruction lines, translated once each below.
            std::string_view all(text.data(), (size_t)n);
            size_t pos = all.find('\n') + 1;
            while (pos < all.size()) {
                size_t e = std::min(all.find('\n', pos), all.size());
                std::string_view line = all.substr(pos, e - pos);
                if (w->lines.find(line) == w->lines.end())
                    w->lines.emplace(line);
                pos = e + 1;
            }
        }
    }
}

TEST(VsCompile, EveryCacheKeyOfEveryFamily)
{
    GlContext gl;
    ASSERT_TRUE(gl.ok) << "no GL 3.3 context: run with SDL_VIDEODRIVER=offscreen";
    uint32_t workers = std::thread::hardware_concurrency();
    workers = workers < 1 ? 1 : workers > 8 ? 8 : workers;
    std::vector<KeyWork> work(workers);
    std::vector<std::thread> threads;
    auto t0 = std::chrono::steady_clock::now();
    for (uint32_t i = 0; i < workers; i++)
        threads.emplace_back(checkKeys, i, workers, &work[i]);
    for (auto &t : threads)
        t.join();
    fprintf(stderr, "keys checked in %.1f s\n",
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    LineSet lines;
    std::unordered_set<std::string> statements;
    uint32_t generated = 0, refused = 0, linked = 0;
    for (KeyWork &w : work) {
        ASSERT_EQ(w.failure, "");
        generated += w.generated;
        refused += w.refused;
        lines.merge(w.lines);
    }
    for (const std::string &line : lines) {
        std::string prog = "vs.1.1\nm4x4 oPos,v0,c58\n" + line + "\n", err;
        VsProgram p;
        ASSERT_TRUE(vsParse(prog.data(), prog.size(), &p, &err)) << err;
        std::string body = vsGlslFunction(p, "f");
        size_t from = body.find("  oPos = "), at = body.find('\n', from) + 1;
        statements.emplace(body, at, body.find('\n', at) - at);
    }
    // A whole program of each family (from the middle of its keys: skinned
    // and morphing): translated, compiled and linked.
    std::string text(GFX_VS_TEXT_MAX, '\0');
    for (int32_t f = 0; f < GFX_VS_FAMILIES; f++)
        for (uint32_t j = 1; j <= 1; j++) {
            GfxVsState s;
            gfxVsStateFromKey(f, gfxVsFamilyKeyCount(f) * j / 2, &s);
            uint32_t decl[GFX_VS_DECL_MAX];
            int32_t n = gfxVsGenerate(&s, text.data(), GFX_VS_TEXT_MAX, decl, nullptr);
            VsProgram p;
            std::string err;
            if (n < 0)
                continue;
            ASSERT_TRUE(vsParse(text.data(), (size_t)n, &p, &err)) << err;
            ASSERT_NE(glVsProgram(++linked, vsToGlsl(p), "plain", plainFragment), 0u) << vsToGlsl(p);
        }
    // Every statement in functions that declare every register.
    std::string head = vsGlslPrelude(0xFFFF);
    std::string decls = "  int a0x = 0;\n  vec4 oPos = vec4(0.0), oFog = vec4(0.0), oD0 = vec4(0.0), oD1 = vec4(0.0);\n"
                        "  vec4 oT0 = vec4(0.0), oT1 = oT0, oT2 = oT0, oT3 = oT0;\n";
    for (int i = 0; i < 12; i++)
        decls += "  vec4 r" + std::to_string(i) + " = vec4(0.0);\n";
    std::string src = head;
    int fn = 0, inFn = 0;
    for (const std::string &st : statements) {
        if (inFn == 0)
            src += "void g" + std::to_string(fn++) + "() {\n" + decls;
        src += st + "\n";
        if (++inFn == 200) {
            src += "  gl_Position = oPos + oFog + oD0 + oD1 + oT0 + oT1 + oT2 + oT3 + vec4(a0x);\n}\n";
            inFn = 0;
        }
    }
    if (inFn)
        src += "  gl_Position = oPos + oFog + oD0 + oD1 + oT0 + oT1 + oT2 + oT3 + vec4(a0x);\n}\n";
    // Uncalled functions are still checked in full by the compiler.
    src += "void main() { gl_Position = vec4(0.0); }\n";
    std::string log;
    t0 = std::chrono::steady_clock::now();
    EXPECT_TRUE(glVsCompile(0, src, &log)) << log;
    fprintf(stderr, "statements compiled in %.1f s\n",
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    glVsProgramsRelease();
    EXPECT_GT(generated, 150000u);
    EXPECT_EQ(linked, (uint32_t)GFX_VS_FAMILIES);
    RecordProperty("generated", (int)generated);
    RecordProperty("refused", (int)refused);
    RecordProperty("statements", (int)statements.size());
}

}  // namespace
