#include "nimbor/fits/fit_command.h"

#include <optional>

#include "nimbor/fits/field_code.h"
#include "nimbor/fits/iso286.h"
#include "nimbor/numbers/number_text.h"

namespace nimbor::fits {
namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr double kLargestSizeMm = 3150.0;

int Fail(std::ostream& err, const std::string& message) {
    err << message << '\n';
    return kFailed;
}

}  // namespace

int RunFitCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 2) {
        return Fail(err, "Использование: nimbor fit ПОЛЕ РАЗМЕР (например: nimbor fit H7 25)");
    }
    const std::string& field = args[0];
    const std::string& sizeText = args[1];
    if (!ParseFieldCode(field)) {
        return Fail(err, "Неизвестное поле допуска: " + field);
    }
    const std::optional<double> size = numbers::ReadNumber(sizeText);
    if (!size) {
        return Fail(err, "Размер не является числом: " + sizeText);
    }
    // Not "!(>= 0)" alone: NaN and the infinities are numbers to from_chars but no size.
    if (!(*size >= 0.0 && *size <= kLargestSizeMm)) {
        return Fail(err, "Размер вне диапазона от 0 до 3150 мм: " + sizeText);
    }
    double upper = 0.0;
    double lower = 0.0;
    if (!LookupDeviations(field, *size, upper, lower)) {
        return Fail(err, "Поле допуска " + field + " не определено для размера " + sizeText);
    }
    out << numbers::General(upper) << ' ' << numbers::General(lower) << '\n';
    return kOk;
}

}  // namespace nimbor::fits
