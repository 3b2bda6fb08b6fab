#include "nimbor/app/logic/app_options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace nimbor::app {
namespace {

using Args = std::vector<std::string>;

TEST(AppOptionsTest, WindowFreeCommandsAreToldApartByTheirFirstWord) {
    const std::vector<std::pair<Args, bool>> cases = {
        {{"fit", "H7", "20"}, true},
        {{"info", "a.dxf"}, true},
        {{"--help"}, true},
        {{"help"}, true},
        {{}, false},
        {{"a.dxf"}, false},
        {{"--library", "fit"}, false},
        {{"x.dxf", "info"}, false},
    };
    for (const auto& [args, windowFree] : cases) {
        EXPECT_EQ(IsWindowFreeCommand(args), windowFree) << (args.empty() ? "" : args[0]);
    }
}

TEST(AppOptionsTest, LibrariesDrawingsAndTheScriptAreCollectedInOrder) {
    const AppOptions options =
        ParseAppOptions({"a.dxf", "--library", "one.so", "--script", "s.txt", "--library", "two.so",
                         "b.dxf", "--", "--odd-name.dxf"});
    ASSERT_TRUE(options.ok) << options.error;
    EXPECT_EQ(options.libraries, (Args{"one.so", "two.so"}));
    EXPECT_EQ(options.drawings, (Args{"a.dxf", "b.dxf", "--odd-name.dxf"}));
    EXPECT_EQ(options.script, "s.txt");
}

TEST(AppOptionsTest, MissingValuesAndUnknownOptionsAreRefused) {
    const std::vector<std::pair<Args, std::string>> cases = {
        {{"--library"}, "после --library нужно имя файла"},
        {{"a.dxf", "--script"}, "после --script нужно имя файла"},
        {{"--library", ""}, "после --library нужно имя файла"},
        {{"--zoom", "2"}, "неизвестный параметр --zoom"},
    };
    for (const auto& [args, error] : cases) {
        const AppOptions options = ParseAppOptions(args);
        EXPECT_FALSE(options.ok) << error;
        EXPECT_EQ(options.error, error);
    }
}

TEST(AppOptionsTest, TheOwnLibraryBesideTheProgramIsTheDefaultOnlyWhenItExists) {
    char pattern[] = "/tmp/nimbor-options-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    EXPECT_TRUE(LibrariesToLoad(AppOptions{}, dir).empty());
    std::ofstream(dir + "/" + kDefaultLibraryFile) << "";
    EXPECT_EQ(LibrariesToLoad(AppOptions{}, dir), (Args{dir + "/libdimchain.so"}));
    AppOptions given;
    given.libraries = {"/elsewhere/x.so"};
    EXPECT_EQ(LibrariesToLoad(given, dir), (Args{"/elsewhere/x.so"}));
    std::remove((dir + "/" + kDefaultLibraryFile).c_str());
    rmdir(dir.c_str());
}

}  // namespace
}  // namespace nimbor::app
