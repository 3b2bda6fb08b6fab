// Saving: an unchanged drawing byte for byte, the changes a library makes written back and read
// again, and every save that cannot be done refused with the file left as it was.
#include <gtest/gtest.h>

#include "binding_fixture.h"
#include "host_calls.h"
#include "nimbor/api/application.h"
#include "nimbor/api/host_error.h"
#include "nimbor/dxf/dxf_document.h"
#include "nimbor/model/dxf_binding.h"
#include "nimbor/model/dxf_binding_dimstyle.h"

namespace nimbor::model::testing {
namespace {

// The flags tell how the text lines below are to be read: a tolerance field after the nominal,
// then two deviations. kTextDeviationsAlt goes with the XDATA mark under kLibraryDeviationsApp;
// lines written without it, as at the end of SaveLegacyMark, leave the dimension unmarked.
constexpr int kWrittenFlags = kTextToleranceField | kTextDeviations | kTextDeviationsAlt;
// The order is fixed: nominal, field, upper deviation, lower deviation. Saved, the four become
// "20H7\S+0.021^ 0.000;": the first two run together, the deviations form a stack, the positive
// one gains a "+" and the zero a blank in the sign's place. Reading back has to undo both.
const std::vector<std::string> kWrittenLines = {"20", "H7", "0.021", "0.000"};

// Holds two separate sessions, so that what a test reads back comes from the saved file and not
// from objects still in memory. Each context is declared before the application built on it and
// therefore outlives it.
class SaveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept in memory because the saves overwrite part.dxf, while the tests still compare with
        // the bytes it started from.
        original = BindingDrawing();
        WriteFileBytes(dir.File("part.dxf"), original);
        std::string error;
        // The drawing is opened in the session that `app` is built on, which lets the host calls
        // and the direct calls on `drawing` work on the same objects. The local `error` hides the
        // member, which stays empty for the saves.
        drawing = OpenDxfDrawing(context.Session(), dir.File("part.dxf"), error);
        ASSERT_TRUE(drawing) << error;
    }
    // References do not follow from positions: the objects at 0, 1 and 3 have references 2, 3 and
    // 8, as the messages of the refused saves show. Tests therefore go by position and look the
    // reference up.
    int RefAt(size_t index) const { return drawing->Objects().at(index).ref; }
    // An empty path saves to the name the drawing has at that moment. A failure leaves its message
    // in the member `error`.
    bool Save(const std::string& path) { return SaveDxfDrawing(*drawing, path, error); }
    // The saved file opened again in a session of its own.
    std::shared_ptr<Drawing> Reopen(const std::string& path) {
        std::string why;
        auto again = OpenDxfDrawing(reopened.Session(), path, why);
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failed opening is
        // only recorded here and each caller has to check the pointer before using it.
        EXPECT_TRUE(again) << why;
        return again;
    }

    ScratchDir dir;
    std::string original;
    api::HostContext context;
    api::Application app{context};
    api::HostContext reopened;
    api::Application reopenedApp{reopened};
    std::shared_ptr<Drawing> drawing;
    std::string error;
};

TEST_F(SaveFixture, AnUnchangedDrawingSavesByteForByteAndTakesTheNewName) {
    // Display changes are no changes of the file.
    drawing->SetLit(RefAt(0), true);
    drawing->SetSelected(RefAt(1), true);
    ASSERT_TRUE(Save(dir.File("copy.dxf"))) << error;
    EXPECT_EQ(ReadFileBytes(dir.File("copy.dxf")), original);
    EXPECT_EQ(drawing->FileName(), dir.File("copy.dxf"));
    // The drawing took the name copy.dxf with the save above, so saving without a path has to work
    // from there as well.
    ASSERT_TRUE(Save("")) << error;
    EXPECT_EQ(ReadFileBytes(dir.File("copy.dxf")), original);
}

