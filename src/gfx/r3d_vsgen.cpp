// Vertex-shader generator: vs.1.1 text for every combination of vertex
// format, material kind and light set that a draw meets, built on first use
// and kept in a cache.
#include "gfx/r3d.h"
#include "gfx/r3d_local.h"

#include "gd/vs_asm.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

// Turns the draw state in gfxVs into a bound vertex shader. gfxVsSelect packs the state into a key
// and looks up a handle; on a miss gfxVsBuild has gfxVsGenerate write the text and the stream
// declaration, and gfxVsAssemble hands both to the device. The generator's steps must run in
// order, because several of them replace the registers for position and normal that later steps
// read. Constants are addressed by fixed numbers, so whatever uploads them has to follow the same
// layout. The family keys at the end are a separate, coarser numbering that the cache does not
// use.
GfxVsState gfxVs = {};

// ---------------------------------------------------------------------------
// Operands: bits 24-27 register file, bits 0-7 number + 96, bits 8-19 up to
// four 3-bit component selectors (1 x .. 4 w, 0 ends); a negated value is a
// negated operand.  The value of c0 marks "no register".

namespace {

enum : int32_t { RF_R = 1, RF_C, RF_V, RF_A, RF_OD, RF_OT, RF_OPOS, RF_OFOG, RF_CREL };

constexpr int32_t reg(int32_t file, int32_t n) { return file << 24 | (n + 96); }
// Equals a plain c0, so emit takes an unselected c0 as the end of the operand list and never
// prints it as a source.
constexpr int32_t NONE = reg(RF_C, 0);

// Replaces the selectors and keeps the sign by working on the magnitude. For example c57 is
// 0x02000099 (57 + 96 = 0x99), and selecting "w" gives 0x02000499, printed as c57.w.
int32_t sel(int32_t op, const char *comps)
{
    bool neg = op < 0;
    int32_t v = neg ? -op : op;
    v &= ~(0xFFF << 8);
    for (int i = 0; comps[i] && i < 4; i++)
        v |= (int32_t)(strchr("xyzw", comps[i]) - "xyzw" + 1) << (8 + 3 * i);
    return neg ? -v : v;
}

int32_t comp(int32_t op, int i)
{
    static const char *const one[4] = {"x", "y", "z", "w"};
    return sel(op, one[i & 3]);
}

// Selects the first n components, with n held to 1..4, so that one instruction can cover a group
// of lights packed into a single temporary.
int32_t mask(int32_t op, int n)
{
    static const char *const m[4] = {"x", "xy", "xyz", "xyzw"};
    return sel(op, m[(n < 1 ? 1 : n > 4 ? 4 : n) - 1]);
}

// Indexed by Mn, so both lists must keep the same order.
const char *const mnemonicNames[] = {"mov", "mad", "mul", "add", "sub", "dp3", "dp4", "m4x4",
                                     "m4x3", "m3x3", "rsq", "rcp", "max", "min", "sge", "lit"};
enum Mn { MOV, MAD, MUL, ADD, SUB, DP3, DP4, M4X4, M4X3, M3X3, RSQ, RCP, MAX, MIN, SGE, LIT };

struct Gen {
    const GfxVsState *s;
    std::string text;
    // Temporaries: a ring of 13 slots of register numbers.
    uint8_t slots[13];
    // Free registers lie from take downwards to just above put, wrapping from 0 to 12. With 13
    // slots for 12 registers, take == put can only mean that nothing is free.
    int take, put;
    uint8_t uses[12];
    // Counts requests made while the ring was empty. Generation carries on regardless, and
    // gfxVsGenerate passes the count to its caller.
    uint32_t exhausted;

    void operand(int32_t op)
    {
        char buf[32];
        bool neg = op < 0;
        int32_t v = neg ? -op : op;
        int file = v >> 24 & 15, n = (v & 0xFF) - 96;
        if (neg)
            text += '-';
        switch (file) {
        case RF_R: snprintf(buf, sizeof buf, "r%d", n); break;
        case RF_C: snprintf(buf, sizeof buf, "c%d", n); break;
        case RF_V: snprintf(buf, sizeof buf, "v%d", n); break;
        case RF_A: snprintf(buf, sizeof buf, "a%d", n); break;
        case RF_OD: snprintf(buf, sizeof buf, "oD%d", n); break;
        case RF_OT: snprintf(buf, sizeof buf, "oT%d", n); break;
        case RF_OPOS: snprintf(buf, sizeof buf, "oPos"); break;
        case RF_OFOG: snprintf(buf, sizeof buf, "oFog"); break;
        default: snprintf(buf, sizeof buf, "c[a0.x+%d]", n); break;
        }
        text += buf;
        int32_t s = v >> 8 & 0xFFF;
        if (s) {
            text += '.';
            for (int i = 0; i < 4; i++) {
                int c = s >> (3 * i) & 7;
                if (!c)
                    break;
                text += "xyzw"[c - 1];
            }
        }
    }

