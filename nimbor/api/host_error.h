// The host's error state: what went wrong in the last call that reports failure by its result.
#pragma once

#include <string>

namespace nimbor::api {

enum class HostError : int {
    kNone = 0,
    kNoActiveDocument = 1,
    kObjectNotFound = 2,
    kAttributeNotFound = 3,
    kTypeLibraryMissing = 4,
    kAttributeTypeUnknown = 5,
    kToleranceFieldUnknown = 6,
    kNoPointInput = 7,
    kCallbackNotFound = 8,
    kUnknownDirectory = 9,
    kDirectoryNotCreated = 10,
    kDocumentClosed = 11,
    kDimensionTextNotStorable = 12,
};

// The message the user is shown for the error; empty for kNone.
std::string HostErrorMessage(HostError error);

}  // namespace nimbor::api
