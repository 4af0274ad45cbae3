// Vertex-shader programs on OpenGL: compile, link and cache.
#include "gd/gl_local.h"
#include "gd/gd.h"
#include "gd/vs_gl.h"
#include "gd/vs_pstext.h"

#include <cstring>
#include <map>
#include <utility>

// Builds GLSL programs for vertex-shader draws and keeps the linked ones in glVsPrograms, keyed by
// vertex-shader handle and fragment key. A fragment source can be generated by glVsFragmentSource
// from stage and render states, or picked by glPsFixedSource from four prepared programs.
// glVsProgram compiles and links it with the vertex source on a cache miss. glVsCompile stands
// apart from the cache and only tests whether a source compiles. The GL calls need a current
// context, so glVsProgramsRelease has to run while that context still exists.
static std::map<std::pair<uint32_t, std::string>, GLuint> glVsPrograms;

// Trial compile: the shader object is deleted again, and only the status and, on failure, the log
// survive. On success log is left untouched.
bool glVsCompile(int kind, const std::string &source, std::string *log)
{
    GLuint sh = glCreateShader(kind ? GL_FRAGMENT_SHADER : GL_VERTEX_SHADER);
    const char *p = source.c_str();
    glShaderSource(sh, 1, &p, nullptr);
    glCompileShader(sh);
    GLint ok = 0;
    glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
    if (!ok && log) {
        GLint n = 0;
        glGetShaderiv(sh, GL_INFO_LOG_LENGTH, &n);
        log->assign(n > 0 ? (size_t)n : 0, '\0');
        if (n > 0)
            glGetShaderInfoLog(sh, n, nullptr, log->data());
    }
    glDeleteShader(sh);
    return ok != 0;
}

// Unlike glVsCompile this keeps the shader object for linking; 0, which GL never gives to a
// shader, means the compile failed.
static GLuint glVsShader(GLenum type, const std::string &src)
{
    GLuint sh = glCreateShader(type);
    const char *p = src.c_str();
    glShaderSource(sh, 1, &p, nullptr);
    glCompileShader(sh);
    GLint ok = 0;
    glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        glDeleteShader(sh);
        return 0;
    }
    return sh;
}

// fragKey must stand for fsSource completely: on a hit both sources are ignored and the stored
// program is returned.
uint32_t glVsProgram(uint32_t vsHandle, const std::string &vsSource, const std::string &fragKey,
                     const std::string &fsSource)
{
    auto key = std::make_pair(vsHandle, fragKey);
    auto it = glVsPrograms.find(key);
    if (it != glVsPrograms.end())
        return it->second;
    GLuint prog = glLinkShaders(glVsShader(GL_VERTEX_SHADER, vsSource), glVsShader(GL_FRAGMENT_SHADER, fsSource));
    if (prog) {
        // glUniform1i writes to the program in use, so prog has to be current first, and it stays
        // current on return. The program remembers its sampler units, so pointing uSampler[2] at
        // unit 2 once is enough.
        glUseProgram(prog);
        for (int i = 0; i < 4; i++) {
            std::string name = "uSampler[" + std::to_string(i) + "]";
            GLint loc = glGetUniformLocation(prog, name.c_str());
            // -1 means the program has no such active sampler, as when the shader never reads it.
            if (loc >= 0)
                glUniform1i(loc, i);
        }
        glVsPrograms[key] = prog;   // failures are not kept: the next use tries again
    }
    return prog;
}

uint32_t glVsProgramCount() { return (uint32_t)glVsPrograms.size(); }

void glVsProgramsRelease()
{
    for (auto &p : glVsPrograms)
        glDeleteProgram(p.second);
    glVsPrograms.clear();
}

// ---------------------------------------------------------------------------
// The fragment side: the texture stages of a vertex-shader draw as GLSL.

