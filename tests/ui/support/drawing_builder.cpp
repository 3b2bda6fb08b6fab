#include "tests/ui/support/drawing_builder.h"

#include <cmath>
#include <variant>

namespace dimchain::testing {

using nimbor::model::DimTextLines;
using nimbor::model::LinearDimensionGeometry;

DimTextLines TextLines(int flags, const std::vector<std::string>& texts) {
    DimTextLines text;
    text.flags = flags;
    for (const std::string& t : texts) {
        text.lines.push_back({{0, t, 0}});
    }
    return text;
}

int AddHorizontalDimension(nimbor::model::Drawing& drawing, double x1, double x2, double lineY,
                           const DimTextLines& text) {
    LinearDimensionGeometry dim;
    dim.extensionOrigin1 = {x1, 0};
    dim.extensionOrigin2 = {x2, 0};
    dim.dimensionLinePoint = {x2, lineY};
    dim.textPoint = {(x1 + x2) / 2, lineY + 1.5};
    dim.measurement = std::fabs(x2 - x1);
    dim.text = text;
    return drawing.AddObject(nimbor::model::ObjectKind::kLinearDimension, dim);
}

nimbor::model::Point ClickPointOf(const nimbor::model::Drawing& drawing, int objectRef) {
    const nimbor::model::DrawingObject& object = *drawing.FindObject(objectRef);
    if (const auto* dim = DimensionIf(object.geometry)) {
        return dim->textPoint;
    }
    const auto& segment = std::get<nimbor::model::SegmentGeometry>(object.geometry);
    return {(segment.start.x + segment.end.x) / 2, (segment.start.y + segment.end.y) / 2};
}

const DimTextLines& DimensionText(const nimbor::model::Drawing& drawing, int objectRef) {
    return DimensionOf(drawing.FindObject(objectRef)->geometry).text;
}

ShaftChain AddShaftChain(nimbor::model::Drawing& drawing) {
    ShaftChain chain;
    chain.step20 = AddHorizontalDimension(
        drawing, 0, 20, 10, TextLines(kTextField | kTextDev, {"20", "H7", "+0,021", "0"}));
    chain.step25 = AddHorizontalDimension(drawing, 20, 45, 10,
                                          TextLines(kTextAuto | kTextDev, {"+0,1", "-0,05"}));
    chain.step15 = AddHorizontalDimension(drawing, 45, 60, 10,
                                          TextLines(kTextAuto | kTextDev, {"+0,02", "-0,02"}));
    chain.overall = AddHorizontalDimension(drawing, 0, 60, 30, TextLines(kTextAuto, {}));
    return chain;
}

}  // namespace dimchain::testing