    // Writes one line such as "mad r11.xyz,v1,c81.x,r11". vs.1.1 lets an instruction read only one
    // constant register and one input register, which is why several steps go through a temporary
    // first; nothing here checks that limit.
    void emit(Mn mn, int32_t d, int32_t a, int32_t b = NONE, int32_t c = NONE)
    {
        text += mnemonicNames[mn];
        text += ' ';
        operand(d);
        for (int32_t o : {a, b, c}) {
            if (o == NONE)
                break;
            text += ',';
            operand(o);
        }
        text += '\n';
    }

    // The first request yields r11, the next r10 and so on down. An empty ring yields r0 without
    // marking it used, so a later release of that operand does not add a register to the ring that
    // was never taken from it.
    int32_t temp()
    {
        if (take == put) {
            exhausted++;
            return reg(RF_R, 0);
        }
        int n = slots[take];
        take = take ? take - 1 : 12;
        uses[n]++;
        return reg(RF_R, n);
    }

    // Operands from other register files are ignored, so callers may release a position or normal
    // without knowing whether it is still a vertex input. Sign and selectors do not matter. The
    // register joins the far end of the ring and is reused last.
    void release(int32_t op)
    {
        int32_t v = op < 0 ? -op : op;
        if ((v >> 24 & 15) != RF_R)
            return;
        int n = (v & 0xFF) - 96;
        if (n < 0 || n > 11 || !uses[n] || --uses[n])
            return;
        slots[put] = (uint8_t)n;
        put = put ? put - 1 : 12;
    }

    static bool isTemp(int32_t op) { return ((op < 0 ? -op : op) >> 24 & 15) == RF_R; }

    // normalize d, s; xyz writes d.xyz.
    void normalize(int32_t d, int32_t s, bool xyz)
    {
        // The inverse length sits in its own temporary, so d and s may be the same register: s is
        // still intact when the final mul reads it.
        int32_t t = temp();
        emit(DP3, sel(t, "x"), s, s);
        emit(RSQ, sel(t, "x"), sel(t, "x"));
        emit(MUL, xyz ? sel(d, "xyz") : d, s, sel(t, "x"));
        release(t);
    }
};

}  // namespace

// Must count exactly what gfxVsGenerate declares, including its cap of three texture sets, since
// the generator relies on this figure to refuse a format with too many registers.
uint32_t gfxVsInputCount(const GfxVsState *s)
{
    return 1u + (s->hasWeights ? 1 : 0) + (s->boneCount ? 1 : 0) + (s->hasNormal ? 1 : 0) + (s->hasTangent ? 1 : 0) +
           (s->hasColor ? 1 : 0) + (s->texCount > 3 ? 3 : s->texCount) + s->morphCount;
}

