#include <korvane/KorvaneBootConfig.h>

#include <korvane/KorvaneEngine.h>
#include <korvane/KorvaneFileSystem.h>
#include <korvane/KorvaneLog.h>
#include <korvane/KorvaneProjectBoundary.h>
#include <korvane/KorvaneXml.h>

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace Korvane {

namespace {

constexpr const char *RootName = "boot";
constexpr const char *ParamName = "param";

constexpr const char *WindowTitle = "window_title";
constexpr const char *WindowIconPath = "window_icon_path";
constexpr const char *EditorScript = "editor_script";
constexpr const char *EditorCache = "editor_cache";
constexpr const char *MaterialsLoadingMode = "materials_loading_mode";

struct BootConfigState
{
    std::mutex mutex;
    std::string path;
    // The configuration as a document, so whatever a file holds besides the known parameters
    // is written back unchanged.
    Ptr<Xml> document;
};

Ptr<Xml> defaultDocument()
{
    Ptr<Xml> document = Xml::create(RootName);
    const struct
    {
        const char *name;
        const char *value;
    } defaults[] = {
        {WindowTitle, "Korvane"}, {WindowIconPath, ""}, {EditorScript, ""}, {EditorCache, ""}, {MaterialsLoadingMode, "0"},
    };
    for (const auto &parameter : defaults) {
        Ptr<Xml> param = document->addChild(ParamName);
        param->setArg("name", parameter.name);
        param->setData(parameter.value);
    }
    return document;
}

BootConfigState &state()
{
    static BootConfigState *instance = [] {
        // Never destroyed, like every process-wide engine service.
        auto *s = new BootConfigState;
        s->document = defaultDocument();
        return s;
    }();
    return *instance;
}

bool isParameter(const Ptr<Xml> &child, const char *name)
{
    return std::strcmp(child->getName(), ParamName) == 0 && std::strcmp(child->getArg("name"), name) == 0;
}

// Absolute paths name the file as they are; others go through the file system once it runs.
bool isVirtual(const std::string &path)
{
    return !QDir::isAbsolutePath(QString::fromStdString(path)) && FileSystem::isInitialized();
}

// The file on disk; "" when the file system refuses the path (it logs why).
std::string resolve(const std::string &path)
{
    return isVirtual(path) ? std::string(FileSystem::getAbsolutePath(path.c_str()).get()) : path;
}

} // namespace

const char *BootConfig::getPath()
{
    BootConfigState &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.path.empty() ? nullptr : s.path.c_str();
}

void BootConfig::setPath(const char *path)
{
    BootConfigState &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.path = path ? path : "";
}

bool BootConfig::load()
{
    BootConfigState &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.path.empty()) {
        Log::error("BootConfig::load(): no file name\n");
        return false;
    }
    const std::string file = resolve(s.path);
    if (file.empty() || !QFileInfo(QString::fromStdString(file)).isFile()) {
        Log::warning("BootConfig::load(): can't find \"%s\" file\n", s.path.c_str());
        return false;
    }
    Ptr<Xml> document = Xml::create();
    if (!document->load(file.c_str()))
        return false;
    if (std::strcmp(document->getName(), RootName) != 0) {
        Log::error("BootConfig::load(): \"%s\" is not a boot configuration\n", s.path.c_str());
        return false;
    }
    s.document = document;
    return true;
}

bool BootConfig::save()
{
    BootConfigState &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.path.empty()) {
        Log::error("BootConfig::save(): no file name\n");
        return false;
    }
    const std::string file = resolve(s.path);
    if (file.empty())
        return false;
    // Checked before the folder is made, which a linked folder would take out of the project.
    if (!mayWriteFile(QString::fromStdString(file), "BootConfig::save():"))
        return false;
    const QString folder = QFileInfo(QString::fromStdString(file)).absolutePath();
    if (!QDir().mkpath(folder)) {
        Log::error("BootConfig::save(): can't create \"%s\" folder\n", qUtf8Printable(folder));
        return false;
    }
    s.document->setArg("version", Engine::getVersion());
    // A file that already says the same keeps its bytes: saving at every shutdown must not
    // rewrite a file under version control for its formatting alone. An empty file, such as a
    // new temporary one, says nothing and is not read.
    Ptr<Xml> stored = Xml::create();
    if (QFileInfo(QString::fromStdString(file)).size() > 0 && stored->load(file.c_str())
        && stored->getFormattedSubTree() == s.document->getFormattedSubTree())
        return true;
    if (!s.document->save(file.c_str()))
        return false;
    // A new file in a mount is known to the index at once.
    if (isVirtual(s.path))
        FileSystem::notifyAdded(s.path.c_str());
    return true;
}

void BootConfig::reset()
{
    BootConfigState &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.document = defaultDocument();
}

const char *BootConfig::get(const char *name)
{
    if (!name)
        return nullptr;
    BootConfigState &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (int i = 0; i < s.document->getNumChildren(); ++i) {
        const Ptr<Xml> child = s.document->getChild(i);
        if (isParameter(child, name))
            return child->getData();
    }
    return nullptr;
}

void BootConfig::set(const char *name, const char *value)
{
    if (!name || !*name) {
        Log::error("BootConfig::set(): no parameter name\n");
        return;
    }
    BootConfigState &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // A file may name a parameter twice: the first one is the parameter, a null value removes all.
    bool found = false;
    for (int i = 0; i < s.document->getNumChildren();) {
        const Ptr<Xml> child = s.document->getChild(i);
        if (isParameter(child, name) && (!value || found)) {
            s.document->removeChild(child);
            continue;
        }
        if (isParameter(child, name)) {
            child->setData(value);
            found = true;
        }
        ++i;
    }
    if (value && !found) {
        Ptr<Xml> param = s.document->addChild(ParamName);
        param->setArg("name", name);
        param->setData(value);
    }
}

const char *BootConfig::getWindowTitle() { return get(WindowTitle); }
void BootConfig::setWindowTitle(const char *title) { set(WindowTitle, title); }
const char *BootConfig::getWindowIconPath() { return get(WindowIconPath); }
void BootConfig::setWindowIconPath(const char *path) { set(WindowIconPath, path); }
const char *BootConfig::getEditorScript() { return get(EditorScript); }
void BootConfig::setEditorScript(const char *path) { set(EditorScript, path); }
const char *BootConfig::getEditorCache() { return get(EditorCache); }
void BootConfig::setEditorCache(const char *path) { set(EditorCache, path); }

int BootConfig::getMaterialsLoadingMode()
{
    const char *mode = get(MaterialsLoadingMode);
    return mode ? std::atoi(mode) : 0;
}

void BootConfig::setMaterialsLoadingMode(int mode)
{
    set(MaterialsLoadingMode, std::to_string(mode).c_str());
}

} // namespace Korvane
