#include "files/link_line.h"

#include "common/c_number.h"
#include "engine/chain_link.h"

namespace dimchain {
namespace {

constexpr const char* kNotFixed = "#";
constexpr int kFieldCount = 5;

std::string Trim(const std::string& s) {
    const char* blanks = " \t\r\n\v\f";
    const size_t first = s.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return std::string();
    }
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

std::string FixedNumber(const CChainLink& link, uint32_t bit, double value) {
    return (link.fixedMask & bit) != 0 ? FormatFixed(value, 6) : kNotFixed;
}

}  // namespace

bool ParseLinkLine(const std::string& text, CChainLink& link) {
    link.ClearValues();
    std::string fields[kFieldCount];
    size_t pos = 0;
    bool complete = true;
    for (int i = 0; i < kFieldCount && complete; ++i) {
        const size_t comma = text.find(',', pos);
        if (comma == std::string::npos) {
            complete = i == kFieldCount - 1;
            fields[i] = Trim(text.substr(pos));
        } else {
            fields[i] = Trim(text.substr(pos, comma - pos));
            pos = comma + 1;
        }
    }
    // The name is taken even from a damaged line, so that the user can tell its link.
    link.name = fields[0];
    if (!complete) {
        return false;
    }
    bool numbers = true;
    auto number = [&](const std::string& field, uint32_t bit, double& target) {
        if (field == kNotFixed) {
            return;
        }
        const std::optional<double> value = ReadLeadingDouble(field);
        numbers = numbers && value.has_value();
        target = value.value_or(kNotSet);
        link.fixedMask |= bit;
    };
    number(fields[1], kFixedNominal, link.nominal);
    if (fields[2] != kNotFixed) {
        link.quality = fields[2];
        link.fixedMask |= kFixedQuality;
    }
    number(fields[3], kFixedUpperDev, link.upperDev);
    number(fields[4], kFixedLowerDev, link.lowerDev);
    return numbers;
}

std::string FormatLinkLine(const CChainLink& link) {
    if (link.damagedLine) {
        return *link.damagedLine;
    }
    const std::string quality = (link.fixedMask & kFixedQuality) != 0 ? link.quality : kNotFixed;
    return link.name + ", " + FixedNumber(link, kFixedNominal, link.nominal) + ", " + quality +
           ", " + FixedNumber(link, kFixedUpperDev, link.upperDev) + ", " +
           FixedNumber(link, kFixedLowerDev, link.lowerDev);
}

}  // namespace dimchain
