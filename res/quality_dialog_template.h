// The tolerance field dialog "Выбор квалитета" (template 4039) and its Alt keys (table 4058).
#pragma once

#include <vector>

#include "res/dialog_template.h"

namespace dimchain::res {

inline constexpr int kQualityDialogId = 4039;

enum class QualityControl {
    kStatic = -1,
    kOk = 1,
    kCancel = 2,
    kHelpButton = 4002,
    kHoleRadio = 4003,
    kShaftRadio = 4004,
    kNominalEdit = 4005,
    kLowerEdit = 4006,
    kUpperEdit = 4008,
    kPreferredList = 4014,
    kMainList = 4015,
    kAdditionalList = 4016,
    kFieldEdit = 4017,
};

inline const DialogTemplate<QualityControl>& QualityDialogTemplate() {
    using C = QualityControl;
    using K = ItemKind;
    static const DialogTemplate<QualityControl> dialog{
        kQualityDialogId,
        "Выбор квалитета",
        216,
        294,
        {
            {C::kStatic, K::kLabel, "&Предпочтительные", 7, 7, 105, 8},
            {C::kPreferredList, K::kFieldList, "", 7, 19, 202, 47},
            {C::kStatic, K::kLabel, "&Основные", 7, 69, 104, 8},
            {C::kMainList, K::kFieldList, "", 7, 81, 202, 69},
            {C::kStatic, K::kLabel, "&Дополнительные", 7, 153, 103, 8},
            {C::kAdditionalList, K::kFieldList, "", 7, 164, 202, 38},
            {C::kStatic, K::kGroupBox, "Показать квалитеты для", 7, 217, 96, 48},
            {C::kHoleRadio, K::kRadioFirst, "Система о&тверстия", 15, 231, 83, 10},
            {C::kShaftRadio, K::kRadio, "Система в&ала", 15, 246, 83, 10},
            {C::kStatic, K::kLabel, "Но&минал", 115, 206, 34, 8},
            {C::kNominalEdit, K::kEdit, "", 115, 217, 40, 14},
            {C::kStatic, K::kLabel, "&Верх.откл.", 169, 207, 40, 8},
            {C::kUpperEdit, K::kReadOnlyEdit, "", 169, 217, 40, 14},
            {C::kStatic, K::kLabel, "&Нижн.откл.", 169, 236, 40, 8},
            {C::kLowerEdit, K::kReadOnlyEdit, "", 169, 247, 40, 14},
            {C::kStatic, K::kLabel, "Квалитет", 115, 236, 32, 8},
            {C::kFieldEdit, K::kReadOnlyEdit, "", 115, 247, 40, 14},
            {C::kOk, K::kDefaultButton, "OK", 18, 273, 55, 14},
            {C::kCancel, K::kButton, "Отмена", 80, 273, 55, 14},
            {C::kHelpButton, K::kButton, "Справка", 143, 273, 55, 14},
        }};
    return dialog;
}

// Accelerator table 4058.
inline const std::vector<AltAccelerator<QualityControl>>& QualityDialogAccelerators() {
    using C = QualityControl;
    static const std::vector<AltAccelerator<QualityControl>> keys = {
        {'G', C::kPreferredList}, {'J', C::kMainList},   {'L', C::kAdditionalList},
        {'N', C::kHoleRadio},     {'F', C::kShaftRadio}, {'V', C::kNominalEdit},
        {'D', C::kUpperEdit},     {'Y', C::kLowerEdit},
    };
    return keys;
}

}  // namespace dimchain::res
