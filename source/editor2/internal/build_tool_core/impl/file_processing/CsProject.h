#pragma once

#include <launcher_utils/BuildEnums.h>

#include <korvane/KorvanePtr.h>
#include <korvane/KorvaneXml.h>

#include <QString>
#include <QStringList>

namespace build {

// A C# project file (MSBuild XML) read for a build: the build edits this copy in memory and
// saves it under another name, never over the project file.
class CsProject
{
public:
    CsProject();
    ~CsProject();
    CsProject(const CsProject &) = delete;
    CsProject &operator=(const CsProject &) = delete;

    // False (logged by the reader) when the file cannot be read as XML.
    bool load(const QString &path);
    // Drops the first "Target" element named "PostBuild", whose commands only suit the
    // developer's own machine.
    void removePostBuildTarget();
    // Sets the first "ApplicationIcon" of a "PropertyGroup", or appends a group holding one.
    void setApplicationIcon(const QString &icon_path);

    // The configuration names of the "PropertyGroup" elements whose condition tests a
    // configuration of a release or debug kind, in order; a name may come twice.
    QStringList configurations() const;
    // The "AssemblyName" of the first group whose condition names `configuration`; "" for none.
    QString assemblyName(const QString &configuration) const;

    // Writes the document, indented with tabs.
    bool save(const QString &path) const;

private:
    Korvane::Ptr<Korvane::Xml> root_;
};

// Picks the configuration for a binary among `names`, which must be two (one of a release and
// one of a debug kind) or four (the same for float and double precision): the first that fits
// `release` and `precision`, compared without case; "" when none fits.
QString chooseConfiguration(const QStringList &names, bool release, core_enums::Precision precision);
// Whether chooseConfiguration can choose from that many names.
bool isKnownConfigurationCount(int count);

} // namespace build
