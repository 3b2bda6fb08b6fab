// Dimension texts both ways. The first byte chooses the style and the direction:
// - text to lines: any text override becomes lines that agree with their flags, lines that write
//   back to a text reading as the same lines, and whatever the library writes into them
//   (nominal, field, deviations from the next bytes) is written and reads back exactly;
// - lines to text: arbitrary flags and lines either are refused or read back as given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/nimbor_api.h"
#include "library_rules.h"
#include "nimbor/model/dim_text.h"

namespace {

using namespace nimbor;
using namespace nimbor::model;

int ExpectedLineCount(int flags) {
    return ((flags & kTextLeading) ? 1 : 0) +
           ((flags & (kTextAutoNominal | kTextNoNominal)) ? 0 : 1) +
           ((flags & kTextToleranceField) ? 1 : 0) +
           ((flags & (kTextDeviations | kTextDeviationsAlt)) ? 2 : 0) +
           ((flags & kTextTrailing1) ? 1 : 0) + ((flags & kTextTrailing2) ? 1 : 0);
}

bool HasDigit(const std::string& text) {
    return text.find_first_of("0123456789") != std::string::npos;
}

bool HoldsOldMark(const DimTextLines& lines) {
    for (const TextLine& line : lines.lines) {
        for (const TextItem& item : line) {
            if (item.text.find("{}") != std::string::npos) {
                return true;
            }
        }
    }
    return false;
}

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

DimTextLines Joined(DimTextLines lines) {
    if (lines.flags & kTextDeviationsAlt) {
        lines.flags |= kTextDeviations;
    }
    for (TextLine& line : lines.lines) {
        std::string text;
        for (const TextItem& item : line)
            text += item.text;
        line = TextLine{TextItem{0, text, 0}};
    }
    return lines;
}

DimTextLines ReadBack(const DimTextWrite& write, const DimTextSource& old) {
    DimTextSource source = old;
    source.text = write.text;
    // The mark of the library's deviations lives beside the text, on the dimension.
    source.libraryDeviations = write.libraryDeviations;
    if (write.toleranceOff) {
        source.toleranceOn = false;
        source.limitsOn = false;
    }
    return TextToLines(source);
}

testing::WrittenValues ValuesFrom(const uint8_t* data, size_t size) {
    static const char* const kFields[] = {"", "H7", "js6", "h11", "CD8", "Js7", "zc10", "H7/g6"};
    testing::WrittenValues values;
    const auto byte = [&](size_t i) { return i < size ? data[i] : uint8_t{0}; };
    values.nominal = (byte(0) | byte(1) << 8 | byte(2) << 16) / 64.0 * ((byte(3) & 1) ? -1 : 1);
    values.field = kFields[byte(3) >> 1 & 7];
    values.upper = (static_cast<int8_t>(byte(4)) * 37) / 1000.0;
    values.lower = (static_cast<int8_t>(byte(5)) * 37) / 1000.0;
    values.decimals = 2 + byte(6) % 9;
    return values;
}

void TextToLinesWay(const DimTextSource& source, const uint8_t* values, size_t valuesSize) {
    const DimTextLines lines = TextToLines(source);
    if (!lines.asLines) {
        return;
    }
    Check(static_cast<int>(lines.lines.size()) == ExpectedLineCount(lines.flags));
    Check(!((lines.flags & kTextAutoNominal) && (lines.flags & kTextNoNominal)));

    const DimTextWrite same = LinesToText(lines, source);
    if (same.ok) {
        Check(ReadBack(same, source) == lines);
    }
    const DimTextLines written = testing::LibraryRewrite(lines, ValuesFrom(values, valuesSize));
    const DimTextWrite write = LinesToText(written, source);
    // Only a leading text with digits of its own can run into the new value and make it
    // ambiguous ("8n" before "0" reads as 8 with the field n0), and a kept text holding "{}",
    // the mark older files give the library's deviations, can read back as that mark; such
    // writes are refused.
    Check(write.ok || HasDigit(lines.flags & kTextLeading ? lines.lines[0][0].text : "") ||
          HoldsOldMark(lines));
    if (write.ok) {
        Check(ReadBack(write, source) == written);
    }
}

void LinesToTextWay(const DimTextSource& old, const uint8_t* data, size_t size) {
    if (size < 2) {
        return;
    }
    DimTextLines lines;
    lines.flags = data[0] | (data[1] & 1) << 8;
    std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        lines.lines.push_back(TextLine{TextItem{0, text.substr(start, end - start), 0}});
        start = end + 1;
    }
    const DimTextWrite write = LinesToText(lines, old);
    if (write.ok) {
        Check(Joined(ReadBack(write, old)) == Joined(lines));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    const uint8_t options = data[0];
    DimTextSource source;
    source.measurement = 37.5;
    source.toleranceOn = options & 0x01;
    source.limitsOn = (options & 0x0E) == 0x0E;
    source.tolerancePlus = 0.021;
    source.toleranceMinus = 0.013;
    source.toleranceDecimals = options >> 4 & 7;
    source.decimalSeparator = (options & 0x02) ? ',' : '.';
    ++data, --size;
    if (options & 0x80) {
        LinesToTextWay(source, data, size);
        return 0;
    }
    // The text, then after a zero byte the values the library writes.
    const uint8_t* zero = static_cast<const uint8_t*>(memchr(data, 0, size));
    const size_t textSize = zero ? static_cast<size_t>(zero - data) : size;
    if (!(options & 0x04) || textSize > 0) {
        source.text = std::string(reinterpret_cast<const char*>(data), textSize);
    }
    const size_t valuesAt = zero ? textSize + 1 : size;
    TextToLinesWay(source, data + valuesAt, size - valuesAt);
    return 0;
}