// Returns the text length without the terminator, or -1 when the inputs, the morph count or cap do
// not fit. The size of decl is not checked: it needs the input count plus the morph count plus two
// entries. Position, normal, one texture set and two morph targets take 5 + 2 + 2 = 9.
int32_t gfxVsGenerate(const GfxVsState *st, char *out, uint32_t cap, uint32_t *decl, uint32_t *exhausted)
{
    if (exhausted)
        *exhausted = 0;
    if (gfxVsInputCount(st) > GFX_VS_MAX_INPUTS || st->morphCount > 8)
        return -1;
    Gen g{};
    g.s = st;
    for (int i = 0; i < 12; i++)
        g.slots[i] = (uint8_t)i;
    // Slots 11 down to 0 start out free, and slot 12 is the empty one that the first release
    // fills.
    g.take = 11;
    g.put = 12;
    const GfxVsState &s = *st;
    // Lit kinds without a normal draw unlit; the shadow kinds keep their kind.
    int kind = s.kind;
    if (!s.hasNormal && (kind == 1 || kind == 2 || kind == 5 || kind == 6))
        kind = 0;
    uint32_t texCount = s.texCount > 3 ? 3 : s.texCount;
    uint32_t bones = s.boneCount > 4 ? 4 : s.boneCount;   // a packed colour carries four indices

    // 1. Inputs and the declaration.
    uint32_t nd = 0, v = 0;
    // Appends a declaration entry and hands out the next v register together, so the order of the
    // calls below fixes both the register numbers and the element order expected in stream 0.
    auto in = [&](uint32_t type) {
        decl[nd++] = vsDeclReg(v, type);
        return reg(RF_V, (int32_t)v++);
    };
    decl[nd++] = vsDeclStream(0);
    int32_t POS = in(VS_TYPE_FLOAT3), W = NONE, IDX = NONE, NRM = NONE, TAN = NONE, COL = reg(RF_C, 69);
    int32_t TEX[3] = {NONE, NONE, NONE};
    if (s.hasWeights)
        W = in(VS_TYPE_COLOR);
    if (s.boneCount)
        IDX = in(VS_TYPE_COLOR);
    if (s.hasNormal)
        NRM = in(VS_TYPE_FLOAT3);
    if (s.hasTangent)
        TAN = in(VS_TYPE_FLOAT3);
    if (s.hasColor)
        COL = in(VS_TYPE_COLOR);
    for (uint32_t t = 0; t < texCount; t++)
        TEX[t] = in(VS_TYPE_FLOAT2);
    // Each morph target has a stream of its own, numbered from 1, with one three-float element.
    // Their registers are consecutive, so target i is read from v(morphBase + i).
    uint32_t morphBase = v;
    for (uint32_t j = 1; j <= s.morphCount; j++) {
        decl[nd++] = vsDeclStream(j);
        in(VS_TYPE_FLOAT3);
    }
    decl[nd] = VS_DECL_END;
    bool bumpOn = s.hasTangent && s.bumpLights > 0;
    if (W == NONE)
        W = reg(RF_C, 57);   // weights absent: never read for one bone

    g.text = "vs.1.1\n";

    // 2. Is the normal needed?
    bool anyLights = s.dirLights + s.pointLights + s.hemiLights + s.spotLights > 0;
    // Decides whether skinning also transforms the normal, which costs an extra m3x3 per bone. It
    // must be true for each later step that reads NRM as a skinned vector.
    bool needN;
    if (kind == 4 || bumpOn || s.specTexture || s.specular || s.envMap)
        needN = true;
    else if (!anyLights || kind == 0 || kind == 3 || kind == 6)
        needN = false;
    else
        needN = s.hasNormal;
    // The steps that insist on a normal still need a register to read, so c57.x is spread over a
    // temporary in its place.
    if (needN && !s.hasNormal) {
        NRM = g.temp();
        g.emit(MOV, sel(NRM, "xyz"), sel(reg(RF_C, 57), "x"));
    }

    // 3. Morph targets.
    if (s.morphCount) {
        // Vertex inputs are read-only, so the sum is built in a copy. The weights are packed four
        // to a register: target 5, counted from 0, uses c82.y. Only xyz changes, leaving w as it
        // came from v0.
        int32_t P = g.temp();
        g.emit(MOV, P, reg(RF_V, 0));
        for (uint32_t i = 0; i < s.morphCount; i++)
            g.emit(MAD, sel(P, "xyz"), reg(RF_V, (int32_t)(morphBase + i)),
                   comp(reg(RF_C, 81 + (int32_t)i / 4), (int)i % 4), P);
        POS = P;
    }

    // 4. Skinning.
    if (bones) {
        int32_t S = g.temp(), I = g.temp(), N2 = NONE, T2 = NONE;
        int32_t rel = reg(RF_CREL, 0), a0 = sel(reg(RF_A, 0), "x");
        // A colour input arrives as fractions from 0 to 1, so c57.z has to scale the four indices
        // up to register offsets before they can go into a0.x. Each bone matrix occupies three
        // consecutive registers, the number m4x3 and m3x3 read.
        g.emit(MUL, I, IDX, sel(reg(RF_C, 57), "z"));
        g.emit(MOV, a0, sel(I, "x"));
        g.emit(M4X3, S, POS, rel);
        if (needN) {
            N2 = g.temp();
            g.emit(M3X3, N2, NRM, rel);
        }
        if (bumpOn) {
            T2 = g.temp();
            g.emit(M3X3, T2, TAN, rel);
        }
        // A single bone is applied at full strength and its weight is not read. With two bones the
        // result is W.x * (v * M0) + W.y * (v * M1); nothing normalizes the weights, so the vertex
        // data must make them add up to 1.
        if (bones > 1) {
            for (int32_t x : {S, N2, T2})
                if (x != NONE)
                    g.emit(MUL, sel(x, "xyz"), sel(x, "xyz"), sel(W, "x"));
            for (uint32_t i = 1; i < bones; i++) {
                g.emit(MOV, a0, comp(I, (int)i));
                // One scratch register serves position, normal and tangent in turn, as each
                // product is added to its sum before the next overwrites it.
                int32_t U = g.temp();
                g.emit(M4X3, U, POS, rel);
                g.emit(MAD, sel(S, "xyz"), sel(U, "xyz"), comp(W, (int)i), sel(S, "xyz"));
                if (N2 != NONE) {
                    g.emit(M3X3, U, NRM, rel);
                    g.emit(MAD, sel(N2, "xyz"), sel(U, "xyz"), comp(W, (int)i), sel(N2, "xyz"));
                }
                if (T2 != NONE) {
                    g.emit(M3X3, U, TAN, rel);
                    g.emit(MAD, sel(T2, "xyz"), sel(U, "xyz"), comp(W, (int)i), sel(T2, "xyz"));
                }
                g.release(U);
            }
        }
        g.release(I);
        // The unskinned position and normal can be given up only here, because each pass of the
        // loop transforms the originals again.
        g.release(POS);
        POS = S;
        if (N2 != NONE) {
            g.release(NRM);
            NRM = N2;
        }
        if (T2 != NONE)
            TAN = T2;
        // m4x3 writes only xyz. The position's w must be restored, or the translation column of
        // the later m4x4 and the dp4 products would use a stale value.
        g.emit(MOV, sel(S, "w"), sel(reg(RF_V, 0), "w"));
    }

    // 5. Shadow volume: vertices facing away from the light move along it.
    if (kind == 4) {
        int32_t X = g.temp(), Y = g.temp(), c75 = reg(RF_C, 75), zero = sel(reg(RF_C, 57), "x");
        // sge gives 1 where the normal points against c75 or is perpendicular to it, and 0
        // elsewhere; the offset is scaled by that. With c75 = (0,-10,0), a normal of (0,1,0) gives
        // 10, so the vertex moves 10 down, while (0,-1,0) gives -10 and it stays. The length of
        // c75 is the distance moved.
        if (s.shadowDirectional) {
            g.emit(DP3, Y, NRM, -c75);
            g.emit(SGE, sel(Y, "x"), Y, zero);
            g.emit(MAD, X, c75, sel(Y, "x"), POS);
        } else {
            // Here c75.xyz is a point and the push direction runs from it to the vertex.
            // Normalizing first makes c75.w the distance moved.
            int32_t D = g.temp();
            g.emit(SUB, D, POS, c75);
            g.normalize(D, D, false);
            g.emit(MUL, D, D, sel(c75, "w"));
            g.emit(DP3, Y, NRM, -D);
            g.emit(SGE, sel(Y, "x"), Y, zero);
            g.emit(MAD, X, D, sel(Y, "x"), POS);
            g.release(D);
        }
        // The mad above also wrote a meaningless w, so it is set again before projection.
        g.emit(MOV, sel(X, "w"), sel(reg(RF_V, 0), "w"));
        g.release(Y);
        g.release(POS);
        POS = X;
    }

    // 6. Position and fog.
    g.emit(M4X4, reg(RF_OPOS, 0), POS, reg(RF_C, 58));
    if (s.fogOut)
        g.emit(DP4, reg(RF_OFOG, 0), POS, reg(RF_C, 67));

    // 7. Colour.
    int32_t oD0 = reg(RF_OD, 0), c72 = reg(RF_C, 72), c71 = reg(RF_C, 71);
    // Fading takes alpha from c71 rather than from the product with c72, so colour and alpha need
    // separate instructions with separate write masks.
    auto unlit = [&](bool fade) {
        if (fade) {
            if (s.hasColor)
                g.emit(MUL, sel(oD0, "xyz"), COL, c72);
            else
                g.emit(MOV, sel(oD0, "xyz"), c72);
            g.emit(MOV, sel(oD0, "w"), c71);
        } else if (s.hasColor) {
            g.emit(MUL, oD0, COL, c72);
        } else {
            g.emit(MOV, oD0, c72);
        }
    };
    if (kind == 0) {
        unlit(s.fade);
    } else if (kind == 3) {
        // Alpha becomes a linear function of position: the dot product with c75.xyz, plus c75.w
        // because the position's w is 1.
        g.emit(DP4, sel(oD0, "w"), POS, reg(RF_C, 75));
        if (s.hasColor)
            g.emit(MUL, sel(oD0, "xyz"), COL, c72);
        else
            g.emit(MOV, sel(oD0, "xyz"), c72);
    } else if (kind == 4) {
        unlit(false);
    } else {
        // Light constants are used from c95 downwards: two per directional light, then three per
        // point light, then three per hemisphere light. Two directional lights take c95 to c92, so
        // a point light after them takes c91 to c89. The uploader must use the same order, and the
        // block must stay above the morph weights at c81 and c82.
        int32_t K = 95, ACC = NONE;
        // The first contribution creates the accumulator with a mul, which avoids an instruction
        // to clear it. ACC still being NONE after the loops means that no light contributed.
        auto add = [&](int32_t a, int32_t b) {
            if (ACC == NONE) {
                ACC = g.temp();
                g.emit(MUL, ACC, a, b);
            } else {
                g.emit(MAD, ACC, a, b, ACC);
            }
        };
        int32_t zero = sel(reg(RF_C, 57), "x"), half = sel(reg(RF_C, 57), "w");
        // Directional lights in groups of four (one temporary per group).
        for (int done = 0; done < s.dirLights; done += 4) {
            int nd = s.dirLights - done > 4 ? 4 : s.dirLights - done;
            int32_t T = g.temp();
            for (int i = 0; i < nd; i++)
                g.emit(DP3, comp(T, i), NRM, reg(RF_C, K - 2 * i));
            // Packing up to four dot products into one register lets a single max clamp them all,
            // so lights behind the surface add nothing.
            g.emit(MAX, mask(T, nd), mask(T, nd), zero);
            for (int i = 0; i < nd; i++)
                add(comp(T, i), reg(RF_C, K - 2 * i - 1));
            g.release(T);
            K -= 2 * nd;
        }
        for (int p = 0; p < s.pointLights; p++) {
            int32_t E = g.temp(), D = g.temp(), cK = reg(RF_C, K), cA = reg(RF_C, K - 1);
            // E is the vector from the vertex to the light. The dot product is taken before
            // normalizing and then multiplied by the inverse length, which is needed for the
            // attenuation anyway.
            g.emit(SUB, sel(E, "xyz"), cK, POS);
            g.emit(DP3, sel(D, "x"), sel(NRM, "xyz"), sel(E, "xyz"));
            g.emit(MAX, sel(D, "x"), sel(D, "x"), zero);
            g.emit(DP3, sel(E, "x"), sel(E, "xyz"), sel(E, "xyz"));
            g.emit(RSQ, sel(E, "x"), sel(E, "x"));
            g.emit(MUL, sel(D, "x"), sel(D, "x"), sel(E, "x"));
            // Gives 1 / (cA.x + cA.y * distance). With cA = (1, 0.5) and a distance of 2 the
            // factor is 1 / (1 + 1) = 0.5.
            if (s.litAttenuation) {
                g.emit(RCP, sel(E, "x"), sel(E, "x"));
                g.emit(MAD, sel(E, "x"), sel(E, "x"), sel(cA, "y"), sel(cA, "x"));
                g.emit(RCP, sel(E, "x"), sel(E, "x"));
            } else {
                // Gives cA.x / distance + cA.y, held to 0..1. With cA = (10, -1) the light is at
                // full strength up to distance 5, as 10 / 5 - 1 = 1, and reaches zero at 10.
                g.emit(MAD, sel(E, "x"), sel(E, "x"), sel(cA, "x"), sel(cA, "y"));
                g.emit(MAX, sel(E, "x"), sel(E, "x"), zero);
                // v0.w stands in for the constant 1: a three-float input reads its missing w as 1.
                g.emit(MIN, sel(E, "x"), sel(E, "x"), sel(reg(RF_V, 0), "w"));
            }
            g.emit(MUL, sel(D, "x"), sel(D, "x"), sel(E, "x"));
            g.release(E);
            add(sel(D, "x"), reg(RF_C, K - 2));
            g.release(D);
            K -= 3;
        }
        for (int done = 0; done < s.hemiLights; done += 4) {
            int nh = s.hemiLights - done > 4 ? 4 : s.hemiLights - done;
            int32_t T = g.temp();
            for (int i = 0; i < nh; i++)
                g.emit(DP3, comp(T, i), NRM, reg(RF_C, K - 3 * i));
            // With c57.w at 0.5 this maps the dot product from -1..1 to 0..1, without a clamp.
            // Scale and bias come from the same register, so one mad is allowed.
            g.emit(MAD, mask(T, nh), mask(T, nh), half, half);
            for (int i = 0; i < nh; i++) {
                add(reg(RF_C, K - 3 * i - 1), comp(T, i));
                // Multiplying by v0.w, which is 1, turns the helper into a plain add. The light
                // thus gives its third constant in full and its second in proportion to the dot
                // product.
                add(reg(RF_C, K - 3 * i - 2), sel(reg(RF_V, 0), "w"));
            }
            g.release(T);
            K -= 3 * nh;
        }
        // Composition: one constant register per instruction.
        int32_t c68 = reg(RF_C, 68), c69 = reg(RF_C, 69);
        int32_t Q = g.temp();
        // With no light contribution the colour is c68 * c72, and the vertex colour is not read.
        if (ACC == NONE) {
            g.emit(MOV, Q, c68);
            if (s.fade) {
                g.emit(MUL, sel(oD0, "xyz"), Q, c72);
                g.emit(MOV, sel(oD0, "w"), c71);
            } else {
                g.emit(MUL, oD0, Q, c72);
            }
            g.release(Q);
        } else if (s.hasColor) {
            // The vertex colour scales only the light sum; c68 is added unscaled, and c72 then
            // multiplies the total.
            g.emit(MAD, sel(Q, "xyz"), ACC, COL, c68);
            g.release(ACC);
            g.emit(MUL, sel(oD0, "xyz"), Q, c72);
            g.release(Q);
            if (s.fade)
                g.emit(MOV, sel(oD0, "w"), c71);
            else
                g.emit(MUL, sel(oD0, "w"), COL, c72);
        } else {
            // c69 takes the place of the vertex colour. As c69 and c68 are two constants, the sum
            // needs a mul and an add instead of one mad.
            g.emit(MUL, sel(Q, "xyz"), ACC, c69);
            g.release(ACC);
            g.emit(ADD, sel(Q, "xyz"), Q, c68);
            g.emit(MUL, sel(oD0, "xyz"), Q, c72);
            g.release(Q);
            if (s.fade) {
                g.emit(MOV, sel(oD0, "w"), c71);
            } else {
                int32_t Q2 = g.temp();
                // Alpha is c69.w * c72.w, and the copy keeps the two constants out of the same
                // instruction.
                g.emit(MOV, sel(Q2, "w"), c69);
                g.emit(MUL, sel(oD0, "w"), Q2, c72);
                g.release(Q2);
            }
        }
        // Vertex specular.
        if (s.specular && !s.specTexture && !bumpOn) {
            int32_t S = g.temp(), c70 = reg(RF_C, 70);
            // lit expects the diffuse dot in x, the highlight dot in y and the power in w. The
            // same dot product fills x and y here, so z comes out as that value raised to c70.w,
            // or 0 when it is not positive: a dot of 0.5 and a power of 2 give 0.25.
            g.emit(DP3, sel(S, "xy"), NRM, -reg(RF_C, 63));
            g.emit(MOV, sel(S, "w"), sel(c70, "w"));
            g.emit(LIT, S, S);
            g.emit(MUL, reg(RF_OD, 1), sel(S, "z"), c70);
            g.release(S);
        }
    }

    // 8. Texture coordinates of the first set.
    int next = 0;
    if (texCount) {
        if (s.texTransform) {
            int32_t U = g.temp(), c75 = reg(RF_C, 75);
            // Computes u * c75.xy + c75.zw + v * c76.xy, a 2D linear map plus an offset. It is
            // split in two because c75 and c76 may not share an instruction.
            g.emit(MAD, sel(U, "xy"), sel(TEX[0], "x"), sel(c75, "xy"), sel(c75, "zw"));
            g.emit(MAD, sel(reg(RF_OT, 0), "xy"), sel(TEX[0], "y"), reg(RF_C, 76), U);
            g.release(U);
        } else {
            g.emit(MOV, sel(reg(RF_OT, 0), "xy"), TEX[0]);
        }
        // next is the first free texture output. The reflection and specular lookups take their
        // slot from it, so their stage depends on whether a base texture is present.
        next = 1;
    }

    // 9. Tangent-space bump vectors.
    if (bumpOn) {
        int32_t B = g.temp();
        g.normalize(B, NRM, true);
        g.release(NRM);
        NRM = B;
        int32_t R = g.temp(), c80 = reg(RF_C, 80), c63 = reg(RF_C, 63);
        // The two instructions form the cross product tangent x normal in R. A tangent of (1,0,0)
        // and a normal of (0,0,1) give (0,-1,0).
        g.emit(MUL, sel(R, "xyz"), -sel(B, "zxy"), sel(TAN, "yzx"));
        g.emit(MAD, sel(R, "xyz"), -sel(B, "yzx"), sel(TAN, "zxy"), -R);
        int32_t oT2 = reg(RF_OT, 2), oT3 = reg(RF_OT, 3);
        // Expresses c80 in the basis R, tangent, normal. Bump mapping claims oT1 to oT3, which is
        // why the reflection and specular lookup steps are skipped when it is on.
        g.emit(DP3, sel(oT2, "x"), R, c80);
        g.emit(DP3, sel(oT2, "y"), TAN, c80);
        g.emit(DP3, sel(oT2, "z"), B, c80);
        if (s.specular) {
            g.emit(DP3, sel(oT3, "x"), R, -c63);
            g.emit(DP3, sel(oT3, "y"), TAN, -c63);
            g.emit(DP3, sel(oT3, "z"), B, -c63);
        }
        // The second texture set feeds this stage if there is one, then the first; with neither, a
        // constant is written so that the output is still defined.
        int32_t tex1 = texCount > 1 ? TEX[1] : texCount ? TEX[0] : sel(reg(RF_C, 57), "x");
        g.emit(MOV, sel(reg(RF_OT, 1), "xy"), tex1);
        g.release(R);
    }

    // 10. Sphere-map reflection coordinates.
    if (s.envMap && !bumpOn) {
        int32_t A = g.temp(), Bv = g.temp(), C = g.temp();
        // A is the unit vector from the vertex towards c62.
        g.emit(ADD, A, reg(RF_C, 62), -POS);
        g.normalize(A, A, false);
        int32_t D = g.temp();
        g.emit(M3X3, D, NRM, reg(RF_C, 64));
        // This and the next three lines build 2 (D.A) D - A, the reflection of A about the normal;
        // the add of C to itself does the doubling.
        g.emit(DP3, C, D, A);
        g.emit(MUL, sel(C, "xyz"), D, C);
        g.emit(ADD, sel(C, "xyz"), C, C);
        g.emit(ADD, sel(C, "xyz"), C, -A);
        g.release(D);
        g.release(A);
        g.emit(M3X3, Bv, C, reg(RF_C, 77));
        int32_t half = sel(reg(RF_C, 57), "w");
        // With c57.w at 0.5 this is (1 - z) / 2, whose inverse root scales x and y. A vector of
        // (0,0,-1) gives x = y = 0, so the lookup lands on c57.w, the middle of the map.
        g.emit(MAD, sel(C, "x"), -sel(Bv, "z"), half, half);
        g.emit(RSQ, sel(C, "x"), sel(C, "x"));
        g.emit(MUL, sel(C, "xy"), Bv, sel(C, "x"));
        g.emit(MAD, sel(reg(RF_OT, next), "xy"), C, sel(reg(RF_C, 57), "y"), half);
        g.release(Bv);
        g.release(C);
        next++;
    }

    // 11. Specular lookup coordinates.
    if (s.specTexture && !bumpOn && next < 4) {
        // The dp4 below adds the w of c73 and c74 as an offset, which needs a normal with w = 1. A
        // vertex input has that already, but a temporary was written in xyz only.
        if (Gen::isTemp(NRM))
            g.emit(MOV, sel(NRM, "w"), sel(reg(RF_V, 0), "w"));
        g.emit(DP4, sel(reg(RF_OT, next), "x"), NRM, reg(RF_C, 73));
        g.emit(DP4, sel(reg(RF_OT, next), "y"), NRM, reg(RF_C, 74));
    }

    if (exhausted)
        *exhausted = g.exhausted;
    if (g.text.size() + 1 > cap)
        return -1;
    memcpy(out, g.text.c_str(), g.text.size() + 1);
    return (int32_t)g.text.size();
}

