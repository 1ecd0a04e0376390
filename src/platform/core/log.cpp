/*
 * Sends log lines to the console and to an in-memory recorder. Both sinks hang on one logger,
 * built on the first call to sinks(), and Capture objects are handles on the recorder's single
 * shared list. Constructing one raises the active count and empties the list; lines are stored
 * while the count is above zero.
 */
#include "platform/core/log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <mutex>

namespace fd::log {
namespace {

// Records lines while a Capture is alive; always installed beside the console sink.
class CaptureSink : public spdlog::sinks::base_sink<std::mutex> {
  public:
    int active = 0;
    std::vector<Line> lines;

  protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        if (active == 0) return;
        Level level = msg.level >= spdlog::level::err    ? Level::Error
                      : msg.level == spdlog::level::warn ? Level::Warning
                                                         : Level::Plain;
        // The payload is a view that need not outlive the call, so it is copied. It is the bare
        // message, without the level prefix of the pattern.
        lines.push_back({level, std::string(msg.payload.data(), msg.payload.size())});
    }
    void flush_() override {}
};

// Members are initialised in declaration order, so capture and console must stay above logger,
// which is built from them.
struct Sinks {
    std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
    std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> console =
        std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    std::shared_ptr<spdlog::logger> logger =
        std::make_shared<spdlog::logger>("familydays", spdlog::sinks_init_list{console, capture});
    Sinks() {
        logger->set_pattern("[%l] %v");
        // Makes calls through spdlog's own free functions reach these sinks too.
        spdlog::set_default_logger(logger);
    }
};

Sinks& sinks() {
    static Sinks s;
    return s;
}

}  // namespace

spdlog::logger& logger() {
    return *sinks().logger;
}

Capture::Capture() {
    sinks().capture->active++;
    sinks().capture->lines.clear();
}

Capture::~Capture() {
    sinks().capture->active--;
}

const std::vector<Line>& Capture::lines() const {
    return sinks().capture->lines;
}

bool Capture::contains(std::string_view text) const {
    auto& ls = lines();
    return std::any_of(ls.begin(), ls.end(),
                       [&](const Line& l) { return l.text.find(text) != std::string::npos; });
}

bool Capture::contains(Level level, std::string_view text) const {
    auto& ls = lines();
    return std::any_of(ls.begin(), ls.end(), [&](const Line& l) {
        return l.level == level && l.text.find(text) != std::string::npos;
    });
}

int Capture::count(Level level) const {
    auto& ls = lines();
    return static_cast<int>(
        std::count_if(ls.begin(), ls.end(), [&](const Line& l) { return l.level == level; }));
}

void Capture::clear() {
    sinks().capture->lines.clear();
}

// Changes the console sink's own level, so the recorder goes on receiving lines.
void setQuiet(bool quiet) {
    sinks().console->set_level(quiet ? spdlog::level::off : spdlog::level::trace);
}

}  // namespace fd::log
