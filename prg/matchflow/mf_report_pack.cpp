// The packed match report, its reception on a network client, the
// competition export and the zone ranking (see mf_report.h).
#include <cstring>

#include "prg/match/core/records.h"
#include "prg/match/people/people.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_net.h"
#include "prg/matchflow/mf_pause_frame.h"
#include "prg/matchflow/mf_pause_pending.h"
#include "prg/matchflow/mf_report.h"
#include "prg/match/record/stats.h"

namespace {

// Byte offsets in the 1444-byte block, whose first four bytes hold the sum. Per-side arrays are
// laid end to end at their full capacity, so offsets don't depend on the counts: the minutes take
// 2 * 18 * 10 = 360 bytes, from 133 to 492, and the key event count follows at 493. The last zone
// byte is 1441.
enum : int32_t {
    AT_SUMMARY = 4,
    AT_SHARE = 22,
    AT_PLAYER_COUNTS = 23,
    AT_ORDER = 25,
    AT_KEYS = 61,
    AT_MINUTE_COUNTS = 97,
    AT_MINUTES = 133,
    AT_KEY_EVENT_COUNT = 493,
    AT_KEY_EVENTS = 494,
    AT_CARD_COUNTS = 794,
    AT_CARDS = 796,
    AT_POSSESSION = 946,
    AT_QUARTERS = 962,
    AT_ZONES = 1058,
    QUARTER_VALUES = 96,
    POSSESSION_VALUES = 16,
    ZONE_VALUES = 384,
    ZONES_FIRST = 114,
};
// Offsets in the export block. A record fills only 44 of its 100-byte stride (32 of bit fields, 4
// of time, 8 of counters); the next player's grids use bytes 44 to 97. The last record starts at
// 168 + 1800 + 1700 = 3668 and so ends exactly at 3712.
enum : int32_t {
    EX_KEYS = 0,
    EX_COUNTS = 36,
    EX_IDS = 38,
    EX_RECORDS = 168,
    EX_SIDE = 1800,
    EX_PLAYER = 100,
    EX_TIME = 32,
    EX_COUNTERS = 36,
    UNRATED = 0xff5,
    RATING_NONE = 21,
    LINEUP_REPORTED = 255,
};
// The summary values the block carries, by their byte position.
const uint8_t kSummaryBytes[9] = {10, 12, 14, 18, 16, 20, 22, 26, 24};
// Which of the 12 counters are exported, in output order.
const uint8_t kExportCounters[8] = {2, 3, 5, 6, 7, 8, 10, 11};

uint8_t s_block[MFL_REPORT_BLOCK];
uint8_t s_export[MFL_EXPORT_BLOCK];
uint8_t s_ready;

// Saturates instead of wrapping: 300 becomes 255 and -5 becomes 0.
uint8_t byte(int32_t v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); }
// Limits a count to the room its array has; a negative count becomes 0.
int32_t atMost(int32_t v, int32_t cap) { return v < 0 ? 0 : v > cap ? cap : v; }

// While this holds, packing and exporting both leave out the match data.
bool lineupReported() { return mtSquadStatus() == 1; }

// Stores each side's players as parallel arrays with a stride of 18, and the minutes with a stride
// of 10 per player. Player 2 of side 1 has his minutes from 133 + 180 + 20 = 333. Entries past a
// count stay zero from the clearing in mflReportPack.
void packPlayers()
{
    for (int32_t side = 0; side < 2; side++) {
        int32_t n = atMost(mflReportEventCount(side), MFL_REPORT_PLAYERS);
        s_block[AT_PLAYER_COUNTS + side] = uint8_t(n);
        for (int32_t j = 0; j < n; j++) {
            s_block[AT_ORDER + 18 * side + j] = byte(mflReportEventOrder(side, j));
            s_block[AT_KEYS + 18 * side + j] = byte(mflReportEventKey(side, j));
            int32_t m = atMost(mflReportEventMinutes(side, j), MFL_REPORT_MINUTES);
            s_block[AT_MINUTE_COUNTS + 18 * side + j] = uint8_t(m);
            for (int32_t k = 0; k < m; k++)
                s_block[AT_MINUTES + 180 * side + 10 * j + k] = byte(mflReportEventMinute(side, j, k));
        }
    }
}

