/*
 * Turns script text into checked steps and runs them one at a time. ParseScript takes the text
 * line by line, has SplitWords cut each line into words with variables expanded, and checks the
 * verb and its argument count against one static table. RunScriptStep later looks the verb up in
 * that same table and calls its handler through a member pointer, so checking and running cannot
 * disagree about which verbs exist. The number readers at the end convert argument text.
 */
#include "nimbor/app/logic/script.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "nimbor/numbers/number_text.h"

namespace nimbor::app {
namespace {

// A variable set to an empty string still counts as found; only an unset one returns false,
// leaving `value` as it was.
bool EnvironmentLookup(const std::string& name, std::string& value) {
    const char* found = std::getenv(name.c_str());
    if (found == nullptr) {
        return false;
    }
    value = found;
    return true;
}

bool IsNameChar(char c) {
    // Without the cast, a byte above 127 could reach isalnum as a negative number, which is
    // undefined behaviour.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// Expands the variable reference starting at the '$' at `i`; returns the index after it.
size_t ExpandVariable(const std::string& line, size_t i, const VariableLookup& lookup,
                      std::string& word) {
    // Must be tested before the name is read, since '$' is no name character and the pair would
    // otherwise come out as two dollar signs.
    if (i + 1 < line.size() && line[i + 1] == '$') {
        word += '$';
        return i + 2;
    }
    size_t begin = i + 1;
    size_t end = begin;
    size_t next = begin;
    // For ${AB}c with the '$' at 0, the name runs from 2 to 4 and reading goes on at 5, so braces
    // can part a name from the letters after it.
    if (begin < line.size() && line[begin] == '{') {
        const size_t close = line.find('}', begin);
        if (close == std::string::npos) {
            // Without a closing brace the dollar sign stands for itself, and the caller reads the
            // '{' and what follows as ordinary characters.
            word += '$';
            return i + 1;
        }
        begin += 1;
        end = close;
        next = close + 1;
    } else {
        while (end < line.size() && IsNameChar(line[end])) {
            ++end;
        }
        next = end;
    }
    // No name follows, as in "$-" or "${}": the dollar sign is kept and the rest is read as plain
    // text.
    if (end == begin) {
        word += '$';
        return i + 1;
    }
    std::string value;
    // The value goes into the word unscanned, so blanks, quotes or dollar signs in it neither
    // split the word nor expand again.
    if (lookup(line.substr(begin, end - begin), value)) {
        word += value;
    }
    return next;
}

std::string UnknownVerbError(const std::string& verb) {
    return "неизвестная команда '" + verb + "'";
}

std::string ArgumentCountError(const VerbRule& rule) {
    return std::string("'") + rule.verb + "': " + rule.usage;
}

}  // namespace

const std::vector<VerbRule>& ScriptVerbs() {
    using V = IScriptVerbs;
    // Built once and never changed, which keeps the pointers FindVerb returns valid while the
    // program runs.
    static const std::vector<VerbRule> verbs = {
        {"open", 1, 1, "нужно имя файла чертежа", &V::Open},
        {"activate", 1, 1, "нужен открытый чертеж (имя его файла или номер от 1)", &V::Activate},
        {"save", 0, 1, "можно указать только новое имя файла", &V::Save},
        {"close", 0, 0, "аргументы не нужны", &V::Close},
        {"library", 1, 1, "нужен файл библиотеки", &V::Library},
        {"run", 0, 1, "можно указать только название библиотеки", &V::Run},
        {"command", 1, 1, "нужен номер команды или подсказка кнопки", &V::Command},
        {"select", 1, 1, "нужен номер строки списка от 0", &V::Select},
        {"point", 2, 2, "нужны x и y точки в координатах чертежа", &V::Point},
        {"click", 2, 2, "нужны x и y точки в координатах чертежа", &V::Click},
        {"end", 0, 1, "можно указать только способ завершить ввод: esc (по умолчанию) или right",
         &V::End},
        {"answer", 2, 2, "нужно message КНОПКА, file ПУТЬ или file cancel", &V::Answer},
        {"dialog", 1, -1, "нужна кнопка, за ней пары из номера элемента и значения", &V::Dialog},
        {"zoom", 1, 1, "нужно fit, in или out", &V::Zoom},
        {"expect", 2, 4, "нужно, что проверить, и ожидаемое значение", &V::Expect},
        {"write", 2, 3,
         "нужно list, report, objects или screenshot и файл (- означает стандартный вывод)",
         &V::Write},
        {"echo", 0, -1, "можно любые слова", &V::Echo},
        {"quit", 0, 0, "аргументы не нужны", &V::Quit},
    };
    return verbs;
}

const VerbRule* FindVerb(const std::string& verb) {
    for (const VerbRule& rule : ScriptVerbs()) {
        if (verb == rule.verb) {
            return &rule;
        }
    }
    return nullptr;
}

// Does not count the arguments; ParseScript has done so for its steps, and a step built by hand
// must respect the verb's limits itself.
bool RunScriptStep(IScriptVerbs& verbs, const ScriptStep& step, std::string& error) {
    const VerbRule* rule = FindVerb(step.verb);
    if (rule == nullptr) {
        error = UnknownVerbError(step.verb);
        return false;
    }
    return (verbs.*(rule->handler))(step, error);
}

// Quotes may open and close inside a word: a"b c"d gives the single word ab cd, and "" gives an
// empty word. On failure `words` holds those finished before the open quote.
bool SplitWords(const std::string& line, const VariableLookup& lookup,
                std::vector<std::string>& words, std::string& error) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i])) != 0) {
            ++i;
            continue;
        }
        std::string word;
        bool quoted = false;
        while (i < line.size() &&
               (quoted || std::isspace(static_cast<unsigned char>(line[i])) == 0)) {
            const char c = line[i];
            if (c == '"') {
                quoted = !quoted;
                ++i;
            } else if (quoted && c == '\\' && i + 1 < line.size() &&
                       (line[i + 1] == '"' || line[i + 1] == '\\')) {
                // Other backslashes stay as written, so "C:\dir" needs no doubling. A backslash
                // right before the closing quote does, or it would escape that quote and leave the
                // word open.
                word += line[i + 1];
                i += 2;
            } else if (c == '$') {
                // Expands inside quotes as well. The returned index is always past the '$', so the
                // loop moves on.
                i = ExpandVariable(line, i, lookup, word);
            } else {
                word += c;
                ++i;
            }
        }
        if (quoted) {
            error = "не закрыта кавычка";
            return false;
        }
        words.push_back(std::move(word));
    }
    return true;
}

