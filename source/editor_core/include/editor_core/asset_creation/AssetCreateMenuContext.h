#pragma once

#include <QByteArray>
#include <QString>

namespace KorvaneEditor {

// Where the assets made from a Create menu go: the folder the menu was opened on.
class AssetCreateMenuContext
{
public:
    // `target_folder`: absolute, "/"-separated, without a trailing "/".
    explicit AssetCreateMenuContext(const QString &target_folder);

    // The target folder as UTF-8; valid as long as the context.
    const char *getTargetFolder() const { return target_folder_.constData(); }

private:
    QByteArray target_folder_;
};

} // namespace KorvaneEditor
