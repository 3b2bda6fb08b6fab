#include "nimbor/api/application.h"

#include <filesystem>
#include <system_error>

#include "nimbor/api/attribute_manager.h"
#include "nimbor/api/document.h"
#include "nimbor/api/dynamic_array.h"
#include "nimbor/api/host_directory.h"
#include "nimbor/api/iterator.h"
#include "nimbor/api/param_structs.h"

namespace nimbor::api {

std::unique_ptr<IDocument> Application::GetActiveDocument() {
    std::shared_ptr<model::Drawing> drawing = context_.Session().Active();
    if (!drawing) {
        context_.SetError(HostError::kNoActiveDocument);
        return nullptr;
    }
    return std::make_unique<Document>(context_, drawing);
}

std::unique_ptr<IParamStruct> Application::GetParamStruct(int type) {
    std::unique_ptr<IParamStruct> params = MakeParamStruct(type);
    if (!params) {
        throw HostCallError("GetParamStruct: unknown structure type " + std::to_string(type));
    }
    return params;
}

std::unique_ptr<IIterator> Application::CreateIterator() {
    return std::make_unique<Iterator>(context_);
}

std::unique_ptr<IDynamicArray> Application::CreateDynamicArray(int type) {
    if (type != kCellArray) {
        throw HostCallError("CreateDynamicArray: unknown array type " + std::to_string(type));
    }
    return std::make_unique<DynamicArray>(kValueCellParams);
}

std::unique_ptr<IAttributeManager> Application::GetAttributeManager() {
    return std::make_unique<AttributeManager>(context_);
}

int Application::RunLibraryLoop(const std::string& title) {
    InteractionDriver* driver = context_.Driver();
    if (driver == nullptr) {
        context_.SetError(HostError::kNoPointInput);
        return 0;
    }
    return driver->RunLibraryLoop(title);
}

void Application::EndLibraryLoop() {
    if (InteractionDriver* driver = context_.Driver()) {
        driver->EndLibraryLoop();
    }
}

std::string Application::GetHostDirectory(int kind) {
    if (kind != kSettingsDirectory) {
        context_.SetError(HostError::kUnknownDirectory);
        return {};
    }
    const std::string directory = SettingsDirectory();
    if (directory.empty()) {
        context_.SetError(HostError::kUnknownDirectory);
        return {};
    }
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::u8path(directory);
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder, error)) {
        // The name is still the right one; the library's writes there will fail on their own.
        context_.SetError(HostError::kDirectoryNotCreated);
    }
    return directory;
}

int Application::GetToleranceDeviations(const std::string& field, double nominal, double& upper,
                                        double& lower, int /*reserved*/) {
    ToleranceLookup lookup = context_.Tolerances();
    if (lookup == nullptr || !lookup(field, nominal, upper, lower)) {
        context_.SetError(HostError::kToleranceFieldUnknown);
        return 0;
    }
    return 1;
}

}  // namespace nimbor::api
