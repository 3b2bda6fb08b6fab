#include "host/host_connection.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <fstream>

#include "host/host_link.h"
#include "nimbor/api/application.h"
#include "nimbor/api/host_context.h"
#include "res/ui_strings.h"
#include "tests/support/scratch_dir.h"
#include "tests/ui/logic/command_fixture.h"

namespace dimchain {
namespace {

using testing::RecordingPrompts;
using testing::ScratchDir;

TEST(AutomationLibraryPath, ReplacesOnlyTheExecutableFileName) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/opt/nimbor/bin/nimbor", "/opt/nimbor/bin/libNimborAPI5.so"},
        // A folder named like the program stays as it is.
        {"/opt/nimbor/nimbor", "/opt/nimbor/libNimborAPI5.so"},
        {"nimbor", "libNimborAPI5.so"},
        {"/nimbor", "/libNimborAPI5.so"},
#ifdef _WIN32
        // Windows separates with either slash.
        {"C:\\Program Files\\Nimbor\\nimbor.exe", "C:\\Program Files\\Nimbor\\libNimborAPI5.so"},
        {"C:\\Nimbor/bin\\nimbor.exe", "C:\\Nimbor/bin\\libNimborAPI5.so"},
#endif
    };
    for (const auto& [exe, expected] : cases) {
        EXPECT_EQ(AutomationLibraryPath(exe, "libNimborAPI5.so"), expected) << exe;
    }
}

TEST(ConnectHost, LoadsTheAutomationLibraryBesideTheExecutable) {
    CHostLink link;
    EXPECT_FALSE(ConnectHost(link, "/nonexistent-directory/nimbor"));
    EXPECT_FALSE(link.IsConnected());
    EXPECT_FALSE(ConnectHost(link, ""));
    ASSERT_TRUE(ConnectHost(link, std::string(DIMCHAIN_RUNTIME_DIR) + "/nimbor"));
    nimbor::IApplication* first = &link.App();
    // The connection is kept: a second call changes nothing.
    EXPECT_TRUE(ConnectHost(link, "/nonexistent-directory/nimbor"));
    EXPECT_EQ(&link.App(), first);
    // The object outlives the library's own load reference.
    EXPECT_NO_THROW(link.App().ResetHostError());
}

TEST(FileExists, CountsOnlyAMissingFileAsMissing) {
    ScratchDir scratch;
    const std::string dir = scratch.Path().string();
    const std::string file = dir + "/Toler_calc.lat";
    std::ofstream(file) << "x";
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(dir + "/missing.lat"));
    // A missing folder is no missing file.
    EXPECT_TRUE(FileExists(dir + "/no-folder/missing.lat"));
    // Nor is a path through a file.
    EXPECT_TRUE(FileExists(file + "/inner.lat"));
#ifndef _WIN32
    // A file this user may not read is there all the same.
    if (geteuid() != 0) {
        chmod(file.c_str(), 0);
        EXPECT_TRUE(FileExists(file));
        chmod(file.c_str(), 0644);
    }
#endif
}

class CheckDocument : public ::testing::Test {
protected:
    ~CheckDocument() override { link.Release(); }
    nimbor::api::HostContext context;
    nimbor::api::Application app{context};
    CHostLink link;
    RecordingPrompts prompts;
};

TEST_F(CheckDocument, AcceptsDrawingsAndFragmentsOnly) {
    link.Attach(&app);
    const std::vector<std::pair<int, bool>> cases = {{1, true},  {2, true},  {3, true},
                                                     {0, false}, {4, false}, {5, false}};
    for (const auto& [type, accepted] : cases) {
        prompts.messages.clear();
        auto drawing = context.Session().OpenDrawing("/drawings/d.dxf", type);
        EXPECT_EQ(CheckActiveDocument(link), accepted) << "type " << type;
        EXPECT_EQ(prompts.messages.size(), accepted ? 0u : 1u) << "type " << type;
        context.Session().Close(drawing->Reference());
    }
}

TEST_F(CheckDocument, ShowsTheDocumentMessageWithoutDocumentOrHost) {
    link.Attach(&app);
    EXPECT_FALSE(CheckActiveDocument(link));
    link.Release();
    EXPECT_FALSE(CheckActiveDocument(link));
    EXPECT_EQ(prompts.messages, std::vector<std::string>(2, res::kNoDrawingMessage));
}

}  // namespace
}  // namespace dimchain
