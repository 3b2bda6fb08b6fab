// The dialogs' windows are made from their templates and check every control they use once, as
// they are made: a template without one of them, or with one of another kind, is refused then.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "res/quality_dialog_template.h"
#include "res/tune_dialog_template.h"
#include "ui/dialog_builder.h"
#include "ui/quality_dlg_base.h"
#include "ui/tune_dlg_base.h"

namespace dimchain::ui {
namespace {

using res::ItemKind;
using res::QualityControl;
using res::TuneControl;

template <class Id>
res::DialogTemplate<Id> Without(const res::DialogTemplate<Id>& layout, Id control) {
    res::DialogTemplate<Id> changed = layout;
    auto& items = changed.items;
    items.erase(std::remove_if(items.begin(), items.end(),
                               [control](const auto& item) { return item.id == control; }),
                items.end());
    EXPECT_EQ(items.size() + 1, layout.items.size()) << res::ControlNumber(control);
    return changed;
}

template <class Id>
res::DialogTemplate<Id> WithKind(const res::DialogTemplate<Id>& layout, Id control, ItemKind kind) {
    res::DialogTemplate<Id> changed = layout;
    for (auto& item : changed.items) {
        if (item.id == control) {
            item.kind = kind;
        }
    }
    return changed;
}

// Builds the window from `layout`; the message of the refusal, empty when it was built.
template <class Base, class Id>
std::string Refusal(const res::DialogTemplate<Id>& layout) {
    try {
        Base window(nullptr, layout);
        return {};
    } catch (const MissingControlError& error) {
        return error.what();
    }
}

TEST(DialogBases, TheTemplatesMakeTheirWindows) {
    EXPECT_EQ(Refusal<TuneDialogBase>(res::TuneDialogTemplate()), "");
    EXPECT_EQ(Refusal<QualityDialogBase>(res::QualityDialogTemplate()), "");
}

template <class Id>
struct BrokenControl {
    Id control;
    bool removed;  // otherwise made a label
};

// Each control of `cases` taken out of `layout`, or made a label, makes the window refuse it.
template <class Base, class Id>
void ExpectRefusals(const res::DialogTemplate<Id>& layout,
                    std::initializer_list<BrokenControl<Id>> cases) {
    for (const BrokenControl<Id>& c : cases) {
        const std::string refusal = Refusal<Base>(
            c.removed ? Without(layout, c.control) : WithKind(layout, c.control, ItemKind::kLabel));
        EXPECT_EQ(refusal, "В окне " + std::to_string(layout.id) + " нет элемента " +
                               std::to_string(res::ControlNumber(c.control)) + " нужного вида");
    }
}

TEST(DialogBases, ATemplateWithoutAControlOrWithOneOfAnotherKindIsRefused) {
    ExpectRefusals<TuneDialogBase, TuneControl>(res::TuneDialogTemplate(),
                                                {
                                                    {TuneControl::kSpreadEdit, true},
                                                    {TuneControl::kDecimalsSpin, true},
                                                    {TuneControl::kHighlightChainCheck, true},
                                                    {TuneControl::kUniformLabel, true},
                                                    {TuneControl::kOk, true},
                                                    {TuneControl::kRiskList, false},
                                                    {TuneControl::kSimpsonButton, false},
                                                    {TuneControl::kQualityEdit, false},
                                                });
    ExpectRefusals<QualityDialogBase, QualityControl>(res::QualityDialogTemplate(),
                                                      {
                                                          {QualityControl::kAdditionalList, true},
                                                          {QualityControl::kFieldEdit, true},
                                                          {QualityControl::kCancel, true},
                                                          {QualityControl::kHelpButton, true},
                                                          {QualityControl::kShaftRadio, false},
                                                          {QualityControl::kPreferredList, false},
                                                      });
}

// Every control id stands once in its template, and every Alt key reaches one of them.
template <class Id>
void ExpectConsistent(const res::DialogTemplate<Id>& layout,
                      const std::vector<res::AltAccelerator<Id>>& keys) {
    std::set<int> ids;
    for (const auto& item : layout.items) {
        if (item.id != Id::kStatic) {
            EXPECT_TRUE(ids.insert(res::ControlNumber(item.id)).second)
                << layout.id << ": " << res::ControlNumber(item.id) << " twice";
        }
    }
    std::set<char> letters;
    for (const auto& key : keys) {
        EXPECT_EQ(ids.count(res::ControlNumber(key.control)), 1u) << layout.id << ": " << key.key;
        EXPECT_TRUE(letters.insert(key.key).second) << layout.id << ": " << key.key << " twice";
    }
}

TEST(DialogBases, TemplatesAndAltKeysAgree) {
    ExpectConsistent(res::TuneDialogTemplate(), res::TuneDialogAccelerators());
    ExpectConsistent(res::QualityDialogTemplate(), res::QualityDialogAccelerators());
}

}  // namespace
}  // namespace dimchain::ui
