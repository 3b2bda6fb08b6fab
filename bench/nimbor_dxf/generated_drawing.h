// Large R2000 drawings for the benchmarks.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>
#include <string_view>

namespace nimbor::dxf::bench {

// LINEs and rotated linear DIMENSIONs in turn, every tenth entity with XDATA: the reader's own
// figures (and their comparison with ezdxf) have been measured on this drawing from the start.
inline std::string GeneratedDrawing(int entity_count) {
    std::string out;
    // Reserves 420 bytes an entity, 42 MB for 100,000, so that the string isn't copied again and
    // again while it grows.
    out.reserve(static_cast<size_t>(entity_count) * 420);
    char buffer[1024];
    // XDATA may only name a registered application, hence DIMCHAIN in the APPID table. $HANDSEED
    // has to stay above every handle used: a million entities end at F433F, well below FFFFFF. The
    // text leaves the ENTITIES section open for the loop.
    out +=
        "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$DWGCODEPAGE\n  3\nANSI_1251\n"
        "  9\n$HANDSEED\n  5\nFFFFFF\n  0\nENDSEC\n"
        "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nAPPID\n  5\n9\n330\n0\n100\nAcDbSymbolTable\n"
        " 70\n     2\n  0\nAPPID\n  5\n12\n330\n9\n100\nAcDbSymbolTableRecord\n"
        "100\nAcDbRegAppTableRecord\n  2\nACAD\n 70\n     0\n  0\nAPPID\n  5\n13\n330\n9\n"
        "100\nAcDbSymbolTableRecord\n100\nAcDbRegAppTableRecord\n  2\nDIMCHAIN\n 70\n     0\n"
        "  0\nENDTAB\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
    for (int i = 0; i < entity_count; ++i) {
        // Entity handles start at 100 hex, above the table handles 9, 12 and 13, so none repeats.
        unsigned handle = 0x100 + static_cast<unsigned>(i);
        // A grid of 1000 columns, 10 units apart. The integer division gives the row: i = 2345
        // lies at x = 3450, y = 20.
        double x = (i % 1000) * 10.0;
        double y = (i / 1000) * 10.0;
        if (i % 2 == 0) {
            std::snprintf(buffer, sizeof(buffer),
                          "  0\nLINE\n  5\n%X\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n"
                          " 10\n%.3f\n 20\n%.3f\n 30\n0.0\n 11\n%.3f\n 21\n%.3f\n 31\n0.0\n",
                          handle, x, y, x + 7.5, y + 2.25);
        } else {
            std::snprintf(buffer, sizeof(buffer),
                          "  0\nDIMENSION\n  5\n%X\n330\n1F\n100\nAcDbEntity\n  8\n0\n"
                          "100\nAcDbDimension\n  2\n*D%d\n 10\n%.3f\n 20\n%.3f\n 30\n0.0\n"
                          " 11\n%.3f\n 21\n%.3f\n 31\n0.0\n 70\n    32\n  1\n<>\n  3\nStandard\n"
                          "100\nAcDbAlignedDimension\n 13\n%.3f\n 23\n%.3f\n 33\n0.0\n"
                          " 14\n%.3f\n 24\n%.3f\n 34\n0.0\n100\nAcDbRotatedDimension\n",
                          handle, i, x, y + 5, x + 4, y + 6, x, y, x + 8, y);
        }
        out += buffer;
        // Picks i = 1, 11, 21 and so on, which are odd and so DIMENSIONs, one in five of them.
        // XDATA belongs to the entity before it, so it must be appended right after that entity.
        // The padded index makes each key different.
        if (i % 10 == 1) {
            std::snprintf(buffer, sizeof(buffer),
                          "1001\nDIMCHAIN\n1000\n5d1c0b3e-0000-4000-8000-%012d\n", i);
            out += buffer;
        }
    }
    out += "  0\nENDSEC\n  0\nEOF\n";
    return out;
}

namespace plan {

// Appends with Windows line ends, as the Windows host's users save their drawings.
inline void AddLines(std::string& out, std::string_view lines) {
    // Expects bare '\n' in its input; a '\r' already there would be doubled.
    for (char c : lines) {
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
}

// Declared apart from its body because GCC doesn't accept the attribute in this place on a
// definition. It makes the compiler check the arguments from the third on against the format, the
// second.
inline void Add(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
inline void Add(std::string& out, const char* format, ...) {
    char buffer[2048];
    va_list args;
    va_start(args, format);
    // n is the length of the whole formatted text, so one record must stay under the buffer's 2048
    // bytes.
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    AddLines(out, std::string_view(buffer, static_cast<size_t>(n)));
}

// The head of a drawing as a CAD program saves it: a header with the dimension variables, the
// layers, one dimension style, the applications, and a block for the INSERTs.
inline void Head(std::string& out) {
    AddLines(out,
             "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$DWGCODEPAGE\n  3\n"
             "ANSI_1251\n  9\n$INSUNITS\n 70\n     4\n  9\n$DIMSTYLE\n  2\nISO-25\n  9\n$DIMTXT\n"
             " 40\n2.5\n  9\n$DIMASZ\n 40\n2.5\n  9\n$DIMDEC\n 70\n     2\n  9\n$DIMSCALE\n"
             " 40\n1.0\n  9\n$HANDSEED\n  5\nFFFFFF\n  0\nENDSEC\n"
             "  0\nSECTION\n  2\nTABLES\n"
             "  0\nTABLE\n  2\nLAYER\n  5\n2\n330\n0\n100\nAcDbSymbolTable\n 70\n     3\n");
    const char* layers[] = {"0", "CONTOUR", "DIMENSIONS"};
    // The handles 20 to 22 hex and the colours 1 to 3 come from the index. The number of layers
    // must agree with the 3 given in the table's head above, and the entities refer to these
    // layers by name.
    for (int i = 0; i < 3; ++i) {
        Add(out,
            "  0\nLAYER\n  5\n%X\n330\n2\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n"
            "  2\n%s\n 70\n     0\n 62\n     %d\n  6\nContinuous\n370\n    -3\n"
            "390\nF\n",
            0x20 + i, layers[i], i + 1);
    }
    // Defines what the entities refer to later: the ISO-25 style, the DIMCHAIN application and the
    // BOLT block with its circle. Their handles stay below 100 hex, where the entities' begin. The
    // last lines open ENTITIES, which the caller fills and closes.
    AddLines(
        out,
        "  0\nENDTAB\n  0\nTABLE\n  2\nDIMSTYLE\n  5\nA\n330\n0\n100\nAcDbSymbolTable\n"
        " 70\n     1\n100\nAcDbDimStyleTable\n  0\nDIMSTYLE\n105\n27\n330\nA\n"
        "100\nAcDbSymbolTableRecord\n100\nAcDbDimStyleTableRecord\n  2\nISO-25\n 70\n     0\n"
        " 41\n2.5\n 42\n0.625\n 43\n3.75\n 44\n1.25\n 73\n     0\n 74\n     0\n 77\n     1\n"
        " 78\n     8\n140\n2.5\n141\n2.5\n143\n0.03937007874016\n147\n0.625\n171\n     3\n"
        "172\n     1\n271\n     2\n272\n     2\n274\n     3\n278\n    44\n283\n     0\n"
        "284\n     8\n340\n11\n  0\nENDTAB\n"
        "  0\nTABLE\n  2\nAPPID\n  5\n9\n330\n0\n100\nAcDbSymbolTable\n 70\n     2\n"
        "  0\nAPPID\n  5\n12\n330\n9\n100\nAcDbSymbolTableRecord\n100\nAcDbRegAppTableRecord\n"
        "  2\nACAD\n 70\n     0\n  0\nAPPID\n  5\n13\n330\n9\n100\nAcDbSymbolTableRecord\n"
        "100\nAcDbRegAppTableRecord\n  2\nDIMCHAIN\n 70\n     0\n  0\nENDTAB\n  0\nENDSEC\n"
        "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  5\n30\n330\n31\n100\nAcDbEntity\n  8\n0\n"
        "100\nAcDbBlockBegin\n  2\nBOLT\n 70\n     0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n  3\nBOLT\n"
        "  1\n\n  0\nCIRCLE\n  5\n32\n330\n31\n100\nAcDbEntity\n  8\n0\n100\nAcDbCircle\n"
        " 10\n0.0\n 20\n0.0\n 30\n0.0\n 40\n4.0\n  0\nENDBLK\n  5\n33\n330\n31\n"
        "100\nAcDbEntity\n  8\n0\n100\nAcDbBlockEnd\n  0\nENDSEC\n"
        "  0\nSECTION\n  2\nENTITIES\n");
}

// Coordinates as CAD programs write them: up to sixteen significant digits.
inline double Coordinate(int i, int salt) {
    // The salt adds at most 96 * 0.0731, about 7.02, which is less than the 12.5 between columns.
    // With i = 3 and salt = 3 the result is 37.5 + 0.2193881623683 + 0.000123456789 =
    // 37.7195116191573, so all thirteen printed decimals carry digits.
    return (i % 1000) * 12.5 + (salt % 97) * 0.0731293874561 + 0.000123456789;
}

}  // namespace plan

// A plan as a designer draws one, of `entity_count` entities (about 340 bytes each, Windows line
// ends): in every ten, four LINEs, two closed LWPOLYLINEs of eight vertices, a centred TEXT, two
// rotated linear DIMENSIONs with a decimals override (every fifth with the library's XDATA)
// and an INSERT of a block.
inline std::string GeneratedPlanDrawing(int entity_count) {
    using plan::Add;
    using plan::Coordinate;
    std::string out;
    // A little more than the average entity needs, plus room for the head, so a million entities
    // take one allocation of about 380 MB.
    out.reserve(static_cast<size_t>(entity_count) * 380 + 8192);
    plan::Head(out);
    for (int i = 0; i < entity_count; ++i) {
        const unsigned handle = 0x100 + static_cast<unsigned>(i);
        const double x = Coordinate(i, i);
        // The second term stays below 12.5, so a row never reaches the start of the next. For i =
        // 2003 it is 25 + 0.043.
        const double y = (i / 1000) * 12.5 + Coordinate(i, i + 13) / 1000.0;
        // The last digit of i chooses the kind, so any ten entities in a row hold the same mix.
        switch (i % 10) {
            case 0:
            case 3:
            case 6:
            case 8:
                Add(out,
                    "  0\nLINE\n  5\n%X\n330\n1F\n100\nAcDbEntity\n  8\nCONTOUR\n"
                    "100\nAcDbLine\n 10\n%.13f\n 20\n%.13f\n 30\n0.0\n 11\n%.13f\n"
                    " 21\n%.13f\n 31\n0.0\n",
                    handle, x, y, x + 7.5, y + 2.25);
                break;
            case 1:
            case 5:
                // Group 90 must equal the number of vertex pairs, eight here. They go round an
                // octagon 6 wide and 6.5 high, and group 70 closes it, so the first point isn't
                // repeated.
                Add(out,
                    "  0\nLWPOLYLINE\n  5\n%X\n330\n1F\n100\nAcDbEntity\n  8\nCONTOUR\n"
                    "100\nAcDbPolyline\n 90\n        8\n 70\n     1\n 43\n0.0\n"
                    " 10\n%.13f\n 20\n%.13f\n 10\n%.13f\n 20\n%.13f\n 10\n%.13f\n 20\n%.13f\n"
                    " 10\n%.13f\n 20\n%.13f\n 10\n%.13f\n 20\n%.13f\n 10\n%.13f\n 20\n%.13f\n"
                    " 10\n%.13f\n 20\n%.13f\n 10\n%.13f\n 20\n%.13f\n",
                    handle, x, y, x + 2, y - 1, x + 4, y - 1, x + 6, y, x + 6, y + 4, x + 4,
                    y + 5.5, x + 2, y + 5.5, x, y + 4);
                break;
            case 2:
                // With a centred alignment in groups 72 and 73, the text is placed by its second
                // point, 11 and 21. There is one TEXT in every ten entities, so i / 10 numbers
                // them without gaps: i = 12 gives "Pos. 1".
                Add(out,
                    "  0\nTEXT\n  5\n%X\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n"
                    " 10\n%.13f\n 20\n%.13f\n 30\n0.0\n 40\n2.5\n  1\nPos. %d\n"
                    "  7\nStandard\n 72\n     1\n 11\n%.13f\n 21\n%.13f\n 31\n0.0\n"
                    "100\nAcDbText\n 73\n     2\n",
                    handle, x, y, i / 10, x + 5, y + 1.25);
                break;
            case 4:
            case 7:
                // The stored measurement, 8.0 in group 42, must match the distance between the
                // points at x and x + 8. The DSTYLE list under ACAD overrides variable 271, the
                // decimals, with 1 where the style has 2.
                Add(out,
                    "  0\nDIMENSION\n  5\n%X\n330\n1F\n100\nAcDbEntity\n  8\nDIMENSIONS\n"
                    "100\nAcDbDimension\n  2\n*D%d\n 10\n%.13f\n 20\n%.13f\n 30\n0.0\n"
                    " 11\n%.13f\n 21\n%.13f\n 31\n0.0\n 70\n    32\n  1\n<>\n 71\n     5\n"
                    " 42\n8.0\n  3\nISO-25\n100\nAcDbAlignedDimension\n 13\n%.13f\n"
                    " 23\n%.13f\n 33\n0.0\n 14\n%.13f\n 24\n%.13f\n 34\n0.0\n"
                    "100\nAcDbRotatedDimension\n1001\nACAD\n1000\nDSTYLE\n1002\n{\n"
                    "1070\n   271\n1070\n     1\n1002\n}\n",
                    handle, i, x, y + 5, x + 4, y + 6, x, y, x + 8, y);
                // Holds for i = 4, 54, 104, which all end in 4 and so reach this case; that is one
                // of the ten dimensions in every fifty entities. The groups follow the ACAD ones
                // as a second application's data on the same entity.
                if (i % 50 == 4) {
                    Add(out, "1001\nDIMCHAIN\n1000\n5d1c0b3e-0000-4000-8000-%012d\n", i);
                }
                break;
            // Only a last digit of 9 is left. The block name must be the one Head defines, and the
            // rotation in degrees starts again at 360: i = 369 is turned by 9.
            default:
                Add(out,
                    "  0\nINSERT\n  5\n%X\n330\n1F\n100\nAcDbEntity\n  8\n0\n"
                    "100\nAcDbBlockReference\n  2\nBOLT\n 10\n%.13f\n 20\n%.13f\n 30\n0.0\n"
                    " 41\n1.0\n 42\n1.0\n 43\n1.0\n 50\n%.13f\n",
                    handle, x, y, (i % 360) * 1.0);
                break;
        }
    }
    out += "  0\nENDSEC\n  0\nEOF\n";
    return out;
}

}  // namespace nimbor::dxf::bench
