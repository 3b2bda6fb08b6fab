// Saving a calculation and opening it again on the drawing its links were tagged in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/messages.h"
#include "files/calc_file_io.h"
#include "host/add_link.h"
#include "host/calc_settings.h"
#include "host/host_messages.h"
#include "host/link_tags.h"
#include "tests/host/drawing_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scratch_dir.h"

namespace dimchain {
namespace {

using testing::ReadFileBytes;
using testing::ScratchDir;
using testing::WriteFileBytes;

constexpr int kAuto = nimbor::kTextAutoNominal, kField = nimbor::kTextToleranceField;

class CalcFileLoadTest : public testing::DrawingTest {
protected:
    CalcFileLoadTest() {
        a = AddDimension(0, 30, 20, Lines(kAuto | kField, {"h7"}));
        b = AddDimension(10, 30, 10, Lines(kAuto | kField, {"H7"}));
        z = AddDimension(0, 10, 10, Lines(kAuto, {}));
        Pick({a, b});
        Pick({z}, 1);
    }

    ScratchDir dir;
    int a, b, z;
};

TEST_F(CalcFileLoadTest, SavedCalculationOpensAgainWithItsKeysNamesAndClosingLink) {
    const std::string path = dir.File("shaft.clc");
    ASSERT_TRUE(SaveToFile(calc, path));
    CChainCalc opened;
    ASSERT_TRUE(LoadFromFile(opened, path));
    EXPECT_EQ(opened.title, "shaft.clc");
    EXPECT_EQ(opened.closingKey, calc.closingKey);
    // Keys of one bucket come back in the opposite order (each is inserted at its bucket's front).
    EXPECT_THAT(opened.links.Keys(), ::testing::UnorderedElementsAreArray(calc.links.Keys()));
    calc.links.ForEach([&](const std::string& key, const CChainLink& link) {
        const CChainLink& back = *opened.links.Find(key);
        EXPECT_EQ(back.name, link.name);
        EXPECT_EQ(back.hostRef, link.hostRef);
        EXPECT_EQ(back.quality, link.quality);
        EXPECT_EQ(back.upperDev, link.upperDev);
        EXPECT_EQ(back.fixedMask, 0u);
    });
    EXPECT_EQ(opened.modified, 0);
    EXPECT_EQ(opened.hasUserValues, 0);
    EXPECT_EQ(opened.calculated, 0);
    EXPECT_TRUE(opened.docPath.empty());
    ShowMessages(opened.Recalculate(CalcOptionsOf(TuneSettings(), 0)));
    EXPECT_EQ(opened.calculated, 1);
}

TEST_F(CalcFileLoadTest, FixedValuesSurviveTheReadingFromTheDrawing) {
    const std::string keyA = TagOf(a);
    const std::string path = dir.File("fixed.clc");
    WriteFileBytes(path, "[CHAIN]\n" + keyA + "  = Вал , 31.5, #, 0.2, -0.1\n" + TagOf(b) +
                             "=A2, #, js7, #, #\n[ENCLOSER]\n_=" + TagOf(z) +
                             "  \n[OTHER]\nLAST_INDEX=7\n");
    CChainCalc opened;
    ASSERT_TRUE(LoadFromFile(opened, path));
    const CChainLink& la = *opened.links.Find(keyA);
    EXPECT_EQ(la.name, "Вал");
    EXPECT_EQ(la.nominal, 31.5);
    EXPECT_EQ(la.upperDev, 0.2);
    EXPECT_EQ(la.lowerDev, -0.1);
    EXPECT_EQ(la.quality, "");  // the drawing's h7 does not replace fixed deviations
    EXPECT_EQ(la.objectKind, kKindLinearDimension);
    const CChainLink& lb = *opened.links.Find(TagOf(b));
    EXPECT_EQ(lb.quality, "js7");
    EXPECT_DOUBLE_EQ(lb.upperDev, 0.010);  // js7 over 18 up to 30: IT7 = 21, odd, taken as 20
    EXPECT_EQ(opened.closingKey, TagOf(z));
    EXPECT_EQ(opened.lastIndex, 7);
    EXPECT_EQ(opened.hasUserValues, 1);
    EXPECT_EQ(opened.links.Size(), 2u);
    EXPECT_TRUE(opened.solver.closingKey.empty());  // the closing link has no line of its own
}

TEST_F(CalcFileLoadTest, LinkWhoseObjectIsGoneStaysNotValid) {
    const std::string path = dir.File("gone.clc");
    ASSERT_TRUE(SaveToFile(calc, path));
    const std::string keyB = TagOf(b);
    drawing->RemoveObject(b);
    CChainCalc opened;
    ASSERT_TRUE(LoadFromFile(opened, path));
    EXPECT_EQ(opened.links.Find(keyB)->valid, 0);
    EXPECT_EQ(opened.links.Find(keyB)->hostRef, 0);
    EXPECT_EQ(opened.solver.links.Find(keyB), nullptr);
    ShowMessages(opened.Recalculate(CalcOptionsOf(TuneSettings(), 0)));
    EXPECT_EQ(opened.calculated, 0);
}

// A dimension turned across the chain since the file was saved is removed as the file is opened,
// with the direction message once for every link the opening removes.
TEST_F(CalcFileLoadTest, DimensionTurnedAcrossTheChainIsRemovedWithAMessage) {
    const std::string path = dir.File("turned.clc");
    ASSERT_TRUE(SaveToFile(calc, path));
    auto turned = nimbor::model::DimensionOf(drawing->FindObject(b)->geometry);
    turned.rotationDeg = 90.0;
    turned.extensionOrigin2.y = turned.extensionOrigin1.y + 20.0;
    ASSERT_TRUE(drawing->SetGeometry(b, turned));
    prompts.messages.clear();
    CChainCalc opened;
    ASSERT_TRUE(LoadFromFile(opened, path));
    const size_t removed = calc.links.Size() - opened.links.Size();
    EXPECT_GE(removed, 1u);
    EXPECT_EQ(prompts.messages, std::vector<std::string>(removed, msg::kDirectionMismatch));
}

// A damaged line keeps its link as the file has it (not valid, its line written back unchanged),
// and the lines after it are read. A number without a finite value damages its line: read as 0,
// the link would silently change the closing link.
TEST_F(CalcFileLoadTest, DamagedLineKeepsItsLinkAndTheLinesAfterItAreRead) {
    const std::pair<const char*, std::string> damagedLines[] = {
        {"three fields", "A2, #, #"},
        {"nominal beyond the range", "A2, 1e999, #, #, #"},
        {"nominal of 100,000 digits", "A2, " + std::string(100000, '9') + ", #, #, #"},
        {"infinite deviation", "A2, #, #, inf, -0.1"},
        {"deviation not a number", "A2, #, #, 0.1, nan"},
    };
    for (const auto& [what, line] : damagedLines) {
        SCOPED_TRACE(what);
        prompts.messages.clear();
        const std::string path = dir.File("damaged.clc");
        WriteFileBytes(path, "[CHAIN]\n" + TagOf(a) + "=A1, #, #, #, #\n" + TagOf(b) + "=" + line +
                                 "\n" + TagOf(z) + "=A3, #, #, #, #\n[ENCLOSER]\n_=" + TagOf(z) +
                                 "\n[OTHER]\nLAST_INDEX=3\n");
        CChainCalc opened;
        EXPECT_TRUE(LoadFromFile(opened, path));
        ASSERT_TRUE(opened.links.Contains(TagOf(b)));
        EXPECT_EQ(opened.links.Find(TagOf(b))->valid, 0);
        EXPECT_EQ(opened.links.Find(TagOf(b))->name, "A2");
        ASSERT_TRUE(opened.links.Contains(TagOf(z)));
        EXPECT_EQ(opened.links.Find(TagOf(z))->valid, 1);
        EXPECT_EQ(opened.lastIndex, 3);
        EXPECT_EQ(prompts.messages,
                  std::vector<std::string>{std::string(msg::kCalcFileDamaged) + path +
                                           msg::kCalcFileDamagedLine + TagOf(b)});
        ShowMessages(opened.Recalculate(CalcOptionsOf(TuneSettings(), 1)));
        EXPECT_EQ(opened.calculated, 0);  // the chain lacks the damaged link

        // Reading it again from the drawing does not give it values the file may have fixed.
        RefreshFromDrawing(opened);
        EXPECT_EQ(opened.links.Find(TagOf(b))->valid, 0);
        const std::string copy = dir.File("copy.clc");
        ASSERT_TRUE(SaveToFile(opened, copy));
        const std::string saved = ReadFileBytes(copy);
        EXPECT_NE(saved.find("\n" + TagOf(b) + "=" + line + "\n"), std::string::npos);
        EXPECT_NE(saved.find("\n" + TagOf(z) + "=A3, #, #, #, #\n"), std::string::npos);
    }
}

// Hand-edited files: values are taken as the platform reads them (blanks around them and one
// pair of enclosing quotes dropped), comment lines are no links, and each line has its own
// encoding.
TEST_F(CalcFileLoadTest, HandEditedLinesReadAsThePlatformReadsThem) {
    struct Case {
        const char* what;
        std::string lineOfA;
        std::string nameOfA;
    };
    const Case cases[] = {
        {"double quotes", "\"Вал, #, js7, #, #\"", "Вал"},
        {"single quotes", " 'Вал, #, js7, #, #' ", "Вал"},
        {"blanks", "   Вал, #, js7, #, #   ", "Вал"},
        {"windows-1251 line among utf-8 lines", "\xC2\xE0\xEB, #, js7, #, #", "Вал"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.File("edited.clc");
        WriteFileBytes(path, "[CHAIN]\n; old: " + TagOf(b) + "=Старое, #, #, #, #\n" + TagOf(a) +
                                 "=" + c.lineOfA + "\n" + TagOf(b) + "=Шайба, #, #, #, #\n" +
                                 TagOf(z) + "=A3, #, #, #, #\n[ENCLOSER]\n_ =  " + TagOf(z) +
                                 "\n[OTHER]\nLAST_INDEX=3\n");
        CChainCalc opened;
        ASSERT_TRUE(LoadFromFile(opened, path));
        EXPECT_EQ(opened.links.Size(), 3u);
        const CChainLink& la = *opened.links.Find(TagOf(a));
        EXPECT_EQ(la.name, c.nameOfA);
        EXPECT_EQ(la.quality, "js7");
        EXPECT_EQ(la.fixedMask, kFixedQuality);
        EXPECT_EQ(opened.links.Find(TagOf(b))->name, "Шайба");
        EXPECT_EQ(opened.closingKey, TagOf(z));
        ShowMessages(opened.Recalculate(CalcOptionsOf(TuneSettings(), 0)));
        EXPECT_EQ(opened.calculated, 1) << ::testing::PrintToString(prompts.messages);
    }
}

// A file that is no text (UTF-16, binary data) is no calculation: it opens with a message naming
// it, not as an empty calculation.
TEST_F(CalcFileLoadTest, FileThatIsNoTextIsRefusedByName) {
    using namespace std::string_literals;
    const std::pair<const char*, std::string> files[] = {
        {"utf-16", "\xFF\xFE[\0C\0H\0A\0I\0N\0]\0\r\0\n\0"s},
        {"binary",
         "\x7F"
         "ELF\x02\x01\x01\0\0\0[CHAIN]\nk=A1, #, #, #, #\n"s},
    };
    for (const auto& [what, bytes] : files) {
        SCOPED_TRACE(what);
        prompts.messages.clear();
        const std::string path = dir.File("other.clc");
        WriteFileBytes(path, bytes);
        CChainCalc opened;
        EXPECT_FALSE(LoadFromFile(opened, path));
        EXPECT_TRUE(opened.links.Empty());
        EXPECT_EQ(prompts.messages, std::vector<std::string>{msg::kCalcFileNotText + path});
    }
}

// A fixed deviation keeps the file's value when the other one comes from the drawing, and stays
// marked fixed, so that a save writes the file's value again.
TEST_F(CalcFileLoadTest, SingleFixedDeviationKeepsTheFilesValue) {
    struct Case {
        const char* what;
        std::string line;
        double upper, lower;  // a is h7 in the drawing: 0 and -0.021 at 25
        uint32_t mask;
        std::string saved;
    };
    const Case cases[] = {
        {"lower fixed", "Вал,25,#,#,-0.005", 0.0, -0.005, kFixedNominal | kFixedLowerDev,
         "Вал, 25.000000, #, #, -0.005000"},
        {"upper fixed", "Вал, #, #, 0.013, #", 0.013, -0.021, kFixedUpperDev,
         "Вал, #, #, 0.013000, #"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.File("fixed.clc");
        WriteFileBytes(path, "[CHAIN]\n" + TagOf(a) + "=" + c.line + "\n");
        CChainCalc opened;
        ASSERT_TRUE(LoadFromFile(opened, path));
        const CChainLink& la = *opened.links.Find(TagOf(a));
        EXPECT_DOUBLE_EQ(la.upperDev, c.upper);
        EXPECT_DOUBLE_EQ(la.lowerDev, c.lower);
        EXPECT_DOUBLE_EQ(la.tolerance, c.upper - c.lower);
        EXPECT_EQ(la.fixedMask, c.mask);
        ASSERT_TRUE(SaveToFile(opened, path));
        EXPECT_NE(ReadFileBytes(path).find(TagOf(a) + "=" + c.saved + "\n"), std::string::npos);
    }
}

// The name counter of a file: a number out of range reads as the largest index the names use.
TEST_F(CalcFileLoadTest, NameCounterOutOfRangeReadsAsTheLargestIndexInUse) {
    const std::pair<std::string, int> cases[] = {
        {"99999999999", 17}, {"-5", 17}, {" 12 ", 12},
        {"12abc", 12},       {"abc", 0}, {"2147483647", 2147483647},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        const std::string path = dir.File("counter.clc");
        WriteFileBytes(path, "[CHAIN]\n" + TagOf(a) + "=A17, #, #, #, #\n" + TagOf(b) +
                                 "=A170x, #, #, #, #\nfree=A9, #, #, #, #\n[OTHER]\nLAST_INDEX=" +
                                 text + "\n");
        CChainCalc opened;
        ASSERT_TRUE(LoadFromFile(opened, path));
        EXPECT_EQ(opened.lastIndex, expected);
    }
}

TEST_F(CalcFileLoadTest, MissingFileGivesAnEmptyCalculationTitledWithItsName) {
    CChainCalc opened;
    EXPECT_TRUE(LoadFromFile(opened, dir.File("none.clc")));
    EXPECT_TRUE(opened.links.Empty());
    EXPECT_EQ(opened.title, "none.clc");
}

TEST_F(CalcFileLoadTest, WithoutActiveDrawingNothingIsRead) {
    const std::string path = dir.File("shaft.clc");
    ASSERT_TRUE(SaveToFile(calc, path));
    context.Session().Close(drawing->Reference());
    CChainCalc opened;
    EXPECT_FALSE(LoadFromFile(opened, path));
    EXPECT_TRUE(opened.links.Empty());
    EXPECT_TRUE(opened.title.empty());
    EXPECT_EQ(hostMessages.size(), 1u);
}

TEST_F(CalcFileLoadTest, RefreshReadsTheChainAgainAndDropsDeletedObjects) {
    const std::string keyB = TagOf(b);
    drawing->RemoveObject(b);
    calc.hasUserValues = 1;
    calc.modified = 0;
    RefreshFromDrawing(calc);
    EXPECT_EQ(calc.links.Find(keyB)->valid, 0);
    EXPECT_EQ(calc.links.Find(keyB)->hostRef, 0);
    EXPECT_EQ(calc.links.Find(TagOf(a))->hostRef, a);
    EXPECT_EQ(calc.modified, 1);
    EXPECT_EQ(calc.solver.links.Find(keyB), nullptr);
    EXPECT_EQ(calc.closingKey, TagOf(z));
    EXPECT_EQ(calc.solver.closingKey, TagOf(z));
}

}  // namespace
}  // namespace dimchain