// Writes key events and cards as three-byte entries, both starting with the minute.
void packEvents()
{
    int32_t n = atMost(mflReportKeyEventCount(), MFL_REPORT_KEY_EVENTS);
    s_block[AT_KEY_EVENT_COUNT] = uint8_t(n);
    for (int32_t i = 0; i < n; i++) {
        const ReportKeyEvent *e = mflReportKeyEvent(i);
        uint8_t *p = s_block + AT_KEY_EVENTS + 3 * i;
        p[0] = e->minute;
        p[1] = e->type;
        // The side takes the top bit and the slot the low seven: side 1, slot 5 gives 0x85.
        p[2] = uint8_t((e->slot & 0x7f) | ((e->side & 1) << 7));
    }
    for (int32_t side = 0; side < 2; side++) {
        int32_t c = atMost(mflReportCardCount(side), MFL_REPORT_CARDS);
        s_block[AT_CARD_COUNTS + side] = uint8_t(c);
        for (int32_t i = 0; i < c; i++) {
            const ReportCard *card = mflReportCard(side, i);
            uint8_t *p = s_block + AT_CARDS + 75 * side + 3 * i;
            p[0] = card->minute;
            p[1] = card->code;
            p[2] = card->slot;
        }
    }
}

// Copies three ranges of the quarter table: values 96 to 111, 0 to 95, and 114 to 497. Values 112
// and 113 are not carried.
void packQuarters()
{
    for (int32_t i = 0; i < POSSESSION_VALUES; i++)
        s_block[AT_POSSESSION + i] = byte(mflReportQuarter(QUARTER_VALUES + i));
    for (int32_t i = 0; i < QUARTER_VALUES; i++)
        s_block[AT_QUARTERS + i] = byte(mflReportQuarter(i));
    for (int32_t i = 0; i < ZONE_VALUES; i++)
        s_block[AT_ZONES + i] = byte(mflReportQuarter(ZONES_FIRST + i));
}

void put32(uint8_t *p, uint32_t v) { std::memcpy(p, &v, 4); }

// A player's eight record words (bit fields as the competitions read them).
void exportRecord(uint8_t *rec, const ReportPlayerStats &p, bool over)
{
    // Keeps the low bits of a statistic and does not saturate: 130 in a 7-bit field is stored as
    // 2. The mask also stops a value from spilling into the neighbouring field.
    auto s = [&](int32_t n, int32_t bits) { return uint32_t(p.stat[n]) & ((1u << bits) - 1u); };
    uint32_t rating = p.stat[3] == 0 ? uint32_t(RATING_NONE) : s(3, 5);
    uint32_t w0 = (rating & 31u) | (s(2, 7) << 5) | ((uint32_t(p.condition) & 15u) << 12) | (s(10, 12) << 16);
    // Before the match is over, the low 12 bits (the rating and statistic 2) are replaced by a
    // fixed pattern. Its low five bits are 21, the same as RATING_NONE; condition and statistic 10
    // above them are kept.
    if (!over)
        w0 = (w0 & ~0xfffu) | UNRATED;
    const uint32_t w[8] = {
        w0,
        s(4, 7) | (s(5, 12) << 7) | (s(6, 6) << 19) | (s(8, 6) << 25),
        s(7, 10) | (s(9, 10) << 10) | (s(1, 7) << 20),
        s(11, 8) | (s(12, 7) << 8) | (s(13, 6) << 15) | (s(14, 7) << 21),
        s(15, 6) | (s(16, 8) << 6) | (s(17, 8) << 14) | (s(18, 10) << 22),
        s(20, 10) | (s(19, 7) << 10) | (s(21, 7) << 17) | (s(22, 7) << 24),
        s(23, 7) | (s(24, 4) << 7) | (s(25, 1) << 11) | (s(26, 3) << 12) | (s(33, 7) << 15) | (s(34, 7) << 22),
        s(28, 7) | (s(29, 6) << 7) | (s(30, 6) << 13) | (s(31, 5) << 19) | (s(0, 7) << 24),
    };
    for (int32_t i = 0; i < 8; i++)
        put32(rec + 4 * i, w[i]);
    // A player whose statistic 0 is zero gets a time of zero, whatever his record holds.
    float time = p.stat[0] ? p.time : 0.0f;
    std::memcpy(rec + EX_TIME, &time, 4);
    // 200 marks a player without counters, as in mflReportPlayerCounter.
    for (int32_t i = 0; i < 8; i++)
        rec[EX_COUNTERS + i] = p.hasCounters ? p.counters[kExportCounters[i]] : 200;
}

