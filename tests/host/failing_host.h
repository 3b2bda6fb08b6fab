// The real host with one operation made to fail, as a host call that raises an automation error.
#pragma once

#include <memory>
#include <string>

#include "host/nimbor_api.h"

namespace dimchain::testing {

class FailingHost : public nimbor::IApplication {
public:
    explicit FailingHost(nimbor::IApplication& real) : real_(real) {}

    // The operation (by its name, e.g. "LightObject") that throws from now on; empty: none.
    std::string failing;
    int resets = 0;

    void Check(const char* operation) const {
        if (failing == operation) {
            throw nimbor::HostCallError(std::string(operation) + " failed");
        }
    }

    std::unique_ptr<nimbor::IDocument> GetActiveDocument() override;
    std::unique_ptr<nimbor::IParamStruct> GetParamStruct(int type) override {
        Check("GetParamStruct");
        return real_.GetParamStruct(type);
    }
    std::unique_ptr<nimbor::IIterator> CreateIterator() override {
        Check("CreateIterator");
        return real_.CreateIterator();
    }
    std::unique_ptr<nimbor::IDynamicArray> CreateDynamicArray(int type) override {
        Check("CreateDynamicArray");
        return real_.CreateDynamicArray(type);
    }
    std::unique_ptr<nimbor::IAttributeManager> GetAttributeManager() override {
        Check("GetAttributeManager");
        return real_.GetAttributeManager();
    }
    void* GetMainWindow() override { return real_.GetMainWindow(); }
    int RunLibraryLoop(const std::string& title) override { return real_.RunLibraryLoop(title); }
    void EndLibraryLoop() override { real_.EndLibraryLoop(); }
    std::string GetHostDirectory(int kind) override { return real_.GetHostDirectory(kind); }
    int GetToleranceDeviations(const std::string& field, double nominal, double& upper,
                               double& lower, int reserved) override {
        Check("GetToleranceDeviations");
        return real_.GetToleranceDeviations(field, nominal, upper, lower, reserved);
    }
    int GetHostError() override {
        Check("GetHostError");
        return real_.GetHostError();
    }
    int ResetHostError() override {
        ++resets;
        return real_.ResetHostError();
    }
    void ReportHostError() override { real_.ReportHostError(); }

private:
    nimbor::IApplication& real_;
};

class FailingDocument : public nimbor::IDocument {
public:
    FailingDocument(const FailingHost& host, std::unique_ptr<nimbor::IDocument> real)
        : host_(host), real_(std::move(real)) {}

    int Reference() const override { return real_->Reference(); }
    int GetObjectParams(int ref, nimbor::IParamStruct* params, int part) override {
        host_.Check("GetObjectParams");
        return real_->GetObjectParams(ref, params, part);
    }
    int SetObjectParams(int ref, const nimbor::IParamStruct& params, int part) override {
        host_.Check("SetObjectParams");
        return real_->SetObjectParams(ref, params, part);
    }
    int ExistsObject(int ref) override {
        host_.Check("ExistsObject");
        return real_->ExistsObject(ref);
    }
    int FindObjectAt(double x, double y, double radius) override {
        host_.Check("FindObjectAt");
        return real_->FindObjectAt(x, y, radius);
    }
    double GetPickRadius() override { return real_->GetPickRadius(); }
    int RequestPoint(const nimbor::IRequestParams& request, double& x, double& y,
                     void* reserved) override {
        return real_->RequestPoint(request, x, y, reserved);
    }
    int LightObject(int ref, int on) override {
        host_.Check("LightObject");
        return real_->LightObject(ref, on);
    }
    int SelectObject(int group, int ref) override {
        host_.Check("SelectObject");
        return real_->SelectObject(group, ref);
    }
    int UnselectObject(int group, int ref) override {
        host_.Check("UnselectObject");
        return real_->UnselectObject(group, ref);
    }

private:
    const FailingHost& host_;
    std::unique_ptr<nimbor::IDocument> real_;
};

inline std::unique_ptr<nimbor::IDocument> FailingHost::GetActiveDocument() {
    Check("GetActiveDocument");
    std::unique_ptr<nimbor::IDocument> real = real_.GetActiveDocument();
    if (!real) {
        return nullptr;
    }
    return std::make_unique<FailingDocument>(*this, std::move(real));
}

}  // namespace dimchain::testing
