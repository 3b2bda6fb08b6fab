#include "common/tune_settings.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "common/struct_codec.h"
#include "tests/support/file_bytes.h"
#include "tests/support/platform_marks.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/unprivileged.h"

namespace dimchain {
namespace {

using testing::ReadFileBytes;
using testing::ScratchDir;
using testing::WriteFileBytes;

const char kDefaultSection[] =
    "[Tune]\n"
    "_csRound=0300000003\n"
    "dt=0800000008\n"
    "_dSqL=0900000009\n"
    "nMeth=0000000000\n"
    "bAutoSave=0000000000\n"
    "bAutoCalc=0000000000\n"
    "bClosePrompt=0100000001\n"
    "bMinimize=0100000001\n"
    "bLightChain=0100000001\n"
    "csQual=H14\n"
    "dDisp=2D431CEBE2361A3FE8\n"
    "csDefaultDir=\n";

bool WritePlacementLikeValue(const std::string& path) {
    const unsigned char bytes[4] = {1, 2, 3, 4};
    return WriteTuneStruct(path, kTuneSection, "wp", bytes, sizeof bytes);
}

class TuneSettingsTest : public ::testing::Test {
protected:
    ScratchDir dir;
    const std::string path = SettingsFilePath(dir.Path().string());

    CTuneSettings LoadFrom(const std::string& content) {
        WriteFileBytes(path, content);
        CTuneSettings settings;
        settings.Load(path);
        return settings;
    }
};

TEST_F(TuneSettingsTest, RecordIsEmptyBeforeFirstLoad) {
    const CTuneSettings fresh;
    EXPECT_EQ(fresh._csRound, 0);
    EXPECT_EQ(fresh.dt, 0);
    EXPECT_EQ(fresh._dSqL, 0);
    EXPECT_EQ(fresh.bClosePrompt, 0);
    EXPECT_EQ(fresh.bLightChain, 0);
    EXPECT_EQ(fresh.dDisp, 0.0);
    EXPECT_EQ(fresh.dLambda2, 0.0);
    EXPECT_TRUE(fresh.csQual.empty());
    EXPECT_TRUE(fresh.csFormat.empty());
}

TEST_F(TuneSettingsTest, NoFileGivesDefaultsAndSavesDefaultSection) {
    CTuneSettings settings;
    settings.Load(path);
    EXPECT_EQ(settings._csRound, 3);
    EXPECT_EQ(settings.dt, 8);
    EXPECT_EQ(settings._dSqL, 9);
    EXPECT_EQ(settings.nMeth, 0);
    EXPECT_EQ(settings.bAutoSave, 0);
    EXPECT_EQ(settings.bAutoCalc, 0);
    EXPECT_EQ(settings.bClosePrompt, 1);
    EXPECT_EQ(settings.bMinimize, 1);
    EXPECT_EQ(settings.bLightChain, 1);
    EXPECT_EQ(settings.csQual, "H14");
    EXPECT_EQ(settings.dDisp, 0.0001);
    EXPECT_EQ(settings.csDefaultDir, "");
    EXPECT_EQ(settings.csFormat, "%.3f");
    EXPECT_EQ(settings.Format(2.0), "2.000");
    EXPECT_EQ(settings.dFactor, 3.0);
    EXPECT_EQ(settings.dLambda2, 1.0 / 9);

    ASSERT_TRUE(settings.Save(path));
    EXPECT_EQ(ReadFileBytes(path), kDefaultSection);
}

TEST_F(TuneSettingsTest, SaveRewritesValuesInPlace) {
    const std::string before =
        "; kept\n"
        "[Other]\n"
        "x=1\n"
        "[TUNE]\n"
        "wp=0000000000\n"
        "dt=0300000003\n"
        "csQual=H7\n"
        "custom=keep me\n"
        "\n"
        "[Last]\n"
        "y=2\n";
    CTuneSettings settings = LoadFrom(before);
    EXPECT_EQ(settings.dt, 3);
    EXPECT_EQ(settings.csQual, "H7");
    settings.dt = 4;
    settings.csDefaultDir = "/home/user/расчёт.clc";
    ASSERT_TRUE(settings.Save(path));
    EXPECT_EQ(ReadFileBytes(path),
              "; kept\n"
              "[Other]\n"
              "x=1\n"
              "[TUNE]\n"
              "wp=0000000000\n"
              "dt=0400000004\n"
              "csQual=H7\n"
              "custom=keep me\n"
              "_csRound=0300000003\n"
              "_dSqL=0900000009\n"
              "nMeth=0000000000\n"
              "bAutoSave=0000000000\n"
              "bAutoCalc=0000000000\n"
              "bClosePrompt=0100000001\n"
              "bMinimize=0100000001\n"
              "bLightChain=0100000001\n"
              "dDisp=2D431CEBE2361A3FE8\n"
              "csDefaultDir=/home/user/расчёт.clc\n"
              "\n"
              "[Last]\n"
              "y=2\n");
}

TEST_F(TuneSettingsTest, EveryFieldSurvivesSaveAndLoad) {
    CTuneSettings written;
    written._csRound = 7;
    written.dt = 2;
    written._dSqL = 3;
    written.nMeth = 1;
    written.bAutoSave = 1;
    written.bAutoCalc = 1;
    written.bClosePrompt = 0;
    written.bMinimize = 0;
    written.bLightChain = 0;
    written.csQual = "js12";
    written.dDisp = 0.000123;
    written.csDefaultDir = "/tmp/a b/цепь.clc";
    ASSERT_TRUE(written.Save(path));
    CTuneSettings read;
    read.Load(path);
    EXPECT_EQ(read._csRound, 7);
    EXPECT_EQ(read.dt, 2);
    EXPECT_EQ(read._dSqL, 3);
    EXPECT_EQ(read.nMeth, 1);
    EXPECT_EQ(read.bAutoSave, 1);
    EXPECT_EQ(read.bAutoCalc, 1);
    EXPECT_EQ(read.bClosePrompt, 0);
    EXPECT_EQ(read.bMinimize, 0);
    EXPECT_EQ(read.bLightChain, 0);
    EXPECT_EQ(read.csQual, "js12");
    EXPECT_EQ(read.dDisp, 0.000123);
    EXPECT_EQ(read.csDefaultDir, "/tmp/a b/цепь.clc");
    EXPECT_EQ(read.csFormat, "%.7f");
    EXPECT_EQ(read.dFactor, 1.4);
    EXPECT_EQ(read.dLambda2, 1.0 / 3);
}

struct RoundCase {
    const char* stored;
    int expected;
};

TEST_F(TuneSettingsTest, RoundingDecimalsAcceptOnlyValidEncoding) {
    const RoundCase cases[] = {
        {"0500000005", 5}, {"0a0000000a", 10}, {" 0500000005\t", 5},
        {"5", 3},          {"0500000006", 3},  {"05000000", 3},
        {"", 3},
    };
    for (const auto& c : cases) {
        const CTuneSettings settings = LoadFrom(std::string("[Tune]\n_csRound=") + c.stored + "\n");
        EXPECT_EQ(settings._csRound, c.expected) << c.stored;
        EXPECT_EQ(settings.csFormat, "%." + std::to_string(c.expected) + "f") << c.stored;
    }
}

struct DispCase {
    const char* what;
    std::string stored;
    double expected;
};

TEST_F(TuneSettingsTest, SpreadFallsBackForUnusableValues) {
    const DispCase cases[] = {
        {"lower-case digits", "2d431cebe2361a3fe8", 0.0001},
        {"stored value", EncodeDouble(0.05), 0.05},
        {"bad checksum", "2D431CEBE2361A3FE9", 0.0001},
        {"four bytes only", EncodeInt32(1), 0.0001},
        {"not a number", EncodeDouble(std::numeric_limits<double>::quiet_NaN()), 0.0001},
        {"infinite", EncodeDouble(std::numeric_limits<double>::infinity()), 0.0001},
        {"negative", EncodeDouble(-0.01), 0.0001},
        {"zero", EncodeDouble(0.0), 0.0001},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LoadFrom("[Tune]\ndDisp=" + c.stored + "\n").dDisp, c.expected) << c.what;
    }
}

TEST_F(TuneSettingsTest, RiskFactorFollowsTable) {
    const double expected[] = {1.0, 1.2, 1.4, 1.7, 2.0, 2.3, 2.6, 2.8, 3.0, 3.3};
    for (int dt = 0; dt < 10; ++dt) {
        const CTuneSettings settings = LoadFrom("[Tune]\ndt=" + EncodeInt32(dt) + "\n");
        EXPECT_EQ(settings.dFactor, expected[dt]) << dt;
    }
    EXPECT_EQ(RiskFactor(3), 17 / 10.0);
    for (int outside : {10, -1, 1000, std::numeric_limits<int>::min()}) {
        EXPECT_EQ(LoadFrom("[Tune]\ndt=" + EncodeInt32(outside) + "\n").dFactor, 0.0) << outside;
    }
}

// Every step up the table is a larger factor and a smaller risk; a typo in either column
// breaks the order.
TEST(RiskTableTest, FactorRisesAsRiskFalls) {
    for (size_t i = 1; i < kRiskTable.size(); ++i) {
        EXPECT_GT(kRiskTable[i].tenths, kRiskTable[i - 1].tenths) << i;
        EXPECT_LT(std::strtod(kRiskTable[i].riskPercent, nullptr),
                  std::strtod(kRiskTable[i - 1].riskPercent, nullptr))
            << i;
    }
}

struct DistributionCase {
    int stored;
    double lambda2;
};

TEST_F(TuneSettingsTest, RelativeDispersionIsFiniteAndPositive) {
    const DistributionCase cases[] = {
        {9, 1.0 / 9}, {6, 1.0 / 6}, {3, 1.0 / 3}, {1, 1.0}, {0, 1.0 / 9}, {-3, 1.0 / 9},
    };
    for (const auto& c : cases) {
        const CTuneSettings settings = LoadFrom("[Tune]\n_dSqL=" + EncodeInt32(c.stored) + "\n");
        EXPECT_EQ(settings._dSqL, c.stored);
        EXPECT_EQ(settings.dLambda2, c.lambda2) << c.stored;
    }
}

TEST_F(TuneSettingsTest, LongStringReadsBackWhole) {
    CTuneSettings settings;
    settings.Load(path);
    settings.csQual = std::string(5000, 'q');
    settings.csDefaultDir = "/" + std::string(70000, 'd');
    ASSERT_TRUE(settings.Save(path));
    CTuneSettings read;
    read.Load(path);
    EXPECT_EQ(read.csQual, std::string(5000, 'q'));
    EXPECT_EQ(read.csDefaultDir, "/" + std::string(70000, 'd'));
}

TEST_F(TuneSettingsTest, ReadsWindows1251FileAndRewritesItInUtf8) {
    CTuneSettings settings = LoadFrom(
        "[Tune]\r\ncsDefaultDir=C:\\\xD0\xE0\xF1\xF7\xE5\xF2\xFB\\a.clc\r\ncsQual=H14\r\n");
    EXPECT_EQ(settings.csDefaultDir, "C:\\Расчеты\\a.clc");
    ASSERT_TRUE(settings.Save(path));
    const std::string saved = ReadFileBytes(path);
    EXPECT_NE(saved.find("csDefaultDir=C:\\Расчеты\\a.clc\r\n"), std::string::npos) << saved;
    CTuneSettings again;
    again.Load(path);
    EXPECT_EQ(again.csDefaultDir, "C:\\Расчеты\\a.clc");
}

TEST_F(TuneSettingsTest, UnreadableFileGivesDefaultsAndIsNotOverwritten) {
    std::filesystem::create_directory(path);
    CTuneSettings settings;
    settings.Load(path);
    EXPECT_EQ(settings.dt, 8);
    EXPECT_FALSE(settings.Save(path));
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST_F(TuneSettingsTest, StringWithLineBreakIsRefusedButOthersAreSaved) {
    CTuneSettings settings = LoadFrom("[Tune]\ncsQual=H7\n");
    settings.csQual = "H7\n[Tune]\ndt=0000000000";
    settings.dt = 5;
    EXPECT_FALSE(settings.Save(path));
    CTuneSettings read;
    read.Load(path);
    EXPECT_EQ(read.csQual, "H7");
    EXPECT_EQ(read.dt, 5);
}

// The user's protection of the file holds; the run goes on without a word.
TEST_F(TuneSettingsTest, ReadOnlyFileIsNotReplaced) {
    namespace fs = std::filesystem;
    const std::string protectedContent = "[Tune]\ndt=0300000003\n; mine\n";
    CTuneSettings settings = LoadFrom(protectedContent);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    settings.dt = 5;
    EXPECT_FALSE(settings.Save(path));
    EXPECT_EQ(ReadFileBytes(path), protectedContent);
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"DimChain.cfg"});
}

