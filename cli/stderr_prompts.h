// The prompt service of a program without a user: every message goes to standard error, every
// question is answered with Cancel (nothing is saved or replaced behind the caller's back), and
// the messages are counted so that the caller can tell whether something was reported.
#pragma once

#include <ostream>

#include "common/prompt_service.h"

namespace dimchain::cli {

class StderrPrompts : public IPromptService {
public:
    explicit StderrPrompts(std::ostream& err) : err_(err) {}

    MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons) override;
    int MessageCount() const { return count_; }

private:
    std::ostream& err_;
    int count_ = 0;
};

// Installs the service for its lifetime.
class PromptScope {
public:
    explicit PromptScope(IPromptService& service) { SetPromptService(&service); }
    ~PromptScope() { SetPromptService(nullptr); }
    PromptScope(const PromptScope&) = delete;
    PromptScope& operator=(const PromptScope&) = delete;
};

}  // namespace dimchain::cli
