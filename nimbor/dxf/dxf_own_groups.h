// The walk over a record's own data, shared by the files that implement Document.
#pragma once

#include "nimbor/dxf/dxf_document.h"

namespace nimbor::dxf {

inline bool IsAppGroupStart(int code, std::string_view value) {
    return code == 102 && !value.empty() && value[0] == '{';
}

inline bool IsAppGroupEnd(int code, std::string_view value) {
    return code == 102 && !value.empty() && value[0] == '}';
}

// Calls visit(index, code) for the groups of the record's own data: after its group 0, outside
// application groups, before the XDATA. The walk stops when visit returns false.
template <typename Visit>
void Document::ForEachOwnGroup(RecordId id, Visit visit) const {
    const Record& record = At(id);
    // The codes of a record as read lie side by side; a changed record has its own pairs.
    const int16_t* file_codes = record.owned < 0 ? pairs_.Codes() + record.first : nullptr;
    const Pair* owned = record.owned < 0 ? nullptr : owned_[record.owned].data();
    bool in_app_group = false;
    for (size_t i = 1; i < record.count; ++i) {
        const int code = file_codes != nullptr ? file_codes[i] : owned[i].code;
        if (code == 1001) {
            return;
        }
        if (code == 102) {
            std::string_view value = ValueIn(record, i);
            if (IsAppGroupStart(code, value)) {
                in_app_group = true;
                continue;
            }
            if (IsAppGroupEnd(code, value)) {
                in_app_group = false;
                continue;
            }
        }
        if (!in_app_group && !visit(i, code)) {
            return;
        }
    }
}

}  // namespace nimbor::dxf
