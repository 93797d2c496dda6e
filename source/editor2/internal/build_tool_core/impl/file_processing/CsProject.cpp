/*
 * Keeps an MSBuild project as an XML tree in root_, which load fills and save writes back; every
 * method looks only at the root's direct children. Two methods edit "PropertyGroup" and "Target"
 * children, two read the apostrophe-quoted pieces of each group's Condition, and
 * chooseConfiguration picks one of the names that configurations returns.
 */
#include "CsProject.h"

#include <korvane/KorvaneString.h>

#include <QByteArray>

namespace build {

namespace {

const char *const PropertyGroup = "PropertyGroup";
const char *const Condition = "Condition";
const char *const AssemblyName = "AssemblyName";
const char *const ApplicationIcon = "ApplicationIcon";

bool isNamed(const Korvane::Ptr<Korvane::Xml> &node, const char *name)
{
    return qstrcmp(node->getName(), name) == 0;
}

// The configuration a "PropertyGroup" applies to: the last apostrophe-quoted piece of its
// condition when the first piece tests "Configuration" and the last names a release or debug
// kind; "" otherwise.
QString conditionConfiguration(const Korvane::Ptr<Korvane::Xml> &group)
{
    // A group without a Condition attribute names no configuration.
    const int condition = group->findArg(Condition);
    if (condition < 0)
        return {};
    const auto pieces = Korvane::String::split(group->getArgValue(condition), "'");
    if (pieces.empty())
        return {};
    const QString first = QString::fromUtf8(pieces[0]);
    const QString last = QString::fromUtf8(pieces[pieces.size() - 1]);
    // The release or debug test ignores case, but the "Configuration" test on the first piece does
    // not.
    const bool of_known_kind = last.contains(QLatin1String("release"), Qt::CaseInsensitive)
                               || last.contains(QLatin1String("debug"), Qt::CaseInsensitive);
    // && binds before ?:, so the last piece comes back only when both tests pass.
    return first.contains(QLatin1String("Configuration")) && of_known_kind ? last : QString();
}

} // namespace

CsProject::CsProject()
    : root_(Korvane::Xml::create())
{
}

CsProject::~CsProject() = default;

bool CsProject::load(const QString &path)
{
    return root_->load(path.toUtf8().constData());
}

void CsProject::removePostBuildTarget()
{
    // Only the first match goes; returning right after removeChild also keeps the loop off the
    // shifted child indices.
    for (int i = 0; i < root_->getNumChildren(); ++i) {
        const Korvane::Ptr<Korvane::Xml> child = root_->getChild(i);
        const int name = child->findArg("Name");
        if (isNamed(child, "Target") && name >= 0 && qstrcmp(child->getArgValue(name), "PostBuild") == 0) {
            root_->removeChild(child);
            return;
        }
    }
}

void CsProject::setApplicationIcon(const QString &icon_path)
{
    const QByteArray icon = icon_path.toUtf8();
    for (int i = 0; i < root_->getNumChildren(); ++i) {
        const Korvane::Ptr<Korvane::Xml> child = root_->getChild(i);
        if (isNamed(child, PropertyGroup) && child->findChild(ApplicationIcon) >= 0) {
            child->getChild(ApplicationIcon)->setData(icon.constData());
            return;
        }
    }
    // With no group holding an icon, a new group holding only the icon is appended after the
    // root's other children.
    root_->addChild(PropertyGroup)->addChild(ApplicationIcon)->setData(icon.constData());
}

QStringList CsProject::configurations() const
{
    QStringList names;
    // Names are not merged, so two groups with the same condition give the name twice.
    for (int i = 0; i < root_->getNumChildren(); ++i) {
        const Korvane::Ptr<Korvane::Xml> child = root_->getChild(i);
        if (!isNamed(child, PropertyGroup))
            continue;
        const QString name = conditionConfiguration(child);
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

QString CsProject::assemblyName(const QString &configuration) const
{
    for (int i = 0; i < root_->getNumChildren(); ++i) {
        const Korvane::Ptr<Korvane::Xml> child = root_->getChild(i);
        // A matching group without AssemblyName is skipped, so a later group can still answer.
        if (!isNamed(child, PropertyGroup) || child->findArg(Condition) < 0 || child->findChild(AssemblyName) < 0)
            continue;
        const auto pieces = Korvane::String::split(child->getArgValue(child->findArg(Condition)), "'");
        // Unlike configurations, the whole last piece must equal `configuration` exactly, with
        // case, and no release or debug kind is needed.
        if (!pieces.empty() && QString::fromUtf8(pieces[pieces.size() - 1]) == configuration)
            return QString::fromUtf8(child->getChild(AssemblyName)->getData());
    }
    return {};
}

bool CsProject::save(const QString &path) const
{
    return root_->save(path.toUtf8().constData(), false, "\t");
}

bool isKnownConfigurationCount(int count)
{
    return count == 2 || count == 4;
}

QString chooseConfiguration(const QStringList &names, bool release, core_enums::Precision precision)
{
    const QLatin1String wanted(release ? "release" : "debug");
    const QLatin1String double_word("double");
    for (const QString &name : names) {
        if (!name.contains(wanted, Qt::CaseInsensitive))
            continue;
        // With two names precision plays no part: the first name of the wanted kind wins.
        if (names.size() == 2)
            return name;
        // Otherwise "double" must be in the name exactly when precision is Double. Example: among
        // Release, Release_Double, Debug and Debug_Double with release true, Double returns
        // Release_Double and any other precision returns Release.
        if (name.contains(double_word, Qt::CaseInsensitive) == (precision == core_enums::Precision::Double))
            return name;
    }
    return {};
}

} // namespace build
