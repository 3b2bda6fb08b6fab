// Save and open again, for calculations made of random keys, names, numbers and fixed marks:
// either everything the file keeps comes back as it was, or the save fails with its message.
// Never a silent difference.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/messages.h"
#include "files/calc_file_io.h"
#include "tests/host/drawing_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scratch_dir.h"

namespace dimchain {
namespace {

using testing::ScratchDir;

// Pieces chosen to meet every rule of the file: Cyrillic, blanks, quotes, "#", "=", ";", commas,
// brackets, letters of both cases, and now and then a line break.
const std::vector<std::string> kPieces = {
    "A", "a", "Б", "б", "Вал", "ё", "1", "7", " ", "\t", "\"", "'", "#",  "=",
    ";", ",", "[", "]", "-",   "_", "x", "X", ".", "e",  "0",  "%", "\\", "\n",
};

// Makes random calculations from one seeded engine. The draws share its state, so adding, dropping
// or moving one changes everything generated after it.
class Generator {
public:
    explicit Generator(unsigned seed) : random_(seed) {}

    // Both ends are included, and low must not be above high. The standard fixes the engine's
    // sequence but not how the distribution maps it, so one seed may give other values with
    // another standard library.
    int Between(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }
    bool OneIn(int n) { return Between(1, n) == 1; }

    std::string Text(int maxPieces) {
        std::string text;
        // The count may be 0, so empty keys, names and qualities occur too.
        const int count = Between(0, maxPieces);
        for (int i = 0; i < count; ++i) {
            text += kPieces[static_cast<size_t>(Between(0, static_cast<int>(kPieces.size()) - 1))];
        }
        return text;
    }

    // Numbers that "%f" writes exactly (millionths), some large, now and then one with no value.
    double Number() {
        if (OneIn(40)) {
            return kNotSet;
        }
        // Written with "%f", 1e300 has 301 digits before the point, so very long fields are tried
        // as well.
        if (OneIn(20)) {
            return Between(0, 1) != 0 ? 1e300 : -1.5e200;
        }
        // The range is one million either way: 12345678 millionths become 12.345678. The division
        // yields the double nearest to that decimal, the same one that reading the six-decimal
        // text gives, so ExpectSameLink can compare exactly.
        const long long millionths = std::uniform_int_distribution<long long>(
            -1'000'000'000'000LL, 1'000'000'000'000LL)(random_);
        return static_cast<double>(millionths) / 1e6;
    }

    CChainCalc Calculation() {
        CChainCalc calc;
        const int links = Between(0, 6);
        std::vector<std::string> keys;
        for (int i = 0; i < links; ++i) {
            // Keys may repeat: "k" alone comes up whenever Text(3) is empty. The calculation can
            // then hold fewer links than were drawn.
            const std::string key = OneIn(2) ? "k" + Text(3) : Text(4);
            CChainLink& link = calc.links.FindOrCreate(key);
            keys.push_back(key);
            link.name = OneIn(3) ? "A" + std::to_string(i + 1) : Text(5);
            // Sixteen values, enough for every combination of the four fixed marks.
            link.fixedMask = static_cast<uint32_t>(Between(0, 15));
            link.nominal = Number();
            link.quality = OneIn(2) ? "H7" : Text(3);
            link.upperDev = Number();
            link.lowerDev = Number();
        }
        // The test for empty comes first because the index below needs at least one key; with
        // none, its upper bound would be -1. One time in four the closing key is left out although
        // there are links.
        if (!keys.empty() && !OneIn(4)) {
            calc.closingKey =
                keys[static_cast<size_t>(Between(0, static_cast<int>(keys.size()) - 1))];
        }
        // INT_MAX is the largest counter an int can hold and has to come back unchanged.
        calc.lastIndex = OneIn(5) ? INT_MAX : Between(0, 1000);
        calc.modified = 1;
        return calc;
    }

private:
    std::mt19937 random_;
};

class CalcFilePropertyTest : public testing::DrawingTest {
protected:
    ScratchDir dir;
};

// Name and marks are compared for every link, a value only if its mark is set. Others are written
// as "#", so the file does not hold them and they cannot be expected back.
void ExpectSameLink(const CChainLink& saved, const CChainLink& back) {
    EXPECT_EQ(back.name, saved.name);
    EXPECT_EQ(back.fixedMask, saved.fixedMask);
    if ((saved.fixedMask & kFixedNominal) != 0) {
        EXPECT_EQ(back.nominal, saved.nominal);
    }
    if ((saved.fixedMask & kFixedQuality) != 0) {
        EXPECT_EQ(back.quality, saved.quality);
    }
    if ((saved.fixedMask & kFixedUpperDev) != 0) {
        EXPECT_EQ(back.upperDev, saved.upperDev);
    }
    if ((saved.fixedMask & kFixedLowerDev) != 0) {
        EXPECT_EQ(back.lowerDev, saved.lowerDev);
    }
}

TEST_F(CalcFilePropertyTest, SavedCalculationOpensAsItWasOrTheSaveFailsWithItsMessage) {
    // The fixed seed repeats the same rounds on every run, so the round number in a failure is
    // enough to find its calculation again.
    Generator generate(20261223);
    int saved = 0, refused = 0;
    for (int round = 0; round < 600; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        CChainCalc calc = generate.Calculation();
        // Each round has its own file. With a shared one, a file left by an earlier successful
        // round would spoil the check that a refused save writes nothing.
        const std::string path = dir.File("random" + std::to_string(round) + ".clc");
        prompts.messages.clear();
        if (!SaveToFile(calc, path)) {
            ++refused;
            ASSERT_EQ(prompts.messages.size(), 1u);
            // Searching backwards from position 0 can only match at the very start, so this tests
            // for a prefix; the reason after the path differs from round to round.
            EXPECT_EQ(prompts.messages[0].rfind(msg::kSaveFailed + path, 0), 0u);
            EXPECT_FALSE(std::filesystem::exists(path));
            EXPECT_EQ(calc.modified, 1);
            continue;
        }
        ++saved;
        EXPECT_TRUE(prompts.messages.empty());
        CChainCalc back;
        ASSERT_TRUE(LoadFromFile(back, path));
        EXPECT_TRUE(prompts.messages.empty()) << ::testing::PrintToString(prompts.messages);
        EXPECT_EQ(back.closingKey, calc.closingKey);
        EXPECT_EQ(back.lastIndex, calc.lastIndex);
        ASSERT_EQ(back.links.Size(), calc.links.Size());
        calc.links.ForEach([&](const std::string& key, const CChainLink& link) {
            SCOPED_TRACE("key " + key);
            const CChainLink* found = back.links.Find(key);
            // Leaves only the lambda, not the test: the null pointer is not followed, and the
            // remaining keys are still compared.
            ASSERT_NE(found, nullptr);
            ExpectSameLink(link, *found);
        });
    }
    // Both outcomes must have been met, or the generator tests nothing.
    EXPECT_GT(saved, 50);
    EXPECT_GT(refused, 50);
}

}  // namespace
}  // namespace dimchain