// The folder is the user's to protect, the file is writable: the settings are kept there.
TEST_F(TuneSettingsTest, WritableFileInReadOnlyFolderIsSaved) {
    DIMCHAIN_POSIX_ONLY("POSIX folder modes and another user (setuid)");
#ifndef _WIN32
    namespace fs = std::filesystem;
    CTuneSettings settings = LoadFrom("[Tune]\ndt=0300000003\n");
    fs::permissions(path, fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec |
                                             fs::perms::others_exec));
    fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec |
                                    fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    settings.dt = 5;
    EXPECT_EQ(testing::RunUnprivileged([&] { return settings.Save(path); }), 1);
    CTuneSettings read;
    read.Load(path);
    EXPECT_EQ(read.dt, 5);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"DimChain.cfg"});
#endif
}

TEST_F(TuneSettingsTest, NoSettingsFileGivesDefaultsAndSavesNothing) {
    CTuneSettings settings;
    settings.Load(SettingsFilePath(""));
    EXPECT_EQ(settings.dt, 8);
    EXPECT_EQ(settings.csQual, "H14");
    EXPECT_FALSE(settings.Save(SettingsFilePath("")));
    EXPECT_FALSE(WritePlacementLikeValue(SettingsFilePath("")));
}

struct FormatCase {
    int decimals;
    double value;
    const char* expected;
};

