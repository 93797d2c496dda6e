/*
 * Keeps an initialized flag that init sets and shutdown clears, with no other work in either call.
 */
#include <editor_core/assets/RuntimeModel.h>

namespace as {

RuntimeModel::RuntimeModel(QObject *parent)
    : QObject(parent)
{}

RuntimeModel::~RuntimeModel() = default;

void RuntimeModel::init()
{
    initialized_ = true;
}

void RuntimeModel::shutdown()
{
    initialized_ = false;
}

} // namespace as
