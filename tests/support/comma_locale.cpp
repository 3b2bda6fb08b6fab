#include "tests/support/comma_locale.h"

#include <clocale>
#include <locale>

namespace dimchain::testing {
namespace {

constexpr const char* kRussian = "ru_RU.UTF-8";

}  // namespace

CommaLocale::CommaLocale() {
    supported_ = std::setlocale(LC_ALL, kRussian) != nullptr;
    if (supported_) {
        std::locale::global(std::locale(kRussian));
    }
}

CommaLocale::~CommaLocale() {
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
}

}  // namespace dimchain::testing
