// What a drawing's author does not see is left out: objects on frozen or switched-off layers, on
// "Defpoints", invisible entities, and geometry that cannot be drawn. The drawing is made by
// ezdxf, each entity naming its case and whether it is shown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "nimbor/cli/command_line.h"
#include "nimbor/cli/dxf_loader.h"
#include "nimbor/dxf/dxf_document.h"
#include "nimbor/model/dxf_binding.h"
#include "nimbor/model/visibility.h"
#include "tests/support/file_bytes.h"
#include "tests/support/platform_marks.h"
#include "tests/support/scratch_dir.h"

namespace nimbor::model::testing {
namespace {

TEST(HiddenObjects, AreLeftOutAsTheirAuthorDoesNotSeeThemAndCountedByInfo) {
    DIMCHAIN_POSIX_ONLY("the ezdxf cross-check runs Python");
    ASSERT_EQ(std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null"), 0)
        << "ezdxf missing: apt-get install -y python3-ezdxf";
    dimchain::testing::ScratchDir dir;
    const std::string path = dir.File("hidden.dxf");
    const std::string script =
        std::string(DIMCHAIN_SOURCE_DIR) + "/tests/nimbor/binding/ezdxf_hidden.py";
    ASSERT_EQ(std::system(("/usr/bin/python3 '" + script + "' '" + path + "'").c_str()), 0);

    std::string error;
    std::unique_ptr<dxf::Document> raw = dxf::Document::Open(path, &error);
    ASSERT_TRUE(raw) << error;
    Drawing drawing(path);
    ASSERT_TRUE(LoadDxfDrawing(drawing, path, error)) << error;
    ASSERT_EQ(drawing.Objects().size(), raw->Entities().size());
    int leftOut = 0;
    for (size_t i = 0; i < drawing.Objects().size(); ++i) {
        const std::optional<std::vector<dxf::Group>> xdata = raw->XData(raw->Entities()[i], "CASE");
        ASSERT_TRUE(xdata && xdata->size() == 2) << i;
        const bool shown = (*xdata)[1].value == "shown";
        EXPECT_EQ(IsShown(drawing.Objects()[i]), shown) << (*xdata)[0].value;
        leftOut += shown ? 0 : 1;
    }
    EXPECT_EQ(CountLeftOut(drawing), leftOut);

    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(cli::RunCommand({"info", path}, out, err, cli::DxfDrawingLoader()), 0) << err.str();
    EXPECT_NE(out.str().find(", " + std::to_string(leftOut) + " left out"), std::string::npos)
        << out.str();
}

}  // namespace
}  // namespace nimbor::model::testing
