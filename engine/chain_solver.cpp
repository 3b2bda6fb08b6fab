/*
 * Reduces links to start and end positions on one axis, walks from the closing link's end across
 * touching links, and sums their sizes with the signs the walk found. AddLink picks the axis as
 * links arrive and projects them; a change of axis has to reproject all records. Solve reads the
 * positions and writes the signs. Sums depends on those signs and on closingKey, so it has to
 * follow a Solve that returned kChainClosed.
 */
#include "engine/chain_solver.h"

#include <cmath>

namespace dimchain {
namespace {

constexpr double kEps = CChainSolver::kEpsilon;

bool IsZero(double v) {
    return std::fabs(v) <= kEps;
}

// Whether two directions lie on one line. A zero-length measure has no direction of its own and
// conflicts with none.
bool Parallel(Vec2 a, Vec2 b) {
    const double lengths = Length(a) * Length(b);
    if (lengths <= kEps) {
        return true;
    }
    // The cosine of the angle: 1 for the same direction, -1 for opposite ones, both accepted. It
    // hardly changes near these values, so angles up to about 1.4e-5 radians still pass.
    const double q = Dot(a, b) / lengths;
    return std::fabs(q - 1.0) <= kEps || std::fabs(q + 1.0) <= kEps;
}

}  // namespace

double CSolverLink::LengthOnAxis() const {
    return nominal >= 0.0 ? nominal : std::fabs(startPos - endPos);
}

bool CChainSolver::HasAxis() const {
    return !(IsZero(axisVector.x) && IsZero(axisVector.y));
}

void CChainSolver::Project(CSolverLink& link) const {
    const double length = Length(axisVector);
    if (length <= kEps) {
        link.startPos = 0.0;
        link.endPos = 0.0;
        return;
    }
    const Vec2 unit{axisVector.x / length, axisVector.y / length};
    // Only the part along the axis counts. With origin (10, 0) and vector (4, 0), base point (13,
    // 7) and measure (-2, 0) give start 3 and end 1, so the end may lie below the start.
    link.startPos = Dot(link.basePoint - axisOrigin, unit);
    link.endPos = Dot(link.basePoint + link.measureVector - axisOrigin, unit);
}

void CChainSolver::SetAxis(Vec2 origin, Vec2 vector, const std::string& key, int provisional,
                           int reproject) {
    axisOrigin = origin;
    axisVector = vector;
    axisKey = key;
    axisProvisional = provisional;
    if (reproject != 0) {
        Reproject();
    }
}

void CChainSolver::Reproject() {
    links.ForEach([this](const std::string&, CSolverLink& link) { Project(link); });
}

int CChainSolver::AddLink(const std::string& key, double upperDev, double lowerDev, double nominal,
                          Vec2 basePoint, Vec2 measureVector, int objectKind, int isClosing) {
    int isDimension = 0;
    if (objectKind == 9) {
        if (!HasAxis()) {
            SetAxis(basePoint, measureVector, key, 0, 1);
        } else if (!Parallel(measureVector, axisVector)) {
            // An axis taken from a segment gives way to a dimension across it; one taken from a
            // dimension stays, and the link is refused before its record is touched.
            if (axisProvisional != 1) {
                return kLinkNotParallel;
            }
            SetAxis(basePoint, measureVector, key, 0, 1);
        }
        isDimension = 1;
    } else if (objectKind == 1) {
        if (isClosing == 1) {
            if (axisProvisional == 1) {
                SetAxis(basePoint, measureVector, key, 1, 1);
            }
        } else if (!HasAxis()) {
            SetAxis(basePoint, measureVector, key, 1, 1);
        }
    } else {
        return kLinkKindIgnored;
    }
    CSolverLink& record = links.FindOrCreate(key);
    record.nominal = nominal;
    record.basePoint = basePoint;
    record.measureVector = measureVector;
    record.isDimension = isDimension;
    record.upperDev = upperDev;
    record.lowerDev = lowerDev;
    // SetAxis reprojected only the geometry the table held before, so this record is projected
    // after its new points are stored.
    Project(record);
    if (isClosing != 0) {
        closingKey = key;
    }
    return kLinkTaken;
}

int CChainSolver::RemoveLink(const std::string& key) {
    links.Remove(key);
    if (closingKey == key) {
        closingKey.clear();
    }
    if (axisKey != key) {
        return 0;
    }
    SetAxis({}, {}, std::string(), 0, 0);
    return ChooseNewAxis();
}

// Prefers a dimension that is the closing link, then the last other dimension, then a closing
// segment, then the last other segment.
int CChainSolver::ChooseNewAxis() {
    const std::string* closingDimension = nullptr;
    const std::string* lastDimension = nullptr;
    const std::string* closingSegment = nullptr;
    const std::string* lastSegment = nullptr;
    std::vector<std::string> keys = links.Keys();
    for (const std::string& key : keys) {
        const CSolverLink& link = *links.Find(key);
        const bool closing = key == closingKey;
        if (link.isDimension != 0) {
            if (closing) {
                closingDimension = &key;
                break;
            }
            lastDimension = &key;
        } else if (closing) {
            closingSegment = &key;
        } else {
            lastSegment = &key;
        }
    }
    const std::string* chosen = nullptr;
    int provisional = 0;
    if (closingDimension != nullptr) {
        chosen = closingDimension;
    } else if (lastDimension != nullptr) {
        chosen = lastDimension;
    } else if (closingSegment != nullptr) {
        chosen = closingSegment, provisional = 1;
    } else if (lastSegment != nullptr) {
        chosen = lastSegment, provisional = 1;
    }
    if (chosen == nullptr) {
        // A closing segment sets the axis only while this is 1, so an engine left without links
        // has to return to it.
        axisProvisional = 1;
        return 0;
    }
    const CSolverLink& link = *links.Find(*chosen);
    SetAxis(link.basePoint, link.measureVector, *chosen, provisional, 1);
    return 1;
}

int CChainSolver::Solve(std::vector<std::string>& list, double spread) {
    if (closingKey.empty() || links.Find(closingKey) == nullptr) {
        return kNoClosingLink;
    }
    // The records in engine order with their walk marks: 0 not crossed yet, else the sign taken.
    struct Step {
        const std::string* key;
        CSolverLink* link;
        int mark;
    };
    std::vector<Step> steps;
    steps.reserve(links.Size());
    links.ForEach([&](const std::string& key, CSolverLink& link) {
        steps.push_back({&key, &link, 0});
    });
    Step* closing = nullptr;
    for (Step& s : steps) {
        if (*s.key == closingKey) {
            closing = &s;
        }
    }
    const CSolverLink& z = *closing->link;
    const double start = z.startPos;
    const double direction = z.endPos - start;
    // Marked for the first pass only, or the closing link would be found touching its own end. The
    // first step resets the mark to 0 so that the walk can return through it.
    closing->mark = 1;
    Step* current = closing;
    double pos = z.endPos;
    double sum = 0.0;
    bool crossedAny = false;
    double lastFarEnd = 0.0;
    std::vector<std::pair<Step*, double>> touching;  // a record touching the point, its far end
    for (;;) {
        list.clear();
        touching.clear();
        bool anyLeft = false;
        for (Step& s : steps) {
            if (s.mark != 0) {
                continue;
            }
            anyLeft = true;
            const double d1 = std::fabs(pos - s.link->startPos);
            const double d2 = std::fabs(pos - s.link->endPos);
            const bool nearStart = d1 <= d2;
            if ((nearStart ? d1 : d2) <= spread) {
                list.push_back(*s.key);
                touching.emplace_back(&s, nearStart ? s.link->endPos : s.link->startPos);
            }
        }
        if (!anyLeft) {
            break;
        }
        // Exactly one link may continue the walk: none means a gap, two or more a branch. The list
        // then also names the link the walk stands on.
        if (touching.size() != 1) {
            list.push_back(*current->key);
            return touching.empty() ? kChainNotClosed : kChainRedundant;
        }
        auto [next, farEnd] = touching.front();
        closing->mark = 0;
        // A step along the closing link's direction gets -1, a step against it 1. For a closing
        // link from 0 to 100, a link crossed from 100 to -20 gives 1 and one from -20 to 0 gives
        // -1: 120 - 20 = 100.
        const int sign = direction * (farEnd - pos) > 0.0 ? -1 : 1;
        next->mark = sign;
        if (next != closing) {
            sum += sign * next->link->LengthOnAxis();
        }
        current = next;
        pos = farEnd;
        lastFarEnd = farEnd;
        crossedAny = true;
    }
    // A closed walk finishes by crossing the closing link from start to end and so lands on endPos
    // itself; gaps allowed by `spread` do not add up here. A closing link alone crosses nothing.
    if (!crossedAny || std::fabs(z.endPos - lastFarEnd) > kEps) {
        return kChainNotClosed;
    }
    // Explicit nominals can make the sum negative, and then all signs swap: 10 with sign 1 and 20
    // with sign -1 give -10, which becomes 10. A failed walk returns earlier and leaves the
    // records' signs as they were.
    const int flip = sum < 0.0 ? -1 : 1;
    closing->mark = 1;
    list.clear();
    for (Step& s : steps) {
        s.link->sign = s.mark * flip;
    }
    closing->link->sign = 1;
    return kChainClosed;
}

void CChainSolver::Sums(int method, double factor, double lambda2, double& nominal, double& middle,
                        double& tolerance) const {
    constexpr double kLongestLink = 10000.0;
    double n = 0.0, m = 0.0, s = 0.0;
    bool ok = true;
    links.ForEach([&](const std::string& key, const CSolverLink& link) {
        if (key == closingKey) {
            return;
        }
        const double size = link.LengthOnAxis();
        // One link above the limit sets middle and tolerance to 0, while the nominal is still
        // summed.
        if (size > kLongestLink) {
            ok = false;
        }
        const double width = link.upperDev - link.lowerDev;
        n += link.sign * size;
        m += link.sign * (link.upperDev + link.lowerDev) / 2.0;
        // Widths 0.3 and 0.4 give 0.7 by method 0; otherwise, with `lambda2` 1/9 and `factor` 3,
        // they give 3 * sqrt(0.25 / 9) = 0.5.
        s += method == 0 ? width : width * width * lambda2;
    });
    nominal = n;
    middle = ok ? m : 0.0;
    tolerance = ok ? (method == 0 ? s : factor * std::sqrt(s)) : 0.0;
}

CSolverLink CChainSolver::RecordOrDefault(const std::string& key) const {
    const CSolverLink* link = links.Find(key);
    return link != nullptr ? *link : CSolverLink();
}

}  // namespace dimchain
