// vs.1.1 text to instructions, and instructions to a GLSL 330 vertex program.
#include "gd/vs_asm.h"

#include <cstdio>
#include <cstring>

// Reads vs.1.1 text into instruction records and writes those out as GLSL, and separately turns
// declaration tokens into byte offsets. vsParse splits each line, has vsOperand decode the pieces
// and gathers register bit masks in the VsProgram. The GLSL writer declares inputs and temporaries
// from those masks, builds a vec4 for each instruction in vsExpr and applies the write mask last.
// It relies on the index ranges and mask order that vsParse has checked, so it needs a program
// from a successful parse. vsDiffuseAlphaForm examines the same records without producing text.
uint32_t vsTypeBytes(uint32_t type)
{
    switch (type) {
    case VS_TYPE_FLOAT2: return 8;
    case VS_TYPE_FLOAT3: return 12;
    case VS_TYPE_COLOR: return 4;
    }
    return 0;
}

// Each stride doubles as the running offset of its stream: a FLOAT3, a COLOR and a FLOAT2 in one
// stream get offsets 0, 12 and 16 and leave a stride of 24. On failure the outputs hold whatever
// was read before the bad token.
bool vsDeclInputs(const uint32_t *decl, uint32_t maxTokens, std::vector<VsInput> *inputs, uint32_t strides[16])
{
    inputs->clear();
    for (int i = 0; i < 16; i++)
        strides[i] = 0;
    // Register tokens that come before any stream token belong to stream 0. Bit n of seen marks
    // register n as already declared.
    uint32_t stream = 0, seen = 0;
    for (uint32_t i = 0; i < maxTokens; i++) {
        uint32_t t = decl[i];
        if (t == VS_DECL_END)
            return true;
        if ((t & VS_DECL_TAG_MASK) == VS_DECL_STREAM_TAG) {
            stream = t & 0xFFFF;
            if (stream >= 16)
                return false;
        } else if ((t & VS_DECL_TAG_MASK) == VS_DECL_REG_TAG) {
            uint32_t reg = t & 0xFFFF, type = (t >> 16) & 0xFFF;
            // A size of 0 marks an unknown type, which would otherwise give two inputs the same
            // offset.
            if (reg >= 16 || (seen >> reg & 1) || !vsTypeBytes(type))
                return false;
            seen |= 1u << reg;
            inputs->push_back(VsInput{reg, type, stream, strides[stream]});
            strides[stream] += vsTypeBytes(type);
        } else {
            return false;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// Parsing

namespace {

// The nsrc count excludes the destination, and a matrix operand counts once although it stands for
// several registers.
struct VsMnemonic {
    const char *name;
    VsOp op;
    uint8_t nsrc;
};
const VsMnemonic vsMnemonics[] = {
    {"mov", VS_MOV, 1}, {"add", VS_ADD, 2}, {"sub", VS_SUB, 2}, {"mul", VS_MUL, 2}, {"mad", VS_MAD, 3},
    {"dp3", VS_DP3, 2}, {"dp4", VS_DP4, 2}, {"m4x4", VS_M4X4, 2}, {"m4x3", VS_M4X3, 2}, {"m3x3", VS_M3X3, 2},
    {"rsq", VS_RSQ, 1}, {"rcp", VS_RCP, 1}, {"max", VS_MAX, 2}, {"min", VS_MIN, 2}, {"sge", VS_SGE, 2},
    {"slt", VS_SLT, 2}, {"lit", VS_LIT, 1},
};

// Reads a decimal number from 0 to limit. The position and the output change only on success, and
// callers pass limits up to 95, so the cast to a byte loses nothing.
bool vsNumber(const std::string &s, size_t *pos, uint32_t limit, uint8_t *out)
{
    size_t p = *pos;
    uint32_t v = 0;
    if (p >= s.size() || s[p] < '0' || s[p] > '9')
        return false;
    while (p < s.size() && s[p] >= '0' && s[p] <= '9') {
        v = v * 10 + (uint32_t)(s[p] - '0');
        // Testing after each digit keeps v from overflowing on long digit strings: with limit 95,
        // "96" stops here at its second digit.
        if (v > limit)
            return false;
        p++;
    }
    *pos = p;
    *out = (uint8_t)v;
    return true;
}

// The position may equal the length, which simply gives no match, but must not exceed it, because
// compare would then throw.
bool vsStartsWith(const std::string &s, size_t pos, const char *w)
{
    return s.compare(pos, strlen(w), w) == 0;
}

// Decodes sign, register and component letters in that order: "-c[a0.x+5].xy" gives neg 1, file
// VS_CREL, index 5, count 2 and comp 0, 1. Blanks are not skipped, so one after a comma makes the
// operand fail.
bool vsOperand(const std::string &s, VsOperand *o)
{
    size_t p = 0;
    *o = VsOperand{};
    if (p < s.size() && s[p] == '-') {
        o->neg = 1;
        p++;
    }
    // Must come before the single-letter table, where 'c' expects a digit next and would reject
    // the bracket.
    if (vsStartsWith(s, p, "c[a0.x+")) {
        p += 7;
        o->file = VS_CREL;
        if (!vsNumber(s, &p, 95, &o->index) || p >= s.size() || s[p] != ']')
            return false;
        p++;
    } else if (vsStartsWith(s, p, "oPos")) {
        o->file = VS_OPOS;
        p += 4;
    } else if (vsStartsWith(s, p, "oFog")) {
        o->file = VS_OFOG;
        p += 4;
    } else if (vsStartsWith(s, p, "oD")) {
        p += 2;
        o->file = VS_OD;
        if (!vsNumber(s, &p, 1, &o->index))
            return false;
    } else if (vsStartsWith(s, p, "oT")) {
        p += 2;
        o->file = VS_OT;
        if (!vsNumber(s, &p, 3, &o->index))
            return false;
    } else if (p < s.size()) {
        // The limit is the highest register number of each file; 0 for 'a' leaves a0 as its single
        // register.
        static const struct { char c; VsFile f; uint32_t limit; } files[] = {
            {'r', VS_R, 11}, {'c', VS_C, 95}, {'v', VS_V, 15}, {'a', VS_A, 0}};
        bool found = false;
        for (const auto &f : files)
            if (s[p] == f.c) {
                p++;
                o->file = f.f;
                if (!vsNumber(s, &p, f.limit, &o->index))
                    return false;
                found = true;
                break;
            }
        if (!found)
            return false;
    } else {
        return false;
    }
    if (p < s.size() && s[p] == '.') {
        p++;
        while (p < s.size()) {
            const char *c = strchr("xyzw", s[p]);
            // strchr also finds the terminating zero of "xyzw", so the test of *c rejects a zero
            // byte inside the text. Order and repeats are allowed here because sources may swizzle
            // freely; vsParse restricts destinations.
            if (!c || !*c || o->count == 4)
                return false;
            o->comp[o->count++] = (uint8_t)(c - "xyzw");
            p++;
        }
        if (!o->count)
            return false;
    }
    // Left-over characters make the operand invalid, as in "r1x".
    return p == s.size();
}

bool vsIsOutput(uint8_t f) { return f == VS_OD || f == VS_OT || f == VS_OPOS || f == VS_OFOG; }

}  // namespace

bool vsParse(const char *text, size_t length, VsProgram *out, std::string *error)
{
    *out = VsProgram{};
    std::string all(text, length);
    size_t pos = 0;
    int lineNo = 0;
    // Returns false so that a caller can report and leave in one statement. Blank lines count
    // towards the line number too.
    auto fail = [&](const std::string &why) {
        *error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    while (pos < all.size()) {
        size_t end = all.find('\n', pos);
        if (end == std::string::npos)
            end = all.size();
        std::string line = all.substr(pos, end - pos);
        pos = end + 1;
        lineNo++;
        if (lineNo == 1) {
            // The comparison is exact, so a trailing blank or carriage return is refused.
            if (line != "vs.1.1")
                return fail("expected vs.1.1");
            continue;
        }
        if (line.empty())
            continue;
        size_t blank = line.find(' ');
        if (blank == std::string::npos)
            return fail("no operands");
        std::string mn = line.substr(0, blank);
        const VsMnemonic *m = nullptr;
        for (const auto &c : vsMnemonics)
            if (mn == c.name)
                m = &c;
        if (!m)
            return fail("unknown instruction " + mn);
        std::vector<std::string> ops;
        size_t q = blank + 1;
        // Empty pieces are kept: "mov r0," yields two operands and passes the count, then fails in
        // vsOperand on the empty source.
        while (true) {
            size_t comma = line.find(',', q);
            ops.push_back(line.substr(q, comma == std::string::npos ? std::string::npos : comma - q));
            if (comma == std::string::npos)
                break;
            q = comma + 1;
        }
        if (ops.size() != (size_t)m->nsrc + 1)
            return fail("wrong operand count");
        VsInstr in{};
        in.op = m->op;
        in.nsrc = m->nsrc;
        if (!vsOperand(ops[0], &in.dst) || in.dst.neg)
            return fail("bad destination " + ops[0]);
        // The address register can be written by mov alone; other instructions must target a
        // temporary or an output.
        if (in.dst.file == VS_A ? in.op != VS_MOV : !(in.dst.file == VS_R || vsIsOutput(in.dst.file)))
            return fail("not writable: " + ops[0]);
        // Mask letters must rise strictly: "xz" (0, 2) passes, "zx" and "xx" fail. GLSL cannot
        // assign to a repeated component, and a four-letter mask can then only be xyzw.
        for (int k = 1; k < in.dst.count; k++)
            if (in.dst.comp[k] <= in.dst.comp[k - 1])
                return fail("bad write mask " + ops[0]);
        for (int i = 0; i < m->nsrc; i++) {
            VsOperand &s = in.src[i];
            // Outputs are write-only, and a0 can be read only inside c[a0.x+n].
            if (!vsOperand(ops[i + 1], &s) || vsIsOutput(s.file) || s.file == VS_A)
                return fail("bad source " + ops[i + 1]);
            if (s.file == VS_V)
                out->inputsRead |= 1u << s.index;
            if (s.file == VS_R)
                out->tempsUsed |= 1u << s.index;
        }
        // The matrix forms read consecutive constant registers.
        if ((in.op == VS_M4X4 || in.op == VS_M4X3 || in.op == VS_M3X3) && in.src[1].file == VS_C &&
            in.src[1].index + (in.op == VS_M4X4 ? 3 : 2) > 95)
            return fail("matrix past c95");
        // Written temporaries are recorded as well as read ones, so that vsGlslFunction declares
        // them. Shifting 16 by the index puts oD0 in bit 4 and oD1 in bit 5; a0 has no bit.
        switch (in.dst.file) {
        case VS_R: out->tempsUsed |= 1u << in.dst.index; break;
        case VS_OT: out->outputsWritten |= 1u << in.dst.index; break;
        case VS_OD: out->outputsWritten |= 16u << in.dst.index; break;
        case VS_OFOG: out->outputsWritten |= 64; break;
        case VS_OPOS: out->outputsWritten |= 128; break;
        }
        out->code.push_back(in);
    }
    if (lineNo == 0)
        return fail("empty text");
    // One write anywhere is enough, even a masked one.
    if (!(out->outputsWritten & 128))
        return fail("oPos never written");
    return true;
}

// ---------------------------------------------------------------------------
// GLSL

namespace {

std::string vsRegName(const VsOperand &o)
{
    char buf[40];
    switch (o.file) {
    case VS_R: snprintf(buf, sizeof buf, "r%d", o.index); break;
    case VS_C: snprintf(buf, sizeof buf, "c[%d]", o.index); break;
    case VS_V: snprintf(buf, sizeof buf, "v%d", o.index); break;
    case VS_OD: snprintf(buf, sizeof buf, "oD%d", o.index); break;
    case VS_OT: snprintf(buf, sizeof buf, "oT%d", o.index); break;
    case VS_OPOS: return "oPos";
    case VS_OFOG: return "oFog";
    // The address is known only when the shader runs, so the index is clamped there: a0x = -3 with
    // n = 1 reads c[0].
    case VS_CREL: snprintf(buf, sizeof buf, "c[clamp(a0x + %d, 0, 95)]", o.index); break;
    default: return "vec4(0.0)";
    }
    return buf;
}

// Row i of a matrix operand (the register i after the named one).
std::string vsRow(const VsOperand &o, int i)
{
    // Constant rows need no range test because vsParse refuses a matrix running past c95: c4 with
    // i = 2 gives c[6].
    char buf[48];
    if (o.file == VS_CREL)
        snprintf(buf, sizeof buf, "c[clamp(a0x + %d, 0, 95)]", o.index + i);
    else if (o.file == VS_C)
        snprintf(buf, sizeof buf, "c[%d]", o.index + i);
    else if (o.file == VS_R && o.index + i <= 11)
        snprintf(buf, sizeof buf, "r%d", o.index + i);
    else if (o.file == VS_V && o.index + i <= 15)
        snprintf(buf, sizeof buf, "v%d", o.index + i);
    else
        return "vec4(0.0)";
    return buf;
}

// A source: fewer than four letters repeat the last one.
std::string vsSrc(const VsOperand &o)
{
    std::string s = vsRegName(o);
    if (o.count) {
        std::string sw;
        // With count 2 and comp 0, 1 the last letter fills places 2 and 3, so ".xy" becomes
        // ".xyyy".
        for (int i = 0; i < 4; i++)
            sw += "xyzw"[o.comp[i < o.count ? i : o.count - 1]];
        if (sw != "xyzw")
            s += "." + sw;
    }
    // The parentheses keep the negated operand one term when an operator or ".xyz" is put next to
    // it.
    return o.neg ? "(-" + s + ")" : s;
}

// Each result component is the dot product of the source with one row. Components from rows
// upwards are 0.0, so m4x3 yields three products and a zero w, which vsGlslFunction leaves out of
// an unmasked write.
std::string vsMatrix(const VsInstr &in, int rows, bool four)
{
    std::string s = "vec4(";
    std::string src = vsSrc(in.src[0]);
    for (int i = 0; i < 4; i++) {
        if (i)
            s += ", ";
        if (i >= rows) {
            s += "0.0";
            continue;
        }
        std::string row = vsRow(in.src[1], i);
        if (in.src[1].neg)
            row = "(-" + row + ")";
        s += four ? "dot(" + src + ", " + row + ")" : "dot((" + src + ").xyz, (" + row + ").xyz)";
    }
    return s + ")";
}

// The result is a vec4 even for scalar operations, which repeat their value, so the caller can
// apply any write mask to it.
std::string vsExpr(const VsInstr &in)
{
    std::string a = vsSrc(in.src[0]), b = in.nsrc > 1 ? vsSrc(in.src[1]) : "", c = in.nsrc > 2 ? vsSrc(in.src[2]) : "";
    switch (in.op) {
    case VS_MOV: return a;
    case VS_ADD: return a + " + " + b;
    case VS_SUB: return a + " - " + b;
    case VS_MUL: return a + " * " + b;
    case VS_MAD: return a + " * " + b + " + " + c;
    case VS_DP3: return "vec4(dot((" + a + ").xyz, (" + b + ").xyz))";
    case VS_DP4: return "vec4(dot(" + a + ", " + b + "))";
    case VS_M4X4: return vsMatrix(in, 4, true);
    case VS_M4X3: return vsMatrix(in, 3, true);
    case VS_M3X3: return vsMatrix(in, 3, false);
    // Reading w also serves a source with one letter: vsSrc turns r1.x into r1.xxxx, whose w is x.
    case VS_RSQ: return "vec4(inversesqrt(abs((" + a + ").w)))";
    case VS_RCP: return "vec4(1.0 / (" + a + ").w)";
    case VS_MAX: return "max(" + a + ", " + b + ")";
    case VS_MIN: return "min(" + a + ", " + b + ")";
    // Converting the boolean vector gives 1.0 where the comparison holds and 0.0 elsewhere, per
    // component.
    case VS_SGE: return "vec4(greaterThanEqual(" + a + ", " + b + "))";
    case VS_SLT: return "vec4(lessThan(" + a + ", " + b + "))";
    case VS_LIT: return "vsLit(" + a + ")";
    default: return "vec4(0.0)";
    }
}

}  // namespace

std::string vsGlslPrelude(uint32_t inputs)
{
    std::string s = "#version 330 core\n";
    for (int i = 0; i < 16; i++)
        if (inputs >> i & 1)
            s += "layout(location=" + std::to_string(i) + ") in vec4 v" + std::to_string(i) + ";\n";
    // vsLit tests s.y before pow, which GLSL leaves undefined for a negative base. An input with x
    // 0.5, y 0.5 and w 2 gives (1, 0.5, 0.25, 1).
    s += "uniform vec4 c[96];\n"
         "uniform vec4 uScreen;\n"
         "out vec4 vDiffuse;\n"
         "out vec4 vSpecular;\n"
         "out vec4 vTex[4];\n"
         "out float vFog;\n"
         "vec4 vsLit(vec4 s) {\n"
         "  float p = clamp(s.w, -128.0, 128.0);\n"
         "  return vec4(1.0, max(s.x, 0.0), (s.x > 0.0 && s.y > 0.0) ? pow(s.y, p) : 0.0, 1.0);\n"
         "}\n";
    return s;
}

// Registers other than inputs and constants are locals, so several such functions can follow one
// prelude. Clip space is 2 units wide, so half a pixel is 1 / width, times oPos.w to survive the
// perspective division: 1/640 at width 640. Depth 0 maps to -w and depth w to w.
std::string vsGlslFunction(const VsProgram &p, const std::string &name)
{
    std::string s = "void " + name + "() {\n"
         "  int a0x = 0;\n"
         "  vec4 oPos = vec4(0.0, 0.0, 0.0, 1.0), oFog = vec4(1.0), oD0 = vec4(0.0, 0.0, 0.0, 1.0), oD1 = vec4(0.0);\n"
         "  vec4 oT0 = vec4(0.0, 0.0, 0.0, 1.0), oT1 = oT0, oT2 = oT0, oT3 = oT0;\n";
    for (int i = 0; i < 12; i++)
        if (p.tempsUsed >> i & 1)
            s += "  vec4 r" + std::to_string(i) + " = vec4(0.0);\n";
    for (const VsInstr &in : p.code) {
        std::string e = vsExpr(in);
        if (in.dst.file == VS_A) {
            // floor comes before the conversion because int() cuts towards zero: -0.5 must select
            // -1, not 0.
            s += "  a0x = int(floor((" + e + ").x));\n";
            continue;
        }
        std::string d = vsRegName(in.dst);
        bool all = in.dst.count == 0 || in.dst.count == 4;
        // The three-row matrix forms write x, y and z only unless masked.
        if (in.dst.count == 0 && (in.op == VS_M4X3 || in.op == VS_M3X3)) {
            s += "  " + d + ".xyz = (" + e + ").xyz;\n";
        } else if (all) {
            s += "  " + d + " = " + e + ";\n";
        } else {
            std::string m;
            // The same letters go on both sides, so each component takes its own result: a mul
            // into r0.xz becomes r0.xz = (a * b).xz.
            for (int i = 0; i < in.dst.count; i++)
                m += "xyzw"[in.dst.comp[i]];
            s += "  " + d + "." + m + " = (" + e + ")." + m + ";\n";
        }
    }
    // The old device saturated colours and fog; y points down, depth is 0..1
    // and pixel centres lie on integers.
    s += "  vDiffuse = clamp(oD0, 0.0, 1.0);\n"
         "  vSpecular = clamp(oD1, 0.0, 1.0);\n"
         "  vTex[0] = oT0; vTex[1] = oT1; vTex[2] = oT2; vTex[3] = oT3;\n"
         "  vFog = clamp(oFog.x, 0.0, 1.0);\n"
         "  gl_Position = vec4(oPos.x + oPos.w / uScreen.z, -oPos.y + oPos.w / uScreen.w, 2.0 * oPos.z - oPos.w, "
         "oPos.w);\n"
         "}\n";
    return s;
}

// The component of a source operand that reaches a result's w.
static int vsSourceW(const VsOperand &o) { return o.count ? o.comp[o.count < 4 ? o.count - 1 : 3] : 3; }

// Whether an instruction writes its destination's w (the three-row matrix
// forms write x, y and z only unless masked, as in vsGlslFunction).
static bool vsWritesW(const VsInstr &in)
{
    if (!in.dst.count)
        return in.op != VS_M4X3 && in.op != VS_M3X3;
    for (int i = 0; i < in.dst.count; i++)
        if (in.dst.comp[i] == 3)
            return true;
    return false;
}

// Instructions that leave oD0.w alone are skipped. "mul oD0, v1, c2" gives input 1 and constant 2;
// with no write at all both stay -1 and the result is true.
bool vsDiffuseAlphaForm(const VsProgram &p, VsAlphaForm *out)
{
    *out = VsAlphaForm{};
    bool written = false;
    for (const VsInstr &in : p.code) {
        if (in.dst.file != VS_OD || in.dst.index != 0 || !vsWritesW(in))
            continue;
        if (written || !(in.op == VS_MOV || in.op == VS_MUL))
            return false;
        written = true;
        for (int i = 0; i < (in.op == VS_MOV ? 1 : 2); i++) {
            const VsOperand &s = in.src[i];
            if (s.neg || vsSourceW(s) != 3)
                return false;
            int8_t *slot = s.file == VS_V ? &out->input : s.file == VS_C ? &out->constant : nullptr;
            // Temporaries and relative constants have no slot, and a slot already filled means a
            // product of two inputs or two constants, which the form cannot hold.
            if (!slot || *slot >= 0)
                return false;
            *slot = (int8_t)s.index;
        }
    }
    return true;
}

std::string vsToGlsl(const VsProgram &p)
{
    return vsGlslPrelude(p.inputsRead) + vsGlslFunction(p, "vsMain") + "void main() { vsMain(); }\n";
}
