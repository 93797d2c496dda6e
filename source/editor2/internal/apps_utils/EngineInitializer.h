#pragma once

#include <apps_utils/EngineArguments.h>

#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

#include <cstdint>
#include <memory>

class SystemProxyQt;

namespace Korvane {
class CustomSystemProxy;
class Engine;
} // namespace Korvane

// Starting the engine for a tool built on this library, and the engine's argument vector: the user's command line completed with the editor's options.
// The user always wins: an option already given is not added again, and the editor's engine
// plug-ins are merged into the user's list instead of replacing it.

namespace apps_utils {

// Runs the engine for as long as it lives, for tools that start without the editor's presenter.
// There is one engine per process: an initializer made while the engine runs only logs a fatal
// line and leaves that engine alone, also when it goes.
class EngineInitializer
{
public:
    // The user's command line completed by `arguments` (see buildEngineArguments). The Qt system
    // proxy is made unless the engine renders nothing ("-video_app" "null") and the record does
    // not force it.
    EngineInitializer(int argc, const char *const *argv, EngineArguments arguments);
    ~EngineInitializer();
    EngineInitializer(const EngineInitializer &) = delete;
    EngineInitializer &operator=(const EngineInitializer &) = delete;

    // Null when the engine runs without the proxy.
    SystemProxyQt *systemProxy() const { return system_proxy_.get(); }
    // The vector the engine was started with; empty when the engine was running already.
    const Korvane::Vector<Korvane::String> &arguments() const { return arguments_; }

private:
    std::unique_ptr<SystemProxyQt> system_proxy_;
    // The engine receives pointers into these texts, so they stay while it runs.
    Korvane::Vector<Korvane::String> arguments_;
    bool engine_started_ = false;
};

// Starts the engine with `proxy` (may be null) on `arguments`, which stay unchanged while the
// engine runs. The running engine, or null (the engine logged why).
Korvane::Engine *initEngine(Korvane::CustomSystemProxy *proxy, const Korvane::Vector<Korvane::String> &arguments);

// The user's `argc` arguments (a null entry becomes "") followed by the options of `arguments`
// that the user did not give; "-dpi_awareness" is appended in every case. The engine later
// keeps pointers into the strings, so the caller keeps the vector alive while it runs.
Korvane::Vector<Korvane::String> buildEngineArguments(int argc, const char *const *argv, EngineArguments arguments);

// The index of the first element naming the option (written with exactly one leading '-'),
// or -1. Elements with several leading dashes name the same option; "-name=value" names none;
// values take part like any other element.
int findArgument(const Korvane::Vector<Korvane::String> &arguments, const char *arg_name_with_hyphen);

// The editor's engine plug-ins, in load order.
Korvane::Vector<Korvane::String> getDefaultExternPlugins();

// Appends the option and its value unless the value is empty or the option is present.
void addStringArgument(Korvane::Vector<Korvane::String> &arguments, const char *name, Korvane::String value);
// Appends the option with "1" (value 1) or "0" (any other value) unless the value is
// EngineArguments::TRI_STATE_UNSET or the option is present.
void addTriStateArgument(Korvane::Vector<Korvane::String> &arguments, const char *name, uint8_t value);

// The strings in order with `separator` between neighbours; every string must be non-empty.
Korvane::String joinStrings(const Korvane::Vector<Korvane::String> &strings, const char *separator);

} // namespace apps_utils
