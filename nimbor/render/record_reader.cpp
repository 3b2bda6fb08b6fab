/*
 * Indexes the groups of one record in a single pass, then answers lookups by code from that short
 * list. Values are not parsed until asked for, and a value that is absent and one that does not
 * parse both come back as nullopt. The reader holds a reference to the document, which must
 * outlive it.
 */
#include "nimbor/render/record_reader.h"

#include "nimbor/dxf/dxf_text.h"

namespace nimbor::render {
namespace {

constexpr int kAppGroup = 102;
constexpr int kEmbeddedObject = 101;
constexpr int kXDataStart = 1000;

bool IsAscii(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string_view TypeOf(const dxf::Document& document, dxf::RecordId id) {
    if (document.GroupCount(id) == 0 || document.CodeAt(id, 0) != 0) {
        return {};
    }
    return dxf::TrimBlanks(document.RawValue(id, 0));
}

RecordReader::RecordReader(const dxf::Document& document, dxf::RecordId id)
    : document_(document), id_(id), type_(TypeOf(document, id)) {
    const size_t count = document.GroupCount(id);
    bool inAppGroup = false;
    // Group 0 holds the type and is left out, which frees index 0 to mean "absent" in IndexOf.
    for (size_t i = 1; i < count; ++i) {
        const int code = document.CodeAt(id, i);
        if (code >= kXDataStart || code == kEmbeddedObject) {
            break;
        }
        if (code == kAppGroup) {
            const std::string_view value = dxf::TrimBlanks(document.RawValue(id, i));
            // A 102 group whose value does not start with a brace ends the application's groups.
            inAppGroup = !value.empty() && value[0] == '{';
            continue;
        }
        if (inAppGroup || full_) {
            continue;
        }
        bool seen = false;
        // Only the first group of a code is kept; later repeats are passed over.
        for (size_t k = 0; k < count_ && !seen; ++k) {
            seen = kept_[k].code == code;
        }
        if (seen) {
            continue;
        }
        if (count_ == kKept) {
            full_ = true;
            continue;
        }
        kept_[count_++] = Kept{code, static_cast<uint32_t>(i)};
    }
}

size_t RecordReader::IndexOf(int code) const {
    for (size_t k = 0; k < count_; ++k) {
        if (kept_[k].code == code) {
            return kept_[k].index;
        }
    }
    // Until the list has overflowed, a code not found in it is known to be absent, and the
    // document need not be searched.
    return full_ ? document_.Find(id_, code).value_or(0) : 0;
}

std::optional<double> RecordReader::Real(int code) const {
    const size_t at = IndexOf(code);
    if (at == 0) {
        return std::nullopt;
    }
    return dxf::ParseDouble(document_.RawValue(id_, at));
}

std::optional<long long> RecordReader::Whole(int code) const {
    const size_t at = IndexOf(code);
    if (at == 0) {
        return std::nullopt;
    }
    return dxf::ParseInteger(document_.RawValue(id_, at));
}

long long RecordReader::WholeOr(int code, long long fallback) const {
    return Whole(code).value_or(fallback);
}

model::Point RecordReader::PointOr(int code, model::Point fallback) const {
    const std::optional<double> x = Real(code);
    // The second coordinate is read only once the first is there, so a half-given point yields the
    // fallback whole.
    const std::optional<double> y = x ? Real(code + 10) : std::nullopt;
    return y ? model::Point{*x, *y} : fallback;
}

std::string RecordReader::Text(int code) const {
    const size_t at = IndexOf(code);
    if (at == 0) {
        return {};
    }
    const std::string_view raw = document_.RawValue(id_, at);
    // Plain ASCII without \U+ escapes reads the same in any of the usual code pages and is copied
    // as it stands; the rest goes through the document's Value.
    if (IsAscii(raw) && raw.find("\\U+") == std::string_view::npos) {
        return std::string(raw);
    }
    return document_.Value(id_, code).value_or("");
}

}  // namespace nimbor::render
