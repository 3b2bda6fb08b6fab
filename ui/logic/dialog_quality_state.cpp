#include "ui/logic/dialog_quality_state.h"

#include "common/tune_settings.h"
#include "ui/logic/dialog_numbers.h"

namespace dimchain::ui {

std::string FormatDeviationText(const CTuneSettings& settings, double value) {
    std::string text = settings.Format(value);
    const std::optional<double> shown = ParseDialogDouble(text);
    if (shown && *shown == 0.0) {
        // A tiny negative deviation or -0.0 rounds to "-0.000"; a zero has no sign.
        std::string unsigned_text;
        for (char c : text) {
            if (c != '-')
                unsigned_text += c;
        }
        text = unsigned_text;
    }
    return text;
}

std::optional<FieldPlace> QualityDialogState::SearchOnOpening() {
    if (fieldText.empty()) {
        return std::nullopt;
    }
    if (auto place = PlaceInCurrentSystem()) {
        return place;
    }
    system = OtherSystem(system);
    return PlaceInCurrentSystem();
}

std::optional<QualityEdit> QualityDialogState::FirstNonNumber() const {
    if (!ParseDialogDouble(nominalText))
        return QualityEdit::kNominal;
    if (!ParseDialogDouble(upperText))
        return QualityEdit::kUpper;
    if (!ParseDialogDouble(lowerText))
        return QualityEdit::kLower;
    return std::nullopt;
}

bool QualityDialogState::RecomputeDeviations(const DeviationLookup& lookup,
                                             const CTuneSettings& settings) {
    if (FirstNonNumber() || fieldText.empty()) {
        return false;
    }
    double upper = 0.0;
    double lower = 0.0;
    lookup(fieldText, *ParseDialogDouble(nominalText), upper, lower);
    upperText = FormatDeviationText(settings, upper);
    lowerText = FormatDeviationText(settings, lower);
    return true;
}

void QualityDialogState::TakeEntry(FieldListIndex list, int index) {
    const auto& entries = SortedFieldLists(system)[static_cast<size_t>(list)];
    if (index >= 0 && index < static_cast<int>(entries.size())) {
        fieldText = entries[static_cast<size_t>(index)];
    }
}

}  // namespace dimchain::ui
