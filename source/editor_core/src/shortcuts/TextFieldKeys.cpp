#include "TextFieldKeys.h"

#include <editor_core/core/Keyboard.h>

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>
#include <iterator>
#include <utility>

namespace sh {

namespace {

// The keys a text field changes its text with, as Qt names them.
const QKeySequence::StandardKey EDITING_KEYS[] = {
    QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Cut, QKeySequence::Paste,
    QKeySequence::Delete, QKeySequence::Backspace, QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord,
    QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine,
    QKeySequence::InsertParagraphSeparator, QKeySequence::InsertLineSeparator,
};

// The keys a text field selects, copies and moves its cursor with, read-only fields too.
const QKeySequence::StandardKey READING_KEYS[] = {
    QKeySequence::Copy, QKeySequence::SelectAll, QKeySequence::Deselect,
    QKeySequence::MoveToNextChar, QKeySequence::MoveToPreviousChar,
    QKeySequence::MoveToNextWord, QKeySequence::MoveToPreviousWord,
    QKeySequence::MoveToNextLine, QKeySequence::MoveToPreviousLine,
    QKeySequence::MoveToNextPage, QKeySequence::MoveToPreviousPage,
    QKeySequence::MoveToStartOfLine, QKeySequence::MoveToEndOfLine,
    QKeySequence::MoveToStartOfBlock, QKeySequence::MoveToEndOfBlock,
    QKeySequence::MoveToStartOfDocument, QKeySequence::MoveToEndOfDocument,
    QKeySequence::SelectNextChar, QKeySequence::SelectPreviousChar,
    QKeySequence::SelectNextWord, QKeySequence::SelectPreviousWord,
    QKeySequence::SelectNextLine, QKeySequence::SelectPreviousLine,
    QKeySequence::SelectNextPage, QKeySequence::SelectPreviousPage,
    QKeySequence::SelectStartOfLine, QKeySequence::SelectEndOfLine,
    QKeySequence::SelectStartOfBlock, QKeySequence::SelectEndOfBlock,
    QKeySequence::SelectStartOfDocument, QKeySequence::SelectEndOfDocument,
};

// Field keys that Qt's bindings of a desktop may not name: those that only the Windows key theme
// or only the X11 one (KDE's and GNOME's too) binds, and Backspace, which every field handles
// without a binding.
const struct
{
    int combination;
    QKeySequence::StandardKey meaning;
} UNBOUND_FIELD_KEYS[] = {
    {Qt::Key_Backspace, QKeySequence::Backspace},
    // Windows: undo and redo.
    {Qt::ALT | Qt::Key_Backspace, QKeySequence::Undo},
    {Qt::CTRL | Qt::Key_Y, QKeySequence::Redo},
    {Qt::ALT | Qt::SHIFT | Qt::Key_Backspace, QKeySequence::Redo},
    // X11, KDE and GNOME, and the undo, copy, paste and cut keys of Sun keyboards.
    {Qt::CTRL | Qt::SHIFT | Qt::Key_Insert, QKeySequence::Paste},
    {Qt::CTRL | Qt::Key_D, QKeySequence::Delete},
    {Qt::CTRL | Qt::Key_E, QKeySequence::MoveToEndOfLine},
    {Qt::CTRL | Qt::Key_K, QKeySequence::DeleteEndOfLine},
    {Qt::CTRL | Qt::Key_U, QKeySequence::DeleteCompleteLine},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_A, QKeySequence::Deselect},
    {Qt::Key_F14, QKeySequence::Undo},
    {Qt::Key_F16, QKeySequence::Copy},
    {Qt::Key_F18, QKeySequence::Paste},
    {Qt::Key_F20, QKeySequence::Cut},
};

// As Qt matches key events with bindings: the keypad makes no difference.
int combination(const QKeyEvent *event, int key)
{
    return int(event->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier)) | key;
}

// A widget the keyboard writes text in, read-only ones included (their text is still selected
// and copied with the keys): a field, a text box, a spin box, an editable combo box, and so any
// of these that an item view opens to edit a cell.
bool isTextField(const QObject *widget)
{
    if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        return combo->isEditable();
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QTextEdit *>(widget)
        || qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget);
}

bool isReadOnly(const QObject *field)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(field))
        return line->isReadOnly();
    if (const auto *text = qobject_cast<const QTextEdit *>(field))
        return text->isReadOnly();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(field))
        return plain->isReadOnly();
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(field))
        return spin->isReadOnly();
    const auto *combo = qobject_cast<const QComboBox *>(field);
    return combo && combo->lineEdit() && combo->lineEdit()->isReadOnly();
}

bool isEditing(QKeySequence::StandardKey key)
{
    return std::find(std::begin(EDITING_KEYS), std::end(EDITING_KEYS), key) != std::end(EDITING_KEYS);
}

} // namespace

TextFieldKeys::TextFieldKeys(Bindings desktop)
    : desktop_(std::move(desktop))
{
}

TextFieldKeys::Owner TextFieldKeys::owner(const QObject *receiver, const QKeyEvent *event) const
{
    if (!isTextField(receiver))
        return Owner::Unknown;
    // The field reads the key by its character and the world by its place: a key either of them
    // takes for a field's key is kept from the world, else the world would act on a key the user
    // meant for the text (Ctrl with the French W, at Z's place, would undo the world).
    QKeySequence::StandardKey by_character = QKeySequence::UnknownKey;
    QKeySequence::StandardKey by_place = QKeySequence::UnknownKey;
    const bool has_character_meaning = meaning(event, core::latinQtKey(event), by_character);
    const int place_key = core::placeQtKey(event);
    const bool has_place_meaning = place_key && meaning(event, place_key, by_place);
    if (!has_character_meaning && !has_place_meaning)
        return Owner::Unknown;
    if (!isReadOnly(receiver))
        return Owner::Field;
    const bool reads = (has_character_meaning && !isEditing(by_character))
        || (has_place_meaning && !isEditing(by_place));
    return reads ? Owner::Field : Owner::World;
}

int TextFieldKeys::desktopCombination(const QObject *receiver, const QKeyEvent *event) const
{
    // What the field does with a key follows its character alone.
    QKeySequence::StandardKey standard_key;
    if (!isTextField(receiver) || !meaning(event, core::latinQtKey(event), standard_key)
        || (isReadOnly(receiver) && isEditing(standard_key)))
        return 0;
    const QList<QKeySequence> bindings = desktop_(standard_key);
    if (bindings.isEmpty() || bindings.contains(QKeySequence(combination(event, event->key()))))
        return 0;
    return bindings.first()[0];
}

bool TextFieldKeys::meaning(const QKeyEvent *event, int key, QKeySequence::StandardKey &standard_key) const
{
    const QKeySequence pressed(combination(event, key));
    const auto bound = [this, &pressed](QKeySequence::StandardKey standard) { return desktop_(standard).contains(pressed); };
    const auto *editing = std::find_if(std::begin(EDITING_KEYS), std::end(EDITING_KEYS), bound);
    if (editing != std::end(EDITING_KEYS)) {
        standard_key = *editing;
        return true;
    }
    const auto *reading = std::find_if(std::begin(READING_KEYS), std::end(READING_KEYS), bound);
    if (reading != std::end(READING_KEYS)) {
        standard_key = *reading;
        return true;
    }
    for (const auto &unbound : UNBOUND_FIELD_KEYS) {
        if (QKeySequence(unbound.combination) == pressed) {
            standard_key = unbound.meaning;
            return true;
        }
    }
    return false;
}

} // namespace sh
