#include "nimbor/api/type_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/scratch_dir.h"

namespace nimbor::api {
namespace {

struct ParseCase {
    const char* what;
    const char* text;
    bool valid;
    std::vector<double> numbers;
};

class TypeLibraryParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(TypeLibraryParsing, AcceptsDeclarationsAndRefusesAnythingElse) {
    const ParseCase& c = GetParam();
    std::string error;
    std::optional<TypeLibrary> library = ParseTypeLibrary(c.text, error);
    ASSERT_EQ(library.has_value(), c.valid) << c.what << ": " << error;
    if (!library) {
        EXPECT_FALSE(error.empty()) << c.what;
        return;
    }
    std::vector<double> numbers;
    for (const AttributeType& type : library->types) {
        numbers.push_back(type.number);
    }
    EXPECT_EQ(numbers, c.numbers) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypeLibraryParsing,
    ::testing::Values(
        ParseCase{"one type",
                  "NIMBOR ATTRIBUTE TYPES 1\ntype 146442232483 Toler_calc\n",
                  true,
                  {146442232483.0}},
        ParseCase{"CR LF, comments, blank lines",
                  "NIMBOR ATTRIBUTE TYPES 1\r\n# tags\r\n\r\ntype 1.5 A b c\r\ntype 2 B\r\n",
                  true,
                  {1.5, 2.0}},
        ParseCase{"header only", "NIMBOR ATTRIBUTE TYPES 1", true, {}},
        ParseCase{"empty file", "", false, {}},
        ParseCase{"wrong header", "NIMBOR ATTRIBUTE TYPES 2\ntype 1 A\n", false, {}},
        ParseCase{"number with junk", "NIMBOR ATTRIBUTE TYPES 1\ntype 12x A\n", false, {}},
        ParseCase{"decimal comma", "NIMBOR ATTRIBUTE TYPES 1\ntype 1,5 A\n", false, {}},
        ParseCase{"no name", "NIMBOR ATTRIBUTE TYPES 1\ntype 12\n", false, {}},
        ParseCase{"unknown line", "NIMBOR ATTRIBUTE TYPES 1\nkind 12 A\n", false, {}}));

TEST(TypeLibraryFile, TheBuildWritesTheTagTypeLibraryBesideTheLibraries) {
    std::string error;
    std::optional<TypeLibrary> library =
        LoadTypeLibrary(std::string(DIMCHAIN_RUNTIME_DIR) + "/Toler_calc.lat", error);
    ASSERT_TRUE(library.has_value()) << error;
    EXPECT_TRUE(library->Declares(146442232483.0));
    EXPECT_FALSE(library->Declares(146442232484.0));
}

// The libraries may be installed in a user's folder with Cyrillic letters.
TEST(TypeLibraryFile, IsReadFromAFolderInAnyLetters) {
    dimchain::testing::ScratchDir dir;
    const std::string folder = dir.Path().u8string() + "/Библиотеки";
    std::filesystem::create_directory(std::filesystem::u8path(folder));
    std::filesystem::copy_file(std::string(DIMCHAIN_RUNTIME_DIR) + "/Toler_calc.lat",
                               std::filesystem::u8path(folder + "/Toler_calc.lat"));
    std::string error;
    std::optional<TypeLibrary> library = LoadTypeLibrary(folder + "/Toler_calc.lat", error);
    ASSERT_TRUE(library.has_value()) << error;
    EXPECT_TRUE(library->Declares(146442232483.0));
}

TEST(TypeLibraryFile, AMissingFileIsNoLibrary) {
    std::string error;
    EXPECT_FALSE(LoadTypeLibrary("/nonexistent/dir/Toler_calc.lat", error).has_value());
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace nimbor::api
