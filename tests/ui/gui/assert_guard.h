// Fails the running test on every toolkit assertion while it lives: an assertion is a fault the
// user would see as a dialog in English.
#pragma once

#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/string.h>

namespace dimchain::testing {

class ScopedAssertFailure {
public:
    ScopedAssertFailure() : previous_(wxSetAssertHandler(&Fail)) {}
    ~ScopedAssertFailure() { wxSetAssertHandler(previous_); }
    ScopedAssertFailure(const ScopedAssertFailure&) = delete;
    ScopedAssertFailure& operator=(const ScopedAssertFailure&) = delete;

private:
    static void Fail(const wxString& file, int line, const wxString& function,
                     const wxString& condition, const wxString& message) {
        ADD_FAILURE() << "toolkit assertion at " << file.utf8_string() << "(" << line << ") in "
                      << function.utf8_string() << ": " << condition.utf8_string() << " "
                      << message.utf8_string();
    }

    wxAssertHandler_t previous_;
};

}  // namespace dimchain::testing
