// The goal net cloth: 243 nodes joined by 401 strings that only pull, with
// four hanging ropes that hold the top of the back net up from poles behind
// the goal.  Built in the mirrored frame (goal at positive x, goal line
// x = 13440, posts at z = -951 and +951, crossbar y = -640).
#include <cmath>
#include <cstring>

#include "prg/match/ball/ball.h"
#include "prg/match/ball/goal_net.h"
#include "prg/motion/matrix.h"
#include "prg/scene/scene.h"

// A node holds no live position of its own. Its vertex pointer leads into ballNetVertices for the
// cloth, into ballNetStrips for the four rope nodes and into s_anchorLive for the anchors, so
// moving a node moves the drawn vertex with no copy.
NetNode ballNetNodes[GOAL_NET_NODES];
NetString ballNetStrings[GOAL_NET_STRINGS];
GoalNetClothVertex ballNetVertices[GOAL_NET_CLOTH_NODES];
GoalNetQuadCorner ballNetQuads[GOAL_NET_QUADS][4];
GoalNetRopeVertex ballNetStrips[GOAL_NET_STRIPS][4];

namespace {

// 16 gaps of 118.875 span the 1902 between the posts, and 6 rows of 106.67 span the 640 from bar
// to ground.
constexpr float COLUMN_SPACING = 118.875f;
constexpr float ROW_SPACING = 106.666664f;

// Sag of the top rope per column (8 a b between the support columns 0, 5,
// 11 and 16); the column top is -640 plus the sag.
const float s_sag[17] = {0, 32, 48, 48, 32, 0, 40, 64, 72, 64, 40, 0, 32, 48, 48, 32, 0};
// Depth of the back net by row from the top.
const float s_backDepth[7] = {13906.0f, 13906.0f, 13908.001f, 13908.001f, 13914.004f, 13922.994f, 13935.0f};
// Equal steps of 116.5; one more step gives 13906, the depth of the back net's top row, which
// serves as step 4 of the roof.
const float s_roofX[4] = {13440.0f, 13556.5f, 13673.0f, 13789.5f};

const float s_ropeRest[4][3] = {
    {14200.0f, -730.0f, -1100.0f}, {14180.0f, -712.0f, -357.75f},
    {14180.0f, -712.0f, 357.75f}, {14200.0f, -730.0f, 1100.0f}};
const float s_anchorRest[4][3] = {
    {14135.0f, -1530.0f, -1100.0f}, {14135.0f, -1512.0f, -357.75f},
    {14135.0f, -1512.0f, 357.75f}, {14135.0f, -1530.0f, 1100.0f}};
// The anchors have no drawn vertex, so their live positions need storage here.
float s_anchorLive[4][3];

// The rope strips: node A to node B.
const uint16_t s_stripNodes[GOAL_NET_STRIPS][2] = {
    {0, 235}, {35, 236}, {77, 237}, {112, 238}, {235, 236}, {236, 237}, {237, 238}};

// y grows downward, so a positive sag lowers the column top: column 8 gives -640 + 72 = -568.
float columnTop(int col) { return -640.0f + s_sag[col]; }

// Node numbers; a step of 4 or a row of 6 on a side runs into the
// neighbouring surface.
int backNode(int col, int row) { return 7 * col + row; }
int roofNode(int col, int step) { return step == 4 ? backNode(col, 0) : 119 + 4 * col + step; }
// Side rows count from the ground up, back rows from the top down, hence 6 - row. For example,
// side 0, row 2, step 4 is back node (0, 4). Row 6 is tested first, so the top rear corner goes
// through roofNode and also ends on the back net's top node.
int sideNode(int side, int row, int step)
{
    int col = side ? 16 : 0;
    if (row == 6)
        return roofNode(col, step);
    if (step == 4)
        return backNode(col, 6 - row);
    return (side ? 211 : 187) + 4 * row + step;
}

// Sets only the rest position and the pinned flag. The live position stays as it was until
// ballNetClothReset copies the rest shape into it.
void setNode(int n, float x, float y, float z, bool pinned)
{
    NetNode &node = ballNetNodes[n];
    node.restX = x;
    node.restY = y;
    node.restZ = z;
    node.free = pinned ? 0 : 1;
}

void buildNodes()
{
    for (int n = 0; n < GOAL_NET_CLOTH_NODES; n++)
        ballNetNodes[n].vertex = &ballNetVertices[n].x;
    for (int r = 0; r < 4; r++) {
        // Corner 2 of strip r is the top corner at its node B, and strips 0-3 have nodes 235-238
        // as node B. That corner is the live position of the rope node, so clearing or moving the
        // strips moves the ropes.
        ballNetNodes[GOAL_NET_ROPE_FIRST + r].vertex = &ballNetStrips[r][2].x;
        ballNetNodes[GOAL_NET_ANCHOR_FIRST + r].vertex = s_anchorLive[r];
    }
    for (int col = 0; col < 17; col++) {
        float z = col * COLUMN_SPACING - 951.0f;
        for (int row = 0; row < 7; row++) {
            // Rows hang below the sagging column top, so the bottom row would end below ground by
            // the sag: in column 8, -568 + 640 = 72. It is cut to 0 and pinned there.
            float y = columnTop(col) + row * ROW_SPACING;
            setNode(backNode(col, row), s_backDepth[row], y > 0.0f ? 0.0f : y, z, row == 6);
        }
        // Each step drops a sixth of the column's sag, and step 4 is the back net's top node with
        // the full sag. Column 8 gives -640, -628, -616, -604 and then -568. Step 0 is pinned to
        // the bar.
        for (int step = 0; step < 4; step++)
            setNode(roofNode(col, step), s_roofX[step], -640.0f + step * (columnTop(col) + 640.0f) / 6, z, step == 0);
    }
    // Rows stop at 5 and steps at 3 because row 6 and step 4 belong to the roof and the back net,
    // and setting them here would overwrite those nodes. The ground row and the post column are
    // pinned.
    for (int side = 0; side < 2; side++)
        for (int row = 0; row < 6; row++)
            for (int step = 0; step < 4; step++)
                setNode(sideNode(side, row, step), 13440.0f + step * (s_backDepth[row] - 13440.0f) / 4,
                        -row * ROW_SPACING, side ? 951.0f : -951.0f, row == 0 || step == 0);
    for (int r = 0; r < 4; r++) {
        // The two outer rope nodes are pinned and the two inner ones hang free between the
        // strings.
        setNode(GOAL_NET_ROPE_FIRST + r, s_ropeRest[r][0], s_ropeRest[r][1], s_ropeRest[r][2], r == 0 || r == 3);
        setNode(GOAL_NET_ANCHOR_FIRST + r, s_anchorRest[r][0], s_anchorRest[r][1], s_anchorRest[r][2], true);
    }
}

int s_stringCount;

// The rest length is measured between rest positions, so buildNodes has to run first. There is no
// bounds check: the loops in buildStrings must add up to exactly GOAL_NET_STRINGS.
void addString(int a, int b, float k)
{
    NetString &s = ballNetStrings[s_stringCount++];
    const NetNode &na = ballNetNodes[a];
    const NetNode &nb = ballNetNodes[b];
    float dx = nb.restX - na.restX;
    float dy = nb.restY - na.restY;
    float dz = nb.restZ - na.restZ;
    s.a = static_cast<uint16_t>(a);
    s.b = static_cast<uint16_t>(b);
    s.restLength = std::sqrt(dx * dx + dy * dy + dz * dz);
    s.restLengthSq = s.restLength * s.restLength;
    s.k = k;
}

// The count is 198 for the back net, 116 for the roof, 38 for each side and 11 for the ropes, 401
// in all. A changed loop condition needs a changed GOAL_NET_STRINGS.
void buildStrings()
{
    s_stringCount = 0;
    for (int col = 0; col < 17; col++)
        for (int row = 0; row < 7; row++) {
            if (row <= 5)
                addString(backNode(col, row), backNode(col, row + 1), 0.2f);
            // The bottom row gets no strings along it, since both ends of each would be pinned.
            if (col <= 15 && row <= 5)
                addString(backNode(col, row), backNode(col + 1, row), 0.2f);
        }
    for (int col = 0; col < 17; col++)
        for (int step = 0; step < 4; step++) {
            // The string from step 3 to step 4 joins the roof to the back net's top row. Strings
            // along that top row already come from the back net, and along the bar both ends would
            // be pinned.
            addString(roofNode(col, step), roofNode(col, step + 1), 0.2f);
            if (step >= 1 && col <= 15)
                addString(roofNode(col, step), roofNode(col + 1, step), 0.2f);
        }
    for (int side = 0; side < 2; side++)
        for (int row = 0; row < 6; row++)
            for (int step = 0; step < 4; step++) {
                // Row 0 lies pinned on the ground and step 0 is pinned to the post, so strings
                // along them are left out. The ones that run to step 4 or row 6 sew the side to
                // the back net and the roof.
                if (row >= 1)
                    addString(sideNode(side, row, step), sideNode(side, row, step + 1), 0.2f);
                if (step >= 1)
                    addString(sideNode(side, row, step), sideNode(side, row + 1, step), 0.2f);
            }
    static const uint16_t rope[7][2] = {{235, 0}, {235, 236}, {236, 35}, {236, 237}, {237, 77}, {237, 238}, {238, 112}};
    for (const auto &r : rope)
        addString(r[0], r[1], 0.02f);
    // Anchor r holds the top of column 0, 5, 11 or 16 (nodes 0, 35, 77, 112), the support columns
    // where the sag is 0.
    for (int r = 0; r < 4; r++)
        addString(GOAL_NET_ANCHOR_FIRST + r, s_stripNodes[r][0], 0.02f);
}

// The corners c0-c3 of a cell: surface 0 back (a = column, b = row), 1 roof
// (column, step), 2 side at -z and 3 side at +z (row, step).
void cellCorners(int surface, int a, int b, int c[4])
{
    // The corner order differs by surface so that (c1 - c0) x (c2 - c0) points into the goal on
    // all four in the rest shape. The sign test in reaches depends on this, so a reordered case
    // would swap inside and outside for that surface.
    switch (surface) {
    case 0:
        c[0] = backNode(a + 1, b), c[1] = backNode(a + 1, b + 1), c[2] = backNode(a, b), c[3] = backNode(a, b + 1);
        break;
    case 1:
        c[0] = roofNode(a + 1, b), c[1] = roofNode(a + 1, b + 1), c[2] = roofNode(a, b), c[3] = roofNode(a, b + 1);
        break;
    case 2:
        c[0] = sideNode(0, a + 1, b + 1), c[1] = sideNode(0, a, b + 1);
        c[2] = sideNode(0, a + 1, b), c[3] = sideNode(0, a, b);
        break;
    default:
        c[0] = sideNode(1, a + 1, b), c[1] = sideNode(1, a, b);
        c[2] = sideNode(1, a + 1, b + 1), c[3] = sideNode(1, a, b + 1);
        break;
    }
}

// Fills 96 back, 64 roof and 2 x 24 side quads, 208 in all, which must match GOAL_NET_QUADS
// because q is not checked.
void buildQuads()
{
    static const uint8_t uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    int q = 0;
    auto add = [&q](int surface, int a, int b) {
        int c[4];
        cellCorners(surface, a, b, c);
        for (int k = 0; k < 4; k++)
            ballNetQuads[q][k] = {static_cast<uint16_t>(c[k]), uv[k][0], uv[k][1]};
        q++;
    };
    for (int col = 0; col < 16; col++)
        for (int row = 0; row < 6; row++)
            add(0, col, row);
    for (int col = 0; col < 16; col++)
        for (int step = 0; step < 4; step++)
            add(1, col, step);
    for (int surface = 2; surface < 4; surface++)
        for (int row = 0; row < 6; row++)
            for (int step = 0; step < 4; step++)
                add(surface, row, step);
}

void buildStripTexture()
{
    for (int s = 0; s < GOAL_NET_STRIPS; s++) {
        float v0 = s < 4 ? 0.004f : 0.06f;
        float v1 = s < 4 ? 0.06f : 0.12f;
        const float tex[4][2] = {{0, v0}, {0, v1}, {1, v0}, {1, v1}};
        for (int k = 0; k < 4; k++) {
            ballNetStrips[s][k].u = tex[k][0];
            ballNetStrips[s][k].v = tex[k][1];
        }
    }
}

float *live(NetNode *nodes, int n) { return nodes[n].vertex; }

// ---------------------------------------------------------------------------
// Dents.

struct Contact {
    // Node numbers in cellCorners order.
    int   corners[4];
    float n[3];        // the press N = Q - H
    float h[3];        // hit point
    float centre[3];   // centre of the corners' rest positions
};

float dot3(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

void sub3(const float a[3], const float b[3], float out[3])
{
    out[0] = a[0] - b[0];
    out[1] = a[1] - b[1];
    out[2] = a[2] - b[2];
}

// unit(P - R) scaled by len added to P; 0 when P and R coincide.
bool pushAway(const float p[3], const float r[3], float len, float q[3])
{
    float d[3];
    sub3(p, r, d);
    // The negated test also turns away a NaN length.
    float l = std::sqrt(dot3(d, d));
    if (!(l > 0.0f))
        return false;
    for (int k = 0; k < 3; k++)
        q[k] = p[k] + len * (d[k] / l);
    return true;
}

// Parameter of the line R + t (Q - R) on the plane y = a x - b.
float planeT(const float r[3], const float d[3], float a, float b)
{
    // A line parallel to the plane divides by zero and gives infinity or NaN; findContact drops
    // both with its range test on t.
    return (a * r[0] - b - r[1]) / (d[1] - a * d[0]);
}

// y of the line through two rest positions at z (back cells).
float bandY(const NetNode &n0, const NetNode &n1, float z)
{
    float dz = n1.restZ - n0.restZ;
    return n0.restY + (n1.restY - n0.restY) * (z - n0.restZ) / dz;
}

// Finds the cell in the rest shape, not the live one, so a dented net does not shift the cell
// under a hit. On a shared edge the lower row or step wins.
bool cellOf(int surface, const float h[3], NetNode *nodes, int *a, int *b)
{
    if (surface <= 1) {
        int col = static_cast<int>(std::floor((h[2] + 951.0f) / COLUMN_SPACING));
        // z = 951 gives column 16, which has no cell, so it falls back to 15.
        if (col < 0 || col > 15)
            col = col < 0 ? 0 : 15;
        *a = col;
        for (int k = 0; k < (surface == 0 ? 6 : 4); k++) {
            bool in;
            if (surface == 0) {
                // Sag tilts the rows between two columns, so the row limits are interpolated at
                // the hit's z. A hit above the sagging top edge, such as y = -600 at z = 0 where
                // the top is -568, matches no row and is no contact.
                float top = bandY(nodes[backNode(col, k)], nodes[backNode(col + 1, k)], h[2]);
                float bottom = bandY(nodes[backNode(col, k + 1)], nodes[backNode(col + 1, k + 1)], h[2]);
                in = h[1] >= top && h[1] <= bottom;
            } else {
                in = h[0] >= nodes[roofNode(col, k)].restX && h[0] <= nodes[roofNode(col, k + 1)].restX;
            }
            if (in) {
                *b = k;
                return true;
            }
        }
        return false;
    }
    int side = surface == 3;
    // 0.009375 is 1 / 106.67, and rows count from the ground: y = -200 gives 1.875, so row 1. The
    // exact top, -640, gives 6 and is cut to 5.
    int row = static_cast<int>(std::floor(-h[1] * 0.009375f));
    if (row < 0 || row > 5)
        row = row < 0 ? 0 : 5;
    *a = row;
    for (int k = 0; k < 4; k++)
        if (h[0] >= nodes[sideNode(side, row, k)].restX && h[0] <= nodes[sideNode(side, row, k + 1)].restX) {
            *b = k;
            return true;
        }
    return false;
}

// The point lies within 42 of a triangle's plane, or beyond it on the side
// the sign asks for (-1 inside, 1 outside).
bool reaches(NetNode *nodes, const int c[4], const float p[3], float sign)
{
    // The two triangles of a cell share the diagonal between corners 1 and 2.
    static const int tri[2][3] = {{0, 1, 2}, {2, 1, 3}};
    for (const auto &t : tri) {
        const float *a = live(nodes, c[t[0]]);
        const float *b = live(nodes, c[t[1]]);
        const float *d = live(nodes, c[t[2]]);
        float e1[3], e2[3], n[3], w[3];
        sub3(b, a, e1);
        sub3(d, a, e2);
        objVecCross(e1, e2, n);
        sub3(p, a, w);
        float v = dot3(n, w);
        // n is not unit length, so both sides are compared squared: 1764 is 42 squared, and no
        // root is needed. A triangle folded to zero area gives 0 <= 0 and counts as reached.
        if (v * v <= 1764.0f * dot3(n, n) || v * sign > 0.0f)
            return true;
    }
    return false;
}

// Surfaces: 0 back, 1 roof, 2 side -z, 3 side +z.
bool findContact(const float p[3], NetNode *nodes, int side, int surface, Contact *out)
{
    float r[3], q[3], h[3];
    bool outsideRoof = side == -1 && surface == 1;
    if (side == 1) {
        // From inside, R is an inner point that follows the ball only within limits, and Q is the
        // ball moved 42 straight out through the surface asked for.
        r[0] = 13673.0f;
        r[1] = p[1] < -320.0f ? -320.0f : p[1] > -256.0f ? -256.0f : p[1];
        r[2] = p[2] < -570.60004f ? -570.60004f : p[2] > 570.60004f ? 570.60004f : p[2];
        q[0] = p[0], q[1] = p[1], q[2] = p[2];
        switch (surface) {
        case 0: q[0] = p[0] + 42.0f; break;
        case 1: q[1] = p[1] - 42.0f; break;
        case 2: q[2] = p[2] - 42.0f; break;
        default: q[2] = p[2] + 42.0f; break;
        }
    } else if (outsideRoof) {
        // On top of the roof R stands straight above the ball, so the press is vertical. A ball
        // exactly at R has no direction and makes no contact.
        r[0] = p[0], r[1] = -896.0f, r[2] = p[2];
        if (!pushAway(p, r, 28.0f, q))
            return false;
    } else {
        // From outside, R lies farther out than the ball, and 42 is added on the ball's far side
        // from it, so the press points inward. A ball behind the net at x = 13960 gives R at
        // 14163.
        r[0] = (p[0] - 13440.0f) * 1.2f + 13539.0f;
        r[1] = 0.5f * p[1] - 320.0f;
        r[2] = 1.5f * p[2];
        if (!pushAway(p, r, 42.0f, q))
            return false;
    }

    if (outsideRoof) {
        h[0] = p[0], h[1] = ballNetRoofHeight(p[0], p[2]), h[2] = p[2];
    } else {
        float d[3];
        sub3(q, r, d);
        float t;
        switch (surface) {
        case 0: t = planeT(r, d, 19.586206f, 272933.78668785095f); break;
        case 1: t = planeT(r, d, 0.15450644f, 2716.566619873047f); break;
        case 2: t = (-951.0f - r[2]) / d[2]; break;
        default: t = (951.0f - r[2]) / d[2]; break;
        }
        // Drops hits behind R as well as the infinite and NaN results of a parallel line.
        if (!(t > 0.0f && t <= 100.0f))
            return false;
        for (int k = 0; k < 3; k++)
            h[k] = r[k] + t * d[k];
    }
    bool within;
    switch (surface) {
    case 0: within = std::fabs(h[2]) <= 951.0f && h[1] >= -640.0f && h[1] <= 0.0f; break;
    case 1: within = h[0] >= 13440.0f && h[0] <= 13906.0f && std::fabs(h[2]) <= 951.0f; break;
    default:
        within = h[0] >= 13440.0f && h[0] <= 13935.0f && h[1] >= -640.0f && h[1] <= 0.0f &&
                 (surface == 2 ? p[2] <= 0.0f : p[2] >= 0.0f);
        break;
    }
    if (!within)
        return false;

    float n[3], hr[3];
    sub3(q, h, n);
    sub3(h, r, hr);
    // Negative when Q stops short of the surface. Example from inside: a ball at (13900, -300, 0)
    // has R at x = 13673 and Q at 13942, the plane is met at about 13919.7, and the press is about
    // 22.3 along x.
    if (!(dot3(hr, n) >= 0.0f))
        return false;

    int a, b;
    if (!cellOf(surface, h, nodes, &a, &b))
        return false;
    cellCorners(surface, a, b, out->corners);
    // Last test, against the live cloth: a net already pushed away from the ball may be out of its
    // reach although the fixed plane was passed.
    if (!reaches(nodes, out->corners, p, side == 1 ? -1.0f : 1.0f))
        return false;
    for (int k = 0; k < 3; k++) {
        out->n[k] = n[k];
        out->h[k] = h[k];
    }
    float cx = 0.0f, cy = 0.0f, cz = 0.0f;
    for (int c : out->corners) {
        cx += nodes[c].restX;
        cy += nodes[c].restY;
        cz += nodes[c].restZ;
    }
    out->centre[0] = cx * 0.25f;
    out->centre[1] = cy * 0.25f;
    out->centre[2] = cz * 0.25f;
    return true;
}

// The corner goes to rest + g N, g = 1 + 0.2 cos of the angle at the cell
// centre between the corner's rest position and H.  At the centre itself
// the angle has no direction and g is 1.
void applyContact(NetNode *nodes, const Contact &c)
{
    float w[3];
    sub3(c.h, c.centre, w);
    float wl = std::sqrt(dot3(w, w));
    for (int corner : c.corners) {
        NetNode &node = nodes[corner];
        if (!node.free)
            continue;
        // g stays between 0.8 and 1.2, so corners on the hit's side of the cell move farther than
        // those opposite.
        float g = 1.0f;
        if (wl > 0.001f) {
            float rest[3] = {node.restX, node.restY, node.restZ};
            float u[3];
            sub3(rest, c.centre, u);
            float ul = std::sqrt(dot3(u, u));
            if (ul > 0.0f)
                g = 1.0f + 0.2f * (dot3(u, w) / (ul * wl));
        }
        // Skips the next integration, so the node stays at the dented place for that step; the
        // strings still build up velocity in it.
        node.integrate = 0;
        float *v = node.vertex;
        // Set from the rest position, not added to the live one, so repeated dents do not pile up.
        // When two contacts share a corner, the later one wins.
        v[0] = node.restX + g * c.n[0];
        v[1] = node.restY + g * c.n[1];
        v[2] = node.restZ + g * c.n[2];
        // A low press from inside points downward; the net stays on the
        // ground here as it does in the integration.
        if (v[1] > 0.0f)
            v[1] = 0.0f;
        node.velX = node.velY = node.velZ = 0.0f;
    }
}

// ---------------------------------------------------------------------------
// Freeze near the replay camera's eye.

float s_freezePoint[3];
// The chosen nodes depend only on the point and the rest shape, so they are kept until the point
// changes.
int   s_freezeValid;
int   s_freezeCount;
int   s_freezeNodes[16];

}  // namespace

// ---------------------------------------------------------------------------

int32_t ballNetHandedOver()
{
    // Both goals must hold cloth and strips, and both must point at the one shared vertex array.
    const ObjGoalNetCloth *c = objGoalNetCloth(0);
    const ObjGoalNetCloth *d = objGoalNetCloth(1);
    return c && d && c->clothSet && d->clothSet && c->stripsSet && d->stripsSet && c->prepared &&
           c->vertices == ballNetVertices && d->vertices == ballNetVertices;
}

int32_t ballNetClothSetup()
{
    // This also clears the vertex pointers, so buildNodes must follow before anything touches a
    // live position. The strings come after the nodes because they measure them.
    std::memset(ballNetNodes, 0, sizeof ballNetNodes);
    std::memset(ballNetStrings, 0, sizeof ballNetStrings);
    std::memset(ballNetVertices, 0, sizeof ballNetVertices);
    std::memset(ballNetStrips, 0, sizeof ballNetStrips);
    std::memset(s_anchorLive, 0, sizeof s_anchorLive);
    buildNodes();
    buildStrings();
    buildQuads();
    buildStripTexture();
    s_freezeValid = 0;
    // Clears built too, and ballNetClothReset does nothing until it is set again. The live
    // positions are all zero up to that reset. netType is read after the clear, which would
    // otherwise wipe it.
    std::memset(&ballNetState, 0, sizeof ballNetState);
    ballInNet = 0;
    ballNetState.netType = objVenueByte15();
    // Only the drawing needs the venue's net resources; the cloth runs
    // without them.
    if (objGoalNetsReady()) {
        // Both goals are given the same arrays, since one simulation serves them both.
        for (int g = 0; g < 2; g++) {
            objGoalNetSetCloth(g, GOAL_NET_QUADS, GOAL_NET_CLOTH_NODES, 0xffffffffu, ballNetVertices, ballNetQuads);
            objGoalNetSetFrameData(g, GOAL_NET_STRIPS, 0xffffffffu, ballNetStrips);
        }
        objGoalNetsSetup();
    }
    return 1;
}

void ballNetClothReset()
{
    if (!ballNetState.built)
        return;
    // Covers ropes and anchors too. Of the strips only the rope nodes' own corners move here; the
    // others follow in ballNetRopeStripsUpdate.
    for (NetNode &n : ballNetNodes) {
        n.vertex[0] = n.restX;
        n.vertex[1] = n.restY;
        n.vertex[2] = n.restZ;
        n.velX = n.velY = n.velZ = 0.0f;
        n.integrate = 1;
    }
    ballNetState.frozen = 0;
    ballNetState.quietFrames = 0;
}

// Sets velocities from damping and the pull home, adds the string pulls, then moves the nodes.
// Positions do not change while the strings are summed. The return value counts the strings that
// pulled, so 0 means that none was stretched past the threshold.
int32_t ballNetClothStep(int32_t settleMode, NetNode *nodes, float stepScale)
{
    if (settleMode == 1) {
        for (int i = 0; i < GOAL_NET_NODES; i++) {
            NetNode &n = nodes[i];
            // The velocity is replaced, not damped, so earlier swing is lost. Without string pulls
            // and at scale 1 an offset shrinks by 7% a step: 100, 93, 86.5.
            n.velX = -0.07f * (n.vertex[0] - n.restX);
            n.velY = -0.07f * (n.vertex[1] - n.restY);
            n.velZ = -0.07f * (n.vertex[2] - n.restZ);
        }
    } else {
        const NetTypeParams *p = ballNetParams();
        // Rope nodes are damped here and again in the next loop, so both factors apply to them.
        // The anchors are left out, as they are pinned.
        for (int i = GOAL_NET_ROPE_FIRST; i < GOAL_NET_ANCHOR_FIRST; i++) {
            nodes[i].velX *= p->ropeDamping;
            nodes[i].velY *= p->ropeDamping;
            nodes[i].velZ *= p->ropeDamping;
        }
        for (int i = 0; i < GOAL_NET_ANCHOR_FIRST; i++) {
            NetNode &n = nodes[i];
            n.velX = n.velX * p->nodeDamping - 0.0005f * (n.vertex[0] - n.restX);
            n.velY = n.velY * p->nodeDamping - 0.0005f * (n.vertex[1] - n.restY);
            n.velZ = n.velZ * p->nodeDamping - 0.0005f * (n.vertex[2] - n.restZ);
        }
    }

    int32_t pulled = 0;
    for (const NetString &s : ballNetStrings) {
        NetNode &a = nodes[s.a];
        NetNode &b = nodes[s.b];
        float dx = b.vertex[0] - a.vertex[0];
        float dy = b.vertex[1] - a.vertex[1];
        float dz = b.vertex[2] - a.vertex[2];
        float d2 = dx * dx + dy * dy + dz * dz;
        // Slack strings never push, and a small stretch is ignored so that the cloth can come to
        // rest. A string of 106.67 starts to pull at about 0.04 of stretch. It also keeps d2 at 8
        // or more, so the division by d is never by zero.
        if (!(d2 - s.restLengthSq >= 8.0f))
            continue;
        float d = std::sqrt(d2);
        // f times the offset is k times the stretch along the string: with k = 0.2 and a stretch
        // of 10, each end gains 2 towards the other.
        float f = s.k * (d - s.restLength) / d;
        a.velX += f * dx;
        a.velY += f * dy;
        a.velZ += f * dz;
        b.velX -= f * dx;
        b.velY -= f * dy;
        b.velZ -= f * dz;
        pulled++;
    }

    // The sign of the scale is ignored. At 0 nothing moves, but the velocities have changed and
    // the integrate flags keep their holds for the next step.
    float scale = std::fabs(stepScale);
    if (scale == 0.0f)
        return pulled;
    for (int i = 0; i < GOAL_NET_NODES; i++) {
        NetNode &n = nodes[i];
        float *v = n.vertex;
        if (n.free && n.integrate) {
            if (scale == 1.0f) {
                v[0] += n.velX;
                v[1] += n.velY;
                v[2] += n.velZ;
            } else {
                v[0] += scale * n.velX;
                v[1] += scale * n.velY;
                v[2] += scale * n.velZ;
            }
        }
        // y grows downward, so this keeps the nodes from sinking below ground, held ones included.
        if (v[1] > 0.0f)
            v[1] = 0.0f;
        // A hold from a dent or a freeze lasts one integration and must be renewed before the
        // next.
        n.integrate = 1;
    }
    return pulled;
}

int32_t ballNetDent(const float point[3], NetNode *nodes, int32_t side, int32_t surfaceMask)
{
    if (side != 1 && side != -1)
        return 0;
    float p[3] = {point[0], point[1], point[2]};
    // The ball decides the mirroring, not the point, because the cloth stands for the goal on the
    // ball's half.
    if (ballObject.posX < 0.0f) {
        p[0] = -p[0];
        p[2] = -p[2];
    }
    // Surfaces in the order roof, back, side -z, side +z.
    static const struct { uint8_t bit, surface; } order[4] = {
        {GOAL_NET_ROOF, 1}, {GOAL_NET_BACK, 0}, {GOAL_NET_SIDE_NEG, 2}, {GOAL_NET_SIDE_POS, 3}};
    Contact found[4];
    int count = 0;
    // All contacts are found before any is applied, so no surface is tested against a cloth
    // already dented by this call. Corners shared by two surfaces take the later one's place in
    // the order above.
    for (const auto &o : order)
        if ((surfaceMask & o.bit) && findContact(p, nodes, side, o.surface, &found[count]))
            count++;
    for (int i = 0; i < count; i++)
        applyContact(nodes, found[i]);
    return count;
}

int32_t ballNetBodyDent(float x, float y, float z)
{
    // A body dents only a cloth that already moves; it does not start one.
    if (!ballNetState.built || !ballNetState.clothActive)
        return 0;
    float ax = std::fabs(x);
    if (!(ax >= 13440.0f && ax <= 13935.0f && std::fabs(z) <= 951.0f && y >= -640.0f))
        return 0;
    const float p[3] = {x, y, z};
    // Bodies always press from inside, on all four surfaces. A body in the goal away from the ball
    // is mirrored to negative x and meets no surface.
    int32_t cells = ballNetDent(p, ballNetNodes, 1, 15);
    if (cells)
        ballNetState.quietFrames = 0;
    return cells;
}

int32_t ballNetFreezeNear(const float point[3])
{
    if (!ballNetState.built)
        return 0;
    float p[3] = {point[0], point[1], point[2]};
    if (ballObject.posX < 0.0f) {
        p[0] = -p[0];
        p[2] = -p[2];
    }
    // Compared exactly: any change in the mirrored point makes a new choice.
    if (!s_freezeValid || p[0] != s_freezePoint[0] || p[1] != s_freezePoint[1] || p[2] != s_freezePoint[2]) {
        float value[16];
        int node[16];
        for (int k = 0; k < 16; k++) {
            // Offsets are scaled by 0.02 and squared, so 30000 is a limit of about 8660 units;
            // nodes farther off are not taken.
            value[k] = 30000.0f;
            node[k] = -1;
        }
        int taken = 0;
        for (int i = 0; i < GOAL_NET_NODES; i++) {
            const NetNode &n = ballNetNodes[i];
            float dx = (n.restX - p[0]) * 0.02f;
            float dy = (n.restY - p[1]) * 0.02f;
            float dz = (n.restZ - p[2]) * 0.02f;
            float m = dx * dx + dy * dy + dz * dz;
            for (int k = 0; k < 16; k++) {
                // The search starts one slot further after each node taken, and the first slot
                // with a larger value is replaced, not the one with the largest. The result is a
                // set of near nodes that depends on node order.
                int slot = (taken + k) % 16;
                if (m < value[slot]) {
                    value[slot] = m;
                    node[slot] = i;
                    taken++;
                    break;
                }
            }
        }
        s_freezeCount = 0;
        // Empty slots are filled in order, so the first -1 ends the list.
        while (s_freezeCount < 16 && node[s_freezeCount] >= 0) {
            s_freezeNodes[s_freezeCount] = node[s_freezeCount];
            s_freezeCount++;
        }
        if (s_freezeCount == 0) {
            s_freezeValid = 0;
            return 0;
        }
        s_freezeValid = 1;
        std::memcpy(s_freezePoint, p, sizeof p);
    }
    // Runs on each call, also when the choice is reused, because the cloth step sets integrate
    // back to 1.
    for (int k = 0; k < s_freezeCount; k++) {
        NetNode &n = ballNetNodes[s_freezeNodes[k]];
        n.velX = n.velY = n.velZ = 0.0f;
        n.integrate = 0;
    }
    return 1;
}

void ballNetRopeStripsUpdate()
{
    for (int s = 0; s < GOAL_NET_STRIPS; s++) {
        const float *a = ballNetNodes[s_stripNodes[s][0]].vertex;
        const float *b = ballNetNodes[s_stripNodes[s][1]].vertex;
        GoalNetRopeVertex *v = ballNetStrips[s];
        // Copied first because a rope node's position is itself a strip corner, and the writes
        // below go into the same array. Each strip hangs 12 below its nodes.
        float ax = a[0], ay = a[1], az = a[2];
        float bx = b[0], by = b[1], bz = b[2];
        v[0].x = ax, v[0].y = ay, v[0].z = az;
        v[1].x = ax, v[1].y = ay + 12.0f, v[1].z = az;
        v[2].x = bx, v[2].y = by, v[2].z = bz;
        v[3].x = bx, v[3].y = by + 12.0f, v[3].z = bz;
    }
}

// The sagging roof: -640 at the goal line, the column tops (interpolated
// across every column gap) at the back.
float ballNetRoofHeight(float x, float z)
{
    if (std::fabs(z) > 951.0f)
        return -640.0f;
    float c = (z + 951.0f) / COLUMN_SPACING;
    int i = static_cast<int>(c);
    // z = 951 gives c = 16; with i held at 15 the fraction becomes 1 and the last column's sag is
    // read without going past the table.
    if (i > 15)
        i = 15;
    float t = -640.0f + (s_sag[i] + (s_sag[i + 1] - s_sag[i]) * (c - static_cast<float>(i)));
    // 0.0021459227 is 1 / 466, the roof's depth. At z = 0 the top is -568, and halfway back at x =
    // 13673 the height is -568 - 72 / 2 = -604. x is not limited here.
    return t + (t + 640.0f) * (x - 13906.0f) * 0.0021459227f;
}

float ballNetRoofSlope(float x, float z)
{
    if (std::fabs(z) > 951.0f)
        return 0.0f;
    // The samples lie one unit apart, so the difference is already the change of y per unit of z:
    // between columns 0 and 1 at x = 13906 it is 32 / 118.875, about 0.27.
    return ballNetRoofHeight(x, z + 0.5f) - ballNetRoofHeight(x, z - 0.5f);
}
