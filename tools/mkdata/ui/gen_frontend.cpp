// The front end's layouts and texture packs: placeholder art of our own
// (tinted quads of the shared frame texture, flat pictures) with the
// animations the front end's screens index.
//   - the menu layout pack 0x101e6: member 0, the plain background (one
//     animation), member 1 the pre-match menu;
//   - the language layout pack 0x101e0 + text language (English 0, Spanish
//     4): 24 members; member 0 is the setting list, member 1 the
//     team-select grid, member 2 the rating bars, member 3 the kit
//     selection, member 4 the main menu's mode select, member 14 the
//     controller set-up, members 15, 16 and 17 the game options, sound
//     options and user profiles, members 5, 6, 18 and 20 the graphics
//     options, the device set-up's two pages and the button configuration,
//     member 19 the main
//     background (animations 0 and 1), member 21 the second background
//     (animation 0), member 22 the points shop, member 23 the extras list, member 12 the
//     competition draw;
//   - layouts 0x101ce, 0x101cf and 0x101e5: the credits, match and network
//     backgrounds (animation 0 each); 0x101d1 and 0x101d5: the setting
//     list and the controller set-up outside the front end; 0x101d7,
//     0x101d6 and 0x101d8: the grid, the rating bars and the kit selection
//     of the network game, 0x101ac the rating bars outside the front end;
//   - the texture packs of language resources 'M' (index 96) and 'F'
//     (index 88): the cover pictures 20169, 20193, 20004, 20118 and 20199
//     the stadium previews 20071-20100 and 20164 (the random stadium), the
//     exhibition emblem 20200 (the pre-match menu's picture of the single
//     match and the shoot-out), the mode-select lists' entry pictures
//     (20165-20168, 20174-20190, 21505 and 21506),
//     and the 'F' pack's band picture; the network team select's pack
//     (index 86, one picture).
// Backgrounds lie at depth 6000, behind every panel.
#include <string>

#include "tools/mkdata/ui/caption_layouts.h"
#include "tools/mkdata/ui/gen_ctrl_opt_layouts.h"
#include "tools/mkdata/ui/gen_layout_compile.h"
#include "tools/mkdata/ui/gen_draw_layout.h"
#include "tools/mkdata/ui/gen_extras_layout.h"
#include "tools/mkdata/ui/gen_net_layouts.h"
#include "tools/mkdata/ui/gen_mode_layouts.h"
#include "tools/mkdata/ui/gen_opt_layouts.h"
#include "tools/mkdata/ui/gen_setup_layouts.h"
#include "tools/mkdata/ui/gen_shop_layout.h"
#include "tools/mkdata/ui/gen_team_layouts.h"
#include "tools/mkdata/ui/vs_layout.h"
#include "tools/mkdata/mkdata.h"

