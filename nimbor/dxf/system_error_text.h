#pragma once
// The reason of a failed file operation as a Russian user reads it. The C library's own
// texts follow the process locale and are English in the C locale, so they are never shown.

#include <string>

namespace nimbor::dxf {

// The Russian text of `number` (an errno value); a number without its own text is named.
std::string SystemErrorText(int number);

}  // namespace nimbor::dxf
