#include "nimbor/api/host_directory.h"

#include "base/platform.h"

namespace nimbor::api {

std::string SettingsDirectory() {
    std::string base = dimchain::base::UserSettingsFolder();
    if (base.empty()) {
        return {};
    }
    while (!base.empty() && dimchain::base::IsPathSeparator(base.back())) {
        base.pop_back();
    }
    return base + "/nimbor";
}

}  // namespace nimbor::api
