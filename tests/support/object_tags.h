// Tags an object through the automation calls a library makes, for the tests of the host's
// automation objects and of its drawings.
#pragma once

#include <string>

#include "host/nimbor_api.h"

namespace dimchain::testing {

// The attribute type number of the library's tags.
constexpr double kTagType = 146442232483.0;

// Attaches a tag holding `key` the way the library does (cell, array, row, attribute
// parameters, CreateAttribute), its type taken from `typeLibrary`; the new attribute's reference.
int TagObject(nimbor::IApplication& app, int objectRef, const std::string& key,
              const std::string& typeLibrary);

}  // namespace dimchain::testing
