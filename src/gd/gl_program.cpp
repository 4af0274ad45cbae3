// Fixed-function state turned into GLSL: one program per state key, built
// on first use.  The vertex side keeps the device's screen conventions:
// pixel centres on integers, y down with row 0 first, depth 0..1.
#include "gd/gl_local.h"

#include <cstdio>
#include <cstring>
#include <vector>

std::string GlProgramKey::text() const
{
    std::string s;
    char buf[64];
    snprintf(buf, sizeof buf, "%x/%x/%x/%x/%x/%x;", fvf, bound, alphaTest, fog, lookup, window);
    s += buf;
    for (int i = 0; i < GD_MAX_STAGES; i++) {
        snprintf(buf, sizeof buf, "%x.%x.%x.%x.%x.%x.%x.%x.%x;", colorOp[i], colorArg[i][0], colorArg[i][1],
                 colorArg[i][2], alphaOp[i], alphaArg[i][0], alphaArg[i][1], alphaArg[i][2], texCoord[i]);
        s += buf;
    }
    return s;
}

static std::string glVertexSource(const GlProgramKey &k)
{
    std::string s = "#version 330 core\n"
                    "layout(location=0) in vec4 aPos;\n"
                    "layout(location=1) in vec4 aDiffuse;\n"
                    "layout(location=2) in vec2 aTex0;\n"
                    "layout(location=3) in vec2 aTex1;\n"
                    "layout(location=4) in vec2 aTex2;\n"
                    "layout(location=5) in vec2 aTex3;\n"
                    "uniform vec4 uScreen;\n"      // viewport x, y, w, h in pixels
                    "uniform mat4 uWorldViewProj;\n"
                    "uniform mat4 uWorldView;\n"
                    "out vec4 vDiffuse;\n"
                    "out vec2 vTex[4];\n"
                    "out float vDepth;\n"
                    "void main() {\n"
                    "  vDiffuse = aDiffuse;\n"
                    "  vTex[0] = aTex0; vTex[1] = aTex1; vTex[2] = aTex2; vTex[3] = aTex3;\n";
    if ((k.fvf & GD_FVF_POSITION_MASK) == GD_FVF_XYZRHW) {
        // Screen pixels, centres on integers: +0.5 puts them on GL's centres.
        // Row 0 stays row 0 of the target, so y is not flipped here.
        s += "  vec2 p = (aPos.xy + 0.5 - uScreen.xy) / uScreen.zw * 2.0 - 1.0;\n"
             "  float w = aPos.w != 0.0 ? 1.0 / aPos.w : 1.0;\n";
        // The window's framebuffer keeps its rows bottom first, and GL turns
        // its viewport over to store them top first: y turned over here
        // (a change of sign, which rounds nothing) reaches the rasteriser
        // as the same position it has in a target, so the window gets the
        // very pixels the target would.
        if (k.window)
            s += "  vec2 q = p * w;\n"
                 "  gl_Position = vec4(q.x, -q.y, (2.0 * aPos.z - 1.0) * w, w);\n";
        else
            s += "  gl_Position = vec4(p * w, (2.0 * aPos.z - 1.0) * w, w);\n";
        s += "  vDepth = 0.0;\n";
    } else {
        // Row vectors: v * M is M^T v; the matrix arrives transposed.
        s += "  vec4 c = uWorldViewProj * vec4(aPos.xyz, 1.0);\n"
             "  vDepth = (uWorldView * vec4(aPos.xyz, 1.0)).z;\n"
             "  gl_Position = vec4(c.x + c.w / uScreen.z, -c.y + c.w / uScreen.w, 2.0 * c.z - c.w, c.w);\n";
    }
    s += "}\n";
    return s;
}

