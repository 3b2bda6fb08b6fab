/*
 * Turns a nominal size into the tolerance unit of its size range, and converts between grades and
 * their unit counts. The size functions take millimetres and ignore the sign. GradeAtMost searches
 * through GradeCoefficient, so both rest on one table. FieldLetters stands apart and only splits
 * text.
 */
#include "analysis/tolerance_units.h"

#include <cctype>
#include <cmath>
#include <iterator>

namespace dimchain::analysis {
namespace {

// The upper limits of ISO 286's main size ranges, in millimetres.
constexpr double kRangeLimits[] = {3,   6,   10,  18,  30,   50,   80,   120,  180,  250, 315,
                                   400, 500, 630, 800, 1000, 1250, 1600, 2000, 2500, 3150};

// IT5 ... IT18.
constexpr double kCoefficients[] = {7,   10,  16,  25,  40,   64,   100,
                                    160, 250, 400, 640, 1000, 1600, 2500};

double GeometricMeanOfRange(double nominalMm) {
    double below = 1.0;  // the first range counts from 1 mm
    for (double limit : kRangeLimits) {
        // A size equal to a limit stays in the lower range: 25 and 30 both fall in 18 to 30 and
        // give sqrt(18 * 30), about 23.2.
        if (nominalMm <= limit) {
            return std::sqrt(below * limit);
        }
        below = limit;
    }
    return std::sqrt(2500.0 * 3150.0);
}

}  // namespace

double ToleranceUnitUm(double nominalMm) {
    const double d = GeometricMeanOfRange(std::fabs(nominalMm));
    return std::fabs(nominalMm) <= 500.0 ? 0.45 * std::cbrt(d) + 0.001 * d : 0.004 * d + 2.1;
}

double GradeCoefficient(int grade) {
    if (grade < kFirstUnitGrade || grade > kLastUnitGrade) {
        return 0.0;
    }
    return kCoefficients[grade - kFirstUnitGrade];
}

int GradeAtMost(double units) {
    int found = 0;
    for (int grade = kFirstUnitGrade; grade <= kLastUnitGrade; ++grade) {
        // Coefficients rise with the grade, so the last match is the highest: 30 units pass 25
        // (IT8) but not 40 (IT9), giving 8.
        if (GradeCoefficient(grade) <= units) {
            found = grade;
        }
    }
    return found;
}

std::string FieldLetters(const std::string& field) {
    size_t letters = 0;
    while (letters < field.size() && std::isalpha(static_cast<unsigned char>(field[letters]))) {
        ++letters;
    }
    size_t digits = letters;
    while (digits < field.size() && std::isdigit(static_cast<unsigned char>(field[digits]))) {
        ++digits;
    }
    // Requiring the digits to reach the end rejects a fit such as "H7/g6", where the scan stops at
    // the slash.
    const bool oneField = letters > 0 && letters <= 2 && digits > letters && digits == field.size();
    return oneField ? field.substr(0, letters) : std::string();
}

}  // namespace dimchain::analysis
