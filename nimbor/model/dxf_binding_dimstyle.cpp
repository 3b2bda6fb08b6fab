#include "nimbor/model/dxf_binding_dimstyle.h"

#include <algorithm>
#include <cctype>

#include "nimbor/dxf/dxf_text.h"
#include "nimbor/model/drawing_object.h"

namespace nimbor::model {

namespace {

constexpr int kXDataString = 1000;
constexpr int kXDataBrace = 1002;
constexpr int kXDataInteger = 1070;
constexpr const char* kDimStyleOverrides = "DSTYLE";
constexpr int kStyleNameCode = 3;
constexpr int kEntryNameCode = 2;
constexpr int kSuppressTrailingZeros = 8;

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string AsciiUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

const char* HeaderNameOf(int code) {
    switch (code) {
        case kDimTxt:
            return "$DIMTXT";
        case kDimLfac:
            return "$DIMLFAC";
        case kDimTp:
            return "$DIMTP";
        case kDimTm:
            return "$DIMTM";
        case kDimTol:
            return "$DIMTOL";
        case kDimLim:
            return "$DIMLIM";
        case kDimZin:
            return "$DIMZIN";
        case kDimDec:
            return "$DIMDEC";
        case kDimTdec:
            return "$DIMTDEC";
        case kDimDsep:
            return "$DIMDSEP";
        default:
            return nullptr;
    }
}

bool IsBrace(const dxf::Group& group, char brace) {
    const std::string_view value = dxf::TrimBlanks(group.value);
    return group.code == kXDataBrace && value.size() == 1 && value[0] == brace;
}

// Bounds of the override list: the index after its "{" and the index of its "}".
struct OverrideList {
    size_t begin = 0;
    size_t end = 0;
};

std::optional<OverrideList> FindOverrideList(const std::vector<dxf::Group>& groups) {
    for (size_t i = 0; i + 1 < groups.size(); ++i) {
        if (groups[i].code == kXDataString &&
            Upper(dxf::TrimBlanks(groups[i].value)) == kDimStyleOverrides &&
            IsBrace(groups[i + 1], '{')) {
            for (size_t j = i + 2; j < groups.size(); ++j) {
                if (IsBrace(groups[j], '}')) {
                    return OverrideList{i + 2, j};
                }
            }
            return std::nullopt;  // unterminated: not a list this reader trusts
        }
    }
    return std::nullopt;
}

// Sets one override (1070 code, then a 1070 value) in the list, or adds it before its end.
void SetOverride(std::vector<dxf::Group>& groups, OverrideList& list, int code, int value) {
    for (size_t i = list.begin; i + 1 < list.end; i += 2) {
        if (groups[i].code == kXDataInteger && dxf::ParseInteger(groups[i].value) == code) {
            groups[i + 1] = dxf::Group::Integer(kXDataInteger, value);
            return;
        }
    }
    groups.insert(
        groups.begin() + static_cast<std::ptrdiff_t>(list.end),
        {dxf::Group::Integer(kXDataInteger, code), dxf::Group::Integer(kXDataInteger, value)});
    list.end += 2;
}

}  // namespace

DimStyleResolver::DimStyleResolver(const dxf::Document& document) : document_(document) {
    for (dxf::RecordId entry : document.TableEntries("DIMSTYLE")) {
        if (std::optional<std::string> name = document.Value(entry, kEntryNameCode)) {
            styles_.emplace(Upper(dxf::TrimBlanks(*name)), entry);  // the first entry wins
        }
    }
    currentStyle_ = Upper(dxf::TrimBlanks(document.HeaderValue("$DIMSTYLE").value_or("STANDARD")));
    // Every dimension falls back on the same few header variables: read each once.
    for (int code : {kDimTxt, kDimLfac, kDimTp, kDimTm, kDimTol, kDimLim, kDimZin, kDimDec,
                     kDimTdec, kDimDsep}) {
        headers_.emplace(code, document.HeaderValue(HeaderNameOf(code)));
    }
}

DimStyleResolver::Overrides DimStyleResolver::OverridesOf(dxf::RecordId dimension) const {
    Overrides overrides;
    const std::optional<std::vector<dxf::Group>> acad = document_.XData(dimension, "ACAD");
    if (!acad) {
        return overrides;
    }
    const std::optional<OverrideList> list = FindOverrideList(*acad);
    if (!list) {
        return overrides;
    }
    for (size_t i = list->begin; i + 1 < list->end; i += 2) {
        const std::optional<long long> code = dxf::ParseInteger((*acad)[i].value);
        if ((*acad)[i].code == kXDataInteger && code) {
            overrides.emplace(static_cast<int>(*code), (*acad)[i + 1].value);
        }
    }
    return overrides;
}

std::optional<dxf::RecordId> DimStyleResolver::StyleOf(dxf::RecordId dimension) const {
    // Asked for many times per dimension: the name is read without decoding it when it is plain
    // ASCII, which decodes to itself.
    const std::optional<size_t> at = document_.Find(dimension, kStyleNameCode);
    std::string name = currentStyle_;
    if (at) {
        const std::string_view raw = dxf::TrimBlanks(document_.RawValue(dimension, *at));
        const bool ascii = std::all_of(raw.begin(), raw.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x80 && c != '\\';
        });
        name =
            ascii ? AsciiUpper(raw)
                  : Upper(dxf::TrimBlanks(document_.Value(dimension, kStyleNameCode).value_or("")));
    }
    auto it = styles_.find(name);
    if (it == styles_.end()) {
        it = styles_.find(currentStyle_);
    }
    return it == styles_.end() ? std::nullopt : std::optional<dxf::RecordId>(it->second);
}

