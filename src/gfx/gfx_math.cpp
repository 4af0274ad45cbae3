// Math helpers in the platform library's conventions (row vectors, v' = v M;
// the quaternion product "q1 then q2"), the shadow-plane matrix, the
// ray-triangle test, screen capture, model vertex remapping and the file shim.
#include "gfx/gfx_local.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "plat/plat_sys.h"

// Provides matrix, vector and quaternion arithmetic for the renderer, along with screen readback,
// in-place editing of model vertices and file access by integer handle. The arithmetic keeps no
// state, and its matrix and quaternion results are complete before they are stored, so an output
// may also be an input. Camera matrices are built from a basis of unit vectors and then inverted
// as a rigid motion, while quaternion rotation goes through the same product that chains
// rotations. Functions that can fail report it by their return value, except the screen readback,
// which leaves the caller's buffer as it was.
void gfxMatrixIdentity(GdMatrix *out)
{
    memset(out, 0, sizeof *out);
    for (int i = 0; i < 4; i++)
        out->m[i][i] = 1;
}

void gfxMatrixMultiply(GdMatrix *out, const GdMatrix *a, const GdMatrix *b)
{
    // With row vectors the product applies a first and b second. The sum is gathered in a local,
    // because writing straight to out would spoil a or b when one of them is the output.
    GdMatrix r;
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            r.m[i][j] = a->m[i][0] * b->m[0][j] + a->m[i][1] * b->m[1][j] + a->m[i][2] * b->m[2][j] +
                        a->m[i][3] * b->m[3][j];
    *out = r;
}

int32_t gfxMatrixInverse(GdMatrix *out, const GdMatrix *src)
{
    // Gauss-Jordan with partial pivoting, in double.
    double a[4][8];
    // The left half starts as the source and the right half as the identity. The row steps that
    // turn the left half into the identity turn the right half into the inverse.
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) {
            a[i][j] = src->m[i][j];
            a[i][j + 4] = i == j;
        }
    for (int c = 0; c < 4; c++) {
        int p = c;
        // Taking the largest entry of the column as pivot limits rounding errors and steps round a
        // zero on the diagonal, as in a matrix that swaps two axes.
        for (int r = c + 1; r < 4; r++)
            if (std::fabs(a[r][c]) > std::fabs(a[p][c]))
                p = r;
        // No usable pivot means the matrix has no inverse; out is then left untouched. The limit
        // is absolute, so a matrix scaled down to extremely small entries is refused too.
        if (std::fabs(a[p][c]) < 1e-12)
            return 0;
        if (p != c)
            for (int j = 0; j < 8; j++)
                std::swap(a[p][j], a[c][j]);
        double inv = 1.0 / a[c][c];
        for (int j = 0; j < 8; j++)
            a[c][j] *= inv;
        // Rows above the pivot are cleared as well as those below, so no back substitution is
        // needed afterwards.
        for (int r = 0; r < 4; r++) {
            if (r == c)
                continue;
            double f = a[r][c];
            for (int j = 0; j < 8; j++)
                a[r][j] -= f * a[c][j];
        }
    }
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            out->m[i][j] = (float)a[i][j + 4];
    return 1;
}

// Valid for a rotation plus a translation, without scale or projection: the transpose then undoes
// the rotation, and the translation is negated and turned back. An unrotated matrix that moves by
// (5, 0, 0) yields one that moves by (-5, 0, 0).
void gfxMatrixRigidInverse(GdMatrix *out, const GdMatrix *m)
{
    GdMatrix r{};
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            r.m[i][j] = m->m[j][i];
    for (int j = 0; j < 3; j++)
        r.m[3][j] = -(m->m[3][0] * r.m[0][j] + m->m[3][1] * r.m[1][j] + m->m[3][2] * r.m[2][j]);
    r.m[3][3] = 1;
    *out = r;
}

