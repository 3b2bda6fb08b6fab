// What the probe library and the GUI tests that drive it agree on: its title, window names,
// command ids, prompts and control ids.
#pragma once

namespace nimbor::app::probe {

// "Пробная библиотека" in Windows-1251, as a library hands its title to the host.
inline constexpr const char* kProbeTitleCp1251 =
    "\xcf\xf0\xee\xe1\xed\xe0\xff\x20\xe1\xe8\xe1\xeb\xe8\xee\xf2\xe5\xea\xe0";
inline constexpr const char* kProbeTitle = "Пробная библиотека";

inline constexpr const char* kMainFrameName = "dimchain_main";
inline constexpr const char* kListName = "dimchain_list";
inline constexpr const char* kReportFrameName = "dimchain_report";
inline constexpr const char* kReportTextName = "dimchain_report_text";

enum Command : int {
    kPickWithCallback = 100,
    kPickPoints,
    kClose,
    kAsk,
    kChooseFile,
    kEditValues,
    kLightPicked,
    kSelectPicked,
    kReport,
    kFailAssertion,
    kChooseThenAsk,
};

inline constexpr const char* kPickTip = "Указать объекты";
inline constexpr const char* kCallbackPrompt = "Укажите объект";
inline constexpr const char* kPointPrompt = "Укажите точку";
inline constexpr const char* kQuestion = "Продолжить?";

inline constexpr int kTextControlId = 5001;
inline constexpr int kCheckControlId = 5002;
inline constexpr int kToggleControlId = 5003;

inline constexpr const char* kAssertionMessage = "the probe's own assertion";

}  // namespace nimbor::app::probe
