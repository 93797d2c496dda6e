#pragma once

#include <QString>
#include <QStringList>

namespace sh {

// Where the shortcut manager keeps its choices: layout-independent keys, the active preset by
// name and the user's own presets.
class IShortcutManagerSettings
{
public:
    virtual ~IShortcutManagerSettings() = default;

    virtual bool isLayoutIndependentKeys(bool default_value) const = 0;
    virtual void setLayoutIndependentKeys(bool independent) = 0;
    virtual QString getActivePreset(const QString &default_value) const = 0;
    virtual void setActivePreset(const QString &name) = 0;
    virtual QStringList getUserPresets(const QStringList &default_value) const = 0;
    virtual void setUserPresets(const QStringList &presets) = 0;
};

} // namespace sh
