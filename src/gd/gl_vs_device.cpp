// Stand-in vertex-shader port for the OpenGL device (see gd/vs_gl.h): the
// device does not draw vertex shaders yet, so this draws them beside it,
// reading the device's mirrored state and memory shadows.  Delete once the
// device carries vertex shaders itself.
#include "gd/gl_local.h"
#include "gd/memdev.h"
#include "gd/vs_asm.h"
#include "gd/vs_device.h"
#include "gd/vs_gl.h"

#include <cstring>
#include <map>
#include <vector>

namespace {

struct VsShader {
    std::string glsl;
    std::vector<VsInput> inputs;
    uint32_t strides[16];
};

struct GlCopy {
    GLuint name = 0;
    size_t size = 0;
    uint64_t sum = 0;
};

struct VsGl {
    std::vector<VsShader> shaders;
    float vc[96][4] = {};
    float pc[8][4] = {};
    std::map<const void *, GlCopy> buffers, textures;
    GLuint vao = 0;
};
VsGl vsGl;

// A cheap fingerprint of a memory shadow: its size and 64 samples.
uint64_t glVsSum(const std::vector<uint8_t> &m)
{
    uint64_t h = 1469598103934665603ull ^ m.size();
    if (m.empty())
        return h;
    for (size_t i = 0; i < 64; i++) {
        size_t at = i * (m.size() - 1) / 63;
        h = (h ^ m[at]) * 1099511628211ull;
    }
    return h;
}

GLuint glVsBuffer(GdBuffer *b, GLenum target)
{
    GlCopy &c = vsGl.buffers[b];
    uint64_t sum = glVsSum(b->mem);
    if (!c.name)
        glGenBuffers(1, &c.name);
    glBindBuffer(target, c.name);
    if (c.size != b->mem.size() || c.sum != sum) {
        glBufferData(target, (GLsizeiptr)b->mem.size(), b->mem.data(), GL_STATIC_DRAW);
        c.size = b->mem.size();
        c.sum = sum;
    }
    return c.name;
}

GLuint glVsTexture(GdTexture *t)
{
    if (!t || t->mem.empty() || (t->format != GD_FMT_A8R8G8B8 && t->format != GD_FMT_X8R8G8B8))
        return 0;
    GlCopy &c = vsGl.textures[t];
    uint64_t sum = glVsSum(t->mem[0]);
    if (!c.name)
        glGenTextures(1, &c.name);
    glBindTexture(GL_TEXTURE_2D, c.name);
    if (c.sum != sum || !c.size) {
        uint32_t levels = (uint32_t)t->mem.size();
        for (uint32_t l = 0; l < levels; l++) {
            GLsizei w = (GLsizei)std::max(1u, t->width >> l), h = (GLsizei)std::max(1u, t->height >> l);
            glTexImage2D(GL_TEXTURE_2D, (GLint)l, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                         t->mem[l].data());
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, (GLint)levels - 1);
        if (t->format == GD_FMT_X8R8G8B8)
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
        c.size = 1;
        c.sum = sum;
    }
    return c.name;
}

GdResult glVsCreate(GdDevice *, const uint32_t *decl, const char *text, uint32_t length, uint32_t, uint32_t *handle)
{
    *handle = 0;
    VsProgram p;
    std::string err;
    VsShader s;
    if (!text || !decl || !vsParse(text, length, &p, &err) || !vsDeclInputs(decl, 64, &s.inputs, s.strides))
        return GD_ERR_INVALIDCALL;
    s.glsl = vsToGlsl(p);
    vsGl.shaders.push_back(std::move(s));
    *handle = GD_VS_HANDLE_BASE + (uint32_t)vsGl.shaders.size() - 1;
    return GD_OK;
}

GdResult glVsDelete(GdDevice *, uint32_t) { return GD_OK; }

GdResult glVsConstant(GdDevice *, uint32_t reg, const void *data, uint32_t count)
{
    if (!data || reg >= 96 || count > 96 - reg)
        return GD_ERR_INVALIDCALL;
    memcpy(vsGl.vc[reg], data, (size_t)count * 16);
    return GD_OK;
}

GdResult glVsPsConstant(GdDevice *, uint32_t reg, const void *data, uint32_t count)
{
    if (!data || reg >= 8 || count > 8 - reg)
        return GD_ERR_INVALIDCALL;
    memcpy(vsGl.pc[reg], data, (size_t)count * 16);
    return GD_OK;
}

// ---------------------------------------------------------------------------
// The fragment side: the texture stages of the draw as GLSL.

std::string glVsArg(uint32_t a, int stage)
{
    static const char *const tex[4] = {"t0", "t1", "t2", "t3"};
    const char *base;
    switch (a & GD_TA_SELECTMASK) {
    case GD_TA_DIFFUSE: base = "vDiffuse"; break;
    case GD_TA_CURRENT: base = stage == 0 ? "vDiffuse" : "cur"; break;
    case GD_TA_TEXTURE: base = tex[stage & 3]; break;
    case GD_TA_TFACTOR: base = "uTFactor"; break;
    case GD_TA_SPECULAR: base = "vSpecular"; break;
    default: base = "vec4(0.0)"; break;
    }
    std::string v(base);
    // Appending in place: g++ 12 at -O3 warns falsely about "literal + string".
    if (a & GD_TA_ALPHAREPLICATE) {
        v.insert(0, "vec4((");
        v.append(").a)");
    }
    if (a & GD_TA_COMPLEMENT) {
        v.insert(0, "(vec4(1.0) - ");
        v.append(")");
    }
    return v;
}

std::string glVsOp(uint32_t op, const std::string &a0, const std::string &a1, const std::string &a2)
{
    switch (op) {
    case GD_TOP_SELECTARG2: return a2;
    case GD_TOP_MODULATE: return a1 + " * " + a2;
    case GD_TOP_MODULATE2X: return a1 + " * " + a2 + " * 2.0";
    case GD_TOP_ADD: return a1 + " + " + a2;
    case GD_TOP_BLENDFACTORALPHA: return "mix(" + a2 + ", " + a1 + ", uTFactor.a)";
    case GD_TOP_MULTIPLYADD: return a0 + " + " + a1 + " * " + a2;
    default: return a1;
    }
}

std::string glVsFragment(const GdMemDevice *d, uint32_t bound, std::string *key)
{
    std::string s = "#version 330 core\n"
                    "in vec4 vDiffuse;\nin vec4 vSpecular;\nin vec4 vTex[4];\nin float vFog;\n"
                    "uniform sampler2D uSampler[4];\nuniform vec4 uTFactor;\nuniform float uAlphaRef;\n"
                    "uniform vec4 uFogColor;\nout vec4 fragColor;\n"
                    "void main() {\n  vec4 cur = vDiffuse;\n";
    for (int i = 0; i < GD_MAX_STAGES; i++) {
        const uint32_t *t = d->tss[i];
        if (t[GD_TSS_COLOROP] == GD_TOP_DISABLE || t[GD_TSS_COLOROP] == 0)
            break;
        std::string n = std::to_string(i);
        if (bound >> i & 1)
            s += "  vec4 t" + n + " = texture(uSampler[" + n + "], vTex[" + std::to_string(t[GD_TSS_TEXCOORDINDEX] & 3) +
                 "].xy);\n";
        else
            s += "  vec4 t" + n + " = vec4(1.0);\n";
        std::string c = glVsOp(t[GD_TSS_COLOROP], glVsArg(t[GD_TSS_COLORARG0], i), glVsArg(t[GD_TSS_COLORARG1], i),
                               glVsArg(t[GD_TSS_COLORARG2], i));
        std::string a = t[GD_TSS_ALPHAOP] == GD_TOP_DISABLE || t[GD_TSS_ALPHAOP] == 0
                            ? std::string("cur")
                            : glVsOp(t[GD_TSS_ALPHAOP], glVsArg(t[GD_TSS_ALPHAARG0], i),
                                     glVsArg(t[GD_TSS_ALPHAARG1], i), glVsArg(t[GD_TSS_ALPHAARG2], i));
        s += "  { vec4 c = clamp(" + c + ", 0.0, 1.0); vec4 a = clamp(" + a + ", 0.0, 1.0); cur = vec4(c.rgb, a.a); }\n";
    }
    if (d->rs[GD_RS_SPECULARENABLE])
        s += "  cur.rgb = clamp(cur.rgb + vSpecular.rgb, 0.0, 1.0);\n";
    if (d->rs[GD_RS_ALPHATESTENABLE]) {
        static const char *const cmp[9] = {"false", "false", "<", "==", "<=", ">", "!=", ">=", "true"};
        uint32_t f = d->rs[GD_RS_ALPHAFUNC];
        std::string op = f < 9 ? cmp[f] : "true";
        if (op == "false")
            s += "  discard;\n";
        else if (op != "true")
            s += "  if (!(floor(cur.a * 255.0 + 0.5) " + op + " uAlphaRef)) discard;\n";
    }
    if (d->rs[GD_RS_FOGENABLE])
        s += "  cur.rgb = mix(uFogColor.rgb, cur.rgb, vFog);\n";
    s += "  fragColor = cur;\n}\n";
    *key = s;
    return s;
}

GLenum glVsCompare(uint32_t f)
{
    static const GLenum t[9] = {GL_ALWAYS, GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return f < 9 ? t[f] : GL_ALWAYS;
}

GLenum glVsBlend(uint32_t b)
{
    static const GLenum t[11] = {GL_ONE, GL_ZERO, GL_ONE, GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_SRC_ALPHA,
                                 GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_DST_COLOR,
                                 GL_ONE_MINUS_DST_COLOR};
    return b < 11 ? t[b] : GL_ONE;
}

GLenum glVsPrim(GdPrimType pt)
{
    switch (pt) {
    case GD_PT_TRIANGLESTRIP: return GL_TRIANGLE_STRIP;
    case GD_PT_TRIANGLEFAN: return GL_TRIANGLE_FAN;
    case GD_PT_LINELIST: return GL_LINES;
    case GD_PT_LINESTRIP: return GL_LINE_STRIP;
    default: return GL_TRIANGLES;
    }
}

float glVsByte(uint32_t v, int shift) { return (float)((v >> shift) & 255) / 255.0f; }

GdResult glVsDraw(GdDevice *dev, GdPrimType pt, uint32_t, uint32_t, uint32_t startIndex, uint32_t primCount)
{
    GdMemDevice *d = dynamic_cast<GdMemDevice *>(dev);
    uint32_t h = d ? d->vertexShader : 0;
    if (!d || h < GD_VS_HANDLE_BASE || h - GD_VS_HANDLE_BASE >= vsGl.shaders.size())
        return dev->drawIndexedPrimitive(pt, 0, 0, startIndex, primCount);
    const VsShader &vs = vsGl.shaders[h - GD_VS_HANDLE_BASE];
    GdBuffer *ib = d->indices;
    uint32_t n = gdVertexCount(pt, primCount);
    if (!n || !ib || ib->format != GD_FMT_INDEX16 || (uint64_t)(startIndex + n) * 2 > ib->mem.size())
        return GD_ERR_INVALIDCALL;
    for (const VsInput &in : vs.inputs)
        if (!d->streams[in.stream] || d->streams[in.stream]->mem.empty())
            return GD_ERR_INVALIDCALL;

    // Program: this shader with the fragment of the current stages.
    uint32_t bound = 0;
    GLuint tex[GD_MAX_STAGES] = {};
    for (uint32_t i = 0; i < GD_MAX_STAGES; i++)
        if ((tex[i] = glVsTexture(d->textures[i])))
            bound |= 1u << i;
    std::string fragKey, fs = glVsFragment(d, bound, &fragKey);
    GLuint prog = glVsProgram(h, vs.glsl, fragKey, fs);
    if (!prog)
        return GD_ERR_INVALIDCALL;
    glUseProgram(prog);
    glUniform4fv(glGetUniformLocation(prog, "c"), 96, &vsGl.vc[0][0]);
    const GdViewport &vp = d->viewport;
    glUniform4f(glGetUniformLocation(prog, "uScreen"), (float)vp.x, (float)vp.y, (float)vp.width, (float)vp.height);
    uint32_t tf = d->rs[GD_RS_TEXTUREFACTOR], fc = d->rs[GD_RS_FOGCOLOR];
    glUniform4f(glGetUniformLocation(prog, "uTFactor"), glVsByte(tf, 16), glVsByte(tf, 8), glVsByte(tf, 0), glVsByte(tf, 24));
    glUniform1f(glGetUniformLocation(prog, "uAlphaRef"), (float)(d->rs[GD_RS_ALPHAREF] & 255));
    glUniform4f(glGetUniformLocation(prog, "uFogColor"), glVsByte(fc, 16), glVsByte(fc, 8), glVsByte(fc, 0), 1);

    // Raster state, as the device maps it.
    glViewport((GLint)vp.x, (GLint)vp.y, (GLsizei)vp.width, (GLsizei)vp.height);
    glDepthRange(vp.minZ, vp.maxZ);
    if (d->rs[GD_RS_ZENABLE]) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(glVsCompare(d->rs[GD_RS_ZFUNC]));
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(d->rs[GD_RS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);
    if (d->rs[GD_RS_ALPHABLENDENABLE]) {
        glEnable(GL_BLEND);
        glBlendFunc(glVsBlend(d->rs[GD_RS_SRCBLEND]), glVsBlend(d->rs[GD_RS_DESTBLEND]));
        glBlendEquation(GL_FUNC_ADD);
    } else {
        glDisable(GL_BLEND);
    }
    uint32_t cull = d->rs[GD_RS_CULLMODE];
    if (cull == GD_CULL_CW || cull == GD_CULL_CCW) {
        glEnable(GL_CULL_FACE);
        glCullFace(cull == GD_CULL_CCW ? GL_BACK : GL_FRONT);
    } else {
        glDisable(GL_CULL_FACE);
    }
    glDisable(GL_STENCIL_TEST);
    uint32_t cw = d->rs[GD_RS_COLORWRITEENABLE];
    glColorMask(cw & 1, (cw >> 1) & 1, (cw >> 2) & 1, (cw >> 3) & 1);
    for (uint32_t i = 0; i < GD_MAX_STAGES; i++) {
        glActiveTexture(GL_TEXTURE0 + i);
        glBindTexture(GL_TEXTURE_2D, tex[i]);
        GLint sm = 0;
        glGetIntegerv(GL_SAMPLER_BINDING, &sm);
        const uint32_t *t = d->tss[i];
        GLint mag = t[GD_TSS_MAGFILTER] >= GD_TEXF_LINEAR ? GL_LINEAR : GL_NEAREST;
        GLint wrapU = t[GD_TSS_ADDRESSU] == GD_TADDRESS_CLAMP ? GL_CLAMP_TO_EDGE : GL_REPEAT;
        GLint wrapV = t[GD_TSS_ADDRESSV] == GD_TADDRESS_CLAMP ? GL_CLAMP_TO_EDGE : GL_REPEAT;
        if (sm) {
            glSamplerParameteri((GLuint)sm, GL_TEXTURE_MAG_FILTER, mag);
            glSamplerParameteri((GLuint)sm, GL_TEXTURE_MIN_FILTER, mag);
            glSamplerParameteri((GLuint)sm, GL_TEXTURE_WRAP_S, wrapU);
            glSamplerParameteri((GLuint)sm, GL_TEXTURE_WRAP_T, wrapV);
        }
    }
    glActiveTexture(GL_TEXTURE0);

    // Vertex input by the declaration.
    if (!vsGl.vao)
        glGenVertexArrays(1, &vsGl.vao);
    glBindVertexArray(vsGl.vao);
    for (GLuint i = 0; i < 16; i++)
        glDisableVertexAttribArray(i);
    for (const VsInput &in : vs.inputs) {
        glVsBuffer(d->streams[in.stream], GL_ARRAY_BUFFER);
        GLsizei stride = (GLsizei)d->strides[in.stream];
        const void *off = (const void *)(uintptr_t)in.offset;
        glEnableVertexAttribArray(in.reg);
        if (in.type == VS_TYPE_COLOR)
            glVertexAttribPointer(in.reg, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, off);
        else
            glVertexAttribPointer(in.reg, in.type == VS_TYPE_FLOAT2 ? 2 : 3, GL_FLOAT, GL_FALSE, stride, off);
    }
    glVsBuffer(ib, GL_ELEMENT_ARRAY_BUFFER);
    glDrawElementsBaseVertex(glVsPrim(pt), (GLsizei)n, GL_UNSIGNED_SHORT, (const void *)(uintptr_t)(startIndex * 2),
                             (GLint)d->baseVertex);
    d->draws++;
    // The device applies its own GL state again at its next draw.
    dev->setRenderState(GD_RS_ZENABLE, d->rs[GD_RS_ZENABLE]);
    return GD_OK;
}

const GdVsPort glVsPort = {glVsCreate, glVsDelete, glVsConstant, glVsPsConstant, glVsDraw};

}  // namespace

const GdVsPort *gdGlVsPort() { return &glVsPort; }

void gdGlVsRelease()
{
    for (auto &c : vsGl.buffers)
        glDeleteBuffers(1, &c.second.name);
    for (auto &c : vsGl.textures)
        glDeleteTextures(1, &c.second.name);
    vsGl.buffers.clear();
    vsGl.textures.clear();
    if (vsGl.vao)
        glDeleteVertexArrays(1, &vsGl.vao);
    vsGl.vao = 0;
    vsGl.shaders.clear();
    glVsProgramsRelease();
}