// A received block's counts kept to the packing limits, so that no reader
// of the block goes past its arrays (the byte sum only guards against
// loss); the sum is taken again over what is kept.
void countsClamp()
{
    for (int32_t side = 0; side < 2; side++) {
        uint8_t &players = s_block[AT_PLAYER_COUNTS + side];
        players = uint8_t(atMost(players, MFL_REPORT_PLAYERS));
        for (int32_t j = 0; j < MFL_REPORT_PLAYERS; j++) {
            uint8_t &m = s_block[AT_MINUTE_COUNTS + 18 * side + j];
            m = uint8_t(atMost(m, MFL_REPORT_MINUTES));
        }
        uint8_t &cards = s_block[AT_CARD_COUNTS + side];
        cards = uint8_t(atMost(cards, MFL_REPORT_CARDS));
    }
    uint8_t &events = s_block[AT_KEY_EVENT_COUNT];
    events = uint8_t(atMost(events, MFL_REPORT_KEY_EVENTS));
    // Clamping may have changed bytes, so the stored sum must be renewed last to agree with
    // mflReportChecksum.
    put32(s_block, mflReportBlockSum(s_block));
}

}  // namespace

// Skips the first four bytes because the sum itself is stored there. The largest total, 1440 * 255
// = 367200, fits easily in 32 bits.
uint32_t mflReportBlockSum(const uint8_t *block)
{
    uint32_t sum = 0;
    for (int32_t i = 4; i < MFL_REPORT_BLOCK; i++)
        sum += block[i];
    return sum;
}

uint32_t mflReportChecksum() { return mflReportBlockSum(s_block); }
const uint8_t *mflReportBlock() { return s_block; }

void mflReportPack()
{
    // Clearing first makes unused entries zero, so the sum depends only on this report's contents.
    std::memset(s_block, 0, sizeof s_block);
    if (!lineupReported()) {
        // The two sides' values are interleaved: k = 3 reads summary byte 18 and writes it to
        // block bytes 10 and 11.
        for (int32_t side = 0; side < 2; side++)
            for (int32_t k = 0; k < 9; k++)
                s_block[AT_SUMMARY + 2 * k + side] = byte(mflReportSummary(side, kSummaryBytes[k]));
        s_block[AT_SHARE] = byte(mflReportSummary(0, 28));
        packPlayers();
        packEvents();
        packQuarters();
    }
    put32(s_block, mflReportChecksum());
}

// Both the length and the sum are checked before anything is copied, so a rejected block leaves
// the current one and the ready flag unchanged.
int32_t mflReportReceived(const uint8_t *block, uint32_t received)
{
    if (!block || received != MFL_REPORT_BLOCK)
        return 0;
    uint32_t sum;
    std::memcpy(&sum, block, 4);
    if (sum != mflReportBlockSum(block))
        return 0;
    std::memcpy(s_block, block, MFL_REPORT_BLOCK);
    countsClamp();
    s_ready = 1;
    return 1;
}

// Offline and on the host no reception is needed; a client has to wait until mflReportReceived
// accepts a block.
int32_t mflReportReady() { return s_ready || !mtNet.isActive() || mtNet.isHost() ? 1 : 0; }

const uint8_t *mflReportExportBlock() { return s_export; }

