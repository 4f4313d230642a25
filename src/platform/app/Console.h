#pragma once
// The developer console: text commands on the running game, typed in the window (backquote) or
// sent by scripts. It uses the names scene files use: object paths, component types, fields and
// operations. A failing command logs why and the game goes on.

#include <string>
#include <string_view>
#include <vector>

namespace vyr {

class World;
class Prefs;

class Console {
public:
    explicit Console(World& world)
        : world_(world) {}

    // Runs one line; false (with the reason logged) when it failed.
    bool execute(std::string_view line);
    // The last command's output or failure, for the window's console line and tests.
    const std::string& lastOutput() const { return output_; }

    // Splits on spaces; "double quoted" words may hold spaces (object names do).
    static bool tokenize(std::string_view line, std::vector<std::string>& out, std::string& error);

private:
    bool teleport(const std::vector<std::string>& args);
    bool call(const std::vector<std::string>& args);
    bool setField(const std::vector<std::string>& args);
    bool getField(const std::vector<std::string>& args);
    bool pref(const std::vector<std::string>& args);
    bool timescale(const std::vector<std::string>& args);
    // Multiplies the population manager's four limits.
    bool population(const std::vector<std::string>& args);
    bool load(const std::vector<std::string>& args);
    bool dump(const std::vector<std::string>& args);
    // click, press, release and drag a widget through the UI's pointer events.
    bool pointer(const std::vector<std::string>& args);
    bool fail(std::string message);
    bool ok(std::string message);

    World& world_;
    std::string output_;
};

} // namespace vyr
