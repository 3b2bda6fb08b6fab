// Changing a drawing: values, groups, XDATA, application registration, handles and saving.
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <csignal>
#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>

#include "dxf_fixture.h"
#include "dxf_test_support.h"
#include "nimbor/dxf/dxf_document.h"
#include "tests/support/platform_marks.h"

namespace nimbor::dxf {
namespace {

using testing::FixtureDrawing;
using testing::ParseOrFail;
using testing::RecordOf;

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    if (at == std::string::npos) {
        throw std::runtime_error("fixture lacks: " + from);
    }
    return text.replace(at, from.size(), to);
}

class DxfEditTest : public ::testing::Test {
protected:
    std::unique_ptr<Document> doc = ParseOrFail(FixtureDrawing());
    RecordId line = doc->Entities()[0];
    RecordId dimension = doc->Entities()[1];
};

TEST_F(DxfEditTest, ReplacingAValueRewritesOnlyThatValueLine) {
    doc->SetDouble(line, 10, 3.0);
    doc->SetInteger(dimension, 70, 1);  // keeps the padded width of "    33"
    std::string expected = Replaced(FixtureDrawing(), " 10\n1.5\n", " 10\n3.0\n");
    expected = Replaced(expected, " 70\n    33\n", " 70\n     1\n");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->Serialize(), expected);
}

TEST_F(DxfEditTest, MissingGroupIsInsertedAtTheEndOfItsSubclass) {
    RecordId other = doc->Entities()[2];
    doc->SetValue(line, 62, "1");
    EXPECT_TRUE(doc->SetValueInSubclass(dimension, "AcDbDimension", 42, "10.0"));
    EXPECT_FALSE(doc->SetValueInSubclass(dimension, "AcDbNoSuchClass", 42, "1"));
    std::string expected =
        Replaced(FixtureDrawing(), " 21\n-7\n 31\n0.0\n", " 21\n-7\n 31\n0.0\n 62\n1\n");
    expected = Replaced(expected, "<>\n100\nAcDbAligned", "<>\n 42\n10.0\n100\nAcDbAligned");
    std::string saved = doc->Serialize();
    EXPECT_EQ(saved, expected);
    auto reread = ParseOrFail(saved);
    EXPECT_EQ(reread->Double(reread->Entities()[1], 42), 10.0);
    EXPECT_EQ(reread->Type(other), "LINE");
}

TEST_F(DxfEditTest, TextIsEncodedToTheFileCodePage) {
    struct Case {
        std::string utf8;
        std::string file_bytes;
    };
    const Case cases[] = {
        {"Размер", "\xD0\xE0\xE7\xEC\xE5\xF0"},
        {"中 <>", "\\U+4E2D <>"},                  // not in Windows-1251
        {"a\nb", "a^Jb"},                          // a line feed must not split the value line
        {"\xF0\x9F\x99\x82", "\\U+D83D\\U+DE42"},  // outside the basic plane: a surrogate pair
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file_bytes);
        doc->SetValue(dimension, 1, c.utf8);
        EXPECT_EQ(doc->RawValue(dimension, *doc->Find(dimension, 1)), c.file_bytes);
        auto reread = ParseOrFail(doc->Serialize());
        std::string expected = c.utf8 == "a\nb" ? "a^Jb" : c.utf8;
        EXPECT_EQ(reread->Value(reread->Entities()[1], 1), expected);
        EXPECT_EQ(reread->Entities().size(), 3u);
    }
}

TEST_F(DxfEditTest, InsertRemoveAndReplaceGroups) {
    size_t count = doc->GroupCount(line);
    doc->InsertGroups(line, 1, {{999, "note"}});
    EXPECT_EQ(doc->GroupCount(line), count + 1);
    EXPECT_EQ(doc->CodeAt(line, 1), 999);
    EXPECT_EQ(doc->RemoveCode(line, 999), 1u);
    EXPECT_EQ(doc->Serialize(), FixtureDrawing());

    EXPECT_THROW(doc->RemoveGroups(line, 0, 1), std::out_of_range);
    EXPECT_THROW(doc->InsertGroups(line, count + 1, {{8, "0"}}), std::out_of_range);

    doc->ReplaceGroups(line, {{5, "2A"},
                              {8, "WALLS"},
                              Group::Real(10, 0.5),
                              Group::Real(20, 1),
                              Group::Real(11, 2),
                              Group::Real(21, 3)});
    auto reread = ParseOrFail(doc->Serialize());
    RecordId same = reread->Entities()[0];
    EXPECT_EQ(reread->Value(same, 8), "WALLS");
    auto end = reread->Point(same, 11);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->x, 2.0);
    EXPECT_EQ(end->z, 0.0);
    EXPECT_EQ(reread->GroupCount(same), 7u);
}

