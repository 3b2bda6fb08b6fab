#include "nimbor/api/document.h"

#include "base/platform.h"
#include "nimbor/api/object_params.h"
#include "nimbor/api/param_structs.h"
#include "nimbor/model/picking.h"

namespace nimbor::api {

Document::Document(HostContext& context, std::weak_ptr<model::Drawing> drawing)
    : context_(context), drawing_(std::move(drawing)) {
    if (auto live = drawing_.lock()) {
        reference_ = live->Reference();
    }
}

model::Drawing& Document::LiveDrawing() const {
    std::shared_ptr<model::Drawing> live = drawing_.lock();
    // The session keeps every open drawing; an expired one has been closed.
    if (!live || !context_.Session().FindDrawing(reference_)) {
        context_.SetError(HostError::kDocumentClosed);
        throw HostCallError("the document " + std::to_string(reference_) + " has been closed");
    }
    return *live;
}

const model::DrawingObject* Document::FindOrFlag(int objectRef) const {
    const model::DrawingObject* object = LiveDrawing().FindObject(objectRef);
    if (object == nullptr) {
        context_.SetError(HostError::kObjectNotFound);
    }
    return object;
}

int Document::Reference() const {
    return reference_;
}

int Document::GetObjectParams(int objectRef, IParamStruct* params, int /*part*/) {
    model::Drawing& drawing = LiveDrawing();
    if (objectRef == drawing.Reference()) {
        if (params != nullptr) {
            auto* out = dynamic_cast<DocumentParams*>(params);
            if (out == nullptr) {
                throw HostCallError("GetObjectParams: the document needs document parameters");
            }
            out->Set(drawing.FileName(), drawing.DocType());
        }
        return model::kDocumentKind;
    }
    const model::DrawingObject* object = FindOrFlag(objectRef);
    if (object == nullptr) {
        return kNoObject;
    }
    if (params != nullptr) {
        FillObjectParams(*object, *params);
    }
    return static_cast<int>(object->kind);
}

int Document::SetObjectParams(int objectRef, const IParamStruct& params, int /*part*/) {
    model::Drawing& drawing = LiveDrawing();
    if (objectRef == drawing.Reference()) {
        throw HostCallError("SetObjectParams: document parameters cannot be changed");
    }
    const model::DrawingObject* object = FindOrFlag(objectRef);
    if (object == nullptr) {
        return 0;
    }
    try {
        ApplyObjectParams(drawing, *object, params);
    } catch (const TextNotStorable&) {
        context_.SetError(HostError::kDimensionTextNotStorable);
        throw;
    }
    return 1;
}

int Document::ExistsObject(int objectRef) {
    return FindOrFlag(objectRef) != nullptr ? 1 : 0;
}

int Document::FindObjectAt(double x, double y, double radius) {
    return model::FindObjectAt(LiveDrawing(), model::Point{x, y}, radius);
}

double Document::GetPickRadius() {
    return LiveDrawing().PickRadius();
}

int Document::RequestPoint(const IRequestParams& request, double& x, double& y, void*) {
    LiveDrawing();
    InteractionDriver* driver = context_.Driver();
    if (driver == nullptr) {
        context_.SetError(HostError::kNoPointInput);
        return 0;
    }
    const PointRequest input{request.Prompt(), request.Option()};
    if (!request.CallbackName().empty()) {
        return InputWithCallback(request, input, x, y);
    }
    double px = 0.0;
    double py = 0.0;
    if (!driver->NextPoint(input, px, py)) {
        return 0;
    }
    x = px;
    y = py;
    return 1;
}

int Document::InputWithCallback(const IRequestParams& request, const PointRequest& input, double& x,
                                double& y) {
    void* module = request.CallbackModule();
    void* symbol = dimchain::base::FindSymbol(module, request.CallbackName().c_str());
    if (symbol == nullptr) {
        // The user would otherwise see the input end without a word.
        context_.SetError(HostError::kCallbackNotFound);
        context_.ReportError();
        return 0;
    }
    const auto callback = reinterpret_cast<PickCallback>(symbol);
    double px = 0.0;
    double py = 0.0;
    // The driver is asked anew for every point: the callback may change it (a script step).
    while (context_.Driver() != nullptr && context_.Driver()->NextPoint(input, px, py)) {
        double cx = px;
        double cy = py;
        const int result = callback(0, &cx, &cy, nullptr, nullptr, nullptr);
        if (context_.Driver() != nullptr) {
            context_.Driver()->PointHandled(result);
        }
        x = px;
        y = py;
    }
    return 0;
}

int Document::LightObject(int objectRef, int on) {
    if (FindOrFlag(objectRef) == nullptr) {
        return 0;
    }
    return LiveDrawing().SetLit(objectRef, on != 0) ? 1 : 0;
}

int Document::SelectObject(int /*group*/, int objectRef) {
    if (FindOrFlag(objectRef) == nullptr) {
        return 0;
    }
    return LiveDrawing().SetSelected(objectRef, true) ? 1 : 0;
}

int Document::UnselectObject(int /*group*/, int objectRef) {
    if (FindOrFlag(objectRef) == nullptr) {
        return 0;
    }
    return LiveDrawing().SetSelected(objectRef, false) ? 1 : 0;
}

}  // namespace nimbor::api