// Turns axis a towards axis b. For a = 0, b = 1 and a quarter turn, (1, 0, 0) becomes (0, 1, 0).
// The order matters: the Y rotation passes 2, 0 so that z turns towards x, and swapping them would
// reverse its direction.
static void gfxRotation(GdMatrix *out, float angle, int a, int b)
{
    gfxMatrixIdentity(out);
    float c = std::cos(angle), s = std::sin(angle);
    out->m[a][a] = c;
    out->m[a][b] = s;
    out->m[b][a] = -s;
    out->m[b][b] = c;
}

void gfxMatrixRotationX(GdMatrix *out, float angle) { gfxRotation(out, angle, 1, 2); }
void gfxMatrixRotationY(GdMatrix *out, float angle) { gfxRotation(out, angle, 2, 0); }
void gfxMatrixRotationZ(GdMatrix *out, float angle) { gfxRotation(out, angle, 0, 1); }

void gfxVec4Transform(float out[4], const float v[4], const GdMatrix *m)
{
    float r[4];
    for (int j = 0; j < 4; j++)
        r[j] = v[0] * m->m[0][j] + v[1] * m->m[1][j] + v[2] * m->m[2][j] + v[3] * m->m[3][j];
    memcpy(out, r, sizeof r);
}

// Hamilton product a * b.
static GfxQuat gfxHamilton(const GfxQuat &a, const GfxQuat &b)
{
    return GfxQuat{a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                   a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                   a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
                   a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// The Hamilton product applies its right factor first, so the operands are swapped to make q1 the
// first rotation.
void gfxQuatMultiply(GfxQuat *out, const GfxQuat *q1, const GfxQuat *q2)
{
    *out = gfxHamilton(*q2, *q1);
}

static GfxVec3 gfxCross(const GfxVec3 &a, const GfxVec3 &b)
{
    return GfxVec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

static float gfxDot(const GfxVec3 &a, const GfxVec3 &b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// A vector of length 0 comes back unchanged instead of being divided by 0.
static GfxVec3 gfxNormalise(const GfxVec3 &v)
{
    float len = std::sqrt(gfxDot(v, v));
    return len > 0 ? GfxVec3{v.x / len, v.y / len, v.z / len} : v;
}

// Both vectors must have unit length, since their dot product is used directly as the cosine of
// the angle.
void gfxQuatShortestArc(GfxQuat *out, const GfxVec3 *a, const GfxVec3 *b)
{
    float c = gfxDot(*a, *b);
    if (c > 0.99999f) {
        *out = GfxQuat{0, 0, 0, 1};
        return;
    }
    if (c < -0.99999f) {
        // Opposite vectors have no single shortest arc, so any axis at right angles to a will do.
        // This one is a crossed with the x axis and vanishes when a lies along x; the fallback
        // crosses with y instead. The w of 0 makes it a half turn.
        GfxVec3 axis{0, a->z, -a->y};
        if (std::sqrt(gfxDot(axis, axis)) < 0.00001f)
            axis = GfxVec3{-a->z, 0, a->x};
        axis = gfxNormalise(axis);
        *out = GfxQuat{axis.x, axis.y, axis.z, 0};
        return;
    }
    GfxVec3 axis = gfxNormalise(gfxCross(*a, *b));
    // The half-angle formulas give sine and cosine without an arc cosine. At a right angle c is 0
    // and both come to about 0.7071.
    float s = std::sqrt((1 - c) / 2);
    *out = GfxQuat{axis.x * s, axis.y * s, axis.z * s, std::sqrt((1 + c) / 2)};
}

void gfxQuatRotateVec(GfxVec3 *out, const GfxQuat *q, const GfxVec3 *v)
{
    // Computes q * p * conj(q) with the vector as a quaternion of w = 0. The conjugate equals the
    // inverse just for unit q; a q of length 2 would also scale the vector by 4.
    GfxQuat p{v->x, v->y, v->z, 0}, conj{-q->x, -q->y, -q->z, q->w}, t, r;
    gfxQuatMultiply(&t, &p, q);
    gfxQuatMultiply(&r, &conj, &t);
    *out = GfxVec3{r.x, r.y, r.z};
}

// Angles are in radians. The result equals turning about x first, then y, then z, so the order of
// the three cannot be exchanged.
void gfxQuatFromEuler(GfxQuat *out, const GfxVec3 *angles)
{
    float cx = std::cos(angles->x / 2), sx = std::sin(angles->x / 2);
    float cy = std::cos(angles->y / 2), sy = std::sin(angles->y / 2);
    float cz = std::cos(angles->z / 2), sz = std::sin(angles->z / 2);
    out->x = cy * cz * sx - cx * sz * sy;
    out->y = sy * cz * cx + sx * cy * sz;
    out->z = sz * cy * cx - sx * cz * sy;
    out->w = sx * sz * sy + cx * cy * cz;
}

static void gfxQuatNormalise(GfxQuat *q)
{
    float len = std::sqrt(q->x * q->x + q->y * q->y + q->z * q->z + q->w * q->w);
    if (len > 0) {
        q->x /= len;
        q->y /= len;
        q->z /= len;
        q->w /= len;
    }
}

void gfxQuatNlerp(GfxQuat *out, const GfxQuat *q0, const GfxQuat *q1, float t)
{
    GfxQuat b = *q1;
    // q and -q are the same rotation; flipping one of them when the dot product is negative makes
    // the blend take the shorter way.
    if (q0->x * b.x + q0->y * b.y + q0->z * b.z + q0->w * b.w < 0)
        b = GfxQuat{-b.x, -b.y, -b.z, -b.w};
    *out = GfxQuat{q0->x + t * (b.x - q0->x), q0->y + t * (b.y - q0->y), q0->z + t * (b.z - q0->z),
                   q0->w + t * (b.w - q0->w)};
    gfxQuatNormalise(out);
}

void gfxQuatSlerp(GfxQuat *out, const GfxQuat *q0, const GfxQuat *q1, float t)
{
    float d = q0->x * q1->x + q0->y * q1->y + q0->z * q1->z + q0->w * q1->w;
    float sign = 1;
    if (d < 0) {
        d = -d;
        sign = -1;
    }
    float k0, k1;
    // Close to each other the two are blended linearly, since the sine would go to 0 and rounding
    // could push d above 1, where acos has no value. At d = 0 and t = 0.5 both weights of the
    // other branch are about 0.7071.
    if (1 - d > 0.001f) {
        float theta = std::acos(d), s = std::sin(theta);
        k0 = std::sin((1 - t) * theta) / s;
        k1 = std::sin(t * theta) / s;
    } else {
        k0 = 1 - t;
        k1 = t;
    }
    // The sign that was taken off d goes onto the second weight, which gives the shorter way
    // without altering q1.
    k1 *= sign;
    *out = GfxQuat{k0 * q0->x + k1 * q1->x, k0 * q0->y + k1 * q1->y, k0 * q0->z + k1 * q1->z, k0 * q0->w + k1 * q1->w};
}

float gfxClampFloat(float x, float low, float high)
{
    // A NaN fails both comparisons and is passed through.
    return x < low ? low : (x > high ? high : x);
}

void gfxCopyVec4(void *dst, const void *src)
{
    memmove(dst, src, 16);
}

void gfxBasisMatrix(GdMatrix *out, const GfxVec3 *position, const GfxVec3 *forward, const GfxVec3 *up)
{
    // Up need not be at right angles to forward, because r1 is rebuilt from the other two axes. It
    // must not be parallel to it, though: the cross product and with it r0 and r1 would be zero.
    // The rows place the camera in the world, and the inverse then takes the world into the
    // camera's space.
    GfxVec3 r0 = gfxNormalise(gfxCross(*up, *forward));
    GfxVec3 r2 = gfxNormalise(*forward);
    GfxVec3 r1 = gfxCross(r2, r0);
    GdMatrix b = {{{r0.x, r0.y, r0.z, 0}, {r1.x, r1.y, r1.z, 0}, {r2.x, r2.y, r2.z, 0},
                   {position->x, position->y, position->z, 1}}};
    gfxMatrixRigidInverse(out, &b);
}

void gfxLookAtDir(GdMatrix *out, const GfxVec3 *eye, const GfxVec3 *direction, const GfxVec3 *up)
{
    gfxBasisMatrix(out, eye, direction, up);
}

// Flattens points onto the plane P . x = 1, which therefore cannot pass through the origin. With
// central set, d is the light's position and the result needs the divide by w; otherwise d is the
// direction of the light and must not run along the plane, as pd would be 0.
void gfxShadowMatrix(GdMatrix *out, const GfxVec3 *d, float px, float py, float pz, int32_t central)
{
    const float P[3] = {px, py, pz}, D[3] = {d->x, d->y, d->z};
    float pd = px * d->x + py * d->y + pz * d->z;
    GdMatrix m{};
    if (central) {
        for (int i = 0; i < 3; i++) {
            for (int j = 0; j < 3; j++)
                m.m[i][j] = (i == j ? 1 - pd : 0) + P[i] * D[j];
            m.m[3][i] = -D[i];
            m.m[i][3] = P[i];
        }
        m.m[3][3] = -pd;
    } else {
        // For the plane y = 2, P is (0, 0.5, 0). With d = (0, -1, 0), pd is -0.5 and the point (3,
        // 5, 0) lands on (3, 2, 0).
        for (int i = 0; i < 3; i++) {
            for (int j = 0; j < 3; j++)
                m.m[i][j] = (i == j ? 1.0f : 0.0f) - P[i] * D[j] / pd;
            m.m[3][i] = D[i] / pd;
        }
        m.m[3][3] = 1;
        // For a plane of constant y the whole y column cancels out. The tiny entry keeps that
        // column from being all zero, at the cost of a shift far below visible size.
        if (std::fabs(m.m[0][1]) < 1e-8f && std::fabs(m.m[1][1]) < 1e-8f && std::fabs(m.m[2][1]) < 1e-8f)
            m.m[1][1] = 1e-8f;
    }
    *out = m;
}

int32_t gfxRayTriangle(const GfxVec3 *origin, const GfxVec3 *dir, const GfxVec3 *p0, const GfxVec3 *p1,
                       const GfxVec3 *p2, float *u, float *v, float *t)
{
    GfxVec3 e1{p1->x - p0->x, p1->y - p0->y, p1->z - p0->z};
    GfxVec3 e2{p2->x - p0->x, p2->y - p0->y, p2->z - p0->z};
    GfxVec3 p = gfxCross(*dir, e2);
    float det = gfxDot(e1, p);
    // A determinant near 0 means the ray runs along the triangle's plane. Its sign is not tested,
    // so both faces are hit. The limit is absolute and the determinant grows with the triangle's
    // area: legs of 0.001 met head-on give 0.000001 and count as a miss.
    if (std::fabs(det) < 0.00001f)
        return 0;
    GfxVec3 s{origin->x - p0->x, origin->y - p0->y, origin->z - p0->z};
    float uu = gfxDot(s, p) / det;
    if (uu < 0 || uu > 1)
        return 0;
    GfxVec3 q = gfxCross(s, e1);
    float vv = gfxDot(*dir, q) / det;
    if (vv < 0 || uu + vv > 1)
        return 0;
    // u and v are the weights of p1 and p2, and t counts in lengths of dir. They are written
    // before the last test, so a triangle behind the origin returns 0 with all three filled in,
    // while the earlier misses leave them alone.
    if (u)
        *u = uu;
    if (v)
        *v = vv;
    float tt = gfxDot(e2, q) / det;
    if (t)
        *t = tt;
    return tt >= 0;
}

// The rectangle is x, y, width, height on the 512 x 448 screen, and pixels must have room for
// width * height * 4 bytes. The stretch brings the target's own resolution down or up to that
// size.
void gfxCaptureScreenRect(uint8_t *pixels, const float rect[4])
{
    GdDevice *dev = gfxDevice();
    if (!dev)
        return;
    float sx = (float)gfxFrameTargetWidth() / 512.0f, sy = (float)gfxFrameTargetHeight() / 448.0f;
    uint32_t width = (uint32_t)rect[2], height = (uint32_t)rect[3];
    GdSurface *image = nullptr, *source = nullptr;
    if (gdFailed(dev->createImageSurface(width, height, GD_FMT_A8R8G8B8, &image)))
        return;
    GdRect src = {(int32_t)((rect[0] + 0.5f) * sx + 0.5f), (int32_t)((rect[1] + 0.5f) * sy + 0.5f),
                  (int32_t)((rect[0] + rect[2] + 0.5f) * sx), (int32_t)((rect[1] + rect[3] + 0.5f) * sy)};
    GdLockedRect lr;
    if (!gdFailed(dev->getRenderTarget(&source)) && !gdFailed(dev->stretchSurface(source, &src, image)) &&
        !gdFailed(dev->lockSurface(image, &lr, GD_LOCK_READONLY))) {
        for (uint32_t r = 0; r < height; r++) {
            // Rows in the locked surface are pitch bytes apart, which may be more than width * 4;
            // the output is packed without gaps.
            const uint8_t *row = (const uint8_t *)lr.bits + (size_t)r * lr.pitch;
            for (uint32_t i = 0; i < width; i++) {
                uint8_t *px = pixels + ((size_t)r * width + i) * 4;
                // A8R8G8B8 lies in memory as blue, green, red, alpha, so red and blue change
                // places. The surface's alpha is dropped for a constant.
                px[0] = row[i * 4 + 2];
                px[1] = row[i * 4 + 1];
                px[2] = row[i * 4 + 0];
                px[3] = 128;
            }
        }
        dev->unlockSurface(image);
    }
    gdRelease(source);
    gdRelease(image);
}

// The image's offsets are checked against its size before any read.  The
// block table is a uint16 count padded to 4 bytes, then 32-bit offsets.
// x 16, truncated to an integer, then to 16 bits; false when a coordinate
// (from the model file) has no integer value, which the conversion cannot
// take: such a vertex matches no position.
static bool remapKey(const float xyz[3], int16_t key[3])
{
    for (int c = 0; c < 3; c++) {
        float v = xyz[c] * 16;
        // The test is written as a negated range so that a NaN, which fails every comparison, is
        // turned away as well.
        if (!(v > -2147483648.0f && v < 2147483648.0f))
            return false;
        key[c] = (int16_t)(int32_t)v;
    }
    return true;
}

// Moves each vertex whose position matches a from triple to the to triple of the same index, both
// in sixteenths of a unit. The return value counts the blocks walked, including those where no
// vertex matched.
int32_t gfxModelRemapVertices(uint8_t *model, uint32_t size, const int16_t *from, const int16_t *to, int32_t count)
{
    if (from == to || !model || size < 20)
        return 0;
    // Values are copied out bytewise because the offsets in the image need not be aligned for the
    // type.
    auto u16 = [&](uint32_t at) { uint16_t v; memcpy(&v, model + at, 2); return v; };
    auto u32 = [&](uint32_t at) { uint32_t v; memcpy(&v, model + at, 4); return v; };
    uint32_t table = u32(16);
    // Subtracting from size avoids the wrap that table + 4 could have in 32 bits; the sums further
    // down are done in 64 bits for the same reason.
    if (table > size || size - table < 4)
        return 0;
    uint32_t blocks = u16(table);
    if ((uint64_t)table + 4 + 4ull * blocks > size)
        return 0;
    int32_t done = 0;
    for (uint32_t b = 0; b < blocks; b++) {
        // Block offsets count from the table, not from the start of the image. A block that does
        // not fit is skipped, and the rest are still handled.
        uint64_t block = (uint64_t)table + u32(table + 4 + 4 * b);
        if (block + 8 > size)
            continue;
        uint32_t n = u16((uint32_t)block), stride = u16((uint32_t)block + 2);
        if (stride < 12 || block + 8 + (uint64_t)n * stride > size)
            continue;   // stride 0 marks a skipped block; a short one cannot hold x, y, z
        done++;
        for (uint32_t i = 0; i < n; i++) {
            uint8_t *vp = model + block + 8 + (uint64_t)i * stride;
            float xyz[3];
            memcpy(xyz, vp, 12);
            // The order of the entries matters: with A to B followed by B to C, a vertex at A ends
            // at C.
            for (int32_t k = 0; k < count; k++) {
                const int16_t *f = from + 3 * k;
                int16_t key[3];   // from the position as moved by the entries before
                if (remapKey(xyz, key) && key[0] == f[0] && key[1] == f[1] && key[2] == f[2]) {
                    for (int c = 0; c < 3; c++)
                        xyz[c] = to[3 * k + c] / 16.0f;
                }
            }
            memcpy(vp, xyz, 12);
        }
    }
    return done;
}

// ---------------------------------------------------------------------------
// File shim: console-style handles on C streams (null stream = -1, and the
// address -1 = handle 0).

static intptr_t gfxHandleOf(FILE *f)
{
    if (!f)
        return -1;
    intptr_t v = (intptr_t)f;
    return v == -1 ? 0 : v;
}

static FILE *gfxStreamOf(intptr_t h)
{
    if (h == -1)
        return nullptr;
    // Handle 0 turns into the address -1, which the functions below refuse. An open without access
    // bits returns 0, so using that result fails with -1 instead of reaching a stream.
    return (FILE *)(h == 0 ? -1 : h);
}

intptr_t gfxFileOpen(const char *path, uint32_t flags)
{
    // Drops a device prefix up to the first colon: "disc:data/a.bin" opens "data/a.bin".
    const char *colon = strchr(path, ':');
    if (colon)
        path = colon + 1;
    const char *mode;
    switch (flags & 3) {
    case 1: mode = "rb"; break;
    case 2: mode = "wb"; break;
    // For reading and writing, flag 0x200 creates or empties the file; without it the file must
    // exist and its contents are kept.
    case 3: mode = (flags & 0x200) ? "w+b" : "r+b"; break;
    default: return 0;
    }
    // A file only read is opened so that a pipe in its place cannot block.
    FILE *f = (flags & 3) == 1 ? platFopenRegular(path) : fopen(path, mode);
    if (!f)
        return -1;
    // The stream is left at its end, so the caller must seek before reading.
    fseek(f, 0, SEEK_END);
    return gfxHandleOf(f);
}

// Returns the new position, so an offset of 0 from the end (whence 2) gives the file's size. A
// whence other than 1 or 2 counts from the start.
int64_t gfxFileSeek(intptr_t handle, int64_t offset, int32_t whence)
{
    FILE *f = gfxStreamOf(handle);
    if (!f || f == (FILE *)-1)
        return -1;
    int w = whence == 1 ? SEEK_CUR : whence == 2 ? SEEK_END : SEEK_SET;
    if (fseeko(f, (off_t)offset, w) != 0)
        return -1;
    return (int64_t)ftello(f);
}

int32_t gfxFileRead(intptr_t handle, void *buffer, uint32_t n)
{
    FILE *f = gfxStreamOf(handle);
    if (!f || f == (FILE *)-1)
        return -1;
    // Success means all n bytes arrived. With 10 bytes left and n = 16 the result is -1, although
    // those 10 are in the buffer and the position has moved.
    return fread(buffer, 1, n, f) == n ? 0 : -1;
}

int32_t gfxFileClose(intptr_t handle)
{
    FILE *f = gfxStreamOf(handle);
    if (!f || f == (FILE *)-1)
        return -1;
    // The handle is spent even when this returns -1, which can mean that buffered writes did not
    // reach the file.
    return fclose(f) == 0 ? 0 : -1;
}
