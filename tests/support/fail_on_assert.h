// Every window test fails on a toolkit assertion, with its text: an assertion is a fault a user
// would meet as an English dialog or a silent wrong state.
#pragma once

#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/string.h>

namespace dimchain::testing {

inline void FailOnToolkitAssertion(const wxString& file, int line, const wxString& func,
                                   const wxString& cond, const wxString& msg) {
    ADD_FAILURE() << "toolkit assertion at " << file.utf8_string() << "(" << line << ") in "
                  << func.utf8_string() << "(): \"" << cond.utf8_string()
                  << "\": " << msg.utf8_string();
}

inline void InstallFailingAssertHandler() {
    wxSetAssertHandler(&FailOnToolkitAssertion);
}

}  // namespace dimchain::testing
