#include "tests/support/comma_locale.h"

#include <clocale>
#include <locale>
#include <stdexcept>

namespace dimchain::testing {
namespace {

// Windows names its locales by language, country and code page.
#ifdef _WIN32
constexpr const char* kRussian = "Russian_Russia.1251";
#else
constexpr const char* kRussian = "ru_RU.UTF-8";
#endif

}  // namespace

CommaLocale::CommaLocale() {
    supported_ = std::setlocale(LC_ALL, kRussian) != nullptr;
    if (supported_) {
        // MinGW's C++ library knows only the C locale by name; the C library's is set all the same.
        try {
            std::locale::global(std::locale(kRussian));
        } catch (const std::runtime_error&) {
        }
    }
}

CommaLocale::~CommaLocale() {
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
}

}  // namespace dimchain::testing
