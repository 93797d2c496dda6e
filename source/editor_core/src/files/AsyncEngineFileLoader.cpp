/*
 * Defines only the loader's constructor, which takes a QObject parent, and its destructor.
 */
#include <editor_core/files/AsyncEngineFileLoader.h>

AsyncEngineFileLoader::AsyncEngineFileLoader(QObject *parent)
    : QObject(parent)
{}

AsyncEngineFileLoader::~AsyncEngineFileLoader() = default;