TEST_F(SaveFixture, TagsAndRewrittenTextsReadBackTheSame) {
    ASSERT_NE(TagObject(app, RefAt(0), "segment-key"), 0);
    ASSERT_NE(TagObject(app, RefAt(2), "dimension-key"), 0);
    WriteDimensionText(app, RefAt(1), kWrittenFlags, kWrittenLines);
    // The mirror case of kWrittenLines: here the upper deviation is zero and the lower one carries
    // a minus sign.
    WriteDimensionText(app, RefAt(2), kWrittenFlags, {"5", "h6", "0.000", "-0.008"});
    // Read from the live session before saving, so that the test compares two readings made in the
    // same way, one from memory and one from the file.
    const DimensionText first = ReadDimensionText(app, RefAt(1));
    const DimensionText second = ReadDimensionText(app, RefAt(2));
    ASSERT_TRUE(Save("")) << error;
    // Only a successful save clears the modified state; the failed one in
    // AFailedSaveWritesNothingAndCanBeTriedAgain leaves it set.
    EXPECT_FALSE(drawing->IsModified());

    auto again = Reopen(dir.File("part.dxf"));
    ASSERT_TRUE(again);
    // The references are looked up again by position, so the test does not rely on both sessions
    // handing out the same numbers.
    const int segment = again->Objects().at(0).ref;
    const int rotated = again->Objects().at(1).ref;
    const int aligned = again->Objects().at(2).ref;
    EXPECT_EQ(ObjectTags(reopenedApp, segment), std::vector<std::string>{"segment-key"});
    // The new tag follows the attributes the dimension had.
    EXPECT_EQ(ObjectTags(reopenedApp, aligned),
              (std::vector<std::string>{"first-key", "dimension-key"}));
    for (const auto& [ref, expected] : {std::pair{rotated, first}, std::pair{aligned, second}}) {
        const DimensionText read = ReadDimensionText(reopenedApp, ref);
        EXPECT_TRUE(read.asLines);
        EXPECT_EQ(read.flags, expected.flags);
        EXPECT_EQ(read.lines, expected.lines);
    }
    // Ties the readings to the strings that were written; without it, two equally wrong readings
    // would pass the loop.
    EXPECT_EQ(first.lines, kWrittenLines);
}

TEST_F(SaveFixture, TheTextGoesIntoGroupOneTheStyleOverridesAndTheBlock) {
    WriteDimensionText(app, RefAt(1), kWrittenFlags, kWrittenLines);
    WriteDimensionText(app, RefAt(2), kWrittenFlags, {"5", "h6", "0.000", "-0.008"});
    ASSERT_TRUE(Save("")) << error;
    std::string why;
    // Opened through the DXF layer instead of the binding, to see the stored groups themselves and
    // not what the binding makes of them.
    auto saved = dxf::Document::Open(dir.File("part.dxf"), &why);
    ASSERT_TRUE(saved) << why;
    // Handles 31 and 32 belong to the dimensions at positions 1 and 2 of the drawing's objects.
    const dxf::RecordId rotated = *saved->FindByHandle("31");
    const dxf::RecordId aligned = *saved->FindByHandle("32");
    // Nothing in the text marks the library's deviations (CAD programs would show it): XDATA
    // of its own does.
    EXPECT_EQ(saved->Value(rotated, 1), "20H7\\S+0.021^ 0.000;");
    EXPECT_EQ(saved->XData(rotated, kLibraryDeviationsApp),
              (std::vector<dxf::Group>{dxf::Group::Integer(1070, 1)}));
    // DXF requires the application name of XDATA to be listed in the APPID table, so writing the
    // mark must register the name too.
    EXPECT_TRUE(saved->IsAppRegistered(kLibraryDeviationsApp));
    // The old text's \A1; stays in front of what the dimension now shows.
    EXPECT_EQ(saved->Value(*saved->FindByHandle("22"), 1), "\\A1;20H7\\S+0.021^ 0.000;");
    // The style shows tolerances, which the text now carries itself: switched off for this
    // dimension only.
    const auto acad = saved->XData(aligned, "ACAD");
    ASSERT_TRUE(acad);
    // A DSTYLE override is a braced list of pairs, each a DIMSTYLE group code followed by its
    // value. Here 71 (DIMTOL) and 72 (DIMLIM) are both set to 0.
    const std::vector<dxf::Group> expected = {
        dxf::Group::Text(1000, "DSTYLE"), dxf::Group::Text(1002, "{"),
        dxf::Group::Integer(1070, 71),    dxf::Group::Integer(1070, 0),
        dxf::Group::Integer(1070, 72),    dxf::Group::Integer(1070, 0),
        dxf::Group::Text(1002, "}")};
    EXPECT_EQ(*acad, expected);
    // The rotated dimension came with ACAD data of its own, which rewriting its text must not
    // drop.
    EXPECT_FALSE(saved->XData(rotated, "ACAD")->empty()) << "its own override stays";
}