namespace {

// Alpha replicate is applied before complement: GD_TA_TEXTURE with both flags at stage 1 becomes
// (vec4(1.0) - vec4((t1).a)).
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

// The sums and products come back without outer brackets; glVsFragmentSource places them inside
// clamp(). An op without a case selects a1.
std::string glVsOp(uint32_t op, const std::string &a0, const std::string &a1, const std::string &a2)
{
    switch (op) {
    case GD_TOP_SELECTARG2: return a2;
    case GD_TOP_MODULATE: return a1 + " * " + a2;
    case GD_TOP_MODULATE2X: return a1 + " * " + a2 + " * 2.0";
    case GD_TOP_ADD: return a1 + " + " + a2;
    // mix(x, y, f) is x * (1 - f) + y * f, so a2 goes first: a1 = 1, a2 = 0 and a factor alpha of
    // 0.25 give 0.25.
    case GD_TOP_BLENDFACTORALPHA: return "mix(" + a2 + ", " + a1 + ", uTFactor.a)";
    case GD_TOP_MULTIPLYADD: return a0 + " + " + a1 + " * " + a2;
    default: return a1;
    }
}

}  // namespace

// The emitted order is stages, specular, alpha test, fog. Bit i of bound says whether stage i has
// a texture: with bound = 5, stages 0 and 2 sample while stage 1 reads white, which leaves the
// other argument of a modulate unchanged.
std::string glVsFragmentSource(const uint32_t tss[][GD_TSS_COUNT], const uint32_t *rs, uint32_t bound)
{
    std::string s = "#version 330 core\n"
                    "in vec4 vDiffuse;\nin vec4 vSpecular;\nin vec4 vTex[4];\nin float vFog;\n"
                    "uniform sampler2D uSampler[4];\nuniform vec4 uTFactor;\nuniform float uAlphaRef;\n"
                    "uniform vec4 uFogColor;\nout vec4 fragColor;\n"
                    "void main() {\n  vec4 cur = vDiffuse;\n";
    for (int i = 0; i < GD_MAX_STAGES; i++) {
        const uint32_t *t = tss[i];
        // The first stage with a disabled or zero colour op ends the chain, even if later stages
        // are set.
        if (t[GD_TSS_COLOROP] == GD_TOP_DISABLE || t[GD_TSS_COLOROP] == 0)
            break;
        std::string n = std::to_string(i);
        if (bound >> i & 1)
            s += "  vec4 t" + n + " = texture(uSampler[" + n + "], vTex[" +
                 std::to_string(t[GD_TSS_TEXCOORDINDEX] & 3) + "].xy);\n";
        else
            s += "  vec4 t" + n + " = vec4(1.0);\n";
        std::string c = glVsOp(t[GD_TSS_COLOROP], glVsArg(t[GD_TSS_COLORARG0], i), glVsArg(t[GD_TSS_COLORARG1], i),
                               glVsArg(t[GD_TSS_COLORARG2], i));
        std::string a = t[GD_TSS_ALPHAOP] == GD_TOP_DISABLE || t[GD_TSS_ALPHAOP] == 0
                            ? std::string("cur")
                            : glVsOp(t[GD_TSS_ALPHAOP], glVsArg(t[GD_TSS_ALPHAARG0], i),
                                     glVsArg(t[GD_TSS_ALPHAARG1], i), glVsArg(t[GD_TSS_ALPHAARG2], i));
        // c and a are both evaluated before cur is replaced, so the alpha expression still sees
        // the previous stage's result. The braces let the next stage declare c and a again.
        s +=
            "  { vec4 c = clamp(" + c + ", 0.0, 1.0); vec4 a = clamp(" + a + ", 0.0, 1.0); cur = vec4(c.rgb, a.a); }\n";
    }
    if (rs[GD_RS_SPECULARENABLE])
        s += "  cur.rgb = clamp(cur.rgb + vSpecular.rgb, 0.0, 1.0);\n";
    if (rs[GD_RS_ALPHATESTENABLE]) {
        static const char *const cmp[9] = {"false", "false", "<", "==", "<=", ">", "!=", ">=", "true"};
        // Functions 0 and 1 discard every pixel; 8 and anything above emit no test. The others
        // compare alpha rounded to a 0..255 step, so uAlphaRef is on that scale: alpha 0.5 gives
        // floor(128.0) = 128.
        uint32_t f = rs[GD_RS_ALPHAFUNC];
        std::string op = f < 9 ? cmp[f] : "true";
        if (op == "false")
            s += "  discard;\n";
        else if (op != "true")
            s += "  if (!(floor(cur.a * 255.0 + 0.5) " + op + " uAlphaRef)) discard;\n";
    }
    // Fog follows the alpha test and changes only rgb: vFog = 1 keeps the colour, 0 gives pure
    // uFogColor.
    if (rs[GD_RS_FOGENABLE])
        s += "  cur.rgb = mix(uFogColor.rgb, cur.rgb, vFog);\n";
    s += "  fragColor = cur;\n}\n";
    return s;
}

