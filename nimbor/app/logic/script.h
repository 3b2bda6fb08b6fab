// Script files of the script mode: one step a line, a verb and its arguments.
//
// Words are separated by blanks; a word in double quotes may hold blanks, \" and \\. A line
// whose first word starts with # is a comment. $NAME and ${NAME} in a word are replaced by the
// environment variable's value (empty when unset); $$ is a dollar sign. Every line is checked
// before anything runs: an unknown verb or a wrong number of arguments stops the script with
// the number of the line at fault.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace nimbor::app {

struct ScriptStep {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
};

struct Script {
    std::vector<ScriptStep> steps;
    bool ok = true;
    int errorLine = 0;  // the line at fault when !ok
    std::string error;  // what is wrong with it: "unknown verb 'frobnicate'"
};

// What the verbs do; the script runner implements it. Each returns false with `error` set when
// the step failed.
class IScriptVerbs {
public:
    virtual ~IScriptVerbs() = default;
    virtual bool Open(const ScriptStep& step, std::string& error) = 0;
    virtual bool Activate(const ScriptStep& step, std::string& error) = 0;
    virtual bool Save(const ScriptStep& step, std::string& error) = 0;
    virtual bool Close(const ScriptStep& step, std::string& error) = 0;
    virtual bool Library(const ScriptStep& step, std::string& error) = 0;
    virtual bool Run(const ScriptStep& step, std::string& error) = 0;
    virtual bool Command(const ScriptStep& step, std::string& error) = 0;
    virtual bool Select(const ScriptStep& step, std::string& error) = 0;
    virtual bool Point(const ScriptStep& step, std::string& error) = 0;
    virtual bool Click(const ScriptStep& step, std::string& error) = 0;
    virtual bool End(const ScriptStep& step, std::string& error) = 0;
    virtual bool Answer(const ScriptStep& step, std::string& error) = 0;
    virtual bool Dialog(const ScriptStep& step, std::string& error) = 0;
    virtual bool Zoom(const ScriptStep& step, std::string& error) = 0;
    virtual bool Expect(const ScriptStep& step, std::string& error) = 0;
    virtual bool Write(const ScriptStep& step, std::string& error) = 0;
    virtual bool Echo(const ScriptStep& step, std::string& error) = 0;
    virtual bool Quit(const ScriptStep& step, std::string& error) = 0;
};
using VerbHandler = bool (IScriptVerbs::*)(const ScriptStep& step, std::string& error);

// A verb declared once: its word, its arguments, its usage text and what runs it.
struct VerbRule {
    const char* verb;
    int minArgs;
    int maxArgs;  // -1: no upper limit
    const char* usage;
    VerbHandler handler;
};

// Every verb of the script mode, for checking, for the usage text and for running it.
const std::vector<VerbRule>& ScriptVerbs();
// Null for a word that is no verb.
const VerbRule* FindVerb(const std::string& verb);
// Runs `step` by its verb's handler; an unknown verb fails with its message.
bool RunScriptStep(IScriptVerbs& verbs, const ScriptStep& step, std::string& error);

using VariableLookup = std::function<bool(const std::string& name, std::string& value)>;

// Parses a whole script. A null lookup reads the process environment.
Script ParseScript(const std::string& text, const VariableLookup& lookup = nullptr);

// Splits one line into words; false with `error` set on an unterminated quote.
bool SplitWords(const std::string& line, const VariableLookup& lookup,
                std::vector<std::string>& words, std::string& error);

// A number written with a decimal point, whatever the locale; false when `text` is not one.
bool ParseScriptNumber(const std::string& text, double& value);
bool ParseScriptInteger(const std::string& text, int& value);

}  // namespace nimbor::app
