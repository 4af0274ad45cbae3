// The per-scene breakdown of the match-frame benchmark.
#include "tests/game/match_scenes.h"

#include "gd/gl.h"
#include "gfx/gfx.h"
#include "prg/camera/cam_director.h"
#include "prg/match/core/match.h"

// Books the device work of the game's frame jobs to one slot per job, with a last slot for what
// happens between them. While a frame runs, wrappers around the jobs add to the shared counters in
// s and, with fill counting on, split the frame into GL occlusion queries. sceneFrameBegin and
// sceneFrameEnd bracket a frame; sceneFrameTake then moves the counters into a FrameCost and
// clears them. sceneReport needs only the kept frames, which it groups by camera and phase and
// prints. This define must precede the GL header, which otherwise leaves out the function
// prototypes.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

// The names, the SLOT_ numbers and the wrappers all expand from the same list, so a job's slot is
// its place in that list. SCENE_JOB_SLOTS has to be the list's length plus one.
const char *const kJobNames[SCENE_JOB_SLOTS] = {
#define SCENE_JOB_NAME(name, priority, flags) #name,
    FRAMEJOB_STARTUP_LIST(SCENE_JOB_NAME)
#undef SCENE_JOB_NAME
    "(the rest)",
};

// Indexed by the camera's mode number, so a name added in the middle shifts the ones after it.
const char *const kCamModes[CAM_MODES] = {
    "none", "opening zoom", "standard anchored", "standard", "match or standard", "taker", "eased standard",
    "free kick", "corner", "goal kick", "standard replaced", "attract demo", "close-up", "close-up demo",
    "foul", "match", "after foul", "shoot-out set-up", "shoot-out", "event pan", "event feature",
    "event referee", "period end", "training overview", "intro venue", "pre-match", "highlight show",
    "training", "cut director", "injury", "presentation", "replay cut", "goal replay",
};

const char *phaseName(uint8_t phase)
{
    // The place in the table is the phase number: 24 gives "penalty". Phases without a name hold
    // their place with their own number.
    static const char *const names[] = {
        "kick-off", "in play", "free kick", "throw-in", "corner", "idle", "foul", "goal", "shoot-out",
        "goal kick", "period end", "replay", "offside", "training", "highlights", "injury", "after foul",
        "substitution", "18", "19", "20", "21", "22", "after offside", "penalty", "25", "corner scene",
    };
    return phase < sizeof names / sizeof names[0] ? names[phase] : "?";
}

const int SLOT_REST = SCENE_JOB_SLOTS - 1;

// The fill of a frame is counted in stretches, one occlusion query each
// (queries of one kind cannot nest): a job's own, and the rest between
// the jobs; each stretch knows the slot it counts for.
struct {
    // The hooks as they were before the install; the wrappers call through them and
    // sceneJobsRemove puts them back.
    FrameJobHooks real;
    uint32_t draws[SCENE_JOB_SLOTS], states[SCENE_JOB_SLOTS];
    // open is true only while a query is running, so it decides whether a query may be ended and
    // whether a job splits the fill.
    bool countFill, open;
    std::vector<GLuint> queries;
    std::vector<int> querySlot;
    // The first used entries of queries and querySlot belong to the current frame; later ones are
    // left from longer frames and get reused.
    size_t used;
} s;

void fillBegin(int slot)
{
    if (!s.countFill || !gfxGetDevice())
        return;
    // The pool grows only when a frame needs more stretches than any before it. Three jobs run in
    // a counted frame take seven: one for each job and the four around them.
    if (s.used == s.queries.size()) {
        GLuint q = 0;
        glGenQueries(1, &q);
        s.queries.push_back(q);
        s.querySlot.push_back(slot);
    }
    s.querySlot[s.used] = slot;
    glBeginQuery(GL_SAMPLES_PASSED, s.queries[s.used++]);
    s.open = true;
}

void fillEnd()
{
    if (s.open)
        glEndQuery(GL_SAMPLES_PASSED);
    s.open = false;
}

