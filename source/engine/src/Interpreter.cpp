/*
 * Keeps one process-wide registry, created on first use, of named groups of extern defines,
 * libraries and owned callback objects, and of script functions keyed by name and argument count.
 * Groups get increasing ids when first added, and extern lookups by name scan every group. Script
 * functions are reached through handles, which are indexes into a vector that only grows. A handle
 * taken before any script defines its function stays valid and starts working once addFunction
 * fills the slot, and removal empties the function but keeps the slot. Calls copy the function
 * before running it.
 */
#include <korvane/KorvaneInterpreter.h>

#include <korvane/KorvaneLog.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Korvane {

namespace {

using FunctionMap = std::map<std::string, std::unique_ptr<CallbackBase>>;

// A named set of extern entries; the map key in State is the name, and id is what callers pass
// back.
struct Group
{
    // Zero means not yet assigned; addGroup sets it from last_id, so assigned ids start at 1.
    int id = 0;
    std::set<std::string> defines;
    std::set<std::string> libraries;
    // Owns the callbacks, so erasing the group destroys them.
    FunctionMap functions;
};

// A name and argument count that was asked for or registered; its index is its handle.
struct ScriptFunction
{
    std::string name;
    int num_args = 0;
    // Empty while no loaded script defines it.
    Interpreter::Function function;
};

struct State
{
    // The last id handed out; it is never decremented, so a group removed and added again gets a
    // new id.
    int last_id = 0;
    std::map<std::string, Group> groups;
    // Entries are never erased, so every handle given out stays a valid index.
    std::vector<ScriptFunction> script_functions;
    // Maps a name and argument count to its index in script_functions; the same name with two
    // counts has two handles.
    std::map<std::pair<std::string, int>, int> handles;
};

State &state()
{
    static State s;
    return s;
}

std::string text(const char *name)
{
    return name ? std::string(name) : std::string();
}

// Groups are keyed by name, so finding one by id needs a linear scan; an unknown id, including 0,
// is logged and gives null.
Group *findGroup(int id)
{
    for (auto &entry : state().groups) {
        if (entry.second.id == id)
            return &entry.second;
    }
    Log::error("Interpreter: unknown group %d\n", id);
    return nullptr;
}

// The extern function of that name in any group, or null.
CallbackBase *findExternFunction(const std::string &name)
{
    // addExternFunction refuses a name found in any group, so the first hit is the only one.
    for (auto &entry : state().groups) {
        auto it = entry.second.functions.find(name);
        if (it != entry.second.functions.end())
            return it->second.get();
    }
    return nullptr;
}

// Member is a pointer to one of Group's name sets, such as &Group::defines; a null name is looked
// up as the empty string.
template <typename Member>
bool anyGroupHas(Member member, const char *name)
{
    for (const auto &entry : state().groups) {
        if ((entry.second.*member).count(text(name)) != 0)
            return true;
    }
    return false;
}

} // namespace

int Interpreter::addGroup(const char *name)
{
    // operator[] creates a group with id 0 for a new name, which then gets the next id; an
    // existing name keeps its id.
    Group &group = state().groups[text(name)];
    if (group.id == 0)
        group.id = ++state().last_id;
    return group.id;
}

bool Interpreter::removeGroup(const char *name)
{
    return state().groups.erase(text(name)) != 0;
}

bool Interpreter::isGroup(const char *name)
{
    return state().groups.count(text(name)) != 0;
}

bool Interpreter::addExternDefine(int group, const char *name)
{
    // insert reports false for a name already in this group, but the same define may sit in
    // several groups.
    Group *found = findGroup(group);
    return found && found->defines.insert(text(name)).second;
}

bool Interpreter::addExternLibrary(int group, const char *name)
{
    Group *found = findGroup(group);
    return found && found->libraries.insert(text(name)).second;
}

bool Interpreter::addExternFunction(int group, const char *name, CallbackBase *function)
{
    // Owned before any check, so the callback is deleted on every failure path too.
    std::unique_ptr<CallbackBase> owned(function);
    Group *found = findGroup(group);
    if (!found)
        return false;
    if (findExternFunction(text(name))) {
        Log::error("Interpreter: the extern function \"%s\" exists already\n", name ? name : "");
        return false;
    }
    found->functions[text(name)] = std::move(owned);
    return true;
}

bool Interpreter::isExternDefine(const char *name)
{
    return anyGroupHas(&Group::defines, name);
}

