#include "tests/host/drawing_fixture.h"

#include <cmath>

#include "base/platform.h"
#include "common/tune_settings.h"
#include "host/helpers.h"
#include "host/host_link.h"
#include "host/link_tags.h"
#include "host/picking.h"

// The library's pick callback; the host finds it by name in the test program.
DIMCHAIN_EXPORT_C int CALLBACKPROCCURSOR(int code, void* a1, void* a2, void* a3, void* a4,
                                         void* a5) {
    return dimchain::PickCallbackBody(code, a1, a2, a3, a4, a5);
}

namespace dimchain::testing {

using nimbor::model::DimTextLines;
using nimbor::model::LinearDimensionGeometry;

DrawingTest::DrawingTest() {
    TuneSettings() = CTuneSettings();
    TuneSettings().Load("/nonexistent-directory/DimChain.cfg");
    nimbor::api::UseIsoTolerances(context);
    context.SetDriver(&driver);
    context.SetMessageSink([this](const std::string& m) { hostMessages.push_back(m); });
    drawing = context.Session().OpenDrawing("/drawings/shaft.dxf");
    HostLink().Attach(&app);
    SetTagLibraryPath(std::string(DIMCHAIN_RUNTIME_DIR) + "/Toler_calc.lat");
    SetLibraryModule(base::ProgramModule());
    ResetLightObjState();
}

DrawingTest::~DrawingTest() {
    HostLink().Release();
    SetPickListener(nullptr);
}

DimTextLines DrawingTest::Lines(int flags, const std::vector<std::string>& texts) {
    DimTextLines text;
    text.flags = flags;
    for (const std::string& t : texts) {
        text.lines.push_back({{0, t, 0}});
    }
    return text;
}

int DrawingTest::AddDimension(double x1, double x2, double lineY, const DimTextLines& text) {
    LinearDimensionGeometry dim;
    dim.extensionOrigin1 = {x1, 0};
    dim.extensionOrigin2 = {x2, 0};
    dim.dimensionLinePoint = {x2, lineY};
    dim.textPoint = {(x1 + x2) / 2, lineY + 1.5};
    dim.measurement = std::fabs(x2 - x1);
    dim.text = text;
    return drawing->AddObject(nimbor::model::ObjectKind::kLinearDimension, dim);
}

int DrawingTest::AddVerticalDimension(double x, double y1, double y2, const DimTextLines& text) {
    LinearDimensionGeometry dim;
    dim.extensionOrigin1 = {x, y1};
    dim.extensionOrigin2 = {x, y2};
    dim.dimensionLinePoint = {x - 20, y2};
    dim.textPoint = {x - 21.5, (y1 + y2) / 2};
    dim.rotationDeg = 90;
    dim.measurement = std::fabs(y2 - y1);
    dim.text = text;
    return drawing->AddObject(nimbor::model::ObjectKind::kLinearDimension, dim);
}

int DrawingTest::AddSegment(double x1, double y1, double x2, double y2) {
    return drawing->AddObject(nimbor::model::ObjectKind::kSegment,
                              nimbor::model::SegmentGeometry{{x1, y1}, {x2, y2}});
}

void DrawingTest::Click(int objectRef) {
    const nimbor::model::DrawingObject& object = *drawing->FindObject(objectRef);
    if (auto* dim = DimensionIf(object.geometry)) {
        driver.QueuePoint(dim->textPoint.x, dim->textPoint.y);
    } else {
        const auto& segment = std::get<nimbor::model::SegmentGeometry>(object.geometry);
        driver.QueuePoint((segment.start.x + segment.end.x) / 2,
                          (segment.start.y + segment.end.y) / 2);
    }
}

void DrawingTest::Pick(const std::vector<int>& objects, int makeClosing) {
    for (int object : objects) {
        Click(object);
    }
    driver.QueueEnd();
    PickLinks(calc, makeClosing);
}

const DimTextLines& DrawingTest::TextOf(int objectRef) const {
    return DimensionOf(drawing->FindObject(objectRef)->geometry).text;
}

std::string DrawingTest::TagOf(int objectRef) {
    std::string key;
    ReadObjectTag(objectRef, key);
    return key;
}

const CChainLink& DrawingTest::LinkOf(int objectRef) const {
    const CChainLink* found = nullptr;
    calc.links.ForEach([&](const std::string&, const CChainLink& link) {
        if (link.hostRef == objectRef) {
            found = &link;
        }
    });
    if (found == nullptr) {
        throw std::runtime_error("no link for object " + std::to_string(objectRef));
    }
    return *found;
}

int DrawingTest::TagCount() const {
    return static_cast<int>(drawing->Attributes().size());
}

}  // namespace dimchain::testing
