#pragma once

#include <korvane/KorvaneString.h>
#include <korvane/KorvaneVector.h>

#include <cstdint>

// The engine's start parameters: the options the editor asks for unless the user's own command
// line already gives them (apps_utils::buildEngineArguments turns them into options). Moved,
// never copied: the builder consumes the record.
struct EngineArguments
{
    // Values of a tri-state byte; any other value passes the option with "0".
    static constexpr uint8_t TRI_STATE_OFF = 0;
    static constexpr uint8_t TRI_STATE_ON = 1;
    static constexpr uint8_t TRI_STATE_UNSET = 2;

    EngineArguments() = default;
    EngineArguments(EngineArguments &&) = default;
    EngineArguments &operator=(EngineArguments &&) = default;
    EngineArguments(const EngineArguments &) = delete;
    EngineArguments &operator=(const EngineArguments &) = delete;

    Korvane::String engine_log;                     // "-engine_log"
    Korvane::String system_script;                  // "-system_script"
    Korvane::String boot_config;                    // "-boot_config"
    Korvane::Vector<Korvane::String> extern_plugins;  // "-extern_plugin", merged with the user's list
    uint8_t boot_config_autosave = TRI_STATE_UNSET;
    uint8_t microprofile_enabled = TRI_STATE_UNSET;
    uint8_t main_window = TRI_STATE_UNSET;
    uint8_t auto_quit = TRI_STATE_UNSET;
    bool video_app_null = false;                    // "-video_app" "null"
    bool sound_app_null = false;                    // "-sound_app" "null"
    int32_t dpi_awareness = -1;                     // "-dpi_awareness", always passed
    bool skip_guidsdb = false;                      // "-skip_guidsdb", without a value
    bool force_system_proxy = true;                 // for the system proxy, not an option
};
