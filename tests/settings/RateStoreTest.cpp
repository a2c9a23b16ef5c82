/*
 * Checks how the store loads and saves the three preset rate records, indexes 0 to 2, in the
 * profile file the app object names, using section Kurs1 to Kurs3 for index 0 to 2. Each test gets
 * a fresh directory, so the file starts absent and every preset reads as the defaults. LoadSave
 * loads when its second argument is 0 and saves when it is 1. A save writes all five keys or keeps
 * the old preset, and reports its result through the optional flag.
 */
#include "settings/RateStore.h"

#include "framework/WinApp.h"
#include "tests/TestDirectory.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

class RateStoreTest : public testing::Test {
protected:
    // The store reads and writes the file the app object names, so pointing it into the test's
    // directory keeps each test apart from the others and from real settings.
    void SetUp() override { m_app.m_pszProfileName = m_directory.File("Ruvalo.INI"); }

    CRateSet Load(std::int32_t index) const {
        // Only the index matters for a load; the other fields come back from the file or the
        // defaults.
        CRateSet request;
        request.m_nIndex = index;
        return m_store.LoadSave(request, 0);
    }

    TestDirectory m_directory;
    CWinApp m_app;
    CRateStore m_store;
};

CRateSet Preset(std::int32_t index, const char* kurs, const char* basis, const char* wert,
                std::int32_t nkBasis, std::int32_t nkWert) {
    return {index, kurs, basis, wert, nkBasis, nkWert};
}

TEST_F(RateStoreTest, WithoutAFileEveryPresetLoadsTheDefaults) {
    for (std::int32_t index : {0, 1, 2}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(Load(index), Preset(index, "1,95955", "DM", "Euro", 2, 2));
    }
    // Loading alone never creates the file.
    EXPECT_FALSE(std::filesystem::exists(m_app.m_pszProfileName));
}

TEST_F(RateStoreTest, SavedPresetLoadsBackAndStaysApartFromTheOthers) {
    const CRateSet saved = Preset(1, "2", "", "Franken", 0, 7);
    EXPECT_EQ(m_store.LoadSave(saved, 1), saved);
    EXPECT_EQ(ReadBytes(m_app.m_pszProfileName),
              "[Kurs2]\r\nKurs=2\r\nBezBasis=\r\nBezWert=Franken\r\nNKBasis=0\r\nNKWert=7\r\n");
    EXPECT_EQ(Load(0), Preset(0, "1,95955", "DM", "Euro", 2, 2));
    EXPECT_EQ(Load(2), Preset(2, "1,95955", "DM", "Euro", 2, 2));
    // BezBasis was saved empty and loads empty; it does not fall back to the default "DM".
    EXPECT_EQ(Load(1), saved); // the empty name stays empty
}

TEST_F(RateStoreTest, SaveWritesAllFiveKeysEveryTime) {
    // NKWert already holds 2, so its line stays where it is. The other four keys are appended
    // after it, which shows a save writes every key, not only those that changed.
    WriteBytes(m_app.m_pszProfileName, "[Kurs3]\r\nNKWert=2\r\n");
    m_store.LoadSave(Preset(2, "1,95955", "DM", "Euro", 2, 2), 1);
    EXPECT_EQ(
        ReadBytes(m_app.m_pszProfileName),
        "[Kurs3]\r\nNKWert=2\r\nKurs=1,95955\r\nBezBasis=DM\r\nBezWert=Euro\r\nNKBasis=2\r\n");
}

TEST_F(RateStoreTest, CountsTravelAsSigned32BitNumbers) {
    WriteBytes(m_app.m_pszProfileName, "[Kurs1]\r\nNKBasis=abc\r\nNKWert=3000000000\r\n");
    // "abc" loads as 0. 3000000000 wraps to a signed 32-bit number: 3000000000 - 4294967296 =
    // -1294967296.
    EXPECT_EQ(Load(0), Preset(0, "1,95955", "DM", "Euro", 0, -1294967296));
    m_store.LoadSave(Preset(1, "1", "a", "b", static_cast<std::int32_t>(3000000000u), 5), 1);
    EXPECT_NE(ReadBytes(m_app.m_pszProfileName).find("NKBasis=-1294967296\r\n"), std::string::npos);
    EXPECT_EQ(Load(1).m_nNkBasis, -1294967296);
}

TEST_F(RateStoreTest, IndexOutsideThePresetsTouchesNothing) {
    // 3 and -1 lie outside presets 0 to 2. Load and save then return the record unchanged, report
    // success and create no file.
    for (std::int32_t index : {3, -1}) {
        for (int save : {0, 1}) {
            SCOPED_TRACE(testing::Message() << index << (save ? " save" : " load"));
            const CRateSet record = Preset(index, "5", "x", "y", 9, 9);
            bool ok = false;
            EXPECT_EQ(m_store.LoadSave(record, save, &ok), record);
            EXPECT_TRUE(ok);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(m_app.m_pszProfileName));
}

TEST_F(RateStoreTest, APresetIsSavedWholeOrNotAtAll) {
    const CRateSet before = Preset(2, "1,5", "DM", "Euro", 2, 2);
    m_store.LoadSave(before, 1);
    bool ok = true;
    // The newline in the value name makes this save fail. All five keys keep the values of the
    // earlier save, including those that would have been written without trouble.
    m_store.LoadSave(Preset(2, "2,5", "Franken", "two\nlines", 3, 4), 1, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Load(2), before);
}

#ifndef _WIN32 // a saver to kill is a forked process
// A saver killed at any moment leaves one of the presets it saved, not a mix.
TEST_F(RateStoreTest, AKilledSaverLeavesAWholePreset) {
    // Both presets use index 1, so the child's saves overwrite the same section, alternating
    // between them.
    const CRateSet presets[] = {Preset(1, "1,5", "DM", "Euro", 2, 2),
                                Preset(1, "2,5", "Franken", "Lira", 3, 4)};
    m_store.LoadSave(presets[0], 1);
    // A fixed seed makes the kill moments repeat from run to run. Each wait is 1000 to 5999
    // microseconds.
    std::mt19937 random(11);
    for (int round = 0; round < 20; ++round) {
        const pid_t saver = ::fork();
        if (saver == 0) {
            // The child never leaves this loop; only the kill ends it.
            for (int i = 1;; ++i) {
                m_store.LoadSave(presets[i % 2], 1);
            }
        }
        ::usleep(1000 + random() % 5000);
        ::kill(saver, SIGKILL);
        ::waitpid(saver, nullptr, 0);
        // Read after the child is reaped, so no save is running. Anything but one whole preset
        // fails the round.
        const CRateSet loaded = Load(1);
        ASSERT_TRUE(loaded == presets[0] || loaded == presets[1])
            << "round " << round << ": " << loaded.m_strKurs << " " << loaded.m_strBezBasis << " "
            << loaded.m_strBezWert << " " << loaded.m_nNkBasis << " " << loaded.m_nNkWert;
    }
}
#endif

TEST_F(RateStoreTest, FailedSaveIsReported) {
    bool ok = true;
    m_store.LoadSave(Preset(0, "1", "a", "b", 2, 2), 1, &ok);
    EXPECT_TRUE(ok);
    // The directory "missing" is never created, so the save cannot write its file.
    m_app.m_pszProfileName = m_directory.File("missing/Ruvalo.INI");
    m_store.LoadSave(Preset(0, "1", "a", "b", 2, 2), 1, &ok);
    EXPECT_FALSE(ok);
}

} // namespace
