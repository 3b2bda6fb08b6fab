// The automation calls a library makes to tag objects and rewrite dimension texts, and the
// helpers the binding's tests share.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/nimbor_api.h"
#include "nimbor/model/drawing.h"
#include "tests/support/file_bytes.h"
#include "tests/support/object_tags.h"
#include "tests/support/scratch_dir.h"

namespace nimbor::model::testing {

using dimchain::testing::kTagType;
using dimchain::testing::ReadFileBytes;
using dimchain::testing::ScratchDir;
using dimchain::testing::WriteFileBytes;

std::string TagTypeLibrary();

// Attaches a tag holding `key` with the type library the automation library installs.
int TagObject(IApplication& app, int objectRef, const std::string& key);
// Every key tagged on the object, in attribute order.
std::vector<std::string> ObjectTags(IApplication& app, int objectRef);

struct DimensionText {
    int flags = 0;
    bool asLines = false;
    std::vector<std::string> lines;
};
DimensionText ReadDimensionText(IApplication& app, int objectRef);
// Rewrites the dimension's text lines through linear dimension parameters, as write-back does.
void WriteDimensionText(IApplication& app, int objectRef, int flags,
                        const std::vector<std::string>& lines);

// Objects by kind.
std::map<ObjectKind, int> CountKinds(const Drawing& drawing);
// The objects of one kind in document order.
std::vector<const DrawingObject*> ObjectsOf(const Drawing& drawing, ObjectKind kind);

}  // namespace nimbor::model::testing
