// The tolerance unit of ISO 286 and the grades whose tolerance is a multiple of it, for the
// method of one grade.
#pragma once

#include <string>

namespace dimchain::analysis {

// The lowest and highest grade whose standard tolerance is a whole multiple of the unit
// (IT5 = 7i ... IT18 = 2500i).
inline constexpr int kFirstUnitGrade = 5;
inline constexpr int kLastUnitGrade = 18;

// The tolerance unit in micrometres of a nominal size in millimetres: i = 0.45·∛D + 0.001·D up
// to 500 mm, I = 0.004·D + 2.1 above, D being the geometric mean of the limits of the size's
// main range of ISO 286 (the first range, up to 3 mm, taken from 1 mm). Sizes beyond 3150 mm
// take the last range.
double ToleranceUnitUm(double nominalMm);

// The number of units a of grade `grade` (kFirstUnitGrade..kLastUnitGrade), 0 for any other.
double GradeCoefficient(int grade);

// The highest grade whose coefficient does not exceed `units`; 0 when even IT5 does.
int GradeAtMost(double units);

// The field letters of `field` ("h" of "h14", "JS" of "JS9"); empty when the text is not one
// letter group followed by a grade (a fit, a typo, nothing).
std::string FieldLetters(const std::string& field);

}  // namespace dimchain::analysis
