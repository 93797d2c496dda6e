#pragma once

#include <korvane/KorvaneCallback.h>
#include <korvane/KorvaneVariable.h>

#include <functional>

namespace Korvane {

// The script interpreter's registry. Scripts are not interpreted: the host registers what a
// script may use (extern functions, defines and libraries, in named groups that it takes back
// as a whole), and the C++ modules that stand in for loaded scripts register their functions,
// which the host then calls by name. GUI thread only.
class Interpreter
{
public:
    // Adds a group, or finds the one of that name; returns its id (ids start at 1).
    static int addGroup(const char *name);
    // Drops the group with its defines, libraries and functions; false for an unknown name.
    static bool removeGroup(const char *name);
    static bool isGroup(const char *name);

    // Each adds to the group of that id; an unknown group id is logged and changes nothing.
    static bool addExternDefine(int group, const char *name);
    static bool addExternLibrary(int group, const char *name);
    // The form of an extern function that a script calls with a text and a value (the script
    // types "string" and "variable").
    using ExternFunction2 = CallbackBase2<const char *, Variable>;

    // Takes ownership of `function`, which runs without arguments or is an ExternFunction2; a
    // taken name is logged and the function deleted.
    static bool addExternFunction(int group, const char *name, CallbackBase *function);

    static bool isExternDefine(const char *name);
    static bool isExternLibrary(const char *name);
    static bool isExternFunction(const char *name);
    // What a script does when it calls an extern function: false when there is none.
    static bool runExternFunction(const char *name);
    // The same with a text and a value: false (logged) when the function takes other arguments.
    static bool runExternFunction(const char *name, const char *a0, const Variable &a1);

    // A script function: takes its arguments (as many as it was registered with) and gives its
    // result.
    using Function = std::function<Variable(const Variable *args)>;

    // Script functions, registered by the module of the script that defines them under a name
    // and an argument count; a taken name and count replaces the function registered before.
    // The callback form runs without arguments; ownership of `function` is taken.
    static void addFunction(const char *name, CallbackBase *function);
    static void addFunction(const char *name, int num_args, Function function);
    // Drops the functions of that name, with any argument count.
    static bool removeFunction(const char *name);
    static bool isFunction(const char *name);
    // Runs the script function without arguments; false when the loaded scripts have none of
    // that name.
    static bool runFunction(const char *name);

    // The handle of the function of that name and argument count (0 or more). Handles stay the
    // same for the whole run, also before the function is registered and after it is removed,
    // so a script loaded later serves handles taken earlier.
    static int getFunctionHandle(const char *name, int num_args);
    // Calls the function behind the handle with its arguments; false (logged) when no loaded
    // script defines it or the handle is unknown.
    static bool callFunction(int handle, const Variable *args, Variable &result);
    // The handle's name and argument count; null and -1 for an unknown handle.
    static const char *getFunctionName(int handle);
    static int getFunctionNumArgs(int handle);
};

} // namespace Korvane
