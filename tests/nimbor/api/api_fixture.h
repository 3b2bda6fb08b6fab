// A host with one open drawing, the way a library meets it, and helpers that make the calls the
// library makes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nimbor/api/application.h"
#include "nimbor/api/host_context.h"
#include "nimbor/api/scripted_driver.h"
#include "tests/support/object_tags.h"
#include "tests/support/scratch_dir.h"

namespace nimbor::api::testing {

using dimchain::testing::kTagType;

class ApiTest : public ::testing::Test {
protected:
    ApiTest();
    ~ApiTest() override;

    // A text line per text (one item each), with `flags`.
    static model::DimTextLines Lines(int flags, const std::vector<std::string>& texts);
    int AddSegment(double x1, double y1, double x2, double y2);
    int AddDimension(model::Point origin1, model::Point origin2, double rotationDeg,
                     const model::DimTextLines& text);
    // The file name of a type library in a private directory, written with `content`.
    std::string WriteTypeLibrary(const std::string& content);
    std::string TagTypeLibrary();

    // Tags the object with `key` the way the library does: cell, array, row, attribute.
    int TagObject(int objectRef, const std::string& key);
    // Finds the object tagged with `key` by iterating every tag; 0 when none.
    int FindTaggedObject(const std::string& key);
    // The key of the object's first tag, or "" without a tag.
    std::string ReadObjectTag(int objectRef);
    // The text lines of a dimension as the library reads them.
    std::vector<std::string> ReadDimensionLines(int objectRef, int& flags, bool& asLines);

    HostContext context;
    Application app{context};
    ScriptedDriver driver;
    std::shared_ptr<model::Drawing> drawing;
    std::vector<std::string> messages;
    dimchain::testing::ScratchDir scratch;
    std::string tempDir = scratch.Path().string();
};

}  // namespace nimbor::api::testing
