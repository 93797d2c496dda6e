#pragma once

namespace core {

// Registers the editor-core types that travel through queued signals and QVariant
// (as::Asset, as::FileInfo, tbb::JobPtr, deps::NodeDependenciesHierarchy). Called once at
// start by the presenter and by every test program, after Korvane::registerQtMetaTypes().
void registerQtMetaTypes();

} // namespace core
