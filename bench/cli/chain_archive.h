// Drawings with their saved calculations, made for the benchmarks as the library makes them: a
// chain of `links` dimensions of 10 mm end to end and the overall one closing it, `fillers` lines
// around it so that the drawing has the size of a real one, every dimension tagged and the
// calculation saved beside the drawing.
#pragma once

#include <string>

namespace dimchain::bench {

// The DXF text of the drawing before it is tagged: links + 1 dimensions and `fillers` lines.
std::string ChainDrawingText(int links, int fillers);

// Writes the tagged drawing to `drawingPath` and its calculation to `calcPath`; false with the
// reason in `error`.
bool WriteTaggedChain(const std::string& drawingPath, const std::string& calcPath, int links,
                      int fillers, std::string& error);

}  // namespace dimchain::bench
