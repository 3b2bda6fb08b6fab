// Saving a calculation to its file (".clc") and opening one into the active drawing.
#pragma once

#include <string>

#include "engine/chain_calc.h"

namespace dimchain {

// Writes the calculation; a save that cannot write the whole file reports it and keeps the
// changes marked as unsaved.
bool SaveToFile(CChainCalc& calc, const std::string& path);
// Reads a calculation file and applies it to the active drawing; false when it stopped early.
bool LoadFromFile(CChainCalc& calc, const std::string& path);

}  // namespace dimchain
