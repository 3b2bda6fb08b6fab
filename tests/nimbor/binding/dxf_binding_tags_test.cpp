// The XDATA layout of attributes: what reads back, and what damage is skipped.
#include <gtest/gtest.h>

#include "nimbor/model/dxf_binding_tags.h"

namespace nimbor::model {
namespace {

using dxf::Group;

// Type numbers and cells are both strings of group 1000; only their place, before or inside the
// braces, tells them apart.
Group S(const std::string& value) {
    return Group::Text(1000, value);
}
// A brace counts only in group 1002. The "stray close" case has "}" as a string of group 1000
// inside an attribute, and it reads as a cell.
Group Open() {
    return Group::Text(1002, "{");
}
Group Close() {
    return Group::Text(1002, "}");
}

struct ReadCase {
    const char* what;
    std::vector<Group> groups;
    // Type number and cells of each attribute in stored order, as plain pairs that compare with
    // ==.
    std::vector<std::pair<double, std::vector<std::string>>> expected;
};

class StoredAttributeReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(StoredAttributeReading, FindsTheWellFormedAttributes) {
    std::vector<std::pair<double, std::vector<std::string>>> read;
    for (const StoredAttribute& attribute : ReadStoredAttributes(GetParam().groups)) {
        read.emplace_back(attribute.typeNumber, attribute.cells);
    }
    EXPECT_EQ(read, GetParam().expected);
}

// Damage costs only the attribute it sits in. In "unterminated before a good one" the second
// opening brace gives up type 1 and reading goes on with type 2; in "other code inside" the
// integer spoils type 1 but not type 4. "1e999" overflows a double and is dropped, while an empty
// string is kept as a cell.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredAttributeReading,
    ::testing::Values(
        ReadCase{"nothing", {}, {}},
        ReadCase{"two",
                 {S("146442232483"), Open(), S("k"), Close(), S("7.5"), Open(), Close()},
                 {{146442232483.0, {"k"}}, {7.5, {}}}},
        ReadCase{"type only", {S("1")}, {}}, ReadCase{"unterminated", {S("1"), Open(), S("a")}, {}},
        ReadCase{"unterminated before a good one",
                 {S("1"), Open(), S("2"), Open(), S("b"), Close()},
                 {{2.0, {"b"}}}},
        ReadCase{
            "no number", {S("x"), Open(), S("a"), Close(), S("3"), Open(), Close()}, {{3.0, {}}}},
        ReadCase{"infinite", {S("1e999"), Open(), Close()}, {}},
        ReadCase{"other code inside",
                 {S("1"), Open(), Group::Integer(1070, 5), Close(), S("4"), Open(), S(""), Close()},
                 {{4.0, {""}}}},
        ReadCase{"stray close", {Close(), S("5"), Open(), S("}"), Close()}, {{5.0, {"}"}}}},
        ReadCase{"brace with blanks",
                 {S(" 6 "), Group::Text(1002, " { "), Group::Text(1002, "}")},
                 {{6.0, {}}}}),
    [](const auto& info) {
        std::string name;
        for (const char* c = info.param.what; *c; ++c) {
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        }
        return name;
    });

TEST(StoredAttributeWriting, WhatIsWrittenReadsBackExactly) {
    // The numbers are compared exactly, so 0.1 and -2.5e-7 must be written with enough digits to
    // give the same double. The cells include an empty one, a brace and non-ASCII text.
    const std::vector<std::pair<double, std::vector<std::string>>> attributes = {
        {146442232483.0, {"3f2a0c1e-0000-4000-8000-000000000001"}},
        {0.1, {"a", "", "{", "Размер"}},
        {-2.5e-7, {}},
    };
    // All attributes go into one list, so reading also has to find where each ends, including the
    // last, which has no cells.
    std::vector<Group> groups;
    for (const auto& [type, cells] : attributes) {
        const std::vector<Group> one = StoredAttributeGroups(type, cells);
        groups.insert(groups.end(), one.begin(), one.end());
    }
    EXPECT_EQ(groups.front(), S("146442232483")) << "the type as the integer it is";
    std::vector<std::pair<double, std::vector<std::string>>> read;
    for (const StoredAttribute& attribute : ReadStoredAttributes(groups)) {
        read.emplace_back(attribute.typeNumber, attribute.cells);
    }
    EXPECT_EQ(read, attributes);
}

}  // namespace
}  // namespace nimbor::model