void runCounted(int slot, FrameJobFn fn)
{
    // A wrapper is installed even where the game had no hook, so the empty case is caught here.
    if (!fn)
        return;
    // Read before the job runs: outside a frame's stretch the job still has its draws counted, but
    // no query is started for it.
    bool counting = s.open;
    if (counting) {
        fillEnd();
        fillBegin(slot);
    }
    GdGlStats a = gdGlStats(gfxGetDevice());
    fn();
    GdGlStats b = gdGlStats(gfxGetDevice());
    // Added rather than set, since a job may run more than once before the frame is taken.
    s.draws[slot] += b.draws - a.draws;
    s.states[slot] += glStateChanges(b) - glStateChanges(a);
    if (counting) {
        fillEnd();
        fillBegin(SLOT_REST);
    }
}

enum {
#define SCENE_JOB_ENUM(name, priority, flags) SLOT_##name,
    FRAMEJOB_STARTUP_LIST(SCENE_JOB_ENUM)
#undef SCENE_JOB_ENUM
};

// A hook carries no argument to tell the jobs apart, so each job gets its own function with its
// slot built in.
#define SCENE_JOB_WRAP(name, priority, flags) \
    void counted_##name() { runCounted(SLOT_##name, s.real.name); }
FRAMEJOB_STARTUP_LIST(SCENE_JOB_WRAP)
#undef SCENE_JOB_WRAP

