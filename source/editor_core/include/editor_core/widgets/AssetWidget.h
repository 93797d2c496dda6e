#pragma once

#include <korvane/KorvaneGUID.h>

#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QToolButton;

namespace as {
class AssetFilter;
}

// A form field holding one asset: its path (read-only), a browse button that picks an asset of
// the field's filter in the editor's asset picker (the asset browser presenter of depr::g),
// and an optional note after the button.
class AssetWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AssetWidget(QWidget *parent = nullptr);
    ~AssetWidget() override;

    // What the picker offers; every asset without a filter.
    void setFilter(std::shared_ptr<as::AssetFilter> filter);
    // A short note shown after the browse button; none when empty.
    void setPostfixText(const QString &text);

    const Korvane::KGUID &guid() const { return guid_; }
    // Shows the asset; emits valueChanged when the GUID differs from the one shown, whether the
    // call comes from the user's pick or from code.
    void setGUID(const Korvane::KGUID &guid);

    // Opens the asset picker; a pick sets the GUID, a cancel changes nothing.
    void browse();

signals:
    void valueChanged();

private:
    void updatePath();

    std::shared_ptr<as::AssetFilter> filter_;
    Korvane::KGUID guid_;
    QLineEdit *path_;
    QToolButton *browse_button_;
    QLabel *postfix_;
};
