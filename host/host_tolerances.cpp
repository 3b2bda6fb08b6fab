#include "host/host_tolerances.h"

#include "common/tune_settings.h"
#include "engine/messages.h"
#include "host/host_guard.h"

namespace dimchain {

FieldLookup CHostTolerances::LookupDeviations(const std::string& field, double nominal,
                                              double& upperDev, double& lowerDev) const {
    try {
        nimbor::IApplication& app = HostLink().App();
        double upper = 0.0;
        double lower = 0.0;
        if (app.GetToleranceDeviations(field, nominal, upper, lower, 1) == 0) {
            app.GetHostError();
            app.ResetHostError();
            upperDev = 0.0;
            lowerDev = 0.0;
            return FieldLookup::kUnresolved;
        }
        upperDev = upper;
        lowerDev = lower;
        return FieldLookup::kFound;
    } catch (const nimbor::HostCallError&) {
        return FieldLookup::kFailed;
    }
}

bool ApplyValuesFromHost(CChainLink& link, double nominal, double upperDev, double lowerDev,
                         const std::string& quality, int byUser) {
    if (link.ApplyValues(nominal, upperDev, lowerDev, quality, byUser, CHostTolerances(),
                         TuneSettings().csQual)) {
        return true;
    }
    ResetHostErrorQuietly();
    ShowError(msg::kHostFailureValues);
    return false;
}

}  // namespace dimchain
