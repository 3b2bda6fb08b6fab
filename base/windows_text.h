#pragma once
// What the Windows sources of the base share (and nothing else includes): UTF-8 paths as the
// UTF-16 the system calls take, and the system's last error as the errno the callers read.
#ifdef _WIN32

#include <string>

namespace dimchain::base {

// `text` (UTF-8) as UTF-16, '/' turned into '\' so that every system call takes it.
std::wstring WidePath(const std::string& text);
// UTF-16 from the system as UTF-8.
std::string Utf8Of(const std::wstring& text);
// The errno that stands for GetLastError() (EIO for what has no counterpart).
int ErrnoOfLastError();

}  // namespace dimchain::base

#endif
