// Reading an input script: one step a line, each error naming its line and what the step expects.
#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

#include "startup/InputKeys.h"
#include "startup/InputScript.h"

namespace {

// from_chars stops at the first character it can't use, so the end check is what refuses "12px".
// It may already have stored the 12 by then, so the value counts only when this returns true.
bool ParseNumber(const std::string& text, double& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// The words after the command, read left to right.
class Words {
public:
    explicit Words(std::vector<std::string> words) : m_words(std::move(words)) {}

    bool empty() const { return m_at >= m_words.size(); }
    // The position moves on only after a successful read, so a word that is not a number stays in
    // place and a later empty() check reports it.
    bool Number(double& out) { return !empty() && ParseNumber(m_words[m_at], out) && (++m_at, true); }
    bool Point(InputScript::Point& out) {
        if (empty()) return false;
        // The words come from stream extraction, which yields no empty ones, so the first
        // character exists.
        if (m_words[m_at][0] == '@') {
            out.path = m_words[m_at].substr(1);
            ++m_at;
            return !out.path.empty();
        }
        double x = 0.0, y = 0.0;
        const size_t at = m_at;
        // When X reads but Y does not, the position goes back to X, so a half-read pair uses up
        // nothing.
        if (!Number(x) || !Number(y)) return m_at = at, false;
        out.x = static_cast<float>(x);
        out.y = static_cast<float>(y);
        return true;
    }
    // An optional whole count of frames at the end, at least 1.
    bool Frames(int& out, int fallback) {
        out = fallback;
        if (empty()) return true;
        double n = 0.0;
        // The range is tested before the casts, which keeps them within int. 2.5 fails because its
        // cast gives 2, and 0 fails the lower bound.
        return Number(n) && n >= 1 && n <= 100000 && n == static_cast<int>(n) &&
               (out = static_cast<int>(n), true);
    }

private:
    std::vector<std::string> m_words;
    size_t m_at = 0;
};

std::string Trim(std::string_view text) {
    const size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos) return {};
    const size_t end = text.find_last_not_of(" \t");
    return std::string(text.substr(begin, end - begin + 1));
}

}  // namespace

// Appends to steps without clearing it, and stops at the first bad line with the steps before it
// already added. Use the list only when this returns true.
bool InputScript::Parse(std::string_view text, std::vector<Step>& steps, std::string& error) {
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // getline splits at the line feed only, so files with Windows line ends would otherwise
        // carry a carriage return into the text of a type step.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream stream(line);
        std::string command;
        // Extraction skips leading blanks, so an indented "#" line is a comment too, and a line of
        // blanks alone yields no command.
        if (!(stream >> command) || command[0] == '#') continue;
        // What follows the command and the one blank after it, as written.
        const size_t commandEnd = line.find(command) + command.size();
        // Only one blank is dropped: "type  hi" with two blanks types " hi". A command that ends
        // the line gives an empty rest.
        const std::string rest = commandEnd < line.size() ? line.substr(commandEnd + 1) : std::string();
        std::vector<std::string> list;
        for (std::string word; stream >> word;) list.push_back(word);
        Words words(std::move(list));
        Step step;
        step.line = number;
        const auto bad = [&](const std::string& expected) {
            error = "input script line " + std::to_string(number) + ": " + command + " takes " + expected;
            return false;
        };
        double a = 0.0, b = 0.0;
        if (command == "wait") {
            // The closing empty() check, here and in the branches below, turns leftover words into
            // an error instead of ignoring them.
            if (!words.Number(a) || a < 0 || !words.empty()) return bad("seconds");
            step.kind = Kind::Wait;
            step.seconds = a;
        } else if (command == "waitfor") {
            step.kind = Kind::WaitFor;
            step.seconds = 60.0;
            std::istringstream args(rest);
            std::string extra;
            // The first extra word must be a number of seconds, and a second one is an error. With
            // no extra word both reads fail, and the 60 seconds set above stay.
            if (!(args >> step.text) ||
                (args >> extra && (!ParseNumber(extra, step.seconds) || step.seconds < 0)) || args >> extra)
                return bad("a path and optional seconds");
        } else if (command == "click" || command == "tap") {
            if (!words.Point(step.from) || !words.empty()) return bad("a point (X Y or @PATH)");
            step.kind = command == "click" ? Kind::Click : Kind::Tap;
        } else if (command == "clickon") {
            std::istringstream args(rest);
            std::string extra;
            // The path ends at the first blank, so an object with a blank in its name can't be
            // given here.
            if (!(args >> step.text) || args >> extra) return bad("a path");
            step.kind = Kind::ClickOn;
        } else if (command == "key" || command == "keydown" || command == "keyup") {
            // Taken from the rest of the line and not from the word list, because names such as
            // "left shift" contain a blank. Only the ends are trimmed.
            step.text = Trim(rest);
            // The alias is replaced before the check, as the key table is asked for the engine's
            // own name.
            if (step.text == "back") step.text = InputKeys::kBack;
            if (!InputKeys::Known(step.text))
                return bad("a key name (" + InputKeys::Examples() + "), not '" + step.text + "'");
            step.kind = command == "key" ? Kind::Key : command == "keydown" ? Kind::KeyDown : Kind::KeyUp;
        } else if (command == "type") {
            if (rest.empty()) return bad("the text to type");
            step.kind = Kind::Type;
            // Kept untrimmed, so trailing blanks are typed as well.
            step.text = rest;
        } else if (command == "wheel") {
            if (!words.Point(step.from) || !words.Number(a) || !words.Number(b) || !words.empty())
                return bad("a point and the wheel's DX DY");
            step.kind = Kind::Wheel;
            step.a = static_cast<float>(a);
            step.b = static_cast<float>(b);
        } else if (command == "drag") {
            // "drag 10 20 300 20 5" moves over 5 frames; without the last number it takes 10. The
            // count is at least 1, which the division by it during playback relies on.
            if (!words.Point(step.from) || !words.Point(step.to) || !words.Frames(step.frames, 10) ||
                !words.empty())
                return bad("two points and optional frames");
            step.kind = Kind::Drag;
        } else if (command == "hold") {
            if (!words.Point(step.from) || !words.Number(a) || a < 0 || !words.empty())
                return bad("a point and seconds");
            step.kind = Kind::Hold;
            step.seconds = a;
        } else if (command == "pinch") {
            if (!words.Point(step.from) || !words.Number(a) || !words.Number(b) || a < 0 || b < 0 ||
                !words.Frames(step.frames, 10) || !words.empty())
                return bad("a point, the fingers' distances D1 D2 and optional frames");
            step.kind = Kind::Pinch;
            step.a = static_cast<float>(a);
            step.b = static_cast<float>(b);
        } else if (command == "pause" || command == "resume") {
            if (!words.empty()) return bad("nothing");
            step.kind = command == "pause" ? Kind::Pause : Kind::Resume;
        } else {
            error = "input script line " + std::to_string(number) + ": unknown command " + command;
            return false;
        }
        steps.push_back(std::move(step));
    }
    return true;
}

bool InputScript::Load(const std::string& file, std::vector<Step>& steps, std::string& error) {
    // Binary mode hands the bytes over as stored; Parse deals with the line ends itself.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read input script " + file;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (Parse(text.str(), steps, error)) return true;
    error = file + ": " + error;
    return false;
}