static std::string glArg(uint32_t a, int stage)
{
    static const char *const tex[4] = {"t0", "t1", "t2", "t3"};
    std::string v;
    switch (a & GD_TA_SELECTMASK) {
    case GD_TA_DIFFUSE: v = "vDiffuse"; break;
    case GD_TA_CURRENT: v = stage == 0 ? "vDiffuse" : "cur"; break;
    case GD_TA_TEXTURE: v = tex[stage & 3]; break;
    case GD_TA_TFACTOR: v = "uTFactor"; break;
    default: v = "vec4(0.0)"; break;
    }
    // Built in place: g++ 12 at -O3 warns falsely (-Wrestrict) about "literal + string".
    if (a & GD_TA_ALPHAREPLICATE) {
        std::string w = "vec4((";
        w += v;
        w += ").a)";
        v = w;
    }
    if (a & GD_TA_COMPLEMENT) {
        std::string w = "(vec4(1.0) - ";
        w += v;
        w += ")";
        v = w;
    }
    return v;
}

static std::string glOp(uint32_t op, const std::string &a0, const std::string &a1, const std::string &a2)
{
    switch (op) {
    case GD_TOP_SELECTARG1: return a1;
    case GD_TOP_SELECTARG2: return a2;
    case GD_TOP_MODULATE: return a1 + " * " + a2;
    case GD_TOP_MODULATE2X: return a1 + " * " + a2 + " * 2.0";
    case GD_TOP_MODULATE4X: return a1 + " * " + a2 + " * 4.0";
    case GD_TOP_ADD: return a1 + " + " + a2;
    case 8: return a1 + " + " + a2 + " - 0.5";                          // add signed
    case 10: return a1 + " - " + a2;                                    // subtract
    case GD_TOP_BLENDFACTORALPHA: return "mix(" + a2 + ", " + a1 + ", uTFactor.a)";
    case 12: return "mix(" + a2 + ", " + a1 + ", vDiffuse.a)";           // blend diffuse alpha
    case 13: return "mix(" + a2 + ", " + a1 + ", tex.a)";                // blend texture alpha
    case GD_TOP_MULTIPLYADD: return a0 + " + " + a1 + " * " + a2;
    case 26: return "mix(" + a2 + ", " + a1 + ", " + a0 + ")";           // lerp
    default: return a1;
    }
}

// The arguments (GD_TA_TEXTURE, GD_TA_DIFFUSE bits in a mask) whose value
// an operation of stage 0 gives unchanged for colour or alpha, with what is
// known of them; 0 for none.  The current argument of stage 0 is the
// diffuse colour.  Complements and replicated alpha are not followed.
static uint32_t glStageZeroGives(uint32_t op, const uint8_t arg[3], bool alpha, uint8_t known)
{
    auto bit = [](uint32_t a) -> uint32_t {
        uint32_t sel = a & GD_TA_SELECTMASK;
        if (a & ~(uint32_t)GD_TA_SELECTMASK)
            return 0;
        return sel == GD_TA_TEXTURE ? 1u : sel == GD_TA_DIFFUSE || sel == GD_TA_CURRENT ? 2u : 0u;
    };
    const uint32_t tex = 1, dif = 2;
    bool difOne = known & (alpha ? GL_KNOWN_ALPHA_ONE : GL_KNOWN_RGB_ONE);
    bool difZero = known & (alpha ? GL_KNOWN_ALPHA_ZERO : GL_KNOWN_RGB_ZERO);
    bool texOne = alpha && (known & GL_KNOWN_TEXELS_OPAQUE);
    // Either argument stands for the other where both are one.
    auto same = [&](uint32_t a) { return a && difOne && texOne ? tex | dif : a; };
    if (alpha && (op == GD_TOP_DISABLE || op == 0))
        return same(dif);
    if (op == GD_TOP_SELECTARG1 || op == GD_TOP_SELECTARG2)
        return same(bit(arg[op == GD_TOP_SELECTARG1 ? 1 : 2]));
    if (op != GD_TOP_MODULATE || (bit(arg[1]) | bit(arg[2])) != (tex | dif))
        return 0;
    // Texture times diffuse: a one gives the other, a zero the zero.
    return (difOne ? tex : 0) | (texOne || difZero ? dif : 0);
}