TEST(TuneFormatTest, PrintsFixedDecimalsOfTheRecord) {
    const FormatCase cases[] = {
        {3, 1.5, "1.500"},
        {3, -0.0216, "-0.022"},
        {2, 25.0, "25.00"},
        {0, 2.5, "2"},
        {0, 3.5, "4"},
        {5, 1e-7, "0.00000"},
        {10, 0.1, "0.1000000000"},
        {3, 1234567.0, "1234567.000"},
        {-1, 2.25, "2"},
        {100, 0.5, "0.50000000000000000000"},
    };
    for (const auto& c : cases) {
        CTuneSettings settings;
        settings._csRound = c.decimals;
        settings.UpdateDerived();
        EXPECT_EQ(settings.Format(c.value), c.expected) << c.decimals << " " << c.value;
    }
}

TEST(TuneFormatTest, PointWhateverTheLocale) {
    // Windows names its locales by language, country and code page.
    const char* commaLocales[] = {"ru_RU.UTF-8", "ru_RU.utf8", "de_DE.UTF-8", "de_DE.utf8",
                                  "Russian_Russia.1251"};
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    const char* chosen = nullptr;
    for (const char* name : commaLocales) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            chosen = name;
            break;
        }
    }
    if (chosen == nullptr) {
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    CTuneSettings settings;
    settings._csRound = 3;
    settings.UpdateDerived();
    const std::string formatted = settings.Format(1.25);
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(formatted, "1.250") << chosen;
}

