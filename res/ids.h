// Numbers of the library's resources and commands.
#pragma once

namespace dimchain::res {

// Commands, in the order of the tool bar, then those only the chain list's context menu offers.
inline constexpr int ID_CALC_NEW = 4200;
inline constexpr int ID_CALC_OPEN = 4201;
inline constexpr int ID_CALC_SAVE = 4202;
inline constexpr int ID_LINK_ADD = 4203;
inline constexpr int ID_LINK_PICKCLOSING = 32806;
inline constexpr int ID_LINK_EDIT = 32798;
inline constexpr int ID_LINK_DELETE = 32796;
inline constexpr int ID_DOC_REFRESH = 32803;
inline constexpr int ID_DOC_APPLY = 4206;
inline constexpr int ID_CALC_RECALC = 4205;
inline constexpr int ID_CALC_REPORT = 4207;
inline constexpr int ID_CALC_SETTINGS = 4208;
inline constexpr int ID_HELP_FINDER = 57667;
inline constexpr int ID_CALC_ANALYSIS = 4209;
inline constexpr int ID_LINK_SHOW = 32797;
inline constexpr int ID_LINK_MAKECLOSING = 32805;
inline constexpr int ID_LINK_RENAME = 32809;

// The menu resources: the frame's menu and the chain list's context menu.
inline constexpr int kMenuMain = 4000;
inline constexpr int kMenuChainList = 4050;

}  // namespace dimchain::res