// ---------------------------------------------------------------------------
// Assembly and the cache

uint32_t gfxVsAssemble(const uint32_t *decl, const char *text, uint32_t length)
{
    GdDevice *dev = r3dDevice();
    if (!dev)
        return 0;
    uint32_t usage = gfxRenderCaps.hwVertexShaders ? 0 : 1;   // 1: software processing
    uint32_t handle = 0;
    GdResult r = dev->createVertexShader(decl, text, length, usage, &handle);
    if (gdFailed(r))
        return 0;   // the debug hook of the old program printed the text here; it was empty
    return handle;
}

// Returns 0 when generating or assembling fails, the same value that the cache treats as not
// built.
uint32_t gfxVsBuild(const GfxVsState *s)
{
    std::string buf(GFX_VS_TEXT_MAX, '\0');
    uint32_t decl[GFX_VS_DECL_MAX];
    int32_t n = gfxVsGenerate(s, buf.data(), GFX_VS_TEXT_MAX, decl, nullptr);
    if (n < 0)
        return 0;
    return gfxVsAssemble(decl, buf.data(), (uint32_t)n);
}

// The cache is keyed by every field the text depends on, so two states that
// the family keys would merge (texture sets, vertex colours of shadow kinds,
// the light set of kind 5) never share a shader.
static uint64_t gfxVsFullKey(const GfxVsState *s)
{
    uint64_t k = 0;
    // Each value is cut to its width, so a field must stay within its bits: a boneCount of 9 would
    // be stored as 1 and collide. The widths add up to 36 of 64 bits. A new state field that
    // changes the text must be added here.
    auto put = [&](uint32_t v, uint32_t bits) { k = k << bits | (v & ((1u << bits) - 1)); };
    put(s->kind, 3);
    put(s->hasWeights, 1);
    put(s->boneCount, 3);
    put(s->morphCount, 4);
    put(s->hasNormal, 1);
    put(s->hasTangent, 1);
    put(s->hasColor, 1);
    put(s->texCount, 2);
    put(s->texTransform, 1);
    put(s->fade, 1);
    put(s->envMap, 1);
    put(s->dirLights, 3);
    put(s->pointLights, 2);
    put(s->hemiLights, 3);
    put(s->spotLights, 2);
    put(s->bumpLights, 2);
    put(s->specular, 1);
    put(s->specTexture, 1);
    put(s->shadowDirectional, 1);
    put(s->fogOut, 1);
    put(s->litAttenuation, 1);
    return k;
}

