#include "tests/ui/logic/command_fixture.h"

#include <filesystem>

#include "base/platform.h"
#include "common/tune_settings.h"
#include "host/helpers.h"
#include "host/host_link.h"
#include "host/link_tags.h"
#include "host/picking.h"
#include "tests/support/scratch_dir.h"
#include "ui/logic/busy_flag.h"

// The library's pick callback; the host finds it by name in the test program.
DIMCHAIN_EXPORT_C int CALLBACKPROCCURSOR(int code, void* a1, void* a2, void* a3, void* a4,
                                         void* a5) {
    return dimchain::PickCallbackBody(code, a1, a2, a3, a4, a5);
}

namespace dimchain::testing {

CommandTest::CommandTest() {
    TuneSettings() = CTuneSettings();
    TuneSettings().Load("/nonexistent-directory/DimChain.cfg");
    nimbor::api::UseIsoTolerances(context);
    context.SetDriver(&driver);
    drawing = context.Session().OpenDrawing("/drawings/shaft.dxf");
    shaft = AddShaftChain(*drawing);
    HostLink().Attach(&app);
    SetTagLibraryPath(std::string(DIMCHAIN_RUNTIME_DIR) + "/Toler_calc.lat");
    SetLibraryModule(base::ProgramModule());
    ResetLightObjState();
    calc.InitNew("Новый расчет");
    tempDir = NewScratchDirectory("dimchain-ui").string();
}

CommandTest::~CommandTest() {
    HostLink().Release();
    SetPickListener(nullptr);
    ui::SetCommandStateRefresher(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(tempDir, ignored);
}

void CommandTest::PickWithCommand(const std::vector<int>& objects, int makeClosing) {
    for (int object : objects) {
        const nimbor::model::Point at = ClickPointOf(*drawing, object);
        driver.QueuePoint(at.x, at.y);
    }
    driver.QueueEnd();
    commands.AddLinks(makeClosing);
}

void CommandTest::PickShaft() {
    PickWithCommand(shaft.Steps());
    PickWithCommand({shaft.overall}, 1);
}

std::string CommandTest::KeyOf(int objectRef) const {
    std::string found;
    calc.links.ForEach([&](const std::string& key, const CChainLink& link) {
        if (link.hostRef == objectRef) {
            found = key;
        }
    });
    if (found.empty()) {
        throw std::runtime_error("no link for object " + std::to_string(objectRef));
    }
    return found;
}

std::string CommandTest::TempPath(const std::string& name) const {
    return tempDir + "/" + name;
}

}  // namespace dimchain::testing