bool Interpreter::isExternLibrary(const char *name)
{
    return anyGroupHas(&Group::libraries, name);
}

bool Interpreter::isExternFunction(const char *name)
{
    return findExternFunction(text(name)) != nullptr;
}

bool Interpreter::runExternFunction(const char *name)
{
    CallbackBase *function = findExternFunction(text(name));
    if (!function)
        return false;
    function->run();
    return true;
}

bool Interpreter::runExternFunction(const char *name, const char *a0, const Variable &a1)
{
    // The cast gives null when the callback under that name is of another kind, which is reported
    // like a missing function.
    auto *function = dynamic_cast<ExternFunction2 *>(findExternFunction(text(name)));
    if (!function) {
        Log::error("Interpreter: no extern function \"%s\" of a string and a variable\n", name ? name : "");
        return false;
    }
    function->run(a0, a1);
    return true;
}

void Interpreter::addFunction(const char *name, CallbackBase *function)
{
    // std::function must be copyable, so the callback is shared by every copy of the wrapper and
    // deleted with the last one.
    std::shared_ptr<CallbackBase> owned(function);
    // Registered with zero arguments; the argument pointer is ignored and an empty Variable is
    // returned.
    addFunction(name, 0, [owned](const Variable *) {
        owned->run();
        return Variable();
    });
}

void Interpreter::addFunction(const char *name, int num_args, Function function)
{
    // Takes or creates the slot for this name and count, so a second registration replaces the
    // first.
    state().script_functions[size_t(getFunctionHandle(name, num_args))].function = std::move(function);
}

bool Interpreter::removeFunction(const char *name)
{
    // Clears the functions of every argument count with this name; slots and handles stay.
    bool removed = false;
    for (ScriptFunction &entry : state().script_functions) {
        if (entry.name == text(name) && entry.function) {
            entry.function = nullptr;
            removed = true;
        }
    }
    return removed;
}

bool Interpreter::isFunction(const char *name)
{
    for (const ScriptFunction &entry : state().script_functions) {
        if (entry.name == text(name) && entry.function)
            return true;
    }
    return false;
}

bool Interpreter::runFunction(const char *name)
{
    // Only the zero-argument entry is looked up; a name registered only with other counts gives
    // false.
    const auto it = state().handles.find({text(name), 0});
    if (it == state().handles.end() || !state().script_functions[size_t(it->second)].function)
        return false;
    // A copy: the function may replace itself while it runs.
    const Function function = state().script_functions[size_t(it->second)].function;
    function(nullptr);
    return true;
}

int Interpreter::getFunctionHandle(const char *name, int num_args)
{
    State &s = state();
    const auto key = std::make_pair(text(name), num_args);
    const auto it = s.handles.find(key);
    if (it != s.handles.end())
        return it->second;
    // The new handle is the current size: the third distinct key gets handle 2.
    const int handle = int(s.script_functions.size());
    // The slot starts empty, so callFunction fails until a script defines it.
    s.script_functions.push_back({key.first, num_args, nullptr});
    s.handles.emplace(key, handle);
    return handle;
}

bool Interpreter::callFunction(int handle, const Variable *args, Variable &result)
{
    State &s = state();
    if (handle < 0 || size_t(handle) >= s.script_functions.size()) {
        Log::error("Interpreter: unknown script function handle %d\n", handle);
        return false;
    }
    const ScriptFunction &entry = s.script_functions[size_t(handle)];
    if (!entry.function) {
        Log::error("Interpreter: no loaded script defines the function \"%s\" of %d arguments\n", entry.name.c_str(),
                   entry.num_args);
        return false;
    }
    // Copied for the same reason as in runFunction: the callee may replace or remove itself.
    const Function function = entry.function;
    result = function(args);
    return true;
}

const char *Interpreter::getFunctionName(int handle)
{
    const State &s = state();
    return handle >= 0 && size_t(handle) < s.script_functions.size() ? s.script_functions[size_t(handle)].name.c_str()
                                                                      : nullptr;
}

int Interpreter::getFunctionNumArgs(int handle)
{
    const State &s = state();
    // -1 marks a handle out of range, as null does in getFunctionName.
    return handle >= 0 && size_t(handle) < s.script_functions.size() ? s.script_functions[size_t(handle)].num_args : -1;
}

} // namespace Korvane
