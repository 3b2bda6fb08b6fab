// The one export of the host's automation library.
#include "host/nimbor_api.h"
#include "nimbor/api/application.h"

extern "C" NIMBOR_API_VISIBLE nimbor::IApplication* CreateNimborObject() {
    // Never destroyed: libraries may hold the object until the process ends, whatever order
    // the shared objects are unloaded in.
    static nimbor::api::Application* application = [] {
        auto* context = new nimbor::api::HostContext();
        nimbor::api::UseIsoTolerances(*context);
        return new nimbor::api::Application(*context);
    }();
    return application;
}
