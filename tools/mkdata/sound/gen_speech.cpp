// mkdata step: commentary speech clips, spoken at build time by espeak-ng
// into each language's speech archive: a first set of phrases, the numbers
// and the team names.
#include "tools/mkdata/sound/gen_sound.h"
#include "tools/mkdata/mkdata.h"

#include "prg/data/db_gen.h"
#include "prg/data/gamedb.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

struct SpeechLanguage {
    const char *archive;
    const char *voice;
};

const SpeechLanguage s_languages[] = {
    {"E_SOUND.AFS", "en-gb"}, {"F_SOUND.AFS", "fr-fr"}, {"G_SOUND.AFS", "de"},
    {"I_SOUND.AFS", "it"},    {"S_SOUND.AFS", "es"},
};
enum { LANGUAGES = 5, TEAMS = 282 };

// Phrase k in the five languages (English, French, German, Italian, Spanish).
const char *const s_phrases[][LANGUAGES] = {
    {"And here we go!", "Et c'est parti !", "Und los geht's!", "Si parte!", "¡Y empezamos!"},
    {"Kick off.", "Coup d'envoi.", "Anstoß.", "Calcio d'inizio.", "Saque inicial."},
    {"Goal!", "But !", "Tor!", "Gol!", "¡Gol!"},
    {"What a goal!", "Quel but !", "Was für ein Tor!", "Che gol!", "¡Qué golazo!"},
    {"He shoots!", "Il tire !", "Er schießt!", "Tira!", "¡Dispara!"},
    {"Saved by the keeper.", "Arrêt du gardien.", "Der Torwart hält.", "Para il portiere.", "Para el portero."},
    {"Off the post!", "Sur le poteau !", "An den Pfosten!", "Palo!", "¡Al poste!"},
    {"Off the bar!", "Sur la barre !", "An die Latte!", "Traversa!", "¡Al larguero!"},
    {"Wide of the goal.", "À côté.", "Vorbei.", "Fuori.", "Fuera."},
    {"Over the bar.", "Au-dessus.", "Drüber.", "Alto sopra la traversa.", "Por encima del larguero."},
    {"Corner kick.", "Corner.", "Eckball.", "Calcio d'angolo.", "Saque de esquina."},
    {"Free kick.", "Coup franc.", "Freistoß.", "Calcio di punizione.", "Tiro libre."},
    {"Penalty!", "Penalty !", "Elfmeter!", "Rigore!", "¡Penalti!"},
    {"Offside.", "Hors-jeu.", "Abseits.", "Fuorigioco.", "Fuera de juego."},
    {"That's a foul.", "Il y a faute.", "Das ist ein Foul.", "È fallo.", "Es falta."},
    {"Yellow card.", "Carton jaune.", "Gelbe Karte.", "Cartellino giallo.", "Tarjeta amarilla."},
    {"Red card! He's off!", "Carton rouge ! Il est expulsé !", "Rote Karte! Er muss runter!",
     "Cartellino rosso! È espulso!", "¡Tarjeta roja! ¡Expulsado!"},
    {"Throw in.", "Touche.", "Einwurf.", "Rimessa laterale.", "Saque de banda."},
    {"Goal kick.", "Six mètres.", "Abstoß.", "Rinvio dal fondo.", "Saque de puerta."},
    {"Half time.", "Mi-temps.", "Halbzeit.", "Fine primo tempo.", "Descanso."},
    {"Full time.", "Fin du match.", "Abpfiff.", "Fischio finale.", "Final del partido."},
    {"Lovely pass.", "Belle passe.", "Schöner Pass.", "Bel passaggio.", "Buen pase."},
    {"Into the box.", "Dans la surface.", "In den Strafraum.", "In area.", "Al área."},
    {"Cleared away.", "Dégagé.", "Geklärt.", "Respinta.", "Despejada."},
    {"A header!", "De la tête !", "Kopfball!", "Di testa!", "¡De cabeza!"},
    {"The keeper has it.", "Le gardien s'en saisit.", "Der Torwart hat ihn.", "La prende il portiere.",
     "La atrapa el portero."},
    {"A substitution.", "Un changement.", "Ein Wechsel.", "Una sostituzione.", "Un cambio."},
    {"What a save!", "Quel arrêt !", "Was für eine Parade!", "Che parata!", "¡Qué parada!"},
    {"So close!", "Tout près !", "Knapp!", "Vicinissimo!", "¡Muy cerca!"},
    {"The crowd are on their feet!", "Le public est debout !", "Die Fans sind aufgesprungen!",
     "Il pubblico è in piedi!", "¡El público está en pie!"},
    {"It ends in a draw.", "Match nul.", "Unentschieden.", "Finisce in parità.", "Termina en empate."},
    {"They've won it!", "Ils ont gagné !", "Sie haben gewonnen!", "Hanno vinto!", "¡Han ganado!"},
    {"Extra time.", "Prolongations.", "Verlängerung.", "Tempi supplementari.", "Prórroga."},
    {"Penalty shoot-out.", "Tirs au but.", "Elfmeterschießen.", "Calci di rigore.", "Tanda de penaltis."},
    {"zero", "zéro", "null", "zero", "cero"},
    {"one", "un", "eins", "uno", "uno"},
    {"two", "deux", "zwei", "due", "dos"},
    {"three", "trois", "drei", "tre", "tres"},
    {"four", "quatre", "vier", "quattro", "cuatro"},
    {"five", "cinq", "fünf", "cinque", "cinco"},
    {"six", "six", "sechs", "sei", "seis"},
    {"seven", "sept", "sieben", "sette", "siete"},
    {"eight", "huit", "acht", "otto", "ocho"},
    {"nine", "neuf", "neun", "nove", "nueve"},
    {"ten", "dix", "zehn", "dieci", "diez"},
};

