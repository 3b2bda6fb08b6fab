// How the safe saves of both systems name their short-lived temporaries, and how a leftover one
// of a killed save is known again: the target's prefix (TemporaryPrefixFor) and six letters or
// digits.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dimchain::base {

inline constexpr size_t kTemporarySuffixLength = 6;

// Six random letters or digits; two processes saving beside each other draw different ones.
std::string RandomSuffix();
// True when `entry` is `prefix` followed by exactly a suffix RandomSuffix could have made.
bool IsTemporaryOf(std::string_view entry, std::string_view prefix);

}  // namespace dimchain::base
