#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "api_fixture.h"
#include "base/platform.h"
#include "tests/support/platform_marks.h"

namespace nimbor::api::testing {
namespace {

using ApplicationTest = ApiTest;

TEST_F(ApplicationTest, NoActiveDocumentIsAnErrorTheUserCanBeToldOf) {
    context.Session().Close(drawing->Reference());
    EXPECT_EQ(app.GetActiveDocument(), nullptr);
    EXPECT_EQ(app.GetHostError(), static_cast<int>(HostError::kNoActiveDocument));
    app.ReportHostError();
    EXPECT_EQ(messages, std::vector<std::string>{"Нет активного документа"});
    EXPECT_EQ(app.GetHostError(), static_cast<int>(HostError::kNoActiveDocument))
        << "reporting keeps the error";
    EXPECT_EQ(app.ResetHostError(), static_cast<int>(HostError::kNoActiveDocument));
    EXPECT_EQ(app.GetHostError(), 0);
    app.ReportHostError();
    EXPECT_EQ(messages.size(), 1u) << "nothing to report";
}

TEST_F(ApplicationTest, EveryErrorHasARussianMessage) {
    for (int code = 1; code <= static_cast<int>(HostError::kDimensionTextNotStorable); ++code) {
        const std::string message = HostErrorMessage(static_cast<HostError>(code));
        EXPECT_FALSE(message.empty()) << code;
        EXPECT_NE(message.find("\xD0"), std::string::npos) << code << ": Cyrillic text";
    }
    EXPECT_EQ(HostErrorMessage(HostError::kNone), "");
}

TEST_F(ApplicationTest, TheMainWindowIsWhatTheApplicationFilledIn) {
    EXPECT_EQ(app.GetMainWindow(), nullptr);
    int window = 0;
    context.SetMainWindow(&window);
    EXPECT_EQ(app.GetMainWindow(), &window);
}

TEST_F(ApplicationTest, TheLibraryLoopRunsUntilTheLibraryEndsIt) {
    std::vector<std::string> steps;
    driver.QueueLoopAction([&] { steps.push_back("first"); });
    driver.QueueLoopAction([&] {
        steps.push_back("closing");
        app.EndLibraryLoop();
    });
    driver.QueueLoopAction([&] { steps.push_back("after the end"); });
    EXPECT_EQ(app.RunLibraryLoop("Библиотека расчета размерных цепей"), 1);
    EXPECT_EQ(steps, (std::vector<std::string>{"first", "closing"}));
    EXPECT_EQ(driver.LoopTitles(), std::vector<std::string>{"Библиотека расчета размерных цепей"});
    EXPECT_EQ(app.RunLibraryLoop("again"), 0) << "the script ran out before an end";
    EXPECT_EQ(steps.back(), "after the end");
    context.SetDriver(nullptr);
    EXPECT_EQ(app.RunLibraryLoop("none"), 0);
    EXPECT_EQ(app.GetHostError(), static_cast<int>(HostError::kNoPointInput));
}

// Sets or clears an environment variable for one test and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        Set(value);
    }
    ~ScopedEnv() { Set(old_); }

private:
    void Set(const std::optional<std::string>& value) {
        if (value) {
            dimchain::base::SetEnvironmentValue(name_, *value);
        } else {
            dimchain::base::RemoveEnvironmentValue(name_);
        }
    }
    const char* name_;
    std::optional<std::string> old_;
};

struct DirectoryCase {
    const char* what;
    std::optional<std::string> xdg;  // relative to the test's directory unless it starts so
    std::optional<std::string> home;
    std::string expected;  // relative to the test's directory; "" for none
};

class HostDirectory : public ApiTest, public ::testing::WithParamInterface<DirectoryCase> {
protected:
    std::optional<std::string> InTemp(const std::optional<std::string>& v) const {
        if (!v || v->empty() || (*v)[0] != '/') {
            return v;
        }
        return tempDir + *v;
    }
};

