/*
 * Keeps one process-wide pointer to the installed prompt service; Prompts reads it on every call
 * and falls back to a built-in service that prints to standard error while the pointer is null.
 */
#include "common/prompt_service.h"

#include <cstdio>

namespace dimchain {
namespace {

class StderrPrompts : public IPromptService {
public:
    MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons) override {
        std::fprintf(stderr, "%s\n", text.c_str());
        return buttons == MessageButtons::kOk ? MessageAnswer::kOk : MessageAnswer::kCancel;
    }
};

StderrPrompts g_default;
IPromptService* g_installed = nullptr;

}  // namespace

IPromptService& Prompts() {
    return g_installed != nullptr ? *g_installed : g_default;
}

void SetPromptService(IPromptService* service) {
    g_installed = service;
}

}  // namespace dimchain
