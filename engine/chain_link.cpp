#include "engine/chain_link.h"

#include <cmath>

#include "engine/messages.h"
#include "host/host_guard.h"
#include "host/host_link.h"
#include "common/prompt_service.h"
#include "common/tune_settings.h"

namespace dimchain {

void CChainLink::ClearValues() {
    fixedMask = 0;
    nominal = kNotSet;
    upperDev = kNotSet;
    lowerDev = kNotSet;
    quality.clear();
    tolerance = 0.0;
    damagedLine.reset();
    fieldUnresolved = false;
}

double CChainLink::GetNominal(int isSigned) const {
    return isSigned != 0 ? nominal : std::fabs(nominal);
}

bool CChainLink::LookupDeviations(const std::string& field, double nominalSize, double& up,
                                  double& low) {
    nimbor::IApplication& app = HostLink().App();
    if (app.GetToleranceDeviations(field, nominalSize, up, low, 1) == 0) {
        up = 0.0;
        low = 0.0;
        app.GetHostError();
        app.ResetHostError();
        return false;
    }
    return true;
}

void CChainLink::TakeDeviationsOfField(const std::string& field) {
    fieldUnresolved = !LookupDeviations(field, std::fabs(nominal), upperDev, lowerDev);
}

void CChainLink::ApplyValues(double nominalArg, double upperArg, double lowerArg,
                             const std::string& qualityArg, int byUser) {
    if (!IsSet(nominal)) {
        if (IsSet(nominalArg)) {
            nominal = nominalArg;
            if (byUser != 0) {
                fixedMask |= kFixedNominal;
            }
        } else {
            nominal = -Length(measureVector);
            fixedMask &= ~kFixedNominal;
        }
    }
    if (!IsSet(upperDev) || !IsSet(lowerDev)) {
        constexpr uint32_t kDeviationBits = kFixedUpperDev | kFixedLowerDev;
        // A file may fix one deviation only; the other is completed below, and the fixed one
        // must come out as the file gave it (and stay marked, so that a save writes it again).
        const uint32_t keptBits = fixedMask & kDeviationBits;
        const double keptUpper = upperDev;
        const double keptLower = lowerDev;
        try {
            if (!quality.empty()) {
                TakeDeviationsOfField(quality);
            } else if (!qualityArg.empty()) {
                quality = qualityArg;
                if (byUser != 0) {
                    fixedMask |= kFixedQuality;
                }
                fixedMask &= ~kDeviationBits;
                TakeDeviationsOfField(quality);
            } else if (IsSet(upperArg) && IsSet(lowerArg)) {
                upperDev = upperArg;
                lowerDev = lowerArg;
                fieldUnresolved = false;
                if (byUser != 0) {
                    fixedMask |= kDeviationBits;
                }
                fixedMask &= ~kFixedQuality;
            } else {
                fixedMask &= ~(kFixedQuality | kDeviationBits);
                quality = TuneSettings().csQual;
                TakeDeviationsOfField(quality);
            }
        } catch (const nimbor::HostCallError&) {
            ResetHostErrorQuietly();
            ShowError(msg::kHostFailureValues);
            return;
        }
        if ((keptBits & kFixedUpperDev) != 0 && IsSet(keptUpper)) {
            upperDev = keptUpper;
            fixedMask |= kFixedUpperDev;
        }
        if ((keptBits & kFixedLowerDev) != 0 && IsSet(keptLower)) {
            lowerDev = keptLower;
            fixedMask |= kFixedLowerDev;
        }
    }
    tolerance = upperDev - lowerDev;
    valid = 1;
}

}  // namespace dimchain
