#pragma once

#include <korvane/KorvaneGUID.h>
#include <korvane/KorvaneMetaTypes.h>

#include <QWidget>

#include <memory>

class AssetReplacerDelegate;
class QLabel;
class QLineEdit;
class QToolButton;

namespace as {
class AssetFilter;
}

// A field holding one asset (or one of its runtimes): it shows the asset's path, picks an asset
// of its filter through the editor's asset picker and, with a replacer delegate, takes an asset
// dropped on it. Picks and drops emit valueChanged; setGUID does not.
class AssetWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AssetWidget(QWidget *parent = nullptr);
    ~AssetWidget() override;

    // Which assets the picker offers; null offers every asset.
    void setFilter(std::shared_ptr<as::AssetFilter> filter);
    // Without one the field takes no drops.
    void setReplacerDelegate(std::shared_ptr<AssetReplacerDelegate> delegate);
    // With it, a picked or dropped asset puts its first runtime's GUID into the field, not its
    // own; the field then holds what a world loads from a file.
    void setHoldsRuntime(bool holds_runtime) { holds_runtime_ = holds_runtime; }
    // A text shown after the field, such as a unit; empty shows none.
    void setPostfixText(const QString &text);

    const Korvane::KGUID &getGUID() const { return guid_; }
    // Shows `guid` without emitting valueChanged.
    void setGUID(const Korvane::KGUID &guid);
    // Shows `guid` as a user's edit would: emits valueChanged when it differs from the one shown.
    void changeGUID(const Korvane::KGUID &guid);
    // The text the field shows: the asset's virtual path, with the runtime's name after it for
    // a runtime other than the asset file itself; empty for none.
    QString text() const;

    // Opens the asset picker; a pick sets the value and emits once, a cancel changes nothing.
    void browse();

signals:
    void valueChanged(const Korvane::KGUID &guid);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The value a picked or dropped asset gives the field.
    Korvane::KGUID valueOfAsset(const Korvane::KGUID &asset) const;

    std::shared_ptr<as::AssetFilter> filter_;
    std::shared_ptr<AssetReplacerDelegate> replacer_;
    bool holds_runtime_ = false;
    Korvane::KGUID guid_;
    QLineEdit *path_;
    QToolButton *browse_;
    QLabel *postfix_;
};