Script ParseScript(const std::string& text, const VariableLookup& lookup) {
    const VariableLookup find = lookup ? lookup : VariableLookup(EnvironmentLookup);
    Script script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // getline removes only the newline, so a file with Windows line ends would otherwise carry
        // a '\r' at the end of each line.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // Skipped lines have already been counted, so reported numbers match the file. A '#'
        // further along the line is an ordinary character.
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        std::vector<std::string> words;
        std::string error;
        const VerbRule* rule = nullptr;
        if (!SplitWords(line, find, words, error)) {
            // error already says what is wrong
        } else if ((rule = FindVerb(words[0])) == nullptr) {
            error = UnknownVerbError(words[0]);
        } else {
            // The verb itself is not counted: "save a b" has 2 arguments, over its maximum of 1,
            // and is refused.
            const int count = static_cast<int>(words.size()) - 1;
            if (count < rule->minArgs || (rule->maxArgs >= 0 && count > rule->maxArgs)) {
                error = ArgumentCountError(*rule);
            }
        }
        if (!error.empty()) {
            // The first error ends parsing, and the steps gathered so far are dropped so that no
            // part of a faulty script can run.
            script.ok = false;
            script.errorLine = number;
            script.error = error;
            script.steps.clear();
            return script;
        }
        ScriptStep step;
        step.line = number;
        step.verb = words[0];
        step.args.assign(words.begin() + 1, words.end());
        script.steps.push_back(std::move(step));
    }
    return script;
}

bool ParseScriptNumber(const std::string& text, double& value) {
    const std::optional<double> parsed = numbers::ReadFinite(text);
    if (parsed) {
        value = *parsed;
    }
    return parsed.has_value();
}

// The range is checked before narrowing: with a 32-bit int, 3000000000 is refused instead of
// wrapping to a negative number. On failure `value` is left alone.
bool ParseScriptInteger(const std::string& text, int& value) {
    const std::optional<long long> parsed = numbers::ReadInteger(text);
    if (!parsed || *parsed < INT_MIN || *parsed > INT_MAX) {
        return false;
    }
    value = static_cast<int>(*parsed);
    return true;
}

}  // namespace nimbor::app