static std::unordered_map<uint64_t, uint32_t> gfxVsCache;
// gfxVsBuilt counts attempts, failed ones included. gfxVsLast is the handle last set by
// gfxVsSelect, with 0 for none.
static uint32_t gfxVsBuilt, gfxVsLast;

void gfxVsCacheClear()
{
    gfxVsCache.clear();
    gfxVsBuilt = 0;
    gfxVsLast = 0;
}

uint32_t gfxVsCacheBuilds() { return gfxVsBuilt; }
uint32_t gfxVsCurrent() { return gfxVsLast; }
// Makes the next gfxVsSelect set its shader even if the handle is unchanged; needed once other
// code has put a different shader on the device.
void r3dVsForget() { gfxVsLast = 0; }

void gfxVsSelect()
{
    GdDevice *dev = r3dDevice();
    if (!dev)
        return;
    uint64_t key = gfxVsFullKey(&gfxVs);
    // A new key is inserted with handle 0. The reference stays valid during the build, because
    // building does not touch the map.
    uint32_t &h = gfxVsCache[key];
    if (!h) {
        h = gfxVsBuild(&gfxVs);
        gfxVsBuilt++;
    }
    if (!h) {
        // Failed builds stay empty and are tried again next time.
        dev->setVertexShader(GD_FVF_XYZ);
        gfxVsLast = 0;
        return;
    }
    if (h != gfxVsLast) {
        dev->setVertexShader(h);
        gfxVsLast = h;
    }
}

