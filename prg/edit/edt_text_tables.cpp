// The text entry's tables: the fifteen kinds, the special keys' labels and
// the character grids of the keyboards, and the grid fill.
#include <cstring>

#include "prg/edit/edt_text_local.h"

namespace {

using Row = const char *const[EDT_TEXT_GRID_COLUMNS];

// Holds the fixed data behind the text entry: limits and special keys for each kind, and the
// characters of each keyboard. The lookup functions check their index and give a neutral answer
// out of range, such as null, 0 or -1, which the editing code relies on. edtTextGridFill copies
// the chosen keyboard into g_edtText.keys, the cells that typing and drawing read, so kind,
// keyboard and gridRows must be set before it runs.
enum : int8_t {
    KB_KATAKANA = 0,
    KB_HIRAGANA = 1,
    KB_SYMBOLS = 4,
    KB_LATIN = 5,
    KB_CAPITALS = 6,
    KB_ACCENTED = 7,
    KB_CAPITALS5 = 8,
    KB_SMALL5 = 9,
    FONT_TEXT = 23,
    FONT_LETTERING = 10,
    ALWAYS = EDT_ACCEPT_ALWAYS,
    NON_SPACE = EDT_ACCEPT_NON_SPACE,
    THREE = EDT_ACCEPT_THREE_BYTES,
    LATIN_ROW_VARIANT = 7,
    FIVE_KEYS = 45,
};

// The row index is the kind number, and edtTextInputBegin tests for kind 1 by number, so rows
// can't be reordered freely. Each action list starts with finish and quit, and edtTextBack counts
// on quit being at row 1. Unlisted actions become 0, which is finish, so actionCount must match
// the list. maxBytes includes the terminator: kind 0 allows 15 characters of up to three bytes, 15
// * 3 + 1 = 46.
const EdtTextKind kKinds[EDT_TEXT_KINDS] = {
    {KB_LATIN, 46, FONT_TEXT, NON_SPACE, 159, 15, 10, 9, {0, 1, 7, 9, 6, 10, 11, 12, 13}, 0, 0},
    {KB_LATIN, 46, FONT_TEXT, ALWAYS, 159, 0, 10, 4, {0, 1, 14, 13}, EDT_KIND_LETTER_RESULT, 0},
    {KB_CAPITALS, 16, FONT_TEXT, ALWAYS, 230, 0, 10, 6, {0, 1, 10, 11, 12, 13}, EDT_KIND_LETTERING, 0},
    {KB_KATAKANA, 46, FONT_TEXT, ALWAYS, 255, 0, 10, 7, {0, 1, 2, 3, 10, 11, 12}, 0, 2},
    {KB_KATAKANA, 49, FONT_TEXT, NON_SPACE, 208, 0, 10, 9, {0, 1, 2, 7, 3, 10, 11, 12, 13}, 0, 0},
    {KB_LATIN, 24, FONT_TEXT, NON_SPACE, 208, 0, 10, 6, {0, 1, 10, 11, 12, 13}, 0, 0},
    {KB_CAPITALS, 4, FONT_TEXT, THREE, 159, 0, 10, 6, {0, 1, 10, 11, 12, 13}, EDT_KIND_BLANK_REFUSED, 0},
    {KB_LATIN, 61, FONT_TEXT, NON_SPACE, 384, 0, 10, 6, {0, 1, 10, 11, 12, 13}, 0, 0},
    {KB_LATIN, 46, FONT_TEXT, NON_SPACE, 159, 0, 10, 9, {0, 1, 7, 9, 6, 10, 11, 12, 13}, 0, 1},
    {KB_LATIN, 46, FONT_TEXT, ALWAYS, 159, 0, 10, 9, {0, 1, 7, 9, 6, 10, 11, 12, 13}, 0, 3},
    {KB_LATIN, 46, FONT_TEXT, ALWAYS, 255, 0, 10, 5, {0, 1, 10, 11, 12}, 0, 2},
    {KB_LATIN, 16, FONT_TEXT, NON_SPACE, 159, 0, 10, 5, {0, 1, 10, 11, 12}, EDT_KIND_ROW7_VARIANT, 0},
    {KB_CAPITALS5, 37, FONT_LETTERING, ALWAYS, 128, 12, 5, 7, {0, 1, 15, 16, 10, 11, 12}, 0, 0},
    {KB_LATIN, 61, FONT_TEXT, NON_SPACE, 300, 0, 10, 6, {0, 1, 10, 11, 12, 13}, 0, 0},
    {KB_LATIN, 46, FONT_TEXT, ALWAYS, 159, 0, 10, 8, {0, 1, 7, 9, 6, 10, 11, 12}, EDT_KIND_SILENT_CONFIRM, 3},
};

// Label message of each special-key action (0: the action has no key).
const uint32_t kLabels[17] = {0x006c0019, 0x006c0028, 0x002f0000, 0x002f0001, 0, 0, 0x002f0003, 0x002f0007, 0,
                              0x002f0008, 0x006c0063, 0x006c0064, 0x006c0041, 0x006c0038, 0x002f0005, 0x00290020,
                              0x00290021};

// The keyboard each switching action selects.
const int8_t kActionKeyboard[17] = {-1, -1, KB_KATAKANA, KB_HIRAGANA, -1, -1, KB_SYMBOLS, KB_LATIN, -1,
                                    KB_ACCENTED, -1, -1, -1, -1, -1, KB_CAPITALS5, KB_SMALL5};

// An empty cell is a space key.
const Row kKatakana[10] = {
    {"ア", "イ", "ウ", "エ", "オ", "ァ", "ィ", "ゥ", "ェ", "ォ"},
    {"カ", "キ", "ク", "ケ", "コ", "ガ", "ギ", "グ", "ゲ", "ゴ"},
    {"サ", "シ", "ス", "セ", "ソ", "ザ", "ジ", "ズ", "ゼ", "ゾ"},
    {"タ", "チ", "ツ", "テ", "ト", "ダ", "ヂ", "ヅ", "デ", "ド"},
    {"ナ", "ニ", "ヌ", "ネ", "ノ", "バ", "ビ", "ブ", "ベ", "ボ"},
    {"ハ", "ヒ", "フ", "ヘ", "ホ", "パ", "ピ", "プ", "ペ", "ポ"},
    {"マ", "ミ", "ム", "メ", "モ", "", "", "", "", ""},
    {"ヤ", "", "ユ", "", "ヨ", "ャ", "", "ュ", "", "ョ"},
    {"ラ", "リ", "ル", "レ", "ロ", "ッ", "ヴ", "ー", "・", ""},
    {"ワ", "", "ヲ", "", "ン", "", "", "", "", ""},
};
// Kana take three bytes each in UTF-8, so a byte limit of 46 holds 15 of them (45 bytes) and 49
// holds 16.
const Row kHiragana[10] = {
    {"あ", "い", "う", "え", "お", "ぁ", "ぃ", "ぅ", "ぇ", "ぉ"},
    {"か", "き", "く", "け", "こ", "が", "ぎ", "ぐ", "げ", "ご"},
    {"さ", "し", "す", "せ", "そ", "ざ", "じ", "ず", "ぜ", "ぞ"},
    {"た", "ち", "つ", "て", "と", "だ", "ぢ", "づ", "で", "ど"},
    {"な", "に", "ぬ", "ね", "の", "ば", "び", "ぶ", "べ", "ぼ"},
    {"は", "ひ", "ふ", "へ", "ほ", "ぱ", "ぴ", "ぷ", "ぺ", "ぽ"},
    {"ま", "み", "む", "め", "も", "", "", "", "", ""},
    {"や", "", "ゆ", "", "よ", "ゃ", "", "ゅ", "", "ょ"},
    {"ら", "り", "る", "れ", "ろ", "っ", "ヵ", "ヶ", "々", ""},
    {"わ", "", "を", "", "ん", "ー", "・", "", "", ""},
};
// The symbols as the double-byte code page gives them in UTF-8: ASCII
// stays single-byte.
const Row kSymbols[5] = {
    {"", "、", "。", ",", ".", "・", ":", ";", "?", "!"},
    {"^", "￣", "_", "ー", "/", "\\", "～", "|", "'", "\""},
    {"(", ")", "「", "」", "『", "』", "【", "】", "+", "-"},
    {"=", "<", ">", "$", "￡", "%", "#", "&", "*", "@"},
    {"{", "}", "~", "[", "]", "", "", "", "", ""},
};
// The first 26 cells must stay A to Z in order: edtTextKeyUsable accepts exactly indexes 0 to 25
// for the letter kind.
const Row kLatin[9] = {
    {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"},
    {"K", "L", "M", "N", "O", "P", "Q", "R", "S", "T"},
    {"U", "V", "W", "X", "Y", "Z", "", "", "", ""},
    {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"},
    {"k", "l", "m", "n", "o", "p", "q", "r", "s", "t"},
    {"u", "v", "w", "x", "y", "z", "", "", "", ""},
    {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"},
    {"&", ".", ",", ":", "・", "'", "\"", "/", "(", ")"},
    {"#", "!", "?", "-", "", "", "", "", "", ""},
};
// Row 7 of the Latin keyboard for network addresses: no middle dot.
const Row kLatinRow7Variant = {"&", ".", ",", ":", "'", "\"", "/", "(", ")", ""};
// The two empty cells at the end type a space in kind 2 but are refused in kind 6, which has
// EDT_KIND_BLANK_REFUSED.
const Row kCapitals[3] = {
    {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"},
    {"K", "L", "M", "N", "O", "P", "Q", "R", "S", "T"},
    {"U", "V", "W", "X", "Y", "Z", ".", "_", "", ""},
};
// These characters take two bytes each in UTF-8, so a limit of 46 bytes without maxChars stops at
// 22 of them (44 bytes); one more would reach 46.
const Row kAccented[9] = {
    {"¡", "ª", "º", "¹", "²", "³", "¿", "", "", ""},
    {"À", "Á", "Â", "Ã", "Ä", "Å", "Æ", "Ç", "È", "É"},
    {"Ê", "Ë", "Ì", "Í", "Î", "Ï", "Ð", "Ñ", "Ò", "Ó"},
    {"Ô", "Õ", "Ö", "Œ", "Ù", "Ú", "Û", "Ü", "Ý", "Ÿ"},
    {"Þ", "ß", "", "", "", "", "", "", "", ""},
    {"à", "á", "â", "ã", "ä", "å", "æ", "ç", "è", "é"},
    {"ê", "ë", "ì", "í", "î", "ï", "ð", "ñ", "ò", "ó"},
    {"ô", "õ", "ö", "œ", "ù", "ú", "û", "ü", "ÿ", "ý"},
    {"þ", "", "", "", "", "", "", "", "", ""},
};
// Keyboards 8 and 9: 45 keys taken five per row.
const char *const kCapitals5[FIVE_KEYS] = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W",
    "X", "Y", "Z", ".", "_", " ", " ", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", " ", " ", " ", " ", " "};
// Letters, digits and spaces sit at the same positions as in kCapitals5, so switching between the
// two changes only the case.
const char *const kSmall5[FIVE_KEYS] = {
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "u", "v", "w",
    "x", "y", "z", ".", "_", " ", " ", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", " ", " ", " ", " ", " "};

// A keyboard uses either rows or five. Where both are null, rowCount is 0 and the fill loop
// doesn't reach them.
struct Keyboard {
    const Row *rows;               // null for the five-column keyboards
    const char *const *five;
    int32_t rowCount;
};
// Indexed by keyboard number, the value that the kinds and kActionKeyboard store. Types 2 and 3
// have no keys.
const Keyboard kKeyboards[EDT_TEXT_KEYBOARDS] = {
    {kKatakana, nullptr, 10}, {kHiragana, nullptr, 10}, {nullptr, nullptr, 0}, {nullptr, nullptr, 0},
    {kSymbols, nullptr, 5},   {kLatin, nullptr, 9},     {kCapitals, nullptr, 3}, {kAccented, nullptr, 9},
    {nullptr, kCapitals5, 9}, {nullptr, kSmall5, 9},
};

// Expects the key to hold a space already, since an empty cell returns without writing.
void setKey(char *key, const char *text)
{
    if (!text || !*text)
        return;   // stays a space
    // Clearing first and copying one byte less than the buffer keeps the key terminated.
    std::memset(key, 0, EDT_TEXT_KEY_BYTES);
    std::strncpy(key, text, EDT_TEXT_KEY_BYTES - 1);
}

}  // namespace

const EdtTextKind *edtTextKind(int32_t kind)
{
    return kind >= 0 && kind < EDT_TEXT_KINDS ? &kKinds[kind] : nullptr;
}

int32_t edtTextKeyboardRows(int32_t keyboard)
{
    return keyboard >= 0 && keyboard < EDT_TEXT_KEYBOARDS ? kKeyboards[keyboard].rowCount : 0;
}

int32_t edtTextActionKeyboard(int32_t action)
{
    // The elements are one byte, so sizeof is also their count; a wider type would need the
    // division used for kLabels.
    return action >= 0 && action < int32_t(sizeof kActionKeyboard) ? kActionKeyboard[action] : -1;
}

uint32_t edtTextKeyLabelMsg(int32_t action)
{
    // Out of range gives the same 0 as an action without a key.
    return action >= 0 && action < int32_t(sizeof kLabels / sizeof kLabels[0]) ? kLabels[action] : 0;
}

int32_t edtTextSpecialKeyCount(int32_t kind)
{
    const EdtTextKind *k = edtTextKind(kind);
    // An unknown kind gives 0, with which edtTextRowMove holds the row at 0 in the special column.
    return k ? k->actionCount : 0;
}

int32_t edtTextSpecialKeyAction(int32_t kind, int32_t index)
{
    const EdtTextKind *k = edtTextKind(kind);
    // For -1, edtTextSpecialKey finds no matching case and no keyboard, so pressing such a cell
    // has no effect.
    return k && index >= 0 && index < k->actionCount ? k->actions[index] : -1;
}

void edtTextGridFill()
{
    TextEntry &e = g_edtText;
    // Every key is reset first, because a smaller keyboard would otherwise leave old keys behind:
    // going from nine Latin rows to three rows of capitals, keys 30 and up must become spaces.
    for (char *key : e.keys) {
        std::memset(key, 0, EDT_TEXT_KEY_BYTES);
        key[0] = ' ';
    }
    if (e.keyboard < 0 || e.keyboard >= EDT_TEXT_KEYBOARDS)
        return;
    const Keyboard &kb = kKeyboards[e.keyboard];
    // Both bounds matter: gridRows limits what the cursor can reach, and rowCount keeps the read
    // inside the table.
    for (int32_t r = 0; r < e.gridRows && r < kb.rowCount; r++)
        for (int32_t c = 0; c < EDT_TEXT_GRID_COLUMNS; c++) {
            char *key = e.keys[r * EDT_TEXT_GRID_COLUMNS + c];
            if (kb.five) {
                // Columns past the fifth repeat the next row's keys; past
                // the list's end they stay spaces.
                int32_t at = 5 * r + c;
                // Row 1, column 2 reads entry 7, "H". In row 8 columns 0 to 4 read entries 40 to
                // 44, and column 5 would be 45, past the end. The five-column kind keeps the
                // cursor off the repeated cells.
                if (at < FIVE_KEYS)
                    setKey(key, kb.five[at]);
                continue;
            }
            // Depends on the kind as well as the keyboard, so the kind must be stored before the
            // grid is filled.
            bool variant = e.keyboard == KB_LATIN && r == LATIN_ROW_VARIANT && edtTextKind(e.kind) &&
                           (edtTextKind(e.kind)->flags & EDT_KIND_ROW7_VARIANT);
            setKey(key, variant ? kLatinRow7Variant[c] : kb.rows[r][c]);
        }
}

// Gives "AB C" for "AB_C". out must have 16 bytes and ends up empty for a null text.
void edtTextUnderscoreToSpace(const char *text, char out[16])
{
    std::memset(out, 0, 16);
    if (!text)
        return;
    // Stops after 15 bytes, so the last zero from the memset remains as terminator. Working by
    // byte is enough for the replacement, as '_' doesn't occur inside a multi-byte UTF-8
    // character.
    for (int32_t i = 0; i < 15 && text[i]; i++)
        out[i] = text[i] == '_' ? ' ' : text[i];
}
