// The settings dialog "Настройки" (template 4038): its controls, its Alt keys (table 5000) and
// the pictures of its three distributions.
#pragma once

#include <vector>

#include "res/dialog_template.h"

namespace dimchain::res {

inline constexpr int kTuneDialogId = 4038;

enum class TuneControl {
    kStatic = -1,
    kOk = 1,
    kCancel = 2,
    kHelpButton = 4002,
    kMaxMinRadio = 4003,
    kProbabilisticRadio = 4004,
    kSpreadEdit = 4005,
    kDecimalsEdit = 4006,
    kNormalButton = 4007,
    kQualityEdit = 4008,
    kSimpsonButton = 4009,
    kUniformButton = 4010,
    kChangeQualityButton = 4011,
    kAutoApplyCheck = 4012,
    kAutoRecalcCheck = 4013,
    kNormalLabel = 4018,
    kSimpsonLabel = 4019,
    kUniformLabel = 4020,
    kDecimalsSpin = 4021,
    kRiskList = 4022,
    kReportCloseWarningCheck = 4024,
    kMinimizeCheck = 4025,
    kHighlightChainCheck = 4026,
};

inline const DialogTemplate<TuneControl>& TuneDialogTemplate() {
    using C = TuneControl;
    using K = ItemKind;
    static const DialogTemplate<TuneControl> dialog{
        kTuneDialogId,
        "Настройки",
        274,
        194,
        {
            {C::kStatic, K::kGroupBox, "Способ расчета", 7, 7, 126, 159},
            {C::kMaxMinRadio, K::kRadioFirst, "&Метод макс./мин.", 15, 19, 116, 10},
            {C::kProbabilisticRadio, K::kRadio, "&Вероятностный метод", 15, 34, 116, 10},
            {C::kStatic, K::kLabel, "Коэ&фф. риска", 19, 51, 51, 8},
            {C::kRiskList, K::kDropDownList, "", 82, 49, 40, 100},
            {C::kNormalButton, K::kIconToggle, "", 15, 68, 41, 19},
            {C::kNormalLabel, K::kLabel, "&Нормальное распределение", 67, 70, 57, 16},
            {C::kSimpsonButton, K::kIconToggle, "", 15, 97, 41, 19},
            {C::kSimpsonLabel, K::kLabel, "Распределение &Симпсона", 67, 98, 57, 17},
            {C::kUniformButton, K::kIconToggle, "", 15, 125, 41, 19},
            {C::kUniformLabel, K::kLabel, "&Равная вероятность", 67, 126, 48, 17},
            {C::kStatic, K::kGroupBox, "Общие настройки", 141, 7, 126, 159},
            {C::kStatic, K::kLabel, "Квалитет по умолчанию", 148, 20, 43, 19},
            {C::kQualityEdit, K::kReadOnlyEdit, "", 192, 21, 22, 15},
            {C::kChangeQualityButton, K::kButton, "&Изменить", 219, 21, 41, 14},
            {C::kStatic, K::kLabel, "&Точность расчета", 150, 42, 64, 8},
            {C::kDecimalsEdit, K::kDigitsEdit, "", 218, 41, 40, 15},
            {C::kDecimalsSpin, K::kSpinButton, "", 252, 43, 11, 14},
            {C::kAutoApplyCheck, K::kCheckBox, "&Заносить изменения в документ автоматически", 151,
             58, 100, 16},
            {C::kAutoRecalcCheck, K::kCheckBox, "&Автоматический пересчет замыкающего звена", 151,
             77, 100, 22},
            {C::kReportCloseWarningCheck, K::kCheckBox, "&Предупреждение при закрытии отчета", 151,
             102, 100, 15},
            {C::kMinimizeCheck, K::kCheckBox, "Свора&чивать библиотеку", 151, 121, 100, 8},
            {C::kHighlightChainCheck, K::kCheckBox, "По&дсвечивать цепь", 151, 136, 100, 8},
            {C::kStatic, K::kLabel, "Разбр&ос", 150, 149, 30, 8},
            {C::kSpreadEdit, K::kEdit, "", 218, 146, 40, 15},
            {C::kOk, K::kDefaultButton, "OK", 45, 173, 55, 14},
            {C::kCancel, K::kButton, "Отмена", 109, 173, 55, 14},
            {C::kHelpButton, K::kButton, "Справка", 173, 173, 55, 14},
        }};
    return dialog;
}

// Accelerator table 5000.
inline const std::vector<AltAccelerator<TuneControl>>& TuneDialogAccelerators() {
    using C = TuneControl;
    static const std::vector<AltAccelerator<TuneControl>> keys = {
        {'V', C::kMaxMinRadio},
        {'D', C::kProbabilisticRadio},
        {'A', C::kRiskList},
        {'Y', C::kNormalButton},
        {'C', C::kSimpsonButton},
        {'H', C::kUniformButton},
        {'B', C::kChangeQualityButton},
        {'N', C::kDecimalsEdit},
        {'P', C::kAutoApplyCheck},
        {'F', C::kAutoRecalcCheck},
        {'G', C::kReportCloseWarningCheck},
        {'X', C::kMinimizeCheck},
        {'L', C::kHighlightChainCheck},
        {'J', C::kSpreadEdit},
    };
    return keys;
}

// Images of the three distributions on the dialog's buttons.
inline constexpr int kIconNormal = 4051;
inline constexpr int kIconSimpson = 4052;
inline constexpr int kIconUniform = 4053;

// The SVG text of one of the icons above; empty for another id.
inline const char* DialogIconSvg(int iconId) {
    // The three distributions of a link's size over its tolerance: a bell curve, Simpson's
    // triangle and the rectangle of equal probability, over a base line.
    switch (iconId) {
        case kIconNormal:
            return R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">
<path d="M2 28 H30" stroke="#000" stroke-width="1.5" fill="none"/>
<path d="M2 27.5 C8 27 10 25 12 18 C13.5 11 14.5 5 16 5 C17.5 5 18.5 11 20 18 C22 25 24 27 30 27.5"
 stroke="#0040c0" stroke-width="2" fill="#a0c0ff"/>
</svg>)";
        case kIconSimpson:
            return R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">
<path d="M2 28 H30" stroke="#000" stroke-width="1.5" fill="none"/>
<path d="M4 28 L16 5 L28 28 Z" stroke="#0040c0" stroke-width="2" fill="#a0c0ff"/>
</svg>)";
        case kIconUniform:
            return R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">
<path d="M2 28 H30" stroke="#000" stroke-width="1.5" fill="none"/>
<rect x="6" y="12" width="20" height="16" stroke="#0040c0" stroke-width="2" fill="#a0c0ff"/>
</svg>)";
        default:
            return "";
    }
}

}  // namespace dimchain::res