// Median and greatest of one field over a set of frames.
template <typename Get>
void medMax(const std::vector<const FrameCost *> &set, Get get, double *med, double *max)
{
    std::vector<double> v;
    for (const FrameCost *f : set)
        v.push_back(get(*f));
    *med = frameQuantile(v, 0.5);
    *max = v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

struct Scene {
    std::string name;
    std::vector<const FrameCost *> all;
    size_t worst = 0;
};

std::string sceneName(const FrameCost &f)
{
    char name[64];
    std::snprintf(name, sizeof name, "%s / %u / %s", f.camMode < CAM_MODES ? kCamModes[f.camMode] : "?",
                  (unsigned)f.camKind, phaseName(f.phase));
    return name;
}

// The frames by camera mode, kind and phase, those with the most of the
// slowest frames first, then the commonest.
std::vector<Scene> groupScenes(const std::vector<FrameCost> &frames, double p99)
{
    std::map<uint32_t, Scene> byKey;
    for (const FrameCost &f : frames) {
        // Mode 3, kind 1, phase 2 make the key 0x030102. The scene holds pointers into frames,
        // which must stay unchanged while the scenes are in use.
        Scene &sc = byKey[(uint32_t)f.camMode << 16 | (uint32_t)f.camKind << 8 | f.phase];
        if (sc.all.empty())
            sc.name = sceneName(f);
        sc.all.push_back(&f);
        sc.worst += f.cpu >= p99;
    }
    std::vector<Scene> scenes;
    for (auto &kv : byKey)
        scenes.push_back(std::move(kv.second));
    // Stable, so scenes equal in both counts stay in key order.
    std::stable_sort(scenes.begin(), scenes.end(), [](const Scene &a, const Scene &b) {
        return a.worst != b.worst ? a.worst > b.worst : a.all.size() > b.all.size();
    });
    return scenes;
}

void printScenes(const std::vector<Scene> &scenes, double p99)
{
    std::printf("\nscenes (camera mode / kind / match phase), the slowest 1 %% = cpu >= %.2f ms;\n"
                "cpu median and p99, the rest median/greatest\n", p99);
    std::printf("%-34s %6s %5s %7s %7s %9s %9s %11s %13s\n", "scene", "frames", "worst", "cpu med", "cpu p99",
                "draws", "states", "triangles", "fill k");
    for (const Scene &sc : scenes) {
        double dm, dx, sm, sx, tm, tx, fm, fx;
        std::vector<double> cpu;
        for (const FrameCost *f : sc.all)
            cpu.push_back(f->cpu);
        medMax(sc.all, [](const FrameCost &f) { return f.draws; }, &dm, &dx);
        medMax(sc.all, [](const FrameCost &f) { return f.states; }, &sm, &sx);
        medMax(sc.all, [](const FrameCost &f) { return f.triangles; }, &tm, &tx);
        medMax(sc.all, [](const FrameCost &f) { return f.fill / 1000.0; }, &fm, &fx);
        std::printf("%-34s %6zu %5zu %7.2f %7.2f %4.0f/%-4.0f %4.0f/%-4.0f %5.0f/%-5.0f %6.0f/%-6.0f\n",
                    sc.name.c_str(), sc.all.size(), sc.worst, frameQuantile(cpu, 0.5), frameQuantile(cpu, 0.99), dm,
                    dx, sm, sx, tm, tx, fm, fx);
    }
}

// Mean draws, state changes and fill (thousands) of each job over a set of
// frames.
struct JobMeans {
    // Borrowed, not copied: a scene's name has to outlive the column.
    const char *title;
    double draws[SCENE_JOB_SLOTS] = {}, states[SCENE_JOB_SLOTS] = {}, fillK[SCENE_JOB_SLOTS] = {};
};

JobMeans jobMeans(const char *title, const std::vector<const FrameCost *> &set)
{
    JobMeans m{title};
    double n = set.empty() ? 1 : (double)set.size();
    for (const FrameCost *f : set)
        for (int j = 0; j < SCENE_JOB_SLOTS; j++) {
            m.draws[j] += f->jobDraws[j] / n;
            m.states[j] += f->jobStates[j] / n;
            m.fillK[j] += f->jobFill[j] / 1000.0 / n;
        }
    return m;
}

enum { SCENES_BY_JOB = 3 };

void printJobs(const std::vector<FrameCost> &frames, const std::vector<Scene> &scenes, double p99)
{
    std::vector<const FrameCost *> all, worst;
    for (const FrameCost &f : frames) {
        all.push_back(&f);
        if (f.cpu >= p99)
            worst.push_back(&f);
    }
    std::vector<JobMeans> cols = {jobMeans("all", all), jobMeans("slowest 1 %", worst)};
    for (size_t i = 0; i < scenes.size() && i < SCENES_BY_JOB; i++)
        cols.push_back(jobMeans(scenes[i].name.c_str(), scenes[i].all));
    bool fill = false;
    for (int j = 0; j < SCENE_JOB_SLOTS; j++)
        fill = fill || cols[0].fillK[j] > 0;
    std::printf("\ndraws / state changes%s a frame by job (means)\n%-22s", fill ? " / fill k" : "", "job");
    for (const JobMeans &c : cols)
        std::printf(" %-.*s%*s", fill ? 28 : 20, c.title,
                    (int)((fill ? 28 : 20) - std::min<size_t>(fill ? 28 : 20, strlen(c.title))), "");
    std::printf("\n");
    for (int j = 0; j < SCENE_JOB_SLOTS; j++) {
        // The other columns are drawn from subsets of the first one's frames, so a job with
        // nothing there has nothing in them either.
        if (cols[0].draws[j] == 0 && cols[0].states[j] == 0 && cols[0].fillK[j] == 0)
            continue;
        std::printf("%-22s", kJobNames[j]);
        for (const JobMeans &c : cols) {
            if (fill)
                std::printf(" %6.1f / %-6.1f / %-7.1f ", c.draws[j], c.states[j], c.fillK[j]);
            else
                std::printf(" %8.1f / %-8.1f ", c.draws[j], c.states[j]);
        }
        std::printf("\n");
    }
}

}  // namespace

uint32_t glStateChanges(const GdGlStats &g)
{
    // A running total; callers subtract two snapshots to get the changes between them.
    return g.programChanges + g.textureBinds + g.blendChanges + g.framebufferBinds + g.attachments;
}

