// The library's set-up of the host's toolkit: assertions never reach the user as the toolkit's
// own English dialog, and the toolkit's texts are Russian in any process locale.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/intl.h>
#include <wx/stockitem.h>
#include <wx/translation.h>

#include <clocale>
#include <string>
#include <vector>

#include "tests/support/fail_on_assert.h"
#include "ui/toolkit_setup.h"

namespace dimchain {
namespace {

TEST(ToolkitSetupTest, AWindowTestFailsOnAToolkitAssertionWithItsText) {
    EXPECT_NONFATAL_FAILURE(wxFAIL_MSG("a window test's assertion"), "a window test's assertion");
}

TEST(ToolkitSetupTest, TheHostsOwnAssertHandlerKeepsGettingEveryAssertion) {
    InstallAssertHandler();
    InstallAssertHandler();  // a second run installs nothing more
    EXPECT_NONFATAL_FAILURE(wxFAIL_MSG("passed on to the host"), "passed on to the host");
    RemoveAssertHandler();
    EXPECT_EQ(wxTheAssertHandler, &testing::FailOnToolkitAssertion);
}

TEST(ToolkitSetupTest, WithoutAHostHandlerAnAssertionIsWrittenOutAndTheProgramGoesOn) {
    // The toolkit's default would show its English dialog and wait for a person.
    wxSetDefaultAssertHandler();
    InstallAssertHandler();
    ::testing::internal::CaptureStderr();
    bool wentOn = false;
    wxFAIL_MSG("nobody to show it to");
    wentOn = true;
    const std::string written = ::testing::internal::GetCapturedStderr();
    RemoveAssertHandler();
    testing::InstallFailingAssertHandler();
    EXPECT_TRUE(wentOn);
    EXPECT_NE(written.find("libdimchain: assertion failed at "), std::string::npos) << written;
    EXPECT_NE(written.find("toolkit_setup_test.cpp("), std::string::npos) << written;
    EXPECT_NE(written.find(": nobody to show it to"), std::string::npos) << written;
}

struct ToolkitText {
    const char* english;
    const char* russian;
};

TEST(ToolkitSetupTest, TheToolkitsOwnTextsAreRussianInTheCLocale) {
    // The process keeps the C locale's messages: the texts must not depend on it.
    const std::string before = setlocale(LC_MESSAGES, nullptr);
    ASSERT_NE(setlocale(LC_MESSAGES, "C"), nullptr);
    UseRussianToolkitTexts();
    // Stock buttons, the help window's chrome, the find dialog, the file dialog's columns.
    for (const ToolkitText& text : std::vector<ToolkitText>{{"&Cancel", "&Отмена"},
                                                            {"&Yes", "&Да"},
                                                            {"Help: %s", "Справка: %s"},
                                                            {"Contents", "Содержание"},
                                                            {"Whole word", "Слово целиком"},
                                                            {"Match case", "С учётом регистра"},
                                                            {"Modified", "Изменён"}}) {
        EXPECT_EQ(wxGetTranslation(wxString::FromUTF8(text.english)).utf8_string(), text.russian);
    }
    EXPECT_EQ(wxGetStockLabel(wxID_NO).utf8_string(), "&Нет");
    setlocale(LC_MESSAGES, before.c_str());
}

}  // namespace
}  // namespace dimchain
