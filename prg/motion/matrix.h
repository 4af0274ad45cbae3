// Matrix helpers of the model system: 4 x 4 row-vector matrices (a point is
// a row vector multiplied on the left, translation in the fourth row).
#pragma once

struct MotMatrix {
    float m[4][4];
};

// Row i times component i of v; out may be the input.  Returns the input.
const MotMatrix *mdlScaleMatrixRows(const MotMatrix *in, const float v[4], MotMatrix *out);
// Inverse of a rotation-plus-translation matrix; m and out may be the same.
void mdlMatrixRigidInverse(const MotMatrix *m, MotMatrix *out);
// Rz(z) Ry(y) Rx(x): a point turns about z first, then y, then x (radians).
void objRotationMatrixXYZ(float x, float y, float z, MotMatrix *out);
// Rx(x) Ry(y) Rz(z) of angles {x, y, z}: x first, then y, then z.
void objRotationMatrixZYX(const float angles[3], MotMatrix *out);
// out = a x b.
void objVecCross(const float a[3], const float b[3], float out[3]);
// The work matrix the next model multiplication uses.
void mdlSetWorkMatrix(const MotMatrix *m);
const MotMatrix *mdlWorkMatrix();
void motMatrixMul(const MotMatrix &a, const MotMatrix &b, MotMatrix *out);
void motMatrixIdentity(MotMatrix *out);
