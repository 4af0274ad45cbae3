// Our venue content: the pitch markings, and the venue data file with 30
// stadiums of our own, their environments and lights, the camera shots,
// the board boxes and the goal-net resources.  mkdata writes the file; tests
// install the same bytes.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "prg/scene/scene.h"

namespace {

constexpr float X = SCN_GOAL_LINE_X;
constexpr float Z = SCN_TOUCHLINE_Z;
constexpr float PA = X - SCN_PENALTY_DEPTH;
constexpr float GA = X - SCN_GOAL_AREA_DEPTH;
constexpr float PAW = SCN_PENALTY_HALF_W;
constexpr float GAW = SCN_GOAL_AREA_HALF_W;
constexpr float PI = 3.14159265358979f;

}  // namespace

const ScnMarkLine scnMarkLines[] = {
    {-X, -Z, X, -Z}, {-X, Z, X, Z},        // touchlines
    {-X, -Z, -X, Z}, {X, -Z, X, Z},        // goal lines
    {0, -Z, 0, Z},                         // halfway line
    {X, -PAW, PA, -PAW}, {PA, -PAW, PA, PAW}, {PA, PAW, X, PAW},         // penalty areas
    {-X, -PAW, -PA, -PAW}, {-PA, -PAW, -PA, PAW}, {-PA, PAW, -X, PAW},
    {X, -GAW, GA, -GAW}, {GA, -GAW, GA, GAW}, {GA, GAW, X, GAW},         // goal areas
    {-X, -GAW, -GA, -GAW}, {-GA, -GAW, -GA, GAW}, {-GA, GAW, -X, GAW},
};
const uint32_t scnMarkLineCount = sizeof scnMarkLines / sizeof scnMarkLines[0];

namespace {
// Half-angle of the penalty arc: the part of the 9.15 m circle round the
// spot that lies outside the area.
const float kArcHalf = std::acos((SCN_PENALTY_DEPTH - SCN_PENALTY_SPOT) / SCN_CENTRE_RADIUS);
}  // namespace

const ScnMarkArc scnMarkArcs[] = {
    {0, 0, SCN_CENTRE_RADIUS, 0, 2 * PI},
    {X - SCN_PENALTY_SPOT, 0, SCN_CENTRE_RADIUS, PI - kArcHalf, PI + kArcHalf},
    {-X + SCN_PENALTY_SPOT, 0, SCN_CENTRE_RADIUS, -kArcHalf, kArcHalf},
    {X, Z, SCN_CORNER_RADIUS, PI, 1.5f * PI},
    {X, -Z, SCN_CORNER_RADIUS, 0.5f * PI, PI},
    {-X, Z, SCN_CORNER_RADIUS, 1.5f * PI, 2 * PI},
    {-X, -Z, SCN_CORNER_RADIUS, 0, 0.5f * PI},
};
const uint32_t scnMarkArcCount = sizeof scnMarkArcs / sizeof scnMarkArcs[0];

const float scnMarkSpots[3][2] = {{0, 0}, {X - SCN_PENALTY_SPOT, 0}, {-X + SCN_PENALTY_SPOT, 0}};

