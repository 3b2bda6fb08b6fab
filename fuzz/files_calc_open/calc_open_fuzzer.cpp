// Any bytes as a calculation file, opened on an empty drawing. What the file gives (keys, names,
// fixed marks, damaged lines, closing link, counter) must survive a save and a second opening
// unchanged, unless the save refuses; and a recalculation never produces a value that is not
// finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/prompt_service.h"
#include "engine/chain_calc.h"
#include "files/calc_file_io.h"
#include "files/link_line.h"
#include "fuzz/support/scratch_file.h"
#include "host/calc_settings.h"
#include "host/host_link.h"
#include "nimbor/api/application.h"
#include "nimbor/api/host_context.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

class SilentPrompts : public dimchain::IPromptService {
public:
    dimchain::MessageAnswer ShowMessage(const std::string&, dimchain::MessageButtons) override {
        return dimchain::MessageAnswer::kOk;
    }
};

struct Host {
    Host() {
        nimbor::api::UseIsoTolerances(context);
        context.Session().OpenDrawing("/drawings/fuzz.dxf");
        dimchain::HostLink().Attach(&app);
        dimchain::SetPromptService(&prompts);
        dir = dimchain::fuzz::NewFolderIn(std::filesystem::temp_directory_path(), "dimchain-fuzz");
    }
    ~Host() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    nimbor::api::HostContext context;
    nimbor::api::Application app{context};
    SilentPrompts prompts;
    std::string dir;
};

Host& TheHost() {
    static Host host;
    return host;
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void RequireSameLinks(const dimchain::CChainCalc& first, const dimchain::CChainCalc& second) {
    Require(first.links.Size() == second.links.Size());
    first.links.ForEach([&](const std::string& key, const dimchain::CChainLink& link) {
        const dimchain::CChainLink* back = second.links.Find(key);
        Require(back != nullptr);
        Require(back->name == link.name && back->fixedMask == link.fixedMask);
        Require(back->damagedLine == link.damagedLine);
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Host& host = TheHost();
    const std::string path = host.dir + "/input.clc";
    const std::string copy = host.dir + "/copy.clc";
    WriteFile(path, data, size);
    std::remove(copy.c_str());

    dimchain::CChainCalc opened;
    if (!LoadFromFile(opened, path)) {
        return 0;
    }
    opened.links.ForEach([](const std::string&, const dimchain::CChainLink& link) {
        Require(!link.damagedLine || link.valid == 0);
    });
    if (SaveToFile(opened, copy)) {
        dimchain::CChainCalc again;
        Require(LoadFromFile(again, copy));
        RequireSameLinks(opened, again);
        Require(again.closingKey == opened.closingKey && again.lastIndex == opened.lastIndex);
    }
    opened.Recalculate(dimchain::CalcOptionsOf(dimchain::CTuneSettings(), 1));
    if (opened.calculated == 1) {
        dimchain::CChainLink closing;
        opened.GetLinkView(opened.closingKey, closing);
        Require(std::isfinite(closing.nominal) && std::isfinite(closing.upperDev) &&
                std::isfinite(closing.lowerDev));
    }
    return 0;
}