// ---------------------------------------------------------------------------
// Family keys: mixed-radix numbers over the fields each family depends on,
// B = hasWeights + boneCount and the morph count first in all of them.

int32_t gfxVsFamily(const GfxVsState *s)
{
    // Kind 5 falls into family 0 and kind 6 shares family 3, so the kind cannot be fully recovered
    // from a family and key.
    switch (s->kind) {
    case 1: return 1;
    case 2: return 2;
    case 3: case 6: return 3;
    case 4: return 4;
    default: return 0;
    }
}

namespace {
// Radices per family, in key order.
const uint32_t famRadix[GFX_VS_FAMILIES][10] = {
    {9, 9, 3, 2, 2, 2, 2, 0},                 // B, morph, env (2 = no normal), tangent, texTransform, colour, fade
    {9, 9, 3, 4, 2, 2, 2, 2, 2, 2},           // B, morph, bump, dir, hemi, point, env, texTransform, colour, fade
    {9, 9, 4, 2, 2, 5, 2, 2, 2, 2},           // B, morph, dir, hemi, point, spec, texTransform, colour, env, fade
    {9, 9, 0},                                // B, morph
    {9, 9, 2, 0},                             // B, morph, directional shadow
};
// A zero ends a short row. The bound of 10 is needed because the rows of families 1 and 2 are full
// and have no terminator.
uint32_t radixCount(int32_t f)
{
    uint32_t n = 0;
    while (n < 10 && famRadix[f][n])
        n++;
    return n;
}
}  // namespace