int32_t mflReportExport()
{
    std::memset(s_export, 0, sizeof s_export);
    if (lineupReported()) {
        // Only the first count byte carries the marker; the rest of the block stays zero, and the
        // block is not handed to carMatchExport.
        s_export[EX_COUNTS] = LINEUP_REPORTED;
        return int32_t(gameSettings.matchType);
    }
    bool over = mflPauseMatchOver() != 0;
    for (int32_t side = 0; side < 2; side++) {
        int32_t n = atMost(mflReportPlayerCount(side), MFL_REPORT_PLAYERS);
        s_export[EX_COUNTS + side] = uint8_t(n);
        for (int32_t j = 0; j < n; j++) {
            const ReportPlayerStats *p = mflReportPlayer(side, j);
            s_export[EX_KEYS + 18 * side + j] = p->key;
            // The key indexes the squad records, so one past the squad's slots gets id 0 instead
            // of reading beyond them.
            uint16_t id = p->key < MT_SQUAD_SLOTS ? mtPlayerRecords[side][p->key].dbPlayerId : 0;
            std::memcpy(s_export + EX_IDS + 2 * (18 * side + j), &id, 2);
            uint8_t *rec = s_export + EX_RECORDS + EX_SIDE * side + EX_PLAYER * j;
            exportRecord(rec, *p, over);
            // Two grids rank the player's zones and the third his partner counts. Those are only
            // 18 values, so they are padded with zeros to the 48 that mflZoneRank reads.
            for (int32_t grid = 0; grid < 3; grid++) {
                const uint8_t *source = grid < 2 ? p->zones[grid] : p->partnerCount;
                uint8_t values[MFL_REPORT_ZONES] = {};
                std::memcpy(values, source, grid < 2 ? MFL_REPORT_ZONES : MFL_REPORT_PLAYERS);
                // The grids lie in front of the record: for player 1 of side 0, at byte 268, they
                // start at 212, where player 0's 44 bytes end.
                mflZoneRank(values, rec - MFL_EXPORT_GRIDS_BEFORE + MFL_EXPORT_GRID * grid);
            }
        }
    }
    uint32_t mode = gameSettings.matchType;
    int32_t kind = carCompetitionKind();
    // The block is filled in every mode, but handed over only in these.
    if (mode == 1 || (mode == 4 && (kind == 21 || kind == 25)))
        carMatchExport(s_export);
    return int32_t(mode);
}

void mflZoneRank(const uint8_t values[MFL_REPORT_ZONES], uint8_t out[18])
{
    // The zones in descending order of their values (a stable order).
    uint8_t order[MFL_REPORT_ZONES];
    for (int32_t i = 0; i < MFL_REPORT_ZONES; i++)
        order[i] = uint8_t(i);
    // Insertion sort; the strict comparison leaves equal zones in index order, which decides which
    // of them make the top eight.
    for (int32_t i = 1; i < MFL_REPORT_ZONES; i++)
        for (int32_t j = i; j > 0 && values[order[j]] > values[order[j - 1]]; j--) {
            uint8_t t = order[j];
            order[j] = order[j - 1];
            order[j - 1] = t;
        }
    // At most eight zones are ranked, and never one with value 0.
    int32_t n = 0;
    while (n < 8 && values[order[n]] > 0)
        n++;
    // Ranked zones are spread over grades 0 (highest) to 3, and all others get 4. With n = 8 the
    // grades run 0,0,1,1,2,2,3,3; with n = 3 they are 0,1,2. When n is 0 the division is never
    // reached.
    uint8_t grade[MFL_REPORT_ZONES];
    for (int32_t i = 0; i < MFL_REPORT_ZONES; i++)
        grade[order[i]] = uint8_t(i < n ? i * 4 / n : 4);
    // Set b of column c: bit m for row m of the column whose grade has bit b.
    for (int32_t c = 0; c < 6; c++)
        for (int32_t b = 0; b < 3; b++) {
            // A zone's grade is split over the column's three bytes, so grade 3 sets its bit in
            // bytes 0 and 1, and grade 4 only in byte 2. If all values are zero, each column reads
            // 0, 0, 255.
            uint8_t v = 0;
            for (int32_t m = 0; m < 8; m++)
                if (grade[8 * c + m] & (1 << b))
                    v = uint8_t(v | (1 << m));
            out[3 * c + b] = v;
        }
}

void mflReportPrepare()
{
    // The old records are released before new ones are built, and both packing and exporting read
    // the new ones, so this order matters.
    mflReportFree();
    mflReportBuild();
    // A client skips packing, since that would overwrite the block received from the host.
    if (!mtNet.isActive() || mtNet.isHost())
        mflReportPack();
    mflReportExport();
}
