// A small host application for core tests that need the host only for tolerance lookups. Every
// other operation fails as a host call would.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "host/host_link.h"
#include "host/nimbor_api.h"

namespace dimchain::testing {

class FakeToleranceHost : public nimbor::IApplication {
public:
    FakeToleranceHost() { HostLink().Attach(this); }
    ~FakeToleranceHost() override { HostLink().Release(); }

    // Deviations the host gives for (field, nominal).
    void Define(const std::string& field, double nominal, double upper, double lower) {
        fields[{field, nominal}] = {upper, lower};
    }

    int GetToleranceDeviations(const std::string& field, double nominal, double& upper,
                               double& lower, int reserved) override {
        ++lookups;
        lastReserved = reserved;
        if (throwOnLookup) {
            throw nimbor::HostCallError("lookup failed");
        }
        auto it = fields.find({field, nominal});
        if (it == fields.end()) {
            return 0;
        }
        upper = it->second.first;
        lower = it->second.second;
        return 1;
    }
    int GetHostError() override { return ++errorQueries, 1; }
    int ResetHostError() override { return ++errorResets, 0; }

    std::unique_ptr<nimbor::IDocument> GetActiveDocument() override { return nullptr; }
    std::unique_ptr<nimbor::IParamStruct> GetParamStruct(int) override { throw Unsupported(); }
    std::unique_ptr<nimbor::IIterator> CreateIterator() override { throw Unsupported(); }
    std::unique_ptr<nimbor::IDynamicArray> CreateDynamicArray(int) override { throw Unsupported(); }
    std::unique_ptr<nimbor::IAttributeManager> GetAttributeManager() override {
        throw Unsupported();
    }
    void* GetMainWindow() override { return nullptr; }
    int RunLibraryLoop(const std::string&) override { throw Unsupported(); }
    void EndLibraryLoop() override {}
    std::string GetHostDirectory(int) override { throw Unsupported(); }
    void ReportHostError() override {}

    std::map<std::pair<std::string, double>, std::pair<double, double>> fields;
    bool throwOnLookup = false;
    int lookups = 0;
    int lastReserved = 0;
    int errorQueries = 0;
    int errorResets = 0;

private:
    static nimbor::HostCallError Unsupported() {
        return nimbor::HostCallError("not available in this test host");
    }
};

}  // namespace dimchain::testing