// ---------------------------------------------------------------------------
// The fixed pixel programs.  t1 holds a normal map stored biased (n * 0.5 +
// 0.5); "_bx2" undoes the bias.  texm3x2pad/texm3x2tex look up t3 at
// (t2 . n, t3 . n) with the texture coordinates as vectors.

namespace {

const char *const psHead =
    "#version 330 core\n"
    "in vec4 vDiffuse;\n"
    "in vec4 vSpecular;\n"
    "in vec4 vTex[4];\n"
    "in float vFog;\n"
    "uniform sampler2D uSampler[4];\n"
    "uniform vec4 pc[8];\n"
    "uniform vec4 uFogColor;\n"
    "out vec4 fragColor;\n";

struct PsFixed {
    const char *text;
    std::string source;
};

std::string psBody(bool spec, bool fade)
{
    std::string s = psHead;
    s += "void main() {\n"
         "  vec4 t0 = texture(uSampler[0], vTex[0].xy);\n"
         "  vec3 n = texture(uSampler[1], vTex[1].xy).rgb * 2.0 - 1.0;\n";
    if (!spec) {
        s += "  float d = clamp(dot(n, vTex[2].xyz), 0.0, 1.0);\n"
             "  vec4 r0;\n"
             "  r0.rgb = t0.rgb * (pc[1].rgb * d + vDiffuse.rgb);\n";
        s += fade ? "  r0.a = t0.a * pc[2].a;\n" : "  r0.a = vDiffuse.a;\n";
    } else {
        s += "  vec4 t3 = texture(uSampler[3], vec2(dot(vTex[2].xyz, n), dot(vTex[3].xyz, n)));\n"
             "  vec4 r1 = vec4(t3.rgb * pc[1].rgb + vDiffuse.rgb, t3.a);\n"
             "  vec4 r0;\n"
             "  r0.rgb = t0.rgb * r1.rgb + pc[0].rgb * r1.a;\n";
        s += fade ? "  r0.a = t0.a * pc[2].a;\n" : "  r0.a = vDiffuse.a;\n";
    }
    // The sums above can exceed 1, so they are clamped before fog; otherwise an overbright colour
    // would outweigh uFogColor in the mix.
    s += "  r0 = clamp(r0, 0.0, 1.0);\n"
         "  r0.rgb = mix(uFogColor.rgb, r0.rgb, vFog);\n"
         "  fragColor = r0;\n"
         "}\n";
    return s;
}

const PsFixed *psTable()
{
    // Built once, on the first call, and kept until exit, so the pointers glPsFixedSource hands
    // out stay valid. The rows pair each text with its spec and fade flags by index, so their
    // order must follow gdPsBumpTexts.
    static const PsFixed t[4] = {
        {gdPsBumpTexts[0], psBody(false, false)},
        {gdPsBumpTexts[1], psBody(true, false)},
        {gdPsBumpTexts[2], psBody(false, true)},
        {gdPsBumpTexts[3], psBody(true, true)},
    };
    return t;
}

}  // namespace

// The whole text must match byte for byte; null or a text outside the table gives null. The table
// owns the result, so the caller must not free it.
const char *glPsFixedSource(const char *psText)
{
    if (!psText)
        return nullptr;
    const PsFixed *t = psTable();
    for (int i = 0; i < 4; i++)
        if (strcmp(t[i].text, psText) == 0)
            return t[i].source.c_str();
    return nullptr;
}
