#pragma once

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneVector.h>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace pkg {

class Package;

// One package window and its lifetime: the export window for chosen assets and paths, or the
// import window for a loaded package. The presenter goes with its window.
class PackagePresenter : public QObject
{
    Q_OBJECT

public:
    // The export window, with the given assets and paths chosen.
    static PackagePresenter *createExport(QWidget *parent, const Korvane::Vector<Korvane::KGUID> &asset_guids,
                                          const Korvane::Vector<QString> &paths);
    // The import window for the package at `file_path`, listing its content.
    static PackagePresenter *createImport(QWidget *parent, const QString &file_path, const Package &package);

    QWidget *window() const { return window_; }

private:
    PackagePresenter(QWidget *window);

    QPointer<QWidget> window_;
};

} // namespace pkg
