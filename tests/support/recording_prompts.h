// A prompt service for core tests: records every message and answers questions from a queue.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "common/prompt_service.h"

namespace dimchain::testing {

class RecordingPrompts : public IPromptService {
public:
    RecordingPrompts() { SetPromptService(this); }
    ~RecordingPrompts() override { SetPromptService(nullptr); }

    MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons) override {
        messages.push_back(text);
        if (buttons == MessageButtons::kOk) {
            return MessageAnswer::kOk;
        }
        if (answers.empty()) {
            return MessageAnswer::kCancel;
        }
        MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<std::string> messages;
    std::deque<MessageAnswer> answers;
};

}  // namespace dimchain::testing
