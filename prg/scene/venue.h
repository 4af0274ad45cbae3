// Venue data: the pitch, goal and board geometry the match tests, and the
// records of the venue data file (stadiums with their environments and
// lights, the camera shot table, the board boxes and the goal-net
// resources).
//
// Coordinates are PitchUnits (1/256 m): origin at the centre spot, x along
// the pitch (goal lines at +-13440), z across it (touchlines at +-8704),
// y negative above the ground.  Every record of the file has a fixed byte
// layout, little-endian, and holds offsets, never addresses.
#pragma once

#include <cstdint>

// ---------------------------------------------------------------------------
// Pitch and goal geometry.

constexpr float SCN_GOAL_LINE_X      = 13440.0f;
constexpr float SCN_TOUCHLINE_Z      = 8704.0f;
constexpr float SCN_BALL_RADIUS      = 28.0f;
constexpr float SCN_LINE_WIDTH       = 31.0f;     // 12 cm
constexpr float SCN_PENALTY_DEPTH    = 4224.0f;   // 16.5 m from the goal line
constexpr float SCN_PENALTY_HALF_W   = 5161.0f;   // 40.32 m wide
constexpr float SCN_GOAL_AREA_DEPTH  = 1408.0f;   // 5.5 m
constexpr float SCN_GOAL_AREA_HALF_W = 2345.0f;   // 18.32 m wide
constexpr float SCN_PENALTY_SPOT     = 2816.0f;   // 11 m from the goal line
constexpr float SCN_CENTRE_RADIUS    = 2342.0f;   // 9.15 m
constexpr float SCN_CORNER_RADIUS    = 256.0f;    // 1 m
constexpr float SCN_PITCH_HALF_X     = 14400.0f;  // the grass plane
constexpr float SCN_PITCH_HALF_Z     = 9600.0f;

// Goal frame: post axes at (+-13440, +-951), radius 40; the crossbar's axis
// at y = -640; the posts reach y = -676.  The net's rear posts stand at
// (+-14200, +-1112) up to y = -704.
constexpr float SCN_POST_Z           = 951.0f;
constexpr float SCN_POST_RADIUS      = 40.0f;
constexpr float SCN_BAR_Y            = -640.0f;
constexpr float SCN_POST_TOP_Y       = -676.0f;
constexpr float SCN_REAR_POST_X      = 14200.0f;
constexpr float SCN_REAR_POST_Z      = 1112.0f;
constexpr float SCN_REAR_POST_TOP_Y  = -704.0f;
constexpr float SCN_REAR_POST_RADIUS = 40.0f;

// Boards: set 1 behind the goal lines, set 2 along the touchlines, 1 m high
// and 16 cm thick; the face toward the pitch is given.  The stand rises
// behind them.
constexpr float SCN_BOARD_END_X      = 14600.0f;
constexpr float SCN_BOARD_SIDE_Z     = 9900.0f;
constexpr float SCN_BOARD_HEIGHT     = 256.0f;
constexpr float SCN_BOARD_THICK      = 40.0f;
constexpr float SCN_STAND_END_X      = 15400.0f;
constexpr float SCN_STAND_SIDE_Z     = 10700.0f;
constexpr float SCN_STAND_HEIGHT     = 2560.0f;   // 10 m
constexpr float SCN_STAND_DEPTH      = 3000.0f;

// Pitch markings: straight lines and arcs, centre lines of the painted
// strips (one quarter mirrored is the whole pitch, but the tables hold all).
struct ScnMarkLine {
    float x0, z0, x1, z1;
};
struct ScnMarkArc {
    float cx, cz, radius;
    float a0, a1;            // radians, angle measured from +x toward +z
};
extern const ScnMarkLine scnMarkLines[];
extern const uint32_t    scnMarkLineCount;
extern const ScnMarkArc  scnMarkArcs[];
extern const uint32_t    scnMarkArcCount;
// Penalty and centre spots (x, z), radius 2/3 of the line width.
extern const float       scnMarkSpots[3][2];

// ---------------------------------------------------------------------------
// Venue environment: one of four variants per stadium (by time of day and
// weather).  Byte 0 the weather effect (rain), 1 wind, 2 time of day, 3 the
// weather kind, 6 the venue kind, 15 the net type 0-3; value 14 the pitch
// value (100 = normal).  The other bytes and values are kept for the
// readers that name them and are 0 in our content.

