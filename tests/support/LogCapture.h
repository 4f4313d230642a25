#pragma once
// Collects the engine's log lines, with their levels, for as long as it lives instead of printing
// them. The "once per cause" memory is cleared so each test sees its own first warnings; a
// capture opened inside another hands the log back to the outer one when it ends.

#include "platform/engine/Log.h"

#include <string>
#include <string_view>
#include <vector>

namespace vyr::test {

class LogCapture {
public:
    struct Line {
        log::Level level;
        std::string text;
    };

    LogCapture()
        : outer_(innermost()) {
        log::forgetCauses();
        install();
        innermost() = this;
    }
    ~LogCapture() {
        innermost() = outer_;
        if (outer_)
            outer_->install();
        else
            log::setSink({});
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& entries() const { return lines_; }
    void clear() { lines_.clear(); }
    // The texts of the lines from lowest to highest level, in the order written.
    std::vector<std::string> lines(log::Level lowest = log::Level::Debug,
                                   log::Level highest = log::Level::Error) const {
        std::vector<std::string> found;
        for (const Line& l : lines_)
            if (l.level >= lowest && l.level <= highest)
                found.push_back(l.text);
        return found;
    }
    std::vector<std::string> warnings() const {
        return lines(log::Level::Warning, log::Level::Warning);
    }
    // Warnings and errors.
    std::vector<std::string> problems() const { return lines(log::Level::Warning); }

    // Lines at lowest or above that mention fragment.
    long count(std::string_view fragment, log::Level lowest = log::Level::Debug) const {
        long n = 0;
        for (const Line& l : lines_)
            n += l.level >= lowest && l.text.find(fragment) != std::string::npos;
        return n;
    }
    bool contains(std::string_view fragment, log::Level lowest = log::Level::Debug) const {
        return count(fragment, lowest) > 0;
    }
    // Lines at exactly level that read exactly text.
    long countExact(std::string_view text, log::Level level) const {
        long n = 0;
        for (const Line& l : lines_)
            n += l.level == level && l.text == text;
        return n;
    }

private:
    static LogCapture*& innermost() {
        static LogCapture* capture = nullptr;
        return capture;
    }
    void install() {
        log::setSink([this](log::Level level, std::string_view text) {
            lines_.push_back({level, std::string(text)});
        });
    }

    LogCapture* outer_;
    std::vector<Line> lines_;
};

} // namespace vyr::test
