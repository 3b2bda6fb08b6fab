// The messages category turns Russian and nothing else of the locale moves.
#include "base/system_messages.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <clocale>
#include <cstring>
#include <string>

#include "base/platform.h"
#include "tests/support/platform_marks.h"

namespace {

// With a null name setlocale only reports the current setting. The result is copied because a
// later setlocale call may overwrite the storage it points to.
std::string Category(int category) {
    const char* name = std::setlocale(category, nullptr);
    return name != nullptr ? name : "";
}

// The only way to ask is to try: a name the system lacks leaves the locale as it was, and one it
// has takes effect. So LC_CTYPE is put back afterwards, or the checks on it in the tests would see
// this probe's change.
bool SystemHasRussianLocale() {
    const std::string saved = Category(LC_CTYPE);
    const bool has = std::setlocale(LC_CTYPE, "ru_RU.UTF-8") != nullptr ||
                     std::setlocale(LC_CTYPE, "ru_RU.utf8") != nullptr;
    std::setlocale(LC_CTYPE, saved.c_str());
    return has;
}

class SystemMessagesTest : public testing::Test {
protected:
    void SetUp() override {
        // The locale and the environment belong to the whole process. They are reset before and
        // after each test, so none depends on which one ran earlier.
        std::setlocale(LC_ALL, "C");
        dimchain::base::RemoveEnvironmentValue("LANGUAGE");
    }
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        dimchain::base::RemoveEnvironmentValue("LANGUAGE");
    }
};

// Windows' own dialogs follow the language of the user's Windows: nothing of the process moves.
TEST_F(SystemMessagesTest, OnWindowsNothingOfTheLocaleMoves) {
    DIMCHAIN_WINDOWS_ONLY("no messages category to switch");
    ASSERT_NE(std::setlocale(LC_ALL, "Russian_Russia.1251"), nullptr);
    // The answer for LC_ALL covers the categories together, so a change in a single one would show
    // in the comparison below.
    const std::string before = Category(LC_ALL);
    base::UseRussianSystemMessages();
    EXPECT_EQ(Category(LC_ALL), before);
    EXPECT_EQ(dimchain::base::EnvironmentValue("LANGUAGE"), "");
}

TEST_F(SystemMessagesTest, FromTheCLocaleTheMessagesBecomeRussian) {
    DIMCHAIN_POSIX_ONLY("the messages category of the locale");
#ifndef _WIN32
    // The guard is needed besides the mark above: LC_MESSAGES is not defined by the Windows
    // headers, and a check at run time does not keep the line from being compiled.
    base::UseRussianSystemMessages();
    const std::string messages = Category(LC_MESSAGES);
    const char* language = std::getenv("LANGUAGE");
    if (SystemHasRussianLocale()) {
        EXPECT_EQ(messages.rfind("ru", 0), 0u) << messages;
    } else {
        // Without a Russian locale the language comes from LANGUAGE, which gettext ignores while
        // the messages locale is "C". So the category must have left "C" as well.
        EXPECT_NE(messages, "C");
        ASSERT_NE(language, nullptr);
        EXPECT_STREQ(language, "ru");
    }
    EXPECT_EQ(Category(LC_NUMERIC), "C");
    EXPECT_EQ(Category(LC_CTYPE), "C");
#endif
}

TEST_F(SystemMessagesTest, ARussianMessagesCategoryIsKept) {
    DIMCHAIN_POSIX_ONLY("the messages category of the locale");
#ifndef _WIN32
    if (!SystemHasRussianLocale()) {
        GTEST_SKIP() << "no Russian locale on this system";
    }
    ASSERT_NE(std::setlocale(LC_MESSAGES, "ru_RU.utf8"), nullptr);
    const std::string before = Category(LC_MESSAGES);
    base::UseRussianSystemMessages();
    EXPECT_EQ(Category(LC_MESSAGES), before);
    // A category that is Russian already needs no help, so LANGUAGE must stay unset too.
    EXPECT_EQ(std::getenv("LANGUAGE"), nullptr);
#endif
}

}  // namespace
