#pragma once

#include <editor_core/assets/MessageInfo.h>

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneVector.h>

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace as {
class Filter;
}

// The project-aware choosers and confirmations of the editor: folders and files of the project
// seen through an asset filter, and the question before an asset operation runs. All go through
// core::PathDialogs and core::MessageBox, so the dialog responder answers them in tests.
class Dialogs
{
    Q_DECLARE_TR_FUNCTIONS(Dialogs)

public:
    // How a chooser runs: every chooser of this editor finishes within the call.
    enum DialogMode { Modal = 0 };

    Dialogs() = delete;

    // Chooses a folder, starting at the folder of `guid`'s file, else at the data folder. A
    // folder the filter does not accept is logged and not handed on; the callback is not
    // called when the user cancels.
    static void browseDirectory(const std::function<void(const QString &)> &callback,
                                const std::shared_ptr<as::Filter> &filter, const QString &title,
                                const Korvane::KGUID &guid, DialogMode mode);
    // Chooses files of the project (the data folder and the project folder in the side bar); the
    // callback gets the chosen paths the filter accepts, in the order chosen.
    static void browsePaths(const std::function<void(const QStringList &)> &callback,
                            const std::shared_ptr<as::Filter> &filter, const QString &title,
                            const Korvane::KGUID &guid, DialogMode mode);

    // Chooses a track asset (a ".track" file that is an asset of the project), starting at the
    // folder of `guid`'s file; the callback gets the asset's GUID, and is not called when the
    // user cancels or picks a file that is no asset.
    static void browseAssetTrack(const std::function<void(const Korvane::KGUID &)> &callback,
                                 const Korvane::KGUID &guid, DialogMode mode);

    // Chooses a material asset (a ".mat" file of the project) in the same way.
    static void browseAssetMaterial(const std::function<void(const Korvane::KGUID &)> &callback,
                                    const Korvane::KGUID &guid, DialogMode mode);

    // Chooses where a track asset goes: `save` gets the ".track" path and writes the file there;
    // the file is then imported (or imported again when it is an asset already) and `saved` gets
    // the asset's GUID. Nothing is called when the user cancels; `saved` is not called when the
    // file was not written or is no asset.
    static void saveAssetTrack(const std::function<void(const QString &)> &save,
                               const std::function<void(const Korvane::KGUID &)> &saved, const Korvane::KGUID &guid,
                               DialogMode mode);

    // Shows the messages of a check and asks whether to go on: true when the user confirms. Any
    // error among them only informs (the operation cannot run) and gives false.
    static bool confirm(QWidget *parent, const Korvane::Vector<as::MessageInfo> &messages);

private:
    // Chooses an asset whose file has the extension (no dot, any case); the callback gets its
    // GUID, and is not called on cancel or for a file that is no such asset.
    static void browseAssetOfType(const std::function<void(const Korvane::KGUID &)> &callback,
                                  const QString &title, const QString &filter, const QString &extension,
                                  const Korvane::KGUID &guid);
};
