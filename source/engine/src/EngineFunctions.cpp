/*
 * Lets the engine call interpreter functions by name or by handle. Each runFunction overload packs
 * its arguments into one contiguous array and passes it to callFunction, which finds the handle,
 * checks the argument count and then makes the call through the interpreter.
 */
#include <korvane/KorvaneEngine.h>

#include <korvane/KorvaneInterpreter.h>
#include <korvane/KorvaneLog.h>

namespace Korvane {

int Engine::getFunctionHandle(const char *name, int num_args) const
{
    return Interpreter::getFunctionHandle(name, num_args);
}

Variable Engine::runFunction(const Variable &function) const
{
    return callFunction(function, nullptr, 0);
}

Variable Engine::runFunction(const Variable &function, const Variable &a0) const
{
    return callFunction(function, &a0, 1);
}

Variable Engine::runFunction(const Variable &function, const Variable &a0, const Variable &a1) const
{
    const Variable args[] = {a0, a1};
    return callFunction(function, args, 2);
}

Variable Engine::runFunction(const Variable &function, const Variable &a0, const Variable &a1, const Variable &a2,
                             const Variable &a3) const
{
    const Variable args[] = {a0, a1, a2, a3};
    return callFunction(function, args, 4);
}

Variable Engine::callFunction(const Variable &function, const Variable *args, int num_args) const
{
    // A function given as neither a string nor an int keeps -1, and goes to the count check with
    // that value.
    int handle = -1;
    if (function.getType() == Variable::STRING)
        handle = Interpreter::getFunctionHandle(function.getString(), num_args);
    else if (function.getType() == Variable::INT)
        handle = function.getInt();
    // On a count mismatch the call is not made and an empty Variable is returned; two arguments
    // for a three-argument function end here.
    if (Interpreter::getFunctionNumArgs(handle) != num_args) {
        Log::error("Engine::runFunction(): %d arguments for a function of %d\n", num_args,
                   Interpreter::getFunctionNumArgs(handle));
        return Variable();
    }
    Variable result;
    Interpreter::callFunction(handle, args, result);
    return result;
}

} // namespace Korvane