double frameQuantile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0;
    // Takes an existing value, without interpolation: of 200 values, q 0.99 picks index 198, the
    // second greatest. The clamp covers q = 1. The vector is passed by value because nth_element
    // reorders it.
    size_t k = std::min(v.size() - 1, (size_t)(q * (double)v.size()));
    std::nth_element(v.begin(), v.begin() + (ptrdiff_t)k, v.end());
    return v[k];
}

void sceneJobsInstall(bool countFill)
{
    // Install once before each remove: a second install would save the wrappers as the real hooks,
    // and they would then call themselves.
    s.real = *sysFrameJobsHooks();
    FrameJobHooks h = s.real;
#define SCENE_JOB_HOOK(name, priority, flags) h.name = counted_##name;
    FRAMEJOB_STARTUP_LIST(SCENE_JOB_HOOK)
#undef SCENE_JOB_HOOK
    sysFrameJobsSetHooks(&h);
    s.countFill = countFill;
}

void sceneJobsRemove()
{
    sysFrameJobsSetHooks(&s.real);
    // A running query is ended before its name is deleted. With no queries made, no GL call is
    // reached here.
    fillEnd();
    if (!s.queries.empty())
        glDeleteQueries((GLsizei)s.queries.size(), s.queries.data());
    s.queries.clear();
    s.querySlot.clear();
    s.used = 0;
}

// The queries are made in the first frames: the window and its context
// come with the game's first frames, after the install.
void sceneFrameBegin()
{
    // Until sceneFrameTake has reset used, a further call starts nothing.
    if (!s.open && s.used == 0)
        fillBegin(SLOT_REST);
}

void sceneFrameEnd() { fillEnd(); }

// Call after sceneFrameEnd, as a query still running has no result to read, and with f->draws and
// f->states already filled in, since the rest is worked out from them.
void sceneFrameTake(FrameCost *f)
{
    f->camMode = camState.mode;
    f->camKind = camState.kind;
    f->phase = mtPhaseGet(MT_LEVEL_PHASE);
    f->fill = 0;
    std::fill(std::begin(f->jobFill), std::end(f->jobFill), 0u);
    for (size_t i = 0; i < s.used; i++) {
        GLuint samples = 0;
        // Waits until the GPU has finished the query, so reading the fill can stall the calling
        // thread.
        glGetQueryObjectuiv(s.queries[i], GL_QUERY_RESULT, &samples);
        f->jobFill[s.querySlot[i]] += samples;
        f->fill += samples;
    }
    s.used = 0;
    double jobs[2] = {};
    for (int j = 0; j + 1 < SCENE_JOB_SLOTS; j++) {
        f->jobDraws[j] = (uint16_t)std::min<uint32_t>(s.draws[j], UINT16_MAX);
        f->jobStates[j] = (uint16_t)std::min<uint32_t>(s.states[j], UINT16_MAX);
        // Summed before the 16-bit clamp, so a clamped job does not swell the rest.
        jobs[0] += s.draws[j];
        jobs[1] += s.states[j];
    }
    // The rest has no wrapper, so it is the frame's total less the jobs: 120 draws with 90 in jobs
    // leave 30. Its fill, by contrast, was measured by its own queries.
    f->jobDraws[SCENE_JOB_SLOTS - 1] = (uint16_t)std::max(0.0, f->draws - jobs[0]);
    f->jobStates[SCENE_JOB_SLOTS - 1] = (uint16_t)std::max(0.0, f->states - jobs[1]);
    for (int j = 0; j < SCENE_JOB_SLOTS; j++)
        s.draws[j] = s.states[j] = 0;
}

void sceneReport(const std::vector<FrameCost> &frames)
{
    std::vector<double> cpu;
    for (const FrameCost &f : frames)
        cpu.push_back(f.cpu);
    // One threshold serves the grouping and both tables, so "worst" means the same frames
    // throughout. Ties count, so they can exceed 1 %.
    double p99 = frameQuantile(cpu, 0.99);
    std::vector<Scene> scenes = groupScenes(frames, p99);
    printScenes(scenes, p99);
    printJobs(frames, scenes, p99);
    std::fflush(stdout);
}
