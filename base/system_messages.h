// The system's own message catalogs (native dialogs, stock buttons, system-call reasons) speak
// Russian whatever the process locale. The library and the host program both need it.
#pragma once

namespace base {

// Makes the messages category of the locale Russian: a Russian locale where the system has one,
// else the plain UTF-8 locale with Russian as the language list, since the C locale never
// translates. Numbers and text encoding stay as they were. A Russian messages category is kept.
void UseRussianSystemMessages();

}  // namespace base