void glSimplifyStageZero(GlProgramKey *key, uint8_t known)
{
    if (key->lookup || key->colorOp[0] == GD_TOP_DISABLE || key->colorOp[0] == 0 ||
        (key->colorOp[1] != GD_TOP_DISABLE && key->colorOp[1] != 0))
        return;
    uint32_t both = glStageZeroGives(key->colorOp[0], key->colorArg[0], false, known) &
                    glStageZeroGives(key->alphaOp[0], key->alphaArg[0], true, known);
    if (!both)
        return;
    // The diffuse colour when it serves: no texture is read.
    uint8_t arg = (both & 2) ? GD_TA_DIFFUSE : GD_TA_TEXTURE;
    key->colorOp[0] = key->alphaOp[0] = GD_TOP_SELECTARG1;
    memset(key->colorArg[0], 0, sizeof key->colorArg[0]);
    memset(key->alphaArg[0], 0, sizeof key->alphaArg[0]);
    key->colorArg[0][1] = key->alphaArg[0][1] = arg;
}

// Whether a last stage's colour and alpha expressions may go unclamped.
// The software renderer's fast path (Mesa 22's llvmpipe) assembles the
// output wrongly for some plain forms whose colour and alpha come from
// different sources: red and blue swapped and alpha lost when the colour
// is the texture's own channels, a product of the texture with itself, or
// a constant.  Only the forms checked against it take the fast path; the
// clamp keeps the others off it.
static bool glFastFormIsSound(const std::string &c, const std::string &a)
{
    bool texTimesDiffuse = c == "t0 * vDiffuse" || c == "vDiffuse * t0";
    bool alphaTexTimesDiffuse = a == "t0 * vDiffuse" || a == "vDiffuse * t0";
    // One expression for both is sound but where it spreads an alpha over
    // the colour (which the fast path mixes up: "texture alpha x diffuse"
    // comes out up to 234 steps off), complements or reads a constant
    // (kept off it alike).
    if (c == a)
        return c.find("vec4(") == std::string::npos && c.find(".a") == std::string::npos &&
               c.find("uTFactor") == std::string::npos;
    if (texTimesDiffuse)
        return a == "t0" || a == "vDiffuse";
    return c == "vDiffuse" && (a == "t0" || alphaTexTimesDiffuse);
}

static int glStageCount(const GlProgramKey &k)
{
    int stages = 0;
    while (stages < GD_MAX_STAGES && k.colorOp[stages] != GD_TOP_DISABLE && k.colorOp[stages] != 0)
        stages++;
    return stages;
}

// Stage i's colour and alpha expressions, before they are kept within 0..1.
static void glStageExpressions(const GlProgramKey &k, int i, std::string *c, std::string *a)
{
    *c = glOp(k.colorOp[i], glArg(k.colorArg[i][0], i), glArg(k.colorArg[i][1], i), glArg(k.colorArg[i][2], i));
    *a = k.alphaOp[i] == GD_TOP_DISABLE || k.alphaOp[i] == 0
             ? std::string("cur")
             : glOp(k.alphaOp[i], glArg(k.alphaArg[i][0], i), glArg(k.alphaArg[i][1], i), glArg(k.alphaArg[i][2], i));
}

// Whether a key's last stage goes unclamped, onto the renderer's fast path.
static bool glLastStageUnclamped(const GlProgramKey &k)
{
    int stages = glStageCount(k);
    if (k.lookup || k.alphaTest || k.fog || !stages)
        return false;
    std::string c, a;
    glStageExpressions(k, stages - 1, &c, &a);
    return glFastFormIsSound(c, a);
}