struct PathCase {
    const char* hostDir;
    const char* expected;
};

TEST(SettingsFilePathTest, AppendsFileNameOnce) {
    const PathCase cases[] = {
        {"/opt/nimbor", "/opt/nimbor/DimChain.cfg"},
        {"/opt/nimbor/", "/opt/nimbor/DimChain.cfg"},
        {"/", "/DimChain.cfg"},
        {"", ""},  // the host named no directory: there is no settings file
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SettingsFilePath(c.hostDir), c.expected) << c.hostDir;
    }
}

class TuneAccessorTest : public TuneSettingsTest {};

TEST_F(TuneAccessorTest, IntegersAndStringsRoundTrip) {
    ASSERT_TRUE(WriteTuneInt(path, "Tune", "n", -42));
    ASSERT_TRUE(WriteTuneString(path, "Tune", "s", "Текст = text"));
    ASSERT_TRUE(WriteTuneInt(path, "tune", "N", 7));
    EXPECT_EQ(ReadFileBytes(path), "[Tune]\nn=0700000007\ns=Текст = text\n");
    EXPECT_EQ(ReadTuneInt(path, "Tune", "n", 0), 7);
    EXPECT_EQ(ReadTuneString(path, "Tune", "s", "def"), "Текст = text");
    EXPECT_EQ(ReadTuneInt(path, "Tune", "s", 99), 99);
    EXPECT_EQ(ReadTuneString(path, "Tune", "missing", "def"), "def");
    EXPECT_EQ(ReadTuneString(path, "Other", "s", "def"), "def");
}

TEST_F(TuneAccessorTest, StructReadLeavesBufferOnFailure) {
    const unsigned char stored[3] = {1, 2, 3};
    ASSERT_TRUE(WriteTuneStruct(path, "Tune", "raw", stored, sizeof stored));
    unsigned char buffer[3] = {9, 9, 9};
    EXPECT_FALSE(ReadTuneStruct(path, "Tune", "raw", buffer, 4));
    EXPECT_FALSE(ReadTuneStruct(path, "Tune", "absent", buffer, 3));
    EXPECT_EQ(buffer[0], 9);
    EXPECT_EQ(buffer[2], 9);
    ASSERT_TRUE(ReadTuneStruct(path, "Tune", "raw", buffer, 3));
    EXPECT_EQ(buffer[2], 3);
}

TEST_F(TuneAccessorTest, WritersReportFailure) {
    EXPECT_FALSE(WriteTuneInt(dir.File("absent/x.cfg"), "Tune", "n", 1));
    EXPECT_FALSE(WriteTuneString(path, "Tune", "s", "two\nlines"));
    EXPECT_FALSE(std::filesystem::exists(path));
    std::filesystem::create_directory(path);
    EXPECT_FALSE(WriteTuneString(path, "Tune", "s", "v"));
    EXPECT_EQ(ReadTuneInt(path, "Tune", "n", 5), 5);
}

}  // namespace
}  // namespace dimchain