namespace {

enum : uint32_t {
    LAY_MENU_PACK = 0x1e6,
    LAY_CTRL_SETTINGS_PACK = 0x1df,   // the controller settings outside the front end
    LAY_LANG_PACK = 0x1e0,
    LAY_CREDITS = 0x1ce,
    LAY_MATCH = 0x1cf,
    LAY_NETWORK = 0x1e5,
    LAY_LIST = 0x1d1,
    LAY_CONTROLLERS = 0x1d5,
    LAY_NET_GRID = 0x1d7,
    LAY_NET_BARS = 0x1d6,
    LAY_KITS = 0x1d8,
    LAY_BARS = 0x1ac,
    LANG_MEMBERS = 26,
    MEMBER_LIST = 0,
    MEMBER_GRID = 1,
    MEMBER_BARS = 2,
    MEMBER_KITS = 3,
    MEMBER_MODE_SELECT = 4,
    MEMBER_CONTROLLERS = 14,
    MEMBER_GRAPHICS = 5,
    MEMBER_DEVICES = 6,
    MEMBER_GAME_OPTIONS = 15,
    MEMBER_SOUND_OPTIONS = 16,
    MEMBER_PROFILES = 17,
    MEMBER_DEVICE_BUTTONS = 18,
    MEMBER_BUTTON_CONFIG = 20,
    MEMBER_MAIN = 19,
    MEMBER_SECOND = 21,
    MEMBER_SHOP = 22,
    MEMBER_DRAW = 12,
    MEMBER_EXTRAS = 23,
    MEMBER_NET_ADDRESS = 25,
    LAY_TOUR = 0x1e7,
    LAY_CREDITS_ROLL = 0x1d0,
    LAY_TROPHIES = 0x1ea,
    PACK_CREDITS = 82,   // language resource 67 ('C')
    PACK_TROPHIES = 112, // language resource 68 ('D')
    PACK_NET_TEAMS = 86, // the network team select's pack
    PACK_MENU = 96,   // language resource 77 ('M')
    EXHIBITION_EMBLEM = 20200,
    EXHIBITION_BANNER = 0,   // the caption emblems' art, in its own shade
    PACK_FONT = 88,   // language resource 70 ('F')
};
constexpr int kCoverSize = 64;

struct Text {
    const char *archive;
    uint32_t language;
};
const Text kTexts[] = {{"E_TEXT.AFS", 0}, {"S_TEXT.AFS", 4}};

std::string quad(int x, int y, int w, int h, const char *colour)
{
    return "  part tex=0 rect=" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," +
           std::to_string(h) + " uv=0.09,0.09,0.14,0.14 colour=" + colour + "\n";
}

// A full-screen backdrop in one colour with a lighter band; `anims`
// animations (the second, when there is one, the band alone, looping).
std::string backdrop(const char *colour, int anims)
{
    std::string t = "texture wind\n";
    t += "cell z=6000\n" + quad(-256, -224, 512, 448, colour);
    // The band stands just in front of the colour, behind every screen
    // drawn over the backdrop (it lay over the team-select grid).
    t += "cell z=5999\n" + quad(-256, -40, 512, 80, "255,255,255,48");
    t += "anim tex=0\n  frame cell=0 dur=1\n";
    if (anims > 1)
        t += "anim tex=0\n  frame cell=1 dur=30\n  frame cell=1 dur=30\n";
    return t;
}

bool compile(const std::string &text, const char *what, std::vector<uint8_t> *out)
{
    std::string err;
    if (layCompile(text, out, &err))
        return true;
    mkError("front end layout %s: %s", what, err.c_str());
    return false;
}

bool addLayout(MkOut &out, uint32_t index, const char *what, const std::string &text)
{
    std::vector<uint8_t> bytes;
    if (!compile(text, what, &bytes))
        return false;
    mkAddEntry(out, "0_TEXT.AFS", index, MkBlock{bytes, {}, MK_PACK_ZLIB});
    return true;
}

bool addPack(MkOut &out, uint32_t index, const char *what, const std::vector<std::string> &members)
{
    std::vector<std::vector<uint8_t>> bytes(members.size());
    for (size_t i = 0; i < members.size(); i++)
        if (!compile(members[i], what, &bytes[i]))
            return false;
    std::vector<uint8_t> pack;
    if (!layPackBuild(bytes, true, &pack)) {
        mkError("front end layout pack %s too large", what);
        return false;
    }
    mkAddEntry(out, "0_TEXT.AFS", index, MkBlock{pack, {}, MK_PACK_ZLIB});
    return true;
}

// A flat picture with a darker frame, in the picture's colour.
bool picture(uint32_t number, uint8_t r, uint8_t g, uint8_t b, std::vector<uint8_t> *out)
{
    std::vector<uint8_t> rgba(size_t(kCoverSize) * kCoverSize * 4);
    for (int y = 0; y < kCoverSize; y++)
        for (int x = 0; x < kCoverSize; x++) {
            bool edge = x < 4 || y < 4 || x >= kCoverSize - 4 || y >= kCoverSize - 4;
            uint8_t *p = &rgba[(size_t(y) * kCoverSize + x) * 4];
            p[0] = edge ? r / 2 : r;
            p[1] = edge ? g / 2 : g;
            p[2] = edge ? b / 2 : b;
            p[3] = 255;
        }
    return texImage32(number, kCoverSize, kCoverSize, rgba, out);
}

// A stadium preview: a pitch under stands of the stadium's own colour; the
// random stadium's picture is a grey check.
bool stadiumPicture(uint32_t number, int32_t index, std::vector<uint8_t> *out)
{
    std::vector<uint8_t> rgba(size_t(kCoverSize) * kCoverSize * 4);
    uint8_t sr = uint8_t(60 + 37 * index % 180), sg = uint8_t(40 + 53 * index % 160), sb = uint8_t(80 + 71 * index % 150);
    for (int y = 0; y < kCoverSize; y++)
        for (int x = 0; x < kCoverSize; x++) {
            uint8_t *p = &rgba[(size_t(y) * kCoverSize + x) * 4];
            bool stand = y < 20, line = y == 42 || x == 32;
            if (index < 0) {
                uint8_t c = ((x / 8 + y / 8) & 1) ? 150 : 90;
                p[0] = p[1] = p[2] = c;
            } else if (stand) {
                p[0] = sr;
                p[1] = sg;
                p[2] = sb;
            } else {
                p[0] = line ? 230 : 40;
                p[1] = line ? 230 : uint8_t(120 + (x / 8 % 2) * 16);
                p[2] = line ? 230 : 40;
            }
            p[3] = 255;
        }
    return texImage32(number, kCoverSize, kCoverSize, rgba, out);
}

// A mode-select list entry's picture: a tile in its item's colour with a
// light sign (a disc, a bar, a triangle or a cross) that tells the entries
// of one list apart.
constexpr int kEntryPictureSize = 32;
bool entryPicture(uint32_t number, const uint8_t colour[3], int sign, std::vector<uint8_t> *out)
{
    const int n = kEntryPictureSize, c = n / 2;
    std::vector<uint8_t> rgba(size_t(n) * n * 4);
    for (int y = 0; y < n; y++)
        for (int x = 0; x < n; x++) {
            int dx = x - c, dy = y - c;
            bool edge = x < 2 || y < 2 || x >= n - 2 || y >= n - 2;
            bool mark = sign == 0   ? dx * dx + dy * dy < 64
                        : sign == 1 ? dy > -4 && dy < 4 && dx > -10 && dx < 10
                        : sign == 2 ? dy > -8 && dy < 8 && 2 * (dx < 0 ? -dx : dx) < dy + 8
                                    : (dx > -3 && dx < 3 && dy > -10 && dy < 10) || (dy > -3 && dy < 3 && dx > -10 && dx < 10);
            uint8_t *p = &rgba[(size_t(y) * n + x) * 4];
            for (int k = 0; k < 3; k++)
                p[k] = mark ? 240 : edge ? uint8_t(colour[k] / 2) : colour[k];
            p[3] = 255;
        }
    return texImage32(number, n, n, rgba, out);
}

// The pictures of the mode-select lists' entries, by list; a picture two
// lists share (the competitions' new and load entries) is made once.
bool addEntryPictures(std::vector<TexPackItem> *menu)
{
    struct List {
        uint8_t colour[3];
        std::vector<uint32_t> pictures;
    };
    const List lists[] = {{{40, 120, 56}, {20174, 20175, 20176, 20177}},
                          {{150, 110, 30}, {20178, 20165, 20179}},
                          {{60, 80, 150}, {20180, 20166, 20181, 20167, 20182, 20183, 20184, 20185}},
                          {{150, 60, 50}, {20186, 20189, 20187, 20188, 20190, 20168}},
                          {{90, 90, 100}, {21505, 21506}}};
    for (const List &l : lists)
        for (size_t i = 0; i < l.pictures.size(); i++) {
            menu->push_back({"entry_" + std::to_string(l.pictures[i]), {}});
            if (!entryPicture(l.pictures[i], l.colour, int(i % 4), &menu->back().image))
                return false;
        }
    return true;
}

// The previews of stadium-table entries 0-28 and of the random entry.
bool addStadiumPreviews(std::vector<TexPackItem> *menu)
{
    for (int32_t e = 0; e <= 29; e++) {
        uint32_t number = e <= 18 ? 20077 + e : e <= 22 ? 20097 + (e - 19) : e <= 28 ? 20071 + (e - 23) : 20164;
        menu->push_back({"stadium_" + std::to_string(e), {}});
        if (!stadiumPicture(number, e == 29 ? -1 : e, &menu->back().image))
            return false;
    }
    return true;
}

bool addTexPacks(MkOut &out)
{
    struct Cover {
        uint32_t number;
        const char *name;
        uint8_t r, g, b;
    };
    const Cover covers[] = {{20169, "mo_bg", 24, 64, 120},    {20193, "gallery_bg", 64, 40, 96},
                            {20004, "credit_bg", 16, 16, 24}, {20118, "game_bg", 24, 88, 48},
                            {20199, "setup_bg", 88, 56, 24}};
    std::vector<TexPackItem> menu, font;
    for (const Cover &c : covers) {
        menu.push_back({c.name, {}});
        if (!picture(c.number, c.r, c.g, c.b, &menu.back().image))
            return false;
    }
    font.push_back({"fe_band", {}});
    // The credits' and the trophy room's packs: one picture each, their
    // screens draw with the shared frame texture.
    // The network team select's pack: one picture, its screens draw with the
    // shared frame texture too.
    std::vector<TexPackItem> credits{{"credits_band", {}}}, trophies{{"cabinet_wood", {}}}, netTeams{{"net_band", {}}};
    std::vector<uint8_t> menuPack, fontPack, creditsPack, trophiesPack, netTeamsPack;
    if (!picture(21611, 16, 16, 32, &credits.back().image) || !picture(21612, 96, 64, 32, &trophies.back().image) ||
        !picture(21613, 24, 48, 96, &netTeams.back().image) || !texPackBuild(credits, true, &creditsPack) ||
        !texPackBuild(trophies, true, &trophiesPack) || !texPackBuild(netTeams, true, &netTeamsPack)) {
        mkError("extras texture packs");
        return false;
    }
    // The exhibition's emblem, drawn as the competitions' caption emblems
    // are; it shares their picture number, and the menu pack is gone before
    // the entrance loads a competition's.
    menu.push_back({"emb_ex_8080", {}});
    if (!texImage32(EXHIBITION_EMBLEM, CAPTION_BANNER_TEX_SIZE, CAPTION_BANNER_TEX_SIZE,
                    captionBannerPixels(int32_t(EXHIBITION_BANNER)), &menu.back().image)) {
        mkError("exhibition emblem");
        return false;
    }
    if (!addStadiumPreviews(&menu) || !addEntryPictures(&menu) || !picture(21610, 200, 200, 220, &font.back().image) || !texPackBuild(menu, true, &menuPack) ||
        !texPackBuild(font, true, &fontPack)) {
        mkError("front end texture packs");
        return false;
    }
    for (const Text &t : kTexts) {
        mkAddEntry(out, t.archive, PACK_MENU, MkBlock{menuPack, {}, MK_PACK_ZLIB});
        mkAddEntry(out, t.archive, PACK_FONT, MkBlock{fontPack, {}, MK_PACK_ZLIB});
        mkAddEntry(out, t.archive, PACK_CREDITS, MkBlock{creditsPack, {}, MK_PACK_ZLIB});
        mkAddEntry(out, t.archive, PACK_TROPHIES, MkBlock{trophiesPack, {}, MK_PACK_ZLIB});
        mkAddEntry(out, t.archive, PACK_NET_TEAMS, MkBlock{netTeamsPack, {}, MK_PACK_ZLIB});
    }
    return true;
}

bool genFrontEnd(MkOut &out)
{
    std::vector<std::string> lang(LANG_MEMBERS, "texture wind\ncell\nanim tex=0\n  frame cell=0 dur=1\n");
    lang[MEMBER_MAIN] = backdrop("24,48,96,255", 2);
    lang[MEMBER_SECOND] = backdrop("48,32,80,255", 1);
    lang[MEMBER_LIST] = setupListLayoutText();
    lang[MEMBER_CONTROLLERS] = setupControllerLayoutText();
    lang[MEMBER_GRID] = teamSelectLayoutText();
    lang[MEMBER_BARS] = ratingBarsLayoutText();
    lang[MEMBER_KITS] = kitSelectLayoutText();
    lang[MEMBER_MODE_SELECT] = modeSelectLayoutText();
    lang[MEMBER_GAME_OPTIONS] = optGameLayoutText();
    lang[MEMBER_SOUND_OPTIONS] = optSoundLayoutText();
    lang[MEMBER_PROFILES] = optProfilesLayoutText();
    lang[MEMBER_GRAPHICS] = optGraphicsLayoutText();
    lang[MEMBER_DEVICES] = optDevicePageLayoutText();
    lang[MEMBER_DEVICE_BUTTONS] = optButtonPageLayoutText();
    lang[MEMBER_BUTTON_CONFIG] = optButtonConfigLayoutText();
    lang[MEMBER_SHOP] = shopLayoutText();
    lang[MEMBER_DRAW] = drawLayoutText();
    lang[MEMBER_EXTRAS] = extrasLayoutText();
    lang[MEMBER_NET_ADDRESS] = netAddrEntryLayoutText();
    // The controller-settings hosts' pack: the device page, the button
    // page and the button configuration.
    const std::vector<std::string> controllerSettings = {optDevicePageLayoutText(), optButtonPageLayoutText(),
                                                         optButtonConfigLayoutText()};
    bool ok = addPack(out, LAY_MENU_PACK, "menu", {backdrop("56,40,24,255", 1), vsLayoutText()}) &&
              addPack(out, LAY_CTRL_SETTINGS_PACK, "controller settings", controllerSettings) &&
              addLayout(out, LAY_CREDITS, "credits", backdrop("8,8,16,255", 1)) &&
              addLayout(out, LAY_MATCH, "match", backdrop("16,64,32,255", 1)) &&
              addLayout(out, LAY_NETWORK, "network", backdrop("32,32,32,255", 2)) &&
              addLayout(out, LAY_LIST, "setting list", setupListLayoutText()) &&
              addLayout(out, LAY_CONTROLLERS, "controller set-up", setupControllerLayoutText()) &&
              addLayout(out, LAY_NET_GRID, "team-select grid", teamSelectLayoutText()) &&
              addLayout(out, LAY_NET_BARS, "rating bars", ratingBarsLayoutText()) &&
              addLayout(out, LAY_BARS, "rating bars", ratingBarsLayoutText()) &&
              addLayout(out, LAY_KITS, "kit selection", kitSelectLayoutText()) &&
              addLayout(out, LAY_TOUR, "stadium tour", tourLayoutText()) &&
              addLayout(out, LAY_CREDITS_ROLL, "staff credits", creditsLayoutText()) &&
              addLayout(out, LAY_TROPHIES, "trophy cabinet", trophyLayoutText());
    for (const Text &t : kTexts)
        ok = ok && addPack(out, LAY_LANG_PACK + t.language, "language", lang);
    return ok && addTexPacks(out);
}

}  // namespace

MKDATA_STEP("front end screens", genFrontEnd);