void glAlphaFromColour(GlProgramKey *key, uint8_t *known)
{
    if (key->lookup || key->alphaTest || key->colorOp[0] == GD_TOP_DISABLE || key->colorOp[0] == 0 ||
        (key->colorOp[1] != GD_TOP_DISABLE && key->colorOp[1] != 0))
        return;
    // Only an alpha that is the diffuse alone (or already the colour's
    // expression) is replaced: with the texture's alpha the renderer rounds
    // the smoothed colour apart even when both forms go unclamped.
    std::string c, a;
    glStageExpressions(*key, 0, &c, &a);
    if (a != "vDiffuse" && a != c)
        return;
    GlProgramKey given = *key, changed = *key;
    changed.alphaOp[0] = changed.colorOp[0];
    memcpy(changed.alphaArg[0], changed.colorArg[0], sizeof changed.alphaArg[0]);
    uint8_t knownChanged = (uint8_t)((*known & (GL_KNOWN_RGB_ONE | GL_KNOWN_RGB_ZERO)) |
                                     (*known & GL_KNOWN_RGB_ONE ? GL_KNOWN_ALPHA_ONE : 0) |
                                     (*known & GL_KNOWN_RGB_ZERO ? GL_KNOWN_ALPHA_ZERO : 0));
    if (*known)
        glSimplifyStageZero(&given, *known);
    if (knownChanged)
        glSimplifyStageZero(&changed, knownChanged);
    // The renderer's two paths round a smoothed sample apart: only a draw
    // that goes unclamped as it was given, and still does, keeps its colour.
    if (!glLastStageUnclamped(given) || !glLastStageUnclamped(changed))
        return;
    key->alphaOp[0] = key->colorOp[0];
    memcpy(key->alphaArg[0], key->colorArg[0], sizeof key->alphaArg[0]);
    *known = knownChanged;
}

static std::string glFragmentSource(const GlProgramKey &k)
{
    std::string s = "#version 330 core\n"
                    "in vec4 vDiffuse;\n"
                    "in vec2 vTex[4];\n"
                    "in float vDepth;\n"
                    "uniform sampler2D uSampler[4];\n"
                    "uniform vec4 uTFactor;\n"
                    "uniform float uAlphaRef;\n"
                    "uniform vec4 uFogColor;\n"
                    "uniform vec2 uFogRange;\n"
                    "out vec4 fragColor;\n"
                    "void main() {\n";
    if (k.lookup) {
        // Frame in stage 0; table 1 read at (alpha, red), table 2 at (green, blue).
        s += "  vec4 f = texture(uSampler[0], vTex[0]);\n"
             "  vec4 cur = texture(uSampler[1], vec2(f.a, f.r)) + texture(uSampler[2], vec2(f.g, f.b));\n";
    } else {
        s += "  vec4 cur = vDiffuse;\n  vec4 tex;\n";
        int stages = glStageCount(k);
        for (int i = 0; i < stages; i++) {
            std::string t = "t";
            t += std::to_string(i);
            // An empty stage samples opaque white, so "texture x diffuse" shows the vertex colour.
            if (k.bound & (1 << i))
                s += "  vec4 " + t + " = texture(uSampler[" + std::to_string(i) + "], vTex[" +
                     std::to_string(k.texCoord[i] & 3) + "]);\n";
            else
                s += "  vec4 " + t + " = vec4(1.0);\n";
            s += "  tex = " + t + ";\n";
            std::string c, a;
            glStageExpressions(k, i, &c, &a);
            // Each stage's result is kept within 0..1.  The last one's goes
            // straight to a target that keeps 0..1 (blending takes it so
            // too): unclamped it gives the same pixels, and the software
            // renderer takes its fast path for the plain forms.
            if (i + 1 == stages && !k.alphaTest && !k.fog && glFastFormIsSound(c, a))
                s += "  { vec4 c = " + c + "; vec4 a = " + a + "; cur = vec4(c.rgb, a.a); }\n";
            else
                s += "  { vec4 c = clamp(" + c + ", 0.0, 1.0); vec4 a = clamp(" + a +
                     ", 0.0, 1.0); cur = vec4(c.rgb, a.a); }\n";
        }
    }
    if (k.alphaTest) {
        static const char *const cmp[9] = {"false", "false", "<", "==", "<=", ">", "!=", ">=", "true"};
        std::string op = k.alphaTest < 9 ? cmp[k.alphaTest] : "true";
        s += "  float a8 = floor(cur.a * 255.0 + 0.5);\n";
        if (op == "false")
            s += "  discard;\n";
        else if (op != "true")
            s += "  if (!(a8 " + op + " uAlphaRef)) discard;\n";
    }
    if (k.fog)
        s += "  float fogF = clamp((uFogRange.y - vDepth) / (uFogRange.y - uFogRange.x), 0.0, 1.0);\n"
             "  cur.rgb = mix(uFogColor.rgb, cur.rgb, fogF);\n";
    s += "  fragColor = cur;\n}\n";
    return s;
}