// Texts spoken by one espeak-ng run, each becoming one clip.
struct SpeechBatch {
    int                               language;
    std::vector<uint32_t>             clips;
    std::vector<std::string>          texts;
    std::vector<std::vector<uint8_t>> pcm;
    std::string                       err;
};

enum { TEAMS_PER_BATCH = 36 };
constexpr double GAP_SECONDS = 0.9;   // longer than any pause inside a phrase

std::string ssmlEscape(const std::string &text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

// Runs espeak-ng with the text as an argument (no shell) and collects the
// WAV it writes to its output.
bool speak(const char *voice, const std::string &text, bool ssml, std::vector<uint8_t> *wav, std::string *err)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        *err = std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    std::string v = voice;
    std::string t = text;
    std::string mode = ssml ? "-m" : "-z";
    char *argv[] = {const_cast<char *>("espeak-ng"), const_cast<char *>("-v"), v.data(),
                    const_cast<char *>("-s"), const_cast<char *>("165"), mode.data(),
                    const_cast<char *>("--stdout"), const_cast<char *>("--"), t.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "espeak-ng", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        *err = rc == ENOENT ? "espeak-ng not found" : std::strerror(rc);
        return false;
    }
    uint8_t buf[65536];
    for (;;) {
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        wav->insert(wav->end(), buf, buf + n);
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        *err = "espeak-ng failed";
        return false;
    }
    return true;
}

// One clip from one run.
std::vector<uint8_t> speakOne(const char *voice, const std::string &text, std::string *err)
{
    std::vector<uint8_t> wav;
    uint32_t rate = 0;
    if (!speak(voice, text, false, &wav, err))
        return {};
    std::vector<int16_t> samples = genWavSamples(wav, &rate, err);
    std::vector<std::vector<uint8_t>> clips = genSplitSpeech(samples, rate, 1e9);
    if (clips.size() != 1) {
        *err = "no speech came out";
        return {};
    }
    return std::move(clips[0]);
}

