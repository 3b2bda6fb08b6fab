// Adding links from drawing objects and reading a whole chain again from the drawing.
#include <algorithm>
#include <limits>
#include <memory>

#include "host/add_link.h"

#include "engine/chain_calc.h"
#include "engine/messages.h"
#include "host/dimension_reader.h"
#include "host/host_guard.h"
#include "host/host_messages.h"
#include "host/link_tags.h"

namespace dimchain {
namespace {

std::string LinkName(int number) {
    return "A" + std::to_string(number);
}

}  // namespace

void AddLinkFromObject(CChainCalc& calc, nimbor::IDocument* document, int objectRef,
                       std::string& key, int makeClosing, int refresh) {
    calc.calculated = 0;
    GuardHostCalls(msg::kHostFailure, [&] {
        std::unique_ptr<nimbor::IDocument> active;
        nimbor::IDocument* doc = ResolveDocument(document, active);
        if (doc == nullptr) {
            return;
        }
        calc.docPath = GetDocumentFileName(*doc);
        bool tagged = refresh != 0;
        if (refresh == 0) {
            calc.modified = 1;
            tagged = ReadObjectTag(objectRef, key);
        }
        if (!tagged) {
            // A first pick: the link is named after the number of calc.links so far.
            NewLinkKey(key);
            const int count = static_cast<int>(calc.links.Size());
            CChainLink& link = calc.links.FindOrCreate(key);
            link = CChainLink();
            link.name = LinkName(count + 1);
            TagObject(link, objectRef, key);
        } else {
            if (!calc.links.Contains(key)) {
                // A key this calculation does not know: named from the counter.
                const int count = static_cast<int>(calc.links.Size());
                // At the top of the range the name repeats rather than the counter overflowing.
                const int last = std::max(calc.lastIndex, count);
                calc.lastIndex = last < std::numeric_limits<int>::max() ? last + 1 : last;
                CChainLink& link = calc.links.FindOrCreate(key);
                link = CChainLink();
                link.name = LinkName(calc.lastIndex);
            }
            calc.links.Find(key)->hostRef = objectRef;
        }
        CChainLink& link = *calc.links.Find(key);
        link.quality.clear();
        link.upperDev = kNotSet;
        link.lowerDev = kNotSet;
        link.nominal = kNotSet;
        if (makeClosing != 0) {
            calc.closingKey = key;
        }
        ReadObjectIntoLink(doc, link);
        if (calc.PassToSolver(key, makeClosing) == kLinkNotParallel) {
            ShowError(msg::kDirectionMismatch);
        }
    });
}

void RefreshFromDrawing(CChainCalc& calc) {
    calc.calculated = 0;
    GuardHostCalls(msg::kHostFailure, [&] {
        std::unique_ptr<nimbor::IDocument> active;
        nimbor::IDocument* doc = ResolveDocument(nullptr, active);
        if (doc == nullptr) {
            return;
        }
        for (std::string key : calc.links.Keys()) {
            calc.solver.RemoveLink(key);
            CChainLink& link = *calc.links.Find(key);
            FindTaggedObject(link, key);
            AddLinkFromObject(calc, doc, link.hostRef, key, key == calc.closingKey ? 1 : 0, 1);
        }
    });
    if (calc.hasUserValues != 0) {
        calc.modified = 1;
    }
}

}  // namespace dimchain