TEST_P(HostDirectory, NamesAndCreatesTheSettingsDirectory) {
    DIMCHAIN_POSIX_ONLY("the XDG folders; Windows names %APPDATA%");
    const DirectoryCase& c = GetParam();
    ScopedEnv xdg("XDG_CONFIG_HOME", InTemp(c.xdg));
    ScopedEnv home("HOME", InTemp(c.home));
    const std::string directory = app.GetHostDirectory(kSettingsDirectory);
    if (c.expected.empty()) {
        EXPECT_EQ(directory, "") << c.what;
        EXPECT_EQ(app.GetHostError(), static_cast<int>(HostError::kUnknownDirectory));
        return;
    }
    EXPECT_EQ(directory, tempDir + c.expected) << c.what;
    EXPECT_TRUE(std::filesystem::is_directory(directory)) << c.what;
    EXPECT_EQ(app.GetHostError(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostDirectory,
    ::testing::Values(DirectoryCase{"XDG set", "/xdg", "/home", "/xdg/nimbor"},
                      DirectoryCase{"XDG with trailing slash", "/xdg/", "/home", "/xdg/nimbor"},
                      DirectoryCase{"XDG unset", std::nullopt, "/home", "/home/.config/nimbor"},
                      DirectoryCase{"XDG empty", "", "/home", "/home/.config/nimbor"},
                      DirectoryCase{"XDG relative", "relative/dir", "/home",
                                    "/home/.config/nimbor"},
                      DirectoryCase{"nothing usable", std::nullopt, std::nullopt, ""}));

// Windows keeps the settings of programs in the user's roaming application data.
TEST_F(ApplicationTest, TheSettingsDirectoryIsInTheApplicationDataOnWindows) {
    DIMCHAIN_WINDOWS_ONLY("%APPDATA%");
    const struct {
        const char* what;
        std::optional<std::string> appData;
        std::string expected;  // "" for none
    } cases[] = {
        {"set", tempDir + "/Роуминг", tempDir + "/Роуминг/nimbor"},
        {"trailing separator", tempDir + "\\data\\", tempDir + "\\data/nimbor"},
        {"relative", std::string("data"), ""},
        {"unset", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        ScopedEnv appData("APPDATA", c.appData);
        app.ResetHostError();
        const std::string directory = app.GetHostDirectory(kSettingsDirectory);
        EXPECT_EQ(directory, c.expected) << c.what;
        if (c.expected.empty()) {
            EXPECT_EQ(app.GetHostError(), static_cast<int>(HostError::kUnknownDirectory)) << c.what;
        } else {
            EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::u8path(directory)))
                << c.what;
            EXPECT_EQ(app.GetHostError(), 0) << c.what;
        }
    }
}

TEST_F(ApplicationTest, OtherDirectoryKindsAreUnknown) {
    EXPECT_EQ(app.GetHostDirectory(1), "");
    EXPECT_EQ(app.GetHostError(), static_cast<int>(HostError::kUnknownDirectory));
}

TEST_F(ApplicationTest, ASettingsDirectoryThatCannotBeMadeIsStillNamedButFlagged) {
    const std::string blocker = tempDir + "/file";
    std::ofstream(blocker) << "a file where the directory should go";
#ifdef _WIN32
    ScopedEnv xdg("APPDATA", blocker);
#else
    ScopedEnv xdg("XDG_CONFIG_HOME", blocker);
#endif
    EXPECT_EQ(app.GetHostDirectory(kSettingsDirectory), blocker + "/nimbor");
    EXPECT_EQ(app.GetHostError(), static_cast<int>(HostError::kDirectoryNotCreated));
}

bool FakeLookup(const std::string& field, double nominal, double& upper, double& lower) {
    if (field != "H7" || nominal != 20.0) {
        return false;
    }
    upper = 0.021;
    lower = 0.0;
    return true;
}

TEST_F(ApplicationTest, ToleranceDeviationsComeFromTheLookupAndUnknownFieldsAreErrors) {
    double upper = 9, lower = 9;
    EXPECT_EQ(app.GetToleranceDeviations("H7", 20, upper, lower, 1), 0) << "no lookup installed";
    context.SetTolerances(&FakeLookup);
    ASSERT_EQ(app.GetToleranceDeviations("H7", 20, upper, lower, 1), 1);
    EXPECT_EQ(upper, 0.021);
    EXPECT_EQ(lower, 0.0);
    app.ResetHostError();
    upper = lower = 9;
    EXPECT_EQ(app.GetToleranceDeviations("Q7", 20, upper, lower, 1), 0);
    EXPECT_EQ(app.GetHostError(), static_cast<int>(HostError::kToleranceFieldUnknown));
    EXPECT_EQ(upper, 9) << "outputs untouched";
}

}  // namespace
}  // namespace nimbor::api::testing
