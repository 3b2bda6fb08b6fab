// A locale with a decimal comma for the whole process while the object lives, as the toolkit sets
// the user's Russian one; the "C" locale is back afterwards.
#pragma once

namespace dimchain::testing {

class CommaLocale {
public:
    CommaLocale();
    ~CommaLocale();
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    // False when the machine has no such locale (the test then has nothing to show).
    bool Supported() const { return supported_; }

private:
    bool supported_ = false;
};

}  // namespace dimchain::testing