enum : uint8_t {
    SCN_ENV_EFFECT = 0, SCN_ENV_WIND = 1, SCN_ENV_TIME = 2, SCN_ENV_WEATHER = 3,
    SCN_ENV_KIND = 6, SCN_ENV_GOAL_NET_TYPE = 15,
    SCN_ENV_PITCH_VALUE = 14,     // index into values
    SCN_GOAL_NET_TYPES = 4,
};

struct VenueEnv {
    uint8_t bytes[16];
    float   values[16];
};
static_assert(sizeof(VenueEnv) == 80);

// The light of one environment: the clear colour (light data), the fog
// entry, the sun and the ambient term.
struct ScnLight {
    uint8_t  clear[3];           // light data bytes 0-2
    uint8_t  fogValue;           // light entry byte 0 (0 = no fog)
    uint8_t  fogColour[3];       // light entry bytes 1-3
    uint8_t  pad;
    uint16_t fogStart;
    uint16_t fogEnd;
    float    sunDir[3];          // unit vector the light travels along (model space)
    float    sunColour[3];       // 0-1
    float    ambient[3];         // 0-1
    float    shadow;             // shadow strength 0-1
};
static_assert(sizeof(ScnLight) == 52);

enum : uint8_t {
    SCN_VARIANTS  = 4,           // variant = timeOfDay * 2 + weather (0 day dry, 1 day rain, 2 night dry, 3 night rain)
    SCN_NAME_LEN  = 32,
    SCN_BOARDS_END  = 1,         // board set bits of a stadium
    SCN_BOARDS_SIDE = 2,
};

struct ScnStadium {
    char     name[SCN_NAME_LEN]; // NUL-terminated
    uint8_t  kind;               // venue kind
    uint8_t  hasBench;           // 1: a dugout with a bench
    uint8_t  boardSets;          // SCN_BOARDS_* bits
    uint8_t  pad;
    float    benchZ;             // z of the bench line (10176 dugout, 9600 open)
    VenueEnv env[SCN_VARIANTS];
    ScnLight light[SCN_VARIANTS];
};
static_assert(sizeof(ScnStadium) == 568);

// A camera shot: a move from a start view to an end view (PitchUnits).
struct ScnShot {
    uint32_t flags;
    float    startDistance;      // projection distance
    float    startEye[3];
    float    startTarget[3];
    float    endDistance;
    float    endEye[3];
    float    endTarget[3];
};
static_assert(sizeof(ScnShot) == 60);

// An axis-aligned collision box of a board set (the drawn board grown by the
// ball's radius, so a ball centre meets it where the ball meets the board).
struct ScnBoardBox {
    uint8_t set;                 // 1 ends, 2 sides
    uint8_t pad[3];
    float   min[3];
    float   max[3];
};
static_assert(sizeof(ScnBoardBox) == 28);

// The goal-net resource of one goal: the rest shape of the net (mouth at
// the goal line, back at the rear posts) that the static net draws and the
// cloth starts from.
struct ScnGoalNetResource {
    int8_t  sign;                // +1 goal at positive x, -1 at negative x
    uint8_t present;             // 1 when the mesh resource exists
    uint8_t meshRows, meshCols;  // grid of the static net mesh
    float   mouthX, mouthZ, mouthTopY;
    float   rearX, rearZ, rearTopY;
};
static_assert(sizeof(ScnGoalNetResource) == 28);

// File layout: header, then the tables at their offsets.
constexpr uint32_t SCN_VENUE_MAGIC   = 0x554e4556u;  // "VENU"
constexpr uint32_t SCN_VENUE_VERSION = 1;
constexpr uint32_t SCN_VENUE_FILE    = 0x10700;      // 0_TEXT.AFS index 0x700

struct ScnVenueHeader {
    uint32_t magic;
    uint32_t version;
    uint32_t size;               // whole file
    uint32_t stadiumCount, stadiumOfs;
    uint32_t shotCount, shotOfs;
    uint32_t boxCount, boxOfs;
    uint32_t goalNetCount, goalNetOfs;   // net resources, goal 0 (negative x) then goal 1
};
static_assert(sizeof(ScnVenueHeader) == 44);

enum : uint32_t {
    SCN_MAX_STADIUMS = 64,
    SCN_MAX_SHOTS    = 32,
    SCN_MAX_BOXES    = 16,
    SCN_STADIUMS     = 30,       // our content
    SCN_SHOTS        = 8,
};
