#include "host/helpers.h"

#include <memory>

#include "common/prompt_service.h"
#include "engine/chain_calc.h"
#include "host/host_link.h"
#include "host/host_messages.h"
#include "host/link_tags.h"

namespace dimchain {
namespace {

struct LightObjState {
    int lastObject = 0;
    bool marked = false;
};

LightObjState& MarkState() {
    static LightObjState state;
    return state;
}

bool DocumentHasObject(nimbor::IApplication& app, int objectRef) {
    std::unique_ptr<nimbor::IIterator> iterator = app.CreateIterator();
    iterator->InitObjectIteration(nimbor::kAnyObject, 0);
    for (int ref = iterator->NextObject("F"); ref != 0; ref = iterator->NextObject("N")) {
        if (ref == objectRef) {
            return true;
        }
    }
    return false;
}

}  // namespace

void HLPLightChain(nimbor::IDocument& document, CChainCalc& calc, int on, bool refind) {
    try {
        for (const std::string& key : calc.links.Keys()) {
            CChainLink& link = *calc.links.Find(key);
            if (refind) {
                FindTaggedObject(link, key);
            }
            if (link.hostRef != 0 && document.ExistsObject(link.hostRef) != 0) {
                document.LightObject(link.hostRef, on);
            }
        }
    } catch (const nimbor::HostCallError&) {
        ShowError(msg::kLightChainFailure);
    }
}

void HLPLightObj(int objectRef, bool clear) {
    LightObjState& state = MarkState();
    try {
        nimbor::IApplication& app = HostLink().App();
        std::unique_ptr<nimbor::IDocument> doc = app.GetActiveDocument();
        if (state.lastObject != 0 && state.marked) {
            // The object may have been deleted, and its reference can only be trusted while the
            // document still lists it.
            if (DocumentHasObject(app, state.lastObject)) {
                if (doc && doc->ExistsObject(state.lastObject) != 0) {
                    doc->UnselectObject(0, state.lastObject);
                }
            } else {
                state.marked = false;
            }
        }
        if (clear || objectRef == 0 || (state.marked && objectRef == state.lastObject)) {
            state.marked = false;
        } else if (doc && doc->ExistsObject(objectRef) != 0) {
            doc->SelectObject(0, objectRef);
            state.marked = true;
        } else {
            state.marked = false;
        }
        state.lastObject = objectRef;
    } catch (const nimbor::HostCallError&) {
        ShowError(msg::kLightObjFailure);
    }
}

void ResetLightObjState() {
    MarkState() = LightObjState();
}

}  // namespace dimchain