// Speaks a batch in one run with long breaks between the texts, then cuts
// it at the breaks; a batch that does not cut into as many clips as it has
// texts is spoken again text by text.
void speakBatch(SpeechBatch &b)
{
    const char *voice = s_languages[b.language].voice;
    std::string ssml = "<speak>";
    for (const std::string &t : b.texts)
        ssml += ssmlEscape(t) + "<break time=\"1500ms\"/>";
    ssml += "</speak>";
    std::vector<uint8_t> wav;
    uint32_t rate = 0;
    if (speak(voice, ssml, true, &wav, &b.err)) {
        std::vector<int16_t> samples = genWavSamples(wav, &rate, &b.err);
        b.pcm = genSplitSpeech(samples, rate, GAP_SECONDS);
        if (b.pcm.size() == b.texts.size())
            return;
    }
    b.pcm.assign(b.texts.size(), {});
    for (size_t i = 0; i < b.texts.size(); i++) {
        std::string err;
        b.pcm[i] = speakOne(voice, b.texts[i], &err);
        if (b.pcm[i].empty())
            mkError("%s clip %u \"%s\": %s", voice, b.clips[i], b.texts[i].c_str(), err.c_str());
    }
}

void runBatches(std::vector<SpeechBatch> &batches)
{
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i; (i = next++) < batches.size();)
            speakBatch(batches[i]);
    };
    unsigned n = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < n; t++)
        pool.emplace_back(worker);
    for (std::thread &t : pool)
        t.join();
}

bool genSpeech(MkOut &out)
{
    std::vector<std::pair<uint32_t, std::string>> teams;
    DbGenOutput db;
    const char *dbErr = nullptr;
    if (dbGenerate(DB_GEN_DEFAULT_SEED, &db) && dbImageBind(db.image.data(), db.image.size(), &dbErr)) {
        for (int team = 0; team < TEAMS; team++)
            if (const char *name = dbTeamName(team, 1, 1); name && *name)
                teams.push_back({GEN_SPEECH_TEAM_BASE + uint32_t(team), name});
        dbImageUnbind();   // the image dies with this step
    } else {
        mkError("team names unavailable (%s); their clips are left out", dbErr ? dbErr : "generator failed");
    }

    std::vector<SpeechBatch> batches;
    for (int lang = 0; lang < LANGUAGES; lang++) {
        SpeechBatch phrases{lang, {}, {}, {}, {}};
        for (size_t k = 0; k < sizeof s_phrases / sizeof s_phrases[0]; k++) {
            phrases.clips.push_back(GEN_SPEECH_PHRASE_BASE + uint32_t(k));
            phrases.texts.push_back(s_phrases[k][lang]);
        }
        batches.push_back(std::move(phrases));
        for (size_t t = 0; t < teams.size(); t += TEAMS_PER_BATCH) {
            SpeechBatch b{lang, {}, {}, {}, {}};
            for (size_t k = t; k < teams.size() && k < t + TEAMS_PER_BATCH; k++) {
                b.clips.push_back(teams[k].first);
                b.texts.push_back(teams[k].second);
            }
            batches.push_back(std::move(b));
        }
    }
    runBatches(batches);

    size_t made = 0;
    for (SpeechBatch &b : batches) {
        if (b.err == "espeak-ng not found") {
            // Without a synthesiser there is no speech; the voice channel
            // skips every clip with a message and the game goes on.
            mkError("espeak-ng not found: no commentary speech is made");
            return true;
        }
        for (size_t i = 0; i < b.clips.size(); i++) {
            if (b.pcm[i].empty())
                continue;
            MkBlock block;
            block.bytes = std::move(b.pcm[i]);
            block.pack = MK_PACK_RAW;
            mkAddEntry(out, s_languages[b.language].archive, b.clips[i], std::move(block));
            made++;
        }
    }
    return made > 0;
}

}  // namespace

MKDATA_STEP("speech", genSpeech);
