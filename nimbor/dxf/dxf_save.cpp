// Writing a drawing back: unchanged bytes are copied in runs, changed pairs come from the edits.
#include <cerrno>

#include "base/file_replace.h"
#include "nimbor/dxf/dxf_document.h"
#include "nimbor/dxf/system_error_text.h"

namespace nimbor::dxf {
namespace {

bool Fail(std::string* error, const std::string& path) {
    if (error != nullptr) {
        *error = "Не удалось сохранить " + path + ": " + SystemErrorText(errno);
    }
    return false;
}

}  // namespace

std::string Document::Serialize() const {
    if (!modified_) {
        return std::string(bytes_);
    }
    std::string out;
    out.reserve(original_size_ + edits_.size());
    // Consecutive pairs of one store are copied as one run.
    const std::string_view edits = edits_;
    const std::string_view* run_store = &bytes_;
    size_t run_begin = 0;
    size_t run_end = 0;
    auto flush = [&] {
        out.append(run_store->substr(run_begin, run_end - run_begin));
        run_begin = run_end = 0;
    };
    auto add = [&](const std::string_view* store, size_t begin, size_t end) {
        if (store != run_store || begin != run_end) {
            flush();
            run_store = store;
            run_begin = begin;
        }
        run_end = end;
    };
    for (RecordId id : order_) {
        const Record& record = records_[id];
        if (record.owned < 0) {
            // A record as read is one run of the file's bytes.
            if (record.count != 0) {
                add(&bytes_, pairs_.Begin(record.first),
                    pairs_.End(record.first + record.count - 1));
            }
            continue;
        }
        for (const Pair& pair : owned_[record.owned]) {
            add(pair.store == 0 ? &bytes_ : &edits, pair.begin, pair.end);
        }
    }
    flush();
    out.append(bytes_.substr(tail_begin_, original_size_ - tail_begin_));
    return out;
}

bool Document::Save(const std::string& path, std::string* error) const {
    return dimchain::base::ReplaceFileContents(path, Serialize(),
                                               dimchain::base::InPlaceRewrite::kNever) ||
           Fail(error, path);
}

}  // namespace nimbor::dxf
