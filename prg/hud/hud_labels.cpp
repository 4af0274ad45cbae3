// The HUD's label sets (see hud_labels.h).
#include "prg/hud/hud_labels.h"

#include "prg/data/fixture.h"
#include "prg/data/option_data.h"
#include "prg/hud/hud_flow.h"
#include "prg/hud/hud_overlays.h"
#include "prg/hud/hud_pending.h"
#include "prg/hud/label_set.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/text/txt_decode.h"

namespace {

// The SET_ values index s_sets and follow the set numbers in hud_labels.h, so both must change
// together. The FONT_ values are the font numbers passed to the label builder.
enum : int32_t {
    SET_DIGITS = 0,
    SET_DIGITS_LARGE = 1,
    SET_CAPTIONS = 2,
    SET_PROFILES = 3,
    SET_STADIUM = 4,
    SET_TABLE = 5,
    FONT_DIGITS = 27,
    FONT_DIGITS_LARGE = 24,
    FONT_TEXT = 23,
    CAPTION_LANGUAGE = 5,
    TEXT_COUNT = 3,
    DIGIT_COUNT = 10,
    NO_LIMIT = 0,
};

// A null entry means the set isn't built; the "only when absent" checks below rest on that.
LabelSet *s_sets[HUD_LABEL_SETS];

const char *const kDigits[DIGIT_COUNT] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

// Overwrites the entry without freeing what it held, so a caller must find it null or free the set
// first.
void build(int32_t n, const char *const *strings, int32_t count, int32_t font)
{
    s_sets[n] = mflLabelSetCreate(strings, count, font, NO_LIMIT, NO_LIMIT);
}

// The table of set 5: {text function, argument}.
typedef const char *(*TextFn)(uint32_t arg);
// Takes an argument it ignores so that it fits TextFn and can share a table with hudMsgText.
const char *competitionText(uint32_t) { return hudMsgText(hudCompetitionMsg()); }
struct TextRow {
    TextFn fn;
    uint32_t arg;
};
// Row order is fixed by the readers: hudCaptionLabelB takes entry 1 and hudCaptionLabelC entry 2,
// the competition text.
const TextRow kTable[TEXT_COUNT] = {{hudMsgText, 0xA0009}, {hudMsgText, 0xB003F}, {competitionText, 0}};

}  // namespace

const char *hudMsgText(uint32_t id) { return uiMsgGetText(MsgId(id)); }

const uint8_t *hudMatchStadiumRecord() { return optStadiumRecord(matchSetup.stadium); }

LabelSet *hudLabelSet(int32_t n) { return s_sets[n >= 0 && n < HUD_LABEL_SETS ? n : 0]; }

void hudLabelSetBuildDigits()
{
    if (!s_sets[SET_DIGITS_LARGE])
        build(SET_DIGITS_LARGE, kDigits, DIGIT_COUNT, FONT_DIGITS_LARGE);
}

void hudLabelSetBuildMessages()
{
    static const uint32_t kOther[TEXT_COUNT] = {0xB002C, 0xB002D, 0xB0022};
    static const uint32_t kLanguage5[TEXT_COUNT] = {0xB0021, 0xB0020, 0xB0022};
    // Language 5 has its own ids for the first two captions; the third is the same in both lists.
    const uint32_t *ids = uiLanguageGet() == CAPTION_LANGUAGE ? kLanguage5 : kOther;
    const char *texts[TEXT_COUNT];
    for (int32_t i = 0; i < TEXT_COUNT; i++)
        texts[i] = hudMsgText(ids[i]);
    build(SET_CAPTIONS, texts, TEXT_COUNT, FONT_TEXT);
}

void hudLabelSetBuildCallbacks()
{
    const char *texts[TEXT_COUNT];
    // The functions run at build time, so the competition text is the one current at that moment
    // and stays baked until the set is freed and built again.
    for (int32_t i = 0; i < TEXT_COUNT; i++)
        texts[i] = kTable[i].fn(kTable[i].arg);
    build(SET_TABLE, texts, TEXT_COUNT, FONT_TEXT);
}

void hudLabelSetBuildProfiles()
{
    const char *names[HUD_PROFILES];
    for (int32_t i = 0; i < HUD_PROFILES; i++)
        names[i] = hudProfileName(i);
    build(SET_PROFILES, names, HUD_PROFILES, FONT_TEXT);
}

// Replaces the set even when one exists, which hudLabelSetsBuild would not do; baked names
// otherwise stay as they were.
void hudLabelSetRebuildProfiles()
{
    mflLabelSetFree(s_sets[SET_PROFILES]);
    s_sets[SET_PROFILES] = nullptr;
    hudLabelSetBuildProfiles();
}

// Repeated calls keep the sets already present, so a changed stadium or competition shows only
// after hudLabelSetsFree and a new build.
LabelSet *hudLabelSetsBuild()
{
    mflNameLabelsBuild();
    mflNumberLabelsBuild();
    if (!s_sets[SET_PROFILES])
        hudLabelSetBuildProfiles();
    if (!s_sets[SET_TABLE])
        hudLabelSetBuildCallbacks();
    if (!s_sets[SET_STADIUM]) {
        // The record's first field is the name; a missing record bakes a space.
        const char *name = reinterpret_cast<const char *>(hudMatchStadiumRecord());
        // The single name is passed by address as an array of one string, which makes it entry 0
        // for hudStadiumLabel.
        build(SET_STADIUM, &name, 1, FONT_TEXT);
    }
    return s_sets[SET_STADIUM];
}

void hudLabelSetsBuildAll()
{
    hudLabelSetsBuild();
    if (!s_sets[SET_DIGITS])
        build(SET_DIGITS, kDigits, DIGIT_COUNT, FONT_DIGITS);
    hudLabelSetBuildDigits();
    mflLabelSetFree(s_sets[SET_CAPTIONS]);
    s_sets[SET_CAPTIONS] = nullptr;
    hudLabelSetBuildMessages();
}

void hudLabelSetsFree()
{
    // Iterating by reference lets the null reach the array itself, so the next build sees each set
    // as absent.
    for (LabelSet *&s : s_sets) {
        mflLabelSetFree(s);
        s = nullptr;
    }
    mflMatchLabelsFree();
}

UiBakedText *hudDigitLabel(int32_t digit, int32_t style)
{
    if (style != 0 && style != 1)
        return nullptr;
    // The digit serves directly as the entry index because kDigits runs from "0" to "9" in order:
    // digit 7 in style 1 is entry 7 of the font 24 set.
    return mflLabelSetEntry(s_sets[style == 0 ? SET_DIGITS : SET_DIGITS_LARGE], digit);
}

UiBakedText *hudStadiumLabel() { return mflLabelSetEntry(s_sets[SET_STADIUM], 0); }
UiBakedText *hudCaptionLabelB() { return mflLabelSetEntry(s_sets[SET_TABLE], 1); }
UiBakedText *hudCaptionLabelC() { return mflLabelSetEntry(s_sets[SET_TABLE], 2); }
