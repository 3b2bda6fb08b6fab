// The messages category turns Russian and nothing else of the locale moves.
#include "base/system_messages.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <clocale>
#include <cstring>
#include <string>

namespace {

std::string Category(int category) {
    const char* name = std::setlocale(category, nullptr);
    return name != nullptr ? name : "";
}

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
        std::setlocale(LC_ALL, "C");
        unsetenv("LANGUAGE");
    }
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        unsetenv("LANGUAGE");
    }
};

TEST_F(SystemMessagesTest, FromTheCLocaleTheMessagesBecomeRussian) {
    base::UseRussianSystemMessages();
    const std::string messages = Category(LC_MESSAGES);
    const char* language = std::getenv("LANGUAGE");
    if (SystemHasRussianLocale()) {
        EXPECT_EQ(messages.rfind("ru", 0), 0u) << messages;
    } else {
        EXPECT_NE(messages, "C");
        ASSERT_NE(language, nullptr);
        EXPECT_STREQ(language, "ru");
    }
    EXPECT_EQ(Category(LC_NUMERIC), "C");
    EXPECT_EQ(Category(LC_CTYPE), "C");
}

TEST_F(SystemMessagesTest, ARussianMessagesCategoryIsKept) {
    if (!SystemHasRussianLocale()) {
        GTEST_SKIP() << "no Russian locale on this system";
    }
    ASSERT_NE(std::setlocale(LC_MESSAGES, "ru_RU.utf8"), nullptr);
    const std::string before = Category(LC_MESSAGES);
    base::UseRussianSystemMessages();
    EXPECT_EQ(Category(LC_MESSAGES), before);
    EXPECT_EQ(std::getenv("LANGUAGE"), nullptr);
}

}  // namespace