std::optional<std::string> DimStyleResolver::Lookup(int code, const Overrides& overrides,
                                                    std::optional<dxf::RecordId> style) const {
    if (auto it = overrides.find(code); it != overrides.end()) {
        return it->second;
    }
    if (style) {
        if (std::optional<std::string> value = document_.Value(*style, code)) {
            return value;
        }
    }
    if (auto it = headers_.find(code); it != headers_.end()) {
        return it->second;
    }
    return std::nullopt;
}

double DimStyleResolver::Real(int code, const Overrides& o, std::optional<dxf::RecordId> s,
                              double fallback) const {
    const std::optional<std::string> text = Lookup(code, o, s);
    const std::optional<double> value = text ? dxf::ParseDouble(*text) : std::nullopt;
    return value.value_or(fallback);
}

long long DimStyleResolver::Whole(int code, const Overrides& o, std::optional<dxf::RecordId> s,
                                  long long fallback) const {
    const std::optional<std::string> text = Lookup(code, o, s);
    const std::optional<long long> value = text ? dxf::ParseInteger(*text) : std::nullopt;
    return value.value_or(fallback);
}

DimStyleResolver::Resolved DimStyleResolver::Resolve(dxf::RecordId dimension) const {
    return Resolved{dimension, OverridesOf(dimension), StyleOf(dimension)};
}

DimTextSource DimStyleResolver::TextSource(dxf::RecordId dimension, double measurement) const {
    return TextSource(Resolve(dimension), measurement);
}

DimTextSource DimStyleResolver::TextSource(const Resolved& dimension, double measurement) const {
    const Overrides& o = dimension.overrides;
    const std::optional<dxf::RecordId> s = dimension.style;
    DimTextSource source;
    source.text = document_.Value(dimension.dimension, 1);
    source.measurement = measurement;
    source.toleranceOn = Whole(kDimTol, o, s, 0) != 0;
    source.limitsOn = Whole(kDimLim, o, s, 0) != 0;
    source.tolerancePlus = Real(kDimTp, o, s, 0.0);
    source.toleranceMinus = Real(kDimTm, o, s, 0.0);
    source.toleranceDecimals = static_cast<int>(Whole(kDimTdec, o, s, 4));
    source.decimals = static_cast<int>(Whole(kDimDec, o, s, 4));
    source.linearScale = Real(kDimLfac, o, s, 1.0);
    const long long separator = Whole(kDimDsep, o, s, '.');
    source.decimalSeparator =
        separator > ' ' && separator < 127 ? static_cast<char>(separator) : '.';
    source.suppressTrailingZeros = (Whole(kDimZin, o, s, 0) & kSuppressTrailingZeros) != 0;
    source.libraryDeviations =
        document_.XData(dimension.dimension, kLibraryDeviationsApp).has_value();
    return source;
}

double DimStyleResolver::TextHeight(dxf::RecordId dimension) const {
    return TextHeight(Resolve(dimension));
}

double DimStyleResolver::TextHeight(const Resolved& dimension) const {
    const double height = Real(kDimTxt, dimension.overrides, dimension.style, 0.0);
    return height > 0.0 ? height : kDefaultTextHeight;
}

std::optional<std::string> DimStyleResolver::Value(dxf::RecordId dimension, int code) const {
    return Value(Resolve(dimension), code);
}

std::optional<std::string> DimStyleResolver::Value(const Resolved& dimension, int code) const {
    return Lookup(code, dimension.overrides, dimension.style);
}

std::vector<dxf::Group> WithToleranceDisplayOff(
    const std::optional<std::vector<dxf::Group>>& acad) {
    std::vector<dxf::Group> groups = acad.value_or(std::vector<dxf::Group>{});
    std::optional<OverrideList> list = FindOverrideList(groups);
    if (!list) {
        groups.push_back(dxf::Group::Text(kXDataString, kDimStyleOverrides));
        groups.push_back(dxf::Group::Text(kXDataBrace, "{"));
        groups.push_back(dxf::Group::Text(kXDataBrace, "}"));
        list = OverrideList{groups.size() - 1, groups.size() - 1};
    }
    SetOverride(groups, *list, kDimTol, 0);
    SetOverride(groups, *list, kDimLim, 0);
    return groups;
}

}  // namespace nimbor::model
