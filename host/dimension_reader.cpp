#include "host/dimension_reader.h"

#include <memory>
#include <optional>

#include "common/c_number.h"
#include "host/host_guard.h"
#include "host/host_messages.h"
#include "host/host_tolerances.h"

namespace dimchain {
namespace {

using nimbor::IApplication;
using nimbor::NewParams;

constexpr int kNone = -1;

// Indices of the lines that hold the nominal, the tolerance field and the upper deviation (the
// lower one follows it), from the flags of the text.
struct LineRoles {
    int nominal = 0;
    int field = 1;
    int deviations = 2;
};

LineRoles RolesOf(int flags) {
    LineRoles r;
    if ((flags & nimbor::kTextLeading) != 0) {
        ++r.nominal, ++r.field, ++r.deviations;
    }
    if ((flags & nimbor::kTextAutoNominal) != 0) {
        r.deviations = r.field;
        r.field = r.nominal;
        r.nominal = kNone;
    }
    if ((flags & nimbor::kTextToleranceField) == 0) {
        r.deviations = r.field;
        r.field = kNone;
    }
    if ((flags & (nimbor::kTextDeviations | nimbor::kTextDeviationsAlt)) == 0) {
        r.deviations = kNone;
    }
    if ((flags & nimbor::kTextNoNominal) != 0) {
        r.nominal = kNone;
        if (r.field != kNone) {
            --r.field;
        }
        if (r.deviations != kNone) {
            --r.deviations;
        }
    }
    return r;
}

std::string FieldOfText(const std::string& text) {
    return text.substr(0, text.find_first_of("()"));
}

// False when a number of the text has no finite value.
bool TakeLineText(const LineRoles& roles, int line, const std::string& text,
                  DimensionValues& values) {
    std::optional<double> number = 0.0;
    if (line == roles.nominal) {
        number = NumberOfText(text);
        values.nominal = number.value_or(kNotSet);
    } else if (line == roles.field) {
        values.quality = FieldOfText(text);
    } else if (line == roles.deviations) {
        number = NumberOfText(text);
        values.upperDev = number.value_or(kNotSet);
    } else if (roles.deviations != kNone && line == roles.deviations + 1) {
        number = NumberOfText(text);
        values.lowerDev = number.value_or(kNotSet);
    }
    return number.has_value();
}

// Values that are finite each can still give an infinite tolerance (1e308 and -1e308).
bool ToleranceIsFinite(const DimensionValues& values) {
    return !(IsSet(values.upperDev) && IsSet(values.lowerDev)) ||
           IsSet(values.upperDev - values.lowerDev);
}

void ReadSegment(IApplication& app, nimbor::IDocument& doc, CChainLink& link) {
    auto segment = NewParams<nimbor::ISegmentParams>(app);
    doc.GetObjectParams(link.hostRef, segment.get(), -1);
    link.objectKind = kKindSegment;
    link.basePoint = {segment->X1(), segment->Y1()};
    link.measureVector = {segment->X2() - segment->X1(), segment->Y2() - segment->Y1()};
    ApplyValuesFromHost(link, kNotSet, kNotSet, kNotSet, std::string(), 0);
}

void ReadDimension(IApplication& app, nimbor::IDocument& doc, CChainLink& link) {
    auto dimension = NewParams<nimbor::ILinearDimensionParams>(app);
    dimension->GetTextParams().Init(true);
    doc.GetObjectParams(link.hostRef, dimension.get(), -1);
    link.objectKind = kKindLinearDimension;
    ReadDimensionGeometry(dimension->GetSourceParams(), link.basePoint, link.measureVector);
    DimensionValues values;
    ParseDimensionText(*dimension, values);
    ApplyValuesFromHost(link, values.nominal, values.upperDev, values.lowerDev, values.quality, 0);
}

}  // namespace

std::optional<double> NumberOfText(const std::string& text) {
    std::string plain = text;
    for (char& c : plain) {
        if (c == ',') {
            c = '.';
        } else if (c == '(' || c == ')') {
            c = ' ';
        }
    }
    return ReadLeadingDouble(plain);
}

void ParseDimensionText(nimbor::ILinearDimensionParams& dimension, DimensionValues& values) {
    nimbor::IDimensionTextParams& text = dimension.GetTextParams();
    std::unique_ptr<nimbor::IDynamicArray> lines = text.GetLines();
    if (!text.TextAsLines()) {
        ShowError(msg::kTextNotAsLines);
        return;
    }
    const LineRoles roles = RolesOf(text.Flags());
    const int count = lines->GetCount();
    values = DimensionValues();
    IApplication& app = HostLink().App();
    bool readable = true;
    for (int i = 0; i < count; ++i) {
        auto line = NewParams<nimbor::ITextLineParams>(app);
        line->Init();
        lines->GetItem(i, *line);
        std::unique_ptr<nimbor::IDynamicArray> items = line->GetItems();
        for (int j = 0; j < items->GetCount(); ++j) {
            auto item = NewParams<nimbor::ITextItemParams>(app);
            item->Init();
            items->GetItem(j, *item);
            readable = TakeLineText(roles, i, item->Text(), values) && readable;
        }
    }
    // A number beyond the range of numbers is no value: the text is one the library cannot read,
    // and nothing infinite reaches the chain.
    if (!readable || !ToleranceIsFinite(values)) {
        values = DimensionValues();
        ShowError(msg::kTextNotAsLines);
    }
}

void ReadDimensionGeometry(const nimbor::IDimensionSourceParams& source, Vec2& basePoint,
                           Vec2& measureVector) {
    basePoint = {source.X1(), source.Y1()};
    switch (source.Orientation()) {
        case nimbor::kHorizontal:
            measureVector = {source.X2() - source.X1(), 0.0};
            break;
        case nimbor::kVertical:
            measureVector = {0.0, source.Y2() - source.Y1()};
            break;
        case nimbor::kAligned:
            measureVector = {source.X2() - source.X1(), source.Y2() - source.Y1()};
            break;
        default:
            break;
    }
}

std::string GetDocumentFileName(nimbor::IDocument& document) {
    auto params = NewParams<nimbor::IDocumentParams>(HostLink().App());
    params->Init();
    document.GetObjectParams(document.Reference(), params.get(), -1);
    return params->FileName();
}

void ReadObjectIntoLink(nimbor::IDocument* document, CChainLink& link) {
    GuardHostCalls(msg::kHostFailure, [&] {
        std::unique_ptr<nimbor::IDocument> active;
        nimbor::IDocument* doc = ResolveDocument(document, active);
        if (doc == nullptr) {
            return;
        }
        IApplication& app = HostLink().App();
        // The values of a link whose file line is damaged are unknown; the drawing's would pass
        // for them.
        if (link.damagedLine) {
            link.valid = 0;
            return;
        }
        if (doc->ExistsObject(link.hostRef) == 0) {
            link.valid = 0;
            app.ResetHostError();
            return;
        }
        const int kind = doc->GetObjectParams(link.hostRef, nullptr, -1);
        if (kind == kKindSegment) {
            ReadSegment(app, *doc, link);
        } else if (kind == kKindLinearDimension) {
            ReadDimension(app, *doc, link);
        } else {
            link.valid = 0;
        }
    });
}

}  // namespace dimchain