TEST_F(DxfEditTest, SetPointReplacesCoordinatesAndAddsAMissingZ) {
    doc->SetPoint(line, 10, {-4.25, 1e-3, 8}, true);
    doc->SetPoint(dimension, 11, {1, 2, 0}, false);
    auto reread = ParseOrFail(doc->Serialize());
    auto start = reread->Point(reread->Entities()[0], 10);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->x, -4.25);
    EXPECT_EQ(start->y, 1e-3);
    EXPECT_EQ(start->z, 8.0);
    auto text = reread->Point(reread->Entities()[1], 11);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->y, 2.0);
}

TEST_F(DxfEditTest, XDataUnderANewApplicationRegistersItInTheAppIdTable) {
    std::string error;
    ASSERT_TRUE(doc->SetXData(line, "DIMCHAIN", {{1000, "key-1"}, Group::Integer(1070, 7)}, &error))
        << error;
    std::string expected =
        Replaced(FixtureDrawing(), "  9\n$HANDSEED\n  5\n30\n", "  9\n$HANDSEED\n  5\n31\n");
    expected =
        Replaced(expected, "AcDbSymbolTable\n 70\n     1\n", "AcDbSymbolTable\n 70\n     2\n");
    expected = Replaced(expected, " 70\n     0\n  0\nENDTAB\n",
                        " 70\n     0\n  0\nAPPID\n  5\n30\n330\n9\n100\nAcDbSymbolTableRecord\n"
                        "100\nAcDbRegAppTableRecord\n  2\nDIMCHAIN\n 70\n     0\n  0\nENDTAB\n");
    expected = Replaced(expected, " 31\n0.0\n  0\nDIMENSION",
                        " 31\n0.0\n1001\nDIMCHAIN\n1000\nkey-1\n1070\n7\n  0\nDIMENSION");
    EXPECT_EQ(doc->Serialize(), expected);
    EXPECT_TRUE(doc->IsAppRegistered("dimchain"));
    EXPECT_EQ(doc->Handle(doc->TableEntries("APPID").back()), "30");

    // A second application's tag and a replaced tag keep the other XDATA as it is.
    ASSERT_TRUE(doc->SetXData(dimension, "DIMCHAIN", {{1000, "key-2"}}, &error)) << error;
    ASSERT_TRUE(doc->SetXData(line, "DIMCHAIN", {{1000, "key-3"}}, &error)) << error;
    auto reread = ParseOrFail(doc->Serialize());
    EXPECT_EQ(reread->XData(reread->Entities()[0], "DIMCHAIN"),
              (std::vector<Group>{{1000, "key-3"}}));
    RecordId dim = reread->Entities()[1];
    EXPECT_EQ(reread->XData(dim, "DIMCHAIN"), (std::vector<Group>{{1000, "key-2"}}));
    EXPECT_EQ(reread->XData(dim, "ACAD")->size(), 5u);
    EXPECT_EQ(reread->TableEntries("APPID").size(), 2u);

    EXPECT_TRUE(doc->RemoveXData(line, "DIMCHAIN"));
    EXPECT_FALSE(doc->RemoveXData(line, "DIMCHAIN"));
    EXPECT_FALSE(doc->XData(line, "DIMCHAIN"));
}

