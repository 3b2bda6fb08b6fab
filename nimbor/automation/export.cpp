// The one export of the host's automation library.
#include "base/platform.h"
#include "host/nimbor_api.h"
#include "nimbor/api/application.h"

extern "C" NIMBOR_API_EXPORT nimbor::IApplication* CreateNimborObject() {
    // Never destroyed: libraries may hold the object until the process ends, whatever order
    // the shared objects are unloaded in.
    static nimbor::api::Application* application = [] {
        // Nor unloaded (where the linker's nodelete does not reach): a library that took the
        // object may give back its load of this library at once.
        dimchain::base::PinModuleOf(reinterpret_cast<const void*>(&CreateNimborObject));
        auto* context = new nimbor::api::HostContext();
        nimbor::api::UseIsoTolerances(*context);
        return new nimbor::api::Application(*context);
    }();
    return application;
}
