#include "host/picking.h"
#include "host/add_link.h"

#include <cstdint>
#include <memory>

#include "common/tune_settings.h"
#include "engine/chain_calc.h"
#include "host/calc_settings.h"
#include "host/helpers.h"
#include "host/host_guard.h"
#include "host/host_messages.h"
#include "host/link_tags.h"

namespace dimchain {
namespace {

struct PickingContext {
    CChainCalc* calc = nullptr;
    int makeClosing = 0;
    IPickListener* listener = nullptr;
    void* module = nullptr;
};

PickingContext& Context() {
    static PickingContext context;
    return context;
}

std::unique_ptr<nimbor::IRequestParams> NewRequest(const char* prompt) {
    auto request = nimbor::NewParams<nimbor::IRequestParams>(HostLink().App());
    request->Init();
    request->SetOption(0);
    request->SetPrompt(prompt);
    return request;
}

int KindOf(nimbor::IDocument& doc, int objectRef) {
    try {
        return doc.GetObjectParams(objectRef, nullptr, -1);
    } catch (const nimbor::HostCallError&) {
        ShowError(msg::kHostFailure);
        return -1;
    }
}

// The object of the link that a pick of `objectRef` renews, 0 when the pick makes a new link:
// a copied dimension carries the tag of its original.
int ObjectOfRenewedLink(const CChainCalc& calc, int objectRef) {
    std::string key;
    try {
        if (!ReadObjectTag(objectRef, key)) {
            return 0;
        }
    } catch (const nimbor::HostCallError&) {
        ShowError(msg::kLightChainFailure);
        return 0;
    }
    const CChainLink* link = calc.links.Find(key);
    return link != nullptr ? link->hostRef : 0;
}

// While the chain is lit, a pick changes one link's object: the old one goes back to normal
// and the new one lights up. Lighting the whole chain again would make every pick cost as
// many host calls as the chain has links.
void LightPickedLink(nimbor::IDocument& doc, const CChainCalc& calc, const std::string& key,
                     int previousRef) {
    try {
        const CChainLink* link = calc.links.Find(key);
        const int currentRef = link != nullptr ? link->hostRef : 0;
        if (previousRef != 0 && previousRef != currentRef && doc.ExistsObject(previousRef) != 0) {
            doc.LightObject(previousRef, 0);
        }
        if (currentRef != 0 && doc.ExistsObject(currentRef) != 0) {
            doc.LightObject(currentRef, 1);
        }
    } catch (const nimbor::HostCallError&) {
        ShowError(msg::kLightChainFailure);
    }
}

// Returns the key of the link the object made or renewed.
std::string AddPickedObject(nimbor::IDocument& doc, int objectRef) {
    PickingContext& context = Context();
    CChainCalc& calc = *context.calc;
    const bool light = TuneSettings().bLightChain != 0;
    const int previousRef = light ? ObjectOfRenewedLink(calc, objectRef) : 0;
    std::string key;
    AddLinkFromObject(calc, nullptr, objectRef, key, context.makeClosing, 0);
    if (light) {
        LightPickedLink(doc, calc, key, previousRef);
    }
    if (TuneSettings().bAutoCalc != 0) {
        ShowMessages(calc.Recalculate(CalcOptionsOf(TuneSettings(), 1)));
        if (context.listener != nullptr) {
            context.listener->RebuildReportIfOpen();
        }
    }
    return key;
}

int PickPoint(double x, double y) {
    PickingContext& context = Context();
    std::unique_ptr<nimbor::IDocument> doc = HostLink().App().GetActiveDocument();
    if (!doc || context.calc == nullptr) {
        return 0;
    }
    const int objectRef = doc->FindObjectAt(x, y, doc->GetPickRadius());
    if (objectRef == 0) {
        return 0;
    }
    const int kind = KindOf(*doc, objectRef);
    if (kind == kKindSegment || kind == kKindLinearDimension) {
        const std::string key = AddPickedObject(*doc, objectRef);
        if (context.listener != nullptr) {
            context.listener->ShowPickedLink(key);
        }
    } else {
        ShowError(msg::kWrongObjectKind);
        if (context.listener != nullptr) {
            context.listener->RefreshList();
        }
    }
    return 1;
}

}  // namespace

void SetPickListener(IPickListener* listener) {
    Context().listener = listener;
}

void SetLibraryModule(void* moduleHandle) {
    Context().module = moduleHandle;
}

int PickCallbackBody(int code, void* arg1, void* arg2, void*, void*, void*) {
    if (code == kSetPickingContext) {
        Context().calc = static_cast<CChainCalc*>(arg1);
        Context().makeClosing = static_cast<int>(reinterpret_cast<intptr_t>(arg2));
        return 1;
    }
    if (arg1 == nullptr || arg2 == nullptr) {
        return 0;
    }
    int result = 0;
    GuardHostCalls(msg::kHostFailure, [&] {
        result = PickPoint(*static_cast<double*>(arg1), *static_cast<double*>(arg2));
    });
    return result;
}

void PickLinks(CChainCalc& calc, int makeClosing) {
    GuardHostCalls(msg::kHostFailure, [&] {
        std::unique_ptr<nimbor::IDocument> active;
        nimbor::IDocument* doc = ResolveDocument(nullptr, active);
        if (doc == nullptr) {
            return;
        }
        auto request =
            NewRequest(makeClosing != 0 ? msg::kPickClosingPrompt : msg::kPickLinkPrompt);
        request->SetCallback(kPickCallbackExport, Context().module, nullptr);
        PickCallbackBody(kSetPickingContext, &calc,
                         reinterpret_cast<void*>(static_cast<intptr_t>(makeClosing)), nullptr,
                         nullptr, nullptr);
        const bool light = TuneSettings().bLightChain != 0;
        if (light) {
            HLPLightChain(*doc, calc, 1, true);
        }
        double x = 0.0, y = 0.0;
        doc->RequestPoint(*request, x, y, nullptr);
        if (light) {
            HLPLightChain(*doc, calc, 0, false);
        }
    });
}

void RepickLink(CChainCalc& calc, const std::string& key) {
    GuardHostCalls(msg::kHostFailure, [&] {
        std::unique_ptr<nimbor::IDocument> active;
        nimbor::IDocument* doc = ResolveDocument(nullptr, active);
        if (doc == nullptr) {
            return;
        }
        auto request = NewRequest(msg::kRepickPrompt);
        HLPLightChain(*doc, calc, 1, false);
        double x = 0.0, y = 0.0;
        while (doc->RequestPoint(*request, x, y, nullptr) != 0) {
            const int objectRef = doc->FindObjectAt(x, y, doc->GetPickRadius());
            if (objectRef == 0) {
                break;
            }
            CChainLink found;
            if (calc.FindByObject(objectRef, found) != 0) {
                continue;  // already a link of the chain: ask again
            }
            const int wasClosing = calc.closingKey == key ? 1 : 0;
            CChainLink view;
            calc.GetLinkView(key, view);
            calc.RemoveLink(key);
            std::string newKey = key;
            AddLinkFromObject(calc, nullptr, objectRef, newKey, wasClosing, 0);
            if (CChainLink* link = calc.links.Find(newKey)) {
                link->name = view.name;
            }
            break;
        }
        HLPLightChain(*doc, calc, 0, false);
    });
}

}  // namespace dimchain