TEST_F(DxfEditTest, InvalidXDataIsRefusedAndChangesNothing) {
    struct Case {
        const char* what;
        std::vector<Group> groups;
    };
    const Case cases[] = {
        {"string over 255 bytes", {{1000, std::string(256, 'k')}}},
        {"over 255 bytes once escaped",
         {{1000, std::string(130, 'a') + "中中中中中中中中中中中中中中中中中中中"}}},
        {"nested app name", {{1001, "OTHER"}}},
        {"code outside XDATA", {{8, "0"}}},
        {"unclosed brace", {{1002, "{"}, {1000, "x"}}},
        {"closing brace first", {{1002, "}"}}},
        {"integer out of range", {{1070, "70000"}}},
        {"not a number", {{1040, "abc"}}},
        {"odd binary", {{1004, "ABC"}}},
        {"bad handle", {{1005, "XYZ"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(doc->SetXData(line, "DIMCHAIN", c.groups, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(doc->IsModified());
        EXPECT_FALSE(doc->IsAppRegistered("DIMCHAIN"));
    }
    std::string error;
    EXPECT_TRUE(doc->SetXData(line, "DIMCHAIN", {{1000, std::string(255, 'k')}}, &error));
}

TEST_F(DxfEditTest, InvalidApplicationNamesAreRefused) {
    for (const char* name : {"", "A<B", "TAB\tNAME", "A/B"}) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_FALSE(doc->RegisterApp(name, &error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(doc->RegisterApp("ACAD"));  // already there: nothing to add
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(DxfEditTest, DrawingWithoutAppIdTableCannotTakeXData) {
    auto bare =
        ParseOrFail("  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n  0\nENDSEC\n  0\nEOF\n");
    std::string error;
    EXPECT_FALSE(bare->SetXData(bare->Entities()[0], "DIMCHAIN", {{1000, "k"}}, &error));
    EXPECT_NE(error.find("APPID"), std::string::npos);
    EXPECT_FALSE(bare->IsModified());
}

TEST_F(DxfEditTest, ChangedDuplicateGetsAFreshHandleAndRaisesTheSeed) {
    RecordId first = doc->Entities()[0];
    RecordId second = doc->Entities()[2];
    doc->SetDouble(second, 10, 9.0);
    EXPECT_EQ(doc->Handle(second), "30");
    EXPECT_EQ(doc->HeaderValue("$HANDSEED"), "31");
    EXPECT_EQ(doc->Handle(first), "2A");
    EXPECT_EQ(doc->FindByHandle("30"), second);
    EXPECT_EQ(doc->FindByHandle("2A"), first);
    // Later handles go on from the raised seed.
    EXPECT_EQ(doc->NewHandle(), "31");

    auto reread = ParseOrFail(doc->Serialize());
    EXPECT_FALSE(reread->HasDuplicateHandle(reread->Entities()[2]));
    EXPECT_EQ(reread->HeaderValue("$HANDSEED"), "32");
}

TEST_F(DxfEditTest, HandleSeedBelowTheUsedHandlesIsRaisedPastThem) {
    auto low =
        ParseOrFail(Replaced(FixtureDrawing(), "$HANDSEED\n  5\n30\n", "$HANDSEED\n  5\n5\n"));
    EXPECT_EQ(low->NewHandle(), "2C");
    EXPECT_EQ(low->HeaderValue("$HANDSEED"), "2D");
}

// A seed at the largest handle cannot be raised: it stays as written (it used to wrap to 0),
// and new handles are free ones below it.
TEST_F(DxfEditTest, HandleSeedAtTheLargestHandleIsKeptAndNewHandlesAreFree) {
    auto full = ParseOrFail(
        Replaced(FixtureDrawing(), "$HANDSEED\n  5\n30\n", "$HANDSEED\n  5\nFFFFFFFFFFFFFFFF\n"));
    const std::string first = full->NewHandle();
    const std::string second = full->NewHandle();
    EXPECT_EQ(first, "2C") << "after the largest handle in use";
    EXPECT_EQ(second, "2D");
    std::string error;
    ASSERT_TRUE(full->SetXData(full->Entities()[0], "NEWAPP", {{1000, "k"}}, &error)) << error;
    auto reread = ParseOrFail(full->Serialize());
    EXPECT_EQ(reread->HeaderValue("$HANDSEED"), "FFFFFFFFFFFFFFFF");
    const std::vector<RecordId> apps = reread->TableEntries("APPID");
    ASSERT_FALSE(apps.empty());
    const std::string appHandle = reread->Handle(apps.back());
    EXPECT_EQ(appHandle, "2E");
    EXPECT_FALSE(reread->HasDuplicateHandle(apps.back()));
}

TEST_F(DxfEditTest, HeaderVariablesAreReplacedOrAdded) {
    EXPECT_TRUE(doc->SetHeaderVariable("$INSUNITS", {Group::Integer(70, 6)}));
    EXPECT_TRUE(doc->SetHeaderVariable("$EXTMIN", {Group::Real(10, 0), Group::Real(20, 0)}));
    EXPECT_TRUE(doc->SetHeaderVariable("$LUPREC", {Group::Integer(70, 3)}));
    auto reread = ParseOrFail(doc->Serialize());
    EXPECT_EQ(reread->HeaderValue("$INSUNITS"), "6");
    EXPECT_EQ(reread->HeaderVariable("$EXTMIN"), (std::vector<Group>{{10, "0.0"}, {20, "0.0"}}));
    EXPECT_EQ(reread->HeaderValue("$LUPREC"), "3");
    EXPECT_EQ(reread->HeaderValue("$ACADVER"), "AC1015");
    EXPECT_EQ(reread->Entities().size(), 3u);
}

class DxfSaveTest : public DxfEditTest {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("dxf_save_test_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    size_t FilesIn(const std::filesystem::path& where) {
        size_t n = 0;
        for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(where)) {
            ++n;
        }
        return n;
    }
    std::filesystem::path dir;
};

TEST_F(DxfSaveTest, SaveReplacesTheFileAndKeepsItsMode) {
    DIMCHAIN_POSIX_ONLY("POSIX file modes");
#ifndef _WIN32
    std::string path = (dir / "drawing.dxf").string();
    {
        std::ofstream old(path);
        old << "old";
    }
    ::chmod(path.c_str(), 0640);
    doc->SetValue(line, 8, "WALLS");
    std::string error;
    ASSERT_TRUE(doc->Save(path, &error)) << error;
    EXPECT_EQ(testing::ReadFileBytes(path), doc->Serialize());
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(FilesIn(dir), 1u);

    auto opened = Document::Open(path, &error);
    ASSERT_TRUE(opened) << error;
    EXPECT_EQ(opened->Value(opened->Entities()[0], 8), "WALLS");
#endif
}

TEST_F(DxfSaveTest, WriteProtectedDrawingIsNotReplacedAndTheErrorNamesIt) {
    std::string path = (dir / "drawing.dxf").string();
    {
        std::ofstream old(path);
        old << "old";
    }
    // The read-only mark on Windows.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    doc->SetValue(line, 8, "WALLS");
    std::string error;
    EXPECT_FALSE(doc->Save(path, &error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_EQ(testing::ReadFileBytes(path), "old");
    EXPECT_EQ(FilesIn(dir), 1u);
    // Windows deletes no read-only file, the folder's removal included.
    std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
}

TEST_F(DxfSaveTest, DrawingIsSavedThroughASymbolicLink) {
    DIMCHAIN_POSIX_ONLY("symbolic links");
#ifndef _WIN32
    std::filesystem::create_directory(dir / "store");
    const std::string real = (dir / "store" / "plan.dxf").string();
    {
        std::ofstream old(real);
        old << "old";
    }
    std::filesystem::create_symlink("store/plan.dxf", dir / "drawing.dxf");
    doc->SetValue(line, 8, "WALLS");
    std::string error;
    ASSERT_TRUE(doc->Save((dir / "drawing.dxf").string(), &error)) << error;
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "drawing.dxf"));
    EXPECT_EQ(testing::ReadFileBytes(real), doc->Serialize());
#endif
}

#ifndef _WIN32
// The file size limit kills the save (SIGXFSZ) half way through writing the drawing.
void SaveKilledHalfWay(const Document& doc, const std::string& path) {
    const rlim_t half = doc.Serialize().size() / 2;
    const rlimit noCore{0, 0};
    const rlimit small{half, half};
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::signal(SIGXFSZ, SIG_DFL);
    ::setrlimit(RLIMIT_FSIZE, &small);
    std::string error;
    doc.Save(path, &error);
    std::_Exit(0);
}
#endif

TEST_F(DxfSaveTest, KilledSaveLeavesTheOldDrawingAndNothingElse) {
    DIMCHAIN_POSIX_ONLY("the file size limit (SIGXFSZ)");
#ifndef _WIN32
    std::string path = (dir / "drawing.dxf").string();
    {
        std::ofstream old(path);
        old << "old";
    }
    doc->SetValue(line, 8, "WALLS");
    EXPECT_EXIT(SaveKilledHalfWay(*doc, path), ::testing::KilledBySignal(SIGXFSZ), "");
    EXPECT_EQ(testing::ReadFileBytes(path), "old");
    EXPECT_EQ(FilesIn(dir), 1u);
#endif
}

TEST_F(DxfSaveTest, FailedSaveIsReportedAndLeavesNoTrace) {
    std::string error;
    EXPECT_FALSE(doc->Save((dir / "missing" / "drawing.dxf").string(), &error));
    EXPECT_NE(error.find("drawing.dxf"), std::string::npos);

    // A directory in the way of the target: the rename fails, the directory stays.
    std::filesystem::create_directories(dir / "taken.dxf" / "inside");
    error.clear();
    EXPECT_FALSE(doc->Save((dir / "taken.dxf").string(), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken.dxf" / "inside"));
    EXPECT_EQ(FilesIn(dir), 1u);  // the temporary file is gone
}

}  // namespace
}  // namespace nimbor::dxf
