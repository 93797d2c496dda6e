/*
 * Builds the engine's argument vector and starts the engine on it. The editor's options go after
 * the user's command line, each only when the vector does not already name it.
 * buildEngineArguments runs the add helpers in a fixed order, and each one looks the option up
 * with findArgument across the whole vector built so far, including editor options added before
 * it. EngineInitializer builds the vector into its own member and picks the Qt proxy from the
 * finished vector. It then starts the engine through initEngine, and on destruction shuts the
 * engine down only if it started it.
 */
#include <apps_utils/EngineInitializer.h>

#include <apps_utils/StartupBanner.h>

#include <editor_core/engine/SystemProxyQt.h>

#include <korvane/Assert.h>
#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneHash.h>
#include <korvane/KorvaneLog.h>

#include <cstring>
#include <utility>

namespace apps_utils {

namespace {

// The engine's interface version this library is built against.
constexpr int ENGINE_INTERFACE_VERSION = 3;

// Whether the arguments ask for an engine that renders nothing.
bool isVideoAppNull(const Korvane::Vector<Korvane::String> &arguments)
{
    // findArgument gives the first element naming the option, so only the element right after it
    // counts; a "-video_app" with nothing after it is not null.
    const int index = findArgument(arguments, "-video_app");
    return index != -1 && index + 1 < int(arguments.size()) && arguments[size_t(index) + 1] == "null";
}

// Adds the editor's plug-ins that the user's list lacks to the end of that list, in place;
// the user's own entries stay as they are, in their order.
void mergeExternPlugins(Korvane::String &user_list, const Korvane::String &editor_list)
{
    Korvane::HashSet<Korvane::String> user_plugins;
    const auto user_names = Korvane::String::split(user_list.get(), ",");
    for (int i = 0; i < user_names.size(); ++i)
        user_plugins.insert(Korvane::String(user_names[i]));

    Korvane::String merged(user_list);
    bool added = false;
    const auto editor_names = Korvane::String::split(editor_list.get(), ",");
    for (int i = 0; i < editor_names.size(); ++i) {
        if (user_plugins.contains(Korvane::String(editor_names[i])))
            continue;
        merged += ',';
        merged += editor_names[i];
        added = true;
    }
    if (added)
        user_list = std::move(merged);
}

// `user_count` is the number of the user's own arguments at the start of `arguments`.
void addExternPlugins(Korvane::Vector<Korvane::String> &arguments, int user_count,
                      const Korvane::Vector<Korvane::String> &plugins)
{
    Korvane::String editor_list = joinStrings(plugins, ",");
    const int index = findArgument(arguments, "-extern_plugin");
    // The user's last argument has no value of the user's after it (only the options added
    // since), so it cannot take the list: the editor's own option goes at the end.
    if (index == -1 || index + 1 >= user_count) {
        arguments.append(Korvane::String("-extern_plugin"));
        arguments.append(std::move(editor_list));
        return;
    }
    // The merge writes into the user's value element in place, so no second "-extern_plugin" is
    // added; example: user_count 4 with the option at index 1 merges into element 2.
    mergeExternPlugins(arguments[size_t(index) + 1], editor_list);
}

void addFlagArgument(Korvane::Vector<Korvane::String> &arguments, bool wanted, const char *name, const char *value)
{
    // Skips when not wanted or when the option is present in any form findArgument accepts; a null
    // value gives an option with no value, as for "-skip_guidsdb".
    if (!wanted || findArgument(arguments, name) != -1)
        return;
    arguments.append(Korvane::String(name));
    if (value)
        arguments.append(Korvane::String(value));
}

} // namespace

EngineInitializer::EngineInitializer(int argc, const char *const *argv, EngineArguments arguments)
{
    // Returning here leaves arguments_ empty and engine_started_ false, so this object reports no
    // arguments and never shuts down the engine that was already running.
    if (Korvane::Engine::isInitialized()) {
        Korvane::Log::fatal("EngineInitializer error: the engine is already initialized.\n");
        return;
    }
    writeStartupBanner("############## Engine Initialization ##############");

    // Read before the move, because buildEngineArguments consumes the record.
    const bool force_system_proxy = arguments.force_system_proxy;
    arguments_ = buildEngineArguments(argc, argv, std::move(arguments));
    // Checked on the finished vector, so the user's own "-video_app" "null" also skips the proxy
    // when the record does not force it.
    if (force_system_proxy || !isVideoAppNull(arguments_)) {
        system_proxy_ = std::make_unique<SystemProxyQt>();
        system_proxy_->force = force_system_proxy;
    }
    // engineInitialized is called only after a successful start and only when a proxy was made.
    engine_started_ = initEngine(system_proxy_.get(), arguments_) != nullptr;
    if (engine_started_ && system_proxy_)
        system_proxy_->engineInitialized();
}

EngineInitializer::~EngineInitializer()
{
    // The engine goes first because it was handed the raw proxy pointer; the proxy is destroyed
    // only after shutdown.
    if (engine_started_)
        Korvane::Engine::shutdown();
    system_proxy_.reset();
}

Korvane::Engine *initEngine(Korvane::CustomSystemProxy *proxy, const Korvane::Vector<Korvane::String> &arguments)
{
    // The engine entry takes a C-style argument array, so the text pointer of each string is
    // gathered in order, the user's arguments first.
    Korvane::VectorStack<const char *, 128> pointers;
    pointers.reserve(arguments.size());
    for (size_t i = 0; i < size_t(arguments.size()); ++i)
        pointers.append(arguments[i].get());
    return Korvane::Engine_internal_init(ENGINE_INTERFACE_VERSION, proxy, nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, int(pointers.size()), const_cast<char **>(pointers.begin()));
}

Korvane::Vector<Korvane::String> buildEngineArguments(int argc, const char *const *argv, EngineArguments arguments)
{
    KORVANE_ASSERT(argc >= 0);
    Korvane::Vector<Korvane::String> result;
    // The user's arguments come first, and argc later tells addExternPlugins where the user's part
    // ends.
    result.reserve(size_t(argc));
    for (int i = 0; i < argc; ++i)
        result.append(Korvane::String(argv[i]));

    // The order of these calls is the order of the appended options, and each lookup also sees the
    // options appended before it.
    addStringArgument(result, "-engine_log", std::move(arguments.engine_log));
    addStringArgument(result, "-system_script", std::move(arguments.system_script));
    addStringArgument(result, "-boot_config", std::move(arguments.boot_config));
    if (!arguments.extern_plugins.empty())
        addExternPlugins(result, argc, arguments.extern_plugins);
    addTriStateArgument(result, "-boot_config_autosave", arguments.boot_config_autosave);
    addTriStateArgument(result, "-microprofile_enabled", arguments.microprofile_enabled);
    addTriStateArgument(result, "-main_window", arguments.main_window);
    addTriStateArgument(result, "-auto_quit", arguments.auto_quit);
    addFlagArgument(result, arguments.video_app_null, "-video_app", "null");
    addFlagArgument(result, arguments.sound_app_null, "-sound_app", "null");
    // Not looked up: the editor's DPI awareness follows the user's on purpose.
    result.append(Korvane::String("-dpi_awareness"));
    // Example: the default -1 is passed as "-dpi_awareness" "-1".
    result.append(Korvane::String(Korvane::String::itoa(arguments.dpi_awareness, 10)));
    addFlagArgument(result, arguments.skip_guidsdb, "-skip_guidsdb", nullptr);
    return result;
}

int findArgument(const Korvane::Vector<Korvane::String> &arguments, const char *arg_name_with_hyphen)
{
    KORVANE_ASSERT(arg_name_with_hyphen[0] == '-');
    for (int index = 0; index < int(arguments.size()); ++index) {
        const char *text = arguments[size_t(index)].get();
        // Elements without a leading '-' never match, so plain values are passed over.
        if (text[0] != '-')
            continue;
        // Extra leading dashes are skipped: "--name" and "---name" both reach "-name" before the
        // comparison.
        while (text[1] == '-')
            ++text;
        if (std::strcmp(text, arg_name_with_hyphen) == 0)
            return index;
    }
    return -1;
}

Korvane::Vector<Korvane::String> getDefaultExternPlugins()
{
    Korvane::Vector<Korvane::String> plugins;
    plugins.append(Korvane::String("KorvaneFbxImporter"));
    plugins.append(Korvane::String("KorvaneGLTFImporter"));
    plugins.append(Korvane::String("KorvaneUsdExchanger"));
    return plugins;
}

void addStringArgument(Korvane::Vector<Korvane::String> &arguments, const char *name, Korvane::String value)
{
    // An empty value means the record asks for nothing, so the option is not added even when
    // absent.
    if (value.empty() || findArgument(arguments, name) != -1)
        return;
    arguments.append(Korvane::String(name));
    arguments.append(std::move(value));
}

void addTriStateArgument(Korvane::Vector<Korvane::String> &arguments, const char *name, uint8_t value)
{
    if (value == EngineArguments::TRI_STATE_UNSET || findArgument(arguments, name) != -1)
        return;
    arguments.append(Korvane::String(name));
    // Example: TRI_STATE_ON gives "1", TRI_STATE_OFF gives "0".
    arguments.append(Korvane::String(value == EngineArguments::TRI_STATE_ON ? "1" : "0"));
}

Korvane::String joinStrings(const Korvane::Vector<Korvane::String> &strings, const char *separator)
{
    Korvane::String result;
    // Example: {"A","B"} with "," gives "A,B"; an empty vector gives an empty string.
    for (size_t i = 0; i < size_t(strings.size()); ++i) {
        KORVANE_ASSERT(strings[i].size());
        if (i > 0)
            result += separator;
        result += strings[i];
    }
    return result;
}

} // namespace apps_utils