// Files written before the mark moved out of the text carry "{}" after the deviations: they
// still read as the library's, and a rewrite puts the mark where it now belongs.
TEST(SaveLegacyMark, TheEmptyGroupStillMarksAndIsReplacedByXDataOnRewrite) {
    std::string legacy = BindingDrawing();
    const std::string text = "  1\n<>\n";
    // Stops the test if the fixture's drawing no longer has this text, since replace() with npos
    // would throw.
    ASSERT_NE(legacy.find(text), std::string::npos);
    // Replaces the first match only, which is the text of the dimension at position 1. The "<>"
    // stands for the measured value, so the reading below has kTextAutoNominal and three lines,
    // without a nominal.
    legacy.replace(legacy.find(text), text.size(), "  1\n<>H7\\S+0.021^ 0.000;{}\n");
    ScratchDir dir;
    WriteFileBytes(dir.File("legacy.dxf"), legacy);
    api::HostContext context;
    api::Application app{context};
    std::string error;
    auto drawing = OpenDxfDrawing(context.Session(), dir.File("legacy.dxf"), error);
    ASSERT_TRUE(drawing) << error;
    const int ref = drawing->Objects().at(1).ref;
    const DimensionText read = ReadDimensionText(app, ref);
    EXPECT_EQ(read.flags,
              kTextAutoNominal | kTextToleranceField | kTextDeviations | kTextDeviationsAlt);
    EXPECT_EQ(read.lines, (std::vector<std::string>{"H7", "0.021", "0.000"}));

    // The flags now lack kTextAutoNominal, so the nominal is the written "20" and takes the place
    // of "<>" in the saved text.
    WriteDimensionText(app, ref, kWrittenFlags, {"20", "H7", "0.018", "0.000"});
    ASSERT_TRUE(SaveDxfDrawing(*drawing, "", error)) << error;
    auto saved = dxf::Document::Open(dir.File("legacy.dxf"), &error);
    ASSERT_TRUE(saved) << error;
    const dxf::RecordId record = *saved->FindByHandle("31");
    EXPECT_EQ(saved->Value(record, 1), "20H7\\S+0.018^ 0.000;");
    EXPECT_TRUE(saved->XData(record, kLibraryDeviationsApp));

    // Deviations that are not the library's take the mark away again.
    WriteDimensionText(app, ref, kTextToleranceField | kTextDeviations, {"20", "H7", "+0.1", "0"});
    // This is the second save of the same drawing, so the mark stored by the first one has to be
    // removed, not merely left unwritten.
    ASSERT_TRUE(SaveDxfDrawing(*drawing, "", error)) << error;
    saved = dxf::Document::Open(dir.File("legacy.dxf"), &error);
    ASSERT_TRUE(saved) << error;
    // The "+" that came with the text is not doubled, and the plain "0" gets a blank where the
    // sign would stand.
    EXPECT_EQ(saved->Value(*saved->FindByHandle("31"), 1), "20H7\\S+0.1^ 0;");
    EXPECT_FALSE(saved->XData(*saved->FindByHandle("31"), kLibraryDeviationsApp));
}

