// One entity's own groups read in a single pass: where the first value of each code is, so
// that drawing an entity looks its values up in a short list instead of searching its groups
// again for every one. Application groups ("102 {...") are skipped; the own data ends at the XDATA
// and at "101 Embedded Object", which repeats an MTEXT's values for other programs.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "nimbor/dxf/dxf_document.h"
#include "nimbor/model/geometry.h"

namespace nimbor::render {

class RecordReader {
public:
    static constexpr size_t kKept = 40;  // distinct codes; an entity rarely has more

    RecordReader(const dxf::Document& document, dxf::RecordId id);

    dxf::RecordId Id() const { return id_; }
    // The record's type ("LINE"), as written.
    std::string_view Type() const { return type_; }
    bool Has(int code) const { return IndexOf(code) != 0; }
    // Index of the code's first group in the record; 0 when absent.
    size_t IndexOf(int code) const;
    std::optional<double> Real(int code) const;
    double RealOr(int code, double fallback) const { return Real(code).value_or(fallback); }
    long long WholeOr(int code, long long fallback) const;
    // A point of a code and code + 10; `fallback` when either is missing or no number.
    model::Point PointOr(int code, model::Point fallback = {}) const;
    // The value as text (UTF-8); empty when absent.
    std::string Text(int code) const;
    // Group 420, the true colour.
    std::optional<long long> TrueColour() const { return Whole(420); }
    std::optional<long long> Whole(int code) const;

private:
    struct Kept {
        int code;
        uint32_t index;
    };

    const dxf::Document& document_;
    dxf::RecordId id_;
    std::string_view type_;
    std::array<Kept, kKept> kept_;
    size_t count_ = 0;
    bool full_ = false;  // more distinct codes than kept: look the others up in the document
};

// The record's type without decoding or copying it.
std::string_view TypeOf(const dxf::Document& document, dxf::RecordId id);

}  // namespace nimbor::render
