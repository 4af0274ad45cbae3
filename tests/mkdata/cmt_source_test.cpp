// The commentary's phrase source: the shipped source builds in every
// language, and a faulty source or a step whose clip is missing fails the
// build with the file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tools/mkdata/sound/cmt_source.h"

namespace {

namespace fs = std::filesystem;

// The stream is a temporary, so the file is flushed and closed when the statement ends, before
// cmtSourceRead opens it.
void write(const fs::path &p, const std::string &text) { std::ofstream(p) << text; }

// A source folder where every language says `lang` and groups.txt is
// `groups`; English may differ.
std::string makeSource(const std::string &groups, const std::string &lang, const std::string &english)
{
    // mkdtemp writes the folder's name over the X's, so this must be a writable array and not a
    // pointer to a literal. buildEnglish removes the folder.
    char tmpl[] = "/tmp/tl_cmt_source_XXXXXX";
    EXPECT_NE(mkdtemp(tmpl), nullptr);
    write(fs::path(tmpl) / "groups.txt", groups);
    for (const char *f : {"F.txt", "G.txt", "I.txt", "S.txt"})
        write(fs::path(tmpl) / f, lang);
    write(fs::path(tmpl) / "E.txt", english);
    return tmpl;
}

// What building English gives: the mkdata messages ("" when it built).
std::string buildEnglish(const std::string &dir, CmtTable *table, std::vector<CmtClipText> *clips)
{
    testing::internal::CaptureStderr();
    CmtSource src;
    // The table is built only if the files were read. Language 0 is English, whose faults are
    // reported under E.txt.
    bool ok = cmtSourceRead(dir, &src) && cmtSourceTable(src, 0, clips, table);
    std::string err = testing::internal::GetCapturedStderr();
    // The folder goes whether or not the build succeeded, so each makeSource result serves one
    // build.
    fs::remove_all(dir);
    // "" stands for success, so a failure that printed nothing needs a text of its own or it would
    // pass as a build.
    return ok ? std::string() : err.empty() ? "failed without a message" : err;
}

const char *const kGroups = "117 100 100 100  under way\n7 0 30 30\n";
// One variant for each group in kGroups, the least a language may have: with group 7 left out the
// build fails.
const char *const kLang = "group 117\nvariant\nstep | x\ngroup 7\nvariant\nstep | y\n";

TEST(CmtSource, StepsBecomeDescriptorsAndTextsBecomePhraseClips)
{
    std::string english = "group 117\nvariant\nstep pause=500 lead=-1 | Under way!\n"
                          "variant\nstep kind=1 slot=4 namepause=1 extra=2 mode=1 pause=300 | kick off.\nbreak\n"
                          "step kind=2 slot=10 clip=0x22e90\n"
                          "group 7\nvariant\nstep | Under way!\nstep kind=3 slot=7 clip=none\n";
    CmtTable t;
    // A step names 0x22e90 by number, so it has to be in the list before the build; the phrase
    // clips are added to the same list.
    std::vector<CmtClipText> clips = {{0x22e90, "0"}};
    ASSERT_EQ(buildEnglish(makeSource(kGroups, kLang, english), &t, &clips), "");
    const PhraseGroup &g = t.groups[117];
    ASSERT_EQ(g.variantCount, 2);
    EXPECT_EQ(g.chance1, 100);
    EXPECT_EQ(t.groups[7].chance1, 0);
    EXPECT_EQ(t.groups[7].chance2, 30);
    EXPECT_EQ(t.groups[8].variantCount, 0);
    // Group 7 is numbered before 117, so "Under way!" gets the first phrase number there and this
    // step shares it. Pause and lead are kept beside the descriptor, which with no other field
    // given equals the bare clip number.
    EXPECT_EQ(g.variants[0].steps[0].descriptor, ClipDescriptor(CMT_CLIP_PHRASE_FIRST));
    EXPECT_EQ(g.variants[0].steps[0].lead, -1);
    EXPECT_EQ(g.variants[0].steps[0].pause, 500);
    const PhraseVariant &v = g.variants[1];
    ASSERT_EQ(v.stepCount, 3u);
    EXPECT_EQ(v.steps[0].descriptor, cdMake(1, 4, 1, 2, 1, CMT_CLIP_PHRASE_FIRST + 1));
    EXPECT_EQ(v.steps[1].descriptor, CMT_BREAK);
    EXPECT_EQ(v.steps[2].descriptor, cdMake(2, 10, 0, 0, 0, 0x22e90));
    // The same text is one clip; none stays none.
    EXPECT_EQ(t.groups[7].variants[0].steps[0].descriptor, ClipDescriptor(CMT_CLIP_PHRASE_FIRST));
    // Only the clip part is compared, since this descriptor also carries kind 3 and slot 7.
    EXPECT_EQ(cdClip(t.groups[7].variants[0].steps[1].descriptor), CMT_CLIP_NONE);
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(clips[2].text, "kick off.");
}

// A phrase may fix its clip's number (a remark that tells its variants
// apart by their first clip); the numbering of the others (group by group)
// passes it by.
TEST(CmtSource, AFixedPhraseClipKeepsItsNumberAndTheOthersPassItBy)
{
    std::string english = "group 117\nvariant\nstep | a\nvariant\nstep kind=1 slot=6 clip=0x21c89 | fixed\n"
                          "group 7\nvariant\nstep | b\nvariant\nstep clip=0x21c89 | fixed\n";
    CmtTable t;
    std::vector<CmtClipText> clips;
    ASSERT_EQ(buildEnglish(makeSource(kGroups, kLang, english), &t, &clips), "");
    EXPECT_EQ(t.groups[7].variants[0].steps[0].descriptor, ClipDescriptor(CMT_CLIP_PHRASE_FIRST));
    // "b" in group 7 took the first number; the next, 0x21c89, is fixed, so "a" moves on to
    // 0x21c8a.
    EXPECT_EQ(t.groups[117].variants[0].steps[0].descriptor, ClipDescriptor(0x21c8a));
    EXPECT_EQ(t.groups[117].variants[1].steps[0].descriptor, cdMake(1, 6, 0, 0, 0, 0x21c89));
    EXPECT_EQ(t.groups[7].variants[1].steps[0].descriptor, ClipDescriptor(0x21c89));
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(clips[0].clip, 0x21c89u);
    EXPECT_EQ(clips[0].text, "fixed");

    std::string twice = "group 117\nvariant\nstep clip=0x21c89 | one\ngroup 7\nvariant\nstep clip=0x21c89 | two\n";
    // The list is both input and output: without this the clips of the first build would be handed
    // to the second.
    clips.clear();
    std::string err = buildEnglish(makeSource(kGroups, kLang, twice), &t, &clips);
    EXPECT_NE(err.find("E.txt:3: clip 0x21c89 is fixed for another text"), std::string::npos) << err;
}

TEST(CmtSource, FaultsFailTheBuildNamingTheirPlace)
{
    // The message is matched as a part of the output, so a folder printed before the file name
    // does not matter. A fault of absence, such as group 7 having no variants, has no line to
    // name.
    struct Case {
        const char *name, *groups, *english, *message;
    } cases[] = {
        {"a step's clip is not made", kGroups, "group 117\nvariant\nstep clip=0x22e91\ngroup 7\nvariant\nstep | y\n",
         "E.txt:3: clip 0x22e91 is missing"},
        {"a step without a clip", kGroups, "group 117\nvariant\nstep pause=5\ngroup 7\nvariant\nstep | y\n",
         "E.txt:3: the step has no clip"},
        {"a step with two clips", kGroups, "group 117\nvariant\nstep clip=none | x\ngroup 7\nvariant\nstep | y\n",
         "names its clip twice"},
        {"a field out of range", kGroups, "group 117\nvariant\nstep kind=4 | x\ngroup 7\nvariant\nstep | y\n",
         "E.txt:3: bad step field \"kind=4\""},
        {"a group without chances", kGroups, "group 118\nvariant\nstep | x\n", "group 118 has no chances"},
        {"a language without an authored group", kGroups, "group 117\nvariant\nstep | x\n",
         "E.txt: group 7 has no variants"},
        {"a chance above 100", "117 100 101 100\n", kLang, "groups.txt:1: expected"},
        {"a group listed twice", "7 0 30 30\n7 0 30 30\n117 1 1 1\n", kLang, "groups.txt:2: group 7 listed twice"},
        {"a step outside a variant", kGroups, "group 117\nstep | x\n", "E.txt:2: a step outside a variant"},
        {"an unknown line", kGroups, "groups 117\n", "E.txt:1: unknown line"},
    };
    for (const Case &c : cases) {
        CmtTable t;
        std::vector<CmtClipText> clips = {{0x22e90, "0"}};
        std::string err = buildEnglish(makeSource(c.groups, kLang, c.english), &t, &clips);
        // A case that builds gives "", where no message can be found, so a fault let through fails
        // too.
        EXPECT_NE(err.find(c.message), std::string::npos) << c.name << ": " << err;
    }
}

TEST(CmtSource, TheShippedSourceBuildsInEveryLanguage)
{
    CmtSource src;
    testing::internal::CaptureStderr();
    bool read = cmtSourceRead(TL_SOURCE_DIR "/data/commentary", &src);
    std::string err = testing::internal::GetCapturedStderr();
    // One read takes in all languages, so its failure ends the test, while a failed table below is
    // noted for its language and the loop goes on.
    ASSERT_TRUE(read) << err;
    for (int lang = 0; lang < CMT_LANGUAGES; lang++) {
        // Every clip a step may name explicitly, as mkdata makes them.
        std::vector<CmtClipText> clips;
        // The numbers from CMT_CLIP_PHRASE_FIRST to CMT_CLIP_PHRASE_LAST are left out, because the
        // build makes those clips from the texts.
        for (uint32_t c = CMT_CLIP_BASE; c < CMT_CLIP_PHRASE_FIRST; c++)
            clips.push_back({c, "n"});
        for (uint32_t c = CMT_CLIP_PHRASE_LAST + 1; c <= CMT_CLIP_TEAM_LAST; c++)
            clips.push_back({c, "n"});
        CmtTable t;
        testing::internal::CaptureStderr();
        bool ok = cmtSourceTable(src, lang, &clips, &t);
        err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(ok) << lang << ": " << err;
        // The kick-off openings are said at every frequency level.
        for (int g : {106, 107, 108, 109, 111, 112, 114, 115, 116, 117, 118, 119, 120, 121, 122})
            EXPECT_TRUE(t.groups[g].variantCount > 0 && t.groups[g].chance1 == 100) << lang << " " << g;
    }
}

}  // namespace
