#pragma once
// The game's log: plain, warning and error lines. Tests capture it with LogCapture.
#include <spdlog/spdlog.h>

#include <string>
#include <string_view>
#include <vector>

namespace fd::log {

// The game's logger: standard error (standard output is kept for a command's result) and the
// tests' capture. Set up on first use, so no line goes out before it.
spdlog::logger& logger();

template <class... Args>
void info(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    logger().info(fmt, std::forward<Args>(args)...);
}
template <class... Args>
void warn(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    logger().warn(fmt, std::forward<Args>(args)...);
}
template <class... Args>
void error(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    logger().error(fmt, std::forward<Args>(args)...);
}

enum class Level { Plain, Warning, Error };

struct Line {
    Level level;
    std::string text;
};

// While one exists, every line is also recorded (tests read them back).
class Capture {
  public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<Line>& lines() const;
    bool contains(std::string_view text) const;
    bool contains(Level level, std::string_view text) const;
    int count(Level level) const;
    void clear();
};

// Silences console output (tests and benchmarks keep the capture working).
void setQuiet(bool quiet);

}  // namespace fd::log
