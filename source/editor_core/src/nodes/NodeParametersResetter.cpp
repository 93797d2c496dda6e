/*
 * Tracks whether a world save is under way. startBeforeWorldSaving sets the flag and soft-asserts
 * it was not already set; worldSaveFinished clears it.
 */
#include <editor_core/nodes/NodeParametersResetter.h>

#include <korvane/Assert.h>

NodeParametersResetter::NodeParametersResetter(QObject *parent)
    : QObject(parent)
{
}

NodeParametersResetter::~NodeParametersResetter() = default;

void NodeParametersResetter::startBeforeWorldSaving()
{
    SOFT_ASSERT(!world_saving_);
    world_saving_ = true;
}

void NodeParametersResetter::worldSaveFinished()
{
    world_saving_ = false;
}
