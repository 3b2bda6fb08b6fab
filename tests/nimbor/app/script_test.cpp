#include "nimbor/app/logic/script.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace nimbor::app {
namespace {

using Words = std::vector<std::string>;

const std::map<std::string, std::string> kVariables = {{"OUT", "/tmp/out"}, {"N", "7"}};

bool Lookup(const std::string& name, std::string& value) {
    auto found = kVariables.find(name);
    if (found == kVariables.end()) {
        return false;
    }
    value = found->second;
    return true;
}

TEST(ScriptTest, LinesSplitIntoWordsWithQuotesEscapesAndVariables) {
    const std::vector<std::pair<std::string, Words>> cases = {
        {"point 1.5 -2", {"point", "1.5", "-2"}},
        {"  command\t\"Добавить звено\"  ", {"command", "Добавить звено"}},
        {R"(echo "say \"hi\"" back\slash "a\\b")", {"echo", "say \"hi\"", "back\\slash", "a\\b"}},
        {"write list $OUT/list.txt", {"write", "list", "/tmp/out/list.txt"}},
        {"write list ${OUT}x ${N}$N", {"write", "list", "/tmp/outx", "77"}},
        {"echo $UNSET. $$5 $ ${", {"echo", ".", "$5", "$", "${"}},
        {"echo \"\" x", {"echo", "", "x"}},
        {"echo a\"b c\"d", {"echo", "ab cd"}},
    };
    for (const auto& [line, words] : cases) {
        Words got;
        std::string error;
        ASSERT_TRUE(SplitWords(line, Lookup, got, error)) << line << ": " << error;
        EXPECT_EQ(got, words) << line;
    }
}

TEST(ScriptTest, StepsKeepTheirLineNumbersPastCommentsAndBlankLines) {
    const Script script = ParseScript(
        "# demo\n\nopen a.dxf\r\n   # indented comment\nrun\n"
        "point 1 2\n",
        Lookup);
    ASSERT_TRUE(script.ok) << script.error;
    ASSERT_EQ(script.steps.size(), 3u);
    EXPECT_EQ(script.steps[0].line, 3);
    EXPECT_EQ(script.steps[0].args, Words{"a.dxf"});
    EXPECT_EQ(script.steps[1].line, 5);
    EXPECT_EQ(script.steps[2].line, 6);
    EXPECT_EQ(script.steps[2].verb, "point");
}

TEST(ScriptTest, TheFirstFaultyLineStopsTheWholeScript) {
    struct Case {
        std::string text;
        int line;
        std::string error;
    };
    const Case cases[] = {
        {"open a\nfrobnicate\nbad too\n", 2, "неизвестная команда 'frobnicate'"},
        {"point 1\n", 1, "'point': нужны x и y точки в координатах чертежа"},
        {"run\nrun a b\n", 2, "'run': можно указать только название библиотеки"},
        {"close now\n", 1, "'close': аргументы не нужны"},
        {"echo \"open\n", 1, "не закрыта кавычка"},
        {"\n\n# x\nOpen a.dxf\n", 4, "неизвестная команда 'Open'"},
        {"write list\n", 1,
         "'write': нужно list, report, objects или screenshot и файл (- означает стандартный "
         "вывод)"},
    };
    for (const Case& c : cases) {
        const Script script = ParseScript(c.text, Lookup);
        EXPECT_FALSE(script.ok) << c.text;
        EXPECT_EQ(script.errorLine, c.line) << c.text;
        EXPECT_EQ(script.error, c.error) << c.text;
        EXPECT_TRUE(script.steps.empty());
    }
}

TEST(ScriptTest, EveryVerbHasConsistentArgumentLimits) {
    for (const VerbRule& rule : ScriptVerbs()) {
        EXPECT_GE(rule.minArgs, 0) << rule.verb;
        EXPECT_TRUE(rule.maxArgs == -1 || rule.maxArgs >= rule.minArgs) << rule.verb;
        // A line with the fewest arguments parses.
        std::string line = rule.verb;
        for (int i = 0; i < rule.minArgs; ++i) {
            line += " x";
        }
        EXPECT_TRUE(ParseScript(line, Lookup).ok) << line;
    }
}

