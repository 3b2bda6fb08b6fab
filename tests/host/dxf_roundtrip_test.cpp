// A whole calculation on a real DXF file: picked, calculated, written into the drawing, saved with
// its calculation file, and opened again; the saved drawing read back by ezdxf, an independent DXF
// library (Debian's python3-ezdxf).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "files/calc_file_io.h"
#include "host/calc_settings.h"
#include "host/picking.h"
#include "host/write_back.h"
#include "nimbor/model/dxf_binding.h"
#include "tests/host/drawing_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/platform_marks.h"
#include "tests/support/scratch_dir.h"

namespace dimchain {
namespace {

using nimbor::model::LinearDimensionGeometry;

const std::string kScript = std::string(DIMCHAIN_SOURCE_DIR) + "/tests/host/ezdxf_shaft.py";

std::string RunEzdxf(const std::string& mode, const std::string& path, const std::string& out) {
    const std::string command =
        "/usr/bin/python3 '" + kScript + "' " + mode + " '" + path + "' > '" + out + "' 2>&1";
    const int status = std::system(command.c_str());
    const std::string text = testing::ReadFileBytes(out);
    EXPECT_EQ(status, 0) << text;
    return text;
}

class DxfRoundTripTest : public testing::DrawingTest {
public:
    void SetUp() override {
        DIMCHAIN_POSIX_ONLY("the ezdxf cross-check runs Python");
        context.Session().Close(drawing->Reference());
        RunEzdxf("make", dir.File("shaft.dxf"), dir.File("make.log"));
        Open(dir.File("shaft.dxf"));
    }

    void Open(const std::string& path) {
        std::string error;
        drawing = nimbor::model::OpenDxfDrawing(context.Session(), path, error);
        ASSERT_TRUE(drawing) << error;
    }

    // The dimension measuring from x1 to x2.
    int Dimension(double x1, double x2) const {
        for (const auto& object : drawing->Objects()) {
            if (auto* dim = DimensionIf(object.geometry)) {
                if (dim->extensionOrigin1.x == x1 && dim->extensionOrigin2.x == x2) {
                    return object.ref;
                }
            }
        }
        ADD_FAILURE() << "no dimension from " << x1 << " to " << x2;
        return 0;
    }

    testing::ScratchDir dir;
};

TEST_F(DxfRoundTripTest, CalculationIsWrittenSavedAndOpenedAgainOnTheSavedDrawing) {
    Pick({Dimension(0, 60), Dimension(0, 20), Dimension(20, 45), Dimension(45, 55)});
    Pick({Dimension(55, 60)}, 1);
    ShowMessages(calc.Recalculate(CalcOptionsOf(TuneSettings(), 0)));
    ASSERT_EQ(calc.calculated, 1) << ::testing::PrintToString(prompts.messages);
    CChainLink closing;
    calc.GetLinkView(calc.closingKey, closing);
    // Z = 60 - 20 - 25 - 10 with 60 +0.1/-0.05, H7, js6 and the default H14 (+0.36/0 at 10).
    EXPECT_NEAR(closing.nominal, 5.0, 1e-9);
    EXPECT_NEAR(closing.upperDev, 0.1065, 1e-9);
    EXPECT_NEAR(closing.lowerDev, -0.4375, 1e-9);
    WriteLinkToDimension(nullptr, closing);

    std::string error;
    const std::string savedDrawing = dir.File("shaft-calculated.dxf");
    ASSERT_TRUE(nimbor::model::SaveDxfDrawing(*drawing, savedDrawing, error)) << error;
    const std::string calcFile = dir.File("shaft.clc");
    ASSERT_TRUE(SaveToFile(calc, calcFile));

    // What another program sees: the new text on the closing dimension, every link's tag.
    const std::string shown = RunEzdxf("show", savedDrawing, dir.File("show.log"));
    std::istringstream lines(shown);
    std::string line;
    int tagged = 0;
    while (std::getline(lines, line)) {
        if (line.rfind("55 60\t", 0) == 0) {
            EXPECT_NE(line.find(DeviationText(closing.upperDev)), std::string::npos) << line;
            EXPECT_NE(line.find(DeviationText(closing.lowerDev)), std::string::npos) << line;
            EXPECT_NE(line.find(calc.closingKey), std::string::npos) << line;
        }
        tagged += line.find("146442232483|") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(tagged, 5) << shown;
    EXPECT_NE(shown.find("audit 0"), std::string::npos) << shown;

    // The saved drawing opened again, and the calculation file on it.
    context.Session().Close(drawing->Reference());
    Open(savedDrawing);
    CChainCalc opened;
    ASSERT_TRUE(LoadFromFile(opened, calcFile));
    // Keys of one bucket come back in the opposite order (each is inserted at its bucket's front).
    EXPECT_THAT(opened.links.Keys(), ::testing::UnorderedElementsAreArray(calc.links.Keys()));
    EXPECT_EQ(opened.closingKey, calc.closingKey);
    opened.links.ForEach([&](const std::string& key, const CChainLink& link) {
        EXPECT_EQ(link.name, calc.links.Find(key)->name);
        EXPECT_EQ(link.valid, 1) << link.name;
        EXPECT_NE(link.hostRef, 0) << link.name;
    });
    ShowMessages(opened.Recalculate(CalcOptionsOf(TuneSettings(), 0)));
    ASSERT_EQ(opened.calculated, 1) << ::testing::PrintToString(prompts.messages);
    CChainLink again;
    opened.GetLinkView(opened.closingKey, again);
    EXPECT_NEAR(again.upperDev, closing.upperDev, 1e-9);
    EXPECT_NEAR(again.lowerDev, closing.lowerDev, 1e-9);
}

}  // namespace
}  // namespace dimchain