namespace {

// Stadium names: invented words, checked to be no real ground's name.
const char *const kStadiumNames[SCN_STADIUMS] = {
    "Brindlemoor Park",    "Korvesta Arena",      "Valderan Stadium",   "Quillmere Ground",
    "Tesmarra Fields",      "Oskarvel Bowl",        "Harnwick Lane",      "Pellorin Park",
    "Mirrowgate Arena",    "Dunsvale Stadium",    "Caerlith Ground",    "Vostenberg Park",
    "Elmshade Arena",      "Rennowe Meadow",      "Sorvanne Stadium",   "Thaldor Park",
    "Yarrowfell Ground",   "Kessivar Arena",      "Lunmoor Stadium",    "Averlind Park",
    "Grellport Ground",    "Ombrevale Arena",     "Stavenholm Park",    "Wickerlee Stadium",
    "Marrowdene Ground",   "Belcaron Arena",      "Falderwyn Park",       "Zennick Vale Stadium",
    "Corrabin Ground",     "Ildersey Arena",
};

void setVec(float *v, float x, float y, float z)
{
    v[0] = x;
    v[1] = y;
    v[2] = z;
}

void unit(float *v)
{
    float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    for (int k = 0; k < 3; k++)
        v[k] /= l;
}

// Light of a variant: a low afternoon sun by day, high floodlights at
// night; rain greys the sky and adds fog.  The sun direction is in model
// space (y down), turned a little per stadium.
ScnLight lightFor(int stadium, int night, int rain)
{
    ScnLight l{};
    float turn = static_cast<float>(stadium % 6) * 0.35f;
    if (!night) {
        setVec(l.sunDir, std::cos(turn) * 0.45f, 0.75f, std::sin(turn) * 0.45f + 0.3f);
        setVec(l.sunColour, 1.0f, 0.96f, 0.88f);
        setVec(l.ambient, 0.42f, 0.44f, 0.48f);
        l.shadow = 0.9f;
        const uint8_t sky[3] = {118, 164, 216};
        std::memcpy(l.clear, sky, 3);
    } else {
        setVec(l.sunDir, 0.15f, 1.0f, 0.25f);
        setVec(l.sunColour, 0.86f, 0.88f, 0.95f);
        setVec(l.ambient, 0.34f, 0.35f, 0.40f);
        l.shadow = 0.3f;
        const uint8_t sky[3] = {12, 16, 34};
        std::memcpy(l.clear, sky, 3);
    }
    unit(l.sunDir);
    if (rain) {
        for (float &c : l.sunColour)
            c *= 0.8f;
        l.fogValue = 1;
        uint8_t grey = night ? 40 : 140;
        l.fogColour[0] = l.fogColour[1] = grey;
        l.fogColour[2] = static_cast<uint8_t>(grey + 8);
        l.fogStart = 1500;    // model units
        l.fogEnd = 9000;
        if (!night) {
            const uint8_t sky[3] = {128, 134, 144};
            std::memcpy(l.clear, sky, 3);
        }
    }
    return l;
}

ScnStadium stadiumFor(int i)
{
    ScnStadium s{};
    std::snprintf(s.name, sizeof s.name, "%s", kStadiumNames[i]);
    s.kind = static_cast<uint8_t>(i % 4);
    s.hasBench = i % 3 != 2;
    s.boardSets = SCN_BOARDS_END | SCN_BOARDS_SIDE;
    s.benchZ = s.hasBench ? 10176.0f : 9600.0f;
    for (int v = 0; v < SCN_VARIANTS; v++) {
        int night = v >> 1, rain = v & 1;
        VenueEnv &e = s.env[v];
        e.bytes[SCN_ENV_EFFECT] = static_cast<uint8_t>(rain);
        e.bytes[SCN_ENV_WIND] = i % 3 == 0;
        e.bytes[SCN_ENV_TIME] = static_cast<uint8_t>(night);
        e.bytes[SCN_ENV_WEATHER] = static_cast<uint8_t>(rain);
        e.bytes[SCN_ENV_KIND] = s.kind;
        e.bytes[SCN_ENV_GOAL_NET_TYPE] = static_cast<uint8_t>(i % SCN_GOAL_NET_TYPES);
        e.values[SCN_ENV_PITCH_VALUE] = 100.0f;
        s.light[v] = lightFor(i, night, rain);
    }
    return s;
}

ScnShot shot(uint32_t flags, float d0, float ex0, float ey0, float ez0, float tx0, float tz0, float d1, float ex1,
             float ey1, float ez1, float tx1, float tz1)
{
    ScnShot s{};
    s.flags = flags;
    s.startDistance = d0;
    setVec(s.startEye, ex0, ey0, ez0);
    setVec(s.startTarget, tx0, -196.0f, tz0);
    s.endDistance = d1;
    setVec(s.endEye, ex1, ey1, ez1);
    setVec(s.endTarget, tx1, -196.0f, tz1);
    return s;
}

// Flags: bit 0 side view, bit 1 behind a goal, bit 2 corner, bit 3 high,
// bit 6 a flight over the venue (the half-time and intro flights).
void addShots(std::vector<ScnShot> *out)
{
    out->push_back(shot(0x41, 1430, -9000, -5200, 16000, -4000, 0, 1430, 9000, -5200, 16000, 4000, 0));
    out->push_back(shot(0x01, 1600, -3000, -1800, 12500, -1000, 0, 1600, 3000, -1800, 12500, 1000, 0));
    out->push_back(shot(0x42, 1300, 17500, -2600, 2500, 8000, 0, 1300, 17500, -2600, -2500, 8000, 0));
    out->push_back(shot(0x02, 1300, -17500, -2600, -2500, -8000, 0, 1300, -17500, -2600, 2500, -8000, 0));
    out->push_back(shot(0x44, 1200, 16500, -4200, 11500, 6000, 3000, 1400, 8000, -3600, 13500, 0, 0));
    out->push_back(shot(0x04, 1200, -16500, -4200, -11500, -6000, -3000, 1400, -8000, -3600, -13500, 0, 0));
    out->push_back(shot(0x48, 1000, -12000, -14000, 6000, 0, 0, 1000, 12000, -14000, 6000, 0, 0));
    out->push_back(shot(0x09, 1430, 0, -9000, 18000, 0, 0, 1800, 0, -4200, 13000, 0, 0));
}

ScnBoardBox box(uint8_t set, float x0, float y0, float z0, float x1, float y1, float z1)
{
    ScnBoardBox b{};
    b.set = set;
    setVec(b.min, x0, y0, z0);
    setVec(b.max, x1, y1, z1);
    return b;
}

// The boards and the front wall of the stand behind them, each grown by the
// ball's radius.  The stand closes the venue for a ball flown over the
// boards; it belongs to the set of the boards in front of it.
void addBoxes(std::vector<ScnBoardBox> *out)
{
    const float r = SCN_BALL_RADIUS;
    const float ex = SCN_BOARD_END_X, sz = SCN_BOARD_SIDE_Z, t = SCN_BOARD_THICK, h = SCN_BOARD_HEIGHT;
    const float sx = SCN_STAND_END_X, ssz = SCN_STAND_SIDE_Z, sh = SCN_STAND_HEIGHT, sd = SCN_STAND_DEPTH;
    out->push_back(box(1, ex - r, -h - r, -sz - t - r, ex + t + r, r, sz + t + r));
    out->push_back(box(1, -ex - t - r, -h - r, -sz - t - r, -ex + r, r, sz + t + r));
    out->push_back(box(2, -ex - t - r, -h - r, sz - r, ex + t + r, r, sz + t + r));
    out->push_back(box(2, -ex - t - r, -h - r, -sz - t - r, ex + t + r, r, -sz + r));
    out->push_back(box(1, sx - r, -sh - r, -ssz - sd, sx + sd, r, ssz + sd));
    out->push_back(box(1, -sx - sd, -sh - r, -ssz - sd, -sx + r, r, ssz + sd));
    out->push_back(box(2, -sx - sd, -sh - r, ssz - r, sx + sd, r, ssz + sd));
    out->push_back(box(2, -sx - sd, -sh - r, -ssz - sd, sx + sd, r, -ssz + r));
}

ScnGoalNetResource net(int8_t sign)
{
    ScnGoalNetResource n{};
    n.sign = sign;
    n.present = 1;
    n.meshRows = 9;
    n.meshCols = 25;
    n.mouthX = SCN_GOAL_LINE_X;
    n.mouthZ = SCN_POST_Z;
    n.mouthTopY = SCN_BAR_Y;
    n.rearX = SCN_REAR_POST_X;
    n.rearZ = SCN_REAR_POST_Z;
    n.rearTopY = SCN_REAR_POST_TOP_Y;
    return n;
}

template <typename T>
uint32_t append(std::vector<uint8_t> *f, const std::vector<T> &table)
{
    uint32_t ofs = static_cast<uint32_t>(f->size());
    size_t n = sizeof(T) * table.size();
    f->resize(ofs + n);
    if (n)
        std::memcpy(f->data() + ofs, table.data(), n);
    return ofs;
}

}  // namespace

std::vector<uint8_t> scnVenueFileBuild()
{
    std::vector<ScnStadium> stadiums;
    for (int i = 0; i < static_cast<int>(SCN_STADIUMS); i++)
        stadiums.push_back(stadiumFor(i));
    std::vector<ScnShot> shots;
    addShots(&shots);
    std::vector<ScnBoardBox> boxes;
    addBoxes(&boxes);
    std::vector<ScnGoalNetResource> nets = {net(-1), net(1)};

    ScnVenueHeader h{};
    h.magic = SCN_VENUE_MAGIC;
    h.version = SCN_VENUE_VERSION;
    std::vector<uint8_t> f(sizeof h);
    h.stadiumCount = static_cast<uint32_t>(stadiums.size());
    h.stadiumOfs = append(&f, stadiums);
    h.shotCount = static_cast<uint32_t>(shots.size());
    h.shotOfs = append(&f, shots);
    h.boxCount = static_cast<uint32_t>(boxes.size());
    h.boxOfs = append(&f, boxes);
    h.goalNetCount = static_cast<uint32_t>(nets.size());
    h.goalNetOfs = append(&f, nets);
    h.size = static_cast<uint32_t>(f.size());
    std::memcpy(f.data(), &h, sizeof h);
    return f;
}
