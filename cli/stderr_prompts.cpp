/*
 * Prints each message with one closing line break, counts it, and answers OK or, where there is a
 * choice, cancel.
 */
#include "cli/stderr_prompts.h"

namespace dimchain::cli {

MessageAnswer StderrPrompts::ShowMessage(const std::string& text, MessageButtons buttons) {
    ++count_;
    err_ << "dimchain: " << text << (text.empty() || text.back() != '\n' ? "\n" : "") << std::flush;
    return buttons == MessageButtons::kOk ? MessageAnswer::kOk : MessageAnswer::kCancel;
}

}  // namespace dimchain::cli
