#pragma once

#include <QObject>

#include <functional>

namespace KorvaneEditor {

// The keyboard modifiers held now, asked of the window system only when it may have told us
// something since the last answer. On X11 the question is a round trip to the server, and the
// shortcut manager asks on every frame; while the editor is active, any change of the held
// modifiers reaches it as a key, mouse, focus or activation event first, so an idle editor asks
// nothing.
class HeldModifiers : public QObject
{
    Q_OBJECT

public:
    using Query = std::function<Qt::KeyboardModifiers()>;

    // query defaults to QGuiApplication::queryKeyboardModifiers; watching starts at once.
    explicit HeldModifiers(Query query = {}, QObject *parent = nullptr);

    Qt::KeyboardModifiers current();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Query query_;
    Qt::KeyboardModifiers held_;
    bool stale_ = true;
};

} // namespace KorvaneEditor
