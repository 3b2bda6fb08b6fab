// Reads arbitrary bytes as a drawing. What loads must save back unchanged byte for byte, and
// after tagging and editing an entity the saved bytes must load again with the same entities.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "nimbor/dxf/dxf_document.h"

using nimbor::dxf::Document;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto doc = Document::Parse(bytes, &error);
    if (!doc) {
        if (error.empty() || error.find('\n') != std::string::npos) {
            std::abort();  // every refusal explains itself in one line
        }
        return 0;
    }
    if (doc->Serialize() != bytes) {
        std::abort();
    }
    for (const char* name : {"$ACADVER", "$DWGCODEPAGE", "$HANDSEED"}) {
        doc->HeaderValue(name);
    }
    size_t entity_count = doc->Entities().size();
    if (entity_count == 0) {
        return 0;
    }
    auto first = doc->Entities().front();
    for (size_t i = 0; i < doc->GroupCount(first); ++i) {
        doc->Double(first, doc->CodeAt(first, i));
    }
    doc->Point(first, 10);
    doc->XData(first);
    doc->SetXData(first, "DIMCHAIN", {{1000, "key"}, {1070, "1"}});
    doc->SetValue(first, 1, "Размер\n<>");
    doc->SetDouble(first, 10, 1.5);
    auto reread = Document::Parse(doc->Serialize(), &error);
    if (!reread || reread->Entities().size() != entity_count) {
        std::abort();
    }
    return 0;
}
