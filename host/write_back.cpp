#include "host/write_back.h"

#include <cmath>
#include <memory>
#include <vector>

#include "common/c_number.h"
#include "common/tune_settings.h"
#include "host/host_guard.h"
#include "host/host_messages.h"

namespace dimchain {
namespace {

using nimbor::IDynamicArray;
using nimbor::ITextLineParams;

constexpr int kNone = -1000;

// Positions of the lines kept from the old text (leading, first and second trailing), from the old
// flags. An index that ends up negative counts as absent too.
struct KeptLines {
    int leading = kNone;
    int trailing1 = kNone;
    int trailing2 = kNone;
};

KeptLines KeptLinesOf(int flags) {
    enum { kLead, kNom, kField, kUpper, kLower, kTrail1, kTrail2, kCount };
    int at[kCount] = {0, 1, 2, 3, 4, 5, 6};
    auto drop = [&](int role) {
        at[role] = kNone;
        for (int later = role + 1; later < kCount; ++later) {
            if (at[later] != kNone) {
                --at[later];
            }
        }
    };
    if ((flags & nimbor::kTextLeading) == 0) {
        drop(kLead);
    }
    if ((flags & nimbor::kTextAutoNominal) != 0) {
        drop(kNom);
    }
    if ((flags & nimbor::kTextToleranceField) == 0) {
        drop(kField);
    }
    if ((flags & (nimbor::kTextDeviations | nimbor::kTextDeviationsAlt)) == 0) {
        at[kUpper] = at[kLower] = kNone;
        for (int trailing : {kTrail1, kTrail2}) {
            if (at[trailing] != kNone) {
                at[trailing] -= 2;
            }
        }
    }
    if ((flags & nimbor::kTextNoNominal) != 0) {
        drop(kNom);
    }
    if ((flags & nimbor::kTextTrailing1) == 0) {
        drop(kTrail1);
    }
    if ((flags & nimbor::kTextTrailing2) == 0) {
        at[kTrail2] = kNone;
    }
    return {at[kLead], at[kTrail1], at[kTrail2]};
}

int NewFlags(int oldFlags, bool hasField) {
    int flags = oldFlags & ~(nimbor::kTextAutoNominal | nimbor::kTextNoNominal);
    flags |= nimbor::kTextDeviations | nimbor::kTextDeviationsAlt;
    if (hasField) {
        flags |= nimbor::kTextToleranceField;
    } else {
        flags &= ~nimbor::kTextToleranceField;
    }
    return flags;
}

std::unique_ptr<ITextLineParams> CopyLine(const IDynamicArray& lines, int index) {
    if (index < 0 || index >= lines.GetCount()) {
        return nullptr;
    }
    auto line = nimbor::NewParams<ITextLineParams>(HostLink().App());
    line->Init();
    lines.GetItem(index, *line);
    return line;
}

void AppendTextLine(IDynamicArray& lines, ITextLineParams& line, const std::string& text) {
    nimbor::IApplication& app = HostLink().App();
    line.Init();
    std::unique_ptr<IDynamicArray> items = line.GetItems();
    items->Clear();
    auto item = nimbor::NewParams<nimbor::ITextItemParams>(app);
    item->Init();
    item->SetItemKind(0);
    item->SetText(text);
    item->SetItemNumber(0);
    items->AddItem(-1, *item);
    line.SetItems(*items);
    lines.AddItem(-1, line);
}

}  // namespace

std::string NominalText(double nominal) {
    return FormatGeneral(ParseLeadingDouble(TuneSettings().Format(std::fabs(nominal))));
}

std::string DeviationText(double deviation) {
    return TuneSettings().Format(deviation);
}

void RewriteDimensionText(nimbor::IDimensionTextParams& text, const CChainLink& view) {
    const int oldFlags = text.Flags();
    const int newFlags = NewFlags(oldFlags, !view.quality.empty());
    std::unique_ptr<IDynamicArray> lines = text.GetLines();
    if (!text.TextAsLines()) {
        return;
    }
    const KeptLines kept = KeptLinesOf(oldFlags);
    std::unique_ptr<ITextLineParams> leading = CopyLine(*lines, kept.leading);
    std::unique_ptr<ITextLineParams> trailing1 = CopyLine(*lines, kept.trailing1);
    std::unique_ptr<ITextLineParams> trailing2 = CopyLine(*lines, kept.trailing2);
    lines->Clear();
    if (leading) {
        lines->AddItem(-1, *leading);
    }
    std::vector<std::string> texts = {NominalText(view.nominal)};
    if (!view.quality.empty()) {
        texts.push_back(view.quality);
    }
    texts.push_back(DeviationText(view.upperDev));
    texts.push_back(DeviationText(view.lowerDev));
    auto line = nimbor::NewParams<ITextLineParams>(HostLink().App());
    for (const std::string& t : texts) {
        AppendTextLine(*lines, *line, t);
    }
    for (const auto* keptLine : {trailing1.get(), trailing2.get()}) {
        if (keptLine != nullptr) {
            lines->AddItem(-1, *keptLine);
        }
    }
    text.SetLines(*lines);
    text.SetFlags(newFlags);
}

void WriteLinkToDimension(nimbor::IDocument* document, const CChainLink& view) {
    // Its deviations 0.0 only say that its field is unknown to the host; written, they would
    // stamp the dimension as exact.
    if (view.fieldUnresolved) {
        return;
    }
    GuardHostCalls(msg::kHostFailure, [&] {
        std::unique_ptr<nimbor::IDocument> active;
        nimbor::IDocument* doc = ResolveDocument(document, active);
        if (doc == nullptr) {
            return;
        }
        auto dimension = nimbor::NewParams<nimbor::ILinearDimensionParams>(HostLink().App());
        dimension->GetTextParams().Init(true);
        if (doc->GetObjectParams(view.hostRef, nullptr, -1) != kKindLinearDimension) {
            return;
        }
        doc->GetObjectParams(view.hostRef, dimension.get(), -1);
        RewriteDimensionText(dimension->GetTextParams(), view);
        doc->SetObjectParams(view.hostRef, dimension->GetTextParams(), 0);
    });
}

}  // namespace dimchain
