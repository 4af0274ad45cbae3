// A save interrupted at any point (the process killed mid-write) leaves the
// previous save or the new one in the folder, complete and loadable.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>

#include "save_fixture.h"

namespace {

void markImage(OptionData *d, uint8_t m)
{
    d->s.gameOptions[0] = uint8_t(1 + m % 5);
    d->s.userProfile[0][2] = char('A' + m);
    d->s.players[OPT_PLAYER_COUNT - 1].shirtName[0] = char('A' + m);
}

void saveNow()
{
    while (!savOpStart(41, 0)) {}
    while (!savOpRun()) {}
}

}  // namespace

using SaveKill = SaveDir;

TEST_F(SaveKill, KilledWhileSavingLeavesTheOldOrTheNewSaveWhole)
{
    std::unique_ptr<OptionData> a(new OptionData), b(new OptionData);
    std::memcpy(a.get(), optData(), sizeof(OptionData));
    std::memcpy(b.get(), optData(), sizeof(OptionData));
    markImage(a.get(), 0);
    markImage(b.get(), 1);

    std::memcpy(optData(), a.get(), sizeof(OptionData));
    auto t0 = std::chrono::steady_clock::now();
    saveNow();
    ASSERT_EQ(savGetResult(), SAV_RESULT_SAVED);
    long saveNs =
        long(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0).count());
    // Kill points spread over about three saves (the child saves new, old,
    // new, ... without pause), so every part of a write gets hit; capped
    // so the test stays within seconds on a slow disk.
    long spanNs = std::clamp(3 * saveNs, 200000L, 150000000L);

    std::mt19937 rng(20261214);
    std::unique_ptr<OptionData> got(new OptionData);
    int sawA = 0, sawB = 0;
    for (int round = 0; round < 50; round++) {
        std::fflush(nullptr);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (;;) {
                std::memcpy(optData(), b.get(), sizeof(OptionData));
                saveNow();
                std::memcpy(optData(), a.get(), sizeof(OptionData));
                saveNow();
            }
        }
        long wait = long(rng() % uint32_t(spanNs));
        struct timespec ts = {wait / 1000000000L, wait % 1000000000L};
        nanosleep(&ts, nullptr);
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

        SavStatus st = savFileLoad(1, "option.sav", SAV_KIND_OPTION, SAV_OPTION_VERSION,
                                   reinterpret_cast<uint8_t *>(got.get()), sizeof(OptionData));
        ASSERT_EQ(st, SAV_OK) << "round " << round << ": " << savStatusText(st);
        bool isA = std::memcmp(got.get(), a.get(), sizeof(OptionData)) == 0;
        bool isB = std::memcmp(got.get(), b.get(), sizeof(OptionData)) == 0;
        ASSERT_TRUE(isA || isB) << "round " << round;
        sawA += isA;
        sawB += isB;
    }
    // The controller reads it back as well, over any temporary left behind.
    ASSERT_EQ(savOpStart(40, 0), 1);
    while (!savOpRun()) {}
    EXPECT_EQ(savGetResult(), SAV_RESULT_LOADED);
    std::printf("kill test: %d old, %d new (one save took %ld us)\n", sawA, sawB, saveNs / 1000);
}
