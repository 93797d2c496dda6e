/*
 * Owns the editor settings file and the sections bound to it, and saves or restores the input
 * widgets of a form under "forms/<key>/<object name>". Each child widget is matched against a
 * fixed table of widget kinds, and the first entry whose test passes supplies how its value is
 * read into a QVariant and written back. Widgets with no object name, or with Qt's internal "qt_"
 * prefix, are skipped.
 */
#include <editor_core/settings/EditorSettings.h>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStandardPaths>

#include <functional>

namespace {

// How one kind of input widget is stored: its value as a variant, and how to put it back.
struct FormField
{
    // Tests whether this entry applies to the widget; save and restore may then static_cast to
    // that widget type.
    std::function<bool(const QWidget *)> handles;
    std::function<QVariant(const QWidget *)> save;
    std::function<void(QWidget *, const QVariant &)> restore;
};

template <typename Widget>
bool is(const QWidget *widget)
{
    return qobject_cast<const Widget *>(widget) != nullptr;
}

template <typename Widget>
const Widget *as(const QWidget *widget)
{
    // Called only after is<Widget> has passed, so the static cast matches the real type.
    return static_cast<const Widget *>(widget);
}

template <typename Widget>
Widget *as(QWidget *widget)
{
    return static_cast<Widget *>(widget);
}

void restoreComboBox(QComboBox *combo, const QVariant &value)
{
    // An editable combo box is stored by its text, because the user may have typed a value that is
    // not in the list.
    if (combo->isEditable()) {
        combo->setCurrentText(value.toString());
        return;
    }
    bool ok = false;
    const int index = value.toInt(&ok);
    // A stored index that is out of range or not a number leaves the current choice unchanged; for
    // example, index 5 in a three-item box is ignored.
    if (ok && index >= 0 && index < combo->count())
        combo->setCurrentIndex(index);
}

// First match wins: a checkable button is a button before anything else.
const std::vector<FormField> &formFields()
{
    // Built once on first use; a button or group box that is not checkable matches no entry and is
    // not stored.
    static const std::vector<FormField> fields = {
        {[](const QWidget *w) { return is<QAbstractButton>(w) && as<QAbstractButton>(w)->isCheckable(); },
         [](const QWidget *w) { return QVariant(as<QAbstractButton>(w)->isChecked()); },
         [](QWidget *w, const QVariant &v) { as<QAbstractButton>(w)->setChecked(v.toBool()); }},
        {[](const QWidget *w) { return is<QGroupBox>(w) && as<QGroupBox>(w)->isCheckable(); },
         [](const QWidget *w) { return QVariant(as<QGroupBox>(w)->isChecked()); },
         [](QWidget *w, const QVariant &v) { as<QGroupBox>(w)->setChecked(v.toBool()); }},
        {is<QLineEdit>, [](const QWidget *w) { return QVariant(as<QLineEdit>(w)->text()); },
         [](QWidget *w, const QVariant &v) { as<QLineEdit>(w)->setText(v.toString()); }},
        {is<QPlainTextEdit>, [](const QWidget *w) { return QVariant(as<QPlainTextEdit>(w)->toPlainText()); },
         [](QWidget *w, const QVariant &v) { as<QPlainTextEdit>(w)->setPlainText(v.toString()); }},
        {is<QComboBox>,
         [](const QWidget *w) {
             const auto *combo = as<QComboBox>(w);
             return combo->isEditable() ? QVariant(combo->currentText()) : QVariant(combo->currentIndex());
         },
         [](QWidget *w, const QVariant &v) { restoreComboBox(as<QComboBox>(w), v); }},
        {is<QSpinBox>, [](const QWidget *w) { return QVariant(as<QSpinBox>(w)->value()); },
         [](QWidget *w, const QVariant &v) { as<QSpinBox>(w)->setValue(v.toInt()); }},
        {is<QDoubleSpinBox>, [](const QWidget *w) { return QVariant(as<QDoubleSpinBox>(w)->value()); },
         [](QWidget *w, const QVariant &v) { as<QDoubleSpinBox>(w)->setValue(v.toDouble()); }},
        {is<QAbstractSlider>, [](const QWidget *w) { return QVariant(as<QAbstractSlider>(w)->value()); },
         [](QWidget *w, const QVariant &v) { as<QAbstractSlider>(w)->setValue(v.toInt()); }},
    };
    return fields;
}

const FormField *fieldFor(const QWidget *widget)
{
    // Names starting with qt_ belong to widgets Qt creates internally, such as a spin box's line
    // edit, which would otherwise be stored as fields of their own.
    if (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_")))
        return nullptr;
    for (const FormField &field : formFields()) {
        if (field.handles(widget))
            return &field;
    }
    return nullptr;
}

QString formKey(const QString &key, const QWidget *widget)
{
    // For example, key "import" and widget "scaleEdit" give "forms/import/scaleEdit"; two widgets
    // in one form with the same object name share a key.
    return QStringLiteral("forms/") + key + QLatin1Char('/') + widget->objectName();
}

} // namespace

EditorSettings::EditorSettings()
    : config_(filePath())
    , editor_(config_)
    , assets_(config_)
    , windows_(config_)
    , preview_(config_)
    , shortcuts_(config_)
    , viewports_(config_)
    , world_(config_)
    , texture_profiler_(config_)
{
}

QString EditorSettings::filePath()
{
    // The environment variable, when set and not empty, overrides the platform config folder.
    QString folder = qEnvironmentVariable("KORVANE_EDITOR_CONFIG_DIR");
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return folder + QStringLiteral("/editor.json");
}

void EditorSettings::saveForm(const QWidget *widget, const QString &key)
{
    // findChildren searches the whole subtree, so widgets inside nested containers are saved too,
    // and each changed value rewrites the file.
    for (const QWidget *child : widget->findChildren<QWidget *>()) {
        if (const FormField *field = fieldFor(child))
            config_.set(formKey(key, child), field->save(child));
    }
}

void EditorSettings::restoreForm(QWidget *widget, const QString &key) const
{
    for (QWidget *child : widget->findChildren<QWidget *>()) {
        const FormField *field = fieldFor(child);
        if (!field)
            continue;
        const QVariant value = config_.getVariant(formKey(key, child));
        // An invalid variant leaves the widget unchanged.
        if (value.isValid())
            field->restore(child, value);
    }
}
