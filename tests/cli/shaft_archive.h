// A drawing with its saved calculation, as a designer's archive holds them: the stepped-shaft
// sample picked as the demo picks it (six steps, the overall length closing), its objects tagged,
// saved as shaft.dxf and shaft.clc in a scratch directory, with the library's settings kept in a
// directory of the test's own.
#pragma once

#include <string>
#include <vector>

#include "common/tune_settings.h"
#include "tests/cli/cli_run.h"
#include "tests/host/drawing_fixture.h"
#include "tests/support/scratch_dir.h"

namespace dimchain::testing {

class ShaftArchiveTest : public DrawingTest {
public:
    ShaftArchiveTest();

    std::string Path(const std::string& name) const { return dir.File(name); }
    std::string ConfigHome() const { return dir.File("config"); }
    ProgramRun Dimchain(const std::vector<std::string>& args) const;
    // The drawing as ezdxf changes it: `verb` text or delete on the dimension from x1 to x2.
    void EditWithEzdxf(const std::vector<std::string>& args) const;
    // The user's settings file, written as the library writes it.
    void WriteUserSettings(const CTuneSettings& settings) const;
    // Validates a JSON output against the documented schema.
    void ExpectValidJson(const std::string& json) const;

    ScratchDir dir;
    std::string drawingPath;
    std::string calcPath;
};

}  // namespace dimchain::testing
