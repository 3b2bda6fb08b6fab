/*
 * Makes and recognises names built from a dotted prefix around the target's name and a random
 * suffix. IsTemporaryOf repeats the suffix's length and character set, so a change to the alphabet
 * in RandomSuffix must be made there too.
 */
#include "base/temporary_names.h"

#include <random>

#include "base/file_replace.h"
#include "base/platform.h"

namespace dimchain::base {

std::string RandomSuffix() {
    static const char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937_64 generator{std::random_device{}() ^ ProcessId()};
    // Both bounds are inclusive and sizeof counts the terminator: 63 - 2 = 61, the index of '9'.
    std::uniform_int_distribution<size_t> pick(0, sizeof kAlphabet - 2);
    std::string suffix(kTemporarySuffixLength, ' ');
    for (char& c : suffix) {
        c = kAlphabet[pick(generator)];
    }
    return suffix;
}

bool IsTemporaryOf(std::string_view entry, std::string_view prefix) {
    if (entry.size() != prefix.size() + kTemporarySuffixLength ||
        entry.substr(0, prefix.size()) != prefix) {
        return false;
    }
    for (char c : entry.substr(prefix.size())) {
        const bool alphanumeric =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!alphanumeric) {
            return false;
        }
    }
    return true;
}

std::string TemporaryPrefixFor(std::string_view targetName) {
    return "." + std::string(targetName) + ".tmp-";
}

}  // namespace dimchain::base
