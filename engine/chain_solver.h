// The closure engine: reduces the links to positions on one chain axis, walks the chain from the
// closing link and decides which links increase and which decrease it, and sums the chain.
#pragma once

#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/keyed_table.h"

namespace dimchain {

// The engine's copy of one link.
struct CSolverLink {
    double nominal = -1.0;  // zero or more: explicit; negative: none, the measured length instead
    Vec2 basePoint;
    Vec2 measureVector;
    int isDimension = 0;
    double upperDev = 0.0;
    double lowerDev = 0.0;
    double startPos = 0.0;  // positions of the two points along the chain axis
    double endPos = 0.0;
    int sign = 0;
    double resultNominal = 0.0;  // the computed nominal, in the closing link's record

    // The size the engine works with: the explicit nominal, else the length along the axis.
    double LengthOnAxis() const;
};

// Results of Solve.
enum SolveResult : int {
    kChainClosed = 0,
    kNoClosingLink = -1,
    kChainNotClosed = -2,
    kChainRedundant = -3,
};

// Results of AddLink.
enum AddLinkResult : int {
    kLinkTaken = 0,
    kLinkNotParallel = -1,
    kLinkKindIgnored = -2,
};

class CChainSolver {
public:
    // Tolerance of the tests for zero, for parallel directions and of the final closure test.
    static constexpr double kEpsilon = 1e-10;

    int axisProvisional = 1;
    Vec2 axisOrigin;
    Vec2 axisVector;
    std::string axisKey;
    std::string closingKey;
    KeyedTable<CSolverLink> links;

    int AddLink(const std::string& key, double upperDev, double lowerDev, double nominal,
                Vec2 basePoint, Vec2 measureVector, int objectKind, int isClosing);
    // Drops the engine's copy; when that link defined the axis, chooses a new one (returns 1).
    int RemoveLink(const std::string& key);
    void SetAxis(Vec2 origin, Vec2 vector, const std::string& key, int provisional, int reproject);
    void Reproject();

    // The closure walk; two ends meet when they lie at most `spread` apart along the axis. On a
    // failure `list` names the links at fault.
    int Solve(std::vector<std::string>& list, double spread);

    // Nominal, middle of the tolerance field and tolerance of the closing link, summed over the
    // other links; `method` 0 is the maximum/minimum method, any other the probabilistic one with
    // the risk factor `factor` and the relative dispersion `lambda2`.
    void Sums(int method, double factor, double lambda2, double& nominal, double& middle,
              double& tolerance) const;

    // The record of `key`, created with defaults when missing (for writing results).
    CSolverLink& Record(const std::string& key) { return links.FindOrCreate(key); }
    // The record of `key`, or a default record when the engine has none.
    CSolverLink RecordOrDefault(const std::string& key) const;

private:
    bool HasAxis() const;
    void Project(CSolverLink& link) const;
    int ChooseNewAxis();
};

}  // namespace dimchain
