// Damaged and unusual files: a clear one-line error with the line at fault, or a documented
// recovery that keeps the bytes.
#include <gtest/gtest.h>

#include "dxf_test_support.h"
#include "nimbor/dxf/dxf_document.h"

namespace nimbor::dxf {
namespace {

using namespace std::string_literals;

const std::string kEntities =
    "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n1.0\n 20\n2.0\n  0\nENDSEC\n";

struct BadCase {
    const char* what;
    std::string bytes;
    const char* error;  // the whole message after the file name
};

class DxfBadInputTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(DxfBadInputTest, IsRefusedWithTheLineAtFault) {
    const BadCase& c = GetParam();
    std::string error;
    auto doc = Document::Parse(c.bytes, &error, "bad.dxf");
    EXPECT_EQ(doc, nullptr);
    EXPECT_EQ(error, "bad.dxf: "s + c.error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DxfBadInputTest,
    ::testing::Values(
        BadCase{"empty", "", "строка 1: в файле нет данных DXF"},
        BadCase{"binary", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + "xx",
                "строка 1: двоичный DXF не поддерживается; сохраните чертеж как текстовый (ASCII) "
                "DXF"},
        BadCase{"odd number of lines", "  0\nSECTION\n  2\n",
                "строка 3: код группы без значения (файл обрезан)"},
        BadCase{"code not a number", "  0\nSECTION\nabc\nHEADER\n",
                "строка 3: код группы не число: \"abc\""},
        BadCase{"code with junk", "  0\nSECTION\n  2x\nHEADER\n",
                "строка 3: код группы не число: \"2x\""},
        BadCase{"code out of range", "  0\nSECTION\n99999\nx\n",
                "строка 3: код группы вне допустимых пределов: 99999"},
        BadCase{"blank code line", "  0\nSECTION\n\nHEADER\n",
                "строка 3: пустая строка вместо кода группы"},
        BadCase{"NUL in a value", std::string("  0\nSECTION\n  2\nHEA\0DER\n", 24),
                "строка 4: нулевой байт в файле"},
        BadCase{"truncated inside a section", kEntities.substr(0, kEntities.size() - 12),
                "строка 12: файл кончается внутри раздела ENTITIES (нет ENDSEC: файл обрезан)"},
        BadCase{"section inside a section", "  0\nSECTION\n  2\nHEADER\n" + kEntities,
                "строка 5: раздел HEADER не закрыт ENDSEC"},
        BadCase{"entity outside sections", "  0\nLINE\n  8\n0\n" + kEntities,
                "строка 1: \"LINE\" вне раздела"},
        BadCase{"table not closed",
                "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nAPPID\n  0\nENDSEC\n  0\nEOF\n",
                "строка 9: таблица APPID не закрыта ENDTAB"},
        BadCase{"truncated inside a table",
                "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nAPPID\n  0\nAPPID\n  2\nACAD\n",
                "строка 12: файл кончается внутри таблицы APPID (нет ENDTAB: файл обрезан)"},
        BadCase{"only comments", "999\nnothing\n",
                "строка 1: в файле нет SECTION: это не чертеж DXF"},
        BadCase{"whole drawing cut after a section",
                "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n",
                "строка 10: файл кончается без EOF после раздела HEADER (файл обрезан)"},
        BadCase{"whole drawing cut inside a section",
                "  0\nSECTION\n  2\nHEADER\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
                "  0\nLINE\n  8\n0\n",
                "строка 14: файл кончается внутри раздела ENTITIES (нет ENDSEC: файл обрезан)"}),
    [](const ::testing::TestParamInfo<BadCase>& info) {
        std::string name = info.param.what;
        for (char& c : name) {
            if (!isalnum(static_cast<unsigned char>(c))) {
                c = '_';
            }
        }
        return name;
    });

// Files that load: every byte comes back when saved unchanged.
struct RecoveredCase {
    const char* what;
    std::string bytes;
    size_t entities;
};

class DxfRecoveredInputTest : public ::testing::TestWithParam<RecoveredCase> {};

TEST_P(DxfRecoveredInputTest, LoadsAndKeepsEveryByte) {
    const RecoveredCase& c = GetParam();
    std::string error;
    auto doc = Document::Parse(c.bytes, &error);
    ASSERT_TRUE(doc) << error;
    EXPECT_EQ(doc->Entities().size(), c.entities);
    EXPECT_EQ(doc->Serialize(), c.bytes);
    // A change still leaves every other byte as it was.
    doc->SetValue(doc->Entities()[0], 8, "L1");
    std::string saved = doc->Serialize();
    auto reread = Document::Parse(saved, &error);
    ASSERT_TRUE(reread) << error;
    EXPECT_EQ(reread->Value(reread->Entities()[0], 8), "L1");
    EXPECT_EQ(saved.size(), c.bytes.size() + 1);
}

std::string WithCrLf(const std::string& text) {
    std::string out;
    for (char c : text) {
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DxfRecoveredInputTest,
    ::testing::Values(
        RecoveredCase{"EOF missing after the last section", kEntities, 1},
        RecoveredCase{"no line end after EOF", kEntities + "  0\nEOF", 1},
        RecoveredCase{"bytes after EOF", kEntities + "  0\nEOF\n\0\0\x1a garbage\n"s, 1},
        RecoveredCase{"CR LF line ends", WithCrLf(kEntities + "  0\nEOF\n"), 1},
        RecoveredCase{
            "mixed line ends and padding",
            "  0\r\nSECTION\n2   \r\nENTITIES\n0\nLINE\r\n\t8\n0\n  0\r\nENDSEC\n0\nEOF\n", 1},
        RecoveredCase{"byte order mark", "\xEF\xBB\xBF" + kEntities + "  0\nEOF\n", 1},
        RecoveredCase{"lone CR inside a value",
                      "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n  1\na\rb\n"
                      "  0\nENDSEC\n  0\nEOF\n",
                      1},
        RecoveredCase{"very long value line",
                      "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n  1\n" +
                          std::string(4 << 20, 'x') + "\n  0\nENDSEC\n  0\nEOF\n",
                      1},
        RecoveredCase{"enormous coordinates",
                      "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n1e99999\n"
                      " 20\n-1e308\n  0\nENDSEC\n  0\nEOF\n",
                      1},
        RecoveredCase{"unknown section kept opaque",
                      "  0\nSECTION\n  2\nMYDATA\n  0\nTHING\n  1\nx\n  0\nENDSEC\n" + kEntities +
                          "  0\nEOF\n",
                      1}),
    [](const ::testing::TestParamInfo<RecoveredCase>& info) {
        std::string name = info.param.what;
        for (char& c : name) {
            if (!isalnum(static_cast<unsigned char>(c))) {
                c = '_';
            }
        }
        return name;
    });

TEST(DxfLoadTest, FailedOpenNamesTheFile) {
    std::string error;
    EXPECT_EQ(Document::Open("/nonexistent/drawing.dxf", &error), nullptr);
    EXPECT_EQ(error, "Не удалось открыть /nonexistent/drawing.dxf: Нет такого файла или каталога");
    EXPECT_EQ(Document::Open("/tmp", &error), nullptr);
    EXPECT_EQ(error, "Не удалось открыть /tmp: это не обычный файл");
}

TEST(DxfLoadTest, EnormousCoordinatesAreNoNumbers) {
    auto doc = testing::ParseOrFail(
        "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\n1e99999\n 20\n-1e308\n 30\nnan\n"
        "  0\nENDSEC\n  0\nEOF\n");
    RecordId line = doc->Entities()[0];
    EXPECT_FALSE(doc->Double(line, 10));
    EXPECT_EQ(doc->Double(line, 20), -1e308);
    EXPECT_FALSE(doc->Double(line, 30));
    EXPECT_FALSE(doc->Point(line, 10));
}

}  // namespace
}  // namespace nimbor::dxf
