// How the drawing integration answers a failing host call: the host's error state is reset and the
// user is told. Exceptions never leave the library.
#pragma once

#include <string>

#include "common/prompt_service.h"
#include "host/host_link.h"

namespace dimchain {

// Resets the host's error state; a failure of that call too is not reported again.
inline void ResetHostErrorQuietly() {
    try {
        HostLink().App().ResetHostError();
    } catch (const nimbor::HostCallError&) {
    }
}

// Runs `body`; a host failure inside it resets the host's error and shows `message`. Returns false
// when the body failed.
template <class Body>
bool GuardHostCalls(const char* message, Body&& body) {
    try {
        body();
        return true;
    } catch (const nimbor::HostCallError&) {
        ResetHostErrorQuietly();
        ShowError(message);
        return false;
    }
}

// The document the caller gives, or else the host's active one (kept alive in `holder`). Null when
// there is none; the host is then asked to report it.
nimbor::IDocument* ResolveDocument(nimbor::IDocument* given,
                                   std::unique_ptr<nimbor::IDocument>& holder);

}  // namespace dimchain