// The product of the radices: family 4 has 9 * 9 * 2 = 162 keys. Valid keys run from 0 to one less
// than this.
uint32_t gfxVsFamilyKeyCount(int32_t family)
{
    if (family < 0 || family >= GFX_VS_FAMILIES)
        return 0;
    uint32_t n = 1;
    for (uint32_t i = 0; i < radixCount(family); i++)
        n *= famRadix[family][i];
    return n;
}

// The digits must be in the same order as the family's row in famRadix, and gfxVsStateFromKey must
// undo the same coding.
static void gfxVsDigits(const GfxVsState *s, int32_t f, uint32_t d[10])
{
    d[0] = (uint32_t)s->hasWeights + s->boneCount;
    d[1] = s->morphCount;
    switch (f) {
    case 0:
        d[2] = s->hasNormal ? s->envMap : 2;
        d[3] = s->hasTangent; d[4] = s->texTransform; d[5] = s->hasColor; d[6] = s->fade;
        break;
    case 1:
        // 0 is no tangent, 1 a tangent without bump lights and 2 a tangent with them; larger
        // results are held to 2 by gfxVsFamilyKey.
        d[2] = s->hasTangent ? s->bumpLights + 1u : 0u;
        d[3] = s->dirLights; d[4] = s->hemiLights; d[5] = s->pointLights; d[6] = s->envMap;
        d[7] = s->texTransform; d[8] = s->hasColor; d[9] = s->fade;
        break;
    case 2:
        d[2] = s->dirLights; d[3] = s->hemiLights; d[4] = s->pointLights;
        // Five cases in one digit: bit 0 is the specular texture and 2 adds a tangent, while 4
        // means tangent with bump lights, where the specular texture is not recorded.
        d[5] = s->hasTangent && s->bumpLights ? 4u : s->hasTangent ? s->specTexture + 2u : s->specTexture;
        d[6] = s->texTransform; d[7] = s->hasColor; d[8] = s->envMap; d[9] = s->fade;
        break;
    case 4:
        d[2] = s->shadowDirectional;
        break;
    }
}