// Records which handler a step reached; fails the steps whose first argument is "fail".
class RecordingVerbs : public IScriptVerbs {
public:
    std::vector<std::string> ran;
    bool Open(const ScriptStep& s, std::string& e) override { return Take("Open", s, e); }
    bool Activate(const ScriptStep& s, std::string& e) override { return Take("Activate", s, e); }
    bool Save(const ScriptStep& s, std::string& e) override { return Take("Save", s, e); }
    bool Close(const ScriptStep& s, std::string& e) override { return Take("Close", s, e); }
    bool Library(const ScriptStep& s, std::string& e) override { return Take("Library", s, e); }
    bool Run(const ScriptStep& s, std::string& e) override { return Take("Run", s, e); }
    bool Command(const ScriptStep& s, std::string& e) override { return Take("Command", s, e); }
    bool Select(const ScriptStep& s, std::string& e) override { return Take("Select", s, e); }
    bool Point(const ScriptStep& s, std::string& e) override { return Take("Point", s, e); }
    bool Click(const ScriptStep& s, std::string& e) override { return Take("Click", s, e); }
    bool End(const ScriptStep& s, std::string& e) override { return Take("End", s, e); }
    bool Answer(const ScriptStep& s, std::string& e) override { return Take("Answer", s, e); }
    bool Dialog(const ScriptStep& s, std::string& e) override { return Take("Dialog", s, e); }
    bool Zoom(const ScriptStep& s, std::string& e) override { return Take("Zoom", s, e); }
    bool Expect(const ScriptStep& s, std::string& e) override { return Take("Expect", s, e); }
    bool Write(const ScriptStep& s, std::string& e) override { return Take("Write", s, e); }
    bool Echo(const ScriptStep& s, std::string& e) override { return Take("Echo", s, e); }
    bool Quit(const ScriptStep& s, std::string& e) override { return Take("Quit", s, e); }

private:
    bool Take(const char* name, const ScriptStep& step, std::string& error) {
        ran.push_back(name);
        if (!step.args.empty() && step.args[0] == "fail") {
            error = std::string(name) + " failed";
            return false;
        }
        return true;
    }
};

TEST(ScriptTest, EachVerbRunsItsOwnHandler) {
    const std::map<std::string, std::string> expected = {
        {"open", "Open"},       {"activate", "Activate"}, {"save", "Save"},
        {"close", "Close"},     {"library", "Library"},   {"run", "Run"},
        {"command", "Command"}, {"select", "Select"},     {"point", "Point"},
        {"click", "Click"},     {"end", "End"},           {"answer", "Answer"},
        {"dialog", "Dialog"},   {"zoom", "Zoom"},         {"expect", "Expect"},
        {"write", "Write"},     {"echo", "Echo"},         {"quit", "Quit"},
    };
    ASSERT_EQ(ScriptVerbs().size(), expected.size());
    std::set<std::string> verbs;
    for (const VerbRule& rule : ScriptVerbs()) {
        EXPECT_TRUE(verbs.insert(rule.verb).second) << rule.verb << " declared twice";
        ASSERT_NE(rule.handler, nullptr) << rule.verb;
        ASSERT_EQ(FindVerb(rule.verb), &rule);
        RecordingVerbs handlers;
        std::string error;
        EXPECT_TRUE(RunScriptStep(handlers, ScriptStep{1, rule.verb, {}}, error)) << rule.verb;
        ASSERT_EQ(expected.count(rule.verb), 1u) << rule.verb;
        EXPECT_EQ(handlers.ran, Words{expected.at(rule.verb)}) << rule.verb;
    }
}

TEST(ScriptTest, RunningAStepPassesOnItsFailureAndRefusesAnUnknownVerb) {
    RecordingVerbs handlers;
    std::string error;
    EXPECT_FALSE(RunScriptStep(handlers, ScriptStep{3, "write", {"fail", "-"}}, error));
    EXPECT_EQ(error, "Write failed");
    error.clear();
    EXPECT_FALSE(RunScriptStep(handlers, ScriptStep{4, "frobnicate", {}}, error));
    EXPECT_EQ(error, "неизвестная команда 'frobnicate'");
    EXPECT_EQ(handlers.ran, Words{"Write"});
    EXPECT_EQ(FindVerb("Open"), nullptr);
}

TEST(ScriptTest, NumbersAreReadWithAPointWhateverTheLocale) {
    const std::vector<std::pair<std::string, double>> good = {
        {"1.5", 1.5}, {"-2", -2}, {"1e3", 1000}, {"0.125", 0.125}, {"+3", 3}};
    for (const auto& [text, value] : good) {
        double parsed = 0;
        ASSERT_TRUE(ParseScriptNumber(text, parsed)) << text;
        EXPECT_EQ(parsed, value);
    }
    for (const std::string bad : {"", "1,5", "x", "1.5mm", "nan", "inf", "1e999"}) {
        double parsed = 42;
        EXPECT_FALSE(ParseScriptNumber(bad, parsed)) << bad;
        EXPECT_EQ(parsed, 42);
    }
    int whole = 0;
    EXPECT_TRUE(ParseScriptInteger("-17", whole));
    EXPECT_EQ(whole, -17);
    for (const std::string bad : {"", "1.0", "12a", "99999999999"}) {
        EXPECT_FALSE(ParseScriptInteger(bad, whole)) << bad;
    }
}

}  // namespace
}  // namespace nimbor::app
