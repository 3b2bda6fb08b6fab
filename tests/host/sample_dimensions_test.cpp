// Every linear dimension of the real drawings, picked through the host and read by the library,
// gets the nominal its author sees: the length measured from the DXF groups themselves
// (rotated: the projection of the extension-line origins on the rotation; aligned: their
// distance), or the number its text gives in place of the measurement.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "host/picking.h"
#include "nimbor/model/dxf_binding.h"
#include "tests/host/drawing_fixture.h"

namespace dimchain {
namespace {

using testing::DrawingTest;

// One DIMENSION record of the file's ENTITIES section: its first value of every code.
using Groups = std::map<int, std::string>;

// The DIMENSION records of the ENTITIES section, split from the raw lines without the reader.
std::vector<Groups> EntityDimensions(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<Groups> dimensions;
    std::string codeLine;
    std::string value;
    bool inEntities = false;
    bool inDimension = false;
    std::string previousValue;
    while (std::getline(in, codeLine) && std::getline(in, value)) {
        if (!value.empty() && value.back() == '\r') {
            value.pop_back();
        }
        const int code = std::stoi(codeLine);
        if (code == 0) {
            inDimension = inEntities && value == "DIMENSION";
            if (inDimension) {
                dimensions.emplace_back();
            }
            if (value == "ENDSEC") {
                inEntities = false;
            }
        } else if (code == 2 && previousValue == "SECTION") {
            inEntities = value == "ENTITIES";
        } else if (inDimension) {
            dimensions.back().emplace(code, value);  // the first value of a code counts
        }
        previousValue = value;
    }
    return dimensions;
}

double Real(const Groups& groups, int code) {
    const auto it = groups.find(code);
    return it == groups.end() ? 0.0 : std::stod(it->second);
}

// The first decimal number of a text, skipping %% specials and \X...; codes.
std::optional<double> FirstNumber(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "%%") == 0) {
            i += 2;
        } else if (text[i] == '\\') {
            const size_t end = text.find(';', i);
            i = end == std::string::npos ? text.size() : end;
        } else if (std::isdigit(static_cast<unsigned char>(text[i]))) {
            return std::stod(text.substr(i));
        }
    }
    return std::nullopt;
}

struct Expected {
    double nominal;
    std::string how;
};

// Linear dimensions only (type 0 rotated, 1 aligned); nullopt for the others.
std::optional<Expected> ExpectedNominal(const Groups& d) {
    const int type = static_cast<int>(Real(d, 70)) & 0x0F;
    if (type > 1) {
        return std::nullopt;
    }
    const auto text = d.find(1);
    if (text != d.end() && !text->second.empty() && text->second.find("<>") == std::string::npos) {
        if (const std::optional<double> number = FirstNumber(text->second)) {
            return Expected{*number, "text " + text->second};
        }
    }
    const double dx = Real(d, 14) - Real(d, 13);
    const double dy = Real(d, 24) - Real(d, 23);
    if (type == 1) {
        return Expected{std::hypot(dx, dy), "aligned"};
    }
    const double a = Real(d, 50) * M_PI / 180.0;
    return Expected{std::fabs(dx * std::cos(a) + dy * std::sin(a)),
                    "rotated " + std::to_string(Real(d, 50))};
}

class SampleDimensions : public DrawingTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SampleDimensions, PickedDimensionsGiveTheNominalTheirAuthorSees) {
    const std::string path = std::string(DIMCHAIN_SAMPLES_DIR) + "/" + GetParam();
    std::string error;
    ASSERT_TRUE(nimbor::model::LoadDxfDrawing(*drawing, path, error)) << error;
    std::vector<int> refs;
    for (const nimbor::model::DrawingObject& object : drawing->Objects()) {
        if (object.kind == nimbor::model::ObjectKind::kLinearDimension) {
            refs.push_back(object.ref);
        }
    }
    std::vector<Expected> expected;
    for (const Groups& groups : EntityDimensions(path)) {
        if (std::optional<Expected> e = ExpectedNominal(groups)) {
            expected.push_back(*e);
        }
    }
    ASSERT_EQ(refs.size(), expected.size());
    ASSERT_FALSE(refs.empty());
    for (size_t i = 0; i < refs.size(); ++i) {
        Pick({refs[i]});
        const CChainLink* link = nullptr;
        std::string key;
        calc.links.ForEach([&](const std::string& k, const CChainLink& l) {
            link = &l;
            key = k;
        });
        ASSERT_NE(link, nullptr) << "dimension " << i << " not picked";
        EXPECT_EQ(link->hostRef, refs[i]) << "dimension " << i << ": another object was picked";
        EXPECT_NEAR(std::fabs(link->nominal), expected[i].nominal, 1e-6)
            << "dimension " << i << " (" << expected[i].how << ")";
        calc.RemoveLink(key);
    }
}

// qcad-example01: the frozen layer "construction" holds 100 mm lines under the extension lines
// of the dimensions; a click on the extension line of the "31.83" dimension means that dimension.
TEST_F(DrawingTest, ObjectsOnAFrozenLayerAreNeverPicked) {
    const std::string path = std::string(DIMCHAIN_SAMPLES_DIR) + "/qcad-example01.dxf";
    std::string error;
    ASSERT_TRUE(nimbor::model::LoadDxfDrawing(*drawing, path, error)) << error;
    const nimbor::model::DrawingObject* dimension = nullptr;
    for (const nimbor::model::DrawingObject& object : drawing->Objects()) {
        const auto* dim = nimbor::model::DimensionIf(object.geometry);
        if (dim != nullptr && std::fabs(dim->extensionOrigin2.x - 31.8277) < 1e-3 &&
            std::fabs(dim->extensionOrigin2.y - 48.83) < 1e-3 && dim->rotationDeg == 0) {
            dimension = &object;
        }
    }
    ASSERT_NE(dimension, nullptr);
    const auto& dim = nimbor::model::DimensionOf(dimension->geometry);
    // Beside the middle of the second extension line, which runs up from its origin at
    // x = 31.8277; the construction line at x = 31.83 is nearer to the click.
    const double x = dim.extensionOrigin2.x + 0.0125;
    const double y = (dim.extensionOrigin2.y + dim.dimensionLinePoint.y) / 2;
    ASSERT_GT(std::fabs(dim.dimensionLinePoint.y - dim.extensionOrigin2.y), 2.0);
    driver.QueuePoint(x, y);
    driver.QueueEnd();
    PickLinks(calc, 0);
    EXPECT_EQ(LinkOf(dimension->ref).objectKind, kKindLinearDimension);
    EXPECT_NEAR(std::fabs(LinkOf(dimension->ref).nominal), 31.83, 0.01);
}

INSTANTIATE_TEST_SUITE_P(All, SampleDimensions,
                         ::testing::Values("qcad-example01.dxf", "qcad-30x30mm.dxf",
                                           "dxflib-dimension.dxf", "librecad-dim_sample.dxf",
                                           "ezdxf-uncommon.dxf", "ezdxf-duplicate_handles.dxf",
                                           "ezdxf-dimension_in_block.dxf"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name;
                             for (const char* c = info.param; *c && *c != '.'; ++c) {
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace dimchain