// The first digit is the most significant, and a digit beyond its radix is held to the largest
// value. In family 4, weights with two bones (B = 3), one morph target and a directional shadow
// give (3 * 9 + 1) * 2 + 1 = 57.
uint32_t gfxVsFamilyKey(const GfxVsState *s)
{
    int32_t f = gfxVsFamily(s);
    uint32_t d[10] = {};
    gfxVsDigits(s, f, d);
    uint32_t k = 0;
    for (uint32_t i = 0; i < radixCount(f); i++)
        k = k * famRadix[f][i] + (d[i] < famRadix[f][i] ? d[i] : famRadix[f][i] - 1);
    return k;
}

// Fields outside a family's key take the values a textured, normal-carrying
// format gives: one texture set (two with a tangent, for the detail stage).
void gfxVsStateFromKey(int32_t f, uint32_t key, GfxVsState *o)
{
    uint32_t n = radixCount(f), d[10] = {};
    // Digits come off from the last to the first. Key 57 of family 4 gives 57 % 2 = 1, then 28 % 9
    // = 1, then 3.
    for (int32_t i = (int32_t)n - 1; i >= 0; i--) {
        d[i] = key % famRadix[f][i];
        key /= famRadix[f][i];
    }
    *o = GfxVsState{};
    o->fogOut = 1;
    o->litAttenuation = 1;
    o->hasNormal = 1;
    o->texCount = 1;
    // B is only a sum, so the split is a convention: 1 means one bone without weights, and from 2
    // upwards one unit is the weights. B = 3 becomes weights with two bones.
    o->hasWeights = d[0] > 1;
    o->boneCount = (uint8_t)(d[0] - o->hasWeights);
    o->morphCount = (uint8_t)d[1];
    static const uint8_t kinds[GFX_VS_FAMILIES] = {0, 1, 2, 3, 4};
    o->kind = kinds[f];
    switch (f) {
    case 0:
        o->hasNormal = d[2] != 2;
        o->envMap = d[2] == 1;
        o->hasTangent = (uint8_t)d[3];
        o->texTransform = (uint8_t)d[4];
        o->hasColor = (uint8_t)d[5];
        o->fade = (uint8_t)d[6];
        break;
    case 1:
        o->hasTangent = d[2] > 0;
        o->bumpLights = d[2] > 1;
        o->dirLights = (uint8_t)d[3]; o->hemiLights = (uint8_t)d[4]; o->pointLights = (uint8_t)d[5];
        o->envMap = (uint8_t)d[6];
        o->texTransform = (uint8_t)d[7];
        o->hasColor = (uint8_t)d[8];
        o->fade = (uint8_t)d[9];
        break;
    case 2:
        o->specular = 1;
        o->dirLights = (uint8_t)d[2]; o->hemiLights = (uint8_t)d[3]; o->pointLights = (uint8_t)d[4];
        o->hasTangent = d[5] >= 2;
        o->bumpLights = d[5] == 4;
        o->specTexture = d[5] == 1 || d[5] == 3;
        o->texTransform = (uint8_t)d[6];
        o->hasColor = (uint8_t)d[7];
        o->envMap = (uint8_t)d[8];
        o->fade = (uint8_t)d[9];
        break;
    case 4:
        o->shadowDirectional = (uint8_t)d[2];
        break;
    }
    if (o->hasTangent)
        o->texCount = 2;
}