TEST_F(SaveFixture, AMovedSegmentGetsItsNewPointsAndNothingElseChanges) {
    drawing->SetGeometry(RefAt(0), SegmentGeometry{{0, 0}, {25.5, -3}});
    ASSERT_TRUE(Save("")) << error;
    std::string expected = original;
    // The pattern runs on to the handle of the next entity, so that it finds this segment and not
    // another one that happens to end at (20, 0).
    const std::string before = " 11\n20.0\n 21\n0.0\n 31\n0.0\n  0\nDIMENSION\n  5\n31\n";
    const size_t at = expected.find(before);
    ASSERT_NE(at, std::string::npos);
    // The 17 characters are the groups 11 and 21 with their values: 4 + 5 + 4 + 4, line ends
    // included. Group 31 and all that follows stay as they were, and the whole number -3 is
    // expected as "-3.0".
    expected.replace(at, 17, " 11\n25.5\n 21\n-3.0\n");
    EXPECT_EQ(ReadFileBytes(dir.File("part.dxf")), expected);
}

TEST_F(SaveFixture, AFailedSaveWritesNothingAndCanBeTriedAgain) {
    ASSERT_NE(TagObject(app, RefAt(0), "only-once"), 0);
    EXPECT_FALSE(Save(dir.File("no/such/dir/part.dxf")));
    EXPECT_EQ(error, "Не удалось сохранить " + dir.File("no/such/dir/part.dxf") +
                         ": Нет такого файла или каталога");
    // The change stays pending and the old name stays in force, which is what lets the save
    // without a path below serve as the second attempt.
    EXPECT_TRUE(drawing->IsModified());
    EXPECT_EQ(drawing->FileName(), dir.File("part.dxf"));
    EXPECT_EQ(ReadFileBytes(dir.File("part.dxf")), original);

    ASSERT_TRUE(Save("")) << error;
    auto again = Reopen(dir.File("part.dxf"));
    ASSERT_TRUE(again);
    EXPECT_EQ(ObjectTags(reopenedApp, again->Objects().at(0).ref),
              std::vector<std::string>{"only-once"})
        << "the tag is written once, not once per attempt";
}

// `change` is a plain function pointer, so the lambdas below cannot capture anything. `what` also
// becomes the test's name and must stay unique once its blanks have turned into underscores.
struct RefusedChange {
    const char* what;
    void (*change)(Drawing& drawing);
    const char* error;  // the whole message, with the references the fixture gives its objects
};

// "20IT14 +0/0": a default field the tables do not know, which read back would not be a field.
// The host refuses such lines when they are set, so that the rest of the drawing still saves.
TEST_F(SaveFixture, TextLinesTheFileCannotHoldAreRefusedWhenSetAndTheDrawingStillSaves) {
    ASSERT_NE(TagObject(app, RefAt(0), "segment-key"), 0);
    const DimensionText before = ReadDimensionText(app, RefAt(1));
    const std::vector<std::vector<std::string>> unwritable = {
        {"20", "IT14", "0.000", "0.000"},
        {"1", "20", "0.021", "0.000"},  // a leading "1" would run into the nominal
    };
    // Paired by index with `unwritable`. The second set announces a leading line and no field, so
    // "1" and "20" would be stored as "120".
    const int flags[] = {kWrittenFlags, kTextLeading | kTextDeviations | kTextDeviationsAlt};
    for (size_t i = 0; i < unwritable.size(); ++i) {
        EXPECT_THROW(WriteDimensionText(app, RefAt(1), flags[i], unwritable[i]), HostCallError);
        EXPECT_EQ(app.GetHostError(), static_cast<int>(api::HostError::kDimensionTextNotStorable));
        // Cleared so that the next round checks the error of its own call.
        app.ResetHostError();
        const DimensionText after = ReadDimensionText(app, RefAt(1));
        EXPECT_EQ(after.lines, before.lines) << "unchanged";
        EXPECT_EQ(after.flags, before.flags);
    }
    ASSERT_TRUE(Save("")) << error;
    auto again = Reopen(dir.File("part.dxf"));
    ASSERT_TRUE(again);
    EXPECT_EQ(ObjectTags(reopenedApp, again->Objects().at(0).ref),
              std::vector<std::string>{"segment-key"});
    // What the file can hold is still taken.
    WriteDimensionText(app, RefAt(1), kWrittenFlags, kWrittenLines);
    EXPECT_EQ(ReadDimensionText(app, RefAt(1)).lines, kWrittenLines);
}

// SaveFixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class RefusedSaves : public SaveFixture, public ::testing::WithParamInterface<RefusedChange> {};

TEST_P(RefusedSaves, FailWithTheFileAndTheJournalUntouched) {
    GetParam().change(*drawing);
    // Counted after the change and before the save: a refused save may neither use up the pending
    // entries nor add any.
    const size_t journal = drawing->Journal().size();
    EXPECT_FALSE(Save("")) << GetParam().what;
    EXPECT_EQ(error, GetParam().error);
    EXPECT_EQ(ReadFileBytes(dir.File("part.dxf")), original);
    EXPECT_EQ(drawing->Journal().size(), journal);
}

// The changes are made on the Drawing directly, not through the host calls, so it is the save that
// has to refuse them.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedSaves,
    ::testing::Values(
        RefusedChange{"added object",
                      [](Drawing& d) { d.AddObject(ObjectKind::kSegment, SegmentGeometry{}); },
                      "объект 18 добавлен; новые объекты нельзя сохранить в DXF"},
        RefusedChange{"removed object", [](Drawing& d) { d.RemoveObject(d.Objects().front().ref); },
                      "объект 2 удален; удаление объектов нельзя сохранить в DXF"},
        RefusedChange{"moved circle",
                      [](Drawing& d) {
                          d.SetGeometry(d.Objects().at(3).ref, CircleGeometry{{1, 1}, 9});
                      },
                      "объект 8: перемещение объекта такого вида нельзя сохранить в DXF"},
        RefusedChange{"lines the flags do not describe",
                      [](Drawing& d) {
                          // The flags announce a tolerance field, but there is only the one line
                          // "20", so nominal and field cannot both be filled.
                          DimTextLines lines;
                          lines.flags = kTextToleranceField;
                          lines.lines = {{TextItem{0, "20", 0}}};
                          d.SetDimensionText(d.Objects().at(1).ref, lines);
                      },
                      "размер 3: его строки текста нельзя записать как текст DXF"},
        RefusedChange{"cell longer than XDATA holds",
                      [](Drawing& d) {
                          d.AddAttribute(d.Objects().front().ref, kTagType,
                                         {std::string(300, 'x')});
                      },
                      "атрибут объекта 2: группа XDATA 1000: строка из 300 байт (не более 255)"}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores here, so "added object" becomes
        // "added_object". The cast is needed because isalnum is undefined for negative char
        // values.
        std::string name;
        for (const char* c = info.param.what; *c; ++c) {
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        }
        return name;
    });

TEST(SaveWithoutFile, ADrawingNotLoadedFromDxfIsRefused) {
    // The name ends in .dxf, but nothing was loaded from a file, and a save has no document to
    // write the changes into.
    Drawing drawing("new.dxf");
    std::string error;
    EXPECT_FALSE(SaveDxfDrawing(drawing, "", error));
    EXPECT_EQ(error, "чертеж загружен не из файла DXF");
}

}  // namespace
}  // namespace nimbor::model::testing
