/*
 * Keeps the build's post operations and runs them in reverse order of adding, after moving the
 * list out so that run works on its own copy.
 */
#include "PostProcessingHandler.h"

#include <korvane/Assert.h>

#include <utility>

namespace build {

PostProcessingHandler::~PostProcessingHandler()
{
    KORVANE_ASSERT(operations_.empty());
}

void PostProcessingHandler::add(Operation operation_fn)
{
    KORVANE_ASSERT(operation_fn);
    operations_.append(std::move(operation_fn));
}

void PostProcessingHandler::run()
{
    Korvane::Vector<Operation> operations(std::move(operations_));
    for (int i = operations.size() - 1; i >= 0; --i)
        operations[size_t(i)]();
    operations_.clear();
}

} // namespace build
