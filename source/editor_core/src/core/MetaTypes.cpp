/*
 * Registers asset, file info, job pointer and dependency hierarchy types with Qt's meta-type
 * system under their qualified names, so they can be used in queued signals and QVariant.
 */
#include <editor_core/core/MetaTypes.h>

#include <editor_core/assets/Asset.h>
#include <editor_core/assets/FileInfo.h>
#include <editor_core/deps/FileDependencies.h>
#include <editor_core/jobs/JobInterface.h>

#include <QMetaType>

namespace core {

void registerQtMetaTypes()
{
    qRegisterMetaType<as::Asset>("as::Asset");
    qRegisterMetaType<as::FileInfo>("as::FileInfo");
    qRegisterMetaType<tbb::JobPtr>("tbb::JobPtr");
    qRegisterMetaType<deps::NodeDependenciesHierarchy>("deps::NodeDependenciesHierarchy");
}

} // namespace core
