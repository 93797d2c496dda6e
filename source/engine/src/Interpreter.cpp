#include <korvane/KorvaneInterpreter.h>

#include <korvane/KorvaneLog.h>

#include <map>
#include <memory>
#include <set>
#include <string>

namespace Korvane {

namespace {

using FunctionMap = std::map<std::string, std::unique_ptr<CallbackBase>>;

struct Group
{
    int id = 0;
    std::set<std::string> defines;
    std::set<std::string> libraries;
    FunctionMap functions;
};

struct State
{
    int last_id = 0;
    std::map<std::string, Group> groups;
    FunctionMap script_functions;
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
    for (auto &entry : state().groups) {
        auto it = entry.second.functions.find(name);
        if (it != entry.second.functions.end())
            return it->second.get();
    }
    return nullptr;
}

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

void Interpreter::addFunction(const char *name, CallbackBase *function)
{
    state().script_functions[text(name)].reset(function);
}

bool Interpreter::removeFunction(const char *name)
{
    return state().script_functions.erase(text(name)) != 0;
}

bool Interpreter::isFunction(const char *name)
{
    return state().script_functions.count(text(name)) != 0;
}

bool Interpreter::runFunction(const char *name)
{
    auto it = state().script_functions.find(text(name));
    if (it == state().script_functions.end())
        return false;
    it->second->run();
    return true;
}

} // namespace Korvane