static GLuint glCompile(GLenum type, const std::string &src)
{
    GLuint sh = glCreateShader(type);
    const char *p = src.c_str();
    glShaderSource(sh, 1, &p, nullptr);
    glCompileShader(sh);
    GLint ok = 0;
    glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(sh, sizeof log, nullptr, log);
        fprintf(stderr, "gd: shader compile failed: %s\n%s", log, src.c_str());
        glDeleteShader(sh);
        return 0;
    }
    return sh;
}

GLuint glLinkShaders(GLuint vs, GLuint fs)
{
    GLuint prog = 0;
    if (vs && fs) {
        prog = glCreateProgram();
        glAttachShader(prog, vs);
        glAttachShader(prog, fs);
        glLinkProgram(prog);
        GLint ok = 0;
        glGetProgramiv(prog, GL_LINK_STATUS, &ok);
        if (!ok) {
            glDeleteProgram(prog);
            prog = 0;
        }
    }
    glDeleteShader(vs);
    glDeleteShader(fs);
    return prog;
}

// Compiles and links a vertex and a fragment text; 0 on a failure.
static GLuint glMakeProgram(const std::string &vsText, const std::string &fsText)
{
    return glLinkShaders(glCompile(GL_VERTEX_SHADER, vsText), glCompile(GL_FRAGMENT_SHADER, fsText));
}

bool glBuildProgram(const GlProgramKey &key, GlProgram *out)
{
    GLuint prog = glMakeProgram(glVertexSource(key), glFragmentSource(key));
    if (!prog)
        return false;
    out->prog = prog;
    out->uTFactor = glGetUniformLocation(prog, "uTFactor");
    out->uAlphaRef = glGetUniformLocation(prog, "uAlphaRef");
    out->uFogColor = glGetUniformLocation(prog, "uFogColor");
    out->uFogRange = glGetUniformLocation(prog, "uFogRange");
    out->uScreen = glGetUniformLocation(prog, "uScreen");
    out->uWorldViewProj = glGetUniformLocation(prog, "uWorldViewProj");
    out->uWorldView = glGetUniformLocation(prog, "uWorldView");
    glUseProgram(prog);
    for (int i = 0; i < 4; i++) {
        std::string name = "uSampler[" + std::to_string(i) + "]";
        GLint loc = glGetUniformLocation(prog, name.c_str());
        if (loc >= 0)
            glUniform1i(loc, i);
    }
    return true;
}

// The window's rows run bottom up and the back buffer's top down.  The
// vertices come from their index (no buffer): 0-3 are the corners of a
// strip over the whole viewport.
GLuint glBuildWindowCopyProgram()
{
    static const char vsText[] = "#version 330 core\n"
                                 "out vec2 vTex;\n"
                                 "void main() {\n"
                                 "  vec2 p = vec2(gl_VertexID & 1, gl_VertexID >> 1);\n"
                                 "  vTex = vec2(p.x, 1.0 - p.y);\n"
                                 "  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);\n"
                                 "}\n";
    static const char fsText[] = "#version 330 core\n"
                                 "in vec2 vTex;\n"
                                 "uniform sampler2D uSampler;\n"
                                 "out vec4 fragColor;\n"
                                 "void main() { fragColor = texture(uSampler, vTex); }\n";
    return glMakeProgram(vsText, fsText);
}

bool glIsLookupShaderText(const char *text)
{
    static const char *const lines[] = {"ps.1.0", "tex t0", "texreg2ar t1, t0", "texreg2gb t2, t0", "mov r0, t1",
                                        "add r0, r0, t2"};
    std::string want;
    for (const char *l : lines)
        want += std::string(l) + "\n";
    return text && want == text;
}
