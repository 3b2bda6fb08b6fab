#include "nimbor/api/object_params.h"

#include <string>

#include "nimbor/api/dimension_text_conversion.h"
#include "nimbor/api/param_structs.h"

namespace nimbor::api {

namespace {

[[noreturn]] void ThrowMismatch(const char* operation, const model::DrawingObject& object) {
    throw HostCallError(std::string(operation) + ": structure does not fit object " +
                        std::to_string(object.ref) + " (" + model::ObjectKindName(object.kind) +
                        ")");
}

void FillSource(const model::LinearDimensionGeometry& dim, DimensionSourceParams& source) {
    model::Point first;
    model::Point second;
    model::ReportedSourcePoints(dim, first, second);
    source.SetX1(first.x);
    source.SetY1(first.y);
    source.SetX2(second.x);
    source.SetY2(second.y);
    source.SetOrientation(model::DimensionOrientation(dim));
}

// Source parameters that report what FillSource reports leave the dimension where it is (a
// rotated dimension's second point is reported moved, not stored so).
bool SourceUnchanged(const model::LinearDimensionGeometry& dim,
                     const DimensionSourceParams& source) {
    model::Point first;
    model::Point second;
    model::ReportedSourcePoints(dim, first, second);
    return source.Orientation() == model::DimensionOrientation(dim) && source.X1() == first.x &&
           source.Y1() == first.y && source.X2() == second.x && source.Y2() == second.y;
}

// The dimension turned to `orientation`, keeping its own angle where it already has it.
void ApplyOrientation(int orientation, model::LinearDimensionGeometry& dim) {
    if (orientation == model::DimensionOrientation(dim)) {
        return;
    }
    switch (orientation) {
        case kHorizontal:
            dim.aligned = false;
            dim.rotationDeg = 0.0;
            return;
        case kVertical:
            dim.aligned = false;
            dim.rotationDeg = 90.0;
            return;
        case kAligned:
            dim.aligned = true;
            return;
        default:
            throw HostCallError("SetObjectParams: orientation " + std::to_string(orientation) +
                                " unknown");
    }
}

// The text the parameters give, or the dimension's own when they do not hold it as lines.
model::DimTextLines TextToApply(const model::Drawing& drawing, const model::DrawingObject& object,
                                const DimensionTextParams& params,
                                const model::DimTextLines& current) {
    if (!params.TextAsLines()) {
        return current;
    }
    model::DimTextLines text = TextFromParams(params);
    // The text read back unchanged is no change, whatever the file's text looked like.
    if (text == current) {
        return current;
    }
    if (params.Lines().GetCount() != ExpectedLineCount(params.Flags())) {
        throw HostCallError("SetObjectParams: " + std::to_string(params.Lines().GetCount()) +
                            " text lines do not match the flags " + std::to_string(params.Flags()));
    }
    // Accepted here, a text the file cannot hold would fail the whole drawing's save later.
    if (drawing.Storage() != nullptr && !drawing.Storage()->CanStoreDimensionText(object, text)) {
        throw TextNotStorable("SetObjectParams: the text lines of dimension " +
                              std::to_string(object.ref) + " cannot be saved in the drawing");
    }
    return text;
}

void ApplyToDimension(model::Drawing& drawing, const model::DrawingObject& object,
                      const IParamStruct& params) {
    model::LinearDimensionGeometry dim = model::DimensionOf(object.geometry);
    const int ref = object.ref;
    if (const auto* text = dynamic_cast<const DimensionTextParams*>(&params)) {
        drawing.SetDimensionText(ref, TextToApply(drawing, object, *text, dim.text));
        return;
    }
    const auto* linear = dynamic_cast<const LinearDimensionParams*>(&params);
    if (linear == nullptr) {
        ThrowMismatch("SetObjectParams", object);
    }
    const model::DimTextLines newText = TextToApply(drawing, object, linear->Text(), dim.text);
    const DimensionSourceParams& source = linear->Source();
    if (SourceUnchanged(dim, source)) {
        drawing.SetDimensionText(ref, newText);
        return;
    }
    const model::LinearDimensionGeometry before = dim;
    ApplyOrientation(source.Orientation(), dim);
    dim.extensionOrigin1 = model::Point{source.X1(), source.Y1()};
    dim.extensionOrigin2 = model::Point{source.X2(), source.Y2()};
    const bool moved = !(dim.extensionOrigin1 == before.extensionOrigin1 &&
                         dim.extensionOrigin2 == before.extensionOrigin2 &&
                         dim.aligned == before.aligned && dim.rotationDeg == before.rotationDeg);
    if (moved) {
        dim.measurement = model::MeasuredLength(dim);
        drawing.SetGeometry(ref, dim);
    }
    drawing.SetDimensionText(ref, newText);
}

}  // namespace

void FillObjectParams(const model::DrawingObject& object, IParamStruct& params) {
    if (const auto* segment = std::get_if<model::SegmentGeometry>(&object.geometry)) {
        auto* out = dynamic_cast<SegmentParams*>(&params);
        if (out == nullptr) {
            ThrowMismatch("GetObjectParams", object);
        }
        out->Init();
        out->SetX1(segment->start.x);
        out->SetY1(segment->start.y);
        out->SetX2(segment->end.x);
        out->SetY2(segment->end.y);
        return;
    }
    if (const auto* dim = model::DimensionIf(object.geometry)) {
        if (auto* out = dynamic_cast<LinearDimensionParams*>(&params)) {
            FillSource(*dim, out->Source());
            FillTextParams(dim->text, out->Text());
            return;
        }
        if (auto* out = dynamic_cast<DimensionTextParams*>(&params)) {
            FillTextParams(dim->text, *out);
            return;
        }
    }
    ThrowMismatch("GetObjectParams", object);
}

void ApplyObjectParams(model::Drawing& drawing, const model::DrawingObject& object,
                       const IParamStruct& params) {
    if (std::holds_alternative<model::SegmentGeometry>(object.geometry)) {
        const auto* in = dynamic_cast<const SegmentParams*>(&params);
        if (in == nullptr) {
            ThrowMismatch("SetObjectParams", object);
        }
        const model::SegmentGeometry moved{{in->X1(), in->Y1()}, {in->X2(), in->Y2()}};
        const auto& current = std::get<model::SegmentGeometry>(object.geometry);
        if (!(moved.start == current.start && moved.end == current.end)) {
            drawing.SetGeometry(object.ref, moved);
        }
        return;
    }
    if (model::DimensionIf(object.geometry) != nullptr) {
        ApplyToDimension(drawing, object, params);
        return;
    }
    ThrowMismatch("SetObjectParams", object);
}

}  // namespace nimbor::api
