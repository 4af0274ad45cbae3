// Matrix helpers.  The elementary rotations are the platform's usual ones
// for row vectors: Rx = [1 0 0; 0 c s; 0 -s c], Ry = [c 0 -s; 0 1 0; s 0 c],
// Rz = [c s 0; -s c 0; 0 0 1].  Sines come from the deterministic motSinD.
#include "prg/motion/matrix.h"

#include <cstring>

#include "prg/motion/pose.h"

namespace {

// One matrix shared by all callers, all zeros rather than identity until mdlSetWorkMatrix first
// runs.
MotMatrix g_work;

// Only the four sine and cosine cells differ from identity, so the identity fill must come first.
// At a quarter turn, row vector (0, 1, 0) becomes (0, 0, 1).
void rotX(float a, MotMatrix *o)
{
    float c = float(motCosD(a)), s = float(motSinD(a));
    motMatrixIdentity(o);
    o->m[1][1] = c, o->m[1][2] = s, o->m[2][1] = -s, o->m[2][2] = c;
}

void rotY(float a, MotMatrix *o)
{
    float c = float(motCosD(a)), s = float(motSinD(a));
    motMatrixIdentity(o);
    o->m[0][0] = c, o->m[0][2] = -s, o->m[2][0] = s, o->m[2][2] = c;
}

void rotZ(float a, MotMatrix *o)
{
    float c = float(motCosD(a)), s = float(motSinD(a));
    motMatrixIdentity(o);
    o->m[0][0] = c, o->m[0][1] = s, o->m[1][0] = -s, o->m[1][1] = c;
}

}  // namespace

void motMatrixIdentity(MotMatrix *out)
{
    std::memset(out, 0, sizeof *out);
    for (int i = 0; i < 4; i++)
        out->m[i][i] = 1.0f;
}

void motMatrixMul(const MotMatrix &a, const MotMatrix &b, MotMatrix *out)
{
    // Built in a local because out may be a or b, whose cells are still being read.
    MotMatrix r;
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    *out = r;
}

const MotMatrix *mdlScaleMatrixRows(const MotMatrix *in, const float v[4], MotMatrix *out)
{
    // v[3] scales the translation row too, so pass 1 there to keep the position.
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            out->m[i][j] = in->m[i][j] * v[i];
    return in;
}

// The transpose undoes the 3 x 3 part only while its rows are unit length and perpendicular; a
// scaled matrix gives a wrong result. With a quarter turn about z and translation (1, 0, 0), the
// new translation is (0, 1, 0).
void mdlMatrixRigidInverse(const MotMatrix *m, MotMatrix *out)
{
    MotMatrix r;
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            r.m[i][j] = m->m[j][i];
    // translation row = -(t x transposed rotation)
    for (int j = 0; j < 3; j++)
        r.m[3][j] = -(m->m[3][0] * r.m[0][j] + m->m[3][1] * r.m[1][j] + m->m[3][2] * r.m[2][j]);
    // r starts uninitialised, so the fourth column must be filled here.
    r.m[0][3] = r.m[1][3] = r.m[2][3] = 0.0f;
    r.m[3][3] = 1.0f;
    *out = r;
}

void objRotationMatrixXYZ(float x, float y, float z, MotMatrix *out)
{
    MotMatrix a, b, c, t;
    rotZ(z, &a);
    rotY(y, &b);
    rotX(x, &c);
    motMatrixMul(a, b, &t);
    motMatrixMul(t, c, out);
}

void objRotationMatrixZYX(const float angles[3], MotMatrix *out)
{
    MotMatrix a, b, c, t;
    rotX(angles[0], &a);
    rotY(angles[1], &b);
    rotZ(angles[2], &c);
    motMatrixMul(a, b, &t);
    motMatrixMul(t, c, out);
}

void objVecCross(const float a[3], const float b[3], float out[3])
{
    // The temporary lets out overlap a or b. Parallel or zero inputs give a zero vector, and
    // nothing is normalised.
    float r[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    std::memcpy(out, r, sizeof r);
}

// Copies the matrix, so the caller's own may change afterwards; pointers from mdlWorkMatrix see
// each new value.
void mdlSetWorkMatrix(const MotMatrix *m) { g_work = *m; }
const MotMatrix *mdlWorkMatrix() { return &g_work; }
