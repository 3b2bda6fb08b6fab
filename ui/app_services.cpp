#include "ui/app_services.h"

#include <cstdlib>
#include <iostream>

namespace dimchain {
namespace {

IAppServices* g_services = nullptr;

}  // namespace

IAppServices& AppServices() {
    if (g_services == nullptr) {
        // A window of the library exists only while the application object does.
        std::cerr << "libdimchain: no application object" << std::endl;
        std::abort();
    }
    return *g_services;
}

void RegisterAppServices(IAppServices* services) {
    g_services = services;
}

}  // namespace dimchain
